// The CODE output: code_print appends to the CODE screen's output edit
// (code_out_hwnd) and the mark table code_marks records which stretch of
// the output belongs to what.  Offsets are in the edit's own units, taken
// from the edit itself (the end of a select-all), so they stay right
// whether the edit counts bytes or characters.
//
// Appends to the output's end can be gathered and handed to the edit in one
// replacement: the edit moves its text and repaints once per command instead
// of once per line.  The CODE screen turns gathering on for its output and
// calls code_flush before its output takes any message, so whatever reads,
// selects, paints or changes the output sees every text in its order; the
// marks written meanwhile get their offsets in the edit's units then.
#ifndef VOK_SHELL_CODEOUT_H
#define VOK_SHELL_CODEOUT_H

#include <cstdint>

#include "shell/host.h"

struct code_mark {
    uint32_t a;     // first owner key (a FLOW block: the node's cell column)
    uint32_t b;     // second owner key (a FLOW block: the node's cell row)
    uint32_t kind;  // 0 plain output, non-zero a removable block
    int32_t start;  // where the span begins
    int32_t end;    // where it ends; -1 while a block is open
};

const int code_mark_cap = 1000;
extern code_mark code_marks[code_mark_cap];
extern int code_mark_num;

int code_print(const char *text);
// The whole file appended to the CODE output, each newline as CR LF: 0, 1 not opened.
int print_file(const char *name);
int code_mark_add(uint32_t a, uint32_t b, uint32_t kind, int32_t start);
int code_mark_close();
int code_mark_clear();
int code_mark_count();
int code_mark_get(int n, uint32_t *a, uint32_t *b, uint32_t *kind);

// The end of the CODE output, in the edit's units.  While texts are gathered
// it counts their bytes after the output's length: such an offset is for
// the mark table (code_mark_add, whose rows take the edit's units when the
// text is handed over), good until the output takes another message.
int32_t code_out_length();

// Appends text at the end of the CODE output without a mark (gathered
// while gathering is on); 0.
int code_out_append(const char *text);
// Gathering on (non-zero) or off; texts gathered so far are handed over; 0.
int code_gather(int on);
// Hands the gathered texts to the output in one replacement and gives the
// marks written meanwhile the edit's units; 0.
int code_flush();

// Puts the caret of an edit control after its last character (its text
// length, then EM_SETSEL from there to there); 0.  An EM_REPLACESEL then appends.
int caret_to_end(win_handle edit);

// Shows a file (its first 4096 bytes) with a status line in an edit.
int read_file_to_edit(win_handle edit, const char *name);

#endif
