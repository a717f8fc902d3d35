// Painting: update regions, WM_ERASEBKGND/WM_PAINT, BeginPaint/EndPaint, window DCs and the
// surface each plain window keeps.
#include <QPainter>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

// Gives the pages of pixels nobody will read back to the system; they read as zero when touched
// again. Only the pages wholly inside the image's own memory.
void DropPixels(QImage& img) {
  if (img.isNull() || !img.isDetached()) return;
  static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  uintptr_t from = (uintptr_t(img.constBits()) + page - 1) & ~(page - 1);
  uintptr_t to = (uintptr_t(img.constBits()) + uintptr_t(img.sizeInBytes())) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void FillStale(Window* w, const QRegion& part) {
  QRegion fill = w->stale.intersected(part);
  if (fill.isEmpty()) return;
  QPainter p(&w->surface);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  QColor c = BackgroundColor(w);
  for (const QRect& r : fill) p.fillRect(r, c);
  w->stale -= fill;
}

}  // namespace

void EnsureSurface(Window* w) {
  SIZE cz = ClientSize(w);
  QSize want(std::max<LONG>(cz.cx, 1), std::max<LONG>(cz.cy, 1));
  if (!w->surface.isNull() && w->surface.size() == want) return;
  if (!w->keepSurface) {
    // Nothing of it is kept: untouched memory, all of it to be painted before it shows.
    w->surface = QImage();
    w->surface = QImage(want, QImage::Format_RGB32);
    w->stale = QRegion(0, 0, want.width(), want.height());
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
    w->surface = QImage();  // made again, at the new size, when next painted
    w->stale = QRegion();
    return;
  }
  EnsureSurface(w);
}

void DrawingOutsidePainting(Window* w) {
  if (w->keepSurface || w->factoryWidget) return;
  // What is drawn now must stay: the surface is made whole and kept so from now on.
  HWND h = w->handle;
  MakeSurfaceCurrent(w);
  if ((w = Find(h))) w->keepSurface = true;
}

void MakeSurfaceCurrent(Window* w) {
  if (w->factoryWidget) return;
  EnsureSurface(w);
  if (w->stale.isEmpty()) return;
  if (w->paintDepth == 0 && !w->redrawOff) {
    w->invalid += w->stale;
    w->erase = true;
    InvalidSet().insert(w->handle);
    HWND h = w->handle;
    SendPaint(w);
    if (!(w = Find(h))) return;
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
    if (w->invalid.isEmpty()) InvalidSet().erase(h);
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
  EnsureSurface(w);
  QPoint off = ClientOffsetInWidget(w);
  // What Qt asks for and the surface no longer holds is the window's to paint again, as after
  // an exposure on the platform.
  QRegion asked = region.translated(-off).intersected(w->surface.rect());
  QRegion lost = w->stale.intersected(asked);
  if (!lost.isEmpty()) {
    w->invalid += lost;
    w->erase = true;
    InvalidSet().insert(h);
  }
  if ((!w->invalid.isEmpty() || w->internalPaint) && w->paintDepth == 0 && !w->redrawOff) {
    SendPaint(w);
    w = Find(h);
    if (!w || w->widget != widget) return;
    EnsureSurface(w);
  }
  FillStale(w, asked);  // what could not be painted now shows the background
  QPainter p(widget);
  p.setClipRegion(region);
  QRect all = widget->rect();
  PaintNonClient(w, p, all);
  p.setClipRegion(region.intersected(QRect(off, w->surface.size())));
  p.drawImage(off, w->surface);
  p.end();
  // Qt's backing store holds the pixels now; the surface lets go of them until they are needed.
  if (!w->keepSurface && w->paintDepth == 0 && w->invalid.isEmpty()) {
    DropPixels(w->surface);
    w->stale = QRegion(w->surface.rect());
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
    EnsureSurface(w);
    FillStale(w, region);  // a fresh surface starts as the background, as it always did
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
  ReleaseDC(hwnd, ps->hdc);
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
