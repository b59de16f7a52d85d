// Benchmark (under Wine): the main screen's lists refilled while they stand
// open.  A click on each of 50 distinct function rows of LIST pushes its key
// onto the target history that the list under the target field shows; the
// fiftieth click against the first, each from the click until every screen
// has painted (the medians of 9 rounds from an empty history; target 1.2).
// And プ on a project of 200 files, from the press until the category
// field's file list and the project list have painted (the median of 5
// presses; target 500 ms).
// Prints "name: figure (target)"; a figure never fails.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/dirs.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/stacks.h"
#include "shell/text.h"
#include "tests/trees/bench_sources.h"
#include "tests/win/bench_screens.h"
#include "trees/func_list.h"
#include "trees/list_rules.h"
#include "trees/win/chart_screens.h"

namespace {

using bench_sources::write_file;
using clock_type = std::chrono::steady_clock;

const int clicks = 50;          // distinct rows clicked a round
const size_t start_step = 13;   // rows between the first clicks of two rounds
const int rounds = 9;           // rounds measured, after one to warm up
const int project_files = 200;  // files of the project that プ lists
const int other_projects = 30;  // further lines of the project list
const int presses = 5;          // presses of プ, of which the median counts
const int press_button_id = 29;  // the main screen's button プ

HWND hw(win_handle h) { return static_cast<HWND>(h); }

// Until the queue is empty and no shown screen waits for a paint.
void settle()
{
    for (win_handle w : {hwndE, hwndL, hwndF, hwndC}) UpdateWindow(hw(w));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

double ms_since(clock_type::time_point start)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One small function a row of LIST.
std::string functions_source(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        s += "int step_" + k + "(int v)\n{\n    if (v > " + k + ") v--; /* 一歩 */\n    return v + " + k + ";\n}\n";
    }
    return s;
}

// The shown positions of the function rows.
std::vector<int> function_rows()
{
    std::vector<int> rows;
    for (int p = 0; p < i_num; ++p) {
        if (!is_header(entry_at(p))) rows.push_back(p);
    }
    return rows;
}

void click(HWND w, LPARAM at)
{
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(w, WM_LBUTTONUP, 0, at);
}

LPARAM list_point(int p) { return MAKELPARAM(20, (p - shift + 1) * list_char_height + list_char_height / 2); }

// One round from an empty history, from the row first_row on (wrapping
// round): the time of each click, or an empty list when a click pushed no
// new key.  Each round starts elsewhere, so that the first and the
// fiftieth clicks fall on rows all over the file.
std::vector<double> click_round(const std::vector<int> &rows, size_t first_row)
{
    key_stack_num = 0;
    stack_fill(target_field_handle());
    settle();
    std::vector<double> ms;
    for (int k = 0; k < clicks; ++k) {
        const auto start = clock_type::now();
        click(hw(hwndL), list_point(rows[(first_row + static_cast<size_t>(k)) % rows.size()]));
        settle();
        ms.push_back(ms_since(start));
        if (key_stack_num != k + 1) return {};
    }
    return ms;
}

void bench_clicks()
{
    write_file("lists_bench.c", functions_source(clicks + 2));
    open_source_window("lists_bench.c");
    const std::vector<int> rows = function_rows();
    if (static_cast<int>(rows.size()) < clicks) {
        printf("list_click_ratio: failed (%d function rows)\n", static_cast<int>(rows.size()));
        return;
    }
    std::vector<double> first, last;
    for (int r = 0; r <= rounds; ++r) {
        const std::vector<double> ms = click_round(rows, static_cast<size_t>(r) * start_step);
        if (ms.empty()) {
            printf("list_click_ratio: failed (a click pushed no key; %d in the history)\n", key_stack_num);
            return;
        }
        if (r == 0) continue;  // the warm-up
        first.push_back(ms.front());
        last.push_back(ms.back());
    }
    printf("# the newest key: %s; the list under the target field: %ld rows\n", key_stack[key_stack_num - 1],
           static_cast<long>(SendMessageA(hw(target_field.list), LB_GETCOUNT, 0, 0)));
    printf("list_click_first: %.1f ms\n", median(first));
    printf("list_click_fiftieth: %.1f ms\n", median(last));
    printf("list_click_ratio: %.2f (1.2)\n", median(last) / median(first));
}

void bench_project_press()
{
    char work[MAX_PATH];
    GetCurrentDirectoryA(sizeof work, work);
    const std::string folder = bench_file_folder("proj200", project_files);
    std::string projects = "home\nproj200\t" + folder + "\n";
    for (int i = 0; i < other_projects; ++i) projects += "other" + std::to_string(i) + "\t" + folder + "\n";
    write_file("vokdir.dat", projects);
    copy_bounded(home_dir, sizeof home_dir, work);
    format_text(proj_dirs, sizeof proj_dirs, "%s", folder.c_str());
    proj_selected = 1;
    change_dir(folder.c_str());
    SetWindowTextA(hw(main_controls[ctl_category]), "*.c");
    std::vector<double> ms;
    for (int p = 0; p < presses; ++p) {
        settle();
        const auto start = clock_type::now();
        SendMessageA(hw(hwndE), WM_COMMAND, MAKEWPARAM(press_button_id, BN_CLICKED), 0);
        settle();
        ms.push_back(ms_since(start));
    }
    printf("# the file list: %ld rows; the project list: %ld rows\n",
           static_cast<long>(SendMessageA(hw(main_controls[ctl_patterns]), LB_GETCOUNT, 0, 0)),
           static_cast<long>(SendMessageA(hw(target_field.list), LB_GETCOUNT, 0, 0)));
    printf("main_project_files_200: %.0f ms (500 ms)\n", median(ms));
    SetCurrentDirectoryA(work);
}

}  // namespace

int main()
{
    if (bench_open_screens("main_lists_bench_work") != 0) {
        printf("list_click_ratio: failed (no windows)\n");
        return 1;
    }
    bench_show_screens({{hwndE, 0, 0, 1000, 300},
                        {hwndL, 0, 300, 640, 724},
                        {hwndF, 640, 300, 640, 360},
                        {hwndC, 640, 660, 640, 364}});
    bench_clicks();
    bench_project_press();
    return 0;
}
