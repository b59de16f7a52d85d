// What a tree build learns from the token stream around its calls: the
// bases each class header names, a Java file's "import static" lines, a C++
// file's "using" lines and the class before "::" in a function head ("int
// A::make(" is A's make).
#ifndef VOK_ANALYSER_CALL_SCOPE_H
#define VOK_ANALYSER_CALL_SCOPE_H

const int scope_base_cap = 8192;    // class-base pairs of a build; more are not kept
const int scope_import_cap = 4096;  // "import static" and "using" names of a build; more are not kept
const int scope_outer_cap = 8192;   // Java classes nested in another of a build; more are not kept
const int scope_field_cap = 16384;  // Java fields of a build with their types; more are not kept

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
// type.
void scope_add_field(const char *cls, const char *name, const char *type);
// The type (a name_tbl index) of field name of class cls of the file being
// read; with cls null, the one type of the file's fields of the name; -1
// none read (or two types).
int scope_field_type(const char *cls, const char *name);
// C++: a template parameter's name read in the current file (no field
// declared with it as its type is kept).
void scope_add_type_param(const char *name);
// The type (name_tbl index) of field n of class cls of file src or of a
// class it is nested in, else (a class nested in none) of the file's
// fields of the name when they have one type; -1 none.
int scope_field_type_at(int src, int cls, int n);
// Java's class named "Outer.Inner" (name_tbl index) in file src: Inner
// when src nests a class Inner in Outer, or when every file that nests a
// class Inner nests it in Outer; else the name as it is.
int scope_member_class(int src, int qual);
// Java: true when file src imports the type cls (a name_tbl index) by its
// own name from a package no file of the project declares (the library's
// java.util.List, not the project's List).
bool scope_imports_library_type(int src, int cls);
// True when file src imports the static member of class cls ("import
// static p.Cls.member;" or "import static p.Cls.*;"), or a C++ file names
// it or its namespace cls in a "using" ("using a::member;", "using
// namespace a;").
bool scope_imports(int src, int cls, int member);
// Every table and watch empty, as at the start of a tree build.
int call_scope_reset();

#endif
