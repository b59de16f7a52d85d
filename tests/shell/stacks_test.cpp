// Key stacks, the stacks files, the first-start files and the memo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

using fixture::read_file;
using fixture::write_file;

namespace {

// Copies the first key_stack_num entries of key_stack, oldest first as they are stored, so a whole
// history can be compared in one EXPECT_EQ; entries past the count are not read.
std::vector<std::string> keys()
{
    std::vector<std::string> out;
    for (int i = 0; i < key_stack_num; ++i) out.push_back(key_stack[i]);
    return out;
}

class stacks_test : public folder_test {
protected:
    // Each case starts from the base folder fixture, with the capture host's fresh edit and list
    // as the target field, both histories empty, the view on "home" and every definition and
    // property slot zeroed.
    void SetUp() override
    {
        folder_test::SetUp();
        fill_home_dir();
        // The target field is a capture-host edit and list, so the test reads back through
        // capture:: what the stack calls send through host_send.
        target_field.edit = capture::new_edit();
        target_field.list = capture::new_list();
        key_stack_num = 0;
        cstack_num = 0;
        set_view("home");
        // Zeroed slots keep values left by an earlier case out of the lines that stacks_save
        // writes from edit_defs and edit_props.
        memset(edit_defs, 0, sizeof edit_defs);
        memset(edit_props, 0, sizeof edit_props);
    }
};

}  // namespace

TEST_F(stacks_test, PushFillDeleteAndPurge)
{
    // Traced: x, abc, y, then abc again moves to the newest end, and the empty key is not pushed,
    // leaving x, y, abc; the list shows the same keys newest first.
    for (const char *k : {"x", "abc", "y", "abc", ""}) stack_push(k);
    EXPECT_EQ(keys(), (std::vector<std::string>{"x", "y", "abc"}));
    EXPECT_EQ(capture::list_items(target_field.list), (std::vector<std::string>{"abc", "y", "x"}));

    capture::edit_text(target_field.edit) = "y";
    // stack_delete takes the key from the field's text and returns 0 when it removed it, 1 when
    // the text is not in the history or is empty.
    EXPECT_EQ(stack_delete(target_field_handle()), 0);
    EXPECT_EQ(keys(), (std::vector<std::string>{"x", "abc"}));
    capture::edit_text(target_field.edit) = "nope";
    EXPECT_EQ(stack_delete(target_field_handle()), 1);
    capture::edit_text(target_field.edit) = "";
    EXPECT_EQ(stack_delete(target_field_handle()), 1);

    key_stack_num = 0;
    // After the purge only "foo", "12" and "12:" remain; "12:foo" and "3(4):bar" are dropped.
    for (const char *k : {"12:foo", "foo", "3(4):bar", "12", "12:"}) stack_push(k);
    stack_purge();
    EXPECT_EQ(keys(), (std::vector<std::string>{"foo", "12", "12:"}));

    key_stack_num = 0;
    // The key history holds 50: the 51st push drops "0", so "1" becomes the oldest; a 600-byte key
    // is stored cut to 512 bytes.
    for (int i = 0; i < 51; ++i) stack_push(std::to_string(i).c_str());
    EXPECT_EQ(key_stack_num, 50);
    EXPECT_STREQ(key_stack[0], "1");
    const std::string long_key(600, 'k');
    stack_push(long_key.c_str());
    EXPECT_EQ(strlen(key_stack[49]), 512u);

    win_handle field = target_field_handle();
    // The common-keys history holds 30, so 31 pushes drop "0"; pushing "7:x" then drops "1", and
    // common_keys_refresh removes "7:x" itself, leaving 29 entries that end on "30".
    for (int i = 0; i < 31; ++i) cstack_push(field, std::to_string(i).c_str());
    EXPECT_EQ(cstack_num, 30);
    EXPECT_STREQ(cstack[0], "1");
    cstack_push(field, "7:x");
    common_keys_refresh();
    EXPECT_EQ(cstack_num, 29);
    EXPECT_STREQ(cstack[28], "30");
}

// A LIST click pushes its key and empties the target field: the history as
// stack_push leaves it, the field and its list empty, and the list never
// filled on the way (one paint, for its reset, whatever the history holds).
TEST_F(stacks_test, APushThatEmptiesTheFieldNeverFillsTheList)
{
    // Filling the history to key_stack_cap with "0" up to cap-1 makes each case below run on a
    // full history, so a new key must drop "0" and leave "1" oldest.
    for (int i = 0; i < key_stack_cap; ++i) stack_push(std::to_string(i).c_str());
    const struct {
        const char *key;
        const char *oldest;
        const char *newest;
    } cases[] = {
        {"new", "1", "new"},  // a full history drops its oldest
        {"7", "1", "7"},      // a key it holds becomes the newest
        {"", "1", "7"},       // an empty key pushes nothing but still empties the field
    };
    for (const auto &c : cases) {
        capture::edit_text(target_field.edit) = "typed";
        // Reading the paint count first lets each case require exactly one more paint; any insert
        // made while the list's painting is on would add to the count.
        const int paints = capture::list_paints(target_field.list);
        EXPECT_EQ(0, stack_push_clear(c.key));
        EXPECT_EQ(key_stack_cap, key_stack_num) << c.key;
        EXPECT_STREQ(c.oldest, key_stack[0]) << c.key;
        EXPECT_STREQ(c.newest, key_stack[key_stack_num - 1]) << c.key;
        EXPECT_EQ("", capture::edit_text(target_field.edit)) << c.key;
        EXPECT_TRUE(capture::list_items(target_field.list).empty()) << c.key;
        EXPECT_EQ(paints + 1, capture::list_paints(target_field.list)) << c.key;
    }
}

TEST_F(stacks_test, StackLinesOfTheStacksFiles)
{
    // Lines are a project name and its keys, tab separated. stacks_lookup returns what follows the
    // name's tab, newline included, or a not-found text for a missing project (●) or a missing
    // file (■).
    write_file("ostacks.dat", "home\tone\t  two\n\nproj\ta\tb\n");
    EXPECT_STREQ(stacks_lookup('o', "proj"), "a\tb\n");
    EXPECT_STREQ(stacks_lookup('o', "nope"), "●ﾌﾟﾛｼﾞｪｸﾄ(nope)が未発見");
    EXPECT_STREQ(stacks_lookup('v', "proj"), "■ﾌｧｲﾙ(vstacks.dat)が未発見");
    // Loading home splits "one" and "  two" into keys, and the leading blanks of the second are
    // dropped.
    stack_load();
    EXPECT_EQ(keys(), (std::vector<std::string>{"one", "two"}));
    set_view("nope");
    // For a project without a line, the not-found text itself becomes the only key.
    stack_load();
    EXPECT_EQ(keys(), (std::vector<std::string>{"●ﾌﾟﾛｼﾞｪｸﾄ(nope)が未発見"}));

    set_view("proj");
    stack_load();
    stack_push("c");
    // stack_save rewrites only the proj line, adding c, keeps the old file as ostacks.BAK and
    // leaves no work.dat behind.
    EXPECT_EQ(stack_save(), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "home\tone\t  two\n\nproj\ta\tb\tc\n");
    EXPECT_EQ(read_file("ostacks.BAK"), "home\tone\t  two\n\nproj\ta\tb\n");
    EXPECT_FALSE(fixture::exists("work.dat"));

    // With 'n' a line holding only the name is appended; with 'd' the named line is removed and
    // the lines around it stay as they were.
    EXPECT_EQ(stacks_save('o', "new", 'n'), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "home\tone\t  two\n\nproj\ta\tb\tc\nnew\n");
    EXPECT_EQ(stacks_save('o', "proj", 'd'), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "home\tone\t  two\n\nnew\n");

    write_file("pstacks.dat", "home\n");
    // A property line always carries eight fields after the name, blanks trimmed (" FOLDER " is
    // written "FOLDER") and unset ones empty; 'n' here appends the missing proj line and 'o' then
    // rewrites it unchanged.
    snprintf(edit_props[0], 1000, "%s", " FOLDER ");
    snprintf(edit_props[1], 1000, "%s", "JAVA");
    EXPECT_EQ(stacks_save('p', "proj", 'n'), 0);
    EXPECT_EQ(read_file("pstacks.dat"), "home\nproj\tFOLDER\tJAVA\t\t\t\t\t\t\n");
    EXPECT_EQ(stacks_save('p', "proj", 'o'), 0);
    EXPECT_EQ(read_file("pstacks.dat"), "home\nproj\tFOLDER\tJAVA\t\t\t\t\t\t\n");
    // Definition lines list only the slots that are set, so slot 1, left empty, is skipped; the
    // old last line without a newline is overwritten and gets one.
    write_file("vstacks.dat", "proj\told");  // last line without a newline
    snprintf(edit_defs[0], 1000, "%s", "a.def");
    snprintf(edit_defs[2], 1000, "%s", "b.def");
    EXPECT_EQ(stacks_save('v', "other", 'n'), 0);
    EXPECT_EQ(stacks_save('v', "proj", 'o'), 0);
    EXPECT_EQ(read_file("vstacks.dat"), "proj\ta.def\tb.def\nother\ta.def\tb.def\n");
    EXPECT_EQ(stacks_save('x', "proj", 'o'), 0);  // any other letter is the target history

    EXPECT_EQ(stacks_save('v', "proj", 'o'), 0);
    remove("vstacks.BAK");
    // A folder named vstacks.BAK blocks the save: stacks_save returns -4 and vstacks.dat keeps its
    // last content.
    fixture::make_dir("vstacks.BAK");  // the new file cannot be written
    EXPECT_EQ(stacks_save('v', "proj", 'd'), -4);
    EXPECT_EQ(read_file("vstacks.dat"), "proj\ta.def\tb.def\nother\ta.def\tb.def\n");
}

TEST_F(stacks_test, AProjectWithoutAStacksLineGetsOneOnSave)
{
    // The file's last line lacks a newline, so the appended "fresh" line must first end it, giving
    // "other\tx\n" before "fresh".
    write_file("ostacks.dat", "home\tone\nother\tx");  // last line without a newline
    set_view("fresh");
    stack_load();
    EXPECT_EQ(keys(), (std::vector<std::string>{"●ﾌﾟﾛｼﾞｪｸﾄ(fresh)が未発見"}));
    stack_push("k1");
    stack_push("k2");
    // Only k1 and k2 are written: the not-found text loaded as a key is not saved.
    EXPECT_EQ(stack_save(), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "home\tone\nother\tx\nfresh\tk1\tk2\n");
    stack_load();
    EXPECT_EQ(keys(), (std::vector<std::string>{"k1", "k2"}));
    // A second save overwrites the line it made.
    stack_push("k3");
    EXPECT_EQ(stack_save(), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "home\tone\nother\tx\nfresh\tk1\tk2\tk3\n");
    // A missing file's text is not saved either.
    remove("ostacks.dat");
    stack_load();
    EXPECT_EQ(keys(), (std::vector<std::string>{"■ﾌｧｲﾙ(ostacks.dat)が未発見"}));
    write_file("ostacks.dat", "home\n");
    // With the file gone, the ■ text is loaded as the key; after the file is written again the
    // save appends "fresh" with no keys.
    EXPECT_EQ(stack_save(), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "home\nfresh\n");
    // The definitions of a project without a line are appended too.
    write_file("vstacks.dat", "home\n");
    memset(edit_defs, 0, sizeof edit_defs);
    snprintf(edit_defs[0], 1000, "%s", "a.def");
    EXPECT_EQ(stacks_save('v', "fresh", 'o'), 0);
    EXPECT_EQ(read_file("vstacks.dat"), "home\nfresh\ta.def\n");
    set_view("home");
}

TEST_F(stacks_test, ProjectPropertiesAndKind)
{
    // home's first property field is empty and its second is PROC, which load_project_props below
    // relies on.
    write_file("pstacks.dat", "home\t\tPROC\t\t\t\t\t\t\nj\tFOLDER\tJAVA\tx\t\t\t\t\t\n");
    write_file("vstacks.dat", "j\t a.def \tb.def\t\tc.def\n");
    // " a.def " is read as "a.def ": blanks before an entry are dropped but those after it stay.
    vstack_load("j");
    EXPECT_STREQ(edit_defs[0], "a.def ");
    EXPECT_STREQ(edit_defs[1], "b.def");
    EXPECT_STREQ(edit_defs[2], "c.def");  // tabs before an entry are skipped
    pstack_load("j");
    EXPECT_STREQ(edit_props[2], "x");
    const struct {
        const char *kind;
        int want;
    } kinds[] = {{"C", 0}, {"PROC", 1}, {"JAVA", 2}, {"", 2}, {"c", 2}};
    default_lang = 2;
    for (const auto &k : kinds) {
        snprintf(project_props[1], 1000, "%s", k.kind);
        EXPECT_EQ(project_kind(), k.want) << k.kind;
    }
    load_project_props();  // the project in use is home
    EXPECT_EQ(project_kind(), 1);
    EXPECT_EQ(is_folder_mode(), 0);
}

TEST_F(stacks_test, RebuildMigrateAndFirstStart)
{
    // In a fresh folder rebuild 'o' returns 1 and migrate 3; init_dir_files then makes each of the
    // four files with the single line "home".
    EXPECT_EQ(stacks_rebuild('o'), 1);
    EXPECT_EQ(stacks_migrate(), 3);
    EXPECT_EQ(init_dir_files(), 0);
    for (const char *f : {"vokdir.dat", "ostacks.dat", "vstacks.dat", "pstacks.dat"}) {
        EXPECT_EQ(read_file(f), "home\n") << f;
    }

    const std::string a = drive_dir("a");
    // vokdir.dat gives proj a folder and its own ostack.dat and variable.def; the "# note" line is
    // not a project and "  spaced" is read as "spaced".
    write_file("vokdir.dat", "home\n# note\nproj\t" + a + ";HOME\n  spaced\n");
    write_file(a + "\\ostack.dat", "k1\nk2\n");
    write_file(a + "\\variable.def", "DEF\n");
    write_file("ostack.dat", "hk\n");
    write_file("ostacks.dat", "kept\n");
    // A folder under a temporary's name makes migrate fail: ostacks.dat keeps "kept", the
    // project's ostack.dat stays and the ostacks_X.dat temporary is removed.
    fixture::make_dir("vstacks_X.dat");  // one temporary cannot be written
    EXPECT_NE(stacks_migrate(), 0);
    EXPECT_EQ(read_file("ostacks.dat"), "kept\n");
    EXPECT_TRUE(fixture::exists(a + "\\ostack.dat"));
    EXPECT_FALSE(fixture::exists("ostacks_X.dat"));
    fixture::remove_dir("vstacks_X.dat");
    EXPECT_EQ(stacks_migrate(), 0);
    // home takes its keys from the ostack.dat of the folder the case runs in and proj from its own
    // folder's files; both ostack.dat files are then removed.
    EXPECT_EQ(read_file("ostacks.dat"), "home\thk\nproj\tk1\tk2\nspaced\n");
    EXPECT_EQ(read_file("vstacks.dat"), "home\nproj\tDEF\nspaced\n");
    EXPECT_EQ(read_file("pstacks.dat"), "home\nproj\nspaced\n");
    EXPECT_FALSE(fixture::exists(a + "\\ostack.dat"));
    EXPECT_FALSE(fixture::exists("ostack.dat"));

    EXPECT_EQ(stacks_rebuild('p'), 0);
    // Each line is the first word of a vokdir.dat line: "#" from the note, and an empty name from
    // "  spaced", whose leading blanks end the word.
    EXPECT_EQ(read_file("pstacks.dat"), "home\n#\nproj\n\n");  // first words, as written

    // Stacks files present, vokdir.dat missing: only the missing files are made.
    remove("vokdir.dat");
    write_file("ostacks.dat", "proj\tkeep\n");
    remove("vstacks.dat");
    EXPECT_EQ(init_dir_files(), 0);
    EXPECT_EQ(read_file("vokdir.dat"), "home\n");
    EXPECT_EQ(read_file("ostacks.dat"), "proj\tkeep\n");
    EXPECT_EQ(read_file("vstacks.dat"), "home\n");
}

// Names found only in the backup file are listed, comma separated, with CR LF breaks in the
// expected text after p9 and after p99.
TEST_F(stacks_test, BackupOnlyNamesAndCompare)
{
    std::string now = "home\n", old = "home\n";
    for (int i = 0; i < 105; ++i) old += "p" + std::to_string(i) + "\tx\n";
    write_file("cur.dat", now);
    write_file("bak.dat", old);
    const std::string text = backup_only_names("cur.dat", "bak.dat");
    EXPECT_EQ(text.substr(0, strlen("現ﾊﾞｯｸｱｯﾌﾟ側にのみ(p0,p1,")), "現ﾊﾞｯｸｱｯﾌﾟ側にのみ(p0,p1,");
    EXPECT_NE(text.find("p8,p9,\r\np10,"), std::string::npos);
    EXPECT_NE(text.find("p99,\r\np100,p101,p102,p103,p104)があります"), std::string::npos);

    write_file("a.dat", "home\tA\nboth\ta\n");
    write_file("b.dat", "home\tB\nboth\tb\nonly\tb");
    write_file("t.dat", "target\n");
    // The target file gets the first file's lines plus the lines found only in the second,
    // "only\tb" still without a newline, and the target's earlier content moves to the fourth
    // file; 1 or 2 names the input that is missing.
    EXPECT_EQ(stacks_compare("a.dat", "b.dat", "t.dat", "o.dat"), 0);
    EXPECT_EQ(read_file("t.dat"), "home\tA\nboth\ta\nonly\tb");
    EXPECT_EQ(read_file("o.dat"), "target\n");
    EXPECT_EQ(stacks_compare("none.dat", "b.dat", "t.dat", "o.dat"), 1);
    EXPECT_EQ(stacks_compare("a.dat", "none.dat", "t.dat", "o.dat"), 2);
}

TEST_F(stacks_test, CommonKeysFile)
{
    const std::string long_line(1200, 'z');
    // Loaded lines are cut to 512 bytes and the rest of the 1200-byte line does not become an
    // entry of its own, so three entries load and the cut one is saved as it was loaded.
    write_file("cstack.dat", "one\n" + long_line + "\ntwo\n");
    cstack_load();
    ASSERT_EQ(cstack_num, 3);
    EXPECT_EQ(strlen(cstack[1]), 512u);
    EXPECT_STREQ(cstack[2], "two");
    EXPECT_EQ(cstack_save(), 0);
    EXPECT_EQ(read_file("cstack.dat"), "one\n" + long_line.substr(0, 512) + "\ntwo\n");
}

TEST_F(stacks_test, MemoRoundTrip)
{
    // With no memo file the memo starts with CR LF, and saving writes it with LF alone.
    load_memo();
    EXPECT_EQ(std::string(memo_buf).substr(0, 2), "\r\n");
    EXPECT_EQ(save_memo(), 0);
    EXPECT_EQ(read_file("vokmemo.dat").substr(0, 1), "\n");

    const std::string long_line(1500, 'm');
    // Loading turns each LF into CR LF; the last line, without a newline, gets none, and saving
    // turns CR LF back into LF.
    write_file("vokmemo.dat", "a\n" + long_line + "\nb");
    load_memo();
    EXPECT_EQ(std::string(memo_buf), "a\r\n" + long_line + "\r\nb");
    snprintf(memo_buf, sizeof memo_buf, "%s", "x\r\ny\r\n");
    EXPECT_EQ(save_memo(), 0);
    EXPECT_EQ(read_file("vokmemo.dat"), "x\ny\n");

    std::string big;
    for (int i = 0; i < 500; ++i) big += "line" + std::to_string(i) + "\n";
    write_file("vokmemo.dat", big);
    // A file larger than memo_size is loaded only up to the last whole line that fits, and saving
    // that cut memo unchanged leaves the whole file on disk.
    load_memo();
    const std::string memo = memo_buf;
    EXPECT_LT(memo.size(), static_cast<size_t>(memo_size));
    EXPECT_EQ(memo.substr(memo.size() - 2), "\r\n");  // whole lines only
    EXPECT_EQ(save_memo(), 0);
    EXPECT_EQ(read_file("vokmemo.dat"), big);  // an unchanged cut memo leaves the file alone
}
