// Drawing: pens and brushes on a painter, shapes, pixels, text output and DrawText.
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/gdi/gdi_internal.h"
#include "win_text.h"

namespace wingdi {

// Builds the Qt pen from the selected GDI pen and the current scale. A missing or PS_NULL pen
// gives Qt::NoPen, which the shape functions test for so that they can skip the outline.
QPen MakePen(const DC* dc) {
  Pen* p = GetAs<Pen>(dc->st.pen, Kind::Pen);
  if (!p || p->style == PS_NULL) return QPen(Qt::NoPen);
  // The stock DC_PEN has no fixed colour of its own here; it takes the one last set by
  // SetDCPenColor.
  COLORREF c = (dc->st.pen == Stock(DC_PEN)) ? dc->st.dcPen : p->color;
  QPen pen(Color(c));
  double w = p->width * std::fabs(ScaleX(dc));
  // Thin pens become cosmetic, one device pixel wide at any scale. A width of 3 at scale 0.4 is
  // 1.2 pixels and lands here; a width of 2 at scale 1 goes to the branch below. DrawBox and
  // LineTo choose their geometry by this same cosmetic flag.
  if (p->width <= 1 || w < 1.5) {
    pen.setWidth(0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
  } else {
    pen.setWidthF(std::round(w));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  switch (p->style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
  }
  return pen;
}

// BrushArg turns the argument into a handle first, and the comparison with the stock DC_BRUSH is
// made on that result. A missing or null brush gives Qt::NoBrush, for which FillWith paints
// nothing.
QBrush MakeBrush(const DC* dc, HBRUSH hbrush) {
  HGDIOBJ h = HGDIOBJ(BrushArg(hbrush));
  Brush* b = GetAs<Brush>(h, Kind::Brush);
  if (!b || b->style == BS_NULL) return QBrush(Qt::NoBrush);
  if (h == Stock(DC_BRUSH)) return QBrush(Color(dc->st.dcBrush));
  switch (b->style) {
    case BS_HATCHED: {
      // Horizontal lines are the starting value, so HS_HORIZONTAL needs no case of its own.
      Qt::BrushStyle s = Qt::HorPattern;
      switch (b->hatch) {
        case HS_VERTICAL: s = Qt::VerPattern; break;
        case HS_FDIAGONAL: s = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: s = Qt::BDiagPattern; break;
        case HS_CROSS: s = Qt::CrossPattern; break;
        case HS_DIAGCROSS: s = Qt::DiagCrossPattern; break;
      }
      return QBrush(Color(b->color), s);
    }
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      if (b->pattern.isNull()) return QBrush(Qt::NoBrush);
      if (!b->monoPattern) return QBrush(b->pattern);
      // A monochrome pattern: black bits take the text colour, white ones the background.
      QImage img = b->pattern.convertToFormat(QImage::Format_RGB32);
      // The colours are read from the DC at this moment, so the same monochrome brush can look
      // different after SetTextColor or SetBkColor. The 128 threshold sorts each pixel to one side
      // or the other.
      QRgb fg = Color(dc->st.textColor).rgb(), bg = Color(dc->st.bkColor).rgb();
      for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) row[x] = (qGray(row[x]) < 128) ? fg : bg;
      }
      return QBrush(img);
    }
    default: return QBrush(Color(b->color));
  }
}

// In the names of the R2 modes the pen is Qt's source. R2_NOTMASKPEN, not (pen and destination),
// equals (not pen) or (not destination), hence the "Or" in its Qt name; R2_NOTMERGEPEN turns to
// "And" in the same way. R2_COPYPEN is served by the default.
void ApplyRop2(QPainter* p, int rop2) {
  switch (rop2) {
    case R2_XORPEN: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOT: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_NOTXORPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case R2_MASKPEN: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MERGEPEN: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case R2_NOTCOPYPEN: p->setCompositionMode(QPainter::RasterOp_NotSource); break;
    case R2_NOTMASKPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination); break;
    case R2_NOTMERGEPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination); break;
    case R2_MASKPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    case R2_MASKNOTPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceAndDestination); break;
    case R2_MERGEPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceOrNotDestination); break;
    case R2_MERGENOTPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceOrDestination); break;
    default: p->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
}

namespace {

// Antialiasing is switched off so that edges fall on whole pixels, without blended ones in
// between.
void Prepare(QPainter* p, const DC* dc) {
  p->setRenderHint(QPainter::Antialiasing, false);
  ApplyRop2(p, dc->st.rop2);
}

// Hatched brushes leave their gaps in the background colour when the mode is opaque.
void FillWith(QPainter* p, const DC* dc, const QBrush& brush, const QPainterPath& path) {
  // Without this return a null brush would do no harm below, but it saves the path fill; the
  // outline is drawn by the caller in any case.
  if (brush.style() == Qt::NoBrush) return;
  if (brush.style() >= Qt::HorPattern && brush.style() <= Qt::DiagCrossPattern && dc->st.bkMode == OPAQUE)
    p->fillPath(path, Color(dc->st.bkColor));
  p->fillPath(path, brush);
}

// The text of a count of bytes (UTF-8), all of it when count is negative.
QString Utf8(LPCSTR text, int count) {
  if (!text) return QString();
  if (count < 0) count = int(std::strlen(text));
  // A count that ends inside a character leaves that character out (nothing half drawn or measured).
  return WinQString(text, int(wintext::WithoutCutEnd(std::string_view(text, size_t(count)))));
}

// One character of a text and the bytes it takes (a per-byte advance array adds them up).
struct Piece {
  QString glyph;
  int byte;
  int bytes;
};
// Splits text into characters while keeping their byte positions, so DrawRun can look up advances
// given per byte. A null text gives an empty list; otherwise count must not be negative, as it is
// turned into a size directly.
std::vector<Piece> Pieces(LPCSTR text, int count) {
  std::vector<Piece> out;
  std::string_view s(text ? text : "", text ? size_t(count) : 0);
  for (size_t i = 0; i < s.size();) {
    size_t n = wintext::CharAt(s, i);
    out.push_back(Piece{WinQString(text + i, int(n)), int(i), int(n)});
    i += n;
  }
  return out;
}

// Ties a Surface to one drawing call. The surface is built with the Shape, so its preparation
// happens even if ok() is not reached, and its destructor asks for the repaint when the function
// returns. Areas not passed to touched() cause no repaint.
struct Shape {
  DC* dc;
  Surface s;
  explicit Shape(DC* d, const QRect* covers = nullptr) : dc(d), s(d, covers) {}
  bool ok() { return s.begin(); }
  QPainter* p() { return s.painter(); }
};

}  // namespace

}  // namespace wingdi

using namespace wingdi;

// ---------------------------------------------------------------- attributes

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  // The attribute setters return the previous value, so a caller can put it back, and a distinct
  // failure value for a bad DC. The colour is stored as given and converted only when something is
  // drawn.
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.textColor;
  dc->st.textColor = color;
  return old;
}
COLORREF GetTextColor(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.bkColor;
  dc->st.bkColor = color;
  return old;
}
COLORREF GetBkColor(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.bkColor : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->st.bkMode;
  dc->st.bkMode = mode;
  return old;
}
int GetBkMode(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.bkMode : 0;
}
UINT SetTextAlign(HDC hdc, UINT align) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return GDI_ERROR;
  UINT old = dc->st.textAlign;
  dc->st.textAlign = align;
  return old;
}
UINT GetTextAlign(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.textAlign : GDI_ERROR;
}
int SetTextCharacterExtra(HDC hdc, int extra) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return int(0x80000000);
  int old = dc->st.charExtra;
  // Kept in logical units; Extra() scales it for the device when text is measured or drawn.
  dc->st.charExtra = extra;
  return old;
}
int SetROP2(HDC hdc, int mode) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int old = dc->st.rop2;
  dc->st.rop2 = mode;
  return old;
}
int GetROP2(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.rop2 : 0;
}
int SetPolyFillMode(HDC hdc, int mode) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  int old = dc->st.polyFill;
  dc->st.polyFill = mode;
  return old;
}
COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  // The colour shows only through the stock DC_BRUSH, which MakeBrush recognises by its handle.
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.dcBrush;
  dc->st.dcBrush = color;
  return old;
}
COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.dcPen;
  dc->st.dcPen = color;
  return old;
}

// ---------------------------------------------------------------- rectangles and shapes

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect) return 0;
  QRect d = ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  QBrush b = MakeBrush(dc, brush);
  // Only a solid, fully opaque fill lets the surface leave out the owed background under the
  // rectangle. Hatches, patterns and null brushes can leave pixels uncovered, and those must get
  // the background first.
  bool opaque = b.style() == Qt::SolidPattern && b.color().alpha() == 255;
  Shape sh(dc, opaque ? &d : nullptr);
  if (d.isEmpty()) return 1;
  if (!sh.ok()) return 1;
  QPainterPath path;
  path.addRect(d);
  sh.p()->setRenderHint(QPainter::Antialiasing, false);
  FillWith(sh.p(), dc, b, path);
  sh.s.touched(d);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect) return 0;
  QRect d = ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  if (d.isEmpty()) return 1;
  Shape sh(dc);
  if (!sh.ok()) return 1;
  QBrush b = MakeBrush(dc, brush);
  QPainter* p = sh.p();
  // The frame is one device pixel thick whatever the mapping mode, and the selected pen plays no
  // part. bottom() and right() are the last row and column inside the rectangle, so the frame does
  // not reach beyond it.
  p->fillRect(QRect(d.left(), d.top(), d.width(), 1), b);
  p->fillRect(QRect(d.left(), d.bottom(), d.width(), 1), b);
  p->fillRect(QRect(d.left(), d.top(), 1, d.height()), b);
  p->fillRect(QRect(d.right(), d.top(), 1, d.height()), b);
  sh.s.touched(d);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect) return FALSE;
  QRect d = ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  Shape sh(dc);
  if (!sh.ok() || d.isEmpty()) return TRUE;
  // This mode ignores the source colour, so the black below has no effect of its own. Inverting
  // the same rectangle twice restores it.
  sh.p()->setCompositionMode(QPainter::RasterOp_NotDestination);
  sh.p()->fillRect(d, Qt::black);
  sh.s.touched(d);
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect) return FALSE;
  QRect d = ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  Shape sh(dc);
  if (!sh.ok() || d.isEmpty()) return TRUE;
  QPainter* p = sh.p();
  // XOR with white inverts a pixel, so drawing the same focus rectangle a second time removes it.
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (int x = d.left(); x <= d.right(); x += 2) {
    p->fillRect(QRect(x, d.top(), 1, 1), Qt::white);
    p->fillRect(QRect(x, d.bottom(), 1, 1), Qt::white);
  }
  // The sides start two pixels down and stop before the bottom row, so they do not invert again
  // what the first loop has done. With top = 10 and bottom = 15 they visit rows 12 and 14.
  for (int y = d.top() + 2; y < d.bottom(); y += 2) {
    p->fillRect(QRect(d.left(), y, 1, 1), Qt::white);
    p->fillRect(QRect(d.right(), y, 1, 1), Qt::white);
  }
  sh.s.touched(d);
  return TRUE;
}

// Common body of Rectangle (kind 0), Ellipse (kind 1) and RoundRect (any other kind). The corner
// radii rx and ry are in device units already. The interior is filled first and the outline drawn
// over it, so the pen covers the fill's edge.
static BOOL DrawBox(HDC hdc, int l, int t, int r, int b, int kind, double rx, double ry) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  QRect d = ToDeviceRect(dc, l, t, r, b);
  // An empty rectangle succeeds without drawing.
  if (d.width() <= 0 || d.height() <= 0) return TRUE;
  Shape sh(dc);
  if (!sh.ok()) return TRUE;
  QPainter* p = sh.p();
  Prepare(p, dc);
  QPen pen = MakePen(dc);
  QBrush brush = MakeBrush(dc, HBRUSH(dc->st.brush));
  bool nullPen = pen.style() == Qt::NoPen;
  // Without a pen the shape comes out one pixel smaller on the right and bottom, as GDI does with
  // a null pen.
  QRectF inner = nullPen ? QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1) : QRectF(d);
  // Half a pixel inwards puts the line through pixel centres, so a pen one pixel wide stays within
  // the rectangle.
  QRectF outline(d.left() + 0.5, d.top() + 0.5, d.width() - 1, d.height() - 1);
  QPainterPath fill;
  if (kind == 0)
    fill.addRect(inner);
  else if (kind == 1)
    fill.addEllipse(inner);
  else
    fill.addRoundedRect(inner, rx, ry);
  FillWith(p, dc, brush, fill);
  if (!nullPen) {
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // For a cosmetic pen the rectangle uses whole coordinates: a box 10 wide at 0 is drawn with
    // its sides at 0 and 9, the first and last columns it contains.
    if (kind == 0)
      p->drawRect(pen.isCosmetic() ? QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1) : outline);
    else if (kind == 1)
      p->drawEllipse(outline);
    else
      p->drawRoundedRect(outline, rx, ry);
  }
  // A wide pen is centred on its edge and reaches outside the box, so the repaint area grows by
  // the pen's width.
  sh.s.touched(d.adjusted(-int(pen.widthF()), -int(pen.widthF()), int(pen.widthF()) + 1, int(pen.widthF()) + 1));
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return DrawBox(hdc, left, top, right, bottom, 0, 0, 0);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return DrawBox(hdc, left, top, right, bottom, 1, 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  // Width and height are the full axes of the corner ellipse, so they are halved to give radii.
  // Fabs drops the sign that an upward y axis brings.
  return DrawBox(hdc, left, top, right, bottom, 2, std::fabs(width * ScaleX(dc)) / 2, std::fabs(height * ScaleY(dc)) / 2);
}

// The points stay unrounded in device space, unlike those of LineTo, which go through ToDeviceI.
static QPolygonF DevicePoly(const DC* dc, const POINT* pts, int count) {
  QPolygonF poly;
  for (int i = 0; i < count; ++i) poly << ToDevice(dc, pts[i].x, pts[i].y);
  return poly;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pts || count < 2) return FALSE;
  Shape sh(dc);
  if (!sh.ok()) return TRUE;
  QPainter* p = sh.p();
  Prepare(p, dc);
  QPolygonF poly = DevicePoly(dc, pts, count);
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  // Decides which parts of a self-crossing outline are filled: with ALTERNATE the middle of a
  // five-pointed star stays empty, with WINDING it is filled.
  path.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  FillWith(p, dc, MakeBrush(dc, HBRUSH(dc->st.brush)), path);
  QPen pen = MakePen(dc);
  if (pen.style() != Qt::NoPen) {
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawPolygon(poly);
  }
  sh.s.touched(poly.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2));
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pts || count < 2) return FALSE;
  Shape sh(dc);
  if (!sh.ok()) return TRUE;
  QPainter* p = sh.p();
  Prepare(p, dc);
  QPen pen = MakePen(dc);
  // With a null pen there is nothing to draw, and no area is marked for repainting.
  if (pen.style() == Qt::NoPen) return TRUE;
  p->setPen(pen);
  QPolygonF poly = DevicePoly(dc, pts, count);
  p->drawPolyline(poly);
  sh.s.touched(poly.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2));
  return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.pos;
  dc->st.pos = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->st.pos;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  // Both ends are converted before the current position moves to the new point.
  QPoint a = ToDeviceI(dc, dc->st.pos.x, dc->st.pos.y), b = ToDeviceI(dc, x, y);
  // The position advances even when no surface can be had or the pen is null, so a chain of LineTo
  // calls stays in step.
  dc->st.pos = POINT{x, y};
  Shape sh(dc);
  if (!sh.ok()) return TRUE;
  QPainter* p = sh.p();
  Prepare(p, dc);
  QPen pen = MakePen(dc);
  if (pen.style() == Qt::NoPen) return TRUE;
  p->setPen(pen);
  // The last point is not drawn, as the platform's lines go.
  QPoint end = b;
  // The end is pulled back by one pixel on horizontal and vertical lines: from (0,0) to (10,0) the
  // line ends at (9,0) and covers ten pixels.
  if (pen.isCosmetic()) {
    if (a.y() == b.y() && a.x() != b.x())
      end.rx() += (b.x() > a.x()) ? -1 : 1;
    else if (a.x() == b.x() && a.y() != b.y())
      end.ry() += (b.y() > a.y()) ? -1 : 1;
  }
  // A line one pixel long shrinks to its starting point and is drawn as a dot. If start and end
  // were equal from the outset, nothing is drawn.
  if (end == a && a != b) {
    p->drawPoint(a);
  } else if (a != b) {
    p->drawLine(a, end);
  }
  sh.s.touched(QRect(a, b).normalized().adjusted(-int(pen.widthF()) - 1, -int(pen.widthF()) - 1,
                                                 int(pen.widthF()) + 1, int(pen.widthF()) + 1));
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return CLR_INVALID;
  QPoint d = ToDeviceI(dc, x, y);
  Surface s(dc);
  // The fast path writes to the image without starting a painter. For an image the clip always
  // lies within its bounds, so the contains() test also keeps the write in range.
  if (s.image() && !s.flipped() && s.image()->format() != QImage::Format_Indexed8) {
    if (!s.clip().contains(d)) return CLR_INVALID;
    s.image()->setPixelColor(d, Color(color));
    s.touched(QRect(d, QSize(1, 1)));
    return color & 0xFFFFFF;
  }
  if (!s.begin()) return CLR_INVALID;
  s.painter()->fillRect(QRect(d, QSize(1, 1)), Color(color));
  s.touched(QRect(d, QSize(1, 1)));
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return CLR_INVALID;
  QPoint d = ToDeviceI(dc, x, y);
  Surface s(dc);
  QImage* img = s.image();
  // Reading needs an image, so a DC on an external painter yields CLR_INVALID.
  if (!img) return CLR_INVALID;
  if (s.clipped() && !s.clip().contains(d)) return CLR_INVALID;
  // Turns the DC's y into the row of the stored image: with a flipped image 10 rows high, y = 0
  // reads row 9.
  int row = s.flipped() ? img->height() - 1 - d.y() : d.y();
  if (d.x() < 0 || row < 0 || d.x() >= img->width() || row >= img->height()) return CLR_INVALID;
  return Ref(img->pixelColor(d.x(), row));
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  // A negative width or height is allowed, as ToDeviceRect sorts the corners.
  QRect d = ToDeviceRect(dc, x, y, x + width, y + height);
  if (d.isEmpty()) return TRUE;
  Shape sh(dc);
  if (!sh.ok()) return TRUE;
  QPainter* p = sh.p();
  switch (rop) {
    case BLACKNESS:
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(d, Qt::black);
      break;
    case WHITENESS:
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(d, Qt::white);
      break;
    case DSTINVERT:
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      p->fillRect(d, Qt::black);
      break;
    case PATINVERT:
      p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      // XOR with the selected brush: the same call repeated restores the old pixels.
      p->fillRect(d, MakeBrush(dc, HBRUSH(dc->st.brush)));
      break;
    // PATCOPY comes here. FillWith also puts the background colour under a hatched brush in opaque
    // mode, and a null brush leaves the destination as it was.
    default: {
      p->setCompositionMode(QPainter::CompositionMode_Source);
      QPainterPath path;
      path.addRect(d);
      FillWith(p, dc, MakeBrush(dc, HBRUSH(dc->st.brush)), path);
      break;
    }
  }
  sh.s.touched(d);
  return TRUE;
}

// ---------------------------------------------------------------- text

static double Extra(const DC* dc) { return dc->st.charExtra * std::fabs(ScaleX(dc)); }

// Characters, not halves of one beyond the 16-bit plane.
static int Chars(const QString& s) {
  // The second half of a surrogate pair is not counted, so one letter followed by one emoji has a
  // size of 3 but counts as 2.
  int n = 0;
  for (int i = 0; i < s.size(); ++i)
    if (!(s.at(i).isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate())) ++n;
  return n;
}

// The extra spacing is added after each character, the last one included, which matches how
// DrawRun moves on. Both must change together, or measured and drawn widths drift apart.
static double TextWidth(const DC* dc, const QFontMetricsF& fm, const QString& s) {
  return fm.horizontalAdvance(s) + Extra(dc) * Chars(s);
}

// Draws the text (count bytes) with its top-left at (x, top) in device units; dx, when given,
// has an advance for each byte, a character advancing by those of its bytes.
static void DrawRun(QPainter* p, const DC* dc, const QFont& f, const QFontMetricsF& fm, double x, double top,
                    LPCSTR text, int count, const INT* dx, double dxScale) {
  p->setFont(f);
  p->setPen(Color(dc->st.textColor));
  // Qt places text by its baseline, so the ascent is added to the top.
  double base = top + fm.ascent();
  // Without special spacing the run is drawn in one call, which leaves kerning and joined glyphs
  // to Qt; the loop below places each character by itself.
  if (!dx && dc->st.charExtra == 0) {
    p->drawText(QPointF(x, base), Utf8(text, count));
    return;
  }
  double cx = x;
  for (const Piece& c : Pieces(text, count)) {
    p->drawText(QPointF(cx, base), c.glyph);
    if (dx) {
      // A three-byte character with advances 4, 4 and 4 moves the position on by 12, times the
      // scale.
      for (int k = 0; k < c.bytes; ++k) cx += dx[c.byte + k] * dxScale;
    } else {
      cx += fm.horizontalAdvance(c.glyph) + Extra(dc);
    }
  }
}

static void DrawRun(QPainter* p, const DC* dc, const QFont& f, const QFontMetricsF& fm, double x, double top,
                    const QString& s) {
  std::string bytes = WinString(s);
  DrawRun(p, dc, f, fm, x, top, bytes.c_str(), int(bytes.size()), nullptr, 1.0);
}

// Shared by TextOutA and ExtTextOutA: measures, aligns, moves the current position if asked, then
// paints the box, the cell background and the text in that order. The count must not be negative;
// TextOutA checks this. When dx is given it must hold an entry for each byte.
static BOOL TextOutImpl(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int count,
                        const INT* dx) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  QString s = Utf8(text, count);
  QFont f = DCFont(dc);
  QFontMetricsF fm(f);
  double sx = ScaleX(dc);
  double width = 0;
  if (dx) {
    for (int i = 0; i < count; ++i) width += dx[i] * std::fabs(sx);
  } else {
    width = TextWidth(dc, fm, s);
  }
  bool updateCp = dc->st.textAlign & TA_UPDATECP;
  QPointF o = updateCp ? ToDevice(dc, dc->st.pos.x, dc->st.pos.y) : ToDevice(dc, x, y);
  // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit. The masked values are
  // therefore compared whole; testing single bits would mistake centred text for right-aligned.
  UINT h = dc->st.textAlign & (TA_CENTER | TA_RIGHT);
  UINT v = dc->st.textAlign & TA_BASELINE;
  // With the reference point at 100 and a width of 40, centred text starts at 80 and right-aligned
  // text at 60.
  double left = o.x();
  if (h == TA_CENTER)
    left -= width / 2;
  else if (h == TA_RIGHT)
    left -= width;
  double top = o.y();
  if (v == TA_BASELINE)
    top -= fm.ascent();
  else if (v == TA_BOTTOM)
    top -= fm.ascent() + fm.descent();
  // The position moves past the text: forwards when left-aligned, backwards when right-aligned,
  // not at all when centred. The step is divided by the scale to return to logical units, and is
  // taken even if no surface can be had.
  if (updateCp) {
    double adv = (h == TA_RIGHT) ? -width : (h == TA_CENTER ? 0 : width);
    dc->st.pos.x += LONG(std::lround(adv / (sx ? sx : 1)));
  }

  Surface srf(dc);
  if (!srf.begin()) return TRUE;
  QPainter* p = srf.painter();
  p->setRenderHint(QPainter::TextAntialiasing, true);
  QRectF cell(left, top, width, fm.ascent() + fm.descent());
  QRectF box;
  if (rect) box = QRectF(ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom));
  // The box is filled and the clip set before the rotation below, so both stay upright while the
  // text turns.
  if (rect && (options & ETO_OPAQUE)) p->fillRect(box, Color(dc->st.bkColor));
  if (rect && (options & ETO_CLIPPED)) p->setClipRect(box, Qt::IntersectClip);
  const LOGFONTA& lf = DCLogFont(dc);
  // The escapement is in tenths of a degree, counterclockwise, while Qt turns clockwise, hence the
  // minus. Moving to the reference point and back makes it the centre of rotation: 900 turns the
  // text to run upwards from it.
  if (lf.lfEscapement) {
    p->translate(o);
    p->rotate(-lf.lfEscapement / 10.0);
    p->translate(-o);
  }
  if (dc->st.bkMode == OPAQUE && !s.isEmpty()) p->fillRect(cell, Color(dc->st.bkColor));
  DrawRun(p, dc, f, fm, left, top, text, count, dx, std::fabs(sx));
  QRect touched = cell.toAlignedRect().adjusted(-2, -2, 2, 2);
  if (lf.lfEscapement) touched = p->transform().mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2);
  if (rect) touched |= box.toAlignedRect();
  srf.touched(touched);
  return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
  // Utf8 would take a negative count to mean the whole string, so it is refused here.
  if (count < 0) return FALSE;
  return TextOutImpl(hdc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
  return TextOutImpl(hdc, x, y, options, rect, text ? text : "", text ? int(count) : 0, dx);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !size || count < 0) return FALSE;
  QFont f = DCFont(dc);
  QFontMetricsF fm(f);
  QString s = Utf8(text, count);
  double sx = std::fabs(ScaleX(dc)), sy = std::fabs(ScaleY(dc));
  double w = TextWidth(dc, fm, s);
  // Ascent and descent are rounded up separately: 11.2 and 3.1 give 12 + 4 = 16. DrawTextA builds
  // its line height the same way, so the two must stay alike.
  double h = std::ceil(fm.ascent()) + std::ceil(fm.descent());
  size->cx = LONG(std::lround(w / (sx ? sx : 1)));
  size->cy = LONG(std::lround(h / (sy ? sy : 1)));
  return TRUE;
}

BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(hdc, text, count, size);
}

BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !widths || last < first) return FALSE;
  QFontMetricsF fm(DCFont(dc));
  double sx = std::fabs(ScaleX(dc));
  // The range includes last, so the caller's array needs last - first + 1 entries.
  for (UINT c = first; c <= last; ++c)
    widths[c - first] = int(std::lround(fm.horizontalAdvance(QChar(char16_t(c & 0xFF))) / (sx ? sx : 1)));
  return TRUE;
}

namespace {

struct TextLine {
  QString text;
  int underline = -1;  // index of the character marked by '&'
};

// '&' marks the next character; "&&" is a plain ampersand.
QString StripPrefix(const QString& in, std::vector<int>* marks) {
  // Marks are positions in the stripped text: "&File" gives "File" with a mark at 0, and "A&&B"
  // gives "A&B" with none. A single '&' at the very end is dropped without a mark.
  QString out;
  for (int i = 0; i < in.size(); ++i) {
    QChar c = in.at(i);
    if (c == '&') {
      if (i + 1 < in.size() && in.at(i + 1) == '&') {
        out += '&';
        ++i;
        continue;
      }
      if (i + 1 < in.size()) marks->push_back(out.size());
      continue;
    }
    out += c;
  }
  return out;
}

QString ExpandTabs(const QString& s, int tabChars) {
  QString out;
  for (QChar c : s) {
    if (c == '\t') {
      // Fills up to the next multiple of tabChars: after "ab" with stops at 8, a tab becomes 6
      // blanks, and after 8 characters a full 8. tabChars must be positive, as it is the divisor.
      int n = tabChars - (out.size() % tabChars);
      out += QString(n, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Splits the text into lines, shortens them if an ellipsis is asked for, then either stores the
// measured size in rect (DT_CALCRECT) or draws. Layout is done in device units, and the result is
// a height in logical units; 0 stands for bad arguments.
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !rect || !text) return 0;
  QString all = Utf8(text, count);
  QFont f = DCFont(dc);
  QFontMetricsF fm(f);
  double sy = ScaleY(dc), sx = ScaleX(dc);
  QRect box = ToDeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  double lineH = std::ceil(fm.ascent()) + std::ceil(fm.descent());
  if (format & DT_EXTERNALLEADING) lineH += std::max(0.0, fm.leading());

  // Prefix marks are counted in the text after the '&'s are gone.
  std::vector<int> marks;
  QString body = (format & DT_NOPREFIX) ? all : StripPrefix(all, &marks);
  if (format & DT_EXPANDTABS) body = ExpandTabs(body, 8);

  // Paragraphs, then lines.
  std::vector<TextLine> lines;
  // Finds the first mark inside the half-open range and makes it relative to the line's start. The
  // ranges are positions in body, so wrapped lines have to add their paragraph's start.
  auto markIn = [&marks](int from, int to) {
    for (int m : marks)
      if (m >= from && m < to) return m - from;
    return -1;
  };
  if (format & DT_SINGLELINE) {
    QString one;
    std::vector<int> keep;
    for (int i = 0; i < body.size(); ++i) {
      if (body.at(i) == '\r' || body.at(i) == '\n') continue;
      one += body.at(i);
    }
    TextLine l;
    l.text = one;
    l.underline = marks.empty() ? -1 : marks.front();
    lines.push_back(l);
  } else {
    int start = 0;
    // Running one step past the end closes the last paragraph without a newline, and gives an
    // empty text one empty line. For "a\r\nb" the first paragraph ends at 1, before the '\r', and
    // the next starts at 3.
    for (int i = 0; i <= body.size(); ++i) {
      if (i < body.size() && body.at(i) != '\n') continue;
      int end = i;
      if (end > start && body.at(end - 1) == '\r') --end;
      QString para = body.mid(start, end - start);
      if (!(format & DT_WORDBREAK)) {
        lines.push_back(TextLine{para, markIn(start, end)});
      } else {
        // Greedy wrapping at blanks; a word wider than the box stays whole on its own line.
        int pos = 0;
        // The loop below adds nothing for an empty paragraph, so its blank line is added here.
        if (para.isEmpty()) lines.push_back(TextLine{QString(), -1});
        while (pos < para.size()) {
          int lineStart = pos;
          int lastFit = -1;
          int j = pos;
          // Tries one more word each time round. If "one two" fits and "one two three" does not,
          // lastFit stays at 7, the line is "one two", and the blank after it is skipped. The
          // first try is accepted even when too wide, so a long word cannot stall the loop.
          for (;;) {
            while (j < para.size() && para.at(j) != ' ') ++j;
            double w = TextWidth(dc, fm, para.mid(lineStart, j - lineStart));
            if (w <= box.width() || lastFit < 0) lastFit = j;
            if (w > box.width() || j >= para.size()) break;
            ++j;
          }
          QString piece = para.mid(lineStart, lastFit - lineStart);
          lines.push_back(TextLine{piece, markIn(start + lineStart, start + lastFit)});
          pos = lastFit;
          while (pos < para.size() && para.at(pos) == ' ') ++pos;
        }
      }
      start = i + 1;
    }
  }

  double maxW = 0;
  for (TextLine& l : lines) {
    if ((format & DT_END_ELLIPSIS) || (format & DT_WORD_ELLIPSIS) || (format & DT_PATH_ELLIPSIS)) {
      if (TextWidth(dc, fm, l.text) > box.width()) {
        l.text = fm.elidedText(l.text, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, box.width());
        // Shortening may have removed or moved the marked character, so its index is given up.
        l.underline = -1;
      }
    }
    // Taken after shortening, so a measured rectangle fits the text as it will be shown.
    maxW = std::max(maxW, TextWidth(dc, fm, l.text));
  }
  double totalH = lineH * double(lines.size());

  double y0 = box.top();
  // Vertical alignment applies to single lines only. In a box 30 high, a line of 16 is centred by
  // starting 7 below the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y0 = box.top() + (box.height() - lineH) / 2;
    else if (format & DT_BOTTOM)
      y0 = box.top() + box.height() - lineH;
  }

  // Keeps the sign of the scale, so where y grows upwards the measured bottom lies below the top
  // in value; the returned heights take the absolute value.
  auto toLogicalH = [sy](double devH) { return LONG(std::lround(devH / (sy ? sy : 1))); };
  if (format & DT_CALCRECT) {
    LONG w = LONG(std::lround(maxW / (sx ? sx : 1)));
    if ((format & DT_SINGLELINE) || !(format & DT_WORDBREAK) || maxW > box.width())
      rect->right = rect->left + w;
    else
      rect->right = rect->left + w;
    rect->bottom = rect->top + toLogicalH(totalH);
    return int(std::labs(toLogicalH(totalH)));
  }

  // Built only after the measuring exit, so DT_CALCRECT does not disturb the window's surface.
  Surface srf(dc);
  if (srf.begin()) {
    QPainter* p = srf.painter();
    p->setRenderHint(QPainter::TextAntialiasing, true);
    if (!(format & DT_NOCLIP)) p->setClipRect(box, Qt::IntersectClip);
    double y = y0;
    const bool clip = !(format & DT_NOCLIP);
    for (TextLine l : lines) {
      // What the box clips away is not drawn at all, so a printed page holds only the text
      // it shows: lines below the box, and the characters of a long line past its right edge.
      if (clip && y >= box.top() + box.height()) break;
      // Centred and right-aligned lines are left whole, as their overflow is not just at the right
      // end that this cuts.
      if (clip && !(format & (DT_CENTER | DT_RIGHT)) && TextWidth(dc, fm, l.text) > box.width()) {
        int lo = 0, hi = int(l.text.size());
        // Binary search for the longest prefix that fits: lo always fits, and hi is the largest
        // still possible. Rounding mid up makes sure lo moves when only two candidates remain;
        // rounding down would loop forever.
        while (lo < hi) {
          int mid = (lo + hi + 1) / 2;
          if (TextWidth(dc, fm, l.text.left(mid)) <= box.width()) lo = mid;
          else hi = mid - 1;
        }
        int keep = std::min(int(l.text.size()), lo + 1);  // the last one shows in part
        if (keep < l.text.size() && keep > 0 && l.text.at(keep - 1).isHighSurrogate()) ++keep;
        l.text.truncate(keep);
      }
      double w = TextWidth(dc, fm, l.text);
      double x = box.left();
      if (format & DT_CENTER)
        x = box.left() + (box.width() - w) / 2;
      else if (format & DT_RIGHT)
        x = box.left() + box.width() - w;
      if (dc->st.bkMode == OPAQUE && !l.text.isEmpty()) p->fillRect(QRectF(x, y, w, lineH), Color(dc->st.bkColor));
      DrawRun(p, dc, f, fm, x, y, l.text);
      if (l.underline >= 0 && l.underline < l.text.size() && !(format & DT_HIDEPREFIX)) {
        // The underline starts after the width of the text before the marked character, extra
        // spacing included, so it follows what DrawRun does.
        double ux = x + TextWidth(dc, fm, l.text.left(l.underline));
        double uw = fm.horizontalAdvance(l.text.at(l.underline));
        double uy = y + std::ceil(fm.ascent()) + 1;
        p->fillRect(QRectF(ux, uy, uw, std::max(1.0, std::round(fm.lineWidth()))), Color(dc->st.textColor));
      }
      y += lineH;
    }
    // Unclipped text may spill out of the box on either side, so the repaint area is widened by
    // the longest line left and right and by the text's height above and below.
    QRect touched = (format & DT_NOCLIP) ? QRectF(box.left() - maxW, y0 - totalH, box.width() + 2 * maxW, 3 * totalH + box.height()).toAlignedRect()
                                         : box;
    srf.touched(touched);
  }
  // Measured from the top of the box to the end of the text, so the alignment offset counts: 7 +
  // 16 = 23 for a centred line of 16 in a box of 30.
  double bottom = (y0 - box.top()) + totalH;
  return int(std::labs(toLogicalH(bottom)));
}
