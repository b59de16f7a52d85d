// The sample application of the Win32 check, generated natively from its
// form files: the same bytes as the expected sources, each with its header
// merged in and no header left.  The structure files that the project ships
// beside the sample forms, which PROPERTY lists a box's members from.
#include <filesystem>

#include "forms/formfile.h"
#include "forms/kinds.h"
#include "forms/para.h"
#include "forms/readers.h"
#include "generators/defs.h"
#include "tests/generators/gen_fixture.h"

namespace {

class GenSamples : public GenTest {};

TEST_F(GenSamples, TheSampleFormsGiveTheExpectedSources)
{
    const std::string samples = std::string(VOK_GEN_FIXTURES) + "/../samples";
    for (const char *form : {"sample", "swin1", "swin2", "swin3", "smenu1"}) {
        SCOPED_TRACE(form);
        std::filesystem::copy_file(samples + "/" + form + ".f", std::string("g0/") + form + ".f");
    }
    for (const char *form : {"sample", "swin1", "swin2", "swin3", "smenu1"}) {
        SCOPED_TRACE(form);
        forms_reset_all();
        generators_reset_all();
        form_alloc();
        ASSERT_EQ(0, load_form((std::string(form) + ".f").c_str()));
        clear_defs();
        read_defs((std::string(form) + ".R").c_str());
        EXPECT_EQ(0, gen_source((std::string(form) + ".c").c_str(), (std::string(form) + ".h").c_str()));
        EXPECT_EQ("", box_texts());
        expect_fixture(std::string("win32/") + form + ".c", got(std::string(form) + ".c"));
        EXPECT_FALSE(exists(std::string(form) + ".h"));
    }
}

// Every kind that the sample forms use and the project defines (the
// generators' kinds, the controls and the WORK tree's kinds) has its
// structure file beside the forms, and it names every field that a sample
// box of the kind fills.  A user's kinds (handler procedures, window forms)
// are the user's to describe; the function trees' kinds share BOX.S.
TEST_F(GenSamples, EveryKindOfTheSampleFormsHasItsStructureFile)
{
    const std::string root = std::string(VOK_GEN_FIXTURES) + "/../../../samples";
    int checked = 0;
    for (const char *folder : {"", "/x"}) {
        std::filesystem::remove_all("g0");
        std::filesystem::create_directory("g0");
        for (const auto &entry : std::filesystem::directory_iterator(root + folder)) {
            if (!entry.is_regular_file()) continue;
            std::filesystem::copy_file(entry.path(), "g0" / entry.path().filename());
            // Windows opens "COMMENT.S" as "COMMENT.s" too (there it is the same file).
            const std::filesystem::path lower = ("g0" / entry.path().filename()).replace_extension(".s");
            if (entry.path().extension() == ".S" && !std::filesystem::exists(lower)) {
                std::filesystem::copy_file(entry.path(), lower);
            }
        }
        for (const auto &entry : std::filesystem::directory_iterator("g0")) {
            if (entry.path().extension() != ".f") continue;
            const std::string form = entry.path().filename().string();
            SCOPED_TRACE(form);
            forms_reset_all();
            form_alloc();
            ASSERT_EQ(0, load_form(form.c_str()));
            ASSERT_LT(form_sta, form_num);
            for (int i = form_sta; i < form_num; ++i) {
                const char *kind = box_table[i].kind;
                if (kind_in(kind, tree_kinds) || (is_user_kind(kind) != 0 && !kind_in(kind, reserved_kinds) &&
                                                  !kind_in(kind, control_kinds))) {
                    continue;
                }
                SCOPED_TRACE(kind);
                char kind_file[100], file[300];
                ASSERT_EQ(0, struct_kind_file(kind_file, sizeof kind_file, kind));
                const int members = walk_struct_members(kind_file, box_table[i].name, file, sizeof file,
                                                        [](const char *, const char *, void *) {}, nullptr);
                EXPECT_LE(0, members) << file << " missing";
                int fields = 0;
                for (char field[300]; get_para(field, sizeof field, i, fields), field[0] != '\0';) ++fields;
                if (strcmp(kind, "TAG") != 0) {
                    EXPECT_LE(fields, members) << file << " names fewer members than box " << box_table[i].name << " fills";
                }
                ++checked;
            }
        }
    }
    EXPECT_LT(50, checked);
}

}  // namespace
