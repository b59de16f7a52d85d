// Listing services of the screens: tab expansion, lines of the loaded
// source, files appended to edit windows.
#include "analyser/listings.h"

#include <cstdio>
#include <cstring>

#include "analyser/anal_host.h"
#include "analyser/options.h"
#include "analyser/source_load.h"
#include "shell/dirs.h"
#include "shell/sjis.h"
#include "shell/text.h"

namespace {

// Each read gives at most read_size - 1 bytes of a line; a longer line arrives as several pieces,
// which the line_goes_on test joins back together.
const int read_size = 2000;
const char separator[] =
    "----------------------------------------------------------------------------\n";

// Drops a trailing newline; true when there was one.
bool cut_newline(char *text)
{
    const size_t len = strlen(text);
    if (len == 0 || text[len - 1] != '\n') return false;
    text[len - 1] = '\0';
    return true;
}

// A piece without its newline that fills the buffer goes on in the next piece.
bool line_goes_on(const char *piece, bool had_newline)
{
    // read_size - 1 bytes is the most the buffer holds beside its terminator. A piece that long
    // and without a newline was cut short, so its line goes on in the next piece.
    return !had_newline && strlen(piece) == (size_t)read_size - 1;
}

void append_separator(win_handle window)
{
    window_text_append(window, separator);
    window_text_append(window, "\r\n");
}

void tabs_to_blanks(char *text)
{
    for (char *p = text; *p != '\0'; ++p) {
        if (*p == '\t') *p = ' ';
    }
}

// Text of the loaded source's 1-based line n without its newline.
void source_line_text(char *buffer, int size, int n)
{
    get_source_line(buffer, size, n - 1);
    cut_newline(buffer);
}

}  // namespace

int indent_width(const char *line, int tab)
{
    // A tab width below 1 is raised to 1 so the division in the tab-stop step cannot be by zero.
    if (tab < 1) tab = 1;
    int width = 0;
    // A blank adds 1 and a tab jumps to the next multiple of tab. With tab 4, " \t" gives 1 and
    // then (1/4+1)*4 = 4, and "\t\t" gives 4 and then 8. The scan stops at the first other
    // character.
    for (const char *p = line; *p == ' ' || *p == '\t'; ++p) width = *p == ' ' ? width + 1 : (width / tab + 1) * tab;
    return width;
}

const char *expand_tabs(const char *line, int tab, int brackets)
{
    // The result lives in one static buffer, so each call overwrites the text that the previous
    // call returned.
    static char out[expand_size];
    if (tab < 1) tab = 1;
    int n = 0;
    for (const unsigned char *p = (const unsigned char *)line; *p != '\0';) {
        if (*p == '\t') {
            // With n = 5 and tab 4, next is 8, so three blanks are written.
            const int next = (n / tab + 1) * tab;
            // A tab stop that would leave no room for the terminator ends the expansion there.
            if (next >= expand_size) break;
            while (n < next) out[n++] = ' ';
            ++p;
            continue;
        }
        const char *piece = nullptr;
        int len = 1;
        if (brackets && (*p == '[' || *p == ']')) {
            piece = *p == '[' ? "［" : "］";
            len = 2;
        } else if (is_sjis_lead(*p) && p[1] != '\0') {
            piece = (const char *)p;
            len = 2;
            ++p;
        } else {
            piece = (const char *)p;
        }
        ++p;
        // The whole piece must fit with room left for the terminator, otherwise the copy stops
        // before it. This keeps double-byte pieces from being cut in half.
        if (n + len >= expand_size) break;
        memcpy(out + n, piece, len);
        n += len;
    }
    out[n] = '\0';
    return out;
}

int get_source_line(char *buffer, int size, int n)
{
    // With no room in the buffer, nothing is written, not even an empty text.
    if (size <= 0) return 1;
    buffer[0] = '\0';
    // When no source is loaded or n lies outside 0..line_count-1, the buffer holds an empty text
    // and 1 is returned.
    if (source_lines == nullptr || n < 0 || n >= line_count) return 1;
    copy_bounded(buffer, size, source_lines[n]);
    return 0;
}

// Gives 0 while no source is loaded, whatever line_count holds.
int old_line_count() { return source_lines != nullptr ? line_count : 0; }

int show_file_head(win_handle window, const char *name)
{
    append_separator(window);
    FILE *fp = prefix_fopen(name, "r");
    // The separator is already in the window when the file cannot be opened, and 0 is returned in
    // both cases.
    if (fp == nullptr) return 0;
    char piece[read_size];
    // Only finished lines count toward the 10, so the pieces of one long line count once.
    for (int lines = 0; lines < 10 && read_line(piece, sizeof piece, fp) != nullptr;) {
        const bool had_newline = cut_newline(piece);
        tabs_to_blanks(piece);
        window_text_append(window, piece);
        if (line_goes_on(piece, had_newline)) continue;
        window_text_append(window, "\r\n");
        ++lines;
    }
    fclose(fp);
    return 0;
}

int show_references(win_handle window)
{
    append_separator(window);
    if (opt_end_line < 1) {
        window_text_append(window, "★参照表示ではありません\r\n");
        return 0;
    }
    const int count = range_count();
    for (int i = 0; i < count; ++i) {
        // The range's numbers are used as 1-based lines: source_line_text subtracts one, and the
        // number is printed as it is.
        const int n = range_line(i);
        char line[read_size];
        char shown[241];  // 240 bytes, cut on a character boundary
        char text[300];
        source_line_text(line, sizeof line, n);
        copy_buffer(shown, sizeof shown, line);
        // The 5-digit number, the colon and at most 240 bytes of text fit in the 300-byte buffer.
        format_text(text, sizeof text, "%5d:%s", n, shown);
        window_text_append(window, text);
        window_text_append(window, "\r\n");
    }
    return 0;
}

int show_file(win_handle window, const char *name)
{
    FILE *fp = home_fopen(name, "r");
    if (fp == nullptr) {
        char text[600];
        format_text(text, sizeof text, "ファイル(%s)が見つかりません", name);
        window_text_append(window, text);
        return 0;
    }
    char piece[read_size];
    while (read_line(piece, sizeof piece, fp) != nullptr) {
        const bool had_newline = cut_newline(piece);
        window_text_append(window, piece);
        // A piece that continues gets no line break, so the next piece joins it on the same window
        // line.
        if (!line_goes_on(piece, had_newline)) window_text_append(window, "\r\n");
    }
    fclose(fp);
    return 0;
}
