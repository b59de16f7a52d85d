// Search keys: key tokens, matching at the current token, the multi keys
// and the word helpers.
#include <gtest/gtest.h>

#include <string>

#include "analyser/anal_inputs.h"
#include "analyser/lexer.h"
#include "analyser/search_keys.h"
#include "anal_support.h"

namespace {

// Splits the key with tokenize_key and wraps each token in brackets, so one string comparison
// checks the whole split. For example, "a@=@b" gives "[a][=][b]", and no token is left for the "@"
// separators.
std::string key_tokens_of(const char *text)
{
    key_tokens rows;
    tokenize_key(&rows, text);
    std::string out;
    for (int i = 0; i < rows.count; ++i) out += std::string("[") + rows.token[i] + "]";
    return out;
}

// The lines (1-based) at whose tokens the key matches.
std::string hits(const char *key, const std::string &source)
{
    // The key is set first and the source loaded after it; each token where match_key returns 0 is
    // then recorded as "line:token ".
    set_search_key(key);
    anal_test::load_text(source);
    std::string out;
    // Reads to the end of the loaded text, which next_token signals with -1.
    while (next_token() != -1) {
        if (match_key() == 0) out += std::to_string(cur_line) + ":" + cur_token + " ";
    }
    return out;
}

class Keys : public ::testing::Test {
protected:
    // Each test starts from the state anal_test::fresh leaves, because the key, the loaded text
    // and the multi keys are globals shared between calls.
    void SetUp() override { anal_test::fresh(); }
};

TEST_F(Keys, KeyTokens)
{
    const struct {
        const char *text;
        const char *tokens;
    } cases[] = {
        {"a@=@b", "[a][=][b]"},
        {"x<<=1", "[x][<<=][1]"},
        {"p->q", "[p][->][q]"},
        {"a=-1", "[a][=][-][1]"},
        {"a==b", "[a][==][b]"},
        {"f(*)", "[f][(][*][)]"},
        {"name ", "[name][?]"},
        {"s@\"a b\"", "[s][\"a b\"]"},
        {"\"x\\\"y\"", "[\"x\\\"y\"]"},
        {"\"open", "[\"open]"},
        {"ソース", "[ソース]"},
        {"f(\"ソ\",x)", "[f][(][\"ソ\"][,][x][)]"},  // the second byte of ソ escapes nothing
        {"データ[i]", "[データ][[][i][]]"},
    };
    // Each failure prints the key text that produced it.
    for (const auto &c : cases) EXPECT_EQ(key_tokens_of(c.text), c.tokens) << c.text;
}

TEST_F(Keys, Matching)
{
    const struct {
        const char *key;
        const char *source;
        const char *hits;
    } cases[] = {
        {"n", "n;\nm, n,\nn::x\nf(n)\n", "1:n 2:n 4:n "},
        {"f", "f(1);\n", "1:f "},
        {"a@*@b", "a(1) + b;\na; b;\na [2] = b\n", "1:a 3:a "},
        {"a@=@b", "a = b;\na = c;\n", "1:a "},
        {"s@\"x@y\"", "s \"x y\";\n", "1:s "},
        {"", "a b\n", ""},
    };
    for (const auto &c : cases) {
        anal_test::fresh();
        EXPECT_EQ(hits(c.key, c.source), c.hits) << c.key;
    }
    // during a tree extraction by key, a call is no reference
    anal_test::fresh();
    tree_extract = 1;
    EXPECT_EQ(hits("f", "f(1);\nx = f;\n"), "2:f ");
    // Restores the flag so that no later test inherits it.
    tree_extract = 0;
}

TEST_F(Keys, MatchLeavesTheReaderWhereItWas)
{
    set_search_key("a@*@b");
    anal_test::load_text("a (1) b c\n");
    next_token();
    // The key spans three tokens, "a", "(1)" and "b", yet after the match the reader still stands
    // on "a".
    EXPECT_EQ(match_key(), 0);
    EXPECT_STREQ(cur_token, "a");
    next_token();
    EXPECT_STREQ(cur_token, "(");
    // the input ends during the match
    set_search_key("c@d");
    anal_test::load_text("c\n");
    next_token();
    // The text ends right after "c", before "d" can be read, and match_key reports that with 3
    // rather than with 0 or 1.
    EXPECT_EQ(match_key(), 3);
}

TEST_F(Keys, MultiKeys)
{
    // Ten keys are accepted, each returning 0.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(add_multi_key(("k" + std::to_string(i) + " x").c_str()), 0);
    // The eleventh key is refused with 1.
    EXPECT_EQ(add_multi_key("eleven"), 1);
    EXPECT_EQ(multi_key_active(), 1);
    // A blank in a key is stored as "@".
    EXPECT_STREQ(multi_keys[0].text, "k0@x");
    // is_key_name looks up the stored form, so it finds "k3@x" but not the blank-separated "k3 x".
    EXPECT_EQ(is_key_name("k3@x"), 0);
    EXPECT_NE(is_key_name("k3 x"), 0);

    clear_multi_keys();
    add_multi_key("a b");
    add_multi_key("c");
    win_handle edit = capture::new_edit("old\r\n");
    // The listing is appended after the existing text. It gives a count header, then each key
    // followed by its tokens, each numbered in a width of three.
    list_multi_keys(edit);
    EXPECT_EQ(capture::edit_text(edit),
              "old\r\n----- 2 件 -----\r\na b\r\n[  0]→(a)\r\n[  1]→(b)\r\nc\r\n[  0]→(c)\r\n");

    anal_test::load_text("x c y\n");
    next_token();
    // With several keys active, match_key tries each one. The "x" matches neither key and gives 1;
    // the "c" gives 0 and records which key matched in matched_key_text.
    EXPECT_EQ(match_key(), 1);
    next_token();
    EXPECT_EQ(match_key(), 0);
    EXPECT_STREQ(matched_key_text, "c");
}

TEST_F(Keys, WordHelpers)
{
    // Text made only of operators and blanks counts as operator text, and so does empty text.
    EXPECT_EQ(is_operator_text("+ = @"), 1);
    EXPECT_EQ(is_operator_text(""), 1);
    EXPECT_EQ(is_operator_text("a+"), 0);
    EXPECT_EQ(match_file_patterns("anything"), 1);  // no words yet
    // Two words remain, because runs of blanks and tabs separate words and are not words
    // themselves.
    EXPECT_EQ(split_words("  foo\tbar "), 2);
    // Both words occur in this text, in the reverse order, which gives 0. "foo only" lacks "bar"
    // and gives 1.
    EXPECT_EQ(match_file_patterns("xbarxfoo"), 0);
    EXPECT_EQ(match_file_patterns("foo only"), 1);
    // Here "@@" matches the run of two blanks. Without a blank between them, "a@b" finds nothing
    // in "ab".
    EXPECT_EQ(find_text("int a  b;", "a@@b"), 0);
    EXPECT_EQ(find_text("int ab;", "a@b"), 1);
    // "ab" is still found after the false start at the first "a".
    EXPECT_EQ(find_text("aab", "ab"), 0);
    EXPECT_EQ(has_substring("hello", "ell"), 0);
    EXPECT_EQ(has_substring("hello", "elk"), 1);
}

}  // namespace
