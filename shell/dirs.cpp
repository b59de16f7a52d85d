// Folder slots of the project in use and the opens through them.  Without a
// project there is one slot, the current directory ".".
#include "shell/dirs.h"

#include <cctype>
#include <cstring>

#include "shell/host.h"
#include "shell/sjis.h"
#include "shell/sysfile.h"
#include "shell/text.h"

// The folder that a slot spelled home or HOME stands for; while it is empty, the current directory
// is used instead.
char home_dir[dir_path_size];
// The project's folder list: fields split by commas or semicolons, where field n is slot n.
char proj_dirs[dir_line_size];
// Zero means no project: slot 0 is then "." and there is no other slot.
int proj_selected;

namespace {

bool is_slot_stop(char c) { return c == '\0' || c == '\t' || c == ',' || c == ';' || c == '/' || c == '(' || c == '\n' || c == '\r'; }

// Copies field n of the folder list into buf; false when there is no such field.
// No stop character occurs as the second byte of a Shift-JIS character.
bool folder_field(const char *list, int n, char *buf, size_t size)
{
    const char *p = list;
    for (int i = 0;; ++i) {
        const char *start = p;
        while (!is_slot_stop(*p)) ++p;
        if (p == start) return false;  // the first empty field ends the list
        if (i == n) {
            format_text(buf, size, "%.*s", static_cast<int>(p - start), start);
            return true;
        }
        // For src,lib;home, field 2 is home. In a/b or a followed by a tab only field 0 exists,
        // and in a,,b the empty second field hides b.
        if (*p != ',' && *p != ';') return false;  // any other stop leaves an empty next field
        ++p;
    }
}

bool same_text(const char *a, const char *b) { return strcmp(a, b) == 0; }

}  // namespace

// Only lower-case letters name slots, so an upper-case letter before a colon is left to
// is_drive_path. Digits 0-9 give 0-9, a-z give 10-35, ':' gives 36 and anything else -1.
int dir_index(int c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c == ':') return 36;
    return -1;
}

// The inverse of dir_index for 0 to 36. Every number from 36 up gives ':' and a negative one gives
// '?'.
int dir_char(int n)
{
    if (n < 0) return '?';
    if (n < 10) return '0' + n;
    if (n < 36) return 'a' + n - 10;
    return ':';
}

int has_dir_prefix(const char *name) { return dir_index(static_cast<unsigned char>(name[0])) >= 0 && name[1] == ':'; }

const char *skip_dir_prefix(const char *name) { return has_dir_prefix(name) ? name + 2 : name; }

// Gives a the slot prefix of b when a has none and b has one, by shifting a two bytes right. It
// needs len + 3 bytes: "x.txt" with b "2:y" and size 8 becomes "2:x.txt", while size 7 leaves it
// unchanged.
void copy_dir_prefix(char *a, int size, const char *b)
{
    if (has_dir_prefix(a) || !has_dir_prefix(b)) return;
    const int len = static_cast<int>(strlen(a));
    if (len + 3 > size) return;
    memmove(a + 2, a, len + 1);
    a[0] = b[0];
    a[1] = ':';
}

int is_drive_path(const char *name) { return name[0] >= 'A' && name[0] <= 'Z' && name[1] == ':'; }

// Returns 1 with slot n's folder in buf, or 0 with buf empty. A slot spelled home becomes
// home_dir, else the current directory, else "." when that cannot be read.
int get_proj_dir(char *buf, int n)
{
    buf[0] = '\0';
    if (n < 0) return 0;
    if (!proj_selected) {
        if (n != 0) return 0;
        copy_bounded(buf, dir_path_size, ".");
        return 1;
    }
    if (!folder_field(proj_dirs, n, buf, dir_path_size)) {
        buf[0] = '\0';
        return 0;
    }
    if (same_text(buf, "home") || same_text(buf, "HOME")) {
        if (home_dir[0] != '\0') copy_bounded(buf, dir_path_size, home_dir);
        else if (host_getcwd(buf, dir_path_size) != 0) copy_bounded(buf, dir_path_size, ".");
    }
    return 1;
}

// Succeeds only when slot n + 1 also exists, so the last slot reports none: with three slots, n =
// 2 gives 0.
int get_proj_dir_if_more(char *buf, int n)
{
    char next[dir_path_size];
    if (!get_proj_dir(next, n + 1)) {
        buf[0] = '\0';
        return 0;
    }
    return get_proj_dir(buf, n);
}

int has_several_dirs()
{
    char buf[dir_path_size];
    return proj_selected && get_proj_dir(buf, 1) ? 1 : 0;
}

// Returns format_text's result, which callers take as a path that did not fit when it is non-zero.
// A lower-case drive letter at the front is raised, so the result passes is_drive_path.
int join_path(char *out, size_t size, const char *folder, const char *name)
{
    const int cut = format_text(out, size, "%s\\%s", folder, name);
    if (size > 1 && out[0] >= 'a' && out[0] <= 'z' && out[1] == ':') out[0] = static_cast<char>(toupper(out[0]));
    return cut;
}

namespace {

// The path of rest in slot n; false when the slot is missing or the path does not fit.
bool slot_path(char *out, size_t size, int n, const char *rest)
{
    char folder[dir_path_size];
    if (!get_proj_dir(folder, n)) return false;
    return join_path(out, size, folder, rest) == 0;
}

}  // namespace

// Rooted names open as given and prefixed names only in their own slot. Other names are tried in
// each slot in turn until one opens; a slot whose joined path does not fit is skipped.
FILE *dir_fopen(const char *name, const char *mode)
{
    char path[1024];
    if (is_drive_path(name) || name[0] == '\\' || name[0] == '/') return sys_fopen(name, mode);  // a rooted path
    if (has_dir_prefix(name)) {
        return slot_path(path, sizeof path, dir_index(name[0]), name + 2) ? sys_fopen(path, mode) : nullptr;
    }
    for (int n = 0;; ++n) {
        char folder[dir_path_size];
        if (!get_proj_dir(folder, n) || folder[0] == '\0') return nullptr;
        if (join_path(path, sizeof path, folder, name) != 0) continue;
        FILE *fp = sys_fopen(path, mode);
        if (fp != nullptr) return fp;
    }
}

// Unlike dir_fopen, a name without a prefix is not searched for: it opens relative to the current
// directory.
FILE *prefix_fopen(const char *name, const char *mode)
{
    if (has_dir_prefix(name) && !is_drive_path(name)) return dir_fopen(name, mode);
    return sys_fopen(name, mode);
}

int remove_in_dirs(const char *name)
{
    char folder[dir_path_size];
    char path[1024];
    for (int n = 0; get_proj_dir(folder, n); ++n) {
        if (join_path(path, sizeof path, folder, name) == 0) sys_remove(path);
    }
    return 0;
}

// A drive path is removed and 0 returned, whatever the removal gave. A name starting with a slash
// is not treated as rooted here; it is joined to every slot.
int dir_remove(const char *name)
{
    char path[1024];
    if (is_drive_path(name)) {
        sys_remove(name);
        return 0;
    }
    if (has_dir_prefix(name)) {
        if (!slot_path(path, sizeof path, dir_index(name[0]), name + 2)) return 1;
        return sys_remove(path);
    }
    return remove_in_dirs(name);
}

// Like dir_remove but with no search: a plain name is removed relative to the current directory.
int remove_dir_name(const char *name)
{
    char path[1024];
    if (has_dir_prefix(name)) {
        if (!slot_path(path, sizeof path, dir_index(name[0]), name + 2)) return 1;
        return sys_remove(path);
    }
    return sys_remove(name);
}

// Returns 1 only when a prefix was expanded: with slot 1 lib, 1:a.txt becomes lib\a.txt. A plain
// name is joined to the current directory but still returns 0. A drive path, a missing slot or a
// path that does not fit leaves name as it was.
int resolve_dir_name(char *name, size_t size)
{
    char path[1024];
    if (is_drive_path(name)) return 0;
    if (has_dir_prefix(name)) {
        if (!slot_path(path, sizeof path, dir_index(name[0]), name + 2)) return 0;
        copy_bounded(name, size, path);
        return 1;
    }
    char cwd[dir_path_size];
    if (host_getcwd(cwd, sizeof cwd) != 0 || join_path(path, sizeof path, cwd, name) != 0) return 0;
    copy_bounded(name, size, path);
    return 0;
}

namespace {

bool opens_for_reading(const char *path)
{
    FILE *fp = sys_fopen(path, "r");
    if (fp == nullptr) return false;
    fclose(fp);
    return true;
}

// locate_file, the path it opened left in path.
int locate_opened(char *out, size_t size, const char *name, char *path, size_t path_size)
{
    // Results: 0 found, 2 drive path not readable, 3 prefixed path not readable, 4 no such slot or
    // path too long, 5 empty folder, 6 no slot left.
    if (is_drive_path(name)) {
        copy_bounded(out, size, name);
        copy_bounded(path, path_size, name);
        return opens_for_reading(name) ? 0 : 2;
    }
    if (has_dir_prefix(name)) {
        copy_bounded(out, size, name);
        if (!slot_path(path, path_size, dir_index(name[0]), name + 2)) return 4;
        return opens_for_reading(path) ? 0 : 3;
    }
    for (int n = 0;; ++n) {
        char folder[dir_path_size];
        if (!get_proj_dir(folder, n)) return 6;
        if (folder[0] == '\0') return 5;
        if (join_path(path, path_size, folder, name) != 0 || !opens_for_reading(path)) continue;
        // A folder starting with a dot, such as the "." slot used without a project, gives the
        // bare name. Any other folder gives the slot's prefix, so a hit in slot 11 gives b:name.
        if (folder[0] == '.') copy_bounded(out, size, name);
        else format_text(out, size, "%c:%s", dir_char(n), name);
        return 0;
    }
}

}  // namespace

int locate_file(char *out, size_t size, const char *name)
{
    char path[1024];
    return locate_opened(out, size, name, path, sizeof path);
}

// Once locate_opened succeeds, the file part of out takes the spelling found on disk. This happens
// only when that spelling has the same length and out has no backslash, so readme.txt may become
// README.TXT. A failed search keeps out and still returns 0.
int locate_file_as_spelled(char *out, size_t size, const char *name)
{
    char path[1024], found[dir_path_size];
    const int r = locate_opened(out, size, name, path, sizeof path);
    if (r != 0) return r;
    const intptr_t search = host_find_first(path, found, sizeof found);
    if (search == -1) return 0;
    host_find_close(search);
    // Only the spelling may differ: a name with a folder in it stays as it is.
    char *file = has_dir_prefix(out) ? out + 2 : out;
    if (strlen(found) == strlen(file) && sjis_find(file, "\\") == nullptr) {
        copy_bounded(file, size - static_cast<size_t>(file - out), found);
    }
    return 0;
}

// Returns 1 when the full path left in out opens. A prefixed name whose slot is missing gives the
// bare name and 0. The "." slot is replaced by the current directory, so out holds a full path.
int find_in_dirs(char *out, size_t size, const char *name, const char *hint)
{
    char folder[dir_path_size];
    if (has_dir_prefix(name)) {
        if (!get_proj_dir(folder, dir_index(name[0]))) {
            copy_bounded(out, size, name + 2);
            return 0;
        }
        if (same_text(folder, ".") && host_getcwd(folder, sizeof folder) != 0) copy_bounded(folder, sizeof folder, ".");
        join_path(out, size, folder, name + 2);
        return opens_for_reading(out) ? 1 : 0;
    }
    // Without a prefix, the search starts at the hint's slot, so hint 3:x skips slots 0 to 2. When
    // nothing opens, out keeps the first joined path.
    const int first = hint != nullptr && has_dir_prefix(hint) ? dir_index(hint[0]) : 0;
    char path[1024];
    out[0] = '\0';
    for (int n = first; get_proj_dir(folder, n); ++n) {
        if (join_path(path, sizeof path, folder, name) != 0) continue;
        if (out[0] == '\0') copy_bounded(out, size, path);
        if (opens_for_reading(path)) {
            copy_bounded(out, size, path);
            return 1;
        }
    }
    return 0;
}
