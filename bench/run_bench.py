#!/usr/bin/env python3
"""Time Kartex on large PPP files against PROJ's cct, in one run.

    run_bench.py [--kartex build/Kartex] [--work build/bench] [--runs 5]

Writes (once) PPP files of 100,000 and 1,000,000 records with gen_ppp.py and
the same 1,000,000 positions with their epochs (decimal years) as cct input,
then times, as whole processes and interleaved run by run:
  A  Kartex on 100,000 records, ITRF2014 to ETRF2014 (report to /dev/null,
     result file written),
  B  Kartex on 1,000,000 records, likewise,
  C  cct on the 1,000,000 positions at their epochs with the same set as PROJ
     states it (EPSG:8366), output to a file with -o (cct flushes standard
     output after every line, so `cct ... > file` takes about twice as long).
It prints the median wall and CPU (user + system) seconds of each, and the
ratios B/C (target: at most 2) and B/A (target: at most 11, linear).
"""
import argparse
import datetime
import os
import subprocess
import sys

from benchtime import print_medians, ratio, timed

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ETRF2014 = ("+proj=helmert +x=0 +y=0 +z=0 +rx=0 +ry=0 +rz=0 +s=0 +dx=0 +dy=0 +dz=0 +drx=8.5e-05 "
            "+dry=0.000531 +drz=-0.00077 +ds=0 +t_epoch=1989 +convention=position_vector")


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
    cmds = {
        "A": ([kartex, "-p" + files[100000], "-t" + pars, "-dfITRF2014", "-dtETRF2014",
               "-rppp_100000_etrf2014.txt"], os.devnull),
        "B": ([kartex, "-p" + files[1000000], "-t" + pars, "-dfITRF2014", "-dtETRF2014",
               "-rppp_1000000_etrf2014.txt"], os.devnull),
        "C": (["cct", "-d", "4", "-o", os.path.join(WORK, "cct_out.txt")] + ETRF2014.split() + [cct_in],
              os.devnull),
    }
    times = {k: [] for k in cmds}
    for name, (cmd, out) in cmds.items():  # warm-up
        timed(cmd, out, WORK)
    for r in range(a.runs):
        for name, (cmd, out) in cmds.items():
            times[name].append(timed(cmd, out, WORK))
    labels = {"A": "Kartex, 100,000 records", "B": "Kartex, 1,000,000 records", "C": "cct, 1,000,000 positions"}
    print_medians(times, labels, "ABC", "median of %d runs       wall [s]   cpu [s]" % a.runs, 26)
    ratio_bc = ratio(times, "B", "C")
    ratio_ba = ratio(times, "B", "A")
    print("Kartex 1,000,000 / cct 1,000,000   : %6.2f   (target <= 2)" % ratio_bc)
    print("Kartex 1,000,000 / Kartex 100,000  : %6.2f   (target <= 11)" % ratio_ba)


if __name__ == "__main__":
    main()
