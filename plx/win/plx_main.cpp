// PLX's entry: the model cleared, the main window started and the message loop.
#include <windows.h>

#include "plx/reset.h"
#include "plx/win/plx_window.h"

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR, int)
{
    plx_reset();
    HWND main = plx_create_main(inst, prev);
    if (main == nullptr) return 1;
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    // Unicode messages, so that a character typed into a field reaches it
    // whole (as ANSI, Wine's edit control takes its two bytes one at a time).
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    plx_font_free();
    return static_cast<int>(m.wParam);
}
