// The process launcher, the parameter file, the registry lookups, the editor
// options and the openers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/codeout.h"
#include "shell/launcher.h"
#include "shell/params.h"
#include "shell/screens.h"
#include "tests/shell/shell_fixture.h"

using fixture::read_file;
using fixture::write_file;

TEST(Launcher, SplitCommand)
{
    const struct {
        const char *command, *exe, *cmdline;
    } rows[] = {
        {"\"c:\\ed\\ed.exe\" /j12 a.c", "c:\\ed\\ed.exe", "TTT.exe /j12 a.c"},
        {"\"c:\\ed\\ed.exe\"  \t", "c:\\ed\\ed.exe", "TTT.exe "},
        {"c:\\ed\\ed.exe /j12 a.c", "exe???", "cmdline???"},
        {"\"c:\\ed\\ed.exe /j12", "c:\\ed\\ed.exe /j12", "cmdline???"},
        {"\"a\" 100%s %d", "a", "TTT.exe 100%s %d"},
    };
    for (const auto &r : rows) {
        char exe[launch_size], cmdline[launch_size];
        EXPECT_EQ(split_command(exe, cmdline, r.command), 0);
        EXPECT_STREQ(exe, r.exe) << r.command;
        EXPECT_STREQ(cmdline, r.cmdline) << r.command;
    }
    char exe[launch_size], cmdline[launch_size];
    // A quoted path of launch_size characters leaves no room for the terminator in the exe buffer,
    // so split_command returns 1 instead of 0.
    const std::string long_path = "\"" + std::string(launch_size, 'p') + "\" x";
    EXPECT_EQ(split_command(exe, cmdline, long_path.c_str()), 1);
}

// Adds a captured output edit and fixed program paths to folder_test, so launches and their error
// reports can be read back.
class launch_test : public folder_test {
protected:
    void SetUp() override
    {
        folder_test::SetUp();
        // exec_wait writes its failure reports to code_out_hwnd, so a captured edit lets the test
        // compare the exact text.
        code_out_hwnd = capture::new_edit();
        // The fixed excel and explorer paths make the exe and command line of each opener
        // predictable.
        snprintf(excel, sizeof excel, "%s", "c:\\xl\\excel.exe");
        snprintf(explorer, sizeof explorer, "%s", "c:\\ie\\ie.exe");
    }
};

TEST_F(launch_test, ExecWaitStartsOrReports)
{
    // A successful start returns 32, and the captured host records the split exe and command line.
    EXPECT_EQ(exec_wait("\"c:\\ed\\ed.exe\" /j12 a.c", 1), 32);
    ASSERT_EQ(capture::processes.size(), 1u);
    EXPECT_EQ(capture::processes[0].exe, "c:\\ed\\ed.exe");
    EXPECT_EQ(capture::processes[0].cmdline, "TTT.exe /j12 a.c");
    capture::process_error = 2;
    EXPECT_EQ(exec_wait("c:\\ed\\ed.exe /j12", 0), -3);
    EXPECT_EQ(capture::edit_text(code_out_hwnd), "プロセスの起動失敗(2)\r\nno such program(exe?\?\?)\r\n");
    // When split_command refuses a command, exec_wait also returns -3, but no process is started,
    // as the unchanged count shows.
    const std::string too_long = "\"" + std::string(launch_size + 10, 'p') + "\" x";
    const size_t starts = capture::processes.size();
    EXPECT_EQ(exec_wait(too_long.c_str(), 0), -3);
    EXPECT_EQ(capture::processes.size(), starts);
}

TEST_F(launch_test, OpenersBuildTheirCommands)
{
    // If excel.csv is missing from the current folder, a message box names its full path and the
    // call returns 1. Once the file is written, excel is started with that path in quotes.
    EXPECT_EQ(open_excel_csv(nullptr), 1);
    ASSERT_EQ(capture::boxes.size(), 1u);
    EXPECT_EQ(capture::boxes[0].text, fixture::cwd() + "\\excel.csv" + "が見つかりません");
    write_file("excel.csv", "1,2\n");
    EXPECT_EQ(open_excel_csv(nullptr), 32);
    EXPECT_EQ(capture::processes.back().cmdline, "TTT.exe \"" + fixture::cwd() + "\\excel.csv\"");
    EXPECT_EQ(capture::processes.back().exe, "c:\\xl\\excel.exe");

    EXPECT_EQ(open_file_url(nullptr, "page.html"), 32);
    EXPECT_EQ(capture::processes.back().cmdline, "TTT.exe file:///" + fixture::cwd() + "\\page.html");
    // With "d:\web,e:\two" selected, the "1:" prefix picks e:\two, so the prefix number counts the
    // list from zero.
    select("d:\\web,e:\\two");
    EXPECT_EQ(open_file_url(nullptr, "1:p.html"), 32);
    EXPECT_EQ(capture::processes.back().cmdline, "TTT.exe file:///e:\\two\\p.html");
    EXPECT_EQ(open_homepage(nullptr), 32);
    EXPECT_EQ(capture::processes.back().cmdline, std::string("TTT.exe ") + homepage_address);
}

TEST_F(launch_test, ParameterFileReader)
{
    // With no parameter file present, option keeps "/j%d" and editor stays empty.
    read_parameters();
    EXPECT_STREQ(option, "/j%d");
    EXPECT_STREQ(editor, "");
    // The lines test each parsing rule. Blanks and matching quotes around keys and values are
    // trimmed. A "==" line is ignored. Digits are read up to the first other character. An unknown
    // key is skipped. A later line for the same key wins. An overlong line is cut short.
    write_file("vokparameter.dat",
               "  editor  =  \"c:\\tools\\ed.exe\"   \n"
               "option='/j%d'\n"
               "category_wide == 200\n"
               "category_font=abc\n"
               "object_wide\t=\t30px\n"
               "unknown = 1\n"
               "folder = \" ' x ' \"\n"
               "excel = first\n"
               "excel = second\n"
               "explorer = " + std::string(1200, 'e') + "=\n"
               "option2 = \"%s /j%d\"\n");
    // Presetting 5 shows that the "category_wide ==" line is rejected rather than turned into some
    // value.
    category_wide = 5;
    read_parameters();
    EXPECT_STREQ(editor, "c:\\tools\\ed.exe");
    EXPECT_STREQ(option, "/j%d");
    EXPECT_EQ(category_wide, 5);
    // "abc" has no leading digits, so category_font becomes 0. "30px" gives 30 on the next line.
    EXPECT_EQ(category_font, 0);
    EXPECT_EQ(object_wide, 30);
    // Both kinds of quote and the blanks inside them are stripped, which leaves just "x".
    EXPECT_STREQ(folder, "x");
    EXPECT_STREQ(excel, "second");
    EXPECT_EQ(strlen(explorer), 988u);  // the first 999 characters of the line, after "explorer = "
    EXPECT_STREQ(option2, "%s /j%d");
}

TEST_F(launch_test, WriteParametersAndRestoreTheDirectory)
{
    // write_parameters writes into home_dir even when called from a sub folder, and it returns to
    // the folder it started in.
    fill_home_dir();
    const std::string sub = drive_dir("sub");
    ASSERT_EQ(host_chdir(sub.c_str()), 0);
    const std::string here = fixture::cwd();
    const char *const keys[2] = {"editor", "option"};
    const char values[2][param_size] = {"c:\\ed.exe", "/j%d"};
    EXPECT_EQ(write_parameters(keys, values, 2), 0);
    EXPECT_EQ(fixture::cwd(), here);
    // Each key is written as key, tab, "=", tab, value, one line per key.
    EXPECT_EQ(read_file(root + "/vokparameter.dat"), "editor\t=\tc:\\ed.exe\noption\t=\t/j%d\n");
    // Making the ".$$$" name a folder blocks the temporary file, so the call returns 1 and the
    // earlier file stays as it was.
    fixture::make_dir(root + "/vokparameter.$$$");
    EXPECT_EQ(write_parameters(keys, values, 1), 1);
    EXPECT_EQ(read_file(root + "/vokparameter.dat"), "editor\t=\tc:\\ed.exe\noption\t=\t/j%d\n");
    // A home_dir that cannot be entered makes the call return -2.
    snprintf(home_dir, sizeof home_dir, "%s", "..\\nowhere");
    EXPECT_EQ(write_parameters(keys, values, 1), -2);
}

TEST(Params, EditorOptionKindsAndTheFiller)
{
    const struct {
        const char *pattern;
        int kind;
        const char *filled;
    } rows[] = {
        {"/j%d", 1, "/j12"},         {"%s /j%d", 3, "a.c /j12"}, {"/j%d %s", 4, "/j12 a.c"},
        {"-n", 0, "-n"},             {"%s", 2, "a.c"},           {"%s %s", -1, "%s %s"},
        {"100%", -1, "100%"},        {"%n", -1, "%n"},           {"%d%d", -1, "%d%d"},
        {"%%d", -1, "%%d"},          {"%s%d%s", -1, "%s%d%s"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(check_editor_option(r.pattern), r.kind) << r.pattern;
        char out[64];
        fill_editor_option(out, sizeof out, r.pattern, 12, "a.c");
        EXPECT_STREQ(out, r.filled) << r.pattern;
    }
    char out[16];
    // fill_line_option fills only a pattern whose kind is 1. "%s /j%d" comes back unchanged.
    fill_line_option(out, sizeof out, "/j%d", 7);
    EXPECT_STREQ(out, "/j7");
    fill_line_option(out, sizeof out, "%s /j%d", 7);
    EXPECT_STREQ(out, "%s /j%d");
    // A 16-byte buffer holds 15 characters, so the filled name is cut to fit.
    fill_editor_option(out, sizeof out, "%s", 1, "a-very-long-file-name.c");
    EXPECT_EQ(strlen(out), 15u);
}

TEST(Params, RegistryLookups)
{
    // With an empty captured registry, each finder returns 1 and leaves buf alone.
    capture::reset_shell();
    char buf[param_size] = "untouched";
    EXPECT_EQ(find_iexplore(buf), 1);
    EXPECT_EQ(find_excel(buf), 1);
    EXPECT_EQ(find_hidemaru(buf), 1);
    EXPECT_STREQ(buf, "untouched");
    capture::registry["0|CLSID\\{FBF23B42-E3F0-101B-8488-00AA003E56F8}\\DefaultIcon|"] = "x";
    capture::registry["1|SOFTWARE\\Classes\\Applications\\EXCEL.EXE\\shell\\edit\\command|"] =
        "\"C:\\Office\\EXCEL.EXE\" /e";
    capture::registry["1|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hidemaru|UninstallString"] =
        "\"C:\\hm\\HmUninst.exe\"";
    // Once its key exists, the IE finder returns a fixed path without reading the value.
    EXPECT_EQ(find_iexplore(buf), 0);
    EXPECT_STREQ(buf, "c:\\Program Files\\Internet Explorer\\IEXPLORE.exe");
    // The folder of the quoted Excel command is kept, and "excel.exe" is appended in lower case.
    EXPECT_EQ(find_excel(buf), 0);
    EXPECT_STREQ(buf, "C:\\Office\\excel.exe");
    EXPECT_EQ(find_hidemaru(buf), 0);
    EXPECT_STREQ(buf, "\"C:\\hm\\Hidemaru.exe");
    // A value with no backslash has no folder, so the call returns 1. A lone backslash gives an
    // empty folder, so the result is "\x.exe".
    EXPECT_EQ(program_from_value(buf, sizeof buf, "noslash", "x.exe", true), 1);
    EXPECT_EQ(program_from_value(buf, sizeof buf, "\\", "x.exe", true), 0);
    EXPECT_STREQ(buf, "\\x.exe");
    // the folder ends at the last backslash, never at the second byte of ソ, 表 or 予
    const struct {
        const char *value, *expect;
    } folders[] = {
        {"\"C:\\ソフト\\表示\\ed.exe\" %1", "C:\\ソフト\\表示\\x.exe"},
        {"C:\\予算表", "C:\\x.exe"},
        {"C:\\tools\\ed.exe", "C:\\tools\\x.exe"},
    };
    for (const auto &f : folders) {
        EXPECT_EQ(program_from_value(buf, sizeof buf, f.value, "x.exe", true), 0) << f.value;
        EXPECT_STREQ(buf, f.expect) << f.value;
    }
    // Here the only backslash byte is the second byte of 表, so no folder is found and the call
    // returns 1.
    EXPECT_EQ(program_from_value(buf, sizeof buf, "表示", "x.exe", true), 1);
}
