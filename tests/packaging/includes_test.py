# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""No two units of the game depend on each other, in either direction, through any chain of
includes: a unit is a header and its sources (scheme.h, scheme.cpp, scheme_x11.cpp). Prints
every circle found. Usage: includes_test.py TREE"""
import re
import sys
from pathlib import Path

FOLDERS = ("game", "savegame", "ui")
PLATFORM = re.compile(r"_(posix|windows|x11|wasm|none|atspi|linux)$")


def unit(path):
    """The unit a file belongs to: its folder and stem, a platform's suffix taken off."""
    return str(path.parent / PLATFORM.sub("", path.stem))


def dependencies(tree):
    files = [p for f in FOLDERS for p in (tree / f).rglob("*") if p.suffix in (".h", ".cpp")]
    by_name = {}
    for p in files:
        by_name.setdefault(p.name, []).append(p)
    edges = {}
    for p in files:
        for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', p.read_text(errors="replace"), re.M):
            near = p.parent / name
            targets = [near] if near.exists() else by_name.get(Path(name).name, [])
            for t in targets:
                a, b = unit(p.relative_to(tree)), unit(t.relative_to(tree))
                if a != b:
                    edges.setdefault(a, set()).add(b)
    return edges


def circles(edges):
    """The strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main(tree):
    found = circles(dependencies(Path(tree)))
    for group in found:
        print("these depend on each other:", ", ".join(group))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
