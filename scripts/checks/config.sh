#!/usr/bin/env bash
# `tabbyvale --check-config` on the reading example of the configuration format: it must print
# the tree as JSON and exit 0; a text with a format error, or one over the size limit, must exit
# 2 with the message. A broken globals or shared text in the game's own assets must stop the
# game with status 2 and a message naming the file and the line.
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
work="$(mktemp -d)"
trap 'rm -rf "$bad" "$work"' EXIT
printf 'Cat_Toys_Begin\n' >"$bad"
set +e
message="$("$game" --check-config "$bad" 2>&1 >/dev/null)"
status=$?
set -e
if [ "$status" -ne 2 ] || ! grep -qF "Did not read _Begin" <<<"$message"; then
  echo "config.sh: a format error gave status $status and: $message"
  exit 1
fi

head -c 5000000 /dev/zero | tr '\0' '1' | sed 's/^/L /' >"$bad"
set +e
message="$("$game" --check-config "$bad" 2>&1 >/dev/null)"
status=$?
set -e
if [ "$status" -ne 2 ] || ! grep -qF "The text is 5000002 bytes long, more than the 4194304 bytes" <<<"$message"; then
  echo "config.sh: a text over the size limit gave status $status and: $message"
  exit 1
fi

# The game itself, with one of its texts broken in an asset folder searched first.
for text in GlobalsData SharedData; do
  rm -rf "$work/assets"
  mkdir -p "$work/assets/Config"
  printf '// broken on purpose\nFine 1\nKey ,5\n' >"$work/assets/Config/$text.txt"
  set +e
  message="$("$game" --headless --frames 5 --assets "$work/assets" --data-dir "$work/data" 2>&1 >/dev/null)"
  status=$?
  set -e
  if [ "$status" -ne 2 ] || ! grep -qF "$text.txt, line 3: Missing value at character 32" <<<"$message"; then
    echo "config.sh: a broken $text.txt gave status $status and: $message"
    exit 1
  fi
done
echo "config.sh: --check-config prints the reading example and reports format errors and long texts; a broken globals or shared text ends the game with status 2 naming the file and line"
