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
// Forgets every recorded text.
void form_saved_reset();

#endif
