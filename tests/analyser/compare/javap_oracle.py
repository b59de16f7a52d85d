#!/usr/bin/python3
"""The java.util call records held against the compiler's own: the JDK
that ships the corpus's sources carries the classes compiled from them, and
"javap -c -l -p" lists every call javac emitted with the line table that
maps it to its source line.

    javap_oracle.py DRIVER       the check (exit 1 on a false static call)

For each invokestatic on a line of a corpus file the analyser's record of
that call (the file's record of the name whose call lines hold the line,
in the function nearest above it) must be resolved to the file of the
class the compiler named when that class is in the corpus (an inner class
X$Y lives in X.java) or of a class it extends (javac names an inherited
static by the calling class), and never to a corpus file when the compiler
named a class outside it.  Right, false, at several places and missed
(unresolved, or no record of the line) are counted, and the first false
records printed; any false one fails.  Calls on objects (invokevirtual,
invokeinterface) are counted the same way as figures only: a resolved
record in a file that holds neither the compiler's class nor a class that
the corpus's headers say it extends or that extends it is false there, and
one at several places of a class outside the corpus (Object's equals) is
counted apart.

The call lines of a record come from "ftree_t.txt", whose lines follow the
driver's call records in order.
"""
import collections
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
import corpora  # noqa: E402

JAVA_HOME = os.path.dirname(os.path.dirname(corpora.JDK_SOURCES))
JAVAP = os.path.join(JAVA_HOME, "bin", "javap")
JIMAGE = os.path.join(JAVA_HOME, "bin", "jimage")
PACKAGE = "java/util/"
TIMEOUT = 600
SHOWN_FALSE = 20
STATIC_CALLS = ("invokestatic",)
OBJECT_CALLS = ("invokevirtual", "invokeinterface")

CALL_RE = re.compile(r"^\s*\d+: (invoke\w+)\s+#\d+(?:, \d+)?\s+// (?:Interface)?Method (\S+?):\(")
LINE_RE = re.compile(r"^\s*line (\d+): (\d+)$")
PC_RE = re.compile(r"^\s*(\d+): ")
HEADER_RE = re.compile(r"\b(?:class|interface|enum|record)\s+(\w+)(?:<[^{]*?>)?\s*((?:extends|implements)[^{]*)\{",
                       re.S)


def package_classes():
    """The package's class names (java.util.X, java.util.X$Y) from the
    JDK's image; [] when it cannot be listed."""
    try:
        out = subprocess.run([JIMAGE, "list", os.path.join(JAVA_HOME, "lib", "modules")],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=TIMEOUT).stdout.decode()
    except (OSError, subprocess.TimeoutExpired):
        return []
    names, module = [], None
    for line in out.splitlines():
        if line.startswith("Module: "):
            module = line.split()[1]
            continue
        entry = line.strip()
        if module == "java.base" and entry.startswith(PACKAGE) and entry.endswith(".class"):
            rest = entry[len(PACKAGE):-len(".class")]
            if "/" not in rest and rest != "package-info":
                names.append("java.util." + rest)
    return sorted(names)


def file_of(cls):
    """The corpus file of a class named as javap names it (java/util/X$Y,
    or java.util.X), None outside the package."""
    name = cls.replace(".", "/")
    if not name.startswith(PACKAGE) or "/" in name[len(PACKAGE):]:
        return None
    return name[len(PACKAGE):].split("$")[0] + ".java"


def compiled_calls(classes):
    """(kind, source file, line, callee name, callee file or None, callee
    class's simple name) of every call javac emitted in the classes."""
    out = subprocess.run([JAVAP, "-c", "-l", "-p"] + classes, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=TIMEOUT).stdout.decode("utf-8", "replace")
    calls, own, pending, lines = [], None, [], []

    def close_method():
        for kind, pc, target in pending:
            starts = [(start, line) for line, start in lines if start <= pc]
            if starts:
                cls, name = target.rsplit(".", 1) if "." in target else (own, target)
                simple = re.split(r"[/.$]", cls)[-1]
                calls.append((kind, file_of(own), max(starts)[1], name, file_of(cls), simple))
        pending.clear()
        lines.clear()

    for text in out.splitlines():
        if text.startswith("Compiled from") or re.match(r"^\S.*\b(class|interface|enum|record) ", text):
            close_method()
            m = re.search(r"\b(?:class|interface|enum|record) (java\.util\.[\w$]+)", text)
            if m:
                own = m.group(1)
            continue
        if text.startswith("  ") and not text.startswith("   ") and text.rstrip().endswith(";"):
            close_method()  # the next member's header
            continue
        m = CALL_RE.match(text)
        if m:
            pending.append((m.group(1), int(PC_RE.match(text).group(1)), m.group(2)))
            continue
        m = LINE_RE.match(text)
        if m:
            lines.append((int(m.group(1)), int(m.group(2))))
    close_method()
    return calls


def class_relatives(folder, files):
    """(subclass files, superclass files): class name -> the corpus files
    holding a class whose header names it after extends or implements, and
    the files of the classes its own headers name so, each followed
    through the corpus."""
    down = collections.defaultdict(set)  # base -> {class}
    up = collections.defaultdict(set)  # class -> {base}
    homes = collections.defaultdict(set)  # class -> {file}
    for f in files:
        text = open(os.path.join(folder, f), encoding="utf-8", errors="replace").read()
        for m in HEADER_RE.finditer(text):
            homes[m.group(1)].add(f)
            for base in re.findall(r"([A-Z]\w*)\s*(?:<|,|\{|$|\s)", m.group(2)):
                down[base].add(m.group(1))
                up[m.group(1)].add(base)
    for f in files:  # every class of a file, headers with no base list too
        for m in re.finditer(r"\b(?:class|interface|enum|record)\s+(\w+)", open(
                os.path.join(folder, f), encoding="utf-8", errors="replace").read()):
            homes[m.group(1)].add(f)

    def reach(links, start):
        seen, todo = {start}, [start]
        while todo:
            for c in links.get(todo.pop(), ()):
                if c not in seen:
                    seen.add(c)
                    todo.append(c)
        return set().union(*(homes.get(c, set()) for c in seen - {start})) if len(seen) > 1 else set()

    names = set(down) | set(up)
    return {c: reach(down, c) for c in names}, {c: reach(up, c) for c in names}


def analyser_records(out, folder):
    """(file, callee) -> [(caller line, call lines, state, place file)]
    from the driver's call dump and the call lines of "ftree_t.txt"."""
    dump = [line[len("--- calls "):].split() for _, lines in corpora.split_report(out) for line in lines
            if line.startswith("--- calls ")]
    chains = [line.split() for line in open(os.path.join(folder, "ftree_t.txt"), encoding="cp932",
                                            errors="replace")]
    records, at = collections.defaultdict(list), 0
    for f, _, callee, caller_line, call_line, state, place in dump:
        lines = {int(call_line)}
        if at < len(chains) and chains[at][:2] == [f, callee]:
            lines.update(int(n) for n in chains[at][2:])
            at += 1
        records[(f, callee)].append((int(caller_line), lines, state, place.split(":")[0]))
    return records


def records_at(records, f, line, name):
    """The records of the call: those of the function nearest above the
    line whose call lines hold it."""
    found = [r for r in records.get((f, name), ()) if line in r[1] and r[0] <= line]
    if not found:
        return []
    nearest = max(r[0] for r in found)
    return [r for r in found if r[0] == nearest]


def judge(found, callee, allowed, several):
    """'right', 'false', 'several' or 'missed' for the analyser's records of
    a call whose compiler target is in file callee (None outside the
    corpus); allowed: the files a record may name; several: the verdict of
    a record at several places when the target is outside the corpus."""
    verdicts = set()
    for _, _, state, place in found:
        if state not in ("resolved", "duplicate"):
            verdicts.add("right" if callee is None else "missed")
        elif place == "*":
            verdicts.add(several if callee is None else "several")
        elif callee is None:
            verdicts.add("false")
        else:
            verdicts.add("right" if place in allowed else "false")
    for v in ("right", "false", "several", "missed"):
        if v in verdicts:
            return v
    return "missed"


def oracle_checks(work, driver):
    """The check on the java.util corpus; the failure texts."""
    print("\n== java.util call records against javap")
    corpus = [c for c in corpora.all_corpora() if c.name == "java.util"][0]
    if not (os.path.exists(JAVAP) and os.path.exists(corpus.source)):
        print("ORACLE skipped: no javap or no JDK sources")
        return []
    os.makedirs(work, exist_ok=True)
    if not corpora.prepare(corpus, work):
        return ["java.util missing for the javap check"]
    out, why = corpora.corpus_run(driver, corpus, os.path.join(work, "oracle-home"), "+tree +calls ", TIMEOUT)
    if out is None:
        return ["javap check: the driver failed: " + why]
    classes = package_classes()
    if not classes:
        return ["javap check: the package's classes could not be listed"]
    records = analyser_records(out, corpus.folder)
    subclasses, superclasses = class_relatives(corpus.folder, corpus.files)
    tallies = {kind: collections.Counter() for kind in ("static", "object")}
    false_ones = collections.defaultdict(list)
    for kind, f, line, name, callee, cls in compiled_calls(classes):
        if f not in corpus.files or name.startswith(("<", "lambda$")):
            continue
        group = "static" if kind in STATIC_CALLS else "object" if kind in OBJECT_CALLS else None
        if group is None:
            continue
        found = records_at(records, f, line, name)
        if not found:
            tallies[group]["not recorded"] += 1
            continue
        # javac names the class it found the method in by the look-up (an
        # inherited static by the calling class): the method may be its
        # base's; a call on an object may reach an override below
        allowed = {callee} | superclasses.get(cls, set())
        if group == "object":
            allowed |= subclasses.get(cls, set())
        verdict = judge(found, callee, allowed, "false" if group == "static" else "several")
        tallies[group][verdict] += 1
        if verdict == "false":
            false_ones[group].append("%s:%d %s -> %s (analyser: %s)" % (
                f, line, name, callee or "outside java.util", ", ".join("%s %s" % (r[2], r[3]) for r in found)))
    failures = []
    for group in ("static", "object"):
        t = tallies[group]
        print("ORACLE %-6s calls: %d right, %d false, %d at several places, %d missed, %d not recorded" % (
            group, t["right"], t["false"], t["several"], t["missed"], t["not recorded"]))
        for text in false_ones[group][:SHOWN_FALSE]:
            print("  false: " + text)
    if tallies["static"]["false"]:
        failures.append("javap check: %d false static call record(s) in java.util" % tallies["static"]["false"])
    return failures


def main(argv):
    if len(argv) != 2:
        print("usage: javap_oracle.py DRIVER")
        return 2
    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), "vokanal-javap.%d" % os.getpid())
    try:
        failures = oracle_checks(work, os.path.abspath(argv[1]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for text in failures:
        print("FAIL " + text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
