#!/usr/bin/python3
"""H(z) of a netlist with SymPy: cofactor and determinant of the node matrix I - T.

    sympy_transfer.py FILE [NAME=VALUE ...]

Prints the numerator and the denominator, expanded and collected in Q = z^-1. With NAME=VALUE
pairs (Q included) it also prints "H = <value>" at that point, so that its result can be
checked against another program's. Numeric coefficients are taken as exact rationals.
"""
import re
import sys

import sympy

Q = sympy.Symbol("Q")
INTEGER = re.compile(r"[+-]?(\d+|\$[0-9A-Fa-f]+)$")
REAL = re.compile(r"[+-]?\d+(\.\d*)?([Ee][+-]?\d+)?$")


def tokens(line):
    """The record's fields: blank-separated; a '*' that starts a field ends them."""
    fields = []
    for match in re.finditer(r"[^ *]+|\*", line):
        if match.group() == "*":
            if fields and match.start() > 0 and line[match.start() - 1] not in " *":
                continue  # a '*' right after a field only separates
            break
        fields.append(match.group())
    return fields


def integer(text):
    if not INTEGER.match(text):
        return 0
    value = int(text.replace("$", ""), 16) if "$" in text else int(text)
    return value if -32768 <= value <= 32767 else 0


def real(text):
    return sympy.Rational(text) if REAL.match(text) else sympy.Integer(0)


def read_branches(path):
    """Returns (branches, input node, output node); a branch is (from, to, transmittance)."""
    with open(path, "rb") as file:
        data = file.read().split(b"\x1a")[0].decode("latin-1")
    branches, source, sink = [], 0, 0
    for line in re.split(r"\r\n?|\n", data):  # every line; CR LF, CR or LF ends one
        fields = tokens(line[:255])
        if not fields:
            continue
        name = fields[0].upper()
        from_node = integer(fields[1]) if len(fields) > 1 else 0
        to_node = integer(fields[2]) if len(fields) > 2 else 0
        coefficient = real(fields[3]) if len(fields) > 3 else sympy.Integer(0)
        if name[0] == "I":
            source = from_node
        elif name[0] == "O":
            sink = from_node
        elif from_node > 0 and to_node > 0:
            if coefficient != 0:
                value = coefficient
            elif name[0] == "D":
                value = Q
            elif name[0] == "!":
                value = 1 / sympy.Symbol(name[1:])
            else:
                value = sympy.Symbol(name)
            branches.append((from_node, to_node, value))
    return branches, source, sink


def transfer(branches, source, sink):
    nodes = {}
    for from_node, to_node, _ in branches:
        nodes.setdefault(from_node, len(nodes))
        nodes.setdefault(to_node, len(nodes))
    for node in (source, sink):
        if node > 0:
            nodes.setdefault(node, len(nodes))
    size = len(nodes)
    matrix = sympy.eye(size)
    for from_node, to_node, value in branches:
        matrix[nodes[to_node], nodes[from_node]] -= value
    denominator = matrix.det()
    if source > 0 and sink > 0:
        numerator = matrix.cofactor(nodes[source], nodes[sink])
    else:
        numerator = denominator
    return (sympy.collect(sympy.expand(numerator), Q),
            sympy.collect(sympy.expand(denominator), Q))


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    numerator, denominator = transfer(*read_branches(argv[1]))
    print(numerator)
    print(denominator)
    if len(argv) > 2:
        point = {}
        for pair in argv[2:]:
            name, value = pair.split("=")
            point[sympy.Symbol(name)] = sympy.Rational(value)
        print("H =", repr(float(numerator.subs(point) / denominator.subs(point))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
