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
of a corpus file is judged by the analyser's records of that name on that
line (those whose call lines hold the line, in the function nearest above
it), the calls of one name on one line paired with them (pair_line: each
call its own record, a record no call supports false).  The compiler names
the class where the look-up starts (the object's declared type; an
inherited static by the calling class) and the count of parameters: the
method a record's place names (the one whose code starts first at or below
it: a nested or anonymous class's own) must be the call's name and count in
a class of the corpus that declares it, that class or one of its bases, or
for an invokevirtual or invokeinterface one of its subclasses (an override
the call may reach).  When no class of the corpus on that path declares the method (a
library method, Object's equals) no record may name a place.  Right,
false, at several places and missed (unresolved though the method is the
corpus's) are printed per corpus and kind, and the calls of which the
analyser holds no record, with the first false records; a false one fails
unless oracle_false.txt lists it (corpora.judge_false).

The call lines of a record come from "ftree_t.txt", whose lines follow the
driver's call records in order, one line for the records of a caller that
call one name the same way.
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
EXACT = ("invokestatic", "invokespecial")  # super.m(), a private method: the method found, no override

CALL_RE = re.compile(r"^\s*(\d+): (invoke\w+)\s+#\d+(?:,\s+\d+)?\s+// (?:Interface)?Method (\S+?):\(([^)]*)\)")
PARAMETER_RE = re.compile(r"\[*(?:L[^;]*;|[BCDFIJSZ])")  # one parameter of a descriptor
LINE_RE = re.compile(r"^\s*line (\d+): (\d+)$")
HEADER_RE = re.compile(r"^(?:[\w.]+ )*?(?:class|interface|enum|record) ([\w.$]+)(.*)\{$")
COMPILED_RE = re.compile(r'^Compiled from "(.+)"$')
COMMENT_RE = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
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


def parameter_count(text):
    """The count of parameters of a method's head as javap prints it,
    from after its "(" (type arguments' commas not counted)."""
    depth, count, empty = 0, 1, True
    for ch in text:
        if ch == ")" and depth == 0:
            break
        depth += {"<": 1, ">": -1}.get(ch, 0)
        count += ch == "," and depth == 0
        empty = empty and ch.isspace()
    return 0 if empty else count


def local_class(name):
    """True for a local or anonymous class's name (Outer$1, Outer$1Local)."""
    return "$" in name and name.rsplit("$", 1)[1][:1].isdigit()


class Compiled:
    """What javap tells of the corpus's classes: per class its file, bases
    and methods; every call as (group, class, line, callee class, name,
    count of parameters, exact: no override reached); per file the first line of each method's code as
    (line, class, name, count of parameters); per class the first line of
    its constructors' code (a field's initializer's, or its head's)."""

    def __init__(self):
        self.file, self.bases, self.methods = {}, {}, collections.defaultdict(set)
        self.calls = []
        self.starts, self.found, self.begins = collections.defaultdict(list), {}, {}
        self.bodiless, self.folder, self.texts = collections.defaultdict(set), None, {}

    def read(self, jc, text):
        source, own, method, pending, lines = None, None, [None], [], []

        def close_method():
            for group, pc, target, count, exact in pending:
                starts = [(start, line) for line, start in lines if start <= pc]
                if starts and own is not None:
                    cls, name = target.rsplit(".", 1) if "." in target else (own, target)
                    self.calls.append((group, own, max(starts)[1], cls.replace("/", "."), name.strip('"'), count,
                                       exact))
            if lines and own is not None and method[0] and "$" not in method[0][0]:  # no lambda body
                start = min(line for line, _ in lines)
                if method[0][0] == "<init>":
                    self.begins[own] = min(self.begins.get(own, start), start)
                else:
                    self.starts[self.file.get(own)].append((start, own) + method[0])
            elif not lines and own is not None and method[0] and method[0][0] != "<init>":
                self.bodiless[self.file.get(own)].add((own,) + method[0])  # abstract, interface, native
            method[0] = None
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
                    ctor = m.group(1) == own.rsplit(".", 1)[-1]
                    method[0] = ("<init>" if ctor else m.group(1), parameter_count(line[m.end():]))
                continue
            m = CALL_RE.match(line)
            if m:
                group = GROUPS.get(m.group(2))
                if group:
                    pending.append((group, int(m.group(1)), m.group(3), len(PARAMETER_RE.findall(m.group(4))),
                                    m.group(2) in EXACT))
                continue
            m = LINE_RE.match(line)
            if m:
                lines.append((int(m.group(1)), int(m.group(2))))
        close_method()

    def method_at(self, place):
        """The methods, as (class, name, count of parameters), a record's
        place "file:line" names: where the head there ends in ";" (no body),
        the file's methods without code of the name it declares; else those
        whose code starts first at or below it (a method's head stands just
        above its code; a nested or anonymous class's methods have their own
        lines).  A local or anonymous class that begins below the place is
        inside the method there (a local class before the method's own
        code)."""
        if place not in self.found:
            f, _, line = place.rpartition(":")
            head = self.bodiless_head(f, int(line)) if line.isdigit() else None
            if head is not None:
                self.found[place] = {m for m in self.bodiless.get(f, ()) if m[1] == head}
            else:
                below = [s for s in self.starts.get(f, ()) if line.isdigit() and s[0] >= int(line) and
                         not (local_class(s[1]) and self.begins.get(s[1], 0) > int(line))]
                first = min((s[0] for s in below), default=None)
                self.found[place] = {s[1:] for s in below if s[0] == first}
        return self.found[place]

    def bodiless_head(self, f, line):
        """The name of the method a head at the line of the corpus's file
        declares (comments and annotations before it skipped) when the head
        ends in ";" before any "{", else None."""
        if not self.folder or f not in self.bodiless:
            return None
        if f not in self.texts:
            with open(os.path.join(self.folder, f), encoding="latin-1") as src:
                self.texts[f] = src.read().split("\n")
        text = COMMENT_RE.sub(" ", "\n".join(self.texts[f][line - 1:line + 59]))
        head = re.match(r"\s*(?:@[\w.]+(?:\([^)]*\))?\s*)*([^;{]*)([;{])", text)
        name = head and re.search(r"([\w$]+)\s*\(", head.group(1))
        return name.group(1) if name and head.group(2) == ";" else None

    def class_key(self, name):
        """A class as javap names it in an extends or implements list
        ("java.util.HashMap.HashIterator"), keyed as its own header names
        it ("java.util.HashMap$HashIterator") where that class is read."""
        key = name
        while key not in self.bases and "." in key:
            head, _, tail = key.rpartition(".")
            key = head + "$" + tail
            if key in self.bases:
                return key
        return name

    def relatives(self):
        """(ancestors, descendants): class -> the corpus's classes above
        it (itself with them) and below it."""
        for c, bases in self.bases.items():
            self.bases[c] = [self.class_key(b) for b in bases]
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
    """(file, callee) -> [(caller line, call lines, state, place, sure
    lines, first call line)], the place as the driver writes it
    ("file:line", "?" or "*"),
    from the driver's call dump and the call lines of "ftree_t.txt".  A
    caller's records that call one name the same way share one line of
    "ftree_t.txt" (the first record's, holding the lines of them all): each
    is then sure of its own first call line only, and may stand on any."""
    dump = [line[len("--- calls "):].split() for _, lines in corpora.split_report(out) for line in lines
            if line.startswith("--- calls ")]
    with open(os.path.join(folder, "ftree_t.txt"), encoding="cp932", errors="replace") as f:
        chains = [line.split() for line in f]
    records, at = collections.defaultdict(list), 0
    for f, _, callee, caller_line, call_line, state, place in dump:
        first, caller_line = int(call_line), int(caller_line)
        lines, sure = {first}, {first}
        if at < len(chains) and chains[at][:2] == [f, callee] and call_line in chains[at][2:]:
            lines.update(int(n) for n in chains[at][2:])
            sure = set(lines)
            at += 1
        else:
            for other_caller, other_lines, _, _, other_sure, other_first in records[(f, callee)]:
                if other_caller == caller_line and first in other_lines:  # its lines on the record before's line
                    lines = other_lines
                    other_sure.intersection_update({other_first})
        records[(f, callee)].append((caller_line, lines, state, place, sure, first))
    return records


def records_at(records, f, line, name):
    """The records of the call: those of the function nearest above the
    line whose call lines hold it, each with True when it is sure to call
    there (those first)."""
    found = [r for r in records.get((f, name), ()) if line in r[1] and r[0] <= line]
    if not found:
        return []
    nearest = max(r[0] for r in found)
    return sorted((r[:4] + (line in r[4],) for r in found if r[0] == nearest), key=lambda r: not r[4])


def judge(states, inside, fits, among=None):
    """'right', 'false', 'several' or 'missed' for the analyser's records
    of a call, as (state, place) pairs; inside: the compiler's target is
    the corpus's; fits(place): a record's place names it.  A record at
    several places is "several" either way; so is a duplicate record
    placed at the first of overloads that hold the target (among(place),
    when given, tells)."""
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
    for v in ("false", "several", "missed", "right"):
        if v in verdicts:
            return v
    return "missed"


LINKED = ("resolved", "duplicate")  # the states of a record that names a place


def pair_line(calls, records, verdict, optional=lambda call: False):
    """The compiler's calls of one name on one line paired with the
    analyser's records of that name there: ([verdict of each call, None
    for an optional call left out], [the records no call supports]).
    verdict(record, call) is judge()'s for the one record.  A record serves
    every call whose callee it names (a caller holds one record per callee),
    the calls of different callees each their own record, as many of the
    records as can be; a call left over takes a record that serves it,
    right, at several places or unresolved (one sure of the line and a
    linked one no call took first), else a record no call supports (false),
    else any record of the line (false: the analyser gave its call another
    callee).
    An optional call (one the compiler made up) takes only a record that
    serves it; a linked record left over is false where it is sure to call
    on that line (records_at)."""
    claims = {}  # two records naming one place make one claim (two calls of one callee)
    for r in records:
        claims[r[2:4]] = claims[r[2:4]][:4] + (claims[r[2:4]][4] or r[4],) if r[2:4] in claims else r
    records = list(claims.values())
    v = [[verdict(r, c) for r in records] for c in calls]
    owner = {}  # record -> call, a one to one pairing of right verdicts of records sure of the line

    def augment(c, seen):
        for r in range(len(records)):
            if v[c][r] == "right" and records[r][4] and r not in seen:
                seen.add(r)
                if r not in owner or augment(owner[r], seen):
                    owner[r] = c
                    return True
        return False

    for c in range(len(calls)):
        augment(c, set())
    served = {c: r for r, c in owner.items()}
    used = set(owner)
    rank = {"right": 0, "several": 1, "missed": 2}
    for c in range(len(calls)):
        fits = [r for r in range(len(records)) if v[c][r] in rank]
        if c not in served and fits:  # a linked record no other call took first, then the best
            served[c] = min(fits, key=lambda r: (not records[r][4], r in used or records[r][2] not in LINKED,
                                                 rank[v[c][r]]))
            used.add(served[c])
    spare = [r for r in range(len(records)) if r not in used and records[r][2] in LINKED and records[r][4]]
    verdicts = []
    for c in range(len(calls)):
        if c in served:
            verdicts.append(v[c][served[c]])
        elif optional(calls[c]):
            verdicts.append(None)
        else:
            if spare:
                used.add(spare.pop(0))
            verdicts.append("false")
    return verdicts, [records[r] for r in spare]


def tally_line(corpus, group, t):
    """The figures of one corpus and kind of call."""
    return "ORACLE %-10s %-6s calls: %d right, %d false, %d at several places, %d missed, %d not recorded" % (
        corpus, group, t["right"], t["false"], t["several"], t["missed"], t["not recorded"])


def made_by_javac(call):
    """True for a call javac may make up where the source names none: the
    StringBuilder's append and toString of a string's "+" (the JDK's own
    classes are compiled with the concatenation inline)."""
    _, cls, _, _ = call
    return cls == "java.lang.StringBuilder"


def judge_corpus(jc, out, comp):
    """The tallies of the corpus's calls ({group: Counter}) and its false
    records ({group: [text]}).  The calls of one name on one line are
    paired with the records of that name there (pair_line); a record is
    right where the compiled method at or below its place (method_at) is
    the callee's, in its class or on its path, with its count of
    parameters (a duplicate record placed at an overload of another count
    is at several places)."""
    c = jc.corpus
    records = analyser_records(out, c.folder)
    comp.folder = c.folder
    files = set(c.files)
    up, down = comp.relatives()
    tallies = {g: collections.Counter() for g in ("static", "object")}
    false_ones = collections.defaultdict(list)
    lines = collections.defaultdict(list)
    for group, own, line, cls, name, count, exact in comp.calls:
        f = comp.file.get(own)
        if f in files and not name.startswith("<") and "$" not in name:  # no constructor, lambda body
            lines[(f, line, name)].append((group, cls, count, exact))
    for (f, line, name), calls in lines.items():
        found = records_at(records, f, line, name)
        if not found:
            for call in calls:
                tallies[call[0]]["not recorded"] += 1
            continue
        targets = {}
        for group, cls, count, exact in calls:
            path = set(up.get(cls, ()))
            if not exact:
                path |= down.get(cls, set())
            declared = any(name in comp.methods.get(k, ()) for k in up.get(cls, ()))
            # declared above the corpus: an override below is no target of the compiler's
            targets[(group, cls, count, exact)] = {(k, name, count) for k in path if declared}

        def verdict(r, call):
            allowed = targets[call]
            classes = {k for k, _, _ in allowed}
            return judge([(r[2], r[3])], bool(allowed), lambda place: bool(comp.method_at(place) & allowed),
                         lambda place: any(k in classes and n == name for k, n, _ in comp.method_at(place)))

        verdicts, spare = pair_line(calls, found, verdict, made_by_javac)
        for (group, cls, _, _), v in zip(calls, verdicts):
            if v is None:
                continue
            tallies[group][v] += 1
            if v == "false":
                false_ones[group].append("%s:%d %s.%s (analyser: %s)" % (
                    f, line, cls, name, ", ".join("%s %s" % (r[2], r[3]) for r in found)))
        for r in spare:
            tallies[calls[0][0]]["false"] += 1
            false_ones[calls[0][0]].append("%s:%d %s (analyser: %s %s, no compiled call of it)" % (
                f, line, name, r[2], r[3]))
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
