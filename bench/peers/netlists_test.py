#!/usr/bin/env python3
"""The benchmark netlists mean what their family says, and compare.py reads korvel's text right.

    netlists_test.py KORVEL [--ginac GINAC_TRANSFER] [--flint FLINT_TRANSFER]

Small members of every family go through korvel; its printed H(z), evaluated by compare.py at
a random point, must equal the solution of (I - T) x = e(input) there, found here by Gaussian
elimination on the netlist's own branches (within the rounding of the printed numbers), and that
solution must be the family's textbook transfer function. The peers (SymPy where it is
installed, the GiNaC and FLINT programs when they are named, the latter with each method) must
solve a netlist of more than 200 lines whole, and compare.py must fail when a peer disagrees or
fails."""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402
import make_netlists  # noqa: E402

KORVEL = None
GINAC = None
FLINT = None
HERE = os.path.dirname(os.path.abspath(__file__))


def solved_transfer(netlist_text, point):
    """x(output) / u of the graph at the point, by elimination over floats."""
    branches, source, sink = [], 0, 0
    for line in netlist_text.split("\r\n"):
        fields = line.split()
        if not fields:
            continue
        name, from_node, to_node = fields[0].upper(), int(fields[1]), int(fields[2])
        if name == "IN":
            source = from_node
        elif name == "OUT":
            sink = from_node
        elif name == "D":
            branches.append((from_node, to_node, point["Q"]))
        elif name == "M":
            branches.append((from_node, to_node, float(fields[3])))
        else:
            branches.append((from_node, to_node, point[name]))
    nodes = sorted({n for b in branches for n in b[:2]} | {source, sink})
    index = {node: i for i, node in enumerate(nodes)}
    size = len(nodes)
    matrix = [[1.0 if r == c else 0.0 for c in range(size)] + [1.0 if r == index[source] else 0.0]
              for r in range(size)]
    for from_node, to_node, value in branches:
        matrix[index[to_node]][index[from_node]] -= value
    for column in range(size):
        pivot = max(range(column, size), key=lambda r: abs(matrix[r][column]))
        matrix[column], matrix[pivot] = matrix[pivot], matrix[column]
        for row in range(size):
            if row != column:
                factor = matrix[row][column] / matrix[column][column]
                matrix[row] = [a - factor * b for a, b in zip(matrix[row], matrix[column])]
    return matrix[index[sink]][size] / matrix[index[sink]][index[sink]]


def polynomial(coefficients, q):
    return sum(c * q ** k for k, c in enumerate(coefficients))


def closed_form(family, size, p):
    """The family's textbook H at the point p; None where the graph is its only definition."""
    q = p["Q"]
    if family in ("cascade", "numeric"):
        value = 1.0
        for k in range(1, size + 1):
            if family == "cascade":
                b = [p[f"B{k}{i}"] for i in range(3)]
                a = [p[f"A{k}1"], p[f"A{k}2"]]
            else:
                b, a = [1.0, 2.0, 1.0], [-(0.25 + 0.03125 * (k - 1)), -(0.5 + 0.015625 * (k - 1))]
            value *= polynomial(b, q) / polynomial([1.0, -a[0], -a[1]], q)
        return value
    if family == "direct":
        return (polynomial([p[f"B{k}"] for k in range(size + 1)], q)
                / polynomial([1.0] + [-p[f"A{k}"] for k in range(1, size + 1)], q))
    if family == "lattice":  # step-up recursion: A(m) = A(m-1) + K(m) z^-m A(m-1)(1/z)
        a = [1.0]
        for m in range(1, size + 1):
            a = [x + p[f"K{m}"] * y for x, y in zip(a + [0.0], [0.0] + a[::-1])]
        return 1.0 / polynomial(a, q)
    if family == "chain":  # continuant: d(k) = d(k-1) - A(k-1) z^-1 d(k-2)
        before, current = 1.0, 1.0
        for k in range(1, size):
            before, current = current, current - p["A"] * q * before
        return p["A"] ** (size - 1) / current
    return None


def korvel_text(netlist_text):
    with tempfile.NamedTemporaryFile("w", suffix=".net", newline="", delete=False) as file:
        file.write(netlist_text)
    try:
        result = subprocess.run([KORVEL, file.name], capture_output=True, timeout=120)
    finally:
        os.unlink(file.name)
    return result.returncode, result.stdout.decode("utf-8")


def point_for(netlist_text, seed):
    generator = random.Random(seed)
    point = {"Q": round(generator.uniform(0.2, 0.5), 3)}
    for line in netlist_text.split("\r\n"):
        fields = line.split()
        if fields and fields[0] not in ("IN", "OUT", "D", "M"):
            point[fields[0].upper()] = round(generator.uniform(0.1, 0.6), 3)
    return point


class FamiliesTest(unittest.TestCase):
    CASES = [("cascade", 1), ("cascade", 3), ("numeric", 2), ("numeric", 4), ("direct", 2),
             ("direct", 7), ("lattice", 2), ("lattice", 5), ("chain", 4), ("chain", 20),
             ("chain", 100),  # lines that fill the 80 columns and run on, also inside a word
             ("dense", 3), ("dense", 5), ("densenum", 4), ("densenum", 6)]

    def test_korvel_prints_the_graphs_transfer_function(self):
        for family, size in self.CASES:
            text = make_netlists.FAMILIES[family][0](size).text()
            status, output = korvel_text(text)
            for seed in range(3):
                with self.subTest(family=family, size=size, seed=seed):
                    self.assertEqual(status, 0, output)
                    point = point_for(text, f"{family}{size}/{seed}")
                    value, relative = compare.evaluate_korvel(output, point)
                    expected = solved_transfer(text, point)
                    textbook = closed_form(family, size, point)
                    if textbook is not None:
                        self.assertAlmostEqual(expected, textbook, delta=1e-9 * abs(textbook))
                    self.assertAlmostEqual(value, expected,
                                           delta=relative * abs(expected) + 1e-9 * abs(expected))

    def test_a_changed_number_or_symbol_is_noticed(self):
        text = make_netlists.numeric(1).text()
        _, output = korvel_text(text)
        point = point_for(text, "changed")
        expected = solved_transfer(text, point)
        for old, new in [("0.250 z^(-1)", "0.251 z^(-1)"), ("+ 2 z^(-1)", "+ 3 z^(-1)"),
                         ("+ z^(-2)", "+ z^(-3)"), ("+ 0.500 z^(-2)", "- 0.500 z^(-2)")]:
            with self.subTest(change=new):
                self.assertIn(old, output)
                value, relative = compare.evaluate_korvel(output.replace(old, new, 1), point)
                self.assertGreater(abs(value - expected), relative * abs(expected))

    def test_groups_and_common_factors_are_multiplied_out(self):
        # (+ 1 + K2 ) K1 z^(-1) is K1 (1 + K2) Q; the factor lines multiply the whole.
        text = ("\n         + 2 + (+ 1 + K2 ) K1 z^(-1) \nH(z) = ── *\n         + 1 - 0.500 z^(-1) \n"
                "\n       A z^(-2) \n    * ──\n       !B \n")
        point = {"Q": 0.5, "K1": 3.0, "K2": 0.25, "A": 2.0, "B": 4.0}
        value, relative = compare.evaluate_korvel(text, point)
        numerator = (2 + 1.25 * 3.0 * 0.5) * 2.0 * 0.25
        self.assertAlmostEqual(value, numerator / ((1 - 0.25) * 0.25))
        self.assertAlmostEqual(relative, 0.0005 * 0.5 / 0.75)


def have_sympy():
    return subprocess.run([compare.SYMPY_PYTHON, "-c", "import sympy"], capture_output=True).returncode == 0


class PeersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_the_peers_read_the_whole_netlist(self):
        # 32 numeric sections: 227 lines, the last sections and the output after line 200.
        path = make_netlists.write(self.folder, "numeric", 32)
        with open(path, newline="") as file:
            text = file.read()
        self.assertGreater(text.count("\r\n"), 200)
        point = {"Q": 0.3}
        expected = solved_transfer(text, point)
        peers = []
        if have_sympy():
            peers.append(("SymPy", [compare.SYMPY_PYTHON, os.path.join(HERE, "sympy_transfer.py"), path]))
        if GINAC:
            peers.append(("GiNaC", [GINAC, "gauss", path]))
        if FLINT:
            peers += [(f"FLINT {method}", [FLINT, method, path]) for method in ("bareiss", "fraction")]
        if not peers:
            self.skipTest("neither SymPy nor the GiNaC or FLINT program is there")
        for peer, command in peers:
            with self.subTest(peer=peer):
                result = subprocess.run(command + ["Q=0.3"], capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertAlmostEqual(compare.peer_value(result.stdout), expected, delta=1e-9 * abs(expected))

    def test_compare_fails_when_a_peer_disagrees_or_fails(self):
        # A build folder with the real korvel and a GiNaC or FLINT program that answers what it
        # is told.
        os.makedirs(os.path.join(self.folder, "bin"))
        os.makedirs(os.path.join(self.folder, "bench"))
        os.symlink(os.path.abspath(KORVEL), os.path.join(self.folder, "bin", "korvel"))
        netlist = make_netlists.write(self.folder, "cascade", 1)
        cases = [("ginac_transfer", "echo 'H = 12345.0'", "GiNaC NO"),
                 ("ginac_transfer", "exit 1", "GiNaC gauss failed (1)"),
                 ("flint_transfer", "echo 'H = 12345.0'", "FLINT NO"),
                 ("flint_transfer", "exit 1", "FLINT fraction failed (1)")]
        for program, answer, verdict in cases:
            with self.subTest(program=program, answer=answer):
                peer = os.path.join(self.folder, "bench", program)
                with open(peer, "w") as file:
                    file.write(f"#!/bin/sh\necho 0; echo 1\n{answer}\n")
                os.chmod(peer, 0o755)
                result = subprocess.run(
                    [sys.executable, os.path.join(HERE, "compare.py"), "--build", self.folder, "--runs", "1",
                     "--timeout", "30", "--ginac-methods", "gauss", "--flint-methods", "fraction", netlist],
                    capture_output=True, text=True, timeout=300)
                os.unlink(peer)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(verdict, result.stdout)
                self.assertIn("Not in agreement", result.stdout)


if __name__ == "__main__":
    KORVEL = sys.argv.pop(1)
    while len(sys.argv) > 2 and sys.argv[1] in ("--ginac", "--flint"):
        option, program = sys.argv.pop(1), sys.argv.pop(1)
        if option == "--ginac":
            GINAC = program
        else:
            FLINT = program
    unittest.main()
