// Box painting decisions: marks and styles from the links, the pen, frame and
// label of each kind, the anchors of the comment styles, hit tests and the
// sizing of boxes to their texts.
#include "forms/box_paint.h"

#include <cstring>

#include "forms/find_box.h"
#include "forms/form_state.h"
#include "forms/kinds.h"
#include "forms/link_route.h"
#include "forms/multi_cur.h"
#include "forms/para.h"
#include "forms/queries.h"
#include "forms/rtree.h"
#include "shell/msgbox.h"
#include "shell/sjis.h"
#include "shell/text.h"
#include "shell/words.h"

// Works out how each box of the current form is painted. paint_prepare must run first: it resets
// box_mark and box_style for every box from form_sta to form_num, then fills them from COMMENT
// field 1 words, from boxes sharing the selected box's name and from links between form boxes.
// box_look_of, box_framed and box_text_items read those arrays to pick pens, up to two texts for
// plain boxes, and the placed text and shapes of styled ones. box_at_point hit-tests and selects,
// and fit_all_boxes resizes boxes to the same texts the painter shows.
signed char box_mark[box_cap];
// One style per box: style_label unless a COMMENT word or a link sets another; only style_label
// boxes get texts from box_look_of, and box_text_items places the rest.
signed char box_style[box_cap];

// Each entry is a letter, a colon and a kind name; kind_letter compares from the third character
// on and stops at the empty entry. Several kinds share a letter, so the letter alone does not tell
// kinds apart.
const char *const kind_letters[] = {
    "T:TEXT",   "L:LIST",   "E:EDIT",  "B:BUTTON", "S:STATIC", "L:LISTBOX", "C:COMBOBOX", "A:MENUA",  "D:MENUD",
    "G:MENUG",  "M:MENUM",  "K:MENUK", "g:PROJ",   "g:APP",    "g:FORM",    "g:SMENU",    "g:WORK",   "g:HTML",
    "g:DATA",   "g:CALC",   "g:OBJECT", "g:DLGSHELL", "s:POSI", "s:REPEAT", "s:ANY",      "s:SET",    "s:MSG",
    "s:MAP",    "s:TAG",    "s:FOR",   "s:ALL",    "s:SUM",    "W:WNDCLASS", "w:HOLE",    "j:JOIN",   ""};

namespace {

// Boxes whose top or bottom lies outside -32766..32767 keep style_label in paint_prepare and are
// never framed.
bool in_y_range(const box_rec &b) { return b.y >= -32766 && b.y <= 32767 && b.endy >= -32766 && b.endy <= 32767; }

bool is(const char *a, const char *b) { return strcmp(a, b) == 0; }

// Parameter field k of box i with its quotes cut.
void field_cut(int i, int k, char *out, int size)
{
    get_para(out, size, i, k);
    cut_quote(out);
}

// The style a COMMENT's field 1 gives by itself, or 0.
int word_style(const char *f1)
{
    // Unlisted words, an empty field among them, give style_label, so a COMMENT leaves the plain
    // style only with one of these exact, case-sensitive words.
    static const struct {
        const char *word;
        int style;
    } words[] = {{"Center", style_center},         {"TopLeft", style_top_left},         {"TopRight", style_top_right},
                 {"TopCenter", style_top_center},  {"BottomLeft", style_bottom_left},   {"BottomRight", style_bottom_right},
                 {"BottomCenter", style_bottom_center}, {"Ellipse", style_ellipse}};
    for (const auto &w : words)
        if (is(f1, w.word)) return w.style;
    return style_label;
}

// The style a routing or bridge link gives a COMMENT by its field 1: the
// plain-text, line and double-line styles of that link, or -1.
int comment_style(int i, int plain, int line, int dline)
{
    char f1[100];
    get_para(f1, i, 1);
    // Any field 1 starting with the digit 0 counts as plain; an empty field or any other word
    // gives -1, which set_style ignores, so the box keeps its earlier style.
    if (f1[0] == '0') return plain;
    if (is(f1, "Line")) return line;
    if (is(f1, "BLine")) return dline;
    return -1;
}

void set_style(int i, int style)
{
    // A negative value means no change; this is how comment_style's -1 reaches its callers.
    if (style >= 0) box_style[i] = static_cast<signed char>(style);
}

// Applies one link's styling. Position links style their target: a STRING is framed, and a COMMENT
// gets by its field 1 either the corner style or the vertical line styles for under_pos and the
// horizontal ones for right_pos. Bridge links style their source COMMENT instead, using
// style_by_link for BLine, which box_text_items leaves undrawn. on_set frames a STRING target and
// turns a plain COMMENT target into a corner label. paint_prepare applies links in table order, so
// a later link overwrites an earlier one's style.
void style_from_link(const link_rec &k)
{
    const box_rec &f = box_table[k.from];
    const box_rec &t = box_table[k.to];
    const bool to_comment = is(t.kind, "COMMENT"), to_string = is(t.kind, "STRING");
    const bool from_comment = is(f.kind, "COMMENT");
    if (is(k.name, "under_pos") || is(k.name, "right_pos")) {
        // The first letter tells under_* from right_*, the only two names that reach this branch.
        const bool under = k.name[0] == 'u';
        if (to_string) set_style(k.to, style_framed);
        else if (to_comment)
            set_style(k.to, comment_style(k.to, style_corner, under ? style_vline : style_hline,
                                          under ? style_vdouble : style_hdouble));
    } else if (is(k.name, "under_bridge") || is(k.name, "right_bridge")) {
        if (from_comment)
            set_style(k.from, comment_style(k.from, style_corner, k.name[0] == 'u' ? style_vline : style_hline, style_by_link));
    } else if (is(k.name, "on_set")) {
        if (to_string) set_style(k.to, style_framed);
        if (!to_comment) return;
        char f1[100];
        get_para(f1, k.to, 1);
        // A COMMENT whose field 1 is a word such as Center keeps that word's style and gets no
        // mark.
        if (f1[0] != '0' && f1[0] != '\0') return;
        box_style[k.to] = style_corner;
        const bool from_tag = is(f.kind, "TAG");
        // When either end is the selected box, the other end is marked related, unless the source
        // is a TAG or the selected end is a TAIL.
        if (k.from == cur_box && !from_tag && !is(f.kind, "TAIL")) box_mark[k.to] = mark_related;
        else if (k.to == cur_box && !from_tag && !is(t.kind, "TAIL")) box_mark[k.from] = mark_related;
    }
}

// Link names that relate their two ends for marking: SET, ANY, or any name starting with '$'.
bool is_related_name(const char *name) { return is(name, "SET") || is(name, "ANY") || name[0] == '$'; }

void put_text(box_look *out, const char *text, int x, int y, unsigned colour, unsigned back, int font)
{
    // Only two texts fit; a third call is dropped without notice, so a label and an inside text
    // use both slots.
    if (out->text_num >= 2) return;
    text_item &t = out->texts[out->text_num++];
    copy_bounded(t.text, sizeof t.text, text);
    t.x = x;
    t.y = y;
    t.colour = colour;
    t.back = back;
    t.font = shown_font(font, t.text);
}

// The label above the box, at (x + 2, y - 18).
void put_label(box_look *out, const box_rec &b, const char *text, unsigned colour, unsigned back)
{
    put_text(out, text, b.x + 2, b.y - 18, colour, back, font_label);
}

// The inside text at (x + 3, y + 2).
void text_in_font(box_look *out, const box_rec &b, const char *text, unsigned colour, unsigned back, int font)
{
    put_text(out, text, b.x + 3, b.y + 2, colour, back, font);
}

void add_shadows(box_look *out, int dx, int dy)
{
    // The farther offset goes first: for (2, -2) the shadows sit at (4, -4) and then at (2, -2).
    out->shadow_num = 2;
    out->shadows[0] = {2 * dx, 2 * dy};
    out->shadows[1] = {dx, dy};
}

bool is_item_kind(const char *kind)
{
    return is(kind, "GITEM") || is(kind, "BITEM") || is(kind, "AITEM") || is(kind, "YITEM");
}

// Name and kind as draw_box_body shows them.
void shown_name_kind(int i, char (&name)[300], char (&kind)[100])
{
    // An HBOX shows field 0 as its name, or "HBOX:" when that is empty, and field 1 as its kind,
    // with kinds passing is_user_kind shown as BOX. An item kind joins its name and field 0 with a
    // space: name "a" and field "x" show "a x", while an empty name with "x" shows " x".
    const box_rec &b = box_table[i];
    copy_bounded(name, sizeof name, b.name);
    copy_bounded(kind, sizeof kind, b.kind);
    if (is(b.kind, "HBOX")) {
        field_cut(i, 0, name, sizeof name);
        if (name[0] == '\0') copy_bounded(name, sizeof name, "HBOX:");
        char f1[100];
        field_cut(i, 1, f1, sizeof f1);
        copy_bounded(kind, sizeof kind, is_user_kind(f1) ? "BOX" : f1);
    } else if (is_item_kind(b.kind)) {
        char f0[256];
        item_field_into(i, 0, f0, sizeof f0);
        if (b.name[0] != '\0' || f0[0] != '\0') format_text(name, sizeof name, "%s %s", b.name, f0);
    }
}

// Texts of the detail group (DETAIL, TAIL, UNION, VBUTTON, ITEM named;
// WIDGET, BDATA, EDATA).
void group_texts(int i, const box_rec &b, const char *name, const char *kind, box_look *out)
{
    // Builds the inside text by kind: UNION with field 0 "Rec" shows "U=>Rec", ITEM with field 2
    // "1" and field 0 "Yes" shows "●Yes", and BDATA with any other field 2 shows a hollow square
    // before field 0. from_field marks a text taken from field 0, which then gets the button-face
    // back and the text font instead of the yellow label look.
    char f0[256], f2[100], text[300];
    field_cut(i, 0, f0, sizeof f0);
    get_para(f2, i, 2);
    bool from_field = false;
    if (is(kind, "UNION")) {
        if (f0[0] != '\0') format_text(text, sizeof text, "U=>%s", f0);
        else copy_bounded(text, sizeof text, "UNION:");
    } else if (is(kind, "VBUTTON") || is(kind, "WIDGET") || is(kind, "EDATA")) {
        // WIDGET never counts as from_field; with a non-empty field 0 it gets a cyan back below
        // instead.
        from_field = f0[0] != '\0' && !is(kind, "WIDGET");
        if (f0[0] != '\0') copy_bounded(text, sizeof text, f0);
        else format_text(text, sizeof text, "%s:", kind);
    } else if (is(kind, "ITEM") || is(kind, "BDATA")) {
        const bool on = is(f2, "1");
        format_text(text, sizeof text, "%s%s", is(kind, "ITEM") ? (on ? "●" : "○") : (on ? "■" : "□"), f0);
        from_field = true;
    } else {
        format_text(text, sizeof text, "%s:", kind);
    }
    // ITEM and BDATA show only their inside text; the other kinds also show a non-empty name as a
    // dark green label above.
    if (!is(kind, "ITEM") && !is(kind, "BDATA") && name[0] != '\0') put_label(out, b, name, colour_dark_green, colour_default);
    unsigned back = colour_yellow;
    int font = font_label;
    if (from_field) {
        back = colour_button_face;
        font = font_text;
    } else if (is(kind, "VBUTTON")) {
        back = colour_button_face;
    } else if (is(kind, "WIDGET") && f0[0] != '\0') {
        back = colour_cyan;
    }
    text_in_font(out, b, text, colour_default, back, font);
}

// Texts for kinds listed in kind_letters, chosen by their letter. A 'g' kind shows "KIND:" inside
// when unnamed; when named, that text is a label above and the name goes inside. An 's' kind
// shortens its kind to three letters, so REPEAT named r shows "REP:r", while FOR and ALL show
// field 0 instead of the name. Any other letter falls to the default, which shows letter and name,
// as "B:Ok" for a BUTTON named Ok.
void letter_texts(int i, const box_rec &b, const char *name, const char *kind, int letter, box_look *out)
{
    char text[300];
    switch (letter) {
    case 'g':
        format_text(text, sizeof text, "%s:", kind);
        if (name[0] == '\0') {
            text_in_font(out, b, text, colour_default, colour_light_green, font_label);
        } else {
            put_label(out, b, text, colour_default, colour_light_green);
            text_in_font(out, b, name, colour_default, colour_default, font_label);
        }
        return;
    case 's': {
        char f0[256];
        field_cut(i, 0, f0, sizeof f0);
        char three[4];
        copy_span(three, sizeof three, kind, 3);
        format_text(text, sizeof text, "%s:%s", three, is(kind, "FOR") || is(kind, "ALL") ? f0 : name);
        text_in_font(out, b, text, colour_default, colour_cyan, font_label);
        return;
    }
    case 'w':
        format_text(text, sizeof text, "%s:%s", kind, name);
        text_in_font(out, b, text, colour_default, colour_cyan, font_label);
        return;
    case 'j':
        format_text(text, sizeof text, "J:%s", name);
        text_in_font(out, b, text, colour_default, colour_cyan, font_label);
        return;
    case 'W':
        if (name[0] != '\0') put_label(out, b, name, colour_default, colour_default);
        format_text(text, sizeof text, "%s:", kind);
        text_in_font(out, b, text, colour_default, colour_cyan, font_label);
        return;
    default:
        format_text(text, sizeof text, "%c:%s", letter, name);
        text_in_font(out, b, text, colour_default, colour_default, font_label);
    }
}

// The texts of a style-0 box by its shown kind.
void label_texts(int i, box_look *out)
{
    // The order of the tests decides which look a box gets. A named DETAIL, TAIL, UNION, VBUTTON
    // or ITEM goes to group_texts, but unnamed ones fall through: UNION and VBUTTON have their own
    // unnamed branch below, and unnamed kinds in kind_letters reach letter_texts first. An unnamed
    // box shows "KIND:" in place of its name, as "RBOX:" for an unnamed RBOX.
    const box_rec &b = box_table[i];
    char name[300], kind[100], text[300];
    shown_name_kind(i, name, kind);
    const bool named = name[0] != '\0';
    const char *name_or_kind = name;
    if (!named) {
        format_text(text, sizeof text, "%s:", kind);
        name_or_kind = text;
    }
    if (is(kind, "BOX") || is(kind, "XITEM")) {
        text_in_font(out, b, name_or_kind, colour_default, colour_default, font_text);
    } else if (is(kind, "FBOX")) {
        char t[300];
        format_text(t, sizeof t, "%s:", named ? name : "FBOX");
        text_in_font(out, b, t, colour_default, colour_default, font_label);
    } else if (named && is(kind, "AREA")) {
        char t[300];
        format_text(t, sizeof t, "AREA:%s", name);
        text_in_font(out, b, t, colour_default, colour_default, font_label);
    } else if (named && case_no(kind) >= 0) {
        char t[300];
        // The number case_no gives for the kind comes first, then a colon and the name.
        format_text(t, sizeof t, "%d:%s", case_no(kind), name);
        text_in_font(out, b, t, colour_default, colour_default, font_label);
    } else if (named && is(kind, "PROC")) {
        text_in_font(out, b, name, colour_default, colour_cyan, font_label);
    } else if (named && (is(kind, "WM") || is(kind, "ID"))) {
        text_in_font(out, b, name, colour_default, colour_default, font_label);
    } else if (is(kind, "RBOX") || is(kind, "RITEM")) {
        if (is(kind, "RITEM")) add_shadows(out, 2, -2);
        text_in_font(out, b, name_or_kind, colour_red, colour_default, font_text);
    } else if (is(kind, "GBOX") || is(kind, "GITEM")) {
        if (is(kind, "GITEM")) add_shadows(out, 2, 0);
        text_in_font(out, b, name_or_kind, colour_green, colour_default, font_text);
    } else if (is(kind, "YBOX") || is(kind, "YITEM")) {
        text_in_font(out, b, name_or_kind, colour_black, colour_yellow, font_text);
    } else if (is(kind, "ABOX") || is(kind, "AITEM")) {
        text_in_font(out, b, name_or_kind, colour_black, colour_cyan, font_text);
    } else if (is(kind, "BBOX") || is(kind, "BITEM")) {
        if (is(kind, "BITEM")) add_shadows(out, 0, -2);
        text_in_font(out, b, name_or_kind, colour_blue, colour_default, font_text);
    } else if ((named && (is(kind, "DETAIL") || is(kind, "TAIL") || is(kind, "UNION") || is(kind, "VBUTTON") ||
                          is(kind, "ITEM"))) ||
               is(kind, "WIDGET") || is(kind, "BDATA") || is(kind, "EDATA")) {
        group_texts(i, b, name, kind, out);
    } else if (kind_letter(kind) != 0) {
        letter_texts(i, b, name, kind, kind_letter(kind), out);
    } else if (!named) {
        char f0[256], t[300];
        field_cut(i, 0, f0, sizeof f0);
        if (is(kind, "UNION")) {
            if (f0[0] != '\0') format_text(t, sizeof t, "U=>%s", f0);
            else copy_bounded(t, sizeof t, "UNION:");
            text_in_font(out, b, t, colour_default, colour_yellow, font_label);
        } else if (is(kind, "VBUTTON")) {
            if (f0[0] != '\0') text_in_font(out, b, f0, colour_default, colour_button_face, font_text);
            else text_in_font(out, b, "VBUTTON:", colour_default, colour_button_face, font_label);
        } else {
            text_in_font(out, b, text, colour_default, colour_yellow, font_label);
        }
    } else {
        // A named box of any other kind shows its kind as a label above and its name inside in
        // dark green.
        char t[300];
        format_text(t, sizeof t, "%s:", kind);
        put_label(out, b, t, colour_default, colour_default);
        text_in_font(out, b, name, colour_dark_green, colour_default, font_label);
    }
}

// The text of a styled box: field 0, unquoted with its escapes resolved.
void style_text(int i, char (&text)[paint_text_size])
{
    get_para(text, i, 0);
    // Only a field starting with a quote is unquoted and unescaped; any other text is kept as it
    // is.
    if (text[0] == '"') unquote_esc(text);
}

int push_text(text_item *texts, int cap, int *n, const char *text, int x, int y)
{
    // Returns 1 once cap texts are held, which stops vertical_text; other callers ignore it, and
    // their text is lost.
    if (*n >= cap) return 1;
    text_item &t = texts[(*n)++];
    copy_bounded(t.text, sizeof t.text, text);
    t.x = x;
    t.y = y;
    t.colour = colour_default;
    t.back = colour_default;
    t.font = font_text;
    return 0;
}

// The outline of box b as four line segments in the device context's pen.
void frame_rect(const box_rec &b, shape_item *shapes, int cap, int *n)
{
    // The fifth point repeats the first to close the outline, which runs through endx and endy
    // themselves, unlike frame_box_points.
    const paint_point pts[5] = {{b.x, b.y}, {b.endx, b.y}, {b.endx, b.endy}, {b.x, b.endy}, {b.x, b.y}};
    add_lines(shapes, cap, n, pen_dc, pts, 5);
}

// The characters of text one under another, centred on the box; a
// Shift-JIS pair is one character.
void vertical_text(const box_rec &b, const char *text, text_item *texts, int cap, int *n)
{
    // Works in two passes. The first pushes each character centred on the box's middle x, parks
    // its step (height minus one) in y, and adds the steps to height. The second turns the steps
    // into running positions from a top that centres the column: three characters 16 high give
    // steps of 15 and a height of 46, so in a box from y 100 to 200 they land at 127, 142 and 157.
    const int first = *n;
    int height = 1;
    for (const char *p = text; *p != '\0';) {
        // A lead byte followed by the terminator is taken alone, so a cut pair at the end is never
        // read past the string.
        const size_t len = is_kanji1(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
        char ch[3];
        copy_span(ch, sizeof ch, p, len);
        int w = 0, h = 0;
        measure_text(font_text, ch, &w, &h);
        // When the list is full the loop stops, and height counts only the characters kept.
        if (push_text(texts, cap, n, ch, (b.x + b.endx) / 2 - w / 2, h - 1) != 0) break;
        height += h - 1;
        p += len;
    }
    int y = (b.y + b.endy) / 2 - height / 2;
    for (int k = first; k < *n; ++k) {
        const int step = texts[k].y;
        texts[k].y = y;
        y += step;
    }
}

// Sizes box i to a text measured in font.
void fit_to(int i, const char *text, int font)
{
    int w = 0, h = 0;
    measure_text(font, text, &w, &h);
    box_rec &b = box_table[i];
    // Adds a margin of 6 across and 4 down: a 40 by 16 text at (10, 20) gives endx 56 and endy 40.
    b.endx = b.x + w + 6;
    b.endy = b.y + h + 4;
}

bool form_has_kind(const char *kind)
{
    for (int i = form_sta; i < form_num; ++i)
        if (is(box_table[i].kind, kind)) return true;
    return false;
}

}  // namespace

// Returns the letter of the first entry naming the kind, or 0 for a kind not listed.
int kind_letter(const char *kind)
{
    for (int r = 0; kind_letters[r][0] != '\0'; ++r)
        if (is(kind_letters[r] + 2, kind)) return kind_letters[r][0];
    return 0;
}

int paint_prepare()
{
    // With nothing selected, a pending click move is dropped, which also stops armed_frame from
    // giving a frame.
    if (cur_box < 0) click_move_pending = 0;
    for (int i = form_sta; i < form_num; ++i) {
        box_mark[i] = mark_plain;
        box_style[i] = style_label;
        // Only COMMENT boxes inside the y range get a word style; every other box stays at
        // style_label with the plain mark.
        if (!in_y_range(box_table[i]) || !is(box_table[i].kind, "COMMENT")) continue;
        char f1[100];
        get_para(f1, i, 1);
        box_style[i] = static_cast<signed char>(word_style(f1));
    }
    const bool has_cur = in_form(cur_box);
    // Boxes sharing the selected box's non-empty name are marked related, provided the selected
    // box also has a kind.
    if (has_cur && box_table[cur_box].kind[0] != '\0' && box_table[cur_box].name[0] != '\0') {
        for (int i = form_sta; i < form_num; ++i)
            if (i != cur_box && is(box_table[i].name, box_table[cur_box].name)) box_mark[i] = mark_related;
    }
    // Links with an end outside the form are skipped here and in the next loop.
    for (int r = l_sta; r < l_num; ++r) {
        const link_rec &k = link_table[r];
        if (!in_form(k.from) || !in_form(k.to)) continue;
        style_from_link(k);
    }
    for (int r = l_sta; r < l_num; ++r) {
        const link_rec &k = link_table[r];
        if (!has_cur || !in_form(k.from) || !in_form(k.to) || !is_related_name(k.name)) continue;
        if (k.from == cur_box) box_mark[k.to] = mark_related;
        if (k.to == cur_box) box_mark[k.from] = mark_related;
    }
    // The current mark goes last, so it overrides any related mark a link or a shared name gave
    // the selected box.
    if (has_cur) box_mark[cur_box] = mark_current;
    return 0;
}

int armed_frame(int w, int h, paint_point (&pts)[5])
{
    // Returns 0 and leaves pts alone unless an operation or a click move is pending. Otherwise the
    // points trace a rectangle one pixel inside a w by h area, down the left side first: for 200
    // by 100 they run (1, 1), (1, 99), (199, 99), (199, 1) and back to the start.
    if (pending_op <= 0 && click_move_pending == 0) return 0;
    pts[0] = {1, 1};
    pts[1] = {1, h - 1};
    pts[2] = {w - 1, h - 1};
    pts[3] = {w - 1, 1};
    pts[4] = {1, 1};
    return 1;
}

bool box_framed(int i)
{
    if (!in_form(i) || box_level[i] != cur_level || !in_y_range(box_table[i])) return false;
    // A box is framed when its style is neither the corner style nor numbered at or above
    // style_vline, or when it carries any mark; boxes on another level or outside the y range
    // never are.
    return (box_style[i] != style_corner && box_style[i] < style_vline) || box_mark[i] != mark_plain;
}

int box_look_of(int i, box_look *out)
{
    *out = box_look{};
    const box_rec &b = box_table[i];
    // A box at exactly (250, 10) is not drawn while tree_view_flag is set.
    out->drawn = !(tree_view_flag != 0 && b.x == 250 && b.y == 10);
    if (box_mark[i] == mark_plain) out->pen = pen_box_plain;
    else if (box_mark[i] == mark_related) out->pen = pen_box_related;
    else if (pending_op < 1) {
        out->pen = pen_box_current;
        out->right_extra = 1;
    } else {
        out->pen = pen_box_armed;
    }
    // Texts come from here only for style_label boxes; boxes of other styles are drawn through
    // box_text_items.
    if (out->drawn && box_style[i] == style_label) label_texts(i, out);
    return 0;
}

// Runs label_texts whatever the box's style and returns the text placed at y + 2, where inside
// texts go, skipping labels at y - 18. Returns 1 with an empty text, and font unchanged, when no
// inside text is found.
int box_inside_text(int i, char *text, int size, int *font)
{
    box_look look{};
    label_texts(i, &look);
    const box_rec &b = box_table[i];
    for (int k = 0; k < look.text_num; ++k) {
        if (look.texts[k].y != b.y + 2) continue;
        copy_bounded(text, size, look.texts[k].text);
        *font = look.texts[k].font;
        return 0;
    }
    if (size > 0) text[0] = '\0';
    return 1;
}

int box_text_items(int i, text_item *texts, int text_cap, shape_item *shapes, int shape_cap, int *shape_n)
{
    *shape_n = 0;
    int n = 0;
    const int style = box_style[i];
    // Gives 0 texts and 0 shapes for the plain and link-drawn styles and for boxes on another
    // level.
    if (style == style_label || style == style_by_link || box_level[i] != cur_level) return 0;
    const box_rec &b = box_table[i];
    char text[paint_text_size];
    style_text(i, text);
    // A corner label sits at the inside top-left of the box and is not measured.
    if (style == style_corner) {
        push_text(texts, text_cap, &n, text, b.x + 2, b.y + 2);
        return n;
    }
    int cx = 0, cy = 0;
    measure_text(font_text, text, &cx, &cy);
    // For a box from (100, 50) to (200, 80) and a 40 by 16 text, the centred position is (130,
    // 57); top-left gives (102, 32) and bottom-right gives (158, 82), both 2 pixels outside the
    // box.
    const int cx0 = (b.x + b.endx) / 2 - cx / 2, cy0 = (b.y + b.endy) / 2 - cy / 2;
    // The text "omit" hides the text of framed, ellipse and double-line boxes, but their shapes
    // are still drawn.
    const bool omit = is(text, "omit");
    switch (style) {
    case style_center: push_text(texts, text_cap, &n, text, cx0, cy0); break;
    case style_top_left: push_text(texts, text_cap, &n, text, b.x + 2, b.y - 2 - cy); break;
    case style_top_right: push_text(texts, text_cap, &n, text, b.endx - 2 - cx, b.y - 2 - cy); break;
    case style_top_center: push_text(texts, text_cap, &n, text, cx0, b.y - 2 - cy); break;
    case style_bottom_left: push_text(texts, text_cap, &n, text, b.x + 2, b.endy + 2); break;
    case style_bottom_right: push_text(texts, text_cap, &n, text, b.endx - 2 - cx, b.endy + 2); break;
    case style_bottom_center: push_text(texts, text_cap, &n, text, cx0, b.endy + 2); break;
    case style_framed: {
        if (!omit) push_text(texts, text_cap, &n, text, b.x + 2, b.y + 2);
        frame_rect(b, shapes, shape_cap, shape_n);
        break;
    }
    // Single-line styles draw shapes only and add no text.
    case style_vline: *shape_n = shape_items(i, i, 't', shapes, shape_cap); break;
    case style_hline: *shape_n = shape_items(i, i, 'y', shapes, shape_cap); break;
    case style_ellipse:
        *shape_n = shape_items(i, i, 'E', shapes, shape_cap);
        if (!omit) push_text(texts, text_cap, &n, text, cx0, cy0);
        break;
    case style_vdouble:
        *shape_n = shape_items(i, i, 'T', shapes, shape_cap);
        if (!omit) vertical_text(b, text, texts, text_cap, &n);
        break;
    case style_hdouble:
        *shape_n = shape_items(i, i, 'Y', shapes, shape_cap);
        if (!omit) push_text(texts, text_cap, &n, text, cx0, cy0);
        break;
    default: break;
    }
    return n;
}

int box_at_point(int x, int y, win_handle window)
{
    // Boxes later in the table win, so the last box covering the point is the hit; points on endx
    // and endy lie outside.
    int hit = -1;
    for (int i = form_sta; i < form_num; ++i) {
        const box_rec &b = box_table[i];
        if (box_level[i] != cur_level || b.y < -4095 || b.y > 4095) continue;
        if (b.x <= x && x < b.endx && b.y <= y && y < b.endy) hit = i;
    }
    // Without a window, or with no hit, it only reports, and the selection stays as it was.
    if (window == nullptr || hit < 0) return hit;
    // The old selection's property value is committed before cur_box changes.
    if (cur_box >= 0) commit_prop_value();
    // sel_changed and the find reset happen only for a different box, but cur_link is cleared on
    // every hit.
    if (hit != cur_box) {
        sel_changed = 1;
        find_series_reset();
    }
    cur_box = hit;
    cur_link = -1;
    return hit;
}

int fit_all_boxes(win_handle window)
{
    const bool form_box = form_has_kind("FORM");
    for (int i = form_sta; i < form_num; ++i) {
        const box_rec &b = box_table[i];
        // COMMENT and STRING boxes are sized in the second loop from field 0; boxes without a kind
        // and control boxes are not sized here.
        if (b.kind[0] == '\0' || is(b.kind, "COMMENT") || is(b.kind, "STRING") || is_control_box(i)) continue;
        // When the form has a FORM box, named boxes keep their size unless their kind is reserved,
        // PROC, WM, ID, AREA or one that case_no numbers.
        if (form_box && b.name[0] != '\0' && !is_reserved_kind(i) && !is(b.kind, "PROC") && !is(b.kind, "WM") &&
            !is(b.kind, "ID") && !is(b.kind, "AREA") && case_no(b.kind) < 0)
            continue;
        char text[paint_text_size];
        int font = font_label;
        // The box takes the text and font that label_texts places inside it; when there is none,
        // it keeps its size.
        if (box_inside_text(i, text, sizeof text, &font) == 0) fit_to(i, text, font);
    }
    for (int i = form_sta; i < form_num; ++i) {
        const box_rec &b = box_table[i];
        char f1[100];
        get_para(f1, i, 1);
        // A COMMENT counts as plain when its field 1 is empty or starts with 0. An EDATA can be
        // sized in both loops, and the second result wins when its field 0 is not empty.
        const bool plain_comment = is(b.kind, "COMMENT") && !is(f1, "Center") && (f1[0] == '\0' || f1[0] == '0');
        if (!plain_comment && !is(b.kind, "STRING") && !is(b.kind, "EDATA")) continue;
        char text[paint_text_size];
        style_text(i, text);
        if (text[0] != '\0') fit_to(i, text, font_text);
    }
    // Redraws only when a window is given.
    if (window != nullptr) host_redraw(window, form_redraw_flags);
    return 0;
}

int layout_work_form() { return layout_work(form_sta, form_num, l_sta, l_num); }

int work_mark_boxes(int *out, int cap)
{
    // Returns 0 without a work box, without a selected box in the form, or when the selected box
    // is a TAIL.
    if (!has_work_box() || !in_form(cur_box) || is(box_table[cur_box].kind, "TAIL")) return 0;
    int n = 0;
    // Each link to or from the selected box adds its other end, in link order and up to cap; a box
    // linked twice appears twice.
    for (int r = l_sta; r < l_num && n < cap; ++r) {
        const link_rec &k = link_table[r];
        if (k.from == cur_box && in_form(k.to)) out[n++] = k.to;
        else if (k.to == cur_box && in_form(k.from)) out[n++] = k.from;
    }
    return n;
}

// The outline stops one pixel short of endx and endy: x from 10 to 50 gives a right edge at 49.
int frame_box_points(int i, paint_point (&pts)[5])
{
    const box_rec &b = box_table[i];
    pts[0] = {b.x, b.y};
    pts[1] = {b.endx - 1, b.y};
    pts[2] = {b.endx - 1, b.endy - 1};
    pts[3] = {b.x, b.endy - 1};
    pts[4] = {b.x, b.y};
    return 0;
}

int box_paint_reset()
{
    // Zeroes every slot up to box_cap, not only the current form's; paint_prepare refills the
    // form's slots.
    memset(box_mark, 0, sizeof box_mark);
    memset(box_style, 0, sizeof box_style);
    return 0;
}
