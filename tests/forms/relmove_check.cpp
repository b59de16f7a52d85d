// The release check of moves against the walk as it reads: 100,000 random
// forms of every family (relmove_walk.h) from a seed, each difference printed
// with its smallest form; one in ten of them again, those of no cycle, placed
// from the links past the walk's steps (their differences printed, still
// some in a hundred); and the size walks of a form in a hundred of them (up
// to the steps a move may take); exits non-zero on any difference but those
// past the steps.
// Arguments: the number of forms and the seed (100000 and 1 by default).
#include <cstdio>
#include <cstdlib>

#include "tests/forms/relmove_walk.h"

int main(int argc, char **argv)
{
    const long forms = argc > 1 ? atol(argv[1]) : 100000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(atol(argv[2])) : 1;
    capture::reset();
    code_out_hwnd = capture::new_edit();
    const relmove_walk::tally t = relmove_walk::compare_forms(seed, forms, relmove_read_steps_min);
    long differ = 0;
    printf("relmove check, seed %u: family, forms tried, compared (the walk ended), differences, cut cycles\n", seed);
    for (int fam = 0; fam < relmove_walk::family_count; ++fam) {
        printf("  %-10s %7ld %7ld %5ld %5ld\n", relmove_walk::family_name(fam), t.tried[fam], t.compared[fam],
               t.differ[fam], t.cut[fam]);
        differ += t.differ[fam];
    }
    for (const std::string &d : t.differences) printf("differs: %s\n", d.c_str());
    const relmove_walk::tally past = relmove_walk::compare_forms(seed, forms / 10, relmove_read_steps_min, 17);
    printf("relmove check past the walk's steps (a ladder of 17 rungs below box 0): %ld acyclic and %ld ladder forms "
           "compared, %ld and %ld differences\n",
           past.compared[relmove_walk::acyclic], past.compared[relmove_walk::ladder], past.differ[relmove_walk::acyclic],
           past.differ[relmove_walk::ladder]);
    for (const std::string &d : past.differences) printf("differs past the steps: %s\n", d.c_str());
    const relmove_walk::size_tally sizes =
        relmove_walk::compare_size_forms(seed, static_cast<int>(forms / 100), relmove_size_step_max, 20000);
    printf("relmove check of size walks: %d resizes compared, %d with cycles, %d walking over 20,000 boxes, "
           "%d differences\n",
           sizes.compared, sizes.cyclic, sizes.long_walks, sizes.differ);
    for (const std::string &d : sizes.differences) printf("differs: %s\n", d.c_str());
    differ += sizes.differ;
    printf("relmove check: %ld forms moved and %ld resized in both link orders, %ld differences\n", forms, forms / 100, differ);
    return differ == 0 ? 0 : 1;
}
