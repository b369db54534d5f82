#!/usr/bin/env python3
"""korvel on the large family members, optionally against another korvel build.

    large_netlists.py [--korvel PATH] [--args "OPTIONS"] [--vs PATH] [--vs-args "OPTIONS"]
                      [--runs N] [--cores 0,1] [--timeout S] [--members chain:1000,dense:12,...]

The netlists are those of bench/peers/make_netlists.py (written to a temporary folder). Each
member runs N times (default 3) pinned to the cores given (default 0), the programs in turn
when --vs names a baseline; a row shows the median wall time, the peak resident set (/usr/bin/time, which
./setup.sh --bench installs), the exit status, the terms korvel printed and, with --vs, the
baseline's figures and the ratios korvel / baseline. --args and --vs-args are options given to
each before the netlist (the same build twice compares two options: --args "--threads 2" --vs
build/bin/korvel; an option that begins with "-" is given as --vs-args=--walk-order). Prints a
Markdown table.
"""
import argparse
import os
import re
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers"))
import make_netlists  # noqa: E402

DEFAULT_MEMBERS = ("chain:200,chain:500,chain:1000,dense:10,dense:11,dense:12,cascade:10,"
                   "cascade:12,cascade:13,lattice:16,densenum:18,densenum:20")


def measured(command, netlist, timeout):
    """Wall seconds, peak resident set in MiB (GNU time's), exit status and printed terms."""
    start = time.perf_counter()
    try:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", *command, netlist], capture_output=True,
                              text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return timeout, 0.0, "timeout", 0
    wall = time.perf_counter() - start
    peak = int(done.stderr.strip().splitlines()[-1]) / 1024
    # A printed term begins with its sign; "+ (" opens a group whose terms carry theirs.
    terms = len(re.findall(r"[+-] (?!\()", done.stdout))
    return wall, peak, done.returncode, terms


def figures(runs):
    walls = [r[0] for r in runs]
    return statistics.median(walls), max(r[1] for r in runs), runs[0][2], runs[0][3]


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--korvel", default=os.path.join(here, "..", "build", "bin", "korvel"))
    parser.add_argument("--vs", help="a baseline korvel to run in turn with it")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--args", default="")
    parser.add_argument("--vs-args", default="")
    parser.add_argument("--cores", default="0")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--members", default=DEFAULT_MEMBERS)
    args = parser.parse_args()
    os.sched_setaffinity(0, {int(core) for core in args.cores.split(",")})
    tested = (args.korvel, *shlex.split(args.args))
    programs = [tested] + ([(args.vs, *shlex.split(args.vs_args))] if args.vs else [])

    header = "| netlist | printed terms | korvel | peak |"
    rule = "|---|---|---|---|"
    if args.vs:
        header += " baseline | peak | time ratio | memory ratio |"
        rule += "---|---|---|---|"
    print(header)
    print(rule)
    with tempfile.TemporaryDirectory() as folder:
        for member in args.members.split(","):
            family, size = member.split(":")
            netlist = make_netlists.write(folder, family, int(size))
            runs = {program: [] for program in programs}
            for _ in range(args.runs):
                for program in programs:
                    runs[program].append(measured(program, netlist, args.timeout))
            wall, peak, status, terms = figures(runs[tested])
            ran = f"{wall:.3f} s" + ("" if status == 0 else f" (exit {status})")
            row = f"| {family} {size} | {terms:,} | {ran} | {peak:.0f} MiB |"
            if args.vs:
                base_wall, base_peak, base_status, _ = figures(runs[programs[1]])
                base = f"{base_wall:.3f} s" + ("" if base_status == 0 else f" (exit {base_status})")
                row += (f" {base} | {base_peak:.0f} MiB | {wall / base_wall:.3f} |"
                        f" {peak / base_peak:.2f} |")
            print(row, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
