#!/usr/bin/env python3
"""Writes the Kartex cases of runs that find no parameter set joining their
frames, and of bad lines among the records and sets such a run is given:
tests/e2e/Kartex/run_<kind>_noset_<what>/ and run_ppp_bad_lines/ (run_cv_nomatch,
written by hand, is the CV run with a frame name in the other case).

A run that finds no set ends with the program's fatal error after the section
title of its kind, before any result file is opened: an earlier result file
stays as it was, and none is created.  A line whose values do not all read is
warned about and left out; a run whose set was such a line finds no set.

The fixtures and the expected reports are those of the direct runs
(run_ppp_direct, run_neq_direct), whose numbers are checked there; here only
the frames, the parameter file and the bad lines change.
Expected texts are composed from the messages and layouts, not taken from a
run.  Run it again after changing a case; the cases are committed.
"""
import os

from make_bad_cases import CASES, EQ, SECTION, error, title_and_settings, warning, write_case

W_ROVANC = "Function:   Rovanc::Parse(*)"
W_ROVANC_OLD = "Function:   Rovanc::ParseOld(*)"
W_TPS = "Function:   trpar14::Parse(*)"
EARLIER = b"# result file of an earlier run, left as it was\n"


def fixture(case, name):
    with open(os.path.join(CASES, case, "in", name), "rb") as f:
        return f.read()


def expected(case, name):
    with open(os.path.join(CASES, case, name), encoding="latin-1", newline="") as f:
        return f.read()


def head(names, result, frames):
    s = title_and_settings(names, result)
    for label, name in zip(("Starting coordinate frame [from]            : ",
                            "Final coordinate frame [to]                 : "), frames):
        s = s.replace(f"  {label} ---\n", f"  {label}{name if name else ' ---'}\n", 1)
    return s


def no_set(dfrom, dto):
    return error("Kartex", f"INPUT DATUM <{dfrom}> AND/OR OUTPUT DATUM <{dto}> "
                           "NOT FOUND IN 14 PARAMETERS TRANSFORMATION FILE!")


def section(kind):
    return EQ + "\n" + SECTION[kind] + "\n" + EQ + "\n\n"


def tps_read(n):
    return warning(W_TPS, f"PROBLEM READING 14 TRANS.PARS IN LINE: {n} READ VALUES [!=17]")


# A parameter line of the ITRF2014 > ETRF2014 set with decimal commas: its
# scan stops at the first rate that holds one, after 15 values.
TPS_COMMA = (b"ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000"
             b"   0.0  0.0   0.0  0.00    0,085   0,531  -0,770\n")


def no_set_cases():
    ppp, tps = fixture("run_ppp_direct", "ppp.txt"), fixture("run_ppp_direct", "itrf2etrf.tps")
    ppp_names = {"ppp": "ppp.txt", "tps": "itrf2etrf.tps"}
    # kind, what, option, coordinate file, parameter file, frames, earlier
    # result file (None: none is there, and none may be created), extra stderr
    rows = [
        ("ppp", "frame_not_in_file", "p", ("ppp.txt", ppp), ("itrf2etrf.tps", tps),
         ("ITRF2014", "ETRF2015"), "ppp_etrf2015.txt", EARLIER, ""),
        # Only a starting frame: the final frame is empty, which no set names.
        ("ppp", "final_frame_missing", "p", ("ppp.txt", ppp), ("itrf2etrf.tps", tps),
         ("ITRF2014", None), "ppp_out.txt", EARLIER, ""),
        # The only set for the two frames has values that do not read: it is
        # left out, and the run finds no set.
        ("ppp", "set_does_not_read", "p", ("ppp.txt", ppp),
         ("itrf2etrf.tps", b"# the rates written with decimal commas\n" + TPS_COMMA),
         ("ITRF2014", "ETRF2014"), "ppp_etrf2014.txt", EARLIER, tps_read(15)),
        # A parameter file without the line the run needs.
        ("neq", "line_missing", "n", ("solution.neq", fixture("run_neq_direct", "solution.neq")),
         ("itrf2etrf.tps", b"".join(l + b"\n" for l in tps.split(b"\n")
                                    if not l.startswith(b"ITRF2008"))),
         ("ITRF2008", "ETRF2000"), "solution_etrf2000.neq", None, ""),
    ]
    for kind, what, opt, (cname, cdata), (tname, tdata), (dfrom, dto), result, earlier, \
            warn in rows:
        args = [f"-{opt}{cname}", f"-t{tname}", f"-df{dfrom}"] + ([f"-dt{dto}"] if dto else [])
        args.append(f"-r{result}")
        files = {cname: cdata, tname: tdata}
        if earlier is not None:
            files[result] = earlier
        stdout = head({kind: cname, "tps": tname}, result, (dfrom, dto)) + section(kind)
        write_case(f"run_{kind}_noset_{what}", args, files, stdout,
                   warn + no_set(dfrom, dto or ""), 1,
                   out={result: earlier.decode()} if earlier is not None else None,
                   absent=[result] if earlier is None else ())


def bad_lines_case():
    """The run of run_ppp_direct with a bad line before each of its good ones:
    the bad lines are warned about and left out, and the report and the
    result file are those of that run."""
    ppp = fixture("run_ppp_direct", "ppp.txt").decode("latin-1").split("\n")
    lines = [l for l in ppp if l and not l.startswith("#")]
    current, old = lines[0], lines[2]
    assert len(current.split()) == 23 and len(old.split()) == 21

    def with_word(line, k, word):
        w = line.split()
        w[k] = word
        return " ".join(w)

    # X with a decimal comma: the scan stops after X's integer digits, 14 values.
    comma_x = with_word(current, 13, "4292611,2060")
    # Q23 with a decimal comma: the scan would take 0 for it and ",0..." for the
    # name; a word read only in part leaves the last value counted as not read.
    comma_q23 = with_word(current, 21, current.split()[21].replace(".", ","))
    # An older-layout line whose GTEST is no number: 10 values.
    old_word = with_word(old, 10, "O.9919")
    # An older-layout line whose last cofactor ends in a letter: 20 values.
    old_tail = with_word(old, 19, old.split()[19] + "x")
    data = []
    for l in ppp:
        if l == current:
            data += [comma_x, comma_q23]
        if l == old:
            data += [old_word, old_tail]
        data.append(l)
    tps = fixture("run_ppp_direct", "itrf2etrf.tps")
    marker = b"ITRF2014  ETRF2014"
    # The set with only its last rate in a decimal comma: it would be used
    # with -0 for that rate.
    last_comma = TPS_COMMA.replace(b"0,085   0,531", b"0.085   0.531")
    tps = tps.replace(marker, TPS_COMMA + last_comma + marker, 1)
    ppp_read = "PROBLEM READING PPP/KVB VALUES IN LINE: {} READ VALUES [!=23]"
    old_read = "PROBLEM READING (OLD) PPP/KVB VALUES IN LINE: {} READ VALUES [!=21]"
    stderr = (warning(W_ROVANC, ppp_read.format(14)) + warning(W_ROVANC, ppp_read.format(22))
              + warning(W_ROVANC_OLD, old_read.format(10))
              + warning(W_ROVANC_OLD, old_read.format(20))
              + tps_read(15) + tps_read(16))
    result = "ppp_etrf2014.txt"
    write_case("run_ppp_bad_lines", [l for l in expected("run_ppp_direct", "args").split("\n") if l],
               {"ppp.txt": "\n".join(data).encode("latin-1"), "itrf2etrf.tps": tps,
                result: EARLIER},
               expected("run_ppp_direct", "stdout"), stderr, 0,
               out={result: expected("run_ppp_direct", os.path.join("out", result))})


if __name__ == "__main__":
    no_set_cases()
    bad_lines_case()
