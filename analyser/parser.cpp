// Declarations at file and class scope, and function heads.
#include "analyser/parser.h"

#include <cstring>

#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/body_scan.h"
#include "analyser/flow_extract.h"
#include "analyser/flow_nodes.h"
#include "analyser/head_prefix.h"
#include "analyser/lang_words.h"
#include "analyser/lexer.h"
#include "analyser/options.h"
#include "analyser/preproc.h"
#include "analyser/range_labels.h"
#include "analyser/report.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "analyser/startup_tables.h"
#include "analyser/wordattr.h"
#include "shell/sjis.h"
#include "shell/startup.h"
#include "shell/text.h"

class_level class_stack[class_cap + 2];
int class_depth;
int anon_count;
int begin_line = -1;
int func_line[2] = {-1, -1};
char func_name[2][func_name_size];
int prev_class_depth = -1;
int head_static;
int head_private;
int head_try;
FILE *tag_fp;

namespace {

char begin_stack[begin_cap][define_name_size];
int begin_num;
bool namespace_rest;  // "namespace a::" was read: the next declaration names b
const int recovery_cap = 1000;  // statements of a file that ran to its end, read past
const int recovery_run_cap = 64;  // of them in a row, with no statement read in between
int recoveries;

// Where the reader stands after a token; a token read again after a
// rewind stands at the same place.
struct token_place {
    int line;
    int column;
    int pushback;
};
token_place statement_first;  // the place of the current statement's first token
token_place head_list;        // the place of the "(" the statement scan took as the parameter list
int statement_indent;         // the indentation of the current statement's first line
// The indentation of the first member of each class level, kept with the
// level's start line (a level filled anew holds another).
int member_indent[class_cap + 2];
int member_indent_start[class_cap + 2];

// How step_over_block left a block.
enum block_end {
    block_closed = 1,  // at its "}"
    block_left = 2,    // before a line that ends it unclosed
};

token_place place_now() { return {line_index, column, lex_pushback}; }

bool at_place(const token_place &p) { return line_index == p.line && column == p.column && lex_pushback == p.pushback; }

// True when the current token is the first of the statement.
bool at_statement_first() { return at_place(statement_first); }

bool starts(const char *prefix) { return strncmp(cur_token, prefix, strlen(prefix)) == 0; }

// True at a word that only C++ keeps for itself (template, operator): a
// name in C and Java.
bool is_cpp_word(const char *word) { return is(word) && file_language() == file_lang_cpp; }

// True at C's and C++'s _Pragma("...") inside a declaration (not its first
// word, where it reads as a macro call before the declaration does).
bool is_pragma_operator()
{
    return cur_token[0] == '_' && is("_Pragma") && !at_statement_first() && file_language() != file_lang_java;
}

// next_token and skip_comments; the end of the input is reported with code.
int rd(const char *code)
{
    if (read_on() < 0) {
        report_eof(code);
        return -1;
    }
    return 1;
}

void code_line(const char *format, int line)
{
    code_printf(format, cur_file, line);
}

// Steps over a group at the current token and reads the token after it.
int skip_and_read(const char *opener, const char *code)
{
    if (skip_group(opener) != 0) {
        report_eof(code);
        return -1;
    }
    return rd(code);
}

// The current token onwards up to ";".
int skip_to_semicolon(const char *code)
{
    while (!is(";")) {
        if (is("{") || is("(") || is("[")) {
            if (skip_group(cur_token) != 0) return report_eof(code);
        }
        if (rd(code) < 0) return -1;
    }
    return 1;
}

bool opens_level(int depth) { return depth <= class_cap; }

void fill_level(const char *name, int start, int kind)
{
    class_level &level = class_stack[class_depth + 1];
    copy_bounded(level.name, sizeof level.name, name);
    level.start = start;
    level.kind = kind;
    level.pending = 0;
    level.anon_no = -1;
    level.joined = 0;
    level.constants = 0;
    level.outer_blocks = extern_depth;
}

// A name of a list-2 word or a function-like macro: 1, or -1 at the end.
int list2_word(bool *go_on)
{
    const bool macro = is_defined_mark(cur_token) && !is_word2(cur_token);
    *go_on = false;
    if (rd("E901") < 0) return -1;
    if (is("(")) {
        if (skip_group("(") != 0) return report_eof("E901");
        if (!macro) return 1;
        reader_state state;
        save_reader_state_to(&state);
        if (read_on() > 0 && is("{")) {
            if (skip_group("{") != 0) return report_eof("E901");
            return 1;
        }
        load_reader_state_from(&state);
        return 1;
    }
    if (is("[")) {
        if (skip_and_read("[", "E901") < 0) return -1;
        *go_on = true;
        return 1;
    }
    return report_eof("E901");
}

// The hits inside an enum of a reference run.
void enum_hits(int start, const char *name)
{
    report_pending_before(start);
    FILE *fp = ref_list();
    for (int n = start; n <= cur_line; ++n) {
        if (!is_ref_hit(n)) continue;
        write_due_lines();
        if (func_line[0] > 0 || func_line[1] > 0) {
            code_printf("%s(%d): 関数内enumを検出しました(%d→%d)\r\n", cur_file, n, func_line[0],
                        func_line[1]);
        }
        if (fp != nullptr) fprintf(fp, "%s %d %s;%s(%d)\n", cur_file, start, name, quote_prefix(class_depth), n);
    }
    ref_next_line = cur_line + 1;
}

// The declarators after an enum body, joined as they stand, replace the
// name; the current token is the body's "}", and ";" ends them.
int enum_declarators(char *name, size_t size)
{
    if (rd("E2081") < 0) return -1;
    bool first = true;
    bool too_long = false;
    while (!is(";")) {
        if (first) name[0] = '\0';
        first = false;
        const size_t len = strlen(name);
        if (too_long) {
            if (!is(",")) copy_bounded(name + len, size - len, ".");
        } else if (len + strlen(cur_token) > size - 1) {
            code_printf("%s(%d):クラス名が大き過ぎます(%d)\r\n", cur_file, cur_line,
                        (int)(len + strlen(cur_token)));
            too_long = true;
            if (!is(",")) copy_bounded(name + len, size - len, ".");
        } else {
            copy_buffer(name + len, size - len, cur_token);
        }
        if (is("{") || is("(")) {
            if (skip_group(cur_token) != 0) return report_eof("E2081");
        }
        if (rd("E2081") < 0) return -1;
    }
    return 1;
}

// A Java enum's body holds members when a ";" after its constants is
// followed by more than the "}", or when a constant has a body of its own;
// the current token is the body's "{".
bool has_enum_members()
{
    reader_state state;
    save_reader_state_to(&state);
    bool yes = false;
    while (read_on() > 0) {
        if (is("{") || is("}")) {
            yes = is("{");
            break;
        }
        if (is(";")) {
            yes = read_on() > 0 && !is("}");
            break;
        }
        if (is("(") && skip_group("(") != 0) break;
    }
    load_reader_state_from(&state);
    return yes;
}

// A Java enum with members opens a level as a class does, whose constants
// are read first (enum_constant); the current token is its body's "{".
int enum_level(const char *name, int start)
{
    if (!opens_level(class_depth + 1)) return 7;
    fill_level(name, start, 0);
    class_stack[class_depth + 1].constants = 1;
    return 2;
}

// An entry of a Java enum's constant list: "," is passed over, ";" ends
// the list (the members follow), and a constant with a body opens an
// anonymous level named by the constant (3).
int enum_constant()
{
    if (is(";")) {
        class_stack[class_depth].constants = 0;
        return 1;
    }
    if (is(",")) return 1;
    while (cur_token[0] == '@') {  // an annotation
        if (rd("E2081") < 0) return -1;
        if (is("(") && skip_and_read("(", "E2081") < 0) return -1;
    }
    char name[class_name_size];
    copy_buffer(name, sizeof name, cur_token);
    const int start = stmt_line();
    reader_state after;
    save_reader_state_to(&after);
    if (rd("E2081") < 0) return -1;
    if (is("(")) {
        if (skip_group("(") != 0) return report_eof("E2081");
        save_reader_state_to(&after);
        if (rd("E2081") < 0) return -1;
    }
    if (!is("{")) {
        load_reader_state_from(&after);  // the "," or ";" after it is read next
        return 1;
    }
    if (!opens_level(class_depth + 1)) return 7;
    ++anon_count;
    fill_level(name, start, 0);
    class_stack[class_depth + 1].anon_no = anon_count;
    return 3;
}

// A Java enum after modifiers, the current token "enum": a level when it
// has members, else its body is stepped over (1).
int modified_java_enum(int start)
{
    if (rd("E2081") < 0) return -1;
    char name[class_name_size];
    copy_buffer(name, sizeof name, cur_token);
    while (!is("{")) {
        if (is(";")) return 1;
        if (rd("E2081") < 0) return -1;
    }
    if (has_enum_members()) return enum_level(name, start);
    return skip_group("{") == 0 ? 1 : report_eof("E2081");
}

// After a type's body (its "}" current): a declarator with a parameter
// list and a body of its own, as in enum E { A } f(void) { ... }.
bool declares_function()
{
    return looks_ahead([] {
        return read_on() > 0 && starts_name(cur_token) && read_on() > 0 && is("(") && skip_group("(") == 0 &&
               read_on() > 0 && is("{");
    });
}

// True when the group at the current "(" holds a parenthesised group.
bool holds_group()
{
    return looks_ahead([] {
        while (read_on() > 0 && !is(")")) {
            if (is("(")) return true;
        }
        return false;
    });
}

// The "enum" declaration; the current token is "enum".  A Java enum has no
// declarators: it ends at its body's "}", or opens a level when it has
// members.  A C enum name followed by a declarator is a type of a variable
// or of a function's result: 0, and the statement scan goes on at the
// declarator.
int parse_enum(int start)
{
    char name[define_name_size] = "";
    if (rd("E2081") < 0) return -1;
    if ((is("class") || is("struct")) && rd("E2081") < 0) return -1;  // a scoped enum
    if (!is("{")) {
        copy_buffer(name, sizeof name, cur_token);
        if (rd("E2081") < 0) return -1;
    }
    if (is(":")) {  // the underlying type
        while (!is("{") && !is(";")) {
            if (rd("E2081") < 0) return -1;
        }
    }
    if (lang_mode == lang_java) {
        while (!is("{") && !is(";")) {  // the interfaces it implements
            if (rd("E2081") < 0) return -1;
        }
        if (is("{") && has_enum_members()) return enum_level(name, start);
    }
    if (!is("{")) return is(";") ? 1 : 0;
    if (skip_group("{") != 0) return report_eof("E2081");
    if (lang_mode != lang_java && declares_function()) return rd("E2081") < 0 ? -1 : 0;
    if (lang_mode != lang_java && enum_declarators(name, sizeof name) < 0) return -1;
    if (tag_fp != nullptr) fprintf(tag_fp, "%s %d %s;%s()\n", cur_file, start, name, quote_prefix(class_depth));
    if (opt_r) enum_hits(start, name);
    if (!opt_i && !opt_r && flow_decl_flag != 1) {
        if (flow_start_line > 0) add_range_label(start - 1, cur_line + 1, "ENUM");
        else add_range_label(start, cur_line + 2, "ENUM");
    }
    return 1;
}

// The most attributes and macro words that may stand between a namespace's
// name and its "{"; a longer run is none.
const int namespace_word_max = 8;

// From the token after a namespace's name: its attributes and macro words,
// each with or without a group ([[deprecated]], __attribute__((visibility(
// "hidden"))), LX_VIS, _GLIBCXX_VISIBILITY(default)), read up to the "{".
// False when no "{" ends them.
bool reads_to_namespace_body()
{
    for (int n = 0; n < namespace_word_max && !is("{"); ++n) {
        if (is("[")) {
            if (!is_attribute_open() || skip_group("[") != 0) return false;
        } else if (!starts_name(cur_token)) {
            return false;
        }
        if (read_on() <= 0) return false;
        if (is("(") && (skip_group("(") != 0 || read_on() <= 0)) return false;
    }
    return is("{");
}

// The level of a namespace name; the token after the name is current, and
// "::" leaves the rest of a nested name to the next declaration.
int namespace_level(const char *name, int start, int joined)
{
    if (!is("{") && !is("::")) {
        reader_state state;
        save_reader_state_to(&state);
        if (!reads_to_namespace_body()) load_reader_state_from(&state);
    }
    if (!is("{") && !is("::")) return report_eof("E9021");
    if (!opens_level(class_depth + 1)) return 7;
    namespace_rest = is("::");
    fill_level(name, start, 2);
    class_stack[class_depth + 1].joined = joined;
    return 2;
}

// An attribute before a namespace's name: "[[", or a list-3 word with its
// group (__attribute__((...))).
bool is_attribute_before_name()
{
    if (is("[")) return is_attribute_open();
    return is_word3(cur_token) && looks_ahead([] { return read_on() > 0 && is("("); });
}

// "namespace": the current token is "namespace".
int parse_namespace(int start)
{
    char name[class_name_size] = "□";
    if (rd("E9021") < 0) return -1;
    // attributes before the name: namespace [[deprecated]] x {
    while (is_attribute_before_name()) {
        if (!is("[") && rd("E9021") < 0) return -1;
        if (skip_and_read(cur_token, "E9021") < 0) return -1;
    }
    if (is("__identifier")) {
        if (rd("E9021") < 0) return -1;
        if (is("(")) {
            if (skip_group("(") != 0) return report_eof("E9021");
            if (rd("E9021") < 0) return -1;
        }
        copy_bounded(name + strlen(name), sizeof name - strlen(name), "<...>");
    } else if (!is("{")) {
        copy_buffer(name + strlen(name), sizeof name - strlen(name), cur_token);
        if (rd("E9021") < 0) return -1;
    }
    return namespace_level(name, start, 0);
}

// The next name of "namespace a::b" (or a::inline b): a level that closes
// with a's.
int nested_namespace(int start)
{
    if (is("inline") && rd("E9021") < 0) return -1;
    char name[class_name_size];
    format_text(name, sizeof name, "□%s", cur_token);
    if (rd("E9021") < 0) return -1;
    return namespace_level(name, start, 1);
}

// Words and attributes between "struct" and its name.
int skip_class_words(const char *code)
{
    for (;;) {
        if (is("COMMMSTVEXPORT") || is("_CRTIMP")) {
            if (rd(code) < 0) return -1;
        } else if (is("[") && is_attribute_open()) {  // struct [[nodiscard]] X
            if (skip_and_read("[", code) < 0) return -1;
        } else if (is("__declspec") || is("DECLSPEC_UUID") || is("DECLSPEC_ALIGN") || is("_CRT_ALIGN") ||
                   is_word3(cur_token)) {
            if (rd(code) < 0) return -1;
            if (is("(") && skip_and_read("(", code) < 0) return -1;
        } else {
            return 1;
        }
    }
}

// The declarators after a struct body, joined, up to ";".
int declarator_name(char *name, size_t size)
{
    name[0] = '\0';
    while (!is(";")) {
        const size_t len = strlen(name);
        copy_buffer(name + len, size - len, cur_token);
        if (rd("E221") < 0) return -1;
    }
    return 1;
}

bool is_upper_word() { return is_upper_text(cur_token); }

// An export macro between the class key and the name: an upper-case word
// followed by more such words, the name and "{", ":" or "final".
bool is_export_macro()
{
    if (!is_upper_word()) return false;
    return looks_ahead([] {
        int names = 0;
        bool upper = true;  // the word before the current one
        while (read_on() > 0 && starts_name(cur_token) && !is("final")) {
            if (!upper) return false;  // only the last word is the name
            upper = is_upper_word();
            ++names;
        }
        return names > 0 && (is("{") || is(":") || is("final"));
    });
}

// "class", "interface", "struct" or "union" (after an optional typedef).
// After the name (the last part of a qualified one, as in Outer::Inner):
// template arguments of a specialisation or the type parameters of a Java
// generic, "final", and a base list or the classes a Java type permits.
int parse_class(int start, bool typedefed)
{
    const bool structlike = is("struct") || is("union");
    const bool record = is("record");
    if (rd("E221") < 0) return -1;
    if (skip_class_words("E221") < 0) return -1;
    while (is_export_macro()) {
        if (rd("E221") < 0) return -1;
    }
    if (structlike && is("{")) {
        // an unnamed body: the declarators name the level
        reader_state state;
        save_reader_state_to(&state);
        if (skip_group("{") != 0) return report_eof("E222");
        if (rd("E222") < 0) return -1;
        char name[class_name_size];
        if (!is(";") && is_decl_list() && declarator_name(name, sizeof name) > 0) {
            load_reader_state_from(&state);
            if (!opens_level(class_depth + 1)) return 7;
            fill_level(name, start, 1);
            return 2;
        }
        load_reader_state_from(&state);
        return skip_to_semicolon("E222");
    }
    reader_state at_name;
    save_reader_state_to(&at_name);
    char name[class_name_size];
    copy_buffer(name, sizeof name, cur_token);
    if (rd("E227") < 0) return -1;
    if (is("<") && skip_and_read("<", "E227") < 0) return -1;
    if (record && is("(") && skip_and_read("(", "E227") < 0) return -1;  // its components
    while (is("::")) {  // a nested class defined outside its enclosing one: the last name
        if (rd("E227") < 0) return -1;
        copy_buffer(name, sizeof name, cur_token);
        if (rd("E227") < 0) return -1;
        if (is("<") && skip_and_read("<", "E227") < 0) return -1;
    }
    if (is("final") && rd("E227") < 0) return -1;
    if (is(":")) {
        while (!is("{") && !is(";")) {
            if (is("<") || is("(")) {
                if (skip_group(cur_token) != 0) return report_eof("E228");
            }
            if (rd("E228") < 0) return -1;
        }
    } else if (is("extends") || is("implements") || is("permits")) {
        while (!is("{") && !is(";")) {
            if (rd("E228") < 0) return -1;
        }
    }
    if (is("{")) {
        if (structlike) {
            // declarators after the body name it; a body that the input
            // ends inside or right after (a brace of a member never closed)
            // opens its level as any other, its members read one by one
            reader_state state;
            save_reader_state_to(&state);
            char declared[class_name_size];
            const bool closed = skip_group("{") == 0 && rd("E229") > 0;
            if (closed && !is(";") && is_decl_list() && declarator_name(declared, sizeof declared) > 0) {
                copy_buffer(name, sizeof name, declared);
                load_reader_state_from(&state);
                if (!opens_level(class_depth + 1)) return 7;
                fill_level(name, start, 1);
                return 2;
            }
            load_reader_state_from(&state);
        }
        if (!opens_level(class_depth + 1)) return 7;
        fill_level(name, start, typedefed && structlike ? 1 : 0);
        return 2;
    }
    if (is(";")) return 1;
    load_reader_state_from(&at_name);
    return 0;  // not a class: the statement scan goes on at its name
}

int skip_initializer(int start);

// A Java record: "record" followed by its name and its components (or the
// type parameters); "record" as a name of a type, a field or a method is
// none.
bool is_record_key()
{
    return is("record") &&
           looks_ahead([] { return read_on() > 0 && starts_name(cur_token) && read_on() > 0 && (is("(") || is("<")); });
}

// The words that open a class-like scope in the language of the file.
bool is_class_key()
{
    if (is("class") || is("interface")) return true;
    if (lang_mode == lang_java) return is("@interface") || is_record_key();
    return is("struct") || is("union");
}

// A Java record's compact constructor: the record's name followed by "{"
// (at file scope, where a chart's run starts inside the record, a name
// that begins with a capital).
bool is_compact_constructor()
{
    if (lang_mode != lang_java) return false;
    if (class_depth > 0 ? !is(class_stack[class_depth].name) : !(cur_token[0] >= 'A' && cur_token[0] <= 'Z'))
        return false;
    return looks_ahead([] { return read_on() > 0 && is("{"); });
}

// The "try" of a function-try-block, between the parameter list and the
// body or its initializer list.
bool is_try_word() { return lang_mode != lang_java && is("try"); }

// The count of "<" open after the current token, from the count before
// it: "<" opens one, ">" closes one and ">>" two.
int angle_depth(int depth)
{
    if (is("<")) return depth + 1;
    if (is(">")) return depth > 0 ? depth - 1 : 0;
    if (is(">>")) return depth > 1 ? depth - 2 : 0;
    return depth;
}

// Steps over a word with its parenthesised group and reads on.
int skip_word_and_group(const char *code)
{
    if (rd(code) < 0) return -1;
    return skip_and_read("(", code);
}

// C++'s "requires" of a constraint (a Java module's is a name).
bool is_requires_word() { return lang_mode != lang_java && is("requires"); }

// A name of a constraint, its first token current, with its "::" parts
// and template arguments, as std::integral<T>; the reader stays at its
// last token.
int skip_constraint_name(const char *code)
{
    bool after_colons = is("::");
    for (;;) {
        reader_state last;
        save_reader_state_to(&last);
        if (read_on() < 0) return report_eof(code);
        if (is("<")) {
            if (skip_group("<") != 0) return report_eof(code);
        } else if (!is("::") && !(after_colons && starts_name(cur_token))) {
            load_reader_state_from(&last);
            return 1;
        }
        after_colons = is("::");
    }
}

// A requires clause, its "requires" current: names of constraints,
// parenthesised groups and requires expressions (requires (T x) { x + x; })
// joined by "&&" or "||".  The reader stays at its last token.
int skip_requires_clause(const char *code)
{
    for (;;) {
        if (rd(code) < 0) return -1;
        if (is_requires_word()) {
            if (rd(code) < 0) return -1;
            if (is("(") && skip_and_read("(", code) < 0) return -1;
            if (is("{") && skip_group("{") != 0) return report_eof(code);
        } else if (is("(")) {
            if (skip_group("(") != 0) return report_eof(code);
        } else if (skip_constraint_name(code) < 0) {
            return -1;
        }
        reader_state last;
        save_reader_state_to(&last);
        if (read_on() < 0 || !(is("&&") || is("||"))) {
            load_reader_state_from(&last);
            return 1;
        }
    }
}

// Steps over a trailing return type after "->"; the reader stays before
// the token that ends it ("{", "}", ";", "=", ",", ":", a requires clause).
int skip_trailing_type()
{
    for (;;) {
        reader_state before;
        save_reader_state_to(&before);
        if (rd("E2052") < 0) return -1;
        if (is("{") || is("}") || is(";") || is("=") || is(",") || is(":") || is_requires_word()) {
            load_reader_state_from(&before);
            return 1;
        }
        if ((is("(") || is("<") || is("[")) && skip_group(cur_token) != 0) return report_eof("E2052");
    }
}

// A constructor initializer list after ":": names, each with its "(" or
// "{" group, separated by ","; the token after the last group is current.
// A word right after a group begins the next initializer: the group was a
// macro's, as in MACRO(x) member_(this).
int skip_member_inits(const char *code)
{
    if (rd(code) < 0) return -1;
    for (;;) {
        if (is("<")) {
            if (skip_group("<") != 0) return report_eof(code);
        } else if (is("(") || is("{")) {
            if (skip_and_read(cur_token, code) < 0) return -1;
            if (is_word_token() && !is("try")) continue;
            if (!is(",")) return 1;
        }
        if (rd(code) < 0) return -1;
    }
}

// A head refused at the current token: reported, and the statement is
// stepped over up to its ";" or up to the end of the block that follows.
int refuse_head(const char *code)
{
    report_error(code);
    while (!is(";")) {
        if (is("{")) return skip_group("{") == 0 ? 1 : report_eof(code);
        if ((is("(") || is("[")) && skip_group(cur_token) != 0) return report_eof(code);
        if (rd(code) < 0) return -1;
    }
    return 1;
}

// What may follow a list-5 word that has no group (noexcept).
bool continues_head()
{
    return is("{") || is(";") || is(":") || is(",") || is("=") || is("->") || is_word_token();
}

// From a list-5 word after the parameter list: further list-4 and list-5
// words, a trailing return type and a constructor initializer list; then
// "{" gives 0, ";", "=" or "," 1, anything else is reported with 1.
int after_list5_word()
{
    for (;;) {
        if (is_word5(cur_token)) {
            if (rd("E2052") < 0) return -1;
            if (is("(")) {
                if (skip_and_read("(", "E2052") < 0) return -1;
            } else if (!continues_head()) {
                return refuse_head("E2236");
            }
            continue;
        }
        if (is_word4(cur_token) || is_try_word()) {
            if (rd("E2052") < 0) return -1;
            continue;
        }
        if (is("->")) {
            if (skip_trailing_type() < 0 || rd("E2052") < 0) return -1;
            continue;
        }
        if (is_requires_word()) {
            if (skip_requires_clause("E2052") < 0 || rd("E2052") < 0) return -1;
            continue;
        }
        if (is(":")) {
            if (skip_member_inits("E2052") < 0) return -1;
            return is("{") ? 0 : refuse_head("E9998");
        }
        if (is("{")) return 0;
        if (is(";") || is("=") || is(",")) return 1;
        if (is_word_token() && annotates_body(false)) {
            if (skip_word_and_group("E2052") < 0) return -1;
            continue;
        }
        return refuse_head("E9998");
    }
}

// A word after the group of the statement's first word that may be a
// macro of the head, as NOEXC after A(A&& o) or LOCKED(mu) after f(): an
// upper-case word on the line of the group's ")"; one with a group of its
// own only where the first word is not upper-case (DECLARE_X(A) A() is a
// macro call before a head).
bool head_macro_after_first(bool with_group)
{
    return is_upper_word() && last_token_line == prev_token_line && !(with_group && is_upper_text(static_cmd));
}

// From an annotation macro's word: the word and its group, if it has one;
// the reader stays at the last token of them.  -1 at the end of the input.
int step_over_annotation()
{
    reader_state word;
    save_reader_state_to(&word);
    if (rd("E2052") < 0) return -1;
    if (!is("(")) load_reader_state_from(&word);
    else if (skip_group("(") != 0) return report_eof("E2052");
    return 1;
}

// A word followed by "{" that may stand between a parameter list and the
// body, as an attribute macro does (not a word that opens a type's body).
bool precedes_body()
{
    if (!is_word_token() || is("struct") || is("union") || is("enum") || is("class") || is("namespace"))
        return false;
    reader_state state;
    save_reader_state_to(&state);
    const bool yes = read_on() > 0 && is("{");
    load_reader_state_from(&state);
    return yes;
}

// True when the tokens from the current "(" run to a ";" before any "{",
// "}" or "=" (an old-style parameter declaration such as int (*f)();) and
// before a word that begins a later line after a group.
bool declares_to_semicolon()
{
    reader_state state;
    save_reader_state_to(&state);
    bool yes = false;
    for (;;) {
        int group_end = 0;  // the line of the group's closer, 0 none
        if (is("(") || is("[")) {
            if (skip_group(cur_token) != 0) break;
            group_end = cur_line;
        }
        if (read_on() < 0 || is("{") || is("}") || is("=")) break;
        // a word on a later line than a group's closer begins the next
        // statement, as in a run of macro calls without ";"
        if (group_end > 0 && cur_line > group_end && starts_name(cur_token)) break;
        if (is(";")) {
            yes = true;
            break;
        }
    }
    load_reader_state_from(&state);
    return yes;
}

// The statement scan after the parameter list: 0 a definition, 1 not.
// Words outside list 4 since the list or the last ";" (old-style parameter
// declarations) keep a "{" from being a body until the next ";".  Only
// after the head's own parameter list (own_list) is a word with a group,
// or a lone word, before the "{" stepped over as an annotation macro.
int after_params(const reader_state &after_group, bool own_list)
{
    int words = 0;
    char last_word[define_name_size] = "";  // the last word counted
    bool macro_group = false;  // the words since the list are one upper-case word and its group
    for (;;) {
        if (rd("E2051") < 0) return -1;
        if (is(";") && macro_group) return 1;  // a prototype with a trailing macro, as ATTR(2,0)
        macro_group = false;
        if ((is(":") || is("{")) && words == 0) return 0;
        if (is("=")) return 1;
        if (is(";")) {
            if (words == 0) return 1;
            words = 0;
            continue;
        }
        if (is(",") && words == 0) return 1;
        // an annotation element's default value, an array's too: no body
        if (lang_mode == lang_java && is("default") && words == 0) return skip_to_semicolon("E2052");
        if (is("(") && words > 0 && declares_to_semicolon()) {
            macro_group = words == 1 && is_upper_text(last_word);
            if (skip_group("(") != 0) return report_eof("E2052");
            continue;
        }
        if (is("}") || ((is("(") || is("{") || is_cpp_word("operator")) && words > 0)) {
            // the group was a macro call's: the next declaration begins after it
            load_reader_state_from(&after_group);
            return 1;
        }
        if (is("[")) {
            if (skip_group("[") != 0) return report_eof("E2052");
            continue;
        }
        if (is("->")) {
            if (skip_trailing_type() < 0) return -1;
            continue;
        }
        if (words == 0 && is_requires_word()) {
            if (skip_requires_clause("E2052") < 0) return -1;
            continue;
        }
        if (is_word4(cur_token) || (words == 0 && is_try_word())) continue;
        if (is_word5(cur_token)) {
            if (words == 0) return after_list5_word();
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E2052") < 0) return -1;
            if (is("(")) {
                if (skip_group("(") != 0) return report_eof("E2052");
            } else {
                load_reader_state_from(&state);
            }
            continue;
        }
        if (lang_mode == lang_java && is("throws")) {
            while (rd("E2061") > 0 && !is("{") && !is(";")) {
            }
            if (cur_token[0] == '\0') return -1;
            return is("{") ? 0 : 1;
        }
        if (!is_word_token()) continue;
        const bool head_word = words == 0 && own_list;
        if ((head_word || (words == 0 && head_macro_after_first(true))) &&
            annotates_body(head_word && lang_mode != lang_java)) {
            // an annotation macro before the body is no word of the head
            if (step_over_annotation() < 0) return -1;
            continue;
        }
        if ((head_word || (words == 0 && head_macro_after_first(false))) && precedes_body()) continue;
        copy_buffer(last_word, sizeof last_word, cur_token);
        ++words;
    }
}

// From a "(" or "[" after a parameter list: a "(" group, or "[" groups one
// after the other, stepped over; the token after them current.  -1 at the
// end of the input.
int skip_declarator_groups()
{
    if (is("(")) return skip_group("(") != 0 ? -1 : read_on();
    while (is("[")) {
        if (skip_group("[") != 0 || read_on() < 0) return -1;
    }
    return 1;
}

// At the parameter list of a head; own_list as in after_params.
int at_param_list(int start, bool own_list)
{
    head_list = place_now();
    if (scan_body("(", 0) != 0) return -1;
    if (group_cut) return 1;  // a list never closed: no head, the line after it read on
    reader_state after_group;
    save_reader_state_to(&after_group);
    if (read_on() < 0) {
        // a macro statement without ";" may end the file; a head may not
        return own_list ? report_eof("E2041") : 1;
    }
    if (is("(") || (is("[") && lang_mode != lang_java && !is_attribute_open())) {
        // a function returning a pointer to a function or to an array, as
        // int (*f(int))(int) { or int (*f(void))[4] {: its name is inside
        if (skip_declarator_groups() < 0) return report_eof("E2041");
        if (is("{")) {
            code_line("%s(%d):解析不可構文xxx(...)(){ 検出、関数を無視します\r\n", start);
            if (skip_group("{") != 0) return report_eof("E2041");
            return 1;
        }
    }
    if (is(";") || is(",")) return 1;
    load_reader_state_from(&after_group);
    return after_params(after_group, own_list);
}

// An initializer: a Java anonymous class (3), else skipped up to ";" (1).
int skip_initializer(int)
{
    if (is("=") && lang_mode == lang_java) {
        if (rd("E230") < 0) return -1;
        if (classify_new() == 0) {
            if (next_name() < 0) return -1;
            if (!opens_level(class_depth + 1)) return 7;
            ++anon_count;
            fill_level(cur_token, stmt_line(), 0);
            class_stack[class_depth + 1].anon_no = anon_count;
            if (rd("E230") < 0) return -1;
            if (skip_group("(") != 0) return report_eof("E230");
            if (rd("E230") < 0) return -1;
            return 3;
        }
    }
    return skip_to_semicolon("E230");
}

// True when a "(" after the current token would open the head's own
// parameter list: not after the statement's first word (the group of a
// macro call such as MACRO(x)) unless that word names the enclosing class
// (a constructor or, after "~", its destructor), nor after a Java
// annotation.
bool names_head()
{
    if (cur_token[0] == '@') return false;
    if (!at_statement_first()) return true;
    const char *word = cur_token[0] == '~' ? cur_token + 1 : cur_token;
    return class_depth > 0 && strcmp(word, class_stack[class_depth].name) == 0;
}

// Java's "non-sealed" is three tokens: from the current "non", "sealed"
// becomes current; the reader stays at any other "non".
void read_non_sealed()
{
    reader_state state;
    save_reader_state_to(&state);
    if (read_on() > 0 && is("-") && read_on() > 0 && is("sealed")) return;
    load_reader_state_from(&state);
}

int skip_body_statement();
int declaration_block();

// A token that begins no declaration, first in its statement: a stray
// "*/", "=", "==" or "/" left by an editor or a merge; or a "*/" anywhere (the
// end of a comment whose opener is gone).
bool is_stray_token()
{
    if (at_statement_first() && (is("=") || is("==") || is("/") || is("*"))) return true;
    return is("*") && looks_ahead([] { return read_on() > 0 && is("/"); });
}

// From a stray token: the rest of its line is passed over, and its last
// token stays current (1).
int skip_stray_line()
{
    const int line = cur_line;
    reader_state before;
    for (;;) {
        save_reader_state_to(&before);
        if (read_on() < 0 || cur_line != line) {
            load_reader_state_from(&before);
            return 1;
        }
    }
}

// The head test: a name followed by its parameter list.  A "(" inside template arguments (a function
// type) is stepped over, and so are the operators there; when a "<" that
// compares leaves them open up to a "{" or ";", the last "(" stepped over
// is the parameter list after all.
int statement_scan(int start)
{
    int angles = 0;        // "<" open before the current token
    bool own_list = true;  // a "(" here opens the head's own parameter list
    reader_state inner;    // at the last "(" stepped over inside "<"
    bool inner_own = false;
    bool has_inner = false;
    for (;;) {
        if (lang_mode == lang_java && is("non")) read_non_sealed();
        if (is_stray_token()) return skip_stray_line();
        // a clang block literal left by a declarator's "=" (int (^b)(int) =
        // ^(int a) { ... };): its list and body stepped over up to the ";"
        if (lang_mode != lang_java && at_statement_first() && is("^")) return skip_to_semicolon("E2001");
        if (angles == 0 && (is("+") || is("-") || is("=") || is("/"))) return skip_initializer(start);
        if (has_inner && angles > 0 && (is("{") || is(";"))) {
            load_reader_state_from(&inner);
            return at_param_list(start, inner_own);
        }
        if (is(";")) return 1;
        if (angles == 0 && (is_group_specifier() || is_pragma_operator())) {
            if (skip_word_and_group("E2001") < 0) return -1;
            own_list = true;
            continue;
        }
        if (angles > 0 && is_requires_word()) {  // a requires expression among template arguments
            if (rd("E2001") < 0) return -1;
            if (is("(") && skip_and_read("(", "E2001") < 0) return -1;
            if (is("{") && skip_and_read("{", "E2001") < 0) return -1;
            continue;
        }
        if (is("(")) {
            if (angles == 0) return at_param_list(start, own_list);
            save_reader_state_to(&inner);  // a function type among template arguments
            inner_own = own_list;
            has_inner = true;
        }
        if (is("[") || is("(")) {
            if (skip_and_read(cur_token, "E2001") < 0) return -1;
            own_list = true;
            continue;
        }
        if (is("{")) {
            const int r = declaration_block();
            // a Java member ends at a block's "}" (an enum body, an initializer)
            if (r != block_closed || lang_mode == lang_java) return r < 0 ? -1 : 1;
            if (rd("E2001") < 0) return -1;
            own_list = true;
            continue;
        }
        if (is_cpp_word("operator")) {
            if (rd("E2001") < 0) return -1;
            if (is("(")) {
                if (rd("E2001") < 0) return -1;  // ")" of operator()
            }
            while (!is("(")) {
                if (is(";")) return 1;  // a using-declaration: using B::operator=;
                if (rd("E2001") < 0) return -1;
            }
            return at_param_list(start, true);
        }
        if (lang_mode == lang_java && is("enum")) return modified_java_enum(start);
        if (is_class_key()) {
            const int r = parse_class(start, false);
            if (r != 0) return r;
        }
        if (is_compact_constructor()) return 0;
        if (angles == 0 && is_statement_word()) return skip_body_statement();
        if (is_word7(cur_token)) {
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E2001") < 0) return -1;
            if (is("(")) {
                if (skip_group("(") != 0) return report_eof("E2001");
                if (rd("E2001") < 0) return -1;
                if (is("(")) return at_param_list(start, true);
            }
            load_reader_state_from(&state);
        }
        own_list = names_head();
        angles = angle_depth(angles);
        if (rd("E2001") < 0) return -1;
    }
}

// Words that begin a declaration and never follow a type's name (C++'s
// "export" too: export { or export namespace x {).
bool begins_declaration()
{
    static const char *const words[] = {"namespace", "class",  "struct", "union", "enum", "template",
                                        "typedef",   "extern", "static", "using", "inline", "}"};
    for (const char *w : words) {
        if (is(w)) return true;
    }
    return is("export") && file_language() == file_lang_cpp;
}

// The most unknown upper-case words alone on their lines that may stand
// together before a declaration (ABSL_NAMESPACE_BEGIN, then an export
// macro); a longer run is no such macro.
const int lone_word_run_max = 8;

bool opens_exists_block();

// An upper-case word with a group that gives a head's result type, as
// LM_EXPORT(int) f(: the group, a name and "(" follow it.
bool wraps_result_type()
{
    return looks_ahead([] {
        return read_on() > 0 && is("(") && skip_group("(") == 0 && read_on() > 0 && starts_name(cur_token) &&
               read_on() > 0 && is("(");
    });
}

// An unknown upper-case word alone on its line where a declaration begins,
// and a declaration after it, perhaps after more such words: a namespace,
// export or version macro that "wordattr.dat" does not name, stepped over
// as a list-1 word is.
bool is_lone_macro_word()
{
    if (lang_mode == lang_java || !at_statement_first() || !is_upper_word()) return false;
    return looks_ahead([] {
        for (int n = 0; n < lone_word_run_max; ++n) {
            const int line = last_token_line;
            if (read_on() <= 0 || last_token_line <= line) return false;
            if (!is_upper_word()) return begins_declaration() || is_group_specifier() || opens_exists_block();
            if (wraps_result_type()) return true;
        }
        return false;
    });
}

// Steps 6 and 7: words before the declaration.  -2 to go on, else a result.
int leading_words(int start)
{
    for (;;) {
        if (is("public") || is("private") || is("protected")) {
            if (rd("E2091") < 0) return -1;
            return is(":") ? 1 : statement_scan(start);
        }
        if (is("void") && lang_mode != lang_java) {
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E2091") < 0) return -1;
            if (is("(")) {
                load_reader_state_from(&state);
                return -2;
            }
            continue;
        }
        if (is_word0(cur_token)) {
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E2091") < 0) return -1;
            if (is("*") && rd("E2091") < 0) return -1;
            if (is("(")) {
                load_reader_state_from(&state);
                return -2;
            }
            continue;
        }
        if (is_word1(cur_token)) return 1;
        if (is_word2(cur_token) || is_defined_mark(cur_token)) {
            bool go_on = false;
            const int r = list2_word(&go_on);
            if (!go_on) return r;
            continue;
        }
        if (is_word3(cur_token)) {
            if (rd("E902") < 0) return -1;
            if (!is("(")) return report_eof("E902");
            if (skip_and_read("(", "E902") < 0) return -1;
            continue;
        }
        return is_lone_macro_word() ? 1 : -2;
    }
}

// A block whose declarations are read as if it were not there: a
// module's "export {" (as extern "C" {), or at file or namespace scope a
// macro that opens a namespace, an upper-case word followed by "{"
// (TOML_NS_START {).
bool opens_plain_block()
{
    const bool scope = class_depth == 0 || class_stack[class_depth].kind == 2;
    if (!is("export") && !(scope && is_upper_word())) return false;
    return looks_ahead([] { return read_on() > 0 && is("{"); });
}

// MSVC C++'s "__if_exists (name) {" or "__if_not_exists (name) {": a block
// whose declarations are read as if it were not there (in C the head of an
// old-style function of that name).
bool opens_exists_block()
{
    if (cur_token[0] != '_' || (!is("__if_exists") && !is("__if_not_exists"))) return false;
    if (file_language() != file_lang_cpp) return false;
    return looks_ahead([] { return read_on() > 0 && is("(") && skip_group("(") == 0 && read_on() > 0 && is("{"); });
}

// "extern": 5 for a "C" block, 1 otherwise, -2 to go on.
int parse_extern()
{
    reader_state state;
    save_reader_state_to(&state);
    if (rd("E2091") < 0) return -1;
    if (is("\"C\"") || is("\"C++\"")) {
        save_reader_state_to(&state);
        if (rd("E2091") < 0) return -1;
        if (is("{")) return 5;
        load_reader_state_from(&state);  // what follows the linkage is read as usual
        return 1;
    }
    if (is("__inline")) return -2;
    load_reader_state_from(&state);
    return -2;
}

// A BEGIN_ or END_ word: its pairing, reported when it fails.
void pair_begin_end()
{
    if (starts("BEGIN_")) {
        if (check_begin_end(cur_token) != 0)
            code_line("%s(%d):BEGIN_XXX...END_XXX文の対応が取れていません、END_XXX文の検出失敗又は入れ子\r\n", begin_line);
        begin_line = cur_line;
    } else if (starts("END_")) {
        if (check_begin_end(cur_token) != 0)
            code_line("%s(%d):BEGIN_XXX...END_XXX文の対応が取れていません、BEGIN_XXX文の検出失敗又は入れ子\r\n", cur_line);
        begin_line = -1;
    }
}

// The indentation of a source line: its leading blanks, a tab reaching the
// next multiple of 8.
int indent_of(int line)
{
    if (line < 1 || line > line_count) return 0;
    int width = 0;
    for (const char *p = source_lines[line - 1]; *p == ' ' || *p == '\t'; ++p) {
        width = *p == '\t' ? (width / 8 + 1) * 8 : width + 1;
    }
    return width;
}

// True when the line begins with a word and a ":" that is no "::" (a label,
// "default:", "public:").
bool is_label_line(int line)
{
    if (line < 1 || line > line_count) return false;
    const unsigned char *p = (const unsigned char *)source_lines[line - 1];
    while (*p == ' ' || *p == '\t') ++p;
    const unsigned char *word = p;
    while (*p != '\0' && char_class_of(*p) == 0) p += is_sjis_lead(*p) && p[1] != '\0' ? 2 : 1;
    if (p == word) return false;
    while (*p == ' ' || *p == '\t') ++p;
    return p[0] == ':' && p[1] != ':';
}

// True when the current token belongs to a block whose statement began at
// the indentation: it is not the first token of its line, or its line
// stands deeper, or it is a brace, a case or a label.
bool stays_in_block(int indent)
{
    if (prev_token_line >= cur_line || indent_of(cur_line) > indent) return true;
    return is("}") || is("{") || is("case") || is_label_line(cur_line);
}

// From the "{" of a statement that began at the indentation: the block up
// to its "}", counting braces only (the groups inside may be as broken as
// the statement).  A line at the statement's indentation or less that no
// stays_in_block keeps ends a block that was never closed before it (the
// definitions after a brace left out).  block_closed its "}" is current,
// block_left the last token before the line that ends it, 0 the input ends
// inside it.
int step_over_block(int indent)
{
    int depth = 0;
    reader_state before;
    for (;;) {
        if (is("{")) ++depth;
        else if (is("}") && --depth == 0) return block_closed;
        save_reader_state_to(&before);
        if (read_on() < 0) return 0;
        if (!stays_in_block(indent)) {
            load_reader_state_from(&before);
            return block_left;
        }
    }
}

// A block of a declaration, its "{" current, stepped over whole.  Inside
// a class, a namespace or a block of declarations, a "}" that closes it
// first on a line less indented than the statement is the "}" of the level
// around it: the block was never closed, and it ends as step_over_block
// ends one (at file scope the end of the input shows such a block).  As
// step_over_block's results; -1 at the end of the input (reported).
int declaration_block()
{
    reader_state at_open;
    save_reader_state_to(&at_open);
    if (skip_group("{") != 0) return report_eof("E2001");
    const bool outer_close = prev_token_line < cur_line && indent_of(cur_line) < statement_indent;
    if (!outer_close || (class_depth == 0 && extern_depth == 0)) return block_closed;
    load_reader_state_from(&at_open);
    const int r = step_over_block(statement_indent);
    return r != 0 ? r : report_eof("E2001");
}

// From a statement word: the statement up to its ";", or over the block its
// first "{" opens (step_over_block), its last token current.  1, -1 at the
// end of the input.
int skip_body_statement()
{
    const int indent = indent_of(cur_line);
    for (;;) {
        if (is(";")) return 1;
        if (is("{")) return step_over_block(indent) != 0 ? 1 : report_eof("E2001");
        if (rd("E2001") < 0) return -1;
    }
}

int file_scope_if()
{
    code_line("%s(%d):if(...) {...} 条件文を検出しました\r\n", cur_line);
    if (rd("E2091") < 0) return -1;
    if (is("(") && skip_and_read("(", "E2091") < 0) return -1;
    if (is("{")) {
        if (rd("E2091") < 0) return -1;
        while (!is("}")) {
            const int r = parse_declaration();
            if (r != 1) return r < 0 ? -1 : report_eof("E2091");
            if (rd("E2091") < 0) return -1;
        }
        return 1;
    }
    return parse_declaration();
}

}  // namespace

namespace {

int skip_angles();

// A word that only an expression begins with, never a head.
bool begins_expression() { return is_statement_word() || is("new") || is("delete") || is("else"); }

// From a head's "(": its list, then words, groups, ",", ".", "::", "->",
// ":" and "*" "&" up to the "{" of a body, no statement word among them.
bool reads_to_body()
{
    for (int n = 0; n < 64; ++n) {
        if ((is("(") || is("[")) && skip_group(cur_token) != 0) return false;
        if (read_on() < 0 || begins_expression()) return false;
        if (is("{")) return true;
        if (!starts_name(cur_token) && !is(",") && !is(".") && !is("::") && !is("->") && !is(":") &&
            !is("*") && !is("&") && !is("(") && !is("[") && !is("<") && !is(">"))
            return false;
    }
    return false;
}

// True at the name of the class around (a constructor's).
bool names_own_class() { return class_depth > 0 && strcmp(cur_token, class_stack[class_depth].name) == 0; }

// From "operator": the operator up to the "(" of the list (operator()'s
// own "()" stepped over).
bool steps_over_operator()
{
    if (read_on() < 0) return false;
    if (is("(") && read_on() < 0) return false;
    for (int n = 0; !is("("); ++n) {
        if (n == 8 || is(";") || is("{") || read_on() < 0) return false;
    }
    return true;
}

// From a head's first token: its words up to the "(" of its list (names,
// "::", "*", "&", "~", "[]", template arguments), then reads_to_body.  At least
// two names or a qualified one (a destructor's, a constructor's, an
// operator's) stand before the list (a macro loop such as FOREACH(x) { is
// none), but for a Java constructor (no Java statement reads so).
bool reads_as_definition()
{
    int names = 0;
    bool qualified = false;
    for (int n = 0; !is("("); ++n) {
        if (n == 64 || begins_expression()) return false;
        if (is("<")) {
            if (skip_angles() < 0) return false;
            continue;
        }
        if (is_cpp_word("operator")) return steps_over_operator() && reads_to_body();
        const bool destructor = cur_token[0] == '~';  // "~" and the name are one token
        if (is("::") || destructor || names_own_class()) qualified = true;
        if (starts_name(cur_token) || (destructor && starts_name(cur_token + 1))) ++names;
        else if (!is("*") && !is("&") && !is("&&") && !is("~") && !is("::") && !is("[") && !is("]")) return false;
        if (read_on() < 0) return false;
    }
    if (names < 2 && !qualified && lang_mode != lang_java) return false;
    return reads_to_body();
}

// From a macro word: its group, then reads_to_body (TEST(a, b) {).
bool reads_as_macro_definition() { return read_on() > 0 && is("(") && reads_to_body(); }

// C++'s declarations that no body holds: a namespace with its body, a
// template, an extern "C" block's head, and where outer an access label
// (a local class's stand deeper than its function's head).
bool begins_cpp_outer(bool outer)
{
    if (is("template")) return looks_ahead([] { return read_on() > 0 && is("<"); });
    if (is("namespace")) {
        return looks_ahead([] {
            return read_on() > 0 && (is("{") || (starts_name(cur_token) && read_on() > 0 && is("{")));
        });
    }
    if (is("public") || is("private") || is("protected")) {
        return outer && looks_ahead([] { return read_on() > 0 && is(":"); });
    }
    return is("extern") && looks_ahead([] { return read_on() > 0 && cur_token[0] == '"'; });
}

// Java's member words that no statement begins with: an access word or
// "static" (where the body holds no local type, at any depth; a local
// type is never static), each perhaps after an annotation, and where outer an
// annotation (one before a local variable stands deeper than its method's
// head).
bool is_member_word() { return is("public") || is("private") || is("protected") || is("static"); }

bool begins_java_member(bool outer, bool near, bool local_type)
{
    const bool anywhere = outer || near || !local_type;
    if (is_member_word()) return anywhere;
    if (cur_token[0] != '@' || cur_token[1] == '\0') return false;
    return outer || (anywhere && looks_ahead([] {  // @Override public ...
               if (read_on() < 0) return false;
               while (is(".") || starts_name(cur_token)) {
                   if (read_on() < 0) return false;
               }
               if (is("(") && (skip_group("(") != 0 || read_on() < 0)) return false;
               return is_member_word();
           }));
}

void note_member_indent()
{
    if (class_depth < 1 || class_depth > class_cap) return;
    const int start = class_stack[class_depth].start;
    if (member_indent_start[class_depth] == start) return;
    member_indent_start[class_depth] = start;
    member_indent[class_depth] = statement_indent;
}

// The indentation of the members of the innermost class, -1 none known.
int class_member_indent()
{
    if (class_depth < 1 || class_depth > class_cap) return -1;
    return member_indent_start[class_depth] == class_stack[class_depth].start ? member_indent[class_depth] : -1;
}

// A Java type's declaration: "final" or "abstract", then class,
// interface, enum or record, its name and more up to its "{".
bool begins_java_type()
{
    return looks_ahead([] {
        while (is("final") || is("abstract")) {
            if (read_on() < 0) return false;
        }
        if (!is_class_key() && !is("enum")) return false;
        for (int n = 0; n < 64; ++n) {
            if (read_on() < 0 || is(";") || is("(") || is("=")) return false;
            if (is("{")) return true;
        }
        return false;
    });
}

}  // namespace

int head_indentation() { return statement_indent; }

bool opens_outer_scope()
{
    if (lang_mode == lang_java) return false;
    const int members = class_member_indent();
    const bool outer = indent_of(cur_line) <= (members > statement_indent ? members : statement_indent);
    if (is("}")) return outer;  // the class's or the namespace's own
    if (file_language() != file_lang_c && begins_cpp_outer(false)) return true;
    if (!starts_name(cur_token) || is_class_key() || is("enum")) return false;
    if (outer && file_language() != file_lang_c && is_upper_word() && looks_ahead(reads_as_macro_definition)) return true;
    return looks_ahead(reads_as_definition);
}

bool opens_outer_declaration(open_body *body)
{
    if (prev_token_line >= cur_line) return false;
    const int indent = indent_of(cur_line);
    const int first = body->body_indent;
    if (first < 0) body->body_indent = indent;
    // a head further out than its class's members: the members' depth
    const int members = class_member_indent();
    if (is("}")) {  // a C++ class's is "};"
        if (body->depth < 2 || indent >= (members > body->head_indent ? members : body->head_indent)) return false;
        return lang_mode == lang_java || looks_ahead([] { return read_on() > 0 && is(";"); });
    }
    const bool outer = indent <= body->head_indent || indent <= members;
    const bool near = indent <= first;
    if (lang_mode == lang_java && begins_java_member(outer, near, body->local_type)) return true;
    if (!outer && !near && (lang_mode != lang_java || body->local_type)) return false;
    if (lang_mode != lang_java && begins_cpp_outer(outer)) return true;
    if (outer && lang_mode == lang_java && begins_java_type()) return true;
    const bool type_parameters = lang_mode == lang_java && is("<");  // a generic method: <T> T f(
    if ((!starts_name(cur_token) && !type_parameters) || is_class_key() || is("enum")) return false;
    if (outer && lang_mode != lang_java && is_upper_word() && looks_ahead(reads_as_macro_definition)) return true;
    return looks_ahead(reads_as_definition);
}

namespace {

int read_head_name(char *name, size_t size, int start);

// True when place a comes before place b in the file.
bool comes_before(const token_place &a, const token_place &b)
{
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// After a Java member declaration read from member up to its ";": when it
// is a method without a body ("abstract int f(int a);", an interface's,
// one with "throws" or an annotation element's "default"), its head with
// its parameters goes to the call tables; the reader stays at the ";".
void list_bodiless_method(const reader_state &member, const token_place &member_at, int start)
{
    // its own parameter list stands between its first token and its ";"
    if (!comes_before(member_at, head_list) || !comes_before(head_list, place_now())) return;
    reader_state end;
    save_reader_state_to(&end);
    load_reader_state_from(&member);
    head_static = head_private = 0;
    char name[func_name_size] = "";
    bool method = read_head_name(name, sizeof name, start) == 0 && is("(") && at_place(head_list) &&
                  starts_name(name);
    method = method && collect_param_names() == 0 && read_on() > 0 && (is(";") || is("throws") || is("default"));
    load_reader_state_from(&end);
    if (method && !head_private) list_bodiless_head(name, start);
}

// A Java member's declaration read from member (r: parse_declaration's
// result): a method without a body is listed.
int after_member(int r, const reader_state &member, const token_place &member_at, int start)
{
    if (r == 1 && is(";")) list_bodiless_method(member, member_at, start);
    return r;
}

}  // namespace

int parse_declaration()
{
    // a tree build lists a Java class's methods without a body, for the calls
    const bool lists_bodiless = tree_mode && opt_i && lang_mode == lang_java && class_depth > 0;
    reader_state member;
    if (lists_bodiless) save_reader_state_to(&member);
    const token_place member_at = place_now();
    if (namespace_rest) {
        namespace_rest = false;
        return nested_namespace(stmt_line());
    }
    while (is("[")) {
        code_line("%s(%d):解析不可構文[...]を検出しました\r\n", cur_line);
        if (skip_and_read("[", "E202") < 0) return -1;
    }
    if (lang_mode != lang_java) pair_begin_end();  // no Java construct
    if (is("if")) return file_scope_if();
    if (prev_class_depth > 0 && class_depth == 0) static_old_line = static_line;
    prev_class_depth = class_depth;
    static_line = cur_line;
    copy_buffer(static_cmd, sizeof static_cmd, cur_token);
    statement_first = place_now();
    statement_indent = indent_of(cur_line);
    note_member_indent();
    const int start = stmt_line();
    if (lang_mode == lang_java && class_depth > 0 && class_stack[class_depth].constants) return enum_constant();
    // a statement word, or a "}" that closes no level (the end of a body
    // left after a construct that could not be read), is no declaration
    if (is_statement_word()) return skip_body_statement();
    if (is("}")) return 1;
    if (lang_mode == lang_proc && class_depth == 0) note_file_whenever();
    if (exports_declaration()) {  // read as the declaration it exports
        if (rd("E203") < 0) return -1;
        statement_first = place_now();
    }
    if (lang_mode == lang_java && is("static")) {
        reader_state state;
        save_reader_state_to(&state);
        if (rd("E203") < 0) return -1;
        if (is("{")) return skip_group("{") == 0 ? 1 : report_eof("E203");
        load_reader_state_from(&state);
    }
    if (lang_mode != lang_java) {
        if (is_cpp_word("template")) {
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E203") < 0) return -1;
            if (is("<>")) {
                if (rd("E203") < 0) return -1;
            } else if (is("<")) {
                if (rd("E203") < 0) return -1;
                if (is(">")) {
                    if (rd("E203") < 0) return -1;
                } else {
                    load_reader_state_from(&state);
                }
            } else {
                load_reader_state_from(&state);
            }
        }
        if (is("extern")) {
            const int r = parse_extern();
            if (r != -2) return r;
        }
        if (opens_exists_block()) {
            if (rd("E203") < 0) return -1;
            return skip_and_read("(", "E203") < 0 ? -1 : 5;
        }
        if (is("EXTERN_C")) {
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E203") < 0) return -1;
            if (is("{")) return skip_group("{") == 0 ? 1 : report_eof("E203");
            load_reader_state_from(&state);
        }
        if (opens_plain_block()) return rd("E203") < 0 ? -1 : 5;
        if (is_word6(cur_token)) {
            // a type word before a parenthesised declarator
            reader_state state;
            save_reader_state_to(&state);
            if (rd("E203") < 0) return -1;
            if (is("*") && rd("E203") < 0) return -1;
            if (is("(") && holds_group()) {
                // a declarator with its own list, as in int (*f(int))(int)
                load_reader_state_from(&state);
            } else if (is("(")) {
                if (skip_and_read("(", "E203") < 0) return -1;
            } else {
                load_reader_state_from(&state);
            }
        }
        if (is("typedef")) {
            if (rd("E203") < 0) return -1;
            if (is("[") && skip_and_read("[", "E203") < 0) return -1;
            if (is("DECLSPEC_UUID") || is("SQLOLE_HELPID")) {
                if (rd("E203") < 0) return -1;
                if (is("(") && skip_and_read("(", "E203") < 0) return -1;
            }
            if (is("struct") || is("union")) {
                const int r = parse_class(start, true);
                return r != 0 ? r : skip_to_semicolon("E203");  // typedef struct X Y;
            }
        }
    }
    const int lead = leading_words(start);
    if (lead != -2) return lists_bodiless ? after_member(lead, member, member_at, start) : lead;
    if (lang_mode != lang_java && is("namespace")) return parse_namespace(start);
    if (is_cpp_word("template")) {
        if (rd("E203") < 0) return -1;
        if (is("<") && skip_and_read("<", "E203") < 0) return -1;
        if (is_requires_word() && (skip_requires_clause("E203") < 0 || rd("E203") < 0)) return -1;
    }
    if (is("enum")) {
        const int r = parse_enum(start);
        if (r != 0) return r;
    }
    if (is_class_key()) {
        const int r = parse_class(start, false);
        if (r != 0) return r;
    }
    return lists_bodiless ? after_member(statement_scan(start), member, member_at, start) : statement_scan(start);
}

namespace {

// Builds the special-form name "(words)" of a parenthesised declarator
// and reports it; the current token is its "(".
int special_form(char *name, size_t size, int start)
{
    copy_bounded(name, size, "(");
    bool has_operator = false;
    bool has_star = false;
    bool first = true;
    if (rd("E2001") < 0) return -1;
    while (!is(")")) {
        has_operator = has_operator || is("operator");
        has_star = has_star || is("*");
        const size_t len = strlen(name);
        format_text(name + len, size - len, "%s%s", first ? "" : " ", cur_token);
        first = false;
        if (rd("E2001") < 0) return -1;
    }
    const size_t len = strlen(name);
    copy_bounded(name + len, size - len, ")");
    if (has_operator) code_line("%s(%d):特殊構文 xxx (operator func)(...) { を検出しました\r\n", start);
    else if (has_star) code_line("%s(%d):特殊構文 xxx (__cdecl * __cdecl func..)(...) { を検出しました\r\n", start);
    else code_line("%s(%d):特殊構文 xxx ([__cdecl] func)(...) { を検出しました\r\n", start);
    return rd("E2001");
}

void write_head_line(int slot, const char *name, int start)
{
    if (tag_fp == nullptr) return;
    // put_decimal, whole texts and one write: a row per head of every file, fprintf would cost more
    static line_out line;
    line_begin(&line, tag_fp);
    line_put(&line, cur_file);
    line_putc(&line, ' ');
    line_put_decimal(&line, start, 0, ' ');
    line_putc(&line, ' ');
    line_put(&line, name);
    line_put(&line, slot == 0 && !any_anonymous_level() ? quote_prefix(class_depth) : "↑");
    line_put(&line, "()");
    line_flush(&line);
}

// After the parameter list, up to the body's "{" or the ";" of a
// prototype; old-style parameter declarations end with ";" too.  has_try:
// a function-try-block's "try" came before the body.
int head_tail(bool *has_try)
{
    int words = 0;  // since the list or the last ";"
    for (;;) {
        if (rd("E2061") < 0) return -1;
        if (is("{")) return 0;
        if (is(";")) {
            if (words == 0) return 0;
            words = 0;
            continue;
        }
        if (is(":")) return skip_member_inits("E2061") < 0 ? -1 : 0;
        if (is_requires_word()) {
            if (skip_requires_clause("E2061") < 0) return -1;
            continue;
        }
        if ((is("(") || is("[")) && skip_group(cur_token) != 0) return report_eof("E2061");
        if (words == 0 && is_try_word()) *has_try = true;
        else if (is_word_token() && !is_word4(cur_token) && !is_word5(cur_token)) ++words;
    }
}

// The head's name, up to the "(" of its parameter list (the current token
// then): 0, or -1 at the end of the input.  Sets head_static and head_private.
int read_head_name(char *name, size_t size, int start)
{
    int angles = 0;                  // template arguments, as in IsDigit<10>(...), are no part of the name
    char last[func_name_size] = "";  // the last token inside them
    for (;;) {
        if (is("static")) head_static = 1;
        if (lang_mode == lang_java && is("private")) head_private = 1;
        if (lang_mode == lang_java && is("{")) return 0;  // a record's compact constructor
        if (is_cpp_word("template")) {
            if (rd("E2001") < 0) return -1;
            if (is("<") && skip_and_read("<", "E2001") < 0) return -1;
            if (is_requires_word() && (skip_requires_clause("E2001") < 0 || rd("E2001") < 0)) return -1;
            continue;
        }
        if (is("__declspec") || is_word3(cur_token) || is_group_specifier() || is_pragma_operator()) {
            if (rd("E2001") < 0) return -1;
            if (is("(") && skip_and_read("(", "E2001") < 0) return -1;
            continue;
        }
        if (lang_mode != lang_java && is("[") && is_attribute_open()) {  // int f [[attr]] (
            if (skip_and_read("[", "E2001") < 0) return -1;
            continue;
        }
        if (angles > 0 && is("(") && at_place(head_list)) {  // a "<" that compares left them open
            copy_buffer(name, size, last);
            return 0;
        }
        if (angles == 0 && cur_token[0] == '<' && is("<>")) {  // the empty arguments of a specialisation: f<>(
            if (rd("E2001") < 0) return -1;
            continue;
        }
        if (angles > 0 || is("<")) {
            if ((is("(") || is("{")) && skip_group(cur_token) != 0) return report_eof("E2001");
            angles = angle_depth(angles);
            copy_buffer(last, sizeof last, cur_token);
            if (rd("E2001") < 0) return -1;
            continue;
        }
        if (is("(")) {
            if (name[0] != '\0' && !is_word0(name) && !is_word6(name)) return 0;
            reader_state state;
            save_reader_state_to(&state);
            if (skip_group("(") != 0) return report_eof("E2001");
            if (rd("E2001") < 0) return -1;
            const bool declarator = is("(");
            load_reader_state_from(&state);
            if (!declarator && name[0] != '\0') return 0;
            if (special_form(name, size, start) < 0) return -1;
            return 0;
        }
        if (is_cpp_word("operator")) {
            copy_buffer(name, size, cur_token);
            if (rd("E2001") < 0) return -1;
            if (is("(")) {
                copy_bounded(name + strlen(name), size - strlen(name), "()");
                if (rd("E2001") < 0) return -1;  // ")"
                if (rd("E2001") < 0) return -1;
            }
            while (!is("(")) {
                copy_buffer(name + strlen(name), size - strlen(name), cur_token);
                if (rd("E2001") < 0) return -1;
            }
            return 0;
        }
        if (is_word7(cur_token)) {
            if (rd("E2001") < 0) return -1;
            if (is("(")) {
                if (collect_group("(", name) != 0) return report_eof("E2001");
                if (rd("E2001") < 0) return -1;
            }
            return 0;
        }
        // Java keeps none of C's storage and calling-convention words
        if (!is("static") && (lang_mode == lang_java || (!is("extern") && !is("__inline") && !is_word0(cur_token)))) {
            copy_buffer(name, size, cur_token);
        }
        if (rd("E2001") < 0) return -1;
    }
}

bool flow_request() { return !opt_i && !opt_r && (flow_start_line == -1 || flow_start_line == 0); }

}  // namespace

int parse_func_head(int *head, int slot)
{
    while (is("[")) {
        if (skip_and_read("[", "E2001") < 0) return -1;
    }
    const int start = stmt_line();
    func_line[slot] = start;
    head_static = 0;
    head_private = 0;
    char name[func_name_size] = "";
    if (read_head_name(name, sizeof name, start) < 0) return -1;
    int first = -1;
    if (flow_request()) {
        first = get_cb(4, tpl_head, -1, head);
        cbp[first]->sline = cbp[first + 1]->sline = start;
    }
    if (opt_r && !ref_down && search_key.tokens.count == 1 && cmp_unquoted(name, search_key.text) == 0 &&
        cur_line >= 0 && cur_line <= line_count && strcmp(line_mark[cur_line], "●") == 0)
        set_line_mark(cur_line, "◎");
    copy_buffer(func_name[slot], sizeof func_name[slot], name);
    write_head_line(slot, name, start);
    int r = 0;
    bool has_try = false;
    if (!is("{")) {
        collect_param_names();
        r = head_tail(&has_try);
    } else {
        param_num = 0;  // a compact constructor has no list
    }
    if (slot == 0) head_try = has_try ? 1 : 0;  // not a local class's method inside the body
    if (tag_fp != nullptr) fputs("\n", tag_fp);
    if (first >= 0) cbp[first + 1]->eline = cur_line;
    return r;
}

int skip_try_handlers()
{
    for (;;) {
        reader_state state;
        save_reader_state_to(&state);
        if (read_on() < 0 || !is("catch")) {
            load_reader_state_from(&state);
            return 0;
        }
        if (read_on() < 0 || !is("(") || skip_group("(") != 0) return -1;
        if (read_on() < 0 || !is("{") || skip_group("{") != 0) return -1;
    }
}

namespace {

// From the first token of a broken statement: the statement up to its ";",
// or up to the "{" it reaches and the block that brace opens
// (step_over_block), is stepped over; a "}" after its first token closes an
// enclosing level and ends it unread.  1 the token after it is current, 0
// the input ends inside or after it, -1 it has no such end.
int step_over_statement()
{
    const int indent = indent_of(cur_line);
    for (bool first = true;; first = false) {
        if (is(";")) return read_on() < 0 ? 0 : 1;
        if (is("{")) return step_over_block(indent) == 0 || read_on() < 0 ? 0 : 1;
        if (is("}") && !first) return 1;
        if (read_on() < 0) return -1;
    }
}

}  // namespace

int resume_after_statement(const reader_state &saved)
{
    if (recoveries >= recovery_cap || quiet_eof >= recovery_run_cap) {
        load_reader_state_from(&saved);
        code_printf("%s(%d):解析不可構文が多過ぎるため、この行以降の解析を打ち切りました\r\n", cur_file, stmt_line());
        return 0;
    }
    ++recoveries;
    ++quiet_eof;
    const bool ran_out = cur_token[0] == '\0';  // else a step refused a token short of the end
    load_reader_state_from(&saved);
    const int stepped = ran_out ? step_over_statement() : -1;
    if (stepped >= 0) return stepped;
    // No end of its own: the reader goes on at the next line.
    load_reader_state_from(&saved);
    const int line = last_token_line;
    while (last_token_line <= line) {
        if (read_on() < 0) return 0;
    }
    return 1;
}

int reset_begin_end()
{
    recoveries = 0;
    quiet_eof = 0;
    begin_num = 0;
    namespace_rest = false;
    for (int &start : member_indent_start) start = -1;  // no member read yet
    return 0;
}

int begin_count() { return begin_num; }

int check_begin_end(const char *token)
{
    if (strncmp(token, "BEGIN_", 6) == 0) {
        const char *x = token + 6;
        for (int i = 0; i < begin_num; ++i) {
            if (strcmp(begin_stack[i], x) == 0) return 1;
        }
        if (begin_num >= begin_cap) return 1;
        copy_bounded(begin_stack[begin_num++], define_name_size, x);
        return 0;
    }
    if (strncmp(token, "END_", 4) == 0) {
        char x[define_name_size];
        copy_bounded(x, sizeof x, token + 4);
        if (ends_with(x, "_STATIC")) x[strlen(x) - 7] = '\0';
        if (begin_num > 0 && strcmp(begin_stack[begin_num - 1], x) == 0) {
            --begin_num;
            return 0;
        }
        return 1;
    }
    if (strcmp(token, "F") == 0) return begin_num > 0;
    return 1;
}

int is_decl_list()
{
    reader_state state;
    save_reader_state_to(&state);
    int result = 0;
    for (;;) {
        if (is(";")) {
            result = 1;
            break;
        }
        if (!(is("*") || is(",") || is("[") || is("]") || char_class_of(cur_token[0]) == 0)) break;
        if (read_on() < 0) break;
    }
    load_reader_state_from(&state);
    return result;
}

bool closes_level() { return class_depth >= 1 && extern_depth <= class_stack[class_depth].outer_blocks; }

bool any_anonymous_level()
{
    for (int i = 1; i <= class_depth; ++i) {
        if (class_stack[i].anon_no >= 0) return true;
    }
    return false;
}

const char *quote_prefix(int n)
{
    static char text[101];
    if (n < 0) n = 0;
    if (n > 100) n = 100;
    memset(text, '\'', (size_t)n);
    text[n] = '\0';
    return text;
}

const char *colon_prefix(int n)
{
    static char text[101];
    if (n < 0) return "?";
    if (n > 100) n = 100;
    memset(text, ':', (size_t)n);
    text[n] = '\0';
    return text;
}

namespace {

// The next token that is not a comment: 1, or -1 at the end of the input.
int next_word_token()
{
    int r;
    do {
        r = next_token();
    } while (r != -1 && is_comment_token());
    return r;
}

// Steps over a "<...>" group whose "<" is the current token: 1, or -1 at
// the end of the input (the next token after the group is current).
int skip_angles()
{
    int depth = 1;
    while (depth > 0) {
        if (next_word_token() < 0) return -1;
        if (is("<")) ++depth;
        else if (is(">")) --depth;
        else if (is(">>")) depth -= 2;
    }
    return next_word_token();
}

bool is_access_word() { return is("public") || is("protected") || is("private") || is("virtual"); }

}  // namespace

int find_extends(int line, char *name, size_t size)
{
    if (line_count < 1) return extends_empty;
    char cls[class_name_size];
    copy_bounded(cls, sizeof cls, name);
    restore_defines();
    set_source_lines(line_count);
    cur_line = last_token_line = prev_token_line = 1;
    do {
        if (next_word_token() < 0) return extends_no_line;
    } while (last_token_line < line);
    while (!is(cls)) {
        if (next_word_token() < 0) return extends_no_class;
    }
    if (next_word_token() < 0) return extends_end_after_name;
    if (is("<") && skip_angles() < 0) return extends_end_in_params;
    if (!is("extends") && !is(":")) return extends_not_extends;
    if (next_word_token() < 0) return extends_end_after_extends;
    while (is_access_word()) {
        if (next_word_token() < 0) return extends_end_after_access;
    }
    char base[class_name_size];
    copy_buffer(base, sizeof base, cur_token);
    for (;;) {
        if (next_word_token() < 0) return extends_end_in_name;
        if (!is(".") && !is("::")) break;
        if (next_word_token() < 0) return extends_end_in_name;
        copy_buffer(base, sizeof base, cur_token);
    }
    if (is("<") && skip_angles() < 0) return extends_end_in_base_params;
    while (!is("{")) {
        if (next_word_token() < 0) return extends_no_body;
    }
    copy_buffer(name, size, base);
    return 0;
}

int load_for_walk(const char *file)
{
    extern_depth = 0;
    class_depth = 0;
    begin_line = -1;
    reset_begin_end();
    func_line[0] = -1;
    prev_class_depth = -1;
    int count = 0;
    if (load_source(file, &count) == 0) return 0;
    restore_defines();
    set_source_lines(count);
    clear_line_class();
    cur_line = last_token_line = prev_token_line = 1;
    return 1;
}
