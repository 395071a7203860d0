#!/usr/bin/env python3
"""Time Tabulo on a coordinate series against numpy and datamash, in one run.

    run_tabulo_bench.py [--tabulo build/Tabulo] [--work build/bench] [--runs 5]

Writes (once) 1,000,000 lines of three ECEF columns with gen_ecef.py, then times, as whole
processes and interleaved run by run:
  T  Tabulo -s20,4,FIX on the file (report to a file),
  N  tabulo_numpy.py: numpy.fromfile, two-pass moments, corrcoef (with /usr/bin/python3,
     which has numpy),
  D  datamash -W: min, max, mean, sstdev, sskew, skurt of each column and the spearson
     pairs.
It prints the median wall and CPU (user + system) seconds of each and the ratios T/N
(target: at most 0.25) and T/D, pair by pair.

Before timing it checks that Tabulo's reports are byte-identical (run date masked): every
timed run's, and the report on the same numbers written with exponents (4.1944241832e+06),
which the standard scanner reads instead of the fast one; and it prints the largest
difference of Tabulo's statistics from numpy's.
"""
import argparse
import os
import re
import subprocess
import sys

from benchtime import print_medians, ratio, timed

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
NUMPY_PYTHON = "/usr/bin/python3"
DATE = re.compile(rb"DATE: \d{4}-\d\d-\d\d  \d\d:\d\d:\d\d")


def prepare(work, n):
    os.makedirs(os.path.join(work, "exp"), exist_ok=True)
    path = os.path.join(work, "ecef.txt")
    if not os.path.exists(path):
        print("writing", path, flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, "gen_ecef.py"), str(n), path], check=True)
    # The same numbers with exponents, under the same name in another folder.
    exp = os.path.join(work, "exp", "ecef.txt")
    if not os.path.exists(exp) or os.path.getmtime(exp) < os.path.getmtime(path):
        print("writing", exp, flush=True)
        with open(path) as f, open(exp, "w") as o:
            for line in f:
                o.write(" ".join(exponent(w) for w in line.split()) + "\n")
    return path, exp


def exponent(word):
    """A decimal number written as d.ddde+XX, with the same digits (so the same value)."""
    sign = "-" if word.startswith("-") else ""
    digits = word.lstrip("+-")
    whole, _, frac = digits.partition(".")
    all_digits = (whole + frac).lstrip("0") or "0"
    e = len(whole.lstrip("0")) - 1 if whole.strip("0") else -(len(frac) - len(frac.lstrip("0")) + 1)
    return "%s%s.%se%+03d" % (sign, all_digits[0], all_digits[1:] or "0", e)


def masked(path):
    with open(path, "rb") as f:
        return DATE.sub(b"DATE: YYYY-MM-DD  hh:mm:ss", f.read())


def rows(text, labels):
    out = {}
    for line in text.splitlines():
        w = line.split()
        if w and w[0] in labels and w[0] not in out:
            out[w[0]] = [float(v) for v in w[1:]]
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tabulo", default=os.path.join(ROOT, "build", "Tabulo"))
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "bench"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--lines", type=int, default=1000000)
    a = ap.parse_args()
    work = os.path.abspath(a.work)
    tabulo = os.path.abspath(a.tabulo)
    data, exp = prepare(work, a.lines)
    ops = []
    for c in (1, 2, 3):
        ops += ["min", str(c), "max", str(c), "mean", str(c), "sstdev", str(c), "sskew", str(c),
                "skurt", str(c)]
    ops += ["spearson", "1:2", "spearson", "1:3", "spearson", "2:3"]
    report = os.path.join(work, "tabulo_report.txt")
    cmds = {
        "T": ([tabulo, "-fecef.txt", "-s20,4,FIX"], report),
        "N": ([NUMPY_PYTHON, os.path.join(HERE, "tabulo_numpy.py"), data, "3"],
              os.path.join(work, "numpy_out.txt")),
        "D": (["sh", "-c", "exec datamash -W %s < ecef.txt" % " ".join(ops)],
              os.path.join(work, "datamash_out.txt")),
    }

    # Exactness: the fast scan and the standard scanner give the same report.
    timed(cmds["T"][0], report, work)
    reference = masked(report)
    exp_report = os.path.join(work, "exp", "tabulo_report.txt")
    timed(cmds["T"][0], exp_report, os.path.join(work, "exp"))
    if masked(exp_report) != reference:
        sys.exit("Tabulo's report on the numbers with exponents differs")
    print("reports byte-identical: plain decimals and the same numbers with exponents")

    times = {k: [] for k in cmds}
    for name, (cmd, out) in cmds.items():  # warm-up
        timed(cmd, out, work)
    for _ in range(a.runs):
        for name, (cmd, out) in cmds.items():
            times[name].append(timed(cmd, out, work))
            if name == "T" and masked(report) != reference:
                sys.exit("Tabulo's report differs between runs")
    print("reports byte-identical over the %d timed runs" % a.runs)

    labels = ("MEAN", "STDEV", "KOEF3", "KURTOS")
    t = rows(reference.decode(), labels)
    with open(cmds["N"][1]) as f:
        n = rows(f.read(), labels)
    print("largest |Tabulo - numpy|: " + ", ".join(
        "%s %.1e" % (k, max(abs(p - q) for p, q in zip(t[k], n[k]))) for k in labels))

    names = {"T": "Tabulo", "N": "numpy script", "D": "datamash"}
    print_medians(times, names, "TND", "%d lines x 3 columns, median of %d runs   wall [s]   cpu [s]"
                  % (a.lines, a.runs), 36)
    print("Tabulo / numpy    : %6.3f   (target <= 0.25)" % ratio(times, "T", "N"))
    print("Tabulo / datamash : %6.3f" % ratio(times, "T", "D"))


if __name__ == "__main__":
    main()
