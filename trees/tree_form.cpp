// The loaded tree form: per-box source numbers and parent lists, the
// extraction (closure from the kept boxes, then the re-layout from WORK),
// the pointer marks, the checks against the node lines of "ftree_s.txt" and
// the link edits.  Boxes of one function name are chained through the
// analyser's name slots (a slot per name hash, names compared along it), so
// no step scans every box per box; closure and re-layout use explicit stacks.
#include "trees/tree_form.h"

#include <cstdlib>
#include <cstring>

#include "analyser/calls.h"
#include "analyser/fp_args.h"
#include "analyser/search_keys.h"
#include "forms/formfile.h"
#include "forms/model.h"
#include "forms/para.h"
#include "forms/rtree.h"
#include "shell/codeout.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "trees/ftree_files.h"
#include "trees/multi_cur.h"
#include "trees/tree_links.h"

namespace {

const int func_name_size = 512;
const int listing_line_size = 1000;
const char listing_name[] = "ftree_s.txt";

// Filled by scan_tree_form from each box's parameter line with the source number that
// parse_hex_name reads, -1 when none parses; same_source and the pointer rows compare boxes by it.
int box_src[box_cap];
// The letter parse_hex_name returns beside the source number, kept only when that number is not
// negative, else 0.
char box_letter[box_cap];
// One link into a box: the box it comes from and the next entry for the same child. scan_tree_form
// pushes entries to the front, so a child's list runs from its last link back to its first.
struct parent_entry {
    int box, next;
};
// Capped at parent_list_cap; once full, scan_tree_form drops the remaining links, so a box can
// miss parents here.
parent_entry parent_entries[parent_list_cap];
int parent_entry_num;
int parent_head[box_cap];
int name_next[box_cap];  // the next box of the same name slot
// While true, next_named follows name_next from the slot heads; chain_names sets it and
// unchain_names clears it. The form must not change in between, or the chains point at the wrong
// boxes.
bool chains_ready;

// Extraction state.
bool keep_box[box_cap];
bool names_done[box_cap];  // the closure has kept this box's same-named boxes
// From the last link not named "no_set" into each box, set by ftree_extract. It still reaches a
// parent that a full parent list dropped.
int recorded_parent[box_cap];
// push_kept pushes a box only on its first keep, and the seeds are kept boxes, so each box enters
// at most once and box_cap entries suffice.
int walk_stack[box_cap];
int out_first[box_cap];  // first link from the box, in link order
// Indexed by link row: the next link from the same box, so out_first and link_next form one list
// per box.
int link_next[link_cap];
// The y most recently given at each level by level_place during relayout.
int level_y[relayout_level_cap];
struct layout_frame {
    int box, level, link;
};
// relayout marks each box placed before pushing it and pushes the root once, so the depth stays
// within box_cap plus one.
layout_frame frames[box_cap + 1];

// An HBOX keeps its function name and kind in parameter fields 0 and 1 instead of its name and
// kind fields (see tree_func_name and tree_func_kind).
bool is_hbox(int i) { return strcmp(box_table[i].kind, "HBOX") == 0; }

bool func_kind_is(int i, const char *kind)
{
    char k[func_name_size];
    tree_func_kind(i, k, sizeof k);
    return strcmp(k, kind) == 0;
}

// Uses the kind from tree_func_kind, so an HBOX counts by the kind in its parameter line.
bool is_tree_box(int i)
{
    static const char *const kinds[] = {"BOX", "RBOX", "GBOX", "BBOX", "YBOX", "ABOX"};
    char k[func_name_size];
    tree_func_kind(i, k, sizeof k);
    for (const char *t : kinds) {
        if (strcmp(k, t) == 0) return true;
    }
    return false;
}

// A string hash reduced modulo MAX_NAME. Different names can share a slot, which is why next_named
// compares the full name at each step.
unsigned name_slot(const char *name)
{
    unsigned h = 5381;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p != '\0'; ++p) h = h * 33 + *p;
    return h % MAX_NAME;
}

// Chains the current form's boxes by function name, in box order.
void chain_names()
{
    name_chain_reset();
    char name[func_name_size];
    // Boxes are appended at their slot's tail, so each chain runs in ascending box order.
    // next_named depends on this to continue after a given box.
    for (int i = form_sta; i < form_num; ++i) {
        tree_func_name(i, name, sizeof name);
        const unsigned s = name_slot(name);
        name_next[i] = -1;
        int32_t *head = name_head_ref(static_cast<int>(s));
        int32_t *tail = name_tail_ref(static_cast<int>(s));
        if (*head < 0) *head = i;
        else name_next[*tail] = i;
        *tail = i;
    }
    chains_ready = true;
}

void unchain_names()
{
    name_chain_reset();
    chains_ready = false;
}

// The first box after `after` (-1: from the start) whose function name is
// name: along its chain when chained, else by a scan.
int next_named(const char *name, int after)
{
    char other[func_name_size];
    // In chained mode `after` must be a box that sits on this name's chain, since the walk follows
    // name_next[after]; in scan mode it simply resumes at after + 1.
    int i = after < 0 ? (chains_ready ? *name_head_ref(static_cast<int>(name_slot(name))) : form_sta)
                      : (chains_ready ? name_next[after] : after + 1);
    while (i >= 0 && i < form_num) {
        tree_func_name(i, other, sizeof other);
        if (strcmp(other, name) == 0) return i;
        i = chains_ready ? name_next[i] : i + 1;
    }
    return -1;
}

// The lowest-index box of the form whose kind equals kind exactly, -1 none.
int first_of_kind(const char *kind)
{
    for (int i = form_sta; i < form_num; ++i) {
        if (strcmp(box_table[i].kind, kind) == 0) return i;
    }
    return -1;
}

// ---- extraction ----

// Marks the boxes kept before the closure; the root (WORK), or -1.
int initial_keep(int n)
{
    const int work = first_of_kind("WORK");
    for (int i = form_sta; i < form_num; ++i) keep_box[i] = false;
    if (work < 0) return -1;
    keep_box[work] = true;
    const int qfont = first_of_kind("QFONT");
    if (qfont >= 0) keep_box[qfont] = true;
    // With registrations only WORK, QFONT and the registered boxes are seeded; VBUTTON is kept
    // only in the other two modes.
    if (multi_extract_mode) {
        for (int r = 0; r < multi_cur; ++r) {
            const int b = box_abs_index(multi_cur_tbl[r].box);
            if (in_form(b)) keep_box[b] = true;
        }
        return work;
    }
    const int vbutton = first_of_kind("VBUTTON");
    if (vbutton >= 0) keep_box[vbutton] = true;
    // n is a relative index; a box outside the form is ignored, leaving only the header boxes
    // seeded.
    if (n >= 0) {
        const int b = box_abs_index(n);
        if (in_form(b)) keep_box[b] = true;
        return work;
    }
    char name[func_name_size];
    for (int i = form_sta; i < form_num; ++i) {
        if (keep_box[i]) continue;
        tree_func_name(i, name, sizeof name);
        // Without n, every box whose name gives 0 from is_key_name is seeded. A name such as
        // "(*f)()" is first unwrapped to "f" by fptr_name, except for an HBOX.
        if (name[0] != '\0' && is_key_name(is_hbox(i) ? name : fptr_name(name)) == 0) keep_box[i] = true;
    }
    return work;
}

// 1 when b is newly kept and pushed; 0 for a box outside the form or one already kept.
int push_kept(int *top, int b)
{
    if (b < form_sta || b >= form_num || keep_box[b]) return 0;
    keep_box[b] = true;
    walk_stack[(*top)++] = b;
    return 1;
}

// True when both the parsed source number and its letter are equal.
bool same_source(int a, int b) { return box_src[a] == box_src[b] && box_letter[a] == box_letter[b]; }

// Keeps the callers of every kept box up to the root, and every other box
// of its function (the same source for all but a GBOX).
void close_kept()
{
    // Seeds the stack with every box kept so far and clears the per-box name marks.
    int top = 0;
    for (int i = form_sta; i < form_num; ++i) {
        names_done[i] = false;
        if (keep_box[i]) walk_stack[top++] = i;
    }
    char name[func_name_size];
    while (top > 0) {
        const int b = walk_stack[--top];
        // Both the parent list and recorded_parent are followed, because the list may be truncated
        // at its cap.
        for (int e = parent_head[b]; e >= 0; e = parent_entries[e].next) push_kept(&top, parent_entries[e].box);
        push_kept(&top, recorded_parent[b]);
        if (names_done[b]) continue;
        tree_func_name(b, name, sizeof name);
        if (name[0] == '\0') continue;
        for (int o = next_named(name, -1); o >= 0; o = next_named(name, o)) {
            const bool same = same_source(o, b);
            // Example: popping f in source 3 keeps another f in source 3 and marks it done, so its
            // own name pass is skipped. A GBOX f in source 5 is kept but not marked, so its pass
            // still runs; a BOX f in source 5 is not kept.
            names_done[o] = names_done[o] || same;  // o would keep the same boxes again
            if (same || func_kind_is(o, "GBOX")) push_kept(&top, o);
        }
    }
}

void drop_unkept()
{
    // Compacts the link table in place, in order, keeping a link only when both its ends are in
    // the form and kept.
    int to = l_sta;
    for (int r = l_sta; r < l_num; ++r) {
        const link_rec &k = link_table[r];
        if (!in_form(k.from) || !in_form(k.to) || !keep_box[k.from] || !keep_box[k.to]) continue;
        link_table[to++] = k;
    }
    l_num = to;
    // Unkept boxes stay in the table; each is moved to the same small rectangle at 250,10 to
    // 300,30.
    for (int i = form_sta; i < form_num; ++i) {
        if (keep_box[i]) continue;
        box_rec &b = box_table[i];
        b.x = 250;
        b.y = 10;
        b.endx = 300;
        b.endy = 30;
    }
}

// The y of a new child at the level, stored as the level's position.
int level_place(int level)
{
    // Example, all levels at 10: the root's first child (level 0) goes to 10 + 30 = 40. Its first
    // child (level 1) takes the parent level's 40 because that is lower than 10. The next box at
    // level 1 finds 40 there, so it goes to 70.
    int deepest = level_y[level];
    for (int l = level + 1; l < relayout_level_cap; ++l) {
        if (level_y[l] > deepest) deepest = level_y[l];
    }
    const int y = level > 0 && level_y[level - 1] > level_y[level] ? level_y[level - 1] : deepest + 30;
    level_y[level] = y;
    return y;
}

void list_out_links()
{
    for (int i = form_sta; i < form_num; ++i) out_first[i] = -1;
    // Runs from the last link back, each pushed to its box's front, so every list ends up in link
    // order. "no_set" links take no part.
    for (int r = l_num - 1; r >= l_sta; --r) {
        const link_rec &k = link_table[r];
        if (!in_form(k.from) || strcmp(k.name, "no_set") == 0) continue;
        link_next[r] = out_first[k.from];
        out_first[k.from] = r;
    }
}

// Depth first from the root, each box's links in link order; each box is
// placed once, so a cycle of links ends.
void relayout(int root)
{
    for (int &y : level_y) y = 10;
    list_out_links();
    // keep_box is reused as the placed flag; drop_unkept has already applied the extraction's
    // marks.
    for (int i = form_sta; i < form_num; ++i) keep_box[i] = false;  // now: placed
    keep_box[root] = true;
    int top = 0;
    frames[top++] = {root, 0, out_first[root]};
    while (top > 0) {
        layout_frame &f = frames[top - 1];
        if (f.link < 0) {
            --top;
            continue;
        }
        const int child = link_table[f.link].to;
        const int level = f.level;
        // Advanced before the child is pushed so that, once the child's frame is popped, this
        // frame resumes at its next link.
        f.link = link_next[f.link];
        if (!in_form(child) || keep_box[child]) continue;
        keep_box[child] = true;
        // Only y changes, with the height kept. A box at level relayout_level_cap or deeper keeps
        // its y but is still walked.
        if (level < relayout_level_cap) {
            box_rec &b = box_table[child];
            const int height = b.endy - b.y;
            b.y = level_place(level);
            b.endy = b.y + height;
        }
        frames[top++] = {child, level + 1, out_first[child]};
    }
}

// ---- pointer marks ----

// One row per box of the pointer call's caller (same name and source) for
// every "E" node line with a "P" mark.
void add_pointer_rows(FILE *fp)
{
    char text[listing_line_size];
    char caller_name[func_name_size];
    while (read_line(text, sizeof text, fp) != nullptr) {
        int number = 0, pointer = 0;
        // Only lines like "E<number> a b c d P<pointer>" count, where number is a relative box
        // index; any other line is skipped.
        if (text[0] != 'E' || sscanf(text + 1, "%d %*s %*s %*s %*s P%d", &number, &pointer) != 2) continue;
        const int node = box_abs_index(number);
        const int caller = in_form(node) ? rtree_parent(node) : -1;
        if (caller < 0) continue;
        tree_func_name(caller, caller_name, sizeof caller_name);
        for (int b = next_named(caller_name, -1); b >= 0 && parg_num < parg_cap; b = next_named(caller_name, b)) {
            if (box_src[b] != box_src[caller]) continue;
            const int p = rtree_parent(b);
            // A box directly under WORK, or one with no parent, is recorded with -1 as its parent
            // source and parent box.
            const bool root = p < 0 || strcmp(box_table[p].kind, "WORK") == 0;
            // Bounded by parg_cap; rows beyond it are dropped without a message.
            parg_tbl[parg_num++] = parg_rec{root ? -1 : box_src[p], root ? -1 : p, b, number, pointer};
        }
    }
}

// Ascending source numbers, by exchanges.
void sort_pointer_rows()
{
    // An exchange sort that runs in quadratic time; rows with equal sources need not keep their
    // listing order.
    for (int i = 0; i < parg_num; ++i) {
        for (int j = i + 1; j < parg_num; ++j) {
            if (parg_tbl[j].source < parg_tbl[i].source) {
                const parg_rec t = parg_tbl[i];
                parg_tbl[i] = parg_tbl[j];
                parg_tbl[j] = t;
            }
        }
    }
}

// ---- the walk of boxes and node lines ----

struct node_line {
    int number;
    char file[listing_line_size];
    char line[32];
    char name[listing_line_size];
};

// The next node line (E, F or empty) of the listing; false at its end.
bool next_node_line(FILE *fp, node_line *n)
{
    char text[listing_line_size];
    while (read_line(text, sizeof text, fp) != nullptr) {
        text[strcspn(text, "\r\n")] = '\0';
        // Lines other than E, F or empty are skipped. An empty line still yields a node, numbered
        // -1 with empty fields, so it uses up a box of the walk.
        if (text[0] != '\0' && text[0] != 'E' && text[0] != 'F') continue;
        n->number = -1;
        n->file[0] = n->line[0] = n->name[0] = '\0';
        if (text[0] == '\0') return true;
        char caller[32];
        // After the number, the space-separated fields are file, line, name and caller; the caller
        // is read and discarded, and any field too long is cut by copy_span.
        if (sscanf(text + 1, "%d", &n->number) != 1) n->number = -1;
        const char *p = text + 1 + strcspn(text + 1, " ");
        char *fields[] = {n->file, n->line, n->name, caller};
        const size_t sizes[] = {sizeof n->file, sizeof n->line, sizeof n->name, sizeof caller};
        for (int k = 0; k < 4; ++k) {
            while (*p == ' ') ++p;
            const size_t len = strcspn(p, " ");
            copy_span(fields[k], sizes[k], p, len);
            p += len;
        }
        return true;
    }
    return false;
}

// Opens the listing after the checks of a non-empty form; null with the
// message printed and *code set.
FILE *open_checked_listing(int *code)
{
    // -1 when the listing is missing, -3 when the form has no boxes.
    FILE *fp = sys_fopen(listing_name, "r");
    if (fp == nullptr) {
        code_print("E242424 ファイル(ftree_s.txt)が見つかりません\r\n");
        *code = -1;
        return nullptr;
    }
    if (form_num <= form_sta) {
        fclose(fp);
        code_print("E242424 フォームが開かれていません\r\n");
        *code = -3;
        return nullptr;
    }
    // box_src is read afresh so the comparisons in the walk see the current form.
    form_recalc();
    scan_tree_form();
    return fp;
}

// The next pair of box and node line, with E252525 when their numbers differ.
bool next_pair(FILE *fp, int *box, node_line *n)
{
    // The k-th node line pairs with box form_sta + k. A mismatched number is only printed, and the
    // walk goes on.
    if (*box >= form_num || !next_node_line(fp, n)) return false;
    const int position = box_rel_index(*box);
    if (n->number >= 0 && n->number != position) {
        char text[200];
        format_text(text, sizeof text, "E252525 ﾌｧｲﾙ(%d):ﾌｫｰﾑ(%d)番号に矛盾があります\r\n", n->number, position);
        code_print(text);
    }
    return true;
}

}  // namespace

void tree_func_name(int i, char *out, int size)
{
    // The range is checked against box_cap rather than the form; out of range gives an empty name.
    if (i < 0 || i >= box_cap) {
        out[0] = '\0';
        return;
    }
    if (is_hbox(i)) get_para(out, size, i, 0);
    else copy_buffer(out, size, box_table[i].name);
}

void tree_func_kind(int i, char *out, int size)
{
    if (i < 0 || i >= box_cap) {
        out[0] = '\0';
        return;
    }
    if (is_hbox(i)) get_para(out, size, i, 1);
    else copy_bounded(out, size, box_table[i].kind);
}

int scan_tree_form()
{
    char field[64];
    // One walk over the parameter lines from the form's first box.
    int start = 0, end = 0;
    // The cursor starts at the first box's parameter line and moves one line per box. When that
    // line cannot be located it starts at the end of the text, so each box reads an empty field.
    const char *cursor = para_line_span(form_sta, &start, &end) == 0 ? para_buf + start : para_buf + para_text_len();
    for (int i = form_sta; i < form_num; ++i) {
        // The source number is the third field of an HBOX (after its name and kind) and the first
        // of any other box.
        para_field_next(&cursor, is_hbox(i) ? 2 : 0, field, static_cast<int>(sizeof field) - 1);
        char letter = 0;
        box_src[i] = parse_hex_name(field, &letter);
        box_letter[i] = box_src[i] < 0 ? 0 : letter;
        parent_head[i] = -1;
    }
    parent_entry_num = 0;
    for (int r = l_sta; r < l_num; ++r) {
        const link_rec &k = link_table[r];
        // Links named "no_set", and links with an end outside the form, give no parent.
        if (strcmp(k.name, "no_set") == 0 || !in_form(k.to) || !in_form(k.from)) continue;
        if (parent_entry_num >= parent_list_cap) break;
        parent_entries[parent_entry_num] = {k.from, parent_head[k.to]};
        parent_head[k.to] = parent_entry_num++;
    }
    return 0;
}

int get_box_num(int i) { return i >= 0 && i < box_cap ? box_src[i] : -1; }

int get_box_letter(int i) { return i >= 0 && i < box_cap ? box_letter[i] : 0; }

// The order matters: recorded parents and a fresh scan come before the closure, the chains exist
// only during close_kept, and links are dropped before relayout so that it follows kept links
// alone. 1 when the form has no WORK box.
int ftree_extract(int n)
{
    const int root = initial_keep(n);
    if (root < 0) return 1;
    for (int i = form_sta; i < form_num; ++i) recorded_parent[i] = -1;
    for (int r = l_sta; r < l_num; ++r) {
        const link_rec &k = link_table[r];
        // Later links overwrite earlier ones, so the last link into a box wins.
        if (strcmp(k.name, "no_set") != 0 && in_form(k.to)) recorded_parent[k.to] = k.from;
    }
    scan_tree_form();
    chain_names();
    close_kept();
    unchain_names();
    drop_unkept();
    relayout(root);
    return 0;
}

int ftree_mark_s()
{
    // The pointer table is refilled from nothing. With no listing it stays empty, but
    // analyse_fp_args still runs.
    parg_num = 0;
    form_recalc();
    scan_tree_form();
    chain_names();
    // The chains are built first because add_pointer_rows looks up boxes by the caller's name.
    FILE *fp = sys_fopen(listing_name, "r");
    if (fp != nullptr) {
        add_pointer_rows(fp);
        fclose(fp);
    }
    sort_pointer_rows();
    analyse_fp_args();
    unchain_names();
    scan_tree_form();
    return 0;
}

int tree_next_named(const char *name, int after) { return next_named(name, after); }

// 1 when the box's parent in the rectangle tree is WORK, so the box is a root of the tree.
int is_work_box(int n)
{
    if (n < 0 || n >= box_cap) return 0;
    const int p = rtree_parent(n);
    return p >= 0 && strcmp(box_table[p].kind, "WORK") == 0 ? 1 : 0;
}

const char *fptr_name(const char *text)
{
    static char name[func_name_size];
    const size_t n = strlen(text);
    // "(*f)()" has n = 6: n - 5 = 1 byte from text + 2 gives "f". Anything of five bytes or fewer,
    // or of another shape, comes back unchanged. The static buffer is overwritten by the next
    // call.
    if (n <= 5 || strncmp(text, "(*", 2) != 0 || strcmp(text + n - 3, ")()") != 0) return text;
    copy_span(name, sizeof name, text + 2, n - 5);
    return name;
}

int is_cur_func(const char *name)
{
    // 0 unless the current box is a tree box in the form and its function name equals name.
    if (!in_form(cur_box) || !is_tree_box(cur_box)) return 0;
    char own[func_name_size];
    tree_func_name(cur_box, own, sizeof own);
    return strcmp(own, name) == 0 ? 1 : 0;
}

int ftree_check()
{
    int code = 0;
    FILE *fp = open_checked_listing(&code);
    // A missing listing or an empty form only prints its message; the result is still 0.
    if (fp == nullptr) return 0;
    static node_line n;
    int listed = 0;
    char name[func_name_size];
    for (int box = form_sta; next_pair(fp, &box, &n); ++box) {
        // Only root GBOX boxes are listed; each line shows the listing's file and line, a running
        // count and the box's relative index.
        if (!func_kind_is(box, "GBOX") || !is_work_box(box)) continue;
        tree_func_name(box, name, sizeof name);
        if (strcmp(n.name, name) != 0) code_print("E212121 関数名が不一致です\r\n");
        char text[2400];
        format_text(text, sizeof text, "%s(%s):%04d[%04d]%s\r\n", n.file, n.line, ++listed, box_rel_index(box), name);
        code_print(text);
    }
    fclose(fp);
    return 0;
}

int ftree_check_s(const char *file, const char *name, int line)
{
    // The file name is turned into the source number that box_src holds.
    const int number = expand_hex_name_s(file);
    int code = 0;
    FILE *fp = open_checked_listing(&code);
    if (fp == nullptr) return code;
    static node_line n;
    int found = -2;
    // Stops at the first hit: a BOX of that source whose listed name matches, or a root GBOX of
    // that source whose listed line matches. -2 when none does, or the listing's negative code.
    for (int box = form_sta; found < 0 && next_pair(fp, &box, &n); ++box) {
        if (box_src[box] != number) continue;
        if (func_kind_is(box, "BOX") && strcmp(n.name, name) == 0) found = box_rel_index(box);
        else if (func_kind_is(box, "GBOX") && is_work_box(box) && atoi(n.line) == line) found = box_rel_index(box);
    }
    fclose(fp);
    return found;
}

// Collects the listing marks of the ABOX children, reached by "on_set" links, of every box that
// shares the current box's function name, up to size of them. On an empty form, a missing current
// box or a non-tree box, *count gets one of the abox_ codes instead.
int ftree_abox(int, int *count, int *list, int size)
{
    if (form_num <= form_sta) {
        *count = abox_empty_form;
        return 0;
    }
    if (!in_form(cur_box)) {
        *count = abox_no_current;
        return 0;
    }
    if (!is_tree_box(cur_box)) {
        *count = abox_not_tree_box;
        return 0;
    }
    char name[func_name_size];
    tree_func_name(cur_box, name, sizeof name);
    *count = 0;
    chain_names();
    list_out_links();
    for (int b = next_named(name, -1); b >= 0; b = next_named(name, b)) {
        for (int r = out_first[b]; r >= 0 && *count < size; r = link_next[r]) {
            const link_rec &k = link_table[r];
            if (strcmp(k.name, "on_set") != 0 || !in_form(k.to) || !func_kind_is(k.to, "ABOX")) continue;
            char file[8], child[8];
            int line = 0, caller = 0, mark = 0;
            read_ftree_node(listing_name, box_rel_index(k.to), file, sizeof file, &line, child, sizeof child, &caller,
                            &mark);
            list[(*count)++] = mark;
        }
    }
    unchain_names();
    return 0;
}

int set_empty_link()
{
    // 0 unless the current box is in the form and the current link goes from a PROC box into an
    // EMPTY box.
    if (!in_form(cur_box) || cur_link < l_sta || cur_link >= l_num) return 0;
    const link_rec &cur = link_table[cur_link];
    if (!in_form(cur.from) || !in_form(cur.to) || strcmp(box_table[cur.from].kind, "PROC") != 0 ||
        strcmp(box_table[cur.to].kind, "EMPTY") != 0) {
        return 0;
    }
    for (int r = l_sta; r < l_num; ++r) {
        link_rec &k = link_table[r];
        if (k.to != cur.to) continue;
        // The current link becomes "on_set" and any other "on_set" link into the same EMPTY box
        // becomes "no_set". Parent lists and the layout then ignore those links.
        if (r == cur_link) copy_bounded(k.name, sizeof k.name, "on_set");
        else if (strcmp(k.name, "on_set") == 0) copy_bounded(k.name, sizeof k.name, "no_set");
    }
    return 1;
}

int get_form_limits(int *box_max, int *link_max, int *para_size, int *para_use, int *boxes, int *links,
                    int *parent_max, int *parents)
{
    *box_max = box_cap;
    *link_max = link_cap;
    *para_size = para_cap;
    *para_use = para_text_len();
    *boxes = form_num;
    *links = l_num;
    *parent_max = parent_list_cap;
    *parents = parent_entry_num;
    return 0;
}

int tree_form_reset()
{
    // Every slot up to box_cap is cleared, not just the form's, and the chains are marked not
    // ready.
    for (int i = 0; i < box_cap; ++i) {
        box_src[i] = -1;
        box_letter[i] = 0;
        parent_head[i] = -1;
    }
    parent_entry_num = 0;
    chains_ready = false;
    return 0;
}
