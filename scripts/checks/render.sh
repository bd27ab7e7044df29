#!/usr/bin/env bash
# The game renders under Xvfb and writes the screenshot of frame 59 as a non-empty PNG.
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" "$build/tabbyvale" --frames 60 --screenshot "59:$out/shot.png"
if [ ! -s "$out/shot.png" ]; then
  echo "render.sh: no screenshot written" >&2
  exit 1
fi
if [ "$(head -c 8 "$out/shot.png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "render.sh: shot.png is not a PNG" >&2
  exit 1
fi
echo "render.sh: screenshot $(stat -c %s "$out/shot.png") bytes"
