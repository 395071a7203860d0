#!/usr/bin/env python3
"""Run one end-to-end case of a suite program and compare what it produced.

A case is a folder:
  args        the command-line arguments, one per line (required; may be empty)
  stdin       standard input (optional; without it standard input is empty)
  in/         input fixtures, copied into the scratch folder the program runs in
  stdout      expected standard output (optional; absent means empty)
  stderr      expected standard error (optional; absent means empty)
  rc          expected exit code (optional; absent means 0)
  out/        files the run must leave in the scratch folder, compared byte for byte
  absent      names of files the run must not leave behind, one per line
  unreadable  names of fixtures made unreadable (mode 000) before the run, one per line; a
              run as root, for whom every file reads, is made as the user nobody
  fifo        lines "NAME FIXTURE": a named pipe NAME is made in the scratch folder, and a
              writer started before the program copies the fixture into it (the writer is
              ended after the run, also while it still waits for a reader)

Only the run's date and time in the title block and the measured run times
are masked, in the actual output, as "DATE: YYYY-MM-DD  hh:mm:ss" (in the
estimator's title: 70 blanks and "YYYY-MM-DD  hh:mm:ss") and "[#.### s]".
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

DATE = re.compile(rb"DATE: \d{4}-\d\d-\d\d  \d\d:\d\d:\d\d")
# The estimator's title ends with a row of the bare date and time, right-aligned in 90.
BARE_DATE = re.compile(rb"(?m)^ {70}\d{4}-\d\d-\d\d  \d\d:\d\d:\d\d(?=\r?$)")
RUNTIME = re.compile(rb"\[-?\d+\.\d{3} s\]")


def mask(data: bytes) -> bytes:
    data = DATE.sub(b"DATE: YYYY-MM-DD  hh:mm:ss", data)
    data = BARE_DATE.sub(b" " * 70 + b"YYYY-MM-DD  hh:mm:ss", data)
    return RUNTIME.sub(b"[#.### s]", data)


def read(path, default=b""):
    if not os.path.exists(path):
        return default
    with open(path, "rb") as f:
        return f.read()


def show_diff(what, expected, actual):
    exp = expected.decode("latin-1").splitlines(keepends=True)
    act = actual.decode("latin-1").splitlines(keepends=True)
    print(f"--- {what} differs (expected vs actual; line ends shown as $) ---")
    for line in difflib.unified_diff(exp, act, "expected", "actual", lineterm=""):
        print(line.replace("\r", "\\r").replace("\n", "$"))
    print()


def main():
    exe, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    args = read(os.path.join(case, "args")).decode("latin-1").split("\n")
    if args and args[-1] == "":
        args.pop()
    stdin = read(os.path.join(case, "stdin"))
    want_rc = int(read(os.path.join(case, "rc"), b"0").strip() or 0)

    failed = False
    with tempfile.TemporaryDirectory(prefix="e2e-") as scratch:
        fixtures = os.path.join(case, "in")
        if os.path.isdir(fixtures):
            shutil.copytree(fixtures, scratch, dirs_exist_ok=True)
        env = dict(os.environ, TZ="UTC", LC_ALL="C")
        user = {}
        locked = read(os.path.join(case, "unreadable")).decode().split()
        for name in locked:
            os.chmod(os.path.join(scratch, name), 0)
        if locked and os.geteuid() == 0:
            # The program runs from a copy beside the fixtures, which the user can reach
            # wherever the build lives.
            os.chmod(scratch, 0o777)
            copy = os.path.join(scratch, ".program")
            shutil.copy(exe, copy)
            os.chmod(copy, 0o755)
            exe = copy
            user = dict(user=65534, group=65534, extra_groups=[])
        writers = []
        for line in read(os.path.join(case, "fifo")).decode().splitlines():
            name, fixture = line.split()
            os.mkfifo(os.path.join(scratch, name))
            writers.append(subprocess.Popen(["sh", "-c", 'exec cat -- "$1" > "$2"', "sh",
                                             fixture, name], cwd=scratch,
                                            stderr=subprocess.DEVNULL))
        try:
            run = subprocess.run([exe] + args, input=stdin, cwd=scratch, env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120,
                                 **user)
        except subprocess.TimeoutExpired:
            print("the program did not end within 120 s")
            return 1
        finally:
            for w in writers:
                w.kill()
                w.wait()
        for what, actual in (("stdout", run.stdout), ("stderr", run.stderr)):
            expected = read(os.path.join(case, what))
            if mask(actual) != expected:
                show_diff(what, expected, mask(actual))
                failed = True
        if run.returncode != want_rc:
            print(f"--- exit code: expected {want_rc}, actual {run.returncode} ---")
            failed = True
        outdir = os.path.join(case, "out")
        if os.path.isdir(outdir):
            for root, _, files in os.walk(outdir):
                for name in files:
                    rel = os.path.relpath(os.path.join(root, name), outdir)
                    produced = os.path.join(scratch, rel)
                    if not os.path.isfile(produced):
                        print(f"--- file {rel} was not written ---")
                        failed = True
                        continue
                    expected = read(os.path.join(outdir, rel))
                    actual = mask(read(produced))
                    if actual != expected:
                        show_diff(f"file {rel}", expected, actual)
                        failed = True
        for name in read(os.path.join(case, "absent")).decode().split():
            if os.path.exists(os.path.join(scratch, name)):
                print(f"--- file {name} should not exist ---")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
