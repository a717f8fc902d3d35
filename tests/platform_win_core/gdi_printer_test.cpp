// Printer DCs over a Qt printer writing a PDF file: what the DC reports, the document and its
// pages, drawing at the printer's resolution in every mapping mode, and the jobs that print
// nothing (no page, aborted, dropped, unwritable).
#include <QFile>
#include <QPrinter>

#include <cmath>
#include <string>

#include "tests/support/pdf_read.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

class PrinterDcTest : public QtFixture {
 protected:
  HDC NewPdf(const std::string& name, int dpi = 600) {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(dpi);
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5),
                                 QPageLayout::Inch));
    path = install().path(name);
    p->setOutputFileName(QString::fromStdString(path));
    return WinCreatePrinterDC(p);
  }
  static DOCINFOA Doc(const char* name) {
    DOCINFOA d{};
    d.cbSize = sizeof d;
    d.lpszDocName = name;
    return d;
  }
  std::string path;
};

TEST_F(PrinterDcTest, ReportsThePrintableAreaAtThePrintersResolution) {
  HDC dc = NewPdf("caps.pdf");
  ASSERT_NE(dc, nullptr);
  // Letter with half-inch margins at 600 dots per inch, before any job starts.
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 7 * 600 + 300);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 10 * 600);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 8 * 600 + 300);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 11 * 600);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 300);
  EXPECT_EQ(WinPrinterOutputFile(dc), path);
  DeleteDC(dc);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(PrinterDcTest, TextKeepsItsScreenSizeOnPaper) {
  HDC dc = NewPdf("fonts.pdf");
  HDC screen = GetDC(nullptr);
  TEXTMETRICA onPaper{}, onScreen{};
  // The stock font and the font mapper's default height scale with the resolution.
  GetTextMetricsA(dc, &onPaper);
  GetTextMetricsA(screen, &onScreen);
  EXPECT_NEAR(onPaper.tmHeight, onScreen.tmHeight * 600.0 / 96, 6);
  HFONT wide = CreateFontA(0, 50, 0, 0, 800, 0, 0, 0, 1, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, wide);
  SelectObject(screen, wide);
  GetTextMetricsA(dc, &onPaper);
  GetTextMetricsA(screen, &onScreen);
  EXPECT_NEAR(onPaper.tmHeight, onScreen.tmHeight * 600.0 / 96, 6);
  EXPECT_NEAR(onPaper.tmAveCharWidth, 50, 3);  // the width asked for, in the printer's pixels
  SelectObject(screen, GetStockObject(SYSTEM_FONT));
  ReleaseDC(nullptr, screen);
  // A font of a given height is that many of the printer's pixels.
  HFONT tall = CreateFontA(-120, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, "Arial");
  SelectObject(dc, tall);
  GetTextMetricsA(dc, &onPaper);
  EXPECT_NEAR(onPaper.tmAscent + onPaper.tmDescent - onPaper.tmInternalLeading, 120, 3);
  SelectObject(dc, old);
  DeleteObject(wide);
  DeleteObject(tall);
  DeleteDC(dc);
}

TEST_F(PrinterDcTest, PagesHoldWhatWasDrawnWhileTheyWereOpen) {
  HDC dc = NewPdf("pages.pdf");
  DOCINFOA doc = Doc("three pages");
  ASSERT_GT(StartDocA(dc, &doc), 0);
  TextOutA(dc, 100, 100, "Outside", 7);  // before a page: measured, never drawn
  for (int page = 1; page <= 3; ++page) {
    ASSERT_EQ(StartPage(dc), 1);
    std::string text = "Sheet" + std::to_string(page);
    TextOutA(dc, 600, 600, text.c_str(), int(text.size()));
    ASSERT_EQ(EndPage(dc), 1);
    TextOutA(dc, 100, 100, "Between", 7);
  }
  EXPECT_EQ(EndPage(dc), SP_ERROR);  // no page is open
  ASSERT_EQ(EndDoc(dc), 1);
  DeleteDC(dc);

  PdfDoc pdf = ReadPdf(path);
  ASSERT_EQ(pdf.pages, 3);
  for (int page = 1; page <= 3; ++page) EXPECT_EQ(pdf.Words(page), "Sheet" + std::to_string(page));
  EXPECT_NEAR(pdf.widthPt, 612, 1);
  // (600, 600) printer pixels is one inch into the printable area, 1.5 in from the paper's edge.
  const PdfWord* w = pdf.Find("Sheet2", 2);
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->xMin, 108, 2);
  EXPECT_NEAR(w->yMin, 108, 4);
}

// A rectangle one inch wide in every fixed mapping mode, and the pixels of a line in MM_TEXT.
TEST_F(PrinterDcTest, MappingModesMeasureInchesOnPaper) {
  struct Case {
    int mode;
    int inch;  // logical units per inch, y up
  };
  const Case cases[] = {{MM_TEXT, 600},       {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000},
                        {MM_LOMETRIC, 254},   {MM_HIMETRIC, 2540}, {MM_TWIPS, 1440}};
  HDC dc = NewPdf("modes.pdf");
  DOCINFOA doc = Doc("modes");
  ASSERT_GT(StartDocA(dc, &doc), 0);
  for (const Case& c : cases) {
    ASSERT_EQ(StartPage(dc), 1);
    SetMapMode(dc, c.mode);
    int sign = c.mode == MM_TEXT ? 1 : -1;
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, c.inch, sign * c.inch, 2 * c.inch, sign * 2 * c.inch);
    SetMapMode(dc, MM_TEXT);
    EndPage(dc);
  }
  EndDoc(dc);
  DeleteDC(dc);
  // Drawn at 100 dots per inch: the black square spans 100 pixels from 150 (half-inch margin).
  for (int page = 1; page <= int(std::size(cases)); ++page) {
    QImage img = RenderPdfPage(path, page, 100);
    ASSERT_FALSE(img.isNull());
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) {
          if (left < 0 || x < left) left = x;
          right = std::max(right, x);
          if (top < 0) top = y;
          bottom = y;
        }
    SCOPED_TRACE("mode " + std::to_string(cases[page - 1].mode));
    EXPECT_NEAR(left, 150, 2);
    EXPECT_NEAR(right, 250, 2);
    EXPECT_NEAR(top, 150, 2);
    EXPECT_NEAR(bottom, 250, 2);
  }
}

// What a text box clips away is not on the page at all, not even as invisible text.
TEST_F(PrinterDcTest, TextOutsideItsBoxIsNotPrinted) {
  HDC dc = NewPdf("clip.pdf");
  DOCINFOA doc = Doc("clip");
  ASSERT_GT(StartDocA(dc, &doc), 0);
  StartPage(dc);
  std::string text = "alpha beta gamma delta epsilon zeta eta theta iota kappa\nsecond line\nthird line";
  SIZE one{};
  GetTextExtentPoint32A(dc, "alpha beta", 10, &one);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  RECT box{0, 0, one.cx + 5, tm.tmHeight * 2};  // "alpha beta", two lines high
  DrawTextA(dc, text.c_str(), int(text.size()), &box, 0);
  RECT free{0, 1000, 4000, 1000 + tm.tmHeight};  // DT_NOCLIP draws everything
  DrawTextA(dc, "one\ntwo", 7, &free, DT_NOCLIP);
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  PdfDoc pdf = ReadPdf(path);
  ASSERT_EQ(pdf.pages, 1);
  std::string words = pdf.Words(1);
  EXPECT_EQ(words.rfind("alpha beta", 0), 0u) << words;
  EXPECT_EQ(words.find("delta"), std::string::npos) << words;
  EXPECT_NE(words.find("second"), std::string::npos) << words;
  EXPECT_EQ(words.find("third"), std::string::npos) << words;
  EXPECT_NE(words.find("one two"), std::string::npos) << words;
}

TEST_F(PrinterDcTest, JobsThatPrintNothingLeaveNoFile) {
  DOCINFOA doc = Doc("nothing");
  {
    SCOPED_TRACE("no page");
    HDC dc = NewPdf("empty.pdf");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    EXPECT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  }
  {
    SCOPED_TRACE("aborted");
    HDC dc = NewPdf("aborted.pdf");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    StartPage(dc);
    TextOutA(dc, 10, 10, "x", 1);
    EndPage(dc);
    EXPECT_EQ(AbortDoc(dc), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
  }
  {
    SCOPED_TRACE("dropped with the DC");
    HDC dc = NewPdf("dropped.pdf");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    StartPage(dc);
    DeleteDC(dc);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  }
}

TEST_F(PrinterDcTest, AnUnwritableFileFailsTheJobWithItsReason) {
  install().write("plain", "a file, not a folder");
  auto* p = new QPrinter(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  std::string where = install().path("plain/job.pdf");
  p->setOutputFileName(QString::fromStdString(where));
  HDC dc = WinCreatePrinterDC(p);
  DOCINFOA doc = Doc("nowhere");
  EXPECT_EQ(StartDocA(dc, &doc), SP_ERROR);
  EXPECT_NE(WinPrinterFailure(dc).find(where), std::string::npos) << WinPrinterFailure(dc);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DeleteDC(dc);
  // Not a printer DC at all.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(StartDocA(screen, &doc), SP_ERROR);
  EXPECT_EQ(WinPrinterFailure(screen), "");
  ReleaseDC(nullptr, screen);
}

}  // namespace
