#!/usr/bin/env bash
# Three tours played by the bot, headless, for every seed from 1 to 30 at frame steps of 1/60,
# 1/64 and 1/30 s: each run must finish its tours. The 90 runs go side by side; a failing run
# prints its seed, its step and the end of its output, so that it can be replayed.
# Usage: scripts/checks/tours.sh BUILD_DIR
set -uo pipefail
build="${1:?usage: $0 BUILD_DIR}"
game="$build/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
jobs="${TV_TOURS_JOBS:-$(nproc)}"

run_one() {
  local game="$1" work="$2" seed="$3" step="$4"
  local name="seed$seed-step$step"
  if ! timeout 300 "$game" --headless --autoplay --tours 3 --seed "$seed" --fixed-dt "$step" \
      --data-dir "$work/$name" >"$work/$name.txt" 2>&1; then
    echo "FAILED: --seed $seed --fixed-dt $step"
    tail -n 5 "$work/$name.txt" | sed 's/^/    /'
  fi
  rm -rf "${work:?}/$name"
}
export -f run_one

for seed in $(seq 1 30); do
  for step in 0.016666667 0.015625 0.033333333; do
    echo "$seed $step"
  done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1" "$2" "$3"' "$game" "$work" >"$work/failures.txt"

if [ -s "$work/failures.txt" ]; then
  cat "$work/failures.txt"
  echo "tours check: $(grep -c '^FAILED' "$work/failures.txt") of 90 runs did not finish their three tours"
  exit 1
fi
echo "tours check: 90 runs (seeds 1 to 30, steps 1/60, 1/64 and 1/30 s) each finished three tours"
