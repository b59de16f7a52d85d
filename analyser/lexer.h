// The lexer: cuts the preprocessor's characters into tokens in cur_token.
// Comments are tokens too ("/*..."); the parsers drop them.
#ifndef VOK_ANALYSER_LEXER_H
#define VOK_ANALYSER_LEXER_H

#include <cstring>

#include "analyser/preproc.h"
#include "shell/sjis.h"

// 1 a token, 0 a comment token (or a lone "/"), -1 the end of the input.
int tokenize();
// tokenize, dropping the tokens of inactive lines and keeping the line
// flags and the statement-line counters.
int next_token();
// Inline, as is and starts_name: the readers ask them of every token.
inline int is_comment_token() { return cur_token[0] == '/' && cur_token[1] == '*'; }
// True when the current token lies inside an embedded SQL statement of
// Pro*C: from the word after EXEC up to the ";" that ends the statement
// (neither counts), but for the "(" of the call after WHENEVER ... DO name.
// Such a token begins no C statement, call or keyword.
bool in_sql_text();
// True when the current token is exactly token (the first bytes differ
// for most tokens and words: tested before the call).
inline bool is(const char *token) { return cur_token[0] == token[0] && strcmp(cur_token, token) == 0; }
// True when the current token is word (given in small letters) in any case
// of letters.
bool is_nocase(const char *word);
// True when text begins with an ASCII letter, "_" or a Shift-JIS lead byte
// (inline: the body scan asks it of every token several times).
inline bool starts_name(const char *text)
{
    return name_lead.at[static_cast<unsigned char>(text[0])] != 0;
}
// The next name, over comments, COMMMSTVEXPORT, _CRTIMP and dotted
// prefixes; -1 at the end of the input (reported).
int next_name();
int stmt_line();
const char *num_fill(int number, int n, int fill);

#endif
