// The probe of the generated sample application (tests/generators/
// win32_check.py passes the program's path and its folder): the windows,
// controls, font, subclassing, system menu, handler calls (every handler
// of a run of links its form file splits too), background and the end
// through FIN, checked against tables while the program runs.
// With a third argument "work" (tests/generators/work_check.py) it probes
// the program of the sample WORK source instead: its windows, captions and
// controls, an arrow key in its list box, and the system-menu items its
// filled regions log; "work-filled" expects that log.  With "close" it
// closes the sample application's windows, the main window last.
// Before the end it asks the script for a screenshot: it creates
// "shot.req" in the folder and waits for "shot.done".
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/win/program_probe.h"
#include "tests/support/work_folder.h"

namespace {

std::string program;  // the sample application
std::string folder;   // its working folder, where it writes its log
PROCESS_INFORMATION proc = {};
HWND main_window, sub_window;

const int wait_steps = 300;  // 100 ms each: how long a log line may take

// A window of the sample application's class.
HWND sample_window(const char *cls) { return wait_for_window(proc.dwProcessId, cls, outside_wait_ms); }

// Starts the program in its folder and finds its two windows.  When it does
// not start or its main window never shows, Wine's start failed: the
// program is ended and a line "not started:" tells the check, which starts
// the probe once more (tests/support/wine_start.py).
bool start_program()
{
    std::string cmd = "\"" + windows_path(program) + "\"";
    const std::string dir = windows_path(folder);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &proc)) {
        printf("not started: %s, error %lu\n", cmd.c_str(), GetLastError());
        return false;
    }
    main_window = sample_window("swin1");
    if (main_window == nullptr) {
        printf("not started: the program's main window never showed\n");
        TerminateProcess(proc.hProcess, 1);
        CloseHandle(proc.hThread);
        CloseHandle(proc.hProcess);
        return false;
    }
    sub_window = sample_window("swin2");
    return sub_window != nullptr;
}

std::string log_text()
{
    std::ifstream in(windows_path(folder + "/win32_sample.log"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text;
    for (char c : s.str()) {
        if (c != '\r') text += c;
    }
    return text;
}

// True once the log holds the line.
bool logged(const std::string &line)
{
    for (int i = 0; i < wait_steps; ++i) {
        if (log_text().find(line + "\n") != std::string::npos) return true;
        Sleep(100);
    }
    return false;
}

std::string text_of(HWND hwnd)
{
    char buf[256] = "";
    SendMessageA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

struct control_row {
    int id;
    const char *cls;
    const char *text;
    int x, y, w, h;
    bool exact_height;  // list and combo boxes round their height
};

// The main window's controls, numbered alike by both programs: the WORK
// program's ids are the rows of the window's table, which gives each row
// its IDC_ value (the six cells share IDC_cell, 8) and the cells their
// offsets 0-5.
const control_row controls[] = {
    {0, "Button", "了解", 10, 10, 80, 30, true},
    {1, "Edit", "山田 太郎", 10, 50, 160, 24, true},
    {2, "Static", "表示", 180, 50, 80, 24, true},
    {3, "ListBox", "", 10, 84, 120, 76, false},
    {4, "ComboBox", "", 140, 84, 120, 116, false},
    {5, "ScrollBar", "", 270, 10, 20, 150, true},
    {6, "Button", "セル", 10, 210, 40, 24, true},
    {7, "Button", "セル", 53, 210, 40, 24, true},
    {8, "Button", "セル", 96, 210, 40, 24, true},
    {9, "Button", "セル", 10, 237, 40, 24, true},
    {10, "Button", "セル", 53, 237, 40, 24, true},
    {11, "Button", "セル", 96, 237, 40, 24, true},
    {12, "Button", "終了", 100, 10, 80, 30, true},
};
const int work_first_cell = 6, work_cells = 6, work_cell_vid = 8;

class Generated : public ::testing::Test {};

bool work_filled;  // the WORK program's regions are filled: they log the system menu

// Asks the script for a screenshot and waits until it is taken.
void request_shot()
{
    const std::string req = windows_path(folder + "/shot.req"), done = windows_path(folder + "/shot.done");
    fclose(fopen(req.c_str(), "w"));
    for (DWORD i = 0; i < outside_wait_ms / 100 && GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
}

// The controls of a window: class, text, id and rectangle.
template <size_t n>
void expect_controls(HWND window, const control_row (&rows)[n])
{
    for (const control_row &c : rows) {
        SCOPED_TRACE(c.id);
        HWND h = GetDlgItem(window, c.id);
        ASSERT_NE(nullptr, h);
        char cls[64];
        GetClassNameA(h, cls, sizeof cls);
        EXPECT_EQ(0, lstrcmpiA(cls, c.cls)) << cls;
        if (lstrcmpiA(c.cls, "ComboBox") != 0) {
            EXPECT_EQ(c.text, text_of(h));
        }
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        EXPECT_EQ(c.x, r.left);
        EXPECT_EQ(c.y, r.top);
        EXPECT_EQ(c.w, r.right - r.left);
        if (c.exact_height) {
            EXPECT_EQ(c.h, r.bottom - r.top);
        }
    }
}

// An arrow key in the list box (a tab stop): the subclass procedure moves
// the focus to the next tab stop, the combo box, and hands the key on to
// the list box, whose selection moves down one item.
void expect_arrow_moves_focus_and_selection(HWND window, int list_id, int combo_id)
{
    HWND list = GetDlgItem(window, list_id), combo = GetDlgItem(window, combo_id);
    for (const char *item : {"a", "b", "c"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1 | (MapVirtualKeyA(VK_DOWN, MAPVK_VK_TO_VSC) << 16));
    settle(window);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(proc.dwThreadId, &gui));
    EXPECT_EQ(combo, gui.hwndFocus);
    EXPECT_EQ(1, SendMessageA(list, LB_GETCURSEL, 0, 0));
}

// The split window's form file splits each run of links with other links
// (a button's WM_COMMAND, the window's WM_PAINT, a notification): every
// handler of a run is called from its one case.  The notifying button is
// linked with WM_COMMAND too: that handler is called for each notification.
void expect_split_runs_call_every_handler()
{
    HWND split = sample_window("swin3");
    ASSERT_NE(nullptr, split);
    EXPECT_EQ("分割画面", text_of(split));
    for (const char *line : {"on_resize 5 0 0", "on_paint 15 0 0", "on_frame 15 0 0"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    SendMessageA(GetDlgItem(split, 0), BM_CLICK, 0, 0);
    for (const char *line : {"on_first 273 0 0", "on_second 273 0 0"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    HWND note = GetDlgItem(split, 1);
    SendMessageA(note, BM_CLICK, 0, 0);
    for (const char *line : {"on_note 273 1 0", "on_again 273 1 0", "on_whole 273 1 0"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    SendMessageA(split, WM_COMMAND, MAKEWPARAM(1, BN_SETFOCUS), reinterpret_cast<LPARAM>(note));
    for (const char *line : {"on_focus 273 1 6", "on_whole 273 1 6"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
}

// The program ends, with code 0, within the wait for an outside program
// (it is ended otherwise).
void expect_program_ends()
{
    const DWORD waited = WaitForSingleObject(proc.hProcess, outside_wait_ms);
    EXPECT_EQ(WAIT_OBJECT_0, waited);
    if (waited != WAIT_OBJECT_0) TerminateProcess(proc.hProcess, 1);
    DWORD code = 12345;
    GetExitCodeProcess(proc.hProcess, &code);
    EXPECT_EQ(0u, code);
}

TEST_F(Generated, TheWorkProgramRuns)
{
    ASSERT_TRUE(start_program());
    EXPECT_EQ("メイン画面", text_of(main_window));
    EXPECT_EQ("サブ画面", text_of(sub_window));
    EXPECT_TRUE(IsWindowVisible(main_window));
    EXPECT_TRUE(IsWindowVisible(sub_window));
    EXPECT_EQ(main_window, GetWindow(sub_window, GW_OWNER));
    EXPECT_EQ("閉じる", text_of(GetDlgItem(sub_window, 0)));
    EXPECT_EQ("メモ", text_of(GetDlgItem(sub_window, 1)));
    expect_controls(main_window, controls);
    expect_arrow_moves_focus_and_selection(main_window, 3, 4);
    if (work_filled) {
        // The filled after region logs the system menu's last items: the
        // two appended items with their ids, the separator between them,
        // and the second item grayed.
        for (const char *line : {"menu 0 開く(&O)", "menu 0 ", "menu 16 保存(&S)", "gray 1"}) {
            EXPECT_TRUE(logged(line)) << line;
        }
        // Each system-menu item's command, its id as the menu holds it, runs
        // the branch of its own ID box below WM_SYSCOMMAND, with the low four
        // bits (the system's) clear or set.
        const struct {
            const char *text, *branch;
            int low_bits;
        } items[] = {{"開く(&O)", "open", 0}, {"保存(&S)", "save", 2}};
        for (const auto &item : items) {
            SCOPED_TRACE(item.branch);
            const std::string log = log_text();
            const size_t at = log.find(std::string(" ") + item.text + "\n");
            ASSERT_NE(std::string::npos, at);
            const int id = atoi(log.c_str() + log.rfind("menu ", at) + 5);
            const int command = id | item.low_bits;
            SendMessageA(main_window, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
            const std::string line = std::string("sys ") + item.branch + " " + std::to_string(command);
            EXPECT_TRUE(logged(line)) << line;
        }
        const std::string log = log_text();
        EXPECT_EQ(log.find("sys open "), log.rfind("sys open ")) << "only open's command reaches its branch: " << log;
        // A click on each button runs the branch its ID box labels: 了解
        // and 終了 their own, each cell the default branch, which logs the
        // id, the vid get_vidM gives for it (-2 when get_vidHM differs) and
        // the cell's offset; the list box's selection change above and a
        // change of the edit's text reach the default branch with theirs.
        EXPECT_TRUE(logged("default 3 5 0"));
        SetWindowTextA(GetDlgItem(main_window, 1), "x");
        EXPECT_TRUE(logged("default 1 3 0"));
        SendMessageA(GetDlgItem(main_window, 0), BM_CLICK, 0, 0);
        EXPECT_TRUE(logged("branch ok 1"));
        SendMessageA(GetDlgItem(main_window, 0), BM_CLICK, 0, 0);
        EXPECT_TRUE(logged("branch ok 2"));
        SendMessageA(GetDlgItem(main_window, 12), BM_CLICK, 0, 0);
        EXPECT_TRUE(logged("branch quit"));
        for (int k = 0; k < work_cells; ++k) {
            SendMessageA(GetDlgItem(main_window, work_first_cell + k), BM_CLICK, 0, 0);
            const std::string line = "default " + std::to_string(work_first_cell + k) + " " + std::to_string(work_cell_vid) +
                                     " " + std::to_string(k);
            EXPECT_TRUE(logged(line)) << line;
        }
        const std::string clicks = log_text();
        EXPECT_EQ(clicks.find("branch quit"), clicks.rfind("branch quit")) << "only 終了 reaches its branch: " << clicks;
    }
    request_shot();
    PostMessageA(main_window, WM_CLOSE, 0, 0);
    expect_program_ends();
    CloseHandle(proc.hThread);
    CloseHandle(proc.hProcess);
}

TEST_F(Generated, TheSampleApplicationRuns)
{
    ASSERT_TRUE(start_program());
    EXPECT_TRUE(logged("p_init 0 I"));
    EXPECT_TRUE(logged("p_before S"));

    // Windows: captions as cp932 bytes, visibility, ownership.
    EXPECT_EQ("メイン画面", text_of(main_window));
    EXPECT_EQ("サブ画面", text_of(sub_window));
    EXPECT_TRUE(IsWindowVisible(main_window));
    EXPECT_TRUE(IsWindowVisible(sub_window));
    EXPECT_EQ(main_window, GetWindow(sub_window, GW_OWNER));
    EXPECT_EQ(nullptr, GetWindow(main_window, GW_OWNER));
    EXPECT_EQ("閉じる", text_of(GetDlgItem(sub_window, 0)));

    // Controls: class, text, id and rectangle.
    expect_controls(main_window, controls);

    // What the stubs saw inside the program (other processes cannot ask
    // Wine for them): the FONT box's control has the font, the TABSTOP
    // boxes' controls are subclassed, the system menu has its items, ids,
    // separator and states.
    for (const char *line : {"font 0 0", "font 1 1", "font 2 0", "subclassed 0 1", "subclassed 1 1", "subclassed 2 0",
                             "menu -3 1 8 開く(&O)", "menu -2 0 2049 ", "menu -1 4 1 保存(&S)"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    const std::string log = log_text();
    const size_t at = log.find("menu handle ");
    ASSERT_NE(std::string::npos, at);
    const unsigned long menu = strtoul(log.c_str() + at + 12, nullptr, 10);

    // Handler calls reach the stubs with their arguments.
    SendMessageA(GetDlgItem(main_window, 0), BM_CLICK, 0, 0);
    EXPECT_TRUE(logged("on_ok 273 0 0"));
    // WM_INITMENU deletes SC_CLOSE before the item's two procedures run.
    SendMessageA(main_window, WM_INITMENU, static_cast<WPARAM>(menu), 0);
    SendMessageA(main_window, WM_SYSCOMMAND, 1, 0);
    EXPECT_TRUE(logged("do_open 274 1 0"));
    EXPECT_TRUE(logged("do_log 274 1 0"));
    EXPECT_TRUE(logged("sc_close -1"));
    SetWindowTextA(GetDlgItem(main_window, 1), "x");
    EXPECT_TRUE(logged("on_change 273 1 768"));
    SendMessageA(GetDlgItem(main_window, 8), BM_CLICK, 0, 0);
    EXPECT_TRUE(logged("on_cell 273 8 0 3 2"));
    expect_split_runs_call_every_handler();

    // The background brush (GRAY_BRUSH) away from the controls.
    HDC dc = GetDC(main_window);
    const COLORREF pixel = GetPixel(dc, 350, 120);
    ReleaseDC(main_window, dc);
    printf("background pixel at (350, 120): %06lx\n", static_cast<unsigned long>(pixel));
    EXPECT_EQ(RGB(128, 128, 128), pixel);

    // The screenshot while the windows are up.
    request_shot();

    // The FIN button ends the program after the AFTER procedure.
    PostMessageA(GetDlgItem(main_window, 12), BM_CLICK, 0, 0);
    expect_program_ends();
    EXPECT_TRUE(logged("on_quit 273 12 0"));
    EXPECT_TRUE(logged("p_after E"));
    const std::string text = log_text();
    EXPECT_LT(text.find("on_quit"), text.find("p_after E"));
    CloseHandle(proc.hThread);
    CloseHandle(proc.hProcess);
}

// Closing a window that is not the first only closes it; closing the first
// (the main window) ends the message loop, the AFTER procedure runs and
// the process ends.
TEST_F(Generated, ClosingTheMainWindowEndsTheProgram)
{
    ASSERT_TRUE(start_program());
    HWND split = sample_window("swin3");
    ASSERT_NE(nullptr, main_window);
    ASSERT_NE(nullptr, sub_window);
    ASSERT_NE(nullptr, split);
    EXPECT_TRUE(logged("p_before S"));
    for (HWND other : {sub_window, split}) {
        PostMessageA(other, WM_CLOSE, 0, 0);
        for (int i = 0; i < wait_steps && IsWindow(other); ++i) Sleep(100);
        EXPECT_FALSE(IsWindow(other));
    }
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(proc.hProcess, 1000));
    EXPECT_TRUE(IsWindowVisible(main_window));
    EXPECT_EQ(std::string::npos, log_text().find("p_after"));
    PostMessageA(main_window, WM_CLOSE, 0, 0);
    expect_program_ends();
    EXPECT_TRUE(logged("p_after E"));
    CloseHandle(proc.hThread);
    CloseHandle(proc.hProcess);
}

}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: win_generated_probe PROGRAM FOLDER\n");
        return 2;
    }
    program = argv[1];
    folder = argv[2];
    const std::string mode = argc > 3 ? argv[3] : "";
    work_filled = mode == "work-filled";
    const char *filter = "Generated.TheSampleApplicationRuns";
    if (mode.compare(0, 4, "work") == 0) filter = "Generated.TheWorkProgramRuns";
    if (mode == "close") filter = "Generated.ClosingTheMainWindowEndsTheProgram";
    ::testing::GTEST_FLAG(filter) = filter;
    return test_support::run_tests_in_work_folder(argv[0]);
}
