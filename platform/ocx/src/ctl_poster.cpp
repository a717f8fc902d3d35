// The picture panel: its picture stretched over the whole control; a click raises event 2.
#include <QPainter>

#include "platform/ocx/src/ocx_control.h"
#include "ocx_ids.h"

namespace ocx {
namespace {

// Keeps a picture and a back colour set through Invoke and repaints on each put, so paintEvent
// works from stored state alone. Ids not handled here go to the base class. WndProc pairs a press
// with a release through pressed_ and the mouse capture, and fires only when the release lands
// inside the enabled control. RegisterPoster has to run before the host makes its window classes.
const char kClsid[] = "{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}";

class Poster : public Control {
 public:
  using Control::Control;

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    if (id == ocx_poster::PICTURE || id == DISPID_PICTURE) {
      if (IsPut(flags)) {
        picture_.reset(ArgDispatch(args, count, count - 1));
        update();
        return S_OK;
      }
      if (IsGet(flags)) {
        SetDispatch(result, picture_.get());
        return S_OK;
      }
    }
    if (id == DISPID_BACKCOLOR) {
      if (IsPut(flags)) {
        back_ = ToColor(ArgLong(args, count, count - 1));
        update();
        return S_OK;
      }
      if (IsGet(flags)) {
        // An invalid colour means none was set: it reads as 0, and paintEvent then fills nothing.
        SetLong(result, back_.isValid() ? FromColor(back_) : 0);
        return S_OK;
      }
    }
    return Control::Invoke(id, flags, args, count, result);
  }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        pressed_ = true;
        SetCapture(hwnd());
        return 0;
      case WM_LBUTTONUP: {
        // Read before the reset below; it tells a release that ends a press here from a stray one.
        bool was = pressed_;
        pressed_ = false;
        if (GetCapture() == hwnd()) ReleaseCapture();
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        RECT rc;
        GetClientRect(hwnd(), &rc);
        if (was && PtInRect(&rc, pt) && Enabled()) {
          VARIANT arg;
          VariantInit(&arg);
          SHORT button = 1;
          // Passed by reference, so the handler gets a pointer to the local, which lives until
          // Fire returns.
          arg.vt = VT_I2 | VT_BYREF;
          arg.piVal = &button;
          Fire(ocx_poster::EV_MOUSE, &arg, 1);
        }
        return 0;
      }
      case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
      default:
        return Control::WndProc(msg, wp, lp);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!picture_.empty()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(rect(), picture_.image());
    } else if (back_.isValid()) {
      p.fillRect(rect(), back_);
    }
  }

 private:
  PictureRef picture_;
  QColor back_;
  bool pressed_ = false;
};

Control* Make(HWND hwnd, QWidget* parent) { return new Poster(hwnd, parent); }

}  // namespace

void RegisterPoster() { RegisterControl(kClsid, "PlovPicturePanel", Make, IDC_ARROW); }

}  // namespace ocx
