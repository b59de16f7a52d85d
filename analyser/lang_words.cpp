// The words that each language keeps for itself: statement words, the type
// words written with a group, the words no member access makes a member.
// Picked by the first letter, as the parser tests words at every token of a
// head.
#include "analyser/lang_words.h"

#include <cstring>

namespace {

// The first two letters before the rest: most words that share the first go there.
bool same(const char *a, const char *b) { return a[0] == b[0] && a[1] == b[1] && strcmp(a, b) == 0; }

}  // namespace

bool is_statement_keyword(const char *word, int lang)
{
    const bool java = lang == file_lang_java;
    const bool cpp_or_java = lang != file_lang_c;
    switch (word[0]) {
    case 'a': return java && same(word, "assert");
    case 'b': return same(word, "break");
    case 'c': return same(word, "case") || same(word, "continue") || (cpp_or_java && same(word, "catch"));
    case 'd': return same(word, "do");
    case 'e': return same(word, "else");
    case 'f': return same(word, "for") || (java && same(word, "finally"));
    case 'g': return same(word, "goto");
    case 'i': return same(word, "if");
    case 'r': return same(word, "return");
    case 's': return same(word, "switch") || (!java && same(word, "sizeof"));
    case 't': return cpp_or_java && (same(word, "try") || same(word, "throw"));
    case 'w': return same(word, "while");
    default: return false;
    }
}

bool is_group_type_word(const char *word, int lang)
{
    if (lang == file_lang_java) return false;
    const bool cpp = lang == file_lang_cpp;
    switch (word[0]) {
    case '_':
        return same(word, "_BitInt") || same(word, "_Atomic") || same(word, "__typeof__") || same(word, "__typeof") ||
               same(word, "__typeof_unqual__");
    case 'd': return cpp && same(word, "decltype");
    case 'e': return cpp && same(word, "explicit");
    case 't': return same(word, "typeof") || same(word, "typeof_unqual");
    default: return false;
    }
}

bool is_never_member(const char *access, const char *word, int lang)
{
    switch (lang) {
    case file_lang_java: return same(access, ".") && same(word, "super");
    case file_lang_cpp:
        if (same(access, "->")) return same(word, "decltype");
        return same(access, "::") && (same(word, "new") || same(word, "delete"));
    default: return false;
    }
}
