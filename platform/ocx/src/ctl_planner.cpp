// The day planner: a time grid of one day (property 7, yyyymmdd) in slots of 30 minutes (15
// when 111 is 2), with timed items, and items of kind 1 shown as banners across the top; a
// planner that holds only banners and has no room for the grid is a one-line styled text.
//
// Items: method 155 (kind, start, end, text) adds one and returns its id, the lowest free one
// from 1; 157 removes one; 159 (after, time, mode, ...) finds the next item after the given
// id (-1 from the start) in order of start: mode 0 timed items starting at or after the time,
// 1 those starting at it, 2 those whose text holds the text, any other mode every item; 0 when
// there is none. 113 makes an item current for 109 (text), 120 and 121 (start and end as
// "yyyymmdd HHMMSS"; midnight at the end reads 000000), 53 and 54 (picture and its place, 4 on
// the right); 112 is the item the user selected (0 none). Times are written as HHMM or HHMMSS.
// A slot position counts slots from midnight; method 153 gives its time text.
//
// The user selects, creates (double click on a free slot, or the menu of a right click),
// moves (drag), resizes (drag an edge), retypes (double click, F2 or Enter, which select the
// whole text, or type on a selected item, which adds to it) and deletes (Delete) items. While an
// item's text is edited it has a caret and a selection (arrows, Home, End, with Shift, Ctrl+A),
// and Cut, Copy, Paste and Select All on a right click in the item (or WM_CUT, WM_COPY,
// WM_PASTE, Ctrl+X, C, V where the keys reach the control); 110 reads the selected part. Events, all arguments by reference unless said:
//   11 right button down (slot), then 12 (answer: 0 lets the control create an item there);
//   13 selection (id, -1 for none; 0); 14 created (id, start and end slot); 15 editing starts
//   (id, cancel); 16 delete asked (id, cancel: the item stays when set); 17 editing ends (id,
//   1 when abandoned); 18 moved and 19 resized (id, start and end slot, cancel); 20 text about
//   to be typed or pasted in place of the selection (id, the text, refuse); -605, -606, -607 mouse down, move and up with button,
//   shift state and the client x and y, by value.
#include <QClipboard>
#include <QDateTime>
#include <QDate>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/ocx/src/ocx_control.h"
#include "platform/crt/crt_time.h"
#include "ocx_ids.h"
#include "win_text.h"

namespace ocx {
namespace {

const char kClsid[] = "{5DABD745-8E38-11D0-A724-0000C0FE948C}";
// This is 86400 seconds. It is valid as an item's end, meaning midnight at the close of the day,
// but Add moves a start that reaches it back into the last slot.
const int kDay = 24 * 3600;

// Times are held as plain seconds of the one day shown, so the date is not part of an item. The
// picture and its place may be set at any time through the current item.
struct Item {
  SHORT id = 0;
  long kind = 0;
  int start = 0;  // seconds from midnight
  int end = 0;    // up to kDay
  QString text;
  PictureRef picture;
  long picturePlace = 0;
};

// "HHMM", "HHMMSS" or "yyyymmdd HHMMSS" to seconds; an end of 0 stands for midnight.
int ParseTime(const QString& text, bool isEnd) {
  // Just the part after the last space is read, so in "20240105 093000" the date is dropped and
  // "093000" remains.
  QString t = text.trimmed();
  int sp = t.lastIndexOf(QLatin1Char(' '));
  if (sp >= 0) t = t.mid(sp + 1);
  QString digits;
  for (QChar c : t)
    if (c.isDigit()) digits += c;
  // Missing digits count as 0: "0930" gives 9, 30 and 0, which is 34200 seconds. The colon in
  // "09:30" was skipped above, so it gives the same.
  int h = digits.mid(0, 2).toInt(), m = digits.mid(2, 2).toInt(), s = digits.mid(4, 2).toInt();
  // Hour 24 is let through so that "2400" can mean the end of the day. Anything beyond it, such as
  // "2430", is cut to kDay by the min below.
  h = std::clamp(h, 0, 24);
  m = std::clamp(m, 0, 59);
  s = std::clamp(s, 0, 59);
  int v = std::min(kDay, h * 3600 + m * 60 + s);
  if (isEnd && v == 0) v = kDay;
  return v;
}

class Planner : public Control {
 public:
  Planner(HWND hwnd, QWidget* parent) : Control(hwnd, parent) {
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->hide();
    // This slot serves moves of the bar by the user. Layout and SetScroll block the bar's signals
    // while they set it, so their own changes do not come back here.
    QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
      scroll_ = v;
      update();
    });
  }

  // Method calls are answered or refused before the properties are looked at. With no current
  // item, the item properties ignore a put, read as empty or 0, and still return S_OK.
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    bool put = IsPut(flags), get = IsGet(flags);
    if (put && count < 1) return DISP_E_BADVARTYPE;
    // When a property is put, the new value is the last argument.
    const int v = count - 1;
    if (IsMethod(flags)) {
      switch (id) {
        // With slots of 30 minutes, position 19 is 34200 seconds and reads as the date followed by
        // 093000.
        case ocx_planner::SLOT_TIME: SetText(result, TimeText(int(ArgLong(args, count, 0)) * SlotSeconds())); return S_OK;
        case ocx_planner::ADD_ITEM: {
          SHORT n = Add(ArgLong(args, count, 0), ArgText(args, count, 1), ArgText(args, count, 2),
                        ArgText(args, count, 3));
          SetShort(result, n);
          return S_OK;
        }
        case ocx_planner::REMOVE_ITEM: SetShort(result, Remove(SHORT(ArgLong(args, count, 0))) ? 1 : 0); return S_OK;
        case ocx_planner::FIND_ITEM:
          // A call without the first argument gets -1, which searches from the start.
          SetShort(result, Find(SHORT(ArgLong(args, count, 0, -1)), ArgText(args, count, 1), ArgLong(args, count, 2)));
          return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
      }
    }
    // The current item is remembered by id and looked up on each call, because a pointer into
    // items_ would not survive an added or removed item.
    Item* cur = ItemById(current_);
    switch (id) {
      case ocx_planner::DATE:
        // The date is stored as given and read back unchanged. DatePrefix brings it into eight
        // digits when a time is written out.
        if (put) date_ = ArgText(args, count, v);
        if (get) SetText(result, date_);
        return S_OK;
      case ocx_planner::BACK_COLOR:
        if (put) back_ = ToColor(ArgLong(args, count, v));
        if (get) SetLong(result, FromColor(back_));
        update();
        return S_OK;
      case ocx_planner::ACCENT_COLOR:
        if (put) accent_ = ToColor(ArgLong(args, count, v));
        if (get) SetLong(result, FromColor(accent_));
        update();
        return S_OK;
      case ocx_planner::ITEM_PICTURE:
        if (put && cur) cur->picture.reset(ArgDispatch(args, count, v));
        if (get) SetDispatch(result, cur ? cur->picture.get() : nullptr);
        update();
        return S_OK;
      case ocx_planner::ITEM_PICTURE_PLACE:
        if (put && cur) cur->picturePlace = ArgLong(args, count, v);
        if (get) SetLong(result, cur ? cur->picturePlace : 0);
        update();
        return S_OK;
      case ocx_planner::ITEM_TEXT:
        if (put && cur) {
          cur->text = ArgText(args, count, v);
          // A shorter text may leave the caret or the anchor beyond its end, so both are pulled
          // back while this item is being edited.
          if (cur->id == editing_) ClampCaret();
        }
        if (get) SetText(result, cur ? cur->text : QString());
        update();
        return S_OK;
      case ocx_planner::ITEM_SELECTED_TEXT:
        // The caret and anchor belong to the edited item, so any other current item reads as an
        // empty selection.
        if (get) SetText(result, cur && cur->id == editing_ ? SelectedText(*cur) : QString());
        return S_OK;
      case ocx_planner::SLOT_MODE:
        if (put) {
          slotMode_ = ArgLong(args, count, v);
          // The slot length changes the height of the whole day, so the scroll range has to be
          // worked out again before painting.
          Layout();
          update();
        } else if (get) {
          SetLong(result, slotMode_);
        }
        return S_OK;
      case ocx_planner::SELECTED_ITEM:
        // A selection set by the program raises no event 13, unlike one made through Select. An id
        // that no item has clears the selection.
        if (put) selected_ = ItemById(SHORT(ArgLong(args, count, v))) ? SHORT(ArgLong(args, count, v)) : 0;
        if (get) SetShort(result, selected_);
        update();
        return S_OK;
      case ocx_planner::CURRENT_ITEM:
        // The id is stored unchecked. Reading it gives -1 as long as no item has it, for example
        // after the current item was removed.
        if (put) current_ = SHORT(ArgLong(args, count, v));
        if (get) SetShort(result, ItemById(current_) ? current_ : -1);
        return S_OK;
      case ocx_planner::ITEM_START:
        if (put && cur) cur->start = ParseTime(ArgText(args, count, v), false);
        if (get) SetText(result, cur ? TimeText(cur->start) : QString());
        update();
        return S_OK;
      case ocx_planner::ITEM_END:
        // Here "000000" is stored as kDay, and TimeText turns that back into 000000 on reading. An
        // end at or before the start is kept as it is; Shown then gives the item one slot on the
        // grid.
        if (put && cur) cur->end = ParseTime(ArgText(args, count, v), true);
        if (get) SetText(result, cur ? TimeText(cur->end) : QString());
        update();
        return S_OK;
      case ocx_planner::FONT_SIZE:
        if (put) {
          // The size decides the row height through ItemFont and SlotHeight, so the layout must
          // follow. A size of 0 or less falls back to 9.
          fontSize_ = ArgDouble(args, count, v);
          Layout();
          update();
        } else if (get) {
          SetFloat(result, fontSize_);
        }
        return S_OK;
      default:
        return Control::Invoke(id, flags, args, count, result);
    }
  }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // These coordinates mean something for the button and move messages alone. The range tested
    // below stops short of WM_MOUSEWHEEL, whose position is in screen coordinates.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    bool mouse = msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK;
    // Once a press lands on the scroll bar, the mouse messages go to the base class until the
    // release, even with the pointer outside the bar. Otherwise dragging the bar sideways would
    // reach the items.
    if (mouse && (barPressed_ || OverBar(pt))) {
      if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) barPressed_ = true;
      if (msg == WM_LBUTTONUP) barPressed_ = false;
      return Control::WndProc(msg, wp, lp);
    }
    switch (msg) {
      case WM_GETDLGCODE:
        // While a text is edited, a dialog must not take Enter, Escape or Tab for itself, so the
        // control asks for every key.
        return editing_ ? DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS : DLGC_WANTCHARS | DLGC_WANTARROWS;
      case WM_SIZE:
        Layout();
        // The first size that leaves room for a grid scrolls to 08:00, and later sizes keep the
        // user's place. With slots of 30 minutes and rows of 18 pixels that is 16 * 18 = 288
        // pixels, before SetScroll limits it.
        if (!scrolled_ && GridHeight() > 0) {
          scrolled_ = true;
          SetScroll(8 * 3600 / SlotSeconds() * SlotHeight());
        }
        break;
      case WM_LBUTTONDOWN:
        // False means that the control went away while the event was handled, so no member may be
        // touched afterwards. The same holds for the other mouse messages that go on to act.
        if (!MouseEvent(DISPID_MOUSEDOWN, 1, wp, pt)) return 0;
        LeftDown(pt);
        return 0;
      case WM_LBUTTONDBLCLK:
        if (!MouseEvent(DISPID_MOUSEDOWN, 1, wp, pt)) return 0;
        DoubleClick(pt);
        return 0;
      case WM_MOUSEMOVE:
        if (!MouseEvent(DISPID_MOUSEMOVE, ButtonsOf(wp), wp, pt)) return 0;
        Drag(pt, (wp & MK_LBUTTON) != 0);
        return 0;
      case WM_LBUTTONUP:
        if (!MouseEvent(DISPID_MOUSEUP, 1, wp, pt)) return 0;
        Drop(pt);
        return 0;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
        if (!MouseEvent(DISPID_MOUSEDOWN, 2, wp, pt)) return 0;
        RightDown(pt);
        return 0;
      case WM_CUT:
        Cut();
        return 0;
      case WM_COPY:
        Copy();
        return 0;
      case WM_PASTE:
        Paste();
        return 0;
      case WM_RBUTTONUP:
        MouseEvent(DISPID_MOUSEUP, 2, wp, pt);
        return 0;
      case WM_CAPTURECHANGED:
        // Losing the capture abandons the drag. The item keeps its times, because a drag is a
        // preview until Drop writes it. ReleaseCapture brings this message too, which is why Drop
        // copies the drag state before it lets go.
        drag_ = DragState();
        update();
        return 0;
      case WM_MOUSEWHEEL:
        // One notch of 120 moves two slots, and turning the wheel forward goes to earlier times:
        // with rows of 18 pixels, 36 pixels up.
        SetScroll(scroll_ - short(HIWORD(wp)) / 120 * 2 * SlotHeight());
        return 0;
      case WM_SETCURSOR: {
        // For this message lp holds a hit code and not a position, so the pointer is asked for its
        // place. Returning TRUE keeps the default handling from setting the arrow again.
        POINT c;
        GetCursorPos(&c);
        ScreenToClient(hwnd(), &c);
        Hit h = HitTest(c);
        if (LOWORD(lp) == HTCLIENT && (h.zone == kTop || h.zone == kBottom)) {
          SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
          return TRUE;
        }
        break;
      }
      case WM_KEYDOWN:
        // Keys that Key does not use go on to the base class. Printable ones come back as WM_CHAR.
        if (Key(int(wp))) return 0;
        break;
      case WM_CHAR:
        Char(int(wp));
        return 0;
      case WM_KILLFOCUS:
        // Leaving the control keeps what was typed, as Enter does.
        if (editing_) EndEdit(false);
        break;
      default:
        break;
    }
    return Control::WndProc(msg, wp, lp);
  }

 protected:
  // Later steps paint over earlier ones: background, banners, hour lines, items, then the frame.
  // When the banners take the whole height, painting stops after them, without a frame.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    QRect all = rect();
    p.fillRect(all, back_);
    int band = BandHeight();
    std::vector<const Item*> banners;
    for (const Item& it : items_)
      if (it.kind == 1) banners.push_back(&it);
    if (band > 0 && !banners.empty()) {
      // HitTest divides the band in the same way and in the same order of items_, so a click finds
      // the banner drawn there. Change both together.
      int each = band / int(banners.size());
      for (size_t i = 0; i < banners.size(); ++i) {
        QRect r(0, int(i) * each, all.width(), each);
        PaintBanner(p, r, *banners[i]);
      }
    }
    if (GridHeight() <= 0) return;
    // the grid
    int top = band, slotH = SlotHeight(), slot = SlotSeconds();
    QFont labelFont = TextFont(7.5);
    p.setFont(labelFont);
    // The clip keeps rows and items that are partly scrolled away from running over the banners or
    // the scroll bar.
    p.setClipRect(QRect(0, top, BodyRight(), all.height() - top));
    int slotCount = kDay / slot;
    // The loop goes one past the last slot to draw the closing line at 24:00, which gets no label.
    for (int s = 0; s <= slotCount; ++s) {
      int y = top + s * slotH - scroll_;
      // A row whose line is just above the top edge is still drawn, because its label hangs below
      // the line and may be partly in view.
      if (y < top - slotH || y > all.height()) continue;
      // With slots of 30 minutes, slot 18 is 32400 seconds and gets the darker line and "09:00";
      // slot 17 is 30600 and gets the light one.
      bool hour = (s * slot) % 3600 == 0;
      p.setPen(hour ? QColor(200, 192, 170) : QColor(232, 226, 210));
      p.drawLine(kGutter, y, BodyRight(), y);
      if (hour && s < slotCount) {
        p.setPen(QColor(110, 100, 80));
        p.drawText(QRect(2, y + 1, kGutter - 6, slotH), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("%1:00").arg(s * slot / 3600, 2, 10, QLatin1Char('0')));
      }
    }
    p.setPen(QColor(180, 170, 148));
    p.drawLine(kGutter, top, kGutter, all.height());
    for (const Placed& pl : PlacedItems()) PaintItem(p, pl);
    p.setClipping(false);
    p.setPen(QColor(120, 112, 96));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0, 0, -1, -1));
  }

 private:
  // kTop and kBottom are the edges of a timed item that resize it, kBody the part that moves it.
  // kFree is empty grid; kNone covers the hour column.
  enum Zone { kNone, kBody, kTop, kBottom, kBanner, kFree };
  // The id is 0 where no item was hit. For a banner the slot stays 0, but for a timed item it is
  // filled as well.
  struct Hit {
    Zone zone = kNone;
    SHORT id = 0;
    int slot = 0;  // the slot under the point
  };
  // The pointer leads into items_, so a list of these must not be kept across an event or any
  // added or removed item.
  struct Placed {
    const Item* item;
    QRect rect;
  };
  // An id of 0 means no drag. A press fills this in, and moving becomes true once the pointer has
  // gone far enough; until then the item is shown at its own times.
  struct DragState {
    Zone zone = kNone;
    SHORT id = 0;
    QPoint from;
    int start = 0, end = 0;        // before
    int newStart = 0, newEnd = 0;  // now
    bool moving = false;
  };
  // Width in pixels of the hour column at the left.
  static const int kGutter = 48;

  // ---- items
  SHORT NewId() const {
    // The id of a removed item is free again and may be given to the next one. With ids 1 to 32766
    // all taken the result is 0, and Add then adds nothing.
    for (int i = 1; i < 32767; ++i)
      if (!ItemById(SHORT(i))) return SHORT(i);
    return 0;
  }

  // The pointer holds until items_ next grows or shrinks, and an event handler can cause either.
  // That is why the callers look the item up again after raising an event.
  Item* ItemById(SHORT id) {
    if (id <= 0) return nullptr;
    for (Item& it : items_)
      if (it.id == id) return &it;
    return nullptr;
  }
  const Item* ItemById(SHORT id) const { return const_cast<Planner*>(this)->ItemById(id); }

  SHORT Add(long kind, const QString& start, const QString& end, const QString& text) {
    SHORT id = NewId();
    if (!id) return 0;
    Item it;
    it.id = id;
    it.kind = kind;
    it.start = ParseTime(start, false);
    it.end = ParseTime(end, true);
    // A start at 24:00 has no room on the grid, so it goes to the last slot: 86400 - 1800 = 84600,
    // which is 23:30.
    if (it.start >= kDay) it.start = kDay - SlotSeconds();
    it.text = text;
    items_.push_back(it);
    current_ = id;
    // A new banner makes the band taller and the grid shorter, so the scroll range is set anew.
    // Remove needs the same.
    Layout();
    update();
    return id;
  }

  // Selection, editing and drag let go of the item silently: no event 13 or 17 comes from here.
  // The Delete key raises event 13 itself after calling this.
  bool Remove(SHORT id) {
    auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
    if (it == items_.end()) return false;
    items_.erase(it);
    if (selected_ == id) selected_ = 0;
    if (editing_ == id) editing_ = 0;
    if (drag_.id == id) {
      // The state is cleared before the capture is released, since the release sends
      // WM_CAPTURECHANGED back to this control.
      drag_ = DragState();
      if (GetCapture() == hwnd()) ReleaseCapture();
    }
    Layout();
    update();
    return true;
  }

  // Items in order of start (banners first), then id.
  std::vector<const Item*> Ordered() const {
    // Pointers are sorted, not the items, so items_ stays in the order of adding, which is the
    // order the banners are shown in.
    std::vector<const Item*> v;
    for (const Item& it : items_) v.push_back(&it);
    std::stable_sort(v.begin(), v.end(), [](const Item* a, const Item* b) {
      if ((a->kind == 1) != (b->kind == 1)) return a->kind == 1;
      if (a->start != b->start) return a->start < b->start;
      return a->id < b->id;
    });
    return v;
  }

  SHORT Find(SHORT after, const QString& text, long mode) const {
    std::vector<const Item*> v = Ordered();
    size_t from = 0;
    if (after > 0) {
      auto it = std::find_if(v.begin(), v.end(), [after](const Item* i) { return i->id == after; });
      // An id that no longer exists starts the search past the end, so the result is 0 and a
      // caller's loop over the items stops.
      from = it == v.end() ? v.size() : size_t(it - v.begin()) + 1;
    }
    // Read as a start, so that "000000" means the beginning of the day and finds items from there
    // on.
    int time = ParseTime(text, false);
    for (size_t i = from; i < v.size(); ++i) {
      const Item* it = v[i];
      bool hit;
      switch (mode) {
        case 0: hit = it->kind != 1 && it->start >= time; break;
        case 1: hit = it->kind != 1 && it->start == time; break;
        // An empty text is contained in every text, so it finds the next item whatever it says.
        case 2: hit = it->text.contains(text, Qt::CaseInsensitive); break;
        default: hit = true; break;
      }
      if (hit) return it->id;
    }
    return 0;
  }

  // ---- times and geometry
  int SlotSeconds() const { return slotMode_ == 2 ? 900 : 1800; }

  QString DatePrefix() const {
    // Punctuation is dropped and the length made eight: "2024-01-05" becomes "20240105", "240105"
    // becomes "00240105", and of more than eight digits the last eight stay. A date without digits
    // stands for today.
    QString d;
    for (QChar c : date_)
      if (c.isDigit()) d += c;
    if (d.isEmpty()) d = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(crt::time())).date().toString(QStringLiteral("yyyyMMdd"));
    return d.rightJustified(8, QLatin1Char('0')).right(8);
  }

  QString TimeText(int seconds) const {
    // The remainder turns the end of the day, 86400, into 0, so it reads 000000 with the same
    // date. ParseTime takes it back to 86400 when told that it is an end.
    seconds = std::clamp(seconds, 0, kDay) % kDay;
    return QStringLiteral("%1 %2%3%4")
        .arg(DatePrefix())
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }

  QFont ItemFont() const { return TextFont(fontSize_ > 0 ? fontSize_ : 9); }
  // The row height follows the item font: a font 15 pixels high gives 21. It is the base of the
  // scrolling, placing and hit testing, so those agree as long as they all ask here.
  int SlotHeight() const { return std::max(18, QFontMetrics(ItemFont()).height() + 6); }

  // Say a banner needs 28 pixels and a slot 18. One banner in a height of 60 takes everything,
  // since 28 + 54 does not fit. In a height of 300 it takes 28. Four banners there would need 112
  // but get 100, so they are squeezed to 25 each.
  int BandHeight() const {
    int banners = 0;
    for (const Item& it : items_)
      if (it.kind == 1) ++banners;
    if (banners == 0) return 0;
    int each = QFontMetrics(TextFont(10, true)).height() + 10;
    if (height() < banners * each + 3 * SlotHeight()) return height();  // no room for a grid
    return std::min(height() / 3, banners * each);
  }

  int GridHeight() const { return height() - BandHeight(); }
  int BodyRight() const { return bar_->isVisible() ? bar_->x() : width(); }
  // With 48 slots of 18 pixels the day is 864 pixels high, whatever part of it is in view.
  int ContentHeight() const { return kDay / SlotSeconds() * SlotHeight(); }

  // Brings the scroll bar and scroll_ into line with the present size, banners, slot length and
  // font. It has to run after a change to any of these, and it does not repaint; callers do that
  // with update.
  void Layout() {
    int gh = GridHeight();
    bool need = gh > 0 && ContentHeight() > gh && width() > 32;
    bar_->setVisible(need);
    if (need) bar_->setGeometry(width() - 16, BandHeight(), 16, gh);
    int maxScroll = std::max(0, ContentHeight() - std::max(0, gh));
    // The old position may lie beyond the new range, for example after the window grew, so it is
    // limited before the bar receives it.
    scroll_ = std::clamp(scroll_, 0, maxScroll);
    bar_->blockSignals(true);
    bar_->setRange(0, maxScroll);
    bar_->setPageStep(std::max(1, gh));
    bar_->setSingleStep(SlotHeight());
    bar_->setValue(scroll_);
    bar_->blockSignals(false);
  }

  // Code that scrolls goes through here, so that scroll_ stays in range and the bar shows the same
  // position. The bar's signal is blocked because the repaint is asked for below.
  void SetScroll(int s) {
    int maxScroll = std::max(0, ContentHeight() - std::max(0, GridHeight()));
    scroll_ = std::clamp(s, 0, maxScroll);
    bar_->blockSignals(true);
    bar_->setValue(scroll_);
    bar_->blockSignals(false);
    update();
  }

  int YOf(int seconds) const {
    // Multiplying before dividing keeps times inside a slot exact: 09:15 is 33300 * 18 / 1800 =
    // 333 pixels into the day, before the band is added and the scrolling taken off.
    return BandHeight() + int((long long)seconds * SlotHeight() / SlotSeconds()) - scroll_;
  }

  int SlotAt(int y) const {
    // The reverse of YOf, in whole slots: y 300 under a band of 28, scrolled by 288 with rows of
    // 18, is 560 / 18 = 31, the slot at 15:30. Points above or below the day give its first or
    // last slot.
    int s = (y - BandHeight() + scroll_) / SlotHeight();
    return std::clamp(s, 0, kDay / SlotSeconds() - 1);
  }

  // Timed items with their rectangles; items whose times overlap share the width.
  std::vector<Placed> PlacedItems() const {
    std::vector<const Item*> timed;
    for (const Item* it : Ordered())
      if (it->kind != 1) timed.push_back(it);
    std::vector<Placed> out;
    int left = kGutter + 2, right = BodyRight() - 2;
    size_t i = 0;
    while (i < timed.size()) {
      // a cluster of items that overlap one another, column by column
      size_t j = i;
      int clusterEnd = Shown(*timed[i]).second;
      std::vector<int> columnEnds;
      // Indexed by the position in timed, not by the position in the cluster.
      std::vector<int> column(timed.size(), 0);
      // The first item is taken without a test, so each round of the outer loop moves on by at
      // least one. An item starting exactly at the cluster's end opens a new cluster and may have
      // the full width.
      while (j < timed.size() && (j == i || Shown(*timed[j]).first < clusterEnd)) {
        auto span = Shown(*timed[j]);
        // Takes the first column whose last item has ended. With 9:00-11:00, 9:30-10:00 and
        // 10:00-10:30, the first goes to column 0, the second to 1, and the third to 1 again,
        // because 10:00 is free there. The cluster has two columns.
        size_t c = 0;
        while (c < columnEnds.size() && columnEnds[c] > span.first) ++c;
        if (c == columnEnds.size()) columnEnds.push_back(0);
        columnEnds[c] = span.second;
        column[j] = int(c);
        clusterEnd = std::max(clusterEnd, span.second);
        ++j;
      }
      int cols = int(columnEnds.size());
      int w = std::max(1, (right - left) / std::max(1, cols));
      for (size_t k = i; k < j; ++k) {
        auto span = Shown(*timed[k]);
        int y0 = YOf(span.first), y1 = YOf(span.second);
        // The item is two pixels narrower than its column and one shorter than its time, so
        // neighbours do not touch. Very short items are still 8 pixels high, to be seen and hit.
        out.push_back(Placed{timed[k], QRect(left + column[k] * w, y0, w - 2, std::max(8, y1 - y0 - 1))});
      }
      i = j;
    }
    return out;
  }

  // The span an item takes on the grid: its times, or its drag preview; one slot at least.
  std::pair<int, int> Shown(const Item& it) const {
    int s = it.start, e = it.end;
    // The preview enters here, so the layout, the hit test and the printed times follow the
    // pointer while the stored times stay as they were.
    if (drag_.moving && drag_.id == it.id) {
      s = drag_.newStart;
      e = drag_.newEnd;
    }
    // An item with equal times at 9:00 is shown from 9:00 to 9:30, in slots of 30 minutes.
    if (e <= s) e = std::min(kDay, s + SlotSeconds());
    return {s, e};
  }

  bool OverBar(POINT pt) const { return bar_->isVisible() && bar_->geometry().contains(QPoint(pt.x, pt.y)); }

  // Follows the layout that paintEvent draws, so what is hit is what is seen. It asks for fresh
  // rectangles each time, and nothing is cached that could be out of date.
  Hit HitTest(POINT pt) const {
    Hit h;
    QPoint q(pt.x, pt.y);
    int band = BandHeight();
    if (q.y() < band) {
      std::vector<const Item*> banners;
      for (const Item& it : items_)
        if (it.kind == 1) banners.push_back(&it);
      if (!banners.empty()) {
        int each = std::max(1, band / int(banners.size()));
        // Pixels left over by the division belong to the last banner: a band of 100 with three
        // banners gives 33 each, and y 99 gives 3, limited to 2. A point above the window counts
        // as the first.
        size_t k = std::min(banners.size() - 1, size_t(std::max(0, q.y()) / each));
        h.zone = kBanner;
        h.id = banners[k]->id;
      }
      return h;
    }
    // Filled in before the items are tried, so a hit on an item also tells the slot, which
    // RightDown reports.
    h.slot = SlotAt(q.y());
    std::vector<Placed> placed = PlacedItems();
    // Items are tried from the last painted to the first, so where two rectangles touch or cover
    // each other, the upper one wins.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
      // Two extra pixels above and below make the edges easier to grab.
      if (!it->rect.adjusted(0, -2, 0, 2).contains(q)) continue;
      h.id = it->item->id;
      // The top is tested before the bottom. An item 8 pixels high is edges alone: its rows 0 to 3
      // are the top and 4 to 7 the bottom.
      if (q.y() <= it->rect.top() + 3)
        h.zone = kTop;
      else if (q.y() >= it->rect.bottom() - 3)
        h.zone = kBottom;
      else
        h.zone = kBody;
      return h;
    }
    h.zone = q.x() > kGutter ? kFree : kNone;
    return h;
  }

  // ---- events
  static long ButtonsOf(WPARAM wp) {
    return ((wp & MK_LBUTTON) ? 1 : 0) | ((wp & MK_RBUTTON) ? 2 : 0) | ((wp & MK_MBUTTON) ? 4 : 0);
  }

  bool MouseEvent(DISPID id, long button, WPARAM wp, POINT pt) {
    VARIANT a[4];
    for (VARIANT& v : a) VariantInit(&v);
    a[0].vt = VT_I2;
    a[0].iVal = SHORT(button);
    a[1].vt = VT_I2;
    // Shift is 1, Ctrl 2 and Alt 4. The message carries no bit for Alt, so the keyboard is asked.
    a[1].iVal = SHORT(((wp & MK_SHIFT) ? 1 : 0) | ((wp & MK_CONTROL) ? 2 : 0) | (GetKeyState(VK_MENU) < 0 ? 4 : 0));
    a[2].vt = VT_I4;
    a[2].lVal = pt.x;
    a[3].vt = VT_I4;
    a[3].lVal = pt.y;
    return Fire(id, a, 4);
  }

  // Raises an event of shorts by reference; the values come back in v.
  bool Shorts(DISPID id, SHORT* v, int n) {
    // There is room for four values, so n must not be larger. The arguments point into the
    // caller's array, which receives whatever the handler writes.
    VARIANT a[4];
    for (int i = 0; i < n; ++i) {
      VariantInit(&a[i]);
      a[i].vt = VT_I2 | VT_BYREF;
      a[i].piVal = &v[i];
    }
    return Fire(id, a, n);
  }

  bool Select(SHORT id) {
    // Choosing the selected item again raises no event. True means that the control is still
    // there, not that the selection changed.
    if (id == selected_) return true;
    // Set before the event, so a handler that reads property 112 finds the new item.
    selected_ = id;
    update();
    SHORT v[2] = {SHORT(id ? id : -1), 0};
    return Shorts(ocx_planner::EV_SELECTION, v, 2);
  }

  // ---- user actions
  void LeftDown(POINT pt) {
    TakeFocus();
    Hit h = HitTest(pt);
    // A press outside the edited item ends the editing and keeps the text; a press inside it goes
    // on editing.
    if (editing_ && h.id != editing_ && !EndEdit(false)) return;
    if (h.id) {
      if (!Select(h.id)) return;
      // The handlers of the events above may have removed the item, so it is looked up now. A
      // banner can be selected, but it does not start a drag.
      Item* it = ItemById(h.id);
      if (it && it->kind != 1) {
        drag_ = DragState();
        drag_.zone = h.zone;
        drag_.id = h.id;
        drag_.from = QPoint(pt.x, pt.y);
        drag_.start = drag_.newStart = it->start;
        drag_.end = drag_.newEnd = it->end;
        // With the capture, moves and the release still arrive when the pointer leaves the window.
        SetCapture(hwnd());
      }
    } else {
      Select(0);
    }
  }

  void Drag(POINT pt, bool leftDown) {
    if (!drag_.id) return;
    if (!leftDown) {  // a press that never got its release (one sent by a program)
      drag_ = DragState();
      if (GetCapture() == hwnd()) ReleaseCapture();
      update();
      return;
    }
    Item* it = ItemById(drag_.id);
    if (!it) {
      drag_ = DragState();
      return;
    }
    // A press that trembles by less than 4 pixels stays a click. Once the drag has begun, coming
    // back to the starting point does not stop it.
    if (!drag_.moving && std::abs(pt.y - drag_.from.y()) < 4 && std::abs(pt.x - drag_.from.x()) < 4) return;
    drag_.moving = true;
    int slot = SlotSeconds(), slotCount = kDay / slot;
    // Rounded to the nearest slot in both directions: with rows of 18 pixels, 9 down is one slot
    // later, 9 up is still none, and 10 up is one slot earlier.
    int d = int(std::floor(double(pt.y - drag_.from.y()) / SlotHeight() + 0.5));
    int s0 = drag_.start / slot;
    // The start is rounded down and the end up, so dragging brings an item onto the slots: 9:10 to
    // 9:50 counts as slots 18 to 20, which is 9:00 to 10:00.
    int e0 = std::max(s0 + 1, (drag_.end + slot - 1) / slot);
    int s = s0, e = e0;
    switch (drag_.zone) {
      case kBody: {
        int len = e0 - s0;
        // The length is kept and the item stays within the day: two slots long out of 48, it can
        // start at 46 at the latest.
        s = std::clamp(s0 + d, 0, slotCount - len);
        e = s + len;
        break;
      }
      // An edge stops one slot short of the opposite one, so resizing cannot turn an item over or
      // make it empty.
      case kTop: s = std::clamp(s0 + d, 0, e0 - 1); break;
      case kBottom: e = std::clamp(e0 + d, s0 + 1, slotCount); break;
      default: break;
    }
    drag_.newStart = s * slot;
    drag_.newEnd = e * slot;
    update();
  }

  void Drop(POINT pt) {
    // Copied first, because the reset and the release of the capture below wipe drag_.
    DragState d = drag_;
    drag_ = DragState();
    if (GetCapture() == hwnd()) ReleaseCapture();
    update();
    // A press and release without a drag was a click, which LeftDown has already dealt with.
    if (!d.id || !d.moving) return;
    Item* it = ItemById(d.id);
    if (!it || (d.newStart == d.start && d.newEnd == d.end)) return;
    // The new times are stored before the event, so the handler can read them from the item. A
    // refusal puts the old ones back from the copy.
    it->start = d.newStart;
    it->end = d.newEnd;
    update();
    int slot = SlotSeconds();
    SHORT v[4] = {d.id, SHORT(d.newStart / slot), SHORT(d.newEnd / slot), 0};
    if (!Shorts(d.zone == kBody ? ocx_planner::EV_MOVED : ocx_planner::EV_RESIZED, v, 4)) return;
    if (v[3]) {  // refused: back where it was
      if (Item* again = ItemById(d.id)) {
        again->start = d.start;
        again->end = d.end;
        update();
      }
    }
  }

  void DoubleClick(POINT pt) {
    TakeFocus();
    Hit h = HitTest(pt);
    // A double click on a banner does nothing here, as banners are not edited in place.
    if (h.zone == kFree) {
      Create(h.slot);
    } else if (h.id && h.zone != kBanner) {
      if (!Select(h.id)) return;
      BeginEdit(h.id);
    }
  }

  void RightDown(POINT pt) {
    TakeFocus();
    Hit h = HitTest(pt);
    // Inside the edited text the right button belongs to the edit menu, and events 11 and 12 are
    // not raised.
    if (editing_ && h.id == editing_) {
      EditMenu(pt);
      return;
    }
    if (h.zone == kBanner || h.zone == kNone) return;
    // The handler gets a copy of the slot; a value it writes there is not used, and Create below
    // takes the slot that was hit.
    SHORT slot[1] = {SHORT(h.slot)};
    if (!Shorts(ocx_planner::EV_RIGHT_DOWN, slot, 1)) return;
    // The answer starts at 0, so a handler that leaves it alone lets the item be created. A click
    // on a timed item asks too.
    SHORT answer[1] = {0};
    if (!Shorts(ocx_planner::EV_CREATE_ASKED, answer, 1)) return;
    if (answer[0] == 0) Create(h.slot);
  }

  void Create(int slotPos) {
    // An edit still open is finished first, since there is one caret and one saved text for the
    // control.
    if (editing_ && !EndEdit(false)) return;
    int slot = SlotSeconds();
    // The times go through text, as with method 155. In the last slot the end, 86400, is written
    // as 000000, and Add reads that as the end of the day again.
    SHORT id = Add(0, TimeText(slotPos * slot), TimeText(std::min(kDay, (slotPos + 1) * slot)), QString());
    if (!id) return;
    if (ItemById(id)->end == 0) ItemById(id)->end = kDay;
    SHORT v[3] = {id, SHORT(slotPos), SHORT(slotPos + 1)};
    if (!Shorts(ocx_planner::EV_CREATED, v, 3)) return;
    // The handler of event 14 may have removed the new item; then it is neither selected nor
    // edited.
    if (!ItemById(id)) return;
    if (!Select(id)) return;
    BeginEdit(id);
  }

  // selectAll: the whole text selected, so that what is typed replaces it; else the caret at
  // its end.
  bool BeginEdit(SHORT id, bool selectAll = true) {
    Item* it = ItemById(id);
    // True tells that the control still exists, not that editing began. A caller that needs to
    // know looks at editing_ afterwards, as Char does.
    if (!it || it->kind == 1) return true;
    SHORT v[2] = {id, 0};
    if (!Shorts(ocx_planner::EV_EDIT_STARTS, v, 2)) return false;
    if (v[1] || !ItemById(id)) return true;
    editing_ = id;
    // Taken after event 15, so a text set by its handler counts as the original that Escape brings
    // back.
    before_ = ItemById(id)->text;
    caret_ = int(before_.size());
    // The selection runs from the anchor to the caret; with both at the end there is none.
    anchor_ = selectAll ? 0 : caret_;
    update();
    return true;
  }

  // FALSE when the control is gone.
  bool EndEdit(bool abandon) {
    SHORT id = editing_;
    if (!id) return true;
    // Cleared before the event. If the handler moves the focus away, WM_KILLFOCUS then finds
    // nothing to end, and event 17 is not raised twice.
    editing_ = 0;
    if (abandon)
      if (Item* it = ItemById(id)) it->text = before_;
    update();
    SHORT v[2] = {id, SHORT(abandon ? 1 : 0)};
    return Shorts(ocx_planner::EV_EDIT_ENDS, v, 2);
  }

  // Puts the text in place of the selection, once event 20 lets it.
  void Type(const QString& text) {
    SHORT id = editing_;
    if (!id || text.isEmpty()) return;
    SHORT ids = id, refuse = 0;
    std::string bytes = FromQ(text);
    BSTR b = SysAllocString(bytes.c_str());
    VARIANT a[3];
    for (VARIANT& v : a) VariantInit(&v);
    a[0].vt = VT_I2 | VT_BYREF;
    a[0].piVal = &ids;
    a[1].vt = VT_BSTR | VT_BYREF;
    // The handler may put another string in b. What it holds after the event is inserted, and that
    // is also the string freed.
    a[1].pbstrVal = &b;
    a[2].vt = VT_I2 | VT_BYREF;
    a[2].piVal = &refuse;
    bool alive = Fire(ocx_planner::EV_TEXT_TYPED, a, 3);
    QString typed = ToQ(b);
    SysFreeString(b);
    // The test for a living control must come first, since the others read members or follow from
    // the event. If the handler ended the edit or began another, the text is dropped.
    if (!alive || refuse || editing_ != id) return;
    if (Item* it = ItemById(id)) {
      // The handler may have changed the item's text, so the positions are checked against it as
      // it is now.
      ClampCaret();
      int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
      it->text.replace(from, to - from, typed);
      // With "Lunch" wholly selected, typing D replaces positions 0 to 5 and leaves "D" with the
      // caret at 1 and no selection.
      caret_ = anchor_ = from + int(typed.size());
    }
    update();
  }

  // ---- the edited text: caret, selection, clipboard
  Item* Edited() { return editing_ ? ItemById(editing_) : nullptr; }

  void ClampCaret() {
    Item* it = Edited();
    int n = it ? int(it->text.size()) : 0;
    caret_ = std::clamp(caret_, 0, n);
    anchor_ = std::clamp(anchor_, 0, n);
    if (it) {
      // never between the halves of a character beyond the 16-bit plane
      if (caret_ > 0 && caret_ < n && it->text[caret_].isLowSurrogate()) --caret_;
      if (anchor_ > 0 && anchor_ < n && it->text[anchor_].isLowSurrogate()) --anchor_;
    }
  }

  QString SelectedText(const Item& it) const {
    int n = int(it.text.size());
    // The caret may lie before or after the anchor, so the two are put in order. They are limited
    // here without being changed, as this method is const.
    int from = std::clamp(std::min(caret_, anchor_), 0, n), to = std::clamp(std::max(caret_, anchor_), 0, n);
    return it.text.mid(from, to - from);
  }

  // The position one character before or after p.
  static int Step(const QString& text, int p, int dir) {
    // A character outside the 16-bit range takes two positions. In a text of "a", such a character
    // and "b", going right from 1 leads to 3, and going left from 3 leads to 1.
    int n = int(text.size());
    if (dir < 0) {
      if (p <= 0) return 0;
      --p;
      if (p > 0 && text[p].isLowSurrogate() && text[p - 1].isHighSurrogate()) --p;
      return p;
    }
    if (p >= n) return n;
    ++p;
    if (p < n && text[p].isLowSurrogate() && text[p - 1].isHighSurrogate()) ++p;
    return p;
  }

  // Removes the selection, or the character on that side of the caret without one.
  void Erase(int dir) {
    Item* it = Edited();
    if (!it) return;
    ClampCaret();
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    // At the start of the text Backspace finds nothing to remove, and likewise Delete at its end.
    // Removing text raises no event 20.
    if (from == to) {
      if (dir < 0)
        from = Step(it->text, caret_, -1);
      else
        to = Step(it->text, caret_, 1);
    }
    it->text.remove(from, to - from);
    caret_ = anchor_ = from;
    update();
  }

  void MoveCaret(int to, bool extend) {
    caret_ = to;
    // Without Shift the anchor goes along, which drops the selection.
    if (!extend) anchor_ = to;
    ClampCaret();
    update();
  }

  void SelectAll() {
    Item* it = Edited();
    if (!it) return;
    anchor_ = 0;
    caret_ = int(it->text.size());
    update();
  }

  void Copy() {
    Item* it = Edited();
    // With nothing selected the clipboard keeps what it has.
    if (!it || caret_ == anchor_) return;
    QGuiApplication::clipboard()->setText(SelectedText(*it));
  }

  void Cut() {
    Item* it = Edited();
    if (!it || caret_ == anchor_) return;
    // The copy must come first, as erasing takes the selection away. There is a selection at this
    // point, so the direction 0 is not looked at.
    Copy();
    Erase(0);
  }

  // The clipboard's text in place of the selection, as if typed: event 20 may refuse it.
  void Paste() {
    if (!Edited()) return;
    QString text = QGuiApplication::clipboard()->text();
    // Line ends of two characters become a single line feed. An empty clipboard ends in Type
    // without an event.
    text.remove(QLatin1Char('\r'));
    Type(text);
  }

  void EditMenu(POINT pt) {
    Item* it = Edited();
    if (!it) return;
    bool any = caret_ != anchor_;
    bool paste = !QGuiApplication::clipboard()->text().isEmpty();
    enum { kCut = 1, kCopy, kPaste, kAll };
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | (any ? 0 : MF_GRAYED), kCut, "Cu&t");
    AppendMenuA(menu, MF_STRING | (any ? 0 : MF_GRAYED), kCopy, "&Copy");
    AppendMenuA(menu, MF_STRING | (paste ? 0 : MF_GRAYED), kPaste, "&Paste");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kAll, "Select &All");
    POINT at = pt;
    ClientToScreen(hwnd(), &at);
    HWND self = hwnd();
    // The choice comes back as the result, 0 when the menu is dismissed. Messages are handled
    // while the menu is open, so the window may be gone or the edit over when it closes.
    UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, self, nullptr));
    DestroyMenu(menu);
    // The saved handle is tested before any member is read; the order matters if the control was
    // destroyed.
    if (!IsWindow(self) || !Edited()) return;
    switch (chosen) {
      case kCut: Cut(); break;
      case kCopy: Copy(); break;
      case kPaste: Paste(); break;
      case kAll: SelectAll(); break;
      default: break;
    }
  }

  // True means that the key is used up. While a text is edited, the keys for deleting, starting an
  // edit and moving between items have their editing meaning or none.
  bool Key(int vk) {
    if (editing_) {
      Item* it = Edited();
      bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
      switch (vk) {
        case VK_RETURN: EndEdit(false); return true;
        case VK_ESCAPE: EndEdit(true); return true;
        case VK_LEFT: if (it) MoveCaret(Step(it->text, caret_, -1), shift); return true;
        case VK_RIGHT: if (it) MoveCaret(Step(it->text, caret_, 1), shift); return true;
        case VK_HOME: MoveCaret(0, shift); return true;
        case VK_END: if (it) MoveCaret(int(it->text.size()), shift); return true;
        case VK_DELETE:
          if (shift) Cut();
          else Erase(1);
          return true;
        case VK_INSERT:
          if (shift) Paste();
          else if (ctrl) Copy();
          return true;
        // Without Ctrl these letters are ordinary typing and are left to WM_CHAR.
        case 'A': if (ctrl) { SelectAll(); return true; } return false;
        case 'C': if (ctrl) { Copy(); return true; } return false;
        case 'X': if (ctrl) { Cut(); return true; } return false;
        case 'V': if (ctrl) { Paste(); return true; } return false;
        default: return false;
      }
    }
    switch (vk) {
      case VK_DELETE: {
        // The id is copied, because the handler of event 16 may change the selection, and the item
        // asked about is the one to remove.
        SHORT id = selected_;
        if (!ItemById(id) || ItemById(id)->kind == 1) return true;
        SHORT v[2] = {id, 0};
        if (!Shorts(ocx_planner::EV_DELETE_ASKED, v, 2)) return true;
        if (v[1] || !ItemById(id)) return true;
        Remove(id);
        SHORT none[2] = {-1, 0};
        Shorts(ocx_planner::EV_SELECTION, none, 2);
        return true;
      }
      case VK_F2:
      case VK_RETURN:
        if (ItemById(selected_)) BeginEdit(selected_, true);
        return true;
      case VK_UP:
      case VK_DOWN: {
        std::vector<const Item*> v = Ordered();
        v.erase(std::remove_if(v.begin(), v.end(), [](const Item* i) { return i->kind == 1; }), v.end());
        if (v.empty()) return true;
        auto it = std::find_if(v.begin(), v.end(), [this](const Item* i) { return i->id == selected_; });
        // With no timed item selected, Down starts before the first and Up after the last, so they
        // lead to the first and the last. At either end the position stays, and Select then raises
        // nothing.
        long at = it == v.end() ? (vk == VK_DOWN ? -1 : long(v.size())) : long(it - v.begin());
        at = std::clamp<long>(at + (vk == VK_DOWN ? 1 : -1), 0, long(v.size()) - 1);
        Select(v[size_t(at)]->id);
        return true;
      }
      default:
        return false;
    }
  }

  // WM_CHAR: one byte of a character (UTF-8), or a control character.
  void Char(int ch) {
    std::string typed;
    if (ch >= 32 && ch != 127) {
      // A character of two bytes gives nothing on the first call and the whole character on the
      // second, so the event and the text see complete characters.
      typed = typed_.add(static_cast<unsigned char>(ch));
      if (typed.empty()) return;  // more bytes of it to come
    } else {
      // A control character discards a character that was only half received.
      typed_.reset();
    }
    if (!editing_) {
      // Enter, Escape and the Ctrl letters also arrive here after Key has handled them. As control
      // characters they neither start an edit nor insert anything.
      if (ch < 32 || !ItemById(selected_)) return;
      // The return value is tested before editing_, which may be read only while the control
      // exists. Editing may also not have begun, for a banner or a cancelled event 15; then the
      // character is dropped.
      if (!BeginEdit(selected_, false) || !editing_) return;
    }
    if (ch == 8) {
      Erase(-1);
      return;
    }
    if (!typed.empty()) Type(ToQ(typed.c_str()));
  }

  // ---- painting
  void PaintBanner(QPainter& p, const QRect& r, const Item& it) {
    p.fillRect(r, back_);
    p.setPen(accent_);
    p.drawLine(r.left() + 4, r.bottom() - 2, r.right() - 4, r.bottom() - 2);
    QFont f = TextFont(0, true);
    // The letters grow with the row: 40 pixels high gives 22, and 8 is the least.
    f.setPixelSize(std::max(8, int(r.height() * 0.55)));
    p.setFont(f);
    p.setPen(QColor(52, 44, 90));
    p.drawText(r.adjusted(8, 0, -8, -3), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it.text);
    if (it.id == selected_) {
      p.setPen(QPen(accent_, 1, Qt::DotLine));
      p.drawRect(r.adjusted(1, 1, -2, -2));
    }
  }

  void PaintItem(QPainter& p, const Placed& pl) {
    const Item& it = *pl.item;
    QRect r = pl.rect;
    bool sel = it.id == selected_;
    p.fillRect(r, sel ? QColor(255, 244, 180) : QColor(255, 251, 222));
    p.fillRect(QRect(r.left(), r.top(), 4, r.height()), accent_);
    p.setPen(QPen(sel ? accent_.darker(130) : QColor(190, 178, 140), sel ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QRect inner = r.adjusted(8, 2, -4, -2);
    if (!it.picture.empty()) {
      QSize s = it.picture.image().size();
      // The picture is only scaled down, into a square of 8 to 24 pixels depending on the item's
      // height. A picture of 32 by 16 with room for 24 becomes 24 by 12.
      int room = std::max(8, std::min(inner.height(), 24));
      if (s.height() > room || s.width() > room) s.scale(room, room, Qt::KeepAspectRatio);
      QRect target(QPoint(0, 0), s);
      if (it.picturePlace == 4) {
        target.moveTopRight(inner.topRight());
        // The picture's width is taken from the inner area, so the times and the text do not run
        // into it.
        inner.setRight(target.left() - 3);
      } else {
        target.moveTopLeft(inner.topLeft());
        inner.setLeft(target.right() + 3);
      }
      p.drawImage(target, it.picture.image());
    }
    auto span = Shown(it);
    QFont labelFont = TextFont(7.5);
    p.setFont(labelFont);
    p.setPen(accent_.darker(110));
    QString times = QStringLiteral("%1:%2-%3:%4")
                        .arg(span.first / 3600, 2, 10, QLatin1Char('0'))
                        .arg(span.first / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(span.second / 3600 % 24, 2, 10, QLatin1Char('0'))
                        .arg(span.second / 60 % 60, 2, 10, QLatin1Char('0'));
    QFontMetrics sm(labelFont);
    p.drawText(QRect(inner.left(), inner.top(), inner.width(), sm.height()), Qt::AlignLeft | Qt::AlignTop, times);
    QRect textRect = inner;
    int offset = sm.horizontalAdvance(times) + 6;
    QFont f = ItemFont();
    p.setFont(f);
    p.setPen(QColor(0, 0, 0));
    if (editing_ == it.id) {
      // The same test decides below for an item that is not edited, so the text does not jump when
      // editing begins. With a font 15 pixels high, less than 30 pixels puts the text beside the
      // times; otherwise it goes under them.
      bool oneLine = inner.height() < 2 * QFontMetrics(f).height();
      if (oneLine)
        textRect.setLeft(inner.left() + offset);
      else
        textRect.setTop(inner.top() + sm.height());
      PaintEditedText(p, textRect, it.text, f, oneLine);
      return;
    }
    const QString& text = it.text;
    if (inner.height() < 2 * QFontMetrics(f).height()) {
      textRect.setLeft(inner.left() + offset);
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    } else {
      textRect.setTop(inner.top() + sm.height());
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
  }

  // The edited text with its selection and caret, wrapped within the rectangle (or on one line).
  void PaintEditedText(QPainter& p, const QRect& r, const QString& text, const QFont& font, bool oneLine) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(oneLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Lines can be created only between beginLayout and endLayout. Each is placed below the one
    // before, and the loop ends when no text is left.
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max(1, r.width()));
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout.endLayout();
    QVector<QTextLayout::FormatRange> selections;
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    if (to > from) {
      QTextLayout::FormatRange range;
      range.start = from;
      range.length = to - from;
      range.format.setBackground(QColor(56, 96, 160));
      range.format.setForeground(QColor(255, 255, 255));
      selections.push_back(range);
    }
    p.save();
    // Intersecting keeps the clip that paintEvent set, so a long text stays inside its item and
    // also off the banners and the scroll bar.
    p.setClipRect(r, Qt::IntersectClip);
    layout.draw(&p, r.topLeft(), selections);
    layout.drawCursor(&p, r.topLeft(), std::clamp(caret_, 0, int(text.size())), 1);
    p.restore();
  }

  // In the order of adding. Growing or erasing moves the items, so ids are what is kept between
  // calls.
  std::vector<Item> items_;
  QString date_;
  QColor back_ = QColor(255, 255, 255);
  QColor accent_ = QColor(120, 96, 48);
  SHORT current_ = -1;
  SHORT selected_ = 0;
  // 0 when no text is edited. The caret, the anchor and before_ have a meaning only while this is
  // set.
  SHORT editing_ = 0;
  wintext::CharGatherer typed_;
  QString before_;
  // Counted in 16-bit units. The caret is the end that moves, the anchor the one that stays.
  int caret_ = 0, anchor_ = 0;  // in the edited text
  DragState drag_;
  long slotMode_ = 1;
  double fontSize_ = 0;
  // Pixels of the day hidden above the grid, from 0 to the height of the day less that of the
  // grid.
  int scroll_ = 0;
  bool scrolled_ = false;
  bool barPressed_ = false;
  // A child of this widget, so Qt deletes it with the planner.
  QScrollBar* bar_;
};

Control* Make(HWND hwnd, QWidget* parent) { return new Planner(hwnd, parent); }

}  // namespace

// Planner and Make are in the unnamed namespace, so other files reach the planner through this
// function, which hands over Make to create the instances.
void RegisterPlanner() { RegisterControl(kClsid, "PlovDayPlanner", Make, IDC_ARROW); }

}  // namespace ocx
