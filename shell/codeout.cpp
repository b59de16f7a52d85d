// CODE output, the mark table and the file viewer of the edit controls.
// Appends to the output may be gathered and handed over in one replacement.
#include "shell/codeout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/sjis.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "shell/winmsg.h"

code_mark code_marks[code_mark_cap];
int code_mark_num;

namespace {

// The gathered appends: while code_gather is on, texts for the output's end
// wait in held_text, and an offset taken meanwhile is the output's length
// when gathering began (held_base) plus the bytes gathered before it.
// code_flush hands the text over in one replacement and turns the offsets
// of the marks written meanwhile (rows held_from on) into the edit's units.
const size_t held_size = 262144;  // bytes gathered at most; a longer text is handed over first
char held_text[held_size + 1];
size_t held_len;                   // bytes gathered
size_t held_chars;                 // the same text in characters
int32_t held_base;                 // the output's length when the first of them came
win_handle held_edit;              // the output they are for
int held_from = code_mark_cap;     // first mark row with gathered offsets; code_mark_cap none
bool gather_on;
bool flushing;                     // code_flush is at work: its own messages pass

int32_t edit_length(win_handle edit)
{
    uint32_t start = 0;
    uint32_t end = 0;
    send_msg(edit, EM_SETSEL, 0, -1);
    send_msg(edit, EM_GETSEL, reinterpret_cast<uintptr_t>(&start), reinterpret_cast<intptr_t>(&end));
    return static_cast<int32_t>(end);
}

// The end of the caret (after a replacement, the end of the new text).
int32_t caret_end(win_handle edit)
{
    uint32_t end = 0;
    send_msg(edit, EM_GETSEL, 0, reinterpret_cast<intptr_t>(&end));
    return static_cast<int32_t>(end);
}

void replace_span(win_handle edit, int32_t start, int32_t end, const char *text)
{
    send_msg(edit, EM_SETSEL, static_cast<uintptr_t>(start), end);
    send_msg(edit, EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(text));
}

// Code page 932, which the edit converts by: 0x80, 0xA0 and 0xFD-0xFF stand
// alone although the system's lead test takes them for lead bytes, and a
// follower lies in 0x40-0x7E or 0x80-0xFC.
bool is_cp932_pair(unsigned char lead, unsigned char follower)
{
    if (lead == 0x80 || lead == 0xA0 || lead >= 0xFD) return false;
    return (follower >= 0x40 && follower <= 0x7E) || (follower >= 0x80 && follower <= 0xFC);
}

// The characters of the first n bytes of a text; false when it holds a
// byte the edit may read otherwise than the lead test says.
bool count_chars(const char *text, size_t n, size_t *chars)
{
    size_t c = 0;
    for (size_t i = 0; i < n; ++i, ++c) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (!is_kanji1(b)) continue;
        if (i + 1 >= n || !is_cp932_pair(b, static_cast<unsigned char>(text[i + 1]))) return false;
        ++i;
    }
    *chars = c;
    return true;
}

// Whether the edit counts characters: from what it took of the gathered
// text, or, cut at its limit, from its length in bytes against its units.
bool edit_counts_chars(int32_t taken, int32_t end)
{
    if (held_chars != held_len && taken == static_cast<int32_t>(held_chars)) return true;
    if (taken == static_cast<int32_t>(held_len)) return false;
    return send_msg(held_edit, WM_GETTEXTLENGTH, 0, 0) != end;
}

// A gathered offset in the edit's units, never beyond the edit's end;
// offsets up to held_base were taken before and stay.  *at and *at_chars
// carry the walk from one offset to the next, which mostly come in order.
int32_t unit_offset(int32_t v, bool chars, int32_t end, size_t *at, size_t *at_chars)
{
    if (v <= held_base) return v;
    size_t k = static_cast<size_t>(v - held_base);
    if (k > held_len) k = held_len;
    if (k < *at) *at = *at_chars = 0;
    size_t more = k - *at;
    if (chars && !count_chars(held_text + *at, k - *at, &more)) more = k - *at;
    *at = k;
    *at_chars += more;
    const int32_t u = held_base + static_cast<int32_t>(*at_chars);
    return u < end ? u : end;
}

void convert_held_rows(bool chars, int32_t end)
{
    size_t at = 0, at_chars = 0;
    for (int i = held_from; i < code_mark_num; ++i) {
        code_marks[i].start = unit_offset(code_marks[i].start, chars, end, &at, &at_chars);
        if (code_marks[i].end >= 0) code_marks[i].end = unit_offset(code_marks[i].end, chars, end, &at, &at_chars);
    }
}

// A row written while texts wait: its offsets are gathered ones.
void note_row(int row)
{
    if (held_len > 0 && row < held_from) held_from = row;
}

// Texts gathered for another output than the current one go out first.
void settle_output()
{
    if (held_len > 0 && held_edit != code_out_hwnd) code_flush();
}

int find_block(uint32_t a, uint32_t b)
{
    for (int i = 0; i < code_mark_num; ++i) {
        if (code_marks[i].kind != 0 && code_marks[i].a == a && code_marks[i].b == b) return i;
    }
    return -1;
}

void remove_block(int row)
{
    code_flush();
    const int32_t start = code_marks[row].start;
    const int32_t end = code_marks[row].end;
    replace_span(code_out_hwnd, start, end, "");
    const int32_t d = end - start;
    for (int i = row; i + 1 < code_mark_num; ++i) {
        code_marks[i] = code_marks[i + 1];
        code_marks[i].start -= d;
        code_marks[i].end -= d;
    }
    --code_mark_num;
}

// Appends at once, as without gathering.
void append_now(const char *text)
{
    const int32_t at = edit_length(code_out_hwnd);
    replace_span(code_out_hwnd, at, at, text);
}

}  // namespace

int code_gather(int on)
{
    code_flush();
    gather_on = on != 0;
    return 0;
}

int code_flush()
{
    if (flushing || held_len == 0) return 0;
    flushing = true;
    held_text[held_len] = '\0';
    replace_span(held_edit, held_base, held_base, held_text);
    const int32_t end = caret_end(held_edit);
    convert_held_rows(edit_counts_chars(end - held_base, end), end);
    held_len = held_chars = 0;
    held_from = code_mark_cap;
    flushing = false;
    return 0;
}

int code_out_append(const char *text)
{
    settle_output();
    const size_t n = strlen(text);
    if (n == 0 && gather_on) return 0;
    size_t chars = 0;
    if (!gather_on || flushing || code_out_hwnd == nullptr || n > held_size || !count_chars(text, n, &chars)) {
        code_flush();
        append_now(text);
        return 0;
    }
    if (held_len + n > held_size) code_flush();
    if (held_len == 0) {
        held_edit = code_out_hwnd;
        held_base = edit_length(held_edit);
        host_repaint(held_edit);  // its paint hands the text over
    }
    memcpy(held_text + held_len, text, n);
    held_len += n;
    held_chars += chars;
    return 0;
}

int32_t code_out_length()
{
    settle_output();
    return held_len > 0 ? held_base + static_cast<int32_t>(held_len) : edit_length(code_out_hwnd);
}

int code_print(const char *text)
{
    const int32_t at = code_out_length();
    code_out_append(text);
    code_mark_add(0, 0, 0, at);
    return 0;
}

int code_mark_add(uint32_t a, uint32_t b, uint32_t kind, int32_t start)
{
    if (code_mark_num >= code_mark_cap) return 2;
    if (kind == 1) {
        const int row = find_block(a, b);
        if (row >= 0) {
            remove_block(row);
            return 1;
        }
    }
    const int row = code_mark_num++;
    code_mark &m = code_marks[row];
    m.a = a;
    m.b = b;
    m.kind = kind;
    m.start = start;
    m.end = kind != 0 ? -1 : code_out_length();
    note_row(row);
    return 0;
}

int code_mark_close()
{
    if (code_mark_num > 0) {
        code_marks[code_mark_num - 1].end = code_out_length();
        note_row(code_mark_num - 1);
    }
    return 0;
}

int code_mark_clear()
{
    code_mark_num = 0;
    held_from = code_mark_cap;
    return 0;
}

int code_mark_count() { return code_mark_num; }

int code_mark_get(int n, uint32_t *a, uint32_t *b, uint32_t *kind)
{
    *a = code_marks[n].a;
    *b = code_marks[n].b;
    *kind = code_marks[n].kind;
    return 0;
}

namespace {

const size_t view_max = 4096;    // bytes of the file shown
const size_t view_block = 4196;  // the file's bytes and the status line

// Reads up to view_max bytes; sets the status format and the result.
size_t read_view(const char *name, char *block, const char **status, int *result)
{
    *result = 0;
    FILE *fp = sys_fopen(name, "rb");
    if (fp == nullptr) {
        *status = "★ファイル(%s)が見つかりません\r\n";
        return 0;
    }
    size_t n = fread(block, 1, view_max, fp);
    const bool failed = ferror(fp) != 0;
    fclose(fp);
    if (failed) {
        *status = "★ファイル(%s)が読めません\r\n";
        *result = 1;
        return 0;
    }
    if (n == 0) {
        *status = "★ファイル(%s)の中味が空です\r\n";
    } else if (n < view_max) {
        *status = "★ファイル(%s)の終了\r\n";
        if (static_cast<unsigned char>(block[n - 1]) == 0x1A) --n;
    } else {
        *status = "\r\n★ファイル(%s)の途中終了\r\n";
        *result = 1;
    }
    return n;
}

}  // namespace

int caret_to_end(win_handle edit)
{
    const intptr_t length = send_msg(edit, WM_GETTEXTLENGTH, 0, 0);
    send_msg(edit, EM_SETSEL, static_cast<uintptr_t>(length), length);
    return 0;
}

int print_file(const char *name)
{
    FILE *fp = sys_fopen(name, "r");
    if (fp == nullptr) return 1;
    char piece[2000];
    char text[sizeof piece + 2];
    while (read_line(piece, sizeof piece, fp) != nullptr) {
        const size_t len = strlen(piece);
        const bool had_newline = len > 0 && piece[len - 1] == '\n';
        if (had_newline) piece[len - 1] = '\0';
        format_text(text, sizeof text, "%s%s", piece, had_newline ? "\r\n" : "");
        code_print(text);
    }
    fclose(fp);
    return 0;
}

int read_file_to_edit(win_handle edit, const char *name)
{
    char *block = static_cast<char *>(malloc(view_block));
    if (block == nullptr) return 1;
    const char *status = nullptr;
    int result = 0;
    const size_t n = read_view(name, block, &status, &result);
    // A long file name is cut so that the whole status line fits.
    const size_t room = view_block - n;
    const size_t fixed = strlen(status) - 2;  // without "%s"
    char shown[view_block];
    copy_bounded(shown, room > fixed ? room - fixed : 1, name);
    format_text(block + n, room, status, shown);
    send_msg(edit, WM_SETTEXT, 0, reinterpret_cast<intptr_t>(block));
    free(block);
    return result;
}
