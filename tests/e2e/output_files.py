#!/usr/bin/env python3
"""Output files of a program, run as a process in a scratch folder.

    output_files.py PROGRAM EXE       (PROGRAM: Kartex, Velmor++ or Tabulo)

The cases that a case folder of run_case.py cannot hold: a result file that is
one of the run's inputs, a redirection file or the file of standard output, by
every spelling of a path (the same name, ./name, an absolute path, a symbolic
and a hard link); a report, redirection or result file that cannot be written
(/dev/full, a closed standard output, a file-size limit); a run ended by a
signal while it writes its result file.  After every run each file of the
folder must hold what it held before, byte for byte (links stay links), but
the files the case says the run writes, and the run may leave no other file
(no temporary, no part of a result under its name).
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from run_case import mask  # noqa: E402

EARLIER = b"an earlier result file, which a failed run must leave as it is\n"


def fixture(case, name, part="in"):
    with open(os.path.join(HERE, case, part, name), "rb") as f:
        return f.read()


def args_of(case):
    with open(os.path.join(HERE, case, "args")) as f:
        return f.read().split()


def frame(prog, text):
    return b"\n**** %s: Error -> %s ****\n     Exiting %s ... \n\n" % (
        prog.encode(), text.encode(), prog.encode())


def warning(prog, text):
    return b"\n#### %s: Warning -> %s ####\n     Continuing %s ... \n\n" % (
        prog.encode(), text.encode(), prog.encode())


# The spellings of a path to the file `name`: (label, spelled name, links to make).
def spellings(name, stem):
    return [("same", name, []),
            ("dot", "./" + name, []),
            ("absolute", "{dir}/" + name, []),
            ("symlink", stem + ".lnk", [("sym", stem + ".lnk", name)]),
            ("hardlink", stem + ".hard", [("hard", stem + ".hard", name)])]


def case(name, args, files, **kw):
    """One run: `args` ("{dir}" is the scratch folder) in a folder of `files` (name: bytes)
    and `links` (("sym" or "hard", name, target)); standard output to "pipe", "null",
    "full" (/dev/full), "closed" or ("append", file); standard error to a pipe or
    appended to the file `errors`; the exit code `rc` (a signal's as a
    negative number); `stderr` and `report` (standard output) exactly, None for any; the
    files the run `writes` (name: bytes, None for any), `modes` of files before and after; a file-size
    `limit` with SIGXFSZ ignored or at its default (`xfsz`); `kill`: (signal, a line of
    standard error after which it is sent)."""
    c = dict(name=name, args=args, files=files, links=[], stdout="pipe", errors=None, rc=0,
             stderr=b"",
             report=None, writes={}, modes={}, limit=None, xfsz="ignore", kill=None)
    c.update(kw)
    return c


def kartex_cases():
    cases = []
    # A result file named like an input of each kind, the parameter file among them.
    kinds = [("p", "Kartex/run_ppp_direct", "ppp.txt"),
             ("b", "Kartex/run_bsw_direct", "stations.crd"),
             ("n", "Kartex/run_neq_direct", "solution.neq"),
             ("g", "Kartex/run_cv_direct", "network.cv"),
             ("t", "Kartex/run_ppp_direct", "itrf2etrf.tps")]
    for key, src, target in kinds:
        names = os.listdir(os.path.join(HERE, src, "in"))
        files = {n: fixture(src, n) for n in names}
        base = [a for a in args_of(src) if a[1] not in "rRvV"]
        for label, spelled, links in spellings(target, "input"):
            cases.append(case(
                "result_is_input_%s_%s" % (key, label), base + ["-r" + spelled], files,
                links=links, rc=1, report=b"",
                stderr=frame("Kartex", "RESULT FILE: >%s< IS AN INPUT FILE!" % spelled)))

    src = "Kartex/run_ppp_direct"
    files = {n: fixture(src, n) for n in ("ppp.txt", "itrf2etrf.tps")}
    args = args_of(src)  # -r names ppp_etrf2014.txt
    base = [a for a in args if a[1] not in "rR"]
    res = "ppp_etrf2014.txt"
    report = fixture(src, "stdout", part="")
    result = fixture(src, res, part="out")
    with_earlier = dict(files, **{res: EARLIER})

    # The result file and a redirection file: one file by any spelling, also one
    # that is not there yet.
    for label, redirect, links, earlier, stream in [
            ("same_string", "-wo" + res, [], False, "COUT"),
            ("dot_new_file", "-wo./" + res, [], False, "COUT"),
            ("absolute", "-we{dir}/" + res, [], True, "CERR"),
            ("symlink", "-wores.lnk", [("sym", "res.lnk", res)], True, "COUT"),
            ("hardlink", "-weres.hard", [("hard", "res.hard", res)], True, "CERR")]:
        cases.append(case(
            "result_is_redirection_%s" % label, args + [redirect],
            with_earlier if earlier else files, links=links, rc=1, report=b"",
            stderr=frame("Kartex", "RESULT FILE: >%s< IS THE %s REDIRECTION FILE!" % (res, stream))))
    # A device takes the result and a redirected stream alike.
    cases.append(case("result_and_redirection_null_device",
                      base + ["-r/dev/null", "-wo/dev/null"], files, report=b""))
    # The standard error file after the rule for equal names.
    cases.append(case(
        "result_is_redirection_after_cerr_rule",
        base + ["-wos.txt", "-wes.txt", "-rs.txt.CERR"], files, rc=1, report=b"",
        stderr=warning("Kartex", "COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO "
                                 "CERR FILENAME!")
        + frame("Kartex", "RESULT FILE: >s.txt.CERR< IS THE CERR REDIRECTION FILE!")))
    # Standard output written into the result file (opened for appending: what
    # it held stays unless the run writes into it).
    cases.append(case(
        "result_is_stdout", base + ["-r./" + res], with_earlier, stdout=("append", res), rc=1,
        stderr=frame("Kartex", "RESULT FILE: >./%s< IS THE FILE OF STANDARD OUTPUT!" % res)))
    # The report or the messages appended to an input: refused before a line of
    # them is written (the messages read back as data would add warnings without end).
    for name in ("ppp.txt", "itrf2etrf.tps"):
        cases.append(case(
            "report_into_input_%s" % name.split(".")[1], args, files, stdout=("append", name),
            rc=1, stderr=frame("Kartex", "INPUT FILE: >%s< IS THE FILE OF STANDARD OUTPUT!" % name)))
    cases.append(case(
        "messages_into_input", args + ["zz"], files, errors="ppp.txt", rc=1,
        report=frame("Kartex", "INPUT FILE: >ppp.txt< IS THE FILE OF STANDARD ERROR!")))
    # A result file by the name of a pipe (standard output into a pipe) is
    # written into the pipe.
    cases.append(case("result_to_stdout_pipe", base + ["-r/dev/stdout", "-worep.txt"], files,
                      report=result, writes={"rep.txt": None}))
    # -wo and -we naming one file by two spellings get the rule of equal names.
    cases.append(case(
        "redirections_one_file_two_spellings", args + ["-wos2.txt", "-we./s2.txt", "zz"], files,
        report=b"",
        stderr=warning("Kartex", "COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO "
                                 "CERR FILENAME!"),
        writes={"s2.txt": report, res: result,
                "s2.txt.CERR": warning("Kartex", "Input command line parameter unknown: >zz<!")}))

    # A report or redirection file that cannot be written fails the run, and the
    # result file does not replace the earlier one.
    report_lost = frame("Kartex", "REPORT ON STANDARD OUTPUT COULD NOT BE WRITTEN COMPLETELY!")
    cases.append(case("report_to_full_device", args, with_earlier, stdout="full", rc=1,
                      stderr=report_lost))
    cases.append(case("report_to_closed_stdout", args, with_earlier, stdout="closed", rc=1,
                      stderr=report_lost))
    cases.append(case(
        "redirection_cout_full_device", args + ["-wo/dev/full"], with_earlier, rc=1, report=b"",
        stderr=frame("Kartex", "COUT REDIRECTION FILE: >/dev/full< COULD NOT BE WRITTEN COMPLETELY!")))
    cases.append(case(
        "redirection_cerr_full_device", args + ["-we/dev/full", "zz"], with_earlier, rc=1,
        stderr=frame("Kartex", "CERR REDIRECTION FILE: >/dev/full< COULD NOT BE WRITTEN COMPLETELY!")))
    # A closed standard output does not matter when the report goes to -wo, and
    # no file the run opens takes its place.
    cases.append(case("report_into_redirection_stdout_closed", args + ["-worep.txt"],
                      with_earlier, stdout="closed", writes={"rep.txt": report, res: result}))

    # The result file cut by a file-size limit, failing or killed by the signal.
    cut = frame("Kartex", "RESULT FILE: >%s< COULD NOT BE WRITTEN COMPLETELY!" % res)
    cases.append(case("result_size_limit", args, with_earlier, limit=len(result) // 2, rc=1,
                      stderr=cut))
    cases.append(case("result_size_limit_signal", args, with_earlier, limit=len(result) // 2,
                      xfsz="default", rc=-signal.SIGXFSZ, stderr=None))
    # Ended by SIGTERM while a large result file is written.
    lines = files["ppp.txt"].splitlines(keepends=True)
    big = dict(with_earlier, **{"ppp.txt": lines[0] + b"".join(lines[1:]) * 60000})
    cases.append(case("result_interrupted", args + ["-v"], big, stdout="null", rc=-signal.SIGTERM,
                      stderr=None, kill=(signal.SIGTERM, b"WRITTING TRANSFORMED PPP COORDINATES")))
    # A complete result replaces the earlier file, keeping its permissions; a
    # link to it stays a link.
    cases.append(case("result_replaces_earlier", args, with_earlier, report=report,
                      writes={res: result}, modes={res: 0o640}))
    cases.append(case("result_through_symlink", base + ["-rres.lnk"], with_earlier,
                      links=[("sym", "res.lnk", res)], writes={res: result}))
    return cases


def velmor_cases():
    src = "Velmor++/run_7par_plain"
    source = fixture(src, "input.txt")
    keyword = b"*OUT_FILE_TRANS trans.txt"
    assert keyword in source
    result = fixture(src, "trans.txt", part="out")
    title = fixture("Velmor++/in_given_missing", "stdout", part="")
    prog = "Velmor++"
    cases = []
    # The input file names itself as the result file.
    for label, spelled, links in spellings("self.inp", "input"):
        text = source.replace(keyword, b"*OUT_FILE_TRANS " + spelled.encode())
        cases.append(case(
            "result_is_input_%s" % label, ["self.inp"], {"self.inp": text}, links=links, rc=1,
            report=title,
            stderr=frame(prog, "OUTPUT FILE WITH TRANSFORMED COORDINATES IS THE INPUT DATA FILE: "
                               + spelled)))
    files = {"input.txt": source, "trans.txt": EARLIER}
    cases.append(case(
        "result_is_stdout", ["input.txt"], files, stdout=("append", "trans.txt"), rc=1,
        writes={"trans.txt": EARLIER + title},
        stderr=frame(prog, "OUTPUT FILE WITH TRANSFORMED COORDINATES IS THE FILE OF STANDARD "
                           "OUTPUT: trans.txt")))
    cases.append(case(
        "report_into_input", ["input.txt"], files, stdout=("append", "input.txt"), rc=1,
        stderr=frame(prog, "INPUT DATA FILE IS THE FILE OF STANDARD OUTPUT!")))
    cases.append(case(
        "messages_into_input", ["input.txt"], files, errors="input.txt", rc=1,
        report=frame(prog, "INPUT DATA FILE IS THE FILE OF STANDARD ERROR!")))
    report_lost = frame(prog, "REPORT ON STANDARD OUTPUT COULD NOT BE WRITTEN COMPLETELY!")
    cases.append(case("report_to_full_device", ["input.txt"], files, stdout="full", rc=1,
                      stderr=report_lost))
    cases.append(case("report_to_closed_stdout", ["input.txt"], files, stdout="closed", rc=1,
                      stderr=report_lost))
    full = source.replace(keyword, b"*OUT_FILE_TRANS /dev/full")
    cases.append(case(
        "result_to_full_device", ["input.txt"], {"input.txt": full}, rc=1,
        stderr=frame(prog, "OUTPUT FILE WITH TRANSFORMED COORDINATES COULD NOT BE WRITTEN "
                           "COMPLETELY: /dev/full")))
    cases.append(case(
        "result_size_limit", ["input.txt"], files, limit=len(result) // 2, rc=1,
        stderr=frame(prog, "OUTPUT FILE WITH TRANSFORMED COORDINATES COULD NOT BE WRITTEN "
                           "COMPLETELY: trans.txt")))
    cases.append(case("result_size_limit_signal", ["input.txt"], files, limit=len(result) // 2,
                      xfsz="default", rc=-signal.SIGXFSZ, stderr=None))
    return cases


def tabulo_cases():
    files = {"data.txt": b"1 2\n3 4\n5 7\n"}
    lost = frame("Tabulo", "REPORT ON STANDARD OUTPUT COULD NOT BE WRITTEN COMPLETELY!")
    return [case("report_to_full_device", ["-fdata.txt"], files, stdout="full", rc=1, stderr=lost),
            case("report_to_closed_stdout", ["-fdata.txt"], files, stdout="closed", rc=1,
                 stderr=lost),
            case("report_into_input", ["-fdata.txt"], files, stdout=("append", "data.txt"),
                 rc=1, stderr=frame("Tabulo", "INPUT DATA FILE IS THE FILE OF STANDARD OUTPUT!")),
            case("messages_into_input", ["-fdata.txt"], files, errors="data.txt", rc=1,
                 report=frame("Tabulo", "INPUT DATA FILE IS THE FILE OF STANDARD ERROR!"))]


CASES = {"Kartex": kartex_cases, "Velmor++": velmor_cases, "Tabulo": tabulo_cases}


def snapshot(folder):
    state = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.islink(path):
            state[name] = ("link", os.readlink(path))
        else:
            with open(path, "rb") as f:
                state[name] = ("file", f.read(), os.stat(path).st_mode & 0o777)
    return state


def prepare(c, folder):
    for name, data in c["files"].items():
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data.replace(b"{dir}", folder.encode()))
        os.chmod(path, c["modes"].get(name, 0o644))
    for kind, name, target in c["links"]:
        if kind == "sym":
            os.symlink(target, os.path.join(folder, name))
        else:
            os.link(os.path.join(folder, target), os.path.join(folder, name))


def run(exe, c, folder):
    """Runs the case in `folder`; returns its exit code, standard output and error."""
    def child():
        if c["limit"] is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (c["limit"], c["limit"]))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN if c["xfsz"] == "ignore" else signal.SIG_DFL)
        if c["stdout"] == "closed":
            os.close(1)

    out, sink = c["stdout"], None
    if out == "full":
        sink = open("/dev/full", "wb")
    elif isinstance(out, tuple):
        sink = open(os.path.join(folder, out[1]), "ab")
    stdout = {"pipe": subprocess.PIPE, "null": subprocess.DEVNULL, "closed": None}.get(out, sink)
    errors = subprocess.PIPE
    if c["errors"] is not None:
        errors = open(os.path.join(folder, c["errors"]), "ab")
    args = [a.replace("{dir}", folder) for a in c["args"]]
    env = dict(os.environ, TZ="UTC", LC_ALL="C")
    proc = subprocess.Popen([exe] + args, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                            stdout=stdout, stderr=errors, preexec_fn=child)
    seen = b""
    if c["kill"] is not None:
        sig, trigger = c["kill"]
        for line in proc.stderr:
            seen += line
            if trigger in line:
                proc.send_signal(sig)
                break
    got_out, got_err = proc.communicate(timeout=300)
    for f in (sink, errors):
        if f not in (None, subprocess.PIPE):
            f.close()
    return proc.returncode, got_out or b"", seen + (got_err or b"")


def verify(exe, c):
    problems = []
    with tempfile.TemporaryDirectory(prefix="outfiles-") as folder:
        folder = os.path.realpath(folder)
        prepare(c, folder)
        before = snapshot(folder)
        rc, out, err = run(exe, c, folder)
        after = snapshot(folder)
        sub = lambda text: text.replace(b"{dir}", folder.encode())  # noqa: E731

        if rc != c["rc"]:
            problems.append("exit code %s, expected %s" % (rc, c["rc"]))
        if c["stderr"] is not None and mask(err) != sub(c["stderr"]):
            problems.append("standard error:\n%s\nexpected:\n%s" % (err.decode("latin-1"),
                                                                     sub(c["stderr"]).decode()))
        if c["report"] is not None and mask(out) != c["report"]:
            problems.append("standard output differs (%d bytes, expected %d)"
                            % (len(out), len(c["report"])))
        for name, state in before.items():
            if name not in c["writes"] and after.get(name) != state:
                problems.append("%s changed or removed" % name)
        for name, expected in c["writes"].items():
            got = after.get(name)
            if got is None or got[0] != "file":
                problems.append("%s was not written" % name)
            elif expected is not None and mask(got[1]) != expected:
                problems.append("%s differs from what it should hold" % name)
            elif name in c["modes"] and got[2] != c["modes"][name]:
                problems.append("%s has mode %o, expected %o" % (name, got[2], c["modes"][name]))
        for name in after:
            if name not in before and name not in c["writes"]:
                problems.append("%s left behind" % name)
    return problems


def main():
    prog, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    cases = CASES[prog]()
    failed = 0
    for c in cases:
        problems = verify(exe, c)
        if problems:
            failed += 1
            print("--- %s: %s ---" % (prog, c["name"]))
            for p in problems:
                print("  " + p)
    print("%s: %d cases, %d failed" % (prog, len(cases), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
