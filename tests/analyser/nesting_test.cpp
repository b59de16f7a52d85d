// The nesting listing "layer.txt", the switch indentation check and the
// marker-comment check.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analyser/nesting.h"
#include "anal_support.h"

namespace {

// Each test starts with the shared analyser state reset and with no "layer.txt" on disk, so a
// listing read back can only come from the current test's own call.
class Nesting : public ::testing::Test {
protected:
    void SetUp() override
    {
        anal_test::fresh();
        // The return value is ignored because the file is absent before the first test, and an
        // absent file is the state every test here wants.
        remove("layer.txt");
    }
};

// Appends s to an empty string n times, so n of zero or below gives "" and repeated("{", 3) gives
// "{{{".
std::string repeated(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Writes the source under name, lists it into "layer.txt" with the given layout and kind, and
// returns the listing's text. Every call reuses the same listing file, so a second call in one
// test replaces the first listing. The default name makes the input a C source file.
std::string listing(const std::string &source, int layout, int kind, const char *name = "nest.c")
{
    anal_test::write_file(name, source);
    // A failed listing is recorded but does not stop the test, so the file is still read and the
    // text comparison shows whatever the call left behind.
    EXPECT_EQ(write_nesting_list(name, "layer.txt", layout, kind), 1);
    return anal_test::read_file("layer.txt");
}

// The case label stands at the switch's own tab count and the break one tab deeper; several
// listings below render this one fixed source with different layouts and kinds.
const char *const switch_source =
    "int f(int a)\n"
    "{\n"
    "\tswitch (a) {\n"
    "\tcase 1:\n"
    "\t\tbreak;\n"
    "\t}\n"
    "}\n";

// A header file's lines are written from their first non-blank too.
TEST_F(Nesting, ListingWithLineNumbersAndDepths)
{
    for (const char *name : {"nest.c", "nest.h"}) {
        EXPECT_EQ(listing(switch_source, 'C', 'x', name),
                  "    1:        :int f(int a)\n"
                  "    2:  1 ┌--:{\n"
                  "    3:  2 │    ┌:switch (a) {\n"
                  "    4:  2 │    ├:case 1:\n"
                  "    5:  2 │    │:    break;\n"
                  "    6:  2 │    └:}\n"
                  "    7:  1 └--:}\n")
            << name;
    }
}

TEST_F(Nesting, ListingForTheEditorHasNoLineNumbers)
{
    // Layout 'E' draws the same rows as the 'C' listing above, but without the line-number prefix.
    EXPECT_EQ(listing(switch_source, 'E', 'x'),
              "        :int f(int a)\n"
              "  1 ┌--:{\n"
              "  2 │    ┌:switch (a) {\n"
              "  2 │    ├:case 1:\n"
              "  2 │    │:    break;\n"
              "  2 │    └:}\n"
              "  1 └--:}\n");
}

// The balance and tab column is wider than its place: the line is cut to
// the field, before the source text.
TEST_F(Nesting, BalanceColumnIsCutToTheField)
{
    EXPECT_EQ(listing(switch_source, 'C', 'd'),
              "    1:  0   0  int f(int a)\n"
              "    2: +1   0┌{\n"
              "    3: +1   1│    switch (a) {\n"
              "    4:  0   1│    case 1:\n"
              "    5:  0   2│    │: break;\n"
              "    6: -1   1│    }\n"
              "    7: -1   0└}\n");
}

TEST_F(Nesting, CutThroughABarLeavesABlank)
{
    // Under layout 'E' the balance field is kept while the line number is dropped; the three lines
    // read +1, 0 and -1, and no bar character reaches the output for this one-level block.
    EXPECT_EQ(listing("{\n x;\n}\n", 'E', 'd'),
              " +1   0{\n"
              "  0   0 x;\n"
              " -1   0}\n");
}

TEST_F(Nesting, LineClassColumnWithoutBraces)
{
    // Kind 's' writes four flag characters per line, with '.' where a flag is off. The #if 0 and
    // #endif lines share one pattern, while the inactive declaration and the line holding both
    // code and a trailing comment each have a different one.
    EXPECT_EQ(listing("#if 0\n"
                      "int x;\n"
                      "#endif\n"
                      "int y() { return 0; } // c\n",
                      'C', 's'),
              "    1:...d:#if 0\n"
              "    2:r.i.:int x;\n"
              "    3:...d:#endif\n"
              "    4:rc..:int y() { return 0; } // c\n");
}

// The "#" kind draws the #if nesting; braces do not count.
TEST_F(Nesting, IfNestingListing)
{
    // An indented #else still joins its #ifdef at depth 1 and is drawn with ├. The brace lines
    // after the #endif get a blank depth field. In the second listing the inner #if takes depth 2,
    // and #elif is drawn as #else is.
    EXPECT_EQ(listing("#ifdef A\n"
                      "int a;\n"
                      "  #else\n"
                      "int b;\n"
                      "#endif\n"
                      "int c() {\n"
                      "}\n",
                      'C', '#'),
              "    1:  1 ┌:#ifdef A\n"
              "    2:  1 │:int a;\n"
              "    3:  1 ├:  #else\n"
              "    4:  1 │:int b;\n"
              "    5:  1 └:#endif\n"
              "    6:      :int c() {\n"
              "    7:      :}\n");    EXPECT_EQ(listing("#ifndef G\n#if X\n#elif Y\n#endif\n#endif\n", 'C', '#'),
              "    1:  1 ┌--:#ifndef G\n"
              "    2:  2 │┌:#if X\n"
              "    3:  2 │├:#elif Y\n"
              "    4:  2 │└:#endif\n"
              "    5:  1 └--:#endif\n");
}

TEST_F(Nesting, IfCountersActOnlyForTheIfListing)
{
    const std::string source = "#if 1\nint a;\n#endif\n";
    // Under kind 'x' the directive lines get no depth and no bar, so #if nesting is not drawn in
    // that listing.
    EXPECT_EQ(listing(source, 'C', 'x'), "    1:    :#if 1\n    2:    :int a;\n    3:    :#endif\n");
}

TEST_F(Nesting, WithoutBracesThereAreNoSymbols)
{
    const std::string source = "a;\n\tb;\n";
    EXPECT_EQ(listing(source, 'C', 'x'), "    1:    :a;\n    2:    :    b;\n");
    EXPECT_EQ(listing(source, 'E', 'x'), "    :a;\n    :    b;\n");
}

TEST_F(Nesting, SurplusClosingBracesDoNotGoBelowZero)
{
    // Each unmatched } leaves the depth at zero instead of going negative, so the later { opens
    // depth 1, as it would in a file without the surplus lines.
    EXPECT_EQ(listing("}\n}\nx;\n{\n}\n", 'C', 'x'),
              "    1:      :}\n"
              "    2:      :}\n"
              "    3:      :x;\n"
              "    4:  1 ┌:{\n"
              "    5:  1 └:}\n");
}

// 200 levels on one line: the levels past the depth stack are drawn
// without a recorded column.
TEST_F(Nesting, TwoHundredBracesOnALine)
{
    const std::string open = repeated("{", 200), close = repeated("}", 200);
    EXPECT_EQ(listing(open + "\n" + close + "\n", 'C', 'x'),
              "    1:200 " + repeated("│", 199) + "┌:" + open + "\n" + "    2:200 " + repeated("│", 199) + "└:" + close +
                  "\n");
}

TEST_F(Nesting, ColumnBeyond255)
{
    const std::string pad(300, ' ');
    // A 300-blank indent puts the inner braces past column 255. The expected bars stand after the
    // whole pad, so the column is neither cut nor wrapped at 255.
    EXPECT_EQ(listing("{\n" + pad + "{\n" + pad + "x;\n" + pad + "}\n}\n", 'C', 'x'),
              "    1:  1 ┌--:{\n"
              "    2:  2 │" + pad + "┌:{\n" +
                  "    3:  2 │" + pad + "│:x;\n" +
                  "    4:  2 │" + pad + "└:}\n" +
                  "    5:  1 └--:}\n");
}

TEST_F(Nesting, UnopenableListFileGivesZero)
{
    anal_test::write_file("nest.c", "a;\n");
    // This relies on the folder not existing in the working directory. Failing to open the listing
    // file makes the call return 0 instead of 1.
    EXPECT_EQ(write_nesting_list("nest.c", "no_such_folder/layer.txt", 'C', 'x'), 0);
}

// One check_indent case holds the expected return code and, for a nonzero code, the line that
// check_indent must report through its pointer.
struct indent_case {
    const char *what;
    const char *source;
    int count;  // lines checked; 0 all
    int result;
    int line;
};

// The codes seen here are: 1 when a switch is not one tab deeper than its block, 2 when its
// closing brace has another tab count, 3 when an inner plain block closes at the switch's tab
// count, and 4 for a label that does not match its switch, which a switch brace on its own line
// also triggers. The later cases show that #if 0 lines are skipped, that a fault beyond the
// counted lines is not seen, and that surplus braces pass.
const indent_case indent_cases[] = {
    {"nested switches in order",
     "int f(int m)\n{\n\tswitch (m) {\n\tcase 1:\n\t\tswitch (n) {\n\t\tcase 2:\n\t\t\tbreak;\n\t\t}\n\t\tbreak;\n"
     "\tdefault:\n\t\tbreak;\n\t}\n}\n",
     0, 0, 0},
    {"switch not one tab deeper", "int f()\n{\n\t\tswitch (m) {\n\t\tcase 1:\n\t\t\tbreak;\n\t\t}\n}\n", 0, 1, 3},
    {"switch closed at another tab count", "{\n\tswitch (m) {\n\tcase 1:\n\t\tbreak;\n\t\t}\n}\n", 0, 2, 5},
    {"plain block closed at the switch's tab count", "{\n\tswitch (m) {\n\tcase 1:\n\t\tif (x) {\n\t}\n\t}\n}\n", 0, 3, 5},
    {"case one tab deeper", "{\n\tswitch (m) {\n\t\tcase 1:\n\t\tbreak;\n\t}\n}\n", 0, 4, 3},
    {"default one tab deeper", "{\n\tswitch (m) {\n\tcase 1:\n\t\tdefault:\n\t}\n}\n", 0, 4, 4},
    {"switch brace on its own line", "{\n\tswitch (m)\n\t{\n\tcase 1:\n\t\tbreak;\n\t}\n}\n", 0, 4, 4},
    {"inactive lines passed over", "{\n\tswitch (m) {\n#if 0\n\t\tcase 9:\n#endif\n\tcase 1:\n\t\tbreak;\n\t}\n}\n", 0,
     0, 0},
    {"fault after the checked lines", "{\n\tswitch (m) {\n\tcase 1:\n\t\tbreak;\n\t\t}\n}\n", 4, 0, 0},
    {"surplus closing braces", "}\n}\n\tswitch (m) {\n\tcase 1:\n\t}\n", 0, 0, 0},
};

// A header file is checked as a source file is.
TEST_F(Nesting, IndentCheck)
{
    for (const char *name : {"src.c", "src.h"}) {
        for (const indent_case &c : indent_cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + name);
            // load_text returns the number of loaded lines, and that number is used as "all lines"
            // when a case's count is 0.
            const int count = anal_test::load_text(c.source, name);
            int line = 0;
            // The line variable starts at 0 and is compared only when a nonzero code is expected;
            // on success its value is left unchecked.
            EXPECT_EQ(check_indent(&line, c.count > 0 ? c.count : count), c.result);
            if (c.result != 0) {
                EXPECT_EQ(line, c.line);
            }
        }
    }
}

// A switch past the depth stack is counted but not recorded: its own tab
// count is checked, its case labels find no recorded indentation.
TEST_F(Nesting, IndentCheckBeyondTheDepthStack)
{
    const std::string deep = repeated("{\n", 150);
    const std::string closing = repeated("}\n", 150);
    int count = anal_test::load_text(deep + "\tswitch (m) {\n\t}\n" + closing);
    int line = 0;
    // At this depth, a switch indented by one tab passes and one with no tab gives code 1 on its
    // own line. A case label gives code 4 because no indentation was recorded for its switch. The
    // line variable is not reset between calls, and each failing call overwrites it.
    EXPECT_EQ(check_indent(&line, count), 0);
    count = anal_test::load_text(deep + "switch (m) {\n}\n" + closing);
    EXPECT_EQ(check_indent(&line, count), 1);
    EXPECT_EQ(line, 151);
    count = anal_test::load_text(deep + "\tswitch (m) {\n\tcase 1:\n\t}\n" + closing);
    EXPECT_EQ(check_indent(&line, count), 4);
    EXPECT_EQ(line, 152);
}

TEST_F(Nesting, AreaMarks)
{
    struct {
        const char *what;
        const char *source;
        int result;
        int line;
    } cases[] = {
        {"well-formed markers and other comments",
         "/*AREA:Main_Proc*/\nint a; /* plain */\n// line\n/* AREA:x1 */\n/*END:Main_Proc*/\n", 0, 0},
        {"digit in the name", "int a;\n/*AREA:Proc1*/\n", 1, 2},
        {"blank in the name", "/*END:Proc x*/\n", 1, 1},
        {"asterisk not followed by slash", "\n\n/*END:Proc**/\n", 2, 3},
        {"inactive lines are examined too", "#if 0\n/*AREA:A-B*/\n#endif\n", 1, 2},
        {"after a multi-line comment", "/* one\ntwo\n*/ /*AREA:Good*/ /*END:Bad9*/\n", 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        anal_test::load_text(c.source);
        int line = 0;
        EXPECT_EQ(check_area_marks(&line), c.result);
        if (c.result != 0) {
            EXPECT_EQ(line, c.line);
        }
    }
}

// Any block comment other than a marker is found with the line it starts
// on; "//" comments and markers pass, even badly named ones (the marker
// check reports those).
TEST_F(Nesting, PlainBlockComments)
{
    struct {
        const char *what;
        const char *source;
        int found;
        int line;
    } cases[] = {
        {"markers and line comments only",
         "/*AREA:Main*/\n// note /* not a comment */\n\t/*END:Main*/\nint a; // x\n", 0, 0},
        {"a block comment in the middle of a line", "int a;\nint b; /* why */ int c;\n", 1, 2},
        {"a multi-line comment gives its first line", "\n\n/* one\ntwo */\n", 1, 3},
        {"a marker with a digit in its name is a marker here", "/*AREA:Proc1*/\n/*END:Proc1*/\n", 0, 0},
        {"a blank before the marker word", "/* AREA:x */\n", 1, 1},
        {"inside an inactive block", "#if 0\n/* off */\n#endif\n", 1, 2},
        {"comment characters inside a string", "char *s = \"/* no */\";\n", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        anal_test::load_text(c.source);
        int line = 0;
        EXPECT_EQ(find_plain_comment(&line), c.found);
        if (c.found != 0) {
            EXPECT_EQ(line, c.line);
        }
    }
    // This digit-named marker passed find_plain_comment above, yet check_area_marks still rejects
    // it, so each check covers only its own kind of fault.
    anal_test::load_text("/*AREA:Proc1*/\n");
    int line = 0;
    EXPECT_EQ(check_area_marks(&line), 1);
}

}  // namespace
