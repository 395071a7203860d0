#!/usr/bin/env python3
"""Writes the coordinate-series, bad-word and malformed-input cases of Tabulo.

    /usr/bin/python3 make_tabulo_cases.py

Cases written to tests/e2e/Tabulo/:
  run_series_*   coordinate series of the kind the program exists for (ECEF positions, an
                 ellipsoidal height, constant columns), fixtures from a seeded generator and
                 the whole expected report composed here: the statistics by numpy in
                 extended precision from their definitions (two passes: the mean, then the
                 central moments), in the report's layout;
  bad_word_*     a word of the data that is not a finite number, in line and in block mode;
  bad_input_*    malformed files and options.
Expected texts are composed from the report's layout and the error frame, not taken from a
run.  Run it again after changing the table; the cases are committed.  Every run_ case is
also checked against numpy at test time (tests/PROGINC/tabulo_numpy_check.py).
"""
import os
import random
import shutil

import numpy as np

import make_bad_cases

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "Tabulo")
EQ = "=" * 110
L = np.longdouble


# ---------------------------------------------------------------- frames and report
def error(text):
    return f"\n**** Tabulo: Error -> {text} ****\n     Exiting Tabulo ... \n\n"


TWICE = error("INPUT DATA FILE CAN NOT BE READ TWICE (NOT A REGULAR FILE)!")


def not_a_number(line, shown):
    return error(f"LINE {line}: '{shown}' IS NOT A FINITE NUMBER")


def out_of_range(line, shown):
    return error(f"LINE {line}: '{shown}' IS OUT OF RANGE")


TITLE = ("_" * 110 + "\n" + "*" * 110 + "\n"
         "          PROGRAM:            Tabulo                                                     STATISTICS CALCULATOR\n"
         "          AUTHOR:             GEOSUITE DEVELOPERS                                                  2014 - 20XX\n"
         "          RELEASE:            22 NOV 2024                                           DATE: YYYY-MM-DD  hh:mm:ss\n"
         + "_" * 110 + "\n" + "*" * 110 + "\n\n\n")


def settings(name, nblock, nrec, nall, ndec, style_given, excl=None):
    s = (TITLE + EQ + "\nPROGRAM SETTINGS AND INPUT PARAMETERS:\n" + EQ + "\n\n"
         "INPUT DATA:\n===========\n\n"
         f"  Input data file                     : {name}\n"
         f"  Number of data blocks               : {nblock}\n"
         f"  Number of records in each data block: {nrec}\n\n"
         "PARAMETERS OF PROCESSING:\n=========================\n\n")
    if excl:
        s += ("  Excluding data from calculation     : YES\n"
              f"    #Excluded records set             : {len(excl)}\n"
              f"    #Real excluded records            : {sum(1 for e in excl if e != 0)}\n"
              "    Excluded record indeces           :" + "".join(f" {e}" for e in excl if e > 0)
              + "\n\n")
    else:
        s += "  Excluding data from calculation     : NO\n\n\n"
    return s + ("PARAMETERS OF OUTPUT:\n=====================\n\n"
                "  Printing type                       : HORIZONTAL  [DEFAULT]\n"
                f"  Printing style                      : {'[MANUALY DEFINED]' if style_given else '[DEFAULT]'}\n"
                f"    Number of places/bytes used       : {nall}\n"
                f"    Number of decimals used           : {ndec}\n"
                "    Style used                        : FIXED\n\n\n")


def fixed(v, ndec):
    return np.format_float_positional(L(v), precision=ndec, unique=False, fractional=True,
                                      trim="k")


def statistics(X):
    """Per position min, max, mean, standard deviation, RMSE, skewness, kurtosis, from their
    definitions: the mean first, then the central moments of the deviations from it."""
    n = len(X)
    rows = []
    for x in X.T:
        m = np.sum(x) / n
        d = x - m
        s = np.sqrt(np.sum(d * d) / (n - 1)) if n > 1 else L(0)
        if abs(s) > 1e-8:
            rows.append((x.min(), x.max(), m, s, np.sqrt(np.sum(x * x) / n),
                         np.sum(d ** 3) / (n - 1) / s ** 3, np.sum(d ** 4) / (n - 1) / s ** 4))
        else:
            rows.append((x.min(), x.max(), m, s, L(0), L(0), L(0)))
    D = X - X.sum(axis=0) / n
    C = D.T @ D / (n - 1)
    return rows, C


def report(name, X, nall=15, ndec=8, style_given=False, excl=()):
    """The whole report; positions on the exclusion list excl (from 1) are left out, and
    every entry that is not 0 shortens the rules, also one beyond the block."""
    n, nrec = X.shape
    rows, C = statistics(X)
    use = [i for i in range(nrec) if i + 1 not in excl]
    real = sum(1 for e in excl if e != 0)
    s = settings(name, n, nrec, nall, ndec, style_given, excl)
    s += (EQ + "\nPROCESSING RESULTS - CALCULATED STATISTICS:\n" + EQ + "\n\n\n"
          "CALCULATED STATISTICS:\n======================\n\n"
          f"  # of data blocks    : {n:10d}\n  # of record in block: {nrec:10d}\n"
          f"  # of all data       : {n * nrec:10d}\n\n")
    rule = "-" * ((nrec - real) * nall + 6) + "\n"
    s += f"{'ID':>6s}" + "".join(f"{i + 1:>{nall}d}" for i in use) + "\n" + rule
    for label, k in (("MIN", 0), ("MAX", 1), ("MEAN", 2), ("STDEV", 3), ("RMSE", 4),
                     ("KOEF3", 5), ("KURTOS", 6)):
        s += f"{label:>6s}" + "".join(f"{fixed(rows[i][k], ndec):>{nall}s}" for i in use) + "\n"
    s += rule + "\nCORRELATION COEFFICIENTS:\n=========================\n\n\n"
    rule = "-" * ((nrec - real + 1) * 8) + "\n"
    s += f"{'ID' + chr(92) + 'ID':>8s}" + "".join(f"{i + 1:8d}" for i in use) + "\n" + rule
    for q in use:
        s += f"C{q + 1:6d}|"
        for r in use:
            if abs(C[q, r]) < 1e-10 or abs(C[q, q]) < 1e-14 or abs(C[r, r]) < 1e-14:
                c = L(0)
            else:
                c = C[q, r] / np.sqrt(C[q, q]) / np.sqrt(C[r, r])
            s += f"{fixed(c, 3):>8s}"
        s += "\n"
    return s + rule + "\n\n"


# ---------------------------------------------------------------- case folders
def write_case(name, args, files, stdout="", stderr="", rc=0):
    make_bad_cases.write_case(name, args, files, stdout, stderr, rc, cases=CASES)


def table_text(X, fmt):
    return "".join(" ".join(fmt % v for v in row) + "\n" for row in X).encode()


def parsed(text):
    return np.array([[L(w) for w in line.split()] for line in text.decode().splitlines()], dtype=L)


# ---------------------------------------------------------------- coordinate series
def series_cases():
    rnd = random.Random(20240601)
    g = rnd.gauss
    # A GNSS station's ECEF positions at 10,000 epochs, 1 to 3 mm of noise, 0.1 mm printed.
    ecef = [(4194424.1832 + g(0, 0.001), 1162702.6781 + g(0, 0.002), 4647245.4300 + g(0, 0.003))
            for _ in range(10000)]
    text = table_text(ecef, "%.4f")
    write_case("run_series_ecef", ["-fecef.txt", "-s20,8,FIX"], {"ecef.txt": text},
               report("ecef.txt", parsed(text), 20, 8, True))
    # An ellipsoidal height at 10,000 epochs with 1 cm of noise.
    text = table_text([(312.4187 + g(0, 0.01),) for _ in range(10000)], "%.4f")
    write_case("run_series_height", ["-fh.txt"], {"h.txt": text}, report("h.txt", parsed(text)))
    # Constant columns (a coordinate and a small number) beside a varying height.
    text = table_text([(4194424.1832, 5.0, 312.4187 + g(0, 0.01)) for _ in range(1000)],
                      "%.4f")
    write_case("run_series_constant_columns", ["-fc.txt", "-s20,8,FIX"], {"c.txt": text},
               report("c.txt", parsed(text), 20, 8, True))


# ---------------------------------------------------------------- words that are no numbers
MILLION_DIGITS = "9" * 1_000_000


def shown(word):
    """The word as the message shows it: 40 bytes at most, then '...'."""
    return word[:40] + ("..." if len(word) > 40 else "")


def word_cases():
    forms = {"letter": "x", "nan": "nan", "infinity": "-inf", "number_and_unit": "4.5m"}
    # Numbers beyond the range of double: finite, but out of range.  The extended type holds
    # 1e4000 and the plain 1e309, but their powers would overflow; 1.8e308 is just beyond.
    beyond = {"overflow": "1e5000", "million_digits": MILLION_DIGITS,
              "beyond_double": "1e4000", "plain_beyond_double": "1" + "0" * 309,
              "just_beyond_double": "-1.8e308"}
    for what, w in list(forms.items()) + list(beyond.items()):
        message = out_of_range if what in beyond else not_a_number
        # Line mode: the second word of the second line.
        data = f"1 2\n3 {w}\n5 9\n7 8\n".encode()
        write_case(f"bad_word_line_{what}", ["-fd.txt"], {"d.txt": data},
                   stderr=message(2, shown(w)), rc=1)
        # Block mode: the first word of the third block, after a line end.
        data = f"1 2 3 4\n{w} 9 7 8\n".encode()
        write_case(f"bad_word_block_{what}", ["-fd.txt", "-n2"], {"d.txt": data},
                   stderr=message(2, shown(w)), rc=1)
    # A header line the run was not told to skip.
    data = b"station east north\n0.0123 -0.0040 0.0081\n0.0150 -0.0031 0.0077\n"
    write_case("bad_word_line_header_not_skipped", ["-fd.txt"], {"d.txt": data},
               stderr=not_a_number(1, "station"), rc=1)
    write_case("bad_word_block_header_not_skipped", ["-fd.txt", "-n3"], {"d.txt": data},
               stderr=not_a_number(1, "station"), rc=1)
    # With -h the header is skipped, and the line number still counts it.
    write_case("bad_word_block_after_header", ["-fd.txt", "-n3", "-h1"],
               {"d.txt": data + b"0.0160 - 0.0075\n"}, stderr=not_a_number(4, "-"), rc=1)


# ---------------------------------------------------------------- malformed input
def input_cases():
    good = b"1 2\n3 4\n5 9\n"
    X = parsed(good)
    cases = [
        ("empty", ["-fd.txt"], {"d.txt": b""}, "", error("NO DATA IN FILE")),
        ("empty_block_mode", ["-fd.txt", "-n2"], {"d.txt": b""}, "", error("NO DATA IN FILE")),
        ("only_blanks", ["-fd.txt"], {"d.txt": b"   \t \n \n"}, "",
         error("NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT LEAST 1")),
        ("only_blanks_block_mode", ["-fd.txt", "-n2"], {"d.txt": b"   \t \n \n"}, "",
         error("NO DATA IN FILE")),
        ("binary", ["-fd.txt"], {"d.txt": b"\x7fELF\x02\x01\x01\x00 \xff\xfe\x80\n\x01\x02\n"}, "",
         not_a_number(1, "\\x7FELF\\x02\\x01\\x01\\x00")),
        ("nul_bytes", ["-fd.txt"], {"d.txt": b"1 2\n3\x004 5\n"}, "",
         not_a_number(2, "3\\x004")),
        # A data line of a million characters is read whole.
        ("million_character_line", ["-fd.txt", "-n2"],
         {"d.txt": b"1" + b" " * 999_998 + b"2\n3 4\n5 9\n"},
         report("d.txt", X), ""),
        # Windows line ends: the carriage return is white space.
        ("crlf", ["-fd.txt"], {"d.txt": good.replace(b"\n", b"\r\n")}, report("d.txt", X), ""),
        # Opens, but reading it fails.
        ("unreadable", ["-f/proc/self/mem"], {}, "", error("INPUT DATA FILE CAN NOT BE READ!")),
        # Data that cannot be read twice, refused before the scan: a pipe behind /dev/stdin,
        # and a named pipe whose writer still waits for a reader after the run.
        ("pipe", ["-f/dev/stdin"], {}, "", TWICE),
        ("fifo", ["-ffifo.txt"], {"d.txt": good}, "", TWICE),
        ("block_length_negative", ["-fd.txt", "-n-2"], {"d.txt": good}, "",
         error("NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT LEAST 1")),
        # 1e12 does not fit the block length: it is held at the largest 32-bit count.
        ("block_length_huge", ["-fd.txt", "-n1000000000000"], {"d.txt": good}, "",
         error("NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT MOST 46340")),
        # An exclusion beyond the block excludes nothing, but shortens the rules.
        ("exclusion_beyond_block", ["-fd.txt", "-x3"], {"d.txt": good},
         report("d.txt", X, excl=(3,)), ""),
        ("columns_100000", ["-fd.txt"], {"d.txt": b"1 " * 99_999 + b"1\n"}, "",
         error("NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT MOST 46340")),
    ]
    for what, args, files, stdout, stderr in cases:
        write_case(f"bad_input_{what}", args, files, stdout, stderr, 1 if stderr else 0)
    with open(os.path.join(CASES, "bad_input_pipe", "stdin"), "wb") as f:
        f.write(good)
    # The fixture that feeds the named pipe stays as it was.
    make_bad_cases.write_case("bad_input_fifo", ["-ffifo.txt"], {"d.txt": good}, "", TWICE, 1,
                              out={"d.txt": good.decode()}, cases=CASES)
    with open(os.path.join(CASES, "bad_input_fifo", "fifo"), "w") as f:
        f.write("fifo.txt d.txt\n")


if __name__ == "__main__":
    for d in os.listdir(CASES):
        if d.startswith(("bad_word_", "bad_input_", "run_series_")):
            shutil.rmtree(os.path.join(CASES, d))
    series_cases()
    word_cases()
    input_cases()
