// Device contexts: creation, mapping modes, saved states, device capabilities, and the
// surface each drawing call paints on.
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/gdi/gdi_internal.h"
#include "platform/win/user/user_internal.h"

namespace wingdi {

namespace {

int ScreenDpi() { return 96; }

// With no primary screen a size of 800 by 600 stands in, so GetDeviceCaps still has something to
// report.
QSize ScreenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize(800, 600);
}

// Gives back the selection counts held by the current state and by each saved one, since SaveDC
// counts the same handles again for every level. Callers do this before Remove, while the DC can
// still be read.
void Release(DC* dc) {
  for (HGDIOBJ h : {dc->st.pen, dc->st.brush, dc->st.font, dc->st.palette, dc->st.bitmap})
    if (Object* o = Get(h)) o->selected--;
  for (DCState& s : dc->saved)
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.palette, s.bitmap})
      if (Object* o = Get(h)) o->selected--;
  dc->saved.clear();
}

// Fixed mapping modes: logical units per inch, and whether y grows upwards.
bool FixedMode(int mode, double* unitsPerInch) {
  switch (mode) {
    case MM_LOMETRIC: *unitsPerInch = 254.0; return true;
    case MM_HIMETRIC: *unitsPerInch = 2540.0; return true;
    case MM_LOENGLISH: *unitsPerInch = 100.0; return true;
    case MM_HIENGLISH: *unitsPerInch = 1000.0; return true;
    case MM_TWIPS: *unitsPerInch = 1440.0; return true;
  }
  return false;
}

// In a fixed mode the window extent is one inch in logical units and the viewport extent one inch
// in pixels. MM_LOMETRIC at 96 dpi gives 254 units to 96 pixels, so 508 units span 192. The minus
// sign makes y grow upwards. The isotropic and anisotropic modes fall through and keep their
// extents.
void SetExtentsFor(DC* dc) {
  double upi;
  if (dc->st.mapMode == MM_TEXT) {
    dc->st.windowExt = SIZE{1, 1};
    dc->st.viewportExt = SIZE{1, 1};
  } else if (FixedMode(dc->st.mapMode, &upi)) {
    dc->st.windowExt = SIZE{LONG(upi), LONG(upi)};
    dc->st.viewportExt = SIZE{DeviceDpiX(dc), -DeviceDpiY(dc)};
  }
}

// Makes both axes scale alike by shrinking the viewport extent of the larger scale, keeping its
// sign. A window extent of 100 x 100 with a viewport extent of 200 x 50 has scales 2 and 0.5, so
// the viewport becomes 50 x 50. A zero extent returns early, as it would be divided by.
void FixIsotropic(DC* dc) {
  if (dc->st.mapMode != MM_ISOTROPIC) return;
  SIZE& we = dc->st.windowExt;
  SIZE& ve = dc->st.viewportExt;
  if (!we.cx || !we.cy || !ve.cx || !ve.cy) return;
  double sx = std::fabs(double(ve.cx) / we.cx);
  double sy = std::fabs(double(ve.cy) / we.cy);
  if (sx > sy) {
    LONG v = LONG(std::lround(double(we.cx) * sy));
    ve.cx = (ve.cx < 0) ? -std::labs(v) : std::labs(v);
  } else if (sy > sx) {
    LONG v = LONG(std::lround(double(we.cy) * sx));
    ve.cy = (ve.cy < 0) ? -std::labs(v) : std::labs(v);
  }
}

}  // namespace

// The scale is signed: it is negative where the axis runs against the device, so callers that want
// a length take its absolute value. A zero window extent gives 1.0 instead of a division by zero.
double ScaleX(const DC* dc) {
  return dc->st.windowExt.cx ? double(dc->st.viewportExt.cx) / dc->st.windowExt.cx : 1.0;
}
double ScaleY(const DC* dc) {
  return dc->st.windowExt.cy ? double(dc->st.viewportExt.cy) / dc->st.windowExt.cy : 1.0;
}

// Takes off the window origin, scales, then adds the viewport origin. With window origin 10, scale
// 2 and viewport origin 5, x = 30 becomes 45.
QPointF ToDevice(const DC* dc, double x, double y) {
  return QPointF((x - dc->st.windowOrg.x) * ScaleX(dc) + dc->st.viewportOrg.x,
                 (y - dc->st.windowOrg.y) * ScaleY(dc) + dc->st.viewportOrg.y);
}

QPoint ToDeviceI(const DC* dc, int x, int y) {
  QPointF p = ToDevice(dc, x, y);
  return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

// The corners are sorted because a negative scale swaps them. The far edges stay exclusive: in
// MM_TEXT with zero origins, l = 10 and r = 20 give a width of 10 whose right() is 19.
QRect ToDeviceRect(const DC* dc, int l, int t, int r, int b) {
  QPoint a = ToDeviceI(dc, l, t), c = ToDeviceI(dc, r, b);
  int x0 = std::min(a.x(), c.x()), x1 = std::max(a.x(), c.x());
  int y0 = std::min(a.y(), c.y()), y1 = std::max(a.y(), c.y());
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The inverse of ToDevice, undoing its steps in reverse order. A scale of zero is replaced by 1 so
// the division is defined.
QPointF FromDevice(const DC* dc, double x, double y) {
  double sx = ScaleX(dc), sy = ScaleY(dc);
  return QPointF((x - dc->st.viewportOrg.x) / (sx ? sx : 1) + dc->st.windowOrg.x,
                 (y - dc->st.viewportOrg.y) / (sy ? sy : 1) + dc->st.windowOrg.y);
}

QSize DeviceSize(const DC* dc) {
  switch (dc->type) {
    case DC::WindowDC: {
      winuser::Window* w = winuser::Find(dc->hwnd);
      if (!w) return QSize(0, 0);
      SIZE s = winuser::ClientSize(w);
      return QSize(s.cx, s.cy);
    }
    case DC::MemoryDC: {
      // A memory DC is as large as the bitmap selected into it; without one it reports 1 by 1, the
      // size of GDI's default bitmap.
      Bitmap* b = GetAs<Bitmap>(dc->st.bitmap, Kind::Bitmap);
      return b ? QSize(b->width, b->height) : QSize(1, 1);
    }
    case DC::PainterDC:
      if (QPaintDevice* d = PaintDevice(dc)) return QSize(d->width(), d->height());
      return QSize(0, 0);
    case DC::DisplayDC: return ScreenSize();
  }
  return QSize(0, 0);
}

// An explicit device wins over the one the external painter draws on. The null result for other DC
// types is what sends DeviceDpiX and DeviceDpiY back to the screen's value.
QPaintDevice* PaintDevice(const DC* dc) {
  if (dc->type != DC::PainterDC) return nullptr;
  if (dc->device) return dc->device;
  return dc->external ? dc->external->device() : nullptr;
}

int DeviceDpiX(const DC* dc) {
  if (QPaintDevice* d = PaintDevice(dc)) return d->logicalDpiX();
  return ScreenDpi();
}

int DeviceDpiY(const DC* dc) {
  if (QPaintDevice* d = PaintDevice(dc)) return d->logicalDpiY();
  return ScreenDpi();
}

HDC NewWindowDC(HWND hwnd, bool own) {
  auto* dc = new DC();
  dc->type = DC::WindowDC;
  dc->hwnd = hwnd;
  dc->own = own;
  InitDC(dc);
  return HDC(Add(dc));
}

// A null clip removes the paint clip. Surface also reads its presence as a sign that drawing
// happens inside painting: without it, the constructor calls DrawingOutsidePainting first.
void SetPaintClip(HDC hdc, const QRegion* clip) {
  DC* dc = GetDC(hdc);
  if (!dc) return;
  if (clip)
    dc->paintClip = *clip;
  else
    dc->paintClip.reset();
}

// ---------------------------------------------------------------- surfaces

Surface::Surface(DC* dc, const QRect* covers) : dc_(dc) {
  // Chooses the target by DC type: an image for window and memory DCs, the caller's painter for
  // painter DCs. When neither is set, begin() returns false and the drawing calls paint nothing.
  QRegion bounds;
  winuser::Window* window = nullptr;
  switch (dc->type) {
    case DC::WindowDC: {
      winuser::Window* w = winuser::Find(dc->hwnd);
      if (!w || w->factoryWidget) break;
      if (!dc->paintClip) {
        winuser::DrawingOutsidePainting(w);
        // The window is looked up again after the call, so that a pointer from before it is not
        // used if the window has gone.
        if (!(w = winuser::Find(dc->hwnd))) break;
      }
      winuser::EnsureSurface(w);
      image_ = &w->surface;
      bounds = QRegion(image_->rect());
      // A borrowed surface is written only where it may be: within what Qt asked for when it is
      // Qt's own device, where the window shows when it is a scratch.
      if (w->limited) bounds &= w->limit;
      window = w;
      break;
    }
    case DC::MemoryDC: {
      Bitmap* b = GetAs<Bitmap>(dc->st.bitmap, Kind::Bitmap);
      if (!b || b->image.isNull()) break;
      image_ = &b->image;
      flipped_ = b->flipped;
      bounds = QRect(0, 0, b->width, b->height);
      break;
    }
    case DC::PainterDC:
      if (dc->external && dc->external->isActive()) {
        painter_ = dc->external;
        external_ = true;
      }
      break;
    case DC::DisplayDC: break;
  }
  // The result is the overlap of the DC's clip, the paint clip and, for images, the bounds. The
  // flag tells "no clip at all" from an empty region, which would shut out all drawing.
  QRegion clip;
  bool has = false;
  if (dc->st.clip) {
    clip = *dc->st.clip;
    has = true;
  }
  if (dc->paintClip) {
    clip = has ? clip.intersected(*dc->paintClip) : *dc->paintClip;
    has = true;
  }
  if (image_) {
    clip = has ? clip.intersected(bounds) : bounds;
    has = true;
  }
  hasClip_ = has;
  clip_ = clip;
  // The background BeginPaint owes the window is laid down now, but where this drawing covers.
  if (window) winuser::BeforeDrawing(window, covers ? clip_.intersected(*covers) : QRegion());
  // The caller's painter is saved here and restored in the destructor, so pens, clips and
  // transforms set while drawing do not leak out. Intersecting keeps the caller's own clip in
  // force.
  if (external_) {
    painter_->save();
    if (hasClip_) painter_->setClipRegion(clip_, Qt::IntersectClip);
  }
}

// Can be called again once it has succeeded, since an existing painter returns true at once. For
// an external painter it does nothing else, as the constructor has set that up.
bool Surface::begin() {
  if (painter_) return true;
  if (!image_) return false;
  if (image_->format() == QImage::Format_Indexed8 || image_->format() == QImage::Format_Mono ||
      image_->format() == QImage::Format_MonoLSB) {
    // Drawing on an indexed bitmap goes through a colour copy that is mapped back afterwards.
    return false;
  }
  if (!own_.begin(image_)) return false;
  painter_ = &own_;
  // Maps y to height - y, so the first row drawn lands in the last row of the image. This comes
  // before setClipRegion, which is read through the transform and so takes the clip in the DC's
  // own top-down coordinates.
  if (flipped_) {
    own_.translate(0, image_->height());
    own_.scale(1, -1);
  }
  if (hasClip_) own_.setClipRegion(clip_);
  return true;
}

bool Surface::imageOnly() { return image_ != nullptr && !flipped_; }

QRegion Surface::clip() const { return clip_; }

// Areas add up over the life of the surface, and the destructor turns them into a single widget
// update.
void Surface::touched(const QRect& r) { touched_ |= r; }

Surface::~Surface() {
  if (external_) {
    painter_->restore();
    return;
  }
  if (own_.isActive()) own_.end();
  if (dc_->type == DC::WindowDC && !touched_.isEmpty()) {
    // The window is looked up afresh because it may have gone while the surface was alive. No
    // update is asked for while the window is painting or has redrawing switched off.
    winuser::Window* w = winuser::Find(dc_->hwnd);
    if (w && w->widget && w->paintDepth == 0 && !w->redrawOff) {
      QRect r = touched_.intersected(hasClip_ ? clip_.boundingRect() : touched_);
      w->widget->update(r.translated(winuser::ClientOffsetInWidget(w)));
      if (!dc_->paintClip) winuser::DrawnOverChildren(w, r);
    }
  }
}

}  // namespace wingdi

using namespace wingdi;

// ---------------------------------------------------------------- creation

HDC CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  // A null driver counts as the display. The other arguments are ignored.
  if (driver && std::strcmp(driver, "DISPLAY") != 0 && std::strcmp(driver, "display") != 0) return nullptr;
  auto* dc = new DC();
  dc->type = DC::DisplayDC;
  InitDC(dc);
  return HDC(Add(dc));
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  HDC h = CreateDCA(driver, device, output, init);
  if (DC* dc = wingdi::GetDC(h)) dc->info = true;
  return h;
}

HDC CreateCompatibleDC(HDC hdc) {
  // The given DC is only checked for being valid; nothing is copied from it, and null is accepted.
  if (hdc && !wingdi::GetDC(hdc)) return nullptr;
  auto* dc = new DC();
  dc->type = DC::MemoryDC;
  InitDC(dc);
  return HDC(Add(dc));
}

BOOL DeleteDC(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (dc->type == DC::WindowDC) return FALSE;  // ReleaseDC's
  Release(dc);
  Remove(HGDIOBJ(hdc));
  return TRUE;
}

// The painter stays the caller's: deleting the DC does not end it, and Surface draws on it only
// while it is active.
HDC WinCreateDCForPainter(QPainter* painter) {
  if (!painter) return nullptr;
  auto* dc = new DC();
  dc->type = DC::PainterDC;
  dc->external = painter;
  InitDC(dc);
  return HDC(Add(dc));
}

void WinDeleteDC(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return;
  // Window DCs go back through ReleaseDC, as DeleteDC refuses them.
  if (dc->type == DC::WindowDC) {
    ReleaseDC(dc->hwnd, hdc);
    return;
  }
  Release(dc);
  Remove(HGDIOBJ(hdc));
}

namespace wingdi {
void FreeWindowDC(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc) return;
  Release(dc);
  Remove(HGDIOBJ(hdc));
}
}  // namespace wingdi

BOOL WinPaintOnDC(HDC hdc, WinPaintCallback callback, void* context) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !callback) return FALSE;
  Surface s(dc);
  if (!s.begin()) return FALSE;
  callback(s.painter(), context);
  // What the callback drew is unknown, so the whole image counts as touched.
  if (s.image()) s.touched(s.image()->rect());
  return TRUE;
}

// Returns the new depth, which RestoreDC takes as a level; 0 means failure. The copied state holds
// the same objects once more, so their selection counts go up with it.
int SaveDC(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->st);
  for (HGDIOBJ h : {dc->st.pen, dc->st.brush, dc->st.font, dc->st.palette, dc->st.bitmap})
    if (Object* o = Get(h)) o->selected++;
  return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  int n = int(dc->saved.size());
  // With three states saved, -1 gives index 2, -3 gives index 0, and level 1 gives index 0 as
  // well. A level of 0 becomes -1 and is refused.
  int index = saved < 0 ? n + saved : saved - 1;  // -1 is the latest
  if (index < 0 || index >= n) return FALSE;
  // Only the current state and the states above the restored one lose their counts. The restored
  // state moves from the stack into use, so its own counts carry over unchanged.
  for (HGDIOBJ h : {dc->st.pen, dc->st.brush, dc->st.font, dc->st.palette, dc->st.bitmap})
    if (Object* o = Get(h)) o->selected--;
  dc->st = dc->saved[size_t(index)];
  for (size_t i = size_t(index) + 1; i < dc->saved.size(); ++i)
    for (HGDIOBJ h : {dc->saved[i].pen, dc->saved[i].brush, dc->saved[i].font, dc->saved[i].palette,
                      dc->saved[i].bitmap})
      if (Object* o = Get(h)) o->selected--;
  dc->saved.resize(size_t(index));
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return 0;
  bool paged = false;
  QRect full, paint;
  int dpiX = DeviceDpiX(dc), dpiY = DeviceDpiY(dc);
  // Window and memory DCs report the screen here, not their own size; a painter DC reports its
  // device.
  QSize size = (dc->type == DC::PainterDC) ? DeviceSize(dc) : ScreenSize();
  // PaintDevice is null for other DC types, and a dynamic_cast of null gives null, so those skip
  // the page layout.
  if (auto* pd = dynamic_cast<QPagedPaintDevice*>(PaintDevice(dc))) {
    paged = true;
    QPageLayout layout = pd->pageLayout();
    full = layout.fullRectPixels(dpiX);
    paint = layout.paintRectPixels(dpiX);
    size = QSize(pd->width(), pd->height());
  }
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return paged ? DT_RASPRINTER : DT_RASDISPLAY;
    // Pixels to millimetres: 1920 pixels at 96 dpi are 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return int(std::lround(size.width() * 25.4 / dpiX));
    case VERTSIZE: return int(std::lround(size.height() * 25.4 / dpiY));
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    case DESKTOPHORZRES: return ScreenSize().width();
    case DESKTOPVERTRES: return ScreenSize().height();
    case BITSPIXEL: return paged ? 24 : 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return -1;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
             (paged ? RC_BANDING : 0);
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    case PHYSICALWIDTH: return paged ? full.width() : 0;
    case PHYSICALHEIGHT: return paged ? full.height() : 0;
    // The distance from the paper's edge to the printable area; a screen has none.
    case PHYSICALOFFSETX: return paged ? paint.left() - full.left() : 0;
    case PHYSICALOFFSETY: return paged ? paint.top() - full.top() : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return paged ? 0 : 60;
  }
  return 0;
}

// ---------------------------------------------------------------- mapping

int SetMapMode(HDC hdc, int mode) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = dc->st.mapMode;
  dc->st.mapMode = mode;
  if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
    SetExtentsFor(dc);
  } else if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC && old != MM_TEXT) {
    // Switching from a fixed mode keeps its extents, as the platform does.
  }
  FixIsotropic(dc);
  return old;
}

int GetMapMode(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.mapMode : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.windowOrg;
  dc->st.windowOrg = POINT{x, y};
  return TRUE;
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->st.windowOrg;
  return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.viewportOrg;
  dc->st.viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->st.viewportOrg;
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.viewportOrg;
  dc->st.viewportOrg.x += dx;
  dc->st.viewportOrg.y += dy;
  return TRUE;
}

BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.windowOrg;
  dc->st.windowOrg.x += dx;
  dc->st.windowOrg.y += dy;
  return TRUE;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  // The old extent is handed back even when the call then changes nothing.
  if (old) *old = dc->st.windowExt;
  // The other modes own their extents, so the call succeeds without effect there.
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;
  // A zero window extent would be a divisor in the scale, so it is refused.
  if (x == 0 || y == 0) return FALSE;
  dc->st.windowExt = SIZE{x, y};
  // In the isotropic mode a new window extent can shrink the viewport extent too, so set the
  // window extent first and the viewport extent after it.
  FixIsotropic(dc);
  return TRUE;
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE size) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !size) return FALSE;
  *size = dc->st.windowExt;
  return TRUE;
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.viewportExt;
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->st.viewportExt = SIZE{x, y};
  FixIsotropic(dc);
  return TRUE;
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE size) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !size) return FALSE;
  *size = dc->st.viewportExt;
  return TRUE;
}

BOOL ScaleViewportExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !xDenom || !yDenom) return FALSE;
  SIZE e = dc->st.viewportExt;
  // Multiplies before dividing, so 100 * 3 / 2 gives 150; any remainder is cut off. The setter
  // then applies its own rules on mode and zero, and fills in old.
  return SetViewportExtEx(hdc, e.cx * xNum / xDenom, e.cy * yNum / yDenom, old);
}

BOOL ScaleWindowExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !xDenom || !yDenom) return FALSE;
  SIZE e = dc->st.windowExt;
  return SetWindowExtEx(hdc, e.cx * xNum / xDenom, e.cy * yNum / yDenom, old);
}

// Converts the points in place. A count of zero or less leaves them alone and still returns TRUE.
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pts) return FALSE;
  for (int i = 0; i < count; ++i) {
    QPointF p = FromDevice(dc, pts[i].x, pts[i].y);
    pts[i] = POINT{LONG(std::lround(p.x())), LONG(std::lround(p.y()))};
  }
  return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !pts) return FALSE;
  for (int i = 0; i < count; ++i) {
    QPoint p = ToDeviceI(dc, pts[i].x, pts[i].y);
    pts[i] = POINT{p.x(), p.y()};
  }
  return TRUE;
}
