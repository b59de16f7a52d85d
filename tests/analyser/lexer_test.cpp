// Lexer: the token forms, comments, literals, long tokens, line numbers,
// statement lines and names.
#include <gtest/gtest.h>

#include <string>

#include <cstring>

#include "analyser/lexer.h"
#include "analyser/preproc.h"
#include "analyser/startup_tables.h"
#include "shell/sjis.h"
#include "shell/startup.h"
#include "anal_support.h"

namespace {

// "token/result" pairs separated by blanks, from tokenize.
std::string raw_tokens(const std::string &text)
{
    anal_test::load_text(text);
    std::string out;
    int r;
    while ((r = tokenize()) != -1) out += std::string(cur_token) + "/" + std::to_string(r) + " ";
    return out;
}

class Lexer : public ::testing::Test {
protected:
    void SetUp() override { anal_test::fresh(); }
};

TEST_F(Lexer, TokenForms)
{
    const struct {
        const char *text;
        const char *tokens;
    } cases[] = {
        {"a+=b", "a/1 +=/1 b/1 "},
        {"a<<=b", "a/1 <<=/1 b/1 "},
        {"a==b", "a/1 ==/1 b/1 "},
        {"x=-1", "x/1 =/1 -/1 1/1 "},
        {"a/b", "a/1 //0 b/1 "},
        {"p->q++;", "p/1 ->/1 q/1 ++/1 ;/1 "},
        {"a!=b&&c", "a/1 !=/1 b/1 &&/1 c/1 "},
        {"a=!b", "a/1 =/1 !/1 b/1 "},
        {"std::x", "std/1 ::/1 x/1 "},
        {"a/=2", "a/1 /=/1 2/1 "},
        {"f(a,b){}", "f/1 (/1 a/1 ,/1 b/1 )/1 {/1 }/1 "},
        {"a // note\nb", "a/1 /*/0 b/1 "},
        {"a /* x\ny */ b", "a/1 /* x\ny *//0 b/1 "},
        {"a /* x*y/z **/ b", "a/1 /* x*y/z **//0 b/1 "},
        {"ab+cd\nef", "ab/1 +/1 cd/1 ef/1 "},
        {"s = \"a\\\"b\";", "s/1 =/1 \"a\\\"b\"/1 ;/1 "},
        {"L\"x y\" 'c'", "L\"x y\"/1 'c'/1 "},
        {"\"ab\\\ncd\"", "\"abcd\"/1 "},
        {"\"ソ\" x", "\"ソ\"/1 x/1 "},
        {"\"表a\\\\\" \t b", "\"表a\\\\\"/1 b/1 "},  // a trail byte 0x5C is no escape
        {"'a''\\''", "'a'/1 '\\''/1 "},
        {"n = 1'000'000;", "n/1 =/1 1'000'000/1 ;/1 "},  // digit separators
        {"0xFF'ff 0b1'0 u8'1' x'1'", "0xFF'ff/1 0b1'0/1 u8'1'/1 x'1'/1 "},
        {"\"\"\"x\"", "\"\"/1 \"x\"/1 "},  // no text block outside Java
        // a lead byte and its second byte ("[" in ー, "^" in タ and 与, "}" in マ) are one character of a word
        {"与信確認(x)", "与信確認/1 (/1 x/1 )/1 "},
        {"データ[i]=顧客マスタ;", "データ/1 [/1 i/1 ]/1 =/1 顧客マスタ/1 ;/1 "},
        {"a|ボポ{ゼ}", "a/1 |/1 ボポ/1 {/1 ゼ/1 }/1 "},
        {"x^録 票", "x/1 ^/1 録/1 票/1 "},
        {"\x83(a)", "\x83/1 (/1 a/1 )/1 "},  // a lead byte before a byte no character ends in stands alone
        // the braces spelt as digraphs and trigraphs; other "?" and "%" stand as they are
        {"f()<%x;%>", "f/1 (/1 )/1 {/1 x/1 ;/1 }/1 "},
        {"f() ?\?< x; ?\?>", "f/1 (/1 )/1 {/1 x/1 ;/1 }/1 "},
        {"a?b:c%d", "a/1 ?/1 b/1 :/1 c/1 %/1 d/1 "},
        {"a??b <%%>", "a/1 ?/1 ?/1 b/1 {/1 }/1 "},
        {"x?\n?<", "x/1 ?/1 ?/1 </1 "},
        {"\"?\?<%>\" '?'", "\"?\?<%>\"/1 '?'/1 "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(raw_tokens(c.text), c.tokens) << c.text;
    }
}

TEST_F(Lexer, UnclosedLiteralEndsAtTheLineEnd)
{
    EXPECT_EQ(raw_tokens("x = \"abc\ny;\n"), "x/1 =/1 \"/1 abc/1 y/1 ;/1 ");
    EXPECT_EQ(anal_test::code_output(), "src.c(1):行に閉じていない[\"]が存在します\r\n");
}

TEST_F(Lexer, JavaTextBlocksRunAcrossLines)
{
    const struct {
        const char *name;
        const char *text;
        const char *tokens;
    } cases[] = {
        {"block", "s = \"\"\"\n  a \"q\" \"\"\n  \"\"\";\nn", "s/1 =/1 \"\"\"\n  a \"q\" \"\"\n  \"\"\"/1 ;/1 n/1 "},
        {"escaped quotes", "\"\"\"\n\\\"\"\"x\"\"\" y", "\"\"\"\n\\\"\"\"x\"\"\"/1 y/1 "},
        {"empty strings", "f(\"\", \"\");", "f/1 (/1 \"\"/1 ,/1 \"\"/1 )/1 ;/1 "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        lang_mode = lang_java;
        EXPECT_EQ(raw_tokens(c.text), c.tokens) << c.name;
        lang_mode = 0;
        EXPECT_EQ(anal_test::code_output(), "") << c.name;
    }
}

TEST_F(Lexer, RawStringsRunToTheirDelimiter)
{
    const struct {
        const char *name;
        const char *text;
        const char *tokens;
    } cases[] = {
        {"comment opener inside", "s = R\"x(a)\" /* b )x\";", "s/1 =/1 R\"x(a)\" /* b )x\"/1 ;/1 "},
        {"every prefix", "LR\"(a)\" uR\"(b)\" UR\"(c)\" u8R\"(d)\"",
         "LR\"(a)\"/1 uR\"(b)\"/1 UR\"(c)\"/1 u8R\"(d)\"/1 "},
        {"lines with a brace, a directive and a backslash", "R\"(\nvoid $n$() {\n#if 0\n\\\n)\"; x",
         "R\"(\nvoid $n$() {\n#if 0\n\\\n)\"/1 ;/1 x/1 "},
        {"delimiter of 16", "R\"0123456789abcdef(a)\")0123456789abcdef\" x",
         "R\"0123456789abcdef(a)\")0123456789abcdef\"/1 x/1 "},
        {"delimiter of 17 is no raw string", "R\"0123456789abcdefg(a)\" x",
         "R\"0123456789abcdefg(a)\"/1 x/1 "},
        {"blank in the delimiter", "R\"a b(\" x", "R\"a b(\"/1 x/1 "},
        {"Shift-JIS in the delimiter", "R\"表(\" x", "R\"表(\"/1 x/1 "},
        {"other prefix", "xR\"(a\" )\"", "xR\"(a\"/1 )/1 \"/1 "},
        {"Shift-JIS inside", "R\"(表ソ)\" x", "R\"(表ソ)\"/1 x/1 "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(raw_tokens(c.text), c.tokens) << c.name;
    }
    anal_test::fresh();
    lang_mode = lang_java;  // Java has no raw strings
    EXPECT_EQ(raw_tokens("R\"(a\" )\""), "R\"(a\"/1 )/1 \"/1 ");
    lang_mode = 0;
}

// Literals and comments of today's languages, each followed by a definition:
// one read wrong would swallow it.
TEST_F(Lexer, ModernLiteralsKeepTheFunctionsAfterThem)
{
    const struct {
        const char *name;
        int lang;
        const char *file;
        const char *source;
        const char *tags;
    } cases[] = {
        {"digit separators", 0, "a.cpp",
         "int f() { return 1'000; }\nlong g() { return 0x7FFF'FFFF + 0b1'0; }\nint h(void) { return 0; }\n",
         "a.cpp 1 f()\na.cpp 2 g()\na.cpp 3 h()\n"},
        {"java text block", 2, "T.java",
         "class T {\n  String s() {\n    return \"\"\"\n      x \"y\" {\n      \"\"\";\n  }\n  int k() { return 2; }\n}\n",
         "T.java 1 T:()\nT.java 2 s'()\nT.java 7 k'()\n"},
        {"raw string with a comment opener", 0, "a.cpp",
         "const char *s = R\"x(a)\" /* b )x\";\nint f(void) { return 0; }\nint g(void) { return 1; }\n",
         "a.cpp 2 f()\na.cpp 3 g()\n"},
        {"raw string over lines with a head and a directive", 0, "a.cpp",
         "static const char *kOpen = R\"(\nvoid $name$() {\n#define X {\n)\";\n"
         "int f(void) { return 0; }\nint g(void) { return 1; }\nint h(void) { return 2; }\n",
         "a.cpp 5 f()\na.cpp 6 g()\na.cpp 7 h()\n"},
        {"digraph braces before a namespace", 0, "a.cpp",
         "int dg(void) <% return 1; %>\nnamespace n {\nint f(void) { return 0; }\n}\nint g(void) { return 1; }\n",
         "a.cpp 1 dg()\na.cpp 2 \x81\xa0n:()\na.cpp 3 f'()\na.cpp 5 g()\n"},
        {"trigraph braces before a class", 0, "a.cpp",
         "int tg(void) ?\?< return 1; ?\?>\nclass K {\n  int m() { return 0; }\n};\nint g(void) { return 1; }\n",
         "a.cpp 1 tg()\na.cpp 2 K:()\na.cpp 3 m'()\na.cpp 5 g()\n"},
        {"a line comment continued by a backslash", 0, "a.c",
         "// C:\\lm\\\nint f(void) { return 1; }\nint g(void) { return 2; }\n", "a.c 2 g()\n"},
        {"a line comment continued over two lines", 0, "a.c",
         "// a\\\nint f(void) { return 1; }\\\nint h(void) { return 3; }\nint g(void) { return 2; }\n", "a.c 2 g()\n"},
        {"a line comment ending in a character whose second byte is a backslash", 0, "a.c",
         "// \x95\x5c\nint f(void) { return 1; }\n// \x95\x5c\\\nint h(void) { return 3; }\nint g(void) { return 2; }\n",
         "a.c 2 f()\na.c 3 g()\n"},
        {"a continued line comment before a brace in a namespace", 0, "a.cpp",
         "namespace n {\n// C:\\lm\\\n  x { y\nint f(){return 1;}\n}\nclass A { int m(){return 2;} };\nint g(){return 3;}\n",
         "a.cpp 1 □n:()\na.cpp 2 f'()\na.cpp 6 A:()\na.cpp 6 m'()\na.cpp 7 g()\n"},
        {"a Java line comment ends at its line", 2, "A.java",
         "class A {\n  // C:\\lm\\\n  int x() { return 1; }\n}\n", "A.java 1 A:()\nA.java 2 x'()\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(anal_test::function_list(c.lang, c.file, c.source), c.tags) << c.name;
        EXPECT_EQ(anal_test::code_output(), "") << c.name;
    }
}

// The tokens of next_token over comments, each marked "*" while it lies in
// embedded SQL text, with the line of each new line's first token.
std::string sql_tokens(const std::string &text, int lang)
{
    lang_mode = lang;
    anal_test::load_text(text);
    std::string out;
    int line = 1;
    for (int r; (r = next_token()) != -1;) {
        if (r == 0) continue;
        if (cur_line != line) out += std::to_string(line = cur_line) + "| ";
        out += std::string(cur_token) + (in_sql_text() ? "* " : " ");
    }
    lang_mode = lang_c;
    return out;
}

// Pro*C: EXEC SQL, EXEC ORACLE and EXEC TOOLS in any case of letters run to
// their ";" (a PL/SQL block to END-EXEC and its ";"), and "--" in them
// comments out the rest of the line; other languages read the same text
// as C.
TEST_F(Lexer, EmbeddedSqlRunsToItsSemicolon)
{
    const struct {
        const char *name;
        int lang;
        const char *text;
        const char *tokens;
        const char *said;  // CODE output
    } cases[] = {
        {"a select", lang_proc, "exec sql select a into :a from t;\nx;",
         "exec sql* select* a* into* :* a* from* t* ; 2| x ; ", ""},
        {"oracle and tools", lang_proc, "EXEC ORACLE OPTION (X = Y); Exec Tools Get c; f(x);",
         "EXEC ORACLE* OPTION* (* X* =* Y* )* ; Exec Tools* Get* c* ; f ( x ) ; ", ""},
        {"a call named exec", lang_proc, "exec(sql); exec sql;",
         "exec ( sql ) ; exec sql* ; ", ""},
        {"whenever: the call after DO name", lang_proc,
         "EXEC SQL WHENEVER SQLERROR DO sql_error(\"x\"); EXEC SQL WHENEVER NOT FOUND DO break;",
         "EXEC SQL* WHENEVER* SQLERROR* DO* sql_error* ( \"x\"* )* ; EXEC SQL* WHENEVER* NOT* FOUND* DO* break* ; ",
         ""},
        {"a PL/SQL block", lang_proc, "EXEC SQL EXECUTE BEGIN p(1); END; END-EXEC; q();",
         "EXEC SQL* EXECUTE* BEGIN* p* (* 1* )* ;* END* ;* END* -* EXEC* ; q ( ) ; ", ""},
        {"a block with a declaration, END-EXEC after an END", lang_proc,
         "exec sql execute declare v number; begin null; end end-exec; x;",
         "exec sql* execute* declare* v* number* ;* begin* null* ;* end* end* -* exec* ; x ; ", ""},
        {"dynamic execute ends at its semicolon", lang_proc, "EXEC SQL EXECUTE IMMEDIATE :s; x;",
         "EXEC SQL* EXECUTE* IMMEDIATE* :* s* ; x ; ", ""},
        {"a statement left open ends at a closing brace", lang_proc, "{ EXEC SQL COMMIT } x;",
         "{ EXEC SQL* COMMIT* } x ; ", ""},
        {"an SQL comment", lang_proc, "EXEC SQL UPDATE t SET a = 1 -- customer's row\n  WHERE k = :k; n--;",
         "EXEC SQL* UPDATE* t* SET* a* =* 1* 2| WHERE* k* =* :* k* ; n -- ; ", ""},
        {"an SQL comment line, a decrement after the statement", lang_proc,
         "EXEC SQL DELETE\n-- it's gone\nFROM t;--n;\n",
         "EXEC SQL* DELETE* 3| FROM* t* ; -- n ; ", ""},
        {"C", lang_c, "EXEC SQL UPDATE t -- customer's\n;",
         "EXEC SQL UPDATE t -- customer' s 2| ; ", "src.c(1):行に閉じていない[']が存在します\r\n"},
        {"Java", lang_java, "exec sql execute begin x; end-exec;",
         "exec sql execute begin x ; end - exec ; ", ""},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(sql_tokens(c.text, c.lang), c.tokens) << c.name;
        EXPECT_EQ(anal_test::code_output(), c.said) << c.name;
    }

    // the lines of a statement stay code lines, its comment lines too
    anal_test::fresh();
    sql_tokens("EXEC SQL DELETE\n-- gone\nFROM t;\n", lang_proc);
    for (int line = 0; line < 3; ++line) EXPECT_EQ(line_class[line], 8) << line;
}

// C and C++ join a line that a backslash ends to the next before comments
// are taken out (Java joins none; a lone "/" is no token); MSVC's __asm reads ";" as a comment's
// start on its line and in its block (GNU asm keeps it); a quote that
// cp932 reads as closing a literal early, after a character whose second
// byte is a backslash, is taken as escaped where that alone leaves no
// literal open on the line.  The tokens of each language, with the line
// of each new line's first token.
TEST_F(Lexer, JoinsAsmCommentsAndTakenQuotes)
{
    const struct {
        const char *name;
        int lang;
        const char *text;
        const char *tokens;
    } cases[] = {
        {"a split comment opener", lang_c, "a /\\\n* c { */ + 1;\nb", "a 2| + 1 ; 3| b "},
        {"a split comment closer", lang_c, "a /* c { *\\\n/ + 1;\nb", "a 2| + 1 ; 3| b "},
        {"a split line comment opener", lang_proc, "a /\\\n/ c {\nb", "a 3| b "},
        {"a comment opener split twice", lang_c, "a /\\\n\\\n* c */ b", "a 3| b "},
        {"a slash before a backslash in the line", lang_c, "a /\\ b\n", "a \\ b "},
        {"Java joins no lines", lang_java, "a /\\\n* c { */ + 1;", "a \\ 2| * c { * + 1 ; "},
        {"an __asm line", lang_c, "__asm pop ebx ; c {\nx;", "__asm pop ebx ; 2| x ; "},
        {"two __asm statements", lang_c, "__asm mov al, 2 __asm out dx, al ; c }\nx;",
         "__asm mov al , 2 __asm out dx , al ; 2| x ; "},
        {"an __asm block", lang_c, "_asm {\n push ebx ; c {\n}\nx; y;", "_asm { 2| push ebx ; 3| } 4| x ; y ; "},
        {"an __asm block opened on the next line", lang_c, "__asm\n{ push ebx ; c {\n}\nx; y;",
         "__asm 2| { push ebx ; 3| } 4| x ; y ; "},
        {"an __asm statement ends with its line", lang_c, "__asm pop ebx\nx; y;", "__asm pop ebx 2| x ; y ; "},
        {"GNU asm", lang_c, "__asm (\"nop\"); { x; y; }\n__asm volatile (\"nop\"); z;",
         "__asm ( \"nop\" ) ; { x ; y ; } 2| __asm volatile ( \"nop\" ) ; z ; "},
        {"__asm in Java", lang_java, "int __asm; x = __asm ; y;", "int __asm ; x = __asm ; y ; "},
        {"a quote cp932 takes", lang_c, "g(\"\xE3\x81\x81\\\" {\"); x;", "g ( \"\xE3\x81\x81\\\" {\" ) ; x ; "},
        {"a quote cp932 takes, in Java", lang_java, "g(\"\xE3\x81\x81\\\" {\"); x;",
         "g ( \"\xE3\x81\x81\\\" {\" ) ; x ; "},
        {"a character whose second byte is a backslash", lang_c, "g(\"\x95\\\", \"{\"); x;",
         "g ( \"\x95\\\" , \"{\" ) ; x ; "},
        {"a backslash that ends the file in a literal", lang_c, "g(\"\x95\\\" \"a\\", "g ( \"\x95\\\" \" a\\ "},
        {"a lone quote", lang_c, "g(can't); x;\ny;", "g ( can' t ) ; x ; 2| y ; "},
        // a line comment ends at a CR that no LF follows, in Java also after
        // a unicode escape of a line end; a C comment holds such an escape
        {"a CR-only line end after a line comment", lang_c, "a; // c {\rb; }\r", "a ; \rb ; } \r "},
        {"a CR-only line end after a line comment, in Java", lang_java, "a; // c {\rb; }\r", "a ; \rb ; } \r "},
        {"a unicode line feed in a line comment", lang_java, "a; // c \\u000a { b;\n}", "a ; { b ; 2| } "},
        {"a unicode CR with three u's in a line comment", lang_java, "a; // c \\uuu000D { b;\n}", "a ; { b ; 2| } "},
        {"an escaped backslash before u000a", lang_java, "a; // c \\\\u000a { b;\n}", "a ; 2| } "},
        {"u000a in a C line comment", lang_c, "a; // c \\u000a { b;\n}", "a ; 2| } "},
        // javac reads \u005c as a backslash, which escapes the quote after it
        {"a unicode backslash in a Java string", lang_java, "s = \"\\u005c\"{\"; x;", "s = \"\\u005c\"{\" ; x ; "},
        {"a unicode backslash with two u's", lang_java, "s = \"\\uu005C\"{\"; x;", "s = \"\\uu005C\"{\" ; x ; "},
        {"an escaped backslash before u005c", lang_java, "s = \"\\\\u005c\"; x;", "s = \"\\\\u005c\" ; x ; "},
        {"u005c in a C string", lang_c, "s = \"\\u005c\"; x;", "s = \"\\u005c\" ; x ; "},
        // a backslash that ends a line inside a name splices it (not in Java)
        {"a name spliced by a backslash", lang_c, "lx_sp\\\nlit(a);\nb;", "lx_split 2| ( a ) ; 3| b ; "},
        {"a name spliced before a blank", lang_c, "lx_sp\\\n lit(a);\nb;", "lx_sp 2| lit ( a ) ; 3| b ; "},
        {"a name spliced before a bracket", lang_c, "lx_sp\\\n(a);\nb;", "lx_sp 2| ( a ) ; 3| b ; "},
        {"a name spliced twice", lang_proc, "lx_\\\nsp\\\nlit(a);\nb;", "lx_split 3| ( a ) ; 4| b ; "},
        {"a lone backslash stays", lang_c, "a = b + \\\nc;", "a = b + \\ 2| c ; "},
        {"no splice in Java", lang_java, "lx_sp\\\nlit(a);\nb;", "lx_sp\\ 2| lit ( a ) ; 3| b ; "},
        {"a named character in a name", lang_c, "caf\\N{LATIN SMALL LETTER E}s(a); b;",
         "caf\\N{LATIN SMALL LETTER E}s ( a ) ; b ; "},
        {"a named character never closed", lang_c, "caf\\N{LATIN (a);\nb;", "caf\\N { LATIN ( a ) ; 2| b ; "},
        {"\\N{ in Java", lang_java, "caf\\N{LATIN} b;", "caf\\N { LATIN } b ; "},
        {"a lone quote before a comment opener", lang_c, "g(can't /* x); y;\nz;", "g ( can't /* x); y; 2| z ; "},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(sql_tokens(c.text, c.lang), c.tokens) << c.name;
    }
}

// A backslash that ends the text of a piece the loader cut, inside a
// literal, escapes nothing: the scan that decides whether the quote after
// a character whose second byte is a backslash is escaped stops there and
// never reads on into the next piece (which here would close the literal).
TEST_F(Lexer, BackslashEndingACutPieceEscapesNothing)
{
    std::string head = "g(\"\x95\\\" \"";
    const std::string piece = head + std::string(line_piece_size - 1 - head.size() - 1, 'a') + "\\";
    const std::string tokens = sql_tokens(piece + "\"); x;\ny;\n", lang_c);
    EXPECT_EQ(tokens.substr(0, 12), "g ( \"\x95\\\" \" a") << tokens;
}

TEST_F(Lexer, LineNumbersAfterCommentsAndLiterals)
{
    const std::string big(25000, 'x');
    const struct {
        const char *name;
        std::string text;
        size_t first_length;
    } cases[] = {
        {"block comment", "/*" + big + "\n\n*/\nnext\n", (size_t)token_size - 1},
        {"word", big + "\n\n\nnext\n", (size_t)token_size - 1},
        {"literal", "\"" + big + "\\\n\\\n\"\nnext\n", (size_t)token_size - 1},
        {"short comment", "/* a\nb\n*/\nnext\n", 9},
        {"line comment", "// a\n\n\nnext\n", 2},
        {"continued line comment", "// a\\\nb\n\nnext\n", 2},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        anal_test::load_text(c.text);
        ASSERT_NE(next_token(), -1) << c.name;
        EXPECT_EQ(strlen(cur_token), c.first_length) << c.name;
        ASSERT_EQ(next_token(), 1) << c.name;
        EXPECT_STREQ(cur_token, "next") << c.name;
        EXPECT_EQ(cur_line, 4) << c.name;
    }
}

TEST_F(Lexer, StatementLineAndNames)
{
    anal_test::load_text("int\n/* c */\nf(a.b.c\n, COMMMSTVEXPORT /**/ x)\n");
    next_token();  // int
    next_token();  // the comment
    next_token();  // f
    EXPECT_EQ(stmt_line(), 2);  // the line after the last token
    next_token();  // (
    ASSERT_EQ(next_name(), 1);
    EXPECT_STREQ(cur_token, "c");
    next_token();  // ,
    ASSERT_EQ(next_name(), 1);
    EXPECT_STREQ(cur_token, "x");
    EXPECT_EQ(cur_line, 4);
    next_token();  // )
    EXPECT_EQ(next_name(), -1);
    EXPECT_NE(anal_test::code_output().find("★EOFを検出しましたcode(\"E2071\")"), std::string::npos);
}

TEST_F(Lexer, NumFillAndCase)
{
    EXPECT_STREQ(num_fill(42, 5, '0'), "00042");
    EXPECT_STREQ(num_fill(42, 12, ' '), "        42");
    EXPECT_STREQ(num_fill(123456, 3, '0'), "456");
    EXPECT_EQ(to_lower_ascii('Q'), 'q');
    EXPECT_EQ(to_lower_ascii('1'), '1');
    EXPECT_EQ(swap_case_ascii('a'), 'A');
    EXPECT_EQ(swap_case_ascii('A'), 'a');
    EXPECT_EQ(is_sjis_lead(0x83), 1);
    EXPECT_EQ(is_sjis_lead(0xA1), 0);
}

}  // namespace
