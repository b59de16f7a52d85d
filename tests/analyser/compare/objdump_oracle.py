#!/usr/bin/python3
"""The C and C++ call records held against a compiler's own: each corpus is
compiled from its installed sources with -g -O0 (no call inlined away),
"objdump -d -l -r" lists every direct call instruction with its source
line and its callee's symbol, and the line of the first instruction of
every function the objects define (its definition's head).

    objdump_oracle.py DRIVER     the check (exit 1 on any false record)

GoogleTest (its library and samples) is compiled as it ships; libxcrypt's
library files with the few headers its build would generate written here
(every algorithm on, the versioned-symbol macros as no-ops).  A call is
judged as javap_oracle.py judges one: the analyser's records of that name
on that line (in the function nearest above it), paired with the calls of
that name there, must be resolved to the callee's definition when the
corpus defines it, and may name no corpus function when the callee is a
library's (the C library, the C++ standard
library's templates).  A record names the definition when it stands in the
definition's file at or above its line with nothing but the head between
(no ";", "{" or "}" outside comments), or when the analyser's own row
there names the callee and its text (up to the file's next row) reaches
the definition: a row begins after the declaration before it, so #if
branches the analyser skips and the compiler does not may stand between.
Right, false, at several places,
missed and not recorded are printed per corpus; a false one fails unless
oracle_false.txt lists it (corpora.judge_false).
Calls through a pointer (virtual calls too) name no callee and are left
out; so are calls the compiler adds (constructors and destructors of
temporaries, operators) where the analyser holds no record of that name,
and a constructor, destructor or assignment no record serves.  A callee's
ABI tags ("[abi:cxx11]") are no part of its name.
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
import javap_oracle  # noqa: E402
import list_pins  # noqa: E402

TIMEOUT = 600
JOBS = max(1, min(4, os.cpu_count() or 1))  # compilers side by side
TOOL_ENV = dict(os.environ, LC_ALL="C")  # binutils' own words ("Disassembly of section") untranslated

LOCATION_RE = re.compile(r"^(/\S+|\S+\.\w+):(\d+)(?: \(discriminator \d+\))?$")
CALL_RE = re.compile(r"^\s*[0-9a-f]+:\s+call\s+[0-9a-f]+ <([^>]+)>")
RELOC_RE = re.compile(r"^\s*[0-9a-f]+: R_X86_64_(?:PLT32|PC32)\s+(\S+?)(?:[-+]0x[0-9a-f]+)?$")
LABEL_RE = re.compile(r"^([0-9a-f]+) <[^>]+>:$")
SYMBOL_RE = re.compile(r"^([0-9a-f]+) .{6}F (\S+)\s+[0-9a-f]+\s+(?:\.hidden\s+)?(\S+)$")
ALIAS_RE = re.compile(r"^\s*#\s*define\s+(\w+)\s+(\w+)\s*$", re.M)
PREPROC_RE = re.compile(r"^\s*#\s*(ifndef|ifdef|if|else|elif|endif)\b")
GAP_RE = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
ABI_TAG_RE = re.compile(r"\[abi:\w+\]")


class Build:
    """How a corpus compiles: its compiler and flags, the sources (paths
    under its root) and the headers the build would generate."""

    def __init__(self, name, compiler, flags, sources, generate=None):
        self.name, self.compiler, self.flags, self.sources, self.generate = name, compiler, flags, sources, generate


def googletest_sources(root):
    """The library's and samples' .cc files (the *-all.cc files only
    include the others)."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d != "test")
        found += [os.path.relpath(os.path.join(folder, f), root) for f in sorted(files)
                  if f.endswith(".cc") and not f.endswith("-all.cc")]
    return found


def units(root, folder):
    """The folder's .c files that no other one includes."""
    names = sorted(f for f in os.listdir(os.path.join(root, folder)) if f.endswith(".c"))
    included = set()
    for f in names:
        text = open(os.path.join(root, folder, f), encoding="utf-8", errors="replace").read()
        included |= set(re.findall(r'^\s*#\s*include\s+"([^"]+\.c)"', text, re.M))
    return [folder + "/" + f for f in names if f not in included]


def xcrypt_headers(root, gen):
    """Writes the headers libxcrypt's build generates into gen."""
    lib = os.path.join(root, "lib")
    hashes = [line.split()[0] for line in open(os.path.join(lib, "hashes.conf"))
              if line.strip() and not line.startswith("#")]
    symbols = [line.split()[0] for line in open(os.path.join(lib, "libcrypt.map.in"))
               if line.strip() and line[0] not in "#%"]
    have = ("ENDIAN_H", "SYS_CDEFS_H", "SYS_PARAM_H", "STATIC_ASSERT_IN_ASSERT_H",
            "MAX_ALIGN_T", "GETENTROPY", "GETRANDOM", "SYS_RANDOM_H", "UNISTD_H", "FCNTL_H", "SYS_STAT_H",
            "SYS_TYPES_H", "SYSCALL", "SYS_SYSCALL_H")
    texts = {
        "config.h": "".join("#define HAVE_%s 1\n" % h for h in have) +
        "#define ENDIANNESS_IS_LITTLE 1\n#include <stdalign.h>\n",
        "crypt-hashes.h": "".join("#define INCLUDE_%s 1\n" % h for h in hashes) +
        '#define HASH_ALGORITHM_DEFAULT "$y$"\n#define HASH_ALGORITHM_TABLE_ENTRIES { 0, 0, 0, 0, 0, 0 }\n',
        "crypt-symbol-vers.h": "".join("#define INCLUDE_%s 1\n#define SYMVER_%s symver_nop ()\n" % (s, s)
                                       for s in symbols),
    }
    for name in ("crypt.h", "xcrypt.h"):
        text = open(os.path.join(lib, name + ".in"), encoding="utf-8", errors="replace").read()
        texts[name] = re.sub(r"@\w+@", lambda m: {"@DEFAULT_PREFIX_ENABLED@": "1"}.get(m.group(0), "0")
                             if "VERSION" in m.group(0) or "PREFIX" in m.group(0) else "", text)
    os.makedirs(gen, exist_ok=True)
    for name, text in texts.items():
        with open(os.path.join(gen, name), "w") as out:
            out.write(text)


def builds(work):
    """The builds of the C and C++ corpora, by corpus name."""
    gen = os.path.join(work, "xcrypt-generated")
    return {
        "libxcrypt": Build("libxcrypt", "clang",
                           ["-std=gnu11", "-DHAVE_CONFIG_H", "-DIN_LIBCRYPT", "-I", gen, "-I", "lib"],
                           units("/usr/src/libxcrypt", "lib"),
                           lambda root: xcrypt_headers(root, gen)),
        "googletest": Build("googletest", "clang++", ["-std=c++17", "-I", "googletest/include", "-I", "googletest",
                                                      "-I", "googlemock/include", "-I", "googlemock"],
                            googletest_sources("/usr/src/googletest")),
    }


def corpus_file(root, path, files):
    """The corpus's name of a source path (as corpora.copy_flat names the
    copies), None outside the corpus."""
    rel = os.path.relpath(os.path.normpath(os.path.join(root, path)), root)
    name = rel.replace(os.sep, "_")
    name = name[:-3] + ".cpp" if name.endswith(".cc") else name
    return name if not rel.startswith("..") and name in files else None


def compile_one(build, root, source, objects):
    """One object: (its calls as (path, line, symbol), its definitions as
    symbol -> (path, line) of its first instruction), or a failure text."""
    obj = os.path.join(objects, source.replace("/", "_") + ".o")
    p = subprocess.run([build.compiler, "-g", "-O0", "-c", "-w"] + build.flags + [source, "-o", obj], cwd=root,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=TIMEOUT)
    if p.returncode != 0:
        return "%s did not compile: %s" % (source, p.stderr.decode("latin-1")[-600:])
    dump = subprocess.run(["objdump", "-d", "-l", "-r", "--no-show-raw-insn", obj], stdout=subprocess.PIPE,
                          env=TOOL_ENV, timeout=TIMEOUT).stdout.decode("latin-1").splitlines()
    calls, heads, where, call, label, section = [], {}, None, None, None, None
    for line in dump + [""]:
        if call is not None:  # the call's relocation names its callee; without one the target is local
            m = RELOC_RE.match(line)
            target = m.group(1) if m else call
            if where and "+" not in target and not target.startswith("."):
                calls.append((where[0], where[1], target))
            call = None
            if m:
                continue
        m = LOCATION_RE.match(line)
        if m:
            where = (m.group(1), int(m.group(2)))
            if label:
                heads[label] = where
                label = None
            continue
        m = LABEL_RE.match(line)
        if m:
            label = (section, int(m.group(1), 16))
            continue
        if line.startswith("Disassembly of section "):
            section = line.split()[-1].rstrip(":")
            continue
        m = CALL_RE.match(line)
        if m:
            call = m.group(1)
    table = subprocess.run(["objdump", "-t", obj], stdout=subprocess.PIPE, env=TOOL_ENV,
                           timeout=TIMEOUT).stdout.decode("latin-1").splitlines()
    symbols = [m.groups() for m in map(SYMBOL_RE.match, table) if m]  # every name of a function, aliases too
    return calls, {s: heads[(sec, int(a, 16))] for a, sec, s in symbols if (sec, int(a, 16)) in heads}


def demangled(symbols, whole=False):
    """symbol -> the function's own name: a C symbol as it is, a C++ one
    without its scope, template arguments and parameters (whole: the
    demangled text as it is); ABI tags ("[abi:cxx11]") left out."""
    symbols = sorted(symbols)
    out = subprocess.run(["c++filt"], input="\n".join(symbols).encode(), stdout=subprocess.PIPE, env=TOOL_ENV,
                         timeout=TIMEOUT).stdout.decode("latin-1").splitlines()
    out = [ABI_TAG_RE.sub("", d) for d in out]
    return {s: d if whole else own_name(d) for s, d in zip(symbols, out)}


def overload_key(text):
    """"ns::C<T>::name(int, std::pair<A, B>) const" -> ("ns::C<T>::name", 2):
    the function's scope and name with its count of parameters."""
    depth, cut = 0, None
    for i, ch in enumerate(text):
        if text.endswith("operator", 0, i) and ch in "(<>":
            continue
        depth += {"<": 1, ">": -1}.get(ch, 0)
        if ch == "(" and depth == 0:
            cut = i
            break
    if cut is None:
        return text, -1
    depth, count, empty = 0, 1, True
    for ch in text[cut + 1:]:
        if ch in "(<[":
            depth += 1
        elif ch in ")>]":
            if depth == 0:
                break
            depth -= 1
        elif ch == "," and depth == 0:
            count += 1
        if not ch.isspace():
            empty = False
    return text[:cut], 0 if empty or text[cut + 1:].startswith(")") else count


def plain_key(key):
    """An overload_key without template arguments and a template's return
    type: ("void ns::C<int>::f<T>", 2) -> ("ns::C::f", 2), so that the
    instances of one template and its specializations share one key."""
    text, count = key
    out, depth, i = [], 0, 0
    while i < len(text):
        if text.startswith("operator", i):
            j = i + len("operator")
            while j < len(text) and text[j] in "<>=!+-*/%&|^~[]()":
                j += 1
            out.append(text[i:j])
            i = j
            continue
        ch = text[i]
        depth += {"<": 1, ">": -1}.get(ch, 0)
        if depth == 0 and ch != ">":
            out.append(ch)
        i += 1
    plain = "".join(out)
    return plain.rsplit(" ", 1)[-1], count


def own_name(text):
    """"ns::C<T>::name<U>(int) const" -> "name"; "ns::C::operator==(...)"
    -> "operator=="."""
    depth, cut = 0, len(text)
    for i, ch in enumerate(text):
        if text.endswith("operator", 0, i) and ch in "(<>":
            continue
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0:
            cut = i
            break
    head = text[:cut]
    while head.endswith(">") and "operator" not in head[-12:]:  # the template arguments
        depth, i = 0, len(head) - 1
        while i >= 0:
            depth += {">": 1, "<": -1}.get(head[i], 0)
            if depth == 0:
                break
            i -= 1
        head = head[:max(i, 0)]
    depth, start = 0, 0
    for i, ch in enumerate(head):
        depth += {"<": 1, ">": -1}.get(ch, 0)
        if depth == 0 and head.startswith("::", i):
            start = i + 2
    return head[start:].replace(" ", "")


def aliases(folder, files):
    """name -> the names a "#define NAME OTHER" of the corpus gives it (a
    call written NAME compiles as OTHER)."""
    found = collections.defaultdict(set)
    for f in files:
        with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as source:
            text = source.read()
        for written, compiled in ALIAS_RE.findall(text):
            found[compiled].add(written)
    return found


def code_lines(path):
    """The file's lines with its comments blanked (the line breaks kept)."""
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    return GAP_RE.sub(lambda m: "\n" * m.group(0).count("\n"), text).split("\n")


def conditional(code, line):
    """True when the line stands inside an #if of its file (its include
    guard left out)."""
    depth, guard = 0, None
    for n, text in enumerate(code[:line - 1]):
        m = PREPROC_RE.match(text)
        if not m:
            continue
        word = m.group(1)
        if word == "ifndef" and guard is None and depth == 0:
            guard = n  # an include guard when the file opens with it
        if word.startswith("if"):
            depth += 1
        elif word == "endif":
            depth -= 1
    if guard is not None and all(not t.strip() or t.lstrip().startswith("#") for t in code[:guard]):
        depth -= 1
    return depth > 0


def row_span(place, name, rows):
    """(file, first line, end) of the analyser's own function row at a
    record's place "file:line" when the row names the callee: its text runs
    up to the file's next row (end, None for the file's last); None when
    no such row stands there (rows: corpora.tag_rows of the run)."""
    f, line = place.rsplit(":", 1)
    line = int(line)
    file_rows = sorted(rows.get(f, []))
    here = [t for n, t in file_rows if n == line and corpora.is_function_row(t)]
    if not any(corpora.plain_name(t).rsplit("::", 1)[-1] == name for t in here):
        return None
    return f, line, next((n for n, _ in file_rows if n > line), None)


def head_in_branch(span, name, code, compiled):
    """True when the row's span holds the head of a namesake inside an #if
    before its body (the brackets balanced from the row's first line) that
    this build does not compile (compiled: the lines of those it does): the
    definition another configuration compiles, after lines the analyser
    skipped."""
    f, line, end = span
    depth = 0
    for n in range(line, min(end or len(code[f]) + 1, len(code[f]) + 1)):
        text = code[f][n - 1]
        if depth == 0 and n not in compiled and re.search(r"\b%s\s*\(" % re.escape(name), text) and \
                conditional(code[f], n):
            return True
        depth += text.count("{") - text.count("}")
    return False


def names_the_definition(place, name, definitions, code, rows=None, namesakes=None):
    """True when a record's place "file:line" is the head of one of the
    definitions (file, line): in its file, at or above its line, with
    nothing but the head between (code: the files' code_lines); or the head
    of a namesake inside an #if (the definition another configuration
    compiles: gtest-port's Windows and POSIX mutexes).  rows (the analyser's
    own rows of the run, corpora.tag_rows) judge a place whose row begins
    before #if branches the analyser skipped and the compiler did not (its
    row begins after the declaration before them): its row names the callee
    and its text reaches the definition's line, the last definition of the
    name compiled in it (namesakes: {file: [(line, name)]} of every function
    the objects define; the row's own function ends its text),
    or holds the head of a namesake inside an #if that is not compiled."""
    if ":" not in place or not place.rsplit(":", 1)[1].isdigit():
        return False
    f, line = place.rsplit(":", 1)
    line = int(line)
    for df, dline in definitions:
        if df == f and line <= dline and not re.search(r"[;{}]", "\n".join(code[f][line - 1:dline - 1])):
            return True
    if not definitions or f not in code:
        return False
    head = re.split(r"[;{}]", "\n".join(code[f][line - 1:line + 10]))[0]
    if re.search(r"\b%s\s*\(" % re.escape(name), head) and conditional(code[f], line):
        return True
    span = row_span(place, name, rows or {})
    if span is None:
        return False
    inside = lambda n: line <= n and (span[2] is None or n < span[2])  # noqa: E731
    compiled = {n for n, own in (namesakes or {}).get(f, []) if own == name and inside(n)}
    if any(df == f and inside(dline) and dline == max(compiled | {dline}) for df, dline in definitions):
        return True
    return head_in_branch(span, name, code, compiled)


def head_params(text, name):
    """The count of parameters of the first head of name in text (code
    with comments blanked), None when it holds none."""
    m = re.search(r"\b%s\s*\(" % re.escape(name), text)
    if not m:
        return None
    depth, angles, commas, inner = 1, 0, 0, []
    for ch in text[m.end():]:
        depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(ch, 0)
        if depth == 0:
            break
        angles += {"<": 1, ">": -1}.get(ch, 0) if depth == 1 else 0
        commas += 1 if ch == "," and depth == 1 and angles <= 0 else 0
        inner.append(ch)
    return 0 if "".join(inner).strip() in ("", "void") else commas + 1


def row_scope(f, line, rows):
    """The classes and namespaces whose rows enclose the function row at
    line of file f, outermost first, by the rows' depths."""
    depth, scope = None, []
    for n, text in sorted(rows.get(f, []), reverse=True):
        d, kind, name = list_pins.row_fields(text)
        if n > line or (depth is not None and (kind != "class" or d != depth - 1)):
            continue
        if depth is not None:
            scope.insert(0, name.replace("□", ""))
        depth = d
        if depth == 0:
            break
    return scope


def uncompiled_overload(place, name, key, code, rows):
    """True when the analyser's row at a duplicate record's place is an
    overload the objects never compiled of the callee's scope, name and
    count of parameters (key: its plain_key): its head in the source,
    its scope the rows that enclose it and the class that qualifies it."""
    if ":" not in place or not place.rsplit(":", 1)[1].isdigit():
        return False
    span = row_span(place, name, rows or {})
    if span is None:
        return False
    f, line, end = span
    text = "\n".join(code[f][line - 1:(end or len(code[f]) + 1) - 1])
    if head_params(text, name) != key[1]:
        return False
    m = re.search(r"(\w+)\s*::\s*%s\s*\(" % re.escape(name), text)
    return row_scope(f, line, rows) + ([m.group(1)] if m else []) == key[0].split("::")[:-1]


def compiled_calls(corpus, done):
    """Every call of the objects on a line of the corpus, once, as (file,
    line, symbol, the callee's definitions in the corpus as (file, line)),
    and every function they define ({symbol: {(file, line)}})."""
    root, files = corpus.source, set(corpus.files)
    defs = collections.defaultdict(set)  # symbol -> {(file or None, line)} in any object
    calls = set()
    for n, (obj_calls, obj_defs) in enumerate(done):
        for s, (path, line) in obj_defs.items():
            defs[s].add((corpus_file(root, path, files), line))
        calls |= {(n, corpus_file(root, path, files), line, s) for path, line, s in obj_calls}
    judged, seen = [], set()
    for n, f, line, s in sorted(calls, key=lambda c: (c[1] or "", c[2], c[3], c[0])):
        if f is None or (f, line, s) in seen:
            continue  # a call in a library's header; one judgement for a call in a header many objects hold
        seen.add((f, line, s))
        own = done[n][1].get(s)  # a static function of the object before a namesake of another
        places = {(corpus_file(root, own[0], files), own[1])} if own else defs.get(s, set())
        judged.append((f, line, s, {p for p in places if p[0] is not None}))
    return judged, {s: {p for p in places if p[0] is not None} for s, places in defs.items()}


def heads_at(place, defined, code):
    """The symbols of defined ({symbol: {(file, line)}}) whose head a
    record's place "file:line" names: in its file, at or above the line,
    nothing but the head between."""
    if ":" not in place or not place.rsplit(":", 1)[1].isdigit():
        return set()
    f, line = place.rsplit(":", 1)
    line = int(line)
    return {s for s, places in defined.items() for df, dl in places
            if df == f and f in code and line <= dl and not re.search(r"[;{}]", "\n".join(code[f][line - 1:dl - 1]))}


def special_member(name, whole):
    """True for a constructor, destructor or assignment operator: the
    compiler calls them where none is written (a temporary's, a copy's,
    an implicit one it wrote itself)."""
    scope = overload_key(whole)[0].rsplit("::", 1)
    return name == "operator=" or len(scope) == 2 and own_name(scope[0] + "()") in (name, name.lstrip("~"))


def judge_calls(corpus, calls, out, defined=None, rows=None):
    """The tally of the calls against the driver's records, and the false
    ones as texts; defined ({symbol: {(file, line)}}, every function the
    objects define) tells which overloads a duplicate record's place
    stands for: those of the name and class of the one there with its count
    of parameters (the analyser's row there for an overload the objects
    never compiled: uncompiled_overload).  The calls of one name on one line are paired with the
    records of that name there (javap_oracle.pair_line); a call of a
    constructor, destructor or assignment is judged only where a record
    serves it (the compiler makes such calls where none is written);
    rows are the analyser's rows of the run (names_the_definition)."""
    defined = defined or {}
    names = demangled({s for _, _, s, _ in calls})
    whole = demangled(set(defined) | {s for _, _, s, _ in calls}, whole=True)
    alias = aliases(corpus.folder, corpus.files)
    records = javap_oracle.analyser_records(out, corpus.folder)
    code = {f: code_lines(os.path.join(corpus.folder, f)) for f in corpus.files}
    namesakes = collections.defaultdict(list)
    for s, places in defined.items():
        for df, dl in places:
            namesakes[df].append((dl, own_name(whole[s])))
    tally, false_ones = collections.Counter(), []
    lines = collections.defaultdict(list)
    for f, line, s, definitions in calls:
        lines[(f, line, frozenset({names[s]} | alias.get(s, set())))].append((s, frozenset(definitions)))
    for (f, line, written), group in sorted(lines.items(), key=lambda item: (item[0][0], item[0][1])):
        found = [r for name in sorted(written) for r in javap_oracle.records_at(records, f, line, name)]
        if not found:
            tally["not recorded"] += len(group)
            continue

        def verdict(r, call):
            s, definitions = call
            key = overload_key(whole[s])
            return javap_oracle.judge([(r[2], r[3])], bool(definitions),
                                      lambda place: names_the_definition(place, names[s], definitions, code, rows, namesakes),
                                      lambda place: any(plain_key(overload_key(whole[o])) == plain_key(key)
                                                        for o in heads_at(place, defined, code)) or
                                      uncompiled_overload(place, names[s], plain_key(key), code, rows))

        verdicts, spare = javap_oracle.pair_line(
            group, found, verdict, lambda call: special_member(names[call[0]], whole[call[0]]))
        for (s, definitions), v in zip(group, verdicts):
            if v is None:
                continue
            tally[v] += 1
            if v == "false":
                false_ones.append("%s:%d %s -> %s (analyser: %s)" % (
                    f, line, names[s], ", ".join("%s:%d" % p for p in sorted(definitions)) or "a library",
                    ", ".join("%s %s" % (r[2], r[3]) for r in found)))
        for r in spare:
            tally["false"] += 1
            false_ones.append("%s:%d %s (analyser: %s %s, no compiled call of it)" % (
                f, line, names[group[0][0]], r[2], r[3]))
    return tally, false_ones


def check_corpus(corpus, build, work, driver):
    """One corpus: compiled and run by the driver side by side, then
    judged; the lines to print and the failure texts."""
    if not corpora.prepare(corpus, work):
        return [], ["compiler's check: %s missing" % corpus.name]
    if build.generate:
        build.generate(corpus.source)
    objects = os.path.join(work, corpus.name + "-objects")
    os.makedirs(objects)
    with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS + 1) as pool:
        run = pool.submit(corpora.corpus_run, driver, corpus, os.path.join(work, corpus.name + "-home"),
                          "+tree +calls ", TIMEOUT)
        done = list(pool.map(lambda s: compile_one(build, corpus.source, s, objects), build.sources))
        out, why = run.result()
    failures = ["compiler's check of %s: %s" % (corpus.name, d) for d in done if isinstance(d, str)]
    if not failures and out is None:
        failures.append("compiler's check of %s: the driver failed: %s" % (corpus.name, why))
    if failures:
        return [], failures
    calls, defined = compiled_calls(corpus, done)
    rows = corpora.tag_rows(os.path.join(work, corpus.name + "-home", "voktavir.tag"))
    tally, false_ones = judge_calls(corpus, calls, out, defined, rows)
    lines = [javap_oracle.tally_line(corpus.name, "direct", tally)]
    shown, failures = corpora.judge_false("objdump", corpus.name, "direct", false_ones)
    lines += shown
    return lines, failures


def oracle_jobs(work, driver):
    """The check's title and its jobs, one per corpus, each returning the
    lines to print and the failure texts (corpora.side_by_side runs them)."""
    head = "\n== C and C++ call records against the compiler's (libxcrypt, googletest)"
    tools = ("clang", "clang++", "objdump", "c++filt")
    if not all(shutil.which(t) for t in tools):
        return head, [lambda: ([], ["compiler's check: %s missing (scripts/setup installs them)" % ", ".join(tools)])]
    os.makedirs(work, exist_ok=True)
    how = builds(work)
    return head, [lambda c=c: check_corpus(c, how[c.name], work, driver) for c in corpora.all_corpora()
                  if c.name in how]


def oracle_checks(work, driver):
    """The check on the C and C++ corpora; the failure texts."""
    return corpora.side_by_side([oracle_jobs(work, driver)])


def main(argv):
    return corpora.check_main(argv, "objdump_oracle.py", oracle_checks)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
