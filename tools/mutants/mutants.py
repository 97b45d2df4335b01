#!/usr/bin/env python3
"""Plants one-line faults in the game's sources and runs the release suite on each.

Mutants are made from the sources as they are, line by line, by the operators
below; each is built incrementally in a worker's own copy of the tree and the
whole release suite runs on it (ctest, stopping at the first failure, with a
time limit). A mutant whose object file comes out byte for byte the same as the
original's is equivalent by construction and is not tested; one that does not
compile is dropped. The result goes to docs/test-strength.md; survivors that a
person has judged are explained in tools/mutants/reasons.tsv.
"""

import argparse
import concurrent.futures
import dataclasses
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Where faults are planted: the game's own folders, the store, and the
# runtime's frame and delayed calls.
TARGETS = [
    "src/core", "src/gameplay", "src/menu", "src/rewards", "src/ads", "src/adnet", "src/scenes",
    "src/levels", "src/vehicle", "src/physics",
    "src/engine/PrefStore.cpp", "src/engine/Runtime.cpp", "src/engine/Invoker.cpp",
]

LOG_CALL = re.compile(r"\b(logInfo|logError|logWarning|log|trace)\s*\(")
IF_OPEN = re.compile(r"\bif\s*\(")
INT_LIT = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
FLOAT_LIT = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+)(f?)(?![\w.])")
CALL_STMT = re.compile(r"^[A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*|\(\))*(?:<[\w:, ]*>)?\(.*\);$")
ASSIGN_STMT = re.compile(r"^[A-Za-z_*][\w.\->\[\]:*]*\s*(=|\+=|-=|\*=|/=|\|=|&=)\s*[^=].*;$")
RETURN_STMT = re.compile(r"^return\s+(.+);$")
SIMPLE_STMT = re.compile(r"^[^{}]*;$")
BINARY = [(" < ", " <= "), (" <= ", " < "), (" > ", " >= "), (" >= ", " > "),
          (" == ", " != "), (" != ", " == "), (" && ", " || "), (" || ", " && ")]
NOT_STATEMENTS = ("return", "break", "continue", "case", "default", "using", "namespace", "template",
                  "typedef", "static", "const ", "friend", "public", "private", "protected")


@dataclasses.dataclass
class Mutant:
    path: str      # relative to the tree
    line: int      # 1-based
    op: str
    before: str    # the line(s) as they are
    after: str     # the line(s) as planted
    span: int = 1  # lines replaced (2 for a swap)

    def key(self):
        """What names the mutant across runs (its line number moves as the file changes)."""
        join = lambda text: " / ".join(part.strip() for part in text.split("\n"))
        return (self.path, join(self.before), join(self.after))

    def label(self):
        a = " / ".join(s.strip() for s in self.before.split("\n"))
        b = " / ".join(s.strip() for s in self.after.split("\n"))
        return f"`{a}` → `{b}`"


def code_mask(line, in_block):
    """The line with the insides of string and char literals blanked and its comments
    cut (same length), and whether a block comment is still open at its end."""
    out = []
    i, n = 0, len(line)
    while i < n:
        if in_block:
            end = line.find("*/", i)
            if end < 0:
                out.append(" " * (n - i))
                return "".join(out), True
            out.append(" " * (end + 2 - i))
            i = end + 2
            in_block = False
            continue
        c = line[i]
        if line.startswith("//", i):
            out.append(" " * (n - i))
            break
        if line.startswith("/*", i):
            in_block = True
            continue
        if c in "\"'":
            j = i + 1
            while j < n and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            j = min(j, n)
            out.append(c + "\0" * (j - i - 1) + (c if j < n else ""))
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out), in_block


def matching_paren(mask, open_at):
    depth = 0
    for j in range(open_at, len(mask)):
        if mask[j] == "(":
            depth += 1
        elif mask[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    return -1


def line_mutants(path, lineno, line, mask):
    code = mask.strip()
    if not code or code.startswith("#") or "static_assert" in code or "constexpr" in code:
        return
    indent = line[: len(line) - len(line.lstrip())]

    for a, b in BINARY:
        start = 0
        while (at := mask.find(a, start)) >= 0:
            yield Mutant(path, lineno, "operator", line, line[:at] + b + line[at + len(a):])
            start = at + len(a)

    for m in IF_OPEN.finditer(mask):
        open_at = m.end() - 1
        close = matching_paren(mask, open_at)
        if close < 0:
            continue
        cond = line[open_at + 1:close]
        if ";" in mask[open_at:close] or re.search(r"[^=!<>]=[^=]", mask[open_at:close]):
            continue  # an if with a declaration in it
        for op, new in (("negate", f"!({cond})"), ("force-false", f"({cond}) && false"),
                        ("force-true", f"({cond}) || true")):
            yield Mutant(path, lineno, op, line, line[:open_at + 1] + new + line[close:])

    if "[" not in code and "case " not in code and "enum" not in code:
        for m in FLOAT_LIT.finditer(mask):
            value = float(m.group(1))
            if value == 0.0:
                continue
            new = repr(value * 0.5) + m.group(2)
            yield Mutant(path, lineno, "constant", line, line[:m.start()] + new + line[m.end():])
        for m in INT_LIT.finditer(mask):
            value = int(m.group(1))
            new = {0: "1", 1: "0"}.get(value, str(value + 1))
            yield Mutant(path, lineno, "constant", line, line[:m.start()] + new + line[m.end():])

    if code.endswith(";") and not code.startswith(NOT_STATEMENTS):
        if CALL_STMT.match(code):
            yield Mutant(path, lineno, "remove-call", line, indent + ";")
        elif ASSIGN_STMT.match(code):
            yield Mutant(path, lineno, "remove-assignment", line, indent + ";")

    rm = RETURN_STMT.match(code)
    if rm:
        value = line.strip()[len("return"):-1].strip()
        swaps = {"true": "false", "false": "true", "0": "1", "1": "0"}
        if value in swaps:
            yield Mutant(path, lineno, "return", line, indent + f"return {swaps[value]};")
        elif value != "nullptr" and not value.startswith("{"):
            yield Mutant(path, lineno, "return", line, indent + "return {};")

    if LOG_CALL.search(mask):
        for m in re.finditer('"(\0*)"', mask):
            text = line[m.start(1):m.end(1)]
            letter = next((k for k, ch in enumerate(text) if ch.isalpha()), None)
            if letter is None:
                continue
            at = m.start(1) + letter
            yield Mutant(path, lineno, "log-text", line, line[:at] + line[at].swapcase() + line[at + 1:])
            break


def file_mutants(path, text):
    lines = text.split("\n")
    masks, in_block = [], False
    for line in lines:
        mask, in_block = code_mask(line, in_block)
        masks.append(mask)
    for k, line in enumerate(lines):
        yield from line_mutants(path, k + 1, line, masks[k])
    # Two neighbouring simple statements at one indentation, swapped.
    for k in range(len(lines) - 1):
        a, b = masks[k].strip(), masks[k + 1].strip()
        ia = len(lines[k]) - len(lines[k].lstrip())
        ib = len(lines[k + 1]) - len(lines[k + 1].lstrip())
        if (ia == ib and SIMPLE_STMT.match(a) and SIMPLE_STMT.match(b) and a != b
                and not any(s.startswith(NOT_STATEMENTS) for s in (a, b))):
            yield Mutant(path, k + 1, "swap", lines[k] + "\n" + lines[k + 1],
                         lines[k + 1] + "\n" + lines[k], span=2)


def source_files(tree, targets):
    for t in targets:
        p = tree / t
        files = [p] if p.is_file() else sorted(p.rglob("*.cpp"))
        for f in files:
            yield f.relative_to(tree).as_posix()


def folder_of(path):
    parts = path.split("/")
    return "src/engine (store, runtime)" if parts[1] == "engine" else "/".join(parts[:2])


def apply(tree, m, planted):
    f = tree / m.path
    lines = f.read_text().split("\n")
    lines[m.line - 1:m.line - 1 + m.span] = (m.after if planted else m.before).split("\n")
    f.write_text("\n".join(lines))


def object_of(build, path):
    """The object files built from a source (a library's, and any test's that compiles it too)."""
    source = Path(path)
    folder = f"/{source.parent.name}/"
    found = [p for p in build.rglob(source.name + ".o") if folder in p.as_posix()[len(build.as_posix()):]]
    return found


def digest(paths):
    h = hashlib.sha256()
    for p in sorted(paths):
        h.update(p.read_bytes())
    return h.hexdigest()


class Worker:
    def __init__(self, index, args):
        self.dir = Path(args.work) / f"w{index}"
        self.tree = self.dir / "tree"
        self.build = self.tree / "build" / "mutants"
        self.args = args

    def prepare(self, sources):
        if self.dir.exists():
            shutil.rmtree(self.dir)
        self.tree.mkdir(parents=True)
        listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                cwd=ROOT, check=True, capture_output=True).stdout.split(b"\0")
        for name in filter(None, (f.decode() for f in listed)):
            src = ROOT / name
            if src.is_file():
                dst = self.tree / name
                dst.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(src, dst)
        self.run(["cmake", "-S", str(self.tree), "-B", str(self.build), "-DCMAKE_BUILD_TYPE=Release",
                  "-DDRIVE_BUILD_TESTS=ON", "-DDRIVE_BUILD_BENCH=OFF"], check=True)
        self.run(["cmake", "--build", str(self.build), "-j", str(self.args.build_jobs)], check=True)
        baseline = self.run(["ctest", "--test-dir", str(self.build), "-j", str(self.args.test_jobs), "-Q",
                             "--timeout", str(self.args.test_timeout)])
        if baseline.returncode != 0:
            sys.exit(f"mutants: the suite fails before any fault is planted:\n{baseline.stdout.decode()[-4000:]}")
        # A source this build does not compile (one for the web alone) gets no mutants.
        self.originals = {p: digest(o) for p in sources if (o := object_of(self.build, p))}

    def run(self, cmd, check=False, timeout=None):
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        if check and r.returncode != 0:
            sys.exit(f"mutants: {' '.join(cmd)} failed:\n{r.stdout.decode(errors='replace')[-4000:]}")
        return r

    def test(self, m):
        if m.path not in self.originals:
            return "uncompilable", "not built here"
        apply(self.tree, m, planted=True)
        try:
            b = self.run(["cmake", "--build", str(self.build), "-j", str(self.args.build_jobs)])
            if b.returncode != 0:
                return "uncompilable", ""
            if digest(object_of(self.build, m.path)) == self.originals[m.path]:
                return "equivalent", "same object code"
            log = self.dir / "ctest.log"
            try:
                t = self.run(["ctest", "--test-dir", str(self.build), "-j", str(self.args.test_jobs),
                              "--stop-on-failure", "--timeout", str(self.args.test_timeout), "-Q",
                              "--output-log", str(log)], timeout=self.args.mutant_timeout)
            except subprocess.TimeoutExpired:
                return "killed", "time limit"
            if t.returncode == 0:
                return "survived", ""
            text = log.read_text(errors="replace")
            failed = re.findall(r"\d+ - (\S+) \(", text[text.find("tests FAILED"):])
            return "killed", failed[0] if failed else "suite failed"
        finally:
            apply(self.tree, m, planted=False)


def results_file(args):
    return Path(args.work) / "results.json"


def save_results(results, args):
    rows = [dict(dataclasses.asdict(m), verdict=v[0], detail=v[1]) for m, v in results]
    results_file(args).write_text(json.dumps({"describe": args.describe, "mutants": rows}, indent=1))


def load_results(args):
    data = json.loads(results_file(args).read_text())
    out = []
    for row in data["mutants"]:
        verdict = (row.pop("verdict"), row.pop("detail"))
        out.append((Mutant(**row), verdict))
    return out


def previous_describe(args):
    return json.loads(results_file(args).read_text())["describe"]


def relocate(m):
    """Finds a mutant's lines again in the source as it is now (lines move as tests and code change)."""
    lines = (ROOT / m.path).read_text().split("\n")
    want = m.before.split("\n")
    hits = [k for k in range(len(lines) - m.span + 1) if lines[k:k + m.span] == want]
    if not hits:
        return False
    m.line = min(hits, key=lambda k: abs(k + 1 - m.line)) + 1
    return True


def load_reasons():
    reasons = {}
    f = ROOT / "tools" / "mutants" / "reasons.tsv"
    if f.exists():
        for row in f.read_text().splitlines():
            if row.startswith("#") or not row.strip():
                continue
            path, before, after, verdict, why = row.split("\t")
            reasons[(path, before.strip(), after.strip())] = (verdict, why)
    return reasons


def write_report(results, args, seconds):
    reasons = load_reasons()
    folders = {}
    for m, (verdict, detail) in results:
        if verdict == "survived" and m.key() in reasons:
            verdict = "equivalent" if reasons[m.key()][0] == "equivalent" else "explained"
        folders.setdefault(folder_of(m.path), []).append((m, verdict, detail))
    out = ["# Test strength", "",
           "Written by `scripts/mutants.sh`: one-line faults planted in the sources as they are, each built",
           "and run against the whole release suite. A survivor judged harmless is explained in",
           "`tools/mutants/reasons.tsv` and shows here with its reason.", "",
           f"Last run: {len(results)} mutants ({args.describe}) in {seconds / 60:.0f} min with {args.jobs} "
           "mutants at once.", "",
           "| folder | made | killed | survived | explained | equivalent | killed of non-equivalent |",
           "|---|---|---|---|---|---|---|"]
    survivors = []
    for folder in sorted(folders):
        rows = [r for r in folders[folder] if r[1] not in ("uncompilable", "gone")]
        count = {v: sum(1 for r in rows if r[1] == v) for v in ("killed", "survived", "explained", "equivalent")}
        live = count["killed"] + count["survived"] + count["explained"]
        share = f"{100 * count['killed'] / live:.0f} %" if live else "-"
        out.append(f"| {folder} | {len(rows)} | {count['killed']} | {count['survived']} | {count['explained']} "
                   f"| {count['equivalent']} | {share} |")
        survivors += [r for r in rows if r[1] in ("survived", "explained")
                      or (r[1] == "equivalent" and r[2] != "same object code")]
    out += ["", "\"made\" counts the mutants that compiled (after a recheck, those whose line is still there).",
            "\"equivalent\": the object code is the same as the original's, or reasons.tsv shows it cannot",
            "change behaviour; \"explained\": survivors whose change reasons.tsv judges not worth a test.", "",
            "## Survivors", ""]
    if not survivors:
        out.append("None.")
    for m, verdict, _ in sorted(survivors, key=lambda r: (r[0].path, r[0].line)):
        why = reasons.get(m.key())
        tail = f" — {why[0]}: {why[1]}" if why else ""
        out.append(f"- {m.path}:{m.line} ({m.op}) {m.label()}{tail}")
    (ROOT / "docs" / "test-strength.md").write_text("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 4), help="mutants at once")
    ap.add_argument("--build-jobs", type=int, default=2)
    ap.add_argument("--test-jobs", type=int, default=4)
    ap.add_argument("--sample", type=int, default=0, help="test this many mutants, drawn at random (0: all)")
    ap.add_argument("--per-folder", type=int, default=0, help="test this many per folder, drawn at random")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--recheck", action="store_true",
                    help="run again only the last run's survivors (after new tests) and update its report")
    ap.add_argument("--only", action="append", default=[], help="a path prefix to plant in (repeatable)")
    ap.add_argument("--list", action="store_true", help="print the mutants and stop")
    ap.add_argument("--test-timeout", type=int, default=120, help="seconds per test")
    ap.add_argument("--mutant-timeout", type=int, default=900, help="seconds per mutant's whole suite")
    ap.add_argument("--work", default=str(ROOT / "build" / "mutants"))
    args = ap.parse_args()

    sources = [p for p in source_files(ROOT, TARGETS) if not args.only or any(p.startswith(o) for o in args.only)]
    mutants = [m for p in sources for m in file_mutants(p, (ROOT / p).read_text())]
    made = len(mutants)
    rng = random.Random(args.seed)
    previous = []
    if args.recheck:
        previous = load_results(args)
        mutants, gone = [], []
        for m, verdict in previous:
            if verdict[0] == "survived":
                (mutants if relocate(m) else gone).append(m)
        args.describe = previous_describe(args)
    elif args.per_folder:
        by_folder = {}
        for m in mutants:
            by_folder.setdefault(folder_of(m.path), []).append(m)
        mutants = [m for ms in by_folder.values() for m in rng.sample(ms, min(args.per_folder, len(ms)))]
        args.describe = f"{args.per_folder} per folder drawn with seed {args.seed} from {made} the operators make"
    elif args.sample and args.sample < made:
        mutants = rng.sample(mutants, args.sample)
        args.describe = f"{args.sample} drawn with seed {args.seed} from {made} the operators make"
    else:
        args.describe = f"all {made} the operators make"
    mutants.sort(key=lambda m: (m.path, m.line))
    if args.list:
        for m in mutants:
            print(f"{m.path}:{m.line} {m.op} {m.label()}")
        print(f"{len(mutants)} mutants", file=sys.stderr)
        return

    lock = threading.Lock()
    started = time.time()
    workers = [Worker(k, args) for k in range(args.jobs)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(lambda w: w.prepare(sources), workers))
    queue = list(enumerate(mutants))
    results = [None] * len(mutants)
    done = [0]

    def work(worker):
        while True:
            with lock:
                if not queue:
                    return
                index, m = queue.pop(0)
            verdict = worker.test(m)
            with lock:
                results[index] = (m, verdict)
                done[0] += 1
                print(f"[{done[0]}/{len(mutants)}] {verdict[0]:12} {verdict[1][:40]:40} {m.path}:{m.line} {m.op} "
                      f"{m.label()}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(work, workers))
    if args.recheck:
        fresh = {m.key(): verdict for m, verdict in results}
        fresh.update({m.key(): ("gone", "its line has changed since") for m in gone})
        first = sum(1 for _, v in previous if v[0] == "killed")
        results = [(m, fresh.get(m.key(), v)) for m, v in previous]
        args.describe += (f"; its {len(mutants)} survivors run again after the new tests: killed "
                          f"{first} before, {sum(1 for _, v in results if v[0] == 'killed')} now")
    save_results(results, args)
    write_report(results, args, time.time() - started)
    print(f"mutants: report in docs/test-strength.md ({(time.time() - started) / 60:.0f} min)")


if __name__ == "__main__":
    main()
