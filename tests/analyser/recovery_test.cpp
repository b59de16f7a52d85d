// The function list after a construct the parser cannot read: the rows
// after it are those the file gives without the construct and the block it
// opens, each report printed once, and a reading given up says where.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "anal_support.h"

namespace {

// The times text stands in the CODE output.
int times_in(const std::string &out, const std::string &text)
{
    int n = 0;
    // Counts matches that do not overlap, because each search resumes just past the end of the
    // previous match. For example, "ab" in "abab" is found at 0 and 2, so the count is 2, while
    // "aa" in "aaa" counts only once.
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + text.size())) ++n;
    return n;
}

// Each case compares its expected end-of-input report count against the number of times this text
// appears, so a case expecting 0 fails if this text is printed even once.
const char eof_mark[] = "EOFを検出しました";  // report_eof's and the body scanner's

// One source text is read as a single file, then checked three ways: its function rows, one report
// that must appear once, and the exact number of end-of-input reports.
struct recovery_case {
    const char *name;
    // Passed through unchanged as the first argument of function_list, and paired in the cases
    // with C, Pro*C or Java file names.
    int lang;
    const char *file;
    std::string source;
    std::string tags;    // the tag lines after the file header
    const char *report;  // a text the CODE output holds exactly once ("" none)
    int eof_reports;     // end-of-input reports in the CODE output
};

TEST(Recovery, RowsAfterABrokenConstruct)
{
    std::string seventy;
    for (int i = 1; i <= 70; ++i) seventy += "int x" + std::to_string(i) + " = (1;\n";
    const recovery_case cases[] = {
        {"head with an unclosed list and statements in its body", 0, "a.c",
         "int f(int a {\n  while (a > 0) {\n    a--;\n  }\n  for (;;) {\n    break;\n  }\n  switch (a) {\n"
         "  default: break;\n  }\n  return a;\n}\nint g(void) { return 0; }\n",
         "a.c 13 g()\n", "", 1},
        {"Java method with an unclosed list inside a class", 2, "JR.java",
         "class JR {\n  void f(int a {\n    for (int i = 0; i < a; i++) {\n      a--;\n    }\n"
         "    synchronized (this) {\n      a++;\n    }\n    try {\n      a = 1;\n    } catch (Exception e) {\n"
         "      a = 2;\n    }\n  }\n  void n() {}\n\n}\nclass After {\n  int m() { return 1; }\n}\n",
         "JR.java 1 JR:()\nJR.java 15 n'()\nJR.java 18 After:()\nJR.java 19 m'()\n", "", 1},
        {"initializer with an unclosed call before a block", 0, "a.c",
         "int x = foo(1,\n  bar(2),\n  baz(3) {\n  return 1;\n}\nint after(void) { return 0; }\n",
         "a.c 6 after()\n", "", 1},
        {"initializer with an unclosed group before statements", 0, "a.c",
         "int a = (1 +\n  if (x) {\n    while (y) {\n      y--;\n    }\n  }\nint after(void) { return 0; }\n",
         "a.c 7 after()\n", "", 1},
        {"constructor with an unclosed initializer", 0, "a.cpp",
         "class A { int a_, b_; };\ninline\nA::A() : a_(1), b_(2 {\n}\nint A::k() {\n  return a_;\n}\n"
         "int after3() { return 3; }\n",
         "a.cpp 1 A:()\na.cpp 2 A()\na.cpp 5 k()\na.cpp 8 after3()\n", "code(\"E2061\")", 1},
        {"head with an unclosed macro group after a statement on two lines", 0, "a.c",
         "int a = M(1,\n  2);\nstatic int\nfoo (int x) NOEXC(\n{\n  return x;\n}\nint bar(void) { return 0; }\n",
         "a.c 8 bar()\n", "", 1},
        {"unclosed group up to a ; before an inactive quote", 0, "a.c",
         "int x = (1;\nint y = 2;\n#if 0\nit's a note\n#endif\nint f(void) { return 0; }\n",
         "a.c 3 f()\n", "a.c(4):行に閉じていない[']が存在します\r\n", 1},
        {"seventy failing statements before an unclosed quote", 0, "a.c",
         seventy + "char *s = \"abc;\nint f(void) { return 0; }\n",
         "", "a.c(71):行に閉じていない[\"]が存在します\r\n", 1},
        {"unclosed group up to a ; before an unmatched #endif", 0, "a.c",
         "int x = (1;\n#endif\nint f(void) { return 0; }\n", "a.c 2 f()\n",
         "E343 ファイル(a.c)の2行目に対応しない#endifが見つかりました\r\n", 1},
        {"a stray #endif before an #else: its level opens again", 0, "a.c",
         "#if 1\nint a(void) { return 1; }\n#endif\nint b(void) { return 2; }\n#else\nint c(void) { return 3; }\n"
         "#endif\nint d(void) { return 4; }\n",
         "a.c 2 a()\na.c 3 b()\na.c 5 d()\n", "E343 ファイル(a.c)の3行目に対応しない#endifが見つかりました\r\n", 0},
        {"a head cut by the end of the file", 0, "a.c", "int k(void) { return 0; }\nint f(void)\n",
         "a.c 1 k()\n", "code(\"E2041\")", 1},
        {"a macro call on the last line", 0, "a.c", "int Init(void) { return 0; }\nNODE_API_MODULE(addon, Init)\n",
         "a.c 1 Init()\n", "", 0},
    };
    // The CODE output is read right after each function_list call, so the report checks see only
    // that case's output.
    for (const auto &c : cases) {
        EXPECT_EQ(anal_test::function_list(c.lang, c.file, c.source), c.tags) << c.name;
        const std::string out = anal_test::code_output();
        // An empty report means the case checks no particular report, only the rows and the
        // end-of-input count.
        if (c.report[0] != '\0') {
            EXPECT_EQ(times_in(out, c.report), 1) << c.name << "\n" << out;
        }
        // Unlike the report check, this count must match exactly, so a case expecting 0 fails if
        // even one end-of-input report is printed.
        EXPECT_EQ(times_in(out, eof_mark), c.eof_reports) << c.name << "\n" << out;
    }
}

// Counts newline bytes, so a text whose last line has no newline counts one line short. Every head
// and close below ends with a newline. For example, "a\nb\n" gives 2.
int line_count_of(const std::string &text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A broken construct whose block is closed, never closed (the functions
// after it follow at once) or cut by the end of the file: no statement
// word and no fragment of the broken statement is a row, and the rows
// after it are those the file gives without it.
struct variant_case {
    const char *name;
    int lang;
    const char *file;
    std::string head;   // the broken construct up to the line that closes its block
    std::string close;  // that line
    std::string after;  // the definitions after it
    std::string rows_before;  // rows of the head, the same in every variant
    // The row text is everything after the line number, for example "g()" or "f'()".
    std::vector<std::pair<int, std::string>> rows_after;  // line within after, the rest of the row
};

// Keeps the head's rows as given and renumbers each after-row by the line where the after text
// starts. In the first case's closed variant, the head takes 11 lines and the close 1, so
// first_line is 13, g() lands on 13 and h() on 14.
std::string rows_from(const variant_case &c, int first_line)
{
    // The head's rows come first, because the head precedes the after text in every variant.
    std::string out = c.rows_before;
    for (const auto &r : c.rows_after) {
        out += std::string(c.file) + " " + std::to_string(first_line + r.first - 1) + " " + r.second + "\n";
    }
    return out;
}

// Each case is read three times, with its closing line kept, dropped, or dropped along with
// everything after the head. In every variant the rows after the head must be unchanged apart from
// their line numbers.
TEST(Recovery, BlockClosedNeverClosedOrCut)
{
    const variant_case cases[] = {
        {"head with an unclosed list and statements in its body", 0, "a.c",
         "int f(int a {\n  while (a > 0) {\n    a--;\n  }\n  for (;;) {\n    break;\n  }\n  switch (a) {\n"
         "  default: break;\n  }\n  return a;\n",
         "}\n", "int g(void) { return 0; }\nint h(void)\n{\n  return 1;\n}\n", "", {{1, "g()"}, {2, "h()"}}},
        {"head with an unclosed list and statements in an unindented body", 0, "a.c",
         "int f(int a {\nwhile (a > 0) {\na--;\n}\nif (a) {\nreturn a;\n}\nreturn 0;\n",
         "}\n", "int g(void) { return 0; }\n", "", {{1, "g()"}}},
        {"Java method with an unclosed list inside a class", 2, "JR.java",
         "class JR {\n  void f(int a {\n    for (int i = 0; i < a; i++) {\n      a--;\n    }\n"
         "    synchronized (this) {\n      a++;\n    }\n    try {\n      a = 1;\n    } catch (Exception e) {\n"
         "      a = 2;\n    }\n",
         "  }\n", "  void n() {}\n\n}\nclass After {\n  int m() { return 1; }\n}\n", "JR.java 1 JR:()\n",
         {{1, "n'()"}, {4, "After:()"}, {5, "m'()"}}},
        {"initializer with an unclosed call before a block", 0, "a.c",
         "int x = foo(1,\n  bar(2),\n  baz(3) {\n  return 1;\n", "}\n", "int after(void) { return 0; }\n", "",
         {{1, "after()"}}},
        {"initializer with an unclosed group before statements", 0, "a.c",
         "int a = (1 +\n  if (x) {\n    while (y) {\n      y--;\n    }\n", "  }\n",
         "int after(void) { return 0; }\n", "", {{1, "after()"}}},
        {"constructor with an unclosed initializer", 0, "a.cpp",
         "class A { int a_, b_; };\ninline\nA::A() : a_(1), b_(2 {\n  a_ = 0;\n", "}\n",
         "int A::k() {\n  return a_;\n}\nint after3() { return 3; }\n", "a.cpp 1 A:()\na.cpp 2 A()\n",
         {{1, "k()"}, {4, "after3()"}}},
        {"initializer with an unclosed call before a block, inside a namespace", 0, "a.cpp",
         "namespace n {\nint x = foo(1,\n  baz(3) {\n  return 1;\n", "}\n",
         "int after(void) { return 0; }\n}\nint g(void) { return 1; }\n", "a.cpp 1 \x81\xa0n:()\n",
         {{1, "after'()"}, {3, "g()"}}},
        {"a word and a brace never closed inside a namespace", 0, "a.cpp", "namespace n {\n  x { y\n", "  };\n",
         "int f(){return 1;}\n}\nclass A { int m(){return 2;} };\nint g(){return 3;}\n", "a.cpp 1 □n:()\n",
         {{1, "f'()"}, {3, "A:()"}, {3, "m'()"}, {4, "g()"}}},
        {"a word and a brace never closed inside a class", 0, "a.cpp", "class B {\n  x { y\n", "  };\n",
         "  int f(){return 1;}\n};\nclass A { int m(){return 2;} };\nint g(){return 3;}\n", "a.cpp 1 B:()\n",
         {{1, "f'()"}, {3, "A:()"}, {3, "m'()"}, {4, "g()"}}},
        {"a word and a brace never closed inside nested namespaces", 0, "a.cpp",
         "namespace a {\nnamespace b {\n    x { y\n", "    };\n", "  int f(){return 1;}\n}\n}\nint g(){return 3;}\n",
         "a.cpp 1 □a:()\na.cpp 2 □b::()\n", {{1, "f''()"}, {4, "g()"}}},
        {"a word and a brace never closed inside an extern block", 0, "a.cpp", "extern \"C\" {\n  x { y\n", "  };\n",
         "int f(){return 1;}\n}\nint g(){return 3;}\n", "", {{1, "f()"}, {3, "g()"}}},
        {"a word and a brace never closed inside a Java class", 2, "B.java", "class B {\n  x { y\n", "  }\n",
         "  int f(){return 1;}\n}\nclass A { int m(){return 2;} }\n", "B.java 1 B:()\n",
         {{1, "f'()"}, {3, "A:()"}, {3, "m'()"}}},
        {"head with an unclosed macro group", 0, "a.c",
         "int a = M(1,\n  2);\nstatic int\nfoo (int x) NOEXC(\n{\n  return x;\n", "}\n",
         "int bar(void) { return 0; }\n", "", {{1, "bar()"}}},
        // a function's body never closed (a half-typed function, one side of
        // a merge) ends before a line no deeper than its head that no body holds
        {"a C body at the file's start", 0, "a.c", "int f(int a)\n{\n    if (a) {\n        return a;\n", "    }\n}\n",
         "static int\ng(void)\n{\n    return 0;\n}\nint *h(int b) { return 0; }\n", "a.c 1 f()\n",
         {{1, "g()"}, {6, "h()"}}},
        {"a Pro*C body in mid-file", 1, "a.pc", "int k(void) { return 0; }\nint f(int a) {\n    a++;\n", "}\n",
         "EXEC SQL INCLUDE sqlca;\nvoid g(void) { }\n", "a.pc 1 k()\na.pc 2 f()\n", {{2, "g()"}}},
        {"a C++ body in a namespace", 0, "a.cpp", "namespace n {\nint f(int a) {\n  if (a) {\n    return a;\n",
         "  }\n}\n", "template <typename T> T g(T t) { return t; }\nTEST(A, B) {\n}\n}\nint k() { return 1; }\n",
         "a.cpp 1 \x81\xa0n:()\na.cpp 2 f'()\n", {{1, "g'()"}, {2, "TEST'()"}, {5, "k()"}}},
        {"a C++ method in a class", 0, "a.cpp", "class A {\n  int f(int a) {\n    if (a) {\n      return a;\n",
         "    }\n  }\n", "  A() : v(0) {}\n  ~A() {}\n  bool operator<(const A &o) const { return v < o.v; }\n"
         "  int v;\n};\nint k() { return 1; }\n",
         "a.cpp 1 A:()\na.cpp 2 f'()\n", {{1, "A'()"}, {2, "~A'()"}, {3, "operator<'()"}, {6, "k()"}}},
        {"a C++ body at the margin of a class, its \"}\" left to the class", 0, "a.cpp",
         "struct S {\n  int a;\nint f(int x) {\n    if (x) {\n        return x;\n", "    }\n}\n",
         "};\nint k() { return 2; }\n", "a.cpp 1 S:()\na.cpp 3 f'()\n", {{2, "k()"}}},
        {"a C++ body in an extern block", 0, "a.cpp", "extern \"C\" {\nint f(int a) {\n  if (a) {\n    return a;\n",
         "  }\n}\n", "int g(void) { return 0; }\n}\nint k(void) { return 1; }\n", "a.cpp 2 f()\n",
         {{1, "g()"}, {3, "k()"}}},
        {"a Java method in a class", 2, "J.java", "class J {\n    void f(int a) {\n        if (a > 0) {\n"
         "            return;\n", "        }\n    }\n",
         "    public int g() { return 1; }\n    J() { }\n    static class K {\n        int m() { return 2; }\n"
         "    }\n}\n", "J.java 1 J:()\nJ.java 2 f'()\n", {{1, "g'()"}, {2, "J'()"}, {3, "K::()"}, {4, "m''()"}}},
        {"a Java method at the margin of a class", 2, "J.java", "class J {\n    int a;\nvoid f(int x) {\n"
         "    if (x > 0) {\n        return;\n", "    }\n}\n", "    int g() { return 1; }\n    J() { }\n}\n",
         "J.java 1 J:()\nJ.java 3 f'()\n", {{1, "g'()"}, {2, "J'()"}}},
    };
    for (const auto &c : cases) {
        // The cases give the head as whole lines ending in newlines, so this count is exact.
        const int head_lines = line_count_of(c.head);
        const struct {
            const char *variant;
            std::string source;
            std::string tags;
            int least_eof;  // end-of-input reports at least (at most one in every variant)
        } variants[] = {
            {"closed", c.head + c.close + c.after, rows_from(c, head_lines + line_count_of(c.close) + 1), 0},
            {"never closed", c.head + c.after, rows_from(c, head_lines + 1), 0},
            {"cut by the end of the file", c.head, c.rows_before, 1},
        };
        for (const auto &v : variants) {
            EXPECT_EQ(anal_test::function_list(c.lang, c.file, v.source), v.tags) << c.name << ", " << v.variant;
            const std::string out = anal_test::code_output();
            const int eof_reports = times_in(out, eof_mark);
            // The closed and never-closed variants may print one end-of-input report or none, but
            // no variant may print two.
            EXPECT_GE(eof_reports, v.least_eof) << c.name << ", " << v.variant << "\n" << out;
            EXPECT_LE(eof_reports, 1) << c.name << ", " << v.variant << "\n" << out;
        }
    }
}

// Reading that gives up says where it stopped: after 64 failing statements
// in a row, and after 1,000 in all.
TEST(Recovery, GivingUpNamesTheLine)
{
    std::string in_a_row;
    for (int i = 1; i <= 70; ++i) in_a_row += "int x" + std::to_string(i) + " = (1;\n";
    in_a_row += "int f(void) { return 0; }\n";
    std::string in_all;
    for (int i = 1; i <= 1010; ++i) in_all += "int x" + std::to_string(i) + " = (1;\nint y" + std::to_string(i) + ";\n";
    const struct {
        const char *name;
        std::string source;
        const char *stop;
    } cases[] = {
        {"64 in a row", in_a_row, "a.c(65):解析不可構文が多過ぎるため、この行以降の解析を打ち切りました\r\n"},
        {"1,000 in all", in_all, "a.c(2001):解析不可構文が多過ぎるため、この行以降の解析を打ち切りました\r\n"},
    };
    for (const auto &c : cases) {
        // No row is expected in either case, because every definition lies beyond the line where
        // reading stops.
        EXPECT_EQ(anal_test::function_list(0, "a.c", c.source), "") << c.name;
        const std::string out = anal_test::code_output();
        // The shared part of the give-up message appears exactly once, so reading stops for good
        // after the first limit is reached.
        EXPECT_EQ(times_in(out, "解析不可構文が多過ぎる"), 1) << c.name;
        // On failure, only the last 600 characters of the output are shown; the guard keeps substr
        // from starting before the beginning of a shorter output.
        EXPECT_EQ(times_in(out, c.stop), 1) << c.name << "\n" << out.substr(out.size() > 600 ? out.size() - 600 : 0);
    }
}

}  // namespace

namespace {

// The depth of a class's members is known per file: a file read after one
// whose class held its members deeper cuts no body at a local class.
TEST(Recovery, MembersDepthIsEachFilesOwn)
{
    // Reading this file only primes the analyser with a class whose members sit eight spaces deep;
    // its rows are not checked.
    anal_test::function_list(lang_java, "A.java", "class A {\n        int x;\n}\n");
    EXPECT_EQ(anal_test::function_list(lang_java, "B.java",
                                       "class B {\n    void f() {\n        class L { }\n        g();\n    }\n"
                                       "    void h() { }\n}\n"),
              "B.java 1 B:()\nB.java 2 f'()\nB.java 6 h'()\n");
}

}  // namespace
