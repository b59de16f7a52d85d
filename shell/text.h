// Byte-string helpers that every subsystem calls, and the one line reader.
// They look at single bytes only: the bytes they test never occur as the
// second byte of a Shift-JIS character.
#ifndef VOK_SHELL_TEXT_H
#define VOK_SHELL_TEXT_H

#include <cstdarg>
#include <cstddef>
#include <cstdio>

int chr_in_str(int c, const char *set);
int trim_blanks(char *s);
int trim_blanks_dash(char *s);
int blanks_to_at(char *s);
int ends_with(const char *s, const char *suffix);
int cut_extension(char *name);
int copy_tail_first(char *dst, const char *src);
// 0 when text begins with prefix, 1 otherwise.
int has_prefix(const char *text, const char *prefix);
// true when the text holds a blank, tab, CR or LF (a name may hold none).
bool has_blank(const char *text);
// The number of tabs that begin a line (the indentation unit of generated sources).
int count_tabs(const char *line);

// Copies src into dst of the given size, cut to fit, always terminated.
// A cut never splits a Shift-JIS lead byte from its follower.
char *copy_bounded(char *dst, size_t size, const char *src);
// copy_bounded from a buffer that may be read for buffer_move bytes
// whatever the length of its text (a token, a name of a table): a text
// shorter than that is copied in one move of buffer_move bytes, with no
// branch on its length; dst then has at least buffer_move bytes.
// copy_buffer takes the buffer itself, so that its size is known to be
// enough; copy_moved is its work on any such text.
const size_t buffer_move = 32;
char *copy_moved(char *dst, size_t size, const char *src);
template <size_t N> char *copy_buffer(char *dst, size_t size, const char (&src)[N])
{
    static_assert(N >= buffer_move, "the source is read for a whole move");
    return copy_moved(dst, size, src);
}
// True when the first buffer_move bytes of such a buffer hold its text's end.
bool nul_within_move(const char *p);
// The same for the first len bytes of src (a word or span inside a text).
char *copy_span(char *dst, size_t size, const char *src, size_t len);

// snprintf into a fixed buffer; a cut text ends on a character boundary.
// Returns 0, or 1 when the text was cut.
int format_text(char *buf, size_t size, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int vformat_text(char *buf, size_t size, const char *format, va_list ap);

// Writes n in decimal at `at` as printf's "%*d" (fill ' ') or "%0*d" (fill
// '0') of the width writes it, without an end: the byte after it.  For the
// writers of long listings, where printf's own cost tells.  The room must
// hold the width and 11 bytes.
char *put_decimal(char *at, int n, int width, char fill);

// A line of output gathered and written to its file in one call, for the
// writers of long listings whose lines are many short texts (a stdio call
// each costs more than its text).  A text that would overflow the buffer
// writes out what is gathered first: nothing is cut.
struct line_out {
    FILE *fp;
    size_t len;
    char text[1024];
};
void line_begin(line_out *l, FILE *fp);
void line_put(line_out *l, const char *text);
void line_putc(line_out *l, char c);
// n in decimal as put_decimal writes it (a width of at most
// line_decimal_width_max).
const int line_decimal_width_max = 32;
void line_put_decimal(line_out *l, int n, int width, char fill);
// Writes out what is gathered (the line's end, or a piece of it).
void line_flush(line_out *l);

// Reads one line into buf (like fgets, the newline kept when it fits) and
// drops a CR before the LF, so CR LF and LF files read the same lines.
// Returns buf, or null at the end of the input.
char *read_line(char *buf, int size, FILE *fp);

#endif
