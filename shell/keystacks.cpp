// The key stacks: the target history of the project in use (key_stack) and
// the common keys (cstack), both oldest first, shown newest first.
#include <cstring>

#include "shell/dirs.h"
#include "shell/line_cut.h"
#include "shell/msgbox.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/winmsg.h"

// Keeps two bounded, oldest-first arrays of keys and refills combo fields from them newest first.
// The first is the target history, which stack_load and stack_save tie to the view name. The
// second is the common keys, kept in cstack.dat of the home folder. A stack_ref bundles each array
// with its count and capacity, so push, removal, purge and fill share one code path. Pushing moves
// a repeated key to the newest end and drops the oldest when the array is full. Most key-stack
// operations act on the field from target_field_handle, while the common-key ones are given their
// field.
char key_stack[key_stack_cap][key_size];
int key_stack_num;
char cstack[cstack_cap][key_size];
int cstack_num;

namespace {

// One stack: its entries, count and capacity.
struct stack_ref {
    char (*entries)[key_size];
    int *num;
    int cap;
};

// These are the only two stack_ref values; they point at the globals' counts, so every change made
// through them shows in key_stack_num and cstack_num.
const stack_ref keys = {key_stack, &key_stack_num, key_stack_cap};
const stack_ref commons = {cstack, &cstack_num, cstack_cap};

// Shifts the entries after i down one place, keeping their order, then drops the count; i must be
// below the count.
void remove_at(const stack_ref &s, int i)
{
    for (int k = i; k + 1 < *s.num; ++k) memcpy(s.entries[k], s.entries[k + 1], key_size);
    --*s.num;
}

// Exact, case-sensitive match; the index of the first equal entry, or -1.
int find_entry(const stack_ref &s, const char *key)
{
    for (int i = 0; i < *s.num; ++i) {
        if (strcmp(s.entries[i], key) == 0) return i;
    }
    return -1;
}

void push(const stack_ref &s, const char *key)
{
    char cut[key_size];
    // The key is cut before the lookup so that the comparison sees exactly what will be stored.
    // With cap 3 and [a,b,c], pushing b removes it and appends it, giving [a,c,b]; pushing d drops
    // a, giving [b,c,d].
    copy_bounded(cut, sizeof cut, key);
    const int at = find_entry(s, cut);
    if (at >= 0) remove_at(s, at);
    else if (*s.num >= s.cap) remove_at(s, 0);
    // The count stays within cap here: an entry was removed if the stack was full or the key
    // repeated.
    copy_bounded(s.entries[(*s.num)++], key_size, cut);
}

void fill(const stack_ref &s, win_handle field)
{
    list_refill refill(field);
    send_msg(field, CB_RESETCONTENT, 0, 0);
    // Entries are appended at the end (-1) starting from the newest, so the list reads newest
    // first; the edit text is emptied afterwards.
    for (int i = *s.num - 1; i >= 0; --i) {
        send_msg(field, CB_INSERTSTRING, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>(s.entries[i]));
    }
    send_msg(field, WM_SETTEXT, 0, reinterpret_cast<intptr_t>(""));
}

// 1 when the field is empty or its text is not in the stack; otherwise the entry is removed, the
// field refilled and 0 returned.
int remove_field_text(const stack_ref &s, win_handle field)
{
    char text[1000] = "";
    send_msg(field, WM_GETTEXT, sizeof text, reinterpret_cast<intptr_t>(text));
    if (text[0] == '\0') return 1;
    const int at = find_entry(s, text);
    if (at < 0) return 1;
    remove_at(s, at);
    fill(s, field);
    return 0;
}

// Drops the numbered references ("12:name", "3(4):name").
void purge(const stack_ref &s)
{
    // Walks from the top down so that a removal, which shifts the later entries, never skips one;
    // a parse_number_pair result of zero or more marks a numbered entry.
    for (int i = *s.num - 1; i >= 0; --i) {
        const char *rest;
        int second;
        if (parse_number_pair(s.entries[i], &rest, &second) >= 0) remove_at(s, i);
    }
}

}  // namespace

int stack_push(const char *key)
{
    // An empty key is ignored and returns 0.
    if (key[0] == '\0') return 0;
    push(keys, key);
    return stack_fill(target_field_handle());
}

int stack_push_clear(const char *key)
{
    // Records the key but leaves the target list emptied rather than refilled.
    if (key[0] != '\0') push(keys, key);
    send_msg(target_field_handle(), CB_RESETCONTENT, 0, 0);
    return 0;
}

int stack_fill(win_handle field)
{
    fill(keys, field);
    return 0;
}

int stack_delete(win_handle field) { return remove_field_text(keys, field); }

int stack_purge()
{
    purge(keys);
    return stack_fill(target_field_handle());
}

int stack_load()
{
    // The whole key stack is replaced by what split_entries finds for the view under 'o', given
    // the array's capacity.
    key_stack_num = split_entries(stacks_lookup('o', view_name()), key_stack[0], key_size, key_stack_cap);
    return 0;
}

int stack_save() { return stacks_save('o', view_name(), 'o'); }

int stack_write(FILE *stream)
{
    // All keys go on one line, each after a tab, skipping those is_lookup_miss flags; an empty
    // stack writes just the newline.
    for (int i = 0; i < key_stack_num; ++i) {
        if (!is_lookup_miss(key_stack[i])) fprintf(stream, "\t%s", key_stack[i]);
    }
    fputs("\n", stream);
    return 0;
}

int cstack_push(win_handle field, const char *key)
{
    if (key[0] == '\0') return 0;
    push(commons, key);
    return cstack_fill(field);
}

int cstack_fill(win_handle field)
{
    fill(commons, field);
    return 0;
}

int cstack_delete(win_handle field) { return remove_field_text(commons, field); }

int cstack_purge(win_handle field)
{
    purge(commons);
    return cstack_fill(field);
}

int common_keys_refresh() { return cstack_purge(target_field_handle()); }

int cstack_load()
{
    // A missing file leaves the stack empty and still returns 0. At most cstack_cap lines are
    // read, and a line longer than the buffer arrives in pieces, of which only the first becomes a
    // key.
    cstack_num = 0;
    FILE *fp = home_fopen("cstack.dat", "r");
    if (fp == nullptr) return 0;
    char line[1000];
    bool line_start = true;
    while (cstack_num < cstack_cap && read_line(line, sizeof line, fp) != nullptr) {
        const bool whole = strchr(line, '\n') != nullptr;
        line[strcspn(line, "\n")] = '\0';
        if (line_start) copy_bounded(cstack[cstack_num++], key_size, line);
        line_start = whole;  // the rest of a longer line is not a key of its own
    }
    fclose(fp);
    return 0;
}

// Keys go to a temporary file first; home_replace is told whether writing and closing succeeded.
// -4 when the open fails or the replace returns nonzero, else 0.
int cstack_save()
{
    FILE *fp = home_fopen("cstack.$$$", "w");
    if (fp == nullptr) return -4;
    bool ok = true;
    for (int i = 0; i < cstack_num && ok; ++i) ok = fprintf(fp, "%s\n", cstack[i]) >= 0;
    ok = close_written(fp) && ok;
    return home_replace("cstack.dat", "cstack.$$$", ok) == 0 ? 0 : -4;
}
