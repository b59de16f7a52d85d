// The model's tables, their reset and the stack of nested forms.
#include <cstring>

#include "forms/form_saved.h"
#include "forms/model.h"
#include "forms/para.h"
#include "forms/rtree.h"
#include "forms/xwindow.h"
#include "shell/codeout.h"
#include "shell/text.h"

// Boxes of every level of the form stack share this one table: the levels opened earlier lie below
// form_sta, and the form in use runs from form_sta to form_num.
box_rec box_table[box_cap];
link_rec link_table[link_cap];
// form_sta and form_num bound the current level's boxes, l_sta and l_num its links, and fnum
// counts the stacked levels.
int form_sta, form_num, l_sta, l_num, fnum;
form_stack_rec form_stack[form_stack_cap];
int cur_box = -1, cur_link = -1;
int box_level[box_cap];
int cur_level;
scroll_point scroll_org;
int form_changed;
char cur_form_name[256];
int canvas_w, canvas_h;
char undo_name[name_size];
char undo_kind[kind_size];
int swap_mark[box_cap];
int form_storage;
int shift_held;
int full_as_centering;
// Raised by every reset, clear, push, pop and file load, so it changes whenever the form's
// contents are replaced.
unsigned form_loads;
find_history_rec find_history[find_history_cap];
int find_history_num;

int form_alloc()
{
    form_storage = 1;
    read_xwindow();
    return 0;
}

void form_free() { form_storage = 0; }

void form_reset()
{
    fnum = form_sta = form_num = l_sta = l_num = form_changed = 0;
    cur_box = cur_link = -1;
    para_buf[0] = '\0';
    para_changed();
    form_saved_reset();
    ++form_loads;
}

// Empties only the current level: the boxes and links below form_sta and l_sta stay for the
// stacked levels. The parameter text holds one line per box, so cutting it at form_num keeps the
// lower levels' lines. The emptied form is then recorded as saved.
void form_clear()
{
    form_num = form_sta;
    l_num = l_sta;
    cur_box = cur_link = -1;
    para_truncate(form_num);
    read_xwindow();
    scroll_org = {0, 0};
    form_mark_saved();
    ++form_loads;
}

// Both refusals (1 when the stack is full, 2 when the name does not fit fname) come before
// anything changes. On success the new level starts where the old one ended: with form_num 40 and
// l_num 12, the entry stores 40 and 12, form_sta becomes 40 and l_sta 12, and a load then appends
// boxes from 40.
int form_push(const char *name, int cur)
{
    if (fnum >= form_stack_cap) return 1;
    if (strlen(name) >= sizeof form_stack[0].fname) return 2;
    form_stack_rec &e = form_stack[fnum];
    e.form_num = form_num;
    e.l_num = l_num;
    e.level = cur_level;
    e.cur = cur;
    e.changed = form_changed;
    copy_bounded(e.fname, sizeof e.fname, name);
    e.scroll_x = scroll_org.x;
    e.scroll_y = scroll_org.y;
    form_sta = form_num;
    l_sta = l_num;
    form_changed = 0;
    ++fnum;
    form_mark_saved();
    ++form_loads;
    return 0;
}

// With nothing stacked the whole model is reset and 1 returned. Otherwise the popped level's boxes
// and links are dropped by moving the ends back to those stored at push time.
int form_pop(char *name_out, int size, int *cur_out)
{
    if (fnum == 0) {
        form_reset();
        cur_form_name[0] = '\0';  // no form is loaded until the caller loads one
        return 1;
    }
    const form_stack_rec &e = form_stack[--fnum];
    form_num = e.form_num;
    l_num = e.l_num;
    form_changed = e.changed;
    cur_level = e.level;
    scroll_org = {e.scroll_x, e.scroll_y};
    if (name_out != nullptr && size > 0) copy_bounded(name_out, size, e.fname);
    copy_bounded(cur_form_name, sizeof cur_form_name, e.fname);
    if (cur_out != nullptr) *cur_out = e.cur;
    para_truncate(form_num);
    // The new start is the end the level below stored, the same value form_push gave form_sta when
    // that level was opened.
    form_sta = fnum > 0 ? form_stack[fnum - 1].form_num : 0;
    l_sta = fnum > 0 ? form_stack[fnum - 1].l_num : 0;
    cur_box = cur_link = -1;
    set_form_range_l(l_sta, l_num, form_sta, form_num);
    ++form_loads;
    return 0;
}

// The flag goes into the stacked entry and comes back as form_changed when form_pop returns to
// that level; 1 when nothing is stacked.
int mark_parent_changed()
{
    if (fnum == 0) return 1;
    form_stack[fnum - 1].changed = 1;
    return 0;
}

// Level k's boxes run from the end stored by entry k-1 (0 for the bottom level) to the end stored
// by entry k. With stored ends 10 and 25 and fnum 2, level 1 is boxes 10 to 25, while level 2 and
// any higher k give the current level.
form_level_span form_level(int k)
{
    if (k >= fnum) return form_level_span{form_sta, form_num, l_sta, l_num, scroll_org};
    const form_stack_rec &e = form_stack[k];
    const int first_box = k > 0 ? form_stack[k - 1].form_num : 0, first_link = k > 0 ? form_stack[k - 1].l_num : 0;
    return form_level_span{first_box, e.form_num, first_link, e.l_num, {e.scroll_x, e.scroll_y}};
}

int get_form_changed() { return form_changed; }
void clear_form_changed() { form_changed = 0; }

void form_stack_dump()
{
    char line[300];
    format_text(line, sizeof line, "E20100 fnum(%d) form_sta(%d) form_num(%d) l_sta(%d) l_num(%d)\r\n", fnum,
                form_sta, form_num, l_sta, l_num);
    code_print(line);
    for (int i = 0; i < fnum; ++i) {
        format_text(line, sizeof line, "E20101 i(%3d) form_num(%4d) l_num(%4d) cur(%d) fname(%s)\r\n", i,
                    form_stack[i].form_num, form_stack[i].l_num, form_stack[i].cur, form_stack[i].fname);
        code_print(line);
    }
}

// Only the current level's boxes count; those of stacked levels are out of reach.
bool in_form(int i) { return i >= form_sta && i < form_num; }

void set_cur_box(int i)
{
    if (in_form(i)) cur_box = i;
}

int get_cur_box() { return cur_box; }

void reset_cur_box() { cur_box = cur_link = -1; }

namespace {
int form_base() { return fnum > 0 ? form_stack[fnum - 1].form_num : 0; }
}  // namespace

// Indexes relative to the current level's first box: with a base of 40, box 43 is 3.
int get_cur_box_rel() { return cur_box - form_base(); }
int box_rel_index(int i) { return i - form_base(); }
int box_abs_index(int i) { return i + form_base(); }
int get_form_num() { return form_num; }
int get_box_count() { return form_num - form_sta; }

void set_canvas_size(int w, int h)
{
    canvas_w = w;
    canvas_h = h;
}
