#pragma once
// Drawing helpers of the placeholder art: textures made from hashed noise (so every run draws
// the same pixels), leather, paper, stitching, binder rings, and a set of glyphs drawn as
// painter paths in a 100 x 100 design box.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace mkmedia {

// A deterministic value in [0, 1) for a lattice point.
double Hash01(int x, int y, int seed);
// Smooth noise in [0, 1).
double Noise(double x, double y, int seed);
// Several octaves of Noise, in [0, 1).
double Fbm(double x, double y, int seed, int octaves);

// An ARGB image filled with one colour (transparent by default).
QImage NewImage(int w, int h, QColor fill = QColor(0, 0, 0, 0));
// A painter with antialiasing on.
void Prepare(QPainter& p);

// The family of the text on the pictures (Liberation Sans when it is installed).
void LoadFonts();
QFont Font(double pixelSize, bool bold = false);

// Per-pixel textures over a rectangle of the image; `origin` is where the rectangle's corner
// lies in the picture's own layout, so that neighbouring pictures continue one texture.
void Leather(QImage& img, const QRect& r, QColor base, QPoint origin, int seed);
void PaperTexture(QImage& img, const QRect& r, QColor base, QPoint origin, int seed, double strength = 1.0);

// Stitching: short light dashes along a path.
void Stitch(QPainter& p, const QPainterPath& path, QColor colour = QColor(222, 196, 150));
// A metal binder ring seen from above: the part of an ellipse arc from startDeg over spanDeg.
void RingArc(QPainter& p, const QRectF& ellipse, double startDeg, double spanDeg, double thickness);
// A riveted metal plate.
void RingPlate(QPainter& p, const QRectF& r);
// A soft shadow that fades from `edge` inward over the rectangle.
void EdgeShadow(QPainter& p, const QRectF& r, Qt::Edge edge, int alpha);

// Text centred in a box, shrunk to fit its width.
void CentredText(QPainter& p, const QRectF& box, const QString& text, QColor colour, double size, bool bold,
                 int flags = Qt::AlignCenter);

enum class Glyph {
  Folder, Disk, ArrowLeft, ArrowRight, Trash, TrashFull, Pencil, NewPage, Padlock, Key, Printer, Magnifier,
  Envelope, Note, Bulb, Tv, History, Bell, Question, Exclaim, Card, Phone, House, Computer, Network, Clock,
  Snowflake, Heart, Shamrock, Umbrella, Flower, Sun, Star, Wave, Apple, Pumpkin, Leaf, Gift, Calendar, Book,
  SortCards, Face, Keypad,
};

struct GlyphStyle {
  QColor fill{240, 240, 240};
  QColor line{30, 30, 30};
  QColor accent{220, 60, 40};
  double lineWidth = 4.0;  // in design units (of 100)
};

void DrawGlyph(QPainter& p, Glyph g, const QRectF& box, const GlyphStyle& s);

}  // namespace mkmedia
