#!/usr/bin/python3
"""The step records of the corpora (corpora.py) held against a pinned file,
as floors.txt holds their function lists: every count of every file's
record must equal its row in steps.txt, so that no change of a stored count
passes unseen.

    step_pins.py DRIVER            the check (exit 1 on a difference)
    step_pins.py --renew DRIVER    writes steps.txt from the driver

A change that moves a count renews steps.txt in the same commit and says
in its message why the counts moved.  compare.py runs the check after the
floors.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
import corpora  # noqa: E402

PINS = os.path.join(corpora.HERE, "steps.txt")
FIELDS = ("total", "real", "comnt", "inact", "direc", "empty", "comnta")
DRIVER_TIMEOUT = 600
SHOWN = 30  # differing files printed
HEADER = """\
# The step records of the corpora (step_pins.py): per file the total, real,
# comment, inactive, directive and empty lines and the lines with a comment
# of the record a step count ("+step +steps vokanal FILES -i") leaves.  The
# compare stage fails on any difference; a change that moves a count renews
# this file (step_pins.py --renew DRIVER) in the same commit and says why in
# its message.
# corpus file %s
""" % " ".join(FIELDS)


def corpus_steps(driver, corpus, home):
    """file -> the counts of its step record, or (None, why) when the
    driver fails."""
    os.makedirs(home, exist_ok=True)
    command = "+step +steps " + corpora.list_command(corpus)
    try:
        p = subprocess.run([driver, home, str(corpus.lang), corpus.folder, command],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DRIVER_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None, "time-out after %d s" % DRIVER_TIMEOUT
    err = p.stderr.decode("latin-1")
    if p.returncode != 0 or any(m in err for m in corpora.SANITIZER_MARKS):
        return None, "exit %d: %s" % (p.returncode, err[-2000:])
    records = {}
    for _, lines in corpora.split_report(p.stdout):
        for line in lines:
            cols = line.split(" ")
            if line.startswith("--- steps ") and len(cols) == 3 + len(FIELDS):
                records[cols[2]] = tuple(int(x) for x in cols[3:])
    return records, None


def all_steps(driver, work):
    """corpus name -> file -> counts, and the failure texts."""
    present, failures = [], []
    for c in corpora.all_corpora():
        if corpora.prepare(c, work):
            present.append(c)
        else:
            failures.append("corpus %s missing: scripts/setup installs %s" % (c.name, c.package))
    found = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(present) or 1) as pool:
        runs = pool.map(lambda c: corpus_steps(driver, c, os.path.join(work, c.name + "-home")), present)
        for c, (records, why) in zip(present, runs):
            if records is None:
                failures.append("the step records of %s: %s" % (c.name, why))
            else:
                found[c.name] = records
    return found, failures


def read_pins():
    """(corpus, file) -> counts of steps.txt."""
    pins = {}
    if not os.path.exists(PINS):
        return pins
    for line in open(PINS, encoding="utf-8"):
        cols = line.split("#", 1)[0].split()
        if len(cols) == 2 + len(FIELDS):
            pins[(cols[0], cols[1])] = tuple(int(x) for x in cols[2:])
    return pins


def write_pins(found):
    with open(PINS, "w", encoding="utf-8") as f:
        f.write(HEADER)
        for name in sorted(found):
            for file, counts in sorted(found[name].items()):
                f.write("%s %s %s\n" % (name, file, " ".join(str(n) for n in counts)))


def shown(counts):
    return "missing" if counts is None else " ".join("%s %d" % kv for kv in zip(FIELDS, counts))


def step_checks(work, driver):
    """Each corpus's step records against steps.txt; the failure texts."""
    print("\n== step records of the corpora against %s" % os.path.basename(PINS))
    found, failures = all_steps(driver, os.path.join(work, "steps"))
    pins = read_pins()
    for name in sorted(found):
        now = {(name, f): counts for f, counts in found[name].items()}
        pinned = {k: v for k, v in pins.items() if k[0] == name}
        differing = sorted(k for k in set(now) | set(pinned) if now.get(k) != pinned.get(k))
        print("STEPS %-10s %d files, %d differing from their pinned records" % (name, len(now), len(differing)))
        for k in differing[:SHOWN]:
            print("  %s\n    pinned: %s\n    now:    %s" % (k[1], shown(pinned.get(k)), shown(now.get(k))))
        if differing:
            failures.append("%s: the step records of %d file(s) differ from %s; renew it (step_pins.py --renew) "
                            "in the same commit and say why" % (name, len(differing), os.path.basename(PINS)))
    return failures


def main(argv):
    renew = len(argv) == 3 and argv[1] == "--renew"
    if len(argv) != 2 and not renew:
        print("usage: step_pins.py [--renew] DRIVER")
        return 2
    sys.stdout.reconfigure(errors="replace")
    work = tempfile.mkdtemp(prefix="vokanal-steps.")
    try:
        if renew:
            found, failures = all_steps(os.path.abspath(argv[2]), work)
            if not failures:
                write_pins(found)
                print("%s written: %d files" % (PINS, sum(len(r) for r in found.values())))
        else:
            failures = step_checks(work, os.path.abspath(argv[1]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for text in failures:
        print("FAIL: " + text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
