#!/usr/bin/env python3
"""Reference report of a full Velmor++ run, computed with numpy.

  velmor_reference.py CASE_DIR      writes CASE_DIR/stdout and CASE_DIR/out/<result file>
  velmor_reference.py --check DIR   recomputes and compares with the files in DIR, and
                                    checks the transformed points with PROJ's cct
  velmor_reference.py --close DIR   the same, but a printed number may differ from the
                                    reference by one unit of its last digit (a large network
                                    has values that double precision rounds to the other side)

The adjustment is the least-squares similarity transformation with both point
sets as observations (conditions T + (1+D) pA + R pA - pB = 0, and the rate
conditions with velocities), solved here in float64 with numpy; local
north/east/up and ellipsoidal coordinates on GRS80 are computed here too.  The
date row of the title block is written as "YYYY-MM-DD  hh:mm:ss" (the test
masks it).  The input file is in CASE_DIR/in/input.txt.
"""
import math
import os
import re
import sys

import numpy as np

ROT = 206264.80624709636
SC = 1e6
A_GRS80 = 6378137.0
F_GRS80 = 1 / 298.257222101


def xyz2flh(x, y, z):
    e2 = F_GRS80 * (2 - F_GRS80)
    p = math.hypot(x, y)
    lon = math.atan2(y, x)
    lat = math.atan2(z, p * (1 - e2))
    for _ in range(50):
        n = A_GRS80 / math.sqrt(1 - e2 * math.sin(lat) ** 2)
        h = p / math.cos(lat) - n
        lat = math.atan2(z, p * (1 - e2 * n / (n + h)))
    n = A_GRS80 / math.sqrt(1 - e2 * math.sin(lat) ** 2)
    h = p * math.cos(lat) + z * math.sin(lat) - A_GRS80 * math.sqrt(1 - e2 * math.sin(lat) ** 2)
    return lat, lon, h


def g2lg(v, ref):
    f, l, _ = xyz2flh(*ref)
    sf, cf, sl, cl = math.sin(f), math.cos(f), math.sin(l), math.cos(l)
    return np.array([-sf * cl * v[0] - sf * sl * v[1] + cf * v[2],
                     -sl * v[0] + cl * v[1],
                     cf * cl * v[0] + cf * sl * v[1] + sf * v[2]])


def skew(r):
    return np.array([[0, -r[2], r[1]], [r[2], 0, -r[0]], [-r[1], r[0], 0]])


def num(v, w, d):
    return f"{v:{w}.{d}f}"


def trip(v, w, d, k=1):
    return "".join(num(c * k, w, d) for c in v)


def last_value(lines, key, conv, default):
    """The value of the last keyword line holding key whose value decodes; a number that is
    not finite does not decode, and a line without one leaves the setting as it was."""
    value = default
    for k in lines:
        if key not in k:
            continue
        try:
            v = conv(k.split()[1])
        except (IndexError, ValueError):
            continue
        if isinstance(v, float) and not math.isfinite(v):
            continue
        value = v
    return value


class Case:
    def __init__(self, path):
        self.kw = {}
        self.A, self.B, self.ipt = [], [], []
        self.kwl = []
        for line in open(path, encoding="latin-1"):
            line = line.rstrip("\n")
            if not line or line[0] == "#":
                continue
            if line[0] == "*":
                if line[1:2] in ("K", "k"):
                    break
                self.kwl.append(line)
                continue
            if line[0] in "Aa" or line[0] in "Bb":
                w = line[1:].split()
                rec = dict(name=w[0], p=np.array([float(t) for t in w[1:4]]),
                           s=np.array([float(t) for t in w[4:7]]) / 1000)
                (self.A if line[0] in "Aa" else self.B).append((rec, w))
        kw = " ".join(self.kwl)
        self.vel = any("TRANSVEL" in k and k.split()[1] == "1" for k in self.kwl)
        self.ell = any("ELLIPSOID" in k for k in self.kwl)
        self.out = last_value(self.kwl, "OUT_FILE_TRANS", str, None)
        self.tref = last_value(self.kwl, "TREF", float, 2020.0)
        self.maxiter = last_value(self.kwl, "ITERMAX", int, 3)
        self.ocrd = any("OUTLIERCRD" in k and int(k.split()[1]) != 0 for k in self.kwl)
        self.ovel = any("OUTLIERVEL" in k and int(k.split()[1]) != 0 for k in self.kwl)
        lim = dict(MAX_DN=10, MAX_DE=10, MAX_DU=20, MAX_DVN=2, MAX_DVE=2, MAX_DVU=4)
        for key in lim:
            lim[key] = last_value([k for k in self.kwl if k.split()[0][1:] == key], key, float,
                                  lim[key])
        self.lim = lim
        assert "TRANSPAR" not in kw
        manual = any("IDENT_POINT" in k and "NAME" not in k and "MANUAL" in k for k in self.kwl)
        ipt = [k.split()[1] for k in self.kwl if "*IPt" in k]
        for lst in (self.A, self.B):
            for rec, w in lst:
                if self.vel:
                    rec["v"] = np.array([float(t) for t in w[7:10]])
                    rec["sv"] = np.array([float(t) for t in w[10:13]]) / 1000
                    rec["t"] = float(w[13])
        self.A = [r for r, _ in self.A]
        self.B = [r for r, _ in self.B]
        bnames = [b["name"] for b in self.B]
        self.ixABp = [bnames.index(a["name"]) if a["name"] in bnames else -1 for a in self.A]
        self.ixAB = [j if not manual or self.A[i]["name"] in ipt else -1
                     for i, j in enumerate(self.ixABp)]
        self.use = [j != -1 for j in self.ixAB]
        self.nAB = sum(self.use)
        s = 0.0
        for i, j in enumerate(self.ixAB):
            if j != -1:
                for v in list(self.A[i]["s"]) + list(self.B[j]["s"]):
                    s += float(v)
        self.s0 = s / (6 * self.nAB)
        self.npar = 14 if self.vel else 7
        self.rejected = 0
        self.counts()

    def counts(self):
        m = self.nAB - self.rejected
        v = 1 if self.vel else 0
        self.NObsCrd, self.NObsVel = 6 * m, 6 * m * v
        self.NObs = self.NObsCrd + self.NObsVel
        self.NTrParCrd, self.NTrParVel = 7, 7 * v
        self.NTrPar = self.NTrParCrd + self.NTrParVel
        self.NPosParCrd, self.NPosParVel = 3 * m, 3 * m * v
        self.NPosPar = self.NPosParCrd + self.NPosParVel
        self.NRed = self.NObs - self.NTrPar - self.NPosPar

    def at_tref(self, r):
        return r["p"] + (self.tref - r["t"]) * r["v"] if self.vel else r["p"]

    def estimate(self):
        n = self.npar
        X = np.zeros(n)
        for it in range(max(self.maxiter, 1)):
            N, t, vtpv = np.zeros((n, n)), np.zeros(n), 0.0
            T, R, D = X[0:3], skew(X[3:6] / ROT), X[6] / SC
            if self.vel:
                dT, dR, dD = X[7:10], skew(X[10:13] / ROT), X[13] / SC
            for i, a in enumerate(self.A):
                j = self.ixAB[i]
                if j == -1 or not self.use[i]:
                    continue
                b = self.B[j]
                pa, pb = self.at_tref(a), self.at_tref(b)
                m = 6 if self.vel else 3
                sig = np.concatenate([a["s"], b["s"]] + ([a["sv"], b["sv"]] if self.vel else []))
                Q = np.diag(sig ** 2 / self.s0 ** 2)
                Am = np.zeros((m, 2 * m))
                M = (1 + D) * np.eye(3) + R
                Am[0:3, 0:3] = -M
                Am[0:3, 3:6] = np.eye(3)
                Bm = np.zeros((m, n))
                Bm[0:3, 0:3] = -np.eye(3)
                Bm[0:3, 3:6] = skew(pa) / ROT
                Bm[0:3, 6] = -pa / SC
                f = np.zeros(m)
                f[0:3] = T + M @ pa - pb
                if self.vel:
                    dta, dtb = self.tref - a["t"], self.tref - b["t"]
                    Am[0:3, 6:9] = -M * dta
                    Am[0:3, 9:12] = np.eye(3) * dtb
                    Am[3:6, 0:3] = -(dD * np.eye(3) + dR)
                    Am[3:6, 6:9] = -np.eye(3)
                    Am[3:6, 9:12] = np.eye(3)
                    Bm[3:6, 7:10] = -np.eye(3)
                    Bm[3:6, 10:13] = skew(pa) / ROT
                    Bm[3:6, 13] = -pa / SC
                    f[3:6] = dT + a["v"] + dD * pa + dR @ pa - b["v"]
                Pe = np.linalg.inv(Am @ Q @ Am.T)
                N += Bm.T @ Pe @ Bm
                t += Bm.T @ Pe @ f
                vtpv += f @ Pe @ f
            xtp = np.linalg.solve(N, t)
            Qxx = np.linalg.inv(N)
            X = X + xtp
            vtpv -= t @ xtp
            dcorr = math.sqrt(float(xtp @ xtp))
            if dcorr < 1e-12:
                break
        self.X, self.QXX, self.iters, self.dcorr = X, Qxx, it + 1, dcorr
        self.s0I = vtpv / self.NRed


def title():
    out = ["_" * 90, "*" * 90]
    out.append(f"{'    Velmor++  -  14 Parameters Similarity Transformation':<80}Ver.   3.0")
    und = "    " + "=" * 8 + " " * 5 + "-" * 13 + " " + "-" * 10 + " " + "-" * 14
    out.append(und + " " * (90 - len(und) - 25) + "GEODETIC SUITE DEVELOPERS")
    h = "    Copyright (C) 2019-2024 Geodetic Suite Developers"
    out.append(h + " " * (90 - len(h) - 3) + "GSD")
    out.append("    Release:" + " " * (90 - 12 - 11) + "18 DEC 2024")
    out += ["_" * 90, "*" * 90, f"{'YYYY-MM-DD  hh:mm:ss':>90}", ""]
    return "\n".join(out) + "\n"


def subtitle(t):
    return "\n" + "=" * 90 + "\n " + t + "\n" + "=" * 90 + "\n\n"


def print_data(c, fname):
    o = subtitle("INPUT FILE AND DATA - INPUT COORDINATES")
    o += f" Input file name: {fname:>30}\n\n\n"
    for sysname, pts in (("A", c.A), ("B", c.B)):
        o += f" POINTS IN SYSTEM {sysname}:\n -------------------\n Number of points: {len(pts):10d}\n\n"
        o += f"{'PT':>7}{'X    ':>16}{'Y    ':>16}{'Z    ':>16}{'sX':>8}{'sY':>8}{'sZ':>8}"
        if c.vel:
            o += f"{'T[year]':>10}\n{' ':>7}{'VX    ':>16}{'VY    ':>16}{'VZ    ':>16}"
            o += f"{'sVX':>8}{'sVY':>8}{'sVZ':>8}"
        o += "\n"
        rule = " " + "-" * 78 + ("-" * 10 if c.vel else "")
        o += rule + "\n"
        for k, r in enumerate(pts):
            o += f"{r['name']:>7}" + trip(r["p"], 16, 5) + trip(r["s"], 8, 2, 1000)
            if c.vel:
                o += f"{r['t']:10.4f}\n" + " " * 7 + trip(r["v"], 16, 5) + trip(r["sv"], 8, 2, 1000)
                if k + 1 < len(pts):
                    o += "\n"
            o += "\n"
        o += rule + "\n   UNITS:      CRD[m]  SIGCRD[mm]"
        if c.vel:
            o += "      VEL[m/year]  SIGVEL[mm/year]"
        o += "\n\n\n"
    o += " IDENTICAL POINTS IN SYSTEM A AND B:\n -----------------------------------\n"
    o += f" Number of identical points: {c.nAB:10d}\n\n"
    o += f"{'PT':>7}{'ixA':>10}{'ixB':>10}\n ---------------------------\n"
    for i, j in enumerate(c.ixAB):
        if j >= 0:
            o += f"{c.A[i]['name']:>7}{i + 1:10d}{j + 1:10d}\n"
    o += " ---------------------------\n\n"
    pc = np.mean([c.A[i]["p"] for i, j in enumerate(c.ixAB) if j >= 0], axis=0)
    c.pc = pc
    f, l, h = xyz2flh(*pc)
    o += f" Scale/Multiply factor for rotations: {ROT:14.1f}\n"
    o += f" Scale/Multiply factor for scale    : {SC:14.1f}\n"
    o += " Centroid of geodetic network - XYZ[m]    : " + trip(pc, 12, 1) + "\n"
    o += (" Centroid of geodetic network - GEO[deg|m]: " + num(math.degrees(f), 14, 6)
          + num(math.degrees(l), 14, 6) + num(h, 10, 1) + "\n\n\n")
    o += " TRANSFORMATION PARAMETERS IN ESTIMATION:\n ----------------------------------------\n\n"
    o += " Parameter type       COORDINATES" + ("    VELOCITIES" if c.vel else "") + "\n"
    rule = " " + "-" * 32 + ("-" * 14 if c.vel else "")
    o += rule + "\n"
    o += " Translation         " + "  TX  TY  TZ" + ("     " + " TX TY TZ" if c.vel else "") + "\n"
    o += " Rotation            " + "  RX  RY  RZ" + ("     " + " RX RY RZ" if c.vel else "") + "\n"
    o += " Scale                         " + "DM" + (" " * 12 + "DM" if c.vel else "") + "\n"
    o += rule + "\n"
    o += f" Number of parameters in estimation: {c.npar:10d}\n"
    o += f" Number of discarded parameters    : {0:10d}\n\n"
    o += " MAXIMUM OUTLIER THRESHOLD IN TRANSFORMATION:\n --------------------------------------------\n\n"
    o += " Perform coordinate outlier detection:" + f"{'YES' if c.ocrd else 'NO':>7}\n"
    if c.ocrd:
        for k in ("DN", "DE", "DU"):
            o += f" Maximum {k}:{c.lim['MAX_' + k]:30.1f} mm\n"
    o += "\n Perform velocity outlier detection:  " + f"{'YES' if c.ovel else 'NO':>7}\n"
    if c.ovel:
        for k in ("DVN", "DVE", "DVU"):
            o += f" Maximum {k}:{c.lim['MAX_' + k]:29.1f} mm\n"
    o += "\n"
    return o


def sci1(v):
    m, e = f"{v:.1e}".split("e")
    return f"{m}e{int(e):+03d}"


def print_parameters(c):
    m = c.nAB - c.rejected
    v = c.vel
    o = subtitle("PROCESSING RESULTS (TRANSFORMATION PARAMETERS)")
    o += f" Number of all points      : {c.nAB:10d}\n"
    o += f" Number of removed points  : {c.rejected:10d}\n"
    o += f" Number of used points     : {m:10d}\n\n"
    o += f" Number of all observations: {c.NObs:10d}  [{m:6d} x {12 if v else 6}]\n"
    o += f"  # coordinate observations: {c.NObsCrd:10d}  [{m:6d} x 6]\n"
    o += f"  #   velocity observations: {c.NObsVel:10d}  [{m:6d} x {6 if v else 0}]\n\n"
    o += f" Number of all unknowns    : {c.NTrPar + c.NPosPar:10d}\n"
    o += f" Number positional unknowns: {c.NPosPar:10d}  [{m:6d} x {6 if v else 3}]\n"
    o += f"  # coordinate unknowns    : {c.NPosParCrd:10d}  [{m:6d} x 3]\n"
    o += f"  #   velocity unknowns    : {c.NPosParVel:10d}  [{m:6d} x {3 if v else 0}]\n"
    o += f" Number transf. parameters : {c.NTrPar:10d}\n"
    o += f"  # coordinate trans. pars.: {c.NTrParCrd:10d}\n"
    o += f"  #   velocity trans. pars.: {c.NTrParVel:10d}\n\n"
    o += f" Redundancy number         : {c.NRed:10d}\n\n"
    o += f" Number of iterations      : {c.iters:10d}\n"
    o += f" Final iteration threshold : {sci1(c.dcorr):>10}\n\n"
    s0, s0I = c.s0, c.s0I
    o += f" Reference variance a-priori    : {s0 * s0 * 1e6:12.1f}   [SQRT: {1000 * s0:10.1f} mm]\n"
    o += f" Reference variance a-posteriori: {1e6 * s0I:12.1f}   [SQRT: {1000 * math.sqrt(s0I):10.1f} mm]\n"
    o += f" Global test                    : {s0I / s0 / s0:12.1f}   [SQRT: {math.sqrt(s0I) / s0:10.1f}]\n\n"
    o += " ESTIMATED TRANSFORMATION PARAMETERS:\n ------------------------------------\n\n"
    sd = np.sqrt(s0I * np.diag(c.QXX))
    o += params_table(c, c.X, sd, range(7))
    o += reduce_to_centre(c)
    return o


def params_table(c, X, sd, rows):
    hdr = "  PAR        VALUE           STDEV    " + ("      RATE              STDEV" if c.vel else "")
    rule = "  ------------------------------------" + ("------------------------------------" if c.vel else "")
    o = hdr + "\n" + rule + "\n"
    labels = ["  TX: ", "  TY: ", "  TZ: ", "  RX: ", "  RY: ", "  RZ: ", "   D: "]
    for k in rows:
        kind = 0 if k < 3 else (1 if k < 6 else 2)
        unit = ["   m  +-  ", "  as  +-  ", " ppm  +-  "][kind]
        dunit = ["  mm", " mas", " ppb"][kind]
        runit = ["   m/yr  +-  ", "  as/yr  +-  ", " ppm/yr  +-  "][kind]
        rdunit = ["  mm/yr", " mas/yr", " ppb/yr"][kind]
        o += labels[k] + num(X[k], 12, 5) + unit + num(sd[k] * 1000, 6, 1) + dunit
        if c.vel:
            o += num(X[k + 7], 10, 5) + runit + num(sd[k + 7] * 1000, 6, 1) + rdunit
        o += "\n"
    return o + rule + "\n\n\n"


def reduce_to_centre(c):
    pc = c.pc
    n = c.npar
    X = c.X
    TC = X[0:3] + X[6] / SC * pc + skew(X[3:6] / ROT) @ pc
    J = np.zeros((3 * (2 if c.vel else 1), n))
    blk = np.zeros((3, 7))
    blk[:, 0:3] = -np.eye(3)
    blk[:, 3:6] = skew(pc) / ROT
    blk[:, 6] = -pc / SC
    J[0:3, 0:7] = blk
    Xr = np.zeros(n)
    Xr[0:3] = TC
    if c.vel:
        J[3:6, 7:14] = blk
        Xr[7:10] = X[7:10] + X[13] / SC * pc + skew(X[10:13] / ROT) @ pc
    Q = J @ c.QXX @ J.T
    sd = np.zeros(n)
    sd[0:3] = np.sqrt(c.s0I * np.diag(Q)[0:3])
    if c.vel:
        sd[7:10] = np.sqrt(c.s0I * np.diag(Q)[3:6])
    o = " ESTIMATED TRANSLATION PARAMETERS - REDUCED TO GEODETIC NET CENTRE:\n"
    o += " ------------------------------------------------------------------\n\n"
    return o + params_table(c, Xr, sd, range(3))


def transform(c):
    X = c.X
    T, R, D = X[0:3], skew(X[3:6] / ROT), X[6] / SC
    res = []
    for i, a in enumerate(c.A):
        j = c.ixABp[i]
        pa = c.at_tref(a)
        r = dict(P=T + (1 + D) * pa + R @ pa, j=j)
        if j != -1:
            pb = c.at_tref(c.B[j])
            r["dP"] = r["P"] - pb
            r["dPn"] = g2lg(r["dP"], r["P"])
            r["dPd"] = pa - pb
        if c.vel:
            dT, dR, dD = X[7:10], skew(X[10:13] / ROT), X[13] / SC
            r["V"] = a["v"] + dT + dD * pa + dR @ pa
            r["Vn"] = g2lg(r["V"], r["P"])
            if j != -1:
                r["dV"] = r["V"] - c.B[j]["v"]
                r["dVn"] = g2lg(r["dV"], r["P"])
                r["dVd"] = a["v"] - c.B[j]["v"]
        res.append(r)
    return res


def rms(c, res, key):
    vals = [res[i][key] for i in range(len(c.A)) if c.use[i]]
    if len(vals) <= 2:
        return np.zeros(3)
    return np.sqrt(np.sum(np.array(vals) ** 2, axis=0) / (len(vals) - 1))


def print_coord_diff(c, res):
    v = c.vel
    o = " TRANSFORMED COORDINATES/VELOCITIES:\n -----------------------------------\n"
    o += "  Transformation differences determined as: dX = TR[X(A)] - X(B)!\n"
    if v:
        o += f"  Reference epoch: {c.tref:15.4f}\n"
    o += "\n    PT           X[m]          Y[m]          Z[m]      DX      DY      DZ\n"
    if v:
        o += "             VX[m/yr]      VY[m/yr]      VZ[m/yr]     DVX     DVY     DVZ\n"
    rule = "  -----------------------------------------------------------------------\n"
    o += rule
    for i, r in enumerate(res):
        o += f"{c.A[i]['name']:>7}" + trip(r["P"], 14, 5)
        if r["j"] != -1:
            o += trip(r["dP"], 8, 2, 1000)
        o += "\n"
        if v:
            o += " " * 7 + trip(r["V"], 14, 5) + (trip(r["dV"], 8, 2, 1000) if r["j"] != -1 else "") + "\n"
            if i + 1 < len(res):
                o += "\n"
    o += rule
    o += "  DX,DY,DZ    UNITS: [mm]               RMS VALUE" + trip(rms(c, res, "dP"), 8, 1, 1000) + "\n"
    if v:
        o += "  DVX,DVY,DVZ UNITS: [mm/yr]            RMS VALUE" + trip(rms(c, res, "dV"), 8, 1, 1000) + "\n"
    o += "\n\n\n"
    units = "               [mm]      [mm]      [mm]" + ("     [mm/yr]   [mm/yr]   [mm/yr]" if v else "") + "\n"
    drule = "  -------------------------------------" + ("--------------------------------" if v else "") + "\n"
    note = "  [* Reference station - used in adjustment and for RMS calculations]\n\n\n"

    def table(kp, kv):
        t = ""
        for i, r in enumerate(res):
            if r["j"] == -1:
                continue
            t += f"{c.A[i]['name']:>7}" + ("*" if c.ixAB[i] != -1 else " ").rjust(2)
            t += trip(r[kp], 10, 2, 1000) + ("  " + trip(r[kv], 10, 2, 1000) if v else "") + "\n"
        t += drule + "    RMS  " + trip(rms(c, res, kp), 10, 2, 1000)
        if v:
            t += "  " + trip(rms(c, res, kv), 10, 2, 1000)
        return t + "\n" + note

    if c.ell:
        o += " TRANSFORMED COORDINATES/VELOCITIES - LG SYSTEM:\n -----------------------------------------------\n"
        o += "  Transformation differences determined as: dX = TR[X(A)] - X(B)!\n\n"
        o += "    PT          DN        DE        DH " + ("        DVN       DVE       DVH" if v else "") + "\n"
        o += units + drule + table("dPn", "dVn")
    o += " COORDINATE/VELOCITY COMPARISON (NO TRANSFORMATION):\n ---------------------------------------------------\n"
    o += "  Differences determined as: dX = X(A) - X(B)!\n\n"
    o += "    PT          DX        DY        DZ " + ("        DVX       DVY       DVZ" if v else "") + "\n"
    o += units + drule + table("dPd", "dVd")
    if c.ocrd or c.ovel:
        o += outlier_test(c, res)
    return o


def outlier_test(c, res):
    v = c.vel
    o = " COORDINATE/VELOCTIY OUTLIER DETECTION - REJECTED STATIONS:\n"
    o += " ----------------------------------------------------------\n\n"
    L = c.lim

    def out(r):
        oc = c.ocrd and any(abs(r["dPn"][k]) * 1000 > L[n] for k, n in enumerate(("MAX_DN", "MAX_DE", "MAX_DU")))
        ov = c.ovel and v and any(abs(r["dVn"][k]) * 1000 > L[n] for k, n in enumerate(("MAX_DVN", "MAX_DVE", "MAX_DVU")))
        return oc, ov

    bad = [i for i, r in enumerate(res) if c.ixAB[i] != -1 and any(out(r))]
    o += f" Number of rejected stations: {len(bad):8d}\n"
    if not bad:
        return o
    c.repeat = True
    c.rejected = len(bad)
    c.counts()
    o += "\n    PT        DN        DE        DH " + ("        DVN       DVE       DVH" if v else "") + "\n"
    o += "             [mm]      [mm]      [mm]" + ("     [mm/yr]   [mm/yr]   [mm/yr]" if v else "") + "\n"
    rule = "  -----------------------------------" + ("--------------------------------" if v else "") + "\n"
    o += rule
    for i in bad:
        oc, ov = out(res[i])
        o += f"{c.A[i]['name']:>7}" + (trip(res[i]["dPn"], 10, 1, 1000) if oc else " " * 30)
        o += (trip(res[i]["dVn"], 10, 1, 1000) if ov else " " * 30) + "\n"
        c.use[i] = False
        c.ixAB[i] = -1
    return o + rule


def result_file(c, res):
    v, e = c.vel, c.ell
    h = "#" + "ID".rjust(5) + " " + "STATION NAME".ljust(13)
    h += "".join(s.rjust(18) for s in ("X[m]  ", "Y[m]  ", "Z[m]  "))
    h += "".join(s.rjust(10) for s in ("DX[mm]", "DY[mm]", "DZ[mm]"))
    if v:
        h += "".join(s.rjust(14) for s in ("VX[m/y]", "VY[m/y]", "VZ[m/y]"))
        h += "".join(s.rjust(10) for s in ("DVX[mm/y]", "DVY[mm/y]", "DVZ[mm/y]"))
    if e:
        h += "LAT[deg]".rjust(17) + "LON[deg]".rjust(17) + "HGT[m]".rjust(12)
        h += "".join(s.rjust(10) for s in ("DLAT[mm]", "DLON[mm]", "DHGT[mm]"))
        if v:
            h += "".join(s.rjust(14) for s in ("VN[m/y]", "VE[m/y]", "VH[m/y]"))
            h += "".join(s.rjust(10) for s in ("DVN[mm/y]", "DVE[mm/y]", "DVH[mm/y]"))
    if v:
        h += "EPOCH [y]".rjust(15)
    rule = "#" + "-" * (len(h) - 1) + "\n"
    o = "#\n# TRANSFORMED COORDINATES [AND VELOCITIES] WITH THEIR DIFFERENCES TO ORIGINAL POSITION AS  dX = TR[X(A)] - X(B)\n#\n"
    o += h + "\n" + rule
    miss = "-.--".rjust(10) * 3
    for i, r in enumerate(res):
        p = r["j"] != -1
        o += f"{i + 1:6d} " + c.A[i]["name"].ljust(13) + trip(r["P"], 18, 5)
        o += trip(r["dP"], 10, 2, 1000) if p else miss
        if v:
            o += trip(r["V"], 14, 5) + (trip(r["dV"], 10, 2, 1000) if p else miss)
        if e:
            f, l, hh = xyz2flh(*r["P"])
            o += num(math.degrees(f), 17, 11) + num(math.degrees(l), 17, 11) + num(hh, 12, 5)
            o += trip(r["dPn"], 10, 2, 1000) if p else miss
            if v:
                o += trip(r["Vn"], 14, 5) + (trip(r["dVn"], 10, 2, 1000) if p else miss)
        if v:
            o += f"{c.tref:15.4f}"
        o += "\n"
    return o + rule


def cct_check(case_dir, c):
    """Applies the final estimates with PROJ's helmert to the A points and compares
    the transformed positions printed in the last table of the expected report."""
    import subprocess
    X = c.X
    cmd = ["cct", "-d", "6", "+proj=helmert", f"+x={X[0]!r}", f"+y={X[1]!r}", f"+z={X[2]!r}",
           f"+rx={X[3]!r}", f"+ry={X[4]!r}", f"+rz={X[5]!r}", f"+s={X[6]!r}",
           "+convention=position_vector"]
    pts = "".join("%.6f %.6f %.6f\n" % tuple(c.at_tref(a)) for a in c.A)
    got = subprocess.run(cmd, input=pts, capture_output=True, text=True, check=True).stdout
    cctp = [[float(t) for t in line.split()[:3]] for line in got.splitlines() if line.strip()]
    text = open(os.path.join(case_dir, "stdout")).read()
    table = text.rsplit(" TRANSFORMED COORDINATES/VELOCITIES:", 1)[1].split("\n")
    rows = [r for r in table[6:] if r[:7].strip() in [a["name"] for a in c.A]][:len(c.A)]
    worst = 0.0
    for r, q in zip(rows, cctp):
        worst = max(worst, max(abs(float(r[7 + 14 * k:21 + 14 * k]) - q[k]) for k in range(3)))
    ok = len(rows) == len(c.A) and worst < 2e-5
    print(f"cct: {len(rows)} transformed points, largest difference {worst:.2e} m")
    return ok


def report(case_dir):
    c = Case(os.path.join(case_dir, "in", "input.txt"))
    c.repeat = False
    o = title() + print_data(c, "input.txt")
    files = {}
    c.rc = 0
    for run in range(2):
        if c.NRed < 0:
            # More parameters than the pairs left after the outlier test determine: the
            # report says so and the run ends before the second adjustment (the error
            # frame goes to standard error).
            o += (f"\n TOO FEW IDENTICAL POINTS LEFT AFTER OUTLIER DETECTION ({c.rejected} STATIONS"
                  f" REJECTED, {c.nAB - c.rejected} POINTS LEFT, {c.NTrPar} PARAMETERS) - ADJUSTMENT"
                  " CAN NOT BE REPEATED\n")
            c.rc = 1
            break
        c.estimate()
        o += print_parameters(c)
        res = transform(c)
        o += print_coord_diff(c, res)
        if c.out:
            folder = os.path.dirname(c.out)
            if folder and not os.path.isdir(os.path.join(case_dir, "in", folder)):
                c.rc = 1  # the result file cannot be created: the run ends here
                break
            files[c.out] = result_file(c, res)
        if not c.repeat or run == 1:
            break
    return o, files, c


NUMBER = re.compile(r"-?\d+\.(\d+)$")


def close(got, want):
    """The texts agree word for word, numbers to one unit of their last printed digit."""
    g, w = got.split("\n"), want.split("\n")
    if len(g) != len(w):
        return False
    for lg, lw in zip(g, w):
        if lg == lw:
            continue
        tg, tw = lg.split(), lw.split()
        if len(tg) != len(tw) or len(lg) != len(lw):
            return False
        for a, b in zip(tg, tw):
            if a == b:
                continue
            ma, mb = NUMBER.match(a), NUMBER.match(b)
            if not ma or not mb or len(ma.group(1)) != len(mb.group(1)):
                return False
            if abs(float(a) - float(b)) > 1.01 * 10.0 ** -len(ma.group(1)):
                return False
    return True


def main():
    if sys.argv[1] in ("--check", "--close"):
        same = (lambda a, b: a == b) if sys.argv[1] == "--check" else close
        d = sys.argv[2]
        o, files, c = report(d)
        ok = same(open(os.path.join(d, "stdout")).read(), o)
        rc_file = os.path.join(d, "rc")
        ok = ok and (int(open(rc_file).read()) if os.path.exists(rc_file) else 0) == c.rc
        # A case whose result file cannot be created (rc 1) has no out/ folder.
        if os.path.isdir(os.path.join(d, "out")):
            for name, text in files.items():
                ok = ok and same(open(os.path.join(d, "out", name)).read(), text)
        print("reference matches" if ok else "reference differs")
        ok = cct_check(d, c) and ok
        return 0 if ok else 1
    d = sys.argv[1]
    o, files, c = report(d)
    open(os.path.join(d, "stdout"), "w").write(o)
    if c.rc:
        open(os.path.join(d, "rc"), "w").write(f"{c.rc}\n")
    for name, text in files.items():
        os.makedirs(os.path.join(d, "out"), exist_ok=True)
        open(os.path.join(d, "out", name), "w").write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
