#!/usr/bin/env python3
"""Check the numbers of the expected Kartex reports and result files against PROJ.

    kartex_tables_cct.py CASES_DIR

For every end-to-end case run_* whose report holds a transformation table, the
parameter set that joins the two frames is taken from the case's parameter file
(first set in file order, direct before reversed), turned into a PROJ Helmert
step (metres, arc-seconds, ppm; a reversed set as the step's inverse), and the
positions of the case's input file are transformed by cct at their epochs.  A
parameter line or a PPP line with a value that is not a finite number is left
out, as Kartex leaves it out.
Checked are: the input, result and difference columns of the table and the
epoch (decimal year from the calendar), the CV velocities against the
difference of two cct runs one year apart, and the result files: positions,
for CV also the ellipsoidal positions (+proj=cart inverse) and the local
velocities (+proj=topocentric at the transformed position).
Exit code 0 when every number agrees, 1 otherwise.
"""
import datetime
import math
import os
import subprocess
import sys

POS_TOL = 1e-5      # m, the report prints 5 decimals
VEL_TOL = 0.5e-5 + 1e-7  # m/yr: print rounding plus the model tolerance
EPOCH_TOL = 0.0005 + 1e-9

failures = []


def fail(case, what):
    failures.append(f"{case}: {what}")


def cct(pipeline, points):
    text = "".join(" ".join(repr(v) for v in p) + "\n" for p in points)
    run = subprocess.run(["cct", "-d", "10"] + pipeline.split(), input=text.encode(),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return [[float(w) for w in line.split()] for line in run.stdout.decode().splitlines() if line.strip()]


def year_dec(day, sec):
    d = datetime.date(1858, 11, 17) + datetime.timedelta(days=day)
    start = datetime.datetime(d.year, 1, 1)
    length = (datetime.datetime(d.year + 1, 1, 1) - start).total_seconds()
    t = datetime.datetime(d.year, d.month, d.day) + datetime.timedelta(seconds=sec)
    return d.year + (t - start).total_seconds() / length


def options(args):
    opt = {}
    for a in args:
        key = a[1:3].lower()
        if key in ("df", "dt"):
            opt[key] = a[3:]
        elif len(a) > 1:
            opt[a[1].lower()] = a[2:]
    return opt


def finite(words):
    """The words as numbers, or None when one of them is not a finite number
    (such a line is left out by the reader)."""
    try:
        v = [float(t) for t in words]
    except ValueError:
        return None
    return v if all(math.isfinite(x) for x in v) else None


def helmert(parfile, src, dst):
    for line in open(parfile):
        if line.startswith("#") or len(line.split()) != 17:
            continue
        w = line.split()
        inv = None
        if (w[0], w[1]) == (src, dst):
            inv = False
        elif (w[0], w[1]) == (dst, src):
            inv = True
        v = finite(w[2:])
        if inv is None or v is None:
            continue
        mm = lambda x: x / 1000.0
        mas = lambda x: x / 1000.0
        ppb = lambda x: x / 1000.0
        p = ("+proj=helmert +t_epoch=%r +x=%r +y=%r +z=%r +s=%r +rx=%r +ry=%r +rz=%r "
             "+dx=%r +dy=%r +dz=%r +ds=%r +drx=%r +dry=%r +drz=%r +convention=position_vector" % (
                 v[0], mm(v[1]), mm(v[2]), mm(v[3]), ppb(v[4]), mas(v[5]), mas(v[6]), mas(v[7]),
                 mm(v[8]), mm(v[9]), mm(v[10]), ppb(v[11]), mas(v[12]), mas(v[13]), mas(v[14])))
        return p + (" +inv" if inv else "")
    return None


def read_input(kind, path):
    """Records as (name, [x, y, z], [vx, vy, vz] or None, mjd day, second of day)."""
    recs = []
    lines = open(path).read().splitlines()
    if kind == "n":
        day = int(lines[0][17:].split()[0])
        sec = float(lines[0][24:].split()[0])
        n = int(lines[5][17:].split()[0])
        for line in lines[7:7 + n]:
            w = line.split()
            recs.append((w[1], [float(t) for t in w[2:5]], None, day, sec))
        return recs
    for line in lines:
        if line.startswith("#") or not line.strip():
            continue
        w = line.split()
        if kind == "p":
            if finite(w[:-1]) is None:
                continue
            recs.append((w[-1], [float(t) for t in w[-10:-7]], None, int(w[0]), float(w[1])))
        elif kind == "b":
            recs.append((w[8], [float(t) for t in w[2:5]], None, int(w[0]), float(w[1])))
        else:
            y, m, d = (int(t) for t in w[26].split("-"))
            hh, mi, ss = w[27].split(":")
            day = (datetime.date(y, m, d) - datetime.date(1858, 11, 17)).days
            recs.append((w[1], [float(t) for t in w[2:5]], [float(t) for t in w[8:11]], day,
                         int(hh) * 3600 + int(mi) * 60 + float(ss)))
    return recs


def table_rows(report):
    lines = report.splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.startswith("    ID  STATION   CRD"))
    except StopIteration:
        return None
    rows = []
    for line in lines[start + 2:]:
        if line.startswith("  ---"):
            break
        if line.strip():
            rows.append(line)
    return [rows[k:k + 3] for k in range(0, len(rows), 3)]


def fields(row, cv):
    """Numbers of one row: input, result, difference [, epoch] [, vin, vout, vdiff]."""
    w = row[21:].split()
    nums = [float(t) for t in w if t not in ("VX", "VY", "VZ")]
    return nums


def check_result_file(case, kind, path, expect, ellps):
    lines = [l for l in open(path).read().splitlines() if l.strip() and not l.startswith("#")]
    if kind == "n":
        n = len(expect)
        lines = [l for l in open(path).read().splitlines()][7:7 + n]
    for k, (line, (pos, vel, flh, enu)) in enumerate(zip(lines, expect)):
        w = line.split()
        if kind == "p":
            got = [float(t) for t in w[-10:-7]]
        elif kind == "b":
            got = [float(t) for t in w[2:5]]
        elif kind == "n":
            got = [float(t) for t in w[2:5]]
        else:
            got = [float(t) for t in w[2:5]]
            gv = [float(t) for t in w[8:11]]
            if max(abs(a - b) for a, b in zip(gv, vel)) > VEL_TOL:
                fail(case, f"result file record {k + 1}: velocity {gv} vs {vel}")
            lat, lon, h = float(w[14]), float(w[15]), float(w[16])
            if abs(lat - flh[1]) > 1e-9 or abs(lon - flh[0]) > 1e-9 or abs(h - flh[2]) > POS_TOL:
                fail(case, f"result file record {k + 1}: ellipsoidal {lat} {lon} {h} vs {flh}")
            vn, ve, vu = (float(t) for t in w[20:23])
            if max(abs(vn - enu[1]), abs(ve - enu[0]), abs(vu - enu[2])) > VEL_TOL:
                fail(case, f"result file record {k + 1}: local velocity {vn} {ve} {vu} vs ENU {enu}")
        tol = 0.5e-4 + 1e-6 if kind == "p" else POS_TOL
        if max(abs(a - b) for a, b in zip(got, pos)) > tol:
            fail(case, f"result file record {k + 1}: position {got} vs {pos}")


def check_case(case_dir):
    case = os.path.basename(case_dir)
    args = [a for a in open(os.path.join(case_dir, "args")).read().split("\n") if a]
    opt = options(args)
    report = open(os.path.join(case_dir, "stdout")).read()
    blocks = table_rows(report)
    if blocks is None:
        return False
    kind = next(k for k in "pbng" if k in opt)
    pipeline = helmert(os.path.join(case_dir, "in", opt["t"]), opt.get("df", ""), opt.get("dt", ""))
    if pipeline is None:
        fail(case, "the report holds a table, but no parameter set joins the frames")
        return True
    # An input read from standard input is the case's stdin file.
    src = os.path.join(case_dir, "stdin") if opt[kind] == "/dev/stdin" else \
        os.path.join(case_dir, "in", opt[kind])
    recs = read_input(kind, src)
    if len(recs) != len(blocks):
        fail(case, f"{len(blocks)} table records for {len(recs)} input records")
        return True
    epochs = [year_dec(r[3], r[4]) for r in recs]
    moved = cct(pipeline, [r[1] + [t] for r, t in zip(recs, epochs)])
    cv = kind == "g"
    vels = ellip = local = None
    if cv:
        later = cct(pipeline, [[p + v for p, v in zip(r[1], r[2])] + [t + 1] for r, t in zip(recs, epochs)])
        vels = [[b - a for a, b in zip(m[:3], l[:3])] for m, l in zip(moved, later)]
        ellps = "WGS84" if opt.get("e", "").upper().find("WGS84") >= 0 else "GRS80"
        ellip = cct(f"+proj=cart +ellps={ellps} +inv", [m[:3] for m in moved])
        local = []
        for m, v in zip(moved, vels):
            topo = f"+proj=topocentric +ellps={ellps} +X_0={m[0]!r} +Y_0={m[1]!r} +Z_0={m[2]!r}"
            e0, e1 = cct(topo, [m[:3], [a + b for a, b in zip(m[:3], v)]])
            local.append([b - a for a, b in zip(e0[:3], e1[:3])])
    for k, (rec, rows, out, t) in enumerate(zip(recs, blocks, moved, epochs)):
        for c in range(3):
            nums = fields(rows[c], cv)
            pin, pout, diff = nums[0], nums[1], nums[2]
            if abs(pin - rec[1][c]) > POS_TOL:
                fail(case, f"record {k + 1} {'XYZ'[c]}: input {pin} vs file {rec[1][c]}")
            if abs(pout - out[c]) > POS_TOL:
                fail(case, f"record {k + 1} {'XYZ'[c]}: result {pout} vs cct {out[c]}")
            if abs(diff - (out[c] - rec[1][c])) > POS_TOL:
                fail(case, f"record {k + 1} {'XYZ'[c]}: difference {diff} vs cct {out[c] - rec[1][c]}")
            rest = nums[3:]
            if c == 0:
                if abs(rest[0] - t) > EPOCH_TOL:
                    fail(case, f"record {k + 1}: epoch {rest[0]} vs {t}")
                rest = rest[1:]
            if cv:
                vin, vout, vdiff = rest
                if abs(vin - rec[2][c]) > VEL_TOL or abs(vout - vels[k][c]) > VEL_TOL or \
                        abs(vdiff - (vels[k][c] - rec[2][c])) > VEL_TOL:
                    fail(case, f"record {k + 1} V{'XYZ'[c]}: {vin} {vout} {vdiff} vs cct {vels[k][c]}")
    path = os.path.join(case_dir, "out", opt.get("r", ""))
    if opt.get("r") and os.path.isfile(path) and os.path.abspath(path).startswith(os.path.abspath(case_dir) + os.sep):
        expect = [(m[:3], vels[k] if cv else None, ellip[k][:3] if cv else None, local[k] if cv else None)
                  for k, m in enumerate(moved)]
        check_result_file(case, kind, path, expect, None)
    return True


def main():
    root = sys.argv[1]
    checked = []
    for name in sorted(os.listdir(root)):
        d = os.path.join(root, name)
        if name.startswith("run_") and os.path.isfile(os.path.join(d, "args")):
            if check_case(d):
                checked.append(name)
    print("checked against cct:", " ".join(checked))
    for f in failures:
        print("MISMATCH", f)
    return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
