"""Checks korvel's node norms, scaling and noise gains (one JSON object a line, from
--nodes --noise --bits 16 --format json) against scipy.signal. Exit 0 when all agree."""
import json
import math
import sys

import numpy as np
from scipy import signal

POINTS = 2 ** 16
BITS = 16
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def close(x, y, relative=1e-9):
    return abs(x - y) <= relative * max(abs(y), 1e-3)


def norms(b, a):
    impulse = np.zeros(POINTS)
    impulse[0] = 1.0
    h = signal.lfilter(b, a, impulse)
    _, response = signal.freqz(b, a, worN=POINTS)
    return np.sum(np.abs(h)), math.sqrt(np.sum(h * h)), np.max(np.abs(response))


def check_gain(name, gain):
    """The norms of one function; its (l1, l2, linf) from scipy, or None."""
    function = gain.get("function", {})
    if "b" not in function:
        check("problem" in gain, name + ": neither numbers nor a problem")
        return None
    b, a = function["b"], function["a"]
    if not gain["bounded"]:
        radius = max(abs(np.roots(a))) if len(a) > 1 else 0.0
        check(radius >= 1 - 1e-9, name + ": called unbounded, largest pole radius %g" % radius)
        check(gain["l1"] is None and gain["linf"] is None, name + ": unbounded norms not infinite")
        return (math.inf, math.inf, math.inf)
    l1, l2, linf = norms(b, a)
    check(close(gain["l1"], l1), "%s: l1 %r, scipy %r" % (name, gain["l1"], l1))
    check(close(gain["l2"], l2), "%s: l2 %r, scipy %r" % (name, gain["l2"], l2))
    # The refined peak may lie between the grid's points, never below them.
    check(linf * (1 - 1e-12) <= gain["linf"] <= linf * (1 + 1e-6),
          "%s: Linf %r, freqz %r" % (name, gain["linf"], linf))
    return (l1, l2, linf)


for line in open(sys.argv[1]):
    report = json.loads(line)
    file = report["file"]
    largest = {}
    for gain in report["nodes"]:
        found = check_gain("%s node %d" % (file, gain["node"]), gain)
        if found is None:
            continue
        for k, key in enumerate(("l1", "l2", "linf")):
            if key not in largest or found[k] > largest[key][0] * (1 + 1e-9):
                largest[key] = (found[k], gain["node"])
    for key, (norm, node) in largest.items():
        scale = report["scale"][key]
        expected = 0.0 if math.isinf(norm) else 1.0 / norm
        check(close(scale["factor"], expected, 1e-6) and scale["node"] == node,
              "%s: %s scale %r at node %d, expected %r at node %d"
              % (file, key, scale["factor"], scale["node"], expected, node))
    power = 0.0
    for source in report["noise"]["sources"]:
        found = check_gain("%s noise at node %d" % (file, source["node"]), source)
        if found is not None:
            power += found[1] ** 2
            squared = source["l2_squared"]
            check(squared is None if math.isinf(found[1]) else close(squared, found[1] ** 2),
                  "%s: ||G||^2 %r at node %d" % (file, squared, source["node"]))
    noise = report["noise"]
    if math.isinf(power):
        check(noise["power"] is None, file + ": infinite noise power not null")
        continue
    check(close(noise["power"], power), "%s: noise power %r, scipy %r" % (file, noise["power"], power))
    decibels = 10 * math.log10(power * 2.0 ** (-2 * BITS) / 12)
    check(abs(noise["dbfs"] - decibels) < 1e-6, "%s: noise %r dBFS, expected %r"
          % (file, noise["dbfs"], decibels))
    output = next(g for g in report["nodes"] if g["node"] == report["output"])
    amplitude = noise["scale_factor"] * norms(output["function"]["b"], output["function"]["a"])[2]
    snr = 10 * math.log10(amplitude ** 2 / 2) - decibels
    check(abs(noise["snr_db"] - snr) < 1e-4, "%s: SNR %r, expected %r" % (file, noise["snr_db"], snr))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
