// What a tree build learns from the token stream around its calls: the
// bases each class header names, a Java file's "import static" lines, a C++
// file's "using" lines and the class before "::" in a function head ("int
// A::make(" is A's make).
#ifndef VOK_ANALYSER_CALL_SCOPE_H
#define VOK_ANALYSER_CALL_SCOPE_H

#include <cstddef>
#include <cstdint>

const int scope_base_cap = 8192;    // class-base pairs of a build; more are not kept
const int scope_import_cap = 4096;  // "import static" and "using" names of a build; more are not kept
const int scope_outer_cap = 8192;   // Java classes nested in another of a build; more are not kept
const int scope_field_cap = 32768;  // fields and functions' returns of a build with their types; more are not kept
const int scope_step_cap = 32768;   // steps of calls' receivers of a build; more are not kept
const int scope_class_cap = 16384;  // Java classes of a build by file; more are not kept

// The steps of an expression before "." or "->" whose type the link works
// out once every file is read.
enum receiver_step_kind {
    receiver_by_type,    // value: the name_tbl index of a type declared in the step's file
    receiver_this,    // the caller's own class
    receiver_object,  // value: the name of an object no local declares: its caller's class's field
    receiver_call,    // value: the relation (trig index) of the call whose result it is, while its file is read
    receiver_record,  // value: that call's CALLTBL index (-1 none) once the file's relations are stored
    receiver_field,   // value: the name of a field of the type of the step before it
    receiver_named,   // C++: value: the name of a function called with type arguments ("f<T>()"), whose result it is
    receiver_operator,  // C++: value: the name of an operator ("operator+") applied to the type of the step before it
    receiver_element,   // C++: value: the name of a field of the caller's class: the class of its elements
};

extern bool scope_watching;  // a watch is under way: it reads every token

// True when the watches read the token: one under way reads every token,
// else only the words that begin what they look for (class, struct,
// interface, enum, record, import, using).
inline bool scope_wants(const char *token)
{
    switch (token[0]) {
    case 'c': case 'e': case 'i': case 'p': case 'r': case 's': case 'u': return true;
    default: return scope_watching;
    }
}
// Reads the current token into the watches of class headers, static
// imports and a head's name (a tree build calls it for each token that
// scope_wants).
void scope_watch_token();
// From now until scope_head_end the words written after "::" are kept
// with the word before it: the head of a function is being read.
void scope_head_begin();
// The class or namespace written before "::" in front of the head's name
// (the last such name when it stands several times), "" none.
const char *scope_head_qualifier(const char *name);
void scope_head_end();
// True when base (a name_tbl index) is a base of cls, or a base of one of
// its bases, as the class headers read so far name them.
bool scope_is_base(int cls, int base);
// Class base (a name) is a base of class cls: a Java anonymous class's.
void scope_add_base(const char *cls, const char *base);
// The name in the call tables of the class at level `level` of the
// parser's open levels (a namespace's without its mark): its own, but a
// C++ class nested in a class of the file being read whose name another
// class nested elsewhere in the file took first is "Outer::Inner" (each
// Iterator of two classes a class of its own).
void scope_level_owner(int level, char *out, size_t size);
// C++: the class (a name_tbl index) that the name `name` (a name_tbl
// index) names in the members of class cls of file src: cls itself when so
// named, else a class of the name nested in cls or in a class around it in
// that file, the innermost first; -1 none.
int scope_nested_class_of(int src, int cls, int name);
// C++: true when file src nests class cls (its name in the call tables)
// in another class.
bool scope_nests_class(int src, int cls);
// Java: class inner is nested in class outer in the file being read.
void scope_add_outer(const char *inner, const char *outer);
// Java: class cls of the file being read is a static one where it is
// nested ("static class", an enum, an interface or a record).
void scope_add_static_class(const char *cls);
// True when class cls (a name_tbl index) of file src is a static one.
bool scope_is_static_class(int src, int cls);
// The class that class cls (a name_tbl index) is nested in in file src,
// -1 none.
int scope_outer_of(int src, int cls);
// Java: class cls of the file being read (as the parser's levels stand
// when its declaration is read) has a field of the name declared with the
// type (and Java's type arguments kept: "Map<K, Foo> a" of type Map, "K,Foo").
void scope_add_field(const char *cls, const char *name, const char *type, const char *argument = "");
// Java: a declaration's type arguments kept as "First,Last" (or "Only")
// into name_tbl with each of their names: its index, -1 for "".
int scope_type_arguments(const char *text);
// Java: the type arguments kept (a name_tbl index) of the declaration of
// field name of class cls of the file being read, -1 none read.
int scope_field_argument(const char *cls, const char *name);
// Java: class cls of the file being read has the type parameter name
// after the one named before ("" none): the last so far ("class List<A>":
// a field of type A read through an object of a List<Foo> is a Foo).
void scope_add_class_param(const char *cls, const char *name, const char *before);
// The type (a name_tbl index) of field name of class cls of the file being
// read; with cls null, the one type of the file's fields of the name; -1
// none read (or two types).
int scope_field_type(const char *cls, const char *name);
// C++ and Java: function name of class cls ("" none, a namespace's name)
// of the file being read is declared to return type.
void scope_add_return(const char *cls, const char *name, const char *type);
// A receiver's step of the file being read after step prev (-1 none), with
// the type arguments kept of receiver_by_type's declared type (a name_tbl
// index, -1 none): its index, -1 when the table is full or value is -1.
int scope_add_step(int kind, int value, int prev, int argument = -1);
// A number that two steps share when they stand for one text (a.b, g()),
// -1 for no step.
int scope_step_key(int step);
// The relations of the file are stored: each receiver_call step's value
// becomes the call record of its relation (record_of, count relations).
void scope_steps_stored(const int32_t *record_of, int count);
// The type (name_tbl index) of the receiver whose last step is step, for
// call record `record` of file source whose caller's class is owner (-1
// none; java: the caller's language is Java), with the file that declares
// it in *type_src; scope_library_field when it is a library's object (a
// library's field, a library's method's result, an object of a library's
// class); -1 not known (a call record from record on is not linked yet, a
// field or return not read).
int scope_receiver_type(int step, int record, int source, int owner, bool java, int *type_src);
// Java: the package of file src (a name_tbl index), -1 none read.
int scope_file_package(int src);
// Java: the package of the project that a type named with it names
// (cls a name_tbl index: "a.b.C", "a.b.Outer.Inner"), -1 none.
int scope_type_package(int cls);
// Java: a type parameter's name read in the current file with its bound
// ("A extends B": a field of type A is a B).
void scope_add_type_bound(const char *name, const char *bound);
// C++: a template parameter's name read in the current file (no field
// declared with it as its type is kept).
void scope_add_type_param(const char *name);
// C++: true when the current file names a template parameter `name` in
// what it has read so far.
bool scope_type_param_named(const char *name);
// The type (name_tbl index) of field n of class cls of file src or of a
// class it is nested in, else (a class nested in none) of the file's
// fields of the name when they have one type; -1 none.
// java false: C++'s field n of class cls or of a base, in any file, first;
// java true: then a field of a base of the project, or
// scope_library_field when the class inherits a library's class (whose
// field it is).
const int scope_library_field = -2;
int scope_field_type_at(int src, int cls, int n, bool java);
// C++: the class of the project that type name n stands for: n itself
// when it is one, else the class its aliases name when they all name one
// ("using TestCase = TestSuite;"), else n.
int scope_aliased_class(int n);
// Java: true when class cls or a base of it names a base that no file
// read so far declares (a library's class, whose fields are not known).
bool scope_extends_library(int cls);
// Java's class named "Outer.Inner" (name_tbl index) in file src: Inner
// when src nests a class Inner in Outer, or when every file that nests a
// class Inner nests it in Outer; else the name as it is.
int scope_member_class(int src, int qual);
// Java's class named "Outer.Inner" (name_tbl index): the one file that
// nests a class Inner in a class Outer, with Inner in *inner; -1 none, or
// several such files.
int scope_nesting_file(int qual, int *inner);
// Java: true when file src imports the type cls (a name_tbl index) by its
// own name from a package no file of the project declares (the library's
// java.util.List, not the project's List).
bool scope_imports_library_type(int src, int cls);
// Java: true when class cls (a name_tbl index), the simple name that
// qualifies a static call in file src, is a library's: no file of the
// project declares a class of the name, or the file imports it by its name
// from a package no file declares (java.util.List).  A name that a file
// declares a class of (JCDiagnostic.Factory written as Factory too) is the
// library's only so imported; a dotted name is not judged here: false.
bool scope_static_library_class(int src, int cls);
// Java: true when a type's name (a name_tbl index) reads as a type
// variable's: one capital with digits or none after it (T, A, T2), never
// the name of a library's class.
bool scope_is_type_variable(int type);
// True when file src imports the static member of class cls ("import
// static p.Cls.member;" or "import static p.Cls.*;"), or a C++ file names
// it or its namespace cls in a "using" ("using a::member;", "using
// namespace a;").
bool scope_imports(int src, int cls, int member);
// Every table and watch empty, as at the start of a tree build.
int call_scope_reset();

#endif
