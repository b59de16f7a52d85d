#!/usr/bin/python3
"""The Java call records held against the compiler's own: the JDK that
ships the sources carries the classes compiled from them, and "javap -c -l
-p" lists every call javac emitted with the line table that maps it to its
source line, each class with its source file ("Compiled from"), its bases
and its methods.  Two corpora: java.util (java.base) and javac's own
sources (jdk.compiler's com.sun.tools.javac and its sub-packages).

    javap_oracle.py DRIVER       the check (exit 1 on any false record)

Every invokestatic (a static call) and invokevirtual, invokeinterface or
invokespecial (a call on an object, super.m() or a private method) on a line
of a corpus file is judged by the analyser's record of that call (the
file's record of the name whose call lines hold the line, in the function
nearest above it).  The compiler names the class where the look-up starts
(the object's declared type; an inherited static by the calling class):
the record may name the file of a class of the corpus that declares the
method, that class or one of its bases, or for a call on an object one of
its subclasses (an override the call may reach).  When no class of the
corpus on that path declares the method (a library method, Object's
equals) no record may name a corpus file.  Right, false, at several places
and missed (unresolved though the method is the corpus's) are printed per
corpus and kind, and the calls of which the analyser holds no record, with the first false records;
a false one fails unless oracle_false.txt lists it (corpora.judge_false).

The call lines of a record come from "ftree_t.txt", whose lines follow the
driver's call records in order.
"""
import collections
import concurrent.futures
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
TIMEOUT = 600
JAVAP_BATCH = 400  # classes per javap process; the batches run side by side
GROUPS = {"invokestatic": "static", "invokevirtual": "object", "invokeinterface": "object",
          "invokespecial": "object"}

CALL_RE = re.compile(r"^\s*(\d+): (invoke\w+)\s+#\d+(?:,\s+\d+)?\s+// (?:Interface)?Method (\S+?):\(")
LINE_RE = re.compile(r"^\s*line (\d+): (\d+)$")
HEADER_RE = re.compile(r"^(?:[\w.]+ )*?(?:class|interface|enum|record) ([\w.$]+)(.*)\{$")
COMPILED_RE = re.compile(r'^Compiled from "(.+)"$')
METHOD_RE = re.compile(r"([\w$]+)\(")


class JavaCorpus:
    """A Java corpus: its module and package path in the JDK's image and
    source archive, and whether the package's sub-packages belong to it."""

    def __init__(self, name, module, package, nested):
        self.name, self.module, self.package, self.nested = name, module, package, nested
        self.corpus = corpora.Corpus(name, corpora.LANG_JAVA, "Java", "m", "openjdk-17-source",
                                     corpora.JDK_SOURCES, (".java",))

    def prepare(self, work):
        c = self.corpus
        c.folder = os.path.join(work, c.name)
        os.makedirs(c.folder)
        shutil.copy(corpora.WORDATTR, os.path.join(c.folder, "wordattr.dat"))
        c.files = corpora.extract_package(corpora.JDK_SOURCES, c.folder, self.module + "/" + self.package,
                                          self.nested)

    def file_of(self, cls, source):
        """The corpus file of a class (dotted name) compiled from source."""
        rest = cls.replace(".", "/")[len(self.package):]
        folder = rest.rsplit("/", 1)[0] + "/" if "/" in rest else ""
        return (folder + source).replace("/", "_")


JAVA_CORPORA = (JavaCorpus("java.util", "java.base", "java/util/", False),
                JavaCorpus("javac", "jdk.compiler", "com/sun/tools/javac/", True))


def package_classes(jc):
    """The corpus's class names (dotted, X$Y for a nested class) from the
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
        if module == jc.module and entry.startswith(jc.package) and entry.endswith(".class"):
            rest = entry[len(jc.package):-len(".class")]
            if (jc.nested or "/" not in rest) and not rest.endswith("package-info"):
                names.append((jc.package + rest).replace("/", "."))
    return sorted(names)


def type_names(text):
    """The class names of an extends / implements list, type arguments
    left out."""
    while "<" in text:
        cut = re.sub(r"<[^<>]*>", "", text)
        if cut == text:
            break
        text = cut
    return re.findall(r"[\w.$]+\.[\w$]+", text)


class Compiled:
    """What javap tells of the corpus's classes: per class its file, bases
    and methods; every call as (group, class, line, callee class, name)."""

    def __init__(self):
        self.file, self.bases, self.methods = {}, {}, collections.defaultdict(set)
        self.calls = []

    def read(self, jc, text):
        source, own, pending, lines = None, None, [], []

        def close_method():
            for group, pc, target in pending:
                starts = [(start, line) for line, start in lines if start <= pc]
                if starts and own is not None:
                    cls, name = target.rsplit(".", 1) if "." in target else (own, target)
                    self.calls.append((group, own, max(starts)[1], cls.replace("/", "."), name.strip('"')))
            pending.clear()
            lines.clear()

        for line in text.splitlines():
            m = COMPILED_RE.match(line)
            if m:
                close_method()
                source = m.group(1)
                continue
            m = HEADER_RE.match(line) if not line.startswith(" ") else None
            if m:
                close_method()
                own = m.group(1)
                self.file[own] = jc.file_of(own, source) if source else None
                self.bases[own] = type_names(m.group(2))
                continue
            if line.startswith("  ") and not line.startswith("   ") and line.rstrip().endswith(";"):
                close_method()  # the next member's header
                m = METHOD_RE.search(line)
                if m and own is not None:
                    self.methods[own].add(m.group(1))
                continue
            m = CALL_RE.match(line)
            if m:
                group = GROUPS.get(m.group(2))
                if group:
                    pending.append((group, int(m.group(1)), m.group(3)))
                continue
            m = LINE_RE.match(line)
            if m:
                lines.append((int(m.group(1)), int(m.group(2))))
        close_method()

    def relatives(self):
        """(ancestors, descendants): class -> the corpus's classes above
        it (itself with them) and below it."""
        down = collections.defaultdict(set)
        for c, bases in self.bases.items():
            for b in bases:
                down[b].add(c)

        def reach(links, start):
            seen, todo = {start}, [start]
            while todo:
                for c in links(todo.pop()):
                    if c not in seen and c in self.bases:
                        seen.add(c)
                        todo.append(c)
            return seen

        up = {c: reach(lambda x: self.bases.get(x, ()), c) for c in self.bases}
        return up, {c: reach(lambda x: down.get(x, ()), c) - {c} for c in self.bases}


def compiled(jc, classes):
    """javap over the classes, in batches side by side."""
    batches = [classes[i:i + JAVAP_BATCH] for i in range(0, len(classes), JAVAP_BATCH)]

    def run(batch):
        return subprocess.run([JAVAP, "-c", "-l", "-p"] + batch, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=TIMEOUT).stdout.decode("utf-8", "replace")

    result = Compiled()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for text in pool.map(run, batches):
            result.read(jc, text)
    return result


def analyser_records(out, folder):
    """(file, callee) -> [(caller line, call lines, state, place)], the
    place as the driver writes it ("file:line", "?" or "*"),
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
        records[(f, callee)].append((int(caller_line), lines, state, place, int(call_line)))
    return records


def records_at(records, f, line, name):
    """The records of the call: those of the function nearest above the
    line whose call lines hold it.  The records of one name that a caller
    calls other functions by share one chain of call lines, which the
    first of them carries: a line of the chain may be any of theirs that
    begins at or above it."""
    found = [r for r in records.get((f, name), ()) if r[0] <= line]
    held = [r for r in found if line in r[1]]
    if not held:
        return []
    nearest = max(r[0] for r in held)
    held = [r for r in held if r[0] == nearest]
    chain = set().union(*(r[1] for r in held if len(r[1]) > 1))
    return held + [r for r in found if r[0] == nearest and r not in held and r[4] in chain and r[4] < line]


def shared_line(found, line):
    """True when the call may be any of several records: one of them holds
    the line only through the chain it carries or shares."""
    return len(found) > 1 and any(r[4] != line for r in found)


def judge(states, inside, fits, among=None, shared=False):
    """'right', 'false', 'several' or 'missed' for the analyser's records
    of a call, as (state, place) pairs; inside: the compiler's target is
    the corpus's; fits(place): a record's place names it.  A record at
    several places is "several" either way; so is a duplicate record
    placed at the first of overloads that hold the target (among(place),
    when given, tells).  Shared (shared_line): the call is one of the
    records', and "several" when some but not all of them are right."""
    verdicts = set()
    for state, place in states:
        if state not in ("resolved", "duplicate"):
            verdicts.add("missed" if inside else "right")
        elif place == "*":
            verdicts.add("several")
        elif inside and fits(place):
            verdicts.add("right")
        elif inside and state == "duplicate" and among is not None and among(place):
            verdicts.add("several")
        else:
            verdicts.add("false")
    if shared and len(verdicts) > 1 and verdicts & {"right", "several"}:
        return "several"
    for v in ("false", "several", "missed", "right"):
        if v in verdicts:
            return v
    return "missed"


def tally_line(corpus, group, t):
    """The figures of one corpus and kind of call."""
    return "ORACLE %-10s %-6s calls: %d right, %d false, %d at several places, %d missed, %d not recorded" % (
        corpus, group, t["right"], t["false"], t["several"], t["missed"], t["not recorded"])


def judge_corpus(jc, out, comp):
    """The tallies of the corpus's calls ({group: Counter}) and its false
    records ({group: [text]})."""
    c = jc.corpus
    records = analyser_records(out, c.folder)
    files = set(c.files)
    up, down = comp.relatives()
    tallies = {g: collections.Counter() for g in ("static", "object")}
    false_ones = collections.defaultdict(list)
    calls, targets = [], collections.defaultdict(list)  # the files of each call's target, by file, line and name
    for group, own, line, cls, name in comp.calls:
        f = comp.file.get(own)
        if f not in files or name.startswith("<") or "$" in name:
            continue  # constructors, lambda bodies and other synthetic methods
        path = set(up.get(cls, ()))
        if group == "object":
            path |= down.get(cls, set())
        allowed = {comp.file[k] for k in path if name in comp.methods.get(k, ())} & files
        if not any(name in comp.methods.get(k, ()) for k in up.get(cls, ())):
            allowed = set()  # declared above the corpus: an override below is no target of the compiler's
        calls.append((group, f, line, cls, name, allowed))
        targets[(f, line, name)].append(allowed)
    for group, f, line, cls, name, allowed in calls:
        found = records_at(records, f, line, name)
        if not found:
            tallies[group]["not recorded"] += 1
            continue
        # two calls of the name on the line: a record that names the other one's target (and not this one's)
        # is the other one's
        others = [a for a in targets[(f, line, name)] if a is not allowed]
        theirs = [r for r in found if r[3].split(":")[0] not in allowed and any(r[3].split(":")[0] in a for a in others)]
        if theirs and len(theirs) < len(found):
            found = [r for r in found if r not in theirs]
        verdict = judge([(r[2], r[3]) for r in found], bool(allowed), lambda place: place.split(":")[0] in allowed,
                        shared=shared_line(found, line))
        tallies[group][verdict] += 1
        if verdict == "false":
            false_ones[group].append("%s:%d %s.%s (analyser: %s)" % (
                f, line, cls, name, ", ".join("%s %s" % (r[2], r[3]) for r in found)))
    return tallies, false_ones


def check_corpus(jc, work, driver):
    """One corpus: its javap and its driver run side by side, then the
    judgement; the lines to print and the failure texts."""
    c = jc.corpus
    jc.prepare(work)
    classes = package_classes(jc)
    if not classes:
        return [], ["javap check of %s: the package's classes could not be listed" % c.name]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        run = pool.submit(corpora.corpus_run, driver, c, os.path.join(work, c.name + "-home"), "+tree +calls ",
                          TIMEOUT)
        comp = compiled(jc, classes)
        out, why = run.result()
    if out is None:
        return [], ["javap check of %s: the driver failed: %s" % (c.name, why)]
    tallies, false_ones = judge_corpus(jc, out, comp)
    lines, failures = [], []
    for group in ("static", "object"):
        lines.append(tally_line(c.name, group, tallies[group]))
        shown, failed = corpora.judge_false("javap", c.name, group, false_ones[group])
        lines += shown
        failures += failed
    return lines, failures


def oracle_jobs(work, driver):
    """The check's title and its jobs, one per corpus, each returning the
    lines to print and the failure texts (corpora.side_by_side runs them)."""
    head = "\n== Java call records against javap (java.util, javac)"
    if not (os.path.exists(JAVAP) and os.path.exists(corpora.JDK_SOURCES)):
        return head, [lambda: (["ORACLE skipped: no javap or no JDK sources"], [])]
    os.makedirs(work, exist_ok=True)
    return head, [lambda jc=jc: check_corpus(jc, work, driver) for jc in JAVA_CORPORA]


def oracle_checks(work, driver):
    """The check on both corpora; the failure texts."""
    return corpora.side_by_side([oracle_jobs(work, driver)])


def main(argv):
    return corpora.check_main(argv, "javap_oracle.py", oracle_checks)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
