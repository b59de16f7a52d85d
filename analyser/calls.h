// The call tables of the function-tree build: source files, interned names,
// functions and calls with their call lines, filled file by file from the
// relations of one file, then walked into the tree listing and the tree.
#ifndef VOK_ANALYSER_CALLS_H
#define VOK_ANALYSER_CALLS_H

#include <cstdint>

const int MAX_SRC = 2048;
const int MAX_NAME = 12288;
const int MAX_FUNC = 16384;
const int MAX_CALL = 57344;
const int MAX_TRIG = 8192;
const int MAX_AFTER = 10000;  // call lines waiting in the follow-up chains
const int name_hash_size = 4096;  // the chains of name_tbl's look-up

struct func_rec {
    int32_t scope;     // SRCTBL index of a file-private function, -1 global, a head number for "(*p)()"
    uint8_t dup;       // defined at two places
    uint8_t called;    // some call reaches it
    uint8_t expanded;  // the walk has shown its calls
    int8_t kind;       // -1 global, -2 file-private, 0 or more: the pointer parameter called through
    uint8_t flags;     // fn_* bits of its definition
    int8_t lang;       // the file_language_kind of its definition, -1 none seen
    int32_t owner;     // name_tbl index of its class or namespace, -1 none; owner_callee, owner_several,
                       // owner_overloads
    int16_t params;    // the parameters of its definition, -1 not counted (or overloads of several counts)
    int16_t optional;  // how many of them have a default argument (C++)
    int32_t root;      // -2 never reached, the walk's root while on the path, else -1
    int32_t head;      // CALLTBL index of its head record, -1 none
    int32_t src;       // SRCTBL index of its definition, -1 unknown
    int32_t line;      // line of its definition, -1 unknown
    int32_t name;      // name_tbl index
};

// A function record's owner when it is no definition: the callee of calls
// that no definition answers (one per name), and the callee of calls that
// several definitions answer, the first of them giving its place (of
// several classes or files, or overloads of one class in one file).
const int32_t owner_callee = -2;
const int32_t owner_several = -3;
const int32_t owner_overloads = -4;

// What the definition of a function record is.
enum fn_flag {
    fn_member = 1,  // a member of a class (in its body, or "A::" before its name)
    fn_static = 2,  // a static member: no call on an object reaches it
    fn_varargs = 4, // its last parameter takes any number of arguments
    fn_bodiless = 8,  // Java: declared without a body (abstract, an interface's, native)
    fn_anonymous = 16,  // Java: a method of an anonymous class of a body: its own class's calls alone reach it
    fn_in_class = 32,   // C++: a member defined in its class's body: its head holds its defaults
};

// How a call names its callee; the link of the tree build follows it.
enum call_link {
    link_none = 0,    // a relation kept as stored: an include, a call through a parameter
    link_plain = 1,   // f() and a key hit: its own class, its file, the project's globals
    link_scope = 2,   // X::f() or Java X.f(): X's f
    link_object = 3,  // o.f(), p->f(): the methods of that name that the caller may call
    link_global = 4,  // ::f(): the project's globals
    link_this = 5,    // this.f(), this->f(): its own class and its bases
    link_super = 6,   // super.f(): the bases of its class
    link_typed = 7,   // o.f() on an object whose class the source declares: that class's f or its bases'
    link_field = 8,   // o.f() on a name no local declares (qual: o): its field's class's f if a field declares it
    link_chain = 9,   // a.b.f(), g().f(): the class of the receiver's steps (qual: its last step), else as link_object
    link_unknown = 10,  // Java's o.f() on a lambda's parameter no type declares: no method (any class's may answer)
};

struct call_rec {
    int32_t first_child, last_child, next_sibling;  // built by write_ftree, -1 none
    int32_t caller;       // FUNCTBL index
    int32_t callee;       // FUNCTBL index; negative: the caller's head record
    int32_t caller_line;  // line of the caller's head
    int32_t call_line;    // line of the first call
    int32_t after;        // first follow-up entry, -1 none
    int32_t source;       // SRCTBL index
    int32_t qual;         // name_tbl index of the class before "::" or ".", -1 none
    int16_t arity;        // the arguments of its calls, -1 not counted
    int8_t link;          // a call_link
};
static_assert(sizeof(call_rec) <= 44, "a call record stays small: the walks read every one of them");

struct after_rec {
    int32_t line;
    int32_t next;
};

// The kinds of the relations of one file.
enum trig_kind {
    trig_head = 0,               // a function's head
    trig_static_head = 1,        // the head of a function of its file alone (C's static, Java's private)
    trig_key = 2,                // a search-key reference
    trig_file = 3,               // the file itself
    trig_include = 4,            // an include
    trig_call = 5,               // a call
    trig_class_static_head = 6,  // the head of a class's static member: no call on an object reaches it
    trig_bodiless_head = 7,      // Java: an abstract, interface or native method's head (no body, no row)
};

struct trig_rec {
    int32_t param;  // pointer-parameter index, -1 a plain relation, -2 a call of a file-private function
    int32_t kind;   // a trig_kind
    int32_t local;
    int32_t source;
    int32_t caller, caller_line;
    int32_t callee, callee_line;
    int32_t member;  // 1 a call of a name after ".", "->" or "::" (a word of the language too)
    int32_t qual;    // a call: name_tbl index of its qualifier, -1 none; a head: its owner
    int32_t link;    // a call: its call_link; a head: its fn_* flags
    int32_t lang;    // the file_language_kind of its file
    int32_t arity;   // a call: its arguments; a head: its parameters; -1 not counted
    int32_t optional;  // a head: its parameters with a default argument
    int32_t types;     // a call: its arguments' types; a head: its parameters' (a type_list index), -1 none read
};

// The types that choose among overloads of one count: a call's argument
// and a head's parameter each as a type_tbl index (the type's last name
// with its "*", "&" and "[]" marks after it: "char*", "int[]"), a
// literal's type, or type_unknown; a Java name's declared type, whose
// array marks may be unread, carries type_marks_unread.
enum arg_type_code {
    type_unknown = -1,
    type_int_literal = -2,
    type_zero_literal = -3,  // C++'s 0: an int, or a null pointer
    type_long_literal = -4,
    type_float_literal = -5,
    type_double_literal = -6,
    type_char_literal = -7,
    type_string_literal = -8,
    type_bool_literal = -9,
    type_null_literal = -10,  // Java's null, C++'s nullptr
};
const int32_t type_marks_unread = 1 << 30;
const int type_list_args = 8;  // the arguments of a call whose types are kept; the others go unknown
// The type_tbl index of a type's text, -1 when the table is full.
int type_index(const char *text);
const char *type_text(int index);
// A list of n types kept for the link (n up to type_list_args): its
// index, -1 none kept (every type unknown, or the pool full).
int type_list(const int32_t *types, int n);

extern char **SRCTBL;
extern char **name_tbl;
extern func_rec *FUNCTBL;
extern call_rec *CALLTBL;
extern trig_rec *trig;
extern int snum, nnum, func_num, call_num;
extern int tnum;             // the most relations of one file
extern int trig_total;       // relations of all files
extern int trig_num;         // relations of the current file
extern int aft;              // where the current caller group begins
extern int func_head_num;    // function bodies scanned in list mode
extern int trig_skip_check;  // the next relation is recorded whatever its callee
extern int trig_member_call;  // the next call names a member (after ".", "->" or "::"): no call through a parameter
const int trig_word_size = 128;
extern int trig_call_link;                      // the next call's call_link (link_plain when not set)
extern char trig_call_qual[trig_word_size];     // the next call's qualifier, "" none
extern int trig_call_step;                      // link_chain: the next call's receiver step
extern char trig_head_owner[trig_word_size];    // the next head's class or namespace, "" none
extern int trig_head_member;                    // 1: the next head is a member of a class (in its body), 2: "A::f"
extern int tree_external;    // 1: functions defined in no analysed file are shown

// The tree build's tables: 0, or 1 when memory ran out (nothing kept).
int write_ftree_t();
// Frees the call tables and puts the call-line list "ftree_t.txt" in place:
// 0, or 1 when it could not be written (its old file kept).
int call_tables_release();
// call_tables_release, then every count, flag and cache as at program start.
int call_tables_reset();
int name_tbl_init();
int name_tbl_free();

int add_trig(int kind, const char *file, const char *caller, int caller_line, const char *callee, int callee_line);
int flush_trigs();
int store_relation(int param, int def_scope, int callee_scope, int source, int caller, int caller_line, int callee,
                   int call_line);
int add_src(const char *name);
// True when function record d is a constructor: a member named as its
// class (a nested class's "Outer::Inner" too).
bool is_constructor(const func_rec &d);
// The record of a function of the name in the scope (-1 global, else a
// file or a head number) and owner (a Java class's of the file src only,
// and a C++ class's that two files each nest in another class),
// added when there is none; a new record takes the kind, place and owner
// given.  The record index, -22 for an empty name, -1 when FUNCTBL is full.
// A definition of a member of C++ or Java (params 0 or more) is a record
// of its own for each count of parameters and, in one file, their types
// (a type_list index, -1 none read): an overload.
int add_func(int kind, int scope, int name, int src, int line, int owner = -1, int params = -2, int types = -1);
int add_call(int source, int caller, int callee, int caller_line, int call_line);
int add_call_after(int record, int line);
int flush_call_chains();
// While the calls link: true when call record `record` (linked already)
// calls a method of that name of any class (its object's class unknown).
bool call_link_guessed(int record);
// While the calls link: the class of the object of call record `record`
// (linked already) when the source declares it, -1 not known.
int call_receiver_class(int record);
// While the calls link: true when call record `record` (linked already)
// calls a library's method (on an object of a library's class, or one a
// class of the project inherits from one).
bool call_reaches_library(int record);
// The class of the overloads that several-record `record` stands for, -1
// none.
int overloads_class(int record);

int intern_name(const char *name);
int name_index(const char *name);
const char *name_at(int i);
const char *src_name(int i);
// 1 when a name before "(" is a word of the file's language
// (file_language) and so no callee: if, else, return, ...; C and C++ also
// static_assert, the type names of a cast ...; C++ also new, throw ...;
// Java also this, super, catch ... but not sizeof.
int is_call_keyword(const char *name);
// 1 when text begins like a name (an ASCII letter, "_" or a Shift-JIS lead
// byte) or is empty, else 0.
int is_ident_start(const char *text);

// The tree builder's per-name first and last items.
int32_t *name_head_ref(int i);
int32_t *name_tail_ref(int i);
int name_chain_reset();

// The tree: "ftree_s.txt" lines through the open listing, nodes to the tree builder.
int write_ftree();
// "ftree_f.txt": one "S" line per source file.  0, or 1 when it could not
// be written (its old file kept).
int write_ftree_sources();

#endif
