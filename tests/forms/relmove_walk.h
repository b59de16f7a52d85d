// The carry and alignment walk of a move as it reads, on a copy of a form,
// the random forms it is compared on, and the comparison with the code: a
// move of box 0 in the form model against the walk, every box in the same
// place and the same note told.  Shared by the unit tests and the release
// check of 100,000 forms.
#ifndef VOK_TESTS_FORMS_RELMOVE_WALK_H
#define VOK_TESTS_FORMS_RELMOVE_WALK_H

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/model.h"
#include "forms/relmove.h"
#include "shell/codeout.h"
#include "shell/screens.h"
#include "shell/text.h"
#include "tests/support/capture_host.h"

namespace relmove_walk {

const long long drawn_lo = -32766, drawn_hi = 32767;  // the edges the FORM screen draws

// A link between boxes counted from the form's first.
struct walk_link {
    int from, to;
    const char *rel;
};

// A form: its boxes (rectangle x, y, endx, endy; kind K, HTML or TAG; on the
// current level or not) and links in link order; box 0 is moved by (dx, dy)
// or, with resize, widened and heightened by them.
struct walk_form {
    std::string family;
    std::vector<std::array<long long, 4>> rects;
    std::vector<std::string> kinds;
    std::vector<char> elsewhere;  // box: on another level
    std::vector<walk_link> links;
    bool resize = false;
    int dx = 0, dy = 0;
};

// The walk of a form: each visit of a box walks it anew, its children
// carried by the shift it got (each once for a shift, or wave, handed on) and
// those that walk on walked with it in the order of their links, then its
// related children aligned a run of links at a time and each walked with the
// offsets it got; every shift held in the drawn range; cut at depth 30.  A
// visit the depth limit cuts that would still shift a box, on a path round a
// cycle (a box twice on it), is the cut named; so is a shift the drawn range
// holds back, whichever comes first.  It gives up past step_cap steps (a box
// visited, each of its links read).
struct walk_state {
    walk_form form;
    std::vector<std::vector<int>> out;  // box: its links in link order
    int waves = 0;
    std::set<std::pair<int, int>> carried;  // a box and the wave that carried it
    std::vector<int> on_path;
    int repeats = 0;
    int cut_box = -1;
    bool loop_cut = false;  // the cut named is the depth limit's
    long steps = 0, step_cap = 0;
    bool gave_up = false;
};

inline long long held_in_range(long long lo, long long hi, long long d)
{
    if (d > 0) return std::max(0LL, std::min(d, drawn_hi - std::max(lo, hi)));
    if (d < 0) return std::min(0LL, std::max(d, drawn_lo - std::min(lo, hi)));
    return 0;
}

inline void note(walk_state &w, int b, bool loop)
{
    if (w.cut_box >= 0) return;
    w.cut_box = b;
    w.loop_cut = loop;
}

// Shifts box b by (dx, dy) as far as the drawn range lets it; the shift made.
inline std::pair<long long, long long> shift(walk_state &w, int b, long long dx, long long dy)
{
    std::array<long long, 4> &r = w.form.rects[static_cast<size_t>(b)];
    const long long sx = held_in_range(r[0], r[2], dx), sy = held_in_range(r[1], r[3], dy);
    if (sx != dx || sy != dy) note(w, b, false);
    r[0] += sx;
    r[2] += sx;
    r[1] += sy;
    r[3] += sy;
    return {sx, sy};
}

inline const walk_link &link_of(const walk_state &w, int l) { return w.form.links[static_cast<size_t>(l)]; }

inline bool on_level(const walk_state &w, int b) { return w.form.elsewhere[static_cast<size_t>(b)] == 0; }

inline bool carries(const walk_state &w, int i, const walk_link &k)
{
    const std::string &kind = w.form.kinds[static_cast<size_t>(i)];
    return (strcmp(k.rel, "on_set") == 0 || kind == "TAG" || kind == "HTML") && on_level(w, k.to);
}

inline bool walks_on(const walk_state &w, int i, const walk_link &k)
{
    return carries(w, i, k) && (strcmp(k.rel, "on_set") == 0 || w.form.kinds[static_cast<size_t>(i)] == "TAG");
}

inline bool related(const walk_link &k) { return k.rel[0] >= 'a' && k.rel[0] <= 'z'; }

// The offset relation k asks of its child, on axis x (else y); false for a
// relation of no place.
inline bool offset_of(const walk_state &w, const walk_link &k, long long *d, bool *x_axis)
{
    const std::array<long long, 4> &p = w.form.rects[static_cast<size_t>(k.from)];
    const std::array<long long, 4> &c = w.form.rects[static_cast<size_t>(k.to)];
    enum { x, y, endx, endy };
    const auto r = [&k](const char *name) { return strcmp(k.rel, name) == 0; };
    *x_axis = true;
    if (r("left_set")) *d = p[x] - c[x];
    else if (r("right_set")) *d = p[endx] - c[endx];
    else if (r("h_center")) *d = (p[x] + p[endx]) / 2 - (c[x] + c[endx]) / 2;
    else if (r("right_connect")) *d = p[endx] - c[x] - 1;
    else if (r("left_connect")) *d = p[x] - c[endx] + 1;
    else {
        *x_axis = false;
        if (r("top_set")) *d = p[y] - c[y];
        else if (r("bottom_set")) *d = p[endy] - c[endy];
        else if (r("v_center")) *d = (p[y] + p[endy]) / 2 - (c[y] + c[endy]) / 2;
        else if (r("bottom_connect")) *d = p[endy] - c[y] - 1;
        else if (r("top_connect")) *d = p[y] - c[endy] + 1;
        else return false;
    }
    return true;
}

// True when a visit of box i shifted by (dx, dy) in wave would shift a box.
inline bool would_shift(const walk_state &w, int i, long long dx, long long dy, int wave)
{
    for (const int l : w.out[static_cast<size_t>(i)]) {
        const walk_link &k = link_of(w, l);
        if ((dx == 0 && dy == 0) || !carries(w, i, k) || w.carried.count({k.to, wave}) != 0) continue;
        const std::array<long long, 4> &c = w.form.rects[static_cast<size_t>(k.to)];
        if (held_in_range(c[0], c[2], dx) != 0 || held_in_range(c[1], c[3], dy) != 0) return true;
    }
    for (const int l : w.out[static_cast<size_t>(i)]) {
        const walk_link &k = link_of(w, l);
        long long d = 0;
        bool x_axis = true;
        if (!related(k) || !offset_of(w, k, &d, &x_axis)) continue;
        const std::array<long long, 4> &c = w.form.rects[static_cast<size_t>(k.to)];
        if ((x_axis ? held_in_range(c[0], c[2], d) : held_in_range(c[1], c[3], d)) != 0) return true;
    }
    return false;
}

inline void visit(walk_state &w, int i, long long dx, long long dy, int depth, int wave)
{
    if (w.gave_up) return;
    w.steps += 1 + static_cast<long>(w.out[static_cast<size_t>(i)].size());
    if (w.steps > w.step_cap) {
        w.gave_up = true;
        return;
    }
    int &path = w.on_path[static_cast<size_t>(i)];
    if (depth + 1 >= 30) {
        if (would_shift(w, i, dx, dy, wave) && (w.repeats > 0 || path > 0)) note(w, i, true);
        return;
    }
    if (path++ > 0) ++w.repeats;
    if (dx != 0 || dy != 0) {
        std::vector<std::pair<int, std::pair<long long, long long>>> carried_here;
        for (const int l : w.out[static_cast<size_t>(i)]) {
            const walk_link &k = link_of(w, l);
            if (!carries(w, i, k) || !w.carried.insert({k.to, wave}).second) continue;
            carried_here.push_back({k.to, shift(w, k.to, dx, dy)});
        }
        std::set<int> walked;
        for (const int l : w.out[static_cast<size_t>(i)]) {
            const walk_link &k = link_of(w, l);
            if (!walks_on(w, i, k) || walked.count(k.to) != 0) continue;
            for (const auto &c : carried_here) {
                if (c.first != k.to) continue;
                walked.insert(k.to);
                visit(w, k.to, c.second.first, c.second.second, depth + 1, wave);
            }
        }
    }
    int prev = -1;
    long long ax = 0, ay = 0;
    for (const int l : w.out[static_cast<size_t>(i)]) {
        const walk_link &k = link_of(w, l);
        if (!related(k)) continue;
        if (prev != -1 && k.to != prev) visit(w, prev, ax, ay, depth + 1, ++w.waves);
        if (k.to != prev) ax = ay = 0;
        prev = k.to;
        long long d = 0;
        bool x_axis = true;
        if (!offset_of(w, k, &d, &x_axis)) continue;
        const std::pair<long long, long long> s = shift(w, k.to, x_axis ? d : 0, x_axis ? 0 : d);
        if (x_axis) ax = s.first;
        else ay = s.second;
    }
    if (prev != -1) visit(w, prev, ax, ay, depth + 1, ++w.waves);
    if (--path > 0) --w.repeats;
}

// The form after its move as the walk reads it; gave_up past step_cap.
inline walk_state walk_move(const walk_form &f, long step_cap)
{
    walk_state w;
    w.form = f;
    w.step_cap = step_cap;
    w.out.resize(f.rects.size());
    w.on_path.assign(f.rects.size(), 0);
    for (size_t l = 0; l < f.links.size(); ++l) w.out[static_cast<size_t>(f.links[l].from)].push_back(static_cast<int>(l));
    std::array<long long, 4> &m = w.form.rects[0];
    long long dx = f.dx, dy = f.dy;
    if (f.resize && dx == 0 && dy == 0) return w;  // no resize at all
    if (f.resize) {
        m[2] = std::max(m[2] + dx, m[0] + 12);
        m[3] = std::max(m[3] + dy, m[1] + 12);
        dx = dy = 0;
    } else {
        dx = std::max(dx, -m[0]);  // a move stops at 0
        dy = std::max(dy, -m[1]);
        m[0] += dx;
        m[2] += dx;
        m[1] += dy;
        m[3] += dy;
    }
    w.carried.insert({0, 0});
    visit(w, 0, dx, dy, 0, 0);
    return w;
}

// The CODE output the walk's cut asks for ("" for none).
inline std::string told_by(const walk_state &w)
{
    if (w.cut_box < 0) return "";
    char text[200];
    format_text(text, sizeof text,
                w.loop_cut ? "★矩形(%s[])の位置関係の連鎖が終わらないので打ち切りました\r\n"
                           : "★矩形(%s[])の位置関係が表示範囲を越えるので打ち切りました\r\n",
                w.form.kinds[static_cast<size_t>(w.cut_box)].c_str());
    return text;
}

inline std::string rect_text(const std::array<long long, 4> &r)
{
    return std::to_string(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2]) + "," + std::to_string(r[3]);
}

// How the model moves a form: with a ladder of rungs below box 0 (none for
// 0), its walk replaying visits from replay_from steps on, or never
// (replays false: a walk past its steps placed from the links).
struct model_move {
    int rungs = 0;
    long replay_from = LONG_MAX;
    bool replays = true;
    bool every_family = false;  // with rungs, the forms of no cycle of every family (else as compare_forms says)
};

// Puts the form in the model (boxes from the form's first, links in the
// order given) and moves or resizes box 0 as the code does, its walk
// replaying as how says (its rungs aside); the rectangles it leaves, then
// the CODE output.
inline std::vector<std::string> move_in_model(const walk_form &f, model_move how = {})
{
    forms_reset_all();
    form_alloc();
    relmove_replay_from = how.replay_from;
    relmove_replays = how.replays;
    capture::edit_text(code_out_hwnd).clear();
    for (size_t b = 0; b < f.rects.size(); ++b) {
        box_rec &r = box_table[form_num];
        r = box_rec{};
        copy_bounded(r.kind, sizeof r.kind, f.kinds[b].c_str());
        r.x = static_cast<int>(f.rects[b][0]);
        r.y = static_cast<int>(f.rects[b][1]);
        r.endx = static_cast<int>(f.rects[b][2]);
        r.endy = static_cast<int>(f.rects[b][3]);
        box_level[form_num++] = f.elsewhere[b] ? cur_level + 1 : cur_level;
    }
    for (const walk_link &k : f.links) {
        link_rec &l = link_table[l_num++];
        l.from = k.from;
        l.to = k.to;
        copy_bounded(l.name, sizeof l.name, k.rel);
    }
    if (f.resize) resize_box(0, f.dx, f.dy);
    else shift_box(0, f.dx, f.dy);
    std::vector<std::string> after;
    for (size_t b = 0; b < f.rects.size(); ++b) {
        const box_rec &r = box_table[b];
        after.push_back(rect_text({r.x, r.y, r.endx, r.endy}));
    }
    after.push_back(capture::edit_text(code_out_hwnd));
    return after;
}

// A ladder of boxes below box 0 of a form of boxes boxes: each rung's two
// boxes lead on to both boxes of the next, and the last rung's two, which
// stand apart, align one box last, each its own way.  The walk as it reads
// walks the last rung 2^20 times, each visit moving that box, far more than
// the steps a plain walk may take: the move is replayed (or placed from the
// links), and the ladder moves nothing of the form.
inline walk_form ladder_below(const walk_form &f, int rungs = 20)
{
    walk_form with = f;
    const int first = static_cast<int>(f.rects.size());
    for (int k = 0; k < 2 * rungs; ++k) with.rects.push_back({1000 + 100 * (k % 2), 1000, 1012 + 100 * (k % 2), 1012});
    with.rects.push_back({500, 500, 512, 512});
    with.links.push_back({0, first, "under_pos"});
    with.links.push_back({0, first + 1, "under_pos"});
    for (int r = 0; r + 1 < rungs; ++r) {
        for (int from : {first + 2 * r, first + 2 * r + 1}) {
            with.links.push_back({from, first + 2 * r + 2, "under_pos"});
            with.links.push_back({from, first + 2 * r + 3, "under_pos"});
        }
    }
    with.links.push_back({first + 2 * rungs - 2, first + 2 * rungs, "left_set"});
    with.links.push_back({first + 2 * rungs - 1, first + 2 * rungs, "left_set"});
    with.kinds.resize(with.rects.size(), "K");
    with.elsewhere.resize(with.rects.size(), 0);
    return with;
}

// What the comparison of a form found.
enum outcome {
    same,       // the code placed every box as the walk and told what it tells
    differs,    // it did not
    too_long,   // the walk ran past its steps: not compared
};

// The form compared: where the walk ends within step_cap steps (no more than
// the code's walk may take), the model's rectangles and note against the
// walk's; *why names the first difference.  With rungs, the model moves the
// form with a ladder of that many rungs below box 0, past the steps of any
// plain walk: the walk replays.
inline outcome compare(const walk_form &f, long step_cap, std::string *why, model_move how = {})
{
    const walk_state w = walk_move(f, step_cap);
    if (w.gave_up) return too_long;
    const std::vector<std::string> got = move_in_model(how.rungs > 0 ? ladder_below(f, how.rungs) : f, how);
    for (size_t b = 0; b < f.rects.size(); ++b) {
        const std::string want = rect_text(w.form.rects[b]);
        if (got[b] != want) {
            *why = "box " + std::to_string(b) + ": " + got[b] + " for " + want;
            return differs;
        }
    }
    if (got.back() != told_by(w)) {
        *why = "told \"" + got.back() + "\" for \"" + told_by(w) + "\"";
        return differs;
    }
    return same;
}

// The form as text: its boxes, links and move.
inline std::string form_text(const walk_form &f)
{
    std::string text = f.family + ":";
    for (size_t b = 0; b < f.rects.size(); ++b) {
        text += " " + std::to_string(b) + "=" + f.kinds[b] + (f.elsewhere[b] ? "'" : "") + "{" + rect_text(f.rects[b]) + "}";
    }
    for (const walk_link &k : f.links) text += " " + std::to_string(k.from) + ">" + std::to_string(k.to) + " " + k.rel;
    return text + (f.resize ? ", resized by " : ", moved by ") + std::to_string(f.dx) + "," + std::to_string(f.dy);
}

// The form form_text wrote (a difference the check printed, pasted as a
// case); the relation names are those random_rel draws.
inline walk_form parse_form(const std::string &text)
{
    static const char *const names[] = {"on_set",         "left_set",    "right_set",   "top_set",    "bottom_set",
                                        "h_center",       "v_center",    "right_connect", "left_connect",
                                        "bottom_connect", "top_connect", "under_pos",   "SET",        "ANY"};
    walk_form f;
    const size_t colon = text.find(':');
    f.family = text.substr(0, colon);
    std::vector<std::string> words;
    for (size_t at = colon + 1; at < text.size();) {
        const size_t word = text.find_first_not_of(' ', at), stop = std::min(text.find(' ', word), text.size());
        words.push_back(text.substr(word, stop - word));
        at = stop;
    }
    for (size_t k = 0; k < words.size() && words[k] != "moved" && words[k] != "resized"; ++k) {
        const std::string &w = words[k];
        if (w.find('=') != std::string::npos) {
            const size_t brace = w.find('{');
            f.kinds.push_back(w.substr(w.find('=') + 1, brace - w.find('=') - 1));
            f.elsewhere.push_back(f.kinds.back().back() == '\'');
            if (f.elsewhere.back()) f.kinds.back().pop_back();
            std::array<long long, 4> r{};
            sscanf(w.c_str() + brace, "{%lld,%lld,%lld,%lld}", &r[0], &r[1], &r[2], &r[3]);
            f.rects.push_back(r);
        } else if (w.find('>') != std::string::npos && k + 1 < words.size()) {
            std::string name = words[++k];
            if (!name.empty() && name.back() == ',') name.pop_back();
            const char *const *n = std::find(std::begin(names), std::end(names), name);
            f.links.push_back({atoi(w.c_str()), atoi(w.c_str() + w.find('>') + 1), n == std::end(names) ? "ANY" : *n});
        }
    }
    f.resize = text.find(", resized by ") != std::string::npos;
    sscanf(text.c_str() + text.rfind(' ') + 1, "%d,%d", &f.dx, &f.dy);
    return f;
}

// A smallest form that still differs: links dropped one at a time while it
// does, then the boxes no link names from the end.
inline walk_form shrink(walk_form f, long step_cap, model_move how)
{
    std::string why;
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t l = 0; l < f.links.size(); ++l) {
            walk_form less = f;
            less.links.erase(less.links.begin() + static_cast<long>(l));
            if (compare(less, step_cap, &why, how) != differs) continue;
            f = less;
            dropped = true;
            break;
        }
    }
    for (;;) {
        const int last = static_cast<int>(f.rects.size()) - 1;
        const bool named =
            std::any_of(f.links.begin(), f.links.end(), [last](const walk_link &k) { return k.from == last || k.to == last; });
        if (last <= 0 || named) break;
        f.rects.pop_back();
        f.kinds.pop_back();
        f.elsewhere.pop_back();
    }
    return f;
}

// The size walk's rules as they read, on a copy of a form: a walk of a box
// runs again each time the walk reaches it, cut only at depth 30.  It gives
// up past the steps a move may take (a box walked, a link of it read, as
// the code counts them) or when an edge leaves the drawn range.  Plain
// arrays: it runs millions of steps under the sanitizers.
const int literal_boxes = 6, literal_links = 8;
const char *const size_rels[] = {"wide_same",  "height_same", "same",       "left_same",
                                 "right_same", "top_same",    "bottom_same"};
enum { rule_wide_same, rule_height_same, rule_same, rule_left_same, rule_right_same, rule_top_same, rule_bottom_same };

struct literal_size_walk {
    int n = 0;                              // boxes
    long long rects[literal_boxes][4];      // x, y, endx, endy
    int link_count = 0;
    walk_link links[literal_links];
    int out[literal_boxes][literal_links];  // box: its links in link order, as indexes into links
    int out_count[literal_boxes];
    int rel[literal_links];                 // links: the index of the name in size_rels
    long walks = 0, steps = 0;
    long step_cap = relmove_size_step_max;  // the steps it gives up after
    bool gave_up = false;
};

inline void literal_size_rule(literal_size_walk &w, int from, int to, int rel)
{
    const long long *p = w.rects[from];
    long long *c = w.rects[to];
    enum { x, y, endx, endy };
    if (rel == rule_wide_same || rel == rule_same) c[endx] = c[x] + (p[endx] - p[x]);
    if (rel == rule_height_same || rel == rule_same) c[endy] = c[y] + (p[endy] - p[y]);
    if (rel == rule_left_same && p[x] + 8 < c[endx]) c[x] = p[x];
    if (rel == rule_right_same && c[x] + 8 < p[endx]) c[endx] = p[endx];
    if (rel == rule_top_same && p[y] + 8 < c[endy]) c[y] = p[y];
    if (rel == rule_bottom_same && c[y] + 8 < p[endy]) c[endy] = p[endy];
    for (int e = 0; e < 4; ++e) {
        if (c[e] < drawn_lo || c[e] > drawn_hi) w.gave_up = true;
    }
}

inline void literal_follow_size(literal_size_walk &w, int i, int depth)
{
    if (depth + 1 >= 30 || w.gave_up) return;
    if (++w.steps > w.step_cap) {
        w.gave_up = true;
        return;
    }
    ++w.walks;
    int prev = -1;
    for (int k = 0; k < w.out_count[i]; ++k) {
        if (++w.steps > w.step_cap) w.gave_up = true;
        if (w.gave_up) return;
        const int l = w.out[i][k], to = w.links[l].to;
        if (prev != -1 && to != prev) literal_follow_size(w, prev, depth + 1);
        prev = to;
        literal_size_rule(w, i, to, w.rel[l]);
    }
    if (prev != -1) literal_follow_size(w, prev, depth + 1);
}

// Box i of a form resized by (dw, dh) as the walk as it reads does it.
inline void literal_resize(literal_size_walk &w, int i, int dw, int dh)
{
    for (int b = 0; b < w.n; ++b) w.out_count[b] = 0;
    for (int l = 0; l < w.link_count; ++l) {
        const walk_link &k = w.links[l];
        w.out[k.from][w.out_count[k.from]++] = l;
        w.rel[l] = static_cast<int>(std::find_if(std::begin(size_rels), std::end(size_rels),
                                                 [&k](const char *r) { return strcmp(r, k.rel) == 0; }) -
                                    std::begin(size_rels));
    }
    long long *sized = w.rects[i];
    sized[2] = std::max(sized[2] + dw, sized[0] + 12);
    sized[3] = std::max(sized[3] + dh, sized[1] + 12);
    literal_follow_size(w, i, 0);
}

inline bool has_link_cycle(int n, const std::vector<walk_link> &links)
{
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n));
    for (const walk_link &k : links) reach[k.from][k.to] = true;
    for (int m = 0; m < n; ++m) {
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) reach[a][b] = reach[a][b] || (reach[a][m] && reach[m][b]);
        }
    }
    for (int a = 0; a < n; ++a) {
        if (reach[a][a]) return true;
    }
    return false;
}

// A form of 2-6 boxes and 1-8 size links between them.
inline literal_size_walk random_size_form(std::mt19937 &rng)
{
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    literal_size_walk w;
    w.n = 2 + pick(literal_boxes - 1);
    for (int b = 0; b < w.n; ++b) {
        const long long x = pick(400), y = pick(400);
        const long long r[4] = {x, y, x + 12 + pick(200), y + 12 + pick(200)};
        std::copy(r, r + 4, w.rects[b]);
    }
    w.link_count = 1 + pick(literal_links);
    for (int k = 0; k < w.link_count; ++k) {
        const int from = pick(w.n), to = (from + 1 + pick(w.n - 1)) % w.n;
        w.links[k] = walk_link{from, to, size_rels[pick(7)]};
    }
    return w;
}

inline std::string size_rect_text(const long long *e)
{
    return std::to_string(e[0]) + "," + std::to_string(e[1]) + "," + std::to_string(e[2]) + "," + std::to_string(e[3]);
}

// What the comparison of size walks found.
struct size_tally {
    int compared = 0, cyclic = 0, long_walks = 0, differ = 0;
    std::vector<std::string> differences;  // the first few
};

// Resizes a box of forms random forms from seed, their links in the order
// drawn and reversed, in the model and as the walk as it reads does it:
// where that walk finishes within step_cap steps and the drawn range, every
// rectangle the same and nothing told.  Walks of more than long_walk boxes
// are counted.
inline size_tally compare_size_forms(unsigned seed, int forms, long step_cap, long long_walk)
{
    std::mt19937 rng(seed);
    size_tally t;
    for (int form = 0; form < forms; ++form) {
        const literal_size_walk drawn = random_size_form(rng);
        const int n = drawn.n;
        const int resized = static_cast<int>(rng() % static_cast<unsigned>(n));
        const int dw = static_cast<int>(rng() % 41) - 20, dh = static_cast<int>(rng() % 41) - 20;
        for (bool reversed : {false, true}) {
            literal_size_walk w = drawn;
            if (reversed) std::reverse(w.links, w.links + w.link_count);
            w.step_cap = step_cap;
            if (dw == 0 && dh == 0) continue;
            walk_form f;
            for (int b = 0; b < n; ++b) f.rects.push_back({w.rects[b][0], w.rects[b][1], w.rects[b][2], w.rects[b][3]});
            f.kinds.assign(static_cast<size_t>(n), "K");
            f.elsewhere.assign(static_cast<size_t>(n), 0);
            f.links.assign(w.links, w.links + w.link_count);
            f.resize = true;
            f.dx = dw;
            f.dy = dh;
            f.family = "sizes";
            literal_resize(w, resized, dw, dh);
            if (w.gave_up) continue;
            if (resized != 0) {  // the model resizes box 0: the resized box first
                std::swap(f.rects[0], f.rects[static_cast<size_t>(resized)]);
                for (walk_link &k : f.links) {
                    for (int *end : {&k.from, &k.to}) *end = *end == 0 ? resized : *end == resized ? 0 : *end;
                }
                std::swap(w.rects[0], w.rects[resized]);
            }
            const std::vector<std::string> got = move_in_model(f);
            std::string why;
            for (int b = 0; b < n && why.empty(); ++b) {
                if (got[static_cast<size_t>(b)] != size_rect_text(w.rects[b]))
                    why = "box " + std::to_string(b) + ": " + got[static_cast<size_t>(b)] + " for " + size_rect_text(w.rects[b]);
            }
            if (why.empty() && !got.back().empty()) why = "told " + got.back();
            ++t.compared;
            if (has_link_cycle(n, std::vector<walk_link>(f.links.begin(), f.links.end()))) ++t.cyclic;
            if (w.walks > long_walk) ++t.long_walks;
            if (why.empty()) continue;
            ++t.differ;
            if (t.differences.size() < 10) t.differences.push_back(form_text(f) + "\n  " + why);
        }
    }
    return t;
}

// The families of random forms.
enum family {
    acyclic,        // links from each box to later ones only
    self_linked,    // acyclic, and boxes linked to themselves
    cyclic,         // links in any direction
    html_and_tag,   // any direction, HTML and TAG boxes among them, some boxes on another level
    long_chain,     // a chain of 30-45 links from box 0, with links across
    ladder,         // rungs of two boxes, each leading on to both of the next
    grid,           // each box below the boxes on its left, above it and above on the left
    family_count,
};

inline const char *family_name(int fam)
{
    static const char *const names[] = {"acyclic", "self-links", "cycles", "HTML/TAG", "chain", "ladder", "grid"};
    return names[fam];
}

// A random relation name: carries, alignments on either axis, a relation of
// no place that leads the walk on, and an upper-case name that leads nowhere
// (but an HTML or TAG box carries by it).
inline const char *random_rel(std::mt19937 &rng)
{
    static const char *const rels[] = {"on_set",       "on_set",        "left_set",       "right_set",
                                       "top_set",      "bottom_set",    "h_center",       "v_center",
                                       "right_connect", "left_connect", "bottom_connect", "top_connect",
                                       "under_pos",    "SET"};
    return rels[rng() % (sizeof rels / sizeof rels[0])];
}

// A random form of a family, 2 to 60 boxes; duplicate links and links in any
// order come with every family, boxes near the drawn range's edges now and
// then.  Grown, a ladder has twice that many rungs more and a grid that many
// more boxes a side.
inline walk_form random_form(std::mt19937 &rng, int fam, int grown = 0)
{
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    walk_form f;
    f.family = family_name(fam);
    int n = 2 + pick(9);
    if (fam == long_chain) n = 31 + pick(16);
    if (fam == ladder) n = 1 + 2 * (2 + pick(12) + 2 * grown);
    const int side = 2 + pick(6) + grown;
    if (fam == grid) n = side * side;
    if (pick(8) == 0 && fam < long_chain) n = 11 + pick(50);
    const long long reach = pick(6) == 0 ? 32700 : 400;
    for (int b = 0; b < n; ++b) {
        const long long x = pick(static_cast<int>(reach)), y = pick(static_cast<int>(reach));
        f.rects.push_back({x, y, x + 12 + pick(60), y + 12 + pick(60)});
        const int k = pick(6);
        f.kinds.push_back(fam == html_and_tag && k == 0 ? "HTML" : fam == html_and_tag && k == 1 ? "TAG" : "K");
        f.elsewhere.push_back(fam == html_and_tag && pick(6) == 0 && b > 0);
    }
    const auto add = [&f, &rng](int from, int to) { f.links.push_back({from, to, random_rel(rng)}); };
    if (fam == acyclic || fam == self_linked) {
        for (int k = 1 + pick(2 * n); k > 0; --k) {
            const int from = pick(n - 1);
            add(from, from + 1 + pick(n - 1 - from));
        }
        if (fam == self_linked) {
            for (int k = 1 + pick(2); k > 0; --k) {
                const int b = pick(n);
                add(b, b);
            }
        }
    } else if (fam == cyclic || fam == html_and_tag) {
        for (int k = 1 + pick(2 * n); k > 0; --k) add(pick(n), pick(n));
    } else if (fam == long_chain) {
        for (int b = 0; b + 1 < n; ++b) add(b, b + 1);
        for (int k = pick(4); k > 0; --k) add(pick(n), pick(n));
    } else if (fam == ladder) {
        add(0, 1);
        add(0, 2);
        for (int r = 1; r + 2 < n; r += 2) {
            for (const int from : {r, r + 1}) {
                add(from, r + 2);
                add(from, r + 3);
            }
        }
    } else {
        for (int b = 1; b < n; ++b) {
            const int row = b / side, col = b % side;
            if (col > 0) add(b - 1, b);
            if (row > 0) add(b - side, b);
            if (row > 0 && col > 0) add(b - side - 1, b);
        }
    }
    for (int k = pick(3); k > 0 && !f.links.empty(); --k) f.links.push_back(f.links[static_cast<size_t>(pick(static_cast<int>(f.links.size())))]);
    if (pick(2) == 0) std::shuffle(f.links.begin(), f.links.end(), rng);
    f.resize = pick(4) == 0;
    f.dx = pick(41) - 20;
    f.dy = pick(41) - 20;
    if (pick(10) == 0) f.dx = pick(2) == 0 ? -500 : 32000;
    return f;
}

// The figures of a run of forms.
struct tally {
    long tried[family_count] = {}, compared[family_count] = {}, differ[family_count] = {}, cut[family_count] = {};
    long placed[family_count] = {};  // of those compared, the moves the model placed from the links
    std::vector<std::string> differences;  // each with its smallest form, the first few
};

// Compares forms forms from seed, the families in turn; the walk gives up
// past step_cap steps (no more than the code's walk of a move may take).
// The model moves each form as how says; with a ladder below box 0, the
// forms of no cycle alone (acyclic and ladders, or where the walk does not
// replay or every_family asks, of every family those that hold no cycle of
// links): a cycle
// through box 0 would walk the ladder again, where a box of it that moves at
// every visit names the cut.  Grown, the ladders and grids alone are drawn,
// grown by that much, and each difference is printed with its whole form.
inline tally compare_forms(unsigned seed, long forms, long step_cap, model_move how = {}, int grown = 0)
{
    std::mt19937 rng(seed);
    tally t;
    for (long n = 0; n < forms; ++n) {
        const int fam = static_cast<int>(n % family_count);
        if (grown > 0 && fam != ladder && fam != grid) continue;
        const walk_form f = random_form(rng, fam, grown);
        if (how.rungs > 0 && (how.replays && !how.every_family ? fam != acyclic && fam != ladder
                                                               : has_link_cycle(static_cast<int>(f.rects.size()), f.links)))
            continue;  // a cycle walks the ladder again
        std::string why;
        ++t.tried[fam];
        const long placed_before = relmove_placed_moves;
        const outcome o = compare(f, step_cap, &why, how);
        if (o == too_long) continue;
        ++t.compared[fam];
        if (relmove_placed_moves != placed_before) ++t.placed[fam];
        if (o == same) {
            if (capture::edit_text(code_out_hwnd).find("連鎖") != std::string::npos) ++t.cut[fam];
            continue;
        }
        ++t.differ[fam];
        if (t.differences.size() >= 10) continue;
        const walk_form least = grown > 0 ? f : shrink(f, step_cap, how);  // a grown form's walks take too long
        compare(least, step_cap, &why, how);
        t.differences.push_back(form_text(least) + "\n  " + why);
    }
    return t;
}

}  // namespace relmove_walk

#endif
