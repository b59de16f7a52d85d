// The shared keyboard handling and the help tables: keypad decisions by the
// extended flag, the bar paged by Apps and closed by Enter, the function
// buttons pressed with and without an open box, and the designed-form buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/codeout.h"
#include "shell/keypad.h"
#include "shell/main_help.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/winmsg.h"
#include "tests/support/capture_forms.h"
#include "tests/support/capture_host.h"

namespace {

// Bit 24 of a key message's lParam, the Win32 extended-key flag; the cases show keypad Enter, '/'
// and NumLock act only with it, while '+', '*' and '-' act only without it.
const intptr_t extended = 0x1000000;

class Keypad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the capture record and program state, then gives each screen window its own
        // captured edit, so a send's target can be told apart by handle.
        capture::reset();
        capture_forms::reset();
        main_state_reset();
        code_mark_clear();
        for (win_handle *w : {&hwndE, &hwndL, &hwndF, &hwndC, &hwndO, &hwndP, &code_out_hwnd}) *w = capture::new_edit();
        // Each function button starts with the caption "capN", so a test can tell which captions a
        // bar overwrote and whether closing restored them.
        for (int n = 0; n < fkey_button_count; ++n) fkey_buttons[n] = capture::new_edit("cap" + std::to_string(n));
    }
    void TearDown() override
    {
        // The handles are cleared so that no later test sees windows from this fixture.
        for (win_handle *w : {&hwndE, &hwndL, &hwndF, &hwndC, &hwndO, &hwndP, &code_out_hwnd}) *w = nullptr;
    }
    std::string caption(int n) const { return capture::edit_text(fkey_buttons[n]); }
    // The one message sent, as (window, wparam) of the given message; null when none or several.
    std::pair<win_handle, uintptr_t> only_send(unsigned msg) const
    {
        // A second matching send resets nothing; the count alone makes the result null, so
        // "exactly one" can be asserted with one comparison.
        std::pair<win_handle, uintptr_t> found{nullptr, 0};
        int n = 0;
        for (const auto &s : capture::sends) {
            if (s.msg != msg) continue;
            found = {s.window, s.wparam};
            ++n;
        }
        return n == 1 ? found : std::pair<win_handle, uintptr_t>{nullptr, 0};
    }
};

TEST_F(Keypad, KeypadKeysSendTheirCommandsByTheExtendedFlag)
{
    struct pad_case {
        const char *name;
        unsigned message, key;
        intptr_t lparam;
        win_handle *window;  // the procedure's own window
        int taken;
        win_handle *to;      // where WM_COMMAND went, null none
        uintptr_t command;
    };
    // taken is keypad_dispatch's return value and to/command the one WM_COMMAND expected. Keypad
    // Enter's press is taken but sends nothing; its release sends 36 on main, 25 on FLOW and LIST,
    // 29 on CODE and 31 on FORM, while PROPERTY and lParam 0x1000001 on FORM are not taken.
    const pad_case cases[] = {
        {"keypad Enter down", WM_KEYDOWN, VK_RETURN, extended, &hwndE, 1, nullptr, 0},
        {"main Enter down", WM_KEYDOWN, VK_RETURN, 0, &hwndE, 0, nullptr, 0},
        {"keypad Enter on main", WM_KEYUP, VK_RETURN, extended, &hwndE, 1, &hwndE, 36},
        {"keypad Enter on FLOW", WM_KEYUP, VK_RETURN, extended, &hwndF, 1, &hwndF, 25},
        {"keypad Enter on LIST", WM_KEYUP, VK_RETURN, extended, &hwndL, 1, &hwndL, 25},
        {"keypad Enter on CODE", WM_KEYUP, VK_RETURN, extended, &hwndC, 1, &hwndC, 29},
        {"keypad Enter on FORM", WM_KEYUP, VK_RETURN, extended | 5, &hwndO, 1, &hwndO, 31},
        {"FORM's own keypad Enter", WM_KEYUP, VK_RETURN, 0x1000001, &hwndO, 0, nullptr, 0},
        {"keypad Enter on PROPERTY", WM_KEYUP, VK_RETURN, extended, &hwndP, 0, nullptr, 0},
        {"main Enter up", WM_KEYUP, VK_RETURN, 0, &hwndE, 0, nullptr, 0},
        {"+", WM_KEYUP, VK_ADD, 0, &hwndL, 1, &hwndC, 28},
        {"+ extended", WM_KEYUP, VK_ADD, extended, &hwndL, 0, nullptr, 0},
        {"NumLock", WM_KEYUP, VK_NUMLOCK, extended, &hwndF, 1, &hwndE, 32},
        {"NumLock plain", WM_KEYUP, VK_NUMLOCK, 0, &hwndF, 0, nullptr, 0},
        {"/", WM_KEYUP, VK_DIVIDE, extended, &hwndC, 1, &hwndE, 33},
        {"/ plain", WM_KEYUP, VK_DIVIDE, 0, &hwndC, 0, nullptr, 0},
        {"*", WM_KEYUP, VK_MULTIPLY, 0, &hwndE, 1, &hwndE, 34},
        {"-", WM_KEYUP, VK_SUBTRACT, 0, &hwndO, 1, &hwndE, 35},
        {"- extended", WM_KEYUP, VK_SUBTRACT, extended, &hwndO, 0, nullptr, 0},
        {"- key-down", WM_KEYDOWN, VK_SUBTRACT, 0, &hwndO, 0, nullptr, 0},
        {"a letter", WM_KEYUP, 'A', 0, &hwndE, 0, nullptr, 0},
    };
    for (const auto &c : cases) {
        capture::sends.clear();
        EXPECT_EQ(c.taken, keypad_dispatch(c.message, *c.window, c.key, c.lparam)) << c.name;
        const auto sent = only_send(WM_COMMAND);
        EXPECT_EQ(c.to != nullptr ? *c.to : nullptr, sent.first) << c.name;
        if (c.to != nullptr) {
            EXPECT_EQ(c.command, sent.second) << c.name;
        }
        // is_keypad_key should match exactly the taken key-ups other than Enter, so it agrees with
        // keypad_dispatch for every row.
        const bool pad = c.message == WM_KEYUP && c.key != VK_RETURN && c.taken == 1;
        EXPECT_EQ(pad, is_keypad_key(c.message, c.key, c.lparam)) << c.name;
    }
}

// A keyboard key-up acts once, in the window that saw its press: a release
// whose press went to a box (Alt+F4 closing it) or to another screen does
// nothing, nor do a held key's repeats make the window they reach the one
// that saw it; Shift's release (which ends the Shift state the repeats set)
// and a key-up the program sends itself (bit 31 clear) always act.
TEST_F(Keypad, AKeyboardReleaseActsOnlyWhereItsPressWasSeen)
{
    const intptr_t up = static_cast<intptr_t>(0xC0000001u);  // a release: bits 30 and 31 set
    const intptr_t down = 1;                                 // a press: its repeat count
    const intptr_t repeat = 0x403e0001;                      // a held key's auto-repeat: bit 30 set
    const unsigned press = WM_KEYDOWN, sys_press = WM_SYSKEYDOWN, release = WM_KEYUP, sys_release = WM_SYSKEYUP;
    // F4, F5 and F11 as offsets from VK_F1.
    const unsigned f4 = VK_F1 + 3, f5 = VK_F1 + 4, f11 = VK_F1 + 10;
    struct step {
        unsigned message;
        win_handle *window;
        unsigned key;
        intptr_t lparam;
        bool stray;
    };
    struct release_case {
        const char *name;
        std::vector<step> steps;
    };
    // stray is what stray_key_release must return for that step; true means the release must be
    // dropped because no matching press was seen in that window.
    const release_case cases[] = {
        {"a press and its release", {{press, &hwndE, f4, down, false}, {release, &hwndE, f4, up, false}}},
        {"the release acts once", {{press, &hwndE, f4, down, false}, {release, &hwndE, f4, up, false},
                                    {release, &hwndE, f4, up, true}}},
        {"the press went to a box", {{release, &hwndE, f4, up, true}}},
        {"the press went to another screen", {{press, &hwndO, f4, down, false}, {release, &hwndE, f4, up, true}}},
        {"another key's press", {{press, &hwndE, f5, down, false}, {release, &hwndE, f4, up, true}}},
        {"repeated presses, one release", {{press, &hwndO, f11, down, false}, {press, &hwndO, f11, down, false},
                                            {release, &hwndO, f11, up, false}}},
        {"a held key's auto-repeats", {{press, &hwndE, f4, down, false}, {press, &hwndE, f4, repeat, false},
                                       {press, &hwndE, f4, repeat, false}, {release, &hwndE, f4, up, false}}},
        {"a held Alt+F4's repeats after its box closed", {{press, &hwndE, f4, repeat, false},
                                                          {press, &hwndE, f4, repeat, false},
                                                          {release, &hwndE, f4, up, true}}},
        {"repeats in the screen the focus went to", {{press, &hwndO, f4, down, false},
                                                     {WM_KILLFOCUS, &hwndO, 0, 0, false},
                                                     {press, &hwndE, f4, repeat, false},
                                                     {release, &hwndE, f4, up, true}}},
        {"Shift let go after its repeats reached another screen", {{press, &hwndE, VK_SHIFT, down, false},
                                                                   {WM_KILLFOCUS, &hwndE, 0, 0, false},
                                                                   {press, &hwndO, VK_SHIFT, repeat, false},
                                                                   {release, &hwndO, VK_SHIFT, up, false}}},
        {"F10 as a system key", {{sys_press, &hwndL, VK_F10, down, false}, {sys_release, &hwndL, VK_F10, up, false}}},
        {"a system key's stray release", {{sys_release, &hwndE, f4, up, true}}},
        {"the focus left before the release", {{press, &hwndE, f4, down, false}, {WM_KILLFOCUS, &hwndE, 0, 0, false},
                                               {release, &hwndE, f4, up, true}}},
        {"a key-up the program sends", {{release, &hwndE, f4, 0, false}, {release, &hwndO, f4, extended, false}}},
        {"a forwarded key-up", {{release, &hwndE, VK_RETURN, forwarded_key_lparam(up | extended), false}}},
    };
    for (const release_case &c : cases) {
        // Clears the noted presses, so each case starts with no key held.
        key_presses_reset();
        int n = 0;
        for (const step &s : c.steps) {
            EXPECT_EQ(s.stray, stray_key_release(s.message, *s.window, s.key, s.lparam)) << c.name << ", step " << n;
            ++n;
        }
    }
    // keypad_dispatch drops a stray release before its keypad keys.
    key_presses_reset();
    capture::sends.clear();
    // With no press noted, the '*' release is taken (1) but sends nothing; after its press the
    // same release sends WM_COMMAND to main.
    EXPECT_EQ(1, keypad_dispatch(WM_KEYUP, hwndE, VK_MULTIPLY, up));
    EXPECT_TRUE(capture::sends.empty());
    EXPECT_EQ(0, keypad_dispatch(WM_KEYDOWN, hwndE, VK_MULTIPLY, down));
    EXPECT_EQ(1, keypad_dispatch(WM_KEYUP, hwndE, VK_MULTIPLY, up));
    EXPECT_EQ(hwndE, only_send(WM_COMMAND).first);
    // The program-start state holds no key: a press noted before the reset
    // does not make its release act.
    EXPECT_FALSE(stray_key_release(press, hwndE, f4, down));
    // main_state_reset clears the press just noted, so the release that follows counts as stray.
    main_state_reset();
    EXPECT_TRUE(stray_key_release(release, hwndE, f4, up));
}

TEST_F(Keypad, NavigationKeysAreTheKeypadOnesWithoutTheExtendedFlag)
{
    // The keypad's navigation keys count only without the extended flag, which the separate arrow
    // and editing keys carry.
    for (unsigned key : {VK_HOME, VK_UP, VK_PRIOR, VK_LEFT, VK_CLEAR, VK_RIGHT, VK_END, VK_DOWN, VK_NEXT, VK_INSERT,
                         VK_DELETE}) {
        EXPECT_TRUE(is_keypad_nav_key(WM_KEYUP, key, 0)) << key;
        EXPECT_FALSE(is_keypad_nav_key(WM_KEYUP, key, extended)) << key;
    }
    // Enter is the reverse: only the keypad's extended Enter counts.
    EXPECT_TRUE(is_keypad_nav_key(WM_KEYUP, VK_RETURN, extended));
    EXPECT_FALSE(is_keypad_nav_key(WM_KEYUP, VK_RETURN, 0));
    EXPECT_FALSE(is_keypad_nav_key(WM_KEYUP, VK_F1, 0));
    EXPECT_FALSE(is_keypad_nav_key(WM_KEYUP, 'A', 0));
}

TEST_F(Keypad, AppsPagesForwardsBackwardsAndWraps)
{
    int pages[8];
    // Each Apps press on main moves one page on; after page 6 it wraps to 1, so eight presses end
    // on page 2.
    for (int &p : pages) {
        EXPECT_EQ(1, fkey_handler(hwndE, VK_APPS));
        p = bar_group;
    }
    const int forward[8] = {1, 2, 3, 4, 5, 6, 1, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(forward[i], pages[i]) << i;
    EXPECT_EQ(hwndE, bar_screen);
    EXPECT_EQ("F5多重論理検索条件の登録", caption(0));
    EXPECT_EQ("F8多重論理検索条件の解除", caption(3));
    // shift_down makes Apps go back one page and is cleared after each press: from 2 to 1, then
    // wrapping to 6, then 5.
    shift_down = 1;
    fkey_handler(hwndE, VK_APPS);
    EXPECT_EQ(1, bar_group);
    EXPECT_EQ(0, shift_down);
    shift_down = 1;
    fkey_handler(hwndE, VK_APPS);
    EXPECT_EQ(6, bar_group);
    EXPECT_EQ("↑共通キイを登録する", caption(0));
    EXPECT_EQ("→共通キイを削除する", caption(3));
    shift_down = 1;
    fkey_handler(hwndE, VK_APPS);
    EXPECT_EQ(5, bar_group);
    EXPECT_FALSE(capture::repaints.empty());
}

TEST_F(Keypad, ShiftAppsFromNoBarShowsTheLastPageOfThatScreen)
{
    // With no bar open, Shift+Apps opens the screen's last page, 6, and every function button is
    // shown.
    shift_down = 1;
    fkey_handler(hwndF, VK_APPS);
    EXPECT_EQ(6, bar_group);
    EXPECT_EQ(hwndF, bar_screen);
    EXPECT_EQ("↑FLOW画面を拡大表示する", caption(0));
    for (int n = 0; n < fkey_button_count; ++n) {
        bool shown = false;
        for (const auto &s : capture::shows) shown = shown || (s.window == fkey_buttons[n] && s.show == 1);
        EXPECT_TRUE(shown) << n;
    }
}

TEST_F(Keypad, EnterClosesABarThenSwitchesTheHelpLine)
{
    fkey_handler(hwndL, VK_APPS);
    EXPECT_EQ("F1一覧の関数を秀丸エディタで開く", caption(0));
    // The first Enter closes the bar: no page, no screen, captions back to the SetUp values and
    // the last show call hides a button.
    EXPECT_EQ(1, fkey_handler(hwndL, VK_RETURN));
    EXPECT_EQ(0, bar_group);
    EXPECT_EQ(nullptr, bar_screen);
    EXPECT_EQ(0, help_mode);
    for (int n = 0; n < fkey_button_count; ++n) EXPECT_EQ("cap" + std::to_string(n), caption(n));
    EXPECT_EQ(0, capture::shows.back().show);
    // With no bar, Enter switches the help line to the screen's letter; Enter on main then clears
    // it.
    fkey_handler(hwndL, VK_RETURN);
    EXPECT_EQ('L', help_mode);
    fkey_handler(hwndE, VK_RETURN);
    EXPECT_EQ(0, help_mode);
    // FORM's letter follows the editing mode.
    gen_rel_mode = mode_create;
    EXPECT_EQ(0, toggle_help_line(hwndO));
    EXPECT_EQ('O', help_mode);
    gen_rel_mode = mode_relation;
    toggle_help_line(hwndO);
    toggle_help_line(hwndO);
    EXPECT_EQ('R', help_mode);
}

TEST_F(Keypad, EnterLeavesTheSpecialModesWithoutTouchingTheHelpLine)
{
    // In work mode, Enter sends an F9 key-up to LIST and Apps is not taken; in multi-extract mode,
    // Enter sends F10 to main and toggle_help_line changes neither the help line nor the bar.
    work_mode = 1;
    EXPECT_EQ(1, fkey_handler(hwndC, VK_RETURN));
    EXPECT_EQ(hwndL, only_send(WM_KEYUP).first);
    EXPECT_EQ(static_cast<uintptr_t>(VK_F9), only_send(WM_KEYUP).second);
    EXPECT_EQ(0, fkey_handler(hwndC, VK_APPS));
    work_mode = 0;
    multi_extract_mode = 1;
    capture::sends.clear();
    EXPECT_EQ(1, fkey_handler(hwndC, VK_RETURN));
    EXPECT_EQ(hwndE, only_send(WM_KEYUP).first);
    EXPECT_EQ(static_cast<uintptr_t>(VK_F10), only_send(WM_KEYUP).second);
    EXPECT_EQ(0, toggle_help_line(hwndE));
    EXPECT_EQ(0, help_mode);
    EXPECT_EQ(0, bar_group);
}

TEST_F(Keypad, PressingAFunctionButtonSendsThePagesKeyOrRefusesWhileABoxIsOpen)
{
    // With no bar open the press is refused and nothing is sent.
    EXPECT_EQ(0, press_button(hwndE, 0));  // no bar
    EXPECT_TRUE(capture::sends.empty());
    fkey_handler(hwndO, VK_APPS);
    fkey_handler(hwndO, VK_APPS);  // page 2 of FORM
    capture::sends.clear();
    // The key goes to the bar's screen, FORM, not the window passed; page 2 button 1 is F6 (four
    // keys per page), sent as a key-up with the extended flag.
    EXPECT_EQ(1, press_button(hwndE, 1));
    ASSERT_EQ(1u, capture::sends.size());
    EXPECT_EQ(hwndO, capture::sends[0].window);
    EXPECT_EQ(static_cast<unsigned>(WM_KEYUP), capture::sends[0].msg);
    EXPECT_EQ(static_cast<uintptr_t>(VK_F1 + 5), capture::sends[0].wparam);
    EXPECT_EQ(0x1000000, capture::sends[0].lparam);

    capture::sends.clear();
    // The callback runs while the box is open: the press returns 1 but only beeps, writes the
    // refusal to the code output window and sends no key-up.
    capture::while_box = [this] { EXPECT_EQ(1, press_button(hwndE, 0)); };
    msg_box(hwndE, "open", "TAVIR", MB_OK);
    EXPECT_EQ(1, capture::beeps);
    EXPECT_NE(std::string::npos,
              capture::edit_text(code_out_hwnd).find("★メッセージ応答待ち状態のため、機能ボタン(F5)を受付けません\r\n"));
    for (const auto &s : capture::sends) EXPECT_NE(static_cast<unsigned>(WM_KEYUP), s.msg);
}

TEST_F(Keypad, ButtonHelpFollowsTheBarOrTheSpecialMode)
{
    char text[300];
    // With no bar and no special mode there is no help; in multi-extract mode button 3 has a fixed
    // text, and in work mode button 0 uses LIST's page -1 row.
    EXPECT_EQ(0, button_help_text(0, "!", text, sizeof text));
    multi_extract_mode = 1;
    ASSERT_EQ(1, button_help_text(3, "!", text, sizeof text));
    EXPECT_STREQ("複数カレント矩形の上位矩形を抽出の為のオブジェクト番号を解除する", text);
    multi_extract_mode = 0;
    work_mode = 1;
    EXPECT_EQ(1, button_help_text(0, "!", text, sizeof text));
    EXPECT_STREQ(find_button_help("hwndL", -1, 1), text);
    work_mode = 0;
    fkey_handler(hwndE, VK_APPS);
    fkey_handler(hwndE, VK_APPS);
    ASSERT_EQ(1, button_help_text(1, "!", text, sizeof text));
    EXPECT_STREQ("コード画面に,既登録の論理検索条件の一覧を表示します", text);
    // Buttons 14 and 12 are answered from the caption passed in; an empty caption gives 1 with an
    // empty text.
    ASSERT_EQ(1, button_help_text(14, "削除", text, sizeof text));
    EXPECT_STREQ("削除:機能ボタン群を非表示にします、ﾎﾞﾀﾝ:機能ボタン群を表示します", text);
    ASSERT_EQ(1, button_help_text(12, "", text, sizeof text));
    EXPECT_STREQ("", text);
}

TEST_F(Keypad, DesignedFormButtonsFindTheirMessages)
{
    win_handle window = nullptr;
    unsigned message = 0;
    uintptr_t wparam = 0;
    // A form button's caption, and the screen name when given, map to a window, message and
    // wparam; a partial or empty caption gives 0.
    ASSERT_EQ(1, find_form_button("終了", "", &window, &message, &wparam));
    EXPECT_EQ(hwndO, window);
    EXPECT_EQ(static_cast<unsigned>(WM_SYSCOMMAND), message);
    EXPECT_EQ(95u, wparam);
    ASSERT_EQ(1, find_form_button("ビュー２への切替", "ﾌｫｰﾑ画面", &window, &message, &wparam));
    EXPECT_EQ(hwndE, window);
    EXPECT_EQ(static_cast<unsigned>(WM_KEYUP), message);
    EXPECT_EQ(static_cast<uintptr_t>('B'), wparam);
    ASSERT_EQ(1, find_form_button("TAVIRの終了", "", &window, &message, &wparam));
    EXPECT_EQ(static_cast<unsigned>(WM_CLOSE), message);
    EXPECT_EQ(0, find_form_button("終", "", &window, &message, &wparam));
    EXPECT_EQ(0, find_form_button("", "", &window, &message, &wparam));
}

TEST(HelpTables, EveryInventoriedHintAndButtonHelpRowIsPresent)
{
    std::set<std::pair<char, int>> hints;
    for (const hint_row &r : hint_table) {
        // Each (letter, number) pair may appear once and must have text.
        EXPECT_TRUE(hints.insert({r.letter, r.number}).second) << r.letter << r.number;
        EXPECT_NE('\0', r.text[0]) << r.letter << r.number;
    }
    const struct {
        char letter;
        std::set<int> numbers;
    } inventory[] = {
        {'E', {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16}},
        {'F', {0, 1, 2, 3, 4, 5}},
        {'O', {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {'C', {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {'L', {0, 1, 2, 3, 4, 5}},
        {'P', {0, 1, 2, 3}},
        {'f', {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23}},
    };
    size_t total = 0;
    for (const auto &s : inventory) {
        for (int n : s.numbers) EXPECT_EQ(1u, hints.count({s.letter, n})) << s.letter << n;
        total += s.numbers.size();
    }
    // Equal totals mean hint_table holds no pair beyond the inventory.
    EXPECT_EQ(total, hints.size());
    EXPECT_STREQ("フローを拡大する", button_hint('F', 3));
    EXPECT_STREQ("矩形の変更の復旧", button_hint('f', 12));
    EXPECT_STREQ("エクセルでexcel.csvファイルを開く、テンキイ中の+キイでも同じことが出来ます", button_hint('C', 8));
    EXPECT_STREQ("???", button_hint('E', 6));

    // (window, page, first button, last button) of every help row.
    const struct {
        const char *window;
        int page, first, last;
    } helps[] = {
        {"hwndE", -1, 1, 4}, {"hwndE", 1, 1, 4}, {"hwndE", 2, 1, 4}, {"hwndE", 3, 1, 4}, {"hwndE", 4, 1, 4},
        {"hwndE", 5, 3, 4},  {"hwndE", 6, 1, 4}, {"hwndL", -1, 1, 4}, {"hwndL", 1, 1, 2}, {"hwndL", 2, 1, 4},
        {"hwndL", 3, 1, 4},  {"hwndL", 4, 1, 1}, {"hwndL", 4, 3, 4},  {"hwndL", 5, 1, 4}, {"hwndL", 6, 3, 4},
        {"hwndF", 1, 3, 3},  {"hwndF", 3, 4, 4}, {"hwndF", 4, 3, 3},  {"hwndF", 5, 1, 2}, {"hwndF", 6, 1, 4},
        {"hwndC", 3, 2, 2},  {"hwndC", 4, 1, 2}, {"hwndC", 5, 1, 2},  {"hwndO", 1, 1, 4}, {"hwndO", 2, 1, 4},
        {"hwndO", 3, 1, 4},  {"hwndO", 4, 1, 4}, {"hwndO", 5, 1, 4},  {"hwndO", 6, 1, 4}, {"hwndP", 4, 1, 2},
        {"hwndP", 5, 1, 4},
    };
    // Counting every button in the ranges and comparing with button_help_num ensures the table has
    // no rows outside these ranges.
    int expected = 0;
    for (const auto &h : helps) {
        for (int b = h.first; b <= h.last; ++b) {
            EXPECT_NE(nullptr, find_button_help(h.window, h.page, b)) << h.window << h.page << b;
            ++expected;
        }
    }
    EXPECT_EQ(button_help_num, expected);
    const char *text_search = find_button_help("hwndE", 3, 1);
    ASSERT_NE(nullptr, text_search);
    EXPECT_EQ(0, strncmp(text_search,
                         "対象欄の検索キイで*.cpp,*.c,*.h,*.java,*.f,*.jsp,*.properties,*.tld,*.xml,*.conf,*.php,*.",
                         strlen("対象欄の検索キイで*.cpp,*.c,*.h,*.java,*.f,*.jsp,*.properties,*.tld,*.xml,*.conf,*.php,*.")));
}

TEST(HelpTables, EveryKeyHelpRowBeginsWithItsKeyName)
{
    for (int s = 0; s < help_screen_count; ++s) {
        for (int r = 0; r < key_help_rows; ++r) {
            const char *name = key_names[r];
            // Every row starts with its key name, and each row stays under 100 bytes.
            EXPECT_EQ(0, strncmp(key_help[s][r], name, strlen(name))) << s << " " << key_help[s][r];
            EXPECT_LT(strlen(key_help[s][r]), 100u);
        }
    }
    // A name that begins another's ("F1", "F10") is followed by no digit.
    for (int s = 0; s < help_screen_count; ++s) {
        // Row 0 is checked at its third byte: with a two-character name such as F1, a digit there
        // would make the row begin with another key's name.
        const char after = key_help[s][0][2];
        EXPECT_FALSE(after >= '0' && after <= '9') << s;
    }
    EXPECT_STREQ("F9ワークディレクトリボタン", key_help[help_list][8]);
    EXPECT_STREQ("↑FLOW画面を拡大表示する", key_help[help_flow][20]);
    EXPECT_STREQ("F11１段階、処理前の状態への回復", key_help[help_form][10]);
    for (int p = 1; p <= 6; ++p) {
        // page_key_name takes key names four per page, so page p, button n is name 4*(p-1)+n.
        for (int n = 0; n < 4; ++n) EXPECT_STREQ(key_names[4 * (p - 1) + n], page_key_name(p, n));
    }
    EXPECT_EQ(static_cast<unsigned>(VK_NEXT), page_key(5, 3));
    EXPECT_EQ(static_cast<unsigned>(VK_F12), page_key(3, 3));
}

TEST(HelpTables, HelpTextsBeginWithTheirHeadingAndColumnHead)
{
    const struct {
        char letter;
        const char *heading;
    } rows[] = {
        {'E', "主画面でのマウスの利用法"},          {'L', "一覧画面でのマウスの利用法"},
        {'F', "ﾌﾛｰ画面でのマウスの利用法"},         {'C', "ｺｰﾄﾞ画面でのマウスの利用法"},
        {'O', "ﾌｫｰﾑ画面が生成状態でのマウスの利用法"}, {'R', "ﾌｫｰﾑ画面が関連状態でのマウスの利用法"},
        {'P', "個性画面でのマウスの利用法"},
    };
    const std::string head = "\r\n............ Left Button................Right Button.............\r\n";
    for (const auto &r : rows) {
        // Each help text starts with its heading, then the column head, and stays within 1900
        // bytes; letters without a text give null.
        const char *text = help_text(r.letter);
        ASSERT_NE(nullptr, text) << r.letter;
        EXPECT_EQ(0u, std::string(text).find(r.heading + head)) << r.letter;
        EXPECT_LE(strlen(text), 1900u);
    }
    EXPECT_EQ(nullptr, help_text('X'));
    EXPECT_EQ(nullptr, help_text(0));
    EXPECT_NE(std::string::npos,
              std::string(help_text('E')).find("Ctrl........ ｺｰﾄﾞ画面をﾒﾓに追加         メモを削除\r\n"));
}

}  // namespace
