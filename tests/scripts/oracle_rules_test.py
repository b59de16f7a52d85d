#!/usr/bin/python3
"""The oracles' rules on small fixtures: the calls of one name on one line
paired with the records there (javap_oracle.pair_line), a record judged by
the class and method javap names at its place (an anonymous class's own
method, a local class before its method's code), the records that share
one line of "ftree_t.txt", and the C++ calls of objdump_oracle (ABI tags,
the constructors the compiler calls where none is written, a row that
begins before #if branches the analyser skipped, a duplicate record at an
overload no object compiled)."""
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "analyser", "compare"))
import javap_oracle  # noqa: E402
import objdump_oracle  # noqa: E402


def record(state, place, sure=True):
    """A record as records_at gives it: (caller line, call lines, state,
    place, sure of the line)."""
    return (1, {5}, state, place, sure)


class PairLine(unittest.TestCase):
    def test_cases(self):
        # calls: the place each call's callee stands ("lib" a library's);
        # a record is right for a call when it names that place
        def verdict(r, call):
            return javap_oracle.judge([r[2:4]], call != "lib", lambda place: place == call)

        def R(place, sure=True):
            return record("resolved", place, sure)

        U, S = record("unresolved", "?"), record("duplicate", "*")
        cases = [  # (calls, records, verdicts, spare places)
            (["a:1"], [R("a:1")], ["right"], []),
            (["a:1", "b:1"], [R("a:1"), R("b:1")], ["right", "right"], []),  # each call its own record
            (["a:1", "a:1"], [R("a:1")], ["right", "right"], []),  # one record per callee
            (["a:1", "a:1"], [R("a:1"), R("a:1")], ["right", "right"], []),  # two records of one callee
            (["a:1"], [R("a:1"), R("b:1")], ["right"], ["b:1"]),  # a record no call supports
            (["a:1"], [R("a:1"), R("b:1", False)], ["right"], []),  # only maybe on the line
            (["lib", "a:1"], [U, R("a:1")], ["right", "right"], []),
            (["lib", "lib"], [U, R("a:1")], ["right", "right"], ["a:1"]),
            (["lib"], [R("a:1")], ["false"], []),
            (["lib", "a:1"], [R("a:1")], ["false", "right"], []),  # the analyser gave both calls one callee
            (["a:1", "b:1"], [R("c:1")], ["false", "false"], []),
            (["a:1", "b:1"], [U], ["missed", "missed"], []),
            (["a:1", "a:1"], [R("a:1"), S], ["right", "several"], []),  # the second call's own record
            (["lib"], [S, R("a:1", False)], ["several"], []),
        ]
        for calls, records, verdicts, spare in cases:
            with self.subTest(calls=calls, records=records):
                got, left = javap_oracle.pair_line(calls, records, verdict)
                self.assertEqual(verdicts, got)
                self.assertEqual(spare, [r[3] for r in left])

    def test_optional_call_left_out(self):
        def verdict(r, call):
            return "right" if r[3] == call else "false"

        for records, verdicts, spare in (([record("resolved", "a:1")], ["right", None], []),
                                         ([record("resolved", "c:1")], ["false", None], [])):
            with self.subTest(records=records):
                got, left = javap_oracle.pair_line(["a:1", "copy"], records, verdict, lambda call: call == "copy")
                self.assertEqual((verdicts, spare), (got, [r[3] for r in left]))


def method(head, code_line, calls=()):
    """A method as "javap -c -l -p" prints it, its calls as (kind,
    target, descriptor) on its one line of code."""
    text = "  %s;\n    Code:\n" % head
    for n, (kind, target, descriptor) in enumerate(calls):
        text += "      %d: %s #%d                  // Method %s:%s\n" % (n * 3, kind, n + 2, target, descriptor)
    return text + "     %d: return\n    LineNumberTable:\n      line %d: 0\n\n" % (len(calls) * 3, code_line)


def javap_text():
    """Outer.java: an anonymous Runnable with its own check(), a method
    opening with a local class, and a line calling two static dup()s of
    two classes, a method calling an interface's abstract area();
    Other.java: the other dup(), and a subclass of Outer whose go() calls
    super.check(); Shape.java: the interface, area() without code."""
    return ("Compiled from \"Outer.java\"\npublic class p.Outer {\n" +
            method("public p.Outer()", 2) +
            method("void check()", 4) +
            method("int find(int)", 26) +
            method("void other()", 30, [("invokevirtual", "find", "(I)I")]) +
            method("static int dup(int)", 41) +
            method("int both()", 45,
                   [("invokestatic", "p/Other.dup", "(I)I"), ("invokestatic", "dup", "(I)I")]) +
            method("int measure(p.Shape)", 50, [("invokeinterface", "p/Shape.area", "()I")]) +
            "}\nCompiled from \"Outer.java\"\nclass p.Outer$1 implements java.lang.Runnable {\n" +
            method("p.Outer$1(p.Outer)", 8) +
            method("void check()", 10) +
            method("public void run()", 12, [("invokevirtual", "check", "()V")]) +
            "}\nCompiled from \"Outer.java\"\nclass p.Outer$1Local {\n" +
            method("p.Outer$1Local(p.Outer)", 21) +
            method("int size()", 22) +
            "}\nCompiled from \"Other.java\"\npublic class p.Other {\n" +
            method("static int dup(int)", 6) +
            "}\nCompiled from \"Other.java\"\nclass p.Sub extends p.Outer {\n" +
            method("void check()", 11) +
            method("void go()", 14, [("invokespecial", "p/Outer.check", "()V")]) +
            "}\nCompiled from \"Shape.java\"\ninterface p.Shape {\n  public abstract int area();\n}\n")


SHAPE = "package p;\ninterface Shape {\n    /** the area {@code n} */\n    int area();\n}\n"


class JavapClasses(unittest.TestCase):
    def test_nested_bases_named_with_dots(self):
        # javap names a nested base "p.Outer.Inner" in an extends list and
        # the class itself "p.Outer$Inner" in its header
        comp = javap_oracle.Compiled()
        comp.bases = {"p.Outer": [], "p.Outer$Inner": [], "p.Outer$Sub": ["p.Outer.Inner", "java.lang.Object"]}
        up, down = comp.relatives()
        self.assertEqual({"p.Outer$Sub", "p.Outer$Inner"}, up["p.Outer$Sub"])
        self.assertEqual({"p.Outer$Sub"}, down["p.Outer$Inner"])

    def test_string_concatenation_calls(self):
        # "x" + toString(): javac's StringBuilder.toString beside the
        # written call; a record of the written one is right, and one the
        # StringBuilder's own call holds is a record no call supports
        made = ("object", "java.lang.StringBuilder", 0, False)
        written = ("object", "p.Outer", 0, False)

        def verdict(r, call):
            return javap_oracle.judge([r[2:4]], True, lambda place: call is written and place == "Outer.java:3")

        cases = [  # (calls, record places, verdicts, spare places)
            ([made, written], ["Outer.java:3"], [None, "right"], []),
            ([made], ["Outer.java:3"], [None], ["Outer.java:3"]),  # sb.toString() linked to the project's
            ([made, written], ["Other.java:9"], [None, "false"], []),
        ]
        for calls, places, verdicts, spare in cases:
            with self.subTest(calls=calls, places=places):
                records = [record("resolved", p) for p in places]
                got, left = javap_oracle.pair_line(calls, records, verdict, javap_oracle.made_by_javac)
                self.assertEqual((verdicts, spare), (got, [r[3] for r in left]))


class JavapJudgement(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="oracle-rules.")
        self.jc = javap_oracle.JavaCorpus("p", "m", "p/", False)
        self.jc.corpus.folder, self.jc.corpus.files = self.folder, ["Outer.java", "Other.java", "Shape.java"]
        with open(os.path.join(self.folder, "Shape.java"), "w") as f:
            f.write(SHAPE)
        self.comp = javap_oracle.Compiled()
        self.comp.read(self.jc, javap_text())

    def tearDown(self):
        shutil.rmtree(self.folder)

    def judged(self, records):
        """The tallies and false texts of the driver's records, each
        (caller, callee, caller line, call line, state, place)."""
        files = [("Other.java" if r[0] == "go" else "Outer.java",) for r in records]
        with open(os.path.join(self.folder, "ftree_t.txt"), "w", encoding="cp932") as f:
            f.write("".join("%s %s %d\n" % (w + (r[1], r[3])) for w, r in zip(files, records)))
        out = "=== run\n" + "".join("--- calls %s %s %s %d %d %s %s\n" % (w + r) for w, r in zip(files, records))
        return javap_oracle.judge_corpus(self.jc, out.encode("cp932"), self.comp)

    def test_places_by_class_and_method(self):
        self.assertEqual({("p.Outer$1", "check", 0)}, self.comp.method_at("Outer.java:9"))
        self.assertEqual({("p.Outer", "find", 1)}, self.comp.method_at("Outer.java:20"))  # not Local's size()
        self.assertEqual({("p.Outer$1Local", "size", 0)}, self.comp.method_at("Outer.java:22"))

    def test_cases(self):
        cases = [  # (records, (right, false, missed) of the object calls, of the static calls)
            ([("run", "check", 11, 12, "resolved", "Outer.java:9")], (1, 0, 0), (0, 0, 0)),  # its own
            ([("run", "check", 11, 12, "resolved", "Outer.java:3")], (0, 1, 0), (0, 0, 0)),  # the outer one's
            ([("run", "check", 11, 12, "unresolved", "?")], (0, 0, 1), (0, 0, 0)),
            ([("other", "find", 29, 30, "resolved", "Outer.java:20")], (1, 0, 0), (0, 0, 0)),
            ([("other", "find", 29, 30, "resolved", "Outer.java:22")], (0, 1, 0), (0, 0, 0)),  # Local's
            ([("both", "dup", 44, 45, "resolved", "Outer.java:40"),
              ("both", "dup", 44, 45, "resolved", "Other.java:5")], (0, 0, 0), (2, 0, 0)),  # each call its record
            ([("both", "dup", 44, 45, "resolved", "Outer.java:40")], (0, 0, 0), (1, 1, 0)),
            ([("go", "check", 13, 14, "resolved", "Outer.java:3")], (1, 0, 0), (0, 0, 0)),  # super.check()
            ([("go", "check", 13, 14, "resolved", "Other.java:10")], (0, 1, 0), (0, 0, 0)),  # no override
            ([("measure", "area", 49, 50, "resolved", "Shape.java:3")], (1, 0, 0), (0, 0, 0)),  # no code
            ([("measure", "area", 49, 50, "resolved", "Outer.java:20")], (0, 1, 0), (0, 0, 0)),
        ]
        for records, (right, false, missed), static in cases:
            with self.subTest(records=records):
                tallies, false_ones = self.judged(records)
                got = [(t["right"], t["false"], t["missed"]) for t in (tallies["object"], tallies["static"])]
                self.assertEqual([(right, false, missed), static], got, false_ones)

    def test_records_sharing_a_line_of_ftree_t(self):
        # two records of one name called one way: "ftree_t.txt" holds one
        # line with the call lines of both, after the first record
        with open(os.path.join(self.folder, "ftree_t.txt"), "w", encoding="cp932") as f:
            f.write("Outer.java dup 45 47\n")
        out = ("=== run\n--- calls Outer.java both dup 44 45 resolved Outer.java:40\n"
               "--- calls Outer.java both dup 44 47 resolved Other.java:5\n")
        records = javap_oracle.analyser_records(out.encode("cp932"), self.folder)
        self.assertEqual([("resolved", "Outer.java:40", True), ("resolved", "Other.java:5", False)],
                         [r[2:] for r in javap_oracle.records_at(records, "Outer.java", 45, "dup")])
        self.assertEqual([("resolved", "Other.java:5", True), ("resolved", "Outer.java:40", False)],
                         [r[2:] for r in javap_oracle.records_at(records, "Outer.java", 47, "dup")])


class ObjdumpFixture(unittest.TestCase):
    """A corpus of one C++ file, NAME holding SOURCE, in a folder of its own."""
    NAME, SOURCE = "", ""

    def setUp(self):
        if not shutil.which("c++filt"):
            self.skipTest("no c++filt")
        self.folder = tempfile.mkdtemp(prefix="oracle-rules.")
        with open(os.path.join(self.folder, self.NAME), "w") as f:
            f.write(self.SOURCE)
        self.corpus = type("Corpus", (), {"folder": self.folder, "files": [self.NAME]})()

    def tearDown(self):
        shutil.rmtree(self.folder)


class ObjdumpJudgement(ObjdumpFixture):
    NAME = "m.h"
    SOURCE = ("class Message {\n"                           # 1
              " public:\n"                                  # 2
              "  Message() {}\n"                            # 3
              "  Message(const Message& m) : n(m.n) {}\n"   # 4
              "  std::string text() const { return s; }\n"  # 5
              "  int n;\n  std::string s;\n};\n"            # 6-8
              "Message make() { Message m = Message(); return m; }\n"  # 9
              "std::string tag() { return make().text(); }\n")         # 10

    def test_cases(self):
        make = ("make", 9, 9)
        tag = ("tag", 10, 10)
        cases = [  # (calls as (line, symbol, definition line), records, (right, false, not recorded))
            ([(9, "_ZN7MessageC2Ev", 3), (9, "_ZN7MessageC2ERKS_", 4)],  # the copy the compiler makes
             [make + ("Message", "resolved", "m.h:3")], (1, 0, 0)),
            ([(9, "_ZN7MessageC2ERKS_", 4)], [make + ("Message", "resolved", "m.h:3")], (0, 1, 0)),
            ([(10, "_ZNK7Message4textB5cxx11Ev", 5)], [tag + ("text", "resolved", "m.h:5")], (1, 0, 0)),  # [abi:cxx11]
            ([(10, "_ZNK7Message4textB5cxx11Ev", 5)], [], (0, 0, 1)),
        ]
        for calls, records, (right, false, unrecorded) in cases:
            with self.subTest(calls=calls, records=records):
                with open(os.path.join(self.folder, "ftree_t.txt"), "w") as f:
                    f.write("".join("m.h %s %d\n" % (r[3], r[2]) for r in records))
                out = "=== run\n" + "".join("--- calls m.h %s %s %d %d %s %s\n" % (r[0], r[3], r[1], r[2], r[4], r[5])
                                            for r in records)
                judged = [("m.h", line, s, {("m.h", d)}) for line, s, d in calls]
                tally, false_ones = objdump_oracle.judge_calls(self.corpus, judged, out.encode())
                self.assertEqual((right, false, unrecorded), (tally["right"], tally["false"], tally["not recorded"]),
                                 false_ones)


class ObjdumpRowsAfterSkippedBranches(ObjdumpFixture):
    # the analyser skips the branches the compiler takes (it knows no
    # __SIZEOF_INT128__ and takes the _WIN32 branch): a row begins on the
    # line after the declaration before it, so skipped heads stand between
    # the row and the compiled definition
    NAME = "p.cpp"
    SOURCE = ("int a() { return 0; }\n"                  # 1  row a
              "#if defined(__SIZEOF_INT128__)\n"         # 2  row c (its text up to line 7)
              "int b() { return 1; }\n"                  # 3
              "int c(int) { return 1; }\n"               # 4
              "#endif\n"                                 # 5
              "int c() { return 2; }\n"                  # 6
              "#if defined(_WIN32)\n"                    # 7  row v (up to line 9)
              "int v() { return 5; }\n"                  # 8  the analyser's v, another configuration's
              "#else\n"                                  # 9  row x
              "int v() { return 6; }\n"                  # 10
              "#endif\n"                                 # 11
              "int x() { return 7; }\n"                  # 12
              "int d() { return c() + c(1) + v() + x(); }\n")  # 13 row d
    ROWS = {"p.cpp": [(1, "a'"), (2, "c'"), (7, "v'"), (9, "x'"), (13, "d'")]}
    DEFINED = {"_Z1av": 1, "_Z1bv": 3, "_Z1ci": 4, "_Z1cv": 6, "_Z1vv": 10, "_Z1xv": 12, "_Z1dv": 13}

    def verdict(self, symbol, callee, place, rows):
        with open(os.path.join(self.folder, "ftree_t.txt"), "w") as f:
            f.write("p.cpp %s 13\n" % callee)
        out = "=== run\n--- calls p.cpp d %s 13 13 resolved %s\n" % (callee, place)
        defined = {s: {("p.cpp", line)} for s, line in self.DEFINED.items()}
        tally, false_ones = objdump_oracle.judge_calls(self.corpus, [("p.cpp", 13, symbol, defined[symbol])],
                                                       out.encode(), defined, rows)
        return next(v for v in ("right", "false") if tally[v]), false_ones

    def test_cases(self):
        cases = [  # (symbol called, record's callee and place, verdict with the analyser's rows)
            ("_Z1cv", "c", "p.cpp:2", "right"),   # its row's text reaches line 6
            ("_Z1ci", "c", "p.cpp:2", "false"),   # the row is c(), the last c compiled in its text
            ("_Z1vv", "v", "p.cpp:7", "right"),   # the _WIN32 namesake at line 8: another configuration's
            ("_Z1xv", "x", "p.cpp:9", "right"),   # skipped lines 9-11 before its head
            ("_Z1xv", "x", "p.cpp:7", "false"),   # v's row
            ("_Z1cv", "c", "p.cpp:1", "false"),   # a's row
        ]
        for symbol, callee, place, verdict in cases:
            with self.subTest(symbol=symbol, place=place):
                self.assertEqual(verdict, self.verdict(symbol, callee, place, self.ROWS)[0])
        for symbol, callee, place, _ in cases[:4]:  # without the rows nothing names these definitions
            with self.subTest(symbol=symbol, place=place, rows=None):
                self.assertEqual("false", self.verdict(symbol, callee, place, None)[0])


class ObjdumpUncompiledOverloads(ObjdumpFixture):
    # a duplicate record stands at the first of its overloads: one that no
    # object compiled (the non-const Head) counts at several places by the
    # analyser's row there, when its head has the callee's scope, name and
    # count of parameters
    NAME = "q.h"
    SOURCE = ("class Queue {\n"                               # 1
              " public:\n"                                    # 2
              "  int *Head() { return 0; }\n"                 # 3
              "  const int *Head() const { return 0; }\n"     # 4  the one compiled
              "  int *Head(int n) { return 0; }\n"            # 5
              "};\n"                                          # 6
              "class Stack {\n"                               # 7
              " public:\n"                                    # 8
              "  int *Head() { return 0; }\n"                 # 9
              "};\n"                                          # 10
              "int use(const Queue &q) { return *q.Head(); }\n")  # 11
    ROWS = {"q.h": [(1, "Queue:"), (3, "Head'"), (4, "Head'"), (5, "Head'"), (7, "Stack:"), (9, "Head'"),
                    (11, "use")]}

    def verdict(self, place, rows):
        with open(os.path.join(self.folder, "ftree_t.txt"), "w") as f:
            f.write("q.h Head 11\n")
        out = "=== run\n--- calls q.h use Head 11 11 duplicate %s\n" % place
        defined = {"_ZNK5Queue4HeadEv": {("q.h", 4)}, "_Z3useRK5Queue": {("q.h", 11)}}
        tally, _ = objdump_oracle.judge_calls(self.corpus, [("q.h", 11, "_ZNK5Queue4HeadEv", {("q.h", 4)})],
                                              out.encode(), defined, rows)
        return [v for v in ("right", "false", "several") if tally[v]]

    def test_cases(self):
        for place, rows, verdict in (("q.h:3", self.ROWS, "several"),
                                     ("q.h:5", self.ROWS, "false"),   # Head(int)
                                     ("q.h:9", self.ROWS, "false"),   # Stack's
                                     ("q.h:3", None, "false")):       # no row: nothing compiled there
            with self.subTest(place=place, rows=rows is not None):
                self.assertEqual([verdict], self.verdict(place, rows))


if __name__ == "__main__":
    unittest.main()
