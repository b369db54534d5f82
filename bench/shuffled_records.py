#!/usr/bin/env python3
"""korvel on netlists whose records are shuffled, against the same netlist in order.

    shuffled_records.py [--korvel PATH] [--shuffles N] [--families chain,cascade,...]
                        [--sizes 10,30,50] [--timeout S] [--seed K]

The netlists are those of make_netlists.py (chain, cascade, lattice, dense, ...). For each
family member: the ordered netlist is run five times (median of the CPU time, user plus
system), then N shuffles of its lines, each once; a shuffle slower than twice the ordered
median is run twice more and its fastest run counts, as the machine is shared. A row per
member: the ordered time, the shuffles' median and slowest time, the slowest over the ordered
time, how many shuffles were refused (exit status other than 0) or ran past the timeout while
the ordered netlist was not, and how many printed other text than the ordered netlist (the
order of the terms follows the order of first appearance in the walk, which the numbering of
the nodes, and so the record order, decides). Exit status 1 when some shuffle was refused or
timed out where the ordered netlist was not, or took more than twice its time.
"""
import argparse
import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers"))
import make_netlists  # noqa: E402

# Family members up to 50 nodes after series reduction.
DEFAULT_SIZES = {
    "chain": [10, 20, 30, 38, 44, 50],
    "cascade": [2, 4, 6, 8],
    "numeric": [12, 14, 16],
    "direct": [8, 16, 32],
    "lattice": [4, 8, 12],
    "dense": [6, 8, 10],
    "densenum": [6, 8, 10],
}


def run(korvel, path, timeout):
    """Wall seconds of one run, its exit status (None past the timeout) and its output."""
    start = time.monotonic()
    process = subprocess.Popen([korvel, path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return time.monotonic() - start, None, b""
    return time.monotonic() - start, process.returncode, output


def cpu_run(korvel, path, timeout):
    """As run, timed by the child's own CPU time (wall time past the timeout)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    wall, status, output = run(korvel, path, timeout)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return (cpu if status is not None else wall), status, output


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--korvel", default="build/bin/korvel")
    parser.add_argument("--shuffles", type=int, default=100)
    parser.add_argument("--families", default=",".join(DEFAULT_SIZES))
    parser.add_argument("--sizes", default="", help="sizes for every family named")
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    failed = False
    print(f"{'netlist':<14} {'ordered':>9} {'median':>9} {'slowest':>9} {'ratio':>6} "
          f"{'refused':>8} {'other text':>10}")
    with tempfile.TemporaryDirectory(prefix=f"shuffled_{os.getpid()}_") as folder:
        for family in args.families.split(","):
            sizes = ([int(s) for s in args.sizes.split(",")] if args.sizes
                     else DEFAULT_SIZES[family])
            for size in sizes:
                ordered_path = make_netlists.write(folder, family, size)
                with open(ordered_path, newline="") as file:
                    lines = file.read().split("\r\n")[:-1]
                runs = [cpu_run(args.korvel, ordered_path, args.timeout) for _ in range(5)]
                ordered = statistics.median(r[0] for r in runs)
                ordered_status, ordered_text = runs[0][1], runs[0][2]
                rng = random.Random(args.seed * 1000003 + size)
                times, refused, other = [], 0, 0
                shuffled_path = os.path.join(folder, "shuffled.net")
                for _ in range(args.shuffles):
                    rng.shuffle(lines)
                    with open(shuffled_path, "w", newline="") as file:
                        file.write("".join(line + "\r\n" for line in lines))
                    seconds, status, text = cpu_run(args.korvel, shuffled_path, args.timeout)
                    if status is not None and seconds > 2 * ordered:
                        seconds = min([seconds] + [cpu_run(args.korvel, shuffled_path,
                                                           args.timeout)[0] for _ in range(2)])
                    times.append(seconds)
                    refused += status != ordered_status
                    other += status == 0 and text != ordered_text
                slowest = max(times)
                ratio = slowest / ordered if ordered > 0 else float("inf")
                # A few milliseconds are the start of the process and the machine's noise.
                too_slow = ratio > 2 and slowest > 0.005
                failed |= refused > 0 or too_slow
                print(f"{family + ' ' + str(size):<14} {ordered:>8.3f}s "
                      f"{statistics.median(times):>8.3f}s {slowest:>8.3f}s {ratio:>6.2f} "
                      f"{refused:>8} {other:>10}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
