// Parameter settings, registry lookups, editor options and openers (see params.h).
#include "shell/params.h"

#include <cstdlib>
#include <cstring>

#include "shell/dirs.h"
#include "shell/launcher.h"
#include "shell/msgbox.h"
#include "shell/sjis.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "shell/winmsg.h"

// Holds the parameter values read from "vokparameter.dat" in the home folder, together with the
// lookups and command builders that use them. param_keys ties each key to either an int or a
// param_size text buffer. read_parameters parses "key = value" lines into them through
// find_param_key, and write_parameters rewrites the file through a temporary one. The find_
// functions derive program paths from registry values. The editor-option functions check and fill
// a pattern holding %d (a line number) and %s (a name), and the openers build quoted command lines
// from the stored paths and run them with exec_wait.
int category_wide;
int category_font;
int object_wide;
char editor[param_size];
char option[param_size] = "/j%d";
char option2[param_size] = "/j%d";
char explorer[param_size];
char excel[param_size];
char folder[param_size];

const char homepage_address[] = "https://voktavir.example.jp/";

// Each entry has exactly one of number or text set; apply_line writes through number when it is
// set, otherwise into text.
const param_key param_keys[param_key_count] = {
    {"category_wide", &category_wide, nullptr}, {"category_font", &category_font, nullptr},
    {"object_wide", &object_wide, nullptr},     {"editor", nullptr, editor},
    {"option", nullptr, option},                {"option2", nullptr, option2},
    {"explorer", nullptr, explorer},            {"excel", nullptr, excel},
    {"folder", nullptr, folder},
};

const param_key *find_param_key(const char *key)
{
    for (const param_key &k : param_keys) {
        if (strcmp(k.key, key) == 0) return &k;
    }
    return nullptr;
}

namespace {

// Removes a pair of enclosing quotes q and trims again.
void unquote(char *s, char q)
{
    const size_t len = strlen(s);
    // Only a matching pair at both ends is removed: "\"a b\"" becomes "a b", while "\"a" is left
    // as it is.
    if (len >= 2 && s[0] == q && s[len - 1] == q) {
        s[len - 1] = '\0';
        memmove(s, s + 1, len - 1);
        trim_blanks(s);
    }
}

void apply_line(char *line)
{
    char *p = line + strspn(line, " \t");
    const size_t key_len = strcspn(p, " \t=");
    char key[100];
    if (key_len == 0 || key_len >= sizeof key) return;
    memcpy(key, p, key_len);
    key[key_len] = '\0';
    p += key_len;
    p += strspn(p, " \t");
    // Exactly one '=' must follow the key: "a = 1" is applied, while "a == 1" and "a 1" are
    // ignored. So are unknown keys and keys of 100 bytes or more.
    const size_t ops = strspn(p, "=");
    if (ops != 1) return;
    char *value = p + 1;
    trim_blanks(value);
    // Double quotes are removed before single ones, so a value written as "'x'" ends up as x.
    unquote(value, '"');
    unquote(value, '\'');
    const param_key *k = find_param_key(key);
    if (k == nullptr) return;
    // Numbers go through atoi, so a non-numeric value sets 0; text is cut to param_size bytes.
    if (k->number != nullptr) *k->number = atoi(value);
    else copy_bounded(k->text, param_size, value);
}

}  // namespace

int read_parameters()
{
    // Only these three are cleared before reading. The others keep their current values, or their
    // initial patterns, when the file or their key is absent.
    editor[0] = '\0';
    explorer[0] = '\0';
    folder[0] = '\0';
    FILE *fp = home_fopen("vokparameter.dat", "r");
    if (fp == nullptr) return 0;
    char line[1000];
    bool line_start = true;
    while (read_line(line, sizeof line, fp) != nullptr) {
        const bool whole = strchr(line, '\n') != nullptr;
        line[strcspn(line, "\n")] = '\0';
        // After a chunk without a newline, line_start is false, so the later chunks of a line
        // longer than 999 bytes are never parsed as lines of their own.
        if (line_start) apply_line(line);  // the rest of a longer line is skipped
        line_start = whole;
    }
    fclose(fp);
    return 0;
}

int write_parameters(const char *const keys[], const char values[][param_size], int count)
{
    const int rc = enter_home();
    if (rc != 0) return rc;
    FILE *fp = home_fopen("vokparameter.$$$", "w");
    int result = 1;
    if (fp != nullptr) {
        bool ok = true;
        // Each pair is written as "key<TAB>=<TAB>value", which apply_line reads back; writing
        // stops at the first failed fprintf.
        for (int i = 0; i < count && ok; ++i) ok = fprintf(fp, "%s\t=\t%s\n", keys[i], values[i]) >= 0;
        ok = close_written(fp) && ok;
        // The outcome of the write is passed to home_replace. The result is 1 when the temporary
        // file could not be opened or the replace did not report 0.
        result = home_replace("vokparameter.dat", "vokparameter.$$$", ok) == 0 ? 0 : 1;
    }
    // A failure to leave the home folder overrides every other result with -7.
    return leave_home() == 0 ? result : -7;
}

int program_from_value(char *buf, size_t size, const char *value, const char *program, bool drop_quote)
{
    // The last backslash, found as a whole Shift JIS character, ends the folder part. With
    // drop_quote, the value "\"C:\\A\\b.exe\" \"%1\"" gives "C:\\A\\" followed by program. A value
    // with no backslash returns 1.
    const char *slash = sjis_find_last(value, "\\");
    if (slash == nullptr) return 1;
    const char *start = drop_quote && value[0] == '"' ? value + 1 : value;
    char path[param_size];
    format_text(path, sizeof path, "%.*s%s", static_cast<int>(slash + 1 - start), start, program);
    copy_bounded(buf, size, path);
    return 0;
}

int find_iexplore(char *buf)
{
    // Only whether the key can be read is checked; the returned path is fixed and does not come
    // from the registry.
    if (host_reg_read(0, "CLSID\\{FBF23B42-E3F0-101B-8488-00AA003E56F8}\\DefaultIcon", nullptr, nullptr, 0) != 0) {
        return 1;
    }
    copy_bounded(buf, param_size, "c:\\Program Files\\Internet Explorer\\IEXPLORE.exe");
    return 0;
}

int find_excel(char *buf)
{
    char value[129];
    if (host_reg_read(1, "SOFTWARE\\Classes\\Applications\\EXCEL.EXE\\shell\\edit\\command", nullptr, value,
                      sizeof value) != 0) {
        return 1;
    }
    return program_from_value(buf, param_size, value, "excel.exe", true);
}

int find_hidemaru(char *buf)
{
    char value[129];
    if (host_reg_read(1, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hidemaru", "UninstallString",
                      value, sizeof value) != 0) {
        return 1;
    }
    return program_from_value(buf, param_size, value, "Hidemaru.exe", false);
}

int check_editor_option(const char *pattern)
{
    char seen[3] = "";
    int count = 0;
    for (const char *p = strchr(pattern, '%'); p != nullptr; p = strchr(p + 2, '%')) {
        // Returns -1 for any conversion other than %s or %d (including "%%" and a trailing %), for
        // a third placeholder, or for the same placeholder twice. Otherwise 0 means none, 1 only
        // %d, 2 only %s, 3 %s then %d, and 4 %d then %s; "/j%d" gives 1.
        if ((p[1] != 's' && p[1] != 'd') || count == 2) return -1;
        if (count == 1 && seen[0] == p[1]) return -1;
        seen[count++] = p[1];
    }
    if (count == 0) return 0;
    if (count == 1) return seen[0] == 'd' ? 1 : 2;
    return seen[0] == 's' ? 3 : 4;
}

int fill_editor_option(char *out, size_t size, const char *pattern, int line, const char *name)
{
    const int kind = check_editor_option(pattern);
    // Patterns without placeholders, and invalid ones, are copied unchanged.
    if (kind <= 0) {
        copy_bounded(out, size, pattern);
        return 0;
    }
    char number[16];
    format_text(number, sizeof number, "%d", line);
    char text[2048] = "";
    size_t used = 0;
    for (const char *p = pattern; *p != '\0' && used + 1 < sizeof text;) {
        if (p[0] == '%' && (p[1] == 'd' || p[1] == 's')) {
            copy_bounded(text + used, sizeof text - used, p[1] == 'd' ? number : name);
            used = strlen(text);
            p += 2;
        } else {
            text[used++] = *p++;
            text[used] = '\0';
        }
    }
    copy_bounded(out, size, text);
    return 0;
}

int fill_line_option(char *out, size_t size, const char *pattern, int line)
{
    // Only a pattern whose sole placeholder is %d is filled. Any pattern with %s is passed on
    // unchanged, so the empty name is never inserted.
    if (check_editor_option(pattern) != 1) {
        copy_bounded(out, size, pattern);
        return 0;
    }
    return fill_editor_option(out, size, pattern, line, "");
}

int open_excel_csv(win_handle owner)
{
    char cwd[dir_path_size];
    char path[dir_path_size + 16];
    // The file must be in the current directory; it is opened only to check that it exists.
    if (host_getcwd(cwd, sizeof cwd) != 0) return -3;
    join_path(path, sizeof path, cwd, "excel.csv");
    FILE *fp = sys_fopen(path, "r");
    if (fp == nullptr) {
        char text[dir_path_size + 64];
        format_text(text, sizeof text, "%sが見つかりません", path);
        // msg_box_once turns this into a beep and a CODE line when another box is open.
        msg_box_once(owner, text, msg_caption_text, MB_ICONHAND);
        return 1;
    }
    fclose(fp);
    char command[launch_size];
    if (format_text(command, sizeof command, "\"%s\" \"%s\"", excel, path) != 0) return -3;
    return exec_wait(command, 0);
}

int open_file_url(win_handle owner, const char *name)
{
    (void)owner;
    char dir[dir_path_size];
    const char *file = name;
    // A name with a slot prefix takes that slot's folder and drops its two prefix characters. Any
    // other name is taken relative to the current directory.
    if (has_dir_prefix(name)) {
        get_proj_dir(dir, dir_index(name[0]));
        file = name + 2;
    } else if (host_getcwd(dir, sizeof dir) != 0) {
        return -3;
    }
    char command[launch_size];
    if (format_text(command, sizeof command, "\"%s\" file:///%s\\%s", explorer, dir, file) != 0) return -3;
    return exec_wait(command, 0);
}

int open_homepage(win_handle owner)
{
    (void)owner;
    char command[launch_size];
    format_text(command, sizeof command, "\"%s\" %s", explorer, homepage_address);
    return exec_wait(command, 0);
}
