// The FLOW code pane with a fake CODE output and the CODE mark table: the
// box prints and their removal, the misses, the table rows, branches, the
// display form of a line, and the three pickers into the target field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analyser/anal_main.h"
#include "analyser/flow_grid.h"
#include "analyser/flow_nodes.h"
#include "analyser/options.h"
#include "analyser/preproc.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "list_support.h"
#include "shell/codeout.h"
#include "shell/msgbox.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "trees/flow_chart.h"
#include "trees/flow_code.h"
#include "trees/tree_form.h"

namespace {

// Cells the pane asked to invert, as (column, row) pairs. It is a function-local static, so it
// lives on from one test to the next and SetUp must clear it.
std::vector<std::pair<int, int>> &inverted()
{
    static std::vector<std::pair<int, int>> cells;
    return cells;
}
// Installed as flow_invert_cell in SetUp. It records the cell and returns 0, so a test can check
// which cells a click inverted and how many times.
int record_invert(int c, int r)
{
    inverted().push_back({c, r});
    return 0;
}
// Node indexes the pane passed to flow_mark_node. Like inverted(), it lives across tests and is
// cleared in SetUp.
std::vector<int> &marked()
{
    static std::vector<int> nodes;
    return nodes;
}
// Installed as flow_mark_node. It records the index and returns 0.
int record_mark(int n)
{
    marked().push_back(n);
    return 0;
}

const char *const source =
    "int main(void)\n"           // 1
    "{\n"                        // 2
    "\tint a[3];\n"              // 3
    "    if (a[0]) helper(a[1]);\n"  // 4
    "    helper(helper(1), cb);\n"   // 5
    "    return 0;\n"            // 6
    "}\n";                       // 7

class CodePane : public ::testing::Test {
protected:
    // Order matters here. The source is loaded before set_source_lines, and only after that is
    // line_count known for the mark loop. The hooks are installed last, after the recorders are
    // emptied.
    void SetUp() override
    {
        list_test::fresh();
        list_test::write_file("src.c", source);
        int count = 0;
        load_source("src.c", &count);
        set_source_lines(count);
        // Runs from 0 through line_count inclusive, so every line carries the full-width blank
        // mark that the branch print shows in front of a line.
        for (int l = 0; l <= line_count; ++l) set_line_mark(l, "　");
        alloc_flow_grid();
        // While anal_first_run is set, fill_flow_code prints nothing and returns 0 (see
        // MissesAndAFullMarkTable), so it is cleared here.
        anal_first_run = 0;
        flow_zoom = 16;
        opt_x = opt_y = 0;
        opt_w = 10;
        opt_h = 20;
        // Zero means no ranged chart. IdentifierPicker sets it to 7 so that a click fills the
        // target field with the search key.
        opt_end_line = 0;
        out = code_out_hwnd;
        target_field.edit = capture::new_edit("");
        target_field.list = capture::new_list();
        picker = target_field_handle();
        inverted().clear();
        marked().clear();
        flow_invert_cell = record_invert;
        flow_mark_node = record_mark;
    }
    // Adds one box through get_cb and fills the fields the pane reads: type t, mark m, grid cell
    // x, y and the source range sline to eline. An eline below sline gives a box with no code. The
    // returned index is what code_cb and the mark table report; here the first box is 0 and the
    // next is 1.
    int node(char t, char m, int x, int y, int sline, int eline)
    {
        int column = 0;
        const int i = get_cb(1, tpl_other, -1, &column);
        cb *c = cbp[i];
        c->t = t;
        c->m = m;
        c->n = '-';
        c->disp = 0;
        c->branch = c->parent = c->roof = -1;
        c->x = x;
        c->y = y;
        c->sline = sline;
        c->eline = eline;
        c->fold = 0;
        cb_base_num = cb_num;
        return i;
    }
    std::string shown() { return capture::edit_text(out); }
    std::vector<std::string> &picked() { return capture::list_items(target_field.list); }
    std::string field() { return capture::edit_text(target_field.edit); }
    win_handle out = nullptr;
    win_handle picker = nullptr;
};

// The header printed above the lines of the box at column 0, row 1. Every line the pane prints
// ends in CR LF.
const std::string head1 = "----------------------------(   1a)-----------------------------------------\r\n";

TEST_F(CodePane, ClickPrintsTheBoxAndASecondClickTakesItOut)
{
    node('A', '.', 0, 0, 1, 7);
    node('A', '.', 0, 1, 3, 4);
    paint_flow();
    // Text already in the pane stays in front of the print, and the second click must take away
    // only what the first click added.
    capture::edit_text(out) = "before\r\n";
    set_line_mark(4, "●");
    set_line_selected(3, 1);
    EXPECT_EQ(fill_flow_code(5, 36, out, ext_plain, picker, pane_show), 0);
    EXPECT_EQ(shown(), "before\r\n" + head1 + "▲    3:int a[3];\r\n●    4:if (a[0]) helper(a[1]);\r\n");
    EXPECT_EQ(code_cb, 1);
    EXPECT_EQ(cur_cb, 1);
    EXPECT_EQ(inverted(), (std::vector<std::pair<int, int>>{{0, 1}}));
    // The click leaves one mark-table row, of kind 1, naming box 1.
    EXPECT_EQ(code_mark_num, 1);
    EXPECT_EQ(code_marks[0].kind, 1u);
    EXPECT_EQ(code_marks[0].b, 1u);

    // Clicking the same box again undoes the first click. It returns -1, restores the earlier
    // text, inverts the cell a second time and empties the mark table.
    EXPECT_EQ(fill_flow_code(5, 36, out, ext_plain, picker, pane_show), -1);
    EXPECT_EQ(shown(), "before\r\n");
    EXPECT_EQ(inverted().size(), 2u);
    EXPECT_EQ(code_mark_num, 0);
    // Clears the selection set above.
    set_line_selected(3, 0);
}

TEST_F(CodePane, MarkModeShortLinesAndNoCode)
{
    node('A', '.', 0, 0, 1, 7);
    node('A', '.', 0, 1, 5, 5);
    node('B', '.', 1, 1, 0, -1);
    paint_flow();
    EXPECT_EQ(fill_flow_code(5, 36, out, ext_short, picker, pane_show_mark), 0);
    EXPECT_EQ(marked(), (std::vector<int>{1}));
    EXPECT_NE(shown().find("    5:helper(helper(1), cb\r\n"), std::string::npos);
    EXPECT_EQ(cur_cb, -1);  // only a plain show makes the box current

    capture::edit_text(out).clear();
    // (40,36) hits box 2 at column 1, row 1. Its range ends before it starts, so only the header
    // and the no-data line print, and no box becomes the code box.
    EXPECT_EQ(fill_flow_code(40, 36, out, ext_plain, picker, pane_show), 0);
    EXPECT_EQ(shown(), "----------------------------(   2b)-----------------------------------------\r\n"
                       "***no code data***\r\n");
    EXPECT_EQ(code_cb, -1);
}

TEST_F(CodePane, MissesAndAFullMarkTable)
{
    node('A', '.', 0, 0, 1, 7);
    paint_flow();
    // Each miss returns -1 and prints one line naming the failed value. x = 384 gives column 12, y
    // = 5 gives row -1, and (40,20) lands on an empty cell, so the index is -1.
    const struct {
        int x, y;
        const char *line;
    } misses[] = {{32 * 12, 20, "x(12)\r\n"}, {5, 5, "y(-1)\r\n"}, {40, 20, "idx(-1)\r\n"}};
    for (const auto &m : misses) {
        capture::edit_text(out).clear();
        EXPECT_EQ(fill_flow_code(m.x, m.y, out, ext_plain, picker, pane_show), -1) << m.line;
        EXPECT_EQ(shown(), m.line);
    }
    // With the mark table filled to capacity, a click on a real box is refused: it returns -1 and
    // prints nothing.
    code_mark_clear();
    code_mark_num = code_mark_cap;
    capture::edit_text(out).clear();
    EXPECT_EQ(fill_flow_code(5, 20, out, ext_plain, picker, pane_show), -1);
    EXPECT_EQ(shown(), "");
    code_mark_clear();

    // While anal_first_run is set, the same click returns 0 without printing.
    anal_first_run = 1;
    EXPECT_EQ(fill_flow_code(5, 20, out, ext_plain, picker, pane_show), 0);
    EXPECT_EQ(shown(), "");
}

TEST_F(CodePane, TableRowsAndTheWholeTable)
{
    node('A', '.', 0, 0, 1, 7);
    node('A', '.', 0, 1, 3, 4);
    paint_flow();
    // pane_table_head with ext 1 prints the node_header_str line first, then a row of
    // first/second/third fields, all -1 here.
    EXPECT_EQ(fill_flow_code(0, 0, out, 1, picker, pane_table_head), 0);
    char header[256];
    node_header_str(header, sizeof header);
    EXPECT_EQ(shown().find(std::string(header) + "\r\n"), 0u);
    EXPECT_NE(shown().find(" first(-1) second(-1) third(-1)\r\n"), std::string::npos);
    capture::edit_text(out).clear();
    // A table_index past the node count (2) prints a refusal that names both numbers.
    EXPECT_EQ(fill_flow_code(0, 0, out, 250, picker, pane_table_row), 0);
    EXPECT_EQ(shown(), " given table_index(250) is too large to max(2)\r\n");
    capture::edit_text(out).clear();
    EXPECT_EQ(fill_flow_code(5, 36, out, ext_short, picker, pane_table_row), 0);  // the node under the point
    EXPECT_EQ(shown().find(header), std::string::npos);
    EXPECT_NE(shown().find(" first("), std::string::npos);

    capture::edit_text(out).clear();
    // dump_cb_to_edit prints the header once and then one row per box. It leaves a kind 0 row last
    // in the mark table.
    dump_cb_to_edit(out);
    EXPECT_EQ(shown().find(std::string(header) + "\r\n"), 0u);
    size_t rows = 0;
    // Counts rows by the " first(" field that each row carries.
    for (size_t p = shown().find(" first("); p != std::string::npos; p = shown().find(" first(", p + 1)) ++rows;
    EXPECT_EQ(rows, 2u);
    EXPECT_EQ(code_marks[code_mark_num - 1].kind, 0u);
}

TEST_F(CodePane, BranchesPrintTheirLines)
{
    node('A', '.', 0, 0, 1, 7);
    const int fork = node('I', 'd', 0, 1, 4, 4);
    const int other = node('A', '.', 1, 2, 5, 6);
    cbp[fork]->branch = other;
    paint_flow();
    // With ext_branches, a click on the fork prints the branch target's lines and labels only the
    // first of them. It inverts the target's cell rather than the clicked one.
    EXPECT_EQ(fill_flow_code(5, 36, out, ext_branches, picker, pane_show), 0);
    EXPECT_EQ(shown(), "　   2a:helper(helper(1), cb);\r\n　     :return 0;\r\n");
    EXPECT_EQ(inverted(), (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(CodePane, LineDisplayForm)
{
    set_line_mark(4, "●");
    const std::string long_line = "abcdefghijklmnopqrstuvwxyz";
    // Each case gives a line number (its mark decides cutting), ext (-1 cuts at 20 bytes),
    // bracket_flag, the input and the expected display. Tabs stop every 4 columns, and
    // bracket_flag turns square brackets into full-width ones. A ● line is kept whole, and so is a
    // character that straddles byte 20.
    const struct {
        int line, ext, brackets;
        std::string text, expect;
    } cases[] = {
        {1, 0, 0, "a\tb", "a   b"},
        {1, 0, 0, "ab\tc", "ab  c"},                 // a tab at column 2 pads two blanks
        {1, 0, 1, "a[i]", "a［i］"},
        {1, 0, 0, "a[i]", "a[i]"},
        {1, -1, 0, long_line, long_line.substr(0, 20)},
        {4, -1, 0, long_line, long_line},            // a "●" line is not cut
        {-1, -1, 0, long_line, long_line.substr(0, 20)},
        {1, 0, 0, "あい", "あい"},
        {1, 0, 0, std::string("x") + "\x82", "x"},   // a lead byte at the end ends the copy
        {1, -1, 0, std::string(19, 'x') + "あ", std::string(19, 'x') + "あ"},
    };
    for (const auto &c : cases) {
        bracket_flag = c.brackets;
        EXPECT_EQ(std::string(flow_line_text(c.line, c.ext, c.text.c_str())), c.expect) << c.text;
    }
    bracket_flag = 0;
    // 2000 tabs would expand far beyond the buffer. The result stays under flow_line_size and
    // still ends on a whole 4-blank tab stop.
    const std::string tabs(2000, '\t');
    const std::string wide = flow_line_text(1, 0, tabs.c_str());
    EXPECT_LT(wide.size(), (size_t)flow_line_size);
    EXPECT_EQ(wide.size() % 4, 0u);
    // A long run of multibyte characters: the copy stops on an even byte count, so no character is
    // split, and stays under flow_line_size.
    std::string kanji;
    for (int i = 0; i < 600; ++i) kanji += "あ";
    const std::string cut = flow_line_text(1, 0, kanji.c_str());
    EXPECT_EQ(cut.size() % 2, 0u);
    EXPECT_LT(cut.size(), (size_t)flow_line_size);
}

TEST_F(CodePane, CallPickers)
{
    // helper and cb are the list's functions, so only their names count as calls.
    list_test::load_list("-- src.c --\nsrc.c 10 helper()\nsrc.c 20 cb()\n");
    fill_call_picker2(picker, 4, 5);
    EXPECT_EQ(picked(), (std::vector<std::string>{"helper", "helper", "helper"}));

    fill_call_picker(picker, 4, 5);
    EXPECT_EQ(picked(), (std::vector<std::string>{"helper", "helper", "helper"}));

    // fill_call_picker asks pointer_arg_positions which argument positions of a function to list.
    // The hook is replaced to answer position 1 for helper only, and is put back right after the
    // call.
    const auto tree_answer = pointer_arg_positions;
    pointer_arg_positions = [](const char *name, int *count, int *list, int) {
        if (strcmp(name, "helper") != 0) return 1;
        list[0] = 1;
        *count = 1;
        return 0;
    };
    fill_call_picker(picker, 5, 5);  // helper(helper(1), cb): cb is the pointer argument
    pointer_arg_positions = tree_answer;
    EXPECT_EQ(picked(), (std::vector<std::string>{"cb"}));

    list_test::write_file("deep.c", "f(f(f(f(f(f(f(f(f(f(f(f(1))))))))))));\nx) f(2);\n");
    int count = 0;
    load_source("deep.c", &count);
    set_source_lines(count);
    list_test::load_list("-- deep.c --\ndeep.c 1 f()\n");
    fill_call_picker(picker, 1, 1);
    EXPECT_EQ(picked().size(), 9u);  // stops at the tenth level
    fill_call_picker(picker, 2, 2);
    EXPECT_TRUE(picked().empty());   // a ")" that closes nothing ends the scan
    fill_call_picker2(picker, 2, 2);
    EXPECT_EQ(picked(), (std::vector<std::string>{"f"}));
}

// Each FLOW fill of the target field's list paints it once, for the whole
// list, however many names it adds.
TEST_F(CodePane, PickerFillsPaintTheTargetListOnce)
{
    list_test::load_list("-- src.c --\nsrc.c 10 helper()\nsrc.c 20 cb()\n");
    const struct fill_case {
        const char *name;
        void (*fill)(win_handle picker);
    } fills[] = {
        {"calls", [](win_handle p) { fill_call_picker(p, 4, 5); }},
        {"calls by name", [](win_handle p) { fill_call_picker2(p, 4, 5); }},
        {"identifiers", [](win_handle p) { pick_identifiers(p, 4, 6, 1); }},
    };
    for (const fill_case &c : fills) {
        // Read before the fill, so the difference counts this fill's paints alone.
        const int paints = capture::list_paints(target_field.list);
        c.fill(picker);
        EXPECT_GE(picked().size(), 2u) << c.name;
        EXPECT_EQ(paints + 1, capture::list_paints(target_field.list)) << c.name;
    }
}

TEST_F(CodePane, IdentifierPicker)
{
    pick_identifiers(picker, 4, 6, 1);
    EXPECT_EQ(picked(), (std::vector<std::string>{"a", "helper", "cb"}));
    set_search_key("cb");
    pick_identifiers(picker, 4, 6, 0);
    EXPECT_TRUE(picked().empty());
    EXPECT_EQ(field(), "cb");
    pick_identifiers(picker, 6, 6, 0);
    EXPECT_EQ(field(), "");
    pick_identifiers(picker, 6, 6, 1);  // only a flow keyword
    EXPECT_TRUE(picked().empty());
    EXPECT_EQ(field(), "");

    node('A', '.', 0, 0, 1, 7);
    node('A', '.', 0, 1, 5, 5);
    paint_flow();
    opt_end_line = 7;  // a ranged chart fills the field with the search key
    // A click on box 1 while opt_end_line is set writes the search key into the field.
    EXPECT_EQ(fill_flow_code(5, 36, out, ext_plain, picker, pane_show), 0);
    EXPECT_EQ(field(), "cb");
}

}  // namespace
