// Solid shapes on a DC and inclusive-rectangle helpers.
#include <utility>

#include "saver/util/saver_util.h"
#include "windows.h"

// Draws solid fills and one-pixel outlines with GDI objects that live only for the call, and does
// small rectangle sums. FillRect leaves out the right and bottom edges, hence the + 1 on both
// here.
void FillRectColor(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rc = {left, top, right + 1, bottom + 1};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

void DrawLine(HDC dc, POINT from, POINT to, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, from.x, from.y, nullptr);
  // LineTo stops short of the end point, so the pixel at to is not drawn.
  LineTo(dc, to.x, to.y);
  // The old pen goes back first, because a pen still selected into a DC must not be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawCircle(HDC dc, POINT centre, int radius, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // The hollow brush leaves the inside of the circle untouched.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void RectSize(const RECT* rect, int* width, int* height) {
  // Both edges count: left 10 and right 19 give a width of 10.
  if (width) *width = rect->right - rect->left + 1;
  if (height) *height = rect->bottom - rect->top + 1;
}

BOOL RectIntersectOpt(RECT* out, const RECT* a, const RECT* b) {
  RECT scratch;
  // IntersectRect needs a destination, so scratch serves callers that only ask whether the two
  // overlap.
  return IntersectRect(out ? out : &scratch, a, b);
}

BOOL RectUnionOpt(RECT* out, const RECT* a, const RECT* b) {
  RECT scratch;
  return UnionRect(out ? out : &scratch, a, b);
}

void RectNormalize(RECT* rect) {
  if (rect->right < rect->left) std::swap(rect->left, rect->right);
  if (rect->bottom < rect->top) std::swap(rect->top, rect->bottom);
}
