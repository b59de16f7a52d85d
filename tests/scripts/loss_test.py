#!/usr/bin/env python3
"""The loss radius's counting (tests/analyser/compare/loss.py): which lines
a construct may stand before, where it goes into the file, and what harm
the changed list does: rows of the plain list lost or at another depth,
rows that are no function."""
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no cache folder in the source tree
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "analyser", "compare"))
import corpora  # noqa: E402
import loss  # noqa: E402


def row(line, text):
    return (line, corpora.plain_name(text), text)


class Counting(unittest.TestCase):
    PLAIN = [row(3, "a"), row(10, "b'"), row(20, "c'"), row(30, "d")]

    def test_harm(self):
        # (case, changed rows, place line, added lines, lines lost, at another depth, no function)
        two = ["int x;", "int y;"]
        cases = [
            ("nothing lost, the construct's own rows left out", [row(3, "a"), row(10, "x"), row(12, "b'"),
                                                                 row(22, "c'"), row(32, "d")], 10, two, [], [], []),
            ("the row it stands before is spared", [row(3, "a"), row(22, "c'"), row(32, "d")], 10, two, [], [], []),
            ("the rest of the file lost", [row(3, "a")], 10, two, [20, 30], [], []),
            ("a row before the place lost too", [row(12, "b'"), row(22, "c'"), row(32, "d")], 10, two, [3], [], []),
            ("another depth, counted apart from the lost", [row(3, "a"), row(12, "b'"), row(22, "c"), row(32, "d'")],
             10, two, [], [20, 30], []),
            ("a row at another line: lost, and no function where it stands",
             [row(3, "a"), row(12, "b'"), row(23, "c'"), row(32, "d")], 10, two, [20], [], [21]),
            ("a statement word as a row", [row(3, "a"), row(12, "b'"), row(15, "while"), row(22, "c'"), row(32, "d")],
             10, two, [], [], [13]),
            ("the spared function at another line is no junk", [row(3, "a"), row(14, "b'"), row(22, "c'"),
                                                                 row(32, "d")], 10, two, [], [], []),
            ("a row of the construct's function that starts before it is its own",
             [row(3, "a"), row(8, "loss_f"), row(12, "b'"), row(22, "c'"), row(32, "d")], 10,
             ["int loss_f(void)", "<% return 1; %>"], [], [], []),
            ("a missing plain row of a name the construct defines is lost", [row(12, "b'"), row(22, "c'"),
                                                                                       row(32, "d")], 10,
             ["int a(void);", ""], [3], [], []),
            ("a place past the last row spares none", [row(3, "a"), row(10, "b'"), row(20, "c'")],
             40, ["int x;"], [30], [], []),
            ("a name the added lines splice is their own", [row(3, "a"), row(8, "loss_split"), row(14, "b'"),
                                                            row(24, "c'"), row(34, "d")], 10,
             ["int loss_sp\\", "lit(void)", "{", "}"], [], [], []),
            ("a line the loader cuts counts as its pieces", [row(3, "a"), row(13, "b'"), row(23, "c'"),
                                                             row(33, "d")], 10, ["int x; // " + "y" * 2000, ""],
             [], [], []),
        ]
        for case, changed, line, added, lost, moved, junk in cases:
            with self.subTest(case=case):
                got = loss.harm(self.PLAIN, changed, line, added)
                self.assertEqual([[r[0] for r in rows] for rows in got], [lost, moved, junk])


class Places(unittest.TestCase):
    def test_open_lines(self):
        lines = ["int a;",                      # 1
                 "/* one",                      # 2
                 "   two */ int b;",            # 3 begins inside a comment
                 "#define M(x) \\",             # 4
                 "  (x)",                       # 5 goes on from the line above
                 "char *s = \"/*\"; // /*",     # 6 no comment opened
                 "int c; /* x */ /* y",         # 7
                 "*/",                          # 8 begins inside a comment
                 "char q = '\"'; /* \" */"]     # 9 a quote in a character literal
        self.assertEqual(sorted(loss.open_lines(lines)), [1, 2, 4, 6, 7, 9, 10])

    def test_spread(self):
        self.assertEqual(loss.spread([1, 2, 3], 8), [1, 2, 3])
        self.assertEqual(loss.spread(list(range(10)), 4), [0, 2, 5, 7])

    def test_namespace_and_class_lines(self):
        lines = ["#include <x>", "", "// c", "namespace a {", "inline namespace v1 {", "int f() {}", "}", "}"]
        rows = [(2, "□a:"), (5, "□v1::"), (6, "f''"), (2, "C:::")]
        self.assertEqual(loss.namespace_lines(rows, lines, loss.open_lines(lines)), [4, 5])
        java = [(3, "A:"), (5, "f'"), (9, "B::"), (12, "↓"), (14, "g↑'")]
        self.assertEqual(loss.class_lines(java, set(range(1, 20))), [3, 9])

    def test_write_variant(self):
        work = tempfile.mkdtemp(prefix="loss-test.")
        try:
            corpus = corpora.Corpus("c", corpora.LANG_C, "C", "f", "p", "s", (".c",))
            corpus.folder = work
            for newline in (b"\n", b"\r\n"):
                with open(os.path.join(work, "a.c"), "wb") as f:
                    f.write(newline.join([b"int a;", b"int f() {}", b""]))
                place = loss.Place(corpus, "a.c", 2, ("x", ["#if B /* c */ + 1", "#endif"]), "L0000_a.c")
                loss.write_variant(place, work)
                with open(os.path.join(work, "L0000_a.c"), "rb") as f:
                    self.assertEqual(f.read(), newline.join(
                        [b"int a;", b"#if B /* c */ + 1", b"#endif", b"int f() {}", b""]))
            with open(os.path.join(work, "a.c"), "wb") as f:
                f.write(b"int a;\n")
            loss.write_variant(loss.Place(corpus, "a.c", 1, loss.BYTE_ORDER_MARK, "L0001_a.c"), work)
            with open(os.path.join(work, "L0001_a.c"), "rb") as f:
                self.assertEqual(f.read(), b"\xef\xbb\xbfint a;\n")
        finally:
            shutil.rmtree(work)

    def test_loaded_lines(self):
        for lines, count in [([], 0), (["a", ""], 2), (["x" * 1997], 1), (["x" * 1998], 2), (["x" * 4000, "a"], 4)]:
            with self.subTest(count=count):
                self.assertEqual(loss.loaded_lines(lines), count)


if __name__ == "__main__":
    unittest.main()
