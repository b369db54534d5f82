#!/usr/bin/env python3
"""korvel's batch form side by side with a SymPy, a GiNaC and a FLINT program on the same netlists.

    compare.py [--build DIR] [--runs N] [--timeout S] [--families a,b] [--ginac-methods a,b]
               [--flint-methods a,b] [NETLIST ...]

Without NETLIST arguments the netlists of make_netlists.py are written to DIR/bench/netlists/.
Times are whole-process wall times, the median of N paired runs (korvel, SymPy, and GiNaC and
FLINT with each of their methods, one after the other in every round); a run longer than S
seconds is ended and shown as "> S s", and larger netlists of the same family are then not run
for that program. GiNaC's and FLINT's fastest methods are shown. Afterwards every result is
checked: each peer evaluates H at a random point, and korvel's printed polynomials are evaluated
there, within the rounding of the numbers it prints.

Writes a Markdown page on standard output: the date, the machine, its load and the programs'
versions, then the table (progress goes to standard error). Exit status 1 when a peer
disagrees with korvel or fails, so that a wrong comparison is not taken for a measurement.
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
SCREEN_COLUMNS = 80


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


# korvel sums in doubles: a coefficient beyond 2^53 (a chain of 100 nodes has ones of 10^19)
# carries a few units of the last place, which a sum with much cancellation makes visible.
COMPUTED_RELATIVE_ERROR = 1e-15


def number_with_error(token):
    """The printed number and the most its rounding and its computation can hide."""
    value = float(token)
    computed = abs(value) * COMPUTED_RELATIVE_ERROR
    if "E" in token:
        return value, 0.0005 * 10.0 ** int(token.split("E")[1]) + computed
    if "." in token:
        return value, 0.0005 + computed
    return value, computed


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


def screen_lines(text):
    """korvel's batch text is its 80-column screen: a line that fills all 80 columns runs on
    into the next one, also in the middle of a word."""
    lines, runs_on = [], False
    for line in text.split("\n"):
        if runs_on and line:
            lines[-1] += line
        else:
            lines.append(line)
        runs_on = len(line) >= SCREEN_COLUMNS
    return lines


def evaluate_korvel(text, point):
    """(H, relative error bound) of korvel's batch text at the point."""
    lines = screen_lines(text)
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
        for line in re.split(rb"\r\n?|\n", file.read()):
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
    """One program of the comparison; remembers the families it was too slow for."""

    def __init__(self, name, command):
        self.name, self.command = name, command
        self.too_slow = set()  # families where a smaller netlist already timed out


class Measurement:
    """One program's runs on one netlist; a run that times out or fails ends them."""

    def __init__(self, program, path, family):
        self.program, self.path, self.family = program, path, family
        self.runs = []
        self.not_run = family in program.too_slow

    def ended(self):
        return self.not_run or bool(self.runs) and (self.runs[-1].timed_out or self.runs[-1].status != 0)

    def timed_out(self):
        return self.not_run or bool(self.runs) and self.runs[-1].timed_out

    def ok(self):
        return bool(self.runs) and not self.ended()

    def step(self, timeout):
        if self.ended():
            return
        result = run(self.program.command(self.path), timeout)
        self.runs.append(result)
        if result.timed_out:
            self.program.too_slow.add(self.family)

    def seconds(self):
        return statistics.median(r.seconds for r in self.runs)

    def text(self, timeout):
        if self.not_run:
            return f"> {timeout:g} s (not run)"
        last = self.runs[-1]
        if last.timed_out:
            return f"> {timeout:g} s"
        if last.status != 0:
            return "refused" if last.status == 3 else f"failed ({last.status})"
        return seconds_text(self.seconds())


def fastest(measurements):
    finished = [m for m in measurements if m.ok()]
    return min(finished, key=Measurement.seconds) if finished else None


def unfinished_text(measurements, timeout):
    """What a peer whose every method failed or timed out shows."""
    if all(m.not_run for m in measurements):
        return f"> {timeout:g} s (not run)"
    if any(m.timed_out() for m in measurements):
        return f"> {timeout:g} s"
    return next(m for m in measurements if not m.not_run).text(timeout)


# --- the conditions of the run ------------------------------------------------------------

def first_line(command):
    try:
        result = subprocess.run(command, capture_output=True, text=True, timeout=30)
    except OSError:
        return None
    lines = result.stdout.strip().splitlines()
    return lines[0] if result.returncode == 0 and lines else None


def file_field(path, pattern):
    try:
        with open(path) as file:
            match = re.search(pattern, file.read(), re.MULTILINE)
    except OSError:
        return None
    return match.group(1).strip().strip('"') if match else None


def start_time(command, runs=21):
    """Median wall time of a whole process that does next to nothing."""
    return statistics.median(run(command, 10).seconds for _ in range(runs))


def machine_text():
    cpu = file_field("/proc/cpuinfo", r"^model name\s*:(.*)$") or "unknown processor"
    memory = file_field("/proc/meminfo", r"^MemTotal:\s*(\d+) kB")
    system = file_field("/etc/os-release", r"^PRETTY_NAME=(.*)$") or "unknown system"
    parts = [cpu, f"{os.cpu_count()} logical cores"]
    if memory:
        parts.append(f"{int(memory) / 1024 / 1024:.0f} GiB memory")
    return f"{', '.join(parts)}; {system}, Linux {os.uname().release}"


def versions_text(korvel, build, have_sympy, method_peers):
    build_type = file_field(os.path.join(build, "CMakeCache.txt"), r"^CMAKE_BUILD_TYPE:\w+=(.*)$")
    versions = [f"{first_line([korvel, '--version']) or 'korvel'}"
                + (f" ({build_type} build)" if build_type else "")]
    if have_sympy:
        sympy = first_line([SYMPY_PYTHON, "-c", "import sympy, sys; print(sympy.__version__, sys.version.split()[0])"])
        if sympy:
            version, python = sympy.split()
            versions.append(f"SymPy {version} on Python {python}")
    for peer in method_peers:
        versions.append(first_line([peer.program, "--version"]) or f"{peer.name} (version unknown)")
    return ", ".join(versions)


def load_text(loads):
    return (f"load average {loads[0]:.1f} at the start, {loads[-1]:.1f} at the end, "
            f"at most {max(loads):.1f} (one-minute average, read before each netlist)")


# --- the run ------------------------------------------------------------------------------

def check(name, path, korvel_output, peer_checks, timeout):
    """Each peer's H at a random point against korvel's printed polynomials; the verdicts
    and the disagreements."""
    values = random_point(path)
    point = [f"{k}={v}" for k, v in values.items()]
    expected, relative = evaluate_korvel(korvel_output, values)
    tolerance = relative * abs(expected) + 1e-9 * max(1.0, abs(expected))
    verdicts, disagreements = [], []
    for peer, command in peer_checks:
        value = peer_value(run(command + point, timeout).output)
        good = value is not None and math.isfinite(value) and abs(value - expected) <= tolerance
        verdicts.append(f"{peer} {'yes' if good else 'NO'}")
        if not good:
            disagreements.append(f"{name}: korvel gives {expected!r} (±{tolerance:.3g}), {peer} {value!r}")
    return verdicts, disagreements


class MethodPeer:
    """A peer program with a choice of methods (its first argument); the fastest is shown."""

    def __init__(self, name, program, methods, package):
        self.name, self.program, self.package = name, program, package
        self.present = os.access(program, os.X_OK)
        self.methods = ([Program(method, lambda path, m=method: [program, m, path]) for method in methods]
                        if self.present else [])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("--families", default="cascade,numeric,direct,lattice,chain,dense,densenum")
    parser.add_argument("--ginac-methods", default="gauss,divfree,bareiss,laplace,automatic")
    parser.add_argument("--flint-methods", default="bareiss,fraction")
    parser.add_argument("netlists", nargs="*")
    options = parser.parse_args(argv[1:])

    build = os.path.normpath(options.build)
    korvel = os.path.join(build, "bin", "korvel")
    sympy_script = os.path.join(HERE, "sympy_transfer.py")
    if not os.access(korvel, os.X_OK):
        sys.exit(f"compare.py: no {korvel}; build first")
    netlists = options.netlists
    if not netlists:
        folder = os.path.join(build, "bench", "netlists")
        made = subprocess.run([sys.executable, os.path.join(HERE, "make_netlists.py"), folder],
                              check=True, capture_output=True, text=True).stdout.split()
        families = options.families.split(",")
        netlists = [path for path in made if os.path.basename(path).split("_")[0] in families]

    have_sympy = subprocess.run([SYMPY_PYTHON, "-c", "import sympy"], capture_output=True).returncode == 0
    if not have_sympy:
        print("compare.py: without python3-sympy; install with ./setup.sh --bench", file=sys.stderr)
    method_peers = [MethodPeer("GiNaC", os.path.join(build, "bench", "ginac_transfer"),
                               options.ginac_methods.split(","), "libginac-dev"),
                    MethodPeer("FLINT", os.path.join(build, "bench", "flint_transfer"),
                               options.flint_methods.split(","), "libflint-dev")]
    for peer in method_peers:
        if not peer.present:
            print(f"compare.py: without {os.path.basename(peer.program)} ({peer.package}); "
                  "install with ./setup.sh --bench", file=sys.stderr)

    korvel_program = Program("korvel", lambda path: [korvel, path])
    sympy_programs = [Program("SymPy", lambda path: [SYMPY_PYTHON, sympy_script, path])] if have_sympy else []

    started = time.strftime("%Y-%m-%d %H:%M %Z")
    loads = []
    rows, disagreements, method_failures = [], [], []
    for path in netlists:
        name = os.path.splitext(os.path.basename(path))[0]
        family = name.split("_")[0]
        print(f"compare.py: {name}", file=sys.stderr)
        loads.append(os.getloadavg()[0])
        korvel_run = Measurement(korvel_program, path, family)
        sympy_runs = [Measurement(p, path, family) for p in sympy_programs]
        method_runs = [[Measurement(p, path, family) for p in peer.methods] for peer in method_peers]
        for _ in range(options.runs):  # paired: every program once per round
            for measurement in [korvel_run] + sympy_runs + [m for runs in method_runs for m in runs]:
                measurement.step(options.timeout)

        # (peer name, its fastest finished measurement or None, all its measurements)
        peers = [("SymPy", sympy_runs[0] if sympy_runs[0].ok() else None, sympy_runs)] if sympy_runs else []
        peers += [(peer.name, fastest(runs), runs) for peer, runs in zip(method_peers, method_runs)]
        cells = ["—"] if not sympy_runs else [sympy_runs[0].text(options.timeout)]
        for _, best, runs in peers[len(sympy_runs):]:
            if best:
                cells.append(f"{best.text(options.timeout)} ({best.program.name})")
            else:
                cells.append(unfinished_text(runs, options.timeout) if runs else "—")
        finished = [(peer, best) for peer, best, _ in peers if best]
        all_peer_runs = [m for _, _, runs in peers for m in runs]

        memory, ratio, fastest_peer, verdicts = "—", "—", "—", []
        if korvel_run.ok():
            peak = peak_memory_kb([korvel, path], 4 * options.timeout)
            memory = f"{peak / 1024:.1f} MB" if peak is not None else "—"
            if finished:
                fastest_peer, best = min(finished, key=lambda item: item[1].seconds())
                ratio = ratio_text(best.seconds() / korvel_run.seconds())
            elif all_peer_runs and all(m.timed_out() for m in all_peer_runs):
                ratio = f"> {ratio_text(options.timeout / korvel_run.seconds())}"
            peer_checks = [(peer, best.program.command(path)) for peer, best in finished]
            verdicts, wrong = check(name, path, korvel_run.runs[-1].output, peer_checks, 4 * options.timeout)
            disagreements += wrong
        for peer, best, runs in peers:
            for measurement in runs:
                if not measurement.ended() or measurement.timed_out():
                    continue
                failure = f"{measurement.program.name} {measurement.text(options.timeout)}"
                if peer != "SymPy":
                    failure = f"{peer} {failure}"
                    if best:  # another method gave the peer's result
                        method_failures.append(f"{name}: {failure}")
                        continue
                disagreements.append(f"{name}: {failure}")
                verdicts.append(failure)
        rows.append(f"| {name} | {korvel_run.text(options.timeout)} | {memory} | {' | '.join(cells)} | "
                    f"{fastest_peer} | {ratio} | {', '.join(verdicts) or '—'} |")
    loads.append(os.getloadavg()[0])

    command = " ".join(["python3", os.path.relpath(os.path.abspath(__file__))] + argv[1:])
    print("# korvel beside SymPy, GiNaC and FLINT\n")
    print(f"Written by `{command}`, started {started} on {machine_text()}; {load_text(loads)}.")
    print(f"Programs: {versions_text(korvel, build, have_sympy, [p for p in method_peers if p.present])}. A whole process that does "
          f"next to nothing takes {seconds_text(start_time([korvel, '--version']))} (`korvel --version`) "
          f"and {seconds_text(start_time(['/bin/true']))} (`/bin/true`), so below some 10 ms a ratio "
          "says little.\n")
    print(f"Times are wall times of whole processes, the median of {options.runs} paired runs (every "
          "program once per round). SymPy's includes the interpreter's start. GiNaC runs every determinant "
          f"method ({options.ginac_methods.replace(',', ', ')}), FLINT every elimination "
          f"({options.flint_methods.replace(',', ', ')}), and the fastest median of each is shown. \"> "
          f"{options.timeout:g} s\": ended after the timeout; \"(not run)\": a smaller netlist of the family "
          "had already passed it. The ratio is the fastest peer's time over korvel's. \"results agree\": each "
          "peer's H(z) at a random point against korvel's printed polynomials, within the rounding of the "
          "printed numbers.\n")
    print("| netlist | korvel | korvel peak memory | SymPy | GiNaC (best method) | FLINT (best method) | "
          "fastest peer | ratio (fastest peer / korvel) | results agree |")
    print("|---|---|---|---|---|---|---|---|---|")
    print("\n".join(rows))
    if method_failures:
        print("\nMethods that failed where another method of the same peer gave the result:\n")
        print("\n".join(f"- {line}" for line in method_failures))
    if disagreements:
        print("\nNot in agreement:\n")
        print("\n".join(f"- {line}" for line in disagreements))
        for line in disagreements:
            print(f"compare.py: {line}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
