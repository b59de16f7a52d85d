// Byte-string helpers, bounded formatting and the CR-dropping line reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/text.h"

namespace {

using edit_fn = int (*)(char *);

struct edit_case {
    const char *name;
    edit_fn fn;
    const char *in;
    const char *out;
};

TEST(TextEdits, ChangeStringsInPlace)
{
    const edit_case cases[] = {
        {"trim tabs and blanks", trim_blanks, "\t a b \t", "a b"},
        {"trim only blanks", trim_blanks, "   ", ""},
        {"trim empty", trim_blanks, "", ""},
        {"trim keeps inner", trim_blanks, "a \t b", "a \t b"},
        {"trim dashes", trim_blanks_dash, "--a-b--", "a-b"},
        {"trim dashes and blanks", trim_blanks_dash, " - x - ", "x"},
        {"only dashes", trim_blanks_dash, "-- -", ""},
        {"blanks to at", blanks_to_at, " a  b\tc ", "a@@b@c"},
        {"cut last dot", cut_extension, "a.b.c", "a.b"},
        {"no dot", cut_extension, "abc", "abc"},
        {"dot in folder", cut_extension, "dir.d\\file", "dir"},
        {"Shift-JIS kept", trim_blanks, " ソース ", "ソース"},
    };
    for (const auto &c : cases) {
        char buf[64];
        snprintf(buf, sizeof buf, "%s", c.in);
        EXPECT_EQ(0, c.fn(buf)) << c.name;
        EXPECT_STREQ(c.out, buf) << c.name;
    }
}

TEST(TextTests, ChrInStrAndEndsWith)
{
    EXPECT_EQ(1, chr_in_str('b', "abc"));
    EXPECT_EQ(0, chr_in_str('d', "abc"));
    EXPECT_EQ(0, chr_in_str('\0', "abc"));
    EXPECT_EQ(0, chr_in_str('a', ""));
    EXPECT_EQ(1, chr_in_str(0xE0, "\xE0"));
    EXPECT_EQ(1, chr_in_str(static_cast<char>(0xE0), "\xE0"));

    EXPECT_EQ(1, ends_with("abc.c", ".c"));
    EXPECT_EQ(0, ends_with(".c", ".c"));
    EXPECT_EQ(0, ends_with("x.C", ".c"));
    EXPECT_EQ(1, ends_with("x", ""));
    EXPECT_EQ(0, ends_with("", ""));
}

TEST(TextTests, CopyTailFirstOpensAGap)
{
    char s[16] = "abcd";
    copy_tail_first(s + 2, s);
    EXPECT_STREQ("ababcd", s);
}

TEST(TextTests, BoundedCopyAndFormatEndOnACharacter)
{
    char buf[6];
    copy_bounded(buf, sizeof buf, "abcdefgh");
    EXPECT_STREQ("abcde", buf);
    copy_bounded(buf, sizeof buf, "abテスト");  // a pair would straddle the end
    EXPECT_STREQ("abテ", buf);
    copy_bounded(buf, sizeof buf, "ab");
    EXPECT_STREQ("ab", buf);
    copy_bounded(buf, sizeof buf, "abcde");  // the whole text just fits
    EXPECT_STREQ("abcde", buf);
    copy_bounded(buf, sizeof buf, "abc\x83");  // a lead byte without its follower, kept as it came
    EXPECT_STREQ("abc\x83", buf);
    copy_span(buf, sizeof buf, "abc def", 3);  // the span alone
    EXPECT_STREQ("abc", buf);
    copy_span(buf, sizeof buf, "aテスト x", 7);  // cut to fit, between characters
    EXPECT_STREQ("aテス", buf);
    char quoted[] = "\"CS_OWNDC\"";  // a quoted field unquoted in place: the span one byte on
    copy_span(quoted, sizeof quoted, quoted + 1, strlen(quoted) - 2);
    EXPECT_STREQ("CS_OWNDC", quoted);

    EXPECT_EQ(0, format_text(buf, sizeof buf, "%d", 42));
    EXPECT_STREQ("42", buf);
    EXPECT_EQ(1, format_text(buf, sizeof buf, "xy%s", "テスト"));
    EXPECT_STREQ("xyテ", buf);  // the lead byte of ス alone is dropped
    EXPECT_EQ(1, format_text(buf, sizeof buf, "%s", "abcdefgh"));
    EXPECT_STREQ("abcde", buf);
}

// copy_buffer reads a whole move of its source whatever the text's length:
// the text copied must still end at its own end (not at what an older,
// longer text left after it), and a text or a destination past the move
// is cut as copy_bounded cuts it.
TEST(TextTests, CopyBufferTakesTheTextAloneAndCutsOnACharacter)
{
    struct copy_case {
        const char *text;
        size_t dst_size;
        const char *want;
    };
    const std::string long_text = std::string(30, 'a') + "テスト";  // 36 bytes
    const copy_case cases[] = {
        {"", 64, ""},
        {"x", 64, "x"},
        {"abcdefghijklmnopqrstuvwxyz01234", 64, "abcdefghijklmnopqrstuvwxyz01234"},  // 31 bytes: its NUL the move's last
        {"abcdefghijklmnopqrstuvwxyz012345", 64, "abcdefghijklmnopqrstuvwxyz012345"},  // 32: its NUL past the move
        {long_text.c_str(), 64, long_text.c_str()},
        {long_text.c_str(), 33, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaテ"},  // a pair would straddle the end
        {"abcdefgh", 6, "abcde"},  // a destination shorter than the move
        {"テスト", 6, "テス"},
    };
    for (const copy_case &c : cases) {
        char src[64];
        memset(src, 'Z', sizeof src - 1);  // an older, longer text left in the buffer
        src[sizeof src - 1] = '\0';
        memcpy(src, c.text, strlen(c.text) + 1);
        char dst[64];
        memset(dst, 'Q', sizeof dst);
        EXPECT_EQ(dst, copy_buffer(dst, c.dst_size, src));
        EXPECT_STREQ(c.want, dst) << c.text << " into " << c.dst_size;
        EXPECT_EQ(strlen(c.text) < buffer_move, nul_within_move(src)) << c.text;
    }
    char in_place[64] = "same";  // a buffer copied onto itself stays as it was
    copy_buffer(in_place, sizeof in_place, in_place);
    EXPECT_STREQ("same", in_place);
}

TEST(TextTests, LineOutWritesEveryTextInOrderWhateverItsLength)
{
    FILE *fp = fopen("line_out.txt", "w+b");  // in the test's own work folder
    ASSERT_NE(nullptr, fp);
    const std::string long_text(3000, 'x');  // past the buffer: written whole, after what was gathered
    const std::string filler(1020, 'f');     // leaves a few bytes: the next text goes out after it
    static line_out line;
    line_begin(&line, fp);
    line_put(&line, "head ");
    line_put_decimal(&line, -12, 5, '0');
    line_putc(&line, ' ');
    line_put(&line, long_text.c_str());
    line_put(&line, filler.c_str());
    line_put(&line, "テスト");
    line_putc(&line, '\n');
    line_flush(&line);
    line_flush(&line);  // nothing gathered: nothing written
    std::string got(5000, '\0');
    rewind(fp);
    got.resize(fread(&got[0], 1, got.size(), fp));
    fclose(fp);
    EXPECT_EQ("head -0012 " + long_text + filler + "テスト\n", got);
}

TEST(TextTests, PutDecimalWritesWhatPrintfWrites)
{
    const struct {
        int n;
        int width;
        char fill;
    } cases[] = {
        {0, 0, ' '},      {7, 0, ' '},       {42, 5, ' '},       {42, 5, '0'},       {-12, 5, ' '},
        {-12, 5, '0'},    {123456, 5, ' '},  {123456, 5, '0'},   {-2147483647 - 1, 0, ' '}, {2147483647, 12, '0'},
        {-1, 1, '0'},     {5, 1, ' '},
    };
    for (const auto &c : cases) {
        char ours[32];
        *put_decimal(ours, c.n, c.width, c.fill) = '\0';
        char theirs[32];
        snprintf(theirs, sizeof theirs, c.fill == '0' ? "%0*d" : "%*d", c.width, c.n);
        EXPECT_STREQ(theirs, ours) << c.n << " " << c.width << " " << c.fill;
    }
}

std::string write_file(const char *name, const char *bytes, size_t n)
{
    FILE *fp = fopen(name, "wb");
    fwrite(bytes, 1, n, fp);
    fclose(fp);
    return name;
}

TEST(ReadLine, DropsTheCarriageReturnBeforeLineFeed)
{
    const char data[] = "one\r\ntwo\nthree\r\n\r\nlast";
    write_file("lines.txt", data, sizeof data - 1);
    FILE *fp = fopen("lines.txt", "rb");
    ASSERT_NE(nullptr, fp);
    char buf[32];
    const char *expected[] = {"one\n", "two\n", "three\n", "\n", "last"};
    for (const char *e : expected) {
        ASSERT_NE(nullptr, read_line(buf, sizeof buf, fp));
        EXPECT_STREQ(e, buf);
    }
    EXPECT_EQ(nullptr, read_line(buf, sizeof buf, fp));
    fclose(fp);
}

TEST(ReadLine, LongLinesComeInPiecesWithoutTheCarriageReturn)
{
    // The first piece ends on the CR of a CR LF pair.
    const char data[] = "abcdef\r\nxy\r";
    write_file("pieces.txt", data, sizeof data - 1);
    FILE *fp = fopen("pieces.txt", "rb");
    ASSERT_NE(nullptr, fp);
    char buf[8];
    ASSERT_NE(nullptr, read_line(buf, sizeof buf, fp));
    EXPECT_STREQ("abcdef\n", buf);
    ASSERT_NE(nullptr, read_line(buf, sizeof buf, fp));
    EXPECT_STREQ("xy\r", buf);  // a lone CR at the end stays
    EXPECT_EQ(nullptr, read_line(buf, sizeof buf, fp));
    fclose(fp);
}

}  // namespace
