// The LIST screen's window: the painted list replayed on a device context
// (at most once per forwarded FLOW tick; WM_PRINTCLIENT paints at once), the
// rows and columns from the window size, the clicks, drags and double
// clicks on entries, the keys, buttons and system-menu items.
#include <windows.h>

#include <cstring>

#include "analyser/anal_inputs.h"
#include "analyser/flow_nodes.h"
#include "analyser/listings.h"
#include "analyser/search_keys.h"
#include "forms/model.h"
#include "shell/codeout.h"
#include "shell/devaids.h"
#include "shell/dirs.h"
#include "shell/keypad.h"
#include "shell/launcher.h"
#include "shell/line_cut.h"
#include "shell/list_setting.h"
#include "shell/main_fields.h"
#include "shell/main_keys.h"
#include "shell/main_services.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/params.h"
#include "shell/runner.h"
#include "shell/screens.h"
#include "shell/sjis.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "shell/sysmenus.h"
#include "shell/text.h"
#include "shell/win/ink_text.h"
#include "shell/win/startup_win.h"
#include "shell/win/syskey.h"
#include "trees/func_list.h"
#include "trees/launch.h"
#include "trees/list_filter.h"
#include "trees/list_rules.h"
#include "trees/listings.h"
#include "trees/win/chart_screens.h"

namespace {

// Bounds for the Up and Down font keys, checked in font_key.
const int font_min = 10;
const int font_max = 18;
const char list_face[] = "ＭＳ 明朝";
const char sample_text[] = "あいう";  // measures the row height

// This module owns list_font: new_list_font replaces it and WM_DESTROY deletes it.
HFONT list_font;
// The row of the cell where the screen rules each "_" itself (see
// shell/win/ink_text.h); -1 while the face draws it.
int underscore_row = -1;

// The old font is deleted, a new one is made at list_font_size, and the sample is measured with it
// selected. A measured height of 0 keeps the previous list_char_height. The underscore row is also
// measured with the new font. Finally the row count is recomputed from the client height.
int new_list_font(HWND hwnd)
{
    if (list_font != nullptr) DeleteObject(list_font);
    list_font = CreateFontA(-list_font_size, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, list_face);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, list_font);
    SIZE size{};
    GetTextExtentPoint32A(dc, sample_text, lstrlenA(sample_text), &size);
    underscore_row = ink_underscore_row(dc);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    if (size.cy > 0) list_char_height = size.cy;
    RECT r;
    GetClientRect(hwnd, &r);
    set_max_line(r.bottom);
    return 0;
}

void replay(HDC dc, const list_item &it)
{
    // Before its text, each row is first overwritten with list_blank_width spaces and each folder
    // with list_folder_blanks spaces, which clears what was drawn there before; other kinds get no
    // blanks.
    const int blank_count = it.kind == list_row ? list_blank_width : it.kind == list_folder ? list_folder_blanks : 0;
    if (blank_count > 0) {
        char blanks[list_folder_blanks];  // the longer run of the two
        memset(blanks, ' ', sizeof blanks);
        TextOutA(dc, it.x, it.y, blanks, blank_count);
    }
    // An inverse item is drawn in highlight text on a window-text background, then the colours are
    // set back to the defaults that paint_window selects.
    if (it.inverse) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    ink_text_out(dc, it.x, it.y, it.text, underscore_row);
    if (it.inverse) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
}

void paint_window(HWND hwnd, HDC dc)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // The column width is set from the client width before dsp_select rebuilds list_items for the
    // replay.
    set_col_width(r.right);
    HGDIOBJ old = SelectObject(dc, list_font);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    dsp_select();
    for (int i = 0; i < list_item_num; ++i) replay(dc, list_items[i]);
    SelectObject(dc, old);
}

void font_key(HWND hwnd, int step)
{
    // The new size is checked before it is stored. For example, 18 + 1 = 19 is above font_max, so
    // the window beeps and keeps size 18.
    const int size = list_font_size + step;
    if (size < font_min || size > font_max) {
        MessageBeep(0);
        return;
    }
    list_font_size = size;
    new_list_font(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
}

HWND hw(win_handle h) { return static_cast<HWND>(h); }

// Caption for every warning box on this screen.
const char warn_caption[] = "TAVIR警告画面";

const char *const button_captions[screen_button_count] = {"★", "ﾌﾛ", "コ", "↑", "↓", "編"};
const int hint_id = 3;
// Bit 24 of a key message's lparam is the extended-key flag; the value is handed to
// screen_command.
const LPARAM extended_key = 1 << 24;

// Set on each left press or double click; left_release acts only after press_plain, so the up that
// follows a modified press or a double click does nothing.
enum press_kind { press_plain = 0, press_modified = 1, press_double = 2 };

HWND hint_popup;
POINT hint_point;
int press_kind_now;
POINT press_point;
// Set by a right double click, so that the right release that follows is ignored once and then
// cleared.
int right_double;

// Repaints LIST and FLOW together, since the list changes shown here also affect the chart.
void redraw_both(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    InvalidateRect(hw(hwndF), nullptr, TRUE);
}

void empty_code_output() { SetWindowTextA(hw(code_out_hwnd), ""); }

// Rebuilds the list by running the select command through run_command with select_main.
void reload_list()
{
    char command[] = "select ";
    run_command(command, select_main);
}

// Ctrl, Ctrl+Shift or Shift with the left press: the entry acts at once.
void modified_press(HWND hwnd, WPARAM keys, int x, int y)
{
    char text[list_row_text_size];
    // The entry under the point is looked up with -3; a negative result means no entry, and the
    // press then does nothing.
    const int p = select_list_entry(-3, x, y, text, sizeof text);
    if (p < 0) return;
    stack_push_clear(text);
    const bool ctrl = (keys & MK_CONTROL) != 0, shift = (keys & MK_SHIFT) != 0;
    char key[list_row_text_size + 2];
    // Ctrl+Shift picks the entry and applies the dotted filter in mode 3. Ctrl alone reloads the
    // functions list and filters on "/" plus the text with dashes trimmed. Shift alone needs
    // exactly one trailing colon, so "Foo:" passes and "Foo::" beeps.
    if (ctrl && shift) {
        pick_entry(p);
        filter_list(".............", 3);
    } else if (ctrl) {
        state = state_functions;
        reload_list();
        format_text(key, sizeof key, "/%s", text);
        trim_dashes(key);
        filter_list(key, 0);
    } else {
        if (count_trailing_colons(text) != 1) {
            reset_select();
            MessageBeep(0);
            return;
        }
        target_text(member_filter, sizeof member_filter);
        state = state_functions;
        reload_list();
        format_text(key, sizeof key, "&%s", text);
        filter_list(key, 0);
    }
    // Every path that gets this far resets the selection, repaints both screens, clears the code
    // marks and gives focus back to the list.
    reset_select();
    redraw_both(hwnd);
    code_mark_clear();
    SetFocus(hwnd);
}

void left_release(HWND hwnd, int x, int y)
{
    if (press_kind_now != press_plain) return;
    // The classification is taken from the press point to the release point. A click selects the
    // entry under the press, a down drag pages with "k" and an up drag with "j". Any other class
    // beeps without a repaint.
    switch (drag_class_v(press_point.x, press_point.y, x, y)) {
    case vdrag_click: {
        char text[list_row_text_size];
        if (select_list_entry(-1, press_point.x, press_point.y, text, sizeof text) >= 0) list_click_entry(hwnd);
        break;
    }
    case vdrag_down: list_page("k"); break;
    case vdrag_up: list_page("j"); break;
    default: MessageBeep(0); return;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The reference search of a double click.
void double_click(HWND hwnd)
{
    char name[ref_name_size] = "";
    int pos = -1;
    ref_down = 0;  // a logical search, whatever the main screen searched last
    const int result = run_anal_ref(name, sizeof name, &pos);
    // When the first search finds nothing, the target field's text is used instead. With logical
    // multi-keys registered, the user is warned and that text is replaced before the search. With
    // an empty field, the user is warned and the function returns early, with no redraw.
    if (result == ref_nothing) {
        char text[ref_name_size];
        target_text(text, sizeof text);
        if (multi_key_num > 0) {
            msg_box(hwnd, "多重論理検索の登録がありますので多重論理検索を実行します", warn_caption, MB_ICONHAND);
            copy_bounded(text, sizeof text, "YYYYY");
        } else if (text[0] == '\0') {
            msg_box(hwnd, "対象欄に関数または変数が指定されていません", warn_caption, MB_ICONHAND);
            return;
        }
        stack_push(text);
        state = state_references;
        blanks_to_at(text);
        run_anal_ref(text, sizeof text, &pos);
    } else if (result == ref_header) {
        empty_code_output();
        stack_push(name);
        state = state_functions;
        reload_list();
        char key[ref_name_size + 2];
        format_text(key, sizeof key, "/%s", name);
        filter_list(key, 0);
    } else if (result == ref_base_found || result == ref_nested) {
        char text[list_row_text_size];
        select_list_entry(pos, 0, 0, text, sizeof text);
        empty_code_output();
    } else if (result == ref_no_base) {
        empty_code_output();
    }
    redraw_both(hwnd);
    target_clear();
    code_mark_clear();
}

void right_release(HWND hwnd, int x, int y)
{
    if (right_double) {
        right_double = 0;
        return;
    }
    // Only vertical drags act: down pages with "l" and up with "h". A click returns without a
    // repaint.
    const int drag = drag_class_v(press_point.x, press_point.y, x, y);
    if (drag == vdrag_down) list_page("l");
    else if (drag == vdrag_up) list_page("h");
    else return;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// True for a text of marks alone: a ":" run, "↓" or "↑".
bool marks_only(const char *text)
{
    // A run of colons matches when its count equals the length: "::" gives 2 == 2 and is true,
    // "a:" is false, and "" is excluded by the first test.
    return (text[0] != '\0' && count_trailing_colons(text) == (int)strlen(text)) || strcmp(text, "↓") == 0
           || strcmp(text, "↑") == 0;
}

// A right double click: the target field's text narrows the reloaded list.
void right_double_click(HWND hwnd)
{
    // Setting the flag first makes the right release that follows this double click a no-op.
    right_double = 1;
    state = state_functions;
    reset_select();
    reload_list();
    char text[ref_name_size];
    target_text(text, sizeof text);
    stack_push_clear(text);
    char key[ref_name_size + 2];
    format_text(key, sizeof key, "/%s", text);
    // Text made only of marks keeps its key untrimmed and filters in mode 1; any other text has
    // its dashes trimmed and filters in mode 0.
    const bool marks = marks_only(text);
    if (!marks) trim_dashes(key);
    filter_list(key, marks ? 1 : 0);
    clear_cb_num();
    redraw_both(hwnd);
}

void left_press(HWND hwnd, WPARAM keys, int x, int y)
{
    // The press point is stored for every left press, since left_release measures its drag from
    // it.
    press_point = {x, y};
    if ((keys & (MK_CONTROL | MK_SHIFT)) != 0) {
        press_kind_now = press_modified;
        modified_press(hwnd, keys, x, y);
        return;
    }
    press_kind_now = press_plain;
}

// The editor at dir\file and line; a beep when the command does not fit.
void editor_at(const char *dir, const char *file, int line)
{
    char command[3 * param_size];
    if (list_editor_command(command, sizeof command, dir, file, line) != 0) {
        MessageBeep(0);
        return;
    }
    char current[dir_path_size];
    format_text(current, sizeof current, "%s\\%s", dir, file);
    set_cur_file(current);
    exec_wait(command, 0);
}

void editor_key(HWND hwnd, bool target)
{
    char dir[dir_path_size], file[dir_path_size];
    int line = 1;
    if (!target) {
        if (sel_location(dir, sizeof dir, file, sizeof file, &line) != 0) MessageBeep(0);
        else editor_at(dir, file, line);
        return;
    }
    char text[dir_path_size];
    target_text(text, sizeof text);
    if (text[0] == '\0' || check_target_field(hwnd, text) != 0) {
        MessageBeep(0);
        return;
    }
    copy_bounded(file, sizeof file, text);
    // When split_entry_path fails, a file-not-found box is shown and the window also beeps.
    if (split_entry_path(dir, sizeof dir, file, sizeof file) != 0) {
        char box[dir_path_size + 100];
        format_text(box, sizeof box, "ファイル(%s)が見つかりません！", text);
        msg_box(hwnd, box, warn_caption, MB_ICONHAND);
        MessageBeep(0);
        return;
    }
    editor_at(dir, file, 1);
}

void filter_key(HWND hwnd, const char *mark)
{
    // The marks passed here are single characters, so "/" plus the mark fits easily in the 8-byte
    // key.
    stack_push(mark);
    char key[8];
    format_text(key, sizeof key, "/%s", mark);
    filter_list(key, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// F7: the search hits of the file set's sources, in a reference list.
void search_hits_key()
{
    // Acts only in the references state. The code output is emptied first unless keep_code is set,
    // and FLOW is repainted afterwards.
    if (state != state_references) {
        MessageBeep(0);
        return;
    }
    target_clear();
    if (!keep_code) {
        set_code_caption("");
        empty_code_output();
    }
    search_file_set(code_out_hwnd, "");
    set_code_caption("");
    code_mark_clear();
    InvalidateRect(hw(hwndF), nullptr, TRUE);
}

// F10: the function tree's subtree of the selected function, or the whole
// tree again.
void tree_key(HWND hwnd, LPARAM lparam)
{
    // Boxes are owned by the main screen only when lparam is exactly the extended-key bit, and by
    // LIST otherwise.
    HWND owner = lparam == (1 << 24) ? hw(hwndE) : hwnd;
    char file[dir_path_size];
    int line = 0;
    if (sel_func(file, sizeof file, &line) != 0) {
        msg_box(owner, "ファイル名又は行番号が正しく取り出せません", warn_caption, MB_ICONHAND);
        return;
    }
    char name[fl_name_size] = "";
    int at = line;
    // find_function_at_line takes the line through at and may move it; a nonzero result is shown
    // in the box together with the requested line.
    const int found = find_function_at_line(file, &at, name);
    if (found != 0) {
        char box[300];
        format_text(box, sizeof box, "指定の行番号(%d)は、関数に含まれていません(%d)\r\n尚、クラス内関数は本機能の対象外です",
                    line, found);
        msg_box(owner, box, warn_caption, MB_ICONHAND);
        return;
    }
    if (!is_ftree_form(cur_form_name)) {
        msg_box(owner, "関数ツリーでないので抽出できません", warn_caption, MB_ICONHAND);
        return;
    }
    // Focus moves to hwndO only when toggle_tree_view returns 0.
    if (toggle_tree_view(file, name, at) == 0) SetFocus(hw(hwndO));
}

void key_up(HWND hwnd, WPARAM key, LPARAM lparam)
{
    char text[3 * list_row_text_size];
    switch (key) {
    case VK_ESCAPE: SetActiveWindow(hw(hwndE)); break;
    case VK_TAB: SetActiveWindow(hw(hwndF)); break;
    case VK_INSERT:
        // The inserted text goes to the target field only when insert_text succeeds.
        if (insert_text(text, sizeof text) == 0) set_target_text(text);
        break;
    case VK_DELETE: target_clear(); break;
    case VK_HOME: filter_key(hwnd, "%"); break;
    case VK_END: filter_key(hwnd, "\\"); break;
    case VK_NEXT: filter_key(hwnd, ":"); break;
    case VK_PRIOR:
        // PageUp replaces the code output's current selection with the built text, and beeps when
        // no text could be built.
        if (pageup_text(text, sizeof text) == 0) {
            SendMessageA(hw(code_out_hwnd), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
        } else {
            MessageBeep(0);
        }
        break;
    case VK_UP: font_key(hwnd, 1); break;
    case VK_DOWN: font_key(hwnd, -1); break;
    case VK_LEFT: normalize_target_key(target_field_handle()); break;
    case VK_RIGHT:
        shown_entries_to_keys();
        list_multi_keys(code_out_hwnd);
        break;
    case VK_F1: editor_key(hwnd, false); break;
    case VK_F2: editor_key(hwnd, true); break;
    case VK_F3: MessageBeep(0); break;
    case VK_F4:
        // F4 does nothing unless dev_flag is set.
        if (dev_flag) make_deftbl();
        break;
    case VK_F5: show_file(code_out_hwnd, "vokcall.tag"); break;
    case VK_F6: show_file(code_out_hwnd, "voktavir.tag"); break;
    case VK_F7: search_hits_key(); break;
    case VK_F8: show_project(code_out_hwnd); break;
    case VK_F9: work_folder_key(); break;
    case VK_F10: tree_key(hwnd, lparam); break;
    // F11 and F12 list the marked entry, with the near filter and the collect filter respectively.
    case VK_F11: list_marked_entry(hwnd, filter_near); break;
    case VK_F12: list_marked_entry(hwnd, filter_collect); break;
    default: break;
    }
}

// The system menu's items of LIST; true when handled.
bool sys_command(HWND hwnd, WPARAM item)
{
    switch (item) {
    case list_sys_add_col:
        add_list_col();
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    case list_sys_del_col:
        // A column removal repaints only when del_list_col reports that a column was removed.
        if (del_list_col()) InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    case list_sys_keep_code:
        keep_code = !keep_code;
        CheckMenuItem(GetSystemMenu(hwnd, FALSE), list_sys_keep_code,
                      MF_BYCOMMAND | (keep_code ? MF_CHECKED : MF_UNCHECKED));
        return true;
    case list_sys_font: new_list_font(hwnd); return true;
    default: return false;
    }
}

}  // namespace

LRESULT CALLBACK list_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (keypad_dispatch(msg, hwnd, static_cast<unsigned>(wparam), lparam)) return 0;
    // f10_as_key_up receives msg by address, so the switch below sees whatever message it leaves
    // in place.
    if (f10_as_key_up(&msg, wparam)) return 0;
    if (hide_or_show_screen(hwnd, msg, wparam, lparam, &hidden_flags[hidden_list])) return 0;
    screen_hint_message(hwnd, msg, wparam, lparam, hint_popup, &hint_point);
    // x and y are unpacked for every message but are used only by the mouse cases.
    const int x = (short)LOWORD(lparam), y = (short)HIWORD(lparam);
    switch (msg) {
    case WM_CREATE:
        hint_popup = create_screen_buttons(hwnd, 'L', button_captions, hint_id);
        new_list_font(hwnd);
        // The main screen's clear_list hook is pointed at this screen's clear_list once the window
        // is created.
        main_hooks.clear_list = [] { clear_list(); };
        return 0;
    case WM_DESTROY:
        if (list_font != nullptr) DeleteObject(list_font);
        list_font = nullptr;
        return 0;
    case WM_SIZE:
        place_screen_buttons(hwnd, LOWORD(lparam), HIWORD(lparam));
        // A resize recomputes the row count from the new height and the column width from the new
        // width.
        set_max_line(HIWORD(lparam));
        set_col_width(LOWORD(lparam));
        return 0;
    case WM_PAINT:
        // A WM_PAINT that is not the one requested from the timer only sets paint_state to 1 and
        // falls through to DefWindowProcA, which validates the region without drawing the list.
        if (paint_state == 2) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint_window(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        paint_state = 1;
        break;
    case WM_TIMER:
        // On the forwarded FLOW tick, a pending paint sets state 2, and RDW_UPDATENOW sends
        // WM_PAINT synchronously, so it paints here before the state returns to 0. The list is
        // therefore painted at most once per tick.
        if (paint_state == 1) {
            paint_state = 2;
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            paint_state = 0;
        }
        return 0;
    case WM_PRINTCLIENT:
        paint_window(hwnd, reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_LBUTTONDOWN: left_press(hwnd, wparam, x, y); return 0;
    case WM_LBUTTONUP: left_release(hwnd, x, y); return 0;
    case WM_LBUTTONDBLCLK:
        press_kind_now = press_double;
        double_click(hwnd);
        return 0;
    // A right press only records its point, and right_release measures its drag from it.
    case WM_RBUTTONDOWN: press_point = {x, y}; return 0;
    case WM_RBUTTONUP: right_release(hwnd, x, y); return 0;
    case WM_RBUTTONDBLCLK: right_double_click(hwnd); return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SHIFT) shift_down = 1;
        if (wparam == VK_RETURN || wparam == VK_APPS) fkey_handler(hwnd, static_cast<unsigned>(wparam));
        return 0;
    case WM_KEYUP:
        if (wparam == VK_SHIFT) shift_down = 0;
        if (!is_keypad_nav_key(msg, static_cast<unsigned>(wparam), lparam)) key_up(hwnd, wparam, lparam);
        return 0;
    // Button commands are handled by screen_command with FLOW as the partner window and the
    // extended-key flag.
    case WM_COMMAND: return screen_command(hwnd, wparam, lparam, hwndF, extended_key);
    case WM_SYSCOMMAND:
        if (sys_command(hwnd, wparam)) return 0;
        break;
    case WM_SETFOCUS: fkey_accept(hwnd); return 0;
    case WM_CTLCOLORSTATIC: return white_static(wparam);
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}
