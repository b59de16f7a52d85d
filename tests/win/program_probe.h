// What the Windows tests that drive a started program share: starting it,
// waiting for its windows, answering its boxes and reading the files it
// wrote.  Every wait polls until probe_wait_ms has passed.
#ifndef VOK_TESTS_WIN_PROGRAM_PROBE_H
#define VOK_TESTS_WIN_PROGRAM_PROBE_H

#include <windows.h>

#include <string>

// How long a wait for a window, a box, a caption or an exit lasts.
const DWORD probe_wait_ms = 30000;
// How long the probes of the checks outside the suite (tests/generators/
// *_check.py, tests/plx/cflow_check.py) wait for a program's window and its
// end: a start under Wine on a machine ten times as loaded as a quiet one.
const DWORD outside_wait_ms = 180000;

// A path given by the test runner ("/..." on the host) as a Windows path.
std::string windows_path(const std::string &p);

// Starts the program in folder (null: the current one); hProcess is null
// when it did not start.
PROCESS_INFORMATION start(const std::string &path, const char *folder = nullptr);

// The process's exit code (12345 when it did not end within wait_ms); closes its handles.
DWORD wait_exit(const PROCESS_INFORMATION &pi, DWORD wait_ms = probe_wait_ms);

// The first top-level window of the process with this class, or null when
// none came within wait_ms.
HWND wait_for_window(DWORD pid, const char *cls, DWORD wait_ms = probe_wait_ms);

// The window's caption once it equals caption, else the last one read.
std::string wait_for_caption(HWND hwnd, const char *caption);

// Waits until the window is shown; false when it stays hidden.
bool wait_visible(HWND hwnd);

// The next visible dialog or box owned by owner, or null.
HWND wait_for_box(HWND owner);

// Answers the next visible box owned by owner with the button and returns
// its message, or "<no box>".
std::string answer_box(HWND owner, int button);

// A file's bytes as they are, or "<none>" when it does not open.
std::string file_text(const std::string &path);

// Empties folder of files and copies the files (not the folders) of from into it.
void fill_folder(const std::string &folder, const std::string &from);
// Copies the files (not the folders) of from into folder, over those of the same name.
void copy_files(const std::string &folder, const std::string &from);

// Writes text to a file as it is.
void write_text(const std::string &path, const char *text);

// An empty folder of that name for a program's home, in a folder made for
// this call under the temp folder; its Windows path.  The programs keep
// their home folder's path in buffers of MAX_PATH, so the home may not lie
// under the test's working folder, which is as deep as the clone.
std::string make_short_folder(const char *name);

// make_short_folder's folder holding a copy of every file of the samples folder.
std::string make_home(const char *name, const std::string &samples);

// Removes the folder made for folder by make_short_folder, with all it
// holds; with keep it stays, and its path is printed for a look.
void drop_short_folder(const std::string &folder, bool keep);

// Lets the program work through what was posted.  A thread takes a sent
// message before its posted ones, so the send waits until the posted
// messages were picked up first.
void settle(HWND hwnd);

// The y of the middle of LIST's row (0 the first under its status line),
// its rows measured as LIST measures them at its start-up font size.
int list_row_y(HWND list, int row);

// The window holding the keyboard focus in the GUI thread of window's program.
HWND focus_of(HWND window);
// The focus once it has reached want, or the last one read after five
// seconds: on a loaded machine the activation that SetFocus brings can lag
// behind the queue.
HWND focus_reaches(HWND window, HWND want);
// Brings the program's top window to the front with the keyboard focus on
// w (top itself or one of its children); true once the focus is there.
bool focus_on(HWND top, HWND w);

// Saves what the screen shows of the window as a 24-bit bitmap file in shots/.
bool save_shot(HWND hwnd, const std::string &name);

#endif
