// Zeroed blocks for large tables of numbers, such as the storage of a
// calculation's variables.
#ifndef VOK_SHELL_BIGMEM_H
#define VOK_SHELL_BIGMEM_H

#include <cstddef>

// Zeroed memory for count items of size bytes: calloc, released with free.  A
// block of several megabytes asks the system for large pages where it offers
// them, so that its first filling costs a few page faults instead of one per
// 4 KB page.  Null when the memory is short or count * size overflows.
void *big_calloc(size_t count, size_t size);

#endif
