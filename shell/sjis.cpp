// The Shift-JIS lead-byte test, its table, and the byte searches that step
// over a double-byte character.
#include "shell/sjis.h"

#include <cstring>

unsigned char sjis_lead[256];

int init_sjis_table()
{
    // Copies is_kanji1 for each byte value 0-255 into the table; it always returns 0.
    for (int c = 0; c < 256; ++c) sjis_lead[c] = static_cast<unsigned char>(is_kanji1(c));
    return 0;
}

bool is_kanji2(int byte)
{
    const unsigned c = static_cast<unsigned char>(byte);
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

const char *sjis_find(const char *text, const char *set)
{
    for (const char *p = text; *p != '\0'; ++p) {
        // A lead byte with a byte after it takes that byte along unchecked, so a backslash that is
        // a second byte is never matched; a lead byte that ends the text is tested against set
        // itself.
        if (is_kanji1(*p) && p[1] != '\0') ++p;
        else if (strchr(set, *p) != nullptr) return p;
    }
    return nullptr;
}

char *sjis_find(char *text, const char *set) { return const_cast<char *>(sjis_find(static_cast<const char *>(text), set)); }

const char *sjis_find_last(const char *text, size_t len, const char *set)
{
    const char *last = nullptr;
    for (size_t i = 0; i < len && text[i] != '\0'; ++i) {
        // Same stepping as sjis_find, also bounded by len: a lead byte at the last counted
        // position has no follower in range and is tested against set itself.
        if (is_kanji1(text[i]) && i + 1 < len && text[i + 1] != '\0') ++i;
        else if (strchr(set, text[i]) != nullptr) last = text + i;
    }
    return last;
}

const char *sjis_find_last(const char *text, const char *set) { return sjis_find_last(text, strlen(text), set); }

char *sjis_find_last(char *text, const char *set)
{
    return const_cast<char *>(sjis_find_last(static_cast<const char *>(text), set));
}
