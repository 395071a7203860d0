#!/usr/bin/env python3
"""Write a PPP daily coordinate file of any size (current 23-word layout).

    gen_ppp.py RECORDS OUTFILE [--stations N] [--seed S]

The records are daily solutions of a network of synthetic stations spread over
Europe (GRS80 positions from latitude 36 to 70 degrees, longitude -10 to 30
degrees), one line per station and day, days in order from MJD 57000 on, each
solution at its mid-day epoch (second 43185.0 of 2880 epochs of 30 s).  The
station moves with a plate-like velocity of a few centimetres a year and every
daily solution scatters by a few millimetres, so the file looks like a real
time series.  The same arguments always write the same file.
"""
import argparse
import math
import random

A = 6378137.0
F = 1.0 / 298.257222101
E2 = F * (2.0 - F)

HEADER = ("#   EPOCH[MJD]      NEPH      NOBS    #GPS    #GLN    #GAL NOUTLIERS   #OGPS"
          "   #OGLN   #OGAL        S0     GTEST               X               Y"
          "               Z                   Q11                   Q22"
          "                   Q33                   Q12                   Q13"
          "                   Q23   MARKER NAME")


def cartesian(lat, lon, h):
    f, l = math.radians(lat), math.radians(lon)
    n = A / math.sqrt(1.0 - E2 * math.sin(f) ** 2)
    return ((n + h) * math.cos(f) * math.cos(l),
            (n + h) * math.cos(f) * math.sin(l),
            (n * (1.0 - E2) + h) * math.sin(f))


def stations(count, rng):
    out = []
    for k in range(count):
        lat, lon, h = rng.uniform(36, 70), rng.uniform(-10, 30), rng.uniform(100, 1500)
        x, y, z = cartesian(lat, lon, h)
        v = (rng.gauss(-0.014, 0.002), rng.gauss(0.017, 0.002), rng.gauss(0.010, 0.002))
        out.append(("P%03d%s" % (k % 1000, chr(65 + k // 1000 % 26)), (x, y, z), v))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("records", type=int)
    ap.add_argument("outfile")
    ap.add_argument("--stations", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=14)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    net = stations(max(1, min(a.stations, a.records or 1)), rng)
    lines = [HEADER]
    with open(a.outfile, "w") as out:
        for i in range(a.records):
            day, k = divmod(i, len(net))
            name, (x, y, z), (vx, vy, vz) = net[k]
            yr = day / 365.25
            nobsg, nobsr, nobse = rng.randint(15000, 26000), rng.randint(9000, 16000), rng.randint(6000, 14000)
            nobs = nobsg + nobsr + nobse
            outg, outr, oute = rng.randint(0, 40), rng.randint(0, 60), rng.randint(0, 30)
            q11, q22, q33 = (rng.uniform(0.8e-6, 2.5e-6), rng.uniform(0.3e-6, 1.0e-6), rng.uniform(0.9e-6, 3.0e-6))
            lines.append("%6d%8.1f %9d %9d %7d %7d %7d %9d %7d %7d %7d %9.6f %9.4f%16.4f%16.4f%16.4f"
                         " %21.15f %21.15f %21.15f %21.15f %21.15f %21.15f   %s" % (
                             57000 + day, 43185.0, 2880, nobs, nobsg, nobsr, nobse,
                             outg + outr + oute, outg, outr, oute,
                             rng.uniform(0.7, 1.3), rng.uniform(0.9, 1.1),
                             x + vx * yr + rng.gauss(0, 0.003), y + vy * yr + rng.gauss(0, 0.002),
                             z + vz * yr + rng.gauss(0, 0.004), q11, q22, q33,
                             0.3e-6 * rng.uniform(-1, 1), 0.9e-6 * rng.uniform(-1, 1),
                             0.3e-6 * rng.uniform(-1, 1), name))
            if len(lines) >= 10000:
                out.write("\n".join(lines) + "\n")
                lines = []
        if lines:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
