// Flow-node records: construction from template runs, navigation, captions.
#include "analyser/flow_nodes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyser/anal_host.h"
#include "analyser/failures.h"
#include "analyser/flow_grid.h"
#include "analyser/startup_tables.h"
#include "shell/codeout.h"
#include "shell/sjis.h"
#include "shell/text.h"
#include "shell/trace_log.h"

// Builds the flow chart's node records in cbp by copying fixed template runs through get_cb, which
// turns each template's relative branch offsets into absolute indices and points a parent at its
// first child. The navigation functions walk these records by their next-mode, branch and parent
// fields, passing through containers and end records, and each of their loops is bounded by cb_num
// steps. Captions come from a piece table chosen between a narrow and a wide set, while a record's
// disp holds both flag bits and a caption code. Record rows are allocated on first use and reused
// across runs, and cbp_rows marks how far allocation reached.
cb *cbp[cb_cap];
int cb_num;
// -2 marks no current record; cur_cb_line reports it as -2.
int cur_cb = -2;
// The caption piece index cb_caption last returned, 0 when it returned a numbered caption.
int last_caption_code;
// Nonzero switches loop_back_cb to its wide handling of for and while leave records.
int flow_wide;

#define PIECES_INIT { \
    {"    ", "1111", "～～", "-─-", "4444", " ┌-", "-┐ ", "-┬-", "....", " └-", "-┘ ", "-┴-", " │ ", " ├-", \
     "-┤ ", "-┼-", "%3d^", "%3dv", ">%-3d", "逆戻", "%3d%c"}, \
    {"      ", "111111", "～～～", "━━━", "444444", "  ┏━", "━┓  ", "━┳━", "......", "  ┗━", "━┛  ", "━┻━", \
     "  ┃  ", "  ┣━", "━┫  ", "━╋━", "%3d↑ ", "%3d↓ ", "━>%-3d", "逆戻る", "%3d%c%c%c"}, \
}

namespace {

// Pristine copy of the pieces; reset_flow_pieces restores flow_pieces from it after
// use_pc98_pieces has rewritten them in place.
const char original_pieces[2][piece_count][piece_size] = PIECES_INIT;
int cbp_rows;  // every record of cbp stands below this row

}  // namespace

char flow_pieces[2][piece_count][piece_size] = PIECES_INIT;
// Starts at the narrow set; select_pieces and reset_flow_pieces move it.
const char (*caption_tbl)[piece_size] = flow_pieces[0];

// Each template record gives kind, mode, next-mode, display bits and a branch offset relative to
// its own index; every other field starts at zero, so get_cb gives each record the run's parent.
#define R(t, m, n, disp, branch) {t, m, (unsigned char)(disp), n, branch, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}

const cb tpl_head[4] = {
    R(kind_head, mode_loop_test, next_by_mode, 0, 1),
    R(kind_head, mode_action, next_index, 0, 0),
    R(kind_head, mode_container, next_index, 0, 0),
    R(kind_head, mode_end, next_by_mode, 0, 0)
};
const cb tpl_block[1] = {R(kind_slot, mode_container, next_index, 0, 0)};
const cb tpl_break[1] = {R(kind_break, mode_action, next_by_mode, 0, 0)};
const cb tpl_continue[1] = {R(kind_continue, mode_leave, next_by_mode, 0, 0)};
const cb tpl_goto[1] = {R(kind_goto, mode_container, next_by_mode, 0, 0)};
const cb tpl_return[1] = {R(kind_return, mode_leave, next_by_mode, 0, 0)};
const cb tpl_exit[1] = {R(kind_else, mode_leave, next_by_mode, 0, 0)};
const cb tpl_abort[1] = {R(kind_abort, mode_leave, next_by_mode, 0, 0)};
// The leave record's branch -2 becomes the index two back, the loop-head placeholder at the start
// of the run.
const cb tpl_do[4] = {
    R(kind_do, mode_placeholder, next_index, disp_loop_head, 0),
    R(kind_do, mode_container, next_index, disp_loop_body, 0),
    R(kind_do, mode_leave, next_index, 0, -2),
    R(kind_do, mode_end, next_by_mode, 0, 0)
};
const cb tpl_for[5] = {
    R(kind_for, mode_action, next_index, 0, 0),
    R(kind_for, mode_loop_test, next_index, disp_loop_head, 3),
    R(kind_for, mode_container, next_index, disp_loop_body, 0),
    R(kind_for, mode_leave, next_by_mode, 0, -2),
    R(kind_for, mode_end, next_by_mode, 0, 0)
};
#define LOOP4(k) { \
    R(k, mode_loop_test, next_index, disp_loop_head, 3), \
    R(k, mode_container, next_index, disp_loop_body, 0), \
    R(k, mode_leave, next_by_mode, 0, -2), \
    R(k, mode_end, next_by_mode, 0, 0)}
const cb tpl_while[4] = LOOP4(kind_while);
const cb tpl_try[4] = LOOP4(kind_try);
const cb tpl_catch[4] = LOOP4(kind_catch);
const cb tpl_sync[4] = LOOP4(kind_sync);
const cb tpl_finally[4] = LOOP4(kind_finally);
// The decision's branch 3 lands on the run's fourth record, the placeholder that follows the true
// path's end record.
#define IF5 { \
    R(kind_if, mode_decision, next_index, 0, 3), \
    R(kind_if, mode_container, next_index, 0, 0), \
    R(kind_if, mode_end, next_by_mode, 0, 0), \
    R(kind_if, mode_placeholder, next_index, 0, 0), \
    R(kind_if, mode_end, next_by_mode, 0, 0)}
const cb tpl_if[5] = IF5;
const cb tpl_elseif[5] = IF5;
const cb tpl_else[3] = {
    R(kind_else, mode_placeholder, next_index, 0, 0),
    R(kind_else, mode_container, next_index, 0, 0),
    R(kind_else, mode_end, next_by_mode, 0, 0)
};
const cb tpl_switch_head[1] = {R(kind_case, mode_container, next_by_mode, 0, 2)};
// The container's branch 2 points past its own two-record run to the record that follows it.
const cb tpl_case[2] = {
    R(kind_case, mode_container, next_by_mode, 0, 2),
    R(kind_abort, mode_decision, next_index, 0, 0)
};
const cb tpl_default[2] = {
    R(kind_case, mode_container, next_by_mode, 0, 2),
    R(kind_default, mode_decision, next_index, 0, 0)
};
const cb tpl_switch_end[3] = {
    R(kind_else, mode_end, next_by_mode, 0, 0),
    R(kind_else, mode_placeholder, next_index, 0, 0),
    R(kind_else, mode_end, next_by_mode, 0, 0)
};
const cb tpl_switch_end_default[1] = {R(kind_else, mode_end, next_by_mode, 0, 0)};
const cb tpl_other[1] = {R(kind_single, mode_action, next_by_mode, 0, 0)};

#undef R
#undef PIECES_INIT
#undef LOOP4
#undef IF5

namespace {

// Reports the run and the offending parent, then aborts with the given code.
void node_stop(const cb *run, int n, int parent, int code)
{
    dev_printf("get_cb(num(%d:%c%c%c[%s]) was called by illegal parent(%d) cb_num(%d) cb_size(%d)\n", n, run[0].t,
               run[0].m, run[0].n, disp_bits_str(run[0].disp), parent, cb_num, cb_size);
    anal_trace_on = 1;
    anal_abort(code);
}

void node_overflow()
{
    dev_printf("メモリが確保出来ません cb_num(%d)\n", cb_num);
    anal_trace_on = 1;
    anal_fail_hard_text(555);
}

bool is_goto(const cb *c) { return c->t == kind_goto && c->m == mode_container; }

}  // namespace

// Appends the n-record template run at cb_num and returns its first index. out_x gets the index of
// the run's last container record, where the caller places the children.
int get_cb(int n, const cb *run, int parent, int *out_x)
{
    // -1 is allowed for a run with no parent; any other value must be an existing record.
    if (parent < -1 || parent >= cb_num) node_stop(run, n, parent, 1);
    if (cb_num + n > cb_cap) node_overflow();
    for (int k = 0; k < n; ++k) {
        cb *slot = cb_row(cb_num + k);
        // When allocation fails, failure 666 is raised before cb_num has moved.
        if (slot == nullptr) {
            dev_printf("メモリが確保出来ません cb_num(%d)\n", cb_num);
            anal_trace_on = 1;
            anal_abort(666);
        }
        *slot = run[k];
    }
    *out_x = -888;
    for (int k = 0; k < n; ++k) {
        const int i = cb_num + k;
        cb *c = cbp[i];
        if (c->m == mode_container) *out_x = i;
        // Example: an if run placed at 40 has branch 3 on its first record, which becomes 43.
        if (c->branch != 0) c->branch += i;
        c->parent = c->parent != 0 ? c->parent + i : parent;
    }
    // A parent whose branch is still 0 gets the run's first record, so it leads to its first
    // child; a later run or a branch set by the template leaves it unchanged.
    if (parent >= 0 && cbp[parent]->branch == 0) cbp[parent]->branch = cb_num;
    const int first = cb_num;
    cb_num += n;
    return first;
}

bool valid_cb(int i) { return i >= 0 && i < cb_num && cbp[i] != nullptr; }

// The record the flow reaches after i: i + 1, the branch, or the parent, depending on next-mode
// and mode; -1 when there is none.
int next_cb(int i)
{
    if (!valid_cb(i)) return -1;
    const cb *c = cbp[i];
    int j;
    if (c->n == next_index) j = i + 1;
    else if (c->n == next_branch) j = c->branch;
    else if (is_goto(c)) j = i;
    else return c->m == mode_action || c->m == mode_container || c->m == mode_own_records ? c->parent : -1;
    if (!valid_cb(j)) return -1;
    // An end record closes its run, and the answer is the run's parent.
    if (cbp[j]->m == mode_end) return cbp[j]->parent;
    // Containers are entered through their branch and own-records are skipped by one, except that
    // a goto right after them is returned; cb_num steps bound any cycle.
    for (int steps = 0; steps < cb_num && valid_cb(j); ++steps) {
        if (cbp[j]->m == mode_container) {
            j = cbp[j]->branch;  // a goto drawn in line leads on to its target
        } else if (cbp[j]->m == mode_own_records) {
            ++j;
            if (valid_cb(j) && is_goto(cbp[j])) return j;
        } else {
            return j;
        }
    }
    return valid_cb(j) ? j : -1;
}

// The next record a reader sees: a folded record first gives way to its nearest unfolded ancestor,
// then next_cb is followed past containers other than slot, head and goto ones, and past case
// placeholders.
int next_visible_cb(int i)
{
    for (int steps = 0; valid_cb(i) && cbp[i]->fold; ++steps) {
        if (steps >= cb_num) return -1;
        i = cbp[i]->parent;
    }
    if (!valid_cb(i)) return -1;
    int j = i;
    for (int steps = 0; steps <= cb_num; ++steps) {
        j = next_cb(j);
        if (!valid_cb(j)) return -1;
        const cb *c = cbp[j];
        const bool container = c->m == mode_container && c->t != kind_slot && c->t != kind_head && c->t != kind_goto;
        const bool placeholder = c->t == kind_case && c->m == mode_placeholder;
        if (!container && !placeholder) return j;
    }
    return -1;
}

// For an unfolded decision or loop test, the record its branch reaches, with end records giving
// their parent and containers and own-records passed as next_cb passes them; -1 otherwise.
int branch_target_cb(int i)
{
    if (!valid_cb(i) || cbp[i]->fold || (cbp[i]->m != mode_decision && cbp[i]->m != mode_loop_test)) return -1;
    int b = cbp[i]->branch;
    if (!valid_cb(b)) return -1;
    if (cbp[b]->m == mode_end) return cbp[b]->parent;
    for (int steps = 0; steps < cb_num && valid_cb(b); ++steps) {
        if (cbp[b]->m == mode_container) b = cbp[b]->branch;
        else if (cbp[b]->m == mode_own_records) ++b;
        else return b;
    }
    return -1;
}

// Where a leave or break record loops back to; -1 for do records and for other modes.
int loop_back_cb(int i)
{
    if (!valid_cb(i) || cbp[i]->t == kind_do) return -1;
    const cb *c = cbp[i];
    if (flow_wide && c->m == mode_leave && (c->t == kind_for || c->t == kind_while)) {
        // In both tpl_for and the LOOP4 runs the leave record sits two after the loop test
        // (offsets 3 and 1, or 2 and 0).
        const int b = branch_target_cb(i - 2);
        return valid_cb(b) && cbp[b]->m == mode_own_records ? next_visible_cb(b) : b;
    }
    if (c->m != mode_leave && c->m != mode_break) return -1;
    int j = c->parent;
    for (int steps = 0; valid_cb(j) && steps < cb_num; ++steps) {
        // In each loop template the body container is followed by the leave record, so j + 1 is
        // that record.
        if (cbp[j]->disp & disp_loop_body) return j + 1;
        j = cbp[j]->parent;
    }
    return -1;
}

const char *cb_caption(int i)
{
    static char text[64];
    // Negative i names a line piece directly; anything below -15 raises failure 55.
    if (i < -15) anal_abort(55);
    if (i < 0) return caption_tbl[-i];
    if (!valid_cb(i)) return caption_tbl[0];
    const cb *c = cbp[i];
    const int code = c->disp & disp_caption;
    // Codes 1 to 14 select a piece, except on a loop head, which keeps its numbered caption.
    if (code >= 1 && code <= 14 && (c->disp & disp_loop_head) == 0) {
        last_caption_code = code;
        return caption_tbl[code];
    }
    last_caption_code = 0;
    // The narrow caption is the index and the kind letter with its case swapped; the wide one
    // shows kind, mode and next-mode. Both share one static buffer, overwritten on each call.
    if (caption_tbl == flow_pieces[0]) snprintf(text, sizeof text, "%3d%c", i, swap_case_ascii(c->t));
    else snprintf(text, sizeof text, "%3d%c%c%c", i, c->t, c->m, c->n);
    return text;
}

// Replaces the caption code: a negative code -k stores k, while a node index (0 or more, as
// cb_route_code returns) leaves none.
int set_cb_caption_code(int i, int code)
{
    if (!valid_cb(i)) return 1;
    cbp[i]->disp &= disp_flags;
    if (code < 0) cbp[i]->disp |= (unsigned char)(-code & disp_caption);
    return 0;
}

// ORs a piece into a caption that is already set, e.g. 12 with -1 gives 13; a record with no
// caption stays without one.
int add_cb_caption_code(int i, int code)
{
    if (!valid_cb(i)) return 1;
    if (code < 0 && (cbp[i]->disp & disp_caption) != 0) cbp[i]->disp |= (unsigned char)(-code & disp_caption);
    return 0;
}

// Eight characters, highest bit first, each one the bit's letter or '.'; the static buffer is
// reused on each call.
const char *disp_bits_str(int disp)
{
    static char text[9];
    const char *letters = "LRCBudlr";
    for (int b = 0; b < 8; ++b) text[b] = (disp & (0x80 >> b)) ? letters[b] : '.';
    text[8] = '\0';
    return text;
}

int clear_cur_cb()
{
    cur_cb = -2;
    return 0;
}

// Source line of the current record, or -1 with no records, -2 with none current, -3 when cur_cb
// is past cb_num.
int cur_cb_line()
{
    if (cb_num == 0) return -1;
    if (cur_cb < 0) return -2;
    if (cur_cb >= cb_num) return -3;
    return cbp[cur_cb]->sline;
}

// Only the count is cleared: rows stay allocated and cb_row reuses them.
int clear_cb_num()
{
    cb_num = 0;
    return 0;
}

int flow_reset()
{
    clear_cb_num();
    clear_cur_cb();
    code_mark_clear();
    redraw_flow();
    return 0;
}

int get_cb_num() { return cb_num; }

// Allocates row i on first use and keeps it, raising cbp_rows to i + 1. Returns nullptr outside 0
// to cb_cap - 1 or when malloc fails.
cb *cb_row(int i)
{
    if (i < 0 || i >= cb_cap) return nullptr;
    if (cbp[i] == nullptr) cbp[i] = (cb *)malloc(sizeof(cb));
    if (cbp[i] != nullptr && i >= cbp_rows) cbp_rows = i + 1;
    return cbp[i];
}

// Forgets the row pointers without freeing them, so cb_row allocates fresh rows; cb_num is left as
// it is.
int clear_cbp()
{
    for (int i = 0; i < cbp_rows; ++i) cbp[i] = nullptr;
    cbp_rows = 0;
    return 0;
}

int free_cb_records()
{
    for (int i = 0; i < cbp_rows; ++i) {
        free(cbp[i]);
        cbp[i] = nullptr;
    }
    cbp_rows = 0;
    cb_num = 0;
    return 0;
}

// Drops the records added after cb_base_num, the connectors that routing made, so the next routing
// starts from the analysis records alone; a negative base counts as 0.
int free_connector_records()
{
    const int base = cb_base_num < 0 ? 0 : cb_base_num;
    for (int i = base; i < cb_num; ++i) {
        free(cbp[i]);
        cbp[i] = nullptr;
    }
    if (cb_num > base) cb_num = base;
    return 0;
}

int node_header_str(char *buffer, int size)
{
    copy_buffer(buffer, (size_t)size, "   no tmn branch parent     disp sline eline     x     y    yy ct r_num  roof");
    return 0;
}

// One record as a row under node_header_str's columns; returns 1 for an invalid index.
int node_row_str(char *buffer, int size, int i)
{
    if (!valid_cb(i)) return 1;
    const cb *c = cbp[i];
    snprintf(buffer, (size_t)size, "%5d %c%c%c  %5d  %5d %8s %5d %5d %5d %5d %5d %2d %5d %5d", i, c->t, c->m, c->n,
             c->branch, c->parent, disp_bits_str(c->disp), c->sline, c->eline, c->x, c->y, c->yy, c->ct, c->r_num,
             c->roof);
    return 0;
}

// Undoes use_pc98_pieces and selects the narrow set.
int reset_flow_pieces()
{
    memcpy(flow_pieces, original_pieces, sizeof flow_pieces);
    caption_tbl = flow_pieces[0];
    return 0;
}

int select_pieces(int wide)
{
    caption_tbl = flow_pieces[wide ? 1 : 0];
    return 0;
}

// Rewrites the pieces in place, mapping each two-byte character with lead 0x84 and trail 0x9F to
// 0xB4 to lead 0x86 and the table entry at trail - 0x9F.
int use_pc98_pieces()
{
    static const unsigned char trails[] = {0xA2, 0xA4, 0xAE, 0xB2, 0xBA, 0xB6, 0xBE, 0xCE, 0xC6, 0xD6, 0xDE,
                                           0xA3, 0xA5, 0xB1, 0xB5, 0xBD, 0xB9, 0xC5, 0xD5, 0xCD, 0xDD, 0xED};
    for (auto &set : flow_pieces) {
        for (auto &piece : set) {
            for (unsigned char *p = (unsigned char *)piece; *p != '\0'; ++p) {
                if (p[0] == 0x84 && p[1] >= 0x9F && p[1] <= 0xB4) {
                    p[0] = 0x86;
                    p[1] = trails[p[1] - 0x9F];
                    ++p;
                } else if (is_sjis_lead(p[0]) && p[1] != '\0') {
                    ++p;
                }
            }
        }
    }
    return 0;
}
