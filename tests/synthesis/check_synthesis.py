"""pellan --synthesise checked from outside: for every structure and a random stable filter of
every order that fits, korvel gives back b and a, a re-save with F4 changes no byte, no edge of
the grid carries two elements, pellan --export draws it, and the cascade's sections are the ones
scipy.signal.zpk2sos makes.

    python3 check_synthesis.py BIN_DIR [--sampled] [--seed N]
"""
import argparse
import ast
import math
import os
import re
import subprocess
import sys
import tempfile

try:
    import numpy as np
    import scipy.signal
except ImportError:
    print("numpy and scipy are wanted", file=sys.stderr)
    sys.exit(77)

arguments = argparse.ArgumentParser()
arguments.add_argument("bin")
# The sanitizer tree, where every run is slow: only the lowest two and the highest two orders
# of each structure, which still meet every kind of section and the grid's edge.
arguments.add_argument("--sampled", action="store_true")
arguments.add_argument("--seed", type=int, default=20270101, help="of the random filters")
# ctest passes an empty argument where the tree is not the sanitizer's.
arguments = arguments.parse_args([a for a in sys.argv[1:] if a])
BIN = os.path.abspath(arguments.bin)
SAMPLED = arguments.sampled
PELLAN, KORVEL = os.path.join(BIN, "pellan"), os.path.join(BIN, "korvel")
# "lattice/all-pole" is the lattice of b = b0 over a, "lattice/ladder" the lattice-ladder.
STRUCTURES = ["df1", "df2", "tdf2", "fir", "tfir", "cascade", "lattice", "lattice/all-pole",
              "lattice/ladder", "parallel"]
FEED_FORWARD_ONLY = {"fir", "tfir", "lattice"}
MINIMUM_PHASE = {"lattice"}  # reflection coefficients inside (-1, 1)
# With --symbolic the values file holds every coefficient to full precision: korvel must give
# back the design's b and a to this, relative to their largest coefficient. The parallel form
# of a filter with many close poles can miss it: its sections' coefficients grow as the poles
# close in, and the sums of them that korvel forms in double precision lose the digits (with
# --seed 6 the order-14 filter, coefficients up to 2.5e7 for a b of at most 8: 2.1e-9, and as
# much with the coefficients solved exactly and then rounded to doubles).
SYMBOLIC_TOLERANCE = 1e-10
# Without it the netlist holds each coefficient to nine significant digits, and korvel is held
# to the b and a that those numbers, as written, make. Both korvel and this script round every
# product and sum they form, so they may differ in coefficient i by a few units of the double
# precision eps times c_i, the same formula taken over the coefficients' magnitudes (each
# subtraction made an addition): c_i / |b_i| is the condition of b_i in those numbers. The
# allowance is ROUNDINGS * (order + 1) such units: an expansion of order n rounds each term at
# most about 2n times.
ROUNDINGS = 4
EPS = np.finfo(float).eps
# Filters that random seeds found hard, checked whatever the seed: seven pole pairs, several
# near z = 0 (residues at the poles gave the parallel form 1.7e-10 against the design).
HARD_FILTERS = [
    ("parallel",
     [
      1.8424236259229057, 4.683489478908288, 5.111784890675138, 3.6440486263629897,
      5.681107647881126, 8.800064588033703, 8.001593138848433, 4.38497696223226, 3.563380981077349,
      3.7358286711534987, 2.7345821886617707, 1.4323719294833694, 1.6277324400591762,
      1.1989362317536123, 0.5037395979608728],
     [
      1.0, 0.0902032484719957, 0.2394596686919198, 0.2567415075252021, 0.4318812818082677,
      -0.28729065568353107, 0.06795789969942495, 0.07335609829931225, 0.011296814851790748,
      0.010767528123616275, 0.00778721525483253, 0.001886472586071781, 0.00030577565003382575,
      2.508461107002857e-05, 1.3698441482657922e-06]),
]
rng = np.random.default_rng(arguments.seed)
faults = []


def fault(what):
    faults.append(what)
    print("FAULT:", what, file=sys.stderr)


def run(program, *args, cwd=None):
    return subprocess.run([program, *args], capture_output=True, text=True, cwd=cwd, timeout=60)


def filter_for(structure, order):
    if structure == "lattice/all-pole":
        return np.array([rng.uniform(0.2, 2.0)]), random_filter(order, False)[1]
    if structure == "lattice/ladder":
        return random_filter(order, False)
    return random_filter(order, structure in FEED_FORWARD_ONLY, structure in MINIMUM_PHASE)


def random_filter(order, fir, minimum_phase=False):
    """b and a of a random stable filter: poles inside radius 0.95, zeros anywhere near the
    circle (inside radius 0.95 too for a minimum-phase one)."""
    def roots(count, radius):
        pairs = [r * np.exp(1j * t) for r, t in zip(rng.uniform(0.1, radius, count // 2),
                                                    rng.uniform(0.1, 3.0, count // 2))]
        real = list(rng.uniform(-radius, radius, count % 2))
        return np.array(pairs + [np.conj(p) for p in pairs] + real)
    b = rng.uniform(0.2, 2.0) * np.real(np.poly(roots(order, 0.95 if minimum_phase else 1.5)))
    a = np.array([1.0]) if fir else np.real(np.poly(roots(order, 0.95)))
    return b, a


def listed(v):
    return ",".join(repr(float(x)) for x in v)


def korvel_b_a(schematic, values):
    args = ["--numeric"] + (["--values", values] if values else []) + [schematic]
    result = run(KORVEL, *args)
    found = dict(re.findall(r"^  ([ab]) = (\[.*\])$", result.stdout, re.M))
    if result.returncode != 0 or len(found) != 2:
        return None, None
    return np.array(ast.literal_eval(found["b"])), np.array(ast.literal_eval(found["a"]))


def padded(*vectors):
    n = max(len(v) for v in vectors)
    return [np.pad(np.asarray(v, dtype=float), (0, n - len(v))) for v in vectors]


def relative_error(got, want):
    got, want = padded(got, want)
    return np.max(np.abs(got - want)) / np.max(np.abs(want))


def close(got, want, tolerance):
    return relative_error(got, want) <= tolerance


def written_numbers(schematic):
    """The numbers of the netlist's multiplier records, as korvel reads them."""
    netlist = open(schematic, encoding="latin-1").read().split("* Drawing")[0]
    return [float(x) for x in re.findall(r"^M +\d+ +\d+ +(\S+)", netlist, re.M)]


def as_written(values, numbers):
    """Each named value as the numeric netlist wrote it: the written number nearest it in
    magnitude (a feedback coefficient may be written negated), with the value's sign; 0 is
    left out of the netlist and stays 0."""
    magnitudes = np.abs(numbers)
    written = {}
    for name, x in values.items():
        if x == 0:
            written[name] = 0.0
            continue
        nearest = magnitudes[np.argmin(np.abs(magnitudes - abs(x)))]
        if abs(nearest - abs(x)) > 1e-8 * abs(x):
            return None
        written[name] = math.copysign(nearest, x)
    return written


def shared_edges(schematic):
    """Places where two elements meet on one edge of the grid, or a cell written twice."""
    cells, clashes = {}, []
    for line in open(schematic, encoding="latin-1"):
        m = re.match(r"^\* +(\d+) +(\d+) \[(.{76})\]", line)
        if not m:
            continue
        place = (int(m.group(1)), int(m.group(2)))
        if place in cells:
            clashes.append(place)
        text = m.group(3)
        cells[place] = {d: text[i] for d, i in (("L", 6), ("R", 24), ("U", 42), ("D", 60))}
    for (c, r), f in cells.items():
        right, below = cells.get((c + 1, r), {}), cells.get((c, r + 1), {})
        if f["R"] not in " O" and right.get("L", " ") not in " I":
            clashes.append((c, r))
        if f["D"] != " " and below.get("U", " ") != " ":
            clashes.append((c, r))
    return clashes


# A session in a folder without LOGO.PSC: "n" declines to create it, Esc ends the title.
def resaved_unchanged(folder, schematic):
    """Read in the editor and saved with F4, the file is as it was. The OUT record is taken
    out first, so that a file the save did not write cannot pass."""
    before = open(schematic, "rb").read()
    open(schematic, "wb").write(re.sub(rb"^OUT [^\n]*\n", b"", before, flags=re.M))
    name = os.path.splitext(os.path.basename(schematic))[0]
    with open(os.path.join(folder, "keys.txt"), "w") as keys:
        keys.write("n<Esc><F3>%s<Enter><F4><Enter>y" % name)
    result = run(PELLAN, "--headless", "--keys", "keys.txt", cwd=folder)
    after = open(schematic, "rb").read()
    open(schematic, "wb").write(before)
    return result.returncode == 0 and after == before


def inserted_b_a(folder, schematic, values):
    """b and a of a new drawing into which Ctrl-F3 inserted the schematic, saved with F4."""
    name = os.path.splitext(os.path.basename(schematic))[0]
    inserted = os.path.join(folder, "INSERTED.PSC")
    if os.path.exists(inserted):
        os.remove(inserted)
    with open(os.path.join(folder, "keys.txt"), "w") as keys:
        keys.write("n<Esc><Ctrl-F3>%s<Enter><F4>INSERTED<Enter>" % name)
    if run(PELLAN, "--headless", "--keys", "keys.txt", cwd=folder).returncode != 0:
        return None, None
    return korvel_b_a(inserted, values)


def values_of(path):
    return {n: float(v) for n, v in re.findall(r"^(\w+) = (\S+)$", open(path).read(), re.M)}


def check_sections(values, b, a, label):
    """The cascade's sections against zpk2sos of the same filter."""
    want = scipy.signal.zpk2sos(*scipy.signal.tf2zpk(b, a))
    for i, row in enumerate(want, 1):
        got = [values.get("B%d%d" % (i, k), 0.0) for k in range(3)] + \
              [1.0] + [-values.get("A%d%d" % (i, k), 0.0) for k in (1, 2)]
        if not np.allclose(got, row, rtol=1e-7, atol=1e-9 * np.max(np.abs(row))):
            fault("%s: section %d is %s, zpk2sos makes %s" % (label, i, got, list(row)))


# b and a of each structure from its named coefficients v. `minus` is what a subtraction does to
# a coefficient: negate it, or (for the magnitudes, with v's magnitudes) nothing.
def direct_b_a(v, order, minus=np.negative):
    return (np.array([v.get("B%d" % k, 0.0) for k in range(order + 1)]),
            np.r_[1, [minus(v.get("A%d" % k, 0.0)) for k in range(1, order + 1)]])


def cascade_b_a(v, order, minus=np.negative):
    want_b, want_a = np.array([1.0]), np.array([1.0])
    for i in range(1, (order + 1) // 2 + 1):
        want_b = np.convolve(want_b, [v.get("B%d%d" % (i, k), 0) for k in range(3)])
        want_a = np.convolve(want_a, [1] + [minus(v.get("A%d%d" % (i, k), 0)) for k in (1, 2)])
    return want_b, want_a


def all_pole_b_a(v, order, minus=np.negative):
    b, a = lattice_b_a(v, order)
    return np.array([v["B0"]]), b / v["B0"]


def parallel_b_a(v, order, minus=np.negative):
    """The sum of the sections and the direct term over their common denominator."""
    sections = sorted({int(n[1:-1]) for n in v if n[0] == "A"})
    dens = {i: np.r_[1, [minus(v.get("A%d%d" % (i, k), 0)) for k in (1, 2)]] for i in sections}
    a = np.array([1.0])
    for d in dens.values():
        a = np.convolve(a, d)
    direct = [v.get("C%d" % k, 0) for k in range(len([n for n in v if n[0] == "C"]))]
    b = np.convolve(direct, a) if direct else np.zeros(1)
    for i in sections:
        others = np.array([1.0])
        for j in sections:
            if j != i:
                others = np.convolve(others, dens[j])
        term = np.convolve([v.get("B%d%d" % (i, k), 0) for k in (0, 1)], others)
        n = max(len(b), len(term))
        b = np.pad(b, (0, n - len(b))) + np.pad(term, (0, n - len(term)))
    return np.trim_zeros(b, "b"), np.trim_zeros(a, "b")


def step_up(v, order):
    """A_0 ... A_order by the step-up recursion A_m(z) = A_m-1(z) + K_m z^-m A_m-1(1/z)."""
    polynomials = [np.array([1.0])]
    for m in range(1, order + 1):
        p = np.r_[polynomials[-1], 0]
        polynomials.append(p + v["K%d" % m] * p[::-1])
    return polynomials


def lattice_b_a(v, order, minus=np.negative):
    return v["B0"] * step_up(v, order)[-1], np.array([1.0])


def ladder_b_a(v, order, minus=np.negative):
    polynomials = step_up(v, order)
    b = sum(np.pad(v.get("V%d" % m, 0) * p[::-1], (0, order - m)) for m, p in enumerate(polynomials))
    return np.trim_zeros(b, "b"), polynomials[-1]


B_A = {"df1": direct_b_a, "df2": direct_b_a, "tdf2": direct_b_a, "fir": direct_b_a,
       "tfir": direct_b_a, "cascade": cascade_b_a, "lattice": lattice_b_a,
       "lattice/all-pole": all_pole_b_a, "lattice/ladder": ladder_b_a, "parallel": parallel_b_a}
# Per structure and mode, the worst figure seen: with --symbolic the relative error against the
# design, without it the error in units of eps times the magnitudes' formula (see ROUNDINGS).
worst = {}


def note(structure, mode, figure):
    key = (structure, mode)
    worst[key] = max(worst.get(key, 0.0), figure)


def written_b_a_fault(structure, order, got, schematic, symbolic_values):
    """Why korvel's b and a are not those the written numbers make, or None."""
    v = as_written(values_of(symbolic_values), written_numbers(schematic))
    if v is None:
        return "a coefficient is not written to nine digits"
    formula = B_A[structure]
    magnitudes = formula({n: abs(x) for n, x in v.items()}, order, np.abs)
    allowed = ROUNDINGS * (order + 1) * EPS
    for got_c, want_c, size_c in zip(got, formula(v, order), magnitudes):
        got_c, want_c, size_c = padded(got_c, want_c, size_c)
        units = np.max(np.abs(got_c - want_c) / (EPS * np.maximum(size_c, 1e-300)))
        note(structure, "numeric", units)
        if not np.all(np.abs(got_c - want_c) <= allowed * size_c):
            return "%s, the written numbers make %s (%.1f units of eps times their magnitudes)" % (
                got_c, want_c, units)
    return None


def largest_order(structure, folder):
    b, a = filter_for(structure, 40)
    result = run(PELLAN, "--synthesise", structure.split("/")[0], "--b", listed(b), "--a", listed(a),
                 os.path.join(folder, "BIG.PSC"))
    m = re.search(r"the largest that fits is order (\d+)", result.stderr)
    if result.returncode != 4 or not m or os.path.exists(os.path.join(folder, "BIG.PSC")):
        fault("%s of order 40: not refused with the largest order: %s" % (structure, result.stderr))
        return 0
    return int(m.group(1))


def check(structure, order, symbolic, b, a, folder):
    name = "%s%d%s" % (structure.split("/")[-1].upper(), order, "S" if symbolic else "")
    schematic = os.path.join(folder, name + ".PSC")
    values = os.path.join(folder, name + ".values") if symbolic else None
    label = "%s order %d%s" % (structure, order, " --symbolic" if symbolic else "")
    result = run(PELLAN, "--synthesise", structure.split("/")[0], "--b", listed(b), "--a",
                 listed(a), *(["--symbolic"] if symbolic else []), schematic)
    if result.returncode != 0:
        fault("%s: %s" % (label, result.stderr))
        return
    text = open(schematic, encoding="latin-1").read()
    if "* Warning!" in text.split("* Drawing")[0]:
        fault("%s: the netlist holds a warning" % label)
    got_b, got_a = korvel_b_a(schematic, values)
    if got_b is None:
        fault("%s: korvel gave no b and a" % label)
        return
    if symbolic:
        want_b, want_a = b / a[0], a / a[0]
        error = max(relative_error(got_b, want_b), relative_error(got_a, want_a))
        note(structure, "symbolic", error)
        if error > SYMBOLIC_TOLERANCE:
            fault("%s: korvel gives b %s a %s, wanted b %s a %s (relative error %.2g; made by "
                  "--b %s --a %s)" % (label, got_b, got_a, want_b, want_a, error, listed(b), listed(a)))
        if structure == "cascade":
            check_sections(values_of(values), b, a, label)
    else:
        # The symbolic run's values file names the coefficients that this netlist holds.
        why = written_b_a_fault(structure, order, (got_b, got_a), schematic,
                                os.path.join(folder, name + "S.values"))
        if why:
            fault("%s: korvel gives %s" % (label, why))
    if symbolic:
        inserted = inserted_b_a(folder, schematic, values)
        if inserted[0] is None or not (close(inserted[0], got_b, 1e-12) and
                                       close(inserted[1], got_a, 1e-12)):
            fault("%s: inserted with Ctrl-F3 and saved, it is %s / %s" % (label, *inserted))
    if shared_edges(schematic):
        fault("%s: two elements on one edge at %s" % (label, shared_edges(schematic)))
    if not resaved_unchanged(folder, schematic):
        fault("%s: saving it again with F4 changes it" % label)
    picture = os.path.join(folder, name + ".svg")
    exported = run(PELLAN, "--export", picture, "--labels", schematic)
    if exported.returncode != 0 or not open(picture).read().startswith("<?xml"):
        fault("%s: --export does not draw it: %s" % (label, exported.stderr))


def main():
    with tempfile.TemporaryDirectory(prefix="synthesis_%d_" % os.getpid()) as folder:
        for structure in STRUCTURES:
            largest = largest_order(structure, folder)
            print("%s: largest order %d" % (structure, largest))
            for order in range(1, largest + 1):
                b, a = filter_for(structure, order)  # drawn for every order: the same filters
                if SAMPLED and order not in (1, 2, largest - 1, largest):
                    continue
                # The symbolic run first: its values file checks the numeric cascade.
                for symbolic in (True, False):
                    check(structure, order, symbolic, b, a, folder)
        for structure, b, a in HARD_FILTERS:
            for symbolic in (True, False):
                check(structure, len(a) - 1, symbolic, np.array(b), np.array(a), folder)
    for (structure, mode), figure in sorted(worst.items()):
        print("%s %s: worst %s %.3g" % (structure, mode, "relative error" if mode == "symbolic"
                                          else "units of eps", figure))
    print("seed %d: %d faults" % (arguments.seed, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
