// Message boxes and the SendMessage wrapper.
//
// send_msg serves the main screen's target field (an edit with a list box
// under it) as a combo box: the address of target_field is its handle.
// msg_box keeps the owners of the open boxes; while one is open, further
// plain, error, information and OK/Cancel boxes become a beep and a "★"
// line in the CODE output with a fixed answer, and no screen takes input.
#ifndef VOK_SHELL_MSGBOX_H
#define VOK_SHELL_MSGBOX_H

#include <cstdint>

#include "shell/host.h"
#include "shell/screens.h"

struct target_field_rec {
    win_handle edit;  // the target edit
    win_handle list;  // the list box under it
};
extern target_field_rec target_field;

// The pseudo handle of the target field.
win_handle target_field_handle();

intptr_t send_msg(win_handle hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam);

// Holds the painting of a list (a list box, a combo box, or the target
// field's list through its pseudo handle) while the scope refills it, and has
// it painted once when the scope ends: a list that stands open costs one
// paint per refill, not one per entry.  A list already held by an outer scope
// stays held until that scope ends.
class list_refill {
public:
    explicit list_refill(win_handle list);
    ~list_refill();
    list_refill(const list_refill &) = delete;
    list_refill &operator=(const list_refill &) = delete;

private:
    win_handle held_;  // the window this scope holds; null when none
};

extern int msgbox_depth;            // boxes open now
extern const char msg_caption_text[];  // caption of the screen-numbered boxes

int msg_box(win_handle owner, const char *text, const char *caption, unsigned style);

// The screens a modal box or dialog disabled while it is up.
const int screen_hold_cap = screen_property - screen_main + 1;  // every screen (screen_number)
struct screen_hold {
    win_handle held[screen_hold_cap];
    int count;
};
// Disables every screen but the one that holds owner (the box disables its
// owner itself and gives it the activation back), the screens already
// disabled left alone: no screen takes input until the box is answered.  0.
int hold_screens(win_handle owner, screen_hold *hold);
// Enables again the screens hold_screens disabled.  0.
int release_screens(const screen_hold *hold);
int msg_box_once(win_handle owner, const char *text, const char *caption, unsigned style);
// While a box is open (a question asked from a message handled in its modal
// loop): the open box brought up, a beep and text as a "★" line on CODE, 1;
// else 0 and nothing done.
int refuse_while_box(const char *text);
int activate_msg_box();

int screen_warn_box(int screen, const char *text);
int screen_error_box(int screen, const char *text);
int form_error_box(const char *text);
int warn_boxf(int screen, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;
int error_boxf(int screen, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

int set_wait_cursor();
int restore_cursor();

// State of other screens, answered here for every caller.
// 1 when the FORM screen asked for the analysis now running, else 0.
int is_form_active();
// The FORM screen's pending operation code (1 while it is busy; 0 none).
int form_pending_mode();
// Hides the window, replays the FORM screen's recorded clicks on it, shows it again; 0.
int replay_clicks(win_handle window);
// The PROPERTY screen forgets its current member and empties its values; 0.
int reset_cur_prop();
// The PROPERTY screen stores the value being edited into its box; 0.
int commit_prop_value();

#endif
