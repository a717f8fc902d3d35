// Cursors and icons, the cursor's display counter, system metrics, beeps.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <map>

#include "platform/win/gdi/gdi_internal.h"
#include "platform/win/user/user_internal.h"

namespace {

// Keeps the current cursor and the show counter, and turns cursor and icon handles into Qt
// objects. Numbered names resolve to stock entries that are built once and cached, or to the
// installed resource loader; both kinds of handle are read back through wingdi::Icon. SetCursor
// stores the handle and then has ApplyCursor act on it, while ShowCursor works separately through
// Qt's override cursor. GetCursorPos feeds the last seen position that SeenCursor hands out. The
// functions that need Qt test qApp first and fall back to fixed answers or do nothing.
HCURSOR g_cursor = nullptr;
int g_showCount = 0;
bool g_hidden = false;
WinResourceImageLoader g_loader = nullptr;

// Maps a numbered system cursor to a Qt shape. The result is -1 for a number it doesn't know,
// which works as a marker because Qt's shapes start at 0 (ArrowCursor).
int ShapeFor(ULONG_PTR id) {
  switch (id) {
    case 32512: return Qt::ArrowCursor;
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32640:
    case 32646: return Qt::SizeAllCursor;
    case 32641: return Qt::ArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
  }
  return -1;
}

HCURSOR StandardCursor(ULONG_PTR id) {
  // Each number gets one handle for the life of the process, so repeated loads compare equal. The
  // cached handle stays valid because DestroyIcon leaves stock entries alone.
  static std::map<ULONG_PTR, HCURSOR> cache;
  auto it = cache.find(id);
  if (it != cache.end()) return it->second;
  int shape = ShapeFor(id);
  // Unknown numbers are not cached, so the caller can go on to the resource loader.
  if (shape < 0) return nullptr;
  auto* icon = new wingdi::Icon();
  icon->isCursor = true;
  icon->shape = shape;
  icon->shared = true;
  icon->stock = true;
  HCURSOR h = HCURSOR(wingdi::Add(icon));
  cache[id] = h;
  return h;
}

HICON StandardIcon(ULONG_PTR id) {
  static std::map<ULONG_PTR, HICON> cache;
  auto it = cache.find(id);
  if (it != cache.end()) return it->second;
  // Six numbers have a picture, 32512 to 32517. The range test comes before the allocation, so
  // nothing is created for other numbers.
  if (id < 32512 || id > 32517) return nullptr;
  auto* icon = new wingdi::Icon();
  icon->shared = true;
  icon->stock = true;
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // 32513 is a red disc with X, 32515 a yellow one with an exclamation mark; the others are
    // blue, and 32514 differs from them only by its question mark.
    QColor c = id == 32513 ? QColor(200, 0, 0) : id == 32515 ? QColor(230, 200, 0) : QColor(0, 80, 200);
    p.setBrush(c);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 27, 27);
    p.setPen(Qt::white);
    QFont f("Liberation Sans");
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    const char* glyph = id == 32513 ? "X" : id == 32514 ? "?" : id == 32515 ? "!" : "i";
    p.drawText(QRect(2, 2, 27, 27), Qt::AlignCenter, glyph);
  }
  icon->image = img;
  HICON h = HICON(wingdi::Add(icon));
  cache[id] = h;
  return h;
}

}  // namespace

QCursor WinQCursor(HCURSOR cursor) {
  // A null handle means no pointer at all, whereas a handle that isn't a live icon gets the arrow,
  // so a stale handle never makes the pointer vanish.
  if (!cursor) return QCursor(Qt::BlankCursor);
  wingdi::Icon* icon = wingdi::GetAs<wingdi::Icon>(HGDIOBJ(cursor), wingdi::Kind::Icon);
  if (!icon) return QCursor(Qt::ArrowCursor);
  // A stock cursor carries only a shape and no image, so the shape has to be tested before the
  // image.
  if (icon->shape >= 0) return QCursor(Qt::CursorShape(icon->shape));
  if (icon->image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(icon->image), icon->hotspot.x(), icon->hotspot.y());
}

QImage WinIconImage(HICON icon) {
  wingdi::Icon* i = wingdi::GetAs<wingdi::Icon>(HGDIOBJ(icon), wingdi::Kind::Icon);
  return i ? i->image : QImage();
}

HICON WinCreateIconFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  auto* i = new wingdi::Icon();
  // Stored in the same premultiplied format as the stock icons. The icon is not marked shared or
  // stock here.
  i->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return HICON(wingdi::Add(i));
}

void WinSetResourceImageLoader(WinResourceImageLoader loader) { g_loader = loader; }

namespace winuser {
WinResourceImageLoader ResourceLoader() { return g_loader; }
}  // namespace winuser

HCURSOR LoadCursorA(HINSTANCE inst, LPCSTR name) {
  if (IS_INTRESOURCE(name)) {
    HCURSOR c = StandardCursor(ULONG_PTR(name));
    // Without an instance the stock cursor wins outright. With one, the module's own resource of
    // that number is tried first and the stock cursor is only the fallback.
    if (c && !inst) return c;
    if (g_loader) {
      if (HANDLE h = g_loader(inst, name, IMAGE_CURSOR, 0, 0, 0)) return HCURSOR(h);
    }
    return c;
  }
  if (g_loader) return HCURSOR(g_loader(inst, name, IMAGE_CURSOR, 0, 0, 0));
  return nullptr;
}

HICON LoadIconA(HINSTANCE inst, LPCSTR name) {
  if (IS_INTRESOURCE(name)) {
    // Same order as LoadCursorA: stock first without an instance, the module's resource first with
    // one.
    HICON i = StandardIcon(ULONG_PTR(name));
    if (i && !inst) return i;
    if (g_loader) {
      if (HANDLE h = g_loader(inst, name, IMAGE_ICON, 0, 0, 0)) return HICON(h);
    }
    return i;
  }
  if (g_loader) return HICON(g_loader(inst, name, IMAGE_ICON, 0, 0, 0));
  return nullptr;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DestroyIcon(HICON icon) {
  wingdi::Icon* i = wingdi::GetAs<wingdi::Icon>(HGDIOBJ(icon), wingdi::Kind::Icon);
  if (!i) return FALSE;
  // Shared and stock icons report success but stay alive, since the caches above and other holders
  // still use the handle.
  if (i->shared || i->stock) return TRUE;
  // Forgets the current cursor before its object goes, so that GetCursor and the next SetCursor
  // don't return a removed handle.
  if (HGDIOBJ(icon) == HGDIOBJ(g_cursor)) g_cursor = nullptr;
  wingdi::Remove(HGDIOBJ(icon));
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  // Stored before ApplyCursor runs, so anything that reads the current cursor from there already
  // gets the new one.
  g_cursor = cursor;
  winuser::ApplyCursor(nullptr);
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

int ShowCursor(BOOL show) {
  g_showCount += show ? 1 : -1;
  // Qt stacks override cursors, so g_hidden lets just one be pushed however far the count falls.
  // From 0, two hides give -1 (pushed) and -2 (nothing more); two shows then give -1 (still
  // hidden) and 0 (popped).
  if (g_showCount < 0 && !g_hidden) {
    if (qApp) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    g_hidden = true;
  } else if (g_showCount >= 0 && g_hidden) {
    if (qApp) QGuiApplication::restoreOverrideCursor();
    g_hidden = false;
  }
  return g_showCount;
}

namespace winuser {

namespace {
POINT g_seenCursor{0, 0};
bool g_cursorSeen = false;
}  // namespace

void NoteCursor(POINT screen) {
  g_seenCursor = screen;
  g_cursorSeen = true;
}

POINT SeenCursor() {
  if (!g_cursorSeen) {
    POINT p{0, 0};
    // Called for its side effect: GetCursorPos records the position through NoteCursor, and p
    // itself is dropped. Without an application nothing is recorded, so the next call asks again.
    GetCursorPos(&p);
  }
  return g_seenCursor;
}

}  // namespace winuser

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  if (!qApp) {
    *pt = POINT{0, 0};
    return TRUE;
  }
  QPoint p = QCursor::pos();  // asks the window system
  *pt = POINT{p.x(), p.y()};
  winuser::NoteCursor(*pt);
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  if (!qApp) return FALSE;
  QCursor::setPos(x, y);
  return TRUE;
}

BOOL MessageBeep(UINT) {
  if (qApp) QApplication::beep();
  return TRUE;
}

int GetSystemMetrics(int index) {
  QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
  // With no application or no screen, all screen metrics derive from an 800 by 600 rectangle at
  // the origin.
  QRect g = s ? s->geometry() : QRect(0, 0, 800, 600);
  QRect a = s ? s->availableGeometry() : g;
  QRect v = s ? s->virtualGeometry() : g;
  switch (index) {
    case SM_CXSCREEN: return g.width();
    case SM_CYSCREEN: return g.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return a.width();
    // The work area less one caption of 19, the SM_CYCAPTION value: 600 gives 581.
    case SM_CYFULLSCREEN: return a.height() - 19;
    // A maximized window hangs its 4 pixel sizing frame over each edge, so a work area 800 wide
    // gives 808. The 4 must agree with SM_CXFRAME.
    case SM_CXMAXIMIZED: return a.width() + 2 * 4;
    case SM_CYMAXIMIZED: return a.height() + 2 * 4;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON:
    case SM_DEBUG:
    case SM_CYKANJIWINDOW: return 0;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_XVIRTUALSCREEN: return v.left();
    case SM_YVIRTUALSCREEN: return v.top();
    case SM_CXVIRTUALSCREEN: return v.width();
    case SM_CYVIRTUALSCREEN: return v.height();
    case SM_CMONITORS: return qApp ? int(QGuiApplication::screens().size()) : 1;
  }
  // Metrics not listed above answer 0.
  return 0;
}
