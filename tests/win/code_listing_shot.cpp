// The CODE screen with a marked listing for a screenshot: VOKTAVIR's start-up
// steps run in-process (the current folder as home), the function list is made from a source file of
// the current folder ("select"), its header is selected and the file listed
// with the hits of a key marked; the CODE screen then stays up for the given
// seconds.  Arguments: the source file, the key, the seconds.  0 when the
// listing was shown.  Once it shows, it prints, one a line as "x y w h word"
// on the screen, the cell of each "_" of the listing that the output shows
// whole, for scripts/run's check of the screenshot.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/main_keys.h"
#include "shell/runner.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/win/startup_win.h"
#include "trees/func_list.h"
#include "trees/listings.h"

namespace {

bool is_word_char(wchar_t c) { return c == L'_' || (c < 128 && isalnum(c)); }

// Prints the screen cell of each "_" that lies whole in the output's client
// area: from its place in the text (the control's own, in characters) and
// the advance and height of the output's font.
void print_underscores(HWND edit)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, &text[0], static_cast<int>(text.size()))));
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE cell{};
    GetTextExtentPoint32W(dc, L"_", 1, &cell);
    RECT client;
    GetClientRect(edit, &client);
    for (size_t i = text.find(L'_'); i != std::wstring::npos; i = text.find(L'_', i + 1)) {
        const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, i, 0);
        if (at == -1) continue;
        POINT p = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        if (p.x < 0 || p.y < 0 || p.x + cell.cx > client.right || p.y + tm.tmHeight > client.bottom) continue;
        size_t from = i, to = i;
        while (from > 0 && is_word_char(text[from - 1])) --from;
        while (to < text.size() && is_word_char(text[to])) ++to;
        const std::string word(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to));
        ClientToScreen(edit, &p);
        printf("%ld %ld %ld %ld %s\n", p.x, p.y, cell.cx, tm.tmHeight, word.c_str());
    }
    fflush(stdout);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
}

void pump_until(DWORD until)
{
    while (GetTickCount() < until) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(50);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) return 2;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    char no_arguments[] = "";
    startup_read_settings(no_arguments);
    load_bitmaps(instance);
    startup_read_data();
    app_instance = instance;
    create_main_font();
    if (register_classes(instance) != 0 || create_windows(instance) != 0) return 1;
    char command[600];
    format_text(command, sizeof command, "select %s", argv[1]);
    run_command(command, select_main);
    cur_index = 0;  // the file's header
    copy_bounded(search_text, sizeof search_text, argv[2]);
    char file[list_file_size];
    HWND code = static_cast<HWND>(hwndC);
    SetWindowPos(code, HWND_TOP, 0, 0, 900, 680, SWP_SHOWWINDOW);
    ShowWindow(code, SW_SHOWNORMAL);
    const int listed = fill_list_with_parse(code_out_hwnd, file, filter_collect);
    set_code_caption(file);
    SetForegroundWindow(code);
    const DWORD start = GetTickCount();
    pump_until(start + 500);
    if (listed == 1) print_underscores(static_cast<HWND>(code_out_hwnd));
    pump_until(start + static_cast<DWORD>(atoi(argv[3])) * 1000);
    return listed == 1 ? 0 : 1;
}
