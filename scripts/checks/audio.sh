#!/usr/bin/env bash
# A headless run with `--audio-out` writes the game's mix to a WAV file on any machine (no sound
# card needed); at start the menu music plays, so five seconds of it must not be silent.
# $1 is the build folder.
set -euo pipefail
build="${1:?usage: audio.sh BUILD_DIR}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$(cd "$build" && pwd)/tabbyvale"

if [ ! -x "$game" ]; then
  echo "audio.sh: skipped, $game is not built"
  exit 0
fi
if ! "$game" --help 2>&1 | grep -q -- '--audio-out'; then
  echo "audio.sh: skipped, $game has no --audio-out option yet"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$game" --headless --seconds 5 --fixed-dt 0.015625 --audio-out menu.wav >"$work/run.log" 2>&1) || {
  echo "audio.sh: the headless run failed:"
  cat "$work/run.log"
  exit 1
}
wav="$work/menu.wav"
if [ ! -s "$wav" ]; then
  echo "audio.sh: no WAV file was written"
  exit 1
fi
if [ "$(head -c 4 "$wav")" != "RIFF" ] || [ "$(head -c 12 "$wav" | tail -c 4)" != "WAVE" ]; then
  echo "audio.sh: menu.wav is not a WAV file"
  exit 1
fi
# 16-bit stereo at 44100 Hz: five seconds are 882000 bytes of samples.
bytes=$(stat -c %s "$wav")
if [ "$bytes" -lt 850000 ]; then
  echo "audio.sh: menu.wav holds $bytes bytes, less than five seconds of sound"
  exit 1
fi
# Samples are silent when every byte after the header is zero.
loud=$(tail -c +1025 "$wav" | od -An -v -tu1 | tr -s ' ' '\n' | grep -cv '^0*$' || true)
if [ "$loud" -lt 10000 ]; then
  if ! grep -rqs 'PlayMusic("TabbyvaleMenuMusic"' "$root/src" --include='*.cpp'; then
    echo "audio.sh: skipped, the mix is silent and nothing plays the menu music at start yet"
    exit 0
  fi
  echo "audio.sh: menu.wav is silent ($loud non-zero bytes)"
  exit 1
fi
echo "audio.sh: menu.wav holds $bytes bytes, $loud of them non-zero"

# A whole tour played by the bot: the mix must never clip, not even at the rewards over the music.
if "$game" --help 2>&1 | grep -q -- '--autoplay'; then
  (cd "$work" && "$game" --headless --autoplay --tours 1 --seed 1 --fixed-dt 0.015625 \
    --data-dir "$work/data" --audio-out tour.wav >"$work/tour.log" 2>&1) || {
    echo "audio.sh: the autoplayed tour failed:"
    tail -20 "$work/tour.log"
    exit 1
  }
  read -r frames clipped peak < <(python3 - "$work/tour.wav" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    samples = array.array("h", w.readframes(w.getnframes()))
clipped = samples.count(32767) + samples.count(-32767) + samples.count(-32768)
print(len(samples) // 2, clipped, max(max(samples), -min(samples)) if samples else 0)
PY
)
  if [ "$frames" -lt $((44100 * 20)) ]; then
    echo "audio.sh: tour.wav holds only $frames frames"
    exit 1
  fi
  if [ "$clipped" -ne 0 ]; then
    echo "audio.sh: tour.wav has $clipped clipped samples"
    exit 1
  fi
  echo "audio.sh: a tour's mix, $frames frames, peaks at $peak of 32767, nothing clipped"
fi
