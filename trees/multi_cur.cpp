// The multiple-extraction registrations and the load that keeps them.
#include "trees/multi_cur.h"

#include <cstring>

#include "forms/formfile.h"
#include "forms/kinds.h"
#include "forms/model.h"
#include "shell/msgbox.h"
#include "shell/text.h"
#include "shell/winmsg.h"
#include "trees/tree_form.h"

// Registered entries, counted by multi_cur. Each entry keeps the box's relative number, its kind
// and its name, so that multi_cur_check can later find the box again and compare it.
multi_cur_rec multi_cur_tbl[multi_cur_cap];

namespace {

const char warn_caption[] = "TAVIR警告画面";
// multi_cur_check ends by sending a key-up of this key to the window.
const unsigned vk_f10 = 0x79;
const intptr_t f10_key_up = 0x1000000;

// Accepts user kinds plus the three named built-in kinds; every other kind is refused.
bool registrable(const char *kind)
{
    return is_user_kind(kind) == 0 || strcmp(kind, "WORK") == 0 || strcmp(kind, "QFONT") == 0 ||
           strcmp(kind, "VBUTTON") == 0;
}

void insert_top(win_handle combo, const multi_cur_rec &r)
{
    char text[600];
    // For example, box 7 named "f" gives "[0007]f". Insertion at position 0 puts each entry on
    // top, so multi_cur_list ends with the last registration first.
    format_text(text, sizeof text, "[%04d]%s", r.box, r.name);
    send_msg(combo, CB_INSERTSTRING, 0, reinterpret_cast<intptr_t>(text));
}

int warn(win_handle owner, const char *text, int result)
{
    msg_box(owner, text, warn_caption, MB_OK | MB_ICONHAND);
    return result;
}

}  // namespace

int multi_cur_add(win_handle combo, win_handle owner)
{
    // The combo is emptied even when the registration is then refused.
    send_msg(combo, CB_RESETCONTENT, 0, 0);
    if (!in_form(cur_box) || multi_cur >= multi_cur_cap) return 1;
    multi_cur_rec r{};
    tree_func_kind(cur_box, r.kind, sizeof r.kind);
    if (!registrable(r.kind)) return warn(owner, "複数抽出用カレント矩形として登録できない矩形です", 2);
    // The relative number is stored, and multi_cur_check turns it back with box_abs_index.
    r.box = get_cur_box_rel();
    tree_func_name(cur_box, r.name, sizeof r.name);
    multi_cur_tbl[multi_cur++] = r;
    insert_top(combo, r);
    return 0;
}

int multi_cur_list(win_handle combo)
{
    list_refill refill(combo);
    send_msg(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < multi_cur; ++i) insert_top(combo, multi_cur_tbl[i]);
    return 0;
}

int multi_cur_check(int, win_handle window, win_handle owner)
{
    if (multi_cur <= 0) return warn(owner, "複数ｶﾚﾝﾄ矩形抽出番号の登録がありません", multi_cur_none);
    for (int i = 0; i < multi_cur; ++i) {
        const multi_cur_rec &r = multi_cur_tbl[i];
        const int b = box_abs_index(r.box);
        char kind[multi_cur_name_size], name[multi_cur_name_size];
        tree_func_kind(b, kind, sizeof kind);
        if (!in_form(b) || !registrable(kind)) {
            return warn(owner, "関数ツリーでないので複数抽出できません", multi_cur_outside);
        }
        tree_func_name(b, name, sizeof name);
        // A box whose name or kind differs from its registration stops the check, and no key is
        // sent.
        if (strcmp(name, r.name) != 0 || strcmp(kind, r.kind) != 0) {
            return warn(owner, "複数ｶﾚﾝﾄ矩形抽出番号の登録後ツリーが変化しています", multi_cur_changed);
        }
    }
    send_msg(window, WM_KEYUP, vk_f10, f10_key_up);
    return 0;
}

int multi_cur_clear(win_handle combo)
{
    send_msg(combo, CB_RESETCONTENT, 0, 0);
    multi_cur = 0;
    return 0;
}

int load_form_keep(const char *name)
{
    // multi_cur is put back after the load, so registrations survive loading a form.
    const int kept = multi_cur;
    const int r = load_form(name);
    multi_cur = kept;
    return r;
}

int multi_cur_tbl_reset()
{
    multi_cur = 0;
    multi_extract_mode = 0;
    return 0;
}
