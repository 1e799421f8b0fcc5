#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks that every include of the game's sources, and every library's links in
CMake, run down its layers.

The table below is the one place that says which folder of src/ is in which layer
and what each layer may include (and link) besides its own folder; the source
map in docs/architecture.md is checked against it. No folder includes another of its own layer, and no two files
include each other, directly or round a circle. The tests, fuzz targets and
benchmarks sit on top and may include anything; nothing in src/ includes them.
"""
import re
import sys
from pathlib import Path

LAYERS = {
    "console model": ["console"],
    "system": ["host", "speech"],
    "shared game layer": ["shared", "puzzle_file"],
    "subsystems": ["puzzle", "screen", "clock", "peek", "records", "celebration", "info"],
    "game flow": ["game"],
    "back ends": ["audio", "pixels", "playfolder"],
    "player's session": ["session"],
    "program runner": ["runner"],
    "front ends": ["terminal", "tools", "web", "window"],
}
MAY_INCLUDE = {
    "console model": [],
    "shared game layer": ["console model"],
    "subsystems": ["shared game layer", "console model"],
    "game flow": ["subsystems", "shared game layer", "console model"],
    "system": ["console model"],
    "back ends": ["system", "console model"],
    "player's session": ["back ends", "system", "subsystems", "shared game layer", "console model"],
    "program runner": ["player's session", "game flow", "back ends", "system", "subsystems", "shared game layer",
                       "console model"],
    "front ends": ["program runner", "player's session", "game flow", "back ends", "system", "subsystems",
                   "shared game layer", "console model"],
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

# The libraries' links in CMake: a library or program of a folder links only its own
# folder's and those of the layers it may include.
STATEMENT = re.compile(r"\b(zorvana_library|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)")
SET = re.compile(r"\bset\s*\(\s*(\w+)([^)]*)\)")


def cmake_files():
    yield root / "CMakeLists.txt", None
    for path in sorted((root / "src").glob("*/CMakeLists.txt")):
        yield path, path.parent.name


def statements(path):
    text = "\n".join(line for line in path.read_text(encoding="utf-8").splitlines()
                     if not line.lstrip().startswith("#"))
    variables = {name: value for name, value in SET.findall(text)}
    for command, arguments in STATEMENT.findall(text):
        words = arguments.split()
        if words and re.fullmatch(r"[\w-]+", words[0]):
            yield command, words, variables


def folder_of_sources(words, variables):
    text = " ".join(variables.get(word[2:-1], word) if word.startswith("${") else word for word in words)
    found = set(re.findall(r"/src/(\w+)/", text))
    return found.pop() if len(found) == 1 else None


targets, links = {}, []
for path, file_folder in cmake_files():
    for command, words, variables in statements(path):
        name = words[0]
        if command == "zorvana_library":
            targets[name] = words[1]
            links.append((path, words[1], name, words[2:]))
        elif command == "target_link_libraries":
            links.append((path, file_folder, name, words[1:]))
        else:
            folder = file_folder or folder_of_sources(words[1:], variables)
            if folder is not None:
                targets.setdefault(name, folder)
for path, folder, name, linked in links:
    folder = folder or targets.get(name)
    if folder is None:
        continue
    for other in linked:
        other_folder = targets.get(other)
        if other_folder is None or other_folder == folder:
            continue
        if layer_of.get(other_folder) not in MAY_INCLUDE[layer_of[folder]]:
            problems.append(f"{path.relative_to(root)}: {name} links {other}: {layer_of[folder]} ({folder}) "
                            f"may not link {layer_of.get(other_folder)} ({other_folder})")


# The source map of docs/architecture.md: each folder of src/ under the layer the
# table gives it.
MAP = "docs/architecture.md"


def map_layers():
    text = (root / MAP).read_text(encoding="utf-8")
    section = text.split("\n## Source map\n", 1)[1].split("\n## ", 1)[0]
    placed, layer = {}, None
    for line in section.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not cells[1].startswith("`src/"):
            continue
        layer = cells[0] or layer
        placed[cells[1].strip("`").removeprefix("src/")] = layer
    return placed


readme = map_layers()
for folder, layer in sorted(layer_of.items()):
    if folder not in readme:
        problems.append(f"{MAP}: the source map lacks src/{folder} ({layer})")
    elif readme[folder] != layer:
        problems.append(f"{MAP}: the source map puts src/{folder} in {readme[folder]}, "
                        f"scripts/layers.py in {layer}")
for folder in sorted(set(readme) - set(layer_of)):
    problems.append(f"{MAP}: the source map names src/{folder}, which is in no layer")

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
