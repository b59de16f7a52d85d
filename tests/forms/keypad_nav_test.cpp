// The keypad walk: keys with and without the extended bit and a current box,
// the refusals, the target text of the box-in-target key and the editor call.
#include "forms/keypad_nav.h"

#include <string>
#include <vector>

#include "forms/find_box.h"
#include "forms/form_state.h"
#include "shell/msgbox.h"
#include "shell/params.h"
#include "shell/winmsg.h"
#include "tests/forms/form_fixture.h"

namespace {

// Counts calls of the clear_occurrence hook. SetUp zeroes it so that each test can count how many
// target searches ran.
int occurrence_clears;
// Installed as form_hooks.clear_occurrence, so any step that clears the occurrence mark shows up
// as a rise in occurrence_clears.
void note_clear() { ++occurrence_clears; }

// Gives each test a fresh target field, made of an edit and a list, and a form window whose
// redraws the captures record.
class KeypadNav : public FormTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the model and captures are already reset before the target
        // field and the hook are installed.
        FormTest::SetUp();
        // Pairs the edit that the target text is read from with the list that a searched target is
        // added to.
        target_field = {capture::new_edit(), capture::new_list()};
        form = capture::new_edit();
        occurrence_clears = 0;
        form_hooks.clear_occurrence = note_clear;
    }
    // Restores a default-constructed hooks record so that later fixtures never reach note_clear.
    void TearDown() override { form_hooks = form_hooks_rec{}; }

    // press passes a null first handle and the fixture's form, and lparam defaults to 0, so the
    // extended bit is clear unless a test passes key_extended. The result is 1 when the step
    // handled the key and 0 when it leaves the key to the caller.
    int press(unsigned key, intptr_t lparam = 0) { return keypad_nav_step(nullptr, form, key, lparam); }
    // Gives an empty string when no message box was shown, so a test can compare without first
    // checking for emptiness.
    static std::string last_box() { return capture::boxes.empty() ? "" : capture::boxes.back().text; }
    // Returns a reference, so assigning to it sets what the target edit holds before a key is
    // pressed.
    static std::string &target_text() { return capture::edit_text(target_field.edit); }

    win_handle form = nullptr;
};

// One row of the key table: a key code and the search mode nav_key_row should give it.
struct key_case {
    unsigned key;
    int mode;
};

TEST_F(KeypadNav, EveryKeypadKeyHasItsMode)
{
    // Each arrow or page key shares a mode with a numpad digit. For example, key_up and numpad 8
    // both find the parent, key_left and numpad 4 both go back, and key_delete and key_decimal
    // both find the next root of any name.
    const key_case cases[] = {
        {key_up, find_parent},           {key_numpad0 + 8, find_parent},      {key_end, find_next_caller},
        {key_down, find_next_caller},    {key_numpad0 + 1, find_next_caller}, {key_numpad0 + 2, find_next_caller},
        {key_clear, find_next_root},     {key_home, find_next_root},          {key_numpad0 + 5, find_next_root},
        {key_numpad0 + 7, find_next_root}, {key_left, find_back},             {key_numpad0 + 4, find_back},
        {key_right, find_next_called},   {key_prior, find_next_called},       {key_numpad0 + 6, find_next_called},
        {key_numpad0 + 9, find_next_called}, {key_insert, find_first},        {key_numpad0, find_first},
        {key_next, find_child},          {key_numpad0 + 3, find_child},       {key_delete, find_next_root_any},
        {key_decimal, find_next_root_any},
    };
    for (const auto &c : cases) {
        const nav_key_rec *row = nav_key_row(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->mode, c.mode) << c.key;
    }
    // Return and letter keys have no row, so nav_key_row gives null for keys the walk does not
    // handle.
    EXPECT_EQ(nav_key_row(key_return), nullptr);
    EXPECT_EQ(nav_key_row('A'), nullptr);
}

TEST_F(KeypadNav, ExtendedKeysAreLeftToTheCaller)
{
    box("BOX", "f", 10, 10, 20, 20);
    cur_box = 0;
    // key_up has a row, but it still returns 0 when lparam carries the extended bit. Return and a
    // letter return 0 because they have no row, and none of the three shows a message box.
    EXPECT_EQ(press(key_up, key_extended), 0);
    EXPECT_EQ(press(key_return, 0), 0);
    EXPECT_EQ(press('A'), 0);
    EXPECT_TRUE(capture::boxes.empty());
}

TEST_F(KeypadNav, KeysThatNeedACurrentBoxSaySoWithoutOne)
{
    // One box exists but cur_box is left unset, so every key that needs a current box reports its
    // absence.
    box("BOX", "f", 10, 10, 20, 20);
    // Each of these six keys refuses to act without a current box. It shows one message with the
    // common caption and still returns 1, because the key was handled.
    for (unsigned key : {key_up, key_down, key_home, key_left, key_right, key_next}) {
        capture::boxes.clear();
        EXPECT_EQ(press(key), 1);
        EXPECT_EQ(last_box(), "カレント矩形が有りません");
        EXPECT_EQ(capture::boxes.back().caption, msg_caption_text);
    }
    capture::boxes.clear();
    EXPECT_EQ(press(key_delete), 1);  // the next root needs none
    // After delete, the first box becomes current and the form is redrawn exactly once, with no
    // message.
    EXPECT_EQ(cur_box, 0);
    EXPECT_TRUE(capture::boxes.empty());
    ASSERT_EQ(capture_forms::redraws.size(), 1u);
    EXPECT_EQ(capture_forms::redraws[0], form);
}

TEST_F(KeypadNav, FailedStepsShowTheirRefusal)
{
    // A lone box is its own root and has no parent, children or callers, so every search from it
    // fails.
    const int root = box("BOX", "f", 10, 10, 20, 20);
    cur_box = root;
    EXPECT_EQ(press(key_up), 1);  // no parent: no message
    EXPECT_TRUE(capture::boxes.empty());
    // A failed next-caller search shows a message box with the warning caption and the hand icon.
    EXPECT_EQ(press(key_down), 1);
    EXPECT_EQ(last_box(), "外に下位矩形のある矩形はありません");
    EXPECT_EQ(capture::boxes.back().caption, "TAVIR警告画面");
    EXPECT_EQ(capture::boxes.back().style, static_cast<unsigned>(MB_ICONHAND));
    // Numpad 9 searches for the next called box, and its refusal text differs from the caller one.
    EXPECT_EQ(press(key_numpad0 + 9), 1);
    EXPECT_EQ(last_box(), "外に上位矩形のある矩形はありません");
    EXPECT_EQ(press(key_home), 1);
    EXPECT_EQ(last_box(), "外に同一オブジェクト名を持つ先頭矩形はありません");
    EXPECT_EQ(press(key_delete), 1);
    EXPECT_EQ(last_box(), "外に先頭矩形はありません");
    // None of the failed steps redraws the form.
    EXPECT_TRUE(capture_forms::redraws.empty());
}

TEST_F(KeypadNav, TheTargetKeysNeedATargetText)
{
    box("BOX", "f", 10, 10, 20, 20);
    cur_box = 0;
    // Target text made only of a space and a tab counts as no target at all.
    target_text() = " \t";
    // Insert and key_next both read the target field, so both refuse when it is blank.
    EXPECT_EQ(press(key_insert), 1);
    EXPECT_EQ(last_box(), "対象欄に関数または変数が指定されていません");
    EXPECT_EQ(press(key_next), 1);
    EXPECT_EQ(last_box(), "対象欄に関数または変数が指定されていません");
    // A target that names no box gives a message quoting the name.
    target_text() = "nothing";
    EXPECT_EQ(press(key_next), 1);
    EXPECT_EQ(last_box(), "指定のオブジェクト名(nothing)を持つ矩形は見つかりません");
    EXPECT_EQ(capture::boxes.back().caption, msg_caption_text);
}

TEST_F(KeypadNav, InsertSearchesThePreparedTargetAndKeepsItInTheList)
{
    box("BOX", "main", 10, 10, 20, 20);
    const int header = box("BOX", "stdio.h", 30, 10, 40, 20);
    // The target is trimmed and, because the name holds a '.', lowered before searching, so "
    // STDIO.H " finds the box named stdio.h. The list keeps the trimmed text "STDIO.H" as typed.
    target_text() = " STDIO.H ";
    EXPECT_EQ(press(key_insert), 1);
    EXPECT_EQ(cur_box, header);
    // A successful insert search also sets last_up_left to 1 and clears the occurrence mark once.
    EXPECT_EQ(last_up_left, 1);
    EXPECT_EQ(occurrence_clears, 1);
    EXPECT_EQ(capture::list_items(target_field.list), (std::vector<std::string>{"STDIO.H"}));
    // The prefix up to the colon is dropped, so "3:main" finds box 0. Numpad 0 searches the same
    // way as insert.
    target_text() = "3:main";
    EXPECT_EQ(press(key_numpad0), 1);
    EXPECT_EQ(cur_box, 0);
    target_text() = "3:none";
    EXPECT_EQ(press(key_insert), 1);
    EXPECT_EQ(last_box(), "指定のオブジェクト名(none)を持つ矩形は見つかりません");
    // A failed search clears the occurrence mark as well, which brings the count to 2.
    EXPECT_EQ(occurrence_clears, 2);
}

TEST_F(KeypadNav, PreparingATargetLowersAFileNameButNotATrailByte)
{
    char text[100];
    copy_bounded(text, sizeof text, "アA.H");  // the trail byte of "ア" is 'A'
    // Lowering skips the second byte of a double-byte character, so only the single-byte 'A' and
    // 'H' change.
    prepare_target_text(text, sizeof text);
    EXPECT_STREQ(text, "アa.h");
    // Everything up to and including the colon is dropped, so "12(3):func" leaves "func".
    copy_bounded(text, sizeof text, "12(3):func");
    prepare_target_text(text, sizeof text);
    EXPECT_STREQ(text, "func");
}

TEST_F(KeypadNav, EnterNeedsACurrentTreeBox)
{
    // Box 0 is a COMMENT, which is no tree box. The HBOX at index 1 takes its shown name and kind
    // from its parameter, here YBOX.
    box("COMMENT", "", 10, 10, 20, 20);
    box("HBOX", "h", 30, 10, 40, 20, "\"x.h\" YBOX");
    // With no current box, the check returns 1 and shows the no-current-box message.
    EXPECT_EQ(keypad_enter_check(nullptr), 1);
    EXPECT_EQ(last_box(), "カレント矩形が有りません");
    cur_box = 0;
    // A COMMENT as the current box is refused with the not-a-function-tree message.
    EXPECT_EQ(keypad_enter_check(nullptr), 1);
    EXPECT_EQ(last_box(), "関数ツリー以外では使用出来ません");
    cur_box = 1;
    // A result of 0 lets Enter go on to its route.
    EXPECT_EQ(keypad_enter_check(nullptr), 0);
}

// Describes one box by kind, name and parameter, together with the route keypad_enter_route should
// pick for it.
struct route_case {
    const char *kind, *name, *para;
    int route;
};

// A name with a '.' is a file before a BOX or YBOX is a function: the tree
// names an included header by its file name.
TEST_F(KeypadNav, EnterOpensAFileNameBeforeAFunction)
{
    // A name with a '.' opens a file whatever the kind. Without a '.', BOX and YBOX open a
    // function while RBOX and BBOX open an entry. An HBOX is judged by the name and kind in its
    // parameter, so "x.h" opens a file and "run" YBOX opens a function.
    const route_case cases[] = {
        {"BOX", "sales.h", "", enter_file},    {"YBOX", "util.c", "", enter_file},
        {"RBOX", "stdio.h", "", enter_file},   {"HBOX", "h", "\"x.h\" BOX", enter_file},
        {"BOX", "main", "", enter_function},   {"YBOX", "report", "", enter_function},
        {"HBOX", "h", "\"run\" YBOX", enter_function},
        {"RBOX", "loop", "", enter_entry},     {"BBOX", "printf", "", enter_entry},
    };
    for (const route_case &c : cases) {
        // Each row adds a new box and routes by that box's index.
        const int i = box(c.kind, c.name, 10, 10, 20, 20, c.para);
        EXPECT_EQ(keypad_enter_route(i), c.route) << c.kind << " " << c.name;
    }
}

// An option string and the full command line editor_call_text should build with it.
struct editor_case {
    const char *option;
    const char *expect;
};

TEST_F(KeypadNav, TheEditorCallNeverTakesTheOptionAsAFormat)
{
    // editor and option are globals shared with other tests, so they are saved here and restored
    // at the end.
    char saved_editor[sizeof editor], saved_option[sizeof option];
    copy_bounded(saved_editor, sizeof saved_editor, editor);
    copy_bounded(saved_option, sizeof saved_option, option);
    copy_bounded(editor, sizeof editor, "C:\\Hidemaru\\Hidemaru.exe");
    // %d is replaced by the line number only when it is the option's sole conversion, so /j%d
    // becomes /j12. Any other % sequence leaves the whole option literal. An empty option leaves
    // two spaces. The editor path and the directory-joined file path are each quoted.
    const editor_case cases[] = {
        {"/j%d", "\"C:\\Hidemaru\\Hidemaru.exe\" /j12 \"src\\a.c\""},
        {"%s%s%n", "\"C:\\Hidemaru\\Hidemaru.exe\" %s%s%n \"src\\a.c\""},
        {"/j%d,%x", "\"C:\\Hidemaru\\Hidemaru.exe\" /j%d,%x \"src\\a.c\""},
        {"", "\"C:\\Hidemaru\\Hidemaru.exe\"  \"src\\a.c\""},
    };
    char out[editor_cmd_size];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        copy_bounded(option, sizeof option, c.option);
        EXPECT_EQ(editor_call_text(out, sizeof out, 12, "src", "a.c"), 0);
        EXPECT_STREQ(out, c.expect);
    }
    // With an empty directory the file path is used alone, without a joining backslash.
    copy_bounded(option, sizeof option, "/j%d");
    EXPECT_EQ(editor_call_text(out, sizeof out, 1, "", "C:\\x\\b.h"), 0);
    EXPECT_STREQ(out, "\"C:\\Hidemaru\\Hidemaru.exe\" /j1 \"C:\\x\\b.h\"");
    // A 990-character name is too long for out, so the call returns 1 and leaves out empty rather
    // than truncated.
    const std::string long_name(990, 'n');
    EXPECT_EQ(editor_call_text(out, sizeof out, 1, "src", long_name.c_str()), 1);
    EXPECT_STREQ(out, "");
    copy_bounded(editor, sizeof editor, saved_editor);
    copy_bounded(option, sizeof option, saved_option);
}

}  // namespace
