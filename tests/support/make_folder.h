// A folder made for a test under a name in the program's code page: the C
// library's call, since std::filesystem on Windows takes a narrow name as
// UTF-8 and would not make 予算 from its code-page-932 bytes.
#ifndef VOK_TESTS_SUPPORT_MAKE_FOLDER_H
#define VOK_TESTS_SUPPORT_MAKE_FOLDER_H

#include <string>

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

namespace test_support {

inline void make_folder(const std::string &name)
{
#ifdef _WIN32
    _mkdir(name.c_str());
#else
    mkdir(name.c_str(), 0700);
#endif
}

}  // namespace test_support

#endif
