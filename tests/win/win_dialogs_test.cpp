// The project and parameter dialogs in-process on the program's resources:
// every label read back as its Shift-JIS text (a wrong conversion of the
// resources fails here), the controls at their places, the buttons of each
// state, the refusal boxes (answered from a timer) and the files written.
#include <windows.h>

#include "own_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/dirs.h"
#include "shell/msgbox.h"
#include "shell/params.h"
#include "shell/project_dialog.h"
#include "shell/sjis.h"
#include "shell/startup.h"
#include "shell/win/dialog_ids.h"
#include "shell/win/dialogs_win.h"

namespace {

std::string file_text(const char *name)
{
    FILE *fp = fopen(name, "rb");
    if (fp == nullptr) return "<none>";
    std::string text;
    int c;
    while ((c = fgetc(fp)) != EOF) {
        if (c != '\r') text += static_cast<char>(c);
    }
    fclose(fp);
    return text;
}

void write_text(const char *name, const char *text)
{
    // Text mode makes each "\n" a CR LF on Windows. A failed ASSERT here returns only from this
    // helper, not from the calling test.
    FILE *fp = fopen(name, "w");
    ASSERT_NE(fp, nullptr) << name;
    fputs(text, fp);
    fclose(fp);
}

std::string item_text(HWND dlg, int id)
{
    // The ANSI call returns the text in the process code page, cut to 999 bytes. A missing control
    // leaves the empty start value.
    char buf[1000] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

bool enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }

// The control's rectangle in the dialog's client coordinates.
RECT place_of(HWND dlg, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dlg, id), &r);
    // A RECT is laid out as two POINTs, so mapping two points turns both corners from screen
    // coordinates into the dialog's client coordinates.
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// Compares the left and top edges, then the width and height. Streaming the id makes each failure
// name its control.
void expect_place(HWND dlg, int id, int x, int y, int w, int h)
{
    const RECT r = place_of(dlg, id);
    EXPECT_EQ(r.left, x) << id;
    EXPECT_EQ(r.top, y) << id;
    EXPECT_EQ(r.right - r.left, w) << id;
    EXPECT_EQ(r.bottom - r.top, h) << id;
}

BOOL CALLBACK expect_inside(HWND child, LPARAM lp)
{
    // lp carries the dialog handle. Only the right and bottom edges are checked against the client
    // area, and returning TRUE keeps the enumeration going over every descendant.
    HWND dlg = reinterpret_cast<HWND>(lp);
    RECT client;
    GetClientRect(dlg, &client);
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
    EXPECT_LE(r.right, client.right) << GetDlgCtrlID(child);
    EXPECT_LE(r.bottom, client.bottom) << GetDlgCtrlID(child);
    return TRUE;
}

// Sent, not posted, so the dialog procedure has run before this returns. Any modal box it opens
// runs nested inside this call, and lParam 0 means no control handle comes with the notification.
void click(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A control that shows with its dialog, its rectangle in the dialog's client
// coordinates and a name for the failure message.
struct shown_control {
    RECT place;
    std::string name;
};

// The dialog's own controls that show with it (not a combo box's edit).
std::vector<shown_control> shown_controls(HWND dlg)
{
    std::vector<shown_control> controls;
    // GW_CHILD and GW_HWNDNEXT visit only direct children, unlike EnumChildWindows, so a combo
    // box's own edit is never listed.
    for (HWND child = GetWindow(dlg, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The WS_VISIBLE style bit is read instead of calling IsWindowVisible, which would report
        // false for every control while the dialog itself is not shown.
        if ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
        shown_control c;
        GetWindowRect(child, &c.place);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&c.place), 2);
        char text[256] = "";
        GetWindowTextA(child, text, sizeof text);
        // For example, id 12 with text OK gives the name 12 "OK".
        c.name = std::to_string(GetDlgCtrlID(child)) + " \"" + text + "\"";
        controls.push_back(c);
    }
    return controls;
}

std::string place_text(const RECT &r)
{
    // For example, left 10, top 20, right 50, bottom 42 gives (10,20)-(50,42).
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Every pair of the dialog's shown controls that share a pixel, one line each.
std::string overlapping_pairs(HWND dlg)
{
    const std::vector<shown_control> controls = shown_controls(dlg);
    std::string pairs;
    for (size_t i = 0; i < controls.size(); ++i) {
        // Starting j at i + 1 reports each unordered pair once.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            RECT both;
            // Right and bottom are exclusive, so rectangles that only touch do not intersect. A
            // control spanning x 0..40 and one spanning 40..80 share no pixel.
            if (!IntersectRect(&both, &controls[i].place, &controls[j].place)) continue;
            pairs += controls[i].name + " " + place_text(controls[i].place) + " and " + controls[j].name + " " +
                     place_text(controls[j].place) + "\n";
        }
    }
    return pairs;
}

// The box a timer answered: its caption and message.
struct answered_box {
    std::string caption;
    std::string text;
};
// Global because a timer callback carries no context pointer. click_refused resets it before each
// click.
answered_box last_box;

// The longest text of the box's static controls: the message.
BOOL CALLBACK longest_static(HWND hwnd, LPARAM lp)
{
    // lp points at the best text found so far. The class name is compared without case, and the
    // longest Static text wins, so a static without text, such as an icon, never replaces the
    // message.
    auto *text = reinterpret_cast<std::string *>(lp);
    char cls[64];
    GetClassNameA(hwnd, cls, sizeof cls);
    char buf[1024] = "";
    GetWindowTextA(hwnd, buf, sizeof buf);
    if (lstrcmpiA(cls, "Static") == 0 && lstrlenA(buf) > static_cast<int>(text->size())) *text = buf;
    return TRUE;
}

void CALLBACK answer_warning(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = own_box("TAVIR警告画面");
    // The box is looked up by its caption through own_box.
    if (box == nullptr) return;  // not open yet: the next tick tries again
    // The timer is killed before answering, so a later tick cannot answer some other box.
    KillTimer(nullptr, id);
    last_box.caption = "TAVIR警告画面";
    last_box.text.clear();
    EnumChildWindows(box, longest_static, reinterpret_cast<LPARAM>(&last_box.text));
    // Posting lets this callback return into the box's modal loop, which then handles IDOK and
    // ends the box. The click that opened it then returns.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Clicks a button that shows a refusal box; returns the box's message.
std::string click_refused(HWND dlg, int id)
{
    last_box = answered_box();
    // A timer without a window fires only when a message loop dispatches WM_TIMER. Here that loop
    // is the refusal box's own modal loop, running inside click.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, answer_warning);
    click(dlg, id);
    // This also covers the case where no box opened. last_box.text then stays empty and the
    // caller's comparison fails.
    KillTimer(nullptr, timer);
    return last_box.text;
}

struct label_row {
    int id;
    const char *text;
};

class dialogs : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any test.
    static void SetUpTestSuite() { init_sjis_table(); }
    void SetUp() override
    {
        // The home path is cleared so that fill_home_dir works it out again for each test.
        home_dir[0] = '\0';
        fill_home_dir();
        set_view("home");
        // The files have relative names, so they land in the current directory. Each test starts
        // from the same two projects, home and old.
        write_text("vokdir.dat", "home\nold c:\\old;HOME\n");
        write_text("ostacks.dat", "home\nold\tk\n");
        write_text("vstacks.dat", "home\nold\tOLDDEF\n");
        write_text("pstacks.dat", "home\t\t\nold\tFOLDER\tC\t\t\t\t\t\t\n");
        // Removed so tests can check through file_text that the parameter file was not written.
        remove("vokparameter.dat");
    }
    void TearDown() override
    {
        // Tests that destroy the dialog themselves set dlg back to null, so it is not destroyed
        // twice.
        if (dlg != nullptr) DestroyWindow(dlg);
    }
    HWND open_modeless(int resource, DLGPROC proc)
    {
        // Uses the executable's own resources and no owner. The result is null when the resource
        // or dialog cannot be created; no message loop is needed because every test drives the
        // dialog with sent messages.
        dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), nullptr, proc, 0);
        return dlg;
    }
    HWND dlg = nullptr;
};

}  // namespace

TEST_F(dialogs, ProjectDialogLabelsReadBackAsShiftJis)
{
    ASSERT_NE(open_modeless(PROJECT_DLG, project_dlg_proc), nullptr);
    char caption[200];
    GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "プロジェクトの設定");
    const label_row rows[] = {
        {PD_NAME_LABEL, "プロジェクト名"}, {PD_CREATE, "作成"},        {PD_MODE_LABEL, "フォルダの扱い"},
        {PD_MODE_PLAIN, "通常"},           {PD_MODE_FOLDER, "FOLDER"}, {PD_KIND_C, "C"},
        {PD_KIND_PROC, "PROC"},            {PD_KIND_JAVA, "JAVA"},     {PD_KIND_NONE, "なし"},
        {PD_DEF_LABEL, "定義行"},          {PD_PAGE_LABEL, "フォルダ(0～9)"}, {PD_PAGE_FIRST, "先頭"},
        {PD_PAGE_NEXT, "次"},              {PD_PAGE_PREV, "前"},       {PD_BROWSE0, "参照"},
        {PD_DELSLOT9, "削除"},             {PD_INSSLOT5, "挿入"},      {PD_DELETE, "削除"},
        {PD_OPEN, "開く"},                 {PD_SAVE, "保存"},          {PD_CANCEL, "取消し"},
        {PD_CLOSE, "閉じる"},
    };
    // std::string equality compares bytes, so each label must match its literal in the same code
    // page.
    for (const label_row &r : rows) EXPECT_EQ(item_text(dlg, r.id), r.text) << r.id;
    // The combo box holds the names of vokdir.dat.
    HWND combo = GetDlgItem(dlg, PD_NAME);
    // SetUp wrote two lines to vokdir.dat, home then old, so the count is 2 and index 1 holds old.
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    char name[64];
    SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "old");
}

TEST_F(dialogs, ProjectDialogControlsAtTheirPlaces)
{
    ASSERT_NE(open_modeless(PROJECT_DLG, project_dlg_proc), nullptr);
    const int defs[8] = {PD_DEF0, PD_DEF1, PD_DEF2, PD_DEF3, PD_DEF4, PD_DEF5, PD_DEF6, PD_DEF7};
    // The definition rows lie 30 pixels apart. For example, PD_DEF7 sits at y 122 + 30 × 7 = 332.
    for (int i = 0; i < 8; ++i) expect_place(dlg, defs[i], 165, 122 + 30 * i, 132, 22);
    expect_place(dlg, PD_PAGE_FIRST, 620, 32, 40, 22);
    expect_place(dlg, PD_PAGE_NEXT, 665, 32, 40, 22);
    expect_place(dlg, PD_PAGE_PREV, 710, 32, 40, 22);
    const int fields[10] = {PD_SLOT0, PD_SLOT1, PD_SLOT2, PD_SLOT3, PD_SLOT4,
                            PD_SLOT5, PD_SLOT6, PD_SLOT7, PD_SLOT8, PD_SLOT9};
    const int inserts[10] = {PD_INSSLOT0, PD_INSSLOT1, PD_INSSLOT2, PD_INSSLOT3, PD_INSSLOT4,
                             PD_INSSLOT5, PD_INSSLOT6, PD_INSSLOT7, PD_INSSLOT8, PD_INSSLOT9};
    for (int row = 0; row < 10; ++row) {
        // The slot rows use the same 30-pixel step from y 62, so row 2 (62 + 60 = 122) lines up
        // with the first definition row.
        expect_place(dlg, fields[row], 305, 62 + 30 * row, 310, 22);
        expect_place(dlg, inserts[row], 710, 62 + 30 * row, 40, 22);
    }
    // The row-3 buttons sit at 62 + 30 × 3 = 152.
    expect_place(dlg, PD_BROWSE3, 620, 152, 40, 22);
    expect_place(dlg, PD_DELSLOT3, 665, 152, 40, 22);
    // The bottom row: side by side from x 165, each in its own size, 20 apart.
    int x = 165;
    // Widths are not fixed. Each button must start 20 pixels after the previous one's right edge,
    // so a PD_DELETE spanning 165..225 puts PD_OPEN at 245.
    for (const int id : {PD_DELETE, PD_OPEN, PD_SAVE, PD_CANCEL, PD_CLOSE}) {
        const RECT r = place_of(dlg, id);
        EXPECT_EQ(r.left, x) << id;
        EXPECT_EQ(r.top, 447) << id;
        x = r.right + 20;
    }
    EnumChildWindows(dlg, expect_inside, reinterpret_cast<LPARAM>(dlg));
}

// Each dialog of the program, at the font its resource names on this screen:
// no control covers another (a label under a field is cut off or hidden).
TEST_F(dialogs, NoTwoShownControlsOverlap)
{
    const struct {
        int resource;
        DLGPROC proc;
    } cases[] = {{PROJECT_DLG, project_dlg_proc}, {PARAM_DLG, param_dlg_proc}};
    for (const auto &c : cases) {
        ASSERT_NE(open_modeless(c.resource, c.proc), nullptr) << c.resource;
        const std::string pairs = overlapping_pairs(dlg);
        EXPECT_TRUE(pairs.empty()) << "dialog " << c.resource << ":\n" << pairs;
        // Clearing dlg keeps TearDown from destroying this dialog again; the next case's
        // open_modeless sets it anew.
        DestroyWindow(dlg);
        dlg = nullptr;
    }
}

TEST_F(dialogs, ProjectDialogCreateSaveOpenAndPages)
{
    ASSERT_NE(open_modeless(PROJECT_DLG, project_dlg_proc), nullptr);
    // Idle.
    for (const int id : {PD_NAME, PD_CREATE, PD_OPEN, PD_CLOSE, PD_SLOT0}) EXPECT_TRUE(enabled(dlg, id)) << id;
    for (const int id : {PD_SAVE, PD_DELETE}) EXPECT_FALSE(enabled(dlg, id)) << id;

    SetDlgItemTextA(dlg, PD_NAME, "新規");
    // Creating disables every control that would leave the state, so Save is the only way out
    // besides Cancel.
    click(dlg, PD_CREATE);
    // Creating.
    EXPECT_TRUE(enabled(dlg, PD_SAVE));
    for (const int id : {PD_NAME, PD_CREATE, PD_OPEN, PD_CLOSE, PD_DELETE}) EXPECT_FALSE(enabled(dlg, id)) << id;
    EXPECT_EQ(IsDlgButtonChecked(dlg, PD_MODE_PLAIN), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg, PD_KIND_NONE), BST_CHECKED);
    SetDlgItemTextA(dlg, PD_SLOT0, "d:\\作業");
    SetDlgItemTextA(dlg, PD_SLOT2, "d:\\b");
    SetDlgItemTextA(dlg, PD_DEF0, "定義");
    // CheckRadioButton clears every button in the range PD_KIND_C..PD_KIND_NONE and checks only
    // PD_KIND_PROC.
    CheckRadioButton(dlg, PD_KIND_C, PD_KIND_NONE, PD_KIND_PROC);
    click(dlg, PD_SAVE);
    // Slot 1 was left empty and adds no entry between the two folders. That is why, after Open,
    // d:\b comes back in slot 1.
    EXPECT_EQ(file_text("vokdir.dat"), "home\nold c:\\old;HOME\n新規 d:\\作業;d:\\b;HOME\n");
    EXPECT_EQ(file_text("vstacks.dat"), "home\nold\tOLDDEF\n新規\t定義\n");
    EXPECT_EQ(file_text("pstacks.dat"), "home\t\t\nold\tFOLDER\tC\t\t\t\t\t\t\n新規\t\tPROC\t\t\t\t\t\t\n");
    EXPECT_EQ(file_text("ostacks.dat"), "home\nold\tk\n新規\n");
    EXPECT_TRUE(enabled(dlg, PD_OPEN));
    EXPECT_FALSE(enabled(dlg, PD_SAVE));

    // Editing: the folders moved up, the pages and their rows.
    click(dlg, PD_OPEN);
    EXPECT_FALSE(enabled(dlg, PD_OPEN));
    EXPECT_TRUE(enabled(dlg, PD_DELETE));
    EXPECT_EQ(item_text(dlg, PD_SLOT0), "d:\\作業");
    EXPECT_EQ(item_text(dlg, PD_SLOT1), "d:\\b");
    EXPECT_EQ(item_text(dlg, PD_DEF0), "定義");
    EXPECT_EQ(IsDlgButtonChecked(dlg, PD_KIND_PROC), BST_CHECKED);
    // Insert at row 0 pushes every slot down one and leaves row 0 empty.
    click(dlg, PD_INSSLOT0);
    EXPECT_EQ(item_text(dlg, PD_SLOT0), "");
    EXPECT_EQ(item_text(dlg, PD_SLOT1), "d:\\作業");
    // Four Next clicks reach the last page. It offers fewer slots, so slot 6 and later and the
    // last insert button are disabled there.
    for (int i = 0; i < 4; ++i) click(dlg, PD_PAGE_NEXT);
    EXPECT_EQ(item_text(dlg, PD_PAGE_LABEL), "フォルダ(u～z)");
    EXPECT_TRUE(enabled(dlg, PD_SLOT5));
    EXPECT_FALSE(enabled(dlg, PD_SLOT6));
    EXPECT_FALSE(enabled(dlg, PD_INSSLOT9));
    EXPECT_EQ(item_text(dlg, PD_SLOT9), "");

    // Cancel: the slots as opened, idle again, nothing written.
    click(dlg, PD_CANCEL);
    // Cancel undid the insert; returning to the first page shows the slots as they were opened.
    click(dlg, PD_PAGE_FIRST);
    EXPECT_EQ(item_text(dlg, PD_SLOT0), "d:\\作業");
    EXPECT_TRUE(enabled(dlg, PD_OPEN));
    EXPECT_EQ(file_text("vokdir.dat"), "home\nold c:\\old;HOME\n新規 d:\\作業;d:\\b;HOME\n");

    // Delete after Open.
    click(dlg, PD_OPEN);
    // Delete removes the project's line from vokdir.dat and ostacks.dat and refills the combo box
    // with the two remaining names.
    click(dlg, PD_DELETE);
    EXPECT_EQ(file_text("vokdir.dat"), "home\nold c:\\old;HOME\n");
    EXPECT_EQ(file_text("ostacks.dat"), "home\nold\tk\n");
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, PD_NAME), CB_GETCOUNT, 0, 0), 2);
    EXPECT_TRUE(enabled(dlg, PD_CREATE));
}

TEST_F(dialogs, ProjectDialogHomeAndRefusals)
{
    ASSERT_NE(open_modeless(PROJECT_DLG, project_dlg_proc), nullptr);
    // Each refusal is answered by the timer. Its message tells which check failed: no name, a
    // space in the name, a name that exists, or an unknown name.
    EXPECT_EQ(click_refused(dlg, PD_CREATE), "作成するプロジェクト名が指定されていません");
    SetDlgItemTextA(dlg, PD_NAME, "my proj");
    EXPECT_EQ(click_refused(dlg, PD_CREATE), "作成するプロジェクト名に空白は許されません");
    SetDlgItemTextA(dlg, PD_NAME, "old");
    EXPECT_EQ(click_refused(dlg, PD_CREATE), "プロジェクト名が重複しています(1)");
    SetDlgItemTextA(dlg, PD_NAME, "none");
    EXPECT_EQ(click_refused(dlg, PD_OPEN), "指定されたプロジェクト名が見つかりません");
    SetDlgItemTextA(dlg, PD_NAME, "p");
    click(dlg, PD_CREATE);
    // A folder containing '(' is refused, and the dialog stays in creating state.
    SetDlgItemTextA(dlg, PD_SLOT4, "d:\\x(1)");
    EXPECT_EQ(click_refused(dlg, PD_SAVE), "プロジェクトのディレクトリに,や;や(は許されません");
    EXPECT_TRUE(enabled(dlg, PD_SAVE)) << "the dialog stays creating";
    click(dlg, PD_CANCEL);
    // The refused and cancelled project never reached the files, so the combo box still holds two
    // names.
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, PD_NAME), CB_GETCOUNT, 0, 0), 2);

    // The home project opens editable but not deletable, and its first slot and browse button stay
    // disabled.
    SetDlgItemTextA(dlg, PD_NAME, "home");
    click(dlg, PD_OPEN);
    EXPECT_TRUE(enabled(dlg, PD_SAVE));
    EXPECT_FALSE(enabled(dlg, PD_DELETE));
    EXPECT_FALSE(enabled(dlg, PD_SLOT0));
    EXPECT_FALSE(enabled(dlg, PD_BROWSE0));
    click(dlg, PD_SAVE);
    EXPECT_EQ(file_text("vokdir.dat"), "home\nold c:\\old;HOME\n");
    // Saving home leaves vokdir.dat unchanged but rewrites home's pstacks.dat line with its full
    // set of tab fields.
    EXPECT_EQ(file_text("pstacks.dat"), "home\t\t\t\t\t\t\t\t\nold\tFOLDER\tC\t\t\t\t\t\t\n");
}

namespace {

// The folder browser's answer, set before a browse is clicked.
int browser_answer;
// The dialog whose owned box answer_browser looks for.
HWND browser_owner;

BOOL CALLBACK find_owned_box(HWND hwnd, LPARAM lp)
{
    char cls[64];
    GetClassNameA(hwnd, cls, sizeof cls);
    // #32770 is the system dialog class. Only a visible dialog owned by browser_owner matches, and
    // returning FALSE stops EnumWindows at the first match.
    if (lstrcmpA(cls, "#32770") != 0 || GetWindow(hwnd, GW_OWNER) != browser_owner || !IsWindowVisible(hwnd)) {
        return TRUE;
    }
    *reinterpret_cast<HWND *>(lp) = hwnd;
    return FALSE;
}

void CALLBACK answer_browser(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = nullptr;
    // Owned dialogs are top-level windows, so EnumWindows finds them.
    EnumWindows(find_owned_box, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return;
    KillTimer(nullptr, id);
    // browser_answer (IDOK or IDCANCEL) is posted as the command, so the box handles it as that
    // button.
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(browser_answer), 0);
}

void CALLBACK close_project_dialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = own_box("プロジェクトの設定");
    if (dlg == nullptr) return;
    KillTimer(nullptr, id);
    // Posted from inside open_project_dlg's modal loop, so the Close click ends it with its return
    // code.
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(PD_CLOSE, BN_CLICKED), 0);
}

void CALLBACK press_in_param_dialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = own_box("パラメータの設定");
    if (dlg == nullptr) return;
    KillTimer(nullptr, id);
    SetDlgItemTextA(dlg, PM_CATEGORY_WIDE, "abc");
    SetDlgItemTextA(dlg, PM_EDITOR, "c:\\ツール\\ed.exe");
    // Sent before PM_OBJECT_WIDE is typed, so preset A fills every field first and the typed 300
    // replaces its object width. The test expects 150 and 14 from the preset.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(PM_SET_A, BN_CLICKED), 0);
    SetDlgItemTextA(dlg, PM_OBJECT_WIDE, "300");
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(PM_OK, BN_CLICKED), 0);
}

void CALLBACK cancel_param_dialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = own_box("パラメータの設定");
    if (dlg == nullptr) return;
    KillTimer(nullptr, id);
    // An edit made just before Cancel, which the test checks was not taken into editor.
    SetDlgItemTextA(dlg, PM_EDITOR, "changed.exe");
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(PM_CANCEL, BN_CLICKED), 0);
}

}  // namespace

TEST_F(dialogs, ModalDialogsEndWithTheirCodes)
{
    // The timer keeps trying until the modal dialog exists.
    SetTimer(nullptr, 0, 50, close_project_dialog);
    EXPECT_EQ(open_project_dlg(GetModuleHandleA(nullptr), nullptr), 0);

    // The globals are cleared so the test can tell what the dialog wrote into them.
    category_wide = object_wide = category_font = 0;
    editor[0] = '\0';
    SetTimer(nullptr, 0, 50, cancel_param_dialog);
    // Cancel ends with 1 and leaves both the globals and the parameter file untouched.
    EXPECT_EQ(open_param_dlg(GetModuleHandleA(nullptr), nullptr), 1);
    EXPECT_STREQ(editor, "");
    EXPECT_EQ(file_text("vokparameter.dat"), "<none>");

    SetTimer(nullptr, 0, 50, press_in_param_dialog);
    EXPECT_EQ(open_param_dlg(GetModuleHandleA(nullptr), nullptr), 0);
    EXPECT_EQ(category_wide, 150);
    EXPECT_EQ(object_wide, 300);
    EXPECT_EQ(category_font, 14);
    EXPECT_STREQ(editor, "c:\\ツール\\ed.exe");
    // explorer, excel and folder are written as they already stood, since the dialog did not
    // change them.
    EXPECT_EQ(file_text("vokparameter.dat"),
              "category_wide\t=\t150\nobject_wide\t=\t300\ncategory_font\t=\t14\neditor\t=\tc:\\ツール\\ed.exe\n"
              "option\t=\t/j%d\noption2\t=\t/j%d\nexplorer\t=\t" +
                  std::string(explorer) + "\nexcel\t=\t" + excel + "\nfolder\t=\t" + folder + "\n");
}

TEST_F(dialogs, ParamDialogLabelsPlacesAndRefusals)
{
    // This value shows in the category field. It is reset to 0 at the end so other tests do not
    // inherit it.
    category_wide = 231;
    ASSERT_NE(open_modeless(PARAM_DLG, param_dlg_proc), nullptr);
    char caption[200];
    GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "パラメータの設定");
    const label_row rows[] = {
        {PM_CATEGORY_WIDE_LABEL, "カテゴリ欄の幅"},
        {PM_OBJECT_WIDE_LABEL, "オブジェクト欄の幅"},
        {PM_CATEGORY_FONT_LABEL, "欄の文字の大きさ"},
        {PM_EDITOR_LABEL, "エディタ"},
        {PM_OPTION_LABEL, "エディタ起動オプション"},
        {PM_OPTION2_LABEL, "関数ツリー(参照)から起動するときのオプション"},
        {PM_EXPLORER_LABEL, "ブラウザ"},
        {PM_EXCEL_LABEL, "エクセル"},
        {PM_FOLDER_LABEL, "作業フォルダ"},
        {PM_EDITOR_BROWSE, "参照"},
        {PM_FOLDER_BROWSE, "参照"},
        {PM_PRESET_OPTION, "行"},
        {PM_PRESET_FILE, "名"},
        {PM_PRESET_FILE_LINE, "両"},
        {PM_SET_A, "標準A"},
        {PM_SET_B, "標準B"},
        {PM_RESTORE, "元に戻す"},
        {PM_FIND_EDITOR, "エディタを探す"},
        {PM_NOTE, "OKで設定をパラメータファイルに書き込みます"},
        {PM_OK, "OK"},
        {PM_CANCEL, "キャンセル"},
        {PM_CATEGORY_WIDE, "231"},
    };
    for (const label_row &r : rows) EXPECT_EQ(item_text(dlg, r.id), r.text) << r.id;

    expect_place(dlg, PM_CATEGORY_WIDE_LABEL, 50, 60, 170, 22);
    expect_place(dlg, PM_CATEGORY_FONT, 225, 130, 100, 22);
    expect_place(dlg, PM_EDITOR, 225, 165, 550, 22);
    expect_place(dlg, PM_EDITOR_BROWSE, 785, 165, 50, 22);
    expect_place(dlg, PM_PRESET_OPTION, 335, 200, 20, 22);
    expect_place(dlg, PM_OPTION2, 625, 235, 150, 22);
    expect_place(dlg, PM_PRESET_FILE_LINE, 825, 235, 20, 22);
    expect_place(dlg, PM_FOLDER, 225, 340, 550, 22);
    // Only the label's left edge is fixed; its right edge merely has to stay clear of its field at
    // x 625.
    const RECT label = place_of(dlg, PM_OPTION2_LABEL);
    EXPECT_EQ(label.left, 380);
    EXPECT_LE(label.right, 625) << "the option2 label ends before its field";
    EnumChildWindows(dlg, expect_inside, reinterpret_cast<LPARAM>(dlg));

    // A second %s ahead of /j%d is refused. The preset button then puts back the plain /j%d.
    SetDlgItemTextA(dlg, PM_OPTION, "%s /j%d");
    EXPECT_EQ(click_refused(dlg, PM_OK), "エディタ起動時のオプションにエラーがあります");
    click(dlg, PM_PRESET_OPTION);
    EXPECT_EQ(item_text(dlg, PM_OPTION), "/j%d");
    SetDlgItemTextA(dlg, PM_OPTION2, "%s %s");
    EXPECT_EQ(click_refused(dlg, PM_OK), "関数ツリー(参照)用エディタ起動時のオプションにエラーがあります");
    click(dlg, PM_PRESET_FILE_LINE);
    EXPECT_EQ(item_text(dlg, PM_OPTION2), "/scwI \"%s\" /j%d");
    // Preset B keeps the category width 231 and sets only the object width and option2.
    click(dlg, PM_SET_B);
    EXPECT_EQ(item_text(dlg, PM_CATEGORY_WIDE), "231");
    EXPECT_EQ(item_text(dlg, PM_OBJECT_WIDE), "296");
    EXPECT_EQ(item_text(dlg, PM_OPTION2), "/j%d");
    // Restore brings back the value the field had when the dialog opened, and nothing is written
    // to the file.
    SetDlgItemTextA(dlg, PM_CATEGORY_WIDE, "9");
    click(dlg, PM_RESTORE);
    EXPECT_EQ(item_text(dlg, PM_CATEGORY_WIDE), "231");
    EXPECT_EQ(file_text("vokparameter.dat"), "<none>");
    category_wide = 0;
}

// The editor the registry names is proposed in the field; the parameter
// itself changes only by OK.
TEST_F(dialogs, ParamDialogProposesTheRegistryEditorWithoutTakingIt)
{
    // Writing under HKEY_LOCAL_MACHINE needs write access there. The dialog proposes an executable
    // in the folder that UninstallString names.
    const char key_name[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hidemaru";
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char uninstall[] = "c:\\エディタ\\uninst.exe";
    // sizeof includes the terminating NUL, which REG_SZ data carries.
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE *>(uninstall), sizeof uninstall);
    RegCloseKey(key);
    // An empty editor lets the registry supply the proposal.
    editor[0] = '\0';
    ASSERT_NE(open_modeless(PARAM_DLG, param_dlg_proc), nullptr);
    EXPECT_EQ(item_text(dlg, PM_EDITOR), "c:\\エディタ\\Hidemaru.exe");
    // Clearing the field shows that the find button repeats the same registry search.
    SetDlgItemTextA(dlg, PM_EDITOR, "");
    click(dlg, PM_FIND_EDITOR);
    EXPECT_EQ(item_text(dlg, PM_EDITOR), "c:\\エディタ\\Hidemaru.exe");
    click(dlg, PM_CANCEL);
    EXPECT_STREQ(editor, "");
    EXPECT_EQ(file_text("vokparameter.dat"), "<none>");
    // The key is removed only when the test gets this far; a failed ASSERT above leaves it behind.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key_name);
}

// The folder browser opens on the last folder; a chosen folder fills the
// row's slot and becomes the last one, a cancel leaves both.
TEST_F(dialogs, ProjectDialogBrowseFillsTheRowsSlot)
{
    ASSERT_NE(open_modeless(PROJECT_DLG, project_dlg_proc), nullptr);
    browser_owner = dlg;
    // After one Next, row 2 shows slot 10 + 2 = 12, the index checked below.
    click(dlg, PD_PAGE_NEXT);
    browser_answer = IDCANCEL;
    // A longer period gives the folder browser time to open before the first answer.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, answer_browser);
    click(dlg, PD_BROWSE2);
    KillTimer(nullptr, timer);
    EXPECT_EQ(item_text(dlg, PD_SLOT2), "");
    EXPECT_STREQ(projdlg_slots[12], "");
    // A cancelled browse leaves the last folder at its starting value.
    EXPECT_STREQ(projdlg_last_folder, "c:\\");

    browser_answer = IDOK;
    timer = SetTimer(nullptr, 0, 100, answer_browser);
    click(dlg, PD_BROWSE2);
    KillTimer(nullptr, timer);
    // OK takes the browser's selection, spelled C:\, into both the slot and the last folder.
    EXPECT_EQ(item_text(dlg, PD_SLOT2), "C:\\");
    EXPECT_STREQ(projdlg_slots[12], "C:\\");
    EXPECT_STREQ(projdlg_last_folder, "C:\\");
}
