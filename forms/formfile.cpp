// Loading and saving the current form, and what a load recomputes.
#include "forms/formfile.h"

#include <cstring>

#include "forms/form_saved.h"
#include "forms/multi_cur.h"
#include "forms/para.h"
#include "forms/rtree.h"
#include "forms/xwindow.h"
#include "shell/text.h"

// An empty kind becomes "?", so a kind field is never blank.
void form_fix_kinds(int first, int end)
{
    for (int i = first; i < end; ++i) {
        if (box_table[i].kind[0] == '\0') copy_bounded(box_table[i].kind, sizeof box_table[i].kind, "?");
    }
}

int form_file_save(const char *name, const char *text)
{
    // Kinds are fixed from box 0, over every stacked level, not just the range written.
    form_fix_kinds(0, form_num);
    return form_write(name, form_sta, form_num, box_table, l_sta, l_num, link_table, text);
}

int save_form(const char *name) { return form_file_save(name, para_buf); }

// The boxes are shifted back by the level's scroll, written, and shifted forward again: with a
// scroll of (5, -3), a box at x 20 is written as 15 and returns to 20.
int save_form_level(int k, const char *name)
{
    const form_level_span s = form_level(k);
    // The level's boxes are written at their unscrolled places.
    const auto scroll_by = [&s](int sx, int sy) {
        for (int i = s.first_box; i < s.end_box; ++i) {
            box_rec &b = box_table[i];
            b.x += sx;
            b.endx += sx;
            b.y += sy;
            b.endy += sy;
        }
    };
    scroll_by(-s.scroll.x, -s.scroll.y);
    form_fix_kinds(0, form_num);
    const int r = form_write(name, s.first_box, s.end_box, box_table, s.first_link, s.end_link, link_table, para_buf);
    // The restore runs whatever the write gave, so a failed write leaves the boxes where they are
    // shown.
    scroll_by(s.scroll.x, s.scroll.y);
    if (r == 0) form_mark_saved_at(k);
    return r;
}

namespace {

// Only the current level's links, from l_sta, are renamed.
void rename_legacy_links()
{
    static const char *const renames[][2] = {
        {"h_connect", "right_connect"}, {"v_connect", "bottom_connect"}, {"POSI", "SET"}};
    for (int r = l_sta; r < l_num; ++r) {
        for (const auto &m : renames) {
            if (strcmp(link_table[r].name, m[0]) == 0) copy_bounded(link_table[r].name, name_size, m[1]);
        }
    }
}

}  // namespace

int form_file_load(const char *name, char *text)
{
    if (!form_storage) form_alloc();
    // form_read appends from form_num and l_num as they stand, so the file's boxes follow the
    // lower levels' boxes and its link ends are shifted by that base.
    const int r = form_read(name, box_cap, box_table, link_cap, link_table, &l_num, text, &form_num);
    para_changed();
    cur_box = cur_link = -1;
    read_xwindow();
    scroll_org = {0, 0};
    rename_legacy_links();
    ++form_loads;
    // Maps the reader's -1 to 1 and -2 to 2; any box count is success.
    return r == -1 ? 1 : r == -2 ? 2 : 0;
}

int form_recalc()
{
    set_form_range(form_sta, form_num, l_sta, l_num);
    rtree_build();
    return layout_source();
}

// The name is stored before the read, and the result is recorded as saved even when the read
// stopped early, so what was read counts as the file's text.
int load_form(const char *name)
{
    copy_bounded(cur_form_name, sizeof cur_form_name, name);
    multi_cur_reset();
    tree_view_flag = 0;
    const int r = form_file_load(name, para_buf);
    form_recalc();
    form_mark_saved();
    return r;
}
