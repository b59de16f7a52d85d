// Step records: line classification, the records of an analyser run and
// the step-count report with its slot subtotals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/steps.h"
#include "anal_support.h"
#include "shell/startup.h"

namespace {

struct counts {
    int total, real, comment, inactive, directive, empty, commented;
};

// SCOPED_TRACE tags every failed check with the case label, so inside a loop of cases the output
// shows which case broke.
void expect_counts(const step_record &r, const counts &c, const std::string &what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(r.real, c.real);
    EXPECT_EQ(r.comment, c.comment);
    EXPECT_EQ(r.inactive, c.inactive);
    EXPECT_EQ(r.directive, c.directive);
    EXPECT_EQ(r.empty, c.empty);
    EXPECT_EQ(r.commented, c.commented);
}

// SetUp gives each test fresh analyser state and inputs and removes stepcnt.txt, so any report
// read later is only what that test wrote. TearDown resets the inputs again so they cannot leak
// into the next test.
class Steps : public ::testing::Test {
protected:
    void SetUp() override
    {
        anal_test::fresh();
        reset_anal_inputs();
        lang_mode = 0;
        remove("stepcnt.txt");
    }
    void TearDown() override { reset_anal_inputs(); }
};

// One line per class combination; the first set bit of 1, 2, 8, 4 decides.
TEST_F(Steps, EveryLineCountsInExactlyOneClass)
{
    // Flag bits as the cases use them: 1 directive, 2 inactive, 8 code, 4 comment. The first set
    // bit in the order 1, 2, 8, 4 picks the one class. The commented count goes up whenever bit 4
    // is set, whatever the class. With no bit set the line counts as empty. In every case total is
    // 1 and exactly one of the five classes is 1.
    struct {
        unsigned char flags;
        counts expected;
        const char *what;
    } cases[] = {
        {1 | 2, {1, 0, 0, 0, 1, 0, 0}, "directive in an inactive region"},
        {1 | 4, {1, 0, 0, 0, 1, 0, 1}, "directive with a comment"},
        {2 | 8, {1, 0, 0, 1, 0, 0, 0}, "inactive code"},
        {2 | 4, {1, 0, 0, 1, 0, 0, 1}, "inactive comment"},
        {8 | 4, {1, 1, 0, 0, 0, 0, 1}, "code with a comment"},
        {8, {1, 1, 0, 0, 0, 0, 0}, "code"},
        {4, {1, 0, 1, 0, 0, 0, 1}, "comment only"},
        {0, {1, 0, 0, 0, 0, 1, 0}, "empty"},
    };
    for (const auto &c : cases) {
        // The records and line classes are cleared on each pass, so every case yields exactly one
        // record for the one loaded line.
        clear_step_records();
        anal_test::load_text("x\n");
        clear_line_class();
        set_line_class_flag(0, c.flags);
        // Index 1 is past the single line of "x\n". A real-code count of 1 only in the code cases
        // shows count_steps stops at the loaded line count.
        set_line_class_flag(1, 8);  // past the last line: not counted
        count_steps("one.c");
        ASSERT_EQ(step_num, 1);
        expect_counts(step_tbl[0], c.expected, c.what);
    }
}

// Even a file with no lines gets a record: all counts and extras are zero and the name is stored.
TEST_F(Steps, AnEmptyFileGivesAllZero)
{
    anal_test::load_text("");
    count_steps("empty.c");
    ASSERT_EQ(step_num, 1);
    expect_counts(step_tbl[0], {0, 0, 0, 0, 0, 0, 0}, "empty file");
    EXPECT_EQ(step_tbl[0].functions + step_tbl[0].classes + step_tbl[0].enums, 0);
    EXPECT_STREQ(step_tbl[0].name, "empty.c");
}

// The loop adds cap + 1 records. The last stored name is f1999.c, so the extra one was dropped.
// Once the table is full, add_step_record returns 1 and leaves step_num unchanged.
TEST_F(Steps, TheTwoThousandAndFirstFileGetsNoRecord)
{
    for (int i = 0; i < step_record_cap + 1; ++i) {
        add_step_record(("f" + std::to_string(i) + ".c").c_str(), i, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(step_num, step_record_cap);
    EXPECT_STREQ(step_tbl[step_record_cap - 1].name, "f1999.c");
    EXPECT_EQ(add_step_record("late.c", 1, 1, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(step_num, step_record_cap);
}

// a.c appears at indexes 0 and 2, but only index 0 gets the extras. For a name with no record,
// set_step_extra returns 1 and writes nothing.
TEST_F(Steps, ExtraCountsGoToTheFirstRecordOfTheName)
{
    add_step_record("a.c", 1, 1, 0, 0, 0, 0, 0);
    add_step_record("b.c", 2, 2, 0, 0, 0, 0, 0);
    add_step_record("a.c", 3, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(set_step_extra("a.c", 4, 5, 6), 0);
    EXPECT_EQ(set_step_extra("none.c", 7, 8, 9), 1);
    EXPECT_EQ(step_tbl[0].functions, 4);
    EXPECT_EQ(step_tbl[0].classes, 5);
    EXPECT_EQ(step_tbl[0].enums, 6);
    for (int i = 1; i < 3; ++i) EXPECT_EQ(step_tbl[i].functions + step_tbl[i].classes + step_tbl[i].enums, 0);
}

// line_class_text fills four characters plus a NUL: r for bit 8, c for 4, i for 2, d for 1, and
// '.' where a bit is clear. An unset line or an index below zero or beyond line_cap gives "....".
TEST_F(Steps, LineClassText)
{
    anal_test::load_text("a\nb\nc\n");
    clear_line_class();
    set_line_class_flag(0, 8 | 4);
    set_line_class_flag(1, 2 | 1);
    char buf[5];
    EXPECT_STREQ(line_class_text(0, buf), "rc..");
    EXPECT_STREQ(line_class_text(1, buf), "..id");
    EXPECT_STREQ(line_class_text(2, buf), "....");
    EXPECT_STREQ(line_class_text(-1, buf), "....");
    EXPECT_STREQ(line_class_text(line_cap + 1, buf), "....");
}

// The counts of a run in list mode, as the step-count command runs it.
TEST_F(Steps, AnalyserRunAddsOneRecordPerFile)
{
    // Each analyser run here gets its own copy of wordattr.dat in the working folder.
    anal_test::write_file("wordattr.dat", anal_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
    anal_test::write_file("a.c",
                          "#if 0\n"                      // directive
                          "int dead;\n"                  // inactive
                          "\n"                           // blank inactive line: empty
                          "#endif\n"                     // directive
                          "int a; /* note */\n"          // code with a comment
                          "/* only a comment */\n"       // comment
                          "IMPLEMENT_DYNAMIC(X, Y)\n"    // never read: empty
                          "\f\n"                         // a form feed is a word character: code
                          "int main() { return a; }\n");  // code
    anal_test::write_file("b.c", "");
    step_mode = 1;
    // This stale record is gone after the run, since the expected table holds only a.c and b.c. A
    // step-mode run therefore starts the records afresh.
    add_step_record("stale.c", 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "b.c", "-i"}), 0);
    // step_mode is put back to 0 so later runs in the process add no records.
    step_mode = 0;
    ASSERT_EQ(step_num, 2);
    EXPECT_STREQ(step_tbl[0].name, "a.c");
    // Trace of a.c: two directives (#if 0, #endif), one inactive line, two empty lines (the blank
    // and the unread macro line), one comment-only line, and three code lines. That sums to total
    // 9, and two of those lines are commented.
    expect_counts(step_tbl[0], {9, 3, 1, 1, 2, 2, 2}, "a.c");
    EXPECT_STREQ(step_tbl[1].name, "b.c");
    expect_counts(step_tbl[1], {0, 0, 0, 0, 0, 0, 0}, "b.c");
}

// Directive lines with a comment are lines with a comment; a #define steps
// over one closed on its line.
TEST_F(Steps, CommentsOnDirectiveLinesAreCounted)
{
    anal_test::write_file("wordattr.dat", anal_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
    anal_test::write_file("d.c",
                          "#include <stdio.h> /* io */\n"
                          "#ifndef X /* guard */\n"
                          "#endif /* X */\n"
                          "#ifndef Y // y\n"
                          "#define N 1 /* c */\n"
                          "#if N /* one */ + 1\n"
                          "int f(void) { return N; } /* */\n");
    step_mode = 1;
    EXPECT_EQ(anal_test::run_vokanal({"d.c", "-i"}), 0);
    step_mode = 0;
    ASSERT_EQ(step_num, 1);
    // Seven lines split into six directives and one code line, with six of the lines counted as
    // commented.
    expect_counts(step_tbl[0], {7, 1, 0, 0, 6, 0, 6}, "d.c");
}

TEST_F(Steps, RunWithoutStepModeAddsNoRecord)
{
    anal_test::write_file("wordattr.dat", anal_test::read_file(VOK_ANAL_DATA "/wordattr.dat"));
    anal_test::write_file("a.c", "int a;\n");
    EXPECT_EQ(anal_test::run_vokanal({"a.c", "-i"}), 0);
    EXPECT_EQ(step_num, 0);
}

// One report line in the report's layout.
std::string line(const char *prefix, const char *name, std::vector<int> v)
{
    // Builds one report row. The prefix is the record-number column in numbered mode. The name is
    // left-aligned in 32 columns, followed by the seven line counts (first 7 wide, then 6 wide)
    // and the function, class and enum counts (5 wide each).
    char buf[512];
    snprintf(buf, sizeof buf, "%s%-32s %7d %6d %6d %6d %6d %6d %6d %5d %5d %5d\n", prefix, name, v[0], v[1], v[2], v[3],
             v[4], v[5], v[6], v[7], v[8], v[9]);
    return buf;
}

// "file" plus 31 spaces is 35 characters. Adding "total" ends at column 40, which right-aligns it
// over the 32-wide name, one space and the 7-wide first count.
const std::string header_names =
    "file" + std::string(31, ' ') + "total   real  comnt  inact  direc  empty comnta  func class  enum\n";

TEST_F(Steps, ReportOfOneRecord)
{
    add_step_record("x.c", 3, 2, 1, 0, 0, 0, 1);
    // A report of a single record has a header and one row, with no end-total row.
    EXPECT_EQ(write_step_report("stepcnt.txt", 0), 0);
    EXPECT_EQ(anal_test::read_file("stepcnt.txt"),
              header_names + "x.c" + std::string(29, ' ') + "       3      2      1      0      0      0      1"
                                                            "     0     0     0\n");
    EXPECT_EQ(step_num, 0);  // the records end with the report
}

// Records of slots a, a, b, c and one without a slot: a slot change closes
// a subtotal, the second change on adds a midtotal of everything so far.
void add_three_slot_records()
{
    // Slots are the text before ':'. Slot a is one.c plus two.c, giving 30 and extras 2, 1, 0.
    // plain.c has no slot and joins the b subtotal, giving 31. The change from b to c adds a
    // midtotal of a, b and plain, giving 61. The end total is 101.
    add_step_record("a:one.c", 10, 5, 2, 1, 1, 1, 3);
    add_step_record("a:two.c", 20, 10, 4, 2, 2, 2, 6);
    add_step_record("b:three.c", 30, 15, 6, 3, 3, 3, 9);
    add_step_record("plain.c", 1, 1, 0, 0, 0, 0, 0);
    add_step_record("c:four.c", 40, 20, 8, 4, 4, 4, 12);
    set_step_extra("a:one.c", 2, 1, 0);
    set_step_extra("c:four.c", 1, 0, 3);
}

TEST_F(Steps, ReportOfThreeSlotsNumberedAndUnnumbered)
{
    const std::vector<int> one = {10, 5, 2, 1, 1, 1, 3, 2, 1, 0};
    const std::vector<int> two = {20, 10, 4, 2, 2, 2, 6, 0, 0, 0};
    const std::vector<int> three = {30, 15, 6, 3, 3, 3, 9, 0, 0, 0};
    const std::vector<int> plain = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> four = {40, 20, 8, 4, 4, 4, 12, 1, 0, 3};
    const std::vector<int> slot_a = {30, 15, 6, 3, 3, 3, 9, 2, 1, 0};
    const std::vector<int> slot_b = {31, 16, 6, 3, 3, 3, 9, 0, 0, 0};
    const std::vector<int> upto_c = {61, 31, 12, 6, 6, 6, 18, 2, 1, 0};
    const std::vector<int> all = {101, 51, 20, 10, 10, 10, 30, 3, 1, 3};
    // add_three_slot_records runs again on each pass. This works only because write_step_report
    // empties the table after writing.
    for (int numbered = 0; numbered < 2; ++numbered) {
        SCOPED_TRACE(numbered);
        add_three_slot_records();
        // In numbered mode each record row starts with its 0-based index, right-aligned in five
        // columns plus a space. The header and every total row start with six spaces instead.
        const char *blank = numbered ? "      " : "";
        auto rec = [&](int i) {
            return numbered ? std::string(5 - std::to_string(i).size(), ' ') + std::to_string(i) + " " : "";
        };
        const std::string expected = blank + header_names + line(rec(0).c_str(), "a:one.c", one) +
                                     line(rec(1).c_str(), "a:two.c", two) + line(blank, "★SUBTOTAL", slot_a) +
                                     line(rec(2).c_str(), "b:three.c", three) +
                                     line(rec(3).c_str(), "plain.c", plain) + line(blank, "★SUBTOTAL", slot_b) +
                                     line(blank, "★MIDTOTAL", upto_c) + line(rec(4).c_str(), "c:four.c", four) +
                                     line(blank, "★SUBTOTAL", four) + line(blank, "★ENDTOTAL", all);
        EXPECT_EQ(write_step_report("stepcnt.txt", numbered), 0);
        EXPECT_EQ(anal_test::read_file("stepcnt.txt"), expected);
    }
}

// A single slot gives no subtotal; records without a slot none either.
TEST_F(Steps, ReportOfOneSlotHasOnlyTheEndTotal)
{
    // Slot a never changes to another slot; two.c has no slot. So no subtotal or midtotal appears,
    // only the end total of 10 + 20 + 1 = 31.
    add_step_record("a:one.c", 10, 5, 2, 1, 1, 1, 3);
    add_step_record("two.c", 20, 10, 4, 2, 2, 2, 6);
    add_step_record("a:three.c", 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(write_step_report("stepcnt.txt", 0), 0);
    EXPECT_EQ(anal_test::read_file("stepcnt.txt"),
              header_names + line("", "a:one.c", {10, 5, 2, 1, 1, 1, 3, 0, 0, 0}) +
                  line("", "two.c", {20, 10, 4, 2, 2, 2, 6, 0, 0, 0}) +
                  line("", "a:three.c", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}) +
                  line("", "★ENDTOTAL", {31, 16, 6, 3, 3, 3, 9, 0, 0, 0}));
}

TEST_F(Steps, ReportReplacesAnOldFileAndAnUnopenableOneGivesOne)
{
    anal_test::write_file("stepcnt.txt", "old text that is longer than the new report\n");
    // The longer old text is fully replaced. An empty table writes only the header.
    EXPECT_EQ(write_step_report("stepcnt.txt", 0), 0);
    EXPECT_EQ(anal_test::read_file("stepcnt.txt"), header_names);
    add_step_record("x.c", 1, 1, 0, 0, 0, 0, 0);
    // When the file cannot be opened the result is 1, yet the records are still cleared.
    EXPECT_EQ(write_step_report("no_such_folder/stepcnt.txt", 0), 1);
    EXPECT_EQ(step_num, 0);
}

}  // namespace
