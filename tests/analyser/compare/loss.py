#!/usr/bin/python3
"""The loss radius of the function list: a construct that the analyser
cannot read should cost at most the one function it stands before.  Before
chosen places of each file of the corpora (corpora.py) one construct is put,
the changed file is listed alone and held against the plain list.

    loss.py DRIVER [CORPUS...]

A place is the line of a function row (C, C++: one of CONSTRUCTS and of
C_CONSTRUCTS or CPP_CONSTRUCTS by the file's language; Java: one of
JAVA_CONSTRUCTS), the line of a "namespace" (one of NAMESPACE_WORDS,
unknown words alone on their lines or a struct, or a function of
BRACE_SPELLINGS) or the line of a Java class
row (one of JAVA_CONSTRUCTS); and the first line of every file, where a
byte-order mark goes before its first byte.  Held against the plain list, the changed list
may do three kinds of harm: a function row of the plain list that it has
not at its line with its name is lost; one that it has there with its name
at another depth (other apostrophes) is moved; a function row that the
plain list has not at that line with that name is no function.  The first
row at or after the place, the one the construct stands before, counts
for none of them (nor do rows of its name).  Per corpus the three counts are
held against their floors in floors.txt, and the figures and the worst
places are printed.  It fails (exit 1) on a count above its floor, a
crash, a sanitizer report or a time-out.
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

FLOORS = os.path.join(corpora.HERE, "floors.txt")
FUNCTION_PLACES = 8     # per file, spread evenly over its function rows
NAMESPACE_PLACES = 4    # per file, its first namespaces (classes in Java)
NAMESPACE_REACH = 40    # lines after a namespace row searched for its "namespace"
CHUNK_COMMANDS = 150    # commands per driver process
CHUNK_TIMEOUT = 300     # seconds per driver process
WORKERS = 4             # driver processes side by side
WORST_SHOWN = 12
PIECE_BYTES = 1998      # the loader's longest piece of a line

# Functions whose braces are spelt as digraphs or trigraphs, put before a
# function and before a namespace in C and C++.
BRACE_SPELLINGS = [("digraph braces", ["int loss_dg(void) <% return 1; %>"]),
                   ("trigraph braces", ["int loss_tg(void) ??< return 1; ??>"])]
# (name, lines) of the constructs put before a function in C and C++.
CONSTRUCTS = [
    ("comment in #if", ["#if LOSS_B /* c */ + 1", "#endif"]),
    ("#define with a comment, inactive", ["#ifdef LOSS_NEVER", "#define LOSS_M 1 /* c */ + 1", "#endif"]),
    ("function returning a function pointer", ["int (*loss_getf(int which))(int) {", "return 0;", "}"]),
    ("enum body before a declarator", ["enum LossE { LOSS_A1, LOSS_B1 } loss_ef(void) { return LOSS_A1; }"]),
    ("raw string with a comment opener", ['static const char *loss_raw = R"x(a)" /* b )x";']),
    ("raw string over lines", ['static const char *kLossOpen = R"(', "void $name$() {", "#define LOSS_X {", ')";']),
    ("function returning a pointer to an array", ["int (*loss_arr(void))[4] { return 0; }"]),
    ("lambda with a < among template parameters", ["template <typename T, auto Cmp = [](T a, T b) { return a < b; }>",
                                                   "bool loss_lt(T a, T b) { return Cmp(a, b); }"]),
    ("requires clause of a member", ["struct LossS {", "void set(T a) requires C<T> { v = a; }", "};"]),
    ("namespace a::inline b", ["namespace loss::inline v2 { int loss_v2() { return 2; } }"]),
    ("__attribute__ before a struct's name", ["struct __attribute__((packed)) loss_hdr { int a; char b; };",
                                              "static int loss_tbl[sizeof(struct loss_hdr)];"]),
    ("alignas before a struct's name", ["struct alignas(64) loss_line { char b[64]; };",
                                        "static unsigned char loss_s[sizeof(double) * 4];"]),
    ('extern "C" block', ['extern "C" {', "int loss_e(int a) { return a; }", "}"]),
    ('extern "C++" block', ['extern "C++" {', "int loss_e(int a) { return a; }", "}"]),
    ("export block", ["export {", "int loss_e(int a) { return a; }", "}"]),
    ("requires clause of a concept and a group", ["template <typename T>",
                                                  "T loss_treq(T a) requires std::integral<T> && (sizeof(T) > 1) {",
                                                  "return a;", "}"]),
    ("requires clause of a requires expression", ["template <typename T>",
                                                  "T loss_treq(T a) requires requires(T x) { x + x; } { return a; }"]),
    ("attribute between a name and its list", ["int loss_attr [[gnu::noinline]] (int a) { return a; }"]),
    ("explicit with a condition", ["struct LossW {",
                                   "template <class U> explicit(!std::is_convertible_v<U, int>) LossW(U &&u) : v(u) {}",
                                   "int v;", "};"]),
    ("decltype(auto)", ["template <typename E>", "decltype(auto) loss_g1(E e) { return e; }"]),
    ("decltype(auto) after a macro word", ["LOSS_NAMESPACE_BEGIN", "decltype(auto) loss_da(int &x) { return x; }"]),
    ("result-type macro after a macro word", ["LOSS_NAMESPACE_BEGIN", "LOSS_EXPORT(int) loss_exp(int a) { return a; }"]),
    ("two macro words before a class's name", ["class LOSS_ABSTRACT LOSS_EXPORT loss_node { int f2() { return 2; } };"]),
    ("macro word opening a block", ["LOSS_NS_START {", "int loss_f1(void) { return 1; }", "}", "LOSS_NS_END;"]),
    ("attributes between struct and its name", ["struct alignas(8) [[nodiscard]] loss_three { int m3() { return 3; } };"]),
    ("using-declarations of operators", ["struct LossS2 : LossB {", "using LossB::operator=;",
                                         "using Ts::operator()...;", "};"]),
    ("directives opened by a digraph and a trigraph", ["%:define LOSS_X 2", "??=define LOSS_TG 1"]),
    ("line comment continued by a backslash", ["// C:\\loss\\", "  loss { y"]),
    ("macro words after a parameter list", ["static int loss_mw(int a) LOSS_A(1) LOSS_B { return a; }"]),
    ("type words with a group before a name", ["static unsigned _BitInt(24) loss_bi(int a) { return a; }",
                                               "_Atomic(int) loss_at(int a) { return a; }"]),
] + BRACE_SPELLINGS + [
    # namespaces with attributes and macro words, heads with words that only
    # some languages keep
    ("attribute before a namespace's name", ["namespace [[deprecated]] loss_x {", "int loss_n1() { return 1; }", "}"]),
    ("__attribute__ after a namespace's name", ['namespace loss_x __attribute__((visibility("hidden"))) {',
                                                "int loss_n1() { return 1; }", "}"]),
    ("inline namespace with an attribute", ['inline namespace [[gnu::abi_tag("v1")]] loss_x {',
                                            "int loss_n1() { return 1; }", "}"]),
    ("macro word after a namespace's name", ["namespace loss_x LOSS_VIS {", "int loss_n1() { return 1; }", "}"]),
    ("macro with a group after a namespace's name", ["namespace loss_x LOSS_VISIBILITY(default)", "{",
                                                     "int loss_n1() { return 1; }", "}"]),
    ("export block after a macro word", ["LOSS_WORD", "export { int loss_e(int a) { return a + 1; } }"]),
    ("export namespace after a macro word", ["LOSS_WORD", "export namespace loss_x { int loss_e() { return 1; } }"]),
    ("empty template arguments of a specialisation", ["template <> int loss_sp<>(char a) { return a; }"]),
    ("requires expression among template arguments",
     ["template <typename T>", "std::bool_constant<requires(T t) { t.f(); }> loss_hf(const T &) { return {}; }"]),
    ("__if_exists block", ["__if_exists (loss_x) {", "int loss_ie(int a) { return a; }", "}"]),
    ("_Pragma in a head", ['int _Pragma("GCC diagnostic ignored") loss_pr(int a) { return a; }']),
    ("macro words after a list, the first without a group",
     ["static int loss_f3(int a) LOSS_B LOSS_A(1) { return a; }"]),
    ("constructor with macro words before its initializers",
     ["struct LossC {", "LossC(long a) LOSS_A(1) LOSS_B : v(a) { }", "long v;", "};"]),
    ("__if_exists block after a macro word", ["LOSS_WORD", "__if_exists (loss_x) {",
                                              "int loss_ie(int a) { return a; }", "}"]),
    ("clang block literals", ["int (^loss_blk)(int) = ^(int a) { return a + 1; };",
                              "void (^loss_b1)(int) = ^ (int a) {", "    if (a) { loss_g(a); }", "};"]),
]
# Constructs only one of the two languages has, put before a function of a
# file read as C (".c") or as C++ (the others).
C_CONSTRUCTS = [("C functions named template and operator", ["int template(int a) { return a; }",
                                                             "int operator(int a) { return a; }"])]
CPP_CONSTRUCTS = [("member named typeof", ["struct LossT {", "int typeof(int a) const { return a; }", "};"]),
                  ("named character in a name", ["static int loss_caf\\N{LATIN SMALL LETTER E}(int a) { return a; }"]),
                  ("named character inside a name", ["int loss_x\\N{GREEK SMALL LETTER ALPHA}y(int a) { return a; }"])]
# UTF-8's "ぁ\"" (E3 81 81 5C 22) as cp932 reads it: a character, another
# that takes the backslash as its second byte, and a closing quote.
CP932_TAKEN_ESCAPE = b"\xe3\x81\x81\x5c".decode("cp932") + '"'
STRAY_ELSE = ("stray #else", ["#else"])
# (name, lines) of the token reader's and the preprocessor's constructs put
# before a function in C and C++: what a compiler joins or reads as a
# comment, and what cp932 reads as a literal closed early.
READER_CONSTRUCTS = [
    ("string continued onto a # line", ['static const char *loss_cs = "first \\', '#define LOSS_NOT_A_DIRECTIVE {";']),
    ("string continued onto %: and ??= lines", ['static const char *loss_cd = "a \\', '%:if 0 \\', '??=if 0";']),
    ("comment opener split by a backslash", ["static int loss_sp(int a) { return a /\\", "* c { */ + 1; }"]),
    ("comment closer split by a backslash", ["static int loss_sc(int a) { return a /* c { *\\", "/ + 1; }"]),
    ("__asm line with a comment", ["static void loss_asm(void) { __asm pop ebx ; comment {", "}"]),
    ("__asm block with comments", ["static void loss_ab(void) {", "_asm {", "push ebx ; save {", "pop ebx ; }", "}", "}"]),
    ("escaped quote that cp932 takes", ['static int loss_q(const char *s) { if (*s == *"' + CP932_TAKEN_ESCAPE + ' ") {',
                                        "return 1; } return 0; }"]),
    ("escaped quote that cp932 takes before a brace", ["static int loss_qb(int a) {",
                                                       'loss_g("' + CP932_TAKEN_ESCAPE + ' {");',
                                                       "if (a) { return 1; } return 0; }"]),
    ("#if comment over the line end", ["#if 1 /* a", " b */ && 0", "int loss_hidden(void) { return 1; }", "#endif"]),
    ("#if past 16 KB", ["#if " + "1 && " * 200 + "\\"] + ["1 && " * 200 + "\\"] * 19 +
     ["0", "int loss_hidden(void) { return 1; }", "#endif"]),
    # what an editor or a merge leaves in a file
    ("conflict markers", ["<<<<<<< HEAD", "int loss_ours(int a) { return a; }", "=======",
                          "int loss_theirs(int a) { return -a; }", ">>>>>>> branch"]),
    ("stray comment closer", ["end of a note */"]),
    ("line starting =", ["= 3;"]),
    ("body never closed", ["int loss_open(int a) {", "    if (a) {", "        return a;"]),
    ("parameter list never closed", ["static int loss_pl(int a,"]),
    ("#elif", ["#if 0", "int loss_hidden(void) { return 1; }", "#elif 1", "int loss_shown(void) { return 2; }",
               "#else", "int loss_hidden2(void) { return 3; }", "#endif"]),
    # an #else no level takes (there a level without one would take it as
    # its other branch, as a compiler does: see stray_places) and an #endif
    STRAY_ELSE,
    ("stray #endif", ["#endif"]),
]
CONSTRUCTS += READER_CONSTRUCTS
# (name, lines) of the bytes an editor leaves, put before a function in C and
# C++: NUL bytes, lines ended by CR alone after a "//" comment or a directive, a "//"
# comment longer than a piece the loader cuts (the rest of its line a line
# of its own), a backslash that splices a name.
LONG_COMMENT = "// " + "x" * 2100 + " {"
BYTE_CONSTRUCTS = [
    ("NUL in a block comment", ["static int loss_n(int a) { return a; /* x \0 { */ }"]),
    ("NUL at a line's start", ["\0static int loss_n0(int a) {", "\0return a;", "}"]),
    ("CR-only lines with a line comment", ["static int loss_cr(int a) { // c {\rreturn a;\r}"]),
    ("CR-only directive lines with a block comment", ["#define LOSS_CRD 1 /* c */\rstatic int loss_crd(int a) {",
                                                      "return a;", "}",
                                                      "#if 1 /* c */\rstatic int loss_cri(int a) {", "return a;", "}",
                                                      "#endif"]),
    ("line comment over a cut piece", ["static int loss_lc(int a) { " + LONG_COMMENT, "return a;", "}"]),
    ("name spliced by a backslash", ["static int loss_sp\\", "lit(int a) {", "return a;", "}"]),
]
CONSTRUCTS += BYTE_CONSTRUCTS
# Words that wordattr.dat does not name, as a library's export macro, alone
# and after a namespace macro; a struct with alignas.
NAMESPACE_WORDS = [("unknown word before a namespace", ["LOSS_EXPORT"]),
                   ("two unknown words before a namespace", ["LOSS_NAMESPACE_BEGIN", "LOSS_EXPORT"]),
                   ("alignas struct before a namespace", ["struct alignas(64) loss_line { char b[64]; };"]),
                   ("macro word and an export block before a namespace",
                    ["LOSS_WORD", "export { int loss_e(int a) { return a + 1; } }"]),
                   ("namespace with an attribute before a namespace",
                    ["namespace [[deprecated]] loss_x { int loss_n1() { return 1; } }"]),
                   ("namespace with a macro word before a namespace",
                    ["namespace loss_x LOSS_VISIBILITY(default)", "{", "int loss_n1() { return 1; }", "}"])]
NAMESPACE_CONSTRUCTS = (NAMESPACE_WORDS + BRACE_SPELLINGS + READER_CONSTRUCTS[:2] + READER_CONSTRUCTS[8:] +
                        BYTE_CONSTRUCTS)
# (name, lines) of the constructs put before a method or a class in Java.
JAVA_CONSTRUCTS = [
    ("record", ["public record LossR(int a, int b) {", "public LossR {", "}",
                "public int sum() { return a + b; }", "static LossR of(int x) { return new LossR(x, x); }", "}"]),
    ("C++ words as names", ["class LossU { int union(int a){return a;} Object operator; "
                            "Object getOp(){ return operator; } int g(){return 1;} }"]),
    ("annotation type", ["@interface LossD { enum Api { A; void f(){} } int v() default 1; }"]),
    ("END_ constant", ["enum LossP { A(1), END_X(2); LossP(int k) { } void f() { } }"]),
    ("member types in an anonymous class", ["class LossM { Object make() { return new Object() {",
                                            "class LossD { int d() { return 1; } }",
                                            "enum LossF { P { void p() { } }, Q }",
                                            "public int size() { return 0; }", "}; } }"]),
    ("annotation elements with array defaults", ['@interface LossA { String[] names() default {"a", "}"};',
                                                 "int[] sizes() default {}; }"]),
    ("C and C++ words as method names", ["class LossK { int extern(int a) { return a; } int inline(int a) { return a; }",
                                         "int template(int a) { return a; } int typeof(int a) { return a; } }"]),
    ("text block holding directive lines", ['class LossT { String s = """', "%:if 0", "??=if 0", "#if 0 \\",
                                            "#define LOSS_X {", '"""; int t() { return 1; } }']),
    # the bytes an editor leaves, and unicode escapes that javac reads first
    ("NUL in a block comment", ["class LossN { int n() { return 1; /* x \0 { */ } }"]),
    ("CR-only lines with a line comment", ["class LossR { int r() { // c {\rreturn 1;\r} }"]),
    ("line comment over a cut piece", ["class LossL { int l() { " + LONG_COMMENT, "return 1;", "} }"]),
    ("unicode line feed in a line comment", ["class LossU { int u(int a) { // c \\u000a if (a > 0) {",
                                             "return 1; }", "return 0;", "} }"]),
    ("unicode backslash in a string of an anonymous class of a field",
     ["class LossS { Object o = new Object() {", 'String s = "\\u005c"{";', "int a() { return 1; }", "}; }"]),
    ("conflict markers", ["<<<<<<< HEAD", "int lossOurs() { return 1; }", "=======", "int lossTheirs() { return 2; }",
                          ">>>>>>> branch"]),
    ("stray comment closer", ["end of a note */"]),
    ("method never closed", ["void lossOpen(int a) {", "    if (a > 0) {", "        return;"]),
]
# A byte-order mark, put before the first line of every file.
BYTE_ORDER_MARK = ("byte-order mark at the file's start", [])
NAMESPACE_LINE = re.compile(r"^\s*(inline\s+)?namespace\b")


class Place:
    """One construct before one line (1-based) of a file; variant is the
    name of the changed copy."""

    def __init__(self, corpus, f, line, construct, variant):
        self.corpus, self.file, self.line = corpus, f, line
        self.name, self.lines = construct
        self.variant = variant
        self.lost, self.moved, self.junk = [], [], []


# ---------------------------------------------------------------- places

def source_lines(path):
    """The file's lines as the analyser counts them: cut at each line feed
    only (no form feed or other break ends a line there)."""
    with open(path, "rb") as f:
        return [l.rstrip(b"\r").decode("cp932", "replace") for l in f.read().split(b"\n")]


def open_lines(lines):
    """The 1-based line numbers before which a construct may stand: the line
    does not begin inside a block comment, and the line above does not go
    on with a backslash.  Strings and character literals are stepped over."""
    fit = set()
    in_comment = False
    for n, text in enumerate(lines, 1):
        if not in_comment and not (n > 1 and lines[n - 2].endswith("\\")):
            fit.add(n)
        in_comment = comment_goes_on(text, in_comment)
    fit.add(len(lines) + 1)
    return fit


def comment_goes_on(text, in_comment):
    """Whether a block comment is open at the end of the line."""
    i = 0
    while i < len(text):
        if in_comment:
            end = text.find("*/", i)
            if end < 0:
                return True
            in_comment, i = False, end + 2
        elif text.startswith("//", i):
            return False
        elif text.startswith("/*", i):
            in_comment, i = True, i + 2
        elif text[i] in "\"'":
            i = literal_end(text, i)
        else:
            i += 1
    return in_comment


def literal_end(text, start):
    """The index after the string or character literal that begins at start
    (the line's end when it does not close there)."""
    i = start + 1
    while i < len(text) and text[i] != text[start]:
        i += 2 if text[i] == "\\" else 1
    return i + 1


DIRECTIVE = re.compile(r"^\s*#\s*(ifdef|ifndef|if|elif|else|endif|define)\b\s*(\w*)")


def else_taken_lines(lines, fit):
    """The 1-based line numbers before which an #else would be a branch of
    an open #if level that has none yet (an include guard has no other
    branch): valid there, not stray.  Lines in comments or continued are
    no directives."""
    found = [(n, m.group(1), m.group(2)) for n, m in ((n, DIRECTIVE.match(t)) for n, t in enumerate(lines, 1))
             if m and n in fit]
    opens = {}  # line -> whether the level it opens has no other branch
    for k, (n, word, name) in enumerate(found):
        if word.startswith("if"):
            after = found[k + 1] if k + 1 < len(found) else None
            opens[n] = word == "ifndef" and after is not None and after[1:] == ("define", name)
    taken, levels = set(), []  # per open level: whether its #else was met
    for n, text in enumerate(lines, 1):
        if levels and not levels[-1]:
            taken.add(n)
        m = DIRECTIVE.match(text) if n in fit else None
        if m is None:
            continue
        word = m.group(1)
        if word.startswith("if"):
            levels.append(opens[n])
        elif word == "else" and levels:
            levels[-1] = True
        elif word == "endif" and levels:
            levels.pop()
    return taken


def pick_construct(kinds, turn, line, taken):
    """The construct of the turn for the place before line, the next one
    where a stray #else would be a branch a level takes."""
    construct = kinds[turn % len(kinds)]
    return kinds[(turn + 1) % len(kinds)] if construct is STRAY_ELSE and line in taken else construct


def spread(items, count):
    """At most count items, evenly spread, the first among them."""
    if len(items) <= count:
        return list(items)
    return [items[k * len(items) // count] for k in range(count)]


def function_lines(rows, fit):
    """The lines of the function rows before which a construct may stand,
    members of anonymous classes left out."""
    lines = sorted({n for n, _, text in rows if "↑" not in text and n in fit})
    return spread(lines, FUNCTION_PLACES)


def namespace_lines(rows, lines, fit):
    """The lines of the first "namespace" words after namespace rows (class
    rows whose text begins with "□")."""
    found = []
    for n, text in rows:
        if not text.startswith("□") or not corpora.plain_name(text).endswith(":"):
            continue
        for k in range(n, min(n + NAMESPACE_REACH, len(lines) + 1)):
            if NAMESPACE_LINE.match(lines[k - 1]):
                if k in fit and k not in found:
                    found.append(k)
                break
    return found[:NAMESPACE_PLACES]


def class_lines(rows, fit):
    """The lines of the first class rows (Java) before which a construct
    may stand."""
    lines = [n for n, text in rows if corpora.plain_name(text).endswith(":") and "↓" not in text and n in fit]
    return sorted(set(lines))[:NAMESPACE_PLACES]


def file_places(corpus, f, rows, funcs, first):
    """The places of one file; first numbers the corpus's places so far
    (the construct turns with it)."""
    lines = source_lines(os.path.join(corpus.folder, f))
    fit = open_lines(lines)
    if corpus.lang == corpora.LANG_JAVA:
        chosen = [(n, JAVA_CONSTRUCTS[(first + k) % len(JAVA_CONSTRUCTS)])
                  for k, n in enumerate(class_lines(rows, fit) + function_lines(funcs, fit))]
    else:
        kinds = CONSTRUCTS + (C_CONSTRUCTS if f.lower().endswith(".c") else CPP_CONSTRUCTS)
        taken = else_taken_lines(lines, fit)
        chosen = [(n, pick_construct(kinds, first + k, n, taken)) for k, n in enumerate(function_lines(funcs, fit))]
        chosen += [(n, pick_construct(NAMESPACE_CONSTRUCTS, first + k, n, taken))
                   for k, n in enumerate(namespace_lines(rows, lines, fit))]
    chosen.append((1, BYTE_ORDER_MARK))
    return [Place(corpus, f, n, construct, "L%04d_%s" % (first + k, f)) for k, (n, construct) in enumerate(chosen)]


def write_variant(place, folder):
    """The file with the construct before its line, in the variants' folder."""
    with open(os.path.join(place.corpus.folder, place.file), "rb") as src:
        data = src.read()
    newline = b"\r\n" if b"\r\n" in data else b"\n"
    lines = data.split(newline)
    construct = [l.encode("cp932") for l in place.lines]
    mark = b"\xef\xbb\xbf" if place.name == BYTE_ORDER_MARK[0] else b""
    with open(os.path.join(folder, place.variant), "wb") as out:
        out.write(mark + newline.join(lines[:place.line - 1] + construct + lines[place.line - 1:]))


def loaded_lines(lines):
    """The count of lines the loader makes of the added lines: a line of
    over 1998 bytes with its line feed is cut into pieces of that size."""
    return sum(-(-(len(l.encode("cp932")) + 1) // PIECE_BYTES) for l in lines)


# ---------------------------------------------------------------- counting

def harm(plain, changed, line, lines):
    """(lost, moved, junk) of one place, the file changed by the added lines
    before line: the function rows (line, name, text) of the plain list
    that the changed list has not at their line with their name, those that
    it has there only at another depth, and the changed list's rows (at
    their line in the plain file, the added lines counted as the loader's
    pieces) that the plain list has not there with that name.  The first plain row at or after line is the construct's own
    loss: it is not missed, and no changed row of its name is junk.  A row
    of a function the added lines define is the construct's own, also where
    it starts on a blank or comment line before them."""
    added = loaded_lines(lines)
    own_names = set(re.findall(r"\w+", "\n".join(lines).replace("\\\n", "")))  # a backslash splices its lines
    plain_names = {(n, name) for n, name, _ in plain}
    rows = []
    for n, name, text in changed:
        if n >= line + added:
            n -= added
        elif n >= line or (name in own_names and (n, name) not in plain_names):
            continue  # a row of the construct itself
        rows.append((n, name, text))
    after = [r for r in plain if r[0] >= line]
    spared = min(after, key=lambda r: r[0]) if after else None
    own = spared[1] if spared else None
    texts = {(n, text) for n, _, text in rows}
    names = {(n, name) for n, name, _ in rows}
    missing = [r for r in plain if r is not spared and (r[0], r[2]) not in texts]
    moved = [r for r in missing if (r[0], r[1]) in names]
    lost = [r for r in missing if (r[0], r[1]) not in names]
    junk = [r for r in rows if r[1] != own and (r[0], r[1]) not in plain_names]
    return lost, moved, junk


# ---------------------------------------------------------------- driver runs

def run_piece(driver, work, number, piece):
    """One driver process listing each variant of the piece alone: (piece,
    the function rows per variant, the failure text or None)."""
    corpus = piece[0].corpus
    home, save = os.path.join(work, "home-%d" % number), os.path.join(work, "save-%d" % number)
    os.makedirs(home)
    os.makedirs(save)
    path = os.path.join(work, "piece-%d.cmd" % number)
    with open(path, "wb") as f:
        f.write("".join("vokanal %s -i\n" % p.variant for p in piece).encode("cp932"))
    folder = os.path.join(work, corpus.name)
    try:
        p = subprocess.run([driver, "-s", save, home, str(corpus.lang), folder, "@" + path],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=CHUNK_TIMEOUT)
    except subprocess.TimeoutExpired:
        return piece, None, "time-out after %d s" % CHUNK_TIMEOUT
    err = p.stderr.decode("cp932", "replace")
    marks = [m for m in corpora.SANITIZER_MARKS if m in err]
    if p.returncode != 0 or marks:
        done = len(corpora.split_report(p.stdout))
        return piece, None, "exit %d%s, last command: vokanal %s -i\n%s" % (
            p.returncode, " with a sanitizer report" if marks else "",
            piece[done - 1].variant if done else "none", "\n".join(err.splitlines()[:40]))
    # A tag file is saved only when the command changed it: a variant with
    # no saved one listed nothing of its own.
    changed = []
    for k, place in enumerate(piece, 1):
        rows = corpora.tag_rows(os.path.join(save, "%03d.home.voktavir.tag" % k))
        changed.append(corpora.function_rows(rows).get(place.variant, []))
    return piece, changed, None


def corpus_places(driver, work, corpus):
    """The corpus's places with their variants written, or (None, why) when
    the plain list fails."""
    rows, report = corpora.list_run(driver, corpus, os.path.join(work, corpus.name + "-home"))
    if rows is None:
        return None, report
    funcs = corpora.function_rows(rows)
    folder = os.path.join(work, corpus.name)
    os.makedirs(folder)
    shutil.copy(corpora.WORDATTR, os.path.join(folder, "wordattr.dat"))
    places = []
    for f in corpus.files:
        places += file_places(corpus, f, rows.get(f, []), funcs.get(f, []), len(places))
    for p in places:
        write_variant(p, folder)
    return places, funcs


def pieces_of(places):
    return [places[i:i + CHUNK_COMMANDS] for i in range(0, len(places), CHUNK_COMMANDS)]


# ---------------------------------------------------------------- floors

HARMS = ("lost", "moved", "junk")  # the columns of a loss row of floors.txt, in order
HARM_TEXTS = {"lost": "functions lost", "moved": "functions at another depth", "junk": "rows that are no function"}


def read_floors():
    """corpus -> {harm: floor} (the rows of floors.txt with a column per
    harm)."""
    floors = {}
    for line in open(FLOORS, encoding="utf-8"):
        cols = line.split("#", 1)[0].split()
        if len(cols) == 1 + len(HARMS):
            floors[cols[0]] = dict(zip(HARMS, map(int, cols[1:])))
    return floors


def report_corpus(name, places, floors):
    """Prints the corpus's figures, per construct and in all, and its worst
    places; the failure texts."""
    kinds = {}
    for p in places:
        kind = kinds.setdefault(p.name, [0, 0, 0, 0])
        kind[0] += 1
        for k, harm in enumerate(HARMS, 1):
            kind[k] += len(getattr(p, harm))
    totals = {harm: sum(len(getattr(p, harm)) for p in places) for harm in HARMS}
    harmed = [p for p in places if p.lost or p.moved or p.junk]
    print("FLOOR %-10s loss radius: %d places, %d of them harming the list; %s; at most %d lost at one place" % (
        name, len(places), len(harmed), ", ".join("%d %s (floor %s)" % (
            totals[h], HARM_TEXTS[h], "none" if floors is None else floors[h]) for h in HARMS),
        max((len(p.lost) for p in places), default=0)))
    for kind, (count, lost, moved, junk) in sorted(kinds.items()):
        print("  %-40s %4d places, %5d lost, %d at another depth, %d no function" % (kind, count, lost, moved, junk))
    for p in sorted(harmed, key=lambda p: (-len(p.lost) - len(p.moved) - len(p.junk), p.file, p.line))[:WORST_SHOWN]:
        print("  %s line %d, %s: %s" % (p.file, p.line, p.name, "; ".join(
            "%s %s" % (h, " ".join("%d:%s" % (n, t) for n, _, t in getattr(p, h)[:4]))
            for h in HARMS if getattr(p, h))))
    if floors is None:
        return ["%s has no loss floor in %s" % (name, FLOORS)]
    failures = ["%s: %d %s, above their floor %d" % (name, totals[h], HARM_TEXTS[h], floors[h])
                for h in HARMS if totals[h] > floors[h]]
    if not failures and any(totals[h] < floors[h] for h in HARMS):
        print("FLOOR %-10s loss radius lowered: lower its floors in %s to %s" % (
            name, os.path.basename(FLOORS), " ".join(str(totals[h]) for h in HARMS)))
    return failures


def count_losses(results, plain, failures):
    """Each place's lost rows out of the pieces' runs, held against the
    plain function rows (corpus -> file -> rows); the places per corpus."""
    by_corpus = {}
    for piece, changed, failure in results:
        name = piece[0].corpus.name
        if failure:
            failures.append("%s: %s" % (name, failure))
            continue
        for place, rows in zip(piece, changed):
            rows_before = plain[name].get(place.file, [])
            place.lost, place.moved, place.junk = harm(rows_before, rows, place.line, place.lines)
            by_corpus.setdefault(name, []).append(place)
    return by_corpus


def loss_checks(work, driver, names=()):
    """The loss radius of each corpus against its floor; the failure texts."""
    print("\n== loss radius: one construct before chosen functions and namespaces, per corpus (%s)" %
          os.path.basename(FLOORS))
    work = os.path.join(work, "loss")
    failures = []
    chosen = [c for c in corpora.all_corpora() if not names or c.name in names]
    present = [c for c in chosen if corpora.prepare(c, os.path.join(work, "plain"))]
    failures += ["corpus %s missing: scripts/setup installs %s" % (c.name, c.package)
                 for c in chosen if c not in present]
    plain, pieces = {}, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=WORKERS) as pool:
        for c, (places, funcs) in zip(present, pool.map(lambda c: corpus_places(driver, work, c), present)):
            if places is None:
                failures.append("the plain list of %s: %s" % (c.name, funcs))
                continue
            plain[c.name] = funcs
            pieces += pieces_of(places)
        results = list(pool.map(lambda a: run_piece(driver, work, *a), enumerate(pieces)))
    by_corpus = count_losses(results, plain, failures)
    floors = read_floors()
    for c in present:
        if c.name in by_corpus:
            failures += report_corpus(c.name, by_corpus[c.name], floors.get(c.name))
    return failures


def main(argv):
    if len(argv) < 2:
        print("usage: loss.py DRIVER [CORPUS...]")
        return 2
    sys.stdout.reconfigure(errors="replace")
    work = tempfile.mkdtemp(prefix="vokanal-loss.")
    try:
        failures = loss_checks(work, os.path.abspath(argv[1]), argv[2:])
    finally:
        if os.environ.get("VOK_COMPARE_KEEP"):
            print("work folder kept: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    for text in failures:
        print("FAIL: " + text)
    print("loss: %s" % ("%d failure(s)" % len(failures) if failures else "no failure"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
