// The FORM screen in-process: a small form printed into a DIB section shows
// its box frames and links at the model's places, and real mouse and key
// messages create, move and delete boxes (Shift swapping the mode for one
// gesture).  Timers answer the questions from inside their modal loops.
#include <windows.h>

#include "own_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "forms/form_saved.h"
#include "forms/form_state.h"
#include "forms/formfile.h"
#include "forms/model.h"
#include "forms/para.h"
#include "forms/queries.h"
#include "forms/relmove.h"
#include "forms/win/form_screen.h"
#include "shell/devaids.h"
#include "shell/dirs.h"
#include "shell/form_services.h"
#include "shell/main_layout.h"
#include "shell/main_state.h"
#include "shell/msgbox.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "shell/win/startup_win.h"
#include "shell/wsize.h"
#include "trees/property.h"

namespace {

HWND form_window() { return static_cast<HWND>(hwndO); }

const int shot_w = 640, shot_h = 400;
const unsigned blue = 0x0000FF, red = 0xFF0000, purple = 0x800080;  // DIB pixels 0x00RRGGBB

// The FORM client area printed through WM_PRINTCLIENT.
struct shot {
    unsigned *bits = nullptr;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    shot()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = shot_w;
        info.bmiHeader.biHeight = -shot_h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void *p = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<unsigned *>(p);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        SendMessageA(form_window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
    }
    ~shot()
    {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    unsigned at(int x, int y) const { return bits[y * shot_w + x] & 0xFFFFFF; }
    // Whether colour appears in column x between y0 and y1.
    bool column_has(int x, int y0, int y1, unsigned colour) const
    {
        for (int y = y0; y <= y1; ++y)
            if (at(x, y) == colour) return true;
        return false;
    }
};

// Presses OK on every open box while the timer runs.
void CALLBACK press_ok(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = own_box();
    if (box != nullptr) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

LPARAM at_point(int x, int y) { return MAKELPARAM(x, y); }

// The texts of the boxes answered by answer_and_record, in order.
std::string box_texts;

// Records the text of an open box, then presses its OK.
void CALLBACK answer_and_record(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = own_box();
    if (box == nullptr) return;
    char text[300] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    box_texts += text;
    box_texts += "|";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Sends msg and returns the texts of the boxes it opened.
std::string boxes_of(UINT msg, WPARAM wparam, LPARAM lparam)
{
    box_texts.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, answer_and_record);
    SendMessageA(static_cast<HWND>(hwndO), msg, wparam, lparam);
    KillTimer(nullptr, timer);
    return box_texts;
}

// The buttons the next boxes get, in order, and the texts of the boxes
// answered so far; a box with no answer left is left open.
std::vector<int> scripted;
HWND last_answered;

void CALLBACK answer_scripted(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = own_box();
    if (box == nullptr || box == last_answered || scripted.empty()) return;
    last_answered = box;
    char text[300] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    box_texts += text;
    box_texts += "|";
    PostMessageA(box, WM_COMMAND, scripted.front(), 0);
    scripted.erase(scripted.begin());
}

// Sends msg to window with the boxes it opens answered in turn; their texts.
std::string answered(HWND window, UINT msg, WPARAM wparam, LPARAM lparam, std::vector<int> answers)
{
    box_texts.clear();
    scripted = answers;
    last_answered = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, answer_scripted);
    SendMessageA(window, msg, wparam, lparam);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(scripted.empty()) << "answers left over after: " << box_texts;
    return box_texts;
}

// Dispatches what is queued for this thread's windows.
void pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// The bytes of a file found through the folder slots, "" when there is none.
std::string file_bytes(const char *name)
{
    char path[1024];
    if (locate_file(path, sizeof path, name) != 0) return "";
    FILE *f = fopen(path, "rb");
    if (f == nullptr) return "";
    std::string bytes;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    fclose(f);
    return bytes;
}

// Saves through system command 4 under name, the question answered OK.
void save_through_menu(const char *name)
{
    SetWindowTextA(form_name_edit, name);
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, press_ok);
    PostMessageA(static_cast<HWND>(hwndO), WM_SYSCOMMAND, 4, 0);
    pump();
    KillTimer(nullptr, timer);
}

// A child's place in its parent's client area.
RECT child_place(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// FORM's children as created, before the window was ever sized: the star
// button, the name edit, the counter, a pad and a key button.
const int first_place_ids[] = {0, 1, 2, 0x14, 0x28};
const int first_place_count = static_cast<int>(std::size(first_place_ids));
RECT first_places[first_place_count];

class form_screen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        init_wsize();
        main_state_reset();
        app_instance = instance;
        create_main_font();
        ASSERT_EQ(register_classes(instance), 0);
        ASSERT_EQ(create_windows(instance), 0);
        for (int i = 0; i < first_place_count; ++i)
            first_places[i] = child_place(GetDlgItem(form_window(), first_place_ids[i]));
        SetWindowPos(form_window(), nullptr, 0, 0, shot_w + 40, shot_h + 80, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client;
        GetClientRect(form_window(), &client);
        SendMessageA(form_window(), WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    void SetUp() override
    {
        forms_reset_all();
        form_reset();
        gen_rel_mode = 1;
    }
    static int box(int x0, int y0, int x1, int y1)
    {
        add_box_rect(x0, y0, x1, y1, 12);
        return form_num - 1;
    }
    static void send(UINT msg, WPARAM keys, int x, int y) { SendMessageA(form_window(), msg, keys, at_point(x, y)); }
    // The form in use named name, saved, with a UNION box at (100, 100)-(200,
    // 140) that opens target; the box.
    static int union_form(const char *name, const char *target)
    {
        const int u = box(100, 100, 200, 140);
        set_box_kind(u, "UNION");
        set_para(target, u, 0);
        EXPECT_EQ(save_form(name), 0);
        SetWindowTextA(form_name_edit, name);
        form_mark_saved();
        return u;
    }
    // A 関連 click, then a double-click, on the UNION box: its sub-form opens.
    static void open_union()
    {
        gen_rel_mode = 0;
        send(WM_LBUTTONDOWN, MK_LBUTTON, 150, 120);
        send(WM_LBUTTONUP, 0, 150, 120);
        send(WM_LBUTTONDBLCLK, MK_LBUTTON, 150, 120);
        send(WM_LBUTTONUP, 0, 150, 120);
    }
    static void post(UINT msg, WPARAM keys, int x, int y) { PostMessageA(form_window(), msg, keys, at_point(x, y)); }
    static void post_key(unsigned key) { PostMessageA(form_window(), WM_KEYUP, key, 0); }
    // A gesture of one button from (x0, y0) to (x1, y1), posted and dispatched.
    static void drag(UINT down, UINT up, WPARAM keys, int x0, int y0, int x1, int y1)
    {
        post(down, keys, x0, y0);
        post(WM_MOUSEMOVE, keys, x1, y1);
        post(up, 0, x1, y1);
        pump();
    }
};

TEST_F(form_screen, ChildrenAreCreatedWithTheirIds)
{
    EXPECT_EQ(GetDlgCtrlID(form_name_edit), 1);
    for (int i = 0; i < pane_count; ++i) {
        ASSERT_NE(pane_hwnd[i], nullptr);
        EXPECT_EQ(GetDlgCtrlID(pane_hwnd[i]), 100 + i);
        EXPECT_FALSE(GetWindowLongA(pane_hwnd[i], GWL_STYLE) & WS_VISIBLE);
    }
    EXPECT_NE(GetDlgItem(form_window(), 0x14), nullptr);
    EXPECT_NE(GetDlgItem(form_window(), 0x40), nullptr);
    // The button rows reach the main screen's hints; the "・" key buttons stay hidden.
    const struct {
        int id;
        char letter;
        int index;
    } rows[] = {{0x14, 'O', 0}, {0x1F, 'O', 11}, {0x28, 'f', 0}, {0x40, 'f', 24}, {1, 'X', 1}};
    for (const auto &r : rows) {
        char letter = 0;
        int index = -1;
        EXPECT_TRUE(find_button(GetDlgItem(form_window(), r.id), &letter, &index)) << r.id;
        EXPECT_EQ(letter, r.letter) << r.id;
        EXPECT_EQ(index, r.index) << r.id;
    }
    for (const int id : {0x2E, 0x33, 0x3A, 0x40})
        EXPECT_FALSE(GetWindowLongA(GetDlgItem(form_window(), id), GWL_STYLE) & WS_VISIBLE) << id;
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(form_window(), 0x28), GWL_STYLE) & WS_VISIBLE);
    // Their first places, until the window is sized.
    const RECT want[first_place_count] = {
        {0, 0, 16, 16}, {200, 0, 331, 26}, {200, 26, 331, 52}, {200, 26, 331, 52}, {200, 26, 331, 52}};
    for (int i = 0; i < first_place_count; ++i) {
        EXPECT_EQ(want[i].left, first_places[i].left) << first_place_ids[i];
        EXPECT_EQ(want[i].top, first_places[i].top) << first_place_ids[i];
        EXPECT_EQ(want[i].right, first_places[i].right) << first_place_ids[i];
        EXPECT_EQ(want[i].bottom, first_places[i].bottom) << first_place_ids[i];
    }
}

TEST_F(form_screen, PrintedFormShowsFramesAndLinks)
{
    const int a = box(40, 40, 140, 80);
    const int b = box(300, 40, 400, 80);
    add_link(a, b, "call", nullptr);
    reset_cur_box();
    cur_link = -1;
    shot plain;
    EXPECT_EQ(plain.at(90, 40), blue) << "top edge of the first box";
    EXPECT_EQ(plain.at(139, 60), blue) << "right edge, one pixel inside endx";
    EXPECT_EQ(plain.at(350, 79), blue) << "bottom edge of the second box";
    EXPECT_EQ(plain.at(220, 60), purple) << "the link between the boxes";
    EXPECT_EQ(plain.at(220, 20), 0xFFFFFFu) << "white canvas above the link";

    set_cur_box(a);
    shot current;
    EXPECT_EQ(current.at(90, 40), red) << "the current box is drawn red";
    EXPECT_EQ(current.at(350, 40), blue);
}

// A box name with "_" painted at each text size a QFONT box may give and in
// the device context's own font (size 0): the columns of the "_" hold ink
// within the text's cell (some faces leave the glyph empty at some sizes,
// and the painting then rules it itself).
TEST_F(form_screen, EveryCharacterOfABoxNameShowsAtEachSize)
{
    const int q = box(500, 300, 560, 330);
    const int b = box(40, 40, 400, 90);
    set_box_kind(q, "QFONT");
    set_box_kind(b, "BOX");
    set_box_name(b, "read_sales");
    reset_cur_box();
    const int at = 4;  // where the "_" stands in the name
    for (int size = 0; size <= 24; size += size == 0 ? 8 : 1) {
        set_para("0", q, 0);
        set_para(std::to_string(size).c_str(), q, 1);  // QFONT: label height, text height
        get_qfont();
        ASSERT_EQ(-size, font_w);
        shot s;
        HFONT font = size != 0 ? CreateFontA(-size, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝")
                               : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        HGDIOBJ old = SelectObject(s.dc, font);
        SIZE before{}, after{};
        GetTextExtentPoint32A(s.dc, "read_sales", at, &before);
        GetTextExtentPoint32A(s.dc, "read_sales", at + 1, &after);
        SelectObject(s.dc, old);
        if (size != 0) DeleteObject(font);
        const int x0 = 40 + 3, y0 = 40 + 2;  // where a box's inside text begins
        bool ink = false;
        for (int x = x0 + before.cx; x < x0 + after.cx && !ink; ++x) {
            for (int y = y0; y < y0 + after.cy && !ink; ++y) ink = s.at(x, y) != 0xFFFFFFu;
        }
        EXPECT_TRUE(ink) << "size " << size;
    }
}

TEST_F(form_screen, ArmedOperationFramesTheClientArea)
{
    box(40, 40, 140, 80);
    pending_op = op_paste_once;
    EXPECT_EQ(form_pending_mode(), op_paste_once) << "the shell asks FORM through its hook";
    shot armed;
    EXPECT_EQ(armed.at(1, 100), 0xFF00FFu);
    pending_op = op_none;
    shot quiet;
    EXPECT_EQ(quiet.at(1, 100), 0xFFFFFFu);
}

struct create_case {
    const char *name;
    int mode;      // gen_rel_mode
    WPARAM keys;   // key word of the press
    int x1, y1;    // where the pointer moves and is released (press at 100, 200)
    int created;
};

TEST_F(form_screen, RightDragCreatesInGenerateModeShiftSwaps)
{
    const create_case cases[] = {
        {"生成 drag", 1, MK_RBUTTON, 180, 260, 1},
        {"関連 drag", 0, MK_RBUTTON, 180, 260, 0},
        {"関連 with Shift", 0, MK_RBUTTON | MK_SHIFT, 180, 260, 1},
        {"生成 with Shift", 1, MK_RBUTTON | MK_SHIFT, 180, 260, 0},
        {"too small", 1, MK_RBUTTON, 110, 260, 0},
        {"up and left", 1, MK_RBUTTON, 50, 150, 0},
    };
    for (const create_case &c : cases) {
        form_reset();
        gen_rel_mode = c.mode;
        send(WM_RBUTTONDOWN, c.keys, 100, 200);
        send(WM_MOUSEMOVE, c.keys, c.x1, c.y1);
        send(WM_RBUTTONUP, 0, c.x1, c.y1);
        ASSERT_EQ(get_box_count(), c.created) << c.name;
        EXPECT_EQ(gen_rel_mode, c.mode) << c.name << ": the mode returns after the gesture";
        if (c.created == 0) continue;
        int x, y, ex, ey;
        get_box_rect(form_num - 1, &x, &y, &ex, &ey);
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 200);
        EXPECT_EQ(ex, 180);
        EXPECT_EQ(ey, 260);
    }
}

TEST_F(form_screen, LeftDragMovesAndDeleteRemoves)
{
    const int b = box(100, 200, 180, 260);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 130, 230);
    send(WM_LBUTTONUP, 0, 160, 250);
    int x, y, ex, ey;
    get_box_rect(b, &x, &y, &ex, &ey);
    EXPECT_EQ(x, 130);
    EXPECT_EQ(y, 220);
    EXPECT_EQ(ex, 210);
    EXPECT_EQ(ey, 280);
    shot moved;
    EXPECT_EQ(moved.at(170, 220), red) << "the moved box is current and drawn at its new place";

    set_cur_box(b);
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, press_ok);
    const LPARAM extended = 0x01000000;  // the Delete key of the editing block, not the keypad's
    SendMessageA(form_window(), WM_KEYUP, VK_DELETE, extended);
    KillTimer(nullptr, timer);
    EXPECT_EQ(get_box_count(), 0);
    shot empty;
    EXPECT_EQ(empty.at(170, 220), 0xFFFFFFu);
}

TEST_F(form_screen, LeftDragFromACornerResizes)
{
    const int b = box(100, 200, 180, 260);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 180, 260);
    send(WM_LBUTTONUP, 0, 200, 290);
    int x, y, ex, ey;
    get_box_rect(b, &x, &y, &ex, &ey);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(ex, 200);
    EXPECT_EQ(ey, 290);
}

TEST_F(form_screen, MainCommandOpensAFormFile)
{
    box(40, 40, 140, 80);
    box(300, 40, 400, 80);
    ASSERT_EQ(save_form("two.f"), 0);
    form_reset();
    SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "two.f");
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, press_ok);
    SendMessageA(static_cast<HWND>(hwndE), WM_COMMAND, 11, 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(get_box_count(), 2);
    char name[100] = "";
    GetWindowTextA(form_name_edit, name, sizeof name);
    EXPECT_STREQ(name, "two.f");
    shot opened;
    EXPECT_EQ(opened.at(350, 40), blue);

    // Save (system command 4) after a move writes the moved box; reloading gives it back.
    send(WM_LBUTTONDOWN, MK_LBUTTON, 60, 50);
    send(WM_LBUTTONUP, 0, 70, 150);
    const UINT_PTR save_timer = SetTimer(nullptr, 0, 100, press_ok);
    SendMessageA(form_window(), WM_SYSCOMMAND, 4, 0);
    KillTimer(nullptr, save_timer);
    EXPECT_EQ(form_changed, 0);
    form_reset();
    ASSERT_EQ(load_form("two.f"), 0);
    int x, y, ex, ey;
    get_box_rect(form_sta, &x, &y, &ex, &ey);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 140);
    ShowWindow(form_window(), SW_HIDE);
}

// A form built, linked, moved, pasted and undone by posted messages only
// saves to the expected rows, and the file read back saves to the same bytes.
TEST_F(form_screen, PostedEditsSaveAndReloadIdentically)
{
    gen_rel_mode = 1;
    drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 40, 40, 140, 80);    // box 0
    drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 300, 40, 400, 100);  // box 1
    drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 40, 200, 140, 240);  // box 2
    ASSERT_EQ(get_box_count(), 3);

    // Shift makes this left drag a 関連 one: 0 -> 1 under the target field's name.
    SetWindowTextA(static_cast<HWND>(target_field.edit), "call");
    drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, 90, 60, 350, 60);
    ASSERT_EQ(l_num - l_sta, 1);
    EXPECT_EQ(gen_rel_mode, 1);

    drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 350, 60, 370, 90);  // box 1 moves by (20, 30)

    // Box 2 current, copied (F1) and pasted twice; F11 takes the second paste back.
    drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 90, 220, 90, 220);
    ASSERT_EQ(cur_box, form_sta + 2);
    for (const int x : {300, 460}) {
        post_key(VK_F1);
        pump();
        ASSERT_EQ(pending_op, op_paste_once);
        drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, x, 300, x, 300);
        EXPECT_EQ(pending_op, op_none);
    }
    ASSERT_EQ(get_box_count(), 5);
    post_key(VK_F11);
    pump();
    ASSERT_EQ(get_box_count(), 4);

    save_through_menu("built.f");
    EXPECT_EQ(form_changed, 0);
    const std::string saved = file_bytes("built.f");
    EXPECT_EQ(saved,
              "#F2    x\t   y\tendx\tendy\tclass     \tname      \r\n"
              "      40\t  40\t 140\t  80\t?         \t          \r\n"
              "     320\t  70\t 420\t 130\t?         \t          \r\n"
              "      40\t 200\t 140\t 240\t?         \t          \r\n"
              "     300\t 300\t 400\t 340\t?         \t          \r\n"
              "#L2 from\t  to\tname      \r\n"
              "       0\t   1\tcall      \r\n"
              "#P1       \r\n\r\n\r\n\r\n\r\n");

    form_reset();
    ASSERT_EQ(load_form("built.f"), 0);
    ASSERT_EQ(get_box_count(), 4);
    save_through_menu("again.f");
    EXPECT_EQ(file_bytes("again.f"), saved);
    ShowWindow(form_window(), SW_HIDE);
}

TEST_F(form_screen, ShiftSwapsTheModeButtonForOneGesture)
{
    HWND mode = static_cast<HWND>(main_controls[ctl_mode]);
    ASSERT_NE(mode, nullptr);
    char text[20] = "";
    send(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, 100, 200);
    GetWindowTextA(mode, text, sizeof text);
    EXPECT_STREQ(text, "関連");
    EXPECT_EQ(gen_rel_mode, 0);
    send(WM_RBUTTONUP, 0, 180, 260);
    GetWindowTextA(mode, text, sizeof text);
    EXPECT_STREQ(text, "生成");
    EXPECT_EQ(gen_rel_mode, 1);
}

// A 関連 click then a double-click on a UNION box opens the form its field 0
// names; a right double-click on an empty place comes back to the box.
TEST_F(form_screen, UnionOpensItsSubFormAndTheRightDoubleClickReturns)
{
    box(10, 10, 60, 40);
    ASSERT_EQ(save_form("sub.f"), 0);
    form_reset();
    const int u = union_form("parent.f", "sub.f");
    open_union();
    char name[100] = "";
    GetWindowTextA(form_name_edit, name, sizeof name);
    EXPECT_STREQ(name, "sub.f");
    EXPECT_EQ(fnum, 1);
    EXPECT_EQ(get_box_count(), 1);

    send(WM_RBUTTONDBLCLK, MK_RBUTTON, 500, 300);
    GetWindowTextA(form_name_edit, name, sizeof name);
    EXPECT_STREQ(name, "parent.f");
    EXPECT_EQ(fnum, 0);
    EXPECT_EQ(get_box_count(), 1);
    EXPECT_EQ(cur_box, u) << "the box that opened the sub-form is current again";
    ShowWindow(form_window(), SW_HIDE);
}

// The "*.f" list shows a form file with a Japanese name in Japanese: the
// label of its box holds the characters of the name as the Japanese label
// face draws them, not the Latin-1 letters of its bytes.
TEST_F(form_screen, AJapaneseFileNameShowsInJapaneseInTheFileList)
{
    box(10, 10, 60, 40);
    ASSERT_EQ(save_form("全＊.f"), 0);
    form_reset();
    union_form("lists.f", "*.f");
    open_union();
    int shown = -1;
    for (int i = form_sta; i < form_num; ++i) {
        char kind[kind_size];
        get_box_kind(i, kind);
        if (strcmp(kind, "全＊") == 0) shown = i;
    }
    ASSERT_GE(shown, 0) << "a box for 全＊.f";
    // The list has a box per form file of the folder: the others are moved
    // out of the picture, this one into it.
    for (int i = form_sta; i < form_num; ++i) {
        box_rec &o = box_table[i];
        const int dx = i == shown ? 100 - o.x : 2000, dy = i == shown ? 100 - o.y : 0;
        o.x += dx;
        o.endx += dx;
        o.y += dy;
        o.endy += dy;
    }
    const box_rec b = box_table[shown];
    shot s;
    // The label as the Japanese face writes it, on the label's yellow.
    shot want;
    PatBlt(want.dc, 0, 0, shot_w, shot_h, WHITENESS);
    HFONT font = CreateFontW(font_h, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(want.dc, font);
    SetBkMode(want.dc, OPAQUE);
    SetBkColor(want.dc, RGB(255, 255, 0));
    SetTextColor(want.dc, RGB(0, 0, 0));
    const wchar_t label[] = L"全＊:";
    TextOutW(want.dc, b.x + 3, b.y + 2, label, 3);
    SIZE extent{};
    GetTextExtentPoint32W(want.dc, label, 3, &extent);
    SelectObject(want.dc, old);
    DeleteObject(font);
    GdiFlush();
    int ink = 0, differ = 0;
    for (int y = b.y + 2; y < b.y + 2 + extent.cy && y < shot_h; ++y) {
        for (int x = b.x + 3; x < b.x + 3 + extent.cx && x < shot_w; ++x) {
            const bool inked = want.at(x, y) == 0, shown_ink = s.at(x, y) == 0;
            ink += inked ? 1 : 0;
            differ += inked != shown_ink ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(0, differ) << "of " << ink << " inked pixels";
    send(WM_RBUTTONDBLCLK, MK_RBUTTON, 500, 300);
    remove("全＊.f");
    ShowWindow(form_window(), SW_HIDE);
}

TEST_F(form_screen, ItemDoubleClicksTickAndUntick)
{
    const int item = box(100, 100, 200, 140);
    set_box_kind(item, "ITEM");
    gen_rel_mode = 0;
    const char *const marks[] = {"1", "0", "1"};
    for (const char *mark : marks) {
        send(WM_LBUTTONDOWN, MK_LBUTTON, 150, 120);
        send(WM_LBUTTONUP, 0, 150, 120);
        send(WM_LBUTTONDBLCLK, MK_LBUTTON, 150, 120);
        send(WM_LBUTTONUP, 0, 150, 120);
        char field[16];
        get_para(field, item, 2);
        EXPECT_STREQ(field, mark);
    }
}

TEST_F(form_screen, SystemMenuTogglesFollowTheirCheckMarks)
{
    const struct {
        unsigned id;
        int *flag;
    } toggles[] = {{40, &relate_off}, {41, &keep_main_shown}, {42, &keep_prop_shown}, {44, &full_as_centering}, {62, &show_hidden_links}};
    HMENU menu = GetSystemMenu(form_window(), FALSE);
    for (const auto &t : toggles) {
        for (const int expected : {1, 0}) {
            SendMessageA(form_window(), WM_SYSCOMMAND, t.id, 0);
            EXPECT_EQ(*t.flag, expected) << t.id;
            EXPECT_EQ((GetMenuState(menu, t.id, MF_BYCOMMAND) & MF_CHECKED) != 0, expected == 1) << t.id;
        }
    }
}

TEST_F(form_screen, ChordTakesKindAndNameFromTheMainScreen)
{
    const int b = box(100, 100, 200, 140);
    SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "FUNC.c");
    SetWindowTextA(static_cast<HWND>(target_field.edit), "report");
    send(WM_RBUTTONDOWN, MK_RBUTTON, 150, 120);
    send(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 150, 120);
    send(WM_LBUTTONUP, MK_RBUTTON, 150, 120);
    send(WM_RBUTTONUP, 0, 150, 120);
    EXPECT_STREQ(box_table[b].kind, "FUNC");
    EXPECT_STREQ(box_table[b].name, "report");
    EXPECT_EQ(get_box_count(), 1);
}

TEST_F(form_screen, RelationRightPressShowsTheNameLabel)
{
    const int b = box(100, 100, 200, 140);
    set_box_kind(b, "FUNC");
    set_box_name(b, "main");
    gen_rel_mode = 0;
    HWND label = GetDlgItem(form_window(), 99);
    ASSERT_NE(label, nullptr);
    const auto shown = [label] { return (GetWindowLongA(label, GWL_STYLE) & WS_VISIBLE) != 0; };
    send(WM_RBUTTONDOWN, MK_RBUTTON, 150, 120);
    EXPECT_TRUE(shown());
    char text[200] = "";
    GetWindowTextA(label, text, sizeof text);
    EXPECT_EQ(std::string(text).rfind("(0) ", 0), 0u) << "the legend of the box's relative index: " << text;
    send(WM_RBUTTONUP, 0, 150, 120);
    EXPECT_FALSE(shown());
    send(WM_RBUTTONDOWN, MK_RBUTTON, 500, 300);
    EXPECT_FALSE(shown()) << "no label on an empty place";
    send(WM_RBUTTONUP, 0, 500, 300);
}

TEST_F(form_screen, RefusalsAndWrongModeBoxes)
{
    box(100, 100, 200, 140);
    const struct {
        const char *name;
        UINT msg;
        WPARAM wparam;
        LPARAM lparam;
        const char *texts;
    } cases[] = {
        {"F12", WM_KEYUP, VK_F12, 0, "本機能は未サポートです|"},
        {"Space asks before the duplicate list", WM_KEYUP, VK_SPACE, 0,
         "ﾌｫｰﾑ画面に関数ツリー(ftree.f)を表示している場合、\r\n重複関数や重複ヘッダファイルを抽出します、\r\n"
         "クラスの場合、膨大な量出ることもありますが、出力しますか？|"},
        {"F1 without a box", WM_KEYUP, VK_F1, 0, "カレント矩形が有りません|"},
        {"right double-click in 生成", WM_RBUTTONDBLCLK, MK_RBUTTON, at_point(150, 120), "モードが違います|"},
        {"split without a name", WM_SYSCOMMAND, 59, 0, "今は分割が出来ない状況です(現FORM名が存在しない)|"},
    };
    for (const auto &c : cases) {
        reset_cur_box();
        SetWindowTextA(form_name_edit, "");
        EXPECT_EQ(boxes_of(c.msg, c.wparam, c.lparam), c.texts) << c.name;
        EXPECT_EQ(get_box_count(), 1) << c.name;
    }
}

// Generation (5) asks about the files named after the form, unless another
// screen sends it with -1; a WORK form is asked about as a whole.
TEST_F(form_screen, GenerationAsksAboutTheFilesOfTheFormName)
{
    box(100, 100, 200, 140);
    SetWindowTextA(form_name_edit, "gen.f");
    const std::string asked = boxes_of(WM_SYSCOMMAND, 5, 0);
    EXPECT_EQ(asked.rfind("ファィル(gen.c,gen.h,gen.html,gen.asp)を生成します、よろしいですか？|", 0), 0u) << asked;
    const std::string sent = boxes_of(WM_SYSCOMMAND, 5, -1);
    EXPECT_EQ(sent.find("よろしいですか"), std::string::npos) << sent;
    set_box_kind(form_sta, "WORK");
    const std::string work = boxes_of(WM_SYSCOMMAND, 5, 0);
    EXPECT_EQ(work.rfind("フォームファィル(gen.f)に関してソースファイルを生成します、よろしいですか？|", 0), 0u) << work;
    EXPECT_EQ(get_box_count(), 1);
}

TEST_F(form_screen, SystemMenuEditsTheForm)
{
    const int a = box(40, 40, 140, 80);
    const int b = box(300, 40, 400, 80);
    add_link(a, b, "call", nullptr);
    set_cur_box(b);
    SendMessageA(form_window(), WM_SYSCOMMAND, 39, 0);
    EXPECT_EQ(box_table[form_sta].x, 300) << "the current box moved to the front";
    SendMessageA(form_window(), WM_SYSCOMMAND, 12, 0);
    EXPECT_EQ(l_num - l_sta, 0) << "every link removed";
    SetWindowTextA(form_name_edit, "some.f");
    EXPECT_EQ("フォームファイル(some.f)は変更されています、保存しますか？|",
              answered(form_window(), WM_SYSCOMMAND, 11, 0, {IDNO}));
    EXPECT_EQ(get_box_count(), 0);
    EXPECT_EQ("", file_bytes("some.f")) << "いいえ writes nothing";
    char name[100] = "x";
    GetWindowTextA(form_name_edit, name, sizeof name);
    EXPECT_STREQ(name, "");
}

// A box drawn by a right drag in 生成 mode: an edit of the form.
void draw_box()
{
    PostMessageA(form_window(), WM_RBUTTONDOWN, MK_RBUTTON, at_point(300, 200));
    PostMessageA(form_window(), WM_MOUSEMOVE, MK_RBUTTON, at_point(400, 260));
    PostMessageA(form_window(), WM_RBUTTONUP, 0, at_point(400, 260));
    pump();
}

// Edits that were never saved: a form saved to its file and then changed
// by a gesture.  Returns the saved bytes of the file.
std::string edited_form(const char *name)
{
    add_box_rect(40, 40, 140, 80, 12);
    save_through_menu(name);
    const std::string saved = file_bytes(name);
    EXPECT_NE("", saved);
    draw_box();
    EXPECT_EQ(2, get_box_count());
    return saved;
}

std::string question_of(const char *name)
{
    return std::string("フォームファイル(") + name + ")は変更されています、保存しますか？|";
}

// 開く of another form asks once before unsaved edits are lost: キャンセル
// keeps the form, いいえ drops the edits, はい saves them as the save
// command does; a form without edits opens unasked.
TEST_F(form_screen, OpeningAnotherFormAsksBeforeUnsavedEditsAreLost)
{
    box(40, 300, 140, 340);
    ASSERT_EQ(0, save_form("other.f"));
    form_reset();
    const std::string saved = edited_form("edited.f");
    HWND main_screen = static_cast<HWND>(hwndE), category = static_cast<HWND>(main_controls[ctl_category]);
    SetWindowTextA(category, "other.f");
    EXPECT_EQ(question_of("edited.f"), answered(main_screen, WM_COMMAND, 11, 0, {IDCANCEL}));
    EXPECT_EQ(2, get_box_count()) << "キャンセル keeps the edited form";
    char name[100] = "";
    GetWindowTextA(form_name_edit, name, sizeof name);
    EXPECT_STREQ("edited.f", name);

    EXPECT_EQ(question_of("edited.f"), answered(main_screen, WM_COMMAND, 11, 0, {IDNO}));
    EXPECT_EQ(1, get_box_count());
    EXPECT_EQ(300, box_table[form_sta].y) << "other.f is open";
    EXPECT_EQ(saved, file_bytes("edited.f")) << "いいえ leaves the file as it was";

    SetWindowTextA(category, "edited.f");
    EXPECT_EQ("", answered(main_screen, WM_COMMAND, 11, 0, {})) << "nothing to save";
    ASSERT_EQ(1, get_box_count());
    draw_box();
    SetWindowTextA(category, "other.f");
    EXPECT_EQ(question_of("edited.f"), answered(main_screen, WM_COMMAND, 11, 0, {IDYES}));
    EXPECT_EQ(300, box_table[form_sta].y) << "other.f is open";
    form_reset();
    ASSERT_EQ(0, load_form("edited.f"));
    EXPECT_EQ(2, get_box_count()) << "はい saved the new box";
    ShowWindow(form_window(), SW_HIDE);
}

// 全削除 asks the same: キャンセル keeps the form, はい saves it before the
// form is emptied; an unnamed form cannot be saved and is kept.
TEST_F(form_screen, EmptyingTheFormAsksBeforeUnsavedEditsAreLost)
{
    const std::string saved = edited_form("cleared.f");
    EXPECT_EQ(question_of("cleared.f"), answered(form_window(), WM_SYSCOMMAND, 11, 0, {IDCANCEL}));
    EXPECT_EQ(2, get_box_count());
    EXPECT_EQ(saved, file_bytes("cleared.f"));
    EXPECT_EQ(question_of("cleared.f"), answered(form_window(), WM_SYSCOMMAND, 11, 0, {IDYES}));
    EXPECT_EQ(0, get_box_count());
    form_reset();
    ASSERT_EQ(0, load_form("cleared.f"));
    EXPECT_EQ(2, get_box_count()) << "はい saved the new box";
    EXPECT_EQ("", answered(form_window(), WM_SYSCOMMAND, 11, 0, {})) << "a saved form empties unasked";

    box(40, 40, 140, 80);
    EXPECT_EQ("現フォームは変更されています、保存しますか？|保存するファイル名を入れてください|",
              answered(form_window(), WM_SYSCOMMAND, 11, 0, {IDYES, IDOK}));
    EXPECT_EQ(1, get_box_count()) << "an unnamed form is kept";
    EXPECT_EQ("現フォームは変更されています、保存しますか？|", answered(form_window(), WM_SYSCOMMAND, 11, 0, {IDNO}));
    EXPECT_EQ(0, get_box_count());

    // The tree command's form is rebuilt from the sources: no question.
    edited_form("ftree.f");
    EXPECT_EQ("", answered(form_window(), WM_SYSCOMMAND, 11, 0, {}));
    EXPECT_EQ(0, get_box_count());
}

// Closing the program asks first, before the backup question: キャンセル
// keeps it running with the form; いいえ and はい go on to the backup
// question (cancelled here, so the program stays).
TEST_F(form_screen, ClosingTheProgramAsksBeforeUnsavedEditsAreLost)
{
    const std::string saved = edited_form("closing.f");
    HWND main_screen = static_cast<HWND>(hwndE);
    EXPECT_EQ(question_of("closing.f"), answered(main_screen, WM_CLOSE, 0, 0, {IDCANCEL}));
    EXPECT_EQ(2, get_box_count());
    const std::string no = answered(main_screen, WM_CLOSE, 0, 0, {IDNO, IDCANCEL});
    EXPECT_EQ(0u, no.find(question_of("closing.f"))) << no;
    EXPECT_EQ(2u, static_cast<size_t>(std::count(no.begin(), no.end(), '|'))) << "then the backup question: " << no;
    EXPECT_EQ(saved, file_bytes("closing.f"));
    const std::string yes = answered(main_screen, WM_CLOSE, 0, 0, {IDYES, IDCANCEL});
    EXPECT_EQ(0u, yes.find(question_of("closing.f"))) << yes;
    EXPECT_NE(saved, file_bytes("closing.f")) << "はい saved the new box";
    const std::string after = answered(main_screen, WM_CLOSE, 0, 0, {IDCANCEL});
    EXPECT_EQ(std::string::npos, after.find("変更されています")) << "saved: only the backup question: " << after;
    EXPECT_TRUE(IsWindow(main_screen));
}

// A real mouse event at a point of window's client area, through the input
// queue as the pointer gives it (a disabled window takes none).
void pointer_at(HWND window, int x, int y, DWORD flags)
{
    POINT p = {x, y};
    ClientToScreen(window, &p);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

// A left drag from (x0, y0) to (x1, y1); a click where they are the same.
void pointer_drag(HWND window, int x0, int y0, int x1, int y1)
{
    pointer_at(window, x0, y0, MOUSEEVENTF_LEFTDOWN);
    pointer_at(window, (x0 + x1) / 2, (y0 + y1) / 2, 0);
    pointer_at(window, x1, y1, 0);
    pointer_at(window, x1, y1, MOUSEEVENTF_LEFTUP);
}

// The mouse and key messages that reached FORM and LIST, counted by a
// procedure put before each one's own (kept in form_base and list_base).
int input_reached;
WNDPROC form_base, list_base;

bool is_input(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEMOVE) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
}

LRESULT CALLBACK counted(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (is_input(msg)) ++input_reached;
    return CallWindowProcA(hwnd == form_window() ? form_base : list_base, hwnd, msg, wparam, lparam);
}

// While each box is up: moved off the screens, then clicks and drags on
// FORM and on LIST, then, some ticks later, キャンセル.  The texts of the
// boxes go to box_texts.
HWND gestured_box;
int box_ticks;

void CALLBACK gestures_then_cancel(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = own_box();
    if (box == nullptr) return;
    if (box != gestured_box) {
        gestured_box = box;
        box_ticks = 0;
        char text[300] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        box_texts += text;
        box_texts += "|";
        SetWindowPos(box, HWND_TOP, 900, 750, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        HWND list = static_cast<HWND>(hwndL);
        pointer_drag(form_window(), 90, 60, 90, 60);      // a click on a box
        pointer_drag(form_window(), 90, 60, 150, 120);    // a drag of it
        pointer_drag(form_window(), 350, 230, 350, 230);  // a click on the other
        pointer_drag(list, 60, 60, 60, 60);
        pointer_drag(list, 60, 60, 120, 90);
    }
    if (++box_ticks == 8) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

// While the question of 開く is up no screen takes input: clicks and drags
// on FORM and LIST move nothing and make nothing current, the question is
// asked once, and the screens take input again once it is answered.
TEST_F(form_screen, WhileTheQuestionIsUpNoScreenTakesInput)
{
    edited_form("held.f");
    reset_cur_box();
    HWND form = form_window(), list = static_cast<HWND>(hwndL), main_screen = static_cast<HWND>(hwndE);
    ASSERT_NE(nullptr, list);
    SetWindowPos(main_screen, nullptr, 700, 420, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(list, HWND_TOP, 700, 0, 400, 300, SWP_SHOWWINDOW);
    SetWindowPos(form, HWND_TOP, 0, 0, shot_w + 40, shot_h + 80, SWP_SHOWWINDOW);
    pump();
    form_base = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counted)));
    list_base = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counted)));
    input_reached = 0;
    gestured_box = nullptr;
    box_texts.clear();
    SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "other.f");
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, gestures_then_cancel);
    SendMessageA(main_screen, WM_COMMAND, 11, 0);
    KillTimer(nullptr, timer);
    pump();
    EXPECT_EQ(0, input_reached) << "FORM and LIST took input while the question was up";
    EXPECT_EQ(question_of("held.f"), box_texts) << "asked once";
    EXPECT_EQ(2, get_box_count());
    EXPECT_EQ(40, box_table[form_sta].x) << "no box moved";
    EXPECT_EQ(-1, cur_box) << "no box became current";
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_TRUE(IsWindowEnabled(list));

    pointer_drag(form, 90, 60, 90, 60);  // the screens take input again: the press and the release
    pointer_at(form, shot_w + 300, shot_h + 300, 0);
    for (int i = 0; i < 20 && input_reached < 2; ++i) {
        Sleep(50);
        pump();
    }
    EXPECT_EQ(2, input_reached);
    SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(form_base));
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_base));
    ShowWindow(list, SW_HIDE);
    ShowWindow(form, SW_HIDE);
}

// FORM's question asked again from a message handled while it is up is
// not asked: the form stays, and the question goes to CODE instead.
TEST_F(form_screen, AQuestionAskedWhileItIsUpIsAskedOnce)
{
    edited_form("once.f");
    HWND out = static_cast<HWND>(code_out_hwnd);
    SetWindowTextA(out, "");
    box_texts.clear();
    scripted = {IDCANCEL, IDCANCEL};
    last_answered = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, answer_scripted);
    // The 全削除 of a designed-form button, posted before the question of 開く.
    PostMessageA(form_window(), WM_SYSCOMMAND, 11, 0);
    SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "other.f");
    SendMessageA(static_cast<HWND>(hwndE), WM_COMMAND, 11, 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(1u, scripted.size()) << "one answer left over";
    EXPECT_EQ(question_of("once.f"), box_texts);
    EXPECT_EQ(2, get_box_count()) << "the form stays";
    char text[1000] = "";
    GetWindowTextA(out, text, sizeof text);
    EXPECT_NE(std::string::npos, std::string(text).find("★フォームファイル(once.f)は変更されています")) << text;
}

// The right double-click back to the calling form asks about the form in
// use only (the form it was opened from keeps its edits): キャンセル stays,
// はい saves the sub-form and goes back.  On the start-up form it asks the same.
TEST_F(form_screen, TheReturnToTheCallerAsksAboutTheFormInUse)
{
    box(10, 10, 60, 40);
    ASSERT_EQ(save_form("sub.f"), 0);
    form_reset();
    union_form("parent.f", "sub.f");
    draw_box();  // the parent's own edit
    open_union();
    ASSERT_EQ(fnum, 1);
    gen_rel_mode = 1;
    draw_box();
    gen_rel_mode = 0;
    EXPECT_EQ(question_of("sub.f"), answered(form_window(), WM_RBUTTONDBLCLK, MK_RBUTTON, at_point(500, 20), {IDCANCEL}));
    EXPECT_EQ(fnum, 1) << "キャンセル stays on the sub-form";
    EXPECT_EQ(get_box_count(), 2);
    EXPECT_EQ(question_of("sub.f"), answered(form_window(), WM_RBUTTONDBLCLK, MK_RBUTTON, at_point(500, 20), {IDYES}));
    EXPECT_EQ(fnum, 0);
    char name[100] = "";
    GetWindowTextA(form_name_edit, name, sizeof name);
    EXPECT_STREQ(name, "parent.f");
    EXPECT_EQ(get_box_count(), 2) << "the parent with its own edit";
    form_reset();
    ASSERT_EQ(load_form("sub.f"), 0);
    EXPECT_EQ(get_box_count(), 2) << "はい saved the sub-form's new box";

    form_reset();
    gen_rel_mode = 1;
    edited_form("top.f");
    gen_rel_mode = 0;
    EXPECT_EQ(question_of("top.f"), answered(form_window(), WM_RBUTTONDBLCLK, MK_RBUTTON, at_point(500, 20), {IDCANCEL}));
    EXPECT_EQ(get_box_count(), 2) << "the start-up form does not replace the edited one";
    ShowWindow(form_window(), SW_HIDE);
}

// 終了 (system command 95, a DATA sheet's button) closes every form only
// after one question about each level's edits.
TEST_F(form_screen, ClosingEveryFormAsksAboutEveryLevel)
{
    edited_form("base.f");
    ASSERT_EQ(0, form_push("base.f", 0));
    SetWindowTextA(form_name_edit, "leaf.f");
    draw_box();
    EXPECT_EQ("フォームファイル(base.f,leaf.f)は変更されています、保存しますか？|",
              answered(form_window(), WM_SYSCOMMAND, 95, 0, {IDCANCEL}));
    EXPECT_EQ(fnum, 1);
    EXPECT_EQ(get_box_count(), 1);
    EXPECT_EQ("フォームファイル(base.f,leaf.f)は変更されています、保存しますか？|",
              answered(form_window(), WM_SYSCOMMAND, 95, 0, {IDNO}));
    EXPECT_EQ(fnum, 0);
    EXPECT_EQ(get_box_count(), 0);
}

// A value typed on PROPERTY and not yet stored is an edit: 開く asks about
// it, and はい saves it as the save command does.
TEST_F(form_screen, AValueTypedOnPropertyIsAskedAboutAndSaved)
{
    box(40, 300, 140, 340);
    ASSERT_EQ(0, save_form("other.f"));
    form_reset();
    const int b = box(40, 40, 140, 80);
    save_through_menu("typed.f");
    gen_rel_mode = 0;
    set_cur_box(b);
    prop_field = 0;
    SetWindowTextA(static_cast<HWND>(prop_value_edit), "XYZ");
    SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "other.f");
    EXPECT_EQ(question_of("typed.f"), answered(static_cast<HWND>(hwndE), WM_COMMAND, 11, 0, {IDYES}));
    EXPECT_EQ(300, box_table[form_sta].y) << "other.f is open";
    EXPECT_NE(std::string::npos, file_bytes("typed.f").find("XYZ")) << file_bytes("typed.f");
    ShowWindow(form_window(), SW_HIDE);
}

// いいえ to the project change, then the change does not happen (refused
// before the project list is loaded, or failing for a missing folder): FORM's
// own hook let nothing go, the form keeps its edits, and the next 開く asks
// about them again.
TEST_F(form_screen, EditsLetGoForAChangeThatDoesNotHappenAreAskedAboutAgain)
{
    box(40, 300, 140, 340);
    ASSERT_EQ(0, save_form("other.f"));
    form_reset();
    edited_form("kept.f");
    HWND main_screen = static_cast<HWND>(hwndE);
    struct change_case {
        const char *name, *target, *refusal;
    };
    const change_case cases[] = {
        {"refused", "proj", "先ず左クリックして、作業用のディレクトリを選んで下さい"},
        {"failed", "lost", "への変更に失敗しました"},
    };
    for (const change_case &c : cases) {
        if (strcmp(c.target, "lost") == 0) {
            FILE *list = fopen("vokdir.dat", "wb");
            ASSERT_NE(nullptr, list);
            fputs("home\r\nlost\tT:\\nowhere\r\n", list);
            fclose(list);
            SendMessageA(main_screen, WM_LBUTTONDOWN, 0, 0);  // loads the project list
            pump();
        }
        SetWindowTextA(static_cast<HWND>(target_field.edit), c.target);
        const std::string asked = answered(main_screen, WM_RBUTTONDOWN, MK_RBUTTON, 0, {IDNO, IDOK});
        EXPECT_EQ(0u, asked.find(question_of("kept.f"))) << c.name << ": " << asked;
        EXPECT_NE(std::string::npos, asked.find(c.refusal)) << c.name << ": " << asked;
        EXPECT_EQ(2, std::count(asked.begin(), asked.end(), '|')) << c.name << ": " << asked;
        EXPECT_EQ(2, get_box_count()) << c.name;
        EXPECT_EQ(1, form_unsaved()) << c.name;
        SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "other.f");
        EXPECT_EQ(question_of("kept.f"), answered(main_screen, WM_COMMAND, 11, 0, {IDCANCEL})) << c.name;
        EXPECT_EQ(2, get_box_count()) << c.name;
    }
    remove("vokdir.dat");
}

// A file list opened as a sub-form (UNION "*.f") is the program's: 開く of
// another form does not ask about it.
TEST_F(form_screen, AFileListIsNotAskedAbout)
{
    box(40, 300, 140, 340);
    ASSERT_EQ(0, save_form("other.f"));
    form_reset();
    union_form("lists.f", "*.f");
    open_union();
    ASSERT_EQ(fnum, 1);
    EXPECT_GT(get_box_count(), 0) << "a box per form file";
    SetWindowTextA(static_cast<HWND>(main_controls[ctl_category]), "other.f");
    EXPECT_EQ("", answered(static_cast<HWND>(hwndE), WM_COMMAND, 11, 0, {}));
    EXPECT_EQ(300, box_table[form_sta].y) << "other.f is open";
    ShowWindow(form_window(), SW_HIDE);
}

TEST_F(form_screen, ArrowKeysScrollAFormWithATopBox)
{
    const int p = box(40, 40, 140, 80);
    set_box_kind(p, "PROJ");
    SendMessageA(form_window(), WM_KEYUP, VK_RIGHT, 0x1000000);
    EXPECT_LT(box_table[p].x, 40) << "the view moved right, the box left";
    SendMessageA(form_window(), WM_KEYUP, VK_HOME, 0x1000000);
    EXPECT_EQ(box_table[p].x, 40);
    SendMessageA(form_window(), WM_KEYUP, VK_DOWN, 0x1000000);
    EXPECT_LT(box_table[p].y, 40);
    SendMessageA(form_window(), WM_KEYUP, VK_HOME, 0x1000000);
}

// The text of a window, and whether it is shown (the screens
// themselves are not shown in the test).
std::string text_of(win_handle w)
{
    char text[300] = "";
    GetWindowTextA(static_cast<HWND>(w), text, sizeof text);
    return text;
}
bool shown(win_handle w) { return (GetWindowLongA(static_cast<HWND>(w), GWL_STYLE) & WS_VISIBLE) != 0; }

// Apps pressed on FORM pages FORM's key help onto the main screen's four
// function buttons; Enter on FORM closes the page, and the next Enter
// switches FORM's help line on and off.
TEST_F(form_screen, AppsAndEnterOnFormShowItsKeyHelpOnTheMainScreen)
{
    main_state_reset();
    SendMessageA(form_window(), WM_KEYUP, VK_APPS, 0);
    EXPECT_EQ(bar_screen, hwndO);
    EXPECT_TRUE(shown(fkey_buttons[0]));
    EXPECT_EQ(text_of(fkey_buttons[0]), "F1カレント矩形をsaveform.txtへコピー（１回貼付け）");
    EXPECT_EQ(text_of(fkey_buttons[3]), "F4カレント矩形と配下をsaveform.txtへコピー（繰返し貼付け）");
    SendMessageA(form_window(), WM_KEYUP, VK_APPS, 0);
    EXPECT_EQ(text_of(fkey_buttons[0]), "F5カレント矩形の配下を一括削除する");
    SendMessageA(form_window(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(bar_group, 0);
    EXPECT_FALSE(shown(fkey_buttons[0]));
    EXPECT_EQ(help_mode, 0);
    SendMessageA(form_window(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(help_mode, gen_rel_mode == mode_create ? 'O' : 'R');
    SendMessageA(form_window(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(help_mode, 0);
}

struct walk_step {
    const char *name;
    unsigned key;
    LPARAM lparam;
    int current;  // 0 the parent, 1 the child
};

// The keypad keys pressed on the main screen walk FORM's tree (NumLock on
// or off); the editing block's arrows stay the main screen's own keys.
TEST_F(form_screen, KeypadKeysOnTheMainScreenWalkFormsTree)
{
    const int boxes[] = {box(40, 40, 140, 80), box(40, 120, 140, 160)};
    add_link(boxes[0], boxes[1], "on_set", nullptr);
    set_cur_box(boxes[1]);
    const walk_step steps[] = {
        {"keypad 8 with NumLock on: the parent", VK_NUMPAD8, 0, 0},
        {"keypad 4 with NumLock on: back", VK_NUMPAD4, 0, 1},
        {"keypad 8 with NumLock off: the parent", VK_UP, 0, 0},
        {"keypad 4 with NumLock off: back", VK_LEFT, 0, 1},
        {"the editing block's Up: the common key", VK_UP, 0x1000000, 1},
    };
    for (const walk_step &s : steps) {
        SendMessageA(static_cast<HWND>(hwndE), WM_KEYUP, s.key, s.lparam);
        EXPECT_EQ(cur_box, boxes[s.current]) << s.name;
    }
}

// A 関連 click on a top box records the window's place in its ".P" file and
// shows the box's field 0 on the PROPERTY screen.
TEST_F(form_screen, RelationClickOnATopBoxWritesItsPlaceAndFillsProperty)
{
    const int p = box(40, 40, 140, 80);
    set_box_kind(p, "PROJ");
    set_para("sales", p, 0);
    DeleteFileA("PROJ.P");
    gen_rel_mode = 0;
    send(WM_LBUTTONDOWN, MK_LBUTTON, 90, 60);
    send(WM_LBUTTONUP, 0, 90, 60);
    EXPECT_EQ(cur_box, p);
    RECT r;
    GetWindowRect(form_window(), &r);
    char expected[300];
    snprintf(expected, sizeof expected,
             "struct proj x1 = {\r\n\tTAVIR,\r\n\tPROJ0,\r\n\t0,\r\n\t%ld,\r\n\t%ld,\r\n\t%ld,\r\n\t%ld\r\n};\r\n",
             static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right - r.left),
             static_cast<long>(r.bottom - r.top));
    EXPECT_EQ(file_bytes("PROJ.P"), expected) << "text lines, CR LF on Windows";
    ASSERT_NE(prop_value_edit, nullptr);
    char value[100] = "";
    GetWindowTextA(static_cast<HWND>(prop_value_edit), value, sizeof value);
    EXPECT_STREQ(value, "sales");
}

// Another screen's redraw of FORM makes the box it names current.
TEST_F(form_screen, RedrawFromAnotherScreenMakesTheBoxCurrent)
{
    const int a = box(40, 40, 140, 80);
    const int b = box(300, 40, 400, 80);
    reset_cur_box();
    form_redraw(b);
    EXPECT_EQ(cur_box, b);
    shot drawn;
    EXPECT_EQ(drawn.at(350, 40), red);
    EXPECT_EQ(drawn.at(90, 40), blue);
    form_redraw(a);
    EXPECT_EQ(cur_box, a);
}

// With the FORM trace on, every message is written to the CODE output
// marked "△" as it arrives, a button message once more marked "▲" as its
// handler begins; with the trace off nothing is written.
TEST_F(form_screen, TraceMarksEveryMessageAndTheButtonHandlers)
{
    HWND out = static_cast<HWND>(code_out_hwnd);
    SetWindowTextA(out, "");
    init_msg_names();
    msg_trace_form = 1;
    send(WM_RBUTTONUP, 0, 10, 10);
    send(WM_MOUSEMOVE, 0, 12, 10);
    msg_trace_form = 0;
    send(WM_RBUTTONUP, 0, 10, 10);
    char text[4000] = "";
    GetWindowTextA(out, text, sizeof text);
    const std::string trace = text;
    EXPECT_NE(trace.find("△00000205 00000000 000a000a WM_RBUTTONUP\r\n▲00000205 00000000 000a000a WM_RBUTTONUP\r\n"),
              std::string::npos) << trace;
    EXPECT_NE(trace.find("△00000200 00000000 000a000c WM_MOUSEMOVE"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("▲00000200"), std::string::npos) << trace;
    int lines = 0;
    for (size_t at = trace.find("WM_RBUTTONUP"); at != std::string::npos; at = trace.find("WM_RBUTTONUP", at + 1)) ++lines;
    EXPECT_EQ(lines, 2) << "none after the trace went off";
}

}  // namespace
