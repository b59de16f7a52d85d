// Japanese names in a Java class and a C file as their users write them:
// characters whose second byte is a bracket, "^" or "|" (ー タ マ 与) are
// part of a word, and a call of such a name is recorded.  The rows of the
// list, the call records of a tree build, the reference search and the
// counts of the step-count command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyser/steps.h"
#include "analyser/tree_marks.h"
#include "tree_support.h"
#include "trees/func_list.h"
#include "trees/trees_reset.h"

namespace {

using strings = std::vector<std::string>;

// A class of four methods calling one another.
const char *const java_file = "顧客マスタ.java";
const char *const java_source =
    "package 販売;\n"
    "public class 顧客マスタ {\n"
    "    private int 件数;\n"
    "    public int データ取得(int 番号) {\n"
    "        return 与信確認(番号) ? 番号 : 0;\n"
    "    }\n"
    "    boolean 与信確認(int 番号) {\n"
    "        return 番号 < ユーザー数();\n"
    "    }\n"
    "    int ユーザー数() {\n"
    "        return 件数;\n"
    "    }\n"
    "    void マスタ更新() {\n"
    "        件数 = データ取得(件数);\n"
    "    }\n"
    "}\n";

// The same chain of calls in C, a static function at its end.
const char *const c_file = "売上集計.c";
const char *const c_source =
    "static int 与信確認(int 番号)\n"
    "{\n"
    "    return 番号 > 0;\n"
    "}\n"
    "int データ取得(int 番号)\n"
    "{\n"
    "    if (与信確認(番号)) return 番号;\n"
    "    return 0;\n"
    "}\n"
    "int ユーザー数(void)\n"
    "{\n"
    "    return データ取得(1) + データ取得(2);\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    return ユーザー数();\n"
    "}\n";

struct source_case {
    int lang;
    const char *file, *source;
    const char *tags;  // the list rows
    strings tree;      // the tree build's nodes
    const char *call_lines;  // the call lines of the build ("ftree_t.txt")
    int call_line;           // the line calling データ取得, which CODE marks
    const char *key;   // a reference search and the functions it lists
    const char *refs;
    int functions, classes;
};

const source_case cases[] = {
    {lang_java, java_file, java_source,
     "顧客マスタ.java 2 顧客マスタ:()\n"
     "顧客マスタ.java 4 データ取得'()\n"
     "顧客マスタ.java 7 与信確認'()\n"
     "顧客マスタ.java 10 ユーザー数'()\n"
     "顧客マスタ.java 13 マスタ更新'()\n",
     {"0 マスタ更新 0", "1 データ取得 0", "2 与信確認 0", "3 ユーザー数 0", "0 顧客マスタ.java 0"},
     "顧客マスタ.java 与信確認 5\n顧客マスタ.java ユーザー数 8\n顧客マスタ.java データ取得 14\n", 14,
     "データ取得",
     "顧客マスタ.java 2 顧客マスタ:()\n"
     "顧客マスタ.java 13 マスタ更新'(14)\n",
     4, 1},
    {lang_c, c_file, c_source,
     "売上集計.c 1 与信確認()\n"
     "売上集計.c 5 データ取得()\n"
     "売上集計.c 10 ユーザー数()\n"
     "売上集計.c 14 main()\n",
     {"0 main 0", "1 ユーザー数 0", "2 データ取得 0", "3 与信確認 0", "0 売上集計.c 0"},
     "売上集計.c 与信確認 7\n売上集計.c データ取得 12 12\n売上集計.c ユーザー数 16\n", 12,
     "データ取得",
     "売上集計.c 10 ユーザー数(12)\n",
     4, 0},
};

class JapaneseNames : public ::testing::Test {
protected:
    void SetUp() override { tree_test::setup(); }
    void TearDown() override
    {
        tree_mode = 0;
        step_mode = 0;
        lang_mode = lang_c;
        call_tables_release();
        ftree_s_close();
        reset_anal_inputs();
    }
};

TEST_F(JapaneseNames, ListRowsKeepTheWholeNames)
{
    for (const source_case &c : cases) {
        EXPECT_EQ(anal_test::function_list(c.lang, c.file, c.source), c.tags) << c.file;
    }
    EXPECT_EQ(anal_test::function_list(lang_proc, c_file, c_source), cases[1].tags);  // Pro*C reads the C file alike
}

TEST_F(JapaneseNames, CallsBetweenJapaneseNamesAreRecorded)
{
    for (const source_case &c : cases) {
        tree_test::setup();
        lang_mode = c.lang;
        anal_test::write_file(c.file, c.source);
        tree_test::build({c.file});
        EXPECT_EQ(tree_test::boxes(), c.tree) << c.file;
        call_tables_release();
        EXPECT_EQ(anal_test::read_file("ftree_t.txt"), c.call_lines) << c.file;
        anal_test::load_text(c.source, c.file);
        EXPECT_EQ(mark_tree_lines("データ取得", c.file, c.call_line), 0);
        for (int n = 1; n <= line_count; ++n) {
            EXPECT_STREQ(line_mark[n], n == c.call_line ? "□" : "　") << c.file << " " << n;
        }
    }
}

TEST_F(JapaneseNames, ReferenceSearchFindsTheCallers)
{
    for (const source_case &c : cases) {
        tree_test::setup();
        lang_mode = c.lang;
        anal_test::write_file(c.file, c.source);
        EXPECT_EQ(anal_test::run_vokanal({c.file, std::string("-r") + c.key}), 0);
        EXPECT_EQ(anal_test::read_file("vokcall.tag"), std::string("---------- ") + c.file + " ----------\n" + c.refs)
            << c.file;
    }
}

TEST_F(JapaneseNames, StepCountHasEveryFunctionAndClass)
{
    for (const source_case &c : cases) {
        tree_test::setup();
        trees_reset_all();
        lang_mode = c.lang;
        anal_test::write_file(c.file, c.source);
        step_mode = 1;
        EXPECT_EQ(anal_test::run_vokanal({c.file, "-i"}), 0);
        step_mode = 0;
        ASSERT_EQ(step_num, 1) << c.file;
        load_tag_file("voktavir.tag");
        count_list_kinds();
        EXPECT_EQ(step_tbl[0].functions, c.functions) << c.file;
        EXPECT_EQ(step_tbl[0].classes, c.classes) << c.file;
    }
}

}  // namespace
