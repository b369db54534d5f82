#!/usr/bin/python3
"""Draws one filter as three structures and prints korvel's figures for them side by side.

The filter is a fourth-order elliptic low-pass from scipy.signal (0.5 dB ripple, 40 dB stop-band
attenuation, edge at 0.3 of the Nyquist frequency). pellan --synthesise draws it as a direct
form II, as a cascade of two direct-form II sections and as a lattice-ladder, each with symbolic
coefficients and their values in a .values file beside it; korvel then gives, for each, the
largest L-infinity gain from the input to any node, the round-off noise at the output for 16-bit
words (15 fraction bits) with the input scaled by that gain, the coefficient whose change moves
|H| most, the coefficient that moves a pole fastest, and the largest deviation of \\|H\\| after rounding the coefficients to 12 fraction bits.

    examples/compare/make_compare.py [BIN [FOLDER]]

BIN holds pellan and korvel (default build/bin); FOLDER is where the files go (default this
folder). The table goes to standard output in Markdown, as examples/compare/README.md shows it.
"""
import json
import os
import subprocess
import sys

import numpy as np
import scipy.signal

here = os.path.dirname(os.path.abspath(__file__))
bin_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(here, "..", "..", "build", "bin"))
out_dir = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else here
pellan = os.path.join(bin_dir, "pellan")
korvel = os.path.join(bin_dir, "korvel")

b, a = scipy.signal.ellip(4, 0.5, 40, 0.3)
np.savetxt(os.path.join(out_dir, "ellip4.sos"), scipy.signal.tf2sos(b, a))


def listed(v):
    return ",".join(repr(float(x)) for x in v)


structures = [
    ("DF2", "direct form II", "df2", ["--b", listed(b), "--a", listed(a)]),
    ("CASCADE", "cascade of two sections", "cascade",
     ["--sos", os.path.join(out_dir, "ellip4.sos")]),
    ("LADDER", "lattice-ladder", "lattice", ["--b", listed(b), "--a", listed(a)]),
]


def korvel_json(name, *options):
    run = subprocess.run([korvel, "--values", name + ".values", "--format", "json", *options,
                          name + ".PSC"], check=True, capture_output=True, text=True)
    return json.loads(run.stdout)


def decibels(value):
    return "infinite" if value is None else f"{value:.3g} dB"


passband_edge = 0.3 * np.pi
rows = []
for file_name, title, structure, source in structures:
    name = os.path.join(out_dir, file_name)
    subprocess.run([pellan, "--synthesise", structure, *source, "--symbolic", name + ".PSC"],
                   check=True)
    subprocess.run([pellan, "--export", name + ".svg", "--labels", name + ".PSC"], check=True)
    gains = korvel_json(name, "--nodes", "--noise", "--bits", "15", "--scale", "linf")
    peak = max((node for node in gains["nodes"] if node.get("bounded")),
               key=lambda node: node["linf"])
    coefficients = korvel_json(name, "--sensitivity", "--quantise", "12",
                               "--band", f"0:{passband_edge!r}")
    most = max(coefficients["sensitivity"], key=lambda k: k["largest_magnitude_slope"])
    fastest = max(((k["symbol"], abs(complex(*move))) for k in coefficients["sensitivity"]
                   for move in k["pole_moves"] if move is not None), key=lambda m: m[1])
    rows.append((f"{title} (`{file_name}.PSC`)",
                 f"{peak['linf']:.3g} (node {peak['node']})",
                 f"{gains['noise']['dbfs']:.1f} dB",
                 f"{gains['noise']['snr_db']:.1f} dB",
                 f"{most['symbol']} ({most['largest_magnitude_slope']:.3g})",
                 f"{fastest[0]} ({fastest[1]:.3g})",
                 decibels(coefficients["quantised"]["deviation_db"]),
                 decibels(coefficients["quantised"]["band_deviation_db"])))

print("| structure | largest node L∞ gain | output noise (16 bits) | SNR of a full-scale sine "
      "| most sensitive coefficient (max ∂\\|H\\|/∂k) | fastest pole (max \\|∂p/∂k\\|) | deviation of \\|H\\| after rounding to 12 bits: "
      "whole band | pass band |")
print("|---|---|---|---|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
