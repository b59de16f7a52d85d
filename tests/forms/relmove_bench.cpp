// The size walk's benchmark: one resize of a panel whose five children are
// linked back to it (wide_same down, right_same up, so that every round
// widens the panel until the drawn range stops it), and one of the corner box
// of a 200-box form whose boxes stand in a grid of chains, each box giving
// its size to the box below and to the box on its right.  Prints
// "name: figure (target)" in milliseconds, each the median of 5 runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "forms/model.h"
#include "forms/relmove.h"
#include "shell/codeout.h"
#include "shell/screens.h"
#include "tests/support/capture_host.h"

namespace {

const int runs = 5;
const int children = 5;
const int grid_rows = 20;
const int grid_cols = 10;

int add_box(int x, int y, int w, int h)
{
    add_box_rect(x, y, x + w, y + h, 0);
    return cur_box;
}

// The panel and its five children; returns the panel.
int growing_cycle()
{
    const int panel = add_box(100, 100, 200, 150);
    for (int j = 0; j < children; ++j) {
        const int c = add_box(101, 110 + 25 * j, 100, 20);
        add_link(panel, c, "wide_same", nullptr);
        add_link(c, panel, "right_same", nullptr);
    }
    return panel;
}

// The grid of size chains; returns its top left box.
int size_grid()
{
    for (int r = 0; r < grid_rows; ++r) {
        for (int c = 0; c < grid_cols; ++c) add_box(10 + 60 * c, 10 + 40 * r, 50, 30);
    }
    for (int r = 0; r < grid_rows; ++r) {
        for (int c = 0; c < grid_cols; ++c) {
            const int b = r * grid_cols + c;
            if (r + 1 < grid_rows) add_link(b, b + grid_cols, "same", nullptr);
            if (c + 1 < grid_cols) add_link(b, b + 1, "same", nullptr);
        }
    }
    return 0;
}

// The median milliseconds of a resize of the box that build makes.
double median_resize(int (*build)(), int dw, int dh)
{
    std::vector<double> ms;
    for (int k = 0; k < runs; ++k) {
        forms_reset_all();
        form_alloc();
        const int b = build();
        const auto start = std::chrono::steady_clock::now();
        resize_box(b, dw, dh);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[runs / 2];
}

}  // namespace

int main()
{
    capture::reset();
    code_out_hwnd = capture::new_edit();
    printf("relmove resize of a panel in a growing size cycle with 5 children: %.2f (100)\n",
           median_resize(growing_cycle, 20, 0));
    printf("relmove resize of a 200-box grid of size chains: %.2f (100)\n", median_resize(size_grid, 20, 10));
    return 0;
}
