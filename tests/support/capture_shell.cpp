// Shell services of the capture host (see capture_shell.h).
#include "tests/support/capture_shell.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <dirent.h>
#include <fnmatch.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "shell/host.h"
#include "shell/sjis.h"

namespace capture {

// The folder each drive letter stands for, index 0 for A through 25 for Z; an empty entry makes
// host_chdrive fail for that drive.
std::string drive_root[26];
// One record per host_start_process call, in call order, kept even when the start is scripted to
// fail.
std::vector<started_process> processes;
int process_error;
// Rows keyed "<root>|<key>|<value>", the form host_reg_read builds its lookups in.
std::map<std::string, std::string> registry;
int find_calls;
// Nonzero makes every host_rename_over call fail before any file is touched.
int rename_error;
// How many of the next host_copy_file calls fail; each failing call uses up one.
int copy_failures;
int copy_calls;

#ifndef _WIN32
namespace {

// The open searches of the native build: a handle is an index here, and each entry holds the names
// still to be returned, sorted descending so that back() is the next one.
std::vector<std::vector<std::string>> searches;

// The native form of a Windows path: drive letter mapped, "\\" as "/".
std::string native_path(const char *path)
{
    std::string p(path);
    if (p.size() >= 2 && isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        // The letter may be lower case. With drive_root[2] set to "/tmp/w", "c:\a\b.txt" becomes
        // "/tmp/w/\a\b.txt" here and "/tmp/w//a/b.txt" after the loop below.
        p = drive_root[toupper(static_cast<unsigned char>(p[0])) - 'A'] + "/" + p.substr(2);
    }
    for (char *c = sjis_find(&p[0], "\\"); c != nullptr; c = sjis_find(c + 1, "\\")) *c = '/';  // not ソ's second byte
    return p;
}

}  // namespace
#endif

void reset_shell()
{
    for (auto &root : drive_root) root.clear();
    processes.clear();
    process_error = 0;
    registry.clear();
    find_calls = 0;
    rename_error = 0;
    // A negative limit puts the soft file-size limit back at the hard maximum, so writes from one
    // test never fail in the next.
    fail_writes_past(-1);
    copy_failures = 0;
    copy_calls = 0;
#ifndef _WIN32
    // Clearing drops every handle, so a handle kept from an earlier test gets -1 from
    // host_find_next through its bounds check.
    searches.clear();
#endif
}

// Returns whether the new limit is in force; the Windows build never sets one and always answers
// false.
bool fail_writes_past(long bytes)
{
#ifdef _WIN32
    (void)bytes;
    return false;
#else
    // A write past the limit then fails with EFBIG instead of raising SIGXFSZ.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    // Only the soft limit changes and the hard limit stays, which is what lets a later call with
    // -1 lift it again. With 4096, a write that would take a file past 4096 bytes fails.
    limit.rlim_cur = bytes < 0 ? limit.rlim_max : static_cast<rlim_t>(bytes);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
#endif
}

}  // namespace capture

using namespace capture;

#ifdef _WIN32
// Under Wine the tests use the real drives, folders and searches.
int host_chdrive(int drive) { return _chdrive(drive); }

int host_chdir(const char *path) { return _chdir(path) == 0 ? 0 : -1; }

int host_getcwd(char *buf, int size) { return _getcwd(buf, size) != nullptr ? 0 : -1; }

intptr_t host_find_first(const char *pattern, char *name, int size)
{
    ++find_calls;
    _finddata_t found;
    const intptr_t search = _findfirst(pattern, &found);
    // On no match, name is left as it was and the caller gets -1.
    if (search != -1) snprintf(name, static_cast<size_t>(size), "%s", found.name);
    return search;
}

int host_find_next(intptr_t search, char *name, int size)
{
    _finddata_t found;
    if (_findnext(search, &found) != 0) return -1;
    snprintf(name, static_cast<size_t>(size), "%s", found.name);
    return 0;
}

void host_find_close(intptr_t search) { _findclose(search); }

int host_rename_over(const char *from, const char *to)
{
    if (rename_error != 0) return -1;
    // The C library's rename on Windows does not replace an existing target, so the target goes
    // first; a missing target makes remove fail, and that is ignored.
    remove(to);
    return rename(from, to) == 0 ? 0 : -1;
}
#else
int host_chdrive(int drive)
{
    // Drive 1 is A; 0, anything past 26, or a letter with no folder gives -1.
    if (drive < 1 || drive > 26 || drive_root[drive - 1].empty()) return -1;
    return chdir(drive_root[drive - 1].c_str()) == 0 ? 0 : -1;
}

int host_chdir(const char *path) { return chdir(native_path(path).c_str()) == 0 ? 0 : -1; }

int host_getcwd(char *buf, int size) { return getcwd(buf, static_cast<size_t>(size)) != nullptr ? 0 : -1; }

intptr_t host_find_first(const char *pattern, char *name, int size)
{
    ++find_calls;
    std::string p = native_path(pattern);
    // A pattern with no slash searches the current folder.
    std::string dir = ".";
    const size_t slash = p.rfind('/');
    if (slash != std::string::npos) {
        dir = p.substr(0, slash);
        p = p.substr(slash + 1);
    }
    std::vector<std::string> names;
    struct stat st;
    if (!p.empty() && p.find_first_of("*?[") == std::string::npos && stat((dir + "/" + p).c_str(), &st) == 0) {
        // a plain name that exists as written is the one file a case-blind
        // file system holds under it: no need to read the whole folder
        snprintf(name, static_cast<size_t>(size), "%s", p.c_str());
        // An empty list is stored, so the first host_find_next on this handle returns -1.
        searches.push_back(names);
        return static_cast<intptr_t>(searches.size() - 1);
    }
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            // the program's patterns have no escapes (the second byte of 予 is a backslash)
            if (fnmatch(p.c_str(), e->d_name, FNM_CASEFOLD | FNM_NOESCAPE) == 0) names.push_back(e->d_name);
        }
        closedir(d);
    }
    // No match takes no search slot and gives -1, as _findfirst does.
    if (names.empty()) return -1;
    std::sort(names.begin(), names.end());
    // Sorted descending so that pop_back hands out names in ascending order: matches "b", "a", "c"
    // are stored c, b, a and come out as "a", then "b", then "c".
    std::reverse(names.begin(), names.end());
    snprintf(name, static_cast<size_t>(size), "%s", names.back().c_str());
    names.pop_back();
    searches.push_back(names);
    return static_cast<intptr_t>(searches.size() - 1);
}

int host_find_next(intptr_t search, char *name, int size)
{
    if (search < 0 || static_cast<size_t>(search) >= searches.size()) return -1;
    auto &names = searches[static_cast<size_t>(search)];
    if (names.empty()) return -1;
    snprintf(name, static_cast<size_t>(size), "%s", names.back().c_str());
    names.pop_back();
    return 0;
}

void host_find_close(intptr_t search)
{
    // Emptied rather than erased, so the indices of later searches stay valid.
    if (search >= 0 && static_cast<size_t>(search) < searches.size()) searches[static_cast<size_t>(search)].clear();
}

int host_rename_over(const char *from, const char *to)
{
    if (rename_error != 0) return -1;
    // The POSIX rename already replaces an existing target, so nothing is removed first.
    return rename(native_path(from).c_str(), native_path(to).c_str()) == 0 ? 0 : -1;
}

#endif

// The C++ library's copy; a scripted failure leaves the target untouched.
int host_copy_file(const char *from, const char *to, int fail_if_exists)
{
    // Counted before the scripted failure, so calls that fail are counted too.
    ++copy_calls;
    if (copy_failures > 0) {
        --copy_failures;
        return -1;
    }
#ifdef _WIN32
    const std::string source(from), target(to);
#else
    const std::string source = native_path(from), target = native_path(to);
#endif
    // A plain byte copy: the Windows library's copy_file does not overwrite
    // reliably under Wine.
    std::error_code error;
    // When the existence check itself fails, exists reports false and the copy goes on.
    if (fail_if_exists != 0 && std::filesystem::exists(target, error)) return -1;
    std::ifstream in(source, std::ios::binary);
    // A missing source fails before the target is opened, so the target is not created or
    // truncated.
    if (!in) return -1;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // Streaming an empty source would insert no characters and set failbit on out, so an empty
    // file is only opened and truncated, and the copy still succeeds.
    if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    // A write cut short, for example by fail_writes_past, turns up here as -1.
    return out.good() ? 0 : -1;
}

int host_start_process(const char *exe, char *cmdline, char *error_text, int size)
{
    processes.push_back({exe, cmdline});
    if (process_error != 0) snprintf(error_text, static_cast<size_t>(size), "%s", "no such program");
    return process_error;
}

int host_reg_read(int root, const char *key, const char *value, char *buf, int size)
{
    // For root 1 and key "Soft\X" the prefix is "1|Soft\X|".
    const std::string prefix = std::to_string(root) + "|" + key + "|";
    // Size 0 only asks whether the key holds any value at all: 0 as soon as one row starts with
    // the prefix, 1 when none does.
    if (size == 0) {
        for (const auto &row : registry) {
            if (row.first.compare(0, prefix.size(), prefix) == 0) return 0;
        }
        return 1;
    }
    // A null value name looks up the row whose key ends right after the prefix.
    const auto row = registry.find(prefix + (value != nullptr ? value : ""));
    if (row == registry.end()) return 1;
    snprintf(buf, static_cast<size_t>(size), "%s", row->second.c_str());
    return 0;
}
