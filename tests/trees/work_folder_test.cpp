// The work folder's copies on temporary folders with scripted answers and
// scripted copy failures: each result, the questions and their order, and
// targets left byte-identical by Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/dirs.h"
#include "shell/params.h"
#include "shell/text.h"
#include "shell/winmsg.h"
#include "shell/main_state.h"
#include "tests/analyser/anal_support.h"
#include "tests/support/capture_shell.h"
#include "tests/trees/list_support.h"
#include "trees/func_list.h"
#include "trees/work_folder.h"

namespace {

// A file of the folder that the program cannot remove: on Windows a
// read-only file; elsewhere (root may remove a read-only file) a name with a
// backslash, which the program reads as a path.
std::string kept_file(const std::string &folder)
{
#ifdef _WIN32
    // Removing every permission makes the file read-only, so clearing the folder cannot delete it.
    const std::string name = folder + "/stays.txt";
    anal_test::write_file(name, "stays");
    std::filesystem::permissions(name, std::filesystem::perms::all, std::filesystem::perm_options::remove);
#else
    const std::string name = folder + "/a\\b";
    anal_test::write_file(name, "stays");
#endif
    return name;
}

// Makes the kept file removable again, so that the next case starts clean.
void release_kept_file(const std::string &name)
{
    // owner_all is added back. For the backslash name, no permissions were taken away; the next
    // SetUp's remove_all deletes that file.
    std::filesystem::permissions(name, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

// Each test gets fresh slot0 and work folders in the current directory, with project slot 0 set to
// slot0 and the work folder set to work. A name such as 0:a.c means slot0/a.c, and its work copy
// is work/a.c.
class WorkFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        anal_test::fresh();
        std::filesystem::remove_all("slot0");
        std::filesystem::remove_all("work");
        std::filesystem::create_directory("slot0");
        std::filesystem::create_directory("work");
        proj_selected = 1;
        copy_bounded(proj_dirs, sizeof proj_dirs, "slot0");
        copy_bounded(folder, sizeof folder, "work");
        anal_test::write_file("slot0/a.c", "new text\n");
    }
    void TearDown() override
    {
        proj_selected = 0;
        proj_dirs[0] = '\0';
        folder[0] = '\0';
        state = 0;
    }
    // Returns only the first line of each captured box, the question itself, without the paths
    // that follow after CRLF.
    static std::vector<std::string> questions()
    {
        std::vector<std::string> v;
        for (const auto &b : capture::boxes) v.push_back(b.text.substr(0, b.text.find("\r\n")));
        return v;
    }
};

// The first lines of the overwrite question and the retry question, matched against questions().
const std::string overwrite = "ファイルを上書きしますが、よろしいですか？";
const std::string retry = "ファイルの書き込みに失敗しました、リトライしますか？";

TEST_F(WorkFolder, MissingTargetIsCopiedWithoutAQuestion)
{
    EXPECT_EQ(work_copy_in(nullptr, "0:a.c"), 0);
    EXPECT_EQ(anal_test::read_file("work/a.c"), "new text\n");
    EXPECT_TRUE(capture::boxes.empty());
    // work_holds is true for a file the work folder now has, and false for b.c, which was never
    // copied.
    EXPECT_TRUE(work_holds("0:a.c"));
    EXPECT_FALSE(work_holds("0:b.c"));
}

TEST_F(WorkFolder, CopyInQuestionsAndResults)
{
    const struct {
        const char *what;
        bool target_there;
        int failures;
        std::initializer_list<int> answers;
        int result;
        std::vector<std::string> asked;
        bool copied;
    } cases[] = {
        {"OK overwrites", true, 0, {IDOK}, 0, {overwrite}, true},
        {"Cancel keeps the target", true, 0, {IDCANCEL}, work_cancelled, {overwrite}, false},
        {"a failed overwrite asks to retry", true, 1, {IDOK, IDOK}, 0, {overwrite, retry}, true},
        {"giving up after a failure", true, 1, {IDOK, IDCANCEL}, work_copy_failed, {overwrite, retry}, false},
        {"a failed first copy of a missing target", false, 1, {IDOK}, 0, {retry}, true},
        {"Cancel at the retry question", false, 1, {IDCANCEL}, work_cancelled, {retry}, false},
    };
    // Each case resets the target: it removes work/a.c and rewrites it with the old text only when
    // the case says a target exists.
    for (const auto &c : cases) {
        std::filesystem::remove("work/a.c");
        if (c.target_there) anal_test::write_file("work/a.c", "old\ntext\n");
        capture::boxes.clear();
        capture::answers.assign(c.answers.begin(), c.answers.end());
        // An existing target fails the first copy by itself; a scripted failure then goes to the second.
        capture::copy_failures = c.failures + (c.target_there && c.failures > 0 ? 1 : 0);
        EXPECT_EQ(work_copy_in(nullptr, "0:a.c"), c.result) << c.what;
        EXPECT_EQ(questions(), c.asked) << c.what;
        // The expected result is the new text when the copy went through, otherwise the untouched
        // old target, otherwise no file at all.
        const std::string want = c.copied ? "new text\n" : c.target_there ? "old\ntext\n" : "<missing>";
        EXPECT_EQ(anal_test::read_file("work/a.c"), want) << c.what;
    }
    ASSERT_FALSE(capture::boxes.empty());
    // The last box comes from the last case: the retry question, then the source path, the arrow
    // and the target path, each after a CRLF.
    EXPECT_EQ(capture::boxes.back().text, retry + "\r\nslot0\\a.c→\r\nwork\\a.c");
    EXPECT_EQ(capture::boxes.back().caption, "TAVIR警告画面");
}

TEST_F(WorkFolder, CopyBackQuestionsAndResults)
{
    anal_test::write_file("work/a.c", "edited\n");
    const struct {
        bool given;
        int failures, answer, result;
        const char *question;
        const char *slot_text;
    } cases[] = {
        {false, 0, IDCANCEL, work_cancelled, "ファイルを上書きしますが、よろしいですか？", "new text\n"},
        {true, 1, IDOK, work_copy_failed, "ファイルをコピーしますが、よろしいですか？", "new text\n"},
        {true, 0, IDOK, 0, "ファイルをコピーしますが、よろしいですか？", "edited\n"},
    };
    // With given false, copying back asks the overwrite question; with given true, it asks the
    // copy question. A failed copy back asks no retry and returns work_copy_failed, leaving
    // slot0/a.c as it was.
    for (const auto &c : cases) {
        capture::boxes.clear();
        capture::answers = {c.answer};
        capture::copy_failures = c.failures;
        EXPECT_EQ(work_copy_back(nullptr, "0:a.c", c.given), c.result) << c.question;
        EXPECT_EQ(questions(), std::vector<std::string>{c.question});
        // The lines after the question show the direction: the work file first, then the slot
        // file.
        EXPECT_EQ(capture::boxes.back().text.substr(capture::boxes.back().text.find("\r\n")),
                  "\r\nwork\\a.c→\r\nslot0\\a.c");
        EXPECT_EQ(anal_test::read_file("slot0/a.c"), c.slot_text);
    }
}

TEST_F(WorkFolder, NoFolderNoPrefixAndClearing)
{
    // A name without a slot prefix makes both copies return work_no_prefix without showing any
    // box.
    EXPECT_EQ(work_copy_in(nullptr, "a.c"), work_no_prefix);
    EXPECT_EQ(work_copy_back(nullptr, "a.c", true), work_no_prefix);
    EXPECT_TRUE(capture::boxes.empty());
    folder[0] = '\0';
    capture::boxes.clear();
    // The three calls run as the list is built, before the loop. Each one shows a box, so three
    // boxes are captured.
    for (int r : {work_copy_in(nullptr, "0:a.c"), work_copy_back(nullptr, "0:a.c", false), clear_work_folder(nullptr)}) {
        EXPECT_EQ(r, work_no_folder);
    }
    EXPECT_EQ(capture::boxes.size(), 3u);
    EXPECT_EQ(capture::boxes[0].text, "ワークフォルダが指定されていません、パラメータの設定画面で指定して下さい");
    EXPECT_FALSE(work_holds("0:a.c"));
}

// Clearing the work folder, named relative to the current directory or in
// full: its files go, its subfolders stay, and a folder that cannot be
// entered is said in a box.
TEST_F(WorkFolder, ClearingRemovesEveryFileOrSaysWhy)
{
    const std::string full = std::filesystem::absolute("work").string();
    const std::string here = std::filesystem::current_path().string();
    const std::string question = "ワークフォルダ中のファイルを全て削除しますが、よろしいですか？\r\n";
    // The folder is tried by a relative name and by its full name. Cancel keeps every file; the
    // next call removes the files directly inside work but leaves the subfolder and its file.
    for (const std::string &name : {std::string("work"), full}) {
        anal_test::write_file("work/x.txt", "x");
        anal_test::write_file("work/y.c", "y");
        std::filesystem::create_directories("work/sub");
        anal_test::write_file("work/sub/inner.txt", "i");
        copy_bounded(folder, sizeof folder, name.c_str());
        capture::boxes.clear();
        capture::answers = {IDCANCEL};
        EXPECT_EQ(clear_work_folder(nullptr), work_cancelled) << name;
        EXPECT_TRUE(std::filesystem::exists("work/x.txt")) << name;
        EXPECT_EQ(clear_work_folder(nullptr), 0) << name;
        EXPECT_FALSE(std::filesystem::exists("work/x.txt")) << name;
        EXPECT_FALSE(std::filesystem::exists("work/y.c")) << name;
        EXPECT_TRUE(std::filesystem::exists("work/sub/inner.txt")) << name;
        ASSERT_EQ(capture::boxes.size(), 2u) << name;
        EXPECT_EQ(capture::boxes.back().text, question + name);
        // Clearing moves into the folder, so the test checks that the starting directory is
        // restored afterwards.
        EXPECT_EQ(std::filesystem::current_path().string(), here) << name;
    }
    // With one file that cannot be removed, z.txt still goes, the result is work_not_removed, and
    // the box counts one file and names the folder in full.
    const std::string stays = kept_file("work");
    anal_test::write_file("work/z.txt", "z");
    capture::boxes.clear();
    EXPECT_EQ(clear_work_folder(nullptr), work_not_removed);
    EXPECT_FALSE(std::filesystem::exists("work/z.txt"));
    release_kept_file(stays);
    ASSERT_EQ(capture::boxes.size(), 2u);
    EXPECT_EQ(capture::boxes.back().text, "ワークフォルダ中のファイル1個を削除できませんでした\r\n" + full);
    // A folder that cannot be entered is reported by the name as it was given, and the current
    // directory stays unchanged.
    copy_bounded(folder, sizeof folder, "nowhere");
    capture::boxes.clear();
    EXPECT_EQ(clear_work_folder(nullptr), work_not_removed);
    ASSERT_EQ(capture::boxes.size(), 2u);
    EXPECT_EQ(capture::boxes.back().text, "ワークフォルダに移動できないため、ファイルを削除できませんでした\r\nnowhere");
    EXPECT_EQ(std::filesystem::current_path().string(), here);
}

// The commands over the function list: the list cut down to the headers of
// the files the work folder holds (a reference list refused), and the
// copies of the selected entry by its kind.
TEST_F(WorkFolder, ListCommandsWorkOnTheShownHeadersAndTheSelection)
{
    // Entries 0, 2 and 4 are headers and entries 1 and 3 are functions. c.c has no slot prefix,
    // and work holds b.c plus new.c, which is not listed.
    const char tag[] = "-- 0:a.c --\n0:a.c 3 f()\n-- 0:b.c --\n0:b.c 1 g()\n-- c.c --\n";
    list_test::load_list(tag);
    anal_test::write_file("work/b.c", "b\n");
    anal_test::write_file("work/new.c", "n\n");
    char out[100];
    // state 2 refuses the command with one box and leaves all 5 entries listed.
    state = 2;
    EXPECT_EQ(list_work_files(nullptr, out, sizeof out, '0'), work_no_selection);
    ASSERT_EQ(capture::boxes.size(), 1u);
    EXPECT_EQ(capture::boxes[0].text, "検索状態では使えません");
    EXPECT_EQ(i_num, 5);
    state = 1;
    cur_index = 1;
    shift = 3;
    // In state 1, the list is cut to the header of b.c (entry 2), the only listed file that work
    // also holds. The selection and shift are reset, and out receives 0:new.c.
    EXPECT_EQ(list_work_files(nullptr, out, sizeof out, '0'), 0);
    EXPECT_EQ(list_test::shown_order(), std::vector<int>{2});
    EXPECT_EQ(cur_index, -1);
    EXPECT_EQ(shift, 0);
    EXPECT_STREQ(out, "0:new.c");  // b.c is shown

    list_test::load_list(tag);
    const struct {
        int position, result;
    } cases[] = {{-1, work_no_selection}, {1, work_not_header}, {4, work_no_prefix}};
    for (const auto &c : cases) {
        cur_index = c.position;
        EXPECT_EQ(copy_to_work(nullptr), c.result) << c.position;
        EXPECT_EQ(copy_back_from_work(nullptr, ""), c.result) << c.position;
    }
    capture::boxes.clear();
    cur_index = 0;
    EXPECT_EQ(copy_to_work(nullptr), 0);
    EXPECT_EQ(anal_test::read_file("work/a.c"), "new text\n");
    // Copying a.c back without a name is cancelled at the overwrite question. Naming 0:new.c asks
    // the copy question and copies work/new.c into slot0.
    capture::answers = {IDCANCEL, IDOK};
    EXPECT_EQ(copy_back_from_work(nullptr, ""), work_cancelled);
    EXPECT_EQ(copy_back_from_work(nullptr, "0:new.c"), 0);
    EXPECT_EQ(questions(), (std::vector<std::string>{overwrite, "ファイルをコピーしますが、よろしいですか？"}));
    EXPECT_EQ(anal_test::read_file("slot0/new.c"), "n\n");
}

}  // namespace
