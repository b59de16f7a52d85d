// Form queries and the values a property-sheet sub-form exchanges with the
// box that holds it.
#include "forms/queries.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "forms/form_saved.h"
#include "forms/kinds.h"
#include "forms/model.h"
#include "forms/para.h"
#include "forms/prescan.h"
#include "shell/codeout.h"
#include "shell/dirs.h"
#include "shell/text.h"

// get_qfont replaces this with the negated QFONT height, falling back to -12.
int font_h = -12;
int font_w;
union_pos union_list[box_cap];
int union_count;
// The names of the ticked ITEM boxes joined by '|', as chosen_items builds them.
char data_items[512];
data_val_rec data_vals[data_val_cap];
int data_val_num;

namespace {

// The read of the sheet whose values the table holds (form_loads then), or none.
bool data_sheet_held;
// The form_loads value when data_vals was last filled; load_data_values keeps the old values only
// while it is unchanged.
unsigned data_sheet_loads;

int first_of_kinds(const char *const *kinds)
{
    for (int r = form_sta; r < form_num; ++r) {
        if (kind_in(box_table[r].kind, kinds)) return r;
    }
    return -1;
}

void place_axis(const char *where, const char *size, int screen, int *pos, int *length)
{
    *length = atoi(size);
    // CENTERING and FULL both centre: with screen 1920 and size 800, pos is 960 - 400 = 560. Any
    // other text is read as a number.
    if (strcmp(where, "CENTERING") == 0 || strcmp(where, "FULL") == 0) *pos = screen / 2 - *length / 2;
    else *pos = atoi(where);
}

bool field_is(int i, int k, const char *text)
{
    char f[512];
    get_para(f, i, k);
    return strcmp(f, text) == 0;
}

// What a field naming a holder field reads as.
const int field_not_named = -1;  // the text does not begin with 'p'
const int field_malformed = -2;  // 'p' not followed by digits alone, or a number past INT_MAX

// The field number n of a "p" followed by the decimal digits of n, or one of the two codes above.
int p_number(const char *f)
{
    // "p12" gives 12, "q3" gives field_not_named, and "p", "p1x" and "p3000000000" give
    // field_malformed. The last case is caught as soon as the running value passes INT_MAX.
    if (f[0] != 'p') return field_not_named;
    long long n = 0;
    const char *d = f + 1;
    for (; *d >= '0' && *d <= '9'; ++d) {
        n = n * 10 + (*d - '0');
        if (n > INT_MAX) return field_malformed;
    }
    return d == f + 1 || *d != '\0' ? field_malformed : static_cast<int>(n);
}

// The field number named by box i's field k, or a code of p_number.
int p_field(int i, int k)
{
    char f[100];
    get_para(f, i, k);
    return p_number(f);
}

// Names on the CODE output the value that box r of the given kind cannot keep
// because its field k names no holder field.
void report_unnamed_field(const char *kind, int r, int k, const char *value)
{
    char f[100], line[600];
    get_para(f, r, k);
    format_text(line, sizeof line, "★%s(%s)の値(%s=%s)は保持出来ません、項目はpと0から%dまでの番号です\r\n", kind,
                box_table[r].name, f, value, INT_MAX);
    code_print(line);
}

// Names on the CODE output the field text of box r of the given kind (its
// field k) that names no holder field, as the sheet is filled.
void report_unread_field(const char *kind, int r, int k)
{
    char f[100], line[600];
    get_para(f, r, k);
    format_text(line, sizeof line, "★%s(%s)の項目(%s)は読めません、項目はpと0から%dまでの番号です\r\n", kind,
                box_table[r].name, f, INT_MAX);
    code_print(line);
}

data_val_rec *find_data_val(int n)
{
    for (int i = 0; i < data_val_num; ++i) {
        if (data_vals[i].n == n) return &data_vals[i];
    }
    return nullptr;
}

// The box in the parent form from which this sub-form was opened; every caller checks fnum != 0
// first.
int holder_box() { return form_stack[fnum - 1].cur; }

// Keeps value as field n's, or names it on the CODE output when the table is full.
void keep_data_val(int r, int n, const char *value)
{
    // Only a full table is reported; an update of a field already held always succeeds.
    if (data_val_set(n, value) == 0) return;
    char line[400];
    format_text(line, sizeof line, "★BDATA(%s)の値(p%d=%s)は保持出来ません、保持できる項目は%d個までです\r\n",
                box_table[r].name, n, value, data_val_cap);
    code_print(line);
}

// Ticked ITEM boxes (field 2 "1") in box order, e.g. "A|C"; gives "" when none is ticked.
std::string chosen_items()
{
    std::string list;
    for (int r = form_sta; r < form_num; ++r) {
        if (!kind_is(r, "ITEM") || !field_is(r, 2, "1")) continue;
        if (!list.empty()) list += '|';
        list += box_table[r].name;
    }
    return list;
}

void choose_items(const char *list)
{
    std::string parts(list);
    size_t p = 0;
    // The <= bound lets the text after the last '|' be handled too. Empty parts, as in "A||B",
    // match nothing. Names are only ever ticked here, never unticked.
    while (p <= parts.size()) {
        size_t e = parts.find('|', p);
        if (e == std::string::npos) e = parts.size();
        const std::string part = parts.substr(p, e - p);
        for (int r = form_sta; r < form_num && !part.empty(); ++r) {
            if (kind_is(r, "ITEM") && part == box_table[r].name) set_para("1", r, 2);
        }
        p = e + 1;
    }
}

}  // namespace

int form_geometry(form_geometry_rec *out)
{
    hide_panes();
    // The top box is the first box of any of these kinds, and its fields 0..6 are read as name,
    // caption, flag, x, y, width and height.
    static const char *const geometry_kinds[] = {"PROJ", "APP", "FORM", "WORK", "HTML", "SMENU", "DATA", "CALC", ""};
    const int top = first_of_kinds(geometry_kinds);
    if (top < 0) return -1;
    char f[7][512];
    for (int k = 0; k < 7; ++k) get_para(f[k], top, k);
    copy_bounded(out->name, sizeof out->name, f[0]);
    copy_bounded(out->caption, sizeof out->caption, f[1]);
    copy_bounded(out->flag, sizeof out->flag, f[2]);
    int w = 0, h = 0;
    host_desktop_size(&w, &h);
    place_axis(f[3], f[5], w, &out->x, &out->width);
    place_axis(f[4], f[6], h, &out->y, &out->height);
    if (!kind_is(top, "DATA")) return 0;
    // The marks below mirror the holder's values: a sheet nobody edited stays unedited.
    const bool untouched = form_unsaved() == 0;
    for (int r = form_sta; r < form_num; ++r) {
        char pw[100];
        get_para(pw, r, 2);
        int width = atoi(pw);
        // A width below 1, including an empty field, becomes 100.
        if (width < 1) width = 100;
        const int n = edata_no(r);
        if (n >= 0) show_label(n, box_table[r].endx, box_table[r].endx + width, box_table[r].endy);
    }
    load_data_values();
    name_items();
    if (untouched) form_mark_saved();
    return 0;
}

bool gives_window_place(const form_geometry_rec &g) { return g.width > 0 && g.height > 0; }

int get_qfont()
{
    static const char *const qfont[] = {"QFONT", ""};
    const int q = first_of_kinds(qfont);
    char f[100];
    get_para(f, q, 0);
    // Without a QFONT box both values fall back to 0, which then select the default height of -12
    // and the width 0.
    const int h = q >= 0 ? atoi(f) : 0;
    get_para(f, q, 1);
    const int w = q >= 0 ? atoi(f) : 0;
    font_h = h != 0 ? -h : -12;
    font_w = w != 0 ? -w : 0;
    return 0;
}

int get_union_list()
{
    static const char *const generate[] = {"GENERATE", ""};
    const int g = first_of_kinds(generate);
    // Without a GENERATE box the list keeps its previous contents and count.
    if (g < 0) return 0;
    union_count = 0;
    for (int r = l_sta; r < l_num && union_count < box_cap; ++r) {
        const int c = link_table[r].to;
        if (link_table[r].from == g && strcmp(link_table[r].name, "on_set") == 0 && kind_is(c, "UNION"))
            union_list[union_count++] = {box_table[c].x, box_table[c].y};
    }
    return 0;
}

int union_num() { return union_count; }

int get_union(int i, int *x, int *y)
{
    if (i < 0 || i >= union_count) return 1;
    *x = union_list[i].x;
    *y = union_list[i].y;
    return 0;
}

void get_box_fields(int i, char (&f0)[512], char (&f1)[512], char (&f2)[512])
{
    get_para(f0, i, 0);
    get_para(f1, i, 1);
    get_para(f2, i, 2);
}

void get_kind_name(int i, char *kind, int kind_cap, char *name, int name_cap)
{
    copy_box_kind(i, kind, kind_cap);
    copy_box_name(i, name, name_cap);
}

int has_work_box()
{
    for (int r = form_sta; r < form_num; ++r) {
        if (kind_is(r, "WORK")) return 1;
    }
    return 0;
}

void reset_item_marks()
{
    for (int r = form_sta; r < form_num; ++r) {
        if (kind_is(r, "ITEM") || kind_is(r, "BDATA")) set_para("0", r, 2);
        if (kind_is(r, "EDATA")) set_pane_text(edata_no(r), "");
    }
}

int find_style_line(int i)
{
    if (i < 0 || i >= box_cap) return -1;
    char name[100];
    format_text(name, sizeof name, "%s.s", box_table[i].kind);
    FILE *fp = dir_fopen(name, "r");
    if (fp == nullptr) return -1;
    char line[1000];
    int number = 0, found = -1;
    while (found < 0 && read_line(line, sizeof line, fp) != nullptr) {
        ++number;
        const char *p = line + strspn(line, " \t");
        if (strncmp(p, "char", 4) != 0) continue;
        p += 4;
        p += strspn(p, " \t");
        if (*p != '*') continue;
        ++p;
        p += strspn(p, " \t");
        if (strncmp(p, "style", 5) == 0) found = number - 2;
    }
    fclose(fp);
    return found;
}

// Fills the sheet from the holder box: all marks are cleared, ITEM boxes are ticked from the
// holder's style field, each EDATA pane shows the holder field it names (or the holder's name for
// "name"), and each BDATA box is ticked when its field 4 equals the holder field it names.
int name_items()
{
    if (fnum == 0) return 1;
    reset_item_marks();
    const int holder = holder_box();
    const int k = find_style_line(holder);
    if (k >= 0) {
        char list[512];
        get_para(list, holder, k);
        choose_items(list);
    }
    for (int r = form_sta; r < form_num; ++r) {
        char text[512] = "";
        if (kind_is(r, "EDATA")) {
            const int n = p_field(r, 1);
            if (field_is(r, 1, "name")) copy_box_name(holder, text);
            else if (n >= 0) get_para(text, holder, n);
            else if (n == field_malformed) report_unread_field("EDATA", r, 1);
            set_pane_text(edata_no(r), text);
        } else if (kind_is(r, "BDATA")) {
            const int n = p_field(r, 3);
            if (n == field_malformed) report_unread_field("BDATA", r, 3);
            if (n < 0) continue;
            char value[512];
            get_para(text, holder, n);
            get_para(value, r, 4);
            set_para(strcmp(text, value) == 0 ? "1" : "0", r, 2);
        }
    }
    return 0;
}

// The reverse of name_items. The ticked list goes into the style field ("0" when nothing is
// ticked) and EDATA panes go into their fields, with an empty pane stored as "omit". A "name" pane
// renames the holder only when validate_object_name accepts it, truncated to name_size - 1 bytes.
int store_item_values()
{
    if (fnum == 0) return 1;
    const int holder = holder_box();
    const int k = find_style_line(holder);
    if (k >= 0) {
        const std::string list = chosen_items();
        set_para(list.empty() ? "0" : list.c_str(), holder, k);
    }
    for (int r = form_sta; r < form_num; ++r) {
        if (!kind_is(r, "EDATA")) continue;
        char text[512];
        get_pane_text(edata_no(r), text, sizeof text);
        const int n = p_field(r, 1);
        if (field_is(r, 1, "name")) {
            if (validate_object_name(holder, text) == 0) {
                char name[name_size];
                copy_bounded(name, sizeof name, text);
                copy_bounded(box_table[holder].name, sizeof box_table[holder].name, name);
            }
        } else if (n >= 0) {
            set_para(text[0] != '\0' ? text : "omit", holder, n);
        } else if (n == field_malformed) {
            report_unnamed_field("EDATA", r, 1, text);
        }
    }
    // Every BDATA field is set to "omit" first, so a field whose options are all unticked ends up
    // "omit". With several ticked options, the last one in box order wins.
    for (int r = form_sta; r < form_num; ++r) {
        const int n = kind_is(r, "BDATA") ? p_field(r, 3) : -1;
        if (n >= 0) set_para("omit", holder, n);
    }
    for (int r = form_sta; r < form_num; ++r) {
        const int n = kind_is(r, "BDATA") ? p_field(r, 3) : -1;
        if (n == field_not_named || !field_is(r, 2, "1")) continue;
        char value[512];
        get_para(value, r, 4);
        if (n >= 0) set_para(value, holder, n);
        else report_unnamed_field("BDATA", r, 3, value);
    }
    mark_parent_changed();
    return 0;
}

const char *data_val(int n)
{
    const data_val_rec *v = find_data_val(n);
    return v != nullptr ? v->value : "";
}

// Updates the entry for n or appends a new one; returns 1 only when n is new and the table is
// full.
int data_val_set(int n, const char *value)
{
    data_val_rec *v = find_data_val(n);
    if (v == nullptr) {
        if (data_val_num >= data_val_cap) return 1;
        v = &data_vals[data_val_num++];
        v->n = n;
    }
    copy_bounded(v->value, sizeof v->value, value);
    return 0;
}

void load_data_values()
{
    copy_bounded(data_items, sizeof data_items, chosen_items().c_str());
    // The old values are kept only within the same read of the sheet; after any reload they are
    // discarded.
    const bool same_read = data_sheet_held && data_sheet_loads == form_loads;
    const std::vector<data_val_rec> held(data_vals, data_vals + (same_read ? data_val_num : 0));
    data_val_num = 0;
    data_sheet_held = true;
    data_sheet_loads = form_loads;
    std::map<int, int> options;  // each field named by the sheet: its first BDATA box
    for (int r = form_sta; r < form_num; ++r) {
        const int n = kind_is(r, "BDATA") ? p_field(r, 3) : -1;
        // emplace keeps the first BDATA box for each field, and that box is the one named if the
        // table overflows.
        if (n >= 0) options.emplace(n, r);
        if (n == field_not_named || !field_is(r, 2, "1")) continue;
        char value[256];
        get_para(value, r, 4);
        if (n >= 0) keep_data_val(r, n, value);
        else if (fnum == 0) report_unnamed_field("BDATA", r, 3, value);  // a stacked sheet's name_items names it
    }
    // A field of this sheet left without a ticked option keeps what the same read gave it.
    for (const data_val_rec &v : held) {
        const auto option = options.find(v.n);
        if (option != options.end() && find_data_val(v.n) == nullptr) keep_data_val(option->second, v.n, v.value);
    }
}

void data_values_reset()
{
    data_items[0] = '\0';
    data_val_num = 0;
    data_sheet_held = false;
}

// Rebuilds the marks from the held values: ITEM boxes are reticked from data_items, and each BDATA
// box is ticked when its option equals the held value. A field with no held value reads as "", so
// only an empty option matches it.
void apply_data_values()
{
    for (int r = form_sta; r < form_num; ++r) {
        if (kind_is(r, "ITEM")) set_para("0", r, 2);
    }
    choose_items(data_items);
    for (int r = form_sta; r < form_num; ++r) {
        const int n = kind_is(r, "BDATA") ? p_field(r, 3) : -1;
        if (n < 0) continue;
        char value[512];
        get_para(value, r, 4);
        set_para(strcmp(value, data_val(n)) == 0 ? "1" : "0", r, 2);
    }
}

namespace {

// Follows the first on_set link leaving (down) or reaching (up) each box in
// turn and clears the mark of each ITEM or BDATA box reached; a box met twice ends it.
void clear_chain(int i, bool down)
{
    std::vector<char> seen(box_cap, 0);
    // Box i itself is marked as seen but never cleared; only the boxes reached from it are
    // cleared.
    seen[i] = 1;
    for (int b = i;;) {
        int next = -1;
        for (int r = l_sta; r < l_num && next < 0; ++r) {
            if (strcmp(link_table[r].name, "on_set") != 0) continue;
            if (down && link_table[r].from == b) next = link_table[r].to;
            if (!down && link_table[r].to == b) next = link_table[r].from;
        }
        if (next < 0 || next >= box_cap || seen[next]) return;
        seen[next] = 1;
        if (kind_is(next, "ITEM") || kind_is(next, "BDATA")) set_para("0", next, 2);
        b = next;
    }
}

}  // namespace

// Clears the chain in both directions, first downward and then upward from i.
void clear_item_chain(int i)
{
    if (i < 0 || i >= box_cap) return;
    clear_chain(i, true);
    clear_chain(i, false);
}
