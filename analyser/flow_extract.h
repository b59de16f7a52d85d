// Flow-statement extraction of a function body into flow-node records, and
// the goto label list that the layout resolves afterwards.
#ifndef VOK_ANALYSER_FLOW_EXTRACT_H
#define VOK_ANALYSER_FLOW_EXTRACT_H

#include <cstdint>

const int pending_label_cap = 10;
const int pending_label_size = 1000;
const int block_nesting_cap = 256;  // deeper nesting is failure 256

// One label or forward goto.  goto_node: the goto still waiting for the
// label (-1 none); after resolve_labels the resolved target.  label_node:
// the labelled statement, -1 while the label is not seen.  whenever: 1 when
// Pro*C's WHENEVER ... GOTO named it, which may name a label the function
// lacks (its SQL statements may come in the next function).
struct label_rec {
    label_rec *next;
    int32_t goto_node;
    int32_t label_node;
    int32_t first_goto;
    char *name;
    char whenever;
};

extern label_rec *label_list;  // newest first

// 1 when the word is one of the flow keywords.
int is_flow_keyword(const char *word);

// Reads the body at the current "{" under the node owner.
int parse_block(int depth, int owner);
// The body of a function-try-block at the current "{" and its handlers
// under the node owner, as one block of a try statement and its catches.
int parse_try_body(int depth, int owner);
// One statement, whose first token is current, written into node.
int parse_statement(int depth, int node);

int add_pending_label(const char *name, int line);
int write_pending_labels(int node);
int write_label(int node, const char *name);
int use_label(int goto_node, const char *name);
// At the end of a body: each goto of a WHENEVER ... GOTO whose label the
// body lacks becomes a plain statement, and its label is forgotten.  0.
int settle_whenever_labels();
// At a statement or declaration, its first token current, wherever it
// stands in the file: a Pro*C "EXEC SQL WHENEVER condition GOTO label;"
// gives the condition the label for the bodies after it, which begin with
// its jump when they hold the label; any other action (CONTINUE, DO, STOP)
// takes it back.  The reader stays where it was.  The condition's index, or
// -1 at anything else.
int note_file_whenever();
// No WHENEVER in force, as at the start of a file.  0.
int reset_file_whenever();
int free_labels();

#endif
