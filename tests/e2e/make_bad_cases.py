#!/usr/bin/env python3
"""Writes the malformed-input cases of Kartex: tests/e2e/Kartex/bad_<kind>_<what>/.

One table row per case: the kind of the file, what is wrong with it, the
fixture, and how the run must end (warnings, the fatal frame, exit code, the
records that reach the result file).  Expected texts are composed here from
the messages, frames and layouts of the readers, writers and reports, not
taken from a run.  Run it again after changing the table; the cases are
committed (the fixtures of 100,000-character lines are about 100 kB each).
"""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "Kartex")
EQ = "=" * 110


# ---------------------------------------------------------------- frames
def warning(who, text):
    return f"\n#### {who}: Warning -> {text} ####\n     Continuing {who} ... \n\n"


def error(who, text):
    return f"\n**** {who}: Error -> {text} ****\n     Exiting {who} ... \n\n"


def title_and_settings(names, result):
    echo = lambda label, v: f"  {label} : {v if v else ' ---'}\n"
    return (
        "_" * 110 + "\n" + "*" * 110 + "\n"
        "          PROGRAM:            Kartex                                                    14 PARS TRANSFORMATION\n"
        "          AUTHOR:             GEOSUITE DEVELOPERS                                                  2018 - 20XX\n"
        "          RELEASE:            12 DEC 2024                                           DATE: YYYY-MM-DD  hh:mm:ss\n"
        + "_" * 110 + "\n" + "*" * 110 + "\n\n\n"
        + EQ + "\nPROGRAM SETTINGS AND INPUT PARAMETERS:\n" + EQ + "\n\n"
        "INPUT FILES:\n============\n\n"
        + echo("Input coordinate file (PPP,KVB)            ", names.get("ppp"))
        + echo("Input coordinate file (BSW SNX>CRD)        ", names.get("bsw"))
        + echo("Input coordinate file (NEQ)                ", names.get("neq"))
        + echo("Input coordinate+velocity file (Zolva-CV)   ", names.get("cv"))
        + echo("14 transformation parameters file          ", names.get("tps"))
        + "\nPROCESSING SETTINGS:\n====================\n\n"
        + echo("Starting coordinate frame [from]           ", None)
        + echo("Final coordinate frame [to]                ", None)
        + "\nRESULT FILES:\n=============\n\n"
        + echo("Output coordinate file (format of in-file) ", result) + "\n\n"
    )


SECTION = {
    "ppp": "PROCESSING DATA - TRANSFORMATION OF PPP/KVB POSITIONS:",
    "bsw": "PROCESSING DATA - TRANSFORMATION OF BSW SNX>CRD POSITIONS:",
    "neq": "PROCESSING DATA - TRANSFORMATION OF NEQ POSITIONS:",
    "cv": "PROCESSING DATA - TRANSFORMATION OF Zolva-CV POSITIONS WITH VELOCITIES:",
}


def equal_frames_and_result(kind, result, count):
    s = (EQ + "\n" + SECTION[kind] + "\n" + EQ + "\n\n"
         "  Starting coordinate frame [from]            :  ---\n"
         "  Final coordinate frame [to]                 :  ---\n\n"
         "  Starting and final coordinate frame are EQUAL - NO TRANSFORMATION NEEDED!!\n\n\n")
    if kind == "cv":
        s += (EQ + "\nWRITTING FILE WITH TRANSFORMED COORDINATES+VELOCITIES:\n" + EQ + "\n\n"
              f"  Coordinate file with transformed coordinates+velocities: {result}\n"
              f"  Number of all transformed positions and velocities     : {count:10d}\n\n\n")
    else:
        s += (EQ + "\nWRITTING FILE WITH TRANSFORMED COORDINATES:\n" + EQ + "\n\n"
              f"  Coordinate file with transformed coordinates: {result}\n"
              f"  Number of all transformed positions         : {count:10d}\n\n\n")
    return s + EQ + "\nPROGRAM:     Kartex     ***** SUCCESFULLY ENDED [#.### s] *****\n" + EQ + "\n\n"


def cwords(line: bytes) -> int:
    """Words of a line as the readers count them: up to the first NUL, C white space."""
    line = line.split(b"\0")[0]
    return len(line.replace(b"\v", b" ").replace(b"\f", b" ").split())


def lines_of(data: bytes):
    parts = data.split(b"\n")
    if parts and parts[-1] == b"":
        parts.pop()
    return parts


# ---------------------------------------------------------------- records in the writers' layouts
def ppp_line(day=60310, sec=43185.0, counts=(2880, 43151, 19652, 14882, 8617, 17, 12, 3, 2),
             s0=1.128510, gt=0.9594, pos=(4292611.2060, 1113640.0172, 4569213.7448),
             q=(1.418172151e-6, 4.96260000e-7, 1.5114e-6, -4e-10, 1e-10, -2e-10), name="GSR1"):
    w = (9, 9, 7, 7, 7, 9, 7, 7, 7)
    s = f"{day:6d}{sec:8.1f}" + "".join(f" {c:{n}d}" for c, n in zip(counts, w))
    s += f" {s0:9.6f} {gt:9.4f}" + "".join(f"{v:16.4f}" for v in pos)
    return s + "".join(f" {v:21.15f}" for v in q) + f"   {name}\n"


PPP_HEADER = ("#   EPOCH[MJD]      NEPH      NOBS    #GPS    #GLN    #GAL NOUTLIERS   #OGPS   #OGLN"
              "   #OGAL        S0     GTEST               X               Y               Z      "
              "             Q11                   Q22                   Q33                   Q12  "
              "                 Q13                   Q23   MARKER NAME\n")


def bsw_line(day=59580, sec=43200.0, pos=(4292611.208965, 1113640.019998, 4569213.746032),
             sig=(0.0011, 0.0008, 0.0011), name="GSR1"):
    return (f"{day:6d}{sec:8.1f}" + "".join(f"{v:24.15e}" for v in pos)
            + "".join(f"{v:14.6e}" for v in sig) + f"   {name}\n")


BSW_HEADER = ("#   EPOCH[MJD]                       X                       Y                       Z"
              "            sX            sY            sZ   MARKER NAME\n")

CV_VALUES = (4292611.20977, 1113640.01938, 4569213.74451, 0.00113, 0.00079, 0.00114,
             -0.0187, 0.0186, 0.0111, 0.0001, 0.0001, 0.0001)
CV_LOCAL = (0.0008, 0.0006, 0.0013, 0.0113, 0.0239, 0.0007, 0.0001, 0.0001, 0.0002)


def cv_line(id_=1, name="GSR100SVN", lat=46.048291631, lon=14.543764515, h=351.653,
            date="2022-01-01", time="12:00:00"):
    v = CV_VALUES
    s = f"{id_:6d} {name:<13s}" + "".join(f"{x:18.5f}" for x in v[:3])
    s += "".join(f"{x:12.5f}" for x in v[3:]) + f"{lat:17.11f}{lon:17.11f}{h:12.5f}"
    s += "".join(f"{x:12.5f}" for x in CV_LOCAL)
    y, mo, d = date.split("-")
    return s + f"  {int(y):5d}-{mo}-{d} {time}\n"


def cv_header():
    s = "#" + f"{'ID':>5s} " + f"{'STATION NAME':<13s}"
    s += "".join(f"{h:>18s}" for h in ("X[m]  ", "Y[m]  ", "Z[m]  "))
    s += "".join(f"{h:>12s}" for h in ("SX[m]", "SY[m]", "SZ[m]", "VX[m/y]", "VY[m/y]", "VZ[m/y]",
                                        "SVX[m/y]", "SVY[m/y]", "SVZ[m/y]"))
    s += "".join(f"{h:>17s}" for h in ("LAT[deg]", "LON[deg]"))
    s += "".join(f"{h:>12s}" for h in ("HGT[m]", "SLAT[m]", "SLON[m]", "SHGT[m]", "VN[m/y]",
                                        "VE[m/y]", "VH[m/y]", "SVN[m/y]", "SVE[m/y]", "SVH[m/y]"))
    return s + f"{'YYYY-MM-DD HH:MM:SS':>22s}\n"


CV_RULE = "#" + "-" * 357 + "\n"

NEQ_STATIONS = (("GSR1", (4292611.208965, 1113640.019998, 4569213.746032)),
                ("GRAZ", (4194423.832936, 1162702.678146, 4647245.430014)))
NEQ_TRIPLES = ((0, 0, 4.6290731709440797e-01), (0, 1, -2.9918497568499430e-02),
               (1, 1, 2.5239354080378018e-01), (2, 2, 5.8835607089510567e-01))


def neq_file(station_count="2", stations=NEQ_STATIONS, var0="1.0371000000000000e-06",
             triples=NEQ_TRIPLES, end=" -1\n#K\n", name_width=12, eol="\n"):
    s = ("#REFERENCE EPOCH: 59580 43200.0\n#OBSERVATIONS   : 102816\n#UNKNOWNS       : 6\n"
         "#CONSTRAINTS    : 3\n#REDUNDANCY     : 102807\n"
         f"#STATION        : {station_count}\n#ESTIMATED COORDINATES: \n")
    for k, (n, xyz) in enumerate(stations):
        s += f"{k + 1:6d}{n:>{name_width}s}   " + "".join(f"{v:18.6f}" for v in xyz) + "\n"
    s += f"#REFERENCE VAR   : {var0}\n#COFACTOR MATRIX : \n"
    last = None
    for i, j, q in triples:
        if last is not None and i != last:
            s += "\n"
        s += f" {i} {j} {q:.16e}"
        last = i
    s += end
    return s.replace("\n", eol)


# ---------------------------------------------------------------- the table
BINARY = (b"\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00>\x00\x01\x00\n"
          b"\xff\xfe\x80 \x81\x82\t\x83\xc3\xa9 \x01\x02\x03\x04\n"
          b"\x00\x00\x00\x10 PK\x03\x04 \xde\xad\xbe\xef\n")


def pad(line: str, width=100_000) -> str:
    """The words of a line spread over `width` characters (line end excluded)."""
    words = line.split()
    gaps = len(words) - 1
    blanks = width - sum(len(w) for w in words)
    per, extra = divmod(blanks, gaps)
    out = ""
    for k, w in enumerate(words[:-1]):
        out += w + " " * (per + (1 if k < extra else 0))
    return out + words[-1] + "\n"


def replace_word(line: str, index: int, word: str) -> str:
    words = line.split()
    words[index] = word
    return " ".join(words) + "\n"


PPP_GOOD = ppp_line()
PPP_SECOND = ppp_line(day=60311, name="GRAZ", pos=(4194423.8343, 1162702.6784, 4647245.4333))

BSW_GOOD = bsw_line()
BSW_SECOND = bsw_line(name="GRAZ", pos=(4194423.832936, 1162702.678146, 4647245.430014))

CV_GOOD = cv_line()
CV_SECOND = cv_line(id_=2, name="GRAZ00AUT", lat=47.06713, lon=15.49348, h=538.3,
                    date="2021-07-02", time="06:30:07")

PPP_DECODE = "PROBLEM DECODING PPP DATA IN LINE: {} VALUES IN LINE [!=23 || !=21]"
PPP_READ = "PROBLEM READING PPP/KVB VALUES IN LINE: {} READ VALUES [!=23]"
BSW_DECODE = "PROBLEM DECODING BSW-CRD DATA IN LINE: {} VALUES IN LINE [!=9]"
BSW_READ = "PROBLEM READING BSW-CRD VALUES IN LINE: {} READ VALUES [!=9]"
CV_DECODE = "PROBLEM DECODING ZOLVA-CRD/VEL DATA IN LINE {}: {} VALUES IN LINE [!=28]"
CV_READ = "PROBLEM READING CRD/VEL VALUES IN LINE: {} READ VALUES [!=28]"
TPS_READ = "PROBLEM READING 14 TRANS.PARS IN LINE: {} READ VALUES [!=17]"
NEQ_FORMAT = "NEQ FILE: in.neq HAS INCORRECT FILE FORMAT [{}]"
NEQ_FIRST = "NEQ-SOL FILE: in.neq HAS INCORRECT FILE FORMAT [#REFERENCE EPOCH:]"

W_PPP = "Function:   gPData::ReadFile()"
W_ROVANC = "Function:   Rovanc::Parse(*)"
W_BDATA = "Function:   gBData::ReadFile()"
W_BSWC = "Function:   gBSWc::Parse(*)"
W_CVDATA = "Function:   gCVData::ReadFile()"
W_CVP = "Function:   gCVp::Parse(*)"
W_TPS = "Function:   trpar14::Parse(*)"
W_NEQ = "Function:   gNData::ReadFile()"

TPS_GOOD = ("ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000   0.0  0.0"
            "   0.0  0.00    0.085   0.531  -0.770\n")


def decode_warnings(kind, data: bytes):
    """The reader's warnings for lines of another word count (PPP, BSW, CV)."""
    out = ""
    for n, line in enumerate(lines_of(data), 1):
        if line.startswith(b"#"):
            continue
        w = cwords(line)
        if kind == "ppp" and w not in (21, 23):
            out += warning(W_PPP, PPP_DECODE.format(w))
        if kind == "bsw" and w != 9:
            out += warning(W_BDATA, BSW_DECODE.format(w))
        if kind == "cv" and w != 28:
            out += warning(W_CVDATA, CV_DECODE.format(n, w))
    return out


# kind, what, fixture bytes, stderr (None: the decoding warnings of the lines),
# records written to the result file (None: the run ends fatally before it)
def ppp_cases():
    b = lambda s: s.encode("latin-1")
    return [
        ("empty", b"", "", []),
        ("blank_line", b"\n", None, []),
        ("binary", BINARY, None, []),
        ("long_lines", b(pad(PPP_GOOD) + "x" * 600 + "\n" + PPP_SECOND), None,
         [PPP_GOOD, PPP_SECOND]),
        ("truncated", b(PPP_GOOD[:150] + "\n" + PPP_SECOND + PPP_GOOD[:77]), None, [PPP_SECOND]),
        # A line with a field that does not read is warned about and left out.
        ("not_a_number", b(replace_word(PPP_GOOD, 13, "X=4292611.2060") + PPP_SECOND),
         warning(W_ROVANC, PPP_READ.format(13)), [PPP_SECOND]),
        ("overflow", b(replace_word(PPP_GOOD, 13, "1e5000")
                       + replace_word(PPP_SECOND, 3, "99999999999999999999")),
         warning(W_ROVANC, PPP_READ.format(13)),
         [ppp_line(day=60311, name="GRAZ", pos=(4194423.8343, 1162702.6784, 4647245.4333),
                   counts=(2880, 2147483647, 19652, 14882, 8617, 17, 12, 3, 2))]),
        # A word read only in part, the rest left for the next field: Q23 would be 0
        # and the name ",0000000002"; Q23 counts as not read.
        ("word_in_part", b(replace_word(PPP_GOOD, 21, "-0,0000000002") + PPP_SECOND),
         warning(W_ROVANC, PPP_READ.format(22)), [PPP_SECOND]),
        ("nan", b(replace_word(PPP_GOOD, 15, "NaN") + PPP_SECOND),
         warning(W_ROVANC, PPP_READ.format(15)), [PPP_SECOND]),
        ("infinity", b(replace_word(PPP_GOOD, 11, "-inf") + PPP_SECOND),
         warning(W_ROVANC, PPP_READ.format(11)), [PPP_SECOND]),
        # Finite in the extended type, but beyond double (Y just so): not read, as a value
        # that does not scan.
        ("beyond_double", b(replace_word(PPP_GOOD, 13, "1e400")
                            + replace_word(PPP_SECOND, 14, "-1.8e308")),
         warning(W_ROVANC, PPP_READ.format(13)) + warning(W_ROVANC, PPP_READ.format(14)), []),
        # X, Y, Z stand in 16 columns without a separator: from 1e9 m on the text would run
        # into the value before it, so the reader does not take it; just below it does.
        ("beyond_columns", b(replace_word(PPP_GOOD, 13, "1000000000.0")
                             + ppp_line(pos=(-999999999.9998, 999999999.9998, 1e-5))),
         warning(W_ROVANC, PPP_READ.format(13)),
         [ppp_line(pos=(-999999999.9998, 999999999.9998, 0))]),
        ("crlf_no_last_line_end", b((PPP_GOOD + PPP_SECOND).replace("\n", "\r\n")[:-2]), None,
         [PPP_GOOD, PPP_SECOND]),
        ("long_name", b(replace_word(PPP_GOOD, 22, "N" * 40 + "_LONGER_THAN_ITS_FIELD")), None,
         [ppp_line(name="N" * 40 + "_LONGER_THAN_ITS_FIELD")]),
    ]


def bsw_cases():
    b = lambda s: s.encode("latin-1")
    fatal = lambda n: error(W_BSWC, BSW_READ.format(n))
    return [
        ("empty", b"", "", []),
        ("blank_line", b"\n", None, []),
        ("binary", BINARY, None, []),
        ("long_lines", b(pad(BSW_GOOD) + "x" * 600 + "\n" + BSW_SECOND), None,
         [BSW_GOOD, BSW_SECOND]),
        ("truncated", b(BSW_GOOD[:60] + "\n" + BSW_SECOND + BSW_GOOD[:40]), None, [BSW_SECOND]),
        ("not_a_number", b(BSW_SECOND + replace_word(BSW_GOOD, 3, "l113640.019998")), fatal(3), None),
        ("overflow", b(BSW_SECOND + replace_word(BSW_GOOD, 2, "4.3e5000")), fatal(2), None),
        ("nan", b(replace_word(BSW_GOOD, 7, "nan")), fatal(7), None),
        ("word_in_part", b(BSW_SECOND + replace_word(BSW_GOOD, 7, "1.1e-03x")), fatal(8), None),
        ("infinity", b(replace_word(BSW_GOOD, 1, "INF")), fatal(1), None),
        ("beyond_double", b(BSW_SECOND + replace_word(BSW_GOOD, 3, "1.8e308")), fatal(3), None),
        # The sigmas have 14 columns for 6 decimals: an exponent of three digits (1e100,
        # 1e-100) would run into the value before them.
        ("beyond_columns", b(BSW_SECOND + replace_word(BSW_GOOD, 5, "-1e100")), fatal(5), None),
        ("below_columns", b(replace_word(BSW_GOOD, 7, "1e-100")), fatal(7), None),
        ("at_columns", b(bsw_line(pos=(-9.9e98, 1e-99, 0), sig=(-9.9e98, 1e-99, 0))), "",
         [bsw_line(pos=(-9.9e98, 1e-99, 0), sig=(-9.9e98, 1e-99, 0))]),
        ("crlf_no_last_line_end", b((BSW_GOOD + BSW_SECOND).replace("\n", "\r\n")[:-2]), None,
         [BSW_GOOD, BSW_SECOND]),
        ("long_name", b(replace_word(BSW_GOOD, 8, "M" * 64)), None, [bsw_line(name="M" * 64)]),
    ]


def cv_cases():
    b = lambda s: s.encode("latin-1")
    fatal = lambda n: error(W_CVP, CV_READ.format(n))
    return [
        ("empty", b"", "", []),
        ("blank_line", b"\n", None, []),
        ("binary", BINARY, None, []),
        ("long_lines", b("# comment\n" + pad(CV_GOOD) + "x" * 600 + "\n" + CV_SECOND), None,
         [CV_GOOD, CV_SECOND]),
        ("truncated", b(CV_GOOD[:200] + "\n" + CV_SECOND + CV_GOOD[:100]), None, [CV_SECOND]),
        ("not_a_number", b(CV_SECOND + replace_word(CV_GOOD, 9, "0.0186m")), fatal(10), None),
        ("overflow", b(replace_word(CV_GOOD, 14, "1e5000")), fatal(14), None),
        ("nan", b(replace_word(CV_GOOD, 2, "nan")), fatal(2), None),
        ("infinity", b(replace_word(CV_GOOD, 27, "12:00:inf")),
         error("Function:   ymdhms::TestDatum()", "Input SECOND not valid!"), None),
        ("beyond_double", b(CV_SECOND + replace_word(replace_word(replace_word(
            CV_GOOD, 2, "1e4000"), 3, "1e4000"), 4, "1e4000")), fatal(2), None),
        # X, Y, Z have 18 columns for 5 decimals (below 1e10 m), the height, sigmas,
        # velocities and local values 12 (below 1e4).
        ("beyond_columns", b(replace_word(CV_GOOD, 3, "1e12")), fatal(3), None),
        ("velocity_beyond_columns", b(replace_word(CV_GOOD, 10, "-10000")), fatal(10), None),
        ("height_beyond_columns", b(replace_word(CV_GOOD, 16, "10000")), fatal(16), None),
        ("at_columns", b(cv_line(h=-9999.99998)), "", [cv_line(h=-9999.99998)]),
        ("date_word", b(replace_word(CV_GOOD, 26, "2022/01/01")),
         error(W_CVP, "PROBLEM READING DATE IN CRD/VEL VALUES: 1 READ VALUES [!=3]"), None),
        # A date or time word read only in part: the day of "1e3", the second of "00,5".
        ("date_in_part", b(replace_word(CV_GOOD, 26, "2022-01-1e3")),
         error(W_CVP, "PROBLEM READING DATE IN CRD/VEL VALUES: 2 READ VALUES [!=3]"), None),
        ("time_in_part", b(CV_SECOND + replace_word(CV_GOOD, 27, "12:00:00,5")),
         error(W_CVP, "PROBLEM READING TIME IN CRD/VEL VALUES: 2 READ VALUES [!=3]"), None),
        ("crlf_no_last_line_end", b((CV_GOOD + CV_SECOND).replace("\n", "\r\n")[:-2]), None,
         [CV_GOOD, CV_SECOND]),
        ("long_name", b(replace_word(CV_GOOD, 1, "STATION_NAME_OF_FORTY_EIGHT_CHARACTERS_12345678")),
         None, [cv_line(name="STATION_NAME_OF_FORTY_EIGHT_CHARACTERS_12345678")]),
    ]


def neq_cases():
    b = lambda s: s.encode("latin-1")
    fatal = lambda kw: error(W_NEQ, NEQ_FORMAT.format(kw))
    good = neq_file()
    long_station = neq_file().split("\n")
    long_station[7] = pad(long_station[7] + "\n").rstrip("\n")
    long_names = (("STATION_NAME_LONGER_THAN_TWELVE", NEQ_STATIONS[0][1]), NEQ_STATIONS[1])
    return [
        ("empty", b"", error(W_NEQ, NEQ_FIRST), None),
        ("blank_line", b"\n", error(W_NEQ, NEQ_FIRST), None),
        ("binary", BINARY, error(W_NEQ, NEQ_FIRST), None),
        ("long_lines", b("\n".join(long_station)), "", good),
        ("truncated", b(good[:good.index("#REFERENCE VAR")] [:-60]), fatal("#REFERENCE VAR   :"), None),
        ("cut_in_cofactors", b(good[:good.index(" 1 1 2.52")]), fatal("#K"), None),
        ("negative_count", b(neq_file(station_count="-2")), fatal("#STATION        :"), None),
        ("huge_count", b(neq_file(station_count="99999999999999999999")),
         fatal("#REFERENCE VAR   :"), None),
        ("not_a_number", b(good.replace("1113640.019998", "1113640.O19998")),
         fatal("#REFERENCE VAR   :"), None),
        ("overflow", b(good.replace("2.5239354080378018e-01", "2.5e5000")), fatal("#K"), None),
        # The blank between j and the value lost: j would be 12, the value .52e-01,
        # and every later triple shifted.
        ("triple_split", b(good.replace(" 1 1 2.52", " 1 12.52")), fatal("#K"), None),
        ("end_glued", b(good.replace("e-01 -1", "e-01-1")), fatal("#K"), None),
        ("nan", b(neq_file(var0="nan")), fatal("#REFERENCE VAR   :"), None),
        # X, Y and Z are each one item read whole: Z "4569213,746032" would be
        # 4569213, and "4292611.208965-3" would give X, -3 and Y.
        ("item_in_part", b(good.replace("4569213.746032", "4569213,746032")),
         fatal("#REFERENCE VAR   :"), None),
        ("item_split", b(good.replace("4292611.208965", "4292611.208965-3")),
         fatal("#REFERENCE VAR   :"), None),
        ("beyond_double", b(good.replace("1113640.019998", "1e400")),
         fatal("#REFERENCE VAR   :"), None),
        # X, Y, Z in 18 columns with 6 decimals: from 1e9 m on they would run together.
        ("beyond_columns", b(good.replace("1162702.678146", "1000000000.000000")),
         fatal("#REFERENCE VAR   :"), None),
        ("infinity", b(good.replace("4569213.746032", "inf")), fatal("#REFERENCE VAR   :"), None),
        # A name of 12 characters fills its columns right after the index: one that
        # starts with a digit would be read back as part of the index.
        ("name_into_index", b(neq_file(stations=(("123456789012", NEQ_STATIONS[0][1]),
                                                 NEQ_STATIONS[1]), name_width=15)),
         fatal("#REFERENCE VAR   :"), None),
        ("crlf_no_last_line_end", b(neq_file(eol="\r\n")[:-2]), "", good),
        ("long_name", b(neq_file(stations=long_names, name_width=32)), "", neq_file(stations=long_names)),
    ]


def tps_cases():
    b = lambda s: s.encode("latin-1")
    read = lambda n: warning(W_TPS, TPS_READ.format(n))
    return [
        ("empty", b"", ""),
        ("blank_line", b"\n", ""),
        ("binary", BINARY, ""),
        ("long_lines", b(pad(replace_word(TPS_GOOD, 9, "O.770")) + "y" * 600 + "\n" + TPS_GOOD),
         read(9)),
        ("truncated", b(TPS_GOOD + TPS_GOOD[:50]), ""),
        ("not_a_number", b(replace_word(TPS_GOOD, 4, "0,0")), read(5)),
        ("overflow", b(replace_word(TPS_GOOD, 2, "1989e5000")), read(2)),
        ("nan", b(replace_word(TPS_GOOD, 16, "-nan")), read(16)),
        ("word_in_part", b(replace_word(TPS_GOOD, 16, "-0,770") + replace_word(TPS_GOOD, 16, "-0.770x")),
         read(16) + read(16)),
        ("infinity", b(replace_word(TPS_GOOD, 6, "infinity")), read(6)),
        ("beyond_double", b(replace_word(TPS_GOOD, 3, "1e400") + replace_word(TPS_GOOD, 16, "-1.8e308")),
         read(3) + read(16)),
        ("crlf_no_last_line_end", b((TPS_GOOD * 2).replace("\n", "\r\n")[:-2]), ""),
        ("long_name", b(replace_word(TPS_GOOD, 0, "ITRF2014_REALISED_BY_A_LONG_NAME")), ""),
    ]


OPT = {"ppp": "p", "bsw": "b", "neq": "n", "cv": "g"}
INNAME = {"ppp": "in.txt", "bsw": "in.crd", "neq": "in.neq", "cv": "in.cv"}
RESULT = {"ppp": "out.txt", "bsw": "out.crd", "neq": "out.neq", "cv": "out.cv"}


def result_file(kind, records):
    if kind == "ppp":
        return PPP_HEADER + "".join(records)
    if kind == "bsw":
        return BSW_HEADER + "".join(records)
    if kind == "cv":
        return cv_header() + CV_RULE + "".join(records) + CV_RULE
    return records  # NEQ: the whole file


def write_case(name, args, files, stdout, stderr, rc, out=None, absent=(), cases=CASES):
    d = os.path.join(cases, name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(os.path.join(d, "in"))
    with open(os.path.join(d, "args"), "w") as f:
        f.write("".join(a + "\n" for a in args))
    for rel, data in files.items():
        p = os.path.join(d, "in", rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)
    for what, text in (("stdout", stdout), ("stderr", stderr)):
        if text:
            with open(os.path.join(d, what), "w", encoding="latin-1", newline="") as f:
                f.write(text)
    if rc:
        with open(os.path.join(d, "rc"), "w") as f:
            f.write(f"{rc}\n")
    if out:
        os.makedirs(os.path.join(d, "out"))
        for rel, text in out.items():
            with open(os.path.join(d, "out", rel), "w", encoding="latin-1", newline="") as f:
                f.write(text)
    if absent:
        with open(os.path.join(d, "absent"), "w") as f:
            f.write("".join(a + "\n" for a in absent))


def count_records(kind, records):
    if kind == "neq":
        return sum(1 for l in records.split("\n") if l[:6].strip().isdigit())
    return len(records)


def coordinate_cases():
    table = {"ppp": ppp_cases(), "bsw": bsw_cases(), "cv": cv_cases(), "neq": neq_cases()}
    for kind, rows in table.items():
        inname, result = INNAME[kind], RESULT[kind]
        args = [f"-{OPT[kind]}{inname}", "-tp.tps", f"-r{result}"]
        names = {kind: inname, "tps": "p.tps"}
        head = title_and_settings(names, result)
        for what, data, stderr, records in rows:
            if stderr is None:
                stderr = decode_warnings(kind, data)
            files = {inname: data, "p.tps": TPS_GOOD.encode()}
            if records is None:
                write_case(f"bad_{kind}_{what}", args, files, head, stderr, 1, absent=[result])
            else:
                n = count_records(kind, records)
                write_case(f"bad_{kind}_{what}", args, files,
                           head + equal_frames_and_result(kind, result, n), stderr, 0,
                           out={result: result_file(kind, records)})
        # A folder given as the coordinate file is not a file that opens.
        label = {"ppp": "Input PPP/KVB data file", "bsw": "Input BSW SNX>CRD data file",
                 "neq": "Input NEQ data file", "cv": "Input Zolva-CV data file"}[kind]
        write_case(f"bad_{kind}_folder", [f"-{OPT[kind]}folder", "-tp.tps", f"-r{result}"],
                   {"folder/inside.txt": b"", "p.tps": TPS_GOOD.encode()}, "",
                   warning("Kartex", f"{label} CAN NOT BE OPENED!")
                   + error("Kartex", "None of the input files (PPP/KVB, BSW, NEQ, Zolva-CV) SET!"),
                   1, absent=[result])


def parameter_cases():
    names = {"ppp": "c.txt", "tps": "in.tps"}
    args = ["-pc.txt", "-tin.tps", "-rout.txt"]
    head = title_and_settings(names, "out.txt")
    done = head + equal_frames_and_result("ppp", "out.txt", 2)
    files = lambda data: {"c.txt": (PPP_GOOD + PPP_SECOND).encode(), "in.tps": data}
    for what, data, stderr in tps_cases():
        write_case(f"bad_tps_{what}", args, files(data), done, stderr, 0,
                   out={"out.txt": result_file("ppp", [PPP_GOOD, PPP_SECOND])})
    write_case("bad_tps_folder", ["-pc.txt", "-tfolder", "-rout.txt"],
               {"c.txt": (PPP_GOOD + PPP_SECOND).encode(), "folder/inside.tps": b""},
               title_and_settings({"ppp": "c.txt", "tps": "folder"}, "out.txt"),
               warning("Kartex", "Input 14 TRANSFORMATION PARAMETERS file CAN NOT BE OPENED!")
               + error("Kartex", "TRANSFORMATION PARAMETERS FILE: folder CAN NOT BE OPENED!"),
               1, absent=["out.txt"])


def command_line_cases():
    # An option value of 100,000 characters is kept whole: the name that does
    # not open is dropped with the warning, and the run has no input left.
    write_case("bad_cmd_long_value", ["-p" + "x" * 100_000, "-tp.tps"],
               {"p.tps": TPS_GOOD.encode()}, "",
               warning("Kartex", "Input PPP/KVB data file CAN NOT BE OPENED!")
               + error("Kartex", "None of the input files (PPP/KVB, BSW, NEQ, Zolva-CV) SET!"), 1)


if __name__ == "__main__":
    for d in os.listdir(CASES):
        if d.startswith("bad_"):
            shutil.rmtree(os.path.join(CASES, d))
    coordinate_cases()
    parameter_cases()
    command_line_cases()
