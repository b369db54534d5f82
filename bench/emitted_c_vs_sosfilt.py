#!/usr/bin/python3
"""The C that korvel --emit c writes for a cascade of 16 second-order sections, against
scipy.signal.sosfilt on the same filter and the same 10^7 samples, in paired runs.

    bench/emitted_c_vs_sosfilt.py build/bin/korvel [PAIRS]

Prints each pair's times and the ratio sosfilt / emitted C (above 1: the emitted C is faster),
then the median ratio. The outputs are compared too (the two compute the same H(z) in
different structures, so they agree to rounding only)."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy import signal

SAMPLES = 10**7
SECTIONS = 16


def cascade_netlist(sos):
    """Each section a direct form II: node 4k+1 in, 4k+2 the sum, 4k+3 and 4k+4 its delays."""
    lines = ["IN 1", "OUT %d" % (4 * SECTIONS + 1)]
    for k, (b0, b1, b2, _, a1, a2) in enumerate(sos):
        i, s, t1, t2, o = (4 * k + n for n in range(1, 6))
        lines += ["M %d %d 1.0" % (i, s), "D %d %d" % (s, t1), "D %d %d" % (t1, t2),
                  "M %d %d %.17g" % (t1, s, -a1), "M %d %d %.17g" % (t2, s, -a2),
                  "M %d %d %.17g" % (s, o, b0), "M %d %d %.17g" % (t1, o, b1),
                  "M %d %d %.17g" % (t2, o, b2)]
    return "\r\n".join(lines) + "\r\n"


DRIVER = r"""
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
int main(int argc, char **argv) {
  size_t n = %d, got;
  double *in = malloc(n * sizeof *in), *out = malloc(n * sizeof *out);
  FILE *f = argc > 2 ? fopen(argv[1], "rb") : NULL;
  struct timespec t0, t1;
  cascade_state s;
  if (!in || !out || !f) return 1;
  got = fread(in, sizeof *in, n, f);
  fclose(f);
  if (got != n) return 1;
  cascade_init(&s);
  clock_gettime(CLOCK_MONOTONIC, &t0);
  cascade_run(&s, in, out, n);
  clock_gettime(CLOCK_MONOTONIC, &t1);
  printf("%%.9f\n", (t1.tv_sec - t0.tv_sec) + 1e-9 * (t1.tv_nsec - t0.tv_nsec));
  f = fopen(argv[2], "wb");
  if (!f) return 1;
  fwrite(out, sizeof *out, n, f);
  fclose(f);
  return 0;
}
"""


def main():
    korvel = sys.argv[1]
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    sos = signal.butter(2 * SECTIONS, 0.2, output="sos")
    x = np.random.default_rng(1).uniform(-1, 1, SAMPLES)
    with tempfile.TemporaryDirectory() as folder:
        netlist = os.path.join(folder, "cascade.psc")
        with open(netlist, "w", newline="") as f:
            f.write(cascade_netlist(sos))
        code = subprocess.run([korvel, "--emit", "c", "--name", "cascade", netlist],
                              check=True, capture_output=True, text=True).stdout
        source = os.path.join(folder, "cascade.c")
        with open(source, "w") as f:
            # clock_gettime under -std=c99
            f.write("#define _POSIX_C_SOURCE 199309L\n" + code + DRIVER % SAMPLES)
        program = os.path.join(folder, "cascade")
        subprocess.run(["cc", "-O2", "-std=c99", "-Wall", "-Wextra", "-Werror", "-o", program,
                        source], check=True)
        x_file = os.path.join(folder, "x.bin")
        y_file = os.path.join(folder, "y.bin")
        x.tofile(x_file)
        ratios = []
        for pair in range(pairs):
            emitted = float(subprocess.run([program, x_file, y_file], check=True,
                                           capture_output=True, text=True).stdout)
            start = time.perf_counter()
            expected = signal.sosfilt(sos, x)
            scipy_time = time.perf_counter() - start
            ratios.append(scipy_time / emitted)
            print("pair %d: emitted C %.3f s, sosfilt %.3f s, ratio %.2f"
                  % (pair + 1, emitted, scipy_time, ratios[-1]))
        y = np.fromfile(y_file)
        error = np.max(np.abs(y - expected)) / np.max(np.abs(expected))
        print("largest difference of the outputs, relative: %.3g" % error)
        print("median ratio sosfilt / emitted C: %.2f" % statistics.median(ratios))


if __name__ == "__main__":
    main()
