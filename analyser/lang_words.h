// The words that each language keeps for itself, tested on a word's text
// alone: a word that is no keyword of the file's language is a name there.
#ifndef VOK_ANALYSER_LANG_WORDS_H
#define VOK_ANALYSER_LANG_WORDS_H

#include "analyser/source_load.h"
#include "shell/startup.h"

// The language of the file being read.
enum file_language_kind {
    file_lang_c = 0,     // C and Pro*C: a C/C++ project's ".c" and ".pc" files, every file of a Pro*C one
    file_lang_cpp = 1,   // C++: a C/C++ project's other files (".cpp", ".h")
    file_lang_java = 2,  // Java
};

// The file_language_kind of the loaded file, from lang_mode and its name
// (inline: the readers ask it at every token).
inline int file_language()
{
    if (lang_mode == lang_java) return file_lang_java;
    return lang_mode == lang_proc || c_file ? file_lang_c : file_lang_cpp;
}
// True when the word begins a statement of a body in the language and
// never a declaration (if, while, return; C++ adds try, catch and throw,
// Java finally and assert, and has no sizeof).  Java's synchronized is left
// to the caller: it is a statement only before a group.
bool is_statement_keyword(const char *word, int lang);
// True when the word is a type word of the language written with a group
// before a head's name: _BitInt(24) f(, typeof(x) f(, _Atomic(int) f(; C++
// adds decltype(auto) f( and explicit(cond) A(.  Java has none.
bool is_group_type_word(const char *word, int lang);
// False for a word that is a group type word in no language, by its first
// letter alone (the letters is_group_type_word picks by): the test before
// it at every token of a head.
inline bool may_be_group_type_word(const char *word)
{
    return word[0] == '_' || word[0] == 'd' || word[0] == 'e' || word[0] == 't';
}
// True when the word after the access token (".", "->" or "::") cannot be
// a member's name in the language: C++'s global ::new and ::delete and a
// trailing return type's -> decltype(...), Java's outer.super(...).
bool is_never_member(const char *access, const char *word, int lang);

#endif
