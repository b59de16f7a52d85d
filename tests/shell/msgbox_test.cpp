// Message-box rules with the owner stack, the screen-numbered boxes and the
// target field served as a combo box, against the capture host.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "shell/codeout.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/winmsg.h"
#include "tests/support/capture_host.h"

namespace {

// Fixture for the message-box tests: each test starts from a fresh capture host with code marks
// cleared, one new edit window serving as the code output and another as the owner of the boxes
// the test opens.
class MsgBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        capture::reset();
        code_mark_clear();
        // Lines that msg_box writes instead of showing a box land in this edit, which output()
        // reads back.
        code_out_hwnd = capture::new_edit();
        owner = capture::new_edit();
    }
    std::string output() const { return capture::edit_text(code_out_hwnd); }
    win_handle owner = nullptr;
};

// With no box up, msg_box hands owner, text and caption to the host unchanged and returns the
// host's answer; the host sees depth 1 while the box is shown, msgbox_depth is back to 0
// afterwards, and no beep is made.
TEST_F(MsgBox, NoBoxOpenShowsTheBoxAndPassesItsAnswer)
{
    // capture::answers holds the answers the host gives to the boxes it shows, taken in order.
    capture::answers = {IDCANCEL};
    EXPECT_EQ(IDCANCEL, msg_box(owner, "x", "TAVIR警告画面", MB_ICONHAND | MB_OKCANCEL));
    ASSERT_EQ(1u, capture::boxes.size());
    EXPECT_EQ(owner, capture::boxes[0].owner);
    EXPECT_EQ("x", capture::boxes[0].text);
    EXPECT_EQ("TAVIR警告画面", capture::boxes[0].caption);
    EXPECT_EQ(1, capture::boxes[0].depth);
    EXPECT_EQ(0, msgbox_depth);
    EXPECT_EQ(0, capture::beeps);
}

// One nested case: a box style and what msg_box returns for it while another box is already up.
struct nested_case {
    unsigned style;
    int answer;  // the fixed answer, or 0 when the box is shown
};

// While the outer box is up, boxes that only inform or ask OK/Cancel are not shown: they beep
// once, return a fixed answer and write the text as a ★ line; a Yes/No question is still shown as
// a second box at depth 2.
TEST_F(MsgBox, WhileABoxIsOpenPlainBoxesBecomeABeepAndACodeLine)
{
    const nested_case cases[] = {
        {0, IDOK},
        {MB_ICONHAND, IDOK},
        {MB_ICONEXCLAMATION, IDOK},
        {MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_OKCANCEL | MB_ICONHAND, IDOK},  // the error icon is tested first
        {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, 0},
    };
    for (const auto &c : cases) {
        // SetUp is run again for each case so every case starts with an empty host record and a
        // fresh output edit.
        SetUp();
        int inner = -1;
        // A nested box that is shown takes IDNO from the front of the queue and the outer box gets
        // IDOK; when the nested box is not shown, only the outer box takes an answer.
        capture::answers = {IDNO, IDOK};  // the nested box answers first
        // while_box runs while the outer box is on screen, so the inner call meets a box that is
        // already open.
        capture::while_box = [&] { inner = msg_box(owner, "ネスト", "c", c.style); };
        msg_box(owner, "outer", "c", MB_ICONHAND);
        if (c.answer != 0) {
            EXPECT_EQ(c.answer, inner) << c.style;
            EXPECT_EQ(1u, capture::boxes.size()) << c.style;
            EXPECT_EQ(1, capture::beeps) << c.style;
            EXPECT_EQ("★ネスト\r\n", output()) << c.style;
        } else {
            EXPECT_EQ(IDNO, inner);
            ASSERT_EQ(2u, capture::boxes.size());
            EXPECT_EQ(2, capture::boxes[1].depth);
            EXPECT_EQ("", output());
        }
        // The depth returns to 0 whether or not the inner box was shown.
        EXPECT_EQ(0, msgbox_depth);
    }
}

// msg_box_once shows its box and returns 0 when nothing is open; called while another box is up,
// it returns 1, beeps, writes a ★ line and activates the owner of the open box, which is
// second_owner, not the owner passed to it.
TEST_F(MsgBox, OnceFormAndReactivation)
{
    EXPECT_EQ(0, msg_box_once(owner, "first", "c", MB_ICONHAND));
    EXPECT_EQ(1u, capture::boxes.size());

    const win_handle second_owner = capture::new_edit();
    int inner = -1;
    capture::while_box = [&] { inner = msg_box_once(owner, "excel", "c", MB_ICONHAND); };
    msg_box(second_owner, "open", "c", MB_ICONHAND);
    EXPECT_EQ(1, inner);
    EXPECT_EQ(1, capture::beeps);
    ASSERT_EQ(1u, capture::activated.size());
    EXPECT_EQ(second_owner, capture::activated[0]);
    EXPECT_EQ("★excel\r\n", output());

    capture::activated.clear();
    EXPECT_EQ(0, activate_msg_box());
    EXPECT_TRUE(capture::activated.empty());  // nothing is open now
}

// The screen-numbered helpers pick the owner from the number: 1 gives hwndL with the exclamation
// style, 9 gives no owner with the hand style, and form_error_box is owned by hwndO and returns
// the box's answer; all of them use msg_caption_text as the caption.
TEST_F(MsgBox, ScreenNumberedBoxesChooseOwnerStyleAndCaption)
{
    hwndL = capture::new_edit();
    hwndO = capture::new_edit();
    capture::answers = {IDOK, IDOK, IDCANCEL};
    screen_warn_box(1, "w");
    screen_error_box(9, "e");
    EXPECT_EQ(IDCANCEL, form_error_box("f"));
    ASSERT_EQ(3u, capture::boxes.size());
    EXPECT_EQ(hwndL, capture::boxes[0].owner);
    EXPECT_EQ(static_cast<unsigned>(MB_ICONEXCLAMATION), capture::boxes[0].style);
    EXPECT_EQ(nullptr, capture::boxes[1].owner);
    EXPECT_EQ(static_cast<unsigned>(MB_ICONHAND), capture::boxes[1].style);
    EXPECT_EQ(hwndO, capture::boxes[2].owner);
    EXPECT_EQ(std::string(msg_caption_text), capture::boxes[0].caption);
    EXPECT_EQ(1, capture::beeps);  // the error box beeps before it opens
    // The screen handles are globals, so they are cleared here to keep later tests from seeing
    // these windows.
    hwndL = hwndO = nullptr;
}

// The seven screens as fake windows, set back to none at the end.
struct fake_screens {
    // Pointers to the global screen handles, so the constructor and destructor can set and clear
    // the real globals.
    win_handle *slots[7] = {&hwndE, &hwndL, &hwndF, &hwndC, &hwndO, &hwndR, &hwndP};
    fake_screens()
    {
        for (win_handle *s : slots) *s = capture::new_edit();
    }
    ~fake_screens()
    {
        for (win_handle *s : slots) *s = nullptr;
    }
    // Every screen handle except kept; with nullptr as kept, all seven are returned because none
    // is null while the object lives.
    std::set<win_handle> all_but(win_handle kept) const
    {
        std::set<win_handle> out;
        for (win_handle *s : slots)
            if (*s != kept) out.insert(*s);
        return out;
    }
};

// A box disables each screen except the one that owns it; a nested box disables all of them, the
// outer box's owner included; afterwards only screens that were disabled beforehand stay disabled.
TEST_F(MsgBox, WhileABoxIsUpEveryOtherScreenIsDisabledThenEnabledAgain)
{
    fake_screens screens;
    const win_handle form_button = capture::new_edit();
    // capture::roots maps a control to its top-level window, so the box's screen is found through
    // the button's root.
    capture::roots[form_button] = hwndO;  // a control of FORM owns the box
    capture::disabled.insert(hwndP);      // PROPERTY disabled by someone else stays so
    std::set<win_handle> during_inner;
    capture::while_box = [&] {
        msg_box(hwndE, "inner", "c", MB_YESNO);
        // The host records the disabled set as each box is shown; the inner box is the last record
        // at this point.
        during_inner = capture::boxes.back().disabled;
    };
    msg_box(form_button, "outer", "c", MB_YESNOCANCEL);
    ASSERT_EQ(2u, capture::boxes.size());
    EXPECT_EQ(screens.all_but(hwndO), capture::boxes[0].disabled) << "the box's own screen is left to the box";
    std::set<win_handle> inner_expected = screens.all_but(nullptr);
    EXPECT_EQ(inner_expected, during_inner) << "the outer box's owner is held while the inner box is up";
    EXPECT_EQ(std::set<win_handle>{hwndP}, capture::disabled);

    capture::disabled.clear();
    capture::boxes.clear();
    // A box with no owner disables all seven screens and enables all of them again afterwards.
    msg_box(nullptr, "no owner", "c", MB_ICONHAND);
    EXPECT_EQ(screens.all_but(nullptr), capture::boxes[0].disabled);
    EXPECT_TRUE(capture::disabled.empty());

    screen_hold hold;  // a dialog holds the screens the same way
    hold_screens(hwndE, &hold);
    EXPECT_EQ(screens.all_but(hwndE), capture::disabled);
    release_screens(&hold);
    EXPECT_TRUE(capture::disabled.empty());
}

// "ab" followed by 150 two-byte characters is 302 bytes; cut to at most 199, byte 199 would be the
// first byte of a character, so the text ends at 198 bytes, which is "ab" plus 98 whole
// characters.
TEST_F(MsgBox, PrintfFormsStayWithin199BytesOnACharacterBoundary)
{
    std::string name;
    for (int i = 0; i < 150; ++i) name += "字";
    warn_boxf(0, "ab%s", name.c_str());
    error_boxf(0, "%d:%s", 7, "ok");
    ASSERT_EQ(2u, capture::boxes.size());
    const std::string &t = capture::boxes[0].text;
    EXPECT_EQ(198u, t.size());  // 199 bytes would end on a lead byte
    EXPECT_EQ(0, t.compare(t.size() - 2, 2, "字"));
    EXPECT_EQ("7:ok", capture::boxes[1].text);
}

// The address of a local int serves as a cursor handle distinct from any cursor the wait cursor
// could be.
TEST_F(MsgBox, WaitCursorRemembersWhatItReplaced)
{
    int arrow;
    capture::cursor = &arrow;
    set_wait_cursor();
    EXPECT_NE(static_cast<win_handle>(&arrow), capture::cursor);
    restore_cursor();
    EXPECT_EQ(static_cast<win_handle>(&arrow), capture::cursor);
}

// Gives the target field an edit already holding "old" and a list; send addresses the field's
// combined handle and passes the text pointer as lparam.
class TargetField : public MsgBox {
protected:
    void SetUp() override
    {
        MsgBox::SetUp();
        target_field.edit = capture::new_edit("old");
        target_field.list = capture::new_list();
    }
    intptr_t send(unsigned msg, uintptr_t wp, const char *text)
    {
        return send_msg(target_field_handle(), msg, wp, reinterpret_cast<intptr_t>(text));
    }
};

// On the field's handle, text messages act on the edit and CB_ messages on the list: index -1
// appends and 0 inserts at the front, CB_FINDSTRINGEXACT matches "ALPHA" to "alpha" at index 1,
// and CB_RESETCONTENT empties both the edit and the list.
TEST_F(TargetField, ComboMessagesActOnTheEditAndTheList)
{
    EXPECT_EQ(1, send(WM_SETTEXT, 0, "key"));
    EXPECT_EQ("key", capture::edit_text(target_field.edit));
    EXPECT_EQ(3, send(WM_GETTEXTLENGTH, 0, nullptr));
    char buf[16];
    send_msg(target_field_handle(), WM_GETTEXT, sizeof buf, reinterpret_cast<intptr_t>(buf));
    EXPECT_STREQ("key", buf);

    send(CB_INSERTSTRING, static_cast<uintptr_t>(-1), "alpha");
    send(CB_INSERTSTRING, 0, "beta");
    EXPECT_EQ(2, send(CB_GETCOUNT, 0, nullptr));
    send_msg(target_field_handle(), CB_GETLBTEXT, 0, reinterpret_cast<intptr_t>(buf));
    EXPECT_STREQ("beta", buf);
    EXPECT_EQ(1, send(CB_FINDSTRINGEXACT, static_cast<uintptr_t>(-1), "ALPHA"));
    EXPECT_EQ(-1, send(LB_GETCURSEL, 0, nullptr));

    // capture::sent records the messages passed on to windows; it stays empty because CB_SETCURSEL
    // is answered with 0 and goes nowhere.
    capture::sent.clear();
    EXPECT_EQ(0, send(CB_SETCURSEL, 1, nullptr));
    EXPECT_TRUE(capture::sent.empty());

    send(CB_RESETCONTENT, 0, nullptr);
    EXPECT_EQ("", capture::edit_text(target_field.edit));
    EXPECT_TRUE(capture::list_items(target_field.list).empty());
}

// A list_refill scope holds a list's painting until it closes; a second scope on the same list,
// here through the list's own handle, does not release it early, so the target list is painted
// once, when the outer scope closes.
TEST_F(TargetField, ARefillScopePaintsItsListOnceAndAnInnerScopeLeavesItHeld)
{
    const win_handle other = capture::new_list();
    {
        list_refill outer(target_field_handle());
        send(CB_RESETCONTENT, 0, nullptr);
        {
            list_refill inner(target_field.list);  // the same list by its own handle
            list_refill second(other);
            send(CB_INSERTSTRING, static_cast<uintptr_t>(-1), "a");
            send_msg(other, LB_INSERTSTRING, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>("x"));
        }
        EXPECT_EQ(0, capture::list_paints(target_field.list));
        EXPECT_EQ(1, capture::list_paints(other));
        send(CB_INSERTSTRING, static_cast<uintptr_t>(-1), "b");
    }
    EXPECT_EQ(1, capture::list_paints(target_field.list));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), capture::list_items(target_field.list));

    // Beyond the lists that may be held at once, a list is painted per change.
    std::vector<win_handle> lists;
    // With the first four scopes still open, the fifth list is not held, so each of its two
    // inserts paints it.
    for (int i = 0; i < 5; ++i) lists.push_back(capture::new_list());
    {
        list_refill a(lists[0]), b(lists[1]), c(lists[2]), d(lists[3]), e(lists[4]);
        for (win_handle l : lists) {
            for (const char *t : {"1", "2"}) send_msg(l, LB_INSERTSTRING, 0, reinterpret_cast<intptr_t>(t));
        }
    }
    EXPECT_EQ(1, capture::list_paints(lists[3]));
    EXPECT_EQ(2, capture::list_paints(lists[4]));

    // With no list window, list_refill has nothing to hold; constructing it must still work.
    target_field.list = nullptr;  // no window yet: nothing to hold
    list_refill none(target_field_handle());
}

// send_msg to a window other than the target field passes the message straight to that window, and
// the field's edit keeps "old".
TEST_F(TargetField, OtherWindowsGetTheMessageUnchanged)
{
    const win_handle edit = capture::new_edit();
    send_msg(edit, WM_SETTEXT, 0, reinterpret_cast<intptr_t>("plain"));
    EXPECT_EQ("plain", capture::edit_text(edit));
    EXPECT_EQ("old", capture::edit_text(target_field.edit));
}

}  // namespace
