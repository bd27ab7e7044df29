#!/usr/bin/env bash
# Every C++ file of the tree is formatted as .clang-format says; prints the files that differ
# and fails on any. Fix with: scripts/tidy/apply.sh
# Usage: scripts/checks/format.sh [BUILD_DIR]   (the build is not needed)
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps)"; exit 1; }
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null ||
  find src tests bench content \( -name '*.h' -o -name '*.cpp' \))
# In batches, side by side; a file that differs is named in the warnings.
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P 4 -n 40 sh -c 'clang-format --dry-run --Werror "$@" 2>&1 |
    sed -n "s/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p" | sort -u' sh |
  sort -u)
if [ "${#differ[@]}" -ne 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format"
  exit 1
fi
echo "format: all ${#files[@]} files as .clang-format says"
