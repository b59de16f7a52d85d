// Definition files, message and identifier tables.  A definition line is a
// key and its values; "#define" and "#static" lines give theirs after the
// directive, other directives give nothing.
#include "generators/defs.h"

#include <cstdint>
#include <cstring>

#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/text.h"
#include "shell/winmsg.h"

// defs_buf holds lines "key TAB value TAB ... NL" with a NUL just past the last line, and defs_len
// counts the bytes before that NUL, so each append starts at defs_buf[defs_len].
char defs_buf[defs_cap];
int defs_len;
// A wtype row keeps its line without leading blanks but with any newline read; an itype row keeps
// only the line's first word.
char wtype[wtype_max][wtype_size];
int wtype_num;
char itype[itype_max][itype_size];
int itype_num;

namespace {

// Names keep their registering order, so a name's index is fixed until reg_names_clear sets num
// back to 0.
struct name_registry {
    char names[reg_max][reg_name_size];
    int num;
};
name_registry reg_a, reg_b;

// Directives that read as plain lines (their first word is the key).
const char *const plain_directives[] = {"#DATA", "#COMMENT", "#END", "#TAB", "#FIN", "#\x81\x40", ""};

// The separators between a definition's words: blank, comma, tab and line ends.
bool is_sep(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// Where the definition of line starts; null for a directive that defines nothing.
const char *def_start(const char *line)
{
    // A line without a leading '#', or with '#' followed by nothing or a blank, is a plain line
    // whose first word is the key.
    if (line[0] != '#' || line[1] == '\0' || strchr(" \t\r\n", line[1]) != nullptr) return line;
    // The list ends at its empty string; a zero from has_prefix is taken as a match.
    for (const char *const *d = plain_directives; (*d)[0] != '\0'; ++d) {
        if (has_prefix(line, *d) == 0) return line;
    }
    // Both directives are seven characters long, so line + 7 is the text after them.
    if (has_prefix(line, "#define") == 0 || has_prefix(line, "#static") == 0) return line + 7;
    return nullptr;
}

// Appends "key TAB values... NL" of line; false when it does not fit whole
// (the buffer is left as it was).
bool add_def(const char *line)
{
    const char *p = def_start(line);
    if (p == nullptr) return true;
    while (*p == ' ' || *p == '\t') ++p;
    // A line with nothing after its directive adds nothing and still counts as a success.
    if (*p == '\0' || is_sep(*p)) return true;
    const int last = static_cast<int>(sizeof defs_buf) - 1;  // room for the NUL
    // Writing goes through n and defs_len moves only once the whole line is in, so a line that
    // does not fit leaves no trace.
    int n = defs_len;
    // Example: "OK  a,b\n" gives "OK\ta\tb\t" in the loop (blanks, comma and the newline are
    // skipped), then the closing newline makes "OK\ta\tb\t\n".
    while (*p != '\0') {
        while (*p != '\0' && is_sep(*p)) ++p;
        if (*p == '\0') break;
        while (*p != '\0' && !is_sep(*p) && n < last) defs_buf[n++] = *p++;
        // Reaching last inside a word, or with no room for its tab, means the line does not fit.
        if (n >= last) break;
        defs_buf[n++] = '\t';
    }
    if (n >= last) {
        // Puts the NUL back at the old end, which cuts off the bytes of the partial line.
        defs_buf[defs_len] = '\0';
        return false;
    }
    defs_buf[n++] = '\n';
    defs_buf[n] = '\0';
    defs_len = n;
    return true;
}

// The first buffer line of key (past key and its tab); null when none.
const char *find_def(const char *key)
{
    const size_t k = strlen(key);
    for (const char *p = defs_buf; *p != '\0';) {
        // Only line starts are compared, and the tab must follow the key at once, so key "AB" does
        // not match a line keyed "ABC".
        if (strncmp(p, key, k) == 0 && p[k] == '\t') return p + k + 1;
        const char *nl = strchr(p, '\n');
        // The last line always ends with a newline once add_def has written it; this guards a
        // buffer without one.
        if (nl == nullptr) break;
        p = nl + 1;
    }
    return nullptr;
}

int reg_name(name_registry &r, const char *name)
{
    for (int i = 0; i < r.num; ++i) {
        if (strcmp(r.names[i], name) == 0) return i;
    }
    // A full registry refuses only new names: names already in it are still found by the loop
    // above.
    if (r.num >= reg_max) return -1;
    copy_bounded(r.names[r.num], sizeof r.names[r.num], name);
    return r.num++;
}

}  // namespace

char *read_whole_line(char *buf, int size, FILE *fp)
{
    // If the read ended with a newline, the line was whole; otherwise the loop below consumes and
    // drops the rest up to the next newline or the end of the file.
    if (read_line(buf, size, fp) == nullptr) return nullptr;
    const size_t n = strlen(buf);
    if (n > 0 && buf[n - 1] == '\n') return buf;
    for (int c; (c = fgetc(fp)) != EOF && c != '\n';) {
    }
    return buf;
}

int clear_defs()
{
    defs_len = 0;
    defs_buf[0] = '\0';
    return 0;
}

int read_defs(const char *name)
{
    // Makes sure the buffer ends at defs_len before lines are appended.
    defs_buf[defs_len] = '\0';
    FILE *fp = dir_fopen(name, "r");
    if (fp == nullptr) return 0;
    char line[200];
    while (read_whole_line(line, sizeof line, fp) != nullptr) {
        // Reading stops at the first line that does not fit; the lines before it stay in the
        // buffer.
        if (!add_def(line)) break;
    }
    fclose(fp);
    return 0;
}

int get_def(win_handle combo, const char *key)
{
    const char *p = find_def(key);
    if (p == nullptr) return 1;
    list_refill refill(combo);
    send_msg(combo, CB_RESETCONTENT, 0, 0);
    // Each value ends with its tab, so stepping from tab to tab ends at the line's newline.
    while (*p != '\0' && *p != '\n') {
        const char *tab = strchr(p, '\t');
        if (tab == nullptr) break;
        char value[1000];
        copy_span(value, sizeof value, p, static_cast<size_t>(tab - p));
        send_msg(combo, CB_INSERTSTRING, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>(value));
        p = tab + 1;
    }
    return 0;
}

int list_defs(win_handle list)
{
    for (const char *p = defs_buf; *p != '\0';) {
        const char *tab = strchr(p, '\t');
        const char *nl = strchr(p, '\n');
        // A tab counts only when it lies before the next newline, i.e. in the same line.
        if (tab != nullptr && (nl == nullptr || tab < nl)) {
            char key[1000];
            copy_span(key, sizeof key, p, static_cast<size_t>(tab - p));
            send_msg(list, LB_INSERTSTRING, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>(key));
        }
        if (nl == nullptr) break;
        p = nl + 1;
    }
    return 1;
}

const char *def_line(const char *key)
{
    // One static buffer for every call: each result overwrites the last one.
    static char values[sizeof defs_buf];
    const char *p = find_def(key);
    if (p == nullptr) return nullptr;
    const char *nl = strchr(p, '\n');
    const size_t n = nl != nullptr ? static_cast<size_t>(nl - p) : strlen(p);
    memcpy(values, p, n);
    // Example: for the line "K\ta\tb\t\n" the result is "a\tb\t\t".
    values[n] = '\t';
    values[n + 1] = '\0';
    return values;
}

int read_wtype()
{
    wtype_num = 0;
    FILE *fp = dir_fopen("wtype.dat", "r");
    if (fp == nullptr) return 0;
    char line[1000];
    // Rows past wtype_max are never read.
    while (wtype_num < wtype_max && read_whole_line(line, sizeof line, fp) != nullptr) {
        const char *p = line;
        while (*p == ' ' || *p == '\t') ++p;
        // Blank lines and lines starting with "//" (after leading blanks) are skipped.
        if (*p == '\n' || *p == '\0' || has_prefix(p, "//") == 0) continue;
        // A row too long for wtype is skipped whole, not shortened.
        if (strlen(p) >= sizeof wtype[0]) continue;
        copy_bounded(wtype[wtype_num++], sizeof wtype[0], p);
    }
    fclose(fp);
    return wtype_num;
}

int read_itype()
{
    itype_num = 0;
    FILE *fp = dir_fopen("itype.dat", "r");
    if (fp == nullptr) return 0;
    char line[1000];
    while (itype_num < itype_max && read_whole_line(line, sizeof line, fp) != nullptr) {
        // The word ends at the first blank or line end; a line starting with a blank gives n == 0
        // and is skipped.
        const size_t n = strcspn(line, " \t\r\n");
        if (n == 0 || n >= sizeof itype[0]) continue;
        copy_span(itype[itype_num++], sizeof itype[0], line, n);
    }
    fclose(fp);
    return itype_num;
}

const char *wtype_rest(const char *name)
{
    const size_t k = strlen(name);
    for (int i = 0; i < wtype_num; ++i) {
        const char *row = wtype[i];
        // The row's first word must equal name exactly: "WM_X" does not match a row starting
        // "WM_XY".
        if (strcspn(row, " \t") != k || strncmp(row, name, k) != 0) continue;
        const char *p = row + k;
        while (*p == ' ' || *p == '\t') ++p;
        // The pointer points into the wtype row, so it keeps the newline read with the line.
        return p;
    }
    return nullptr;
}

bool is_itype(const char *text)
{
    for (int i = 0; i < itype_num; ++i) {
        // A prefix match: the word "ID" accepts every text starting with it.
        if (has_prefix(text, itype[i]) == 0) return true;
    }
    return false;
}

const char *idc_name(const char *name)
{
    // Each of the two functions has its own static buffer, so one result of each can be used at
    // the same time; a second call overwrites the first.
    static char out[100];
    if (is_itype(name)) copy_bounded(out, sizeof out, name);
    else format_text(out, sizeof out, "IDC_%s", name);
    return out;
}

const char *idm_name(const char *name)
{
    static char out[100];
    if (has_prefix(name, "SC_") == 0) copy_bounded(out, sizeof out, name);
    else format_text(out, sizeof out, "IDM_%s", name);
    return out;
}

int reg_name_a(const char *name) { return reg_name(reg_a, name); }
int reg_name_b(const char *name) { return reg_name(reg_b, name); }

int find_name_a(const char *name)
{
    // Truncating as registration does lets a long name find its shortened stored form.
    char kept[reg_name_size];  // as registering would keep it
    copy_bounded(kept, sizeof kept, name);
    for (int i = 0; i < reg_a.num; ++i) {
        if (strcmp(reg_a.names[i], kept) == 0) return i;
    }
    return -1;
}

void reg_names_clear()
{
    reg_a.num = 0;
    reg_b.num = 0;
}

void defs_reset()
{
    clear_defs();
    // Only the counts of the two tables are reset; their rows stay until read again.
    wtype_num = 0;
    itype_num = 0;
    reg_names_clear();
}
