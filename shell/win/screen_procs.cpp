// The window procedures of MAIN (the hidden owner) and of the main screen,
// whose close offers the project backup before the program ends.
#include <string>
#include <vector>

#include "analyser/source_load.h"
#include "forms/win/form_screen.h"
#include "shell/devaids.h"
#include "shell/dirs.h"
#include "shell/keypad.h"
#include "shell/lbuf.h"
#include "shell/list_setting.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/stacks.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/win/cell_grid.h"
#include "shell/win/main_screen_win.h"
#include "shell/win/startup_win.h"
#include "shell/wsize.h"

namespace {

HWND as_hwnd(win_handle h) { return static_cast<HWND>(h); }

// Pointers to the handles, so save_view and destroy_screens read the values the handles hold when
// they run.
const win_handle *const screen_handles[7] = {&hwndE, &hwndL, &hwndF, &hwndC, &hwndO, &hwndR, &hwndP};

// The backup question and its answers; false when the close is abandoned.
bool offer_backup()
{
    // The loop repeats only after the user agrees to delete the backups; No ends it without a
    // backup and Cancel abandons the close.
    for (;;) {
        char question[1000];
        backup_question(question, sizeof question);
        const int answer = msg_box(hwndE, question, msg_caption_text, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return false;
        if (answer != IDYES) return true;
        // backup_allowed weighs the backup list's line count against the current project list's.
        const int backup_lines = count_lines("vokdirBK.dat");
        const int current_lines = count_lines("vokdir.dat");
        if (backup_allowed(backup_lines, current_lines)) {
            char failed[200];
            // A failed write still lets the close go on; the box adds what could not be written.
            if (write_backups(failed, sizeof failed) != 0) {
                std::string text = "バックアップ出来ませんでした\r\n";
                text += failed;
                msg_box(hwndE, text.c_str(), msg_caption_text, MB_ICONHAND);
            }
            return true;
        }
        const char *names = backup_only_names("vokdir.dat", "vokdirBK.dat");
        // Room for the names plus 400 bytes for the text around them.
        std::vector<char> refusal(strlen(names) + 400);
        backup_refusal(refusal.data(), refusal.size(), backup_lines, current_lines, names);
        msg_box(hwndE, refusal.data(), msg_caption_text, MB_ICONHAND);
        // Declining the delete lets the close go on without a backup.
        if (msg_box(hwndE, "現バックアップファイルを削除しますか？", msg_caption_text, MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            return true;
        }
        // After remove_backups the loop puts the question again.
        remove_backups();
    }
}

// MAIN's close: the per-screen values and the places into the size file.
// The hidden screens are recorded before every screen is shown so that its
// normal place can be read.
void save_view()
{
    // Must come first: after the loop below every screen is visible.
    store_screen_flags();
    for (const win_handle *screen : screen_handles) ShowWindow(as_hwnd(*screen), SW_SHOWNORMAL);
    save_wrect("OTHER");
    store_screen_values();
    save_list_setting();
    view_sizes_save();
}

void destroy_screens()
{
    // The source and the list buffers are freed before the windows are destroyed.
    free_source();
    lbuf_free_list();
    lbuf_free(0);
    lbuf_free(1);
    lbuf_free(2);
    for (const win_handle *screen : screen_handles) DestroyWindow(as_hwnd(*screen));
}

}  // namespace

LRESULT CALLBACK tavir_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    // A message the keypad handles returns 0 with no trace and no default handling.
    if (keypad_dispatch(msg, hwnd, static_cast<unsigned>(wparam), lparam)) return 0;
    trace_msg_main("E:", code_out_hwnd, msg, wparam, lparam);
    // The main screen is never destroyed here: a refused save or an abandoned backup stops the
    // close; otherwise MAIN is sent WM_CLOSE, whose default handling destroys it and ends the
    // program.
    if (msg == WM_CLOSE) {
        if (form_offer_save(hwnd) != 0 || !offer_backup()) return 0;
        // Clearing running_flag first keeps MAIN's close from being sent twice.
        if (running_flag) {
            running_flag = 0;
            SendMessageA(as_hwnd(hwndM), WM_CLOSE, 0, 0);
        }
        return 0;
    }
    LRESULT result = 0;
    if (main_screen_message(hwnd, msg, wparam, lparam, &result)) return result;
    // A system command left unhandled above gives the focus back to the main screen before default
    // handling.
    if (msg == WM_SYSCOMMAND) SetFocus(hwnd);
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_CREATE: {
        char cwd[dir_path_size] = "";
        host_getcwd(cwd, sizeof cwd);
        char caption[700];
        format_text(caption, sizeof caption, "[TAVIR]%s %.512s", product_caption, cwd);
        SetWindowTextA(hwnd, caption);
        return 0;
    }
    case WM_SIZE:
        SetFocus(as_hwnd(hwndE));
        return 0;
    case WM_COMMAND:
        // Only a WM_COMMAND whose wparam is 0 replays the clicks to hwndO; others are dropped.
        if (wparam == 0) replay_clicks(hwndO);
        return 0;
    case WM_CLOSE:
        save_view();
        // break lets DefWindowProcA destroy MAIN, which brings WM_DESTROY.
        break;
    case WM_DESTROY:
        delete_flow_brushes();
        destroy_screens();
        // Ends the message loop once the brushes, buffers and screens are gone.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// A placeholder screen's close only hides it; MAIN destroys the screens.
LRESULT hide_screen_on_close(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_CLOSE) {
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}
