// Byte-string helpers: set tests, trimming, suffixes, bounded copies and the
// CR-dropping line reader.
#include "shell/text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "shell/sjis.h"

int chr_in_str(int c, const char *set)
{
    for (const char *p = set; *p != '\0'; ++p) {
        // Both sides are compared as unsigned char, so a negative char matches the same byte given
        // as 0-255.
        if (static_cast<unsigned char>(*p) == static_cast<unsigned char>(c)) return 1;
    }
    return 0;
}

// One pass: skip leading blanks, copy down, end after the last kept byte.
static int trim_set(char *s, const char *blanks)
{
    // w writes the kept bytes down to s; end stays one past the last non-blank written, so "  a b
    // " becomes "a b" and an all-blank text becomes "".
    char *w = s;
    char *end = s;
    const char *r = s;
    while (*r != '\0' && chr_in_str(*r, blanks)) ++r;
    for (; *r != '\0'; ++r) {
        *w++ = *r;
        if (!chr_in_str(*r, blanks)) end = w;
    }
    *end = '\0';
    return 0;
}

int trim_blanks(char *s) { return trim_set(s, " \t"); }

int trim_blanks_dash(char *s) { return trim_set(s, " \t-"); }

int blanks_to_at(char *s)
{
    // Outer blanks go first, so only inner ones become '@': " a b " gives "a@b".
    trim_blanks(s);
    for (char *p = s; *p != '\0'; ++p) {
        if (*p == ' ' || *p == '\t') *p = '@';
    }
    return 0;
}

int ends_with(const char *s, const char *suffix)
{
    const size_t n = strlen(s);
    const size_t k = strlen(suffix);
    // A text no longer than the suffix gives 0, so ends_with(".c", ".c") is 0.
    if (n <= k) return 0;
    return strncmp(s + n - k, suffix, k) == 0 ? 1 : 0;
}

int cut_extension(char *name)
{
    // The last dot anywhere in the text ends it; a name without a dot stays as it was.
    char *dot = strrchr(name, '.');
    if (dot != nullptr) *dot = '\0';
    return 0;
}

int copy_tail_first(char *dst, const char *src)
{
    // The copy runs from the NUL backwards, so dst may overlap src at a higher address, as when a
    // text moves right by one byte.
    for (size_t i = strlen(src) + 1; i > 0; --i) dst[i - 1] = src[i - 1];
    return 0;
}

// Inverted result: 0 when text begins with prefix (an empty prefix included), 1 otherwise.
int has_prefix(const char *text, const char *prefix) { return strncmp(text, prefix, strlen(prefix)) == 0 ? 0 : 1; }

bool has_blank(const char *text) { return strpbrk(text, " \t\r\n") != nullptr; }

int count_tabs(const char *line)
{
    int n = 0;
    while (line[n] == '\t') ++n;
    return n;
}

// Each word tested for a zero byte at once, with no branch on where it stands.
bool nul_within_move(const char *p)
{
    // Exactly buffer_move bytes are read from p whatever its length; the expression sets a high
    // bit only where a byte of w is zero.
    uint64_t words[buffer_move / 8];
    memcpy(words, p, sizeof words);
    uint64_t zero = 0;
    for (const uint64_t w : words) zero |= (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
    return zero != 0;
}

char *copy_moved(char *dst, size_t size, const char *src)
{
    // A NUL within the first buffer_move bytes means the text fits, so the whole block moves,
    // bytes past the NUL included.
    if (size >= buffer_move && nul_within_move(src)) {
        char move[buffer_move];  // whole before it is stored: dst may be src
        memcpy(move, src, sizeof move);
        memcpy(dst, move, sizeof move);
        return dst;
    }
    return copy_bounded(dst, size, src);
}

char *copy_bounded(char *dst, size_t size, const char *src)
{
    if (size == 0) return dst;
    // strnlen reads at most size bytes; len < size means the text and its NUL both fit.
    const size_t len = strnlen(src, size);
    if (len < size) {  // the whole text fits: no cut to place
        memmove(dst, src, len + 1);
        return dst;
    }
    size_t i = 0;
    // At most size - 1 bytes are kept and a pair is never split: "a" plus a pair plus "b" with
    // size 4 gives "a" and the pair; with size 3 only "a".
    while (src[i] != '\0' && i + 1 < size) {
        const unsigned char c = static_cast<unsigned char>(src[i]);
        if (c >= 0x80 && is_kanji1(c) && src[i + 1] != '\0') {  // no ASCII byte leads a pair
            if (i + 2 >= size) break;
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            i += 2;
            continue;
        }
        dst[i] = src[i];
        ++i;
    }
    dst[i] = '\0';
    return dst;
}

char *copy_span(char *dst, size_t size, const char *src, size_t len)
{
    // At most len bytes of src and at most size - 1: len 3 with size 10 calls copy_bounded with 4.
    return copy_bounded(dst, len + 1 < size ? len + 1 : size, src);
}

// Drops a lead byte that a cut left without its follower.
static void cut_broken_char(char *s)
{
    // The walk goes pair by pair from the start, so a second byte in the lead range is not taken
    // as a lead.
    for (char *p = s; *p != '\0'; ++p) {
        if (is_kanji1(static_cast<unsigned char>(*p))) {
            if (p[1] == '\0') {
                *p = '\0';
                return;
            }
            ++p;
        }
    }
}

int vformat_text(char *buf, size_t size, const char *format, va_list ap)
{
    if (size == 0) return 1;
    // vsnprintf returns the full length, so n >= size means a cut; the result is 1 on a cut or an
    // error, 0 when the text is whole.
    const int n = vsnprintf(buf, size, format, ap);
    if (n < 0) {
        buf[0] = '\0';
        return 1;
    }
    if (static_cast<size_t>(n) < size) return 0;
    cut_broken_char(buf);
    return 1;
}

int format_text(char *buf, size_t size, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int cut = vformat_text(buf, size, format, ap);
    va_end(ap);
    return cut;
}

char *put_decimal(char *at, int n, int width, char fill)
{
    char digits[12];  // the digits last first
    int count = 0;
    // Negating in unsigned also covers the most negative int, whose ten digits fit in digits.
    unsigned rest = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // The sign counts in the width: -12 with width 5 gives "-0012" with '0' and "  -12" with ' ';
    // a narrower width pads nothing. No NUL is written.
    int pad = width - count - (n < 0 ? 1 : 0);
    if (n < 0 && fill == '0') *at++ = '-';  // "-0012"
    for (; pad > 0; --pad) *at++ = fill;
    if (n < 0 && fill != '0') *at++ = '-';  // "  -12"
    while (count > 0) *at++ = digits[--count];
    return at;
}

void line_begin(line_out *l, FILE *fp)
{
    l->fp = fp;
    l->len = 0;
}

void line_flush(line_out *l)
{
    if (l->len > 0) fwrite(l->text, 1, l->len, l->fp);
    l->len = 0;
}

void line_put(line_out *l, const char *text)
{
    const size_t n = strlen(text);
    // A text that does not fit flushes the buffer first; one longer than the whole buffer goes
    // straight to the stream.
    if (l->len + n > sizeof l->text) {
        line_flush(l);
        if (n > sizeof l->text) {
            fwrite(text, 1, n, l->fp);
            return;
        }
    }
    memcpy(l->text + l->len, text, n);
    l->len += n;
}

void line_putc(line_out *l, char c)
{
    if (l->len == sizeof l->text) line_flush(l);
    l->text[l->len++] = c;
}

void line_put_decimal(line_out *l, int n, int width, char fill)
{
    const size_t widest = line_decimal_width_max + 12;  // the width, a sign and ten digits
    if (l->len + widest > sizeof l->text) line_flush(l);
    char *const at = l->text + l->len;
    // The width is capped at line_decimal_width_max, so the room made free above holds the whole
    // number.
    l->len += (size_t)(put_decimal(at, n, width < line_decimal_width_max ? width : line_decimal_width_max, fill) - at);
}

char *read_line(char *buf, int size, FILE *fp)
{
    if (fgets(buf, size, fp) == nullptr) return nullptr;
    const size_t n = strlen(buf);
    // A CRLF ending becomes a single LF.
    if (n >= 2 && buf[n - 1] == '\n' && buf[n - 2] == '\r') {
        buf[n - 2] = '\n';
        buf[n - 1] = '\0';
    } else if (n >= 1 && buf[n - 1] == '\r') {
        // The piece ended between CR and LF: take the LF in its place.
        const int next = fgetc(fp);
        // Any other byte is pushed back, so a lone CR stays; at EOF the CR also stays.
        if (next == '\n') buf[n - 1] = '\n';
        else if (next != EOF) ungetc(next, fp);
    }
    return buf;
}
