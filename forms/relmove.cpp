// Relation-constraint moves and resizes.  One move (a shift_box, a
// resize_box or the placement of one box of a balance chain) keeps a record
// of what it carried: each delta handed down the on_set links (a wave)
// carries a box once, so shared children and link cycles move once, and
// each alignment walk runs once per box and offset.  A size walk runs again
// from a box each time the walk reaches it, except where a walk of that box
// from no deeper has since finished without changing a size: the same walk
// again would change nothing either.  No walk pushes an edge past the range
// the FORM screen draws, the size walks of one move end after a fixed number
// of steps (a cycle of size relations may keep changing sizes), and its
// carry and alignment walks once they keep walking the same boxes to new
// offsets (or at last after a fixed number of steps); the first box so cut
// is named on the CODE output.  The walks read the links of
// a box from an index of the link table by the box they leave, built once a
// move (no walk changes a link).
#include "forms/relmove.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "forms/model.h"
#include "forms/para.h"
#include "shell/codeout.h"
#include "shell/msgbox.h"
#include "shell/text.h"

int relate_off;
long relmove_place_bound = relmove_place_step_max;

namespace {

const int depth_limit = 30;
const int drawn_min = -32766;     // the edges the FORM screen draws, lowest
const int drawn_max = 32767;      // and highest

// The CODE output's notes of a cut relation (the box's kind and name).
const char size_cut_text[] = "★矩形(%s[%s])のサイズ関係が表示範囲を越えるので打ち切りました\r\n";
const char loop_cut_text[] = "★矩形(%s[%s])のサイズ関係の連鎖が終わらないので打ち切りました\r\n";
const char place_cut_text[] = "★矩形(%s[%s])の位置関係が表示範囲を越えるので打ち切りました\r\n";
const char place_loop_text[] = "★矩形(%s[%s])の位置関係の連鎖が終わらないので打ち切りました\r\n";

// The size rule a relation link carries.
enum size_rule {
    rule_none,    // a relation of place: the size walk only goes on to the child
    rule_wide,    // wide_same: the parent's width
    rule_height,  // height_same: the parent's height
    rule_same,    // same: both
    rule_left,    // left_same: the parent's left edge
    rule_right,   // right_same: its right edge
    rule_top,     // top_same: its top edge
    rule_bottom,  // bottom_same: its bottom edge
};

const struct {
    const char *name;
    size_rule rule;
} size_rules[] = {{"wide_same", rule_wide},  {"height_same", rule_height}, {"same", rule_same},
                  {"left_same", rule_left},  {"right_same", rule_right},   {"top_same", rule_top},
                  {"bottom_same", rule_bottom}};

// A link of the form, as the walks read it.
struct link_entry {
    int row;         // in link_table
    int child;       // the box it leads to
    bool related;    // a relation link to a box, leaving no line comment
    size_rule rule;  // the size rule it carries
};

// The form's links by the box they leave, in link order: box b's are
// at[first[b]] .. at[first[b + 1] - 1] (b < boxes).  Read once a move.
struct links_by_box {
    bool read = false;
    int boxes = 0;  // every box a link leaves or reaches lies below
    std::vector<int> first;
    std::vector<link_entry> at;
    std::vector<int> parents;  // box: the boxes whose relation links reach it
};

links_by_box form_links;

// The carry and alignment walks of a whole move, balance placements too.
struct place_walks {
    long steps = 0;          // boxes walked and links read so far
    bool cut = false;        // they ran out or repeat: no more boxes move
    std::vector<int> walks;  // box: the alignment walks from it so far
};

place_walks placed;

// A size walk of a box that changed no size.
struct still_walk {
    int changes;  // size_changes when it finished, or -1: none yet
    int depth;    // the least depth of such a walk since then
};

// A box and the offset of an alignment walk from it.
struct walk_at {
    int box, ax, ay;
    bool operator==(const walk_at &o) const { return box == o.box && ax == o.ax && ay == o.ay; }
};

struct walk_hash {
    size_t operator()(const walk_at &w) const
    {
        const uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(w.box)) << 32 | static_cast<uint32_t>(w.ax)) *
                           0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(h ^ (h >> 29) ^ static_cast<uint32_t>(w.ay) * 0xC2B2AE3DULL);
    }
};

struct move_record {
    int waves = 0;                                // waves started so far; 0 is the move's own
    std::unordered_set<uint64_t> carried;         // box and wave of the carry (carry_key)
    std::unordered_set<walk_at, walk_hash> walked;  // box and offset of an alignment walk
    int size_changes = 0;                         // children resized by the size walks so far
    long size_steps = 0;                          // boxes walked and links read by them so far
    bool size_cut = false;                        // the size walks ran out: no more sizes change
    std::vector<still_walk> still;                // box: its last size walk that changed nothing
    std::set<int> balanced;
};

move_record *active;

uint64_t carry_key(int box, int wave) { return static_cast<uint64_t>(box) << 32 | static_cast<uint32_t>(wave); }

// True the first time box is carried in wave.
bool carry_once(int box, int wave) { return active->carried.insert(carry_key(box, wave)).second; }

int cut_box = -1;      // the first box whose relation was cut in this move, or -1
const char *cut_text;  // and the note that names it

void note_cut(int c, const char *text)
{
    if (cut_box >= 0) return;
    cut_box = c;
    cut_text = text;
}

// Names the box whose relation was cut, once per move.
void tell_cut()
{
    if (cut_box < 0) return;
    char text[200];
    format_text(text, sizeof text, cut_text, box_table[cut_box].kind, box_table[cut_box].name);
    code_print(text);
    cut_box = -1;
}

// Opens a record for one move unless one is open (or fresh is asked).
class move_scope {
public:
    explicit move_scope(bool fresh = false) : saved_(active)
    {
        if (fresh || active == nullptr) active = &own_;
    }
    ~move_scope()
    {
        active = saved_;
        if (active != nullptr) return;
        tell_cut();
        form_links.read = false;
        placed = place_walks{};
    }
    move_scope(const move_scope &) = delete;
    move_scope &operator=(const move_scope &) = delete;

private:
    move_record own_;
    move_record *saved_;
};

bool on_level(int c) { return c >= 0 && c < box_cap && box_level[c] == cur_level; }

bool valid_box(int c) { return c >= 0 && c < box_cap; }

bool named(int r, const char *name) { return strcmp(link_table[r].name, name) == 0; }

// The part of delta d that moves no edge of lo..hi out of the drawn range
// or, where one lies outside already, further out.
int delta_in_range(int lo, int hi, long long d)
{
    if (d > 0) d = std::max(0LL, std::min(d, static_cast<long long>(drawn_max) - std::max(lo, hi)));
    if (d < 0) d = std::min(0LL, std::max(d, static_cast<long long>(drawn_min) - std::min(lo, hi)));
    return static_cast<int>(std::max<long long>(-INT_MAX, std::min<long long>(INT_MAX, d)));
}

// Shifts box c by (dx, dy) as far as the drawn range lets it; the shift made
// is handed back in *sx, *sy.
void shift_in_range(int c, long long dx, long long dy, int *sx, int *sy)
{
    box_rec &b = box_table[c];
    *sx = delta_in_range(b.x, b.endx, dx);
    *sy = delta_in_range(b.y, b.endy, dy);
    if (*sx != dx || *sy != dy) note_cut(c, place_cut_text);
    shift_rect(b, *sx, *sy);
}

// The edge a size relation asks of box c, whose edge is now was: held in the
// drawn range, and never further out where it lies outside already.
int edge_in_range(int c, int was, long long want)
{
    if (want > drawn_max && want > was) {
        note_cut(c, size_cut_text);
        return std::max(was, drawn_max);
    }
    if (want < drawn_min && want < was) {
        note_cut(c, size_cut_text);
        return std::min(was, drawn_min);
    }
    return static_cast<int>(want);
}

// The offset a relation asks of child c of p, applied to it.
void align_child(int p, int c, const char *rel, int *ax, int *ay)
{
    const box_rec &pb = box_table[p];
    const long long x = box_table[c].x, y = box_table[c].y, endx = box_table[c].endx, endy = box_table[c].endy;
    long long dx = 0, dy = 0;
    bool horizontal = true;
    if (strcmp(rel, "left_set") == 0) dx = pb.x - x;
    else if (strcmp(rel, "right_set") == 0) dx = pb.endx - endx;
    else if (strcmp(rel, "h_center") == 0) dx = (0LL + pb.x + pb.endx) / 2 - (x + endx) / 2;
    else if (strcmp(rel, "right_connect") == 0) dx = pb.endx - x - 1;
    else if (strcmp(rel, "left_connect") == 0) dx = pb.x - endx + 1;
    else {
        horizontal = false;
        if (strcmp(rel, "top_set") == 0) dy = pb.y - y;
        else if (strcmp(rel, "bottom_set") == 0) dy = pb.endy - endy;
        else if (strcmp(rel, "v_center") == 0) dy = (0LL + pb.y + pb.endy) / 2 - (y + endy) / 2;
        else if (strcmp(rel, "bottom_connect") == 0) dy = pb.endy - y - 1;
        else if (strcmp(rel, "top_connect") == 0) dy = pb.y - endy + 1;
        else return;
    }
    int sx = 0, sy = 0;
    shift_in_range(c, dx, dy, &sx, &sy);
    if (horizontal) *ax = sx;
    else *ay = sy;
}

// Applies a size rule of p to its child c; true when c's rectangle changed.
bool size_child(int p, int c, size_rule rule)
{
    const long long margin = 8;
    const box_rec &pb = box_table[p];
    box_rec &cb = box_table[c];
    const box_rec was = cb;
    if (rule == rule_wide || rule == rule_same) cb.endx = edge_in_range(c, cb.endx, 0LL + cb.x + pb.endx - pb.x);
    if (rule == rule_height || rule == rule_same) cb.endy = edge_in_range(c, cb.endy, 0LL + cb.y + pb.endy - pb.y);
    if (rule == rule_left && pb.x + margin < cb.endx) cb.x = edge_in_range(c, cb.x, pb.x);
    if (rule == rule_right && cb.x + margin < pb.endx) cb.endx = edge_in_range(c, cb.endx, pb.endx);
    if (rule == rule_top && pb.y + margin < cb.endy) cb.y = edge_in_range(c, cb.y, pb.y);
    if (rule == rule_bottom && cb.y + margin < pb.endy) cb.endy = edge_in_range(c, cb.endy, pb.endy);
    return cb.x != was.x || cb.y != was.y || cb.endx != was.endx || cb.endy != was.endy;
}

size_rule size_rule_of(const char *rel)
{
    for (const auto &r : size_rules) {
        if (strcmp(rel, r.name) == 0) return r.rule;
    }
    return rule_none;
}

// Fills k.parents from the links k holds by the box they leave.
void count_parents(links_by_box &k)
{
    k.parents.assign(k.boxes, 0);
    std::vector<int> last_from(k.boxes, -1);  // box: the last box seen linking to it
    for (int b = 0; b < k.boxes; ++b) {
        for (int e = k.first[b]; e < k.first[b + 1]; ++e) {
            const int c = k.at[e].child;
            if (!k.at[e].related || last_from[c] == b) continue;
            last_from[c] = b;
            ++k.parents[c];
        }
    }
}

// Builds form_links from the link table.
void read_form_links()
{
    links_by_box &k = form_links;
    std::vector<int> count;
    for (int r = l_sta; r < l_num; ++r) {
        const int from = link_table[r].from, to = link_table[r].to;
        if (!valid_box(from)) continue;
        const size_t boxes = static_cast<size_t>(valid_box(to) ? std::max(from, to) : from) + 1;
        if (count.size() < boxes) count.resize(boxes);
        ++count[from];
    }
    k.boxes = static_cast<int>(count.size());
    k.first.assign(count.size() + 1, 0);
    for (size_t b = 0; b < count.size(); ++b) k.first[b + 1] = k.first[b] + count[b];
    k.at.resize(k.first.back());
    std::vector<int> next(k.first.begin(), k.first.end() - 1);
    std::vector<signed char> line_comment(count.size(), -1);  // -1 not asked yet
    for (int r = l_sta; r < l_num; ++r) {
        const int from = link_table[r].from, to = link_table[r].to;
        if (!valid_box(from)) continue;
        if (line_comment[from] < 0) line_comment[from] = is_line_comment(from) ? 1 : 0;
        const bool related = is_relation_link(r) && valid_box(to) && line_comment[from] == 0;
        k.at[next[from]++] = link_entry{r, to, related, related ? size_rule_of(link_table[r].name) : rule_none};
    }
    count_parents(k);
    k.read = true;
}

// A box's links in link order.
struct link_span {
    const link_entry *from, *to;
    const link_entry *begin() const { return from; }
    const link_entry *end() const { return to; }
};

// The boxes the links of the form leave or reach lie below this.
int form_links_boxes()
{
    if (!form_links.read) read_form_links();
    return form_links.boxes;
}

link_span links_from(int i)
{
    if (i < 0 || i >= form_links_boxes()) return link_span{nullptr, nullptr};
    const link_entry *at = form_links.at.data();
    return link_span{at + form_links.first[i], at + form_links.first[i + 1]};
}

// True when a size walk of box i from depth or less has finished since the
// last size change without changing a size: the walk again would change
// nothing either.
bool walked_still(int i, int depth)
{
    const still_walk &still = active->still[i];
    return still.changes == active->size_changes && still.depth <= depth;
}

// Counts a step of the size walks (a box walked or one of its links read);
// false once the move has run out of them (box i, where they ran out, is
// named).
bool may_step(int i)
{
    if (!active->size_cut && ++active->size_steps > relmove_size_step_max) {
        active->size_cut = true;
        note_cut(i, loop_cut_text);
    }
    return !active->size_cut;
}

// follow_size once the record has its still walks: each run of relation
// links to one child is followed by a walk of that child.
void walk_size(int i, int depth)
{
    if (depth + 1 >= depth_limit || i >= static_cast<int>(active->still.size())) return;
    if (walked_still(i, depth) || !may_step(i)) return;
    const int before = active->size_changes;
    int prev = -1;
    for (const link_entry &k : links_from(i)) {
        if (!may_step(i)) break;
        if (!k.related) continue;
        if (prev != -1 && k.child != prev) walk_size(prev, depth + 1);
        prev = k.child;
        if (!active->size_cut && size_child(i, k.child, k.rule)) ++active->size_changes;
    }
    if (prev != -1) walk_size(prev, depth + 1);
    if (active->size_changes == before) active->still[i] = still_walk{before, depth};
}

int carry_wave(int i, int dx, int dy, int depth, int wave);

// Ends the carry and alignment walks of the move at box i, which is named.
void cut_places(int i)
{
    placed.cut = true;
    note_cut(i, place_loop_text);
}

// Counts the steps of a walk of box i over its links; false once the move
// has run out of them or was cut.
bool may_place(int i, const link_span &links)
{
    if (placed.cut) return false;
    placed.steps += 1 + (links.end() - links.begin());
    const long cap = relmove_place_bound > LONG_MAX / relmove_place_cap_times
                         ? LONG_MAX
                         : relmove_place_bound * relmove_place_cap_times;
    if (placed.steps > cap) cut_places(i);
    return !placed.cut;
}

// Counts an alignment walk from box p; false once the walks repeat: past
// the bound in force, p walked more often than its parents allow.
bool may_walk(int p)
{
    if (placed.cut) return false;
    if (placed.walks.empty()) placed.walks.assign(form_links_boxes(), 0);
    const long times = ++placed.walks[p];
    const long allowed = static_cast<long>(relmove_place_repeat_max) * std::max(1, form_links.parents[p]);
    if (placed.steps > relmove_place_bound && times > allowed) cut_places(p);
    return !placed.cut;
}

// An alignment's walk: a new wave, once per box and offset.
void walk_once(int p, int ax, int ay, int depth)
{
    if (!active->walked.insert(walk_at{p, ax, ay}).second || !may_walk(p)) return;
    carry_wave(p, ax, ay, depth, ++active->waves);
}

int balance_chain(int i, int acc, int depth, bool horizontal)
{
    const char *rel = horizontal ? "h_balance" : "v_balance";
    int r = -1;
    for (const link_entry &k : links_from(i)) {
        if (named(k.row, rel)) {
            r = k.row;
            break;
        }
    }
    if (depth >= depth_limit || r < 0 || !valid_box(link_table[r].to)) return depth > 0 ? acc / depth : 0;
    const box_rec &b = box_table[i];
    const box_rec &n = box_table[link_table[r].to];
    const int gap = horizontal ? n.x - b.endx : n.y - b.endy;
    const int g = balance_chain(link_table[r].to, acc + gap, depth + 1, horizontal);
    // i moves to end one average gap before its successor
    const long long shift = horizontal ? 0LL + n.x - g - b.endx : 0LL + n.y - g - b.endy;
    int dx = 0, dy = 0;
    shift_in_range(i, horizontal ? shift : 0, horizontal ? 0 : shift, &dx, &dy);
    move_scope scope(true);
    carry_once(i, 0);
    follow_move(i, dx, dy, 0);
    return g;
}

void propagate(int i, int dx, int dy)
{
    set_wait_cursor();
    move_scope scope(true);
    carry_once(i, 0);
    follow_size(i, 0);
    follow_move(i, dx, dy, 0);
    follow_balance(i, 0);
    restore_cursor();
}

}  // namespace

bool is_line_comment(int i)
{
    if (!kind_is(i, "COMMENT")) return false;
    char f[100];
    get_para(f, i, 1);
    return strcmp(f, "Line") == 0 || strcmp(f, "BLine") == 0;
}

bool is_relation_link(int r) { return link_table[r].name[0] >= 'a' && link_table[r].name[0] <= 'z'; }

int follow_move(int i, int dx, int dy, int depth)
{
    move_scope scope;
    return carry_wave(i, dx, dy, depth, 0);
}

namespace {

// follow_move within one wave.  A zero delta carries nothing: the boxes
// below get their own alignment walks.
int carry_wave(int i, int dx, int dy, int depth, int wave)
{
    if (depth + 1 >= depth_limit || !valid_box(i)) return 0;
    const link_span links = links_from(i);
    if (!may_place(i, links)) return 0;
    const bool any_carries = kind_is(i, "TAG") || kind_is(i, "HTML");
    const bool any_walks = kind_is(i, "TAG");
    std::map<int, std::pair<int, int>> carried_here;  // child and the shift the drawn range left it
    for (const link_entry &k : links) {
        if (dx == 0 && dy == 0) break;
        if (!(any_carries || named(k.row, "on_set")) || !on_level(k.child)) continue;
        if (!carry_once(k.child, wave)) continue;
        int sx = 0, sy = 0;
        shift_in_range(k.child, dx, dy, &sx, &sy);
        carried_here[k.child] = std::make_pair(sx, sy);
    }
    for (const link_entry &k : links) {
        if (carried_here.empty()) break;
        if (!(any_walks || named(k.row, "on_set"))) continue;
        const auto carried = carried_here.find(k.child);
        if (carried == carried_here.end()) continue;
        const std::pair<int, int> shift = carried->second;
        carried_here.erase(carried);
        carry_wave(k.child, shift.first, shift.second, depth + 1, wave);
    }
    int prev = -1, ax = 0, ay = 0;
    for (const link_entry &k : links) {
        if (!k.related) continue;
        if (prev != -1 && k.child != prev) walk_once(prev, ax, ay, depth + 1);
        if (k.child != prev) ax = ay = 0;
        prev = k.child;
        align_child(i, k.child, link_table[k.row].name, &ax, &ay);
    }
    if (prev != -1) walk_once(prev, ax, ay, depth + 1);
    return 0;
}

}  // namespace

int follow_size(int i, int depth)
{
    if (!valid_box(i)) return 0;
    move_scope scope;
    if (active->still.empty()) active->still.assign(std::max(form_links_boxes(), 1), still_walk{-1, 0});
    walk_size(i, depth);
    return 0;
}

int follow_balance(int i, int depth)
{
    if (depth + 1 >= depth_limit || !valid_box(i)) return 0;
    move_scope scope;
    if (!active->balanced.insert(i).second) return 0;
    const link_span links = links_from(i);
    for (const link_entry &k : links) {
        if (named(k.row, "h_balance")) balance_h_chain(i, 0, 0);
        else if (named(k.row, "v_balance")) balance_v_chain(i, 0, 0);
    }
    int prev = -1;
    for (const link_entry &k : links) {
        if (!k.related) continue;
        if (prev != -1 && k.child != prev) follow_balance(prev, depth + 1);
        prev = k.child;
    }
    if (prev != -1) follow_balance(prev, depth + 1);
    return 0;
}

void shift_rect(box_rec &b, int dx, int dy)
{
    b.x += dx;
    b.endx += dx;
    b.y += dy;
    b.endy += dy;
}

int balance_h_chain(int i, int acc, int depth)
{
    move_scope scope;
    return balance_chain(i, acc, depth, true);
}

int balance_v_chain(int i, int acc, int depth)
{
    move_scope scope;
    return balance_chain(i, acc, depth, false);
}

int shift_box_by(int i, int *dx, int *dy)
{
    if (!in_form(i)) return 1;
    box_rec &b = box_table[i];
    if (b.x + *dx < 0) *dx = -b.x;
    if (b.y + *dy < 0) *dy = -b.y;
    shift_rect(b, *dx, *dy);
    if (!relate_off) propagate(i, *dx, *dy);
    return 0;
}

int shift_box(int i, int dx, int dy) { return shift_box_by(i, &dx, &dy); }

int move_box(int i, int dx, int dy)
{
    if (!kind_is(i, "z") || !in_form(i)) {
        shift_box(i, dx, dy);
        return 1;
    }
    const int saved = relate_off;
    relate_off = 1;
    for (int r = form_sta; r < form_num; ++r) {
        if (inside_frame(r, i)) shift_box(r, dx, dy);
    }
    relate_off = saved;
    delete_box(i, 0);
    return 1;
}

int resize_box(int i, int dw, int dh)
{
    if (!in_form(i) || (dw == 0 && dh == 0)) return 0;
    box_rec &b = box_table[i];
    b.endx += dw;
    b.endy += dh;
    if (b.endx < b.x + 12) b.endx = b.x + 12;
    if (b.endy < b.y + 12) b.endy = b.y + 12;
    if (!relate_off) propagate(i, 0, 0);
    return 1;
}

int corner_at_point(int x, int y, int tol, win_handle window)
{
    int found = -1;
    for (int r = form_sta; r < form_num; ++r) {
        const box_rec &b = box_table[r];
        if (box_level[r] != cur_level || b.y < -4095 || b.y > 4095) continue;
        if (b.endx - tol <= x && x < b.endx + tol && b.endy - tol <= y && y < b.endy + tol) found = r;
    }
    if (found >= 0 && window != nullptr) cur_box = found;
    return found;
}

int shift_drag_rect(int *x, int *y, int *endx, int *endy, int dx, int dy)
{
    if (*x + dx < 0) dx = -*x;
    if (*y + dy < 0) dy = -*y;
    *x += dx;
    *endx += dx;
    *y += dy;
    *endy += dy;
    return 0;
}

int grow_drag_rect(int *x, int *y, int *endx, int *endy, int dx, int dy)
{
    *endx += dx;
    *endy += dy;
    if (*endx < *x + 1) *endx = *x + 1;
    if (*endy < *y + 1) *endy = *y + 1;
    *x += dx < 0 ? 1 : -1;
    *y += dy < 0 ? 1 : -1;
    return 0;
}
