#!/usr/bin/python3
"""The function lists and the call records of the corpora (corpora.py) held
against pinned files, as steps.txt holds their step records: every row of
every file's list (rows.txt) and every call record of each corpus's whole
function tree (calls.txt) must equal its pinned line, so that no changed
row or call passes unseen.

    list_pins.py DRIVER            the check (exit 1 on a difference)
    list_pins.py --renew DRIVER    writes rows.txt and calls.txt from the driver

One driver process per corpus builds the corpus's function tree
("+tree +calls vokanal FILES -i"), which writes the same list as list mode.
A row is "corpus file line depth kind name" (kind function, class, enum,
anon for an anonymous class, anon_member for a member of one); a call record
"corpus file caller_line call_line state caller callee target", state
resolved (defined at one place), duplicate (at several), unresolved (in no
analysed file) or pointer (a call through a function-pointer parameter),
target where the callee is defined ("file:line", the first place of a
duplicate; "?" nowhere, "*" at several).  Each file
is sorted by corpus, file and line.

A change that moves a row or a call renews both files in the same commit
and says in its message which kinds of rows changed and why.  compare.py
runs the check after the step records and prints every changed line.
"""
import collections
import os
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
import corpora  # noqa: E402

ROWS = os.path.join(corpora.HERE, "rows.txt")
CALLS = os.path.join(corpora.HERE, "calls.txt")
DRIVER_TIMEOUT = 600
HEADERS = {
    ROWS: """\
# The function lists of the corpora (list_pins.py): every row of every
# file's list.  The compare stage fails on any difference; a change that
# moves a row renews this file and calls.txt (list_pins.py --renew DRIVER)
# in the same commit and says why in its message.
# corpus file line depth kind name
""",
    CALLS: """\
# The call records of each corpus's whole function tree (list_pins.py).
# The compare stage fails on any difference; a change that moves a call
# renews this file and rows.txt (list_pins.py --renew DRIVER) in the same
# commit and says why in its message.
# corpus file caller_line call_line state caller callee target
""",
}


def row_fields(text):
    """(depth, kind, name) of a list row's text without its "()": the
    depth marks are the trailing apostrophes of a function or an enum and
    the colons after a class's name (one for file scope)."""
    body = text.rstrip("'")
    depth = len(text) - len(body)
    if body.endswith("↓"):
        return depth, "anon", body[:-1]
    if body.endswith("↑"):
        return depth, "anon_member", body[:-1]
    if body.endswith(";"):
        return depth, "enum", body[:-1]
    if body.endswith(":"):
        name = body.rstrip(":")
        return len(body) - len(name) - 1, "class", name
    return depth, "function", body


def corpus_pins(driver, corpus, home):
    """(row lines, call lines) of one corpus, or (None, why) when the
    driver fails."""
    out, why = corpora.corpus_run(driver, corpus, home, "+tree +calls ", DRIVER_TIMEOUT)
    if out is None:
        return None, why
    rows = []
    for f, file_rows in corpora.tag_rows(os.path.join(home, "voktavir.tag")).items():
        for line, text in file_rows:
            depth, kind, name = row_fields(text)
            rows.append((corpus.name, f, line, "%d %s %s" % (depth, kind, name)))
    calls = []
    for _, lines in corpora.split_report(out):
        for line in lines:
            if not line.startswith("--- calls "):
                continue
            head, caller_line, call_line, state, target = line[len("--- calls "):].rsplit(" ", 4)
            f, caller, callee = head.split(" ", 2)
            calls.append((corpus.name, f, int(caller_line),
                          "%s %s %s %s %s" % (call_line, state, caller, callee, target)))
    return (as_lines(rows), as_lines(calls)), None


def as_lines(records):
    """Records (corpus, file, line, rest) as pin lines in their order."""
    return ["%s %s %d %s" % r for r in sorted(records)]


def all_pins(driver, work):
    """{pin file: {corpus: lines}} and the failure texts."""
    found, failures = corpora.each_corpus(work, "list and calls", lambda c, home: corpus_pins(driver, c, home))
    return {ROWS: {n: pins[0] for n, pins in found.items()}, CALLS: {n: pins[1] for n, pins in found.items()}}, failures


def read_pins(path):
    """corpus -> its pinned lines of one pin file."""
    pins = {}
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                pins.setdefault(line.split(" ", 1)[0], []).append(line)
    return pins


def write_pins(found):
    for path, corpus_lines in found.items():
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(HEADERS[path])
            for name in sorted(corpus_lines):
                f.writelines(line + "\n" for line in corpus_lines[name])


def changed_lines(pinned, now):
    """The lines only pinned and only found now, each with its count, in
    the order of the pin files."""
    a, b = collections.Counter(pinned), collections.Counter(now)
    return sorted((a - b).elements(), key=pin_order), sorted((b - a).elements(), key=pin_order)


def pin_order(line):
    cols = line.split(" ", 3)
    return cols[0], cols[1], int(cols[2]) if len(cols) > 2 and cols[2].lstrip("-").isdigit() else 0, line


def list_checks(work, driver):
    """Each corpus's rows and call records against rows.txt and calls.txt,
    every changed line printed; the failure texts."""
    print("\n== function lists and call records of the corpora against %s and %s" % (
        os.path.basename(ROWS), os.path.basename(CALLS)))
    found, failures = all_pins(driver, os.path.join(work, "list-pins"))
    for path in (ROWS, CALLS):
        pins = read_pins(path)
        for name in sorted(found[path]):
            gone, came = changed_lines(pins.get(name, []), found[path][name])
            print("PINS %-10s %s: %d lines, %d pinned lines gone, %d new" % (
                name, os.path.basename(path), len(found[path][name]), len(gone), len(came)))
            for sign, lines in (("-", gone), ("+", came)):
                for line in lines:
                    print("  %s %s" % (sign, line))
            if gone or came:
                failures.append("%s: %d line(s) of %s changed; renew it (list_pins.py --renew) in the same commit "
                                "and say why" % (name, len(gone) + len(came), os.path.basename(path)))
    return failures


def renew(driver, work):
    """Writes rows.txt and calls.txt from the driver; the failure texts."""
    found, failures = all_pins(driver, work)
    if not failures:
        write_pins(found)
        for path, corpus_lines in found.items():
            print("%s written: %d lines" % (path, sum(len(v) for v in corpus_lines.values())))
    return failures


def main(argv):
    return corpora.pin_main(argv, "list_pins.py", list_checks, renew)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
