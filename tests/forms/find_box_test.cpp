// Find by name and the current-box panels: every navigation mode, the
// history of the back step, scrolling to the found box, the occurrence
// counter, the FORM title, legends and the main screen's fields.
#include "forms/find_box.h"

#include <string>
#include <vector>

#include "forms/form_state.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "tests/forms/form_fixture.h"

namespace {

std::vector<std::string> counters;
void note_counter(const char *text) { counters.push_back(text); }

class FindBox : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        main_state_reset();  // the button bars shown
        target_field = {capture::new_edit(), capture::new_list()};
        counters.clear();
        form_hooks.show_counter = note_counter;
    }
    void TearDown() override { form_hooks = form_hooks_rec{}; }

    static std::vector<std::string> &target_list() { return capture::list_items(target_field.list); }
    static std::string &target_text() { return capture::edit_text(target_field.edit); }
};

// The digits count boxes from zero, so "2" is c; a jump to a box sets cur_link to -1.
TEST_F(FindBox, IndexModeTakesPlainOrBracketedDigitsWithinTheForm)
{
    box("EDIT", "a", 10, 10, 20, 20);
    box("EDIT", "b", 30, 10, 40, 20);
    const int c = box("EDIT", "c", 50, 10, 60, 20);
    cur_link = 0;
    EXPECT_EQ(find_box_by_name("[2]", find_by_index), 1);
    EXPECT_EQ(cur_box, c);
    EXPECT_EQ(cur_link, -1);
    // Moves to box 0, the second jump; the history then counts two.
    EXPECT_EQ(find_box_by_name("0", find_by_index), 1);
    EXPECT_EQ(cur_box, 0);
    cur_link = 0;  // the box current and in view: no jump, yet no current link either
    EXPECT_EQ(find_box_by_name("[0]", find_by_index), 1);
    EXPECT_EQ(cur_link, -1);
    // Only the jumps to c and to box 0 added history rows; the third find stayed on the current
    // box in view.
    EXPECT_EQ(find_history_num, 2);
    // Each input is refused and cur_box stays 0: 3 is past the last index 2, and the rest have a
    // non-digit, an unbalanced bracket, no digits, a sign or a value too large for an int.
    for (const char *bad : {"[3]", "3", "x1", "[1", "1]", "", "-1", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(find_box_by_name(bad, find_by_index), 0);
        EXPECT_EQ(cur_box, 0);
    }
}

TEST_F(FindBox, NextSearchesWrapInsideTheSubForm)
{
    box("BOX", "f", 10, 10, 20, 20);  // the outer form's f
    form_push("outer.f", 0);
    const int first = box("BOX", "f", 10, 10, 20, 20);
    const int g = box("BOX", "g", 30, 10, 40, 20);
    const int second = box("BOX", "f", 50, 10, 60, 20);
    const int callee = box("BOX", "h", 70, 10, 80, 20);
    link(first, callee, "on_set");
    link(second, g, "on_set");
    link(g, callee, "on_set");
    // Box order is first, g, second, callee: from second the next f with a callee finds only h,
    // then wraps to first, and the outer form's f at index 0 is never taken.
    cur_box = second;
    EXPECT_EQ(find_box_by_name("f", find_next_caller), 1);
    EXPECT_EQ(cur_box, first);
    // The keypad hands in the display name's own buffer; g, a caller, comes first.
    EXPECT_EQ(find_box_by_name(box_display_name(cur_box), find_next_caller), 1);
    EXPECT_EQ(cur_box, second);
    // The only h, which is the target of the links from first and g.
    EXPECT_EQ(find_box_by_name("h", find_next_called), 1);
    EXPECT_EQ(cur_box, callee);
    EXPECT_EQ(find_box_by_name("h", find_next_called), 0);  // no other h
    // first and second are both roots; from callee the search wraps to first.
    EXPECT_EQ(find_box_by_name("f", find_next_root), 1);
    EXPECT_EQ(cur_box, first);
    // An empty name with find_next_root_any takes the next root after first, whatever its name.
    EXPECT_EQ(find_box_by_name("", find_next_root_any), 1);
    EXPECT_EQ(cur_box, second);
}

TEST_F(FindBox, RootsAndCallersIgnoreAnyLinksAndComments)
{
    const int work = box("WORK", "w", 10, 10, 20, 20);
    const int a = box("CALC", "a", 30, 10, 40, 20);
    const int note = box("COMMENT", "", 50, 10, 60, 20);
    const int b = box("CALC", "a", 70, 10, 80, 20);
    link(work, a, "ANY");
    link(b, note, "on_set");
    link(note, a, "on_set");
    cur_box = -1;
    EXPECT_EQ(find_box_by_name("", find_next_root_any), 1);  // WORK is a new-box kind
    EXPECT_EQ(cur_box, b);
    // b's only link leads to a comment, and a is reached only by an ANY link and a link from a
    // comment, so neither search counts an a.
    EXPECT_EQ(find_box_by_name("a", find_next_caller), 0);
    EXPECT_EQ(find_box_by_name("a", find_next_called), 0);
    // A plain first search still takes the first box named a.
    EXPECT_EQ(find_box_by_name("a", find_first), 1);
    EXPECT_EQ(cur_box, a);
    cur_box = a;
    // a is the target of the WORK box's ANY link.
    EXPECT_EQ(under_work_link(), 1);
}

TEST_F(FindBox, FirstPrefersABoxWithCallees)
{
    // plain comes first in box order, yet find_first takes caller because caller has a callee.
    const int plain = box("BOX", "f", 10, 10, 20, 20);
    const int caller = box("BOX", "f", 30, 10, 40, 20);
    const int callee = box("BOX", "g", 50, 10, 60, 20);
    link(caller, callee, "on_set");
    EXPECT_EQ(find_box_by_name("f", find_first), 1);
    EXPECT_EQ(cur_box, caller);
    // g has no callees but is the only g, so it is still found.
    EXPECT_EQ(find_box_by_name("g", find_first), 1);
    EXPECT_EQ(cur_box, callee);
    // Checks that the two f boxes are different indices, so the caller check above can fail.
    EXPECT_NE(plain, caller);
}

// The child is matched by its display name, which is the HBOX's first quoted parameter "c.h" and
// not its raw name x, even though the link is named no_set_x; cur_link then holds the link used,
// index 0.
TEST_F(FindBox, ChildStepFindsByDisplayNameOrItemField)
{
    const int p = box("EDIT", "p", 10, 10, 20, 20);
    const int c = box("HBOX", "x", 30, 10, 40, 20, "\"c.h\" BOX");
    const int items = box("XITEM", "i", 50, 10, 60, 20);
    const int item = box("ITEM", "n", 70, 10, 80, 20, "\"shown\"");
    link(p, c, "no_set_x");
    link(items, item, "on_set");
    cur_box = p;
    EXPECT_EQ(find_box_by_name("c.h", find_child), 1);
    EXPECT_EQ(cur_box, c);
    EXPECT_EQ(cur_link, 0);
    cur_box = items;
    // An ITEM child is not matched by its name n, only by its item field "shown".
    EXPECT_EQ(find_box_by_name("n", find_child), 0);
    EXPECT_EQ(find_box_by_name("shown", find_child), 1);
    EXPECT_EQ(cur_box, item);
}

// child has two on_set parents named p and an ANY parent q; the ANY link is left out, so only the
// two p boxes are candidates.
TEST_F(FindBox, ParentStepAsksTheTargetFieldWhenThereAreSeveral)
{
    const int p1 = box("BOX", "p", 10, 10, 20, 20);
    const int p2 = box("BOX", "p", 30, 10, 40, 20);
    const int q = box("BOX", "q", 50, 10, 60, 20);
    const int child = box("BOX", "c", 70, 10, 80, 20);
    const int lone = box("BOX", "l", 90, 10, 99, 20);
    link(p1, child, "on_set");
    link(p2, child, "on_set");
    link(q, child, "ANY");
    link(q, lone, "on_set");
    sort_links();
    // lone has one parent, q, so the step goes straight there and cur_link is the link into lone.
    cur_box = lone;
    EXPECT_EQ(find_box_by_name("", find_parent), 1);
    EXPECT_EQ(cur_box, q);
    EXPECT_EQ(link_table[cur_link].to, lone);
    cur_box = child;
    const int paints = capture::list_paints(target_field.list);
    // With two candidates the step returns 0, stays on child and fills the target list, giving the
    // second p the suffix "/2".
    EXPECT_EQ(find_box_by_name("", find_parent), 0);
    EXPECT_EQ(cur_box, child);
    EXPECT_EQ(target_list(), (std::vector<std::string>{"p", "p/2"}));
    EXPECT_EQ(paints + 1, capture::list_paints(target_field.list)) << "one paint for the whole list";
    target_text() = "p/2";
    EXPECT_EQ(find_box_by_name("", find_parent), 1);
    EXPECT_EQ(cur_box, p2);
    cur_box = child;
    // The surrounding spaces are trimmed, so " p " picks the first p.
    target_text() = " p ";
    EXPECT_EQ(find_box_by_name("", find_parent), 1);
    EXPECT_EQ(cur_box, p1);
    cur_box = child;
    // A name no candidate has returns 0 and leaves both rows in the list.
    target_text() = "zz";
    EXPECT_EQ(find_box_by_name("", find_parent), 0);
    EXPECT_EQ(target_list().size(), 2u);
    cur_box = p1;
    // p1 has no parents, so there is nowhere to step.
    EXPECT_EQ(find_box_by_name("", find_parent), 0);  // a root
    cur_box = -1;
    EXPECT_EQ(find_box_by_name("", find_parent), 0);
}

TEST_F(FindBox, BackStepsKeepTheLast256Places)
{
    // Three boxes with the same name, so only the index tells them apart.
    for (int k = 0; k < 3; ++k) box("EDIT", "b", 10 + 20 * k, 10, 20 + 20 * k, 20);
    cur_box = 0;
    // k % 3 runs 1, 2, 0, 1, ..., never repeating the current box, so each of the 257 finds is a
    // jump that adds a history row.
    for (int k = 1; k <= 257; ++k) {
        char index[8];
        format_text(index, sizeof index, "%d", k % 3);
        ASSERT_EQ(find_box_by_name(index, find_by_index), 1);
    }
    // 257 jumps, but the history holds 256 places, so the oldest one is dropped.
    EXPECT_EQ(find_history_num, 256);
    int last = -1;
    for (int k = 0; k < 256; ++k) {
        ASSERT_EQ(find_box_by_name("", find_back), 1);
        last = cur_box;
    }
    EXPECT_EQ(last, 1);  // the place before jump 2; the place before jump 1 was dropped
    // The history is now empty: another back step returns 0 and leaves cur_box.
    EXPECT_EQ(find_box_by_name("", find_back), 0);
    EXPECT_EQ(cur_box, 1);
}

TEST_F(FindBox, AJumpScrollsAPlaceFormByWholeStepsOnANarrowClient)
{
    capture_forms::client_w = 100;  // half a page rounds to 0: one step of 130 x 26
    capture_forms::client_h = 20;
    box("PROJ", "p", 0, 0, 50, 10);
    const int far = box("EDIT", "e", 500, 300, 540, 320);
    EXPECT_EQ(find_box_by_name("e", find_first), 1);
    // 500 - 390 = 110 and 300 - 286 = 14: three steps of 130 across and eleven of 26 down bring
    // the box into view.
    EXPECT_EQ(rect(far), "110,14,150,34");
    EXPECT_EQ(scroll_org.x, -390);
    EXPECT_EQ(scroll_org.y, -286);
    // The PROJ box moves by the same offset, so the whole form scrolls, not only the found box.
    EXPECT_EQ(rect(0), "-390,-286,-340,-276");
    // The back step undoes the scroll as well as the jump.
    EXPECT_EQ(find_box_by_name("", find_back), 1);
    EXPECT_EQ(rect(far), "500,300,540,320");
    EXPECT_EQ(scroll_org.x, 0);
}

TEST_F(FindBox, AJumpInAWideClientMovesByHalfPages)
{
    // The WORK box is the place kind that lets this form scroll.
    box("WORK", "w", 0, 0, 50, 10);
    const int far = box("EDIT", "e", 700, -10, 740, 10);
    EXPECT_EQ(find_box_by_name("e", find_first), 1);
    // 640 x 480 less the button bars' 21: half pages of 260 x 208.
    EXPECT_EQ(rect(far), "180,198,220,218");
    EXPECT_EQ(find_box_by_name("e", find_first), 1);  // in view and current: no new history row
    // Only the first find jumped.
    EXPECT_EQ(find_history_num, 1);
}

// One client layout for the bar test: whether the button bars are shown, and where the box must
// end up.
struct bar_case {
    const char *name;
    int bars;          // buttons_shown
    const char *rect;  // the box after the jump
};

// The button bars cover the foot of the client: a box whose bottom lies
// under them is out of view and is scrolled to by the shorter half page.
TEST_F(FindBox, TheButtonBarsShortenTheClient)
{
    // With the bars shown the box moves 260 left and 416 (two half pages of 208) up; with them
    // hidden its bottom at 470 is in view and it does not move.
    const bar_case cases[] = {
        {"bars shown", bars_shown, "40,24,80,54"},
        {"bars hidden", bars_hidden, "300,440,340,470"},
    };
    for (const bar_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty form, so the first case's scroll does not carry into the
        // second.
        forms_reset_all();
        form_alloc();
        buttons_shown = c.bars;
        box("WORK", "w", 0, 0, 50, 10);
        const int low = box("EDIT", "e", 300, 440, 340, 470);
        EXPECT_EQ(find_box_by_name("e", find_first), 1);
        EXPECT_EQ(rect(low), c.rect);
    }
}

TEST_F(FindBox, AFormWithoutPlaceKindsDoesNotScroll)
{
    // No WORK or PROJ box here: the box stays at 700 and is never scrolled.
    const int far = box("EDIT", "e", 700, -10, 740, 10);
    EXPECT_EQ(find_box_by_name("e", find_first), 1);
    EXPECT_EQ(rect(far), "700,-10,740,10");
    EXPECT_EQ(find_box_by_name("e", find_first), 1);
    // The second find stays on the current box, so only one row was added.
    EXPECT_EQ(find_history_num, 1);
}

TEST_F(FindBox, TheCounterCountsASeriesAndRestartsAtItsFirstBox)
{
    box("BOX", "f", 10, 10, 20, 20);
    box("BOX", "f", 30, 10, 40, 20);
    box("BOX", "f", 50, 10, 60, 20);
    // All three f boxes are roots: the counter shows 1, 2, 3, then wraps to the first box and
    // starts again at 1.
    for (int k = 0; k < 4; ++k) find_box_by_name("f", find_next_root);
    EXPECT_EQ(counters, (std::vector<std::string>{"1", "2", "3", "1"}));
    cur_box = 1;
    // A find of another kind starts a new series: its counter restarts at 1, and the series
    // records the new mode.
    find_box_by_name("f", find_first);
    EXPECT_EQ(counters.back(), "1");
    EXPECT_EQ(find_series.mode, find_first);
    // The reset puts -99 in the mode, so the next find of any mode starts a new series.
    find_series_reset();
    EXPECT_EQ(find_series.mode, -99);
}

// One title check: the current box's kind, name and parameter line, and the title expected.
struct title_case {
    const char *kind, *name, *para;
    const char *expect;
};

TEST_F(FindBox, TheTitleNamesTheFormAndTheCurrentBox)
{
    // Only a PROC's first field or a DEFAULT's or CASE's line gives the file part; UNION shows its
    // second field with its first in brackets; the other kinds here fall back to the APP box's
    // second field with their own first field in brackets.
    const title_case cases[] = {
        {"", "", "", "[ﾌｫｰﾑ]Ornak.C言語作図ソフト"},
        {"PROC", "WndProc", "\"main.c\" x", "main.c[WndProc]"},
        {"DEFAULT", "d", "src.c", "src.c[default]"},
        {"CASE2", "c", "src.c", "src.c[c]"},
        {"UNION", "u", "\"sub.f\" \"Sub form\"", "Sub form[sub.f]"},
        {"COMMENT", "", "text label", "label[text]"},
        {"TAG", "href", "x y", "My app[x]"},
        {"EDIT", "e", "\"v\"", "My app[v]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        forms_reset_all();
        form_alloc();
        box("APP", "a", 0, 0, 10, 10, "x \"My app\"");
        // For the empty kind the comma expression clears the form again, so that case has no APP
        // box and no current box and gets the fixed title.
        if (c.kind[0] != '\0') cur_box = box(c.kind, c.name, 20, 0, 30, 10, c.para);
        else forms_reset_all(), form_alloc();
        char title[300];
        form_title_text(title, sizeof title);
        EXPECT_STREQ(title, c.expect);
    }
    forms_reset_all();
    form_alloc();
    // The hook marks href as an attribute word; the TAG box here then titles as "y[x]", its second
    // field with its first in brackets.
    form_hooks.is_attr_word = [](const char *w) { return strcmp(w, "href") == 0 ? 1 : 0; };
    cur_box = box("TAG", "href", 0, 0, 10, 10, "x y");
    win_handle control = capture::new_edit();
    // form_title puts the same title text into a window control.
    form_title(control);
    EXPECT_EQ(capture::edit_text(control), "y[x]");
}

struct legend_case {
    const char *kind, *name, *para;
    const char *expect;
};

TEST_F(FindBox, LegendsDescribeTheBoxUnderTheMouse)
{
    // "(1)" is the box's index, 1 after the APP box; an HBOX whose second field is not a known
    // kind shows that kind after a question mark.
    const legend_case cases[] = {
        {"BOX", "main", "\"a.c\"", "(1) ユニーク関数[a.c]"},
        {"BOX", "stdio.h", "", "(1) ユニークヘッダー[]"},
        {"ABOX", "f", "x", "(1) 関数ポインタ引数又は引数参照[x]"},
        {"HBOX", "h", "\"n.h\" RBOX \"r\"", "(1) 再帰ヘッダー[r]"},
        {"HBOX", "h", "n ZBOX r", "(1) ?(ZBOX)[r]"},
        {"PROC", "p", "\"src.c\" \"sub.f\"", "(1) src.c[sub.f]"},
        {"DEFAULT", "d", "src.c", "(1) src.c[default]"},
        {"WM", "WM_SIZE", "src.c", "(1) src.c[WM_SIZE]"},
        {"ITEM", "it", "a \"label\"", "(1) label[it]"},
        {"BDATA", "b", "a l c d \"four\"", "(1) l[four]"},
        {"EDIT", "e", "\"zero\" one", "(1) one[zero]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.name);
        forms_reset_all();
        form_alloc();
        box("APP", "a", 0, 0, 10, 10);
        const int i = box(c.kind, c.name, 20, 0, 30, 10, c.para);
        char legend[300];
        box_legend(i, legend, sizeof legend);
        EXPECT_STREQ(legend, c.expect);
    }
    char legend[300] = "x";
    // No box: the buffer is emptied and not left holding "x".
    box_legend(-1, legend, sizeof legend);
    EXPECT_STREQ(legend, "");
    // The name hook changes nothing for box 1, the last case's EDIT.
    form_hooks.expand_name = [](char *name, int size) { copy_bounded(name, static_cast<size_t>(size), "expanded"); };
    box_legend(1, legend, sizeof legend);
    EXPECT_STREQ(legend, "(1) one[zero]");  // only tree names are expanded
}

TEST_F(FindBox, ChildNamesListInLinkOrderOrItemsByHeight)
{
    const int p = box("EDIT", "p", 0, 0, 10, 10);
    const int a = box("EDIT", "a", 0, 50, 10, 60);
    const int b = box("EDIT", "b", 0, 20, 10, 30);
    const int unnamed = box("EDIT", "", 0, 70, 10, 80);
    // The list follows link order, so a comes before b although b sits higher; b's ANY link is
    // listed too, and the unnamed child is left out.
    link(p, a, "on_set");
    link(p, b, "ANY");
    link(p, unnamed, "on_set");
    cur_box = p;
    list_on_set_names(target_field_handle());
    EXPECT_EQ(target_list(), (std::vector<std::string>{"a", "b"}));
    forms_reset_all();
    form_alloc();
    const int items = box("XITEM", "x", 0, 0, 10, 10);
    // 1001 items; each later one sits 1 higher, so item k's top is at 5000 - k.
    for (int k = 0; k < 1001; ++k) {
        char f0[20];
        format_text(f0, sizeof f0, "\"v%d\"", k);
        link(items, box("ITEM", "", 0, 5000 - k, 10, 5010 - k, f0), "on_set");
    }
    cur_box = items;
    const int paints = capture::list_paints(target_field.list);
    list_on_set_names(target_field_handle());
    // The list stops at 1000 rows: v0 to v999 are taken in link order and v1000 is dropped, then
    // they are sorted by height, so v999 is on top and v0 at the bottom.
    ASSERT_EQ(target_list().size(), 1000u);
    EXPECT_EQ(paints + 1, capture::list_paints(target_field.list)) << "one paint for the whole list";
    EXPECT_EQ(target_list().front(), "v999");
    EXPECT_EQ(target_list().back(), "v0");
}

TEST_F(FindBox, KeyFieldsShowNamesKindsAndWidgetConstructions)
{
    const int parent = box("FORM", "top", 0, 0, 10, 10);
    const int widget = box("WIDGET", "w", 0, 20, 10, 30, "\"XmText\"");
    const int orphan = box("WIDGET", "", 0, 40, 10, 50, "XmLabel");
    const int no_class = box("WIDGET", "n", 0, 60, 10, 70);
    const int hbox = box("HBOX", "h", 0, 80, 10, 90, "\"x.h\" BOX");
    const int unnamed = box("EDIT", "", 0, 100, 10, 110);
    link(parent, widget, "on_set");
    win_handle field = target_field_handle();
    struct {
        int box;
        int result;
        const char *text;
    } cases[] = {
        {widget, 0, "w = new XmText(top"}, {orphan, 0, "new XmLabel("}, {no_class, 0, ""},
        {hbox, 1, "x.h"},                  {unnamed, 0, "EDIT"},        {parent, 1, "top"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        cur_box = c.box;
        // Each case starts from "old", so an empty result proves the field was cleared.
        target_text() = "old";
        EXPECT_EQ(key_for_refs(field), c.result);
        EXPECT_EQ(target_text(), c.text);
    }
    cur_box = widget;
    // The definition key is the widget's class, taken from the first field without its quotes.
    key_for_def(field);
    EXPECT_EQ(target_text(), "XmText");
    cur_box = unnamed;
    key_for_def(field);
    EXPECT_EQ(target_text(), "EDIT");
    cur_box = -1;
    target_text() = "old";
    // No current box clears the field and returns 0.
    EXPECT_EQ(key_for_refs(field), 0);
    EXPECT_EQ(target_text(), "");
}

TEST_F(FindBox, BoxToFieldsFillsCategoryTargetAndList)
{
    win_handle category = capture::new_edit("cat");
    cur_box = box("EDIT", "e1", 0, 0, 10, 10);
    // The category gets the kind, the target field the name, and the list holds both.
    box_to_fields(category, target_field_handle());
    EXPECT_EQ(capture::edit_text(category), "EDIT");
    EXPECT_EQ(target_text(), "e1");
    EXPECT_EQ(target_list(), (std::vector<std::string>{"e1", "EDIT"}));
    cur_box = box("", "", 0, 0, 10, 10);
    // For a box with no kind or name the category still reads EDIT and the list is emptied.
    box_to_fields(category, target_field_handle());
    EXPECT_EQ(capture::edit_text(category), "EDIT");
    EXPECT_TRUE(target_list().empty());
    win_handle other = capture::new_edit("keep");
    // A null second text leaves the second control as it was.
    set_two_texts(category, other, "one", nullptr);
    EXPECT_EQ(capture::edit_text(category), "one");
    EXPECT_EQ(capture::edit_text(other), "keep");
}

TEST_F(FindBox, DisplayNamesAndItemFields)
{
    const int h = box("HBOX", "raw", 0, 0, 10, 10, "\"shown\" BOX");
    const int e = box("EDIT", "plain", 0, 0, 10, 10, "OMIT \"q\"");
    // An HBOX shows its first quoted field and not its raw name, while an EDIT shows its own name.
    EXPECT_STREQ(box_display_name(h), "shown");
    EXPECT_STREQ(box_display_name(e), "plain");
    // Field 0 here is OMIT, which reads as empty; field 1 comes back without its quotes.
    EXPECT_STREQ(item_field(e, 0), "");
    EXPECT_STREQ(item_field(e, 1), "q");
    EXPECT_EQ(is_new_box_kind("QFONT"), 1);
    EXPECT_EQ(is_new_box_kind("DATA"), 0);
}

}  // namespace
