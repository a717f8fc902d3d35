// Bitmaps and icons of the module, decoded with Qt's image readers and handed to GDI.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "platform/win/res/res_internal.h"
#include "win_qt.h"

namespace winres {
namespace {

QImage DecodeBitmap(const WinBlobTemplate* b) {
  return WinReadBmp(b->data, b->size);
}

// The ICO image nearest the wanted size: the smallest at least that big, else the largest.
QImage DecodeIcon(const WinBlobTemplate* b, int want) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(b->data), int(b->size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  reader.setAutoDetectImageFormat(false);  // only the icon plugin is loaded, not every one there is
  QImage best;
  int count = reader.imageCount();
  if (count <= 0) count = 1;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage img = reader.read();
    if (img.isNull()) continue;
    if (best.isNull()) {
      best = img;
      continue;
    }
    int d = img.width() - want, bd = best.width() - want;
    bool better = (d >= 0 && (bd < 0 || d < bd)) || (d < 0 && bd < 0 && d > bd);
    if (better) best = img;
  }
  return best;
}

HANDLE LoadModuleImage(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  int id = IntName(name);
  if (!id) return nullptr;
  if (type == IMAGE_BITMAP) {
    const WinBlobTemplate* b = WinFindBitmap(id);
    if (!b) return nullptr;
    QImage img = DecodeBitmap(b);
    if (img.isNull()) return nullptr;
    if (cx > 0 || cy > 0)
      img = img.scaled(cx > 0 ? cx : img.width(), cy > 0 ? cy : img.height(), Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
    return WinCreateBitmapFromImage(img);
  }
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    const WinBlobTemplate* b = WinFindIcon(id);
    if (!b) return nullptr;
    int want = cx > 0 ? cx : GetSystemMetrics(type == IMAGE_ICON ? SM_CXICON : SM_CXCURSOR);
    if (cx <= 0 && !(flags & LR_DEFAULTSIZE) && want <= 0) want = 32;
    QImage img = DecodeIcon(b, want);
    if (img.isNull()) return nullptr;
    int wx = cx > 0 ? cx : want, wy = cy > 0 ? cy : want;
    if (img.width() != wx || img.height() != wy)
      img = img.scaled(wx, wy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return WinCreateIconFromImage(img);
  }
  return nullptr;
}

}  // namespace

void InstallImageLoader() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  WinSetResourceImageLoader(&LoadModuleImage);
}

}  // namespace winres
