"""Whole-process timing shared by the benchmark scripts of this folder."""
import os
import statistics
import subprocess
import sys
import time


def timed_memory(cmd, stdout_path, cwd):
    """Runs cmd in cwd with standard output to stdout_path; its wall and CPU (user + system)
    seconds and its peak resident kB.  A command that fails ends the benchmark."""
    with open(stdout_path, "wb") as out:
        t0 = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=out, stderr=subprocess.DEVNULL, cwd=cwd)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("command failed: %s" % " ".join(cmd))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def timed(cmd, stdout_path, cwd):
    """As timed_memory, the wall and CPU seconds only."""
    return timed_memory(cmd, stdout_path, cwd)[:2]


def print_medians(times, labels, order, header, width):
    """Under the header line, the median wall and CPU seconds of each command, one row each
    in the given order, the labels in a field of width."""
    print(header)
    for k in order:
        wall = statistics.median(t[0] for t in times[k])
        cpu = statistics.median(t[1] for t in times[k])
        print("  %-*s %8.3f  %8.3f" % (width, labels[k], wall, cpu))


def ratio(times, a, b):
    """The median of the wall-time ratios a / b, run by run."""
    return statistics.median(x[0] / y[0] for x, y in zip(times[a], times[b]))
