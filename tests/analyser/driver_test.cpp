// The analyser's entry: options, list mode with its tag file and
// "define.txt", reference mode, the usage text and the output failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/flow_grid.h"
#include "analyser/flow_nodes.h"
#include "analyser/options.h"
#include "analyser/parser.h"
#include "analyser/range_labels.h"
#include "analyser/search_keys.h"
#include "analyser/steps.h"
#include "anal_support.h"
#include "shell/line_cut.h"
#include "shell/startup.h"

namespace {

// Fixture for the analyser entry tests; every test starts from cleared analyser state and the
// default language.
class Driver : public ::testing::Test {
protected:
    // Removing the three output files lets read_file return "<missing>" when a run writes none of
    // them, which several tests check.
    void SetUp() override
    {
        anal_test::fresh();
        reset_anal_inputs();
        lang_mode = 0;
        remove("voktavir.tag");
        remove("vokcall.tag");
        remove("define.txt");
        // A copy of wordattr.dat is placed in the working folder so each run finds the word
        // attributes; MissingWordAttributesAndSourceFiles deletes it to reach the error path.
        anal_test::write_file("wordattr.dat", anal_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
    }
    // lang_mode is a global that some tests set to 2 or lang_proc, so it is put back here before
    // the next test.
    void TearDown() override { lang_mode = 0; }
};

TEST_F(Driver, ListModeSmoke)
{
    anal_test::write_file("a.c",
                          "#include <stdio.h>\n"
                          "#define MAX 10\n"
                          "int proto(int a);\n"
                          "static int helper(int a)\n"
                          "{\n"
                          "    return a + 1;\n"
                          "}\n"
                          "int main(int argc, char **argv) {\n"
                          "    printf(\"%d\", helper(argc));\n"
                          "    return 0;\n"
                          "}\n");
    // A plain run returns 0; DefineFileOverTwoFilesAndAnEndInsideAClass expects -1 when the input
    // ends inside a class.
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-i"}), 0);
    EXPECT_EQ(anal_test::read_file("voktavir.tag"),
              "---------- a.c ----------\n"
              "a.c 4 helper()\n"
              "a.c 8 main()\n");
    EXPECT_EQ(anal_test::read_file("define.txt"), "F a.c 1\nD MAX 2\nT 1 1\n");
}

}  // namespace

namespace {

// Each option is read again from its defaults on every run; the second run below proves it for -p.
TEST_F(Driver, OptionsAreResetAtEveryRun)
{
    anal_test::write_file("a.c", "int f() { return 0; }\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-w3", "-p", "-x4", "-y5", "-l1", "-L-1", "-d", "-otags.txt", "-i"}), 0);
    // Both -w3 here and -w100 in the next run leave opt_w at 19.
    EXPECT_EQ(opt_w, 19);
    EXPECT_EQ(opt_p, 1);
    EXPECT_EQ(opt_end_line, -1);
    int x = 0, y = 0;
    // -x and -y set the grid origin, read back through get_grid_origin.
    get_grid_origin(&x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
    // -o with a name writes the tag list to that file instead of voktavir.tag.
    EXPECT_EQ(anal_test::read_file("tags.txt"), "---------- a.c ----------\na.c 1 f()\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-p", "-p", "-w100", "-i"}), 0);
    // Each -p flips opt_p. Two flips give 0 only because the run starts again from 0 (0→1→0). Had
    // the 1 from the first run been kept, the result would be 1.
    EXPECT_EQ(opt_p, 0);
    EXPECT_EQ(opt_w, 19);
    // The -d and -o names from the first run are not kept; the defaults come back.
    EXPECT_STREQ(opt_d_file, "variable.def");
    EXPECT_STREQ(opt_o_file, "voktavir.tag");

    capture_anal::dev_lines.clear();
    remove("voktavir.tag");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-q", "-i"}), 0);  // unknown letter: the usage only
    // The unknown letter makes the run return 0, yet no tag file is written.
    EXPECT_EQ(anal_test::read_file("voktavir.tag"), "<missing>");
    ASSERT_EQ(capture_anal::dev_lines.size(), 12u);
    // Entry 1 of the 12 captured usage lines is the -d line with its variable.def default.
    EXPECT_EQ(capture_anal::dev_lines[1], "    -d: 省略時、variable.def\n");
    capture_anal::dev_lines.clear();
    // -H alone prints the same 12 usage lines.
    EXPECT_EQ(anal_test::run_vokanal({"-H"}), 0);
    EXPECT_EQ(capture_anal::dev_lines.size(), 12u);
}

TEST_F(Driver, SourceFileNames)
{
    const struct {
        const char *name;
        int source;
    } cases[] = {{"a.c", 1},   {"a.C", 1},    {"a.cpp", 1}, {"a.CPP", 1},   {"a.pc", 1}, {"A.java", 1},
                 {"A.JAVA", 1}, {"a.h", 1},   {"a.H", 1},   {"a.h.bak", 0}, {"a.hpp", 0}, {"makefile", 0},
                 {"a.cc", 0}};
    // Per the table, .c, .cpp, .pc, .java and .h count as sources in either letter case; .cc,
    // .hpp, a trailing .bak and a name without a suffix do not.
    for (const auto &c : cases) EXPECT_EQ(is_source_file(c.name), c.source) << c.name;
}

TEST_F(Driver, DefineFileOverTwoFilesAndAnEndInsideAClass)
{
    // one.cpp ends inside class C with no closing brace; two.c is still read after it.
    anal_test::write_file("one.cpp", "#define A 1\n#define B(x) x\nclass C {\n  int f() { return 0; }\n}");
    anal_test::write_file("two.c", "#define Z\nint g(void) { return 1; }\n");
    // The end of input inside the class makes the whole run return -1.
    EXPECT_EQ(anal_test::run_vokanal({"one.cpp", "two.c", "-i"}), -1);
    // The class is tagged "C:()" and its member "f'()". Both files still get their sections.
    EXPECT_EQ(anal_test::read_file("voktavir.tag"),
              "---------- one.cpp ----------\none.cpp 3 C:()\none.cpp 4 f'()\n"
              "---------- two.c ----------\ntwo.c 2 g()\n");
    // One.cpp counts both the object-like A and the function-like B, hence "F one.cpp 2"; the
    // totals line is 2 files and 3 defines.
    EXPECT_EQ(anal_test::read_file("define.txt"), "F one.cpp 2\nD A 1\nD B 2\nF two.c 1\nD Z 1\nT 2 3\n");
    EXPECT_NE(anal_test::code_output().find("★EOFを検出しましたcode(\"E555\")"), std::string::npos);
}

TEST_F(Driver, AFullDefineTableIsSaidOnceAFile)
{
    std::string text;
    for (int i = 0; i <= define_cap; ++i) text += "#define D" + std::to_string(i) + "\n";
    text += "#ifdef D5000\nint lost(void) { return 0; }\n#endif\nint kept(void) { return 1; }\n";
    anal_test::write_file("one.c", text);
    anal_test::write_file("two.c", text);
    const char *said =
        "one.c(5001):define変数が多過ぎます(5000)、#define D5000以降は登録されません\r\n"
        "two.c(5001):define変数が多過ぎます(5000)、#define D5000以降は登録されません\r\n";
    // list mode looks ahead over the line; reference mode reads the file twice
    for (const std::vector<std::string> &args : {std::vector<std::string>{"one.c", "two.c", "-i"},
                                                 std::vector<std::string>{"-rkept", "one.c", "two.c"}}) {
        // fresh() clears captured output between the two runs, so each run is compared on its own.
        anal_test::fresh();
        EXPECT_EQ(anal_test::run_vokanal(args), 0) << args[0];
        // Exact equality proves that each file's report appears once, despite the look-ahead and
        // the double read noted above.
        EXPECT_EQ(anal_test::code_output(), said) << args[0];
        EXPECT_TRUE(capture_anal::dev_lines.empty()) << args[0];
    }
}

// The reader's reports on a line (an unclosed literal, an unmatched #endif)
// are said once in every kind of run, the reference run's first pass over
// the file included.
TEST_F(Driver, EachReportOnceInEveryRun)
{
    anal_test::write_file("a.c",
                          "int f(void)\n"
                          "{\n"
                          "  char *s = \"open;\n"
                          "  return 0;\n"
                          "}\n"
                          "#endif\n"
                          "int key(void) { return 1; }\n");
    // Each of the two reports is expected once, in this order.
    const char *said =
        "a.c(3):行に閉じていない[\"]が存在します\r\n"
        "E343 ファイル(a.c)の6行目に対応しない#endifが見つかりました\r\n";
    for (const std::vector<std::string> &args : {std::vector<std::string>{"a.c", "-i"},
                                                 std::vector<std::string>{"a.c", "-rkey"},
                                                 std::vector<std::string>{"a.c", "-l7", "-L-1", "-o"}}) {
        anal_test::fresh();
        // args[1] labels the failures because args[0] is "a.c" in all three runs.
        EXPECT_EQ(anal_test::run_vokanal(args), 0) << args[1];
        EXPECT_EQ(anal_test::code_output(), said) << args[1];
    }
}

TEST_F(Driver, ClassesLeftOpenAndBeginEndPairs)
{
    // Two classes are left open and BEGIN_MSG_MAP has no END_XXX before the input ends.
    anal_test::write_file("a.cpp", "class A {\n  class B {\n    void f() {}\nBEGIN_MSG_MAP(A)\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.cpp", "-i"}), 0);
    const std::string out = anal_test::code_output();
    EXPECT_NE(out.find("a.cpp(4):BEGIN_XXX...END_XXX文の対応が取れていません、END_XXX文の検出失敗\r\n"), std::string::npos);
    EXPECT_NE(out.find("a.cpp(2):解析データに2件のエラーがあります"), std::string::npos);

    // fresh() drops a.cpp's output so that the exact comparison below covers only b.cpp.
    anal_test::fresh();
    anal_test::write_file("b.cpp", "BEGIN_X(a)\nEND_X_STATIC()\nEND_Y()\nint f() { return 0; }\n");
    EXPECT_EQ(anal_test::run_vokanal({"b.cpp", "-i"}), 0);
    EXPECT_EQ(anal_test::code_output(),
              "b.cpp(3):BEGIN_XXX...END_XXX文の対応が取れていません、BEGIN_XXX文の検出失敗又は入れ子\r\n");
}

TEST_F(Driver, ClassesNested21Deep)
{
    std::string text;
    for (int i = 0; i < 21; ++i) text += "class C" + std::to_string(i) + " {\n";
    text += "int f() { return 0; }\n";
    for (int i = 0; i < 21; ++i) text += "};\n";
    anal_test::write_file("deep.cpp", text);
    EXPECT_EQ(anal_test::run_vokanal({"deep.cpp", "-i"}), 0);
    EXPECT_NE(anal_test::code_output().find("deep.cpp(21):クラスのネスト(20)が深過ぎます\r\n"), std::string::npos);
}

TEST_F(Driver, LongNamesAreCut)
{
    const std::string long_name(300, 'n');
    std::string decls;
    for (int i = 0; i < 40; ++i) decls += (i ? ", v" : "v") + std::to_string(i);
    anal_test::write_file("a.c", "enum e { A } " + decls + ";\nint " + long_name + "(void) { return 0; }\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-i"}), 0);
    const std::string tags = anal_test::read_file("voktavir.tag");
    EXPECT_NE(anal_test::code_output().find("a.c(1):クラス名が大き過ぎます"), std::string::npos);
    // The 300-letter function name appears in the tag list cut to 255 letters.
    EXPECT_NE(tags.find("a.c 2 " + std::string(255, 'n') + "()\n"), std::string::npos);
}

TEST_F(Driver, ReferenceMode)
{
    anal_test::write_file("a.cpp",
                          "#define KEY 1\n"
                          "class A {\n"
                          "  int KEY_not;\n"
                          "  void f() {\n"
                          "    call(KEY);\n"
                          "  }\n"
                          "  void g() { }\n"
                          "};\n"
                          "int KEY() { return 0; }\n");
    // Stale values go into ref_file and ref_line so the test can check that the run clears them to
    // "" and -1.
    snprintf(ref_file, sizeof ref_file, "%s", "old.c");
    ref_line = 7;
    EXPECT_EQ(anal_test::run_vokanal({"a.cpp", "-rKEY"}), 0);
    EXPECT_EQ(ref_line, -1);
    EXPECT_STREQ(ref_file, "");
    // The reference tag list goes to vokcall.tag; each entry gives the enclosing name with the hit
    // line in parentheses.
    EXPECT_EQ(anal_test::read_file("vokcall.tag"),
              "---------- a.cpp ----------\n"
              "a.cpp 2 A:()\n"
              "a.cpp 4 f'(5)\n");  // the head of KEY itself is marked, not listed
    EXPECT_STREQ(line_mark[1], "●");
    EXPECT_STREQ(line_mark[9], "◎");
    // A reference run writes no define.txt.
    EXPECT_EQ(anal_test::read_file("define.txt"), "<missing>");
}

// A hit on a line of the region closed before a function's head belongs to
// the function, whose row starts after the token before it.
TEST_F(Driver, ReferenceHitBeforeAHead)
{
    anal_test::write_file("a.c",
                          "#include <stdio.h>\n"
                          "int a;\n"
                          "#ifdef FEATURE\n"
                          "int feature_fn(void)\n"
                          "{\n"
                          "    return 1;\n"
                          "}\n"
                          "#endif\n"
                          "int g(void)\n"
                          "{\n"
                          "#ifdef FEATURE\n"
                          "    return 2;\n"
                          "#endif\n"
                          "    return 0;\n"
                          "}\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-rFEATURE"}), 0);
    EXPECT_EQ(anal_test::read_file("vokcall.tag"), "---------- a.c ----------\na.c 3 g(3)\na.c 3 g(11)\n");
}

TEST_F(Driver, ReferenceModeWithTheDownArrow)
{
    anal_test::write_file("a.c", "int f() {\n  x = a b;\n}\nint g() { return 0; }\n");
    anal_test::write_file("b.c", "int h() { a b; }\n");
    snprintf(ref_file, sizeof ref_file, "%s", "a.c");
    ref_line = 4;
    // A key ending in "↓" sets ref_down to 1.
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "b.c", "-ra@b↓"}), 0);
    EXPECT_EQ(ref_down, 1);
    // b.c's h, although it holds "a b", is not in the expected list.
    EXPECT_EQ(anal_test::read_file("vokcall.tag"),
              "---------- a.c ----------\n"
              "a.c 1 f(2)\n"
              "a.c 4 g(4)\n");

    // a key ending in the bytes 81 AB that are not "↓" (the second half of "\x88\x81" + "\xab")
    anal_test::fresh();
    reset_anal_inputs();
    // An empty wordattr.dat replaces the copied one for this run.
    anal_test::write_file("wordattr.dat", "");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-rx\x88\x81\xab"}), 0);
    EXPECT_EQ(ref_down, 0);
}

TEST_F(Driver, UnwritableTagFile)
{
    anal_test::write_file("a.c", "int f() { return 0; }\n");
    // -o naming a file in a folder that does not exist makes the run return 1 and show one warning
    // box.
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-onodir/x.tag", "-i"}), 1);
    ASSERT_EQ(capture::boxes.size(), 1u);
    EXPECT_EQ(capture::boxes[0].text, "file(nodir/x.tag) can't write open\n");
    EXPECT_EQ(capture::boxes[0].caption, "TAVIR警告画面");
    // The failed -o name is not kept: the next run without -o writes voktavir.tag as usual.
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-i"}), 0);
    EXPECT_EQ(anal_test::read_file("voktavir.tag"), "---------- a.c ----------\na.c 1 f()\n");
}

TEST_F(Driver, MissingWordAttributesAndSourceFiles)
{
    // Without wordattr.dat the word attribute error -1 is recorded once, and analysis still goes
    // ahead.
    remove("wordattr.dat");
    anal_test::write_file("a.c", "int f() { return 0; }\n");
    // A missing source file is reported first on the device lines, and the following file is still
    // listed.
    EXPECT_EQ(anal_test::run_vokanal({"missing.c", "a.c", "-i"}), 0);
    EXPECT_EQ(capture_anal::wordattr_errors, std::vector<int>{-1});
    EXPECT_EQ(anal_test::read_file("voktavir.tag"),
              "---------- a.c ----------\na.c 1 f()\n");
    ASSERT_FALSE(capture_anal::dev_lines.empty());
    EXPECT_EQ(capture_anal::dev_lines[0], "ファイル(missing.c)が見つかりません\n");
}

TEST_F(Driver, UnbalancedBodyGivesE131313)
{
    anal_test::write_file("a.c", "int f() {\n  if (x) {\n}\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-i"}), 0);
    EXPECT_NE(anal_test::code_output().find("a.c (1):E131313 EOFを検出しました、括弧の対応が取れていないと思われます\r\n"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(Driver, FlowRunBuildsTheHeadRun)
{
    anal_test::write_file("a.c", "int x;\nint f(int a)\n{\n  return a;\n}\nint g() { return 0; }\n");
    // A start line of -1 makes this a plain flow request.
    flow_start_line = -1;
    g_entry = 2;
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-l2", "-L-1", "-o"}), 0);
    ASSERT_EQ(cb_num, 6);  // the head run, the body's slot and its return
    EXPECT_EQ(cb_base_num, 6);
    EXPECT_EQ(cbp[0]->sline, 2);
    EXPECT_EQ(cbp[0]->eline, 5);
    EXPECT_EQ(cbp[2]->eline, 5);
    EXPECT_EQ(entry_flag[2], 1);
    EXPECT_EQ(anal_test::read_file("voktavir.tag"), "<missing>");
    EXPECT_EQ(anal_test::read_file("define.txt"), "<missing>");

    anal_test::write_file("b.c", "int x;\n");
    capture_anal::dev_lines.clear();
    // With no function in b.c, no chart is built and a final device line reports it.
    EXPECT_EQ(anal_test::run_vokanal({"b.c", "-o"}), 0);
    EXPECT_EQ(cb_num, 0);
    ASSERT_FALSE(capture_anal::dev_lines.empty());
    EXPECT_EQ(capture_anal::dev_lines.back(), "関数データが見つかりません\n");
}

TEST_F(Driver, ListingRangeLabels)
{
    anal_test::write_file("a.cpp", "class A {\n  void f() {\n  }\n  void g() { }\n};\nint h() { return 0; }\n");
    // A start line of 1 asks for listing-range labels instead of chart nodes.
    flow_start_line = 1;
    EXPECT_EQ(anal_test::run_vokanal({"a.cpp", "-l1", "-L-1", "-o"}), 0);
    EXPECT_EQ(anal_end_line, 5);
    ASSERT_EQ(range_label_num, 2);
    EXPECT_STREQ(range_label[0].text, "関数");
    EXPECT_EQ(range_label[0].start, 1);
    EXPECT_EQ(range_label[0].end, 4);
}

}  // namespace

namespace {

TEST_F(Driver, EnumHitsInReferenceMode)
{
    anal_test::write_file("a.cpp", "class A {\n  enum E {\n    K1,\n    K2 = K1\n  };\n};\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.cpp", "-rK1"}), 0);
    // Both K1 lines are filed under "E;'" inside class A, one line per hit.
    EXPECT_EQ(anal_test::read_file("vokcall.tag"),
              "---------- a.cpp ----------\n"
              "a.cpp 1 A:()\n"
              "a.cpp 2 E;'(3)\n"
              "a.cpp 2 E;'(4)\n");
}

TEST_F(Driver, RequestedAnonymousClass)
{
    // lang_mode 2 reads the file as Java, which the anonymous class below needs.
    lang_mode = 2;
    anal_test::write_file("A.java", "class A {\n  void f() {\n    r = new Runnable() {\n      public void anal_test::run_vokanal() { }\n    };\n  }\n}\n");
    flow_start_line = 3;
    // The run consumes the flow_anon_line request and resets it to -1.
    flow_anon_line = 3;
    EXPECT_EQ(anal_test::run_vokanal({"A.java", "-l3", "-L-1", "-o"}), 0);
    EXPECT_EQ(flow_anon_line, -1);
    EXPECT_EQ(anal_end_line, 5);
    ASSERT_GE(range_label_num, 1);
    EXPECT_STREQ(range_label[0].text, "関数");
}

}  // namespace

namespace {

// A plain TEST without the Driver fixture; these calls work on strings alone, apart from
// anal_enabled.
TEST(Decorations, UndoTheTagNameMarks)
{
    EXPECT_EQ(count_trailing_quotes("f''"), 2);
    EXPECT_EQ(count_trailing_quotes("E;''"), 2);
    EXPECT_EQ(count_trailing_quotes("f"), 0);
    EXPECT_EQ(count_leading_quotes("''g"), 2);
    // strip_quotes drops the leading and trailing quotes and the trailing ";" and ":" marks.
    EXPECT_STREQ(strip_quotes("''name';:"), "name");
    EXPECT_STREQ(strip_quotes("C::"), "C");
    // Leading quotes are ignored in the comparison, but a trailing quote still makes the names
    // differ.
    EXPECT_EQ(cmp_unquoted("'''f", "f"), 0);
    EXPECT_NE(cmp_unquoted("f'", "f"), 0);
    EXPECT_STREQ(quote_prefix(3), "'''");
    // quote_prefix stops at 100 quotes, even when 500 are asked for.
    EXPECT_STREQ(quote_prefix(500), std::string(100, '\'').c_str());
    EXPECT_STREQ(colon_prefix(2), "::");
    // A negative count gives "?".
    EXPECT_STREQ(colon_prefix(-1), "?");
    EXPECT_EQ(anal_enabled(), 1);
}

}  // namespace

namespace {

// Copies a fixture file byte for byte into the test's folder.
void copy_fixture(const char *name)
{
    std::string bytes;
    // Binary mode keeps the Shift JIS bytes and the CR LF line ends unchanged in the copy.
    FILE *fp = fopen((std::string(VOK_ANAL_FIXTURES "/") + name).c_str(), "rb");
    // ASSERT in a void helper ends only the helper, not the calling test.
    ASSERT_NE(fp, nullptr) << name;
    int c;
    while ((c = fgetc(fp)) != EOF) bytes += (char)c;
    fclose(fp);
    anal_test::write_file(name, bytes);
}

TEST_F(Driver, ShiftJisSourceWithCrLf)
{
    copy_fixture("sjis_crlf.cpp");
    EXPECT_EQ(anal_test::run_vokanal({"sjis_crlf.cpp", "-i"}), 0);
    // Japanese class and function names are listed with the same marks as ASCII names: "画面:()" for
    // the class and "表示'()" for its member.
    EXPECT_EQ(anal_test::read_file("voktavir.tag"),
              "---------- sjis_crlf.cpp ----------\n"
              "sjis_crlf.cpp 4 画面:()\n"
              "sjis_crlf.cpp 5 表示'()\n"
              "sjis_crlf.cpp 9 main()\n");
    // Both the Japanese-named define and MAX are counted, giving totals of 1 file and 2 defines.
    EXPECT_EQ(anal_test::read_file("define.txt"), "F sjis_crlf.cpp 2\nD 最大 2\nD MAX 3\nT 2 2\n");
    EXPECT_EQ(anal_test::code_output(), "");
}

// Pro*C as its users write it (cp932, CR LF): a declare section, a cursor
// over lines with an SQL comment, a fetch loop left by WHENEVER, a PL/SQL
// block.  Every function is listed and charted to its brace without a
// word on CODE, and its lines count as before.
TEST_F(Driver, ProCSourceListsAndChartsEveryFunction)
{
    copy_fixture("embedded_sql.pc");
    // step_mode 1 makes this list run fill step_tbl, and it is turned off again before the chart
    // runs.
    lang_mode = lang_proc;
    step_mode = 1;
    EXPECT_EQ(anal_test::run_vokanal({"embedded_sql.pc", "-i"}), 0);
    step_mode = 0;
    EXPECT_EQ(anal_test::read_file("voktavir.tag"),
              "---------- embedded_sql.pc ----------\n"
              "embedded_sql.pc 8 list_customers()\n"
              "embedded_sql.pc 26 rename_customer()\n");
    ASSERT_EQ(step_num, 1);
    const step_record &r = step_tbl[0];
    // The line counts add up: 35 real + 1 comment + 1 directive + 2 empty = 39 total; the 2
    // commented lines are counted apart from that sum.
    EXPECT_EQ((std::vector<int>{r.total, r.real, r.comment, r.directive, r.empty, r.commented}),
              (std::vector<int>{39, 35, 1, 1, 2, 2}));
    const struct {
        int start;
        int nodes;
        int body_end;  // eline of the body container
        int cursor_end;  // eline of the first statement box
    } charts[] = {{9, 15, 25, 16}, {26, 7, 39, 37}};
    for (const auto &c : charts) {
        // Each chart is a flow run from the function's line, with -o naming no file.
        EXPECT_EQ(anal_test::run_vokanal({"embedded_sql.pc", "-l" + std::to_string(c.start), "-L-1", "-o"}), 0);
        ASSERT_EQ(cb_num, c.nodes) << c.start;
        EXPECT_EQ(cbp[2]->eline, c.body_end) << c.start;
        EXPECT_EQ(cbp[4]->eline, c.cursor_end) << c.start;
    }
    // None of the three runs may show a message box or write to CODE.
    EXPECT_TRUE(capture::boxes.empty());
    EXPECT_EQ(anal_test::code_output(), "");
}

// The source with Pro*C's conditional precompilation ("EXEC ORACLE IFDEF
// V8;") spelled as the C preprocessor's directives ("#ifdef V8").
std::string as_directives(std::string text)
{
    const std::string exec = "EXEC ORACLE ";
    // Each replacement removes that "EXEC ORACLE " occurrence, so the loop ends once none is left.
    for (size_t at; (at = text.find(exec)) != std::string::npos;) {
        const size_t start = at + exec.size();
        const size_t end = text.find(';', start);
        std::string directive = "#" + text.substr(start, end - start);
        // Only the word up to the first space is lowered, so "IFDEF V8" becomes "#ifdef V8" with
        // the name unchanged, and "ENDIF" becomes "#endif".
        for (size_t i = 1; i < directive.size() && directive[i] != ' '; ++i) {
            directive[i] = (char)tolower((unsigned char)directive[i]);
        }
        // The replaced span runs from "EXEC" through the closing ';'.
        text.replace(at, end + 1 - at, directive);
    }
    return text;
}

// What the screens show of a Pro*C source: its function list, then the
// chart of its first function (the node count, the boxes, CODE).
std::string proc_views(const std::string &source)
{
    // The function list is built first, from a.pc in Pro*C mode.
    std::string views = anal_test::function_list(lang_proc, "a.pc", source);
    lang_mode = lang_proc;
    flow_start_line = -1;
    // The run's return value is not checked; the views are what count.
    anal_test::run_vokanal({"a.pc", "-l1", "-L-1", "-o"});
    lang_mode = lang_c;
    views += "nodes " + std::to_string(cb_num) + "\n";
    // Message boxes and CODE output follow the node count, so the views can be compared as one
    // string.
    for (const auto &box : capture::boxes) views += "box " + box.text + "\n";
    return views + anal_test::code_output();
}

// EXEC ORACLE IFDEF and its kin choose a branch as #ifdef does: the other
// branch's lines are inactive, so an if head in each branch loses nothing
// after it; each variant lists and charts as its #ifdef spelling.
TEST_F(Driver, ProCConditionalsReadAsTheirDirectives)
{
    const std::string head = "int f(int a)\n{\n";
    const std::string branches = "EXEC ORACLE IFDEF V8;\n    if (a > 8) {\nEXEC ORACLE ELSE;\n    if (a > 7) {\n";
    const std::string tail = "        a = 0;\n    }\n    return a;\n}\nint g(void) { return h(); }\n";
    const std::string clean = "a.pc 1 f()\na.pc 12 g()\nnodes 13\n";
    const struct {
        const char *name;
        std::string source;
        std::string views;  // of the EXEC ORACLE spelling, up to CODE's first line
    } cases[] = {
        {"closed", head + branches + "EXEC ORACLE ENDIF;\n" + tail, clean},
        {"a DEFINE'd name", "EXEC ORACLE DEFINE V8;\n" + head + branches + "EXEC ORACLE ENDIF;\n" + tail,
         "a.pc 2 f()\na.pc 13 g()\nnodes 13\n"},
        {"ELSE never closed", head + branches + "\n" + tail, clean},
        {"IFDEF never closed", head + "EXEC ORACLE IFDEF V8;\n    if (a > 8) {\n" + tail, "a.pc 1 f()\nnodes 0\n"},
        {"cut by the end of the file", head + branches + "EXEC ORACLE ENDIF;", "a.pc 1 f()\nnodes 0\n"},
        {"nested in #ifdef, #ifdef nested in it",
         head + "#ifdef A\nEXEC ORACLE IFNDEF B;\n    if (a > 9) {\nEXEC ORACLE ENDIF;\n#else\n"
                "EXEC ORACLE IFDEF B;\n#ifdef C\n    if (a > 8) {\n#endif\nEXEC ORACLE ELSE;\n    if (a > 7) {\n"
                "EXEC ORACLE ENDIF;\n#endif\n" + tail,
         "a.pc 1 f()\na.pc 20 g()\nnodes 13\n"},
    };
    for (const auto &c : cases) {
        const std::string views = proc_views(c.source);
        // Only the views' leading part is compared, since CODE output may follow.
        EXPECT_EQ(views.substr(0, c.views.size()), c.views) << c.name;
        // Only cases that chart fully must match exactly, with nothing after the node count.
        if (c.views.find("nodes 13") != std::string::npos) {
            EXPECT_EQ(views, c.views) << c.name;
        }
        // The same source spelled with # directives must give identical views.
        EXPECT_EQ(proc_views(as_directives(c.source)), views) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(Driver, ListTwoWordWithoutItsGroup)
{
    // reported as the end of the input, and the reading goes on at the next line
    anal_test::write_file("a.cpp", "DECLARE_MESSAGE_MAP\nint f() { return 0; }\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.cpp", "-i"}), 0);
    EXPECT_NE(anal_test::code_output().find("code(\"E901\")"), std::string::npos);
    EXPECT_EQ(anal_test::read_file("voktavir.tag"), "---------- a.cpp ----------\na.cpp 2 f()\n");
}

TEST_F(Driver, HeadRunWithRangeStartZero)
{
    anal_test::write_file("a.c", "int f(void)\n{\n  return 0;\n}\n");
    // A start line of 0 requests a flow run that also reports anal_end_line.
    flow_start_line = 0;
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-l1", "-L-1", "-o"}), 0);
    ASSERT_EQ(cb_num, 6);
    // Node 2 has no parent here.
    EXPECT_EQ(cbp[2]->parent, -1);
    EXPECT_EQ(cbp[0]->eline, 4);
    EXPECT_EQ(anal_end_line, 4);

    // flow_start_line is still 0 for this second run, because the Driver fixture does not reset
    // it.
    anal_test::write_file("b.cpp", "class A {\n  int f() { return 0; }\n};\n");
    EXPECT_EQ(anal_test::run_vokanal({"b.cpp", "-l1", "-L-1", "-o"}), 0);  // stops at the class start
    EXPECT_EQ(anal_end_line, 1);
    EXPECT_EQ(cb_num, 0);
}

}  // namespace
