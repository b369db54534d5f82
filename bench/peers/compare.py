#!/usr/bin/env python3
"""korvel's batch form side by side with a SymPy and a GiNaC program on the same netlists.

    compare.py [--build DIR] [--runs N] [--timeout S] [--families a,b] [--ginac-methods a,b]
               [NETLIST ...]

Without NETLIST arguments the netlists of make_netlists.py are written to DIR/bench/netlists/.
Times are whole-process wall times, the median of N paired runs (korvel, SymPy, GiNaC one
after the other); a run longer than S seconds is ended and shown as "> S s", and larger
netlists of the same family are then not run for that program. GiNaC runs once with each
determinant method and then with the fastest. Afterwards every result is checked: both peers
evaluate H at a random point, and korvel's printed polynomials are evaluated there, within the
rounding of the numbers it prints. Prints a Markdown table on standard output.
"""
import argparse
import math
import os
import random
import re
import statistics
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SYMPY_PYTHON = "/usr/bin/python3"  # Debian's interpreter, where python3-sympy lives
NUMBER = re.compile(r"\d+(\.\d+)?(E[+-]\d+)?$")
POWER = re.compile(r"z\^\(-(\d+)\)$")


class Run:
    def __init__(self, seconds, status, output, timed_out):
        self.seconds, self.status = seconds, status
        self.output, self.timed_out = output, timed_out


def peak_memory_kb(command, timeout):
    """Peak resident set of one run, through /usr/bin/time: a child forked from this Python
    process would report the interpreter's own size. None without /usr/bin/time."""
    if not os.access("/usr/bin/time", os.X_OK):
        return None
    result = run(["/usr/bin/time", "-f", "peak %M"] + command, timeout)
    match = re.search(r"^peak (\d+)$", result.output, re.MULTILINE)
    return int(match.group(1)) if match else None


def run(command, timeout):
    """Runs command with its output in memory; wall time of the child."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    chunks = []
    reader = threading.Thread(target=lambda: chunks.append(process.stdout.read()))
    reader.start()
    timer = threading.Timer(timeout, process.kill)
    timer.start()
    _, status, _ = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    timed_out = not timer.is_alive() and seconds >= timeout
    timer.cancel()
    reader.join()
    process.returncode = os.waitstatus_to_exitcode(status)
    return Run(seconds, process.returncode, b"".join(chunks).decode("utf-8", "replace"), timed_out)


# --- reading korvel's text ----------------------------------------------------------------

def symbol_value(word, point):
    if word.startswith("!"):
        return 1.0 / point[word[1:]]
    return point[word]


def split_tokens(text):
    tokens = []
    for token in text.split():
        if token.startswith("(") and not token.startswith("z^"):
            tokens.append("(")
            token = token[1:]
        if token:
            tokens.append(token)
    return tokens


def number_with_error(token):
    """The printed number and the most its rounding can hide."""
    value = float(token)
    if "E" in token:
        return value, 0.0005 * 10.0 ** int(token.split("E")[1])
    if "." in token:
        return value, 0.0005
    return value, 0.0


def product_of(words, point):
    value = 1.0
    for word in words:
        match = POWER.match(word)
        value *= point["Q"] ** int(match.group(1)) if match else symbol_value(word, point)
    return value


def evaluate_polynomial(text, point):
    """(value, error bound) of one printed polynomial at the point."""
    if "Z E R O" in text:
        return 0.0, 0.0
    tokens = split_tokens(text)
    total, error, i = 0.0, 0.0, 0

    def term(i):
        sign = -1.0 if tokens[i] == "-" else 1.0
        i += 1
        number, rounding = 1.0, 0.0
        if i < len(tokens) and NUMBER.match(tokens[i]):
            number, rounding = number_with_error(tokens[i])
            i += 1
        words = []
        while i < len(tokens) and tokens[i] not in ("+", "-", "(", ")"):
            words.append(tokens[i])
            i += 1
        return sign * number, rounding, words, i

    while i < len(tokens):
        if tokens[i] in ("+", "-") and i + 1 < len(tokens) and tokens[i + 1] == "(":
            i += 2
            group = []
            while tokens[i] != ")":
                value, rounding, words, i = term(i)
                group.append((value, rounding, words))
            i += 1
            common = []
            while i < len(tokens) and tokens[i] not in ("+", "-", "("):
                common.append(tokens[i])
                i += 1
        elif tokens[i] == "(":
            tokens[i:i + 1] = ["+", "("]
            continue
        else:
            value, rounding, words, i = term(i)
            group, common = [(value, rounding, words)], []
        for value, rounding, words in group:
            scale = product_of(words + common, point)
            total += value * scale
            error += rounding * abs(scale)
    return total, error


def evaluate_korvel(text, point):
    """(H, relative error bound) of korvel's batch text at the point."""
    lines = text.split("\n")
    fraction = next(i for i, line in enumerate(lines) if line.startswith("H(z) ="))
    start = fraction
    while start > 0 and lines[start - 1].strip():
        start -= 1
    end = fraction + 1
    while end < len(lines) and lines[end].strip():
        end += 1
    numerator, numerator_error = evaluate_polynomial(" ".join(lines[start:fraction]), point)
    denominator, denominator_error = evaluate_polynomial(" ".join(lines[fraction + 1:end]), point)
    relative = (numerator_error / abs(numerator) if numerator else 0.0) + denominator_error / abs(denominator)
    # The factor section: the numerator's factors (wrapped over lines when long), the short
    # fraction line "* ───", the denominator's factors.
    factors = [line for line in lines[end:] if line.strip()]
    bar = next(i for i, line in enumerate(factors) if line.lstrip().startswith("* "))
    numerator *= product_of([w for w in " ".join(factors[:bar]).split() if w != "1"], point)
    denominator *= product_of([w for w in " ".join(factors[bar + 1:]).split() if w != "1"], point)
    return numerator / denominator, relative


# --- the netlist's symbols ----------------------------------------------------------------

def symbols_of(path):
    names = set()
    with open(path, "rb") as file:
        for line in re.split(rb"\r\n?", file.read()):
            fields = line.decode("latin-1").split("*")[0].split()
            if len(fields) < 2:
                continue
            name = fields[0].upper()
            coefficient = fields[3] if len(fields) > 3 else "0"
            numeric = re.match(r"[+-]?\d", coefficient) and float(coefficient) != 0.0
            if name[0] not in "IOD" and not numeric:
                names.add(name.lstrip("!"))
    return sorted(names)


def random_point(path):
    generator = random.Random(os.path.basename(path))
    point = {name: round(generator.uniform(0.1, 0.6), 3) for name in symbols_of(path)}
    point["Q"] = round(generator.uniform(0.2, 0.5), 3)
    return point


def peer_value(output):
    match = re.search(r"^H = (\S+)$", output, re.MULTILINE)
    return float(match.group(1)) if match else None


# --- the table ----------------------------------------------------------------------------

def seconds_text(seconds):
    return f"{seconds * 1000:.0f} ms" if seconds < 1 else f"{seconds:.2f} s"


def ratio_text(ratio):
    return f"{ratio:.0f}" if ratio >= 10 else f"{ratio:.2g}"


class Program:
    """One program of the comparison with what it has measured on the current netlist."""

    def __init__(self, name, command):
        self.name, self.command = name, command
        self.too_slow = set()  # families where a smaller netlist already timed out

    def measure(self, path, family, runs, timeout):
        if family in self.too_slow:
            return None, f"> {timeout:g} s (not run)"
        results = []
        for _ in range(runs):
            result = run(self.command(path), timeout)
            results.append(result)
            if result.timed_out or result.status != 0:
                break
        last = results[-1]
        if last.timed_out:
            self.too_slow.add(family)
            return last, f"> {timeout:g} s"
        if last.status != 0:
            return last, "refused" if last.status == 3 else f"failed ({last.status})"
        last.seconds = statistics.median(r.seconds for r in results)
        return last, seconds_text(last.seconds)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("--families", default="cascade,numeric,direct,lattice,chain,dense,densenum")
    parser.add_argument("--ginac-methods", default="gauss,divfree,bareiss,laplace,automatic")
    parser.add_argument("netlists", nargs="*")
    options = parser.parse_args(argv[1:])

    korvel = os.path.join(options.build, "bin", "korvel")
    ginac = os.path.join(options.build, "bench", "ginac_transfer")
    sympy_script = os.path.join(HERE, "sympy_transfer.py")
    if not os.access(korvel, os.X_OK):
        sys.exit(f"compare.py: no {korvel}; build first")
    netlists = options.netlists
    if not netlists:
        folder = os.path.join(options.build, "bench", "netlists")
        made = subprocess.run([sys.executable, os.path.join(HERE, "make_netlists.py"), folder],
                              check=True, capture_output=True, text=True).stdout.split()
        families = options.families.split(",")
        netlists = [path for path in made if os.path.basename(path).split("_")[0] in families]

    have_sympy = subprocess.run([SYMPY_PYTHON, "-c", "import sympy"], capture_output=True).returncode == 0
    have_ginac = os.access(ginac, os.X_OK)
    for missing, what in ((have_sympy, "python3-sympy"), (have_ginac, "ginac_transfer (libginac-dev)")):
        if not missing:
            print(f"compare.py: without {what}; install with ./setup.sh --bench", file=sys.stderr)

    korvel_program = Program("korvel", lambda path: [korvel, path])
    sympy_program = Program("SymPy", lambda path: [SYMPY_PYTHON, sympy_script, path])
    ginac_programs = {method: Program(method, lambda path, m=method: [ginac, m, path])
                      for method in options.ginac_methods.split(",")}

    print("| netlist | korvel | korvel peak memory | SymPy | GiNaC (best method) | ratio (faster peer / korvel) | results agree |")
    print("|---|---|---|---|---|---|---|")
    for path in netlists:
        name = os.path.splitext(os.path.basename(path))[0]
        family = name.split("_")[0]
        print(f"compare.py: {name}", file=sys.stderr)
        korvel_run, korvel_text = korvel_program.measure(path, family, options.runs, options.timeout)
        sympy_run, sympy_text = (sympy_program.measure(path, family, options.runs, options.timeout)
                                 if have_sympy else (None, "—"))
        ginac_run, ginac_text, best = None, "—", None
        if have_ginac:
            probes = {m: p.measure(path, family, 1, options.timeout) for m, p in ginac_programs.items()}
            finished = {m: r for m, (r, _) in probes.items() if r and not r.timed_out and r.status == 0}
            if finished:
                best = min(finished, key=lambda m: finished[m].seconds)
                ginac_run, text = ginac_programs[best].measure(path, family, options.runs, options.timeout)
                ginac_text = f"{text} ({best})"
            else:
                ginac_text = next(iter(probes.values()))[1]

        korvel_ok = korvel_run is not None and korvel_run.status == 0 and not korvel_run.timed_out
        memory = "—"
        if korvel_ok:
            peak = peak_memory_kb([korvel, path], 4 * options.timeout)
            memory = f"{peak / 1024:.1f} MB" if peak is not None else "—"
        peers = [r.seconds for r in (sympy_run, ginac_run)
                 if r is not None and r.status == 0 and not r.timed_out]
        ratio = "—"
        if korvel_ok and peers:
            ratio = ratio_text(min(peers) / korvel_run.seconds)
        elif korvel_ok and (have_sympy or have_ginac):
            ratio = f"> {ratio_text(options.timeout / korvel_run.seconds)}"

        verdicts = []
        if korvel_ok:
            values = random_point(path)
            point = [f"{k}={v}" for k, v in values.items()]
            expected, relative = evaluate_korvel(korvel_run.output, values)
            checks = []
            if sympy_run is not None and sympy_run.status == 0 and not sympy_run.timed_out:
                checks.append(("SymPy", [SYMPY_PYTHON, sympy_script, path] + point))
            if best is not None and ginac_run is not None and ginac_run.status == 0:
                checks.append(("GiNaC", [ginac, best, path] + point))
            for peer, command in checks:
                value = peer_value(run(command, 4 * options.timeout).output)
                tolerance = relative * abs(expected) + 1e-9 * max(1.0, abs(expected))
                good = value is not None and math.isfinite(value) and abs(value - expected) <= tolerance
                verdicts.append(f"{peer} {'yes' if good else 'NO'}")
                if not good:
                    print(f"compare.py: {name}: korvel gives {expected!r} (±{tolerance:.3g}), {peer} {value!r}",
                          file=sys.stderr)
        print(f"| {name} | {korvel_text} | {memory} | {sympy_text} | {ginac_text} | {ratio} | "
              f"{', '.join(verdicts) or '—'} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
