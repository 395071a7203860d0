#!/usr/bin/env python3
"""The statistics of Tabulo's report computed with numpy, as a yardstick for its speed.

    tabulo_numpy.py DATA_FILE NCOLS

Reads the whole file with numpy.fromfile, then per column the minimum, maximum, mean,
sample standard deviation, RMSE, skewness and kurtosis coefficients (the central moments
summed over n - 1 and divided by s^3 and s^4) and the correlation matrix (numpy.corrcoef),
printed in Tabulo's fixed-point style.  The moments take two passes in double precision over
the values minus the first row (exact for coordinates that lie close together): a mean of
4e6 m summed down a column of a million rows keeps only micrometres, which is a skewness
wrong in its fourth decimal for a spread of millimetres.
"""
import sys

import numpy as np


def main():
    x = np.fromfile(sys.argv[1], sep=" ").reshape(-1, int(sys.argv[2]))
    n = len(x)
    y = x - x[0]
    my = y.mean(axis=0)
    m = x[0] + my
    d = y - my
    d2 = d * d
    s = np.sqrt(d2.sum(axis=0) / (n - 1))
    skew = (d2 * d).sum(axis=0) / (n - 1) / s ** 3
    kurt = (d2 * d2).sum(axis=0) / (n - 1) / s ** 4
    rmse = np.sqrt((x * x).sum(axis=0) / n)
    for label, v in (("MIN", x.min(axis=0)), ("MAX", x.max(axis=0)), ("MEAN", m), ("STDEV", s),
                     ("RMSE", rmse), ("KOEF3", skew), ("KURTOS", kurt)):
        print("%6s" % label + "".join("%20.4f" % e for e in v))
    for row in np.corrcoef(x, rowvar=False):
        print("".join("%8.3f" % e for e in row))


if __name__ == "__main__":
    main()
