// The declaration and function-head parser: reads one declaration at file
// or class scope and decides whether a function definition follows, and
// reads a function head up to its body.
#ifndef VOK_ANALYSER_PARSER_H
#define VOK_ANALYSER_PARSER_H

#include <cstddef>
#include <cstdio>

struct reader_state;

const int class_cap = 20;
const int class_name_size = 101;
const int func_name_size = 256;
const int begin_cap = 1000;

struct class_level {
    char name[class_name_size];
    int start;
    int kind;      // 0 a named or anonymous class, 1 named by its declarators, 2 a namespace
    int pending;   // still to be written into the reference list
    int anon_no;   // -1 a named level
    int joined;    // 1 the "}" that closes it closes the level below too (namespace a::b)
    int constants; // 1 a Java enum whose constants are still to be read (up to its ";")
    int outer_blocks;  // extern_depth when it opened: a "}" while more are open closes a block
};

extern class_level class_stack[class_cap + 2];  // levels 1 .. 20 (one more is filled and refused)
extern int class_depth;
extern int anon_count;
extern int begin_line;
extern int func_line[2];
extern char func_name[2][func_name_size];
extern int prev_class_depth;
extern int head_static;  // the last head began with "static"
extern int head_private;  // the last head began with "private" (Java)
extern int head_try;     // the last head's body is a function-try-block: handlers follow it
extern FILE *tag_fp;     // the open tag file, or null

// What parse_declaration found.
enum decl_result {
    decl_end = -1,        // end of input
    decl_func_head = 0,   // a function head follows
    decl_read = 1,        // a declaration was read
    decl_scope = 2,       // a named scope opened
    decl_anon_class = 3,  // an anonymous class opened
    decl_extern_c = 5,    // a block whose declarations are read opened: extern "C", export, a macro's
    decl_too_deep = 7,    // a 21st nested level was refused
};
// Reads one construct of file scope or of a class body: a decl_result.
int parse_declaration();
int parse_func_head(int *head, int slot);
// The indentation of the last declaration's first line: that of a head
// whose body is read next.
int head_indentation();
// A function's body being read, for the test of a body never closed.
struct open_body {
    int head_indent;  // the indentation of its head
    int body_indent;  // that of its first line, -1 not yet known (the test sets it)
    bool local_type;  // Java: it may hold a type's members (a local type, an anonymous class)
    int depth;        // the braces open in it, its own counted
};
// At a token inside the body that begins a line: true when the line
// begins what no body holds, so the body was never closed before it.  No
// deeper than the head (or than the members of the class around it): the
// head of a function definition (in C++ also a macro word with its group,
// TEST(a, b) {); in C++ a namespace, a template, an access label or an
// extern "C" block; in Java a member with an access word, "static" or an
// annotation, or a type.  No deeper than the body's first line (where the
// unclosed head stood further out than its neighbours): the same but for
// access labels, annotations and types, which a local class or variable
// may hold.  At any depth: a Java access word or "static" where the body
// holds no local type.  And a "}" less indented than the head (or the
// members) that would close a block inside the body: the "}" of the class
// around it (in C++ "};").
bool opens_outer_declaration(open_body *body);
// At a token inside a parenthesised group that begins a line: true in C
// and C++ when the line begins what no group holds: the head of a
// function definition; in C++ a namespace with its body, a template, an
// extern "C" block's head; and, no deeper than the head (or than the
// members of the class around it), in C++ a macro word with its group
// and a body (TEST(a, b) {), and a "}" (the class's or the namespace's
// around it).
bool opens_outer_scope();
int check_begin_end(const char *token);
// After the body of a function-try-block (its "}" current): its handlers,
// "catch" with a parenthesised group and a block each; the last "}" is
// current then.  0, or -1 at the end of the input.
int skip_try_handlers();
// After a statement that ran to the end of the input (saved: the reader at
// its first token): the reader goes on after the statement's ";", or after
// the block that the first "{" of the statement opens, as if neither were
// there (a block never closed ends before the first line that begins at the
// statement's indentation or less, but for a brace, a case or a label, and
// one that the input ends inside takes the rest of the file); failing both, or when a step refused a token short of the end (a
// list-2 word without its group), at the first token of a later line.  The
// statement costs at most itself.  1, or 0 at the end of the input or past
// the number of them a file may have in all or in a row (the CODE output
// then names the line where the reading stops).
int resume_after_statement(const reader_state &saved);
// The start of a file: the BEGIN_/END_ stack empty, no nested namespace
// name half read and no class member's indentation known.
int reset_begin_end();
// Loads a file and sets up the parser for a walk of its file scope: 1, or
// 0 when it cannot be loaded.
int load_for_walk(const char *file);
int begin_count();
int is_decl_list();
// True when an open class level is an anonymous class.
bool any_anonymous_level();
// True when a "}" closes the innermost class level, not a block that
// opened inside it (extern_depth counts those).
bool closes_level();
const char *quote_prefix(int n);
const char *colon_prefix(int n);

// Where find_extends gave up.
enum extends_result {
    extends_found = 0,
    extends_empty = 1,               // no source is loaded
    extends_no_line = 2,             // the input ends before the line
    extends_no_class = 3,            // the class name does not follow
    extends_end_after_name = 4,
    extends_end_in_params = 5,       // inside the class's "<...>"
    extends_not_extends = 6,         // the next word is neither "extends" nor ":"
    extends_end_after_extends = 7,
    extends_end_after_access = 8,    // after "public", "protected", "private" or "virtual"
    extends_end_in_name = 9,         // inside the base name ("." or "::" parts)
    extends_end_in_base_params = 10, // inside the base's "<...>"
    extends_no_body = 11             // the input ends before "{"
};
// The base class of the class named in name: the loaded source is read
// again from the start, and at or after the line the name must be followed
// by "extends" (Java) or ":" (C++, over access words) and a base name, the
// last part of a qualified one, before a "{".  extends_found with the base
// in name (size bytes), else where it gave up.
int find_extends(int line, char *name, size_t size);

#endif
