// The FORM screen's windows that the rest of the program reaches: the ten
// pane edits over a designed form's boxes, the form-name field, the canvas
// paint, the tree walk by keypad keys and the opening of a form file from
// the main screen.
#ifndef VOK_FORMS_WIN_FORM_SCREEN_H
#define VOK_FORMS_WIN_FORM_SCREEN_H

#include <windows.h>

const int pane_count = 10;

// The pane edits (ids 100-109) that show and edit a DATA form's values;
// null: no pane.
extern HWND pane_hwnd[pane_count];
// The field that holds the name of the form in use; null: none.
extern HWND form_name_edit;

// Paints the current form onto dc for a client area width x height: box
// frames and labels, comment texts and shapes, links with their arrow
// heads, the WORK marks and the armed frame.  0.
int paint_form(HDC dc, int width, int height);

// A key-up of FORM or of the main screen (owner, which owns the boxes) for
// the FORM screen's tree walk: the keypad keys and keypad Enter (lParam with
// the extended bit; exactly that bit defers the editor to the release of
// Shift).  1 when the key was one of them, else 0.
int form_keypad_nav(HWND owner, unsigned key, LPARAM lparam);

// Before the form's unsaved edits are thrown away (another form opened,
// the form emptied, a project change, the program closed): a value typed on
// PROPERTY goes into its box, then one question names every edited level's
// file, はい saving each as the save command does, いいえ letting them go,
// キャンセル keeping the form.  Asked while another box waits, it is not
// asked and the form is kept.  0 go on (nothing to save, saved or let go), 1
// keep the form (cancelled, refused, or a save failed or had no file name).
// Edits let go stay edits until the form is replaced.
int form_offer_save(HWND owner);
// The same for the form in use only, before its caller replaces it (the
// forms it was opened from stay).
int form_offer_save_current(HWND owner);

// Opens form file name on the FORM screen: asks before beginning a form no
// folder slot holds and before unsaved edits are dropped, then the name goes
// into the form-name field, the model is emptied and the file loaded, and
// FORM is shown, placed and focused.  0 opened, 1 the user declined.
int open_form_file(HWND owner, const char *name);

#endif
