// The WORK-form generator: the sample's text, the refusals before any file
// is touched, the reuse cycle with its backup and checks, where an existing
// source is found and replaced, and the form left as it was.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analyser/nesting.h"
#include "forms/formfile.h"
#include "forms/rtree.h"
#include "generators/defs.h"
#include "generators/gen_entry.h"
#include "generators/gen_wsrc.h"
#include "shell/msgbox.h"
#include "shell/winmsg.h"
#include "tests/generators/work_fixture.h"

namespace {

// The shipped sample forms sit beside the fixtures folder; tests copy them from here into the
// first slot and edit only the copies.
const std::string samples = std::string(VOK_GEN_FIXTURES) + "/../samples/";
// The WORK form, the application form and the window and menu forms it refers to, plus wtype.dat;
// SetUp copies each into p0 for every test.
const char *const sample_files[] = {"work.f", "wapp.f", "swin1.f", "swin2.f", "smenu1.f", "wtype.dat"};

class WorkGen : public WorkTest {
protected:
    // Order matters: the base SetUp runs first, then generator state is reset so no output of an
    // earlier test leaks in.
    void SetUp() override
    {
        WorkTest::SetUp();
        generators_reset_all();
        // Every test starts without full_as_centering; GeometryAndWindowClassOfAWindow sets it per
        // case and puts it back to 0.
        full_as_centering = 0;
        // remove_all rather than remove, because some tests leave work.BK as a directory to block
        // the backup.
        std::filesystem::remove_all("work.BK");
        // A home work.c outside the slots must not exist unless a test writes one itself.
        std::filesystem::remove("work.c");
        for (const char *f : sample_files) std::filesystem::copy_file(samples + f, std::string("p0/") + f);
    }

    // Loads the WORK form (from the first slot) as the FORM screen holds it.
    static void load_work()
    {
        // Clears every form and the stack before loading, so edits to box_table by an earlier case
        // are gone.
        forms_reset_all();
        form_alloc();
        ASSERT_EQ(0, load_form("work.f"));
    }

    static std::string bytes(const std::string &path) { return file_text(path); }

    // Searches only the current form's range, form_sta to form_num, and returns the first box
    // matching both kind and name, or -1 when none does.
    static int find_box(const char *kind, const char *name)
    {
        for (int i = form_sta; i < form_num; ++i) {
            if (strcmp(box_table[i].kind, kind) == 0 && strcmp(box_table[i].name, name) == 0) return i;
        }
        return -1;
    }

    // Replaces the first occurrence of from in the file.
    static void edit(const std::string &path, const std::string &from, const std::string &to)
    {
        // Only the first occurrence is replaced. When the text is missing, the assertion prints
        // it, so a sample that no longer matches shows which text went missing.
        std::string t = bytes(path);
        const size_t at = t.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        t.replace(at, from.size(), to);
        write_file(path, t);
    }
};

// The text of the regions a user fills, and where each goes in the sample.
struct fill_case {
    // Must match the generated text byte for byte, since edit looks it up with find.
    const char *empty;  // the empty region as generated
    const char *filled;
};
const fill_case fills[] = {
    {"/*AREA:includes*/\n\n/*END:includes*/\n", "/*AREA:includes*/\n#include <stdio.h>   \n/*END:includes*/\n"},
    {"/*AREA:functions*/\n\n/*END:functions*/\n",
     "/*AREA:functions*/\nint PASCAL helper(int a)\n{\n\tswitch (a) {\n\tcase WM_USER:\n\t\treturn 1;\n\t}\n\treturn 0; "
     "// 表\n}\n/*END:functions*/\n"},
    {"\t/*AREA:initial*/\n\t\n\t/*END:initial*/\n\tswitch(message) {\n\tcase WM_CREATE:\n\t\tset_hwndW(IDC_w_main",
     "\t/*AREA:initial*/\n\tint clicks = 0; // /*AREA:x*/ quoted\n\t/*END:initial*/\n\tswitch(message) {\n\tcase "
     "WM_CREATE:\n\t\tset_hwndW(IDC_w_main"},
    {"\t\tcase IDC_quit:\n\t\t\tbreak;\n", "\t\tcase IDC_quit:\n\t\t\tDestroyWindow(hwnd);\n\t\t\tbreak;\n"},
    {"\tcase WM_SIZE:\n\t\tbreak;\n", "\tcase WM_SIZE:\n\t\tInvalidateRect(hwnd, NULL, TRUE);\n\t\tbreak;\n"},
};

TEST_F(WorkGen, SampleEqualsExpectedAndPassesTheReuseChecks)
{
    load_work();
    // generate returns the text of the message boxes shown; "" means a new source was written
    // without any question.
    EXPECT_EQ("", generate());
    const std::string text = bytes("p0/work.c");
    EXPECT_EQ(file_text(std::string(VOK_GEN_FIXTURES) + "/work/work.c"), text);
    // Nothing was reused, so no backup is made.
    EXPECT_FALSE(std::filesystem::exists("work.BK"));
    // Feeds the freshly generated text to the same checks a reused source must pass; each returns
    // 0, or sets line to where it failed.
    load_old(text);
    int line = 0;
    EXPECT_EQ(0, check_area_marks(&line)) << line;
    EXPECT_EQ(0, find_plain_comment(&line)) << line;
    EXPECT_EQ(0, check_area_pairs(&line)) << line;
    EXPECT_EQ(0, check_switch_tabs(&line)) << line;
    EXPECT_EQ(0, check_indent(&line, work_old_lines)) << line;
}

// A REPEAT's control whose caption the generator puts in quotes continues
// its CreateWindow on two tabs; one written as C ("0L" or quoted) on four.
TEST_F(WorkGen, RepeatedControlContinuesByItsCaption)
{
    // caption is written into the form, shown is what CreateWindow must receive, and tabs is the
    // indent of its two continuation lines; "omit" gives an empty string.
    const struct {
        const char *caption, *shown, *tabs;
    } cases[] = {
        {"セル", "\"セル\"", "\t\t"},
        {"\"セル\"", "\"セル\"", "\t\t\t\t"},
        {"0L", "0L", "\t\t\t\t"},
        {"omit", "\"\"", "\t\t"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // The form is restored from the samples each round, because the previous case's edit
        // replaced "セル".
        write_file("p0/swin1.f", file_text(samples + "swin1.f"));
        edit("p0/swin1.f", "セル WS_CHILD", std::string(c.caption) + " WS_CHILD");
        // Removing the source makes generation create it afresh, so no reuse question is asked and
        // no answers are needed.
        std::filesystem::remove("p0/work.c");
        load_work();
        generate();
        const std::string t = c.tabs;
        // The expected call includes the W/H macros with the repeat's _x and _y terms.
        EXPECT_NE(std::string::npos, bytes("p0/work.c").find(std::string("CreateWindow(\"BUTTON\", ") + c.shown + ", // cell\n" + t +
                                                             "WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON, W(10+43*_x), H(210+27*_y), "
                                                             "W(40), H(24),\n" + t + "hwnd, (HMENU)(m), hInstance, NULL);\n"));
    }
}

// The window caption and a system-menu item are strings whatever they
// read: "0L" is quoted there (a control's "0L" stays bare, above).
TEST_F(WorkGen, CaptionAndMenuTextAreStrings)
{
    const struct {
        const char *file, *from, *to, *shown;
    } cases[] = {
        {"swin1.f", "- メイン画面 -", "- 0L -", "\t\t\"0L\",                  // window caption\n"},
        {"swin1.f", "- メイン画面 -", "- \"主\" -", "\t\t\"主\",                  // window caption\n"},
        {"swin1.f", "- メイン画面 -", "- omit -", "\t\t\"\",                  // window caption\n"},
        {"smenu1.f", "開く(&O)", "0L", "\t\tAppendMenu (hMenu, MF_STRING, IDM_m_open, \"0L\");\n"},
        {"smenu1.f", "開く(&O)", "\"開く\"", "\t\tAppendMenu (hMenu, MF_STRING, IDM_m_open, \"開く\");\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        const std::string path = std::string("p0/") + c.file;
        write_file(path, file_text(samples + c.file));
        edit(path, c.from, c.to);
        std::filesystem::remove("p0/work.c");
        load_work();
        generate();
        EXPECT_NE(std::string::npos, bytes("p0/work.c").find(c.shown));
        // Restored after each case so the next case, which edits another form, finds the other
        // file as shipped.
        write_file(path, file_text(samples + c.file));
    }
}

TEST_F(WorkGen, ReuseCarriesEveryFilledRegionAndBranch)
{
    load_work();
    generate();
    // Every region and branch is filled before the reuse, so a lost one shows up as a mismatch.
    for (const auto &f : fills) edit("p0/work.c", f.empty, f.filled);
    const std::string old = bytes("p0/work.c");
    // IDYES answers the one reuse question. The form is unchanged, so the source must come out
    // byte for byte as it was and the backup must hold the same bytes.
    const std::string shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("流用しますが")) << shown;
    EXPECT_EQ(1u, capture::boxes.size()) << shown;
    EXPECT_EQ(old, bytes("p0/work.c"));
    EXPECT_EQ(old, bytes("work.BK"));
    // Moving a box moves its branch; the text comes along.
    const int size = find_box("WM", "WM_SIZE");
    // Both edges move so the box keeps y below endy. At y 5 its WM_SIZE branch must come before
    // the WM_COMMAND branch that holds IDC_ok.
    box_table[size].y = 5;
    box_table[size].endy = 6;
    generate({IDYES});
    const std::string moved = bytes("p0/work.c");
    for (const auto &f : fills) EXPECT_NE(std::string::npos, moved.find(f.filled)) << f.filled;
    EXPECT_LT(moved.find("InvalidateRect"), moved.find("case IDC_ok"));
}

TEST_F(WorkGen, DeletedBoxOfAFilledRegionRefusesAndLeavesTheSource)
{
    // WM_TIMER has no wtype line: its branch opens with a switch region.
    load_work();
    // WM_TIMER under Win2Proc with an ID box below it gives a branch that opens with a switch
    // region.
    const int timer = box("WM", "WM_TIMER", 160, 320, 230, 340);
    link(find_box("PROC", "Win2Proc"), timer, "on_set");
    link(timer, box("ID", "b2", 250, 320, 300, 340), "on_set");
    generate();
    // The region is filled, so it can refuse a reuse once its box no longer yields a branch.
    edit("p0/work.c", "\t\t/*AREA:switch*/\n\t\t\n", "\t\t/*AREA:switch*/\n\t\tswitch (wParam) {\n");
    const std::string old = bytes("p0/work.c");
    generate({IDYES});
    // One box is the reuse question alone: no refusal while WM_TIMER still sits under the
    // procedure.
    EXPECT_EQ(1u, capture::boxes.size()) << "carried while the box stands";
    EXPECT_EQ(old, bytes("p0/work.c"));
    const size_t at = old.find("\t\t/*AREA:switch*/");
    // Lines count from 1: the number of newlines before the region plus one, the way the refusal
    // numbers them.
    const long line = 1 + std::count(old.begin(), old.begin() + static_cast<long>(at), '\n');
    for (int l = l_sta; l < l_num; ++l) {
        // With WM_TIMER hung from the ok ID box it is no longer on a procedure's WM level, so the
        // new source has no place for its filled region.
        if (link_table[l].to == timer) link_table[l].from = find_box("ID", "ok");  // no longer under a procedure's WM level
    }
    const std::string shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("新しいソースに無い領域")) << shown;
    EXPECT_NE(std::string::npos, shown.find("\r\n" + std::to_string(line) + "行目")) << shown;
    // A refused reuse leaves the old source byte for byte.
    EXPECT_EQ(old, bytes("p0/work.c"));
}

// A region whose message has a wtype line is asked for by no skeleton:
// filled, it refuses the reuse too.
TEST_F(WorkGen, RegionOfAMessageWithAWtypeLineRefuses)
{
    load_work();
    generate();
    // A region is inserted where the skeleton, going by the wtype line, writes none, so the region
    // is filled but cannot be placed.
    edit("p0/work.c", "\tcase WM_COMMAND:\n\t\tswitch", "\tcase WM_COMMAND:\n\t\t/*AREA:switch*/\n\t\tint x;\n\t\t/*END:switch*/\n\t\tswitch");
    const std::string old = bytes("p0/work.c");
    const std::string shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("新しいソースに無い領域")) << shown;
    EXPECT_EQ(old, bytes("p0/work.c"));
}

TEST_F(WorkGen, RemovedProcedureWithFilledRegionRefuses)
{
    load_work();
    generate();
    // The set_hwndW(IDC_w_sub) that follows picks out Win2Proc's initial region rather than the
    // first window's.
    edit("p0/work.c", "\t/*AREA:initial*/\n\t\n\t/*END:initial*/\n\tswitch(message) {\n\tcase WM_CREATE:\n\t\tset_hwndW(IDC_w_sub",
         "\t/*AREA:initial*/\n\tint two;\n\t/*END:initial*/\n\tswitch(message) {\n\tcase WM_CREATE:\n\t\tset_hwndW(IDC_w_sub");
    const std::string old = bytes("p0/work.c");
    // Renaming the PROC box drops the Win2Proc skeleton that held the filled region.
    set_box_name(find_box("PROC", "Win2Proc"), "Win3Proc");
    const std::string shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("新しいソースに無い領域")) << shown;
    EXPECT_EQ(old, bytes("p0/work.c"));
}

TEST_F(WorkGen, ReuseChecksRefuseWithTheirTextAndLine)
{
    struct reuse_case {
        const char *what, *from, *to, *text;
        // The text whose line the refusal must name. For the unclosed region this is the next AREA
        // line, since the missing END is only noticed there.
        const char *at;  // the line the refusal names
    };
    // Each case breaks exactly one reuse check, starting from a freshly generated source.
    const reuse_case cases[] = {
        {"block comment", "#define\t\tIDC_w_sub", "/* note */\n#define\t\tIDC_w_sub", "AREA,END文以外", "/* note */"},
        {"digit in a marker", "/*AREA:defines*/\n\n/*END:defines*/", "/*AREA:def1*/\n\n/*END:def1*/",
         "AREA,END文以外", "/*AREA:def1*/"},
        {"unclosed region", "/*END:includes*/\n", "", "AREA:～END:の対応", "/*AREA:defines*/"},
        {"switch in #ifdef", "/*AREA:functions*/\n\n", "/*AREA:functions*/\n#ifdef X\nswitch (a) {\n#endif\n",
         "#if,#ifdef～#endif間", "switch (a) {"},
        {"blank before case", "\t\tcase IDC_ok:", "    case IDC_ok:", "タブ以外の文字", "    case IDC_ok:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load_work();
        // The source is removed first so the first generate writes it fresh, whatever the previous
        // case left.
        std::filesystem::remove("p0/work.c");
        generate();
        edit("p0/work.c", c.from, c.to);
        const std::string old = bytes("p0/work.c");
        const std::string shown = generate({IDYES});
        EXPECT_NE(std::string::npos, shown.find(c.text)) << shown;
        const size_t at = old.find(c.at);
        const long line = 1 + std::count(old.begin(), old.begin() + static_cast<long>(at), '\n');
        EXPECT_NE(std::string::npos, shown.find("\r\n" + std::to_string(line) + "行目")) << shown;
        EXPECT_EQ(old, bytes("p0/work.c"));
        // The backup equals the old source even when a check refuses, which shows the backup is
        // written first.
        EXPECT_EQ(old, bytes("work.BK")) << "the backup is written before the checks";
    }
}

TEST_F(WorkGen, RefusalsTouchNothing)
{
    struct refusal_case {
        const char *what;
        void (*change)();
        const char *text;
    };
    // Static because the cases are captureless lambdas turned into plain function pointers; a case
    // that sets it expects that box to be current after the refusal.
    static int made_current;
    const refusal_case cases[] = {
        {"a CASE box", [] { box("CASE3", "", 0, 400, 10, 410); }, "CASEn矩形"},
        {"no WORK box", [] { set_box_kind(0, "BOX"); }, "WORK矩形が見つかりません"},
        {"a missing sub-form", [] { set_para("none.f", find_box("PROC", "Win2Proc"), 1); }, "none.f"},
        {"a WM box two levels below a DEFAULT",
         [] {
             // DEFAULT, then BOX, then WM: the WM box lies two levels below the DEFAULT.
             const int d = box("DEFAULT", "", 160, 400, 230, 410);
             const int b = box("BOX", "", 250, 400, 300, 410);
             const int w = box("WM", "WM_TIMER", 320, 400, 360, 410);
             link(find_box("PROC", "Win2Proc"), d, "on_set");
             link(d, b, "on_set");
             link(b, w, "on_set");
             made_current = d;
         },
         "DEFAULT矩形配下"},
        {"two PROC boxes of one name", [] { set_box_name(find_box("PROC", "Win2Proc"), "Win1Proc"); }, "同じ名前のPROC矩形"},
        {"one FORM under two PROC boxes", [] { set_para("swin1.f", find_box("PROC", "Win2Proc"), 1); }, "二つのPROC矩形"},
        {"a window with no window box",
         [] {
             // swin3.f is removed at the start of every case, so only this case sees it.
             std::filesystem::copy_file("p0/swin2.f", "p0/swin3.f");
             set_para("swin3.f", find_box("PROC", "Win2Proc"), 1);
         },
         "表示するウィンドウがありません"},
        {"a full form stack", [] { fnum = form_stack_cap; }, "スタックが一杯"},
        {"a SOURCE box without a file name", [] { para_clear_line(find_box("SOURCE", "src")); }, "ファイル()をオープン出来ません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("p0/swin3.f");
        load_work();
        // -1 means the case makes no claim about the current box.
        made_current = -1;
        c.change();
        const int stack = fnum;
        capture::boxes.clear();
        // gen_wsrc is called directly with empty names and the current box and link ranges;
        // captured message boxes are joined with "|" to search them.
        gen_wsrc("", "", form_sta, form_num, l_sta, l_num);
        std::string shown;
        for (const auto &b : capture::boxes) shown += b.text + "|";
        EXPECT_NE(std::string::npos, shown.find(c.text)) << shown;
        // Every refusal comes before any file is written.
        EXPECT_FALSE(std::filesystem::exists("p0/work.c"));
        EXPECT_EQ(stack, fnum);
        if (made_current >= 0) {
            EXPECT_EQ(made_current, cur_box);
        }
        // Reset so the full-stack case does not carry over into the next load.
        fnum = 0;
    }
}

TEST_F(WorkGen, AppChildLinkUpwardsRefusesWithTheProcCurrent)
{
    for (int dy : {0, -10}) {
        SCOPED_TRACE(dy);
        // copy_file with default options fails when the target exists, hence the removal first.
        std::filesystem::remove("p0/wapp.f");
        std::filesystem::copy_file(samples + "wapp.f", "p0/wapp.f");
        std::string app = bytes("p0/wapp.f");
        // w_sub (y 60) becomes level with or above its parent w_main (y 10)
        const size_t at = app.find("     100\t  60\t 160\t  90\tswin2");
        ASSERT_NE(std::string::npos, at);
        app.replace(at, 28, "     100\t" + std::string(dy == 0 ? "  10\t 160\t  40" : "   0\t 160\t  30") + "\tswin2");
        write_file("p0/wapp.f", app);
        load_work();
        const std::string shown = generate();
        EXPECT_NE(std::string::npos, shown.find("上下位置関係が逆さ")) << shown;
        // The refusal leaves the WinMain PROC box current, where the faulty link starts.
        EXPECT_EQ(find_box("PROC", "WinMain"), cur_box);
        EXPECT_FALSE(std::filesystem::exists("p0/work.c"));
    }
}

TEST_F(WorkGen, TheFormIsLeftAsItWas)
{
    load_work();
    // A form name, current box and current link are set so the test can see that generation puts
    // all three back.
    copy_bounded(cur_form_name, sizeof cur_form_name, "work.f");
    set_cur_box(find_box("ID", "quit"));
    cur_link = 3;
    std::vector<std::string> links;
    // Links are recorded as from>to pairs, which also catches links that generation moves or adds
    // and then removes.
    for (int l = l_sta; l < l_num; ++l) links.push_back(std::to_string(link_table[l].from) + ">" + std::to_string(link_table[l].to));
    const int boxes = form_num, sta = form_sta, lnum = l_num;
    generate();
    std::vector<std::string> after;
    for (int l = l_sta; l < l_num; ++l) after.push_back(std::to_string(link_table[l].from) + ">" + std::to_string(link_table[l].to));
    EXPECT_EQ(links, after);
    EXPECT_STREQ("work.f", cur_form_name);
    EXPECT_EQ(find_box("ID", "quit"), cur_box);
    EXPECT_EQ(3, cur_link);
    EXPECT_EQ(boxes, form_num);
    EXPECT_EQ(sta, form_sta);
    EXPECT_EQ(lnum, l_num);
    // Generation pushes forms on the stack; an empty stack afterwards means every push was popped.
    EXPECT_EQ(0, fnum);
    EXPECT_EQ(boxes, gen_range.end_box);
}

TEST_F(WorkGen, NoAndNoStopsThatFileOnly)
{
    load_work();
    generate();
    const std::string old = bytes("p0/work.c");
    edit("p0/work.c", "#define\t\tIDC_w_sub", "#define MARK 1\n#define\t\tIDC_w_sub");
    const std::string marked = bytes("p0/work.c");
    // The first IDNO declines reuse and the second declines overwriting, so generation stops and
    // the edited source stays.
    const std::string shown = generate({IDNO, IDNO});
    EXPECT_NE(std::string::npos, shown.find("壊しますが")) << shown;
    EXPECT_NE(std::string::npos, shown.find("ソースの生成を中止します")) << shown;
    EXPECT_EQ(marked, bytes("p0/work.c"));
    // Declining reuse but accepting the overwrite writes a new source without a backup.
    generate({IDNO, IDYES});
    EXPECT_EQ(old, bytes("p0/work.c")) << "overwritten afresh";
    EXPECT_FALSE(std::filesystem::exists("work.BK"));
}

TEST_F(WorkGen, SourceInTheSecondSlotIsAskedBackedUpAndReplacedThere)
{
    load_work();
    generate();
    // With the source only in p1, the search must find it there rather than create one in p0.
    std::filesystem::rename("p0/work.c", "p1/work.c");
    edit("p1/work.c", "/*AREA:includes*/\n\n", "/*AREA:includes*/\n#include <stdio.h>\n");
    const std::string old = bytes("p1/work.c");
    const std::string shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("(work.c)を流用")) << shown;
    EXPECT_EQ(old, bytes("p1/work.c"));
    EXPECT_EQ(old, bytes("work.BK"));
    // Replaced in the slot where it was found, with nothing written to p0.
    EXPECT_FALSE(std::filesystem::exists("p0/work.c"));
}

// A source found in the second folder slot: the questions, a refusal of
// its reuse and a failed replacement name it as its SOURCE box does, not by
// the slot it was found in.
TEST_F(WorkGen, QuestionsAndRefusalsNameTheSourceAsItsBoxDoes)
{
    load_work();
    generate();
    std::filesystem::rename("p0/work.c", "p1/work.c");
    const std::string generated = bytes("p1/work.c");
    const std::string region = "/*AREA:includes*/\n";
    // Inserts a block comment into the includes region, so the reuse check refuses at that line.
    const std::string with_comment = std::string(generated).replace(generated.find(region), region.size(), region + "/* note */\n");
    const std::string comment_line =
        std::to_string(std::count(with_comment.begin(), with_comment.begin() + with_comment.find("/* note */"), '\n') + 1);
    const struct {
        const char *what;
        const std::string &source;
        std::vector<int> answers;
        std::string text;
        // A directory named as the replacement's temporary makes writing it fail after the answers
        // are given.
        bool temp_blocked;  // the replacement's temporary cannot be written
    } cases[] = {
        {"reuse", generated, {IDYES},
         "ソースファィル(work.c)を流用しますが、よろしいですか？\r\nはいのとき、バックアップソースファイルはwork.BKになります\r\n"
         "いいえのとき、新規に作成します|", false},
        {"overwrite", generated, {IDNO, IDNO}, "|既存のソースファィル(work.c)を壊しますが、よろしいですか？|", false},
        {"refusal", with_comment, {IDYES},
         "|流用ソースファイル(work.c)に異常があります、流用は出来ません、\r\nAREA,END文以外の/*...*/型のコメントがあります、"
         "ソースを見直して下さい\r\n" + comment_line + "行目の近辺に問題があります|", false},
        {"unreplaceable", generated, {IDNO, IDYES}, "|ファイル(work.c)をオープン出来ません|", true},
    };
    for (const auto &c : cases) {
        // remove_all because an earlier case leaves the temporary as a directory.
        std::filesystem::remove_all("p1/work.c.$$$");
        if (c.temp_blocked) std::filesystem::create_directory("p1/work.c.$$$");
        write_file("p1/work.c", c.source);
        load_work();
        const std::string shown = generate(c.answers);
        EXPECT_NE(std::string::npos, shown.find(c.text)) << c.what << ": " << shown;
        // The source is named plainly, as its SOURCE box writes it, and never with the slot
        // prefix.
        EXPECT_EQ(std::string::npos, shown.find("1:work.c")) << c.what;
    }
}

TEST_F(WorkGen, AbsentSourceIsCreatedUnaskedAndAHomeFileOutsideTheSlotsStays)
{
    // A work.c in the working folder is outside the slots: the search does not find it, and
    // generation neither asks about it nor overwrites it.
    write_file("work.c", "home\n");
    load_work();
    EXPECT_EQ("", generate());
    EXPECT_TRUE(std::filesystem::exists("p0/work.c"));
    EXPECT_EQ("home\n", bytes("work.c"));
    std::filesystem::remove("work.c");
}

TEST_F(WorkGen, UnwritableBackupLeavesSourceAndOldBackup)
{
    load_work();
    generate();
    const std::string old = bytes("p0/work.c");
    // A directory at work.BK cannot be opened as a file, so the backup fails and reuse stops
    // before the source is touched.
    std::filesystem::create_directory("work.BK");
    std::string shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("ファイル(work.BK)をオープン出来ません")) << shown;
    EXPECT_EQ(old, bytes("p0/work.c"));
    std::filesystem::remove_all("work.BK");

    // Here the old backup is a file, and the blocked temporary must leave it unchanged.
    write_file("work.BK", "previous\n");
    std::filesystem::create_directory("work.BK.tmp");
    shown = generate({IDYES});
    EXPECT_NE(std::string::npos, shown.find("ファイル(work.BK)をオープン出来ません")) << shown;
    EXPECT_EQ(old, bytes("p0/work.c"));
    EXPECT_EQ("previous\n", bytes("work.BK"));
    std::filesystem::remove_all("work.BK.tmp");
}

TEST_F(WorkGen, CutLoadRefusesReuse)
{
    // More than 100000 lines, or a 0x1A byte partway through; either way the loader stops early
    // and the reuse is refused.
    const std::string many(100001, '\n');
    const std::string ctrl_z = "int a;\n\x1a" "int b;\n";
    for (const std::string *text : {&many, &ctrl_z}) {
        load_work();
        write_file("p0/work.c", *text);
        const std::string shown = generate({IDYES});
        EXPECT_NE(std::string::npos, shown.find("流用は出来ません")) << shown.substr(0, 300);
        // The refusal leaves the cut source untouched.
        EXPECT_EQ(*text, bytes("p0/work.c"));
    }
}

}  // namespace

namespace {

// The window function of the second window for a FORM box's geometry and
// a WNDCLASS box, with and without full_as_centering.
TEST_F(WorkGen, GeometryAndWindowClassOfAWindow)
{
    struct geometry_case {
        int full_as_centering;
        // Four texts the whole source must contain for this setting.
        const char *const texts[4];
    };
    const geometry_case cases[] = {
        {0,
         {"#define W(w_x)     ((int)(((long)(w_x))*wf/wb))\n", "static int wf, wb;\n", "\twb = 300;\n\twf = rc.right - rc.left;\n",
          "\t\twf,                     // initial x size\n"}},
        {1, {"#define W(w_x)     (w_x)\n", "\tint w;\n", "\tw = rc.right - rc.left;\n\tw = w/2 - 300/2;\n",
             "\t\tw,                     // initial x position\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.full_as_centering);
        std::filesystem::remove("p0/work.c");
        // The caption becomes a quoted string and the geometry becomes FULL 5 300 200; the test
        // expects 5 as the initial y position and 300 in the width setup.
        edit("p0/swin2.f", "- サブ画面 - CENTERING CENTERING 300 200", "- \"サブ\" - FULL 5 300 200");
        // Adds a WNDCLASS box to the second window's form, placed before the links section.
        edit("p0/swin2.f", "#L2", "      10\t  90\t 110\t 100\tWNDCLASS  \t          \n#L2");
        // The last box's line follows the empty lines of the two SET boxes.
        edit("p0/swin2.f", "メモ WS_CHILD|WS_VISIBLE|WS_BORDER\n\n\n",
             "メモ WS_CHILD|WS_VISIBLE|WS_BORDER\n\n\n\"CS_OWNDC\" omit 8 \"\" omit omit omit\n");
        load_work();
        full_as_centering = c.full_as_centering;
        generate();
        const std::string text = bytes("p0/work.c");
        // The WNDCLASS fields and the caption are looked for only within swin2's own window
        // function.
        const std::string part = text.substr(text.find("HWND swin2(HWND"));
        for (const char *t : c.texts) EXPECT_NE(std::string::npos, text.find(t)) << t;
        for (const char *t : {"\t\twndclass.style         = CS_OWNDC;\n", "\t\twndclass.cbClsExtra    = 0;\n",
                              "\t\twndclass.cbWndExtra    = 8;\n", "\t\twndclass.hIcon         = LoadIcon(NULL,IDI_APPLICATION);\n",
                              "\t\t\"サブ\",                  // window caption\n", "\t\t5,                     // initial y position\n"}) {
            EXPECT_NE(std::string::npos, part.find(t)) << t;
        }
        // Both the form and full_as_centering are reset so the next case edits the shipped form
        // again.
        std::filesystem::remove("p0/swin2.f");
        std::filesystem::copy_file(samples + "swin2.f", "p0/swin2.f");
        full_as_centering = 0;
    }
}

// Text that would not compile as the literal rules have it: a user-kind
// box's line, WM_SYSCOMMAND without a wtype line.
TEST_F(WorkGen, MendedTextCompiles)
{
    // A box of a user kind. Removing wtype.dat leaves no message with a wtype line, so WM_COMMAND
    // and WM_SYSCOMMAND both fall back to their defaults.
    edit("p0/swin2.f", "#L2", "      10\t  90\t 110\t 100\tmykind    \tu1        \n#L2");
    std::filesystem::remove("p0/wtype.dat");
    load_work();
    generate();
    const std::string text = bytes("p0/work.c");
    EXPECT_NE(std::string::npos, text.find("\ttbl_swin2[m].hwnd = mykind(hwnd, &workc[u1]")) << "no stray *";
    EXPECT_NE(std::string::npos, text.find("\tcase WM_SYSCOMMAND:\n\t\tswitch (wParam) {\n\t\tcase IDM_m_open:\n"));
    // The user kind must not create a ControlProc whose signature starts with a tab.
    EXPECT_EQ(std::string::npos, text.find("static long FAR PASCAL\n\tControlProc"));
    EXPECT_NE(std::string::npos, text.find("\tcase WM_COMMAND:\n\t\t/*AREA:switch*/\n")) << "no wtype line: the region";
}

size_t stars(const std::string &text)
{
    size_t n = 0;
    // Counts every "★". Restarting one byte past a match is enough, because find cannot match
    // again inside the same multibyte character.
    for (size_t at = text.find("★"); at != std::string::npos; at = text.find("★", at + 1)) ++n;
    return n;
}

// A box of a user kind, alone or repeated, is written as the form says,
// with lines that use what only the application sources define: the box
// and its kind are named with "★" on the CODE output, once.
TEST_F(WorkGen, UserKindBoxIsNamed)
{
    const struct {
        const char *form, *from, *to, *box, *line;
    } cases[] = {
        {"swin2.f", "#L2", "      10\t  90\t 110\t 100\tmykind    \tu1        \n#L2", "u1",
         "\ttbl_swin2[m].hwnd = mykind(hwnd, &workc[u1]"},
        {"swin1.f", "BUTTON    \tcell", "mykind    \tcell", "cell", "\thwndc[cell+_x+3*_y] = mykind(hwnd, &workc[cell+_x+3*_y]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Each case starts from the shipped form and puts it back afterwards.
        write_file(std::string("p0/") + c.form, file_text(samples + c.form));
        edit(std::string("p0/") + c.form, c.from, c.to);
        std::filesystem::remove("p0/work.c");
        load_work();
        // Stars already on the output are counted first, so only the line added by this generation
        // is checked.
        const size_t before = stars(output());
        generate();
        const std::string shown = output();
        // The message names the box twice and the kind once.
        const std::string named = std::string("★矩形(") + c.box + ")の種別(mykind)の生成行はworkc,hwndc,Tavir_up_object,"
                                  "Tavir_up_workと名前(" + c.box + ")を使いますが、WORKソースはこれらを定義しません";
        EXPECT_NE(std::string::npos, shown.find(named)) << shown;
        EXPECT_EQ(before + 1, stars(shown)) << "one line: " << shown;
        EXPECT_NE(std::string::npos, bytes("p0/work.c").find(c.line));
        write_file(std::string("p0/") + c.form, file_text(samples + c.form));
    }
}

// The WM_SYSCOMMAND branch switches on wParam & 0xFFF0: the menu ids are
// defined as multiples of 16 below the system's commands at 0xF000, so each
// item keeps a value of its own under the mask, and an SC_ name stands as
// it is, undefined.
TEST_F(WorkGen, MenuIdsKeepTheirOwnValueUnderTheSystemCommandMask)
{
    load_work();
    generate();
    const std::string text = bytes("p0/work.c");
    // Switching on the masked wParam, so the menu ids must survive the mask.
    ASSERT_NE(std::string::npos, text.find("\tcase WM_SYSCOMMAND:\n\t\tswitch (wParam & 0xFFF0) {\n"));
    std::vector<int> seen;
    for (const char *name : {"IDM_m_open", "IDM_m_save"}) {
        const size_t at = text.find(std::string("#define\t\t") + name + " ");
        ASSERT_NE(std::string::npos, at) << name;
        // atoi skips the blanks after the tab that ends the name, and parses the value of the
        // #define.
        const int value = atoi(text.c_str() + text.find('\t', at + 10));
        EXPECT_EQ(value, value & 0xFFF0) << name;
        EXPECT_LT(value, 0xF000) << name;
        EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), value)) << name << " " << value;
        seen.push_back(value);
    }
    // Two items, spaced 16 apart from 0.
    EXPECT_EQ((std::vector<int>{0, 16}), seen);
    // SC_ names come from the system headers, so the source defines none.
    EXPECT_EQ(std::string::npos, text.find("#define\t\tSC_CLOSE"));
}

// Without a WM_DESTROY box the old WM_DESTROY branch is carried, or the
// default one written when the old source has none.
TEST_F(WorkGen, DefaultDestroyBranch)
{
    load_work();
    generate();
    const std::string branch = "\tcase WM_DESTROY:\n\t\tPostQuitMessage (0); // 暫定\n\t\tbreak;\n\tcase WM_PAINT:";
    // A changed WM_DESTROY branch must be carried across the reuse as it is.
    edit("p0/work.c", branch, "\tcase WM_DESTROY:\n\t\tPostQuitMessage (1);\n\t\tbreak;\n\tcase WM_PAINT:");
    generate({IDYES});
    EXPECT_NE(std::string::npos, bytes("p0/work.c").find("\t\tPostQuitMessage (1);\n\t\tbreak;\n\tcase WM_PAINT:"));
    // Without any old WM_DESTROY branch, the next reuse writes the default one again.
    edit("p0/work.c", "\tcase WM_DESTROY:\n\t\tPostQuitMessage (1);\n\t\tbreak;\n\tcase WM_PAINT:", "\tcase WM_PAINT:");
    generate({IDYES});
    EXPECT_NE(std::string::npos, bytes("p0/work.c").find(branch));
}

}  // namespace

namespace {

// A filled branch whose ID box is gone is dropped and named with "★" on
// the CODE output; carried and unfilled branches are not named.
TEST_F(WorkGen, DroppedFilledBranchIsNamed)
{
    load_work();
    generate();
    edit("p0/work.c", "\t\tcase IDC_quit:\n\t\t\tbreak;\n", "\t\tcase IDC_quit:\n\t\t\tDestroyWindow(hwnd);\n\t\t\tbreak;\n");
    const std::string old = bytes("p0/work.c");
    const size_t at = old.find("\t\tcase IDC_quit:");
    const long line = 1 + std::count(old.begin(), old.begin() + static_cast<long>(at), '\n');
    generate({IDYES});
    // While the ID box stands, the filled branch is carried and nothing is marked.
    EXPECT_EQ(std::string::npos, output().find("★")) << output();
    const int quit = find_box("ID", "quit");
    for (int l = l_sta; l < l_num; ++l) {
        // -1 as the source of the link cuts quit off from WM_COMMAND, so its branch has no place
        // in the new source.
        if (link_table[l].to == quit) link_table[l].from = -1;
    }
    generate({IDYES});
    EXPECT_EQ(std::string::npos, bytes("p0/work.c").find("IDC_quit:"));
    const std::string shown = output();
    EXPECT_NE(std::string::npos, shown.find("★")) << shown;
    // The dropped branch is named by its line in the old source and its case label.
    EXPECT_NE(std::string::npos, shown.find(std::to_string(line) + "行目のIDC_quit:")) << shown;
    EXPECT_EQ(shown.find("★"), shown.rfind("★")) << "one line: " << shown;
}

// An ID box for a control that no window's form has would label its
// branch with an IDC_ identifier nobody defines: the source is written as
// the form says, and the box and the identifier are named with "★" on the
// CODE output; the boxes of the sample's controls are not named.
TEST_F(WorkGen, IdBoxWithoutItsControlIsNamed)
{
    load_work();
    generate();
    EXPECT_EQ(std::string::npos, output().find("★")) << output();
    const int save = box("ID", "save", 250, 180, 300, 200);
    // An ID box hung from WM_COMMAND for a control that no window's form has.
    link(find_box("WM", "WM_COMMAND"), save, "on_set");
    std::filesystem::remove("p0/work.c");
    generate();
    const std::string shown = output();
    EXPECT_NE(std::string::npos, shown.find("★ID矩形(save)の制御ID(IDC_save)が定義されません")) << shown;
    EXPECT_EQ(shown.find("★"), shown.rfind("★")) << "one line: " << shown;
    const std::string text = bytes("p0/work.c");
    EXPECT_NE(std::string::npos, text.find("\t\tcase IDC_save:\n\t\t\tbreak;\n"));
    // The branch label is written, but IDC_save stays undefined.
    EXPECT_EQ(std::string::npos, text.find("#define\t\tIDC_save"));
}

// A form drawn top-down (WORK above SOURCE) or without a SOURCE box writes
// no file, and the CODE output says why in one line.
TEST_F(WorkGen, NoRootSourceBoxIsSaid)
{
    const struct {
        const char *name;
        bool source_kept;
        const char *said;
    } cases[] = {
        {"below WORK", true, "★SOURCE矩形(src)には上位矩形があるので"},
        {"none", false, "★SOURCE矩形が無いので"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load_work();
        const int src = find_box("SOURCE", "src");
        // A link from WORK puts SOURCE below it. Otherwise the box's kind is changed so the form
        // has no SOURCE box at all.
        if (c.source_kept) link(find_box("WORK", ""), src, "on_set");
        else copy_bounded(box_table[src].kind, sizeof box_table[src].kind, "STRING");
        std::filesystem::remove("p0/work.c");
        const size_t before = stars(output());
        generate();
        EXPECT_FALSE(std::filesystem::exists("p0/work.c"));
        const std::string shown = output();
        EXPECT_NE(std::string::npos, shown.find(c.said)) << shown;
        // Exactly one new starred line for each refusal.
        EXPECT_EQ(before + 1, stars(shown)) << "one line: " << shown;
    }
}

}  // namespace
