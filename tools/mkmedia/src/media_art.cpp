/*
 * Supplies the drawing tools for the media: repeatable noise, leather and paper textures, binder
 * hardware, fitted text and a set of small pictures. The textures write pixels directly into an
 * image, while the rest draws through a painter owned by the caller and restores its state
 * afterwards. Randomness comes only from hashing coordinates with a seed, so equal arguments give
 * equal textures. The font family is the one piece of shared state, filled on first use. DrawGlyph
 * maps a grid of 100 by 100 units onto the caller's box, and its pictures are written in those
 * units.
 */
#include "tools/mkmedia/src/media_art.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mkmedia {

namespace {

// Empty until LoadFonts has run and never empty afterwards, which is how LoadFonts knows that its
// work is done.
QString g_family;

// Scrambles the bits so that neighbouring inputs give unrelated outputs. Each step can be undone
// in 32 bits, so different inputs never meet in one output. Zero stays zero.
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, but is flat at both ends. Noise blends with it so that no
// creases show along the lattice lines; 0.25 becomes about 0.156.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Scales the three colour channels and leaves alpha alone. Results are clamped, since a factor
// above 1 can leave the range: 200 * 1.5 = 300 becomes 255.
QColor Shade(QColor c, double f) {
  auto ch = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

}  // namespace

// The casts to unsigned make negative coordinates wrap in a defined way. The constant added to y
// keeps row 0 from entering Mix as zero.
double Hash01(int x, int y, int seed) {
  std::uint32_t h = Mix(static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ Mix(static_cast<std::uint32_t>(y) + 0x85EBCA77u) ^
                        Mix(static_cast<std::uint32_t>(seed) * 0xC2B2AE3Du));
  // The upper 24 bits divided by 2 to the 24th give a value from 0 up to, but not including, 1.
  return (h >> 8) / 16777216.0;
}

double Noise(double x, double y, int seed) {
  // floor, unlike a plain cast, rounds down below zero too. -0.3 belongs to cell -1 with a
  // fraction of 0.7; a cast would give cell 0 and a negative fraction.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - x0), fy = Smooth(y - y0);
  const double a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
  const double c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
  // Blends the four corner values first along x, then along y. At a whole-numbered point the
  // result is exactly that corner's Hash01.
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Adds layers of ever finer and weaker noise. Three octaves weigh 1, 0.5 and 0.25, and dividing by
// their sum 1.75 brings the result back to the range of a single layer. At least one octave is
// needed, or the division would be 0 / 0.
double Fbm(double x, double y, int seed, int octaves) {
  double sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(x, y, seed + i * 131);
    norm += amp;
    amp *= 0.5;
    // With a factor of exactly 2, each lattice point of one layer would fall on a lattice point of
    // the next; 2.03 lets them drift apart.
    x *= 2.03;
    y *= 2.03;
  }
  return sum / norm;
}

QImage NewImage(int w, int h, QColor fill) {
  // Leather and PaperTexture write rows of QRgb, so the images they are given need a 32-bit format
  // such as this one.
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void LoadFonts() {
  // Makes repeated calls cheap, so Font can call this each time. The fallback name at the end
  // counts as loaded too, and the files are then not tried again.
  if (!g_family.isEmpty()) return;
  const char* files[] = {
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
  };
  // Both files are registered even when the first has already given the family name, so that a
  // bold Font finds a real bold face.
  for (const char* f : files) {
    int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    if (id >= 0 && g_family.isEmpty()) {
      const QStringList fam = QFontDatabase::applicationFontFamilies(id);
      if (!fam.isEmpty()) g_family = fam.front();
    }
  }
  if (g_family.isEmpty()) g_family = QStringLiteral("Sans Serif");
}

QFont Font(double pixelSize, bool bold) {
  // Lets callers ask for a font without an earlier LoadFonts. Qt's font database needs the
  // application object, so that must exist by now.
  LoadFonts();
  QFont f(g_family);
  // Qt does not accept a pixel size of zero or less, so tiny requests are raised to 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Paints opaque leather over r, or over the part of it inside the image; a rectangle wholly
// outside changes nothing. Two rectangles continue one grain if they share a seed and their
// origins differ by the same offset as their corners.
void Leather(QImage& img, const QRect& r, QColor base, QPoint origin, int seed) {
  const QRect area = r.intersected(img.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      // Measured from r and not from the clipped area, so the pattern does not shift when r sticks
      // out of the image. With r.left() at -10 and a zero origin, image column 0 samples gx = 10.
      const double gx = x - r.left() + origin.x(), gy = y - r.top() + origin.y();
      // Broad mottling, pebbled grain and fine pores.
      const double broad = Fbm(gx / 90.0, gy / 90.0, seed, 3);
      const double pebble = Noise(gx / 3.1, gy / 3.1, seed + 7);
      const double pore = Hash01(static_cast<int>(gx), static_cast<int>(gy), seed + 11);
      // The three terms keep the factor between 0.72 and 1.18, so the leather stays close to its
      // base colour.
      double f = 0.80 + 0.30 * broad + 0.16 * (pebble - 0.5);
      // Pores hit about 15 pixels in 1000 and darken them by a further 18 percent.
      if (pore > 0.985) f *= 0.82;
      const QColor c = Shade(base, f);
      // Full alpha makes the premultiplied and the plain form of a pixel the same, so the value
      // can be stored directly. The alpha of the base colour is ignored.
      row[x] = qRgba(c.red(), c.green(), c.blue(), 255);
    }
  }
}

// Works like Leather, with the same clipping and the same meaning of origin, but varies the base
// far less. A strength of 1 keeps the factor within about 4 percent of 1, and a strength of 0
// gives the flat base colour.
void PaperTexture(QImage& img, const QRect& r, QColor base, QPoint origin, int seed, double strength) {
  const QRect area = r.intersected(img.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const double gx = x - r.left() + origin.x(), gy = y - r.top() + origin.y();
      // The larger divisor across than down stretches the spots sideways, about 14 pixels by 2.5,
      // which reads as fibres.
      const double fibre = Noise(gx / 14.0, gy / 2.5, seed) - 0.5;
      const double cloud = Fbm(gx / 120.0, gy / 120.0, seed + 3, 2) - 0.5;
      const double f = 1.0 + strength * (0.035 * fibre + 0.05 * cloud);
      const QColor c = Shade(base, f);
      row[x] = qRgba(c.red(), c.green(), c.blue(), 255);
    }
  }
}

// Draws the path twice, first as a dark, slightly shifted shadow and then as the thread, so the
// order matters. The painter's pen and brush are put back.
void Stitch(QPainter& p, const QPainterPath& path, QColor colour) {
  p.save();
  QPen shadow(QColor(0, 0, 0, 110), 2.6, Qt::CustomDashLine, Qt::RoundCap);
  shadow.setDashPattern({2.2, 1.9});
  p.setPen(shadow);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path.translated(0.8, 1.0));
  QPen pen(colour, 2.0, Qt::CustomDashLine, Qt::RoundCap);
  // Qt counts dashes in pen widths: at width 2.0 a dash is 5.2 pixels and a gap 4. The round caps
  // add a pixel at each end, so about 2 pixels of the gap stay open.
  pen.setDashPattern({2.6, 2.0});
  p.setPen(pen);
  p.drawPath(path);
  p.restore();
}

// Builds a metal ring from three strokes over one another: a wide dark shadow, the shaded metal
// and a thin highlight moved up and left. Angles follow Qt, in degrees counter-clockwise from
// three o'clock.
void RingArc(QPainter& p, const QRectF& e, double startDeg, double spanDeg, double thickness) {
  p.save();
  QPainterPath arc;
  // Without this move, arcTo would first draw a straight line from the path's origin to the start
  // of the arc.
  arc.arcMoveTo(e, startDeg);
  arc.arcTo(e, startDeg, spanDeg);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(20, 20, 24, 150), thickness + 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc.translated(1.5, 2.0));
  // The gradient spans the whole ellipse, not just the visible arc, so two arcs of one ring are
  // shaded alike at the same height.
  QLinearGradient g(e.topLeft(), e.bottomLeft());
  g.setColorAt(0.0, QColor(250, 250, 252));
  g.setColorAt(0.35, QColor(176, 180, 188));
  g.setColorAt(0.55, QColor(236, 238, 242));
  g.setColorAt(1.0, QColor(110, 114, 122));
  p.setPen(QPen(QBrush(g), thickness, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);
  p.setPen(QPen(QColor(255, 255, 255, 170), thickness * 0.22, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc.translated(-thickness * 0.15, -thickness * 0.2));
  p.restore();
}

void RingPlate(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(r.translated(2, 3), 4, 4);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(228, 230, 236));
  g.setColorAt(0.5, QColor(160, 164, 172));
  g.setColorAt(1, QColor(120, 124, 132));
  p.setBrush(g);
  p.setPen(QPen(QColor(70, 72, 78), 1.0));
  p.drawRoundedRect(r, 4, 4);
  // The rivets follow the shorter side: a plate of 60 by 20 gets a radius of 2.4.
  const double rr = std::min(r.width(), r.height()) * 0.12;
  for (double fx : {0.22, 0.78}) {
    QPointF c(r.left() + r.width() * fx, r.center().y());
    // The highlight sits up and to the left of the rivet's centre, which makes it look domed.
    QRadialGradient rg(c - QPointF(rr * 0.3, rr * 0.3), rr * 1.4);
    rg.setColorAt(0, QColor(255, 255, 255));
    rg.setColorAt(1, QColor(110, 112, 120));
    p.setBrush(rg);
    p.setPen(QPen(QColor(60, 60, 66), 0.8));
    p.drawEllipse(c, rr, rr);
  }
  p.restore();
}

// Darkest along the named edge and fully clear at the opposite one, so the size of r across that
// edge sets how far the shadow reaches.
void EdgeShadow(QPainter& p, const QRectF& r, Qt::Edge edge, int alpha) {
  QPointF a, b;
  switch (edge) {
    case Qt::LeftEdge: a = r.topLeft(); b = QPointF(r.right(), r.top()); break;
    case Qt::RightEdge: a = QPointF(r.right(), r.top()); b = r.topLeft(); break;
    case Qt::TopEdge: a = r.topLeft(); b = r.bottomLeft(); break;
    case Qt::BottomEdge: a = r.bottomLeft(); b = r.topLeft(); break;
  }
  QLinearGradient g(a, b);
  g.setColorAt(0, QColor(0, 0, 0, alpha));
  g.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(r, g);
}

// Draws wrapped text, reducing the font a pixel at a time until it fits the box. The flags decide
// the alignment. Text that still does not fit at the last size tried is drawn all the same.
void CentredText(QPainter& p, const QRectF& box, const QString& text, QColor colour, double size, bool bold,
                 int flags) {
  QFont f = Font(size, bold);
  for (int i = 0; i < 30; ++i) {
    QFontMetricsF m(f);
    const QRectF need = m.boundingRect(box, flags | Qt::TextWordWrap, text);
    // The half pixel absorbs rounding in the measured size. Shrinking stops at 6 pixels or after
    // 30 steps, so a start at 18 can go down to 6 but a start at 40 only to 10.
    if ((need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5) || f.pixelSize() <= 6) break;
    f.setPixelSize(f.pixelSize() - 1);
  }
  p.save();
  p.setFont(f);
  p.setPen(colour);
  p.drawText(box, flags | Qt::TextWordWrap, text);
  p.restore();
}

// ---------------------------------------------------------------- glyphs

namespace {

// Joins the points in the order given and closes the outline, so the first point need not be
// repeated.
QPainterPath Poly(std::initializer_list<QPointF> pts) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& q : pts) {
    if (first)
      path.moveTo(q);
    else
      path.lineTo(q);
    first = false;
  }
  path.closeSubpath();
  return path;
}

QPainterPath Star(QPointF c, double outer, double inner, int points, double rotDeg) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate at equal angles, 36 degrees apart for five points. With
    // sine for x and minus cosine for y, angle 0 points straight up and larger angles turn
    // clockwise.
    const double a = (rotDeg + i * 180.0 / points) * M_PI / 180.0;
    const double r = i % 2 ? inner : outer;
    QPointF q(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
    if (i == 0)
      path.moveTo(q);
    else
      path.lineTo(q);
  }
  path.closeSubpath();
  return path;
}

// Sets pen and brush together, so a shape inherits neither from the one before it. It only refers
// to the painter and the style, and both must outlive it. Widths are in grid units, because
// DrawGlyph scales the painter.
struct Pens {
  QPainter& p;
  const GlyphStyle& s;
  void outline(QColor fill) {
    p.setPen(QPen(s.line, s.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
  }
  void stroke(QColor c, double w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
  }
  void fillOnly(QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
  }
};

void Arrow(Pens& d, bool right, QColor fill) {
  // The left arrow is the right one mirrored about x = 50: 12 becomes 88 and 90 becomes 10. A
  // change to one needs the same change in the other.
  QPainterPath a = right ? Poly({{12, 38}, {52, 38}, {52, 18}, {90, 50}, {52, 82}, {52, 62}, {12, 62}})
                         : Poly({{88, 38}, {48, 38}, {48, 18}, {10, 50}, {48, 82}, {48, 62}, {88, 62}});
  d.outline(fill);
  d.p.drawPath(a);
  d.stroke(QColor(255, 255, 255, 120), 3);
  d.p.drawLine(right ? QPointF(16, 43) : QPointF(84, 43), right ? QPointF(50, 43) : QPointF(50, 43));
}

void TrashCan(Pens& d, bool full) {
  QPainter& p = d.p;
  // The crumpled paper comes first so that the lid drawn later covers its lower part. A full can
  // has its lid 2 units lower and no handle.
  if (full) {
    d.outline(QColor(250, 250, 240));
    p.drawEllipse(QPointF(36, 16), 11, 9);
    p.drawEllipse(QPointF(58, 13), 12, 10);
    p.drawEllipse(QPointF(48, 22), 10, 7);
  }
  d.outline(d.s.fill);
  p.drawPath(Poly({{24, 32}, {76, 32}, {70, 92}, {30, 92}}));
  d.outline(d.s.accent);
  p.drawRoundedRect(QRectF(18, full ? 24 : 22, 64, 10), 3, 3);
  if (!full) p.drawRoundedRect(QRectF(40, 13, 20, 9), 3, 3);
  d.stroke(d.s.line, d.s.lineWidth * 0.7);
  for (double x : {38.0, 50.0, 62.0}) p.drawLine(QPointF(x, 42), QPointF(x + (x - 50) * 0.12, 84));
}

}  // namespace

// Fits the picture into the largest square centred in the box. A box of 60 by 40 at the origin
// gives a side of 40 that starts at x = 10 and a scale of 0.4, so a line width of 3 is drawn as
// 1.2. The caller's painter state comes back unchanged.
void DrawGlyph(QPainter& p, Glyph g, const QRectF& box, const GlyphStyle& s) {
  const double side = std::min(box.width(), box.height());
  p.save();
  Prepare(p);
  // The translation has to come before the scale; the other way round, the offset would be scaled
  // as well.
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / 100.0, side / 100.0);
  Pens d{p, s};
  const QColor white(250, 250, 250), grey(150, 154, 160), dark(50, 52, 58);
  switch (g) {
    case Glyph::Folder: {
      // Painted from back to front: rear cover, sheet, front cover, arrow. The front cover hides
      // the lower end of the sheet.
      d.outline(s.fill.darker(125));
      p.drawPath(Poly({{8, 30}, {34, 30}, {40, 38}, {88, 38}, {88, 84}, {8, 84}}));
      d.outline(white);
      p.drawPath(Poly({{22, 20}, {70, 14}, {76, 52}, {28, 58}}));
      d.stroke(grey, 2.5);
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(30, 28 + 8 * i), QPointF(66, 24 + 8 * i));
      d.outline(s.fill);
      p.drawPath(Poly({{4, 48}, {80, 48}, {94, 84}, {8, 84}}));
      d.outline(s.accent);
      p.drawPath(Poly({{60, 8}, {78, 24}, {68, 24}, {68, 36}, {52, 36}, {52, 24}, {42, 24}}));
      break;
    }
    case Glyph::Disk: {
      d.outline(s.fill);
      p.drawPath(Poly({{14, 12}, {78, 12}, {88, 22}, {88, 88}, {14, 88}}));
      d.outline(grey.lighter(130));
      p.drawRect(QRectF(30, 12, 40, 26));
      d.fillOnly(dark);
      p.drawRect(QRectF(56, 16, 8, 18));
      d.outline(white);
      p.drawRoundedRect(QRectF(24, 50, 54, 38), 3, 3);
      d.stroke(s.accent, 3);
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(31, 60 + 9 * i), QPointF(71, 60 + 9 * i));
      break;
    }
    case Glyph::ArrowLeft: Arrow(d, false, s.fill); break;
    case Glyph::ArrowRight: Arrow(d, true, s.fill); break;
    case Glyph::Trash: TrashCan(d, false); break;
    case Glyph::TrashFull: TrashCan(d, true); break;
    case Glyph::Pencil: {
      // The pencil is laid out along the x axis around the origin and then turned, so its tip at
      // (44, 0) lands near (81, 19). There is no save here; the restore at the end of DrawGlyph
      // undoes the turn.
      p.translate(50, 50);
      p.rotate(-45);
      d.outline(s.fill);
      p.drawRect(QRectF(-28, -10, 52, 20));
      d.outline(QColor(240, 200, 150));
      p.drawPath(Poly({{24, -10}, {44, 0}, {24, 10}}));
      d.fillOnly(dark);
      p.drawPath(Poly({{37, -3.5}, {44, 0}, {37, 3.5}}));
      d.outline(s.accent);
      p.drawRoundedRect(QRectF(-44, -10, 14, 20), 4, 4);
      // The metal band comes after the shaft and the eraser so that it covers the joint between
      // them.
      d.outline(grey);
      p.drawRect(QRectF(-31, -10, 5, 20));
      d.stroke(s.line, 1.5);
      p.drawLine(QPointF(-26, 3), QPointF(24, 3));
      break;
    }
    case Glyph::NewPage: {
      d.outline(white);
      p.drawPath(Poly({{18, 8}, {62, 8}, {80, 26}, {80, 92}, {18, 92}}));
      d.outline(QColor(210, 210, 210));
      p.drawPath(Poly({{62, 8}, {62, 26}, {80, 26}}));
      d.stroke(QColor(120, 150, 210), 2.5);
      for (int i = 0; i < 5; ++i) p.drawLine(QPointF(26, 38 + 9 * i), QPointF(70, 38 + 9 * i));
      d.outline(s.accent);
      p.drawEllipse(QPointF(72, 74), 18, 18);
      d.stroke(white, 6);
      p.drawLine(QPointF(72, 64), QPointF(72, 84));
      p.drawLine(QPointF(62, 74), QPointF(82, 74));
      break;
    }
    case Glyph::Padlock: {
      // The shackle is stroked twice, wide in the line colour and then 8 wide in grey, which
      // leaves a border of (lineWidth + 1) / 2 on each side. Its legs run 2 units into the body,
      // which is drawn later and hides their ends.
      d.stroke(s.line, s.lineWidth + 9);
      // drawArc takes its angles in sixteenths of a degree, so 180 * 16 is a half circle.
      p.drawArc(QRectF(28, 10, 44, 48), 0, 180 * 16);
      p.drawLine(QPointF(28, 34), QPointF(28, 46));
      p.drawLine(QPointF(72, 34), QPointF(72, 46));
      d.stroke(grey.lighter(140), 8);
      p.drawArc(QRectF(28, 10, 44, 48), 0, 180 * 16);
      p.drawLine(QPointF(28, 34), QPointF(28, 46));
      p.drawLine(QPointF(72, 34), QPointF(72, 46));
      d.outline(s.fill);
      p.drawRoundedRect(QRectF(16, 44, 68, 48), 8, 8);
      d.fillOnly(dark);
      p.drawEllipse(QPointF(50, 62), 7, 7);
      p.drawPath(Poly({{46, 64}, {54, 64}, {57, 80}, {43, 80}}));
      break;
    }
    case Glyph::Key: {
      d.outline(s.fill);
      p.drawEllipse(QPointF(28, 50), 20, 20);
      d.fillOnly(QColor(0, 0, 0, 0));
      d.outline(white);
      // The hole is a white disc, not an opening, so the background does not show through it.
      p.drawEllipse(QPointF(24, 50), 7, 7);
      d.outline(s.fill);
      p.drawPath(Poly({{46, 45}, {92, 45}, {92, 55}, {86, 55}, {86, 68}, {78, 68}, {78, 55}, {70, 55}, {70, 64},
                       {62, 64}, {62, 55}, {46, 55}}));
      break;
    }
    case Glyph::Printer: {
      d.outline(white);
      p.drawRect(QRectF(28, 8, 44, 30));
      d.outline(s.fill);
      p.drawRoundedRect(QRectF(8, 34, 84, 36), 6, 6);
      d.fillOnly(s.accent);
      p.drawEllipse(QPointF(80, 44), 4, 4);
      d.fillOnly(QColor(90, 200, 90));
      p.drawEllipse(QPointF(70, 44), 4, 4);
      d.outline(dark);
      // The slot goes over the case and the printed sheet over the slot, so the sheet seems to
      // come out of it.
      p.drawRect(QRectF(22, 58, 56, 6));
      d.outline(white);
      p.drawPath(Poly({{26, 62}, {74, 62}, {78, 94}, {22, 94}}));
      d.stroke(QColor(60, 90, 180), 2.5);
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(30, 72 + 7 * i), QPointF(70, 72 + 7 * i));
      break;
    }
    case Glyph::Magnifier: {
      d.stroke(s.line, 16);
      p.drawLine(QPointF(62, 62), QPointF(88, 88));
      d.stroke(s.accent, 10);
      p.drawLine(QPointF(66, 66), QPointF(86, 86));
      QRadialGradient rg(QPointF(34, 32), 40);
      rg.setColorAt(0, QColor(235, 248, 255));
      rg.setColorAt(1, QColor(140, 190, 230));
      // A pen 9 wide on radius 28 covers 23.5 to 32.5, and the thin circle of radius 33 drawn next
      // closes its outer edge.
      p.setPen(QPen(s.fill, 9));
      p.setBrush(rg);
      p.drawEllipse(QPointF(40, 40), 28, 28);
      p.setPen(QPen(s.line, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(40, 40), 33, 33);
      d.stroke(QColor(255, 255, 255, 200), 4);
      p.drawArc(QRectF(22, 22, 30, 30), 100 * 16, 70 * 16);
      break;
    }
    case Glyph::Envelope: {
      d.outline(s.fill);
      p.drawRect(QRectF(8, 24, 84, 56));
      d.outline(s.fill.darker(112));
      // The lower fold, the flap and the seal follow in that order, each partly covering the one
      // before. Slightly darker and lighter shades of the fill set them apart.
      p.drawPath(Poly({{8, 80}, {42, 52}, {58, 52}, {92, 80}}));
      d.outline(s.fill.lighter(105));
      p.drawPath(Poly({{8, 24}, {50, 58}, {92, 24}}));
      d.outline(s.accent);
      p.drawEllipse(QPointF(50, 52), 7, 7);
      break;
    }
    case Glyph::Note: {
      d.outline(QColor(255, 236, 120));
      p.drawPath(Poly({{12, 10}, {88, 10}, {88, 70}, {68, 90}, {12, 90}}));
      d.outline(QColor(230, 200, 80));
      p.drawPath(Poly({{68, 90}, {68, 70}, {88, 70}}));
      d.stroke(QColor(120, 100, 40), 3);
      // The fifth line ends at 58 instead of 78, which keeps it clear of the folded corner.
      for (int i = 0; i < 5; ++i) p.drawLine(QPointF(22, 26 + 10 * i), QPointF(i == 4 ? 58 : 78, 26 + 10 * i));
      d.fillOnly(s.accent);
      p.drawEllipse(QPointF(50, 12), 6, 6);
      break;
    }
    case Glyph::Bulb: {
      d.stroke(QColor(255, 220, 60), 5);
      for (int i = 0; i < 7; ++i) {
        // Seven rays, 30 degrees apart, run from -180 to 0 degrees. With y pointing down this is
        // the upper half: i = 0 points left, i = 3 up and i = 6 right.
        const double a = (-90 + (i - 3) * 30) * M_PI / 180.0;
        p.drawLine(QPointF(50 + 34 * std::cos(a), 40 + 34 * std::sin(a)),
                   QPointF(50 + 46 * std::cos(a), 40 + 46 * std::sin(a)));
      }
      QRadialGradient rg(QPointF(44, 32), 30);
      rg.setColorAt(0, QColor(255, 255, 220));
      rg.setColorAt(1, QColor(255, 214, 60));
      p.setPen(QPen(s.line, s.lineWidth));
      p.setBrush(rg);
      QPainterPath bulb;
      bulb.moveTo(38, 70);
      bulb.cubicTo(38, 58, 22, 52, 22, 38);
      bulb.cubicTo(22, 20, 36, 10, 50, 10);
      bulb.cubicTo(64, 10, 78, 20, 78, 38);
      bulb.cubicTo(78, 52, 62, 58, 62, 70);
      bulb.closeSubpath();
      p.drawPath(bulb);
      d.outline(grey);
      p.drawRoundedRect(QRectF(38, 70, 24, 18), 3, 3);
      d.stroke(s.line, 2.5);
      p.drawLine(QPointF(38, 76), QPointF(62, 76));
      p.drawLine(QPointF(38, 82), QPointF(62, 82));
      break;
    }
    case Glyph::Tv: {
      d.stroke(s.line, 4);
      // The aerials are drawn before the case, which then covers the point where they meet.
      p.drawLine(QPointF(50, 24), QPointF(30, 6));
      p.drawLine(QPointF(50, 24), QPointF(72, 4));
      d.outline(s.fill);
      p.drawRoundedRect(QRectF(6, 22, 88, 62), 10, 10);
      QLinearGradient sg(QPointF(14, 30), QPointF(70, 76));
      sg.setColorAt(0, QColor(120, 190, 240));
      sg.setColorAt(1, QColor(30, 60, 120));
      p.setBrush(sg);
      p.setPen(QPen(s.line, 2.5));
      p.drawRoundedRect(QRectF(14, 30, 58, 46), 8, 8);
      d.fillOnly(s.accent);
      p.drawEllipse(QPointF(83, 40), 5, 5);
      p.drawEllipse(QPointF(83, 56), 5, 5);
      d.outline(dark);
      p.drawRect(QRectF(22, 84, 12, 8));
      p.drawRect(QRectF(66, 84, 12, 8));
      break;
    }
    case Glyph::History: {
      d.outline(white);
      p.drawEllipse(QPointF(52, 52), 34, 34);
      d.stroke(s.line, 5);
      p.drawLine(QPointF(52, 52), QPointF(52, 30));
      p.drawLine(QPointF(52, 52), QPointF(68, 60));
      d.stroke(s.accent, 7);
      // Starts a little left of the top and runs 250 degrees counter-clockwise to the three
      // o'clock position, leaving the upper right open.
      p.drawArc(QRectF(8, 8, 88, 88), 110 * 16, 250 * 16);
      d.fillOnly(s.accent);
      p.drawPath(Poly({{10, 30}, {30, 20}, {34, 42}}));
      break;
    }
    case Glyph::Bell: {
      d.outline(s.fill);
      QPainterPath bell;
      bell.moveTo(14, 76);
      bell.cubicTo(24, 68, 24, 56, 26, 40);
      bell.cubicTo(28, 22, 40, 16, 50, 16);
      bell.cubicTo(60, 16, 72, 22, 74, 40);
      bell.cubicTo(76, 56, 76, 68, 86, 76);
      bell.closeSubpath();
      p.drawPath(bell);
      d.outline(s.accent);
      p.drawEllipse(QPointF(50, 84), 9, 9);
      p.drawEllipse(QPointF(50, 12), 6, 6);
      break;
    }
    case Glyph::Question:
    case Glyph::Exclaim: {
      d.outline(s.fill);
      if (g == Glyph::Question)
        p.drawEllipse(QPointF(50, 50), 44, 44);
      else
        p.drawPath(Poly({{50, 6}, {96, 90}, {4, 90}}));
      QPainterPath t;
      QFont f = Font(g == Glyph::Question ? 70 : 60, true);
      // The sign is turned into a path and centred by the bounds of its own outline, since font
      // metrics include space around the character. The exclamation mark is centred at 60, lower
      // than the middle, where the triangle is wider.
      t.addText(0, 0, f, g == Glyph::Question ? QStringLiteral("?") : QStringLiteral("!"));
      const QRectF b = t.boundingRect();
      t.translate(50 - b.center().x(), (g == Glyph::Question ? 50 : 60) - b.center().y());
      d.fillOnly(s.accent);
      p.drawPath(t);
      break;
    }
    case Glyph::Card: {
      d.outline(white);
      p.drawRoundedRect(QRectF(8, 16, 84, 62), 5, 5);
      d.fillOnly(s.fill);
      p.drawRect(QRectF(10, 18, 80, 12));
      d.stroke(QColor(120, 150, 210), 2.5);
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(16, 40 + 9 * i), QPointF(84, 40 + 9 * i));
      d.outline(dark);
      p.drawRect(QRectF(28, 76, 10, 12));
      p.drawRect(QRectF(62, 76, 10, 12));
      break;
    }
    case Glyph::Phone: {
      d.outline(s.fill);
      QPainterPath h;
      h.moveTo(20, 14);
      h.lineTo(36, 10);
      h.lineTo(44, 30);
      h.lineTo(34, 38);
      h.cubicTo(40, 52, 48, 60, 62, 66);
      h.lineTo(70, 56);
      h.lineTo(90, 64);
      h.lineTo(86, 80);
      h.cubicTo(56, 92, 8, 44, 20, 14);
      h.closeSubpath();
      p.drawPath(h);
      break;
    }
    case Glyph::House: {
      d.outline(s.fill);
      p.drawRect(QRectF(20, 46, 60, 44));
      d.outline(s.accent);
      // The roof follows the walls and covers their top edge.
      p.drawPath(Poly({{8, 50}, {50, 12}, {92, 50}}));
      d.outline(QColor(150, 100, 60));
      p.drawRect(QRectF(42, 62, 16, 28));
      d.outline(QColor(170, 220, 250));
      p.drawRect(QRectF(26, 56, 12, 12));
      p.drawRect(QRectF(62, 56, 12, 12));
      break;
    }
    case Glyph::Computer: {
      d.outline(s.fill);
      p.drawRoundedRect(QRectF(12, 10, 76, 56), 6, 6);
      QLinearGradient sg(QPointF(18, 16), QPointF(80, 60));
      sg.setColorAt(0, s.accent.lighter(150));
      sg.setColorAt(1, s.accent.darker(150));
      p.setBrush(sg);
      p.setPen(QPen(s.line, 2));
      p.drawRect(QRectF(20, 17, 60, 42));
      d.outline(s.fill.darker(115));
      p.drawPath(Poly({{40, 66}, {60, 66}, {64, 76}, {36, 76}}));
      p.drawRoundedRect(QRectF(10, 78, 80, 14), 3, 3);
      d.stroke(s.line, 1.5);
      // Six keys, 12 apart and 6 long, run from 18 to 84 and so stay inside the keyboard, which
      // spans 10 to 90.
      for (int i = 0; i < 6; ++i) p.drawLine(QPointF(18 + 12 * i, 83), QPointF(24 + 12 * i, 83));
      break;
    }
    case Glyph::Network: {
      // The cables go first so that the ball and the two machines cover their ends.
      d.stroke(s.line, 4);
      p.drawLine(QPointF(26, 60), QPointF(50, 80));
      p.drawLine(QPointF(74, 60), QPointF(50, 80));
      QRadialGradient rg(QPointF(45, 74), 16);
      rg.setColorAt(0, s.accent.lighter(160));
      rg.setColorAt(1, s.accent);
      p.setPen(QPen(s.line, 2.5));
      p.setBrush(rg);
      p.drawEllipse(QPointF(50, 80), 13, 13);
      for (double cx : {26.0, 74.0}) {
        d.outline(s.fill);
        p.drawRoundedRect(QRectF(cx - 22, 12, 44, 34), 4, 4);
        d.outline(s.accent.lighter(130));
        p.drawRect(QRectF(cx - 16, 17, 32, 24));
        d.outline(s.fill.darker(115));
        p.drawRect(QRectF(cx - 8, 46, 16, 8));
      }
      break;
    }
    case Glyph::Clock: {
      d.outline(s.fill);
      p.drawEllipse(QPointF(50, 50), 42, 42);
      d.outline(white);
      p.drawEllipse(QPointF(50, 50), 34, 34);
      d.stroke(s.line, 3);
      for (int i = 0; i < 12; ++i) {
        // Measured clockwise from the top: i = 3 gives the mark at the right, from (78, 50) to
        // (82, 50).
        const double a = i * M_PI / 6;
        p.drawLine(QPointF(50 + 28 * std::sin(a), 50 - 28 * std::cos(a)),
                   QPointF(50 + 32 * std::sin(a), 50 - 32 * std::cos(a)));
      }
      d.stroke(s.line, 5);
      p.drawLine(QPointF(50, 50), QPointF(50, 26));
      d.stroke(s.accent, 4);
      p.drawLine(QPointF(50, 50), QPointF(70, 58));
      break;
    }
    case Glyph::Snowflake: {
      // The first pass draws all the arms in the line colour, the second draws them thinner in the
      // fill, leaving a border of 2. Doing both passes arm by arm would put dark borders across
      // the arms already filled in the centre.
      for (int pass = 0; pass < 2; ++pass) {
        d.stroke(pass ? s.fill : s.line, pass ? 5 : 9);
        for (int i = 0; i < 6; ++i) {
          p.save();
          p.translate(50, 50);
          p.rotate(i * 60);
          p.drawLine(QPointF(0, 0), QPointF(0, -42));
          p.drawLine(QPointF(0, -26), QPointF(-11, -36));
          p.drawLine(QPointF(0, -26), QPointF(11, -36));
          p.drawLine(QPointF(0, -14), QPointF(-8, -21));
          p.drawLine(QPointF(0, -14), QPointF(8, -21));
          p.restore();
        }
      }
      break;
    }
    case Glyph::Heart: {
      d.outline(s.accent);
      QPainterPath h;
      h.moveTo(50, 88);
      // The two halves mirror each other about x = 50 and meet in the notch at (50, 28) and the
      // tip at (50, 88).
      h.cubicTo(14, 62, 4, 44, 10, 28);
      h.cubicTo(16, 12, 42, 8, 50, 28);
      h.cubicTo(58, 8, 84, 12, 90, 28);
      h.cubicTo(96, 44, 86, 62, 50, 88);
      p.drawPath(h);
      d.fillOnly(QColor(255, 255, 255, 120));
      p.drawEllipse(QPointF(28, 30), 8, 5);
      break;
    }
    case Glyph::Shamrock: {
      d.stroke(s.line, 7);
      p.drawLine(QPointF(50, 52), QPointF(58, 94));
      d.outline(s.fill);
      // With y pointing down, -90 is up, so the leaves sit at (50, 28) and, rounded, at (67, 58)
      // and (33, 58).
      for (double a : {-90.0, 30.0, 150.0}) {
        const double r = a * M_PI / 180;
        const QPointF c(50 + 20 * std::cos(r), 48 + 20 * std::sin(r));
        p.drawEllipse(c, 19, 19);
      }
      // A disc without an outline hides the lines where the three leaves overlap.
      d.fillOnly(s.fill);
      p.drawEllipse(QPointF(50, 48), 12, 12);
      break;
    }
    case Glyph::Umbrella: {
      d.stroke(s.line, 6);
      QPainterPath handle;
      handle.moveTo(50, 44);
      handle.lineTo(50, 82);
      handle.cubicTo(50, 94, 34, 94, 34, 82);
      p.drawPath(handle);
      d.outline(s.accent);
      QPainterPath c;
      c.moveTo(6, 48);
      c.cubicTo(10, 10, 90, 10, 94, 48);
      // Four scallops of 22 units lead back from x = 94 to 72, 50, 28 and 6, where the canopy
      // began. The count times the width must stay 88 for the outline to meet its start.
      for (int i = 0; i < 4; ++i) {
        const double x1 = 94 - 22 * i;
        c.quadTo(x1 - 11, 36, x1 - 22, 48);
      }
      c.closeSubpath();
      p.drawPath(c);
      d.fillOnly(QColor(120, 170, 255));
      for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(18 + 30 * i, 72 + 8 * (i % 2)), 3, 6);
      break;
    }
    case Glyph::Flower: {
      d.stroke(QColor(60, 140, 60), 6);
      p.drawLine(QPointF(50, 56), QPointF(50, 96));
      d.outline(s.accent);
      // Each petal is drawn above the centre and turned in steps of 60 degrees. The disc drawn
      // last covers the inner ends.
      for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(50, 40);
        p.rotate(i * 60);
        p.drawEllipse(QPointF(0, -18), 10, 17);
        p.restore();
      }
      d.outline(QColor(255, 210, 60));
      p.drawEllipse(QPointF(50, 40), 11, 11);
      break;
    }
    case Glyph::Sun: {
      d.stroke(QColor(255, 170, 30), 6);
      for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // The rays start at 30 and the disc ends at 24, so a narrow gap stays open even with the
        // round line ends.
        p.drawLine(QPointF(50 + 30 * std::sin(a), 50 - 30 * std::cos(a)),
                   QPointF(50 + 45 * std::sin(a), 50 - 45 * std::cos(a)));
      }
      QRadialGradient rg(QPointF(44, 44), 30);
      rg.setColorAt(0, QColor(255, 250, 180));
      rg.setColorAt(1, QColor(255, 190, 30));
      p.setPen(QPen(s.line, 2.5));
      p.setBrush(rg);
      p.drawEllipse(QPointF(50, 50), 24, 24);
      break;
    }
    case Glyph::Star: {
      d.outline(s.accent);
      // The centre lies at 54 because a five-pointed star reaches less far down than up: it spans
      // about 10 to 90 and so sits in the middle of the grid.
      p.drawPath(Star(QPointF(50, 54), 44, 18, 5, 0));
      break;
    }
    case Glyph::Wave: {
      d.fillOnly(QColor(255, 200, 40));
      p.drawEllipse(QPointF(72, 26), 16, 16);
      // Each band is 14 lower and lighter than the one before and covers its lower part, so the
      // order gives the depth.
      for (int i = 0; i < 3; ++i) {
        QPainterPath w;
        const double y = 52 + 14 * i;
        w.moveTo(0, y);
        // Four equal curves of 25 units cover the full width. Each starts and ends at height y,
        // which makes them join without a step.
        for (int k = 0; k < 4; ++k) w.cubicTo(k * 25 + 8, y - 12, k * 25 + 17, y + 8, k * 25 + 25, y);
        w.lineTo(100, 100);
        w.lineTo(0, 100);
        w.closeSubpath();
        p.setPen(QPen(s.line, 2));
        p.setBrush(QColor(40 + 20 * i, 120 + 30 * i, 200 + 15 * i));
        p.drawPath(w);
      }
      break;
    }
    case Glyph::Apple: {
      // The stalk comes first so that the fruit covers its lower end.
      d.stroke(QColor(110, 70, 30), 6);
      p.drawLine(QPointF(50, 30), QPointF(56, 10));
      d.outline(QColor(90, 170, 60));
      p.drawEllipse(QRectF(56, 10, 26, 12));
      d.outline(s.accent);
      QPainterPath a;
      a.moveTo(50, 30);
      a.cubicTo(70, 18, 94, 30, 88, 58);
      a.cubicTo(84, 82, 66, 96, 50, 88);
      a.cubicTo(34, 96, 16, 82, 12, 58);
      a.cubicTo(6, 30, 30, 18, 50, 30);
      p.drawPath(a);
      d.fillOnly(QColor(255, 255, 255, 110));
      p.drawEllipse(QPointF(30, 48), 6, 10);
      break;
    }
    case Glyph::Pumpkin: {
      d.outline(QColor(90, 130, 40));
      p.drawRect(QRectF(45, 8, 10, 18));
      d.outline(s.accent);
      p.drawEllipse(QRectF(6, 24, 50, 66));
      p.drawEllipse(QRectF(44, 24, 50, 66));
      // The middle lobe is drawn after the two side lobes and hides their inner edges, which gives
      // the ribbed look.
      p.drawEllipse(QRectF(26, 22, 48, 70));
      d.fillOnly(dark);
      p.drawPath(Poly({{32, 46}, {42, 56}, {28, 58}}));
      p.drawPath(Poly({{68, 46}, {72, 58}, {58, 56}}));
      p.drawPath(Poly({{28, 68}, {72, 68}, {64, 80}, {36, 80}}));
      break;
    }
    case Glyph::Leaf: {
      d.outline(s.accent);
      QPainterPath l;
      l.moveTo(50, 6);
      l.cubicTo(74, 26, 92, 48, 50, 86);
      l.cubicTo(8, 48, 26, 26, 50, 6);
      p.drawPath(l);
      d.stroke(s.line, 3);
      p.drawLine(QPointF(50, 14), QPointF(50, 96));
      for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(50, 34 + 14 * i), QPointF(34, 24 + 14 * i));
        p.drawLine(QPointF(50, 34 + 14 * i), QPointF(66, 24 + 14 * i));
      }
      break;
    }
    case Glyph::Gift: {
      d.outline(s.accent);
      p.drawRect(QRectF(14, 42, 72, 50));
      p.drawRect(QRectF(8, 30, 84, 14));
      // The ribbon and bow go over the box and its lid, so the band runs unbroken across both.
      d.outline(s.fill);
      p.drawRect(QRectF(44, 30, 12, 62));
      p.drawEllipse(QRectF(24, 12, 24, 20));
      p.drawEllipse(QRectF(52, 12, 24, 20));
      break;
    }
    case Glyph::Calendar: {
      d.outline(white);
      p.drawRoundedRect(QRectF(10, 16, 80, 76), 6, 6);
      d.fillOnly(s.accent);
      p.drawRect(QRectF(12, 18, 76, 18));
      d.stroke(grey, 2);
      // The lines at 31, 50, 69 and 88 split the 76-unit width into four columns, and those at 51,
      // 64 and 77 split the area below the header into four rows.
      for (int i = 1; i < 5; ++i) p.drawLine(QPointF(12 + 19 * i, 38), QPointF(12 + 19 * i, 90));
      for (int i = 1; i < 4; ++i) p.drawLine(QPointF(12, 38 + 13 * i), QPointF(88, 38 + 13 * i));
      d.stroke(s.line, 6);
      p.drawLine(QPointF(30, 8), QPointF(30, 24));
      p.drawLine(QPointF(70, 8), QPointF(70, 24));
      break;
    }
    case Glyph::Book: {
      d.outline(white);
      p.drawPath(Poly({{50, 26}, {90, 16}, {90, 80}, {50, 90}}));
      p.drawPath(Poly({{50, 26}, {10, 16}, {10, 80}, {50, 90}}));
      d.stroke(QColor(120, 120, 200), 2.5);
      for (int i = 0; i < 5; ++i) {
        p.drawLine(QPointF(18, 30 + 10 * i), QPointF(44, 36 + 10 * i));
        p.drawLine(QPointF(56, 36 + 10 * i), QPointF(82, 30 + 10 * i));
      }
      // The spine is drawn last and covers the seam between the two pages.
      d.stroke(s.accent, 4);
      p.drawLine(QPointF(50, 26), QPointF(50, 90));
      break;
    }
    case Glyph::SortCards: {
      for (int i = 0; i < 3; ++i) {
        // Cards are drawn from back to front, each 8 further right and 14 lower. The last one is
        // in front and is the white one.
        d.outline(i == 2 ? white : QColor(230 - 20 * i, 230 - 20 * i, 240));
        p.drawRoundedRect(QRectF(10 + 8 * i, 14 + 14 * i, 52, 40), 4, 4);
      }
      d.stroke(s.accent, 6);
      p.drawLine(QPointF(82, 16), QPointF(82, 84));
      d.fillOnly(s.accent);
      p.drawPath(Poly({{70, 28}, {82, 10}, {94, 28}}));
      p.drawPath(Poly({{70, 72}, {82, 90}, {94, 72}}));
      break;
    }
    case Glyph::Face: {
      d.outline(s.fill);
      p.drawEllipse(QPointF(50, 52), 40, 42);
      d.outline(s.accent);
      p.drawPath(Poly({{20, 30}, {34, 4}, {44, 20}, {56, 2}, {64, 20}, {80, 6}, {80, 32}}));
      d.outline(white);
      p.drawEllipse(QPointF(36, 46), 10, 12);
      p.drawEllipse(QPointF(64, 46), 10, 12);
      d.fillOnly(dark);
      // The pupils sit 2 units closer to the middle than the eyes, so the face looks straight
      // ahead.
      p.drawEllipse(QPointF(38, 48), 4.5, 5.5);
      p.drawEllipse(QPointF(62, 48), 4.5, 5.5);
      d.stroke(s.line, 4);
      // The arc from 200 to 340 degrees is the lower part of the ellipse and gives a smile.
      p.drawArc(QRectF(30, 52, 40, 26), 200 * 16, 140 * 16);
      break;
    }
    case Glyph::Keypad: {
      d.outline(s.fill);
      p.drawRoundedRect(QRectF(18, 6, 64, 88), 8, 8);
      const char* keys = "123456789*0#";
      for (int i = 0; i < 12; ++i) {
        // The remainder gives the column and the whole-number division the row: the 0 has i = 10,
        // so column 1, row 3, at (42, 72).
        const QRectF k(24 + (i % 3) * 18, 12 + (i / 3) * 20, 15, 16);
        d.outline(white);
        p.drawRoundedRect(k, 3, 3);
        QPainterPath t;
        // Placed by the bounds of its outline, as with the question mark, so narrow and wide
        // characters are both centred on their keys.
        t.addText(0, 0, Font(12, true), QString(QChar(keys[i])));
        const QRectF b = t.boundingRect();
        t.translate(k.center().x() - b.center().x(), k.center().y() - b.center().y());
        d.fillOnly(s.accent);
        p.drawPath(t);
      }
      break;
    }
  }
  // Also ends the transforms that a case has left in place, as the pencil does.
  p.restore();
}

}  // namespace mkmedia
