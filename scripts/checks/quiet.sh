#!/usr/bin/env bash
# Without --log a run prints nothing on stderr, on the menu and as a "Level" start (whose level
# routine calls out to a hosting page that is not there); with --log those calls are logged.
# Usage: scripts/checks/quiet.sh BUILD_DIR
set -uo pipefail
build="${1:?usage: $0 BUILD_DIR}"
game="$build/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/level/Config"
sed 's/^Scene Menu$/Scene Level/' "$here/assets/Config/GlobalsData.txt" >"$work/level/Config/GlobalsData.txt"
grep -q '^Scene Level$' "$work/level/Config/GlobalsData.txt" || { echo "no Scene line to change"; exit 1; }

status=0
for run in menu level; do
  assets=()
  [ "$run" = level ] && assets=(--assets "$work/level")
  "$game" --headless --frames 300 --fixed-dt 0.015625 "${assets[@]}" --data-dir "$work/data-$run" \
    >"$work/$run.out" 2>"$work/$run.err"
  code=$?
  if [ "$code" -ne 0 ] || [ -s "$work/$run.err" ]; then
    head -n 5 "$work/$run.err"
    echo "FAILED: the $run run (status $code) wrote to stderr without --log"
    status=1
  fi
done
"$game" --headless --frames 300 --fixed-dt 0.015625 --assets "$work/level" --log \
  --data-dir "$work/data-log" >"$work/log.out" 2>&1
if ! grep -q 'ExternalCall console.log' "$work/log.out"; then
  echo "FAILED: with --log the level run logged no external call"
  status=1
fi
[ "$status" -eq 0 ] && echo "quiet check: nothing on stderr without --log, the external calls with it"
exit $status
