// The main screen's project list and switch in a test folder: refused before
// the list is loaded, the switch's caption, category and FORM command, and a
// failed change that returns to the project in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/project_switch.h"
#include "shell/screens.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "shell/sysmenus.h"
#include "shell/winmsg.h"
#include "tests/shell/shell_fixture.h"

using fixture::write_file;

namespace {

class ProjectSwitch : public folder_test {
protected:
    void SetUp() override
    {
        folder_test::SetUp();
        fill_home_dir();
        main_state_reset();
        main_hooks = main_hooks_rec{};
        for (win_handle *w : {&hwndE, &hwndL, &hwndO}) *w = capture::new_edit();
        main_controls[ctl_category] = capture::new_edit();
        main_controls[ctl_patterns] = capture::new_list();
        target_field.edit = capture::new_edit();
        target_field.list = capture::new_list();
        lang_mode = 0;
        startup_form_flag = 0;
        memset(project_props, 0, sizeof project_props);
        set_view("home");
        char buf[dir_path_size];
        load_name_list(target_field_handle(), "none.dat", buf, 0);  // no project list loaded
        proj_dir = drive_dir("proj");
        write_file("vokdir.dat", "home\nproj\t" + proj_dir + "\nlost\tT:\\nowhere\n");
        write_file("ostacks.dat", "home\thk\nproj\tpk1\tpk2\n");
        write_file("a.c", "");
        write_file("b.c", "");
    }
    void TearDown() override
    {
        main_hooks = main_hooks_rec{};
        for (win_handle *w : {&hwndE, &hwndL, &hwndO}) *w = nullptr;
        set_view("home");
        startup_form_flag = 0;
        folder_test::TearDown();
    }
    std::string last_box() const { return capture::boxes.empty() ? "" : capture::boxes.back().text; }
    // Whether FORM was told to empty the form, its edits asked about already.
    bool form_emptied() const
    {
        for (const auto &s : capture::sends)
            if (s.window == hwndO && s.msg == WM_SYSCOMMAND && s.wparam == form_sys_clear && s.lparam == form_clear_asked)
                return true;
        return false;
    }
    std::string proj_dir;
};

TEST_F(ProjectSwitch, ASwitchBeforeTheListIsLoadedIsRefused)
{
    capture::edit_text(target_field.edit) = "proj";
    EXPECT_EQ(1, switch_project(hwndO));
    EXPECT_EQ("先ず左クリックして、作業用のディレクトリを選んで下さい", last_box());
    EXPECT_EQ(hwndO, capture::boxes.back().owner);
    EXPECT_STREQ("home", view_name());
}

TEST_F(ProjectSwitch, TheListShowsFilesAndProjectsAndTheSwitchEntersOne)
{
    stack_load();
    capture::edit_text(main_controls[ctl_category]) = "*.c";
    EXPECT_EQ(0, refill_file_list());
    const auto &files = capture::list_items(main_controls[ctl_patterns]);
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), "a.c"));
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), "b.c"));
    EXPECT_EQ((std::vector<std::string>{"home", "proj", "lost"}), capture::list_items(target_field.list));

    static int changed;
    changed = 0;
    main_hooks.project_changed = [] { ++changed; };
    startup_form_flag = 1;
    write_file(proj_dir + "\\begin.f", "#F2\n");
    capture::edit_text(target_field.edit) = "proj";
    EXPECT_EQ(0, switch_project(hwndE));
    EXPECT_EQ("ディレクトリ(" + proj_dir + ")に移動しました", last_box());
    EXPECT_STREQ("proj", view_name());
    EXPECT_EQ(1, changed);
    EXPECT_EQ(2, key_stack_num);
    EXPECT_STREQ("pk1", key_stack[0]);
    EXPECT_NE(std::string::npos, capture::edit_text(hwndE).find("(proj)"));
#ifdef _WIN32
    // Natively the drive folder resolves only from the test's own folder.
    EXPECT_EQ("0:begin.f", capture::edit_text(main_controls[ctl_category]));
#endif
    EXPECT_TRUE(form_emptied()) << "the edits the user let go are let go with the form";
    // The history of the project left behind was saved.
    EXPECT_NE(std::string::npos, fixture::read_file(root + "/ostacks.dat").find("home\thk\n"));
}

// The FORM screen's edits are asked about before anything changes: a
// cancelled question leaves the project, its history and the form alone.
TEST_F(ProjectSwitch, ACancelledFormQuestionLeavesEverything)
{
    capture::edit_text(main_controls[ctl_category]) = "*.c";
    refill_file_list();
    static int asked, changed;
    asked = changed = 0;
    main_hooks.release_form = [](win_handle) {
        ++asked;
        return 1;
    };
    main_hooks.project_changed = [] { ++changed; };
    const std::string history = fixture::read_file(root + "/ostacks.dat");
    capture::edit_text(target_field.edit) = "proj";
    capture::sends.clear();
    EXPECT_EQ(1, switch_project(hwndE));
    main_hooks.release_form = nullptr;
    EXPECT_EQ(1, asked);
    EXPECT_EQ(0, changed);
    EXPECT_STREQ("home", view_name());
    EXPECT_EQ(history, fixture::read_file(root + "/ostacks.dat"));
    EXPECT_TRUE(capture::sends.empty());
}

// いいえ to the FORM question lets the edits go only with the form: a switch
// refused or failed after the answer never tells FORM to empty its form.
// (That FORM's own hook keeps the edits then is checked on the real FORM
// screen: form_screen.EditsLetGoForAChangeThatDoesNotHappenAreAskedAboutAgain.)
TEST_F(ProjectSwitch, AChangeThatDoesNotHappenNeverEmptiesTheForm)
{
    static int asked;
    asked = 0;
    main_hooks.release_form = [](win_handle) {
        ++asked;
        return 0;
    };
    struct refused_case {
        const char *target;
        int result;  // refused before the project list is loaded, then a change that fails
    };
    const refused_case cases[] = {{"proj", 1}, {"lost", 2}};
    for (const refused_case &c : cases) {
        capture::edit_text(target_field.edit) = c.target;
        capture::sends.clear();
        EXPECT_EQ(c.result, switch_project(hwndE)) << c.target;
        EXPECT_FALSE(form_emptied()) << c.target;
        capture::edit_text(main_controls[ctl_category]) = "*.c";
        refill_file_list();
    }
    EXPECT_EQ(2, asked);
}

TEST_F(ProjectSwitch, AFailedChangeReturnsToTheProjectInUse)
{
    capture::edit_text(main_controls[ctl_category]) = "*.c";
    refill_file_list();
    capture::edit_text(target_field.edit) = "lost";
    EXPECT_EQ(2, switch_project(hwndE));
    EXPECT_NE(std::string::npos, last_box().find("への変更に失敗しました rtc("));
    EXPECT_STREQ("home", view_name());
    EXPECT_EQ(root, fixture::cwd());

    capture::edit_text(main_controls[ctl_category]) = "sub\\*.c";
    EXPECT_EQ(1, refill_file_list());
    EXPECT_EQ("カテゴリ欄にドライブやディレクトリは指定出来ません\n", last_box());
}

// A name whose characters end in a backslash byte (ソ, 表, 予) is a file name:
// the projects are listed (and a pattern's files); a real folder is refused.
TEST_F(ProjectSwitch, JapaneseNamesListTheProjectsAndAFolderIsRefused)
{
    write_file("表示処理.cpp", "");
    write_file("予算表.vok", "");
    const struct {
        const char *category;
        bool refused;
        const char *listed;  // a file a pattern lists, or null
    } cases[] = {
        {"表示処理.cpp", false, nullptr},
        {"予算表.vok", false, nullptr},
        {"0:表示処理.cpp", false, nullptr},
        {"*.cpp", false, "表示処理.cpp"},
        {"予算*", false, "予算表.vok"},
        {"ソース\\表示.c", true, nullptr},
        {"sub\\*.c", true, nullptr},
    };
    for (const auto &c : cases) {
        capture::boxes.clear();
        capture::list_items(main_controls[ctl_patterns]).clear();
        capture::list_items(target_field.list).clear();
        capture::edit_text(main_controls[ctl_category]) = c.category;
        EXPECT_EQ(c.refused ? 1 : 0, refill_file_list()) << c.category;
        if (c.refused) {
            EXPECT_EQ("カテゴリ欄にドライブやディレクトリは指定出来ません\n", last_box()) << c.category;
            continue;
        }
        EXPECT_TRUE(capture::boxes.empty()) << c.category;
        EXPECT_EQ((std::vector<std::string>{"home", "proj", "lost"}), capture::list_items(target_field.list));
        if (c.listed == nullptr) continue;
        const auto &files = capture::list_items(main_controls[ctl_patterns]);
        EXPECT_NE(files.end(), std::find(files.begin(), files.end(), c.listed)) << c.category;
    }
}


// A name typed into the target field switches the project only while the
// project list is the last list loaded below that field (the main screen's
// プ or left click loads it): any other list loaded since (FORM's pick lists
// of a click or a drag), even one whose file is missing, refuses the switch,
// whichever way it was typed, until the project list is loaded again.  A
// switch leaves the project list the last one loaded.
TEST_F(ProjectSwitch, ATypedNameSwitchesOnlyWhileTheProjectListIsTheLastLoaded)
{
    const char *refused = "先ず左クリックして、作業用のディレクトリを選んで下さい";
    struct step {
        const char *list;  // loaded before the switch: "" the project list (refill), else this file
        int where;         // load_name_list's where
        const char *project;
        int result;
        const char *view;  // the project in use after the switch
    } const steps[] = {
        {"", 0, "proj", 0, "proj"},
        {nullptr, 0, "home", 0, "home"},  // nothing loaded between two switches
        {"vokpos.dat", 0, "proj", 1, "home"},
        {"", 0, "proj", 0, "proj"},
        {"BUTTON.d", 2, "home", 1, "proj"},
        {"missing.dat", 0, "home", 1, "proj"},
        {"vokdir.dat", 1, "home", 1, "proj"},  // where 1 loads nothing
        {"", 0, "home", 0, "home"},
    };
    write_file("vokpos.dat", "LEFT\nRIGHT\n");
    write_file("BUTTON.d", "WM_COMMAND\n");
    capture::edit_text(main_controls[ctl_category]) = "*.c";
    for (const auto &st : steps) {
        SCOPED_TRACE(std::string(st.list == nullptr ? "(none)" : st.list) + " then " + st.project);
        char folder[dir_path_size];
        if (st.list != nullptr && st.list[0] == '\0') refill_file_list();
        else if (st.list != nullptr) load_name_list(target_field_handle(), st.list, folder, st.where);
        capture::boxes.clear();
        capture::edit_text(target_field.edit) = st.project;
        EXPECT_EQ(st.result, switch_project(hwndE));
        EXPECT_STREQ(st.view, view_name());
        EXPECT_EQ(st.result == 0 ? "" : refused, st.result == 0 ? "" : last_box());
    }
}

}  // namespace
