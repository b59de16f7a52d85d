// The size walk's benchmark: one resize each of a panel whose five children
// are linked back to it (wide_same down, right_same up, so that every round
// widens the panel until the drawn range stops it), of two forms whose size
// walks run until the steps a move may take are spent (three boxes whose
// edges keep flipping, and 20,000 boxes with two random size links each),
// and of the corner box of a 200-box form whose boxes stand in a grid of
// chains, each box giving its size to the box below and to the box on its
// right.  Prints "name: figure (target)" in milliseconds, each the median of
// 5 runs; a run whose CODE output does not name one cut box is reported.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "forms/model.h"
#include "forms/relmove.h"
#include "shell/codeout.h"
#include "shell/screens.h"
#include "shell/text.h"
#include "tests/support/capture_host.h"

namespace {

const int runs = 5;
const int children = 5;
const int grid_rows = 20;
const int grid_cols = 10;
const int wide_boxes = 20000;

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

// Links in the order given, as a form file may hold them (add_link sorts).
void put_link(int from, int to, const char *name)
{
    link_table[l_num].from = from;
    link_table[l_num].to = to;
    copy_bounded(link_table[l_num].name, sizeof link_table[l_num].name, name);
    ++l_num;
}

// Three boxes whose walk would take some hundred million steps; returns the
// one resized.
int flipping_cycle()
{
    const int a = add_box(38, 259, 104, 164);
    const int b = add_box(87, 91, 209, 197);
    const int c = add_box(159, 37, 158, 180);
    put_link(b, c, "bottom_same");
    put_link(c, b, "left_same");
    put_link(a, b, "right_same");
    put_link(b, c, "same");
    put_link(b, a, "right_same");
    put_link(c, a, "wide_same");
    put_link(a, c, "bottom_same");
    return a;
}

// 20,000 boxes, each with two size links to boxes drawn at random (the same
// every run); returns the first.
int wide_random_form()
{
    static const char *const rels[] = {"wide_same", "height_same", "same",       "left_same",
                                       "right_same", "top_same",   "bottom_same"};
    std::mt19937 rng(1);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int first = form_num;
    for (int b = 0; b < wide_boxes; ++b) add_box(pick(400), pick(400), 12 + pick(200), 12 + pick(200));
    for (int b = 0; b < wide_boxes; ++b) {
        for (int k = 0; k < 2; ++k) put_link(first + b, first + pick(wide_boxes), rels[pick(7)]);
    }
    return first;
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

// The median milliseconds of a resize of the box that build makes; told is
// how many cut boxes the CODE output should name.
double median_resize(const char *name, int (*build)(), int dw, int dh, int told)
{
    std::vector<double> ms;
    for (int k = 0; k < runs; ++k) {
        forms_reset_all();
        form_alloc();
        capture::edit_text(code_out_hwnd).clear();
        const int b = build();
        const auto start = std::chrono::steady_clock::now();
        resize_box(b, dw, dh);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
        const std::string out = capture::edit_text(code_out_hwnd);
        if (std::count(out.begin(), out.end(), '\n') != told) fprintf(stderr, "%s: the CODE output differs\n", name);
    }
    std::sort(ms.begin(), ms.end());
    return ms[runs / 2];
}

}  // namespace

int main()
{
    capture::reset();
    code_out_hwnd = capture::new_edit();
    const char growing[] = "relmove resize of a panel in a growing size cycle with 5 children";
    printf("%s: %.2f (200)\n", growing, median_resize(growing, growing_cycle, 20, 0, 1));
    char flipping[200], wide[200];
    format_text(flipping, sizeof flipping, "relmove resize of 3 boxes whose size walk runs to its bound of %ld steps",
                relmove_size_step_max);
    printf("%s: %.2f (200)\n", flipping, median_resize(flipping, flipping_cycle, 7, 5, 1));
    format_text(wide, sizeof wide, "relmove resize of 20,000 boxes whose size walk runs to its bound of %ld steps",
                relmove_size_step_max);
    printf("%s: %.2f (200)\n", wide, median_resize(wide, wide_random_form, 7, 5, 1));
    const char grid[] = "relmove resize of a 200-box grid of size chains";
    printf("%s: %.2f (100)\n", grid, median_resize(grid, size_grid, 20, 10, 0));
    return 0;
}
