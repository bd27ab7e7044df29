#!/usr/bin/env bash
# Three tours played by the bot, headless, with a fixed seed and 1/64 s frames: the stored
# progress shows three cats with one play each and the ONEPLAY medal, and a second run with the
# same seed prints the same tours and stores the same progress.
# Usage: scripts/checks/autoplay.sh BUILD_DIR
set -uo pipefail
build="${1:?usage: $0 BUILD_DIR}"
game="$build/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for run in 1 2; do
  "$game" --headless --autoplay --tours 3 --seed 20240601 --fixed-dt 0.015625 \
    --data-dir "$work/data$run" >"$work/out$run.txt" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$work/out$run.txt"
    echo "run $run: the game ended with status $status"
    exit 1
  fi
  if grep -n '\[error\]' "$work/out$run.txt"; then
    echo "run $run: the game reported errors while playing"
    exit 1
  fi
done
grep '^autoplay: tour ' "$work/out1.txt"

python3 "$here/progress.py" "$work/data1/prefs.dat" --expect-tours 3 || exit 1

# Wall times differ from run to run; everything the bot saw and did must not.
if ! diff <(grep '^autoplay:' "$work/out1.txt") <(grep '^autoplay:' "$work/out2.txt") >"$work/diff.txt"; then
  head -n 20 "$work/diff.txt"
  echo "the two runs played differently"
  exit 1
fi
if ! diff <(python3 "$here/progress.py" "$work/data1/prefs.dat" --print) \
          <(python3 "$here/progress.py" "$work/data2/prefs.dat" --print); then
  echo "the two runs stored different progress"
  exit 1
fi

# As a phone build: the photo brings an advert, which the bot closes like a player, and the
# next tour follows.
"$game" --headless --autoplay --tours 2 --seed 20240601 --fixed-dt 0.015625 --platform android \
  --data-dir "$work/phone" >"$work/phone.txt" 2>&1
status=$?
if [ "$status" -ne 0 ] || ! grep -q '^autoplay: advert: click close' "$work/phone.txt"; then
  tail -n 20 "$work/phone.txt"
  echo "phone run: status $status, or no advert was closed"
  exit 1
fi
echo "autoplay check: three tours, three cats with one play each, ONEPLAY obtained, same on both runs; the phone build's advert closed"
