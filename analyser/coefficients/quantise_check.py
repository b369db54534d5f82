"""Checks korvel's rounded filters (--quantise, JSON) against an independent computation.

Reads a JSON list of cases: the netlist file, the symbols' values, the bits, the rounding,
the band and korvel's JSON object. For each case it rounds the coefficients itself, solves the
node equations of the netlist at points of the unit circle (each node the sum of its incoming
branches), and compares: the rounded values, b and a of the exact and the rounded filter, the
roots (numpy), the stability, and the largest deviation of |H| in dB against scipy.signal.freqz
on 2^16 points. Prints one line per fault; exits 1 when there was one.
"""
import json
import sys

import numpy as np
from scipy import signal


def rounded(x, bits, mode):
    s = x * 2.0 ** bits
    whole = np.trunc(s) if mode == "truncate" else np.sign(s) * np.floor(abs(s) + 0.5)
    return float(whole) / 2.0 ** bits


def records(path):
    """(line number, name, from, to, number) of every record."""
    lines = open(path, "rb").read().decode("latin-1").splitlines()
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("*"):
            continue
        fields = line.split()
        name = fields[0].upper()
        nodes = [int(f) for f in fields[1:3]] + [0] * (3 - len(fields[:3]))
        yield number, name, nodes[0], nodes[1], float(fields[3]) if len(fields) > 3 else 0.0


def branches(path, values, bits=None, mode=None):
    """(from, to, gain, delayed) of every branch; input and output node."""
    if bits is not None:
        values = {name: rounded(value, bits, mode) for name, value in values.items()}
    result, ends = [], {}
    for _, name, frm, to, number in records(path):
        if name[0] in "IO":
            ends[name[0]] = frm
            continue
        if bits is not None and number != 0.0:
            number = rounded(number, bits, mode)
            if number == 0.0:
                continue  # the branch rounds away
        delayed = name[0] == "D"
        if number != 0.0:
            gain = number
        elif delayed:
            gain = 1.0
        elif name.startswith("!"):
            gain = 1.0 / values[name[1:]]
        else:
            gain = values[name]
        result.append((frm, to, gain, delayed))
    return result, ends["I"], ends["O"]


def response(path, values, omegas, bits=None, mode=None):
    parts, source, sink = branches(path, values, bits, mode)
    nodes = sorted({n for f, t, _, _ in parts for n in (f, t)} | {source, sink})
    index = {n: i for i, n in enumerate(nodes)}
    out = []
    for omega in omegas:
        zinv = np.exp(-1j * omega)
        m = np.eye(len(nodes), dtype=complex)
        for f, t, gain, delayed in parts:
            m[index[t], index[f]] -= gain * (zinv if delayed else 1.0)
        e = np.zeros(len(nodes), dtype=complex)
        e[index[source]] = 1.0
        out.append(np.linalg.solve(m, e)[index[sink]])
    return np.array(out)


def check_roots(name, found, multiplicities, coefficients, faults):
    expected = np.roots(coefficients)
    ours = [complex(*r) for r, m in zip(found, multiplicities) for _ in range(int(m))]
    if len(ours) != len(expected):
        faults.append(f"{name}: {len(ours)} roots, numpy finds {len(expected)}")
        return
    for r in expected:
        nearest = min(ours, key=lambda o: abs(o - r))
        if abs(nearest - r) > 1e-6 * max(1.0, abs(r)):
            faults.append(f"{name}: numpy's root {r} is {abs(nearest - r)} from korvel's")


def largest_deviation(b, a, bq, aq, omegas):
    _, h = signal.freqz(b, a, worN=omegas)
    _, hq = signal.freqz(bq, aq, worN=omegas)
    h, hq = np.abs(h), np.abs(hq)
    shared_zero = np.maximum(h, hq) <= 1e-9 * np.max(h)  # their ratio is rounding noise
    with np.errstate(divide="ignore", invalid="ignore"):
        d = np.abs(20 * np.log10(hq) - 20 * np.log10(h))
    return np.nanmax(np.where(shared_zero, 0.0, d))


def check(case, faults):
    path, values, bits, mode = case["file"], case["values"], case["bits"], case["rounding"]
    k = case["korvel"]
    q = k["quantised"]
    label = f"{path} {bits} bits {mode}"
    if "b" not in q:
        faults.append(f"{label}: no rounded filter: {q}")
        return
    numbers = {line: n for line, name, *_, n in records(path)
                if name[0] not in "IO" and n not in (0.0, 1.0, -1.0)}
    listed = {c["line"] for c in q["coefficients"] if "line" in c}
    if listed != set(numbers):
        faults.append(f"{label}: numbers on lines {sorted(numbers)}, korvel rounded {sorted(listed)}")
    for c in q["coefficients"]:
        exact = values[c["name"]] if "name" in c else numbers.get(c["line"])
        if c["exact"] != exact or c["rounded"] != rounded(exact, bits, mode):
            faults.append(f"{label}: {c} should be {exact} rounded to {rounded(exact, bits, mode)}")

    probe = np.linspace(0.05, np.pi - 0.05, 64)
    for what, b, a, rounding in (("exact", k["b"], k["a"], None), ("rounded", q["b"], q["a"], bits)):
        _, h = signal.freqz(b, a, worN=probe)
        solved = response(path, values, probe, rounding, mode)
        err = np.max(np.abs(h - solved) / np.maximum(1.0, np.abs(solved)))
        if err > 1e-9:
            faults.append(f"{label}: {what} b, a differ from the netlist's response by {err}")
    length = max(len(q["a"]), len(q["b"]))
    pad = lambda c: list(c) + [0.0] * (length - len(c))
    check_roots(label + " poles", q["poles"], q["poles_multiplicities"], pad(q["a"]), faults)
    if q["b"][0] != 0.0:
        check_roots(label + " zeros", q["zeros"], q["zeros_multiplicities"], pad(q["b"]), faults)
    stable = bool(np.all(np.abs(np.roots(pad(q["a"]))) < 1.0))
    if stable != q["stable"]:
        faults.append(f"{label}: stable {q['stable']}, numpy says {stable}")

    bands = [("whole", (0.0, np.pi), q["deviation_db"])]
    if "band" in q:
        bands.append(("band", tuple(q["band"]), q["band_deviation_db"]))
    for what, (low, high), reported in bands:
        grid = largest_deviation(k["b"], k["a"], q["b"], q["a"], np.linspace(low, high, 2 ** 16))
        if reported is None:  # infinite: a zero of one response on the unit circle
            if not grid > 30.0:
                faults.append(f"{label} {what}: korvel says infinite, the grid's largest is {grid} dB")
        elif not (reported * (1 - 1e-3) - 1e-9 <= grid <= reported + 1e-7):
            faults.append(f"{label} {what}: korvel {reported} dB, freqz on 2^16 points {grid} dB")


def main():
    cases = json.load(open(sys.argv[1]))
    faults = []
    for case in cases:
        check(case, faults)
    for fault in faults:
        print(fault)
    print(f"{len(cases)} cases checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
