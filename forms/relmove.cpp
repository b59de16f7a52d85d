// Relation-constraint moves and resizes.  A move reaches the boxes its
// carry and alignment links lead to (within 29 links of the moved box), and
// walks them as the links read (each box again on each path that reaches it,
// round cycles too, to the depth limit) while that takes a number of steps
// in proportion to the boxes and links reached; a walk of a box shifted by
// nothing repeats one that changed nothing, when nothing changed since, and
// is skipped.  Past those steps the walk goes on replaying: a visit met
// again from the same places of the boxes it reads (of all boxes, where
// those hold a cycle of links or the move reaches some thousands of boxes),
// at the same depth (or any from which the depth limit cuts none of its
// paths) and by the same move (in a shift of its own; a box that carries
// nothing by any move, in any shift), leaves what it left before without
// walking again, for a fixed number of steps more (fewer
// where it replays nothing; a grid of a hundred boxes mostly ends so where
// its walk as it reads takes twenty million); the places a visit reads are
// told by two sums of a hash of each box's place, made from the boxes it
// reads each time a visit is looked up, within a fixed number of steps of
// their own.
// Past those the walk is put back and each box is placed once from its
// parents, after every box it follows: on each axis its runs of links align
// it (at their box's walk right after its last move and at its last walk)
// and the moves of the parents that carry it carry it (once for each shift
// handed on), in the order the walk as it reads takes them (the last few
// moves of a box kept apart for its children, and its place at its last
// walk the depth limit did not cut handed on to them); a box on a cycle of links is
// walked again, round by round, while the cycle still moves it, and a cycle
// that keeps moving boxes after a fixed number of steps is cut there.  A walk of a box
// carries its on_set children along the way it has moved and aligns its
// related children to its place.  A size walk runs again from a box each
// time the walk reaches it, except where a walk of that box from no deeper
// has since finished without changing a size: the same walk again would
// change nothing either.  No walk pushes an edge past the range the FORM
// screen draws, the size walks of one move end after a fixed number of steps
// (a cycle of size relations may keep changing sizes); the first box so cut
// is named on the CODE output.  The walks read the links of a box from an
// index of the link table by the box they leave, built once a move (no walk
// changes a link).
#include "forms/relmove.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include "forms/model.h"
#include "forms/para.h"
#include "shell/codeout.h"
#include "shell/msgbox.h"
#include "shell/text.h"

int relate_off;
long relmove_replay_from = LONG_MAX;
bool relmove_replays = true;
long relmove_placed_moves;
long relmove_replayed_visits;

void relmove_reset()
{
    relate_off = 0;
    relmove_replay_from = LONG_MAX;
    relmove_replays = true;
}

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

// The place a relation link asks of its child.
enum align_rule : signed char {
    align_none,            // no relation of place
    align_left,            // left_set: left edges equal
    align_right,           // right_set: right edges equal
    align_h_center,        // h_center: horizontal centres equal
    align_right_connect,   // right_connect: on the parent's right border
    align_left_connect,    // left_connect: on its left border
    align_top,             // top_set
    align_bottom,          // bottom_set
    align_v_center,        // v_center
    align_bottom_connect,  // bottom_connect
    align_top_connect,     // top_connect
};

const char *const align_names[] = {"",         "left_set",   "right_set", "h_center",       "right_connect",
                                   "left_connect", "top_set", "bottom_set", "v_center", "bottom_connect",
                                   "top_connect"};

align_rule align_rule_of(const char *rel)
{
    for (int r = align_left; r <= align_top_connect; ++r) {
        if (strcmp(rel, align_names[r]) == 0) return static_cast<align_rule>(r);
    }
    return align_none;
}

// The axis a relation of place aligns: 'x', 'y', or 0 for none.
char axis_of(align_rule rule) { return rule == align_none ? 0 : rule < align_top ? 'x' : 'y'; }

// A link of the form, as the walks read it.
struct link_entry {
    int row;         // in link_table
    int child;       // the box it leads to
    bool related;    // a relation link to a box, leaving no line comment
    bool on_set;     // named on_set
    size_rule rule;  // the size rule it carries
    align_rule align;  // the place it asks of the child
};

// The form's links by the box they leave, in link order: box b's are
// at[first[b]] .. at[first[b + 1] - 1] (b < boxes).  Read once a move.
struct links_by_box {
    bool read = false;
    int boxes = 0;  // every box a link leaves or reaches lies below
    std::vector<int> first;
    std::vector<link_entry> at;
};

links_by_box form_links;

// A walk of a box that changed nothing (no size, or no place).
struct still_walk {
    int changes;  // the changes counted when it finished, or -1: none yet
    int depth;    // the least depth of such a walk since then
};

struct move_record {
    int size_changes = 0;           // children resized by the size walks so far
    long size_steps = 0;            // boxes walked and links read by them so far
    bool size_cut = false;          // the size walks ran out: no more sizes change
    std::vector<still_walk> still;  // box: its last size walk that changed nothing
    std::set<int> balanced;
};

move_record *active;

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

// The offset a relation asks of child c of p (0 for none).
long long align_offset(int p, int c, align_rule rule)
{
    const box_rec &pb = box_table[p];
    const long long x = box_table[c].x, y = box_table[c].y, endx = box_table[c].endx, endy = box_table[c].endy;
    switch (rule) {
    case align_none: return 0;
    case align_left: return pb.x - x;
    case align_right: return pb.endx - endx;
    case align_h_center: return (0LL + pb.x + pb.endx) / 2 - (x + endx) / 2;
    case align_right_connect: return pb.endx - x - 1;
    case align_left_connect: return pb.x - endx + 1;
    case align_top: return pb.y - y;
    case align_bottom: return pb.endy - endy;
    case align_v_center: return (0LL + pb.y + pb.endy) / 2 - (y + endy) / 2;
    case align_bottom_connect: return pb.endy - y - 1;
    default: return pb.y - endy + 1;  // top_connect
    }
}

// The offset a relation asks of child c of p, applied to it.
void align_child(int p, int c, align_rule rule, int *ax, int *ay)
{
    if (rule == align_none) return;
    const long long d = align_offset(p, c, rule);
    const bool horizontal = axis_of(rule) == 'x';
    int sx = 0, sy = 0;
    shift_in_range(c, horizontal ? d : 0, horizontal ? 0 : d, &sx, &sy);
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
        const char *rel = link_table[r].name;
        k.at[next[from]++] = link_entry{r, to, related, named(r, "on_set"), related ? size_rule_of(rel) : rule_none,
                                        related ? align_rule_of(rel) : align_none};
    }
    k.read = true;
}

// A box's links in link order.
struct link_span {
    const link_entry *from, *to;
    const link_entry *begin() const { return from; }
    const link_entry *end() const { return to; }
    int size() const { return static_cast<int>(to - from); }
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

// The steps of a walk of box i: the box walked, each of its links read.
long visit_steps(int i) { return 1 + links_from(i).size(); }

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

// What a box's links carry by its kind: a TAG box carries and walks every
// child on the level, an HTML box carries every child and walks its on_set
// ones, any other box carries and walks its on_set children.
enum carry_kind : signed char {
    carry_unread = -1,  // the kind not read yet
    carry_on_set,
    carry_html,
    carry_tag,
};

// The placement of one move: the boxes its carry and alignment links reach,
// each walked once after every group of boxes it follows.  A group is a
// cycle of links (the boxes that reach one another) or a box alone.
struct place_plan {
    std::vector<int> depth;                       // box: links from the moved box, or -1: not reached
    std::vector<int> reached;                     // the boxes reached, nearest first
    std::vector<int> rank;                        // box: its place in reached
    std::vector<signed char> kind;                // box: its carry_kind
    std::vector<signed char> carrier;             // box: 1 where a link of it carries its child, 0 not, -1 unread
    std::vector<long long> way_x, way_y;          // box: how far it moved in this move (what it carries)
    std::vector<long long> carried_x, carried_y;  // box: how far its parents carried it so far
    std::vector<long long> inherit_x, inherit_y;  // box: how far carries moved it
    std::vector<int> walked_x, walked_y;          // box: its place at its last walk
    std::vector<int> group;                       // box: its group, or -1: not walked (too deep)
    std::vector<int> members;                     // the walked boxes by group, the groups' sinks first
    std::vector<int> group_end;                   // group: the end of its members
    std::vector<char> cyclic;                     // group: a cycle of links (a box linked to itself too)
    long cycle_steps = 0;                         // boxes walked and links read on cycles so far
};

carry_kind kind_of(place_plan &p, int i)
{
    if (p.kind[i] == carry_unread) {
        p.kind[i] = kind_is(i, "TAG") ? carry_tag : kind_is(i, "HTML") ? carry_html : carry_on_set;
    }
    return static_cast<carry_kind>(p.kind[i]);
}

// True when box i's link k carries its child along; *walks_on tells
// whether the child hands that on to its own children.
bool carries(place_plan &p, int i, const link_entry &k, bool *walks_on)
{
    const carry_kind kind = kind_of(p, i);
    *walks_on = k.on_set || kind == carry_tag;
    return (k.on_set || kind != carry_on_set) && on_level(k.child);
}

// True when the walk of box i goes on over its link k (a carry that walks
// on, or a relation to align).
bool leads_on(place_plan &p, int i, const link_entry &k)
{
    bool walks_on = false;
    return k.related || (carries(p, i, k, &walks_on) && walks_on);
}

// True when some link of box i carries its child along: only then does a
// visit of i read the shift it got and the shift handed on (its wave).
bool carries_any(place_plan &p, int i)
{
    if (p.carrier[i] < 0) {
        p.carrier[i] = 0;
        for (const link_entry &k : links_from(i)) {
            bool walks_on = false;
            if (!carries(p, i, k, &walks_on)) continue;
            p.carrier[i] = 1;
            break;
        }
    }
    return p.carrier[i] != 0;
}

// True when box i lies near enough to the moved box to be walked.
bool walked(const place_plan &p, int i) { return p.depth[i] >= 0 && p.depth[i] + 1 < depth_limit; }

// Fills p.depth, p.reached and p.rank from the moved box m at depth.
void reach_boxes(place_plan &p, int m, int depth)
{
    p.depth[m] = depth;
    p.reached.push_back(m);
    for (size_t q = 0; q < p.reached.size(); ++q) {
        const int b = p.reached[q];
        if (!walked(p, b)) continue;
        for (const link_entry &k : links_from(b)) {
            if (p.depth[k.child] >= 0 || !leads_on(p, b, k)) continue;
            p.depth[k.child] = p.depth[b] + 1;
            p.reached.push_back(k.child);
        }
    }
    for (size_t q = 0; q < p.reached.size(); ++q) p.rank[p.reached[q]] = static_cast<int>(q);
}

// The walked boxes that box b's links lead on to, by link.
template <class Visit>
void each_next(place_plan &p, int b, Visit visit)
{
    for (const link_entry &k : links_from(b)) {
        if (walked(p, k.child) && leads_on(p, b, k)) visit(k.child);
    }
}

// Closes the group whose first box is v: the boxes above it on the stack.
void close_group(place_plan &p, int v, std::vector<int> &stack, std::vector<char> &on_stack, bool self_linked)
{
    const int g = static_cast<int>(p.group_end.size());
    const size_t first = p.members.size();
    for (;;) {
        const int w = stack.back();
        stack.pop_back();
        on_stack[w] = 0;
        p.group[w] = g;
        p.members.push_back(w);
        if (w == v) break;
    }
    std::sort(p.members.begin() + first, p.members.end(), [&p](int a, int b) { return p.rank[a] < p.rank[b]; });
    p.group_end.push_back(static_cast<int>(p.members.size()));
    p.cyclic.push_back(p.members.size() - first > 1 || self_linked);
}

// Sorts the walked boxes into groups (the strongly connected parts of the
// links that lead on), walking the links depth first on an explicit stack.
void find_groups(place_plan &p)
{
    const size_t boxes = p.depth.size();
    std::vector<int> index(boxes, -1), low(boxes), stack;
    std::vector<char> on_stack(boxes), self_linked(boxes);
    struct frame {
        int box;
        const link_entry *next, *end;  // the links of the box still to read
    };
    std::vector<frame> frames;
    int count = 0;
    const auto open = [&](int v) {
        index[v] = low[v] = count++;
        stack.push_back(v);
        on_stack[v] = 1;
        const link_span links = links_from(v);
        frames.push_back(frame{v, links.begin(), links.end()});
    };
    for (const int root : p.reached) {
        if (!walked(p, root) || index[root] >= 0) continue;
        open(root);
        while (!frames.empty()) {
            const int v = frames.back().box;
            if (frames.back().next != frames.back().end) {
                const link_entry &k = *frames.back().next++;
                if (!walked(p, k.child) || !leads_on(p, v, k)) continue;
                if (k.child == v) self_linked[v] = 1;
                if (index[k.child] < 0) open(k.child);
                else if (on_stack[k.child]) low[v] = std::min(low[v], index[k.child]);
                continue;
            }
            frames.pop_back();
            if (!frames.empty()) low[frames.back().box] = std::min(low[frames.back().box], low[v]);
            if (low[v] == index[v]) close_group(p, v, stack, on_stack, self_linked[v] != 0);
        }
    }
}

// Shifts box c as a carry from box b asks: by what b moved in this move
// that c was not carried yet.
void carry_child(place_plan &p, int b, int c, bool walks_on)
{
    const long long sx = p.way_x[b] - p.carried_x[c], sy = p.way_y[b] - p.carried_y[c];
    if (sx == 0 && sy == 0) return;
    p.carried_x[c] = p.way_x[b];
    p.carried_y[c] = p.way_y[b];
    int ax = 0, ay = 0;
    shift_in_range(c, sx, sy, &ax, &ay);
    p.inherit_x[c] += ax;
    p.inherit_y[c] += ay;
    if (walks_on) {
        p.way_x[c] += ax;
        p.way_y[c] += ay;
    }
}

// True when box c is placed from its parents once they are placed (a
// walked box on no cycle, not the moved one) rather than by their walks.
bool placed_by_parents(const place_plan &p, int c)
{
    return walked(p, c) && p.group[c] >= 0 && !p.cyclic[p.group[c]] && c != p.reached[0];
}

// A walk of box b: its children carried along what it moved, then its
// related children aligned to it, in link order (a child placed from its
// parents takes that then).
void walk_box(place_plan &p, int b)
{
    const link_span links = links_from(b);
    const bool cyclic = p.cyclic[p.group[b]] != 0;
    p.walked_x[b] = box_table[b].x;
    p.walked_y[b] = box_table[b].y;
    for (const link_entry &k : links) {
        bool walks_on = false;
        if (carries(p, b, k, &walks_on) && (cyclic || !placed_by_parents(p, k.child)))
            carry_child(p, b, k.child, walks_on);
    }
    for (const link_entry &k : links) {
        if (!k.related || (!cyclic && placed_by_parents(p, k.child))) continue;
        int ax = 0, ay = 0;
        align_child(b, k.child, k.align, &ax, &ay);
        p.way_x[k.child] += ax;
        p.way_y[k.child] += ay;
    }
}

// True when box b stands elsewhere than at its last walk.
bool moved(const place_plan &p, int b) { return box_table[b].x != p.walked_x[b] || box_table[b].y != p.walked_y[b]; }

// Walks the boxes of a cycle of links in rounds, each box that stands
// elsewhere than at its walk again, until a round leaves none so; past the
// steps the cycles of a move may take, a round more is cut and the box it
// stops at is named.
void walk_cycle(place_plan &p, int first, int end)
{
    for (bool first_round = true;; first_round = false) {
        bool again = false;
        for (int m = first; m < end; ++m) {
            const int b = p.members[m];
            if (!first_round && !moved(p, b)) continue;
            if (!first_round && p.cycle_steps > relmove_cycle_step_max) {
                note_cut(b, place_loop_text);
                return;
            }
            p.cycle_steps += visit_steps(b);
            walk_box(p, b);
        }
        for (int m = first; m < end; ++m) again = again || moved(p, p.members[m]);
        if (!again) return;
    }
}

// When the walk as the links read does the last run from box q at slot:
// before the visit of box pre key, after the runs of deeper boxes before it.
struct run_time {
    int key = -1, height = 0, slot = 0;
    bool later_than(const run_time &t) const
    {
        if (key != t.key) return key > t.key;
        if (height != t.height) return height < t.height;
        return slot > t.slot;
    }
};

// A move of a box placed from its parents, on one axis: when, by how far,
// how much of that its children are carried by (none where the depth limit
// cut the visit that moved it: that visit walks no child), and whether it
// came after the box's last walk.
struct move_event {
    run_time at;
    long long by, handed;
    bool late;
    int wave;    // the shift handed on that made it: a run's own, or the carry's it came down by
};

// When a box first and last moved on one axis before its last walk (a
// shift that moved it or that it hands on), and whether it was walked right
// after each (key -1: never).
struct moved_times {
    run_time first, last;
    bool first_walks = false, last_walks = false;
};

// The moves of the boxes placed so far on one axis, by time: box b's are
// at[first[b]] .. at[end[b] - 1].
struct move_history {
    std::vector<move_event> at;
    std::vector<int> first, end;
    std::vector<moved_times> moved;  // box: when it moved
};

// The last walks of each box in a walk as the links read (the visits the
// depth limit does not cut): the walk takes a box's carried children first,
// then its runs of related links, each in link order, so the last path that
// reaches a box within the limit is the one whose links come latest, and the
// walk that takes them in reverse meets each box first along it.  A box met
// again shallower is walked again from there (the boxes below it may lie
// within the limit on that path alone); met again no shallower, it reaches
// nothing new.  Those walks make a tree of nodes; its order (pre) is the
// order of the walks, and each box's last walk is the node first made for
// it.  A node's slots: a carry at its link's place j, a run at n + j of the
// run's last link (n links).
// A node of the tree of walks.
struct walk_node {
    int box, parent, slot;  // the box, and the node and slot that reached it
    int head, next;         // its first child, its next sibling
};

struct last_visits {
    std::vector<int> run_last;   // link entry: the last of its run, for a related link
    std::vector<walk_node> tree;
    std::vector<int> shallowest;  // box: the least depth walked from so far, while the tree grows
    std::vector<int> next_kid;    // node: the child to go on with, while the tree is ordered
    std::vector<run_time> node_since;  // node: the time of the move its walk follows
    std::vector<int> node;       // box: the node of its last walk, or -1
    std::vector<int> walks;      // box: its walks (nodes)
    std::vector<int> pre, end;   // node: its place in the order, and the end of its subtree's
    std::vector<int> height;     // node: the depth of its walk
    std::vector<int> kid_first;  // node: its first child in kids, in the order of their slots
    std::vector<int> kid_slot, kid_node;
    std::vector<run_time> since;  // box: the time of the move its last walk follows
    move_history moves[2];       // across and down
    std::vector<char> again[2];  // box: walked twice or more where it ends, across and down
    std::vector<long long> late[2];  // box: how far it moved after its last walk, across and down
    int waves = 0;                   // the shifts handed on so far (runs that moved a box)
};

// The index of link entry k in the form's links.
int entry_of(const link_entry &k) { return static_cast<int>(&k - form_links.at.data()); }

// Fills v.run_last for the links of the walked boxes.
void mark_runs(const place_plan &p, last_visits &v)
{
    v.run_last.assign(form_links.at.size(), -1);
    for (const int b : p.reached) {
        const link_span links = links_from(b);
        int next_child = -1, next_last = -1;
        for (const link_entry *k = links.end(); k != links.begin();) {
            --k;
            if (!k->related) continue;
            if (k->child != next_child) next_last = entry_of(*k);
            next_child = k->child;
            v.run_last[entry_of(*k)] = next_last;
        }
    }
}

// The slot of the run that box b's link k ends: n + its place among b's n
// links.
int run_slot(int b, const link_entry &k)
{
    const link_span links = links_from(b);
    return links.size() + static_cast<int>(&k - links.begin());
}

// True when box b's link k leads to a visit of its child at slot: a carry
// that walks on (below n), or the last link of a run (n and above).
bool visits_at(place_plan &p, const last_visits &v, int b, const link_entry &k, int slot)
{
    if (slot >= run_slot(b, *links_from(b).begin())) return k.related && v.run_last[entry_of(k)] == entry_of(k);
    bool walks_on = false;
    return carries(p, b, k, &walks_on) && walks_on;
}

// The time of node n's run at slot (-1: before all of them).
run_time time_in_node(const last_visits &v, int n, int slot)
{
    const int *first = v.kid_slot.data() + v.kid_first[n], *last = v.kid_slot.data() + v.kid_first[n + 1];
    const int *after = std::lower_bound(first, last, slot);
    const int key = after == last ? v.end[n] : v.pre[v.kid_node[after - v.kid_slot.data()]];
    return run_time{key, v.height[n], slot};
}

// The time of box q's run at slot, at its last walk.
run_time time_of_run(const last_visits &v, int q, int slot) { return time_in_node(v, v.node[q], slot); }

// True when a visit at depth is cut by the depth limit.
bool cut_at(int depth) { return depth + 1 >= depth_limit; }

// Builds the tree of last walks from the moved box m over the walked boxes.
void order_last_visits(place_plan &p, last_visits &v, int m)
{
    const size_t boxes = p.depth.size();
    mark_runs(p, v);
    std::vector<walk_node> &t = v.tree;
    t.assign(1, walk_node{m, -1, -1, -1, -1});
    std::vector<int> &shallowest = v.shallowest;
    shallowest.assign(boxes, INT_MAX);
    v.node.assign(boxes, -1);
    v.node[m] = 0;
    v.walks.assign(boxes, 0);
    v.walks[m] = 1;
    v.height.assign(1, p.depth[m]);
    shallowest[m] = p.depth[m];
    struct frame {
        int node, slot;  // the slot still to take, counting down
    };
    const auto slots = [](int b) { return 2 * links_from(b).size(); };
    std::vector<frame> frames{frame{0, slots(m) - 1}};
    while (!frames.empty()) {
        frame &f = frames.back();
        if (f.slot < 0) {
            frames.pop_back();
            continue;
        }
        const int at = f.node, b = t[at].box, slot = f.slot--, n = slots(b) / 2, depth = v.height[at] + 1;
        const link_entry &k = *(links_from(b).begin() + (slot % n));
        if (!walked(p, k.child) || cut_at(depth) || shallowest[k.child] <= depth || !visits_at(p, v, b, k, slot))
            continue;
        shallowest[k.child] = depth;
        const int c = static_cast<int>(t.size());
        if (v.walks[k.child]++ == 0) v.node[k.child] = c;
        t.push_back(walk_node{k.child, at, slot, -1, t[at].head});  // found in falling slots: the list rises
        t[at].head = c;
        v.height.push_back(depth);
        frames.push_back(frame{c, slots(k.child) - 1});
    }
    const size_t nodes = t.size();
    v.pre.assign(nodes, -1);
    v.end.assign(nodes, -1);
    std::vector<int> order{0}, &next = v.next_kid;
    next.assign(nodes, -1);
    int count = 0;
    v.pre[0] = count++;
    next[0] = t[0].head;
    while (!order.empty()) {
        const int b = order.back();
        if (next[b] < 0) {
            v.end[b] = count;
            order.pop_back();
            continue;
        }
        const int c = next[b];
        next[b] = t[c].next;
        v.pre[c] = count++;
        next[c] = t[c].head;
        order.push_back(c);
    }
    v.kid_first.assign(nodes + 1, 0);
    v.kid_slot.clear();
    v.kid_node.clear();
    for (size_t b = 0; b < nodes; ++b) {
        v.kid_first[b] = static_cast<int>(v.kid_node.size());
        for (int c = t[b].head; c >= 0; c = t[c].next) {
            v.kid_slot.push_back(t[c].slot);
            v.kid_node.push_back(c);
        }
    }
    v.kid_first[nodes] = static_cast<int>(v.kid_node.size());
    // the time of the move each box's last walk follows: its run, or the
    // move of the box that carries it
    std::vector<run_time> &node_since = v.node_since;
    node_since.resize(nodes);
    node_since[0] = time_in_node(v, 0, -1);
    v.since.assign(boxes, run_time{});
    for (size_t c = 1; c < nodes; ++c) {  // a node comes after its parent's
        const int up = t[c].parent;
        const bool carried = t[c].slot < static_cast<int>(links_from(t[up].box).size());
        node_since[c] = carried ? node_since[up] : time_in_node(v, up, t[c].slot);
    }
    for (size_t b = 0; b < boxes; ++b) {
        if (v.node[b] >= 0) v.since[b] = node_since[v.node[b]];
    }
}

// A link into a box placed from its parents.
struct link_in {
    int from;
    const link_entry *k;
};

// The links into one box.
struct links_in {
    const link_in *from, *to;
    const link_in *begin() const { return from; }
    const link_in *end() const { return to; }
};

// The last run of links into a box that aligns it on axis, as the walk as
// the links read takes them: its box (from, -1: none), last link and time.
struct last_run {
    int from = -1, run = -1;
    run_time time;
};

// Aligns box c on axis as the run last does, in the links into c from its
// box on (those from one box stand together); what the walk as it reads
// hands on from the run (its last offset) less what the run moved c.
long long align_by_run(const last_run &last, const last_visits &v, int c, links_in in, char axis)
{
    long long moved = 0;
    int handed = 0;
    for (const link_in &l : in) {
        if (l.from != last.from) break;
        if (v.run_last[entry_of(*l.k)] != last.run || axis_of(l.k->align) != axis) continue;
        int ax = 0, ay = 0;
        align_child(last.from, c, l.k->align, &ax, &ay);
        handed = axis == 'x' ? ax : ay;
        moved += handed;
    }
    return handed - moved;
}

// What moves box c on one axis, placed from its parents: a run of links
// that aligns it (from, its last link) or a move of a parent that carries
// it, at the time the walk as the links read takes it.
struct place_input {
    run_time at;
    int from, run;  // the run's box and last link; -1: a carry
    int links;      // a run's: the first link into the box from its box
    long long by;   // a carry's shift
    bool visits;    // a carry that walks on to it
    long long back;  // a run's: how far its box stood back from where it ends
    bool last;      // a run's: at its box's last walk
    bool once;      // its box walks once: the move comes at that walk
    bool cut;       // and the visit of the box it leads to is cut by the depth limit
    int wave = 0;   // a carry's: the shift handed on that it carries
};

// The time of the walk of box b where its runs first align their children
// on axis as they stand at its last walk (key -1: none known): the walk
// right after its last move on axis before its last walk, or where it never
// moves on axis, after its first move on the other.
run_time settling_walk(const last_visits &v, int b, char axis)
{
    const moved_times &on = v.moves[axis == 'x' ? 0 : 1].moved[b], &across = v.moves[axis == 'x' ? 1 : 0].moved[b];
    if (on.last.key >= 0) return on.last_walks ? on.last : run_time{};
    return across.first_walks ? across.first : run_time{};
}

// The moves that place box c on axis, by time: each run of links from a
// parent at its last walk (each walks it, aligning it on axis or not, where
// the parent stood then), and before that at the parent's walk right after
// its last move on axis (where the run first aligns c to that place, and
// walks it with what it moved), and each move of a parent that carries it
// that the depth limit did not cut.
void inputs_of(place_plan &p, const last_visits &v, links_in in, char axis, std::vector<place_input> &inputs)
{
    inputs.clear();
    const move_history &h = v.moves[axis == 'x' ? 0 : 1];
    const std::vector<long long> &late = v.late[axis == 'x' ? 0 : 1];
    int last = -1, last_early = -1;  // the runs put in last
    int links = 0;                      // the first link from the box of l
    for (const link_in &l : in) {
        if (l.from != in.begin()[links].from) links = static_cast<int>(&l - in.begin());
        if (p.cyclic[p.group[l.from]]) continue;
        const bool once = v.walks[l.from] == 1, cut = once && cut_at(v.height[v.node[l.from]] + 1);
        bool walks_on = false;
        if (carries(p, l.from, *l.k, &walks_on)) {
            for (int e = h.first[l.from]; e < h.end[l.from]; ++e) {
                const move_event &m = h.at[static_cast<size_t>(e)];
                if (m.handed != 0)
                    inputs.push_back(place_input{m.at, -1, -1, 0, m.handed, walks_on, 0, false, once, cut, m.wave});
            }
        }
        const int run = l.k->related ? v.run_last[entry_of(*l.k)] : -1;
        if (run >= 0 && run != last) {  // a run of no link on axis walks it, aligning nothing
            const run_time at = time_of_run(v, l.from, run_slot(l.from, form_links.at[run]));
            inputs.push_back(place_input{at, l.from, run, links, 0, true, late[l.from], true, once, cut});
            last = run;
            const run_time settled = settling_walk(v, l.from, axis);
            if (settled.key >= 0 && v.since[l.from].later_than(settled))
                inputs.push_back(place_input{settled, l.from, run, links, 0, true, late[l.from], false, once, false});
        }
        if (run < 0 || run == last_early || (l.k->align != align_h_center && l.k->align != align_v_center) ||
            axis_of(l.k->align) != axis)
            continue;
        last_early = run;
        long long back = late[l.from];  // each move of the parent but its last walks it where it stood then
        for (int e = h.end[l.from] - 1; e > h.first[l.from]; --e) {
            const move_event &m = h.at[static_cast<size_t>(e)], &before = h.at[static_cast<size_t>(e - 1)];
            if (m.late) continue;
            back += m.by;
            if (before.handed != 0) inputs.push_back(place_input{before.at, l.from, run, links, 0, true, back, false, once, cut});
        }
    }
    std::stable_sort(inputs.begin(), inputs.end(), [](const place_input &a, const place_input &b) {
        if (b.at.later_than(a.at)) return true;
        return !a.at.later_than(b.at) && a.from < 0 && b.from >= 0;  // a visit carries, then aligns
    });
}

// The moves of a box kept apart: older ones are folded into one, at the
// time of the last of them (their parts told apart rarely matter, and a
// form of many paths would keep the moves of all its boxes in each).
const int history_kept = 4;

// Closes box c's moves in h, the older of them folded.
void fold_history(move_history &h, int c)
{
    const int first = h.first[c], made = static_cast<int>(h.at.size()) - first;
    if (made > history_kept) {
        const auto from = h.at.begin() + first, keep = h.at.end() - history_kept;
        move_event folded = *(keep - 1);
        for (auto e = from; e != keep - 1; ++e) {
            folded.by += e->by;
            folded.handed += e->handed;
        }
        *from = folded;
        h.at.erase(from + 1, keep);
    }
    h.end[c] = static_cast<int>(h.at.size());
}

// True when times a and b are the same.
bool same_time(const run_time &a, const run_time &b) { return !a.later_than(b) && !b.later_than(a); }

// Notes in t a move of a box at time at where it did move (or hand on a
// shift), the box walked right after it or not.
void note_moved(moved_times &t, const run_time &at, bool walks, bool did)
{
    if (!did) return;
    if (t.first.key < 0) {
        t.first = at;
        t.first_walks = walks;
    }
    t.last = at;
    t.last_walks = walks;
}

// True when carry i into a box carries a shift handed on that an earlier
// carry into it carried (the moves of a shift bear its time).
bool carried_before(const std::vector<place_input> &inputs, const place_input &i)
{
    for (const place_input *j = &i; j-- != inputs.data() && same_time(j->at, i.at);) {
        if (j->from < 0 && j->wave == i.wave) return true;
    }
    return false;
}

// Places box c, on no cycle, from its parents, each placed: on each axis
// the moves that reach it in the order the walk as the links read takes
// them, each run of links aligning it to its parent, each move of a parent
// that carries it carrying it along (a move that came down by several
// parents, one shift handed on, carries it once); a run from a parent the
// walk walks twice or more where it ends aligns it again, and a run of a
// centre aligns it too where the parent stood before each of its later
// moves (a centre lands a pixel apart where its halves round across 0).
// Its own moves are kept, by time, for the children it carries.
void place_from_parents(place_plan &p, last_visits &v, int c, links_in in, std::vector<place_input> &inputs)
{
    for (const char axis : {'x', 'y'}) {
        const auto place = [c, axis] { return axis == 'x' ? box_table[c].x : box_table[c].y; };
        long long &way = axis == 'x' ? p.way_x[c] : p.way_y[c], &inherit = axis == 'x' ? p.inherit_x[c] : p.inherit_y[c];
        const int was = place();
        move_history &h = v.moves[axis == 'x' ? 0 : 1];
        inputs_of(p, v, in, axis, inputs);
        h.first[c] = static_cast<int>(h.at.size());
        std::vector<char> &again = v.again[axis == 'x' ? 0 : 1];
        int visits = 0;            // the walks of c where it stands
        long long cut_moves = 0;   // how far visits the depth limit cut moved it
        long long &late = v.late[axis == 'x' ? 0 : 1][c];
        const auto moved = [&](const place_input &i, long long by, bool shifted) {
            const bool after = i.once && i.at.later_than(v.since[c]);  // the parent walks after c's last walk
            const bool walks = (i.from >= 0 || i.visits) && !i.cut;
            if (by != 0) h.at.push_back(move_event{i.at, by, i.cut ? 0 : by, after, i.from >= 0 ? ++v.waves : i.wave});
            note_moved(h.moved[c], i.at, walks, (by != 0 || shifted) && !after);
            if (i.cut) cut_moves += by;
            if (after) late += by;
        };
        for (const place_input &i : inputs) {
            const int before = place();
            if (i.from >= 0) {
                long long handed = 0;
                const long long bx = axis == 'x' ? i.back : 0, by = axis == 'y' ? i.back : 0;
                shift_rect(box_table[i.from], -bx, -by);
                for (int n = 0; n <= (i.last ? again[i.from] : 0); ++n) {  // a parent walked again aligns it again
                    const int aligned = place();
                    handed += align_by_run(last_run{i.from, i.run, i.at}, v, c, links_in{in.begin() + i.links, in.end()}, axis);
                    visits = (place() != aligned ? 0 : visits) + (i.cut ? 0 : 1);
                }
                shift_rect(box_table[i.from], bx, by);
                way += handed;
                moved(i, handed + place() - before, place() != before);
                continue;
            }
            if (carried_before(inputs, i)) continue;
            int sx = 0, sy = 0;
            shift_in_range(c, axis == 'x' ? i.by : 0, axis == 'y' ? i.by : 0, &sx, &sy);
            const int s = axis == 'x' ? sx : sy;
            inherit += s;
            moved(i, s, s != 0);
            visits = (s != 0 ? 0 : visits) + (i.visits && !i.cut ? 1 : 0);
        }
        again[c] = visits > 1;
        way += place() - was - cut_moves;
        fold_history(h, c);
    }
}

// Walks the groups in the order of the links between them, from the moved
// box's: a group once every group that leads to it is walked, the group
// made ready last first, and of those one box readies, the one its links
// name first: as a walk that goes deep first reaches each box the last time.
void walk_groups(place_plan &p, int m)
{
    const size_t groups = p.group_end.size();
    std::vector<int> waiting(groups);  // group: the links from other groups still to walk
    std::vector<int> in_first(p.depth.size() + 1, 0);
    for (const int v : p.members) {
        for (const link_entry &k : links_from(v)) {
            if (placed_by_parents(p, k.child)) ++in_first[k.child + 1];
        }
        each_next(p, v, [&p, &waiting, v](int w) {
            if (p.group[w] != p.group[v]) ++waiting[p.group[w]];
        });
    }
    for (size_t b = 1; b < in_first.size(); ++b) in_first[b] += in_first[b - 1];
    std::vector<link_in> in(in_first.back());
    std::vector<int> in_next(in_first.begin(), in_first.end() - 1);
    for (const int v : p.members) {
        for (const link_entry &k : links_from(v)) {
            if (placed_by_parents(p, k.child)) in[in_next[k.child]++] = link_in{v, &k};
        }
    }
    static last_visits visits;  // kept from move to move: its tables are not laid out afresh
    order_last_visits(p, visits, m);
    for (std::vector<char> &again : visits.again) again.assign(p.depth.size(), 0);
    for (std::vector<long long> &late : visits.late) late.assign(p.depth.size(), 0);
    visits.waves = 0;
    for (move_history &h : visits.moves) {
        h.at.clear();
        h.first.assign(p.depth.size(), 0);
        h.end.assign(p.depth.size(), 0);
        h.moved.assign(p.depth.size(), moved_times{});
        const long long way = &h == visits.moves ? p.way_x[m] : p.way_y[m];
        if (way != 0) h.at.push_back(move_event{time_of_run(visits, m, -1), way, way, false, 0});
        note_moved(h.moved[m], time_of_run(visits, m, -1), true, way != 0);
        h.end[m] = static_cast<int>(h.at.size());
    }
    std::vector<place_input> inputs;  // the moves that place the box being placed
    std::vector<int> ready{p.group[m]};
    while (!ready.empty()) {
        const int g = ready.back();
        ready.pop_back();
        const int first = g > 0 ? p.group_end[g - 1] : 0, end = p.group_end[g];
        if (p.cyclic[g]) {
            walk_cycle(p, first, end);
        } else {
            const int b = p.members[first];
            if (placed_by_parents(p, b))
                place_from_parents(p, visits, b, links_in{in.data() + in_first[b], in.data() + in_first[b + 1]}, inputs);
            walk_box(p, b);
        }
        const size_t was = ready.size();
        for (int k = first; k < end; ++k) {
            const int v = p.members[k];
            each_next(p, v, [&p, &waiting, &ready, v](int w) {
                const int gw = p.group[w];
                if (gw != p.group[v] && --waiting[gw] == 0) ready.push_back(gw);
            });
        }
        std::reverse(ready.begin() + static_cast<long>(was), ready.end());
    }
}

// A box a visit carried, by how far, and whether its walk is queued.
struct carried_box {
    int box, sx, sy;
    bool queued;
};

// A visit the walk as it reads made and may replay: a visit of box at
// depth (-1: at any depth from which the depth limit cuts none of its
// paths), moved by (dx, dy) and carrying in a shift of its own (or in none;
// a box that carries nothing, any move and shift, told as (0, 0)), from the
// places of all boxes (told by two sums of a hash of each moved
// box's place), and what it left.
struct replay_entry {
    unsigned long long sum[2];  // the places before
    int dx, dy;
    int moved;             // the boxes it moved, with their places after: replay_walk::moves[moved ..]
    int next;              // the entry of the same key recorded before it, or -1
    unsigned short box;
    unsigned short moves;  // (a box and a count of boxes in 16 bits: an entry in 40 bytes)
    signed char depth;
    unsigned char changed : 1;     // it shifted a box (back to where it stood, too) or named one
    unsigned char cut : 1;         // the depth limit cut it where a box would still move (what it names depends on the path)
};

static_assert(box_cap < 65536, "a replay entry names a box and counts boxes in 16 bits");

// What a visit of a box reads of the form: the places of the box, of each
// child its links align or carry, and of all that a visit of each child it
// walks on reads in turn.  Where that holds no cycle of links, two sums of a
// hash of each of those boxes' places tell a visit met again from the same
// places whatever the other boxes did meanwhile: those boxes are listed
// once a move, and their hashes (each kept as its box moves) summed each
// time a visit is looked up.  A box moved is read by many visits (all those
// above it) and a visit looked up reads few boxes (those below it), so
// summing then costs a fraction of keeping every reader's sums up to date.
enum reach_state : signed char {
    reach_unknown,  // not sorted yet (or not reached)
    reach_known,    // what it reads holds no cycle: its boxes are listed
    reach_open,     // being sorted
    reach_cyclic,   // what it reads holds a cycle of links: no sums
};

struct reach_places {
    bool indexed = false;           // sorted and listed for this move
    std::vector<signed char> state;  // box: its reach_state
    std::vector<std::array<int, 2>> reads_at;  // box of known reach: the boxes its visit reads are reads[first .. end - 1]
    std::vector<int> reads;
    std::vector<std::array<unsigned long long, 2>> own;  // box: the two hashes of its own place
    std::vector<int> height;        // box: the most links a path of its visit takes, where its reach is known
    std::vector<int> in_sum, spread;  // box: the last box whose list took its place, and that went on to what it reads
    std::vector<int> pending;       // the boxes still to go on from, while a box is listed
    long work = 0;                  // boxes and links read, and boxes summed, since the walk last took the steps for it
    struct frame {
        int box;
        const link_entry *next;  // its next link to read
        int height;              // the most links a path read so far takes
        bool cyclic;             // a link read so far leads round a cycle
    };
    std::vector<frame> frames;
};

// The keys of the visits met since a walk replays, each with its latest
// entry: open addressing in a table of a power of two slots, kept at most
// three quarters full (doubled past that) and laid out afresh, small, for
// each walk; its room and that of the table it grows into are kept from walk
// to walk (no fresh pages once a long replay has laid them out).
// A slot holds the high half of its key (never 0: 0 is an empty slot); two
// keys of one half share a slot, which only makes a visit met once count
// as met again (the entries it leads to are told apart by their places).
struct key_slot {
    unsigned half;  // the high half of its key, with its lowest bit set; 0: empty
    int entry;      // the key's latest entry, or -1: met, not recorded
};

struct key_table {
    std::vector<key_slot> slots, spare;
    size_t used = 0;
};

const size_t key_slots_min = 4096;  // the slots of a table at its start

// Empties t.
void clear_keys(key_table &t)
{
    t.slots.assign(key_slots_min, key_slot{0, -1});
    t.used = 0;
}

// The slot of the key of high half half in slots (a power of two of them):
// the first empty one from its home where no slot holds half.
key_slot &probe_slot(std::vector<key_slot> &slots, unsigned half)
{
    const size_t mask = slots.size() - 1;
    size_t at = half * 0x9e3779b97f4a7c15ULL >> 32 & mask;
    while (slots[at].half != 0 && slots[at].half != half) at = (at + 1) & mask;
    return slots[at];
}

// The slot of key in t, filled for it (entry -1) where it was empty;
// *added tells which.  Slots move when the table grows: a slot found is
// valid until the next key is added.
key_slot &slot_of(key_table &t, unsigned long long key, bool *added)
{
    if (4 * (t.used + 1) > 3 * t.slots.size()) {
        t.spare.assign(2 * t.slots.size(), key_slot{0, -1});
        for (const key_slot &s : t.slots) {
            if (s.half != 0) probe_slot(t.spare, s.half) = s;
        }
        t.slots.swap(t.spare);
    }
    const unsigned half = static_cast<unsigned>(key >> 32) | 1U;
    key_slot &s = probe_slot(t.slots, half);
    *added = s.half == 0;
    if (*added) {
        s = key_slot{half, -1};
        ++t.used;
    }
    return s;
}

// The visits recorded for replay, by a key of their box, move, depth and
// the places of the boxes a visit reads (where they hold no cycle), or of
// all boxes.
struct replay_walk {
    bool on = false;                        // visits are recorded and replayed
    unsigned long long sum[2] = {0, 0};     // two sums of a hash of each box's place, less its place at the start
    reach_places reach;
    std::vector<replay_entry> entries;
    key_table keys;                         // the keys of the visits made since it replays
    std::vector<int> log;                   // the boxes moved since the first visit being recorded began, in order
    int recording = 0;                      // the visits being recorded
    std::vector<int> moves;                 // box, x, y of each box an entry moved
    std::vector<int> seen;                  // box: the last record that met it in the log
    int records = 0;
    long hits = 0;                          // the visits replayed
};

// The shifts (waves) that carried each box in a walk as the links read.  A
// wave is carried on only by the visits it walks, and a wave handed on
// within them is newer and over before they go on: so whenever a box is
// carried in a wave, or asked about, every newer wave that carried it is
// over, and is dropped.
struct carry_marks {
    std::vector<int> latest;             // box: its latest mark, or -1
    std::vector<std::array<int, 2>> at;  // a mark: the wave, and the box's mark before it (-1: none)
};

// True when box b was carried in wave, the marks of newer waves dropped.
bool carried_in(carry_marks &c, int b, int wave)
{
    int &latest = c.latest[b];
    while (latest >= 0 && c.at[latest][0] > wave) latest = c.at[latest][1];
    return latest >= 0 && c.at[latest][0] == wave;
}

// Marks box b carried in wave; false where it was already.
bool mark_carried(carry_marks &c, int b, int wave)
{
    if (carried_in(c, b, wave)) return false;
    c.at.push_back({wave, c.latest[b]});
    c.latest[b] = static_cast<int>(c.at.size()) - 1;
    return true;
}

// A walk of a move as the links read: each box walked again on each path
// that reaches it, its children carried by the shift it got (a child once for
// a shift handed on, however many boxes carry it) and the children that walk
// on walked with it in the order of their links, its related children
// aligned a run of links at a time and each walked with the offsets the run
// gave; cut at depth_limit.  A walk of a box shifted by nothing repeats one
// that changed nothing from no deeper, when nothing changed since, and is
// skipped.  It takes the steps it has left, and keeps each rectangle it
// changes to put back.  Once it has taken the steps it may take plainly it
// goes on replaying: a visit that carries in a shift of its own (or none)
// from places it was made from before, at the same depth and by the same
// move, leaves what it left then, without walking again; so does a visit of
// a box that carries nothing, by any move and in any shift.
struct read_walk {
    long steps_left = 0;
    long replay_steps = 0;                  // the steps it may take once it replays (relmove_read_steps_min,
                                            // relmove_small_replay_steps for a small reach)
    long hash_steps_left = 0;               // the steps left for the sums of what visits read
    bool on_trial = true;                   // it replays after all its plain steps
    int waves = 0;                          // shifts handed on so far
    int changes = 0;                        // shifts made and cuts noted so far
    carry_marks carried;                    // the shifts (waves) that carried each box
    std::vector<char> kept;                 // box: its rectangle kept in was
    std::vector<box_rec> was;               // box: its rectangle before the walk
    std::vector<int> changed;               // the boxes kept
    std::vector<carried_box> carried_here;  // the carries of the visits under way, the latest last
    std::vector<int> carry_slot;            // box: its place in carried_here at its latest carry
    std::vector<int> walk_order;            // the carried boxes the visits under way walk, by place
    std::vector<int> on_path;               // box: its visits under way
    int repeats = 0;                        // visits under way of a box under way already
    int cuts = 0;                           // visits cut at the depth limit that would shift a box
    std::vector<still_walk> still;          // box: its last visit shifted by nothing that changed nothing
    replay_walk replay;
};

// Empties r for a walk of a form of boxes boxes.
void start_replay(replay_walk &r, size_t boxes)
{
    r.on = false;
    r.sum[0] = r.sum[1] = 0;
    r.reach.indexed = false;
    r.entries.clear();
    clear_keys(r.keys);
    r.log.clear();
    r.moves.clear();
    r.seen.assign(boxes, 0);
    r.records = r.recording = 0;
    r.hits = 0;
}

// A walk that has taken all its plain steps and has replayed no visit
// within its first replay_trial_steps steps of replaying is left then: its
// visits do not come again from the same places, and the placement from the
// links takes over sooner.
const long replay_trial_steps = 25000;

// Lays out room for the records a replay of steps steps makes on a grid
// (an entry for some sixteen of its steps, a box moved for two, a key for
// eight, at most three quarters of the slots of the keys' table and of the
// table it grows into full, a mark of a box carried for sixteen): grown one
// doubling at a time, each copy touched fresh memory again, and on the first
// long replay of a run the pages touched cost as much as the replay itself.
// The room is kept from move to move, and pages never written cost nothing.
void reserve_replay(read_walk &w, long steps)
{
    replay_walk &r = w.replay;
    r.entries.reserve(static_cast<size_t>(steps / 16));
    r.moves.reserve(static_cast<size_t>(steps / 2));
    size_t slots = key_slots_min;
    while (3 * slots < 4 * static_cast<size_t>(steps / 8)) slots *= 2;
    r.keys.slots.reserve(slots);
    r.keys.spare.reserve(slots);
    w.carried.at.reserve(static_cast<size_t>(steps / 16));
}

// Takes n steps; false once they are spent.  The first time the plain
// walk's steps run out, the walk goes on replaying, with steps of its own.
bool spend(read_walk &w, long n)
{
    w.steps_left -= n;
    if (w.steps_left < 0 && !w.replay.on && relmove_replays) {
        w.replay.on = true;
        w.steps_left += w.replay_steps;
        reserve_replay(w, w.replay_steps);
    }
    if (w.replay.on && w.on_trial && w.replay.hits == 0 && w.steps_left < w.replay_steps - replay_trial_steps)
        return false;
    return w.steps_left >= 0;
}

// Keeps box c's rectangle as it was before the walk, once.
void keep_rect(read_walk &w, int c)
{
    if (w.kept[c]) return;
    w.kept[c] = 1;
    w.was[c] = box_table[c];
    w.changed.push_back(c);
}

// A hash of box c standing at (x, y), one of two (kind 0 or 1).
unsigned long long place_hash(int c, int x, int y, int kind)
{
    unsigned long long h = (static_cast<unsigned long long>(static_cast<unsigned>(c)) << 32 | static_cast<unsigned>(x)) ^
                           (static_cast<unsigned long long>(static_cast<unsigned>(y)) << (kind == 0 ? 17 : 29));
    h ^= kind == 0 ? 0x9e3779b97f4a7c15ULL : 0xc2b2ae3d27d4eb4fULL;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

// Box c, which stood at (x, y), has moved: the sums of places follow it, and
// the log and the hashes of what visits read once the walk replays.
void note_moved(read_walk &w, int c, int x, int y)
{
    replay_walk &r = w.replay;
    const box_rec &b = box_table[c];
    if (b.x == x && b.y == y) return;
    for (int kind = 0; kind < 2; ++kind) {
        const unsigned long long now = place_hash(c, b.x, b.y, kind);
        r.sum[kind] += now - (r.reach.indexed ? r.reach.own[c][kind] : place_hash(c, x, y, kind));
        if (r.reach.indexed) r.reach.own[c][kind] = now;
    }
    if (r.recording > 0) r.log.push_back(c);
}

// Shifts box c by (dx, dy) in the drawn range, its rectangle kept; the shift
// made in *sx, *sy.
void walk_shift(read_walk &w, int c, long long dx, long long dy, int *sx, int *sy)
{
    keep_rect(w, c);
    const int cut_was = cut_box, x = box_table[c].x, y = box_table[c].y;
    shift_in_range(c, dx, dy, sx, sy);
    note_moved(w, c, x, y);
    if (*sx != 0 || *sy != 0 || cut_box != cut_was) ++w.changes;
}

// Puts box c at (x, y), its rectangle kept.
void walk_place(read_walk &w, int c, int x, int y)
{
    keep_rect(w, c);
    const int was_x = box_table[c].x, was_y = box_table[c].y;
    shift_rect(box_table[c], x - was_x, y - was_y);
    note_moved(w, c, was_x, was_y);
}

bool walk_as_read(place_plan &p, read_walk &w, int i, int dx, int dy, int depth, int wave, bool own_wave);

// Carries the children of box i by (dx, dy) in wave, then walks those that
// walk on in the order of their links; false once the steps are spent.
bool carry_as_read(place_plan &p, read_walk &w, int i, const link_span links, int dx, int dy, int depth, int wave)
{
    const size_t here = w.carried_here.size(), order_here = w.walk_order.size();
    for (const link_entry &k : links) {
        bool walks_on = false;
        if (!carries(p, i, k, &walks_on)) continue;
        if (!mark_carried(w.carried, k.child, wave)) continue;
        int sx = 0, sy = 0;
        walk_shift(w, k.child, dx, dy, &sx, &sy);
        w.carry_slot[k.child] = static_cast<int>(w.carried_here.size());
        w.carried_here.push_back(carried_box{k.child, sx, sy, false});
    }
    const size_t end = w.carried_here.size();
    for (const link_entry &k : links) {
        bool walks_on = false;
        if (!carries(p, i, k, &walks_on) || !walks_on) continue;
        const size_t slot = static_cast<size_t>(w.carry_slot[k.child]);
        if (slot < here || slot >= end || w.carried_here[slot].box != k.child || w.carried_here[slot].queued) continue;
        w.carried_here[slot].queued = true;
        w.walk_order.push_back(static_cast<int>(slot));
    }
    for (size_t o = order_here; o < w.walk_order.size(); ++o) {
        const carried_box c = w.carried_here[static_cast<size_t>(w.walk_order[o])];
        if (!walk_as_read(p, w, c.box, c.sx, c.sy, depth + 1, wave, false)) return false;
    }
    w.carried_here.resize(here);
    w.walk_order.resize(order_here);
    return true;
}

// Aligns the related children of box i a run of links at a time, each
// child walked with the offsets its run gave; false once the steps are spent.
bool align_as_read(place_plan &p, read_walk &w, int i, const link_span links, int depth)
{
    int prev = -1, ax = 0, ay = 0;
    for (const link_entry &k : links) {
        if (!k.related) continue;
        if (prev != -1 && k.child != prev && !walk_as_read(p, w, prev, ax, ay, depth + 1, ++w.waves, true)) return false;
        if (k.child != prev) ax = ay = 0;
        prev = k.child;
        if (k.align == align_none) continue;
        const long long d = align_offset(i, k.child, k.align);
        const bool horizontal = axis_of(k.align) == 'x';
        int sx = 0, sy = 0;
        walk_shift(w, k.child, horizontal ? d : 0, horizontal ? 0 : d, &sx, &sy);
        if (horizontal) ax = sx;
        else ay = sy;
    }
    return prev == -1 || walk_as_read(p, w, prev, ax, ay, depth + 1, ++w.waves, true);
}

// True when a visit of box i, moved by (dx, dy) in wave, would shift a box:
// carry a child not carried in wave yet, or align a child that stands
// elsewhere than its relation asks.
bool would_shift(place_plan &p, read_walk &w, int i, const link_span links, int dx, int dy, int wave)
{
    for (const link_entry &k : links) {
        bool walks_on = false;
        if ((dx == 0 && dy == 0) || !carries(p, i, k, &walks_on)) continue;
        if (carried_in(w.carried, k.child, wave)) continue;
        const box_rec &c = box_table[k.child];
        if (delta_in_range(c.x, c.endx, dx) != 0 || delta_in_range(c.y, c.endy, dy) != 0) return true;
    }
    for (const link_entry &k : links) {
        if (!k.related || k.align == align_none) continue;
        const box_rec &c = box_table[k.child];
        const long long d = align_offset(i, k.child, k.align);
        if (axis_of(k.align) == 'x' ? delta_in_range(c.x, c.endx, d) != 0 : delta_in_range(c.y, c.endy, d) != 0) return true;
    }
    return false;
}

// A visit of box i that the depth limit cuts: where it would still shift a
// box, on a path that goes round a cycle of links, the box is named.
bool cut_as_read(place_plan &p, read_walk &w, int i, int dx, int dy, int wave)
{
    const link_span links = links_from(i);
    if (!spend(w, visit_steps(i))) return false;
    if (!would_shift(p, w, i, links, dx, dy, wave)) return true;
    ++w.cuts;
    if (cut_box < 0 && (w.repeats > 0 || w.on_path[i] > 0)) {
        note_cut(i, place_loop_text);
        ++w.changes;
    }
    return true;
}

// Visits box i, moved by (dx, dy) in wave, as the links read; false once the
// steps are spent.
bool visit_as_read(place_plan &p, read_walk &w, int i, int dx, int dy, int depth, int wave)
{
    const bool shifted = dx != 0 || dy != 0;
    const link_span links = links_from(i);
    if (!spend(w, visit_steps(i))) return false;
    const int changes = w.changes, cuts = w.cuts;
    if (w.on_path[i]++ > 0) ++w.repeats;
    if (shifted && !carry_as_read(p, w, i, links, dx, dy, depth, wave)) return false;
    if (!align_as_read(p, w, i, links, depth)) return false;
    if (--w.on_path[i] > 0) --w.repeats;
    if (!shifted && w.changes == changes && w.cuts == cuts) w.still[i] = still_walk{changes, depth};
    return true;
}

// True when a visit of box b reads the place of the child of its link k.
bool reads_child(place_plan &p, int b, const link_entry &k)
{
    bool walks_on = false;
    return k.related || carries(p, b, k, &walks_on);
}

// True when a visit of box b reads what a visit of the child of its link k
// reads (a box too deep to be walked is only visited where the depth limit
// cuts its visit, which reads the places of its children alone).
bool reads_reach(place_plan &p, int b, const link_entry &k) { return walked(p, b) && leads_on(p, b, k); }

// Sorts box i and what a visit of it reads, depth first on an explicit
// stack: known where that holds no cycle (with its height), else cyclic;
// the boxes and links read counted in r.work.
void sort_reach(place_plan &p, reach_places &r, int i)
{
    if (r.state[i] != reach_unknown) return;
    r.state[i] = reach_open;
    r.frames.push_back(reach_places::frame{i, links_from(i).begin(), 0, false});
    while (!r.frames.empty()) {
        reach_places::frame &f = r.frames.back();
        if (f.next != links_from(f.box).end()) {
            const link_entry &k = *f.next++;
            if (!reads_reach(p, f.box, k)) continue;
            const signed char s = r.state[k.child];
            if (s == reach_known) f.height = std::max(f.height, r.height[k.child] + 1);
            if (s == reach_open || s == reach_cyclic) f.cyclic = true;
            if (s != reach_unknown) continue;
            r.state[k.child] = reach_open;
            r.frames.push_back(reach_places::frame{k.child, links_from(k.child).begin(), 0, false});
            continue;
        }
        const reach_places::frame done = f;
        r.frames.pop_back();
        r.work += visit_steps(done.box);
        r.state[done.box] = done.cyclic ? reach_cyclic : reach_known;
        if (!done.cyclic) r.height[done.box] = done.height;
        if (r.frames.empty()) continue;
        reach_places::frame &parent = r.frames.back();
        parent.cyclic = parent.cyclic || done.cyclic;  // it reaches the cycle too
        parent.height = std::max(parent.height, done.height + 1);
    }
}

// Lists the boxes a visit of box a reads, each once, in r.reads.
void list_reach(place_plan &p, reach_places &r, int a)
{
    r.reads_at[a][0] = static_cast<int>(r.reads.size());
    const auto take = [&r, a](int b) {
        if (r.in_sum[b] == a) return;
        r.in_sum[b] = a;
        r.reads.push_back(b);
    };
    take(a);
    r.spread[a] = a;
    r.pending.assign(1, a);
    while (!r.pending.empty()) {
        const int b = r.pending.back();
        r.pending.pop_back();
        r.work += visit_steps(b);
        for (const link_entry &k : links_from(b)) {
            if (!reads_child(p, b, k)) continue;
            take(k.child);
            if (!reads_reach(p, b, k) || r.spread[k.child] == a) continue;
            r.spread[k.child] = a;
            r.pending.push_back(k.child);
        }
    }
    r.reads_at[a][1] = static_cast<int>(r.reads.size());
}

// Lays out r for a move of a form of boxes boxes: every box reached sorted,
// the sums of those of known reach made from the places now, and the
// readers of every box; false where that takes more than steps steps.
bool index_reach(place_plan &p, reach_places &r, size_t boxes, long steps)
{
    r.indexed = true;
    r.work = 0;
    r.state.assign(boxes, reach_unknown);
    r.height.resize(boxes);
    r.reads_at.resize(boxes);
    r.own.resize(boxes);
    for (size_t b = 0; b < boxes; ++b) {
        for (int kind = 0; kind < 2; ++kind) r.own[b][kind] = place_hash(static_cast<int>(b), box_table[b].x, box_table[b].y, kind);
    }
    for (const int b : p.reached) sort_reach(p, r, b);
    r.in_sum.assign(boxes, -1);
    r.spread.assign(boxes, -1);
    r.reads.clear();
    for (const int a : p.reached) {
        if (r.state[a] == reach_known) list_reach(p, r, a);
        if (r.work > steps) return false;
    }
    return true;
}

// The most boxes a move may reach for its replay to keep sums of the places
// each visit reads: past some thousands a walk too long to end plainly
// rarely ends replaying either, and laying out the sums would only put off
// the placement from the links.
const size_t reach_hashed_max = 2000;

// The two sums of the hashes of the places a visit of box i, of known
// reach, reads: made afresh each time a visit is looked up (far fewer boxes
// than the readers of every box a visit moves).
void sum_reach(reach_places &r, int i, unsigned long long *sum)
{
    unsigned long long s0 = 0, s1 = 0;
    for (int q = r.reads_at[i][0]; q < r.reads_at[i][1]; ++q) {
        const std::array<unsigned long long, 2> &h = r.own[r.reads[q]];
        s0 += h[0];
        s1 += h[1];
    }
    sum[0] = s0;
    sum[1] = s1;
    r.work += r.reads_at[i][1] - r.reads_at[i][0];
}

// The two sums that tell the places a visit of box i at depth reads: those
// of its reach where that holds no cycle (and the move reaches no more than
// reach_hashed_max boxes), else the sums of the places of all boxes; and the
// depth that tells the visit, -1 where the depth limit cuts none of its
// paths (it leaves the same from any depth that cuts none); false once the
// steps for the sums are spent.
bool visit_places(place_plan &p, read_walk &w, int i, int depth, unsigned long long *sum, int *key_depth)
{
    replay_walk &r = w.replay;
    const bool hashed = p.reached.size() <= reach_hashed_max;
    if (hashed && !r.reach.indexed && !index_reach(p, r.reach, p.depth.size(), w.hash_steps_left)) return false;
    const bool known = hashed && r.reach.state[i] == reach_known;
    sum[0] = r.sum[0];
    sum[1] = r.sum[1];
    if (known) sum_reach(r.reach, i, sum);
    *key_depth = known && depth + r.reach.height[i] + 1 < depth_limit ? -1 : depth;
    w.hash_steps_left -= r.reach.work;
    r.reach.work = 0;
    return w.hash_steps_left >= 0;
}

// The key of a visit of box i moved by (dx, dy) at depth from the places
// sum tells.
unsigned long long replay_key(const unsigned long long *sum, int i, int dx, int dy, int depth)
{
    unsigned long long h = sum[0];
    for (const long long v : {static_cast<long long>(i), static_cast<long long>(dx), static_cast<long long>(dy),
                              static_cast<long long>(depth)})
        h = (h ^ static_cast<unsigned long long>(v)) * 0x9e3779b97f4a7c15ULL;
    return h;
}

// True when entry e is the visit of box i moved by (dx, dy) at depth from
// the places sum tells, and leaves what the visit would leave now (what it
// names depends on the path to it only where the depth limit cut it, and
// matters only while no box is named; a box named stays named for the rest
// of the walk, so a visit that named one is met again only after, and what
// it named need not be kept).
bool replays(const unsigned long long *sum, const replay_entry &e, int i, int dx, int dy, int depth)
{
    if (e.box != i || e.dx != dx || e.dy != dy || e.depth != depth || e.sum[0] != sum[0] || e.sum[1] != sum[1])
        return false;
    return cut_box >= 0 || !e.cut;
}

// Leaves what entry e left.
void replay_entry_of(read_walk &w, const replay_entry &e)
{
    for (int m = e.moved; m < e.moved + 3 * e.moves; m += 3)
        walk_place(w, w.replay.moves[m], w.replay.moves[m + 1], w.replay.moves[m + 2]);
    if (e.changed) ++w.changes;  // a later walk skipped as still is skipped as after the visit
    if (e.cut) ++w.cuts;
}

// Records a visit that started from the places e.sum tells when the log
// held logged boxes: the boxes it moved; false once the steps are spent.
bool record_visit(read_walk &w, replay_entry e, unsigned long long key, size_t logged, int changes_was, int cuts_was)
{
    replay_walk &r = w.replay;
    if (!spend(w, static_cast<long>(r.log.size() - logged))) return false;
    const int record = ++r.records;
    e.moved = static_cast<int>(r.moves.size());
    for (size_t l = logged; l < r.log.size(); ++l) {
        const int b = r.log[l];
        if (r.seen[b] == record) continue;
        r.seen[b] = record;
        r.moves.insert(r.moves.end(), {b, box_table[b].x, box_table[b].y});
    }
    e.moves = static_cast<unsigned short>((static_cast<int>(r.moves.size()) - e.moved) / 3);
    e.changed = w.changes != changes_was;
    e.cut = w.cuts != cuts_was;
    bool added = false;
    key_slot &latest = slot_of(r.keys, key, &added);
    e.next = latest.entry;
    latest.entry = static_cast<int>(r.entries.size());
    r.entries.push_back(e);
    return true;
}

// Visits box i, moved by (dx, dy) in a shift of its own (or by none, or
// carrying nothing), as before from the same places when it can, else as the
// links read and recorded; false once the steps are spent.
bool replay_or_visit(place_plan &p, read_walk &w, int i, int dx, int dy, int depth, int wave)
{
    replay_walk &r = w.replay;
    unsigned long long sum[2];
    int key_depth = depth;
    if (!visit_places(p, w, i, depth, sum, &key_depth)) return false;
    const bool carrier = carries_any(p, i);  // a box that carries nothing visits alike whatever its shift
    const int kx = carrier ? dx : 0, ky = carrier ? dy : 0;
    const unsigned long long key = replay_key(sum, i, kx, ky, key_depth);
    bool added = false;
    const int latest = slot_of(r.keys, key, &added).entry;
    for (int e = latest; e >= 0; e = r.entries[e].next) {
        if (!replays(sum, r.entries[e], i, kx, ky, key_depth)) continue;
        const replay_entry &hit = r.entries[e];
        ++r.hits;
        ++relmove_replayed_visits;
        replay_entry_of(w, hit);
        return spend(w, 1 + hit.moves);
    }
    if (added) return visit_as_read(p, w, i, dx, dy, depth, wave);  // recorded only when met again
    const replay_entry e{{sum[0], sum[1]}, kx, ky, 0, -1, static_cast<unsigned short>(i), 0, static_cast<signed char>(key_depth), 0, 0};
    const size_t logged = r.log.size();
    const int changes_was = w.changes, cuts_was = w.cuts;
    ++r.recording;
    bool done = visit_as_read(p, w, i, dx, dy, depth, wave);
    --r.recording;
    done = done && record_visit(w, e, key, logged, changes_was, cuts_was);
    if (r.recording == 0) r.log.clear();  // no visit recorded reads it
    return done;
}

// Visits box i, moved by (dx, dy) in wave (a wave of its own with own_wave);
// false once the steps are spent.
bool walk_as_read(place_plan &p, read_walk &w, int i, int dx, int dy, int depth, int wave, bool own_wave)
{
    if (depth + 1 >= depth_limit) return cut_as_read(p, w, i, dx, dy, wave);
    const bool shifted = dx != 0 || dy != 0;
    if (!shifted && w.still[i].changes == w.changes && w.still[i].depth <= depth) return spend(w, 1);
    if (w.replay.on && (own_wave || !shifted || !carries_any(p, i))) return replay_or_visit(p, w, i, dx, dy, depth, wave);
    return visit_as_read(p, w, i, dx, dy, depth, wave);
}

// Walks the part a move of box m by (dx, dy) reaches as the links read, if
// that takes no more steps than it may; false when it would, the rectangles
// and the note of a cut as they were.
bool walk_part_as_read(place_plan &p, int m, int dx, int dy, int depth)
{
    long reach = 0;
    for (const int b : p.reached) reach += visit_steps(b);
    static read_walk w;  // kept from move to move: its tables are not laid out afresh
    const size_t boxes = p.depth.size();
    // a small reach, whose visits' places are hashed, may replay longer
    w.replay_steps = p.reached.size() <= reach_hashed_max ? relmove_small_replay_steps : relmove_read_steps_min;
    w.hash_steps_left = relmove_small_sum_steps;
    w.steps_left = std::min(relmove_read_steps_min + relmove_read_steps_per_link * reach, relmove_replay_from);
    w.on_trial = w.steps_left < relmove_replay_from;
    w.waves = w.changes = w.repeats = w.cuts = 0;
    w.carried.latest.assign(boxes, -1);
    w.carried.at.clear();
    w.kept.assign(boxes, 0);
    w.was.resize(boxes);
    w.changed.clear();
    w.carried_here.clear();
    w.carry_slot.assign(boxes, -1);
    w.walk_order.clear();
    w.on_path.assign(boxes, 0);
    w.still.assign(boxes, still_walk{-1, 0});
    start_replay(w.replay, boxes);
    mark_carried(w.carried, m, 0);
    const int cut_was = cut_box;
    const char *cut_text_was = cut_text;
    if (walk_as_read(p, w, m, dx, dy, depth, 0, true)) return true;
    for (const int c : w.changed) box_table[c] = w.was[c];
    cut_box = cut_was;
    cut_text = cut_text_was;
    return false;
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
    follow_move(i, dx, dy, 0);
    return g;
}

void propagate(int i, int dx, int dy)
{
    set_wait_cursor();
    move_scope scope(true);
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
    if (depth + 1 >= depth_limit || !valid_box(i)) return 0;
    move_scope scope;
    const size_t boxes = std::max(form_links_boxes(), i + 1);
    static place_plan p;  // kept from move to move: its tables are not laid out afresh
    p.reached.clear();
    p.members.clear();
    p.group_end.clear();
    p.cyclic.clear();
    p.cycle_steps = 0;
    p.depth.assign(boxes, -1);
    p.rank.assign(boxes, 0);
    p.kind.assign(boxes, carry_unread);
    p.carrier.assign(boxes, -1);
    p.way_x.assign(boxes, 0);
    p.way_y.assign(boxes, 0);
    p.carried_x.assign(boxes, 0);
    p.carried_y.assign(boxes, 0);
    p.inherit_x.assign(boxes, 0);
    p.inherit_y.assign(boxes, 0);
    p.walked_x.assign(boxes, 0);
    p.walked_y.assign(boxes, 0);
    p.group.assign(boxes, -1);
    p.way_x[i] = p.carried_x[i] = dx;
    p.way_y[i] = p.carried_y[i] = dy;
    reach_boxes(p, i, depth);
    if (walk_part_as_read(p, i, dx, dy, depth)) return 0;
    ++relmove_placed_moves;
    find_groups(p);
    walk_groups(p, i);
    return 0;
}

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
