// Zeroed blocks for large tables of numbers (see bigmem.h).
#include "shell/bigmem.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

const uintptr_t big_page = 2u << 20;  // the large page of the system

}  // namespace

void *big_calloc(size_t count, size_t size)
{
    void *p = calloc(count, size);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The large pages that lie wholly inside the block; calloc has already
    // checked count * size.  Nothing is touched here, so a part of the block
    // that the program never uses costs nothing.
    if (p != nullptr) {
        const uintptr_t start = (reinterpret_cast<uintptr_t>(p) + big_page - 1) / big_page * big_page;
        const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + count * size) / big_page * big_page;
        if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }
#endif
    return p;
}
