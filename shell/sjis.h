// The Shift-JIS lead-byte test of the whole system, its table form that the
// analyser's lexer reads, and the searches of a text for single bytes that
// never take a character's second byte (that of ソ, 表 or 予 is a backslash).
// Lead bytes are 0x80-0xA0 and 0xE0-0xFF.
#ifndef VOK_SHELL_SJIS_H
#define VOK_SHELL_SJIS_H

#include <cstddef>

// 1 for a lead byte, else 0 (the byte may come as a char or as 0-255).
// Inline, as the readers ask it at every byte.
constexpr int is_kanji1(int byte)
{
    const unsigned c = static_cast<unsigned char>(byte);
    return (c >= 0x80 && c <= 0xA0) || c >= 0xE0 ? 1 : 0;
}

// 1 at the lead bytes, filled from is_kanji1 by init_sjis_table at start-up.
extern unsigned char sjis_lead[256];

int init_sjis_table();
// The table's answer for a byte (0 until init_sjis_table has run).
inline int is_sjis_lead(int byte) { return sjis_lead[byte & 0xFF]; }

// 1 for a byte that begins a name: an ASCII letter, "_" or a lead byte (one
// look-up, no chain of tests: the readers ask it of every token several
// times).
struct byte_flags {
    unsigned char at[256];
};
constexpr byte_flags name_lead_flags()
{
    byte_flags f{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        f.at[c] = letter || is_kanji1(c) != 0 ? 1 : 0;
    }
    return f;
}
inline constexpr byte_flags name_lead = name_lead_flags();

// true for a byte that may follow a lead byte as its second byte (0x40-0x7E,
// 0x80-0xFC); a lead byte before any other byte stands alone.
bool is_kanji2(int byte);

// The first byte of text that is one of set, stepping over the second byte
// of every double-byte character; null when there is none.
const char *sjis_find(const char *text, const char *set);
char *sjis_find(char *text, const char *set);
// The last such byte of text, or of its first len bytes; null when none.
const char *sjis_find_last(const char *text, const char *set);
char *sjis_find_last(char *text, const char *set);
const char *sjis_find_last(const char *text, size_t len, const char *set);

#endif
