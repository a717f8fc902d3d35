// The binder that every page is laid on: leather cover with stitching, the spine with its
// rings, the stack of pages with the index tabs, and each view's sheet cut into the pieces its
// layout places. Pieces are drawn in the page's own coordinates at the smallest layout
// (952 x 666), so neighbouring pieces meet; pieces that the layout stretches are uniform along
// the stretched direction.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_art.h"

namespace mkmedia {

namespace {

constexpr int kW = 952;
constexpr int kH = 666;
const QColor kDesk(52, 54, 58);
const QColor kLeather(108, 46, 34);
const QColor kPaper(246, 240, 222);

// Page-stack sheets peek out to the right and below the top page.
constexpr int kStack = 4;
// Right edge of the top page. The 176 pixels from here to kW are the column that the tab pictures
// fill.
constexpr int kPageRight = 776;
constexpr int kPageBottom = 596;

// top and bottom are page coordinates. The position in kTabs is the activeTab number used by
// Cover, and MakeBinderPictures lists its tab files in the same order.
struct Tab {
  const char* label;
  int top, bottom;
  QColor colour;
};
const Tab kTabs[4] = {
    {"Calendar", 157, 247, QColor(116, 176, 108)},
    {"Planner", 250, 336, QColor(236, 200, 84)},
    {"Address", 339, 425, QColor(104, 148, 214)},
    {"Journal", 429, 515, QColor(164, 130, 206)},
};

QPainterPath CoverShape(int layoutH) {
  QPainterPath path;
  // The half-pixel inset keeps the outline on pixel centres; the cover starts at y = 56 and ends
  // at layoutH, so a larger layoutH only lengthens it.
  path.addRoundedRect(QRectF(0.5, 56.5, kW - 1, layoutH - 57), 22, 22);
  return path;
}

void PaintTab(QPainter& p, const Tab& t, bool active) {
  // The active tab starts 2 pixels inside the top page's right edge, so no gap shows there. The
  // others start at 800, where the widest sheet of the stack ends (776 + 6 * 4).
  const double left = active ? kPageRight - 2 : 800;
  QPainterPath shape, under;
  shape.addRoundedRect(QRectF(left, t.top, 838 - left, t.bottom - t.top), 7, 7);
  // Square off the end that sits under the pages.
  under.addRect(QRectF(left, t.top, 12, t.bottom - t.top));
  // Joining the two shapes first lets the pen draw one outline with no line across the overlap.
  shape = shape.united(under);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawPath(shape.translated(2, 3));
  QLinearGradient g(QPointF(left, 0), QPointF(838, 0));
  QColor c = active ? t.colour.lighter(112) : t.colour.darker(118);
  g.setColorAt(0, c.darker(108));
  g.setColorAt(0.7, c);
  g.setColorAt(1, c.darker(125));
  p.setBrush(g);
  p.setPen(QPen(c.darker(170), 1.2));
  p.drawPath(shape);
  // After the turn the local x axis runs down the tab, so the text box is as wide as the tab is
  // high: Calendar, 90 high, gets a box 82 wide centred on y = 202.
  p.translate(823, (t.top + t.bottom) / 2.0);
  p.rotate(90);
  CentredText(p, QRectF(-(t.bottom - t.top) / 2.0 + 4, -11, t.bottom - t.top - 8, 22), QString::fromLatin1(t.label),
              active ? QColor(20, 20, 20) : QColor(40, 40, 40, 220), 14, true);
  // Undoes the shift and turn, which the next tab or the page stack would otherwise inherit.
  p.restore();
}

// The page stack below the top page (which page_tile and the sheets show).
void PaintStack(QPainter& p, int layoutH) {
  const int bottom = layoutH - 70;
  // Drawn from the lowest sheet up, so each nearer one covers all but a rim of the one beneath. At
  // the smallest layout, sheet 4 reaches x = 800 and y = 616, while the top page ends at 776 and
  // 596.
  for (int k = kStack; k >= 1; --k) {
    QRectF r(135, 128 + 2.5 * k, kPageRight - 135 + 6.0 * k, bottom - 128 + 2.5 * k);
    p.setPen(QPen(QColor(150, 138, 112), 1.0));
    p.setBrush(k % 2 ? QColor(236, 228, 206) : QColor(246, 240, 224));
    p.drawRect(r);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  p.drawRect(QRectF(135, 128, kPageRight - 135, bottom - 128));
}

// One piece of the binder, `piece` in page coordinates of a layout `layoutH` high.
QImage Cover(const QRect& piece, int layoutH, int activeTab) {
  QImage img = NewImage(piece.width(), piece.height(), kDesk);
  Leather(img, img.rect(), kLeather, piece.topLeft(), 17);
  QPainter p(&img);
  Prepare(p);
  // From here on drawing is in page coordinates; the piece's top left corner lands on pixel (0,
  // 0).
  p.translate(-piece.left(), -piece.top());
  const QPainterPath cover = CoverShape(layoutH);
  // Desk outside the cover's rounded outline.
  QPainterPath outside;
  // Two pixels larger than the piece, so the rectangle's own smoothed edge falls outside the
  // image.
  outside.addRect(QRectF(piece).adjusted(-2, -2, 2, 2));
  p.fillPath(outside.subtracted(cover), kDesk);
  // Bevel of the cover's edge.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 14, 10, 200), 3));
  p.drawPath(cover);
  p.setPen(QPen(QColor(255, 210, 180, 60), 1.5));
  QPainterPath inner;
  // Inset by 3 with the radius cut from 22 to 19, so the light line runs parallel to the dark edge
  // round the corners.
  inner.addRoundedRect(QRectF(3, 59, kW - 6, layoutH - 62), 19, 19);
  p.drawPath(inner);
  // Stitching all round.
  QPainterPath stitch;
  stitch.addRoundedRect(QRectF(9.5, 65.5, kW - 19, layoutH - 75), 14, 14);
  Stitch(p, stitch);
  // The spine's fold beside the pages.
  QLinearGradient fold(QPointF(100, 0), QPointF(135, 0));
  fold.setColorAt(0, QColor(0, 0, 0, 0));
  fold.setColorAt(0.75, QColor(0, 0, 0, 70));
  fold.setColorAt(1, QColor(0, 0, 0, 140));
  QPainterPath spine;
  spine.addRect(QRectF(100, 56, 35, layoutH - 56));
  // The gradient goes from clear at x = 100 to its darkest at 135, where the pages begin; the
  // intersection keeps the shading off the desk.
  p.fillPath(spine.intersected(cover), fold);
  p.setPen(QPen(QColor(255, 220, 190, 50), 1.5));
  p.drawLine(QPointF(99.5, 70), QPointF(99.5, layoutH - 14));
  // Shadow of the pages on the leather, then the pages with their tabs.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  // Reaches x = 808, 8 pixels past the widest sheet, so a rim of shadow stays visible once the
  // stack is drawn over it.
  p.drawRoundedRect(QRectF(131, 122, kPageRight - 131 + 6.0 * kStack + 8, layoutH - 70 - 122 + 16), 6, 6);
  // The order makes the depth: inactive tabs first, so the stack lies over their shadows' inner
  // ends, then the stack, then the active tab on top, joined to the front page.
  for (int i = 0; i < 4; ++i)
    if (i != activeTab && activeTab >= 0) PaintTab(p, kTabs[i], false);
  PaintStack(p, layoutH);
  if (activeTab >= 0) PaintTab(p, kTabs[activeTab], true);
  // The pages' top and left edges sink into the cover.
  EdgeShadow(p, QRectF(135, 118, kPageRight - 135, 10), Qt::BottomEdge, 60);
  p.end();
  return img;
}

QImage RingTile() {
  QImage img = Cover(QRect(0, 128, 135, 51), kH, -1);
  // A new painter has no shift, so the numbers below are pixels of the tile, not page coordinates.
  QPainter p(&img);
  Prepare(p);
  RingPlate(p, QRectF(90, 11, 38, 29));
  // The ring's box is centred on x = 136, just past the tile's right edge, so only its left part
  // belongs here. AdBookHole draws the other side from the same box; a change to one needs the
  // same change in the other.
  RingArc(p, QRectF(136 - 42, 25.5 - 15, 84, 30), 90, 180, 7);
  return img;
}

QImage ClaspTile() {
  QImage img = Cover(QRect(0, 380, 135, 51), kH, -1);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient g(QPointF(0, 8), QPointF(0, 43));
  g.setColorAt(0, kLeather.lighter(120));
  g.setColorAt(1, kLeather.darker(140));
  p.setBrush(g);
  p.setPen(QPen(QColor(40, 14, 10), 1.5));
  // The strap runs to x = 146 in a tile 135 wide, so its right end is cut off and it seems to pass
  // under the pages.
  p.drawRoundedRect(QRectF(20, 9, 126, 33), 14, 14);
  QPainterPath st;
  st.addRoundedRect(QRectF(25, 14, 120, 23), 10, 10);
  Stitch(p, st);
  // The bright point lies up and left of the stud's centre at (42, 25.5), which makes the stud
  // look domed.
  QRadialGradient rg(QPointF(38, 22), 14);
  rg.setColorAt(0, QColor(255, 240, 200));
  rg.setColorAt(1, QColor(150, 120, 60));
  p.setBrush(rg);
  p.setPen(QPen(QColor(80, 60, 30), 1.2));
  p.drawEllipse(QPointF(42, 25.5), 10, 10);
  return img;
}

QImage PageTile() {
  // Ends at y = 652, where the right edge tile for taller windows also starts.
  const QRect piece(135, 128, kPageRight - 135, 524);
  QImage img = NewImage(piece.width(), piece.height(), kPaper);
  PaperTexture(img, img.rect(), kPaper, piece.topLeft(), 23);
  QPainter p(&img);
  EdgeShadow(p, QRectF(0, 0, 16, piece.height()), Qt::LeftEdge, 70);
  EdgeShadow(p, QRectF(0, 0, piece.width(), 6), Qt::TopEdge, 40);
  return img;
}

// ---------------------------------------------------------------- the views' sheets

enum class Deco { Holes, Ribbon, Binding, Spiral };

// Positions are page coordinates, marginX included. A default QColor has alpha 255, so a sheet
// without a band or margin must set a clear colour itself. deco has no default and must be set
// before SheetPiece reads it.
struct Sheet {
  QRect frame;   // the pieces together
  QRectF sheet;  // the paper sheet inside
  QColor paper, border;
  QColor band;   // header band (alpha 0: none)
  double bandHeight = 0;
  QColor rule;
  double ruleStep = 0;
  QRectF rules;   // where rules are drawn
  QColor margin;  // vertical margin line (alpha 0: none)
  double marginX = 0;
  Deco deco;
};

// Renders one cut of the full sheet. Everything is placed from the Sheet and not from the piece,
// so bands, rules and borders line up where two pieces meet.
QImage SheetPiece(const Sheet& s, const QRect& piece) {
  QImage img = NewImage(piece.width(), piece.height(), kPaper);
  PaperTexture(img, img.rect(), kPaper, piece.topLeft(), 23);
  {
    // This painter lives in its own block because an image can take only one active painter, and a
    // second one is opened on img below.
    QPainter p(&img);
    Prepare(p);
    p.translate(-piece.left(), -piece.top());
    // Four faint layers, each a pixel wider than the next, add up to a shadow that is darkest near
    // the sheet and fades outwards.
    for (int i = 4; i >= 1; --i) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 40, 20, 16));
      p.drawRoundedRect(s.sheet.translated(2.5, 3.5).adjusted(-i, -i, i, i), 10 + i, 10 + i);
    }
    p.setBrush(s.paper);
    p.drawRoundedRect(s.sheet, 10, 10);
  }
  // Fibres of the sheet itself.
  QImage tex = NewImage(piece.width(), piece.height(), s.paper);
  PaperTexture(tex, tex.rect(), s.paper, piece.topLeft(), 29, 0.8);
  QPainter p(&img);
  Prepare(p);
  p.translate(-piece.left(), -piece.top());
  QPainterPath sheetPath;
  sheetPath.addRoundedRect(s.sheet, 10, 10);
  p.save();
  // The clip keeps fibres, band and lines inside the rounded corners. It is lifted again before
  // the border, whose pen straddles the edge, and before the ribbon and spiral, which stick out
  // above the sheet.
  p.setClipPath(sheetPath);
  p.drawImage(QPointF(piece.left(), piece.top()), tex);
  if (s.band.alpha()) {
    QLinearGradient g(QPointF(0, s.sheet.top()), QPointF(0, s.sheet.top() + s.bandHeight));
    g.setColorAt(0, s.band.lighter(115));
    g.setColorAt(1, s.band.darker(110));
    p.fillRect(QRectF(s.sheet.left(), s.sheet.top(), s.sheet.width(), s.bandHeight), g);
    p.setPen(QPen(s.band.darker(150), 1.5));
    p.drawLine(QPointF(s.sheet.left(), s.sheet.top() + s.bandHeight), QPointF(s.sheet.right(), s.sheet.top() + s.bandHeight));
  }
  if (s.ruleStep > 0) {
    p.setPen(QPen(s.rule, 1.2));
    // The first rule is one step below the top and the last stays more than 4 pixels above the
    // bottom. The address book's area, 131 to 572 with step 24, gets 18 rules from 155 to 563.
    for (double y = s.rules.top() + s.ruleStep; y < s.rules.bottom() - 4; y += s.ruleStep)
      p.drawLine(QPointF(s.rules.left(), y), QPointF(s.rules.right(), y));
  }
  if (s.margin.alpha()) {
    p.setPen(QPen(s.margin, 1.6));
    // Starts under the band; without one bandHeight is 0 and the double line starts at the sheet's
    // top.
    p.drawLine(QPointF(s.marginX, s.sheet.top() + s.bandHeight), QPointF(s.marginX, s.sheet.bottom()));
    p.drawLine(QPointF(s.marginX + 3.5, s.sheet.top() + s.bandHeight), QPointF(s.marginX + 3.5, s.sheet.bottom()));
  }
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(s.border, 2.5));
  p.drawRoundedRect(s.sheet, 10, 10);
  p.setPen(QPen(s.border.lighter(150), 1));
  p.drawRoundedRect(s.sheet.adjusted(5, 5, -5, -5), 7, 7);
  switch (s.deco) {
    case Deco::Holes: break;  // the ring's hole is a piece of its own
    case Deco::Ribbon: {
      const double x = s.sheet.right() - 26;
      QLinearGradient g(QPointF(x - 7, 0), QPointF(x + 7, 0));
      g.setColorAt(0, QColor(150, 20, 40));
      g.setColorAt(0.5, QColor(220, 50, 70));
      g.setColorAt(1, QColor(140, 20, 36));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawPath([&] {
        QPainterPath r;
        r.moveTo(x - 7, s.sheet.top() - 6);
        r.lineTo(x + 7, s.sheet.top() - 6);
        r.lineTo(x + 7, s.sheet.bottom() - 8);
        // The middle point is 8 pixels higher than the two corners, which cuts the ribbon's end
        // into a swallowtail.
        r.lineTo(x, s.sheet.bottom() - 16);
        r.lineTo(x - 7, s.sheet.bottom() - 8);
        r.closeSubpath();
        return r;
      }());
      break;
    }
    case Deco::Binding: {
      // Staples 22 long, one every 110 pixels: six on the planner's sheet. The light line one
      // pixel higher is the gleam on the metal.
      for (double x = s.sheet.left() + 40; x < s.sheet.right() - 30; x += 110) {
        p.setPen(QPen(QColor(90, 90, 96), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x, s.sheet.top() + 9), QPointF(x + 22, s.sheet.top() + 9));
        p.setPen(QPen(QColor(230, 230, 236), 1.2));
        p.drawLine(QPointF(x, s.sheet.top() + 8), QPointF(x + 22, s.sheet.top() + 8));
      }
      break;
    }
    case Deco::Spiral: {
      for (double x = s.sheet.left() + 16; x < s.sheet.right() - 10; x += 22) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        // The hole goes first so that the wire, from 12 above to 10 below the sheet's top edge,
        // passes over it.
        p.drawEllipse(QPointF(x + 3, s.sheet.top() + 8), 3.2, 3.2);
        RingArc(p, QRectF(x - 3, s.sheet.top() - 12, 9, 22), 200, 300, 3);
      }
      break;
    }
  }
  return img;
}

struct PieceAt {
  const char* file;
  QRect rect;
};

// The folder must end in a slash, since the file name is simply appended.
void EmitSheet(Output& out, const std::string& folder, const Sheet& s, std::initializer_list<PieceAt> pieces) {
  for (const PieceAt& pc : pieces) out.bmp(folder + pc.file, SheetPiece(s, pc.rect));
}

// The ring's way back into the address book's page: its upper right quarter over the paper,
// into a punched hole.
QImage AdBookHole(const Sheet& s) {
  // Fills the left column, x 135 to 185, from y = 314 to 352, where the piece LeftSide.bmp begins.
  const QRect piece(135, kH / 2 - 19, 50, 38);
  QImage img = SheetPiece(s, piece);
  QPainter p(&img);
  Prepare(p);
  p.translate(-piece.left(), -piece.top());
  // Height of the ring's centre, 333.5: a ring tile placed with its top at kH / 2 - 25, plus the
  // 25.5 that RingTile uses inside the tile.
  const double cy = kH / 2 - 25 + 25.5;
  QRadialGradient hole(QPointF(177, cy), 8);
  hole.setColorAt(0, QColor(30, 24, 20));
  hole.setColorAt(0.8, QColor(60, 50, 40));
  hole.setColorAt(1, QColor(140, 130, 110));
  p.setPen(QPen(QColor(120, 110, 90), 1));
  p.setBrush(hole);
  // The ring's box ends at x = 178, so the arc comes down inside this hole, which spans 168.5 to
  // 183.5.
  p.drawEllipse(QPointF(176, cy), 7.5, 9);
  RingArc(p, QRectF(136 - 42, cy - 15, 84, 30), 0, 90, 7);
  return img;
}

}  // namespace

void MakeBinderPictures(Output& out) {
  const std::string bk = "Elements/BMPs/BkgdPics/";
  out.bmp(bk + "top_left_corner.bmp", Cover(QRect(0, 56, 135, 72), kH, -1));
  out.bmp(bk + "ring_tile.bmp", RingTile());
  out.bmp(bk + "spine_tile.bmp", Cover(QRect(0, 179, 135, 188), kH, -1));
  out.bmp(bk + "bottom_left_corner.bmp", Cover(QRect(0, kH - 70, 135, 70), kH, -1));
  out.bmp(bk + "bottom edge_tile.bmp", Cover(QRect(135, kH - 70, kW - 311, 70), kH, -1));
  out.bmp(bk + "bottom rt corner.bmp", Cover(QRect(kW - 177, kH - 70, 177, 70), kH, -1));
  // Below the tabs only in a taller window: drawn as if the cover went on downwards.
  out.bmp(bk + "right edge_tile.bmp", Cover(QRect(kW - 177, 652, 177, 64), 900, -1));
  out.bmp(bk + "top_right_Corner.bmp", Cover(QRect(kW - 176, 56, 176, 98), kH, -1));
  out.bmp(bk + "top_edge_tile.bmp", Cover(QRect(135, 56, kW - 311, 72), kH, -1));
  out.bmp(bk + "page_tile.bmp", PageTile());
  out.bmp(bk + "clasp_tile.bmp", ClaspTile());
  const char* tabFiles[4] = {"tab_cutup_calendar.bmp", "tab_cutup_planner.bmp", "tab_cutup_addressbook.bmp",
                             "tab_cutup_journal.bmp"};
  // All four share one rectangle, from the top right corner's end at y = 154 down to 652, so
  // changing the view swaps one picture for another in place.
  for (int i = 0; i < 4; ++i) out.bmp(bk + tabFiles[i], Cover(QRect(kW - 176, 154, 176, 498), kH, i));

  // Address book: an index card, blue band on top, the ring's hole at the middle ring.
  {
    Sheet s;
    s.frame = QRect(135, 110, kW - 312, kH - 160);
    s.sheet = QRectF(139.5, 112.5, 632, 498);
    s.paper = QColor(252, 252, 246);
    s.border = QColor(48, 78, 140);
    s.band = QColor(92, 132, 204);
    s.bandHeight = 18;
    s.rule = QColor(150, 186, 232);
    s.ruleStep = 24;
    s.rules = QRectF(185, 131, kW - 450, kH - 225);
    s.margin = QColor(220, 90, 90);
    s.marginX = 176;
    s.deco = Deco::Holes;
    const int H = kH, W = kW;
    EmitSheet(out, "Elements/BMPs/AdBook/", s,
              {{"TopLeft.bmp", QRect(135, 110, 50, 59)},
               {"LeftSide.bmp", QRect(135, H / 2 + 19, 50, (H - 291) / 2 + 25)},
               {"BottomLeft.bmp", QRect(135, H - 102, 50, 52)},
               {"BottomSide.bmp", QRect(185, H - 92, W - 450, 42)},
               {"BottomRight.bmp", QRect(W - 265, H - 135, 88, 85)},
               {"RightSide.bmp", QRect(W - 265, 195, 88, H - 330)},
               {"TopRight.bmp", QRect(W - 265, 110, 88, 85)},
               {"TopSide.bmp", QRect(185, 110, W - 450, 21)},
               {"Page.bmp", QRect(185, 131, W - 450, H - 225)}});
    out.bmp("Elements/BMPs/AdBook/Hole9.bmp", AdBookHole(s));
  }
  // Journal: a lavender diary page with a ribbon.
  {
    // Columns start at 135, 185 and 726 and end at 776; rows start at 122, 167 and 551 and end at
    // 596, the top page's bottom. Changing X or a row height means changing the neighbours too.
    const int H = kH, X = kW - 411;
    Sheet s;
    s.sheet = QRectF(139.5, 124.5, 632, 468);
    s.paper = QColor(240, 236, 252);
    s.border = QColor(120, 96, 170);
    // Clear colour, so SheetPiece draws no band and no line beneath it.
    s.band = QColor(0, 0, 0, 0);
    s.rule = QColor(196, 184, 232);
    s.ruleStep = 22;
    s.rules = QRectF(185, 167, X, H - 282);
    s.margin = QColor(170, 120, 200);
    s.marginX = 178;
    s.deco = Deco::Ribbon;
    EmitSheet(out, "Elements/BMPs/Journal/", s,
              {{"TopLeft.bmp", QRect(135, 122, 50, 45)},
               {"SideLeft.bmp", QRect(135, 167, 50, H - 282)},
               {"BottomLeft.bmp", QRect(135, H - 115, 50, 45)},
               {"SideTop.bmp", QRect(185, 122, X, 45)},
               {"Center.bmp", QRect(185, 167, X, H - 282)},
               {"SideBottom.bmp", QRect(185, H - 115, X, 45)},
               {"TopRight.bmp", QRect(X + 185, 122, 50, 45)},
               {"SideRightbmp.bmp", QRect(X + 185, 167, 50, H - 282)},
               {"BottomRight.bmp", QRect(X + 185, H - 115, 50, 45)}});
  }
  // Planner: a yellow legal pad under a stapled binding.
  {
    // The middle piece is 551 by 364, which puts the last column at 731 and the last row at 544.
    // The band ends at 160.5, inside the top row.
    const int P = kW - 401, Q = kH - 302;
    Sheet s;
    s.sheet = QRectF(139.5, 130.5, 632, 462);
    s.paper = QColor(252, 240, 164);
    s.border = QColor(150, 110, 40);
    s.band = QColor(168, 52, 42);
    s.bandHeight = 30;
    s.rule = QColor(130, 168, 220);
    s.ruleStep = 24;
    s.rules = QRectF(180, 180, P, Q);
    s.margin = QColor(220, 80, 80);
    s.marginX = 172;
    s.deco = Deco::Binding;
    EmitSheet(out, "Elements/BMPs/Planner/PlannerBkgd/", s,
              {{"TopLeft.bmp", QRect(135, 128, 45, 52)},
               {"SideLeft.bmp", QRect(135, 180, 45, Q)},
               {"BottomLeft.bmp", QRect(135, Q + 180, 45, 52)},
               {"SideTop.bmp", QRect(180, 128, P, 52)},
               {"Middle.bmp", QRect(180, 180, P, Q)},
               {"SideBottom.bmp", QRect(180, Q + 180, P, 52)},
               {"TopRight.bmp", QRect(P + 180, 128, 45, 52)},
               {"SideRight.bmp", QRect(P + 180, 180, 45, Q)},
               {"BottomRight.bmp", QRect(P + 180, Q + 180, 45, 52)}});
  }
  // Calendar: a wall calendar's sheet hanging from its spiral.
  {
    // The middle piece is 475 wide and 387 high, with the last column at 693 and the last row at
    // 543. The band ends at 155.5, just above the middle row's start at 156.
    const int A = kH - 279, B = kW - 477;
    Sheet s;
    s.sheet = QRectF(139.5, 141.5, 632, 451);
    s.paper = QColor(236, 246, 232);
    s.border = QColor(70, 130, 80);
    s.band = QColor(96, 160, 104);
    s.bandHeight = 14;
    s.rule = QColor(200, 226, 204);
    s.ruleStep = 32;
    s.rules = QRectF(218, 156, B, A);
    // Clear, so no margin lines are drawn and marginX is not needed.
    s.margin = QColor(0, 0, 0, 0);
    s.deco = Deco::Spiral;
    EmitSheet(out, "Elements/BMPs/Calendar/BackGrnd/", s,
              {{"TopLeft.bmp", QRect(135, 128, 83, 28)},
               {"LeftSide.bmp", QRect(135, 156, 83, A)},
               {"BottomLeft.bmp", QRect(135, A + 156, 83, 53)},
               {"TopSide.bmp", QRect(218, 128, B, 28)},
               {"Middle.bmp", QRect(218, 156, B, A)},
               {"BttomSide.bmp", QRect(218, A + 156, B, 53)},
               {"TopRight.bmp", QRect(B + 218, 128, 83, 28)},
               {"RightSide.bmp", QRect(B + 218, 156, 83, A)},
               {"BottomRght.bmp", QRect(B + 218, A + 156, 83, 53)}});
  }
}

}  // namespace mkmedia
