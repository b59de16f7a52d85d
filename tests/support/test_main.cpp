// The main of the test programs built by vok_test: GoogleTest's cases, run in
// a work folder of the program's own (work_folder.h).
#include "work_folder.h"

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return test_support::run_tests_in_work_folder(argc > 0 ? argv[0] : "test");
}
