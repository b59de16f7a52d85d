#!/usr/bin/python3
"""Benchmarks against the tools a user would pick instead, for scripts/bench:

    peers.py list  VOKANAL_DRIVER   analyser list mode        against ctags
    peers.py tree  VOKANAL_DRIVER   function-tree build       against cflow -b
    peers.py steps VOKANAL_DRIVER   step counting             against cloc
    peers.py macros VOKANAL_DRIVER  the three above on a generated library
                                    of many macros and #if levels
    peers.py corpora VOKANAL_DRIVER analyser list mode on each corpus of the
                                    outside checks (libxcrypt, GoogleTest,
                                    java.util) against ctags, with the
                                    instructions of one run (valgrind)
    peers.py xmacro VOKANAL_DRIVER  list mode on 20,000 lines of macro calls
                                    without ";" (an X-macro table) between
                                    two functions, in seconds (no peer)
    peers.py trees VOKANAL_DRIVER   tree mode on each corpus of the outside
                                    checks against the driver of an older
                                    build named by VOK_PEER_VOKANAL (scripts/bench
                                    builds commit 2b39fb1's): no slower
    peers.py statics VOKANAL_DRIVER the function-tree build of one Java class
                                    of 2,000 one-line statics, each calling
                                    the one before, in instructions (valgrind;
                                    no peer): the marking of statics and the
                                    link cost the same per function however
                                    many statics the file holds
    peers.py sqrt  VOKRUN           a million square roots    against python3
    peers.py det   VOKRUN           determinants 2x2 to 12x12 against python3
    peers.py table VOKRUN           a typical table calculation against python3

Each runs ours and theirs in turn, RUNS times each, and prints one line
"name: figure (target ...)" with the figure the ratio of the medians of their
processor times (ours over theirs; below 1 ours is faster) and both medians
beside it.  Each time is that of a whole process, from its start to its exit.
The python3 peer is the interpreter named by VOK_PEER_PYTHON (scripts/bench
names Debian's /usr/bin/python3 by its real path there), never a version
manager's shim found first on the PATH: a shim adds its own start-up to every
run.  The analyser
works on the corpus of tests/analyser/compare/compare.py (libxcrypt, or the
samples when it is missing), copied flat into a scratch folder, or with
"macros" on the single file that macro_source.py writes.  A run that
fails prints "name: failed (...)" instead; the exit code is 0 either way.
"""
import math
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "analyser", "compare"))
import compare  # noqa: E402  (copy_corpus, new_folder)
import corpora  # noqa: E402  (the corpora of the outside checks)
import macro_source  # noqa: E402

RUNS = int(os.environ.get("VOK_BENCH_RUNS", "7"))  # runs of each side
PEER_PYTHON = os.environ.get("VOK_PEER_PYTHON") or os.path.realpath("/usr/bin/python3")
SQRT_COUNT = 1000000
DET_SIZES = range(2, 13)
DET_REPEATS = 200  # determinants of each size per run


class Failed(Exception):
    pass


def cpu_of_children():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def timed(argv, cwd=None):
    """The processor seconds (user and system) one command takes, and its
    standard output.  Processor time rather than wall time: the machines that
    run the benchmarks are shared, and a waiting process costs no time here."""
    start = cpu_of_children()
    p = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = cpu_of_children() - start
    if p.returncode != 0:
        raise Failed("%s exited %d: %s" % (os.path.basename(argv[0]), p.returncode,
                                            p.stderr.decode("latin-1")[-200:].strip()))
    return seconds, p.stdout


def in_turn(ours, theirs):
    """Medians of RUNS runs of each, taken in turn (ours, theirs, ours, ...)."""
    a, b = [], []
    for _ in range(RUNS):
        a.append(ours())
        b.append(theirs())
    return statistics.median(a), statistics.median(b)


def report(name, target, ours, theirs, what, extra=""):
    goal = "target <= %.1f" % target if target is not None else "no target"
    print("%s: %.2f (%s)  processor-time medians %.3f s ours, %.3f s %s%s" % (
        name, ours / theirs, goal, ours, theirs, what, extra))


def instructions(argv, cwd):
    """The instructions one run of a command executes, counted by valgrind
    (a figure the load of a shared machine does not move), or None where
    valgrind is missing."""
    if shutil.which("valgrind") is None:
        return None
    p = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + argv, cwd=cwd,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    for line in p.stderr.decode("latin-1").splitlines():
        if "Collected :" in line:
            return int(line.split()[-1])
    raise Failed("valgrind counted nothing: %s" % p.stderr.decode("latin-1")[-200:].strip())


# ---------------------------------------------------------------- the analyser

# Per kind: our driver command (%s the files), the peer's command before the
# files, the benchmark's name and the peer's name.
ANALYSER_KINDS = {
    "list": ("vokanal %s -i", ["ctags", "-f", "-"], "analyser list mode vs ctags", "ctags"),
    "tree": ("+tree vokanal %s -i", ["cflow", "-b"], "analyser tree build vs cflow -b", "cflow -b"),
    "steps": ("+step vokanal %s -i -o", ["cloc", "--quiet", "--by-file"], "analyser step counting vs cloc", "cloc"),
}
CORPUS_TARGETS = {"list": 0.5, "tree": 0.5, "steps": 1.0}
MACRO_TARGET = 0.5  # each kind on the generated library
TREE_TARGET = 1.0  # tree mode against the older build: no slower


def compare_analyser(kind, driver, folder, home, files, label, target):
    ours_format, theirs_head, name, tool = ANALYSER_KINDS[kind]
    ours_command = ours_format % " ".join(files)
    ours = lambda: timed([driver, home, "0", folder, ours_command], cwd=folder)[0]  # noqa: E731
    theirs = lambda: timed(theirs_head + files, cwd=folder)[0]  # noqa: E731
    a, b = in_turn(ours, theirs)
    report("%s (%s)" % (name, label), target, a, b, tool)


def analyser(kind, driver):
    """One kind on the comparison corpus."""
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        folder = compare.new_folder(work, "corpus")
        home = compare.new_folder(work, "home")
        files = compare.copy_corpus(folder)
        compare_analyser(kind, driver, folder, home, files, "%d files" % len(files), CORPUS_TARGETS[kind])
    finally:
        shutil.rmtree(work, ignore_errors=True)


def corpora_list(driver):
    """List mode on each corpus of the outside checks against ctags, one
    line each, with the instructions of one run of ours."""
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        for c in corpora.all_corpora():
            if not corpora.prepare(c, work):
                continue
            home = compare.new_folder(work, c.name + "-home")
            command = [driver, home, str(c.lang), c.folder, corpora.list_command(c)]
            count = instructions(command, c.folder)
            ours = lambda: timed(command, cwd=c.folder)[0]  # noqa: E731
            theirs = lambda: timed(["ctags", "-f", "-"] + c.files, cwd=c.folder)[0]  # noqa: E731
            a, b = in_turn(ours, theirs)
            counted = "{:,}".format(count) if count is not None else "no count (no valgrind)"
            extra = "; %s instructions of ours" % counted
            report("analyser list mode vs ctags (%s, %d files)" % (c.name, len(c.files)), CORPUS_TARGETS["list"],
                   a, b, "ctags", extra)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def corpora_trees(driver):
    """Tree mode on each corpus of the outside checks against the older
    build's driver, one line each."""
    peer = os.environ.get("VOK_PEER_VOKANAL")
    if not peer or not os.path.exists(peer):
        raise Failed("no older driver (VOK_PEER_VOKANAL)")
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        for c in corpora.all_corpora():
            if not corpora.prepare(c, work):
                continue
            words = [str(c.lang), c.folder, "+tree " + corpora.list_command(c)]
            ours_home, theirs_home = (compare.new_folder(work, c.name + side) for side in ("-ours", "-theirs"))
            ours = lambda: timed([driver, ours_home] + words, cwd=c.folder)[0]  # noqa: E731
            theirs = lambda: timed([peer, theirs_home] + words, cwd=c.folder)[0]  # noqa: E731
            a, b = in_turn(ours, theirs)
            report("analyser tree mode vs 2b39fb1 (%s, %d files)" % (c.name, len(c.files)), TREE_TARGET, a, b,
                   "2b39fb1")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def macros(driver):
    """Every kind on the generated single-file library; a kind that fails
    leaves the others to run."""
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        folder = compare.new_folder(work, "library")
        home = compare.new_folder(work, "home")
        with open(os.path.join(folder, "library.c"), "w", encoding="ascii", newline="\n") as f:
            f.write(macro_source.macro_source())
        label = "one file of %d lines, %d functions" % (macro_source.MACRO_LINES, macro_source.MACRO_FUNCTIONS)
        for kind in ("list", "tree", "steps"):
            try:
                compare_analyser(kind, driver, folder, home, ["library.c"], label, MACRO_TARGET)
            except Failed as e:
                print("%s: failed (%s)" % (ANALYSER_KINDS[kind][2], e))
    finally:
        shutil.rmtree(work, ignore_errors=True)


XMACRO_LINES = 20000
XMACRO_TARGET = 0.2  # seconds of processor time


def generated_folder(work, name, file_name, text):
    """(folder, home) under work: a folder holding one generated source
    and a home folder beside it."""
    folder = compare.new_folder(work, name)
    home = compare.new_folder(work, "home")
    with open(os.path.join(folder, file_name), "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    return folder, home


def xmacro(driver):
    """List mode on a run of macro calls without ";" between two functions:
    its processor-time median against a target in seconds (the run's cost
    grows with its length, not with its square)."""
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        table = "".join("M(a%d, b)\n" % i for i in range(XMACRO_LINES))
        folder, home = generated_folder(work, "table", "table.c", "int first(void) { return 0; }\n" + table +
                                        "int last(void) { return 1; }\n")
        command = [driver, home, "0", folder, "vokanal table.c -i"]
        times = [timed(command, cwd=folder)[0] for _ in range(RUNS)]
        with open(os.path.join(home, "voktavir.tag"), encoding="cp932") as f:
            if " last()" not in f.read():
                raise Failed("the function after the table is not listed")
        print("analyser list mode, %d lines of macro calls without \";\": %.3f (target <= %.1f s)  "
              "processor-time median in seconds" % (XMACRO_LINES, statistics.median(times), XMACRO_TARGET))
    finally:
        shutil.rmtree(work, ignore_errors=True)


STATICS = 2000
# Instructions of the tree build of the class of STATICS statics: 1.2 times
# those of the build before the link followed the language (5b9258f:
# 170,932,557 on x86-64, GCC 12, Release without sanitizers).
STATICS_TARGET = 205000000


def statics(driver):
    """The tree build of one class of many statics: its instructions
    against a fixed target."""
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        chain = "".join("    static int f%d(int x) { return f%d(x) + 1; }\n" % (i, i - 1) for i in range(1, STATICS))
        folder, home = generated_folder(work, "statics", "Many.java",
                                        "class Many {\n    static int f0(int x) { return x; }\n" + chain + "}\n")
        count = instructions([driver, home, "2", folder, "+tree vokanal Many.java -i"], folder)
        if count is None:
            print("analyser tree build, one class of %d statics: no count (no valgrind)" % STATICS)
            return
        print("analyser tree build, one class of %d statics: %.2f (target <= 1.0)  %s instructions, target %s" % (
            STATICS, count / STATICS_TARGET, "{:,}".format(count), "{:,}".format(STATICS_TARGET)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---------------------------------------------------------------- vokrun

SQRT_PROGRAM = """x%d;
x0 = 0; dx = 1;
t = 0;
ALL(x) { t = t + SQRT(x(x)); };
TRACE("%%.6f", t);
""" % (SQRT_COUNT - 1)

SQRT_PYTHON = """import math
t = 0.0
for k in range(%d):
    t = t + math.sqrt(k)
print("%%.6f" %% t)
""" % SQRT_COUNT

# Each size n has its own matrix and index letter; the determinant is taken
# DET_REPEATS times in a loop over r.
MATRIX_LETTERS = "ABCEFGHJKMN"
INDEX_LETTERS = "abcefghjkmn"


def det_matrix(n):
    return [[float((r * 7 + c * 3) % 11 - 5 + (12 if r == c else 0)) for c in range(n)] for r in range(n)]


def det_program():
    lines = ["r%d;" % (DET_REPEATS - 1)]
    data = []
    for k, n in enumerate(DET_SIZES):
        m, x = MATRIX_LETTERS[k], INDEX_LETTERS[k]
        lines.append("%s%d;" % (x, n - 1))
        lines.append("MATRIX(%s(%s, %s)) { };" % (m, x, x))
        lines.append('READ(%s, "", "#M%d");' % (m, n))
        lines.append("s = 0;")
        lines.append("ALL(r) { s = s + DET(%s); };" % m)
        lines.append('TRACE("%.10e", s);')
        data.append("#M%d" % n)
        data.extend(", ".join("%g" % v for v in row) for row in det_matrix(n))
    return "\n".join(lines + ["#DATA"] + data + ["#END", ""])


DET_PYTHON = """import sys
def det(a):
    a = [row[:] for row in a]
    n = len(a)
    d = 1.0
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        if a[p][c] == 0.0:
            return 0.0
        if p != c:
            a[c], a[p] = a[p], a[c]
            d = -d
        d *= a[c][c]
        for r in range(c + 1, n):
            f = a[r][c] / a[c][c]
            for k in range(c, n):
                a[r][k] -= f * a[c][k]
    return d
def matrix(n):
    return [[float((r * 7 + c * 3) %% 11 - 5 + (12 if r == c else 0)) for c in range(n)] for r in range(n)]
for n in range(%d, %d):
    s = 0.0
    m = matrix(n)
    for _ in range(%d):
        s = s + det(m)
    print("%%.10e" %% s)
""" % (DET_SIZES.start, DET_SIZES.stop, DET_REPEATS)


# A table of 100,000 rows: a few expressions of indexed variables per row and
# every 1,000th row printed (and written to "excel.csv") with PRT.
TABLE_ROWS = 100000
TABLE_STEP = 1000

TABLE_PROGRAM = """r%d; r0 = 0; dr = 1;
ALL(r) { a(r) = r(r) * 0.001 + 1; b(r) = a(r) * a(r) - 2 a(r) + 3; c(r) = SQRT(b(r)) / a(r); };
PRT([r]%%%d, [a], [b], [c]);
""" % (TABLE_ROWS - 1, TABLE_STEP)

TABLE_PYTHON = """import math
n = %d
r = [float(k) for k in range(n)]
a = [0.0] * n
b = [0.0] * n
c = [0.0] * n
for k in range(n):
    a[k] = r[k] * 0.001 + 1
    b[k] = a[k] * a[k] - 2 * a[k] + 3
    c[k] = math.sqrt(b[k]) / a[k]
lines = ["%%4s\\t%%10s\\t%%10s\\t%%10s\\t%%10s" %% ("no", "r", "a", "b", "c")]
for k in range(0, n, %d):
    lines.append("%%4d\\t%%10f\\t%%10f\\t%%10f\\t%%10f" %% (k, r[k], a[k], b[k], c[k]))
with open("excel.csv", "w") as f:
    f.write("\\n".join(lines) + "\\n")
print("\\n".join(lines))
""" % (TABLE_ROWS, TABLE_STEP)


def table_lines(out, cp932=False):
    """The lines of an output that belong to a table (they hold a TAB)."""
    text = out.decode("cp932" if cp932 else "ascii", "replace")
    return [line.rstrip("\r") for line in text.splitlines() if "\t" in line]


def values(out, cp932=False):
    """The numbers of an output, one a line, where a line is one number."""
    found = []
    for line in out.decode("cp932" if cp932 else "ascii", "replace").splitlines():
        try:
            found.append(float(line.strip()))
        except ValueError:
            pass
    return found


def agree(a, b):
    return len(a) == len(b) and all(math.isclose(x, y, rel_tol=1e-9, abs_tol=1e-6) for x, y in zip(a, b))


def vokrun(kind, runner):
    work = tempfile.mkdtemp(prefix="vokbench.")
    try:
        program, python, name, target = {
            "sqrt": (SQRT_PROGRAM, SQRT_PYTHON, "vokrun a million square roots vs python3", 0.8),
            "det": (det_program(), DET_PYTHON, "vokrun determinants 2x2 to 12x12 vs python3", None),
            "table": (TABLE_PROGRAM, TABLE_PYTHON, "vokrun table calculation (100,000 rows) vs python3", 1.0),
        }[kind]
        what = "python3 (%s)" % PEER_PYTHON
        with open(os.path.join(work, "bench.vok"), "w", encoding="cp932", newline="\n") as f:
            f.write(program)
        with open(os.path.join(work, "bench.py"), "w") as f:
            f.write(python)
        ours_out = timed([runner, "bench.vok"], cwd=work)[1]
        theirs_out = timed([PEER_PYTHON, "bench.py"], cwd=work)[1]
        if kind == "table":
            if table_lines(ours_out, True) != table_lines(theirs_out):
                raise Failed("the tables differ")
        elif not agree(values(ours_out, True), values(theirs_out)):
            raise Failed("the results differ: %s / %s" % (values(ours_out, True), values(theirs_out)))
        ours = lambda: timed([runner, "bench.vok"], cwd=work)[0]  # noqa: E731
        theirs = lambda: timed([PEER_PYTHON, "bench.py"], cwd=work)[0]  # noqa: E731
        a, b = in_turn(ours, theirs)
        report(name, target, a, b, what)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    kinds = ("list", "tree", "steps", "macros", "corpora", "trees", "xmacro", "statics", "sqrt", "det", "table")
    if len(argv) != 3 or argv[1] not in kinds:
        print("usage: peers.py list|tree|steps|macros|corpora|trees|xmacro|statics VOKANAL_DRIVER  or  "
              "peers.py sqrt|det|table VOKRUN")
        return 2
    try:
        if argv[1] in ("sqrt", "det", "table"):
            vokrun(argv[1], os.path.abspath(argv[2]))
        elif argv[1] == "macros":
            macros(os.path.abspath(argv[2]))
        elif argv[1] == "corpora":
            corpora_list(os.path.abspath(argv[2]))
        elif argv[1] == "trees":
            corpora_trees(os.path.abspath(argv[2]))
        elif argv[1] == "xmacro":
            xmacro(os.path.abspath(argv[2]))
        elif argv[1] == "statics":
            statics(os.path.abspath(argv[2]))
        else:
            analyser(argv[1], os.path.abspath(argv[2]))
    except (Failed, OSError) as e:
        print("%s: failed (%s)" % (argv[1], e))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
