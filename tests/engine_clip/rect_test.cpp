// The inclusive rectangles: intersection, offset, and cutting a blit to its bound.
#include <gtest/gtest.h>

#include "engine/clip/engine_clip.h"

namespace {

// Compares edge by edge. Together with Show, which puts the edges into the failure text, it judges
// each rectangle in the tables below.
bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
         ", " + std::to_string(r.bottom) + ")";
}

TEST(Rect, IntersectTable) {
  struct {
    // Edges are inclusive: the overlap runs from the larger left to the smaller right, so -5..5
    // with 0..10 gives 0..5, and 0..9 with 9..20 gives the single column 9. A right edge below the
    // left one, as in 5..4, means empty.
    Rect a, b, out;
    int result;
  } cases[] = {
      {{0, 0, 9, 9}, {9, 9, 20, 20}, {9, 9, 9, 9}, 1},       // touching corners overlap in one pixel
      {{0, 0, 9, 9}, {10, 0, 20, 9}, {0, 0, 0, 0}, 0},       // side by side
      {{0, 0, 9, 9}, {0, 10, 9, 20}, {0, 0, 0, 0}, 0},       // one above the other
      {{0, 0, 99, 99}, {10, 20, 30, 40}, {10, 20, 30, 40}, 1},  // inside
      {{-5, -5, 5, 5}, {0, 0, 10, 10}, {0, 0, 5, 5}, 1},
      {{5, 5, 4, 9}, {0, 0, 10, 10}, {0, 0, 0, 0}, 0},       // an empty rectangle
  };
  for (const auto& c : cases) {
    // No case expects sevens, so a call that left the output alone would fail. Where nothing
    // overlaps, the output must be zeroed rather than kept.
    Rect out{7, 7, 7, 7};
    EXPECT_EQ(RectIntersect(&c.a, &c.b, &out), c.result) << Show(c.a) << " " << Show(c.b);
    EXPECT_TRUE(Same(out, c.out)) << Show(c.a) << " " << Show(c.b) << " gave " << Show(out);
  }
}

TEST(Rect, OffsetMovesAllFourEdges) {
  Rect r{1, 2, 3, 4};
  RectOffset(&r, 10, -20);
  EXPECT_TRUE(Same(r, Rect{11, -18, 13, -16})) << Show(r);
}

TEST(Rect, ClipBlitTable) {
  // The last pixels of a 640x480 screen, since the edges are inclusive.
  const Rect screen{0, 0, 639, 479};
  struct {
    const char* name;
    Rect bound, src;
    int x, y;
    // A result of 0 goes with a zeroed source and position. It is also given when only one column
    // or row would remain: at x 639 nothing is drawn, while at 638 two columns are left and the
    // source ends at 1.
    int result;
    Rect outSrc;
    int outX, outY;
  } cases[] = {
      {"320x240 at 27,27 is drawn whole", screen, {0, 0, 319, 239}, 27, 27, 1, {0, 0, 319, 239}, 27, 27},
      {"640x480 at 27,27 loses 27 columns and rows", screen, {0, 0, 639, 479}, 27, 27, 1, {0, 0, 612, 452}, 27, 27},
      {"only a 1-pixel column visible", screen, {0, 0, 99, 99}, 639, 0, 0, {0, 0, 0, 0}, 0, 0},
      {"only a 1-pixel row visible", screen, {0, 0, 99, 99}, 0, 479, 0, {0, 0, 0, 0}, 0, 0},
      {"a 2-pixel column visible", screen, {0, 0, 99, 99}, 638, 0, 1, {0, 0, 1, 99}, 638, 0},
      {"entirely to the right", screen, {0, 0, 99, 99}, 700, 10, 0, {0, 0, 0, 0}, 0, 0},
      {"off the top-left", screen, {0, 0, 99, 99}, -10, -5, 1, {10, 5, 99, 99}, 0, 0},
      {"source not at its origin", screen, {5, 5, 14, 14}, 0, 0, 1, {5, 5, 14, 14}, 0, 0},
      {"bound not at the origin", {100, 50, 199, 149}, {0, 0, 49, 49}, 80, 40, 1, {20, 10, 49, 49}, 100, 50},
  };
  for (const auto& c : cases) {
    // The call changes source and position in place, so it works on copies. Cutting at the left or
    // top moves both: x 80 against a bound starting at 100 skips 20 source columns and draws at
    // 100.
    Rect src = c.src;
    int x = c.x, y = c.y;
    EXPECT_EQ(RectClipBlit(&c.bound, &src, &x, &y), c.result) << c.name;
    EXPECT_TRUE(Same(src, c.outSrc)) << c.name << ": " << Show(src);
    EXPECT_EQ(x, c.outX) << c.name;
    EXPECT_EQ(y, c.outY) << c.name;
  }
}

}  // namespace
