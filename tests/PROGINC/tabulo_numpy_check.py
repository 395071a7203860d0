#!/usr/bin/env python3
"""Checks every number of a Tabulo statistics report against numpy.

Usage: tabulo_numpy_check.py CASE_DIR [TABULO_EXE]

The report checked is CASE_DIR/stdout (the expected report of an end-to-end case) and, when
the program is given, the report of a run of the program on the case's fixtures.  The data
are read from the case's fixture with the options of CASE_DIR/args; numpy computes each
statistic from its definition (central moments, sample standard deviation with ddof=1,
sample covariances), and each printed value must agree with it to its printed precision.
The program forms the spread, the moments and the covariances from sums of the values minus
the first block's values, so what it may lose to cancellation in extended precision grows
with the distance of the values from that shift, not from zero: the bound allows for that
loss and no more, which a coordinate series far from zero with a spread of millimetres
tests.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np

L = np.longdouble
EPS = float(np.finfo(np.longdouble).eps)


def options(args):
    o = dict(f="", n=None, h=0, x=[], vertical=False, nall=15, ndec=8, sci=False)
    for a in args:
        if len(a) < 2 or a[0] != "-":
            continue
        k, v = a[1].lower(), a[2:]
        if k == "f":
            o["f"] = v
        elif k == "n":
            o["n"] = int(v)
        elif k == "h" and v[:1] not in ("e", "E"):
            o["h"] = int(v)
        elif k == "x":
            o["x"] = [int(t) for t in re.findall(r"\d+", v)]
        elif k == "p":
            o["vertical"] = v[:1] in ("v", "V") and v != ""
        elif k == "s":
            nums = re.findall(r"\d+", v)
            o["nall"], o["ndec"] = int(nums[0]), int(nums[1])
            o["sci"] = not re.search("FIX|Fix|fix", a) and bool(re.search("SCI|Sci|sci", a))
    return o


def number(token):
    try:
        return L(token)
    except ValueError:
        return None


def blocks(case, o):
    """The blocks the statistics are taken over, and the block count the scan reports.

    A report case holds numbers only (a word that is not a number ends the run with an error);
    the reading below still stops at such a word, as a guard of the cases' fixtures."""
    lines = open(os.path.join(case, "in", o["f"])).read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    body = lines[o["h"]:]
    if o["n"]:
        values = []
        for token in " ".join(body).split():
            if number(token) is None:
                break
            values.append(number(token))
        nb = len(values) // o["n"]
        return np.array(values[:nb * o["n"]], dtype=L).reshape(nb, o["n"]), nb
    rows = []
    for line in body:
        row = [number(t) for t in line.split()]
        if None in row:
            break
        rows.append(row)
    return np.array(rows, dtype=L).reshape(len(rows), -1 if rows else len(body[0].split())), len(body)


class Expect:
    """Per position the statistics with the loss the program's shifted sums may add."""

    def __init__(self, x):
        n = len(x)
        self.n = n
        if n == 0:
            # No complete block: no value to show, and nothing to spread.
            self.min = self.max = self.mean = L("nan")
            self.s = self.skew = self.kurt = self.rmse = L(0)
            self.s_loss = self.skew_loss = self.kurt_loss = 0.0
            return
        self.min, self.max, self.mean = np.min(x), np.max(x), np.mean(x)
        self.s = np.std(x, ddof=1) if n > 1 else L(0)
        big = float(np.max(np.abs(x - x[0])))
        ratio = big / float(self.s) if self.s > 0 else 0.0
        self.s_loss = 64 * EPS * big * ratio
        if abs(self.s) > 1e-8:
            d = x - self.mean
            self.skew = np.sum(d ** 3) / (n - 1) / self.s ** 3
            self.kurt = np.sum(d ** 4) / (n - 1) / self.s ** 4
            self.rmse = np.sqrt(np.mean(x * x))
        else:
            self.skew = self.kurt = self.rmse = L(0)
        self.skew_loss = 64 * EPS * ratio ** 3
        self.kurt_loss = 64 * EPS * ratio ** 4


def unit(text, ndec):
    """One unit of the last printed place of a printed value."""
    m = re.search(r"e([+-]\d+)$", text)
    return 10.0 ** ((int(m.group(1)) if m else 0) - ndec)


def agree(text, want, ndec, loss, what, faults):
    if text.lstrip("-") == "nan" or np.isnan(want):
        if not (text.lstrip("-") == "nan" and np.isnan(want)):
            faults.append(f"{what}: printed {text}, numpy {want}")
        return
    try:
        got = float(text)
    except ValueError:
        faults.append(f"{what}: {text!r} is not a number in its field")
        return
    if abs(got - float(want)) > unit(text, ndec) + loss:
        faults.append(f"{what}: printed {text}, numpy {np.format_float_positional(want)}")


def fields(line, start, width, count):
    return [line[start + k * width: start + (k + 1) * width].strip() for k in range(count)]


def check(report, case, o):
    X, nb = blocks(case, o)
    nrec = X.shape[1] if X.size else o["n"] or len(open(os.path.join(case, "in", o["f"])).read().split("\n")[o["h"]].split())
    use = [i for i in range(nrec) if i + 1 not in o["x"]]
    E = {i: Expect(X[:, i]) for i in use}
    lines = report.split("\n")
    faults = []

    def line_after(prefix):
        for k, line in enumerate(lines):
            if line.startswith(prefix):
                return k, line
        faults.append(f"no line starting {prefix!r}")
        return None, ""

    for prefix, value in (("  # of data blocks    : ", nb), ("  # of record in block: ", nrec),
                          ("  # of all data       : ", nb * nrec)):
        _, line = line_after(prefix)
        if line and line[len(prefix):].strip() != str(value):
            faults.append(f"{prefix.strip()} printed {line[len(prefix):].strip()}, data {value}")

    A, D = o["nall"], o["ndec"]
    names = ("MIN", "MAX", "MEAN", "STDEV", "RMSE", "KOEF3", "KURTOS")

    def want(i, name):
        e = E[i]
        return {"MIN": (e.min, 0), "MAX": (e.max, 0), "MEAN": (e.mean, 0),
                "STDEV": (e.s, e.s_loss), "RMSE": (e.rmse, 0),
                "KOEF3": (e.skew, e.skew_loss), "KURTOS": (e.kurt, e.kurt_loss)}[name]

    if o["vertical"]:
        order = ("MIN", "MAX", "MEAN", "STDEV", "RMSE", "KOEF3", "KURTOS")
        rows = [line for line in lines if line.startswith("S")]
        if len(rows) != len(use):
            faults.append(f"{len(rows)} position rows, {len(use)} positions not excluded")
        for i, line in zip(use, rows):
            if line[1:7].strip() != str(i + 1):
                faults.append(f"row {line[:7]!r} for position {i + 1}")
            for name, text in zip(order, fields(line, 7, A, 7)):
                value, loss = want(i, name)
                agree(text, value, D, loss, f"position {i + 1} {name}", faults)
    else:
        for name in names:
            k, line = line_after(name.rjust(6))
            if k is None:
                continue
            for i, text in zip(use, fields(line, 6, A, len(use))):
                value, loss = want(i, name)
                agree(text, value, D, loss, f"position {i + 1} {name}", faults)

    # Correlation coefficients from numpy's sample covariances, with the report's rules for
    # near-zero covariances and variances.
    with np.errstate(all="ignore"):
        C = np.atleast_2d(np.cov(X.T, ddof=1)) if len(X) > 1 else np.full((nrec, nrec), np.nan)
    rows = [line for line in lines if line.startswith("C") and line[7:8] == "|"]
    if len(rows) != len(use):
        faults.append(f"{len(rows)} correlation rows, {len(use)} positions not excluded")
    for q, line in zip(use, rows):
        for r, text in zip(use, fields(line, 8, 8, len(use))):
            c = C[q, r]
            if abs(c) < 1e-10 or abs(C[q, q]) < 1e-14 or abs(C[r, r]) < 1e-14:
                value = L(0)
            else:
                value = c / np.sqrt(C[q, q]) / np.sqrt(C[r, r])
            loss = 64 * EPS * max(E[q].s_loss, E[r].s_loss) if not np.isnan(c) else 0
            agree(text, value, 3, loss, f"correlation {q + 1},{r + 1}", faults)
    return faults


def run_program(exe, case, args):
    with tempfile.TemporaryDirectory(prefix="tabulo-numpy-") as scratch:
        shutil.copytree(os.path.join(case, "in"), scratch, dirs_exist_ok=True)
        run = subprocess.run([exe] + args, cwd=scratch, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=120,
                             env=dict(os.environ, TZ="UTC", LC_ALL="C"))
        return run.stdout.decode("latin-1")


def main():
    case = os.path.abspath(sys.argv[1])
    args = [a for a in open(os.path.join(case, "args")).read().split("\n") if a]
    o = options(args)
    reports = [("expected report", open(os.path.join(case, "stdout")).read())]
    if len(sys.argv) > 2:
        reports.append(("program's report", run_program(sys.argv[2], case, args)))
    failed = False
    for what, report in reports:
        for fault in check(report, case, o):
            print(f"{os.path.basename(case)}: {what}: {fault}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
