#!/usr/bin/env python3
"""Installs the build into a scratch prefix and runs each installed program's help.

  install_help.py CMAKE BUILD_DIR

`cmake --install BUILD_DIR --prefix SCRATCH` must put Kartex, Velmor++ and Tabulo
into SCRATCH/bin and nothing else there.  Kartex -h prints its help page on
standard output and ends with exit code 0; Tabulo -help prints its page on
standard error, nothing on standard output, exit code 0; Velmor++, which has
only a usage text, prints it on standard error after two arguments and ends
with exit code 1.
"""
import os
import subprocess
import sys
import tempfile

CASES = [
    # program, arguments, exit code, stream that holds the text, texts it must hold
    ("Kartex", ["-h"], 0, "stdout", [b"UPORABA PROGRAMA:", b"SUCCESFULLY ENDED"]),
    ("Tabulo", ["-help"], 0, "stderr", [b"PROGRAM: Tabulo.exe", b"PARAMETRI:"]),
    ("Velmor++", ["one", "two"], 1, "stderr", [b"WRONG NUMBER OF INPUT PARAMETERS", b"USE AS:"]),
]


def main():
    cmake, build = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory(prefix="install-") as prefix:
        res = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if res.returncode != 0:
            print(res.stdout.decode(errors="replace"))
            return 1
        bindir = os.path.join(prefix, "bin")
        installed = sorted(os.listdir(bindir)) if os.path.isdir(bindir) else []
        if installed != sorted(case[0] for case in CASES):
            problems.append(f"{bindir} holds {installed}")
        for prog, args, rc, stream, texts in CASES:
            exe = os.path.join(bindir, prog)
            if not os.access(exe, os.X_OK):
                continue
            run = subprocess.run([exe] + args, stdin=subprocess.DEVNULL, cwd=prefix,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
            text = getattr(run, stream)
            other = run.stderr if stream == "stdout" else run.stdout
            if run.returncode != rc:
                problems.append(f"installed {prog} {' '.join(args)}: exit code {run.returncode}, not {rc}")
            if other:
                problems.append(f"installed {prog} {' '.join(args)}: unexpected output {other[:300]!r}")
            for want in texts:
                if want not in text:
                    problems.append(f"installed {prog} {' '.join(args)}: {want!r} not on {stream}")
    print("\n".join(problems) or "the three programs install into bin/ and print their help")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
