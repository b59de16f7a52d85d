// The benchmark of the relation walks: one resize each of a panel whose five
// children are linked back to it (wide_same down, right_same up, so that
// every round widens the panel until the drawn range stops it), of two forms
// whose size walks run until the steps a move may take are spent (three
// boxes whose edges keep flipping, and 20,000 boxes with two random size
// links each), and of the corner box of a 200-box form whose boxes stand in a
// grid of chains, each giving its size to the box below and to the box on its
// right; then the move and the resize of the first box of forms of 5,000 and
// of 20,000 boxes (or as many as the link table holds the links of), with
// the growth between them: trees (binary and of
// fan-out 3), each box carried and aligned by its parent, a fan-in (a box
// carrying a third of the boxes, each aligning the head of a tree of the
// others), random acyclic forms with one to three parents a box, random
// links everywhere (dense cycles), and a dense cycle hung below an acyclic
// form.  Prints "name: figure (target)" in milliseconds, each the median of
// 5 runs, each move's name telling whether its walk was too long and the
// move placed from the links; a run whose CODE output does not say what it should, or whose
// fan-in tree does not stand on its head, is reported.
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
// The boxes of the forms a move is timed on, the smaller and the larger.
const int small_boxes = 5000;
const int large_boxes = 20000;
int boxes_now = small_boxes;  // the size of the form the next build makes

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

// Links in the order given, as a form file may hold them (add_link sorts);
// none past the link table's capacity.
void put_link(int from, int to, const char *name)
{
    if (l_num >= link_cap) return;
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

// Boxes, each with links of the given names to boxes drawn at random (the
// same every run); returns the first.
int random_form(int boxes, int links, const char *const *rels, int rel_count)
{
    std::mt19937 rng(1);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int first = form_num;
    for (int b = 0; b < boxes; ++b) {
        const int x = pick(400), y = pick(400), w = 12 + pick(200), h = 12 + pick(200);
        add_box(x, y, w, h);
    }
    for (int b = 0; b < boxes; ++b) {
        for (int k = 0; k < links; ++k) {
            const int to = pick(boxes);
            put_link(first + b, first + to, rels[pick(rel_count)]);
        }
    }
    return first;
}

// 20,000 boxes with two size links each.
int wide_random_form()
{
    static const char *const rels[] = {"wide_same", "height_same", "same",       "left_same",
                                       "right_same", "top_same",   "bottom_same"};
    return random_form(wide_boxes, 2, rels, 7);
}

// A tree whose box i hangs below box (i - 1) / fan_out by on_set and
// left_set, the boxes in rows of 200; returns the root.
int tree_form(int boxes, int fan_out)
{
    for (int i = 0; i < boxes; ++i) add_box(10 + i % 200 * 3, 10 + i / 200 * 3, 20, 12);
    for (int i = 1; i < boxes; ++i) {
        put_link((i - 1) / fan_out, i, "on_set");
        put_link((i - 1) / fan_out, i, "left_set");
    }
    sort_links();
    return 0;
}

int binary_tree() { return tree_form(boxes_now, 2); }
int wide_tree() { return tree_form(boxes_now, 3); }

// Boxes, each below parents boxes drawn at random from those before it (with
// parents 1, a third of them below a second one too), by carry or alignment
// links drawn at random or, with on_set_left, by on_set and left_set both;
// returns the first.
int acyclic_boxes(int boxes, int parents, bool on_set_left)
{
    static const char *const rels[] = {"left_set", "right_set", "top_set", "h_center", "on_set",
                                       "left_connect", "bottom_set", "v_center", "on_set", "on_set"};
    std::mt19937 rng(1);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int first = form_num;
    for (int b = 0; b < boxes; ++b) add_box(pick(400), pick(400), 12 + pick(200), 12 + pick(200));
    for (int b = 1; b < boxes; ++b) {
        const int count = parents > 1 ? parents : pick(3) == 0 ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            const int p = pick(b);
            if (!on_set_left) {
                put_link(first + p, first + b, rels[pick(10)]);
                continue;
            }
            put_link(first + p, first + b, "on_set");
            put_link(first + p, first + b, "left_set");
        }
    }
    sort_links();
    return first;
}

int acyclic_form() { return acyclic_boxes(boxes_now, 1, false); }
int two_parent_form() { return acyclic_boxes(boxes_now, 2, false); }
int three_parent_form() { return acyclic_boxes(boxes_now, 3, false); }
int on_set_left_form() { return acyclic_boxes(boxes_now, 2, true); }

// Boxes with four alignment or carry links each to boxes drawn at random:
// cycles that keep moving boxes.
int dense_cycles()
{
    static const char *const rels[] = {"left_set", "right_set",    "top_set",    "h_center",
                                       "on_set",   "left_connect", "bottom_set", "v_center"};
    return random_form(boxes_now, 4, rels, 8);
}

// The acyclic form with two parents a box, of all but 100 of the boxes, and
// a dense cycle of 100 boxes hung below its last box.
int cycle_below_acyclic()
{
    const int first = acyclic_boxes(boxes_now - 100, 2, false);
    static const char *const rels[] = {"left_set", "top_set", "h_center", "on_set", "v_center"};
    const int cycle = random_form(100, 4, rels, 5);
    put_link(cycle - 1, cycle, "on_set");
    sort_links();
    return first;
}

int fan_scattered = 0;  // the boxes box 0 carries, each aligning the tree's head
int fan_tree = 0;       // the boxes of the tree, its head first

// Box 0 carries a third of the boxes, at random places, by on_set, each
// aligns the head of a binary tree of the others by left_set and top_set,
// and each box of the tree its children the same way; returns box 0.
int fan_in()
{
    std::mt19937 rng(5);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    fan_scattered = boxes_now / 3;
    fan_tree = boxes_now - 1 - fan_scattered;
    add_box(10, 10, 30, 20);
    for (int k = 0; k < fan_scattered + fan_tree; ++k) add_box(50 + pick(2000), 50 + pick(2000), 12 + pick(50), 12 + pick(50));
    const int head = 1 + fan_scattered;
    for (int k = 1; k <= fan_scattered; ++k) {
        put_link(0, k, "on_set");
        put_link(k, head, "left_set");
        put_link(k, head, "top_set");
    }
    for (int k = 1; k < fan_tree; ++k) {
        put_link(head + (k - 1) / 2, head + k, "left_set");
        put_link(head + (k - 1) / 2, head + k, "top_set");
    }
    sort_links();
    return 0;
}

// True when every box of the fan-in's tree stands where its head does, at
// the last box that aligned the head.
bool fan_in_placed()
{
    const int head = 1 + fan_scattered;
    for (int k = 0; k < fan_tree; ++k) {
        if (box_table[head + k].x != box_table[fan_scattered].x || box_table[head + k].y != box_table[fan_scattered].y)
            return false;
    }
    return true;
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

bool placed_last = false;  // the last move timed was placed from the links (its walk too long)

// The median milliseconds of a resize or move (act) of the box that build
// makes; told is what the CODE output should hold in one line, or "" when
// it should stay empty.
double median_ms(const char *name, int (*build)(), int (*act)(int, int, int), int dx, int dy, const char *told)
{
    std::vector<double> ms;
    const long placed_before = relmove_placed_moves;
    for (int k = 0; k < runs; ++k) {
        forms_reset_all();
        form_alloc();
        capture::edit_text(code_out_hwnd).clear();
        const int b = build();
        const auto start = std::chrono::steady_clock::now();
        act(b, dx, dy);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
        const std::string out = capture::edit_text(code_out_hwnd);
        const long lines = std::count(out.begin(), out.end(), '\n');
        if (lines != (told[0] != '\0') || out.find(told) == std::string::npos)
            fprintf(stderr, "%s: the CODE output differs: %s\n", name, out.c_str());
        if (build == fan_in && !fan_in_placed()) fprintf(stderr, "%s: the tree does not stand on its head\n", name);
    }
    placed_last = relmove_placed_moves != placed_before;
    std::sort(ms.begin(), ms.end());
    return ms[runs / 2];
}

// The CODE output's words for a cut of the size walks, for any cut at all.
const char size_loop[] = "のサイズ関係の連鎖が終わらないので打ち切りました";
const char any_cut[] = "で打ち切りました";

}  // namespace

int main()
{
    capture::reset();
    code_out_hwnd = capture::new_edit();
    const char growing[] = "relmove resize of a panel in a growing size cycle with 5 children";
    printf("%s: %.2f (200)\n", growing, median_ms(growing, growing_cycle, resize_box, 20, 0, any_cut));
    char flipping[200], wide[200];
    format_text(flipping, sizeof flipping, "relmove resize of 3 boxes whose size walk runs to its bound of %ld steps",
                relmove_size_step_max);
    printf("%s: %.2f (200)\n", flipping, median_ms(flipping, flipping_cycle, resize_box, 7, 5, size_loop));
    format_text(wide, sizeof wide, "relmove resize of 20,000 boxes whose size walk runs to its bound of %ld steps",
                relmove_size_step_max);
    printf("%s: %.2f (200)\n", wide, median_ms(wide, wide_random_form, resize_box, 7, 5, size_loop));
    const char grid[] = "relmove resize of a 200-box grid of size chains";
    printf("%s: %.2f (100)\n", grid, median_ms(grid, size_grid, resize_box, 20, 10, ""));
    // Each form's move of its first box, then its resize, at both sizes.
    const struct {
        const char *what;
        int (*build)();
        const char *told;  // what the CODE output tells
        int large;         // the boxes of the larger form: as many as the link table holds links for
    } forms[] = {
        {"the root of a binary tree of carry and alignment links", binary_tree, "", large_boxes},
        {"the root of a tree of fan-out 3 of carry and alignment links", wide_tree, "", large_boxes},
        {"box 0 of a fan-in (a third of the boxes aligning the head of a tree of the others)", fan_in, "", large_boxes},
        {"the first box of a random acyclic form of carry and alignment links", acyclic_form, "", large_boxes},
        {"the first box of a random acyclic form with two parents a box", two_parent_form, "", large_boxes},
        {"the first box of a random acyclic form with three parents a box", three_parent_form, "", link_cap / 3},
        {"the first box of a random acyclic form with two parents, each on_set and left_set", on_set_left_form, "",
         link_cap / 4},
        {"box 0 of a form with four random alignment or carry links a box (cycles)", dense_cycles, any_cut,
         link_cap / 4},
        {"the first box of a random acyclic form with two parents a box, a dense cycle of 100 below",
         cycle_below_acyclic, any_cut, large_boxes},
    };
    for (const auto &f : forms) {
        for (bool resize : {false, true}) {
            double ms[2] = {0, 0};
            for (int size = 0; size < 2; ++size) {
                boxes_now = size == 0 ? small_boxes : f.large;
                char name[300];
                format_text(name, sizeof name, "relmove %s of %s, %d boxes", resize ? "resize" : "move", f.what,
                            boxes_now);
                ms[size] = resize ? median_ms(name, f.build, resize_box, 7, 5, f.told)
                                  : median_ms(name, f.build, shift_box, 5, 3, f.told);
                printf("%s (%s): %.2f (300)\n", name, placed_last ? "placed from the links" : "walked as the links read",
                       ms[size]);
            }
            printf("relmove %s of %s, growth from %d to %d boxes: %.1f (4)\n", resize ? "resize" : "move", f.what,
                   small_boxes, f.large, ms[1] / std::max(ms[0], 0.01));
        }
    }
    return 0;
}
