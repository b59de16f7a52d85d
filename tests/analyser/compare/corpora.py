"""The real code bases of the analyser's outside checks and what the
analyser and ctags find in them: libxcrypt (C), GoogleTest's library and
samples (C++; its test folders would more than double the time of a chart
of every function) and the java.util package of the JDK's sources (Java),
as Debian's packages ship them.  Each is copied flat into a work folder (a
sub-folder's path becomes a prefix of the file name) with "wordattr.dat"
beside the sources.

A listed row is a row of the function list that names a function: class
rows ("name:"), enum rows ("...;") and anonymous class rows ("↓") are none.
"""
import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
WORDATTR = os.path.join(ROOT, "analyser", "data", "wordattr.dat")
JDK_SOURCES = "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip"
JAVA_PACKAGE = "java.base/java/util/"  # its files, not its sub-packages

LANG_C, LANG_JAVA = 0, 2  # the driver's language argument
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer")


class Corpus:
    """name, the driver's language, ctags' language and kind of a function,
    the package that ships it, the folder, its files and ctags' functions
    in them (ctags_bodies)."""

    def __init__(self, name, lang, ctags_lang, ctags_kind, package, source, suffixes, skip=()):
        self.name, self.lang, self.ctags_lang, self.ctags_kind = name, lang, ctags_lang, ctags_kind
        self.package, self.source, self.suffixes, self.skip = package, source, suffixes, skip
        self.folder, self.files, self.bodies = None, [], {}


def all_corpora():
    """The corpora, not yet copied (prepare)."""
    return [Corpus("libxcrypt", LANG_C, "C", "f", "libxcrypt-source", "/usr/src/libxcrypt", (".c", ".h")),
            Corpus("googletest", LANG_C, "C++", "f", "googletest", "/usr/src/googletest", (".cc", ".h"), ("test",)),
            Corpus("java.util", LANG_JAVA, "Java", "m", "openjdk-17-source", JDK_SOURCES, (".java",))]


def copy_flat(source, dest, suffixes, skip=()):
    """Copies the files of source with the suffixes flat into dest, a ".cc"
    file as ".cpp" (the analyser's name of a C++ source), leaving out the
    folders named in skip; the copied names, sorted."""
    names = []
    for folder, subfolders, files in os.walk(source):
        subfolders[:] = sorted(d for d in subfolders if d not in skip)
        rel = os.path.relpath(folder, source)
        prefix = "" if rel == "." else rel.replace(os.sep, "_") + "_"
        for f in sorted(files):
            if f.endswith(suffixes):
                name = prefix + (f[:-3] + ".cpp" if f.endswith(".cc") else f)
                shutil.copy(os.path.join(folder, f), os.path.join(dest, name))
                names.append(name)
    return sorted(names)


def extract_package(archive, dest, package=JAVA_PACKAGE, nested=False):
    """The package's own .java files out of the JDK's source archive, with
    those of its sub-packages when nested (a sub-package's path becomes a
    prefix of the file name, as copy_flat does)."""
    names = []
    with zipfile.ZipFile(archive) as z:
        for member in z.namelist():
            rest = member[len(package):]
            if member.startswith(package) and rest.endswith(".java") and (nested or "/" not in rest):
                name = rest.replace("/", "_")
                with open(os.path.join(dest, name), "wb") as out:
                    out.write(z.read(member))
                names.append(name)
    return sorted(names)


def prepare(corpus, work):
    """The corpus's folder under work; False (said) when its package is
    not installed."""
    if not os.path.exists(corpus.source):
        print("corpus %s: %s missing (package %s)" % (corpus.name, corpus.source, corpus.package))
        return False
    corpus.folder = os.path.join(work, corpus.name)
    os.makedirs(corpus.folder)
    shutil.copy(WORDATTR, os.path.join(corpus.folder, "wordattr.dat"))
    if corpus.source.endswith(".zip"):
        corpus.files = extract_package(corpus.source, corpus.folder)
    else:
        corpus.files = copy_flat(corpus.source, corpus.folder, corpus.suffixes, corpus.skip)
    return True


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp932", "replace").splitlines()


def split_report(out):
    """The driver's report cut per command: a list of (head, lines)."""
    runs = []
    for line in out.decode("cp932", "replace").split("\n"):
        line = line.rstrip("\r")
        if line.startswith("=== "):
            runs.append((line[4:], []))
        elif runs:
            runs[-1][1].append(line)
    return runs


# ---------------------------------------------------------------- whole-corpus runs

def corpus_run(driver, corpus, home, words, timeout):
    """One driver process on the whole corpus's list command with the
    words before it: (its report, None), or (None, why) after a failure, a
    sanitizer report or a time-out."""
    os.makedirs(home, exist_ok=True)
    try:
        p = subprocess.run([driver, home, str(corpus.lang), corpus.folder, words + list_command(corpus)],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, "time-out after %d s" % timeout
    err = p.stderr.decode("latin-1")
    if p.returncode != 0 or any(m in err for m in SANITIZER_MARKS):
        return None, "exit %d: %s" % (p.returncode, err[-2000:])
    return p.stdout, None


def each_corpus(work, what, read):
    """read(corpus, home) -> (result, None) or (None, why) on every corpus
    prepared under work, side by side: {corpus name: result} and the
    failure texts (what names the results in them)."""
    present, failures = [], []
    for c in all_corpora():
        if prepare(c, work):
            present.append(c)
        else:
            failures.append("corpus %s missing: scripts/setup installs %s" % (c.name, c.package))
    found = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(present) or 1) as pool:
        runs = pool.map(lambda c: read(c, os.path.join(work, c.name + "-home")), present)
        for c, (result, why) in zip(present, runs):
            if result is None:
                failures.append("the %s of %s: %s" % (what, c.name, why))
            else:
                found[c.name] = result
    return found, failures


KNOWN_FALSE = os.path.join(HERE, "oracle_false.txt")
FALSE_SHOWN = 20  # false records printed per corpus and kind of call
false_seen = []  # "check corpus kind text" of every false record judged in this run


def known_false():
    """The false call records the oracles know of (oracle_false.txt), each
    "check corpus kind text"."""
    if not os.path.exists(KNOWN_FALSE):
        return set()
    with open(KNOWN_FALSE, encoding="utf-8") as f:
        return {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}


def judge_false(check, corpus, kind, texts):
    """An oracle's false records of one corpus and kind of call against the
    known ones: (lines to print, failure texts).  A false record not known
    fails, and so does a known one that is false no longer (the list is
    renewed with "compare.py --renew-false DRIVER")."""
    key = "%s %s %s " % (check, corpus, kind)
    false_seen.extend(key + t for t in texts)
    known = {k[len(key):] for k in known_false() if k.startswith(key)}
    new = [t for t in texts if t not in known]
    gone = sorted(known - set(texts))
    lines = ["  false: " + t for t in new[:FALSE_SHOWN]]
    lines += ["  false no longer: " + t for t in gone[:FALSE_SHOWN]]
    if texts:
        lines.append("  (%d of the %d false records known in oracle_false.txt)" % (len(texts) - len(new), len(texts)))
    failures = []
    if new:
        failures.append("%s check: %d new false %s call record(s) in %s" % (check, len(new), kind, corpus))
    if gone:
        failures.append("%s check: %d known false %s call record(s) in %s are false no longer"
                        % (check, len(gone), kind, corpus))
    return lines, failures


def write_known_false():
    """oracle_false.txt from the false records judged in this run."""
    with open(KNOWN_FALSE, "w", encoding="utf-8") as f:
        f.write("# The call records the compilers' oracles judge false (javap_oracle.py,\n"
                "# objdump_oracle.py), each \"check corpus kind record\": known faults of the\n"
                "# linker that are still to mend.  A false record not listed here fails the\n"
                "# compare stage, and so does a listed one that is right now; a change that\n"
                "# moves them renews the list (compare.py --renew-false DRIVER).\n")
        for line in sorted(set(false_seen)):
            f.write(line + "\n")
    print("%s written: %d records" % (KNOWN_FALSE, len(set(false_seen))))


def side_by_side(groups):
    """Runs the jobs of every group, each (title, [job]), side by side; a
    job returns the lines to print and its failure texts.  Prints each
    title with its jobs' lines in order; the failure texts."""
    jobs = [job for _, group in groups for job in group]
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(jobs) or 1) as pool:
        results = iter(list(pool.map(lambda job: job(), jobs)))
    failures = []
    for title, group in groups:
        print(title)
        for _ in group:
            lines, failed = next(results)
            for line in lines:
                print(line)
            failures += failed
    return failures


def check_main(argv, script, check):
    """The command line of a check script, "SCRIPT DRIVER": check(work,
    driver) in a scratch folder, its failure texts printed; the exit code."""
    if len(argv) != 2:
        print("usage: %s DRIVER" % script)
        return 2
    sys.stdout.reconfigure(errors="replace")
    work = tempfile.mkdtemp(prefix="vokanal-check.")
    try:
        failures = check(work, os.path.abspath(argv[1]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for text in failures:
        print("FAIL: " + text)
    return 1 if failures else 0


def pin_main(argv, script, check, renew):
    """The command line of a pin script: "SCRIPT DRIVER" runs check(work,
    driver), "SCRIPT --renew DRIVER" renew(driver, work) (each returning
    its failure texts) in a scratch folder; the exit code."""
    renewing = len(argv) == 3 and argv[1] == "--renew"
    if len(argv) != 2 and not renewing:
        print("usage: %s [--renew] DRIVER" % script)
        return 2
    sys.stdout.reconfigure(errors="replace")
    work = tempfile.mkdtemp(prefix="vokanal-pins.")
    try:
        failures = renew(os.path.abspath(argv[2]), work) if renewing else check(work, os.path.abspath(argv[1]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for text in failures:
        print("FAIL: " + text)
    return 1 if failures else 0


# ---------------------------------------------------------------- the list

def plain_name(name):
    """A listed name without its depth marks ("'") and the "↑" of a member
    of an anonymous class."""
    return name.rstrip("'").rstrip("↑")


def is_function_row(name):
    """A row's text without "()" names a function: no class, enum or
    anonymous class row."""
    plain = plain_name(name)
    return not plain.endswith(":") and not plain.endswith(";") and "↓" not in name


def tag_rows(path):
    """file -> [(line, row text without "()")] of a list-mode tag file."""
    rows = {}
    if not os.path.exists(path):
        return rows
    for line in read_lines(path):
        parts = line.split(" ", 2)
        if line.startswith("----------") or len(parts) != 3 or not parts[2].endswith("()"):
            continue
        rows.setdefault(parts[0], []).append((int(parts[1]), parts[2][:-2]))
    return rows


def list_command(corpus):
    return "vokanal %s -i" % " ".join(corpus.files)


def list_run(driver, corpus, home):
    """The list of the whole corpus in one driver process: (rows per file,
    the driver's report), or (None, why) when the driver failed."""
    os.makedirs(home, exist_ok=True)
    p = subprocess.run([driver, home, str(corpus.lang), corpus.folder, list_command(corpus)],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    if p.returncode != 0:
        return None, "exit %d: %s" % (p.returncode, p.stderr.decode("latin-1")[-2000:])
    return tag_rows(os.path.join(home, "voktavir.tag")), p.stdout


def function_rows(rows):
    """file -> [(line, plain name, row text)] of the rows that name a function."""
    return {f: [(n, plain_name(t), t) for n, t in r if is_function_row(t)] for f, r in rows.items()}


# ---------------------------------------------------------------- ctags

def ctags_bodies(corpus):
    """file -> {name: [(line, end line)]}: ctags' functions (C, C++) or
    methods (Java) that have a body, a "{" on the lines from their name to
    their end (abstract and interface methods have none)."""
    p = subprocess.run(["ctags", "-f", "-", "--kinds-%s=%s" % (corpus.ctags_lang, corpus.ctags_kind),
                        "--fields=+ne", "--excmd=number", "--language-force=" + corpus.ctags_lang] + corpus.files,
                       cwd=corpus.folder, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=300)
    texts = {}
    found = {}
    for line in p.stdout.decode("latin-1").splitlines():
        cols = line.split("\t")
        fields = dict(c.split(":", 1) for c in cols[3:] if ":" in c)
        if len(cols) < 4 or "line" not in fields:
            continue
        f, start = cols[1], int(fields["line"])
        end = int(fields.get("end", start))
        if f not in texts:
            texts[f] = read_lines(os.path.join(corpus.folder, f))
        if any("{" in t for t in texts[f][start - 1:end]):
            name = cols[0].replace(" ", "")  # "operator ==" as the list writes it
            found.setdefault(f, {}).setdefault(name, []).append((start, end))
    return found


# ---------------------------------------------------------------- figures

class Figures:
    """recall: found of all of ctags' names with a body (per file, as sets);
    extra: listed rows whose name ctags has as no function of that file,
    with those rows per file.  Members of anonymous classes ("↑" rows) are
    no extra rows: ctags lists none of them."""

    def __init__(self):
        self.found = self.all = self.extra = 0
        self.missed, self.extras = {}, {}


def figures(funcs, bodies, files):
    fig = Figures()
    for f in files:
        theirs = set(bodies.get(f, {}))
        listed = funcs.get(f, [])
        ours = {name for _, name, _ in listed}
        fig.found += len(theirs & ours)
        fig.all += len(theirs)
        if theirs - ours:
            fig.missed[f] = sorted(theirs - ours)
        extras = [(n, t) for n, name, t in listed if name not in theirs and "↑" not in t]
        fig.extra += len(extras)
        if extras:
            fig.extras[f] = extras
    return fig


def recall_text(found, total):
    return "%d/%d = %.4f" % (found, total, found / total if total else 1.0)


def row_changes(old, new, files):
    """file -> (rows only in old, rows only in new), rows as (line, text)."""
    changes = {}
    for f in files:
        a, b = collections.Counter(old.get(f, [])), collections.Counter(new.get(f, []))
        if a != b:
            changes[f] = (sorted((a - b).elements()), sorted((b - a).elements()))
    return changes
