// The test programs' work folder: the cases run in a new folder of the
// program's own under the temporary folder, whatever folder it started in,
// removed after a green run; a death test's child, which starts anew in the
// folder the program started in, goes to the work folder of its case.  The
// folder is read as the cases begin, before any case changes folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/work_folder.h"

namespace {

namespace fs = std::filesystem;

fs::path folder_at_start;

class FolderAtStart : public testing::Environment {
public:
    void SetUp() override { folder_at_start = fs::current_path(); }
};

testing::Environment *const folder_at_start_reader = testing::AddGlobalTestEnvironment(new FolderAtStart);

void set_variable(const char *name, const std::string &value)
{
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

TEST(WorkFolder, CasesRunInAFolderOfTheProgramsOwnUnderTheTemporaryFolder)
{
    ASSERT_FALSE(folder_at_start.empty());
    fs::path temporary = fs::temp_directory_path();
    if (!temporary.has_filename()) temporary = temporary.parent_path();  // a trailing separator
    EXPECT_EQ(folder_at_start.parent_path(), temporary) << folder_at_start.string();
    EXPECT_NE(folder_at_start, fs::path(test_support::start_folder())) << folder_at_start.string();
    EXPECT_EQ(folder_at_start.filename().string().rfind("shell_test-", 0), 0u) << folder_at_start.string();
}

// The program run again on one passing case, its temporary folder a scratch
// folder of this case: nothing of its work folder is left there.
TEST(WorkFolder, AGreenRunLeavesNoFolderBehind)
{
    const fs::path scratch = fs::current_path() / "temporary";
    ASSERT_TRUE(fs::create_directory(scratch));
    fs::path program = testing::internal::GetArgvs()[0];
    if (program.is_relative()) program = fs::path(test_support::start_folder()) / program;
    const char *const names[] = {"TMPDIR", "TMP", "TEMP"};
    std::string saved[3];
    for (int i = 0; i < 3; ++i) {
        const char *old = std::getenv(names[i]);
        saved[i] = old != nullptr ? old : "";
        set_variable(names[i], scratch.string());
    }
    const std::string command = "\"" + program.string() +
                                "\" --gtest_filter=WorkFolder.CasesRunInAFolderOfTheProgramsOwnUnderTheTemporaryFolder";
    const int rc = std::system(command.c_str());
    for (int i = 0; i < 3; ++i) set_variable(names[i], saved[i]);
    EXPECT_EQ(0, rc) << command;
    EXPECT_TRUE(fs::is_empty(scratch)) << fs::directory_iterator(scratch)->path().string();
}

// A death test's child runs the program anew (on Windows always; here in
// the threadsafe style too), from the folder the program started in: it is
// sent to the work folder, where its case reads and writes.
TEST(WorkFolder, ADeathTestsChildRunsInTheWorkFolder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char *const work = std::getenv("VOK_TEST_WORK");
    ASSERT_NE(nullptr, work);
    EXPECT_EXIT(std::exit(fs::equivalent(fs::current_path(), work) ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
