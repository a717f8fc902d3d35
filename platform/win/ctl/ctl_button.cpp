// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "platform/win/ctl/ctl_common.h"

namespace winctl {
namespace {

// Implements the Win32 button kinds on Qt widgets. MakeButton picks the widget from the style's
// type bits and registers a Button for the window; ButtonProc then answers messages from that
// object until WM_NCDESTROY removes it. The check state belongs to the Button, and ShowCheck
// copies it to the widget. A user's click travels from the Qt signal through Clicked, or straight
// to Notify for push buttons, and reaches the parent as BN_CLICKED, while BM_SETCHECK changes the
// state without notifying.
class Button : public Control {
 public:
  using Control::Control;
  int check = BST_UNCHECKED;
};

Registry<Button>& Buttons() {
  static Registry<Button> r;
  return r;
}

// The kinds are numbers, not separate flags, so they must be masked and compared as a whole.
DWORD TypeOf(DWORD style) { return style & BS_TYPEMASK; }
bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
// Whatever is left counts as a push button, including owner-drawn ones.
bool IsPush(DWORD t) { return !IsCheck(t) && !IsRadio(t) && t != BS_GROUPBOX; }

UINT ButtonColorMessage(HWND) { return WM_CTLCOLORBTN; }

Qt::CheckState ToQt(int check) {
  return check == BST_CHECKED ? Qt::Checked : check == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked;
}

void ShowCheck(Button* b) {
  if (auto* ab = qobject_cast<QAbstractButton*>(b->widget())) {
    // The widget is only catching up with check, so its change signals must not fire. The earlier
    // blocking state is put back rather than simply switched off.
    bool blocked = ab->blockSignals(true);
    if (auto* cb = qobject_cast<QCheckBox*>(ab))
      cb->setCheckState(ToQt(b->check));
    else
      ab->setChecked(b->check == BST_CHECKED);
    ab->blockSignals(blocked);
  }
}

bool IsAutoRadio(HWND h) {
  // A longer class name is cut to 15 characters and still differs from "Button". The class has to
  // be tested because other classes give the same style bits other meanings.
  char cls[16] = {0};
  GetClassNameA(h, cls, sizeof cls);
  if (QString::fromLatin1(cls).compare(QLatin1String("Button"), Qt::CaseInsensitive) != 0) return false;
  return TypeOf(DWORD(GetWindowLongA(h, GWL_STYLE))) == BS_AUTORADIOBUTTON;
}

// The other auto radio buttons of hwnd's group (siblings between WS_GROUP marks) lose their check.
void UncheckGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // The siblings are listed before any message goes out, so a handler that reorders windows cannot
  // upset the walk.
  std::vector<HWND> sib;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) sib.push_back(h);
  size_t at = 0;
  while (at < sib.size() && sib[at] != hwnd) ++at;
  if (at == sib.size()) return;
  // Goes back to the nearest WS_GROUP mark, or to the first sibling. With A (marked), B, C
  // (marked), D and a click on B, the range starts at A and ends before C, so only A can lose its
  // check.
  size_t start = at;
  while (start > 0 && !(GetWindowLongA(sib[start], GWL_STYLE) & WS_GROUP)) --start;
  for (size_t i = start; i < sib.size(); ++i) {
    if (i > start && (GetWindowLongA(sib[i], GWL_STYLE) & WS_GROUP)) break;
    if (sib[i] != hwnd && IsAutoRadio(sib[i])) SendMessageA(sib[i], BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// A click as the platform handles it: automatic kinds change their own state, the others keep
// it for the program to decide; BN_CLICKED goes to the parent either way.
void Clicked(Button* b) {
  DWORD t = TypeOf(b->style());
  if (t == BS_AUTOCHECKBOX) {
    b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  } else if (t == BS_AUTO3STATE) {
    // Cycles from unchecked to checked to indeterminate and back.
    b->check = b->check == BST_UNCHECKED ? BST_CHECKED : b->check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED;
  } else if (t == BS_AUTORADIOBUTTON) {
    b->check = BST_CHECKED;
    UncheckGroup(b->hwnd());
  }
  // Needed for the non-automatic kinds too: Qt has already toggled the widget, and this puts it
  // back to the unchanged check.
  ShowCheck(b);
  // Sent last, so a handler that asks for BM_GETCHECK gets the new state.
  Notify(b->hwnd(), BN_CLICKED);
}

// Only the default mark follows a style change; the widget stays the kind MakeButton chose.
void ApplyType(Button* b) {
  if (auto* pb = qobject_cast<QPushButton*>(b->widget())) pb->setDefault(TypeOf(b->style()) == BS_DEFPUSHBUTTON);
}

QWidget* MakeButton(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  Button* b = Buttons().add(hwnd);
  DWORD t = TypeOf(DWORD(cs->style));
  QString text = ToQ(cs->lpszName);
  QWidget* w = nullptr;
  if (IsCheck(t)) {
    auto* cb = new QCheckBox(text, parent);
    cb->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
    // With b as the context object, the connection ends when b is destroyed.
    QObject::connect(cb, &QAbstractButton::clicked, b, [b] { Clicked(b); });
    w = cb;
  } else if (IsRadio(t)) {
    auto* rb = new QRadioButton(text, parent);
    // Qt would otherwise make all radio buttons under one parent exclusive, ignoring WS_GROUP and
    // the non-automatic kind.
    rb->setAutoExclusive(false);
    QObject::connect(rb, &QAbstractButton::clicked, b, [b] { Clicked(b); });
    w = rb;
  } else if (t == BS_GROUPBOX) {
    auto* g = new QGroupBox(text, parent);
    // Like the platform's group box, clicks go through it to the controls it frames.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->setFocusPolicy(Qt::NoFocus);
    w = g;
  } else {
    auto* pb = new QPushButton(text, parent);
    // Keeps Qt from moving the default mark to whichever button has the focus in a dialog.
    pb->setAutoDefault(false);
    pb->setDefault(t == BS_DEFPUSHBUTTON);
    QObject::connect(pb, &QAbstractButton::clicked, b, [b] { Notify(b->hwnd(), BN_CLICKED); });
    w = pb;
  }
  b->setWidget(w);
  // Push buttons keep the system's face, as on the platform; the others paint with the answer.
  if (IsPush(t))
    FollowCtlColor(w, hwnd, ButtonColorMessage, 0, false);
  else
    FollowCtlColor(w, hwnd, ButtonColorMessage, kWindowRoles, t != BS_GROUPBOX);
  return w;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Button* b = Buttons().get(hwnd);
  if (!b) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT r = 0;
  if (HandleFont(b, msg, wp, &r)) return r;
  // Read afresh for each message, so a type set by BM_SETSTYLE counts from the next one on.
  DWORD t = TypeOf(b->style());
  switch (msg) {
    case WM_CREATE:
      b->creating = false;
      break;
    case WM_SETTEXT: {
      // Runs first so that the window's stored text changes along with the widget's label.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      if (auto* ab = qobject_cast<QAbstractButton*>(b->widget())) ab->setText(ToQ(reinterpret_cast<LPCSTR>(lp)));
      if (auto* g = qobject_cast<QGroupBox*>(b->widget())) g->setTitle(ToQ(reinterpret_cast<LPCSTR>(lp)));
      return res;
    }
    case BM_GETCHECK:
      return IsCheck(t) || IsRadio(t) ? b->check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (IsCheck(t) || IsRadio(t)) {
        int v = int(wp);
        // Two-state kinds have no third state: a value of 2 sent to a plain check box is stored as
        // 1.
        if (v == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) v = BST_CHECKED;
        b->check = v & (BST_CHECKED | BST_INDETERMINATE);
        ShowCheck(b);
      }
      return 0;
    case BM_GETSTATE: {
      // Check, pushed and focus bits are combined: checked, held down and focused gives 1 + 4 + 8
      // = 13.
      LRESULT s = IsCheck(t) || IsRadio(t) ? b->check : 0;
      if (auto* ab = qobject_cast<QAbstractButton*>(b->widget()))
        if (ab->isDown()) s |= BST_PUSHED;
      if (GetFocus() == hwnd) s |= BST_FOCUS;
      return s;
    }
    case BM_SETSTATE:
      if (auto* ab = qobject_cast<QAbstractButton*>(b->widget())) ab->setDown(wp != 0);
      return 0;
    case BM_CLICK:
      if (auto* ab = qobject_cast<QAbstractButton*>(b->widget())) {
        // Takes the same signal path as a user's click, so state and notification follow.
        if (IsWindowEnabled(hwnd)) ab->click();
      }
      return 0;
    case BM_SETSTYLE:
      // Replaces only the low word, which holds the button bits: 0x50010002 with 1 becomes
      // 0x50010001.
      SetWindowLongA(hwnd, GWL_STYLE, LONG((b->style() & 0xFFFF0000u) | LOWORD(wp)));
      ApplyType(b);
      return 0;
    case WM_STYLECHANGED:
      ApplyType(b);
      break;
    case WM_GETDLGCODE:
      if (IsRadio(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (t == BS_GROUPBOX) return DLGC_STATIC;
      if (IsCheck(t)) return DLGC_BUTTON;
      return DLGC_BUTTON | (t == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFOCUS:
      // Focus notices go only to parents that asked with BS_NOTIFY; clicks need no such bit.
      if (b->style() & BS_NOTIFY) Notify(hwnd, BN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      if (b->style() & BS_NOTIFY) Notify(hwnd, BN_KILLFOCUS);
      break;
    case WM_NCDESTROY: {
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      // Comes after the default handling, and b must not be used from here on.
      Buttons().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

// Must run before the first Button window is created.
void RegisterButton() { RegisterControlClass(WC_BUTTONA, ButtonProc, MakeButton, IDC_ARROW); }

}  // namespace winctl
