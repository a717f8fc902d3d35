// Test helpers for windows over Qt.
#include <cstdlib>
#include "tests/support/qt_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <vector>

#include "win_qt.h"

namespace qtest_support {

namespace {

// Buttons down between calls, so that a move or wheel turn after MousePress reports them as a drag
// would.
Qt::MouseButtons g_held;
// Event clock in milliseconds, moved by hand so that the spacing of clicks does not depend on how
// fast the test runs.
ulong g_time = 1000;

// Marks the event as coming from the window system, then delivers it before returning, so callers
// can keep it on the stack. It calls notify directly because sendEvent would clear the mark.
void Deliver(QWidget* target, QEvent* e) {
  QSpontaneKeyEvent::setSpontaneous(e);
  qApp->notify(target, e);
}

// Prefers the focus widget, but only if it is the window's own widget or lies inside it; otherwise
// the window's widget gets the key. Null, when the handle has no widget, makes the callers drop
// the key.
QWidget* KeyTarget(HWND hwnd) {
  QWidget* w = WinWidget(hwnd);
  if (!w) return nullptr;
  QWidget* f = w->focusWidget();
  if (f && (f == w || w->isAncestorOf(f))) return f;
  return w;
}

struct MouseTarget {
  QWidget* widget = nullptr;
  QPointF local;
  QPointF global;
};

// Goes from client to screen coordinates and from there into the child under the point, since a
// child's local origin differs from the window's. Where no child lies under the point, the
// window's own widget is the target. An unknown handle leaves widget null.
MouseTarget Locate(HWND hwnd, POINT client) {
  MouseTarget t;
  QWidget* w = WinWidget(hwnd);
  if (!w) return t;
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  QPoint global(screen.x, screen.y);
  QPoint local = w->mapFromGlobal(global);
  QWidget* child = w->childAt(local);
  t.widget = child ? child : w;
  t.global = QPointF(global);
  t.local = QPointF(t.widget->mapFromGlobal(global));
  return t;
}

void SendMouse(QEvent::Type type, HWND hwnd, POINT client, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  MouseTarget t = Locate(hwnd, client);
  if (!t.widget) return;
  // Updated before the event is built: a press already counts its button among those held, and a
  // release no longer does. With no target the function has returned, leaving the held buttons as
  // they were.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) g_held |= button;
  if (type == QEvent::MouseButtonRelease) g_held &= ~Qt::MouseButtons(button);
  QMouseEvent e(type, t.local, t.local, t.global, button, g_held, mods, QPointingDevice::primaryPointingDevice());
  e.setTimestamp(g_time += 10);
  Deliver(t.widget, &e);
}

}  // namespace

void ProcessQt() { WinProcessQtEvents(); }

// The condition is never true, so this runs until the time is up, or until a quit message ends the
// pumping early.
void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

// Alternates between emptying the message queue and giving Qt a short turn. The condition is
// checked after each dispatched message, so later messages stay queued once it holds. It is
// checked again before the clock, so even a timeout of 0 empties the queue once and can succeed.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        // Posted again because PM_REMOVE took it off the queue and an enclosing message loop still
        // has to see it.
        PostQuitMessage(int(m.wParam));
        return done();
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
      if (done()) return true;
    }
    if (done()) return true;
    if (t.elapsed() >= timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    Sleep(1);
  }
}

void KeyPress(HWND hwnd, int qtKey, const QString& text, Qt::KeyboardModifiers mods, bool autoRepeat) {
  QWidget* w = KeyTarget(hwnd);
  if (!w) return;
  QKeyEvent e(QEvent::KeyPress, qtKey, mods, text, autoRepeat);
  Deliver(w, &e);
}

void KeyRelease(HWND hwnd, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
  QWidget* w = KeyTarget(hwnd);
  if (!w) return;
  QKeyEvent e(QEvent::KeyRelease, qtKey, mods, text);
  Deliver(w, &e);
}

// Each half looks up its target afresh, so if the press moves the focus within the window, the
// release goes to the newly focused widget.
void KeyClick(HWND hwnd, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
  KeyPress(hwnd, qtKey, text, mods);
  KeyRelease(hwnd, qtKey, text, mods);
}

void TypeText(HWND hwnd, const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    // One character at a time, both halves of one beyond the 16-bit plane together.
    QString ch = text.mid(i, text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
    // Skips the second half of a surrogate pair: a size of 2 adds 1 here and the loop adds the
    // other.
    i += int(ch.size()) - 1;
    char32_t cp = ch.toUcs4().value(0);
    int key = 0;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    // ASCII letters share one key for both cases: 'b' and 'B' both give Key_A + 1, and only 'B'
    // carries Shift. Punctuation falls to the last branch, where '!' is its own key code, sent
    // without Shift.
    if (cp < 0x80 && QChar(cp).isLetter()) {
      key = Qt::Key_A + (QChar(cp).toUpper().unicode() - 'A');
      if (QChar(cp).isUpper()) mods = Qt::ShiftModifier;
    } else if (cp >= '0' && cp <= '9') {
      key = Qt::Key_0 + int(cp - '0');
    } else if (cp == ' ') {
      key = Qt::Key_Space;
    } else {
      // As Qt reports a key of another script: its character in upper case, its text as typed.
      key = int(QChar::toUpper(cp));
      if (QChar::isUpper(cp)) mods = Qt::ShiftModifier;
    }
    KeyClick(hwnd, key, ch, mods);
  }
}

void MousePress(HWND hwnd, POINT client, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  SendMouse(QEvent::MouseButtonPress, hwnd, client, button, mods);
}

void MouseRelease(HWND hwnd, POINT client, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  SendMouse(QEvent::MouseButtonRelease, hwnd, client, button, mods);
}

void MouseClick(HWND hwnd, POINT client, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  MousePress(hwnd, client, button, mods);
  MouseRelease(hwnd, client, button, mods);
  g_time += 1000;  // the next click is no double click
}

// The five events are 10 ms apart on the event clock, which then jumps a second so that a
// following click starts a new sequence.
void MouseDoubleClick(HWND hwnd, POINT client, Qt::MouseButton button) {
  SendMouse(QEvent::MouseButtonPress, hwnd, client, button, Qt::NoModifier);
  SendMouse(QEvent::MouseButtonRelease, hwnd, client, button, Qt::NoModifier);
  SendMouse(QEvent::MouseButtonPress, hwnd, client, button, Qt::NoModifier);
  SendMouse(QEvent::MouseButtonDblClick, hwnd, client, button, Qt::NoModifier);
  SendMouse(QEvent::MouseButtonRelease, hwnd, client, button, Qt::NoModifier);
  g_time += 1000;
}

void MouseMove(HWND hwnd, POINT client) {
  SendMouse(QEvent::MouseMove, hwnd, client, Qt::NoButton, Qt::NoModifier);
}

void MouseWheel(HWND hwnd, POINT client, int delta) {
  MouseTarget t = Locate(hwnd, client);
  if (!t.widget) return;
  // The turn is given as an angle only, with an empty pixel delta; Qt counts 120 for one notch of
  // a common wheel.
  QWheelEvent e(t.local, t.global, QPoint(), QPoint(0, delta), g_held, Qt::NoModifier, Qt::NoScrollPhase, false);
  Deliver(t.widget, &e);
}

void CloseBox(HWND hwnd) {
  QWidget* w = WinWidget(hwnd);
  if (!w) return;
  QCloseEvent e;
  // Goes to the top-level widget even if hwnd is a child inside it. Its close handling runs before
  // this returns.
  Deliver(w->window(), &e);
}

QImage Grab(HWND hwnd) { return WinGrabWindow(hwnd); }

std::string SavePng(const QImage& image, const std::string& name) {
  std::string path = name;
  // The length is tested first, as the subtraction would wrap around for names under four
  // characters. "main" becomes "main.png", while "main.png" stays.
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) path += ".png";
  image.save(QString::fromStdString(path), "PNG");
  // The test's own folder goes away with it; a developer who wants to look keeps a copy.
  if (const char* keep = std::getenv("PLOV_KEEP_GRABS"))
    image.save(QString(keep) + "/" + QString::fromStdString(path), "PNG");
  return path;
}

// Points outside the image give CLR_INVALID rather than a colour; alpha is dropped.
COLORREF PixelAt(const QImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return CLR_INVALID;
  QColor c = image.pixelColor(x, y);
  return RGB(c.red(), c.green(), c.blue());
}

MessageLog& MessageLog::Get() {
  static MessageLog log;
  return log;
}

// The two filters combine: a null hwnd admits every window, an empty keep every message number.
// Order of arrival is kept.
std::vector<UINT> MessageLog::Of(HWND hwnd, const std::vector<UINT>& keep) const {
  std::vector<UINT> out;
  for (const LoggedMsg& m : all) {
    if (hwnd && m.hwnd != hwnd) continue;
    if (!keep.empty() && std::find(keep.begin(), keep.end(), m.msg) == keep.end()) continue;
    out.push_back(m.msg);
  }
  return out;
}

int MessageLog::Count(HWND hwnd, UINT msg) const {
  int n = 0;
  for (const LoggedMsg& m : all)
    if ((!hwnd || m.hwnd == hwnd) && m.msg == msg) ++n;
  return n;
}

// Searches from the newest entry back. The pointer points into all, so the next logged message or
// Clear may invalidate it; copy what is needed before pumping.
const LoggedMsg* MessageLog::Last(HWND hwnd, UINT msg) const {
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((!hwnd || it->hwnd == hwnd) && it->msg == msg) return &*it;
  return nullptr;
}

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageLog& log = MessageLog::Get();
  // Logged before the hook runs, so a message counts even when the hook answers it, and the hook
  // finds it as the newest entry.
  log.all.push_back(LoggedMsg{hwnd, msg, wParam, lParam});
  if (log.hook) {
    LRESULT r = 0;
    auto hook = log.hook;  // the hook may replace itself
    if (hook(hwnd, msg, wParam, lParam, &r)) return r;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

ATOM RegisterLoggingClass(const char* name, UINT style, HBRUSH background) {
  WNDCLASSEXA wc{};
  // A name already registered keeps its first style and background; the 1 only signals success and
  // is not the class's atom.
  if (GetClassInfoExA(nullptr, name, &wc)) return 1;
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = LoggingProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc);
}

void QtFixture::SetUp() {
  // The log and hook are shared by the whole process, so each test starts by dropping what came
  // before it.
  MessageLog::Get().Clear();
  MessageLog::Get().hook = nullptr;
  install_ = std::make_unique<TempInstall>();
}

void QtFixture::TearDown() {
  std::vector<HWND> tops;
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      LPARAM(&tops));
  // The handles are gathered first so that the enumeration does not run over a list that is
  // changing. The hook is still set here and sees the messages of the destruction.
  for (HWND h : tops) DestroyWindow(h);
  MessageLog::Get().hook = nullptr;
  MessageLog::Get().Clear();
  MSG m;
  // Discards what is still queued, a quit message included, so that the next test's pumping does
  // not meet it.
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Comes last, so the folder is still there while windows handle their destruction.
  install_.reset();
}

}  // namespace qtest_support
