#!/usr/bin/python3
"""korvel's start-up: whole-process wall times of a plain text run and of --help, against
/bin/true, in interleaved rounds (each command once a round), pinned to one core.

    bench/startup.py [--korvel PATH] [--rounds N] [--core C]

Prints the median of each and its ratio to /bin/true's, and the shared libraries the text run
loads.
"""
import argparse
import os
import statistics
import subprocess
import time

here = os.path.dirname(os.path.abspath(__file__))
parser = argparse.ArgumentParser()
parser.add_argument("--korvel", default=os.path.join(here, "..", "build", "bin", "korvel"))
parser.add_argument("--rounds", type=int, default=300)
parser.add_argument("--core", type=int, default=0)
args = parser.parse_args()
os.sched_setaffinity(0, {args.core})

biquad = os.path.join(here, "..", "examples", "DF2.PSC")
commands = {
    f"korvel {os.path.relpath(biquad)}": [args.korvel, biquad],
    "korvel --help": [args.korvel, "--help"],
    "/bin/true": ["/bin/true"],
}
times = {name: [] for name in commands}
for _ in range(args.rounds):
    for name, words in commands.items():
        start = time.perf_counter()
        subprocess.run(words, stdout=subprocess.DEVNULL, check=True)
        times[name].append(time.perf_counter() - start)
baseline = statistics.median(times["/bin/true"])
for name, samples in times.items():
    median = statistics.median(samples)
    print(f"{name:<32} {median * 1000:6.2f} ms  {median / baseline:5.2f} x /bin/true")
loaded = subprocess.run([args.korvel, biquad], env={**os.environ, "LD_TRACE_LOADED_OBJECTS": "1"},
                        capture_output=True, text=True).stdout
libraries = [line.split()[0] for line in loaded.splitlines() if "=>" in line]
print(f"shared libraries loaded by the text run: {len(libraries)} ({', '.join(libraries)})")
