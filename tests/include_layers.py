#!/usr/bin/env python3
"""Check the #include lines of the library, the programs and the benchmarks
against the targets the build declares.

The build (CMakeLists.txt) writes one line per target into the file given as
the argument:  name|kind|link;link;...|source;source;...
kind is "area", "seam" or "client" (a program or a benchmark).  The checks:

  1. every .h and .cpp file under INCLUDE/, PROG/ and bench/ belongs to
     exactly one target;
  2. an #include "..." names a file of the including file's own target or of
     a target that this target links directly;
  3. a target links no area that none of its files includes (a client's link
     of one of the two fault seams is its choice of library form, not a use
     of a header, and is exempt);
  4. the links among the targets form no circle, so they state an order.

The folders that hold files of a target other than the one named after the
folder are declared in one place, where CMakeLists.txt assigns the sources to
the targets.  On success the layers of the library are printed, lowest first.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CHECKED = ("INCLUDE", "PROG", "bench")


def read_targets(path):
    targets = {}
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, kind, links, sources = line.split("|")
            targets[name] = (kind, [l for l in links.split(";") if l],
                             [os.path.realpath(s) for s in sources.split(";") if s])
    return targets


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: include_layers.py <source dir> <targets file>")
    root = os.path.realpath(sys.argv[1])
    targets = read_targets(sys.argv[2])
    faults = []

    owner = {}
    for name, (_, _, sources) in targets.items():
        for s in sources:
            if s in owner:
                faults.append(f"{rel(root, s)} belongs to both {owner[s]} and {name}")
            owner[s] = name
    for top in CHECKED:
        for d, _, files in os.walk(os.path.join(root, top)):
            for fn in files:
                p = os.path.realpath(os.path.join(d, fn))
                if fn.endswith((".h", ".cpp")) and p not in owner:
                    faults.append(f"{rel(root, p)} belongs to no target")

    used = {name: set() for name in targets}
    for p, name in sorted(owner.items()):
        kind, links, _ = targets[name]
        with open(p, errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                inc = m.group(1)
                found = [c for c in (os.path.join(os.path.dirname(p), inc),
                                     os.path.join(root, "INCLUDE", inc)) if os.path.isfile(c)]
                where = f"{rel(root, p)}:{number}"
                if not found:
                    faults.append(f"{where}: \"{inc}\" is no file of the suite")
                    continue
                target = owner.get(os.path.realpath(found[0]))
                if target is None or target == name:
                    continue
                used[name].add(target)
                if target not in links:
                    faults.append(f"{where}: {name} includes \"{inc}\" of {target}, "
                                  f"which {name} does not link")

    for name, (kind, links, _) in targets.items():
        for l in links:
            if l not in targets or l in used[name]:
                continue
            if kind == "client" and targets[l][0] == "seam":
                continue
            faults.append(f"{name} links {l} but includes nothing of it")

    order, state = [], {}

    def visit(name, path):
        if state.get(name) == "done":
            return
        if state.get(name) == "open":
            faults.append("the links form a circle: " + " -> ".join(path + [name]))
            return
        state[name] = "open"
        for l in targets[name][1]:
            if l in targets:
                visit(l, path + [name])
        state[name] = "done"
        order.append(name)

    for name in sorted(targets):
        visit(name, [])

    if faults:
        print("\n".join(faults))
        return 1
    level = {}
    for name in order:
        level[name] = 1 + max((level[l] for l in targets[name][1] if l in targets), default=-1)
    layers = {}
    for name in order:
        if targets[name][0] != "client":
            layers.setdefault(level[name], []).append(name)
    print("library layers, lowest first: " +
          " | ".join(", ".join(sorted(layers[k])) for k in sorted(layers)))
    return 0


def rel(root, p):
    return os.path.relpath(p, root)


if __name__ == "__main__":
    sys.exit(main())
