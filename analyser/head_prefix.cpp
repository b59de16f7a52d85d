// The tests of the head reader that read ahead of the current token, each
// on a saved reader state: statement words, group type words before a
// head's name, attributes, and annotation macros before a body.
#include "analyser/head_prefix.h"

#include "analyser/body_scan.h"
#include "analyser/lang_words.h"
#include "analyser/lexer.h"
#include "analyser/startup_tables.h"
#include "shell/startup.h"

namespace {

// From a "(": the group stepped over and the token after it read; false at
// the end of the input.
bool read_past_group() { return skip_group("(") == 0 && read_on() > 0; }

}  // namespace

bool is_word_token() { return char_class_of((unsigned char)cur_token[0]) == 0; }

bool is_statement_word()
{
    const int lang = file_language();
    if (is_statement_keyword(cur_token, lang)) return true;
    return lang == file_lang_java && is("synchronized") && looks_ahead([] { return read_on() > 0 && is("("); });
}

bool is_attribute_open()
{
    return looks_ahead([] { return read_on() > 0 && is("["); });
}

bool is_group_specifier()
{
    if (!is_group_type_word(cur_token, file_language())) return false;
    return looks_ahead([] { return read_on() > 0 && is("(") && read_past_group() && !is("{") && !is(";"); });
}

bool annotates_body()
{
    return looks_ahead([] {
        if (read_on() <= 0 || !is("(") || !read_past_group()) return false;
        while (is_word_token() && !is("try")) {
            if (read_on() <= 0) return false;
            if (is("(") && !read_past_group()) return false;
        }
        return is("{") || is(":");
    });
}

bool exports_declaration()
{
    if (!is("export") || file_language() != file_lang_cpp) return false;
    return looks_ahead([] { return read_on() > 0 && starts_name(cur_token); });
}
