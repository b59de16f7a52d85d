// Constructs of today's C++ that the corpora lack, charted beside them.
#include <cstddef>

template <typename T> int pick(T v)
{
    if constexpr (sizeof(T) > 4) {
        return static_cast<int>(v >> 1);
    } else if constexpr (sizeof(T) > 2) {
        return static_cast<int>(v);
    } else {
        return 0;
    }
}

static const char *kPattern = R"x(
void $name$() {
#define X /* )" */
)x";

int after(int n)
{
    if constexpr (sizeof(int) == 4)
        return n + static_cast<int>(sizeof kPattern);
    return n;
}

// A branch-hint macro between "if" and its condition (its #define in a header).
int count_down(int c)
{
    while (c) {
        if MY_UNLIKELY(c == 3)
            return 1;
        c--;
    }
    return 0;
}
