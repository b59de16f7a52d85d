// The path mapping of the C library's file calls: folders written the Windows
// way open, and the second byte of ソ, 表 or 予 stays part of its character.
#include <cstdio>
#include <string>

#include "shell/sysfile.h"
#include "tests/shell/shell_fixture.h"

namespace {

using SysFile = folder_test;

TEST_F(SysFile, FoldersOpenAndSecondBytesStayInTheirNames)
{
    const struct {
        const char *folder, *file;
    } cases[] = {
        {"plain", "a.c"},
        {"ソース", "表示.c"},
        {"予算", "予.vok"},
        {"能力", "ソ"},
    };
    for (const auto &c : cases) {
        fixture::make_dir(c.folder);
        const std::string path = std::string(c.folder) + "\\" + c.file;
        const std::string moved = std::string(c.folder) + "\\表" + c.file;
        FILE *fp = sys_fopen(path.c_str(), "w");
        ASSERT_NE(fp, nullptr) << path;
        fputs("x\n", fp);
        fclose(fp);
        EXPECT_EQ("x\n", fixture::read_file(path)) << path;
        EXPECT_EQ(0, sys_rename(path.c_str(), moved.c_str())) << path;
        EXPECT_FALSE(fixture::exists(path)) << path;
        EXPECT_EQ(0, sys_remove(moved.c_str())) << moved;
        EXPECT_FALSE(fixture::exists(moved)) << moved;
    }
}

}  // namespace
