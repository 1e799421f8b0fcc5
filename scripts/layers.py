#!/usr/bin/env python3
"""Checks that every include of the game's sources runs down its layers.

The layers, top to bottom, and what each may include besides its own folder:

  front ends        the programs: the game in a terminal, the puzzle tool, ...
  back ends         the console's outside world: terminal, sound, pixels, play folder
  game flow         start-up, the cycle of puzzles, the play loop, the win
  subsystems        each part of the game on its own: no part includes another
  shared game layer what the parts share, and the puzzle file's format
  system            the computer's clocks and files, for the back ends and the programs
  console model     text pages, keys, tones, clock, record files

No folder includes another of its own layer, and no two files include each other,
directly or round a circle. The tests, fuzz targets and benchmarks sit on top and
may include anything; nothing in src/ includes them.
"""
import re
import sys
from pathlib import Path

LAYERS = {
    "console model": ["console"],
    "system": ["host"],
    "shared game layer": ["shared", "puzzle_file"],
    "subsystems": ["puzzle", "screen", "clock", "peek", "records", "celebration", "info"],
    "game flow": ["game"],
    "back ends": ["terminal", "audio", "pixels", "playfolder"],
    "front ends": ["frontend", "tools", "web", "window"],
}
MAY_INCLUDE = {
    "console model": [],
    "shared game layer": ["console model"],
    "subsystems": ["shared game layer", "console model"],
    "game flow": ["subsystems", "shared game layer", "console model"],
    "system": ["console model"],
    "back ends": ["system", "console model"],
    "front ends": ["game flow", "back ends", "system", "subsystems", "shared game layer", "console model"],
}
ON_TOP = ["tests", "fuzz", "benchmarks"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

root = Path(__file__).resolve().parent.parent
layer_of = {folder: layer for layer, folders in LAYERS.items() for folder in folders}
problems = []


def sources():
    for top in ["src"] + ON_TOP:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in (".h", ".cpp") and "corpus" not in path.parts:
                yield path


def resolve(path, name):
    for base in (path.parent, root / "src", root / "tests", root / "fuzz"):
        candidate = base / name
        if candidate.is_file():
            return candidate.resolve()
    return None


graph = {}
for path in sources():
    relative = path.relative_to(root)
    text = path.read_text(encoding="utf-8", errors="replace")
    graph[path.resolve()] = []
    in_src = relative.parts[0] == "src"
    folder = relative.parts[1] if in_src else None
    if in_src and folder not in layer_of:
        problems.append(f"{relative}: the folder src/{folder} is in no layer (scripts/layers.py)")
        continue
    for name in INCLUDE.findall(text):
        target = resolve(path, name)
        if target is not None:
            graph[path.resolve()].append(target)
        if not in_src:
            continue
        if target is None or target.relative_to(root).parts[0] != "src":
            problems.append(f"{relative}: includes {name}, which is no part of src/")
            continue
        other = target.relative_to(root).parts[1]
        if other == folder:
            continue
        if other not in layer_of:
            problems.append(f"{relative}: includes {name}, from a folder in no layer")
        elif layer_of[other] not in MAY_INCLUDE[layer_of[folder]]:
            problems.append(f"{relative}: includes {name}: {layer_of[folder]} ({folder}) may not include "
                            f"{layer_of[other]} ({other})")

# Circles of includes, however long.
WHITE, GREY, BLACK = 0, 1, 2
colour = {node: WHITE for node in graph}
stack = []


def visit(node):
    colour[node] = GREY
    stack.append(node)
    for target in graph.get(node, []):
        if colour.get(target, BLACK) == GREY:
            circle = stack[stack.index(target):] + [target]
            problems.append("a circle of includes: " + " -> ".join(str(p.relative_to(root)) for p in circle))
        elif colour.get(target) == WHITE:
            visit(target)
    stack.pop()
    colour[node] = BLACK


sys.setrecursionlimit(10000)
for node in list(graph):
    if colour[node] == WHITE:
        visit(node)

for problem in problems:
    print(problem)
if problems:
    sys.exit(1)
print(f"layers: {len(graph)} files, every include runs down the layers, no circles")
