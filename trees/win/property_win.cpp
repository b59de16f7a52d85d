// The PROPERTY screen's window: the member list, the value edit with its
// candidate list, the button row and the four small buttons, and the keys
// that move a value between the value edit and the main screen's target field.
#include <windows.h>

#include "forms/win/form_screen.h"
#include "shell/keypad.h"
#include "shell/main_layout.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/win/main_screen_win.h"
#include "shell/win/startup_win.h"
#include "trees/property.h"
#include "trees/win/property_win.h"

namespace {

// Casts the shell's win_handle to HWND for the Win32 calls; the shared handles used below
// (prop_value_edit, hwndE, target_field.edit and others) pass through it.
HWND hw(win_handle h) { return static_cast<HWND>(h); }

// Control ids.
enum prop_id {
    id_home = 0,          // "★" at the top-left corner
    id_member_label = 1,  // "member"
    id_value_label = 2,   // "value"
    id_members = 3,       // the member list
    id_value = 4,         // the value edit
    id_values = 5,        // the candidate values
    id_list_all = 6,      // "個性値一覧"
    id_clear_all = 7,     // "個性値全クリア"
    id_clear_value = 8,   // "個性値投入エリアのクリア"
    id_tag_text = 9,      // "ﾃｷｽﾄ内容表示"
    id_open = 10,         // " 開く"
    // Small button i has id 20 + i, so command maps 20 to 23 to the home action, the hwndO screen,
    // Page Up and Page Down.
    id_small = 20,        // the four small buttons, 20 to 23
    id_hint = 30,         // the button-hint popup
};

// One button of the bottom row: x and width in pixels; its y is fixed at creation and recomputed
// by size_controls.
struct row_button {
    int id;
    const char *caption;
    int x, width;
};
const row_button row_buttons[] = {
    {id_list_all, "個性値一覧", 10, 100},           {id_clear_all, "個性値全クリア", 120, 130},
    {id_clear_value, "個性値投入エリアのクリア", 260, 210}, {id_tag_text, "ﾃｷｽﾄ内容表示", 480, 120},
    {id_open, " 開く", 610, 50},
};
const int small_count = 4;
const char *const small_captions[small_count] = {"★", "ﾌｫ", "挿", "抜"};
// Size of the buffer key_up uses to move text between the two edits; GetWindowTextA cuts longer
// text to 999 characters.
const int target_text_size = 1000;

// Kept because size_controls moves the small buttons by handle, not by id.
HWND small_handles[small_count];
HWND hint_popup;
// The value edit's procedure from before property_child_proc took over; every message the subclass
// sees ends there.
WNDPROC value_edit_base;
// Client point of the last right press on a child, recorded from WM_PARENTNOTIFY for the button
// hint.
POINT pressed_at;

HWND make(HWND parent, const char *cls, const char *text, DWORD style, int id, int x, int y, int w, int h)
{
    return CreateWindowA(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), app_instance, nullptr);
}

void show_and_focus(win_handle screen)
{
    ShowWindow(hw(screen), SW_SHOWNORMAL);
    SetFocus(hw(screen));
}

// Builds every control at its layout for the creation size; the small buttons start at 0,0 until
// size_controls moves them into the corner.
void create_controls(HWND hwnd)
{
    make(hwnd, "BUTTON", "★", BS_PUSHBUTTON, id_home, 0, 0, 16, 16);
    make(hwnd, "STATIC", "member", SS_CENTER, id_member_label, 16, 5, 94, 20);
    make(hwnd, "STATIC", "value", SS_CENTER, id_value_label, 120, 5, 500, 20);
    prop_member_list =
        make(hwnd, "LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, id_members, 10, 30, 100, 174);
    prop_value_edit = make(hwnd, "EDIT", "", WS_BORDER | ES_CENTER | ES_AUTOHSCROLL, id_value, 120, 30, 500, 24);
    prop_value_list =
        make(hwnd, "LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, id_values, 120, 54, 500, 150);
    for (const row_button &b : row_buttons) make(hwnd, "BUTTON", b.caption, BS_PUSHBUTTON, b.id, b.x, 203, b.width, 24);
    win_handle handles[small_count];
    for (int i = 0; i < small_count; ++i) {
        small_handles[i] = make(hwnd, "BUTTON", small_captions[i], WS_BORDER | BS_PUSHBUTTON, id_small + i, 0, 0, 20, 20);
        SendMessageA(small_handles[i], WM_SETFONT, reinterpret_cast<WPARAM>(main_font), TRUE);
        handles[i] = small_handles[i];
    }
    // register_buttons takes win_handle values, so the HWNDs are copied into handles first.
    register_buttons('P', handles, small_count);
    // The hint popup has no WS_VISIBLE, so it stays hidden until show_button_hint shows it.
    hint_popup = CreateWindowA("STATIC", "", WS_CHILD | WS_BORDER, 0, 0, 10, 10, hwnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_hint)), app_instance, nullptr);
    SendMessageA(hint_popup, WM_SETFONT, reinterpret_cast<WPARAM>(main_font), TRUE);
    // From here the value edit's messages reach property_child_proc first; the returned procedure
    // must be kept, since the subclass forwards everything to it.
    value_edit_base = subclass_edit(hw(prop_value_edit), property_child_proc);
    property_bind_hooks();
}

void place(HWND hwnd, int id, int x, int y, int w, int h) { MoveWindow(GetDlgItem(hwnd, id), x, y, w, h, TRUE); }

// The value column grows with the window but never drops below 500: width 800 gives 671, width 600
// stays 500. The button row follows the bottom edge: height 231 gives y 203, the creation
// position, and any height under 131 pins it at 103.
void size_controls(HWND hwnd, int width, int height)
{
    // The small buttons sit in the bottom-right corner, 20 apart: at width 700 their x are 615,
    // 635, 655 and 675.
    for (int i = 0; i < small_count; ++i) MoveWindow(small_handles[i], width - 85 + 20 * i, height - 21, 20, 20, TRUE);
    const int w = width - 129 > 500 ? width - 129 : 500;
    place(hwnd, id_value_label, 120, 5, w, 20);
    place(hwnd, id_value, 120, 30, w, 24);
    place(hwnd, id_values, 120, 54, w, height - 84 > 50 ? height - 84 : 50);
    place(hwnd, id_members, 10, 30, 100, height - 60 > 74 ? height - 60 : 74);
    const int row_y = (height - 131 > 0 ? height - 131 : 0) + 103;
    for (const row_button &b : row_buttons) place(hwnd, b.id, b.x, row_y, b.width, 24);
}

void command(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    const int note = HIWORD(wparam);
    // A WM_COMMAND with both parameters zero names no control; it only puts focus back on the
    // screen.
    if (wparam == 0 && lparam == 0) {
        SetFocus(hwnd);
        return;
    }
    char hint[300];
    switch (id) {
    // The first small button does the same as the home button.
    case id_home: case id_small: show_and_focus(hwndE); break;
    case id_small + 1: show_and_focus(hwndO); break;
    // Small buttons 3 and 4 replay Page Up and Page Down by sending WM_KEYUP to this window, with
    // bit 24 set to mark them as extended keys, so key_up does the copying.
    case id_small + 2: SendMessageA(hwnd, WM_KEYUP, VK_PRIOR, 1 << 24); break;
    case id_small + 3: SendMessageA(hwnd, WM_KEYUP, VK_NEXT, 1 << 24); break;
    case id_members:
        // Any notification except gaining focus reloads the member; with nothing selected
        // LB_GETCURSEL gives LB_ERR, -1, which is passed on unchanged.
        if (note != LBN_SETFOCUS) {
            prop_select_member(static_cast<int>(SendMessageA(hw(prop_member_list), LB_GETCURSEL, 0, 0)));
        }
        break;
    case id_values:
        // The caret item is the one just clicked or moved to, so it is read instead of the
        // selection.
        if (note == LBN_SELCHANGE) prop_choose_value(static_cast<int>(SendMessageA(hw(prop_value_list), LB_GETCARETINDEX, 0, 0)));
        break;
    case id_list_all:
        list_members(code_out_hwnd);
        SetFocus(hw(code_out_hwnd));
        break;
    case id_clear_all: prop_clear_box(); break;
    case id_clear_value: SetWindowTextA(hw(prop_value_edit), ""); break;
    case id_tag_text:
        // The name edit may be absent, and the tag text is then shown for an empty name; longer
        // names are cut to 299 characters.
        hint[0] = '\0';
        if (form_name_edit != nullptr) GetWindowTextA(form_name_edit, hint, sizeof hint);
        show_tag_text(code_out_hwnd, hint);
        SetFocus(hw(code_out_hwnd));
        break;
    // Forwards ctl_open to hwndE as a WM_COMMAND with no control handle.
    case id_open: SendMessageA(hw(hwndE), WM_COMMAND, ctl_open, 0); break;
    default: break;
    }
}

// Acts on keys released on the screen itself. Page Up sends the value to the target field and
// returns to hwndE, while Page Down fetches the target field's text and stays in the value edit.
void key_up(WPARAM key)
{
    char text[target_text_size];
    switch (key) {
    case VK_ESCAPE: show_and_focus(hwndE); break;
    case VK_TAB: show_and_focus(hwndO); break;
    case VK_INSERT: SetFocus(hw(prop_value_edit)); break;
    case VK_DELETE:
        SetWindowTextA(hw(prop_value_edit), "");
        SetFocus(hw(prop_value_edit));
        break;
    case VK_PRIOR:
        GetWindowTextA(hw(prop_value_edit), text, sizeof text);
        SetWindowTextA(hw(target_field.edit), text);
        SetFocus(hw(hwndE));
        break;
    case VK_NEXT:
        GetWindowTextA(hw(target_field.edit), text, sizeof text);
        SetWindowTextA(hw(prop_value_edit), text);
        SetFocus(hw(prop_value_edit));
        break;
    default: break;
    }
}

// Close and minimise hide the screen and mark it hidden; 1 when handled.
bool hide_or_show(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    // A reference into the shared flags, so the writes below reach every reader of hidden_flags.
    int &hidden = hidden_flags[hidden_property];
    // The system uses the low four bits of the WM_SYSCOMMAND code, so they are masked before the
    // comparison with SC_MINIMIZE.
    if (msg == WM_CLOSE || (msg == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_MINIMIZE)) {
        ShowWindow(hwnd, SW_HIDE);
        hidden = 1;
        return true;
    }
    if (msg == WM_SHOWWINDOW && wparam != 0) {
        // When the owner is restored, a screen that was closed or minimised stays hidden:
        // returning true skips DefWindowProcA, which would show it again.
        if (lparam == SW_PARENTOPENING && hidden) return true;
        // lparam 0 means a direct ShowWindow call, and only that clears the flag.
        if (lparam == 0) hidden = 0;
    }
    return false;
}

}  // namespace

// Subclass of the value edit. Keypad Enter (extended), keypad Up and Down (not extended) and
// Escape are posted on to hwndP with the lparam from forwarded_key_lparam, yet the edit still
// receives every key; posting lets the edit finish the key first.
LRESULT CALLBACK property_child_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (stray_key_release(msg, hwnd, static_cast<unsigned>(wparam), lparam)) return 0;
    if (msg == WM_KEYUP) {
        const bool extended = ((lparam >> 24) & 1) != 0;
        if ((wparam == VK_RETURN && extended) || ((wparam == VK_UP || wparam == VK_DOWN) && !extended) ||
            wparam == VK_ESCAPE) {
            PostMessageA(hw(hwndP), WM_KEYUP, wparam, forwarded_key_lparam(lparam));
        }
        // Insert toggles focus: on the screen it focuses the value edit, and in the edit it gives
        // focus back to hwndP.
        if (wparam == VK_INSERT) SetFocus(hw(hwndP));
    }
    return CallWindowProcW(value_edit_base, hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK property_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    // keypad_dispatch and hide_or_show run before the switch, since either one may consume the
    // message.
    if (keypad_dispatch(msg, hwnd, static_cast<unsigned>(wparam), lparam)) return 0;
    if (hide_or_show(hwnd, msg, wparam, lparam)) return 0;
    switch (msg) {
    case WM_CREATE: create_controls(hwnd); return 0;
    case WM_SIZE: size_controls(hwnd, LOWORD(lparam), HIWORD(lparam)); return 0;
    case WM_COMMAND: command(hwnd, wparam, lparam); return 0;
    case WM_KEYDOWN: fkey_handler(hwnd, static_cast<unsigned>(wparam)); return 0;
    case WM_KEYUP:
        // Keys that is_keypad_nav_key claims are left to keypad handling; the rest go to key_up.
        if (!is_keypad_nav_key(msg, static_cast<unsigned>(wparam), lparam)) key_up(wparam);
        return 0;
    // A click on the screen's background takes focus back, so later key releases reach key_up.
    case WM_LBUTTONUP: case WM_RBUTTONUP: SetFocus(hwnd); return 0;
    // Only takes focus; the break lets DefWindowProcA still carry out the command.
    case WM_SYSCOMMAND: SetFocus(hwnd); break;
    case WM_SETFOCUS: fkey_accept(hwnd); return 0;
    // Labels and the hint popup are drawn black on white with a stock brush, which needs no
    // freeing.
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_PARENTNOTIFY:
        // Saves where the right button went down on a child, in this window's client coordinates,
        // for show_button_hint.
        if (LOWORD(wparam) == WM_RBUTTONDOWN) {
            pressed_at.x = static_cast<short>(LOWORD(lparam));
            pressed_at.y = static_cast<short>(HIWORD(lparam));
        }
        break;
    case WM_SETCURSOR:
        // wparam is the window under the cursor: over the screen itself, or on a right release,
        // the hint is hidden; a right press over a child shows that child's hint.
        if (reinterpret_cast<HWND>(wparam) == hwnd || HIWORD(lparam) == WM_RBUTTONUP) ShowWindow(hint_popup, SW_HIDE);
        else if (HIWORD(lparam) == WM_RBUTTONDOWN) show_button_hint(hwnd, reinterpret_cast<HWND>(wparam), pressed_at, hint_popup);
        break;
    case WM_IME_SETCONTEXT: ShowWindow(hint_popup, SW_HIDE); break;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}
