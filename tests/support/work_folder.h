// The work folder of a test program: its cases run in a folder of the
// program's own, made under the temporary folder (TMPDIR) at start, whatever
// folder the program is started from.  The folder is removed at the end when
// every case passed; after a failure it stays, and its path is printed.
// What a later step reads (screenshots, built files) goes to the kept folder.
#ifndef VOK_TESTS_SUPPORT_WORK_FOLDER_H
#define VOK_TESTS_SUPPORT_WORK_FOLDER_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace test_support {

inline int process_id()
{
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// A new empty folder "<program>-<process>-<n>" under the temporary folder;
// an empty path when none could be made.
inline std::filesystem::path make_work_folder(const char *argv0)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return {};
    const std::string stem = fs::path(argv0).stem().string();
    for (int n = 0; n < 1000; ++n) {
        fs::path dir = base / (stem + "-" + std::to_string(process_id()) + "-" + std::to_string(n));
        if (fs::create_directory(dir, ec))
            return dir;
        if (ec)
            return {};
    }
    return {};
}

// The folder the program was started in (set by run_tests_in_work_folder).
inline std::string &start_folder()
{
    static std::string folder;
    return folder;
}

// Where a case leaves what a later step reads: the folder the program was
// started in when VOK_KEEP_OUTPUT is set (CTest sets it for the programs whose
// screenshots or files are read afterwards), else the work folder, removed
// with it.
inline std::string kept_folder()
{
    return std::getenv("VOK_KEEP_OUTPUT") != nullptr && !start_folder().empty() ? start_folder() : ".";
}

// Runs every case (GoogleTest initialised) in a new work folder; the result
// of RUN_ALL_TESTS, or 2 when no work folder could be made.  A death test's
// child, which runs the program again on Windows, goes to the work folder of
// the case that started it (VOK_TEST_WORK).
inline int run_tests_in_work_folder(const char *argv0)
{
    namespace fs = std::filesystem;
    const char *const work_variable = "VOK_TEST_WORK";
    std::error_code ec;
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
        const char *parent_work = std::getenv(work_variable);
        if (parent_work != nullptr)
            fs::current_path(parent_work, ec);
        return RUN_ALL_TESTS();
    }
    const fs::path work = make_work_folder(argv0);
    start_folder() = fs::current_path(ec).string();
    if (!work.empty())
        fs::current_path(work, ec);
    if (work.empty() || ec) {
        std::fprintf(stderr, "test: no work folder could be made under the temporary folder\n");
        return 2;
    }
#ifdef _WIN32
    _putenv_s(work_variable, work.string().c_str());
#else
    setenv(work_variable, work.string().c_str(), 1);
#endif
    const int rc = RUN_ALL_TESTS();
    fs::current_path(work.parent_path(), ec);
    if (rc == 0)
        fs::remove_all(work, ec);
    if (rc != 0 || ec)
        std::fprintf(stderr, "test: the work folder stays: %s\n", work.string().c_str());
    return rc;
}

}  // namespace test_support

#endif
