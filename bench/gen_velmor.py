#!/usr/bin/env python3
"""Writes a Velmor++ input file of a generated GNSS network.

    gen_velmor.py N PATH [--no-vel] [--ellipsoid] [--seed S] [--result NAME] [--itermax K]

N stations spread over a continent-sized area on the GRS80 ellipsoid (latitude
35 to 60 degrees, longitude -10 to 30 degrees, heights 0 to 2000 m) form system
A, observed at epochs between 2014 and 2019 and moving with the plate (about
2.5 cm/yr) plus a station motion of a few mm/yr.  System B is system A moved by
a known set of 14 parameters (ETRF-like rotation rates of a few tenths of a
milliarc-second per year, centimetre translations, a scale of about a part per
billion), observed at other epochs, with noise of a few millimetres in the
positions and some tenths of a millimetre per year in the velocities.  Sigmas
are drawn per station (1.5 to 4 mm, 0.3 to 0.9 mm/yr).  The same N and seed
always give the same file.  With --no-vel only positions are written (7
parameters).  The 14 parameters used are written as comment lines at the top.
"""
import argparse
import math
import random

A_GRS80 = 6378137.0
F_GRS80 = 1 / 298.257222101
E2 = F_GRS80 * (2 - F_GRS80)
RHO = 180 * 3600 / math.pi
TREF = 2015.0

# TX, TY, TZ [m], RX, RY, RZ [as], D [ppm], then the rates per year.
PARAMS = (0.0552, 0.0521, -0.0872, 0.00211, 0.01232, -0.01941, 0.00321,
          0.0001, 0.0001, -0.0019, 0.000085, 0.000531, -0.00077, 0.00011)


def geodetic_to_xyz(lat, lon, h):
    f, l = math.radians(lat), math.radians(lon)
    n = A_GRS80 / math.sqrt(1 - E2 * math.sin(f) ** 2)
    return ((n + h) * math.cos(f) * math.cos(l), (n + h) * math.cos(f) * math.sin(l),
            (n * (1 - E2) + h) * math.sin(f))


def similarity(p, t, r, d, plus):
    """t + d p + R p (+ p when plus): the position form, or the rate form without p."""
    x, y, z = p
    rx, ry, rz = (v / RHO for v in r)
    d = d * 1e-6
    return (t[0] + (plus + d) * x - rz * y + ry * z,
            t[1] + (plus + d) * y + rz * x - rx * z,
            t[2] + (plus + d) * z - ry * x + rx * y)


def plate_velocity(p):
    """Rotation about an Euler pole (lat 55, lon -100, 0.25 deg/Myr) at position p [m/yr]."""
    w = math.radians(0.25) / 1e6
    fe, le = math.radians(55), math.radians(-100)
    om = (w * math.cos(fe) * math.cos(le), w * math.cos(fe) * math.sin(le), w * math.sin(fe))
    return (om[1] * p[2] - om[2] * p[1], om[2] * p[0] - om[0] * p[2], om[0] * p[1] - om[1] * p[0])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("n", type=int)
    ap.add_argument("path")
    ap.add_argument("--no-vel", action="store_true")
    ap.add_argument("--ellipsoid", action="store_true")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--result", default="trans.txt")
    ap.add_argument("--itermax", type=int, default=0, help="an ITERMAX line when not 0")
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    vel = not a.no_vel
    g = rnd.gauss
    t, r, d = PARAMS[0:3], PARAMS[3:6], PARAMS[6]
    dt, dr, dd = PARAMS[7:10], PARAMS[10:13], PARAMS[13]
    rows_a, rows_b = [], []
    for i in range(a.n):
        name = f"S{i:06d}"
        pa = geodetic_to_xyz(rnd.uniform(35, 60), rnd.uniform(-10, 30), rnd.uniform(0, 2000))
        va = tuple(c + g(0, 0.002) for c in plate_velocity(pa))
        sa = tuple(rnd.uniform(1.5, 4.0) for _ in range(3))
        sva = tuple(rnd.uniform(0.3, 0.9) for _ in range(3))
        sb = tuple(rnd.uniform(1.5, 4.0) for _ in range(3))
        svb = tuple(rnd.uniform(0.3, 0.9) for _ in range(3))
        # B at the reference epoch from A at the reference epoch, then both back to their epochs.
        pb = similarity(pa, t, r, d, 1)
        pb = tuple(c + g(0, s / 1000) for c, s in zip(pb, sb))
        pa = tuple(c + g(0, s / 1000) for c, s in zip(pa, sa))
        if vel:
            vb = similarity(pa, dt, dr, dd, 0)
            vb = tuple(c + v + g(0, s / 1000) for c, v, s in zip(vb, va, svb))
            va = tuple(c + g(0, s / 1000) for c, s in zip(va, sva))
            ta, tb = rnd.uniform(2014, 2019), rnd.uniform(2014, 2019)
            pa_t = tuple(c - (TREF - ta) * v for c, v in zip(pa, va))
            pb_t = tuple(c - (TREF - tb) * v for c, v in zip(pb, vb))
            rows_a.append((name, pa_t, sa, va, sva, ta))
            rows_b.append((name, pb_t, sb, vb, svb, tb))
        else:
            rows_a.append((name, pa, sa))
            rows_b.append((name, pb, sb))

    def line(letter, row):
        s = f"{letter} {row[0]} " + " ".join(f"{c:.4f}" for c in row[1])
        s += "  " + " ".join(f"{c:.1f}" for c in row[2])
        if vel:
            s += "  " + " ".join(f"{c:.5f}" for c in row[3])
            s += "  " + " ".join(f"{c:.1f}" for c in row[4]) + f"  {row[5]:.3f}"
        return s + "\n"

    with open(a.path, "w") as f:
        f.write(f"# Velmor++ input: generated network of {a.n} stations on GRS80, seed {a.seed}\n")
        f.write("# parameters A -> B: " + " ".join(f"{p:g}" for p in (PARAMS if vel else PARAMS[:7])) + "\n")
        if vel:
            f.write(f"*TRANSVEL 1\n*TREF {TREF:.1f}\n")
        if a.ellipsoid:
            f.write("*ELLIPSOID GRS80\n")
        if a.itermax:
            f.write(f"*ITERMAX {a.itermax}\n")
        f.write(f"*OUT_FILE_TRANS {a.result}\n#\n# system A\n")
        f.writelines(line("A", row) for row in rows_a)
        f.write("# system B\n")
        f.writelines(line("B", row) for row in rows_b)


if __name__ == "__main__":
    main()
