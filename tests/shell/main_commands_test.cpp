// The main screen's window-free commands: the kind of a category entry, the
// editor's command line from any option pattern, and the project-file
// commands on the home folder with missing backups and failing writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/main_commands.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/params.h"
#include "shell/screens.h"
#include "shell/sysmenus.h"
#include "shell/stacks.h"
#include "shell/text.h"
#include "shell/winmsg.h"
#include "tests/shell/shell_fixture.h"

using fixture::exists;
using fixture::read_file;
using fixture::write_file;

namespace {

// Traced from the cases: an upper-case letter with a colon is a full path, while "c:" and "0:"
// prefixes still count as source. Any real backslash means a folder. ".f" in either case is a
// form. Only ".vok" or ".VOK" is calc, so "Vok" is other. A bare ".f" or an unknown extension is
// other.
TEST(MainCommands, EntryKinds)
{
    const struct {
        const char *text;
        int kind;
    } cases[] = {
        {"", entry_empty},           {"C:\\src\\a.c", entry_full_path}, {"Z:x.f", entry_full_path},
        {"sub\\a.c", entry_folder},  {"\\a.f", entry_folder},          {"0:main.c", entry_source},
        {"c:main.c", entry_source},  {"*.c*", entry_source},           {"x.java", entry_source},
        {"form.f", entry_form},      {"0:FORM.F", entry_form},         {"run.vok", entry_calc},
        {"RUN.VOK", entry_calc},     {"run.Vok", entry_other},         {"readme.txt", entry_other},
        {".f", entry_other},         {"x.cc", entry_other},            {"日本.f", entry_form},
        // the second byte of ソ, 表 and 予 is a backslash, no folder
        {"表示処理.cpp", entry_source}, {"表示画面.f", entry_form},     {"予算表.vok", entry_calc},
        {"0:表示処理.cpp", entry_source}, {"ソース.c", entry_source},  {"ソース\\表示.c", entry_folder},
        {"予\\a.f", entry_folder},
    };
    for (const auto &c : cases) EXPECT_EQ(c.kind, classify_entry(c.text)) << c.text;
    // entry_refusal gives the warning for the kinds that cannot be opened, and null for a kind
    // that can.
    EXPECT_STREQ("カテゴリ欄にドライブやディレクトリは指定出来ません\n", entry_refusal(entry_folder));
    EXPECT_STREQ("カテゴリ欄が空欄です、何か指定して下さい\n", entry_refusal(entry_empty));
    EXPECT_STREQ("カテゴリ欄中のフルパスのファイルは開くことが出来ません\n", entry_refusal(entry_full_path));
    EXPECT_EQ(nullptr, entry_refusal(entry_form));
}

TEST(MainCommands, EditorCommandsNeverTreatTheOptionAsAFormat)
{
    // editor and option are globals, so they are saved here and restored at the end, keeping other
    // tests unaffected.
    const std::string saved_editor = editor, saved_option = option;
    copy_bounded(editor, sizeof editor, "C:\\ed\\ed.exe");
    const struct {
        const char *option;
        const char *expect;
    } cases[] = {
        {"/j%d", "\"C:\\ed\\ed.exe\" /j7 \"T:\\src\\a.c\""},
        {"", "\"C:\\ed\\ed.exe\"  \"T:\\src\\a.c\""},
        {"%s%s%s%n", "\"C:\\ed\\ed.exe\" %s%s%s%n \"T:\\src\\a.c\""},
        {"%d%d", "\"C:\\ed\\ed.exe\" %d%d \"T:\\src\\a.c\""},
        {"-n%d %s", "\"C:\\ed\\ed.exe\" -n%d %s \"T:\\src\\a.c\""},
        {"100%", "\"C:\\ed\\ed.exe\" 100% \"T:\\src\\a.c\""},
        {"+%x", "\"C:\\ed\\ed.exe\" +%x \"T:\\src\\a.c\""},
    };
    for (const auto &c : cases) {
        copy_bounded(option, sizeof option, c.option);
        char out[300];
        EXPECT_EQ(0, editor_command(out, sizeof out, "T:\\src", "a.c", 7)) << c.option;
        EXPECT_STREQ(c.expect, out) << c.option;
    }
    // With 12 bytes the command is cut to 11 characters, and the call returns 1 instead of 0.
    char small[12];
    EXPECT_EQ(1, editor_command(small, sizeof small, "T:\\src", "a.c", 7));
    EXPECT_EQ(11u, strlen(small));
    copy_bounded(editor, sizeof editor, saved_editor.c_str());
    copy_bounded(option, sizeof option, saved_option.c_str());
}

TEST(MainCommands, ProjectQuestionsNameTheFivePairs)
{
    char text[1000];
    // Each question is a heading line followed by one line for each of the five file pairs. The
    // arrows show the direction: restore copies backup to current, exchange swaps, and add merges
    // the backup into the current file. add_back merges the other way, and begin.f is copied
    // instead of merged.
    ASSERT_EQ(0, project_files_question(project_restore, text, sizeof text));
    EXPECT_STREQ("プロジェクトを復旧しますが、よろしいですか？\r\nvokdirBK.dat→vokdir.dat\r\nostackBK.dat→ostacks.dat\r\n"
                 "vstackBK.dat→vstacks.dat\r\npstackBK.dat→pstacks.dat\r\nbeginBK.f→begin.f\r\n",
                 text);
    ASSERT_EQ(0, project_files_question(project_exchange, text, sizeof text));
    EXPECT_EQ(0u, std::string(text).find("プロジェクトを交換しますが、よろしいですか？\r\nvokdir.dat←→vokdirBK.dat\r\n"));
    ASSERT_EQ(0, project_files_question(project_add, text, sizeof text));
    EXPECT_NE(std::string::npos, std::string(text).find("\r\nostacks.dat＋ostackBK.dat→ostacks.dat\r\n"));
    EXPECT_NE(std::string::npos, std::string(text).find("\r\nbeginBK.f→begin.f\r\n"));
    ASSERT_EQ(0, project_files_question(project_add_back, text, sizeof text));
    EXPECT_EQ(0u, std::string(text).find("プロジェクトを逆加算しますが、よろしいですか？\r\nvokdirBK.dat＋vokdir.dat→vokdirBK.dat\r\n"));
    EXPECT_NE(std::string::npos, std::string(text).find("\r\nbegin.f→beginBK.f\r\n"));
    // An unknown kind such as 80 returns 1.
    EXPECT_EQ(1, project_files_question(80, text, sizeof text));
}

// The home folder gets current files marked "now" and backups marked "old", so each test can see
// which side a file's contents came from.
class ProjectFiles : public folder_test {
protected:
    void SetUp() override
    {
        folder_test::SetUp();
        fill_home_dir();
        // key_stack_num is cleared so that each test starts with an empty key stack.
        key_stack_num = 0;
        write_file("vokdir.dat", "home\nnow\tT:\\n\n");
        write_file("ostacks.dat", "home\nnow\tx\n");
        write_file("vstacks.dat", "home\nnow\n");
        write_file("pstacks.dat", "home\nnow\n");
        write_file("begin.f", "#F2\nnow\n");
        write_file("vokdirBK.dat", "home\nold\tT:\\o\n");
        write_file("ostackBK.dat", "home\nold\ty\n");
        write_file("vstackBK.dat", "home\nold\n");
        write_file("pstackBK.dat", "home\nold\n");
        write_file("beginBK.f", "#F2\nold\n");
    }
};

TEST_F(ProjectFiles, RestoreCopiesTheBackupsOver)
{
    char failed[200];
    // On success, failed is left empty and each backup is copied over its current file.
    EXPECT_EQ(0, project_files_run(project_restore, failed, sizeof failed));
    EXPECT_STREQ("", failed);
    EXPECT_EQ("home\nold\tT:\\o\n", read_file("vokdir.dat"));
    EXPECT_EQ("home\nold\ty\n", read_file("ostacks.dat"));
    EXPECT_EQ("#F2\nold\n", read_file("begin.f"));
    EXPECT_EQ("home\nold\tT:\\o\n", read_file("vokdirBK.dat"));  // the backup stays
}

TEST_F(ProjectFiles, RestoreWithoutAStacksBackupRebuildsTheStacksFromTheList)
{
    // With ostackBK.dat gone, the restore still returns 0 and builds ostacks.dat from the names in
    // the restored vokdir.dat, without its tab columns.
    remove("ostackBK.dat");
    char failed[200];
    EXPECT_EQ(0, project_files_run(project_restore, failed, sizeof failed));
    EXPECT_EQ("home\nold\tT:\\o\n", read_file("vokdir.dat"));
    EXPECT_EQ("home\nold\n", read_file("ostacks.dat"));  // rebuilt for the restored list
    EXPECT_EQ("home\nold\n", read_file("pstacks.dat"));
}

TEST_F(ProjectFiles, AFailingWriteIsNamedAndKeepsTheFile)
{
    // A folder named like the copy's temporary file makes every copy fail. The result is 1, all
    // five names are joined by commas in failed, and the current files are not touched.
    fixture::make_dir("vokcopy.tmp");  // the copy's temporary cannot be written
    char failed[200];
    EXPECT_EQ(1, project_files_run(project_restore, failed, sizeof failed));
    EXPECT_STREQ("vokdir.dat,ostacks.dat,vstacks.dat,pstacks.dat,begin.f", failed);
    EXPECT_EQ("home\nnow\tT:\\n\n", read_file("vokdir.dat"));
    EXPECT_EQ("#F2\nnow\n", read_file("begin.f"));
    fixture::remove_dir("vokcopy.tmp");

    fixture::make_dir("work.dat");  // the merge's temporary cannot be written (a folder not empty)
    write_file("work.dat/x", "x");
    EXPECT_EQ(1, project_files_run(project_add, failed, sizeof failed));
    // Only the four merged files fail, because begin.f does not go through the merge's temporary
    // file.
    EXPECT_STREQ("vokdir.dat,ostacks.dat,vstacks.dat,pstacks.dat", failed);
    EXPECT_EQ("home\nnow\tT:\\n\n", read_file("vokdir.dat"));
    EXPECT_EQ("#F2\nold\n", read_file("begin.f"));  // the fifth pair is a plain copy
    remove("work.dat/x");
    fixture::remove_dir("work.dat");
}

TEST_F(ProjectFiles, ExchangeSwapsEachPairPresentOnBothSides)
{
    // A pair is swapped only when both sides exist, so begin.f keeps its contents and no beginBK.f
    // is created.
    remove("beginBK.f");
    char failed[200];
    EXPECT_EQ(0, project_files_run(project_exchange, failed, sizeof failed));
    EXPECT_EQ("home\nold\tT:\\o\n", read_file("vokdir.dat"));
    EXPECT_EQ("home\nnow\tT:\\n\n", read_file("vokdirBK.dat"));
    EXPECT_EQ("home\nnow\tx\n", read_file("ostackBK.dat"));
    EXPECT_EQ("#F2\nnow\n", read_file("begin.f"));  // no backup: left alone
    EXPECT_FALSE(exists("beginBK.f"));
    // The merge's temporary file does not stay behind after the exchange.
    EXPECT_FALSE(exists("work.dat"));
}

TEST_F(ProjectFiles, AddMergesTheOtherSidesProjectsIntoOneSide)
{
    char failed[200];
    EXPECT_EQ(0, project_files_run(project_add, failed, sizeof failed));
    // add appends the backup's lines that the current file lacks after the current lines, and
    // leaves the backup unchanged.
    EXPECT_EQ("home\nnow\tT:\\n\nold\tT:\\o\n", read_file("vokdir.dat"));
    EXPECT_EQ("home\nnow\tx\nold\ty\n", read_file("ostacks.dat"));
    EXPECT_EQ("home\nold\tT:\\o\n", read_file("vokdirBK.dat"));
    EXPECT_EQ("#F2\nold\n", read_file("begin.f"));

    // The current files are reset to "now" so that the reverse merge starts from known contents.
    write_file("vokdir.dat", "home\nnow\tT:\\n\n");
    write_file("begin.f", "#F2\nnow\n");
    remove("pstackBK.dat");  // a missing backup is skipped
    EXPECT_EQ(0, project_files_run(project_add_back, failed, sizeof failed));
    // add_back appends the current file's new lines to the backup. The current file stays as it
    // is, and begin.f is copied over beginBK.f.
    EXPECT_EQ("home\nold\tT:\\o\nnow\tT:\\n\n", read_file("vokdirBK.dat"));
    EXPECT_EQ("home\nnow\tT:\\n\n", read_file("vokdir.dat"));
    EXPECT_EQ("#F2\nnow\n", read_file("beginBK.f"));
    EXPECT_FALSE(exists("pstackBK.dat"));
    // An unknown kind returns -1, not 1.
    EXPECT_EQ(-1, project_files_run(77, failed, sizeof failed));
}

TEST_F(ProjectFiles, ReloadRefreshesTheScreens)
{
    capture::reset();
    main_state_reset();
    // The counter is static because a lambda with no captures can use a static local but not an
    // ordinary one.
    static int lists_cleared;
    lists_cleared = 0;
    main_hooks.clear_list = [] { ++lists_cleared; };
    // hwndL and hwndO must be real captured windows, because the reload repaints one and sends a
    // message to the other.
    for (win_handle *w : {&hwndL, &hwndO}) *w = capture::new_edit();
    main_controls[ctl_category] = capture::new_edit("x");
    main_controls[ctl_patterns] = capture::new_list();
    target_field.edit = capture::new_edit("key");
    target_field.list = capture::new_list();
    source_open = 1;
    // A reload calls the clear_list hook once, resets source_open, empties the target edit and
    // refills the pattern list.
    EXPECT_EQ(0, project_files_reload());
    EXPECT_EQ(1, lists_cleared);
    EXPECT_EQ(0, source_open);
    EXPECT_EQ("", capture::edit_text(target_field.edit));
    EXPECT_FALSE(capture::list_items(main_controls[ctl_patterns]).empty());
    bool form_emptied = false;
    // The form window must receive a WM_SYSCOMMAND with form_sys_clear and form_clear_asked.
    for (const auto &s : capture::sends) form_emptied = form_emptied || (s.window == hwndO && s.msg == WM_SYSCOMMAND && s.wparam == form_sys_clear &&
                                                    s.lparam == form_clear_asked);
    EXPECT_TRUE(form_emptied) << "with the edits asked about before the copies";
    ASSERT_FALSE(capture::repaints.empty());
    // The first repaint goes to hwndL.
    EXPECT_EQ(hwndL, capture::repaints[0]);
    // The hooks and handles are globals, so they are reset here to keep later tests from using
    // these windows.
    main_hooks = main_hooks_rec{};
    for (win_handle *w : {&hwndL, &hwndO}) *w = nullptr;
}

}  // namespace
