#!/usr/bin/env python3
"""The start of a program by the outside checks (tests/support/wine_start.py)
on a stand-in program whose runs do what a table says: a start that printed
nothing or "not started:" is made once more and said, a failure with output
or a quiet success is not; the file the program asks for is answered while
it runs; a program that hangs is killed at the limit."""
import io
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.dont_write_bytecode = True  # no cache folder in the source tree
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
import wine_start  # noqa: E402

# The stand-in: its n-th run (counted in the file "runs") does what line n of
# "plan" says: "quiet EXIT", "say TEXT EXIT", "ask" (makes "req", waits for
# "done", prints "answered"), "hang".
STAND_IN = r'''
import os, sys, time
n = len(open("runs").read()) if os.path.exists("runs") else 0
open("runs", "a").write("x")
word, _, rest = open("plan").read().splitlines()[n].partition(" ")
if word == "quiet":
    sys.exit(int(rest))
if word == "say":
    text, code = rest.rsplit(" ", 1)
    print(text)
    sys.exit(int(code))
if word == "ask":
    open("req", "w").close()
    while not os.path.exists("done"):
        time.sleep(0.05)
    print("answered")
    sys.exit(0)
time.sleep(60)
'''


class Start(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="wine-start-test.")
        with open(os.path.join(self.folder, "stand_in.py"), "w") as f:
            f.write(STAND_IN)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def run_plan(self, plan, **options):
        """(exit code, output, what was said, runs made) of wine_start.run on the plan."""
        with open(os.path.join(self.folder, "plan"), "w") as f:
            f.write("\n".join(plan) + "\n")
        said = io.StringIO()
        with redirect_stdout(said):
            rc, out = wine_start.run([sys.executable, "stand_in.py"], "the stand-in", cwd=self.folder, **options)
        with open(os.path.join(self.folder, "runs")) as f:
            runs = len(f.read())
        return rc, out, said.getvalue(), runs

    def test_failed_starts_are_made_once_more(self):
        # (plan, exit code, output, said, runs)
        cases = [
            (["quiet 1", "say ok 0"], 0, b"ok\n", "wine start again: the stand-in (printed nothing, exit 1)\n", 2),
            (["say not started: no window 1", "say ok 0"], 0, b"ok\n",
             "wine start again: the stand-in (not started: no window)\n", 2),
            (["quiet 3", "quiet 4"], 4, b"", "wine start again: the stand-in (printed nothing, exit 3)\n", 2),
            (["say wrong 1", "say ok 0"], 1, b"wrong\n", "", 1),  # a failure that printed: the program's own
            (["quiet 0", "say ok 0"], 0, b"", "", 1),              # a quiet success
        ]
        for plan, rc, out, said, runs in cases:
            wine_start.remove(os.path.join(self.folder, "runs"))
            self.assertEqual(self.run_plan(plan), (rc, out, said, runs), plan)

    def test_the_request_is_answered_while_the_program_runs(self):
        done = os.path.join(self.folder, "done")
        request = (os.path.join(self.folder, "req"), lambda: wine_start.touch(done))
        self.assertEqual(self.run_plan(["ask"], request=request), (0, b"answered\n", "", 1))

    def test_a_hang_is_killed_at_the_limit_and_started_again(self):
        resets = []
        # a limit a loaded machine's Python start stays well within: the stand-in
        # counts its run before it hangs
        rc, out, said, runs = self.run_plan(["hang", "hang"], limit=4, reset=lambda: resets.append(1))
        self.assertEqual((rc, out, runs, len(resets)), (None, b"", 2, 2))
        self.assertEqual(said, "wine start again: the stand-in (printed nothing, did not end)\n")


if __name__ == "__main__":
    unittest.main()
