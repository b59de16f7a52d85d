// Form queries and the values a property-sheet sub-form exchanges with its
// holder through ITEM, BDATA and EDATA boxes.
#include "forms/queries.h"
#include "tests/forms/form_fixture.h"

namespace {

class Queries : public FormTest {
protected:
    static void clear_output() { capture::edit_text(code_out_hwnd).clear(); }
};

TEST_F(Queries, GeometryFromTheTopBox)
{
    form_geometry_rec g{};
    box("K", "", 0, 0, 1, 1);
    EXPECT_EQ(-1, form_geometry(&g));
    EXPECT_EQ(1, capture_forms::panes_hidden);
    box("APP", "", 0, 0, 1, 1, "main \"My caption\" flags 120 CENTERING 300 200");
    box("FORM", "", 0, 0, 1, 1, "second x y 1 1 1 1");
    EXPECT_EQ(0, form_geometry(&g));
    EXPECT_STREQ("main", g.name);
    EXPECT_STREQ("\"My caption\"", g.caption);
    EXPECT_STREQ("flags", g.flag);
    EXPECT_EQ(120, g.x);
    EXPECT_EQ(300, g.width);
    EXPECT_EQ(384 - 100, g.y);
    EXPECT_EQ(200, g.height);
    EXPECT_TRUE(gives_window_place(g));
    EXPECT_TRUE(capture_forms::labels.empty());
}

// A top box whose fields leave a size empty or zero places no window.
TEST_F(Queries, TopBoxWithoutASizeGivesNoPlace)
{
    const char *const fields[] = {"", "p c f 10 10", "p c f 10 10 300 0", "p c f 10 10 -5 200"};
    for (const char *f : fields) {
        SCOPED_TRACE(f);
        forms_reset_all();
        form_alloc();
        box("PROJ", "", 0, 0, 1, 1, f);
        form_geometry_rec g{};
        EXPECT_EQ(0, form_geometry(&g));
        EXPECT_FALSE(gives_window_place(g));
    }
}

TEST_F(Queries, DataFormsShowTheirPanesAndLoadValues)
{
    box("DATA", "", 0, 0, 1, 1, "d c f FULL 10 400 50");
    box("EDATA", "e0", 10, 10, 30, 40, "x name 0");
    box("EDATA", "e1", 10, 50, 30, 70, "x p3 150");
    box("BDATA", "b", 0, 0, 1, 1, "x x 1 p4 val");
    form_geometry_rec g{};
    EXPECT_EQ(0, form_geometry(&g));
    EXPECT_EQ(312, g.x);
    EXPECT_EQ(400, g.width);
    ASSERT_EQ(2u, capture_forms::labels.size());
    EXPECT_EQ(0, capture_forms::labels[0].n);
    EXPECT_EQ(30, capture_forms::labels[0].x0);
    EXPECT_EQ(130, capture_forms::labels[0].x1);
    EXPECT_EQ(40, capture_forms::labels[0].bottom);
    EXPECT_EQ(180, capture_forms::labels[1].x1);
    EXPECT_STREQ("val", data_val(4));
}

TEST_F(Queries, QfontAndUnionList)
{
    get_qfont();
    EXPECT_EQ(-12, font_h);
    EXPECT_EQ(0, font_w);
    const int g = box("GENERATE", "", 0, 0, 1, 1);
    const int u1 = box("UNION", "", 5, 6, 7, 8);
    const int u2 = box("UNION", "", 9, 10, 11, 12);
    const int q = box("QFONT", "", 0, 0, 1, 1, "16 8");
    link(g, u2, "on_set");
    link(g, q, "on_set");
    link(g, u1, "no_set");
    get_qfont();
    EXPECT_EQ(-16, font_h);
    EXPECT_EQ(-8, font_w);
    union_count = 5;
    get_union_list();
    ASSERT_EQ(1, union_num());
    int x = 0, y = 0;
    EXPECT_EQ(0, get_union(0, &x, &y));
    EXPECT_EQ(9, x);
    EXPECT_EQ(1, get_union(1, &x, &y));
    EXPECT_EQ(0, has_work_box());
}

// A DATA form keeps the chosen value of every field its BDATA boxes name,
// field numbers of 100 and more too, and brings them back.
TEST_F(Queries, DataValuesOfAnyFieldNumber)
{
    const int big = box("BDATA", "big", 0, 0, 1, 1, "x x 1 p100 left");
    const int bigger = box("BDATA", "bigger", 0, 0, 1, 1, "x x 1 p2147483647 右");
    const int small = box("BDATA", "small", 0, 0, 1, 1, "x x 1 p7 up");
    box("BDATA", "plain", 0, 0, 1, 1, "x x 1 x3 none");
    load_data_values();
    EXPECT_STREQ("left", data_val(100));
    EXPECT_STREQ("右", data_val(2147483647));
    EXPECT_STREQ("up", data_val(7));
    EXPECT_STREQ("", data_val(8));
    EXPECT_EQ(3, data_val_num);
    for (const int b : {big, bigger, small}) set_para("0", b, 2);
    apply_data_values();
    for (const int b : {big, bigger, small}) EXPECT_EQ("1", field(b, 2)) << b;
    EXPECT_EQ("", output());
}

// The table holds one sheet's values: a sheet with more fields than it holds
// names each field past the end on the CODE output, and the next sheet
// starts from an empty table.
TEST_F(Queries, DataValuesLastOneSheet)
{
    for (int n = 0; n < data_val_cap + 3; ++n) {
        char para[100];
        format_text(para, sizeof para, "x x 1 p%d v", n);
        box("BDATA", "big", 0, 0, 1, 1, para);
    }
    load_data_values();
    EXPECT_EQ(data_val_cap, data_val_num);
    EXPECT_STREQ("v", data_val(data_val_cap - 1));
    EXPECT_STREQ("", data_val(data_val_cap));
    EXPECT_EQ("★BDATA(big)の値(p1000=v)は保持出来ません、保持できる項目は1000個までです\r\n"
              "★BDATA(big)の値(p1001=v)は保持出来ません、保持できる項目は1000個までです\r\n"
              "★BDATA(big)の値(p1002=v)は保持出来ません、保持できる項目は1000個までです\r\n",
              output());

    clear_output();
    ASSERT_EQ(0, form_push("z.f", 0));
    box("DATA", "", 0, 0, 1, 1, "z c f 0 0 100 100");
    box("BDATA", "z", 0, 0, 1, 1, "x x 1 p5 five");
    load_data_values();
    EXPECT_EQ(1, data_val_num);
    EXPECT_STREQ("five", data_val(5));
    EXPECT_STREQ("", data_val(0));
    EXPECT_EQ("", output());
}

// A chosen option or a text pane whose field text is "p" without a field
// number keeps no value and overwrites none, on a DATA sheet and on a
// property sheet alike, and 更新 says so on the CODE output; an option not
// chosen says nothing.
TEST_F(Queries, FieldTextsWithoutANumberAreNamed)
{
    for (const char *text : {"p", "p-3", "p99999999999", "p2147483648", "p5x"}) {
        SCOPED_TRACE(text);
        forms_reset_all();
        form_alloc();
        clear_output();
        const int holder = box("HOLDER", "holder", 0, 0, 1, 1, "f0 f1 f2");
        ASSERT_EQ(0, form_push("sheet.f", holder));
        const int chosen = box("BDATA", "z", 0, 0, 1, 1, "x x 1 p0 zero");
        set_para(text, chosen, 3);
        box("BDATA", "off", 0, 0, 1, 1, "x x 0 p1 one");
        set_para(text, chosen + 1, 3);
        const int pane = box("EDATA", "e", 0, 0, 1, 1, "x p");
        set_para(text, pane, 1);
        data_val_set(0, "old");
        load_data_values();
        EXPECT_EQ(0, data_val_num);
        EXPECT_STREQ("", data_val(0));
        EXPECT_EQ("", output()) << "the stacked sheet names it as it opens (name_items)";
        const std::string said = std::string("★BDATA(z)の値(") + field(chosen, 3) +
                                 "=zero)は保持出来ません、項目はpと0から2147483647までの番号です\r\n";

        capture_forms::panes[0] = "typed";
        EXPECT_EQ(0, store_item_values());
        EXPECT_EQ("f0 f1 f2\n", para_line(holder));
        EXPECT_EQ(std::string("★EDATA(e)の値(") + field(pane, 1) +
                      "=typed)は保持出来ません、項目はpと0から2147483647までの番号です\r\n" + said,
                  output());
    }
}

// A sheet whose pane or option names a field without a number says so on
// the CODE output as it opens, once for each such box (a ticked option too);
// its pane shows nothing and its option stays unticked.  A sheet opened from
// no holder names a ticked option whose value it cannot keep.
TEST_F(Queries, ASheetNamesFieldTextsWithoutANumberAsItOpens)
{
    for (const char *text : {"p", "p-3", "p2147483648", "p5x"}) {
        SCOPED_TRACE(text);
        forms_reset_all();
        form_alloc();
        clear_output();
        capture_forms::panes[0] = "old";
        const int holder = box("HOLDER", "holder", 0, 0, 1, 1, "f0 f1 f2");
        ASSERT_EQ(0, form_push("sheet.f", holder));
        box("DATA", "", 0, 0, 1, 1, "d c f 0 0 300 200");
        const int pane = box("EDATA", "e", 0, 0, 1, 1, "x p");
        const int option = box("BDATA", "o", 0, 0, 1, 1, "x x 0 p f0");
        box("EDATA", "fine", 0, 0, 1, 1, "x p1");
        const int ticked = box("BDATA", "t", 0, 0, 1, 1, "x x 1 p t");
        set_para(text, pane, 1);
        set_para(text, option, 3);
        set_para(text, ticked, 3);
        form_geometry_rec g{};
        ASSERT_EQ(0, form_geometry(&g));
        EXPECT_EQ("", capture_forms::panes[0]);
        EXPECT_EQ("f1", capture_forms::panes[1]);
        EXPECT_EQ("0", field(option, 2));
        EXPECT_EQ(0, data_val_num);
        const std::string tail = std::string("は読めません、項目はpと0から2147483647までの番号です\r\n");
        EXPECT_EQ(std::string("★EDATA(e)の項目(") + text + ")" + tail + "★BDATA(o)の項目(" + text + ")" + tail +
                      "★BDATA(t)の項目(" + text + ")" + tail,
                  output());

        forms_reset_all();
        form_alloc();
        clear_output();
        box("DATA", "", 0, 0, 1, 1, "d c f 0 0 300 200");
        box("BDATA", "t", 0, 0, 1, 1, "x x 1 p t");
        set_para(text, 1, 3);
        ASSERT_EQ(0, form_geometry(&g));
        EXPECT_EQ(std::string("★BDATA(t)の値(") + text + "=t)は保持出来ません、項目はpと0から2147483647までの番号です\r\n",
                  output());
    }
}

// A sheet laid out again (a double-click on an empty place) keeps, for a
// field the user left without a ticked option, what the sheet file held:
// the restore ticks it again and the holder gets it back, not "omit".  A
// field with a ticked option takes that option, a field the sheet no
// longer names keeps nothing; a sheet read anew starts from its own file alone.
TEST_F(Queries, ALaidOutSheetKeepsTheFileValueOfAFieldLeftUnticked)
{
    const int holder = box("HOLDER", "holder", 0, 0, 1, 1, "f0 A on");
    ASSERT_EQ(0, form_push("sheet.f", holder));
    box("DATA", "", 0, 0, 1, 1, "d c f 0 0 300 200");
    const int a = box("BDATA", "a", 0, 0, 1, 1, "x x 1 p1 A");
    const int b = box("BDATA", "b", 0, 0, 1, 1, "x x 0 p1 B");
    const int on = box("BDATA", "on", 0, 0, 1, 1, "x x 1 p2 on");
    const int off = box("BDATA", "off", 0, 0, 1, 1, "x x 0 p2 off");
    const int gone = box("BDATA", "gone", 0, 0, 1, 1, "x x 1 p3 G");
    form_geometry_rec g{};
    ASSERT_EQ(0, form_geometry(&g));
    EXPECT_STREQ("G", data_val(3));
    set_para("0", a, 2);  // every option of field 1 unticked
    set_para("0", on, 2);
    set_para("1", off, 2);  // field 2 changed to "off"
    set_para("x3", gone, 3);  // the sheet names field 3 no more
    ASSERT_EQ(0, form_geometry(&g));
    EXPECT_STREQ("", data_val(3)) << "a field the sheet no longer names keeps nothing";
    EXPECT_EQ(2, data_val_num);
    apply_data_values();
    EXPECT_EQ("1", field(a, 2));
    EXPECT_EQ("0", field(b, 2));
    EXPECT_EQ("0", field(on, 2));
    EXPECT_EQ("1", field(off, 2));
    EXPECT_EQ(0, store_item_values());
    EXPECT_EQ("f0 A off\n", para_line(holder));
    EXPECT_EQ("", output());

    ASSERT_EQ(0, form_pop(nullptr, 0, nullptr));
    ASSERT_EQ(0, form_push("other.f", holder));
    box("DATA", "", 0, 0, 1, 1, "d c f 0 0 300 200");
    const int c = box("BDATA", "c", 0, 0, 1, 1, "x x 0 p1 A");
    ASSERT_EQ(0, form_geometry(&g));
    apply_data_values();
    EXPECT_EQ("0", field(c, 2));
    EXPECT_EQ(0, data_val_num);
}

class PropertySheet : public FormTest {
protected:
    int holder = -1;
    void SetUp() override
    {
        FormTest::SetUp();
        write_file("LISTBOX.s", "struct LISTBOX {\n  int a;\n  int b;\n  char *style;\n};\n");
        holder = box("LISTBOX", "holder", 0, 0, 1, 1, "f0 f1 b|c f3 f4");
        form_push("sheet.f", holder);
        box("ITEM", "a", 0, 0, 1, 1, "x x 0");
        box("ITEM", "b", 0, 0, 1, 1, "x x 0");
        box("ITEM", "c", 0, 0, 1, 1, "x x 0");
        box("EDATA", "", 0, 0, 1, 1, "x name");
        box("EDATA", "", 0, 0, 1, 1, "x p3");
        box("BDATA", "", 0, 0, 1, 1, "x x 0 p4 x");
        box("BDATA", "", 0, 0, 1, 1, "x x 0 p4 f4");
    }
};

TEST_F(PropertySheet, StyleLineAndRoundTrip)
{
    EXPECT_EQ(2, find_style_line(holder));
    EXPECT_EQ(0, name_items());
    EXPECT_EQ("0", field(1, 2));
    EXPECT_EQ("1", field(2, 2));
    EXPECT_EQ("1", field(3, 2));
    EXPECT_EQ("holder", capture_forms::panes[0]);
    EXPECT_EQ("f3", capture_forms::panes[1]);
    EXPECT_EQ("0", field(6, 2));
    EXPECT_EQ("1", field(7, 2));
    set_para("0", 2, 2);
    set_para("1", 1, 2);
    set_para("1", 6, 2);
    set_para("0", 7, 2);
    capture_forms::panes[0] = "renamed";
    capture_forms::panes[1] = "";
    EXPECT_EQ(0, store_item_values());
    EXPECT_EQ("f0 f1 a|c omit x\n", para_line(holder));
    EXPECT_STREQ("renamed", box_table[holder].name);
    EXPECT_EQ(1, form_stack[0].changed);
    set_para("0", 1, 2);
    set_para("0", 3, 2);
    set_para("0", 6, 2);
    capture_forms::panes[0] = "bad name";
    EXPECT_EQ(0, store_item_values());
    EXPECT_EQ("f0 f1 0 omit omit\n", para_line(holder));
    EXPECT_STREQ("renamed", box_table[holder].name);
}

TEST_F(PropertySheet, MissingStructureFileKeepsTheCaption)
{
    write_file("LISTBOX.s", "struct LISTBOX {\n  int a;\n};\n");
    EXPECT_EQ(-1, find_style_line(holder));
    name_items();
    store_item_values();
    EXPECT_EQ("f1", field(holder, 1));
    EXPECT_EQ("b|c", field(holder, 2));
    form_pop(nullptr, 0, nullptr);
    EXPECT_EQ(1, name_items());
    EXPECT_EQ(1, store_item_values());
}

TEST_F(PropertySheet, DataValuesAndItemChains)
{
    set_para("1", 2, 2);
    set_para("1", 6, 2);
    load_data_values();
    EXPECT_STREQ("b", data_items);
    EXPECT_STREQ("x", data_val(4));
    copy_bounded(data_items, sizeof data_items, "a|c");
    data_val_set(4, "f4");
    apply_data_values();
    EXPECT_EQ("1", field(1, 2));
    EXPECT_EQ("0", field(2, 2));
    EXPECT_EQ("1", field(3, 2));
    EXPECT_EQ("0", field(6, 2));
    EXPECT_EQ("1", field(7, 2));
    link(1, 2, "on_set");
    link(2, 3, "on_set");
    link(3, 1, "on_set");  // a cycle
    set_para("1", 2, 2);
    clear_item_chain(1);
    EXPECT_EQ("1", field(1, 2));
    EXPECT_EQ("0", field(2, 2));
    EXPECT_EQ("0", field(3, 2));
}

}  // namespace
