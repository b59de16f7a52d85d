// CODE output and the mark table against a fake output edit, and the file
// viewer of the edit controls.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/codeout.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/winmsg.h"
#include "tests/support/capture_host.h"

namespace {

// Each test starts with an empty capture host, an empty mark table and a new fake edit as the CODE
// output.
class CodeOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        capture::reset();
        code_mark_clear();
        code_out_hwnd = capture::new_edit();
    }
    // Gathering is turned off after each test, so that texts still waiting are handed to the edit
    // and the next test prints one text at a time.
    void TearDown() override { code_gather(0); }
    std::string output() const { return capture::edit_text(code_out_hwnd); }
    static void expect_mark(int n, uint32_t kind, int32_t start, int32_t end)
    {
        EXPECT_EQ(kind, code_marks[n].kind) << "row " << n;
        EXPECT_EQ(start, code_marks[n].start) << "row " << n;
        EXPECT_EQ(end, code_marks[n].end) << "row " << n;
    }
};

// Each print adds a kind-0 row covering its own characters. "bb" follows "a", so it spans 1 to 3.
TEST_F(CodeOut, PrintsAppendAndLeavePlainMarks)
{
    code_print("a");
    code_print("bb");
    code_print("ccc");
    EXPECT_EQ("abbccc", output());
    ASSERT_EQ(3, code_mark_count());
    expect_mark(0, 0, 0, 1);
    expect_mark(1, 0, 1, 3);
    expect_mark(2, 0, 3, 6);
}

TEST_F(CodeOut, PrintAppendsAtTheEndWhateverIsSelected)
{
    code_print("first\r\n");
    send_msg(code_out_hwnd, EM_SETSEL, 0, 2);
    code_print("second");
    EXPECT_EQ("first\r\nsecond", output());
    // "first\r\n" is 7 characters long, so "second" takes 7 to 13 even though 0 to 2 was selected.
    expect_mark(1, 0, 7, 13);
}

// caret_to_end leaves an empty selection after the last character, whatever
// was selected, so that a replacement appends (a Japanese text too).
TEST_F(CodeOut, CaretToEndPutsTheCaretAfterTheLastCharacter)
{
    // The cases include an empty edit and text with two-byte characters, so the caret must land
    // after the last character and not inside one.
    for (const char *text : {"", "abc\r\n", "売上\r\n集計"}) {
        win_handle edit = capture::new_edit(text);
        send_msg(edit, EM_SETSEL, 0, 2);
        EXPECT_EQ(0, caret_to_end(edit));
        send_msg(edit, EM_REPLACESEL, 0, reinterpret_cast<intptr_t>("+"));
        EXPECT_EQ(std::string(text) + "+", capture::edit_text(edit)) << text;
    }
}

// Opening a kind-1 block at 10 and closing it after 20 'b' characters gives the span 10 to 30, and
// the 'y' print that follows takes 30 to 40.
TEST_F(CodeOut, RemovingABlockShiftsTheSpansBehindIt)
{
    code_print(std::string(10, 'x').c_str());
    code_mark_add(5, 7, 1, 10);
    send_msg(code_out_hwnd, EM_SETSEL, 10, 10);
    send_msg(code_out_hwnd, EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(std::string(20, 'b').c_str()));
    code_mark_close();
    code_print(std::string(10, 'y').c_str());
    ASSERT_EQ(3, code_mark_count());
    expect_mark(1, 1, 10, 30);
    expect_mark(2, 0, 30, 40);

    // Adding the same block again returns 1 and removes its text and row. The 'y' row moves back
    // by 20, to 10 to 20.
    EXPECT_EQ(1, code_mark_add(5, 7, 1, 0));
    ASSERT_EQ(2, code_mark_count());
    expect_mark(1, 0, 10, 20);
    EXPECT_EQ(std::string(10, 'x') + std::string(10, 'y'), output());
    EXPECT_EQ(0, code_mark_add(5, 7, 1, 20));  // shown again: a new row
}

TEST_F(CodeOut, AFullTableRecordsNothingMore)
{
    // Each add fills one row until all code_mark_cap rows are used.
    for (int i = 0; i < code_mark_cap; ++i) ASSERT_EQ(0, code_mark_add(0, 0, 0, i));
    // A full table makes the add return 2 and records nothing, whatever values are passed.
    EXPECT_EQ(2, code_mark_add(0, 0, 0, 0));
    EXPECT_EQ(2, code_mark_add(1, 1, 1, 0));
    EXPECT_EQ(code_mark_cap, code_mark_count());
    code_print("still shown");
    EXPECT_EQ("still shown", output());
    EXPECT_EQ(code_mark_cap, code_mark_count());
    code_mark_clear();
    EXPECT_EQ(0, code_mark_count());
}

// A function's block between plain prints, gathered or one by one, with a
// block taken out while texts wait; the output is read after code_flush, as
// the CODE screen's output hands the texts over before any message.
struct print_outcome {
    std::string text;
    std::vector<code_mark> marks;
    size_t replacements;
};

// The listing prints a heading and then two blocks. The first block is removed while later texts
// may still be waiting, and everything is flushed before the edit and mark table are read.
print_outcome print_listing(bool gather)
{
    capture::reset();
    code_mark_clear();
    code_out_hwnd = capture::new_edit();
    code_gather(gather ? 1 : 0);
    code_print("★一覧\r\n");
    // Each block opens at the edit's current length, which includes any texts still waiting when
    // gathering is on.
    code_mark_add(2, 5, 1, code_out_length());
    for (const char *line : {"　   10:int a;\r\n", "●   11:a = ｶﾅ + 1;\r\n"}) code_out_append(line);
    code_mark_close();
    code_mark_add(7, 1, 1, code_out_length());
    code_out_append("　   20:return a;\r\n");
    code_mark_close();
    code_print("後\r\n");
    EXPECT_EQ(1, code_mark_add(2, 5, 1, 0));
    code_print("末尾\r\n");
    code_flush();
    print_outcome r{capture::edit_text(code_out_hwnd), {}, 0};
    for (int i = 0; i < code_mark_count(); ++i) r.marks.push_back(code_marks[i]);
    // Each EM_REPLACESEL sent to the fake edit counts as one replacement.
    for (unsigned m : capture::sent) r.replacements += m == EM_REPLACESEL ? 1 : 0;
    code_gather(0);
    return r;
}

TEST_F(CodeOut, GatheredPrintsLeaveTheTextAndMarksOfPrintsOneByOne)
{
    const print_outcome one = print_listing(false);
    const print_outcome gathered = print_listing(true);
    EXPECT_EQ("★一覧\r\n　   20:return a;\r\n後\r\n末尾\r\n", one.text);
    EXPECT_EQ(one.text, gathered.text);
    ASSERT_EQ(one.marks.size(), gathered.marks.size());
    for (size_t i = 0; i < one.marks.size(); ++i) {
        EXPECT_EQ(one.marks[i].a, gathered.marks[i].a) << "row " << i;
        EXPECT_EQ(one.marks[i].kind, gathered.marks[i].kind) << "row " << i;
        EXPECT_EQ(one.marks[i].start, gathered.marks[i].start) << "row " << i;
        EXPECT_EQ(one.marks[i].end, gathered.marks[i].end) << "row " << i;
    }
    EXPECT_EQ(7u, one.replacements);       // a replacement per text and one removal
    EXPECT_EQ(3u, gathered.replacements); // what came before the removal, the removal, the rest
}

// The first gathered text asks for one repaint, and nothing reaches the edit until the gathered
// texts are handed over.
TEST_F(CodeOut, GatheringAsksForOnePaintAndKeepsTheOrderOfLongAndOddTexts)
{
    code_gather(1);
    const std::string a(100000, 'a'), b(300000, 'b');
    code_out_append("先頭\r\n");
    code_out_append("次\r\n");
    EXPECT_EQ(1u, capture::repaints.size());
    EXPECT_EQ("", output());
    // This only works if the gathering limit holds two 100000-byte texts with the short ones but
    // not a third.
    for (int i = 0; i < 3; ++i) code_out_append(a.c_str());  // the third no longer fits: the first two go
    EXPECT_EQ("先頭\r\n次\r\n" + a + a, output());
    code_out_append(b.c_str());        // longer than what is gathered at most: at once
    code_out_append("odd \x80\r\n");  // a byte code page 932 reads alone: at once
    code_out_append("");
    code_out_append("了");
    // code_out_length counts the texts still waiting, so it already equals the length the edit has
    // after code_flush.
    const int32_t held = code_out_length();
    code_flush();
    EXPECT_EQ("先頭\r\n次\r\n" + a + a + a + b + "odd \x80\r\n了", output());
    EXPECT_EQ(static_cast<int32_t>(output().size()), held);
    EXPECT_EQ(3u, capture::repaints.size());
}

// The file is written in binary mode, so "\r\n" and the 0x1A byte reach it exactly as given.
void write_bytes(const char *name, const std::string &bytes)
{
    FILE *fp = fopen(name, "wb");
    fwrite(bytes.data(), 1, bytes.size(), fp);
    fclose(fp);
}

struct view_case {
    const char *what;
    const char *name;
    std::string content;  // null-named file is not created
    bool create;
    std::string shown;
    int result;
};

// Each viewer starts with "before", which is replaced and not added to. A missing or empty file
// gets only a status line. A 0x1A byte ends the text shown, and reading a full 4096 bytes counts
// as cut short: it returns 1 and adds "\r\n" before the status.
TEST_F(CodeOut, FileViewerShowsTheFileAndItsStatus)
{
    const std::string full(4096, 'q');
    const view_case cases[] = {
        {"missing", "none.txt", "", false, "★ファイル(none.txt)が見つかりません\r\n", 0},
        {"empty", "empty.txt", "", true, "★ファイル(empty.txt)の中味が空です\r\n", 0},
        {"small", "small.txt", "テキスト\r\n", true, "テキスト\r\n★ファイル(small.txt)の終了\r\n", 0},
        {"ctrl-z", "ctrlz.txt", "abc\x1A", true, "abc★ファイル(ctrlz.txt)の終了\r\n", 0},
        {"4096 bytes", "full.txt", full, true, full + "\r\n★ファイル(full.txt)の途中終了\r\n", 1},
        {"longer", "long.txt", full + "more", true, full + "\r\n★ファイル(long.txt)の途中終了\r\n", 1},
    };
    for (const auto &c : cases) {
        if (c.create) write_bytes(c.name, c.content);
        const win_handle edit = capture::new_edit("before");
        EXPECT_EQ(c.result, read_file_to_edit(edit, c.name)) << c.what;
        EXPECT_EQ(c.shown, capture::edit_text(edit)) << c.what;
    }
}

// A 200-character name with 4096 shown bytes gives 4195 bytes in all, so the name in the status
// line is shortened to fit rather than written out in full.
TEST_F(CodeOut, FileViewerCutsALongNameToItsBlock)
{
    std::string name(200, 'n');
    write_bytes(name.c_str(), std::string(4096, 'q'));
    const win_handle edit = capture::new_edit();
    EXPECT_EQ(1, read_file_to_edit(edit, name.c_str()));
    const std::string &shown = capture::edit_text(edit);
    EXPECT_EQ(4195u, shown.size());
    EXPECT_EQ("の途中終了\r\n", shown.substr(shown.size() - 12));
}

}  // namespace
