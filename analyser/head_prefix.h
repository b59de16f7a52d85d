// The tests of the head reader that read the tokens ahead of the current
// one: the statement words, the words with a group before a head's name,
// attributes, and the macro words between a parameter list and its body.
// Each leaves the reader where it stood.
#ifndef VOK_ANALYSER_HEAD_PREFIX_H
#define VOK_ANALYSER_HEAD_PREFIX_H

#include "analyser/lexer.h"
#include "analyser/preproc.h"

// The answer of test, read ahead from the current token; the reader is left
// where it stood.
template <typename Test>
bool looks_ahead(Test test)
{
    reader_state state;
    save_reader_state_to(&state);
    const bool yes = test();
    load_reader_state_from(&state);
    return yes;
}

// True when the current token is a word, a name or a number (operators
// such as "&", "&&" and "->" are not).
bool is_word_token();
// True when the current token is a word that begins a statement of a body
// in the file's language, never a declaration (if, while, return, ...):
// met at the start of one or before its group (after a construct the
// parser could not read), the statement is stepped over.  Java's
// synchronized counts before a "(" only.
bool is_statement_word();
// True at a "[" that opens a C++ attribute "[[".
bool is_attribute_open();
// True at a word of the file's language that takes a group as a part of a
// head before its name (decltype(auto) f(, explicit(cond) A(, _BitInt(24)
// f(): the word is followed by a group and the group by no "{" or ";".
bool is_group_specifier();
// True for an upper-case word without lower-case letters, such as LIB_API
// (inline: the head reader asks it at every declaration's first word).
inline bool is_upper_text(const char *text)
{
    bool letter = false;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p >= 'A' && *p <= 'Z') letter = true;
        else if (!(*p == '_' || (*p >= '0' && *p <= '9'))) return false;
    }
    return letter && starts_name(text);
}
// True at a word that may stand between a parameter list and the body as
// an annotation macro does: its group, then more words each with or
// without a group, then "{" or the ":" of an initializer list
// (f(int a) LM_A(1) LM_B {).  With lone_first the word may also come
// without its group where it and every word after it are macro words
// (upper-case or beginning with "__": f(int a) LM_B LM_A(1) {).
bool annotates_body(bool lone_first);
// True at a C++ module's "export" before a declaration (export namespace
// e {, export template <...>, export int f(): a word follows it; "export {"
// opens a block instead).
bool exports_declaration();

#endif
