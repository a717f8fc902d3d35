// The picture button: one face with a caption and a picture, or a toolbar of segments, each
// with its own caption, picture and the picture shown while the mouse is over it. Property 67
// makes a segment current (0: the control itself) for the face properties; a click raises
// -600 with the clicked segment readable as 112. A segment whose -514 is FALSE shows greyed and
// takes no clicks. With back style 0 (-502) the control paints
// nothing but a light veil while the mouse is over it: a hot spot over a picture. With auto
// size (-500) a toolbar reaches to the right edge of its parent's client area, whatever size
// that takes later. A caption wider than its face is drawn narrower to fit it.
#include <QEvent>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "platform/ocx/src/ocx_control.h"
#include "ocx_ids.h"

namespace ocx {
namespace {

// A button's state is a vector of faces: entry 0 is the control itself and the entries from 1 on
// are its segments. Invoke writes face properties into the entry chosen by current_, so a program
// selects the segment first and then sets its properties. WndProc turns mouse messages into hover_
// and pressed_ through HitTest, and paintEvent draws the faces from these two and the stored
// properties. A click needs a press and a release on the same face and goes out as an event. With
// auto size on, the parent's resizes and the control's own moves lead to Stretch, which sets the
// window's width.
const char kClsid[] = "{3DFEC5B1-029C-11D1-8D8E-0000C004958C}";

// Unset members have a fallback that PaintFace applies: an invalid back or fore colour and a font
// size of 0 take the value of entry 0, an empty hover picture leaves the normal one in place.
// values holds the properties put on a segment that Invoke has no case for.
struct Face {
  QString caption;
  PictureRef picture;
  PictureRef hoverPicture;
  QColor back;  // invalid: the control's
  QColor fore;
  QColor pressedColor;  // 43
  QColor frameColor;    // 44
  double left = 0, top = 0, width = 0, height = 0;
  double fontSize = 0;  // 117
  bool enabled = true;  // -514, of a segment
  PropertyBag values;
};

class Button : public Control {
 public:
  Button(HWND hwnd, QWidget* parent) : Control(hwnd, parent) {
    // Entry 0 exists from the start and the vector is only ever enlarged, so faces_[0] and
    // faces_[current_] stay valid indexes. Its two colours must be valid, because the segments
    // without a colour of their own fall back to them.
    faces_.resize(1);
    faces_[0].back = QColor(192, 192, 192);
    faces_[0].fore = QColor(0, 0, 0);
  }

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override {
    bool put = IsPut(flags), get = IsGet(flags);
    if (put && count < 1) return DISP_E_BADVARTYPE;
    const int v = count - 1;  // the value of a put
    if (id == ocx_button::CURRENT_FACE) {
      if (put) {
        long i = ArgLong(args, count, v);
        if (i < 0) i = 0;
        if (i > 999) i = 999;
        // Choosing a segment creates it along with those before it: putting 5 on a new control
        // makes segments 1 to 5, all of zero size and skipped by paintEvent until they get a width
        // and height. From then on the control is drawn as a toolbar, even after 0 is made current
        // again.
        if (size_t(i) >= faces_.size()) faces_.resize(size_t(i) + 1);
        current_ = int(i);
        update();
      } else if (get) {
        SetShort(result, current_);
      }
      return S_OK;
    }
    if (id == DISPID_AUTOSIZE) {
      if (put) {
        autoSize_ = ArgLong(args, count, v) != 0;
        // Turning auto size off leaves the width as it is and the event filter in place; the
        // filter and WM_WINDOWPOSCHANGED then do nothing, as both test autoSize_.
        FollowParent();
      } else if (get) {
        SetLong(result, autoSize_ ? 1 : 0);
      }
      return S_OK;
    }
    if (id == ocx_button::CLICKED_SEGMENT && get) {
      SetShort(result, clicked_);
      return S_OK;
    }
    if (id == DISPID_BACKSTYLE) {
      if (put) opaque_ = ArgLong(args, count, v) != 0;
      if (get) SetLong(result, opaque_ ? 1 : 0);
      update();
      return S_OK;
    }
    if (id == DISPID_BORDERWIDTH) {
      if (put) border_ = int(ArgLong(args, count, v));
      if (get) SetShort(result, border_);
      update();
      return S_OK;
    }
    // Taken after the CURRENT_FACE branch, whose resize can move the faces in memory; a reference
    // taken earlier would dangle.
    Face& f = faces_[size_t(current_)];
    // With 0 current this id is left to the base class, which disables the whole control; entry
    // 0's own enabled flag thus stays true.
    if (id == DISPID_ENABLED && current_ > 0) {
      if (put) f.enabled = ArgLong(args, count, v) != 0;
      if (get) SetBool(result, f.enabled);
      update();
      return S_OK;
    }
    switch (id) {
      case DISPID_TEXT:
      case DISPID_CAPTION:
        if (put) f.caption = ArgText(args, count, v);
        if (get) SetText(result, f.caption);
        break;
      case DISPID_PICTURE:
        if (put) f.picture.reset(ArgDispatch(args, count, v));
        if (get) SetDispatch(result, f.picture.get());
        break;
      case ocx_button::HOVER_PICTURE:
        if (put) f.hoverPicture.reset(ArgDispatch(args, count, v));
        if (get) SetDispatch(result, f.hoverPicture.get());
        break;
      case DISPID_BACKCOLOR: ColorProp(&f.back, put, get, args, count, result); break;
      case DISPID_FORECOLOR: ColorProp(&f.fore, put, get, args, count, result); break;
      case ocx_button::PRESSED_COLOR: ColorProp(&f.pressedColor, put, get, args, count, result); break;
      case ocx_button::FRAME_COLOR: ColorProp(&f.frameColor, put, get, args, count, result); break;
      case ocx_button::FACE_LEFT: FloatProp(&f.left, put, get, args, count, result); break;
      case ocx_button::FACE_TOP: FloatProp(&f.top, put, get, args, count, result); break;
      case ocx_button::FACE_WIDTH: FloatProp(&f.width, put, get, args, count, result); break;
      case ocx_button::FACE_HEIGHT: FloatProp(&f.height, put, get, args, count, result); break;
      case ocx_button::FONT_SIZE: FloatProp(&f.fontSize, put, get, args, count, result); break;
      default:
        if (IsMethod(flags)) return DISP_E_MEMBERNOTFOUND;
        if (current_ == 0) return Control::Invoke(id, flags, args, count, result);
        // An id without a case is stored with the current segment, so two segments can hold
        // different values for it. Reading one that was not put on this segment falls through to
        // the control's own value.
        if (put) f.values.Put(id, args[v]);
        if (get && !f.values.Get(id, result)) return Control::Invoke(id, flags, args, count, result);
        return S_OK;
    }
    update();
    return S_OK;
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && autoSize_) Stretch();
    return Control::eventFilter(watched, e);
  }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
      case WM_WINDOWPOSCHANGED:
        // A move changes the distance to the parent's right edge, so the width is worked out
        // again. MoveWindow in Stretch sends this same message, and stretching_ keeps that from
        // starting another round.
        if (autoSize_ && !stretching_) Stretch();
        break;
      case WM_MOUSEMOVE:
        SetHover(HitTest(pt));
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        pressed_ = HitTest(pt);
        // The capture brings the button release here even when the mouse has left the window;
        // without it the face would stay pressed. The double click message shares this case, so
        // the second of two quick clicks counts as a press too.
        if (pressed_ >= 0) SetCapture(hwnd());
        update();
        return 0;
      case WM_LBUTTONUP: {
        int at = HitTest(pt);
        int was = pressed_;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case then
        // finds no press left to cancel. The old value lives on in was for the comparison below.
        pressed_ = -1;
        if (GetCapture() == hwnd()) ReleaseCapture();
        update();
        if (was >= 0 && at == was && Enabled() && faces_[size_t(was)].enabled) {
          // Set before the event so that the handler can read which segment was clicked. Nothing
          // of the object is used after Fire, because a handler may destroy the control.
          clicked_ = was;
          Fire(DISPID_CLICK);
        }
        return 0;
      }
      case WM_CAPTURECHANGED:
        // Another window took the capture in the middle of a press: the press is dropped, and a
        // later release raises no click.
        if (pressed_ >= 0) {
          pressed_ = -1;
          update();
        }
        return 0;
      case WM_SETTEXT: {
        LRESULT r = Control::WndProc(msg, wp, lp);
        // The window text and the caption of entry 0 are separate copies. A new window text
        // replaces the caption, but a caption put through Invoke does not change the window text.
        faces_[0].caption = ToQ(reinterpret_cast<LPCSTR>(lp));
        update();
        return r;
      }
      case WM_CREATE:
        faces_[0].caption = ToQ(reinterpret_cast<const CREATESTRUCTA*>(lp)->lpszName);
        break;
      default:
        break;
    }
    return Control::WndProc(msg, wp, lp);
  }

 protected:
  void leaveEvent(QEvent*) override { SetHover(-1); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Face& c = faces_[0];
    if (faces_.size() <= 1) {
      // Without segments the face is its own fallback. It looks pressed just while the mouse is
      // still over it, so dragging off shows that letting go there will not click.
      PaintFace(p, rect(), c, c, hover_ == 0, pressed_ == 0 && hover_ == 0, true);
      return;
    }
    // Back style 0 leaves the ground between the segments unpainted; the segments still fill their
    // own rectangles.
    if (opaque_) p.fillRect(rect(), c.back);
    for (size_t i = 1; i < faces_.size(); ++i) {
      QRect r = SegmentRect(int(i));
      if (r.isEmpty()) continue;
      bool over = hover_ == int(i);
      PaintFace(p, r, faces_[i], c, over, over && pressed_ == int(i), false);
    }
  }

 private:
  static void ColorProp(QColor* c, bool put, bool get, VARIANT* args, int count, VARIANT* result) {
    if (put) *c = ToColor(ArgLong(args, count, count - 1));
    if (get) SetLong(result, c->isValid() ? FromColor(*c) : 0);
  }
  static void FloatProp(double* d, bool put, bool get, VARIANT* args, int count, VARIANT* result) {
    if (put) *d = ArgDouble(args, count, count - 1);
    if (get) SetFloat(result, *d);
  }

  // A picture as a disabled face shows it: grey, half faded into the back colour.
  static QImage Greyed(const QImage& img, const QColor& back) {
    if (img.isNull()) return img;
    QImage g = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < g.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(g.scanLine(y));
      for (int x = 0; x < g.width(); ++x) {
        // Each channel becomes the mean of the pixel's grey and the back colour: a white pixel on
        // a back of 192 gives (255 + 192) / 2 = 223. Alpha is kept, so transparent parts stay
        // transparent.
        int v = qGray(line[x]);
        line[x] = qRgba((v + back.red()) / 2, (v + back.green()) / 2, (v + back.blue()) / 2, qAlpha(line[x]));
      }
    }
    return g;
  }

  QRect SegmentRect(int i) const {
    const Face& f = faces_[size_t(i)];
    // Painting and hit testing both use this rounded rectangle, so the place that is drawn is also
    // the place that takes the click.
    return QRectF(f.left, f.top, f.width, f.height).toRect();
  }

  // The segment under a point (1..n), 0 for a control without segments, -1 for none.
  int HitTest(POINT pt) const {
    QPoint q(pt.x, pt.y);
    if (faces_.size() <= 1) return rect().contains(q) ? 0 : -1;
    // Disabled segments are looked at first, so that one lying over an enabled segment blocks
    // hover and click there instead of letting them through to its neighbour.
    for (size_t i = 1; i < faces_.size(); ++i)
      if (!faces_[i].enabled && SegmentRect(int(i)).contains(q)) return -1;
    for (size_t i = 1; i < faces_.size(); ++i)
      if (SegmentRect(int(i)).contains(q)) return int(i);
    return -1;
  }

  void SetHover(int h) {
    if (h == hover_) return;
    hover_ = h;
    update();
  }

  // whole is true for a control without segments: it gets the border, or the veil when it is not
  // opaque, while a segment gets a thin frame under the mouse. Caption and picture are drawn the
  // same way for both.
  void PaintFace(QPainter& p, const QRect& r, const Face& f, const Face& control, bool over, bool down,
                 bool whole) {
    QColor back = f.back.isValid() ? f.back : control.back;
    if (whole && !opaque_) {
      if (over) p.fillRect(r, QColor(255, 255, 255, down ? 90 : 55));
    } else {
      QColor fill = back;
      if (down) fill = f.pressedColor.isValid() ? f.pressedColor : back.darker(130);
      p.fillRect(r, fill);
      if (whole && border_ > 0) {
        QColor hi = back.lighter(140), lo = back.darker(160);
        // Draws one ring for each pixel of border and stops where opposite sides would meet: a
        // face 5 pixels high gets at most 3. The light and dark sides change places when pressed,
        // which makes the face look sunken.
        for (int i = 0; i < border_ && i * 2 < r.width() && i * 2 < r.height(); ++i) {
          QRect e = r.adjusted(i, i, -i - 1, -i - 1);
          p.setPen(down ? lo : hi);
          p.drawLine(e.topLeft(), e.topRight());
          p.drawLine(e.topLeft(), e.bottomLeft());
          p.setPen(down ? hi : lo);
          p.drawLine(e.bottomLeft(), e.bottomRight());
          p.drawLine(e.topRight(), e.bottomRight());
        }
      }
      if (over && !whole) {
        p.setPen(f.frameColor.isValid() ? f.frameColor : back.lighter(170));
        p.drawRect(r.adjusted(0, 0, -1, -1));
      }
    }
    QRect inner = r.adjusted(3, 3, -3, -2);
    if (down) inner.translate(1, 1);
    double size = f.fontSize > 0 ? f.fontSize : (control.fontSize > 0 ? control.fontSize : 0);
    QFont font = TextFont(size);
    p.setFont(font);
    QFontMetrics fm(font);
    QRect captionRect;
    if (!f.caption.isEmpty()) {
      int h = fm.height();
      // The caption takes a strip at the bottom and the picture the room above it. On a face 40
      // pixels high with a 13 pixel font, the caption has rows 25 to 37 and the picture rows 3 to
      // 24.
      captionRect = QRect(inner.left(), inner.bottom() - h + 1, inner.width(), h);
      inner.setBottom(captionRect.top() - 1);
    }
    QImage img = (over && !f.hoverPicture.empty()) ? f.hoverPicture.image() : f.picture.image();
    if (!f.enabled) img = Greyed(img, back);
    if (!img.isNull() && inner.width() > 0 && inner.height() > 0) {
      QSize s = img.size();
      // Pictures are shrunk to fit but not enlarged: 64 by 32 in a room of 32 by 32 becomes 32 by
      // 16, while a smaller one keeps its size and is centred.
      if (s.width() > inner.width() || s.height() > inner.height()) s.scale(inner.size(), Qt::KeepAspectRatio);
      QRect target(QPoint(0, 0), s);
      target.moveCenter(inner.center());
      p.drawImage(target, img);
    }
    if (!f.caption.isEmpty()) {
      QColor fore = f.fore.isValid() ? f.fore : control.fore;
      if (!Enabled() || !f.enabled) fore = QColor(128, 128, 128);
      p.setPen(fore);
      QRect cr = img.isNull() ? r : QRect(r.left() + 1, captionRect.top(), r.width() - 2, captionRect.height());
      if (down) cr.translate(1, 0);
      // The substitute of the platform's small font runs wider: condense what would not fit.
      int need = fm.horizontalAdvance(f.caption);
      if (need > cr.width() && cr.width() > 0) {
        QFont narrow = font;
        // A caption 120 wide in a face of 80 gets a stretch of 66 percent, with 50 as the lower
        // limit. If it is still too wide, the loop takes the font down a pixel at a time and stops
        // at 6.
        narrow.setStretch(std::max(50, cr.width() * 100 / need));
        for (int px = QFontInfo(font).pixelSize(); px > 6 && QFontMetrics(narrow).horizontalAdvance(f.caption) > cr.width(); --px)
          narrow.setPixelSize(px - 1);
        p.setFont(narrow);
      }
      p.drawText(cr, Qt::AlignHCenter | (img.isNull() ? Qt::AlignVCenter : Qt::AlignBottom) | Qt::TextSingleLine,
                 f.caption);
    }
  }

  // Auto size: the parent's resizes are watched from the first time it is set.
  void FollowParent() {
    QWidget* parent = parentWidget();
    if (!autoSize_ || !parent) return;
    if (!watching_) {
      parent->installEventFilter(this);
      watching_ = true;
    }
    Stretch();
  }
  void Stretch() {
    HWND parent = GetParent(hwnd());
    RECT client, mine;
    if (!parent || !GetClientRect(parent, &client) || !GetWindowRect(hwnd(), &mine)) return;
    POINT at{mine.left, mine.top};
    ScreenToClient(parent, &at);
    int width = std::max<int>(1, client.right - at.x);
    // Ends the chain of resizes: once the width fits, no further MoveWindow is made. A button at x
    // 100 in a client area 800 wide gets 700; past the right edge it keeps a width of 1.
    if (width == mine.right - mine.left) return;
    stretching_ = true;
    MoveWindow(hwnd(), at.x, at.y, width, mine.bottom - mine.top, TRUE);
    stretching_ = false;
  }

  std::vector<Face> faces_;
  bool autoSize_ = false, watching_ = false, stretching_ = false;
  int current_ = 0;
  int clicked_ = 0;
  // hover_ and pressed_ hold what HitTest returns: -1 for none, 0 for a control without segments,
  // otherwise the segment's number.
  int hover_ = -1;
  int pressed_ = -1;
  int border_ = 1;
  bool opaque_ = true;
};

Control* Make(HWND hwnd, QWidget* parent) { return new Button(hwnd, parent); }

}  // namespace

void RegisterButton() { RegisterControl(kClsid, "PlovPictureButton", Make, IDC_HAND); }

}  // namespace ocx
