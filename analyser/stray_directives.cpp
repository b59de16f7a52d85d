// Stray conditional directives.  The directive lines of a file are walked
// as a compiler nests them, counting the faults (a branch or an #endif no
// level takes, a level left open); only a file with faults is walked again
// with comments and continued lines stepped over, and then once without
// each #else, #elif and #endif in turn: the line whose absence leaves no
// fault is the stray one.
#include "analyser/stray_directives.h"

#include <cstring>

#include "analyser/preproc.h"
#include "shell/sjis.h"
#include "shell/startup.h"

namespace {

// The kinds of the directive lines walked.
enum directive_kind {
    dir_open,    // #if, #ifdef, #ifndef
    dir_guard,   // #ifndef NAME followed at once by #define NAME: an include guard, no other branch
    dir_define,  // #define, kept for the guard test
    dir_elif,
    dir_else,
    dir_endif
};

struct directive_line {
    int index;  // 0-based line
    char kind;  // directive_kind
};

// Directive lines of one file; a file with more is read as written.
const int stray_directive_cap = 4000;
directive_line directive_tbl[stray_directive_cap];
int directive_num;
// Per open level while a walk nests: 1 once its #else was met, 2 an
// include guard.
char level_state[stray_directive_cap];

int stray_index = -1;        // the stray line, -1 none
int pair_index[2] = {-1, -1};  // two #else lines of one level, -1 none

// The kind of the directive whose word starts at word, or -1 for another.
int word_kind(const char *word)
{
    const struct {
        const char *word;
        directive_kind kind;
    } words[] = {{"define", dir_define}, {"ifdef", dir_open}, {"ifndef", dir_open}, {"if", dir_open},
                 {"elif", dir_elif},     {"else", dir_else},  {"endif", dir_endif}};
    for (const auto &w : words) {
        if (strncmp(word, w.word, strlen(w.word)) == 0) return w.kind;
    }
    return -1;
}

// Adds the directive line at index, if its word is one walked; false when
// the table is full.
bool add_directive(int index, const char *rest)
{
    const char *word = skip_blanks(rest);
    const int kind = word_kind(word);
    if (kind < 0) return true;
    if (directive_num >= stray_directive_cap) return false;
    directive_tbl[directive_num++] = {index, (char)kind};
    return true;
}

// The name after a directive's word ("ifndef NAME", "define NAME").
void name_after(char *name, int size, const char *rest)
{
    const char *p = skip_blanks(rest);
    while (*p >= 'a' && *p <= 'z') ++p;
    copy_word(name, skip_blanks(p), size);
}

// Marks each #ifndef whose next directive defines its name as a guard, and
// drops the #define lines.
void mark_guards()
{
    int kept = 0;
    for (int k = 0; k < directive_num; ++k) {
        directive_line &d = directive_tbl[k];
        if (d.kind == dir_define) continue;
        if (d.kind == dir_open && k + 1 < directive_num && directive_tbl[k + 1].kind == dir_define) {
            const char *rest = skip_blanks(directive_rest(reader_lines[d.index]));
            char name[define_name_size];
            char defined[define_name_size];
            name_after(name, sizeof name, rest);
            name_after(defined, sizeof defined, directive_rest(reader_lines[directive_tbl[k + 1].index]));
            if (strncmp(rest, "ifndef", 6) == 0 && name[0] != '\0' && strcmp(name, defined) == 0) d.kind = dir_guard;
        }
        directive_tbl[kept++] = d;
    }
    directive_num = kept;
}

// The directive lines at the left margin after blanks, comments and
// continued lines not told apart (a quick look for faults); false when
// the table is full.
bool collect_quickly()
{
    directive_num = 0;
    for (int i = 0; i < reader_count; ++i) {
        const char *rest = directive_rest(reader_lines[i]);
        if (rest != nullptr && !add_directive(i, rest)) return false;
    }
    return true;
}

// A place in the reader's lines as C reads them: a backslash before the
// line feed that ends its line (a splice) and a loader's cut (a piece with
// no line feed) join a line to the next.
struct place {
    int index;      // the line
    const char *p;  // a byte of it, never the second byte of a character
};

// The byte at the place after any splices and cuts, 0 at the end of the
// lines.
int byte_at(place &at)
{
    for (;;) {
        const bool splice = at.p[0] == '\\' && at.p[1] == '\n' && at.p[2] == '\0';
        if (!splice && at.p[0] != '\0') return (unsigned char)at.p[0];
        if (at.index + 1 >= reader_count) return 0;
        at.p = reader_lines[++at.index];
    }
}

// The byte after the one at the place, the place moved to it.
int step(place &at)
{
    at.p += sjis_lead[(unsigned char)at.p[0]] != 0 && at.p[1] != '\0' ? 2 : 1;
    return byte_at(at);
}

// The byte after the one at the place, the place left where it is.
int peek(place at) { return step(at); }

// Steps over a literal from its opening quote to its closing one, or to
// the line feed that ends its logical line.
void skip_literal(place &at)
{
    const int quote = byte_at(at);
    for (int c = step(at); c != 0 && c != '\n'; c = step(at)) {
        if (c == quote) {
            step(at);
            return;
        }
        if (c == '\\') step(at);
    }
}

// The directive lines as the reader finds them: no line inside a block
// comment or continued from the line before opens one.
bool collect_carefully()
{
    directive_num = 0;
    if (reader_count == 0) return true;
    place at{0, reader_lines[0]};
    bool comment = false;
    bool line_start = true;
    for (int c = byte_at(at); c != 0;) {
        if (line_start && !comment) {
            const char *rest = directive_rest(reader_lines[at.index]);
            if (rest != nullptr && !add_directive(at.index, rest)) return false;
        }
        line_start = c == '\n';
        if (comment && c == '*' && peek(at) == '/') {
            comment = false;
            step(at);
        } else if (!comment && c == '/' && peek(at) == '*') {
            comment = true;
            step(at);
        } else if (!comment && c == '/' && peek(at) == '/') {
            while (c != 0 && c != '\n') c = step(at);
            continue;
        } else if (!comment && (c == '"' || c == '\'')) {
            skip_literal(at);
            c = byte_at(at);
            continue;
        }
        c = step(at);
    }
    return true;
}

// The faults of the walk with the directive at skipped (-1 none) left out.
int nesting_faults(int skipped)
{
    int depth = 0;
    int faults = 0;
    for (int k = 0; k < directive_num; ++k) {
        if (k == skipped) continue;
        const int kind = directive_tbl[k].kind;
        if (kind == dir_open || kind == dir_guard) {
            level_state[depth++] = kind == dir_guard ? 2 : 0;
        } else if (depth == 0) {
            ++faults;
        } else if (kind == dir_endif) {
            --depth;
        } else if (level_state[depth - 1] != 0) {
            ++faults;  // a branch after the level's #else, or of an include guard
        } else if (kind == dir_else) {
            level_state[depth - 1] = 1;
        }
    }
    return faults + depth;
}

// True when the directives at first and second stand in one level.
bool one_level(int first, int second)
{
    int depth = 0;
    for (int k = first + 1; k < second; ++k) {
        const int kind = directive_tbl[k].kind;
        if (kind == dir_open || kind == dir_guard) ++depth;
        else if (kind == dir_endif && --depth < 0) return false;
    }
    return depth == 0;
}

// Of the lines whose absence leaves no fault, the last is the stray one
// (where a compiler stops), unless it is a branch and an earlier #else of
// its level would do as well: then the pair is named.
void choose_stray()
{
    int last = -1;
    int earlier_else = -1;
    for (int k = 0; k < directive_num; ++k) {
        if (directive_tbl[k].kind < dir_elif || nesting_faults(k) != 0) continue;
        if (last >= 0 && directive_tbl[last].kind == dir_else) earlier_else = last;
        last = k;
    }
    if (last < 0) return;
    if (directive_tbl[last].kind != dir_endif && earlier_else >= 0 && one_level(earlier_else, last)) {
        pair_index[0] = directive_tbl[earlier_else].index;
        pair_index[1] = directive_tbl[last].index;
        return;
    }
    stray_index = directive_tbl[last].index;
}

}  // namespace

int stray_plan()
{
    stray_index = -1;
    pair_index[0] = pair_index[1] = -1;
    if (lang_mode == lang_java || !collect_quickly()) return 0;
    mark_guards();
    if (nesting_faults(-1) == 0 || !collect_carefully()) return 0;
    mark_guards();
    if (nesting_faults(-1) != 0) choose_stray();
    return 0;
}

int stray_kind_at(int index)
{
    if (index == stray_index) return stray_drop;
    if (index == pair_index[0]) return stray_pair_first;
    if (index == pair_index[1]) return stray_pair_second;
    return stray_none;
}
