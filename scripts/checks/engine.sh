#!/usr/bin/env bash
# The headless game runs 120 frames and exits 0, and --dump-scene prints the hierarchy as JSON
# with every object's path, layer, tag, active flag and component classes.
# Usage: scripts/checks/engine.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$build/tabbyvale" --headless --frames 120 --data-dir "$data"

dump="$("$build/tabbyvale" --headless --frames 120 --fixed-dt 0.02 --dump-scene --data-dir "$data")"
python3 - "$dump" <<'PY'
import json, sys
dump = json.loads(sys.argv[1])
objects = dump["objects"]
assert dump["scene"], "no active scene"
assert objects, "the scene is empty"
for o in objects:
    for key in ("path", "layer", "tag", "active", "components"):
        assert key in o, f"{o.get('path')}: no {key}"
    assert o["components"][0] == "Transform", o["path"]
print(f"engine check: scene {dump['scene']} with {len(objects)} objects")
PY
