#!/usr/bin/python3
"""Charts every function that the analyser lists in the corpora of the
outside checks (corpora.py), each with the command line that a click on
the function's row of the list builds, in a pool of driver processes.

    flow_all.py DRIVER [CORPUS...]

With corpus names (libxcrypt, googletest, java.util, constructs) only
those; constructs are the repository's own file of today's C++ constructs
that the corpora lack (flow_constructs/).

It fails (exit 1) on a crash, a time-out, a sanitizer report, a hard stop,
a failure box that is not listed in expected_boxes.txt as the one the
input calls for, a listed function that gets no chart, or a chart whose
body ends elsewhere than at its function's closing brace (the end line
that ctags gives the function of that name that holds the body's "{").
It prints per corpus the functions charted, the boxes by code and each
failure with its command.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
import corpora  # noqa: E402

EXPECTED_BOXES = os.path.join(corpora.HERE, "expected_boxes.txt")
CHUNK_COMMANDS = 250    # commands per driver process
CHUNK_TIMEOUT = 600     # seconds per driver process
# Thousands of short runs each allocate and free the analyser's large
# tables: a small quarantine lets the sanitizer reuse warm memory instead of
# mapping and filling fresh pages for every run (less than half the time).
ASAN_QUARANTINE = "quarantine_size_mb=16"
NO_FUNCTION = "関数データが見つかりません"


class Run:
    """One flow command: corpus, file, row line, row text, command text."""

    def __init__(self, corpus, f, line, text):
        self.corpus, self.file, self.line, self.text = corpus, f, line, text
        anon = "+anonfunc " if "↑" in text else ""
        self.command = "+start=-1 %s+nodes vokanal %s -l%d -L-1 -o" % (anon, f, line)


def flow_runs(corpus, funcs):
    return [Run(corpus, f, line, text) for f in corpus.files for line, _, text in funcs.get(f, [])]


def chunks(runs):
    """The runs in pieces of one corpus each, the dearest first: a run reads
    its file from the start, so a piece costs about the bytes of its runs'
    files."""
    pieces = []
    by_corpus = {}
    for r in runs:
        by_corpus.setdefault(r.corpus.name, []).append(r)
    for group in by_corpus.values():
        pieces += [group[i:i + CHUNK_COMMANDS] for i in range(0, len(group), CHUNK_COMMANDS)]
    return sorted(pieces, key=lambda p: -sum(os.path.getsize(os.path.join(r.corpus.folder, r.file)) for r in p))


def driver_env():
    options = os.environ.get("ASAN_OPTIONS", "")
    return dict(os.environ, ASAN_OPTIONS=(options + ":" if options else "") + ASAN_QUARANTINE)


def run_chunk(driver, work, number, piece):
    """One driver process over a piece: (piece, the report per command or
    None, the failure text or None)."""
    corpus = piece[0].corpus
    home = os.path.join(work, "home-%d" % number)
    os.makedirs(home)
    path = os.path.join(work, "chunk-%d.cmd" % number)
    with open(path, "wb") as f:
        f.write("".join(r.command + "\n" for r in piece).encode("cp932"))
    try:
        p = subprocess.run([driver, home, str(corpus.lang), corpus.folder, "@" + path], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=CHUNK_TIMEOUT, env=driver_env())
    except subprocess.TimeoutExpired:
        return piece, None, "time-out after %d s" % CHUNK_TIMEOUT
    err = p.stderr.decode("cp932", "replace")
    reports = [lines for _, lines in corpora.split_report(p.stdout)]
    marks = [m for m in corpora.SANITIZER_MARKS if m in err]
    if p.returncode != 0 or marks:
        where = piece[len(reports) - 1].command if reports else "none"
        lines = [l for l in err.splitlines() if NO_FUNCTION not in l]
        return piece, reports, "exit %d%s, last command: %s\n%s" % (
            p.returncode, " with a sanitizer report" if marks else "", where, "\n".join(lines[:40]))
    return piece, reports, None


# ---------------------------------------------------------------- one chart

def box_code(text):
    """A failure box as its code: "rtc(N)" of an analysis failure or a hard
    stop, the quoted code of the end of input, "label" for a goto without
    its label, "label }" for a "}" after a label; else the text."""
    m = re.search(r"rtc\(-?\d+\)", text)
    if m:
        return m.group(0)
    m = re.match(r'"(E\d+)" EOF', text)
    if m:
        return m.group(1)
    if "の飛び先が定義されていません" in text:
        return "label"
    if "ラベルの直後の}は禁止です" in text:
        return "label }"
    return text[:80]


def head_lines(lines):
    """The line of the body's "{" (the first line of node 2, the head run's
    node that holds the body) and the last line of the chart (of node 0),
    or None when the chart is empty."""
    rows = {}
    for l in lines:
        cols = l.split()
        if l.startswith("--- nodes ") and len(cols) > 8 and cols[2] in ("0", "2"):
            rows[cols[2]] = (int(cols[7]), int(cols[8]))
    return (rows["2"][0], rows["0"][1]) if len(rows) == 2 else None


def closing_line(bodies, run, brace):
    """ctags' end line of the function of the row's name that holds the
    line of the body's "{", or None.  (A function in lines the analyser
    reads as inactive, which ctags reads too, holds no chart's "{".)"""
    name = corpora.plain_name(run.text)
    near = [(start, end) for start, end in bodies.get(run.file, {}).get(name, []) if start <= brace <= end]
    return max(near)[1] if near else None


def check_chart(run, lines, bodies, expected):
    """(the box codes, the failure text or None, whether the chart's end
    was checked against ctags) of one command's report."""
    boxes = [box_code(l.split(": ", 1)[1]) for l in lines if l.startswith("--- box ")]
    exits = [l for l in lines if l.startswith("--- exit ")]
    if exits:
        return boxes, "hard stop: " + exits[0][4:], False
    unexpected = [b for b in boxes if (run.corpus.name, run.file, run.line, b) not in expected]
    if unexpected:
        return boxes, "box " + ", ".join(unexpected), False
    if boxes:
        return boxes, None, False
    head = head_lines(lines)
    if head is None:
        return boxes, "no chart", False
    closing, end = closing_line(bodies, run, head[0]), head[1]
    if closing is not None and end != closing:
        return boxes, "body ends at line %d, %s its closing brace at line %d" % (
            end, "past" if end > closing else "before", closing), True
    return boxes, None, closing is not None


# ---------------------------------------------------------------- the stage

def read_expected():
    """(corpus, file, line, box code) of each box listed as the one its
    input calls for."""
    expected = set()
    if os.path.exists(EXPECTED_BOXES):
        for line in open(EXPECTED_BOXES, encoding="utf-8"):
            cols = line.split("#", 1)[0].split(None, 3)
            if len(cols) == 4:
                expected.add((cols[0], cols[1], int(cols[2]), cols[3].strip()))
    return expected


class Tally:
    """One corpus's counts: runs, charts, charts whose end ctags cannot
    check, boxes by code, and the failures."""

    def __init__(self):
        self.runs = self.charted = self.unchecked = 0
        self.boxes, self.failures = {}, []


def tally_reports(results, expected, tallies):
    for piece, reports, failure in results:
        name = piece[0].corpus.name
        t = tallies[name]
        for run, lines in zip(piece, reports or []):
            t.runs += 1
            boxes, bad, checked = check_chart(run, lines, run.corpus.bodies, expected)
            for b in boxes:
                t.boxes[b] = t.boxes.get(b, 0) + 1
            if bad:
                t.failures.append("%s: %s  [%s %s]" % (run.command, bad, run.file, run.text))
            elif not boxes:
                t.charted += 1
                t.unchecked += not checked
        if failure:
            t.failures.append("driver: " + failure)
            t.runs += len(piece) - len(reports or [])


def print_tally(name, t):
    boxes = ", ".join("%s %d" % kv for kv in sorted(t.boxes.items())) or "none"
    print("FLOW %s: %d functions listed, %d charted (%d without ctags' end line to check); boxes: %s; "
          "%d failure(s)" % (name, t.runs, t.charted, t.unchecked, boxes, len(t.failures)))
    kinds = {}
    for f in t.failures:
        kinds.setdefault(re.sub(r"line \d+", "line N", f.split(": ", 1)[1].split("  [")[0]), []).append(f)
    for kind, items in sorted(kinds.items()):
        print("  %s: %d" % (kind, len(items)))
        for item in items[:12]:
            print("    " + item)


def main(argv):
    if len(argv) < 2:
        print("usage: flow_all.py DRIVER [CORPUS...]")
        return 2
    sys.stdout.reconfigure(errors="replace")
    driver = os.path.abspath(argv[1])
    work = tempfile.mkdtemp(prefix="vokanal-flow.")
    try:
        return flow_stage(driver, work, argv[2:])
    finally:
        if os.environ.get("VOK_COMPARE_KEEP"):
            print("work folder kept: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def own_constructs():
    """The constructs of today's C++ (if constexpr, raw strings, a macro
    word before an if's condition) that the corpora lack, in this folder's
    flow_constructs."""
    return corpora.Corpus("constructs", corpora.LANG_C, "C++", "f", "this repository",
                          os.path.join(corpora.HERE, "flow_constructs"), (".cpp",))


def flow_stage(driver, work, names):
    chosen = [c for c in corpora.all_corpora() + [own_constructs()] if not names or c.name in names]
    present = [c for c in chosen if corpora.prepare(c, work)]
    runs, tallies, failed = [], {}, len(chosen) - len(present)
    workers = int(os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or os.cpu_count())  # scripts/test's jobs
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        lists = {c.name: pool.submit(corpora.list_run, driver, c, os.path.join(work, c.name + "-home"))
                 for c in present}
        tags = {c.name: pool.submit(corpora.ctags_bodies, c) for c in present}
        for c in present:
            rows, report = lists[c.name].result()
            c.bodies = tags[c.name].result()
            tallies[c.name] = Tally()
            if rows is None:
                print("FAIL: the list of %s: %s" % (c.name, report))
                failed += 1
                continue
            runs += flow_runs(c, corpora.function_rows(rows))
        pieces = chunks(runs)
        results = list(pool.map(lambda a: run_chunk(driver, work, *a), enumerate(pieces)))
    tally_reports(results, read_expected(), tallies)
    for c in present:
        print_tally(c.name, tallies[c.name])
        failed += len(tallies[c.name].failures)
    print("flow: %d charts of %d corpora, %s" % (
        len(runs), len(present), "%d failure(s)" % failed if failed else "no failure"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
