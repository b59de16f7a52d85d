// The release check of moves against the walk as it reads: 100,000 random
// forms of every family (relmove_walk.h) from a seed, each difference printed
// with its smallest form; the same forms again with the code's walk
// replaying every visit it can from the first step; one in ten of them with a
// ladder below box 0 that takes any plain walk past its steps; and the size
// walks of a form in a hundred of them (up to the steps a move may take);
// exits non-zero on any difference.
// Arguments: the number of forms and the seed (100000 and 1 by default);
// with a third, "placed", it only prints how the placement from the links
// differs from the walk when forced on the forms of no cycle (the walk never
// replays, a ladder of 17 rungs below box 0), and how many of the same forms
// the walk that replays still leaves for the placement and how many of those
// differ, which fails nothing.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/forms/relmove_walk.h"

namespace {

// The steps the walk as it reads may take on the grown forms: far more than
// the code's walk may take plainly.
const long grown_step_cap = 20000000;

// Compares forms forms from seed, the model moving each as how says, and
// prints the figures under title; the differences.
long check_forms(const char *title, unsigned seed, long forms, relmove_walk::model_move how, long step_cap = relmove_read_steps_min,
                 int grown = 0)
{
    const relmove_walk::tally t = relmove_walk::compare_forms(seed, forms, step_cap, how, grown);
    long differ = 0;
    printf("%s, seed %u: family, forms tried, compared (the walk ended), differences, cut cycles, placed from the "
           "links\n",
           title, seed);
    for (int fam = 0; fam < relmove_walk::family_count; ++fam) {
        printf("  %-10s %7ld %7ld %5ld %5ld %7ld\n", relmove_walk::family_name(fam), t.tried[fam], t.compared[fam],
               t.differ[fam], t.cut[fam], t.placed[fam]);
        differ += t.differ[fam];
    }
    for (const std::string &d : t.differences) printf("differs (%s): %s\n", title, d.c_str());
    return differ;
}

}  // namespace

int main(int argc, char **argv)
{
    const long forms = argc > 1 ? atol(argv[1]) : 100000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(atol(argv[2])) : 1;
    capture::reset();
    code_out_hwnd = capture::new_edit();
    if (argc > 3 && strcmp(argv[3], "placed") == 0) {
        check_forms("relmove placed from the links past the plain walk's steps (a ladder of 17 rungs below box 0)",
                    seed, forms, relmove_walk::model_move{17, LONG_MAX, false});
        check_forms("relmove past the plain walk's steps, replaying (the same forms)", seed, forms,
                    relmove_walk::model_move{17, LONG_MAX, true, true});
        return 0;
    }
    if (argc > 3 && strcmp(argv[3], "grown") == 0) {
        check_forms("relmove ladders of 8-19 rungs and grids of 5x5 to 10x10 boxes, as the code moves them", seed, forms,
                    relmove_walk::model_move{}, grown_step_cap, 3);
        return 0;
    }
    long differ = check_forms("relmove check", seed, forms, relmove_walk::model_move{});
    differ += check_forms("relmove check, every visit replayed", seed, forms, relmove_walk::model_move{0, 0});
    differ += check_forms("relmove check past the plain walk's steps (a ladder of 17 rungs below box 0)", seed,
                          forms / 10, relmove_walk::model_move{17, LONG_MAX});
    const relmove_walk::size_tally sizes =
        relmove_walk::compare_size_forms(seed, static_cast<int>(forms / 100), relmove_size_step_max, 20000);
    printf("relmove check of size walks: %d resizes compared, %d with cycles, %d walking over 20,000 boxes, "
           "%d differences\n",
           sizes.compared, sizes.cyclic, sizes.long_walks, sizes.differ);
    for (const std::string &d : sizes.differences) printf("differs: %s\n", d.c_str());
    differ += sizes.differ;
    printf("relmove check: %ld forms moved (and again replayed, a tenth of them with a ladder below) and %ld resized "
           "in both link orders, %ld differences\n",
           forms, forms / 100, differ);
    return differ == 0 ? 0 : 1;
}
