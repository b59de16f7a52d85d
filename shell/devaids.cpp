// Developer aids: the window-message trace of the main screen and the FORM
// screen, and the conversion of "define.txt" into a message-name table.
#include "shell/devaids.h"

#include <cstdio>
#include <cstring>

#include "shell/msgbox.h"
#include "shell/sysfile.h"
#include "shell/text.h"
#include "shell/winmsg.h"

// Set to exactly 1 or 0 by toggle_msg_trace. While it is non-zero, trace_msg_main writes every
// message except timers. It also picks which label ends the banner from trace_banner_text.
int msg_trace_main;
// The switch that trace_msg reads for the FORM screen; this file only reads it and never sets it.
int msg_trace_form;
// Message names indexed by number, filled by init_msg_names. Until that call every entry is null,
// which trace_line prints as an empty name.
const char *msg_names[msg_name_cap];

// The window messages of the Windows headers, WM_NULL to WM_PENWINLAST in
// ascending number, then WM_APP and WM_USER; the empty name ends the table.
const msg_name_row msg_name_table[] = {
    {"WM_NULL", 0x0000},
    {"WM_CREATE", 0x0001},
    {"WM_DESTROY", 0x0002},
    {"WM_MOVE", 0x0003},
    {"WM_SIZE", 0x0005},
    {"WM_ACTIVATE", 0x0006},
    {"WM_SETFOCUS", 0x0007},
    {"WM_KILLFOCUS", 0x0008},
    {"WM_ENABLE", 0x000A},
    {"WM_SETREDRAW", 0x000B},
    {"WM_SETTEXT", 0x000C},
    {"WM_GETTEXT", 0x000D},
    {"WM_GETTEXTLENGTH", 0x000E},
    {"WM_PAINT", 0x000F},
    {"WM_CLOSE", 0x0010},
    {"WM_QUERYENDSESSION", 0x0011},
    {"WM_QUIT", 0x0012},
    {"WM_QUERYOPEN", 0x0013},
    {"WM_ERASEBKGND", 0x0014},
    {"WM_SYSCOLORCHANGE", 0x0015},
    {"WM_ENDSESSION", 0x0016},
    {"WM_SHOWWINDOW", 0x0018},
    {"WM_WININICHANGE", 0x001A},
    {"WM_SETTINGCHANGE", 0x001A},
    {"WM_DEVMODECHANGE", 0x001B},
    {"WM_ACTIVATEAPP", 0x001C},
    {"WM_FONTCHANGE", 0x001D},
    {"WM_TIMECHANGE", 0x001E},
    {"WM_CANCELMODE", 0x001F},
    {"WM_SETCURSOR", 0x0020},
    {"WM_MOUSEACTIVATE", 0x0021},
    {"WM_CHILDACTIVATE", 0x0022},
    {"WM_QUEUESYNC", 0x0023},
    {"WM_GETMINMAXINFO", 0x0024},
    {"WM_PAINTICON", 0x0026},
    {"WM_ICONERASEBKGND", 0x0027},
    {"WM_NEXTDLGCTL", 0x0028},
    {"WM_SPOOLERSTATUS", 0x002A},
    {"WM_DRAWITEM", 0x002B},
    {"WM_MEASUREITEM", 0x002C},
    {"WM_DELETEITEM", 0x002D},
    {"WM_VKEYTOITEM", 0x002E},
    {"WM_CHARTOITEM", 0x002F},
    {"WM_SETFONT", 0x0030},
    {"WM_GETFONT", 0x0031},
    {"WM_SETHOTKEY", 0x0032},
    {"WM_GETHOTKEY", 0x0033},
    {"WM_QUERYDRAGICON", 0x0037},
    {"WM_COMPAREITEM", 0x0039},
    {"WM_COMPACTING", 0x0041},
    {"WM_COMMNOTIFY", 0x0044},
    {"WM_WINDOWPOSCHANGING", 0x0046},
    {"WM_WINDOWPOSCHANGED", 0x0047},
    {"WM_POWER", 0x0048},
    {"WM_COPYDATA", 0x004A},
    {"WM_CANCELJOURNAL", 0x004B},
    {"WM_NOTIFY", 0x004E},
    {"WM_INPUTLANGCHANGEREQUEST", 0x0050},
    {"WM_INPUTLANGCHANGE", 0x0051},
    {"WM_TCARD", 0x0052},
    {"WM_HELP", 0x0053},
    {"WM_USERCHANGED", 0x0054},
    {"WM_NOTIFYFORMAT", 0x0055},
    {"WM_CONTEXTMENU", 0x007B},
    {"WM_STYLECHANGING", 0x007C},
    {"WM_STYLECHANGED", 0x007D},
    {"WM_DISPLAYCHANGE", 0x007E},
    {"WM_GETICON", 0x007F},
    {"WM_SETICON", 0x0080},
    {"WM_NCCREATE", 0x0081},
    {"WM_NCDESTROY", 0x0082},
    {"WM_NCCALCSIZE", 0x0083},
    {"WM_NCHITTEST", 0x0084},
    {"WM_NCPAINT", 0x0085},
    {"WM_NCACTIVATE", 0x0086},
    {"WM_GETDLGCODE", 0x0087},
    {"WM_SYNCPAINT", 0x0088},
    {"WM_NCMOUSEMOVE", 0x00A0},
    {"WM_NCLBUTTONDOWN", 0x00A1},
    {"WM_NCLBUTTONUP", 0x00A2},
    {"WM_NCLBUTTONDBLCLK", 0x00A3},
    {"WM_NCRBUTTONDOWN", 0x00A4},
    {"WM_NCRBUTTONUP", 0x00A5},
    {"WM_NCRBUTTONDBLCLK", 0x00A6},
    {"WM_NCMBUTTONDOWN", 0x00A7},
    {"WM_NCMBUTTONUP", 0x00A8},
    {"WM_NCMBUTTONDBLCLK", 0x00A9},
    {"WM_KEYFIRST", 0x0100},
    {"WM_KEYDOWN", 0x0100},
    {"WM_KEYUP", 0x0101},
    {"WM_CHAR", 0x0102},
    {"WM_DEADCHAR", 0x0103},
    {"WM_SYSKEYDOWN", 0x0104},
    {"WM_SYSKEYUP", 0x0105},
    {"WM_SYSCHAR", 0x0106},
    {"WM_SYSDEADCHAR", 0x0107},
    {"WM_KEYLAST", 0x0108},
    {"WM_IME_STARTCOMPOSITION", 0x010D},
    {"WM_IME_ENDCOMPOSITION", 0x010E},
    {"WM_IME_COMPOSITION", 0x010F},
    {"WM_IME_KEYLAST", 0x010F},
    {"WM_INITDIALOG", 0x0110},
    {"WM_COMMAND", 0x0111},
    {"WM_SYSCOMMAND", 0x0112},
    {"WM_TIMER", 0x0113},
    {"WM_HSCROLL", 0x0114},
    {"WM_VSCROLL", 0x0115},
    {"WM_INITMENU", 0x0116},
    {"WM_INITMENUPOPUP", 0x0117},
    {"WM_MENUSELECT", 0x011F},
    {"WM_MENUCHAR", 0x0120},
    {"WM_ENTERIDLE", 0x0121},
    {"WM_CTLCOLORMSGBOX", 0x0132},
    {"WM_CTLCOLOREDIT", 0x0133},
    {"WM_CTLCOLORLISTBOX", 0x0134},
    {"WM_CTLCOLORBTN", 0x0135},
    {"WM_CTLCOLORDLG", 0x0136},
    {"WM_CTLCOLORSCROLLBAR", 0x0137},
    {"WM_CTLCOLORSTATIC", 0x0138},
    {"WM_MOUSEFIRST", 0x0200},
    {"WM_MOUSEMOVE", 0x0200},
    {"WM_LBUTTONDOWN", 0x0201},
    {"WM_LBUTTONUP", 0x0202},
    {"WM_LBUTTONDBLCLK", 0x0203},
    {"WM_RBUTTONDOWN", 0x0204},
    {"WM_RBUTTONUP", 0x0205},
    {"WM_RBUTTONDBLCLK", 0x0206},
    {"WM_MBUTTONDOWN", 0x0207},
    {"WM_MBUTTONUP", 0x0208},
    {"WM_MBUTTONDBLCLK", 0x0209},
    {"WM_MOUSELAST", 0x0209},
    {"WM_PARENTNOTIFY", 0x0210},
    {"WM_ENTERMENULOOP", 0x0211},
    {"WM_EXITMENULOOP", 0x0212},
    {"WM_NEXTMENU", 0x0213},
    {"WM_SIZING", 0x0214},
    {"WM_CAPTURECHANGED", 0x0215},
    {"WM_MOVING", 0x0216},
    {"WM_POWERBROADCAST", 0x0218},
    {"WM_DEVICECHANGE", 0x0219},
    {"WM_MDICREATE", 0x0220},
    {"WM_MDIDESTROY", 0x0221},
    {"WM_MDIACTIVATE", 0x0222},
    {"WM_MDIRESTORE", 0x0223},
    {"WM_MDINEXT", 0x0224},
    {"WM_MDIMAXIMIZE", 0x0225},
    {"WM_MDITILE", 0x0226},
    {"WM_MDICASCADE", 0x0227},
    {"WM_MDIICONARRANGE", 0x0228},
    {"WM_MDIGETACTIVE", 0x0229},
    {"WM_MDISETMENU", 0x0230},
    {"WM_ENTERSIZEMOVE", 0x0231},
    {"WM_EXITSIZEMOVE", 0x0232},
    {"WM_DROPFILES", 0x0233},
    {"WM_MDIREFRESHMENU", 0x0234},
    {"WM_IME_SETCONTEXT", 0x0281},
    {"WM_IME_NOTIFY", 0x0282},
    {"WM_IME_CONTROL", 0x0283},
    {"WM_IME_COMPOSITIONFULL", 0x0284},
    {"WM_IME_SELECT", 0x0285},
    {"WM_IME_CHAR", 0x0286},
    {"WM_IME_KEYDOWN", 0x0290},
    {"WM_IME_KEYUP", 0x0291},
    {"WM_CUT", 0x0300},
    {"WM_COPY", 0x0301},
    {"WM_PASTE", 0x0302},
    {"WM_CLEAR", 0x0303},
    {"WM_UNDO", 0x0304},
    {"WM_RENDERFORMAT", 0x0305},
    {"WM_RENDERALLFORMATS", 0x0306},
    {"WM_DESTROYCLIPBOARD", 0x0307},
    {"WM_DRAWCLIPBOARD", 0x0308},
    {"WM_PAINTCLIPBOARD", 0x0309},
    {"WM_VSCROLLCLIPBOARD", 0x030A},
    {"WM_SIZECLIPBOARD", 0x030B},
    {"WM_ASKCBFORMATNAME", 0x030C},
    {"WM_CHANGECBCHAIN", 0x030D},
    {"WM_HSCROLLCLIPBOARD", 0x030E},
    {"WM_QUERYNEWPALETTE", 0x030F},
    {"WM_PALETTEISCHANGING", 0x0310},
    {"WM_PALETTECHANGED", 0x0311},
    {"WM_HOTKEY", 0x0312},
    {"WM_PRINT", 0x0317},
    {"WM_PRINTCLIENT", 0x0318},
    {"WM_HANDHELDFIRST", 0x0358},
    {"WM_HANDHELDLAST", 0x035F},
    {"WM_AFXFIRST", 0x0360},
    {"WM_AFXLAST", 0x037F},
    {"WM_PENWINFIRST", 0x0380},
    {"WM_PENWINLAST", 0x038F},
    {"WM_APP", 0x8000},
    {"WM_USER", 0x0400},
    {"", -1},
};

// Every entry first gets the empty name, so numbers missing from the table print blank. The rows
// are then walked up to the -1 sentinel, and rows at or above msg_name_cap are left out. Where two
// rows share a number the later one wins: 0x001A shows as WM_SETTINGCHANGE, 0x0100 as WM_KEYDOWN
// and 0x0209 as WM_MOUSELAST.
int init_msg_names()
{
    for (auto &name : msg_names) name = "";
    for (const msg_name_row *row = msg_name_table; row->number >= 0; ++row) {
        if (row->number < msg_name_cap) msg_names[row->number] = row->name;
    }
    return 0;
}

// Flips the main screen's switch to 1 or 0, whatever non-zero value it held; the FORM switch is
// left alone.
int toggle_msg_trace()
{
    msg_trace_main = msg_trace_main ? 0 : 1;
    return 0;
}

// Builds the column heads for the lines trace_line writes. The last head depends on msg_trace_main
// at the moment of the call, so calling it before or after toggle_msg_trace gives the other label.
// Returns what format_text returns.
int trace_banner_text(char *out, size_t size)
{
    return format_text(out, size, "　%-8s %-8s %-8s %-s\r\n", "message", "wParam", "lParam",
                       msg_trace_main ? "message(終了)" : "message(開始)");
}

// Writes the message number, wParam and lParam as hex padded to eight digits. For numbers below
// msg_name_cap the name follows, padded to ten columns. For example, after init_msg_names, message
// 0x000F with zero parameters gives the prefix, then 0000000f 00000000 00000000 WM_PAINT.
int trace_line(char *out, size_t size, const char *prefix, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    const unsigned long w = static_cast<unsigned long>(wparam);
    const unsigned long l = static_cast<unsigned long>(lparam);
    // Numbers at or above the table's size get no name column at all, not even its padding.
    if (msg < static_cast<unsigned>(msg_name_cap)) {
        return format_text(out, size, "%s%08lx %08lx %08lx %-10s\r\n", prefix, static_cast<unsigned long>(msg), w, l,
                           msg_names[msg] != nullptr ? msg_names[msg] : "");
    }
    return format_text(out, size, "%s%08lx %08lx %08lx\r\n", prefix, static_cast<unsigned long>(msg), w, l);
}

namespace {

// The same number as the WM_TIMER row in the table; both switches skip it.
const unsigned wm_timer = 0x0113;  // never traced

// EM_REPLACESEL writes over the edit's current selection. The line therefore lands at the end only
// while the caret sits there, as caret_to_end leaves it.
void append_line(win_handle edit, const char *text)
{
    send_msg(edit, EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(text));
}

// The shared path of both trace entry points. A zero switch or a timer message writes nothing;
// otherwise one line is built in a 200-byte buffer and added to the edit. Always returns 0.
int trace_if(int on, const char *prefix, win_handle edit, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    if (!on || msg == wm_timer) return 0;
    char line[200];
    trace_line(line, sizeof line, prefix, msg, wparam, lparam);
    append_line(edit, line);
    return 0;
}

}  // namespace

// Writes the column heads whatever either switch says, at the edit's selection like every trace
// line.
int trace_banner(win_handle edit)
{
    char line[200];
    trace_banner_text(line, sizeof line);
    append_line(edit, line);
    return 0;
}

int trace_msg(const char *prefix, win_handle edit, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    return trace_if(msg_trace_form, prefix, edit, msg, wparam, lparam);
}

int trace_msg_main(const char *prefix, win_handle edit, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    return trace_if(msg_trace_main, prefix, edit, msg, wparam, lparam);
}

// Turns the #define lines of define.txt into rows of a message table in deftbl.txt. A missing
// define.txt is no error and returns 0. An output that will not open returns 1, after the input is
// closed.
int make_deftbl()
{
    FILE *in = sys_fopen("define.txt", "r");
    if (in == nullptr) return 0;
    FILE *out = sys_fopen("deftbl.txt", "w");
    if (out == nullptr) {
        fclose(in);
        return 1;
    }
    char line[1000];
    while (read_line(line, sizeof line, in) != nullptr) {
        // Only lines with #define in the first column count. The name is what follows the spaces
        // and tabs after it, up to the next blank or the line end.
        if (strncmp(line, "#define", 7) != 0) continue;
        const char *p = line + 7;
        p += strspn(p, " \t");
        const size_t len = strcspn(p, " \t\r\n");
        // Skips a define with nothing after it and any name that does not begin with WM_.
        if (len == 0 || strncmp(p, "WM_", 3) != 0) continue;
        char quoted[1000];
        format_text(quoted, sizeof quoted, "\"%.*s\",", static_cast<int>(len), p);
        // The row's number is the name itself, so the written table takes its values from the
        // headers when it is compiled. For example, #define WM_PAINT 0x000F becomes a tab, then
        // {"WM_PAINT", padded to 25 columns, a tab, and WM_PAINT},.
        fprintf(out, "\t{%-25s\t%.*s},\n", quoted, static_cast<int>(len), p);
    }
    fclose(in);
    fclose(out);
    return 0;
}
