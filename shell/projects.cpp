// The project list "vokdir.dat": selecting a project, the dialog's reads and
// rewrites, name lists for combo boxes, the project report lines and the
// file-pattern walker.
#include <cctype>
#include <cstring>

#include "shell/codeout.h"
#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "shell/winmsg.h"

namespace {

// Reads and rewrites "vokdir.dat", the project list in the home folder, where each line holds a
// name, blanks, then the project's folder list. select_project looks a name up and sets the
// selected project's folders, and list_project_dirs splits a line into folders. edit_project_file
// rewrites the list through a temporary file and a backup. load_name_list fills a combo box from a
// names file and remembers which file it loaded, which select_project checks first. The rest
// prints the project report, empties a folder, and walks up to ten file patterns with a search
// handle kept between calls.
char project_name_buf[dir_path_size];
// Name of the last file load_name_list read into a list; select_project refuses unless it is
// "vokdir.dat".
char last_name_list[dir_path_size];
// Scratch line shared by every reader in this file; none of them calls another while a line is
// still held in it.
char line_buf[dir_line_size + 1];

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The name of a project line (up to the first blank or tab) into name;
// returns the folder list after the blanks, or null for a line without one.
const char *split_project_line(const char *line, char *name, size_t size)
{
    const char *p = line;
    while (*p != '\0' && !is_blank(*p) && *p != '\n') ++p;
    // A line with no blank before its end or newline has no folder list. "p1\n" returns null,
    // while "p1\tC:\\a\n" gives the name "p1" and returns "C:\\a\n". The name is cut to size - 1
    // bytes.
    if (!is_blank(*p)) return nullptr;
    const size_t len = static_cast<size_t>(p - line) < size ? static_cast<size_t>(p - line) : size - 1;
    memcpy(name, line, len);
    name[len] = '\0';
    while (is_blank(*p)) ++p;
    return p;
}

void drop_newline(char *s) { s[strcspn(s, "\r\n")] = '\0'; }

bool is_home_name(const char *name) { return strcmp(name, "home") == 0 || strcmp(name, "HOME") == 0; }

// Finds the project's line in vokdir.dat of the home folder; the folder list into dirs.
int find_project_line(const char *name, char *dirs, size_t size)
{
    FILE *fp = home_fopen("vokdir.dat", "r");
    // Returns home_no_list_file when the list cannot be opened and home_not_listed when no name
    // matches exactly; the first matching line wins.
    if (fp == nullptr) return home_no_list_file;
    char line_name[dir_path_size];
    while (read_line(line_buf, sizeof line_buf, fp) != nullptr) {
        const char *list = split_project_line(line_buf, line_name, sizeof line_name);
        if (list != nullptr && strcmp(line_name, name) == 0) {
            copy_bounded(dirs, size, list);
            drop_newline(dirs);
            fclose(fp);
            return 0;
        }
    }
    fclose(fp);
    return home_not_listed;
}

// Reads up to 8 lines of a file into defs (newline removed).
void read_defs_lines(const char *path, char defs[][1000])
{
    FILE *fp = sys_fopen(path, "r");
    if (fp == nullptr) return;
    // Lines past the eighth are ignored, and rows not read keep what they held.
    for (int i = 0; i < 8 && read_line(line_buf, sizeof line_buf, fp) != nullptr; ++i) {
        drop_newline(line_buf);
        copy_bounded(defs[i], 1000, line_buf);
    }
    fclose(fp);
}

}  // namespace

const char *proj_name() { return proj_selected ? project_name_buf : "home"; }

int select_project(char *name_buf, const char **file)
{
    // Refused unless the last name list loaded was vokdir.dat, so the name comes from a list of
    // projects.
    if (strcmp(last_name_list, "vokdir.dat") != 0) return home_no_name_list;
    saved_cwd[0] = '\0';
    // With a known home folder, the current directory is saved and home is entered, and leave_home
    // returns to it later; otherwise fill_home_dir sets the home folder.
    if (home_dir[0] != '\0') {
        if (host_getcwd(saved_cwd, sizeof saved_cwd) != 0) return home_cwd_unknown;
        if (change_dir(home_dir) != 0) return home_unentered;
    } else if (fill_home_dir() != 0) {
        return home_cwd_unknown;
    }
    // home or HOME selects no project: name_buf becomes the home folder and saved_cwd is cleared,
    // so the home folder stays current.
    if (is_home_name(name_buf)) {
        copy_bounded(name_buf, dir_path_size, home_dir);
        proj_selected = 0;
        saved_cwd[0] = '\0';
        return 0;
    }
    char dirs[dir_line_size];
    const int rc = find_project_line(name_buf, dirs, sizeof dirs);
    if (rc == home_no_list_file) {
        if (file != nullptr) *file = "vokdir.dat";
        // With no list file, name_buf gets the home folder's path for the message and *file names
        // the missing file.
        const int got = host_getcwd(name_buf, dir_path_size);
        leave_home();
        return got == 0 ? home_no_list_file : home_cwd_unknown;
    }
    if (rc == home_not_listed) return leave_home() == 0 ? home_not_listed : home_no_way_back;
    // On a match the folder list and the name are kept and proj_selected is set. name_buf then
    // becomes slot 0's folder, the folder switch_project changes into.
    copy_bounded(proj_dirs, sizeof proj_dirs, dirs);
    copy_bounded(project_name_buf, sizeof project_name_buf, name_buf);
    proj_selected = 1;
    get_proj_dir(name_buf, 0);
    return leave_home() == 0 ? 0 : home_unleft;
}

int list_project_dirs(const char *name, char dirs[][256], char defs[][1000])
{
    // For home, only variable.def of the home folder is read; dirs is left untouched and 0 is
    // returned.
    if (strcmp(name, "home") == 0) {
        char path[1024] = "variable.def";
        home_path(path, sizeof path);
        read_defs_lines(path, defs);
        return 0;
    }
    char list[dir_line_size];
    const int rc = find_project_line(name, list, sizeof list);
    if (rc != 0) return rc;
    int count = 0;
    const char *p = list;
    // Folders are split at ',' or ';', and a tab, '/', '(' or the line end closes the list, with
    // at most 36 rows of 255 bytes. A HOME entry keeps its row but leaves it empty and uncounted:
    // "C:\\a,HOME;D:\\b" gives "C:\\a", "" and "D:\\b" and returns 2.
    for (int row = 0; row < 36 && *p != '\0'; ++row) {
        size_t len = 0;
        while (*p != '\0' && strchr("\t,;/(\r\n", *p) == nullptr) {
            if (len < 255) dirs[row][len++] = *p;
            ++p;
        }
        dirs[row][len] = '\0';
        if (strcmp(dirs[row], "HOME") == 0) dirs[row][0] = '\0';
        else ++count;
        if (*p == ',' || *p == ';') ++p;
        else break;
    }
    char path[1024];
    // variable.def is read from the first folder only when that row is not empty.
    if (dirs[0][0] != '\0' && join_path(path, sizeof path, dirs[0], "variable.def") == 0) read_defs_lines(path, defs);
    return count;
}

// Rewrites vokdir.dat for name. 'd' drops its line, 'o' puts line in its place, 'n' keeps every
// line and appends line, and any other op copies the list unchanged. Returns -5 on success, -7
// when leaving home then fails, and -4 on a write or replace failure. When a file cannot be opened
// it returns -4 or -3, with name set to the current directory when that can be read.
int edit_project_file(char *name, size_t name_size, const char *line, char op)
{
    int rc = enter_home();
    if (rc != 0) return rc;
    FILE *in = home_fopen("vokdir.dat", "r");
    FILE *out = in != nullptr ? home_fopen("vokdir_X.dat", "w") : nullptr;
    if (out == nullptr) {
        if (in != nullptr) fclose(in);
        rc = host_getcwd(name, static_cast<int>(name_size)) == 0 ? -4 : -3;
        leave_home();
        return rc;
    }
    char line_name[dir_path_size];
    bool ok = true;
    bool ends_in_newline = true;
    while (ok && read_line(line_buf, sizeof line_buf, in) != nullptr) {
        const char *list = split_project_line(line_buf, line_name, sizeof line_name);
        const char *text = line_buf;
        if (list != nullptr && strcmp(line_name, name) == 0) {
            if (op == 'd') continue;
            if (op == 'o') text = line;
        }
        ok = fputs(text, out) >= 0;
        const size_t len = strlen(text);
        ends_in_newline = len > 0 && text[len - 1] == '\n';
    }
    fclose(in);
    if (ok && op == 'n') {
        // A last line without a newline gets one, so the appended line starts a line of its own.
        if (!ends_in_newline) ok = fputc('\n', out) != EOF;
        ok = ok && fputs(line, out) >= 0;
    }
    ok = close_written(out) && ok;
    if (!ok) {
        home_remove("vokdir_X.dat");
        leave_home();
        return -4;
    }
    // The old list stays in place until the new one replaces it whole: the
    // backup is a copy, and a failed copy or replace keeps "vokdir.dat".
    if (copy_text_file("vokdir.bak", "vokdir.dat") != 0 || home_replace("vokdir.dat", "vokdir_X.dat", true) != 0) {
        home_remove("vokdir_X.dat");
        leave_home();
        return -4;
    }
    return leave_home() == 0 ? -5 : -7;
}

namespace {

// Appends one word to the combo box; true when added.
bool add_name(win_handle combo, const char *word, size_t len)
{
    if (len == 0) return false;
    char name[1024];
    // Words are cut to 1023 bytes, and index -1 appends the name at the end of the list.
    const size_t n = len < sizeof name - 1 ? len : sizeof name - 1;
    memcpy(name, word, n);
    name[n] = '\0';
    send_msg(combo, CB_INSERTSTRING, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>(name));
    return true;
}

size_t word_length(const char *p, const char *stops)
{
    size_t n = 0;
    while (p[n] != '\0' && strchr(stops, p[n]) == nullptr) ++n;
    return n;
}

// Adds the names of one line; returns how many were added.
int add_line_names(win_handle combo, const char *line, bool in_vokdir, bool wm_only)
{
    const char *p = line;
    if (p[0] == '#') {
        // Of the '#' lines, only #define and #static give names, taken from the word after the
        // directive.
        if (strncmp(p, "#define", 7) != 0 && strncmp(p, "#static", 7) != 0) return 0;
        p += 7;
    }
    while (is_blank(*p)) ++p;
    const size_t len = word_length(p, " \t\r\n");
    if (len == 0) return 0;
    // Outside vokdir.dat, a first word of HOLE is followed by a list of names: "#define HOLE
    // A,WM_B" adds A and WM_B, or only WM_B for WM.d.
    if (!in_vokdir && len == 4 && strncmp(p, "HOLE", 4) == 0) {
        int added = 0;
        for (const char *q = p + 4; *q != '\0';) {
            const size_t n = word_length(q, " ,\t\r\n");
            if (n > 0 && (!wm_only || strncmp(q, "WM_", 3) == 0) && add_name(combo, q, n)) ++added;
            q += n;
            if (*q != '\0') ++q;
        }
        return added;
    }
    if (wm_only && strncmp(p, "WM_", 3) != 0) return 0;
    return add_name(combo, p, len) ? 1 : 0;
}

}  // namespace

int load_name_list(win_handle combo, const char *file, char *dir_buf, int where)
{
    // where 1 leaves the list as it is and returns 0.
    if (where == 1) return 0;
    // Painting is held for the whole load, early returns included, and the list is emptied first,
    // so a failed load leaves it empty.
    list_refill refill(combo);
    send_msg(combo, CB_RESETCONTENT, 0, 0);
    // A name starting with '*' only empties the list and is not recorded as the last name list.
    if (file[0] == '*') return 0;
    copy_bounded(last_name_list, sizeof last_name_list, file);
    FILE *fp = nullptr;
    if (where == 0) {
        dir_buf[0] = '\0';
        // From the home folder, dir_buf gets the current directory when a home folder is known, or
        // the home folder when the file cannot be opened.
        if (home_dir[0] != '\0' && host_getcwd(dir_buf, dir_path_size) != 0) return -8;
        fp = home_fopen(file, "r");
        if (fp == nullptr) {
            get_home_dir(dir_buf, dir_path_size);
            return -4;
        }
    } else {
        fp = dir_fopen(file, "r");
        if (fp == nullptr) return host_getcwd(dir_buf, dir_path_size) == 0 ? -4 : -8;
    }
    const bool in_vokdir = strcmp(file, "vokdir.dat") == 0;
    const bool wm_only = strcmp(file, "WM.d") == 0;
    int added = 0;
    while (read_line(line_buf, sizeof line_buf, fp) != nullptr) {
        // A line starting with #L or #P ends the names.
        if (strncmp(line_buf, "#L", 2) == 0 || strncmp(line_buf, "#P", 2) == 0) break;
        added += add_line_names(combo, line_buf, in_vokdir, wm_only);
    }
    fclose(fp);
    // Returns -6 when the file gave no names; -4 and -8 above mean the file could not be opened or
    // the current directory could not be read.
    return added > 0 ? 0 : -6;
}

namespace {

// Enters a folder as the work-folder commands name it: a drive path through
// change_dir, any other name (relative to the current directory, or rooted)
// as a plain directory change.  0 entered.
int enter_folder(const char *folder)
{
    // "C:\\work" goes through change_dir; "sub" or "\\work" go through host_chdir.
    const bool drive = isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':';
    return drive ? change_dir(folder) : host_chdir(folder);
}

}  // namespace

int remove_all_files(const char *folder)
{
    char cwd[dir_path_size], here[dir_path_size];
    if (host_getcwd(cwd, sizeof cwd) != 0) return home_cwd_unknown;
    if (enter_folder(folder) != 0) return home_unentered;
    if (host_getcwd(here, sizeof here) != 0) return change_dir(cwd) == 0 ? home_cwd_unknown : home_no_way_back;
    int kept = 0;
    char name[dir_path_size];
    const intptr_t search = host_find_first("*", name, sizeof name);
    if (search != -1) {
        do {
            // An entry that cannot be removed but can be entered is a folder: the walk steps back
            // out and does not count it. Every other failure counts as kept. The count is returned
            // once the original directory is entered again, or home_no_way_back if it cannot be.
            if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || sys_remove(name) == 0) continue;
            if (host_chdir(name) == 0) host_chdir(here);  // a folder, not a file
            else ++kept;
        } while (host_find_next(search, name, sizeof name) == 0);
        host_find_close(search);
    }
    return change_dir(cwd) == 0 ? kept : home_no_way_back;
}

namespace {

// The text of slot n as the project report shows it.
void slot_line_text(char *out, size_t size, int n, const char *folder)
{
    if (strcmp(folder, ".") == 0) {
        // The "." slot is shown as the full current directory, or as "." when that cannot be read.
        if (host_getcwd(out, static_cast<int>(size)) != 0) copy_bounded(out, size, ".");
        return;
    }
    format_text(out, size, "%c: %s", dir_char(n), folder);
}

void append_to_edit(win_handle edit, const char *text)
{
    caret_to_end(edit);
    send_msg(edit, EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(text));
}

}  // namespace

int show_project(win_handle edit)
{
    char text[1024];
    format_text(text, sizeof text, "プロジェクト名(%s)\r\n", proj_name());
    append_to_edit(edit, text);
    char folder[dir_path_size];
    // Slots are listed from 0 until get_proj_dir first reports none.
    for (int n = 0; get_proj_dir(folder, n); ++n) {
        char line[1024];
        // Two bytes are held back so the line plus "\r\n" and the terminator fit in text's 1024
        // bytes.
        slot_line_text(line, sizeof line - 2, n, folder);
        format_text(text, sizeof text, "%s\r\n", line);
        append_to_edit(edit, text);
    }
    return 0;
}

int write_project_lines(FILE *stream)
{
    // Lines are tagged P or D with a five-digit number: "P00000" for the name, then "D00000",
    // "D00001" and so on for each slot.
    fprintf(stream, "P%05d プロジェクト名(%s)\n", 0, proj_name());
    char folder[dir_path_size];
    for (int n = 0; get_proj_dir(folder, n); ++n) {
        char line[1024];
        slot_line_text(line, sizeof line, n, folder);
        fprintf(stream, "D%05d %s\n", n, line);
    }
    return 0;
}

namespace {

const int pattern_count = 10;
// Up to ten patterns of 81 bytes each; empty entries are skipped by next_file.
char patterns[pattern_count][81];
int pattern_at = 0;
// Search handle for the pattern at pattern_at, -1 when none is open; it stays open between
// next_file calls.
intptr_t pattern_search = -1;

}  // namespace

int set_file_patterns(const char *list)
{
    // Any search still open is closed, and the walk starts again from the first pattern.
    if (pattern_search != -1) host_find_close(pattern_search);
    pattern_search = -1;
    pattern_at = 0;
    const char *p = list;
    for (int i = 0; i < pattern_count; ++i) {
        while (*p == ' ' || *p == '\t' || *p == ',') ++p;
        // Patterns are separated by blanks, tabs or commas; slots past the last pattern get empty
        // entries.
        const size_t len = word_length(p, " \t,");
        copy_span(patterns[i], sizeof patterns[i], p, len);
        p += len;
    }
    return 0;
}

int next_file(char *out, size_t size)
{
    char name[dir_path_size];
    while (pattern_at < pattern_count) {
        // Each call returns the next match of the open search, or moves to the next pattern once
        // it runs out; a name matching two patterns is returned once for each.
        if (pattern_search != -1) {
            if (host_find_next(pattern_search, name, sizeof name) == 0) {
                copy_bounded(out, size, name);
                return 0;
            }
            host_find_close(pattern_search);
            pattern_search = -1;
            ++pattern_at;
            continue;
        }
        if (patterns[pattern_at][0] == '\0') {
            ++pattern_at;
            continue;
        }
        pattern_search = host_find_first(patterns[pattern_at], name, sizeof name);
        if (pattern_search != -1) {
            copy_bounded(out, size, name);
            return 0;
        }
        ++pattern_at;
    }
    // Returns 2 once every pattern is done, and keeps returning 2 until set_file_patterns starts
    // over.
    return 2;
}
