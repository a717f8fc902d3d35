// Rectangle helpers.
#include <algorithm>

#include "win_user.h"

// Works on plain RECT values whose right and bottom edges are exclusive, so width is right minus
// left and a rectangle with right <= left or bottom <= top has no area. The combining calls lean
// on IsRectEmpty for that test, and their result tells whether the rectangle they wrote has any
// area. Null pointers give FALSE, except in IsRectEmpty, where null counts as empty.
BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT r) {
  if (!r) return FALSE;
  *r = RECT{0, 0, 0, 0};
  return TRUE;
}

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* r) { return (!r || r->right <= r->left || r->bottom <= r->top) ? TRUE : FALSE; }

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // The result is built in a local, so dst may be the same object as a or b. 0,0,10,10 and
  // 5,5,20,20 give 5,5,10,10; edges that merely touch give no width and count as no overlap.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  // An empty input is left out, or its coordinates would stretch the result: 0,0,0,0 with
  // 50,50,60,60 stays 50,50,60,60.
  if (ea) {
    *dst = *b;
    return TRUE;
  }
  if (eb) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT i;
  *dst = *a;
  if (!IntersectRect(&i, a, b)) return !IsRectEmpty(dst);
  // Only a cut that leaves a rectangle changes it.
  if (i.top == a->top && i.bottom == a->bottom) {
    // With a spanning 0 to 10 and the cut 0 to 4, left becomes 4. A cut covering all of a moves
    // left onto a's right edge, which the empty test below catches.
    if (i.left == a->left) dst->left = i.right;
    else if (i.right == a->right) dst->right = i.left;
  } else if (i.left == a->left && i.right == a->right) {
    if (i.top == a->top) dst->top = i.bottom;
    else if (i.bottom == a->bottom) dst->bottom = i.top;
  }
  if (IsRectEmpty(dst)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}

BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}

BOOL PtInRect(const RECT* r, POINT pt) {
  if (!r) return FALSE;
  return (pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom) ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom) ? TRUE
                                                                                                    : FALSE;
}
