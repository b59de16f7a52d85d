// The start of a Windows benchmark that drives the program's screens: its own
// work folder holding the analyser's word attributes (whose absence would stop
// a run at a box), the screens created and the analyser's and trees' tables
// emptied; the screens shown at their places; a folder of empty files.
#ifndef VOK_TESTS_WIN_BENCH_SCREENS_H
#define VOK_TESTS_WIN_BENCH_SCREENS_H

#include <windows.h>

#include <initializer_list>
#include <string>

#include "analyser/anal_reset.h"
#include "shell/dirs.h"
#include "shell/list_setting.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "shell/sysmenus.h"
#include "shell/text.h"
#include "shell/win/startup_win.h"
#include "shell/wsize.h"
#include "trees/trees_reset.h"

// Enters folder (made if missing) and creates the screens; 0 done, 1 when
// the windows could not be made.
inline int bench_open_screens(const char *folder)
{
    CreateDirectoryA(folder, nullptr);
    SetCurrentDirectoryA(folder);
    std::string words = std::string("Z:") + VOK_SAMPLES "/wordattr.dat";
    for (char &c : words) {
        if (c == '/') c = '\\';
    }
    CopyFileA(words.c_str(), "wordattr.dat", FALSE);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    init_wsize();
    app_instance = instance;
    create_main_font();
    if (register_classes(instance) != 0 || create_windows(instance) != 0) return 1;
    anal_reset();
    trees_reset_all();
    return 0;
}

// A screen and its place on the desktop.
struct bench_place {
    win_handle screen;
    int x, y, width, height;
};

// Shows the screens at their places, with LIST's rows in one column of the
// 12-pixel font; the work folder serves as the home folder.
inline void bench_show_screens(std::initializer_list<bench_place> places)
{
    home_dir[0] = '\0';
    list_cols = 1;
    list_font_size = 12;
    for (const bench_place &p : places) {
        MoveWindow(static_cast<HWND>(p.screen), p.x, p.y, p.width, p.height, TRUE);
        ShowWindow(static_cast<HWND>(p.screen), SW_SHOWNORMAL);
    }
    SendMessageA(static_cast<HWND>(hwndL), WM_SYSCOMMAND, list_sys_font, 0);
}

// A folder under the current one holding n empty files "<name>_<number>.c"
// (those there already are kept); its full path.
inline std::string bench_file_folder(const char *name, int n)
{
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    const std::string folder = std::string(cwd) + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 0; i < n; ++i) {
        char file[64];
        format_text(file, sizeof file, "\\%s_%05d.c", name, i);
        const std::string path = folder + file;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    return folder;
}

#endif
