// The "Static" class: texts, icons, bitmaps, filled rectangles, frames and etched lines.
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "platform/win/ctl/ctl_common.h"

namespace winctl {
namespace {

// Backs a static control with one of two Qt widgets, chosen once by MakeStatic from the type bits
// of its style: a shape that paints itself, or a QLabel for texts and pictures. The record in
// Statics() ties the window handle to that widget and its picture, and StaticProc looks it up for
// each message. Changes reach the label through ShowText and ShowImage, which leave a shape
// untouched. The creating flag is dropped at WM_CREATE, and until then a picture does not resize
// the window.
DWORD KindOf(DWORD style) { return style & SS_TYPEMASK; }
bool IsText(DWORD k) {
  return k == SS_LEFT || k == SS_CENTER || k == SS_RIGHT || k == SS_SIMPLE || k == SS_LEFTNOWORDWRAP;
}
bool IsShape(DWORD k) {
  // The range test relies on SS_BLACKRECT to SS_WHITEFRAME being consecutive values in the
  // platform headers.
  return (k >= SS_BLACKRECT && k <= SS_WHITEFRAME) || k == SS_ETCHEDHORZ || k == SS_ETCHEDVERT || k == SS_ETCHEDFRAME;
}

// Rectangles, frames and etched lines in the system's 3-D colours.
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(DWORD kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QColor black = WinColor(GetSysColor(COLOR_WINDOWFRAME));
    QColor gray = WinColor(GetSysColor(COLOR_3DSHADOW));
    QColor white = WinColor(GetSysColor(COLOR_3DHILIGHT));
    QRect r = rect();
    switch (kind_) {
      case SS_BLACKRECT: p.fillRect(r, black); break;
      case SS_GRAYRECT: p.fillRect(r, gray); break;
      case SS_WHITERECT: p.fillRect(r, white); break;
      case SS_BLACKFRAME: Frame(p, r, black); break;
      case SS_GRAYFRAME: Frame(p, r, gray); break;
      case SS_WHITEFRAME: Frame(p, r, white); break;
      case SS_ETCHEDHORZ:
        p.fillRect(QRect(0, 0, r.width(), 1), gray);
        p.fillRect(QRect(0, 1, r.width(), 1), white);
        break;
      case SS_ETCHEDVERT:
        p.fillRect(QRect(0, 0, 1, r.height()), gray);
        p.fillRect(QRect(1, 0, 1, r.height()), white);
        break;
      // SS_ETCHEDFRAME lands here, and the order of the three frames makes the groove. In a 10 by
      // 10 control gray covers edges 0 and 9, white then covers 1 and 9, and gray again covers 0
      // and 8, which leaves white at 1 on the left and top and at 9 on the right and bottom.
      default:
        Frame(p, r, gray);
        Frame(p, r.adjusted(1, 1, 0, 0), white);
        Frame(p, r.adjusted(0, 0, -1, -1), gray);
        break;
    }
  }

 private:
  static void Frame(QPainter& p, const QRect& r, const QColor& c) {
    // The etched frame's shrunken rectangles are empty in a control one pixel wide or high.
    if (r.width() <= 0 || r.height() <= 0) return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
  }
  DWORD kind_;
};

class Static : public Control {
 public:
  using Control::Control;
  ~Static() override {
    // Pictures loaded from the template belong to the control; STM_SETIMAGE ones do not.
    if (ownsImage && image) {
      if (imageType == IMAGE_BITMAP)
        DeleteObject(image);
      else
        DestroyIcon(reinterpret_cast<HICON>(image));
    }
  }
  HANDLE image = nullptr;
  // Decides which call frees the handle and which converter draws it, so it has to change together
  // with image.
  UINT imageType = IMAGE_BITMAP;
  bool ownsImage = false;
};

Registry<Static>& Statics() {
  static Registry<Static> r;
  return r;
}

UINT StaticColorMessage(HWND) { return WM_CTLCOLORSTATIC; }

QString DisplayText(DWORD style, const QString& text) {
  return (style & SS_NOPREFIX) ? text : WithoutPrefix(text);
}

void ShowText(Static* s, const char* text) {
  auto* l = qobject_cast<QLabel*>(s->widget());
  // The cast gives null for a shape. Icon and bitmap statics are left out too, since setting a
  // text on a QLabel would drop its pixmap.
  if (!l || !IsText(KindOf(s->style()))) return;
  l->setText(DisplayText(s->style(), ToQ(text)));
}

void ShowImage(Static* s) {
  auto* l = qobject_cast<QLabel*>(s->widget());
  if (!l) return;
  QImage img;
  if (s->image) img = s->imageType == IMAGE_BITMAP ? WinBitmapImage(HBITMAP(s->image)) : WinIconImage(HICON(s->image));
  // An empty pixmap clears the label when the handle is null or could not be converted.
  l->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
  DWORD style = s->style();
  // Icons and bitmaps size the control to themselves unless it centres them.
  if (!img.isNull() && !(style & SS_CENTERIMAGE) && !s->creating)
    SetWindowPos(s->hwnd(), nullptr, 0, 0, img.width(), img.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

QWidget* MakeStatic(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  Static* s = Statics().add(hwnd);
  DWORD style = DWORD(cs->style);
  DWORD kind = KindOf(style);
  QWidget* w;
  if (IsShape(kind)) {
    w = new ShapeWidget(kind, parent);
  } else {
    auto* l = new QLabel(parent);
    // Keeps QLabel from reading markup in a text that happens to contain tags.
    l->setTextFormat(Qt::PlainText);
    Qt::Alignment h = kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    if (kind == SS_ICON || kind == SS_BITMAP) h = (style & SS_CENTERIMAGE) ? Qt::AlignHCenter : Qt::AlignLeft;
    Qt::Alignment v = (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    l->setAlignment(h | v);
    l->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    if (style & SS_SUNKEN) {
      l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      l->setLineWidth(1);
    } else if (style & WS_BORDER) {
      l->setFrameStyle(QFrame::Box | QFrame::Plain);
      l->setLineWidth(1);
    }
    if (IsText(kind)) l->setText(DisplayText(style, ToQ(cs->lpszName)));
    w = l;
    FollowCtlColor(w, hwnd, StaticColorMessage, kWindowRoles, true);
  }
  // Without SS_NOTIFY a static lets clicks through to what lies below, as on the platform.
  if (!(style & SS_NOTIFY)) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  s->setWidget(w);
  return w;
}

LRESULT SetImage(Static* s, UINT type, HANDLE image) {
  HANDLE old = s->image;
  // A picture the control owns is freed here and null is returned for it, so the sender does not
  // receive a dead handle; a handle that came from STM_SETIMAGE goes back to the sender, who still
  // has to free it.
  if (s->ownsImage && old) {
    if (s->imageType == IMAGE_BITMAP)
      DeleteObject(old);
    else
      DestroyIcon(HICON(old));
    old = nullptr;
  }
  s->image = image;
  s->imageType = type == IMAGE_BITMAP ? IMAGE_BITMAP : IMAGE_ICON;
  s->ownsImage = false;
  ShowImage(s);
  return LRESULT(old);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Static* s = Statics().get(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT r = 0;
  if (HandleFont(s, msg, wp, &r)) return r;
  switch (msg) {
    case WM_CREATE:
      s->creating = false;
      break;
    case WM_SETTEXT: {
      // The default procedure stores the text in the window first, so later reads of the window
      // text agree with the label.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      ShowText(s, reinterpret_cast<LPCSTR>(lp));
      return res;
    }
    case STM_SETIMAGE:
      return SetImage(s, UINT(wp), reinterpret_cast<HANDLE>(lp));
    case STM_SETICON:
      return SetImage(s, IMAGE_ICON, reinterpret_cast<HANDLE>(wp));
    case STM_GETIMAGE:
      return UINT(wp) == s->imageType ? LRESULT(s->image) : 0;
    case STM_GETICON:
      return s->imageType == IMAGE_ICON ? LRESULT(s->image) : 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (s->style() & SS_NOTIFY) Notify(hwnd, STN_CLICKED);
      break;
    case WM_LBUTTONDBLCLK:
      if (s->style() & SS_NOTIFY) Notify(hwnd, STN_DBLCLK);
      break;
    case WM_ENABLE:
      if (s->style() & SS_NOTIFY) Notify(hwnd, wp ? STN_ENABLE : STN_DISABLE);
      break;
    case WM_NCDESTROY: {
      // The result is saved so that the record can be removed last; s must not be used after that.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      Statics().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

// A template's static naming an icon or bitmap resource shows it and owns it.
void StaticShowResource(HWND hwnd, HINSTANCE inst, int ordinal) {
  Static* s = Statics().get(hwnd);
  if (!s || !ordinal) return;
  DWORD kind = KindOf(s->style());
  HANDLE image = nullptr;
  if (kind == SS_ICON)
    image = LoadImageA(inst, MAKEINTRESOURCEA(ordinal), IMAGE_ICON, 0, 0, 0);
  else if (kind == SS_BITMAP)
    image = LoadImageA(inst, MAKEINTRESOURCEA(ordinal), IMAGE_BITMAP, 0, 0, 0);
  if (!image) return;
  SetImage(s, kind == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP, image);
  // Has to follow SetImage, which resets the flag to false; set earlier, it would be lost and the
  // control would not free the loaded picture.
  s->ownsImage = true;
}

void RegisterStatic() { RegisterControlClass(WC_STATICA, StaticProc, MakeStatic, IDC_ARROW); }

}  // namespace winctl
