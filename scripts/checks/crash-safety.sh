#!/usr/bin/env bash
# The stored progress survives the game being killed at any moment: 20 autoplay runs share one
# fresh data folder and each is killed with SIGKILL at a random moment; after each, a new start
# must load the progress (no "Loading: failed.", no unreadable or damaged store) and the plays
# stored must never go backwards.
# Usage: scripts/checks/crash-safety.sh BUILD_DIR [RUNS]
set -uo pipefail
build="${1:?usage: $0 BUILD_DIR [RUNS]}"
runs="${2:-20}"
game="$build/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
RANDOM=16  # the same kill moments on every run of the check

# A short start that loads the stored progress; fails on any sign that it could not.
check_start() {
  local label="$1" log="$work/start.txt"
  "$game" --headless --frames 3 --log --data-dir "$data" >"$log" 2>&1
  local status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 10 "$log"; echo "$label: the start ended with status $status"; return 1
  fi
  if grep -nE '\[error\]|Loading: failed\.|cannot be used|damaged|\[Prefs\]|Version number did not match|not found in loaded text' "$log"; then
    echo "$label: the stored progress was not loaded"; return 1
  fi
  if ! grep -q '^Loaded:' "$log" && ! grep -q 'Loaded: ' "$log"; then
    tail -n 10 "$log"; echo "$label: the start did not load any stored progress"; return 1
  fi
  local plays
  if ! plays="$(python3 "$here/progress.py" "$data/prefs.dat" --plays)"; then
    echo "$label: $plays"; return 1
  fi
  if python3 -c "import sys; sys.exit(0 if float('$plays') >= float('$previous') else 1)"; then
    previous="$plays"
  else
    echo "$label: the plays went back from $previous to $plays"; return 1
  fi
}

# The first start makes the store.
"$game" --headless --frames 3 --data-dir "$data" >/dev/null 2>&1 || { echo "first start failed"; exit 1; }
previous=0
for ((run = 1; run <= runs; run++)); do
  # Killed anywhere from start-up to the second tour (a tour takes a few seconds here).
  delay="$(printf '0.%03d' $((RANDOM % 1000)))"
  whole=$((RANDOM % 6))
  "$game" --headless --autoplay --fixed-dt 0.015625 --seed "$run" --data-dir "$data" \
    >"$work/run.txt" 2>&1 &
  pid=$!
  sleep "$((whole)).${delay#0.}"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  tours="$(grep -c '^autoplay: tour ' "$work/run.txt")"
  check_start "after run $run (killed at ${whole}.${delay#0.} s, tours done: $tours)" || exit 1
  echo "run $run: killed at ${whole}.${delay#0.} s, tours done: $tours, stored plays: $previous"
done
if ! python3 -c "import sys; sys.exit(0 if float('$previous') > 0 else 1)"; then
  echo "no run lived long enough to complete a tour; the check proved little"
  exit 1
fi
echo "crash-safety check: $runs killed runs, progress loaded after each, plays never went back"
