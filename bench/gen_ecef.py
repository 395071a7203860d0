#!/usr/bin/env python3
"""Write a series of ECEF positions of one station: X Y Z [m] per line, 4 decimals.

    gen_ecef.py N OUT [SEED]

The station sits near 4194424.1832, 1162702.6781, 4647245.4300 m; every epoch adds normal
noise of 1, 2 and 3 mm to X, Y and Z and a slow drift of up to a few cm, as a GNSS
coordinate series does over a few years.
"""
import random
import sys


def main():
    n, out = int(sys.argv[1]), sys.argv[2]
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 12)
    x0, y0, z0 = 4194424.1832, 1162702.6781, 4647245.4300
    g = rnd.gauss
    with open(out, "w") as f:
        for k in range(n):
            t = k / n
            f.write("%.4f %.4f %.4f\n" % (x0 - 0.021 * t + g(0, 0.001), y0 + 0.018 * t + g(0, 0.002),
                                          z0 + 0.011 * t + g(0, 0.003)))


if __name__ == "__main__":
    main()
