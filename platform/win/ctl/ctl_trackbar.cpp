// The trackbar ("msctls_trackbar32") over QSlider: range, position, page and line sizes; the
// user's moves reach the parent as WM_HSCROLL / WM_VSCROLL with TB_* codes.
#include <QSlider>

#include <algorithm>

#include "platform/win/ctl/ctl_common.h"

namespace winctl {
namespace {

// Drives a QSlider by TBM_ messages and reports the user's moves to the parent window. Changes
// made by code run through SetPos and SetRange, which raise programmatic so that the valueChanged
// handler stays silent; drags and clicks leave it at zero and end in Scroll. Keys are handled
// apart by Key, which moves the slider silently and then sends its own code. The moved flag links
// a move to the TB_ENDTRACK that closes it, sent on slider release, key up or button up.
class Trackbar : public Control {
 public:
  using Control::Control;
  QSlider* slider = nullptr;
  int programmatic = 0;
  int lastAction = QAbstractSlider::SliderNoAction;
  bool moved = false;  // the user moved it since the last TB_ENDTRACK
  int page = -1;       // -1: a fifth of the range, as the platform's default
  int line = 1;
  int ticFreq = 1;
};

Registry<Trackbar>& Trackbars() {
  static Registry<Trackbar> r;
  return r;
}

UINT TrackbarColorMessage(HWND) { return WM_CTLCOLORSTATIC; }

// A page of 0 or more set by TBM_SETPAGESIZE wins; a negative one brings back the default. A range
// of 0 to 100 gives 20, and 0 to 3 gives 3 / 5 = 0, raised to 1.
int PageOf(const Trackbar* t) {
  if (t->page >= 0) return t->page;
  return std::max(1, (t->slider->maximum() - t->slider->minimum()) / 5);
}

void ApplyTicks(Trackbar* t) {
  DWORD style = t->style();
  QSlider::TickPosition pos = (style & TBS_NOTICKS) ? QSlider::NoTicks
                              : (style & TBS_BOTH)  ? QSlider::TicksBothSides
                              : (style & TBS_TOP)   ? QSlider::TicksAbove
                                                    : QSlider::TicksBelow;
  t->slider->setTickPosition(pos);
  int range = std::max(1, t->slider->maximum() - t->slider->minimum());
  // Without TBS_AUTOTICKS the interval is the whole range, which leaves ticks at the two ends.
  t->slider->setTickInterval((style & TBS_AUTOTICKS) ? std::max(1, t->ticFreq) : range);
  t->slider->setPageStep(PageOf(t));
  t->slider->setSingleStep(std::max(1, t->line));
}

void Scroll(Trackbar* t, int code) {
  HWND parent = GetParent(t->hwnd());
  if (!parent) return;
  int pos = t->slider->value();
  // The position travels in the high word for the two thumb codes and is cut to 16 bits there; for
  // other codes the word is 0 and the parent has to ask with TBM_GETPOS.
  WPARAM wp = MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? pos : 0);
  SendMessageA(parent, (t->style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, wp, LPARAM(t->hwnd()));
}

int CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return TB_TOP;
    case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
    // Dragging arrives as SliderMove and is covered here, as is a change with no action recorded
    // yet.
    default: return TB_THUMBTRACK;
  }
}

void SetPos(Trackbar* t, int pos) {
  ++t->programmatic;
  t->slider->setValue(std::clamp(pos, t->slider->minimum(), t->slider->maximum()));
  --t->programmatic;
}

void SetRange(Trackbar* t, int lo, int hi) {
  ++t->programmatic;
  // An upper bound below the lower one collapses the range: 150 and 100 give 150 to 150. Qt may
  // pull the value into the new range, and that change is muted as well.
  t->slider->setRange(lo, std::max(lo, hi));
  --t->programmatic;
  ApplyTicks(t);
}

// Keys as the platform reads them: left/up lower the position, right/down raise it.
bool Key(Trackbar* t, WPARAM vk) {
  int pos = t->slider->value();
  int code;
  switch (vk) {
    case VK_LEFT:
    case VK_UP: pos -= std::max(1, t->line); code = TB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: pos += std::max(1, t->line); code = TB_LINEDOWN; break;
    case VK_PRIOR: pos -= PageOf(t); code = TB_PAGEUP; break;
    case VK_NEXT: pos += PageOf(t); code = TB_PAGEDOWN; break;
    case VK_HOME: pos = t->slider->minimum(); code = TB_TOP; break;
    case VK_END: pos = t->slider->maximum(); code = TB_BOTTOM; break;
    default: return false;
  }
  // SetPos clamps, so 95 plus a page of 20 ends at 100. It also mutes valueChanged, which leaves
  // the Scroll below as the one message for the key, sent even when the position did not change.
  SetPos(t, pos);
  t->moved = true;
  Scroll(t, code);
  return true;
}

QWidget* MakeTrackbar(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  Trackbar* t = Trackbars().add(hwnd);
  DWORD style = DWORD(cs->style);
  auto* s = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  s->setRange(0, 100);
  s->setTracking(true);
  if (style & TBS_VERT) {
    // The platform's vertical trackbar has its minimum at the top.
    s->setInvertedAppearance(true);
  }
  t->slider = s;
  t->setWidget(s);
  ApplyTicks(t);
  // QSlider emits actionTriggered before valueChanged, so the action is known when the code for
  // the parent is chosen.
  QObject::connect(s, &QAbstractSlider::actionTriggered, t, [t](int action) { t->lastAction = action; });
  QObject::connect(s, &QAbstractSlider::valueChanged, t, [t](int) {
    if (t->programmatic || t->creating) return;
    t->moved = true;
    Scroll(t, CodeOf(t->lastAction));
  });
  QObject::connect(s, &QAbstractSlider::sliderReleased, t, [t] {
    if (t->creating) return;
    Scroll(t, TB_THUMBPOSITION);
    Scroll(t, TB_ENDTRACK);
    // Clearing the flag stops a later WM_LBUTTONUP from sending a second TB_ENDTRACK.
    t->moved = false;
  });
  FollowCtlColor(s, hwnd, TrackbarColorMessage, kWindowRoles, true);
  return s;
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Trackbar* t = Trackbars().get(hwnd);
  if (!t || !t->slider) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT r = 0;
  if (HandleFont(t, msg, wp, &r)) return r;
  QSlider* s = t->slider;
  switch (msg) {
    case WM_CREATE:
      t->creating = false;
      break;
    case TBM_GETPOS:
      return s->value();
    case TBM_SETPOS:
      SetPos(t, int(lp));
      return 0;
    case TBM_GETRANGEMIN:
      return s->minimum();
    case TBM_GETRANGEMAX:
      return s->maximum();
    case TBM_SETRANGE:
      // The SHORT casts keep the sign: a low word of 0xFFCE means -50, not 65486.
      SetRange(t, SHORT(LOWORD(lp)), SHORT(HIWORD(lp)));
      return 0;
    case TBM_SETRANGEMIN:
      SetRange(t, int(lp), s->maximum());
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(t, s->minimum(), int(lp));
      return 0;
    case TBM_SETTICFREQ:
      t->ticFreq = int(wp);
      ApplyTicks(t);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = PageOf(t);
      t->page = int(lp);
      ApplyTicks(t);
      return old;
    }
    case TBM_GETPAGESIZE:
      return PageOf(t);
    case TBM_SETLINESIZE: {
      int old = t->line;
      t->line = int(lp);
      ApplyTicks(t);
      return old;
    }
    case TBM_GETLINESIZE:
      return t->line;
    case WM_STYLECHANGED:
      ApplyTicks(t);
      break;
    case WM_KEYDOWN:
      if (Key(t, wp)) return 0;
      break;
    case WM_KEYUP:
    case WM_LBUTTONUP: {
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      // While the slider is still held, the end of the move is left to sliderReleased.
      if (t->moved && !s->isSliderDown()) {
        t->moved = false;
        Scroll(t, TB_ENDTRACK);
      }
      return res;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_NCDESTROY: {
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      Trackbars().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterTrackbar() { RegisterControlClass(TRACKBAR_CLASSA, TrackbarProc, MakeTrackbar, IDC_ARROW); }

}  // namespace winctl
