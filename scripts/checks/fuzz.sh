#!/usr/bin/env bash
# A minute of fuzzing the configuration reader: no crash, no sanitizer report.
set -euo pipefail
FUZZ_BUILD_DIR="$1/fuzz" exec "$(dirname "$0")/../fuzz-config" "${FUZZ_SECONDS:-60}"
