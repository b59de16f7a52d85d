// Benchmark (under Wine): what one click prints on the CODE screen, from the
// click until the output has painted, for a function of about 2,000, 20,000
// and 100,000 characters shown: the click on FLOW's first box (the whole
// function) and the click on its file's row on LIST (the whole file).  Prints
// "name: figure (target)" in milliseconds; a figure never fails.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "analyser/anal_reset.h"
#include "analyser/flow_nodes.h"
#include "analyser/options.h"
#include "shell/codeout.h"
#include "shell/dirs.h"
#include "shell/list_setting.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "shell/win/startup_win.h"
#include "shell/wsize.h"
#include "tests/trees/bench_sources.h"
#include "tests/win/bench_screens.h"
#include "trees/func_list.h"
#include "trees/list_rules.h"
#include "trees/trees_reset.h"
#include "trees/win/chart_screens.h"

namespace {

using bench_sources::write_file;

const int target_ms = 200;
const int row_overhead = 9;  // the mark, the line number, ":" and CR LF of a shown line

HWND hw(win_handle h) { return static_cast<HWND>(h); }

// The characters of a Shift-JIS text (a lead byte and its follower are one).
int characters(const std::string &text)
{
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i, ++n) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) ++i;
    }
    return n;
}

// A function whose shown lines come to about chars characters: statements
// with a Japanese comment and now and then a branch.
std::string function_source(const char *name, int chars)
{
    std::string s = std::string("int ") + name + "(int *item, int limit)\n{\n    int total = 0;\n";
    int shown = 0;
    for (int i = 0; shown < chars; ++i) {
        const std::string line = i % 8 == 7 ? "if (total > limit) total = limit - " + std::to_string(i) + ";"
                                            : "total += item[" + std::to_string(i) + "] * 3; /* 売上の合計に加える */";
        s += "    " + line + "\n";
        shown += characters(line) + row_overhead;
    }
    return s + "    return total;\n}\n";
}

// A file of tables whose listing comes to about chars characters: its
// lines at file scope are listed one by one.
std::string table_source(int chars)
{
    std::string s;
    int shown = 0;
    for (int i = 0; shown < chars; ++i) {
        const std::string line = "static const int rate_" + std::to_string(i) + "[] = {1, 2, 3, 5, 8}; /* 税率の表 */";
        s += line + "\n";
        shown += characters(line) + row_overhead;
    }
    return s;
}

// Until the queue is empty: the output's paint included.
void settle()
{
    UpdateWindow(hw(code_out_hwnd));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void click(HWND w, LPARAM at)
{
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(w, WM_LBUTTONUP, 0, at);
}

// The shown position of the entry of file (its row, or its function's).
int position_of(const char *file, bool header)
{
    for (int p = 0; p < i_num; ++p) {
        const int e = entry_at(p);
        if (is_header(e) == header && strstr(fl_file[e], file) != nullptr) return p;
    }
    return -1;
}

LPARAM list_point(int p) { return MAKELPARAM(20, (p - shift + 1) * list_char_height + list_char_height / 2); }

template <typename Work>
void measure(const char *name, int chars, Work work)
{
    SetWindowTextA(hw(code_out_hwnd), "");
    code_mark_clear();
    settle();
    const auto start = std::chrono::steady_clock::now();
    work();
    settle();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    printf("# %s_%d shows %ld characters in %d marks\n", name, chars, static_cast<long>(code_out_length()),
           code_mark_count());
    char head[200] = "";
    GetWindowTextA(hw(code_out_hwnd), head, sizeof head);
    printf("# %s\n", head);
    printf("%s_%d: %lld ms (%d ms)\n", name, chars, static_cast<long long>(ms.count()), target_ms);
}

void bench_size(int chars)
{
    char file[64], tables[64], files[140];
    snprintf(file, sizeof file, "code_bench_f%d.c", chars);
    snprintf(tables, sizeof tables, "code_bench_t%d.c", chars);
    snprintf(files, sizeof files, "%s %s", file, tables);
    write_file(file, function_source("code_bench", chars));
    write_file(tables, table_source(chars));
    open_source_window(files);
    const int function_row = position_of(file, false);
    if (function_row < 0 || position_of(tables, true) < 0) {
        printf("code_flow_%d: failed (no list entries)\n", chars);
        return;
    }
    click(hw(hwndL), list_point(function_row));
    flow_zoom = 16;
    opt_x = opt_y = 0;
    if (cb_num < 1) {
        printf("code_flow_%d: failed (no chart)\n", chars);
        return;
    }
    const LPARAM first_box = MAKELPARAM(cbp[0]->x * 32 + 16, (cbp[0]->y + 1) * 16 + 8);
    measure("code_flow_first_box", chars, [&] { click(hw(hwndF), first_box); });
    measure("code_list_file_row", chars, [&] { click(hw(hwndL), list_point(position_of(tables, true))); });
}

}  // namespace

int main()
{
    if (bench_open_screens("code_bench_work") != 0) {
        printf("code_flow: failed (no windows)\n");
        return 1;
    }
    bench_show_screens({{hwndL, 0, 0, 640, 480}, {hwndF, 640, 0, 640, 480}, {hwndC, 0, 480, 1280, 500}});
    for (int chars : {2000, 20000, 100000}) bench_size(chars);
    return 0;
}
