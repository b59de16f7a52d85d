"""A generated single-file C library of the shape many projects ship, for the
analyser benchmarks of peers.py: MACRO_LINES lines with about 3,000 #define
lines, about 2,000 #if, #ifdef and #ifndef levels nested up to four deep (the
file guard, a module, a function, a block inside it) and MACRO_FUNCTIONS
functions that call each other.  The text is the same at every run.

Each function makes five call records of the tree build (its head, a loop, two
calls and a call through a macro), so that the whole file stays within the
per-file record table; the rest of a body is statements without calls.
"""

MACRO_LINES = 100000
MACRO_FUNCTIONS = 1500
MACRO_MODULES = 30
MACRO_LAYER = 100


def macro_body_line(f, k):
    """Filler statement k of function f (no parentheses after a name: the
    calls and loops of a function are placed by macro_function)."""
    return [
        "    acc = acc * %d + b;" % (k + 3),
        "    b ^= acc >> %d;  /* fold the high bits */" % (k % 7 + 1),
        "    table[(acc + %d) & 63] += b;" % k,
        "    text = \"step %d of lib_fn_%d\";" % (k, f),
        "    acc += LIMIT_%d - %d;" % (f, k),
        "    a = a > %d ? a - b : a + %d;" % (k * 5, k),
    ][k % 6]


def callee(f, j):
    """The j-th function that f calls: one of the layer below f's, so that
    call chains stay short (layers of MACRO_LAYER functions); the lowest layer
    calls among its first ten."""
    layer = f // MACRO_LAYER
    if layer == 0:
        return (f + j) % 10
    return (layer - 1) * MACRO_LAYER + (f * 7 + j * 37) % MACRO_LAYER


def macro_function(f, body, out):
    """One function with its two macros and its #if levels."""
    wrapped = f % 3 == 0
    out.append("#define LIMIT_%d %d" % (f, 16 + f % 48))
    out.append("#define CALL_%d(x, y) lib_fn_%d((x), (y))" % (f, f))
    if wrapped:
        out.append(("#ifdef LIB_FEATURE_%d" if f % 2 else "#if !defined(LIB_OMIT_%d)") % (f % 97))
    out.append("/* lib_fn_%d: step %d of the chain */" % (f, f))
    out.append("int lib_fn_%d(int a, int b)" % f)
    out.append("{")
    out.append("    int i, acc = a;")
    out.append("    const char *text = 0;")
    half = body // 2
    out.append("    for (i = 0; i < LIMIT_%d; ++i) acc += table[(i + %d) & 63];" % (f, f))
    out.append("    acc += lib_fn_%d(acc, b);" % (callee(f, 1)))
    for k in range(half):
        out.append(macro_body_line(f, k))
    out.append(["#ifdef LIB_DEBUG", "#ifndef LIB_SMALL", "#if LIB_LEVEL > 2"][f % 3])
    out.append("    acc += lib_fn_%d(acc, b);" % (callee(f, 3)))
    out.append("#else")
    out.append("    acc -= b;")
    out.append("#endif")
    for k in range(half, body):
        out.append(macro_body_line(f, k))
    out.append("    acc ^= CALL_%d(a, acc);" % (callee(f, 2)))
    out.append("    return acc + (text != 0);")
    out.append("}")
    if wrapped:
        out.append("#endif")
    out.append("")


def macro_library(body):
    """The library's lines, body[f] filler statements in function f."""
    out = ["/* A generated single-file library: macros, #if levels and calls. */",
           "#ifndef LIB_SINGLE_C", "#define LIB_SINGLE_C", "#include <stdio.h>",
           "static int table[64];"]
    out.extend("int lib_fn_%d(int a, int b);" % f for f in range(MACRO_FUNCTIONS))
    per_module = MACRO_FUNCTIONS // MACRO_MODULES
    for f in range(MACRO_FUNCTIONS):
        if f % per_module == 0:
            out.append("#ifndef LIB_OMIT_MODULE_%d" % (f // per_module))
            out.append("#undef LIB_MODULE")
            out.append("#define LIB_MODULE %d" % (f // per_module))
        macro_function(f, body[f], out)
        if f % per_module == per_module - 1:
            out.append("#endif /* module %d */" % (f // per_module))
    out.append("#endif")
    return out


def macro_source():
    """The library's text: MACRO_LINES lines, the function bodies sized to fit."""
    base = len(macro_library([0] * MACRO_FUNCTIONS))
    each, extra = divmod(MACRO_LINES - base, MACRO_FUNCTIONS)
    lines = macro_library([each + (1 if f < extra else 0) for f in range(MACRO_FUNCTIONS)])
    assert len(lines) == MACRO_LINES
    return "\n".join(lines) + "\n"
