#!/usr/bin/env python3
"""The include check itself, on small source trees of its own.

    include_layers_test.py <include_layers.py>

A sound tree of two areas, a fault seam and a program passes and prints its layers; each
further tree differs from it by exactly one fault, and the check must fail on it (exit code 1)
naming that fault and nothing else.  Exit code 0 when every tree gives what it should.
"""
import os
import subprocess
import sys
import tempfile

# The sound tree: area "base", area "top" over it, a seam "seam" of base's faults, and the
# program "prog" on top, linking the seam as its choice of library form without including it.
SOUND_FILES = {
    "INCLUDE/base/a.h": "#pragma once\nint A();\n",
    "INCLUDE/base/a.cpp": '#include "a.h"\n#include <cstdio>\nint A() { return 1; }\n',
    "INCLUDE/base/AFault.cpp": '#include "base/a.h"\nvoid Fault() {}\n',
    "INCLUDE/top/b.h": '#pragma once\n#include "base/a.h"\nint B();\n',
    "INCLUDE/top/b.cpp": '#include "top/b.h"\nint B() { return A() + 1; }\n',
    "PROG/prog/src/main.cpp": '#include "top/b.h"\nint main() { return B(); }\n',
}
SOUND_TARGETS = {
    "base": ("area", [], ["INCLUDE/base/a.h", "INCLUDE/base/a.cpp"]),
    "seam": ("seam", ["base"], ["INCLUDE/base/AFault.cpp"]),
    "top": ("area", ["base"], ["INCLUDE/top/b.h", "INCLUDE/top/b.cpp"]),
    "prog": ("client", ["top", "seam"], ["PROG/prog/src/main.cpp"]),
}


def with_files(**changes):
    files = dict(SOUND_FILES)
    files.update(changes)
    return files


def with_target(name, kind=None, links=None, sources=None):
    targets = dict(SOUND_TARGETS)
    k, l, s = targets.get(name, ("area", [], []))
    targets[name] = (kind or k, l if links is None else links, s if sources is None else sources)
    return targets


# name, files, targets, expected output (one fault line, or the layers of a sound tree)
CASES = [
    ("sound tree", SOUND_FILES, SOUND_TARGETS,
     "library layers, lowest first: base | seam, top"),
    ("include of an area the target does not link",
     with_files(**{"PROG/prog/src/main.cpp":
                   '#include "top/b.h"\n#include "base/a.h"\nint main() { return B() + A(); }\n'}),
     SOUND_TARGETS,
     'PROG/prog/src/main.cpp:2: prog includes "base/a.h" of base, which prog does not link'),
    ("link of an area nothing includes",
     SOUND_FILES, with_target("prog", links=["top", "seam", "base"]),
     "prog links base but includes nothing of it"),
    ("file of no target",
     with_files(**{"INCLUDE/top/c.h": "#pragma once\n"}), SOUND_TARGETS,
     "INCLUDE/top/c.h belongs to no target"),
    ("circle of links",
     with_files(**{"INCLUDE/base/a.cpp": '#include "a.h"\n#include "top/b.h"\nint A() { return 1; }\n'}),
     with_target("base", links=["top"]),
     "the links form a circle: base -> top -> base"),
    ("file of two targets",
     with_files(**{"INCLUDE/top/d.h": "#pragma once\n"}),
     dict(with_target("base", sources=["INCLUDE/base/a.h", "INCLUDE/base/a.cpp", "INCLUDE/top/d.h"]),
          top=("area", ["base"], ["INCLUDE/top/b.h", "INCLUDE/top/b.cpp", "INCLUDE/top/d.h"])),
     "INCLUDE/top/d.h belongs to both base and top"),
    ("include of no file of the suite",
     with_files(**{"INCLUDE/top/b.cpp": '#include "top/b.h"\n#include "top/none.h"\nint B() { return 2; }\n'}),
     SOUND_TARGETS,
     'INCLUDE/top/b.cpp:2: "top/none.h" is no file of the suite'),
]


def run(check, files, targets):
    with tempfile.TemporaryDirectory(prefix="include-layers-") as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        listing = os.path.join(root, "targets.txt")
        with open(listing, "w") as f:
            for name, (kind, links, sources) in targets.items():
                f.write(f"{name}|{kind}|{';'.join(links)}|"
                        f"{';'.join(os.path.join(root, s) for s in sources)}\n")
        r = subprocess.run([sys.executable, check, root, listing], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, universal_newlines=True)
        return r.returncode, r.stdout, r.stderr


def main():
    check = os.path.abspath(sys.argv[1])
    failed = False
    for name, files, targets, want in CASES:
        code, out, err = run(check, files, targets)
        want_code = 0 if name == "sound tree" else 1
        if (code, out, err) != (want_code, want + "\n", ""):
            print(f"{name}: exit code {code} (want {want_code})\n  output: {out!r}\n"
                  f"  want:   {want + chr(10)!r}\n  errors: {err!r}")
            failed = True
    print("include check: %d trees" % len(CASES) + (", a fault" if failed else ", all as expected"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
