// The multi-column list. Rows are tab-separated texts split into the columns; each row keeps
// its item data and its cells' colours wherever it moves. Columns have names, headers and
// widths (0 hides one). Properties address "the current row" (30) and "the current column"
// (29); the selected row (78) is apart from both.
//
// Sorting: 34 switches it on (non-zero) with the current column as the key, or off (0); the
// key column's 76 (kind: 0 text, 1 text with case, 2 or 3 numbers) and 75 (2 descending,
// anything else ascending) say how. Switching it on, and -550, sort the rows now; while it is
// on, rows appended with the index -1 go to their sorted place, after rows of equal key. With
// it off a list keeps the order rows were added in.
//
// A sort asked for is carried out when the order is next needed (a row addressed by its place, a
// paint), so a reload that sets the sort and then clears the list sorts nothing. Rows appended in sort
// order wait in a short sorted tail, each knowing its place among the sorted rows, and are merged
// in by those places once the tail grows or the rows are walked: no row is inserted into the
// middle of the long row vector one at a time.
//
// Events: 4 (the selected row, by reference) whenever the selection is set, by a click on a row
// or a key, or by the program writing 78; 7 (row and column, by reference) for a click on a
// cell; -601 for a double click on a row.
#include <QPainter>
#include <QScrollBar>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ocx/src/ocx_control.h"
#include "ocx_ids.h"

namespace ocx {
namespace {

const char kClsid[] = "{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D}";

struct Column {
  QString name;
  QString header;
  double width = 80;
  int align = 0;  // 62: 0 left, 1 right, 2 centre
  bool visible = true;
  double fontSize = 0;
  bool bold = false;
  QColor fore;
  int sortKind = 0;
  int sortOrder = 0;
  std::map<DISPID, double> values;
};

struct CellStyle {
  QColor fore;
  double fontSize = 0;
  int bold = -1;  // -1: the column's
};

struct Row {
  QString text;                  // the cells, tab-separated, as added
  QVarLengthArray<int, 8> ends;  // where each cell ends in text
  long data = 0;
  std::map<int, CellStyle> styles;  // by column; -1 for the whole row
  // The sort key of one column, made when the row is first compared on it.
  mutable int keyColumn = -1;
  mutable QString folded;         // the cell, each character case-folded
  mutable bool hasNumber = false;
  mutable double number = 0;      // the cell read as a number, 0 for text

  explicit Row(QString t) : text(std::move(t)) {
    for (int i = 0, n = int(text.size()); i < n; ++i)
      if (text[i] == QLatin1Char('\t')) ends.push_back(i);
    ends.push_back(int(text.size()));
  }
  int cellCount() const { return int(ends.size()); }
  QStringView cell(int c) const {
    if (c < 0 || c >= cellCount()) return QStringView();
    int from = c == 0 ? 0 : ends[c - 1] + 1;
    return QStringView(text).mid(from, ends[c] - from);
  }
};

// The cell as QString::compare folds it for a case-insensitive order, unit by unit (a surrogate
// pair folded as its character): such keys, compared with case, sort as the cells without.
QString FoldCase(QStringView s) {
  QString out(s.size(), Qt::Uninitialized);
  QChar* o = out.data();
  for (qsizetype i = 0, n = s.size(); i < n; ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
      char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, s[i + 1]));
      if (!QChar::requiresSurrogates(f)) f = QChar::surrogateToUcs4(c, s[i + 1]);
      o[i] = QChar(QChar::highSurrogate(f));
      o[i + 1] = QChar(QChar::lowSurrogate(f));
      ++i;
    } else {
      o[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
    }
  }
  return out;
}

class List : public Control {
 public:
  List(HWND hwnd, QWidget* parent) : Control(hwnd, parent) {
    columns_.resize(1);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_->hide();
    hbar_->hide();
    QObject::connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
      top_ = v;
      update();
    });
    QObject::connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
      hoff_ = v;
      update();
    });
  }

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    bool put = IsPut(flags), get = IsGet(flags);
    if (put && count < 1) return DISP_E_BADVARTYPE;
    const int v = count - 1;
    if (IsMethod(flags)) {
      switch (id) {
        case ocx_list::ADD_ROW: AddRow(ArgText(args, count, 0), HasArg(args, count, 1) ? ArgLong(args, count, 1) : -1); return S_OK;
        case ocx_list::REMOVE_ROW: RemoveRow(ArgLong(args, count, 0, -1)); return S_OK;
        case ocx_list::CLEAR: Clear(); return S_OK;
        case DISPID_REFRESH:
          if (sortOn_) sortDue_ = true;
          Changed();
          return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
      }
    }
    Row* row = CurrentRow();
    Column* col = CurrentColumn();
    switch (id) {
      case ocx_list::FORE_COLOR:  // fore colour of the current cell, or of the current column without a row
        if (put) {
          QColor c = ToColor(ArgLong(args, count, v));
          if (row)
            row->styles[column_].fore = c;
          else if (col)
            col->fore = c;
          Changed();
        } else if (get) {
          QColor c = row ? row->styles[column_].fore : (col ? col->fore : QColor());
          SetLong(result, c.isValid() ? FromColor(c) : 0);
        }
        return S_OK;
      case ocx_list::BOLD:  // bold
        if (put) {
          bool b = ArgLong(args, count, v) != 0;
          if (row)
            row->styles[column_].bold = b ? 1 : 0;
          else if (col)
            col->bold = b;
          FontsChanged();
          Changed();
        } else if (get) {
          SetBool(result, row ? row->styles[column_].bold == 1 : (col && col->bold));
        }
        return S_OK;
      case ocx_list::FONT_SIZE:  // font size in points
        if (put) {
          double d = ArgDouble(args, count, v);
          if (row)
            row->styles[column_].fontSize = d;
          else if (col)
            col->fontSize = d;
          FontsChanged();
          Changed();
        } else if (get) {
          SetFloat(result, row ? row->styles[column_].fontSize : (col ? col->fontSize : 0));
        }
        return S_OK;
      case ocx_list::CURRENT_COLUMN:
        if (put) {
          long c = ArgLong(args, count, v);
          if (c >= 0 && c < 256 && size_t(c) >= columns_.size()) columns_.resize(size_t(c) + 1);
          column_ = (c >= 0 && size_t(c) < columns_.size()) ? int(c) : -1;
        } else if (get) {
          SetShort(result, column_);
        }
        return S_OK;
      case ocx_list::CURRENT_ROW:
        if (put) {
          long r = ArgLong(args, count, v);
          Resolve();
          current_ = (r >= 0 && r < long(Count())) ? int(r) : -1;
        } else if (get) {
          Resolve();
          SetLong(result, current_);
        }
        return S_OK;
      case ocx_list::ROW_TEXT:
        if (get) SetText(result, row ? row->text : QString());
        return S_OK;
      case ocx_list::COLUMN_COUNT:
        if (put) {
          long n = std::clamp<long>(ArgLong(args, count, v), 1, 256);
          Settle();
          columns_.resize(size_t(n));
          if (column_ >= int(n)) column_ = int(n) - 1;
          FontsChanged();
          Changed();
        } else if (get) {
          SetShort(result, int(columns_.size()));
        }
        return S_OK;
      case ocx_list::SORT:
        if (put) {
          Settle();
          sortSetting_ = ArgLong(args, count, v);
          sortOn_ = sortSetting_ != 0;
          if (sortOn_) {
            int key = column_ >= 0 ? column_ : 0;
            if (key != sortColumn_) sorted_ = false;
            sortColumn_ = key;
            sortDue_ = true;
          }
          Changed();
        } else if (get) {
          SetLong(result, sortSetting_);
        }
        return S_OK;
      case ocx_list::TOP_ROW:
        if (put) {
          SetTop(int(ArgLong(args, count, v)));
        } else if (get) {
          SetLong(result, top_);
        }
        return S_OK;
      case ocx_list::ROW_POINTS:
        if (put) {
          rowPoints_ = ArgDouble(args, count, v);
          FontsChanged();
          Changed();
        } else if (get) {
          SetFloat(result, rowPoints_);
        }
        return S_OK;
      case ocx_list::COLUMN_ALIGN:
        if (col && put) col->align = int(ArgLong(args, count, v));
        if (get) SetShort(result, col ? col->align : 0);
        Changed();
        return S_OK;
      case ocx_list::COLUMN_HEADER:
        if (col && put) col->header = ArgText(args, count, v);
        if (get) SetText(result, col ? col->header : QString());
        Changed();
        return S_OK;
      case ocx_list::CELL_TEXT:
        if (get) SetText(result, row && column_ >= 0 ? row->cell(column_).toString() : QString());
        return S_OK;
      case ocx_list::COLUMN_WIDTH:
        if (col && put) col->width = std::max(0.0, ArgDouble(args, count, v));
        if (get) SetFloat(result, col ? col->width : 0);
        Changed();
        return S_OK;
      case ocx_list::SORT_ORDER:
        if (col && put) {
          Settle();
          col->sortOrder = int(ArgLong(args, count, v));
          sorted_ = false;
        }
        if (get) SetLong(result, col ? col->sortOrder : 0);
        return S_OK;
      case ocx_list::SORT_KIND:
        if (col && put) {
          Settle();
          col->sortKind = int(ArgLong(args, count, v));
          sorted_ = false;
        }
        if (get) SetShort(result, col ? col->sortKind : 0);
        return S_OK;
      case ocx_list::ROW_COUNT:
        if (get) SetLong(result, long(Count()));
        return S_OK;
      case ocx_list::SELECTED_ROW:
        Resolve();
        if (put) {
          Select(int(std::clamp<long>(ArgLong(args, count, v, -1), -1, 0x7FFFFFFF)), true);
        } else if (get) {
          SetLong(result, selected_);
        }
        return S_OK;
      case ocx_list::ROW_DATA:
        if (put && row) row->data = ArgLong(args, count, v);
        if (get) SetLong(result, row ? row->data : 0);
        return S_OK;
      case ocx_list::LAST_ADDED:
        Resolve();
        if (get) SetLong(result, lastAdded_);
        return S_OK;
      case ocx_list::HAS_SELECTION:
        Resolve();
        if (get) SetLong(result, selected_ >= 0 ? 1 : 0);
        return S_OK;
      case ocx_list::REDRAW:
        if (put) {
          redraw_ = ArgLong(args, count, v);
          if (redraw_ != 2) Changed();
        } else if (get) {
          SetLong(result, redraw_);
        }
        return S_OK;
      case ocx_list::COLUMN_VISIBLE:
        if (col && put) col->visible = ArgLong(args, count, v) != 0;
        if (get) SetShort(result, col && col->visible ? 1 : 0);
        FontsChanged();
        Changed();
        return S_OK;
      case ocx_list::ROW_SIZING:
        if (put) {
          sizing_ = int(ArgLong(args, count, v));
          Changed();
        } else if (get) {
          SetShort(result, sizing_);
        }
        return S_OK;
      case ocx_list::HEADERS:
        if (put) {
          headers_ = ArgLong(args, count, v) != 0;
          Changed();
        } else if (get) {
          SetBool(result, headers_);
        }
        return S_OK;
      case ocx_list::COLUMN_NAME:
        if (col && put) col->name = ArgText(args, count, v);
        if (get) SetText(result, col ? col->name : QString());
        return S_OK;
      case ocx_list::COLUMN_BY_NAME:
        if (put) {
          QString name = ArgText(args, count, v);
          for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
              column_ = int(i);
              break;
            }
        } else if (get) {
          SetText(result, col ? col->name : QString());
        }
        return S_OK;
      case ocx_list::COLUMN_VALUE_72:
      case ocx_list::COLUMN_VALUE_205:
        if (col) {
          if (put) col->values[id] = ArgDouble(args, count, v);
          if (get) SetLong(result, long(col->values[id]));
          return S_OK;
        }
        break;
      default:
        break;
    }
    return Control::Invoke(id, flags, args, count, result);
  }

  void AfterSettings() override { Changed(); }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    bool mouse = msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK;
    if (mouse || msg == WM_KEYDOWN || msg == WM_MOUSEWHEEL) {
      Resolve();
      EnsureLayout();
    }
    if (mouse && (barPressed_ || OverBar(pt))) {
      if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) barPressed_ = true;
      if (msg == WM_LBUTTONUP) barPressed_ = false;
      return Control::WndProc(msg, wp, lp);  // the scroll bar takes it
    }
    switch (msg) {
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
      case WM_SETFONT:
        FontsChanged();
        Changed();
        break;
      case WM_SIZE:
        Layout();
        break;
      case WM_LBUTTONDOWN: {
        TakeFocus();
        int r = RowAt(pt.y);
        if (r < 0) return 0;
        if (!Select(r, true)) return 0;  // also the selected row again: its holder follows it
        LONG row = r, column = LONG(ColumnAt(pt.x));
        VARIANT a[2];
        VariantInit(&a[0]);
        VariantInit(&a[1]);
        a[0].vt = VT_I4 | VT_BYREF;
        a[0].plVal = &row;
        a[1].vt = VT_I4 | VT_BYREF;
        a[1].plVal = &column;
        Fire(ocx_list::EV_CELL_CLICK, a, 2);
        return 0;
      }
      case WM_LBUTTONDBLCLK: {
        TakeFocus();
        int r = RowAt(pt.y);
        if (r < 0) return 0;
        if (r != selected_ && !Select(r, true)) return 0;
        Fire(DISPID_DBLCLICK);
        return 0;
      }
      case WM_MOUSEWHEEL: {
        int delta = short(HIWORD(wp));
        SetTop(top_ - delta / 40);
        return 0;
      }
      case WM_KEYDOWN: {
        int n = Count();
        if (n == 0) break;
        int page = std::max(1, VisibleRows() - 1);
        int to = selected_;
        switch (wp) {
          case VK_UP: to = selected_ < 0 ? 0 : selected_ - 1; break;
          case VK_DOWN: to = selected_ + 1; break;
          case VK_PRIOR: to = selected_ - page; break;
          case VK_NEXT: to = selected_ + page; break;
          case VK_HOME: to = 0; break;
          case VK_END: to = n - 1; break;
          default: return Control::WndProc(msg, wp, lp);
        }
        to = std::clamp(to, 0, n - 1);
        if (to != selected_) Select(to, true);
        return 0;
      }
      default:
        break;
    }
    return Control::WndProc(msg, wp, lp);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Settle();
    EnsureLayout();
    QPainter p(this);
    QRect all = rect();
    p.fillRect(all, QColor(255, 255, 255));
    std::vector<std::pair<int, QRect>> cols = ColumnRects();
    int y = 0;
    QFont base = TextFont(0);
    if (headers_) {
      int hh = HeaderHeight();
      QRect band(0, 0, all.width(), hh);
      p.fillRect(band, QColor(226, 221, 206));
      p.setPen(QColor(160, 152, 130));
      p.drawLine(band.bottomLeft(), band.bottomRight());
      QFont hf = base;
      hf.setBold(true);
      p.setFont(hf);
      for (auto& c : cols) {
        const Column& col = columns_[size_t(c.first)];
        QRect r(c.second.left(), 0, c.second.width(), hh);
        p.setPen(QColor(60, 52, 40));
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | AlignOf(col.align) | Qt::TextSingleLine,
                   col.header);
        p.setPen(QColor(180, 172, 150));
        p.drawLine(r.topRight(), r.bottomRight());
      }
      y = hh;
    }
    int rh = RowHeight();
    int bottom = BodyBottom();
    for (int i = top_; i < Count() && y < bottom; ++i, y += rh) {
      const Row& row = *rows_[size_t(i)];
      QRect band(0, y, all.width(), rh);
      bool sel = i == selected_;
      if (sel)
        p.fillRect(band, QColor(56, 96, 160));
      else if (i % 2)
        p.fillRect(band, QColor(247, 245, 238));
      for (auto& c : cols) {
        const Column& col = columns_[size_t(c.first)];
        QRect r(c.second.left(), y, c.second.width(), rh);
        QColor fore = col.fore.isValid() ? col.fore : QColor(0, 0, 0);
        double size = col.fontSize;
        bool bold = col.bold;
        for (int key : {-1, c.first}) {
          auto it = row.styles.find(key);
          if (it == row.styles.end()) continue;
          if (it->second.fore.isValid()) fore = it->second.fore;
          if (it->second.fontSize > 0) size = it->second.fontSize;
          if (it->second.bold >= 0) bold = it->second.bold == 1;
        }
        if (sel) fore = QColor(255, 255, 255);
        p.setFont(TextFont(size, bold));
        p.setPen(fore);
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | AlignOf(col.align) | Qt::TextSingleLine,
                   row.cell(c.first).toString());
      }
      p.setPen(QColor(232, 228, 216));
      p.drawLine(band.bottomLeft(), band.bottomRight());
    }
    p.setPen(QColor(120, 112, 96));
    p.drawRect(all.adjusted(0, 0, -1, -1));
    if (GetFocus() == hwnd() && selected_ >= top_ && selected_ < top_ + VisibleRows()) {
      int sy = (headers_ ? HeaderHeight() : 0) + (selected_ - top_) * rh;
      p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
      p.drawRect(QRect(1, sy, BodyRight() - 3, rh - 1));
    }
  }

 private:
  static Qt::Alignment AlignOf(int a) {
    return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  }

  int Count() const { return int(rows_.size() + tail_.size()); }

  // The row at a place in the list's order.
  Row* At(int i) {
    Resolve();
    if (i < 0 || i >= Count()) return nullptr;
    if (tail_.empty()) return rows_[size_t(i)].get();
    if (i == lastAdded_ && lastAddedRow_) return lastAddedRow_;  // what a reload addresses after each add
    // Tail row j sits at j + tailAt_[j]; those places rise with j.
    size_t lo = 0, hi = tail_.size();
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      if (int(mid) + tailAt_[mid] < i)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo < tail_.size() && int(lo) + tailAt_[lo] == i) return tail_[lo].get();
    return rows_[size_t(i) - lo].get();
  }

  Row* CurrentRow() { return At(current_); }
  Column* CurrentColumn() {
    return column_ >= 0 && column_ < int(columns_.size()) ? &columns_[size_t(column_)] : nullptr;
  }

  // A cell read as a number, 0 for text; plain digits (the usual sort keys) without Qt's parser.
  static double CellNumber(QStringView cell) {
    if (!cell.isEmpty() && cell.size() <= 15) {
      double v = 0;
      bool digits = true;
      for (QChar c : cell) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
          digits = false;
          break;
        }
        v = v * 10 + (c.unicode() - '0');
      }
      if (digits) return v;
    }
    bool ok = false;
    double v = cell.trimmed().toDouble(&ok);
    return ok ? v : 0;
  }

  void MakeKey(const Row& r, bool number) const {
    if (r.keyColumn != sortColumn_) {
      r.keyColumn = sortColumn_;
      r.folded = FoldCase(r.cell(sortColumn_));
      r.hasNumber = false;
    }
    if (number && !r.hasNumber) {
      r.number = CellNumber(r.cell(sortColumn_));
      r.hasNumber = true;
    }
  }

  // Negative: a sorts before b.
  int Compare(const Row& a, const Row& b) const {
    const Column& key = columns_[size_t(sortColumn_)];
    int c;
    if (key.sortKind == 1) {
      c = a.cell(sortColumn_).compare(b.cell(sortColumn_), Qt::CaseSensitive);
    } else {
      bool number = key.sortKind == 2 || key.sortKind == 3;
      MakeKey(a, number);
      MakeKey(b, number);
      c = number && a.number != b.number ? (a.number < b.number ? -1 : 1) : QString::compare(a.folded, b.folded, Qt::CaseSensitive);
    }
    return key.sortOrder == 2 ? -c : c;
  }

  bool SortKeyValid() const { return sortColumn_ >= 0 && size_t(sortColumn_) < columns_.size(); }

  // Carries out a sort that waits.
  void Resolve() {
    if (!sortDue_) return;
    sortDue_ = false;
    MergeTail();
    Sort();
  }

  // The rows all in rows_, in the list's order.
  void Settle() {
    Resolve();
    MergeTail();
  }

  // From the back, in place: the sorted rows before the first tail row's place stay put.
  void MergeTail() {
    if (tail_.empty()) return;
    size_t src = rows_.size(), dst = rows_.size() + tail_.size();
    rows_.resize(dst);
    for (size_t j = tail_.size(); j-- > 0;) {
      while (src > size_t(tailAt_[j])) rows_[--dst] = std::move(rows_[--src]);
      rows_[--dst] = std::move(tail_[j]);
    }
    tail_.clear();
    tailAt_.clear();
  }

  // Sorts unless the rows are in the order already.
  void Sort() {
    if (sorted_ || !SortKeyValid()) return;
    sorted_ = true;
    if (rows_.size() < 2) return;
    Row* sel = selected_ >= 0 ? rows_[size_t(selected_)].get() : nullptr;
    Row* cur = CurrentRow();
    Row* last = lastAdded_ >= 0 && lastAdded_ < int(rows_.size()) ? rows_[size_t(lastAdded_)].get() : nullptr;
    std::stable_sort(rows_.begin(), rows_.end(),
                     [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) { return Compare(*a, *b) < 0; });
    for (int i = 0; i < int(rows_.size()); ++i) {
      Row* r = rows_[size_t(i)].get();
      if (r == sel) selected_ = i;
      if (r == cur) current_ = i;
      if (r == last) lastAdded_ = i;
    }
  }

  void AddRow(const QString& text, long index) {
    auto row = std::make_unique<Row>(text);
    auto less = [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) { return Compare(*a, *b) < 0; };
    if ((index < 0 || index >= Count()) && sortOn_ && SortKeyValid() && (Resolve(), sorted_)) {
      // Its place: after the sorted rows and the waiting rows of equal or lower key.
      int head = int(std::upper_bound(rows_.begin(), rows_.end(), row, less) - rows_.begin());
      size_t j = size_t(std::upper_bound(tail_.begin(), tail_.end(), row, less) - tail_.begin());
      Row* added = row.get();
      tail_.insert(tail_.begin() + std::ptrdiff_t(j), std::move(row));
      tailAt_.insert(tailAt_.begin() + std::ptrdiff_t(j), head);
      Added(int(j) + head, added);
      // A tail about the square root of the list long keeps both its inserts and the merges short.
      size_t limit = 64;
      while (limit * limit < rows_.size()) limit *= 2;
      if (tail_.size() > limit) MergeTail();
      return;
    }
    Settle();
    int n = int(rows_.size());
    int at;
    if (index >= 0 && index < n) {
      at = int(index);
      sorted_ = false;
    } else if (sortOn_ && sortColumn_ >= 0 && size_t(sortColumn_) < columns_.size()) {
      auto it = std::upper_bound(rows_.begin(), rows_.end(), row,
                                 [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
                                   return Compare(*a, *b) < 0;
                                 });
      at = int(it - rows_.begin());
    } else {
      at = n;
      if (n > 0) sorted_ = false;
    }
    Row* added = row.get();
    rows_.insert(rows_.begin() + at, std::move(row));
    Added(at, added);
  }

  // A row now at this place: the places after it move down one.
  void Added(int at, Row* row) {
    if (selected_ >= at) ++selected_;
    if (current_ >= at) ++current_;
    lastAdded_ = at;
    lastAddedRow_ = row;
    Changed();
  }

  void RemoveRow(long index) {
    Settle();
    if (index < 0 || index >= long(rows_.size())) return;
    int at = int(index);
    rows_.erase(rows_.begin() + at);
    auto shift = [at](int& i) {
      if (i == at)
        i = -1;
      else if (i > at)
        --i;
    };
    shift(selected_);
    shift(current_);
    shift(lastAdded_);
    if (lastAdded_ < 0) lastAddedRow_ = nullptr;
    SetTop(top_);
    Changed();
  }

  void Clear() {
    rows_.clear();
    tail_.clear();
    tailAt_.clear();
    sorted_ = true;
    sortDue_ = false;
    selected_ = current_ = lastAdded_ = -1;
    lastAddedRow_ = nullptr;
    top_ = 0;
    Changed();
  }

  // FALSE when the handler of event 4 destroyed the control.
  bool Select(int r, bool fire) {
    if (r < 0 || r >= Count()) r = -1;
    selected_ = r;
    EnsureVisible(r);
    Changed();
    if (!fire) return true;
    VARIANT a;
    VariantInit(&a);
    LONG row = r;
    a.vt = VT_I4 | VT_BYREF;
    a.plVal = &row;
    return Fire(ocx_list::EV_SELECTED, &a, 1);
  }

  // Font metrics are measured once for each change of the fonts.
  void Measure() const {
    if (measured_) return;
    headerHeight_ = QFontMetrics(TextFont(0, true)).height() + 6;
    int h = QFontMetrics(TextFont(0)).height();
    for (const Column& c : columns_)
      if (c.visible && c.fontSize > 0) h = std::max(h, QFontMetrics(TextFont(c.fontSize, c.bold)).height());
    h += 4;
    if (rowPoints_ > 0) h = std::max(h, int(rowPoints_ * 96.0 / 72.0 + 0.5));
    rowHeight_ = std::max(h, 8);
    measured_ = true;
  }
  void FontsChanged() { measured_ = false; }
  int HeaderHeight() const {
    Measure();
    return headerHeight_;
  }
  int RowHeight() const {
    Measure();
    return rowHeight_;
  }

  int BodyRight() const { return vbar_->isVisible() ? vbar_->x() : width(); }
  int BodyBottom() const { return hbar_->isVisible() ? hbar_->y() : height(); }

  int VisibleRows() const {
    int body = BodyBottom() - (headers_ ? HeaderHeight() : 0);
    return std::max(1, body / RowHeight());
  }

  // Visible columns with their pixel rectangles (x only), scrolled.
  std::vector<std::pair<int, QRect>> ColumnRects() const {
    std::vector<std::pair<int, QRect>> out;
    double total = 0;
    for (const Column& c : columns_)
      if (c.visible && c.width >= 1) total += c.width;
    double scale = 1;
    int avail = BodyRight();
    if (sizing_ == 3 && total > 0) scale = avail / total;
    double x = -hoff_;
    for (size_t i = 0; i < columns_.size(); ++i) {
      const Column& c = columns_[i];
      if (!c.visible || c.width < 1) continue;
      int w = int(c.width * scale);
      out.emplace_back(int(i), QRect(int(x), 0, w, 1));
      x += w;
    }
    return out;
  }

  int TotalWidth() const {
    int w = 0;
    for (auto& c : ColumnRects()) w += c.second.width();
    return w;
  }

  int RowAt(int y) const {
    int top = headers_ ? HeaderHeight() : 0;
    if (y < top || y >= BodyBottom()) return -1;
    int r = top_ + (y - top) / RowHeight();
    return r < Count() ? r : -1;
  }

  long ColumnAt(int x) const {
    for (auto& c : ColumnRects())
      if (x >= c.second.left() && x < c.second.left() + c.second.width()) return c.first;
    return -1;
  }

  bool OverBar(POINT pt) const {
    QPoint q(pt.x, pt.y);
    return (vbar_->isVisible() && vbar_->geometry().contains(q)) || (hbar_->isVisible() && hbar_->geometry().contains(q));
  }

  void SetTop(int t) {
    EnsureLayout();
    int maxTop = std::max(0, Count() - VisibleRows());
    top_ = std::clamp(t, 0, maxTop);
    Changed();
  }

  void EnsureVisible(int r) {
    if (r < 0) return;
    EnsureLayout();
    if (r < top_)
      SetTop(r);
    else if (r >= top_ + VisibleRows())
      SetTop(r - VisibleRows() + 1);
  }

  void Layout() {
    dirty_ = false;
    int w = width(), h = height();
    int bar = 16;
    bool needV = false, needH = false;
    for (int pass = 0; pass < 2; ++pass) {
      int bodyH = h - (headers_ ? HeaderHeight() : 0) - (needH ? bar : 0);
      needV = Count() * RowHeight() > bodyH;
      needH = sizing_ != 3 && TotalWidth() > w - (needV ? bar : 0);
    }
    vbar_->setVisible(needV && w > bar && h > bar);
    hbar_->setVisible(needH && w > bar && h > bar);
    if (vbar_->isVisible()) vbar_->setGeometry(w - bar, 0, bar, h - (hbar_->isVisible() ? bar : 0));
    if (hbar_->isVisible()) hbar_->setGeometry(0, h - bar, w - (vbar_->isVisible() ? bar : 0), bar);
    int maxTop = std::max(0, Count() - VisibleRows());
    top_ = std::clamp(top_, 0, maxTop);
    vbar_->blockSignals(true);
    vbar_->setRange(0, maxTop);
    vbar_->setPageStep(VisibleRows());
    vbar_->setValue(top_);
    vbar_->blockSignals(false);
    int maxOff = std::max(0, TotalWidth() + hoff_ - BodyRight());
    if (!hbar_->isVisible()) maxOff = 0;
    hoff_ = std::clamp(hoff_, 0, maxOff);
    hbar_->blockSignals(true);
    hbar_->setRange(0, maxOff);
    hbar_->setPageStep(std::max(1, BodyRight()));
    hbar_->setValue(hoff_);
    hbar_->blockSignals(false);
  }

  // Something shown changed: laid out and repainted when next painted, or when a position is
  // needed; nothing is repainted while painting is held off (165 = 2).
  void Changed() {
    dirty_ = true;
    if (redraw_ == 2 || Loading()) return;
    update();
  }
  void EnsureLayout() {
    if (dirty_) Layout();
  }

  std::vector<Column> columns_;
  std::vector<std::unique_ptr<Row>> rows_;  // in the list's order but for the tail
  std::vector<std::unique_ptr<Row>> tail_;  // appended in sort order, sorted; empty while a sort waits
  std::vector<int> tailAt_;                 // each tail row's place among rows_ (upper bound)
  int column_ = 0;
  int current_ = -1;
  int selected_ = -1;
  int lastAdded_ = -1;
  Row* lastAddedRow_ = nullptr;  // the row at lastAdded_
  int top_ = 0;
  int hoff_ = 0;
  bool sortOn_ = false;
  bool sorted_ = true;    // rows_ are in the order of the sort key
  bool sortDue_ = false;  // a sort was asked for and waits until the order is needed
  long sortSetting_ = 0;
  int sortColumn_ = 0;
  bool headers_ = true;
  int sizing_ = 0;
  long redraw_ = 1;
  double rowPoints_ = 0;
  bool barPressed_ = false;
  bool dirty_ = true;  // the scroll bars wait for a layout
  mutable bool measured_ = false;
  mutable int headerHeight_ = 0, rowHeight_ = 0;
  QScrollBar* vbar_;
  QScrollBar* hbar_;
};

Control* Make(HWND hwnd, QWidget* parent) { return new List(hwnd, parent); }

}  // namespace

void RegisterList() { RegisterControl(kClsid, "PlovMultiList", Make, IDC_ARROW); }

}  // namespace ocx
