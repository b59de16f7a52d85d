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

// C++: the classes nested in a class of a build, each with the name the
// call tables know it by (scope_level_owner) and the class it is nested in.
struct nested_class {
    int32_t src;
    int32_t name, start;  // its level's name (name_tbl index) and first line
    int32_t owner;        // its name in the call tables (name_tbl index)
    int32_t outer;        // the call tables' name of the class it is nested in
    int32_t next;         // the next of its file, -1 none
};
const int nested_class_cap = 8192;  // more keep their own names
nested_class nested_classes[nested_class_cap];
int nested_class_num;
int32_t first_nested_of[MAX_SRC];  // by file, -1 none
int nested_rows;                    // rows [0, nested_rows) of first_nested_of are in use

// The first of file src's nested classes, -1 none.
int first_nested(int src) { return src >= 0 && src < nested_rows ? first_nested_of[src] : -1; }

const int type_param_class = -3;  // a record of C++'s template parameter, no field

// What a record of the field table holds: a field's declared type, or the
// declared return type of a function of the name.
// member_class_param: a Java class's type parameter (its name n; type
// param_first and param_last bits: the class's first, its last)
enum member_kind : int8_t { member_field = 0, member_returns = 1, member_class_param = 2 };
const int param_first = 1;
const int param_last = 2;

struct field_type {
    int32_t src, cls, name;
    int32_t type;      // -1: declared with two types
    int32_t next;      // the next record of the name, -1 none
    int32_t argument;  // its type arguments kept (scope_type_arguments; C++: a library container's element), -1 none
    int8_t kind;       // a member_kind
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
    int32_t argument;  // receiver_by_type: the declared type's type arguments kept, -1 none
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
bool type_imports_in_order;  // their files come in ascending order (a build reads each file once)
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
    watch_alias,        // C++: the type of "using A = ...;", up to its ";"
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
// C++'s type aliases read ("using TestCase = TestSuite;"): the alias's
// name and the last word of its type outside "<...>" (name_tbl indexes).
struct type_alias {
    int32_t name, target;
};
const int alias_cap = 2048;
type_alias aliases[alias_cap];
int alias_num;
char alias_target[word_size];  // the type's last word read so far
int alias_angles;              // its "<" open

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
    char owner[word_size];
    scope_level_owner(level, owner, sizeof owner);
    for (int i = 0; i < pending_num; ++i) add_base(owner, pending_bases[i]);
    const int src = current_src();
    if (pending_num > 0 && src >= 0 && file_language() == file_lang_java)
        add_file_class(src, intern_name(class_stack[level].name));
    pending_num = 0;
}

void keep_base()
{
    if (base_name[0] != '\0' && pending_num < pending_cap) {
        copy_buffer(pending_bases[pending_num], sizeof pending_bases[pending_num], base_name);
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
        copy_buffer(base_name, sizeof base_name, cur_token);  // the last part of a qualified name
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
    if (name < 0 || package < 0) return;
    if (type_import_num > 0 && type_imports[type_import_num - 1].src > src) type_imports_in_order = false;
    type_imports[type_import_num++] = {src, name, package};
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
        copy_buffer(path_text + n, sizeof path_text - n, cur_token);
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
        copy_buffer(import_words[0], sizeof import_words[0], import_words[1]);
        copy_buffer(import_words[1], sizeof import_words[1], cur_token);
    } else if (is("=") && file_language() == file_lang_cpp && import_words[0][0] == '\0' && import_words[1][0] != '\0') {
        alias_target[0] = '\0';
        alias_angles = 0;
        state = watch_alias;
    } else if (!is(".") && !is("::")) {
        state = watch_idle;
    }
}

// The type of "using A = ...;" token by token: A stands for the type's
// last word ("ns::B<T>": B); a function's type or an array's is none.
void watch_alias_type()
{
    if (is(";")) {
        if (alias_target[0] != '\0' && alias_num < alias_cap)
            aliases[alias_num++] = {intern_name(import_words[1]), intern_name(alias_target)};
        state = watch_idle;
    } else if (is("<")) {
        ++alias_angles;
    } else if (is(">") || is(">>")) {
        alias_angles -= is(">>") ? 2 : 1;
    } else if (is("(") || is("[")) {
        state = watch_idle;
    } else if (alias_angles <= 0 && starts_name(cur_token) && !is("typename") && !is("const") && !is("struct") &&
               !is("class")) {
        copy_buffer(alias_target, sizeof alias_target, cur_token);
    }
}

void watch_head()
{
    const bool closed = closed_angle;
    const bool colons = after_colons;
    closed_angle = after_colons = false;
    if (is("<")) {
        copy_buffer(angle_word, sizeof angle_word, head_last);
    } else if (is("(") && !head_opened) {
        head_opened = true;  // "std::string& string()" is no function of std's
        copy_buffer(head_name.word, sizeof head_name.word, head_last);
        copy_buffer(head_name.qual, sizeof head_name.qual, head_last_qual);
    } else if (is(">") || is(">>")) {
        closed_angle = true;
    } else if (is("::")) {
        copy_buffer(head_pending, sizeof head_pending, closed ? angle_word : head_last);
        after_colons = true;
    } else if (starts_name(cur_token) || (cur_token[0] == '~' && starts_name(cur_token + 1))) {  // A::~A too
        const bool qualified_here = colons && head_pending[0] != '\0';
        if (qualified_here) {
            qualified_word &q = qualified[qualified_num++ % qualified_cap];
            copy_buffer(q.word, sizeof q.word, cur_token);
            copy_buffer(q.qual, sizeof q.qual, head_pending);
        }
        copy_buffer(head_last, sizeof head_last, cur_token);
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
    case watch_alias: watch_alias_type(); return;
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

void add_field_record(int src, int c, int n, int t, int kind = member_field, int argument = -1);

int scope_type_arguments(const char *text)
{
    if (name_tbl == nullptr || text[0] == '\0') return -1;
    const char *comma = strchr(text, ',');
    if (comma != nullptr) {
        char first[128];
        copy_span(first, sizeof first, text, static_cast<size_t>(comma - text));
        intern_name(first);
        intern_name(comma + 1);
    }
    return intern_name(text);
}

// A field's type (with its type arguments kept) or a function's return
// type of the file being read.
void add_member(const char *cls, const char *name, const char *type, int kind, const char *argument = "")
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
    const int a = scope_type_arguments(argument);
    add_field_record(src, c, n, param >= 0 ? fields[param].type : t, kind, a);  // A info: A's bound
}

void scope_add_field(const char *cls, const char *name, const char *type, const char *argument)
{
    add_member(cls, name, type, member_field, argument);
}

int scope_field_argument(const char *cls, const char *name)
{
    const int c = name_tbl != nullptr ? name_index(cls) : -1;
    const int f = c >= 0 ? field_of(current_src(), c, name_index(name)) : -1;
    return f >= 0 ? fields[f].argument : -1;
}

void scope_add_class_param(const char *cls, const char *name, const char *before)
{
    if (name_tbl == nullptr || cls[0] == '\0' || name[0] == '\0') return;
    const int src = current_src();
    const int c = intern_name(cls);
    const int n = intern_name(name);
    if (src < 0 || c < 0 || n < 0 || n >= MAX_NAME) return;
    const int b = before[0] != '\0' ? field_of(src, c, name_index(before), member_class_param) : -1;
    const int place = before[0] != '\0' ? param_last : param_first | param_last;
    const int known = field_of(src, c, n, member_class_param);
    if (known >= 0) fields[known].type = place;  // a header read again after a look-ahead
    else add_field_record(src, c, n, place, member_class_param);
    if (b >= 0) fields[b].type &= ~param_last;  // no longer the last
}

// Java: the name_tbl index of the first or the last of the type arguments
// kept as "First,Last" or "Only" (argument a name_tbl index), -1 none.
int argument_part(int argument, bool last)
{
    if (argument < 0) return -1;
    const char *text = name_at(argument);
    const char *comma = strchr(text, ',');  // a name's bytes hold no "," (no second byte is one)
    if (comma == nullptr) return argument;
    if (last) return name_index(comma + 1);
    char first[128];
    copy_span(first, sizeof first, text, static_cast<size_t>(comma - text));
    return name_index(first);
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

bool scope_type_param_named(const char *name)
{
    if (name_tbl == nullptr || name[0] == '\0') return false;
    const int src = current_src();
    return src >= 0 && field_of(src, type_param_class, name_index(name)) >= 0;
}

namespace {

// Java: true when type a (a name_tbl index) is "Outer.Inner" of type b's
// "Inner", the same type as a look-ahead that read past "Outer." gave it.
bool qualifies(int a, int b)
{
    if (a < 0 || b < 0 || a == b) return false;
    const char *whole = name_at(a);
    const char *last = name_at(b);
    const size_t n = strlen(whole);
    const size_t m = strlen(last);
    return n > m + 1 && whole[n - m - 1] == '.' && strcmp(whole + n - m, last) == 0;
}

}  // namespace

// A record of class c, unless file src has it (then its type is the one
// it is read with again, "Outer.Inner" where the other reading took it as
// "Inner", else none: overloads of two return types).
void add_field_record(int src, int c, int n, int t, int kind, int argument)
{
    for (; field_rows <= n; ++field_rows) first_field_of[field_rows] = -1;
    const int known = field_of(src, c, n, kind);
    if (known >= 0) {  // read again after a look-ahead
        if (qualifies(t, fields[known].type)) fields[known].type = t;  // "Outer.Inner" read first as "Inner"
        else if (fields[known].type != t && !qualifies(fields[known].type, t)) fields[known].type = -1;
        if (fields[known].argument != argument) fields[known].argument = -1;
        return;
    }
    if (field_num >= scope_field_cap) return;
    fields[field_num] = {src, c, n, t, first_field_of[n], argument, static_cast<int8_t>(kind)};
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

namespace {

// The record of field n declared in class cls of file src or in a class
// it is nested in, -1 none.
int own_field_record(int src, int cls, int n)
{
    const int nesting_cap = 32;  // a cycle of misread nestings ends
    int depth = 0;
    for (int c = cls; c >= 0 && depth < nesting_cap; c = scope_outer_of(src, c), ++depth) {
        const int f = field_of(src, c, n);
        if (f >= 0) return f;
    }
    return -1;
}

}  // namespace

// True when a file of the project declares class c (a name_tbl index),
// named as written or, when written "Outer.Inner", by its last name.
bool project_class(int c)
{
    if (c >= 0 && c < class_rows && first_class_of[c] >= 0) return true;
    const char *dot = c >= 0 ? strrchr(name_at(c), '.') : nullptr;
    const int last = dot != nullptr ? name_index(dot + 1) : -1;
    return last >= 0 && last < class_rows && first_class_of[last] >= 0;
}

int scope_aliased_class(int n)
{
    if (n < 0 || project_class(n)) return n;
    int target = -1;
    for (int i = 0; i < alias_num; ++i) {
        if (aliases[i].name != n) continue;
        if (target >= 0 && aliases[i].target != target) return n;
        target = aliases[i].target;
    }
    return target >= 0 && project_class(target) ? target : n;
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

void scope_level_owner(int level, char *out, size_t size)
{
    const class_level &c = class_stack[level];
    const char *name = c.name;
    const size_t mark = strlen("□");
    if (c.kind == 2 && strncmp(name, "□", mark) == 0) name += mark;  // a namespace's mark
    copy_bounded(out, size, name);
    const bool nested = level >= 2 && c.kind != 2 && class_stack[level - 1].kind != 2 && name[0] != '\0';
    if (!nested || file_language() != file_lang_cpp || name_tbl == nullptr) return;
    const int src = current_src();
    const int n = intern_name(name);
    bool named = false;  // a class of the name is nested in another class of the file
    for (int i = first_nested(src); i >= 0; i = nested_classes[i].next) {
        if (nested_classes[i].name != n) continue;
        if (nested_classes[i].start == c.start) {
            copy_bounded(out, size, name_at(nested_classes[i].owner));
            return;
        }
        named = true;
    }
    char outer[word_size];
    scope_level_owner(level - 1, outer, sizeof outer);
    int owner = n;
    if (named) {
        char both[word_size];
        format_text(both, sizeof both, "%s::%s", outer, name);
        owner = intern_name(both);
    }
    const int o = intern_name(outer);
    if (src < 0 || src >= MAX_SRC || n < 0 || owner < 0 || o < 0 || nested_class_num >= nested_class_cap) return;
    for (; nested_rows <= src; ++nested_rows) first_nested_of[nested_rows] = -1;
    nested_classes[nested_class_num] = {src, n, c.start, owner, o, first_nested_of[src]};
    first_nested_of[src] = nested_class_num++;
    copy_bounded(out, size, name_at(owner));
}

bool scope_nests_class(int src, int cls)
{
    for (int i = first_nested(src); i >= 0; i = nested_classes[i].next) {
        if (nested_classes[i].owner == cls) return true;
    }
    return false;
}

int scope_nested_class_of(int src, int cls, int name)
{
    const int nesting_cap = 32;  // a cycle of misread nestings ends
    for (int depth = 0; cls >= 0 && name >= 0 && depth < nesting_cap; ++depth) {
        int outer = -1;
        int own_name = cls;
        for (int i = first_nested(src); i >= 0; i = nested_classes[i].next) {
            const nested_class &k = nested_classes[i];
            if (k.outer == cls && k.name == name) return k.owner;
            if (k.owner == cls) {
                outer = k.outer;
                own_name = k.name;
            }
        }
        if (own_name == name) return cls;
        cls = outer;
    }
    return -1;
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

namespace {

// Java's a.b.C of a package of the project: where C begins (the text
// itself where no package leads it).
const char *after_package(const char *text)
{
    const char *p = text;
    if (text[0] < 'a' || text[0] > 'z') return p;
    while (*p >= 'a' && *p <= 'z' && strchr(p, '.') != nullptr) p = strchr(p, '.') + 1;
    return p;
}

// Java's "Outer.Inner" (text): Outer's and Inner's name_tbl indexes; false
// for a name of no such two.
bool split_member_name(const char *text, int *outer, int *inner)
{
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
    if (outer_run == nullptr || *run == '\0') return false;
    char outer_text[256];
    copy_span(outer_text, sizeof outer_text, outer_run, outer_len);
    *inner = name_index(run);
    *outer = name_index(outer_text);
    return *inner >= 0 && *outer >= 0 && *inner < outer_rows;
}

// The one file that nests a class inner in a class outer (name_tbl
// indexes), -1 none or several.
int file_nesting(int outer, int inner)
{
    int file = -1;
    for (int i = first_outer_of[inner]; i >= 0; i = outers[i].next) {
        if (outers[i].outer != outer) continue;
        if (file >= 0 && file != outers[i].src) return -1;
        file = outers[i].src;
    }
    return file;
}

}  // namespace

int scope_member_class(int src, int qual)
{
    const char *text = name_at(qual);
    const char *p = after_package(text);  // a.b.C of a package of the project: C
    if (p != text) {
        const int inner = name_index(p);
        if (inner < 0) return qual;
        qual = inner;
        text = p;
    }
    int outer = -1;
    int inner = -1;
    if (!split_member_name(text, &outer, &inner)) return qual;
    bool nested = false;  // a file nests Inner in Outer
    bool elsewhere = false;  // a file nests a class Inner in another class
    for (int i = first_outer_of[inner]; i >= 0; i = outers[i].next) {
        if (outers[i].outer != outer) elsewhere = true;
        else if (outers[i].src == src) return inner;
        else nested = true;
    }
    return nested && !elsewhere ? inner : qual;
}

int scope_nesting_file(int qual, int *inner)
{
    int outer = -1;
    return split_member_name(after_package(name_at(qual)), &outer, inner) ? file_nesting(outer, *inner) : -1;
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

int scope_file_package(int src) { return package_of(src); }

int scope_type_package(int cls)
{
    const char *text = cls >= 0 ? name_at(cls) : "";
    const char *p = after_package(text);  // a.b.C: past the package's names, which begin with a small letter
    if (p == text) return -1;
    char package[256];
    copy_span(package, sizeof package, text, static_cast<size_t>(p - 1 - text));
    const int n = name_index(package);
    return n >= 0 && is_project_package(n) ? n : -1;
}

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

// The package (a name_tbl index) that file src imports class cls from by
// its name ("import a.b.C;"), no_import none.
const int no_import = -2;
int imported_package(int src, int cls)
{
    int i = 0;
    if (type_imports_in_order) {  // the file's first import, by halves
        int end = type_import_num;
        while (i < end) {
            const int mid = (i + end) / 2;
            if (type_imports[mid].src < src) i = mid + 1;
            else end = mid;
        }
    }
    for (; i < type_import_num; ++i) {
        const type_import &t = type_imports[i];
        if (t.src == src && t.name == cls) return t.package;
        if (t.src > src && type_imports_in_order) break;
    }
    return no_import;
}

// Java: the simple name of a type as javac looks it up in file src
// ("import a.b.C;", then a class of the file's package, "import a.b.*;",
// java.lang): true when it names no class of the project there.
bool names_library_class(int src, int cls)
{
    if (declares_class(src, -1, cls)) return false;
    const int package = imported_package(src, cls);
    if (package != no_import) return !is_project_package(package);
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
bool library_answers_kept;  // some answer is kept: a reset empties the tables (else their pages stay untouched)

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

// Java: true when the type named "Outer.Inner" (cls) in file src is a
// member type of a library's class: Outer names no class of the project
// there, and no class of the project is the Inner it names.
bool library_member_type(int src, int cls)
{
    const char *text = name_at(cls);
    const char *dot = sjis_find(text, ".");
    char outer[256];
    copy_span(outer, sizeof outer, text, static_cast<size_t>(dot - text));
    const int o = name_index(outer);
    return o >= 0 && names_library_class(src, o) && scope_member_class(src, cls) == cls;
}

// scope_imports_library_type's answer worked out.
bool library_type_of(int src, int cls)
{
    const char *text = name_at(cls);
    const char first = text[0];
    if (strchr(text, '.') != nullptr) {  // a.b.C: a package's class; Outer.Inner: scope_member_class's
        if (first < 'a' || first > 'z') return library_member_type(src, cls);
        char package[256];
        copy_bounded(package, sizeof package, text);
        *strrchr(package, '.') = '\0';
        const int p = name_index(package);
        return p < 0 || !is_project_package(p);
    }
    return names_library_class(src, cls);
}

bool scope_is_type_variable(int type)
{
    const char *p = name_at(type);
    if (!(p[0] >= 'A' && p[0] <= 'Z')) return false;
    for (++p; *p >= '0' && *p <= '9'; ++p) {
    }
    return *p == '\0';
}

// The answers of scope_static_library_class by file and class for the
// names of classes of the project, asked for each static call.
library_answer static_answers[library_answer_cap];

bool scope_static_library_class(int src, int cls)
{
    if (cls < 0 || src < 0 || src >= snum || strchr(name_at(cls), '.') != nullptr) return false;
    if (!project_class(cls)) return true;
    library_answer &a = static_answers[(static_cast<unsigned>(src) * 7919u + static_cast<unsigned>(cls)) %
                                       library_answer_cap];
    if (a.src != src + 1 || a.cls != cls) {
        const int package = imported_package(src, cls);
        a = {src + 1, cls, package != no_import && !is_project_package(package)};
        library_answers_kept = true;
    }
    return a.library;
}

bool scope_imports(int src, int cls, int member)
{
    for (int i = 0; i < import_num; ++i) {
        const static_import &s = imports[i];
        if (s.src == src && s.cls == cls && (s.member == member || s.member == -1)) return true;
    }
    return false;
}

int scope_add_step(int kind, int value, int prev, int argument)
{
    const int src = current_src();
    if (value < 0 || src < 0 || step_num >= scope_step_cap) return -1;
    uint32_t key = static_cast<uint32_t>(kind) * 40503u + (prev >= 0 ? static_cast<uint32_t>(steps[prev].key) : 0u);
    if (kind == receiver_call && value < trig_num) {  // the call's name, qualifier and way of naming
        const trig_rec &t = trig[value];
        key = key * 2654435761u + static_cast<uint32_t>(t.callee) * 97u + static_cast<uint32_t>(t.qual) * 13u +
              static_cast<uint32_t>(t.link);
    } else if (kind != receiver_call) {
        key = key * 2654435761u + static_cast<uint32_t>(value) + static_cast<uint32_t>(argument) * 31u;
    }
    steps[step_num] = {value, argument, prev, static_cast<int32_t>(key & 0x7fffffffu), src, static_cast<int8_t>(kind)};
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

// Java: the type of field n of class "Outer.Inner" (cls, a name_tbl index)
// of the one file that nests a class Inner in a class Outer (other files
// may nest classes named Inner in other classes), with that file in *src;
// -1 none, or several such files.
int nested_field_type(int cls, int n, int *src)
{
    int outer = -1;
    int inner = -1;
    if (!split_member_name(name_at(cls), &outer, &inner)) return -1;
    const int file = file_nesting(outer, inner);
    const int f = file >= 0 ? field_of(file, inner, n) : -1;
    if (f < 0) return -1;
    *src = file;
    return fields[f].type;
}

// Java: true when a library's method of the name may return an object of
// one of its class's type arguments (Map's get, Iterator's next, Optional's
// orElse, a visitor's accept), which may be a class of the project; every
// other library method's result is taken as a library's object.
bool may_return_type_argument(const char *name)
{
    static const char *const words[] = {
        "get", "getFirst", "getLast", "next", "previous", "nextElement", "peek", "peekFirst", "peekLast",
        "poll", "pollFirst", "pollLast", "pop", "push", "remove", "removeFirst", "removeLast", "element", "take",
        "orElse", "orElseGet", "orElseThrow", "getKey", "getValue", "setValue", "put", "putIfAbsent",
        "computeIfAbsent", "computeIfPresent", "compute", "merge", "getOrDefault", "replace", "first", "last",
        "floor", "ceiling", "higher", "lower", "firstKey", "lastKey", "floorKey", "ceilingKey", "higherKey",
        "lowerKey", "firstElement", "lastElement", "elementAt", "set", "apply", "call", "cast", "newInstance",
        "getAnnotation", "getAnnotationsByType", "getEnumConstants", "reduce", "collect", "min", "max", "toArray",
        "getService", "unwrap", "join", "invoke", "clone", "readObject", "accept", "getAndSet", "getAndUpdate",
        "updateAndGet", "getPlain", "getAcquire", "getOpaque", "getVolatile", "orNull"};
    for (const char *w : words) {
        if (w[0] == name[0] && strcmp(w, name) == 0) return true;
    }
    return strncmp(name, "visit", 5) == 0;  // a visitor's result
}

int receiver_type(int step, int record, int source, int owner, bool java, int *type_src, int *argument);

// Java: true when a library's method of the name returns an object of its
// class's last type argument (Map<K, V>'s get, List<E>'s get, Optional<T>'s
// orElse, Function<T, R>'s apply).
bool returns_last_argument(const char *name)
{
    static const char *const words[] = {
        "get", "getOrDefault", "computeIfAbsent", "computeIfPresent", "compute", "merge", "put", "putIfAbsent",
        "remove", "replace", "next", "previous", "orElse", "orElseGet", "orElseThrow", "peek", "poll", "pop",
        "element", "first", "last", "getFirst", "getLast", "removeFirst", "removeLast", "pollFirst", "pollLast",
        "peekFirst", "peekLast", "take", "set", "elementAt", "firstElement", "lastElement", "getValue", "apply",
        "call", "join"};
    for (const char *w : words) {
        if (w[0] == name[0] && strcmp(w, name) == 0) return true;
    }
    return false;
}

// Java: what a library's method of the name returns when it returns its
// class's type argument: the last type argument that the declaration of
// call record `record`'s object names (in the file *src), -1 not known.
int returned_argument(int record, const char *name, int *src)
{
    const call_rec &c = CALLTBL[record];
    if (!returns_last_argument(name) || c.link != link_chain) return -1;
    int argument = -1;
    const int type = receiver_type(c.qual, record, c.source, FUNCTBL[c.caller].owner, true, src, &argument);
    return type >= 0 ? argument_part(argument, true) : -1;
}

// The type call record `record` returns: the declared return type of its
// one definition (a constructor's class) or of the overloads of one class
// it reaches, when the object it is called on has a class known;
// scope_library_field for a library's object; -1 not known.
int returned_type(int record, int *src)
{
    const int callee = CALLTBL[record].callee;
    if (callee < 0 || callee >= func_num) return -1;
    if (call_reaches_library(record)) {
        const char *name = name_at(FUNCTBL[callee].name);
        return may_return_type_argument(name) ? returned_argument(record, name, src) : scope_library_field;
    }
    if (call_link_guessed(record)) return -1;
    const func_rec &d = FUNCTBL[callee];
    if (d.line < 0 && call_receiver_class(record) >= 0)  // a member declared in its class, defined nowhere read
        return member_type(call_receiver_class(record), d.name, member_returns, src);
    const int cls = d.owner == owner_overloads ? overloads_class(callee) : d.owner;
    if (d.line < 0 || cls < -1 || d.kind >= 0) return -1;  // a library's, of several classes or a pointer's
    if (is_constructor(d)) {
        *src = d.src;
        return d.owner;
    }
    const int owner = cls >= 0 ? cls : name_index("");
    return owner >= 0 ? member_type(owner, d.name, member_returns, src) : -1;
}

// C++: the one type every member of name n of the kind declares (a
// field's, a function's return type), whatever its class, with the file
// of one in *src: what "x.n" or "x.n()" is when x's class is not known
// (whichever class of the project x is, its n has that type); -1 none,
// several or "auto".
int agreed_member_type(int n, int kind, int *src)
{
    int type = -1;
    int type_src = -1;
    for (int i = n >= 0 && n < field_rows ? first_field_of[n] : -1; i >= 0; i = fields[i].next) {
        const field_type &f = fields[i];
        if (f.kind != kind || f.cls == type_param_class) continue;
        if (f.type < 0 || (type >= 0 && type != f.type)) return -1;
        type = f.type;
        type_src = f.src;
    }
    if (type < 0 || strcmp(name_at(type), "auto") == 0) return -1;
    *src = type_src;
    return type;
}

// The type of the step's object when the class of the object before it is
// not known: C++'s agreed_member_type of a guessed call's name, of a
// field's and of a function called with type arguments (a class of the
// project named so: that class); -1 not known.
int unknown_object_member_type(const receiver_step &s, bool java, int *type_src)
{
    if (java) return -1;
    switch (s.kind) {
    case receiver_record: return agreed_member_type(FUNCTBL[CALLTBL[s.value].callee].name, member_returns, type_src);
    case receiver_field: return agreed_member_type(s.value, member_field, type_src);
    case receiver_named:  // "X<T>(...)" of a class template makes an X
        return project_class(s.value) ? s.value : agreed_member_type(s.value, member_returns, type_src);
    default: return -1;
    }
}

// True when the project declares a function of name n (one read with
// its place: a definition or a declaration listed).
bool project_function_named(int n)
{
    for (int i = 0; i < func_num; ++i) {
        if (FUNCTBL[i].name == n && FUNCTBL[i].line >= 0) return true;
    }
    return false;
}

// C++: the type of "(a OP b OP c)", a the step before s, when a is of a
// library's class and the project declares no operator of the name: the
// library's operator on its class makes a library type, no class of the
// project; -1 not known.
int operator_result_type(const receiver_step &s, int record, int source, int owner, int *type_src)
{
    const int cls = scope_receiver_type(s.prev, record, source, owner, false, type_src);
    return cls < 0 || project_class(cls) || project_function_named(s.value) ? -1 : cls;
}

}  // namespace

namespace {

// A record of field n of class cls or of a base, where every such record
// declares one type (by_argument: keeps one type argument text), -1 none
// or several.
int agreed_field(int cls, int n, bool by_argument)
{
    int found = -1;
    for (int i = n >= 0 && n < field_rows ? first_field_of[n] : -1; i >= 0; i = fields[i].next) {
        const field_type &f = fields[i];
        if (f.kind != member_field || (f.cls != cls && !scope_is_base(cls, f.cls))) continue;
        const int32_t value = by_argument ? f.argument : f.type;
        if (value < 0 || (found >= 0 && value != (by_argument ? fields[found].argument : fields[found].type))) return -1;
        found = i;
    }
    return found;
}

// Java: the type of field n of class cls (of its bases too) read through an
// object whose declared type's type arguments kept are argument (written
// in file argument_src; -1 none): the first or the last of them where the
// field is of the class's first or last type parameter ("List<Foo> l":
// l.head is a Foo; "Pair<A, B> p": p.snd is a B), else the field's
// declared type; with the field's own type arguments in *field_argument
// and the file that declares the type in *src; -1 none or several.
int field_through(int cls, int n, int argument, int argument_src, int *field_argument, int *src)
{
    const int found = agreed_field(cls, n, false);
    if (found < 0) return -1;
    const field_type &f = fields[found];
    *field_argument = f.argument;
    const int param = argument >= 0 && f.cls == cls ? field_of(f.src, f.cls, f.type, member_class_param) : -1;
    const int place = param >= 0 ? fields[param].type : 0;
    const int type = (place & param_first) != 0 ? argument_part(argument, false)
                     : (place & param_last) != 0 ? argument_part(argument, true) : -1;
    if (type >= 0) {
        *field_argument = -1;
        *src = argument_src;
        return type;
    }
    *src = f.src;
    return f.type;
}

// C++: the class of the elements of field n of class cls or of a base, a
// library container's element class as its declaration writes it, with
// the file that declares the field in *src; -1 none, several, or a
// template parameter of that file.
int field_element(int cls, int n, int *src)
{
    const int found = agreed_field(cls, n, true);
    if (found < 0 || field_of(fields[found].src, type_param_class, fields[found].argument) >= 0) return -1;
    *src = fields[found].src;
    return fields[found].argument;
}

// scope_receiver_type's answer, with the type arguments kept of the
// receiver's declared type in *argument (-1 none known).
int receiver_type(int step, int record, int source, int owner, bool java, int *type_src, int *argument)
{
    *argument = -1;
    if (step < 0 || step >= step_num) return -1;
    const receiver_step &s = steps[step];
    *type_src = s.src;
    switch (s.kind) {
    case receiver_by_type:
        *argument = s.argument;
        return java ? s.value : scope_aliased_class(s.value);
    case receiver_this: return owner;
    case receiver_object: {
        const int type = scope_field_type_at(source, owner, s.value, java);
        const int f = java && type >= 0 ? own_field_record(source, owner, s.value) : -1;
        if (f >= 0) *argument = fields[f].argument;
        return type;
    }
    case receiver_record: {
        if (s.value < 0 || s.value >= record) return -1;
        const int type = returned_type(s.value, type_src);
        return type != -1 || !call_link_guessed(s.value) ? type : unknown_object_member_type(s, java, type_src);
    }
    case receiver_named: return unknown_object_member_type(s, java, type_src);
    case receiver_operator: return operator_result_type(s, record, source, owner, type_src);
    case receiver_element: return java ? -1 : field_element(owner, s.value, type_src);
    case receiver_field: {
        int prev_argument = -1;
        const int cls = receiver_type(s.prev, record, source, owner, java, type_src, &prev_argument);
        if (cls == -1) return unknown_object_member_type(s, java, type_src);
        if (cls < 0) return cls == scope_library_field && java ? cls : -1;  // a library object's field: the library's
        if (!java) return member_type(cls, s.value, member_field, type_src);
        // a field of a library's class (System.out, one the project names too): the library's; a type
        // variable's (T of "T tree", a class's A) is not known
        if (scope_imports_library_type(*type_src, cls)) return scope_is_type_variable(cls) ? -1 : scope_library_field;
        const int member = scope_member_class(*type_src, cls);
        if (member == cls && sjis_find(name_at(cls), ".") != nullptr) return nested_field_type(cls, s.value, type_src);
        return field_through(member, s.value, prev_argument, *type_src, argument, type_src);
    }
    default: return -1;
    }
}

}  // namespace

int scope_receiver_type(int step, int record, int source, int owner, bool java, int *type_src)
{
    int argument = -1;
    return receiver_type(step, record, source, owner, java, type_src, &argument);
}

int call_scope_reset()
{
    type_import_num = package_files = package_num = demand_import_num = demand_rows = 0;
    type_imports_in_order = true;
    step_num = steps_stored = file_class_num = class_rows = alias_num = 0;
    if (library_answers_kept) {
        for (library_answer &a : library_answers) a = {0, -1, false};
        for (library_answer &a : static_answers) a = {0, -1, false};
    }
    library_answers_kept = false;
    base_num = import_num = base_rows = outer_num = outer_rows = field_num = field_rows = pending_num = 0;
    static_class_num = nested_class_num = nested_rows = 0;
    state = watch_idle;
    head_watch = scope_watching = false;
    qualified_num = 0;
    return 0;
}
