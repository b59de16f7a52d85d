// Operations on loaded tree forms: extraction by box, key and registration
// with the re-layout, cycles and deep chains, pointer marks, the checks
// against the node lines, the pointer-argument children, the function-box
// passes, link edits and the registrations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analyser/calls.h"
#include "analyser/search_keys.h"
#include "analyser/wordattr.h"
#include "forms/formfile.h"
#include "forms/model.h"
#include "forms/rtree.h"
#include "shell/msgbox.h"
#include "shell/text.h"
#include "shell/winmsg.h"
#include "tests/analyser/tree_support.h"
#include "tests/support/capture_forms.h"
#include "trees/ftree_files.h"
#include "trees/multi_cur.h"
#include "trees/tree_form.h"
#include "trees/tree_links.h"

namespace {

// Reads a fixture by name from the folder that VOK_TREES_FIXTURES names. SetUp copies two of these
// fixtures into the working folder before it loads ftree.f.
std::string tree_fixture(const char *name) { return anal_test::read_file(std::string(VOK_TREES_FIXTURES "/") + name); }

// One box row for load_tree. kind and name fill the box row, and param becomes that box's line in
// the #P1 section. The order of the vector is therefore the box numbering, starting at 0.
struct fbox {
    const char *kind;
    std::string name;
    std::string param;
};

// Writes and loads a tree form: every box 100 x 13 at (10, 31).
void load_tree(const std::vector<fbox> &boxes, const std::vector<std::pair<int, int>> &links,
               const char *relation = "on_set")
{
    // The form is built in two parts: f holds the #F2 box rows and then the #L2 link rows, and p
    // holds the #P1 parameter lines. They are joined at the end, so the parameters always follow
    // the links.
    std::string f = "#F2\n", p = "#P1\n";
    for (const fbox &b : boxes) {
        char row[200];
        // Every box gets the same rectangle, 10,31 to 110,44, so any change of position a test
        // sees comes from the extraction's re-layout. The kind is padded to 12 columns.
        snprintf(row, sizeof row, "%5d %5d %5d %5d %-12s %s\n", 10, 31, 110, 44, b.kind, b.name.c_str());
        f += row;
        p += b.param + "\n";
    }
    f += "#L2\n";
    for (const auto &k : links) {
        char row[100];
        // A link from box 0, the WORK header, gets the relation ANY; every other link gets the
        // given relation. For example, {0, 3} makes box 3 a root and {3, 4} makes box 4 its
        // callee.
        snprintf(row, sizeof row, "%5d %5d %-12s\n", k.first, k.second, k.first == 0 ? "ANY" : relation);
        f += row;
    }
    anal_test::write_file("t.f", f + p);
    // The old form is reset first, so no boxes or links from an earlier load remain. An ASSERT
    // inside this void helper only returns from the helper, not from the calling test.
    forms_reset_all();
    ASSERT_EQ(load_form("t.f"), 0);
}

// These are the three header boxes every built tree starts with: WORK at 0, QFONT at 1 and VBUTTON
// at 2. Function boxes therefore begin at 3.
std::vector<fbox> headers()
{
    return {{"WORK", "", "TAVIR Caption N 0 0 758 480"}, {"QFONT", "", "0 12"}, {"VBUTTON", "", "重複関数表示 x"}};
}

// Returns the top coordinate of each given box, in the given order, so re-laid rows can be
// compared.
std::vector<int> ys(const std::vector<int> &boxes)
{
    std::vector<int> v;
    for (int b : boxes) v.push_back(box_table[b].y);
    return v;
}

// Returns the current form's links from l_sta up to l_num as (from, to) pairs, in table order.
std::vector<std::pair<int, int>> form_links()
{
    std::vector<std::pair<int, int>> v;
    for (int r = l_sta; r < l_num; ++r) v.push_back({link_table[r].from, link_table[r].to});
    return v;
}

// The tests count a box as set aside by the extraction only when it has exactly this rectangle,
// 250,10 to 300,30.
bool piled(int b)
{
    const box_rec &r = box_table[b];
    return r.x == 250 && r.y == 10 && r.endx == 300 && r.endy == 30;
}

// Each test starts from the small_tree fixture loaded as ftree.f, together with its listing
// ftree_s.txt and a file list naming files 0 and 1. The resets clear links, tree state,
// registrations and keys left over from an earlier test.
class TreeForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        anal_test::fresh();
        capture_forms::reset();
        tree_links_reset();
        tree_form_reset();
        multi_cur_tbl_reset();
        clear_multi_keys();
        set_search_key("");
        // The listing and the file list must exist before load_form, because later calls in the
        // tests read them from the working folder.
        anal_test::write_file("ftree.f", tree_fixture("small_tree.f"));
        anal_test::write_file("ftree_s.txt", tree_fixture("small_tree_s.txt"));
        anal_test::write_file("ftree_f.txt", "S00000 a.c\nS00001 b.c\n");
        forms_reset_all();
        ASSERT_EQ(load_form("ftree.f"), 0);
    }
    void TearDown() override
    {
        // The registrations are emptied again, so a later fixture never starts with boxes still
        // registered.
        multi_cur_tbl_reset();
        forms_reset_all();
    }
};

// Extracting box 5 keeps only the paths that reach it or the same function: 0→3→4→5, plus main's
// second box 9 as its own root.
TEST_F(TreeForm, ExtractionByBoxKeepsCallersAndTheSameFunction)
{
    // priv (5) under helper (4) under main (3); main is also box 9.
    ASSERT_EQ(ftree_extract(5), 0);
    EXPECT_EQ(form_links(), (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}, {4, 5}, {0, 9}}));
    // Every other function box is piled, while the headers 0 to 2 and the kept boxes stay where
    // the layout puts them.
    for (int b : {6, 7, 8, 10, 11}) EXPECT_TRUE(piled(b)) << b;
    for (int b : {0, 1, 2, 3, 4, 5, 9}) EXPECT_FALSE(piled(b)) << b;
    // The chain 3-4-5 is laid out on one row at y 40, and root 9 goes on the next row at 70 with
    // its height of 13 kept. Box 5, two levels deep, lands at x 270.
    EXPECT_EQ(ys({3, 4, 5, 9}), (std::vector<int>{40, 40, 40, 70}));
    EXPECT_EQ(box_table[9].endy - box_table[9].y, 13);
    EXPECT_EQ(box_table[5].x, 270);
}

TEST_F(TreeForm, ExtractionByKeys)
{
    // A key that matches no box leaves no link at all and piles every function box from 3 to 11.
    // Only the headers stay.
    set_search_key("nothing");
    ASSERT_EQ(ftree_extract(-1), 0);
    EXPECT_TRUE(form_links().empty());
    for (int b = 3; b < 12; ++b) EXPECT_TRUE(piled(b)) << b;
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(piled(b)) << b;
    // The long name of an HBOX is its parameter's first field.
    forms_reset_all();
    // The result is not checked here, because SetUp has already loaded the same fixture
    // successfully.
    load_form("ftree.f");
    set_search_key("a_function_name_of_32_characters");
    ASSERT_EQ(ftree_extract(-1), 0);
    // Only box 8 under main (3) remains, together with main's other box, 9.
    EXPECT_EQ(form_links(), (std::vector<std::pair<int, int>>{{0, 3}, {3, 8}, {0, 9}}));
}

TEST_F(TreeForm, MoreNamesThanNameSlots)
{
    // Names share slots beyond MAX_NAME; the chains compare the names.
    std::vector<fbox> b = headers();
    std::vector<std::pair<int, int>> links;
    // Boxes n0 to n(count-1) sit at 3 to 2+count, each linked from WORK. Box 3+count repeats the
    // last name under box 3.
    const int count = MAX_NAME + 700;
    for (int i = 0; i < count; ++i) {
        b.push_back({"BOX", "n" + std::to_string(i), "0"});
        links.push_back({0, 3 + i});
    }
    b.push_back({"BOX", "n" + std::to_string(count - 1), "0"});  // the same function again
    links.push_back({3, 3 + count});
    load_tree(b, links);
    set_search_key(("n" + std::to_string(count - 1)).c_str());
    ASSERT_EQ(ftree_extract(-1), 0);
    // The last name is kept in both of its places: box 2+count as a root, and box 3+count under
    // its caller 3.
    EXPECT_EQ(form_links(), (std::vector<std::pair<int, int>>{{0, 3}, {0, 2 + count}, {3, 3 + count}}));
    // Number 0 finds n(count-2) at box 1+count, that is 3 + (count-2), even though the names share
    // slots.
    EXPECT_EQ(find_func_box(0, ("n" + std::to_string(count - 2)).c_str()), 1 + count);
}

TEST_F(TreeForm, PointerCallsMatchTheirKeyByName)
{
    std::vector<fbox> b = headers();
    b.push_back({"BOX", "run", "0"});
    b.push_back({"ABOX", "(*fp)()", "0"});
    load_tree(b, {{0, 3}, {3, 4}});
    set_search_key("fp");
    ASSERT_EQ(ftree_extract(-1), 0);
    // The ABOX text (*fp)() matches the key fp by its pointer name, so run and its pointer call
    // stay linked.
    EXPECT_EQ(form_links(), (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}}));
}

TEST_F(TreeForm, GboxOfTheSameNameIsKeptWhateverItsSource)
{
    std::vector<fbox> b = headers();
    b.push_back({"BOX", "top", "0"});    // 3
    b.push_back({"BOX", "f", "0"});      // 4
    b.push_back({"BOX", "other", "1"});  // 5
    b.push_back({"BOX", "f", "1"});      // 6: another file's f
    b.push_back({"BOX", "g3", "2"});     // 7
    b.push_back({"GBOX", "f", "2"});     // 8
    b.push_back({"BOX", "f", "0S"});     // 9: a private f of the same file
    b.push_back({"BOX", "h", "0"});      // 10
    load_tree(b, {{0, 3}, {3, 4}, {0, 5}, {5, 6}, {0, 7}, {7, 8}, {0, 10}, {10, 9}});
    // Extracting f of file 0 also keeps the GBOX f of file 2 with its caller g3. It drops file 1's
    // f, the private f marked 0S, and the callers of both.
    ASSERT_EQ(ftree_extract(4), 0);
    EXPECT_EQ(form_links(), (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}, {0, 7}, {7, 8}}));
    for (int p : {5, 6, 9, 10}) EXPECT_TRUE(piled(p)) << p;
}

TEST_F(TreeForm, RegistrationModeKeepsQfontButNotVbutton)
{
    // In registration mode the registered boxes drive the extraction, not the search key. Here box
    // 4 is registered, and the key is empty from SetUp.
    multi_extract_mode = 1;
    set_cur_box(4);
    win_handle combo = target_field_handle();
    // multi_cur_add writes the registration into the target field's list, so the field is given
    // captured edit and list windows first.
    target_field.edit = capture::new_edit();
    target_field.list = capture::new_list();
    ASSERT_EQ(multi_cur_add(combo, nullptr), 0);
    ASSERT_EQ(ftree_extract(-1), 0);
    // The QFONT header stays in registration mode while VBUTTON is piled. The kept links are the
    // same as for extracting box 4 directly.
    EXPECT_FALSE(piled(1));
    EXPECT_TRUE(piled(2));
    EXPECT_EQ(form_links(), (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}, {0, 9}}));
}

TEST_F(TreeForm, WithoutWorkNothingChanges)
{
    // Box 0 here is a BOX, not WORK. The extraction returns 1 and leaves the single link and box 1
    // exactly as they were.
    load_tree({{"BOX", "a", "0"}, {"BOX", "b", "0"}}, {{1, 0}});
    EXPECT_EQ(ftree_extract(0), 1);
    EXPECT_EQ(l_num, 1);
    EXPECT_FALSE(piled(1));
}

TEST_F(TreeForm, CycleAndDeepChainEnd)
{
    std::vector<fbox> b = headers();
    b.push_back({"BOX", "a", "0"});
    b.push_back({"BOX", "b", "0"});
    // a calls b and b calls a. Extracting b must still end, keeping all three links and laying
    // both boxes on row 40.
    load_tree(b, {{0, 3}, {3, 4}, {4, 3}});
    ASSERT_EQ(ftree_extract(4), 0);
    EXPECT_EQ(ys({3, 4}), (std::vector<int>{40, 40}));
    EXPECT_EQ(l_num, 3);

    b = headers();
    std::vector<std::pair<int, int>> links = {{0, 3}};
    // A chain c0→c1→…→c1199 in which only c0 hangs from WORK. Each box is first moved down to y
    // 5000 plus its number, so any box that is re-laid can be told apart.
    const int depth = 1200;
    for (int i = 0; i < depth; ++i) {
        b.push_back({"BOX", "c" + std::to_string(i), "0"});
        if (i > 0) links.push_back({2 + i, 3 + i});
    }
    load_tree(b, links);
    for (int i = 3; i < 3 + depth; ++i) box_table[i].y = box_table[i].endy = 5000 + i;
    ASSERT_EQ(ftree_extract(depth + 2), 0);
    // All 1200 links survive: the root link plus 1199 chain links.
    EXPECT_EQ(static_cast<int>(form_links().size()), depth);
    // Only the first relayout_level_cap levels are laid out again, the last of them still at y 40.
    // Every deeper box, down to box 2+depth, keeps its moved position.
    EXPECT_EQ(box_table[3 + relayout_level_cap - 1].y, 40);
    EXPECT_EQ(box_table[3 + relayout_level_cap].y, 5000 + 3 + relayout_level_cap);
    EXPECT_EQ(box_table[2 + depth].y, 5002 + depth);
}

TEST_F(TreeForm, MarkSBuildsTheSortedPointerTable)
{
    int limit = 0;
    // ftree_mark_s needs the word attribute table, so the table is copied from the analyser data
    // folder and loaded first.
    anal_test::write_file("wordattr.dat", anal_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
    load_wordattr(&limit);
    std::vector<fbox> b = headers();
    b.push_back({"BOX", "x", "2"});           // 3
    b.push_back({"BOX", "run", "0"});         // 4
    b.push_back({"ABOX", "(*fp)()", "0"});    // 5
    b.push_back({"BOX", "y", "1"});           // 6
    b.push_back({"BOX", "run", "0"});         // 7
    b.push_back({"BOX", "run", "0"});         // 8: a root
    b.push_back({"BOX", "run", "1"});         // 9: another file's run
    load_tree(b, {{0, 3}, {3, 4}, {4, 5}, {0, 6}, {6, 7}, {0, 8}, {6, 9}});
    anal_test::write_file("ftree_s.txt", "P00000 プロジェクト名(p)\nE00003 x.c 1 x 1\n\n\n\n\n\nE00005 a.c 3 (*fp)() 1 P2\n");
    ASSERT_EQ(ftree_mark_s(), 0);
    int count = 0;
    parg_rec *rows = nullptr;
    get_parg_tbl(&count, &rows);
    ASSERT_EQ(count, 3);
    // There is one row for each run box of file 0, ordered by source: root 8 has no caller, so -1
    // and -1; run 7 sits under y (6) of file 1; run 4 sits under x (3) of file 2. Box 9, file 1's
    // run, gets no row.
    const int want[3][5] = {{-1, -1, 8, 5, 2}, {1, 6, 7, 5, 2}, {2, 3, 4, 5, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].source, want[i][0]) << i;
        EXPECT_EQ(rows[i].first, want[i][1]) << i;
        EXPECT_EQ(rows[i].second, want[i][2]) << i;
        EXPECT_EQ(rows[i].node, want[i][3]) << i;
        EXPECT_EQ(rows[i].param, want[i][4]) << i;
    }
    EXPECT_NE(anal_test::code_output().find("E232323"), std::string::npos);
}

// Two roots of a duplicated function and a call below the first.
void load_check_tree()
{
    // Boxes 3 and 4 are GBOX dup from files 0 and 1, and box 5 is f under box 3. The listing gives
    // file and line for each of these boxes.
    std::vector<fbox> b = headers();
    b.push_back({"GBOX", "dup", "0"});
    b.push_back({"GBOX", "dup", "1"});
    b.push_back({"BOX", "f", "0"});
    load_tree(b, {{0, 3}, {0, 4}, {3, 5}});
    anal_test::write_file("ftree_s.txt", "P00000 プロジェクト名(p)\nS00000 a.c\n\n\n\nF00003 a.c 5 dup 5\nF00004 b.c 7 dup 7\nE00005 a.c 6 f 5\n");
}

TEST_F(TreeForm, CheckListsTheDuplicatedRoots)
{
    load_check_tree();
    ftree_check();
    // Each duplicated root is written as file(line), then a running number, the box in brackets
    // and the name, with CRLF line ends.
    EXPECT_EQ(anal_test::code_output(), "a.c(5):0001[0003]dup\r\nb.c(7):0002[0004]dup\r\n");
    // A listing shifted by one line.
    anal_test::fresh();
    anal_test::write_file("ftree_s.txt", "\n\n\n\nF00003 a.c 5 dup 5\nF00004 b.c 7 dup 7\nE00005 a.c 6 f 5\n");
    // The check compares the listing row by row with the box numbers. With one row fewer before
    // the F rows, it reports the name and number mismatches shown below.
    ftree_check();
    EXPECT_EQ(anal_test::code_output(),
              "E212121 関数名が不一致です\r\n"
              "():0001[0003]dup\r\n"
              "E252525 ﾌｧｲﾙ(3):ﾌｫｰﾑ(4)番号に矛盾があります\r\n"
              "a.c(5):0002[0004]dup\r\n"
              "E252525 ﾌｧｲﾙ(4):ﾌｫｰﾑ(5)番号に矛盾があります\r\n");
}

TEST_F(TreeForm, CheckSFindsTheBoxOfAPosition)
{
    load_check_tree();
    const struct {
        const char *file, *name;
        int line, box;
    } cases[] = {{"a.c", "f", 0, 5}, {"b.c", "dup", 7, 4}, {"a.c", "dup", 5, 3},
                 {"b.c", "dup", 8, -2}, {"zz.c", "f", 6, -2}, {"b.c", "f", 6, -2}};
    for (const auto &c : cases) EXPECT_EQ(ftree_check_s(c.file, c.name, c.line), c.box) << c.file << c.name << c.line;
    EXPECT_EQ(anal_test::code_output(), "");
}

TEST_F(TreeForm, ChecksWithoutListingOrForm)
{
    remove("ftree_s.txt");
    // Without a listing, ftree_check_s returns -1 and ftree_check reports the missing file. With a
    // listing but no form loaded, the results are -3 and the no-form message.
    EXPECT_EQ(ftree_check_s("a.c", "f", 1), -1);
    ftree_check();
    EXPECT_EQ(anal_test::code_output(), std::string() +
                                            "E242424 ファイル(ftree_s.txt)が見つかりません\r\n"
                                            "E242424 ファイル(ftree_s.txt)が見つかりません\r\n");
    anal_test::fresh();
    anal_test::write_file("ftree_s.txt", "\n");
    forms_reset_all();
    EXPECT_EQ(ftree_check_s("a.c", "f", 1), -3);
    ftree_check();
    EXPECT_EQ(anal_test::code_output(),
              "E242424 フォームが開かれていません\r\nE242424 フォームが開かれていません\r\n");
}

TEST_F(TreeForm, AboxCodesAndMarks)
{
    int count = 0, list[4] = {};
    set_cur_box(3);
    // ftree_abox fills list with at most 4 entries and sets count to their number. For main (box
    // 3) there is one entry, 2.
    ftree_abox(0, &count, list, 4);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0], 2);
    const struct {
        int cur, count;
    } cases[] = {{-1, abox_no_current}, {0, abox_not_tree_box}, {8, 0}, {7, 0}};
    // Refusals come back through count as codes, not as list entries. No current box, the WORK
    // box, a box with no children (8 and 7) and an empty form each give their own value.
    for (const auto &c : cases) {
        cur_box = c.cur;
        ftree_abox(0, &count, list, 4);
        EXPECT_EQ(count, c.count) << c.cur;
    }
    forms_reset_all();
    ftree_abox(0, &count, list, 4);
    EXPECT_EQ(count, abox_empty_form);
}

TEST_F(TreeForm, FuncBoxPassesAndSmallPredicates)
{
    scan_tree_form();
    const struct {
        int number;
        const char *name;
        int box;
    } cases[] = {{0, "main", 3}, {7, "main", 3}, {1, "priv", 5}, {0, "priv", -1},
                 {1, "cb", 7},   {0, "cb", 7},   {0, "none", -1}, {0, "a_function_name_of_32_characters", 8}};
    // priv (box 5, letter S) is found only with number 1. main is found with 0 or 7, and cb with 0
    // or 1.
    for (const auto &c : cases) EXPECT_EQ(find_func_box(c.number, c.name), c.box) << c.name << c.number;
    EXPECT_EQ(get_box_num(8), 0);
    EXPECT_EQ(get_box_letter(5), 'S');
    for (int n : {3, 9, 10}) EXPECT_EQ(is_work_box(n), 1) << n;
    for (int n : {0, 4, -1}) EXPECT_EQ(is_work_box(n), 0) << n;
    const struct {
        const char *in, *out;
    } names[] = {{"(*fp)()", "fp"}, {"(*)()", "(*)()"}, {"fp", "fp"}, {"(*fp)(x)", "(*fp)(x)"}, {"(*a_b)()", "a_b"}};
    // Only the exact form (*name)() is cut down to the name. An empty name, or text inside the
    // argument brackets, leaves the text as it is.
    for (const auto &c : names) EXPECT_STREQ(fptr_name(c.in), c.out) << c.in;
    set_cur_box(4);
    EXPECT_EQ(is_cur_func("helper"), 1);
    EXPECT_EQ(is_cur_func("main"), 0);
    set_cur_box(0);
    EXPECT_EQ(is_cur_func(""), 0);
}

TEST_F(TreeForm, NoSetLinksAndTheEmptyLink)
{
    const int links = l_num;
    // add_no_set_link appends a link named no_set and returns 1. A negative end, or a table
    // already full at link_cap, gives 0 and adds nothing.
    EXPECT_EQ(add_no_set_link(3, 9), 1);
    EXPECT_EQ(add_no_set_link(-1, 9), 0);
    EXPECT_EQ(add_no_set_link(3, -1), 0);
    ASSERT_EQ(l_num, links + 1);
    EXPECT_STREQ(link_table[links].name, "no_set");
    l_num = link_cap;
    EXPECT_EQ(add_no_set_link(3, 9), 0);

    // PROC p (0), EMPTY e (1), PROC q (2) and BOX b (3), with every link into box 1 named no_set.
    load_tree({{"PROC", "p", ""}, {"EMPTY", "e", ""}, {"PROC", "q", ""}, {"BOX", "b", ""}},
              {{0, 1}, {2, 1}, {3, 1}}, "no_set");
    // Link 0 is set back to on_set, so the test can see set_empty_link switch the current link on
    // and turn the other PROC's link off.
    copy_bounded(link_table[0].name, name_size, "on_set");
    set_cur_box(0);
    cur_link = 1;
    EXPECT_EQ(set_empty_link(), 1);
    EXPECT_STREQ(link_table[0].name, "no_set");
    EXPECT_STREQ(link_table[1].name, "on_set");
    EXPECT_STREQ(link_table[2].name, "no_set");
    // A link whose caller is a BOX is refused and changes nothing, and so is a call with no
    // current box.
    cur_link = 2;  // from a BOX
    EXPECT_EQ(set_empty_link(), 0);
    EXPECT_STREQ(link_table[1].name, "on_set");
    cur_box = -1;
    cur_link = 1;
    EXPECT_EQ(set_empty_link(), 0);
}

// The target field gets captured edit and list windows, and a second edit serves as the owner
// window for message boxes.
class MultiCur : public TreeForm {
protected:
    void SetUp() override
    {
        TreeForm::SetUp();
        target_field.edit = capture::new_edit();
        target_field.list = capture::new_list();
        combo = target_field_handle();
        window = capture::new_edit();
    }
    std::vector<std::string> &items() { return capture::list_items(target_field.list); }
    std::string last_box() { return capture::boxes.empty() ? "" : capture::boxes.back().text; }
    win_handle combo = nullptr, window = nullptr;
};

TEST_F(MultiCur, AddListAndClear)
{
    for (int b : {4, 8, 1}) {
        set_cur_box(b);
        EXPECT_EQ(multi_cur_add(combo, nullptr), 0) << b;
    }
    // After each add, the list shows only the latest registration. multi_cur_list then shows all
    // three, newest first, in a single paint.
    EXPECT_EQ(items(), (std::vector<std::string>{"[0001]"}));
    const int paints = capture::list_paints(target_field.list);
    multi_cur_list(combo);
    EXPECT_EQ(items(), (std::vector<std::string>{"[0001]", "[0008]a_function_name_of_32_characters", "[0004]helper"}));
    EXPECT_EQ(paints + 1, capture::list_paints(target_field.list)) << "one paint for the whole list";
    EXPECT_TRUE(capture::boxes.empty());
    // A box of another kind is refused with a warning.
    load_tree({{"WORK", "", ""}, {"BUTTON", "ok", ""}}, {});
    set_cur_box(1);
    // A box of a kind that cannot be registered returns 2 with a warning. No current box, or a
    // full table, gives 1.
    EXPECT_EQ(multi_cur_add(combo, nullptr), 2);
    EXPECT_EQ(last_box(), "複数抽出用カレント矩形として登録できない矩形です");
    EXPECT_EQ(capture::boxes.back().caption, "TAVIR警告画面");
    EXPECT_EQ(multi_cur, 0);  // the load emptied them
    cur_box = -1;
    EXPECT_EQ(multi_cur_add(combo, nullptr), 1);
    multi_cur = multi_cur_cap;
    set_cur_box(0);
    EXPECT_EQ(multi_cur_add(combo, nullptr), 1);
    EXPECT_EQ(multi_cur_clear(combo), 0);
    EXPECT_EQ(multi_cur, 0);
    EXPECT_TRUE(items().empty());
}

TEST_F(MultiCur, CheckRefusalsAndTheF10Key)
{
    EXPECT_EQ(multi_cur_check(0, window, nullptr), multi_cur_none);
    EXPECT_EQ(last_box(), "複数ｶﾚﾝﾄ矩形抽出番号の登録がありません");
    set_cur_box(11);
    multi_cur_add(combo, nullptr);
    capture::sent.clear();
    // With box 11 registered, the check passes and sends one WM_KEYUP to the window. Renaming the
    // box afterwards makes the next check report multi_cur_changed.
    EXPECT_EQ(multi_cur_check(0, window, nullptr), 0);
    EXPECT_EQ(capture::sent, (std::vector<unsigned>{WM_KEYUP}));
    copy_bounded(box_table[11].name, name_size, "renamed");
    EXPECT_EQ(multi_cur_check(0, window, nullptr), multi_cur_changed);
    EXPECT_EQ(last_box(), "複数ｶﾚﾝﾄ矩形抽出番号の登録後ツリーが変化しています");
    // A smaller form loaded with the registrations kept.
    anal_test::write_file("small.f", "#F2\n   36    10    41    25 WORK         \n#P1\nx\n");
    form_reset();
    // load_form_keep keeps the single registration while loading a one-box form, so box 11 now
    // lies outside the form.
    EXPECT_EQ(load_form_keep("small.f"), 0);
    EXPECT_EQ(multi_cur, 1);
    EXPECT_EQ(multi_cur_check(0, window, nullptr), multi_cur_outside);
    EXPECT_EQ(last_box(), "関数ツリーでないので複数抽出できません");
}

}  // namespace
