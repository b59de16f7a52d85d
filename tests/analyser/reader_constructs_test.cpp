// Constructs of the token reader and the preprocessor that a reading line by
// line gets wrong (a string or a comment opener continued by a backslash,
// a directive spelt with a digraph inside a text block, MSVC's __asm
// comments, an #if whose comment runs over the line end, an #if past
// 16 KB, a literal that cp932 closes early, #elif, a merge's conflict
// markers, a stray line or conditional directive): each read as the compiler
// reads it, at file scope and nested in a namespace, a class and an extern
// block, in every language whose words it uses: the function list is that
// of its twin, the same text as the compiler sees it.
#include <gtest/gtest.h>

#include <string>

#include "analyser/source_load.h"
#include "anal_support.h"
#include "shell/startup.h"

namespace {

struct reader_construct {
    const char *name;
    const char *text;  // the construct as written
    const char *twin;  // as the compiler sees it, on as many lines
};

// The constructs of C and C++ (Pro*C reads them as C).
const reader_construct c_constructs[] = {
    {"a string continued onto a %: line", "static const char *s_a = \"first \\\n%:if 0\";\n",
     "static const char *s_a = \"first \"\n\"%:if 0\";\n"},
    {"a string continued onto a ?\?= line", "static const char *s_a = \"first \\\n?\?=if 0\";\n",
     "static const char *s_a = \"first \"\n\"?\?=if 0\";\n"},
    {"a string continued onto a # line", "static const char *s_a = \"first \\\n#define NOT_A_DIRECTIVE {\";\n",
     "static const char *s_a = \"first \"\n\"#define NOT_A_DIRECTIVE {\";\n"},
    {"a string continued onto a # line, then a directive", "static const char *s_a = \"a \\\n#if 0\";\n#if 0\n"
     "int hidden(void) { return 1; }\n#endif\n",
     "static const char *s_a = \"a \"\n\"#if 0\";\n#if 0\nint hidden(void) { return 1; }\n#endif\n"},
    {"a character constant continued onto a # line", "static const int c_a = '\\\n#';\n",
     "static const int c_a = \n'#';\n"},
    {"a string continued twice", "static const char *s_a = \"a \\\n#if 0 \\\n%:endif\";\n",
     "static const char *s_a = \"a \"\n\"#if 0 \"\n\"%:endif\";\n"},
    {"a comment opener split by a backslash", "static int f_b(int a) { return a /\\\n* c { */ + 1; }\n",
     "static int f_b(int a) { return a /* c { */\n + 1; }\n"},
    {"a comment closer split by a backslash", "static int f_b(int a) { return a /* c { *\\\n/ + 1; }\n",
     "static int f_b(int a) { return a /* c { */\n + 1; }\n"},
    {"a line comment opener split by a backslash", "static int f_b(int a) { return a; /\\\n/ c {\n}\n",
     "static int f_b(int a) { return a;\n// c {\n}\n"},
    {"an __asm line with a comment", "void f_c(void) { __asm pop ebx ; comment {\n}\n",
     "void f_c(void) { __asm pop ebx ; // comment {\n}\n"},
    {"two __asm statements on a line", "void f_c(void) { __asm mov al, 2 __asm out dx, al ; out {\n}\n",
     "void f_c(void) { __asm mov al, 2 __asm out dx, al ; // out {\n}\n"},
    {"an __asm block with comments", "void f_c(void) {\n  _asm {\n    push ebx ; save {\n    pop ebx ; }\n  }\n}\n",
     "void f_c(void) {\n  _asm {\n    push ebx ; // save {\n    pop ebx ; // }\n  }\n}\n"},
    {"an __asm word before its block's line", "void f_c(void) {\n  __asm\n  {\n    push ebx ; {\n  }\n}\n",
     "void f_c(void) {\n  __asm\n  {\n    push ebx ; // {\n  }\n}\n"},
    {"GNU asm statements", "int f_g(int a) { __asm volatile (\"nop\"); if (a) { return 1; } return a; }\n"
     "register int r_g __asm(\"ebx\"); int f_h(void) { __asm__ (\"nop\"); { return 2; } }\n",
     "int f_g(int a) { __asm volatile (\"nop\"); if (a) { return 1; } return a; }\n"
     "register int r_g __asm(\"ebx\"); int f_h(void) { __asm__ (\"nop\"); { return 2; } }\n"},
    {"a string whose escaped quote cp932 takes", "int f_d(const char *s) { if (*s == *\"\xE3\x81\x81\\\" \") { return 1; } "
     "return 0; }\n",
     "int f_d(const char *s) { if (*s == *\"x\") { return 1; } return 0; }\n"},
    {"a string whose escaped quote cp932 takes, a block after it", "int f_d(int a) {\n  g(\"\xE3\x81\x81\\\" {\");\n"
     "  if (a) {\n    return 1;\n  }\n  return 0;\n}\n",
     "int f_d(int a) {\n  g(\"x\");\n  if (a) {\n    return 1;\n  }\n  return 0;\n}\n"},
    {"an #if comment running over the line end", "#if 1 /* a\n b */ && 0\nint hidden(void) { return 1; }\n#endif\n",
     "#if 0\n\nint hidden(void) { return 1; }\n#endif\n"},
    {"an #if comment running over two line ends", "#if 1 /* a\n\n b */ && 0 // c {\nint hidden(void) { return 1; }\n"
     "#endif\n",
     "#if 0\n\n\nint hidden(void) { return 1; }\n#endif\n"},
    {"an #if comment running over the line end, a true term after it",
     "#if 0 /* a\n b */ || 1\nint shown(void) { return 1; }\n#endif\n",
     "#if 1\n\nint shown(void) { return 1; }\n#endif\n"},
    {"an #if comment running over the line end, continued after it",
     "#if 1 /* a\n b */ && \\\n 0\nint hidden(void) { return 1; }\n#endif\n",
     "#if 0\n\n\nint hidden(void) { return 1; }\n#endif\n"},
    {"an #if comment opened on a continued line, running over the directive's end",
     "#if 1 /* a \\\n b\n c { */ && 0\nint hidden(void) { return 1; }\n#endif\n",
     "#if 0\n\n\nint hidden(void) { return 1; }\n#endif\n"},
    {"a #define comment opened on a continued line, running over the directive's end",
     "#define M_C 1 \\\n /* a\n { b */ {\n", "#define M_C 1 \\\n x\n\n"},
    {"a #define with a comment closed on a continued line", "#define M_D(a) \\\n  x; \\\n  /* c */ \\\n  { y\n",
     "#define M_D(a) \\\n  x; \\\n  \\\n  { y\n"},
    {"an #endif comment running over the line end", "#ifdef NEVER\n#endif /* a\n { b */ int x_e;\n",
     "#ifdef NEVER\n#endif\n\n"},
    {"a #define comment running over the line end", "#define M_A 1 /* a\n { b */ {\n",
     "#define M_A 1\n\n"},
    {"a function-like #define comment running over the line end", "#define M_F(x) x /* a\n { b */ {\n",
     "#define M_F(x) x\n\n"},
    // what an editor or a merge leaves: each line costs only itself
    {"conflict markers around both sides", "<<<<<<< HEAD\nint ours(void) { return 1; }\n=======\n"
     "int theirs(void) { return 2; }\n>>>>>>> branch\n",
     "\nint ours(void) { return 1; }\n\nint theirs(void) { return 2; }\n\n"},
    {"diff3 conflict markers", "<<<<<<< ours\nint a_o;\n||||||| base\nint a_b;\n=======\nint a_t;\n>>>>>>>\n",
     "\nint a_o;\n\nint a_b;\n\nint a_t;\n\n"},
    {"a stray comment closer", "int s_t;\n*/\n", "int s_t;\nint s_u;\n"},
    {"a stray comment closer after words", "int s_t;\n   end of a note */\n", "int s_t;\nint s_u;\n"},
    {"a line starting =", "int s_t;\n= 3;\n", "int s_t;\nint s_u;\n"},
    {"a line starting /", "int s_t;\n/ 2) {\n", "int s_t;\nint s_u;\n"},
    {"#elif as a compiler takes it", "#if 0\nint hidden(void) { return 1; }\n#elif 1\nint shown(void) { return 2; }\n"
     "#else\nint hidden_too(void) { return 3; }\n#endif\n",
     "#if 0\nint hidden(void) { return 1; }\n#endif\nint shown(void) { return 2; }\n"
     "#if 0\nint hidden_too(void) { return 3; }\n#endif\n"},
    // a parameter list never closed ends before the next definition's head
    {"a parameter list never closed", "static int f_pl(int a,\n", "static int f_pl;\n"},
    {"a parameter list never closed over lines", "static int f_pl(int a,\n    int b,\n", "static int f_pl;\n    int f_b;\n"},
    // a stray #else or #endif costs only its line: the one line without
    // which the directives nest is the stray one
    {"a stray #endif in nested levels", "#ifndef G_S\n#define G_S\n#if 1\n#endif\n#if 0\nint hidden(void) { return 1; }\n"
     "#else\nint shown(void) { return 2; }\n#endif\n#elif 1\nint hidden_too(void) { return 3; }\n#endif\n#endif\n",
     "#ifndef G_S\n#define G_S\n#if 1\n\n#if 0\nint hidden(void) { return 1; }\n#else\nint shown(void) { return 2; }\n"
     "#endif\n#elif 1\nint hidden_too(void) { return 3; }\n#endif\n#endif\n"},
    {"a stray #else no level takes", "#if 1\nint a_one(void) { return 1; }\n#endif\n#else\nint a_two(void) { return 2; }\n",
     "#if 1\nint a_one(void) { return 1; }\n#endif\n\nint a_two(void) { return 2; }\n"},
    {"an #else before another #else of its level", "#if 1\nint a_one(void) { return 1; }\n#else\n"
     "int a_two(void) { return 2; }\n#else\nint hidden(void) { return 3; }\n#endif\n",
     "#if 1\nint a_one(void) { return 1; }\n\nint a_two(void) { return 2; }\n#else\nint hidden(void) { return 3; }\n"
     "#endif\n"},
    {"an #else after the #else of a hidden level", "#if 0\nint hidden(void) { return 1; }\n#else\n"
     "int a_two(void) { return 2; }\n#else\nint a_three(void) { return 3; }\n#endif\n",
     "#if 0\nint hidden(void) { return 1; }\n#else\nint a_two(void) { return 2; }\n\nint a_three(void) { return 3; }\n"
     "#endif\n"},
    // defined without its parentheses is a term worth 1, in #if and #elif
    // alike, whatever name follows it
    {"#elif defined without parentheses", "#if 0\nint hidden(void) { return 1; }\n#elif defined NEVER_D\n"
     "int shown(void) { return 2; }\n#else\nint hidden_too(void) { return 3; }\n#endif\n",
     "#if 0\nint hidden(void) { return 1; }\n#endif\nint shown(void) { return 2; }\n"
     "#if 0\nint hidden_too(void) { return 3; }\n#endif\n"},
    {"#if defined without parentheses", "#if defined NEVER_D\nint shown(void) { return 1; }\n#else\n"
     "int hidden(void) { return 2; }\n#endif\n",
     "\nint shown(void) { return 1; }\n#if 0\nint hidden(void) { return 2; }\n#endif\n"},
    {"#if !defined without parentheses", "#if !defined NEVER_D\nint shown(void) { return 1; }\n#else\n"
     "int hidden(void) { return 2; }\n#endif\n",
     "\nint shown(void) { return 1; }\n#if 0\nint hidden(void) { return 2; }\n#endif\n"},
    {"#if defined without parentheses and another term", "#if defined NEVER_D && X_ON\nint shown(void) { return 1; }\n"
     "#else\nint hidden(void) { return 2; }\n#endif\n",
     "\nint shown(void) { return 1; }\n#if 0\nint hidden(void) { return 2; }\n#endif\n"},
    {"#if defined of a name the file defines", "#define D_ON\n#if defined D_ON\nint shown(void) { return 1; }\n"
     "#else\nint hidden(void) { return 2; }\n#endif\n",
     "#define D_ON\n\nint shown(void) { return 1; }\n#if 0\nint hidden(void) { return 2; }\n#endif\n"},
    {"#if defined without parentheses, nested", "#if !defined NEVER_D\n#if defined(NEVER_E)\n"
     "int hidden(void) { return 1; }\n#elif defined (NEVER_F)\nint shown(void) { return 2; }\n#else\n"
     "int hidden_too(void) { return 3; }\n#endif\n#endif\n",
     "\n#if 0\nint hidden(void) { return 1; }\n#endif\nint shown(void) { return 2; }\n"
     "#if 0\nint hidden_too(void) { return 3; }\n#endif\n\n"},
    {"#elif after a true #elif", "#if 0\n#elif defined(NEVER)\nint hidden(void) { return 1; }\n#elif 1\n"
     "int shown(void) { return 2; }\n#elif 1\nint hidden_too(void) { return 3; }\n#endif\n",
     "\n\n\n\nint shown(void) { return 2; }\n\n\n\n"},
};

// The functions after a construct, and their rows.
const std::string after_text = "int after_one(void) { return 1; }\nint after_two(void) { return 2; }\n";

const std::string java_after = "  int afterOne() { return 1; }\n  int afterTwo() { return 2; }\n";

// Each Java construct, in a class and in a nested class, lists as its twin,
// and the methods after it are listed.
template <typename Construct, size_t N>
void expect_java_twins(const Construct (&constructs)[N])
{
    for (const auto &c : constructs) {
        for (const std::string &outer : {std::string("class A {\n"), std::string("class A {\n static class B {\n")}) {
            const std::string close = outer.size() > 10 ? "}\n}\n" : "}\n";
            const std::string twin = anal_test::function_list(lang_java, "A.java", outer + c.twin + java_after + close);
            const std::string tags = anal_test::function_list(lang_java, "A.java", outer + c.text + java_after + close);
            EXPECT_EQ(tags, twin) << c.name;
            EXPECT_NE(tags.find("afterTwo"), std::string::npos) << c.name << "\n" << tags;
        }
    }
}

// The source of a construct nested as the wrapper says ("" file scope,
// "namespace n {", "extern \"C\" {", "struct W {"), the functions after it.
std::string nested(const std::string &wrapper, const std::string &construct)
{
    if (wrapper.empty()) return construct + after_text;
    const std::string close = wrapper[0] == 's' ? "};\n" : "}\n";
    return wrapper + "\n" + construct + after_text + close + "int after_three(void) { return 3; }\n";
}

// The languages of the C family, each with the places a construct is
// nested in (nested's wrappers).
const struct {
    const char *language;
    int lang;
    const char *file;
    const char *wrappers[4];
} c_languages[] = {
    {"C", lang_c, "a.c", {""}},
    {"Pro*C", lang_proc, "a.pc", {""}},
    {"C++", lang_c, "a.cpp", {"", "namespace n {", "extern \"C\" {", "struct W {"}},
};

TEST(ReaderConstructs, ListedAsTheirTwins)
{
    for (const auto &l : c_languages) {
        for (const char *wrapper : l.wrappers) {
            if (wrapper == nullptr) continue;
            for (const auto &c : c_constructs) {
                const std::string where = std::string(l.language) + ", " + c.name + ", in '" + wrapper + "'";
                const std::string twin = anal_test::function_list(l.lang, l.file, nested(wrapper, c.twin));
                const std::string tags = anal_test::function_list(l.lang, l.file, nested(wrapper, c.text));
                EXPECT_EQ(tags, twin) << where;
                EXPECT_NE(tags.find("after_two"), std::string::npos) << where << "\n" << tags;
            }
        }
    }
}

// A parameter list never closed before what no list holds in C++ (a
// namespace, a template, an extern "C" block, a macro word with its group
// and body, the "}" of the class or namespace around it) costs only its
// line.
TEST(ReaderConstructs, ParameterListNeverClosedInCpp)
{
    const char *const followers[] = {
        "namespace m {\nint in_m(void) { return 1; }\n}\n",
        "template <typename T> T t_f(T a) { return a; }\n",
        "extern \"C\" {\nint in_c(void) { return 1; }\n}\n",
        "TEST(s, t) {\n  f();\n}\n",
    };
    for (const char *wrapper : {"", "namespace n {", "extern \"C\" {"}) {
        for (const char *follower : followers) {
            const std::string tags =
                anal_test::function_list(lang_c, "a.cpp", nested(wrapper, std::string("int f_pl(int a,\n") + follower));
            EXPECT_EQ(tags, anal_test::function_list(lang_c, "a.cpp", nested(wrapper, std::string("int f_pl;\n") + follower)))
                << wrapper << " " << follower;
        }
    }
    const std::string in_class = "struct W {\n  int w(int a,\n  int v() { return 1; }\n};\nint after(void) { return 2; }\n";
    EXPECT_EQ(anal_test::function_list(lang_c, "a.cpp", in_class),
              "a.cpp 1 W:()\na.cpp 3 v'()\na.cpp 5 after()\n");
    const std::string at_close = "struct W {\n  int w(int a,\n};\nint after(void) { return 2; }\n";
    EXPECT_EQ(anal_test::function_list(lang_c, "a.cpp", at_close), "a.cpp 1 W:()\na.cpp 4 after()\n");
}

// A construct never closed, or cut by the end of the file: the function
// before it is listed; one never closed costs no function after it.
TEST(ReaderConstructs, NeverClosedOrCutByTheEndOfTheFile)
{
    for (const auto &c : c_constructs) {
        const std::string text = c.text;
        for (size_t cut = text.find('\n'); cut != std::string::npos; cut = text.find('\n', cut + 1)) {
            for (const size_t at : {cut, cut + 1}) {
                const std::string source = "int k(void) { return 0; }\n" + text.substr(0, at);
                const std::string tags = anal_test::function_list(lang_c, "a.cpp", source);
                EXPECT_EQ(tags.substr(0, 12), "a.cpp 1 k()\n") << c.name << " cut at " << at << "\n" << tags;
            }
        }
    }
    const struct {
        const char *name;
        const char *text;
        bool after_listed;  // false: the text hides all after it
    } open_cases[] = {
        {"a string continued onto a %: line, never closed", "static const char *s_a = \"first \\\n%:if 0\n", true},
        {"a string continued onto a # line, never closed", "static const char *s_a = \"first \\\n#if 0 {\n", true},
        {"a string whose escaped quote cp932 takes, never closed", "static const char *s_d = \"\xE3\x81\x81\\\" {\n",
         true},
        {"an #if comment never closed", "#if 1 /* a\n b && 0\n", false},
    };
    for (const auto &c : open_cases) {
        const std::string source = std::string("int k(void) { return 0; }\n") + c.text + after_text;
        const std::string tags = anal_test::function_list(lang_c, "a.cpp", source);
        EXPECT_EQ(tags.substr(0, 12), "a.cpp 1 k()\n") << c.name << "\n" << tags;
        EXPECT_EQ(tags.find("after_two") != std::string::npos, c.after_listed) << c.name << "\n" << tags;
    }
}

// An #if past 16 KB is decided on all of it: a chain of 2,000 terms that
// ends false hides its function, on one line (that the loader cuts into
// pieces) and over continued lines.
TEST(ReaderConstructs, LongIfDecidedOnAllOfIt)
{
    std::string chain, continued;
    for (int i = 0; i < 2000; ++i) chain += "1 && ";
    for (int i = 0; i < 200; ++i) continued += "1 && 1 && 1 && 1 && 1 && 1 && 1 && 1 && 1 && 1 && \\\n";
    for (const std::string &terms : {chain, continued}) {
        for (const char *last : {"0", "1"}) {
            const std::string source = "#if " + terms + last + "\nint hidden(void) { return 1; }\n#endif\n" + after_text;
            const std::string tags = anal_test::function_list(lang_c, "a.c", source);
            EXPECT_EQ(tags.find("hidden") != std::string::npos, last[0] == '1') << terms.size() << " " << last;
            EXPECT_NE(tags.find("after_two"), std::string::npos) << tags;
        }
    }
}

// Java has no directives spelt with digraphs or trigraphs, and a text block
// holds no directive however its lines begin; __asm is a name there.  What
// a merge or an editor leaves costs only its own line, as in C.
TEST(ReaderConstructs, JavaTextBlocksHoldNoDirectives)
{
    const reader_construct java_constructs[] = {
        {"a text block holding a %: line", "  String s = \"\"\"\n%:if 0\n  \"\"\";\n", "  String s = \"\"\"\nx\n  \"\"\";\n"},
        {"a text block holding a ?\?= line", "  String s = \"\"\"\n?\?=if 0\n  \"\"\";\n", "  String s = \"\"\"\nx\n  \"\"\";\n"},
        {"a text block holding # lines", "  String s = \"\"\"\n#if 0\n#define X {\n  \"\"\";\n",
         "  String s = \"\"\"\nx\nx\n  \"\"\";\n"},
        {"a text block continued by a backslash onto a # line", "  String s = \"\"\"\n  a \\\n#if 0\n  \"\"\";\n",
         "  String s = \"\"\"\n  a x\nx\n  \"\"\";\n"},
        {"methods named __asm and _asm", "  int __asm(int a) { return a; }\n  int _asm; int g() { _asm = 1; return 2; }\n",
         "  int __asm(int a) { return a; }\n  int _asm; int g() { _asm = 1; return 2; }\n"},
        {"conflict markers around both sides", "<<<<<<< HEAD\n  int ours() { return 1; }\n=======\n"
         "  int theirs() { return 2; }\n>>>>>>> branch\n",
         "\n  int ours() { return 1; }\n\n  int theirs() { return 2; }\n\n"},
        {"a stray comment closer", "  int t;\n  */\n", "  int t;\n  int u;\n"},
        {"a line starting =", "  int t;\n=======x\n", "  int t;\n  int u;\n"},
    };
    expect_java_twins(java_constructs);
}

// What an editor leaves in a file's bytes, read as a compiler reads them:
// a byte-order mark at the file's start, NUL bytes (ignored), lines ended
// by CR alone after a "//" comment or a directive, a "//" comment longer than a piece the
// loader cuts, a backslash that splices a name; in Java a unicode escape of
// a line end in a "//" comment and of a backslash in a string.
struct byte_construct {
    const char *name;
    std::string text;  // the construct as written
    std::string twin;  // as the compiler sees it, on as many lines
};

// A "//" comment whose "{" stands after the loader's cut, and its twin: the
// cut piece ended by a line feed, the rest a comment of its own.
byte_construct long_comment(const std::string &head, const std::string &tail)
{
    const std::string line = head + "// " + std::string(2100, 'x') + " {\n";
    const size_t cut = line_piece_size - 1;
    return {"a line comment over a piece with a brace after the cut", line + tail,
            line.substr(0, cut - 1) + "\n//" + line.substr(cut - 1) + tail};
}

const std::string nul(1, '\0');

// The bytes of C and C++ (Pro*C reads them as C).
const byte_construct c_bytes[] = {
    {"a NUL in a block comment", "static int f_n(int a) { return a; /* x " + nul + " { */ }\n",
     "static int f_n(int a) { return a; /* x   { */ }\n"},
    {"a NUL at a line's start", nul + "static int f_n(int a) {\n" + nul + "  return a;\n}\n",
     " static int f_n(int a) {\n   return a;\n}\n"},
    {"a NUL in a literal", "static int f_n(int a) { g(\"" + nul + "{\"); return a; }\n",
     "static int f_n(int a) { g(\" {\"); return a; }\n"},
    {"CR-only lines with a line comment", "static int f_r(int a) { // c {\r  return a;\r}\r",
     "static int f_r(int a) { /* c { */\r  return a;\r}\r"},
    {"CR-only lines, a line comment at the end", "static int f_r(int a) {\r  return a; // c {\r}\r// d\r",
     "static int f_r(int a) {\r  return a; /* c { */\r}\r/* d */\r"},
    // a CR alone ends a directive line as it ends any other
    {"a CR-only #define line with a block comment", "#define F_X 1 /* c { */\rstatic int f_r(int a) {\r  return a;\r}\r",
     "int f_x = 1; /* c { */\rstatic int f_r(int a) {\r  return a;\r}\r"},
    {"a CR-only #define line", "#define F_X 1\rstatic int f_r(int a) {\n  return a;\n}\n",
     "int f_x = 1;\rstatic int f_r(int a) {\n  return a;\n}\n"},
    {"a CR-only #if line with a block comment", "#if 1 /* c */ && 1\rstatic int f_r(int a) {\r  return a;\r}\n#endif\n",
     "\rstatic int f_r(int a) {\r  return a;\r}\n\n"},
    {"a CR-only #include line with a block comment, a brace after it",
     "#include \"a.h\" /* c */\rstatic int f_r(int a) {\n  return a;\n}\n",
     "/* c */\rstatic int f_r(int a) {\n  return a;\n}\n"},
    {"a CR-only #if 0 line with a block comment", "#if 0 /* c */\rstatic int f_h(int a) {\r  return a;\r}\n#endif\n",
     "\n\n"},
    long_comment("static int f_l(int a) { ", "  return a;\n}\n"),
    {"a name spliced by a backslash", "static int lx_sp\\\nlit(int a) {\n  return a;\n}\n",
     "static int lx_split\n(int a) {\n  return a;\n}\n"},
    {"a name spliced twice", "static int lx_\\\nsp\\\nlit(int a) { return a; }\n",
     "static int lx_split\n\n(int a) { return a; }\n"},
};

// The bytes of Java, in a class.
const byte_construct java_bytes[] = {
    {"a NUL in a block comment", "  int f() { return 1; /* x " + nul + " { */ }\n",
     "  int f() { return 1; /* x   { */ }\n"},
    {"a NUL at a line's start", nul + " int f() {\n" + nul + "  return 1;\n  }\n",
     "  int f() {\n   return 1;\n  }\n"},
    {"CR-only lines with a line comment", "  int f() { // c {\r    return 1;\r  }\r",
     "  int f() { /* c { */\r    return 1;\r  }\r"},
    long_comment("  int f() { ", "    return 1;\n  }\n"),
    {"a unicode line feed in a line comment", "  int f(int a) { // c \\u000a if (a > 0) {\n    return 1; }\n"
     "    return 0;\n  }\n",
     "  int f(int a) { /* c */ if (a > 0) {\n    return 1; }\n    return 0;\n  }\n"},
    {"an escaped backslash before u000a in a line comment", "  int f(int a) { // c \\\\u000a {\n    return 0;\n  }\n",
     "  int f(int a) { /* c */\n    return 0;\n  }\n"},
    {"a unicode backslash in a string of an anonymous class of a field",
     "  Object o = new Object() {\n    String s = \"\\u005c\"{\";\n    int a() { return 1; }\n  };\n",
     "  Object o = new Object() {\n    String s = \"x{\";\n    int a() { return 1; }\n  };\n"},
};

TEST(ReaderConstructs, BytesReadAsTheCompilerReadsThem)
{
    for (const auto &l : c_languages) {
        for (const char *wrapper : l.wrappers) {
            if (wrapper == nullptr) continue;
            const std::string where = std::string(l.language) + ", in '" + wrapper + "', ";
            for (const auto &c : c_bytes) {
                const std::string twin = anal_test::function_list(l.lang, l.file, nested(wrapper, c.twin));
                const std::string tags = anal_test::function_list(l.lang, l.file, nested(wrapper, c.text));
                EXPECT_EQ(tags, twin) << where << c.name;
                EXPECT_NE(tags.find("after_two"), std::string::npos) << where << c.name << "\n" << tags;
            }
            // a byte-order mark before the file's first construct
            const std::string plain = nested(wrapper, "static int f_m(int a) { return a; }\n");
            EXPECT_EQ(anal_test::function_list(l.lang, l.file, "\xEF\xBB\xBF" + plain),
                      anal_test::function_list(l.lang, l.file, plain))
                << where << "a byte-order mark";
        }
    }
    expect_java_twins(java_bytes);
    for (const char *head : {"class M {\n", "public final class M extends N {\n"}) {
        const std::string plain = std::string(head) + "  int f() { return 1; }\n" + java_after + "}\n";
        EXPECT_EQ(anal_test::function_list(lang_java, "M.java", "\xEF\xBB\xBF" + plain),
                  anal_test::function_list(lang_java, "M.java", plain))
            << head;
    }
}

// A construct of bytes cut by the end of the file at each of its line ends
// (LF or a CR alone), or never closed: the function before it is listed;
// one never closed costs no function after it.
TEST(ReaderConstructs, BytesNeverClosedOrCutByTheEndOfTheFile)
{
    for (const auto &c : c_bytes) {
        for (size_t cut = c.text.find_first_of("\n\r"); cut != std::string::npos;
             cut = c.text.find_first_of("\n\r", cut + 1)) {
            for (const size_t at : {cut, cut + 1}) {
                const std::string tags =
                    anal_test::function_list(lang_c, "a.cpp", "int k(void) { return 0; }\n" + c.text.substr(0, at));
                EXPECT_EQ(tags.substr(0, 12), "a.cpp 1 k()\n") << c.name << " cut at " << at << "\n" << tags;
            }
        }
    }
    for (const auto &c : java_bytes) {
        for (size_t cut = c.text.find_first_of("\n\r"); cut != std::string::npos;
             cut = c.text.find_first_of("\n\r", cut + 1)) {
            const std::string tags = anal_test::function_list(
                lang_java, "A.java", "class A {\n  int k() { return 0; }\n" + c.text.substr(0, cut + 1));
            EXPECT_EQ(tags.substr(0, 28), "A.java 1 A:()\nA.java 2 k'()\n")
                << c.name << " cut at " << cut << "\n" << tags;
        }
    }
    const struct {
        const char *name;
        int lang;
        std::string text;
        const char *listed;  // a row after the construct, or "" none
    } open_cases[] = {
        {"a block comment holding a NUL, never closed", lang_c, "/* x " + nul + " {\n" + after_text, ""},
        {"a string holding a NUL, never closed", lang_c, "static const char *s_n = \"" + nul + " {\n" + after_text,
         " after_two()"},
        {"a byte-order mark alone", lang_c, "\xEF\xBB\xBF", ""},
        {"a byte-order mark before a line feed", lang_c, "\xEF\xBB\xBF\n" + after_text, " after_two()"},
        {"a line comment ending the file on a CR", lang_c, after_text + "// c {\r", " after_two()"},
        {"CR-only lines after a directive with a line comment", lang_c,
         "#define F_X 1 // c {\rstatic int f_r(int a) { return a; }\r" + after_text, " f_r()"},
        {"a unicode line feed ending a line comment at the file's end", lang_java,
         "class A {\n  int f() { return 1; } // c \\u000a", " f'()"},
        {"a unicode backslash in a string never closed", lang_java,
         "class A {\n  String s = \"\\u005c\";\n  int f() { return 1; }\n}\n", " f'()"},
    };
    for (const auto &c : open_cases) {
        const std::string tags = anal_test::function_list(c.lang, c.lang == lang_java ? "A.java" : "a.c", c.text);
        if (c.listed[0] == '\0') EXPECT_EQ(tags.find("after"), std::string::npos) << c.name << "\n" << tags;
        else EXPECT_NE(tags.find(c.listed), std::string::npos) << c.name << "\n" << tags;
    }
}

// A name that holds a named character (\N{...}) is listed whole.
TEST(ReaderConstructs, NamedCharacterInAName)
{
    const std::string tags = anal_test::function_list(
        lang_c, "a.cpp", "static int caf\\N{LATIN SMALL LETTER E}(int a) {\n  return a;\n}\n" + after_text);
    EXPECT_EQ(tags, "a.cpp 1 caf\\N{LATIN SMALL LETTER E}()\na.cpp 4 after_one()\na.cpp 5 after_two()\n");
}

// The bytes of a fixture file ("" when it is missing).
std::string fixture_bytes(const char *name)
{
    std::string bytes;
    FILE *fp = fopen((std::string(VOK_ANAL_FIXTURES "/") + name).c_str(), "rb");
    if (fp == nullptr) return bytes;
    for (int c; (c = fgetc(fp)) != EOF;) bytes += (char)c;
    fclose(fp);
    return bytes;
}

// The bytes one after another in one file (also a seed of the analyser's
// fuzz target): every function is listed in its namespace.
TEST(ReaderConstructs, BytesInOneFile)
{
    const std::string tags = anal_test::function_list(lang_c, "reader_bytes.cpp", fixture_bytes("reader_bytes.cpp"));
    for (const char *name : {"keep_1'", "keep_2'", "keep_3'", "keep_4'", "keep_5'", "keep_6'",
                             "keep_7\\N{DIGIT SEVEN}'", "keep_8'", "keep_9", "keep_10'"}) {
        EXPECT_NE(tags.find(std::string(" ") + name + "()\n"), std::string::npos) << name << "\n" << tags;
    }
}

// The constructs one after another in one file (also a seed of the
// analyser's fuzz target): every function after them is listed, in its
// namespace, and those they hide are not.
TEST(ReaderConstructs, AllInOneFile)
{
    const std::string tags = anal_test::function_list(lang_c, "reader_constructs.cpp",
                                                      fixture_bytes("reader_constructs.cpp"));
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        EXPECT_NE(tags.find(" keep_" + std::to_string(k) + "'()\n"), std::string::npos) << k << "\n" << tags;
    }
    EXPECT_NE(tags.find(" keep_11()\n"), std::string::npos) << tags;
    EXPECT_EQ(tags.find("hidden"), std::string::npos) << tags;
}

}  // namespace
