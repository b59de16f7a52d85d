// Moving and resizing a box with everything its relation links carry along:
// on_set children, aligned and sized children and h/v balance chains.
#ifndef VOK_FORMS_RELMOVE_H
#define VOK_FORMS_RELMOVE_H

#include "shell/host.h"

struct box_rec;

extern int relate_off;  // while set, moves and resizes change the box alone

// Moves the rectangle alone.
void shift_rect(box_rec &b, int dx, int dy);
int move_box(int i, int dx, int dy);
int shift_box(int i, int dx, int dy);
// shift_box that hands back the delta it applied after clamping.
int shift_box_by(int i, int *dx, int *dy);
int resize_box(int i, int dw, int dh);
// The steps the size walks of one move may take (a box walked, one of its
// links read): some 2-3 million box walks, 0.02 s on a few boxes and up to
// 0.2 s on thousands.  A walk that needs more is cut there and changes no
// more sizes.
const long relmove_size_step_max = 6000000;
// The steps the carry and alignment walks of one move take unwatched
// (balance placements included; a box walked, each of its links read):
// under 0.5 s.  Past them a walk that keeps walking one box to new offsets,
// more than relmove_place_repeat_max times for each box linked to it, is
// cut there, and no more boxes move: walks that end walk a box a few times
// per parent (a tree of 24,000 boxes, each carried and aligned by its
// parent, twice; random acyclic forms of 10,000 boxes with two parents
// each, at most some 180 times per parent), while walks that go on walk a
// few boxes thousands of times.
const long relmove_place_step_max = 1000000;
const int relmove_place_repeat_max = 400;
// The steps no move's carry and alignment walks pass, repeating or not,
// some 2-4 s: 8 times the bound in force.
const long relmove_place_cap_times = 8;
// The bound in force: relmove_place_step_max, set by forms_reset_all; the
// tests lift it (LONG_MAX) to compare a move with the unbounded one.
extern long relmove_place_bound;

// The walks that carry a move or resize along the relation links; 0.  No
// walk pushes an edge past the range the FORM screen draws, the size walks of
// one move stop after relmove_size_step_max steps and its carry and
// alignment walks as relmove_place_step_max says; the CODE output names the
// first box so cut, once per move.
int follow_move(int i, int dx, int dy, int depth);
int follow_size(int i, int depth);
int follow_balance(int i, int depth);
int balance_h_chain(int i, int acc, int depth);
int balance_v_chain(int i, int acc, int depth);
int corner_at_point(int x, int y, int tol, win_handle window);
int shift_drag_rect(int *x, int *y, int *endx, int *endy, int dx, int dy);
int grow_drag_rect(int *x, int *y, int *endx, int *endy, int dx, int dy);
bool is_line_comment(int i);
bool is_relation_link(int r);

#endif
