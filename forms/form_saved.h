// Whether the current form holds edits its file does not: the form's text
// (boxes at their unscrolled places, links, parameter lines) as it was when
// last loaded, saved or emptied, kept per level of the form stack.
#ifndef VOK_FORMS_FORM_SAVED_H
#define VOK_FORMS_FORM_SAVED_H

// Records the current form's text as the one its file holds.
void form_mark_saved();
// 1 when the current form differs from the text last recorded at its stack
// level (an empty form when none was), else 0.
int form_unsaved();
// The same for level k of the stack (form_level): the form in use or one a
// sub-form was opened from.
void form_mark_saved_at(int k);
int form_unsaved_at(int k);
// Every level recorded as it stands: edits the user chose to let go are
// not asked about again.
void form_forget_edits();
// The file name of level k's form: the one it was stacked under, or current
// (the form-name field's text) for the form in use.
const char *form_level_name(int k, const char *current);
// The levels holding edits from first up whose files the user keeps, lowest
// first, at most cap of them, into levels; their number.  The tree command's
// "ftree.f" (rebuilt from the sources at will) and a file list (a name with
// "*" or "?", which the program builds) are not the user's edits.
int form_asked_levels(int first, const char *current, int *levels, int cap);
// The question that asks once about those levels: their file names, or the
// current form when none has a name.
void form_unsaved_question(char *out, int size, const char *current, const int *levels, int count);
// Forgets every recorded text.
void form_saved_reset();

#endif
