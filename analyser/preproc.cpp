// The preprocessor: directives, the #define table, the #if stack, inactive
// lines and regions, and the reader state that look-ahead saves.
#include "analyser/preproc.h"

#include <cstdio>
#include <cstring>

#include "analyser/anal_host.h"
#include "analyser/anal_inputs.h"
#include "analyser/includes.h"
#include "analyser/nesting.h"
#include "analyser/options.h"
#include "analyser/range_labels.h"
#include "analyser/report.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "analyser/startup_tables.h"
#include "analyser/stray_directives.h"
#include "shell/sjis.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "shell/trace_log.h"

define_rec define_tbl[define_cap];
int d_num;
define_rec define_snapshot[define_cap];
int snapshot_num;
if_level if_stack[if_stack_cap];
int if_depth;
int if_extra;

char **reader_lines;
int reader_count;
int line_index;
int column;
int cur_line;
int last_token_line;
int prev_token_line;
int pending_nl;
char cur_token[token_size];
int lex_pushback;
int lex_quote;
int lex_escape;
int lex_op;
int lex_op_char;
int lex_sql;
int lex_asm;
int lex_quote_reported = -1;

int inactive_labels_on;
int inactive_label_mode = 2;

namespace {

int inactive_first;
int inactive_last = -1;
reader_state saved_state;
// The file whose refused #define was reported ("" none): a file's passes
// and look-aheads read the line again, and the table restarts per file.
char refusal_file[file_name_size];

// The index beside the #define table: a name's hash picks a bucket, and each
// bucket chains the table positions of its names from the last to the first
// (as position + 1; 0 ends a chain).  The positions below indexed_num are in
// the index.  A look-ahead that drops defines lowers d_num only, so the index
// may run past d_num; every writer of a position at or past d_num first cuts
// the index back to d_num, and so the indexed positions always hold the names
// they were indexed with.
const int define_bucket_count = 8192;  // buckets, a power of two above define_cap
// One term of an #if expression: the longest line the loader keeps, so
// that none is cut.
const int if_expression_size = line_piece_size;
int endif_reported = -1;  // the line index of the last unmatched #endif reported, -1 none
// The level the last #endif closed and that #endif's line index (-1 none,
// or a level opened since): an #else or #elif with no level open shows
// that #endif was a stray one.
if_level last_closed;
int last_closed_line = -1;
// Whether the first of two #else lines of one level switched it (see
// takes_branch).
bool pair_first_taken;
// The reader went on at a "/*" of a directive's text: when that comment
// runs over a line end, the directive goes on after it.
bool directive_comment;
int define_heads[define_bucket_count];
int define_links[define_cap];
unsigned define_hashes[define_cap];
int indexed_num;

// What is_inactive answers, kept until the #if stack or the table changes:
// the last two answers with the d_num each holds for (-1 none), since
// is_line_inactive asks with a count one lower on a #define line.
// inactive_generation counts those changes: a look-ahead that met none
// leaves the answers standing when it rewinds.
int inactive_for[2] = {-1, -1};
int inactive_answer[2];
long inactive_generation;

void forget_inactive()
{
    inactive_for[0] = inactive_for[1] = -1;
    ++inactive_generation;
}

unsigned name_hash(const char *name)
{
    unsigned h = 2166136261u;
    for (const unsigned char *p = (const unsigned char *)name; *p != '\0'; ++p) h = (h ^ *p) * 16777619u;
    return h;
}

int &bucket_head(unsigned hash) { return define_heads[hash & (define_bucket_count - 1)]; }

void index_cut_to(int n)
{
    while (indexed_num > n) {
        --indexed_num;
        bucket_head(define_hashes[indexed_num]) = define_links[indexed_num];
    }
}

void index_catch_up()
{
    while (indexed_num < d_num) {
        const unsigned h = name_hash(define_tbl[indexed_num].name);
        define_hashes[indexed_num] = h;
        int &head = bucket_head(h);
        define_links[indexed_num] = head;
        head = ++indexed_num;
    }
}

// Walks the table positions below d_num that hold the name, from the last to
// the first, until visit returns true; the position it stopped at, or -1.
template <typename Visit>
int walk_define(const char *name, Visit visit)
{
    index_catch_up();
    const unsigned h = name_hash(name);
    for (int link = bucket_head(h); link != 0; link = define_links[link - 1]) {
        const int i = link - 1;
        if (i < d_num && define_hashes[i] == h && strcmp(define_tbl[i].name, name) == 0 && visit(i)) return i;
    }
    return -1;
}

// The first table position holding the name, or -1.
int first_define(const char *name)
{
    int first = -1;
    walk_define(name, [&first](int i) {
        first = i;
        return false;
    });
    return first;
}

bool defined_before(const char *name, int n)
{
    return walk_define(name, [n](int i) { return i < n; }) >= 0;
}

// True when the level's own branch is read: no earlier branch was taken,
// and its name answers its kind.
bool branch_live(const if_level &level)
{
    if (level.elif) return false;
    const bool found = defined_before(level.name, level.count);
    if (level.kind == 0) return level.name[0] != '\0' && !found;
    return level.name[0] == '\0' || found;
}

int find_inactive()
{
    for (int i = 0; i < if_depth; ++i) {
        if (!branch_live(if_stack[i])) return 1;
    }
    return 0;
}

bool in_block_comment() { return lex_op == op_comment || lex_op == op_comment_star; }

bool is_name_end(int c) { return c == '\0' || c == ' ' || c == '\t' || c == '/' || c == '(' || c == '\n'; }

// A merge's conflict marker at the left margin: seven "<", "|", "=" or
// ">", alone or before a blank and a label ("<<<<<<< HEAD").
bool is_conflict_marker(const char *line)
{
    const char c = line[0];
    if (c != '<' && c != '|' && c != '=' && c != '>') return false;
    int n = 0;
    while (line[n] == c) ++n;
    const char after = line[n];
    return n == 7 && (after == '\0' || after == ' ' || after == '\t' || after == '\r' || after == '\n');
}

void skip_line()
{
    ++line_index;
    column = 0;
    ++cur_line;
}

void flag_line(int flag) { set_line_class_flag(line_index, flag); }

// A CR that no LF follows: a line end of its own, as compilers take it,
// which ends a directive.
bool is_lone_cr(const char *p) { return p[0] == '\r' && p[1] != '\n'; }

// The first "//" or "/*" of a directive line's rest, literals stepped
// over, or the lone CR that ends the directive before it (is_lone_cr), or
// null.
const char *first_comment(const char *p)
{
    while (*p != '\0' && *p != '\n') {
        if ((p[0] == '/' && (p[1] == '/' || p[1] == '*')) || is_lone_cr(p)) return p;
        if (*p == '"' || *p == '\'') {
            const char quote = *p++;
            while (*p != '\0' && *p != '\n' && *p != quote) {
                if (*p == '\\' && p[1] != '\0') ++p;
                else if (is_sjis_lead((unsigned char)*p) && p[1] != '\0') ++p;
                ++p;
            }
            if (*p == quote) ++p;
            continue;
        }
        ++p;
    }
    return nullptr;
}

// The comment at which the reader stops on a directive line's rest: a "//"
// or a "/*" not closed on the line (a comment closed on the line is stepped
// over), or the lone CR that ends the directive, or null.
const char *open_comment(const char *p)
{
    for (;;) {
        p = first_comment(p);
        if (p == nullptr || p[1] == '/' || is_lone_cr(p)) return p;
        const char *close = strstr(p + 2, "*/");
        if (close == nullptr) return p;
        p = close + 2;
    }
}

// True when the directive on the line at index goes on to the next line:
// a backslash continues it, or the loader cut the line into pieces (this
// one has no line feed at its end and another follows).
bool directive_goes_on(int index)
{
    const char *line = reader_lines[index];
    if (ends_in_continuation(line)) return true;
    const size_t len = strlen(line);
    return len > 0 && line[len - 1] != '\n' && index + 1 < reader_count;
}

// The text of a directive from a place in its first line on, a byte at a
// time (cur; 0 at its end), as C reads it: the lines the directive goes on
// to (directive_goes_on) are joined, a backslash and its line feed read as
// a blank; a comment reads as a blank, and a "/*" runs on over line ends
// to its "*/", after which the text goes on; a "//" ends it.  Literals and
// the second bytes of characters are text.
struct directive_text {
    int index;            // the line of p
    const char *p;        // the byte after cur
    int cur;
    int quote = 0;        // the quote of the literal cur stands in
    bool follower = false;  // the next byte is a lead byte's second byte
};

// Moves t to the next line of the file, as a comment runs on (true), or
// of the directive (false at its end).
bool next_directive_line(directive_text &t, bool in_comment)
{
    if (t.index + 1 >= reader_count || !(in_comment || directive_goes_on(t.index))) return false;
    t.p = reader_lines[++t.index];
    return true;
}

// True for a byte that text_step hands on as it is wherever it stands: none
// of a line's end, a backslash, a quote, a "/" or a lead byte.
inline bool plain_text_byte(unsigned char c)
{
    if (c >= '0') return c < 0x80 && c != '\\';
    if (c >= ' ') return c != '"' && c != '\'' && c != '/';
    return c == '\t';
}

// The next byte of the text into t.cur.
void text_step(directive_text &t)
{
    if (!t.follower && t.quote == 0 && plain_text_byte((unsigned char)*t.p)) {
        t.cur = (unsigned char)*t.p++;
        return;
    }
    for (;;) {
        const unsigned char c = (unsigned char)*t.p;
        const bool plain = t.follower;
        t.follower = false;
        if (c == '\0' || (c == '\n' && t.p[1] == '\0' && !plain) || (!plain && is_lone_cr(t.p))) {
            if (c == '\0' && next_directive_line(t, false)) continue;
            t.cur = 0;
            return;
        }
        ++t.p;
        t.cur = c;
        if (plain) return;
        if (c == '\\' && t.p[0] == '\n' && t.p[1] == '\0') {
            if (next_directive_line(t, false)) t.cur = ' ';
            return;
        }
        if (sjis_lead[c] != 0) {
            t.follower = true;
        } else if (t.quote != 0) {
            if (c == t.quote) t.quote = 0;
            else if (c == '\\' && t.p[0] != '\n' && t.p[0] != '\0') t.follower = true;
        } else if (c == '"' || c == '\'') {
            t.quote = c;
        } else if (c == '/' && t.p[0] == '/') {
            t.cur = 0;
        } else if (c == '/' && t.p[0] == '*') {
            const char *close = strstr(t.p + 1, "*/");
            while (close == nullptr && next_directive_line(t, true)) close = strstr(t.p, "*/");
            if (close == nullptr) {
                t.cur = 0;
            } else {
                t.p = close + 2;
                t.cur = ' ';
            }
        }
        return;
    }
}

// The text of the directive from p on the current line, at its first byte.
directive_text text_from(const char *p)
{
    directive_text t{line_index, p, 0};
    text_step(t);
    return t;
}

// A text that an #if is read from, a byte at a time (cur; 0 at its end).
struct string_text {
    const char *p;  // the byte after cur
    int cur;
};

void text_step(string_text &t)
{
    t.cur = (unsigned char)*t.p;
    if (*t.p != '\0') ++t.p;
}

template <typename Text>
void skip_text_blanks(Text &t)
{
    while (t.cur == ' ' || t.cur == '\t') text_step(t);
}

template <typename Text>
void read_term(Text &t, char *term, int size)
{
    int n = 0;
    while (t.cur != 0 && t.cur != ' ' && t.cur != '\t' && t.cur != '\n' && t.cur != '&' && t.cur != '|' && t.cur != '/') {
        if (n < size - 1) term[n++] = (char)t.cur;
        text_step(t);
    }
    term[n] = '\0';
}

bool ends_expression(int c) { return c == 0 || c == '\n' || c == '/'; }

// What the reader makes of an #if or #elif expression: its value, read
// from left to right without precedence ("&&" and, "||" or, any other
// operator drops the term after it, as does a comparison's part), and
// whether that is the value C gives (told): not where a group in
// parentheses other than defined's stands, nor "&&" and "||" mixed, nor
// another operator of "&" and "|".
struct condition {
    int value = 1;
    bool told = true;
};

// One term of a condition (eval_if_term).  "defined" without its
// parentheses is a term worth 1 whatever name follows it ("defined NAME",
// "defined (NAME)"): the name goes with it.
template <typename Text>
int condition_term(Text &t, condition &c)
{
    char term[if_expression_size];
    read_term(t, term, sizeof term);
    const bool negated = term[0] == '!';
    if (strcmp(term + negated, "defined") == 0) {
        skip_text_blanks(t);
        char name[if_expression_size];
        read_term(t, name, sizeof name);
        return eval_if_term(term);
    }
    const char *p = term + negated;
    const char *close = strchr(p, ')');
    if (strncmp(p, "defined(", 8) == 0 ? close == nullptr || close[1] != '\0' || strchr(p + 8, '(') != nullptr
                                        : strchr(p, '(') != nullptr || close != nullptr) {
        c.told = false;
    }
    return eval_if_term(term);
}

template <typename Text>
condition read_condition(Text &t)
{
    condition c;
    bool seen_and = false;
    bool seen_or = false;
    while (t.cur == ' ' || t.cur == '\t' || t.cur == '\n') text_step(t);
    if (ends_expression(t.cur)) return c;
    c.value = condition_term(t, c);
    for (;;) {
        skip_text_blanks(t);
        if (ends_expression(t.cur)) break;
        char op[8];
        int n = 0;
        while (t.cur == '&' || t.cur == '|') {
            if (n < 7) op[n++] = (char)t.cur;
            text_step(t);
        }
        op[n] = '\0';
        skip_text_blanks(t);
        if (ends_expression(t.cur)) break;
        const int next = condition_term(t, c);
        if (strcmp(op, "&&") == 0) {
            c.value = c.value && next;
            seen_and = true;
        } else if (strcmp(op, "||") == 0) {
            c.value = c.value || next;
            seen_or = true;
        } else if (n > 0) {
            c.told = false;
        }
    }
    if (seen_and && seen_or) c.told = false;
    return c;
}

// The first #define of a file that the full table refuses, once on CODE.
void report_full_table(const char *text)
{
    if (strcmp(refusal_file, cur_file) == 0) return;
    copy_buffer(refusal_file, sizeof refusal_file, cur_file);
    char name[define_name_size];
    code_printf("%s(%d):define変数が多過ぎます(%d)、#define %s以降は登録されません\r\n", cur_file, line_index + 1,
                define_cap, copy_word(name, text, define_name_size));
}

void add_define(const char *text)
{
    const char *p = skip_blanks(text);
    if (d_num >= define_cap) {
        report_full_table(p);
        return;
    }
    index_cut_to(d_num);
    define_rec &rec = define_tbl[d_num];
    copy_word(rec.name, p, define_name_size);
    if (rec.name[0] == '\0') return;
    rec.line = line_index + 1;
    rec.mark = p[strlen(rec.name)] == '(';
    ++d_num;
    forget_inactive();
}

// In a token-match reference run with a one-token key: the line of a
// directive about the key gets a hit mark.
void mark_define_hit(int index, const char *text)
{
    if (!opt_r || ref_down || search_key.tokens.count != 1) return;
    const char *p = skip_blanks(text);
    const size_t len = strlen(search_key.text);
    if (len == 0 || strncmp(p, search_key.text, len) != 0) return;
    if (is_name_end((unsigned char)p[len])) set_line_mark(index + 1, "●");
}

void push_level(const char *name, int kind)
{
    if (if_depth >= if_stack_cap) {
        ++if_extra;
        return;
    }
    if_level &level = if_stack[if_depth++];
    copy_word(level.name, name, define_name_size);
    level.count = d_num;
    level.kind = (char)kind;
    level.elif = 0;
    level.guard = 0;
    last_closed_line = -1;
    forget_inactive();
}

// After a #define: the level it opens at once with its own name is an
// include guard.
void note_guard()
{
    if (if_extra > 0 || if_depth == 0 || d_num == 0) return;
    if_level &level = if_stack[if_depth - 1];
    if (level.kind == 0 && level.count == d_num - 1 && strcmp(level.name, define_tbl[d_num - 1].name) == 0) {
        level.guard = 1;
    }
}

// Reported once per line, however often the reader reads the line.
void unmatched_endif(const char *line)
{
    if (line_index <= endif_reported) return;
    endif_reported = line_index;
    dev_printf("〒 file(%s) is_num(%d) %d:%s", cur_file, if_depth, line_index + 1, line);
    FILE *fp = sys_fopen("vokerror.txt", "w");
    if (fp != nullptr) {
        fprintf(fp, "ファイル(%s)の%d行に対応しない#endifが見つかりました\n", cur_file, line_index + 1);
        fclose(fp);
    }
    code_printf("E343 ファイル(%s)の%d行目に対応しない#endifが見つかりました\r\n", cur_file,
                line_index + 1);
}

// At an #else or #elif: with no level open, the level the last #endif
// closed opens again, and that #endif is reported as the one no level
// matches (a compiler would stop at the #else; the stray line costs only
// itself).
void reopen_after_stray_endif()
{
    if (if_extra > 0 || if_depth > 0 || last_closed_line < 0) return;
    const int here = line_index;
    line_index = last_closed_line;
    if (line_index < reader_count) unmatched_endif(reader_lines[line_index]);
    line_index = here;
    if_stack[if_depth++] = last_closed;
    last_closed_line = -1;
    forget_inactive();
}

void close_level(const char *line)
{
    if (if_extra > 0) {
        --if_extra;
    } else if (if_depth == 0) {
        unmatched_endif(line);
    } else {
        last_closed = if_stack[--if_depth];
        last_closed_line = line_index;
        if_stack[if_depth].elif = 0;
        forget_inactive();
    }
}

// An #elif (its expression's text at expression) or an #else (null) of
// the level: as a compiler takes them, the first branch whose condition
// holds is read (read_condition), and every branch after it is not (the
// elif flag).  An include guard has no other branch: one there was left by
// an editor or a merge, and costs only its line.
void next_branch(if_level *level, const char *expression)
{
    if (level->guard) return;  // an include guard's: a stray line, the guarded text read on
    if (level->elif || branch_live(*level)) {
        level->elif = 1;
    } else if (expression != nullptr) {
        // an expression the reader cannot tell does not take the branch:
        // the platform tests such expressions make hold for no compiler's
        // macros
        directive_text text = text_from(expression);
        const condition c = read_condition(text);
        copy_word(level->name, c.told && c.value ? "" : "0", define_name_size);
        level->count = d_num;
        level->kind = 1;
    } else {
        level->kind = (char)(1 - level->kind);
    }
    forget_inactive();
}

// Whether the #else or #elif on the current line switches its level: a
// stray one costs only its line.  Of two #else lines of one level, the
// text between them is read as the branch before the first is: a live
// branch goes on over the first (the second ends it), a hidden one ends
// at the first (and the second is the stray one).
bool takes_branch()
{
    const int kind = stray_kind_at(line_index);
    if (kind == stray_pair_first) {
        pair_first_taken = if_extra > 0 || if_depth == 0 || !branch_live(if_stack[if_depth - 1]);
        return pair_first_taken;
    }
    if (kind == stray_pair_second) return !pair_first_taken;
    return kind != stray_drop;
}

// The position after a directive's word (the directive without its "#",
// compared over length - 1 bytes) at the word of a directive line, or null.
const char *word_after(const char *word, const char *directive, int length)
{
    return strncmp(word, directive + 1, (size_t)(length - 1)) == 0 ? word + length - 1 : nullptr;
}

void interpret_directive(const char *line)
{
    const char *rest = directive_rest(line);
    if (rest == nullptr) return;
    const char *word = skip_blanks(rest);
    const char *pos = nullptr;
    auto is_word = [&](const char *directive, int length) {
        pos = word_after(word, directive, length);
        return pos != nullptr;
    };
    char name[define_name_size];
    if (is_word("#define", 7)) {
        if (!is_inactive()) {
            add_define(pos);
            note_guard();
            mark_define_hit(line_index, pos);
        }
    } else if (is_word("#undef", 6)) {
        if (!is_inactive()) delete_define(copy_word(name, skip_blanks(pos), define_name_size));
        mark_define_hit(line_index, pos);
    } else if (is_word("#ifdef", 6)) {
        nest_open(line_index);
        push_level(copy_word(name, skip_blanks(pos), define_name_size), 1);
        mark_define_hit(line_index, pos);
    } else if (is_word("#ifndef", 7)) {
        nest_open(line_index);
        push_level(copy_word(name, skip_blanks(pos), define_name_size), 0);
        mark_define_hit(line_index, pos);
    } else if (is_word("#if", 3)) {
        nest_open(line_index);
        directive_text text = text_from(pos);
        push_level(read_condition(text).value ? "" : "0", 1);
    } else if (is_word("#elif", 5)) {
        nest_else(line_index);
        if (!takes_branch()) return;
        reopen_after_stray_endif();
        if (if_extra == 0 && if_depth > 0) next_branch(&if_stack[if_depth - 1], pos);
    } else if (is_word("#else", 5)) {
        nest_else(line_index);
        if (!takes_branch()) return;
        reopen_after_stray_endif();
        if (if_extra == 0 && if_depth > 0) next_branch(&if_stack[if_depth - 1], nullptr);
    } else if (is_word("#endif", 6)) {
        if (stray_kind_at(line_index) == stray_drop) {
            unmatched_endif(line);
            return;
        }
        nest_close(line_index);
        close_level(line);
    }
}

void add_inactive_line(int line)
{
    if (!inactive_labels_on) return;
    if (inactive_last >= 0 && line == inactive_last) return;
    if (inactive_last >= 0 && line == inactive_last + 1) {
        inactive_last = line;
        return;
    }
    add_inactive_range(1);
    inactive_first = inactive_last = line;
}

// The rest of a directive line other than #define: a comment there marks
// the line and reading continues at it (the comment becomes a token; after
// one closed on the line, see after_directive_comment), as it does at a
// lone CR that ends the directive before any comment where the text after
// it is active, else the line is done with.
int resume_at_comment(const char *line, const char *from)
{
    const char *comment = from != nullptr ? first_comment(from) : nullptr;
    if (comment == nullptr || (is_lone_cr(comment) && is_inactive())) {
        skip_line();
        return -2;
    }
    if (!is_lone_cr(comment)) flag_line(4);
    column = (int)(comment - line);
    directive_comment = comment[1] == '*';
    return (unsigned char)line[column++];
}

// Follows the comments of a directive's text from p on the line at index:
// open is the "/*" of a comment left open so far (null none), open_line
// its line; false after a "//", which runs on to the directive's end.
bool follow_comments(const char *p, int index, const char *&open, int &open_line)
{
    for (;;) {
        if (open != nullptr) {
            const char *close = strstr(p, "*/");
            if (close == nullptr) return true;
            open = nullptr;
            p = close + 2;
        }
        if (strchr(p, '/') == nullptr) return true;
        const char *comment = first_comment(p);
        if (comment == nullptr) return true;
        if (comment[1] == '/' || is_lone_cr(comment)) return false;
        open = comment;
        open_line = index;
        p = comment + 2;
    }
}

// Reading goes on at the "/*" on the current line of a directive that
// goes on over more lines, whose comment runs on past the directive's last
// line: the directive's later lines are marked (again), and the directive
// goes on after the comment (after_directive_comment).
int resume_at_carried(const char *opener, bool is_define)
{
    for (int i = line_index + 1; i < reader_count; ++i) {
        if (!is_blank_line(reader_lines[i])) set_line_class_flag(i, 1);
        if (!directive_goes_on(i)) break;
    }
    if (is_inactive()) {
        add_inactive_line(cur_line);
    } else {
        add_inactive_range(1);
        if (is_define) {
            prev_token_line = last_token_line;
            last_token_line = cur_line;
        }
    }
    return resume_at_comment(reader_lines[line_index], opener);
}

// A directive line at column 0 (no block comment open): -2 when the line is
// done with, else the first character to hand out.
int directive_line()
{
    const char *line = reader_lines[line_index];
    flag_line(1);
    interpret_directive(line);
    const char *rest = skip_blanks(directive_rest(line));
    const bool is_define = word_after(rest, "#define", 7) != nullptr;
    const char *include = word_after(rest, "#include", 8);
    while ((*rest >= 'a' && *rest <= 'z') || (*rest >= 'A' && *rest <= 'Z')) ++rest;
    // a comment that a continued line opens and the last line leaves open
    const char *open = nullptr;
    int open_line = -1;
    bool followed = directive_goes_on(line_index) && follow_comments(rest, line_index, open, open_line);
    while (directive_goes_on(line_index)) {
        if (is_inactive()) add_inactive_line(cur_line);
        skip_line();
        if (line_index >= reader_count) return -2;
        line = reader_lines[line_index];
        rest = line;
        if (!is_blank_line(line)) flag_line(1);
        followed = followed && follow_comments(line, line_index, open, open_line);
    }
    if (followed && open != nullptr && open_line < line_index) {
        cur_line -= line_index - open_line;
        line_index = open_line;
        return resume_at_carried(open, is_define);
    }
    if (is_inactive()) {
        add_inactive_line(cur_line);
        return resume_at_comment(line, rest);
    }
    add_inactive_range(1);
    if (include != nullptr) add_include(line_index + 1, include);
    if (!is_define) return resume_at_comment(line, rest);
    const char *p = skip_blanks(rest);
    while (!is_name_end((unsigned char)*p)) ++p;
    // a function-like macro's "//" is no token; a "/*" left open is
    const char *comment = open_comment(p);
    if (*p == '(' && comment != nullptr && comment[1] == '/') comment = nullptr;
    directive_comment = comment != nullptr && comment[1] == '*';
    if (directive_comment) {
        // the #define runs on over its comment: its line is the last token
        // line, as a #define's without one
        prev_token_line = last_token_line;
        last_token_line = cur_line;
    }
    if (comment != nullptr) {
        column = (int)(comment - line);
        return (unsigned char)line[column++];
    }
    prev_token_line = last_token_line;
    last_token_line = cur_line;
    skip_line();
    return -2;
}

// The end of a name at p: letters, digits, "_" and double-byte characters
// (最大データ); p itself when no name begins there.
const char *name_end(const char *p)
{
    if (*p >= '0' && *p <= '9') return p;
    const char *q = p;
    for (;;) {
        if (is_sjis_lead((unsigned char)q[0]) && is_kanji2((unsigned char)q[1])) q += 2;
        else if ((*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || (*q >= '0' && *q <= '9') || *q == '_') ++q;
        else return q;
    }
}

// The end of the word (given in small letters) at p in any case of letters
// when no name character follows it; null when p holds another word.
const char *word_end_nocase(const char *p, const char *word)
{
    for (; *word != '\0'; ++p, ++word) {
        if (to_lower_ascii((unsigned char)*p) != *word) return nullptr;
    }
    return name_end(p) == p && !(*p >= '0' && *p <= '9') ? p : nullptr;
}

// Pro*C's conditional precompilation: "EXEC ORACLE word [name];" at the
// line's start (any case of letters) as the directive it stands for, put
// into text ("#ifdef name"); the rest of the line after the ";", or null
// when the line holds no such statement whole.
const char *oracle_directive(const char *line, char *text, int size)
{
    static const struct {
        const char *word;
        const char *directive;
        bool named;  // a name follows the word
    } words[] = {{"define", "#define", true},
                 {"ifdef", "#ifdef", true},
                 {"ifndef", "#ifndef", true},
                 {"else", "#else", false},
                 {"endif", "#endif", false}};
    const char *p = word_end_nocase(skip_blanks(line), "exec");
    if (p == nullptr || (*p != ' ' && *p != '\t')) return nullptr;
    p = word_end_nocase(skip_blanks(p), "oracle");
    if (p == nullptr) return nullptr;
    p = skip_blanks(p);
    for (const auto &w : words) {
        const char *q = word_end_nocase(p, w.word);
        if (q == nullptr) continue;
        const char *name = skip_blanks(q);
        const char *end = w.named ? name_end(name) : name;
        if (w.named && (end == name || name == q)) return nullptr;
        q = skip_blanks(end);
        if (*q != ';') return nullptr;
        format_text(text, (size_t)size, "%s %.*s", w.directive, (int)(end - name), name);
        return q + 1;
    }
    return nullptr;
}

// A line of Pro*C's conditional precompilation, read as its directive: -2
// when the line is done with, else the first character to hand out (C
// after the ";" is read as C, where the line leaves the code active).
int oracle_line(const char *text, const char *rest)
{
    const char *line = reader_lines[line_index];
    flag_line(1);
    interpret_directive(text);
    if (is_inactive()) {
        add_inactive_line(cur_line);
        return resume_at_comment(line, rest);
    }
    add_inactive_range(1);
    const char *p = skip_blanks(rest);
    if (*p == '\0' || *p == '\r' || *p == '\n' || (p[0] == '/' && (p[1] == '/' || p[1] == '*')))
        return resume_at_comment(line, rest);
    column = (int)(p - line);
    return (unsigned char)line[column++];
}

// The reader at the first of the loaded lines.
void bind_source_lines(int count)
{
    reset_reader();
    reader_lines = source_lines;
    reader_count = count;
}

}  // namespace

bool ends_in_continuation(const char *line)
{
    const size_t len = strlen(line);
    if (len < 2 || line[len - 1] != '\n' || line[len - 2] != '\\') return false;
    // the backslash stands alone when the walk over the characters before it
    // ends on it (it is no second byte)
    const char *const backslash = line + len - 2;
    const char *p = line;
    while (p < backslash) p += sjis_lead[(unsigned char)*p] != 0 ? 2 : 1;
    return p == backslash;
}


int set_source_lines(int count)
{
    bind_source_lines(count);
    stray_plan();
    return 1;
}

void after_directive_comment()
{
    const bool of_directive = directive_comment;
    directive_comment = false;
    if (line_index >= reader_count) return;
    const bool ran_over = pending_nl != 0;
    if (ran_over ? !of_directive : (line_class[line_index] & 1) == 0) return;
    const char *line = reader_lines[line_index];
    const char *from = line + column;
    // after a comment that ran over a line end the directive goes on, on
    // this line and those it goes on to
    if (ran_over && !is_blank_line(from)) flag_line(1);
    while (ran_over && line_index + 1 < reader_count && directive_goes_on(line_index)) {
        ++line_index;
        ++pending_nl;
        from = line = reader_lines[line_index];
        if (!is_blank_line(line)) flag_line(1);
    }
    const char *open = open_comment(from);
    if (open != nullptr && !(is_lone_cr(open) && is_inactive())) {
        column = (int)(open - line);
        directive_comment = open[1] == '*';
        return;
    }
    ++line_index;
    column = 0;
    ++pending_nl;
}

int reread_source()
{
    const int quote_reported = lex_quote_reported;
    const int endif_done = endif_reported;
    bind_source_lines(reader_count);
    lex_quote_reported = quote_reported;
    endif_reported = endif_done;
    return 1;
}

int reset_reader()
{
    inactive_last = -1;
    inactive_labels_on = 0;
    if_depth = 0;
    if_extra = 0;
    forget_inactive();
    line_index = 0;
    column = 0;
    cur_line = 0;
    last_token_line = 0;
    prev_token_line = 0;
    pending_nl = 0;
    lex_pushback = 0;
    lex_quote = 0;
    lex_escape = 0;
    lex_op = op_none;
    lex_op_char = 0;
    lex_sql = sql_none;
    lex_asm = 0;
    directive_comment = false;
    lex_quote_reported = -1;
    endif_reported = -1;
    last_closed_line = -1;
    pair_first_taken = false;
    cur_token[0] = '\0';
    return 0;
}

int pp_getc()
{
    for (;;) {
        if (line_index >= reader_count) return -1;
        const char *line = reader_lines[line_index];
        if (column > 0 && line[column] == '\0') {
            ++line_index;
            column = 0;
            continue;
        }
        if (column > 0) return (unsigned char)line[column++];
        // a line that a block comment or a literal runs on into (a raw
        // string, a text block, a string continued by a backslash) is text
        if (in_block_comment() || lex_quote != 0) {
            if (if_depth >= 1 && is_line_inactive()) {
                add_inactive_line(cur_line + pending_nl);
                if (!is_blank_line(line)) flag_line(2);
            }
            if (line[0] == '\0') {
                ++line_index;
                continue;
            }
            return (unsigned char)line[column++];
        }
        if ((line[0] == 'I' && strncmp(line, "IMPLEMENT_", 10) == 0) || is_conflict_marker(line)) {
            skip_line();
            continue;
        }
        if (first_nonblank(line) == '#') {
            const int c = directive_line();
            if (c == -2) continue;
            return c;
        }
        char directive[define_name_size + 16];
        const char *rest = lang_mode == lang_proc ? oracle_directive(line, directive, sizeof directive) : nullptr;
        if (rest != nullptr) {
            const int c = oracle_line(directive, rest);
            if (c == -2) continue;
            return c;
        }
        if (if_depth >= 1 && is_line_inactive()) {
            add_inactive_line(cur_line);
            if (is_blank_line(line)) {
                skip_line();
                continue;
            }
            flag_line(2);
        }
        if (line[0] == '\0') {
            ++line_index;
            continue;
        }
        return (unsigned char)line[column++];
    }
}

// #define table.

int take_define_snapshot()
{
    memcpy(define_snapshot, define_tbl, sizeof(define_rec) * d_num);
    snapshot_num = d_num;
    return 0;
}

int restore_defines()
{
    memcpy(define_tbl, define_snapshot, sizeof(define_rec) * snapshot_num);
    d_num = snapshot_num;
    index_cut_to(0);
    forget_inactive();
    return 0;
}

int read_env_defines(const char *file)
{
    const char *p = stacks_lookup('v', view_name());
    if (strncmp(p, "■", 2) == 0 || strncmp(p, "●", 2) == 0) {
        log_printf("環境変数の定義ファイル(%s)が見つかりません\n", file);
        return 1;
    }
    index_cut_to(d_num);
    forget_inactive();
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0' || *p == '\n') break;
        if (d_num >= define_cap) {
            log_printf("環境変数の定義が多過ぎます(%d)\n", d_num);
            break;
        }
        define_rec &rec = define_tbl[d_num++];
        copy_word(rec.name, p, define_name_size);
        rec.line = -1;
        rec.mark = 0;
        p += strcspn(p, "\t\n");
        if (*p != '\0') ++p;
    }
    return 0;
}

int clear_defines()
{
    d_num = 0;
    refusal_file[0] = '\0';
    index_cut_to(0);
    forget_inactive();
    return 0;
}

int load_env_defines(const char *file)
{
    clear_defines();
    if (file[0] != '\0') read_env_defines(file);
    return take_define_snapshot();
}

int get_define_num() { return d_num; }

char *copy_word(char *dst, const char *src, int limit)
{
    int n = 0;
    while (n < limit - 1 && !is_name_end((unsigned char)src[n])) {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
    return dst;
}

char *copy_limited(char *dst, const char *src, int limit)
{
    int n = 0;
    while (n < limit - 1 && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
    return dst;
}

const char *copy_field(char *dst, const char *src, int limit)
{
    int n = 0;
    const char *p = src;
    while (*p != '\0' && !chr_in_str((unsigned char)*p, "\t,;/(\n")) {
        if (n < limit - 1) dst[n++] = *p;
        else break;
        ++p;
    }
    dst[n] = '\0';
    return *p == ',' || *p == ';' ? p + 1 : p;
}

int define_missing_before(const char *name, int n) { return defined_before(name, n) ? 0 : 1; }

int define_missing(const char *name) { return define_missing_before(name, d_num); }

int is_defined_mark(const char *name)
{
    return walk_define(name, [](int i) { return define_tbl[i].mark == 1; }) >= 0 ? 1 : 0;
}

int delete_define(const char *name)
{
    const int first = first_define(name);
    if (first < 0) return 0;
    int kept = first;
    for (int i = first; i < d_num; ++i) {
        if (strcmp(define_tbl[i].name, name) != 0) {
            define_tbl[kept++] = define_tbl[i];
            continue;
        }
        for (int k = 0; k < if_depth; ++k) {
            if (i < if_stack[k].count) --if_stack[k].count;
        }
    }
    d_num = kept;
    index_cut_to(first);
    forget_inactive();
    return 0;
}

// Lines and directives.

namespace {

// The end of the mark at p that opens a directive: "#", and in C and C++
// its digraph "%:" and trigraph "??=" (Java has neither); null when p
// holds none.
const char *hash_mark_end(const char *p)
{
    if (*p == '#') return p + 1;
    if (lang_mode == lang_java) return nullptr;
    if (p[0] == '%' && p[1] == ':') return p + 2;
    if (p[0] == '?' && p[1] == '?' && p[2] == '=') return p + 3;
    return nullptr;
}

}  // namespace

int match_directive(const char *line, const char *directive, int length, const char **pos)
{
    const char *rest = directive_rest(line);
    const char *p = rest != nullptr ? word_after(skip_blanks(rest), directive, length) : nullptr;
    if (p == nullptr) return 1;
    *pos = p;
    return 0;
}

int first_nonblank(const char *line)
{
    const char *p = skip_blanks(line);
    return hash_mark_end(p) != nullptr ? '#' : (unsigned char)*p;
}

const char *directive_rest(const char *line) { return hash_mark_end(skip_blanks(line)); }

const char *skip_blanks(const char *p)
{
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

int is_blank_line(const char *line)
{
    for (const char *p = line; *p != '\0'; ++p) {
        if (!chr_in_str((unsigned char)*p, " \t\r\n")) return 0;
    }
    return 1;
}

int eval_if_term(const char *term)
{
    if (term[0] == '0') return 0;
    const bool negated = term[0] == '!';
    const char *p = negated ? term + 1 : term;
    if (strncmp(p, "defined(", 8) != 0) return 1;
    p += 8;
    const char *end = name_end(p);
    if (end == p) return 1;
    char name[define_name_size];
    copy_span(name, sizeof name, p, (size_t)(end - p));
    p = end;
    if (*p != ')' || (p[1] != '\0' && !chr_in_str((unsigned char)p[1], " \t\n"))) return 1;
    const int found = define_missing(name) == 0;
    return negated ? !found : found;
}

int eval_if(const char *text)
{
    string_text t{text, 0};
    text_step(t);
    return read_condition(t).value;
}

int is_inactive()
{
    if (inactive_for[0] == d_num) return inactive_answer[0];
    if (inactive_for[1] == d_num) return inactive_answer[1];
    inactive_for[1] = inactive_for[0];
    inactive_answer[1] = inactive_answer[0];
    inactive_answer[0] = find_inactive();
    inactive_for[0] = d_num;
    return inactive_answer[0];
}

int is_line_inactive()
{
    const char *pos;
    const int saved = d_num;
    if (line_index < reader_count && d_num > 0 && match_directive(reader_lines[line_index], "#define", 7, &pos) == 0)
        --d_num;
    const int result = is_inactive();
    d_num = saved;
    return result;
}

int add_inactive_range(int close)
{
    if (!close || inactive_last < 0) return 0;
    char text[range_text_size];
    if (inactive_label_mode == 1) {
        format_text(text, sizeof text, "無効文(%d～%d)", inactive_first + 2, inactive_last + 1);
        add_range_label(inactive_first + 1, inactive_last + 2, text);
    } else {
        format_text(text, sizeof text, "無効文(%d～%d)", inactive_first + 1, inactive_last);
        add_range_label(inactive_first, inactive_last + 1, text);
    }
    inactive_last = -1;
    return 0;
}

// Reader state.

int save_reader_state_to(reader_state *state)
{
    state->d_num = d_num;
    state->generation = inactive_generation;
    state->if_depth = if_depth;
    state->if_extra = if_extra;
    for (int i = 0; i < if_depth; ++i) {
        memcpy(state->levels[i].name, if_stack[i].name, sizeof if_stack[i].name);
        state->levels[i].kind = if_stack[i].kind;
        state->levels[i].count = if_stack[i].count;
        state->levels[i].elif = if_stack[i].elif;
        state->levels[i].guard = if_stack[i].guard;
    }
    state->line_index = line_index;
    state->column = column;
    state->cur_line = cur_line;
    state->last_token_line = last_token_line;
    state->prev_token_line = prev_token_line;
    state->pending_nl = pending_nl;
    static_assert(saved_token_size >= buffer_move, "a short token is saved in one move");
    if (nul_within_move(cur_token)) memcpy(state->token, cur_token, buffer_move);
    else copy_limited(state->token, cur_token, saved_token_size);
    state->pushback = lex_pushback;
    state->quote = lex_quote;
    state->escape = lex_escape;
    state->op = lex_op;
    state->op_char = lex_op_char;
    state->sql = lex_sql;
    state->asm_state = lex_asm;
    return 0;
}

int load_reader_state_from(const reader_state *state)
{
    if (state->generation != inactive_generation || state->d_num != d_num) forget_inactive();
    if (state->d_num < d_num) d_num = state->d_num;
    if_depth = state->if_depth;
    if_extra = state->if_extra;
    for (int i = 0; i < if_depth; ++i) {
        memcpy(if_stack[i].name, state->levels[i].name, sizeof if_stack[i].name);
        if_stack[i].kind = state->levels[i].kind;
        if_stack[i].count = state->levels[i].count;
        if_stack[i].elif = state->levels[i].elif;
        if_stack[i].guard = state->levels[i].guard;
    }
    line_index = state->line_index;
    column = state->column;
    cur_line = state->cur_line;
    last_token_line = state->last_token_line;
    prev_token_line = state->prev_token_line;
    pending_nl = state->pending_nl;
    copy_limited(cur_token, state->token, saved_token_size);
    lex_pushback = state->pushback;
    lex_quote = state->quote;
    lex_escape = state->escape;
    lex_op = state->op;
    lex_op_char = state->op_char;
    lex_sql = state->sql;
    lex_asm = state->asm_state;
    return 0;
}

int save_reader_state() { return save_reader_state_to(&saved_state); }

int restore_reader_state() { return load_reader_state_from(&saved_state); }
