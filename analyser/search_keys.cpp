// Key tokens, key matching and the word helpers of the listings.
#include "analyser/search_keys.h"

#include <cstring>

#include "analyser/anal_host.h"
#include "analyser/anal_inputs.h"
#include "analyser/body_scan.h"
#include "analyser/lexer.h"
#include "analyser/preproc.h"
#include "analyser/startup_tables.h"
#include "shell/sjis.h"
#include "shell/text.h"

search_key_rec search_key;
multi_key_rec multi_keys[multi_key_cap];
int multi_key_num;
const char *matched_key_text = "";

namespace {

// The words of the last split_words call, at most key_token_cap, which match_file_patterns tests.
char words[key_token_cap][key_token_size];
int word_num;

void add_token(key_tokens *rows, const char *start, size_t len)
{
    if (rows->count >= key_token_cap) return;
    copy_span(rows->token[rows->count], key_token_size, start, len);
    ++rows->count;
}

bool is_op(int c) { return c != '\0' && char_class_of(c) == 3; }

// One key token from p; the position after it, or null when the key ends.
const char *key_token(key_tokens *rows, const char *p)
{
    const int c = (unsigned char)*p;
    if (c == '@') return p + 1;
    if (chr_in_str(c, ".,;?*") || char_class_of(c) == 1) {
        add_token(rows, p, 1);
        return p + 1;
    }
    if (strncmp(p, "<<=", 3) == 0 || strncmp(p, ">>=", 3) == 0) {
        add_token(rows, p, 3);
        return p + 3;
    }
    if (c == '=' && is_op((unsigned char)p[1]) && p[1] != '=') {
        add_token(rows, p, 1);
        return p + 1;
    }
    if (is_op(c)) {
        const int next = (unsigned char)p[1];
        // Two operator characters make one token, but a second "*" stays a token of its own, as
        // match_tokens reads a lone "*" as a wildcard.
        const size_t len = !is_op(next) || next == '*' ? 1 : 2;
        add_token(rows, p, len);
        return p + len;
    }
    // A literal runs to its closing quote, with a backslash or a double-byte lead byte taking the
    // byte after it; an unclosed literal takes the rest of the text.
    if (c == '"' || c == '\'') {
        const char *q = p + 1;
        while (*q != '\0' && *q != c) {
            q += (*q == '\\' || is_sjis_lead((unsigned char)*q)) && q[1] != '\0' ? 2 : 1;  // ソ ends in a backslash
        }
        if (*q == c) ++q;
        add_token(rows, p, (size_t)(q - p));
        return q;
    }
    // Any other character of a non-zero class ends the key: a "?" token is added and the null
    // return stops tokenize_key.
    if (char_class_of(c) != 0) {
        add_token(rows, "?", 1);
        return nullptr;
    }
    const char *q = p;
    while (*q != '\0' && *q != '@' && char_class_of((unsigned char)*q) == 0) {
        q += is_sjis_lead((unsigned char)*q) && q[1] != '\0' ? 2 : 1;  // a trail byte may look like a bracket
    }
    add_token(rows, p, (size_t)(q - p));
    return q;
}

bool key_token_equal(const char *key, const char *token)
{
    // Unquoted tokens compare exactly, and a quoted token never equals an unquoted one.
    if (key[0] != '"' || token[0] != '"') return key[0] != '"' && token[0] != '"' && strcmp(key, token) == 0;
    for (;; ++key, ++token) {
        // In quoted tokens a blank and an "@" are interchangeable position by position: a quoted
        // key "a@b" equals the quoted token "a b" but not "a  b" with two blanks.
        const bool blank_key = *key == ' ' || *key == '@';
        const bool blank_token = *token == ' ' || *token == '@';
        if (blank_key && blank_token) continue;
        if (*key != *token) return false;
        if (*key == '\0') return true;
        // A double-byte character is compared as a pair, so that a trail byte equal to "@" is not
        // taken for a blank.
        if (is_sjis_lead((unsigned char)*key)) {
            ++key;
            ++token;
            if (*key != *token) return false;
            if (*key == '\0') return true;
        }
    }
}

// A name: letters, digits, "_" and double-byte characters, not beginning
// with a digit.
bool is_identifier(const char *t)
{
    if (!starts_name(t)) return false;
    for (; *t != '\0'; ++t) {
        if (is_sjis_lead((unsigned char)t[0]) && is_kanji2((unsigned char)t[1])) ++t;
        else if (!((*t >= 'a' && *t <= 'z') || (*t >= 'A' && *t <= 'Z') || (*t >= '0' && *t <= '9') || *t == '_'))
            return false;
    }
    return true;
}

// The next token after comments: 1, 3 at the end in next_token, 2 in skip_comments.
int step()
{
    if (next_token() == -1) return 3;
    return skip_comments() < 0 ? 2 : 1;
}

// A one-token key does not match (1) when the next token is "::", nor, under tree_extract, when
// the key is an identifier and the next token is "("; it matches when the input ends after it.
int match_one_token(const key_tokens &key)
{
    if (!key_token_equal(key.token[0], cur_token)) return 1;
    const int r = step();
    if (r != 1) return 0;
    if (strcmp(cur_token, "::") == 0) return 1;
    if (strcmp(cur_token, "(") == 0 && tree_extract && is_identifier(key.token[0])) return 1;
    return 0;
}

// Walks the key against successive tokens. A "*" skips tokens until the key token after it
// appears, gives up at ";", "{", "}", ")" or "]", and hands "(" and "[" to skip_group, failing
// with 3 when that fails; a final "*" matches at once.
int match_tokens(const key_tokens &key)
{
    int k = 0;
    for (;;) {
        if (strcmp(key.token[k], "*") != 0) {
            if (!key_token_equal(key.token[k], cur_token)) return 1;
            if (++k >= key.count) return 0;
        } else {
            if (k + 1 >= key.count) return 0;
            // The next key token is compared before the stop check, so the key "a * ;" still
            // matches at a ";".
            if (key_token_equal(key.token[k + 1], cur_token)) {
                k += 2;
                if (k >= key.count) return 0;
            } else if (chr_in_str((unsigned char)cur_token[0], ";{})]") && cur_token[0] != '\0') {
                return 1;
            } else if (cur_token[0] == '(' || cur_token[0] == '[') {
                if (skip_group(cur_token[0] == '(' ? "(" : "[") != 0) return 3;
            }
        }
        const int r = step();
        if (r != 1) return r;
    }
}

int match_one_key(const key_tokens &key)
{
    if (key.count == 0) return 1;
    // The whole reader state is saved and restored around the try, so no token is consumed
    // whatever the outcome.
    reader_state state;
    save_reader_state_to(&state);
    const int r = key.count == 1 ? match_one_token(key) : match_tokens(key);
    load_reader_state_from(&state);
    return r;
}

}  // namespace

// Stops at the text's end, at a null from key_token or at key_token_cap tokens; the result is
// always 0.
int tokenize_key(key_tokens *rows, const char *text)
{
    rows->count = 0;
    const char *p = text;
    while (p != nullptr && *p != '\0' && rows->count < key_token_cap) p = key_token(rows, p);
    return 0;
}

int set_search_key(const char *text)
{
    copy_bounded(search_key.text, sizeof search_key.text, text);
    return tokenize_key(&search_key.tokens, text);
}

int add_multi_key(const char *text)
{
    if (multi_key_num >= multi_key_cap) return 1;
    multi_key_rec &key = multi_keys[multi_key_num++];
    // display keeps the text as given; text goes through blanks_to_at before it is tokenized and
    // is what matched_key_text and is_key_name use.
    copy_bounded(key.display, sizeof key.display, text);
    copy_bounded(key.text, sizeof key.text, text);
    blanks_to_at(key.text);
    tokenize_key(&key.tokens, key.text);
    return 0;
}

int clear_multi_keys()
{
    multi_key_num = 0;
    return 0;
}

int multi_key_active() { return multi_key_num > 0; }

int list_multi_keys(win_handle window)
{
    char text[512];
    format_text(text, sizeof text, "----- %d 件 -----\r\n", multi_key_num);
    window_text_append(window, text);
    for (int i = 0; i < multi_key_num; ++i) {
        format_text(text, sizeof text, "%s\r\n", multi_keys[i].display);
        window_text_append(window, text);
        for (int k = 0; k < multi_keys[i].tokens.count; ++k) {
            format_text(text, sizeof text, "[%3d]→(%s)\r\n", k, multi_keys[i].tokens.token[k]);
            window_text_append(window, text);
        }
    }
    return 0;
}

int match_key()
{
    if (multi_key_num == 0) {
        matched_key_text = search_key.text;
        return match_one_key(search_key.tokens);
    }
    // The first multi key that matches wins; when none does, the result is the last key's, so 2 or
    // 3 reports only an end met by that key.
    int r = 1;
    for (int i = 0; i < multi_key_num; ++i) {
        r = match_one_key(multi_keys[i].tokens);
        if (r == 0) {
            matched_key_text = multi_keys[i].text;
            return 0;
        }
    }
    return r;
}

// 0 when the name equals a multi key's converted text, or the single key's text when there are
// none; otherwise a non-zero strcmp result.
int is_key_name(const char *name)
{
    int r = 1;
    if (multi_key_num > 0) {
        for (int i = 0; i < multi_key_num; ++i) {
            r = strcmp(name, multi_keys[i].text);
            if (r == 0) return 0;
        }
        return r;
    }
    return strcmp(name, search_key.text);
}

int is_operator_text(const char *text)
{
    for (const char *p = text; *p != '\0'; ++p) {
        if (!chr_in_str((unsigned char)*p, "+-*/= @#.\t\n")) return 0;
    }
    return 1;
}

int split_words(const char *text)
{
    word_num = 0;
    const char *p = text;
    while (word_num < key_token_cap) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') break;
        const size_t len = strcspn(p, " \t");
        copy_span(words[word_num], key_token_size, p, len);
        ++word_num;
        p += len;
    }
    return word_num;
}

int match_file_patterns(const char *text)
{
    // With no words nothing matches; otherwise 0 only when every word occurs in the text.
    if (word_num == 0) return 1;
    for (int i = 0; i < word_num; ++i) {
        if (has_substring(text, words[i]) != 0) return 1;
    }
    return 0;
}

int has_substring(const char *text, const char *part) { return strstr(text, part) != nullptr ? 0 : 1; }

int find_text(const char *line, const char *key) { return find_text_as(line, key, ref_down); }

int find_text_as(const char *line, const char *key, int kind)
{
    // Kind 2 ignores the key and tests the words of split_words.
    if (kind == 2) return match_file_patterns(line);
    for (const char *start = line; *start != '\0'; ++start) {
        const char *p = start;
        const char *k = key;
        // A key "@" matches a blank in the line; the key must be matched whole before the line
        // ends.
        while (*k != '\0' && *p != '\0' && (*k == *p || (*k == '@' && *p == ' '))) {
            ++p;
            ++k;
        }
        if (*k == '\0') return 0;
    }
    // An empty key is found in any line, an empty one included.
    return key[0] == '\0' ? 0 : 1;
}
