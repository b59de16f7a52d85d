#!/usr/bin/python3
"""Two builds' call records of one corpus side by side, for judging by hand:
a call is keyed by file, caller, call line and callee name, and is changed
when the two builds' records of it (state and place) differ.  Prints the
changes counted by kind, then N changed calls drawn at random from a seed,
each with both records, its source line and the lines the records name.

    draw.py OLD NEW CORPUS [-n N] [--seed S] [--dropped] [--only SUB,...]

CORPUS is one of java.util, javac, googletest, libxcrypt, or a folder of
C/C++ or Java sources nobody here wrote (copied flat as corpora.py does,
".cc" as ".cpp", ".hpp" as ".h"; --only keeps the named sub-folders).
--dropped draws from the calls OLD resolved and NEW no longer links there.
"""
import argparse
import collections
import os
import random
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
import corpora  # noqa: E402
import javap_oracle  # noqa: E402

TIMEOUT = 600
HEAD_REACH = 60  # lines below a record's place searched for the function's name
SUFFIX_AS = {".c": ".c", ".h": ".h", ".cc": ".cpp", ".cpp": ".cpp", ".cxx": ".cpp", ".hpp": ".h", ".hh": ".h",
             ".java": ".java"}


def copy_outside(source, dest, only):
    """The sources under source (only the sub-folders named in only, when
    given) copied flat into dest, a sub-folder's path as the name's prefix;
    the copied names, sorted."""
    names = []
    for top in [os.path.join(source, sub) for sub in only] or [source]:
        for folder, subfolders, files in os.walk(top):
            subfolders.sort()
            prefix = os.path.relpath(folder, source).replace(os.sep, "_") + "_"
            for f in sorted(files):
                stem, suffix = os.path.splitext(f)
                if suffix in SUFFIX_AS:
                    name = (prefix if prefix != "._" else "") + stem + SUFFIX_AS[suffix]
                    if name not in names:
                        shutil.copy(os.path.join(folder, f), os.path.join(dest, name))
                        names.append(name)
    return sorted(names)


def prepared(corpus, only, work):
    """The corpus that corpus names (a CI corpus's name or a folder),
    copied under work."""
    for c in corpora.all_corpora():
        if c.name == corpus and corpora.prepare(c, work):
            return c
    for jc in javap_oracle.JAVA_CORPORA:
        if jc.corpus.name == corpus:
            jc.prepare(work)
            return jc.corpus
    if not os.path.isdir(corpus):
        sys.exit("draw.py: %s is no corpus and no folder" % corpus)
    c = corpora.Corpus(os.path.basename(os.path.normpath(corpus)), corpora.LANG_C, "C", "f", "", corpus, ())
    c.folder = os.path.join(work, "outside")
    os.makedirs(c.folder)
    shutil.copy(corpora.WORDATTR, os.path.join(c.folder, "wordattr.dat"))
    c.files = copy_outside(corpus, c.folder, only)
    if any(f.endswith(".java") for f in c.files):
        c.lang = corpora.LANG_JAVA
    return c


def call_records(driver, corpus, home):
    """{(file, caller, call line, callee): sorted [(state, place)]} of the
    driver's whole function tree, every call line of a record (its first
    in the dump, the others from "ftree_t.txt") a call of its own."""
    out, why = corpora.corpus_run(driver, corpus, home, "+tree +calls ", TIMEOUT)
    if out is None:
        sys.exit("draw.py: %s failed: %s" % (driver, why))
    chains = [line.split() for line in corpora.read_lines(os.path.join(corpus.folder, "ftree_t.txt"))]
    calls, at = collections.defaultdict(list), 0
    for _, lines in corpora.split_report(out):
        for line in lines:
            if not line.startswith("--- calls "):
                continue
            f, caller, callee, _, call_line, state, place = line[len("--- calls "):].split()
            numbers = {int(call_line)}
            if at < len(chains) and chains[at][:2] == [f, callee]:
                numbers.update(int(n) for n in chains[at][2:])
                at += 1
            for n in numbers:
                calls[(f, caller, n, callee)].append((state, place))
    return {k: sorted(v) for k, v in calls.items()}


def record_text(records):
    return ", ".join("%s %s" % r for r in records) or "(no record)"


def file_lines(folder, f, cache):
    if f not in cache:
        path = os.path.join(folder, f)
        cache[f] = corpora.read_lines(path) if os.path.exists(path) else []
    return cache[f]


def source_line(folder, f, n, cache):
    text = file_lines(folder, f, cache)
    return text[n - 1].strip() if 0 < n <= len(text) else "?"


def head_line(folder, place, name, cache):
    """The line number and text of the first line at or below a record's
    place (where the function's rows begin, its comment above the head
    included) that names the function."""
    f, n = place.rsplit(":", 1)
    text = file_lines(folder, f, cache)
    word = re.compile(r"(?<![\w$])%s(?![\w$])" % re.escape(name))
    for at in range(int(n), min(int(n) + HEAD_REACH, len(text) + 1)):
        if word.search(text[at - 1]) and not text[at - 1].lstrip().startswith(("//", "*", "/*")):
            return at, text[at - 1].strip()
    return int(n), source_line(folder, f, int(n), cache)


def show(index, key, old, new, folder, cache):
    f, caller, n, callee = key
    print("[%d] %s:%d in %s: %s" % (index, f, n, caller, callee))
    print("    old: " + record_text(old))
    print("    new: " + record_text(new))
    print("    src: " + source_line(folder, f, n, cache)[:200])
    for place in sorted({p for _, p in old + new if ":" in p}):
        at, text = head_line(folder, place, callee, cache)
        print("    at %s (line %d): %s" % (place, at, text[:160]))


def is_dropped(old, new):
    """OLD linked the call to one place and NEW links it there no longer."""
    return any(s == "resolved" and (s, p) not in new and ("duplicate", p) not in new for s, p in old)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("corpus")
    ap.add_argument("-n", type=int, default=40, help="changed calls to draw (default 40)")
    ap.add_argument("--seed", type=int, default=83)
    ap.add_argument("--dropped", action="store_true", help="draw from the calls OLD resolved that NEW drops")
    ap.add_argument("--only", default="", help="sub-folders of an outside folder to read, by commas")
    args = ap.parse_args(argv[1:])
    sys.stdout.reconfigure(errors="replace")
    work = tempfile.mkdtemp(prefix="vokanal-draw.")
    try:
        c = prepared(args.corpus, [s for s in args.only.split(",") if s], work)
        old = call_records(os.path.abspath(args.old), c, os.path.join(work, "old-home"))
        new = call_records(os.path.abspath(args.new), c, os.path.join(work, "new-home"))
        keys = sorted(set(old) | set(new))
        changed = [k for k in keys if old.get(k, []) != new.get(k, [])]
        kinds = collections.Counter("%s -> %s" % ("+".join(sorted({s for s, _ in old.get(k, [])})) or "none",
                                                  "+".join(sorted({s for s, _ in new.get(k, [])})) or "none")
                                    for k in changed)
        print("%s: %d files, %d calls, %d changed" % (c.name, len(c.files), len(keys), len(changed)))
        for kind, count in kinds.most_common():
            print("  %6d %s" % (count, kind))
        pool = [k for k in changed if is_dropped(old.get(k, []), new.get(k, []))] if args.dropped else changed
        print("%d %s; %d drawn (seed %d)\n" % (len(pool), "dropped" if args.dropped else "changed",
                                              min(args.n, len(pool)), args.seed))
        cache = {}
        for i, k in enumerate(sorted(random.Random(args.seed).sample(pool, min(args.n, len(pool)))), 1):
            show(i, k, old.get(k, []), new.get(k, []), c.folder, cache)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
