// Reading pictures whose format is known. Given a format, QImageReader still asks every image
// plugin whether it reads it better, loading each (and the JPEG library) on the first picture;
// told not to guess, it goes straight to its own BMP reader.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "win_qt.h"

QImage WinReadBmp(const void* data, size_t size) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) return QImage();
  QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), int(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}
