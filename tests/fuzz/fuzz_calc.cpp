// Fuzz target of the calculation language: arbitrary text as a calculation
// file through the front end and the checks, and executed only while the
// work it can do stays under this target's own bound, so that a valid but
// long program is refused (F906) rather than taken for a hang.  The repeat
// estimate counts loops and sums but not the walks of a print statement over
// its table's indexes (MPRT(E(i, k)) with i sized 66,666,666 estimates 1):
// a first run stops at the estimate, the largest walk its tables allow is
// taken from the variables it read, and the second run's bound on repeats
// is divided by it.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "calc/calc_host.h"
#include "calc/calc_tables.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const double fuzz_work_max = 20000;  // repeats times values walked a fuzzed program may execute
const int stopped_at_estimate = 12;  // run_calc_file's result when the repeat estimate stops the run

int drop_text(const char *) { return 0; }

FILE *open_here(const char *name, const char *mode) { return fopen(name, mode); }

// The element count variable row var will have when its storage is made.
double element_count(int var)
{
    const calc_var &v = calc_var_tab[var];
    return std::max({1.0, static_cast<double>(v.count), static_cast<double>(v.total)});
}

// The most values one node can walk: the product of the element counts of
// the variables among its children (an item "x%n" through its variable),
// the largest over the tree.  A print statement walks no more than that.
double largest_walk()
{
    double largest = 1.0;
    for (int n = 0; n < calc_node_num && n < calc_node_max; ++n) {
        double walk = 1.0;
        for (int k = 0; k < nd(n).nchild; ++k) {
            int item = kid(n, k);
            if (item < 0 || item >= calc_node_num) continue;
            if (nd(item).type == 'q' && nd(item).nchild >= 1) item = kid(item, 0);
            const int var = var_of_node(item);
            if (var >= 0) walk *= element_count(var);
        }
        largest = std::max(largest, walk);
    }
    return largest;
}

int run_with_cap(double cap)
{
    calc_program_start();
    calc_repeat_cap = cap;
    calc_bind_hooks(drop_text, open_here);
    return run_calc_file("p.vok");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)fuzz::scratch();
    if (!fuzz::write_file("p.vok", data, size)) return 0;
    if (run_with_cap(0.0) != stopped_at_estimate) return 0;  // stopped before it: the second run would too
    (void)run_with_cap(fuzz_work_max / largest_walk());
    return 0;
}
