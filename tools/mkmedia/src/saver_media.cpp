// The screen saver's sprite, tile and background files. The saver copies palette indices
// between its layers and shows them through the canvas's palette, so every file of one scene
// shares one palette; index 0 is transparent in sprites and never used by tiles.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_art.h"
#include "tools/smkwrite/smkwrite.h"

namespace mkmedia {

namespace {

// Draws the sprites, tiles and backgrounds of two screen saver scenes, a paint-ball field and a
// school street, and writes them as .smk clips. MakeSaverMedia collects a scene as a list of
// SpriteFile entries, each a path with its frames in playing order. Drawing helpers make the
// frames, and Grounded shifts those of things that stand on the ground. EmitScene must come last
// for a scene, because it builds one palette from the colours of the whole list before it maps any
// frame to indices. Variety comes from Hash01 with fixed seeds, so the art repeats from run to
// run.
struct SpriteFile {
  std::string rel;
  std::vector<QImage> frames;
};

// Noise that repeats every `period` lattice cells, so tiles join without a seam.
double PNoise(double x, double y, int period, int seed) {
  // floor rounds down below zero too, where a plain cast would round towards zero and put the
  // point in the wrong cell.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  // Wraps lattice coordinates into 0 to period - 1, including negative ones: with period 8, cell 8
  // reads cell 0 and cell -1 reads cell 7. This is what makes the far edge meet the near one. The
  // period must not be 0.
  auto h = [&](int a, int b) { return Hash01(((a % period) + period) % period, ((b % period) + period) % period, seed); };
  // Eases the blend so that its slope is 0 at both cell borders; a straight blend would show the
  // lattice as creases.
  auto sm = [](double t) { return t * t * (3 - 2 * t); };
  const double fx = sm(x - x0), fy = sm(y - y0);
  const double a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
  // Blends the four corner values, first across and then down, so the result stays between the
  // smallest and the largest of them.
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Values of t outside 0 to 1 are held at the ends, so callers may pass rough sums. Halfway between
// red 150 and red 104 gives 127.
QColor Mixed(QColor a, QColor b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor(static_cast<int>(a.red() + (b.red() - a.red()) * t), static_cast<int>(a.green() + (b.green() - a.green()) * t),
                static_cast<int>(a.blue() + (b.blue() - a.blue()) * t));
}

// A tile textured with seamless noise between two colours.
QImage NoiseTile(int w, int h, QColor a, QColor b, int cell, int seed, double speckle) {
  // The period is counted from the width, so w should be a multiple of cell, and cell must be at
  // least 2 because it is halved for the finer layer. A width of 128 with cells of 16 gives 8
  // coarse cells and 16 fine ones.
  QImage img = NewImage(w, h, a);
  for (int y = 0; y < h; ++y) {
    // Writing through QRgb pointers needs an image with 32 bits a pixel, so this depends on the
    // format NewImage chooses.
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      double v = 0.6 * PNoise(x / double(cell), y / double(cell), w / cell, seed) +
                 0.4 * PNoise(x / double(cell / 2), y / double(cell / 2), 2 * w / cell, seed + 5);
      // Sends a small share of the pixels to the colour farther from their own: v of 0.7 becomes 0
      // and v of 0.3 becomes 1. A speckle of 0.02 touches about two pixels in a hundred.
      if (Hash01(x, y, seed + 9) < speckle) v = v > 0.5 ? 0.0 : 1.0;
      const QColor c = Mixed(a, b, v);
      row[x] = qRgba(c.red(), c.green(), c.blue(), 255);
    }
  }
  return img;
}

QImage SkyTile(int w, int h, QColor top, QColor bottom) {
  QImage img = NewImage(w, h, top);
  for (int y = 0; y < h; ++y) {
    // Bands of four rows keep the tile cheap to store.
    const QColor c = Mixed(top, bottom, (y / 4) * 4.0 / (h - 1));
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(c.red(), c.green(), c.blue(), 255));
  }
  return img;
}

QImage TreeLineTile(int w, int h, QColor dark, QColor light, int seed) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  // The light row is drawn first and starts higher, at 0.35 of the height; the dark one starts at
  // 0.47 and covers its lower part, which reads as nearer trees.
  for (int layer = 0; layer < 2; ++layer) {
    QPainterPath path;
    path.moveTo(0, h);
    for (int x = 0; x <= w; x += 2) {
      // t makes one full turn across the tile. The sines below use whole multiples of it, 3, 7 and
      // 13, so the outline ends at the height where it began and tiles join side by side. A
      // fractional multiple would leave a step at the seam.
      const double t = 2 * M_PI * x / w;
      const double top = h * (0.35 + 0.12 * layer) + 7 * std::sin(3 * t + seed) + 5 * std::sin(7 * t + 2 * seed) +
                         3 * std::sin(13 * t + layer);
      path.lineTo(x, top);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(layer ? dark : light);
    p.drawPath(path);
  }
  // The painter is closed before the pixels are set directly. The loop that follows makes the
  // lowest six rows opaque across the width, whatever the painted edge left there.
  p.end();
  // The bottom row is always solid, so no sky shows between the trees and the ground.
  for (int y = h - 6; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, dark.rgb());
  return img;
}

void Crown(QPainter& p, QPointF c, double rx, double ry, QColor leaf, int seed, int blobs) {
  for (int i = 0; i < blobs; ++i) {
    // The square root spreads the blobs evenly over the ellipse; a plain random radius would crowd
    // them around the middle.
    const double a = Hash01(i, 1, seed) * 2 * M_PI, r = std::sqrt(Hash01(i, 2, seed));
    const QPointF q(c.x() + std::cos(a) * r * rx * 0.7, c.y() + std::sin(a) * r * ry * 0.7);
    // Blob radii run from 0.35 to 0.6 of the smaller radius, for a hash between 0 and 1. Blobs can
    // therefore reach past rx and ry, so leave some room around the crown.
    const double s = (0.35 + 0.25 * Hash01(i, 3, seed)) * std::min(rx, ry);
    QRadialGradient g(q - QPointF(s * 0.3, s * 0.4), s * 1.2);
    g.setColorAt(0, leaf.lighter(135));
    g.setColorAt(1, leaf.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(q, s, s);
  }
}

void Trunk(QPainter& p, double cx, double top, double bottom, double w, QColor c) {
  QLinearGradient g(QPointF(cx - w / 2, 0), QPointF(cx + w / 2, 0));
  g.setColorAt(0, c.darker(130));
  g.setColorAt(0.4, c.lighter(115));
  g.setColorAt(1, c.darker(150));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // The trunk widens from 0.7 of w at the top to 1.2 of w at the foot. The gradient spans w, and
  // the wider foot simply continues its end colours.
  p.drawPath([&] {
    QPainterPath t;
    t.moveTo(cx - w * 0.35, top);
    t.lineTo(cx + w * 0.35, top);
    t.lineTo(cx + w * 0.6, bottom);
    t.lineTo(cx - w * 0.6, bottom);
    t.closeSubpath();
    return t;
  }());
}

// Four looks of a tree (round, pine, tall, autumn) at a given size.
QImage Tree(int w, int h, int look, int seed) {
  // The caller picks the look by number, and a look other than 0, 1 or 2 gives the autumn tree. In
  // the looks with a crown, the trunk is drawn first so that the leaves hide its top.
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  const double cx = w / 2.0;
  const QColor bark(110, 74, 44);
  switch (look) {
    case 0:
      Trunk(p, cx, h * 0.45, h - 1, w * 0.14, bark);
      Crown(p, QPointF(cx, h * 0.36), w * 0.46, h * 0.33, QColor(60, 140, 50), seed, 26);
      break;
    case 1: {
      Trunk(p, cx, h * 0.7, h - 1, w * 0.12, bark);
      for (int i = 0; i < 4; ++i) {
        // Four tiers, each lower and wider than the one before. Tier 0 spans 0.02 to 0.32 of the
        // height and tier 1 starts at 0.20, so they overlap and no trunk shows between them. Drawn
        // top first, a lower tier lies over the tip of the overlap.
        const double top = h * (0.02 + 0.18 * i), bottom = h * (0.32 + 0.18 * i), half = w * (0.22 + 0.08 * i);
        QLinearGradient g(QPointF(cx - half, 0), QPointF(cx + half, 0));
        g.setColorAt(0, QColor(30, 96, 50));
        g.setColorAt(1, QColor(20, 64, 36));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        QPainterPath tri;
        tri.moveTo(cx, top);
        tri.lineTo(cx + half, bottom);
        tri.lineTo(cx - half, bottom);
        tri.closeSubpath();
        p.drawPath(tri);
      }
      break;
    }
    case 2:
      Trunk(p, cx, h * 0.3, h - 1, w * 0.1, QColor(226, 222, 210));
      p.setPen(QPen(QColor(40, 40, 40), 1.5));
      for (int i = 0; i < 5; ++i) p.drawLine(QPointF(cx - 2, h * (0.5 + 0.08 * i)), QPointF(cx + 3, h * (0.5 + 0.08 * i)));
      Crown(p, QPointF(cx, h * 0.3), w * 0.32, h * 0.3, QColor(110, 170, 60), seed + 1, 22);
      break;
    default:
      Trunk(p, cx, h * 0.45, h - 1, w * 0.14, bark);
      Crown(p, QPointF(cx, h * 0.36), w * 0.46, h * 0.32, QColor(214, 120, 40), seed + 2, 24);
      break;
  }
  return img;
}

QImage Rock(int w, int h, int look) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  const QColor base[3] = {QColor(140, 140, 136), QColor(170, 156, 130), QColor(120, 130, 110)};
  // look also picks the base colour from three, so it must be 0, 1 or 2. Look 1 is a pile of three
  // stones; the others are a single one.
  const int stones = look == 1 ? 3 : 1;
  for (int i = 0; i < stones; ++i) {
    const double sw = stones == 1 ? w * 0.9 : w * 0.45, sh = stones == 1 ? h * 0.85 : h * 0.55;
    // In the pile the stones start at 0.05, 0.30 and 0.55 of the width, and the middle one is
    // raised by 0.3 of the height. The third is drawn last and overlaps it, so the raised stone
    // seems to rest behind.
    const double x = stones == 1 ? w * 0.05 : w * (0.05 + 0.25 * i), y = h - sh - 1 - (i == 1 ? h * 0.3 : 0);
    QRadialGradient g(QPointF(x + sw * 0.35, y + sh * 0.3), sw * 0.8);
    g.setColorAt(0, base[look].lighter(130));
    g.setColorAt(1, base[look].darker(150));
    p.setPen(QPen(base[look].darker(200), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(x, y, sw, sh), sh * 0.45, sh * 0.5);
  }
  if (look == 2) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 140, 60));
    p.drawEllipse(QRectF(w * 0.2, h * 0.15, w * 0.5, h * 0.25));
  }
  return img;
}

QImage Bush(int w, int h) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  Crown(p, QPointF(w / 2.0, h * 0.55), w * 0.55, h * 0.5, QColor(50, 120, 50), 77, 18);
  // Crown leaves the painter without a pen, and the berries rely on that to have no outline.
  p.setBrush(QColor(220, 60, 80));
  for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(w * (0.2 + 0.12 * i), h * (0.35 + 0.1 * (i % 3))), 2.5, 2.5);
  return img;
}

QImage Splat(int w, int h, QColor paint) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  p.setPen(Qt::NoPen);
  p.setBrush(paint);
  p.drawEllipse(QRectF(w * 0.2, h * 0.25, w * 0.6, h * 0.5));
  for (int i = 0; i < 9; ++i) {
    // Nine drops stand 40 degrees apart at slightly uneven distances. The paint's red value seeds
    // the distance, so paints with different reds get different splashes.
    const double a = i * 2 * M_PI / 9 + 0.3, r = 0.38 + 0.1 * Hash01(i, 0, paint.red());
    p.drawEllipse(QPointF(w / 2.0 + std::cos(a) * w * r, h / 2.0 + std::sin(a) * h * r), 3, 2);
  }
  p.setBrush(paint.lighter(140));
  p.drawEllipse(QRectF(w * 0.32, h * 0.32, w * 0.18, h * 0.16));
  return img;
}

// Lengths in Figure are multiplied by scale, so 1.05 gives a figure about five percent larger in
// the same sprite size.
struct Character {
  QColor skin, shirt, pants, hair;
  int hairStyle;  // 0 spikes, 1 ponytail, 2 cap, 3 tall, 4 short
  double scale;
};

// A character seen from the side, drawn facing right, at `phase` of its stride (radians;
// negative: standing).
void Figure(QPainter& p, const Character& c, double w, double h, double phase, bool gun) {
  const double s = c.scale;
  const bool standing = phase < 0;
  // The body rises twice in a stride, by up to 2 pixels, when the legs are farthest apart in
  // phase. A standing figure does not bob.
  const double bob = standing ? 0 : 2 * std::fabs(std::sin(phase));
  // Heights are stacked upwards from the feet. At scale 1 in a picture 100 high, the hip is at 64,
  // the shoulder at 38 and the head at 25.
  const double cx = w / 2.0, hipY = h - 36 * s - bob, shoulderY = hipY - 26 * s, headY = shoulderY - 13 * s;
  // Draws a limb and returns its far end, so that the shin can start at the knee. Angles count
  // from straight down, and positive ones point to the right, the way the figure faces.
  auto limb = [&](QPointF from, double angleDeg, double len, QColor col, double width) {
    const double a = angleDeg * M_PI / 180;
    const QPointF to(from.x() + std::sin(a) * len, from.y() + std::cos(a) * len);
    p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    return to;
  };
  // Back leg, then front leg with shoes: the thigh swings with the stride, the knee bends
  // while the leg comes forward.
  for (int k = 0; k < 2; ++k) {
    // The second leg runs half a cycle behind the first, so one goes forward as the other goes
    // back.
    const double ph = phase + k * M_PI;
    const double thigh = standing ? 0 : 30 * std::sin(ph);
    // The knee is bent most, 38 degrees, at phase 0, when the thigh passes the vertical on its way
    // forward. Half a cycle later the leg passes it going back and is straight.
    const double bend = standing ? 0 : 38 * (1 + std::cos(ph)) / 2;
    // The far leg is drawn first and darker, which keeps the two apart where they cross.
    const QColor col = c.pants.darker(k ? 100 : 125);
    QPointF knee = limb(QPointF(cx, hipY), thigh, 17 * s, col, 8 * s);
    QPointF foot = limb(knee, thigh - bend, 17 * s, col, 7 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(QRectF(foot.x() - 3 * s, foot.y() - 3 * s, 11 * s, 6 * s), 3, 3);
  }
  const double swing = standing ? 0 : 30 * std::sin(phase);
  // Body.
  p.setPen(QPen(c.shirt.darker(160), 1.2));
  // The body comes after the legs and reaches 4 scaled pixels below the hip, so it hides the
  // joints.
  p.setBrush(c.shirt);
  p.drawRoundedRect(QRectF(cx - 9 * s, shoulderY, 18 * s, 30 * s), 6 * s, 6 * s);
  // Arms: forward holding the marker, or swinging.
  if (gun) {
    limb(QPointF(cx, shoulderY + 5 * s), 70, 14 * s, c.shirt.darker(115), 6 * s);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(50, 54, 60));
    // The marker ends 30 scaled pixels right of the centre. In the 64-pixel sprites at scale 1.05
    // that is x 63.5, so a larger scale needs a wider sprite or the muzzle is cut off.
    p.drawRect(QRectF(cx + 8 * s, shoulderY + 6 * s, 22 * s, 6 * s));
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QPointF(cx + 14 * s, shoulderY + 3 * s), 4 * s, 4 * s);
  } else {
    // The arm swings against the far leg: at a quarter of the stride that thigh is 30 degrees
    // forward and the arm 24 degrees back.
    limb(QPointF(cx, shoulderY + 4 * s), -swing * 0.8, 22 * s, c.shirt.darker(115), 6 * s);
  }
  // Head and hair.
  p.setPen(QPen(c.skin.darker(150), 1));
  p.setBrush(c.skin);
  p.drawEllipse(QPointF(cx + 2 * s, headY), 11 * s, 12 * s);
  p.setBrush(c.hair);
  p.setPen(Qt::NoPen);
  switch (c.hairStyle) {
    case 0: {
      QPainterPath sp;
      sp.moveTo(cx - 10 * s, headY - 2 * s);
      // Five spikes, each a tip 20 above the head's centre and a notch 9 above it, stepping 5 to
      // the right.
      for (int i = 0; i < 5; ++i) {
        sp.lineTo(cx - 8 * s + i * 5 * s, headY - 20 * s);
        sp.lineTo(cx - 5 * s + i * 5 * s, headY - 9 * s);
      }
      sp.lineTo(cx + 13 * s, headY - 2 * s);
      sp.closeSubpath();
      p.drawPath(sp);
      break;
    }
    case 1:
      p.drawEllipse(QRectF(cx - 10 * s, headY - 13 * s, 22 * s, 11 * s));
      p.drawEllipse(QRectF(cx - 18 * s, headY - 8 * s, 10 * s, 18 * s));
      break;
    case 2:
      p.drawRoundedRect(QRectF(cx - 10 * s, headY - 14 * s, 23 * s, 9 * s), 4, 4);
      p.drawRect(QRectF(cx + 4 * s, headY - 8 * s, 14 * s, 3 * s));
      break;
    case 3: p.drawEllipse(QRectF(cx - 9 * s, headY - 24 * s, 20 * s, 20 * s)); break;
    default: p.drawEllipse(QRectF(cx - 10 * s, headY - 13 * s, 23 * s, 10 * s)); break;
  }
  // Goggles (a paint-ball mask) or an eye.
  if (gun) {
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(cx - 4 * s, headY - 4 * s, 17 * s, 7 * s), 3, 3);
    p.setBrush(QColor(120, 200, 240));
    p.drawRoundedRect(QRectF(cx + 3 * s, headY - 3 * s, 9 * s, 5 * s), 2, 2);
  } else {
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(cx + 7 * s, headY - 2 * s), 3 * s, 3.5 * s);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(cx + 8 * s, headY - 2 * s), 1.5 * s, 2 * s);
  }
}

// frames: `steps` moving frames facing right, one standing, then the same facing left.
std::vector<QImage> Walker(const Character& c, int w, int h, int steps, bool gun) {
  // With 4 steps the frames are 0 to 3 at phases of a quarter turn and 4 standing; the mirrored
  // copies follow as 5 to 9. A left-facing frame is thus its right-facing one plus steps + 1, and
  // the total is 2 * (steps + 1).
  std::vector<QImage> right;
  for (int f = 0; f <= steps; ++f) {
    QImage img = NewImage(w, h);
    QPainter p(&img);
    Prepare(p);
    // A phase of -1 marks the standing frame, which works because the moving phases are 0 or more.
    Figure(p, c, w, h, f == steps ? -1.0 : 2 * M_PI * f / steps, gun);
    p.end();
    right.push_back(img);
  }
  std::vector<QImage> all = right;
  // Mirrors across the width alone, so both facings share their colours and their height above the
  // ground.
  for (const QImage& img : right) all.push_back(img.mirrored(true, false));
  return all;
}

// length and height are pixels inside the sprite, so they must be smaller than the frame size
// given to VehicleFrames. Kinds 0 and 2 share one body shape; kind 0 adds the band and the roof
// sign.
struct Vehicle {
  QColor body, trim;
  double length, height;  // of the body within the sprite
  int kind;               // 0 cab, 1 van, 2 car
};

QImage VehicleFrame(const Vehicle& v, int w, int h, double wheelAngle, double bounce) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  const double wheelR = h * 0.16, groundY = h - 1, axleY = groundY - wheelR;
  // The bounce lifts the body but not the wheels, whose axle is worked out from the ground alone.
  // In a sprite 64 high the wheel radius is 10.24 and the axle is at 52.76.
  const double left = (w - v.length) / 2, right = left + v.length, bodyBottom = axleY + 2 - bounce;
  QPainterPath body, part;
  if (v.kind == 1) {
    body.addRoundedRect(QRectF(left, bodyBottom - v.height, v.length * 0.78, v.height), 8, 8);
    part.addRoundedRect(QRectF(left + v.length * 0.7, bodyBottom - v.height * 0.62, v.length * 0.3, v.height * 0.62), 10, 10);
  } else {
    body.addRoundedRect(QRectF(left, bodyBottom - v.height * 0.55, v.length, v.height * 0.55), 10, 10);
    part.moveTo(left + v.length * 0.22, bodyBottom - v.height * 0.5);
    part.lineTo(left + v.length * 0.34, bodyBottom - v.height);
    part.lineTo(left + v.length * 0.70, bodyBottom - v.height);
    part.lineTo(left + v.length * 0.84, bodyBottom - v.height * 0.5);
    part.closeSubpath();
  }
  // Joining the two shapes gives a single outline; drawn one by one, a line would run through the
  // body where they overlap.
  body = body.united(part);
  QLinearGradient g(QPointF(0, bodyBottom - v.height), QPointF(0, bodyBottom));
  g.setColorAt(0, v.body.lighter(125));
  g.setColorAt(1, v.body.darker(130));
  p.setPen(QPen(v.body.darker(200), 1.5));
  p.setBrush(g);
  p.drawPath(body);
  // Windows.
  p.setBrush(QColor(150, 200, 230));
  p.setPen(QPen(v.trim, 1.5));
  if (v.kind == 1) {
    p.drawRoundedRect(QRectF(left + v.length * 0.8, bodyBottom - v.height * 0.56, v.length * 0.14, v.height * 0.24), 3, 3);
    for (int i = 0; i < 3; ++i)
      p.drawRect(QRectF(left + 8 + i * v.length * 0.22, bodyBottom - v.height * 0.85, v.length * 0.17, v.height * 0.26));
  } else {
    p.drawPath([&] {
      QPainterPath wnd;
      wnd.moveTo(left + v.length * 0.30, bodyBottom - v.height * 0.55);
      wnd.lineTo(left + v.length * 0.37, bodyBottom - v.height * 0.92);
      wnd.lineTo(left + v.length * 0.67, bodyBottom - v.height * 0.92);
      wnd.lineTo(left + v.length * 0.77, bodyBottom - v.height * 0.55);
      wnd.closeSubpath();
      return wnd;
    }());
    p.drawLine(QPointF(left + v.length * 0.52, bodyBottom - v.height * 0.92), QPointF(left + v.length * 0.52, bodyBottom - v.height * 0.55));
  }
  if (v.kind == 0) {
    // The cab's chequered band and roof sign.
    for (int i = 0; i < 14; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(i % 2 ? QColor(20, 20, 20) : QColor(250, 250, 250));
      // Fourteen squares fill the length less 6 at each end. For a length of 124 each is 112 / 14
      // = 8 wide.
      p.drawRect(QRectF(left + 6 + i * (v.length - 12) / 14.0, bodyBottom - v.height * 0.36, (v.length - 12) / 14.0, 5));
    }
    p.setBrush(QColor(250, 240, 120));
    p.setPen(QPen(QColor(80, 60, 0), 1));
    p.drawRoundedRect(QRectF(left + v.length * 0.44, bodyBottom - v.height - 7, v.length * 0.16, 7), 2, 2);
  }
  // Lights.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 160));
  // The yellow lamp goes on the right because the vehicle is drawn facing right; mirroring moves
  // it to the front of the left-facing frames too.
  p.drawEllipse(QPointF(right - 4, bodyBottom - v.height * 0.35), 3, 3);
  p.setBrush(QColor(220, 40, 40));
  p.drawEllipse(QPointF(left + 4, bodyBottom - v.height * 0.35), 2.5, 2.5);
  // Wheels with turning spokes.
  for (double wx : {left + v.length * 0.2, left + v.length * 0.8}) {
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(QColor(30, 30, 32));
    p.drawEllipse(QPointF(wx, axleY), wheelR, wheelR);
    p.setBrush(QColor(190, 190, 196));
    p.drawEllipse(QPointF(wx, axleY), wheelR * 0.55, wheelR * 0.55);
    p.setPen(QPen(QColor(70, 70, 76), 2));
    for (int k = 0; k < 3; ++k) {
      // Three lines through the hub, 60 degrees apart, look like six spokes, so the wheel looks
      // the same again after a turn of 60 degrees.
      const double a = wheelAngle + k * M_PI / 3;
      p.drawLine(QPointF(wx - std::cos(a) * wheelR * 0.5, axleY - std::sin(a) * wheelR * 0.5),
                 QPointF(wx + std::cos(a) * wheelR * 0.5, axleY + std::sin(a) * wheelR * 0.5));
    }
  }
  return img;
}

// 8 driving frames to the right, one standing, 8 to the left, one standing.
std::vector<QImage> VehicleFrames(const Vehicle& v, int w, int h) {
  std::vector<QImage> right;
  // Frame 8 stands still with the wheels at angle 0. The wheels move 15 degrees a frame, so eight
  // frames make 120 degrees, two repeats of the spoke pattern, and the loop closes without a jump.
  // The body bounces on odd frames.
  for (int f = 0; f < 9; ++f) {
    const bool standing = f == 8;
    // Wheels turn clockwise when driving right.
    right.push_back(VehicleFrame(v, w, h, standing ? 0 : -f * M_PI / 12, standing ? 0 : (f % 2) * 1.0));
  }
  std::vector<QImage> all = right;
  for (const QImage& img : right) all.push_back(img.mirrored(true, false));
  return all;
}

QImage SchoolBuilding(int w, int h) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  const QColor brick(170, 64, 48), mortar(206, 170, 150);
  const double cx = w / 2.0;
  QRectF main(16, 72, w - 32, h - 72);
  QRectF tower(cx - 24, 47, 48, h - 47);
  // The tower is second so that its bricks cover those of the main block behind it.
  for (const QRectF& r : {main, tower}) {
    p.setPen(Qt::NoPen);
    p.setBrush(brick);
    p.drawRect(r);
    p.setPen(QPen(mortar, 1));
    // Mortar lines lie 6 pixels apart. The joints below are 12 apart and shift by 6 on alternate
    // courses, which gives the bonded look.
    for (double y = r.top() + 6; y < r.bottom(); y += 6) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    for (double y = r.top(); y < r.bottom(); y += 6)
      for (double x = r.left() + ((static_cast<int>(y) / 6) % 2 ? 6 : 0); x < r.right(); x += 12)
        p.drawLine(QPointF(x, y), QPointF(x, y + 6));
  }
  // Cornices.
  p.setPen(QPen(QColor(60, 60, 64), 1));
  p.setBrush(QColor(120, 120, 128));
  p.drawRect(QRectF(10, 66, w - 20, 8));
  p.drawRect(QRectF(cx - 28, 47, 56, 6));
  // Clock on the tower.
  p.setBrush(QColor(250, 250, 244));
  p.setPen(QPen(QColor(40, 40, 40), 2));
  // The clock is centred on the cornice's upper edge, so it must be drawn after it.
  p.drawEllipse(QPointF(cx, 66), 9, 9);
  p.drawLine(QPointF(cx, 66), QPointF(cx, 60));
  p.drawLine(QPointF(cx, 66), QPointF(cx + 5, 68));
  // Windows in two rows.
  for (int row = 0; row < 2; ++row) {
    for (double x = 36; x < w - 40; x += 44) {
      // Leaves the middle free for the tower and doors. For a width of 416 the window centres at
      // 180 and 224 lie within 40 of the centre line at 208 and are dropped, which leaves six
      // windows in each row.
      if (std::fabs(x + 12 - cx) < 40) continue;
      QRectF wr(x, 84 + row * 36, 24, 24);
      p.setPen(QPen(QColor(250, 250, 250), 3));
      p.setBrush(QColor(110, 170, 220));
      p.drawRect(wr);
      p.setPen(QPen(QColor(250, 250, 250), 1.5));
      p.drawLine(QPointF(wr.center().x(), wr.top()), QPointF(wr.center().x(), wr.bottom()));
      p.drawLine(QPointF(wr.left(), wr.center().y()), QPointF(wr.right(), wr.center().y()));
    }
  }
  // The sign and the doors with their steps.
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(250, 248, 236));
  p.drawRect(QRectF(cx - 60, 96, 120, 16));
  CentredText(p, QRectF(cx - 58, 97, 116, 14), QStringLiteral("VORNHILL HIGH"), QColor(120, 30, 20), 12, true);
  p.setBrush(QColor(120, 74, 40));
  p.drawRect(QRectF(cx - 18, 118, 17, 36));
  p.drawRect(QRectF(cx + 1, 118, 17, 36));
  p.setBrush(QColor(170, 170, 170));
  // The steps end at y 160, the height that the caller passes. These positions are fixed, so a
  // taller picture would leave the entrance above the ground.
  p.drawRect(QRectF(cx - 30, 154, 60, 6));
  return img;
}

std::vector<QImage> FlagFrames() {
  std::vector<QImage> frames;
  for (int f = 0; f < 8; ++f) {
    QImage img = NewImage(48, 48);
    QPainter p(&img);
    Prepare(p);
    p.setPen(QPen(QColor(90, 90, 96), 2.5));
    p.drawLine(QPointF(24, 47), QPointF(24, 2));
    p.setBrush(QColor(240, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 2.5), 2.5, 2.5);
    QPainterPath cloth;
    // Eight frames of 45 degrees complete one wave, so the clip loops without a jump.
    const double ph = f * 2 * M_PI / 8;
    cloth.moveTo(25, 4);
    // The wave grows with the distance from the pole, from 0 at x 25 to 2.5 at x 47, which keeps
    // the cloth attached. The second loop returns along the lower edge, 16 pixels down, with the
    // same wave, so the cloth keeps its depth.
    for (int x = 25; x <= 47; ++x) cloth.lineTo(x, 4 + 2.5 * std::sin(ph + (x - 25) * 0.35) * (x - 25) / 22.0);
    for (int x = 47; x >= 25; --x) cloth.lineTo(x, 20 + 2.5 * std::sin(ph + (x - 25) * 0.35) * (x - 25) / 22.0);
    cloth.closeSubpath();
    p.setBrush(QColor(40, 70, 170));
    p.drawPath(cloth);
    p.setBrush(QColor(250, 250, 250));
    // 3.5 is the cloth's own wave offset at x 35, 10 times 0.35, so the disc moves in step with
    // the cloth under it.
    p.drawEllipse(QPointF(35, 12 + 2 * std::sin(ph + 3.5)), 4, 4);
    frames.push_back(img);
  }
  return frames;
}

QImage Cloud(int w, int h, int look) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  // Looks 0 to 3 get 4 to 7 blobs. The spacing below divides by blobs - 1, so there must be at
  // least two.
  const int blobs = 4 + look;
  // The first pass draws grey blobs 4 pixels lower and the second covers them with white ones,
  // leaving a shaded underside. In a single pass, grey blobs would cover their white neighbours.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < blobs; ++i) {
      const double x = w * (0.18 + 0.64 * i / (blobs - 1)), r = h * (0.22 + 0.16 * Hash01(i, look, 61));
      const double y = h * 0.62 - r * 0.5;
      p.setPen(Qt::NoPen);
      p.setBrush(pass ? QColor(252, 252, 255) : QColor(196, 204, 220));
      p.drawEllipse(QPointF(x, pass ? y : y + 4), r, r * 0.9);
    }
  }
  p.setBrush(QColor(226, 230, 240));
  p.drawRoundedRect(QRectF(w * 0.12, h * 0.62, w * 0.76, h * 0.22), h * 0.1, h * 0.1);
  return img;
}

QImage PreviewFrame(QColor c) {
  QImage img = NewImage(80, 60, c);
  QPainter p(&img);
  p.setPen(QPen(c.darker(160), 4));
  // The 4-pixel pen is centred 2 pixels in, so the border fills exactly the outer 4 pixels.
  p.drawRect(QRectF(2, 2, 76, 56));
  return img;
}

// The scenes draw a sprite by its bottom centre: moves the frames of a figure so that its
// lowest opaque row is the picture's last and its footing is centred. One move for each group
// of frames (a facing), so that a stride keeps its own motion.
std::vector<QImage> Grounded(std::vector<QImage> frames, int groups = 1) {
  // groups must be at least 1, and the frames of one group must lie together in the list. The last
  // group also takes any frames left over by the division.
  const int perGroup = static_cast<int>(frames.size()) / groups;
  for (int g = 0; g < groups; ++g) {
    int bottom = -1;
    double centres = 0;
    int counted = 0;
    const int from = g * perGroup, to = g == groups - 1 ? static_cast<int>(frames.size()) : from + perGroup;
    // Counts a pixel from half opacity up, so faint antialiased edges do not pass for the ground
    // line.
    auto opaque = [](const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) >= 128; };
    for (int k = from; k < to; ++k)
      for (int y = 0; y < frames[k].height(); ++y)
        for (int x = 0; x < frames[k].width(); ++x)
          if (opaque(frames[k], x, y)) bottom = std::max(bottom, y);
    // A group with nothing visible has no lowest row and is left where it is.
    if (bottom < 0) continue;
    for (int k = from; k < to; ++k) {
      int left = frames[k].width(), right = -1;
      // The footing is measured over the lowest four rows of the group, which covers feet or
      // wheels but not arms or branches higher up. A frame whose feet are all above those rows is
      // left out of the average.
      for (int y = std::max(0, bottom - 3); y <= bottom; ++y)
        for (int x = 0; x < frames[k].width(); ++x)
          if (opaque(frames[k], x, y)) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      if (right >= 0) {
        centres += (left + right) / 2.0;
        ++counted;
      }
    }
    // The lowest row moves to the last one: with a height of 100 and the lowest row at 97, the
    // frames go down by 2. If the footings average x 30 in a 64-pixel width, they also go 2 to the
    // right.
    const int dy = frames[from].height() - 1 - bottom;
    const int dx = counted ? static_cast<int>(std::lround(frames[from].width() / 2.0 - centres / counted)) : 0;
    for (int k = from; k < to; ++k) {
      QImage moved = NewImage(frames[k].width(), frames[k].height());
      QPainter p(&moved);
      // Source mode copies colour and alpha as they are, so half-transparent edges are moved and
      // not blended with the new image.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(dx, dy, frames[k]);
      p.end();
      frames[k] = moved;
    }
  }
  return frames;
}

// The scene's files over one palette. The scene clears its canvas to clearIndex before its
// first picture (and whenever it lays out anew): that index gets the colour nearest to
// clearColour, so the cleared canvas looks like the scene's ground rather than any colour.
void EmitScene(Output& out, const std::vector<SpriteFile>& files, int clearIndex, QColor clearColour) {
  // The colours of the whole scene are collected first, because an index must mean the same colour
  // in every file of the scene.
  ColourSet set;
  for (const SpriteFile& f : files)
    for (const QImage& img : f.frames) set.add(img);
  set.build(255, 1);
  // Placing changes which index a colour has, so it must come after build and before both the
  // palette table and the mapping of frames below.
  set.place(clearColour.rgb(), clearIndex);
  std::array<std::uint8_t, 768> pal6{};
  for (size_t i = 0; i < set.colours().size(); ++i) {
    // Colour i goes to slot i + 1, which leaves slot 0 for transparency. With 255 colours the last
    // one fills bytes 765 to 767, the end of the table. The shift turns 8-bit levels into 6-bit
    // ones: 255 becomes 63 and 127 becomes 31.
    pal6[(i + 1) * 3] = set.colours()[i].r >> 2;
    pal6[(i + 1) * 3 + 1] = set.colours()[i].g >> 2;
    pal6[(i + 1) * 3 + 2] = set.colours()[i].b >> 2;
  }
  for (const SpriteFile& f : files) {
    smkwrite::Clip clip;
    // The first frame sets the size of the clip, so a file needs at least one frame and its frames
    // must be of equal size.
    clip.width = f.frames.front().width();
    clip.height = f.frames.front().height();
    clip.frameRate = smkwrite::FrameRateForFps(10);
    for (size_t k = 0; k < f.frames.size(); ++k) {
      smkwrite::Frame fr;
      fr.pixels = Map(f.frames[k], set, true).pixels;
      // Just the first frame is marked as carrying a palette; the later ones use the same indices.
      fr.hasPalette = k == 0;
      fr.palette6 = pal6;
      clip.frames.push_back(std::move(fr));
    }
    out.smk(f.rel, clip);
  }
}

// Calls make with 0 to count - 1, so the order of the pictures follows the look numbers.
std::vector<QImage> Looks(int count, const std::function<QImage(int)>& make) {
  std::vector<QImage> v;
  for (int i = 0; i < count; ++i) v.push_back(make(i));
  return v;
}

}  // namespace

void MakeSaverMedia(Output& out) {
  {
    // The paint-ball field.
    std::vector<SpriteFile> ball;
    ball.push_back({"Ball/Sky.smk", {SkyTile(256, 256, QColor(60, 120, 214), QColor(190, 220, 246))}});
    ball.push_back({"Ball/Dirt.smk", {NoiseTile(128, 128, QColor(150, 110, 66), QColor(104, 74, 42), 16, 3, 0.02)}});
    ball.push_back({"Ball/TreeLine.smk", {TreeLineTile(256, 64, QColor(34, 86, 40), QColor(66, 124, 60), 4)}});
    ball.push_back({"Ball/TreeBig.Smk", Grounded({Tree(240, 320, 0, 11)})});
    // Four groups for four trees, so that each is grounded by its own lowest row and its own
    // trunk. As one group they would share a single move.
    ball.push_back({"Ball/TreeMed.Smk", Grounded(Looks(4, [](int i) { return Tree(128, 160, i, 20 + i); }), 4)});
    ball.push_back({"Ball/TreeSmal.Smk", Grounded(Looks(4, [](int i) { return Tree(80, 100, i, 30 + i); }), 4)});
    ball.push_back({"Ball/Rocks.Smk", Grounded(Looks(3, [](int i) { return Rock(72, 44, i); }), 3)});
    ball.push_back({"Ball/Bush.Smk", Grounded({Bush(100, 60)})});
    const QColor paints[3] = {QColor(230, 40, 60), QColor(40, 90, 230), QColor(250, 210, 30)};
    // Splats go in without Grounded and so stay where they are drawn, in the middle of their
    // frame.
    ball.push_back({"Ball/Splats.Smk", Looks(3, [&](int i) { return Splat(56, 28, paints[i]); })});
    const struct {
      const char* file;
      Character c;
    } runners[] = {
        {"Ball/Pravo.Smk", {QColor(230, 190, 150), QColor(50, 90, 200), QColor(40, 40, 90), QColor(60, 40, 20), 4, 1.05}},
        {"Ball/Lorva.Smk", {QColor(240, 200, 170), QColor(220, 90, 160), QColor(90, 50, 110), QColor(230, 180, 60), 1, 0.95}},
        {"Ball/Telvo.smk", {QColor(246, 200, 150), QColor(240, 140, 40), QColor(60, 60, 140), QColor(90, 60, 160), 0, 1.0}},
        {"Ball/Gelbrin.smk", {QColor(200, 150, 110), QColor(60, 150, 70), QColor(110, 80, 40), QColor(200, 40, 40), 2, 1.05}},
        {"Ball/Mirt.smk", {QColor(236, 210, 180), QColor(130, 80, 190), QColor(50, 50, 50), QColor(40, 160, 60), 3, 0.95}},
    };
    // Two groups, one for each facing, because mirroring moves the footing to the other side of
    // the centre.
    for (const auto& r : runners) ball.push_back({r.file, Grounded(Walker(r.c, 64, 100, 4, true), 2)});
    ball.push_back({"Ball/PrevWind.smk", {PreviewFrame(QColor(90, 130, 90))}});
    // The clear colour is the midpoint of the two dirt colours above: (150 + 104) / 2 = 127, (110
    // + 74) / 2 = 92 and (66 + 42) / 2 = 54. Change it along with the tile.
    EmitScene(out, ball, 32, QColor(127, 92, 54));
  }
  {
    // The school street.
    std::vector<SpriteFile> school;
    school.push_back({"School/School.smk", {SchoolBuilding(416, 160)}});
    school.push_back({"School/Sky.smk", {SkyTile(256, 256, QColor(80, 150, 230), QColor(200, 228, 250))}});
    school.push_back({"School/TreeLine.smk", {TreeLineTile(256, 48, QColor(46, 110, 52), QColor(90, 150, 70), 8)}});
    school.push_back({"School/Road.smk", {NoiseTile(128, 32, QColor(92, 94, 98), QColor(70, 72, 76), 8, 13, 0.01)}});
    {
      // Uses the road's colours, cell size and seed, so the surface around the marking matches the
      // road tile. The yellow fills half of the 64 pixels, which makes dashes and gaps of equal
      // length when the tile repeats.
      QImage line = NoiseTile(64, 8, QColor(92, 94, 98), QColor(70, 72, 76), 8, 13, 0.01);
      QPainter p(&line);
      p.fillRect(QRect(0, 2, 32, 4), QColor(240, 210, 60));
      p.end();
      school.push_back({"School/RoadLine.smk", {line}});
    }
    {
      QImage kerb = NewImage(64, 16, QColor(170, 170, 166));
      QPainter p(&kerb);
      p.fillRect(QRect(0, 0, 64, 4), QColor(210, 210, 206));
      p.fillRect(QRect(0, 12, 64, 4), QColor(130, 130, 126));
      // Joints at x 31 and at the tile's last column divide the kerb into stones of about 32
      // pixels that carry on from tile to tile.
      p.fillRect(QRect(31, 0, 2, 16), QColor(110, 110, 106));
      p.fillRect(QRect(63, 0, 1, 16), QColor(110, 110, 106));
      p.end();
      school.push_back({"School/brick.smk", {kerb}});
    }
    {
      QImage grass = NoiseTile(128, 64, QColor(90, 170, 70), QColor(50, 120, 40), 16, 17, 0.03);
      school.push_back({"School/Grass.smk", {grass}});
    }
    school.push_back(
        {"School/Yellowca.Smk", Grounded(VehicleFrames({QColor(250, 204, 40), QColor(60, 60, 60), 124, 48, 0}, 136, 64), 2)});
    school.push_back(
        {"School/Van.Smk", Grounded(VehicleFrames({QColor(236, 240, 244), QColor(40, 130, 140), 140, 60, 1}, 152, 76), 2)});
    school.push_back(
        {"School/BlueCar.Smk", Grounded(VehicleFrames({QColor(50, 90, 210), QColor(30, 30, 40), 116, 42, 2}, 128, 56), 2)});
    // The same colours, hair and scale as the runner in Ball/Telvo.smk, so the figure is
    // recognisable in both scenes. Change both together.
    const Character telvo{QColor(246, 200, 150), QColor(240, 140, 40), QColor(60, 60, 140), QColor(90, 60, 160), 0, 1.0};
    // Six steps give 14 frames: six walking and one standing for each facing.
    school.push_back({"School/Telvo.Smk", Grounded(Walker(telvo, 56, 96, 6, false), 2)});
    school.push_back({"School/Flag.Smk", Grounded(FlagFrames())});
    school.push_back({"School/Clouds.Smk", Looks(4, [](int i) { return Cloud(160, 64, i); })});
    school.push_back({"School/PrevWind.smk", {PreviewFrame(QColor(90, 110, 150))}});
    // As on the field, the clear colour is the midpoint of the ground tile, here the road: (92 +
    // 70) / 2 = 81, 83 and 87. The call comes after the last push_back, since a file added later
    // would be neither in the palette nor written.
    EmitScene(out, school, 34, QColor(81, 83, 87));
  }
}

}  // namespace mkmedia
