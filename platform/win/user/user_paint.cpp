// Painting: update regions, WM_ERASEBKGND/WM_PAINT, BeginPaint/EndPaint, window DCs and the
// surfaces plain windows paint on.
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/win/gdi/gdi_internal.h"
#include "platform/win/user/user_internal.h"

namespace wingdi {
void FreeWindowDC(HDC hdc);
}

namespace winuser {

namespace {

std::unordered_set<HWND>& InvalidSet() {
  static std::unordered_set<HWND> s;
  return s;
}

// DCs handed out by GetDC/BeginPaint, per window.
std::unordered_multimap<HWND, HDC>& WindowDCs() {
  static std::unordered_multimap<HWND, HDC> m;
  return m;
}

void Validate(Window* w, const QRegion* region) {
  if (region)
    w->invalid -= *region;
  else
    w->invalid = QRegion();
  if (w->invalid.isEmpty()) {
    w->erase = false;
    if (!w->internalPaint) InvalidSet().erase(w->handle);
  }
}

QColor BackgroundColor(const Window* w) {
  if (w->cls && w->cls->background) {
    QColor c = WinBrushColor(w->cls->background);
    if (c.isValid()) return c;
  }
  return QColor(255, 255, 255);
}

void PaintNonClient(Window* w, QPainter& p, const QRect& all) {
  if (HasQtFrame(w)) {
    // The window system draws the frame; only a menu bar's band lies in the widget.
    QPoint off = ClientOffsetInWidget(w);
    if (off.y() > 0) p.fillRect(QRect(0, 0, all.width(), off.y()), WinColor(GetSysColor(COLOR_MENU)));
    return;
  }
  RECT in = Insets(w);
  if (!in.left && !in.top && !in.right && !in.bottom) return;
  QRect client(in.left, in.top, all.width() - in.left - in.right, all.height() - in.top - in.bottom);
  QRegion nc = QRegion(all) - QRegion(client);
  p.setClipRegion(nc);
  p.fillRect(all, WinColor(GetSysColor(COLOR_BTNFACE)));
  QRect r = all.adjusted(0, 0, -1, -1);
  auto line = [&p](QColor c, int x0, int y0, int x1, int y1) {
    p.setPen(c);
    p.drawLine(x0, y0, x1, y1);
  };
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    int b = in.left - GetSystemMetrics(SM_CXEDGE);
    QRect e = r.adjusted(b, b, -b, -b);
    line(WinColor(GetSysColor(COLOR_BTNSHADOW)), e.left(), e.top(), e.right(), e.top());
    line(WinColor(GetSysColor(COLOR_BTNSHADOW)), e.left(), e.top(), e.left(), e.bottom());
    line(WinColor(GetSysColor(COLOR_BTNHIGHLIGHT)), e.left(), e.bottom(), e.right(), e.bottom());
    line(WinColor(GetSysColor(COLOR_BTNHIGHLIGHT)), e.right(), e.top(), e.right(), e.bottom());
    e.adjust(1, 1, -1, -1);
    line(WinColor(GetSysColor(COLOR_3DDKSHADOW)), e.left(), e.top(), e.right(), e.top());
    line(WinColor(GetSysColor(COLOR_3DDKSHADOW)), e.left(), e.top(), e.left(), e.bottom());
    line(WinColor(GetSysColor(COLOR_3DLIGHT)), e.left(), e.bottom(), e.right(), e.bottom());
    line(WinColor(GetSysColor(COLOR_3DLIGHT)), e.right(), e.top(), e.right(), e.bottom());
  }
  if ((w->style & WS_BORDER) && !(w->style & WS_DLGFRAME) && !(w->style & WS_THICKFRAME)) {
    p.setPen(QColor(0, 0, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  } else if ((w->style & (WS_DLGFRAME | WS_THICKFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    line(WinColor(GetSysColor(COLOR_3DLIGHT)), r.left(), r.top(), r.right(), r.top());
    line(WinColor(GetSysColor(COLOR_3DLIGHT)), r.left(), r.top(), r.left(), r.bottom());
    line(WinColor(GetSysColor(COLOR_3DDKSHADOW)), r.left(), r.bottom(), r.right(), r.bottom());
    line(WinColor(GetSysColor(COLOR_3DDKSHADOW)), r.right(), r.top(), r.right(), r.bottom());
  }
  if ((w->style & WS_CAPTION) == WS_CAPTION && (w->style & WS_CHILD)) {
    int cy = GetSystemMetrics(SM_CYCAPTION);
    QRect cap(in.left - (in.left > 0 ? in.left : 0), 0, all.width(), cy);
    cap = QRect(1, 1, all.width() - 2, cy - 1);
    p.fillRect(cap, WinColor(GetSysColor(COLOR_ACTIVECAPTION)));
    p.setPen(WinColor(GetSysColor(COLOR_CAPTIONTEXT)));
    p.drawText(cap.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, WinQString(w->text));
  }
  p.setClipping(false);
}

// Scratch buffers for the surfaces of painting windows, one for each depth of painting going on
// at once and one for each window painted outside Qt's painting whose pixels Qt has yet to take:
// each paint reuses memory that is already the process's instead of having fresh pages faulted
// in for every window, every time. After each pass of the event loop that painted, the pages of
// those not in use go back to the system.
struct Scratch {
  uchar* mem = nullptr;
  size_t size = 0;
  bool busy = false;
  bool touched = false;  // pages the system may have to take back
  HWND owner = nullptr;
  unsigned since = 0;  // the pass it began to wait for Qt in
};

std::vector<Scratch>& Scratches() {
  static auto* v = new std::vector<Scratch>();  // outlives windows destroyed at exit
  return *v;
}

bool g_dropArmed = false;
unsigned g_dropPass = 0;

void GiveBack(Window* w);
void DropIdleScratches();

void ArmDrop() {
  if (g_dropArmed) return;
  if (!QCoreApplication::instance()) {
    DropIdleScratches();
    return;
  }
  g_dropArmed = true;
  QTimer::singleShot(0, [] { DropIdleScratches(); });
}

void DropIdleScratches() {
  g_dropArmed = false;
  ++g_dropPass;
  bool again = false;
  std::vector<Scratch>& all = Scratches();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].busy) {
      Window* w = Find(all[i].owner);
      if (!w || w->scratchSlot != int(i) || w->paintScopes > 0) continue;  // painting now
      // Waiting for Qt: let go of when Qt will not take it, hidden or left out a whole pass after
      // its window showed.
      QWidget* widget = w->widget;
      QWindow* top = widget && widget->isVisible() ? widget->window()->windowHandle() : nullptr;
      bool exposed = top && top->isExposed();
      if (widget && widget->isVisible() && !(exposed && all[i].since + 1 < g_dropPass)) {
        again = again || exposed;
        continue;
      }
      GiveBack(w);
    }
    if (!all[i].busy && all[i].touched) {
      madvise(all[i].mem, all[i].size, MADV_DONTNEED);
      all[i].touched = false;
    }
  }
  if (again) ArmDrop();
}

int TakeScratch(size_t bytes, HWND owner) {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  bytes = (bytes + page - 1) & ~(page - 1);
  std::vector<Scratch>& all = Scratches();
  int pick = -1;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].busy) continue;
    if (all[i].size >= bytes) {
      pick = int(i);
      break;
    }
    if (pick < 0) pick = int(i);
  }
  if (pick < 0) {
    all.emplace_back();
    pick = int(all.size() - 1);
  }
  Scratch& s = all[size_t(pick)];
  if (s.size < bytes) {
    if (s.mem) munmap(s.mem, s.size);
    void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) {
      s.mem = nullptr;
      s.size = 0;
      return -1;
    }
    s.mem = static_cast<uchar*>(m);
    s.size = bytes;
  }
  s.busy = true;
  s.touched = true;
  s.owner = owner;
  return pick;
}

void GiveScratchBack(int slot) {
  std::vector<Scratch>& all = Scratches();
  if (slot < 0 || size_t(slot) >= all.size()) return;
  all[size_t(slot)].busy = false;
  all[size_t(slot)].owner = nullptr;
  ArmDrop();
}

QSize SurfaceSizeFor(const Window* w) {
  SIZE cz = ClientSize(w);
  return QSize(std::max<LONG>(cz.cx, 1), std::max<LONG>(cz.cy, 1));
}

// The borrowed pixels go back; nothing of the window's is left in the surface.
void GiveBack(Window* w) {
  if (w->scratchSlot >= 0) GiveScratchBack(w->scratchSlot);
  w->scratchSlot = -1;
  w->storeView = false;
  w->limited = false;
  w->limit = QRegion();
  w->surface = QImage();
  w->stale = QRegion();
  w->pendingFill = QRegion();
}

bool Borrowed(const Window* w) { return w->storeView || w->scratchSlot >= 0; }

// Where a window's own pixels can show: its client area within its parents', less what its
// children (plain windows, which paint all they cover) lie over.
QRegion ShowingPart(const Window* w) {
  SIZE cz = ClientSize(w);
  QRegion part(0, 0, cz.cx, cz.cy);
  for (HWND c : w->children) {
    const Window* cw = Find(c);
    if (cw && (cw->style & WS_VISIBLE) && !cw->factoryWidget && cw->widget) part -= ToQRect(cw->rect);
  }
  QPoint at(0, 0);  // the client origin in the ancestor's client coordinates
  for (const Window* c = w; c && (c->style & WS_CHILD) && !part.isEmpty();) {
    const Window* p = Find(c->parent);
    if (!p) break;
    RECT in = Insets(c);
    at += QPoint(c->rect.left + in.left, c->rect.top + in.top);
    SIZE pz = ClientSize(p);
    part &= QRect(-at, QSize(pz.cx, pz.cy));
    c = p;
  }
  return part;
}

// A scratch surface is read back only within the paint: it is written only where the window
// shows, so the pages under its children are never touched.
void BorrowScratch(Window* w) {
  QSize want = SurfaceSizeFor(w);
  int slot = TakeScratch(size_t(want.width()) * size_t(want.height()) * 4, w->handle);
  if (slot < 0) {
    w->surface = QImage(want, QImage::Format_RGB32);  // no scratch to be had: pixels of its own
  } else {
    w->scratchSlot = slot;
    w->surface = QImage(Scratches()[size_t(slot)].mem, want.width(), want.height(), want.width() * 4,
                        QImage::Format_RGB32);
    w->limited = true;
    w->limit = ShowingPart(w);
  }
  w->stale = QRegion(0, 0, want.width(), want.height());
}

// The client area's pixels in the device a Qt paint event draws on (the backing store, or a
// grab), when the window's DCs can draw there straight away; a null image otherwise.
QImage DeviceView(QPainter& p, const Window* w, QPoint clientOffset) {
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return QImage();
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
    return QImage();
  if (image->devicePixelRatio() != 1.0) return QImage();
  const QTransform& t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return QImage();
  SIZE cz = ClientSize(w);
  QRect at(QPoint(int(t.dx()), int(t.dy())) + clientOffset, QSize(cz.cx, cz.cy));
  if (at.isEmpty() || !image->rect().contains(at)) return QImage();
  qsizetype stride = image->bytesPerLine();
  // The device's own memory, not a detached copy of it.
  uchar* bits = const_cast<uchar*>(image->constBits()) + at.y() * stride + at.x() * 4;
  return QImage(bits, at.width(), at.height(), stride, image->format());
}

bool CanBorrow(const Window* w) {
  return !w->factoryWidget && !w->keepSurface && w->paintScopes == 0 && w->surface.isNull();
}

// One scope of painting for a window that keeps no pixels: the first one borrows its surface
// (the view given, limited to where it may write, or a scratch buffer), the last one gives it
// back.
bool OpenPaintScope(Window* w, const QImage& view = QImage(), const QRegion& limit = QRegion()) {
  if (w->factoryWidget || w->keepSurface) return false;
  if (w->paintScopes > 0) {
    ++w->paintScopes;
    return true;
  }
  if (!w->surface.isNull()) return false;  // pixels of its own, read or drawn outside painting
  w->paintScopes = 1;
  if (view.isNull() || view.size() != SurfaceSizeFor(w)) {
    BorrowScratch(w);
    return true;
  }
  w->surface = view;
  w->storeView = true;
  w->limited = true;
  w->limit = limit;
  w->stale = QRegion(view.rect());
  return true;
}

// The last scope gives the borrowed surface back. A scratch painted outside Qt's painting stays
// with a window Qt shows until Qt has taken its pixels (PaintWidget), as pixels of its own would.
void ClosePaintScope(Window* w, bool keepForQt) {
  if (w->paintScopes <= 0) return;
  if (--w->paintScopes > 0) return;
  w->beginPaintScopes = 0;
  if (!Borrowed(w)) return;
  SIZE cz = ClientSize(w);
  bool waitsForQt = keepForQt && w->scratchSlot >= 0 && w->widget && w->widget->isVisible() && !w->redrawOff &&
                    cz.cx > 0 && cz.cy > 0 && IsVisibleDeep(w);
  if (!waitsForQt) {
    GiveBack(w);
    return;
  }
  Scratches()[size_t(w->scratchSlot)].since = g_dropPass;
  ArmDrop();
}

// A kept window, or one drawn on outside painting: the surface is its own from now on.
void OwnSurface(Window* w) {
  if (!Borrowed(w)) return;
  QImage own = w->surface.copy();
  QRegion stale = w->stale;
  if (w->limited) {
    // What was never written there is painted again once this paint is over.
    QRegion never = QRegion(own.rect()) - w->limit;
    stale += never;
    if (!never.isEmpty()) {
      w->invalid += never;
      InvalidSet().insert(w->handle);
    }
  }
  int slot = w->scratchSlot;
  w->scratchSlot = -1;
  w->storeView = false;
  w->limited = false;
  w->limit = QRegion();
  w->surface = own;
  w->stale = stale;
  if (slot >= 0) GiveScratchBack(slot);
}

void FillStale(Window* w, const QRegion& part) {
  QRegion fill = w->stale.intersected(part);
  if (w->limited) fill &= w->limit;
  if (fill.isEmpty()) return;
  QPainter p(&w->surface);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  QColor c = BackgroundColor(w);
  for (const QRect& r : fill) p.fillRect(r, c);
  w->stale -= fill;
  w->pendingFill -= fill;
}

// The background BeginPaint owes the window, laid down now.
void FillPending(Window* w) {
  if (w->pendingFill.isEmpty()) return;
  QRegion pending = w->pendingFill;
  w->pendingFill = QRegion();
  FillStale(w, pending);
}

}  // namespace

Window::~Window() {
  if (scratchSlot >= 0) GiveScratchBack(scratchSlot);
}

void EnsureSurface(Window* w) {
  QSize want = SurfaceSizeFor(w);
  if (!w->surface.isNull() && w->surface.size() == want) return;
  if (w->paintScopes > 0 && !w->keepSurface) {
    // Resized while it paints: a scratch of the new size, none of it painted yet.
    GiveBack(w);
    BorrowScratch(w);
    return;
  }
  if (!w->keepSurface) {
    // Read or painted outside painting, for Qt to take: a scratch holding all of the window,
    // none of it painted yet.
    GiveBack(w);
    BorrowScratch(w);
    w->limited = false;
    w->limit = QRegion();
    return;
  }
  QImage img(want, QImage::Format_RGB32);
  img.fill(BackgroundColor(w));
  if (!w->surface.isNull()) {
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, w->surface);
  }
  w->surface = img;
}

void SurfaceResized(Window* w) {
  if (w->factoryWidget || w->surface.isNull()) return;
  if (!w->keepSurface) {
    GiveBack(w);  // made again, at the new size, when next drawn on
    return;
  }
  EnsureSurface(w);
}

void DrawingOutsidePainting(Window* w) {
  if (w->keepSurface || w->factoryWidget) return;
  // What is drawn now must stay: the surface is made whole and kept so from now on.
  HWND h = w->handle;
  OwnSurface(w);
  MakeSurfaceCurrent(w);
  if ((w = Find(h))) {
    OwnSurface(w);
    w->keepSurface = true;
  }
}

void BeforeDrawing(Window* w, const QRegion& covered) {
  if (w->pendingFill.isEmpty()) return;
  QRegion painted = covered.intersected(w->pendingFill);
  w->stale -= painted;  // the drawing paints it all
  w->pendingFill -= painted;
  FillPending(w);
}

void MakeSurfaceCurrent(Window* w) {
  if (w->factoryWidget) return;
  FillPending(w);
  EnsureSurface(w);
  // Read back or kept: a scratch waiting for Qt holds all of the window, not only where it shows.
  if (w->paintScopes == 0 && w->scratchSlot >= 0) w->limited = false;
  if (w->stale.isEmpty()) return;
  if (w->paintDepth == 0 && !w->redrawOff) {
    w->invalid += w->stale;
    w->erase = true;
    InvalidSet().insert(w->handle);
    HWND h = w->handle;
    SendPaint(w);
    if (!(w = Find(h))) return;
    EnsureSurface(w);
  }
  FillStale(w, w->stale);
}

void InvalidateClient(Window* w, const QRegion& region, bool erase) {
  OverlayInvalidated(w, region);
  if (w->factoryWidget) {
    if (w->widget) w->widget->update();
    return;
  }
  SIZE cz = ClientSize(w);
  QRegion r = region.intersected(QRect(0, 0, cz.cx, cz.cy));
  if (r.isEmpty()) return;
  w->invalid += r;
  if (erase) w->erase = true;
  InvalidSet().insert(w->handle);
  if (w->widget && !w->redrawOff) w->widget->update(r.translated(ClientOffsetInWidget(w)));
}

bool SendPaint(Window* w) {
  if (!w || (w->invalid.isEmpty() && !w->internalPaint)) return false;
  HWND h = w->handle;
  w->internalPaint = false;
  ++w->paintDepth;
  Send(h, WM_PAINT, 0, 0);
  if ((w = Find(h))) {
    --w->paintDepth;
    // A BeginPaint without its EndPaint closes here, with the message.
    FillPending(w);
    while (w->beginPaintScopes > 0) {
      --w->beginPaintScopes;
      ClosePaintScope(w, true);
    }
    if (w->invalid.isEmpty()) InvalidSet().erase(h);
    if (w->paintDepth == 0 && !w->owed.isEmpty()) {
      // Qt asked for this window while it painted, and was shown what it held then.
      if (w->widget && !w->redrawOff) w->widget->update(w->owed.translated(ClientOffsetInWidget(w)));
      w->owed = QRegion();
    }
  }
  return true;
}

static int Depth(const Window* w) {
  int d = 0;
  while (w && (w->style & WS_CHILD)) {
    ++d;
    w = Find(w->parent);
  }
  return d;
}

HWND FindInvalidWindow(HWND filter, bool childrenToo) {
  HWND best = nullptr;
  int bestDepth = 1 << 30;
  for (HWND h : InvalidSet()) {
    Window* w = Find(h);
    if (!w || w->paintDepth > 0 || !IsVisibleDeep(w)) continue;
    if (filter && !(childrenToo ? IsDescendant(filter, h) : h == filter)) continue;
    int d = Depth(w);
    if (d < bestDepth || (d == bestDepth && ULONG_PTR(h) < ULONG_PTR(best))) {
      best = h;
      bestDepth = d;
    }
  }
  return best;
}

void PaintWidget(Window* w, QWidget* widget, const QRegion& region) {
  HWND h = w->handle;
  QPoint off = ClientOffsetInWidget(w);
  SIZE cz = ClientSize(w);
  QRegion asked = region.translated(-off).intersected(QRect(0, 0, cz.cx, cz.cy));
  if (!(w->style & WS_CHILD)) NoteFrame(w);
  QPainter p(widget);
  p.setClipRegion(region);
  PaintNonClient(w, p, widget->rect());
  // Painting straight into the device Qt paints on, within what it asked for: nothing to copy,
  // and no memory of the window's own to be faulted in.
  QImage view = CanBorrow(w) ? DeviceView(p, w, off) : QImage();
  p.end();
  bool scope = OpenPaintScope(w, view, asked);
  bool opened = scope && w->storeView && w->paintScopes == 1;
  view = QImage();
  auto finish = [&](Window* fw) {
    if (opened && fw->storeView) {
      // The device is Qt's only while it paints: the view never outlives this event.
      fw->paintScopes = 0;
      fw->beginPaintScopes = 0;
      GiveBack(fw);
    } else if (scope) {
      ClosePaintScope(fw, false);  // Qt holds what it asked for now
    }
  };
  EnsureSurface(w);
  // A scratch kept from painting outside Qt may be written wherever Qt asks now.
  if (!scope && w->limited) w->limit += asked;
  // What Qt asks for and the surface does not hold is the window's to paint again, as after
  // an exposure on the platform.
  asked &= w->surface.rect();
  QRegion lost = w->stale.intersected(asked);
  if (!lost.isEmpty()) {
    w->invalid += lost;
    w->erase = true;
    InvalidSet().insert(h);
  }
  if (!w->invalid.isEmpty() || w->internalPaint) {
    if (w->paintDepth == 0 && !w->redrawOff) {
      SendPaint(w);
      w = Find(h);
      if (!w) return;  // a destroyed window gave its scratch back
      if (w->widget != widget) return finish(w);
      EnsureSurface(w);
    } else if (w->paintDepth > 0) {
      w->owed += asked;  // shown once the paint going on now has ended
    }
  }
  FillStale(w, asked);  // what could not be painted now shows the background
  if (!w->storeView) {
    QPainter q(widget);
    q.setClipRegion(region.intersected(QRect(off, w->surface.size())));
    q.drawImage(off, w->surface);
  }
  bool own = !scope && !w->storeView;
  finish(w);
  if (own && !w->keepSurface && w->paintDepth == 0 && w->invalid.isEmpty() && w->paintScopes == 0) {
    // Qt's backing store holds the pixels now; the window lets go of its own.
    GiveBack(w);
  }
}

void DropWindowDCs(HWND h) {
  auto& m = WindowDCs();
  auto range = m.equal_range(h);
  std::vector<HDC> dcs;
  for (auto it = range.first; it != range.second; ++it) dcs.push_back(it->second);
  m.erase(h);
  for (HDC d : dcs) wingdi::FreeWindowDC(d);
  if (Window* w = Find(h)) w->ownDC = nullptr;
  InvalidSet().erase(h);
}

static HDC WindowDC(Window* w) {
  if (w->cls && (w->cls->style & (CS_OWNDC | CS_CLASSDC))) {
    if (!w->ownDC) {
      w->ownDC = wingdi::NewWindowDC(w->handle, true);
      WindowDCs().emplace(w->handle, w->ownDC);
    }
    return w->ownDC;
  }
  HDC dc = wingdi::NewWindowDC(w->handle, false);
  WindowDCs().emplace(w->handle, dc);
  return dc;
}

static void ForgetDC(HWND h, HDC dc) {
  auto& m = WindowDCs();
  auto range = m.equal_range(h);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == dc) {
      m.erase(it);
      break;
    }
  }
}

}  // namespace winuser

using namespace winuser;

// ---------------------------------------------------------------- invalidation

static void InvalidateTree(Window* w, const QRegion& r, bool erase, bool children) {
  InvalidateClient(w, r, erase);
  if (!children) return;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    QRect cr = ToQRect(cw->rect);
    QRegion part = r.intersected(cr);
    if (part.isEmpty()) continue;
    RECT in = Insets(cw);
    part.translate(-cw->rect.left - in.left, -cw->rect.top - in.top);
    InvalidateTree(cw, part, erase, !(cw->style & WS_CLIPCHILDREN));
  }
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND t : TopLevels()) InvalidateRect(t, nullptr, erase);
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  SIZE cz = ClientSize(w);
  QRegion r = rect ? QRegion(ToQRect(*rect).normalized()) : QRegion(0, 0, cz.cx, cz.cy);
  InvalidateTree(w, r, erase, !(w->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) {
    QRegion r(ToQRect(*rect).normalized());
    Validate(w, &r);
  } else {
    w->internalPaint = false;
    Validate(w, nullptr);
  }
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  wingdi::Region* r = wingdi::GetAs<wingdi::Region>(HGDIOBJ(rgn), wingdi::Kind::Region);
  if (!r) return InvalidateRect(hwnd, nullptr, erase);
  InvalidateTree(w, r->rgn, erase, !(w->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  wingdi::Region* r = wingdi::GetAs<wingdi::Region>(HGDIOBJ(rgn), wingdi::Kind::Region);
  if (!r) return ValidateRect(hwnd, nullptr);
  Validate(w, &r->rgn);
  return TRUE;
}

static void UpdateTree(HWND h) {
  Window* w = Find(h);
  if (!w || !IsVisibleDeep(w)) return;
  if (!w->invalid.isEmpty() || w->internalPaint) SendPaint(w);
  if (!(w = Find(h))) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) UpdateTree(c);
}

BOOL UpdateWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  UpdateTree(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  if (!hwnd) hwnd = TopLevels().empty() ? nullptr : TopLevels().front();
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  SIZE cz = ClientSize(w);
  QRegion r(0, 0, cz.cx, cz.cy);
  if (wingdi::Region* rg = wingdi::GetAs<wingdi::Region>(HGDIOBJ(rgn), wingdi::Kind::Region))
    r = rg->rgn;
  else if (rect)
    r = QRegion(ToQRect(*rect).normalized());
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (flags & RDW_INVALIDATE) InvalidateTree(w, r, flags & RDW_ERASE, children);
  if (flags & RDW_INTERNALPAINT) {
    w->internalPaint = true;
    InvalidSet().insert(hwnd);
  }
  if (flags & RDW_VALIDATE) {
    Validate(w, &r);
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
    if (children)
      for (HWND c : w->children)
        if (Window* cw = Find(c)) Validate(cw, nullptr);
  }
  if (flags & RDW_NOERASE) w->erase = false;
  if (flags & RDW_UPDATENOW) {
    if (children)
      UpdateTree(hwnd);
    else if ((w = Find(hwnd)))
      SendPaint(w);
  } else if ((flags & RDW_ERASENOW) && (w = Find(hwnd)) && w->erase) {
    HDC dc = GetDC(hwnd);
    if (Send(hwnd, WM_ERASEBKGND, WPARAM(dc), 0) && (w = Find(hwnd))) w->erase = false;
    ReleaseDC(hwnd, dc);
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  QRect b = w->invalid.boundingRect();
  if (rect) *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : ToRECT(b);
  if (erase && w->erase && !b.isEmpty()) {
    HDC dc = GetDC(hwnd);
    if (Send(hwnd, WM_ERASEBKGND, WPARAM(dc), 0) && (w = Find(hwnd))) w->erase = false;
    ReleaseDC(hwnd, dc);
  }
  return b.isEmpty() ? FALSE : TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

// ---------------------------------------------------------------- paint and window DCs

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  QRegion region = w->invalid;
  bool erase = w->erase;
  w->invalid = QRegion();
  w->erase = false;
  w->internalPaint = false;
  InvalidSet().erase(hwnd);
  HDC dc = WindowDC(w);
  wingdi::SetPaintClip(dc, &region);
  if (!w->factoryWidget) {
    if (OpenPaintScope(w)) ++w->beginPaintScopes;
    EnsureSurface(w);
    // A fresh surface starts as the background, as it always did: laid down once something
    // draws or reads, where the drawing does not cover it itself (an erase with the class brush).
    w->pendingFill = w->stale.intersected(region);
    if (w->limited) w->pendingFill &= w->limit;
  }
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  QRect b = region.boundingRect();
  ps->rcPaint = b.isEmpty() ? RECT{0, 0, 0, 0} : ToRECT(b);
  ps->fErase = TRUE;
  if (erase) {
    if (Send(hwnd, WM_ERASEBKGND, WPARAM(dc), 0)) ps->fErase = FALSE;
  } else {
    ps->fErase = FALSE;
  }
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  wingdi::DC* dc = wingdi::GetDC(ps->hdc);
  if (!dc) return TRUE;
  wingdi::SetPaintClip(ps->hdc, nullptr);
  HWND owner = dc->hwnd;
  ReleaseDC(hwnd, ps->hdc);
  if (Window* w = Find(owner)) FillPending(w);
  if (Window* w = Find(owner); w && w->beginPaintScopes > 0) {
    --w->beginPaintScopes;
    ClosePaintScope(w, true);
  }
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd || hwnd == GetDesktopWindow()) return CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  return WindowDC(w);
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND hwnd, HDC hdc) {
  wingdi::DC* dc = wingdi::GetDC(hdc);
  if (!dc) return 0;
  if (dc->type == wingdi::DC::DisplayDC) {
    DeleteDC(hdc);
    return 1;
  }
  if (dc->type != wingdi::DC::WindowDC) return 0;
  if (dc->own) return 1;  // a window's own DC stays with it
  ForgetDC(dc->hwnd, hdc);
  (void)hwnd;
  wingdi::FreeWindowDC(hdc);
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  wingdi::DC* dc = wingdi::GetDC(hdc);
  return (dc && dc->type == wingdi::DC::WindowDC) ? dc->hwnd : nullptr;
}

QImage WinGrabWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->widget) return QImage();
  return w->widget->grab().toImage();
}
