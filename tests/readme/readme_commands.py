#!/usr/bin/env python3
"""The commands of README.md, run as a user runs them.

  readme_commands.py list README.md
      prints every command of the README that starts with "cmake -S . -B build",
      one per line, in README order (the CI script runs them verbatim), after
      checking that the quick start holds exactly two commands, the second being
      the test command.

  readme_commands.py run README.md EXAMPLES EXPECTED BINDIR
      runs the program part of every README command "... && (cd examples && ../build/PROG ...)"
      in a scratch tree: scratch/examples is a copy of EXAMPLES, scratch/build holds
      links to the programs of BINDIR.  Every command must end with exit code 0 and
      nothing on standard error, leave examples/ as it was, and the files it writes
      into build/ must equal those of EXPECTED (run date and times masked); every
      file of EXPECTED must be written by some command.

  readme_commands.py cct README.md EXPECTED
      runs the README's "echo ... | cct ..." line and compares its output with the
      line the README shows after it; the three coordinates must also stand in the
      expected Kartex report.  Exit code 77 (skipped) when cct is missing, unless
      SUITE_REQUIRE_TOOLS=1.
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from run_case import mask, read, show_diff  # noqa: E402

TEST_COMMAND = ("cmake -S . -B build && cmake --build build -j8 && "
                "ctest --test-dir build -j8 --output-on-failure")
PROGRAMS = ("Kartex", "Velmor++", "Tabulo")
EXAMPLE_RUN = re.compile(r"\(cd examples && (\.\./build/(Kartex|Velmor\+\+|Tabulo) [^()]*)\)$")


def code_lines(readme):
    """(section title, text) of every indented code line of the README."""
    section, lines = "", []
    with open(readme, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("## "):
                section = line[3:].strip()
            elif line.startswith("    ") and line.strip():
                lines.append((section, line.strip()))
    return lines


def commands(readme):
    found = [text for _, text in code_lines(readme) if text.startswith("cmake -S . -B build")]
    quick = [text for section, text in code_lines(readme) if section == "Quick start"]
    problems = []
    if len(quick) != 2:
        problems.append(f"the quick start holds {len(quick)} commands, not 2")
    elif quick[1] != TEST_COMMAND:
        problems.append(f"the quick start's second command is not the test command: {quick[1]}")
    elif not EXAMPLE_RUN.search(quick[0]) or "../build/Kartex " not in quick[0]:
        problems.append(f"the quick start's first command runs no Kartex example: {quick[0]}")
    return found, problems


def list_commands(readme):
    found, problems = commands(readme)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("\n".join(found))
    return 0


def run_examples(readme, examples, expected, bindir):
    found, problems = commands(readme)
    runs = [m.group(1) for m in map(EXAMPLE_RUN.search, found) if m]
    for prog in PROGRAMS:
        if not any(run.startswith(f"../build/{prog} ") for run in runs):
            problems.append(f"no README command runs {prog} on the examples")
    env = dict(os.environ, TZ="UTC", LC_ALL="C")
    written = set()
    with tempfile.TemporaryDirectory(prefix="readme-") as scratch:
        tree = os.path.join(scratch, "examples")
        shutil.copytree(examples, tree)
        build = os.path.join(scratch, "build")
        os.mkdir(build)
        for prog in PROGRAMS:
            os.symlink(os.path.join(os.path.abspath(bindir), prog), os.path.join(build, prog))
        for run in runs:
            before = set(os.listdir(build))
            res = subprocess.run(["bash", "-c", run], cwd=tree, env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
            if res.returncode != 0 or res.stdout or res.stderr:
                problems.append(f"{run}\n  exit code {res.returncode}\n"
                                f"  stdout: {res.stdout[:2000]!r}\n  stderr: {res.stderr[:2000]!r}")
            new = set(os.listdir(build)) - before
            if not new:
                problems.append(f"{run}\n  wrote nothing into build/")
            for name in sorted(new):
                written.add(name)
                want = os.path.join(expected, name)
                if not os.path.isfile(want):
                    problems.append(f"{run}\n  wrote build/{name}, which {expected} does not hold")
                    continue
                actual = mask(read(os.path.join(build, name)))
                if actual != read(want):
                    show_diff(f"build/{name} of: {run}", read(want), actual)
                    problems.append(f"{run}\n  build/{name} differs")
        cmp = filecmp.dircmp(examples, tree)
        if cmp.left_only or cmp.right_only or cmp.diff_files:
            problems.append(f"the commands changed examples/: {cmp.right_only + cmp.diff_files}")
    for name in sorted(set(os.listdir(expected)) - written):
        problems.append(f"no README command writes build/{name}")
    print("\n".join(problems) or f"{len(runs)} README commands ran as expected")
    return 1 if problems else 0


def check_cct(readme, expected):
    if shutil.which("cct") is None:
        if os.environ.get("SUITE_REQUIRE_TOOLS") == "1":
            print("cct is missing and SUITE_REQUIRE_TOOLS=1")
            return 1
        print("cct is missing: the README's cct check is skipped")
        return 77
    lines = [text for _, text in code_lines(readme)]
    at = [i for i, text in enumerate(lines) if text.startswith("echo ") and "| cct " in text]
    if len(at) != 1 or at[0] + 1 >= len(lines):
        print("the README must hold one 'echo ... | cct ...' line followed by its output")
        return 1
    command, shown = lines[at[0]], lines[at[0] + 1]
    res = subprocess.run(["bash", "-c", command], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, timeout=60)
    problems = []
    if res.returncode != 0 or res.stdout.split() != shown.split():
        problems.append(f"{command}\n  prints {res.stdout!r} (exit code {res.returncode}), "
                        f"the README shows {shown!r}")
    report = read(os.path.join(expected, "PPP_daily_ETRF2014.rep")).decode("latin-1")
    for value in shown.split()[:3]:
        if not re.search(rf"\s{re.escape(value)}\s", report):
            problems.append(f"{value} is no position of the quick start's report")
    print("\n".join(problems) or "the README's cct line reproduces the quick start's position")
    return 1 if problems else 0


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    if mode == "list":
        return list_commands(*args)
    if mode == "run":
        return run_examples(*args)
    if mode == "cct":
        return check_cct(*args)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
