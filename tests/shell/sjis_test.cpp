// The Shift-JIS lead-byte test at the edges of its ranges, and its table.
#include <gtest/gtest.h>

#include "shell/sjis.h"

TEST(Kanji, LeadBytesAreTheTwoRanges)
{
    const struct {
        int byte;
        int lead;
    } cases[] = {{0x00, 0}, {0x41, 0}, {0x7F, 0}, {0x80, 1}, {0x81, 1}, {0x9F, 1}, {0xA0, 1},
                 {0xA1, 0}, {0xB1, 0}, {0xDF, 0}, {0xE0, 1}, {0xEF, 1}, {0xFC, 1}, {0xFF, 1},
                 {static_cast<char>(0x83), 1}, {static_cast<char>(0xB1), 0}};
    for (const auto &c : cases) EXPECT_EQ(c.lead, is_kanji1(c.byte)) << std::hex << c.byte;
}

TEST(Kanji, TableAgreesWithTheTestAtEveryByte)
{
    init_sjis_table();
    for (int c = 0; c < 256; ++c) EXPECT_EQ(is_kanji1(c), is_sjis_lead(c)) << std::hex << c;
    EXPECT_EQ(is_sjis_lead(-0x7D), 1);  // 0x83 passed as a signed char
}

// The searches step over the second byte of ソ, 表 and 予 (a backslash) and
// of ー (a "["); a lead byte at the end of the text or of the span stands alone.
TEST(Kanji, SearchesStepOverSecondBytes)
{
    const struct {
        const char *text;
        const char *set;
        int first, last;  // offsets, -1 none
    } cases[] = {
        {"sub\\a.c", "\\", 3, 3},
        {"ソース\\表示.c", "\\", 6, 6},
        {"表示処理.cpp", "\\", -1, -1},
        {"予算\\予\\能.c", "\\", 4, 7},
        {"0:ソ.c", "\\/:", 1, 1},
        {"ソ/表\\予", "\\/", 2, 5},
        {"データ[1]", "[", 6, 6},
        {"a\x83", "\x83", 1, 1},  // a lead byte before the end stands alone
        {"", "\\", -1, -1},
    };
    for (const auto &c : cases) {
        const char *first = sjis_find(c.text, c.set);
        const char *last = sjis_find_last(c.text, c.set);
        EXPECT_EQ(c.first, first == nullptr ? -1 : static_cast<int>(first - c.text)) << c.text;
        EXPECT_EQ(c.last, last == nullptr ? -1 : static_cast<int>(last - c.text)) << c.text;
    }
    const char span[] = "ab\\ソ\\";
    EXPECT_EQ(span + 2, sjis_find_last(span, 4, "\\"));  // the span ends on ソ's lead byte
    EXPECT_EQ(span + 2, sjis_find_last(span, 5, "\\"));  // ソ is whole, its second byte no backslash
    EXPECT_EQ(span + 5, sjis_find_last(span, 6, "\\"));
}

TEST(Kanji, SecondBytesAreTheTwoRanges)
{
    const struct {
        int byte;
        bool second;
    } cases[] = {{0x00, false}, {0x3F, false}, {0x40, true}, {0x5C, true}, {0x7E, true}, {0x7F, false},
                 {0x80, true},  {0xFC, true},  {0xFD, false}, {0x28, false}, {0x0A, false}};
    for (const auto &c : cases) EXPECT_EQ(c.second, is_kanji2(c.byte)) << std::hex << c.byte;
}
