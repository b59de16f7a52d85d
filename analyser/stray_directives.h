// Stray conditional directives: an #else, #elif or #endif that an editor or
// a merge left where no level of the file takes it, found before the file
// is read so that the reader can let it cost only its own line.
#ifndef VOK_ANALYSER_STRAY_DIRECTIVES_H
#define VOK_ANALYSER_STRAY_DIRECTIVES_H

// What stray_kind_at says of a directive line.
enum stray_kind {
    stray_none,         // read as written
    stray_drop,         // the stray line: it opens, switches and closes no level
    stray_pair_first,   // an #else followed by another branch of its level (one of the two is stray)
    stray_pair_second   // that other branch (#else or #elif)
};

// Walks the conditional directives of the reader's lines (reader_lines,
// reader_count) as a compiler nests them.  When they do not nest (an #else,
// #elif or #endif no level takes, a level the file leaves open, an #else or
// #elif of an include guard) and leaving out one #else, #elif or #endif
// makes them nest, that line is the stray one; when either an #else or a
// later #else or #elif of its level would do, both are named.  Files that nest, and those
// no single line mends, have no stray line.  0 always.
int stray_plan();
// The stray_kind of the line at the 0-based index.
int stray_kind_at(int index);

#endif
