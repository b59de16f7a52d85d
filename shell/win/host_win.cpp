// The host seam bound to Win32, for VOKTAVIR.
#include <windows.h>

#include "shell/host.h"

intptr_t host_send(win_handle hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    return SendMessageA(static_cast<HWND>(hwnd), msg, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
}

int host_message_box(win_handle owner, const char *text, const char *caption, unsigned style)
{
    return MessageBoxA(static_cast<HWND>(owner), text, caption, style);
}

// MessageBeep(0) plays the default system sound.
void host_beep() { MessageBeep(0); }

void host_activate(win_handle hwnd) { SetActiveWindow(static_cast<HWND>(hwnd)); }

win_handle host_wait_cursor()
{
    // The hourglass is loaded once, on the first call.
    static HCURSOR const hourglass = LoadCursor(nullptr, IDC_WAIT);
    // Returns the cursor that was showing, so host_set_cursor can put it back.
    return SetCursor(hourglass);
}

void host_set_cursor(win_handle cursor) { SetCursor(static_cast<HCURSOR>(cursor)); }

// Any nonzero show shows the window normally; zero hides it.
void host_show_window(win_handle hwnd, int show)
{
    ShowWindow(static_cast<HWND>(hwnd), show != 0 ? SW_SHOWNORMAL : SW_HIDE);
}

void host_repaint(win_handle hwnd)
{
    if (hwnd != nullptr) InvalidateRect(static_cast<HWND>(hwnd), nullptr, TRUE);
}

// Drawing is suspended with WM_SETREDRAW FALSE. When it is turned back on, the whole window and
// its frame are invalidated, so changes made meanwhile appear.
void host_set_redraw(win_handle hwnd, int on)
{
    if (hwnd == nullptr) return;
    HWND h = static_cast<HWND>(hwnd);
    SendMessageA(h, WM_SETREDRAW, on != 0 ? TRUE : FALSE, 0);
    if (on != 0) RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

int host_enable_window(win_handle hwnd, int on)
{
    if (hwnd == nullptr) return 1;
    // EnableWindow returns nonzero when the window was disabled before the call, so 1 means it had
    // been disabled; a null handle also gives 1.
    return EnableWindow(static_cast<HWND>(hwnd), on != 0 ? TRUE : FALSE) != 0 ? 1 : 0;
}

win_handle host_root_window(win_handle hwnd)
{
    return hwnd != nullptr ? GetAncestor(static_cast<HWND>(hwnd), GA_ROOT) : nullptr;
}
