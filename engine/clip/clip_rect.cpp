/*
 * Intersects, moves and clips rectangles whose right and bottom edges belong to them. RectClipBlit
 * builds on the other two: it cuts in destination coordinates, then shifts the result back to the
 * source.
 */
#include <algorithm>

#include "engine/clip/engine_clip.h"

int RectIntersect(const Rect* a, const Rect* b, Rect* out) {
  Rect r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Equal edges still hold one column or row: 0..9 with 9..20 leaves 9..9, while 0..9 with 10..20
  // is empty.
  if (r.left > r.right || r.top > r.bottom) {
    *out = Rect{0, 0, 0, 0};
    return 0;
  }
  *out = r;
  return 1;
}

void RectOffset(Rect* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}

// With src 0..99 across, *x = -10 and bound from 0 to 639, the placed span -10..89 is cut to
// 0..89; shifted back, src becomes 10..99 and *x becomes 0.
int RectClipBlit(const Rect* bound, Rect* src, int* x, int* y) {
  const int dx = *x - src->left, dy = *y - src->top;
  Rect placed = *src;
  RectOffset(&placed, dx, dy);
  Rect cut;
  RectIntersect(&placed, bound, &cut);
  // An empty cut is all zero and still has equal edges after this shift, so the test below catches
  // it without the result of RectIntersect.
  RectOffset(&cut, -dx, -dy);
  *x = std::max(*x, bound->left);
  *y = std::max(*y, bound->top);
  // A single remaining column or row counts as nothing to draw.
  if (cut.right == cut.left || cut.bottom == cut.top) {
    *src = Rect{0, 0, 0, 0};
    *x = 0;
    *y = 0;
    return 0;
  }
  *src = cut;
  return 1;
}
