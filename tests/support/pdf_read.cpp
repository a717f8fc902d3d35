/*
 * Turns PDF files into data a test can compare, by running the pdfinfo, pdftotext and pdftoppm
 * programs through the shell. ReadPdf asks pdfinfo first, because the page count decides whether
 * to go on and how many page texts to cut. It then runs pdftotext twice, once for the layout text
 * and once for the words with their boxes. The PdfDoc lookups work only on what was gathered then
 * and do not go back to the file.
 */
#include "tests/support/pdf_read.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temp_install.h"

namespace qtest_support {

namespace {

// Makes one shell word of any path: it's becomes 'it'\''s', closing the quotes, adding an escaped
// quote and opening them again.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Collects the command's whole standard output. The exit status is dropped, so callers judge
// failure by what the output lacks.
std::string Run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Unescape(QString s) {
  // The ampersand goes last: &amp;lt; must end as the text &lt;, and replacing it first would turn
  // that into <.
  s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
  return s.toStdString();
}

}  // namespace

std::vector<PdfWord> PdfDoc::WordsOn(int page) const {
  std::vector<PdfWord> out;
  for (const PdfWord& w : words)
    if (w.page == page) out.push_back(w);
  return out;
}

// The pointer points into words, so it lasts only while this document lives and its vector is
// unchanged.
const PdfWord* PdfDoc::Find(const std::string& text, int page) const {
  for (const PdfWord& w : words)
    if (w.text == text && (page == 0 || w.page == page)) return &w;
  return nullptr;
}

std::string PdfDoc::Words(int page) const {
  std::string out;
  for (const PdfWord& w : words) {
    if (w.page != page) continue;
    if (!out.empty()) out += ' ';
    out += w.text;
  }
  return out;
}

std::vector<std::string> PrintedFiles(const TempInstall& install) {
  std::vector<std::string> files;
  // With the error code, a missing folder gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(install.path("prints"), ec))
    if (e.path().extension() == ".pdf") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

PdfDoc ReadPdf(const std::string& path) {
  PdfDoc doc;
  doc.path = path;
  // The test's folder goes away with it; a developer who wants to look keeps a copy.
  if (const char* keep = std::getenv("PLOV_KEEP_GRABS")) {
    // Null outside a running test; the copy then has no test name before its file name.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() + "-" : std::string();
    std::error_code ec;
    std::filesystem::copy_file(path, std::string(keep) + "/" + name + std::filesystem::path(path).filename().string(),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  QString info = QString::fromStdString(Run("pdfinfo " + Quote(path) + " 2>/dev/null"));
  QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  if (!m.hasMatch()) return doc;
  doc.pages = m.captured(1).toInt();
  m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
  if (m.hasMatch()) {
    doc.widthPt = m.captured(1).toDouble();
    doc.heightPt = m.captured(2).toDouble();
  }
  std::string text = Run("pdftotext -layout " + Quote(path) + " - 2>/dev/null");
  // pdftotext ends each page with a form feed. For "A\fB\f" and two pages, start goes 0, 2, 4 and
  // the texts are "A" and "B"; pages beyond the text get empty strings.
  size_t start = 0;
  for (int p = 0; p < doc.pages; ++p) {
    size_t ff = text.find('\f', start);
    doc.pageText.push_back(text.substr(start, ff == std::string::npos ? std::string::npos : ff - start));
    start = ff == std::string::npos ? text.size() : ff + 1;
  }
  QString html = QString::fromStdString(Run("pdftotext -bbox " + Quote(path) + " - 2>/dev/null"));
  static const QRegularExpression tag(
      "<page [^>]*>|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
  // Words carry no page number of their own, so each page tag met on the way raises the count for
  // the words after it.
  int page = 0;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    QRegularExpressionMatch w = it.next();
    if (w.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    PdfWord word;
    word.page = page;
    word.xMin = w.captured(1).toDouble();
    word.yMin = w.captured(2).toDouble();
    word.xMax = w.captured(3).toDouble();
    word.yMax = w.captured(4).toDouble();
    word.text = Unescape(w.captured(5));
    doc.words.push_back(word);
  }
  return doc;
}

QImage RenderPdfPage(const std::string& path, int page, int dpi) {
  // With -singlefile the tool adds only .png to this base, without a page number, so the name to
  // load is known.
  std::string base = path + ".page" + std::to_string(page);
  Run("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
      std::to_string(page) + " " + Quote(path) + " " + Quote(base) + " 2>/dev/null");
  QImage image(QString::fromStdString(base + ".png"));
  QFile::remove(QString::fromStdString(base + ".png"));
  return image;
}

}  // namespace qtest_support
