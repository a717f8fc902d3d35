// BMP files read by Qt's own reader: the pixels of the file, nothing for what is not one, and no
// image plugin loaded to find that out.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "tests/support/mapped.h"
#include "win_qt.h"

namespace {

// A 24-bit BMP file of the image, written here: Qt's writer would load the image plugins itself.
QByteArray Bmp(const QImage& img) {
  const int w = img.width(), h = img.height(), stride = (w * 3 + 3) & ~3;
  QByteArray b;
  auto put = [&](unsigned v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
  };
  b.append("BM");
  put(unsigned(54 + stride * h), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(unsigned(w), 4);
  put(unsigned(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(unsigned(stride * h), 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      QRgb p = img.pixel(x, y);
      b.append(char(qBlue(p)));
      b.append(char(qGreen(p)));
      b.append(char(qRed(p)));
    }
    for (int pad = w * 3; pad < stride; ++pad) b.append('\0');
  }
  return b;
}

QImage Pattern() {
  QImage img(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 30, y * 50, (x + y) * 10));
  return img;
}


}  // namespace

TEST(ReadBmp, ThePixelsOfTheFileAndNothingForWhatIsNotOne) {
  const QImage want = Pattern();
  const QByteArray bmp = Bmp(want);
  QImage got = WinReadBmp(bmp.constData(), size_t(bmp.size()));
  ASSERT_FALSE(got.isNull());
  EXPECT_EQ(got.convertToFormat(QImage::Format_RGB32), want);

  const struct {
    const char* name;
    QByteArray bytes;
  } notBmp[] = {
      {"empty", QByteArray()},
      {"cut short", bmp.left(20)},
      {"a PNG file", [] {
         QByteArray b;
         QBuffer buf(&b);
         buf.open(QIODevice::WriteOnly);
         Pattern().save(&buf, "PNG");
         return b;
       }()},
      {"text", QByteArray("BM is not enough to be a bitmap")},
  };
  for (const auto& c : notBmp) EXPECT_TRUE(WinReadBmp(c.bytes.constData(), size_t(c.bytes.size())).isNull()) << c.name;
  EXPECT_TRUE(WinReadBmp(nullptr, 10).isNull());
}

// In a process of its own, as other tests may have loaded image plugins already.
TEST(ReadBmp, LoadsNoImagePlugin) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const QByteArray bmp = Bmp(Pattern());
        using testsupport::Mapped;
        if (Mapped("imageformats/libqgif") || Mapped("libjpeg")) std::_Exit(4);  // written without Qt's plugins
        const bool read = !WinReadBmp(bmp.constData(), size_t(bmp.size())).isNull();
        const bool plugins = Mapped("imageformats/libqgif") || Mapped("imageformats/libqjpeg") || Mapped("libjpeg");
        std::_Exit(!read ? 2 : plugins ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}
