// Flow extraction: the node records each statement kind leaves, the goto
// labels, and the failures of a body that cannot be followed.
#include <gtest/gtest.h>

#include <string>

#include "analyser/failures.h"
#include "analyser/flow_extract.h"
#include "analyser/flow_nodes.h"
#include "analyser/lexer.h"
#include "shell/anal_owner.h"
#include "anal_support.h"
#include "shell/startup.h"
#include "shell/winmsg.h"

namespace {

// "i:tmn branch parent sline-eline" of every node after the head run
// (nodes 0 to 3; the body hangs under node 2).
std::string rows(int from = 4)
{
    // Builds one "; "-separated row per node from index from up to cb_num, so a body that adds no
    // node past the head run yields "" (the "empty body" case).
    std::string s;
    // Nodes are read through the cbp pointer table; indices below from are the head run and are
    // skipped by default.
    for (int i = from; i < cb_num; ++i) {
        const cb *c = cbp[i];
        char text[128];
        snprintf(text, sizeof text, "%s%d:%c%c%c %d %d %d-%d", s.empty() ? "" : "; ", i, c->t, c->m, c->n, c->branch,
                 c->parent, c->sline, c->eline);
        s += text;
    }
    return s;
}

// Filled by get_cb in extract_text and handed to parse_block as the node the body is read under;
// the expected rows give the body's top-level nodes parent 2.
int body_owner;

// Takes and ignores a void pointer so it fits the callback form anal_guard runs; it reads the body
// from the token that next_token already loaded.
void extract(void *) { parse_block(1, body_owner); }

// Loads the body (its "{" the first token), builds the head run and reads
// the body under it: 0 done, 1 failed.
int extract_text(const std::string &body)
{
    // Each case starts from reset analyser state, so nodes, labels and boxes of the previous case
    // cannot leak into this one.
    anal_test::fresh();
    // A fresh capture owner for each case; the failure test compares every box's owner with
    // get_anal_owner().
    set_anal_owner(capture::new_edit());
    // Deletes the failure log first, so a case that writes no log reads back as "<missing>" in the
    // failure test.
    remove("voktavir.dat");
    anal_test::load_text(body);
    // Label records outlive a run (LabelRecords reads label_list after extract_text returns), so
    // they are dropped before the next body.
    free_labels();
    // The head run must start at node 0, so that the body's first node is 4 and rows() can skip 0
    // to 3 by default.
    cb_num = 0;
    // Builds the head run of nodes 0 to 3 and reports through body_owner the node the body will
    // hang under.
    get_cb(4, tpl_head, -1, &body_owner);
    // Reads the first token, the body's "{", which parse_block expects to be current when it
    // starts.
    next_token();
    // anal_guard gives 0 when extraction finishes and 1 when it fails; after a failure cb_num is 0
    // and one message box has been captured.
    return anal_guard(extract, nullptr);
}

// One table row: a label printed with each failed expectation, the body text and the rows() string
// it must give.
struct extract_case {
    const char *name;
    const char *body;
    const char *rows;
};

// The cases read as sources of the language (lang_mode; C and C++ by default).
void check_cases(const extract_case *cases, size_t n, int lang = lang_c)
{
    // lang_mode is global state the extractor reads, so it is set before the cases and put back to
    // lang_c afterwards; otherwise later tests would run in the wrong language.
    lang_mode = lang;
    for (size_t k = 0; k < n; ++k) {
        const extract_case &c = cases[k];
        // Every case must succeed, match its rows exactly and raise no message box.
        EXPECT_EQ(extract_text(c.body), 0) << c.name;
        EXPECT_EQ(rows(), c.rows) << c.name;
        EXPECT_TRUE(capture::boxes.empty()) << c.name;
    }
    lang_mode = lang_c;
}

TEST(FlowExtract, StatementKinds)
{
    const extract_case cases[] = {
        {"three statements merge into one box",
         "{\n"
         "  a = 1;\n"
         "  b = 2;\n"
         "  c = 3;\n"
         "}\n",
         "4:Xa- 0 2 2-4"},
        {"empty body",
         "{\n"
         "}\n",
         ""},
        {"empty inner block",
         "{\n"
         "  { }\n"
         "}\n",
         "4:Ka- 0 2 2-2"},
        {"a \"//\" comment on a directive line after a return keeps its comment box",
         "{\n"
         "#if X\n"
         "  a = 1;\n"
         "  return a;\n"
         "#else\n"
         "  a = 2;\n"
         "#endif // X\n"
         "}\n",
         "4:Xa> 0 2 2-3; 5:Xy^ 7 2 4-4; 6:Rr- 0 5 4-4; 7:Xa- 0 2 5-7"},
        {"a comment closed on a directive line after a return keeps its comment box",
         "{\n"
         "#if X\n"
         "  a = 1;\n"
         "  return a;\n"
         "#else\n"
         "  a = 2;\n"
         "#endif /* X */\n"
         "}\n",
         "4:Xa> 0 2 2-3; 5:Xy^ 7 2 4-4; 6:Rr- 0 5 4-4; 7:Xa- 0 2 5-7"},
        {"nothing after a comment closed on a directive line is read",
         "{\n"
         "#if X\n"
         "  a = 1;\n"
         "  return a;\n"
         "#else\n"
         "  a = 2;\n"
         "#endif /* X */ b = 3; }\n"
         "}\n",
         "4:Xa> 0 2 2-3; 5:Xy^ 7 2 4-4; 6:Rr- 0 5 4-4; 7:Xa- 0 2 5-7"},
        {"a comment a directive line leaves open after a closed one goes on",
         "{\n"
         "#if X\n"
         "  a = 1;\n"
         "  return a;\n"
         "#else\n"
         "  a = 2;\n"
         "#endif /* X */ /* a\n"
         "   b = 3; */\n"
         "}\n",
         "4:Xa> 0 2 2-3; 5:Xy^ 7 2 4-4; 6:Rr- 0 5 4-4; 7:Xa- 0 2 5-8"},
        {"labelled statement starts a run",
         "{\n"
         "  a = 1;\n"
         "  b = 2;\n"
         "L1: c = 3;\n"
         "  d = 4;\n"
         "}\n",
         "4:Xa> 0 2 2-3; 5:Xa- 0 2 4-5"},
        {"if without else",
         "{\n"
         "  if (a)\n"
         "    b();\n"
         "  c();\n"
         "}\n",
         "4:Xy^ 10 2 2-3; 5:Id> 8 4 2-2; 6:Ma> 0 0 3-3; 7:Ie- 0 4 0-0; 8:I.> 0 4 0-0; "
         "9:Ie- 0 4 0-0; 10:Xa- 0 2 4-4"},
        {"if chain",
         "{\n"
         "  if (a) {\n"
         "    x();\n"
         "  } else if (b)\n"
         "    y();\n"
         "  else\n"
         "    z();\n"
         "}\n",
         "4:Xy- 0 2 2-7; 5:Id> 11 4 2-2; 6:Ix> 10 4 2-4; 7:Ie- 0 4 0-0; 8:I.> 0 4 0-0; "
         "9:Ie- 0 4 0-0; 10:Xa- 0 6 3-3; 11:Id> 16 4 4-4; 12:Ma> 0 0 5-5; 13:Ie- 0 4 0-0; "
         "14:I.> 0 4 0-0; 15:Ie- 0 4 0-0; 16:E.> 0 4 6-6; 17:Ma> 0 0 7-7; 18:Ee- 0 4 0-0"},
        {"switch",
         "{\n"
         "  switch (k) {\n"
         "  case 1:\n"
         "    a();\n"
         "    b();\n"
         "  case 2:\n"
         "    break;\n"
         "  default:\n"
         "    c();\n"
         "  }\n"
         "}\n",
         "4:Sy- 0 2 2-10; 5:.x- 7 4 0-0; 6:.x- 8 4 0-0; 7:Ad> 10 4 2-3; 8:Xa> 0 4 4-5; "
         "9:.x- 11 4 0-0; 10:Ad> 13 4 6-6; 11:Be- 0 4 7-7; 12:.x- 14 4 0-0; 13:T.> 15 4 8-8; "
         "14:Xa> 0 4 9-9; 15:Ee- 0 4 0-0"},
        {"switch without default",
         "{\n"
         "  switch (k) {\n"
         "  case 1:\n"
         "    a();\n"
         "  }\n"
         "}\n",
         "4:Sy- 0 2 2-5; 5:.x- 7 4 0-0; 6:.x- 8 4 0-0; 7:Ad> 10 4 2-3; 8:Xa> 0 4 4-4; "
         "9:Ee- 0 4 0-0; 10:E.> 0 4 0-0; 11:Ee- 0 4 0-0"},
        {"switch without case",
         "{\n"
         "  switch (k) {\n"
         "  }\n"
         "}\n",
         "4:Sy- 0 2 2-3; 5:.x- 7 4 0-0; 6:Ee- 0 4 0-0; 7:..> 0 4 0-0; 8:Ee- 0 4 0-0"},
        {"loops",
         "{\n"
         "  for (i = 0; i < n; i++) {\n"
         "    if (x) break;\n"
         "    continue;\n"
         "  }\n"
         "  while (w)\n"
         "    y();\n"
         "  do {\n"
         "    z();\n"
         "  } while (q);\n"
         "}\n",
         "4:xy^ 19 2 2-5; 5:Fa> 0 4 2-2; 6:Ff> 9 4 2-2; 7:Fx> 10 4 2-5; 8:Fr- 6 4 0-0; "
         "9:Fe- 0 4 0-0; 10:Xy^ 17 7 3-3; 11:Id> 14 10 3-3; 12:Ix> 16 10 3-3; 13:Ie- 0 10 0-0; "
         "14:I.> 0 10 0-0; 15:Ie- 0 10 0-0; 16:Pb- 4 12 3-3; 17:Xy- 0 7 4-4; 18:Ca- 0 8 4-4; "
         "19:Xy^ 24 2 6-7; 20:Wf> 23 19 6-6; 21:Ma> 0 0 7-7; 22:Wr- 20 19 0-0; 23:We- 0 19 0-0; "
         "24:Xy- 0 2 8-10; 25:D.> 0 24 8-8; 26:Dx> 29 24 8-10; 27:Dr> 25 24 10-10; 28:De- 0 24 0-0; "
         "29:Xa- 0 26 9-9"},
        {"break outside",
         "{\n"
         "  break;\n"
         "  a();\n"
         "}\n",
         "4:Xa- 0 2 2-3"},
        {"try",
         "{\n"
         "  try {\n"
         "    a();\n"
         "  } catch (E e) {\n"
         "    b();\n"
         "  } finally {\n"
         "    c();\n"
         "  }\n"
         "  synchronized (m) {\n"
         "    d();\n"
         "  }\n"
         "}\n",
         "4:Xy^ 10 2 2-4; 5:Yf> 8 4 2-2; 6:Yx> 9 4 2-4; 7:Yr- 5 4 0-0; 8:Ye- 0 4 0-0; "
         "9:Xa- 0 6 3-3; 10:Xy^ 16 2 4-6; 11:Hf> 14 10 4-4; 12:Hx> 15 10 4-6; 13:Hr- 11 10 0-0; "
         "14:He- 0 10 0-0; 15:Xa- 0 12 5-5; 16:Xy^ 22 2 6-8; 17:Nf> 20 16 6-6; 18:Nx> 21 16 6-8; "
         "19:Nr- 17 16 0-0; 20:Ne- 0 16 0-0; 21:Xa- 0 18 7-7; 22:Xy- 0 2 9-11; 23:Zf> 26 22 9-9; "
         "24:Zx> 27 22 9-11; 25:Zr- 23 22 0-0; 26:Ze- 0 22 0-0; 27:Xa- 0 24 10-10"},
        {"gotos",
         "{\n"
         "  goto L1;\n"
         "  goto L1;\n"
         "L1:\n"
         "  a();\n"
         "  goto L1;\n"
         "}\n",
         "4:Xy^ 6 2 2-2; 5:Ox- 8 4 2-2; 6:Xy^ 8 2 3-3; 7:Ox- 8 6 3-3; 8:Xa> 0 2 4-5; 9:Xy- 0 2 6-6; "
         "10:Ox- 8 9 6-6"},
        {"comments",
         "{\n"
         "  a(); /* same line */\n"
         "  /* later line */\n"
         "  b();\n"
         "}\n",
         "4:Xa- 0 2 2-4"},
        {"empty loop body",
         "{\n"
         "  while (x) { }\n"
         "}\n",
         "4:Xy- 0 2 2-2; 5:Wf> 8 4 2-2; 6:K.> 0 4 2-2; 7:Wr- 5 4 0-0; 8:We- 0 4 0-0"},
        {"eleven labels",
         "{\n"
         "  goto L11;\n"
         "L1: L2: L3: L4: L5: L6: L7: L8: L9: L10: L11: a();\n"
         "}\n",
         "4:Xy^ 6 2 2-2; 5:Ox- 0 4 2-2; 6:Xa- 0 2 3-3"},
        {"label written twice",
         "{\n"
         "L: a();\n"
         "  goto L;\n"
         "L: b();\n"
         "  goto L;\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Xy^ 7 2 3-3; 6:Ox- 4 5 3-3; 7:Xa> 0 2 4-4; 8:Xy- 0 2 5-5; 9:Ox- 7 8 5-5"},
        {"return exit abort",
         "{\n"
         "  if (a) return;\n"
         "  exit(1);\n"
         "  abort();\n"
         "exit:\n"
         "  return (x);\n"
         "}\n",
         "4:Xy^ 10 2 2-2; 5:Id> 8 4 2-2; 6:Rr- 0 4 2-2; 7:Ie- 0 4 0-0; 8:I.> 0 4 0-0; "
         "9:Ie- 0 4 0-0; 10:Xy^ 12 2 3-3; 11:Er- 0 10 3-3; 12:Xy^ 14 2 4-4; 13:Ar- 0 12 4-4; "
         "14:Xy- 0 2 5-6; 15:Rr- 0 14 5-6"},
    };
    // The case count comes from the array size, so adding a row needs no other change.
    check_cases(cases, sizeof cases / sizeof cases[0]);
}

// "if (c) { return ...; } else { return ...; }" over lines 2 to 6, each
// return on one line.
const char *const if_else_returns =
    "4:Xy- 0 2 2-6; 5:Id> 12 4 2-2; 6:Ix> 10 4 2-4; 7:Ie- 0 4 0-0; 8:I.> 0 4 0-0; 9:Ie- 0 4 0-0; "
    "10:Xy- 0 6 3-3; 11:Rr- 0 10 3-3; 12:E.> 0 4 4-4; 13:Ex> 15 4 4-6; 14:Ee- 0 4 0-0; 15:Xy- 0 13 5-5; "
    "16:Rr- 0 15 5-5";

// An arrow case is charted as a classic case whose body ends in a break.
// C++'s "if constexpr" and "else if constexpr", and a macro word before
// the condition (if MY_UNLIKELY(c)), chart as the plain if chain.
TEST(FlowExtract, IfConstexprChartsLikeIf)
{
    // The two %s slots sit right after each "if"; filling both with "" gives the plain chain the
    // other spellings are compared with.
    const char *const chain =
        "{\n"
        "  if %s(sizeof(T) > 4) {\n"
        "    x();\n"
        "  } else if %s(sizeof(T) > 2)\n"
        "    y();\n"
        "  else\n"
        "    z();\n"
        "}\n";
    // 256 bytes is room for the chain with either inserted word used twice.
    char plain[256];
    snprintf(plain, sizeof plain, chain, "", "");
    // ASSERT because every later comparison depends on this baseline being built.
    ASSERT_EQ(extract_text(plain), 0);
    // The rows of the plain chain are the expectation for every variant.
    const std::string expected = rows();
    // "MY_UNLIKELY" has no trailing space, so it reads "if MY_UNLIKELY(sizeof(T) > 4)" and the
    // macro word takes the condition's parenthesis as its own; the other two words keep a space
    // before the condition.
    for (const char *word : {"constexpr ", "MY_UNLIKELY", "likely "}) {
        char with_word[256];
        snprintf(with_word, sizeof with_word, chain, word, word);
        EXPECT_EQ(extract_text(with_word), 0) << word;
        EXPECT_EQ(rows(), expected) << word;
        EXPECT_TRUE(capture::boxes.empty()) << word;
    }
}

// Java: a switch with "->" cases, switch expressions, lambdas and anonymous classes inside
// statements.
TEST(FlowExtract, JavaArrowCasesAndBlocksInStatements)
{
    const extract_case cases[] = {
        {"arrow cases: an expression, a block and a throw, none falling through",
         "{\n"
         "  switch (k) {\n"
         "  case 1 -> a();\n"
         "  case 2, 3 -> {\n"
         "    b();\n"
         "    if (x) break;\n"
         "  }\n"
         "  default -> throw new E();\n"
         "  }\n"
         "  c();\n"
         "}\n",
         "4:Sy^ 26 2 2-9; 5:.x- 7 4 0-0; 6:.x- 8 4 0-0; 7:Ad> 11 4 2-3; 8:Xa> 0 4 3-3; "
         "9:Be- 0 4 3-3; 10:.x- 12 4 0-0; 11:Ad> 22 4 4-4; 12:Xy^ 20 4 4-7; 13:Xa> 0 12 5-5; "
         "14:Xy- 0 12 6-6; 15:Id> 18 14 6-6; 16:Be- 0 4 6-6; 17:Ie- 0 14 0-0; 18:I.> 0 14 0-0; "
         "19:Ie- 0 14 0-0; 20:Be- 0 4 7-7; 21:.x- 23 4 0-0; 22:T.> 25 4 8-8; 23:Xa> 0 4 8-8; "
         "24:Be- 0 4 8-8; 25:Ee- 0 4 0-0; 26:Xa- 0 2 10-10"},
        {"arrow cases without default",
         "{\n"
         "  switch (k) {\n"
         "  case 1 -> a();\n"
         "  }\n"
         "}\n",
         "4:Sy- 0 2 2-4; 5:.x- 7 4 0-0; 6:.x- 8 4 0-0; 7:Ad> 11 4 2-3; 8:Xa> 0 4 3-3; "
         "9:Be- 0 4 3-3; 10:Ee- 0 4 0-0; 11:E.> 0 4 0-0; 12:Ee- 0 4 0-0"},
        {"a switch expression is one statement",
         "{\n"
         "  int n = switch (k) {\n"
         "    case 1 -> 10;\n"
         "    default -> { yield 0; }\n"
         "  };\n"
         "  c(n > 0 ? 1 : 2);\n"
         "}\n",
         "4:Xa- 0 2 2-6"},
        {"a switch after a local class is a statement",
         "{\n"
         "  class L { }\n"
         "  switch (k) {\n"
         "  case 1 -> a();\n"
         "  }\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Sy- 0 2 3-5; 6:.x- 8 5 0-0; 7:.x- 9 5 0-0; 8:Ad> 12 5 3-4; 9:Xa> 0 5 4-4; "
         "10:Be- 0 5 4-4; 11:Ee- 0 5 0-0; 12:E.> 0 5 0-0; 13:Ee- 0 5 0-0"},
        {"a classic switch keeps its chart",
         "{\n"
         "  switch (k) {\n"
         "  case 1:\n"
         "    a(x ? 1 : 2);\n"
         "    break;\n"
         "  default:\n"
         "    c();\n"
         "  }\n"
         "}\n",
         "4:Sy- 0 2 2-8; 5:.x- 7 4 0-0; 6:.x- 8 4 0-0; 7:Ad> 11 4 2-3; 8:Xa> 0 4 4-4; "
         "9:Be- 0 4 5-5; 10:.x- 12 4 0-0; 11:T.> 13 4 6-6; 12:Xa> 0 4 7-7; 13:Ee- 0 4 0-0"},
        {"return of a lambda",
         "{\n"
         "  if (c) {\n"
         "    return () -> {\n"
         "      a();\n"
         "    };\n"
         "  } else {\n"
         "    return null;\n"
         "  }\n"
         "}\n",
         "4:Xy- 0 2 2-8; 5:Id> 12 4 2-2; 6:Ix> 10 4 2-6; 7:Ie- 0 4 0-0; 8:I.> 0 4 0-0; "
         "9:Ie- 0 4 0-0; 10:Xy- 0 6 3-5; 11:Rr- 0 10 3-5; 12:E.> 0 4 6-6; 13:Ex> 15 4 6-8; "
         "14:Ee- 0 4 0-0; 15:Xy- 0 13 7-7; 16:Rr- 0 15 7-7"},
        {"return of an anonymous class",
         "{\n"
         "  if (c) {\n"
         "    return new Runnable() { public void run() { a(); } };\n"
         "  } else {\n"
         "    return null;\n"
         "  }\n"
         "}\n",
         if_else_returns},
        {"return of a switch expression",
         "{\n"
         "  if (c)\n"
         "    return switch (k) { case 1 -> 10; default -> 0; };\n"
         "  else\n"
         "    return (x) -> { return x; };\n"
         "}\n",
         "4:Xy- 0 2 2-5; 5:Id> 10 4 2-2; 6:Rr- 0 4 3-3; 7:Ie- 0 4 0-0; 8:I.> 0 4 0-0; "
         "9:Ie- 0 4 0-0; 10:E.> 0 4 4-4; 11:Rr- 0 4 5-5; 12:Ee- 0 4 0-0"},
        {"a statement holding a lambda",
         "{\n"
         "  r = () -> {\n"
         "    a();\n"
         "  };\n"
         "  b();\n"
         "}\n",
         "4:Xa- 0 2 2-5"},
    };
    // Runs the table with lang_mode set to lang_java.
    check_cases(cases, sizeof cases / sizeof cases[0], lang_java);
}

// The same C and C++ parse that check_cases uses by default, with a lambda called inside a return,
// a lambda stored in a variable and a case label containing "->".
TEST(FlowExtract, CppLambdaInAReturn)
{
    // The called lambda must chart exactly like the plain if/else of returns; its braces and inner
    // return make no nodes of their own.
    const extract_case cases[] = {
        {"return of a called lambda",
         "{\n"
         "  if (c) {\n"
         "    return [&]() { a(); return 1; }();\n"
         "  } else {\n"
         "    return v[i];\n"
         "  }\n"
         "}\n",
         if_else_returns},
        {"a statement holding a lambda",
         "{\n"
         "  f = [&]() { a(); return 1; };\n"
         "  b();\n"
         "}\n",
         "4:Xa- 0 2 2-3"},
        {"a case label holding a member access",
         "{\n"
         "  switch (k) {\n"
         "  case sizeof(p->x):\n"
         "    a();\n"
         "  }\n"
         "}\n",
         "4:Sy- 0 2 2-5; 5:.x- 7 4 0-0; 6:.x- 8 4 0-0; 7:Ad> 10 4 2-3; 8:Xa> 0 4 4-4; "
         "9:Ee- 0 4 0-0; 10:E.> 0 4 0-0; 11:Ee- 0 4 0-0"},
    };
    // Uses the default lang_c.
    check_cases(cases, sizeof cases / sizeof cases[0]);
}

// Embedded SQL in Pro*C: each statement one simple statement, whatever
// words and semicolons its text holds; in C the same words are C.
TEST(FlowExtract, EmbeddedSqlIsOneStatement)
{
    // Unlike extract_case, each row carries its own language, so Pro*C and C cases can share one
    // table.
    const struct {
        const char *name;
        int lang;
        const char *body;
        const char *rows;
    } cases[] = {
        {"a cursor over a select", lang_proc,
         "{\n"
         "  exec sql declare c cursor for select a from t;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Xy- 0 2 3-3; 6:Rr- 0 5 3-3"},
        {"a select for update", lang_proc,
         "{\n"
         "  exec sql select a into :a from t where k = :k for update;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Xy- 0 2 3-3; 6:Rr- 0 5 3-3"},
        {"whenever do break outside a loop", lang_proc,
         "{\n"
         "  exec sql whenever not found do break;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Xy- 0 2 3-3; 6:Rr- 0 5 3-3"},
        {"a PL/SQL block to END-EXEC", lang_proc,
         "{\n"
         "  exec sql execute begin if :x > 0 then null; end if; end; end-exec;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Xy- 0 2 3-3; 6:Rr- 0 5 3-3"},
        {"a PL/SQL block over lines, with a declaration", lang_proc,
         "{\n"
         "  EXEC SQL EXECUTE\n"
         "    DECLARE v NUMBER;\n"
         "    BEGIN\n"
         "      IF :x > 0 THEN\n"
         "        v := 1;\n"
         "      END IF;\n"
         "    END;\n"
         "  END-EXEC;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-9; 5:Xy- 0 2 10-10; 6:Rr- 0 5 10-10"},
        {"execute immediate ends at its semicolon", lang_proc,
         "{\n"
         "  EXEC SQL EXECUTE IMMEDIATE :stmt;\n"
         "  if (sqlca.sqlcode) return 1;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-2; 5:Xy^ 11 2 3-3; 6:Id> 9 5 3-3; 7:Rr- 0 5 3-3; 8:Ie- 0 5 0-0; 9:I.> 0 5 0-0; "
         "10:Ie- 0 5 0-0; 11:Xy- 0 2 4-4; 12:Rr- 0 11 4-4"},
        {"whenever in a fetch loop makes no break", lang_proc,
         "{\n"
         "  for (;;) {\n"
         "    EXEC SQL WHENEVER NOT FOUND DO break;\n"
         "    EXEC SQL FETCH c INTO :x;\n"
         "    n++;\n"
         "  }\n"
         "  return 0;\n"
         "}\n",
         "4:Xy^ 11 2 2-6; 5:Fa> 0 4 2-2; 6:Ff> 9 4 2-2; 7:Fx> 10 4 2-6; 8:Fr- 6 4 0-0; 9:Fe- 0 4 0-0; "
         "10:Xa- 0 7 3-5; 11:Xy- 0 2 7-7; 12:Rr- 0 11 7-7"},
        {"an SQL comment holding an apostrophe", lang_proc,
         "{\n"
         "  EXEC SQL UPDATE t SET a = 1  -- customer's row\n"
         "    WHERE k = :k;\n"
         "  n--;\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-4; 5:Xy- 0 2 5-5; 6:Rr- 0 5 5-5"},
        {"oracle and tools statements, a statement left open", lang_proc,
         "{\n"
         "  EXEC ORACLE OPTION (RELEASE_CURSOR = YES);\n"
         "  Exec Tools Set Context :ctx;\n"
         "  if (a) { EXEC SQL COMMIT }\n"
         "  return 0;\n"
         "}\n",
         "4:Xa> 0 2 2-3; 5:Xy^ 12 2 4-4; 6:Id> 9 5 4-4; 7:Ix> 11 5 4-4; 8:Ie- 0 5 0-0; 9:I.> 0 5 0-0; "
         "10:Ie- 0 5 0-0; 11:Xa- 0 7 4-4; 12:Xy- 0 2 5-5; 13:Rr- 0 12 5-5"},
        {"in C the words are C", lang_c,
         "{\n"
         "  for (;;) {\n"
         "    EXEC SQL WHENEVER NOT FOUND DO break;\n"
         "    n++;\n"
         "  }\n"
         "  return 0;\n"
         "}\n",
         "4:xy^ 14 2 2-5; 5:Fa> 0 4 2-2; 6:Ff> 9 4 2-2; 7:Fx> 10 4 2-5; 8:Fr- 6 4 0-0; 9:Fe- 0 4 0-0; "
         "10:Xa> 0 7 3-3; 11:Xy^ 13 7 3-3; 12:Pb- 4 11 3-3; 13:Xa- 0 7 4-4; 14:Xy- 0 2 6-6; "
         "15:Rr- 0 14 6-6"},
    };
    // Each case sets lang_mode itself, so the order of rows does not matter.
    for (const auto &c : cases) {
        lang_mode = c.lang;
        EXPECT_EQ(extract_text(c.body), 0) << c.name;
        EXPECT_EQ(rows(), c.rows) << c.name;
        EXPECT_TRUE(capture::boxes.empty()) << c.name;
        // Also expects anal_test::code_output() to be empty for every case.
        EXPECT_EQ(anal_test::code_output(), "") << c.name;
    }
    // Restores the default language for the tests that follow.
    lang_mode = lang_c;
}

// Gives depth nested braces: the outer "{" on its own line, depth-1 more on the next, then the
// closers the same way; depth 3 gives "{\n{{\n}}\n}\n". depth must be at least 1.
std::string nested_blocks(int depth)
{
    return "{\n" + std::string(depth - 1, '{') + "\n" + std::string(depth - 1, '}') + "\n}\n";
}

// Each malformed body must return 1, empty the chart (cb_num 0), raise exactly one box with the
// shown text, owner, caption and icon style, and write the shown log file or none.
TEST(FlowExtract, FailuresEmptyTheChart)
{
    // Ends in "rtc(" so each case appends its return code and ")"; for example "if x;" gives
    // rtc(13) and the log line "src.c:2 cmd(x) rtc(13)".
    const std::string fatal = "ソースの解析中に異常が発生しました、ソースを作り直してやりなおして下さい rtc(";
    // Ends just before the line part; each case appends "line(N) cmd()", where N is one past the
    // body's last line, so "{\n  a();\n" reports line(3).
    const std::string eof = "\"E601\" EOFを検出しました file(src.c) idx(0) static_old_line(0) static_line(0) static_cmd() ";
    // Failure cases. Most of them log the file, the line and the token read when the failure
    // happened; the label-before-"}" and end-of-file cases write no log.
    const struct {
        std::string body;
        std::string box;
        std::string log;  // "voktavir.dat", "<missing>" when none is written
    } cases[] = {
        {"{\n  do { a(); } x;\n}\n", fatal + "9)", "src.c:2 cmd(x) rtc(9)\n"},
        {"{\n  do a(); while x;\n}\n", fatal + "10)", "src.c:2 cmd(x) rtc(10)\n"},
        {"{\n  for x;\n}\n", fatal + "11)", "src.c:2 cmd(x) rtc(11)\n"},
        {"{\n  if x;\n}\n", fatal + "13)", "src.c:2 cmd(x) rtc(13)\n"},
        {"{\n  if (a) b(); else if x;\n}\n", fatal + "15)", "src.c:2 cmd(x) rtc(15)\n"},
        {"{\n  switch x;\n}\n", fatal + "18)", "src.c:2 cmd(x) rtc(18)\n"},
        {"{\n  switch (k) x;\n}\n", fatal + "19)", "src.c:2 cmd(x) rtc(19)\n"},
        {"{\n  while x;\n}\n", fatal + "20)", "src.c:2 cmd(x) rtc(20)\n"},
        {"{\n  try { } catch x;\n}\n", fatal + "20)", "src.c:2 cmd(x) rtc(20)\n"},
        {"{\n  synchronized x;\n}\n", fatal + "20)", "src.c:2 cmd(x) rtc(20)\n"},
        {"{\n  continue;\n}\n", fatal + "99)", "src.c:2 cmd(continue) rtc(99)\n"},
        {"{\n  switch (k) {\n  case 1\n", fatal + "201)", "src.c:4 cmd() rtc(201)\n"},
        {"{\nL: }\n", "ラベルの直後の}は禁止です line(2)\n", "<missing>"},
        {"{\n  a();\n", eof + "line(3) cmd()", "<missing>"},
        {"{\n  if (a) {\n    b();\n", eof + "line(4) cmd()", "<missing>"},
        {nested_blocks(257), fatal + "256)", "src.c:2 cmd({) rtc(256)\n"},
    };
    // The same three bodies kinds run here in C, the default, which check_cases restores to
    // lang_c.
    for (const auto &c : cases) {
        EXPECT_EQ(extract_text(c.body), 1) << c.body;
        // A failure clears every node, including the head run, not just those of the body.
        EXPECT_EQ(cb_num, 0) << c.body;
        // ASSERT so that boxes[0] is never read when no box was raised.
        ASSERT_EQ(capture::boxes.size(), 1u) << c.body;
        EXPECT_EQ(capture::boxes[0].text, c.box) << c.body;
        EXPECT_EQ(capture::boxes[0].owner, get_anal_owner());
        EXPECT_EQ(capture::boxes[0].caption, "TAVIR警告画面");
        EXPECT_EQ(capture::boxes[0].style, (unsigned)MB_ICONHAND);
        // "<missing>" is what read_file gives here when the file does not exist, because
        // extract_text deleted it first.
        EXPECT_EQ(anal_test::read_file("voktavir.dat"), c.log) << c.body;
    }
}

// In Java, a body that ends right after "->" or inside a lambda's block must still fail cleanly at
// end of file.
TEST(FlowExtract, JavaBodyCutAfterAnArrowOrALambda)
{
    // The same end-of-file prefix as in the failure test; each case appends its line.
    const std::string eof = "\"E601\" EOFを検出しました file(src.c) idx(0) static_old_line(0) static_line(0) static_cmd() ";
    const struct {
        std::string body;
        std::string box;
    } cases[] = {
        {"{\n  switch (k) {\n  case 1 ->", eof + "line(3) cmd()"},
        {"{\n  switch (k) {\n  case 1 -> a(\n", eof + "line(4) cmd()"},
        {"{\n  return () -> { a();\n", eof + "line(3) cmd()"},
    };
    // Set before the loop and put back to lang_c at the end.
    lang_mode = lang_java;
    for (const auto &c : cases) {
        // Each cut body fails, empties the chart and raises one end-of-file box; the log file is
        // not checked here.
        EXPECT_EQ(extract_text(c.body), 1) << c.body;
        EXPECT_EQ(cb_num, 0) << c.body;
        ASSERT_EQ(capture::boxes.size(), 1u) << c.body;
        EXPECT_EQ(capture::boxes[0].text, c.box) << c.body;
    }
    lang_mode = lang_c;
}

TEST(FlowExtract, LabelRecords)
{
    // forward gotos wait in the list; the label links them and keeps one record
    ASSERT_EQ(extract_text("{\n  goto L;\n  goto L;\nL: a();\nL: b();\n  goto M;\n}\n"), 0);
    // New records go to the front, so M, seen last, heads the list and L is next.
    ASSERT_NE(label_list, nullptr);
    EXPECT_STREQ(label_list->name, "M");
    // M is never defined, so its record still holds -1 as the label node and the goto node is the
    // last node made.
    EXPECT_EQ(label_list->label_node, -1);
    // The goto M is the final statement, so its node is the last one, cb_num-1.
    EXPECT_EQ(label_list->goto_node, cb_num - 1);
    const label_rec *l = label_list->next;
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->name, "L");
    // A goto_node of -1 means no goto is left waiting on L.
    EXPECT_EQ(l->goto_node, -1);
    EXPECT_EQ(l->label_node, 9);  // the second definition
    // Defining L twice leaves one record, not two.
    EXPECT_EQ(l->next, nullptr);
    // Both forward gotos were linked to node 8, the first definition of L, before the second
    // definition moved the record to node 9.
    EXPECT_EQ(cbp[5]->branch, 8);
    EXPECT_EQ(cbp[7]->branch, 8);
    // free_labels drops every record and leaves label_list null.
    free_labels();
    EXPECT_EQ(label_list, nullptr);

    // "synchronized" and "exit" count as flow words, while "new" does not.
    EXPECT_EQ(is_flow_keyword("synchronized"), 1);
    EXPECT_EQ(is_flow_keyword("exit"), 1);
    EXPECT_EQ(is_flow_keyword("new"), 0);
}

// The nesting limit is shared: 256 nested blocks, or the outer block plus 255 loop headers, still
// extract, and one level more fails with rtc(256).
TEST(FlowExtract, NestingUpToTheLimit)
{
    // nested_blocks(256) passes, while nested_blocks(257) in the failure test gives rtc(256).
    EXPECT_EQ(extract_text(nested_blocks(256)), 0);
    EXPECT_TRUE(capture::boxes.empty());
    std::string chain = "{\n";
    // 255 loop headers with no braces, each one the body of the one before.
    for (int i = 0; i < 255; ++i) chain += "for (;;)\n";
    EXPECT_EQ(extract_text(chain + "a();\n}\n"), 0);
    // A 256th header pushes nesting past the limit, so the run fails.
    EXPECT_EQ(extract_text(chain + "for (;;) a();\n}\n"), 1);
    ASSERT_EQ(capture::boxes.size(), 1u);
    // Only the return code is checked; the rest of the box text is covered by the failure test.
    EXPECT_NE(capture::boxes[0].text.find("rtc(256)"), std::string::npos);
}

}  // namespace
