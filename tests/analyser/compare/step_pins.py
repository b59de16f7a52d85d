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
import os
import sys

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
    out, why = corpora.corpus_run(driver, corpus, home, "+step +steps ", DRIVER_TIMEOUT)
    if out is None:
        return None, why
    records = {}
    for _, lines in corpora.split_report(out):
        for line in lines:
            cols = line.split(" ")
            if line.startswith("--- steps ") and len(cols) == 3 + len(FIELDS):
                records[cols[2]] = tuple(int(x) for x in cols[3:])
    return records, None


def all_steps(driver, work):
    """corpus name -> file -> counts, and the failure texts."""
    return corpora.each_corpus(work, "step records", lambda c, home: corpus_steps(driver, c, home))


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


def renew(driver, work):
    """Writes steps.txt from the driver; the failure texts."""
    found, failures = all_steps(driver, work)
    if not failures:
        write_pins(found)
        print("%s written: %d files" % (PINS, sum(len(r) for r in found.values())))
    return failures


def main(argv):
    return corpora.pin_main(argv, "step_pins.py", step_checks, renew)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
