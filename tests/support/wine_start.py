"""Programs started by the checks outside the Windows suite (tests/generators/
*_check.py, tests/plx/cflow_check.py): each run waits for the state the check
reads (a file the program asks for, the program's end), never for a time, and
a Wine start that failed is made once more.

A start failed when the program ended badly (or not at all) having printed
nothing, or printed a line "not started: ..." (a probe whose program never
showed its window; the probe has ended that program).  The second start is
said on a line "wine start again: WHAT (WHY)", which scripts/test names in its
summary as it names the Windows suite's reruns."""
import os
import subprocess
import tempfile
import time

AGAIN = "wine start again: "
NOT_STARTED = b"not started:"
# The limits only catch a program that hangs: a loaded machine (ten times
# the load of a quiet one) stays far inside them.
RUN_LIMIT = 900  # seconds a started program may take to end
POLL = 0.2       # seconds between two looks at the program and its files


def touch(path):
    open(path, "w").close()


def remove(*paths):
    for p in paths:
        if os.path.exists(p):
            os.remove(p)


def run_once(cmd, cwd=None, env=None, request=None, limit=RUN_LIMIT):
    """Runs cmd to its end: (exit code, or None when it did not end within
    limit and was killed; its stdout; its stderr), the outputs as bytes.  With
    request = (path, answer), answer() is called once, when the program has
    made the file at path while it runs."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=out, stderr=err)
        deadline = time.time() + limit
        asked = request is None
        while p.poll() is None and time.time() < deadline:
            if not asked and os.path.exists(request[0]):
                asked = True
                request[1]()
            time.sleep(POLL)
        hung = p.poll() is None
        if hung:
            p.kill()
        rc = p.wait()
        out.seek(0)
        err.seek(0)
        return None if hung else rc, out.read(), err.read()


def start_failure(rc, out):
    """Why a run with this exit code and stdout looks like a Wine start that
    failed, or "" when it does not."""
    if rc == 0:
        return ""
    for line in out.splitlines():
        if line.startswith(NOT_STARTED):
            return line.decode("utf-8", "replace").strip()
    if not out.strip():
        return "printed nothing, %s" % ("did not end" if rc is None else "exit %d" % rc)
    return ""


def run(cmd, what, cwd=None, request=None, reset=None, limit=RUN_LIMIT):
    """run_once of a Wine program, made once more when its start failed (see
    start_failure), said on stdout: (exit code or None, stdout and stderr).
    reset() is called before each start to remove what a start leaves behind."""
    def start():
        if reset is not None:
            reset()
        return run_once(cmd, cwd=cwd, request=request, limit=limit)

    rc, out, err = start()
    why = start_failure(rc, out)
    if why:
        print("%s%s (%s)" % (AGAIN, what, why), flush=True)
        rc, out, err = start()
    return rc, out + err
