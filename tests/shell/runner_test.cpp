// The in-process command runner and the file walker over the folder slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/codeout.h"
#include "shell/runner.h"
#include "shell/screens.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Filled by record_main: the words of the last command it ran and whether argv was terminated by a
// null pointer.
std::vector<std::string> seen_args;
bool null_end;
int nested_result;

// Stands in for a program's main; its result 7 is what run_command returns when the command runs.
int record_main(int argc, char **argv)
{
    seen_args.assign(argv, argv + argc);
    null_end = argv[argc] == nullptr;
    return 7;
}

// Calls run_command while a command is already running; the test expects this inner call to return
// -1.
int nesting_main(int, char **)
{
    // run_command is given a writable char array, not a string literal.
    char inner[] = "inner -x";
    nested_result = run_command(inner, record_main);
    return 0;
}

// Runs command on a writable NUL-terminated copy; when main is never reached, seen_args stays
// cleared and an empty list comes back.
std::vector<std::string> run(const std::string &command, int *result = nullptr)
{
    seen_args.clear();
    std::vector<char> text(command.begin(), command.end());
    text.push_back('\0');
    const int rc = run_command(text.data(), record_main);
    if (result != nullptr) *result = rc;
    return seen_args;
}

// Put in place of argv_realloc so that growing argv fails.
void *failing_realloc(void *, size_t) { return nullptr; }

// Three T: folders (a with x.c, y.c and z.h, b with w.c, w with here.c) plus "many" with 2100
// files f0000.c to f2099.c, enough to go past the file cap; the test runs inside w.
class runner_test : public folder_test {
protected:
    std::string a, b, work, work_cwd;
    void SetUp() override
    {
        folder_test::SetUp();
        a = drive_dir("a");
        b = drive_dir("b");
        work = drive_dir("w");
        for (const char *n : {"x.c", "y.c", "z.h"}) fixture::write_file(a + "\\" + n, "");
        fixture::write_file(b + "\\w.c", "");
        fixture::write_file(work + "\\here.c", "");
        const std::string many = drive_dir("many");
        for (int i = 0; i < 2100; ++i) {
            char name[32];
            snprintf(name, sizeof name, "f%04d.c", i);
            fixture::write_file(many + "\\" + name, "");
        }
        ASSERT_EQ(host_chdir(work.c_str()), 0);
        work_cwd = fixture::cwd();
        code_out_hwnd = capture::new_edit();
    }
    // A project whose slot 0 is the current directory, as after a project change.
    void use_project(const std::string &rest) { select(work + "," + rest); }
};

using strings = std::vector<std::string>;

}  // namespace

// Words are split on spaces and tabs and only the first line is used; a pattern expands to the
// files it matches, and a pattern matching nothing adds no word.
TEST_F(runner_test, WordsOptionsAndPatterns)
{
    int rc = 0;
    EXPECT_EQ(run("vokanal -o", &rc), (strings{"vokanal", "-o"}));
    EXPECT_EQ(rc, 7);
    EXPECT_TRUE(null_end);
    EXPECT_EQ(capture::find_calls, 0);
    EXPECT_EQ(run("  vokanal\t*.c -l3\nignored *.h"), (strings{"vokanal", "here.c", "-l3"}));
    EXPECT_EQ(run("vokanal none.*"), (strings{"vokanal"}));
    EXPECT_EQ(run("vokanal 1:x.c"), (strings{"vokanal"}));  // one slot: the word as it is

    // With a project, each match carries the number of the slot it came from, and walking the
    // slots leaves the working folder as it was.
    use_project(a + ";" + b + ",HOME");
    EXPECT_EQ(run("vokanal *.c -o"), (strings{"vokanal", "0:here.c", "1:x.c", "1:y.c", "2:w.c", "-o"}));
    EXPECT_EQ(fixture::cwd(), work_cwd);
    EXPECT_EQ(run("vokanal 1:*.c"), (strings{"vokanal", "1:x.c", "1:y.c"}));
    EXPECT_EQ(run("vokanal 2:w.c 2:none.c"), (strings{"vokanal", "2:w.c"}));
    EXPECT_EQ(fixture::cwd(), work_cwd);

    use_project(a + ",HOME");
    EXPECT_EQ(run("vokanal *.c"), (strings{"vokanal", "0:here.c", "1:x.c", "1:y.c"}));  // not the last slot
    EXPECT_EQ(capture::edit_text(code_out_hwnd), "");  // nothing left out, nothing said
    EXPECT_STREQ(run_cut_line(), "");
}

// At most 1999 files are passed: files past the cap are dropped, while options after them are
// kept.
TEST_F(runner_test, TheCapStopsMatchesButNotOptions)
{
    // every match of every word and slot is counted, and the cut said once
    const struct {
        bool slots;  // slot 0 the work folder, slot 1 the many files
        const char *command;
        size_t args;
        const char *last_file;  // argv[1999]
        const char *option;     // argv[2000]
        const char *said;
    } cases[] = {
        {false, "vokanal *.c -o *.c -w", 2002, "f1998.c", "-o",
         "ファイルが多過ぎます、該当した4200個のうち1999個を読みます\r\n"},
        {true, "vokanal f00*.c *.c -i", 2001, "1:f1897.c", "-i",  // 100, here.c, 2100
         "ファイルが多過ぎます、該当した2201個のうち1999個を読みます\r\n"},
    };
    for (const auto &c : cases) {
        // A fresh output edit per case, so only this case's message is checked.
        code_out_hwnd = capture::new_edit();
        if (c.slots) use_project(drive_dir("many") + ",HOME");
        ASSERT_EQ(host_chdir(c.slots ? work.c_str() : "..\\many"), 0);
        const strings args = run(c.command);
        ASSERT_EQ(args.size(), c.args) << c.command;
        EXPECT_EQ(args[1999], c.last_file) << c.command;
        EXPECT_EQ(args[2000], c.option) << c.command;
        EXPECT_EQ(capture::edit_text(code_out_hwnd), c.said) << c.command;
        EXPECT_EQ(run_cut_line(), std::string(c.said)) << c.command;
    }
    EXPECT_EQ(run("vokanal -o"), (strings{"vokanal", "-o"}));
    EXPECT_STREQ(run_cut_line(), "");  // the next run's own
}

// A nested run returns -1 while the outer run still returns its main's 0; when argv cannot grow,
// the run returns -1 without calling main, writes a message to the code output, and the next run
// works.
TEST_F(runner_test, NestingAndGrowthFailure)
{
    char outer[] = "outer";
    EXPECT_EQ(run_command(outer, nesting_main), 0);
    EXPECT_EQ(nested_result, -1);

    argv_realloc = failing_realloc;
    int rc = 0;
    seen_args = {"untouched"};
    char cmd[] = "vokanal -o";
    rc = run_command(cmd, record_main);
    argv_realloc = realloc;
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(seen_args, (strings{"untouched"}));
    EXPECT_EQ(capture::edit_text(code_out_hwnd), "argv用のメモリが確保出来ません\n");
    EXPECT_EQ(run("vokanal -o"), (strings{"vokanal", "-o"}));  // the runner is usable again
}

// for_each_file calls the callback once per matching name, plain without a project and
// slot-numbered with one; a slot prefix in the pattern confines the walk to that slot.
TEST_F(runner_test, ForEachFileVisitsEverySlot)
{
    strings names;
    const auto collect = [](void *ctx, int, const char *name, int) {
        static_cast<strings *>(ctx)->push_back(name);
        return 0;
    };
    for_each_file(collect, &names, 0, "*.c", 0);
    EXPECT_EQ(names, (strings{"here.c"}));
    names.clear();
    use_project(a + ",HOME");
    fill_home_dir();
    for_each_file(collect, &names, 0, "*.c", 0);
    EXPECT_EQ(names, (strings{"0:here.c", "1:x.c", "1:y.c", "2:here.c"}));
    names.clear();
    for_each_file(collect, &names, 0, "1:*.h", 0);
    EXPECT_EQ(names, (strings{"1:z.h"}));
}
