// The pens, fonts and clamp shared by the box and link painting.
#include "forms/paint_items.h"

#include "forms/queries.h"
#include "shell/host.h"
#include "shell/sjis.h"

// Indexed by paint_pen, so the row order must follow that enum; each row is {dotted, width,
// colour}, e.g. row 2, pen_box_current, is solid, 2 px, red.
const pen_rec paint_pens[pen_count] = {
    {0, 1, colour_blue},    {0, 1, colour_red},     {0, 2, colour_red},     {0, 4, colour_magenta},
    {0, 1, colour_purple},  {1, 1, colour_purple},  {0, 1, colour_red},     {1, 1, colour_blue},
    {1, 1, colour_red},     {0, 2, colour_purple},  {0, 1, colour_blue},    {0, 1, colour_white},   {0, 1, colour_black},
};

int shown_font(int font, const char *text)
{
    // Only font_label can change. The scan stops at the first lead byte that has a following byte,
    // so a lone lead byte at the very end keeps the Latin face.
    if (font != font_label) return font;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0'; ++p) {
        if (is_kanji1(*p) && p[1] != '\0') return font_label_kanji;
    }
    return font;
}

const char *font_face(int font)
{
    if (font == font_label) return "Arial";
    if (font == font_label_kanji) return "ＭＳ ゴシック";
    // font_text while font_w is 0 gives face "", and font_height_of then gives 0, which together
    // select the device context's own font.
    return font_w != 0 ? "ＭＳ 明朝" : "";
}

int font_height_of(int font) { return font == font_text ? font_w : font_h; }

void measure_text(int font, const char *text, int *w, int *h)
{
    font = shown_font(font, text);
    host_text_size(font_face(font), font_height_of(font), text, w, h);
}

int clip_y(int y) { return y < -4095 ? -4095 : y > 4095 ? 4095 : y; }

int add_shape(shape_item *out, int cap, int *n, int kind, int pen, const paint_point *pts, int count)
{
    // Refuses when out already holds cap items or the points would overflow the five slots of pts;
    // *n is left unchanged on refusal.
    if (*n >= cap || count > 5) return 1;
    shape_item &s = out[(*n)++];
    s.kind = kind;
    s.pen = pen;
    s.n = count;
    for (int k = 0; k < count; ++k) s.pts[k] = pts[k];
    return 0;
}

int add_lines(shape_item *out, int cap, int *n, int pen, const paint_point *pts, int count)
{
    return add_shape(out, cap, n, shape_lines, pen, pts, count);
}
