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
// A move walks the boxes as the links read (each box again on each path
// that reaches it, cycles and boxes linked to themselves too, cut at depth
// 30) while that takes at most relmove_read_steps_min steps, and
// relmove_read_steps_per_link more for each box and each link of a box the
// move reaches (a box walked, one of its links read); a walk of a box shifted
// by nothing is skipped where one from no deeper changed nothing since.  It
// then goes on replaying (see relmove_replay_from).  A walk longer still is
// left, its boxes put back, and the boxes are placed from the links instead,
// each once after every box it follows; only a box on a cycle of links is
// walked again, while the cycle moves it, and a cycle that still moves boxes
// past relmove_cycle_step_max steps is cut there.
const long relmove_read_steps_min = 200000;
const long relmove_read_steps_per_link = 8;
const long relmove_cycle_step_max = 1000000;
const long relmove_small_replay_steps = 7000000;
const long relmove_small_sum_steps = 20000000;
// The steps a move walks plainly at most before it goes on replaying: a
// visit met again from the same places of the boxes it reads (of all boxes
// where those hold a cycle of links or the move reaches more than some
// thousands of boxes), at the same depth and by the same move (any move,
// for a box that carries nothing), left as it was left then; replaying, the
// walk may take relmove_read_steps_min steps more, relmove_small_replay_steps
// where the move reaches no more than those thousands of boxes (a grid of a
// hundred ends replaying where it takes up to some twenty millions plainly;
// a larger one is placed from the links), whose visits' places are told by
// sums of the places of the boxes each reads, made as a visit is looked up,
// in relmove_small_sum_steps of their own (a box or link read to list those
// boxes, a box's place added to a sum: a few instructions each), or 25,000 where it
// has replayed no visit by then (LONG_MAX by default: all the steps it may
// take plainly; a test lowers it to replay every walk, and may take all the
// steps it is given).
extern long relmove_replay_from;
// Whether a walk replays (by default); without, a walk past its plain steps
// is left for the placement from the links (a test looks at that alone).
extern bool relmove_replays;
// Puts relate_off and the two above back to their start.
void relmove_reset();
// The moves placed from the links so far (a test counts them).
extern long relmove_placed_moves;
// The visits replayed so far (a test counts them).
extern long relmove_replayed_visits;

// The walks that carry a move or resize along the relation links; 0.  No
// walk pushes an edge past the range the FORM screen draws, the size walks of
// one move stop after relmove_size_step_max steps, the depth limit cuts a
// walk that still moves boxes round a cycle of carry and alignment links, and
// a cycle placed from the links stops after relmove_cycle_step_max; the CODE
// output names the first box so cut, once per move.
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
