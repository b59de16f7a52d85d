// The definition buffer, the wtype and itype tables, the name registries
// and the HTML word lists.
#include <string>

#include "generators/defs.h"
#include "generators/htmlattr.h"
#include "shell/msgbox.h"
#include "tests/generators/gen_fixture.h"

namespace {

// Fixture whose target field gets an edit and a list window from the capture layer, so get_def and
// list_defs have a list to fill and a paint count to check.
class Defs : public GenTest {
protected:
    void SetUp() override
    {
        GenTest::SetUp();
        target_field.edit = capture::new_edit();
        target_field.list = capture::new_list();
    }
    void TearDown() override
    {
        // Resetting the record after each test keeps handles of the released capture windows from
        // reaching the next test.
        target_field = target_field_rec{};
        GenTest::TearDown();
    }
    // The captured items of the target list; tests assign through it to seed the list before a
    // call.
    static std::vector<std::string> &target_items() { return capture::list_items(target_field.list); }
};

TEST_F(Defs, ReadDefsKeepsDefinitionsAndPlainLines)
{
    put("a.R",
        "#define ok_id 1\n"
        "#include \"x.h\"\n"
        "#static tbl a,b\n"
        "# comment\n"
        "\n"
        "#DATA rows\n"
        "key a, b,c\r\n"
        "   ,\n");
    // Per the expected buffer, #define and #static lines lose their marker, the #include line, the
    // blank line and the line of only a comma vanish, and "# comment" keeps "#" as its key.
    // Spaces, commas and the carriage return split or end fields, and each field ends in a tab.
    EXPECT_EQ(0, read_defs("a.R"));
    EXPECT_STREQ("ok_id\t1\t\ntbl\ta\tb\t\n#\tcomment\t\n#DATA\trows\t\nkey\ta\tb\tc\t\n", defs_buf);
    // A missing file still returns 0 and leaves the buffer as it was, since def_line("key") below
    // still finds the row.
    EXPECT_EQ(0, read_defs("missing.R"));
    EXPECT_STREQ("a\tb\tc\t\t", def_line("key"));
    // A key must match whole: "ke" does not find the row of "key".
    EXPECT_EQ(nullptr, def_line("ke"));
    clear_defs();
    EXPECT_STREQ("", defs_buf);
}

TEST_F(Defs, GetDefFillsTheTargetFieldOnlyWhenFound)
{
    put("a.R", "key one two\nother x\n");
    read_defs("a.R");
    target_items() = {"old"};
    // An absent key returns 1 and leaves the list alone; a found key replaces the items with the
    // row's fields and repaints the list once.
    EXPECT_EQ(1, get_def(target_field_handle(), "absent"));
    EXPECT_EQ(std::vector<std::string>{"old"}, target_items());
    const int paints = capture::list_paints(target_field.list);
    EXPECT_EQ(0, get_def(target_field_handle(), "key"));
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), target_items());
    EXPECT_EQ(paints + 1, capture::list_paints(target_field.list)) << "one paint for the whole list";
    target_items().clear();
    EXPECT_EQ(1, list_defs(target_field.list));
    EXPECT_EQ((std::vector<std::string>{"key", "other"}), target_items());
}

TEST_F(Defs, AFullBufferStopsAtTheFirstLineThatNoLongerFits)
{
    std::string text;
    // 5000 rows of 15 to 20 bytes each are more than defs_cap holds, so the read has to stop part
    // way.
    for (int i = 0; i < 5000; ++i) text += "name" + std::to_string(i) + " value\n";
    put("big.R", text);
    read_defs("big.R");
    const std::string buf = defs_buf;
    ASSERT_LT(buf.size(), static_cast<size_t>(defs_cap));
    // The buffer ends on a whole row's newline, and defs_len agrees with its length.
    EXPECT_EQ('\n', buf.back());
    EXPECT_EQ(static_cast<size_t>(defs_len), buf.size());
    // A second read of the same file gives the same buffer, so each read starts over instead of
    // appending.
    read_defs("big.R");
    EXPECT_EQ(buf, std::string(defs_buf));
}

// A row keeps its newline: a line of 255 characters and its newline no longer fits.
TEST_F(Defs, WtypeSkipsCommentsLongLinesAndStopsAt500Rows)
{
    // The x line (256) and the z line (255) are too long with their newline and are dropped; the y
    // line (254) is kept. Comment lines, even after blanks and a tab, and the blank line are
    // skipped.
    std::string text = "// a comment\n  \t// another\n\n  WM_SIZE  size(hwnd);\n" + std::string(256, 'x') + "\n" +
                       std::string(255, 'z') + "\n" + std::string(254, 'y') + "\n";
    for (int i = 0; i < 600; ++i) text += "WM_N" + std::to_string(i) + " n\n";
    put("wtype.dat", text);
    EXPECT_EQ(500, read_wtype());
    EXPECT_STREQ("WM_SIZE  size(hwnd);\n", wtype[0]);
    EXPECT_EQ(std::string(254, 'y') + "\n", wtype[1]);
    // Row 0 is WM_SIZE and row 1 the y line, so row 499 holds WM_N497 and the 600 generated rows
    // stop at 500.
    EXPECT_STREQ("WM_N497 n\n", wtype[499]);
    EXPECT_STREQ("size(hwnd);\n", wtype_rest("WM_SIZE"));
    EXPECT_EQ(nullptr, wtype_rest("WM_SIZ"));
    EXPECT_EQ(nullptr, wtype_rest("WM_N498"));
}

TEST_F(Defs, ItypeMakesControlAndMenuNames)
{
    // Only the IDOK and ID_ lines count; the blank line and the 100-character line are skipped.
    put("itype.dat", "IDOK rest\nID_\n\n" + std::string(100, 'z') + "\n");
    EXPECT_EQ(2, read_itype());
    EXPECT_STREQ("IDOK", idc_name("IDOK"));
    EXPECT_STREQ("ID_NAME", idc_name("ID_NAME"));
    // IDOK, ID_NAME and SC_CLOSE come back unchanged, while other names get IDC_ or IDM_ put in
    // front.
    EXPECT_STREQ("IDC_name", idc_name("name"));
    EXPECT_STREQ("SC_CLOSE", idm_name("SC_CLOSE"));
    EXPECT_STREQ("IDM_open", idm_name("open"));
}

TEST_F(Defs, RegistriesNumberNamesUpToTheirCapacity)
{
    // Names are numbered from 0 in the order given. A repeated name returns its first number, a
    // new name past reg_max gets -1, and reg_name_b numbers its names apart from reg_name_a.
    for (int i = 0; i < reg_max; ++i) ASSERT_EQ(i, reg_name_a(("n" + std::to_string(i)).c_str()));
    EXPECT_EQ(5, reg_name_a("n5"));
    EXPECT_EQ(-1, reg_name_a("more"));
    EXPECT_EQ(0, reg_name_b("more"));
    generators_reset_all();
    EXPECT_EQ(0, reg_name_a("more"));
}

TEST_F(Defs, HtmlListsFromTheirSections)
{
    put("htmlattr.dat",
        "is_bef\n br\n hr\n img\n"
        "other\n\tnowhere\n"
        "is_pre,x\n\t\"pre\",more text\n"
        "is_str\n table\n");
    // Only the is_ section heads fill lists, and words under "other" go to none. The quoted "pre"
    // after "is_pre,x" is matched without its quotes or the text after the comma, and matching
    // keeps case ("BR" is not found).
    load_htmlattr();
    EXPECT_EQ(1, is_bef("br"));
    EXPECT_EQ(1, is_bef("img"));
    EXPECT_EQ(0, is_bef("BR"));
    EXPECT_EQ(1, is_pre("pre"));
    EXPECT_EQ(0, is_pre("nowhere"));
    EXPECT_EQ(0, is_bef("nowhere"));
    EXPECT_EQ(1, is_str("table"));
    // A reload without is_bef and is_str empties them.
    put("htmlattr.dat", "is_aft\n li\n");
    load_htmlattr();
    EXPECT_EQ(0, is_bef("br"));
    EXPECT_EQ(0, is_str("table"));
    EXPECT_EQ(0, is_str("li"));
    EXPECT_EQ(1, is_aft("li"));
    // A missing file keeps the lists.
    std::filesystem::remove("g0/htmlattr.dat");
    load_htmlattr();
    EXPECT_EQ(1, is_aft("li"));
}

TEST_F(Defs, HtmlListsSkipLongWordsAndStopAt100)
{
    // The 20-character word is skipped and the 19-character one kept; with it, t0 to t98 fill the
    // 100 places, so t99 is left out.
    std::string text = "is_car\n " + std::string(20, 'w') + "\n " + std::string(19, 'v') + "\n";
    for (int i = 0; i < 100; ++i) text += " t" + std::to_string(i) + "\n";
    put("htmlattr.dat", text);
    load_htmlattr();
    EXPECT_EQ(0, is_car(std::string(20, 'w').c_str()));
    EXPECT_EQ(1, is_car(std::string(19, 'v').c_str()));
    EXPECT_EQ(1, is_car("t98"));
    EXPECT_EQ(0, is_car("t99"));
}

}  // namespace
