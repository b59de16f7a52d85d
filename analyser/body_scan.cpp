// Balanced groups and function bodies, with the side work of a body scan:
// call records of the tree build and the call marks of the listings.
#include "analyser/body_scan.h"

#include <cstdio>
#include <cstring>

#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/call_scope.h"
#include "analyser/calls.h"
#include "analyser/failures.h"
#include "analyser/lang_words.h"
#include "analyser/lexer.h"
#include "analyser/options.h"
#include "analyser/parser.h"
#include "analyser/preproc.h"
#include "analyser/report.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "analyser/wordattr.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/trace_log.h"

char param_names[param_cap][param_size];
int param_num;
int head_arity;
int head_varargs;
int head_defaults;
char prev_token[prev_token_size];
int prev_token_at;
bool prev_token_member;
int local_class_count;
bool group_cut;

namespace {

bool is_one(const char *token, int c) { return token[0] == c && token[1] == '\0'; }

// Java: a declaration's type arguments as they are kept, its first and its
// last ("K,V" of "Map<K, V>", "Foo" of "List<? extends Foo>"): name is the
// current argument's last name so far, after_comma true past the first
// argument.
void keep_type_argument(char *kept, size_t size, const char *name, bool after_comma)
{
    if (!after_comma) {
        copy_bounded(kept, size, name);
        return;
    }
    char first[64];
    const char *comma = strchr(kept, ',');  // a name's bytes hold no "," (no second byte is one)
    copy_span(first, sizeof first, kept, comma != nullptr ? static_cast<size_t>(comma - kept) : strlen(kept));
    format_text(kept, size, "%s,%s", first, name);
}

// True while a C file is read (C or Pro*C): it has no classes, qualifiers
// or overloads, so a tree build keeps nothing of them.
bool is_c_file() { return file_language() == file_lang_c; }

// "." "->" and "::": the name after one of them is a member (Java's "->"
// begins a lambda's body or a switch rule).
bool is_member_access(const char *token)
{
    const char c = token[0];
    if (c != '.' && c != ':' && c != '-') return false;  // most tokens: none of the three
    if (is_one(token, '.') || strcmp(token, "::") == 0) return true;
    return strcmp(token, "->") == 0 && file_language() != file_lang_java;
}

// True when the current token names a member: it stands right after ".",
// "->" or "::" (the previous token) and is no word of the language that a
// member cannot be named, or after "operator" that stood there.
bool follows_member_access()
{
    if (is_member_access(prev_token)) return !is_never_member(prev_token, cur_token, file_language());
    return prev_token_member && strcmp(prev_token, "operator") == 0;
}

// The access token before the last member name of a body and the name
// before that token (the class or namespace of "X::f", Java's "X.f"), or
// the name before the "<" of "X<T>::f"; "" after an expression.
char access_token[4];
char access_qual[prev_token_size];
char angle_owner[prev_token_size];
bool angle_std;  // C++: angle_owner was written std::X (the library's)
char access_type[prev_token_size];  // the declared class of the object before the access token, "" none read
char access_object[prev_token_size];  // the name of that object when no local declares it (a field's?), "" none
char access_argument[prev_token_size];  // Java: the type arguments kept of access_type's declaration, "" none
int closed_call = -1;  // the relation whose ")" is prev_token, -1 none
int closed_named = -1;  // C++: the name of the function of "f<T>(...)" whose ")" is prev_token, -1 none
int closed_operated = -1;  // C++: the receiver step of the operators' result of the group whose ")" is prev_token
char closed_cast[64];  // the class that the group whose ")" is prev_token casts to, "" none
// Java: the step of an object of a class not known: a lambda's parameter
// that no type declares, a field of it or what a call on it returns.
const int lambda_param_step = -2;
int access_step = -1;  // the object's last receiver step when neither names it (a.b.f(), g().f()), -1 none
bool outer_this;  // access_qual is X of Java's "X.this.f()": X's f
char anon_base[prev_token_size];  // the base of the Java anonymous class being read in a body, "" none
int anon_number;                   // its running number in the file's function
int caller_slot;  // the func_name slot of the function whose body holds the calls: 1 a method of that class
// Where prev_token stands in the class name after "new": a constructor of
// the class named last ("new a.Outer.Inner(" and "new N::O(" call Inner's
// and O's).
enum new_path_state {
    new_path_none,
    new_path_name,  // prev_token is a name of the path: a "(" calls its constructor
    new_path_dot,   // prev_token is a "." or "::" of the path
};
new_path_state after_new;

// The state of the token current now, when it becomes prev_token.
new_path_state next_new_path()
{
    if ((prev_token[0] == 'n' && strcmp(prev_token, "new") == 0) || after_new == new_path_dot) {
        return starts_name(cur_token) ? new_path_name : new_path_none;
    }
    return after_new == new_path_name && is_member_access(cur_token) ? new_path_dot : new_path_none;
}

bool declares_local(const char *name);

// True when prev_token, before the access token, may name what the member
// after it is looked up in: a name before "::" (not a statement's word),
// "this" or "super" before "." or "->", and in Java a name with a capital
// (a class) before ".".  A variable before "." or "->" makes a call on an
// object, whatever its name.
bool names_qualifier()
{
    if (!starts_name(prev_token)) return false;
    if (cur_token[0] == ':') return !is_statement_keyword(prev_token, file_language());  // return ::f()
    if (strcmp(prev_token, "this") == 0 || strcmp(prev_token, "super") == 0) return true;
    const char first = prev_token[0];
    // a local or a parameter hides a class of its name (CapturedType Si: Si.f() is a call on Si)
    return lang_mode == lang_java && !(first >= 'a' && first <= 'z') && first != '_' && !declares_local(prev_token);
}

// True when prev_token is "this" written after "X.".
bool is_outer_this() { return prev_token_member && strcmp(prev_token, "this") == 0 && access_qual[0] != '\0'; }

const char *declared_type_of(const char *name);
const char *declared_argument_of(const char *name);
int var_step_of(const char *name);
const char *constructed_class();
const char *returned_library_class();
const char *literal_cast_class();

// The receiver step of the object of the access before the current one
// (whose access_* still stand), -1 none: "this", a Java class's static
// fields, a declared type, a name no local declares or the steps before it.
int last_receiver_step()
{
    if (access_token[0] == ':' || outer_this) return -1;
    if (strcmp(access_qual, "this") == 0) return scope_add_step(receiver_this, 0, -1);
    if (access_qual[0] != '\0') {  // Java's X.f.g(): X's static field f; not a constant's (EMPTY.f)
        bool small = false;
        for (const char *p = access_qual + 1; *p != '\0' && !small; ++p) small = *p >= 'a' && *p <= 'z';
        const bool java_class = lang_mode == lang_java && access_qual[0] >= 'A' && access_qual[0] <= 'Z' && small;
        return java_class ? scope_add_step(receiver_by_type, intern_name(access_qual), -1) : -1;
    }
    if (access_type[0] != '\0') {
        const int argument = scope_type_arguments(access_argument);
        return scope_add_step(receiver_by_type, intern_name(access_type), -1, argument);
    }
    if (access_object[0] != '\0') return scope_add_step(receiver_object, intern_name(access_object), -1);
    return access_step;
}

// The receiver step of the object before the current "." or "->" when no
// declaration at hand names its type: a field of the object of the access
// before (a.b.f()), or the result of the call whose ")" is prev_token
// (g().f()); -1 none, lambda_param_step.  base: last_receiver_step's, read
// before the access state changed.
int receiver_step(int base)
{
    if (is_one(prev_token, ')') && closed_call >= 0 && closed_call < trig_num && trig[closed_call].link == link_unknown)
        return lambda_param_step;
    if (is_one(prev_token, ')') && closed_call >= 0) return scope_add_step(receiver_call, closed_call, -1);
    if (is_one(prev_token, ')') && closed_named >= 0) return scope_add_step(receiver_named, closed_named, -1);
    if (is_one(prev_token, ')')) return closed_operated;
    if (base == lambda_param_step && prev_token_member) return base;
    if (base < 0 || !prev_token_member || !starts_name(prev_token)) return -1;
    // a name no class declares yet keeps the steps after it (a library
    // pair's "second" before a project's field; a field of a class whose
    // file is read later)
    return scope_add_step(receiver_field, intern_name(prev_token), base);
}

// The declared class of the object before the current "." or "->":
// a local's or a parameter's, or the class of "new X(...)"; else its
// receiver steps (base: last_receiver_step's), a Java var's those of the
// call that initialized it.
void note_object_type(int base)
{
    access_type[0] = access_object[0] = access_argument[0] = '\0';
    access_step = -1;
    if (access_qual[0] != '\0' || cur_token[0] == ':') return;
    const char *type = nullptr;
    if (is_one(prev_token, ')')) type = closed_cast[0] != '\0' ? closed_cast : constructed_class();
    if (is_one(prev_token, ']') && closed_cast[0] != '\0') type = closed_cast;  // a[i].f(): an element's
    if (is_one(prev_token, ')') && type == nullptr) type = literal_cast_class();
    if (is_one(prev_token, ')') && type == nullptr) type = returned_library_class();
    else if (lang_mode == lang_java && strcmp(prev_token, "class") == 0) type = "java.lang.Class";  // X.class
    else if (lang_mode == lang_java && prev_token[0] == '"') type = "java.lang.String";  // "a".equals(s)
    else if (starts_name(prev_token) && !prev_token_member) type = declared_type_of(prev_token);
    if (type != nullptr && starts_name(prev_token) && !prev_token_member && lang_mode == lang_java)
        copy_bounded(access_argument, sizeof access_argument, declared_argument_of(prev_token));
    if (type != nullptr && type[0] == '\0') access_step = var_step_of(prev_token);
    if (type != nullptr) copy_bounded(access_type, sizeof access_type, type);
    else if (starts_name(prev_token) && !prev_token_member) copy_buffer(access_object, sizeof access_object, prev_token);
    else access_step = receiver_step(base);
}

// Java's X.class.cast(o): X, and the relation its call of cast is (the
// next one recorded after the class literal's "."), -1 none.
char class_literal[prev_token_size];
int class_literal_call = -1;

// Notes X of a class literal before its "." (access_qual still X's).
void note_class_literal()
{
    if (lang_mode != lang_java || !prev_token_member || access_qual[0] == '\0') return;
    if (strcmp(prev_token, "class") != 0) return;
    copy_buffer(class_literal, sizeof class_literal, access_qual);
    class_literal_call = trig_num;
}

// The class that the call that prev_token closes casts its argument to:
// X of X.class.cast(o), null none.
const char *literal_cast_class()
{
    if (closed_call < 0 || closed_call != class_literal_call || closed_call >= trig_num) return nullptr;
    const trig_rec &t = trig[closed_call];
    return t.arity == 1 && strcmp(name_at(t.callee), "cast") == 0 ? class_literal : nullptr;
}

// In a tree build: keeps what a member call's link reads, at the token
// after prev_token.
void note_access()
{
    const char c = cur_token[0];
    if (c != '.' && c != '-' && c != ':' && c != '<') return;  // the common case: no access token
    if (is_member_access(cur_token)) {
        // a.b.f(): the steps to a come from the access before b's
        const bool chained = prev_token_member && cur_token[0] != ':' && starts_name(prev_token);
        const int base = chained ? last_receiver_step() : -1;
        copy_buffer(access_token, sizeof access_token, cur_token);
        note_class_literal();
        outer_this = is_outer_this();
        if (outer_this) return;  // X stays the qualifier
        if (is_one(prev_token, '>')) copy_buffer(access_qual, sizeof access_qual, angle_owner);
        else if (names_qualifier()) copy_buffer(access_qual, sizeof access_qual, prev_token);
        else access_qual[0] = '\0';
        note_object_type(base);
    } else if (is_one(cur_token, '<') && starts_name(prev_token)) {
        copy_buffer(angle_owner, sizeof angle_owner, prev_token);
        angle_std = prev_token_member && strcmp(access_token, "::") == 0 && strcmp(access_qual, "std") == 0;
    }
}

// True when word is one of words (the first two letters compared before
// the rest: most tokens go at once).
template <size_t N>
bool is_one_of(const char *word, const char *const (&words)[N])
{
    for (const char *w : words) {
        if (w[0] == word[0] && w[1] == word[1] && strcmp(word, w) == 0) return true;
    }
    return false;
}

// Words an expression may follow: a name before "(" after one of them is
// a call, after any other name a declaration ("std::string s(p);", a local
// class's "void run() {").  Picked by the first letter: most names go at
// once, the others compare with a word or three.
bool is_expression_word(const char *word)
{
    const auto same = [word](const char *w) { return word[1] == w[1] && strcmp(word, w) == 0; };
    bool found = false;
    switch (word[0]) {  // the first letters of the words and of the statement keywords
    case 'a': found = same("alignof"); break;
    case 'c': found = same("co_return") || same("co_await") || same("co_yield"); break;
    case 'd': found = same("delete") || same("decltype"); break;
    case 'e': found = same("emit"); break;
    case 'n': found = same("new") || same("noexcept"); break;
    case 'o': found = same("operator"); break;
    case 't': found = same("typeid") || same("typedef"); break;  // typedef MACRO(T) Name;
    case 'y': found = same("yield"); break;
    case 'Q': return same("Q_EMIT");
    case 'b': case 'f': case 'g': case 'i': case 'r': case 's': case 'w': break;
    default: return false;
    }
    return found || is_statement_keyword(word, file_language());
}

bool type_before_prev;    // C++ and Java: the token before prev_token names a type (not read in C)
bool colons_before_prev;  // C++ and Java: the token before prev_token is "::"


const int type_name_size = 64;
char param_types[param_cap][type_name_size];  // the declared type of each of param_names, "" none read
char param_elements[param_cap][type_name_size];  // C++: the element class of an indexed container's, Java: the
                                                 // type arguments kept (keep_type_argument), "" none

// Words written before a declared name that name no type of it.
bool is_type_modifier(const char *word)
{
    static const char *const words[] = {"const", "volatile", "final", "struct", "class", "enum", "union",
                                        "typename", "register", "mutable", "constexpr", "static", "instanceof"};
    return is_one_of(word, words);
}

// The locals of the body being read with the type they are declared with
// ("Foo f = ...;", "const std::string &s(...)", "for (Foo f : fs)").
struct declared_local {
    char name[type_name_size];
    char type[type_name_size];
    char element[type_name_size];  // C++: an indexed container's element class, Java: its type arguments kept
    int step;  // Java's "var x = g();": the receiver step of g's result, -1 none, lambda_param_step
};
const int local_cap = 256;  // more are not kept: calls on them keep the look-up by name
declared_local locals[local_cap];
int local_num;
char decl_type[type_name_size];  // the type prev_token is declared with when it may be a declared name, "" none
bool decl_inferred;              // prev_token may be a name declared with var or auto (no type: no field's)
bool decl_ref_inferred;          // C++: prev_token may be a name declared "auto &" or "auto *"
char star_type[type_name_size];  // C++: the type before the "*" or "&" that prev_token is
bool star_inferred;              // C++: "auto" stands before the "*" or "&" that prev_token is
int open_angles;                 // "<" after a name not closed yet in the statement
char decl_owner[type_name_size];  // the type before the outermost of them: Box of "Box<Item<int>>"
char decl_pointee[type_name_size];  // C++: its first type argument when it is a smart pointer, "" none
bool decl_pointee_done;             // a "," came after that argument
char decl_element[type_name_size];  // C++: its first type argument when it is an indexed container; Java: its
                                    // first and last (keep_type_argument), "" none
char dotted_name[type_name_size];  // Java: the dotted name prev_token ends ("a.b.C"), "" none
bool closes_type;                // prev_token is the ">" that closes them: "List<String>"

// Adds a local; false when the table is full (it is not kept).
bool add_local(const char *name, const char *type, const char *element = "")
{
    if (local_num >= local_cap) return false;
    copy_bounded(locals[local_num].name, type_name_size, name);
    copy_bounded(locals[local_num].type, type_name_size, type);
    copy_bounded(locals[local_num].element, type_name_size, element);
    locals[local_num].step = -1;
    ++local_num;
    return true;
}

// Java's "var x = ...;" whose initializer is being read: the local, -1
// none; the groups open in it; whether it is one call's result so far (no
// operator outside its groups: "var x = a.g(b);", not "a.g() + 1").
int var_local = -1;
int var_groups;
bool var_plain;

// The local declared last is a var whose initializer comes.
void begin_var_initializer()
{
    var_local = local_num - 1;
    var_groups = 0;
    var_plain = true;
}

// The current token of a var's initializer: at its ";" the local takes the
// receiver step of the call whose ")" ends it, when it is one call's result.
void follow_var_initializer()
{
    if (var_local < 0 || var_local >= local_num || cur_token[0] == '=') return;
    const char c = cur_token[1] == '\0' ? cur_token[0] : '\0';
    if (c == '(' || c == '[' || c == '{') {
        ++var_groups;
    } else if (c == ')' || c == ']' || c == '}') {
        if (--var_groups < 0) var_local = -1;
    } else if (c == ';' && var_groups == 0) {
        if (var_plain && is_one(prev_token, ')') && closed_call >= 0)
            locals[var_local].step = scope_add_step(receiver_call, closed_call, -1);
        var_local = -1;
    } else if (var_groups == 0 && !starts_name(cur_token) && c != '.' && cur_token[0] != '<' && cur_token[0] != '>') {
        var_plain = false;  // an operator: the value is not the call's result
    }
}

// The receiver step of the latest local of the name when it is a var
// initialized by a call's result or C++'s range-for variable over a
// field, lambda_param_step for a lambda's parameter of a type not known,
// -1 none.
int var_step_of(const char *name)
{
    for (int i = local_num - 1; i >= 0; --i) {
        if (strcmp(locals[i].name, name) == 0) return locals[i].type[0] == '\0' ? locals[i].step : -1;
    }
    return -1;
}

// The type a name is declared with in the body or its head (the latest
// declaration of the name: "" for one whose type is inferred), else the
// field of the name of the class or of a class it is nested in, or of the
// file's fields of the name when they have one type, as read so far (C++
// and Java); null none read.
const char *declared_type_of(const char *name)
{
    for (int i = local_num - 1; i >= 0; --i) {
        if (strcmp(locals[i].name, name) == 0) return locals[i].type;
    }
    for (int i = 0; i < param_num && i < param_cap; ++i) {
        if (param_types[i][0] != '\0' && strcmp(param_names[i], name) == 0) return param_types[i];
    }
    if (is_c_file()) return nullptr;
    const int innermost = class_depth < class_cap ? class_depth : class_cap;
    for (int k = innermost; k >= 1; --k) {
        const int type = scope_field_type(class_stack[k].name, name);
        if (type >= 0) return name_at(type);
    }
    // a field of another class of the file, unless its own may inherit one of the name
    if (lang_mode == lang_java && innermost >= 1 && scope_extends_library(name_index(class_stack[innermost].name)))
        return nullptr;
    const int type = scope_field_type(nullptr, name);
    return type >= 0 ? name_at(type) : nullptr;
}

// Java: the type arguments kept of the declaration of a name in the body,
// its head or a field of the class or of a class it is nested in
// ("List<Foo> a": "Foo"; "Map<K, V> m": "K,V"), "" none read.
const char *declared_argument_of(const char *name)
{
    for (int i = local_num - 1; i >= 0; --i) {
        if (strcmp(locals[i].name, name) == 0) return locals[i].element;
    }
    for (int i = 0; i < param_num && i < param_cap; ++i) {
        if (param_types[i][0] != '\0' && strcmp(param_names[i], name) == 0) return param_elements[i];
    }
    const int innermost = class_depth < class_cap ? class_depth : class_cap;
    for (int k = innermost; k >= 1; --k) {
        if (scope_field_type(class_stack[k].name, name) < 0) continue;
        const int argument = scope_field_argument(class_stack[k].name, name);
        return argument >= 0 ? name_at(argument) : "";
    }
    return "";
}

// True when a local or a parameter of the body is declared with the name.
bool declares_local(const char *name)
{
    for (int i = local_num - 1; i >= 0; --i) {
        if (strcmp(locals[i].name, name) == 0) return true;
    }
    for (int i = 0; i < param_num && i < param_cap; ++i) {
        if (strcmp(param_names[i], name) == 0) return true;
    }
    return false;
}

// Java's field declarations ("private Foo f;", "Map<K, V> m = ...;", "int
// a, b;"), watched token by token outside the bodies (the parser's levels
// may open and close later than their tokens come): the last name and the
// type before it.
struct field_watch {
    char type[type_name_size];  // the type of the name in last
    char last[type_name_size];  // the last name read
    char angle_type[type_name_size];  // the name before the outermost open "<"
    char pointee[type_name_size];     // C++: the class a smart pointer's "<...>" names, "" none
    bool pointee_done;                // its first type argument is read (a "," came)
    char argument[type_name_size];       // Java: the type arguments of the "<...>" read last, kept; C++: a
                                         // library container's element class (is_sequence_container)
    char last_argument[type_name_size];  // that of the type in last, "" none
    char type_argument[type_name_size];  // that of the type in type, "" none
    int groups;                 // "(" open: a head's parameters, an annotation's arguments
    int angles;                 // "<" open
    bool initializer;           // after "=": up to the ";"
    bool after_dot;             // the last token was "."
    bool after_close;           // the last token was a ")" that closed the groups
    bool after_mark;            // C++: the last token was a declarator's "*", "&" or "&&"
    bool array;                 // Java: "[" after the name in last: it is an array's type
    bool after_colons;          // C++: the last token was "::"
    bool qualified;             // C++: the name in last came after "::" (of the class in qual)
    bool param_word;            // the last token was "typename" or "class" in angles: a template parameter follows
    bool static_word;           // Java: "static" stands among the modifiers read last
    bool static_class_next;     // Java: the name of a static nested class follows
    char qual[type_name_size];  // C++: the name before the last "::"
};
field_watch field;

void forget_field_words()
{
    field.type[0] = field.last[0] = field.type_argument[0] = field.last_argument[0] = '\0';
    field.angles = 0;
    field.qualified = field.array = false;
}

bool is_field_modifier(const char *word)
{
    static const char *const words[] = {"private", "protected", "public", "static", "final", "transient",
                                        "volatile", "virtual", "inline", "explicit", "friend", "extern"};
    return is_one_of(word, words);
}

int closed_angles();

// Words that begin what declares no field (up to a ";" or "{"): imports,
// class headers, a head's throws.
bool is_no_field_word(const char *word)
{
    static const char *const words[] = {"package", "import", "class", "interface", "enum", "record",
                                        "extends", "implements", "permits", "throws"};
    return is_one_of(word, words);
}

// C++: a word after a "*" that qualifies the pointer, not its name.
bool is_pointer_qualifier(const char *word) { return strcmp(word, "const") == 0 || strcmp(word, "volatile") == 0; }

// Java: a class's modifier word, as it may stand before "class".
bool is_class_modifier(const char *word)
{
    return is_field_modifier(word) || strcmp(word, "abstract") == 0 || strcmp(word, "sealed") == 0 ||
           strcmp(word, "strictfp") == 0;
}

// Java: "static class X", and "enum X", "interface X" or "record X" inside
// a class, make X a static class of the file.
void watch_static_class()
{
    static const char *const headers[] = {"class", "enum", "interface", "record"};
    const bool header = is_one_of(cur_token, headers);
    if (header) {  // read again after the parser's look-ahead: the name still follows
        field.static_class_next = field.static_class_next || field.static_word || cur_token[0] != 'c';
        field.static_word = false;
    } else if (field.static_class_next) {
        field.static_class_next = false;
        if (starts_name(cur_token) && class_depth > 0) scope_add_static_class(cur_token);
    } else {
        field.static_word = strcmp(cur_token, "static") == 0 || (field.static_word && is_class_modifier(cur_token));
    }
}

// The class of a member declared at the current token: the class before
// "::" in front of its name, else the innermost open level (a namespace
// by its name).
const char *member_owner()
{
    if (field.qualified) return field.qual;
    const int level = class_depth <= class_cap ? class_depth : class_cap;
    static char owner[trig_word_size];
    owner[0] = '\0';
    if (level > 0) scope_level_owner(level, owner, sizeof owner);
    return owner;
}

// C++: "::" and the declarators "*" "&" "&&" keep the words of a
// declaration: true when the token is one of them (kept in field).
bool keeps_cpp_declaration(char c)
{
    if (file_language() != file_lang_cpp || field.angles > 0 || field.initializer || field.groups > 0) return false;
    if (strcmp(cur_token, "::") == 0) {
        copy_buffer(field.qual, sizeof field.qual, field.last);
        field.after_colons = true;
        return true;
    }
    field.after_mark = (c == '*' || c == '&') && (cur_token[1] == '\0' || strcmp(cur_token, "&&") == 0);
    return field.after_mark;
}

// C++: a class template whose "->" reaches the object of its first type
// argument (std::shared_ptr<Foo> p: p->f() is Foo's f).
bool is_smart_pointer(const char *name)
{
    static const char *const words[] = {"shared_ptr", "unique_ptr", "weak_ptr", "auto_ptr", "scoped_ptr",
                                        "linked_ptr"};
    if (file_language() != file_lang_cpp) return false;
    return is_one_of(name, words);
}

// C++: a library's class template of one element type, its first type
// argument, whose elements a range-for walks and whose "[]" gives one
// (std::vector<Foo> v: v[i].f() is Foo's f).
bool is_sequence_container(const char *name)
{
    static const char *const words[] = {"vector", "deque", "array", "list", "forward_list", "set", "multiset",
                                        "unordered_set", "unordered_multiset"};
    if (file_language() != file_lang_cpp) return false;
    const char *colons = strstr(name, "::");
    for (; colons != nullptr; colons = strstr(name, "::")) name = colons + 2;  // std::vector: vector
    return is_one_of(name, words);
}

// Java's type parameters of a class header ("class Env<A extends B>") or
// a generic method ("<T extends B> T get()"): a bounded one goes to the
// call tables with its bound (a field or a return of its type is one of
// the bound's class); an unbounded one is no class of the project.
struct type_param_watch {
    int depth;         // "<" open in the parameters, 0 none
    bool expect;       // a parameter's name comes next
    bool bound;        // the bound's name comes next (after "extends")
    bool header_word;  // the last token was "class", "interface" or "record"
    bool header_name;  // the last token was the name after one of them
    char name[type_name_size];  // the parameter read last
    char cls[type_name_size];   // the class whose header's parameters are read, "" a method's
    int index;                  // the class's parameters read so far
};
type_param_watch type_params;

void watch_type_params(char c, bool one)
{
    type_param_watch &w = type_params;
    const bool opens = one && c == '<' && (w.header_name || (field.last[0] == '\0' && !field.initializer));
    if (opens && w.depth == 0) {
        if (!w.header_name) w.cls[0] = '\0';
        w.index = 0;
    }
    w.header_name = w.header_word && starts_name(cur_token);
    if (w.header_name) copy_buffer(w.cls, sizeof w.cls, cur_token);
    static const char *const headers[] = {"class", "interface", "record"};
    w.header_word = is_one_of(cur_token, headers);
    if (w.depth == 0) {
        if (opens) w.depth = 1;
        w.expect = opens;
        return;
    }
    if (one && c == '<') ++w.depth;
    else if (c == '>') w.depth -= closed_angles();
    else if (one && c == ',' && w.depth == 1) w.expect = true;
    else if (starts_name(cur_token) && w.expect && w.cls[0] != '\0')
        scope_add_class_param(w.cls, cur_token, w.index++ > 0 ? w.name : "");  // the last one so far
    if (starts_name(cur_token) && w.expect) copy_buffer(w.name, sizeof w.name, cur_token);
    else if (starts_name(cur_token) && w.bound) scope_add_type_bound(w.name, cur_token);
    w.bound = w.depth == 1 && strcmp(cur_token, "extends") == 0;
    if (starts_name(cur_token)) w.expect = false;
    if (w.depth < 0 || (one && (c == '{' || c == ';' || c == '('))) w.depth = 0;
}

// True when the current token is the one watched last, read again at its
// place by the parser's look-ahead ("Env<A>": its "<" twice).
bool watched_before()
{
    static int line = -1;
    static int col = -1;
    static char last[8];
    const bool again = line_index == line && column == col && strncmp(last, cur_token, sizeof last - 1) == 0 &&
                       strlen(cur_token) < sizeof last;
    line = line_index;
    col = column;
    memcpy(last, cur_token, sizeof last);  // compared up to 7 bytes: no end needed
    return again;
}

void watch_field_token()
{
    if (watched_before()) return;
    if (file_language() == file_lang_java) watch_static_class();
    const char c = cur_token[0];
    const bool one = c != '\0' && cur_token[1] == '\0';
    const bool after_dot = field.after_dot;
    const bool after_colons = field.after_colons;
    const bool after_close = field.after_close;
    const bool after_mark = field.after_mark;
    field.after_dot = one && c == '.';
    field.after_colons = field.after_mark = false;
    field.after_close = one && c == ')' && field.groups == 1;
    if (file_language() == file_lang_java) watch_type_params(c, one);
    if (keeps_cpp_declaration(c)) return;
    if (one && (c == '{' || c == '}' || (c == ';' && field.groups > 0))) {
        // a ";" ends a declaration whatever "(" the parser's look-ahead read
        // without its ")" (an initializer's call stepped over as a group)
        forget_field_words();
        field.groups = 0;
        field.initializer = false;
    } else if (one && c == '(') {
        // a function's head: its declared return type
        if (field.groups++ == 0 && !field.initializer && field.angles == 0 && field.type[0] != '\0')
            scope_add_return(member_owner(), field.last, field.type);
    } else if (one && c == ')') {
        if (field.groups > 0) {
            --field.groups;
        } else {  // a head's parameters whose "(" the parser's look-ahead read unwatched: no field's words
            forget_field_words();
            field.initializer = true;
        }
    } else if (field.groups > 0) {
        return;
    } else if (one && c == ':' && after_close) {
        forget_field_words();
        field.initializer = true;  // C++: a constructor's initializers, up to its body
    } else if (field.angles > 0 && starts_name(cur_token) && !field.initializer) {
        if (field.param_word) scope_add_type_param(cur_token);
        if (field.angles == 1 && !field.pointee_done && is_smart_pointer(field.angle_type))
            copy_buffer(field.pointee, sizeof field.pointee, cur_token);  // std::shared_ptr<a::Foo>: Foo
        if (field.angles == 1 && file_language() == file_lang_java)  // Map<K, ? extends Foo>: K,Foo
            keep_type_argument(field.argument, sizeof field.argument, cur_token, field.pointee_done);
        else if (field.angles == 1 && !field.pointee_done && is_sequence_container(field.angle_type) &&
                 !is_type_modifier(cur_token))
            copy_buffer(field.argument, sizeof field.argument, cur_token);  // std::vector<const a::Foo *>: Foo
        field.param_word = strcmp(cur_token, "typename") == 0 || strcmp(cur_token, "class") == 0;
    } else if (one && (c == ';' || c == '=' || c == ',')) {
        if (!field.initializer && field.angles == 0 && field.type[0] != '\0' && field.last[0] != '\0') {
            scope_add_field(member_owner(), field.last, field.type, field.type_argument);
        }
        if (c == '=') field.initializer = true;
        if (c == ';') {
            field.initializer = false;
            forget_field_words();
        }
        if (c == ',') field.last[0] = '\0';  // int a, b: b's type is a's
        if (c == ',' && field.angles == 1) field.pointee_done = true;
    } else if (field.initializer) {
        return;
    } else if (is_no_field_word(cur_token)) {
        forget_field_words();
        field.initializer = true;  // up to its ";" or "{": no field's words
        return;
    } else if (one && c == '<') {
        if (field.angles++ == 0) {
            copy_buffer(field.angle_type, sizeof field.angle_type, field.last);
            field.pointee[0] = field.argument[0] = '\0';
            field.pointee_done = false;
        }
    } else if (c == '>' && field.angles > 0) {
        field.angles -= closed_angles();
        if (field.angles <= 0) {
            field.angles = 0;
            const bool pointer = field.pointee[0] != '\0';  // unique_ptr<Foo, D>: Foo
            copy_buffer(field.last, sizeof field.last, pointer ? field.pointee : field.angle_type);
            if (is_smart_pointer(field.argument)) field.argument[0] = '\0';  // its elements' class is not read
            copy_buffer(field.last_argument, sizeof field.last_argument, field.argument);
        }
    } else if (field.angles == 0 && after_mark && is_pointer_qualifier(cur_token)) {
        field.after_mark = true;  // S* const p
    } else if (one && c == '[' && field.angles == 0 && field.last[0] != '\0' && file_language() == file_lang_java) {
        field.array = true;  // Foo[] a: an array of Foo (the parser may step over the brackets unwatched)
    } else if (field.angles == 0 && after_dot && field.last[0] != '\0' && starts_name(cur_token)) {
        char outer[type_name_size];  // Outer.Inner and java.util.List, named whole
        copy_buffer(outer, sizeof outer, field.last);
        format_text(field.last, sizeof field.last, "%s.%s", outer, cur_token);
    } else if (field.angles == 0 && starts_name(cur_token) && !is_field_modifier(cur_token)) {
        if (strcmp(cur_token, field.last) == 0) return;  // the parser's look-ahead read it again
        if (field.last[0] != '\0' && !after_colons) {
            if (field.array) format_text(field.type, sizeof field.type, "%s[]", field.last);
            else copy_buffer(field.type, sizeof field.type, field.last);
            copy_bounded(field.type_argument, sizeof field.type_argument, field.array ? "" : field.last_argument);
        }
        field.last_argument[0] = '\0';
        field.array = false;
        field.qualified = after_colons;  // std::string: the type's name; A::f: A's member
        copy_buffer(field.last, sizeof field.last, cur_token);
    } else if (field.angles == 0 && !starts_name(cur_token) && c != '@' && c != '[' && c != ']' && c != '.') {
        forget_field_words();  // no declaration of a field
    }
}

// A word that declares a name without its type: Java's var, C++'s auto.
bool is_inferred_type(const char *word) { return strcmp(word, "var") == 0 || strcmp(word, "auto") == 0; }

// The angles the current token closes: ">" ">>" or ">>>", 0 for ">=".
int closed_angles()
{
    int n = 0;
    while (cur_token[n] == '>') ++n;
    return cur_token[n] == '\0' ? n : 0;
}

// Java: the dotted name that the current token ends, as it becomes
// prev_token.
void note_dotted_name()
{
    if (dotted_name[0] == '\0' && !is_one(cur_token, '.')) return;  // the common case: no dotted name
    const size_t n = strlen(dotted_name);
    if (starts_name(cur_token) && n > 0 && dotted_name[n - 1] == '.') {
        copy_buffer(dotted_name + n, sizeof dotted_name - n, cur_token);
    } else if (is_one(cur_token, '.') && starts_name(prev_token)) {
        if (n == 0) copy_buffer(dotted_name, sizeof dotted_name, prev_token);  // a.b: its first name
        const size_t m = strlen(dotted_name);
        copy_bounded(dotted_name + m, sizeof dotted_name - m, ".");
    } else {
        dotted_name[0] = '\0';
    }
}

// The type named by prev_token: Java's "Outer.Inner" and "java.util.List"
// whole (a class of that name in another class than the project's one of
// the name alone: BaseCalendar.Date, not Date) and C++'s "ns::T" by its
// last name.
void declared_type_name(char *out, size_t size)
{
    const char q = access_qual[0];
    if (file_language() == file_lang_java && prev_token_member && dotted_name[0] >= 'a' && dotted_name[0] <= 'z') {
        copy_buffer(out, size, dotted_name);  // java.util.List: the library's, whatever the project names List
    } else if (file_language() == file_lang_java && prev_token_member && q >= 'A' && q <= 'Z') {
        format_text(out, size, "%s.%s", access_qual, prev_token);
    } else {
        copy_buffer(out, size, prev_token);
    }
}

// A declaration's list of names ("Str key, value;", "Foo a(1, 2), *b;"):
// a name after a comma of the list is declared with the first one's type.
struct declarator_list {
    char type[type_name_size];  // the first name's type ("" with var or auto)
    int groups;                 // "(" "[" "{" open since the first name
    bool open;                  // a list is being read
    bool comma;                 // the current token is a comma of it
};
declarator_list decl_list;

// How far the range of a for-each is read: a name alone ("fs"), or a
// field's after "this" ("this->fs", Java's "this.fs"), else anything.
enum range_reading : uint8_t {
    range_start,   // no token yet
    range_this,    // "this"
    range_access,  // "this" and its "->" or "."
    range_named,   // the name: the range so far
    range_other,
};

// The variable of a for-each ("for (Foo f : fs)"), declared when the ")"
// of its head comes: its expression is read in the scope around it.
struct pending_local {
    char name[type_name_size];
    char type[type_name_size];
    int groups;  // "(" and "{" open since its ":"
    bool open;
    bool inferred;  // declared with auto or var: of the class of its range's elements
    bool kept;      // a local even when that class is not known ("auto x", not "auto &x")
    range_reading range_at;
    bool range_field;  // the range is written after "this"
    char range[type_name_size];  // the range's name
};
pending_local each_local;

// The current token of the range of the for-each head being read.
void follow_range()
{
    pending_local &e = each_local;
    const bool name = starts_name(cur_token) && !is_expression_word(cur_token);
    switch (e.range_at) {
    case range_start:
        e.range_at = strcmp(cur_token, "this") == 0 ? range_this : name ? range_named : range_other;
        e.range_field = false;
        if (e.range_at == range_named) copy_bounded(e.range, sizeof e.range, cur_token);
        return;
    case range_this:
        e.range_at = is_member_access(cur_token) && cur_token[0] != ':' ? range_access : range_other;
        return;
    case range_access:
        e.range_at = name ? range_named : range_other;
        e.range_field = true;
        copy_bounded(e.range, sizeof e.range, cur_token);
        return;
    default: e.range_at = range_other;
    }
}

// Java: a type whose elements a for-each walks are of its one type
// argument: a library's collection, by its name or java.util's.
bool is_java_collection(const char *type)
{
    static const char *const words[] = {"List", "ArrayList", "LinkedList", "Set", "HashSet", "LinkedHashSet",
                                        "TreeSet", "SortedSet", "NavigableSet", "Collection", "Iterable"};
    const char *library = "java.util.";
    const size_t n = strlen(library);
    if (strncmp(type, library, n) == 0) type += n;
    return is_one_of(type, words);
}

// C++: the element class of the library's container (std::vector<Foo>) or
// of the array a local or a parameter of the name is declared as, "" none
// read.
const char *container_element_of(const char *name)
{
    for (int i = local_num - 1; i >= 0; --i) {
        if (strcmp(locals[i].name, name) == 0) return locals[i].element;
    }
    for (int i = 0; i < param_num && i < param_cap; ++i) {
        if (strcmp(param_names[i], name) == 0) return param_elements[i];
    }
    return "";
}

// The class of the elements of the range of the for-each being read, as
// the declaration of the local, parameter or (Java) field it names tells
// it: a library's container's type argument, an array's element; "" not
// known here (C++'s field: when the calls link).
void range_element(char *out, size_t size)
{
    out[0] = '\0';
    const pending_local &e = each_local;
    if (e.range_at != range_named) return;
    if (lang_mode == lang_java) {
        if (e.range_field && declares_local(e.range)) return;  // this.fs: a field a local hides here
        const char *type = declared_type_of(e.range);
        const size_t n = type != nullptr ? strlen(type) : 0;
        const char *argument = declared_argument_of(e.range);
        // a name's bytes hold no "," (no second byte is one)
        const bool one_argument = strchr(argument, ',') == nullptr;
        if (n > 2 && strcmp(type + n - 2, "[]") == 0) copy_span(out, size, type, n - 2);
        else if (n > 0 && is_java_collection(type) && one_argument) copy_bounded(out, size, argument);
        return;
    }
    if (e.range_field || !declares_local(e.range)) return;
    const char *element = container_element_of(e.range);
    if (!is_smart_pointer(element) && !scope_type_param_named(element)) copy_bounded(out, size, element);
}

// C++: true when the range of the for-each being read names a field of
// the caller's class ("fs", "this->fs").
bool ranges_over_field()
{
    const pending_local &e = each_local;
    return file_language() == file_lang_cpp && e.range_at == range_named && (e.range_field || !declares_local(e.range));
}

// The variable of the for-each, at the ")" of its head: of its declared
// type, or with auto or var of the class of its range's elements where
// that is known (C++: a field's by a receiver step); one declared "auto &x"
// or "auto *x" whose class is not known is no local.
void declare_each_local()
{
    const pending_local &e = each_local;
    char element[type_name_size] = "";
    if (e.inferred) range_element(element, sizeof element);
    if (element[0] != '\0') {
        add_local(e.name, element);
    } else if (e.inferred && ranges_over_field()) {
        const int step = scope_add_step(receiver_element, intern_name(e.range), -1);
        if (add_local(e.name, "")) locals[local_num - 1].step = step;
    } else if (!e.inferred || e.kept) {
        add_local(e.name, e.type);
    }
}

// The current token in a for-each head whose variable waits.
void follow_each_head(char c)
{
    if (!each_local.open) return;
    const bool closes = c == ')' && cur_token[1] == '\0' && each_local.groups == 0;
    if (!closes) follow_range();
    if (cur_token[1] != '\0') return;
    if (c == '(' || c == '{') {
        ++each_local.groups;  // for (S s : new S[] { a, b })
    } else if (closes) {
        declare_each_local();
        each_local.open = false;
    } else if ((c == ';' || c == '}') && each_local.groups == 0) {
        each_local.open = false;  // no for-each head
    } else if (c == ')' || c == '}') {
        --each_local.groups;
    }
}

// The current token in the list being read: its groups, its commas, its
// end at its ";" or at the close of the group it stands in.
void follow_declarator_list(char c)
{
    decl_list.comma = false;
    if (!decl_list.open || cur_token[1] != '\0') return;
    if (c == '(' || c == '[' || c == '{') ++decl_list.groups;
    else if (c == ')' || c == ']' || c == '}') decl_list.open = --decl_list.groups >= 0;
    else if (c == ';') decl_list.open = decl_list.groups > 0;
    else if (c == ',') decl_list.comma = decl_list.groups == 0 && open_angles == 0;
}

// A name declared at the current token ("=" "," "(" "{" after it) may
// begin a list.
void begin_declarator_list(char c)
{
    if (c != '=' && c != ',' && c != '(' && c != '{') return;
    copy_buffer(decl_list.type, sizeof decl_list.type, decl_type);
    decl_list.groups = c == '(' || c == '{' ? 1 : 0;
    decl_list.open = true;
    decl_list.comma = c == ',';
}

// Before the current token becomes prev_token: a declared name before it
// goes into locals, and the type of the current token is kept when it may
// be a declared name (after a type's name, "Type<...>", or C++'s "Type *");
// prev_names_type: prev_token is a name and no word an expression follows.
void note_declaration(bool prev_names_type)
{
    const char c = cur_token[0];
    const bool prev_closes_type = closes_type;
    closes_type = false;
    if (c == '<' && cur_token[1] == '\0' && starts_name(prev_token)) {
        if (open_angles++ == 0) {  // Map of Map<K, List<V>>; Map.Entry and java.util.List whole
            declared_type_name(decl_owner, sizeof decl_owner);
            decl_pointee[0] = decl_element[0] = '\0';
            decl_pointee_done = false;
        }
    } else if (c == '>' && open_angles > 0) {
        open_angles -= closed_angles();
        closes_type = open_angles <= 0;
        if (open_angles < 0) open_angles = 0;
    } else if ((c == ';' || c == '{' || c == '}') && cur_token[1] == '\0') {
        open_angles = 0;
    } else if (open_angles == 1 && file_language() == file_lang_java) {
        if (is_one(cur_token, ',')) decl_pointee_done = true;
        else if (starts_name(cur_token)) keep_type_argument(decl_element, sizeof decl_element, cur_token, decl_pointee_done);
    } else if (open_angles == 1 && !decl_pointee_done &&
               (is_smart_pointer(decl_owner) || is_sequence_container(decl_owner))) {
        char *argument = is_smart_pointer(decl_owner) ? decl_pointee : decl_element;
        if (is_one(cur_token, ',')) decl_pointee_done = true;  // std::unique_ptr<Foo, D>: Foo
        else if (starts_name(cur_token) && strcmp(cur_token, "const") != 0)
            copy_buffer(argument, type_name_size, cur_token);
    }
    const char *closed_type = decl_pointee[0] != '\0' ? decl_pointee : decl_owner;
    const bool after_list_comma = decl_list.comma;
    follow_declarator_list(c);
    follow_each_head(c);
    if ((decl_type[0] != '\0' || decl_inferred || decl_ref_inferred) && c == ':' && cur_token[1] == '\0') {
        copy_buffer(each_local.name, sizeof each_local.name, prev_token);
        copy_buffer(each_local.type, sizeof each_local.type, decl_type);
        each_local.groups = 0;
        each_local.open = true;
        each_local.inferred = decl_type[0] == '\0';
        each_local.kept = decl_inferred;
        each_local.range_at = range_start;
    } else if ((decl_type[0] != '\0' || decl_inferred) &&
               (((c == '=' || c == ';' || c == ',' || c == ')' || c == '(' || c == '{') && cur_token[1] == '\0') ||
                (lang_mode == lang_java && strcmp(cur_token, "&&") == 0))) {  // "o instanceof Foo f && f.ok()"
        add_local(prev_token, decl_type, strcmp(decl_type, decl_owner) == 0 ? decl_element : "");
        if (decl_inferred && c == '=' && lang_mode == lang_java) begin_var_initializer();
        begin_declarator_list(c);
    } else if (decl_type[0] != '\0' && is_one(cur_token, '[') && file_language() == file_lang_cpp) {
        add_local(prev_token, "", decl_type);  // Foo a[3]: an array, of elements of Foo
    }
    decl_inferred = decl_ref_inferred = false;
    const bool pointer = (c == '*' || c == '&') && (cur_token[1] == '\0' || strcmp(cur_token, "&&") == 0);
    const bool cur_name = starts_name(cur_token);
    if (lang_mode == lang_java && (c == '[' || c == ']') && cur_token[1] == '\0') {  // Foo[] a: an array of Foo
        const bool after_type = prev_names_type && !is_type_modifier(prev_token) && !is_inferred_type(prev_token);
        if (c == '[' && after_type) declared_type_name(star_type, sizeof star_type);
        else if (c == '[' && prev_closes_type) copy_buffer(star_type, sizeof star_type, decl_owner);
        else if (c == '[' && prev_token[0] != ']') star_type[0] = '\0';
        decl_type[0] = '\0';
        return;
    }
    if (!pointer && !cur_name) {  // the common case: no declared name can follow
        decl_type[0] = star_type[0] = '\0';
        star_inferred = false;
        return;
    }
    const bool after_type = prev_names_type && !is_type_modifier(prev_token) && !is_inferred_type(prev_token);
    if (pointer && file_language() == file_lang_cpp) {
        if (after_type) copy_buffer(star_type, sizeof star_type, prev_token);
        else if (prev_closes_type) copy_bounded(star_type, sizeof star_type, closed_type);
        else if (after_list_comma) copy_buffer(star_type, sizeof star_type, decl_list.type);
        else if (prev_token[0] != '*' && prev_token[0] != '&') star_type[0] = '\0';
        const bool after_mark = prev_token[0] == '*' || prev_token[0] == '&';  // auto *&p
        star_inferred = (prev_names_type && is_inferred_type(prev_token)) || (star_inferred && after_mark);
        decl_type[0] = '\0';
        return;
    }
    decl_type[0] = '\0';
    if (is_expression_word(cur_token)) {
        star_type[0] = '\0';
        return;
    }
    if (is_pointer_qualifier(cur_token) && (prev_token[0] == '*' || prev_token[0] == '&')) return;  // S* const p
    if (after_type) declared_type_name(decl_type, sizeof decl_type);
    else if (prev_names_type && is_inferred_type(prev_token)) decl_inferred = true;
    else if (prev_closes_type) copy_bounded(decl_type, sizeof decl_type, closed_type);
    else if (after_list_comma && decl_list.type[0] == '\0') decl_inferred = true;  // auto a = 1, b = 2;
    else if (after_list_comma) copy_buffer(decl_type, sizeof decl_type, decl_list.type);
    else if (prev_token[0] == '*' || prev_token[0] == '&' || is_pointer_qualifier(prev_token))
        copy_buffer(decl_type, sizeof decl_type, star_type);
    else if (is_one(prev_token, ']') && star_type[0] != '\0') format_text(decl_type, sizeof decl_type, "%s[]", star_type);
    const bool declarator = prev_token[0] == '*' || prev_token[0] == '&' || is_pointer_qualifier(prev_token);
    decl_ref_inferred = star_inferred && declarator;
    star_type[0] = '\0';
    star_inferred = false;
}

// C++: true when std::name(...) makes an object of the library's class of
// that name (a temporary std::string), not a function's result.
bool is_std_class(const char *name)
{
    static const char *const words[] = {"string", "wstring", "basic_string", "ostringstream", "istringstream",
                                        "stringstream", "vector"};
    for (const char *w : words) {
        if (strcmp(name, w) == 0) return true;
    }
    return false;
}

// The class whose constructor the call that prev_token closes calls
// ("new X(...)", C++'s "std::string(...)"), null none.
const char *constructed_class()
{
    if (closed_call < 0 || closed_call >= trig_num) return nullptr;
    const trig_rec &t = trig[closed_call];
    if (t.link != link_scope) return nullptr;
    if (t.qual == t.callee) return name_at(t.callee);
    const bool std_class = file_language() == file_lang_cpp && t.qual >= 0 && strcmp(name_at(t.qual), "std") == 0 &&
                           is_std_class(name_at(t.callee));
    return std_class ? name_at(t.callee) : nullptr;
}

// Java: the class of what the call that prev_token closes returns when
// the language fixes it to a library's whatever the project defines:
// getClass() (final in Object) returns a Class, toString() a String; null
// otherwise.
const char *returned_library_class()
{
    if (lang_mode != lang_java || closed_call < 0 || closed_call >= trig_num) return nullptr;
    const trig_rec &t = trig[closed_call];
    if (t.arity != 0) return nullptr;
    const char *name = name_at(t.callee);
    if (strcmp(name, "getClass") == 0) return "java.lang.Class";
    return strcmp(name, "toString") == 0 ? "java.lang.String" : nullptr;
}

// C++: a call whose ")" "override" or "final" follows was a method's head
// (of a local class): its relation goes.
void drop_head_read_as_call()
{
    if (closed_call < 0 || closed_call != trig_num - 1 || file_language() != file_lang_cpp) return;
    if (strcmp(cur_token, "override") == 0 || strcmp(cur_token, "final") == 0) --trig_num;
}

// How the call of the member prev_token names it (call_link), with its
// qualifier in trig_call_qual.
int member_link()
{
    if (strcmp(access_qual, "this") == 0) return link_this;
    if (strcmp(access_qual, "super") == 0 && anon_base[0] != '\0') {
        copy_buffer(trig_call_qual, sizeof trig_call_qual, anon_base);
        return link_scope;  // its base's method, or one its base inherits
    }
    if (strcmp(access_qual, "super") == 0) return link_super;
    if (access_qual[0] == '\0' && access_type[0] != '\0' && access_token[0] != ':') {
        // Java: an object of a generic type: its step keeps the type argument for what the call returns
        const int step = access_argument[0] != '\0' ? last_receiver_step() : -1;
        if (step >= 0) {
            trig_call_step = step;
            return link_chain;
        }
        copy_buffer(trig_call_qual, sizeof trig_call_qual, access_type);
        return link_typed;
    }
    if (access_qual[0] == '\0' && access_object[0] != '\0' && access_token[0] != ':') {
        copy_buffer(trig_call_qual, sizeof trig_call_qual, access_object);
        return link_field;  // a field declared after the body, or none: the link looks
    }
    if (access_qual[0] == '\0' && access_step == lambda_param_step) return link_unknown;
    if (access_qual[0] == '\0' && access_step >= 0 && access_token[0] != ':') {
        trig_call_step = access_step;
        return link_chain;  // the link follows its steps
    }
    const bool scope = strcmp(access_token, "::") == 0 || outer_this;
    if (access_qual[0] == '\0') return scope ? link_global : link_object;
    // a Java constant (all capitals) reads as a class here; the link reads it
    // as the object it holds when no class of that name answers
    copy_buffer(trig_call_qual, sizeof trig_call_qual, access_qual);
    return link_scope;
}

// How far the tokens of the argument being read name its type.
enum arg_reading : uint8_t {
    arg_start,      // no token yet
    arg_sign,       // a "-" or "+" first
    arg_literal,    // one literal
    arg_fraction,   // a number's "." (the reader parts "1.5" in three)
    arg_name,       // one name: in Java a local's or a parameter's
    arg_new,        // "new"
    arg_new_class,  // "new" and its class's name (its type arguments too)
    arg_new_dot,    // a "." or "::" in the class's name
    arg_new_made,   // the constructor's arguments closed
    arg_other,      // anything else: its type is not read
};

// The groups open in a body of a tree build, innermost last: the relation
// of the call whose "(" opened it (-1 none), its commas and the types of
// its arguments read so far.
struct open_group {
    int trig;
    int commas;
    int angles;  // type arguments open in it ("new HashMap<K, V>()"): their commas part no arguments
    bool empty;
    arg_reading arg;  // the argument being read
    int32_t literal;  // its type when it is a literal
    char word[type_name_size];  // its name, or the class after its "new"
    int32_t types[type_list_args];
    bool type_only;  // it holds a type's name alone so far: "(Foo)", "(a.Foo)", "(Foo *)"
    int items;       // its tokens and inner groups
    char type[type_name_size];  // that name
    char cast[type_name_size];  // the class it casts to ("((Foo) x)", static_cast<Foo *>(p)), "" none
    int named;  // C++: the name of the function of "f<T>(" that opened it, -1 none (not recorded as a call)
    bool operated;  // an operator stood in it between its operands: "(a + g())" is no result of g()
    char op[4];     // C++: its first operator, "" none or (mixed) others after it
    char operand[type_name_size];  // C++: the class of the operand before it ("std::string(p) + ..."), "" not known
    int locals;  // the locals declared before it opened
    char elements[type_name_size];  // Java: what a collection's forEach or removeIf passes its lambda ("K,V" a
                                    // map's), "" not known
};
const int open_group_cap = 64;  // deeper groups are counted but not kept
open_group open_groups[open_group_cap];
int open_group_num;
int body_nesting;  // scan_body calls of a tree build under way
int closed_locals = -1;  // the locals declared before the group whose ")" is prev_token opened, -1 none kept

// Java: the lambdas open at the current token, innermost last: the groups
// open at its "->" and the locals declared before its parameters (which,
// with the locals of its body, go where it ends).
struct open_lambda {
    int groups;
    int locals;
};
const int lambda_cap = 32;  // deeper ones keep their locals to the end of the outermost kept
open_lambda lambdas[lambda_cap];
int lambda_num;
bool in_case_label;  // after "case": its "->" begins a switch rule

// Java: the names of the group read last when it holds names alone, one
// between each two commas ("(a, b)" of "(a, b) -> ..."), with their count;
// -1 when it holds anything else (a typed parameter is a declared local).
const int plain_name_cap = 8;
char plain_names[plain_name_cap][type_name_size];
int plain_name_num = -1;
bool plain_slot_named;  // a name stands after the group's last "(" or ","
bool plain_closed;      // prev_token is the ")" that closes the group

// Java: follows the current token through a group of plain names.
void watch_plain_names()
{
    const char c = cur_token[1] == '\0' ? cur_token[0] : '\0';
    const bool closed = plain_closed;
    plain_closed = false;
    if (c == '(') {
        plain_name_num = 0;
        plain_slot_named = false;
    } else if (plain_name_num < 0 || closed) {
        plain_name_num = -1;
    } else if (c == ',' && plain_slot_named) {
        plain_slot_named = false;
    } else if (c == ')' && (plain_slot_named || plain_name_num == 0)) {
        plain_closed = true;
    } else if (starts_name(cur_token) && !plain_slot_named && plain_name_num < plain_name_cap &&
               !is_expression_word(cur_token)) {
        copy_buffer(plain_names[plain_name_num++], type_name_size, cur_token);
        plain_slot_named = true;
    } else {
        plain_name_num = -1;
    }
}

// Java: a lambda's parameter that no type declares: a local whose calls
// link to no method (any class's may answer them).
void add_lambda_param(const char *name)
{
    if (add_local(name, "")) locals[local_num - 1].step = lambda_param_step;
}

// Java: the parameters of the lambda whose "->" is current, the first n
// of plain_names: of the types the call whose first argument it is passes
// it (note_lambda_elements), else of types not known.
void add_lambda_params(int n)
{
    const open_group *top = open_group_num > 0 && open_group_num <= open_group_cap ? &open_groups[open_group_num - 1]
                                                                                   : nullptr;
    const char *types = top != nullptr && top->commas == 0 ? top->elements : "";
    const char *comma = strchr(types, ',');
    if (types[0] != '\0' && n == (comma != nullptr ? 2 : 1)) {
        char first[type_name_size];
        copy_span(first, sizeof first, types, comma != nullptr ? static_cast<size_t>(comma - types) : strlen(types));
        add_local(plain_names[0], first);
        if (comma != nullptr) add_local(plain_names[1], comma + 1);
        return;
    }
    for (int i = 0; i < n; ++i) add_lambda_param(plain_names[i]);
}

// Java: at a lambda's "->": its parameters ("s ->", "(a, b) ->", "(String
// s) ->") are its locals while it lasts.
void open_lambda_scope()
{
    const bool rule = in_case_label || strcmp(prev_token, "default") == 0;  // a switch rule's
    in_case_label = false;
    if (rule || lambda_num >= lambda_cap) return;
    const bool group = is_one(prev_token, ')');  // "(String s) ->": its typed parameters are locals already
    const int before = group && closed_locals >= 0 && closed_locals <= local_num ? closed_locals : local_num;
    lambdas[lambda_num++] = {open_group_num, before};
    if (starts_name(prev_token) && !prev_token_member && !is_expression_word(prev_token)) {
        copy_buffer(plain_names[0], type_name_size, prev_token);
        add_lambda_params(1);
    } else if (group && plain_closed) {
        add_lambda_params(plain_name_num);
    }
}

// Java: the lambdas that end at the current token (the ")" "}" or "]" of
// a group around one, or a "," or ";" where it stands) take their locals
// with them; count_arguments has read the token.
void close_lambda_scopes()
{
    const char c = cur_token[1] == '\0' ? cur_token[0] : '\0';
    while (lambda_num > 0) {
        const open_lambda &l = lambdas[lambda_num - 1];
        const bool closer = (c == ')' || c == '}' || c == ']') && open_group_num < l.groups;
        if (!closer && !((c == ',' || c == ';') && open_group_num == l.groups)) return;
        if (l.locals < local_num) local_num = l.locals;
        if (var_local >= local_num) var_local = -1;
        --lambda_num;
    }
}

// Java: a lambda's parameters and its end, and the switch rules, at the
// current token.
void follow_lambdas()
{
    if (strcmp(cur_token, "case") == 0) in_case_label = true;
    else if (is_one(cur_token, ':')) in_case_label = false;
    else if (strcmp(cur_token, "->") == 0) open_lambda_scope();
    close_lambda_scopes();
    watch_plain_names();
}

// True when the current "<" opens type arguments: after a class's name
// (a capital first), Java's "." of a generic method's call or a C++ cast
// or a name after "::" (a "<" after a variable compares: "n < k, s").
bool opens_type_arguments()
{
    const char first = prev_token[0];
    if (first >= 'A' && first <= 'Z') return true;
    if (file_language() == file_lang_java) return is_one(prev_token, '.');
    if (colons_before_prev) return true;  // std::pair<A, B>(a, b)
    const size_t n = strlen(prev_token);
    return n > 5 && strcmp(prev_token + n - 5, "_cast") == 0;
}


// The type of a literal token (an arg_type_code), type_unknown for any
// other token.
int32_t literal_type(const char *t)
{
    const size_t n = strlen(t);
    const bool java = file_language() == file_lang_java;
    if (t[0] == '"') return n > 1 && t[n - 1] == '"' ? type_string_literal : type_unknown;
    if (t[0] == '\'') return n > 2 && t[n - 1] == '\'' && (n == 3 || t[1] == '\\') ? type_char_literal : type_unknown;
    if (strcmp(t, "true") == 0 || strcmp(t, "false") == 0) return type_bool_literal;
    if (strcmp(t, java ? "null" : "nullptr") == 0) return type_null_literal;
    if (!(t[0] >= '0' && t[0] <= '9')) return type_unknown;
    const bool hex = t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    const char *p = t + (hex || (t[0] == '0' && (t[1] == 'b' || t[1] == 'B')) ? 2 : 0);
    bool floating = false;
    int digits = 0;
    for (;; ++p) {
        const char c = *p;
        const bool hex_digit = hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
        if ((c >= '0' && c <= '9') || hex_digit) ++digits;
        else if (c == '.' || (!hex && (c == 'e' || c == 'E')) || (hex && (c == 'p' || c == 'P'))) floating = true;
        else if (c != '_' && c != '\'') break;
    }
    const char *suffix = p;
    if (suffix[0] != '\0' && suffix[1] != '\0') return type_unknown;  // C++'s "ul", "ll", a user's literal
    const char s = suffix[0];
    if (s == 'f' || s == 'F') return floating || java ? type_float_literal : type_unknown;
    if (floating) return s == '\0' || (java && (s == 'd' || s == 'D')) ? type_double_literal : type_unknown;
    if (java && (s == 'd' || s == 'D')) return type_double_literal;
    if (s == 'l' || s == 'L') return type_long_literal;
    if (s != '\0' || digits > (hex ? 7 : 9)) return type_unknown;  // past an int's range: long, or unsigned
    return !java && strcmp(t, "0") == 0 ? type_zero_literal : type_int_literal;
}

// Java: the type a local or a parameter of the body is declared with ("" for
// var), null none.
const char *local_type_of(const char *name)
{
    for (int i = local_num - 1; i >= 0; --i) {
        if (strcmp(locals[i].name, name) == 0) return locals[i].type;
    }
    for (int i = 0; i < param_num && i < param_cap; ++i) {
        if (strcmp(param_names[i], name) == 0) return param_types[i];
    }
    return nullptr;
}

// The type of the argument group g has read up to its "," or ")".
int32_t argument_type(const open_group &g)
{
    const bool java = file_language() == file_lang_java;
    switch (g.arg) {
    case arg_literal: return g.literal;
    case arg_name: {
        const char *type = java ? local_type_of(g.word) : nullptr;
        if (type == nullptr || type[0] == '\0') return type_unknown;
        const int t = type_index(type);
        return t >= 0 ? t | type_marks_unread : type_unknown;
    }
    case arg_new_made: {
        char text[type_name_size + 1];
        format_text(text, sizeof text, java ? "%s" : "%s*", g.word);
        return type_index(text);
    }
    default: return type_unknown;
    }
}

// The argument that group g is reading, at a token of its own level.
void read_argument_token(open_group &g)
{
    const char *t = cur_token;
    const bool name = starts_name(t);
    switch (g.arg) {
    case arg_start:
        g.literal = literal_type(t);
        if (g.literal != type_unknown) g.arg = arg_literal;
        else if (is_one(t, '-') || is_one(t, '+')) g.arg = arg_sign;
        else if (strcmp(t, "new") == 0) g.arg = arg_new;
        else g.arg = name && !is_expression_word(t) ? arg_name : arg_other;
        if (g.arg == arg_name) copy_bounded(g.word, sizeof g.word, t);
        return;
    case arg_sign:
        g.literal = literal_type(t);
        if (g.literal == type_zero_literal) g.literal = type_int_literal;
        g.arg = t[0] >= '0' && t[0] <= '9' && g.literal != type_unknown ? arg_literal : arg_other;
        return;
    case arg_literal:
        g.arg = is_one(t, '.') && (g.literal == type_int_literal || g.literal == type_zero_literal) ? arg_fraction
                                                                                                    : arg_other;
        return;
    case arg_fraction: {  // the digits after the ".", with a suffix
        const int32_t fraction = t[0] >= '0' && t[0] <= '9' ? literal_type(t) : type_unknown;
        g.literal = fraction == type_float_literal ? fraction : type_double_literal;
        g.arg = fraction == type_int_literal || fraction == type_zero_literal || fraction == type_float_literal ||
                        fraction == type_double_literal
                    ? arg_literal
                    : arg_other;
        return;
    }
    case arg_new:
    case arg_new_dot:
        g.arg = name ? arg_new_class : arg_other;
        if (name) copy_bounded(g.word, sizeof g.word, t);
        return;
    case arg_new_class:
        if (is_one(t, '.') || strcmp(t, "::") == 0) g.arg = arg_new_dot;
        else if (g.angles == 0 && !is_one(t, '<')) g.arg = arg_other;  // its type arguments are read past
        return;
    default: g.arg = arg_other; return;
    }
}

// A group's argument read up to its "," or ")": its type kept.
void end_argument(open_group &g)
{
    if (g.commas < type_list_args) g.types[g.commas] = argument_type(g);
    g.arg = arg_start;
}

// The class of the elements of the array (Java's "Foo[] a") or of the
// library's container (C++'s "std::vector<Foo> a") named before the current
// "[" when its declaration is read (a[i] is a Foo), else "".
void element_type(char *out, size_t size)
{
    out[0] = '\0';
    if (!starts_name(prev_token) || prev_token_member) return;
    if (file_language() == file_lang_cpp) {
        copy_bounded(out, size, container_element_of(prev_token));
        return;
    }
    if (lang_mode != lang_java) return;
    const char *type = declared_type_of(prev_token);
    const size_t n = type != nullptr ? strlen(type) : 0;
    if (n > 2 && strcmp(type + n - 2, "[]") == 0) copy_span(out, size, type, n - 2);
}

// A cast's group closed first in the group around it: its class, while
// the token after it is read ("((Foo) x)": Foo when an operand follows).
char cast_pending[type_name_size];
char cast_target[type_name_size];  // C++: the class of the "static_cast<Foo *>" read last
bool cast_wanted;                  // its "<" is read, its class not yet

// Casts by the current token, in the group top (null none): the name a
// group holds alone, a cast that begins a group ("((Foo) x).f()") and the
// group of C++'s "static_cast<Foo *>(p)->f()".
void watch_casts(open_group *top, char c)
{
    const bool operand = starts_name(cur_token) || c == '(' || cur_token[0] == '"' ||
                         (cur_token[0] >= '0' && cur_token[0] <= '9');
    if (top != nullptr && cast_pending[0] != '\0' && top->items == 1 && operand)
        copy_buffer(top->cast, sizeof top->cast, cast_pending);
    cast_pending[0] = '\0';
    const bool decorator = c == '*' || c == '&' || (cur_token[0] == ':' && strcmp(cur_token, "::") == 0) ||
                           (cur_token[0] == 'c' && strcmp(cur_token, "const") == 0);
    if (c == '<') {
        cast_wanted = ends_with(prev_token, "_cast");  // static_cast<Foo *>: Foo comes
    } else if (cast_wanted && starts_name(cur_token) && !decorator) {
        copy_buffer(cast_target, sizeof cast_target, cur_token);
        cast_wanted = false;
    }
    if (top == nullptr || c == '(' || c == ')') return;
    if (!decorator && !(c == '.' && lang_mode == lang_java)) ++top->items;
    if (starts_name(cur_token) && !decorator && top->type_only) {
        const size_t n = strlen(top->type);  // Java's a.Foo whole; C++'s a::Foo by its last name
        if (n > 0 && n + 1 < sizeof top->type && top->type[n - 1] == '.') copy_buffer(top->type + n, sizeof top->type - n, cur_token);
        else if (n == 0 || is_one(prev_token, ':') || strcmp(prev_token, "::") == 0) copy_buffer(top->type, sizeof top->type, cur_token);
        else top->type_only = false;
    } else if (c == '.' && lang_mode == lang_java && top->type[0] != '\0') {
        const size_t n = strlen(top->type);
        copy_bounded(top->type + n, sizeof top->type - n, ".");
    } else if (!decorator) {
        top->type_only = false;
    }
}

// True when the token is an operator between or before operands ("a + g()",
// "c ? f() : g()", "*p", "a, b"): a group holding one is no call's result.
bool operates(const char *token)
{
    switch (token[0]) {
    case '+': case '*': case '/': case '%': case '&': case '|': case '^': case '?': case '=': case ',': return true;
    case '-': return strcmp(token, "->") != 0 && strcmp(token, "->*") != 0;
    case '<': case '>': return token[1] == token[0];  // "<<" ">>": a lone "<" may open type arguments
    case '!': return token[1] == '=';
    default: return false;
    }
}

// The operator at the current token in group g: C++ keeps the first one
// with the class its left operand constructs ("(std::string(p) + a + b)"),
// and forgets it when another follows.
void note_operator(open_group &g)
{
    const bool first = !g.operated;
    g.operated = true;
    if (file_language() != file_lang_cpp) return;
    if (first) {
        const char *cls = is_one(prev_token, ')') ? constructed_class() : nullptr;
        copy_buffer(g.op, sizeof g.op, cur_token);
        copy_bounded(g.operand, sizeof g.operand, cls != nullptr ? cls : "");
    } else if (strcmp(g.op, cur_token) != 0) {
        g.operand[0] = '\0';
    }
}

// The receiver step of the group g closing now when its operators are one
// kind after an operand of a known class: that operator's result (-1
// none).
int operated_step(const open_group &g)
{
    if (g.operand[0] == '\0') return -1;
    char name[prev_token_size];
    format_text(name, sizeof name, "operator%s", g.op);
    return scope_add_step(receiver_operator, intern_name(name), scope_add_step(receiver_by_type, intern_name(g.operand), -1));
}

// Java: the receiver step of a group with operators whose last operand is
// the call whose relation is call (-1 none): that call's result (a
// conditional's last branch; a string's "+" and the like make a library's
// object, as that call's result is one), -1 none.
int java_operated_step(int call)
{
    return call >= 0 ? scope_add_step(receiver_call, call, -1) : -1;
}

// Java: the types that the call of group g passes to a lambda argument
// when it is a java.util collection's forEach or removeIf on an object
// the sources declare with its type arguments (a list's element, a map's
// key and value); "" otherwise.
void note_lambda_elements(open_group &g, int call)
{
    static const char *const collections[] = {"List", "ArrayList", "LinkedList", "Set", "HashSet", "LinkedHashSet",
                                              "TreeSet", "SortedSet", "NavigableSet", "Collection", "Iterable",
                                              "Queue", "Deque", "ArrayDeque"};
    static const char *const maps[] = {"Map", "HashMap", "LinkedHashMap", "TreeMap", "SortedMap", "NavigableMap"};
    g.elements[0] = '\0';
    if (lang_mode != lang_java || call < 0 || call >= trig_num || access_type[0] == '\0' || access_argument[0] == '\0')
        return;
    const char *name = name_at(trig[call].callee);
    const bool for_each = strcmp(name, "forEach") == 0;
    if (!for_each && strcmp(name, "removeIf") != 0) return;
    const char *dot = strrchr(access_type, '.');
    const char *type = dot != nullptr ? dot + 1 : access_type;
    const bool pair = strchr(access_argument, ',') != nullptr;
    if ((!pair && is_one_of(type, collections)) || (pair && for_each && is_one_of(type, maps)))
        copy_buffer(g.elements, sizeof g.elements, access_argument);
}

// Counts the arguments of the calls at the current token, and reads their
// types; call is the relation recorded at it, -1 none.
void count_arguments(int call)
{
    const char c = cur_token[0] != '\0' && cur_token[1] == '\0' ? cur_token[0] : '\0';
    const bool kept = open_group_num > 0 && open_group_num <= open_group_cap;
    open_group *top = kept ? &open_groups[open_group_num - 1] : nullptr;
    watch_casts(top, c);
    if (c == '(' || c == '{' || c == '[') {
        if (top != nullptr) {
            top->empty = false;
            top->arg = top->arg == arg_new_class && c == '(' ? arg_new_made : arg_other;
            ++top->items;
        }
        const bool cpp_cast = c == '(' && is_one(prev_token, '>') && ends_with(angle_owner, "_cast");
        if (open_group_num < open_group_cap) {
            open_group &g = open_groups[open_group_num];
            g.trig = c == '(' ? call : -1;
            g.commas = g.angles = 0;
            g.empty = true;
            g.arg = arg_start;
            g.type_only = c == '(' && call < 0 && !cpp_cast;
            g.items = 0;
            g.type[0] = g.cast[0] = '\0';
            if (cpp_cast) copy_buffer(g.cast, sizeof g.cast, cast_target);
            const bool named = c == '(' && call < 0 && !cpp_cast && is_one(prev_token, '>') && !angle_std &&
                               file_language() == file_lang_cpp;
            g.named = named ? intern_name(angle_owner) : -1;
            g.operated = false;
            g.op[0] = g.operand[0] = '\0';
            g.locals = local_num;
            note_lambda_elements(g, c == '(' ? call : -1);
            if (c == '[') element_type(g.cast, sizeof g.cast);
        }
        ++open_group_num;
    } else if (c == ')' || c == '}' || c == ']') {
        if (open_group_num == 0) return;
        --open_group_num;
        closed_cast[0] = '\0';
        closed_locals = top != nullptr ? top->locals : -1;
        if (top != nullptr && top->type_only && top->items == 1) {
            copy_buffer(cast_pending, sizeof cast_pending, top->type);  // "(Foo)": a cast if an operand follows
        } else if (top != nullptr) {
            copy_buffer(closed_cast, sizeof closed_cast, top->cast);
        }
        if (top != nullptr && top->trig >= 0 && top->trig < trig_num) {
            trig_rec &t = trig[top->trig];
            t.arity = top->empty ? 0 : top->commas + 1;
            if (!top->empty) end_argument(*top);
            t.types = top->empty ? -1 : type_list(top->types, t.arity);
            closed_call = top->trig;
        } else if (top != nullptr && top->named >= 0) {
            closed_call = -1;
            closed_named = top->named;
        } else if (top != nullptr && top->operated) {  // "(a + g()).f()": no result of g()
            closed_operated = file_language() == file_lang_java ? java_operated_step(closed_call) : operated_step(*top);
            closed_call = closed_named = -1;
        }
    } else if (top != nullptr) {
        if (top->angles == 0 && operates(cur_token)) note_operator(*top);
        if (c == ',' && top->angles == 0) {
            end_argument(*top);
            ++top->commas;
        } else {
            read_argument_token(*top);
            if (c == '<' && opens_type_arguments()) ++top->angles;
            else if (cur_token[0] == '>' && top->angles > 0) top->angles -= closed_angles();
            if (top->angles < 0) top->angles = 0;
        }
        top->empty = false;
    }
}

int closer_of(int opener)
{
    switch (opener) {
    case '(': return ')';
    case '{': return '}';
    case '[': return ']';
    case '<': return '>';
    default: return 0;
    }
}

// The current token as the previous one, cut on a character.
void keep_prev_token() { copy_buffer(prev_token, sizeof prev_token, cur_token); }

// At the ")" of a group: true when a "(" follows (a call through the
// pointer named in the group), false for a cast such as long(v).
bool group_is_called()
{
    reader_state state;
    save_reader_state_to(&state);
    const bool called = read_on() > 0 && is_one(cur_token, '(');
    load_reader_state_from(&state);
    return called;
}

// From the class name after "new": the token after it and its type
// arguments ("new X<>() {" and "new X<K, V>(" as "new X("); 1, or -1 at
// the end of the input.
int read_past_type_arguments()
{
    if (read_on() < 0) return -1;
    if (!is_one(cur_token, '<')) return 1;
    return skip_group("<") != 0 ? -1 : read_on();
}

void record_call()
{
    if (strcmp(prev_token, "int") == 0 || (type_before_prev && !is_c_file())) return;
    char callee[prev_token_size];
    copy_buffer(callee, sizeof callee, prev_token);
    if (is_word6(prev_token)) {
        if (collect_group("(", callee) != 0 || !group_is_called()) return;
    } else {
        trig_member_call = prev_token_member ? 1 : 0;
        if (prev_token_member && is_c_file()) {
            trig_call_link = link_object;
        } else if (after_new == new_path_name) {
            trig_call_link = link_scope;  // new X(...) calls X's constructor: X::X
            copy_buffer(trig_call_qual, sizeof trig_call_qual, prev_token);
        } else if (prev_token_member && strcmp(prev_token, "operator") != 0) {
            trig_call_link = member_link();
        }
    }
    add_trig(trig_call, cur_file, func_name[caller_slot], func_line[caller_slot], callee, prev_token_at);
}

// A tree extraction by key: the key matching at the current token is
// recorded as a relation whatever its text.
void record_key_hit()
{
    if (match_key() != 0) return;
    trig_skip_check = 1;
    add_trig(trig_key, cur_file, func_name[caller_slot], func_line[caller_slot], matched_key_text, cur_line);
}

int local_members();
void note_tree_token();

// True at a "{" "(" or "[" (1), at its closer (-1), else 0.
int group_step()
{
    if (cur_token[0] == '\0' || cur_token[1] != '\0') return 0;
    const char c = cur_token[0];
    return c == '(' || c == '{' || c == '[' ? 1 : c == ')' || c == '}' || c == ']' ? -1 : 0;
}

// A tree build, from the first token of a member declaration that the
// parser read past: the calls of its initializer ("int cur = seed();"),
// up to its ";" (the caller's).  -1 at the end of the input.
int record_initializer_calls()
{
    int depth = 0;
    while (depth > 0 || !is_one(cur_token, '=')) {  // its "=", if it has one
        if (depth == 0 && (is_one(cur_token, ';') || is_one(cur_token, '{') || is_one(cur_token, '}'))) return 0;
        depth += group_step();
        if (read_on() < 0) return -1;
    }
    keep_prev_token();
    while (depth > 0 || !is_one(cur_token, ';')) {
        const int before = trig_num;
        if (is_one(cur_token, '(')) record_call();
        count_arguments(trig_num > before ? trig_num - 1 : -1);
        depth += group_step();
        if (depth < 0) return 0;
        note_tree_token();
        keep_prev_token();
        prev_token_at = cur_line;
        if (read_on() < 0) return -1;
    }
    return 0;
}

// True where a tree build lists the methods of the class body being read
// (a Java anonymous class's, outside another such method): calls reach them.
bool lists_anonymous_methods()
{
    return tree_mode && lang_mode == lang_java && anon_base[0] != '\0' && caller_slot == 0;
}

// The body of a method of an anonymous class, its "{" current: in a tree
// build of Java its head is listed and the calls in it are its own.  0,
// or -1 at the end of the input.
int anon_method_body()
{
    const bool own = lists_anonymous_methods();
    if (own) {
        list_anonymous_method_head(anon_base, anon_number);
        caller_slot = 1;
    }
    const int r = scan_body("{", 3);
    if (own) caller_slot = 0;
    return r;
}

// The body of a member type that parse_declaration filled the level above
// class_depth for, its "{" current: read as a level of its own (an enum's
// constants first), up to its "}".  0, or -1 at the end of the input
// (reported).
int local_member_type()
{
    if (read_on() < 0) return report_eof("E001");
    ++class_depth;
    const int r = local_members();
    --class_depth;
    return r;
}

// The methods a class body inside a function body declares: a call of
// one of them in the body is its own method's, which no table holds (it
// stays unresolved, never the enclosing class's namesake).
const int local_method_cap = 32;  // more are not kept: their calls link as others do
struct local_methods {
    char names[local_method_cap][type_name_size];
    int count;
};

void keep_local_method(local_methods *own, const char *name)
{
    if (own->count < local_method_cap) copy_bounded(own->names[own->count++], type_name_size, name);
}

// The unqualified calls (and this.f()) among trig[from, trig_num) of a
// method the class body declares link to nothing.
void unlink_own_method_calls(const local_methods &own, int from)
{
    for (int i = from; i < trig_num; ++i) {
        trig_rec &t = trig[i];
        if (t.kind != trig_call || (t.link != link_plain && t.link != link_this)) continue;
        for (int k = 0; k < own.count; ++k) {
            if (strcmp(name_at(t.callee), own.names[k]) == 0) t.link = link_none;
        }
    }
}

// The members of a class body inside a function body, from its first token
// up to its "}": the methods are listed as members of an anonymous class,
// and the bodies of member types (a class, record, enum, interface or an
// anonymous class of a field) are read the same way.  0, or -1 at the end
// of the input (reported).
int local_members()
{
    const int first_call = trig_num;
    local_methods own;
    own.count = 0;
    while (!is_one(cur_token, '}')) {
        reader_state saved;
        save_reader_state_to(&saved);
        const int r = parse_declaration();
        if (r < 0) return report_eof("E000");
        if (r == decl_func_head) {
            load_reader_state_from(&saved);
            int head = -999;
            if (parse_func_head(&head, 1) < 0) return -1;
            if (tree_mode && !lists_anonymous_methods()) keep_local_method(&own, func_name[1]);
            if (is_one(cur_token, '{') && anon_method_body() != 0) return -1;
        } else if ((r == decl_scope || r == decl_anon_class) && is_one(cur_token, '{')) {
            if (local_member_type() != 0) return -1;
        } else if (r == decl_too_deep && is_one(cur_token, '{')) {
            if (skip_group("{") != 0) return report_eof("E001");
        } else if (r == decl_read && tree_mode) {
            reader_state after;
            save_reader_state_to(&after);
            load_reader_state_from(&saved);
            if (record_initializer_calls() < 0) return report_eof("E001");
            load_reader_state_from(&after);
        }
        if (read_on() < 0) return report_eof("E001");
    }
    if (tree_mode) unlink_own_method_calls(own, first_call);
    return 0;
}

// A Java anonymous class inside a body, read as a class: -1 at the end of
// the input.  The current token is its "new"; it ends at the class's "}".
int anonymous_class()
{
    ++local_class_count;
    const int line = cur_line;
    if (next_name() < 0) return -1;
    char name[prev_token_size];
    copy_buffer(name, sizeof name, cur_token);
    if (read_past_type_arguments() < 0 || skip_group("(") != 0 || read_on() < 0) return report_eof("E001");
    if (tag_fp != nullptr) fprintf(tag_fp, "%s %d %s{%d}↓()\n", cur_file, line, name, local_class_count);
    if (read_on() < 0) return report_eof("E001");
    char outer_base[sizeof anon_base];
    copy_buffer(outer_base, sizeof outer_base, anon_base);
    copy_buffer(anon_base, sizeof anon_base, name);
    static int anon_serial;  // anonymous classes of a body read so far: each a class of its own
    const int outer_number = anon_number;
    anon_number = ++anon_serial;
    const int r = local_members();
    copy_buffer(anon_base, sizeof anon_base, outer_base);
    anon_number = outer_number;
    return r;
}

void echo(int mode, const char *text)
{
    if (mode >= 1) log_printf("%s", text);
}

// A token of the scan in the trace: glued after an opener, "," or ";".
void echo_token(int mode, bool glued)
{
    if (mode >= 1) log_printf(glued ? "%s" : " %s", cur_token);
}

// True when the current token is a name that ends in C++'s "\N" of a named
// character (x\N{GREEK SMALL LETTER ALPHA}y: the backslash is a character
// of a name).
bool ends_in_named_character()
{
    if (!starts_name(cur_token)) return false;  // read for every token: its first byte, then its end alone
    const size_t n = strlen(cur_token);
    return n > 2 && cur_token[n - 1] == 'N' && cur_token[n - 2] == '\\';
}

// From a name ending in "\N": the braced character name and a name right
// after it joined to it, as one name; the reader stays where it stood when
// no "{" follows or no "}" comes within a few words.  -1 at the end of the
// input.
int join_named_character()
{
    char name[token_size];
    copy_buffer(name, sizeof name, cur_token);
    auto add = [&name](const char *text) {
        const size_t len = strlen(name);
        copy_bounded(name + len, sizeof name - len, text);
    };
    reader_state state;
    save_reader_state_to(&state);
    if (next_token() == -1) return -1;
    if (!is_one(cur_token, '{')) {
        load_reader_state_from(&state);
        return 0;
    }
    add("{");
    for (int n = 0; !is_one(cur_token, '}'); ++n) {
        if (n == 16) {  // a character's name is a few words
            load_reader_state_from(&state);
            return 0;
        }
        if (next_token() == -1) return -1;
        if (n > 0 && !is_one(cur_token, '}')) add(" ");
        add(cur_token);
    }
    save_reader_state_to(&state);
    if (next_token() == -1 || !starts_name(cur_token)) load_reader_state_from(&state);
    else add(cur_token);
    copy_buffer(cur_token, token_size, name);
    return 0;
}

// True while collect_param_names reads a head's parameters again: the
// watches of a tree build read them when the parser first read the list.
bool params_reread;

}  // namespace

int read_on()
{
    if (next_token() == -1) return -1;
    if (skip_comments() < 0) return -1;
    if (ends_in_named_character() && join_named_character() < 0) return -1;
    if (!tree_mode || is_c_file() || params_reread) return 1;
    if (scope_wants(cur_token)) scope_watch_token();
    if (body_nesting == 0) watch_field_token();
    return 1;
}

int skip_comments()
{
    int skipped = 0;
    while (is_comment_token() || cur_token[0] == '\r' || cur_token[0] == '\f' || cur_token[0] == '\\') {
        if (next_token() == -1) return -1;
        ++skipped;
    }
    return skipped;
}

namespace {

// The ")" of a group stepped over outside the bodies of a tree build goes
// to the field watch, which saw its "(": the fields after "= f();" keep
// their types.  0.
int close_watched_group(char open)
{
    if (open == '(' && tree_mode && body_nesting == 0 && !is_c_file()) watch_field_token();
    return 0;
}

}  // namespace

int skip_group(const char *opener)
{
    const char open = opener[0];  // the opener may be the current token itself
    const int closer = closer_of(open);
    if (closer == 0) anal_abort(222);
    int depth = 0;
    for (;;) {
        // a "<" or ">" inside brackets compares: Tuple<(k < N)>, and in
        // a lambda's body: auto Cmp = [](T a, T b) { return a < b; }
        if (open == '<' && depth > 0 && (is_one(cur_token, '(') || is_one(cur_token, '[') || is_one(cur_token, '{')) &&
            skip_group(cur_token) != 0)
            return -1;
        if (is_one(cur_token, open)) ++depth;
        else if (is_one(cur_token, closer) && --depth < 1) return close_watched_group(open);
        else if (open == '<' && strcmp(cur_token, ">>") == 0 && (depth -= 2) < 1) return 0;  // Pair<Pair<T>>
        if (next_token() == -1) return -1;
        if (open == '<' && tree_mode && body_nesting == 0 && !is_c_file()) watch_field_token();  // template <class T>
    }
}

int collect_group(const char *opener, char *buffer)
{
    const char open = opener[0];
    const int closer = closer_of(open);
    if (closer == 0) anal_abort(222);
    int depth = 0;
    for (;;) {
        if (is_one(cur_token, open)) {
            ++depth;
        } else if (is_one(cur_token, closer)) {
            if (--depth < 1) return 0;
        } else if (!is_one(cur_token, ',')) {
            copy_buffer(buffer, 256, cur_token);
        }
        if (read_on() == -1) return -1;
    }
}

int classify_new()
{
    if (strcmp(cur_token, "new") != 0) return 1;
    reader_state state;
    save_reader_state_to(&state);
    int result = 3;
    if (next_name() == -1) {
        result = -1;
    } else if (read_past_type_arguments() == -1) {
        result = -2;
    } else if (is_one(cur_token, '[')) {
        result = 2;
    } else if (is_one(cur_token, '(')) {
        if (skip_group("(") != 0) result = -3;
        else if (read_on() == -1) result = -4;
        else result = is_one(cur_token, '{') ? 0 : 5;
    }
    load_reader_state_from(&state);
    return result;
}

namespace {

// The type of each parameter of the head being read, for the choice
// among overloads: its words before the name ("unsigned long", a
// qualified name's last one, no type arguments) and its "*", "&" and
// "[]" marks; unknown after a "(" in it (a function pointer, an
// annotation's arguments).
struct param_type_reader {
    char words[type_name_size];  // the words before the last one
    char last[type_name_size];   // the last word (the name, or the type of an unnamed C++ parameter)
    char marks[16];
    bool unknown;
    bool after_colons;  // the last word came after "::" or "."
};
param_type_reader param_reading;

void param_type_begin()
{
    param_reading.words[0] = param_reading.last[0] = param_reading.marks[0] = '\0';
    param_reading.unknown = param_reading.after_colons = false;
}

// A word of the parameter's declaration (depth 1, outside "<...>" and a
// default argument); qualified: it came after "::" or ".".
void param_type_word(const char *word, bool qualified)
{
    if (!tree_mode || is_c_file()) return;  // param_type_end reads no type there
    param_type_reader &r = param_reading;
    if (!qualified && r.last[0] != '\0') {
        const size_t n = strlen(r.words);
        const size_t k = strlen(r.last);
        if (n + 1 + k < sizeof r.words) {  // the common case, as format_text would append it
            if (n > 0) r.words[n] = ' ';
            memcpy(r.words + n + (n > 0 ? 1 : 0), r.last, k + 1);
        } else {
            format_text(r.words + n, sizeof r.words - n, n > 0 ? " %s" : "%s", r.last);
        }
    }
    copy_bounded(r.last, sizeof r.last, word);
}

void param_type_mark(const char *token)
{
    const size_t n = strlen(param_reading.marks);
    const char mark = token[0] == '[' ? ']' : token[0];  // "[" stands for "[]"
    if (n + 1 < sizeof param_reading.marks && (mark == '*' || mark == '&' || mark == ']')) {
        param_reading.marks[n] = mark;
        param_reading.marks[n + 1] = '\0';
    }
}

// The type of the parameter read, as head_types keeps it.
int32_t param_type_end()
{
    const param_type_reader &r = param_reading;
    if (r.unknown || !tree_mode || is_c_file()) return type_unknown;
    const char *base = r.words[0] != '\0' ? r.words : r.last;
    if (base[0] == '\0') return type_unknown;
    char text[type_name_size + 16];
    format_text(text, sizeof text, "%s%s", base, r.marks);
    return type_index(text);
}

}  // namespace

int32_t head_types[type_list_args];

int collect_param_names()
{
    param_num = 0;
    param_names[0][0] = '\0';
    param_types[0][0] = param_elements[0][0] = '\0';
    bool element_open = false;  // C++'s first type argument of an indexed container or Java's are being read
    bool element_comma = false;  // Java: past the first of them
    char last_word[type_name_size] = "";  // the last name of the parameter's declaration
    bool in_default = false;
    head_arity = 0;
    head_varargs = 0;
    head_defaults = 0;
    int depth = 1;
    int angles = 0;  // a type's "<...>": its commas part no parameters
    bool seen = false;
    bool lone_void = false;  // the list holds the word "void" alone so far
    bool after_star = false;
    bool after_dot = false;
    bool after_colons = false;
    bool fixed = false;  // a pointer declarator named the parameter
    param_type_begin();
    bool array = false;  // Java: "[]" after the parameter's type
    for (;;) {
        params_reread = true;  // watched when the parser read the list
        const int r = read_on();
        params_reread = false;
        if (r == -1) return -1;
        if (is_one(cur_token, '(')) {
            ++depth;
            param_reading.unknown = true;
        } else if (is_one(cur_token, ')')) {
            if (depth <= 1) {
                if (seen && param_num < param_cap) ++param_num;
                if (lone_void) seen = false;  // C and C++'s "(void)": no parameter to count
                if (seen && head_arity < type_list_args) head_types[head_arity] = param_type_end();
                if (seen) ++head_arity;
                return 0;
            }
            --depth;
        } else if (depth == 1 && (is_one(cur_token, '<') || is_one(cur_token, '>') || strcmp(cur_token, ">>") == 0)) {
            element_open = angles == 0 && is_one(cur_token, '<') &&
                           (is_sequence_container(last_word) || lang_mode == lang_java);
            if (angles == 0) element_comma = false;
            angles = cur_token[0] == '<' ? angles + 1 : cur_token[1] == '>' ? angles - 2 : angles - 1;
            if (angles < 0) angles = 0;
        } else if (depth == 1 && after_dot && is_one(cur_token, '.')) {
            head_varargs = 1;  // "..." comes as three "."
        } else if (depth == 1 && angles == 0 && is_one(cur_token, '=')) {
            ++head_defaults;  // C++: a default argument
            in_default = true;
        } else if (is_one(cur_token, ',') && depth == 1 && angles > 0) {
            element_open = element_open && lang_mode == lang_java;  // Map<K, V> m: C++'s first, Java's all
            element_comma = true;
        } else if (is_one(cur_token, ',') && depth == 1) {
            if (head_arity < type_list_args) head_types[head_arity] = param_type_end();
            param_type_begin();
            ++head_arity;
            if (param_num < param_cap) ++param_num;
            if (param_num < param_cap) param_names[param_num][0] = param_types[param_num][0] = param_elements[param_num][0] = '\0';
            last_word[0] = '\0';
            fixed = in_default = array = false;
        } else if (depth == 1 && angles == 0 && is_one(cur_token, '[') && lang_mode == lang_java) {
            array = true;
        } else if (starts_name(cur_token) && !fixed && param_num < param_cap) {
            if (element_open && angles == 1 && lang_mode == lang_java)
                keep_type_argument(param_elements[param_num], type_name_size, cur_token, element_comma);
            else if (element_open && angles == 1 && strcmp(cur_token, "const") != 0)
                copy_buffer(param_elements[param_num], type_name_size, cur_token);
            if (depth == 1 && angles == 0 && !in_default && !is_type_modifier(cur_token)) {
                param_type_word(cur_token, after_dot || after_colons);
                if (after_dot && lang_mode == lang_java && last_word[0] != '\0') {
                    char outer[type_name_size];  // Java's Outer.Inner and java.util.List, named whole
                    copy_buffer(outer, sizeof outer, last_word);
                    format_text(last_word, sizeof last_word, "%s.%s", outer, cur_token);
                } else if (array) {  // Foo[] a: an array of Foo
                    format_text(param_types[param_num], type_name_size, "%s[]", last_word);
                    copy_buffer(last_word, sizeof last_word, cur_token);
                } else {
                    copy_buffer(param_types[param_num], type_name_size, last_word);  // the word before the name
                    copy_buffer(last_word, sizeof last_word, cur_token);
                }
            }
            copy_buffer(param_names[param_num], param_size, cur_token);
            fixed = after_star && depth == 2;
        }
        if (depth == 1 && angles == 0 && !in_default) param_type_mark(cur_token);
        lone_void = !seen && lang_mode != lang_java && strcmp(cur_token, "void") == 0;
        seen = true;
        after_star = is_one(cur_token, '*');
        after_dot = is_one(cur_token, '.');
        after_colons = strcmp(cur_token, "::") == 0;
    }
}

int param_index(const char *name)
{
    for (int i = 0; i < param_num; ++i) {
        if (strcmp(param_names[i], name) == 0) return i;
    }
    return -1;
}

int name_ok(const char *) { return 1; }

namespace {

// A word of a Java body that may declare a type whose members its tokens
// then hold: a local type's key, or "new" (an anonymous class read as
// tokens: one nested in another, or one of a generic type).
bool is_local_type_word()
{
    const char c = cur_token[0];
    if (c != 'c' && c != 'i' && c != 'r' && c != 'e' && c != 'n') return false;
    return strcmp(cur_token, "class") == 0 || strcmp(cur_token, "interface") == 0 ||
           strcmp(cur_token, "record") == 0 || strcmp(cur_token, "enum") == 0 || strcmp(cur_token, "new") == 0;
}

// In a tree build: what the link of a call later in the body reads from
// the current token, before it becomes prev_token.
void note_tree_token()
{
    if (!is_c_file()) {
        note_access();
        after_new = next_new_path();
        const bool prev_names_type = starts_name(prev_token) && !is_expression_word(prev_token);
        type_before_prev = prev_names_type && starts_name(cur_token);  // "Type name(": no call
        note_declaration(prev_names_type);
        if (lang_mode == lang_java) note_dotted_name();
        if (lang_mode == lang_java) follow_var_initializer();
        if (lang_mode == lang_java) follow_lambdas();
        colons_before_prev = prev_token[0] == ':' && prev_token[1] == ':';
        if (is_one(prev_token, ')')) drop_head_read_as_call();
        if (!is_one(cur_token, ')')) closed_call = closed_named = closed_operated = -1;
        if (!is_one(cur_token, ')') && !is_one(cur_token, ']')) closed_cast[0] = '\0';  // a[i].f(): an element's
    }
    prev_token_member = follows_member_access();
}

// Inside the body, after the current token was read (line_start: the
// reader at the first token of the line before it): true when the token
// begins a line that opens what no body holds (opens_outer_declaration).
// The body was never closed: it is reported and ends before that line, the
// last token before it current.
// Back from the current token, which begins a line, to the last token
// before that line (line_start: the reader at the first token of the line
// before it).
void back_before_line(const reader_state &line_start)
{
    const int line = cur_line;
    load_reader_state_from(&line_start);
    reader_state before;
    for (;;) {
        save_reader_state_to(&before);
        if (read_on() < 0 || cur_line >= line) break;
    }
    load_reader_state_from(&before);
}

bool ends_unclosed_body(open_body *body, const reader_state &line_start, int start_line)
{
    if (!opens_outer_declaration(body)) return false;
    code_printf("%s (%d):E131314 関数の本体が閉じられないまま%d行目の宣言が始まりました\r\n", cur_file, start_line, cur_line);
    back_before_line(line_start);
    return true;
}

// As ends_unclosed_body for a "(" group: true when the line begins what no
// group holds (opens_outer_scope); the group was never closed, which is
// reported as the end of the input inside it is.
bool ends_unclosed_group(const reader_state &line_start, int start_line)
{
    if (!opens_outer_scope()) return false;
    if (quiet_eof == 0) {
        code_printf("%s (%d):E131313 EOFを検出しました、括弧の対応が取れていないと思われます\r\n", cur_file, start_line);
    }
    back_before_line(line_start);
    group_cut = true;
    return true;
}

// scan_body's loop; counting: the calls' arguments are counted (a tree
// build of C++ or Java, where they pick among overloads).
int scan_body_tokens(const char *opener, int mode, bool counting)
{
    const int closer = closer_of(opener[0]);
    const int start_line = cur_line;
    int depth = 0;
    bool glued = false;
    echo(mode, "●");
    const bool recording = tree_mode && opener[0] == '{';
    // a function's own body (not a block inside a chart's statement) may
    // end at a line that no body holds
    const bool may_end = opener[0] == '{' && mode != 1;
    const bool group_may_end = opener[0] == '(' && mode == 0;
    open_body body = {head_indentation(), -1, false, 0};
    reader_state line_start;  // at the first token of the last line begun
    save_reader_state_to(&line_start);
    for (;;) {
        if (recording) {
            const int before = trig_num;
            if (is_one(cur_token, '(') && !in_sql_text()) record_call();
            if (counting) count_arguments(trig_num > before ? trig_num - 1 : -1);
        }
        if (is_one(cur_token, opener[0])) {
            ++depth;
            if (!opt_r && opener[0] == '(' && depth >= 2 && classify_name(prev_token) != 0) {
                set_line_mark(prev_token_at, "□");
            }
            echo(mode, opener);
        } else if (is_one(cur_token, closer)) {
            --depth;
            if (mode >= 1) log_printf("%c", closer);
        } else {
            echo_token(mode, glued);
            if (tree_extract && opener[0] == '{') record_key_hit();
            if (lang_mode == lang_java && mode != 1 && classify_new() == 0) {
                if (mode == 3) {
                    code_printf("%s(%d):無名クラスの入れ子を検出しました\r\n", cur_file, cur_line);
                } else if (anonymous_class() < 0) {
                    return -1;
                }
            }
        }
        if (depth < 1) return 0;
        glued = is_one(cur_token, opener[0]) || is_one(cur_token, ',') || is_one(cur_token, ';');
        if (!opt_r || tree_mode || tree_extract) {
            // only a tree build records calls, and only a body's tokens lead to
            // them (a head's parameters, read before its body, do not);
            // "operator new" after "::" is a member as a whole
            if (tree_mode && (recording || body_nesting > 0)) note_tree_token();
            keep_prev_token();
            prev_token_at = cur_line;
        }
        if (read_on() == -1) {
            if (quiet_eof == 0) {  // a statement read past again after a recovery is not reported again
                code_printf("%s (%d):E131313 EOFを検出しました、括弧の対応が取れていないと思われます\r\n",
                            cur_file, start_line);
            }
            return -1;
        }
        if (lang_mode == lang_java && may_end && is_local_type_word()) body.local_type = true;
        if (prev_token_line < cur_line && may_end && depth >= 1) {
            body.depth = depth;
            if (ends_unclosed_body(&body, line_start, start_line)) return 0;
            save_reader_state_to(&line_start);
        } else if (prev_token_line < cur_line && group_may_end && depth >= 1) {
            if (ends_unclosed_group(line_start, start_line)) return 0;
            save_reader_state_to(&line_start);
        }
    }
}

}  // namespace

int scan_body(const char *opener, int mode)
{
    if (closer_of(opener[0]) == 0 || opener[0] == '<') {
        log_printf("scan_body: opener(%s)\n", opener);
        anal_fatal(22);
    }
    const bool counting = tree_mode && opener[0] == '{' && !is_c_file();
    if (counting && body_nesting++ == 0) {
        open_group_num = 0;
        anon_base[0] = '\0';  // none is open around an outermost body (one left by a hard stop goes)
        caller_slot = 0;
        local_num = open_angles = lambda_num = 0;
        in_case_label = false;
        var_local = class_literal_call = -1;
        decl_owner[0] = dotted_name[0] = '\0';
        decl_type[0] = star_type[0] = '\0';
        decl_inferred = decl_ref_inferred = star_inferred = decl_list.open = each_local.open = false;
    }
    group_cut = false;
    const int r = scan_body_tokens(opener, mode, counting);
    if (counting) --body_nesting;
    return r;
}
