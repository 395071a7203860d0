#!/usr/bin/env python3
"""Time Kartex on large PPP files against PROJ's cct, in one run.

    run_bench.py [--kartex build/Kartex] [--work build/bench] [--runs 5]

Writes (once) PPP files of 100,000 and 1,000,000 records with gen_ppp.py and
the same 1,000,000 positions with their epochs (decimal years) as cct input,
then times, as whole processes and interleaved run by run:
  A  Kartex on 100,000 records, ITRF2014 to ETRF2000 (the report and the
     result file written to files),
  B  Kartex on 1,000,000 records, likewise,
  C  cct on the 1,000,000 positions at their epochs with the same set, taken
     from examples/ITRF2ETRF.tps as a PROJ Helmert step, output to a file
     with -o (cct flushes standard output after every line, so
     `cct ... > file` takes about twice as long),
  D  Kartex on the 1,000,000 records of B with 32 more blanks in the first
     record line (before the marker name): a first line longer than the
     mean must not make the records' storage grow once more.
Kartex reads 300 MB and writes 537 MB (report and result file); cct reads
and writes some 50 MB each.  It prints the median wall and CPU (user +
system) seconds of each, and the medians of the run-by-run ratios B/C (goal:
at most 1.0) and B/A (goal: at most 12, about linear); then the median peak
resident memory of B and D (the child's ru_maxrss) and their ratio D/B (goal:
at most 1.1).
"""
import argparse
import datetime
import os
import shutil
import subprocess
import sys

import statistics

from benchtime import print_medians, ratio, timed_memory

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FROM, TO = "ITRF2014", "ETRF2000"


def helmert(tps, frm, to):
    """The set frm -> to of a parameter file as a PROJ Helmert step (mm, ppb, mas per year)."""
    with open(tps) as f:
        for line in f:
            w = line.split()
            if line.startswith("#") or len(w) != 17 or w[0] != frm or w[1] != to:
                continue
            names = ["x", "y", "z", "s", "rx", "ry", "rz", "dx", "dy", "dz", "ds", "drx", "dry", "drz"]
            # mm -> m, ppb -> ppm, mas -> arc-seconds, all by 1e-3
            step = ["+proj=helmert"] + ["+%s=%.12g" % (n, float(x) * 1e-3) for n, x in zip(names, w[3:])]
            return step + ["+t_epoch=%s" % w[2], "+convention=position_vector"]
    sys.exit("no set %s -> %s in %s" % (frm, to, tps))


def year_dec(day, sec):
    d = datetime.date(1858, 11, 17) + datetime.timedelta(days=day)
    length = 366 if (d.year % 4 == 0 and d.year % 100 != 0) or d.year % 400 == 0 else 365
    return d.year + (d.timetuple().tm_yday - 1 + sec / 86400.0) / length


def prepare(work):
    os.makedirs(work, exist_ok=True)
    files = {}
    for n in (100000, 1000000):
        path = os.path.join(work, "ppp_%d.txt" % n)
        if not os.path.exists(path):
            print("writing", path, flush=True)
            subprocess.run([sys.executable, os.path.join(HERE, "gen_ppp.py"), str(n), path], check=True)
        files[n] = path
    long_first = os.path.join(work, "ppp_1000000_long.txt")
    if not os.path.exists(long_first) or os.path.getmtime(long_first) < os.path.getmtime(files[1000000]):
        print("writing", long_first, flush=True)
        with open(files[1000000]) as f, open(long_first, "w") as o:
            for line in f:
                if not line.startswith("#"):
                    w = line.rsplit(" ", 1)
                    o.write(w[0] + " " * 33 + w[1])
                    break
                o.write(line)
            shutil.copyfileobj(f, o)
    files["long"] = long_first
    cct_in = os.path.join(work, "cct_1000000.txt")
    if not os.path.exists(cct_in) or os.path.getmtime(cct_in) < os.path.getmtime(files[1000000]):
        print("writing", cct_in, flush=True)
        with open(files[1000000]) as f, open(cct_in, "w") as o:
            for line in f:
                if line.startswith("#"):
                    continue
                w = line.split()
                o.write("%s %s %s %.9f\n" % (w[13], w[14], w[15], year_dec(int(w[0]), float(w[1]))))
    return files, cct_in


def main():
    global WORK
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--kartex", default=os.path.join(ROOT, "build", "Kartex"))
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "bench"))
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    WORK = os.path.abspath(a.work)
    kartex = os.path.abspath(a.kartex)
    files, cct_in = prepare(WORK)
    pars = os.path.join(ROOT, "examples", "ITRF2ETRF.tps")

    def kartex_run(n):
        cmd = [kartex, "-p" + files[n], "-t" + pars, "-df" + FROM, "-dt" + TO,
               "-rppp_%s_%s.txt" % (n, TO.lower())]
        return cmd, os.path.join(WORK, "report_%s.txt" % n)

    cmds = {
        "A": kartex_run(100000),
        "B": kartex_run(1000000),
        "D": kartex_run("long"),
        "C": (["cct", "-d", "4", "-o", os.path.join(WORK, "cct_out.txt")] + helmert(pars, FROM, TO)
              + [cct_in], os.devnull),
    }
    times = {k: [] for k in cmds}
    for name, (cmd, out) in cmds.items():  # warm-up
        timed_memory(cmd, out, WORK)
    for r in range(a.runs):
        for name, (cmd, out) in cmds.items():
            times[name].append(timed_memory(cmd, out, WORK))
    labels = {"A": "Kartex, 100,000 records", "B": "Kartex, 1,000,000 records",
              "C": "cct, 1,000,000 positions", "D": "Kartex, 1,000,000, long first line"}
    print_medians(times, labels, "ABCD",
                  "%s -> %s, median of %d runs   wall [s]   cpu [s]" % (FROM, TO, a.runs), 34)
    ratio_bc = ratio(times, "B", "C")
    ratio_ba = ratio(times, "B", "A")
    print("Kartex 1,000,000 / cct 1,000,000   : %6.2f   (goal <= 1.0)" % ratio_bc)
    print("Kartex 1,000,000 / Kartex 100,000  : %6.2f   (goal <= 12)" % ratio_ba)
    peak = {k: statistics.median(m for _, _, m in times[k]) / 1024 for k in "BD"}
    print("Peak memory, 1,000,000 records     : %6.1f MiB" % peak["B"])
    print("Peak memory, long first line       : %6.1f MiB" % peak["D"])
    print("long first line / even             : %6.2f   (goal <= 1.1)" % (peak["D"] / peak["B"]))


if __name__ == "__main__":
    main()
