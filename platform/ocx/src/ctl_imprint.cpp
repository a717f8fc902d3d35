// The imprint: a coloured panel pressed into the page, with a bevelled edge.
#include <QPainter>

#include "platform/ocx/src/ocx_control.h"
#include "ocx_ids.h"

namespace ocx {
namespace {

// Keeps one colour and paints the whole panel from it, deriving the shadow, the highlight and the
// dotted inner frame as darker or lighter shades. Invoke stores a new colour and asks for a
// repaint, and paintEvent reads it when Qt next draws.
const char kClsid[] = "{990AFBE0-7E6C-101C-A7FD-4A79242FD97B}";

class Imprint : public Control {
 public:
  using Control::Control;

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    // Both ids reach the same colour; a method call on either goes to the base class.
    if (id == ocx_imprint::COLOR || id == DISPID_BACKCOLOR) {
      if (IsPut(flags)) {
        color_ = ToColor(ArgLong(args, count, count - 1));
        update();
        return S_OK;
      }
      if (IsGet(flags)) {
        SetLong(result, FromColor(color_));
        return S_OK;
      }
    }
    return Control::Invoke(id, flags, args, count, result);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect r = rect();
    // Too small for two-pixel edges on opposite sides, so the panel stays flat.
    if (r.width() < 4 || r.height() < 4) {
      p.fillRect(r, color_);
      return;
    }
    p.fillRect(r, color_);
    QColor dark = color_.darker(150), light = color_.lighter(125);
    // sunk into the page: shadow along the top and left, light along the bottom and right
    for (int i = 0; i < 2; ++i) {
      QRect e = r.adjusted(i, i, -i - 1, -i - 1);
      p.setPen(dark);
      p.drawLine(e.topLeft(), e.topRight());
      p.drawLine(e.topLeft(), e.bottomLeft());
      // Drawn after the dark pair, so the bottom left and top right corners, which both pairs
      // touch, end up light.
      p.setPen(light);
      p.drawLine(e.bottomLeft(), e.bottomRight());
      p.drawLine(e.topRight(), e.bottomRight());
    }
    p.setPen(QPen(color_.darker(115), 1, Qt::DotLine));
    p.drawRect(r.adjusted(5, 5, -6, -6));
  }

 private:
  QColor color_ = QColor(236, 232, 253);
};

Control* Make(HWND hwnd, QWidget* parent) { return new Imprint(hwnd, parent); }

}  // namespace

void RegisterImprint() { RegisterControl(kClsid, "PlovImprint", Make, IDC_ARROW); }

}  // namespace ocx
