#!/usr/bin/env python3
"""The floors of the house, checked from the #include lines of src/.

Every folder of src/ stands on a floor; a file may include headers of its own
floor or a lower one, and no two folders may include each other (not even two
on the same floor). src/viewer.h gathers the state records of every floor and
src/main.cpp wires the program together: both are left out of the floors.
The floors on the list RECORDS_ONLY hold data to the same rule: their files
do not include src/viewer.h, so their routines take the records they read
and write instead of the state of every floor.

Usage: check_floors.py [PROJECT_DIR]. Prints each violation and exits 1 when
there is one; exits 0 and prints a one-line summary otherwise.
"""
import os
import re
import sys
from collections import defaultdict

# Lowest first. A new folder must be given its floor here.
FLOORS = [
    ("core",),         # bytes, FilePos, the key vocabulary
    ("platform",),     # Console, System, the terminal and POSIX implementations
    ("files",),        # storage: the file window, character sets, the stored files, paths
    ("view",),         # the page builder, filters, highlighting, scrolling
    ("ui",),           # the toolkit: windows, input line, menu engine, tables, flush
    ("chrome", "bookmarks", "dialogs", "navigation", "help", "favorites", "openin", "keyboard"),
    ("startup",),      # command line, dispatch tables, main loop, wiring of the hooks
]
LEFT_OUT = {"viewer.h", "main.cpp"}
# The record of the whole run, which the folders below may not include.
RUN_RECORD = "viewer.h"
# Folders whose routines take the records they use. One folder a line.
RECORDS_ONLY = [
    "core",
    "platform",
    "files",
    "view",
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE = (".h", ".hpp", ".cpp", ".cc")


def floor_table():
    return {folder: level for level, folders in enumerate(FLOORS) for folder in folders}


def sources(src):
    found = {}
    for d, _, names in os.walk(src):
        for n in names:
            if n.endswith(SOURCE):
                path = os.path.join(d, n)
                found[os.path.relpath(path, src).replace(os.sep, "/")] = path
    return found


def folder_of(rel):
    return rel.split("/")[0] if "/" in rel else None


def check(root):
    src = os.path.join(root, "src")
    if not os.path.isdir(src):
        return ["no src/ in %s" % root], 0
    floor = floor_table()
    files = sources(src)
    problems = []
    pairs = defaultdict(list)
    checked = 0
    for rel, path in sorted(files.items()):
        if rel in LEFT_OUT:
            continue
        here = folder_of(rel)
        if here not in floor:
            problems.append("%s: folder %s/ has no floor in scripts/check_floors.py" % (rel, here))
            continue
        checked += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m and m.group(1) == RUN_RECORD and here in RECORDS_ONLY:
                    problems.append("%s:%d: includes %s, the state of every floor (%s/ takes the records it uses)"
                                    % (rel, number, RUN_RECORD, here))
                    continue
                if not m or m.group(1) not in files:
                    continue
                there = folder_of(m.group(1))
                if there is None or there == here:
                    continue
                if there not in floor:
                    continue  # reported once, for the folder's own files
                pairs[(here, there)].append("%s:%d" % (rel, number))
                if floor[there] > floor[here]:
                    problems.append("%s:%d: includes %s, a higher floor (%s/ above %s/)"
                                    % (rel, number, m.group(1), there, here))
    for (a, b), where in sorted(pairs.items()):
        if a < b and (b, a) in pairs:
            problems.append("folders %s/ and %s/ include each other (%s; %s)"
                            % (a, b, where[0], pairs[(b, a)][0]))
    return problems, checked


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems, checked = check(root)
    for p in problems:
        print(p)
    if problems:
        print("floors check: %d problem(s)" % len(problems))
        return 1
    print("floors check: %d files, every include points down, no folders include each other, "
          "%s take the records they use" % (checked, ", ".join(f + "/" for f in RECORDS_ONLY)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
