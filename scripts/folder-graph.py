#!/usr/bin/env python3
"""Prints which of the game's folders include which, and whether they form a cycle.

Usage: scripts/folder-graph.py [source root]

Each line reads "folder -> included folder (number of include lines)". An
include of a file in the same folder is not counted. Exits with 1 when the
folders form a cycle, naming one.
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


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    counts = include_counts(root)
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
