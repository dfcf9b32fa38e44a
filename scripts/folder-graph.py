#!/usr/bin/env python3
"""Prints which of the game's folders include which, and whether they form a cycle.

Usage: scripts/folder-graph.py [--svg FILE] [source root]

Each line reads "folder -> included folder (number of include lines)". An
include of a file in the same folder is not counted. Exits with 1 when the
folders form a cycle, naming one. --svg also draws the graph into FILE
(docs/folder-graph.svg is drawn so): the folders from top to bottom in their
order and an arrow for each include edge, red where it points up against the
order. The picture leaves the counts out, so it changes only with an edge.
"""
import pathlib
import re
import sys
from collections import Counter

FOLDERS = ["app", "content", "legacy", "flow", "presentation", "race", "garage", "platform"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^/"]+)/')


def include_counts(root):
    counts = Counter()
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                match = INCLUDE.match(line)
                if match and match.group(1) in FOLDERS and match.group(1) != folder:
                    counts[(folder, match.group(1))] += 1
    return counts


def find_cycle(edges):
    """One cycle as a list of folders, or None."""
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for target in sorted(t for f, t in edges if f == folder):
            if state.get(target) == "open":
                return trail[trail.index(target):] + [target]
            if target not in state:
                found = visit(target, trail + [target])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in FOLDERS:
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


ROW = 56
BOX_WIDTH = 140
BOX_HEIGHT = 34
LEFT = 24


def svg_picture(counts):
    """The folders as a column of boxes, each include edge an arc on the right from includer to included."""
    rows = {folder: index for index, folder in enumerate(FOLDERS)}
    height = ROW * len(FOLDERS) + 16
    width = LEFT + BOX_WIDTH + 60 * len(FOLDERS) + 40
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="14">',
        f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
        '<defs><marker id="head" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="9" markerHeight="9" '
        'markerUnits="userSpaceOnUse" orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#4a6fa5"/></marker>'
        '<marker id="backward" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="9" markerHeight="9" '
        'markerUnits="userSpaceOnUse" orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#c0392b"/></marker></defs>',
    ]
    centre = lambda folder: 16 + rows[folder] * ROW + BOX_HEIGHT / 2
    right = LEFT + BOX_WIDTH
    for source, target in sorted(counts, key=lambda edge: (abs(rows[edge[0]] - rows[edge[1]]), edge)):
        span = abs(rows[source] - rows[target])
        reach = right + 30 + 55 * span
        y1, y2 = centre(source) - 6, centre(target) + 6
        backward = rows[source] > rows[target]
        colour, head = ("#c0392b", "backward") if backward else ("#4a6fa5", "head")
        out.append(
            f'<path d="M{right},{y1} C{reach},{y1} {reach},{y2} {right + 4},{y2}" fill="none" '
            f'stroke="{colour}" stroke-width="1.6" stroke-opacity="0.75" marker-end="url(#{head})"/>'
        )
    for folder in FOLDERS:
        top = 16 + rows[folder] * ROW
        out.append(
            f'<rect x="{LEFT}" y="{top}" width="{BOX_WIDTH}" height="{BOX_HEIGHT}" rx="6" '
            f'fill="#eef2f8" stroke="#4a6fa5"/>'
        )
        out.append(f'<text x="{LEFT + BOX_WIDTH / 2}" y="{top + 22}" text-anchor="middle">{folder}/</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    arguments = sys.argv[1:]
    picture = None
    if arguments[:1] == ["--svg"]:
        if len(arguments) < 2:
            print("--svg needs a file to draw into", file=sys.stderr)
            return 2
        picture, arguments = pathlib.Path(arguments[1]), arguments[2:]
    root = pathlib.Path(arguments[0] if arguments else pathlib.Path(__file__).resolve().parent.parent)
    counts = include_counts(root)
    if picture:
        picture.write_text(svg_picture(counts), encoding="utf-8")
    for folder in FOLDERS:
        targets = [(t, n) for (f, t), n in counts.items() if f == folder]
        targets.sort(key=lambda item: FOLDERS.index(item[0]))
        listed = ", ".join(f"{target} ({count})" for target, count in targets) or "nothing"
        print(f"{folder:<13} -> {listed}")
    cycle = find_cycle(set(counts))
    if cycle:
        print("cycle: " + " -> ".join(cycle))
        return 1
    print("no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
