// Constructs of today's C++ that real libraries put before their functions
// (a lambda among template parameters, requires clauses, attributes and
// macros around a class's name, blocks that macros open): each is listed,
// and every function after it is listed as if it were not there, at its
// own line and depth, with no report; cut by the end of the file, each is
// reported once.
#include <gtest/gtest.h>

#include <string>

#include "anal_support.h"

namespace {

// One row of the table walked by ListedAsIfTheyWereNotThere; name is printed only when a check
// fails, so it can repeat a neighbour's wording without harm.
struct construct_case {
    const char *name;
    // The extension alone decides the language here: every case is passed with language 0, and
    // only the file name differs between C and C++.
    const char *file;  // a.c read as C, a.cpp as C++ (the same reader)
    // Whole input, lines split on '\n'; the line numbers in tags count from 1 at its first
    // character.
    std::string source;
    // Expected output, compared byte for byte, so each row needs its trailing '\n' and the rows
    // must come in source order.
    std::string tags;  // the tag lines after the file header
};

// For each case, the listed functions must match exactly, and the analyser's output after that
// call must hold no code(" marker, which this test reads as a report.
TEST(Constructs, ListedAsIfTheyWereNotThere)
{
    const std::string extern_block =
        "namespace n {\n%s\nint lm_e(int a) { return a; }\n}\nint f() { return 1; }\nint g() { return 2; }\n}\n"
        "int h() { return 3; }\n";
    // Shared by all three openers. lm_e, f and g each carry one apostrophe, the same depth as
    // directly inside n, so an extern "C", extern "C++" or export block is expected to add no
    // depth and no row of its own. h, past n's brace, has none.
    const std::string extern_tags = "a.cpp 1 □n:()\na.cpp 3 lm_e'()\na.cpp 5 f'()\na.cpp 6 g'()\na.cpp 8 h()\n";
    // Copies the template before replacing, so each opener starts from an unchanged extern_block
    // and the cases cannot leak into one another.
    auto with_block = [&](const std::string &opener) {
        std::string s = extern_block;
        // Replaces exactly the two characters of %s. The template holds one such placeholder, so
        // the first find is the only one.
        return s.replace(s.find("%s"), 2, opener);
    };
    const std::string treq = "template <typename T>\nT lm_treq(T a) requires %s { return a; }\nint z() { return 0; }\n";
    auto with_constraint = [&](const std::string &constraint) {
        std::string s = treq;
        return s.replace(s.find("%s"), 2, constraint);
    };
    // In the tags, a name marked □ is a namespace and a name ending in ':' opens a scope. A scope
    // gets one colon more than its depth, and a function gets one apostrophe per enclosing scope.
    // For example, "□b::" sits inside "□a:", and "f''" sits inside both.
    const construct_case cases[] = {
        {"a lambda default template argument with a <", "a.cpp",
         "template <typename T, auto Cmp = [](T a, T b) { return a < b; }>\nbool lm_lt(T a, T b) { return Cmp(a, b); }\n"
         "int f(void) { return 1; }\nint g(void) { return 2; }\nint h(int x) { return x >> 1; }\nint k(void) { return 4; }\n",
         "a.cpp 1 lm_lt()\na.cpp 3 f()\na.cpp 4 g()\na.cpp 5 h()\na.cpp 6 k()\n"},
        {"a requires clause after a member's list", "a.cpp",
         "namespace n {\nstruct S {\n  void set(T a) requires C<T> { v = a; }\n};\nint g() { return 2; }\n}\n"
         "void Lower(int *s) {\n  return;\n}\nvoid Up() { }\n",
         "a.cpp 1 □n:()\na.cpp 2 S::()\na.cpp 3 set''()\na.cpp 5 g'()\na.cpp 7 Lower()\na.cpp 10 Up()\n"},
        {"namespace a::inline b", "a.cpp",
         "namespace lm::inline v2 { int lm_v2() { return 2; } }\nint f() { return 1; }\nnamespace n {\n"
         "int g() { return 2; }\n}\nint h() { return 3; }\n",
         "a.cpp 1 □lm:()\na.cpp 1 □v2::()\na.cpp 1 lm_v2''()\na.cpp 2 f()\na.cpp 3 □n:()\na.cpp 4 g'()\na.cpp 6 h()\n"},
        {"__attribute__ between struct and its name", "a.c",
         "struct __attribute__((packed)) hdr { int a; char b; };\nstatic int tbl[sizeof(struct hdr)];\n"
         "int f(void) { return 1; }\n",
         "a.c 1 hdr:()\na.c 3 f()\n"},
        {"__attribute__ between struct and its name before a call", "a.c",
         "struct __attribute__((packed)) hdr { int a; char b; };\nstatic int n = get(1);\nint f(void) { return 1; }\n",
         "a.c 1 hdr:()\na.c 3 f()\n"},
        {"alignas between struct and its name", "a.cpp",
         "struct alignas(64) lm_line { char b[64]; };\nstatic unsigned char s[sizeof(double) * 4];\n"
         "int f(void) { return 1; }\n",
         "a.cpp 1 lm_line:()\na.cpp 3 f()\n"},
        {"alignas between struct and its name before namespaces", "a.cpp",
         "struct alignas(64) lm_line { char b[64]; };\nnamespace a { namespace b {\nint f(void) { return 1; }\n} }\n"
         "int g() { return 2; }\n",
         "a.cpp 1 lm_line:()\na.cpp 2 □a:()\na.cpp 2 □b::()\na.cpp 3 f''()\na.cpp 5 g()\n"},
        {"extern \"C\" block in a namespace", "a.cpp", with_block("extern \"C\" {"), extern_tags},
        {"extern \"C++\" block in a namespace", "a.cpp", with_block("extern \"C++\" {"), extern_tags},
        {"export block in a namespace", "a.cpp", with_block("export {"), extern_tags},
        {"requires clause of a concept and a group", "a.cpp", with_constraint("std::integral<T> && (sizeof(T) > 1)"),
         "a.cpp 1 lm_treq()\na.cpp 3 z()\n"},
        {"requires clause of a requires expression", "a.cpp", with_constraint("requires(T x) { x + x; }"),
         "a.cpp 1 lm_treq()\na.cpp 3 z()\n"},
        {"requires clause of a concept", "a.cpp", with_constraint("std::integral<T>"),
         "a.cpp 1 lm_treq()\na.cpp 3 z()\n"},
        {"requires clauses after template parameters and a trailing type", "a.cpp",
         "template <typename T> requires (sizeof(T) > 1) && C<T>\nT lm_t2(T a) { return a; }\n"
         "template <typename T> requires std::integral<T> class Q { int q() { return 1; } };\n"
         "auto lm_t3(int a) -> int requires true { return a; }\nint z() { return 0; }\n",
         "a.cpp 1 lm_t2()\na.cpp 3 Q:()\na.cpp 3 q'()\na.cpp 4 lm_t3()\na.cpp 5 z()\n"},
        {"requires requires after template parameters", "a.cpp",
         "template <typename T> requires requires(T x) { x + x; }\nT lm_t2(T a) { return a; }\nint z() { return 0; }\n",
         "a.cpp 1 lm_t2()\na.cpp 3 z()\n"},
        {"requires requires after a trailing type", "a.cpp",
         "auto lm_t3(int a) -> int requires requires(int x) { x + 1; } { return a; }\nint y() { return 0; }\n",
         "a.cpp 1 lm_t3()\na.cpp 2 y()\n"},
        {"an attribute between the name and the list", "a.cpp",
         "int lm_decl_attr [[gnu::noinline]] (int a) { return a; }\nint z() { return 0; }\n",
         "a.cpp 1 lm_decl_attr()\na.cpp 2 z()\n"},
        {"explicit with a condition", "a.cpp",
         "template <class T> class W {\n  template <class U> explicit(!std::is_convertible_v<U, T>) LmW(U &&u) : v(u) {}\n"
         "  T v;\n};\nint z() { return 0; }\n",
         "a.cpp 1 W:()\na.cpp 2 LmW'()\na.cpp 5 z()\n"},
        {"decltype(auto)", "a.cpp", "template <typename E>\ndecltype(auto) g1(E e) { return e; }\nint z() { return 0; }\n",
         "a.cpp 1 g1()\na.cpp 3 z()\n"},
        {"decltype(auto) after a macro word alone on its line", "a.cpp",
         "ABSL_NAMESPACE_BEGIN\ndecltype(auto) lm_da(int &x) { return x; }\nint z() { return 0; }\n",
         "a.cpp 2 lm_da()\na.cpp 3 z()\n"},
        {"a result-type macro after a macro word alone on its line", "a.cpp",
         "ABSL_NAMESPACE_BEGIN\nLM_EXPORT(int) lm_exp_t(int a) { return a; }\nint z() { return 0; }\n",
         "a.cpp 2 lm_exp_t()\na.cpp 3 z()\n"},
        {"two macro words before a class's name", "a.cpp",
         "class MY_ABSTRACT MY_EXPORT node2 { int f2() { return 2; } };\nint after(void) { return 0; }\n",
         "a.cpp 1 node2:()\na.cpp 1 f2'()\na.cpp 2 after()\n"},
        {"two list-0 words before a class's name", "a.cpp",
         "class WINBASEAPI FAR node2 : public B { int f2() { return 2; } };\nint after(void) { return 0; }\n",
         "a.cpp 1 node2:()\na.cpp 1 f2'()\na.cpp 2 after()\n"},
        {"a macro word opening a block at file scope", "a.cpp",
         "#include <x.h>\nTOML_NS_START {\nint f1(void) { return 1; }\nint f2(void) { return 2; }\n}\nTOML_NS_END;\n"
         "int f3(void) { return 3; }\n",
         "a.cpp 3 f1()\na.cpp 4 f2()\na.cpp 7 f3()\n"},
        {"blocks nested in namespaces", "a.cpp",
         "namespace a { extern \"C\" { namespace b { int f() { return 1; } } int g() { return 2; } } int h() { return 3; } }\n"
         "namespace c {\nTOML_NS_START {\nextern \"C++\" {\nexport {\nint k() { return 4; }\n}\n}\n}\nint m() { return 5; }\n}\n"
         "int n() { return 6; }\n",
         "a.cpp 1 □a:()\na.cpp 1 □b::()\na.cpp 1 f''()\na.cpp 1 g'()\na.cpp 1 h'()\na.cpp 2 □c:()\na.cpp 6 k'()\n"
         "a.cpp 10 m'()\na.cpp 12 n()\n"},
        {"requires as a name of C", "a.c",
         "int requires(int x) { return x; }\nint g(void) { int requires = 1; return requires; }\n",
         "a.c 1 requires()\na.c 2 g()\n"},
        {"Japanese names", "a.cpp",
         "class MY_EXPORT 日本 { int f() { return 1; } };\nnamespace 名前::inline 版 { int 関数() { return 2; } }\n"
         "template <typename T> T 関数2(T a) requires 概念<T> && 条件 { return a; }\nTOML_NS_START {\n"
         "int 表() { return 4; }\n}\nint g() { return 3; }\n",
         "a.cpp 1 日本:()\na.cpp 1 f'()\na.cpp 2 □名前:()\na.cpp 2 □版::()\na.cpp 2 関数''()\na.cpp 3 関数2()\n"
         "a.cpp 5 表()\na.cpp 7 g()\n"},
        {"alignas and an attribute between struct and its name", "a.cpp",
         "struct alignas(8) [[nodiscard]] three { int m3() { return 3; } };\nint z() { return 0; }\n",
         "a.cpp 1 three:()\na.cpp 1 m3'()\na.cpp 2 z()\n"},
        {"an attribute between struct and its name in a namespace", "a.cpp",
         "namespace n {\nstruct [[nodiscard]] X { int m() { return 1; } };\n}\nint z() { return 0; }\n",
         "a.cpp 1 □n:()\na.cpp 2 X::()\na.cpp 2 m''()\na.cpp 4 z()\n"},
        {"an attribute between struct and its name in C", "a.c",
         "typedef struct [[deprecated]] lm_t { int a; } lm_t;\nint z(void) { return 0; }\n", "a.c 1 lm_t:()\na.c 2 z()\n"},
        {"export namespace in a namespace", "a.cpp",
         "namespace n {\nexport namespace e { int a() { return 3; } }\nint b() { return 1; }\n}\nint c() { return 2; }\n",
         "a.cpp 1 □n:()\na.cpp 2 □e::()\na.cpp 2 a''()\na.cpp 3 b'()\na.cpp 5 c()\n"},
        {"exported declarations of a module", "a.cpp",
         "export module m;\nexport namespace e { int a() { return 3; } }\nexport template <typename T> T t(T a) { return a; }\n"
         "export int c() { return 2; }\nexport class K { int k() { return 1; } };\nint z() { return 0; }\n",
         "a.cpp 2 □e:()\na.cpp 2 a'()\na.cpp 3 t()\na.cpp 4 c()\na.cpp 5 K:()\na.cpp 5 k'()\na.cpp 6 z()\n"},
        {"export as a name of C", "a.c", "int export(int a) { return a; }\nint z(void) { return 0; }\n",
         "a.c 1 export()\na.c 2 z()\n"},
        {"using-declarations of operators", "a.cpp",
         "struct S : B {\nusing B::operator=;\n};\ntemplate <class... Ts> struct O : Ts... {\n  using Ts::operator()...;\n"
         "  int operator()(int a) { return a; }\n};\nint f(){return 1;}\nint g(){return 2;}\n",
         "a.cpp 1 S:()\na.cpp 4 O:()\na.cpp 6 operator()'()\na.cpp 8 f()\na.cpp 9 g()\n"},
        {"a digraph and a trigraph opening directives", "a.cpp",
         "%:define X 2\nnamespace a {\nint f(){return 1;}\n}\n?\?=define LM_TG 1\nstatic int g(void){return 1;}\n"
         "%:if 0\nint h(){return 1;}\n?\?=else\nint k(){return 2;}\n  %: endif\nint m(){return 3;}\n",
         "a.cpp 2 □a:()\na.cpp 3 f'()\na.cpp 6 g()\na.cpp 7 k()\na.cpp 11 m()\n"},
        {"macro words after a parameter list, the first with a group", "a.c",
         "static int f(int a) LM_A(1) LM_B { return a; }\nint g(int a) LM_A(1) LM_B(2) LM_C { return a; }\n"
         "int h(void) { return 2; }\n",
         "a.c 1 f()\na.c 2 g()\na.c 3 h()\n"},
        {"type words with a group before a C function's name", "a.c",
         "static unsigned _BitInt(24) f(int a){ return a; }\ntypeof(x) g(int a){ return a; }\n"
         "__typeof__(x) *h(int a){ return a; }\n_Atomic(int) k(int a){ return a; }\nint m(void){return 2;}\n",
         "a.c 1 f()\na.c 2 g()\na.c 3 h()\na.c 4 k()\na.c 5 m()\n"},
        {"a C function named like a type word", "a.c",
         "int typeof(int a) { return a; }\nint _BitInt(int a) { return a; }\nint m(void){return 2;}\n",
         "a.c 1 typeof()\na.c 2 _BitInt()\na.c 3 m()\n"},
        {"a macro word opening a block in a namespace", "a.cpp",
         "namespace t {\nTOML_NS_START {\nint f1(void) { return 1; }\n}\nTOML_NS_END;\nint f2(void) { return 2; }\n}\n"
         "int f3(void) { return 3; }\n",
         "a.cpp 1 □t:()\na.cpp 3 f1'()\na.cpp 6 f2'()\na.cpp 8 f3()\n"},
        // _Pragma as a declaration's first word is a macro call before it
        // (the row starts after it); inside a head it is stepped over
        {"_Pragma as a declaration's first word", "a.c",
         "_Pragma(\"pack(1)\")\nstruct S { int a; };\n_Pragma(\"x\")\nint g(int a) { return a; }\n"
         "int _Pragma(\"x\") h(int a) { return a; }\n",
         "a.c 2 S:()\na.c 4 g()\na.c 5 h()\n"},
        {"_Pragma as a member's first word", "a.cpp",
         "struct T {\n  _Pragma(\"x\") int m(int a) { return a; }\n  _Pragma(\"y\")\n  int n() { return 1; }\n};\n",
         "a.cpp 1 T:()\na.cpp 2 m'()\na.cpp 4 n'()\n"},
        // a word without a group after a list is an annotation only where
        // every word of its run is a macro's: before a lower-case word's
        // group it is a macro call, and the head is that word's
        {"a lone macro word before a lower-case word's group", "a.c",
         "X f(int a) LM_B lower(2) { return a; }\nint g(void) { return 1; }\n", "a.c 1 lower()\na.c 2 g()\n"},
        // rows that are no function: each costs only itself
        {"__if_exists after a line holding one macro word", "a.cpp",
         "LX_WORD\n__if_exists (x) {\nint f(int a) { return a; }\n}\nnamespace n {\nLX_WORD\n__if_not_exists (y) {\n"
         "int g(void) { return 1; }\n}\n}\nint h(void) { return 2; }\n",
         "a.cpp 3 f()\na.cpp 5 □n:()\na.cpp 8 g'()\na.cpp 11 h()\n"},
        {"clang block literals after a declarator's =", "a.c",
         "int (^blk)(int) = ^(int a) { return a + 1; };\nvoid (^b0)(void) = ^{ h(); };\n"
         "void (^b1)(int) = ^ (int a) {\n    if (a) {\n        g(a);\n    }\n};\n"
         "void f(void) { dispatch(^(int a) { g(a); }); }\nint g(void) { return 1; }\n",
         "a.c 8 f()\na.c 9 g()\n"},
        {"clang block literals in a namespace and a class", "a.cpp",
         "namespace n {\nint (^blk)(int) = ^(int a) { return a; };\nint f() { return 1; }\n}\n"
         "struct S {\n  void (^b)(void) = ^{ };\n  int m() { return 2; }\n};\n",
         "a.cpp 1 □n:()\na.cpp 3 f'()\na.cpp 5 S:()\na.cpp 7 m'()\n"},
        {"named characters in names", "a.cpp",
         "int x\\N{GREEK SMALL LETTER ALPHA}y(int a) { return a; }\nint g(void) { return 1; }\n"
         "struct S { int m\\N{LATIN SMALL LETTER B}(int a) { return a; } };\nint h(void) { return 2; }\n",
         "a.cpp 1 x\\N{GREEK SMALL LETTER ALPHA}y()\na.cpp 2 g()\na.cpp 3 S:()\n"
         "a.cpp 3 m\\N{LATIN SMALL LETTER B}'()\na.cpp 4 h()\n"},
    };
    // Every case runs two checks, and a failure in one does not stop the rest, since EXPECT_EQ
    // records a failure and continues.
    for (const auto &c : cases) {
        // Language 0 for every row; c.name becomes the failure message so the failing construct
        // can be found in the table.
        EXPECT_EQ(anal_test::function_list(0, c.file, c.source), c.tags) << c.name;
        // Read right after this case's function_list call, so the text checked belongs to this
        // case and not to an earlier one.
        const std::string code = anal_test::code_output();
        // On failure, the whole output is printed after the case name to show where the unexpected
        // report came from.
        EXPECT_EQ(code.find("code(\""), std::string::npos) << c.name << "\n" << code;
    }
}

// A word that is no keyword of the file's language is a name there: each
// keyword of one language (and C++'s words of a head with a group) as a
// function's name in every language, listed where it is no keyword; where
// it is one, only the function after it is listed.
TEST(Constructs, KeywordsOfOneLanguageAreNamesInAnother)
{
    // Twenty words: control-flow keywords shared by C and Java, then C++'s and Java's own ones.
    // explicit and decltype are in no language's keyword list below, so each is expected as a
    // listed name in all four languages.
    const char *const words[] = {"if",     "while", "for",  "switch", "return",  "sizeof",       "goto",
                                 "break",  "continue", "do", "else",   "case",    "try",          "catch",
                                 "throw",  "assert", "finally", "explicit", "decltype", "synchronized"};
    // Each language gives the reader number passed to function_list, a file name whose extension
    // goes with it, and the words that must not be taken as a function's name there.
    const struct {
        const char *name;
        // 0 is shared by C and C++ (the extension tells them apart), 1 is Pro*C and 2 is Java, the
        // same numbering HeadWordsReadInEveryPlace derives from the extension.
        int lang;
        const char *file;
        // Padded with a blank at each end so that searching for " word " matches only whole words.
        // For example, " do " cannot match inside a longer word, and the first and last words are
        // still found.
        const char *keywords;  // blank-separated, each between blanks
    } languages[] = {
        {"C", 0, "a.c", " if while for switch return sizeof goto break continue do else case "},
        {"Pro*C", 1, "a.pc", " if while for switch return sizeof goto break continue do else case "},
        {"C++", 0, "a.cpp", " if while for switch return sizeof goto break continue do else case try catch throw "},
        {"Java", 2, "A.java",
         " if while for switch return goto break continue do else case try catch throw assert finally synchronized "},
    };
    // 4 languages times 20 words gives 80 checks, each naming the language and word on failure.
    for (const auto &l : languages) {
        for (const char *w : words) {
            const std::string word = w;
            // A word counts as a keyword only if its blank-bounded form is in this language's
            // list. For example, "finally" is absent from C's list, so in a.c it is expected as a
            // function named finally.
            const bool keyword = std::string(l.keywords).find(" " + word + " ") != std::string::npos;
            const std::string file = l.file;
            std::string source, tags;
            if (l.lang == 2) {
                source = "class A {\n  int " + word + "(int t) { return 1; }\n  int g() { return 0; }\n}\n";
                tags = file + " 1 A:()\n" + (keyword ? "" : file + " 2 " + word + "'()\n") + file + " 3 g'()\n";
            } else {
                source = "int " + word + "(int a) { return a; }\nint after(void) { return 0; }\n";
                // For a keyword word, only "after" is expected. This checks that the keyword line
                // neither becomes a row nor absorbs the next function.
                tags = (keyword ? "" : file + " 1 " + word + "()\n") + file + " 2 after()\n";
            }
            // No code_output check here, so only the listed rows are compared.
            EXPECT_EQ(anal_test::function_list(l.lang, l.file, source), tags) << l.name << ": " << word;
        }
    }
}

// Each construct cut by the end of the file: the functions before it are
// listed and the end of the input is reported once.
TEST(Constructs, CutByTheEndOfTheFile)
{
    // Each cut is appended after a complete function k, so the input ends in the middle of the
    // construct.
    const struct {
        const char *cut;
        // Rows expected after k's, usually none. Scopes whose opening the input reaches before
        // ending, such as a namespace name or a struct's brace, add theirs here.
        const char *tags;  // after k's row
    } cases[] = {
        {"template <typename T, auto Cmp = [](T a, T b) { return a < b;\n", ""},
        {"template <typename T>\nT f(T a) requires C<T\n", ""},
        {"template <typename T>\nT f(T a) requires requires(T x) { x + x;\n", ""},
        {"template <typename T>\nT f(T a) requires\n", ""},
        {"namespace lm::inline\n", "a.cpp 2 □lm:()\n"},
        {"struct __attribute__(\n", ""},
        {"decltype(\n", ""},
        {"int f [[gnu::noinline\n", ""},
        {"explicit(true\n", ""},
        {"class A MY_EXPORT\n", ""},
        {"struct [[nodiscard\n", ""},
        {"struct alignas(8) [[nodiscard]]\n", ""},
        {"export namespace\n", ""},
        // a struct's body the input ends inside opens its level
        {"struct S : B {\nusing B::operator=\n", "a.cpp 2 S:()\n"},
        {"static int f(int a) LM_A(1\n", ""},
        {"static int f(int a) LM_A(1) LM_B\n", ""},
        {"static unsigned _BitInt(24\n", ""},
        // namespaces with attributes and macro words, heads with words of one language
        {"namespace [[deprecated\n", ""},
        {"namespace [[deprecated]]\n", ""},
        {"namespace x LX_VIS\n", ""},
        {"namespace std _GLIBCXX_VISIBILITY(default\n", ""},
        {"namespace std _GLIBCXX_VISIBILITY(default)\n", ""},
        {"inline namespace [[gnu::abi_tag(\"v1\")]] x\n", ""},
        {"LX_WORD\nexport namespace\n", ""},
        {"__if_exists (x\n", ""},
        {"template <> int f<>(char\n", ""},
        {"template <typename T>\nstd::bool_constant<requires(T t) { t.f();\n", ""},
        {"int _Pragma(\"x\") p(\n", ""},
        {"static int f3(int a) LM_B LM_A(1\n", ""},
        {"static int f3(int a) LM_B\n", ""},
        {"int typeof(int a) const\n", ""},
    };
    // Every case is read as C++ (language 0, a.cpp), whatever language its words belong to.
    for (const auto &c : cases) {
        EXPECT_EQ(anal_test::function_list(0, "a.cpp", std::string("int k(void) { return 0; }\n") + c.cut),
                  std::string("a.cpp 1 k()\n") + c.tags)
            << c.cut;
        const std::string code = anal_test::code_output();
        size_t reports = 0;
        // Counts non-overlapping occurrences of "EOF", restarting one character past each hit;
        // "EOF" cannot overlap itself, so each report is counted once.
        for (size_t at = code.find("EOF"); at != std::string::npos; at = code.find("EOF", at + 1)) ++reports;
        // Exactly one report is required: zero means the cut went unnoticed, and two or more mean
        // it was reported again while unwinding.
        EXPECT_EQ(reports, 1u) << c.cut << "\n" << code;
    }
}

}  // namespace

// Heads and namespaces with words that only some languages keep (typeof,
// template, operator, _Pragma, __if_exists, export), with attributes and
// macro words, each in every place it may stand: at file scope, in a
// namespace, in an extern "C" block and, for members, in a class.  Each
// lists its own rows, and the functions after it keep their line and depth.
TEST(Constructs, HeadWordsReadInEveryPlace)
{
    // Distinct bits, so a case's allowed places combine with | and each place is tested with & at
    // the loop below.
    enum place_kind { at_file_scope = 1, in_namespace = 2, in_extern_block = 4, in_class = 8 };
    // C has no namespaces or classes, so its constructs run only at file scope and inside an
    // extern "C" block.
    const int c_places = at_file_scope | in_extern_block;
    const int cpp_places = c_places | in_namespace;
    // Member constructs are valid everywhere C++ ones are, and also inside a class body.
    const int member_places = cpp_places | in_class;
    const struct {
        // Also picks the language number and file name below: "java" reads K.java as language 2,
        // "pc" is language 1, and anything else is language 0.
        const char *ext;  // the file's name ends so: c, pc, cpp or java
        int places;
        const char *source;
        // Line numbers count from 1 at the construct's first line, and names carry no depth marks;
        // the loop adds the place's offset and marks. For example, in a namespace, "1 □x:" becomes
        // "a.cpp 2 □x::()".
        const char *rows;  // "line text" a line, at depth 0, the construct's lines counted from 1
    } cases[] = {
        {"cpp", cpp_places, "namespace [[deprecated]] x {\nint f1() { return 1; }\n}\n", "1 □x:\n2 f1'\n"},
        {"cpp", cpp_places, "namespace x __attribute__((visibility(\"hidden\"))) {\nint f1() { return 1; }\n}\n",
         "1 □x:\n2 f1'\n"},
        {"cpp", cpp_places, "inline namespace [[gnu::abi_tag(\"v1\")]] x {\nint f1() { return 1; }\n}\n",
         "1 □x:\n2 f1'\n"},
        {"cpp", cpp_places, "namespace x LX_VIS {\nint f1() { return 1; }\n}\n", "1 □x:\n2 f1'\n"},
        {"cpp", cpp_places, "namespace std _GLIBCXX_VISIBILITY(default)\n{\nint f1() { return 1; }\n}\n",
         "1 □std:\n3 f1'\n"},
        {"cpp", cpp_places, "namespace [[deprecated]] {\nint f1() { return 1; }\n}\n", "1 □:\n2 f1'\n"},
        {"cpp", cpp_places, "namespace a::b LX_VIS {\nint f1() { return 1; }\n}\n", "1 □a:\n1 □b::\n2 f1''\n"},
        {"cpp", cpp_places, "LX_WORD\nexport { int e(int a) { return a + 1; } }\n", "2 e\n"},
        {"cpp", cpp_places, "LX_WORD\nexport namespace x { int e(int a) { return a + 1; } }\n", "2 □x:\n2 e'\n"},
        {"cpp", cpp_places, "template <> int f<>(char a) { return a; }\n", "1 f\n"},
        {"cpp", cpp_places,
         "template <typename T>\nstd::bool_constant<requires(T t) { t.f(); }> has_f(const T &) { return {}; }\n",
         "1 has_f\n"},
        {"cpp", cpp_places, "template <typename T>\nstd::bool_constant<requires(T t) { t > 1; }> gt(T t) { return {}; }\n",
         "1 gt\n"},
        {"cpp", member_places, "__if_exists (x) {\nint ie(int a) { return a; }\n}\n__if_not_exists (x::y) { int ine() { return 2; } }\n",
         "2 ie\n4 ine\n"},
        {"cpp", member_places, "int _Pragma(\"x\") p2(int a) { return a; }\nstatic _Pragma(\"x\")\nint p3(int a) { return a; }\n",
         "1 p2\n2 p3\n"},
        {"cpp", member_places, "static int f3(int a) LM_B LM_A(1) { return a; }\nint f4(int a) __wur LM_A(1) LM_B { return a; }\n",
         "1 f3\n2 f4\n"},
        {"cpp", member_places, "int typeof(int a) const { return a; }\nint typeof_unqual(int a) noexcept { return a; }\n",
         "1 typeof\n2 typeof_unqual\n"},
        {"cpp", member_places, "typeof(x) g1(int a) { return a; }\nstatic typeof(x) *g2(int a) { return a; }\n",
         "1 g1\n2 g2\n"},
        {"cpp", in_class, "K(long a) LM_A(1) LM_B : v(a) { }\nK(int a) LM_B LM_A(1) : v(a) { }\n", "1 K\n2 K\n"},
        {"c", c_places, "int template(int a) { return a; }\nint operator(int a) { return a; }\n",
         "1 template\n2 operator\n"},
        {"pc", c_places, "int template(int a) { return a; }\nint operator(int a) { return a; }\n",
         "1 template\n2 operator\n"},
        {"c", c_places, "static int f3(int a) LM_B LM_A(1) { return a; }\nint _Pragma(\"x\") p2(int a) { return a; }\n",
         "1 f3\n2 p2\n"},
        {"c", c_places, "__if_exists (x) int x; { return x; }\n", "1 __if_exists\n"},
        {"pc", c_places, "__if_exists (x) { return 1; }\n", "1 __if_exists\n"},
        {"pc", c_places, "static int f3(int a) LM_B LM_A(1) { return a; }\nint _Pragma(\"x\") p2(int a) { return a; }\n",
         "1 f3\n2 p2\n"},
        {"java", in_class,
         "int extern(int a) { return a; }\nint inline(int a) { return a; }\nint template(int a) { return a; }\n"
         "int operator(int a) { return a; }\nint typeof(int a) { return a; }\n",
         "1 extern\n2 inline\n3 template\n4 operator\n5 typeof\n"},
    };
    // Each place wraps a construct between before and after; the rows expected for the wrapper are
    // added in the loop, not stored here.
    const struct {
        int kind;
        // Either empty or exactly one line, which is why the line offset below is only 0 or 1.
        const char *before;  // its rows: the opening line's, or none
        // Starts with z right after the construct, then closes the wrapper and, except at file
        // scope, adds y.
        const char *after;
        // An extern "C" block gives depth 0, so its contents are expected with no apostrophes,
        // unlike a namespace or class body at depth 1.
        int depth;  // the construct's depth in it
    } places[] = {
        {at_file_scope, "", "int z() { return 0; }\n", 0},
        {in_namespace, "namespace n {\n", "int z() { return 0; }\n}\nint y() { return 1; }\n", 1},
        {in_extern_block, "extern \"C\" {\n", "int z() { return 0; }\n}\nint y() { return 1; }\n", 0},
        {in_class, "class K {\n", "int z() { return 0; }\n};\nint y() { return 1; }\n", 1},
    };
    // Each case runs once per place its bit set allows; for example, a c_places case runs at file
    // scope and in an extern block, so it is checked twice.
    for (const auto &c : cases) {
        const std::string ext = c.ext;
        const bool java = ext == "java";
        const std::string file = java ? "K.java" : "a." + ext;
        const int lang = java ? 2 : ext == "pc" ? 1 : 0;
        for (const auto &p : places) {
            // Skips places the construct's language cannot express, such as a namespace in C.
            if ((c.places & p.kind) == 0) continue;
            const std::string before = p.before;
            // The before text adds one line, so every construct row moves down by one.
            const int skip = before.empty() ? 0 : 1;  // the opening line
            std::string tags;
            if (p.kind == in_namespace) tags += file + " 1 □n:()\n";
            if (p.kind == in_class) tags += file + " 1 K:()\n";
            int lines = 0;
            // Splits rows on '\n'. Every rows string ends in '\n', so the last row is included,
            // and text after the final newline would be dropped.
            for (size_t at = 0, end; (end = std::string(c.rows).find('\n', at)) != std::string::npos; at = end + 1) {
                const std::string row = std::string(c.rows).substr(at, end - at);
                // The first blank separates the line number from the text, and std::stoi on the
                // whole row reads only the leading digits.
                const size_t blank = row.find(' ');
                std::string text = row.substr(blank + 1);
                // A scope name already ends in ':', so it gets one more colon per level of depth;
                // a function name gets apostrophes instead.
                const char mark = text.back() == ':' ? ':' : '\'';
                text += std::string((size_t)p.depth, mark);
                tags += file + " " + std::to_string(std::stoi(row) + skip) + " " + text + "()\n";
            }
            // Counts the construct's lines by its newlines. Each source ends with '\n', so this
            // count is also the number of its last line.
            for (const char *s = c.source; *s != '\0'; ++s) lines += *s == '\n';
            // z is on the first line after the construct. For example, a 3-line construct in a
            // namespace puts z at 3 + 1 + 1 = 5, with one apostrophe.
            tags += file + " " + std::to_string(lines + skip + 1) + " z" + std::string((size_t)p.depth, '\'') + "()\n";
            if (p.kind != at_file_scope) tags += file + " " + std::to_string(lines + skip + 3) + " y()\n";
            // before, construct and after are joined with no separator; each part ends in '\n', so
            // the line arithmetic above holds.
            EXPECT_EQ(anal_test::function_list(lang, file, before + c.source + p.after), tags)
                << c.source << "in place " << p.kind;
            const std::string code = anal_test::code_output();
            // Same no-report check as in ListedAsIfTheyWereNotThere. The message names the source
            // and the place bit so a failing combination can be told apart.
            EXPECT_EQ(code.find("code(\""), std::string::npos) << c.source << "in place " << p.kind << "\n" << code;
        }
    }
}

// The same blocks never closed in a namespace: the functions after them
// stay inside them, at their depth.
TEST(Constructs, HeadWordBlocksNeverClosed)
{
    // Each source opens namespace n and then a block the input never closes, so z, the last
    // function, must still carry the block's depth.
    const struct {
        const char *source;
        // A namespace such as x adds a level, giving f1'' and z''. An __if_exists or export block
        // adds none, leaving them at n's single apostrophe; its opening line gives no row, and
        // LX_WORD's line is skipped.
        const char *tags;
    } cases[] = {
        {"namespace n {\nnamespace [[deprecated]] x {\nint f1() { return 1; }\nint z() { return 0; }\n",
         "a.cpp 1 □n:()\na.cpp 2 □x::()\na.cpp 3 f1''()\na.cpp 4 z''()\n"},
        {"namespace n {\nnamespace x LX_VIS {\nint f1() { return 1; }\nint z() { return 0; }\n",
         "a.cpp 1 □n:()\na.cpp 2 □x::()\na.cpp 3 f1''()\na.cpp 4 z''()\n"},
        {"namespace n {\n__if_exists (x) {\nint f1() { return 1; }\nint z() { return 0; }\n",
         "a.cpp 1 □n:()\na.cpp 3 f1'()\na.cpp 4 z'()\n"},
        {"namespace n {\nLX_WORD\nexport {\nint f1() { return 1; }\nint z() { return 0; }\n",
         "a.cpp 1 □n:()\na.cpp 4 f1'()\na.cpp 5 z'()\n"},
    };
    // Only the listed rows are checked, with no count of end-of-input reports for these unclosed
    // blocks.
    for (const auto &c : cases) EXPECT_EQ(anal_test::function_list(0, "a.cpp", c.source), c.tags) << c.source;
}
