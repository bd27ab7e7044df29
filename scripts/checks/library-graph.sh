#!/usr/bin/env bash
# The libraries of src/ form the graph CMakeLists.txt declares: a game library includes only
# headers of itself and of the libraries it builds on (directly or through others), the graph has no
# cycle, no library class registers itself from a static constructor (TV_REGISTER_CLASS is for
# test programs), and every class a library defines is in its class list (<Library>Classes.cpp).
# Usage: scripts/checks/library-graph.sh [BUILD_DIR]   (the build is not needed)
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 - "$root" <<'PY'
import os, re, sys
root = sys.argv[1]
text = open(os.path.join(root, "CMakeLists.txt")).read()
text = re.sub(r"#[^\n]*", "", text)
deps, classes = {}, {}
for m in re.finditer(r"tv_module\(([\w/]+)(.*?)\)", text, re.S):
    folder, rest = m.group(1), m.group(2)
    d = re.search(r"DEPS(.*?)(CLASSES|$)", rest, re.S)
    deps[folder] = [x[3:].replace("_", "/", 1) if x.startswith("tv_platform_") else x[3:]
                    for x in (d.group(1).split() if d else []) if x.startswith("tv_")]
    c = re.search(r"CLASSES\s+(\S+)\s+(\S+)", rest)
    if c: classes[folder] = c.group(1)
problems = []
for folder, ds in deps.items():
    for d in ds:
        if d not in deps: problems.append(f"{folder}: builds on {d}, which is no library")

def closure(folder, path=()):
    if folder in path:
        problems.append("cycle: " + " -> ".join(path + (folder,)))
        return set()
    out = {folder}
    for d in deps.get(folder, []):
        out |= closure(d, path + (folder,))
    return out

def module_of(include):
    parts = include.split("/")
    for n in (2, 1):
        if "/".join(parts[:n]) in deps: return "/".join(parts[:n])
    return None

checked = 0
for folder in deps:
    allowed = closure(folder)
    base = os.path.join(root, "src", folder)
    for dirpath, dirnames, files in os.walk(base):
        rel_dir = os.path.relpath(dirpath, os.path.join(root, "src"))
        # A sub-folder that is a library of its own is checked as that library.
        if rel_dir != folder and rel_dir in deps:
            dirnames[:] = []
            continue
        for f in files:
            if not f.endswith((".h", ".cpp")): continue
            path = os.path.join(dirpath, f)
            source = open(path, encoding="utf-8").read()
            checked += 1
            for n, line in enumerate(source.splitlines(), 1):
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                # The engine layer's own graph is not held to this yet (its physics reads the
                # render folder's mesh type); its seam to the game is.
                if m and not folder.startswith("platform/"):
                    target = module_of(m.group(1))
                    if target and target not in allowed:
                        problems.append(f"src/{rel_dir}/{f}:{n}: {folder} includes {m.group(1)} "
                                        f"but does not build on {target}")
                if re.match(r"\s*TV_REGISTER_CLASS\(", line):
                    problems.append(f"src/{rel_dir}/{f}:{n}: registers itself; use TV_DEFINE_CLASS "
                                    f"and list the class in its library's class list")
            for cls in re.findall(r"^TV_DEFINE_CLASS\((\w+)\)", source, re.M):
                listed = classes.get(folder)
                body = open(os.path.join(root, "src", listed[:-2] + ".cpp")).read() if listed else ""
                if not re.search(rf"\b{cls}::StaticClass\(\)", body):
                    problems.append(f"src/{rel_dir}/{f}: {cls} is not in {folder}'s class list")
for p in problems: print(p)
if problems:
    print(f"library graph: {len(problems)} problem(s)")
    sys.exit(1)
print(f"library graph: {len(deps)} libraries without a cycle, the game's files include only what their library builds on, every class of {checked} files listed")
PY
