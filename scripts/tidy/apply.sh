#!/usr/bin/env bash
# Formats every C++ file of the tree as .clang-format says (scripts/checks/format.sh, part of
# `make test`, fails on a file that differs). JavaScript inside the browser build's EM_JS/EM_ASM
# blocks is fenced with "clang-format off/on": the formatter would break it.
# Usage: scripts/tidy/apply.sh   (from anywhere; then build and test)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps)"; exit 1; }
{ git ls-files '*.h' '*.cpp' 2>/dev/null || find src tests bench content \( -name '*.h' -o -name '*.cpp' \) ; } |
  xargs -P 4 -n 40 clang-format -i
bash scripts/checks/format.sh
