// The month calendar. One selected date, read and written as text "%d%s%s" (24: year, then the
// month and the day as two digits) or as month, day and year (28, 29, 30); years 0 to 9999 of
// the Gregorian calendar. Every setting of the selected date, by the user or the program, raises
// event 1, even one to the date it already had; when the date moves to another month, event 4
// comes first and the day cells' settings of the old month are cleared. Both pass seven shorts by reference: the old month,
// day and year, the new month, day and year, and 1 for the user's doing (0 the program's).
// A double click on a day (or Enter) raises event 2 with its month, day and year.
//
// Day cells: 42 chooses which cell the cell properties address (8 the selected day's, any
// other value the day numbered by 43); 40 colours it, 56 gives it a picture, 83 a text (shown
// below the day number while 93 is TRUE), 57 and 59 are kept. 52 and 53, indexed, name the
// days (1 Sunday .. 7) and months (1 .. 12); method 1005 gives the weekday of a date text
// (1 for Sunday, 0 for no date), 1001 whether a text is a date the calendar can show.
#include <QDate>
#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <array>

#include "platform/ocx/src/ocx_control.h"
#include "platform/crt/crt_time.h"
#include "ocx_ids.h"

namespace ocx {
namespace {

// Keeps one selected date and draws its month as six weeks of seven cells, with the neighbouring
// months' days in grey. Property puts, mouse clicks and keys each work out a new date and hand it
// to SetDate, which stores it, clears the day cells when the month changes, asks for a repaint and
// raises the events. Painting and hit testing share the same rectangle functions, so a click finds
// the day that was drawn under it. An event handler may destroy the control, so the code that
// raises an event must not touch members afterwards unless the result allows it.
const char kClsid[] = "{4DBFB8C0-9EF9-11D0-8BC4-00AA00B42B7C}";

const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
  static const int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range gets 31 instead of an index outside the table.
  if (m < 1 || m > 12) return 31;
  return m == 2 && IsLeap(y) ? 29 : n[m - 1];
}

// Days since 1 January of year 0.
long DayNumber(int y, int m, int d) {
  // Counts the leap years before y, year 0 included: for 2000 it is 500 - 20 + 5 = 485, for year 0
  // it is 0. QDate has no year 0, so it cannot stand in for this arithmetic.
  long leapsBefore = (y + 3) / 4 - (y + 99) / 100 + (y + 399) / 400;
  long days = 365L * y + leapsBefore;
  for (int i = 1; i < m; ++i) days += DaysIn(y, i);
  return days + d - 1;
}

// 0 for Sunday; 1 January of year 0 was a Saturday.
int WeekdayIndex(int y, int m, int d) { return int((DayNumber(y, m, d) + 6) % 7); }

struct Date {
  int year = 2000, month = 1, day = 1;
  bool operator==(const Date& o) const { return year == o.year && month == o.month && day == o.day; }
  bool operator!=(const Date& o) const { return !(*this == o); }
};

// Reads from the right, two digits for the day and two for the month, and takes the one to four
// digits left over as the year. The year is taken literally: "990315" is 15 March of the year 99.
// "20000229" passes and "19000229" fails, as 1900 was no leap year. On failure out is left
// untouched.
bool ParseDateText(const QString& text, Date* out) {
  QString t = text.trimmed();
  if (t.size() < 5 || t.size() > 8) return false;
  for (QChar c : t)
    if (!c.isDigit()) return false;
  Date d;
  d.day = t.right(2).toInt();
  d.month = t.mid(t.size() - 4, 2).toInt();
  d.year = t.left(t.size() - 4).toInt();
  if (d.month < 1 || d.month > 12 || d.year < 0 || d.year > 9999) return false;
  if (d.day < 1 || d.day > DaysIn(d.year, d.month)) return false;
  *out = d;
  return true;
}

QString DateText(const Date& d) {
  // The year is not padded, so the year 99 gives six digits. ParseDateText reads that back to the
  // same date because it counts from the right.
  return QString::number(d.year) + QStringLiteral("%1").arg(d.month, 2, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(d.day, 2, 10, QLatin1Char('0'));
}

Date Today() {
  // The current time comes from crt::time and is turned into a date in local time, so the day
  // changes at local midnight.
  QDate t = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(crt::time())).date();
  Date d;
  d.year = t.year();
  d.month = t.month();
  d.day = t.day();
  return d;
}

// An invalid colour means the cell has none: it is not filled, and reads back as white. The text
// may hold several lines separated by newlines.
struct DayCell {
  QColor color;
  PictureRef picture;
  QString text;
  bool showText = true;
  long v57 = 0, v59 = 0;
};

class Calendar : public Control {
 public:
  // Starts on today's date by setting sel_ directly, so creating the control raises no event.
  Calendar(HWND hwnd, QWidget* parent) : Control(hwnd, parent), sel_(Today()) {}

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    bool put = IsPut(flags), get = IsGet(flags);
    if (put && count < 1) return DISP_E_BADVARTYPE;
    const int v = count - 1;
    if (IsMethod(flags)) {
      Date d;
      // The methods take their date text as the first argument and do not touch the selected date.
      bool ok = ParseDateText(ArgText(args, count, 0), &d);
      if (id == ocx_calendar::IS_DATE) {
        SetShort(result, ok ? 1 : 0);
        return S_OK;
      }
      if (id == ocx_calendar::WEEKDAY) {
        SetShort(result, ok ? WeekdayIndex(d.year, d.month, d.day) + 1 : 0);
        return S_OK;
      }
      return DISP_E_MEMBERNOTFOUND;
    }
    // Target returns a cell in every case, if need be the scratch one, so a put for a day out of
    // range succeeds without showing anything.
    DayCell* cell = Target();
    switch (id) {
      case ocx_calendar::DATE_TEXT:
        if (put) {
          Date d;
          // A text that is no date is ignored: the selection stays, no event is raised, and the
          // caller still gets S_OK.
          if (ParseDateText(ArgText(args, count, v), &d)) SetDate(d, false);
        } else if (get) {
          SetText(result, DateText(sel_));
        }
        return S_OK;
      case ocx_calendar::MONTH:
        if (put) {
          Date d = sel_;
          d.month = int(std::clamp<long>(ArgLong(args, count, v), 1, 12));
          // Shortens the day to the new month: 31 March put to month 2 of 2023 becomes 28
          // February. Each put acts at once, so their order counts. From 10 February 2023, day 31
          // and then month 3 gives 28 March, but month 3 and then day 31 gives 31 March.
          d.day = std::min(d.day, DaysIn(d.year, d.month));
          SetDate(d, false);
        } else if (get) {
          SetShort(result, sel_.month);
        }
        return S_OK;
      case ocx_calendar::DAY:
        if (put) {
          Date d = sel_;
          d.day = int(std::clamp<long>(ArgLong(args, count, v), 1, DaysIn(d.year, d.month)));
          SetDate(d, false);
        } else if (get) {
          SetShort(result, sel_.day);
        }
        return S_OK;
      case ocx_calendar::YEAR:
        if (put) {
          Date d = sel_;
          d.year = int(std::clamp<long>(ArgLong(args, count, v), 0, 9999));
          // Needed for 29 February: moving it from 2024 to 2023 gives 28 February.
          d.day = std::min(d.day, DaysIn(d.year, d.month));
          SetDate(d, false);
        } else if (get) {
          SetShort(result, sel_.year);
        }
        return S_OK;
      case ocx_calendar::CELL_MODE:
        if (put) cellMode_ = ArgLong(args, count, v);
        if (get) SetLong(result, cellMode_);
        return S_OK;
      case ocx_calendar::CELL_DAY:
        // Stored as given; Target checks the range each time a cell property is used.
        if (put) cellDay_ = int(ArgLong(args, count, v));
        if (get) SetShort(result, cellDay_);
        return S_OK;
      case ocx_calendar::CELL_COLOR:
        if (put && cell) cell->color = ToColor(ArgLong(args, count, v));
        if (get) SetLong(result, cell && cell->color.isValid() ? FromColor(cell->color) : 0xFFFFFF);
        update();
        return S_OK;
      case ocx_calendar::CELL_PICTURE:
        if (put && cell) cell->picture.reset(ArgDispatch(args, count, v));
        if (get) SetDispatch(result, cell ? cell->picture.get() : nullptr);
        update();
        return S_OK;
      case ocx_calendar::CELL_TEXT:
        if (put && cell) cell->text = ArgText(args, count, v);
        if (get) SetText(result, cell ? cell->text : QString());
        update();
        return S_OK;
      case ocx_calendar::CELL_SHOW_TEXT:
        if (put && cell) cell->showText = ArgLong(args, count, v) != 0;
        if (get) SetBool(result, cell && cell->showText);
        update();
        return S_OK;
      case ocx_calendar::CELL_VALUE_57:
        if (put && cell) cell->v57 = ArgLong(args, count, v);
        if (get) SetLong(result, cell ? cell->v57 : 0);
        return S_OK;
      case ocx_calendar::CELL_VALUE_59:
        if (put && cell) cell->v59 = ArgLong(args, count, v);
        if (get) SetLong(result, cell ? cell->v59 : 0);
        return S_OK;
      case ocx_calendar::DAY_NAME:
        if (get) {
          // The index is the first argument. One out of range gives an empty text, and a put goes
          // on to the base class.
          long i = ArgLong(args, count, 0);
          SetText(result, i >= 1 && i <= 7 ? QString::fromLatin1(kDays[i - 1]) : QString());
          return S_OK;
        }
        break;
      case ocx_calendar::MONTH_NAME:
        if (get) {
          long i = ArgLong(args, count, 0);
          SetText(result, i >= 1 && i <= 12 ? QString::fromLatin1(kMonths[i - 1]) : QString());
          return S_OK;
        }
        break;
      default:
        break;
    }
    return Control::Invoke(id, flags, args, count, result);
  }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
      case WM_GETDLGCODE:
        // Makes a dialog pass the arrow keys on as WM_KEYDOWN instead of using them to move the
        // focus between its controls.
        return DLGC_WANTARROWS;
      case WM_LBUTTONDOWN: {
        TakeFocus();
        Date d;
        int arrow = ArrowAt(pt);
        if (arrow) {
          SetDate(MonthsLater(sel_, arrow), true);
        } else if (DateAt(pt, &d)) {
          SetDate(d, true);
        }
        return 0;
      }
      case WM_LBUTTONDBLCLK: {
        TakeFocus();
        Date d;
        int arrow = ArrowAt(pt);
        if (arrow) {
          SetDate(MonthsLater(sel_, arrow), true);
        } else if (DateAt(pt, &d)) {
          // When a handler of the date events has destroyed the control, Choose would read freed
          // memory, hence the early return.
          if (!SetDate(d, true)) return 0;
          Choose();
        }
        return 0;
      }
      case WM_KEYDOWN: {
        switch (wp) {
          // The steps run across month and year ends: Left on 1 March selects the last day of
          // February, which counts as a change of month and clears the cells. Enter raises the
          // choice without setting the date again.
          case VK_LEFT: SetDate(DaysLater(sel_, -1), true); return 0;
          case VK_RIGHT: SetDate(DaysLater(sel_, 1), true); return 0;
          case VK_UP: SetDate(DaysLater(sel_, -7), true); return 0;
          case VK_DOWN: SetDate(DaysLater(sel_, 7), true); return 0;
          case VK_PRIOR: SetDate(MonthsLater(sel_, -1), true); return 0;
          case VK_NEXT: SetDate(MonthsLater(sel_, 1), true); return 0;
          case VK_RETURN: Choose(); return 0;
          default: break;
        }
        break;
      }
      default:
        break;
    }
    return Control::WndProc(msg, wp, lp);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect all = rect();
    p.fillRect(all, QColor(255, 255, 255));
    QFont font = TextFont(0);
    QFont bold = TextFont(0, true);
    // title with the arrows
    QRect title = TitleRect();
    p.fillRect(title, QColor(72, 92, 128));
    p.setPen(QColor(255, 255, 255));
    QFont big = bold;
    // A QFont has its size in points or in pixels and reports -1 for the other, so the title is
    // enlarged by a fifth in whichever unit is set.
    if (bold.pointSizeF() > 0)
      big.setPointSizeF(bold.pointSizeF() * 1.2);
    else if (bold.pixelSize() > 0)
      big.setPixelSize(bold.pixelSize() * 6 / 5);
    p.setFont(big);
    p.drawText(title, Qt::AlignCenter,
               QStringLiteral("%1 %2").arg(QString::fromLatin1(kMonths[sel_.month - 1])).arg(sel_.year));
    for (int side : {-1, 1}) {
      QRect a = ArrowRect(side);
      QPolygon tri;
      int cx = a.center().x(), cy = a.center().y(), s = std::max(3, a.height() / 4);
      if (side < 0)
        tri << QPoint(cx + s / 2, cy - s) << QPoint(cx + s / 2, cy + s) << QPoint(cx - s, cy);
      else
        tri << QPoint(cx - s / 2, cy - s) << QPoint(cx - s / 2, cy + s) << QPoint(cx + s, cy);
      p.setBrush(QColor(255, 255, 255));
      p.setPen(Qt::NoPen);
      p.drawPolygon(tri);
    }
    // day names
    QRect names = NamesRect();
    p.fillRect(names, QColor(226, 221, 206));
    p.setFont(bold);
    p.setPen(QColor(60, 52, 40));
    for (int c = 0; c < 7; ++c) {
      QRect r = CellRect(0, c);
      p.drawText(QRect(r.left(), names.top(), r.width(), names.height()), Qt::AlignCenter,
                 QString::fromLatin1(kDays[c]).left(3));
    }
    // the days
    int first = WeekdayIndex(sel_.year, sel_.month, 1);
    int days = DaysIn(sel_.year, sel_.month);
    // Taken from the first of the month, and just for the length of the month before. In January
    // of year 0 it stays in January, whose 31 days are also those of a December.
    Date prev = MonthsLater(Date{sel_.year, sel_.month, 1}, -1);
    int prevDays = DaysIn(prev.year, prev.month);
    QFontMetrics fm(font);
    for (int i = 0; i < 42; ++i) {
      QRect r = CellRect(i / 7, i % 7);
      // Numbers the cells from the first of the month; values below 1 or above days belong to the
      // neighbours. March 2024 starts on a Friday, so first is 5: cell 0 has day -4 and shows 29 -
      // 4 = 25, cell 5 shows 1, and cell 36 has day 32 and shows 1 again.
      int day = i - first + 1;
      bool inMonth = day >= 1 && day <= days;
      int shown = inMonth ? day : (day < 1 ? prevDays + day : day - days);
      if (inMonth) {
        const DayCell& cell = cells_[size_t(day)];
        if (cell.color.isValid()) p.fillRect(r, cell.color);
        if (!cell.picture.empty()) {
          QSize s = cell.picture.image().size();
          // The picture has the right half and the lower two thirds of the cell, which keeps it
          // clear of the day number. A larger one is shrunk in proportion, a smaller one sits in
          // the bottom right corner.
          QRect room = r.adjusted(r.width() / 2, r.height() / 3, -2, -2);
          if (s.width() > room.width() || s.height() > room.height()) s.scale(room.size(), Qt::KeepAspectRatio);
          QRect target(QPoint(0, 0), s);
          target.moveBottomRight(room.bottomRight());
          p.drawImage(target, cell.picture.image());
        }
      }
      p.setPen(QColor(214, 208, 192));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      bool selected = inMonth && day == sel_.day;
      p.setFont(selected ? bold : font);
      p.setPen(inMonth ? QColor(0, 0, 0) : QColor(170, 166, 156));
      QRect textRect = r.adjusted(3, 1, -3, -1);
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::number(shown));
      if (inMonth) {
        const DayCell& cell = cells_[size_t(day)];
        if (cell.showText && !cell.text.isEmpty()) {
          p.setFont(font);
          p.setPen(QColor(40, 40, 96));
          QStringList lines = cell.text.split(QLatin1Char('\n'));
          int y = textRect.top();
          for (int k = 0; k < lines.size() && y < r.bottom(); ++k, y += fm.height()) {
            // The first line starts behind the day number, the following ones at the left edge
            // below it. The loop ends with the first line that would start at or below the cell's
            // bottom.
            int indent = k == 0 ? fm.horizontalAdvance(QString::number(shown)) + 4 : 0;
            p.drawText(QRect(textRect.left() + indent, y, textRect.width() - indent, fm.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[k]);
          }
        }
      }
      if (selected) {
        p.setPen(QPen(QColor(40, 64, 150), 2));
        p.drawRect(r.adjusted(1, 1, -2, -2));
      }
    }
    p.setPen(QColor(120, 112, 96));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0, 0, -1, -1));
  }

 private:
  // Goes a day at a time and carries into months and years: 3 March 2023 less 7 days reaches 28
  // February after three steps and ends on 24 February. Past either end of the range it stops at 1
  // January of year 0 or 31 December 9999.
  static Date DaysLater(Date d, int n) {
    while (n > 0) {
      if (++d.day > DaysIn(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
          d.month = 1;
          if (++d.year > 9999) return Date{9999, 12, 31};
        }
      }
      --n;
    }
    while (n < 0) {
      if (--d.day < 1) {
        if (--d.month < 1) {
          d.month = 12;
          if (--d.year < 0) return Date{0, 1, 1};
        }
        // Comes after the month and year have been carried, since the length needed is that of the
        // month just entered.
        d.day = DaysIn(d.year, d.month);
      }
      ++n;
    }
    return d;
  }

  static Date MonthsLater(Date d, int n) {
    // Counts months from January of year 0: 31 January 2023 plus one is 24277, which divides back
    // into year 2023 and month 2, and the day is cut to 28. The clamp to 0..119999 keeps the
    // remainder from going negative.
    int m = d.year * 12 + (d.month - 1) + n;
    m = std::clamp(m, 0, 9999 * 12 + 11);
    d.year = m / 12;
    d.month = m % 12 + 1;
    d.day = std::min(d.day, DaysIn(d.year, d.month));
    return d;
  }

  DayCell* Target() {
    // Days up to 31 are accepted whatever the month's length; a setting for day 31 in April is
    // stored but not drawn. In mode 8 the cell follows the selection.
    int day = cellMode_ == 8 ? sel_.day : cellDay_;
    if (day < 1 || day > 31) return &scratch_;  // day 0 and the like: kept nowhere
    return &cells_[size_t(day)];
  }

  // Every setting of the date raises event 1, also one that leaves it as it was (pages load
  // their day from that event); FALSE when a handler destroyed the control.
  bool SetDate(const Date& d, bool byUser) {
    Date old = sel_;
    sel_ = d;
    bool newMonth = old.year != d.year || old.month != d.month;
    // Cleared before the events, so that a handler can fill in the cells of the new month and they
    // stay.
    if (newMonth) cells_ = std::array<DayCell, 32>();
    update();
    // When the handler of the month event destroyed the control, event 1 is left out, as Raise
    // would read sel_ from a dead object.
    if (newMonth && !Raise(ocx_calendar::EV_MONTH_CHANGED, old, byUser)) return false;
    return Raise(ocx_calendar::EV_DATE_SET, old, byUser);
  }

  bool Raise(DISPID event, const Date& old, bool byUser) {
    // The new date is read from sel_ at this moment. If a handler of the month event sets another
    // date, the event 1 that follows carries that later date together with the outer old one. What
    // a handler writes through the references is dropped, as v is not read after Fire.
    SHORT v[7] = {SHORT(old.month), SHORT(old.day), SHORT(old.year), SHORT(sel_.month),
                  SHORT(sel_.day),  SHORT(sel_.year), SHORT(byUser ? 1 : 0)};
    VARIANT a[7];
    for (int i = 0; i < 7; ++i) {
      VariantInit(&a[i]);
      a[i].vt = VT_I2 | VT_BYREF;
      a[i].piVal = &v[i];
    }
    return Fire(event, a, 7);
  }

  // Reports the selection as it stands and ignores the result of Fire, so callers must return
  // straight after it.
  void Choose() {
    SHORT v[3] = {SHORT(sel_.month), SHORT(sel_.day), SHORT(sel_.year)};
    VARIANT a[3];
    for (int i = 0; i < 3; ++i) {
      VariantInit(&a[i]);
      a[i].vt = VT_I2 | VT_BYREF;
      a[i].piVal = &v[i];
    }
    Fire(ocx_calendar::EV_CHOSEN, a, 3);
  }

  // The rows below build on this height, and both painting and hit testing ask for it anew, so a
  // change of font moves them together.
  int TitleHeight() const { return QFontMetrics(TextFont(0, true)).height() + 10; }
  QRect TitleRect() const { return QRect(0, 0, width(), TitleHeight()); }
  QRect ArrowRect(int side) const {
    int h = TitleHeight();
    return side < 0 ? QRect(2, 0, h, h) : QRect(width() - h - 2, 0, h, h);
  }
  QRect NamesRect() const { return QRect(0, TitleHeight(), width(), QFontMetrics(TextFont(0, true)).height() + 4); }
  QRect CellRect(int row, int col) const {
    QRect names = NamesRect();
    int top = names.bottom() + 1;
    // At least one pixel for each of the six rows, even in a window too low for them.
    int h = std::max(6, height() - top);
    // Multiplying before dividing makes each cell end where the next begins and spreads the spare
    // pixels: a width of 100 gives edges at 0, 14, 28, 42, 57, 71, 85 and 100.
    int x0 = col * width() / 7, x1 = (col + 1) * width() / 7;
    int y0 = top + row * h / 6, y1 = top + (row + 1) * h / 6;
    return QRect(x0, y0, x1 - x0, y1 - y0);
  }

  int ArrowAt(POINT pt) const {
    QPoint q(pt.x, pt.y);
    if (ArrowRect(-1).contains(q)) return -1;
    if (ArrowRect(1).contains(q)) return 1;
    return 0;
  }

  bool DateAt(POINT pt, Date* out) const {
    QPoint q(pt.x, pt.y);
    // Uses the same first as the painting, so cell i lies i - first days from the first of the
    // month: in March 2024 cell 0 is five days before the 1st, 25 February. At the ends of the
    // range, cells beyond them give the first or last date.
    int first = WeekdayIndex(sel_.year, sel_.month, 1);
    for (int i = 0; i < 42; ++i) {
      if (!CellRect(i / 7, i % 7).contains(q)) continue;
      *out = DaysLater(Date{sel_.year, sel_.month, 1}, i - first);
      return true;
    }
    return false;
  }

  Date sel_;
  // Indexed by the day number itself, so entry 0 is not used.
  std::array<DayCell, 32> cells_;
  // Shared by the day numbers outside 1 to 31. It can be read back, but it is not painted, and a
  // change of month does not clear it.
  DayCell scratch_;
  long cellMode_ = 6;
  // Until a program puts a day or mode 8, the cell properties go to scratch_, as 0 is no day.
  int cellDay_ = 0;
};

Control* Make(HWND hwnd, QWidget* parent) { return new Calendar(hwnd, parent); }

}  // namespace

void RegisterCalendar() { RegisterControl(kClsid, "PlovMonthCalendar", Make, IDC_ARROW); }

}  // namespace ocx
