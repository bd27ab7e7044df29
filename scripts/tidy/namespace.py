#!/usr/bin/env python3
"""Puts the game's code (every library of src/ except the engine, src/platform) into namespace
tabbyvale, once: the code after each file's includes is wrapped, top-level blocks of namespace
tv (forward declarations, specialisations of the engine's traits) stay outside with the game's
names in them qualified, and the tests, benchmarks and the executable's main take the game's
names with a using-directive. Run from the top of the tree: scripts/tidy/namespace.py"""
import os
import re
import sys

NS = "tabbyvale"
GAME = ["framework", "audio", "input", "cat", "interface", "camera", "rendering", "services",
        "tools", "autoplay", "extensions", "game"]


def game_files():
    for lib in GAME:
        for dirpath, _, files in os.walk(os.path.join("src", lib)):
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(dirpath, f)


def braces(line, state):
    """Brace balance of a line, skipping strings, characters and comments; `state` carries an
    open block comment or raw string across lines."""
    depth = 0
    i = 0
    while i < len(line):
        if state.get("raw"):
            end = line.find(state["raw"], i)
            if end < 0:
                return depth
            i = end + len(state["raw"])
            state["raw"] = None
            continue
        if state.get("block"):
            end = line.find("*/", i)
            if end < 0:
                return depth
            i = end + 2
            state["block"] = False
            continue
        c = line[i]
        if line.startswith("//", i):
            return depth
        if line.startswith("/*", i):
            state["block"] = True
            i += 2
            continue
        m = re.match(r'R"([^(]*)\(', line[i:])
        if m and (i == 0 or not (line[i - 1].isalnum() or line[i - 1] == "_")):
            state["raw"] = ")" + m.group(1) + '"'
            i += len(m.group(0))
            continue
        if c == '"' or c == "'":
            j = i + 1
            while j < len(line) and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            i = j + 1
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        i += 1
    return depth


def game_names():
    names = set()
    for path in game_files():
        text = open(path, encoding="utf-8").read()
        names.update(re.findall(r"^(?:class|struct|enum class|enum)\s+(\w+)\s*[:{;]", text, re.M))
    return names


def qualify(block, names):
    # Game names used in an engine namespace block (an EnumNames or FieldTraits argument).
    def repl(m):
        return m.group(1) + (NS + "::" if m.group(2) in names else "") + m.group(2)
    return re.sub(r"(<\s*(?:const\s+)?)(\w+)", repl, block)


def wrap(path, names):
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    inside = False
    depth = 0
    state = {}
    engine_block = None  # lines of a top-level block that must stay outside
    pending_template = []
    first_code = None
    for i, line in enumerate(lines):
        if depth == 0 and engine_block is None:
            stripped = line.strip()
            starts_engine = re.match(r"namespace tv\b", stripped) or re.match(
                r"(struct|class)\s+(tv|std)::", stripped)
            if pending_template and starts_engine:
                engine_block = pending_template + [line]
                pending_template = []
                depth += braces(line, state)
                if depth == 0 and line.rstrip().endswith(";"):
                    if inside:
                        out.append("}  // namespace " + NS)
                        inside = False
                    out.append(qualify("\n".join(engine_block), names))
                    engine_block = None
                continue
            if pending_template:
                if not inside:
                    out.append("namespace " + NS + " {")
                    inside = True
                out.extend(pending_template)
                pending_template = []
            if stripped.startswith("template <>") or stripped == "template<>":
                pending_template = [line]
                continue
            if starts_engine:
                engine_block = [line]
                depth += braces(line, state)
                continue
            if stripped.startswith("#") or stripped == "" or (not inside and stripped.startswith("//")):
                if inside and stripped.startswith("#include"):
                    sys.exit(f"{path}:{i + 1}: an include after code")
                out.append(line)
                continue
            if not inside:
                # Comments just above the first code go in with it.
                k = len(out)
                while k > 0 and out[k - 1].strip().startswith("//"):
                    k -= 1
                out.insert(k, "namespace " + NS + " {")
                if k == len(out) - 1 or k < len(out) - 1:
                    pass
                inside = True
            out.append(line)
            depth += braces(line, state)
            continue
        if engine_block is not None:
            engine_block.append(line)
            depth += braces(line, state)
            if depth == 0:
                if inside:
                    # Closed after the last code line, before trailing blank lines.
                    k = len(out)
                    while k > 0 and out[k - 1].strip() == "":
                        k -= 1
                    out.insert(k, "}  // namespace " + NS)
                    inside = False
                out.append(qualify("\n".join(engine_block), names))
                engine_block = None
            continue
        out.append(line)
        depth += braces(line, state)
    if depth != 0 or engine_block is not None or pending_template:
        sys.exit(f"{path}: unbalanced braces ({depth})")
    if inside:
        k = len(out)
        while k > 0 and out[k - 1].strip() == "":
            k -= 1
        # A trailing preprocessor line (#endif) stays last.
        out.insert(k, "}  // namespace " + NS)
    text = "\n".join(out)
    text = text.replace("\n\n\n", "\n\n")
    open(path, "w", encoding="utf-8").write(text)


def includes_game(text, game_headers):
    if re.search(r'#include "(%s)/' % "|".join(GAME), text):
        return True
    return any(('"%s"' % h) in text or ("/%s\"" % h) in text for h in game_headers)


def test_files():
    for top in ["tests", "bench"]:
        for dirpath, _, files in os.walk(top):
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(dirpath, f)


def use_namespace(path):
    # The tests, benchmarks and main take the game's names with a using-directive after their
    # includes (in a header too: test fixtures are headers of one test program each).
    lines = open(path, encoding="utf-8").read().split("\n")
    # After the include block at the top (a later include belongs to code further down).
    last = 0
    for i, l in enumerate(lines):
        t = l.strip()
        if t.startswith("#include") or t.startswith("#pragma"):
            last = i
        elif t and not t.startswith("//") and not t.startswith("#"):
            break
    lines.insert(last + 1, "\nusing namespace " + NS + ";")
    open(path, "w", encoding="utf-8").write("\n".join(lines))


def main():
    names = game_names()
    for path in game_files():
        wrap(path, names)
    # Test headers that reach the game, directly or through another such header.
    texts = {path: open(path, encoding="utf-8").read() for path in test_files()}
    game_headers = set()
    while True:
        found = {os.path.basename(p) for p, t in texts.items()
                 if p.endswith(".h") and includes_game(t, game_headers)}
        if found <= game_headers:
            break
        game_headers |= found
    for path, text in texts.items():
        if includes_game(text, game_headers):
            use_namespace(path)
    use_namespace("src/main.cpp")
    # The asset generators' sources that include a game header themselves ("cat/..." there may
    # also be the generator's own folder, so only an include found under src/ counts).
    for dirpath, _, files in os.walk("content"):
        for f in sorted(files):
            path = os.path.join(dirpath, f)
            if f.endswith(".cpp") and any(
                    os.path.exists(os.path.join("src", inc)) and inc.split("/")[0] in GAME
                    for inc in re.findall(r'#include "([^"]+)"', open(path, encoding="utf-8").read())):
                use_namespace(path)
    # The class lists that test programs call, by their new names.
    cmake = open("CMakeLists.txt", encoding="utf-8").read()
    cmake = re.sub(r"(CLASSES \S+ )(Register\w+)", r"\1%s::\2" % NS, cmake)
    open("CMakeLists.txt", "w", encoding="utf-8").write(cmake)


if __name__ == "__main__":
    main()
