// The rectangle tree and the on_set child lists over gen_range.  Only the
// rtree rows below rtree_rows are in use since its last clear; the rows
// above read as empty and are emptied when first written, so that a clear
// touches no row at all.
#include "forms/rtree.h"

#include <cstring>

#include "forms/model.h"

// Indexed by box number: each row holds the box's parent, its first child and its next sibling,
// and add_child puts a new child at the front of its parent's list, so children are walked newest
// first.
rtree_rec rtree[rtree_cap];
// Unlike rtree, child_tree has no rows held back as stale: empty_rows writes its range directly
// and child_next reads rows as they stand.
rtree_rec child_tree[rtree_cap];
// first_box -1 marks no range, so rtree_parent and rtree_first_child answer -1 until
// set_form_range stores a first_box of 0 or more.
gen_range_rec gen_range = {-1, -1, -1, -1};

namespace {

// What rtree_row returns for a row at or above rtree_rows, so a stale row reads as having no
// parent, no child and no sibling.
const rtree_rec empty_row = {-1, -1, -1};
int rtree_rows;  // rtree rows [0, rtree_rows) may hold links
// Counts clear_rtree calls, each empty_rows on rtree and each child added to rtree; changes to
// child_tree never move it.
int rtree_change_count;  // see rtree_changes

bool valid(int i) { return i >= 0 && i < rtree_cap; }

// Rows [0, end) of tree may be written: rtree rows not yet in use are
// emptied first.
void open_rows(const rtree_rec *tree, int end)
{
    // Only rtree is cleared lazily; child_tree rows are always live, so there is nothing to open
    // for it.
    if (tree != rtree) return;
    // Clamped so opening never writes past the array: an end of 50000 opens only the first
    // rtree_cap rows.
    if (end > rtree_cap) end = rtree_cap;
    while (rtree_rows < end) rtree[rtree_rows++] = empty_row;
}

// Row i of rtree, or an empty row when i is outside the rows in use.
const rtree_rec &rtree_row(int i) { return i >= 0 && i < rtree_rows ? rtree[i] : empty_row; }

void empty_rows(rtree_rec *tree)
{
    if (tree == rtree) ++rtree_change_count;
    // Rows up to end_box are opened first, so rows below first_box that were stale since the last
    // clear are emptied too, not just the range.
    open_rows(tree, gen_range.end_box);
    for (int i = gen_range.first_box; i < gen_range.end_box; ++i) {
        if (valid(i)) tree[i] = {-1, -1, -1};
    }
}

// c may go under p: both valid, c without a parent, and c neither p nor
// one of p's ancestors.
bool may_adopt(const rtree_rec *tree, int p, int c)
{
    // A child that already has a parent is refused, so when two links name the same child the
    // first one added wins.
    if (!valid(p) || !valid(c) || tree[c].parent != -1) return false;
    // Walks up from p; if c is met, adopting c would close a loop. Example: p=5 whose parent is 3,
    // c=3 is refused. The step bound keeps the walk finite.
    for (int a = p, steps = 0; a != -1 && steps < rtree_cap; a = tree[a].parent, ++steps) {
        if (a == c) return false;
    }
    return true;
}

int add_child(rtree_rec *tree, int p, int c)
{
    if (!valid(p) || !valid(c)) return 1;
    // Opens through the larger of the two indices so both rows are fresh before may_adopt reads
    // them: p=10, c=40 opens rows up to 40.
    open_rows(tree, (p > c ? p : c) + 1);
    if (!may_adopt(tree, p, c)) return 1;
    if (tree == rtree) ++rtree_change_count;
    // Links 0→1 then 0→2 leave first of 0 at 2 and next of 2 at 1.
    tree[c].parent = p;
    tree[c].next = tree[p].first;
    tree[p].first = c;
    return 0;
}

bool range_holds(const char *kind)
{
    for (int i = gen_range.first_box; i < gen_range.end_box; ++i) {
        if (valid(i) && strcmp(box_table[i].kind, kind) == 0) return true;
    }
    return false;
}

bool link_valid(int r) { return r >= 0 && r < link_cap; }

}  // namespace

// Stores the bounds as given, with no checks; the readers skip indices outside rtree_cap or
// link_cap one by one.
int set_form_range(int first_box, int end_box, int first_link, int end_link)
{
    gen_range = {first_box, end_box, first_link, end_link};
    return 0;
}

int set_form_range_l(int first_link, int end_link, int first_box, int end_box)
{
    return set_form_range(first_box, end_box, first_link, end_link);
}

void clear_rtree()
{
    // O(1): rtree_row now treats every row as empty, and open_rows empties rows only as they are
    // next written.
    rtree_rows = 0;
    ++rtree_change_count;
}

int rtree_changes() { return rtree_change_count; }

int rtree_add_child(int p, int c) { return add_child(rtree, p, c); }

// Cursor protocol: start with a negative *cursor to get i's first child, then each call steps to
// the next sibling; -1 ends the walk.
int rtree_next_child(int *cursor, int i)
{
    if (!valid(i)) return -1;
    *cursor = *cursor < 0 ? rtree_row(i).first : rtree_row(*cursor).next;
    return *cursor;
}

int child_next(int *cursor, int i)
{
    if (!valid(i)) return -1;
    *cursor = *cursor < 0 ? child_tree[i].first : valid(*cursor) ? child_tree[*cursor].next : -1;
    return *cursor;
}

int rtree_parent(int i) { return gen_range.first_box < 0 ? -1 : rtree_row(i).parent; }
int rtree_first_child(int i) { return gen_range.first_box < 0 ? -1 : rtree_row(i).first; }

// Empties the range, then, only when the range holds an HTML or WORK box, links every link of the
// range except those named no_set; refused adoptions are dropped silently.
int rtree_build()
{
    empty_rows(rtree);
    if (!range_holds("HTML") && !range_holds("WORK")) return 0;
    for (int r = gen_range.first_link; r < gen_range.end_link; ++r) {
        if (link_valid(r) && strcmp(link_table[r].name, "no_set") != 0) add_child(rtree, link_table[r].from, link_table[r].to);
    }
    return 0;
}

// Needs exactly one WORK box in the range: returns its index, or -1 for none or several (the rows
// are already emptied either way). Every link of the range is added, whatever its name.
int rtree_build_work()
{
    empty_rows(rtree);
    int work = -1, count = 0;
    for (int i = gen_range.first_box; i < gen_range.end_box; ++i) {
        if (valid(i) && strcmp(box_table[i].kind, "WORK") == 0) {
            work = i;
            ++count;
        }
    }
    if (count != 1) return -1;
    for (int r = gen_range.first_link; r < gen_range.end_link; ++r) {
        if (link_valid(r)) add_child(rtree, link_table[r].from, link_table[r].to);
    }
    return work;
}

// Rebuilds rtree and follows i's parents to the root: 0 when that root is a SOURCE box or a TAG
// named html, 1 otherwise, including for negative or invalid i.
int is_source_form(int i)
{
    if (i < 0) return 1;
    rtree_build();
    int root = i;
    for (int steps = 0; valid(root) && rtree_row(root).parent != -1 && steps < rtree_cap; ++steps) root = rtree_row(root).parent;
    if (!valid(root)) return 1;
    const box_rec &b = box_table[root];
    if (strcmp(b.kind, "SOURCE") == 0) return 0;
    if (strcmp(b.kind, "TAG") == 0 && strcmp(b.name, "html") == 0) return 0;
    return 1;
}

int child_tree_build()
{
    empty_rows(child_tree);
    for (int r = gen_range.first_link; r < gen_range.end_link; ++r) {
        if (link_valid(r) && strcmp(link_table[r].name, "on_set") == 0) add_child(child_tree, link_table[r].from, link_table[r].to);
    }
    return 0;
}

int child_tree_build_by_y()
{
    empty_rows(child_tree);
    for (int r = gen_range.first_link; r < gen_range.end_link; ++r) {
        if (!link_valid(r) || strcmp(link_table[r].name, "on_set") != 0) continue;
        const int p = link_table[r].from, c = link_table[r].to;
        // may_adopt also checks both indices, so no row outside child_tree is written below.
        if (!may_adopt(child_tree, p, c)) continue;
        child_tree[c].parent = p;
        int *slot = &child_tree[p].first;
        while (*slot != -1 && box_table[*slot].y <= box_table[c].y) slot = &child_tree[*slot].next;
        child_tree[c].next = *slot;
        *slot = c;
    }
    return 0;
}

// Exchange sort of the link range by the y of each link's target box (0 when the target is
// invalid); after pass i, slot i holds the smallest remaining y. Equal y values may change order.
int sort_links_by_y()
{
    const int first = gen_range.first_link, end = gen_range.end_link;
    if (first < 0 || end > link_cap) return 0;
    auto y_of = [](int r) {
        const int to = link_table[r].to;
        return valid(to) ? box_table[to].y : 0;
    };
    for (int i = first; i < end; ++i) {
        for (int j = i + 1; j < end; ++j) {
            if (y_of(i) > y_of(j)) {
                const link_rec t = link_table[i];
                link_table[i] = link_table[j];
                link_table[j] = t;
            }
        }
    }
    return 0;
}

int set_box_level(int i)
{
    if (valid(i)) box_level[i] = cur_level;
    return 0;
}

// Moves the box to x keeping its width, then each child to 30 past its right edge, recursively; y
// is untouched. Example: x=20, width 100 gives endx 120 and children at 150.
int place_right(int box, int x)
{
    if (!valid(box)) return 1;
    box_rec &b = box_table[box];
    const int w = b.endx - b.x;
    b.x = x;
    b.endx = x + w;
    for (int c = rtree_row(box).first; c != -1; c = rtree_row(c).next) place_right(c, b.endx + 30);
    return 0;
}

// Overwrites gen_range; when the range has one WORK box, its children and their subtrees are
// placed from x=20, and the WORK box itself stays where it is.
int layout_work(int first_box, int end_box, int first_link, int end_link)
{
    set_form_range(first_box, end_box, first_link, end_link);
    const int work = rtree_build_work();
    if (work < 0) return 0;
    for (int c = rtree_row(work).first; c != -1; c = rtree_row(c).next) place_right(c, 20);
    return 0;
}
