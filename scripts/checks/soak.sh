#!/usr/bin/env bash
# Half an hour of simulated seeded random play at 60 frames per second, headless: no crash, no
# error line, at most 64 live audio sources, bounded scene objects, and less than 10 MB of
# resident memory growth from minute 5 to minute 30. The test program prints one line per
# simulated minute; the game's own log lines are kept in a file and shown only on failure.
# Usage: scripts/checks/soak.sh BUILD_DIR [MINUTES]
set -uo pipefail
build="${1:?usage: $0 BUILD_DIR [MINUTES]}"
minutes="${2:-30}"
soak="$build/tests/test_soak"
[ -x "$soak" ] || { echo "no soak test program at $soak (build the target test_soak)"; exit 1; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

TV_SOAK_MINUTES="$minutes" "$soak" >"$log" 2>&1
status=$?
grep "^soak:" "$log"
if [ "$status" -ne 0 ]; then
  echo "soak failed (status $status); the end of its output:"
  grep -v "^soak:" "$log" | tail -n 40
  exit 1
fi
echo "soak: $minutes simulated minutes passed"
