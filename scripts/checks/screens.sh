#!/usr/bin/env bash
# Screens of a short tour, drawn by the real renderer under Xvfb and written to
# <build>/screens/<size>/ for looking at: the menu, the kitchen with the in-game panel and the
# first wish's cloud, and the results screen. The replay types the developer code on the menu,
# so that key 9 meets each room's wish and the tour needs no clicks on the rooms' objects.
# Sizes: TV_SCREENS_SIZES, default "1280x720" (for example "1280x720 1920x1080").
set -euo pipefail
build="$1"
sizes="${TV_SCREENS_SIZES:-1280x720}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Frame, then what happens; positions are for 1280 x 720 with the origin bottom left. The
# interface keeps its pixel size: centred buttons shift by half a change of size, and the way-on
# button ("corner-click") keeps its place in the bottom right corner.
tour='
400 keydown p
400 text "plumquartzegon\n"
401 keyup p
420 click 640 400
540 click 340 450
780 keydown 9
781 keyup 9
840 corner-click 1145 52
1000 keydown 9
1001 keyup 9
1060 corner-click 1145 52
1220 keydown 9
1221 keyup 9
1280 corner-click 1145 52
'
shots="menu:399 kitchen:760 results:1400"

png_ok() {
  [ -s "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
}

status=0
for size in $sizes; do
  width="${size%x*}"
  height="${size#*x}"
  out="$build/screens/$size"
  mkdir -p "$out"
  echo "$tour" | awk -v dx=$(( (width - 1280) / 2 )) -v dy=$(( (height - 720) / 2 )) '
    $2 == "click" { print $1, $2, $3 + dx, $4 + dy; next }
    $2 == "corner-click" { print $1, "click", $3 + 2 * dx, $4; next }
    NF { print }' > "$out/tour.replay"
  for shot in $shots; do
    name="${shot%%:*}"
    frame="${shot##*:}"
    # Every run starts from fresh progress, so the runs agree up to their frame.
    rm -rf "${data:?}"/*
    xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$build/tabbyvale" \
      --width "$width" --height "$height" --frames $((frame + 1)) --fixed-dt 0.015625 --seed 1 \
      --data-dir "$data" --replay "$out/tour.replay" --screenshot "$frame:$out/$name.png" \
      > "$out/$name.log" 2>&1 || true
    if png_ok "$out/$name.png"; then
      echo "screens.sh: $out/$name.png"
    else
      echo "screens.sh: no $name screenshot at $size (see $out/$name.log)" >&2
      status=1
    fi
  done
done
exit $status
