#!/usr/bin/env bash
# Every tool command the README gives (`build/tools/NAME ARGS...`) runs as written, from a fresh
# folder, under xvfb-run when there is no display, and writes the PNG files it names.
# Usage: scripts/checks/tools.sh BUILD_DIR
set -uo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mapfile -t commands < <(grep -o '`build/tools/[^`]*`' "$here/README.md" | tr -d '`' | sort -u)
if [ "${#commands[@]}" -eq 0 ]; then
  echo "the README names no tool"
  exit 1
fi
wrap=()
[ -z "${DISPLAY:-}" ] && wrap=(xvfb-run -a -s "-screen 0 1280x720x24")

status=0
for command in "${commands[@]}"; do
  read -r -a words <<<"$command"
  words[0]="$build/${words[0]#build/}"
  folder="$work/$(basename "${words[0]}")"
  mkdir -p "$folder"
  if ! (cd "$folder" && timeout 120 "${wrap[@]}" "${words[@]}" >"$folder/out.txt" 2>&1); then
    tail -n 5 "$folder/out.txt"
    echo "FAILED: $command"
    status=1
    continue
  fi
  for word in "${words[@]:1}"; do
    if [[ "$word" == *.png ]] && [ ! -s "$folder/$word" ]; then
      echo "FAILED: $command wrote no $word"
      status=1
    fi
  done
  echo "ran: $command"
done
[ "$status" -eq 0 ] && echo "tools check: every tool the README names ran (${#commands[@]})"
exit $status
