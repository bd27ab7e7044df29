#!/usr/bin/env bash
# The hunt for stuck states: `tabbyvale --chaos` plays like a child at random, hands the game to
# the bot now and then, and stops with status 1 at the first broken rule, printing the frame,
# the seed, the frame step and the command that replays it. Many seeds run in parallel: headless
# at two frame steps as a desktop and as a phone (adverts), and a few shorter ones in the
# 1280x720 window under Xvfb, the path players run.
# Usage: scripts/checks/chaos.sh BUILD_DIR [SEEDS] [SECONDS]
#   SEEDS    headless seeds per frame step (default 40; the phone runs an eighth of them)
#   SECONDS  simulated seconds of each headless run (default 300; the phone's and the window's
#            runs are shorter)
# TV_CHAOS_JOBS sets how many runs go at once (default: the number of cores).
set -uo pipefail

if [ "${1:-}" = "--one" ]; then
  # One run: --one GAME WORK NAME SECONDS SEED STEP [OPTIONS...]
  shift
  game="$1" work="$2" name="$3" seconds="$4" seed="$5" step="$6"
  shift 6
  out="$work/$name.txt"
  # A game that stops running frames would hold the check for good.
  TV_NO_BROWSER=1 timeout 900 "$game" --chaos --seed "$seed" --fixed-dt "$step" --seconds "$seconds" \
    --data-dir "$work/$name.data" "$@" >"$out" 2>&1
  status=$?
  rm -rf "$work/$name.data"
  if [ "$status" -eq 124 ]; then
    echo "FAILED $name: still running after 900 s of wall time; its last lines:"
    tail -n 8 "$out" | sed 's/^/  /'
    exit 1
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAILED $name (status $status):"
    grep -E '^chaos: (broken|replay|the child)|^  frame ' "$out" | sed 's/^/  /'
    grep -E '^autoplay: ' "$out" | tail -n 4 | sed 's/^/  /'
    grep -v -E '^(chaos|autoplay): |^  frame |^ALSA|^AL lib|^\[info\]' "$out" | tail -n 10 | sed 's/^/  /'
    exit 1
  fi
  echo "ok $name: $(grep -E '^chaos: .* played' "$out" | sed 's/^chaos: //')"
  exit 0
fi

build="${1:?usage: $0 BUILD_DIR [SEEDS] [SECONDS]}"
seeds="${2:-40}"
seconds="${3:-300}"
game="$build/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
jobs="${TV_CHAOS_JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{
  # The window runs first: they are the longest.
  echo "window-3-30 60 3 0.033333333"
  echo "window-phone-5-60 30 5 0.016666667 --platform android"
  for seed in $(seq 1 "$seeds"); do
    echo "headless-$seed-60 $seconds $seed 0.016666667 --headless"
    echo "headless-$seed-30 $seconds $seed 0.033333333 --headless"
  done
  # A phone draws its bloom in software when headless: its runs cost ten times as much.
  for seed in $(seq 1 $(( (seeds + 7) / 8 ))); do
    echo "phone-$seed-64 $(( (seconds + 1) / 2 )) $seed 0.015625 --headless --platform android"
  done
} >"$work/runs.txt"

start=$(date +%s)
# One display for every window; the headless runs do not use it. Software GL draws each window
# with a few threads: with one per core for every window the runs only fight over the cores.
LP_NUM_THREADS="${LP_NUM_THREADS:-4}" xvfb-run -a -s "-screen 0 1280x720x24" \
  xargs -P "$jobs" -L 1 bash "$self" --one "$game" "$work" <"$work/runs.txt" >"$work/results.txt"
status=$?
runs=$(wc -l <"$work/runs.txt")
grep -v '^ok ' "$work/results.txt"
if [ "$status" -ne 0 ]; then
  echo "chaos check: $(grep -c '^FAILED' "$work/results.txt") of $runs runs broke a rule (each line above names the frame; its replay command repeats it)"
  exit 1
fi
grep '^ok window' "$work/results.txt"
echo "chaos check: $runs runs, $seeds seeds at frame steps 1/60 and 1/30 for $seconds s headless, $(( (seeds + 7) / 8 )) as a phone at 1/64, two in the window (one as a phone); no rule broken ($(( $(date +%s) - start )) s)"
