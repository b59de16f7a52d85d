// Preprocessor: #if evaluation, active regions, the #define table and the
// answers about it, unmatched #endif, skipped lines, the environment
// definitions and saved states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analyser/lexer.h"
#include "analyser/preproc.h"
#include "analyser/steps.h"
#include "shell/startup.h"
#include "anal_support.h"

namespace {

// The tokens that reach the parsers.
std::string tokens_of(const std::string &text)
{
    anal_test::load_text(text);
    std::string out;
    int r;
    while ((r = next_token()) != -1) {
        if (r == 1) out += std::string(cur_token) + " ";
    }
    return out;
}

void define(const char *name, char mark = 0)
{
    copy_limited(define_tbl[d_num].name, name, define_name_size);
    define_tbl[d_num].line = 1;
    define_tbl[d_num].mark = mark;
    ++d_num;
}

// The answers about the table and the #if stack by a linear search of the
// first count entries, as they are defined.
bool listed_before(const char *name, int n, int count)
{
    for (int i = 0; i < n && i < count; ++i) {
        if (strcmp(define_tbl[i].name, name) == 0) return true;
    }
    return false;
}

int listed_mark(const char *name)
{
    for (int i = 0; i < d_num; ++i) {
        if (strcmp(define_tbl[i].name, name) == 0 && define_tbl[i].mark == 1) return 1;
    }
    return 0;
}

int listed_inactive(int count)
{
    for (int i = 0; i < if_depth; ++i) {
        const if_level &level = if_stack[i];
        if (level.elif) return 1;
        const bool found = listed_before(level.name, level.count, count);
        if (level.kind == 0 && (level.name[0] == '\0' || found)) return 1;
        if (level.kind == 1 && level.name[0] != '\0' && !found) return 1;
    }
    return 0;
}

bool on_define_line()
{
    const char *pos;
    return line_index < reader_count && d_num > 0 && match_directive(reader_lines[line_index], "#define", 7, &pos) == 0;
}

// Every answer about some names against the linear search: the names of
// every stride-th entry (also just past the count, where a dropped define
// stays), the levels' names and a few others, each before the counts where
// its answer may turn.
void expect_answers(const std::string &where, int stride = 1)
{
    std::vector<std::string> names = {"A", "C", "0", "", "MISSING"};
    for (int i = 0; i < d_num + 2 && i < define_cap; i += stride) names.push_back(define_tbl[i].name);
    for (int i = 0; i < if_depth; ++i) names.push_back(if_stack[i].name);
    for (const std::string &name : names) {
        const char *s = name.c_str();
        std::vector<int> counts = {0, 1, d_num - 1, d_num, d_num + 1};
        for (int i = 0; i < d_num + 2 && i < define_cap; ++i) {
            if (name == define_tbl[i].name) counts.insert(counts.end(), {i, i + 1});
        }
        for (int i = 0; i < if_depth; ++i) counts.push_back(if_stack[i].count);
        for (int n : counts) {
            EXPECT_EQ(define_missing_before(s, n), listed_before(s, n, d_num) ? 0 : 1)
                << where << ": \"" << name << "\" before " << n;
        }
        EXPECT_EQ(define_missing(s), listed_before(s, d_num, d_num) ? 0 : 1) << where << ": " << name;
        EXPECT_EQ(is_defined_mark(s), listed_mark(s)) << where << ": " << name;
    }
    EXPECT_EQ(is_inactive(), listed_inactive(d_num)) << where;
    EXPECT_EQ(is_line_inactive(), listed_inactive(on_define_line() ? d_num - 1 : d_num)) << where;
}

// Reads a source token by token, checking the answers after each token and
// after a look-ahead of three tokens that is then undone (which drops the
// defines it read, to be read again).
void read_checking(const std::string &name, const std::string &source, int stride = 1)
{
    anal_test::load_text(source);
    expect_answers(name + " at the start", stride);
    while (next_token() != -1) {
        const std::string at = name + " at line " + std::to_string(cur_line) + " " + cur_token;
        expect_answers(at, stride);
        reader_state state;
        save_reader_state_to(&state);
        for (int k = 0; k < 3 && next_token() != -1; ++k) expect_answers(at + " ahead", stride);
        load_reader_state_from(&state);
        expect_answers(at + " back", stride);
    }
    expect_answers(name + " at the end", stride);
}

class Preproc : public ::testing::Test {
protected:
    void SetUp() override { anal_test::fresh(); }
};

TEST_F(Preproc, EvalIfGoesLeftToRight)
{
    define("A");
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"", 1},
        {"/* x */", 1},
        {"0", 0},
        {"1", 1},
        {"!0", 1},
        {"FOO", 1},
        {"defined(A)", 1},
        {"defined(B)", 0},
        {"!defined(A)", 0},
        {"!defined(B)", 1},
        // defined without its parentheses is a term worth 1, its name with it
        {"defined A", 1},
        {"defined B", 1},
        {"!defined A", 1},
        {"!defined B", 1},
        {"defined\tB", 1},
        {"defined (B)", 1},
        {"defined B && defined(B)", 0},
        {"defined(B) || defined B", 1},
        {"defined B && 0 || 1", 1},  // (defined B && 0) || 1
        {"defined B 0", 1},          // a comparison's part dropped, not the name's
        {"FOO && !defined B", 1},    // a name defined nowhere reads as true
        {"defined(A)x", 1},
        {"0 || defined(A)", 1},
        {"defined(A) && 0", 0},
        {"0 && 0 || 1", 1},           // (0 && 0) || 1
        {"1 || 0 && 0", 0},           // (1 || 0) && 0, no precedence
        {"defined(A) | 0", 1},        // an unknown operator drops the term
        {"defined(B) && 1 // c", 0},
    };
    for (const auto &c : cases) EXPECT_EQ(eval_if(c.text), c.value) << c.text;
}

TEST_F(Preproc, ActiveRegions)
{
    const struct {
        const char *source;
        const char *tokens;
    } cases[] = {
        {"#if 0\na\n#else\nb\n#endif\nc\n", "b c "},
        {"#if 1\na\n#elif 1\nb\n#else\nc\n#endif\n", "a "},
        // #elif as a compiler takes it: the first branch whose condition holds
        {"#if 0\na\n#elif 1\nb\n#else\nc\n#endif\nd\n", "b d "},
        {"#if 0\na\n#elif 0\nb\n#elif 1\nc\n#elif 1\nd\n#else\ne\n#endif\n", "c "},
        {"#if 0\na\n#elif 0\nb\n#else\nc\n#endif\n", "c "},
        {"#define Y\n#ifdef Z\na\n#elif defined(Y)\nb\n#else\nc\n#endif\n", "b "},
        {"#ifndef G\na\n#elif 1\nb\n#else\nc\n#endif\n", "a "},
        // an #elif reads its expression as #if does (defined without its
        // parentheses a term worth 1); one the reader cannot tell (a group in
        // parentheses, "&&" and "||" mixed) takes no branch
        {"#if 0\na\n#elif defined NEVER\nb\n#else\nc\n#endif\n", "b "},
        {"#if 0\na\n#elif defined(NEVER)\nb\n#else\nc\n#endif\n", "c "},
        {"#if 0\na\n#elif defined (NEVER)\nb\n#else\nc\n#endif\n", "b "},
        {"#if 0\na\n#elif !defined NEVER\nb\n#else\nc\n#endif\n", "b "},
        {"#if 0\na\n#elif (defined(A) || defined(B)) && X\nb\n#else\nc\n#endif\n", "c "},
        {"#if 0\na\n#elif defined(A) && X || 1\nb\n#else\nc\n#endif\n", "c "},
        {"#if 0\na\n#elif defined(A) || 1\nb\n#else\nc\n#endif\n", "b "},
        {"#if 0\na\n#elif defined(A) && 1\nb\n#else\nc\n#endif\n", "c "},
        {"#if 0\na\n#elif V >= 3\nb\n#else\nc\n#endif\n", "b "},
        {"#if 0\na\n#elif 0 | 1\nb\n#else\nc\n#endif\n", "c "},
        // #if the same, nested too
        {"#if defined NEVER\na\n#else\nb\n#endif\n", "a "},
        {"#if defined(NEVER)\na\n#else\nb\n#endif\n", "b "},
        {"#if defined NEVER && defined(NEVER)\na\n#else\nb\n#endif\n", "b "},
        {"#if 1\n#if defined(NEVER)\na\n#elif defined NEVER_TOO\nb\n#else\nc\n#endif\nd\n#endif\n", "b d "},
        {"#if defined(NEVER)\n#if 1\na\n#endif\n#elif !defined NEVER\nb\n#endif\n", "b "},
        // an #else or #elif with no level open and an #endif no level takes
        // after it: the #endif before it was a stray one, and its level
        // holds the text after it
        {"#if 1\na\n#endif\nb\n#else\nc\n#endif\nd\n", "a b d "},
        {"#if 0\na\n#endif\nb\n#elif 1\nc\n#else\ne\n#endif\nf\n", "c f "},
        {"#if 1\na\n#endif\n#if 1\nb\n#endif\n#else\nc\n#endif\n", "a b "},
        // a stray #endif in nested levels: the branches after it stay in its level
        {"#ifndef G\n#define G\n#if 1\n#endif\n#if 1\na\n#else\nb\n#endif\n#elif 1\nc\n#endif\nd\n#endif\n", "a d "},
        {"#if 0\n#if 1\n#endif\n#endif\na\n#else\nb\n#endif\nc\n", "b c "},
        // an #else that no level takes, where the directives after it nest:
        // the #else is the stray one and costs only its line
        {"#if 1\na\n#endif\nb\n#else\nc\n#if 0\nd\n#endif\ne\n", "a b c e "},
        {"#if 0\na\n#endif\n#else\nb\n", "b "},
        {"#ifdef Y\n#else\n#endif\n#else\na\n#ifndef G\n#define G\nb\n#endif\n", "a b "},
        // an #else followed by another branch of its level: the text between
        // them is read live, the branch after them as the one before them
        {"#if 1\na\n#else\nb\n#else\nc\n#endif\nd\n", "a b d "},
        {"#if 0\na\n#else\nb\n#else\nc\n#endif\nd\n", "b c d "},
        {"#if 1\na\n#else\nb\n#elif 1\nc\n#endif\nd\n", "a b d "},
        {"#if 0\na\n#else\nb\n#elif 0\nc\n#endif\nd\n", "b c d "},
        {"#if 1\n#if 0\na\n#else\nb\n#else\nc\n#endif\nd\n#endif\n", "b c d "},
        // a directive in a comment, a literal or a continued line is none
        {"#if 1\na\n/*\n#endif\n*/\n#else\nb\n#endif\nc\n", "a c "},
        {"#if 1\na /\\\n* x\n#endif\n*\\\n/\n#else\nb\n#endif\nc\n", "a c "},
        {"#if 1\na \"\\\n#endif\"\n#else\nb\n#endif\nc\n", "a \"#endif\" c "},
        // an include guard has no other branch: a stray #else or #elif costs its line
        {"#ifndef G\n#define G\na\n#else\nb\n#endif\n", "a b "},
        {"#ifndef G\n#define G\na\n#elif 0\nb\n#else\nc\n#endif\nd\n", "a b c d "},
        {"#ifndef G\n#define H\n#define G\na\n#else\nb\n#endif\n", "a "},
        {"#ifndef G\n#define G\n#if 0\na\n#else\nb\n#endif\n#else\nc\n#endif\n", "b c "},
        {"#if 0\n#if 0\na\n#elif 1\nb\n#endif\n#elif 1\nc\n#endif\n", "c "},
        {"#if 1\n#if 0\na\n#elif 1\nb\n#endif\n#elif 1\nc\n#endif\nd\n", "b d "},
        {"#define X\n#ifdef X\na\n#endif\n#ifndef X\nb\n#endif\n", "a "},
        {"#ifdef Y\na\n#else\nb\n#endif\n", "b "},
        // include guards stay active with a #define or an #undef inside
        {"#ifndef G\n#define G\n#define H\na\n#endif\n", "a "},
        {"#define H\n#ifndef G\n#define G\n#undef H\na\n#endif\n", "a "},
        {"#ifndef G\n#define G\n#undef G\na\n#endif\n", "a "},
        // a #define in an inactive region defines nothing
        {"#if 0\n#define Z\n#endif\n#ifdef Z\na\n#endif\nb\n", "b "},
        // nor does an #undef delete anything there
        {"#define U\n#if 0\n#undef U\n#endif\n#ifdef U\na\n#endif\n", "a "},
        {"IMPLEMENT_DYNCREATE(x)\na\n", "a "},
        {"#define M \\\n  one \\\n  two\na\n", "a "},
        // a directive ending in 表 or ソ (the second byte a backslash) ends at its line
        {"#define T 1 // 一覧表\na\n", "a "},
        {"#include \"ソ.h\" /* ソ */\na\n", "a "},
        {"#define K \"ソ\" \\\n  two\na\n", "a "},
        // Japanese macro names
        {"#define 最大データ 1\n#ifdef 最大データ\na\n#endif\n#ifndef 最大データ\nb\n#endif\n", "a "},
        {"#define 最大データ 1\n#if defined(最大データ)\na\n#endif\n#if !defined(最大データ)\nb\n#endif\n", "a "},
        {"#if defined(未定義)\na\n#endif\nb\n", "b "},
        {"#include <x.h> // note\na\n", "a "},
        {"#define N 1 /* c */ + 2\na\n", "a "},
        // a comment inside a directive's expression is a blank, also where
        // the directive stands in an inactive region
        {"#if B /* c */ + 1\n#endif\na\n", "a "},
        {"#if B /* c */ - 1\n#endif\na\n", "a "},
        {"#if (B /* c */ + 1)\n#endif\na\n", "a "},
        {"#if B/**/+1\n#endif\na\n", "a "},
        {"#ifdef NEVER\n#define M 1 /* c */ + 1\n#endif\na\n", "a "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(tokens_of(c.source), c.tokens) << c.source;
    }
}

// An #if line is read whole however long, over the pieces the loader
// splits a line past its longest into (said on CODE) and over the lines a
// backslash continues it onto: no term of it is left out or cut, and no
// piece of a directive is read as code.  (Lines past 500 bytes are said on
// CODE as long.)
TEST_F(Preproc, LongIfLinesAreReadWhole)
{
    std::string terms;
    for (int i = 0; i < 45; ++i) terms += "defined(NOT_DEFINED_" + std::to_string(i) + ") || ";
    std::string pad(300, 'x');
    const std::string past_cut = terms + terms + terms;  // over 2,700 bytes
    // the lead byte of 最 the last byte of the loader's first piece
    const std::string kanji_at_cut = "#if 0 ||" + std::string(1981, ' ') + "defined(最大データ)";
    const struct {
        const char *name;
        std::string source;
        const char *tokens;
    } cases[] = {
        // The one true term lies past 1,024 bytes: the line is true only when
        // that term is read.  (A reading cut at 1,024 bytes passes this row
        // too, as the half term the cut leaves reads as true; the rows after
        // these two catch that cut.)
        {"the last of 46 terms", "#define B 1\n#if " + terms + "defined(B)\na\n#endif\nb\n", "a b "},
        // The same with a comment past 1,024 bytes before that term: it is read
        // as a blank, never as the "/" that ends the expression (which would
        // leave the 45 false terms alone).
        {"the last of 46 terms, a comment among them",
         "#define B 1\n#if " + terms + "/* c */ defined(B)\na\n#endif\nb\n", "a b "},
        // The false "&& 0" lies past 1,024 bytes: a reading cut there leaves it
        // out and reads the line as true.
        {"a false term at the end of a long line", "#if " + terms + "defined(C) && 0\na\n#endif\nb\n", "b "},
        // An undefined name of over 255 bytes: a term cut at 255 bytes loses
        // its ")" and reads as true.
        {"a term over 255 bytes", "#if defined(" + pad + ")\na\n#endif\nb\n", "b "},
        {"a false term past the loader's cut", "#define B 1\n#if " + past_cut + "defined(B) && defined(NOPE)\na\n#endif\nb\n",
         "b "},
        {"a true term past the loader's cut", "#define B 1\n#if " + past_cut + "defined(B)\na\n#endif\nb\n", "a b "},
        {"a name cut by the loader inside a character", "#define 最大データ 1\n" + kanji_at_cut + "\na\n#endif\nb\n", "a b "},
        {"a line past the cut inside an inactive region", "#if 0\n#if " + past_cut + "1\nx\n#endif\na\n#endif\nb\n", "b "},
        {"a line past the cut at the end of the file", "#if " + past_cut + "defined(NOPE)", ""},
        {"a #define past the cut", "#define L " + past_cut + "\na\n", "a "},
        {"a false term on a continued line", "#if defined(A) || \\\n  defined(NOPE)\na\n#endif\nb\n", "b "},
        {"a true term on a continued line", "#define B 1\n#if defined(A) || \\\n  \\\n  defined(B)\na\n#endif\nb\n", "a b "},
        // A backslash continues a comment too: what follows on the next line
        // is comment, never a term.
        {"a // comment continued onto the next line", "#if 1 // c \\\n && 0\na\n#endif\nb\n", "a b "},
        {"a /* comment continued and closed on the next line", "#if 1 /* c \\\n && 0 */\na\n#endif\nb\n", "a b "},
        {"a /* comment closed on the next line, a term after it", "#if 1 /* c \\\n */ && 0\na\n#endif\nb\n", "b "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(tokens_of(c.source), c.tokens) << c.name;
    }
}

TEST_F(Preproc, DefineTableAndLineClasses)
{
    tokens_of("#define F(x) x\n#define G (y)\n#define L \\\n 1\nint a; /* c */\n#if 0\nb\n\n#endif\n");
    ASSERT_EQ(d_num, 3);
    EXPECT_STREQ(define_tbl[0].name, "F");
    EXPECT_EQ(define_tbl[0].mark, 1);
    EXPECT_EQ(define_tbl[0].line, 1);
    EXPECT_STREQ(define_tbl[1].name, "G");
    EXPECT_EQ(define_tbl[1].mark, 0);
    EXPECT_EQ(is_defined_mark("F"), 1);
    EXPECT_EQ(is_defined_mark("G"), 0);
    EXPECT_EQ(define_missing("G"), 0);
    EXPECT_EQ(define_missing_before("G", 1), 1);
    EXPECT_EQ(line_class[0], 1);
    EXPECT_EQ(line_class[3], 1);  // the continuation of a #define
    EXPECT_EQ(line_class[4], 8 | 4);
    EXPECT_EQ(line_class[6], 2 | 8);  // its token is read, then dropped
    EXPECT_EQ(line_class[7], 0);  // a blank inactive line
}

// The lines inside a raw string are text: no directive, no comment, no
// code line but the last.
TEST_F(Preproc, RawStringLinesAreNoDirectives)
{
    const std::string tokens = tokens_of("s = R\"(\n#define X 1\n#if 0\n// c\n)\";\nint a;\n");
    EXPECT_EQ(tokens, "s = R\"(\n#define X 1\n#if 0\n// c\n)\" ; int a ; ");
    EXPECT_EQ(d_num, 0);
    const int classes[] = {8, 0, 0, 0, 8, 8};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(line_class[i], classes[i]) << "line " << i;
}

// A comment on a directive line marks the line (a #define steps over one
// closed on its line); nothing after it reaches the tokens, and an #if
// takes it as a blank in its expression.
TEST_F(Preproc, CommentsOnDirectiveLines)
{
    const struct {
        const char *source;
        const char *classes;  // line_class_text of each line, one blank between
        const char *tokens;
    } cases[] = {
        {"#include <stdio.h> /* io */\na\n", ".c.d r...", "a "},
        {"#ifndef X /* guard */\na\n#endif /* X */\n", ".c.d r... .c.d", "a "},
        {"#ifndef Y // y\na\n#endif\n", ".c.d r... ...d", "a "},
        {"#define N 1 /* c */\na\n", "...d r...", "a "},
        {"#define N 1 // c\na\n", ".c.d r...", "a "},
        {"#if N /* one */ + 1\na\n#endif\n", ".c.d r... ...d", "a "},
        {"#if 0 /* one */ || 1\na\n#endif\n", ".c.d r... ...d", "a "},
        {"#if 1 /* one */ && 0\na\n#endif\nb\n", ".c.d r.i. ...d r...", "b "},
        {"#if 0\n#endif /* inner */\n", "...d .c.d", ""},
        {"#if 0\n#if 1 // inner\n#endif\n#endif\n", "...d .c.d ...d ...d", ""},
        {"#if A /* open\n still */ b\n#endif\n", ".c.d .c.d ...d", ""},
        // a comment that runs over the line end belongs to the directive:
        // the rest of the line it closes on is no code, a blank rest no
        // directive text
        {"#define N 1 /* a\n b */ x\nc\n", ".c.d .c.d r...", "c "},
        {"#define F(x) x /* a\n b */ {\nc\n", ".c.d .c.d r...", "c "},
        {"#if 1\n#endif /* a\n b */\nc\n", "...d .c.d .c.. r...", "c "},
        {"#if 1\n#endif /* a\n b */ x /* c\n d */ y\ne\n", "...d .c.d .c.d .c.d r...", "e "},
        {"#include <a.h> /* a \\\n b\n c */ d\ne\n", ".c.d .c.d .c.d r...", "e "},
        {"#include \"a/*b.h\"\na\n", "...d r...", "a "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(tokens_of(c.source), c.tokens) << c.source;
        std::string classes;
        char text[5];
        for (int i = 0; i < line_count; ++i) classes += std::string(i > 0 ? " " : "") + line_class_text(i, text);
        EXPECT_EQ(classes, c.classes) << c.source;
    }
}

// Pro*C's conditional precompilation: EXEC ORACLE DEFINE, IFDEF, IFNDEF,
// ELSE and ENDIF read as #define, #ifdef, #ifndef, #else and #endif, on one
// stack with them; in C the words are tokens.
TEST_F(Preproc, OracleConditionalsReadAsDirectives)
{
    const struct {
        const char *name;
        int lang;
        const char *source;
        const char *classes;  // line_class_text of each line, one blank between
        const char *tokens;
    } cases[] = {
        {"IFDEF of a name nothing defined", lang_proc,
         "EXEC ORACLE IFDEF V8;\na\nEXEC ORACLE ELSE;\nb\nEXEC ORACLE ENDIF;\nc\n",
         "...d r.i. ...d r... ...d r...", "b c "},
        {"a DEFINE'd name is true", lang_proc,
         "EXEC ORACLE DEFINE V8;\nEXEC ORACLE IFDEF V8;\na\nEXEC ORACLE ELSE;\nb\nEXEC ORACLE ENDIF;\n",
         "...d ...d r... ...d r.i. ...d", "a "},
        {"a #define'd name is true, IFNDEF false", lang_proc,
         "#define V8\nEXEC ORACLE IFNDEF V8;\na\nEXEC ORACLE ENDIF;\nb\n", "...d ...d r.i. ...d r...", "b "},
        {"small letters and blanks", lang_proc,
         "  exec  oracle\tifndef  V8 ;\na\n\tExec Oracle Else;\nb\n  Exec Oracle EndIf ;\n",
         "...d r... ...d r.i. ...d", "a "},
        {"a Japanese name", lang_proc, "EXEC ORACLE DEFINE 版8;\nEXEC ORACLE IFDEF 版8;\na\nEXEC ORACLE ENDIF;\n",
         "...d ...d r... ...d", "a "},
        {"a DEFINE in an inactive branch defines nothing", lang_proc,
         "EXEC ORACLE IFDEF X;\nEXEC ORACLE DEFINE Y;\nEXEC ORACLE ENDIF;\nEXEC ORACLE IFDEF Y;\na\n"
         "EXEC ORACLE ENDIF;\nb\n",
         "...d ...d ...d ...d r.i. ...d r...", "b "},
        {"IFDEF inside #ifdef", lang_proc,
         "#ifdef A\nEXEC ORACLE IFDEF B;\na\nEXEC ORACLE ENDIF;\nb\n#else\nEXEC ORACLE IFNDEF B;\nc\n"
         "EXEC ORACLE ENDIF;\n#endif\nd\n",
         "...d ...d r.i. ...d r.i. ...d ...d r... ...d ...d r...", "c d "},
        {"#ifdef inside IFDEF", lang_proc,
         "EXEC ORACLE DEFINE B;\nEXEC ORACLE IFDEF B;\n#ifdef A\na\n#else\nb\n#endif\nEXEC ORACLE ELSE;\nc\n"
         "EXEC ORACLE ENDIF;\nd\n",
         "...d ...d ...d r.i. ...d r... ...d ...d r.i. ...d r...", "b d "},
        {"never closed", lang_proc, "EXEC ORACLE IFDEF V8;\na\n", "...d r.i.", ""},
        {"cut by the end of the file on its line", lang_proc, "a\nEXEC ORACLE IFNDEF V8;", "r... ...d", "a "},
        {"cut before its semicolon: SQL text", lang_proc, "EXEC ORACLE IFDEF V8\na\n", "r... r...",
         "EXEC ORACLE IFDEF V8 a "},
        {"a comment after it", lang_proc, "EXEC ORACLE IFDEF V8; /* v8 */\na\nEXEC ORACLE ENDIF; // v8\nb\n",
         ".c.d r.i. .c.d r...", "b "},
        {"C after it on its line", lang_proc, "EXEC ORACLE ENDIF; a = 1;\n", "r..d", "a = 1 ; "},
        {"other Oracle statements stay SQL", lang_proc, "EXEC ORACLE OPTION (HOLD_CURSOR=YES);\na\n",
         "r... r...", "EXEC ORACLE OPTION ( HOLD_CURSOR = YES ) ; a "},
        {"a longer word is no directive", lang_proc, "EXEC ORACLE IFDEFS V8;\na\n", "r... r...",
         "EXEC ORACLE IFDEFS V8 ; a "},
        {"in C the words are tokens", lang_c, "EXEC ORACLE IFDEF V8;\na\nEXEC ORACLE ENDIF;\n", "r... r... r...",
         "EXEC ORACLE IFDEF V8 ; a EXEC ORACLE ENDIF ; "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        lang_mode = c.lang;
        EXPECT_EQ(tokens_of(c.source), c.tokens) << c.name;
        lang_mode = lang_c;
        std::string classes;
        char text[5];
        for (int i = 0; i < line_count; ++i) classes += std::string(i > 0 ? " " : "") + line_class_text(i, text);
        EXPECT_EQ(classes, c.classes) << c.name;
    }
}

TEST_F(Preproc, AnswersFollowTheTableOnEveryLine)
{
    std::string deep;
    for (int i = 0; i < 25; ++i) deep += "#ifdef A\n#define A\n";
    deep += "a\n#undef A\nb\n";
    for (int i = 0; i < 25; ++i) deep += "#else\n#define C\n#endif\n";
    const struct {
        const char *name;
        std::string source;
    } cases[] = {
        {"#undef, then #define again inside the level",
         "#define A\n#ifdef A\na\n#undef A\nb\n#define A\nc\n#endif\n#ifdef A\nd\n#endif\n"},
        {"a name defined after its #if line",
         "#ifndef B\nb\n#define B\nc\n#endif\n#ifdef B\nd\n#endif\n#ifndef B\ne\n#endif\n"},
        {"nested levels with #elif and #else",
         "#define A\n#ifdef A\n#if 0\na\n#elif 1\nb\n#else\nc\n#ifndef C\nd\n#define C\n#endif\n#endif\n"
         "#else\ne\n#endif\nf\n#ifdef C\ng\n#elif 0\nh\n#endif\n"},
        {"a name defined twice: one #undef removes both",
         "#define D\n#define D(x) x\n#ifdef D\nd\n#undef D\ne\n#endif\n#ifdef D\nf\n#endif\n#define D(y) y\ng\n"},
        {"#define lines inside a block comment",
         "#ifndef E\n/* c\n#define E\n*/\ne\n#endif\n#ifdef E\nf\n#endif\n"},
        {"defines in an inactive level",
         "#if 0\n#define G\n#undef A\n#else\n#define H\n#endif\n#ifdef G\ng\n#endif\n#ifdef H\nh\n#endif\n"},
        {"a define named as the false #if's text",
         "#define 0\n#if 0\na\n#endif\n#undef 0\n#if 0\nb\n#endif\n#ifndef 0\nc\n#endif\n"},
        {"levels past the stack", deep},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        read_checking(c.name, c.source);
    }
}

TEST_F(Preproc, AnswersFollowAFullTableAndItsSnapshot)
{
    std::string text;
    for (int i = 0; i <= define_cap; ++i) text += "#define N" + std::to_string(i) + (i % 3 == 0 ? "(x) x\n" : "\n");
    text += "#ifdef N4321\n#undef N100\n#define LATE\na\n#endif\n#ifndef N100\nb\n#endif\n#ifdef LATE\nc\n#endif\n";
    anal_test::load_text(text);
    while (next_token() != -1) {
    }
    expect_answers("a full table", 97);
    EXPECT_STREQ(define_tbl[define_cap - 1].name, "LATE");

    // defines dropped by a restored state, then others read in their place
    anal_test::fresh();
    anal_test::load_text("#define P\n#define Q\n#ifdef Q\nq\n#endif\n");
    reader_state start;
    save_reader_state_to(&start);
    while (next_token() != -1) {
    }
    expect_answers("P and Q read");
    load_reader_state_from(&start);
    expect_answers("P and Q dropped");
    read_checking("others in their place", "#define Q\n#define R\n#ifdef Q\nq\n#endif\n#ifdef P\np\n#endif\n");

    anal_test::fresh();
    read_checking("the snapshot", "#define A\n#define B(x) x\n#define A\n");
    take_define_snapshot();
    read_checking("after the snapshot", "#undef A\n#define C\n#ifdef A\na\n#endif\n#define A(x)\n");
    restore_defines();
    expect_answers("the snapshot restored");
    read_checking("from the snapshot", "#ifdef A\na\n#endif\n#ifdef C\nc\n#endif\n");
}

TEST_F(Preproc, DeepNestingCountsTheExtraLevels)
{
    std::string text;
    for (int i = 0; i < 30; ++i) text += "#if 1\n";
    text += "a\n#else\nb\n";
    for (int i = 0; i < 30; ++i) text += "#endif\n";
    text += "c\n";
    EXPECT_EQ(tokens_of(text), "a b c ");
    EXPECT_EQ(if_depth, 0);
    EXPECT_EQ(if_extra, 0);
    EXPECT_EQ(anal_test::code_output(), "");

    anal_test::fresh();
    text = "#if 0\n";
    for (int i = 0; i < 30; ++i) text += "#if 1\n";
    text += "a\n";
    for (int i = 0; i < 31; ++i) text += "#endif\n";
    text += "c\n";
    EXPECT_EQ(tokens_of(text), "c ");
}

TEST_F(Preproc, UnmatchedEndifIsReported)
{
    anal_test::write_file("vokerror.txt", "old\n");
    EXPECT_EQ(tokens_of("a\n#endif\nb\n"), "a b ");
    EXPECT_EQ(anal_test::read_file("vokerror.txt"), "ファイル(src.c)の2行に対応しない#endifが見つかりました\n");
    EXPECT_EQ(anal_test::code_output(), "E343 ファイル(src.c)の2行目に対応しない#endifが見つかりました\r\n");
    ASSERT_EQ(capture_anal::dev_lines.size(), 1u);
    EXPECT_EQ(capture_anal::dev_lines[0], "〒 file(src.c) is_num(0) 2:#endif\n");
}

TEST_F(Preproc, EnvironmentDefinitions)
{
    load_env_defines("variable.def");
    EXPECT_EQ(d_num, 0);  // no "vstacks.dat": the not-found text is no entry

    anal_test::write_file("vstacks.dat", "other\tX\nhome\tWIN32\tDEBUG(x) 1\t_UNICODE/*u*/\n");
    load_env_defines("variable.def");
    ASSERT_EQ(d_num, 3);
    EXPECT_STREQ(define_tbl[0].name, "WIN32");
    EXPECT_STREQ(define_tbl[1].name, "DEBUG");
    EXPECT_STREQ(define_tbl[2].name, "_UNICODE");
    EXPECT_EQ(define_tbl[1].line, -1);
    EXPECT_EQ(snapshot_num, 3);

    anal_test::write_file("vstacks.dat", "other\tX\n");
    load_env_defines("variable.def");
    EXPECT_EQ(d_num, 0);

    define("LATE");
    restore_defines();
    EXPECT_EQ(d_num, 0);
}

TEST_F(Preproc, SaveAndRestoreDropLaterDefines)
{
    anal_test::load_text("a\n#define X\nb\n#if 0\nc\n#endif\nd\n");
    ASSERT_EQ(next_token(), 1);
    reader_state state;
    save_reader_state_to(&state);
    save_reader_state();
    while (next_token() != -1) {
    }
    EXPECT_EQ(d_num, 1);
    load_reader_state_from(&state);
    EXPECT_EQ(d_num, 0);
    EXPECT_STREQ(cur_token, "a");
    ASSERT_EQ(next_token(), 1);
    EXPECT_STREQ(cur_token, "b");
    EXPECT_EQ(cur_line, 3);
    restore_reader_state();
    ASSERT_EQ(next_token(), 1);
    EXPECT_STREQ(cur_token, "b");

    // a look-ahead over an #elif leaves the branch before it readable again
    anal_test::fresh();
    anal_test::load_text("#if 1\na\n#elif 1\nb\n");
    ASSERT_EQ(next_token(), 1);
    save_reader_state_to(&state);
    EXPECT_EQ(next_token(), -1);
    load_reader_state_from(&state);
    EXPECT_EQ(is_inactive(), 0);
    EXPECT_STREQ(cur_token, "a");

    // a restored state never raises the count
    save_reader_state();
    d_num = 0;
    define_tbl[0].name[0] = '\0';
    restore_reader_state();
    EXPECT_EQ(d_num, 0);
}

TEST_F(Preproc, CopyHelpersAtTheirLimits)
{
    char buf[8];
    EXPECT_STREQ(copy_word(buf, "abcdefghij", 8), "abcdefg");
    EXPECT_STREQ(copy_word(buf, "ab(c", 8), "ab");
    EXPECT_STREQ(copy_word(buf, "ab/c", 8), "ab");
    EXPECT_STREQ(copy_word(buf, "ab\tc", 8), "ab");
    EXPECT_STREQ(copy_limited(buf, "abcdefghij", 8), "abcdefg");
    EXPECT_STREQ(copy_limited(buf, "a b", 8), "a b");
    const char *text = "a b,next";
    const char *rest = copy_field(buf, text, 8);
    EXPECT_STREQ(buf, "a b");
    EXPECT_STREQ(rest, "next");
    rest = copy_field(buf, "x(y", 8);
    EXPECT_STREQ(buf, "x");
    EXPECT_STREQ(rest, "(y");
    rest = copy_field(buf, "abcdefghij;k", 8);
    EXPECT_STREQ(buf, "abcdefg");
    EXPECT_STREQ(rest, "hij;k");
    char one[1];
    EXPECT_STREQ(copy_word(one, "abc", 1), "");
}

TEST_F(Preproc, DirectiveMatching)
{
    const char *pos = nullptr;
    EXPECT_EQ(match_directive("  #  define X", "#define", 7, &pos), 0);
    EXPECT_STREQ(pos, " X");
    EXPECT_EQ(match_directive("x #define", "#define", 7, &pos), 1);
    const struct {
        const char *line;
        const char *rest;  // null: no directive
    } marks[] = {{" \t#x", "x"}, {"%:define X 2", "define X 2"}, {"  ?\?=define X 1", "define X 1"}, {"%x", nullptr},
                 {"??x", nullptr}, {"x #y", nullptr}, {"", nullptr}, {"%", nullptr}, {"?", nullptr}};
    for (const auto &m : marks) {
        const char *rest = directive_rest(m.line);
        if (m.rest == nullptr) EXPECT_EQ(rest, nullptr) << m.line;
        else EXPECT_STREQ(rest, m.rest) << m.line;
    }
    EXPECT_EQ(match_directive("%: define X", "#define", 7, &pos), 0);
    EXPECT_STREQ(pos, " X");
    EXPECT_EQ(match_directive("?\?=endif", "#endif", 6, &pos), 0);
    // the digraph and the trigraph are C's and C++'s: in Java they open no
    // directive, and first_nonblank reads them as they are
    const struct {
        const char *line;
        int c_first;     // first_nonblank in C, C++ and Pro*C
        int java_first;  // in Java
    } firsts[] = {{" \t#if 0", '#', '#'}, {"%:if 0", '#', '%'}, {"  ?\?=if 0", '#', '?'}, {"\tint a;", 'i', 'i'},
                  {"%x", '%', '%'},     {"??x", '?', '?'},     {"", '\0', '\0'},          {"\xe3\x81", 0xe3, 0xe3}};
    for (const int lang : {lang_c, lang_proc, lang_java}) {
        lang_mode = lang;
        for (const auto &f : firsts) {
            const int first = lang == lang_java ? f.java_first : f.c_first;
            EXPECT_EQ(first_nonblank(f.line), first) << f.line << " in language " << lang;
            EXPECT_EQ(directive_rest(f.line) != nullptr, first == '#') << f.line << " in language " << lang;
            EXPECT_EQ(match_directive(f.line, "#if", 3, &pos) == 0, first == '#' && f.c_first == '#' &&
                                                                      strstr(f.line, "if") != nullptr)
                << f.line << " in language " << lang;
        }
    }
    lang_mode = lang_c;
    EXPECT_EQ(is_blank_line(" \t\r\n"), 1);
    EXPECT_EQ(is_blank_line(" x\n"), 0);
}

}  // namespace
