#!/usr/bin/env bash
# A first start of the headless game stores the progress: after 10 frames the preferences file
# in the data folder holds "Save", a configuration text with every key the globals text's
# "SaveList" names.
# Usage: scripts/checks/startup.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$build/tabbyvale" --headless --frames 10 --data-dir "$data"

python3 - "$data/prefs.dat" "$root/assets/Config/GlobalsData.txt" <<'PY'
import re, sys

raw = open(sys.argv[1], "rb").read()
# TVPREFS 1, the entry count, then per entry "<key length> <value length>", key, value.
header, count, rest = raw.split(b"\n", 2)
assert header == b"TVPREFS 1", header
entries = {}
for _ in range(int(count)):
    sizes, rest = rest.split(b"\n", 1)
    key_length, value_length = map(int, sizes.split())
    key = rest[:key_length].decode()
    value = rest[key_length + 1:key_length + 1 + value_length].decode()
    rest = rest[key_length + 1 + value_length + 1:]
    entries[key] = value
assert rest.startswith(b"CRC32 "), "no checksum line"
assert "Save" in entries, f"no Save entry, only {sorted(entries)}"

names = None
for line in open(sys.argv[2], encoding="utf-8"):
    if line.startswith("SaveList "):
        names = [n.strip() for n in line.split(" ", 1)[1].strip().strip("[]").split(",")]
assert names, "the globals text has no SaveList"
stored = {m.group(1) for m in re.finditer(r"^(\w+)[ \t]", entries["Save"], re.M)}
missing = [n for n in names if n not in stored]
assert not missing, f"Save lacks {missing}"
print(f"startup check: Save holds all {len(names)} save-list keys")
PY
