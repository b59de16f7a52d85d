// What the two dialogs share: the folder browser, the refusal box, control
// placement in pixels and the colours of fields and labels.
#include <windows.h>

#include <shlobj.h>

#include <cstring>

#include "shell/msgbox.h"
#include "shell/text.h"
#include "shell/win/dialogs_win.h"

namespace {

// Selects the start folder once the browser is up.
int CALLBACK browse_started(HWND hwnd, UINT msg, LPARAM, LPARAM data)
{
    // data is the initial path, and wParam TRUE tells BFFM_SETSELECTIONA that lParam is a path
    // string.
    if (msg == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

}  // namespace

int browse_folder(HWND owner, const char *initial, char *out, int size)
{
    char display[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = "フォルダを選択してください";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = browse_started;
    info.lParam = reinterpret_cast<LPARAM>(initial);
    // Uninitialised only on success (S_FALSE counts as success), so each successful CoInitialize
    // is balanced.
    const HRESULT com = CoInitialize(nullptr);
    LPITEMIDLIST item = SHBrowseForFolderA(&info);
    // Stays 2 when the browser returns no item, as it does on cancel.
    int result = 2;
    if (item != nullptr) {
        char path[MAX_PATH] = "";
        SHGetPathFromIDListA(item, path);
        // A path that does not fit leaves out unchanged, but the result is still 1.
        if (static_cast<int>(strlen(path)) < size) copy_bounded(out, static_cast<size_t>(size), path);
        IMalloc *shell_malloc = nullptr;
        // The item list belongs to the shell allocator and is freed through it.
        if (SUCCEEDED(SHGetMalloc(&shell_malloc))) {
            shell_malloc->Free(item);
            shell_malloc->Release();
        }
        result = 1;
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return result;
}

INT_PTR modal_dialog(HINSTANCE instance, int id, HWND owner, DLGPROC proc)
{
    screen_hold hold;
    // The other screens stay disabled only while DialogBoxParamA runs, and they are released
    // before the result returns.
    hold_screens(owner, &hold);
    const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(id), owner, proc, 0);
    release_screens(&hold);
    return result;
}

void dialog_refusal(HWND dlg, const char *text) { msg_box(dlg, text, "TAVIR警告画面", MB_ICONHAND); }

void place_control(HWND dlg, int id, int x, int y, int w, int h)
{
    HWND control = GetDlgItem(dlg, id);
    // If either size is negative, both are taken from the control's current rectangle. For
    // example, w = -1 and h = 20 gives the control's own width and its own height.
    if (w < 0 || h < 0) {
        RECT r;
        GetWindowRect(control, &r);
        w = r.right - r.left;
        h = r.bottom - r.top;
    }
    // FALSE: the control is not repainted here.
    MoveWindow(control, x, y, w, h, FALSE);
}

// Only ever grows the dialog. Each child's right and bottom edge plus a 10-pixel margin pushes the
// client edge out.
void fit_dialog_to_controls(HWND dlg)
{
    RECT client;
    GetClientRect(dlg, &client);
    LONG right = client.right;
    LONG bottom = client.bottom;
    for (HWND child = GetWindow(dlg, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        // Window rectangles come in screen coordinates; these two points are mapped to the
        // dialog's client coordinates.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
        if (r.right + 10 > right) right = r.right + 10;
        if (r.bottom + 10 > bottom) bottom = r.bottom + 10;
    }
    if (right == client.right && bottom == client.bottom) return;
    RECT frame;
    GetWindowRect(dlg, &frame);
    // The frame grows by the client's growth. For example, a client right edge of 300 and a child
    // ending at 305 give 315, so the frame gets 15 pixels wider.
    SetWindowPos(dlg, nullptr, 0, 0, frame.right - frame.left + right - client.right,
                 frame.bottom - frame.top + bottom - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

// Returns the caller's brush as the message result; the caller keeps ownership of it.
INT_PTR white_field_colour(HDC dc, HBRUSH white)
{
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<INT_PTR>(white);
}

INT_PTR blue_label_colour(HDC dc)
{
    SetTextColor(dc, RGB(0, 0, 255));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}
