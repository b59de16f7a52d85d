// The start of a Windows benchmark that drives the program's screens: its own
// work folder holding the analyser's word attributes (whose absence would stop
// a run at a box), the screens created and the analyser's and trees' tables
// emptied.
#ifndef VOK_TESTS_WIN_BENCH_SCREENS_H
#define VOK_TESTS_WIN_BENCH_SCREENS_H

#include <windows.h>

#include <string>

#include "analyser/anal_reset.h"
#include "shell/startup.h"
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

#endif
