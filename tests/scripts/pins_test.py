#!/usr/bin/env python3
"""The pins of the corpora's lists and call records
(tests/analyser/compare/list_pins.py): how a list row's text reads as its
depth, kind and name, and which pinned lines a run changed."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # no cache folder in the source tree
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "analyser", "compare"))
import list_pins  # noqa: E402


class Rows(unittest.TestCase):
    def test_row_fields(self):
        # (row text without "()", depth, kind, name)
        cases = [
            ("main", 0, "function", "main"),
            ("get''", 2, "function", "get"),
            ("HashMap:", 0, "class", "HashMap"),
            ("Node::", 1, "class", "Node"),
            ("Flags;'''", 3, "enum", "Flags"),
            (";''", 2, "enum", ""),
            ("Object{1}↓", 0, "anon", "Object{1}"),
            ("hashCode↑", 0, "anon_member", "hashCode"),
            ("operator::testing::Matcher<T>'''", 3, "function", "operator::testing::Matcher<T>"),
        ]
        for text, depth, kind, name in cases:
            self.assertEqual(list_pins.row_fields(text), (depth, kind, name), text)


class Changes(unittest.TestCase):
    def test_changed_lines(self):
        pinned = ["c f.c 9 0 function b", "c f.c 10 0 function a", "c f.c 10 0 function a", "c g.c 2 0 function x"]
        now = ["c f.c 10 0 function a", "c f.c 9 0 function b", "c g.c 2 1 function x", "c f.c 100 0 function z"]
        gone, came = list_pins.changed_lines(pinned, now)
        # a line pinned twice and found once is one line gone; lines in file and line order
        self.assertEqual(gone, ["c f.c 10 0 function a", "c g.c 2 0 function x"])
        self.assertEqual(came, ["c f.c 100 0 function z", "c g.c 2 1 function x"])
        self.assertEqual(list_pins.changed_lines(pinned, list(reversed(pinned))), ([], []))

    def test_lines_sorted_by_number(self):
        records = [("c", "f.c", 100, "x"), ("c", "f.c", 9, "y"), ("b", "z.c", 1, "w")]
        self.assertEqual(list_pins.as_lines(records), ["b z.c 1 w", "c f.c 9 y", "c f.c 100 x"])


if __name__ == "__main__":
    unittest.main()
