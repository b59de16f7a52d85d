// The text of each stacked form as its file holds it, to tell the user
// before edits that were never saved are thrown away.
#include "forms/form_saved.h"

#include <cstring>
#include <string>

#include "forms/model.h"
#include "forms/para.h"
#include "shell/dirs.h"
#include "shell/text.h"
#include "shell/words.h"

namespace {

std::string saved_text[form_stack_cap + 1];  // per stack level

// A level of the form stack as the comparison sees it: a scroll is no edit.
std::string form_text(int k)
{
    const form_level_span s = form_level(k);
    std::string text;
    char row[600];
    for (int i = s.first_box; i < s.end_box; ++i) {
        const box_rec &b = box_table[i];
        format_text(row, sizeof row, "%d %d %d %d %s %s\n", b.x - s.scroll.x, b.y - s.scroll.y, b.endx - s.scroll.x,
                    b.endy - s.scroll.y, b.kind, b.name);
        text += row;
    }
    for (int l = s.first_link; l < s.end_link; ++l) {
        const link_rec &k = link_table[l];
        format_text(row, sizeof row, "L %d %d %s\n", k.from - s.first_box, k.to - s.first_box, k.name);
        text += row;
    }
    for (int i = s.first_box; i < s.end_box; ++i) {
        int start = 0, end = 0;
        if (para_line_span(i, &start, &end) == 0) text.append(para_buf + start, para_buf + end);
        text += '\n';
    }
    return text;
}

int level() { return fnum < 0 ? 0 : fnum > form_stack_cap ? form_stack_cap : fnum; }

}  // namespace

void form_mark_saved() { form_mark_saved_at(level()); }

int form_unsaved() { return form_unsaved_at(level()); }

void form_mark_saved_at(int k)
{
    if (k >= 0 && k <= level()) saved_text[k] = form_text(k);
}

int form_unsaved_at(int k) { return k >= 0 && k <= level() && form_text(k) != saved_text[k] ? 1 : 0; }

const char *form_level_name(int k, const char *current) { return k >= 0 && k < level() ? form_stack[k].fname : current; }

int form_asked_levels(int first, const char *current, int *levels, int cap)
{
    int count = 0;
    for (int k = first < 0 ? 0 : first; k <= level() && count < cap; ++k) {
        if (form_unsaved_at(k) == 0) continue;
        const char *name = form_level_name(k, current);
        // "*" and "?" are below the range of a second byte: no character hides them.
        const bool built = strcmp(to_lower(skip_dir_prefix(name)), "ftree.f") == 0 || strpbrk(name, "*?") != nullptr;
        if (!built) levels[count++] = k;
    }
    return count;
}

void form_unsaved_question(char *out, int size, const char *current, const int *levels, int count)
{
    std::string names;
    for (int n = 0; n < count; ++n) {
        const char *name = form_level_name(levels[n], current);
        if (name[0] == '\0') continue;
        if (!names.empty()) names += ',';
        names += name;
    }
    if (names.empty()) copy_bounded(out, static_cast<size_t>(size), "現フォームは変更されています、保存しますか？");
    else format_text(out, static_cast<size_t>(size), "フォームファイル(%s)は変更されています、保存しますか？", names.c_str());
}

void form_forget_edits()
{
    for (int k = 0; k <= level(); ++k) form_mark_saved_at(k);
}

void form_saved_reset()
{
    for (std::string &t : saved_text) t.clear();
}
