// The X/Motif source generator: an APP form becomes the application's main
// source driven by the template "xapp.dat", a FORM form the window's
// creation code behind the prologue "xform.dat"; HTML forms go to the page
// generator, the other kinds are refused.  The templates (and for a FORM
// "xstring.dat") are opened before any output; the source is written to a
// temporary that replaces it only when everything was written.
#include "generators/gen_xsrc.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "forms/kinds.h"
#include "forms/model.h"
#include "forms/para.h"
#include "forms/rtree.h"
#include "forms/xwindow.h"
#include "generators/gen_entry.h"
#include "generators/gen_html.h"
#include "generators/gen_names.h"
#include "generators/gen_support.h"
#include "generators/gen_xwidgets.h"
#include "generators/xdisplay.h"
#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/text.h"
#include "shell/words.h"

namespace {

// Sizes the buffer that next_read, skip_rest, take_block and replay_block read into, so one
// read_line call returns at most template_read - 1 bytes of a line.
const int template_read = 201;  // a template is read at most 200 bytes at a time

// Identifiers of the generated X text besides the Win32 writers' fixed names.
const char *const x_fixed_names[] = {
    "shell", "pilst", "args", "n", "list", "Arg", "Widget", "Display", "Window", "disp", "wind", "wgt", "client_data",
    "c_data", "caddr_t", "toplevel", "argc", "argv", "iwgt", "cnum", "del_listx", "ALONE", "XtSetArg", "XtSetValues",
    "XtGetValues", "XtManageChild", "XtAddCallback", "XtAddEventHandler", "XtDisplay", "XtIsRealized",
    "XtRealizeWidget", "XtWindow", "XtMapWidget", "XtUnmapWidget", "XtMainLoop", "XtCreateApplicationShell",
    "topLevelShellWidgetClass", "DisplayWidth", "DisplayHeight", "True", "False", "HMENU", "ControlProc", ""};

bool named(int i) { return box_table[i].name[0] != '\0'; }
// in_form is tested first, so an index that fails it reads as no kind without its kind being
// compared.
bool is_kind(int i, const char *kind) { return in_form(i) && strcmp(box_table[i].kind, kind) == 0; }
bool rel_is(int l, const char *rel) { return strcmp(link_table[l].name, rel) == 0; }
// A prefix test: "!gen_inc" also matches a line "!gen_include", and the rest of the line after the
// directive is ignored.
bool is_directive(const char *line, const char *d) { return strncmp(line, d, strlen(d)) == 0; }

// ---- the name check -------------------------------------------------------------

bool is_identifier(const char *name)
{
    // An empty name or one starting with a digit cannot be a C identifier.
    if (name[0] == '\0' || (name[0] >= '0' && name[0] <= '9')) return false;
    for (const char *p = name; *p != '\0'; ++p) {
        // Only ASCII letters, digits and '_' pass; a name with any other byte is not treated as an
        // identifier and so is never reserved.
        if (!(*p == '_' || (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))) return false;
    }
    return true;
}

// Holds the X text's own names (and the display strings' names) against the form's.
void reserve_x_names(name_claims *c)
{
    // Names that fail is_identifier are not reserved, and neither are those is_fixed_name already
    // covers.
    auto reserve = [c](const char *name) {
        if (is_identifier(name) && !is_fixed_name(name)) c->names.emplace(name, 0);
    };
    // The list ends at its "" entry.
    for (const char *const *f = x_fixed_names; (*f)[0] != '\0'; ++f) reserve(*f);
    for (const char cls : {'D', 'G', 'V', 'F', 'U', 'T'}) reserve(xstring_text(cls));
}

// Claims name + suffix as a function or a plain name: base "demo" with "_END" claims "demo_END".
// The text is cut to 199 bytes by format_text.
bool claim_suffixed(name_claims *c, int box, const char *name, const char *suffix, bool function)
{
    char text[200];
    format_text(text, sizeof text, "%s%s", name, suffix);
    return function ? claim_function(c, box, text) : claim_name(c, box, text);
}

// ---- template files -------------------------------------------------------------

// The templates are read as bytes (read_line drops the CR of CR LF), so the
// block's remembered position is a plain offset on every system.  A line
// longer than one read comes in pieces: only a line's first piece is
// tested for a directive and takes a prefix.
struct template_file {
    // Owned by the caller, which opens and closes it.
    FILE *fp;
    long block;  // the position after the last "!gen_gcsub" line, or -1
    bool mid;    // the last read ended inside a line
};

// The next read; *head is true when it begins a line.  False at the end.
bool next_read(template_file *t, char *line, bool *head)
{
    *head = !t->mid;
    if (read_line(line, template_read, t->fp) == nullptr) return false;
    const size_t n = strlen(line);
    // A read that ends without a newline is mid-line unless the stream is at its end, so a last
    // line with no newline does not leave mid set.
    t->mid = (n == 0 || line[n - 1] != '\n') && !feof(t->fp);
    return true;
}

// Reads past the rest of a directive's line.
void skip_rest(template_file *t)
{
    char line[template_read];
    bool head = false;
    // Reads and drops pieces until the one that ends the line; does nothing when the last read
    // already ended its line.
    while (t->mid && next_read(t, line, &head)) {
    }
}

// Copies one read behind prefix (at a line's head); the last line of a file
// without its newline gets one.
void put_line(gen_file *out, const char *prefix, const char *line, bool head, FILE *from)
{
    // Box -1: the text belongs to no box of the form.
    gen_put(out, -1, "%s%s", head ? prefix : "", line);
    const size_t n = strlen(line);
    // Only the final piece of a file can lack its newline at end of file, so exactly one newline
    // is added there.
    if ((n == 0 || line[n - 1] != '\n') && feof(from)) gen_put(out, -1, "\n");
}

// Any line starting with '!' ends a block, not only "!end".
bool is_block_end(const char *line, bool head) { return head && line[0] == '!'; }

// At a "!gen_gcsub" line: remembers the block and skips it.
void take_block(gen_file *out, template_file *t)
{
    // The directive line is finished first, so the remembered offset is the start of the line
    // after "!gen_gcsub".
    skip_rest(t);
    t->block = ftell(t->fp);
    char line[template_read];
    bool head = false;
    // The block is read only to find its end here; its lines are written later by replay_block.
    while (next_read(t, line, &head)) {
        if (!is_block_end(line, head)) continue;
        // The '!' line that ends the block is consumed even when it is another directive, which is
        // then not carried out.
        if (!is_directive(line, "!end")) gen_put(out, -1, "\t/* xapp.datファイルに!...subに対応する!endが無い */\n");
        skip_rest(t);
        return;
    }
    // End of file reached with no '!' line after the block.
    gen_put(out, -1, "\t/* xapp.datファイルに!...subに対応する!endが無い */\n");
}

// Writes the remembered block behind prefix; the template reads on where it was.
void replay_block(gen_file *out, template_file *t, const char *prefix)
{
    // Nothing is written when no "!gen_gcsub" came earlier in the template, so the block must
    // precede the directives that replay it.
    if (t->block < 0) return;
    const long here = ftell(t->fp);
    // Position and mid state are saved so the main read continues exactly where it stopped.
    const bool mid = t->mid;
    fseek(t->fp, t->block, SEEK_SET);
    // The block always begins at a line's head, so its first read gets the prefix.
    t->mid = false;
    char line[template_read];
    bool head = false;
    while (next_read(t, line, &head) && !is_block_end(line, head)) put_line(out, prefix, line, head, t->fp);
    fseek(t->fp, here, SEEK_SET);
    // Restores the saved state for the caller's loop.
    t->mid = mid;
}

// The head of a generated file: base + ext copied, or the banner naming name.
void write_head(gen_file *out, const char *base, const char *ext, const char *name)
{
    char file[300];
    // The template is probed by opening it; when format_text does not return 0 the banner is used
    // instead.
    FILE *fp = format_text(file, sizeof file, "%s%s", base, ext) == 0 ? dir_fopen(file, "r") : nullptr;
    if (fp != nullptr) {
        fclose(fp);
        // The result of copy_template is not looked at here.
        copy_template(out, base, ext);
        return;
    }
    gen_put(out, -1, "/*******************************/\n");
    // The banner names the file in lower case without its folder prefix.
    gen_put(out, -1, "/* file:%s */\n", to_lower(skip_dir_prefix(name)));
    gen_put(out, -1, "/*******************************/\n");
}

// The include names the header in lower case without its folder prefix, as write_head does.
void write_include(gen_file *out, const char *h_name) { gen_put(out, -1, "#include\t\"%s\"\n", to_lower(skip_dir_prefix(h_name))); }

// ---- APP forms ----------------------------------------------------------------------

struct xapp {
    int app;
    const char *base;    // without folder prefix
    const char *h_name;
    // Counted by write_app.
    int form_links;      // n: the "FORM" links of the APP box
    // Sizes every per-window array of the generated main source and numbers the windows' #defines.
    int windows;         // the boxes the APP box links to with "FORM" or "no_set"
    // Used for the Display lookup in the generated END function.
    int first_window;    // the child of the first "FORM" link, or -1
};

// A "FORM" link from the APP box to a box inside the form.
bool is_form_link(int l, int app) { return link_table[l].from == app && rel_is(l, "FORM") && in_form(link_table[l].to); }
// find_app_parent returns the APP box linking with "FORM" or "no_set".
bool is_window(int i, int app) { return find_app_parent(i) == app; }

// True when a link from the APP box shows a window: its relation begins with "SW_".
bool is_show_link(int l, int app)
{
    const link_rec &k = link_table[l];
    // has_prefix gives 0 when k.name begins with "SW_".
    return k.from == app && has_prefix(k.name, "SW_") == 0 && in_form(k.to);
}

// True when any link from the APP box shows a window.
bool has_show_link(int app)
{
    for (int l = first_link_from(app); l >= 0; l = next_link_from(l)) {
        if (is_show_link(l, app)) return true;
    }
    return false;
}

// Claims in order and stops at the first clash, returning false; write_app then writes nothing.
// Base "demo" with a show link claims demo_END, demo_ACT and demo_INACT; each window claims its
// name, its kind as a function, kind_olist and kind_ACT; the children of INITIAL, BEFORE and AFTER
// links claim their kinds as functions.
bool check_app_names(const xapp &a)
{
    name_claims c;
    reserve_x_names(&c);
    if (!claim_suffixed(&c, a.app, a.base, "_END", true)) return false;
    for (const char *suffix : {"_ACT", "_INACT"}) {
        if (has_show_link(a.app) && !claim_suffixed(&c, a.app, a.base, suffix, true)) return false;
    }
    for (int i = form_sta; i < form_num; ++i) {
        if (!is_window(i, a.app)) continue;
        const char *kind = box_table[i].kind;
        if (!claim_name(&c, i, box_table[i].name) || !claim_function(&c, i, kind) ||
            !claim_suffixed(&c, i, kind, "_olist", true) || !claim_suffixed(&c, i, kind, "_ACT", true)) {
            return false;
        }
    }
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        if (!rel_is(l, "INITIAL") && !rel_is(l, "BEFORE") && !rel_is(l, "AFTER")) continue;
        const int p = link_table[l].to;
        if (in_form(p) && !claim_function(&c, p, box_table[p].kind)) return false;
    }
    return true;
}

// The calls of the APP box's links with relation rel in the given format (the child's kind).
void write_app_calls(gen_file *out, const xapp &a, const char *rel, const char *format)
{
    // The format's %s takes the child's kind: a kind INIT with "\t%s(argc, argv, 'I');\n" gives
    // "\tINIT(argc, argv, 'I');".
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        if (rel_is(l, rel) && in_form(link_table[l].to)) gen_put(out, link_table[l].to, format, box_table[link_table[l].to].kind);
    }
}

void write_app_olist(gen_file *out, const xapp &a)
{
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        // An extern per window of a "FORM" link comes before the table that points at those
        // olists.
        if (is_form_link(l, a.app)) gen_put(out, a.app, "extern struct Olist %s_olist[1];\n", box_table[link_table[l].to].kind);
    }
    // One {name, kind_olist} entry per "FORM" link, in link order, ended by {"", 0}.
    gen_put(out, a.app, "static struct Olist app_olist[] = {\n");
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        if (!is_form_link(l, a.app)) continue;
        const box_rec &w = box_table[link_table[l].to];
        gen_put(out, a.app, "\t{\"%s\", %s_olist},\n", w.name, w.kind);
    }
    gen_put(out, a.app, "\t{\"\", 0}};\n");
}

// Writes the main function's body: the INITIAL calls, the global tables sized by a.windows, one
// application shell per window, then the ALONE run and, otherwise, the END function's start.
void write_app_shell(gen_pair *p, const xapp &a, template_file *t)
{
    gen_file *out = &p->c;
    write_app_calls(out, a, "INITIAL", "\t%s(argc, argv, 'I');\n");
    gen_put(out, a.app, "\tilstg = (struct Ilist *)malloc(sizeof *ilstg);\n");
    gen_put(out, a.app, "\thwndg = (Widget *)malloc(%d * sizeof(Widget));\n", a.windows);
    gen_put(out, a.app, "\tworkg = (char **)malloc(%d * sizeof(char*));\n", a.windows);
    gen_put(out, a.app, "\tlistg = (struct Ilist **)malloc(%d * sizeof *listg);\n", a.windows);
    gen_put(out, a.app, "\tilstg->hwnd = hwndg;\n");
    gen_put(out, a.app, "\tilstg->work = workg;\n");
    gen_put(out, a.app, "\tilstg->list = listg;\n");
    gen_put(out, a.app, "\tilstg->cnum = %d;\n", a.windows);
    gen_put(out, a.app, "\tilstg->iwgt = toplevel;\n");
    // k numbers the windows in box order; the header's #define gives each window name its index
    // into hwndg and listg.
    int k = 0;
    for (int i = form_sta; i < form_num; ++i) {
        if (!is_window(i, a.app)) continue;
        const box_rec &w = box_table[i];
        gen_put(out, i, "\tshell = XtCreateApplicationShell(\"%s\",\n\t\ttopLevelShellWidgetClass, NULL, 0);\n", w.name);
        gen_put(out, i, "\thwndg[%s] = shell;\n", w.name);
        // A window another window links to with "CHILD" or "on_set" is built on that window's
        // widget; its own shell is still created and stored.
        const int parent = find_child_link(i);
        if (parent >= 0) gen_put(out, i, "\t%s(hwndg[%s], &listg[%s]);\n", w.kind, box_table[parent].name, w.name);
        else gen_put(out, i, "\t%s(shell, &listg[%s]);\n", w.kind, w.name);
        // Written to the header while the source is written, so both use the same numbering.
        gen_put(&p->h, i, "#define %-12s %3d /* %s */\n", w.name, k++, w.kind);
    }
    gen_put(out, a.app, "\tdo_join();\n");
    write_app_calls(out, a, "BEFORE", "\t%s(argc, argv, 'S', ilstg);\n");
    gen_put(out, a.app, "#ifdef ALONE\n");
    // For each "FORM" window, one activation per "SW_" link reaching it: two such links give the
    // three lines twice.
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        if (!is_form_link(l, a.app)) continue;
        const int w = link_table[l].to;
        for (int s = first_link_from(a.app); s >= 0; s = next_link_from(s)) {
            if (link_table[s].to != w || !is_show_link(s, a.app)) continue;
            gen_put(out, w, "\t%s_ACT(ilstg->list[%s]->hwnd[0]);\n", box_table[w].kind, box_table[w].name);
            gen_put(out, w, "\tXtRealizeWidget(hwndg[%s]);\n", box_table[w].name);
            gen_put(out, w, "\twind = XtWindow(hwndg[%s]);\n", box_table[w].name);
        }
    }
    // The remembered "!gen_gcsub" block is replayed with no prefix.
    replay_block(out, t, "");
    gen_put(out, a.app, "\tXtMainLoop();\n");
    // The AFTER calls appear twice: here with argc and argv for the ALONE build, and in base_END
    // with ('E', ilstg).
    write_app_calls(out, a, "AFTER", "\t%s(argc, argv, 'E', ilstg);\n");
    // Without ALONE the main function returns at once and base_END opens, so the lines after
    // "#endif" end main under ALONE and base_END otherwise.
    gen_put(out, a.app, "#else\n");
    gen_put(out, a.app, "\treturn(0);\n");
    gen_put(out, a.app, "}\n");
    gen_put(out, a.app, "%s_END()\n", a.base);
    gen_put(out, a.app, "{\n");
    // Without any "FORM" link the window index is written as "?" with a note in the generated
    // line.
    if (a.first_window >= 0) gen_put(out, a.app, "\tDisplay *disp = XtDisplay(ilstg->hwnd[%s]);\n", box_table[a.first_window].name);
    else gen_put(out, a.app, "\tDisplay *disp = XtDisplay(ilstg->hwnd[?]); /* FORM関係が無い */\n");
    write_app_calls(out, a, "AFTER", "\t%s('E', ilstg);\n");
    gen_put(out, a.app, "#endif\n");
    gen_put(out, a.app, "\tdel_object();\n");
    gen_put(out, a.app, "\tdel_work();\n");
    gen_put(out, a.app, "\tdel_listx();\n");
}

// One show function and one hide function for all the "SW_" links; none
// without such a link.
void write_app_onoff(gen_file *out, const xapp &a, template_file *t)
{
    // No show and hide functions are written without an "SW_" link, matching the names
    // check_app_names claims.
    if (!has_show_link(a.app)) return;
    gen_put(out, a.app, "%s_ACT()\n", a.base);
    gen_put(out, a.app, "{\n");
    gen_put(out, a.app, "\tWidget wgt;\n");
    gen_put(out, a.app, "\tDisplay *disp;\n");
    gen_put(out, a.app, "\tWindow wind;\n");
    // Each shown window is realized on its first show and only mapped on later ones.
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        const int w = link_table[l].to;
        if (!is_show_link(l, a.app)) continue;
        gen_put(out, w, "\twgt = ilstg->hwnd[%s];\n", box_table[w].name);
        gen_put(out, w, "\tif(!XtIsRealized(wgt)) {\n");
        gen_put(out, w, "\t\t%s_ACT(ilstg->list[%s]->hwnd[0]);\n", box_table[w].kind, box_table[w].name);
        gen_put(out, w, "\t\tXtRealizeWidget(wgt);\n");
        gen_put(out, w, "\t\tdisp = XtDisplay(wgt);\n");
        gen_put(out, w, "\t\twind = XtWindow(wgt);\n");
        // The block is replayed inside the generated if, one tab deeper.
        replay_block(out, t, "\t");
        gen_put(out, w, "\t} else {\n");
        gen_put(out, w, "\t\tXtMapWidget(wgt);\n");
        gen_put(out, w, "\t}\n");
    }
    gen_put(out, a.app, "\treturn(0);\n");
    gen_put(out, a.app, "}\n");
    gen_put(out, a.app, "%s_INACT()\n", a.base);
    gen_put(out, a.app, "{\n");
    // The hide function unmaps every window that an "SW_" link shows.
    for (int l = first_link_from(a.app); l >= 0; l = next_link_from(l)) {
        const int w = link_table[l].to;
        if (is_show_link(l, a.app)) {
            gen_put(out, w, "\tXtUnmapWidget(ilstg->hwnd[%s]);\n", box_table[w].name);
        }
    }
    gen_put(out, a.app, "\treturn(0);\n");
    gen_put(out, a.app, "}\n");
}

// Returns 0 when a name clashes, 1 for a reported failure, else gen_finish's result.
int write_app(const char *c_name, const char *h_name, const char *base, int app)
{
    // The base loses its folder prefix for the generated function names.
    xapp a{app, skip_dir_prefix(base), h_name, 0, 0, -1};
    for (int l = first_link_from(app); l >= 0; l = next_link_from(l)) {
        if (!is_form_link(l, app)) continue;
        // Post-increment: only the first "FORM" link sets first_window, while every one is
        // counted.
        if (a.form_links++ == 0) a.first_window = link_table[l].to;
    }
    // Windows are counted over the form's boxes, so one linked with both "FORM" and "no_set"
    // counts once.
    for (int i = form_sta; i < form_num; ++i) a.windows += is_window(i, app) ? 1 : 0;
    if (!check_app_names(a)) return 0;
    // The template opens before the pair, so a missing "xapp.dat" leaves every file untouched.
    template_file t{dir_fopen("xapp.dat", "rb"), -1, false};
    if (t.fp == nullptr) return report_open_failure("xapp.dat");
    gen_pair p;
    if (gen_open_pair(&p, c_name, h_name) != 0) {
        // The template is closed on this path too, as gen_open_pair has reported the failure.
        fclose(t.fp);
        return 1;
    }
    // The header gets base.th or a banner, the source base.tc or a banner.
    write_head(&p.h, base, ".th", h_name);
    write_head(&p.c, base, ".tc", c_name);
    char field[100];
    // Field 2 of the APP box: only "N" leaves ALONE undefined; an empty field defines it.
    get_para(field, app, 2);
    char line[template_read];
    bool head = false;
    while (next_read(&t, line, &head)) {
        bool directive = false;
        // A directive counts only at a line's head; a long line's later pieces are copied as text.
        for (const char *d : {"!gen_inc", "!gen_olist", "!gen_gcsub", "!gen_shell", "!gen_onoff"}) directive |= head && is_directive(line, d);
        if (!directive) {
            put_line(&p.c, "", line, head, t.fp);
            continue;
        }
        // take_block skips the rest of its own line before noting the block's offset.
        if (!is_directive(line, "!gen_gcsub")) skip_rest(&t);
        if (is_directive(line, "!gen_inc")) {
            write_include(&p.c, h_name);
            if (strcmp(field, "N") != 0) gen_put(&p.c, app, "#define ALONE\n");
        } else if (is_directive(line, "!gen_olist")) {
            write_app_olist(&p.c, a);
        } else if (is_directive(line, "!gen_gcsub")) {
            take_block(&p.c, &t);
        } else if (is_directive(line, "!gen_shell")) {
            write_app_shell(&p, a, &t);
        } else if (is_directive(line, "!gen_onoff")) {
            write_app_onoff(&p.c, a, &t);
        }
    }
    // The template is closed before gen_finish closes and replaces the source and merges the
    // header.
    fclose(t.fp);
    return gen_finish(&p, c_name, h_name);
}

// ---- FORM forms ------------------------------------------------------------------------

const char *const table_kinds[] = {"SET", "ANY", "MAP", "MSG", "JOIN", "FONT", "BRUSH", ""};

struct xform {
    xform_info info;
    char caption[gen_line_size];
    char x[100], y[100], w[100], h[100];
    // Set only for "CENTERING" and never together with FULL mode.
    bool x_center, y_center;  // CENTERING outside FULL mode
    bool has_repeat;
    // The sum of id_count over the form, which sizes the generated hwnd, work and list arrays.
    int total;  // N: every instance
};

// Reads the FORM box's caption and geometry fields and gives every box of the form its first
// control id and id count.
void plan_xform(xform *p, int top, const char *base)
{
    p->info.top = top;
    p->info.base = skip_dir_prefix(base);
    gen_value_field(p->caption, sizeof p->caption, top, 1);
    gen_value_field(p->x, sizeof p->x, top, 3);
    gen_value_field(p->y, sizeof p->y, top, 4);
    gen_value_field(p->w, sizeof p->w, top, 5);
    gen_value_field(p->h, sizeof p->h, top, 6);
    // "FULL" in either position field turns on FULL mode.
    p->info.full = strcmp(p->x, "FULL") == 0 || strcmp(p->y, "FULL") == 0;
    p->x_center = !p->info.full && strcmp(p->x, "CENTERING") == 0;
    p->y_center = !p->info.full && strcmp(p->y, "CENTERING") == 0;
    // atoi gives 0 for a non-numeric field such as "FULL" or "CENTERING".
    p->info.fx = atoi(p->x);
    p->info.fy = atoi(p->y);
    p->info.fw = atoi(p->w);
    p->info.fh = atoi(p->h);
    p->has_repeat = false;
    p->total = 0;
    // Boxes of these kinds, and unnamed boxes, take no control id.
    static const char *const countless[] = {"FORM", "REPEAT", "HBRUSH", "INT", "LONG", "VARIABLE", ""};
    for (int i = form_sta; i < form_num; ++i) {
        repeat_of[i] = -1;
        id_count[i] = 0;
        // x_first is the running total before the box: a plain box A, a box B under a 3x2 REPEAT
        // and a plain box C get firsts 0, 1 and 7, and total ends at 8.
        x_first[i] = p->total;
        if (!named(i) || kind_in(box_table[i].kind, countless)) continue;
        // The first "SET" link from a REPEAT box makes the box a repeated one.
        for (int l = first_link_to(i); l >= 0; l = next_link_to(l)) {
            if (rel_is(l, "SET") && is_kind(link_table[l].from, "REPEAT")) {
                repeat_of[i] = link_table[l].from;
                break;
            }
        }
        int nx = 1, ny = 1;
        if (repeat_of[i] >= 0) {
            // repeat_size gives each count at least 1, so a repeated box has at least one id.
            repeat_size(repeat_of[i], &nx, &ny);
            p->has_repeat = true;
        }
        id_count[i] = nx * ny;
        p->total += id_count[i];
    }
}

// A box whose kind gets a prototype in the header.
bool has_prototype(int i)
{
    // Reserved kinds, control boxes and widget classes are excluded.
    return box_table[i].kind[0] != '\0' && is_reserved_kind(i) == 0 && is_control_box(i) == 0 &&
           !is_widget_class(box_table[i].kind);
}

// The unnamed child of an "on_set" link from box i, or -1.
int unnamed_child(int i)
{
    // The first "on_set" link, in link order, whose child is unnamed.
    for (int l = first_link_from(i); l >= 0; l = next_link_from(l)) {
        const int c = link_table[l].to;
        if (rel_is(l, "on_set") && in_form(c) && !named(c)) return c;
    }
    return -1;
}

// Claims every name the generated FORM text defines and returns false at the first clash;
// write_form then writes nothing.
bool check_form_names(const xform &p)
{
    name_claims c;
    reserve_x_names(&c);
    const int top = p.info.top;
    if (!claim_base_names(&c, top, p.info.base) || !claim_suffixed(&c, top, p.info.base, "_ACT", false)) return false;
    int tab = 0;
    for (int i = form_sta; i < form_num; ++i) {
        const box_rec &b = box_table[i];
        // Boxes with ids, and HBRUSH, INT and LONG boxes, become identifiers of the generated
        // text.
        if ((id_count[i] > 0 || is_kind(i, "HBRUSH") || is_kind(i, "INT") || is_kind(i, "LONG")) && !claim_name(&c, i, b.name)) {
            return false;
        }
        // Named table boxes get a name_v variable in write_static_data.
        if (kind_in(b.kind, table_kinds) && named(i) && !claim_suffixed(&c, i, b.name, "_v", false)) return false;
        if (is_kind(i, "TABSTOP")) {
            char table[100];
            // TABSTOP tables are numbered tab0, tab1 in box order, matching the numbering of
            // write_static_data.
            format_text(table, sizeof table, "tab%d", tab++);
            if (!claim_name(&c, i, table)) return false;
        }
        if (has_prototype(i) && !claim_function(&c, i, b.kind)) return false;
        const int u = unnamed_child(i);
        // The claim is for the child's olist, charged to the child box.
        if (u >= 0 && !claim_suffixed(&c, u, box_table[u].kind, "_olist", true)) return false;
    }
    for (int l = first_link_from(top); l >= 0; l = next_link_from(l)) {
        const int m = link_table[l].to;
        if (!rel_is(l, "SMENU") || !in_form(m)) continue;
        // Each SMENU child of the top box gets its kind and kind_APPEND and kind_INIT as
        // functions.
        for (const char *suffix : {"", "_APPEND", "_INIT"}) {
            if (!claim_suffixed(&c, m, box_table[m].kind, suffix, true)) return false;
        }
    }
    return true;
}

void write_form_header(gen_file *h, const xform &p, const char *base, const char *h_name)
{
    const int top = p.info.top;
    write_head(h, base, ".th", h_name);
    for (int i = form_sta; i < form_num; ++i) {
        // A repeated box's #define is its first id; its other instances follow it.
        if (id_count[i] > 0) gen_put(h, i, "#define %-12s %3d /* %s */\n", box_table[i].name, x_first[i], box_table[i].kind);
    }
    gen_put(h, top, "int Tavir_up_join();\n");
    gen_put(h, top, "int Tavir_up_object();\n");
    gen_put(h, top, "int Tavir_up_work();\n");
    gen_put(h, top, "void *memset();\n");
    gen_put(h, top, "static void %s_PROC();\n", p.info.base);
    // proto_once gives each kind one prototype; the first box of a kind decides between Widget for
    // a named box and int for an unnamed one.
    proto_reset();
    for (int i = form_sta; i < form_num; ++i) {
        if (!has_prototype(i) || proto_once(box_table[i].kind) == 0) continue;
        gen_put(h, i, named(i) ? "Widget %s();\n" : "int %s();\n", box_table[i].kind);
    }
    // An APPEND and an INIT prototype are written for each SMENU link of the top box.
    for (int l = first_link_from(top); l >= 0; l = next_link_from(l)) {
        if (!rel_is(l, "SMENU") || !in_form(link_table[l].to)) continue;
        gen_put(h, top, "int %s_APPEND();\n", box_table[link_table[l].to].kind);
        gen_put(h, top, "int %s_INIT();\n", box_table[link_table[l].to].kind);
    }
}

// Writes the source's head, the prologue, the includes and the file-scope declarations; the caller
// opens and closes prologue.
void write_form_top(gen_file *out, const xform &p, const char *base, const char *c_name, const char *h_name, FILE *prologue)
{
    const int top = p.info.top;
    write_head(out, base, ".tc", c_name);
    template_file t{prologue, -1, false};
    char line[template_read];
    bool head = false;
    while (next_read(&t, line, &head)) {
        // Only "!gen_inc" is replaced; any other '!' line is copied as text.
        if (head && is_directive(line, "!gen_inc")) {
            skip_rest(&t);
            write_include(out, h_name);
        } else {
            put_line(out, "", line, head, prologue);
        }
    }
    char d_name[300];
    format_text(d_name, sizeof d_name, "%s.d", base);
    // base.d is included only when it can be opened.
    FILE *d = dir_fopen(d_name, "r");
    if (d != nullptr) {
        fclose(d);
        gen_put(out, top, "#include \"%s\"\n", to_lower(skip_dir_prefix(d_name)));
    }
    include_kind_defs(out);
    include_work_defs(out);
    gen_put(out, top, "%s %s();\n", xstring_text('D'), xstring_text('G'));
    // In FULL mode W and H scale by the runtime wf and hf against the form's width and height
    // fields, with "1" for an empty field.
    if (p.info.full) {
        gen_put(out, top, "#define W(w_x)     ((w_x)*wf/%s)\n", p.w[0] != '\0' ? p.w : "1");
        gen_put(out, top, "#define H(h_x)     ((h_x)*hf/%s)\n", p.h[0] != '\0' ? p.h : "1");
        gen_put(out, top, "static int wf;\n");
        gen_put(out, top, "static int hf;\n");
    } else {
        // Otherwise the scale is fixed: xdisp_w 800 against xdisp_screen_w 640 gives
        // ((w_x)*800/640); equal sizes leave W as the identity.
        if (xdisp_w == xdisp_screen_w) gen_put(out, top, "#define W(w_x)     (w_x)\n");
        else gen_put(out, top, "#define W(w_x)     ((w_x)*%d/%d)\n", xdisp_w, xdisp_screen_w);
        if (xdisp_h == xdisp_screen_h) gen_put(out, top, "#define H(h_x)     (h_x)\n");
        else gen_put(out, top, "#define H(h_x)     ((h_x)*%d/%d)\n", xdisp_h, xdisp_screen_h);
    }
    for (int i = form_sta; i < form_num; ++i) {
        if (is_kind(i, "HBRUSH")) gen_put(out, i, "HBRUSH %s;\n", box_table[i].name);
        if (is_kind(i, "INT")) gen_put(out, i, "int %s;\n", box_table[i].name);
        if (is_kind(i, "LONG")) gen_put(out, i, "long %s;\n", box_table[i].name);
    }
    for (const char *text : {"struct Olist {\n", "\tchar *oname;\n", "\tstruct Olist *olist;\n", "};\n"}) gen_put(out, top, "%s", text);
    // An extern for each unnamed child that a named box links to with "on_set", so base_olist can
    // point at it.
    for (int l = l_sta; l < l_num; ++l) {
        const link_rec &k = link_table[l];
        if (rel_is(l, "on_set") && in_form(k.from) && in_form(k.to) && named(k.from) && !named(k.to)) {
            gen_put(out, k.to, "extern struct Olist %s_olist[1];\n", box_table[k.to].kind);
        }
    }
    gen_put(out, top, "struct Olist %s_olist[] = {\n", p.info.base);
    for (int i = form_sta; i < form_num; ++i) {
        const int u = unnamed_child(i);
        // One entry per control id in box order, the order x_first uses, so entry n belongs to id
        // n; a box with 6 ids gets 6 entries.
        for (int n = 0; n < id_count[i]; ++n) {
            if (u >= 0) gen_put(out, i, "\t{\"%s\", %s_olist},\n", box_table[i].name, box_table[u].kind);
            else gen_put(out, i, "\t{\"%s\", 0},\n", box_table[i].name);
        }
    }
    gen_put(out, top, "\t{\"\", 0}};\n");
}

// The named boxes linked with rel from box i (or to it, with to_box), in box order.
std::vector<int> linked_boxes(int i, const char *rel, bool to_box)
{
    // Returns boxes in box order, not link order, and each once, however many links join them.
    std::vector<int> out;
    for (int b = form_sta; b < form_num; ++b) {
        if (!named(b)) continue;
        for (int l = to_box ? first_link_to(i) : first_link_from(i); l >= 0; l = to_box ? next_link_to(l) : next_link_from(l)) {
            if (rel_is(l, rel) && (to_box ? link_table[l].from : link_table[l].to) == b) {
                out.push_back(b);
                break;
            }
        }
    }
    return out;
}

void write_id_list(gen_file *out, int owner, const std::vector<int> &boxes)
{
    // The list ends with -1.
    for (const int b : boxes) gen_put(out, owner, "%s, ", box_table[b].name);
    gen_put(out, owner, "-1};\n");
}

// Writes the declarations of the creation function's local tables and handles.
void write_static_data(gen_file *out)
{
    for (int i = form_sta; i < form_num; ++i) {
        const char *name = box_table[i].name;
        if (!named(i)) continue;
        if (is_kind(i, "SET") || is_kind(i, "ANY")) {
            gen_put(out, i, "\tstatic int %s_v[] = {", name);
            // SET boxes list the boxes they link to with "SET"; ANY boxes list the boxes linking
            // to them with "ANY".
            write_id_list(out, i, linked_boxes(i, box_table[i].kind, is_kind(i, "ANY")));
        } else if (is_kind(i, "MAP")) {
            gen_put(out, i, "\tstatic struct {int from; int to;} %s_v[] = {\n", name);
            // A MAP box's pairs are the links whose relation equals the MAP box's name, with both
            // ends named.
            for (int l = l_sta; l < l_num; ++l) {
                const link_rec &k = link_table[l];
                if (strcmp(k.name, name) != 0 || !in_form(k.from) || !in_form(k.to) || !named(k.from) || !named(k.to)) continue;
                gen_put(out, i, "\t\t{%s, %s},\n", box_table[k.from].name, box_table[k.to].name);
            }
            gen_put(out, i, "\t\t{-1, -1}};\n");
        } else if (is_kind(i, "MSG") || is_kind(i, "JOIN")) {
            char text[gen_line_size];
            get_para(text, i, 0);
            // A field that starts with '"' is used as written; Hello becomes "Hello".
            gen_put(out, i, text[0] == '"' ? "\tstatic char %s_v[] = %s;\n" : "\tstatic char %s_v[] = \"%s\";\n", name, text);
        } else if (is_kind(i, "FONT")) {
            gen_put(out, i, "\tHFONT %s_v;\n", name);
        } else if (is_kind(i, "BRUSH")) {
            gen_put(out, i, "\tHBRUSH %s_v;\n", name);
        }
    }
    // Numbered in the same box order as check_form_names.
    int tabs = 0;
    for (int i = form_sta; i < form_num; ++i) {
        if (!is_kind(i, "TABSTOP")) continue;
        gen_put(out, i, "\tstatic int tab%d[] = {", tabs++);
        write_id_list(out, i, linked_boxes(i, "SET", false));
    }
}

// Writes the creation function's size setup and the allocation of its id tables, each sized by the
// total id count.
void write_sizes(gen_file *out, const xform &p)
{
    const int top = p.info.top;
    if (p.info.full) {
        // With full_as_centering set, wf and hf equal the form's own size, so W and H leave sizes
        // as drawn.
        if (full_as_centering != 0) {
            gen_put(out, top, "\twf = %s;\n", p.w[0] != '\0' ? p.w : "1");
            gen_put(out, top, "\thf = %s;\n", p.h[0] != '\0' ? p.h : "1");
        } else {
            // Otherwise wf and hf are the display size less the xdisp_s and xdisp_t margins.
            gen_put(out, top, "\twf = DisplayWidth(XtDisplay(shell), 0) - %d;\n", xdisp_s);
            gen_put(out, top, "\thf = DisplayHeight(XtDisplay(shell), 0) - %d;\n", xdisp_t);
        }
    }
    if (p.x_center) {
        gen_put(out, top, "\tw = DisplayWidth(XtDisplay(shell), 0);\n");
        // Centering puts the window's scaled width about the middle of the display.
        gen_put(out, top, "\tw = w/2 - W(%s)/2;\n", p.w);
    }
    if (p.y_center) {
        gen_put(out, top, "\th = DisplayHeight(XtDisplay(shell), 0);\n");
        gen_put(out, top, "\th = h/2 - H(%s)/2;\n", p.h);
    }
    const int n = p.total;
    gen_put(out, top, "\thwnd = (Widget*)malloc(%d * sizeof(Widget));\n", n);
    gen_put(out, top, "\twork = (char**)malloc(%d * sizeof(char *));\n", n);
    gen_put(out, top, "\tlist = (struct Ilist**)malloc(%d * sizeof(char *));\n", n);
    gen_put(out, top, "\tmemset(hwnd, '\\0', %d * sizeof(Widget));\n", n);
    gen_put(out, top, "\tmemset(work, '\\0', %d * sizeof(char *));\n", n);
    gen_put(out, top, "\tmemset(list, '\\0', %d * sizeof(char *));\n", n);
    for (const char *text : {"\tilst = (struct Ilist*)malloc(sizeof *ilst);\n", "\tilst->hwnd = hwnd;\n", "\tilst->work = work;\n",
                             "\tilst->list = list;\n"}) {
        gen_put(out, top, "%s", text);
    }
    gen_put(out, top, "\tilst->cnum = %d;\n", n);
    gen_put(out, top, "\tilst->iwgt = shell;\n");
    // Hands the table set back through the caller's pointer.
    gen_put(out, top, "\t*pilst = ilst;\n");
}

// Creates each named FONT and BRUSH object, registers it and stores it in hwnd under its id.
void write_objects(gen_file *out)
{
    for (int i = form_sta; i < form_num; ++i) {
        const char *name = box_table[i].name;
        if (!named(i) || (!is_kind(i, "FONT") && !is_kind(i, "BRUSH"))) continue;
        char field[gen_line_size];
        if (is_kind(i, "FONT")) {
            get_para(field, i, 0);
            gen_put(out, i, "\t%s_v = CreateFont(H(%s)", name, field);
            // A FONT's fields 1 to 13 follow its height, which field 0 gives through H.
            for (int k = 1; k <= 13; ++k) {
                get_para(field, i, k);
                gen_put(out, i, ",%s", field);
            }
            gen_put(out, i, ");\n");
        } else {
            // A BRUSH's colour comes from its fields 0, 1 and 2.
            char g[gen_line_size], b[gen_line_size];
            get_para(field, i, 0);
            get_para(g, i, 1);
            get_para(b, i, 2);
            gen_put(out, i, "\t%s_v = CreateSolidBrush(RGB(%s, %s, %s));\n", name, field, g, b);
        }
        gen_put(out, i, "\tTavir_up_object(%s_v);\n", name);
        gen_put(out, i, "\thwnd[%s] = %s_v;\n", name, name);
    }
}

void write_work_pointers(gen_file *out)
{
    for (int i = form_sta; i < form_num; ++i) {
        const char *n = box_table[i].name;
        if (!named(i)) continue;
        // These tables are reached through work at the box's id; JOIN tables go through
        // Tavir_up_join.
        if (is_kind(i, "SET") || is_kind(i, "ANY") || is_kind(i, "MSG") || is_kind(i, "MAP")) {
            gen_put(out, i, "\twork[%s] = (char *)%s_v;\n", n, n);
        } else if (is_kind(i, "JOIN")) {
            gen_put(out, i, "\tTavir_up_join(&hwnd[%s], &work[%s], %s_v);\n", n, n, n);
        }
    }
}

// Writes the creation function; its order follows C's rule that declarations, including those of
// write_static_data, come before the first statement.
void write_creation(gen_file *out, const xform &p)
{
    const int top = p.info.top;
    gen_put(out, top, "int %s(shell, pilst)\n", p.info.base);
    for (const char *text : {"\tWidget shell;\n", "\tstruct Ilist **pilst;\n", "{\n", "\tint i;\n", "\tint n;\n", "\tArg args[100];\n"}) {
        gen_put(out, top, "%s", text);
    }
    if (p.x_center) gen_put(out, top, "\tint w;\n");
    if (p.y_center) gen_put(out, top, "\tint h;\n");
    for (const char *text : {"\tWidget *hwnd;\n", "\tchar **work;\n", "\tstruct Ilist **list;\n", "\tstruct Ilist *ilst;\n"}) {
        gen_put(out, top, "%s", text);
    }
    // _x and _y are declared only when some box is repeated.
    if (p.has_repeat) gen_put(out, top, "\tint _x, _y;\n");
    gen_put(out, top, "\t%s %s;\n", xstring_text('D'), xstring_text('V'));
    write_static_data(out);
    write_sizes(out, p);
    write_objects(out);
    for (int l = first_link_from(top); l >= 0; l = next_link_from(l)) {
        if (rel_is(l, "BEFORE") && in_form(link_table[l].to)) gen_put(out, top, "\t%s(shell, 'S', ilst);\n", box_table[link_table[l].to].kind);
    }
    write_work_pointers(out);
    if (p.caption[0] != '\0' && strcmp(xstring_text('T'), "???") != 0) {
        gen_put(out, top, p.caption[0] == '"' ? "\tXtSetArg(args[0], %s, %s);\n" : "\tXtSetArg(args[0], %s, \"%s\");\n",
                xstring_text('T'), p.caption);
        gen_put(out, top, "\tXtSetValues(shell, args, 1);\n");
    }
    write_x_widgets(out, p.info);
    for (int l = first_link_from(top); l >= 0; l = next_link_from(l)) {
        if (rel_is(l, "SMENU") && in_form(link_table[l].to)) gen_put(out, top, "\t%s_APPEND (shell);\n", box_table[link_table[l].to].kind);
    }
    write_x_callbacks(out, p.info);
    gen_put(out, top, "\tXtSetArg(args[0], %s, ilst);\n", xstring_text('U'));
    // Every created widget gets the table set through the 'U' resource, which the ACT function
    // reads back.
    gen_put(out, top, "\tfor(i = 0; i < %d; i++) {\n", p.total);
    for (const char *text : {"\t\tif(hwnd[i]) {\n", "\t\t\tXtSetValues(hwnd[i], args, 1);\n", "\t\t}\n", "\t}\n"}) gen_put(out, top, "%s", text);
    for (int l = first_link_from(top); l >= 0; l = next_link_from(l)) {
        const int c = link_table[l].to;
        // box_gen_name gives null for an unnamed FBOX or an empty kind, so such AFTER links are
        // skipped.
        const char *fn = box_gen_name(c);
        // get_kind_ids' text begins with ", ", so it joins ilst's argument list directly.
        if (rel_is(l, "AFTER") && fn != nullptr) gen_put(out, c, "\t%s(shell, 'E', ilst%s);\n", fn, get_kind_ids(c));
    }
    gen_put(out, top, "\treturn(0);\n");
    gen_put(out, top, "}\n");
}

void write_activation(gen_file *out, const xform &p)
{
    const int top = p.info.top;
    gen_put(out, top, "void %s_ACT(wgt)\n", p.info.base);
    for (const char *text : {"\tWidget   wgt;\n", "{\n", "\tArg args[1];\n", "\tWidget *hwnd;\n", "\tstruct Ilist *ilst;\n", "\n",
                             "\tif(XtIsRealized(wgt)) {\n", "\t\treturn;\n", "\t}\n"}) {
        gen_put(out, top, "%s", text);
    }
    // The table set stored by the creation function is read back from the widget.
    gen_put(out, top, "\tXtSetArg(args[0], %s, &ilst);\n", xstring_text('U'));
    gen_put(out, top, "\tXtGetValues(wgt, args, 1);\n");
    gen_put(out, top, "\thwnd = ilst->hwnd;\n");
    write_x_manage(out, p.info);
    gen_put(out, top, "}\n");
}

void write_procedure(gen_file *out, const xform &p)
{
    const int top = p.info.top;
    gen_put(out, top, "static void %s_PROC(w, client_data, c_data)\n", p.info.base);
    for (const char *text : {"\tWidget      w;\n", "\tcaddr_t     client_data;\n", "\tcaddr_t     c_data;\n", "{\n",
                             "\tint      rtc = 0;\n", "\tint      object_id;\n", "\tlong     sub_cmd;\n"}) {
        gen_put(out, top, "%s", text);
    }
    // The procedure switches on the callback's client data.
    gen_put(out, top, "\tswitch((int)client_data) %c\n", '{');
    write_x_branches(out, p.info);
    for (int l = l_sta; l < l_num; ++l) {
        const link_rec &k = link_table[l];
        // Only unnamed SMENU children linked from boxes that are not FORM boxes get menu cases.
        if (!rel_is(l, "SMENU") || !in_form(k.from) || is_kind(k.from, "FORM") || !in_form(k.to) || named(k.to)) continue;
        gen_put(out, k.to, "\tcase WM_INITMENU:\n");
        gen_put(out, k.to, "\t\trtc = %s_INIT(", box_table[k.to].kind);
        gen_put(out, k.to, "hwnd, message, wParam, lParam);\n");
        gen_put(out, k.to, "\t\treturn(0);\n");
        gen_put(out, k.to, "\tcase WM_SYSCOMMAND:\n");
        gen_put(out, k.to, "\t\trtc = %s(", box_table[k.to].kind);
        gen_put(out, k.to, "hwnd, message, wParam, lParam);\n");
        gen_put(out, k.to, "\t\tbreak;\n");
    }
    gen_put(out, top, "\t}\n");
    gen_put(out, top, "\treturn;\n");
    gen_put(out, top, "}\n");
}

void write_position(gen_file *out, const xform &p)
{
    // No POSI function is written when no box needs one.
    const std::vector<int> cases = posi_cases();
    if (cases.empty()) return;
    const int top = p.info.top;
    gen_put(out, top, "int %s_POSI(id, x, y, w, h)\n", p.info.base);
    for (const char *text : {"\tint id;\n", "\tint *x;\n", "\tint *y;\n", "\tint *w;\n", "\tint *h;\n", "{\n"}) gen_put(out, top, "%s", text);
    gen_put(out, top, "\tswitch(id) %c\n", '{');
    for (const int b : cases) {
        int x, y, w, h;
        // x_geometry gives the box's drawn position and size, scaled by W and H in the generated
        // line.
        x_geometry(p.info, b, &x, &y, &w, &h);
        gen_put(out, b, "\tcase %s:\n", box_table[b].name);
        gen_put(out, b, "\t\t*x = W(%d), *y = H(%d), *w = W(%d), *h = H(%d);\n", x, y, w, h);
        gen_put(out, b, "\t\treturn(0);\n");
    }
    gen_put(out, top, "\t}\n");
    // The generated function returns 1 for an id it does not position.
    gen_put(out, top, "\treturn(1);\n");
    gen_put(out, top, "}\n");
}

int write_form(const char *c_name, const char *h_name, const char *base, int top, int xstring_missing)
{
    // Static: it is replanned in full by plan_xform on each call.
    static xform p;
    plan_xform(&p, top, base);
    if (!check_form_names(p)) return 0;
    // A missing xstring.dat is reported only after the names pass and before any file opens.
    if (xstring_missing != 0) return report_open_failure("xstring.dat");
    FILE *prologue = dir_fopen("xform.dat", "rb");
    if (prologue == nullptr) return report_open_failure("xform.dat");
    gen_pair pair;
    if (gen_open_pair(&pair, c_name, h_name) != 0) {
        fclose(prologue);
        return 1;
    }
    write_form_header(&pair.h, p, base, h_name);
    // The header is written and closed before the source; a failure there leaves the source's
    // temporary dropped.
    if (gen_close_header(&pair, h_name) != 0) {
        fclose(prologue);
        return 1;
    }
    write_form_top(&pair.c, p, base, c_name, h_name, prologue);
    fclose(prologue);
    write_creation(&pair.c, p);
    write_activation(&pair.c, p);
    write_procedure(&pair.c, p);
    write_position(&pair.c, p);
    return gen_finish(&pair, c_name, h_name);
}

// Sends the form's kind to its writer; WORK, SMENU and PROJ forms are refused in the FORM error
// box with 0.
int route(int code, const char *c_name, const char *h_name, const char *base, int top, int xstring_missing)
{
    switch (code) {
    case gen_app: return write_app(c_name, h_name, base, top);
    case gen_form: return write_form(c_name, h_name, base, top, xstring_missing);
    case gen_work: form_error_box("WORKのソース生成は未サポートです\n"); return 0;
    case gen_smenu: form_error_box("XWINDOWのソース生成モードでは、SMENUフォームは対象外です"); return 0;
    case gen_proj: form_error_box("PROJのソース生成は未サポートです\n"); return 0;
    // HTML forms get the whole current form range.
    case gen_html_kind: return gen_html(c_name, form_sta, form_num, l_sta, l_num);
    default: form_error_box("主FORM矩形が有りません、異常です\n"); return 0;
    }
}

}  // namespace

int gen_xsrc(const char *c_name, const char *h_name, int first_box, int end_box, int first_link, int end_link)
{
    // The settings are read first; a missing xstring.dat matters only to FORM forms.
    read_xwindow();
    read_xdisplay();
    const int xstring_missing = read_xstring();
    set_form_range(first_box, end_box, first_link, end_link);
    child_tree_build();
    char base[300];
    // base is c_name without its extension but with its folder prefix, which the writers strip
    // where they need to.
    copy_bounded(base, sizeof base, c_name);
    cut_extension(base);
    int code = -1, top = -1;
    // A nonzero result from gen_kind ends the run with 0.
    if (gen_kind(first_box, end_box, &code, &top) != 0) return 0;
    // The index serves the link lookups during routing and is dropped afterwards, so later lookups
    // scan again.
    index_links();
    const int result = route(code, c_name, h_name, base, top, xstring_missing);
    drop_link_index();
    return result;
}
