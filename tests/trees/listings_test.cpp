// The source listings on small files through the real analyser and a fake
// CODE output: the rows and separators, the mark filter of F11 and F12,
// the current-function and whole-file listings, the hit marks, the plain
// text search over files, the function holding a line, the main screen's
// search marks and the first line painted across the LIST; the marks of a
// reference list's rows and LIST's F11 and F12 after a real search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/flow_grid.h"
#include "analyser/flow_nodes.h"
#include "analyser/options.h"
#include "analyser/parser.h"
#include "analyser/preproc.h"
#include "analyser/range_labels.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "analyser/wordattr.h"
#include "list_support.h"
#include "shell/main_state.h"
#include "shell/runner.h"
#include "shell/sjis.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "trees/launch.h"
#include "trees/list_rules.h"
#include "trees/listings.h"

namespace {

const char *const listing_source =
    "// sample\n"                  // 1
    "int count;\n"                 // 2
    "int add(int a, int b)\n"      // 3
    "{\n"                          // 4
    "\treturn a + b;\n"            // 5
    "}\n"                          // 6
    "int main(void)\n"             // 7
    "{\n"                          // 8
    "    return add(1, 2);\n"      // 9
    "}\n";                         // 10

class Listings : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_test::fresh();
        list_test::write_file("wordattr.dat", list_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
        int limit = 0;
        load_wordattr(&limit);
        load_env_defines("");
        alloc_flow_grid();
        out = code_out_hwnd;
        flow_zoom = 13;
    }
    void load(const char *name, const std::string &text)
    {
        list_test::write_file(name, text);
        int count = 0;
        load_source(name, &count);
        set_source_lines(count);
        clear_range_labels();
        clear_line_marks();
    }
    void node(int sline, int eline)
    {
        int column = 0;
        const int i = get_cb(1, tpl_other, -1, &column);
        cbp[i]->sline = sline;
        cbp[i]->eline = eline;
        cbp[i]->x = cbp[i]->y = 0;
        cb_base_num = cb_num;
    }
    // Selects the header of the file in a one-file list.
    void select_file(const char *name)
    {
        list_test::load_list(std::string("---------- ") + name + " ----------\n" + name + " 3 add()\n");
        cur_index = 0;
    }
    std::string shown() { return capture::edit_text(out); }
    win_handle out = nullptr;
};

TEST_F(Listings, CurrentFunctionForEachRangeStart)
{
    // With FLOW closed a function's plain listing shows its head (node 1);
    // one with a search's marks spans the function (node 0).
    struct row {
        int start, end;
        bool flow_node, flow_shown;
        const char *search;
        const char *listing;
        int end_after;
    } rows[] = {
        {0, 3, false, false, "count", "　    1:// sample\r\n●    2:int count;\r\n　    3:int add(int a, int b)\r\n", 3},
        {5, 6, false, false, "count", "　    5:return a + b;\r\n　    6:}\r\n", 6},
        {-1, 0, true, false, "count", "　    7:int main(void)\r\n　    8:{\r\n　    9:return add(1, 2);\r\n", 9},
        {-1, 0, true, false, "", "　    7:int main(void)\r\n　    8:{\r\n", 8},
        {-1, 0, true, true, "count", "", 0},
        {-1, 0, true, true, "", "", 0},
    };
    for (const row &r : rows) {
        load("a.c", listing_source);
        cb_num = cb_base_num = 0;
        if (r.flow_node) {
            node(7, 9);  // the function
            node(7, 8);  // its head
        }
        hwndF = capture::new_edit();
        hidden_flags[hidden_flow] = r.flow_shown ? 0 : 1;
        flow_start_line = r.start;
        anal_end_line = r.end;
        search_mode = 1;
        copy_bounded(search_text, sizeof search_text, r.search);
        capture::edit_text(out) = "";
        EXPECT_EQ(fill_list(out, filter_collect), 0);
        EXPECT_EQ(shown(), r.listing) << r.start << " " << r.flow_shown << " " << r.search;
        EXPECT_EQ(anal_end_line, r.end_after) << r.start << " " << r.flow_shown << " " << r.search;
    }
}

TEST_F(Listings, SelectedRowsAndSeparators)
{
    load("a.c", listing_source);
    flow_start_line = 0;
    anal_end_line = 10;
    set_line_selected(2, 1);
    set_line_mark(9, "●");
    add_range_label(6, 11, "関数");
    EXPECT_EQ(fill_list(out, filter_collect), 0);
    EXPECT_EQ(shown(),
              "　    1:// sample\r\n▲    2:int count;\r\n　    3:int add(int a, int b)\r\n　    4:{\r\n"
              "　    5:return a + b;\r\n　    6:}\r\n●      ----関数{1}----\r\n");
}

// A function's range runs from its statement line to its closing line + 2,
// a class's from its start line past its declarators: the statement line
// itself stays listed and is the line the function list gives, so the
// selected entry's range is the one shown as its bare label.
TEST_F(Listings, WholeFileWithItsOwnParse)
{
    list_test::write_file("a.cpp",
                          "int count;\n"              // 1
                          "namespace ns {\n"          // 2
                          "int add(int a)\n"          // 3
                          "{\n"                       // 4
                          "    return a;\n"           // 5
                          "}\n"                       // 6
                          "}\n"                       // 7
                          "class Box {\n"             // 8
                          "    int w;\n"              // 9
                          "} box1;\n"                 // 10
                          "int main()\n"              // 11
                          "{\n"                       // 12
                          "    return add(1);\n"      // 13
                          "}\n");                     // 14
    select_file("a.cpp");
    copy_bounded(search_text, sizeof search_text, "add");
    const struct {
        int entry_line;  // the selected entry's line, 0 none
        int marked;      // rows remembered by the mark filter
        const char *rows;
    } cases[] = {
        {0, 2,
         "　    1:int count;\r\n　    2:namespace ns {\r\n●    3:int add(int a)\r\n　      ----関数{1}----\r\n"
         "　    8:class Box {\r\n　      ----クラス{2}----\r\n●      ----関数{3}----\r\n"},
        {3, 3,
         "　    1:int count;\r\n　    2:namespace ns {\r\n●    3:int add(int a)\r\n●      ----関数----\r\n"
         "　    8:class Box {\r\n　      ----クラス{2}----\r\n●      ----関数{3}----\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry_line);
        list_entry_line = c.entry_line;
        capture::edit_text(out) = "";
        char file[list_file_size];
        EXPECT_EQ(fill_list_with_parse(out, file, filter_collect), 1);
        EXPECT_STREQ(file, "a.cpp");
        const struct {
            const char *text;
            int start, end;
        } ranges[] = {{"関数", 3, 8}, {"クラス", 8, 12}, {"関数", 11, 16}};
        ASSERT_EQ(range_label_num, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(range_label[i].text, ranges[i].text) << i;
            EXPECT_EQ(range_label[i].start, ranges[i].start) << i;
            EXPECT_EQ(range_label[i].end, ranges[i].end) << i;
        }
        EXPECT_EQ(shown(), c.rows);
        EXPECT_EQ(mark_row_num, c.marked);  // the hit line and the marked separators
    }

    // No selection: nothing listed.
    cur_index = -1;
    char file[list_file_size];
    EXPECT_EQ(fill_list_with_parse(out, file, filter_collect), 0);
    EXPECT_STREQ(file, "");
}

// An enum keeps its first line listed as a function does.  A function's
// range reaches two lines past its "}", so the head of a function on the
// next line lies inside it: both fold into one row, and so does the line
// right after the second "}".
TEST_F(Listings, WholeFileFolds)
{
    const struct {
        const char *what;
        const char *text;
        const char *rows;
    } cases[] = {
        {"an enum", "enum E {\n  A,\n  B\n};\n\nint x;\n",
         "　    1:enum E {\r\n　      ----ENUM{1}----\r\n　    6:int x;\r\n"},
        {"functions on adjacent lines", "int f(void)\n{\n    return 1;\n}\nint g(void)\n{\n    return 2;\n}\nint x;\n",
         "　    1:int f(void)\r\n　      ----関数{1～2}----\r\n"},
    };
    for (const auto &c : cases) {
        list_test::write_file("e.c", c.text);
        select_file("e.c");
        capture::edit_text(out) = "";
        char file[list_file_size];
        EXPECT_EQ(fill_list_with_parse(out, file, filter_collect), 1) << c.what;
        EXPECT_EQ(shown(), c.rows) << c.what;
    }
}

TEST_F(Listings, UnterminatedClassTailReportsTheEnd)
{
    list_test::write_file("t.cpp", "class T {\n  int x;\n}\n");
    select_file("t.cpp");
    char file[list_file_size];
    capture::edit_text(out) = "";
    EXPECT_EQ(fill_list_with_parse(out, file, filter_collect), -1);
    EXPECT_NE(shown().find("E555"), std::string::npos) << shown();  // the report, no rows
    EXPECT_EQ(shown().find("    1:"), std::string::npos);
}

TEST_F(Listings, TokenAndPlainTextMarks)
{
    load("a.c", listing_source);
    copy_bounded(search_text, sizeof search_text, "add");
    search_mode = 0;
    func_line[0] = 42;
    mark_hits(1, 10);
    EXPECT_EQ(func_line[0], 42);
    std::string marked;
    for (int n = 1; n <= 10; ++n) marked += strncmp(line_mark[n], "●", 2) == 0 ? '1' : '0';
    EXPECT_EQ(marked, "0010000010");

    clear_line_marks();
    search_mode = 1;
    copy_bounded(search_text, sizeof search_text, "a@+@b");  // "@" matches a blank
    mark_hits(1, 10);
    marked.clear();
    for (int n = 1; n <= 10; ++n) marked += strncmp(line_mark[n], "●", 2) == 0 ? '1' : '0';
    EXPECT_EQ(marked, "0000100000");
}

// Eleven marked rows, then blank rows: F12 keeps the marked ones, F11 the
// rows within 100 of the first ten.
TEST_F(Listings, MarkFilterOfF11AndF12)
{
    auto listing = [&](int mode, int on) {
        capture::edit_text(out) = "";
        mark_filter_on = on;
        set_mark_filter(mode);
        start_rows();
        int passed = 0, last = -1;
        for (int row = 0; row < 300; ++row) {
            if (offer_row(out, row <= 10 ? "●row\r\n" : "　row\r\n") != 0) {
                ++passed;
                last = row;
            }
        }
        return std::make_pair(passed, last);
    };
    EXPECT_EQ(listing(filter_collect, 0), std::make_pair(300, 299));
    EXPECT_EQ(mark_row_num, mark_row_cap);
    EXPECT_EQ(mark_rows[9], 9);
    EXPECT_EQ(listing(filter_collect, 1), std::make_pair(11, 10));  // F12
    EXPECT_EQ(listing(filter_near, 1), std::make_pair(110, 109));   // F11: row 110 is 101 from row 9
    EXPECT_EQ(listing(filter_off, 0), std::make_pair(300, 299));
}

TEST_F(Listings, FunctionAtLine)
{
    list_test::write_file("f.cpp",
                          "int g;\n"                  // 1
                          "Foo::Foo(int v)\n"         // 2
                          "    : a(v),\n"             // 3
                          "      b(v)\n"              // 4
                          "{\n"                       // 5
                          "}\n"                       // 6
                          "\n"                        // 7
                          "int run(int x)\n"          // 8
                          "{\n"                       // 9
                          "    return x;\n"           // 10
                          "}\n"                       // 11
                          "int tail;\n");             // 12
    struct row {
        int line, result, head;
        const char *name;
    } rows[] = {
        // a head's statement line starts after the previous statement
        {10, 0, 7, "run"}, {8, 0, 7, "run"}, {7, 0, 7, "run"}, {3, 0, 2, "Foo"},
        {5, 0, 2, "Foo"},  {12, -3, 12, ""}, {1, -3, 1, ""},
    };
    for (const row &r : rows) {
        int line = r.line;
        char name[top_name_size] = "junk";
        EXPECT_EQ(find_function_at_line("f.cpp", &line, name), r.result) << r.line;
        EXPECT_EQ(line, r.head) << r.line;
        EXPECT_STREQ(name, r.name) << r.line;
        EXPECT_EQ(cb_num, 0);
    }
    int line = 5;
    char name[top_name_size] = "junk";
    EXPECT_EQ(find_function_at_line("missing.cpp", &line, name), -1);
    EXPECT_EQ(line, -1);
    EXPECT_STREQ(name, "");
}

TEST_F(Listings, PlainTextSearchOverFiles)
{
    std::string long_line(2500, 'x');
    list_test::write_file("g.c", "one key\r\n" + long_line + " key\r\nthree\r\nfour key\n");
    list_test::write_file("ftree.f", "key\n");
    list_test::write_file("ftree_s.txt", "key\n");
    list_test::write_file("z.cpp", "key in cpp\n");
    list_test::write_file("h.h", "\tkey\there\n");
    EXPECT_EQ(grep_file("key", out, "g.c", 0), 0);
    EXPECT_EQ(shown(), "g.c(1):one key\r\ng.c(2):" + long_line.substr(0, 240) + "\r\ng.c(4):four key\r\n");
    capture::edit_text(out) = "";
    EXPECT_EQ(grep_file("key", out, "ftree.f", 0), 0);
    EXPECT_EQ(grep_file("key", out, "0:ftree_s.txt", 0), 0);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(grep_file("key", out, "none.c", 0), 1);

    // A CR before a line's end counts as a line of its own, as the editor
    // shows it; a CR LF pair ends one line.
    capture::edit_text(out) = "";
    list_test::write_file("cr.log", "a\r\r\nkey b\r\r\n" + long_line + "\r\r\nkey c\r\nkey d\n");
    EXPECT_EQ(grep_file("key", out, "cr.log", 0), 0);
    EXPECT_EQ(shown(), "cr.log(3):key b\r\ncr.log(7):key c\r\ncr.log(8):key d\r\n");

    capture::edit_text(out) = "";
    EXPECT_EQ(run_all_patterns("key", out, 0), 0);
    EXPECT_EQ(shown(), "z.cpp(1):key in cpp\r\n"
                       "g.c(1):one key\r\ng.c(2):" + long_line.substr(0, 240) + "\r\ng.c(4):four key\r\n"
                       "h.h(1):    key here\r\n");
}

TEST_F(Listings, SearchHitsOfTheFileSet)
{
    list_test::write_file("a.c", listing_source);
    list_test::write_file("b.txt", "add\n");
    copy_bounded(cat_pattern, sizeof cat_pattern, " a.c b.txt");
    copy_bounded(search_text, sizeof search_text, "add");
    EXPECT_EQ(search_file_set(out, ""), 0);
    EXPECT_EQ(shown(), "a.c(3):int add(int a, int b)\r\na.c(9):return add(1, 2);\r\n");
}

TEST_F(Listings, MainScreenSearchSelectsLines)
{
    load("a.c", listing_source);
    set_line_selected(5, 1);
    EXPECT_EQ(mark_search_lines("add"), 0);  // no flow nodes
    EXPECT_EQ(line_selected[5], 0);
    node(1, 10);
    node(7, 9);
    EXPECT_EQ(mark_search_lines("   "), 0);
    key_stack_num = 0;
    EXPECT_EQ(mark_search_lines(" add "), 1);
    std::string selected;
    for (int n = 1; n <= 10; ++n) selected += line_selected[n] ? '1' : '0';
    EXPECT_EQ(selected, "0010000010");
    ASSERT_GE(key_stack_num, 1);
    EXPECT_STREQ(key_stack[0], "add");
}

TEST_F(Listings, FirstLineAcrossTheList)
{
    load("a.c", "\n  = \n\tint\tmain(void)\n{\n");
    char text[top_text_size];
    func_line[0] = 2;
    flow_start_line = -1;
    EXPECT_EQ(function_top_text("main", 30, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "main int main(void)" + std::string(11, ' '));
    flow_start_line = 0;
    EXPECT_EQ(function_top_text("main", 30, text, sizeof text), 1);
    flow_start_line = 9;  // past the end: the name alone
    EXPECT_EQ(function_top_text("main", 6, text, sizeof text), 0);
    EXPECT_STREQ(text, "main  ");
    func_line[0] = 0;
    flow_start_line = -1;
    EXPECT_EQ(function_top_text("main", 30, text, sizeof text), 1);

    struct zoom_row {
        int zoom, x;
    } zooms[] = {{13, 13}, {0, 0}, {-1, 8}, {-3, 2}};
    for (const zoom_row &z : zooms) {
        flow_zoom = z.zoom;
        EXPECT_EQ(function_top_x(), z.x) << z.zoom;
    }
}

}  // namespace

namespace {

// A sample source of the project after the file-list command, no flow grid
// allocated: its functions fold into separators, the key's hits mark them.
TEST_F(Listings, SampleSourceListing)
{
    list_test::write_file("sales.c", list_test::read_file(VOK_SAMPLES "/sales.c"));
    list_test::write_file("sales.h", list_test::read_file(VOK_SAMPLES "/sales.h"));
    list_test::write_file("wordattr.dat", list_test::read_file(VOK_SAMPLES "/wordattr.dat"));
    int limit = 0;
    load_wordattr(&limit);
    init_sjis_table();
    free_flow_grid();
    anal_runner = anal_main;
    char command[] = "select sales.c";
    run_command(command, select_main);
    cur_index = 0;
    capture::edit_text(out) = "";
    copy_bounded(search_text, sizeof search_text, "total_of");
    char file[list_file_size];
    EXPECT_EQ(fill_list_with_parse(out, file, filter_collect), 1);
    EXPECT_EQ(shown(), "　    1:/* 売上データの解析と合計 */\r\n　    2:#include <stdio.h>\r\n"
                       "　      ----関数{1}----\r\n●      ----関数{2～3}----\r\n");
}

}  // namespace

namespace {

// A reference search by the real analyser over a file set, run as the main
// screen runs its three searches, then LIST's click, F11 and F12 on a row of
// the list it loads: the "●" rows of the CODE output are the search's hits.
class ReferenceMarks : public Listings {
protected:
    void SetUp() override
    {
        Listings::SetUp();
        host_getcwd(here, sizeof here);
        list_test::fresh_folder("ref_marks");
        host_chdir("ref_marks");
        list_test::write_file("wordattr.dat", list_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
        anal_runner = anal_main;
        hidden_flags[hidden_flow] = 1;  // the listing goes to the CODE output
    }
    // The search's state and kind back to their start values, for the
    // suites after this one.
    void TearDown() override
    {
        host_chdir(here);
        main_state_reset();
        anal_reset();
    }

    // The text searched by tokens (ref_down 0), as text (1) or by all its
    // words (2) over the file set: the reference list is loaded.
    void search(const char *files, int kind, const char *text)
    {
        copy_bounded(cat_pattern, sizeof cat_pattern, files);
        state = state_references;
        char key[256];
        copy_bounded(key, sizeof key, text);
        if (kind == 2) split_words(key);
        blanks_to_at(key);
        ref_down = kind;
        int pos = 0;
        ASSERT_EQ(run_anal_ref(key, sizeof key, &pos), ref_ran);
    }
    // The hit lines the list gives under the function of that line, and the
    // position of its first row (-1 none).
    std::vector<int> hits_of(int line, int *first)
    {
        std::vector<int> hits;
        *first = -1;
        for (int p = 0; p < i_num; ++p) {
            const int e = entry_at(p);
            if (is_header(e) || fl_kind_line[e].line != line) continue;
            if (*first < 0) *first = p;
            hits.push_back(fl_kind_line[e].sub_line);
        }
        return hits;
    }
    // The numbers of the lines the CODE output lists: every one, or those
    // marked "●" only.
    std::vector<int> listed(bool marked_only)
    {
        std::vector<int> lines;
        const std::string text = shown();
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            const std::string row = text.substr(at, end - at);
            const int n = row.size() > 8 && row[7] == ':' ? atoi(row.c_str() + 2) : 0;
            if (n > 0 && (!marked_only || row.compare(0, 2, "●") == 0)) lines.push_back(n);
            at = end + 2;
        }
        return lines;
    }
    // Selects position p and lists it as a click does.
    void click(int p)
    {
        cur_index = p;
        ASSERT_EQ(list_click_entry(nullptr), 0);
    }
    char here[512];
};

// The numbers first to last.
std::vector<int> line_run(int first, int last)
{
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

const char *const ref_source =
    "int helper(int v)\n"             // 1
    "{\n"                             // 2
    "    return v + 1;\n"             // 3
    "}\n"                             // 4
    "int sum(int v)\n"                // 5
    "{\n"                             // 6
    "    int total = 0;\n"            // 7
    "    int subtotal = v + 1;\n"     // 8
    "    /* the total so far */\n"    // 9
    "    total = helper(v);\n"        // 10
    "    total += subtotal;\n"        // 11
    "    return total;\n"             // 12
    "}\n";                            // 13

// Each kind of search: a click on a row of a function lists that function
// with "●" on exactly the lines the list gives as its hits.
TEST_F(ReferenceMarks, EachKindOfSearchMarksItsHits)
{
    list_test::write_file("r.c", ref_source);
    const struct {
        const char *what;
        int kind;
        const char *text;
        int function, end;       // the lines of the function clicked
        std::vector<int> hits;   // its hit lines
    } cases[] = {
        {"tokens", 0, "total", 5, 13, {7, 10, 11, 12}},  // no subtotal, no comment
        {"text", 1, "total", 5, 13, {7, 8, 9, 10, 11, 12}},
        {"text with a blank", 1, "v + 1", 5, 13, {8}},
        {"text with a blank in the other function", 1, "v + 1", 1, 4, {3}},
        {"all the words", 2, "total v", 5, 13, {8, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        search(" r.c", c.kind, c.text);
        int first = -1;
        EXPECT_EQ(hits_of(c.function, &first), c.hits);
        ASSERT_GE(first, 0);
        capture::edit_text(out) = "";
        click(first);
        EXPECT_EQ(listed(true), c.hits) << shown();
        EXPECT_EQ(listed(false), line_run(c.function, c.end)) << shown();  // the whole function
    }
}

// A list loaded after a search by anything else than a search marks
// nothing: a click on a function of the plain list lists its head unmarked,
// whether a file set is opened (which resets the selection first) or the
// list is loaded again as it stands, as LIST's Ctrl click, its double click
// on a header, the main screen's button 0 and a base-class search do.
TEST_F(ReferenceMarks, APlainListAfterASearchMarksNothing)
{
    list_test::write_file("r.c", ref_source);
    const struct {
        const char *what;
        void (*load)();
    } cases[] = {
        {"a file set opened", [] { open_source_set("r.c"); }},
        {"the list loaded again",
         [] {
             char command[] = "select ";
             run_command(command, select_main);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        search(" r.c", 1, "total");
        int first = -1;
        hits_of(5, &first);
        click(first);
        ASSERT_FALSE(listed(true).empty());
        state = state_functions;
        c.load();
        hits_of(5, &first);
        ASSERT_GE(first, 0);
        capture::edit_text(out) = "";
        click(first);
        EXPECT_EQ(listed(false), line_run(5, 6)) << shown();  // the head, down to its "{"
        EXPECT_EQ(listed(true), std::vector<int>{}) << shown();
    }
}

// A function of 263 lines with hits on lines 10 and 250: F12 lists the two
// marked lines, F11 the lines within 100 rows of them (1 to 110 and 150 to
// 263), whichever was pressed before.
TEST_F(ReferenceMarks, F11AndF12OnALongFunction)
{
    std::string text = "int longf(int v)\n{\n";
    for (int line = 3; line <= 261; ++line) text += line == 10 || line == 250 ? "    v = hit(v);\n" : "    v += 1;\n";
    list_test::write_file("long.c", text + "    return v;\n}\n");
    search(" long.c", 0, "hit");
    int first = -1;
    EXPECT_EQ(hits_of(1, &first), (std::vector<int>{10, 250}));
    click(first);
    ASSERT_EQ(listed(false), line_run(1, 263)) << shown();
    std::vector<int> near = line_run(1, 110);
    for (int line : line_run(150, 263)) near.push_back(line);
    const struct {
        const char *key;
        int mode;
        std::vector<int> lines;
    } presses[] = {{"F12", filter_collect, {10, 250}}, {"F11", filter_near, near}, {"F12 again", filter_collect, {10, 250}}};
    for (const auto &k : presses) {
        capture::edit_text(out) = "";
        EXPECT_EQ(list_marked_entry(nullptr, k.mode), 0) << k.key;
        EXPECT_EQ(listed(false), k.lines) << k.key;
        EXPECT_EQ(listed(true), (std::vector<int>{10, 250})) << k.key;
    }
    EXPECT_EQ(mark_filter_on, 0);
}

}  // namespace
