#pragma once
// Shared pieces of the drawing layer: objects behind GDI handles and device contexts.
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "win_qt.h"

namespace wingdi {

enum class Kind { Pen, Brush, Font, Bitmap, Palette, Region, Icon, DC };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  int selected = 0;  // DCs it is selected into
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  int style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  int style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  QImage pattern;  // BS_PATTERN; monochrome patterns take the DC's colours
  bool monoPattern = false;
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONTA lf{};
};

struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  QImage image;          // the pixels; for a DIB section it wraps the section's memory
  int width = 0;
  int height = 0;
  int bpp = 32;          // what GetObject reports
  bool dib = false;      // a DIB section: its memory is the caller's to write
  bool flipped = false;  // rows stored bottom-up (image row 0 is the picture's last row)
  std::unique_ptr<unsigned char[]> memory;
  int stride = 0;
  std::vector<RGBQUAD> colors;  // colour table of an indexed DIB section
  // A picture read from a file is decoded when it is first drawn or read (MakePixels): a
  // program that loads the pictures of every page shows one page at a time.
  std::shared_ptr<std::function<QImage()>> pending;
};

struct Palette : Object {
  Palette() : Object(Kind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct Region : Object {
  Region() : Object(Kind::Region) {}
  QRegion rgn;
};

struct Icon : Object {
  Icon() : Object(Kind::Icon) {}
  QImage image;
  bool isCursor = false;
  int shape = -1;  // a standard cursor shape, or -1 for the image
  QPoint hotspot;
  bool shared = false;
};

struct DCState {
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ palette = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFill = ALTERNATE;
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
  POINT viewportOrg{0, 0};
  SIZE viewportExt{1, 1};
  std::optional<QRegion> clip;  // device coordinates
  POINT pos{0, 0};
  int charExtra = 0;
  COLORREF dcBrush = 0xFFFFFF;
  COLORREF dcPen = 0;
};

struct DC : Object {
  enum Type { WindowDC, MemoryDC, PainterDC, DisplayDC };
  DC() : Object(Kind::DC) {}
  Type type = DisplayDC;
  HWND hwnd = nullptr;
  bool own = false;                 // the window's own DC (CS_OWNDC)
  std::optional<QRegion> paintClip; // BeginPaint: the update region
  QPainter* external = nullptr;
  QPaintDevice* device = nullptr;   // what a printer DC measures with, also between its pages
  bool info = false;
  DCState st;
  std::vector<DCState> saved;
};

// ---- handles (gdi_object.cpp)
HGDIOBJ Add(Object* o);
Object* Get(HGDIOBJ h);
template <class T>
T* GetAs(HGDIOBJ h, Kind k) {
  Object* o = Get(h);
  return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
void MakePixels(Bitmap* b);  // gdi_bitmap.cpp
// A bitmap is handed out with its pixels made.
template <>
inline Bitmap* GetAs<Bitmap>(HGDIOBJ h, Kind k) {
  Object* o = Get(h);
  if (!o || o->kind != k) return nullptr;
  auto* b = static_cast<Bitmap*>(o);
  if (b->pending) MakePixels(b);
  return b;
}
DC* GetDC(HDC h);
void Remove(HGDIOBJ h);
HGDIOBJ Stock(int index);
HBRUSH BrushArg(HBRUSH b);  // a brush, or (COLOR_x + 1) for a system colour
QColor Color(COLORREF c);
COLORREF Ref(const QColor& c);
void InitDC(DC* dc);  // default objects selected

// ---- device contexts (gdi_dc.cpp)
HDC NewWindowDC(HWND hwnd, bool own);
void SetPaintClip(HDC hdc, const QRegion* clip);
QPointF ToDevice(const DC* dc, double x, double y);
QPoint ToDeviceI(const DC* dc, int x, int y);
QRect ToDeviceRect(const DC* dc, int l, int t, int r, int b);  // normalised, right/bottom exclusive
double ScaleX(const DC* dc);
double ScaleY(const DC* dc);
QPointF FromDevice(const DC* dc, double x, double y);
QSize DeviceSize(const DC* dc);
int DeviceDpiX(const DC* dc);
int DeviceDpiY(const DC* dc);
QPaintDevice* PaintDevice(const DC* dc);  // a painter DC's device, NULL for the others

// The surface a DC draws on for the length of one call.
class Surface {
 public:
  // covers: a device rectangle the drawing about to be done paints all over, opaquely.
  explicit Surface(DC* dc, const QRect* covers = nullptr);
  ~Surface();
  bool ok() const { return painter_ != nullptr; }
  QPainter* painter() { return painter_; }
  QImage* image() { return image_; }      // the pixels when they are ours
  bool flipped() const { return flipped_; }
  QRegion clip() const;                   // device coordinates, empty optional = none
  bool clipped() const { return hasClip_; }
  void touched(const QRect& deviceRect);  // what was drawn, for the window's repaint
  // Opens the painter; an image target is drawn without a painter when the caller wants.
  bool begin();
  bool imageOnly();

 private:
  DC* dc_;
  QPainter* painter_ = nullptr;
  QPainter own_;
  QImage* image_ = nullptr;
  bool flipped_ = false;
  bool hasClip_ = false;
  QRegion clip_;
  QRect touched_;
  bool external_ = false;
};

// ---- fonts (gdi_font.cpp)
// defaultScale sizes the font mapper's default height (lfHeight 0) for the device.
QFont MakeQFont(const LOGFONTA& lf, double scaleY, double defaultScale = 1.0);
QString FaceFor(const LOGFONTA& lf);
QFont DCFont(const DC* dc);  // the selected font at device size
const LOGFONTA& DCLogFont(const DC* dc);

// ---- bitmaps (gdi_bitmap.cpp)
Bitmap* NewBitmap(int w, int h, int bpp);
QImage SourceView(DC* dc, const QRect& deviceRect, bool* ok);  // pixels of a source DC
bool IsMono(const Bitmap* b);

// ---- blits between 8-bit DIB sections (gdi_blit8.cpp): false when the DCs are not both such
bool BlitIndexed(DC* dst, const QRect& dRect, bool mirrorX, bool mirrorY, DC* src, const QRect& sRect, DWORD rop);

// ---- drawing helpers (gdi_draw.cpp)
QPen MakePen(const DC* dc);
QBrush MakeBrush(const DC* dc, HBRUSH brush);
void ApplyRop2(QPainter* p, int rop2);

}  // namespace wingdi
