// The tests of the head reader that read ahead of the current token, each
// on a saved reader state: statement words, group type words before a
// head's name, attributes, and annotation macros before a body.
#include "analyser/head_prefix.h"

#include "analyser/body_scan.h"
#include "analyser/lang_words.h"
#include "analyser/lexer.h"
#include "analyser/startup_tables.h"
#include "analyser/wordattr.h"
#include "shell/startup.h"

namespace {

// From a "(": the group stepped over and the token after it read; false at
// the end of the input.
bool read_past_group() { return skip_group("(") == 0 && read_on() > 0; }

// At the declarator after a type: "*" and "&" before a name that is no
// list-4 or list-5 word (const, noexcept), then its list, "::" or "<".
bool at_declarator()
{
    while (is("*") || is("&") || is("&&")) {
        if (read_on() <= 0) return false;
    }
    if (!starts_name(cur_token) || is_word4(cur_token) || is_word5(cur_token)) return false;
    return read_on() > 0 && (is("(") || is("::") || is("<"));
}

// A word that only a macro spells: upper-case (LM_B), or reserved for the
// implementation (__wur).
bool is_macro_word() { return is_upper_text(cur_token) || (cur_token[0] == '_' && cur_token[1] == '_'); }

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
    if (!may_be_group_type_word(cur_token)) return false;
    const int lang = file_language();
    if (!is_group_type_word(cur_token, lang)) return false;
    // GNU C++'s typeof, no word of ISO C++, only where a declarator follows
    // its group: int typeof(int a) const { is a member named typeof
    const bool gnu_word = lang == file_lang_cpp && cur_token[0] == 't';
    return looks_ahead([gnu_word] {
        return read_on() > 0 && is("(") && read_past_group() && !is("{") && !is(";") &&
               (!gnu_word || at_declarator());
    });
}

bool annotates_body(bool lone_first)
{
    return looks_ahead([lone_first] {
        // without a group, every word of the run must be a macro's
        const bool lone = lone_first && is_macro_word();
        if (read_on() <= 0) return false;
        if (is("(")) {
            if (!read_past_group()) return false;
        } else if (!lone) {
            return false;
        }
        while (is_word_token() && !is("try")) {
            if (lone && !is_macro_word()) return false;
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
