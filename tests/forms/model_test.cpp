// The form model: the stack of nested forms, box deletion and reordering,
// links and relations, renames, placements and file-pattern boxes.
#include "forms/copysplit.h"
#include "forms/form_saved.h"
#include "forms/formfile.h"
#include "forms/model.h"
#include "forms/queries.h"
#include "forms/relmove.h"
#include "forms/undo.h"
#include "shell/dirs.h"
#include "shell/winmsg.h"
#include "tests/forms/form_fixture.h"

namespace {

class Model : public FormTest {};

TEST_F(Model, StackPushesAndPopsAtItsLimits)
{
    // Sets up the base form's box, link, level, scroll and changed mark so the pops below can show
    // that all of them come back.
    box("A", "a", 0, 0, 10, 10, "pa");
    link(0, 0, "x");
    cur_level = 2;
    scroll_org = {5, 6};
    form_changed = 1;
    // Each push succeeds and adds one B box on the new level.
    for (int i = 0; i < form_stack_cap; ++i) {
        ASSERT_EQ(0, form_push("sub.f", i));
        box("B", "b", 0, 0, 10, 10, "pb");
    }
    // One push past form_stack_cap returns 1. 101 is the base box plus one box per pushed level.
    EXPECT_EQ(1, form_push("full.f", 0));
    EXPECT_EQ(101, form_num);
    char name[100];
    int cur = 0;
    // Pops return levels in reverse, each giving back the cur index that was passed to its push.
    for (int i = form_stack_cap - 1; i >= 0; --i) {
        ASSERT_EQ(0, form_pop(name, &cur));
        EXPECT_EQ(i, cur);
    }
    EXPECT_EQ(1, form_num);
    EXPECT_EQ(1, l_num);
    EXPECT_EQ(2, cur_level);
    EXPECT_EQ(5, scroll_org.x);
    EXPECT_EQ(6, scroll_org.y);
    EXPECT_EQ(1, form_changed);
    EXPECT_STREQ("pa\n", para_buf);
    // cur_form_name is the name under which the base form was pushed.
    EXPECT_STREQ("sub.f", cur_form_name);
    // A pop with nothing stacked returns 1 and empties the model, including the name that F10
    // reads.
    EXPECT_EQ(1, form_pop(name, &cur));
    EXPECT_EQ(0, form_num);
    EXPECT_STREQ("", para_buf);
    EXPECT_STREQ("", cur_form_name) << "the emptied model holds no form of that name (F10 reads it)";
}

TEST_F(Model, PushRefusesLongNamesAndPopDropsCurrentIndexes)
{
    const std::string long_name(100, 'n');
    // A 100-character name is refused with 2 and nothing is stacked, while 99 characters are
    // accepted.
    EXPECT_EQ(2, form_push(long_name.c_str(), 0));
    EXPECT_EQ(0, fnum);
    box("A", "a", 0, 0, 10, 10);
    ASSERT_EQ(0, form_push(std::string(99, 'n').c_str(), 7));
    box("B", "b", 0, 0, 10, 10);
    cur_box = 1;
    cur_link = 0;
    // set_cur_box takes an index within the form in use, so 0 becomes absolute 1. box_rel_index
    // gives -1 for a box of the stacked level.
    set_cur_box(0);  // a box of the stacked form
    EXPECT_EQ(1, cur_box);
    EXPECT_EQ(0, get_cur_box_rel());
    EXPECT_EQ(1, box_abs_index(0));
    EXPECT_EQ(-1, box_rel_index(0));
    char small[10];
    int cur = 0;
    // The popped name is cut to fit the 10-byte buffer, and the current box and link drop to -1.
    EXPECT_EQ(0, form_pop(small, &cur));
    EXPECT_STREQ("nnnnnnnnn", small);
    EXPECT_EQ(-1, cur_box);
    EXPECT_EQ(-1, cur_link);
    cur_box = 0;
    // form_reset clears cur_box as well.
    form_reset();
    EXPECT_EQ(-1, cur_box);
}

// The form in use gives way to another when a file is read, the form is
// emptied or reset, or a level is pushed or popped: each grows form_loads,
// by which a DATA sheet tells a new read from the same one laid out again.
TEST_F(Model, EveryWayTheFormGivesWayCountsAsANewLoad)
{
    // A form file holding one box, no links and one parameter line.
    write_file("one.f", "#F2\n0 0 10 10 A a\n#L2\n#P1\npa\n");
    struct way {
        const char *name;
        void (*act)();
    };
    // Captureless lambdas convert to the act function pointer.
    const way ways[] = {
        {"a file read", [] { load_form("one.f"); }},
        {"emptied", [] { form_clear(); }},
        {"reset", [] { form_reset(); }},
        {"a level pushed", [] { form_push("sub.f", 0); }},
        {"a level popped", [] { form_pop(nullptr, 0, nullptr); }},
        {"popped with none stacked", [] { form_pop(nullptr, 0, nullptr); }},
    };
    for (const way &w : ways) {
        // Only the increase is checked, since the counter's starting value differs from row to
        // row.
        const unsigned before = form_loads;
        w.act();
        EXPECT_LT(before, form_loads) << w.name;
    }
}

TEST_F(Model, StackDumpPrintsEveryEntry)
{
    box("A", "a", 0, 0, 10, 10);
    form_push("one.f", 3);
    form_stack_dump();
    // A header of counts is followed by one line per stacked level with its box and link counts,
    // cur and file name, each line ending in \r\n.
    EXPECT_EQ("E20100 fnum(1) form_sta(1) form_num(1) l_sta(0) l_num(0)\r\n"
              "E20101 i(  0) form_num(   1) l_num(   0) cur(3) fname(one.f)\r\n",
              output());
}

TEST_F(Model, DeleteBoxKeepsOrRenumbers)
{
    box("A", "a", 0, 0, 10, 10, "p0");
    box("B", "b", 0, 0, 10, 10, "p1");
    box("C", "c", 0, 0, 10, 10, "p2");
    link(0, 2, "on_set");
    link(1, 2, "left_set");
    cur_box = 2;
    cur_link = 0;
    // With 0 as the second argument, nothing is removed.
    EXPECT_EQ(2, delete_box(1, 0));
    EXPECT_EQ(3, form_num);
    EXPECT_EQ(2, l_num);
    // With 1, the box and its link go. Later indexes shift down, so link 0→2 becomes 0→1, cur_box
    // 2 becomes 1, and the box's parameter line is removed.
    EXPECT_EQ(0, delete_box(1, 1));
    EXPECT_EQ(2, form_num);
    ASSERT_EQ(1, l_num);
    EXPECT_EQ(0, link_table[0].from);
    EXPECT_EQ(1, link_table[0].to);
    EXPECT_EQ(1, cur_box);
    EXPECT_STREQ("p0\np2\n", para_buf);
    EXPECT_STREQ("c", box_table[1].name);
    // An index outside a non-empty form gives -1.
    EXPECT_EQ(-1, delete_box(5, 1));
    EXPECT_EQ(-1, delete_box(-1, 1));
    EXPECT_EQ(0, delete_box(1, 1));
    EXPECT_EQ(0, delete_box(0, 1));
    // Once the form is empty, the result is 1.
    EXPECT_EQ(1, delete_box(0, 1));
}

TEST_F(Model, DeleteCommandFollowsDetailSubtreesAndFrames)
{
    // The third parameter field is the swapped mark, and only the TAIL has it set. The chain is
    // d→c→s→g.
    const int d = box("DETAIL", "d", 10, 10, 50, 50, "0 0 0 0 0");
    const int c = box("X", "c", 60, 60, 70, 70);
    const int s = box("TAIL", "s", 100, 100, 120, 120, "0 0 1 0 0");
    const int g = box("X", "g", 130, 130, 140, 140);
    box("Y", "keep", 300, 300, 310, 310);
    link(d, c, "on_set");
    link(c, s, "on_set");
    link(s, g, "on_set");
    // The swapped TAIL is not deleted, although the call returns 0.
    EXPECT_EQ(0, delete_box_cmd(s, 1));  // swapped: stays
    EXPECT_EQ(5, form_num);
    // Deleting d also removes c and g, because the walk passes through s. s itself is kept, along
    // with the unlinked box.
    EXPECT_EQ(0, delete_box_cmd(d, 1));  // walks through the swapped TAIL
    ASSERT_EQ(2, form_num);
    EXPECT_STREQ("s", box_table[0].name);
    EXPECT_STREQ("keep", box_table[1].name);
    EXPECT_EQ(-1, delete_box_cmd(9, 1));
}

TEST_F(Model, DeleteCommandOnAFrameDeletesThatFrame)
{
    // Boxes of kind z are frames. The empty-named one covers 100 to 300 and holds in1, in2 and the
    // swapped TAIL. in2's child, linked 4→5, lies outside the frame.
    box("z", "first", 500, 500, 600, 600);
    box("A", "out", 0, 0, 10, 10);
    const int frame = box("z", "", 100, 100, 300, 300);
    box("B", "in1", 110, 110, 120, 120);
    box("DETAIL", "in2", 130, 130, 140, 140, "0 0 0 0 0");
    box("C", "child", 400, 400, 410, 410);
    link(4, 5, "on_set");
    box("TAIL", "swapped", 150, 150, 160, 160, "0 0 1 0 0");
    // The frame goes together with in1, in2 and in2's child. The swapped TAIL and the boxes
    // outside the frame stay.
    EXPECT_EQ(0, delete_box_cmd(frame, 1));
    ASSERT_EQ(3, form_num);
    EXPECT_STREQ("first", box_table[0].name);
    EXPECT_STREQ("out", box_table[1].name);
    EXPECT_STREQ("swapped", box_table[2].name);
}

TEST_F(Model, MoveBoxIndexRenumbersLinksAndLines)
{
    // Four boxes a to d, whose parameter lines are 0 to 3.
    for (int i = 0; i < 4; ++i) box("K", std::string(1, static_cast<char>('a' + i)).c_str(), 0, 0, 1, 1, std::to_string(i).c_str());
    link(0, 3, "on_set");
    link(1, 2, "on_set");
    EXPECT_EQ(0, move_box_index(0, 1));  // after = j - 1: nothing
    // Moving a box to follow itself changes nothing.
    EXPECT_EQ(0, move_box_index(2, 2));
    EXPECT_STREQ("0\n1\n2\n3\n", para_buf);
    // -1 puts box 3 first. Links are renumbered (0→3 becomes 1→0 and 1→2 becomes 2→3), parameter
    // lines follow, and cur_box follows the moved box.
    move_box_index(-1, 3);
    EXPECT_STREQ("d", box_table[0].name);
    EXPECT_STREQ("a", box_table[1].name);
    EXPECT_STREQ("3\n0\n1\n2\n", para_buf);
    EXPECT_EQ(0, cur_box);
    EXPECT_EQ(1, link_table[0].from);
    EXPECT_EQ(0, link_table[0].to);
    EXPECT_EQ(2, link_table[1].from);
    EXPECT_EQ(3, link_table[1].to);
    move_box_index(3, 0);  // back to the end
    EXPECT_STREQ("0\n1\n2\n3\n", para_buf);
    EXPECT_EQ(0, link_table[0].from);
    EXPECT_EQ(3, link_table[0].to);
}

TEST_F(Model, LinksAreOrderedByFromNameTo)
{
    for (int i = 0; i < 6; ++i) box("K", "", 0, 0, 1, 1);
    win_handle w = capture::new_edit();
    // add_link returns the new link's row after sorting. Rows sort by name in byte order, so
    // uppercase comes before lowercase, and then by target.
    EXPECT_EQ(0, add_link(3, 5, "b", w));
    EXPECT_EQ(1, add_link(3, 4, "b", w));
    EXPECT_EQ(2, add_link(3, 5, "a", w));
    EXPECT_EQ(3, add_link(3, 5, "B", w));
    // An empty name gives -1, a beep and one output line.
    EXPECT_EQ(-1, add_link(3, 5, "", w));
    EXPECT_EQ(1, capture::beeps);
    EXPECT_EQ("★対象欄に関係名が無いので関係は追加されません\r\n", output());
    // A missing target box gives -1.
    EXPECT_EQ(-1, add_link(3, 9, "a", w));
    const char *want[][2] = {{"5", "B"}, {"5", "a"}, {"4", "b"}, {"5", "b"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(std::stoi(want[r][0]), link_table[r].to);
        EXPECT_STREQ(want[r][1], link_table[r].name);
    }
    EXPECT_EQ(0, cur_link);  // the last link added, where the sort put it
    EXPECT_EQ(5u, capture_forms::redraws.size());
    // A full table refuses the link.
    l_num = link_cap;
    EXPECT_EQ(-1, add_link(3, 5, "c", w));
}

TEST_F(Model, RelateBoxesResults)
{
    for (int i = 0; i < 3; ++i) box("K", "", 0, 0, 1, 1);
    win_handle list = capture::new_list();
    win_handle w = capture::new_edit();
    auto items = [&] { return capture::list_items(list); };
    // Relating a box to itself gives -1.
    EXPECT_EQ(-1, relate_boxes(1, 1, "x", w, list));
    // With no links yet the result is -1, but the name is still put in the list.
    EXPECT_EQ(-1, relate_boxes(0, 1, "on_set", w, list));  // none yet
    EXPECT_EQ(std::vector<std::string>{"on_set"}, items());
    link(0, 1, "on_set");
    link(1, 0, "left_set");
    // The list shows the names of every link between the pair, with the forward link first, and
    // cur_link points at that forward link.
    EXPECT_EQ(1, relate_boxes(0, 1, "on_set", w, list));
    EXPECT_EQ((std::vector<std::string>{"on_set", "left_set"}), items());
    EXPECT_EQ(0, cur_link);
    // Only the forward link remains, so an empty name returns 1 and asks no question.
    l_num = 1;
    EXPECT_EQ(1, relate_boxes(0, 1, "", w, list));  // a forward link and no name
    EXPECT_TRUE(capture::boxes.empty());
}

TEST_F(Model, RelateBoxesRemovesReverseLinksAfterTheQuestion)
{
    for (int i = 0; i < 3; ++i) box("K", "", 0, 0, 1, 1);
    win_handle list = capture::new_list();
    link(1, 0, "left_set");
    link(1, 0, "on_set");
    link(0, 1, "top_set");
    capture::answers.push_back(IDCANCEL);
    // Reverse links with an empty name ask first. Cancel returns 0 and keeps all three links.
    EXPECT_EQ(0, relate_boxes(0, 1, "", nullptr, list));
    EXPECT_EQ(3, l_num);
    ASSERT_EQ(1u, capture::boxes.size());
    EXPECT_EQ("この関係を全部削除するのですか？", capture::boxes[0].text);
    // With no answer queued, the second question removes both reverse links and returns -2, while
    // the forward top_set stays.
    EXPECT_EQ(-2, relate_boxes(0, 1, "", nullptr, list));
    ASSERT_EQ(1, l_num);
    EXPECT_STREQ("top_set", link_table[0].name);
    link(1, 0, "on_set");
    EXPECT_EQ(-2, relate_boxes(0, 1, "on_set", nullptr, list));  // same name: removed without a question
    EXPECT_EQ(2u, capture::boxes.size());
    EXPECT_EQ(1, l_num);
}

TEST_F(Model, UnrelatePairStopsAtTheFirstForwardLink)
{
    for (int i = 0; i < 2; ++i) box("K", "", 0, 0, 1, 1);
    // The edit starts holding "typed" so its clearing can be seen.
    win_handle edit = capture::new_edit("typed");
    link(0, 1, "a_set");
    link(1, 0, "b_set");
    // Reaching the forward link stops the call with -1 and removes nothing. cur_link is set to
    // that link, and the edit is emptied.
    EXPECT_EQ(-1, unrelate_pair(0, 1, "", nullptr, edit));
    EXPECT_EQ(2, l_num);
    EXPECT_EQ(0, cur_link);
    EXPECT_EQ("", capture::edit_text(edit));
    EXPECT_EQ(-1, unrelate_pair(1, 1, "", nullptr, edit));
    l_num = 0;
    link(1, 0, "b_set");
    link(0, 1, "a_set");
    // The reverse link, listed before the forward one, is removed before the stop.
    EXPECT_EQ(-1, unrelate_pair(0, 1, "", nullptr, edit));
    EXPECT_EQ(1, l_num);
}

TEST_F(Model, LinksFromAList)
{
    for (int i = 0; i < 2; ++i) box("K", "", 0, 0, 1, 1);
    win_handle list = capture::new_list();
    // An empty list adds nothing and writes the no-name line.
    EXPECT_EQ(0, add_links_from_list(0, 1, list, nullptr));
    EXPECT_EQ(0, l_num);
    EXPECT_EQ("★対象欄に関係名が無いので関係は追加されません\r\n", output());
    link(0, 1, "old");
    capture::list_items(list) = {"b_set", "", "old", "a_set", "b_set"};
    // Only a_set and b_set are added and sorted in with old. The empty item, the repeated old and
    // the second b_set add nothing, and the list itself is unchanged.
    EXPECT_EQ(0, add_links_from_list(0, 1, list, nullptr));
    EXPECT_EQ(4, capture::beeps);
    ASSERT_EQ(3, l_num);
    EXPECT_STREQ("a_set", link_table[0].name);
    EXPECT_STREQ("b_set", link_table[1].name);
    EXPECT_STREQ("old", link_table[2].name);
    EXPECT_EQ((std::vector<std::string>{"b_set", "", "old", "a_set", "b_set"}), capture::list_items(list));
    for (int r = 0; r < 3; ++r) link_table[r] = link_rec{};
    capture::list_items(list) = {"n1", "n2", "n3"};
    // Two rows are free. The table fills to link_cap, and the list ends with the existing link's
    // name, extra.
    l_num = link_cap - 2;
    link_table[link_cap - 3] = {0, 1, "extra"};
    EXPECT_EQ(0, add_links_from_list(0, 1, list, nullptr));
    EXPECT_EQ(link_cap, l_num);
    EXPECT_EQ((std::vector<std::string>{"n1", "n2", "n3", "extra"}), capture::list_items(list));
}

TEST_F(Model, AddBoxRectMinimumAndFullTable)
{
    // A rect narrower or lower than the minimum, or reversed, is refused with 0. A 6 by 6 rect at
    // minimum 6 is accepted.
    EXPECT_EQ(0, add_box_rect(10, 10, 15, 40, 6));
    EXPECT_EQ(0, add_box_rect(10, 10, 5, 40, 0));
    EXPECT_EQ(1, add_box_rect(10, 10, 16, 16, 6));
    EXPECT_EQ(1, form_num);
    EXPECT_EQ(0, cur_box);
    EXPECT_STREQ("\n", para_buf);
    // A full box table and a full parameter buffer each refuse with a beep.
    form_num = box_cap;
    EXPECT_EQ(0, add_box_rect(10, 10, 50, 50, 6));
    EXPECT_EQ(1, capture::beeps);
    form_num = 1;
    std::string full(para_cap - 1, '\n');
    copy_bounded(para_buf, para_cap, full.c_str());
    // para_changed takes note of the buffer written directly above.
    para_changed();
    EXPECT_EQ(0, add_box_rect(10, 10, 50, 50, 6));
    EXPECT_EQ(2, capture::beeps);
}

TEST_F(Model, NamesKindsAndRenames)
{
    box("BOX", "plain", 0, 0, 1, 1);
    // The HBOX's shown name and kind come from its parameter, "shown YBOX".
    box("HBOX", "", 0, 0, 1, 1, "shown YBOX");
    char out[8];
    get_box_name(1, out);
    EXPECT_STREQ("shown", out);
    get_box_kind(1, out);
    EXPECT_STREQ("YBOX", out);
    get_box_name(-1, out);
    EXPECT_STREQ("???", out);
    EXPECT_EQ(1, is_box_or_ybox(0));
    EXPECT_EQ(1, is_ybox(1));
    EXPECT_EQ(1, box_is_named(0, "plain"));
    // box_is_named checks the stored name, which is empty here, not the shown one.
    EXPECT_EQ(0, box_is_named(1, "shown"));
    // A name or kind holding whitespace is refused with 1.
    EXPECT_EQ(1, set_box_name(0, "two words"));
    EXPECT_EQ(1, set_box_kind(0, "K\t"));
    // Long names are cut to 31 characters, and undo_name keeps the name that was replaced.
    EXPECT_EQ(0, set_box_name(0, std::string(40, 'n').c_str()));
    EXPECT_EQ(31u, strlen(box_table[0].name));
    EXPECT_STREQ("plain", undo_name);
    // Kinds are cut to 10 characters.
    EXPECT_EQ(0, set_box_kind(0, "ABCDEFGHIJKL"));
    EXPECT_STREQ("ABCDEFGHIJ", box_table[0].kind);
    // Undoing restores the previous name and kind, and a second undo brings the kind back again.
    undo_box_rename(0);
    EXPECT_STREQ("plain", box_table[0].name);
    EXPECT_STREQ("BOX", box_table[0].kind);
    undo_box_rename(0);
    EXPECT_STREQ("ABCDEFGHIJ", box_table[0].kind);
    link(0, 1, "on_set");
    // The parent's kind is cut to 7 characters to fit the 8-byte buffer.
    get_parent_kind(1, out);
    EXPECT_STREQ("ABCDEFG", out);
}

TEST_F(Model, FitBoxToNameMeasuresOrTakesTheFontHeight)
{
    box("K", "abcd", 10, 20, 11, 21);
    // The name is measured in Arial at height -12, which widens the box to 44 and sets its bottom
    // to 38.
    fit_box_to_name(0, nullptr);
    EXPECT_EQ("10,20,44,38", rect(0));
    EXPECT_EQ("Arial", capture_forms::last_face);
    EXPECT_EQ(-12, capture_forms::last_height);
    box("FORM", "", 0, 0, 1, 1);
    fit_box_to_name(0, nullptr);
    // Once a FORM box exists, the same fit gives a bottom of 42.
    EXPECT_EQ("10,20,44,42", rect(0));
}

TEST_F(Model, FileBoxesReplaceTheCurrentFormOnly)
{
    // names[0] is no file. Names 1 to 4 become boxes whose kind is the stem cut to 10 characters,
    // with spaces kept.
    const char *names[] = {"get_any", "a.c", "b d.h", "long_name_of_file.cpp", "noext"};
    canvas_w = 300;
    box("STACKED", "keep", 0, 0, 1, 1, "kept");
    form_push("x.f", 0);
    box("OLD", "", 0, 0, 1, 1, "old");
    link(1, 1, "on_set");
    cur_level = 3;
    // Only the form in use is replaced: its boxes and links go, while the stacked box keep stays.
    para_reset_cb(5, const_cast<char **>(names));
    ASSERT_EQ(5, form_num);
    EXPECT_EQ(0, l_num);
    EXPECT_STREQ("keep", box_table[0].name);
    EXPECT_STREQ("a", box_table[1].kind);
    EXPECT_STREQ("b d", box_table[2].kind);
    EXPECT_STREQ("long_name_", box_table[3].kind);
    // Boxes are 20 by 20, placed 80 apart from x 40 and y 60. A row wraps 50 lower when the next
    // box would pass canvas_w, and new boxes take cur_level.
    EXPECT_EQ("40,60,60,80", rect(1));
    EXPECT_EQ("120,60,140,80", rect(2));
    EXPECT_EQ("200,60,220,80", rect(3));
    EXPECT_EQ("40,110,60,130", rect(4));
    EXPECT_EQ(3, box_level[4]);
    EXPECT_STREQ("kept\n\n\n\n\n", para_buf);
    // At a canvas width of 50, each box gets its own row.
    canvas_w = 50;
    para_reset_cb(4, const_cast<char **>(names));
    EXPECT_EQ("40,60,60,80", rect(1));
    EXPECT_EQ("40,110,60,130", rect(2));
    EXPECT_EQ("40,160,60,180", rect(3));
}

TEST_F(Model, FileBoxesAtTopLevelAndClearingTheForm)
{
    const char *names[] = {"get_any", "x.dat"};
    box("OLD", "a", 0, 0, 1, 1, "a");
    box("OLD", "b", 0, 0, 1, 1, "b");
    link(0, 1, "on_set");
    cur_box = 1;
    canvas_w = 640;
    // At top level the whole form is replaced and cur_box is cleared. x.dat gives kind x.
    para_reset_cb(2, const_cast<char **>(names));
    EXPECT_EQ(1, form_num);
    EXPECT_EQ(0, l_num);
    EXPECT_EQ(-1, cur_box);
    EXPECT_STREQ("x", box_table[0].kind);
    EXPECT_STREQ("\n", para_buf);
    form_push("sub.f", 0);
    box("S", "s", 0, 0, 1, 1, "s");
    link(1, 1, "on_set");
    scroll_org = {4, 4};
    // While a level is stacked and its parent has no change mark, the call returns 0.
    EXPECT_EQ(0, mark_parent_changed());
    // form_clear empties the form in use to one blank parameter line, drops its links and resets
    // the scroll.
    form_clear();
    EXPECT_EQ(1, form_num);
    EXPECT_EQ(0, l_num);
    EXPECT_STREQ("\n", para_buf);
    EXPECT_EQ(0, scroll_org.x);
    char name[20];
    int cur = 0;
    form_pop(name, &cur);
    // After the pop, the base form reports itself changed.
    EXPECT_EQ(1, get_form_changed());
    clear_form_changed();
    EXPECT_EQ(0, get_form_changed());
    EXPECT_EQ(1, mark_parent_changed());
}

TEST_F(Model, SwappingAPlaceTwiceRestoresIt)
{
    // The DETAIL parameter holds the other place (100 200), the swapped mark and that place's
    // scroll (7 8).
    box("DETAIL", "d", 10, 20, 40, 60, "100 200 0 7 8");
    box("K", "other", 5, 5, 6, 6);
    scroll_org = {1, 2};
    // The box moves to 100+7, 208 and keeps its size. The parameter records the old place
    // unscrolled (10-1, 20-2) with the mark set and scroll 1 2. Other boxes shift by the scroll
    // change of 6.
    swap_box_place(0);
    EXPECT_EQ("107,208,137,248", rect(0));
    EXPECT_EQ("9 18 1 1 2\n", para_line(0));
    EXPECT_EQ(7, scroll_org.x);
    EXPECT_EQ("11,11,12,12", rect(1));
    // A second swap restores the place, the parameter and the scroll.
    swap_box_place(0);
    EXPECT_EQ("10,20,40,60", rect(0));
    EXPECT_EQ("100 200 0 7 8\n", para_line(0));
    EXPECT_EQ(1, scroll_org.x);
    EXPECT_EQ(2, scroll_org.y);
    EXPECT_EQ("5,5,6,6", rect(1));
}

TEST_F(Model, SwapDetailPlacesOnlyTheSwappedOnes)
{
    // Only the DETAIL marked swapped moves. The TAIL is unmarked, and K is no DETAIL even though
    // its mark is set.
    box("DETAIL", "a", 10, 10, 20, 20, "50 50 1 0 0");
    box("TAIL", "b", 10, 10, 20, 20, "60 60 0 0 0");
    box("K", "c", 10, 10, 20, 20, "70 70 1 0 0");
    swap_detail_places();
    EXPECT_EQ("50,50,60,60", rect(0));
    EXPECT_EQ("10,10,20,20", rect(1));
    EXPECT_EQ("10,10,20,20", rect(2));
    // Swapping back restores both the rect and the parameter line.
    swap_back_places();
    EXPECT_EQ("10,10,20,20", rect(0));
    EXPECT_EQ("50 50 1 0 0\n", para_line(0));
    box("z", "frame", 0, 0, 100, 100);
    // The frame at index 3 covers the swapped DETAIL. Box 1 is no frame.
    EXPECT_EQ(1, holds_swapped_detail(3));
    EXPECT_EQ(0, holds_swapped_detail(1));
}

TEST_F(Model, SlotPrefixes)
{
    // A digit or lowercase slot letter with its colon is dropped, and ":::" loses its first two
    // characters. An uppercase drive letter stays.
    EXPECT_STREQ("x.f", skip_dir_prefix("3:x.f"));
    EXPECT_STREQ("x.f", skip_dir_prefix("b:x.f"));
    EXPECT_STREQ(":x.f", skip_dir_prefix(":::x.f"));
    EXPECT_STREQ("C:x.f", skip_dir_prefix("C:x.f"));
    char a[20] = "new.f";
    // The source's slot prefix is put on a name without one. A name that already has a prefix
    // keeps it, and a source without a prefix changes nothing.
    copy_dir_prefix(a, sizeof a, "2:cur.f");
    EXPECT_STREQ("2:new.f", a);
    copy_dir_prefix(a, sizeof a, "3:cur.f");
    EXPECT_STREQ("2:new.f", a);
    char b[20] = "new.f";
    copy_dir_prefix(b, sizeof b, "cur.f");
    EXPECT_STREQ("new.f", b);
}

// Unsaved edits on every level of the form stack: what a sub-form opened
// over a form keeps of its parent, the save of a stacked level, and a
// property sheet whose marks follow its holder.
class FormSaved : public FormTest {
protected:
    // A parent form (two linked boxes, scrolled) and, opened from its first
    // box, a sub-form of one box; each recorded as its file holds it.
    void two_levels()
    {
        // The parent form's two boxes, marked saved before the scroll so that the scroll is not
        // counted as an edit.
        box("K", "p0", 10, 10, 50, 30, "a b");
        box("K", "p1", 60, 10, 90, 30, "c");
        link(0, 1, "on_set");
        form_mark_saved();
        scroll_org = {100, 0};
        // The boxes are shifted to match the new scroll origin.
        for (int i = form_sta; i < form_num; ++i) shift_rect(box_table[i], 100, 0);
        ASSERT_EQ(0, form_push("parent.f", 0));
        box("K", "s0", 5, 5, 25, 25, "s");
        form_mark_saved();
    }
};

TEST_F(FormSaved, EachLevelKeepsItsOwnEdits)
{
    two_levels();
    EXPECT_EQ(0, form_unsaved_at(0)) << "a scroll is no edit";
    EXPECT_EQ(0, form_unsaved_at(1));
    // The change is made to the parent's second box, on the stacked level.
    set_para("edited", 1, 0);  // the parent's second box, under the sub-form
    EXPECT_EQ(1, form_unsaved_at(0));
    EXPECT_EQ(0, form_unsaved_at(1));
    EXPECT_EQ(0, form_unsaved());
    // Box 2 is the sub-form's box, so moving it is an edit of the form in use.
    box_table[2].x += 4;
    EXPECT_EQ(1, form_unsaved());
    EXPECT_EQ(0, form_unsaved_at(2)) << "no level above the form in use";
    int levels[3] = {};
    // Returns the number of levels with unsaved edits from level 0 up, and fills levels with those
    // levels.
    ASSERT_EQ(2, form_asked_levels(0, "sub.f", levels, 3));
    EXPECT_EQ(0, levels[0]);
    EXPECT_EQ(1, levels[1]);
    char question[300];
    // The question lists the stacked file names before the current one. An empty name with only
    // the form in use gives the generic question.
    form_unsaved_question(question, sizeof question, "sub.f", levels, 2);
    EXPECT_STREQ("フォームファイル(parent.f,sub.f)は変更されています、保存しますか？", question);
    form_unsaved_question(question, sizeof question, "", levels + 1, 1);
    EXPECT_STREQ("現フォームは変更されています、保存しますか？", question);
    // Forgetting edits clears the marks of both levels.
    form_forget_edits();
    EXPECT_EQ(0, form_unsaved_at(0));
    EXPECT_EQ(0, form_unsaved_at(1));
    set_para("again", 0, 1);
    char back[100];
    ASSERT_EQ(0, form_pop(back, nullptr));
    EXPECT_EQ(1, form_unsaved()) << "the parent's edit is still there once the sub-form closes";
}

// Only the user's edits are asked about: the levels from the one given up
// (the form in use alone before its caller replaces it), neither the tree
// command's form nor a file list the program built.
TEST_F(FormSaved, AskedLevelsLeaveOutWhatTheProgramBuilds)
{
    two_levels();
    set_para("edited", 1, 0);
    box_table[2].x += 4;
    int levels[3] = {};
    // Starting at level 1, only the form in use is counted.
    ASSERT_EQ(1, form_asked_levels(1, "sub.f", levels, 3)) << "the form in use only";
    EXPECT_EQ(1, levels[0]);
    struct name_case {
        const char *current;
        int asked;
    };
    // ftree.f, in any case and with any slot prefix, and wildcard names leave out the form in use.
    const name_case cases[] = {{"sub.f", 2}, {"", 2}, {"ftree.f", 1}, {"2:FTREE.F", 1}, {"*.f", 1}, {"b?.f", 1}};
    for (const name_case &c : cases) EXPECT_EQ(c.asked, form_asked_levels(0, c.current, levels, 3)) << c.current;
    EXPECT_EQ(1, form_asked_levels(0, "sub.f", levels, 1)) << "at most cap";
    EXPECT_EQ(0, levels[0]);

    // A file list shown over the form: built, it is no edit of the user's.
    const char *names[] = {"get_any", "one.f", "two.f"};
    ASSERT_EQ(0, form_push("sub.f", 0));
    // The file list replaces the pushed level's form and is marked saved as built.
    para_reset_cb(3, const_cast<char **>(names));
    ASSERT_EQ(2, get_box_count());
    EXPECT_EQ(0, form_unsaved());
    box_table[form_sta].x += 8;
    ASSERT_EQ(2, form_asked_levels(0, "*.f", levels, 3)) << "moved, still not asked about";
    EXPECT_EQ(1, levels[1]);
}

// A stacked level is written as it would be once its sub-form closed: its
// own boxes at their unscrolled places, its links, its parameter lines.
TEST_F(FormSaved, StackedLevelSavesAsTheFormInUse)
{
    two_levels();
    set_para("edited", 1, 0);
    // Writes the stacked level without moving its boxes and clears its unsaved mark.
    ASSERT_EQ(0, save_form_level(0, "parent.f"));
    EXPECT_EQ(0, form_unsaved_at(0));
    EXPECT_EQ(0, form_unsaved_at(1));
    EXPECT_EQ(110, box_table[0].x) << "the boxes stay where the scroll put them";
    const std::string stacked = file_text("parent.f");
    ASSERT_EQ(0, form_pop(nullptr, 0, nullptr));
    scroll_org = {0, 0};
    for (int i = form_sta; i < form_num; ++i) shift_rect(box_table[i], -100, 0);
    ASSERT_EQ(0, save_form("current.f"));
    // The stacked save matches, byte for byte, a save of the same form once popped and unscrolled.
    EXPECT_EQ(file_text("current.f"), stacked);
    EXPECT_NE(std::string::npos, stacked.find("edited")) << stacked;
    EXPECT_EQ(std::string::npos, stacked.find("s0")) << stacked;
    // A path that cannot be written gives 1.
    EXPECT_EQ(1, save_form_level(0, "no_such_dir/x.f"));
}

// A DATA sheet placed over its holder takes its marks from the holder:
// placed but not edited it is not edited; an edit of it still counts.
TEST_F(FormSaved, PlacedPropertySheetIsNotEdited)
{
    const int holder = box("LISTBOX", "holder", 0, 0, 1, 1, "f0 f1 f2 f3 v");
    form_mark_saved();
    ASSERT_EQ(0, form_push("main.f", holder));
    box("DATA", "", 0, 0, 1, 1, "d c f 10 10 300 200");
    box("ITEM", "a", 0, 0, 1, 1, "x x 0");
    box("BDATA", "", 0, 0, 1, 1, "x x 0 p4 v");
    form_mark_saved();
    form_geometry_rec g{};
    // Placing the sheet sets the BDATA box's field from the holder.
    ASSERT_EQ(0, form_geometry(&g));
    EXPECT_EQ("1", field(3, 2)) << "the BDATA box marked from the holder";
    // Placing alone is no edit, but moving a sheet box afterwards is.
    EXPECT_EQ(0, form_unsaved());
    box_table[2].x += 5;
    ASSERT_EQ(0, form_geometry(&g));
    EXPECT_EQ(1, form_unsaved());
}

}  // namespace
