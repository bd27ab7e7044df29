#!/usr/bin/env bash
# A minute of fuzzing the store reader, the scene loader and the replay parser, all three at once.
set -euo pipefail
FUZZ_BUILD_DIR="$1/fuzz-readers" exec "$(dirname "$0")/../fuzz-readers" "${FUZZ_SECONDS:-60}" "$1/tabbyvale"
