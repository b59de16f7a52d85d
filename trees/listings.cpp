// The source listings of the LIST and CODE screens (see listings.h).  The
// rows go through the analyser's window-text append; the file-scope walks
// use the analyser's reader and declaration parser.
#include "trees/listings.h"

#include <cstdio>
#include <cstring>

#include "analyser/anal_host.h"
#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/body_scan.h"
#include "analyser/failures.h"
#include "analyser/flow_nodes.h"
#include "analyser/lexer.h"
#include "analyser/options.h"
#include "analyser/parser.h"
#include "analyser/preproc.h"
#include "analyser/range_labels.h"
#include "analyser/report.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/runner.h"
#include "shell/screens.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/winmsg.h"
#include "trees/flow_code.h"
#include "trees/func_list.h"

int mark_filter_on;
int mark_filter_mode = filter_off;
int mark_rows[mark_row_cap];
int mark_row_num;
int (*paint_top_text)(win_handle window, int x, const char *text);

namespace {

// Buffer for one listing or hit row; both row formats cut the source text to 240 bytes, and the
// rest of the buffer holds the mark or file name, the number and the CR LF.
const int row_size = flow_line_size + 64;
const int grep_line_size = 2001;  // a read piece: 2000 bytes and the NUL
// starts_blank compares only the first two bytes of a row against this mark, and
// clear_marks_and_selection sets it as every line's mark, so a row starting with it counts as
// unmarked.
const char blank_mark[] = "　";
// grep_file skips these names; is_tree_file compares them exactly, after dropping a drive prefix.
const char *const tree_files[] = {"ftree.f", "ftree_s.txt", "ftree_t.txt", "ftree_c.txt"};
// run_all_patterns hands each pattern to for_each_file in this order.
const char *const file_patterns[] = {"*.vok", "*.cpp", "*.c",   "*.h",          "*.java", "*.f",   "*.p",
                                     "*.r",   "*.s",   "*.d",   "*.x",          "*.dat",  "*.properties",
                                     "*.tld", "*.jsp", "*.xml", "*.txt",        "*.conf", "*.php", "*.html", "*.sql"};

// offer_row numbers rows from this count, including rows the filter drops, so remembered rows and
// near windows are measured in offered rows, not in source lines.
int row_count;  // rows offered in the current listing

bool starts_blank(const char *text) { return strncmp(text, blank_mark, 2) == 0; }

// In near mode every row passes this test and near_marks decides. Otherwise, with the filter on,
// only rows whose first two bytes are not the blank mark pass.
bool row_wanted(const char *text)
{
    return mark_filter_mode == filter_near || mark_filter_on == 0 || !starts_blank(text);
}

// A row passes when it lies within mark_near_rows of any remembered row. For example, a remembered
// row 250 lets rows 150 .. 350 through. In near mode with no remembered rows, nothing passes.
bool near_marks(int row)
{
    if (mark_filter_mode != filter_near) return true;
    for (int i = 0; i < mark_row_num; ++i) {
        const int d = row - mark_rows[i];
        if (d >= -mark_near_rows && d <= mark_near_rows) return true;
    }
    return false;
}

// Records the offered-row index of each marked row, only in collect mode. Once mark_row_cap rows
// are held, later marked rows are not remembered.
void remember_row(const char *text, int row)
{
    if (mark_filter_mode == filter_collect && !starts_blank(text) && mark_row_num < mark_row_cap)
        mark_rows[mark_row_num++] = row;
}

// A listed line: mark, number and display text, its newline made CR LF.
void line_row(char *row, size_t size, int line)
{
    char m[3];
    // A selected line shows "▲" in place of its own mark. Only two bytes of the mark are copied,
    // so m holds them and the NUL.
    copy_span(m, sizeof m, line_selected[line] ? "▲" : line_mark[line], 2);
    // source_lines is indexed from 0 while line numbers start at 1.
    const char *t = skip_line_blanks(source_lines[line - 1]);
    format_text(row, size, "%s%5d:%.240s", m, line, flow_line_text(line, ext_plain, t));
    // Trailing CRs and LFs are stripped before CR LF is appended, so "x\n" and "x\r\n" both end as
    // "x\r\n".
    size_t n = strlen(row);
    while (n > 0 && (row[n - 1] == '\n' || row[n - 1] == '\r')) row[--n] = '\0';
    copy_bounded(row + n, size - n, "\r\n");
}

// The rows of lines first .. last with the separators of the range labels.
void list_rows(win_handle edit, int first, int last)
{
    char row[row_size];
    const char *label = nullptr, *mark = nullptr;
    // The range is clamped to the loaded lines, so callers may pass a first line below 1 or a last
    // line past the end.
    if (first < 1) first = 1;
    if (last > line_count) last = line_count;
    for (int line = first; line <= last; ++line) {
        // A non-empty label gives a separator row before the line. A nonzero code leaves the line
        // itself out of the listing.
        const int code = range_label_text(line, &label, &mark);
        if (label[0] != '\0') {
            format_text(row, sizeof row, "%s      ----%s----\r\n", mark, label);
            offer_row(edit, row);
        }
        if (code != 0) continue;
        line_row(row, sizeof row, line);
        offer_row(edit, row);
    }
    // Line -1 asks range_label_text once more after the range. A non-empty label there gives one
    // closing separator row.
    range_label_text(-1, &label, &mark);
    if (label[0] != '\0') {
        format_text(row, sizeof row, "%s      ----%s----\r\n", mark, label);
        offer_row(edit, row);
    }
}

// The reader at the start of the loaded file.
void rewind_reader()
{
    restore_defines();
    set_source_lines(line_count);
    cur_line = last_token_line = prev_token_line = 1;
}

void clear_marks_and_selection()
{
    // Index 0 is cleared too. The loop stops at line_count or line_cap, whichever is smaller.
    for (int n = 0; n <= line_count && n <= line_cap; ++n) {
        set_line_mark(n, blank_mark);
        line_selected[n] = 0;
    }
}

// What the file-scope walk does with each function it reads.
struct walk_state {
    int line;            // find: the line looked for; 0 the listing's walk
    int result;          // walk result: 0 done, -1 end-of-file report, -2 parse failure, found 1
    char name[top_name_size];
    int head_line;
};

// Shared by one walk at a time. fill_list_with_parse and find_function_at_line reset it before
// walking and read its result after the walk.
walk_state walk;

// A function head at the saved state and its body: false ends the walk.
bool walk_function(const reader_state &saved)
{
    // The reader goes back to the state saved before parse_declaration, so the function head is
    // parsed again from its start.
    load_reader_state_from(&saved);
    int head = -999;
    // A head that does not parse stops the walk with -2, in both the find and the listing walks.
    if (parse_func_head(&head, 0) < 0) {
        walk.result = -2;
        return false;
    }
    clear_cb_num();
    // After the head parse, func_line[0] holds the head's line. A find aimed exactly at that line
    // succeeds before the body is read.
    const int start = func_line[0];
    if (walk.line > 0 && start == walk.line) {
        walk.result = 1;
        return false;
    }
    // A head without a "{" body is passed over and the walk goes on.
    if (!is("{")) return true;
    // A body whose closing brace is not reached stops the walk. A find records -2. The listing's
    // walk records -1 and reports E555.
    if (skip_group("{") != 0) {
        walk.result = walk.line > 0 ? -2 : -1;
        if (walk.line == 0) report_eof("E555");
        return false;
    }
    if (walk.line > 0 && walk.line >= start && walk.line <= cur_line) {
        walk.result = 1;
        return false;
    }
    // Only the listing's walk labels the function, from its head to cur_line + 2.
    if (walk.line == 0) {
        add_inactive_range(1);
        add_range_label(start, cur_line + 2, "関数");
    }
    return true;
}

// A class body and, outside Java at an outer level, its declarators: false
// ends the walk (the end of input reported).
bool walk_class(int nest)
{
    // The start comes from the class-stack entry that parse_declaration just filled at class_depth
    // + 1.
    const int start = class_stack[class_depth + 1].start;
    // Reads on to the body's "{". Running out of input here ends the walk with the result left
    // unchanged.
    while (!is("{")) {
        if (read_on() < 0) return false;
    }
    if (skip_group("{") != 0) {
        report_eof("E555");
        walk.result = -1;
        return false;
    }
    // Outside Java and at nest below 2, tokens are read on to the ";" so that declarators after
    // the closing brace, as in "} a, b;", are consumed. End of input reports E555; a comment-skip
    // failure reports E666.
    if (lang_mode != lang_java && nest < 2) {
        while (!is(";")) {
            if (next_token() == -1) {
                report_eof("E555");
                walk.result = -1;
                return false;
            }
            if (skip_comments() < 0) {
                report_eof("E666");
                walk.result = -1;
                return false;
            }
        }
    }
    // Only the listing's walk adds a class label, from the class start to cur_line + 2.
    if (walk.line == 0) add_range_label(start, cur_line + 2, "クラス");
    return true;
}

// The declarations of the loaded file at file scope; nested blocks
// (namespaces, linkage blocks) are entered, classes passed over whole.
void walk_file_scope(void *)
{
    // nest counts the blocks entered, so a "}" seen while nest > 0 closes one of them instead of
    // being parsed as a declaration.
    int nest = 0;
    if (read_on() < 0) return;
    for (;;) {
        if (is("}") && nest > 0) {
            --nest;
        } else {
            reader_state saved;
            save_reader_state_to(&saved);
            const int r = parse_declaration();
            // Results -1, 6 and 7 end the walk, 0 is handled as a function, 2 and 3 read the
            // class-stack entry, and 4 and 5 open a nested block.
            if (r == -1 || r == 6 || r == 7) return;
            if (r == 0 && !walk_function(saved)) return;
            if ((r == 2 || r == 3) && class_stack[class_depth + 1].kind == 2)
                nest += 1 - class_stack[class_depth + 1].joined;  // namespace a::b closes at one "}"
            else if ((r == 2 || r == 3) && !walk_class(nest)) return;
            if (r == 4 || r == 5) ++nest;
        }
        // Reaching the end of input here ends the walk with the result still 0.
        if (read_on() < 0) return;
    }
}

// The file-scope walk under the analyser's guard: 0, else the guard
// stopped it.
int guarded_walk() { return anal_guard(walk_file_scope, nullptr); }

// The hits of the whole loaded file, marked "●" as step 4 of the listing.
void mark_file_hits()
{
    // Old marks and selections are cleared first, so only hits of this file end up marked.
    clear_marks_and_selection();
    mark_hits(1, line_count);
}

// Carries the search text and the target edit through for_each_file's context pointer to
// grep_step.
struct grep_job {
    const char *text;
    win_handle edit;
};

// Returns 0 whatever grep_file returned, so a file that cannot be opened is not passed back to
// for_each_file.
int grep_step(void *ctx, int, const char *name, int option)
{
    const grep_job *job = static_cast<const grep_job *>(ctx);
    grep_file(job->text, job->edit, name, option);
    return 0;
}

bool is_tree_file(const char *file)
{
    const char *bare = file;
    // A drive prefix such as "C:" is dropped, so "C:ftree.f" matches; a name with a directory part
    // does not.
    if (bare[0] != '\0' && bare[1] == ':') bare += 2;
    for (const char *t : tree_files) {
        if (strcmp(bare, t) == 0) return true;
    }
    return false;
}

int hit_row(win_handle edit, const char *file, int line, const char *text)
{
    char row[row_size];
    format_text(row, sizeof row, "%s(%d):%.240s", file, line, text);
    size_t n = strlen(row);
    while (n > 0 && (row[n - 1] == '\n' || row[n - 1] == '\r')) row[--n] = '\0';
    copy_bounded(row + n, sizeof row - n, "\r\n");
    return window_text_append(edit, row);
}

}  // namespace

int set_mark_filter(int mode)
{
    // Near mode keeps the rows that an earlier collect listing remembered, so a near listing
    // relies on a collect listing having run before it.
    if (mode == filter_collect) mark_row_num = 0;
    mark_filter_mode = mode;
    return 0;
}

int start_rows()
{
    row_count = 0;
    return 0;
}

int offer_row(win_handle edit, const char *text)
{
    // The row is counted and may be remembered even when the filter then keeps it out of the edit.
    const int row = row_count++;
    remember_row(text, row);
    if (!row_wanted(text) || !near_marks(row)) return 0;
    window_text_append(edit, text);
    return 1;
}

int mark_hits(int first, int last)
{
    // An empty file or an empty search text marks nothing.
    if (line_count < 1) return 0;
    // A nonzero search_mode compares each line's text in first .. last directly. first is raised
    // to 1 and last is capped at line_count.
    if (search_mode != 0) {
        if (search_text[0] == '\0') return 0;
        for (int n = first < 1 ? 1 : first; n <= last && n <= line_count; ++n) {
            if (find_text_as(source_lines[n - 1], search_text, search_mode) == 0) set_line_mark(n, "●");
        }
        return 0;
    }
    if (search_text[0] == '\0') return 0;
    // Mode 0 matches the key through the reader's token scan. func_line[0] is saved and put back
    // so that the scan leaves the current function's head line as it was.
    const int saved_line = func_line[0];
    set_search_key(search_text);
    rewind_reader();
    while (read_on() > 0) {
        // line_index counts from 0. Lines before first still have to be read, because the reader
        // runs from the top of the file.
        const int line = line_index + 1;
        if (line < first) continue;
        if (line > last) break;
        if (match_key() == 0) set_line_mark(line, "●");
    }
    rewind_reader();
    func_line[0] = saved_line;
    return 0;
}

int fill_list(win_handle edit, int mode)
{
    int first = flow_start_line == 0 ? 1 : flow_start_line;
    if (flow_start_line == -1) {
        // Node 0 spans the function, node 1 is its head down to its "{".  With
        // FLOW closed a plain listing shows the head; one with a search's marks
        // spans the function, since the hits stand in its body.
        if (cb_num < 2) return 0;
        first = cbp[0]->sline;
        // While FLOW is shown, the function's span (to one past its end) is only marked and no
        // rows are written.
        if (!hidden_flags[hidden_flow] && hwndF != nullptr) {
            mark_hits(first, cbp[0]->eline + 1);
            return 0;
        }
        const cb &range = search_text[0] != '\0' ? *cbp[0] : *cbp[1];
        first = range.sline;
        anal_end_line = range.eline;
    }
    // Marks are set before the rows are built, so line_row shows the "●" marks. The filter mode
    // and the row count are set before the first offer_row.
    mark_hits(first, anal_end_line);
    set_mark_filter(mode);
    start_rows();
    list_rows(edit, first, anal_end_line);
    return 0;
}

int fill_list_with_parse(win_handle edit, char *file, int mode)
{
    // file is emptied first, so a caller with no selected entry gets an empty name.
    file[0] = '\0';
    char entry_file[list_file_size];
    if (sel_file(entry_file, sizeof entry_file) == 0) return 0;
    copy_buffer(file, list_file_size, entry_file);
    opt_o_file[0] = '\0';
    opt_i = 0;
    clear_range_shown();
    load_env_defines(opt_d_file);
    if (!load_for_walk(entry_file)) return 1;
    // Labels are cleared before the walk adds its function and class labels.
    clear_range_labels();
    walk = walk_state{};
    // A walk that the guard stopped while the result was still 0 counts as an end-of-file report.
    if (guarded_walk() != 0 && walk.result == 0) walk.result = -1;
    clear_cb_num();
    // Only -1 suppresses the listing; after a parse failure (-2) the file is still listed.
    if (walk.result == -1) return -1;
    mark_file_hits();
    set_mark_filter(mode);
    start_rows();
    list_rows(edit, 1, line_count);
    return 1;
}

int find_function_at_line(const char *file, int *line, char *name)
{
    name[0] = '\0';
    if (!load_for_walk(file)) {
        *line = -1;
        return -1;
    }
    walk = walk_state{};
    // A line below 1 becomes -1, so the walk neither matches a function nor adds labels, and the
    // result ends as -2 or -3.
    walk.line = *line < 1 ? -1 : *line;
    guarded_walk();
    clear_cb_num();
    // On a match, the name and head line are those of the head parsed last.
    if (walk.result == 1) {
        copy_buffer(name, top_name_size, func_name[0]);
        *line = func_line[0];
        return 0;
    }
    return walk.result == -2 ? -2 : -3;
}

// A zoom of 0 or more is the x itself. A negative zoom halves 16 per step: -1 gives 8 and -2 gives
// 4.
int function_top_x() { return flow_zoom >= 0 ? flow_zoom : 16 >> -flow_zoom; }

int function_top_text(const char *name, int width, char *out, size_t size)
{
    out[0] = '\0';
    // Nothing is produced without a current function or when flow_start_line is 0.
    if (func_line[0] < 1 || flow_start_line == 0) return 1;
    // The line shown is the flow start line if positive, else the selected line, else the
    // function's head line. Lines whose text is_operator_text accepts are stepped over.
    int line = flow_start_line > 0 ? flow_start_line : sel_line() > 0 ? sel_line() : func_line[0];
    while (line >= 1 && line <= line_count && is_operator_text(skip_line_blanks(source_lines[line - 1])) != 0) ++line;
    copy_bounded(out, size, name);
    if (line >= 1 && line <= line_count) {
        size_t n = strlen(out);
        // The line's text is appended after the name up to its line end, with tabs turned into
        // spaces and always leaving room for the NUL.
        for (const char *p = source_lines[line - 1]; *p != '\0' && *p != '\r' && *p != '\n' && n + 1 < size; ++p)
            out[n++] = *p == '\t' ? ' ' : *p;
        out[n] = '\0';
    }
    size_t n = strlen(out);
    while (static_cast<int>(n) < width && n + 1 < size) out[n++] = ' ';
    out[n] = '\0';
    return 0;
}

int draw_function_top(win_handle window, const char *name, int width)
{
    char text[top_text_size];
    if (function_top_text(name, width, text, sizeof text) != 0) return 0;
    if (paint_top_text != nullptr) paint_top_text(window, function_top_x(), text);
    return 0;
}

int list_search_hits(win_handle edit, const char *file, const char *)
{
    // A file that fails to load lists nothing and still returns 0.
    if (!load_for_walk(file)) return 0;
    clear_range_labels();
    mark_file_hits();
    // Rows come from the "●" marks that mark_file_hits just set, up to line_cap; the option text
    // is not used.
    for (int n = 1; n <= line_count && n <= line_cap; ++n) {
        if (strncmp(line_mark[n], "●", 2) != 0) continue;
        hit_row(edit, file, n, flow_line_text(n, ext_plain, skip_line_blanks(source_lines[n - 1])));
    }
    return 0;
}

int search_file_set(win_handle edit, const char *option)
{
    char word[dir_path_size];
    // cat_pattern is read as words split on spaces. A word longer than the buffer is cut by
    // copy_span.
    const char *p = cat_pattern;
    for (;;) {
        while (*p == ' ') ++p;
        if (*p == '\0') return 0;
        size_t n = 0;
        while (p[n] != '\0' && p[n] != ' ') ++n;
        copy_span(word, sizeof word, p, n);
        p += n;
        if (is_source_file(word)) list_search_hits(edit, word, option);
    }
}

int grep_file(const char *text, win_handle edit, const char *file, int)
{
    if (is_tree_file(file)) return 0;
    // Read as the bytes stand, so that both builds see the same CRs: a text
    // mode that joins CR LF pairs would hide the CR of a CR CR LF end.
    FILE *fp = dir_fopen(file, "rb");
    if (fp == nullptr) return 1;
    // Lines are read in pieces of up to 2000 bytes. For a longer line, only its first piece is
    // kept for the row's text.
    char first[grep_line_size];  // the line's first piece, which the row shows
    char piece[grep_line_size];
    int line = 0;
    bool line_start = true, hit = false;
    while (read_line(piece, sizeof piece, fp) != nullptr) {
        if (line_start) {
            ++line;
            hit = false;
            copy_buffer(first, sizeof first, piece);
        }
        const size_t n = strlen(piece);
        // line_start becomes true only when the piece ends in a newline. For example, a 2500-byte
        // line comes as 2000 and then 500 bytes under one line number.
        line_start = n > 0 && piece[n - 1] == '\n';
        // hit allows at most one row per line, even when several pieces of that line match.
        if (!hit && has_substring(piece, text) == 0) {
            hit = true;
            hit_row(edit, file, line, flow_line_text(line, ext_plain, first));
        }
        if (line_start && n >= 2 && piece[n - 2] == '\r') ++line;  // the editor breaks the line at the CR
    }
    fclose(fp);
    return 0;
}

int run_all_patterns(const char *text, win_handle edit, int option)
{
    grep_job job{text, edit};
    for (const char *pattern : file_patterns) for_each_file(grep_step, &job, 0, pattern, option);
    return 0;
}

int mark_search_lines(const char *text)
{
    // Every selection up to line_cap is cleared, even when the function then returns 0 because
    // there is nothing to search.
    for (int n = 0; n <= line_cap; ++n) line_selected[n] = 0;
    clear_cur_cb();
    char key[search_text_size];
    copy_bounded(key, sizeof key, text);
    trim_blanks(key);
    if (cb_num == 0 || key[0] == '\0' || line_count < 1) return 0;
    // The trimmed key is pushed onto the stack unless a multi-key search is active; blanks are
    // converted only after the push.
    if (!multi_key_active()) stack_push(key);
    blanks_to_at(key);
    set_search_key(key);
    rewind_reader();
    while (read_on() > 0) {
        // Matching lines are selected (shown as "▲" by line_row) rather than marked.
        if (match_key() == 0) set_line_selected(line_index + 1, 1);
    }
    rewind_reader();
    return 1;
}

int listings_reset()
{
    mark_filter_on = 0;
    mark_filter_mode = filter_off;
    mark_row_num = 0;
    row_count = 0;
    walk = walk_state{};
    return 0;
}
