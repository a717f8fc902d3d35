// Window objects: creation and destruction, relations, styles, text, position and size.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/win/qt/qt_widget.h"
#include "platform/win/user/user_class.h"
#include "platform/win/user/user_internal.h"

namespace winuser {

// Keeps the window objects behind the HWNDs and mirrors them onto Qt widgets. A window's rect is
// the reference: screen coordinates for a top-level window, the parent's client coordinates for a
// child. After creation it changes through SetWindowPos, which pushes it to the widget and sends
// the messages; changes made on the Qt side come back through SyncFromWidget. Sibling lists run
// from topmost to bottom. A sent message can destroy its window, so a Window* has to be looked up
// again with Find after Send. Widgets of destroyed windows are deleted only while g_qtEventDepth
// is zero.
int g_qtEventDepth = 0;

namespace {

struct WindowTable {
  // The objects are held by pointer, so a Window* stays valid while the map grows and ends when
  // DestroyWindow erases the entry.
  std::unordered_map<ULONG_PTR, std::unique_ptr<Window>> byHandle;
  std::vector<HWND> topLevels;
  // Handles grow by 4 from here and are not reused, so an old HWND fails in Find instead of
  // reaching a newer window. The start lies above the fixed desktop handle 0x10000.
  ULONG_PTR next = 0x10010;
  int cascade = 0;
  // Widgets of destroyed windows, waiting for ReapWidgets. A QPointer turns null by itself if Qt
  // deletes the widget sooner, for instance together with its parent widget.
  std::vector<QPointer<QWidget>> doomed;
};

WindowTable& Table() {
  static WindowTable t;
  return t;
}

QRect AvailableScreen() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

void RemoveFrom(std::vector<HWND>& v, HWND h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

// Returns the live list that holds w, not a copy, so the reference must not be kept across
// anything that can destroy the parent. A parent handle that no longer resolves falls back to the
// top-level list.
std::vector<HWND>& Siblings(Window* w) {
  if (w->parent) {
    if (Window* p = Find(w->parent)) return p->children;
  }
  return Table().topLevels;
}

// A top-level window's menu bar band: inside its widget, above the client area.
int MenuBand(const Window* w) { return (!(w->style & WS_CHILD) && w->menu) ? GetSystemMetrics(SM_CYMENU) : 0; }

// Turns the window's rect into widget geometry. A widget with a Qt frame covers only the menu band
// and the client area: rect top 100, top inset 47 and a band of 20 put the widget at y 127. Other
// widgets cover the whole rect, and a child's is shifted by where the parent's client area starts
// inside the parent's widget.
void ApplyGeometry(Window* w) {
  if (!w->widget) return;
  QRect g = ToQRect(w->rect);
  if (HasQtFrame(w)) {
    RECT in = Insets(w);
    int band = MenuBand(w);
    g = QRect(w->rect.left + in.left, w->rect.top + in.top - band,
              std::max(0, int(w->rect.right - w->rect.left - in.left - in.right)),
              std::max(0, int(w->rect.bottom - w->rect.top - in.top - in.bottom + band)));
  } else if (w->parent) {
    if (Window* p = Find(w->parent)) g.translate(ClientOffsetInWidget(p));
  }
  // Skipping an unchanged geometry avoids needless resize and move events, which could otherwise
  // come back through SyncFromWidget.
  if (w->widget->geometry() != g) w->widget->setGeometry(g);
}

void ApplyZOrder(Window* w) {
  if (!w->widget) return;
  std::vector<HWND>& sib = Siblings(w);
  auto it = std::find(sib.begin(), sib.end(), w->handle);
  if (it == sib.end()) return;
  if (w->parent) {
    // Qt stacks later siblings above; put this widget under the one above it in our order.
    if (it == sib.begin()) {
      RaiseWidget(w->widget);
    } else {
      Window* above = Find(*(it - 1));
      // stackUnder works only between widgets with the same parent widget, hence the test; without
      // a usable neighbour the widget goes to the bottom.
      if (above && above->widget && above->widget->parentWidget() == w->widget->parentWidget())
        w->widget->stackUnder(above->widget);
      else
        w->widget->lower();
    }
  } else if (it == sib.begin() && w->widget->isVisible()) {
    // Only a visible top-level window that is first in the list is raised; the order of the others
    // is kept in the list alone.
    RaiseWidget(w->widget);
  }
}

// Moves w within its sibling list and then restacks the widget. With the order A, B, C, placing C
// after A gives A, C, B. An unknown handle in after puts the window on top.
void SetZ(Window* w, HWND after) {
  std::vector<HWND>& sib = Siblings(w);
  // Taken out first so that the handle is never listed twice and the position found below is
  // already that of the shortened list.
  RemoveFrom(sib, w->handle);
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    sib.insert(sib.begin(), w->handle);
  } else if (after == HWND_BOTTOM) {
    sib.push_back(w->handle);
  } else {
    auto it = std::find(sib.begin(), sib.end(), after);
    if (it == sib.end())
      sib.insert(sib.begin(), w->handle);
    else
      sib.insert(it + 1, w->handle);
  }
  ApplyZOrder(w);
}

LRESULT CallProc(Window* w, UINT msg, WPARAM wp, LPARAM lp) { return Send(w->handle, msg, wp, lp); }

}  // namespace

// The one way from a handle to its object. Null, unknown and already erased handles all give
// nullptr, and callers rely on that to notice a window that vanished during a message.
Window* Find(HWND h) {
  if (!h) return nullptr;
  auto& m = Table().byHandle;
  auto it = m.find(ULONG_PTR(h));
  if (it == m.end()) return nullptr;
  return it->second.get();
}

std::vector<HWND>& TopLevels() { return Table().topLevels; }

// Compares class pointers over the whole table, child windows included, and stops at the first
// match.
bool ClassInUse(const WindowClass* c) {
  for (auto& kv : Table().byHandle)
    if (kv.second->cls == c) return true;
  return false;
}

// Computes from the styles alone how far the client area lies inside the window rect on each side.
// With a sizing border of 4, a caption of 23 and a menu of 20, a captioned window with a menu gets
// 4 on the left and 4 + 23 + 20 = 47 on top. The three border kinds exclude each other, while the
// static and client edges add to whichever was chosen.
RECT Insets(const Window* w) {
  DWORD s = w->style, ex = w->exStyle;
  int b = 0;
  if (s & WS_THICKFRAME)
    b = GetSystemMetrics(SM_CXFRAME);
  else if ((s & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME))
    b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (s & WS_BORDER)
    b = GetSystemMetrics(SM_CXBORDER);
  if (ex & WS_EX_STATICEDGE) b += 1;
  if (ex & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  RECT r{b, b, b, b};
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be present; a plain
  // nonzero test would give a merely bordered window a title bar.
  if ((s & WS_CAPTION) == WS_CAPTION)
    r.top += GetSystemMetrics((ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (!(s & WS_CHILD) && w->menu) r.top += GetSystemMetrics(SM_CYMENU);
  if (s & WS_VSCROLL) {
    if (ex & WS_EX_LEFTSCROLLBAR)
      r.left += GetSystemMetrics(SM_CXVSCROLL);
    else
      r.right += GetSystemMetrics(SM_CXVSCROLL);
  }
  if (s & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

// Decides who draws the frame. When true, the widget lies inside the native frame; when false, the
// widget spans the whole window rect, borders included. ApplyGeometry, SyncFromWidget and
// ClientOffsetInWidget must agree on this.
bool HasQtFrame(const Window* w) {
  if (w->style & WS_CHILD) return false;
  return (w->style & WS_CAPTION) == WS_CAPTION || (w->style & WS_THICKFRAME);
}

// With a native frame only the menu band lies above the client area within the widget; without
// one, all the insets are inside it.
QPoint ClientOffsetInWidget(const Window* w) {
  if (HasQtFrame(w)) return QPoint(0, MenuBand(w));
  RECT in = Insets(w);
  return QPoint(in.left, in.top);
}

// Clamped at zero: a window 6 wide with side insets totalling 8 has a client width of 0, not -2.
SIZE ClientSize(const Window* w) {
  RECT in = Insets(w);
  LONG cx = w->rect.right - w->rect.left - in.left - in.right;
  LONG cy = w->rect.bottom - w->rect.top - in.top - in.bottom;
  return SIZE{std::max<LONG>(0, cx), std::max<LONG>(0, cy)};
}

// A child's rect is relative to its parent's client area, so the origins add up recursively along
// the parent chain until a window without a parent, whose rect is already in screen coordinates.
POINT ClientOriginScreen(const Window* w) {
  RECT in = Insets(w);
  POINT p{w->rect.left + in.left, w->rect.top + in.top};
  if (w->parent) {
    if (Window* par = Find(w->parent)) {
      POINT o = ClientOriginScreen(par);
      p.x += o.x;
      p.y += o.y;
    }
  }
  return p;
}

// The window and each ancestor up to the first non-child must have WS_VISIBLE. A chain that ends
// in a parent handle that no longer resolves counts as hidden. Minimizing is not considered here.
bool IsVisibleDeep(const Window* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!(w->style & WS_CHILD)) return true;
    w = Find(w->parent);
  }
  return false;
}

bool IsEnabledDeep(const Window* w) {
  while (w) {
    if (w->style & WS_DISABLED) return false;
    if (!(w->style & WS_CHILD)) return true;
    w = Find(w->parent);
  }
  return false;
}

// Follows parents, not owners, so a popup is its own top level. If a parent cannot be found, the
// last window reached is returned; an unknown handle gives null.
HWND TopLevelOf(HWND h) {
  Window* w = Find(h);
  while (w && (w->style & WS_CHILD) && w->parent) {
    Window* p = Find(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : nullptr;
}

// A window counts as its own descendant here, unlike in IsChild, so the focus and capture tests
// also cover the window itself. Owned windows are not descendants.
bool IsDescendant(HWND ancestor, HWND h) {
  Window* w = Find(h);
  while (w) {
    if (w->handle == ancestor) return true;
    if (!(w->style & WS_CHILD)) return false;
    w = Find(w->parent);
  }
  return false;
}

void ReapWidgets() {
  // While a Qt event is being handled, a widget further up the call stack may still be in use, so
  // the list is kept for a later call.
  if (g_qtEventDepth > 0) return;
  // The list is moved out before the loop, so the table is already empty and can take new entries
  // while these are processed.
  auto doomed = std::move(Table().doomed);
  Table().doomed.clear();
  for (auto& p : doomed)
    if (p) p->deleteLater();
}

// The widget tree follows the window tree; top-level widgets sit under their owner's widget.
static QWidget* ParentWidgetFor(const Window* w) {
  if (w->parent) {
    Window* p = Find(w->parent);
    return p ? p->widget.data() : nullptr;
  }
  if (w->owner) {
    Window* o = Find(w->owner);
    return o ? o->widget.data() : nullptr;
  }
  return nullptr;
}

static Qt::WindowFlags FlagsFor(const Window* w) {
  if (w->style & WS_CHILD) return Qt::Widget;
  Qt::WindowFlags f = (w->exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
  if (!HasQtFrame(w)) f |= Qt::FramelessWindowHint;
  if (w->exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
  if (HasQtFrame(w)) {
    // CustomizeWindowHint switches off Qt's default title bar controls, so only the buttons named
    // by the style bits below appear.
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w->style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w->style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (w->style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  }
  return f;
}

// The frame the window manager last put around a window of ours that was not maximized.
static QMargins& SeenFrame() {
  static QMargins m;
  return m;
}

// Records the native frame for MaximizedRect, which needs an estimate for windows not yet mapped.
// Maximized and minimized windows are left out because their margins differ from a normal frame,
// and null margins do not overwrite an earlier measurement.
void NoteFrame(const Window* w) {
  if (!w->widget || !HasQtFrame(w) || w->maximized || w->minimized || !w->widget->windowHandle()) return;
  QMargins m = w->widget->windowHandle()->frameMargins();
  if (!m.isNull()) SeenFrame() = m;
}

// Takes over a position or size that the window system gave a top-level widget, reversing the
// arithmetic of ApplyGeometry. Children are skipped because their geometry is set from our side,
// and minimized windows keep the rect they had.
void SyncFromWidget(Window* w) {
  if (!w->widget || (w->style & WS_CHILD) || w->minimized) return;
  QRect g = w->widget->geometry();
  RECT r;
  if (HasQtFrame(w)) {
    RECT in = Insets(w);
    // Right and bottom are computed as left plus width and top plus height, since QRect::right()
    // is one less: left 10 and width 100 give 110 here, but 109 from right().
    r = RECT{g.left() - in.left, g.top() - in.top + MenuBand(w), g.left() + g.width() + in.right,
             g.top() + g.height() + in.bottom};
  } else {
    r = ToRECT(g);
  }
  // An equal rect ends the exchange, so a geometry that came from ApplyGeometry does not start
  // another round of messages.
  if (std::memcmp(&r, &w->rect, sizeof r) == 0) return;
  bool maximized = w->widget->isMaximized();
  // The flag must change before SetWindowPos runs, because that call stores the new rect as
  // normalRect unless the window is maximized or minimized. Done later, the maximized size would
  // replace the size to restore.
  if (maximized != w->maximized) {
    if (maximized) w->normalRect = w->rect;
    w->maximized = maximized;
    if (maximized)
      w->style |= WS_MAXIMIZE;
    else
      w->style &= ~DWORD(WS_MAXIMIZE);
  }
  SetWindowPos(w->handle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | 0x8000 /* from Qt */);
}

// Clears the pointer in the window that showed this widget; the window itself lives on, and code
// that tests widget for null then skips the Qt side.
void NotifyWidgetGone(QWidget* widget) {
  for (auto& kv : Table().byHandle)
    if (kv.second->widget == widget) kv.second->widget = nullptr;
}

// Lists a window before its children: A with children B and C, and D inside B, gives A, B, D, C.
// Read backwards, this yields every child before its parent, which DestroyWindow needs for its
// second pass.
static void DestroyTree(Window* w, std::vector<HWND>& order) {
  order.push_back(w->handle);
  for (HWND c : std::vector<HWND>(w->children))
    if (Window* cw = Find(c)) DestroyTree(cw, order);
}

}  // namespace winuser

using namespace winuser;

// ---------------------------------------------------------------- creation

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  // Creation registers the window first, then builds the widget, then sends WM_NCCREATE,
  // WM_CREATE, WM_SIZE and WM_MOVE, notifies the parent, and shows the window last. Any of these
  // steps can run code that destroys the window, so it is looked up again in between, and null is
  // returned once it is gone.
  WindowClass* cls = FindClass(className);
  if (!cls) return nullptr;
  InstallInputFilter();
  if (parent == HWND_MESSAGE) parent = nullptr;
  Window* parentWin = nullptr;
  if (style & WS_CHILD) {
    // A child needs an existing parent. For other windows the same argument names an owner, which
    // may be null but must exist when given.
    parentWin = Find(parent);
    if (!parentWin) return nullptr;
  } else if (parent && !Find(parent)) {
    return nullptr;
  }

  WindowTable& t = Table();
  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->handle = HWND(t.next);
  t.next += 4;
  w->cls = cls;
  w->proc = cls->proc;
  w->style = style;
  w->exStyle = exStyle;
  w->inst = inst;
  w->text = windowName ? windowName : "";
  w->extra.assign(size_t(cls->wndExtra), 0);
  // The menu argument has two meanings: for a child it is the control id, otherwise a menu handle.
  // The owner is raised to its top-level window, so passing a child control as owner still links
  // to the window around it.
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = UINT_PTR(menu);
  } else {
    w->owner = TopLevelOf(parent);
    w->menu = menu;
    // A window that is neither child nor popup gets a caption even if the caller did not ask for
    // one, which changes its insets and makes HasQtFrame true.
    if (!(style & WS_POPUP)) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
  }
  if (exStyle & WS_EX_DLGMODALFRAME) w->exStyle |= WS_EX_WINDOWEDGE;

  // Default placement of overlapped windows.
  QRect scr = AvailableScreen();
  bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  if (x == CW_USEDEFAULT) {
    if (overlapped) {
      // Successive windows are offset by 0, 26, 52 and so on up to 182; the ninth starts again at
      // 0.
      int step = 26 * (t.cascade++ % 8);
      x = scr.left() + step;
      // With a default x, a y of 0 is cascaded too; any other explicit y is kept.
      if (y == CW_USEDEFAULT || y == 0) y = scr.top() + step;
    } else {
      x = y = 0;
    }
  }
  if (y == CW_USEDEFAULT) y = 0;
  // Tested before the clamping below, because CW_USEDEFAULT is itself a negative int and would
  // otherwise end up as a width of 0. A default width also replaces the height, whatever the
  // caller passed.
  if (width == CW_USEDEFAULT) {
    if (overlapped) {
      width = scr.width() * 3 / 4;
      height = scr.height() * 3 / 4;
    } else {
      width = height = 0;
    }
  }
  if (height == CW_USEDEFAULT) height = 0;
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  // Lives on the stack and holds the caller's own string pointers, so a window procedure or
  // factory must copy what it wants to keep after creation.
  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = LONG(w->style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  w->rect = RECT{x, y, x + width, y + height};
  w->normalRect = w->rect;

  HWND h = w->handle;
  // Registered before the factory and the first message, since both refer to the window by its
  // handle. From here the table owns the object, and any early exit must go through DestroyWindow
  // to remove it again.
  t.byHandle[ULONG_PTR(h)] = std::move(owned);
  if (parentWin)
    parentWin->children.push_back(h);  // new children go to the bottom
  else
    t.topLevels.insert(t.topLevels.begin(), h);

  // The widget that shows it.
  QWidget* pw = ParentWidgetFor(w);
  QWidget* widget = nullptr;
  if (cls->factory) {
    widget = cls->factory(h, pw, &cs);
    // The factory may have destroyed the window, so the old pointer cannot be used until Find
    // confirms it.
    w = Find(h);
    if (!w) return nullptr;
    if (!widget) {
      DestroyWindow(h);
      return nullptr;
    }
    w->factoryWidget = true;
    if (!(style & WS_CHILD)) widget->setWindowFlags(FlagsFor(w));
    widget->setMouseTracking(true);
  } else {
    widget = new PlainWidget(h, pw, FlagsFor(w));
  }
  w->widget = widget;
  TagWidget(widget, h);
  // Stays hidden until ShowWindow at the end, so nothing appears before the window procedure has
  // seen WM_CREATE.
  widget->hide();
  if (!(style & WS_CHILD)) WinSetWidgetTitle(widget, w->text);
  ApplyGeometry(w);
  if (parentWin) ApplyZOrder(w);
  if ((style & WS_DISABLED) && (style & WS_CHILD)) widget->setEnabled(false);

  // Zero refuses the window. DestroyWindow then runs while ncCreated is still false, which
  // suppresses WM_DESTROY but still sends WM_NCDESTROY.
  if (!CallProc(w, WM_NCCREATE, 0, LPARAM(&cs))) {
    if (Find(h)) DestroyWindow(h);
    return nullptr;
  }
  w = Find(h);
  if (!w) return nullptr;
  w->ncCreated = true;
  // Only -1 cancels here; zero and other values go on. ncCreated is already set, so a cancelled
  // window receives both WM_DESTROY and WM_NCDESTROY.
  if (CallProc(w, WM_CREATE, 0, LPARAM(&cs)) == -1) {
    if (Find(h)) DestroyWindow(h);
    return nullptr;
  }
  w = Find(h);
  if (!w) return nullptr;

  // The first size and position.
  SIZE cz = ClientSize(w);
  // SetWindowPos has not run yet, so the first size and position are sent by hand. Both describe
  // the client area, not the outer rect.
  Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cz.cx, cz.cy));
  if (!(w = Find(h))) return nullptr;
  {
    RECT in = Insets(w);
    POINT o{w->rect.left + in.left, w->rect.top + in.top};
    Send(h, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (!(w = Find(h))) return nullptr;

  if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), LPARAM(h));
  if (!(w = Find(h))) return nullptr;

  if (w->style & WS_VISIBLE) {
    // The visible bit is cleared so that ShowWindow sees a hidden window and performs the full
    // transition with its messages. The maximize bit is read into cmd before it is cleared, and
    // ShowWindow sets it again.
    w->style &= ~DWORD(WS_VISIBLE);
    int cmd = (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
    w->style &= ~DWORD(WS_MAXIMIZE);
    ShowWindow(h, cmd);
  } else if (w->style & WS_MAXIMIZE) {
    w->style &= ~DWORD(WS_MAXIMIZE);
  }
  return Find(h) ? h : nullptr;
}

// Destroys owned windows first, then the window with its whole subtree. The destroying flag makes
// a nested call from a message handler return TRUE without starting over.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;

  // Owned windows go first.
  for (;;) {
    // The search restarts after each destruction, since the recursive call changes the top-level
    // list and its handlers may destroy further windows.
    HWND ownedWin = nullptr;
    for (HWND t : TopLevels()) {
      Window* tw = Find(t);
      if (tw && tw->owner == hwnd && !tw->destroying) {
        ownedWin = t;
        break;
      }
    }
    if (!ownedWin) break;
    DestroyWindow(ownedWin);
  }
  w = Find(hwnd);
  if (!w || w->destroying) return TRUE;

  if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), LPARAM(hwnd));
  if (!(w = Find(hwnd)) || w->destroying) return TRUE;

  std::vector<HWND> order;
  DestroyTree(w, order);
  // The whole subtree is marked before any of its messages go out, so a handler calling
  // DestroyWindow on a child does not remove it in the middle of the two passes below.
  for (HWND h : order)
    if (Window* d = Find(h)) d->destroying = true;

  // Hidden first, as the platform does; then WM_DESTROY from the top down.
  if (w->widget) w->widget->hide();
  w->style &= ~DWORD(WS_VISIBLE);
  // Read once before the loop: the window that held the focus gets WM_KILLFOCUS after the focus
  // has been cleared, so its handler no longer finds itself focused.
  HWND focusBefore = FocusWindow();
  for (HWND h : order) {
    if (focusBefore == h) {
      SetFocusSilently(nullptr);
      Send(h, WM_KILLFOCUS, 0, 0);
    }
    ForgetWindow(h);
  }
  // Parents get WM_DESTROY before their children, and all the objects still exist, so a handler
  // can still reach its child controls.
  for (HWND h : order) {
    Window* d = Find(h);
    // A window whose WM_NCCREATE failed never existed for its procedure: no WM_DESTROY.
    if (d && d->ncCreated) Send(h, WM_DESTROY, 0, 0);
  }

  // WM_NCDESTROY from the bottom up, then the objects go.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // Children are erased before their parent, so Siblings still finds the parent's list to remove
    // them from. Timers, queued messages and DCs go after WM_NCDESTROY, which also covers those
    // the handler itself created.
    HWND h = *it;
    Window* d = Find(h);
    if (!d) continue;
    Send(h, WM_NCDESTROY, 0, 0);
    d = Find(h);
    if (!d) continue;
    RemoveTimersOf(h);
    RemoveMessagesOf(h);
    DropWindowDCs(h);
    std::vector<HWND>& sib = Siblings(d);
    RemoveFrom(sib, h);
    if (d->widget) {
      UntagWidget(d->widget);
      d->widget->hide();
      if (d->widget->parentWidget() && it + 1 == order.rend()) {
        // Keep the widget tree intact below it; the root is detached and deleted later.
      }
      // The widget is only queued here; this call may come from inside one of the widget's own Qt
      // events, and ReapWidgets decides when deletion can start.
      Table().doomed.push_back(d->widget);
    }
    Table().byHandle.erase(ULONG_PTR(h));
  }
  ReapWidgets();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

// ---------------------------------------------------------------- longs

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return LONG_PTR(w->proc);
    case GWLP_HINSTANCE: return LONG_PTR(w->inst);
    // For a child this is the parent, for other windows the owner, the same split as in GetParent.
    case GWLP_HWNDPARENT: return LONG_PTR((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWL_STYLE: return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return (w->style & WS_CHILD) ? LONG_PTR(w->id) : LONG_PTR(w->menu);
    default:
      // The entire value must fit into the extra bytes: with 16 bytes and an 8-byte LONG_PTR,
      // index 8 is the last that works and index 9 gives 0.
      if (index >= 0 && size_t(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR v;
        // Copied bytewise because the index need not be aligned for a LONG_PTR.
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
      }
      return 0;
  }
}

// Returns the previous value, so a result of 0 can mean either failure or an old value of 0.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is ignored, so the window always keeps one that can be called.
      if (value) w->proc = WNDPROC(value);
      break;
    case GWLP_HINSTANCE: w->inst = HINSTANCE(value); break;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD)
        SetParent(hwnd, HWND(value));
      else
        w->owner = TopLevelOf(HWND(value));
      break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      STYLESTRUCT ss{DWORD(old), DWORD(value)};
      WPARAM which = WPARAM(index);
      // The handler receives a pointer to ss and may alter styleNew; the code below stores
      // ss.styleNew, not the caller's value.
      Send(hwnd, WM_STYLECHANGING, which, LPARAM(&ss));
      if (!(w = Find(hwnd))) return old;
      bool wasChild = w->style & WS_CHILD;
      if (index == GWL_STYLE) {
        // Visibility and the disabled state change only through their own calls.
        DWORD keep = w->style & (WS_VISIBLE | WS_CHILD);
        w->style = (ss.styleNew & ~DWORD(WS_VISIBLE | WS_CHILD)) | keep;
        if (!wasChild && w->widget) {
          // Qt hides a widget when its window flags change, so visibility is read beforehand and
          // the widget is shown again afterwards. Comparing the flags first avoids that flicker
          // when nothing changes for Qt.
          bool vis = w->widget->isVisible();
          Qt::WindowFlags f = FlagsFor(w);
          if (w->widget->windowFlags() != f) {
            w->widget->setWindowFlags(f);
            if (vis) w->widget->show();
          }
        }
        if (wasChild && w->widget) w->widget->setEnabled(!(w->style & WS_DISABLED));
      } else {
        w->exStyle = ss.styleNew;
      }
      Send(hwnd, WM_STYLECHANGED, which, LPARAM(&ss));
      break;
    }
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_ID:
      if (w->style & WS_CHILD)
        w->id = UINT_PTR(value);
      else
        w->menu = HMENU(value);
      break;
    default:
      if (index >= 0 && size_t(index) + sizeof(LONG_PTR) <= w->extra.size())
        std::memcpy(w->extra.data() + index, &value, sizeof value);
      else
        return 0;
  }
  return old;
}

LONG GetWindowLongA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  // Extra bytes are handled here and not in the pointer variant, which demands room for a whole
  // LONG_PTR. With a 4-byte LONG and an 8-byte LONG_PTR, a window with 4 extra bytes can use index
  // 0 only through this call.
  if (w && index >= 0) {
    if (size_t(index) + sizeof(LONG) > w->extra.size()) return 0;
    LONG v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  return LONG(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (w && index >= 0) {
    if (size_t(index) + sizeof(LONG) > w->extra.size()) return 0;
    LONG old;
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    // Writes only sizeof(LONG) bytes, so a neighbouring value stored right after it stays intact.
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  return LONG(SetWindowLongPtrA(hwnd, index, value));
}

// ---------------------------------------------------------------- relations

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return (w->style & WS_CHILD) ? w->parent : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
      HWND r = TopLevelOf(hwnd);
      // Climbs from owner to owner; the stored owners are already top-level windows, so no step
      // through parents is needed in between.
      while (Window* rw = Find(r)) {
        if (!rw->owner) break;
        r = rw->owner;
      }
      return r;
    }
  }
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  Window* w = Find(child);
  if (!w) return nullptr;
  // Refuses a window as its own parent and any parent from its own subtree, since such a loop
  // would keep the walks up the parent chain from ending.
  if (newParent && (newParent == child || IsDescendant(child, newParent))) return nullptr;
  HWND old = (w->style & WS_CHILD) ? w->parent : nullptr;
  Window* np = Find(newParent);
  if (newParent && !np) return nullptr;
  bool visible = w->style & WS_VISIBLE;
  // Qt hides a widget that gets a new parent, so it is hidden here on purpose and shown again at
  // the end, once geometry and stacking fit the new parent.
  if (visible && w->widget) w->widget->hide();
  // Must run while w->parent is still the old one, because Siblings uses it to pick the list.
  RemoveFrom(Siblings(w), child);
  if (np) {
    if (!(w->style & WS_CHILD)) {
      w->style = (w->style & ~DWORD(WS_POPUP)) | WS_CHILD;
      // The value in the menu slot becomes the control id, matching how a child's menu argument is
      // read at creation.
      w->id = UINT_PTR(w->menu);
      w->menu = nullptr;
    }
    w->parent = newParent;
    w->owner = nullptr;
    // Placed at the front, so a moved window becomes the topmost child, whereas a newly created
    // child starts at the bottom.
    np->children.insert(np->children.begin(), child);
    if (w->widget) {
      w->widget->setParent(np->widget, Qt::Widget);
    }
  } else {
    w->parent = nullptr;
    TopLevels().insert(TopLevels().begin(), child);
    if (w->widget) w->widget->setParent(nullptr, FlagsFor(w));
  }
  ApplyGeometry(w);
  ApplyZOrder(w);
  if (visible && w->widget) w->widget->show();
  return old ? old : GetDesktopWindow();
}

// Children are listed topmost first, so GW_CHILD is the topmost child, GW_HWNDNEXT goes down in
// the order and GW_HWNDPREV goes up. Both give null at the ends.
HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->owner;
  std::vector<HWND>& sib = Siblings(w);
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  if (it == sib.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return (it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.begin()) ? nullptr : *(it - 1);
  }
  return nullptr;
}

HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd || hwnd == GetDesktopWindow()) return TopLevels().empty() ? nullptr : TopLevels().front();
  return GetWindow(hwnd, GW_CHILD);
}

// Looks through all levels of nesting, but a window is not its own child, and owned windows do not
// count.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!Find(parent) || parent == hwnd) return FALSE;
  Window* w = Find(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_CHILD)) return 0;
  return int(w->id);
}

// Searches direct children only. If several share an id, the topmost one wins, so the answer can
// change with the stacking order.
HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Find(dialog);
  if (!w) return nullptr;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && int(cw->id) == id) return c;
  }
  return nullptr;
}

// Goes depth first, visiting a child before its own children. A false result means the callback
// asked to stop, and it is passed up through all levels.
static bool EnumChildrenDeep(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  Window* w = Find(parent);
  if (!w) return true;
  // A copy, because the callback may create, destroy or reorder windows; handles that died
  // meanwhile are skipped by the Find below.
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    if (!Find(c)) continue;
    if (!proc(c, lp)) return false;
    if (!EnumChildrenDeep(c, proc, lp)) return false;
  }
  return true;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  if (!parent) return EnumWindows(proc, lParam);
  // The result is dropped: a callback that stops early still leaves this call returning TRUE.
  EnumChildrenDeep(parent, proc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> tops = TopLevels();
  for (HWND h : tops)
    if (Find(h) && !proc(h, lParam)) break;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD, WNDENUMPROC proc, LPARAM lParam) { return EnumWindows(proc, lParam); }

HWND GetDesktopWindow() { return HWND(ULONG_PTR(0x10000)); }

// A null name matches everything. The class may be given as an atom in the pointer value or as a
// string compared without regard to case; the window text must match exactly.
static bool NameMatches(const Window* w, LPCSTR className, LPCSTR windowName) {
  if (className) {
    if (IS_INTRESOURCE(className)) {
      if (w->cls->atom != ATOM(ULONG_PTR(className))) return false;
    } else if (Lower(w->cls->name) != Lower(className)) {
      return false;
    }
  }
  if (windowName && w->text != windowName) return false;
  return true;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  for (HWND h : TopLevels()) {
    Window* w = Find(h);
    if (w && NameMatches(w, className, windowName)) return h;
  }
  return nullptr;
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  std::vector<HWND>* list = &TopLevels();
  if (parent && parent != GetDesktopWindow()) {
    Window* p = Find(parent);
    if (!p) return nullptr;
    list = &p->children;
  }
  auto it = list->begin();
  // Starts just behind childAfter, so passing the last result again steps through all matches. A
  // handle that is not in this list gives null.
  if (childAfter) {
    it = std::find(list->begin(), list->end(), childAfter);
    if (it == list->end()) return nullptr;
    ++it;
  }
  for (; it != list->end(); ++it) {
    Window* w = Find(*it);
    if (w && NameMatches(w, className, windowName)) return *it;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  if (!Find(hwnd)) return 0;
  if (processId) *processId = DWORD(QCoreApplication::applicationPid());
  return GetCurrentThreadId();
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---------------------------------------------------------------- text

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!Find(hwnd)) return FALSE;
  // The text goes through WM_SETTEXT and not straight into the object, so the window procedure can
  // react to it or refuse it.
  return Send(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  // Terminated up front, so the caller reads an empty string even when the window does not exist.
  buf[0] = 0;
  if (!Find(hwnd)) return 0;
  return int(Send(hwnd, WM_GETTEXT, WPARAM(max), LPARAM(buf)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return int(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---------------------------------------------------------------- showing

static RECT MaximizedRect(Window* w) {
  QRect a = AvailableScreen();
  if (w->parent) {
    Window* p = Find(w->parent);
    SIZE cz = p ? ClientSize(p) : SIZE{0, 0};
    a = QRect(0, 0, cz.cx, cz.cy);
  }
  RECT in = Insets(w);
  if (HasQtFrame(w)) {
    // The window system's own frame takes its share of the work area.
    if (w->widget && !w->widget->windowHandle()) w->widget->winId();  // the native window knows its frame
    QMargins m;
    if (w->widget && w->widget->windowHandle()) m = w->widget->windowHandle()->frameMargins();
    // Without a window manager nothing frames the window and the menu bar, which is ours and
    // inside the widget, must stay in the work area; a window manager places it itself.
    int band = m.isNull() ? MenuBand(w) : 0;
    if (m.isNull() && !SeenFrame().isNull()) {
      // Not mapped yet: a maximized window keeps the title bar another window had and loses its
      // borders. Laid out at that size, it is painted at its final size before the window
      // manager says so, and not again.
      const QMargins& seen = SeenFrame();
      // Takes the side border as the measure of the top border: a seen frame with top 30 and left
      // 4 leaves a title bar of 26, and the other sides lose their margins.
      m = QMargins(0, std::max(0, seen.top() - seen.left()), 0, 0);
    }
    a = a.marginsRemoved(m);
    // The insets are added back so that the client area, not the outer rect, fills the work area;
    // the outer rect may therefore reach past the screen edge.
    return RECT{a.left() - in.left, a.top() - in.top + band, a.left() + a.width() + in.right,
                a.top() + a.height() + in.bottom};
  }
  return ToRECT(a);
}

// Translates the show commands into SetWindowPos calls and keeps maximized, minimized and
// normalRect in step. The result is whether the window was visible before, not whether the call
// succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasVisible = w->style & WS_VISIBLE;
  bool top = !(w->style & WS_CHILD);

  if (cmd == SW_HIDE) {
    if (!wasVisible) return FALSE;
    Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = Find(hwnd))) return TRUE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }

  bool activate = top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE &&
                  cmd != SW_MINIMIZE;
  if (!wasVisible) {
    // Sent only on a real change from hidden to shown, and before anything becomes visible.
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = Find(hwnd))) return FALSE;
  }

  switch (cmd) {
    case SW_SHOWMAXIMIZED: {
      if (!w->maximized) {
        // A minimized window already has its normal size saved, so it is not taken from rect
        // again.
        if (!w->minimized) w->normalRect = w->rect;
        w->maximized = true;
        w->minimized = false;
        w->style = (w->style | WS_MAXIMIZE) & ~DWORD(WS_MINIMIZE);
        RECT r = MaximizedRect(w);
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED | (activate ? 0 : SWP_NOACTIVATE));
        // SetWindowPos sends messages, so the window is looked up again before the widget is told.
        if ((w = Find(hwnd)) && w->widget && top) w->widget->setWindowState(Qt::WindowMaximized);
      } else {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE));
      }
      break;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      if (!w->minimized) {
        if (!w->maximized) w->normalRect = w->rect;
        w->minimized = true;
        w->style |= WS_MINIMIZE;
        // A minimized window still counts as visible, and WS_VISIBLE is set directly since this
        // path does not go through SetWindowPos.
        w->style |= WS_VISIBLE;
        if (w->widget) {
          if (top)
            w->widget->showMinimized();
          else
            w->widget->hide();
        }
        Send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (w->maximized || w->minimized) {
        // Both flags are cleared first, so that SetWindowPos treats the restored rect as the
        // normal one and stores it again.
        w->maximized = w->minimized = false;
        w->style &= ~DWORD(WS_MAXIMIZE | WS_MINIMIZE);
        if (w->widget && top) w->widget->setWindowState(Qt::WindowNoState);
        RECT r = w->normalRect;
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED | (activate ? 0 : SWP_NOACTIVATE));
        break;
      }
      [[fallthrough]];
    default:
      SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE |
                       ((activate && !wasVisible) ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
      break;
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && IsVisibleDeep(w)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && w->minimized) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && w->maximized) ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  Window* w = Find(hwnd);
  if (!w || !wp) return FALSE;
  wp->flags = 0;
  // Hidden is tested first, so a hidden maximized window reports SW_HIDE; maximized then takes
  // precedence over minimized.
  wp->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                : w->maximized            ? SW_SHOWMAXIMIZED
                : w->minimized            ? SW_SHOWMINIMIZED
                                          : SW_SHOWNORMAL;
  wp->ptMinPosition = POINT{-1, -1};
  wp->ptMaxPosition = POINT{-1, -1};
  wp->rcNormalPosition = (w->maximized || w->minimized) ? w->normalRect : w->rect;
  return TRUE;
}

// ---------------------------------------------------------------- position and size

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // Bit 0x8000 is a private mark from SyncFromWidget: the widget already has this geometry and
  // must not be set again. It is stripped here so that no window procedure sees it in the flags.
  bool fromQt = flags & 0x8000;
  flags &= ~0x8000u;
  bool top = !(w->style & WS_CHILD);

  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // Unused coordinates are filled from the current rect, so the handler of WM_WINDOWPOSCHANGING
  // and the comparison below work with real values.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (wp.cx < 0) wp.cx = 0;
  if (wp.cy < 0) wp.cy = 0;
  bool moveOrSize = (wp.x != w->rect.left || wp.y != w->rect.top ||
                     wp.cx != w->rect.right - w->rect.left || wp.cy != w->rect.bottom - w->rect.top);
  bool showHide = ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) ||
                  ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE));
  bool zChange = !(flags & SWP_NOZORDER);
  // When nothing would change, no messages are sent; a request for activation is still honoured.
  // Without SWP_NOZORDER the call always counts as a change.
  if (!moveOrSize && !showHide && !zChange && !(flags & SWP_FRAMECHANGED)) {
    if (!(flags & SWP_NOACTIVATE) && top) SetActiveInternal(hwnd, false);
    return TRUE;
  }

  if (!(flags & SWP_NOSENDCHANGING)) {
    // The handler may rewrite wp, so the sizes are clamped again afterwards and the new rect is
    // taken from wp, not from the arguments.
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&wp));
    if (!(w = Find(hwnd))) return FALSE;
  }
  if (wp.cx < 0) wp.cx = 0;
  if (wp.cy < 0) wp.cy = 0;

  RECT oldRect = w->rect;
  SIZE oldClient = ClientSize(w);
  RECT oldIn = Insets(w);
  POINT oldOrigin{oldRect.left + oldIn.left, oldRect.top + oldIn.top};
  w->rect = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  // Keeps the size to restore up to date, but only in the normal state; ShowWindow therefore sets
  // its flags before calling here.
  if (!w->maximized && !w->minimized) w->normalRect = w->rect;
  SIZE newClient = ClientSize(w);
  RECT newIn = Insets(w);
  POINT newOrigin{w->rect.left + newIn.left, w->rect.top + newIn.top};
  bool moved = newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y;
  // Compares client sizes, so shrinking a window whose client width is already 0 is reported with
  // SWP_NOSIZE although the outer rect changed.
  bool sized = newClient.cx != oldClient.cx || newClient.cy != oldClient.cy;
  UINT outFlags = wp.flags;
  if (!moved) outFlags |= SWP_NOMOVE;
  if (!sized) outFlags |= SWP_NOSIZE;

  if (!fromQt) ApplyGeometry(w);
  if (!(wp.flags & SWP_NOZORDER)) SetZ(w, wp.hwndInsertAfter);

  if (sized || (flags & SWP_FRAMECHANGED)) SurfaceResized(w);
  if (sized && !(wp.flags & SWP_NOREDRAW)) {
    bool full = ((w->cls->style & CS_HREDRAW) && newClient.cx != oldClient.cx) ||
                ((w->cls->style & CS_VREDRAW) && newClient.cy != oldClient.cy);
    QRegion r;
    if (full) {
      r = QRegion(0, 0, newClient.cx, newClient.cy);
    } else {
      // Only the newly gained area needs painting: growing from 100x50 to 120x50 invalidates the
      // strip from x 100 to 120. Shrinking leaves an empty region. The class redraw styles above
      // ask for the whole client area instead.
      r = QRegion(0, 0, newClient.cx, newClient.cy) - QRegion(0, 0, oldClient.cx, oldClient.cy);
    }
    if (!r.isEmpty()) InvalidateClient(w, r, true);
  }
  if ((moved || sized) && w->parent && (w->style & WS_VISIBLE) && !(wp.flags & SWP_NOREDRAW)) {
    if (Window* p = Find(w->parent)) {
      // A moved or shrunken child exposes part of its parent: a child at 0 to 100 shifted right by
      // 20 uncovers 0 to 20. Both rects are already in the parent's client coordinates.
      QRegion uncovered = QRegion(ToQRect(oldRect)) - QRegion(ToQRect(w->rect));
      if (!uncovered.isEmpty()) InvalidateClient(p, uncovered, true);
    }
  }

  if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    if (w->widget && !w->minimized) {
      if (w->parent) {
        Window* p = Find(w->parent);
        if (!p || (p->widget && p->widget->isVisible()) || true) w->widget->show();
      } else {
        // Maximized before it is mapped, the window system gives it its final size at once: it is
        // laid out and painted once, not again after a size on the way there.
        if ((w->style & WS_MAXIMIZE) && !(w->widget->windowState() & Qt::WindowMaximized))
          w->widget->setWindowState(w->widget->windowState() | Qt::WindowMaximized);
        w->widget->show();
      }
    }
    SIZE cz = ClientSize(w);
    InvalidateClient(w, QRegion(0, 0, cz.cx, cz.cy), true);
  } else if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
    w->style &= ~DWORD(WS_VISIBLE);
    if (w->widget) w->widget->hide();
    HWND f = FocusWindow();
    // Focus must not stay inside a hidden subtree: a hidden child hands it to its parent, a hidden
    // top-level window drops it. The handlers this triggers can destroy the window, hence the
    // lookups that follow.
    if (f && IsDescendant(hwnd, f)) SetFocus(top ? nullptr : w->parent);
    if (!(w = Find(hwnd))) return TRUE;
    if (top && GetActiveWindow() == hwnd) SetActiveInternal(w->owner, false);
    if (!(w = Find(hwnd))) return TRUE;
  }
  if (!(flags & SWP_NOACTIVATE) && top && (w->style & WS_VISIBLE)) SetActiveInternal(hwnd, false);
  if (!(w = Find(hwnd))) return TRUE;

  // Reports the rect as it is now, since handlers during activation or focus changes may have
  // moved the window again. outFlags tells the receiver what stayed the same.
  WINDOWPOS done{hwnd, wp.hwndInsertAfter, w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                 w->rect.bottom - w->rect.top, outFlags};
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&done));
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  if (!w) return FALSE;
  SIZE cz = ClientSize(w);
  *rect = RECT{0, 0, cz.cx, cz.cy};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  *rect = w->rect;
  // A child's rect is stored relative to its parent's client area, so the parent's origin is added
  // to get screen coordinates.
  if (w->parent) {
    if (Window* p = Find(w->parent)) {
      POINT o = ClientOriginScreen(p);
      OffsetRect(rect, o.x, o.y);
    }
  }
  return TRUE;
}

// Null and the desktop both stand for the screen itself with origin 0,0, which lets
// MapWindowPoints convert to and from screen coordinates.
static bool OriginOf(HWND h, POINT* o) {
  if (!h || h == GetDesktopWindow()) {
    *o = POINT{0, 0};
    return true;
  }
  Window* w = Find(h);
  if (!w) return false;
  *o = ClientOriginScreen(w);
  return true;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  POINT o;
  if (!pt || !Find(hwnd) || !OriginOf(hwnd, &o)) return FALSE;
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  POINT o;
  if (!pt || !Find(hwnd) || !OriginOf(hwnd, &o)) return FALSE;
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
  POINT a, b;
  if (!OriginOf(from, &a) || !OriginOf(to, &b)) return 0;
  // With client origins 100,50 and 30,20 each point moves by 70,30. The shift is also the packed
  // return value, so 0 can mean a zero shift as well as an unknown window.
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; pts && i < count; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  return MAKELONG((dx), (dy));
}

static HWND ChildAt(HWND parent, POINT screenPt, bool deep) {
  Window* p = Find(parent);
  if (!p) return nullptr;
  POINT o = ClientOriginScreen(p);
  POINT local{screenPt.x - o.x, screenPt.y - o.y};
  // The list starts at the topmost child, so the first hit is the one on top. The search then goes
  // only into that child and does not try siblings underneath it. Disabled children are hit like
  // any other.
  for (HWND c : p->children) {
    Window* cw = Find(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    if (local.x >= cw->rect.left && local.x < cw->rect.right && local.y >= cw->rect.top &&
        local.y < cw->rect.bottom) {
      if (!deep) return c;
      HWND d = ChildAt(c, screenPt, true);
      return d ? d : c;
    }
  }
  return nullptr;
}

HWND WindowFromPoint(POINT pt) {
  for (HWND t : TopLevels()) {
    Window* w = Find(t);
    if (!w || !(w->style & WS_VISIBLE) || w->minimized) continue;
    if (pt.x >= w->rect.left && pt.x < w->rect.right && pt.y >= w->rect.top && pt.y < w->rect.bottom) {
      HWND c = ChildAt(t, pt, true);
      return c ? c : t;
    }
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  Window* p = Find(parent);
  if (!p) return nullptr;
  SIZE cz = ClientSize(p);
  // The point is in the parent's client coordinates. Outside the client area the answer is null;
  // inside but over no child it is the parent itself. Hidden children are not skipped, unlike in
  // ChildAt.
  if (pt.x < 0 || pt.y < 0 || pt.x >= cz.cx || pt.y >= cz.cy) return nullptr;
  for (HWND c : p->children) {
    Window* cw = Find(c);
    if (cw && pt.x >= cw->rect.left && pt.x < cw->rect.right && pt.y >= cw->rect.top &&
        pt.y < cw->rect.bottom)
      return c;
  }
  return parent;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  // A throwaway window that is never registered, so the same Insets used for real windows gives
  // the result. Given insets of 4 on the sides and 27 on top, a client rect 0,0,100,100 grows to
  // -4,-27,104,104.
  Window probe;
  probe.style = style;
  probe.exStyle = exStyle;
  if (!(style & (WS_CHILD | WS_POPUP))) probe.style |= WS_CAPTION;
  // The handle value is not used, since Insets only tests whether a menu is present, and only for
  // windows that are not children.
  probe.menu = menu ? HMENU(1) : nullptr;
  // Scroll bars are not part of the adjustment.
  probe.style &= ~DWORD(WS_VSCROLL | WS_HSCROLL);
  RECT in = Insets(&probe);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

// ---------------------------------------------------------------- enabling

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = w->style & WS_DISABLED;
  if (enable && wasDisabled) {
    w->style &= ~DWORD(WS_DISABLED);
    if (w->widget && (w->style & WS_CHILD)) w->widget->setEnabled(true);
    Send(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    // Sent while the window is still enabled, so that it can end a drag or a similar mode before
    // input stops.
    Send(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = Find(hwnd))) return FALSE;
    w->style |= WS_DISABLED;
    if (w->widget && (w->style & WS_CHILD)) w->widget->setEnabled(false);
    HWND f = FocusWindow();
    // Focus and mouse capture are taken from the whole subtree, since a control inside a disabled
    // window would otherwise go on receiving input.
    if (f && IsDescendant(hwnd, f)) SetFocus(nullptr);
    if (GetCapture() && IsDescendant(hwnd, GetCapture())) ReleaseCapture();
    Send(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

// Looks at this window's own bit only; IsEnabledDeep also takes the ancestors into account.
BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- the bridge

QWidget* WinWidget(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->widget.data() : nullptr;
}

// Climbs to the nearest widget that carries a handle, so an untagged inner widget of a control
// resolves to the control around it.
HWND WinFromWidget(const QWidget* widget) {
  for (const QWidget* p = widget; p; p = p->parentWidget()) {
    HWND h = FromWidgetExact(p);
    if (h) return h;
  }
  return nullptr;
}
