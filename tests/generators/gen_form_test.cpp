// The FORM writer: the window's creation function, its create routine, its
// window procedure and its position function, and the header's defines
// and prototypes, merged into the source in place of its include line.
#include "tests/generators/gen_fixture.h"

namespace {

// Fixture that generates win.c with win.h as the header name; form() records the FORM box in top,
// so that links can start at the window.
class GenForm : public GenTest {
protected:
    // -1 until form() has made the FORM box.
    int top = -1;

    // The FORM box with caption and position fields.
    int form(const char *fields) { return top = box("FORM", "", 0, 0, 400, 300, fields); }

    std::string source() { return got("win.c"); }
    // Tests expect 0 both from a written source and from a refusal shown in a box, so they check
    // the boxes and the files as well.
    int generate() { return gen_source("win.c", "win.h"); }

    // True when the source holds every text of the list.
    ::testing::AssertionResult holds(const std::vector<std::string> &texts)
    {
        const std::string text = source();
        for (const auto &t : texts) {
            // A failure carries the whole source, so the text around the missing piece shows in
            // the test log.
            if (text.find(t) == std::string::npos) return ::testing::AssertionFailure() << "missing: " << t << "\n" << text;
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult lacks(const std::vector<std::string> &texts)
    {
        const std::string text = source();
        for (const auto &t : texts) {
            if (text.find(t) != std::string::npos) return ::testing::AssertionFailure() << "present: " << t;
        }
        return ::testing::AssertionSuccess();
    }
};

// Every kind of control with Japanese texts, a grid, a font, a tab order,
// a background brush, message and notification handlers, a system menu and
// a position table: the whole text as the writer gives it.
TEST_F(GenForm, SampleWindow)
{
    form("- 入力画面 - CENTERING 40 320 240");
    const int ok = box("BUTTON", "ok", 10, 10, 70, 30, "了解 WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON");
    const int name = box("EDIT", "name", 10, 40, 110, 60, "\"山田 太郎\" WS_CHILD|WS_VISIBLE|WS_BORDER");
    box("STATIC", "label", 120, 40, 200, 60, "表示 WS_CHILD|WS_VISIBLE");
    box("LISTBOX", "items", 10, 70, 110, 130, "0L WS_CHILD|WS_VISIBLE|LBS_NOTIFY");
    box("COMBOBOX", "kinds", 120, 70, 200, 130, "\"\" WS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST");
    box("SCRBAR", "bar", 210, 10, 230, 130, "\"\" WS_CHILD|WS_VISIBLE|SBS_VERT");
    const int rep = box("REPEAT", "", 240, 10, 250, 20, "3 2 1 1");
    const int cell = box("BUTTON", "cell", 260, 10, 280, 30, "セル WS_CHILD|WS_VISIBLE");
    const int font = box("FONT", "big", 300, 10, 310, 20, "16 0 0 0 400 0 0 0 SHIFTJIS_CHARSET 0 0 0 0 \"ＭＳ ゴシック\"");
    const int tab = box("TABSTOP", "", 300, 30, 310, 40);
    const int brush = box("SYSCOLOR", "", 300, 50, 310, 60);
    const int panel = box("panel", "pane", 10, 140, 200, 200);
    const int onsize = box("onsize", "", 320, 10, 330, 20);
    const int paint = box("RETURN", "", 320, 30, 330, 40, "0");
    const int onok = box("onok", "", 320, 50, 330, 60);
    const int onchange = box("FBOX", "on_change", 320, 70, 330, 80);
    const int oncell = box("oncell", "", 320, 90, 330, 100);
    const int menu = box("menu1", "", 320, 110, 330, 120);
    const int posi = box("POSI", "where", 340, 10, 350, 20);
    // Links from the FORM box add message handlers, a RETURN for WM_PAINT and a system menu by
    // SMENU.
    link(top, onsize, "WM_SIZE");
    link(top, paint, "WM_PAINT");
    link(top, menu, "SMENU");
    link(ok, onok, "WM_COMMAND");
    link(name, onchange, "EN_CHANGE");
    link(cell, oncell, "WM_COMMAND");
    // SET links put cell in the REPEAT grid, the font on name, ok and name in the tab order and ok
    // in the position table.
    link(rep, cell, "SET");
    link(font, name, "SET");
    link(tab, ok, "SET");
    link(tab, name, "SET");
    // The brush link's relation names the system color used as the window background.
    link(brush, top, "COLOR_BTNFACE");
    link(posi, ok, "SET");
    (void)panel;
    put("panel.f", "");
    put("panel.r", "#define pane_id\n");
    EXPECT_EQ(0, generate());
    // No box was shown; the whole text must equal the stored fixture form1.c, and no win.h is
    // written because the header goes into the source.
    EXPECT_EQ("", box_texts());
    expect_fixture("form1.c", source());
    EXPECT_FALSE(exists("win.h"));
}


TEST_F(GenForm, PositionByNumberCenteringAndFull)
{
    // Each case gives the FORM fields, the full_as_centering flag, and texts the source must and
    // must not hold.
    struct place_case {
        const char *fields;
        int full_as_centering;
        std::vector<std::string> present, absent;
    } const cases[] = {
        {"- c - 5 6 300 200", 0, {"#define W(w_x)     (w_x)\n", "\t\t5,                     // initial x position\n",
                                  "\t\t6,                     // initial y position\n", "\t\t300,                     // initial x size\n"},
         {"RECT rc", "GetDesktopWindow"}},
        {"- c - FULL FULL 300 200", 0,
         {"#define W(w_x)     ((int)(((long)(w_x))*wf/wb))\n", "#define H(h_x)     ((int)(((long)(h_x))*hf/hb))\n",
          "static int wf, wb;\n", "static int hf, hb;\n", "\tRECT rc;\n\tHWND hwndW;\n", "\twb = 300;\n\twf = rc.right - rc.left;\n",
          "\thb = 200;\n\thf = rc.bottom - rc.top;\n", "\t\t0,                     // initial x position\n",
          "\t\twf,                     // initial x size\n", "\t\thf,                     // initial y size\n"},
         {"\tint w;\n"}},
        {"- c - FULL 7 300 200", 1,
         {"#define W(w_x)     (w_x)\n", "\tint w;\n", "\tw = rc.right - rc.left;\n\tw = w/2 - 300/2;\n",
          "\t\tw,                     // initial x position\n", "\t\t300,                     // initial x size\n"},
         {"wf", "\tint h;\n"}},
        {"- c - 7 CENTERING 300 200", 0,
         {"\tint h;\n", "\th = rc.bottom - rc.top;\n\th = h/2 - 200/2;\n", "\t\th,                     // initial y position\n"},
         {"\tint w;\n"}},
    };
    // Numbers are used as written and need no RECT. FULL FULL scales through W and H by wf/wb,
    // with wb the 300 given and wf the window width from rc. FULL with full_as_centering set
    // centres instead: w = width/2 - 300/2, so a width of 1024 gives 362.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case starts from emptied and newly allocated form tables and sets its own flag, so
        // no case sees the one before.
        forms_reset_all();
        form_alloc();
        full_as_centering = c.full_as_centering;
        form(c.fields);
        ASSERT_EQ(0, generate());
        EXPECT_TRUE(holds(c.present));
        EXPECT_TRUE(lacks(c.absent));
    }
}

// The first brush link found by kind, in the order SYSCOLOR, STOCKOBJ,
// VARIABLE, HBRUSH, NULL; then the WNDCLASS box's slot.
TEST_F(GenForm, BackgroundBrush)
{
    struct brush_case {
        std::vector<std::pair<const char *, const char *>> links;  // kind, relation
        const char *line;
    } const cases[] = {
        {{{"NULL", "X"}, {"STOCKOBJ", "GRAY_BRUSH"}, {"SYSCOLOR", "COLOR_WINDOW"}}, "(HBRUSH)(COLOR_WINDOW+1);"},
        {{{"NULL", "X"}, {"STOCKOBJ", "GRAY_BRUSH"}}, "GetStockObject(GRAY_BRUSH);"},
        {{{"HBRUSH", "X"}}, "my_brush;"},
        {{{"VARIABLE", "X"}}, "my_brush;"},
        {{{"NULL", "X"}}, "(HBRUSH)NULL;"},
        {{{"NULL", "lower"}}, "GetStockObject(LTGRAY_BRUSH);"},
    };
    for (const auto &c : cases) {
        forms_reset_all();
        form_alloc();
        form("- c - 0 0 10 10");
        // The sixth field of the WNDCLASS box is the brush used when no link decides it; its other
        // fields are checked below.
        box("WNDCLASS", "", 0, 0, 1, 1, "omit \"2\" \"\" omit omit \"GetStockObject(LTGRAY_BRUSH)\" \"omit\"");
        for (const auto &k : c.links) {
            // HBRUSH and VARIABLE boxes are named my_brush, and that name is written as the
            // background.
            const bool variable = strcmp(k.first, "HBRUSH") == 0 || strcmp(k.first, "VARIABLE") == 0;
            link(box(k.first, variable ? "my_brush" : "", 0, 0, 1, 1), top, k.second);
        }
        ASSERT_EQ(0, generate());
        // Whatever the brush, the WNDCLASS lines must read as shown: "omit" keeps the default
        // style, "2" becomes cbClsExtra, cbWndExtra is 16 and the empty menu field gives NULL.
        EXPECT_TRUE(holds({std::string("\t\twndclass.hbrBackground = ") + c.line + "\n",
                           "\t\twndclass.style         = CS_HREDRAW|CS_VREDRAW|CS_DBLCLKS;\n",
                           "\t\twndclass.cbClsExtra    = 2;\n", "\t\twndclass.cbWndExtra    = 16;\n",
                           "\t\twndclass.lpszMenuName  = NULL;\n"}))
            << c.line;
    }
}

// Runs of links with one relation share one case label; a RETURN handler
// returns its value; excluded messages get no case.
TEST_F(GenForm, MessageRunsAndReturnHandlers)
{
    form("- c - 0 0 10 10");
    const int a = box("on_a", "", 0, 0, 1, 1);
    const int b = box("FBOX", "on_b", 0, 0, 1, 1);
    // A RETURN box returns its field ("1L" here); the next one has no field and returns 0.
    const int r = box("RETURN", "", 0, 0, 1, 1, "1L");
    const int e = box("RETURN", "", 0, 0, 1, 1);
    link(top, a, "WM_SIZE");
    link(top, b, "WM_SIZE");
    link(top, r, "WM_ERASEBKGND");
    link(top, e, "WM_CLOSE");
    // WM_CTLCOLOR is among the excluded messages, so this link adds no case.
    link(top, a, "WM_CTLCOLOR");
    ASSERT_EQ(0, generate());
    // The two WM_SIZE links share one case label that calls both handlers before its break, and
    // the RETURN cases end without a break.
    EXPECT_TRUE(holds({"\tcase WM_CLOSE:\n\t\treturn(0);\n\tcase WM_ERASEBKGND:\n\t\treturn(1L);\n"
                       "\tcase WM_SIZE:\n\t\trtc = on_a(hwnd, message, wParam, lParam);\n"
                       "\t\trtc = on_b(hwnd, message, wParam, lParam);\n\t\tbreak;\n\tcase WM_COMMAND:\n"}));
    EXPECT_TRUE(lacks({"WM_CTLCOLOR"}));
}

// The application's first window ends the message loop when it is
// destroyed, ahead of the switch, so that a WM_DESTROY link of the form
// keeps its own one case and a RETURN handler cannot skip the end.
TEST_F(GenForm, TheFirstWindowsDestroyEndsTheLoop)
{
    // The window table's address is kept in window word 0, and its entry 0 is the first window;
    // this test is written before the switch.
    const std::string end = "\tlong     sub_cmd;\n"
                            "\tif (message == WM_DESTROY && GetWindowLong(hwnd, 0) != 0\n"
                            "\t\t&& ((HWND*)GetWindowLong(hwnd, 0))[0] == hwnd)\n"
                            "\t\tPostQuitMessage(0);\t/* 先頭の画面の破棄で終了 */\n"
                            "\tswitch(message) {\n";
    struct destroy_case {
        const char *handler;  // the kind of the box WM_DESTROY links to; none when empty
        const char *branch;   // the form's own WM_DESTROY case
    } const cases[] = {
        {"", ""},
        {"on_gone", "\tcase WM_DESTROY:\n\t\trtc = on_gone(hwnd, message, wParam, lParam);\n\t\tbreak;\n"},
        {"RETURN", "\tcase WM_DESTROY:\n\t\treturn(0);\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handler);
        forms_reset_all();
        form("- c - 0 0 10 10");
        // The handler box gets the field "0", which a RETURN box returns.
        if (c.handler[0] != '\0') link(top, box(c.handler, "", 0, 0, 1, 1, "0"), "WM_DESTROY");
        ASSERT_EQ(0, generate());
        EXPECT_TRUE(holds({end, c.branch}));
        const std::string text = source();
        // find equal to rfind means the text occurs at most once, so neither the quit call nor the
        // WM_DESTROY case is written twice.
        EXPECT_EQ(text.find("PostQuitMessage"), text.rfind("PostQuitMessage"));
        EXPECT_EQ(text.find("case WM_DESTROY"), text.rfind("case WM_DESTROY"));
    }
}

// Every handler a control links to is called from its one case: its
// notifications in a switch on sub_cmd, then its WM_COMMAND handlers, which
// every notification reaches, whatever the relations' order; an ANY box adds
// its handlers with its name, in the order of the sorted relations; a RETURN among the WM_COMMAND handlers ends the
// case (no run after it is written), and a grid member calls both kinds alike.
TEST_F(GenForm, AControlCallsItsNotificationsThenItsCommandHandlers)
{
    form("- c - 0 0 10 10");
    const int b1 = box("BUTTON", "b1", 0, 0, 1, 1);
    const int b2 = box("BUTTON", "b2", 0, 0, 1, 1);
    const int b3 = box("BUTTON", "b3", 0, 0, 1, 1);
    const int b4 = box("BUTTON", "b4", 0, 0, 1, 1);
    const int b5 = box("BUTTON", "b5", 0, 0, 1, 1);
    const int b6 = box("BUTTON", "b6", 0, 0, 1, 1);
    const int g = box("BUTTON", "g", 0, 0, 1, 1);
    // ANY boxes pass their handlers on to each control linked to them, adding the box's name as
    // the last argument.
    const int any = box("ANY", "anyone", 0, 0, 1, 1);
    const int other = box("ANY", "other", 0, 0, 1, 1);
    const int returns = box("ANY", "returns", 0, 0, 1, 1);
    const int h1 = box("h_cmd", "", 0, 0, 1, 1);
    const int h2 = box("h_note", "", 0, 0, 1, 1);
    const int h3 = box("h_any", "", 0, 0, 1, 1);
    const int r = box("RETURN", "", 0, 0, 1, 1, "1L");
    link(b1, h2, "XN_LATE");
    link(b1, h1, "WM_COMMAND");
    link(b2, h1, "WM_COMMAND");
    link(b2, h2, "BN_CLICKED");
    link(b3, any, "ANY");
    link(any, h3, "BN_DOUBLECLICKED");
    link(b4, r, "WM_COMMAND");
    link(b4, h2, "BN_CLICKED");
    link(b5, h1, "WM_COMMAND");
    link(b5, other, "ANY");
    link(other, h3, "WM_COMMAND");
    link(b6, h1, "WM_COMMAND");  // after the ANY box's run, which returns
    link(b6, returns, "ANY");
    link(returns, r, "WM_COMMAND");
    // A 2 by 2 grid: g and the next three ids are handled by the one range test on object_id.
    link(box("REPEAT", "", 0, 0, 1, 1, "2 2"), g, "SET");
    link(g, h1, "WM_COMMAND");
    link(g, h2, "BN_CLICKED");
    ASSERT_EQ(0, generate());
    EXPECT_TRUE(capture::boxes.empty()) << box_texts();
    const std::string note = "\t\t\t\trtc = h_note(hwnd, message, object_id, sub_cmd);\n\t\t\t\tbreak;\n\t\t\t}\n";
    const std::string command = "\t\t\trtc = h_cmd(hwnd, message, object_id, sub_cmd);\n";
    // b1 and b2 link in opposite orders but give the same case. b4's RETURN among its WM_COMMAND
    // handlers ends the case with return(1L). For b6 the ANY run, which returns, comes first, so
    // h_cmd is never written. The anyone table lists b3 and ends with -1.
    EXPECT_TRUE(holds({"\t\tswitch(object_id) {\n"
                       "\t\tcase b1:\n\t\t\tswitch((int)sub_cmd) {\n\t\t\tcase XN_LATE:\n" + note + command +
                           "\t\t\tbreak;\n"
                           "\t\tcase b2:\n\t\t\tswitch((int)sub_cmd) {\n\t\t\tcase BN_CLICKED:\n" + note + command +
                           "\t\t\tbreak;\n"
                           "\t\tcase b3:\n\t\t\tswitch((int)sub_cmd) {\n\t\t\tcase BN_DOUBLECLICKED:\n"
                           "\t\t\t\trtc = h_any(hwnd, message, object_id, sub_cmd, anyone);\n\t\t\t\tbreak;\n\t\t\t}\n"
                           "\t\t\tbreak;\n"
                           "\t\tcase b4:\n\t\t\tswitch((int)sub_cmd) {\n\t\t\tcase BN_CLICKED:\n" + note +
                           "\t\t\treturn(1L);\n"
                           "\t\tcase b5:\n\t\t\trtc = h_any(hwnd, message, object_id, sub_cmd, other);\n" + command +
                           "\t\t\tbreak;\n"
                           "\t\tcase b6:\n\t\t\treturn(1L);\n"
                           "\t\tdefault:\n",
                       "\t\t\tif(g <= object_id && object_id < g + 2*2) {\n\t\t\t\tswitch((int)sub_cmd) {\n"
                       "\t\t\t\tcase BN_CLICKED:\n\t\t\t\t\trtc = h_note(hwnd, message, object_id, sub_cmd, 2, 2);\n"
                       "\t\t\t\t\tbreak;\n\t\t\t\t}\n\t\t\t\trtc = h_cmd(hwnd, message, object_id, sub_cmd, 2, 2);\n\t\t\t}\n",
                       "\tstatic int FAR anyone_v[] = {b3, -1};\n", "\tworkc[anyone] = (char *)anyone_v;\n"}));
}

TEST_F(GenForm, ModesOfTheWin16Forms)
{
    struct mode_case {
        int mode;
        bool win16;
        bool proc_instance;
    } const cases[] = {{0, false, false}, {9, false, false}, {16, true, true}, {3, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        forms_reset_all();
        form_alloc();
        form_mode = c.mode;
        form("- c - 0 0 10 10");
        const int b = box("BUTTON", "b", 0, 0, 1, 1, "t WS_CHILD");
        // The TABSTOP link gives the button a subclass procedure, so its ControlProc lines exist
        // in every mode.
        link(box("TABSTOP", "", 0, 0, 1, 1), b, "SET");
        ASSERT_EQ(0, generate());
        const std::vector<std::string> w16 = {"long FAR PASCAL _export win_PROC (HWND", "long PASCAL FAR _export win_PROC (\n",
                                              "object_id  = wParam;         /* WIN16 */", "(LONG)lpfnControlProc);",
                                              "\tlong FAR PASCAL _export ControlProc("};
        const std::vector<std::string> w32 = {"long FAR PASCAL win_PROC (HWND", "object_id  = LOWORD(wParam); /* WIN32 */",
                                              "(LONG)ControlProc);"};
        const std::vector<std::string> inst = {"\tFARPROC lpfnControlProc;\n",
                                               "\tlpfnControlProc = MakeProcInstance((FARPROC)ControlProc, hInstance);\n"};
        EXPECT_TRUE(holds(c.win16 ? w16 : w32));
        EXPECT_TRUE(lacks(c.win16 ? w32 : w16));
        EXPECT_TRUE(c.proc_instance ? holds(inst) : lacks(inst));
    }
}

// A COLOR box gets a prototype by its kind; user kinds linked by "SMENU"
// are PASCAL procedures.
TEST_F(GenForm, PrototypesOfColorAndMenuBoxes)
{
    form("- c - 0 0 10 10");
    box("COLOR", "", 0, 0, 1, 1);
    box("helper", "", 0, 0, 1, 1);
    box("helper", "", 0, 0, 1, 1);
    ASSERT_EQ(0, generate());
    // Prototypes follow memset's: COLOR by its kind and helper once, though two boxes have that
    // kind.
    EXPECT_NE(std::string::npos, source().find("void *memset();\nint COLOR();\nint helper();\n"));
    EXPECT_EQ(std::string::npos, source().find("int helper();\nint helper();"));
    EXPECT_FALSE(exists("win.h"));
}

// Empty fields that the text inserts as C expressions become "0"; quoted
// texts are not quoted again; the NUL character of memset is written as
// its escape; a caption whose second byte is 0x5C is copied byte for byte.
TEST_F(GenForm, FieldsThatWouldNotCompile)
{
    // The caption is already quoted and is kept as it is; the missing sizes become 0.
    form("- \"a b\" - 3 4");
    // The font's two values are filled out with zeros to CreateFont's fourteen arguments, the
    // height going through H().
    const int f = box("FONT", "fnt", 0, 0, 1, 1, "12 0");
    const int e = box("EDIT", "e", 0, 0, 1, 1, "表ソ");
    // A single colour value becomes RGB(255, 0, 0).
    box("BRUSH", "br", 0, 0, 1, 1, "255");
    box("MSG", "m1", 0, 0, 1, 1, "\"quoted\"");
    box("MSG", "m2", 0, 0, 1, 1, "plain");
    link(f, e, "SET");
    ASSERT_EQ(0, generate());
    EXPECT_TRUE(holds({"\t\t\"a b\",                  // window caption\n", "\t\t0,                     // initial x size\n",
                       "\t\t0,                     // initial y size\n",
                       "\tfnt_v = CreateFont(H(12),0,0,0,0,0,0,0,0,0,0,0,0,0);\n",
                       "\tbr_v = CreateSolidBrush(RGB(255, 0, 0));\n", "CreateWindow(\"EDIT\", \"\x95\x5C\x83\x5C\",\n\t\t0, W(0)",
                       "\tstatic char FAR m1_v[] = \"quoted\";\n", "\tstatic char FAR m2_v[] = \"plain\";\n"}));
    EXPECT_TRUE(holds({"\tmemset(hwndc, \x27\x5C\x30\x27, 5 * sizeof(HWND));\n"}));
}

// What would repeat a case label or clash with another name is refused
// with one box before any file is touched.
TEST_F(GenForm, RefusalsBeforeAnyFile)
{
    struct refusal_case {
        const char *what;
        // build receives the FORM box number and adds the links or boxes of one clash.
        void (*build)(int top);
        const char *text;
    } const cases[] = {
        {"WM_CREATE link", [](int t) { link(t, box("on_h", "", 0, 0, 1, 1), "WM_CREATE"); }, "関係(WM_CREATE)"},
        {"WM_COMMAND link", [](int t) { link(t, box("on_h", "", 0, 0, 1, 1), "WM_COMMAND"); }, "関係(WM_COMMAND)"},
        {"two SMENU links",
         [](int t) {
             link(t, box("m1", "", 0, 0, 1, 1), "SMENU");
             link(t, box("m2", "", 0, 0, 1, 1), "SMENU");
         },
         "関係(SMENU)"},
        {"WM_SYSCOMMAND beside SMENU",
         [](int t) {
             link(t, box("m1", "", 0, 0, 1, 1), "SMENU");
             link(t, box("on_h", "", 0, 0, 1, 1), "WM_SYSCOMMAND");
         },
         "関係(SMENU)"},
        {"one notification twice",
         [](int) {
             const int b = box("BUTTON", "b", 0, 0, 1, 1);
             const int any = box("ANY", "", 0, 0, 1, 1);
             link(b, box("on_h", "", 0, 0, 1, 1), "BN_CLICKED");
             link(b, any, "ANY");
             link(any, box("on_g", "", 0, 0, 1, 1), "BN_CLICKED");
         },
         "関係(b)"},
        {"a keyword", [](int) { box("EDIT", "int", 0, 0, 1, 1); }, "名前(int)"},
        {"a local", [](int) { box("EDIT", "hwndc", 0, 0, 1, 1); }, "名前(hwndc)"},
        {"a macro", [](int) { box("EDIT", "W", 0, 0, 1, 1); }, "名前(W)"},
        {"a runtime name as kind", [](int) { box("GO", "", 0, 0, 1, 1); }, "名前(GO)"},
        {"two boxes of one name",
         [](int) {
             box("EDIT", "e", 0, 0, 1, 1);
             box("STATIC", "e", 0, 0, 1, 1);
         },
         "名前(e)"},
        {"a table name", [](int) {
             box("SET", "a", 0, 0, 1, 1);
             box("EDIT", "a_v", 0, 0, 1, 1);
         }, "名前(a_v)"},
        {"a derived name", [](int) { box("EDIT", "win_PROC", 0, 0, 1, 1); }, "名前(win_PROC)"},
        {"a kind named like a box", [](int) {
             box("EDIT", "pane", 0, 0, 1, 1);
             box("pane", "", 0, 0, 1, 1);
         }, "名前(pane)"},
        {"an unnamed font", [](int) { box("FONT", "", 0, 0, 1, 1); }, "名前()"},
        {"a name that is no identifier", [](int) { box("EDIT", "名前", 0, 0, 1, 1); }, "名前(名前)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        capture::reset();
        forms_reset_all();
        form_alloc();
        c.build(form("- c - 0 0 10 10"));
        // A refusal still returns 0; exactly one box must name the relation or name at fault, and
        // neither file may exist.
        EXPECT_EQ(0, generate());
        ASSERT_EQ(1u, capture::boxes.size());
        EXPECT_NE(std::string::npos, capture::boxes[0].text.find(c.text)) << capture::boxes[0].text;
        EXPECT_FALSE(exists("win.c"));
        EXPECT_FALSE(exists("win.h"));
    }
}

// Links of one parent and relation split by others in the file give the
// source the same links sorted give: every handler of the run in the one
// branch of its relation, the tables of SET, ANY and MAP boxes as they were;
// the link table itself stays in file order.
TEST_F(GenForm, SplitRunsAsTheSortedLinksGiveThem)
{
    struct split_case {
        const char *what;
        void (*build)(int top);
        const char *holds;
    } const cases[] = {
        {"a command run split by a message",
         [](int t) {
             const int b1 = box("BUTTON", "b1", 0, 0, 1, 1);
             const int a = box("on_a", "", 0, 0, 1, 1);
             const int b = box("on_b", "", 0, 0, 1, 1);
             link(b1, a, "WM_COMMAND");
             link(t, box("on_size", "", 0, 0, 1, 1), "WM_SIZE");
             link(b1, b, "WM_COMMAND");
         },
         "\t\tcase b1:\n\t\t\trtc = on_a(hwnd, message, object_id, sub_cmd);\n"
         "\t\t\trtc = on_b(hwnd, message, object_id, sub_cmd);\n\t\t\tbreak;\n"},
        {"a message run split by another",
         [](int t) {
             const int p = box("on_paint", "", 0, 0, 1, 1);
             link(t, p, "WM_PAINT");
             link(t, box("on_size", "", 0, 0, 1, 1), "WM_SIZE");
             link(t, box("RETURN", "", 0, 0, 1, 1, "1L"), "WM_PAINT");
             link(t, box("EDIT", "e", 0, 0, 1, 1), "WM_SIZE");  // a control handles nothing
         },
         "\tcase WM_PAINT:\n\t\trtc = on_paint(hwnd, message, wParam, lParam);\n\t\treturn(1L);\n"
         "\tcase WM_SIZE:\n\t\trtc = on_size(hwnd, message, wParam, lParam);\n\t\tbreak;\n\tcase WM_COMMAND:\n"},
        {"a notification run split by another",
         [](int) {
             const int b = box("BUTTON", "b", 0, 0, 1, 1);
             const int h = box("on_h", "", 0, 0, 1, 1);
             const int g = box("on_g", "", 0, 0, 1, 1);
             link(b, h, "BN_CLICKED");
             link(b, h, "BN_SETFOCUS");
             link(b, g, "BN_CLICKED");
         },
         "\t\t\tcase BN_CLICKED:\n\t\t\t\trtc = on_h(hwnd, message, object_id, sub_cmd);\n"
         "\t\t\t\trtc = on_g(hwnd, message, object_id, sub_cmd);\n\t\t\t\tbreak;\n"
         "\t\t\tcase BN_SETFOCUS:\n\t\t\t\trtc = on_h(hwnd, message, object_id, sub_cmd);\n\t\t\t\tbreak;\n"},
        {"a grid member's notification run split",
         [](int) {
             const int g = box("BUTTON", "g", 0, 0, 1, 1);
             const int h = box("on_h", "", 0, 0, 1, 1);
             link(box("REPEAT", "", 0, 0, 1, 1, "2 2"), g, "SET");
             link(g, h, "BN_CLICKED");
             link(g, h, "BN_SETFOCUS");
             link(g, h, "BN_CLICKED");
         },
         "\t\t\t\tcase BN_CLICKED:\n\t\t\t\t\trtc = on_h(hwnd, message, object_id, sub_cmd, 2, 2);\n"
         "\t\t\t\t\trtc = on_h(hwnd, message, object_id, sub_cmd, 2, 2);\n\t\t\t\t\tbreak;\n"
         "\t\t\t\tcase BN_SETFOCUS:\n"},
        {"BEFORE calls and tables",
         [](int t) {
             const int b2 = box("BUTTON", "b2", 0, 0, 1, 1);
             const int e2 = box("EDIT", "e2", 0, 0, 1, 1);
             const int g1 = box("SET", "g1", 0, 0, 1, 1);
             box("MAP", "pair", 0, 0, 1, 1);
             const int late = box("late", "", 0, 0, 1, 1);
             const int early = box("early", "", 0, 0, 1, 1);
             link(t, early, "BEFORE");
             link(g1, e2, "SET");
             link(b2, e2, "pair");
             link(t, late, "BEFORE");
             link(g1, b2, "SET");
             link(e2, b2, "pair");
         },
         "\tstatic int FAR g1_v[] = {b2, e2, -1};\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        capture::boxes.clear();
        forms_reset_all();
        form_alloc();
        c.build(form("- c - 0 0 10 10"));
        // A copy of the links in file order, compared after generating to show the table was not
        // reordered.
        const std::vector<link_rec> file_order(link_table + l_sta, link_table + l_num);
        ASSERT_EQ(0, generate());
        EXPECT_TRUE(capture::boxes.empty()) << box_texts();
        EXPECT_TRUE(holds({c.holds}));
        const std::string unsorted = source();
        for (size_t k = 0; k < file_order.size(); ++k) {
            EXPECT_EQ(file_order[k].from, link_table[l_sta + static_cast<int>(k)].from) << k;
            EXPECT_EQ(file_order[k].to, link_table[l_sta + static_cast<int>(k)].to) << k;
        }
        // Sorting the links and generating again must give the same text.
        sort_links();
        ASSERT_EQ(0, generate());
        EXPECT_EQ(source(), unsorted);
    }
}

// A grid's members keep their ids, rows and loops; POSI cases come once.
TEST_F(GenForm, GridMembersWithUserKinds)
{
    form("- c - 0 0 10 10");
    // The expected text shows 2 columns and 1 row, ids cw+_x+2*_y, and steps of 34 across and 9
    // down from the box at 10, 20.
    const int rep = box("REPEAT", "", 0, 0, 1, 1, "2 x 5 -3");
    const int cellw = box("cellwin", "cw", 10, 20, 40, 30);
    const int after = box("EDIT", "after", 0, 0, 1, 1);
    const int posi = box("POSI", "", 0, 0, 1, 1);
    link(rep, cellw, "SET");
    link(posi, after, "SET");
    link(box("POSI", "", 0, 0, 1, 1), after, "SET");
    ASSERT_EQ(0, generate());
    // cw takes ids 0 and 1 for its two members, so after gets 2; the name table lists cw once per
    // member.
    EXPECT_NE(std::string::npos, source().find("#define cw             0 /* cellwin */\n#define after          2 /* EDIT */\n"));
    EXPECT_FALSE(exists("win.h"));
    EXPECT_TRUE(holds({"\tfor (_y = 0; _y < 1; _y++) {\n\t\tfor (_x = 0; _x < 2; _x++) {\n"
                       "\t\t\thwndc[cw+_x+2*_y] = cellwin(hwnd, &workc[cw+_x+2*_y],\n"
                       "\t\tW(10+34*_x), H(20+9*_y), W(30), H(10), (HMENU)(cw+_x+2*_y), hInstance);\n"
                       "\t\t\tTavir_up_object(hwndc[cw+_x+2*_y]);\n\t\t\tTavir_up_work(workc[cw+_x+2*_y]);\n\t\t}\n\t}\n",
                       "\t{\"cw\", 0},\n\t{\"cw\", 0},\n\t{\"after\", 0},\n",
                       "\tswitch(id) {\n\tcase after:\n\t\t*x = W(0), *y = H(0), *w = W(1), *h = H(1);\n\t\treturn(0);\n\t}\n"}));
}


// The window caption is a string whatever it reads ("0L" too); one whose
// characters end in the byte 0x5C (表, ソ) is copied byte for byte, never
// read as an escape.
TEST_F(GenForm, WindowCaptionIsAString)
{
    const struct {
        const char *fields, *shown;
    } cases[] = {
        {"- 表ソ - 1 2 30 40", "\"\x95\x5C\x83\x5C\""},
        {"- 0L - 1 2 30 40", "\"0L\""},
        {"- omit - 1 2 30 40", "\"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        forms_reset_all();
        form_alloc();
        form(c.fields);
        ASSERT_EQ(0, generate());
        // The CENTERING-free fields still place the caption first; the "0L" case shows it is
        // quoted, not read as a number, and "omit" gives an empty string.
        EXPECT_TRUE(holds({std::string("\t\t") + c.shown + ",                  // window caption\n"}));
    }
}

// "omit" is no value: a control and a grid member emptied on PROPERTY show
// no text, never the word.
TEST_F(GenForm, OmittedTextIsNoCaption)
{
    form("- c - 0 0 10 10");
    box("EDIT", "e", 0, 0, 1, 1, "omit WS_CHILD");
    const int rep = box("REPEAT", "", 0, 0, 1, 1, "2 1");
    link(rep, box("BUTTON", "cell", 0, 0, 1, 1, "omit WS_CHILD"), "SET");
    ASSERT_EQ(0, generate());
    EXPECT_TRUE(holds({"CreateWindow(\"EDIT\", \"\",\n", "CreateWindow(\"BUTTON\", \"\",\n"}));
    // The word never appears, not even in a comment.
    EXPECT_TRUE(lacks({"omit"}));
}

}  // namespace
