#!/usr/bin/env bash
# A malformed replay stops the game before its first frame with status 2, and the message names
# the file, the line and what was expected.
set -uo pipefail
build="${1:?usage: replay.sh BUILD_DIR}"
game="$build/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
replay="$work/broken-replay.txt"
cat > "$replay" <<'REPLAY'
# a valid start
1 move 100 200
2 press
3 keydown no such key
4 release
REPLAY

output="$("$game" --headless --frames 5 --replay "$replay" 2>&1)"
status=$?
echo "$output" | tail -n 5
if [ "$status" -ne 2 ]; then
  echo "expected exit status 2, got $status"
  exit 1
fi
if ! grep -q "broken-replay.txt:4: expected a key name" <<<"$output"; then
  echo "expected the message to name broken-replay.txt, line 4 and what was expected"
  exit 1
fi
echo "malformed replay rejected as expected"
