// Underscores for faces that leave them without ink: the ink test on a
// memory bitmap and the rules drawn under the text.
#include "shell/win/ink_text.h"

#include <algorithm>
#include <cstring>

#include "shell/sjis.h"
#include "shell/text.h"

namespace {

// True when text in the font selected into dc leaves ink inside its cell
// (its extent from the point it is drawn at) on a white bitmap like dc's:
// ink below the cell would be painted over by the next row.
bool inks_its_cell(HDC dc, const char *text)
{
    const int len = lstrlenA(text);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, len, &size);
    if (size.cx <= 0 || size.cy <= 0) return false;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bits = CreateCompatibleBitmap(dc, size.cx, size.cy);  // drawn as dc draws, smoothing and all
    HGDIOBJ old_bits = SelectObject(mem, bits);
    HGDIOBJ old_font = SelectObject(mem, GetCurrentObject(dc, OBJ_FONT));
    PatBlt(mem, 0, 0, size.cx, size.cy, WHITENESS);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(0, 0, 0));
    TextOutA(mem, 0, 0, text, len);
    bool ink = false;
    for (int y = 0; y < size.cy && !ink; ++y) {
        for (int x = 0; x < size.cx && !ink; ++x) ink = GetPixel(mem, x, y) != RGB(255, 255, 255);
    }
    SelectObject(mem, old_font);
    SelectObject(mem, old_bits);
    DeleteObject(bits);
    DeleteDC(mem);
    return ink;
}

// The rows found so far by the face and height a font was made with: a
// paint asks for each of its fonts, and the test draws on a bitmap.
struct known_row {
    char face[LF_FACESIZE];
    int height;
    int row;
};
const int known_cap = 16;  // fonts remembered; when full the oldest is forgotten
known_row known[known_cap];
int known_num;
int known_next;

}  // namespace

int ink_underscore_row(HDC dc)
{
    LOGFONTA font{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    for (int k = 0; k < known_num; ++k) {
        if (known[k].height == font.lfHeight && strcmp(known[k].face, font.lfFaceName) == 0) return known[k].row;
    }
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    known_row &r = known[known_next];
    known_next = (known_next + 1) % known_cap;
    known_num = std::min(known_num + 1, known_cap);
    copy_bounded(r.face, sizeof r.face, font.lfFaceName);
    r.height = font.lfHeight;
    r.row = inks_its_cell(dc, "_") ? -1 : std::min(tm.tmAscent + 1, tm.tmHeight - 1);
    return r.row;
}

void ink_text_out(HDC dc, int x, int y, const char *text, int row)
{
    const int len = lstrlenA(text);
    TextOutA(dc, x, y, text, len);
    if (row < 0) return;
    HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
    for (int i = 0; i < len; ++i) {
        if (is_kanji1(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (text[i] != '_') continue;
        SIZE before{}, after{};
        GetTextExtentPoint32A(dc, text, i, &before);
        GetTextExtentPoint32A(dc, text, i + 1, &after);
        const RECT r{x + before.cx, y + row, x + after.cx, y + row + 1};
        FillRect(dc, &r, ink);
    }
    DeleteObject(ink);
}
