// The text of each stacked form as its file holds it, to tell the user
// before edits that were never saved are thrown away.
#include "forms/form_saved.h"

#include <string>

#include "forms/model.h"
#include "forms/para.h"
#include "shell/text.h"

namespace {

std::string saved_text[form_stack_cap + 1];  // per stack level

// The current form as the comparison sees it: a scroll is no edit.
std::string form_text()
{
    std::string text;
    char row[600];
    for (int i = form_sta; i < form_num; ++i) {
        const box_rec &b = box_table[i];
        format_text(row, sizeof row, "%d %d %d %d %s %s\n", b.x - scroll_org.x, b.y - scroll_org.y, b.endx - scroll_org.x,
                    b.endy - scroll_org.y, b.kind, b.name);
        text += row;
    }
    for (int l = l_sta; l < l_num; ++l) {
        const link_rec &k = link_table[l];
        format_text(row, sizeof row, "L %d %d %s\n", k.from - form_sta, k.to - form_sta, k.name);
        text += row;
    }
    for (int i = form_sta; i < form_num; ++i) {
        int start = 0, end = 0;
        if (para_line_span(i, &start, &end) == 0) text.append(para_buf + start, para_buf + end);
        text += '\n';
    }
    return text;
}

int level() { return fnum < 0 ? 0 : fnum > form_stack_cap ? form_stack_cap : fnum; }

}  // namespace

void form_mark_saved() { saved_text[level()] = form_text(); }

int form_unsaved() { return form_text() != saved_text[level()] ? 1 : 0; }

void form_saved_reset()
{
    for (std::string &t : saved_text) t.clear();
}
