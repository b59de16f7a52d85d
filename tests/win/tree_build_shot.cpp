// Builds the function-call tree on a running VOKTAVIR for a screenshot: the
// category gets the source pattern, command 85 is posted to the main screen,
// its question about external functions is answered No, and the FORM screen
// is brought to the top.  Argument: the pattern.  0 when FORM shows the tree.
// It then prints, one a line as "x y w h" on the screen, where each "_" of
// the BOX names of the written "ftree.f" is painted (the text cell of that
// character in the QFONT box's text font), for scripts/run's check of the
// screenshot.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "program_probe.h"

namespace {

struct tree_box {
    int x, y;
    std::string kind, name;
};

// The boxes of a form file and the text height (field 1) of its QFONT box's
// parameter line; 0 when there is none.
std::vector<tree_box> read_form(const char *file, int *text_height)
{
    std::vector<tree_box> boxes;
    std::vector<std::string> para;
    *text_height = 0;
    FILE *fp = fopen(file, "r");
    if (fp == nullptr) return boxes;
    char line[1000], kind[100], name[300];
    char section = 'F';
    while (fgets(line, sizeof line, fp) != nullptr) {
        if (section != 'P' && line[0] == '#') {
            section = line[1];
            continue;
        }
        int x, y, endx, endy;
        name[0] = '\0';
        if (section == 'F' && sscanf(line, "%d %d %d %d %99s %299s", &x, &y, &endx, &endy, kind, name) >= 5) {
            boxes.push_back({x, y, kind, name});
        } else if (section == 'P') {
            para.push_back(line);
        }
    }
    fclose(fp);
    for (size_t i = 0; i < boxes.size() && i < para.size(); ++i) {
        int h = 0, w = 0;
        if (boxes[i].kind == "QFONT" && sscanf(para[i].c_str(), "%d %d", &h, &w) == 2) *text_height = w;
    }
    return boxes;
}

// Prints the screen cell of each "_" of the BOX names, painted from the
// box's corner plus (3, 2) in FORM's text font.
void print_underscores(HWND form, const std::vector<tree_box> &boxes, int text_height)
{
    HDC dc = GetDC(form);
    HFONT font = text_height != 0
                     ? CreateFontA(-text_height, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝")
                     : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    HGDIOBJ old = SelectObject(dc, font);
    for (const tree_box &b : boxes) {
        if (b.kind != "BOX") continue;
        const char *text = b.name.c_str();
        for (const char *u = strchr(text, '_'); u != nullptr; u = strchr(u + 1, '_')) {
            SIZE before{}, after{};
            GetTextExtentPoint32A(dc, text, static_cast<int>(u - text), &before);
            GetTextExtentPoint32A(dc, text, static_cast<int>(u - text) + 1, &after);
            POINT p = {b.x + 3 + before.cx, b.y + 2};
            ClientToScreen(form, &p);
            printf("%ld %ld %ld %ld %s\n", p.x, p.y, after.cx - before.cx, after.cy, text);
        }
    }
    SelectObject(dc, old);
    if (text_height != 0) DeleteObject(font);
    ReleaseDC(form, dc);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) return 2;
    HWND main_screen = FindWindowA("TAVIR", nullptr);
    HWND form = FindWindowA("FORM", nullptr);
    if (main_screen == nullptr || form == nullptr) return 1;
    HWND category = GetDlgItem(main_screen, 0);
    if (category == nullptr) return 1;
    SendMessageA(category, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[1]));
    PostMessageA(main_screen, WM_SYSCOMMAND, 85, 1);
    if (answer_box(main_screen, IDNO) == "<no box>") return 1;
    for (int n = 0; n < 100 && !IsWindowVisible(form); ++n) Sleep(100);
    Sleep(500);
    SetForegroundWindow(form);
    if (!IsWindowVisible(form)) return 1;
    int text_height = 0;
    const std::vector<tree_box> boxes = read_form("ftree.f", &text_height);
    print_underscores(form, boxes, text_height);
    return 0;
}
