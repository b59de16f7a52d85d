// The token reader: a character at a time, through the character classes,
// with literal, comment and operator states that look-ahead saves.
#include "analyser/lexer.h"

#include <cstdio>
#include <cstring>

#include "analyser/preproc.h"
#include "analyser/report.h"
#include "analyser/source_load.h"
#include "analyser/startup_tables.h"
#include "shell/sjis.h"
#include "shell/startup.h"
#include "shell/text.h"

namespace {

const char *const op_pairs[] = {"/*", "++", "--", "//", "&&", "||", "::", "->", "+=", "-=", "*=", "/=", "%=",
                                "&=", "|=", "^=", "!=", "==", "<>", "<<", ">>", "<=", ">=", "<<=", ">>="};

// lex_quote of an open Java text block, which runs from """ across lines
// to the next unescaped """ (no byte value, so no character closes it alone).
const int text_block_quote = 0x100 + '"';

// The longest delimiter of a raw string, and the open raw string's
// delimiter (a raw string opens and closes within one token, so look-ahead
// never saves it).
const int raw_delim_max = 16;
char raw_delim[raw_delim_max + 1];
int raw_delim_len;

int token_len;
bool last_stored;  // the last append fitted into the token

// is_sjis_lead by its table, inline on the hot paths of the token reader.
inline bool is_lead(unsigned char b) { return sjis_lead[b] != 0; }

void append(int c)
{
    last_stored = token_len < token_size - 1;
    if (last_stored) cur_token[token_len++] = (char)c;
    cur_token[token_len] = '\0';
}

// n bytes appended as append would take them one at a time.
void append_span(const char *text, int n)
{
    if (n <= 0) return;
    const int room = token_size - 1 - token_len;
    const int stored = n < room ? n : room;
    memcpy(cur_token + token_len, text, (size_t)stored);
    token_len += stored;
    cur_token[token_len] = '\0';
    last_stored = n <= room;
}

void drop_last(int n)
{
    token_len = token_len >= n ? token_len - n : 0;
    cur_token[token_len] = '\0';
}

bool is_pair(int o, int c)
{
    for (const char *pair : op_pairs) {
        if (pair[0] == o && pair[1] == c) return true;
    }
    return false;
}

int cls(int c) { return char_class[c & 0xFF]; }

bool is_hex_digit(int c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Sets a flag of the current line's class unless it is set already (most
// characters of a comment, most tokens of a line).
void flag_class(int flag)
{
    if (line_index >= 0 && line_index <= line_cap && (line_class[line_index] & flag) == flag) return;
    set_line_class_flag(line_index, flag);
}

// Where the last literal opened: its line (-1 none yet), its quote's
// column and the token's length with the quote.
int literal_line = -1;
int literal_column;
int literal_token_len;

// Reported once per line, however often the reader reads the line.
void unclosed_literal()
{
    if (line_index <= lex_quote_reported) return;
    lex_quote_reported = line_index;
    code_printf("%s(%d):行に閉じていない[%c]が存在します\r\n", cur_file, line_index + 1, lex_quote);
}

// The rest of the current line as far as the reader may run through it
// without pp_getc: null when the reader stands at a line's start or end.
const char *line_rest()
{
    if (column <= 0 || line_index >= reader_count) return nullptr;
    return reader_lines[line_index] + column;
}

// In C and C++ a backslash that ends a line joins the next line to it
// (Java joins none): after a backslash read where a comment's "/*" or "*/"
// may stand split by one, true, with its line feed stepped over, when it
// ends the line.
bool joins_next_line()
{
    if (lang_mode == lang_java) return false;
    const char *p = line_rest();
    if (p == nullptr || p[0] != '\n' || p[1] != '\0') return false;
    ++column;
    ++pending_nl;
    return true;
}

// After a double quote: true, with both appended, when two more follow in
// the line (a text block's opening or closing """).
bool take_two_quotes()
{
    const char *p = line_rest();
    if (p == nullptr || p[0] != '"' || p[1] != '"') return false;
    append_span(p, 2);
    column += 2;
    return true;
}

// The prefixes of a C++ raw string: R, LR, uR, UR and u8R.
bool is_raw_prefix()
{
    static const char *const prefixes[] = {"R", "LR", "uR", "UR", "u8R"};
    for (const char *prefix : prefixes) {
        if (strcmp(cur_token, prefix) == 0) return true;
    }
    return false;
}

// A character that may stand in a raw string's delimiter: a printable ASCII
// character other than a blank, a backslash, a parenthesis or a quote.
bool is_delimiter_char(unsigned char d)
{
    return d > ' ' && d < 0x7F && d != '\\' && d != '(' && d != ')' && d != '"';
}

// After the double quote of a raw-string prefix: true, with the delimiter
// and its "(" appended and kept, when the line goes on with a delimiter of
// at most 16 characters and "(".
bool take_raw_delimiter()
{
    const char *p = line_rest();
    if (p == nullptr) return false;
    int n = 0;
    while (n <= raw_delim_max && p[n] != '(') {
        if (!is_delimiter_char((unsigned char)p[n])) return false;
        ++n;
    }
    if (n > raw_delim_max) return false;
    copy_span(raw_delim, sizeof raw_delim, p, n);
    raw_delim_len = n;
    append_span(p, n + 1);
    column += n + 1;
    return true;
}

// A quote that opens a literal: a Java """ opens a text block, a C++ raw
// prefix and delimiter a raw string.
void open_literal(int c)
{
    const bool raw = c == '"' && lang_mode != lang_java && is_raw_prefix();
    append(c);
    literal_line = line_index;
    literal_column = column - 1;
    literal_token_len = token_len;
    if (raw && take_raw_delimiter()) lex_quote = raw_string_quote;
    else lex_quote = c == '"' && lang_mode == lang_java && take_two_quotes() ? text_block_quote : c;
    lex_escape = 0;
}

// One character inside a raw string: 1 when it closes (")" with the
// delimiter and the double quote, all appended).
int raw_char(int c)
{
    append(c);
    if (c != ')') return 0;
    const char *p = line_rest();
    if (p == nullptr || strncmp(p, raw_delim, (size_t)raw_delim_len) != 0 || p[raw_delim_len] != '"') return 0;
    append_span(p, raw_delim_len + 1);
    column += raw_delim_len + 1;
    lex_quote = 0;
    return 1;
}

// Inside a raw string: the characters up to the next ")" or line end,
// taken as raw_char takes them.
void raw_run()
{
    const char *p = line_rest();
    if (p == nullptr) return;
    const char *start = p;
    while (*p != '\0' && *p != ')' && *p != '\n') {
        p += is_sjis_lead((unsigned char)*p) && p[1] != '\0' ? 2 : 1;
    }
    append_span(start, (int)(p - start));
    column += (int)(p - start);
}

// An apostrophe between two digits of a number (1'000, 0xFF'FF) is a digit
// separator, part of the number.
bool is_digit_separator(int c)
{
    if (c != '\'' || token_len == 0 || cur_token[0] < '0' || cur_token[0] > '9') return false;
    const char *p = line_rest();
    return p != nullptr && is_hex_digit((unsigned char)cur_token[token_len - 1]) && is_hex_digit((unsigned char)*p);
}

// A literal that the line's end leaves open (no backslash continues it),
// reported and ended there.  The quote of one opened on this line most
// often stands alone (an apostrophe in a word, a quote that a misread
// character left over): the token is cut back to its quote and the rest of
// the line is read again as code, so that its brackets still count; unless
// a "/*" there would open a comment that the literal held.
[[gnu::noinline]] void end_unclosed_literal()
{
    unclosed_literal();
    lex_quote = 0;
    lex_escape = 0;
    const char *line = line_index < reader_count ? reader_lines[line_index] : nullptr;
    if (literal_line == line_index && line != nullptr && literal_column >= 0 && literal_token_len > 0 &&
        literal_token_len <= token_len && line[literal_column] == cur_token[literal_token_len - 1]) {
        const char *rest = line + literal_column + 1;
        if (strstr(rest, "/*") == nullptr) {
            column = literal_column + 1;
            --pending_nl;
            drop_last(token_len - literal_token_len);
            return;
        }
    }
    drop_last(1);
}

// Whether a literal stands open at the end of the line's text p, read from
// inside a literal of the quote (0: from code); a backslash that continues
// the line leaves none open.
bool literal_left_open(const char *p, int quote)
{
    for (; *p != '\0' && *p != '\n'; ++p) {
        const unsigned char c = (unsigned char)*p;
        if (is_lead(c) && p[1] != '\0') {
            ++p;
        } else if (c == '\\' && p[1] == '\n') {
            return false;
        } else if (quote != 0) {
            if (c == '\\' && p[1] != '\0') ++p;  // a backslash that ends the text escapes nothing
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && (p[1] == '/' || p[1] == '*')) {
            const char *close = p[1] == '*' ? strstr(p + 2, "*/") : nullptr;
            if (close == nullptr) return false;
            p = close + 1;
        }
    }
    return quote != 0;
}

// After a lead byte whose second byte is a backslash (表, ソ), before the
// literal's quote: true when the backslash is rather taken as escaping the
// quote, as in a UTF-8 file whose bytes E3 81 81 5C 22 are "ぁ\"": the line
// leaves a literal open when the quote closes this one, and none when it
// does not.
[[gnu::noinline]] bool quote_escaped_by_follower()
{
    const char *p = line_rest();
    if (p == nullptr || *p != lex_quote) return false;
    return literal_left_open(p + 1, 0) && !literal_left_open(p + 1, lex_quote);
}

// After a backslash in a Java literal: when "u005c" (any number of u's)
// follows, the backslash that javac reads there first, appended; the
// escape it begins is still pending.
[[gnu::noinline]] void take_escaped_backslash()
{
    const char *p = line_rest();
    if (p == nullptr || p[0] != 'u') return;
    int n = 1;
    while (p[n] == 'u') ++n;
    if (strncmp(p + n, "005", 3) != 0 || to_lower_ascii((unsigned char)p[n + 3]) != 'c') return;
    append_span(p, n + 4);
    column += n + 4;
}

// One character inside a literal: 1 when the token ends.
int literal_char(int c)
{
    if (c == '\n') ++pending_nl;
    if (lex_quote == raw_string_quote) return raw_char(c);
    if (lex_escape == '\\') {
        // a backslash before the line end continues the literal on the next line
        if (c == '\n') {
            if (last_stored) drop_last(1);
        } else {
            append(c);
        }
        lex_escape = c == '\\' ? 0 : c;
        return 0;
    }
    append(c);
    if (lex_escape == 999) {
        lex_escape = c == '\\' && quote_escaped_by_follower() ? '\\' : 0;
        return 0;
    }
    if (is_lead((unsigned char)c)) {
        lex_escape = 999;
        return 0;
    }
    if (c == lex_quote || (c == '"' && lex_quote == text_block_quote && take_two_quotes())) {
        lex_quote = 0;
        lex_escape = 0;
        return 1;
    }
    if (c == '\n' && lex_quote != text_block_quote) {
        end_unclosed_literal();
        return 1;
    }
    if (c == '\\' && lang_mode == lang_java) take_escaped_backslash();
    lex_escape = c;
    return 0;
}

// The length of a Java unicode escape of a line end (\u000a, \u000d, with
// any number of u's) at p, 0 when none stands there.
int escaped_line_end(const char *p)
{
    if (p[0] != '\\' || p[1] != 'u') return 0;
    int n = 1;
    while (p[n] == 'u') ++n;
    if (strncmp(p + n, "000", 3) != 0) return 0;
    const int last = to_lower_ascii((unsigned char)p[n + 3]);
    return last == 'a' || last == 'd' ? n + 4 : 0;
}

// Where a "//" comment that runs on from p ends within its line: at a CR
// that no LF follows (a line end of its own, as compilers take it) or, in
// Java, after a unicode escape of a line end, which javac reads first; null
// when the comment runs to the line's end.
const char *line_comment_end(const char *p)
{
    const char *const stops = lang_mode == lang_java ? "\r\n\\" : "\r\n";
    for (p += strcspn(p, stops); *p != '\0' && *p != '\n'; p += strcspn(p, stops)) {
        if (*p == '\r') {
            if (p[1] != '\n') return p;
            ++p;
            continue;
        }
        const int n = escaped_line_end(p);
        if (n > 0) return p + n;
        p += p[1] == '\\' ? 2 : 1;  // an escaped backslash begins no escape
    }
    return nullptr;
}

// Whether a "//" comment on line index goes on to the next: a piece that
// the loader cut from a long line, or in C and C++ a line ending in a
// backslash.
bool comment_goes_on(int index)
{
    if (index + 1 >= reader_count) return false;
    const char *line = reader_lines[index];
    const size_t len = strlen(line);
    if (len > 0 && line[len - 1] != '\n') return true;
    return lang_mode != lang_java && ends_in_continuation(line);
}

// A "//" comment: the token "/*", the rest of the line skipped, or of the
// lines it goes on to, up to where it ends.
void line_comment()
{
    if (line_index < reader_count) {
        const char *line = reader_lines[line_index];
        if (column == 2 && strlen(line) > 3 && line[3] == '/') {
            prev_token_line = last_token_line;
            last_token_line = cur_line - 1;
        }
    }
    set_line_class_flag(line_index, 4);
    for (int from = column; line_index < reader_count; from = 0) {
        const char *line = reader_lines[line_index];
        const char *end = line_comment_end(line + from);
        if (end != nullptr) {
            column = (int)(end - line);
            return;
        }
        if (!comment_goes_on(line_index)) break;
        ++line_index;
        ++pending_nl;
        set_line_class_flag(line_index, 4);
    }
    ++line_index;
    column = 0;
    ++pending_nl;
}

// A "--" comment of SQL inside an embedded statement: the "-" taken back and
// the rest of the line skipped, as blanks are; the line stays a code line,
// as the statement's other lines.
void sql_line_comment()
{
    drop_last(1);
    lex_op = op_none;
    flag_class(8);
    ++line_index;
    column = 0;
    ++cur_line;
}

// One character inside a block comment: 1 when the comment closes.
int comment_char(int c)
{
    if (lex_op == op_comment_star) {
        if (c == '/') {
            append(c);
            lex_op = op_none;
            return 1;
        }
        if (c == '\\' && joins_next_line()) return 0;
    }
    append(c);
    if (c == '\n') ++pending_nl;
    else if (c != ' ' && c != '\t' && c != '\r') flag_class(4);
    lex_op = c == '*' ? op_comment_star : op_comment;
    return 0;
}

// In C and C++, at a "{" after "\N" of a word in the line: the length of
// the named character's braces, "{" to "}" within the line (they hold
// blanks); 0 elsewhere.
int named_character(const char *p)
{
    if (*p != '{' || lang_mode == lang_java || line_index >= reader_count) return 0;
    const char *line = reader_lines[line_index];
    if (p - line < 2 || p[-1] != 'N' || p[-2] != '\\' || (p - line >= 3 && is_lead((unsigned char)p[-3]))) return 0;
    const char *close = p + strcspn(p, "}\n");
    return *close == '}' ? (int)(close - p) + 1 : 0;
}

// In C and C++, after a word whose last character is a backslash that ends
// the line: the backslash taken back and its line feed stepped over, so
// that the word goes on with the next line's first characters.
[[gnu::noinline]] void splice_word()
{
    if (token_len < 2 || lang_mode == lang_java || line_index >= reader_count) return;
    if (!ends_in_continuation(reader_lines[line_index]) || !joins_next_line()) return;
    drop_last(1);
}

// After a word character: the word characters that follow it in the line,
// appended as the loop would append them one at a time.  A lead byte and
// its second byte are one character of the word, whatever the second byte's
// class (the second byte of ー, タ or 与 is a bracket, "^" or "|");
// after_lead: the character before was a lead byte.
void word_run(bool after_lead)
{
    const char *p = line_rest();
    if (p == nullptr) return;
    const char *start = p;
    if (after_lead && is_kanji2((unsigned char)*p)) ++p;
    for (;;) {
        while (ascii_word[(unsigned char)*p] != 0) ++p;  // a run of ASCII word characters
        const unsigned char b = (unsigned char)*p;
        const int named = named_character(p);
        if (named > 0) {
            p += named;
            continue;
        }
        if (b < 0x80) break;
        if (is_lead(b) && is_kanji2((unsigned char)p[1])) p += 2;
        else if (cls(b) == 0) ++p;
        else break;
    }
    append_span(start, (int)(p - start));
    column += (int)(p - start);
}

// The ASCII bytes that end literal_run's run: a NUL, a backslash, a line
// feed, and the quote of the literal ("...", a text block's """...""" or '...').
const unsigned char double_quote_stop = 1;
const unsigned char apostrophe_stop = 2;
constexpr struct literal_stop_table {
    unsigned char at[256] = {};
    constexpr literal_stop_table()
    {
        at[0] = at['\\'] = at['\n'] = double_quote_stop | apostrophe_stop;
        at['"'] = double_quote_stop;
        at['\''] = apostrophe_stop;
    }
} literal_stop_bytes;
const unsigned char *const literal_stops = literal_stop_bytes.at;

// Inside a literal, after a character that leaves no escape pending: the
// plain characters that follow in the line (none of a backslash, a quote,
// a line feed or a lead byte), taken as literal_char takes them.
void literal_run()
{
    if (lex_quote == raw_string_quote) {
        raw_run();
        return;
    }
    if (lex_quote == 0 || lex_escape == '\\' || lex_escape == 999) return;
    const char *p = line_rest();
    if (p == nullptr) return;
    const char *start = p;
    const unsigned char ends = lex_quote == '\'' ? apostrophe_stop : double_quote_stop;
    while ((literal_stops[(unsigned char)*p] & ends) == 0 && !is_lead((unsigned char)*p)) ++p;
    if (p == start) return;
    append_span(start, (int)(p - start));
    lex_escape = (unsigned char)p[-1];
    column += (int)(p - start);
}

// Blanks between tokens: skipped as far as the line goes.
void blank_run()
{
    const char *p = line_rest();
    if (p == nullptr) return;
    const char *start = p;
    while (*p == ' ' || *p == '\t') ++p;
    column += (int)(p - start);
}

// Inside a block comment after a character other than "*": the characters
// up to the next "*" or line end in the line, taken as comment_char takes them.
void comment_run()
{
    const char *p = line_rest();
    if (p == nullptr) return;
    const size_t n = strcspn(p, "*\n");
    append_span(p, (int)n);
    if (strspn(p, " \t\r") < n) flag_class(4);  // a character other than a blank
    column += (int)n;
}

// MSVC's inline assembler in C and C++: after the word __asm (or _asm) that
// no "(" or GNU word follows, a ";" begins a comment to the line's end, on
// the __asm statement's line and in an __asm { } block.  After a word
// token: when it is such an __asm, the state it opens.
[[gnu::noinline]] void asm_word()
{
    if (lang_mode == lang_java || (strcmp(cur_token, "__asm") != 0 && strcmp(cur_token, "_asm") != 0)) return;
    const char *p = line_rest();
    if (p == nullptr) return;
    p = skip_blanks(p);
    if (*p == '\n' && line_index + 1 < reader_count) p = skip_blanks(reader_lines[line_index + 1]);
    static const char *const gnu_words[] = {"volatile", "__volatile__", "__volatile", "goto", "inline"};
    bool gnu = *p == '(';
    for (const char *w : gnu_words) {
        const size_t n = strlen(w);
        gnu = gnu || (strncmp(p, w, n) == 0 && cls((unsigned char)p[n]) != 0);
    }
    lex_asm = gnu ? 0 : *p == '{' ? -1 : line_index + 1;
}

// After a bracket or punctuation token inside MSVC's inline assembler: a
// "}" closes an __asm block; a ";" in the block or on the __asm line
// leaves the rest of the line to its line feed as a comment.
[[gnu::noinline]] void asm_punct(int c)
{
    if (lex_asm > 0 && lex_asm - 1 != line_index) lex_asm = 0;
    if (lex_asm == -1 && c == '}') lex_asm = 0;
    const char *p = line_rest();
    if (lex_asm == 0 || c != ';' || p == nullptr) return;
    const char *end = p + strcspn(p, "\n");
    if (!is_blank_line(p)) set_line_class_flag(line_index, 4);
    column += (int)(end - p);
}

// The embedded-SQL state after the current token, from the state before it.
int sql_after(int state)
{
    if (state == sql_none) return lang_mode == lang_proc && is_nocase("exec") ? sql_exec : sql_none;
    if (is("}")) return sql_none;  // a statement left open ends with its block
    switch (state) {
    case sql_exec:
        if (is_nocase("sql")) return sql_head;
        return is_nocase("oracle") || is_nocase("tools") ? sql_text : sql_after(sql_none);
    case sql_head: return is_nocase("whenever") ? sql_whenever : sql_after(sql_text);
    case sql_text:
        if (is(";")) return sql_none;
        return is_nocase("execute") ? sql_execute : sql_text;
    case sql_execute: return is_nocase("begin") || is_nocase("declare") ? sql_block : sql_after(sql_text);
    case sql_whenever:
        if (is(";")) return sql_none;
        return is_nocase("do") ? sql_do : sql_whenever;
    case sql_do: return starts_name(cur_token) ? sql_do_name : sql_after(sql_whenever);
    case sql_do_name: return is("(") ? sql_do_call : sql_after(sql_whenever);
    case sql_do_call: return sql_after(sql_whenever);
    case sql_block: return is_nocase("end") ? sql_block_end : sql_block;
    case sql_block_end: return is("-") ? sql_block_dash : sql_after(sql_block);
    case sql_block_dash: return is_nocase("exec") ? sql_text : sql_after(sql_block);
    default: return sql_none;
    }
}

// The embedded-SQL state after a token of Pro*C; the state steps over form
// feeds and stray backslashes, as the parsers do.  Never inlined, so that
// next_token of the other languages keeps its short path.
[[gnu::noinline]] void step_sql_state()
{
    if (cur_token[0] != '\f' && cur_token[0] != '\\') lex_sql = sql_after(lex_sql);
}

int first_char()
{
    if (lex_pushback == 0) return pp_next();
    int c = lex_pushback;
    lex_pushback = 0;
    if (c == '\n') {
        ++cur_line;
        c = pp_next();
    }
    return c;
}

// The end of the input: -1, or the collected token with -1 pushed back.
int end_of_input()
{
    lex_op = op_none;
    lex_quote = 0;
    if (token_len == 0) return -1;
    lex_pushback = -1;
    return is_comment_token() ? 0 : 1;
}

// A character after an operator character: -2 to go on, else the result.
int operator_char(int c)
{
    switch (lex_op) {
    case op_slash:
        if (c == '\\' && joins_next_line()) return -2;
        if (c == '*') {
            append(c);
            lex_op = op_comment;
            set_line_class_flag(line_index, 4);
            return -2;
        }
        lex_op = op_none;
        if (c == '/') {
            append('*');
            line_comment();
            return 0;
        }
        if (cls(c) == 3) {
            append(c);
            return 1;
        }
        if (c == '\n') ++pending_nl;
        else lex_pushback = c;
        return 0;
    case op_pair:
        lex_op = op_none;
        if (c == '=') append(c);
        else lex_pushback = c;
        return 1;
    case op_equal:
        lex_op = op_none;
        if (c == '=') append(c);
        else lex_pushback = c;
        return 1;
    default:  // op_pending
        if (lex_op_char == '-' && c == '-' && lex_sql >= sql_head) {
            sql_line_comment();
            return -2;
        }
        if (cls(c) == 3 && is_pair(lex_op_char, c)) {
            append(c);
            lex_op = op_pair;
            return -2;
        }
        lex_op = op_none;
        if ((lex_op_char == '<' && c == '%') || (lex_op_char == '%' && c == '>')) {
            // the digraphs <% and %> are the braces
            drop_last(1);
            append(c == '%' ? '{' : '}');
            return 1;
        }
        lex_pushback = c;
        return 1;
    }
}

// After a "?" that begins a token: the trigraphs ??< and ??> are the braces
// (their last two characters are stepped over), any other "?" stands alone.
void question_mark()
{
    if (column > 0 && line_index < reader_count) {
        const char *rest = reader_lines[line_index] + column;
        if (rest[0] == '?' && (rest[1] == '<' || rest[1] == '>')) {
            column += 2;
            append(rest[1] == '<' ? '{' : '}');
            return;
        }
    }
    append('?');
}

void start_operator(int c)
{
    append(c);
    lex_op_char = c;
    lex_op = c == '/' ? op_slash : c == '=' ? op_equal : op_pending;
}

}  // namespace

int tokenize()
{
    cur_line += pending_nl;
    pending_nl = 0;
    token_len = 0;
    cur_token[0] = '\0';
    lex_op = op_none;
    int c = first_char();
    for (;; c = pp_next()) {
        if (c == -1) return end_of_input();
        if (lex_quote != 0) {
            if (literal_char(c)) return 1;
            literal_run();
            continue;
        }
        if (lex_op == op_comment || lex_op == op_comment_star) {
            if (comment_char(c)) {
                after_directive_comment();
                return 0;
            }
            if (lex_op == op_comment) comment_run();
            continue;
        }
        if (lex_op != op_none) {
            const int r = operator_char(c);
            if (r != -2) return r;
            continue;
        }
        const int k = cls(c);
        if (k == 5 && !is_digit_separator(c)) {
            open_literal(c);
            literal_run();
        } else if (k == 0 || k == 5) {
            append(c);
            word_run(is_lead((unsigned char)c));
            if (cur_token[token_len - 1] == '\\') splice_word();
            if (c == '_' && (cur_token[1] == 'a' || cur_token[2] == 'a')) asm_word();
        } else if (token_len > 0) {
            if (k != 4) lex_pushback = c;
            return 1;
        } else if (c == '\n') {
            ++cur_line;
        } else if (k == 1 || k == 2) {
            if (c == '?') question_mark();
            else append(c);
            if (lex_asm != 0) asm_punct(c);
            return 1;
        } else if (k == 3) {
            start_operator(c);
        } else if (k == 4) {
            blank_run();
        }
    }
}

bool in_sql_text() { return lex_sql >= sql_head && lex_sql != sql_do_call; }

bool is_nocase(const char *word)
{
    const char *t = cur_token;
    for (; *word != '\0'; ++t, ++word) {
        if (to_lower_ascii((unsigned char)*t) != *word) return false;
    }
    return *t == '\0';
}

int next_token()
{
    for (;;) {
        const int r = tokenize();
        if (cur_token[0] == '\r') return r;
        if (r == -1) return -1;
        if (!is_comment_token()) flag_class(8);
        if (line_index < reader_count && (line_class[line_index] & 2) != 0) continue;
        if (r == 1) {
            prev_token_line = last_token_line;
            last_token_line = cur_line;
            if (lang_mode == lang_proc) step_sql_state();
        }
        return r;
    }
}

namespace {

int next_real_token(const char *code)
{
    int r;
    do {
        r = next_token();
    } while (r != -1 && is_comment_token());
    if (r == -1) report_eof(code);
    return r;
}

}  // namespace

int next_name()
{
    for (;;) {
        int r = next_real_token("E2071");
        if (r == -1) return -1;
        if (strcmp(cur_token, "COMMMSTVEXPORT") == 0 || strcmp(cur_token, "_CRTIMP") == 0) {
            r = next_real_token("E2072");
            if (r == -1) return -1;
        }
        reader_state state;
        save_reader_state_to(&state);
        if (next_token() == 1 && strcmp(cur_token, ".") == 0) continue;
        load_reader_state_from(&state);
        return r;
    }
}

int stmt_line() { return prev_token_line + 1 < cur_line ? prev_token_line + 1 : cur_line; }

const char *num_fill(int number, int n, int fill)
{
    static char buf[16];
    if (n > 10) n = 10;
    if (n < 0) n = 0;
    char all[32];
    snprintf(all, sizeof all, "%10d", number);
    const size_t len = strlen(all);
    copy_bounded(buf, sizeof buf, all + (len > (size_t)n ? len - n : 0));
    for (char *p = buf; *p == ' '; ++p) *p = (char)fill;
    return buf;
}
