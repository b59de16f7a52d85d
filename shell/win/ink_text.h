// Text whose underscores are seen: some faces leave "_" without ink inside
// the text's cell at some sizes (IPAMincho does so at most heights from 8 to
// 29 pixels), and the screens then rule each "_" themselves in the text
// colour, one row under the baseline.
#ifndef VOK_SHELL_WIN_INK_TEXT_H
#define VOK_SHELL_WIN_INK_TEXT_H

#include <windows.h>

// The row of the cell where the font selected into dc wants its "_" ruled,
// or -1 while the face draws "_" with ink of its own.
int ink_underscore_row(HDC dc);

// TextOutA of text at x, y; with row 0 or more (ink_underscore_row's) each
// "_" of it is ruled at that row of the cell under the advance the face gives it.
void ink_text_out(HDC dc, int x, int y, const char *text, int row);

#endif
