"""Independent Gauss-Helmert adjustment of the similarity transformation A -> B with numpy.

Reads the pairs written by the unit test (argv[1]) and prints the estimated parameters with
their standard deviations and the translations reduced to the network centre:
  P k value sigma   (value in m, arc-seconds, ppm; sigma in mm, mas, ppb; rates per year)
  C k value sigma   (reduced translation k, 0..2 positions, 3..5 rates; m and mm)
  S s0I
The Jacobians are taken numerically from the condition function, so no coefficient of the
program's matrices is restated here.
"""
import sys

import numpy as np

RHO = 180.0 * 3600.0 / 3.141592653589793
SC = 1e6


def skew(r):
    return np.array([[0.0, -r[2], r[1]], [r[2], 0.0, -r[0]], [-r[1], r[0], 0.0]])


def conditions(l, x, vel, ta, tb, tref):
    """Conditions of one pair: l the observations (m, m/yr), x the unknowns (m, as, ppm)."""
    pa, pb = l[0:3], l[3:6]
    if vel:
        va, vb = l[6:9], l[9:12]
        pa = pa + (tref - ta) * va
        pb = pb + (tref - tb) * vb
    t, r, d = x[0:3], x[3:6] / RHO, x[6] / SC
    g = t + (1 + d) * pa + skew(r) @ pa - pb
    if not vel:
        return g
    tp, rp, dp = x[7:10], x[10:13] / RHO, x[13] / SC
    gv = tp + va + dp * pa + skew(rp) @ pa - vb
    return np.concatenate([g, gv])


def jacobian(fun, v, h):
    f0 = fun(v)
    jac = np.zeros((f0.size, v.size))
    for k in range(v.size):
        e = np.zeros(v.size)
        e[k] = h
        jac[:, k] = (fun(v + e) - fun(v - e)) / (2 * h)
    return jac


def main():
    rows = [ln.split() for ln in open(sys.argv[1]) if ln.strip()]
    vel = int(rows[0][0]) == 1
    tref = float(rows[0][1])
    sel = np.array([int(c) == 1 for c in rows[1]])[: 14 if vel else 7]
    pairs = [np.array([float(c) for c in r]) for r in rows[2:]]
    nobs = 12 if vel else 6
    nunk = 14 if vel else 7

    obs, sig, epochs = [], [], []
    for p in pairs:
        if vel:
            obs.append(np.concatenate([p[0:3], p[6:9], p[12:15], p[18:21]]))
            sig.append(np.concatenate([p[3:6], p[9:12], p[15:18], p[21:24]]))
            epochs.append((p[24], p[25]))
        else:
            obs.append(np.concatenate([p[0:3], p[6:9]]))
            sig.append(np.concatenate([p[3:6], p[9:12]]))
            epochs.append((0.0, 0.0))
    s0 = np.mean([s[0:6] for s in sig])

    cols = np.flatnonzero(sel)
    x = np.zeros(nunk)
    for _ in range(20):
        n = np.zeros((cols.size, cols.size))
        rhs = np.zeros(cols.size)
        for l, s, (ta, tb) in zip(obs, sig, epochs):
            g = conditions(l, x, vel, ta, tb, tref)
            a = jacobian(lambda ll: conditions(ll, x, vel, ta, tb, tref), l, 1.0)
            b = jacobian(lambda xx: conditions(l, xx, vel, ta, tb, tref), x, 1.0)[:, cols]
            w = np.linalg.inv(a @ np.diag(s**2 / s0**2) @ a.T)
            n += b.T @ w @ b
            rhs -= b.T @ w @ g
        dx = np.linalg.solve(n, rhs)
        x[cols] += dx
        if np.linalg.norm(dx) < 1e-13:
            break
    qxx = np.zeros((nunk, nunk))
    qxx[np.ix_(cols, cols)] = np.linalg.inv(n)

    vtpv = 0.0
    for l, s, (ta, tb) in zip(obs, sig, epochs):
        g = conditions(l, x, vel, ta, tb, tref)
        a = jacobian(lambda ll: conditions(ll, x, vel, ta, tb, tref), l, 1.0)
        w = np.linalg.inv(a @ np.diag(s**2 / s0**2) @ a.T)
        vtpv += g @ w @ g
    nred = len(pairs) * (nobs - nobs // 2) - cols.size
    s0i = vtpv / nred
    print("S %.17g" % s0i)

    shown = np.array([1e3] * 3 + [1e3] * 3 + [1e3])  # mm, mas, ppb
    for k in range(nunk):
        print("P %d %.17g %.17g" % (k, x[k], np.sqrt(s0i * qxx[k, k]) * shown[k % 7]))

    pc = np.mean([l[0:3] for l in obs], axis=0)

    def reduced(xx):
        out = xx[0:3] + xx[6] / SC * pc + skew(xx[3:6] / RHO) @ pc
        if vel:
            out = np.concatenate([out, xx[7:10] + xx[13] / SC * pc + skew(xx[10:13] / RHO) @ pc])
        return out

    tc = reduced(x)
    jac = jacobian(reduced, x, 1.0)
    qc = jac @ qxx @ jac.T
    for k in range(tc.size):
        print("C %d %.17g %.17g" % (k, tc[k], 1e3 * np.sqrt(s0i * qc[k, k])))


main()
