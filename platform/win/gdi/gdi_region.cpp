// Regions and clipping.
#include <QPolygon>

#include <cmath>

#include "platform/win/gdi/gdi_internal.h"

using namespace wingdi;

namespace {

// Classifies by the number of rectangles Qt stores. Empty is tested first, since a zero count
// would otherwise fall through to COMPLEXREGION.
int RegionType(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The object is entered in the handle table by Add, and the caller gets only the handle. Empty
// regions get a real handle too, so null is never used to mean "empty".
HRGN NewRegion(const QRegion& r) {
  auto* o = new Region();
  o->rgn = r;
  return HRGN(Add(o));
}

Region* R(HRGN h) { return GetAs<Region>(HGDIOBJ(h), Kind::Region); }

// RECT edges exclude right and bottom while QRect's corners are inclusive, hence the -1. Swapped
// edges are put in order first: Box(10, 5, 0, 20) spans (0, 5) to (9, 19), 10 wide and 15 high. A
// zero width or height gives a null QRect.
QRect Box(int l, int t, int r, int b) {
  QRect q(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
  return (std::max(l, r) - std::min(l, r) <= 0 || std::max(t, b) - std::min(t, b) <= 0) ? QRect() : q;
}

// Stands in for the clip when a DC has none, so that combining and querying have a concrete region
// to start from.
QRegion DeviceBounds(DC* dc) { return QRegion(QRect(QPoint(0, 0), DeviceSize(dc))); }

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) { return NewRegion(QRegion(Box(left, top, right, bottom))); }

HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  QRect b = Box(left, top, right, bottom);
  return NewRegion(b.isEmpty() ? QRegion() : QRegion(b, QRegion::Ellipse));
}

HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode) {
  // Too few points still yield a valid handle to an empty region, not null.
  if (!pts || count < 3) return NewRegion(QRegion());
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(pts[i].x, pts[i].y);
  return NewRegion(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// The result is built in a local and stored last, so dst may be the same region as a or b, and a
// failed call leaves dst as it was. Only RGN_COPY does without b.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  Region* d = R(dst);
  Region* ra = R(a);
  if (!d || !ra) return ERROR;
  Region* rb = R(b);
  if (mode != RGN_COPY && !rb) return ERROR;
  QRegion out;
  switch (mode) {
    case RGN_AND: out = ra->rgn.intersected(rb->rgn); break;
    case RGN_OR: out = ra->rgn.united(rb->rgn); break;
    case RGN_XOR: out = ra->rgn.xored(rb->rgn); break;
    case RGN_DIFF: out = ra->rgn.subtracted(rb->rgn); break;
    case RGN_COPY: out = ra->rgn; break;
    default: return ERROR;
  }
  d->rgn = out;
  return RegionType(out);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  Region* r = R(rgn);
  return (r && r->rgn.contains(QPoint(x, y))) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  Region* r = R(rgn);
  if (!r || !rect) return FALSE;
  return r->rgn.intersects(Box(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
  Region* r = R(rgn);
  if (!r || !rect) return ERROR;
  // The inclusive corners of QRect turn back into exclusive edges by adding 1, the reverse of Box.
  QRect b = r->rgn.boundingRect();
  *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  return RegionType(r->rgn);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  Region* r = R(rgn);
  if (!r) return ERROR;
  r->rgn.translate(dx, dy);
  return RegionType(r->rgn);
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  Region* r = R(rgn);
  if (!r) return FALSE;
  r->rgn = QRegion(Box(left, top, right, bottom));
  return TRUE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  Region *ra = R(a), *rb = R(b);
  if (!ra || !rb) return ERROR;
  return ra->rgn == rb->rgn ? TRUE : FALSE;
}

// The region's rectangles are read as logical coordinates here and mapped to the device one by
// one, unlike in ExtSelectClipRgn, which takes a region as device pixels.
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  DC* dc = wingdi::GetDC(hdc);
  Region* r = R(rgn);
  if (!dc || !r) return FALSE;
  Surface s(dc);
  // A surface that cannot be painted on counts as success with nothing drawn.
  if (!s.begin()) return TRUE;
  QBrush b = MakeBrush(dc, brush);
  for (const QRect& rc : r->rgn) {
    QRect d = ToDeviceRect(dc, rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1);
    s.painter()->fillRect(d, b);
    s.touched(d);
  }
  return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return ERROR;
  Region* r = R(rgn);
  if (!r) {
    // Without a region, only RGN_COPY has a meaning: it removes the clip, leaving the whole device
    // open. The other modes need an operand.
    if (mode != RGN_COPY) return ERROR;
    dc->st.clip.reset();
    return SIMPLEREGION;
  }
  // An unset clip acts as the full device area, so RGN_DIFF on a fresh DC gives the device minus
  // the region.
  QRegion cur = dc->st.clip ? *dc->st.clip : DeviceBounds(dc);
  QRegion out;
  switch (mode) {
    case RGN_COPY: out = r->rgn; break;
    case RGN_AND: out = cur.intersected(r->rgn); break;
    case RGN_OR: out = cur.united(r->rgn); break;
    case RGN_XOR: out = cur.xored(r->rgn); break;
    case RGN_DIFF: out = cur.subtracted(r->rgn); break;
    default: return ERROR;
  }
  dc->st.clip = out;
  return RegionType(out);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return ERROR;
  // The rectangle arrives in logical units, but the clip is kept in device pixels, so it is mapped
  // before the two are combined.
  QRect d = ToDeviceRect(dc, left, top, right, bottom);
  QRegion cur = dc->st.clip ? *dc->st.clip : DeviceBounds(dc);
  dc->st.clip = cur.intersected(d);
  return RegionType(*dc->st.clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return ERROR;
  QRect d = ToDeviceRect(dc, left, top, right, bottom);
  QRegion cur = dc->st.clip ? *dc->st.clip : DeviceBounds(dc);
  dc->st.clip = cur.subtracted(d);
  return RegionType(*dc->st.clip);
}

int GetClipBox(HDC hdc, LPRECT rect) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect) return ERROR;
  QRegion cur = dc->st.clip ? *dc->st.clip : DeviceBounds(dc);
  // paintClip narrows what can be seen without being part of the selected clip. The visibility
  // queries apply it, while GetClipRgn reports st.clip alone.
  if (dc->paintClip) cur = cur.intersected(*dc->paintClip);
  QRect b = cur.boundingRect();
  if (b.isEmpty()) {
    *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  // Both corners are mapped back to logical units and sorted afterwards, because a flipped axis
  // can exchange them.
  QPointF a = FromDevice(dc, b.left(), b.top()), c = FromDevice(dc, b.right() + 1, b.bottom() + 1);
  *rect = RECT{LONG(std::lround(std::min(a.x(), c.x()))), LONG(std::lround(std::min(a.y(), c.y()))),
               LONG(std::lround(std::max(a.x(), c.x()))), LONG(std::lround(std::max(a.y(), c.y())))};
  // With the y axis pointing up, the upper edge has the larger logical value, so top and bottom
  // trade places after the sort.
  if (ScaleY(dc) < 0) std::swap(rect->top, rect->bottom);
  return RegionType(cur);
}

int GetClipRgn(HDC hdc, HRGN rgn) {
  DC* dc = wingdi::GetDC(hdc);
  Region* r = R(rgn);
  if (!dc || !r) return -1;
  // Three answers: -1 for a bad handle, 0 for no clip set, with rgn left untouched, and 1 when the
  // clip was copied into rgn.
  if (!dc->st.clip) return 0;
  r->rgn = *dc->st.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return -1;
  QPoint d = ToDeviceI(dc, x, y);
  QRegion cur = dc->st.clip ? *dc->st.clip : DeviceBounds(dc);
  if (dc->paintClip) cur = cur.intersected(*dc->paintClip);
  return cur.contains(d) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect) return FALSE;
  QRect d = ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  QRegion cur = dc->st.clip ? *dc->st.clip : DeviceBounds(dc);
  if (dc->paintClip) cur = cur.intersected(*dc->paintClip);
  return cur.intersects(d) ? TRUE : FALSE;
}
