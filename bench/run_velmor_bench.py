#!/usr/bin/env python3
"""Time Velmor++ against a numpy read + adjust script on generated networks, in one run.

    run_velmor_bench.py [--velmor build/Velmor++] [--work build/bench] [--runs 5]
                        [--sizes 10000,100000] [--ellipsoid] [--no-vel]

Writes (once) networks of the given numbers of identical points with gen_velmor.py
(velocities and 14 parameters unless --no-vel; local differences on GRS80 with
--ellipsoid), then times, as whole processes and interleaved run by run:
  Velmor++ on each network (report to a file, result file written),
  velmor_numpy.py on each network (read and adjust, parameters to a file),
and prints per network the median wall and CPU (user + system) seconds and the
peak resident memory, the ratio Velmor++ / numpy, and for the largest against
the smallest network the growth of the Velmor++ time and memory.
Goals: 10,000 points in at most 0.2 s; 100,000 in at most 2 s and faster than numpy;
time(100,000) / time(10,000) at most 12.
"""
import argparse
import os
import statistics
import subprocess
import sys

from benchtime import timed_memory

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
NUMPY_PYTHON = "/usr/bin/python3"  # the Debian python with numpy


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--velmor", default=os.path.join(ROOT, "build", "Velmor++"))
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "bench"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", default="10000,100000")
    ap.add_argument("--ellipsoid", action="store_true")
    ap.add_argument("--no-vel", action="store_true")
    a = ap.parse_args()
    velmor = os.path.abspath(a.velmor)
    sizes = [int(s) for s in a.sizes.split(",")]
    os.makedirs(a.work, exist_ok=True)
    tag = ("7" if a.no_vel else "14") + ("_ell" if a.ellipsoid else "")
    nets = {}
    for n in sizes:
        path = os.path.join(a.work, f"velmor_{tag}_{n}.txt")
        if not os.path.exists(path):
            print("writing", path, flush=True)
            extra = (["--no-vel"] if a.no_vel else []) + (["--ellipsoid"] if a.ellipsoid else [])
            subprocess.run([sys.executable, os.path.join(HERE, "gen_velmor.py"), str(n), path,
                            "--result", f"trans_{tag}_{n}.txt"] + extra, check=True)
        nets[n] = path

    jobs = {}
    for n, path in nets.items():
        jobs[("Velmor++", n)] = ["sh", "-c", f'exec "{velmor}" "{path}" > report_{tag}_{n}.txt']
        jobs[("numpy", n)] = [NUMPY_PYTHON, os.path.join(HERE, "velmor_numpy.py"), path,
                              f"numpy_{tag}_{n}.txt"]
    results = {k: [] for k in jobs}
    for _ in range(a.runs):
        for k, cmd in jobs.items():
            results[k].append(timed_memory(cmd, os.devnull, a.work))

    med = {k: tuple(statistics.median(r[i] for r in v) for i in range(3)) for k, v in results.items()}
    print(f"\n{'' if not a.no_vel else 'no '}velocities, {'7' if a.no_vel else '14'} parameters"
          f"{', ellipsoid' if a.ellipsoid else ''}; medians of {a.runs} runs")
    print(f"{'points':>8} {'program':>9} {'wall s':>8} {'cpu s':>8} {'peak MB':>8}")
    for n in sizes:
        for prog in ("Velmor++", "numpy"):
            w, c, m = med[(prog, n)]
            print(f"{n:8d} {prog:>9} {w:8.3f} {c:8.3f} {m / 1024:8.1f}")
        print(f"{n:8d} {'ratio':>9} {med[('Velmor++', n)][0] / med[('numpy', n)][0]:8.2f}"
              f" {med[('Velmor++', n)][1] / med[('numpy', n)][1]:8.2f}   Velmor++ / numpy")
    lo, hi = min(sizes), max(sizes)
    if lo != hi:
        v_lo, v_hi = med[("Velmor++", lo)], med[("Velmor++", hi)]
        print(f"Velmor++ {hi} / {lo}: wall {v_hi[0] / v_lo[0]:.2f}, cpu {v_hi[1] / v_lo[1]:.2f},"
              f" memory {v_hi[2] / v_lo[2]:.2f}")


if __name__ == "__main__":
    main()
