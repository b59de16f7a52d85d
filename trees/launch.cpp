// The analyser launches and the result range (see launch.h).  Every run
// goes through the command runner with anal_runner, which expands the file
// words of the command over the project's folder slots.
#include "trees/launch.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/calls.h"
#include "analyser/flow_nodes.h"
#include "analyser/parser.h"
#include "analyser/result_files.h"
#include "shell/codeout.h"
#include "shell/line_cut.h"
#include "shell/msgbox.h"
#include "shell/runner.h"
#include "shell/screens.h"
#include "shell/sjis.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "trees/flow_rules.h"
#include "trees/func_list.h"
#include "trees/list_filter.h"
#include "shell/main_state.h"

char ref_name[ref_name_size];
char cur_file_path[dir_path_size];
int pick_index;
int result_start, result_end, range_cnt;
int hit_line;

namespace {

const int open_command_size = 1100;  // "select " and a category text (the field holds 1000 bytes)
const char pick_text[] = ".............";  // the selection text of the one-entry filters

// -1 whenever cur_index is not a shown position.
int select_entry() { return entry_at(cur_index); }

// The flow-run inputs from the marks of a (non-header) entry.
void set_flow_inputs(int e)
{
    const char *t = fl_name[e];
    const int line = fl_kind_line[e].line;
    // The marks are tested in this order, so a class's ":" run takes precedence over a ";". A "↑"
    // entry only sets flow_anon_func_flag and leaves the start line -1. flow_decl_flag is never
    // cleared here, so callers clear it first.
    flow_start_line = -1;
    flow_anon_line = -1;
    if (count_trailing_colons(t) > 0) {
        flow_start_line = line;
    } else if (is_decl_text(t)) {
        flow_start_line = line;
        flow_decl_flag = 1;
    } else if (has_down_mark(t)) {
        flow_start_line = line;
        flow_anon_line = line;
    } else if (has_up_mark(t)) {
        flow_anon_func_flag = 1;
    } else {
        flow_anon_func_flag = 0;
    }
}

// Appends the file set to cmd_buf: 0, or 1 after the refusal box.
int append_file_set()
{
    const size_t len = strlen(cmd_buf);
    // The +1 is the terminating zero: 100 bytes used plus a 50-byte pattern need 151 bytes.
    if (len + strlen(cat_pattern) + 1 <= sizeof cmd_buf) {
        memcpy(cmd_buf + len, cat_pattern, strlen(cat_pattern) + 1);
        return 0;
    }
    error_boxf(screen_main, "一覧作成用作業域が足りない、要求が%dですが、%dしか有りません",
               (int)(len + strlen(cat_pattern) + 1), cmd_buf_size);
    // The buffer is emptied so that no partial command can run.
    cmd_buf[0] = '\0';
    return 1;
}

// Reference search on a class of one trailing ":": its base class isolated.
int search_base(int e, int p, char *name, size_t size, int *pos)
{
    char cls[fl_name_size];
    copy_bounded(cls, sizeof cls, fl_name[e]);
    // The single trailing ":" is dropped. A nonzero find_extends means no base, reported at the
    // entry's own position p.
    cls[strlen(cls) - 1] = '\0';
    char base[fl_name_size];
    copy_buffer(base, sizeof base, cls);
    if (find_extends(fl_kind_line[e].line, base, sizeof base) != 0) {
        *pos = p;
        return ref_no_base;
    }
    // While reference results are shown, the full list is reloaded first so that isolate_class
    // searches every entry. The old positions no longer apply, so the selection is cleared.
    if (state == state_references) {
        cur_index = -1;
        state = state_functions;
        char command[] = "select ";
        run_command(command, select_main);
    }
    char key[fl_name_size];
    // A base class is looked up by its class text, the name plus one ":": base "Shape" gives the
    // key "Shape:".
    format_text(key, sizeof key, "%s:", base);
    const int found = isolate_class(key);
    if (found < 0) {
        *pos = p;
        return ref_no_base;
    }
    copy_buffer(name, size, key);
    *pos = found;
    return ref_base_found;
}

// The search command of a selected entry other than a class; -1 when the
// entry needs no search (result in *result).
int entry_search(int e, int *result)
{
    const char *t = fl_name[e];
    copy_bounded(ref_name, sizeof ref_name, t);
    // Texts shorter than 2 bytes carry no mark and are searched unchanged.
    if (strlen(t) < 2) {
        state = state_references;
        return format_command("vokanal -r%s", t);
    }
    if (has_box_mark(t)) {
        char bare[fl_name_size];
        // "□" is several bytes long; its byte length is cut from the end of the text.
        copy_span(bare, sizeof bare, t, strlen(t) - strlen("□"));
        list_origin = -2;
        return format_command("vokanal -r%s", bare);
    }
    // An anonymous class or its function needs no analyser run. The list is filtered to this entry
    // instead, and -1 tells run_anal_ref to stop with *result.
    if (has_down_mark(t) || has_up_mark(t)) {
        reset_ref_state();
        pick_index = e;
        list_origin = 0;
        filter_list(pick_text, filter_pick);
        *result = ref_ran;
        return -1;
    }
    state = state_references;
    list_origin = -3;
    // The apostrophes that mark nesting are stripped before the search.
    return format_command("vokanal -r%s", strip_quotes(t));
}

}  // namespace

int format_command(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int need = vsnprintf(cmd_buf, sizeof cmd_buf, format, ap);
    va_end(ap);
    // vsnprintf returns the full length needed, so a result of sizeof cmd_buf or more is refused,
    // because no room would be left for the zero.
    if (need >= 0 && (size_t)need < sizeof cmd_buf) return 0;
    cmd_buf[0] = '\0';
    error_boxf(screen_main, "一覧作成用作業域が足りない、要求が%dですが、%dしか有りません", need + 1, cmd_buf_size);
    return 1;
}

int run_cmd_buf() { return run_command(cmd_buf, anal_runner); }

int run_anal_range()
{
    const int e = select_entry();
    if (e < 0) return -1;
    // Cleared here because set_flow_inputs only ever sets it.
    flow_decl_flag = 0;
    set_cur_file(fl_file[e]);
    if (is_header(e)) {
        clear_cb_num();
        flow_start_line = -1;
        flow_anon_line = -1;
        list_entry_line = 0;
        return 0;
    }
    set_flow_inputs(e);
    list_entry_line = fl_kind_line[e].line;
    hit_line = fl_kind_line[e].sub_line;
    // result_range takes position + 1 and looks at p - 1, so this is the selected entry itself.
    result_range(cur_index + 1);
    int result = -1;
    if (format_command("vokanal %s -l%d -L%d -o", fl_file[e], fl_kind_line[e].line, fl_kind_line[e].sub_line) == 0) {
        result = run_cmd_buf();
    }
    // Reset after the run, or after a refused format, so a "↑" entry's flag does not reach the
    // next run.
    flow_anon_func_flag = 0;
    return result;
}

int run_anal_lines(const char *file, int first, int last)
{
    // A line range carries no entry marks, so the whole flow state starts clean.
    flow_start_line = -1;
    flow_anon_line = -1;
    flow_decl_flag = 0;
    flow_anon_func_flag = 0;
    hit_line = 0;
    set_cur_file(file);
    if (format_command("vokanal %s -l%d -L%d -o", file, first, last) != 0) return -1;
    return run_cmd_buf();
}

int run_anal_ref(char *name, size_t size, int *pos)
{
    if (name[0] != '\0') {
        copy_bounded(ref_name, sizeof ref_name, name);
        list_origin = -4;
        if (format_command("vokanal -r%s", name) != 0) return ref_nothing;
    } else {
        const int e = select_entry();
        if (e < 0) return ref_nothing;
        if (is_header(e)) {
            copy_bounded(name, size, fl_name[e]);
            return ref_header;
        }
        const int colons = count_trailing_colons(fl_name[e]);
        // One trailing ":" is a top-level class and gets a base-class search. Two or more mark a
        // nested class, located with filter_find.
        if (colons == 1) {
            copy_bounded(ref_name, sizeof ref_name, fl_name[e]);
            return search_base(e, cur_index, name, size, pos);
        }
        if (colons >= 2) {
            copy_bounded(ref_name, sizeof ref_name, fl_name[e]);
            pick_index = e;
            const int found = filter_list(pick_text, filter_find);
            if (found < 0) return ref_nothing;
            *pos = found;
            return ref_nested;
        }
        int result = ref_nothing;
        // A nonzero return stops here: -1 when entry_search handled the entry, 1 when
        // format_command refused, with result still ref_nothing. 0 leaves the search command in
        // cmd_buf.
        if (entry_search(e, &result) != 0) return result;
    }
    reset_ref_state();
    // The search covers the open file set appended to the command; with no set open, nothing runs.
    if (cat_pattern[0] == '\0') {
        dev_printf("この機能はファイル名を指定して、開いてからでないと使えません（*.cとか）\n");
        ref_name[0] = '\0';
        return ref_nothing;
    }
    if (append_file_set() != 0) return ref_nothing;
    cur_index = -1;
    if (run_cmd_buf() == anal_output_failed) return ref_unwritten;
    // The analyser's result list in "vokcall.tag" replaces the function list, and the listings are
    // then set to search for the key.
    char command[] = "select -fvokcall.tag";
    run_command(command, select_main);
    set_listing_search(ref_down, ref_search_key());
    return ref_ran;
}

int open_source_set(const char *text)
{
    state = state_functions;
    source_open = 1;
    list_shown = 1;
    reset_select();
    // A failed call-table write turns tree mode off, and the open still goes on.
    if (tree_mode != 0 && write_ftree_t() != 0) tree_mode = 0;
    // Removing the old tag file keeps a failed select from showing the previous set's list.
    home_remove("voktavir.tag");
    char command[open_command_size];
    if (format_text(command, sizeof command, "select %s", text) != 0) {
        // The need shown is the text plus "select " (7 bytes) plus the zero.
        error_boxf(screen_main, "一覧作成用作業域が足りない、要求が%dですが、%dしか有りません", (int)strlen(text) + 8,
                   open_command_size);
        return 1;
    }
    run_command(command, select_main);
    code_mark_clear();
    select_cb(-1);
    return 0;
}

int run_anal_at(const char *key, int mode) { return filter_list(key, mode); }

int result_range(int p)
{
    result_start = result_end = range_cnt = 0;
    const int at = p - 1;
    const int e = entry_at(at);
    // Only entries with a reference number (sub_line above 0) have a range.
    if (e < 0 || fl_kind_line[e].sub_line <= 0) return 0;
    const auto same = [e](int q) {
        const int f = entry_at(q);
        return f >= 0 && fl_kind_line[f].line == fl_kind_line[e].line && strcmp(fl_file[f], fl_file[e]) == 0;
    };
    result_start = at;
    while (result_start > 0 && same(result_start - 1)) --result_start;
    result_end = at;
    while (result_end + 1 < i_num && same(result_end + 1)) ++result_end;
    range_cnt = result_end - result_start + 1;
    return 0;
}

int range_count() { return range_cnt; }

int range_line(int i)
{
    if (i < 0 || i >= range_cnt) return -1;
    const int e = entry_at(result_start + i);
    return e < 0 ? -1 : fl_kind_line[e].sub_line;
}

const char *range_name(int i)
{
    const int e = i >= 0 && i < range_cnt ? entry_at(result_start + i) : -1;
    return e < 0 ? "" : fl_file[e];
}

int set_cur_file(const char *file)
{
    cur_file_path[0] = '\0';
    if (file[0] == '\0') return 0;
    char dir[dir_path_size];
    dir[0] = '\0';
    // A slot text such as "0:main.c" takes its folder from the project slot and drops the two
    // prefix bytes. Other texts are joined to the current directory.
    if (has_dir_prefix(file)) get_proj_dir(dir, dir_index((unsigned char)file[0]));
    else host_getcwd(dir, sizeof dir);
    join_path(cur_file_path, sizeof cur_file_path, dir, has_dir_prefix(file) ? file + 2 : file);
    return 0;
}

int get_cur_file(char *out, size_t size)
{
    copy_buffer(out, size, cur_file_path);
    return 0;
}

int cur_file_line(char *out, size_t size, int *line)
{
    copy_buffer(out, size, cur_file_path);
    if (cur_file_path[0] == '\0') return -1;
    const int n = cur_cb_line();
    *line = n < 1 ? 1 : n;
    return n >= 1 ? 1 : 0;
}

int cur_file_parts(char *folder, size_t folder_size, char *file, size_t file_size, int *line)
{
    char path[dir_path_size];
    const int rc = cur_file_line(path, sizeof path, line);
    const char *cut = sjis_find_last(path, "\\");
    copy_bounded(file, file_size, cut != nullptr ? cut + 1 : path);
    if (cut != nullptr) copy_span(folder, folder_size, path, (size_t)(cut - path));
    else copy_bounded(folder, folder_size, ".");
    return rc;
}

int split_entry_path(char *dir, size_t dir_size, char *name, size_t size)
{
    dir[0] = '\0';
    // A drive path must open as given and is cut at its last "\". A slot name takes the slot's
    // folder without the prefix, and a plain name uses the current directory. In every case the
    // joined path must also open.
    if (is_drive_path(name)) {
        FILE *fp = sys_fopen(name, "r");
        if (fp == nullptr) return -1;
        fclose(fp);
        char *slash = sjis_find_last(name, "\\");
        if (slash == nullptr) return -1;
        copy_span(dir, dir_size, name, (size_t)(slash - name));
        char file[dir_path_size];
        copy_bounded(file, sizeof file, slash + 1);
        // The file part comes from name itself, so it is copied out before name is overwritten.
        copy_buffer(name, size, file);
    } else if (has_dir_prefix(name)) {
        char path[dir_path_size];
        if (!get_proj_dir(path, dir_index((unsigned char)name[0]))) return -1;
        copy_buffer(dir, dir_size, path);
        char file[dir_path_size];
        copy_bounded(file, sizeof file, name + 2);
        copy_buffer(name, size, file);
    } else {
        char here[dir_path_size];
        if (host_getcwd(here, sizeof here) != 0) return -1;
        copy_buffer(dir, dir_size, here);
    }
    char full[dir_path_size * 2];
    if (join_path(full, sizeof full, dir, name) != 0) return -1;
    FILE *fp = sys_fopen(full, "r");
    if (fp == nullptr) return -1;
    fclose(fp);
    return 0;
}

int pick_entry(int p)
{
    pick_index = entry_at(p);
    list_origin = 0;
    return reset_ref_state();
}

int isolate_class(const char *text)
{
    int found = -1;
    // The first match over all entries, shown or not; filter mode 3 then shows it, and the last
    // shown position is returned.
    for (int e = 0; e < fl_count && found < 0; ++e) {
        if (strcmp(fl_name[e], text) == 0) found = e;
    }
    if (found < 0) return -1;
    pick_index = found;
    filter_list(pick_text, filter_pick);
    return i_num - 1;
}

int reset_ref_state()
{
    ref_line = -1;
    ref_file[0] = '\0';
    return 0;
}

int launch_reset()
{
    ref_name[0] = '\0';
    cur_file_path[0] = '\0';
    pick_index = -1;
    // The range is emptied, so range_count is 0 until result_range runs again.
    result_start = result_end = range_cnt = 0;
    hit_line = 0;
    return 0;
}
