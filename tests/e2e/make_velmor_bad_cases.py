#!/usr/bin/env python3
"""Writes the malformed-input cases of Velmor++: tests/e2e/Velmor++/bad_<what>/.

Each case is the input file of a committed full run (the seven-station network
without velocities, run_7par_plain, or with velocities, run_14par_plain) with
something broken, and how the run must end.  The expected reports are composed
here: the error frames and messages of the estimator, and for the parts of a
report the numpy reference of e2e/Velmor++/velmor_reference.py (the title, the
input echo, and whole runs for inputs whose broken lines do not count).  Run it
with a python that has numpy after changing the table; the cases are committed
(the fixture with a line of a million characters is about 1 MB).

The input file given as a folder, a missing input file and a result file in a
missing folder are the cases in_given_folder, in_given_missing and
run_bad_result_file.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "Velmor++")
sys.path.insert(0, CASES)
import make_bad_cases as mk  # noqa: E402  (the frames and the case writer)
import velmor_reference as ref  # noqa: E402

PROG = "Velmor++"
PLAIN = open(os.path.join(CASES, "run_7par_plain", "in", "input.txt"), encoding="latin-1").read()
VEL = open(os.path.join(CASES, "run_14par_plain", "in", "input.txt"), encoding="latin-1").read()
READ_A = "ERROR READING POINT IN A COORDINATE SYSTEM (CAN NOT READ ALL PARAMETERS)"
READ_B = "ERROR READING POINT IN B COORDINATE SYSTEM (CAN NOT READ ALL PARAMETERS)"


def title():
    return ref.title()


def write_case(*args, **kw):
    # Into the estimator's folder: the writer's default folder is bound to Kartex's.
    mk.write_case(*args, cases=CASES, **kw)


def replace_field(text, letter, name, index, value):
    """The input with word `index` (0 the letter) of point `name` of system `letter` replaced."""
    out = []
    for line in text.split("\n"):
        w = line.split()
        if len(w) > 2 and w[0] == letter and w[1] == name:
            w[index] = value
            line = " ".join(w)
        out.append(line)
    return "\n".join(out)


def drop_points(text, names):
    return "\n".join(l for l in text.split("\n") if not (len(l.split()) > 1 and l.split()[1] in names))


def with_keywords(text, *lines):
    """The input with keyword lines added after its own."""
    head, rest = text.split("\n#\n", 1)
    return head + "\n" + "".join(l + "\n" for l in lines) + "#\n" + rest


def echo_case(name, text, error):
    """A run that ends with `error` after the input echo, before any adjustment."""
    d = os.path.join(CASES, name)
    write_case(name, ["input.txt"], {"input.txt": text.encode("latin-1")}, "", "", 1)
    c = ref.Case(os.path.join(d, "in", "input.txt"))
    stdout = title() + ref.print_data(c, "input.txt")
    write_case(name, ["input.txt"], {"input.txt": text.encode("latin-1")}, stdout,
                  mk.error(PROG, error), 1, absent=("trans.txt",))


def read_error_case(name, data, error):
    """A run that ends while the points are read: the title block only, no result file."""
    write_case(name, ["input.txt"], {"input.txt": data}, title(), mk.error(PROG, error), 1,
                  absent=("trans.txt",))


def full_run_case(name, data, stderr="", absent=()):
    """A run whose broken lines are skipped or decode to nothing: the reference's whole run."""
    write_case(name, ["input.txt"], {"input.txt": data}, "", "", 0)
    d = os.path.join(CASES, name)
    o, files, c = ref.report(d)
    write_case(name, ["input.txt"], {"input.txt": data}, o, stderr, c.rc, out=files,
                  absent=absent)


def main():
    # Numbers that are not finite are numbers that do not read.
    for name, text, letter, field, value in (
            ("point_overflow", PLAIN, "A", 2, "1e5000"),
            ("point_minus_inf", PLAIN, "A", 3, "-inf"),
            ("point_nan", PLAIN, "B", 4, "nan"),
            ("sigma_inf", PLAIN, "B", 6, "inf"),
            ("velocity_nan", VEL, "B", 8, "nan"),
            ("velocity_sigma_overflow", VEL, "A", 13, "-1e400"),
            ("epoch_inf", VEL, "A", 14, "inf"),
            # Beyond the range of double (just so), and beyond the columns of the result
            # file: positions in 18 with 5 decimals (from 1e10 m on), velocities in 14
            # (from 1e6 m/y on).
            ("point_beyond_double", PLAIN, "B", 3, "-1.8e308"),
            ("point_beyond_columns", PLAIN, "A", 4, "1e10"),
            ("velocity_beyond_columns", VEL, "B", 10, "-1000000"),
            ("epoch_beyond_double", VEL, "B", 14, "2e308")):
        read_error_case(f"bad_{name}", replace_field(text, letter, "KRAN", field, value).encode(),
                        READ_A if letter == "A" else READ_B)
    # A keyword value that is not finite leaves its setting as it was (with the warning of
    # the keyword where it has one): the reference epoch stays 2019.5, the threshold 1e-12,
    # the north limit 10 mm.
    full_run_case("bad_keyword_not_finite",
                  with_keywords(VEL, "*TREF inf", "*ITERTHRES nan", "*OUTLIERCRD 1",
                                "*MAX_DN 1e5000").encode(),
                  mk.warning(PROG, "PROBLEMS WITH DECODING REFERENCE EPOCH")
                  + mk.warning(PROG, "PROBLEMS WITH DECODING ITERATION THRESHOLD"))

    full_run_case("bad_keyword_beyond_double",
                  with_keywords(VEL, "*TREF 1.8e308", "*OUTLIERCRD 1", "*MAX_DN 1e400").encode(),
                  mk.warning(PROG, "PROBLEMS WITH DECODING REFERENCE EPOCH"))

    # Inputs that cannot be adjusted.
    echo_case("bad_two_pairs", drop_points(PLAIN, ("MARI", "CELJ", "NOVM", "KRAN")),
              "TOO FEW IDENTICAL POINTS FOR ADJUSTMENT (2 POINTS, 7 PARAMETERS, REDUNDANCY NUMBER -1)")
    echo_case("bad_two_pairs_velocities", drop_points(VEL, ("MARI", "CELJ", "NOVM", "KRAN")),
              "TOO FEW IDENTICAL POINTS FOR ADJUSTMENT (2 POINTS, 14 PARAMETERS, REDUNDANCY NUMBER -2)")
    # B points 1e155 times farther out: their misclosures of 1e161 m square would overflow
    # the a-posteriori variance, but the result file's columns cannot hold such positions,
    # so the points do not read.
    huge = []
    for line in PLAIN.split("\n"):
        w = line.split()
        if w and w[0] == "B" and len(w) > 4:
            w[2:5] = [f"{x}e155" for x in w[2:5]]
            line = " ".join(w)
        huge.append(line)
    read_error_case("bad_adjustment_overflow", "\n".join(huge).encode(), READ_B)

    # Malformed files.
    read_error_case("bad_empty", b"", "NO IDENTICAL POINTS FOUND IN SYSTEM A AND B")
    read_error_case("bad_binary", bytes(range(256)) * 4 + b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
                    "NO IDENTICAL POINTS FOUND IN SYSTEM A AND B")
    read_error_case("bad_binary_point_line",
                    PLAIN.replace("A KRAN 4281483.6177", "A KRAN \x01\x02\xff\xfe\x7f", 1).encode("latin-1"),
                    READ_A)
    read_error_case("bad_nul_in_point_line",
                    PLAIN.replace("4281483.6177 1095762.2954", "4281483.6177\0 1095762.2954").encode(),
                    READ_A)
    full_run_case("bad_binary_lines_skipped",
                  PLAIN.replace("# system B\n", "# system B\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n").encode("latin-1"))
    full_run_case("bad_long_line", PLAIN.replace("#\n", "#" + "x" * 1000000 + "\n", 1).encode())
    full_run_case("bad_crlf_no_last_line_end", PLAIN.rstrip("\n").replace("\n", "\r\n").encode())
    # A keyword without its value keeps the default; one that is not there at all leaves its
    # switch off (the velocities on the point lines are then extra words).
    # (The full runs keep their single iteration: the reference, in double precision, gives
    # the norm of later corrections only to its own rounding.)
    full_run_case("bad_keyword_missing_value", with_keywords(VEL, "*TREF", "*ITERMAX").encode(),
                  mk.warning(PROG, "PROBLEMS WITH DECODING REFERENCE EPOCH")
                  + mk.warning(PROG, "PROBLEMS WITH DECODING MAXIMUM NUMBER OF ITERATIONS"))
    full_run_case("bad_keyword_missing", VEL.replace("*TRANSVEL 1\n", "").encode())
    # Of keywords given twice the later holds.
    full_run_case("bad_keyword_twice",
                  with_keywords(VEL, "*OUT_FILE_TRANS second.txt", "*TREF 2020.25").encode(),
                  absent=("trans.txt",))
    # A file that cannot be read, and a result file that is a folder.
    write_case("bad_unreadable", ["input.txt"], {"input.txt": PLAIN.encode()}, title(),
                  mk.error(PROG, "INPUT DATA FILE CAN NOT BE OPENED!"), 1)
    with open(os.path.join(CASES, "bad_unreadable", "unreadable"), "w") as f:
        f.write("input.txt\n")
    # An input that cannot be read twice is refused before it is read: a pipe behind /dev/stdin
    # and a named pipe, whose writer still waits for a reader after the run.  No result file is
    # written, and the fixture that feeds the named pipe stays as it was.
    twice = mk.error(PROG, "INPUT DATA FILE CAN NOT BE READ TWICE (NOT A REGULAR FILE)!")
    write_case("bad_input_pipe", ["/dev/stdin"], {}, title(), twice, 1, absent=("trans.txt",))
    with open(os.path.join(CASES, "bad_input_pipe", "stdin"), "w") as f:
        f.write(PLAIN)
    write_case("bad_input_fifo", ["fifo.inp"], {"input.txt": PLAIN.encode()}, title(), twice, 1,
                  out={"input.txt": PLAIN}, absent=("trans.txt",))
    with open(os.path.join(CASES, "bad_input_fifo", "fifo"), "w") as f:
        f.write("fifo.inp input.txt\n")
    d = os.path.join(CASES, "bad_result_is_folder")
    text = PLAIN.replace("*OUT_FILE_TRANS trans.txt", "*OUT_FILE_TRANS sub")
    write_case("bad_result_is_folder", ["input.txt"], {"input.txt": text.encode(), "sub/keep": b""},
                  "", "", 0)
    o, _, _ = ref.report(d)
    write_case("bad_result_is_folder", ["input.txt"], {"input.txt": text.encode(), "sub/keep": b""},
                  o, mk.error(PROG, "OUTPUT FILE WITH TRANSFORMED COORDINATES CAN NOT BE CREATED: sub"), 1)


if __name__ == "__main__":
    main()
