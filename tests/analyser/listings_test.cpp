// Listing services and the define listings: tab expansion, source lines,
// files into the CODE output and edit windows, the column layout of the
// define lists and the " -D" option text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analyser/define_lists.h"
#include "analyser/listings.h"
#include "analyser/options.h"
#include "analyser/preproc.h"
#include "shell/codeout.h"
#include "shell/trace_log.h"
#include "anal_support.h"
#include "trees/func_list.h"
#include "trees/launch.h"
#include "trees/trees_reset.h"

namespace {

using anal_test::write_file;

// Every expected listing from show_file_head and show_references starts with these 76 dashes,
// followed by "\r\n".
const std::string separator = std::string(76, '-') + "\n";

// A reference list whose one function holds these hit lines, loaded as the
// LIST screen loads it, with the result range around its first hit.
void set_hits(const std::vector<int> &hits)
{
    std::string tag = "---------- a.c ----------\n";
    for (int h : hits) tag += "a.c 1 f(" + std::to_string(h) + ")\n";
    write_file("vokcall.tag", tag);
    load_tag_file("vokcall.tag");
    result_range(2);
}

class Listings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the analyser state and the tree state are reset, since set_hits loads a tag file
        // into the tree lists.
        anal_test::fresh();
        trees_reset_all();
        // Text written to this captured edit window can be read back through shown() or cleared
        // through capture::edit_text.
        window = capture::new_edit();
    }
    std::string shown() { return capture::edit_text(window); }
    win_handle window = nullptr;
};

TEST_F(Listings, IndentWidth)
{
    const struct {
        const char *line;
        int tab;
        int width;
    } cases[] = {
        {"", 4, 0},          {"x", 4, 0},       {"  x", 4, 2},      {"\tx", 4, 4},
        {"  \tx", 4, 4},     {"    \tx", 4, 8}, {"\t \tx", 4, 8},   {"\t\t", 8, 16},
        {" \t x\t", 3, 4},
    };
    // A tab moves to the next multiple of tab. For "    \tx" with tab 4, the four blanks reach
    // column 4 and the tab goes on to 8. For " \t x\t" with tab 3, the count goes 1, 3, 4 and
    // stops at "x".
    for (const auto &c : cases) EXPECT_EQ(indent_width(c.line, c.tab), c.width) << "[" << c.line << "]";
}

TEST_F(Listings, ExpandTabs)
{
    const struct {
        const char *line;
        int tab;
        int brackets;
        const char *expected;
    } cases[] = {
        {"a\tb", 4, 0, "a   b"},
        {"abcd\te", 4, 0, "abcd    e"},
        {"\t\tx", 2, 0, "    x"},
        {"あ\tx", 4, 0, "あ  x"},                  // a pair counts two columns
        {"a[1]\t;", 4, 1, "a［1］  ;"},            // brackets take two columns each
        {"ゼ[ゾ]", 4, 1, "ゼ［ゾ］"},                // a follower byte "[" or "]" stays in its pair
        {"ゼ[ゾ]", 4, 0, "ゼ[ゾ]"},
        {"", 4, 1, ""},
    };
    // Columns count from the line start. For "abcd\te", the tab at column 4 jumps to 8 and adds
    // four blanks. For "a[1]\t;" with brackets on, "a［1］" takes 6 columns, so the tab adds two
    // blanks.
    for (const auto &c : cases) EXPECT_STREQ(expand_tabs(c.line, c.tab, c.brackets), c.expected) << c.line;
}

TEST_F(Listings, ExpandTabsHoldsTheLongestLineAndCutsOnACharacter)
{
    // 1998 tabs of width 4 expand to 7992 blanks, the longest line the result holds.
    EXPECT_EQ(std::string(expand_tabs(std::string(1998, '\t').c_str(), 4, 0)), std::string(7992, ' '));
    // 1997 tabs leave room for two full-width characters, not for a third.
    const std::string line = std::string(1997, '\t') + "あいう";
    EXPECT_EQ(std::string(expand_tabs(line.c_str(), 4, 0)), std::string(7988, ' ') + "あい");
    // One byte short of a pair: the pair is dropped whole.
    const std::string odd = std::string(1997, '\t') + "xあい";
    // "x" plus one pair fits in 7991 bytes, but the next pair would need 7993, so it is dropped
    // rather than split.
    EXPECT_EQ(std::string(expand_tabs(odd.c_str(), 4, 0)), std::string(7988, ' ') + "xあ");
    const std::string brackets = std::string(1997, '\t') + "[[[";
    // Each converted bracket is cut whole, like a pair.
    EXPECT_EQ(std::string(expand_tabs(brackets.c_str(), 4, 1)), std::string(7988, ' ') + "［［");
}

TEST_F(Listings, GetSourceLineAtItsBounds)
{
    char buffer[8];
    // With nothing loaded, the result is 1 and the buffer is still set to an empty string.
    EXPECT_EQ(get_source_line(buffer, sizeof buffer, 0), 1) << "nothing loaded";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(old_line_count(), 0);
    // The last line has no newline, yet it counts as a line.
    anal_test::load_text("first\nsecond line\nlast");
    EXPECT_EQ(old_line_count(), 3);
    const struct {
        int n;
        int size;
        int result;
        const char *text;
    } cases[] = {
        {0, 8, 0, "first\n"},  {1, 8, 0, "second "}, {2, 8, 0, "last"},
        {3, 8, 1, ""},         {-1, 8, 1, ""},       {0, 1, 0, ""},
    };
    for (const auto &c : cases) {
        memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(get_source_line(buffer, c.size, c.n), c.result) << c.n;
        EXPECT_STREQ(buffer, c.text) << c.n;
    }
    // A size of 0 gives 1.
    EXPECT_EQ(get_source_line(buffer, 0, 0), 1);
}

TEST_F(Listings, PrintFileTurnsNewlinesIntoCrLf)
{
    write_file("print.txt", "one\r\ntwo\n\nlast");
    // A lone "\n" becomes "\r\n", and an existing "\r\n" is not doubled.
    EXPECT_EQ(print_file("print.txt"), 0);
    EXPECT_EQ(anal_test::code_output(), "one\r\ntwo\r\n\r\nlast");
    remove("gone.txt");
    // A missing file gives 1 and adds nothing to the CODE output.
    EXPECT_EQ(print_file("gone.txt"), 1);
    EXPECT_EQ(anal_test::code_output(), "one\r\ntwo\r\n\r\nlast");
}

TEST_F(Listings, ShowFileHeadGivesTenLinesWithoutTabs)
{
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "l" + std::to_string(i) + "\tx\n";
    write_file("head.c", text);
    // After the separator come the first ten lines, each ending in "\r\n". Each tab in the
    // expected lines shows as a single blank, even in "l10".
    EXPECT_EQ(show_file_head(window, "head.c"), 0);
    std::string expected = separator + "\r\n";
    for (int i = 1; i <= 10; ++i) expected += "l" + std::to_string(i) + " x\r\n";
    EXPECT_EQ(shown(), expected);

    // A line longer than one read counts once.
    const std::string wide(2500, 'w');
    // The 2500-byte line is taken in more than one read but still counts as a single line of the
    // ten, so only l1 to l9 follow it.
    write_file("head.c", wide + "\n" + text);
    capture::edit_text(window).clear();
    show_file_head(window, "head.c");
    expected = separator + "\r\n" + wide + "\r\n";
    for (int i = 1; i <= 9; ++i) expected += "l" + std::to_string(i) + " x\r\n";
    EXPECT_EQ(shown(), expected);

    capture::edit_text(window) = "before";
    remove("gone.c");
    // A missing file still returns 0, and only the separator is appended after the text already in
    // the window.
    EXPECT_EQ(show_file_head(window, "gone.c"), 0);
    EXPECT_EQ(shown(), "before" + separator + "\r\n");
}

TEST_F(Listings, ShowReferences)
{
    anal_test::load_text("int a;\n\tint b = a;\nreturn a;\n");
    // With opt_end_line at 0, a message is shown in place of the lines.
    opt_end_line = 0;
    set_hits({2});
    EXPECT_EQ(show_references(window), 0);
    EXPECT_EQ(shown(), separator + "\r\n★参照表示ではありません\r\n");

    capture::edit_text(window).clear();
    opt_end_line = 1;
    set_hits({2, 3, 9});
    EXPECT_EQ(show_references(window), 0);
    // Each hit shows its number right-aligned in five columns and a colon, then the source line
    // with its tab kept. Hit 9 lies past the three loaded lines and shows nothing after its colon.
    EXPECT_EQ(shown(), separator + "\r\n    2:\tint b = a;\r\n    3:return a;\r\n    9:\r\n");
}

TEST_F(Listings, ShowReferencesCutsLongLinesAt240Bytes)
{
    // A 181-byte line is shown whole.
    anal_test::load_text("x" + std::string(120, 'w') + std::string(60, 'x') + "\n");  // not cut
    opt_end_line = 1;
    set_hits({1});
    show_references(window);
    EXPECT_EQ(shown(), separator + "\r\n    1:x" + std::string(120, 'w') + std::string(60, 'x') + "\r\n");

    capture::edit_text(window).clear();
    std::string wide;
    // 130 pairs after "x" make 261 bytes, more than the 240-byte limit.
    for (int i = 0; i < 130; ++i) wide += "あ";
    anal_test::load_text("x" + wide + "\n");
    show_references(window);
    std::string kept = "x";
    for (int i = 0; i < 119; ++i) kept += "あ";  // 239 bytes: the 120th pair would pass 240
    EXPECT_EQ(shown(), separator + "\r\n    1:" + kept + "\r\n");
}

TEST_F(Listings, ShowFile)
{
    write_file("shown.txt", "a\r\nb\n");
    show_file(window, "shown.txt");
    EXPECT_EQ(shown(), "a\r\nb\r\n");
    capture::edit_text(window).clear();
    remove("nofile.txt");
    show_file(window, "nofile.txt");
    EXPECT_EQ(shown(), "ファイル(nofile.txt)が見つかりません");
}

// ---- define listings ----

class DefineLists : public Listings {
protected:
    void TearDown() override
    {
        // Both files are removed so that no later test reads this test's definitions or stacks.
        remove("define.txt");
        remove("vstacks.dat");
    }
    // "define.txt" with one "D" line per name, all in file x.c.
    static void write_names(const std::vector<std::string> &names)
    {
        // The file holds one "F file count" line, then "D name line" lines numbered from 1.
        std::string text = "F x.c " + std::to_string(names.size()) + "\n";
        for (size_t i = 0; i < names.size(); ++i) text += "D " + names[i] + " " + std::to_string(i + 1) + "\n";
        write_file("define.txt", text);
    }
    // Every name starts with "K" and has exactly length bytes, so list_defines("K") selects them
    // all.
    static std::string name_of(int length, char fill = 'x') { return "K" + std::string(length - 1, fill); }
    // width must be at least s.size().
    static std::string padded(const std::string &s, size_t width) { return s + std::string(width - s.size(), ' '); }
};

TEST_F(DefineLists, ShowDefine)
{
    write_file("define.txt",
               "F def.c 3\nD MAXLEN 2\nD ENVX -1\nD FAR 9\nF gone.c 1\nD MAXLEN 1\n");
    write_file("def.c", "#include <a.h>\n#define MAXLEN 10\n");
    remove("gone.c");
    const struct {
        const char *name;
        int result;
        std::string text;
    } cases[] = {
        {"MAXLEN", 0, "def.c(2):#define MAXLEN 10\r\ngone.c(1):ソースファイル(gone.c)が見つかりません\r\n"},
        {"FAR", 0, "def.c(9):対象のソース行(9)が見つかりません\r\n"},
        {"ENVX", 2, ""},  // an environment definition has no source line
        {"MAX", 2, ""},
    };
    for (const auto &c : cases) {
        capture::edit_text(window).clear();
        // A found name gives 0 and one "file(line):" line per definition, carrying either the
        // source text or a not-found message. "MAX" is only a prefix of MAXLEN, and like ENVX it
        // gives 2 with no output.
        EXPECT_EQ(show_define(c.name, window), c.result) << c.name;
        EXPECT_EQ(shown(), c.text) << c.name;
    }
    remove("define.txt");
    // Without define.txt the result is 1.
    EXPECT_EQ(show_define("MAXLEN", window), 1);
}

TEST_F(DefineLists, ColumnLayout)
{
    const std::string n16 = name_of(16), n17 = name_of(17), n32 = name_of(32), n33 = name_of(33);
    // A name of up to 16 bytes fills one 17-wide column, 17 to 32 bytes fill two columns (34
    // wide), and 33 bytes or more fill a 68-wide entry. A row holds five columns.
    const std::string s = padded(n16, 17), m17 = padded(n17, 34), m32 = padded(n32, 34), l33 = padded(n33, 68);
    const struct {
        const char *what;
        std::vector<std::string> names;
        std::string text;
        int column;
    } cases[] = {
        {"16 bytes take one column, five fill a row", {n16, n16, n16, n16, n16, n16},
         s + s + s + s + s + "\r\n" + s + "\r\n", 6},
        {"17 bytes take two columns", {n17, n16}, m17 + s + "\r\n", 3},
        {"32 bytes still two, 33 bytes a row of their own", {n32, n33, n16}, m32 + "\r\n" + l33 + "\r\n" + s + "\r\n", 6},
        {"33 bytes at a row start need no extra break", {n33}, l33 + "\r\n", 5},
        {"a two-column entry does not fit in the last column", {n16, n16, n16, n16, n17},
         s + s + s + s + "\r\n" + m17 + "\r\n", 2},
        {"a two-column entry ending the row", {n16, n16, n16, n32, n16}, s + s + s + m32 + "\r\n" + s + "\r\n", 6},
    };
    for (const auto &c : cases) {
        write_names(c.names);
        capture::edit_text(window).clear();
        EXPECT_EQ(list_defines("K", window), c.column) << c.what;
        EXPECT_EQ(shown(), c.text) << c.what;
    }
}

TEST_F(DefineLists, ListDefinesByPrefix)
{
    write_names({"WM_PAINT", "WM_SIZE", "XWM_A", "WM_PAINT"});
    // Only names that start with the prefix are listed, so XWM_A is left out. The duplicate
    // WM_PAINT appears twice, and the return counts all three listed names.
    EXPECT_EQ(list_defines("WM_", window), 3);
    EXPECT_EQ(shown(), padded("WM_PAINT", 17) + padded("WM_SIZE", 17) + padded("WM_PAINT", 17) + "\r\n");

    capture::edit_text(window).clear();
    EXPECT_EQ(list_defines("ZZ", window), 0);
    // No match gives 0 and a message line.
    EXPECT_EQ(shown(), "該キイ(ZZ)に部分一致するdefine名は見つかりません\r\n");

    remove("define.txt");
    // Without define.txt, both listing functions give -1.
    EXPECT_EQ(list_defines("WM_", window), -1);
    EXPECT_EQ(list_define_prefixes(window), -1);
}

TEST_F(DefineLists, StarListsThePrefixes)
{
    write_names({"AB_1", "AB_2", "CD_x_y", "NOBAR", "AB_3", "_Z", "ダミー_1", "ダミー_2"});
    // "*" lists each distinct prefix up to the first "_" once, so CD_x_y gives "CD_". "_Z" gives
    // "_", NOBAR has no "_" and is skipped, and Shift-JIS names give their own prefix. A count
    // line follows the list.
    EXPECT_EQ(list_defines("*", window), 4);
    EXPECT_EQ(shown(), padded("AB_", 17) + padded("CD_", 17) + padded("_", 17) + padded("ダミー_", 17) +
                           "\r\n部分キイが4個見つかりました\r\n");

    write_names({"NOBAR"});
    capture::edit_text(window).clear();
    // When no name holds a "_", the result is 0 and a message is shown.
    EXPECT_EQ(list_define_prefixes(window), 0);
    EXPECT_EQ(shown(), "部分キイ(XXXX_...)に一致するdefine名は見つかりません\r\n");
}

TEST_F(DefineLists, TheTenThousandFirstPrefixIsDropped)
{
    std::vector<std::string> names;
    char name[32];
    // This builds 10001 names with distinct prefixes, P00000_ to P10000_.
    for (int i = 0; i <= 10000; ++i) {
        snprintf(name, sizeof name, "P%05d_X", i);
        names.push_back(name);
    }
    write_names(names);
    // Only the first 10000 prefixes are kept and counted. The last one is absent from the text,
    // and the count line still ends the output.
    EXPECT_EQ(list_define_prefixes(window), 10000);
    const std::string text = shown();
    EXPECT_NE(text.find("P09999_"), std::string::npos);
    EXPECT_EQ(text.find("P10000_"), std::string::npos);
    const std::string tail = "\r\n部分キイが10000個見つかりました\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(DefineLists, BuildDefineOptions)
{
    write_file("vstacks.dat", "other\tNO\nhome\tDEBUG=1\t WIN32\tX\n");
    // Only the entries on the "home" line are used. Each tab-separated entry, with its leading
    // blank dropped, becomes " -D" plus the entry; the "other" line's entry does not appear.
    EXPECT_STREQ(build_define_options(), " -DDEBUG=1 -DWIN32 -DX");

    // As many entries as a stacks line holds: 4998 one-letter entries make
    // an option text of almost 20000 bytes.
    std::string line = "home";
    std::string expected;
    for (int i = 0; i < 4998; ++i) {
        // The letters cycle from A to Z.
        const char letter[] = {(char)('A' + i % 26), '\0'};
        line += std::string("\t") + letter;
        expected += std::string(" -D") + letter;
    }
    write_file("vstacks.dat", line + "\n");
    EXPECT_EQ(std::string(build_define_options()), expected);

    // With no "home" line, the option text is empty.
    write_file("vstacks.dat", "other\tNO\n");
    EXPECT_STREQ(build_define_options(), "");
}

TEST_F(DefineLists, BuildDefineOptionsStopsAtAFullDefineTable)
{
    write_file("vstacks.dat", "home\tA\tB\n");
    remove("trace.log");
    anal_trace_on = 1;
    log_set_name("trace.log");
    // Setting d_num to define_cap makes the define table full. build_define_options then adds
    // nothing and, with tracing on, logs the cap.
    d_num = define_cap;
    EXPECT_STREQ(build_define_options(), "");
    anal_trace_on = 0;
    log_set_name(nullptr);
    // The log name and the define table are reset so later tests start with logging off and no
    // defines.
    clear_defines();
    EXPECT_EQ(anal_test::read_file("trace.log"), "環境変数の定義が多過ぎます(5000)\n");
}

}  // namespace
