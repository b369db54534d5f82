#!/usr/bin/env python3
"""Writes the benchmark netlists: one file per family and size.

    make_netlists.py OUTDIR                  every family at its benchmark sizes
    make_netlists.py OUTDIR FAMILY SIZE...   chosen sizes of one family

Families: cascade (symbolic direct-form II biquads), numeric (the same with fixed numeric
coefficients), direct (symbolic direct form II of that order), lattice (all-pole lattice of that
order), chain (that many nodes, the one symbol A forward and a delay back), dense (that many nodes,
every pair joined: a symbol forward, a delay back), densenum (the same with numbers forward).
Symbol names avoid the letter D (it reads as a delay) and stay within 9 characters.
"""
import os
import sys


class Netlist:
    def __init__(self):
        self.lines = []

    def marker(self, name, node):
        self.lines.append(f"{name:<6}{node:>3}  {0:>3}")

    def symbol(self, name, source, target):
        self.lines.append(f"{name:<6}{source:>3}  {target:>3}")

    def delay(self, source, target):
        self.lines.append(f"{'D':<6}{source:>3}  {target:>3}")

    def number(self, value, source, target):
        self.lines.append(f"{'M':<6}{source:>3}  {target:>3}   {value:+.8E}")

    def text(self):
        return "".join(line + "\r\n" for line in self.lines)


def biquads(sections, coefficients):
    """Direct-form II sections in series; coefficients(k) gives (b0, b1, b2, a1, a2) of
    section k, each a symbol name (str) or a number."""
    net = Netlist()
    net.marker("IN", 1)
    out = 1 + 5 * sections + 1
    net.marker("OUT", out)

    def branch(value, source, target):
        if isinstance(value, str):
            net.symbol(value, source, target)
        else:
            net.number(value, source, target)

    entry = 1
    for k in range(sections):
        adder, tap0, tap1, tap2, exit_node = (entry + 1, entry + 2, entry + 3, entry + 4,
                                              entry + 5)
        b0, b1, b2, a1, a2 = coefficients(k)
        net.number(1.0, entry, adder)
        net.number(1.0, adder, tap0)
        net.delay(tap0, tap1)
        net.delay(tap1, tap2)
        branch(a1, tap1, adder)
        branch(a2, tap2, adder)
        branch(b0, tap0, exit_node)
        branch(b1, tap1, exit_node)
        branch(b2, tap2, exit_node)
        entry = exit_node
    net.number(1.0, entry, out)
    return net


def cascade(sections):
    return biquads(sections, lambda k: (f"B{k + 1}0", f"B{k + 1}1", f"B{k + 1}2",
                                        f"A{k + 1}1", f"A{k + 1}2"))


def numeric(sections):
    # Double zeros at z = -1 keep the numerator's coefficients whole numbers; the poles are
    # chosen so that no coefficient of the denominator falls below the printer's 1e-10.
    return biquads(sections, lambda k: (1.0, 2.0, 1.0, -(0.25 + 0.03125 * k),
                                        -(0.5 + 0.015625 * k)))


def direct(order):
    net = Netlist()
    adder, out = 2, order + 4
    net.marker("IN", 1)
    net.marker("OUT", out)
    net.number(1.0, 1, adder)
    for k in range(order):
        net.delay(adder + 1 + k, adder + 2 + k)
    net.number(1.0, adder, adder + 1)
    for k in range(order + 1):
        net.symbol(f"B{k}", adder + 1 + k, out)
    for k in range(1, order + 1):
        net.symbol(f"A{k}", adder + 1 + k, adder)
    return net


def lattice(order):
    """All-pole lattice: f(m-1) = f(m) - K(m) z^-1 g(m-1), g(m) = K(m) f(m-1) + z^-1 g(m-1),
    g(0) = f(0), input f(order), output f(0)."""
    net = Netlist()
    f = lambda m: 1 + (order - m)                # f(order) = 1 ... f(0) = order + 1
    g = lambda m: order + 2 + m                  # g(0) ... g(order - 1)
    gd = lambda m: 2 * order + 2 + m             # z^-1 g(m)
    neg = lambda m: 3 * order + 2 + m            # -z^-1 g(m), before K(m + 1)
    net.marker("IN", f(order))
    net.marker("OUT", f(0))
    net.number(1.0, f(0), g(0))
    for m in range(order, 0, -1):
        net.number(1.0, f(m), f(m - 1))
        net.delay(g(m - 1), gd(m - 1))
        net.number(-1.0, gd(m - 1), neg(m - 1))
        net.symbol(f"K{m}", neg(m - 1), f(m - 1))
        if m < order:
            net.symbol(f"K{m}", f(m - 1), g(m))
            net.number(1.0, gd(m - 1), g(m))
    return net


def chain(nodes):
    """One symbol A on every forward branch: H(z) has about as many terms as nodes, while the
    permutation formula has Fibonacci-many products."""
    net = Netlist()
    net.marker("IN", 1)
    net.marker("OUT", nodes)
    for k in range(1, nodes):
        net.symbol("A", k, k + 1)
        net.delay(k + 1, k)
    return net


def dense(nodes):
    net = Netlist()
    net.marker("IN", 1)
    net.marker("OUT", nodes)
    for source in range(1, nodes + 1):
        for target in range(source + 1, nodes + 1):
            net.symbol(f"G{source}x{target}", source, target)
            net.delay(target, source)
    return net


def dense_numeric(nodes):
    """As dense, with fixed numeric gains forward: H(z) then has few terms, but the products
    of the permutation formula stay as many."""
    net = Netlist()
    net.marker("IN", 1)
    net.marker("OUT", nodes)
    for source in range(1, nodes + 1):
        for target in range(source + 1, nodes + 1):
            net.number(0.5 if (source + target) % 2 == 0 else -0.25, source, target)
            net.delay(target, source)
    return net


FAMILIES = {
    "cascade": (cascade, range(1, 9)),
    "numeric": (numeric, [12, 13, 14, 15, 16, 32]),
    "direct": (direct, [2, 4, 8, 10, 12, 16, 20, 24, 32, 64, 128]),
    "lattice": (lattice, range(2, 13)),
    "chain": (chain, [10, 20, 30, 33, 40, 50, 100, 200]),
    "dense": (dense, range(6, 13)),
    "densenum": (dense_numeric, range(6, 13)),
}


def write(folder, family, size):
    path = os.path.join(folder, f"{family}_{size:02d}.net")
    with open(path, "w", newline="") as file:
        file.write(FAMILIES[family][0](size).text())
    return path


def main(argv):
    if len(argv) < 2 or (len(argv) > 2 and (argv[2] not in FAMILIES or len(argv) < 4)):
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    if len(argv) > 2:
        jobs = [(argv[2], int(size)) for size in argv[3:]]
    else:
        jobs = [(family, size) for family, (_, sizes) in FAMILIES.items() for size in sizes]
    for family, size in jobs:
        print(write(folder, family, size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
