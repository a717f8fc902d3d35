// The imaging library over Qt: QImage reads the file, the DC's painter draws it.
#include "imaging.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <win_file.h>
#include <win_qt.h>

namespace {

// Null for an empty record.
QImage* Image(const IMGBITMAP* b) { return static_cast<QImage*>(b->pImage); }

// The pictures read so far, by path: a file loaded again unchanged (as every printed page loads
// its heading) gives the same picture, which a PDF then holds once.
struct Cached {
  // Time and size as they were at the last read; a difference in either makes ImgFileLoadBitmap
  // read the file again.
  QDateTime modified;
  qint64 size = 0;
  QImage image;
};
QHash<QString, Cached>& Cache() {
  static QHash<QString, Cached> cache;
  return cache;
}

// Rounded to whole dots per inch: 2835 per metre * 0.0254 = 72.009 gives 72.
int Dpi(int dotsPerMeter) { return dotsPerMeter > 0 ? int(std::lround(dotsPerMeter * 0.0254)) : 96; }

struct Paint {
  // Borrowed from the record, which must keep its picture until the drawing is done.
  const QImage* image;
  QRectF target;
};

void Draw(QPainter* p, void* context) {
  auto* paint = static_cast<Paint*>(context);
  p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  p->drawImage(paint->target, *paint->image);
}

}  // namespace

IMGBITMAP::~IMGBITMAP() { ImgFreeBitmap(this); }

// May be called repeatedly: the pointer is cleared, so the destructor after an explicit free
// deletes nothing twice.
void ImgFreeBitmap(IMGBITMAP* pBitmap) {
  if (!pBitmap) return;
  delete Image(pBitmap);
  pBitmap->pImage = nullptr;
  pBitmap->Width = pBitmap->Height = pBitmap->XResolution = pBitmap->YResolution = 0;
}

int ImgFileLoadBitmap(LPCSTR pszFile, IMGBITMAP* pBitmap, int, int) {
  if (!pBitmap) return IMG_FAILURE;
  // Emptied before any check on the file, so each later failure leaves the record empty.
  ImgFreeBitmap(pBitmap);
  if (!pszFile || !*pszFile) return IMG_FILENOTFOUND;
  std::string path = WinMapPath(pszFile);
  QString file = QString::fromStdString(path.empty() ? std::string(pszFile) : path);
  if (!QFileInfo(file).isFile()) return IMG_FILENOTFOUND;
  QFileInfo info(file);
  // A new path gets an entry with a null image, which forces the first read; a failed read also
  // leaves it null and is tried again next time.
  Cached& cached = Cache()[info.absoluteFilePath()];
  if (cached.image.isNull() || cached.modified != info.lastModified() || cached.size != info.size()) {
    QImageReader reader(file);
    cached.image = reader.read();
    if (!cached.image.isNull()) cached.image = cached.image.convertToFormat(QImage::Format_RGB32);
    cached.modified = info.lastModified();
    cached.size = info.size();
  }
  const QImage& image = cached.image;
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return IMG_BADFILE;
  pBitmap->Width = image.width();
  pBitmap->Height = image.height();
  pBitmap->XResolution = Dpi(image.dotsPerMeterX());
  pBitmap->YResolution = Dpi(image.dotsPerMeterY());
  // QImage shares its pixels between copies, so this is cheap, and the record's picture survives a
  // later replacement of the cache entry.
  pBitmap->pImage = new QImage(image);
  return IMG_SUCCESS;
}

int ImgPaintDC(HDC hDC, IMGBITMAP* pBitmap, int, int, int nLeft, int nTop, int nPlacement) {
  if (!hDC || !pBitmap || !Image(pBitmap)) return IMG_FAILURE;
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(hDC, &tm)) return IMG_FAILURE;
  // Everything in device pixels from here on.
  POINT corner[2] = {{nLeft, nTop}, {nLeft, nTop + (nPlacement == IMG_PAINT_LETTERHEAD ? 2 : 7) * tm.tmHeight}};
  // Converting two points turns the text lines into a device distance; abs() below copes with
  // mapping modes whose y axis points up.
  LPtoDP(hDC, corner, 2);
  const int devW = GetDeviceCaps(hDC, HORZRES), devH = GetDeviceCaps(hDC, VERTRES);
  const double dpiX = GetDeviceCaps(hDC, LOGPIXELSX), dpiY = GetDeviceCaps(hDC, LOGPIXELSY);
  double roomW = devW - corner[0].x;
  double roomH = nPlacement == IMG_PAINT_LETTERHEAD ? devH - std::abs(corner[1].y - corner[0].y) - corner[0].y
                                                    : std::abs(corner[1].y - corner[0].y);
  if (roomW < 1 || roomH < 1) return IMG_FAILURE;
  // 600 pixels at 300 dpi on a 600 dpi printer take 1200 device pixels.
  double w = pBitmap->Width * dpiX / pBitmap->XResolution;
  double h = pBitmap->Height * dpiY / pBitmap->YResolution;
  // One factor for both sides, at most 1. With 1200 x 1000 in a room of 2400 x 700 it is min(1, 2,
  // 0.7), giving 840 x 700.
  double scale = std::min({1.0, roomW / w, roomH / h});
  Paint paint{Image(pBitmap), QRectF(corner[0].x, corner[0].y, w * scale, h * scale)};
  return WinPaintOnDC(hDC, Draw, &paint) ? IMG_SUCCESS : IMG_FAILURE;
}
