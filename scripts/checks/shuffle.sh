#!/usr/bin/env bash
# Every test program runs whole in one process, its tests shuffled and repeated three times, so
# that no test leans on what another left behind or on running first (CTest runs each test in a
# process of its own, where such a dependence never shows). One program after the other: some
# tests write fixed paths that two runs of the same program side by side would share.
# Usage: scripts/checks/shuffle.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
shopt -s nullglob

failed=()
count=0
for program in "$build"/tests/test_*; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  count=$((count + 1))
  if ! (cd "$build" && timeout 600 xvfb-run -a -s "-screen 0 1280x720x24" "$program" \
          --gtest_shuffle --gtest_repeat=3 --gtest_brief=1 >"$logs/$name.log" 2>&1); then
    failed+=("$name")
    echo "== $name failed shuffled (seed in the first lines):"
    grep -E '^(Note: Randomizing|\[  FAILED  \])|Failure|Segmentation|Abort' "$logs/$name.log" | head -n 20
    echo "-- its last lines:"
    tail -n 5 "$logs/$name.log"
  fi
done
[ "$count" -gt 0 ] || { echo "shuffle check: no test programs in $build/tests"; exit 1; }
if [ "${#failed[@]}" -gt 0 ]; then
  echo "shuffle check: ${#failed[@]} of $count programs fail shuffled and repeated: ${failed[*]}"
  exit 1
fi
echo "shuffle check: all $count test programs pass shuffled and repeated three times"
