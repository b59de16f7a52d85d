#!/usr/bin/python3
"""The oracles' false records against the known ones (corpora.judge_false):
an unknown false record fails, a known one passes, a known one that is no
longer false fails, and the list is written back as it was judged."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "analyser", "compare"))
import corpora  # noqa: E402


class JudgeFalse(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="known-false.")
        self.saved = corpora.KNOWN_FALSE
        corpora.KNOWN_FALSE = os.path.join(self.folder, "oracle_false.txt")
        corpora.false_seen.clear()

    def tearDown(self):
        corpora.KNOWN_FALSE = self.saved
        corpora.false_seen.clear()
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        os.rmdir(self.folder)

    def known(self, *lines):
        with open(corpora.KNOWN_FALSE, "w", encoding="utf-8") as f:
            f.write("# a comment\n" + "".join(line + "\n" for line in lines))

    def test_cases(self):
        cases = [  # (known lines, false texts judged, failures expected)
            ([], [], 0),
            ([], ["a.c:3 f -> a library (analyser: resolved b.c:1)"], 1),
            (["objdump lib direct a.c:3 f"], ["a.c:3 f"], 0),
            (["objdump lib direct a.c:3 f"], [], 1),  # right now: the list is renewed
            (["objdump lib direct a.c:3 f"], ["a.c:3 f", "a.c:9 g"], 1),
            (["objdump lib direct a.c:3 f", "objdump lib direct a.c:9 g"], ["a.c:9 g"], 1),
            (["javap lib direct a.c:3 f"], ["a.c:3 f"], 1),  # another check's record
            (["objdump other direct a.c:3 f"], ["a.c:3 f"], 1),  # another corpus's
        ]
        for known, texts, failing in cases:
            with self.subTest(known=known, texts=texts):
                self.known(*known)
                lines, failures = corpora.judge_false("objdump", "lib", "direct", texts)
                self.assertEqual(failing, len(failures), (lines, failures))

    def test_renewed_list_passes(self):
        corpora.judge_false("javap", "util", "object", ["X.java:4 X.m", "X.java:4 X.m", "Y.java:2 Y.n"])
        corpora.write_known_false()
        corpora.false_seen.clear()
        self.assertEqual(([], []), corpora.judge_false("javap", "util", "static", []))
        lines, failures = corpora.judge_false("javap", "util", "object", ["Y.java:2 Y.n", "X.java:4 X.m"])
        self.assertEqual([], failures)


if __name__ == "__main__":
    unittest.main()
