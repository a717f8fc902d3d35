// The imaging library of the printed pictures: loading bitmap files into records, and painting
// them at the head of a printed page, above its first line or its footer, read back from PDF.
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <string>

#include "imaging.h"
#include "tests/support/pdf_read.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// The box of the pixels that are not white.
struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool empty() const { return left < 0; }
};
Box Ink(const QImage& img) {
  Box b;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 200) {
        if (b.left < 0 || x < b.left) b.left = x;
        b.right = std::max(b.right, x);
        if (b.top < 0) b.top = y;
        b.bottom = y;
      }
  return b;
}

class ImagingTest : public QtFixture {
 protected:
  // A dark w x h picture at 96 dots per inch, saved as a bitmap file below the test's folder.
  void Picture(const std::string& name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(20, 40, 160));
    install().mkdirs("Elements/BMPs/Print");
    ASSERT_TRUE(img.save(QString::fromStdString(install().path("Elements/BMPs/Print/" + name)), "BMP"));
  }
  // One Letter page without margins at 600 dots per inch; paint() draws on it.
  QImage PrintPage(const std::function<void(HDC)>& paint, int* lineHeight = nullptr) {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(600);
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    std::string path = install().path("page.pdf");
    p->setOutputFileName(QString::fromStdString(path));
    HDC dc = WinCreatePrinterDC(p);
    DOCINFOA doc{sizeof(DOCINFOA), "picture", nullptr, nullptr, 0};
    EXPECT_GT(StartDocA(dc, &doc), 0);
    StartPage(dc);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (lineHeight) *lineHeight = tm.tmHeight;
    paint(dc);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    return RenderPdfPage(path, 1, 100);  // 6 printer pixels a picture pixel
  }
};

TEST_F(ImagingTest, LoadsBitmapFilesByTheSystemsPaths) {
  Picture("Telvo.bmp", 120, 40);
  install().write("Elements/BMPs/Print/Broken.bmp", "BM not really a bitmap");
  struct Case {
    const char* path;
    int result, width, height;
  };
  const Case cases[] = {
      {".\\Elements\\BMPs\\Print\\Telvo.bmp", IMG_SUCCESS, 120, 40},
      {".\\elements\\bmps\\print\\TELVO.BMP", IMG_SUCCESS, 120, 40},  // letter case does not matter
      {".\\Elements\\BMPs\\Print\\Missing.bmp", IMG_FILENOTFOUND, 0, 0},
      {".\\Elements\\BMPs\\Print", IMG_FILENOTFOUND, 0, 0},  // a folder
      {".\\Elements\\BMPs\\Print\\Broken.bmp", IMG_BADFILE, 0, 0},
      {"", IMG_FILENOTFOUND, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    IMGBITMAP bmp;
    ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Telvo.bmp", &bmp, 0, 1);  // what it held goes
    EXPECT_EQ(ImgFileLoadBitmap(c.path, &bmp, 0, 1), c.result);
    EXPECT_EQ(bmp.Width, c.width);
    EXPECT_EQ(bmp.Height, c.height);
    EXPECT_EQ(bmp.pImage != nullptr, c.result == IMG_SUCCESS);
  }
  EXPECT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Telvo.bmp", nullptr, 0, 1), IMG_FAILURE);
}

// Every printed page loads its heading again: the unchanged file gives the same picture (a PDF
// holds it once), a changed one is read anew.
TEST_F(ImagingTest, AFileLoadedAgainIsReadAgainOnlyWhenItChanged) {
  Picture("Head.bmp", 40, 10);
  IMGBITMAP a, b;
  ASSERT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Head.bmp", &a, 0, 1), IMG_SUCCESS);
  ASSERT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Head.bmp", &b, 0, 1), IMG_SUCCESS);
  EXPECT_EQ(static_cast<QImage*>(a.pImage)->cacheKey(), static_cast<QImage*>(b.pImage)->cacheKey());
  Picture("Head.bmp", 80, 20);
  ASSERT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Head.bmp", &b, 0, 1), IMG_SUCCESS);
  EXPECT_EQ(b.Width, 80);
  EXPECT_EQ(a.Width, 40);  // a record keeps what it loaded
  std::remove(install().path("Elements/BMPs/Print/Head.bmp").c_str());
  EXPECT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Head.bmp", &b, 0, 1), IMG_FILENOTFOUND);
}

// At 96 dots per inch a picture pixel is 6.25 printer pixels: 1/16 inch at 100 per inch.
TEST_F(ImagingTest, AHeadingStaysAboveTheFirstPrintedLine) {
  struct Case {
    int w, h, x;
  };
  const Case cases[] = {
      {96, 24, 0},      // small: its own size, 1 x 0.25 inch
      {960, 160, 0},    // taller than seven lines: made smaller, its proportions kept
      {2000, 50, 600},  // wider than the page from x on: made narrower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Picture("Head.bmp", c.w, c.h);
    int h = 0;
    QImage page = PrintPage(
        [&](HDC dc) {
          IMGBITMAP bmp;
          ASSERT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Head.bmp", &bmp, 0, 1), IMG_SUCCESS);
          EXPECT_EQ(ImgPaintDC(dc, &bmp, 0, 1, c.x, 0, IMG_PAINT_HEADING), IMG_SUCCESS);
        },
        &h);
    Box ink = Ink(page);
    ASSERT_FALSE(ink.empty());
    double band = 7.0 * h / 6;  // the first printed line, in the rendered page's pixels
    double w = c.w * 100.0 / 96, ht = c.h * 100.0 / 96;
    double scale = std::min({1.0, (850 - c.x / 6.0) / w, band / ht});
    EXPECT_NEAR(ink.left, c.x / 6.0, 1);
    EXPECT_NEAR(ink.top, 0, 1);
    EXPECT_NEAR(ink.right + 1, c.x / 6.0 + w * scale, 2);
    EXPECT_NEAR(ink.bottom + 1, ht * scale, 2);
    EXPECT_LE(ink.bottom, band);
  }
}

TEST_F(ImagingTest, ALetterheadFillsThePageDownToItsFooter) {
  Picture("QRB.bmp", 720, 240);
  int h = 0;
  QImage page = PrintPage(
      [&](HDC dc) {
        IMGBITMAP bmp;
        ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\QRB.bmp", &bmp, 0, 1);
        EXPECT_EQ(ImgPaintDC(dc, &bmp, 0, 1, GetDeviceCaps(dc, HORZRES) / 4, 0, IMG_PAINT_LETTERHEAD), IMG_SUCCESS);
      },
      &h);
  Box ink = Ink(page);
  // 7.5 inches at its own size: narrowed to the three quarters of the page from x.
  EXPECT_NEAR(ink.left, 850 / 4.0, 1);
  EXPECT_NEAR(ink.right + 1, 850, 2);
  EXPECT_NEAR(ink.bottom + 1, 240 * (850 * 0.75) / 720, 2);
  // A picture taller than the page stops above the footer, two lines up from the bottom.
  Picture("Tall.bmp", 100, 4000);
  page = PrintPage([&](HDC dc) {
    IMGBITMAP bmp;
    ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Tall.bmp", &bmp, 0, 1);
    ImgPaintDC(dc, &bmp, 0, 1, 0, 0, IMG_PAINT_LETTERHEAD);
  });
  ink = Ink(page);
  EXPECT_NEAR(ink.bottom + 1, 1100 - 2.0 * h / 6, 2);
}

TEST_F(ImagingTest, NothingToPaintLeavesThePageBlank) {
  QImage page = PrintPage([&](HDC dc) {
    IMGBITMAP bmp;
    EXPECT_EQ(ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Missing.bmp", &bmp, 0, 1), IMG_FILENOTFOUND);
    EXPECT_EQ(ImgPaintDC(dc, &bmp, 0, 1, 0, 0, IMG_PAINT_HEADING), IMG_FAILURE);
    EXPECT_EQ(ImgPaintDC(dc, nullptr, 0, 1, 0, 0, IMG_PAINT_HEADING), IMG_FAILURE);
  });
  EXPECT_TRUE(Ink(page).empty());
  // A loaded picture on a DC between pages draws nothing and says so.
  Picture("Telvo.bmp", 50, 50);
  auto* p = new QPrinter(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(QString::fromStdString(install().path("none.pdf")));
  HDC dc = WinCreatePrinterDC(p);
  IMGBITMAP bmp;
  ImgFileLoadBitmap(".\\Elements\\BMPs\\Print\\Telvo.bmp", &bmp, 0, 1);
  EXPECT_EQ(ImgPaintDC(dc, &bmp, 0, 1, 0, 0, IMG_PAINT_HEADING), IMG_FAILURE);
  ImgFreeBitmap(&bmp);
  EXPECT_EQ(bmp.pImage, nullptr);
  DeleteDC(dc);
}

}  // namespace
