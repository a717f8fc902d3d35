// Qt input to queued WM_* messages; replay of the Qt events to native controls; focus,
// capture and activation; the keyboard state.
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>
#include <cstring>

#include "platform/win/user/user_internal.h"

namespace winuser {

// Qt input arrives through one application-wide event filter, which turns it into WM_* messages,
// queues each with clones of its Qt events and keeps the events from the widgets. When
// WinReplayInput is called for a message, the clones go back to the widget that Qt first chose,
// with g_replayDepth raised so that the filter lets them through. Key state is kept twice: as
// input arrives, and as messages are retrieved. Focus, activation and capture are plain handles
// set before the related messages are sent. Because those messages can run code that destroys
// windows or moves the focus again, handles are looked up with Find before use and checked again
// after sending.
int g_replayDepth = 0;

// The Qt events behind one queued message. There can be several, such as a second press and the
// double-click event that follows it. The QPointer becomes null if the widget is deleted while the
// message waits.
struct SavedInput {
  QPointer<QWidget> target;
  std::vector<std::unique_ptr<QEvent>> events;
  // Set before the events are sent, so a message replays at most once even if its handler asks
  // again.
  bool replayed = false;
  bool charEvent = false;  // carries the text of a WM_CHAR
};

namespace {

// The window our own focus is on. Qt's focus follows it and may differ for a while, so key input
// is aimed by this handle and not by the widget Qt picked.
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
HWND g_mouseWindow = nullptr;
// Above zero while this code moves Qt's focus itself. The filter then ignores FocusIn and
// FocusOut, which would otherwise send the focus messages a second time.
int g_focusGuard = 0;
// Keys as they are now, updated when the Qt event arrives. In both tables 0x80 means down and 0x01
// is the toggle.
BYTE g_asyncKeys[256];
// Keys as of the last message retrieved, so a handler sees the state that belongs to its message
// even when later input is already queued.
BYTE g_syncKeys[256];

// The previous press, against which the next is tested for a double click. wasDouble stops a third
// quick click from counting as another double: three clicks give down, double, down.
struct LastClick {
  HWND hwnd = nullptr;
  UINT button = 0;
  DWORD time = 0;
  POINT pt{0, 0};
  bool wasDouble = false;
} g_lastClick;

// Qt key to virtual key.
int VkFromQt(int key, Qt::KeyboardModifiers mods) {
  // Qt uses the same key value for a keypad key and its main-keyboard twin; only this modifier
  // separates them. Key 5 gives VK_NUMPAD0 + 5 with it and '5' without.
  bool keypad = mods & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    // Qt reports the shifted character, while a virtual key names the physical key. These go back
    // to the digit below them on a US layout, so Shift+1 arrives as Key_Exclam and still gives
    // '1'.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
  }
  // HandleKey still queues a message for an unmapped key, with wParam 0, and SetKey ignores the 0.
  return 0;
}

// PC keyboard scan codes (set 1) of the keys the system names.
int ScanCode(int vk) {
  // Letters in keyboard order: the index in the row is added to the code of the row's first key.
  // 'S' is at index 1 of row2, so its code is 0x1E + 1 = 0x1F.
  static const char* const row1 = "QWERTYUIOP";
  static const char* const row2 = "ASDFGHJKL";
  static const char* const row3 = "ZXCVBNM";
  if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
  if (vk == '0') return 0x0B;
  if (vk >= 'A' && vk <= 'Z') {
    if (const char* p = std::strchr(row1, vk)) return 0x10 + int(p - row1);
    if (const char* p = std::strchr(row2, vk)) return 0x1E + int(p - row2);
    if (const char* p = std::strchr(row3, vk)) return 0x2C + int(p - row3);
  }
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    // Indexed by digit. The codes equal those of the navigation keys on the same keycaps: 7 has
    // 0x47, as Home does.
    static const int pad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    return pad[vk - VK_NUMPAD0];
  }
  switch (vk) {
    case VK_ESCAPE: return 0x01;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_OEM_1: return 0x27;
    case VK_OEM_7: return 0x28;
    case VK_OEM_3: return 0x29;
    case VK_SHIFT: return 0x2A;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    case VK_MULTIPLY: return 0x37;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_NUMLOCK: return 0x45;
    case VK_SCROLL: return 0x46;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_SUBTRACT: return 0x4A;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_ADD: return 0x4E;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    // Delete and the keypad's decimal key share 0x53, just as VK_DIVIDE shares 0x35 with VK_OEM_2.
    // The extended bit tells such pairs apart.
    case VK_DELETE: return 0x53;
    case VK_DECIMAL: return 0x53;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_DIVIDE: return 0x35;
  }
  return 0;
}

// Decides bit 24 of a key message's lParam. Navigation keys are extended when they come from their
// own block and not from the keypad; Enter is the reverse, extended only on the keypad.
bool Extended(int vk, bool keypad) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return !keypad;
    case VK_DIVIDE:
    case VK_NUMLOCK: return true;
    case VK_RETURN: return keypad;
  }
  return false;
}

// The toggle flips only when the key was up, so auto-repeat leaves it alone. Caps Lock goes from
// 0x00 to 0x81 when pressed, 0x01 when released, 0x80 when pressed again and 0x00 when released.
// Codes outside 1 to 255 are ignored.
void SetKey(BYTE* table, int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  if (down) {
    if (!(table[vk] & 0x80)) table[vk] ^= 0x01;  // toggles on each press
    table[vk] |= 0x80;
  } else {
    table[vk] &= ~0x80;
  }
}

// Takes the modifiers from the event itself, which corrects the table when a modifier changed
// while another program had the keyboard. Only the down bit is touched; the toggle bits stay.
void SetModifierKeys(BYTE* table, Qt::KeyboardModifiers mods) {
  auto set = [table](int vk, bool down) {
    if (down)
      table[vk] |= 0x80;
    else
      table[vk] &= ~0x80;
  };
  set(VK_SHIFT, mods & Qt::ShiftModifier);
  set(VK_CONTROL, mods & Qt::ControlModifier);
  set(VK_MENU, mods & Qt::AltModifier);
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

// The window a widget's input belongs to; a Qt window that shows no HWND of ours (a popup,
// a message box) keeps its input.
HWND InputWindowFor(const QWidget* widget) {
  // The walk stops at the first Qt window without a handle. Going on to its parent would hand a
  // dialog's input to the window that opened it.
  for (const QWidget* p = widget; p; p = p->parentWidget()) {
    // A menu bar (menu_bar.cpp) is non-client: it takes its own input.
    if (p->property("_win_nonclient").toBool()) return nullptr;
    HWND h = FromWidgetExact(p);
    if (h) return h;
    if (p->isWindow()) return nullptr;
  }
  return nullptr;
}

// The first window from h up that takes mouse input; NULL when its top-level is disabled.
HWND EnabledForMouse(HWND h) {
  // A disabled child passes the mouse to its parent. The climb ends at the first window without
  // WS_CHILD, which either takes the input or, when disabled, blocks it.
  Window* w = Find(h);
  while (w) {
    if (!(w->style & WS_CHILD)) return (w->style & WS_DISABLED) ? nullptr : w->handle;
    if (!(w->style & WS_DISABLED) && IsEnabledDeep(w)) return w->handle;
    w = Find(w->parent);
  }
  return nullptr;
}

POINT ClientPoint(HWND h, const QPointF& global) {
  Window* w = Find(h);
  if (!w || !w->widget) return POINT{0, 0};
  // The client area need not begin at the widget's corner, so its offset is taken off: a point 30
  // down in the widget, with an offset of 20, is client y 10. Under capture the result can be
  // negative.
  QPoint p = w->widget->mapFromGlobal(global.toPoint()) - ClientOffsetInWidget(w);
  return POINT{p.x(), p.y()};
}

// Callers count on the order of the message numbers: base is the press, base + 1 the release and
// base + 2 the double click. For the left button these are 0x201, 0x202 and 0x203. Other buttons
// give 0 and get no message.
UINT ButtonBase(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return WM_LBUTTONDOWN;
    case Qt::RightButton: return WM_RBUTTONDOWN;
    case Qt::MiddleButton: return WM_MBUTTONDOWN;
    default: return 0;
  }
}

int ButtonVk(UINT base) {
  return base == WM_LBUTTONDOWN ? VK_LBUTTON : base == WM_RBUTTONDOWN ? VK_RBUTTON : VK_MBUTTON;
}

// Returning true keeps the event from the widget, which then sees it only if the message is
// replayed; false leaves it to Qt.
bool HandleKey(QWidget* receiver, QKeyEvent* e) {
  // Keys for a window of Qt's own (a file or print dialog, a message box, a control's drop-down
  // list) are its own: only keys for our windows go to the window with our focus.
  HWND own = InputWindowFor(receiver);
  if (!own) return false;
  HWND target = (g_focus && Find(g_focus)) ? g_focus : own;
  bool press = e->type() == QEvent::KeyPress;
  int vk = VkFromQt(e->key(), e->modifiers());
  // Qt reports a held key as pairs of release and press, but the platform sends only repeated
  // key-down messages, so the releases in between are dropped.
  if (e->isAutoRepeat() && !press) return true;  // repeats arrive as further presses only
  Qt::KeyboardModifiers mods = e->modifiers();
  SetModifierKeys(g_asyncKeys, mods);
  // Must be read before SetKey marks the key as down, or every press would look like a repeat in
  // bit 30.
  bool wasDown = vk && (g_asyncKeys[vk] & 0x80);
  if (vk) SetKey(g_asyncKeys, vk, press);
  if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
    if (press)
      g_asyncKeys[vk] |= 0x80;
    else
      g_asyncKeys[vk] &= ~0x80;
  }
  // Input for a disabled window is swallowed, but only after the key table has been updated, so
  // GetAsyncKeyState stays right.
  if (!IsEnabledDeep(Find(target))) return true;
  bool alt = (mods & Qt::AltModifier) || (vk == VK_MENU && press);
  bool ctrl = mods & Qt::ControlModifier;
  // Alt makes a system key, but Ctrl and Alt together do not, so such combinations arrive as
  // WM_KEYDOWN. F10 is a system key by itself.
  bool sys = (alt && !ctrl) || vk == VK_F10;
  // When Alt is released, the modifiers may no longer contain it, so the release is made a system
  // message here.
  if (vk == VK_MENU && !press) sys = true;
  UINT msg = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // The repeat count 1 is in the low word and the scan code in bits 16 to 23. A first press of A
  // has scan code 0x1E and gives 0x001E0001.
  LPARAM lp = 1 | (ScanCode(vk) << 16);
  if (Extended(vk, mods & Qt::KeypadModifier)) lp |= 1 << 24;
  if (alt && vk != VK_F10) lp |= 1 << 29;
  // Bit 30 says the key was down before this message, which holds for every release and for
  // repeats.
  if (!press || e->isAutoRepeat() || wasDown) lp |= 1 << 30;
  // Bit 31 marks a release. With bit 30 also set, releasing A gives 0xC01E0001.
  if (!press) lp |= LPARAM(1u << 31) & 0xFFFFFFFF;
  lp &= 0xFFFFFFFF;
  // The message goes to the focus window, but the saved event keeps the widget Qt delivered to,
  // and replay sends it there.
  PostInput(target, msg, WPARAM(vk), lp, MakeSaved(receiver, e), SeenCursor());
  return true;
}

bool HandleMouse(QWidget* receiver, QMouseEvent* e) {
  HWND under = InputWindowFor(receiver);
  if (!under) return false;
  // A window holding the capture gets the mouse wherever it is, even over a disabled window.
  // Without a capture, the window under the pointer or an enabled parent gets it.
  HWND target = g_capture && Find(g_capture) ? g_capture : EnabledForMouse(under);
  // Over a disabled top-level window the event is consumed without a message, so the Qt widget
  // does not react either.
  if (!target) return true;
  QPointF global = e->globalPosition();
  POINT cp = ClientPoint(target, global);
  POINT sp{LONG(global.x()), LONG(global.y())};
  NoteCursor(sp);
  Qt::KeyboardModifiers mods = e->modifiers();
  SetModifierKeys(g_asyncKeys, mods);
  WPARAM keys = MouseKeys(e->buttons(), mods);
  LPARAM lp = MAKELPARAM((cp.x), (cp.y));
  // Kept for ApplyCursor, which uses it when called without a window.
  g_mouseWindow = target;

  switch (e->type()) {
    case QEvent::MouseMove:
      PostInput(target, WM_MOUSEMOVE, keys, lp, MakeSaved(receiver, e), sp);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      UINT base = ButtonBase(e->button());
      if (!base) return true;
      // The table is updated before the message is queued, so GetAsyncKeyState can report the
      // button before the program has retrieved its press.
      SetKey(g_asyncKeys, ButtonVk(base), true);
      // If neither a press nor a double-click message is found to join, the event falls through
      // and is handled as a press of its own.
      if (e->type() == QEvent::MouseButtonDblClick &&
          (LastInputIs(target, base) || LastInputIs(target, base + 2))) {
        // Qt's double-click event follows its second press: it goes with that message.
        AttachInputEvent(target, LastInputIs(target, base) ? base : base + 2, e);
        return true;
      }
      DWORD now = Now();
      // The metrics give the full width and height of the double-click area, so half of each is
      // allowed to either side: a width of 4 permits 2 pixels left or right.
      int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
      // The same window, the same button, within the time and near the last point. The unsigned
      // subtraction still gives the right interval when the tick count wraps to 0.
      bool dbl = g_lastClick.hwnd == target && g_lastClick.button == base && !g_lastClick.wasDouble &&
                 now - g_lastClick.time <= GetDoubleClickTime() && std::abs(sp.x - g_lastClick.pt.x) <= cx &&
                 std::abs(sp.y - g_lastClick.pt.y) <= cy;
      Window* tw = Find(target);
      bool classDbl = tw && (tw->cls->style & CS_DBLCLKS);
      // A class without CS_DBLCLKS gets a second plain press. The pair is still recorded as a
      // double below, so the click count is the same for both kinds of class.
      UINT msg = (dbl && classDbl) ? base + 2 : base;
      g_lastClick = LastClick{target, base, now, sp, dbl};
      PostInput(target, msg, keys, lp, MakeSaved(receiver, e), sp);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      UINT base = ButtonBase(e->button());
      if (!base) return true;
      SetKey(g_asyncKeys, ButtonVk(base), false);
      PostInput(target, base + 1, keys, lp, MakeSaved(receiver, e), sp);
      return true;
    }
    default: return false;
  }
}

// The wheel goes to the focus window first and to the window under the pointer only when there is
// no focus.
bool HandleWheel(QWidget* receiver, QWheelEvent* e) {
  HWND under = InputWindowFor(receiver);
  if (!under) return false;
  HWND target = (g_focus && Find(g_focus)) ? g_focus : EnabledForMouse(under);
  if (!target) return true;
  QPointF global = e->globalPosition();
  int delta = e->angleDelta().y();
  // The low word holds the buttons and modifiers, the high word the signed delta: one ordinary
  // notch up is 120. Unlike the other mouse messages, lParam holds screen coordinates.
  WPARAM wp = MAKEWPARAM(MouseKeys(e->buttons(), e->modifiers()), (delta));
  LPARAM lp = MAKELPARAM((int(global.x())), (int(global.y())));
  NoteCursor(POINT{LONG(global.x()), LONG(global.y())});
  PostInput(target, WM_MOUSEWHEEL, wp, lp, MakeSaved(receiver, e),
            POINT{LONG(global.x()), LONG(global.y())});
  return true;
}

// Installed on the application, so it sees events before their widgets do. Returning true ends
// delivery. Key, mouse, wheel and close events for our windows are consumed, while size,
// activation and focus events are only observed and go on to Qt.
class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (!obj->isWidgetType()) return false;
    QWidget* widget = static_cast<QWidget*>(obj);
    switch (ev->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // A replayed event has to reach its widget. Converting it again would queue a new message
        // for each replay.
        if (g_replayDepth) return false;
        return HandleKey(widget, static_cast<QKeyEvent*>(ev));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        if (g_replayDepth) return false;
        return HandleMouse(widget, static_cast<QMouseEvent*>(ev));
      case QEvent::Wheel:
        if (g_replayDepth) return false;
        return HandleWheel(widget, static_cast<QWheelEvent*>(ev));
      case QEvent::Close: {
        HWND h = FromWidgetExact(widget);
        if (!h) return false;
        // The widget stays open and the program decides: its window gets SC_CLOSE with the pointer
        // position, as from the system menu.
        ev->ignore();
        POINT pt = SeenCursor();
        PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM((pt.x), (pt.y)));
        return true;
      }
      case QEvent::Resize:
      case QEvent::Move:
        // Only changes that come from the window system are copied back. Those made by our own
        // calls are not spontaneous and are skipped.
        if (widget->isWindow() && ev->spontaneous()) {
          if (Window* w = Find(FromWidgetExact(widget))) {
            ++g_qtEventDepth;
            SyncFromWidget(w);
            --g_qtEventDepth;
          }
        }
        return false;
      case QEvent::WindowActivate:
        if (widget->isWindow()) {
          HWND h = FromWidgetExact(widget);
          if (h && h != g_active) {
            ++g_qtEventDepth;
            // The true tells SetActiveInternal that Qt has already activated the window, so it
            // sends the messages without asking Qt to activate it again.
            SetActiveInternal(h, true);
            --g_qtEventDepth;
          }
        }
        return false;
      case QEvent::WindowDeactivate:
        if (widget->isWindow()) {
          HWND h = FromWidgetExact(widget);
          QWidget* now = QApplication::activeWindow();
          // When another of our windows takes over, its WindowActivate does the whole switch, and
          // each side learns of the other. Only a loss to something that is not ours clears the
          // active window here.
          if (h && h == g_active && (!now || !FromWidgetExact(now))) {
            ++g_qtEventDepth;
            SetActiveInternal(nullptr, true);
            --g_qtEventDepth;
          }
        }
        return false;
      case QEvent::FocusIn:
        if (!g_focusGuard) {
          HWND h = InputWindowFor(widget);
          if (h && h != g_focus) {
            ++g_qtEventDepth;
            HWND old = g_focus;
            // The handle is set before the messages go out: a handler asking for the focus sees
            // the new window, and FocusChanged sends WM_SETFOCUS only if it still matches.
            SetFocusSilently(h);
            FocusChanged(old, h);
            --g_qtEventDepth;
          }
        }
        return false;
      case QEvent::FocusOut:
        // Focus lost because the active window changed is not a focus change for us, so g_focus is
        // kept through a switch to another window.
        if (!g_focusGuard && static_cast<QFocusEvent*>(ev)->reason() != Qt::ActiveWindowFocusReason) {
          HWND h = InputWindowFor(widget);
          QWidget* next = QApplication::focusWidget();
          // If Qt's next focus widget belongs to one of our windows, its FocusIn reports both the
          // loss and the gain.
          if (h && h == g_focus && (!next || !InputWindowFor(next))) {
            ++g_qtEventDepth;
            SetFocusSilently(nullptr);
            FocusChanged(h, nullptr);
            --g_qtEventDepth;
          }
        }
        return false;
      default: return false;
    }
  }
};

}  // namespace

void InstallInputFilter() {
  static InputFilter* filter = nullptr;
  // Further calls do nothing. A call before the application object exists also does nothing and
  // can be repeated later.
  if (filter || !qApp) return;
  filter = new InputFilter();
  qApp->installEventFilter(filter);
}

bool ReplayingInput() { return g_replayDepth > 0; }

// The event is cloned because Qt's own object lasts only until its delivery ends, while the
// message may wait in the queue.
SavedPtr MakeSaved(QWidget* target, const QEvent* event) {
  SavedPtr s(new SavedInput());
  s->target = target;
  s->events.emplace_back(event->clone());
  return s;
}

// Adds to the events of an existing message; replay sends them in the order they were added.
void AppendSaved(SavedInput* saved, const QEvent* event) { saved->events.emplace_back(event->clone()); }

void FreeSaved(SavedInput* saved) { delete saved; }

// The UTF-8 text of the saved key presses, joined in order. Releases and mouse events add nothing,
// so the result may be empty.
std::string SavedText(const SavedInput* saved) {
  std::string r;
  for (const auto& e : saved->events) {
    if (e->type() != QEvent::KeyPress) continue;
    QByteArray t = static_cast<QKeyEvent*>(e.get())->text().toUtf8();
    r.append(t.constData(), size_t(t.size()));
  }
  return r;
}

// Builds the input behind one character message: the first saved press's key and modifiers, with
// `ch` as the text, so that each character can be replayed alone. Returns null when no press was
// saved.
SavedPtr SavedCharEvent(const SavedInput* from, const std::string& ch) {
  for (const auto& e : from->events) {
    if (e->type() != QEvent::KeyPress) continue;
    auto* k = static_cast<QKeyEvent*>(e.get());
    SavedPtr s(new SavedInput());
    s->target = from->target;
    s->charEvent = true;
    s->events.emplace_back(new QKeyEvent(QEvent::KeyPress, k->key(), k->modifiers(), QString::fromUtf8(ch.data(), int(ch.size())),
                                         k->isAutoRepeat()));
    return s;
  }
  return nullptr;
}

// Returns true once the events have been used up, even if each was skipped by the rules below.
// False means there was nothing to replay, it was replayed before or the widget is gone.
bool ReplaySaved(SavedInput* saved, UINT msg) {
  if (!saved || saved->replayed || !saved->target) return false;
  saved->replayed = true;
  QPointer<QWidget> target = saved->target;
  ++g_replayDepth;
  ++g_qtEventDepth;
  for (auto& e : saved->events) {
    // An event handler may delete the widget, so the pointer is checked before each send.
    if (!target) break;
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(e.get());
      // Tab moves the focus in Qt; on the platform a control that is handed it does nothing.
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) continue;
      if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        // The text comes with the WM_CHAR that TranslateMessage makes from it.
        QKeyEvent bare(k->type(), k->key(), k->modifiers(), QString(), k->isAutoRepeat());
        QApplication::sendEvent(target, &bare);
        continue;
      }
      if (msg == WM_CHAR || msg == WM_SYSCHAR) {
        // Control characters, such as the one Backspace produces, are skipped here: the control
        // has already acted on the key-down, and sending the key again would make it act twice.
        QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint()) continue;
      }
    }
    QApplication::sendEvent(target, e.get());
  }
  --g_qtEventDepth;
  --g_replayDepth;
  return true;
}

// Called as a message leaves the queue, which brings the table behind GetKeyState up to that
// message.
void KeyStateOnRetrieve(const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: SetKey(g_syncKeys, int(m.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: SetKey(g_syncKeys, int(m.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: SetKey(g_syncKeys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKey(g_syncKeys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: SetKey(g_syncKeys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKey(g_syncKeys, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: SetKey(g_syncKeys, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKey(g_syncKeys, VK_MBUTTON, false); break;
    default: break;
  }
  // Mouse messages carry Shift and Control in wParam, so the table takes them from there even when
  // no key message reported the change. Alt has no such flag.
  if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSEWHEEL) {
    if (m.message != WM_MOUSEWHEEL) {
      auto set = [](int vk, bool down) {
        if (down)
          g_syncKeys[vk] |= 0x80;
        else
          g_syncKeys[vk] &= ~0x80;
      };
      set(VK_SHIFT, m.wParam & MK_SHIFT);
      set(VK_CONTROL, m.wParam & MK_CONTROL);
    }
    // The window under the mouse chooses the cursor, as the platform asks it on every move.
    if (!g_capture && m.hwnd && m.message != WM_MOUSEWHEEL)
      Send(m.hwnd, WM_SETCURSOR, WPARAM(m.hwnd), MAKELPARAM(HTCLIENT, m.message));
  }
  if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) {
    // Modifier keys follow their own messages; a message for another key carries Alt in bit 29.
    int vk = int(m.wParam);
    // Alt's own messages were handled by SetKey above. For other keys bit 29 sets Alt, and only a
    // plain key message without the bit clears it; a system message such as F10 leaves Alt as it
    // was.
    if (vk != VK_MENU) {
      if (m.lParam & (1 << 29))
        g_syncKeys[VK_MENU] |= 0x80;
      else if (m.message == WM_KEYDOWN || m.message == WM_KEYUP)
        g_syncKeys[VK_MENU] &= ~0x80;
    }
  }
}

// Letter virtual keys are the capital letters, so 'q' gives 'Q'. Other characters come back
// unchanged.
int VkFromLetter(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  return c;
}

HWND FocusWindow() { return Find(g_focus) ? g_focus : nullptr; }

// Changes the handle only. Callers send the messages with FocusChanged, or take care of them
// themselves.
void SetFocusSilently(HWND h) { g_focus = h; }

// g_focus must already hold newFocus. The WM_KILLFOCUS handler may destroy the new window or move
// the focus on, and then WM_SETFOCUS is not sent.
void FocusChanged(HWND oldFocus, HWND newFocus) {
  if (oldFocus && Find(oldFocus)) Send(oldFocus, WM_KILLFOCUS, WPARAM(newFocus), 0);
  if (newFocus && Find(newFocus) && g_focus == newFocus) Send(newFocus, WM_SETFOCUS, WPARAM(oldFocus), 0);
}

// Clears the handles that name a window going away. The window must still be findable at this
// point, or its owner cannot be looked up and activated.
void ForgetWindow(HWND h) {
  if (g_focus == h) g_focus = nullptr;
  if (g_capture == h) g_capture = nullptr;
  if (g_mouseWindow == h) g_mouseWindow = nullptr;
  if (g_lastClick.hwnd == h) g_lastClick = LastClick();
  if (g_active == h) {
    // Cleared first, so SetActiveInternal finds no old window and sends no deactivation messages
    // to the one being destroyed.
    g_active = nullptr;
    Window* w = Find(h);
    HWND next = w ? w->owner : nullptr;
    Window* nw = Find(next);
    if (nw && !nw->destroying && (nw->style & WS_VISIBLE)) SetActiveInternal(next, false);
  }
}

// Makes h's top-level window active, or none when h is null. The old window is told first, then
// the new one; an unknown handle or the window already active changes nothing.
void SetActiveInternal(HWND h, bool fromQt) {
  if (h && !Find(h)) return;
  if (h) h = TopLevelOf(h);
  if (h == g_active) return;
  HWND old = Find(g_active) ? g_active : nullptr;
  g_active = h;
  if (old) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), LPARAM(h));
    // WM_ACTIVATEAPP is sent only when activation leaves the program or comes back to it, not when
    // it moves between two of our windows.
    if (!h) Send(old, WM_ACTIVATEAPP, FALSE, 0);
  }
  // The messages to the old window may have destroyed h or activated something else. In that case
  // h is not told it became active.
  if (h && Find(h) && g_active == h) {
    if (!old) Send(h, WM_ACTIVATEAPP, TRUE, 0);
    Send(h, WM_NCACTIVATE, TRUE, 0);
    Send(h, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(h) ? 1 : 0), LPARAM(old));
    Window* w = Find(h);
    if (!fromQt && w && w->widget && w->widget->isVisible()) {
      // Raising and activating the widget can move Qt's focus; the guard keeps those events from
      // changing g_focus.
      ++g_focusGuard;
      RaiseWidget(w->widget);
      w->widget->activateWindow();
      --g_focusGuard;
    }
  }
}

void ApplyCursor(HWND h) {
  Window* w = Find(h ? h : g_mouseWindow);
  if (!w || !w->widget) return;
  w->widget->setCursor(WinQCursor(GetCursor()));
}

}  // namespace winuser

using namespace winuser;

// For a window procedure's default handling: gives the input behind the message being handled to
// the native widget. FALSE means no saved input exists for it or it was replayed already.
BOOL WinReplayInput(HWND hwnd, const MSG* msg) {
  if (!msg) return FALSE;
  SavedInput* s = CurrentSaved(hwnd, msg->message);
  if (!s) return FALSE;
  return ReplaySaved(s, msg->message) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
  HWND old = FocusWindow();
  if (!hwnd) {
    if (!old) return nullptr;
    // Cleared before WM_KILLFOCUS, so the handler already sees no focus. Qt's focus is cleared
    // afterwards, if the window still exists.
    g_focus = nullptr;
    Send(old, WM_KILLFOCUS, 0, 0);
    if (Window* ow = Find(old); ow && ow->widget) {
      ++g_focusGuard;
      ow->widget->clearFocus();
      --g_focusGuard;
    }
    return old;
  }
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  Window* top = Find(TopLevelOf(hwnd));
  // A window inside a disabled or minimized top-level window cannot take the focus, and nothing
  // changes.
  if (!top || (top->style & WS_DISABLED) || top->minimized) return nullptr;
  if (old == hwnd) return old;
  // Activation comes before the focus. Its handlers may destroy hwnd or set the focus themselves,
  // so both are looked at again afterwards.
  if (TopLevelOf(hwnd) != g_active) {
    SetActiveInternal(hwnd, false);
    if (!(w = Find(hwnd))) return nullptr;
    // Activation may itself have put the focus here.
    if (g_focus == hwnd) return old;
    old = FocusWindow();
  }
  g_focus = hwnd;
  if (old) Send(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed hwnd; going on would
  // override its choice.
  if (g_focus != hwnd || !(w = Find(hwnd))) return old;
  if (w->widget) {
    ++g_focusGuard;
    // Plain widgets keep Qt::NoFocus: a click moves the focus only when a procedure asks.
    w->widget->setFocus(Qt::OtherFocusReason);
    --g_focusGuard;
  }
  // Checked once more, as setFocus runs Qt handlers. WM_SETFOCUS comes last, when both our handle
  // and Qt's focus are in place.
  if (g_focus == hwnd && Find(hwnd)) Send(hwnd, WM_SETFOCUS, WPARAM(old), 0);
  return old;
}

HWND GetFocus() { return FocusWindow(); }

// An unknown window leaves the capture as it is. Setting it again on the same window sends no
// WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd) {
  HWND old = Find(g_capture) ? g_capture : nullptr;
  if (!Find(hwnd)) return old;
  g_capture = hwnd;
  if (old && old != hwnd) Send(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = Find(g_capture) ? g_capture : nullptr;
  // Cleared before the message, so a handler that calls ReleaseCapture again finds no holder and
  // sends nothing more.
  g_capture = nullptr;
  if (old) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Find(g_capture) ? g_capture : nullptr; }

HWND GetActiveWindow() { return Find(g_active) ? g_active : nullptr; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (!Find(hwnd)) return nullptr;
  SetActiveInternal(hwnd, false);
  return old;
}

// There is no separate foreground state: while none of our windows is active, this is null.
HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  SetActiveInternal(hwnd, false);
  return TRUE;
}

SHORT GetKeyState(int vkey) {
  if (vkey <= 0 || vkey > 255) return 0;
  BYTE b = g_syncKeys[vkey];
  if (vkey == VK_LSHIFT || vkey == VK_RSHIFT) b = g_syncKeys[VK_SHIFT];
  if (vkey == VK_LCONTROL || vkey == VK_RCONTROL) b = g_syncKeys[VK_CONTROL];
  if (vkey == VK_LMENU || vkey == VK_RMENU) b = g_syncKeys[VK_MENU];
  // A key that is down makes the result negative, and bit 0 is the toggle. Caps Lock just switched
  // on gives 0xFF81 while held and 1 after release. The left and right modifiers report the shared
  // key.
  return SHORT(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int vkey) {
  if (vkey <= 0 || vkey > 255) return 0;
  BYTE b = g_asyncKeys[vkey];
  if (vkey == VK_LSHIFT || vkey == VK_RSHIFT) b = g_asyncKeys[VK_SHIFT];
  if (vkey == VK_LCONTROL || vkey == VK_RCONTROL) b = g_asyncKeys[VK_CONTROL];
  if (vkey == VK_LMENU || vkey == VK_RMENU) b = g_asyncKeys[VK_MENU];
  // Only the down bit is reported; neither the toggle nor a press since the last call is.
  return SHORT((b & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  // The caller's buffer must hold 256 bytes.
  std::memcpy(keys, g_syncKeys, 256);
  return TRUE;
}

UINT GetDoubleClickTime() {
  int t = QApplication::doubleClickInterval();
  return t > 0 ? UINT(t) : 500;
}
