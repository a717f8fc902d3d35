// The planner's other pictures: toolbar buttons and their mouse-over twins, the calendar's
// month headers and month pictures, the printed headings and letterheads, the profile
// wizard's pictures, the reminder mark, the desktop theme icons and the pictures that the
// resource script stores with its templates.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_art.h"

namespace mkmedia {

namespace {

// Paints the planner's still pictures with QPainter and hands them to an Output under fixed
// relative paths. The helpers in the unnamed namespace each build one QImage and return it by
// value, while the three Make functions at the end choose names, sizes, glyphs and colours.
// Buttons and months come from the constant tables kButtons and kMonths; the rest is spelled out
// at the calls. No state passes from one picture to the next, and scattered shapes take their
// places from Hash01 with fixed arguments, so a run can be repeated with the same result.
constexpr int kButton = 32;  // toolbar pictures are square
const QColor kToolbar(90, 90, 90);

// One row yields two files of equal size, the resting picture and its mouse-over twin. The names
// are bare file names that MakePlannerPictures joins to the toolbar folder.
struct ToolButton {
  const char* normal;
  const char* over;
  Glyph glyph;
  QColor fill, accent;
};

// The names are listed in full because no rule derives one from the other: EDIT5 rests and EDIT4
// is its mouse-over twin, PRINT3 rests and PRINT2 is its twin, while SEARCH1 and SEARCH2 run the
// other way. The mixed upper and lower case is part of the names too.
const ToolButton kButtons[] = {
    {"Open.bmp", "Openro.bmp", Glyph::Folder, QColor(244, 200, 80), QColor(80, 190, 90)},
    {"SAVE.bmp", "SAVERO.bmp", Glyph::Disk, QColor(70, 110, 200), QColor(220, 60, 50)},
    {"bkwd2.bmp", "bkwd3.bmp", Glyph::ArrowLeft, QColor(96, 196, 96), QColor(255, 255, 255)},
    {"fwrd2.bmp", "fwrd3.bmp", Glyph::ArrowRight, QColor(96, 196, 96), QColor(255, 255, 255)},
    {"DELETE1.bmp", "DELETE2.bmp", Glyph::Trash, QColor(196, 198, 206), QColor(210, 60, 50)},
    {"EDIT5.bmp", "EDIT4.bmp", Glyph::Pencil, QColor(250, 200, 60), QColor(240, 120, 150)},
    {"newpage3.bmp", "newpage4.bmp", Glyph::NewPage, QColor(255, 255, 255), QColor(60, 170, 80)},
    {"password1.bmp", "password2.bmp", Glyph::Padlock, QColor(232, 182, 52), QColor(120, 80, 20)},
    {"PRINT3.bmp", "PRINT2.bmp", Glyph::Printer, QColor(214, 214, 220), QColor(220, 60, 50)},
    {"SEARCH1.bmp", "SEARCH2.bmp", Glyph::Magnifier, QColor(206, 206, 216), QColor(150, 96, 50)},
    {"EmailMenu1.bmp", "EmailMenu2.bmp", Glyph::Envelope, QColor(250, 244, 226), QColor(210, 50, 50)},
    {"NOTES1.bmp", "NOTES2.bmp", Glyph::Note, QColor(255, 236, 120), QColor(220, 60, 60)},
    {"DunFacts1.bmp", "DunFacts2.bmp", Glyph::Bulb, QColor(255, 220, 80), QColor(255, 200, 40)},
    {"TV1.bmp", "TV2.bmp", Glyph::Tv, QColor(156, 104, 62), QColor(220, 60, 50)},
    {"History01.bmp", "History02.bmp", Glyph::History, QColor(255, 255, 255), QColor(60, 130, 220)},
};

// Both states come from this one routine, so a button and its twin keep the same glyph and layout
// and differ just in glow, shade and a one-pixel lift.
QImage ButtonPicture(const ToolButton& b, bool over) {
  QImage img = NewImage(kButton, kButton, kToolbar);
  QPainter p(&img);
  Prepare(p);
  if (over) {
    // The glow fades to the toolbar grey at radius 18. The corners lie about 22.6 from the centre,
    // past the last stop, so they take plain grey and the glow shows no square edge there.
    QRadialGradient glow(QPointF(16, 16), 18);
    glow.setColorAt(0, QColor(255, 236, 160));
    glow.setColorAt(0.6, QColor(200, 170, 90));
    glow.setColorAt(1, kToolbar);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(QRectF(0, 0, kButton, kButton), 6, 6);
  }
  GlyphStyle s;
  // lighter(112) raises the HSV value by 12 percent, so a value of 200 becomes 224. A white fill
  // cannot get brighter, so the new-page and history buttons rely on the glow, the darker line and
  // the lift to show the mouse.
  s.fill = over ? b.fill.lighter(112) : b.fill;
  s.accent = b.accent;
  s.line = over ? QColor(10, 10, 10) : QColor(28, 28, 30);
  s.lineWidth = 5;
  // The 30-pixel box starts at y 1 at rest and at y 0 under the mouse, which makes the glyph seem
  // to rise without leaving the 32-pixel picture.
  DrawGlyph(p, b.glyph, QRectF(1, over ? 0 : 1, kButton - 2, kButton - 2), s);
  return img;
}

// The header uses the name, glyph and accent; the large month picture also uses sky and ground.
struct Month {
  const char* name;
  Glyph glyph;
  QColor sky, ground, accent;
};

// Indexed from 0, while the file numbers start at 1: kMonths[0] becomes Head01 and Month01. The
// rows must stay in calendar order.
const Month kMonths[12] = {
    {"January", Glyph::Snowflake, QColor(150, 190, 240), QColor(244, 248, 255), QColor(80, 140, 220)},
    {"February", Glyph::Heart, QColor(250, 200, 214), QColor(236, 150, 170), QColor(214, 40, 70)},
    {"March", Glyph::Shamrock, QColor(190, 226, 180), QColor(110, 180, 90), QColor(40, 150, 60)},
    {"April", Glyph::Umbrella, QColor(170, 180, 210), QColor(120, 170, 110), QColor(150, 80, 190)},
    {"May", Glyph::Flower, QColor(190, 226, 250), QColor(120, 200, 100), QColor(240, 110, 170)},
    {"June", Glyph::Sun, QColor(120, 190, 250), QColor(150, 210, 90), QColor(255, 180, 30)},
    {"July", Glyph::Star, QColor(30, 40, 110), QColor(60, 90, 60), QColor(230, 50, 50)},
    {"August", Glyph::Wave, QColor(130, 206, 250), QColor(240, 220, 160), QColor(40, 130, 210)},
    {"September", Glyph::Apple, QColor(200, 220, 240), QColor(160, 180, 90), QColor(210, 40, 40)},
    {"October", Glyph::Pumpkin, QColor(250, 170, 80), QColor(120, 80, 40), QColor(240, 130, 20)},
    {"November", Glyph::Leaf, QColor(200, 180, 150), QColor(140, 96, 50), QColor(190, 90, 30)},
    {"December", Glyph::Gift, QColor(60, 80, 140), QColor(240, 244, 250), QColor(40, 150, 70)},
};

// Takes a month index from 0 to 11 and does not check it, so the caller must stay within kMonths.
QImage MonthHeader(int m) {
  const Month& mo = kMonths[m];
  QImage img = NewImage(120, 120, QColor(90, 90, 90));
  QPainter p(&img);
  Prepare(p);
  // A tear-off page with its month band.
  p.setPen(Qt::NoPen);
  // The shadow has the page's size but sits 4 to the right and 5 down. It must be drawn before the
  // page, which then covers it except along the right and bottom edges.
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRoundedRect(QRectF(9, 11, 106, 106), 10, 10);
  p.setBrush(QColor(252, 250, 244));
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.drawRoundedRect(QRectF(5, 6, 106, 106), 10, 10);
  QPainterPath band, square;
  // The band needs round corners at the top, to follow the page, and square ones at the bottom.
  // The rounded shape ends at y 36 with a radius of 10, so its lower curves begin at y 26; the
  // plain rectangle from 22 to 36 fills them in.
  band.addRoundedRect(QRectF(5, 6, 106, 30), 10, 10);
  square.addRect(QRectF(5, 22, 106, 14));
  p.fillPath(band.united(square), mo.accent);
  CentredText(p, QRectF(8, 8, 100, 26), QString::fromLatin1(mo.name), QColor(255, 255, 255), 17, true);
  GlyphStyle s;
  s.fill = mo.accent.lighter(150);
  s.accent = mo.accent;
  s.line = mo.accent.darker(200);
  s.lineWidth = 3;
  DrawGlyph(p, mo.glyph, QRectF(26, 40, 64, 64), s);
  // Two binding holes on the page's top edge at x 32 and 84. They lie evenly about x 58, the
  // middle of the page that runs from 5 to 111.
  for (int i = 0; i < 2; ++i) {
    p.setBrush(QColor(70, 70, 74));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32 + 52 * i, 6), 4, 4);
  }
  return img;
}

// Built from back to front: sky, hills, faint small glyphs, one large glyph, title banner and
// frame. Later layers hide earlier ones, so the order of the blocks matters. The month index must
// be 0 to 11, as for MonthHeader.
QImage MonthPicture(int m) {
  const Month& mo = kMonths[m];
  const int W = 654, H = 586;
  QImage img = NewImage(W, H, mo.sky);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient sky(QPointF(0, 0), QPointF(0, H * 0.65));
  sky.setColorAt(0, mo.sky.darker(118));
  sky.setColorAt(1, mo.sky.lighter(125));
  p.fillRect(QRectF(0, 0, W, H), sky);
  // Rolling ground.
  QPainterPath hills;
  // The skyline runs from y 410 at the left edge to y 375 at the right. The path then goes down
  // through both bottom corners, so the fill covers the whole width below the curve.
  hills.moveTo(0, H * 0.70);
  hills.cubicTo(W * 0.25, H * 0.58, W * 0.55, H * 0.78, W, H * 0.64);
  hills.lineTo(W, H);
  hills.lineTo(0, H);
  hills.closeSubpath();
  QLinearGradient gr(QPointF(0, H * 0.6), QPointF(0, H));
  gr.setColorAt(0, mo.ground.lighter(110));
  gr.setColorAt(1, mo.ground.darker(125));
  p.setPen(Qt::NoPen);
  p.setBrush(gr);
  p.drawPath(hills);
  // A scattering of the month's glyph, the same places every run.
  GlyphStyle small;
  small.fill = mo.accent.lighter(160);
  small.accent = mo.accent.lighter(120);
  small.line = mo.accent.darker(160);
  small.lineWidth = 3;
  for (int i = 0; i < 14; ++i) {
    // The last hash argument separates x, y and size, so they do not move together, and the month
    // index gives each month its own scatter. With a hash between 0 and 1, x is at most 594 and
    // the size at most 58, which ends at 652 inside the 654-pixel width.
    const double x = 30 + Hash01(i, m, 5) * (W - 90), y = 110 + Hash01(i, m, 9) * (H - 200);
    const double sz = 28 + 30 * Hash01(i, m, 13);
    p.setOpacity(0.55);
    DrawGlyph(p, mo.glyph, QRectF(x, y, sz, sz), small);
  }
  // Opacity stays set on the painter until it is changed. Without this reset the large glyph, the
  // banner, the title and the frame would be drawn faded as well.
  p.setOpacity(1.0);
  GlyphStyle big = small;
  big.fill = mo.accent.lighter(140);
  big.accent = mo.accent;
  big.line = mo.accent.darker(220);
  big.lineWidth = 2.5;
  // Centred across the width, from x 177 to 477. Its top at 150 keeps it below the banner, which
  // ends at y 110.
  DrawGlyph(p, mo.glyph, QRectF(W / 2.0 - 150, 150, 300, 300), big);
  // Title banner.
  QPainterPath banner;
  banner.addRoundedRect(QRectF(70, 24, W - 140, 86), 18, 18);
  p.setPen(QPen(QColor(40, 30, 20), 3));
  p.setBrush(QColor(255, 252, 240, 235));
  p.drawPath(banner);
  CentredText(p, QRectF(80, 28, W - 160, 78), QString::fromLatin1(mo.name), mo.accent.darker(150), 62, true);
  // Frame.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(60, 40, 30), 10));
  // A pen is centred on its path, so 10 pixels of pen on a rectangle inset by 5 cover exactly the
  // outer 10 pixels. The gold line inset by 12 lies just inside that. The brush is off, since a
  // filled rectangle would wipe out the picture.
  p.drawRect(QRectF(5, 5, W - 10, H - 10));
  p.setPen(QPen(QColor(230, 200, 140), 3));
  p.drawRect(QRectF(12, 12, W - 24, H - 24));
  return img;
}

// The layout hangs on the height. At 960 by 160 the band spans y 8 to 138 and the rule below it
// sits at y 152, so the two stay apart.
QImage PrintHeading(const QString& title, Glyph g, QColor accent, int w, int h) {
  QImage img = NewImage(w, h, QColor(255, 255, 255));
  QPainter p(&img);
  Prepare(p);
  QLinearGradient band(QPointF(0, 0), QPointF(w, 0));
  band.setColorAt(0, accent);
  band.setColorAt(1, accent.lighter(170));
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(QRectF(4, 8, w - 8, h - 30), 20, 20);
  // Binder rings down the left of the band.
  for (int i = 0; i < 3; ++i) RingArc(p, QRectF(20, 20 + (h - 60) * i / 2.0, 40, 22), 90, 180, 6);
  GlyphStyle s;
  s.fill = QColor(255, 255, 255);
  s.accent = accent.darker(130);
  s.line = QColor(30, 30, 30);
  s.lineWidth = 3;
  // At a height of 160 the glyph is 120 square and ends at x 190, and the title starts at x 210.
  // The title's width subtracts the same height-based offset and stops 40 pixels before the right
  // edge.
  DrawGlyph(p, g, QRectF(70, 14, h - 40, h - 40), s);
  CentredText(p, QRectF(70 + h - 20, 10, w - (90 + h), h - 34), title, QColor(255, 255, 255), h * 0.45, true,
              Qt::AlignLeft | Qt::AlignVCenter);
  p.setPen(QPen(accent.darker(140), 4));
  p.drawLine(QPointF(10, h - 8), QPointF(w - 10, h - 8));
  return img;
}

// Lays out a sheet head as a glyph on the left, title over motto beside it, and a double rule at
// the foot. Text sizes and glyph scale with the height, so a narrower sheet such as 720 by 240
// loses text width and keeps the same type size.
QImage Letterhead(const QString& title, const QString& motto, Glyph g, QColor accent, QColor face, int w, int h) {
  QImage img = NewImage(w, h, QColor(255, 255, 255));
  QPainter p(&img);
  Prepare(p);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 16; ++i) {
    // With an alpha of 40 the dots stay pale behind the text, and they deepen a little where they
    // overlap.
    p.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 40));
    // Width and height feed the hash, so two sheets of one size get the same dots: the two of 960
    // by 240 differ in dot colour but not in dot places. Both radii below ask for the same hash
    // value, which keeps the dots round.
    const double x = Hash01(i, w, 3) * w, y = Hash01(i, h, 7) * h;
    p.drawEllipse(QPointF(x, y), 8 + 20 * Hash01(i, 1, 11), 8 + 20 * Hash01(i, 1, 11));
  }
  GlyphStyle s;
  s.fill = face;
  s.accent = accent;
  s.line = QColor(30, 30, 30);
  s.lineWidth = 3;
  // At a height of 240 the glyph box ends at x 192 and the text starts at x 210. The title box
  // ends where the motto box begins, at about y 115, and the motto ends near y 163, well above the
  // rules at 214 and 224.
  DrawGlyph(p, g, QRectF(12, 12, h - 60, h - 60), s);
  CentredText(p, QRectF(h - 30, 14, w - h + 10, h * 0.42), title, accent.darker(140), h * 0.26, true,
              Qt::AlignLeft | Qt::AlignVCenter);
  CentredText(p, QRectF(h - 30, 14 + h * 0.42, w - h + 10, h * 0.2), motto, QColor(80, 80, 80), h * 0.12, false,
              Qt::AlignLeft | Qt::AlignVCenter);
  p.setPen(QPen(accent, 6));
  p.drawLine(QPointF(10, h - 26), QPointF(w - 10, h - 26));
  p.setPen(QPen(accent.lighter(140), 2));
  p.drawLine(QPointF(10, h - 16), QPointF(w - 10, h - 16));
  return img;
}

// The profile pages: 261 x 113 dialog units, the radio buttons at (282, 131) and (322, 131).
constexpr int kProfileW = 392, kProfileH = 184;
const QColor kProfileBack(196, 228, 248);

// A face in the lower left speaks the text from a bubble, with a topic glyph above it. With
// answers set, the page also labels the two radio buttons; the start and finish pages leave them
// out because nothing is asked there.
QImage ProfilePage(const QString& title, const QString& text, Glyph g, bool answers) {
  QImage img = NewImage(kProfileW, kProfileH, kProfileBack);
  QPainter p(&img);
  Prepare(p);
  GlyphStyle s;
  s.fill = QColor(250, 170, 60);
  s.accent = QColor(90, 60, 160);
  s.line = QColor(30, 30, 30);
  s.lineWidth = 3;
  DrawGlyph(p, Glyph::Face, QRectF(8, 70, 100, 100), s);
  // Speech bubble.
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(112, 8, 270, 96), 16, 16);
  QPainterPath tail;
  tail.moveTo(130, 96);
  tail.lineTo(96, 118);
  tail.lineTo(156, 100);
  tail.closeSubpath();
  // Two of the tail's corners lie inside the bubble and the third points at the face. Joining the
  // shapes before drawing gives one outline; drawn apart, the bubble's border would cut across the
  // tail.
  bubble = bubble.united(tail);
  p.setPen(QPen(QColor(40, 60, 90), 2.5));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(bubble);
  CentredText(p, QRectF(124, 10, 246, 24), title, QColor(40, 80, 150), 16, true);
  CentredText(p, QRectF(124, 34, 246, 66), text, QColor(20, 20, 20), 17, false);
  // The style is reused, so the topic glyph keeps the face's line colour and width and changes
  // just its fill and accent.
  s.fill = QColor(255, 230, 90);
  s.accent = QColor(60, 120, 210);
  DrawGlyph(p, g, QRectF(8, 6, 60, 60), s);
  if (answers) {
    // Labels over the two answer buttons.
    CentredText(p, QRectF(268, 110, 44, 18), QStringLiteral("Yes"), QColor(20, 90, 30), 14, true);
    // The two label boxes are 40 apart, at 268 and 308, the same step as between the two buttons.
    // Move a label and its button together.
    CentredText(p, QRectF(308, 110, 44, 18), QStringLiteral("No"), QColor(150, 30, 30), 14, true);
  }
  return img;
}

QImage ReminderMark() {
  // On the day planner's cream items.
  QImage img = NewImage(16, 16, QColor(255, 251, 222));
  QPainter p(&img);
  GlyphStyle s;
  s.fill = QColor(255, 200, 40);
  s.accent = QColor(200, 60, 40);
  s.line = QColor(60, 40, 0);
  // Smaller pictures ask for a larger line width: 7 for this 16-pixel mark, 5 on the 32-pixel
  // buttons and 3 for the 64-pixel glyph of a month header.
  s.lineWidth = 7;
  DrawGlyph(p, Glyph::Bell, QRectF(0, 0, 16, 16), s);
  return img;
}

// Dialog units of the templates' font to pixels.
int DluX(int v) { return (v * 3 + 1) / 2; }
// Both conversions work in whole numbers and add half the divisor, so that sizes of zero or more
// round to the nearest pixel. For the profile page, 261 units across give 784 / 2 = 392 and 113
// down give 1473 / 8 = 184, the values of kProfileW and kProfileH.
int DluY(int v) { return (v * 13 + 4) / 8; }

// The common poster: a shaded rounded plate, one glyph and an optional caption. The plate's
// corners leave the plain back colour showing, so pass the colour of the dialog behind it.
QImage Panel(int w, int h, QColor back, Glyph g, QColor fill, QColor accent, const QString& caption = QString()) {
  QImage img = NewImage(w, h, back);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient bg(QPointF(0, 0), QPointF(0, h));
  bg.setColorAt(0, back.lighter(118));
  bg.setColorAt(1, back.darker(112));
  p.setPen(QPen(back.darker(160), 2));
  p.setBrush(bg);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
  GlyphStyle s;
  s.fill = fill;
  s.accent = accent;
  s.line = QColor(30, 30, 34);
  s.lineWidth = 3.5;
  // The caption takes a fifth of the height but no less than 14 pixels, and nothing when it is
  // empty, so the glyph then gets the whole box. For a panel 81 high the caption is 16.2 and the
  // glyph box 81 - 12 - 16.2 = 52.8 high.
  const double capH = caption.isEmpty() ? 0 : std::max(14.0, h * 0.2);
  DrawGlyph(p, g, QRectF(6, 6, w - 12, h - 12 - capH), s);
  if (!caption.isEmpty()) CentredText(p, QRectF(4, h - capH - 4, w - 8, capH), caption, QColor(20, 20, 20), capH * 0.8, true);
  return img;
}

// The television that the video-clip dialog shows; clips play at (27, 27) inside it.
QImage TvSet(int w, int h) {
  // The cabinet stretches with w and h, but the screen, knobs and slots sit at fixed places. The
  // caller's 250 by 183 dialog units become 375 by 297 pixels, which leaves 28 pixels to the right
  // of the screen for the controls. A narrower set would cut them off.
  QImage img = NewImage(w, h, QColor(144, 152, 160));
  QPainter p(&img);
  Prepare(p);
  QLinearGradient wood(QPointF(0, 0), QPointF(w, h));
  wood.setColorAt(0, QColor(150, 96, 52));
  wood.setColorAt(1, QColor(96, 58, 30));
  p.setPen(QPen(QColor(50, 30, 14), 3));
  p.setBrush(wood);
  p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 22, 22);
  for (int i = 0; i < 12; ++i) {
    p.setPen(QPen(QColor(70, 40, 20, 60), 1.2));
    p.drawLine(QPointF(6, 10 + i * (h - 20) / 12.0), QPointF(w - 6, 14 + i * (h - 20) / 12.0));
  }
  // The screen, exactly where the clip is drawn (a 320 x 240 clip at 27, 27).
  QRectF screen(27, 27, 320, 240);
  p.setPen(QPen(QColor(20, 20, 20), 6));
  p.setBrush(QColor(24, 30, 36));
  // The bezel lies 6 outside the screen and its pen reaches 3 to either side, so it stops 3 pixels
  // short of the area where the clip is shown.
  p.drawRoundedRect(screen.adjusted(-6, -6, 6, 6), 14, 14);
  // The highlight is moved up and to the left of the screen's middle, to (127, 97), so the glass
  // seems lit from that side.
  QRadialGradient glass(screen.center() - QPointF(60, 50), 260);
  glass.setColorAt(0, QColor(70, 90, 100));
  glass.setColorAt(1, QColor(16, 20, 24));
  p.setPen(Qt::NoPen);
  p.setBrush(glass);
  p.drawRect(screen);
  // Knobs and speaker slots on the right.
  const double kx = 27 + 320 + 8;
  // The knobs are centred at x 363, at y 60 and 110. Their highlight is shifted by 2 left and 4
  // up, to agree with the light on the glass.
  for (int i = 0; i < 2; ++i) {
    QRadialGradient knob(QPointF(kx + 6, 60 + 50 * i - 4), 12);
    knob.setColorAt(0, QColor(240, 230, 210));
    knob.setColorAt(1, QColor(110, 100, 90));
    p.setBrush(knob);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.drawEllipse(QPointF(kx + 8, 60 + 50 * i), 7, 7);
  }
  p.setPen(QPen(QColor(40, 24, 10), 2));
  for (int i = 0; i < 5; ++i) p.drawLine(QPointF(kx + 2, 170 + 12 * i), QPointF(w - 8, 170 + 12 * i));
  return img;
}

QImage Splash() {
  const int w = 480, h = 360;
  QImage img = NewImage(w, h, QColor(108, 46, 34));
  // Leather works on the image itself and not through a painter, so it runs before p is opened; Qt
  // allows one active painter on an image at a time.
  Leather(img, img.rect(), QColor(108, 46, 34), QPoint(0, 0), 41);
  QPainter p(&img);
  Prepare(p);
  QPainterPath st;
  st.addRoundedRect(QRectF(10.5, 10.5, w - 21, h - 21), 14, 14);
  Stitch(p, st);
  for (int i = 0; i < 3; ++i) {
    // Three plates, 110 pixels apart, are drawn before their rings so that the rings lie on top.
    // The ring boxes start at x -10, and whatever falls left of the picture is clipped, as if the
    // rings came round the edge.
    RingPlate(p, QRectF(16, 50 + i * 110, 30, 40));
    RingArc(p, QRectF(-10, 56 + i * 110, 80, 28), 90, 180, 7);
  }
  // A paper label with the title.
  p.setPen(QPen(QColor(90, 60, 30), 2));
  p.setBrush(QColor(250, 244, 224));
  p.drawRoundedRect(QRectF(90, 70, 350, 150), 12, 12);
  CentredText(p, QRectF(104, 80, 322, 90), QStringLiteral("Telvo's Vrel, Dun Vize Dureraz"), QColor(110, 30, 20), 34,
              true);
  CentredText(p, QRectF(104, 172, 322, 40), QStringLiteral("Plov"), QColor(60, 60, 60), 24, false);
  GlyphStyle s;
  s.fill = QColor(250, 170, 60);
  s.accent = QColor(90, 60, 160);
  s.line = QColor(30, 30, 30);
  s.lineWidth = 3;
  // The face is centred at x 265, the middle of the label above it, and starts 12 pixels below the
  // label's lower edge.
  DrawGlyph(p, Glyph::Face, QRectF(210, 232, 110, 110), s);
  return img;
}

// Draws one size of an icon; the callers pass a 32 and a 16 pixel version together to out.ico. A
// badge of 0 means no letter.
QImage IconImage(int size, Glyph g, QColor theme, QColor accent, char badge) {
  QImage img = NewImage(size, size);
  QPainter p(&img);
  Prepare(p);
  GlyphStyle s;
  s.fill = theme;
  s.accent = accent;
  s.line = QColor(20, 20, 24);
  s.lineWidth = size <= 16 ? 7 : 5;
  DrawGlyph(p, g, QRectF(0, 0, size, size), s);
  // The badge is a 12-pixel disc in the lower right corner. On a 16-pixel icon it would hide most
  // of the glyph, so small sizes skip it even if a letter is given.
  if (badge && size >= 32) {
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(accent);
    p.drawEllipse(QRectF(size - 13, size - 13, 12, 12));
    QFont f = Font(9, true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(size - 13, size - 13, 12, 12), Qt::AlignCenter, QString(QChar(badge)));
  }
  return img;
}

}  // namespace

// The question pages depend on rows; the other pictures here are fixed. The question ids also form
// the file names, so they must be unique.
void MakePlannerPictures(Output& out, const StarterRows& rows) {
  const std::string tb = "Elements/BMPs/TBARBMPS/";
  for (const ToolButton& b : kButtons) {
    out.bmp(tb + b.normal, ButtonPicture(b, false));
    out.bmp(tb + b.over, ButtonPicture(b, true));
  }
  // One buffer is reused for the month and question names. The longest month path has 34
  // characters, and snprintf would cut a longer one to fit, so check the size when a folder name
  // grows.
  char name[64];
  for (int m = 0; m < 12; ++m) {
    std::snprintf(name, sizeof name, "Elements/BMPs/Calendar/Head%02d.bmp", m + 1);
    out.bmp(name, MonthHeader(m));
    std::snprintf(name, sizeof name, "Elements/BMPs/Calendar/Month%02d.bmp", m + 1);
    out.bmp(name, MonthPicture(m), true);
  }
  const std::string pr = "Elements/BMPs/Print/";
  out.bmp(pr + "PrintAddressbook.bmp", PrintHeading(QStringLiteral("Address Book"), Glyph::Card, QColor(60, 100, 180), 960, 160));
  out.bmp(pr + "PrintPlanner.bmp", PrintHeading(QStringLiteral("Planner"), Glyph::Clock, QColor(170, 60, 40), 960, 160));
  out.bmp(pr + "Telvo.bmp", Letterhead(QStringLiteral("Telvo's Memo of Misery"), QStringLiteral("From the desk of Telvo"),
                                       Glyph::Face, QColor(220, 110, 30), QColor(250, 170, 60), 960, 240));
  out.bmp(pr + "Mirt.bmp", Letterhead(QStringLiteral("Mirt Postmodern Post"), QStringLiteral("Mirt writes"), Glyph::Face,
                                      QColor(60, 150, 70), QColor(140, 210, 110), 960, 240));
  out.bmp(pr + "QRB.bmp", Letterhead(QStringLiteral("Vornhill High School"), QStringLiteral("Office of the Principal"),
                                     Glyph::House, QColor(150, 40, 40), QColor(230, 200, 160), 720, 240));
  out.bmp(pr + "Grelk.bmp", Letterhead(QStringLiteral("Vornhill Grelk"), QStringLiteral("The school paper"), Glyph::Star,
                                       QColor(60, 70, 160), QColor(250, 220, 80), 720, 240));
  const std::string pi = "Elements/BMPs/AdBook/PersInfo/";
  out.bmp(pi + "Profile_Start.bmp", ProfilePage(QStringLiteral("Personal Profile"),
                                                QStringLiteral("Let's find out a few things about you!"), Glyph::Question, false));
  out.bmp(pi + "Profile_Finish.bmp",
          ProfilePage(QStringLiteral("Profile done"), QStringLiteral("That's everything. Thanks for telling me!"),
                      Glyph::Star, false));
  for (const StarterRows::Question& q : rows.questions) {
    // Pads ids to two digits: 7 gives 07.bmp and 12 gives 12.bmp.
    std::snprintf(name, sizeof name, q.id < 10 ? "0%d.bmp" : "%d.bmp", q.id);
    char title[32];
    std::snprintf(title, sizeof title, "Question %d", q.id);
    // The title is built here from plain ASCII, while the question comes from the data rows and is
    // read as UTF-8, so accented letters survive.
    out.bmp(pi + name, ProfilePage(QString::fromLatin1(title), QString::fromUtf8(q.text.c_str()), Glyph::Question, true));
  }
  out.bmp("Elements/BMPs/Planner/remind1.bmp", ReminderMark());
}

void MakeThemeIcons(Output& out) {
  struct Theme {
    // The folder and the four file names are kept apart because their spelling does not follow one
    // rule: folder halsk holds Halsk_ files, and Primpcircle holds names that start with Pc_.
    const char* folder;
    const char* files[4];  // my computer, network, empty, full
    QColor colour, accent;
    char badge;
  };
  const Theme themes[] = {
      {"Telvo", {"Telvo_mycomputer.ICO", "Telvo_network_neighborhood.ico", "Telvo_empty.ICO", "Telvo_full.ICO"},
       QColor(244, 150, 50), QColor(120, 60, 180), 'T'},
      {"Mirt", {"Mirt_mycomputer.ico", "Mirt_network.ico", "Mirt_trash_empty.ico", "Mirt_trash_full.ico"},
       QColor(110, 196, 96), QColor(30, 110, 200), 'M'},
      {"halsk", {"Halsk_mycomputer.ICO", "Halsk_network.ICO", "Halsk_empty.ICO", "Halsk_full.ICO"},
       QColor(156, 110, 214), QColor(230, 180, 40), 'H'},
      {"Primpcircle", {"Primpcircle_mycomputer.ICO", "Pc_network1.ICO", "Pc_trash_empty1.ICO", "Pc_trash_full1.ICO"},
       QColor(236, 120, 180), QColor(40, 170, 170), 'P'},
  };
  // Must keep the order of Theme::files, because one index picks both the name and the glyph:
  // index 2 is the empty bin and index 3 the full one.
  const Glyph glyphs[4] = {Glyph::Computer, Glyph::Network, Glyph::Trash, Glyph::TrashFull};
  for (const Theme& t : themes) {
    for (int i = 0; i < 4; ++i) {
      const std::string path = std::string("Elements/Themes/") + t.folder + "/" + t.files[i];
      // Both sizes go into one icon file. The small one gets badge 0 and so carries no letter.
      out.ico(path, {IconImage(32, glyphs[i], t.colour, t.accent, t.badge), IconImage(16, glyphs[i], t.colour, t.accent, 0)});
    }
  }
}

// Named by where the planner's resource script keeps them (beside the script, folders by
// dialog), sized from the templates' dialog units.
void MakeTemplatePictures(Output& out) {
  // Sizes are given in dialog units and turned into pixels by DluX and DluY, so a changed control
  // in a template needs the same numbers changed here.
  const std::string res = "res/planner/";
  const QColor dlg(144, 152, 160);
  out.bmp(res + "bitmaps/splash.bmp", Splash());
  out.ico(res + "icons/Plov.ico", {IconImage(32, Glyph::Book, QColor(250, 244, 224), QColor(160, 60, 40), 'P'),
                                   IconImage(16, Glyph::Book, QColor(250, 244, 224), QColor(160, 60, 40), 0)});
  // The password dialog's two panels and the message, question and confirmation boxes.
  out.bmp(res + "gate/password_left.bmp", Panel(DluX(96), DluY(116), dlg, Glyph::Padlock, QColor(232, 182, 52), QColor(120, 80, 20)));
  // Has the same 96 by 116 units as the left panel, 144 by 189 pixels, so the pair matches on both
  // sides of the dialog.
  out.bmp(res + "gate/password_right.bmp", Panel(DluX(96), DluY(116), dlg, Glyph::Key, QColor(232, 182, 52), QColor(120, 80, 20)));
  out.bmp(res + "gate/msg_poster.bmp", Panel(DluX(66), DluY(59), dlg, Glyph::Exclaim, QColor(255, 220, 60), QColor(40, 40, 40)));
  out.bmp(res + "gate/ask_poster.bmp", Panel(DluX(66), DluY(59), dlg, Glyph::Question, QColor(120, 180, 240), QColor(255, 255, 255)));
  out.bmp(res + "gate/cnfm_poster.bmp", Panel(DluX(86), DluY(60), dlg, Glyph::Trash, QColor(200, 200, 210), QColor(210, 60, 50), QStringLiteral("Sure?")));
  // The video-clip dialog's television.
  out.bmp(res + "clipdlg/tv_set.bmp", TvSet(DluX(250), DluY(183)));
  // The contact editor's five panels.
  const QColor card(240, 240, 230), blue(60, 110, 200);
  out.bmp(res + "adbk/edit_card.bmp", Panel(DluX(80), DluY(62), dlg, Glyph::Card, card, blue));
  out.bmp(res + "adbk/edit_handset.bmp", Panel(DluX(52), DluY(62), dlg, Glyph::Phone, QColor(210, 64, 52), blue));
  out.bmp(res + "adbk/edit_house.bmp", Panel(DluX(200), DluY(50), dlg, Glyph::House, card, QColor(190, 70, 50), QStringLiteral("Address")));
  out.bmp(res + "adbk/edit_keypad.bmp", Panel(DluX(201), DluY(50), dlg, Glyph::Keypad, card, blue, QStringLiteral("Phone numbers")));
  out.bmp(res + "adbk/edit_envelope.bmp", Panel(DluX(201), DluY(80), dlg, Glyph::Envelope, QColor(250, 244, 226), QColor(210, 50, 50), QStringLiteral("E-mail")));
  // Pictures of the other dialogs' templates.
  out.bmp(res + "adbk/list_tab.bmp", Panel(DluX(12), DluY(22), QColor(92, 132, 204), Glyph::Card, QColor(255, 255, 255), QColor(92, 132, 204)));
  out.bmp(res + "adbk/email_poster.bmp", Panel(DluX(108), DluY(72), dlg, Glyph::Envelope, QColor(250, 244, 226), QColor(210, 50, 50)));
  out.bmp(res + "adbk/sort_poster.bmp", Panel(DluX(110), DluY(77), dlg, Glyph::SortCards, QColor(250, 250, 250), QColor(60, 130, 220), QStringLiteral("Sort 'em")));
  out.bmp(res + "adbk/notes_poster.bmp", Panel(DluX(136), DluY(89), dlg, Glyph::Note, QColor(255, 236, 120), QColor(220, 60, 60), QStringLiteral("Notes")));
  out.bmp(res + "adbk/search_poster.bmp", Panel(DluX(70), DluY(63), dlg, Glyph::Magnifier, QColor(206, 206, 216), QColor(150, 96, 50)));
  out.bmp(res + "planner/reminder_poster.bmp", Panel(DluX(77), DluY(61), dlg, Glyph::Clock, QColor(250, 200, 60), QColor(210, 50, 50)));
  // The three search posters share one size and one glyph and are told apart by their colours
  // alone.
  out.bmp(res + "planner/search_poster.bmp", Panel(DluX(70), DluY(63), dlg, Glyph::Magnifier, QColor(252, 240, 164), QColor(168, 52, 42)));
  out.bmp(res + "journal/search_poster.bmp", Panel(DluX(70), DluY(63), dlg, Glyph::Magnifier, QColor(240, 236, 252), QColor(120, 96, 170)));
  out.bmp(res + "journal/qod_poster.bmp", Panel(DluX(70), DluY(63), dlg, Glyph::History, QColor(255, 255, 255), QColor(60, 130, 220)));
  out.bmp(res + "journal/fact_poster.bmp", Panel(DluX(60), DluY(60), QColor(204, 167, 141), Glyph::Bulb, QColor(255, 220, 80), QColor(255, 200, 40)));
}

}  // namespace mkmedia
