// The test programs' work folder: the cases run in a new folder of the
// program's own under the temporary folder, whatever folder it started in.
// The folder is read as the cases begin, before any case changes folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/work_folder.h"

namespace {

namespace fs = std::filesystem;

fs::path folder_at_start;

class FolderAtStart : public testing::Environment {
public:
    void SetUp() override { folder_at_start = fs::current_path(); }
};

testing::Environment *const folder_at_start_reader = testing::AddGlobalTestEnvironment(new FolderAtStart);

TEST(WorkFolder, CasesRunInAFolderOfTheProgramsOwnUnderTheTemporaryFolder)
{
    ASSERT_FALSE(folder_at_start.empty());
    fs::path temporary = fs::temp_directory_path();
    if (!temporary.has_filename()) temporary = temporary.parent_path();  // a trailing separator
    EXPECT_EQ(folder_at_start.parent_path(), temporary) << folder_at_start.string();
    EXPECT_NE(folder_at_start, fs::path(test_support::start_folder())) << folder_at_start.string();
    EXPECT_EQ(folder_at_start.filename().string().rfind("shell_test-", 0), 0u) << folder_at_start.string();
}

}  // namespace
