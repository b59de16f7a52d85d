#!/usr/bin/env python3
"""scripts/test's check that a run leaves the clone as it found it
(scripts/clone-state) on a scratch clone: the state is noted, one change is
made per case, and the comparison names the path and what became of it, or
passes when the change leaves what git sees as it was."""
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "clone-state")
GIT = ["git", "-c", "user.name=t", "-c", "user.email=t@t", "-c", "commit.gpgsign=false"]


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# (what the run does, in the scratch clone's folder; what the comparison says)
CASES = [
    ("nothing", lambda: None, ""),
    ("a new file", lambda: write("new.txt", "x"), "  left or changed: new.txt\n"),
    ("a new file in a new folder", lambda: write("d/e/f.txt", "x"), "  left or changed: d/e/f.txt\n"),
    ("a tracked file changed", lambda: write("kept.txt", "other"), "  left or changed: kept.txt\n"),
    ("a tracked file removed", lambda: os.remove("kept.txt"), "  removed: kept.txt\n"),
    ("an untracked file of before removed", lambda: os.remove("mine.txt"), "  removed: mine.txt\n"),
    ("an untracked file of before changed", lambda: write("mine.txt", "edited"), "  left or changed: mine.txt\n"),
    ("a changed file of before put back", lambda: write("edited.txt", "head"),
     "  put back as the head has it: edited.txt\n"),
    ("a changed file of before changed again", lambda: write("edited.txt", "again"),
     "  left or changed: edited.txt\n"),
    ("an ignored file", lambda: write("build-x/out.o", "x"), ""),
    ("a file written again as it was", lambda: write("mine.txt", "mine"), ""),
    ("a name with a blank", lambda: write("a b.txt", "x"), "  left or changed: a b.txt\n"),
]


def scratch_clone(folder):
    """A clone in folder with two committed files and, as a run may find
    them, an untracked file and a changed tracked one."""
    os.makedirs(folder)
    os.chdir(folder)
    subprocess.run(GIT + ["init", "-q", "--template="], check=True)
    write(".gitignore", "/build-*/\n")
    write("kept.txt", "head")
    write("edited.txt", "head")
    subprocess.run(GIT + ["add", ".gitignore", "kept.txt", "edited.txt"], check=True)
    subprocess.run(GIT + ["commit", "-qm", "head"], check=True)
    write("mine.txt", "mine")
    write("edited.txt", "edited")


class CloneState(unittest.TestCase):
    def test_each_change_is_named(self):
        start = os.getcwd()
        with tempfile.TemporaryDirectory(prefix="clone-state-test.") as folder:
            try:
                scratch_clone(os.path.join(folder, "first"))
                noted = os.path.join(folder, "before")
                write(noted, subprocess.run([SCRIPT], capture_output=True, text=True, check=True).stdout)
                for n, (what, change, said) in enumerate(CASES):
                    with self.subTest(what):
                        clone = os.path.join(folder, str(n))  # a copy of the clone for each case
                        shutil.copytree(os.path.join(folder, "first"), clone)
                        os.chdir(clone)
                        change()
                        r = subprocess.run([SCRIPT, "compare", noted], capture_output=True, text=True)
                        self.assertEqual((r.stdout, r.returncode), (said, 1 if said else 0))
            finally:
                os.chdir(start)


if __name__ == "__main__":
    unittest.main()
