#!/usr/bin/python3
"""examples/compare/ is what its script makes with the programs of this build: the same
schematics and values byte for byte, and the table its README shows.

    tests/compare_example_check.py BIN
"""
import filecmp
import os
import subprocess
import sys
import tempfile

try:
    import scipy.signal  # noqa: F401
except ImportError:
    print("scipy is not installed")
    sys.exit(77)

here = os.path.dirname(os.path.abspath(__file__))
example = os.path.join(here, "..", "examples", "compare")
with tempfile.TemporaryDirectory() as folder:
    table = subprocess.run([sys.executable, os.path.join(example, "make_compare.py"), sys.argv[1],
                            folder], check=True, capture_output=True, text=True).stdout
    faults = [name for name in sorted(os.listdir(folder)) if name.endswith((".PSC", ".values"))
              and not filecmp.cmp(os.path.join(folder, name), os.path.join(example, name),
                                  shallow=False)]
with open(os.path.join(example, "README.md"), encoding="utf-8") as readme:
    if table not in readme.read():
        faults.append("README.md's table; the script prints:\n" + table)
for fault in faults:
    print("differs from examples/compare/: " + fault)
sys.exit(1 if faults else 0)
