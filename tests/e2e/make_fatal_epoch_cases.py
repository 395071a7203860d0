#!/usr/bin/env python3
"""Writes the Kartex cases of a fatal epoch far into the transformation:
tests/e2e/Kartex/fatal_<kind>_epoch_after_rows/.

    make_fatal_epoch_cases.py KARTEX

A PPP and a BSW file of 5,000 records in which one record's MJD has a typo
(an extra leading digit: a year past 2199), so the run ends in the time classes'
fatal error after the rows of every record before it.  Those rows are more
than the report writes at once, so the case shows that every row composed
before the error is on standard output when its frame is written.

The fixtures are written here; the expected standard output, standard error
and exit code are those of the KARTEX given, masked as run_case.py masks
them.  The committed expectations come from a build that wrote the table
field by field through the stream, before its rows were composed in blocks.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import mask  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "Kartex")
TPS = os.path.join(CASES, "run_ppp_direct", "in", "itrf2etrf.tps")
RECORDS = 5000
STATIONS = ["GSR1", "GRAZ", "WTZR", "ZIMM", "POTS", "ONSA", "BRUX", "MATE"]
BASE = [(4292611.2060, 1113640.0172, 4569213.7448), (4194423.8343, 1162702.6784, 4647245.4333),
        (4075580.4264, 931853.7855, 4801568.2490), (4331296.9445, 567555.3388, 4633134.1346),
        (3800689.6341, 882077.3873, 5028791.3150), (3370658.3799, 711877.2216, 5349787.0062),
        (4027893.6834, 307045.8313, 4919475.1001), (4641949.4817, 1393045.5118, 4133287.5651)]


def position(i):
    x, y, z = BASE[i % len(BASE)]
    d = 0.0001 * (i // len(BASE))
    return x + d, y - d, z + 2 * d


def ppp_line(i, mjd):
    x, y, z = position(i)
    return ("%6s 43185.0      2880     43151   19652   14882    8617        17      12       3"
            "       2  1.128510    0.9594 %15.4f %15.4f %15.4f     0.000001418172151"
            "     0.000000496265200     0.000001826570881    -0.000000264533696"
            "     0.000000117816650     0.000000268469820   %s"
            % (mjd, x, y, z, STATIONS[i % len(STATIONS)]))


def bsw_line(i, mjd):
    x, y, z = position(i)
    return (" %s 43200.0 %23.15e %23.15e %23.15e  8.202861e-04  5.139685e-04  1.151477e-03   %s"
            % (mjd, x, y, z, STATIONS[i % len(STATIONS)]))


# kind, option, file name, the record line, the record with the typo (from 1)
KINDS = [
    ("ppp", "-p", "ppp.txt", "# Daily PPP solutions, ITRF2014", ppp_line, 4000),
    ("bsw", "-b", "stations.crd", "# Station coordinates, ITRF2014", bsw_line, 4600),
]


def main():
    kartex = os.path.abspath(sys.argv[1])
    for kind, opt, name, comment, line, bad in KINDS:
        case = os.path.join(CASES, f"fatal_{kind}_epoch_after_rows")
        shutil.rmtree(case, ignore_errors=True)
        os.makedirs(os.path.join(case, "in"))
        lines = [comment]
        for i in range(RECORDS):
            mjd = 60310 + i // len(STATIONS)
            lines.append(line(i, "1%d" % mjd if i + 1 == bad else "%d" % mjd))
        with open(os.path.join(case, "in", name), "w") as f:
            f.write("\n".join(lines) + "\n")
        shutil.copy(TPS, os.path.join(case, "in", "itrf2etrf.tps"))
        args = [f"{opt}{name}", "-titrf2etrf.tps", "-dfITRF2014", "-dtETRF2014",
                f"-r{kind}_etrf2014.txt"]
        with open(os.path.join(case, "args"), "w") as f:
            f.write("\n".join(args) + "\n")
        with tempfile.TemporaryDirectory() as scratch:
            shutil.copytree(os.path.join(case, "in"), scratch, dirs_exist_ok=True)
            run = subprocess.run([kartex] + args, cwd=scratch, stdin=subprocess.DEVNULL,
                                 env=dict(os.environ, TZ="UTC", LC_ALL="C"),
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        for what, data in (("stdout", run.stdout), ("stderr", run.stderr)):
            with open(os.path.join(case, what), "wb") as f:
                f.write(mask(data))
        with open(os.path.join(case, "rc"), "w") as f:
            f.write(f"{run.returncode}\n")


if __name__ == "__main__":
    main()
