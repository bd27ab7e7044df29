#!/usr/bin/env python3
"""Reads the progress the game stored in a data folder's preferences file.

  progress.py PREFS --print             the stored "Save" text
  progress.py PREFS --plays             the plays of all cats together
  progress.py PREFS --expect-tours N    N cats with one play each, the rest none, ONEPLAY obtained

Exits 1 when an expectation fails and 2 when the file or its "Save" text cannot be read.
"""
import re
import sys


def read_prefs(path):
    raw = open(path, "rb").read()
    # TVPREFS 1, the entry count, then per entry "<key length> <value length>", key, value.
    header, count, rest = raw.split(b"\n", 2)
    if header != b"TVPREFS 1":
        raise ValueError(f"unknown header {header!r}")
    entries = {}
    for _ in range(int(count)):
        sizes, rest = rest.split(b"\n", 1)
        key_length, value_length = map(int, sizes.split())
        key = rest[:key_length].decode()
        value = rest[key_length + 1:key_length + 1 + value_length].decode()
        rest = rest[key_length + 1 + value_length + 1:]
        entries[key] = value
    if not rest.startswith(b"CRC32 "):
        raise ValueError("no checksum line")
    return entries


def dictionaries(save):
    """Each "Name [#Key:value, ...]" line of the text as {name: {key: value}}."""
    out = {}
    for line in save.splitlines():
        m = re.match(r"^(\w+)\s+\[(.*)\]\s*$", line)
        if m and "#" in m.group(2):
            out[m.group(1)] = dict(re.findall(r"#(\w+):([^,\]]+)", m.group(2)))
    return out


def main():
    path, what = sys.argv[1], sys.argv[2]
    try:
        save = read_prefs(path)["Save"]
        values = dictionaries(save)
        plays = [float(values[f"Cat{i}"]["Plays"]) for i in range(1, 7)]
        medal3 = float(values["MedalProgression"]["Medal3"])
    except Exception as error:  # anything unreadable is a damaged store
        print(f"{path}: cannot read the stored progress: {error!r}")
        return 2
    if what == "--print":
        print(save)
    elif what == "--plays":
        print(f"{sum(plays):g}")
    elif what == "--expect-tours":
        tours = int(sys.argv[3])
        ok = sorted(plays, reverse=True) == [1.0] * tours + [0.0] * (6 - tours)
        print(f"stored plays per cat: {[f'{p:g}' for p in plays]}, ONEPLAY progress {medal3:g}")
        if not ok:
            print(f"expected {tours} cats with one play each and the others with none")
            return 1
        if medal3 < 1:
            print("expected the ONEPLAY medal to be obtained")
            return 1
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
