#!/usr/bin/env bash
# `tabbyvale --check-config` on the reading example of the configuration format: it must print
# the tree as JSON and exit 0; a text with a format error must exit 2 with the message.
# $1 is the build folder.
set -euo pipefail
build="${1:?usage: config.sh BUILD_DIR}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$build/tabbyvale"
example="$root/tests/framework/fixtures/ReadingExample.txt"

if [ ! -x "$game" ]; then
  echo "config.sh: skipped, $game is not built"
  exit 0
fi
if ! "$game" --help 2>&1 | grep -q -- '--check-config'; then
  echo "config.sh: skipped, $game has no --check-config option yet"
  exit 0
fi

tree="$("$game" --check-config "$example")"
for expected in '"Box"' '"kind": "DICT"' '"weight"' '"Player"' '"Speed"'; do
  if ! grep -qF "$expected" <<<"$tree"; then
    echo "config.sh: the tree of the reading example lacks $expected:"
    echo "$tree"
    exit 1
  fi
done
# Keys in the order of the text.
order="$(grep -oE '^  "[A-Za-z]+"' <<<"$tree" | tr -d ' "' | tr '\n' ' ')"
if [ "$order" != "SFX Volume Lives Name Flag Counts Empty Box Player " ]; then
  echo "config.sh: top-level keys out of order: $order"
  exit 1
fi

bad="$(mktemp)"
trap 'rm -f "$bad"' EXIT
printf 'Cat_Toys_Begin\n' >"$bad"
set +e
message="$("$game" --check-config "$bad" 2>&1 >/dev/null)"
status=$?
set -e
if [ "$status" -ne 2 ] || ! grep -qF "Did not read _Begin" <<<"$message"; then
  echo "config.sh: a format error gave status $status and: $message"
  exit 1
fi
echo "config.sh: --check-config prints the reading example and reports format errors"
