#!/usr/bin/env bash
# The two tree-wide steps that touch every file, for when no other branch is open:
#   1. the game's code into namespace tabbyvale (scripts/tidy/namespace.py),
#   2. clang-format over every C++ file, and scripts/checks/format.sh from then on.
# Usage: scripts/tidy/apply.sh [--format-only]   (from anywhere; then build and test)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
if [ "${1:-}" != "--format-only" ]; then
  python3 scripts/tidy/namespace.py
fi
{ git ls-files '*.h' '*.cpp' 2>/dev/null || find src tests bench content \( -name '*.h' -o -name '*.cpp' \) ; } |
  xargs -P 4 -n 40 clang-format -i
if [ ! -e scripts/checks/format.sh ]; then
  cp scripts/tidy/format-check.sh scripts/checks/format.sh
  # The check needs clang-format in CI.
  grep -q ' clang-format' scripts/install-deps || sed -i 's/^  clang libclang-rt-14-dev$/  clang clang-format libclang-rt-14-dev/' scripts/install-deps
fi
bash scripts/checks/format.sh
