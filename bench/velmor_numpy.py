#!/usr/bin/env python3
"""numpy yardstick for Velmor++: reads a Velmor++ input file and adjusts the 7 (14 with
velocities) similarity parameters A -> B with the same model, vectorised over the pairs.

    velmor_numpy.py INPUT [OUT]

Both point sets are observations (Gauss-Helmert model: conditions T + (1+D) pA + R pA - pB
= 0 and, with velocities, dT + vA + dD pA + dR pA - vB = 0, positions moved to the reference
epoch), three iterations from zero, pairs by name (the first B point of each name).  Writes
the parameters with their standard deviations (m, arc-seconds, ppm; mm, mas, ppb) and the
a-posteriori variance to OUT (standard output without it).  Reads the keywords TRANSVEL,
TREF and ITERMAX; every parameter is estimated.
"""
import sys

import numpy as np

RHO = 180 * 3600 / 3.141592653589793
SC = 1e6


def skew(v):
    """Batched small-angle matrices [[0,-z,y],[z,0,-x],[-y,x,0]] of the rows of v."""
    m = np.zeros(v.shape[:-1] + (3, 3))
    m[..., 0, 1], m[..., 0, 2] = -v[..., 2], v[..., 1]
    m[..., 1, 0], m[..., 1, 2] = v[..., 2], -v[..., 0]
    m[..., 2, 0], m[..., 2, 1] = -v[..., 1], v[..., 0]
    return m


def read(path):
    vel, tref, iters = False, 2020.0, 3
    a_lines, b_lines = [], []
    with open(path, encoding="latin-1") as f:
        for line in f:
            c = line[:1]
            if c == "*":
                if line[1:2] in "Kk" and line[1:2]:
                    break
                w = line.split()
                if "TRANSVEL" in line and len(w) > 1:
                    vel = w[1] == "1"
                elif "TREF" in line and len(w) > 1:
                    tref = float(w[1])
                elif "ITERMAX" in line and len(w) > 1:
                    iters = int(w[1])
            elif c in "Aa":
                a_lines.append(line[1:])
            elif c in "Bb":
                b_lines.append(line[1:])
    cols = 13 if vel else 6

    def table(lines):
        names = [l.split(None, 1)[0] for l in lines]
        values = np.loadtxt(lines, usecols=range(1, cols + 1), ndmin=2)
        return names, values

    return vel, tref, iters, table(a_lines), table(b_lines)


def adjust(vel, tref, iters, A, B):
    (na, va), (nb, vb) = A, B
    first = {}
    for j, n in enumerate(nb):
        first.setdefault(n, j)
    ia = np.array([i for i, n in enumerate(na) if n in first], dtype=int)
    ib = np.array([first[na[i]] for i in ia], dtype=int)
    a, b = va[ia], vb[ib]
    pa, pb = a[:, 0:3], b[:, 0:3]
    sig = np.concatenate([a[:, 3:6], b[:, 3:6]], axis=1) / 1000
    s0 = sig.mean()
    if vel:
        dta, dtb = tref - a[:, 12], tref - b[:, 12]
        pa = pa + dta[:, None] * a[:, 6:9]
        pb = pb + dtb[:, None] * b[:, 6:9]
        sig = np.concatenate([sig, a[:, 9:12] / 1000, b[:, 9:12] / 1000], axis=1)
    m, nc = len(ia), (6 if vel else 3)
    nu = 14 if vel else 7
    q = sig ** 2 / s0 ** 2
    eye = np.broadcast_to(np.eye(3), (m, 3, 3))
    Bm = np.zeros((m, nc, nu))
    Bm[:, 0:3, 0:3] = -eye
    Bm[:, 0:3, 3:6] = skew(pa) / RHO
    Bm[:, 0:3, 6] = -pa / SC
    if vel:
        Bm[:, 3:6, 7:10] = -eye
        Bm[:, 3:6, 10:13] = skew(pa) / RHO
        Bm[:, 3:6, 13] = -pa / SC
    X = np.zeros(nu)
    for _ in range(max(iters, 1)):
        T, R, D = X[0:3], skew(X[3:6] / RHO), X[6] / SC
        M = (1 + D) * np.eye(3) + R
        Am = np.zeros((m, nc, 2 * nc))
        Am[:, 0:3, 0:3] = -M
        Am[:, 0:3, 3:6] = eye
        f = np.zeros((m, nc))
        f[:, 0:3] = T + pa @ M.T - pb
        if vel:
            dT, dR, dD = X[7:10], skew(X[10:13] / RHO), X[13] / SC
            Am[:, 0:3, 6:9] = -M * dta[:, None, None]
            Am[:, 0:3, 9:12] = eye * dtb[:, None, None]
            Am[:, 3:6, 0:3] = -(dD * np.eye(3) + dR)
            Am[:, 3:6, 6:9] = -eye
            Am[:, 3:6, 9:12] = eye
            f[:, 3:6] = dT + a[:, 6:9] + pa @ (dD * np.eye(3) + dR).T - b[:, 6:9]
        Qe = (Am * q[:, None, :]) @ Am.transpose(0, 2, 1)
        Pe = np.linalg.inv(Qe)
        BtPe = Bm.transpose(0, 2, 1) @ Pe
        N = np.tensordot(BtPe, Bm, axes=([0, 2], [0, 1]))
        t = np.tensordot(BtPe, f, axes=([0, 2], [0, 1]))
        vtpv = float(((f[:, None, :] @ Pe)[:, 0, :] * f).sum())
        xtp = np.linalg.solve(N, t)
        X = X + xtp
        vtpv -= t @ xtp
    Qxx = np.linalg.inv(N)
    red = m * nc - nu
    s0i = vtpv / red
    return X, np.sqrt(s0i * np.diag(Qxx)), s0i


def main():
    vel, tref, iters, A, B = read(sys.argv[1])
    X, sd, s0i = adjust(vel, tref, iters, A, B)
    unit = np.array([1000, 1000, 1000, 1000, 1000, 1000, 1000] * 2)[: len(X)]
    lines = [f"{k:2d} {x:14.6f} {s * u:10.3f}\n" for k, (x, s, u) in enumerate(zip(X, sd, unit))]
    lines.append(f"s0I {s0i:.6e}\n")
    out = open(sys.argv[2], "w") if len(sys.argv) > 2 else sys.stdout
    out.writelines(lines)


if __name__ == "__main__":
    main()
