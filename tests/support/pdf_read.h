#pragma once
// Reading back what a test printed: the PDF files of the print folder, their pages' texts and
// words with their places (pdftotext), and pages drawn as pictures (pdftoppm).
#include <QImage>

#include <string>
#include <vector>

class TempInstall;

namespace qtest_support {

// A word as the page shows it, its box in points from the page's top-left.
struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

struct PdfDoc {
  std::string path;
  int pages = 0;
  double widthPt = 0, heightPt = 0;   // of page 1
  std::vector<std::string> pageText;  // one per page, in reading order (pdftotext -layout)
  std::vector<PdfWord> words;         // every page's, in the order pdftotext gives them
  // The words of one page; the first word of a page whose text is `text` (nullptr for none).
  std::vector<PdfWord> WordsOn(int page) const;
  const PdfWord* Find(const std::string& text, int page = 0) const;  // page 0: any page
  // The page's words joined by single blanks, in pdftotext's order.
  std::string Words(int page) const;
};

// The PDF files the test's print folder holds (prints/print-NNNN.pdf), in number order.
std::vector<std::string> PrintedFiles(const TempInstall& install);
// Reads a PDF with pdfinfo and pdftotext; pages == 0 when it cannot be read.
PdfDoc ReadPdf(const std::string& path);
// One page drawn at dpi dots per inch (pdftoppm); a null image when that fails.
QImage RenderPdfPage(const std::string& path, int page, int dpi);

}  // namespace qtest_support
