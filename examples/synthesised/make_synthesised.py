#!/usr/bin/python3
"""Re-makes the synthesised examples from two scipy.signal designs: a fourth-order
Butterworth low-pass (cut-off 0.25 of the Nyquist frequency) for the recursive structures, and
the minimum-phase form of a 9-tap windowed low-pass for the feed-forward ones (a lattice needs
its zeros inside the unit circle). Each structure is drawn by pellan --synthesise with
symbolic coefficients and their values beside it, and exported with its labels.

    examples/synthesised/make_synthesised.py [PELLAN]   (default: build/bin/pellan)
"""
import os
import subprocess
import sys

import numpy as np
import scipy.signal

here = os.path.dirname(os.path.abspath(__file__))
pellan = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                         os.path.join(here, "..", "..", "build", "bin", "pellan"))

b, a = scipy.signal.butter(4, 0.25)
fir = scipy.signal.minimum_phase(scipy.signal.firwin(9, 0.3), method="homomorphic")
np.savetxt(os.path.join(here, "butter4.sos"), scipy.signal.tf2sos(b, a))


def listed(v):
    return ",".join(repr(float(x)) for x in v)


# File name: the structure and where its coefficients come from. ALLPOLE is the lattice of the
# Butterworth's poles alone, with its gain at DC of 1; LADDER the whole Butterworth as a
# lattice-ladder.
designs = {
    "DF1": ("df1", ["--b", listed(b), "--a", listed(a)]),
    "DF2": ("df2", ["--b", listed(b), "--a", listed(a)]),
    "TDF2": ("tdf2", ["--b", listed(b), "--a", listed(a)]),
    "CASCADE": ("cascade", ["--sos", os.path.join(here, "butter4.sos")]),
    "PARALLEL": ("parallel", ["--b", listed(b), "--a", listed(a)]),
    "FIR": ("fir", ["--b", listed(fir)]),
    "TFIR": ("tfir", ["--b", listed(fir)]),
    "LATTICE": ("lattice", ["--b", listed(fir)]),
    "ALLPOLE": ("lattice", ["--b", listed([sum(a)]), "--a", listed(a)]),
    "LADDER": ("lattice", ["--b", listed(b), "--a", listed(a)]),
}
for file_name, (structure, source) in designs.items():
    name = os.path.join(here, file_name)
    subprocess.run([pellan, "--synthesise", structure, *source, "--symbolic", name + ".PSC"],
                   check=True)
    subprocess.run([pellan, "--export", name + ".svg", "--labels", name + ".PSC"], check=True)
    print(file_name + ".PSC")
