// Moves and resizes carried along relation links, the drag rectangles, and
// the one-step undo records.
#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "forms/keys.h"
#include "forms/relmove.h"
#include "forms/undo.h"
#include "tests/forms/form_fixture.h"
#include "tests/forms/relmove_walk.h"

namespace {

// A box of a size-walk case: its rectangle before and after the walk.
struct sized_box {
    int x, y, endx, endy;
    const char *after;
};

// A link of a size-walk case, between boxes counted from the form's first.
struct size_link {
    int from, to;
    const char *rel;
};

// A form whose first box is moved or resized, the rectangles after it and
// what the CODE output tells; the boxes are named b0, b1 ...
struct relation_case {
    const char *what;
    std::vector<sized_box> boxes;
    std::vector<size_link> links;
    int (*act)(int i, int dx, int dy);  // shift_box or resize_box
    int dx, dy;
    const char *told;
};

const long long drawn_lo = -32766, drawn_hi = 32767;  // the edges the FORM screen draws

// A form of a placement case: boxes of kind K and links between them,
// counted from the form's first box, in link order.
struct place_case {
    const char *what;
    std::vector<std::array<long long, 4>> rects;  // x, y, endx, endy
    std::vector<size_link> links;
};

class RelMove : public FormTest {
protected:
    static void expect_relation_case(const relation_case &c);
    static long count_text(const std::string &text, const std::string &part)
    {
        long n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // Every edge of boxes first to end (not included) within the drawn range.
    static void expect_edges_drawn(int first, int end)
    {
        for (int i = first; i < end; ++i) {
            for (int edge : {box_table[i].x, box_table[i].y, box_table[i].endx, box_table[i].endy})
                EXPECT_TRUE(edge >= drawn_lo && edge <= drawn_hi) << rect(i);
        }
    }
    // A box of kind K without a parameter line (a line per box would cost a
    // scan of the text each), w wide and h high.
    static void plain_box(int x, int y, int w, int h)
    {
        box_rec &b = box_table[form_num];
        b = box_rec{};
        copy_bounded(b.kind, sizeof b.kind, "K");
        b.x = x;
        b.y = y;
        b.endx = x + w;
        b.endy = y + h;
        box_level[form_num++] = cur_level;
    }
};

void RelMove::expect_relation_case(const relation_case &c)
{
    forms_reset_all();
    form_alloc();
    capture::edit_text(code_out_hwnd).clear();
    const int first = form_num;
    for (const sized_box &b : c.boxes) {
        const std::string name = "b" + std::to_string(form_num - first);
        box("K", name.c_str(), b.x, b.y, b.endx, b.endy);
    }
    for (const size_link &k : c.links) link(first + k.from, first + k.to, k.rel);
    c.act(first, c.dx, c.dy);
    for (size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_EQ(c.boxes[i].after, rect(first + static_cast<int>(i))) << c.what << ", box " << i;
    EXPECT_EQ(c.told, output()) << c.what;
}

TEST_F(RelMove, OnSetCarriesAcrossLevelsOfTheTree)
{
    const int p = box("K", "p", 100, 100, 200, 200);
    const int c = box("K", "c", 110, 110, 120, 120);
    const int g = box("K", "g", 112, 112, 118, 118);
    const int other = box("K", "o", 300, 300, 310, 310);
    box_level[other] = 1;
    link(p, c, "on_set");
    link(c, g, "on_set");
    link(p, other, "on_set");
    EXPECT_EQ(0, shift_box(p, 10, 5));
    EXPECT_EQ("110,105,210,205", rect(p));
    EXPECT_EQ("120,115,130,125", rect(c));
    EXPECT_EQ("122,117,128,123", rect(g));
    EXPECT_EQ("300,300,310,310", rect(other));
    EXPECT_EQ(1, shift_box(9, 1, 1));
    EXPECT_EQ(0, shift_box(p, -500, -1));  // clamped at 0, the children follow the cut delta
    EXPECT_EQ("0,104,100,204", rect(p));
    EXPECT_EQ("10,114,20,124", rect(c));
}

TEST_F(RelMove, AlignmentRelations)
{
    const struct {
        const char *rel;
        const char *child_after;
    } cases[] = {{"left_set", "100,500,120,520"},   {"right_set", "190,500,210,520"},
                 {"top_set", "500,100,520,120"},    {"bottom_set", "500,140,520,160"},
                 {"h_center", "145,500,165,520"},   {"v_center", "500,120,520,140"},
                 {"right_connect", "209,500,229,520"}, {"left_connect", "81,500,101,520"},
                 {"bottom_connect", "500,159,520,179"}, {"top_connect", "500,81,520,101"},
                 {"SET", "500,500,520,520"},        {"under_pos", "500,500,520,520"}};
    for (const auto &c : cases) {
        forms_reset_all();
        form_alloc();
        const int p = box("K", "p", 90, 90, 200, 150);
        const int ch = box("K", "c", 500, 500, 520, 520);
        link(p, ch, c.rel);
        shift_box(p, 10, 10);
        EXPECT_EQ(c.child_after, rect(ch)) << c.rel;
    }
}

TEST_F(RelMove, LineCommentsAndRelateOff)
{
    const int p = box("COMMENT", "p", 100, 100, 200, 200, "x Line");
    const int c = box("K", "c", 500, 500, 520, 520);
    link(p, c, "left_set");
    shift_box(p, 10, 0);
    EXPECT_EQ("500,500,520,520", rect(c));
    copy_bounded(box_table[p].kind, kind_size, "K");
    relate_off = 1;
    shift_box(p, 10, 0);
    EXPECT_EQ("500,500,520,520", rect(c));
    relate_off = 0;
    shift_box(p, 10, 0);
    EXPECT_EQ("130,500,150,520", rect(c));
}

TEST_F(RelMove, SizeRelationsAndTheMinimum)
{
    const int p = box("K", "p", 100, 100, 200, 160);
    const int w = box("K", "w", 0, 0, 10, 10);
    const int l = box("K", "l", 150, 300, 180, 320);
    const int narrow = box("K", "n", 300, 300, 105, 320);
    link(p, w, "same");
    link(p, l, "left_same");
    link(p, narrow, "left_same");
    EXPECT_EQ(1, resize_box(p, 20, 10));
    EXPECT_EQ("0,0,120,70", rect(w));
    EXPECT_EQ("100,300,180,320", rect(l));
    EXPECT_EQ("300,300,105,320", rect(narrow));
    EXPECT_EQ(0, resize_box(p, 0, 0));
    resize_box(p, -500, -500);
    EXPECT_EQ("100,100,112,112", rect(p));
}

TEST_F(RelMove, EachSizeRelation)
{
    const struct {
        const char *rel;
        const char *child_after;
    } cases[] = {{"wide_same", "150,300,270,330"},   {"height_same", "150,300,170,370"},
                 {"left_same", "100,300,170,330"},   {"right_same", "150,300,220,330"},
                 {"top_same", "150,100,170,330"},    {"bottom_same", "150,300,170,330"},
                 {"Same", "150,300,170,330"}};
    for (const auto &c : cases) {
        forms_reset_all();
        form_alloc();
        const int p = box("K", "p", 100, 100, 200, 160);
        const int ch = box("K", "c", 150, 300, 170, 330);
        link(p, ch, c.rel);
        resize_box(p, 20, 10);
        EXPECT_EQ(c.child_after, rect(ch)) << c.rel;
    }
}

// Size walks over boxes with several parents and over cycles, each form's
// first box resized.  Every change reaches the children: X gives D its
// height, then Y (sized by X) gives D its width, and D's second change
// reaches E; the cycle back to X ends once nothing changes.  A parent reached
// again unchanged still applies its rule once more: R widens P and Q, P gives
// C its height, Q another, and Q's wide_same link reaches P last, so P's
// height is the one C keeps.  A cycle that leads back to a box whose walk is
// still running walks the rest of that box's links once more, deeper.  An
// edge stops at the drawn range.  A panel whose children give their right
// edge back to it (wide_same down, right_same up) grows by a pixel a round;
// with two children or more the rounds multiply until the drawn range stops
// the first child, and the CODE output names it.  Three boxes where box 2's
// right edge flips between two values at every round end at depth 30 after
// some 50,000 walks, each link order with its own edge.
TEST_F(RelMove, SizesFromSeveralParentsAndCycles)
{
    const relation_case cases[] = {
        {"every change reaches the children",
         {{0, 0, 100, 50, "0,0,120,60"},
          {200, 200, 300, 250, "200,200,320,260"},
          {0, 100, 100, 150, "0,100,120,150"},
          {400, 400, 500, 420, "400,400,520,420"}},
         {{0, 1, "height_same"}, {0, 2, "wide_same"}, {2, 1, "wide_same"}, {1, 3, "wide_same"}, {1, 0, "height_same"}},
         resize_box, 20, 10, ""},
        {"the last parent to reach a child sets its size",
         {{0, 0, 100, 20, "0,0,120,20"},
          {500, 500, 550, 510, "500,500,550,530"},
          {0, 100, 100, 130, "0,100,120,130"},
          {0, 200, 100, 240, "0,200,120,240"}},
         {{0, 2, "wide_same"}, {0, 3, "wide_same"}, {2, 1, "height_same"}, {3, 1, "height_same"}, {3, 2, "wide_same"}},
         resize_box, 20, 0, ""},
        {"a cycle back to a running walk walks on from there",
         {{95, 93, 182, 144, "95,93,183,187"},
          {65, 57, 157, 138, "65,57,157,138"},
          {188, 141, 229, 187, "95,141,229,187"}},
         {{0, 2, "left_same"}, {1, 0, "bottom_same"}, {2, 0, "bottom_same"}, {2, 1, "top_same"}},
         resize_box, 1, 17, ""},
        {"a size past the drawn range stops at its edge",
         {{100, 100, 300, 200, "100,100,320,200"}, {32700, 300, 32710, 320, "32700,300,32767,320"}},
         {{0, 1, "wide_same"}},
         resize_box, 20, 0, "★矩形(K[b1])のサイズ関係が表示範囲を越えるので打ち切りました\r\n"},
        {"a panel and two children grow up to the drawn range",
         {{100, 100, 300, 250, "100,100,32767,250"}, {101, 110, 201, 130, "101,110,32767,130"},
          {101, 135, 201, 155, "101,135,32767,155"}},
         {{0, 1, "wide_same"}, {0, 2, "wide_same"}, {1, 0, "right_same"}, {2, 0, "right_same"}},
         resize_box, 20, 0, "★矩形(K[b1])のサイズ関係が表示範囲を越えるので打ち切りました\r\n"},
        {"a panel and three children grow up to the drawn range",
         {{100, 100, 300, 250, "100,100,32767,250"}, {101, 110, 201, 130, "101,110,32767,130"},
          {101, 135, 201, 155, "101,135,32767,155"}, {101, 160, 201, 180, "101,160,32767,180"}},
         {{0, 1, "wide_same"}, {0, 2, "wide_same"}, {0, 3, "wide_same"}, {1, 0, "right_same"}, {2, 0, "right_same"},
          {3, 0, "right_same"}},
         resize_box, 20, 0, "★矩形(K[b1])のサイズ関係が表示範囲を越えるので打ち切りました\r\n"},
        {"a panel and five children grow up to the drawn range",
         {{100, 100, 300, 250, "100,100,32767,250"},
          {101, 110, 201, 130, "101,110,32767,130"},
          {101, 135, 201, 155, "101,135,32767,155"},
          {101, 160, 201, 180, "101,160,32767,180"},
          {101, 185, 201, 205, "101,185,32767,205"},
          {101, 210, 201, 230, "101,210,32767,230"}},
         {{0, 1, "wide_same"}, {0, 2, "wide_same"}, {0, 3, "wide_same"}, {0, 4, "wide_same"}, {0, 5, "wide_same"},
          {1, 0, "right_same"}, {2, 0, "right_same"}, {3, 0, "right_same"}, {4, 0, "right_same"},
          {5, 0, "right_same"}},
         resize_box, 20, 0, "★矩形(K[b1])のサイズ関係が表示範囲を越えるので打ち切りました\r\n"},
        {"an edge that flips until depth 30 ends as the walk reads, height first",
         {{191, 365, 266, 472, "191,365,260,532"},
          {64, 363, 170, 448, "64,363,170,539"},
          {104, 372, 265, 539, "104,372,170,539"}},
         {{0, 2, "wide_same"}, {1, 2, "right_same"}, {2, 0, "height_same"}, {2, 1, "bottom_same"}},
         resize_box, -6, 9, ""},
        {"an edge that flips until depth 30 ends as the walk reads, bottom first",
         {{191, 365, 266, 472, "191,365,260,532"},
          {64, 363, 170, 448, "64,363,170,539"},
          {104, 372, 265, 539, "104,372,173,539"}},
         {{0, 2, "wide_same"}, {1, 2, "right_same"}, {2, 1, "bottom_same"}, {2, 0, "height_same"}},
         resize_box, -6, 9, ""},
    };
    for (const relation_case &c : cases) expect_relation_case(c);
}

// Carries, alignments and balance placements stop at the drawn range, and
// the boxes below a cut box follow the shift it kept; the CODE output names
// the first box cut, once per move.  A cycle of balance chains whose first
// box a size relation widens places its boxes further at every level.
TEST_F(RelMove, MovesStopAtTheDrawnRange)
{
    const relation_case cases[] = {
        {"a carry and an alignment",
         {{100, 100, 200, 200, "120,105,220,205"},
          {32700, 100, 32760, 120, "32707,105,32767,125"},
          {32740, 130, 32750, 140, "32747,135,32757,145"},
          {-32700, 300, 300, 320, "-32766,300,234,320"}},
         {{0, 1, "on_set"}, {0, 3, "right_set"}, {1, 2, "on_set"}},
         shift_box, 20, 5, "★矩形(K[b1])の位置関係が表示範囲を越えるので打ち切りました\r\n"},
        {"a balance cycle",
         {{1266, 0, 24449, 10, "-32766,0,-9583,10"}, {5746, 0, 7697, 10, "-32766,0,-30815,10"}},
         {{1, 0, "h_balance"}, {0, 1, "left_connect"}, {0, 1, "h_balance"}},
         shift_box, 0, 0, "★矩形(K[b0])の位置関係が表示範囲を越えるので打ち切りました\r\n"},
    };
    for (const relation_case &c : cases) expect_relation_case(c);
}

// A panel that the walk of a growing size cycle has widened: each later
// resize and move of it or its children ends as well, inside the drawn range,
// and names a box once.
TEST_F(RelMove, EveryLaterMoveOfAGrowingCycleEnds)
{
    const int panel = box("K", "panel", 100, 100, 300, 250);
    for (int j = 0; j < 5; ++j) {
        const int c = box("K", "", 101, 110 + 25 * j, 201, 130 + 25 * j);
        link(panel, c, "wide_same");
        link(c, panel, "right_same");
    }
    sort_links();
    resize_box(panel, 20, 0);
    resize_box(panel, 20, 0);
    resize_box(panel + 3, 20, 0);
    shift_box(panel + 2, 10, 10);
    shift_box(panel, 30000, 0);
    expect_edges_drawn(panel, form_num);
    EXPECT_EQ("30100,100,32767,250", rect(panel));
    const std::string told = output();
    EXPECT_EQ(5, std::count(told.begin(), told.end(), '\n')) << told;
}

// Three boxes whose edges keep flipping: the walk as it reads would take
// some hundred million steps before depth 30 ends it.  Each resize stops
// after the steps a move may take, names the box where it stopped once and
// leaves every edge in the drawn range.
TEST_F(RelMove, SizeWalksPastTheStepsOfAMoveAreCut)
{
    const int a = box("K", "a", 38, 259, 142, 423);
    const int b = box("K", "b", 87, 91, 296, 288);
    const int c = box("K", "c", 159, 37, 317, 217);
    link(b, c, "bottom_same");
    link(c, b, "left_same");
    link(a, b, "right_same");
    link(b, c, "same");
    link(b, a, "right_same");
    link(c, a, "wide_same");
    link(a, c, "bottom_same");
    // the box where the steps ran out depends on their number
    const std::string cut = "のサイズ関係の連鎖が終わらないので打ち切りました\r\n";
    for (int move = 1; move <= 2; ++move) {
        resize_box(a, 7, 5);
        const std::string told = output();
        EXPECT_EQ(move, std::count(told.begin(), told.end(), '\n')) << told;
        EXPECT_EQ(cut, told.substr(told.size() - std::min(told.size(), cut.size()))) << told;
    }
    expect_edges_drawn(a, c + 1);
}

// A hundred boxes with four alignment or carry links each, drawn at random:
// their cycles keep moving boxes.  A move and a resize each end, at the
// drawn range or once the steps the cycles of a move may take are spent,
// each naming one box, every edge in the drawn range.
TEST_F(RelMove, DenseAlignmentCyclesEnd)
{
    static const char *const rels[] = {"left_set", "right_set",   "top_set",  "h_center",
                                       "on_set",   "left_connect", "bottom_set", "v_center"};
    std::mt19937 rng(7);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int boxes = 100;
    for (int b = 0; b < boxes; ++b) {
        const int x = pick(400), y = pick(400);
        const int endx = x + 12 + pick(200), endy = y + 12 + pick(200);
        box("K", "", x, y, endx, endy);
    }
    for (int b = 0; b < boxes; ++b) {
        for (int k = 0; k < 4; ++k) link(b, pick(boxes), rels[pick(8)]);
    }
    shift_box(0, 7, 5);
    resize_box(0, 7, 5);
    const std::string told = output();
    EXPECT_EQ(2, std::count(told.begin(), told.end(), '\n')) << told;
    EXPECT_EQ(2, count_text(told, "で打ち切りました")) << told;
    expect_edges_drawn(0, boxes);
}

// A move whose walk, past its plain steps, is placed from the links rather
// than replayed.
const relmove_walk::model_move from_the_links{0, LONG_MAX, false};

// The form of a placement case, boxes of kind K on the current level, box 0
// moved or resized by (dx, dy).
relmove_walk::walk_form form_of(const place_case &c, bool resize, int dx, int dy)
{
    relmove_walk::walk_form f;
    f.family = c.what;
    f.rects = c.rects;
    f.kinds.assign(c.rects.size(), "K");
    f.elsewhere.assign(c.rects.size(), 0);
    for (const size_link &k : c.links) f.links.push_back({k.from, k.to, k.rel});
    f.resize = resize;
    f.dx = dx;
    f.dy = dy;
    return f;
}

// Every box of the form where the walk as it reads puts it, and the note it
// tells; the walk may take the steps the code's walk may take at least.
void expect_walk_as_it_reads(const relmove_walk::walk_form &f)
{
    std::string why;
    EXPECT_EQ(relmove_walk::same, relmove_walk::compare(f, relmove_read_steps_min, &why))
        << relmove_walk::form_text(f) << "\n" << why;
}

// Small forms of each shape the carry and alignment links take, each box 0
// moved and resized: every box where the walk as it reads puts it.  The
// fan-in's last parent places the box all three align, and that box its
// chain (a walk that skipped a box it had walked with the same offset left
// the chain at the first parent).
TEST_F(RelMove, PlacementsAreThoseOfTheWalkAsItReads)
{
    const place_case cases[] = {
        {"a tree",
         {{100, 100, 200, 200}, {300, 50, 340, 80}, {20, 400, 60, 420}, {500, 500, 520, 530}},
         {{0, 1, "on_set"}, {0, 1, "left_set"}, {0, 2, "on_set"}, {0, 2, "top_set"}, {1, 3, "on_set"},
          {1, 3, "right_connect"}}},
        {"a fan-in",
         {{10, 10, 40, 30}, {200, 50, 230, 70}, {90, 300, 140, 330}, {400, 120, 420, 150}, {600, 600, 640, 620},
          {700, 650, 720, 690}, {650, 700, 700, 720}},
         {{0, 1, "on_set"}, {0, 2, "on_set"}, {0, 3, "on_set"}, {1, 4, "left_set"}, {1, 4, "top_set"},
          {2, 4, "left_set"}, {2, 4, "top_set"}, {3, 4, "left_set"}, {3, 4, "top_set"}, {4, 5, "left_set"},
          {4, 5, "top_set"}, {5, 6, "left_set"}, {5, 6, "top_set"}}},
        {"a diamond",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}, {300, 300, 320, 320}},
         {{0, 1, "on_set"}, {0, 2, "on_set"}, {1, 3, "on_set"}, {1, 3, "left_set"}, {2, 3, "on_set"},
          {2, 3, "top_set"}}},
        {"two parents",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}, {300, 300, 320, 320}},
         {{0, 1, "left_set"}, {0, 2, "top_set"}, {1, 3, "right_set"}, {1, 3, "v_center"}, {2, 3, "left_set"}}},
        {"two parents at different depths",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}, {300, 300, 320, 320},
          {50, 400, 90, 440}},
         {{0, 1, "on_set"}, {0, 4, "left_connect"}, {1, 2, "h_center"}, {2, 3, "left_set"}, {4, 3, "right_set"}}},
        {"a cycle",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}},
         {{0, 1, "left_set"}, {1, 2, "top_set"}, {2, 0, "right_set"}}},
        {"a cycle reached from an acyclic part",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}, {300, 300, 320, 320},
          {50, 400, 90, 440}},
         {{0, 1, "on_set"}, {1, 2, "left_set"}, {2, 3, "top_set"}, {2, 4, "right_set"}, {3, 2, "left_set"},
          {3, 4, "on_set"}}},
        {"a cycle of carries",
         {{100, 100, 110, 110}, {200, 100, 210, 110}, {300, 100, 310, 110}},
         {{0, 1, "on_set"}, {0, 2, "on_set"}, {1, 2, "on_set"}, {2, 0, "on_set"}}},
        {"a box linked to itself beside its child",
         {{100, 100, 150, 150}, {200, 120, 250, 130}},
         {{0, 1, "left_set"}, {1, 1, "on_set"}}},
        {"a self-linked box above an on_set chain",
         {{100, 100, 150, 150}, {200, 120, 250, 130}, {300, 300, 320, 320}, {400, 400, 420, 420}},
         {{0, 1, "left_set"}, {1, 1, "under_pos"}, {1, 2, "on_set"}, {2, 3, "on_set"}}},
    };
    for (const place_case &c : cases) {
        for (bool resize : {false, true}) expect_walk_as_it_reads(form_of(c, resize, 5, 3));
    }
}

// HTML and TAG boxes: an HTML box carries every child on the level and walks
// its on_set children in the order of those links, whatever order it carried
// them in (box 1 walks last and aligns box 3); a TAG box carries and walks
// every child on the level, but one an HTML box carries by another link is
// not walked, so carries nothing of its own.  A box linked to itself beside
// them changes none of that.
TEST_F(RelMove, HtmlAndTagBoxesCarryAsTheWalkReads)
{
    relmove_walk::walk_form f;
    f.family = "an HTML box walking its on_set children in link order";
    f.rects = {{100, 100, 150, 150}, {200, 120, 250, 130}, {300, 300, 320, 320}, {400, 400, 420, 420},
               {500, 100, 520, 120}, {600, 100, 620, 120}};
    f.kinds = {"HTML", "K", "K", "K", "TAG", "K"};
    f.elsewhere.assign(6, 0);
    f.links = {{0, 1, "SET"}, {0, 2, "on_set"}, {0, 1, "on_set"}, {1, 3, "left_set"}, {2, 3, "left_set"},
               {0, 4, "ANY"}, {4, 5, "ANY"}, {2, 2, "under_pos"}};
    f.dx = 7;
    f.dy = 3;
    expect_walk_as_it_reads(f);
    EXPECT_EQ("207,123,257,133", rect(1));
    EXPECT_EQ("207,400,227,420", rect(3));  // aligned by box 1, walked after box 2
    EXPECT_EQ("507,103,527,123", rect(4));
    EXPECT_EQ("600,100,620,120", rect(5));  // box 4 carried, not walked
}

// Forms of two boxes, one linked to itself: placed as the walk as it reads
// places them.  Box 1, aligned 90 pixels left, carries itself by its on_set
// link as far again; box 0 linked to itself carries its on_set child.
TEST_F(RelMove, TinyFormsWithSelfLinks)
{
    relmove_walk::walk_form f;
    f.family = "left_set to a box linked to itself";
    f.rects = {{100, 100, 150, 150}, {195, 100, 240, 120}};
    f.kinds = {"K", "K"};
    f.elsewhere = {0, 0};
    f.links = {{0, 1, "left_set"}, {1, 1, "on_set"}};
    f.dx = 5;
    f.dy = 3;
    expect_walk_as_it_reads(f);
    EXPECT_EQ("15,100,60,120", rect(1));
    f.links = {{0, 0, "under_pos"}, {0, 1, "on_set"}};
    expect_walk_as_it_reads(f);
    EXPECT_EQ("200,103,245,123", rect(1));
}

// A box of a cycle that never settles: box 0 aligns box 1's bottom edge on
// its own and box 1 carries box 0 along, so each round moves both down by the
// gap.  The walk is cut at depth 30, where the walk as it reads leaves them,
// and the CODE output says so, once.
TEST_F(RelMove, CyclesThatNeverSettleAreCutAtTheDepthLimit)
{
    relmove_walk::walk_form f;
    f.family = "bottom_set one way, on_set back";
    f.rects = {{100, 100, 150, 150}, {200, 100, 250, 144}};
    f.kinds = {"K", "K"};
    f.elsewhere = {0, 0};
    f.links = {{0, 1, "bottom_set"}, {1, 0, "on_set"}};
    f.dy = 11;
    expect_walk_as_it_reads(f);
    const std::string told = output();
    EXPECT_EQ(1, std::count(told.begin(), told.end(), '\n')) << told;
    EXPECT_EQ(1, count_text(told, "の位置関係の連鎖が終わらないので打ち切りました")) << told;
    expect_edges_drawn(0, 2);
}

// Random forms of every family (acyclic, self-links, cycles that settle and
// that never do, HTML and TAG boxes and boxes on another level, chains past
// 29 links, ladders and grids; duplicate links and links in any order), each
// box 0 moved or resized: where the walk as it reads ends within 4,000 steps,
// every box where it puts it and the same note told.  scripts/test runs
// 100,000 such forms in the release build (relmove_check).
TEST_F(RelMove, RandomFormsArePlacedAsTheWalkAsItReadsPlacesThem)
{
    const relmove_walk::tally t = relmove_walk::compare_forms(84, 2100, 4000);
    long cut = 0;
    for (int fam = 0; fam < relmove_walk::family_count; ++fam) {
        EXPECT_EQ(0, t.differ[fam]) << relmove_walk::family_name(fam);
        EXPECT_GT(t.compared[fam], t.tried[fam] / 2) << relmove_walk::family_name(fam);
        cut += t.cut[fam];
    }
    for (const std::string &d : t.differences) ADD_FAILURE() << d;
    EXPECT_GT(cut, 20);  // cycles that never settle among them
}

// The random forms again, the walk replaying every visit it can from its
// first step (a visit met again from the same places at the same depth and
// by the same move leaves what it left), and those of no cycle with a ladder
// below box 0 that no plain walk finishes: every box where the walk as it
// reads puts it, and the same note told.
TEST_F(RelMove, ReplayedWalksPlaceAsTheWalkAsItReads)
{
    const relmove_walk::model_move replayed{0, 0}, past_the_steps{17, LONG_MAX};
    // a visit replayed that moved box 9 and back still counts as a change:
    // the walk of box 6 from one deeper is walked again, and cut round a cycle
    const relmove_walk::walk_form shifted_and_back = relmove_walk::parse_form(
        "chain: 0=K{85,4,155,31} 1=K{364,150,382,206} 2=K{2,146,16,178} 3=K{205,92,228,153} 4=K{241,2,276,61} "
        "5=K{57,26,123,63} 6=K{312,72,347,102} 7=K{326,159,367,192} 8=K{21,17,57,87} 9=K{232,393,284,454} "
        "10=K{372,61,388,108} 11=K{391,315,450,356} 12=K{189,273,205,331} 13=K{96,293,145,357} 14=K{12,203,35,228} "
        "15=K{397,128,428,166} 16=K{217,143,256,214} 17=K{41,367,70,433} 18=K{326,211,396,228} "
        "19=K{341,372,394,389} 20=K{17,169,67,218} 21=K{94,287,153,330} 22=K{194,46,211,111} 23=K{50,67,83,87} "
        "24=K{317,214,348,282} 25=K{166,145,206,178} 26=K{89,330,127,352} 0>1 bottom_connect 1>2 bottom_set "
        "2>3 top_connect 4>5 top_set 5>6 on_set 7>8 bottom_connect 8>9 top_connect 9>10 right_connect "
        "10>11 h_center 11>12 on_set 12>13 on_set 13>14 top_connect 14>15 under_pos 15>16 left_set "
        "16>17 right_connect 17>18 top_connect 18>19 h_center 19>20 right_set 20>21 on_set 21>22 bottom_connect "
        "22>23 v_center 23>24 right_set 24>25 bottom_connect 25>26 top_set 1>1 under_pos 22>3 left_connect "
        "26>9 v_center 3>4 bottom_set 6>7 bottom_connect, moved by 5,16");
    std::string why;
    EXPECT_EQ(relmove_walk::same, relmove_walk::compare(shifted_and_back, relmove_read_steps_min, &why, replayed)) << why;
    for (const relmove_walk::model_move &how : {replayed, past_the_steps}) {
        const relmove_walk::tally t = relmove_walk::compare_forms(85, how.rungs > 0 ? 280 : 1050, 4000, how);
        long compared = 0;
        for (int fam = 0; fam < relmove_walk::family_count; ++fam) {
            EXPECT_EQ(0, t.differ[fam]) << relmove_walk::family_name(fam) << ", rungs " << how.rungs;
            compared += t.compared[fam];
        }
        for (const std::string &d : t.differences) ADD_FAILURE() << d;
        EXPECT_GT(compared, how.rungs > 0 ? 70 : 750);
    }
}

// Visits replayed from the places of the boxes they read: a visit met again
// from the same places of those boxes leaves what it left then, whatever
// the other boxes did meanwhile (box 1 or box 5, met from the same places
// three times, box 7 or box 3 elsewhere each time), and one met after a box
// it reads has moved is walked again: box 3, which the HTML box 1 carries
// by a link that does not walk on, moved by box 4 before box 1's third
// visit; box 4, three links below box 1, moved by box 8 before its fourth;
// box 4 again, below box 3, which the HTML box 1 carries by a link that
// does not walk on (read first) and walks through box 2's alignment: box 5
// puts box 3 back before each visit of box 1, box 2 aligns it again and it
// carries box 4 along, and box 6 moves box 4 before box 1's third visit.
// A visit met from any depth where the depth limit cuts none of its paths
// leaves the same, but not one met where it cuts one: box 1, met twice at
// depth 1, then at depth 28 below a chain, where its visit of the HTML box 2
// is cut and carries nothing.  A visit replayed moves what it moved: box 1
// aligns box 3 to itself, box 2 puts it back before box 1's next visit, and
// box 1's third visit, met from the same places, moves box 3 again.
TEST_F(RelMove, ReplayedVisitsReadThePlacesOfWhatTheyReach)
{
    relmove_walk::walk_form cut_below = relmove_walk::parse_form(
        "cut below: 0=K{100,100,120,120} 1=K{100,300,120,320} 2=HTML{300,200,340,230} 3=K{400,400,420,420} "
        "4=K{300,500,320,520} 0>1 under_pos 0>4 under_pos 0>1 under_pos 0>4 under_pos 1>2 left_set 2>3 SET "
        "4>2 left_set, moved by 0,5");
    cut_below.links.push_back({0, 5, "under_pos"});
    for (int b = 5; b < 32; ++b) {  // boxes 5 to 31 at depths 1 to 27
        cut_below.rects.push_back({500, 10 * b, 512, 10 * b + 12});
        cut_below.kinds.push_back("K");
        cut_below.elsewhere.push_back(0);
        cut_below.links.push_back({b, b < 31 ? b + 1 : 1, "under_pos"});
    }
    std::string why;
    EXPECT_EQ(relmove_walk::same, relmove_walk::compare(cut_below, relmove_read_steps_min, &why, relmove_walk::model_move{0, 0}))
        << relmove_walk::form_text(cut_below) << "\n" << why;
    const char *const forms[] = {
        "a box an HTML box carries: 0=K{100,100,120,120} 1=HTML{300,200,340,230} 2=K{300,300,340,330} "
        "3=K{400,400,420,420} 4=K{50,500,70,520} 0>1 left_set 0>2 under_pos 0>1 left_set 0>2 under_pos "
        "0>4 under_pos 0>1 left_set 2>1 left_set 1>3 SET 4>3 left_set, moved by 0,5",
        "a box three links below: 0=K{100,100,120,120} 1=K{200,200,220,220} 2=K{300,200,320,220} "
        "3=K{400,200,420,220} 4=K{500,300,520,320} 5=K{50,400,70,420} 6=K{150,400,170,420} 7=K{600,400,620,420} "
        "8=K{700,500,720,520} 0>1 under_pos 0>5 under_pos 0>1 under_pos 0>6 under_pos 0>1 under_pos "
        "0>8 under_pos 0>1 under_pos 1>2 under_pos 2>3 under_pos 3>4 left_set 5>7 left_set 6>7 left_set "
        "8>4 left_set, moved by 0,5",
        "a box read, then reached: 0=K{100,100,120,120} 1=HTML{100,300,120,320} 2=K{200,300,220,320} "
        "3=K{300,400,320,420} 4=K{300,500,320,520} 5=K{300,600,320,620} 6=K{50,700,70,720} 0>1 under_pos "
        "0>5 under_pos 0>1 under_pos 0>5 under_pos 0>6 under_pos 0>1 under_pos 1>3 SET 1>2 under_pos 2>3 left_set "
        "3>4 on_set 5>3 left_set 6>4 left_set, moved by 0,5",
        "a box moved by a visit replayed: 0=K{100,100,120,120} 1=K{300,200,320,220} 2=K{500,300,520,320} "
        "3=K{500,400,520,420} 0>1 under_pos 0>2 under_pos 0>1 under_pos 0>2 under_pos 0>1 under_pos 1>3 left_set "
        "2>3 left_set, moved by 0,5",
    };
    for (const char *text : forms) {
        EXPECT_EQ(relmove_walk::same, relmove_walk::compare(relmove_walk::parse_form(text), relmove_read_steps_min, &why,
                                                            relmove_walk::model_move{0, 0}))
            << text << "\n" << why;
    }
}

// A box that carries nothing visits alike whatever shift it got and in
// whatever shift handed on: met a third time from the same places, it is
// replayed.  Box 1, aligned three times to box 0's top from three places
// (boxes 3 and 4 move it away between), each time by another shift; box 2,
// carried and walked by the TAG boxes 1, 3 and 4 in turn from where box 0
// aligns it, each time to the same place in the shift handed on by each.  A box that carries is replayed
// only by the same shift: box 1 carries box 2, which box 0 puts back before
// each of box 1's visits, so box 2 ends where box 1's last shift carries it.
TEST_F(RelMove, VisitsOfBoxesThatCarryNothingReplayWhateverTheirShift)
{
    const struct {
        const char *form;
        long replayed;  // the visits replayed at least
    } cases[] = {
        {"aligned by three shifts: 0=K{100,100,120,120} 1=K{300,300,320,320} 2=K{50,50,60,60} "
         "3=K{500,400,520,420} 4=K{600,500,620,520} 0>1 top_set 0>3 under_pos 0>1 top_set 0>4 under_pos "
         "0>1 top_set 3>1 top_set 4>1 top_set, moved by 0,5",
         1},
        {"carried in three shifts: 0=K{100,100,120,120} 1=TAG{200,300,220,320} 2=K{50,105,60,125} "
         "3=TAG{250,300,270,320} 4=TAG{300,300,320,320} 0>1 top_set 0>2 top_set 0>3 top_set 0>2 top_set "
         "0>4 top_set 1>2 SET 3>2 SET 4>2 SET, moved by 0,5",
         1},
        {"a carrier aligned by three shifts: 0=K{100,100,120,120} 1=K{300,300,320,320} 2=K{400,500,420,520} "
         "3=K{500,400,520,420} 4=K{600,500,620,520} 0>2 top_set 0>1 top_set 0>3 under_pos 0>2 top_set "
         "0>1 top_set 0>4 under_pos 0>2 top_set 0>1 top_set 1>2 on_set 3>1 top_set 4>1 top_set, moved by 0,5",
         0},
    };
    for (const auto &c : cases) {
        const relmove_walk::walk_form f = relmove_walk::parse_form(c.form);
        const long replayed_before = relmove_replayed_visits;
        std::string why;
        EXPECT_EQ(relmove_walk::same, relmove_walk::compare(f, relmove_read_steps_min, &why, relmove_walk::model_move{0, 0}))
            << c.form << "\n" << why;
        EXPECT_GE(relmove_replayed_visits - replayed_before, c.replayed) << c.form;
    }
}

// Grids whose walk as it reads takes millions of steps, far past the plain
// walk's, the forms relmove_check draws at those places among its grown
// ladders and grids (seed 1): the move ends replaying, within the steps it
// may replay and those of the sums of the places its visits read, every box
// where the walk puts it (the walks of the second and third grids, up to
// 16,000,000 steps, too long to run here, are compared in relmove_check: the
// second's move takes some 2,200,000 steps of replay, past what a move could
// take before its sums were kept, the third's 3,500,000, past what it could
// take before they were made only as a visit is looked up).
TEST_F(RelMove, GridsPastThePlainStepsEndReplaying)
{
    const struct {
        long drawn;    // its place in the order drawn
        bool compared;  // with the walk as it reads, here
    } grids[] = {{412, true}, {4325, false}, {6369, false}};  // 9x9, 10x10 and 10x10 boxes
    std::mt19937 rng(1);
    for (long n = 0, g = 0; g < static_cast<long>(std::size(grids)); ++n) {
        const int fam = static_cast<int>(n % relmove_walk::family_count);
        if (fam != relmove_walk::ladder && fam != relmove_walk::grid) continue;
        const relmove_walk::walk_form f = relmove_walk::random_form(rng, fam, 3);
        if (n != grids[g].drawn) continue;
        const long placed = relmove_placed_moves;
        std::string why;
        if (grids[g].compared)
            EXPECT_EQ(relmove_walk::same, relmove_walk::compare(f, 3000000, &why)) << "grid " << n << ": " << why;
        else
            relmove_walk::move_in_model(f);
        EXPECT_EQ(placed, relmove_placed_moves) << "grid " << n << " placed from the links";
        ++g;
    }
}

// Forms whose move the walk as it reads would take too long for, placed
// from the links: each box aligned on each axis by the run of links that
// the walk as it reads takes last, whichever box comes first in the order of
// the links (box 1 aligns box 2 before box 0 does again), and carried after
// that by the parents the walk visits later.
TEST_F(RelMove, PlacementsPastTheStepsOfTheWalkAsItReadsFollowItsLastAlignment)
{
    const place_case cases[] = {
        {"box 0 aligns box 2 after box 1 did",
         {{100, 100, 150, 150}, {200, 120, 250, 130}, {300, 300, 320, 320}},
         {{0, 1, "left_set"}, {0, 2, "right_set"}, {1, 2, "left_set"}, {1, 2, "top_set"}}},
        {"box 1 carries box 2 after box 0 aligned it",
         {{100, 100, 150, 150}, {200, 120, 250, 130}, {300, 300, 320, 320}},
         {{0, 2, "left_set"}, {0, 1, "left_set"}, {1, 2, "on_set"}}},
        {"a diamond of carries and alignments",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}, {300, 300, 320, 320}},
         {{0, 1, "on_set"}, {0, 2, "on_set"}, {1, 3, "on_set"}, {1, 3, "left_set"}, {2, 3, "on_set"},
          {2, 3, "top_set"}}},
        {"two parents at different depths",
         {{100, 100, 150, 150}, {200, 100, 250, 130}, {100, 200, 130, 260}, {300, 300, 320, 320},
          {50, 400, 90, 440}},
         {{0, 1, "on_set"}, {0, 4, "left_connect"}, {1, 2, "h_center"}, {2, 3, "left_set"}, {4, 3, "right_set"}}},
    };
    for (const place_case &c : cases) {
        for (bool resize : {false, true}) {
            const relmove_walk::walk_form f = form_of(c, resize, 5, 3);
            const relmove_walk::walk_state w = relmove_walk::walk_move(f, relmove_read_steps_min);
            const std::vector<std::string> got = relmove_walk::move_in_model(relmove_walk::ladder_below(f), from_the_links);
            for (size_t b = 0; b < c.rects.size(); ++b)
                EXPECT_EQ(relmove_walk::rect_text(w.form.rects[b]), got[b]) << relmove_walk::form_text(f) << ", box " << b;
            EXPECT_EQ("", got.back()) << c.what;
        }
    }
}

// Random forms as the check prints them, placed from the links past the
// walk's steps as the walk as it reads places them: carriers that carry a
// box in the order of their last visits that moved it, a box aligned among
// them where the walk takes its last run, the last run of links into a box
// by the time the walk takes it (a run takes place before the visit it
// leads to), a later carrier that hands on only what it moved itself, one
// that hands on only what it moved after its child's last alignment, and a
// centre aligned once more by a parent walked again or first where the
// parent stood before (its halves rounded across 0); a box carried and
// centred by boxes one carry moves, carried before it is centred at that
// move, as the visit that carries walks on; a box linked to itself, aligned
// by two boxes, placed after the one the walk reaches last (the groups taken
// deepest first, and of those one box readies, in link order); a run that
// aligns its child at its box's walk right after the box's last move on
// that axis (or its first on the other, where it never moves on that one),
// although the box is walked again later, the child moving its own children
// then; a box moved by a run whose last link moves it by nothing (it hands
// on nothing, yet its own runs align anew); a box carried twice at one time
// by two shifts handed on, once for each.
TEST_F(RelMove, RandomFormsPastTheStepsOfTheWalkAsItReads)
{
    const char *const forms[] = {
        "carriers by their last visits: 0=K{88,39,105,59} 1=K{256,25,292,55} 2=K{194,77,259,128} "
        "3=K{229,338,255,409} 4=K{206,60,234,79} 5=K{341,335,370,378} 6=K{2,333,38,390} 7=K{39,129,74,155} "
        "8=K{366,125,392,146} 2>3 v_center 0>1 right_connect 0>2 top_set 4>5 on_set 6>7 top_set 1>4 right_set "
        "3>5 on_set 5>8 v_center 6>8 top_connect 1>3 on_set 1>3 on_set 2>4 left_set 5>7 left_connect 3>6 v_center "
        "0>1 right_connect 4>6 left_connect, moved by -14,-20",
        "carriers by their last visits: 0=K{360,113,378,141} 1=K{94,144,142,203} 2=K{86,269,153,309} "
        "3=K{372,170,394,223} 4=K{157,207,206,267} 5=K{321,329,338,378} 6=K{1,55,27,88} 7=K{291,2,306,21} "
        "8=K{306,57,328,116} 3>6 top_set 5>7 v_center 3>5 bottom_connect 4>6 right_set 6>8 under_pos 1>3 bottom_set "
        "4>5 top_set 1>4 on_set 2>3 under_pos 2>4 on_set 0>1 v_center 5>8 top_connect 2>4 on_set 6>7 top_set "
        "0>2 on_set, moved by 9,-1",
        "aligned among the carriers: 0=K{321,323,337,382} 1=K{296,367,345,395} 2=K{348,48,419,71} "
        "3=K{344,92,394,127} 4=K{362,297,381,327} 0>2 h_center 1>4 on_set 1>3 top_connect 2>4 top_connect "
        "0>1 top_connect 2>3 top_connect, moved by 32000,7",
        "the last run: 0=K{32311,19846,32381,19879} 1=K{20617,7198,20648,7258} 2=K{17527,1016,17545,1045} "
        "3=K{23074,1736,23102,1796} 4=K{25880,15943,25948,15957} 5=K{9325,21454,9353,21504} 6=K{8871,7936,8915,7959} "
        "2>4 under_pos 1>3 v_center 2>3 right_set 4>5 right_set 3>5 left_set 0>1 right_connect 0>2 h_center "
        "3>6 top_connect 4>6 under_pos 1>4 v_center, moved by -3,-18",
        "a run before the visit it leads to: 0=K{267,108,279,159} 1=K{0,105,51,137} 2=K{327,332,356,359} "
        "3=K{235,114,288,157} 4=K{120,143,178,205} 5=K{83,282,136,316} 6=K{66,217,112,279} 7=K{178,76,215,89} "
        "8=K{252,276,281,333} 9=K{22,274,78,341} 10=K{328,29,380,63} 0>1 under_pos 0>2 h_center 1>3 SET "
        "1>4 v_center 2>3 right_set 2>4 bottom_set 3>5 on_set 3>6 under_pos 4>5 bottom_set 4>6 left_set "
        "5>7 under_pos 5>8 on_set 6>7 SET 6>8 h_center 7>9 bottom_connect 7>10 v_center 8>9 on_set "
        "8>10 right_connect, moved by 9,11",
        "a later carrier hands on its own shift: 0=K{205,376,222,440} 1=K{196,253,251,313} 2=K{63,237,108,270} "
        "0>2 top_set 1>2 on_set 0>1 on_set 0>2 on_set, moved by 7,12",
        "a carrier aligned twice hands on after the last alignment of its child only its later move: "
        "0=K{26666,14236,26710,14302} 1=K{5104,25646,5141,25667} 2=K{14507,27892,14537,27910} "
        "3=K{18728,23421,18757,23460} 4=K{10248,13432,10295,13503} 5=K{9079,31341,9097,31399} "
        "6=K{7286,22611,7356,22651} 7=K{3439,19529,3500,19551} 0>2 under_pos 2>3 left_connect 2>4 on_set "
        "3>6 top_connect 4>5 on_set 4>6 bottom_connect 5>7 bottom_connect 6>7 on_set, moved by -3,0",
        "a run aligning on both axes: 0=K{241,349,264,406} 1=K{388,197,445,249} 0>1 bottom_connect "
        "0>1 left_connect, moved by 5,1",
        "a centre aligned again by a parent walked twice where it ends: 0=K{263,374,334,444} 1=K{200,376,238,399} "
        "2=K{0,65,17,114} 3=K{51,392,63,405} 4=K{10,251,56,268} 5=K{2,316,42,354} 6=K{76,343,139,392} "
        "7=K{263,96,290,132} 8=K{23,195,63,224} 0>2 left_set 2>3 top_connect 3>5 on_set 5>8 v_center, moved by 17,11",
        "a centre aligned first to a parent that stood across 0: 0=K{299,203,351,264} 1=K{14,392,59,415} "
        "2=K{132,316,169,331} 3=K{306,251,352,276} 4=K{141,119,173,171} 5=K{315,335,333,375} 6=K{348,308,375,331} "
        "0>1 under_pos 0>2 bottom_set 1>4 left_connect 2>4 right_set 4>6 h_center, resized by 17,16",
        "carried, then centred at the same move: 0=K{87,70,155,108} 1=K{191,332,238,400} 2=K{116,236,164,250} "
        "3=K{200,68,215,93} 1>2 on_set 1>3 on_set 1>2 h_center 2>3 h_center 0>1 h_center, resized by 0,20",
        "a box linked to itself aligned last by the box walked last: 0=K{210,205,235,240} 1=K{125,328,167,368} "
        "2=K{40,310,74,358} 3=K{70,21,99,76} 1>3 top_connect 0>1 right_set 2>3 top_connect 0>2 right_connect "
        "3>3 left_set, moved by -10,11",
        "aligned after its parent's last move: 0=K{357,13,374,32} 1=K{333,256,358,282} 2=K{299,299,339,352} "
        "3=K{398,26,426,69} 4=K{188,95,240,141} 2>4 h_center 0>2 on_set 3>4 on_set 0>1 on_set 1>3 right_connect, "
        "moved by -18,10",
        "aligned after its parent's move on the other axis: 0=K{338,48,358,113} 1=K{237,380,265,413} "
        "2=K{349,288,385,343} 3=K{8,165,21,201} 4=K{271,226,296,272} 5=K{236,324,268,362} 3>4 left_connect "
        "2>5 h_center 2>3 top_set 4>5 on_set 0>1 bottom_connect 1>2 bottom_connect 0>2 on_set, resized by -500,13",
        "moved by a run that hands on nothing: 0=K{332,321,366,366} 1=K{76,322,143,392} 2=K{217,381,263,444} "
        "3=K{258,354,290,421} 4=K{362,219,401,280} 5=K{47,172,65,194} 6=K{271,282,309,319} 7=K{206,114,218,151} "
        "8=K{116,389,178,460} 0>1 right_set 2>3 top_set 1>2 right_set 4>5 top_set 6>7 right_set 3>4 on_set "
        "4>6 bottom_connect 7>8 on_set 5>7 right_connect 5>7 right_connect 4>6 bottom_connect, resized by 15,2",
        "carried twice at one time: 0=K{367,344,432,388} 1=K{266,19,311,80} 2=K{331,296,346,319} "
        "3=K{199,101,232,167} 4=K{289,387,312,431} 2>3 left_connect 3>4 on_set 0>1 left_set 1>2 on_set 2>3 on_set, "
        "moved by 3,-6",
    };
    for (const char *text : forms) {
        const relmove_walk::walk_form f = relmove_walk::parse_form(text);
        ASSERT_EQ(relmove_walk::form_text(f).substr(f.family.size()), std::string(text).substr(f.family.size()));
        const relmove_walk::walk_state w = relmove_walk::walk_move(f, relmove_read_steps_min);
        const std::vector<std::string> got = relmove_walk::move_in_model(relmove_walk::ladder_below(f), from_the_links);
        for (size_t b = 0; b < f.rects.size(); ++b)
            EXPECT_EQ(relmove_walk::rect_text(w.form.rects[b]), got[b]) << text << "\nbox " << b;
        EXPECT_EQ(relmove_walk::told_by(w), got.back()) << text;
    }
}

// A box the move reaches early and again at the end of a long chain: box 0
// walks box `end` by a link that aligns nothing (it aligns its child `end` +
// 1 where it stands then), then aligns a chain of `end` links that ends in
// it; the links named in before and after come first and last (boxes
// `end` + 2 on are added for them).
relmove_walk::walk_form chain_back_to(int end, const char *child_rel, const std::vector<relmove_walk::walk_link> &before,
                                      const std::vector<relmove_walk::walk_link> &after)
{
    relmove_walk::walk_form f;
    f.family = "a chain of " + std::to_string(end) + " links back to a box walked early";
    f.links = before;
    f.links.push_back({0, end, "under_pos"});
    for (int k = 0; k < end; ++k) f.links.push_back({k, k + 1, "left_set"});
    f.links.push_back({end, end + 1, child_rel});
    f.links.insert(f.links.end(), after.begin(), after.end());
    int boxes = end + 2;
    for (const relmove_walk::walk_link &k : f.links) boxes = std::max({boxes, k.from + 1, k.to + 1});
    for (int b = 0; b < boxes; ++b) {
        const long long x = 40 + 37 * b % 300, y = 30 + 53 * b % 350;
        f.rects.push_back({x, y, x + 20 + b % 7, y + 12 + b % 5});
    }
    f.kinds.assign(f.rects.size(), "K");
    f.elsewhere.assign(f.rects.size(), 0);
    f.dx = 5;
    f.dy = 3;
    return f;
}

// The depth limit cuts the walk of a box at depth 29: its children keep the
// place its last walk that was not cut handed on, whatever the walk that
// was cut did to it, placed from the links too.  Box `end` aligned at depth
// 29 (cut there), 28 (not cut) or never again past the limit (30, 31);
// aligning or carrying its child; the child with a second parent aligning
// it on the same axis or the other, walked before or after the chain; the
// chain's end walked first from a box on it, the chain from box 0 moving
// that box on the other axis alone (the walk cut at depth 29 moves nothing
// more, and its child keeps the place of the walk before).
TEST_F(RelMove, PlacementsPastTheStepsKeepWhatTheDepthLimitCut)
{
    struct chain_case {
        int end;
        const char *child_rel;
        std::vector<relmove_walk::walk_link> before, after;
        int across = -1;  // the link of the chain from this box aligns the next on the other axis
    };
    const chain_case cases[] = {
        {29, "left_set", {}, {}},
        {28, "left_set", {}, {}},
        {30, "left_set", {}, {}},
        {31, "left_set", {}, {}},
        {29, "on_set", {}, {}},
        {28, "on_set", {}, {}},
        {29, "left_set", {}, {{0, 31, "top_set"}, {31, 30, "top_set"}}},
        {29, "left_set", {}, {{0, 31, "top_set"}, {31, 30, "right_set"}}},
        {29, "left_set", {{0, 31, "top_set"}, {31, 30, "right_set"}}, {}},
        {29, "left_set", {{31, 30, "right_connect"}}, {{0, 31, "on_set"}}},
        {29, "on_set", {{0, 31, "on_set"}, {31, 30, "on_set"}}, {}},
        {29, "on_set", {}, {{0, 31, "on_set"}, {31, 30, "on_set"}}},
        {29, "left_set", {{0, 5, "under_pos"}}, {}, 4},
        {29, "left_set", {{0, 5, "under_pos"}}, {}, 17},
        {29, "on_set", {{3, 24, "under_pos"}}, {}, 23},
        {29, "right_set", {{9, 27, "under_pos"}}, {}, 26},
    };
    for (const chain_case &c : cases) {
        for (bool resize : {false, true}) {
            relmove_walk::walk_form f = chain_back_to(c.end, c.child_rel, c.before, c.after);
            for (relmove_walk::walk_link &k : f.links) {
                if (k.from == c.across && k.to == c.across + 1) k.rel = "top_set";
            }
            f.resize = resize;
            const relmove_walk::walk_state w = relmove_walk::walk_move(f, relmove_read_steps_min);
            ASSERT_FALSE(w.gave_up);
            for (const relmove_walk::model_move &how : {relmove_walk::model_move{}, from_the_links}) {
                const std::vector<std::string> got =
                    relmove_walk::move_in_model(how.replays ? f : relmove_walk::ladder_below(f), how);
                for (size_t b = 0; b < f.rects.size(); ++b)
                    EXPECT_EQ(relmove_walk::rect_text(w.form.rects[b]), got[b])
                        << relmove_walk::form_text(f) << "\nbox " << b << (how.replays ? "" : ", from the links");
                EXPECT_EQ(relmove_walk::told_by(w), got.back()) << relmove_walk::form_text(f);
            }
        }
    }
}

// A move whose walk as it reads takes more steps than any move may take, but
// fewer than 8 more for each box and link it reaches, is walked as it reads
// plainly: a form the placement from the links gets wrong, below it a ladder of 16
// rungs whose last box moves at every visit, and beside it 30,000 boxes box 0
// leads on to.
TEST_F(RelMove, WalksWithinTheirStepsForTheBoxesReachedAreWalkedAsTheyRead)
{
    relmove_walk::walk_form f = relmove_walk::parse_form(
        "placed from the links otherwise: 0=K{314,33,344,73} 1=K{305,146,331,172} 2=K{366,315,423,327} "
        "3=K{262,89,289,132} 4=K{376,372,445,416} 5=K{393,332,439,391} 6=K{184,60,246,83} 7=K{258,101,302,143} "
        "8=K{227,188,296,230} 9=K{152,60,166,118} 10=K{367,364,423,391} 11=K{227,230,239,247} 0>2 top_connect "
        "2>4 top_set 4>5 under_pos 4>6 top_set 5>8 on_set 6>8 under_pos 8>9 left_set 8>10 left_set 10>11 on_set "
        "9>11 left_set, moved by -17,18");
    const size_t boxes = f.rects.size();
    f = relmove_walk::ladder_below(f, 16);
    for (int k = 0; k < 30000; ++k) {
        f.links.push_back({0, static_cast<int>(f.rects.size()), "under_pos"});
        f.rects.push_back({2000, 2000, 2012, 2012});
        f.kinds.push_back("K");
        f.elsewhere.push_back(0);
    }
    const relmove_walk::walk_state w = relmove_walk::walk_move(f, 10 * relmove_read_steps_min);
    EXPECT_GT(w.steps, relmove_read_steps_min);
    const std::vector<std::string> got = relmove_walk::move_in_model(f, from_the_links);
    for (size_t b = 0; b < boxes; ++b) EXPECT_EQ(relmove_walk::rect_text(w.form.rects[b]), got[b]) << "box " << b;
}

// A grid of 10,000 boxes at random places, each below the boxes on its left,
// above it and above on the left by a carry or alignment link drawn at
// random: no cycle, so the move and a resize end, every box walked once
// (the walk as it reads would run for some 20 s); only the drawn range
// stops boxes that the connections push out.
TEST_F(RelMove, MovesOverLinksWithoutACycleAreNeverCut)
{
    static const char *const rels[] = {"left_set",     "right_set",  "top_set",  "h_center", "on_set",
                                       "left_connect", "bottom_set", "v_center", "on_set",   "on_set"};
    std::mt19937 rng(2);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int side = 100;
    for (int i = 0; i < side * side; ++i) {
        const int x = pick(400), y = pick(400), w = 12 + pick(200);
        plain_box(x, y, w, 12 + pick(200));
    }
    for (int i = 0; i < side * side; ++i) {
        const int row = i / side, col = i % side;
        for (int p : {row > 0 ? i - side : -1, col > 0 ? i - 1 : -1, row > 0 && col > 0 ? i - side - 1 : -1}) {
            if (p >= 0) link(p, i, rels[pick(10)]);
        }
    }
    sort_links();
    shift_box(0, 5, 3);
    resize_box(0, 5, 3);
    EXPECT_EQ(0, count_text(output(), "の位置関係の連鎖が終わらないので打ち切りました")) << output();
    expect_edges_drawn(0, side * side);
}

// Random forms, one box resized, their links in the order drawn and
// reversed: where the walk as it reads finishes within 200,000 steps and the
// drawn range, the resize gives its rectangles and tells nothing.  Walks of
// up to the steps a move may take are relmove_check's.
TEST_F(RelMove, SizeWalksGiveTheRectanglesOfTheWalkAsItReads)
{
    const relmove_walk::size_tally t = relmove_walk::compare_size_forms(4242, 150, 200000, 2000);
    for (const std::string &d : t.differences) ADD_FAILURE() << d;
    // the sample holds forms enough, cycles enough to tell the walks apart,
    // and walks of more than 2,000 boxes
    EXPECT_GT(t.compared, 250);
    EXPECT_GT(t.cyclic, 120);
    EXPECT_GT(t.long_walks, 10);
}

TEST_F(RelMove, BalanceChainsShareTheAverageGap)
{
    const int a = box("K", "a", 0, 0, 10, 10);
    const int b = box("K", "b", 20, 0, 30, 10);
    const int c = box("K", "c", 45, 0, 55, 10);
    link(a, b, "h_balance");
    link(b, c, "h_balance");
    EXPECT_EQ(12, balance_h_chain(a, 0, 0));
    EXPECT_EQ("45,0,55,10", rect(c));
    EXPECT_EQ("23,0,33,10", rect(b));
    EXPECT_EQ("1,0,11,10", rect(a));
    const int d = box("K", "d", 0, 0, 10, 10);
    const int e = box("K", "e", 0, 30, 10, 40);
    const int f = box("K", "f", 0, 45, 10, 55);
    link(d, e, "v_balance");
    link(e, f, "v_balance");
    shift_box(d, 0, 0);  // a move of the chain's first box places the chain
    EXPECT_EQ("0,45,10,55", rect(f));
    EXPECT_EQ("0,23,10,33", rect(e));
    EXPECT_EQ("0,1,10,11", rect(d));
}

TEST_F(RelMove, LongChainsCyclesAndSharedChildrenMoveOnce)
{
    int prev = box("K", "root", 1000, 1000, 1010, 1010);
    const int root = prev;
    for (int i = 1; i < 29; ++i) {
        const int c = box("K", "", 1000 + i, 1000, 1010 + i, 1010);
        link(prev, c, "on_set");
        link(prev, c, "left_set");
        prev = c;
    }
    sort_links();
    shift_box(root, 5, 0);  // each level is carried, then lined up on its parent
    for (int i = 0; i < 29; ++i) EXPECT_EQ(1005, box_table[i].x) << i;
    for (int r = 0; r < l_num; ++r) {
        if (strcmp(link_table[r].name, "left_set") == 0) copy_bounded(link_table[r].name, name_size, "X");
    }
    for (int i = 0; i < 29; ++i) box_table[i].x = 1000 + i;
    shift_box(root, 5, 0);  // on_set alone: every box once by the delta
    for (int i = 0; i < 29; ++i) EXPECT_EQ(1005 + i, box_table[i].x) << i;
    // a cycle and a child with two parents
    forms_reset_all();
    form_alloc();
    const int a = box("K", "a", 100, 100, 110, 110);
    const int b = box("K", "b", 200, 100, 210, 110);
    const int c = box("K", "c", 300, 100, 310, 110);
    link(a, b, "on_set");
    link(a, c, "on_set");
    link(b, c, "on_set");
    link(c, a, "on_set");
    sort_links();
    shift_box(a, 7, 0);
    EXPECT_EQ(107, box_table[a].x);
    EXPECT_EQ(207, box_table[b].x);
    EXPECT_EQ(307, box_table[c].x);
}

TEST_F(RelMove, FramesMoveOnlyWhatTheyHold)
{
    const int f = box("z", "", 100, 100, 200, 200);
    const int in = box("K", "in", 110, 110, 120, 120);
    const int edge = box("K", "edge", 100, 150, 120, 160);
    const int child = box("K", "child", 500, 500, 510, 510);
    link(in, child, "on_set");
    EXPECT_EQ(1, move_box(f, 10, 10));
    EXPECT_EQ(3, form_num);  // the frame went
    EXPECT_EQ("120,120,130,130", rect(in - 1));
    EXPECT_EQ("100,150,120,160", rect(edge - 1));
    EXPECT_EQ("500,500,510,510", rect(child - 1));
}

TEST_F(RelMove, DragRectanglesAndCorners)
{
    int x = 5, y = 5, ex = 50, ey = 50;
    shift_drag_rect(&x, &y, &ex, &ey, -10, 3);
    EXPECT_EQ(0, x);
    EXPECT_EQ(45, ex);
    EXPECT_EQ(8, y);
    grow_drag_rect(&x, &y, &ex, &ey, -100, 4);
    EXPECT_EQ(1, ex);  // raised to x + 1, then x stepped right
    EXPECT_EQ(1, x);
    EXPECT_EQ(57, ey);
    EXPECT_EQ(7, y);
    box("K", "a", 0, 0, 100, 100);
    box("K", "b", 50, 50, 100, 100);
    box("K", "c", 0, 0, 300, 300);
    box_level[2] = 4;
    EXPECT_EQ(1, corner_at_point(103, 97, 6, nullptr));
    EXPECT_EQ(-1, cur_box);
    EXPECT_EQ(1, corner_at_point(103, 97, 6, capture::new_edit()));
    EXPECT_EQ(1, cur_box);
    EXPECT_EQ(-1, corner_at_point(106, 100, 6, nullptr));
}

TEST_F(RelMove, UndoMovesFramesPastesAndAlignments)
{
    const int a = box("K", "a", 100, 100, 110, 110);
    EXPECT_EQ(1, undo_move());
    shift_box(a, 30, 10);
    undo_note_move(0, a, 30, 10);
    cur_box = a;
    EXPECT_EQ(0, undo_move());
    EXPECT_EQ("100,100,110,110", rect(a));
    EXPECT_EQ(0, undo_move());
    EXPECT_EQ("130,110,140,120", rect(a));
    // a moved frame comes back, moves the contents back and goes again
    const int f = box("z", "", 0, 0, 300, 300);
    move_box(f, 5, 5);
    undo_note_move(0, f, 5, 5);
    cur_box = -1;
    EXPECT_EQ("135,115,145,125", rect(a));
    EXPECT_EQ(0, undo_move());
    EXPECT_EQ("130,110,140,120", rect(a));
    EXPECT_EQ(1, form_num);
    // alignments, also after a clamp
    const int b = box("K", "b", 50, 50, 60, 60);
    cur_box = a;
    EXPECT_EQ(1, align_to_current(55, 55, 6, 0));
    EXPECT_EQ(130, box_table[b].x);
    EXPECT_EQ(0, undo_align());
    EXPECT_EQ(50, box_table[b].x);
    EXPECT_EQ(0, undo_align());
    EXPECT_EQ(130, box_table[b].x);
    const int top = box("K", "top", 0, 5, 10, 15);
    box_table[b].y = 20;
    box_table[b].endy = 30;
    cur_box = top;
    EXPECT_EQ(1, align_to_current(135, 25, 7, 0));
    EXPECT_EQ(5, box_table[b].y);
    EXPECT_EQ(-15, undo_align_rec.delta);
    undo_align();
    EXPECT_EQ(20, box_table[b].y);
    EXPECT_EQ(0, align_to_current(999, 999, 6, 0));
    EXPECT_EQ(1, undo_clear() + 1);
    EXPECT_EQ(1, undo_align());
    EXPECT_EQ(1, undo_paste());
}

TEST_F(RelMove, CheckCommandOrder)
{
    char why[100];
    EXPECT_EQ(1, check_command(why));
    EXPECT_STREQ("FORMが空である", why);
    const int u = box("MYKIND", "", 0, 0, 1, 1);
    EXPECT_EQ(1, check_command(why));
    EXPECT_STREQ("カレント矩形が無い", why);
    cur_box = u;
    EXPECT_EQ(0, check_command(why));
    EXPECT_STREQ("MYKIND", why);
    const int e = box("", "", 0, 0, 1, 1);
    cur_box = e;
    EXPECT_EQ(1, check_command(why));
    EXPECT_STREQ("カレント矩形にカテゴリ名が無い", why);
    copy_bounded(box_table[e].kind, kind_size, "EDIT");
    EXPECT_EQ(1, check_command(why));
    EXPECT_STREQ("カレントがコントロールである", why);
    copy_bounded(box_table[e].kind, kind_size, "TAG");
    EXPECT_EQ(1, check_command(why));
    EXPECT_STREQ("カレントが特殊矩形である", why);
    box("SMENU", "", 0, 0, 1, 1);
    cur_box = u;
    EXPECT_EQ(1, check_command(why));
    EXPECT_STREQ("APP,FORM,SMENUは対象外", why);
}

}  // namespace
