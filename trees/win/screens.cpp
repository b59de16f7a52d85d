// The CODE screen's window procedure: each message goes to its step in
// code_screen.cpp.  Its close only hides it; MAIN destroys the screens.
#include <windows.h>

#include "shell/keypad.h"
#include "shell/main_state.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "shell/win/syskey.h"
#include "trees/win/code_screen.h"

namespace {

// True after WM_CLOSE below has hidden the CODE screen, until a direct ShowWindow shows it again.
bool hidden() { return hidden_flags[hidden_code] != 0; }

}  // namespace

LRESULT CALLBACK code_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (keypad_dispatch(msg, hwnd, static_cast<unsigned>(wparam), lparam) != 0) return 0;
    // f10_as_key_up receives msg by address, so it may change the message the switch sees, or
    // consume it outright.
    if (f10_as_key_up(&msg, wparam)) return 0;
    switch (msg) {
    case WM_CREATE: code_create(hwnd); return 0;
    case WM_DESTROY: code_destroy(); return 0;
    case WM_SIZE: code_size(hwnd, LOWORD(lparam), HIWORD(lparam)); return 0;
    case WM_KEYUP:
        // The Shift state is updated before the nav-key test, so a release is recorded even when
        // the key is consumed.
        if (wparam == VK_SHIFT) shift_down = 0;
        if (is_keypad_nav_key(msg, static_cast<unsigned>(wparam), lparam)) return 0;
        // If code_key or the other handlers below return false, the message falls through to
        // DefWindowProcA.
        if (code_key(hwnd, wparam, lparam)) return 0;
        break;
    case WM_KEYDOWN:
        if (wparam == VK_SHIFT) shift_down = 1;
        if (fkey_handler(hwnd, static_cast<unsigned>(wparam)) != 0) return 0;
        break;
    case WM_COMMAND:
        if (code_command(hwnd, wparam, lparam)) return 0;
        break;
    case WM_SYSCOMMAND:
        if (code_sys_command(hwnd, wparam)) return 0;
        break;
    case WM_CLOSE:
        // Closing only hides the screen and flags it, so its controls and state stay in place for
        // the next show.
        hidden_flags[hidden_code] = 1;
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_SHOWWINDOW:
        // A restored owner does not reshow a hidden screen; only a direct ShowWindow, with lparam
        // 0, clears the flag.
        if (wparam && lparam == SW_PARENTOPENING && hidden()) return 0;
        if (wparam && lparam == 0) hidden_flags[hidden_code] = 0;
        break;
    case WM_SETFOCUS: fkey_accept(hwnd); return 0;
    case WM_PARENTNOTIFY:
    case WM_SETCURSOR:
    case WM_IME_SETCONTEXT: code_hint(hwnd, msg, wparam, lparam); break;
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(code_static_color(reinterpret_cast<HDC>(wparam)));
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}
