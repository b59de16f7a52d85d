// The call tables of the function-tree build: the relations of one file,
// their fold into the source, name, function and call tables, the link of
// each call to the definitions the language's name look-up reaches, the
// call-line list "ftree_t.txt" and the tree listing with the walk's roots.
#include "analyser/calls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyser/anal_host.h"
#include "analyser/body_scan.h"
#include "analyser/call_scope.h"
#include "analyser/lang_words.h"
#include "analyser/parser.h"
#include "analyser/report.h"
#include "analyser/result_files.h"
#include "analyser/tree_walk.h"
#include "shell/codeout.h"
#include "shell/dirs.h"
#include "shell/lbuf.h"
#include "shell/sjis.h"
#include "shell/startup.h"
#include "shell/text.h"

char **SRCTBL;
char **name_tbl;
func_rec *FUNCTBL;
call_rec *CALLTBL;
trig_rec *trig;
int snum, nnum, func_num, call_num;
int tnum;
int trig_total;
int trig_num;
int aft = -1;
int func_head_num;
int trig_skip_check;
int trig_member_call;
int trig_call_link = link_plain;
char trig_call_qual[trig_word_size];
int trig_call_step = -1;
char trig_head_owner[trig_word_size];
int trig_head_member;
int tree_external;

namespace {

// Words that a "(" may follow in a body without making a call, in every
// language: statements and the macros written like calls.
const char *const common_call_words[] = {"if", "while", "for", "switch", "return", "LOWORD", "HIWORD",
                                         "else", "case", "do"};
// C and C++ (Pro*C too): the operators and keywords written before a group,
// and the type names of a function-style cast.
const char *const c_call_words[] = {
    "sizeof",   "static_assert", "_Static_assert", "constexpr",     "alignas",  "alignof",  "_Alignof",
    "__alignof__", "_Generic",   "asm",            "__asm",         "__asm__",  "volatile", "__volatile__",
    "typeof",   "__typeof__",    "__attribute__",  "bool",          "char",     "short",    "int",
    "long",     "float",         "double",         "signed",        "unsigned", "void",     "wchar_t",
    "char8_t",  "char16_t",      "char32_t"};
// C++ alone: in a C file these are names like any other.
const char *const cpp_call_words[] = {"new",      "delete", "decltype", "noexcept", "typeid",   "throw",
                                      "catch",    "requires", "co_await", "co_yield", "co_return"};
// Java: the statements and constructor calls written before a group.
const char *const java_call_words[] = {"this", "super", "synchronized", "assert", "try", "catch", "throw", "yield"};

bool is_listed(const char *name, const char *const *words, int count)
{
    for (int i = 0; i < count; ++i) {
        if (words[i][0] == name[0] && strcmp(name, words[i]) == 0) return true;  // most names differ at once
    }
    return false;
}

template <int n> bool is_listed(const char *name, const char *const (&words)[n]) { return is_listed(name, words, n); }

const int src_area = 3;
const int name_area = 4;
const int name_text_size = 1024;

after_rec *after_tbl;
int after_num;
int *name_links;
uint32_t *name_sums;  // each name's whole hash: a chain compares it before the name
int name_heads[name_hash_size];
int32_t name_heads_of_tree[MAX_NAME];
int32_t name_tails_of_tree[MAX_NAME];
int chain_rows;  // rows [0, chain_rows) of the two chain tables are in use; the rest are set when first asked for
// FUNCTBL's records by name, so that add_func finds a scope and name without
// a scan: the first and the last record of each name, and after each record
// the next one of its name (-1 none).  Rows [0, func_name_rows) of the two
// name tables are in use; the rest are set when first asked for.
int32_t func_first_of_name[MAX_NAME];
int32_t func_last_of_name[MAX_NAME];
int32_t func_next_of_name[MAX_FUNC];
int func_name_rows;
// The types of the arguments and parameters (type_index, type_list): their
// texts by hash, and the lists, each type_list_args entries, that calls and
// heads point to.  call_types and func_types hold each record's list.
const int type_cap = 8192;
const int type_text_size = 64;
const int type_hash_size = 512;
const int type_pool_cap = 1 << 19;
char type_texts[type_cap][type_text_size];
int32_t type_links[type_cap];
int32_t type_heads[type_hash_size];
int type_num;
int32_t type_pool[type_pool_cap];
int type_pool_num;
int32_t call_types[MAX_CALL];
int32_t func_types[MAX_FUNC];
dir_replacement ftree_t_out;  // "ftree_t.txt" through its temporary
FILE *ftree_t_fp;             // ftree_t_out's stream while it is open

// Group state of store_relation and the source cache of add_trig.
int last_source = -1;
int last_caller = -1;
int last_caller_line = -1;
int stored_record = -1;            // the call record of the relation store_relation stored last, -1 none
int32_t record_of_trig[MAX_TRIG];  // flush_trigs: the call record of each relation of the file, -1 none
uint8_t guessed_link[MAX_CALL];    // link_calls: 1 when the record's object has no class known (any object's f)
int32_t receiver_class[MAX_CALL];  // link_calls: the class of the record's object when known, else -1
uint8_t library_call[MAX_CALL];    // link_calls: 1 when the record's call reaches a library's method
// What store_relation stores beyond its arguments: the caller's owner, fn_*
// flags and language, the callee's qualifier and call_link.
struct storing_state {
    int owner = -1;
    int flags = 0;
    int params = -1;
    int optional = 0;
    int lang = -1;
    int qual = -1;
    int link = link_none;
    int arity = -1;
    int types = -1;        // the call's argument types
    int param_types = -1;  // the caller's parameter types
    bool bodiless = false;  // the head of a method without a body: a function, no caller
};
storing_state storing;

// A call record of the relation being stored: add_call's, with the
// callee's qualifier, call_link and arguments; -1 when CALLTBL is full.
int add_stored_call(int source, int caller, int callee, int caller_line, int call_line)
{
    const int rec = add_call(source, caller, callee, caller_line, call_line);
    if (rec < 0) return -1;
    CALLTBL[rec].qual = storing.qual;
    CALLTBL[rec].link = static_cast<int8_t>(storing.link);
    CALLTBL[rec].arity = static_cast<int16_t>(storing.arity < INT16_MAX ? storing.arity : INT16_MAX);
    call_types[rec] = storing.link != link_none ? storing.types : -1;
    return rec;
}
int src_cache = -1;
int src_started;

// The overflow messages, each shown once per build.
enum once_message {
    once_src,
    once_memory,
    once_func,
    once_call,
    once_name,
    once_trig,
    once_after,
    once_ftree_t,
    once_count
};
int shown[once_count];

void show_once(once_message m, const char *text)
{
    if (shown[m]) return;
    shown[m] = 1;
    code_print(text);
}

void show_once_count(once_message m, const char *format, int count)
{
    if (shown[m]) return;
    char text[200];
    format_text(text, sizeof text, format, count);
    show_once(m, text);
}

template <typename T> T *alloc_table(int n) { return static_cast<T *>(calloc(static_cast<size_t>(n), sizeof(T))); }

// A table whose rows are written as they are counted and read only below the
// count: left uninitialised, so that a small table is not cleared in full.
template <typename T> T *alloc_rows(int n) { return static_cast<T *>(malloc(static_cast<size_t>(n) * sizeof(T))); }

template <typename T> void free_table(T *&table)
{
    free(table);
    table = nullptr;
}

// The chain row of name slot i (0 for a slot outside the tables), set to
// no chain when it comes into use.
int chain_row(int i)
{
    const int row = i >= 0 && i < MAX_NAME ? i : 0;
    for (; chain_rows <= row; ++chain_rows) name_heads_of_tree[chain_rows] = name_tails_of_tree[chain_rows] = -1;
    return row;
}

// The row of a name (an index below nnum) in the name tables of FUNCTBL.
int func_name_row(int name)
{
    for (; func_name_rows <= name; ++func_name_rows) {
        func_first_of_name[func_name_rows] = func_last_of_name[func_name_rows] = -1;
    }
    return name;
}

uint32_t name_sum(const char *name)
{
    uint32_t h = 2166136261u;  // FNV-1a: names that share their letters fall apart
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p != '\0'; ++p) h = (h ^ *p) * 16777619u;
    return h;
}

int &name_head(uint32_t sum) { return name_heads[sum % name_hash_size]; }

// The name_tbl index of the name of that sum, -1 none.
int find_name(const char *name, uint32_t sum)
{
    for (int i = name_head(sum); i >= 0; i = name_links[i]) {
        if (name_sums[i] == sum && strcmp(name_tbl[i], name) == 0) return i;
    }
    return -1;
}

void free_tables()
{
    free_table(SRCTBL);
    free_table(FUNCTBL);
    free_table(CALLTBL);
    free_table(after_tbl);
    free_table(trig);
    name_tbl_free();
    area_free(src_area);
}

int allocate_tables()
{
    SRCTBL = alloc_rows<char *>(MAX_SRC);
    FUNCTBL = alloc_table<func_rec>(MAX_FUNC);
    CALLTBL = alloc_table<call_rec>(MAX_CALL);
    after_tbl = alloc_table<after_rec>(MAX_AFTER);
    trig = alloc_table<trig_rec>(MAX_TRIG);
    if (SRCTBL == nullptr || FUNCTBL == nullptr || CALLTBL == nullptr || after_tbl == nullptr || trig == nullptr ||
        name_tbl_init() != 0) {
        free_tables();
        return 1;
    }
    return 0;  // a record's fields are set when it is added: the pages of the rows never used stay untouched
}

void reset_counts()
{
    snum = nnum = func_num = call_num = 0;
    func_name_rows = 0;
    tnum = trig_total = trig_num = 0;
    after_num = 0;
    aft = -1;
    last_source = last_caller = last_caller_line = -1;
    src_cache = -1;
    src_started = 0;
    func_head_num = 0;
    trig_skip_check = 0;
    trig_member_call = 0;
    trig_call_link = link_plain;
    trig_call_qual[0] = trig_head_owner[0] = '\0';
    trig_call_step = -1;
    trig_head_member = 0;
    type_num = type_pool_num = 0;
    for (int32_t &h : type_heads) h = -1;
    call_scope_reset();
    for (int &s : shown) s = 0;
    tree_walk_rearm();
}

// The caller name without its nesting apostrophes.
void bare_caller(const char *caller, char *out, size_t size)
{
    while (*caller == '\'') ++caller;
    copy_bounded(out, size, caller);
    char *quote = strchr(out, '\'');
    if (quote != nullptr) *quote = '\0';
}

// The SRCTBL index of the relation's file; -2 when the first file of the
// build cannot be entered.
int trig_source(const char *file)
{
    if (!src_started) {
        src_cache = add_src(file);
        if (src_cache < 0) return -2;
        src_started = 1;
    } else if (src_cache < 0 || strcmp(SRCTBL[src_cache], file) != 0) {
        src_cache = add_src(file);
    }
    return src_cache;
}

// A name for the relation tables, with the once-per-build message when it
// cannot be interned.
int trig_name(const char *name)
{
    const int i = intern_name(name);
    if (i < 0) show_once_count(once_name, "★★★E2424 Over name_tbl(%d)★★★\r\n", MAX_NAME);
    return i;
}

bool is_head_kind(int kind)
{
    return kind == trig_head || kind == trig_static_head || kind == trig_class_static_head ||
           kind == trig_bodiless_head;
}

// A relation into the tables; head is the head of the function whose body
// holds it (r itself for a head), null for a relation of the file.
void store_trig(trig_rec &r, const trig_rec *head)
{
    const int def_scope = head != nullptr && head->kind == trig_static_head ? r.source : -1;
    if (r.param < 0) r.local = -1;
    storing.owner = head != nullptr ? head->qual : -1;
    storing.flags = head != nullptr ? head->link : 0;
    storing.params = head != nullptr ? head->arity : -1;
    storing.optional = head != nullptr ? head->optional : 0;
    storing.lang = r.lang;
    const bool call = (r.kind == trig_call || r.kind == trig_key) && r.param < 0;
    storing.qual = call ? r.qual : -1;
    storing.link = call ? r.link : link_none;
    storing.arity = call ? r.arity : -1;
    storing.types = call ? r.types : -1;
    storing.param_types = head != nullptr ? head->types : -1;
    storing.bodiless = r.kind == trig_bodiless_head;
    store_relation(r.param, def_scope, r.local, r.source, r.caller, r.caller_line, r.callee, r.callee_line);
    storing = storing_state();
}

// True when two type lists (type_list indexes) of n types hold the same.
bool same_types(int a, int b, int n)
{
    const int k = std::min(n, type_list_args);
    if (a == b || k <= 0) return true;
    if (a < 0 || b < 0) return false;
    return std::equal(type_pool + a, type_pool + a + k, type_pool + b);
}

// The record of the same callee, named the same way, in the current caller
// group (in C++ and Java with the same count and types of arguments: each
// may reach another overload); -1 none.
int group_record(int callee)
{
    const bool overloads = storing.lang != file_lang_c;
    for (int i = aft; i < call_num; ++i) {
        const call_rec &r = CALLTBL[i];
        const bool same_qual = r.link == link_chain ? scope_step_key(r.qual) == scope_step_key(storing.qual)
                                                    : r.qual == storing.qual;
        if (r.callee == callee && same_qual && r.link == storing.link &&
            (!overloads || (r.arity == storing.arity && same_types(call_types[i], storing.types, r.arity))))
            return i;
    }
    return -1;
}

int chain_lines[MAX_AFTER];  // the lines of one "ftree_t.txt" line

// Calls on objects named as fields name their callee as calls on any
// object do (their object's name only chooses the class); those on the
// steps of an expression by its text (a.b.f() and c.b.f() may reach two
// classes' f).
int naming_link(const call_rec &r) { return r.link == link_field ? static_cast<int>(link_object) : r.link; }
int naming_qual(const call_rec &r)
{
    if (r.link == link_chain) return scope_step_key(r.qual);
    return r.link == link_field ? -1 : r.qual;
}

// True when two records call one name the same way (the same qualifier
// and call_link), with any count of arguments.
bool same_naming(const call_rec &a, const call_rec &b)
{
    return a.callee == b.callee && naming_qual(a) == naming_qual(b) && naming_link(a) == naming_link(b);
}

// The "ftree_t.txt" line of record r and of the records after it that call
// the same name the same way (with other counts of arguments): their call
// lines in order, their chains emptied.
void write_chain(int r)
{
    const call_rec &rec = CALLTBL[r];
    int n = 0;
    for (int i = r; i < call_num; ++i) {
        call_rec &other = CALLTBL[i];
        if (other.after < 0 || !same_naming(rec, other)) continue;
        for (int a = other.after; a >= 0 && n < MAX_AFTER; a = after_tbl[a].next) chain_lines[n++] = after_tbl[a].line;
        if (i != r) other.after = -1;
    }
    std::stable_sort(chain_lines, chain_lines + n);
    static line_out line;  // one write per line: fprintf per number would cost more than the walk
    line_begin(&line, ftree_t_fp);
    line_put(&line, src_name(rec.source));
    line_putc(&line, ' ');
    line_put(&line, name_at(FUNCTBL[rec.callee].name));
    for (int i = 0; i < n; ++i) {
        line_putc(&line, ' ');
        line_put_decimal(&line, chain_lines[i], 0, ' ');
    }
    line_putc(&line, '\n');
    line_flush(&line);
}

// A call as the link sees it: the callee's name, the calling file, the
// caller's record, how the call names the callee and its arguments.
struct link_query {
    int name;
    int source;
    const func_rec *caller;
    int link;
    int qual;
    int arity;
    bool fewer;  // C++: fewer arguments than parameters fit too (their defaults are in a declaration)
    int package;  // Java: link_typed's class named with its package ("a.b.C"): the package, else -1
    bool file_class;  // C++: link_scope's or link_typed's class is nested in a class of the calling file
    int class_src;  // Java: link_typed's class written "Outer.Inner" whose name classes nested elsewhere share:
                    // the one file that nests it in Outer (its members alone), else -1
};

bool is_definition(const func_rec &d) { return d.line >= 0 && d.kind < 0 && d.owner >= -1; }

bool is_member(const func_rec &d) { return (d.flags & fn_member) != 0; }

// True when d is a member of a base of class cls.
bool inherits(int cls, const func_rec &d)
{
    return cls >= 0 && d.owner >= 0 && is_member(d) && scope_is_base(cls, d.owner);
}

// True when class name cls is "...::name" (a class nested in another that
// the call tables name with its outer class).
bool ends_in_scope(const char *cls, const char *name)
{
    const size_t c = strlen(cls), n = strlen(name);
    return c > n + 2 && strcmp(cls + c - n, name) == 0 && strncmp(cls + c - n - 2, "::", 2) == 0;
}

// The tiers of an unqualified call, nearest first: its own class, the
// bases of its class, its file (Java: an outer class, then its bases),
// the project's globals.
enum link_tier {
    tier_own = 0,
    tier_base = 1,
    tier_file = 2,
    tier_outer_base = 3,
    tier_global = 4,
    tier_none = 9,  // not reached
};

// Java: tier_file when definition d is a method of a class that the class
// cls is nested in in the caller's file, tier_outer_base when such a class
// inherits it, else tier_none.
int outer_class_tier(const link_query &q, int cls, const func_rec &d)
{
    const int nesting_cap = 32;  // a cycle of misread nestings ends
    int depth = 0;
    const bool instance = (d.flags & fn_static) == 0;
    for (int c = cls, o = scope_outer_of(q.source, cls); o >= 0 && depth < nesting_cap;
         c = o, o = scope_outer_of(q.source, o)) {
        ++depth;
        if (instance && scope_is_static_class(q.source, c)) return tier_none;  // none around a static class
        if (d.owner == o && d.src == q.source) return tier_file;
        if (inherits(o, d)) return tier_outer_base;
    }
    return tier_none;
}

int plain_tier(const link_query &q, const func_rec &d)
{
    const func_rec &f = *q.caller;
    if (f.lang == file_lang_java) {
        if (d.owner == f.owner && d.src == q.source) return tier_own;
        if (inherits(f.owner, d)) return tier_base;
        const int outer = outer_class_tier(q, f.owner, d);
        if (outer != tier_none) return outer;
        return (d.flags & fn_static) != 0 && scope_imports(q.source, d.owner, q.name) ? tier_global : tier_none;
    }
    if (f.owner >= 0 && d.owner == f.owner) return tier_own;
    if (inherits(f.owner, d)) return tier_base;
    if (is_constructor(d)) return tier_global;  // X(...) makes an X: X's constructor
    if (is_member(d)) return tier_none;  // another class's member
    return d.src == q.source || scope_imports(q.source, d.owner, q.name) ? tier_file : tier_global;
}

// The tier at which the call reaches definition d; tier_none for a
// definition it cannot reach.
int link_tier_of(const link_query &q, const func_rec &d)
{
    if (d.scope >= 0 && d.scope != q.source) return tier_none;  // of another file alone
    if ((d.flags & fn_anonymous) != 0 && d.owner != q.caller->owner) return tier_none;
    const bool c_caller = q.caller->lang == file_lang_c;
    if (c_caller && is_member(d)) return tier_none;
    switch (q.link) {
    case link_scope:  // X's own in the caller's file, X's in another file, then X's bases'
        if (d.owner == q.qual && q.file_class && d.src != q.source) return tier_none;  // another file's Impl
        if (d.owner == q.qual) return d.src == q.source ? tier_own : tier_base;
        if (inherits(q.qual, d)) return tier_file;
        // C++'s N::X(...) makes an X
        return q.caller->lang == file_lang_cpp && !q.file_class && is_constructor(d) && d.name == q.name
                   ? tier_global : tier_none;
    case link_typed:  // its class's (Java's in the caller's file first, private too) or its bases', no constructor
        if (is_constructor(d)) return tier_none;
        // a C++ class's members are one scope, in whatever files they are defined
        if (d.owner == q.qual && q.package >= 0 && scope_file_package(d.src) != q.package) return tier_none;
        if (d.owner == q.qual && q.file_class && d.src != q.source) return tier_none;
        if (q.class_src >= 0 && (d.owner != q.qual || d.src != q.class_src)) return tier_none;  // its bases: any Inner's
        if (d.owner == q.qual) return d.src == q.source || q.caller->lang == file_lang_cpp ? tier_own : tier_base;
        return inherits(q.qual, d) ? tier_file : tier_none;
    case link_object:  // a method of any class (not of its own file alone: private), never a constructor
        if (c_caller) return plain_tier(q, d);
        return is_member(d) && (d.flags & fn_static) == 0 && !is_constructor(d) && d.scope < 0 ? tier_own : tier_none;
    case link_global:  // the global namespace's, and what a "using" brings into it
        if (is_member(d) || (d.owner >= 0 && !scope_imports(q.source, d.owner, q.name))) return tier_none;
        return d.src == q.source ? tier_file : tier_global;
    case link_this: {
        const int t = plain_tier(q, d);
        return t <= tier_base ? t : tier_none;
    }
    case link_super:  // a base's method with a body (an abstract one is never called through super)
        return inherits(q.caller->owner, d) && (d.flags & fn_bodiless) == 0 ? tier_base : tier_none;
    default: return plain_tier(q, d);
    }
}

// True unless a C++ or Java call has a count of arguments that definition
// d takes not (an overload the analyser has not seen answers it then).
bool takes_arguments(const link_query &q, const func_rec &d)
{
    if (q.caller->lang == file_lang_c || q.arity < 0 || d.params < 0) return true;
    const int least = q.fewer && (d.flags & fn_in_class) == 0 ? 0 : d.params - d.optional;
    if ((d.flags & fn_varargs) != 0) return q.arity >= least - 1;
    return q.arity >= least && q.arity <= d.params;
}

// The tier whose definitions of the name hide those of tier t: Java's
// overloads of a class and of its bases (and of another class's of the
// name) answer one call together; C++'s nearest scope hides the others.
int hiding_tier(const link_query &q, int t)
{
    if (q.caller->lang != file_lang_java) return t;
    if (q.link == link_scope || q.link == link_typed) return t <= tier_file ? tier_own : t;
    if (t == tier_outer_base) return tier_file;
    return t == tier_base ? tier_own : t;
}

// The definitions of the nearest tier that take the call's arguments: the
// first of them (-1 none), their count, and whether they are all of the
// first one's class and file (overloads of one count).
struct found_definitions {
    int first;
    int count;
    bool one_class;
    int tier;  // their link_tier
};

// The look-up stops at the nearest tier with a definition of the name
// (hiding_tier), whatever it takes.
found_definitions nearest_definitions(const link_query &q)
{
    int best = tier_none;
    int named = tier_none;  // the nearest hiding tier with a definition of the name
    int first = -1;
    int count = 0;
    bool one_class = true;
    for (int i = func_first_of_name[func_name_row(q.name)]; i >= 0; i = func_next_of_name[i]) {
        const func_rec &d = FUNCTBL[i];
        if (!is_definition(d)) continue;
        const int t = link_tier_of(q, d);
        if (t == tier_none) continue;
        if (hiding_tier(q, t) < named) named = hiding_tier(q, t);
        if (t > best || !takes_arguments(q, d)) continue;
        if (t < best) {
            best = t;
            first = -1;
            count = 0;
            one_class = true;
        }
        if (first < 0) first = i;
        else if (d.owner != FUNCTBL[first].owner || d.src != FUNCTBL[first].src) one_class = false;
        ++count;
    }
    if (best != tier_none && hiding_tier(q, best) > named) return {-1, 0, true, tier_none};
    return {first, count, one_class, best};
}

// How a parameter's type takes an argument's: not at all, perhaps (a
// conversion, or a type the analyser cannot judge), or as the very type.
enum type_fit { fit_no = 0, fit_maybe = 1, fit_exact = 2 };

// A type's text split into its name and its marks ("char*" -> "char", one
// pointer mark; "int[]" -> "int", one; "string&" -> a reference).
struct type_parts {
    char base[64];
    int pointers;  // "*" and "[]" after the name
    bool reference;
};

type_parts split_type(const char *text)
{
    type_parts t = {"", 0, false};
    size_t n = 0;  // the end of the type's name: marks after it, no character's second byte
    for (size_t i = 0; text[i] != '\0';) {
        const size_t width = is_kanji1(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
        if (width == 2 || strchr("*&[]", text[i]) == nullptr) n = i + width;
        i += width;
    }
    for (const char *p = text + n; *p != '\0'; ++p) {
        if (*p == '*' || *p == ']') ++t.pointers;
        else if (*p == '&') t.reference = true;
    }
    copy_span(t.base, sizeof t.base, text, n);
    return t;
}

// Java's primitive types and the widening among them: from takes to.
const char *const java_primitives[] = {"byte", "short", "char", "int", "long", "float", "double", "boolean"};
bool is_java_primitive(const char *t) { return is_listed(t, java_primitives); }
bool java_widens(const char *from, const char *to)
{
    if (strcmp(from, to) == 0) return true;
    static const char *const order[] = {"byte", "short", "int", "long", "float", "double"};
    int f = -1, t = -1;
    for (int i = 0; i < 6; ++i) {
        if (strcmp(from, order[i]) == 0) f = i;
        if (strcmp(to, order[i]) == 0) t = i;
    }
    if (strcmp(from, "char") == 0) f = 1;  // char widens to int and beyond, never to short
    return f >= 0 && t > 1 && t > f;
}

// Java's boxed types: each primitive's, in java_primitives' order.
const char *const java_boxes[] = {"Byte", "Short", "Character", "Integer", "Long", "Float", "Double", "Boolean"};

// The library types that every boxed value (and a string) is also.
bool is_java_value_super(const char *t)
{
    static const char *const supers[] = {"Object", "Comparable", "Serializable", "Constable", "ConstantDesc"};
    return is_listed(t, supers);
}

bool *java_class_names;  // by name_tbl index: a Java class of the project (the owner of a method)

// True when a Java type name is known as a class: a boxed type, String, or
// a class of the project (a generic parameter's name is none of these).
bool is_known_java_class(const char *t)
{
    if (strcmp(t, "String") == 0 || is_listed(t, java_boxes)) return true;
    const int n = name_index(t);
    return n >= 0 && java_class_names != nullptr && java_class_names[n];
}

// Java: how a reference parameter of class p (no array) takes a value that
// boxes to box (or a string: "String"), or an array holding it when marks
// are unread.
type_fit java_reference_fit(const char *p, const char *box)
{
    if (strcmp(p, box) == 0) return fit_maybe;
    if (is_java_value_super(p)) return fit_maybe;
    if (strcmp(p, "Number") == 0) return strcmp(box, "Boolean") != 0 && strcmp(box, "Character") != 0 &&
                                                  strcmp(box, "String") != 0 ? fit_maybe : fit_no;
    if (strcmp(p, "CharSequence") == 0) return strcmp(box, "String") == 0 ? fit_maybe : fit_no;
    return is_known_java_class(p) ? fit_no : fit_maybe;
}

// Java: a literal of primitive type lit, or of a string, for parameter p.
type_fit java_literal_fit(const char *lit, const type_parts &p)
{
    if (p.pointers > 0) return fit_no;
    const bool string = strcmp(lit, "String") == 0;
    if (is_java_primitive(p.base)) {
        if (string) return fit_no;
        if (strcmp(lit, p.base) == 0) return fit_exact;
        return strcmp(lit, "boolean") != 0 && java_widens(lit, p.base) ? fit_maybe : fit_no;
    }
    if (string) return strcmp(p.base, "String") == 0 ? fit_exact : java_reference_fit(p.base, "String");
    for (int i = 0; i < 8; ++i) {
        if (strcmp(lit, java_primitives[i]) == 0) return java_reference_fit(p.base, java_boxes[i]);
    }
    return fit_maybe;
}

// Java: an object of class x (of an array of them too when unread) for
// parameter p.
type_fit java_object_fit(const char *x, bool unread, const type_parts &p)
{
    if (is_java_primitive(x)) {
        if (p.pointers > 0) return unread ? fit_maybe : fit_no;
        if (is_java_primitive(p.base)) return java_widens(x, p.base) ? fit_maybe : fit_no;
        for (int i = 0; i < 8; ++i) {
            if (strcmp(x, java_primitives[i]) == 0) return java_reference_fit(p.base, java_boxes[i]);
        }
        return fit_maybe;
    }
    if (p.pointers > 0) return unread ? fit_maybe : fit_no;
    const bool x_known = is_known_java_class(x);
    if (is_java_primitive(p.base)) return x_known && !is_listed(x, java_boxes) ? fit_no : fit_maybe;
    if (strcmp(x, p.base) == 0) return unread ? fit_maybe : fit_exact;
    if (!x_known || !is_known_java_class(p.base)) return fit_maybe;
    if (strcmp(x, "String") == 0 || is_listed(x, java_boxes)) return fit_no;  // final classes of the library
    const int xn = name_index(x);
    const int pn = name_index(p.base);
    return scope_is_base(xn, pn) ? fit_maybe : fit_no;
}

// C++'s arithmetic types, written with any of these words.
bool is_cpp_arithmetic(const char *t)
{
    static const char *const words[] = {"unsigned", "signed", "short", "long", "int", "char", "float", "double",
                                        "bool", "wchar_t", "char8_t", "char16_t", "char32_t"};
    char word[64];
    for (const char *p = t; *p != '\0';) {
        const char *end = strchr(p, ' ');
        const size_t n = end != nullptr ? static_cast<size_t>(end - p) : strlen(p);
        copy_span(word, sizeof word, p, n);
        if (!is_listed(word, words)) return false;
        p += n;
        if (*p == ' ') ++p;
    }
    return t[0] != '\0';
}

// C++: a literal (its arg_type_code) for parameter p.
type_fit cpp_literal_fit(int code, const type_parts &p)
{
    const bool arithmetic = is_cpp_arithmetic(p.base);
    switch (code) {
    case type_string_literal:
        if (p.pointers > 0) return strcmp(p.base, "char") == 0 && p.pointers == 1 ? fit_exact : arithmetic ? fit_no : fit_maybe;
        if (p.reference) return fit_maybe;
        return arithmetic && strcmp(p.base, "bool") != 0 ? fit_no : fit_maybe;
    case type_null_literal:
        if (p.pointers > 0) return fit_maybe;
        return arithmetic && !p.reference ? fit_no : fit_maybe;
    default: break;
    }
    if (p.pointers > 0) return code == type_zero_literal ? fit_maybe : fit_no;
    if (p.reference || !arithmetic) return fit_maybe;
    const char *own = code == type_long_literal ? "long" : code == type_float_literal ? "float"
                      : code == type_double_literal ? "double" : code == type_char_literal ? "char"
                      : code == type_bool_literal ? "bool" : "int";
    return strcmp(own, p.base) == 0 ? fit_exact : fit_maybe;
}

// C++: an object pointer of class x ("new X") for parameter p.
type_fit cpp_pointer_fit(const char *x, const type_parts &p)
{
    if (p.pointers > 0) return p.pointers == 1 && strcmp(p.base, x) == 0 ? fit_exact : fit_maybe;
    if (p.reference) return fit_maybe;
    return is_cpp_arithmetic(p.base) && strcmp(p.base, "bool") != 0 ? fit_no : fit_maybe;
}

// How a parameter of type param takes an argument of type arg (both
// arg_type_code or type_tbl indexes) in a language's call.
type_fit argument_fit(int lang, int32_t arg, int32_t param)
{
    if (arg == type_unknown || param < 0) return fit_maybe;
    const type_parts p = split_type(type_text(param));
    if (p.base[0] == '\0') return fit_maybe;
    const bool unread = arg >= 0 && (arg & type_marks_unread) != 0;
    const char *x = arg >= 0 ? type_text(arg & ~type_marks_unread) : "";
    if (lang == file_lang_java) {
        if (arg >= 0) return java_object_fit(x, unread, p);
        if (arg == type_null_literal) return p.pointers == 0 && is_java_primitive(p.base) ? fit_no : fit_maybe;
        static const char *const literal_types[] = {"int", "int", "long", "float", "double", "char", "String", "boolean"};
        return java_literal_fit(literal_types[type_int_literal - arg], p);
    }
    if (arg < 0) return cpp_literal_fit(arg, p);
    const type_parts a = split_type(x);
    return a.pointers == 1 && !unread ? cpp_pointer_fit(a.base, p) : fit_maybe;
}

// True when every argument's type is known whole: a literal's, or a new
// object's class.
bool types_known_whole(int types, int arity)
{
    for (int i = 0; i < arity && i < type_list_args; ++i) {
        const int32_t t = type_pool[types + i];
        if (t == type_unknown || (t >= 0 && (t & type_marks_unread) != 0)) return false;
    }
    return arity <= type_list_args;
}

// How definition d takes the call's arguments (types): fit_no when one of
// them it cannot take, fit_exact when it takes each as its very type.
type_fit definition_fit(const link_query &q, int types, int d)
{
    const func_rec &f = FUNCTBL[d];
    const int params = func_types[d];
    type_fit whole = fit_exact;
    for (int i = 0; i < q.arity && i < type_list_args; ++i) {
        const bool variable = (f.flags & fn_varargs) != 0 && i >= f.params - 1;
        const int32_t param = params >= 0 && i < f.params && !variable ? type_pool[params + i] : type_unknown;
        const type_fit fit = argument_fit(q.caller->lang, type_pool[types + i], param);
        if (fit == fit_no) return fit_no;
        if (fit < whole) whole = fit;
    }
    return whole;
}

// True when the types of definition d's parameters that the call's
// arguments meet are all read (none a variable-argument parameter's).
bool parameters_read(const link_query &q, int d)
{
    const func_rec &f = FUNCTBL[d];
    if (func_types[d] < 0 || (f.flags & fn_varargs) != 0 || q.arity > f.params) return false;
    for (int i = 0; i < q.arity && i < type_list_args; ++i) {
        if (type_pool[func_types[d] + i] == type_unknown) return false;
    }
    return true;
}

// True when a definition with a body of the list overrides declaration d
// (a method of the same count and parameter types, or of types not read).
bool overridden(int d, const int *list, int n)
{
    const func_rec &f = FUNCTBL[d];
    for (int k = 0; k < n; ++k) {
        const func_rec &o = FUNCTBL[list[k]];
        if ((o.flags & fn_bodiless) != 0 || o.params != f.params) continue;
        const int a = func_types[d];
        const int b = func_types[list[k]];
        if (a < 0 || b < 0 || same_types(a, b, f.params)) return true;
    }
    return false;
}

// The definitions found for a call that take its arguments' types (types
// -1: any): those that may take them, a declaration without a body left
// out where a method with one overrides it, or the one that takes each
// argument as its very type when all the types are read and known whole;
// {-1, 0} when none may.
found_definitions chosen_definitions(const link_query &q, const found_definitions &found, int types)
{
    const int list_cap = 256;  // more found keep the look-up's answer
    int list[list_cap];
    int fits[list_cap];
    int n = 0;
    int bodiless = 0;
    for (int i = func_first_of_name[func_name_row(q.name)]; i >= 0 && n < list_cap; i = func_next_of_name[i]) {
        const func_rec &d = FUNCTBL[i];
        if (!is_definition(d) || link_tier_of(q, d) != found.tier || !takes_arguments(q, d)) continue;
        const type_fit fit = types >= 0 ? definition_fit(q, types, i) : fit_maybe;
        if (fit == fit_no) continue;
        fits[n] = fit;
        list[n++] = i;
        if ((d.flags & fn_bodiless) != 0) ++bodiless;
    }
    if (n == list_cap || (types < 0 && bodiless == 0)) return found;  // nothing to leave out
    found_definitions kept = {-1, 0, true, found.tier};
    int exact = -1;
    int exact_count = 0;
    bool all_read = true;  // every parameter type the arguments meet is read
    for (int k = 0; k < n; ++k) {
        const int i = list[k];
        const func_rec &d = FUNCTBL[i];
        if (bodiless > 0 && (d.flags & fn_bodiless) != 0 && bodiless < n && overridden(i, list, n)) continue;
        if (fits[k] == fit_exact && exact_count++ == 0) exact = i;
        all_read = all_read && parameters_read(q, i);
        if (kept.first < 0) kept.first = i;
        else if (d.owner != FUNCTBL[kept.first].owner || d.src != FUNCTBL[kept.first].src) kept.one_class = false;
        ++kept.count;
    }
    if (kept.count > 1 && exact_count == 1 && all_read && types >= 0 && types_known_whole(types, q.arity))
        return {exact, 1, true, found.tier};
    return kept;
}

// Java: the project's classes (the owners of its methods), for the
// judging of argument types.
void mark_java_classes()
{
    java_class_names = static_cast<bool *>(calloc(static_cast<size_t>(nnum > 0 ? nnum : 1), sizeof(bool)));
    if (java_class_names == nullptr) return;
    for (int i = 0; i < func_num; ++i) {
        const func_rec &f = FUNCTBL[i];
        if (is_definition(f) && f.owner >= 0 && f.owner < nnum && f.lang == file_lang_java) java_class_names[f.owner] = true;
    }
}

// True when a Java qualifier not answered as a class reads as a constant
// (no small letter: EMPTY.get()), a call on the object it holds.
bool is_constant_name(int qual)
{
    for (const char *p = name_at(qual); *p != '\0'; ++p) {
        if (is_sjis_lead((unsigned char)*p) && p[1] != '\0') ++p;  // a second byte is no letter
        else if (*p >= 'a' && *p <= 'z') return false;
    }
    return true;
}

// A new FUNCTBL record, last of its name; -1 when FUNCTBL is full.
int append_func(int kind, int scope, int name, int src, int line, int owner)
{
    if (func_num >= MAX_FUNC) {
        show_once_count(once_func, "★★★E2828 Over FUNCTBL(%d)★★★\r\n", func_num);
        return -1;
    }
    const int row = func_name_row(name);
    FUNCTBL[func_num] = {scope, 0, 0, 0, static_cast<int8_t>(kind), 0, -1, owner, -1, 0, -2, -1, src, line, name};
    func_types[func_num] = -1;
    func_next_of_name[func_num] = -1;
    if (func_last_of_name[row] < 0) func_first_of_name[row] = func_num;
    else func_next_of_name[func_last_of_name[row]] = func_num;
    func_last_of_name[row] = func_num;
    return func_num++;
}

// The record that stands for the calls that several definitions of the
// name answer (a duplicate placed at the first of them; owner
// owner_overloads when they are overloads of one class in one file), -1
// when FUNCTBL is full.
int several_record(int name, int first, int owner)
{
    const func_rec &f = FUNCTBL[first];
    if (owner == owner_overloads) {  // one for each class's overloads: by place
        for (int i = func_first_of_name[func_name_row(name)]; i >= 0; i = func_next_of_name[i]) {
            const func_rec &o = FUNCTBL[i];
            if (o.owner == owner_overloads && o.src == f.src && o.line == f.line) return i;
        }
        const int r = append_func(-1, -1, name, f.src, f.line, owner);
        if (r >= 0) FUNCTBL[r].dup = 1;
        return r;
    }
    const int r = add_func(-1, -1, name, f.src, f.line, owner);
    if (r >= 0) FUNCTBL[r].dup = 1;
    return r;
}

// Call record `record`'s own callee record, its call kept as one that
// reaches a library's method (whose result is a library's object too).
int library_callee(const call_rec &call, int record)
{
    library_call[record] = 1;
    return call.callee;
}

// Java: true when the qualifier of static call q names a library's class
// (Collections.emptyMap, java.util's List.of in a file that imports it):
// no method of the project answers it.  A constant's name (EMPTY.get())
// is an object's, left to the link.
bool qualified_by_library_class(const link_query &q)
{
    return q.link == link_scope && q.caller->lang == file_lang_java && !is_constant_name(q.qual) &&
           scope_static_library_class(q.source, q.qual);
}

// Java: true when call q that no method of the project answers calls a
// library's method: any object's (no class of the project has the
// method), or one a class inherits from a library's class: the class of
// the object it is called on (javac's List inherits stream() from
// AbstractCollection), or an unqualified call's (this.f()'s, super.f()'s)
// class or a class it is nested in.
bool reaches_library_method(const link_query &q)
{
    if (q.caller->lang != file_lang_java) return false;
    if (q.link == link_object) return true;
    if (q.link == link_typed) return scope_extends_library(q.qual);
    if (q.link != link_plain && q.link != link_this && q.link != link_super) return false;
    const int nesting_cap = 32;  // a cycle of misread nestings ends
    int depth = 0;
    for (int c = q.caller->owner; c >= 0 && depth < nesting_cap; c = scope_outer_of(q.source, c), ++depth) {
        if (scope_extends_library(c)) return true;
    }
    return false;
}

// Call record `record` calls a method of the library's class cls on an
// object of it: its own record, its result the library's too; an object
// of a type variable (T t, a class's A) is of a class not known.
int library_object_callee(const call_rec &call, int record, int cls)
{
    return scope_is_type_variable(cls) ? call.callee : library_callee(call, record);
}

// The callee of call record `record`: the definition the language's
// look-up reaches, the several-record where it reaches several, else the
// call's own record (no definition: a library's).
int linked_callee(const call_rec &call, int record)
{
    guessed_link[record] = 0;
    receiver_class[record] = -1;
    library_call[record] = 0;
    if (call.link == link_unknown) return call.callee;
    const func_rec &placeholder = FUNCTBL[call.callee];
    link_query q = {placeholder.name, call.source, &FUNCTBL[call.caller], call.link, call.qual, call.arity, false, -1,
                    false, -1};
    const bool java = q.caller->lang == file_lang_java;
    int type_src = call.source;  // the file that declares the receiver's type
    if (q.link == link_field) {  // its field's declared class, or any object's
        const int type = scope_field_type_at(call.source, q.caller->owner, q.qual, java);
        if (type == scope_library_field) return library_callee(call, record);  // a library's field: of a library's type
        q.link = type >= 0 ? link_typed : link_object;
        q.qual = type;
    } else if (q.link == link_chain) {  // the class its steps reach, or any object's
        const int type = scope_receiver_type(q.qual, record, call.source, q.caller->owner, java, &type_src);
        if (type == scope_library_field) return library_callee(call, record);  // a library's field or result
        q.link = type >= 0 ? link_typed : link_object;
        q.qual = type;
    }
    if (java && q.link == link_scope && is_constant_name(q.qual)) {
        // EMPTY.get(): the object of a field the project declares, if one (a library base's may be
        // Feature.MODULES, a constant of another class)
        const int type = scope_field_type_at(call.source, q.caller->owner, q.qual, java);
        if (type >= 0) {
            q.link = link_typed;
            q.qual = type;
        }
    }
    if (qualified_by_library_class(q)) return library_callee(call, record);
    const int written = q.qual;  // the receiver's class as the source writes it
    if (q.link == link_typed && java) {
        if (scope_imports_library_type(type_src, q.qual)) return library_object_callee(call, record, q.qual);
        q.package = scope_type_package(q.qual);
        q.qual = scope_member_class(type_src, q.qual);
        int inner = -1;
        q.class_src = q.qual == written ? scope_nesting_file(written, &inner) : -1;  // JCDiagnostic.Factory
        if (q.class_src >= 0) q.qual = inner;
    }
    if ((q.link == link_typed || q.link == link_scope) && q.caller->lang == file_lang_cpp) {
        if (q.link == link_typed) q.qual = scope_aliased_class(q.qual);  // "const TestCase &c": a TestSuite
        const int seen = scope_nested_class_of(call.source, q.caller->owner, q.qual);  // Outer::Iterator
        if (seen >= 0) q.qual = seen;
        q.file_class = seen >= 0 && scope_nests_class(call.source, seen);
    }
    guessed_link[record] = q.link == link_object && q.caller->lang != file_lang_c ? 1 : 0;
    if (q.link == link_typed) receiver_class[record] = q.class_src >= 0 ? written : q.qual;
    found_definitions found = nearest_definitions(q);
    if (found.count == 0 && q.caller->lang == file_lang_cpp) {
        q.fewer = true;  // a member defined outside its class: its defaults are in the class
        found = nearest_definitions(q);
    }
    if (found.count == 0 && q.link == link_scope && java && is_constant_name(q.qual)) {
        q.link = link_object;  // a constant no field declares: any object's method of the name
        guessed_link[record] = 1;
        found = nearest_definitions(q);
    }
    // the types choose among the overloads of a known class (an object of
    // an unknown one may be a library's, whose methods are no candidates)
    const bool typed = call_types[&call - CALLTBL] >= 0 && q.arity > 0 && q.link != link_object;
    if (q.caller->lang != file_lang_c && (found.count > 1 || (found.count == 1 && typed)))
        found = chosen_definitions(q, found, typed ? call_types[&call - CALLTBL] : -1);
    if (found.count == 0) return reaches_library_method(q) ? library_callee(call, record) : call.callee;
    if (found.count == 1) return found.first;
    const int several = several_record(q.name, found.first, found.one_class ? owner_overloads : owner_several);
    return several >= 0 ? several : call.callee;
}

// Every call that names its callee links to the definitions it reaches.
void link_calls()
{
    mark_java_classes();
    for (int c = 0; c < call_num; ++c) {
        call_rec &call = CALLTBL[c];
        if (call.callee >= 0 && call.link != link_none) call.callee = linked_callee(call, c);
        if (call.link == link_field) {  // named from here on as any object's call
            call.link = link_object;
            call.qual = -1;
        }
    }
    free_table(java_class_names);
}

// The record of the caller group from `from` on that calls what r calls
// the same way, -1 none.
int record_of_callee(int from, int end, const call_rec &r)
{
    for (int i = from; i < end; ++i) {
        const call_rec &o = CALLTBL[i];
        if (same_naming(o, r) && o.caller == r.caller && o.caller_line == r.caller_line && o.source == r.source)
            return i;
    }
    return -1;
}

// One record for each callee of a caller and way of naming it: the calls
// of other argument counts that reached one function fold into the first
// of them (whose "ftree_t.txt" line lists the call lines of them all, the
// line of each way of naming its own), and CALLTBL closes up.
void fold_records_of_one_callee()
{
    int kept = 0;
    int group = 0;  // where the current caller group begins among the kept
    for (int i = 0; i < call_num; ++i) {
        const call_rec r = CALLTBL[i];
        if (r.callee < 0) {
            group = kept;
            FUNCTBL[r.caller].head = kept;
        } else {
            const int same = record_of_callee(group, kept, r);
            if (same >= 0) {
                if (r.call_line < CALLTBL[same].call_line) CALLTBL[same].call_line = r.call_line;
                continue;
            }
        }
        CALLTBL[kept++] = r;
    }
    call_num = kept;
}

void reset_walk_state()
{
    for (int i = 0; i < func_num; ++i) {
        FUNCTBL[i].called = 0;
        FUNCTBL[i].expanded = 0;
        FUNCTBL[i].root = -2;
    }
    for (int i = 0; i < call_num; ++i) CALLTBL[i].first_child = CALLTBL[i].last_child = CALLTBL[i].next_sibling = -1;
}

void build_child_lists()
{
    int head = -1;
    for (int i = 0; i < call_num; ++i) {
        call_rec &r = CALLTBL[i];
        if (r.callee < 0) {
            head = i;
            continue;
        }
        if (head < 0) continue;
        call_rec &h = CALLTBL[head];
        if (h.last_child < 0) h.first_child = i;
        else CALLTBL[h.last_child].next_sibling = i;
        h.last_child = i;
        FUNCTBL[r.callee].called = 1;
    }
}

// The head of a table line: "%c%05d " (put_decimal and one write per
// line: the tables run to many thousand lines).
void put_line_head(line_out *line, char letter, int i)
{
    line_putc(line, letter);
    line_put_decimal(line, i, 5, '0');
    line_putc(line, ' ');
}

// A table line: its head, then text and a line feed.
void put_table_line(FILE *fp, char letter, int i, const char *text)
{
    static line_out line;
    line_begin(&line, fp);
    put_line_head(&line, letter, i);
    line_put(&line, text);
    line_putc(&line, '\n');
    line_flush(&line);
}

void write_source_lines(FILE *fp)
{
    for (int i = 0; i < snum; ++i) put_table_line(fp, 'S', i, SRCTBL[i]);
}

// A copy of text in the pool area, or null when the area is full.
char *area_copy(int area, const char *text)
{
    const size_t size = strlen(text) + 1;
    char *copy = static_cast<char *>(area_alloc(area, size));
    if (copy != nullptr) memcpy(copy, text, size);
    return copy;
}

void write_table_lines(FILE *fp)
{
    write_project_lines(fp);
    write_source_lines(fp);
    for (int i = 0; i < nnum; ++i) put_table_line(fp, 'N', i, name_tbl[i]);
    for (int i = 0; i < func_num; ++i) {
        const func_rec &f = FUNCTBL[i];
        if (f.owner == owner_callee && !f.called) continue;  // every call of it reached a definition
        static line_out line;
        line_begin(&line, fp);
        put_line_head(&line, f.line < 0 ? 'A' : 'G', i);
        line_put(&line, src_name(f.src));
        line_putc(&line, ' ');
        line_put_decimal(&line, f.line, 0, ' ');
        line_putc(&line, ' ');
        line_put(&line, name_at(f.name));
        line_putc(&line, ' ');
        line_put_decimal(&line, f.scope, 0, ' ');
        line_putc(&line, '\n');
        line_flush(&line);
    }
}

// One root: its box at depth 0 and the walk below it.
void walk_root(int head, int box_kind, int root)
{
    const call_rec &h = CALLTBL[head];
    func_rec &f = FUNCTBL[h.caller];
    last_tree_box = add_tree_box(h.source, h.caller_line, 0, f.name, box_kind, h.source, h.call_line, f.line, f.kind);
    f.root = root;
    tree_walk(head, 1, root);
    f.root = -1;
}

// First the functions nobody calls and the duplicates, then what only a
// cycle of calls reaches.
void walk_roots()
{
    for (int i = 0; i < call_num; ++i) {
        if (CALLTBL[i].callee >= 0) continue;
        const func_rec &f = FUNCTBL[CALLTBL[i].caller];
        if (f.dup) walk_root(i, f.kind < 0 ? 2 : 4, i);
        else if (!f.called) walk_root(i, 0, i);
    }
    for (int i = 0; i < call_num; ++i) {
        if (CALLTBL[i].callee >= 0) continue;
        const func_rec &f = FUNCTBL[CALLTBL[i].caller];
        if (f.called && !f.dup && f.root == -2) walk_root(i, 0, call_num + i);
    }
}

void report_limits()
{
    code_printf("■■■ E2626 MAX_SRC(%d) MAX_FUNC(%d) MAX_CALL(%d) MAX_NAME(%d) MAX_TRIG(%d)\r\n", MAX_SRC, MAX_FUNC,
                MAX_CALL, MAX_NAME, MAX_TRIG);
    code_printf("■■■ E2626 snum(%d) fnum(%d) cnum(%d) aft(%d) nnum(%d) tnum(%d)\r\n", snum, func_num, call_num,
                last_tree_box, nnum, tnum);
}

}  // namespace

bool call_link_guessed(int record) { return record >= 0 && record < call_num && guessed_link[record] != 0; }

int call_receiver_class(int record) { return record >= 0 && record < call_num ? receiver_class[record] : -1; }

bool call_reaches_library(int record) { return record >= 0 && record < call_num && library_call[record] != 0; }

int overloads_class(int record)
{
    const func_rec &o = FUNCTBL[record];
    for (int i = func_first_of_name[func_name_row(o.name)]; i >= 0; i = func_next_of_name[i]) {
        const func_rec &d = FUNCTBL[i];
        if (is_definition(d) && d.src == o.src && d.line == o.line) return d.owner;
    }
    return -1;
}

int write_ftree_t()
{
    call_tables_release();
    reset_counts();
    result_open(&ftree_t_out, "ftree_t.txt", result_in_cwd);
    ftree_t_fp = ftree_t_out.fp;
    if (ftree_t_fp == nullptr) show_once(once_ftree_t, "★★★E2222 Open ftree_t.txt★★★\r\n");
    if (allocate_tables() != 0) {
        if (ftree_t_fp != nullptr) dir_replace_close(&ftree_t_out, false);
        ftree_t_fp = nullptr;
        return 1;
    }
    return 0;
}

int call_tables_release()
{
    if (CALLTBL != nullptr) flush_call_chains();
    const int unwritten = result_close(&ftree_t_out, false);
    ftree_t_fp = nullptr;
    free_tables();
    snum = nnum = func_num = call_num = 0;
    func_name_rows = 0;
    trig_num = 0;
    aft = -1;
    return unwritten;
}

int call_tables_reset()
{
    call_tables_release();
    reset_counts();
    tree_external = 0;
    name_chain_reset();
    return 0;
}

int name_tbl_init()
{
    name_tbl_free();
    name_tbl = alloc_rows<char *>(MAX_NAME);
    name_links = alloc_rows<int>(MAX_NAME);
    name_sums = alloc_rows<uint32_t>(MAX_NAME);
    if (name_tbl == nullptr || name_links == nullptr || name_sums == nullptr) {
        name_tbl_free();
        return 1;
    }
    for (int &h : name_heads) h = -1;
    return 0;
}

int name_tbl_free()
{
    free_table(name_tbl);
    free_table(name_links);
    free_table(name_sums);
    nnum = 0;
    area_free(name_area);
    return 0;
}

namespace {

// True when a class's name is an anonymous class's ("Base{L3}"), its "{"
// no character's second byte.
bool names_anonymous(const char *qual)
{
    for (const char *p = sjis_find(qual, "{"); p != nullptr; p = sjis_find(p + 1, "{")) {
        if (p[1] == 'L') return true;
    }
    return false;
}

}  // namespace

int add_trig(int kind, const char *file, const char *caller, int caller_line, const char *callee, int callee_line)
{
    const bool member = trig_member_call != 0;
    // a key hit names a function as a plain call does
    const int link = kind == trig_call ? trig_call_link : kind == trig_key ? link_plain : link_none;
    const int step = trig_call_step;
    const bool head_member = trig_head_member != 0;
    const bool head_in_class = trig_head_member == 1 && file_language() == file_lang_cpp;
    const char *qual_given = is_head_kind(kind) ? trig_head_owner : trig_call_qual;
    char qual_text[trig_word_size] = "";
    if (qual_given[0] != '\0') copy_bounded(qual_text, sizeof qual_text, qual_given);
    trig_member_call = 0;
    trig_call_link = link_plain;
    trig_call_qual[0] = trig_head_owner[0] = '\0';
    trig_call_step = -1;
    trig_head_member = 0;
    if (trig == nullptr) return 0;
    if (!member && is_call_keyword(callee)) return 0;  // the words stand alone
    char caller_name[name_text_size];
    bare_caller(caller, caller_name, sizeof caller_name);
    if (!trig_skip_check && !is_ident_start(callee)) return 0;
    trig_skip_check = 0;
    char callee_name[name_text_size];
    copy_bounded(callee_name, sizeof callee_name, callee);
    int param = -1;
    int local = 0;
    if (kind == trig_call && !member && lang_mode != lang_java) {
        const int p = param_index(callee);
        if (p >= 0) {
            param = p;
            local = func_head_num;
            format_text(callee_name, sizeof callee_name, "(*%s)()", callee);
        }
    }
    const int source = trig_source(file);
    if (source == -2) return 2;
    const int caller_index = trig_name(caller_name);
    if (caller_index < 0) return 3;
    const int callee_index = trig_name(callee_name);
    if (callee_index < 0) return 5;
    const int qual = link == link_chain ? step : qual_text[0] != '\0' ? trig_name(qual_text) : -1;
    if (trig_num >= MAX_TRIG) {
        show_once_count(once_trig, "★★★E2525 Over trig(%d)★★★\r\n", MAX_TRIG);
        return 7;
    }
    int flags = 0;
    if (is_head_kind(kind)) {
        // a Java private static is its file's (trig_static_head) and a static member
        const bool static_member = kind == trig_class_static_head || (kind == trig_bodiless_head && head_static) ||
                                   (kind == trig_static_head && head_member && head_static && lang_mode == lang_java);
        flags = (head_member ? fn_member : 0) | (static_member ? fn_static : 0) | (head_varargs ? fn_varargs : 0) |
                (kind == trig_bodiless_head ? fn_bodiless : 0) | (names_anonymous(qual_text) ? fn_anonymous : 0) |
                (head_in_class ? fn_in_class : 0);
    }
    trig[trig_num++] = {param,          kind, local, source, caller_index, caller_line, callee_index, callee_line,
                        member ? 1 : 0, qual, is_head_kind(kind) ? flags : link, file_language(),
                        is_head_kind(kind) ? head_arity : -1, is_head_kind(kind) ? head_defaults : 0,
                        is_head_kind(kind) && head_arity > 0 ? type_list(head_types, head_arity) : -1};
    return 0;
}

namespace {

// The relations of a file by the head of the function whose body holds
// them: each head, then its relations in their order (a method of an
// anonymous class read inside another body has its relations after the
// rest of that body's).
int trig_order[MAX_TRIG];
int trig_head_of[MAX_TRIG];  // the head of each relation, -1 none: a relation of the file

void order_trigs()
{
    int heads = -1;  // the last head read; the heads before it by trig_head_of
    for (int i = 0; i < trig_num; ++i) {
        trig_order[i] = i;
        const trig_rec &r = trig[i];
        if (is_head_kind(r.kind)) {
            trig_head_of[i] = heads;
            heads = i;
            continue;
        }
        int h = heads;
        while (h >= 0 && (trig[h].caller != r.caller || trig[h].caller_line != r.caller_line)) h = trig_head_of[h];
        trig_head_of[i] = h;
    }
    for (int i = 0; i < trig_num; ++i) {
        if (is_head_kind(trig[i].kind)) trig_head_of[i] = i;
    }
    std::stable_sort(trig_order, trig_order + trig_num, [](int a, int b) {
        const int ka = trig_head_of[a] >= 0 ? trig_head_of[a] : a;
        const int kb = trig_head_of[b] >= 0 ? trig_head_of[b] : b;
        return ka < kb;
    });
}

}  // namespace

int flush_trigs()
{
    if (trig == nullptr) return 0;
    if (trig_num > tnum) tnum = trig_num;
    trig_total += trig_num;
    order_trigs();
    for (int k = 0; k < trig_num; ++k) {
        const int i = trig_order[k];
        const int head = trig_head_of[i];
        stored_record = -1;
        store_trig(trig[i], head >= 0 ? &trig[head] : nullptr);
        record_of_trig[i] = stored_record;
    }
    scope_steps_stored(record_of_trig, trig_num);
    trig_num = 0;
    return 0;
}

int store_relation(int param, int def_scope, int callee_scope, int source, int caller, int caller_line, int callee,
                   int call_line)
{
    if (source < 0) return last_source < 0 ? -2 : -1;
    int caller_rec = last_caller;
    // a member of C++ or Java: a record for each count of parameters
    const int overload = storing.lang != file_lang_c && storing.owner >= 0 ? storing.params : -2;
    if (caller_rec < 0 || FUNCTBL[caller_rec].name != caller || FUNCTBL[caller_rec].owner != storing.owner ||
        FUNCTBL[caller_rec].scope != def_scope || source != last_source ||
        (overload != -2 && (FUNCTBL[caller_rec].params != overload ||
                            !same_types(func_types[caller_rec], storing.param_types, overload)))) {
        const int known = func_num;
        caller_rec = add_func(def_scope < 0 ? -1 : -2, def_scope, caller, source, caller_line, storing.owner, overload,
                              storing.param_types);
        if (caller_rec == -1) return -3;
        if (caller_rec < 0) return -4;
        if (caller_rec >= known) {
            FUNCTBL[caller_rec].params = static_cast<int16_t>(storing.params);
            FUNCTBL[caller_rec].optional = static_cast<int16_t>(storing.optional);
            FUNCTBL[caller_rec].flags = static_cast<uint8_t>(storing.flags);
            func_types[caller_rec] = storing.param_types;
        }
    }
    func_rec &c = FUNCTBL[caller_rec];
    if (c.src != source || c.line != caller_line) {
        c.dup = 1;  // overloads: static (bodiless) when every one is, counted when all take one count
        if (c.params != storing.params) c.params = -1;
        if (c.params < 0 || !same_types(func_types[caller_rec], storing.param_types, c.params))
            func_types[caller_rec] = -1;
        const int every = fn_static | fn_bodiless;
        c.flags = static_cast<uint8_t>(((c.flags | storing.flags) & ~every) | (c.flags & storing.flags & every));
    }
    if (c.lang < 0) c.lang = static_cast<int8_t>(storing.lang);
    if (storing.bodiless) return 0;  // no head record: no caller, no root of the tree
    const bool named_call = storing.link != link_none;
    const int callee_rec = add_func(named_call ? -1 : param, named_call ? -1 : callee_scope, callee, -1, -1,
                                    named_call ? owner_callee : -1);
    if (callee_rec == -1) return -5;
    if (aft < 0 || source != last_source || caller_rec != last_caller || caller_line != last_caller_line) {
        const int rec = add_stored_call(source, caller_rec, callee_rec, caller_line, call_line);
        if (rec < 0) return -10;
        flush_call_chains();
        aft = rec;
        stored_record = rec;
    } else {
        int rec = group_record(callee_rec);
        if (rec < 0) {
            rec = add_stored_call(source, caller_rec, callee_rec, caller_line, call_line);
            if (rec < 0) return -6;
        }
        add_call_after(rec, call_line);
        stored_record = rec;
    }
    last_source = source;
    last_caller = caller_rec;
    last_caller_line = caller_line;
    return 0;
}

int add_src(const char *name)
{
    for (int i = 0; i < snum; ++i) {
        if (strcmp(SRCTBL[i], name) == 0) return i;
    }
    if (snum >= MAX_SRC) {
        show_once_count(once_src, "★★★E2727 Over SRCTBL(%d)★★★\r\n", snum);
        return -1;
    }
    char *copy = area_copy(src_area, name);
    if (copy == nullptr) {
        show_once(once_memory, "Q000 バッファ不足\r\n");
        return -1;
    }
    SRCTBL[snum] = copy;
    return snum++;
}

bool is_constructor(const func_rec &d)
{
    if (!is_member(d) || d.owner < 0) return false;
    return d.owner == d.name || ends_in_scope(name_at(d.owner), name_at(d.name));
}

int add_func(int kind, int scope, int name, int src, int line, int owner, int params, int types)
{
    if (name_at(name)[0] == '\0') return -22;
    const int row = func_name_row(name);
    for (int i = func_first_of_name[row]; i >= 0; i = func_next_of_name[i]) {
        func_rec &f = FUNCTBL[i];
        if (f.scope != scope || f.owner != owner) continue;
        // overloads of one count told apart by their types in one file (C++'s of one name in several files
        // stay one record: which of them a call reaches depends on the declarations it sees)
        if (params != -2 && (f.params != params || (f.src == src && !same_types(func_types[i], types, params))))
            continue;
        // Java's classes of one name in two files are two classes (C++'s may be defined in several, but
        // each of two files that nest a class of the name in another class has its own)
        if (owner >= 0 && f.lang == file_lang_java && src >= 0 && f.src >= 0 && f.src != src) continue;
        if (owner >= 0 && f.lang == file_lang_cpp && src >= 0 && f.src >= 0 && f.src != src &&
            scope_nests_class(src, owner) && scope_nests_class(f.src, owner))
            continue;
        if (f.src == -1) f.src = src;
        if (f.line == -1) f.line = line;
        return i;
    }
    return append_func(kind, scope, name, src, line, owner);
}

int add_call(int source, int caller, int callee, int caller_line, int call_line)
{
    if (call_num >= MAX_CALL) {
        show_once_count(once_call, "★★★E2929 Over CALLTBL(%d)★★★\r\n", call_num);
        return -1;
    }
    CALLTBL[call_num] = {-1, -1, -1, caller, callee, caller_line, call_line, -1, source, -1, -1, link_none};
    call_types[call_num] = -1;
    if (callee < 0) FUNCTBL[caller].head = call_num;
    return call_num++;
}

int add_call_after(int record, int line)
{
    if (record < 0 || record >= call_num) return 0;
    if (after_num >= MAX_AFTER) {
        show_once_count(once_after, "★★★E2323 Over call lines(%d)★★★\r\n", MAX_AFTER);
        return 0;
    }
    after_tbl[after_num] = {line, -1};
    int32_t *link = &CALLTBL[record].after;
    while (*link >= 0) link = &after_tbl[*link].next;
    *link = after_num++;
    return 0;
}

int flush_call_chains()
{
    for (int i = aft < 0 ? 0 : aft; i < call_num; ++i) {
        call_rec &r = CALLTBL[i];
        if (r.after < 0) continue;
        if (r.callee >= 0 && ftree_t_fp != nullptr) write_chain(i);
        r.after = -1;
    }
    after_num = 0;
    return 0;
}

int intern_name(const char *name)
{
    if (name_tbl == nullptr) return -4;
    const uint32_t sum = name_sum(name);
    const int known = find_name(name, sum);
    if (known >= 0) return known;
    if (nnum >= MAX_NAME) return -3;
    char *copy = area_copy(name_area, name);
    if (copy == nullptr) return -4;
    name_tbl[nnum] = copy;
    name_sums[nnum] = sum;
    name_links[nnum] = name_head(sum);
    name_head(sum) = nnum;
    return nnum++;
}

int name_index(const char *name)
{
    if (name_tbl == nullptr) return -1;
    return find_name(name, name_sum(name));
}

const char *name_at(int i) { return i >= 0 && i < nnum ? name_tbl[i] : ""; }

const char *src_name(int i) { return i >= 0 && i < snum ? SRCTBL[i] : "?"; }

int type_index(const char *text)
{
    unsigned sum = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0'; ++p) sum = sum * 31 + *p;
    const int h = static_cast<int>(sum % type_hash_size);
    for (int i = type_heads[h]; i >= 0; i = type_links[i]) {
        if (strcmp(type_texts[i], text) == 0) return i;
    }
    if (type_num >= type_cap || strlen(text) >= type_text_size) return -1;
    copy_bounded(type_texts[type_num], type_text_size, text);
    type_links[type_num] = type_heads[h];
    type_heads[h] = type_num;
    return type_num++;
}

const char *type_text(int index) { return index >= 0 && index < type_num ? type_texts[index] : ""; }

int type_list(const int32_t *types, int n)
{
    if (n > type_list_args) n = type_list_args;
    bool known = false;
    for (int i = 0; i < n; ++i) known = known || types[i] != type_unknown;
    if (!known || type_pool_num + n > type_pool_cap) return -1;
    const int at = type_pool_num;
    for (int i = 0; i < n; ++i) type_pool[at + i] = types[i];
    type_pool_num += n;
    return at;
}

int is_call_keyword(const char *name)
{
    if (is_listed(name, common_call_words)) return 1;
    switch (file_language()) {
    case file_lang_java: return is_listed(name, java_call_words) ? 1 : 0;
    case file_lang_cpp: return is_listed(name, c_call_words) || is_listed(name, cpp_call_words) ? 1 : 0;
    default: return is_listed(name, c_call_words) ? 1 : 0;
    }
}

int is_ident_start(const char *text)
{
    const char c = text[0];
    return c == '\0' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_kanji1(c);
}

int32_t *name_head_ref(int i) { return &name_heads_of_tree[chain_row(i)]; }

int32_t *name_tail_ref(int i) { return &name_tails_of_tree[chain_row(i)]; }

int name_chain_reset()
{
    chain_rows = 0;
    return 0;
}

int write_ftree()
{
    if (CALLTBL == nullptr) return 0;
    clear_rtree();
    flush_call_chains();  // the call lines by name, before the records fold
    aft = -1;
    link_calls();
    fold_records_of_one_callee();
    reset_walk_state();
    build_child_lists();
    FILE *fp = ftree_s_stream();
    if (fp != nullptr) write_table_lines(fp);
    walk_roots();
    report_limits();
    return 0;
}

int write_ftree_sources()
{
    dir_replacement out;
    if (!result_open(&out, "ftree_f.txt", result_in_cwd)) return 1;
    write_source_lines(out.fp);
    return result_close(&out, false);
}
