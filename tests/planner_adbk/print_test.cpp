// The address book on paper, printed from the real page into the test's print folder and read
// back: the cards with every label in the list's order, the heading on page 1, the page numbers,
// the cards that fit a page, the list order and selection around a job, and fields that would
// run over their card.
#include <afxdlgs.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/util/engine_util.h"
#include "tests/planner_adbk/page_fixture.h"
#include "tests/support/pdf_read.h"

using namespace adbktest;

namespace {

const int kPrintButton = 9;
const char kLabels[] = "Home : Work : Beep : Cell :";

// The numbers the page's printing works with, measured on a printer DC like the job's.
struct Metrics {
  int h0 = 0, a0 = 0;  // the printer's own font, which page 1 starts with
  int h1 = 0;          // the name font
  int h2 = 0;          // the detail font, which later pages start with
  int width = 0, height = 0, offsetX = 0, offsetY = 0, dpi = 0;
  int Card() const { return h1 + 2 * (h1 / 4) + 9 * h2; }  // what a card draws
  int Step() const { return h1 + 2 * (h1 / 4) + 11 * h2; }
  // Printer pixels to PDF points, from the paper's top-left.
  double PtX(int x) const { return (x + offsetX) * 72.0 / dpi; }
  double PtY(int y) const { return (y + offsetY) * 72.0 / dpi; }
};

Metrics Measure() {
  Metrics m;
  CPrintDialog dlg(FALSE);
  if (!dlg.GetDefaults()) return m;
  HDC dc = dlg.m_pd.hDC;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  m.h0 = tm.tmHeight;
  m.a0 = tm.tmAveCharWidth;
  for (auto [width, weight, out] : {std::tuple{50, 800, &m.h1}, std::tuple{30, 400, &m.h2}}) {
    HFONT f = CreateFontA(0, width, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, f);
    GetTextMetricsA(dc, &tm);
    *out = tm.tmHeight;
    SelectObject(dc, old);
    DeleteObject(f);
  }
  m.width = GetDeviceCaps(dc, HORZRES);
  m.height = GetDeviceCaps(dc, VERTRES);
  m.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  m.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  m.dpi = GetDeviceCaps(dc, LOGPIXELSY);
  return m;
}

// How many cards each page holds by the page's rule: a card starts only where all of it ends
// above the drawing rectangle's bottom (4 lines of the page's first font above the page's).
std::vector<int> PredictedPages(const Metrics& m, int cards) {
  std::vector<int> pages;
  int left = cards;
  for (int page = 1; left > 0 || pages.empty(); ++page) {
    int h = page == 1 ? m.h0 : m.h2;
    int y = page == 1 ? 1 + 7 * h : 1;
    int bottom = m.height - 4 * h;
    int n = 0;
    while (left > 0 && (n == 0 || y + m.Card() <= bottom)) {
      y += m.Step();
      ++n;
      --left;
    }
    pages.push_back(n);
  }
  return pages;
}

class AdBkPrint : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    metrics = Measure();
    ASSERT_GT(metrics.h2, 0);
  }
  // Contacts named Name000, Name001 ... (their last names), each with every field.
  void AddNumbered(int n, int from = 0) {
    for (int i = from; i < from + n; ++i) {
      char last[16];
      std::snprintf(last, sizeof last, "Name%03d", i);
      Contact c;
      c.columns = {{"Last Name", last},          {"First Name", "Pat"},       {"Position", "Clerk"},
                   {"Organization", "Vornhill"}, {"Street Address", "1 Elm"}, {"City Name", "Dun"},
                   {"State Name", "VZ"},         {"Zip Code", "12345"},       {"Phone", "555-" + std::to_string(9999 - i)},
                   {"Work", "555-1000"},         {"Beeper", "555-2000"},      {"Cellular", "555-3000"},
                   {"Summary", "Met at school"}, {"Default EMail", "pat@dun.vz"}};
      Add(c);
    }
  }
  std::vector<std::string> Files() { return PrintedFiles(install()); }
  // The one job printed since the last call.
  PdfDoc LastJob() {
    std::vector<std::string> files = Files();
    EXPECT_EQ(files.size(), seen + 1) << "one job expected";
    if (files.size() <= seen) return PdfDoc();
    seen = files.size();
    return ReadPdf(files.back());
  }
  // The last names printed, page by page: "Last," before the first name (the city line's
  // "Dun," of the numbered contacts aside).
  static std::vector<std::vector<std::string>> Names(const PdfDoc& doc) {
    std::vector<std::vector<std::string>> pages;
    for (int p = 1; p <= doc.pages; ++p) {
      pages.emplace_back();
      for (const PdfWord& w : doc.WordsOn(p))
        if (w.text.size() > 1 && w.text.back() == ',' && w.text != "Dun,")
          pages.back().push_back(w.text.substr(0, w.text.size() - 1));
    }
    return pages;
  }
  Metrics metrics;
  size_t seen = 0;
};

TEST_F(AdBkPrint, CardsCarryEveryLabelUnderTheHeadingWithPageNumbers) {
  Contact full;
  full.columns = {{"Last Name", "Brown"},      {"First Name", "Ann"},   {"Position", "Teacher"},
                  {"Organization", "Vornhill"}, {"Street Address", "9 Oak"}, {"City Name", "Dun"},
                  {"State Name", "VZ"},         {"Zip Code", "555"},     {"Phone", "111"},
                  {"Work", "222"},              {"Beeper", "333"},       {"Cellular", "444"},
                  {"Summary", "Likes tea"},     {"Default EMail", "ann@dun.vz"}};
  Add(full);
  Add(Contact{{{"Last Name", "Adams"}}});  // every other field empty
  Open();
  ClickButton(kPrintButton);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  // The list's order (by name), each card with all its labels, empty ones alone.
  EXPECT_EQ(doc.Words(1), "Adams, Notes: , Home : Work : Beep : Cell : Default Email: "
                          "Brown, Ann Teacher Vornhill Notes: Likes tea 9 Oak Dun, VZ 555 Home :111 Work :222 "
                          "Beep :333 Cell :444 Default Email: ann@dun.vz Page 1");
  // The footer at the bottom right: 8 average widths left of the rectangle's right edge.
  const PdfWord* page = doc.Find("Page", 1);
  ASSERT_NE(page, nullptr);
  const Metrics& m = metrics;
  EXPECT_NEAR(page->xMin, m.PtX(m.width - 2 * m.h0 - 8 * m.a0), 2);
  EXPECT_NEAR(page->yMin, m.PtY(m.height - 2 * m.h0), m.h2 * 72.0 / m.dpi);
  // Page 1's first card starts seven lines down; the heading picture is above it.
  const PdfWord* first = doc.Find("Adams,", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->yMin, m.PtY(1 + 7 * m.h0), m.h1 * 72.0 / m.dpi / 3);
  QImage img = RenderPdfPage(doc.path, 1, 72);
  ASSERT_FALSE(img.isNull());
  int inkTop = -1, inkBottom = -1;
  for (int y = 0; y < int(first->yMin) - 1; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 200) {
        if (inkTop < 0) inkTop = y;
        inkBottom = y;
      }
  EXPECT_GE(inkTop, m.PtY(0) - 1) << "the heading starts at the top of the printable area";
  EXPECT_LE(inkTop, m.PtY(0) + 5);
  EXPECT_GT(inkBottom - inkTop, 20) << "the heading is there";
}

TEST_F(AdBkPrint, PagesHoldTheCardsThatFitAndEveryContactOnceInOrder) {
  const int n = 120;
  AddNumbered(n);
  Open();
  ClickButton(kPrintButton);
  PdfDoc doc = LastJob();
  std::vector<int> predicted = PredictedPages(metrics, n);
  ASSERT_EQ(doc.pages, int(predicted.size()));
  std::vector<std::vector<std::string>> names = Names(doc);
  std::vector<std::string> all;
  for (int p = 0; p < doc.pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(int(names[p].size()), predicted[p]);
    all.insert(all.end(), names[p].begin(), names[p].end());
    // Later pages start at the top; nothing runs into the footer.
    const PdfWord* footer = doc.Find("Page", p + 1);
    ASSERT_NE(footer, nullptr);
    for (const PdfWord& w : doc.WordsOn(p + 1)) {
      if (w.text != "Page" && w.text != std::to_string(p + 1)) {
        EXPECT_LT(w.yMax, footer->yMin) << w.text;
      }
    }
    ASSERT_FALSE(names[p].empty());
    if (p > 0) {
      EXPECT_NEAR(doc.Find(names[p][0] + ",", p + 1)->yMin, metrics.PtY(1), 2);
    }
    EXPECT_NE(doc.pageText[p].find("Page " + std::to_string(p + 1)), std::string::npos);
  }
  ASSERT_EQ(all.size(), size_t(n));
  for (int i = 0; i < n; ++i) {
    char last[16];
    std::snprintf(last, sizeof last, "Name%03d", i);
    EXPECT_EQ(all[i], last);
  }
}

TEST_F(AdBkPrint, AsManyCardsAsFitOnPageOneEndTheJobThere) {
  int fit = PredictedPages(metrics, 1000)[0];
  AddNumbered(fit);
  Open();
  ClickButton(kPrintButton);
  PdfDoc doc = LastJob();
  EXPECT_EQ(doc.pages, 1);
  EXPECT_EQ(int(Names(doc)[0].size()), fit);
  // One more goes to a page of its own.
  AddNumbered(1, fit);
  View()->ReloadContactList(VuskCntlAdBkView::NAME);
  ClickButton(kPrintButton);
  doc = LastJob();
  ASSERT_EQ(doc.pages, 2);
  char last[16];
  std::snprintf(last, sizeof last, "Name%03d", fit);
  EXPECT_EQ(Names(doc)[1], (std::vector<std::string>{last}));
}

TEST_F(AdBkPrint, TheListOrderIsThePrintedOrderAndOtherPagesPrintByName) {
  Add(Contact{{{"Last Name", "Alpha"}, {"Phone", "3"}}});
  Add(Contact{{{"Last Name", "Bravo"}, {"Phone", "1"}}});
  Add(Contact{{{"Last Name", "Charlie"}, {"Phone", "2"}}});
  Open();
  View()->ReloadContactList(VuskCntlAdBkView::PHON);  // as the sort dialog leaves it
  ClickButton(kPrintButton);
  EXPECT_EQ(Names(LastJob())[0], (std::vector<std::string>{"Bravo", "Charlie", "Alpha"}));
  View()->ReloadContactList(VuskCntlAdBkView::PHON);
  View()->PrintAdBk();
  EXPECT_EQ(Names(LastJob())[0], (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
}

TEST_F(AdBkPrint, AnEmptyBookPrintsItsHeadingPageHereAndSaysSoFromOtherPages) {
  Open();
  std::vector<std::string> said;
  QTimer timer;
  timer.setInterval(15);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && !box->property("seen").toBool()) {
        box->setProperty("seen", true);
        said.push_back("[" + box->windowTitle().toStdString() + "] " + box->text().toStdString());
        box->accept();
      }
  });
  timer.start();
  View()->PrintAdBk();
  PumpFor(30);
  EXPECT_EQ(said, (std::vector<std::string>{"[] No entries to print yet"}));
  EXPECT_TRUE(Files().empty());
  ClickButton(kPrintButton);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  EXPECT_EQ(doc.Words(1), "Page 1");
}

TEST_F(AdBkPrint, AfterAJobThePageActsOnTheContactItHighlights) {
  long ids[3] = {Add(Contact{{{"Last Name", "Aa"}}}), Add(Contact{{{"Last Name", "Bb"}}}),
                 Add(Contact{{{"Last Name", "Cc"}}})};
  Open();
  ClickRow(1);
  ASSERT_EQ(CurrentId(), ids[1]);
  ClickButton(kPrintButton);
  LastJob();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(CurrentId(), ids[1]);
  Script sure("Just checking", Steps().Click(IDOK));
  ClickButton(5);  // Delete
  ASSERT_TRUE(sure.done);
  EXPECT_EQ(Rows("SELECT [Last Name] FROM [Address] ORDER BY ID"),
            (std::vector<std::vector<std::string>>{{"Aa"}, {"Cc"}}));
}

TEST_F(AdBkPrint, ACancelledJobLeavesNothingBehind) {
  AddNumbered(3 * PredictedPages(metrics, 1000)[0]);
  Open();
  // Cancel on the status window as page 1 is done.
  bool pressed = false;
  QTimer timer;
  timer.setInterval(1);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "Printing" && !pressed)
        for (auto* b : w->findChildren<QPushButton*>())
          if (b->text() == "Cancel") {
            pressed = true;
            b->click();
          }
  });
  timer.start();
  ClickButton(kPrintButton);
  timer.stop();
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(Files().empty());
  // The next job starts at the first contact, at the top of page 1.
  ClickButton(kPrintButton);
  PdfDoc doc = LastJob();
  EXPECT_EQ(doc.pages, 3);
  EXPECT_EQ(Names(doc)[0].front(), "Name000");
  EXPECT_NEAR(doc.Find("Name000,", 1)->yMin, metrics.PtY(1 + 7 * metrics.h0), metrics.h1 * 72.0 / metrics.dpi / 3);
}

// Every field of 10,000 characters with line breaks and tabs: each card's words stay between its
// name and the next card's, inside the page's margins.
TEST_F(AdBkPrint, LongFieldsStayInsideTheirCards) {
  std::string big;
  for (int i = 0; big.size() < 10000; ++i) {
    big += "word" + std::to_string(i) + (i % 7 == 6 ? "\r\n" : i % 5 == 4 ? "\t" : " ");
  }
  for (const char* last : {"One", "Two", "Three"}) {
    Contact c;
    c.columns = {{"Last Name", last}, {"First Name", big}};
    for (const char* col : {"Position", "Organization", "Street Address", "City Name", "State Name", "Zip Code",
                            "Phone", "Work", "Beeper", "Cellular", "Summary", "Default EMail"})
      c.columns.push_back({col, big});
    Add(c);
  }
  Open();
  ClickButton(kPrintButton);
  PdfDoc doc = LastJob();
  ASSERT_GE(doc.pages, 1);
  const Metrics& m = metrics;
  std::vector<std::string> order = {"One,", "Three,", "Two,"};
  for (int p = 1; p <= doc.pages; ++p) {
    std::vector<PdfWord> words = doc.WordsOn(p);
    std::vector<double> tops;
    for (const std::string& n : order)
      if (const PdfWord* w = doc.Find(n, p)) tops.push_back(w->yMin);
    int h = p == 1 ? m.h0 : m.h2;
    double left = m.PtX(2 * h) - 1, right = m.PtX(m.width - 2 * h) + 1;
    for (const PdfWord& w : words) {
      if (w.text == "Page" || w.text == std::to_string(p)) continue;
      EXPECT_GE(w.xMin, left) << w.text;
      EXPECT_LE(w.xMax, right) << w.text;
      // The card the word belongs to: the last name above it; it ends above the next one.
      auto next = std::upper_bound(tops.begin(), tops.end(), w.yMin + 0.5);
      ASSERT_NE(next, tops.begin()) << w.text << " above every card";
      double cardTop = *(next - 1);
      EXPECT_LE(w.yMax, cardTop + m.Card() * 72.0 / m.dpi + 1) << w.text;
    }
  }
}

}  // namespace
