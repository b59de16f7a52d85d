// Benchmark: VOKTAVIR as a person meets it on the sample project, in ms, each
// the median of five runs on a fresh copy of the samples: the start, from the
// launch until the main screen shows its view caption and the MAIN screen, and
// the close, from the answer No to the backup question until the process has
// ended; with a third argument, a folder of real sources, the close after a
// session on them too.  Its arguments: VOKTAVIR.exe, the sample project's
// folder and, when given, the sources' folder.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/win/program_probe.h"

namespace {

using bench_clock = std::chrono::steady_clock;

const char first_caption[] = "[TAVIR]Ornak.C言語作図ソフト、ビュー１[V]";
constexpr int runs = 5;
constexpr DWORD look_ms = 2;  // between two looks at the screens
constexpr int session_rows = 12;  // LIST rows clicked in a session on a project
const LPARAM first_box = MAKELPARAM(12, 24);  // inside FLOW's first box at the start-up zoom
const WPARAM tree_command = 85;  // the main screen's function-call tree
const WPARAM step_command = 87;  // and its step count

// The process's visible top-level window of that class, or null.
HWND shown_window(DWORD pid, const char *cls)
{
    for (HWND hwnd = FindWindowExA(nullptr, nullptr, cls, nullptr); hwnd != nullptr;
         hwnd = FindWindowExA(nullptr, hwnd, cls, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == pid && IsWindowVisible(hwnd)) return hwnd;
    }
    return nullptr;
}

// Whether the main screen is up: its caption names the view and MAIN shows.
HWND main_screen_up(DWORD pid)
{
    HWND screen = shown_window(pid, "TAVIR");
    if (screen == nullptr || shown_window(pid, "MAIN") == nullptr) return nullptr;
    char text[256] = "";
    GetWindowTextA(screen, text, sizeof text);
    return lstrcmpA(text, first_caption) == 0 ? screen : nullptr;
}

double ms_since(bench_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(bench_clock::now() - t0).count();
}

// A session on a real project before the close: its sources, copied into
// the home, opened through the category field, LIST's first rows clicked,
// each function's first box on FLOW shown on CODE, then the function-call
// tree of the sources and their step count.
void project_session(DWORD pid, HWND screen)
{
    settle(screen);
    SendMessageA(GetDlgItem(screen, 0), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*.c *.h"));
    PostMessageA(screen, WM_COMMAND, 11, 0);
    settle(screen);
    HWND list = wait_for_window(pid, "LIST"), flow = wait_for_window(pid, "FLOW");
    if (list == nullptr || flow == nullptr) return;
    for (int row = 1; row <= session_rows; ++row) {
        const LPARAM at = MAKELPARAM(20, list_row_y(list, row));
        PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(list, WM_LBUTTONUP, 0, at);
        settle(list);
        PostMessageA(flow, WM_LBUTTONDOWN, MK_LBUTTON, first_box);
        PostMessageA(flow, WM_LBUTTONUP, 0, first_box);
        settle(flow);
    }
    PostMessageA(screen, WM_SYSCOMMAND, tree_command, 0);
    answer_box(screen, IDNO);  // without the external functions
    settle(screen);
    PostMessageA(screen, WM_SYSCOMMAND, step_command, 0);
    settle(screen);
}

// One start and close; false when a step did not come within the probe's wait.
bool start_and_close(const std::string &program, const std::string &home, bool session, double *start_ms,
                     double *close_ms)
{
    const auto launched = bench_clock::now();
    PROCESS_INFORMATION pi = start(program, home.c_str());
    if (pi.hProcess == nullptr) return false;
    HWND screen = nullptr;
    while ((screen = main_screen_up(pi.dwProcessId)) == nullptr && ms_since(launched) < probe_wait_ms) Sleep(look_ms);
    *start_ms = ms_since(launched);
    HWND box = nullptr;
    if (screen != nullptr && session) project_session(pi.dwProcessId, screen);
    if (screen != nullptr) {
        PostMessageA(screen, WM_CLOSE, 0, 0);
        box = wait_for_box(screen);
    }
    if (box == nullptr) {
        TerminateProcess(pi.hProcess, 1);
        wait_exit(pi);
        return false;
    }
    const auto answered = bench_clock::now();
    PostMessageA(box, WM_COMMAND, IDNO, 0);
    const bool ended = WaitForSingleObject(pi.hProcess, probe_wait_ms) == WAIT_OBJECT_0;
    *close_ms = ms_since(answered);
    return wait_exit(pi) == 0 && ended;
}

double median(double *figures)
{
    std::sort(figures, figures + runs);
    return figures[runs / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        printf("voktavir_start: failed (arguments: VOKTAVIR.exe and the samples folder)\n");
        return 1;
    }
    double start_ms[runs], close_ms[runs];
    for (int i = 0; i < runs; ++i) {
        const std::string home = make_home("start_close_home", argv[2]);
        const bool done = start_and_close(argv[1], home, false, &start_ms[i], &close_ms[i]);
        drop_short_folder(home, !done);
        if (!done) {
            printf("voktavir_start: failed (run %d did not reach the main screen or did not end)\n", i + 1);
            return 1;
        }
    }
    printf("voktavir_start: %.0f ms (launch to main screen, median of %d; target 1000)\n", median(start_ms), runs);
    printf("voktavir_close: %.0f ms (answer to process end, median of %d; target 1000)\n", median(close_ms), runs);
    if (argc < 4) return 0;
    for (int i = 0; i < runs; ++i) {
        const std::string home = make_home("start_close_home", argv[2]);
        copy_files(home, windows_path(argv[3]));
        const bool done = start_and_close(argv[1], home, true, &start_ms[i], &close_ms[i]);
        drop_short_folder(home, !done);
        if (!done) {
            printf("voktavir_close_project: failed (run %d did not end)\n", i + 1);
            return 1;
        }
    }
    printf("voktavir_close_project: %.0f ms (answer to process end after a session on %s, median of %d; target 1000)\n",
           median(close_ms), argv[3], runs);
    return 0;
}
