// The function-body scanner and the token-level helpers of the parsers:
// balanced groups, comments, look-ahead after "new" and the parameter names
// of a function head.
#ifndef VOK_ANALYSER_BODY_SCAN_H
#define VOK_ANALYSER_BODY_SCAN_H

#include <cstdint>

const int param_cap = 128;
const int param_size = 257;
const int prev_token_size = 256;

extern char param_names[param_cap][param_size];
extern int param_num;
extern int head_arity;    // the parameters of the last head read (commas inside a type's "<...>" part none)
extern int head_varargs;  // 1: its last parameter takes any number of arguments ("..." in the list)
extern int head_defaults;  // the parameters of the last head read with a default argument
extern int32_t head_types[];  // the types of its first parameters (arg_type_code or type_tbl indexes)
extern char prev_token[prev_token_size];
extern int prev_token_at;       // line of prev_token
extern bool prev_token_member;  // prev_token came directly after ".", "->" or "::"
extern int local_class_count;

// 0 with the matching closer current, -1 at the end of the input.  A
// function's body (opener "{") may end before a line that no body holds,
// a "(" group of mode 0 before one that no group holds (group_cut): each
// was never closed, and the last token before that line is current.
int scan_body(const char *opener, int mode);
extern bool group_cut;  // the last scan_body of a "(" group ended so
// Steps over the group whose opener ("(", "{", "[" or "<") is current: 0
// with its closer current, -1 at the end of the input.  In an angle group
// ">>" closes two levels, and a parenthesised group is stepped over whole
// (a "<" there compares).
int skip_group(const char *opener);
int collect_group(const char *opener, char *buffer);
int classify_new();
int collect_param_names();
int param_index(const char *name);
int skip_comments();
// next_token and skip_comments: 1, or -1 at the end of the input.
int read_on();
int name_ok(const char *name);

#endif
