// Folder slots, the search-path open, the home-folder files and vokdir.dat.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/dir_replace.h"
#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/winmsg.h"
#include "tests/shell/shell_fixture.h"

using fixture::read_file;
using fixture::write_file;

namespace {

// The main screen's target field serves as the combo box of the name lists.
win_handle new_combo()
{
    // Gives the shared target field a fresh captured edit and list, so each call starts with an
    // empty item list; the handle it returns is the combo that load_name_list fills.
    target_field.edit = capture::new_edit();
    target_field.list = capture::new_list();
    return target_field_handle();
}

// Returns a reference to the captured items of the target field's current list, so it shows only
// what the latest load_name_list call after new_combo put there.
std::vector<std::string> &combo_items() { return capture::list_items(target_field.list); }

std::string slot(int n)
{
    char buf[dir_path_size];
    return get_proj_dir(buf, n) ? buf : "<none>";
}

}  // namespace

TEST_F(folder_test, SlotsFollowTheFolderListAndItsStopCharacters)
{
    // A row's slots end at the first null entry or after four; "<home>" is replaced by home_dir.
    // Rows show that '/', '(' and a tab end an entry and drop the rest of the list, an empty entry
    // between commas ends the list, spaces stay inside a name, and ';' before HOME adds a home
    // slot.
    struct row {
        const char *list;
        const char *slots[4];
    } rows[] = {
        {"d:\\src,d:\\inc;HOME", {"d:\\src", "d:\\inc", "<home>", "<none>"}},
        {"d:\\a/b,c", {"d:\\a", "<none>"}},
        {"d:\\a(x),c", {"d:\\a", "<none>"}},
        {"d:\\a\tx,c", {"d:\\a", "<none>"}},
        {"d:\\my src;e:\\b\n", {"d:\\my src", "e:\\b", "<none>"}},
        {"a,,b", {"a", "<none>"}},
        {"d:\\表示,e:\\b", {"d:\\表示", "e:\\b", "<none>"}},  // Shift-JIS names pass whole
        {"", {"<none>"}},
    };
    // Gives home_dir a known value, so the HOME entry expands to "H:\\home".
    home_dir[0] = '\0';
    snprintf(home_dir, sizeof home_dir, "%s", "H:\\home");
    for (const row &r : rows) {
        select(r.list);
        for (int n = 0; n < 4 && r.slots[n] != nullptr; ++n) {
            const std::string want = strcmp(r.slots[n], "<home>") == 0 ? "H:\\home" : r.slots[n];
            EXPECT_EQ(slot(n), want) << r.list << " slot " << n;
        }
    }
    // With three slots (two folders and HOME), asking for slot 1 gives 1 and asking for slot 2,
    // the last one, gives 0.
    select("d:\\src,d:\\inc;HOME");
    char buf[dir_path_size];
    EXPECT_EQ(get_proj_dir_if_more(buf, 1), 1);
    EXPECT_EQ(get_proj_dir_if_more(buf, 2), 0);
    EXPECT_EQ(has_several_dirs(), 1);
    select("d:\\src");
    EXPECT_EQ(has_several_dirs(), 0);
    // Clearing proj_selected drops the folder list: slot 0 then reads "." and there is no second
    // slot, so has_several_dirs stays 0.
    proj_selected = 0;
    EXPECT_EQ(slot(0), ".");
    EXPECT_EQ(slot(1), "<none>");
    EXPECT_EQ(has_several_dirs(), 0);
}

// '0'-'9' give 0-9, 'a'-'z' give 10-35 and ':' gives 36; capitals and other characters give -1,
// and dir_char maps each valid index back to its character.
TEST(dirs, SlotCharactersAndPrefixes)
{
    const struct {
        int c;
        int index;
    } chars[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'z', 35}, {':', 36}, {'A', -1}, {'?', -1}, {' ', -1}};
    for (const auto &c : chars) {
        EXPECT_EQ(dir_index(c.c), c.index) << static_cast<char>(c.c);
        if (c.index >= 0) {
            EXPECT_EQ(dir_char(c.index), c.c);
        }
    }
    // Out-of-range indexes do not fail: -1 gives '?' and 40 gives ':'.
    EXPECT_EQ(dir_char(-1), '?');
    EXPECT_EQ(dir_char(40), ':');
    // A lowercase letter or a digit before ':' is a slot prefix; an upper-case letter is a drive,
    // and is_drive_path accepts it only when a backslash follows the colon.
    EXPECT_EQ(has_dir_prefix("c:x.c"), 1);
    EXPECT_EQ(has_dir_prefix("C:x.c"), 0);
    EXPECT_EQ(has_dir_prefix("1:x.c"), 1);
    EXPECT_EQ(has_dir_prefix("x.c"), 0);
    EXPECT_EQ(is_drive_path("C:\\x.c"), 1);
    EXPECT_EQ(is_drive_path("c:x.c"), 0);
    char path[64];
    // The drive letter comes out upper-case because a lowercase 'd' before ':' would read back as
    // slot 13 (a=10 ... d=13).
    EXPECT_EQ(join_path(path, sizeof path, "d:\\src", "x.c"), 0);
    EXPECT_STREQ(path, "D:\\src\\x.c");  // never read back as slot 13
    EXPECT_EQ(join_path(path, sizeof path, ".", "x.c"), 0);
    EXPECT_STREQ(path, ".\\x.c");
    // "folder\\name" needs 12 bytes with its terminator, so an 8-byte buffer makes join_path
    // return 1.
    EXPECT_EQ(join_path(path, 8, "folder", "name"), 1);
}

TEST_F(folder_test, OpenersFollowTheSlotsTable)
{
    // Folder a gets one.c, folder b gets one.c and two.c, and here.c sits only in the working
    // folder, so each lookup below has a single correct source.
    const std::string a = drive_dir("a");
    const std::string b = drive_dir("b");
    write_file(a + "\\one.c", "A1\n");
    write_file(b + "\\one.c", "B1\n");
    write_file(b + "\\two.c", "B2\n");
    write_file("here.c", "H\n");
    const auto first_line = [](FILE *fp) {
        if (fp == nullptr) return std::string("<null>");
        char buf[100] = "";
        fgets(buf, sizeof buf, fp);
        fclose(fp);
        return std::string(buf);
    };
    // Both lists are checked the same way; the trailing HOME slot changes none of the results.
    for (const std::string &list : {a + "," + b, a + "," + b + ";HOME"}) {
        select(list);
        // A plain name is tried slot by slot: one.c comes from slot 0 (a), while two.c is missed
        // there and found in slot 1 (b).
        EXPECT_EQ(first_line(dir_fopen("one.c", "r")), "A1\n");
        EXPECT_EQ(first_line(dir_fopen("two.c", "r")), "B2\n");
        EXPECT_EQ(first_line(dir_fopen("1:one.c", "r")), "B1\n");
        // Only two slots exist, so "5:" opens nothing; the full path on the next line opens the
        // file without using the slots.
        EXPECT_EQ(first_line(dir_fopen("5:one.c", "r")), "<null>");
        EXPECT_EQ(first_line(dir_fopen((a + "\\one.c").c_str(), "r")), "A1\n");
        // prefix_fopen does not search the slots: here.c opens from the working folder, but two.c,
        // held only by b, is not found.
        EXPECT_EQ(first_line(prefix_fopen("here.c", "r")), "H\n");
        EXPECT_EQ(first_line(prefix_fopen("two.c", "r")), "<null>");
        char out[dir_path_size];
        // locate_file writes the slot-prefixed name of the first slot that holds the file and
        // returns 0.
        EXPECT_EQ(locate_file(out, sizeof out, "two.c"), 0);
        EXPECT_STREQ(out, "1:two.c");
        EXPECT_EQ(locate_file(out, sizeof out, "none.c"), list.find("HOME") != std::string::npos ? 6 : 6);
        // The test expects 3 when the named slot exists but lacks the file (two.c is not in a) and
        // 4 when the slot index is past the list.
        EXPECT_EQ(locate_file(out, sizeof out, "0:two.c"), 3);
        EXPECT_EQ(locate_file(out, sizeof out, "9:two.c"), 4);
        // The "1:x" hint makes find_in_dirs look in slot 1 and return 1; with no hint and no file
        // it returns 0 but still leaves slot 0's joined path in out.
        EXPECT_EQ(find_in_dirs(out, sizeof out, "one.c", "1:x"), 1);
        EXPECT_EQ(out, b + "\\one.c");
        EXPECT_EQ(find_in_dirs(out, sizeof out, "none.c", nullptr), 0);
        EXPECT_EQ(out, a + "\\none.c");
        snprintf(out, sizeof out, "%s", "1:two.c");
        // resolve_dir_name rewrites the prefixed name in out into the full path in place and
        // returns 1.
        EXPECT_EQ(resolve_dir_name(out, sizeof out), 1);
        EXPECT_EQ(out, b + "\\two.c");
    }
    // With no folder list only the working folder is searched, and locate_file gives back the
    // plain name.
    proj_selected = 0;
    EXPECT_EQ(first_line(dir_fopen("here.c", "r")), "H\n");
    EXPECT_EQ(first_line(dir_fopen("one.c", "r")), "<null>");
    char out[dir_path_size];
    EXPECT_EQ(locate_file(out, sizeof out, "here.c"), 0);
    EXPECT_STREQ(out, "here.c");  // a "." slot gives the plain name

    select(a + "," + b);
    write_file(a + "\\gone.c", "x");
    write_file(b + "\\gone.c", "x");
    // A plain name is removed from every slot that holds it; slot 7 does not exist, so the
    // prefixed call returns 1.
    EXPECT_EQ(dir_remove("gone.c"), 0);
    EXPECT_FALSE(fixture::exists(a + "\\gone.c"));
    EXPECT_FALSE(fixture::exists(b + "\\gone.c"));
    EXPECT_EQ(dir_remove("7:gone.c"), 1);
}

TEST_F(folder_test, ChangeDirCodes)
{
    const std::string a = drive_dir("a");
    EXPECT_EQ(change_dir("src"), -9);
    EXPECT_EQ(change_dir("..\\nowhere"), -1);
    EXPECT_EQ(change_dir(a.c_str()), 0);
    EXPECT_EQ(change_dir(root.c_str()), 0);
    EXPECT_EQ(fixture::cwd(), root);
    EXPECT_EQ(change_dir("..\\x"), -1);  // a plain directory change
}

TEST_F(folder_test, SelectProjectCodes)
{
    const std::string a = drive_dir("a");
    char name[dir_path_size] = "proj";
    const char *file = nullptr;
    win_handle combo = new_combo();
    char dir_buf[dir_path_size];
    // The last name list loaded, by any case before, is another file's.
    load_name_list(combo, "none.dat", dir_buf, 0);
    EXPECT_EQ(select_project(name, &file), -8);  // no name list from vokdir.dat yet

    // Without vokdir.dat the load returns -4, and select_project repeats that code and names the
    // missing file through its out-parameter.
    EXPECT_EQ(load_name_list(combo, "vokdir.dat", dir_buf, 0), -4);
    EXPECT_EQ(select_project(name, &file), -4);
    EXPECT_STREQ(file, "vokdir.dat");

    // Each line holds a name, then a tab or space and a folder list; "home" has no list. The combo
    // gets only the first word of each line.
    write_file("vokdir.dat", "home\nproj\t" + a + ",x;HOME\nother y\n");
    const int paints = capture::list_paints(target_field.list);
    EXPECT_EQ(load_name_list(combo, "vokdir.dat", dir_buf, 0), 0);
    EXPECT_EQ(combo_items(), (std::vector<std::string>{"home", "proj", "other"}));
    // The list is painted once per load, not once per item.
    EXPECT_EQ(paints + 1, capture::list_paints(target_field.list));  // once for the whole list
    snprintf(name, sizeof name, "%s", "nope");
    EXPECT_EQ(select_project(name, &file), -5);
    snprintf(name, sizeof name, "%s", "proj");
    // On a match, name is overwritten with the first folder and proj_name keeps the project's
    // name; two folders make has_several_dirs 1.
    EXPECT_EQ(select_project(name, &file), 0);
    EXPECT_EQ(name, a);
    EXPECT_STREQ(proj_name(), "proj");
    EXPECT_EQ(has_several_dirs(), 1);
    // "HOME" selects the "home" line and yields home_dir.
    snprintf(name, sizeof name, "%s", "HOME");
    EXPECT_EQ(select_project(name, &file), 0);
    EXPECT_STREQ(name, home_dir);
    EXPECT_STREQ(proj_name(), "home");

    // 36 rows match the 36 slot characters '0'-'9' and 'a'-'z'.
    char dirs[36][256] = {};
    char defs[8][1000] = {};
    write_file(a + "\\variable.def", "D1\nD2\n");
    // Returns the folder count, fills dirs in slot order, leaves the next row empty, and reads
    // variable.def from the first folder into defs one line per row.
    EXPECT_EQ(list_project_dirs("proj", dirs, defs), 2);
    EXPECT_EQ(dirs[0], a);
    EXPECT_STREQ(dirs[1], "x");
    EXPECT_STREQ(dirs[2], "");
    EXPECT_STREQ(defs[1], "D2");
    EXPECT_EQ(list_project_dirs("nope", dirs, defs), -5);
}

TEST_F(folder_test, NameListsTakeDefinesHoleListsAndStopAtSections)
{
    // The list takes the name after "#define", the first word of a plain line with its leading
    // spaces dropped, and each comma- or space-separated word of a HOLE line; "#" comment lines
    // are skipped and "after" is never reached.
    write_file("names.x", "# comment\n#define ALPHA 1\n  beta rest\nHOLE a,b c\n\n#L2\nafter\n");
    write_file("WM.d", "WM_ONE\nID_TWO\nHOLE WM_A,ID_B\n");
    write_file("empty.x", "# only\n");
    win_handle combo = new_combo();
    char dir_buf[dir_path_size];
    EXPECT_EQ(load_name_list(combo, "names.x", dir_buf, 2), 0);
    EXPECT_EQ(combo_items(), (std::vector<std::string>{"ALPHA", "beta", "a", "b", "c"}));
    EXPECT_EQ(load_name_list(combo, "WM.d", dir_buf, 2), 0);
    // For WM.d the test expects only the WM_ names, from plain lines and from a HOLE line alike.
    EXPECT_EQ(combo_items(), (std::vector<std::string>{"WM_ONE", "WM_A"}));
    // A file that yields no names gives -6; the "*.c" pattern and a missing file with mode 1 both
    // give 0.
    EXPECT_EQ(load_name_list(combo, "empty.x", dir_buf, 2), -6);
    EXPECT_EQ(load_name_list(combo, "*.c", dir_buf, 2), 0);
    EXPECT_EQ(load_name_list(combo, "none.x", dir_buf, 1), 0);
}

TEST_F(folder_test, EditProjectFileRewritesThroughTheTemporary)
{
    // The rows cover 'o' (overwrite the named line), 'd' (delete it, which changes nothing when
    // the name is absent) and 'n' (append). Each returns -5, leaves the old text in vokdir.bak and
    // removes the temporary vokdir_X.dat.
    const std::string start = "home\nproj\tA,B\nother\tC\n";
    const struct {
        char op;
        const char *name;
        const char *line;
        const char *want;
    } rows[] = {
        {'o', "proj", "proj\tX\n", "home\nproj\tX\nother\tC\n"},
        {'d', "proj", "", "home\nother\tC\n"},
        {'d', "nope", "", "home\nproj\tA,B\nother\tC\n"},
        {'n', "new", "new\tN\n", "home\nproj\tA,B\nother\tC\nnew\tN\n"},
    };
    fill_home_dir();
    for (const auto &r : rows) {
        write_file("vokdir.dat", start);
        char name[dir_path_size];
        snprintf(name, sizeof name, "%s", r.name);
        EXPECT_EQ(edit_project_file(name, sizeof name, r.line, r.op), -5) << r.op;
        EXPECT_EQ(read_file("vokdir.dat"), r.want) << r.op;
        EXPECT_EQ(read_file("vokdir.bak"), start);
        EXPECT_FALSE(fixture::exists("vokdir_X.dat"));
    }
    // A last line without a newline gets one before the appended line, so the two lines do not
    // merge.
    write_file("vokdir.dat", "home\nlast\tZ");  // no newline at the end
    char name[dir_path_size] = "new";
    EXPECT_EQ(edit_project_file(name, sizeof name, "new\tN\n", 'n'), -5);
    EXPECT_EQ(read_file("vokdir.dat"), "home\nlast\tZ\nnew\tN\n");

    // A temporary that cannot be written keeps the file.
    fixture::make_dir("vokdir_X.dat");
    // A folder named like the temporary makes the write fail: -4 is returned, vokdir.dat keeps its
    // text and name is set to root.
    EXPECT_EQ(edit_project_file(name, sizeof name, "x\n", 'n'), -4);
    EXPECT_EQ(read_file("vokdir.dat"), "home\nlast\tZ\nnew\tN\n");
    EXPECT_EQ(name, root);
}

TEST_F(folder_test, SwapCopyAndCount)
{
    fill_home_dir();
    write_file("a.dat", "A\n");
    write_file("b.dat", "B\nB2\n");
    // The swap goes through work.dat; count_lines counts the two lines and gives 0 for a missing
    // file.
    EXPECT_EQ(swap_files("a.dat", "b.dat", "work.dat"), 0);
    EXPECT_EQ(read_file("a.dat"), "B\nB2\n");
    EXPECT_EQ(read_file("b.dat"), "A\n");
    EXPECT_EQ(count_lines("a.dat"), 2);
    EXPECT_EQ(count_lines("none.dat"), 0);
    // A missing second file: the first keeps its name and content.
    EXPECT_NE(swap_files("a.dat", "missing.dat", "work.dat"), 0);
    EXPECT_EQ(read_file("a.dat"), "B\nB2\n");
    EXPECT_FALSE(fixture::exists("work.dat"));

    // Codes: 0 on success, 1 when the source is missing, 2 when the destination is a folder and
    // cannot be written.
    EXPECT_EQ(copy_text_file("c.dat", "a.dat"), 0);
    EXPECT_EQ(read_file("c.dat"), "B\nB2\n");
    EXPECT_EQ(copy_text_file("c.dat", "none.dat"), 1);
    fixture::make_dir("dir.dat");
    EXPECT_EQ(copy_text_file("dir.dat", "a.dat"), 2);
}

TEST_F(folder_test, WalkerRunsEachPatternInTurn)
{
    for (const char *n : {"b.c", "a.c", "x.h", "y.txt"}) write_file(n, "");
    // Patterns are split on commas and spaces; "none.*" matches nothing, and next_file then
    // returns 2.
    set_file_patterns("*.h, *.c  none.*");
    std::vector<std::string> got;
    char name[dir_path_size];
    while (next_file(name, sizeof name) == 0) got.push_back(name);
    // x.h comes from the first pattern, so it must come first; within a pattern the test does not
    // fix the order, so only the .c names are sorted.
    std::sort(got.begin() + 1, got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"x.h", "a.c", "b.c"}));
    EXPECT_EQ(next_file(name, sizeof name), 2);
}

TEST_F(folder_test, ProjectReportLines)
{
    const std::string a = drive_dir("a");
    select(a + ",.");
    win_handle edit = capture::new_edit("x\r\n");
    // The report is appended after the edit's existing text; the first folder is listed as "0:
    // path" and the "." slot as the full working folder.
    show_project(edit);
    EXPECT_EQ(capture::edit_text(edit).substr(0, 3), "x\r\n");
    EXPECT_NE(capture::edit_text(edit).find("0: " + a + "\r\n"), std::string::npos);
    EXPECT_NE(capture::edit_text(edit).find(root + "\r\n"), std::string::npos);
}

// Temporaries written side by side, more of them than there are large
// write buffers, each far longer than a buffer, closed out of turn and then
// opened again: every file holds its own text alone.
TEST_F(folder_test, ReplacementsWrittenTogetherKeepTheirOwnText)
{
    // The second round reuses the names, so each file's second text must replace all of the first.
    for (int round = 0; round < 2; ++round) {
        dir_replacement out[6];
        std::string want[6];
        for (int i = 0; i < 6; ++i) {
            const std::string name = "out" + std::to_string(i) + ".txt";
            ASSERT_TRUE(dir_replace_at(&out[i], name.c_str())) << name;
        }
        for (int line = 0; line < 3000; ++line) {
            for (int i = 0; i < 6; ++i) {
                char text[64];
                snprintf(text, sizeof text, "file %d round %d line %d\n", i, round, line);
                fputs(text, out[i].fp);
                want[i] += text;
            }
        }
        // Closing out of turn with true keeps each file under its name; the reads check that no
        // file holds another's lines.
        for (const int i : {3, 0, 5, 1, 4, 2}) EXPECT_EQ(dir_replace_close(&out[i], true), 0) << i;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(read_file("out" + std::to_string(i) + ".txt"), want[i]) << i << " " << round;
    }
}
