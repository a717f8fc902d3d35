// The combo box: a drop-down list of items. Its selection (78) raises event 6 with the new
// index whenever it changes: chosen by the user, or set by the program. The control keeps the
// height of its field; a taller rectangle only makes the list drop further.
#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

#include "platform/ocx/src/ocx_control.h"
#include "ocx_ids.h"

namespace ocx {
namespace {

// Puts a non-editable Qt combo box inside the control's window and translates dispatch calls and
// window messages for it. A pick by the user arrives through the box's own signal, while a change
// by the program is made with that signal muted and, for the selection, reported by hand; both
// ways end in Changed, which fires the event. A new font size leads to FitHeight, and
// WM_WINDOWPOSCHANGING holds the window to that same height.
const char kClsid[] = "{8DDE622F-1BB0-11D0-81C3-0080C7A2EF7D}";

class Combo : public Control {
 public:
  Combo(HWND hwnd, QWidget* parent) : Control(hwnd, parent) {
    box_ = new QComboBox(this);
    box_->setEditable(false);
    box_->setMaxVisibleItems(10);
    box_->setFont(TextFont(0));
    setFocusProxy(box_);
    QObject::connect(box_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
      if (!programmatic_) Changed(i);
    });
  }

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    bool put = IsPut(flags), get = IsGet(flags);
    if (put && count < 1) return DISP_E_BADVARTYPE;
    const int v = count - 1;
    if (IsMethod(flags)) {
      if (id != 301) return DISP_E_MEMBERNOTFOUND;
      long at = HasArg(args, count, 1) ? ArgLong(args, count, 1) : -1;
      ++programmatic_;
      bool none = box_->currentIndex() < 0;
      // With three items, an index of 0 to 2 inserts before that item, while 3, a negative or a
      // missing index appends.
      if (at < 0 || at >= box_->count())
        box_->addItem(ArgText(args, count, 0));
      else
        box_->insertItem(int(at), ArgText(args, count, 0));
      // Qt makes the first item added to an empty box current, so the empty selection is put back
      // while the signal is still muted.
      if (none) box_->setCurrentIndex(-1);  // adding selects nothing
      --programmatic_;
      return S_OK;
    }
    switch (id) {
      case ocx_combo::SELECTED:
        if (put) {
          long i = ArgLong(args, count, v, -1);
          if (i < 0 || i >= box_->count()) i = -1;
          ++programmatic_;
          box_->setCurrentIndex(int(i));
          --programmatic_;
          // Called here because the signal was muted; it also reports an index that was already
          // selected, for which Qt would send no signal.
          Changed(int(i));
        } else if (get) {
          SetLong(result, box_->currentIndex());
        }
        return S_OK;
      case ocx_combo::FONT_SIZE:
        if (put) {
          fontSize_ = ArgDouble(args, count, v);
          box_->setFont(TextFont(fontSize_, bold_));
          FitHeight();
        } else if (get) {
          SetFloat(result, fontSize_);
        }
        return S_OK;
      case ocx_combo::BOLD:
        if (put) {
          bold_ = ArgLong(args, count, v) != 0;
          box_->setFont(TextFont(fontSize_, bold_));
        } else if (get) {
          SetBool(result, bold_);
        }
        return S_OK;
      case ocx_combo::LIST_WIDTH:  // width of the dropped list, in twips
        if (put) {
          listTwips_ = ArgLong(args, count, v);
          // At 96 dpi a pixel is 15 twips, so 3000 gives 200 pixels; a negative width counts as 0
          // here but reads back unchanged.
          box_->view()->setMinimumWidth(int(std::max(0L, listTwips_) / 15));
        } else if (get) {
          SetLong(result, listTwips_);
        }
        return S_OK;
      default:
        return Control::Invoke(id, flags, args, count, result);
    }
  }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_CREATE:
        FitHeight();
        break;
      case WM_SETFONT: {
        LRESULT r = Control::WndProc(msg, wp, lp);
        box_->setFont(TextFont(fontSize_, bold_));
        FitHeight();
        return r;
      }
      case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        // Whatever height is asked for gives way to the field's, in FitHeight's own call too; with
        // SWP_NOSIZE the size is ignored and left alone.
        if (pos && !(pos->flags & SWP_NOSIZE)) pos->cy = FieldHeight();
        return 0;
      }
      case WM_SIZE:
        box_->setGeometry(rect());
        break;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
      case WM_LBUTTONDOWN:
        TakeFocus();
        break;
      default:
        break;
    }
    return Control::WndProc(msg, wp, lp);  // input goes on to the box itself
  }

 private:
  int FieldHeight() const { return box_->sizeHint().height(); }

  void FitHeight() {
    RECT rc{};
    if (!GetWindowRect(hwnd(), &rc)) return;
    const int w = int(rc.right - rc.left), h = int(rc.bottom - rc.top), field = FieldHeight();
    if (h != field) SetWindowPos(hwnd(), nullptr, 0, 0, w, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    box_->setGeometry(rect());
  }

  void Changed(int index) {
    VARIANT a;
    VariantInit(&a);
    LONG i = index;
    // The handler gets a pointer to a local, valid only during Fire, and a value it writes there
    // is dropped.
    a.vt = VT_I4 | VT_BYREF;
    a.plVal = &i;
    Fire(ocx_combo::EV_SELECTED, &a, 1);
  }

  QComboBox* box_;
  // A count rather than a flag, so nested program changes keep the signal muted until the
  // outermost one ends.
  int programmatic_ = 0;
  double fontSize_ = 0;
  bool bold_ = false;
  long listTwips_ = 0;
};

Control* Make(HWND hwnd, QWidget* parent) { return new Combo(hwnd, parent); }

}  // namespace

void RegisterCombo() { RegisterControl(kClsid, "PlovComboBox", Make, IDC_ARROW); }

}  // namespace ocx
