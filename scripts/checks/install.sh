#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the binary, both asset folders, the menu entry and
# the icon land where the desktop expects them, and the installed game runs headless for a few
# frames on its installed assets alone (with its scene list taken away it must fail, so it is
# not quietly reading the build tree).
# Usage: scripts/checks/install.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "install check: $*"; exit 1; }
for f in bin/tabbyvale \
         share/tabbyvale/assets/Scenes/SceneList.json \
         share/tabbyvale/assets/Config/GlobalsData.txt \
         share/tabbyvale/generated-assets/UI/Atlas.json \
         share/applications/tabbyvale.desktop \
         share/icons/hicolor/48x48/apps/tabbyvale.png \
         share/icons/hicolor/256x256/apps/tabbyvale.png; do
  [ -s "$prefix/$f" ] || fail "$f is missing from the installed tree"
done
[ -x "$prefix/bin/tabbyvale" ] || fail "bin/tabbyvale is not executable"
if command -v readelf >/dev/null; then
  ! readelf -S "$prefix/bin/tabbyvale" | grep -q '\.symtab' || fail "the installed bin/tabbyvale is not stripped"
fi

python3 - "$prefix" <<'PY'
import struct, sys
prefix = sys.argv[1]
for size in (48, 128, 256):
    raw = open(f"{prefix}/share/icons/hicolor/{size}x{size}/apps/tabbyvale.png", "rb").read()
    assert raw[:8] == b"\x89PNG\r\n\x1a\n", f"{size}: not a PNG"
    width, height = struct.unpack(">II", raw[16:24])
    assert (width, height) == (size, size), f"{size}: the image is {width}x{height}"
entry = dict(line.split("=", 1) for line in open(f"{prefix}/share/applications/tabbyvale.desktop")
             .read().splitlines() if "=" in line)
assert entry["Exec"].split()[0] == "tabbyvale", entry["Exec"]
assert entry["Icon"] == "tabbyvale", entry["Icon"]
assert entry["Type"] == "Application"
PY
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tabbyvale.desktop"
fi

# Run from somewhere else, so that nothing relative to the working folder helps.
cd "$work"
"$prefix/bin/tabbyvale" --headless --frames 120 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  { tail -n 20 "$work/run.log"; fail "the installed game did not run"; }
[ -s "$work/data/prefs.dat" ] || fail "the installed game stored no progress"
grep -q "Save" "$work/data/prefs.dat" || fail "the stored preferences hold no Save entry"

mv "$prefix/share/tabbyvale/assets/Scenes/SceneList.json" "$work/SceneList.json"
if "$prefix/bin/tabbyvale" --headless --frames 10 --data-dir "$work/data2" >"$work/run2.log" 2>&1; then
  fail "the installed game ran without its installed scene list: it reads assets outside the prefix"
fi
echo "install check: installed into a temporary prefix; the installed game ran on its own assets"
