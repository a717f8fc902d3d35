// The reminder list's pictures, kept with its template: the mark of the calendar's days that
// have a task, and the faces of its Save, Revert and Reminder buttons.
#include <QPainter>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_art.h"

namespace mkmedia {
namespace {

// The picture buttons' own grey is behind the glyph.
const QColor kButtonBack(192, 192, 192);

QImage ButtonFace(Glyph g, QColor fill, QColor accent) {
  QImage img = NewImage(32, 32, kButtonBack);
  QPainter p(&img);
  Prepare(p);
  GlyphStyle s;
  s.fill = fill;
  s.accent = accent;
  s.line = QColor(30, 30, 34);
  s.lineWidth = 6;
  DrawGlyph(p, g, QRectF(2, 2, 28, 28), s);
  return img;
}

// A small bell in the corner of a day cell, on the calendar's white.
QImage DayMark() {
  QImage img = NewImage(12, 12, QColor(255, 255, 255));
  QPainter p(&img);
  Prepare(p);
  GlyphStyle s;
  s.fill = QColor(255, 196, 0);
  s.accent = QColor(210, 40, 30);
  s.line = QColor(90, 50, 0);
  s.lineWidth = 8;
  DrawGlyph(p, Glyph::Bell, QRectF(0, 0, 12, 12), s);
  return img;
}

}  // namespace

void MakeReminderPictures(Output& out) {
  const std::string res = "res/planner/";
  out.bmp(res + "bitmaps/reminder_day.bmp", DayMark());
  out.bmp(res + "rmndlist/save.bmp", ButtonFace(Glyph::Disk, QColor(70, 120, 200), QColor(240, 240, 240)));
  out.bmp(res + "rmndlist/revert.bmp", ButtonFace(Glyph::ArrowLeft, QColor(240, 170, 40), QColor(120, 60, 10)));
  out.bmp(res + "rmndlist/reminder.bmp", ButtonFace(Glyph::Bell, QColor(255, 200, 40), QColor(200, 60, 40)));
}

}  // namespace mkmedia
