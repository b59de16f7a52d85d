// Message boxes with the owner stack, the screen-numbered boxes and their
// printf forms, and the SendMessage wrapper with the target-field mapping.
#include "shell/msgbox.h"

#include <cstdarg>
#include <cstdio>

#include "shell/codeout.h"
#include "shell/screens.h"
#include "shell/text.h"
#include "shell/winmsg.h"

// Puts up message boxes and routes window messages, tracking how deeply boxes nest so that a box
// asked for while another is open can be answered without being shown. show_box records the owner
// on owner_stack and raises msgbox_depth. It also disables the other screens through hold_screens
// while the host box runs, then undoes both. msg_box and msg_box_once first decide whether to show
// or refuse. send_msg sends messages for the pseudo handle of target_field to its edit or its
// list, turning combo-box messages into list-box ones, while list_refill keeps a small stack of
// lists whose painting is off.
target_field_rec target_field;
int msgbox_depth;
const char msg_caption_text[] = "TAVIR";

namespace {

// Owners of open boxes by depth. Boxes deeper than owner_cap still count in msgbox_depth, but
// their owner is not recorded, so activate_msg_box falls back to the last recorded slot.
const int owner_cap = 32;
win_handle owner_stack[owner_cap];

// Combo-box message on the target field -> list-box message on its list.
unsigned list_message_for(unsigned msg)
{
    // Messages with no list-box counterpart map to 0, which send_to_target_field answers with 0
    // without sending anything. LB_GETCURSEL is accepted as it is.
    switch (msg) {
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case LB_GETCURSEL: return LB_GETCURSEL;
    default: return 0;
    }
}

intptr_t send_to_target_field(unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return host_send(target_field.edit, msg, wparam, lparam);
    // Resetting a combo box also clears its edit text, so the pseudo combo empties the edit first
    // and returns the list's answer.
    case CB_RESETCONTENT:
        host_send(target_field.edit, WM_SETTEXT, 0, reinterpret_cast<intptr_t>(""));
        return host_send(target_field.list, LB_RESETCONTENT, 0, 0);
    default: {
        const unsigned lb = list_message_for(msg);
        return lb != 0 ? host_send(target_field.list, lb, wparam, lparam) : 0;
    }
    }
}

// A box asked while another is open: beep and a "★" line instead.
void refuse_box(const char *text)
{
    host_beep();
    code_print("★");
    code_print(text);
    code_print("\r\n");
}

int show_box(win_handle owner, const char *text, const char *caption, unsigned style)
{
    // The depth rises before the box shows, so a box asked from a message handled in this box's
    // modal loop sees a depth of 1 or more and is refused or nested.
    if (msgbox_depth < owner_cap) owner_stack[msgbox_depth] = owner;
    ++msgbox_depth;
    // The other screens stay disabled only while the host box runs; they are released before the
    // depth falls.
    screen_hold hold;
    hold_screens(owner, &hold);
    const int answer = host_message_box(owner, text, caption, style);
    release_screens(&hold);
    --msgbox_depth;
    return answer;
}

win_handle saved_cursor;

const int held_cap = 4;  // lists held at once; a further one is painted per change
win_handle held_lists[held_cap];
// Count of entries in held_lists in use; list_refill scopes push onto it and pop from it like a
// stack.
int held_num;

bool is_held(win_handle list)
{
    for (int i = 0; i < held_num; ++i) {
        if (held_lists[i] == list) return true;
    }
    return false;
}

}  // namespace

list_refill::list_refill(win_handle list) : held_(nullptr)
{
    // A list given as the pseudo handle is held through the real list under the target field. In
    // three cases held_ stays null and the destructor does nothing: a null list, a list already
    // held by an outer scope, or a fifth list while four are held.
    win_handle window = list == target_field_handle() ? target_field.list : list;
    if (window == nullptr || is_held(window) || held_num >= held_cap) return;
    held_lists[held_num++] = window;
    held_ = window;
    host_set_redraw(window, 0);
}

list_refill::~list_refill()
{
    if (held_ == nullptr) return;
    --held_num;  // scopes end in the reverse order of their start
    host_set_redraw(held_, 1);
}

win_handle target_field_handle() { return &target_field; }

intptr_t send_msg(win_handle hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    if (hwnd == target_field_handle()) return send_to_target_field(msg, wparam, lparam);
    return host_send(hwnd, msg, wparam, lparam);
}

int msg_box(win_handle owner, const char *text, const char *caption, unsigned style)
{
    if (msgbox_depth >= 1) {
        // While a box is open, a style of 0, or one with any bit of MB_ICONHAND or
        // MB_ICONINFORMATION, is answered IDOK without showing. A style with the MB_OKCANCEL bit
        // is answered IDCANCEL. Any other style opens a nested box.
        if (style == 0 || (style & MB_ICONHAND) != 0 || (style & MB_ICONINFORMATION) != 0) {
            refuse_box(text);
            return IDOK;
        }
        if ((style & MB_OKCANCEL) != 0) {
            refuse_box(text);
            return IDCANCEL;
        }
    }
    return show_box(owner, text, caption, style);
}

int hold_screens(win_handle owner, screen_hold *hold)
{
    hold->count = 0;
    const win_handle owner_screen = host_root_window(owner);
    for (int s = screen_main; s <= screen_property; ++s) {
        const win_handle w = screen_window(s);
        // The owner's own screen is found through its root window, so an owner that is a control
        // or a dialog of a screen still spares that screen.
        if (w == nullptr || w == owner_screen || hold->count >= screen_hold_cap) continue;
        // Only screens whose disable call returns 0 are recorded, so release_screens enables only
        // those again.
        if (host_enable_window(w, 0) == 0) hold->held[hold->count++] = w;
    }
    return 0;
}

int release_screens(const screen_hold *hold)
{
    for (int n = 0; n < hold->count; ++n) host_enable_window(hold->held[n], 1);
    return 0;
}

int msg_box_once(win_handle owner, const char *text, const char *caption, unsigned style)
{
    // Returns 1 when refused; otherwise 0, whatever the box answered.
    if (refuse_while_box(text) != 0) return 1;
    show_box(owner, text, caption, style);
    return 0;
}

int refuse_while_box(const char *text)
{
    if (msgbox_depth < 1) return 0;
    activate_msg_box();
    refuse_box(text);
    return 1;
}

int activate_msg_box()
{
    if (msgbox_depth >= 1) {
        // Past owner_cap the last recorded slot is used: a depth of 40 activates owner_stack[31].
        const int top = msgbox_depth <= owner_cap ? msgbox_depth - 1 : owner_cap - 1;
        host_activate(owner_stack[top]);
    }
    return 0;
}

int screen_warn_box(int screen, const char *text)
{
    msg_box(screen_window(screen), text, msg_caption_text, MB_ICONEXCLAMATION);
    return 0;
}

int screen_error_box(int screen, const char *text)
{
    host_beep();
    msg_box(screen_window(screen), text, msg_caption_text, MB_ICONHAND);
    return 0;
}

int form_error_box(const char *text)
{
    return msg_box(hwndO, text, msg_caption_text, MB_ICONHAND);
}

namespace {

// The text is formatted into 200 bytes before the box is called; ap must be a started list, and
// the caller ends it.
int screen_boxf(int (*box)(int, const char *), int screen, const char *format, va_list ap)
{
    char text[200];
    vformat_text(text, sizeof text, format, ap);
    return box(screen, text);
}

}  // namespace

int warn_boxf(int screen, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    // The box's answer is dropped, so warn_boxf and error_boxf always return 0.
    screen_boxf(screen_warn_box, screen, format, ap);
    va_end(ap);
    return 0;
}

int error_boxf(int screen, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    screen_boxf(screen_error_box, screen, format, ap);
    va_end(ap);
    return 0;
}

int set_wait_cursor()
{
    // restore_cursor puts back whatever host_wait_cursor returned here; a second call before
    // restore_cursor replaces the saved value.
    saved_cursor = host_wait_cursor();
    return 0;
}

int restore_cursor()
{
    host_set_cursor(saved_cursor);
    return 0;
}
