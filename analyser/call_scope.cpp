// What a tree build learns from the token stream around its calls: the
// bases a class header names ("class A extends B implements C", "struct A
// : public B, C"), a Java file's "import static" members, a C++ file's
// "using" names and namespaces, and the class before "::" in a function
// head.  The watches are small state machines fed one token at a time;
// the names go into name_tbl.
#include "analyser/call_scope.h"

#include <cstdint>
#include <cstring>

#include "analyser/calls.h"
#include "analyser/lang_words.h"
#include "analyser/lexer.h"
#include "analyser/parser.h"
#include "analyser/preproc.h"
#include "analyser/source_load.h"
#include "shell/sjis.h"
#include "shell/text.h"

void add_file_class(int src, int c);

namespace {

const int word_size = 128;     // a class or member name kept by a watch
const int qualified_cap = 8;   // the last "X::name" pairs of a head

struct base_pair {
    int32_t cls, base;
    int32_t next;  // the next pair of cls, -1 none
};

struct static_import {
    int32_t src, cls;
    int32_t member;  // -1: every static member ("*")
};

base_pair bases[scope_base_cap];
int base_num;
int32_t first_base_of[MAX_NAME];  // by the class's name_tbl index, -1 none
int base_rows;                     // rows [0, base_rows) of first_base_of are in use

struct outer_pair {
    int32_t src, cls, outer;
    int32_t next;  // the next pair of cls, -1 none
};
outer_pair outers[scope_outer_cap];
int outer_num;
int32_t first_outer_of[MAX_NAME];  // by a Java class's name_tbl index, -1 none
int outer_rows;                    // rows [0, outer_rows) of first_outer_of are in use

const int type_param_class = -3;  // a record of C++'s template parameter, no field

// What a record of the field table holds: a field's declared type, or the
// declared return type of a function of the name.
enum member_kind : int8_t { member_field = 0, member_returns = 1 };

struct field_type {
    int32_t src, cls, name;
    int32_t type;  // -1: declared with two types
    int32_t next;  // the next record of the name, -1 none
    int8_t kind;   // a member_kind
};
field_type fields[scope_field_cap];
int field_num;
int32_t first_field_of[MAX_NAME];  // by the field's name_tbl index, -1 none
int field_rows;                    // rows [0, field_rows) of first_field_of are in use

// Java's classes nested as static ones ("static class", an enum, an
// interface, a record), by file: no instance method of a class around
// them is theirs to call.
struct static_class {
    int32_t src, cls;
};
static_class static_classes[scope_outer_cap];
int static_class_num;

static_import imports[scope_import_cap];
int import_num;

// The steps of the receivers of calls (scope_add_step), each after the
// step before it.
struct receiver_step {
    int32_t value;
    int32_t prev;  // -1: the first step
    int32_t key;   // the same for the steps of one text (a.b, g()), as a hash of it
    int32_t src;   // the file whose source wrote it
    int8_t kind;   // a receiver_step_kind
};
receiver_step steps[scope_step_cap];
int step_num;
int steps_stored;  // steps [0, steps_stored) have their call records

// Java's classes by file (a class header, a method's or a field's class),
// and the on-demand imports ("import a.b.*;"): the path before ".*".
struct file_class {
    int32_t src, cls;
    int32_t next;  // the next file of the class's name, -1 none
};
file_class file_classes[scope_class_cap];
int file_class_num;
int32_t first_class_of[MAX_NAME];  // by the class's name_tbl index, -1 none
int class_rows;                    // rows [0, class_rows) of first_class_of are in use

// Java's imports of one type ("import a.b.C;"): the type's name and its
// package, by file; and each file's package (name_tbl indexes, -1 none).
struct type_import {
    int32_t src, name, package;
};
type_import type_imports[scope_import_cap];
int type_import_num;
struct demand_import {
    int32_t path;
    int32_t next;  // the file's next, -1 none
};
demand_import demand_imports[scope_import_cap];
int demand_import_num;
int32_t first_demand_of[MAX_SRC];  // by file, -1 none
int demand_rows;                   // entries [0, demand_rows) of first_demand_of are set
int32_t file_package[MAX_SRC];
int package_files;  // entries [0, package_files) of file_package are set
const int package_cap = 512;
int32_t packages[package_cap];  // the packages the files declare, each once
int package_num;
char path_text[256];  // the path being read after "import" or "package"

// Where the class-header and import watch stands.
enum watch_state {
    watch_idle,
    watch_after_name,  // after "class", "struct", "interface", "enum" or "record": the name (which the
                       // parser may read past the watch), its "<...>" or a record's "(...)", a base list's word
    watch_bases,       // in the base list, up to its "{"
    watch_import,      // after "import": "static" or none
    watch_using,       // after "using": "namespace", a path or none
    watch_import_path,  // the path of a static import or a "using", up to its ";"
    watch_type_path,    // Java: the path of a type's import, up to its ";"
    watch_package       // Java: the package's name, up to its ";"
};
watch_state state = watch_idle;
int groups;  // "<" and "(" open in a header
bool opened_angle;  // the base list's last token was a "<"
char base_name[word_size];
// The bases of the header read last, kept until the parser has opened the
// class's level (above pending_depth), which names the class.
const int pending_cap = 8;
char pending_bases[pending_cap][word_size];
int pending_num;
int pending_depth;
char import_words[2][word_size];  // the last two words of an import path
bool whole_namespace;             // the path names a namespace: "using namespace a;"

bool head_watch;
bool after_colons;             // the last token was "::"
bool closed_angle;             // the last token closed a "<...>"
char head_last[word_size];     // the last word
char angle_word[word_size];    // the word before the last "<" (X of X<T>::f)
char head_pending[word_size];  // the class before the last "::"
struct qualified_word {
    char word[word_size], qual[word_size];
} qualified[qualified_cap];
int qualified_num;  // pairs kept since scope_head_begin; the ring holds the last qualified_cap
char head_last_qual[word_size];  // the class before "::" in front of head_last, "" none
qualified_word head_name;        // the word before the head's first "(" and its class ("" none)
bool head_opened;                // that "(" came

int base_row(int cls)
{
    for (; base_rows <= cls && base_rows < MAX_NAME; ++base_rows) first_base_of[base_rows] = -1;
    return cls;
}

// The SRCTBL index of the file being read, -1 when it cannot be entered:
// the last one found again without a search.
int current_src()
{
    static int last = -1;
    if (last >= 0 && last < snum && strcmp(SRCTBL[last], cur_file) == 0) return last;
    last = add_src(cur_file);
    return last;
}

int outer_row(int cls)
{
    for (; outer_rows <= cls && outer_rows < MAX_NAME; ++outer_rows) first_outer_of[outer_rows] = -1;
    return cls;
}

void add_base(const char *cls, const char *base)
{
    if (name_tbl == nullptr || cls[0] == '\0' || base[0] == '\0' || strcmp(cls, base) == 0) return;
    const int c = intern_name(cls);
    const int b = intern_name(base);
    if (c < 0 || b < 0 || c >= MAX_NAME) return;
    for (int i = first_base_of[base_row(c)]; i >= 0; i = bases[i].next) {
        if (bases[i].base == b) return;  // a header read again after a look-ahead
    }
    if (base_num >= scope_base_cap) return;
    bases[base_num] = {c, b, first_base_of[c]};
    first_base_of[c] = base_num++;
}

// The bases waiting for their class go to it once its level is open.
void claim_bases()
{
    if (class_depth <= pending_depth) return;
    const int level = pending_depth + 1 <= class_cap ? pending_depth + 1 : class_cap;
    for (int i = 0; i < pending_num; ++i) add_base(class_stack[level].name, pending_bases[i]);
    const int src = current_src();
    if (pending_num > 0 && src >= 0 && file_language() == file_lang_java)
        add_file_class(src, intern_name(class_stack[level].name));
    pending_num = 0;
}

void keep_base()
{
    if (base_name[0] != '\0' && pending_num < pending_cap) {
        copy_bounded(pending_bases[pending_num], sizeof pending_bases[pending_num], base_name);
        ++pending_num;
    }
    base_name[0] = '\0';
}

void add_import(const char *cls, const char *member)
{
    if (name_tbl == nullptr || cls[0] == '\0' || import_num >= scope_import_cap) return;
    const int src = current_src();
    const int c = intern_name(cls);
    const int m = strcmp(member, "*") == 0 ? -1 : intern_name(member);
    if (src < 0 || c < 0 || (m < 0 && strcmp(member, "*") != 0)) return;
    for (int i = import_num - 1; i >= 0 && imports[i].src == src; --i) {
        if (imports[i].cls == c && imports[i].member == m) return;
    }
    imports[import_num++] = {src, c, m};
}

bool opens_class_header()
{
    switch (cur_token[0]) {
    case 'c': return is("class");
    case 's': return is("struct");
    case 'i': return is("interface");
    case 'e': return is("enum");
    case 'r': return is("record") && file_language() == file_lang_java;
    default: return false;
    }
}

bool is_access_word() { return is("public") || is("protected") || is("private") || is("virtual"); }

// A "<" or "(" opens a group of the header, ">" ">>" and ")" close; true
// while the token stands in one.
bool in_header_group()
{
    if (is("<") || is("(")) {
        ++groups;
        return true;
    }
    if (groups == 0) return false;
    if (is(">") || is(")")) --groups;
    else if (is(">>")) groups = groups > 2 ? groups - 2 : 0;
    return true;
}

// The ends of a header, whatever the groups that the parser may have read
// past the watch left open: its body, or a ";" of a declaration.
bool ends_header() { return is("{") || is(";"); }

void watch_header()
{
    if (state == watch_after_name) {
        if (is("extends") || is("implements") || is(":")) {
            pending_num = groups = 0;  // the parser may have read past the close of the class's "<...>"
            opened_angle = false;
            base_name[0] = '\0';
            state = watch_bases;
        } else if (ends_header() || (!in_header_group() && !starts_name(cur_token))) {
            state = watch_idle;  // the name and "final" are words; "enum class" too
        }
        return;
    }
    const bool opened = opened_angle;
    opened_angle = is("<");
    if ((groups > 0 && is_access_word()) || (opened && is(","))) {
        // no access word stands in a "<...>", and no "," right after its
        // "<": the parser stepped over the group of the base before it (TA
        // of "public TA<int>, public B" and of "TA<int>, B")
        groups = 0;
        keep_base();
        if (is_access_word()) return;
    }
    // a ":" again: the parser's look-ahead read it twice
    if (!ends_header() && (in_header_group() || is_access_word() || is(".") || is("::") || is(":"))) return;
    if (starts_name(cur_token) && !is("extends") && !is("implements")) {
        copy_bounded(base_name, sizeof base_name, cur_token);  // the last part of a qualified name
        return;
    }
    keep_base();
    if (is(",") || is("extends") || is("implements")) return;
    if (is("{")) pending_depth = class_depth;
    else pending_num = 0;  // no body: a declaration
    state = watch_idle;
}

// A file's package or a type's import, when its ";" comes.
void keep_path()
{
    const int src = current_src();
    if (src < 0 || src >= MAX_SRC || name_tbl == nullptr) return;
    if (state == watch_package) {
        for (; package_files <= src; ++package_files) file_package[package_files] = -1;
        file_package[src] = intern_name(path_text);
        bool known = false;
        for (int i = 0; i < package_num; ++i) known = known || packages[i] == file_package[src];
        if (!known && package_num < package_cap) packages[package_num++] = file_package[src];
        return;
    }
    char *dot = strrchr(path_text, '.');  // a name's bytes hold no "." (the lexer's names are whole)
    if (dot == nullptr) return;
    *dot = '\0';
    if (strcmp(dot + 1, "*") == 0) {  // import a.b.*: a package's types, or a class's member types
        const int path = intern_name(path_text);
        if (path < 0 || demand_import_num >= scope_import_cap) return;
        for (; demand_rows <= src; ++demand_rows) first_demand_of[demand_rows] = -1;
        demand_imports[demand_import_num] = {path, first_demand_of[src]};
        first_demand_of[src] = demand_import_num++;
        return;
    }
    if (type_import_num >= scope_import_cap) return;
    const int name = intern_name(dot + 1);
    for (char *p = path_text; *p != '\0'; p = strchr(p, '.') + 1) {  // a.b.Outer.Inner: package a.b
        if (*p >= 'A' && *p <= 'Z') {
            if (p > path_text) p[-1] = '\0';
            break;
        }
        if (strchr(p, '.') == nullptr) break;
    }
    const int package = intern_name(path_text);
    if (name >= 0 && package >= 0) type_imports[type_import_num++] = {src, name, package};
}

// The path after "import" (not static) or "package", up to its ";".
void watch_path()
{
    if (is(";")) {
        keep_path();
        state = watch_idle;
    } else if (starts_name(cur_token) || is(".") || is("*")) {
        const size_t n = strlen(path_text);
        if (n > 0 && (path_text[n - 1] == '.') == is(".")) return;  // a token the parser's look-ahead read again
        copy_bounded(path_text + n, sizeof path_text - n, cur_token);
    } else {
        state = watch_idle;
    }
}

void watch_import_line()
{
    if (state == watch_import && !is("static")) {
        path_text[0] = '\0';
        state = watch_type_path;
        watch_path();
        return;
    }
    if (state != watch_import_path) {
        import_words[0][0] = import_words[1][0] = '\0';
        whole_namespace = state == watch_using && is("namespace");
        const bool path = (state == watch_import && is("static")) || (state == watch_using && !is("typename"));
        state = path ? watch_import_path : watch_idle;
        if (!path || whole_namespace) return;
    }
    if (is(";")) {
        if (whole_namespace) add_import(import_words[1], "*");
        else add_import(import_words[0], import_words[1]);
        state = watch_idle;
    } else if (starts_name(cur_token) || is("*")) {
        copy_bounded(import_words[0], sizeof import_words[0], import_words[1]);
        copy_bounded(import_words[1], sizeof import_words[1], cur_token);
    } else if (!is(".") && !is("::")) {
        state = watch_idle;
    }
}

void watch_head()
{
    const bool closed = closed_angle;
    const bool colons = after_colons;
    closed_angle = after_colons = false;
    if (is("<")) {
        copy_bounded(angle_word, sizeof angle_word, head_last);
    } else if (is("(") && !head_opened) {
        head_opened = true;  // "std::string& string()" is no function of std's
        copy_bounded(head_name.word, sizeof head_name.word, head_last);
        copy_bounded(head_name.qual, sizeof head_name.qual, head_last_qual);
    } else if (is(">") || is(">>")) {
        closed_angle = true;
    } else if (is("::")) {
        copy_bounded(head_pending, sizeof head_pending, closed ? angle_word : head_last);
        after_colons = true;
    } else if (starts_name(cur_token) || (cur_token[0] == '~' && starts_name(cur_token + 1))) {  // A::~A too
        const bool qualified_here = colons && head_pending[0] != '\0';
        if (qualified_here) {
            qualified_word &q = qualified[qualified_num++ % qualified_cap];
            copy_bounded(q.word, sizeof q.word, cur_token);
            copy_bounded(q.qual, sizeof q.qual, head_pending);
        }
        copy_bounded(head_last, sizeof head_last, cur_token);
        copy_bounded(head_last_qual, sizeof head_last_qual, qualified_here ? head_pending : "");
    }
}

void watch_states()
{
    switch (state) {
    case watch_idle:
        if (opens_class_header()) {
            groups = 0;
            state = watch_after_name;
        }
        else if (cur_token[0] == 'i' && is("import") && file_language() == file_lang_java) state = watch_import;
        else if (cur_token[0] == 'p' && is("package") && file_language() == file_lang_java) {
            path_text[0] = '\0';
            state = watch_package;
        }
        else if (cur_token[0] == 'u' && is("using") && file_language() == file_lang_cpp) state = watch_using;
        return;
    case watch_type_path:
    case watch_package: watch_path(); return;
    case watch_import:
    case watch_using:
    case watch_import_path: watch_import_line(); return;
    default: watch_header(); return;
    }
}

}  // namespace

bool scope_watching;

void scope_watch_token()
{
    if (head_watch) watch_head();
    if (pending_num > 0 && state == watch_idle) claim_bases();
    watch_states();
    scope_watching = head_watch || pending_num > 0 || state != watch_idle;
}


void scope_head_begin()
{
    head_watch = scope_watching = true;
    after_colons = closed_angle = false;
    angle_word[0] = head_pending[0] = head_last_qual[0] = '\0';
    qualified_num = 0;
    head_opened = false;
    // the head's first token is read already: the A of "A::A()"
    copy_bounded(head_last, sizeof head_last, starts_name(cur_token) ? cur_token : "");
}

const char *scope_head_qualifier(const char *name)
{
    if (head_opened && strcmp(head_name.word, name) == 0) return head_name.qual;
    const int first = qualified_num > qualified_cap ? qualified_num - qualified_cap : 0;
    for (int i = qualified_num - 1; i >= first; --i) {
        const qualified_word &q = qualified[i % qualified_cap];
        if (strcmp(q.word, name) == 0) return q.qual;
    }
    // "A::operator int" and "A::operator[]" are named with their operator: the word kept is "operator"
    return strncmp(name, "operator", 8) == 0 && name[8] != '\0' ? scope_head_qualifier("operator") : "";
}

void scope_head_end()
{
    head_watch = false;
    scope_watching = pending_num > 0 || state != watch_idle;
}

bool scope_is_base(int cls, int base)
{
    int queue[64];  // the classes still to look at: a search of bases of bases, cut at the queue's size
    int n = 0;
    queue[n++] = cls;
    for (int at = 0; at < n; ++at) {
        const int c = queue[at];
        if (c < 0 || c >= base_rows) continue;
        for (int i = first_base_of[c]; i >= 0; i = bases[i].next) {
            if (bases[i].base == base) return true;
            if (n < static_cast<int>(sizeof queue / sizeof queue[0])) queue[n++] = bases[i].base;
        }
    }
    return false;
}

void scope_add_base(const char *cls, const char *base) { add_base(cls, base); }

// The record of the kind of class c (any class: -2) of file src and name
// n, -1 none.
int field_of(int src, int c, int n, int kind = member_field)
{
    if (n < 0 || n >= field_rows) return -1;
    for (int i = first_field_of[n]; i >= 0; i = fields[i].next) {
        if (fields[i].src == src && fields[i].kind == kind && (c == -2 || fields[i].cls == c)) return i;
    }
    return -1;
}

// The one type of file src's fields of name n, -1 none or several.
int file_field_type(int src, int n)
{
    int type = -1;  // the one type of the file's fields of the name
    for (int i = n >= 0 && n < field_rows ? first_field_of[n] : -1; i >= 0; i = fields[i].next) {
        if (fields[i].src != src || fields[i].cls == type_param_class || fields[i].kind != member_field) continue;
        if (fields[i].type < 0 || (type >= 0 && type != fields[i].type)) return -1;
        type = fields[i].type;
    }
    return type;
}

void add_field_record(int src, int c, int n, int t, int kind = member_field);

// A field's type or a function's return type of the file being read.
void add_member(const char *cls, const char *name, const char *type, int kind)
{
    if (name_tbl == nullptr || name[0] == '\0' || type[0] == '\0') return;
    const int src = current_src();
    const int c = intern_name(cls);
    const int n = intern_name(name);
    const int t = intern_name(type);
    if (src < 0 || c < 0 || n < 0 || t < 0 || n >= MAX_NAME) return;
    if (cls[0] != '\0') add_file_class(src, c);
    const int param = field_of(src, type_param_class, t);
    if (param >= 0 && fields[param].type < 0) return;  // Impl impl_: whatever class the template is given
    add_field_record(src, c, n, param >= 0 ? fields[param].type : t, kind);  // A info: A's bound
}

void scope_add_field(const char *cls, const char *name, const char *type)
{
    add_member(cls, name, type, member_field);
}

void scope_add_return(const char *cls, const char *name, const char *type)
{
    add_member(cls, name, type, member_returns);
}

void scope_add_type_bound(const char *name, const char *bound)
{
    if (name_tbl == nullptr || name[0] == '\0' || bound[0] == '\0') return;
    const int src = current_src();
    const int n = intern_name(name);
    const int b = intern_name(bound);
    if (src >= 0 && n >= 0 && n < MAX_NAME && b >= 0) add_field_record(src, type_param_class, n, b, member_field);
}

void scope_add_type_param(const char *name)
{
    if (name_tbl == nullptr || name[0] == '\0') return;
    const int src = current_src();
    const int n = intern_name(name);
    if (src >= 0 && n >= 0 && n < MAX_NAME) add_field_record(src, type_param_class, n, -1, member_field);
}

// A record of class c, unless file src has it (then its type is the one
// it is read with again, else none: overloads of two return types).
void add_field_record(int src, int c, int n, int t, int kind)
{
    for (; field_rows <= n; ++field_rows) first_field_of[field_rows] = -1;
    const int known = field_of(src, c, n, kind);
    if (known >= 0) {  // read again after a look-ahead
        if (fields[known].type != t) fields[known].type = -1;
        return;
    }
    if (field_num >= scope_field_cap) return;
    fields[field_num] = {src, c, n, t, first_field_of[n], static_cast<int8_t>(kind)};
    first_field_of[n] = field_num++;
}

int scope_field_type(const char *cls, const char *name)
{
    if (name_tbl == nullptr) return -1;
    const int src = current_src();
    const int n = name_index(name);
    if (cls != nullptr) {
        const int c = name_index(cls);
        const int f = c >= 0 ? field_of(src, c, n) : -1;
        return f >= 0 ? fields[f].type : -1;
    }
    return file_field_type(src, n);
}

int member_type(int cls, int n, int kind, int *src);
bool project_class(int c);

// True when class cls names bases in its header and no file of the
// project declares any of them (it extends a library's class); never for
// a class of a body ("Base{3}", "Base{L3}"), whose names may be the
// body's locals.
bool library_bases_only(int cls)
{
    if (cls < 0 || sjis_find(name_at(cls), "{") != nullptr) return false;  // an anonymous or local class
    bool any = false;
    for (int i = cls >= 0 && cls < base_rows ? first_base_of[cls] : -1; i >= 0; i = bases[i].next) {
        if (project_class(bases[i].base)) return false;
        any = true;
    }
    return any;
}

int scope_field_type_at(int src, int cls, int n, bool java)
{
    if (!java && cls >= 0) {  // a C++ class's fields are declared in its header: any file's
        int type_src = src;
        const int type = member_type(cls, n, member_field, &type_src);
        if (type >= 0) return type;
    }
    const int nesting_cap = 32;  // a cycle of misread nestings ends
    int depth = 0;
    for (int c = cls; c >= 0 && depth < nesting_cap; c = scope_outer_of(src, c), ++depth) {
        const int f = field_of(src, c, n);
        if (f >= 0) return fields[f].type;
        int type_src = src;  // Java: a field the class inherits from a base of the project
        const int inherited = java ? member_type(c, n, member_field, &type_src) : -1;
        if (inherited >= 0) return inherited;
    }
    if (depth > 1) {  // a nested class's: its outer classes' alone, or its library base's
        return java && library_bases_only(cls) ? scope_library_field : -1;
    }
    if (java && cls >= 0 && scope_extends_library(cls)) return scope_library_field;  // the library base's
    return file_field_type(src, n);
}

// True when a file of the project declares class c (a name_tbl index),
// named as written or, when written "Outer.Inner", by its last name.
bool project_class(int c)
{
    if (c >= 0 && c < class_rows && first_class_of[c] >= 0) return true;
    const char *dot = c >= 0 ? strrchr(name_at(c), '.') : nullptr;
    const int last = dot != nullptr ? name_index(dot + 1) : -1;
    return last >= 0 && last < class_rows && first_class_of[last] >= 0;
}

bool scope_extends_library(int cls)
{
    int queue[16];  // the class and its bases of the project, cut at the queue's size
    int n = 0;
    queue[n++] = cls;
    for (int at = 0; at < n; ++at) {
        const int c = queue[at];
        for (int i = c >= 0 && c < base_rows ? first_base_of[c] : -1; i >= 0; i = bases[i].next) {
            const int b = bases[i].base;
            if (!project_class(b)) return true;
            if (n < static_cast<int>(sizeof queue / sizeof queue[0])) queue[n++] = b;
        }
    }
    return false;
}

void add_file_class(int src, int c)
{
    if (c < 0 || c >= MAX_NAME) return;
    for (; class_rows <= c; ++class_rows) first_class_of[class_rows] = -1;
    for (int i = first_class_of[c]; i >= 0 && file_classes[i].src == src; i = file_classes[i].next) return;
    if (file_class_num >= scope_class_cap) return;
    file_classes[file_class_num] = {src, c, first_class_of[c]};
    first_class_of[c] = file_class_num++;
}

void scope_add_outer(const char *inner, const char *outer)
{
    if (name_tbl == nullptr || inner[0] == '\0') return;
    const int src = current_src();
    const int i = intern_name(inner);
    if (src >= 0 && i >= 0 && file_language() == file_lang_java) add_file_class(src, i);
    if (outer[0] == '\0' || strcmp(inner, outer) == 0) return;
    const int o = intern_name(outer);
    if (src < 0 || i < 0 || o < 0 || i >= MAX_NAME || scope_outer_of(src, i) >= 0) return;
    if (outer_num >= scope_outer_cap) return;
    outers[outer_num] = {src, i, o, first_outer_of[outer_row(i)]};
    first_outer_of[i] = outer_num++;
}

int scope_outer_of(int src, int cls)
{
    if (cls < 0 || cls >= outer_rows) return -1;
    for (int i = first_outer_of[cls]; i >= 0; i = outers[i].next) {
        if (outers[i].src == src) return outers[i].outer;
    }
    return -1;
}

void scope_add_static_class(const char *cls)
{
    if (name_tbl == nullptr || cls[0] == '\0' || static_class_num >= scope_outer_cap) return;
    const int src = current_src();
    const int c = intern_name(cls);
    if (src < 0 || c < 0 || scope_is_static_class(src, c)) return;
    static_classes[static_class_num++] = {src, c};
}

bool scope_is_static_class(int src, int cls)
{
    for (int i = static_class_num - 1; i >= 0; --i) {
        if (static_classes[i].src == src && static_classes[i].cls == cls) return true;
    }
    return false;
}

int scope_member_class(int src, int qual)
{
    const char *text = name_at(qual);
    if (text[0] >= 'a' && text[0] <= 'z') {  // a.b.C of a package of the project: C
        const char *p = text;
        while (*p >= 'a' && *p <= 'z' && strchr(p, '.') != nullptr) p = strchr(p, '.') + 1;
        const int inner = p != text ? name_index(p) : -1;
        if (inner < 0) return qual;
        qual = inner;
        text = p;
    }
    const char *run = text;      // the run of the name's letters being read
    const char *outer_run = nullptr;  // the run before it
    size_t outer_len = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (is_sjis_lead((unsigned char)*p) && p[1] != '\0') {
            ++p;  // a second byte is no "."
        } else if (*p == '.') {
            if (p > run) {
                outer_run = run;
                outer_len = static_cast<size_t>(p - run);
            }
            run = p + 1;
        }
    }
    if (outer_run == nullptr || *run == '\0') return qual;
    char outer_text[256];
    copy_span(outer_text, sizeof outer_text, outer_run, outer_len);
    const int inner = name_index(run);
    const int outer = name_index(outer_text);
    if (inner < 0 || outer < 0 || inner >= outer_rows) return qual;
    bool nested = false;  // a file nests Inner in Outer
    bool elsewhere = false;  // a file nests a class Inner in another class
    for (int i = first_outer_of[inner]; i >= 0; i = outers[i].next) {
        if (outers[i].outer != outer) elsewhere = true;
        else if (outers[i].src == src) return inner;
        else nested = true;
    }
    return nested && !elsewhere ? inner : qual;
}

// True when a file of the project declares package (a name_tbl index).
bool is_project_package(int package)
{
    for (int i = 0; i < package_num; ++i) {
        if (packages[i] == package) return true;
    }
    return false;
}

int package_of(int src) { return src >= 0 && src < package_files ? file_package[src] : -1; }

// True when a file of package (a name_tbl index, -1 the unnamed one)
// declares class cls; with src 0 or more, file src alone.
bool declares_class(int src, int package, int cls)
{
    for (int i = cls >= 0 && cls < class_rows ? first_class_of[cls] : -1; i >= 0; i = file_classes[i].next) {
        const file_class &f = file_classes[i];
        if (src >= 0 ? f.src == src : package_of(f.src) == package) return true;
    }
    return false;
}

// True when some file nests class cls in class outer.
bool nests(int outer, int cls)
{
    for (int i = cls >= 0 && cls < outer_rows ? first_outer_of[cls] : -1; i >= 0; i = outers[i].next) {
        if (outers[i].outer == outer) return true;
    }
    return false;
}

// Java: true when an on-demand import of file src ("import a.b.*;") may
// bring class cls: a package of the project that declares it, or a class
// of the project that nests it.
bool demand_imports_class(int src, int cls)
{
    for (int i = src >= 0 && src < demand_rows ? first_demand_of[src] : -1; i >= 0; i = demand_imports[i].next) {
        const int path = demand_imports[i].path;
        if (is_project_package(path) && declares_class(-1, path, cls)) return true;
        const char *dot = strrchr(name_at(path), '.');  // a.b.Outer.*: Outer's member types
        const int outer = name_index(dot != nullptr ? dot + 1 : name_at(path));
        if (outer >= 0 && nests(outer, cls)) return true;
    }
    return false;
}

// Java: the simple name of a type as javac looks it up in file src
// ("import a.b.C;", then a class of the file's package, "import a.b.*;",
// java.lang): true when it names no class of the project there.
bool names_library_class(int src, int cls)
{
    if (declares_class(src, -1, cls)) return false;
    for (int i = 0; i < type_import_num; ++i) {
        const type_import &t = type_imports[i];
        if (t.src == src && t.name == cls) return !is_project_package(t.package);
    }
    if (declares_class(-1, package_of(src), cls) || demand_imports_class(src, cls)) return false;
    // a member type of a class that a class of the file inherits
    for (int i = cls < outer_rows ? first_outer_of[cls] : -1; i >= 0; i = outers[i].next) {
        for (int k = 0; k < file_class_num; ++k) {
            if (file_classes[k].src == src && scope_is_base(file_classes[k].cls, outers[i].outer)) return false;
        }
    }
    return true;
}

// The answers of scope_imports_library_type by file and class, asked for
// each call on an object as the calls link: a small table by their hash.
struct library_answer {
    int32_t src, cls;  // src 0: none kept, else the file's index + 1
    bool library;
};
const int library_answer_cap = 4096;
library_answer library_answers[library_answer_cap];
bool library_answers_kept;  // some answer is kept: a reset empties the table (else its pages stay untouched)

bool library_type_of(int src, int cls);

bool scope_imports_library_type(int src, int cls)
{
    if (cls < 0 || src < 0 || src >= snum) return false;
    library_answer &a = library_answers[(static_cast<unsigned>(src) * 7919u + static_cast<unsigned>(cls)) %
                                        library_answer_cap];
    if (a.src != src + 1 || a.cls != cls) {
        a = {src + 1, cls, library_type_of(src, cls)};
        library_answers_kept = true;
    }
    return a.library;
}

// scope_imports_library_type's answer worked out.
bool library_type_of(int src, int cls)
{
    const char *text = name_at(cls);
    const char first = text[0];
    if (strchr(text, '.') != nullptr) {  // a.b.C: a package's class; Outer.Inner: scope_member_class's
        if (first < 'a' || first > 'z') return false;
        char package[256];
        copy_bounded(package, sizeof package, text);
        *strrchr(package, '.') = '\0';
        const int p = name_index(package);
        return p < 0 || !is_project_package(p);
    }
    return names_library_class(src, cls);
}

bool scope_imports(int src, int cls, int member)
{
    for (int i = 0; i < import_num; ++i) {
        const static_import &s = imports[i];
        if (s.src == src && s.cls == cls && (s.member == member || s.member == -1)) return true;
    }
    return false;
}

int scope_add_step(int kind, int value, int prev)
{
    const int src = current_src();
    if (value < 0 || src < 0 || step_num >= scope_step_cap) return -1;
    uint32_t key = static_cast<uint32_t>(kind) * 40503u + (prev >= 0 ? static_cast<uint32_t>(steps[prev].key) : 0u);
    if (kind == receiver_call && value < trig_num) {  // the call's name, qualifier and way of naming
        const trig_rec &t = trig[value];
        key = key * 2654435761u + static_cast<uint32_t>(t.callee) * 97u + static_cast<uint32_t>(t.qual) * 13u +
              static_cast<uint32_t>(t.link);
    } else if (kind != receiver_call) {
        key = key * 2654435761u + static_cast<uint32_t>(value);
    }
    steps[step_num] = {value, prev, static_cast<int32_t>(key & 0x7fffffffu), src, static_cast<int8_t>(kind)};
    return step_num++;
}

int scope_step_key(int step) { return step >= 0 && step < step_num ? steps[step].key : -1; }

void scope_steps_stored(const int32_t *record_of, int count)
{
    for (; steps_stored < step_num; ++steps_stored) {
        receiver_step &s = steps[steps_stored];
        if (s.kind != receiver_call) continue;
        s.kind = receiver_record;
        s.value = s.value < count ? record_of[s.value] : -1;
    }
}

// The type (name_tbl index) of member n of the kind of class cls or of a
// class it inherits from, with the file that declares it in *src; -1 none
// or several.
int member_type(int cls, int n, int kind, int *src)
{
    int type = -1;
    for (int i = n >= 0 && n < field_rows ? first_field_of[n] : -1; i >= 0; i = fields[i].next) {
        const field_type &f = fields[i];
        if (f.kind != kind || (f.cls != cls && !scope_is_base(cls, f.cls))) continue;
        if (f.type < 0 || (type >= 0 && type != f.type)) return -1;
        type = f.type;
        *src = f.src;
    }
    return type;
}

namespace {

// The type call record `record` returns: the declared return type of its
// one definition (a constructor's class) or of the overloads of one class
// it reaches, when the object it is called on has a class known; -1 not
// known.
int returned_type(int record, int *src)
{
    const int callee = CALLTBL[record].callee;
    if (callee < 0 || callee >= func_num || call_link_guessed(record)) return -1;
    const func_rec &d = FUNCTBL[callee];
    if (d.line < 0 && call_receiver_class(record) >= 0)  // a member declared in its class, defined nowhere read
        return member_type(call_receiver_class(record), d.name, member_returns, src);
    const int cls = d.owner == owner_overloads ? overloads_class(callee) : d.owner;
    if (d.line < 0 || cls < -1 || d.kind >= 0) return -1;  // a library's, of several classes or a pointer's
    if ((d.flags & fn_member) != 0 && d.owner == d.name) {
        *src = d.src;
        return d.owner;
    }
    const int owner = cls >= 0 ? cls : name_index("");
    return owner >= 0 ? member_type(owner, d.name, member_returns, src) : -1;
}

}  // namespace

int scope_receiver_type(int step, int record, int source, int owner, bool java, int *type_src)
{
    if (step < 0 || step >= step_num) return -1;
    const receiver_step &s = steps[step];
    *type_src = s.src;
    switch (s.kind) {
    case receiver_by_type: return s.value;
    case receiver_this: return owner;
    case receiver_object: return scope_field_type_at(source, owner, s.value, java);
    case receiver_record:
        return s.value >= 0 && s.value < record ? returned_type(s.value, type_src) : -1;
    case receiver_field: {
        const int cls = scope_receiver_type(s.prev, record, source, owner, java, type_src);
        if (cls < 0) return -1;
        if (!java) return member_type(cls, s.value, member_field, type_src);
        // a field of a library's class (one the project names too): not known
        if (scope_imports_library_type(*type_src, cls)) return -1;
        return member_type(scope_member_class(*type_src, cls), s.value, member_field, type_src);
    }
    default: return -1;
    }
}

int call_scope_reset()
{
    type_import_num = package_files = package_num = demand_import_num = demand_rows = 0;
    step_num = steps_stored = file_class_num = class_rows = 0;
    if (library_answers_kept) {
        for (library_answer &a : library_answers) a = {0, -1, false};
    }
    library_answers_kept = false;
    base_num = import_num = base_rows = outer_num = outer_rows = field_num = field_rows = pending_num = 0;
    static_class_num = 0;
    state = watch_idle;
    head_watch = scope_watching = false;
    qualified_num = 0;
    return 0;
}
