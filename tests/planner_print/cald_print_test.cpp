// The calendar on paper, printed from the real calendar page into the print folder and read
// back: the month grid with its plans, the plan table over pages, the page numbers, months of
// every length and start, page ranges, and plan texts that would run out of their cells.
#include <afxwin.h>

#include <QDate>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/planner_print/print_fixture.h"

using namespace printtest;

namespace {

class CaldPrint : public PrintTest {
 protected:
  // Shows a month (yyyymmdd of a day in it) on the calendar the other pages print through.
  void ShowMonth(long yyyymmdd) {
    Cald()->m_Calendar.SetProp24(std::to_string(yyyymmdd).c_str());
    PumpFor(10);
  }
  // The day numbers printed in the grid (the words that are numbers from 1 to 31 above the
  // middle of page 1), in the order pdftotext reads them.
  std::vector<int> GridDays(const PdfDoc& doc) {
    std::vector<int> days;
    for (const PdfWord& w : doc.WordsOn(1)) {
      if (w.yMin > paper.PtY(paper.height / 2)) continue;
      if (w.text.empty() || w.text.find_first_not_of("0123456789") != std::string::npos) continue;
      int n = std::stoi(w.text);
      if (n >= 1 && n <= 31) days.push_back(n);
    }
    return days;
  }
  // The plan table's rows ("date name"), page by page: the words after "Description".
  static std::vector<std::vector<std::string>> TableRows(const PdfDoc& doc) {
    std::vector<std::vector<std::string>> pages;
    for (int p = 1; p <= doc.pages; ++p) {
      pages.emplace_back();
      bool inTable = false;
      for (const PdfWord& w : doc.WordsOn(p)) {
        if (w.text == "Description") {
          inTable = true;
          continue;
        }
        if (!inTable || w.text == "Page") continue;
        if (w.text.size() == 10 && w.text[2] == '/' && w.text[5] == '/') {
          pages.back().push_back(w.text);
        } else if (!pages.back().empty() && w.text != std::to_string(p)) {
          pages.back().back() += " " + w.text;
        }
      }
    }
    return pages;
  }
  static std::vector<std::string> All(const std::vector<std::vector<std::string>>& pages) {
    std::vector<std::string> all;
    for (const auto& p : pages) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

TEST_F(CaldPrint, AMonthWithoutPlansIsOnePage) {
  Open();
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  std::string text = doc.pageText[0];
  for (const char* s : {"March", "2000", "Sunday", "Monday", "Saturday", "Due Date", "Task Description", "Page 1"})
    EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
  std::vector<int> days = GridDays(doc);
  std::sort(days.begin(), days.end());
  std::vector<int> all(31);
  for (int d = 0; d < 31; ++d) all[d] = d + 1;
  EXPECT_EQ(days, all);
  EXPECT_TRUE(All(TableRows(doc)).empty());
  // The grid: its frame over the top half of the page, the title in it, then the day names'
  // row and five week rows of lines below them.
  const int dpi = 300;
  QImage img = RenderPdfPage(doc.path, 1, dpi);
  auto px = [&](double pt) { return int(pt * dpi / 72); };
  Ink grid = InkIn(img, 0, 0, img.width(), px(paper.PtY(paper.height / 2)) + 2);
  EXPECT_NEAR(grid.top, px(paper.PtY(0)), 2);
  EXPECT_NEAR(grid.bottom, px(paper.PtY(paper.height / 2)), 3);
  // Horizontal lines across the grid: a row of pixels dark over most of the grid's width.
  int lines = 0;
  for (int y = grid.top; y <= grid.bottom; ++y) {
    int dark = 0;
    for (int x = grid.left; x <= grid.right; ++x) dark += qGray(img.pixel(x, y)) < 200;
    if (dark > (grid.right - grid.left) * 9 / 10 && (y == grid.top || qGray(img.pixel(grid.left + 5, y - 1)) >= 200))
      ++lines;
  }
  // Frame top, the day names' two edges, four more week tops and the frame's bottom.
  EXPECT_EQ(lines, 8);
}

TEST_F(CaldPrint, ThePlansOfTheMonthShowInTheGridAndTheTable) {
  AddTask(20000305, "Dentist");
  AddTask(20000301, "Haircut");
  AddTask(20000305, "Lunch");
  AddTask(20000401, "Elsewhere");  // another month
  AddTask(20000229, "Before");
  Open();
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  EXPECT_EQ(All(TableRows(doc)), (std::vector<std::string>{"03/01/2000 Haircut", "03/05/2000 Dentist",
                                                           "03/05/2000 Lunch"}));
  // A day's cell shows its (first) plan; no other month's plan is anywhere.
  EXPECT_NE(doc.Find("Haircut", 1), nullptr);
  EXPECT_EQ(doc.Find("Elsewhere", 1), nullptr);
  EXPECT_EQ(doc.Find("Before", 1), nullptr);
  const PdfWord* haircut = doc.Find("Haircut", 1);
  EXPECT_LT(haircut->yMin, paper.PtY(paper.height / 2)) << "the first Haircut is the grid's";
}

TEST_F(CaldPrint, MorePlansThanFitContinueOnTheNextPageUnderTheHeader) {
  const int n = 60;
  for (int i = 0; i < n; ++i) AddTask(20000301 + i % 28, "Plan" + std::to_string(100 + i));
  Open();
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc doc = LastJob();
  ASSERT_GE(doc.pages, 2);
  auto rows = TableRows(doc);
  std::vector<std::string> all = All(rows);
  ASSERT_EQ(all.size(), size_t(n)) << "every plan of the month once";
  // Day order, and within a day the order the tasks were written.
  std::vector<std::string> expected;
  for (int d = 0; d < 28; ++d)
    for (int i = d; i < n; i += 28) {
      char date[16];
      std::snprintf(date, sizeof date, "03/%02d/2000", d + 1);
      expected.push_back(std::string(date) + " Plan" + std::to_string(100 + i));
    }
  EXPECT_EQ(all, expected);
  for (int p = 2; p <= doc.pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const PdfWord* header = doc.Find("Due", p);
    ASSERT_NE(header, nullptr);
    EXPECT_LT(header->yMin, paper.PtY(paper.height / 8)) << "the header at the top";
    EXPECT_NE(doc.pageText[p - 1].find("Page " + std::to_string(p)), std::string::npos);
    EXPECT_FALSE(rows[p - 1].empty());
  }
  // Rows end above the footer.
  for (int p = 1; p <= doc.pages; ++p) {
    const PdfWord* footer = doc.Find("Page", p);
    ASSERT_NE(footer, nullptr);
    for (const PdfWord& w : doc.WordsOn(p)) {
      if (w.text != "Page" && w.text != std::to_string(p)) {
        EXPECT_LT(w.yMax, footer->yMin + 0.5) << w.text;
      }
    }
  }
  // The same month again prints the same pages.
  Command(ID_PRINT_CALD);
  PdfDoc again = LastJob();
  EXPECT_EQ(Pages(again), Pages(doc));
}

TEST_F(CaldPrint, EveryDayOfEveryMonthShapeIsPrinted) {
  struct Case {
    long shown;
    int days;
  };
  std::vector<Case> cases = {{20000215, 29}, {20040210, 29}, {19000201, 28}, {20010228, 28}};
  // Months beginning in the last column with 30 and 31 days and in the one before with 31: six
  // week rows.
  for (int y = 2000; y < 2010; ++y)
    for (int m = 1; m <= 12; ++m) {
      QDate first(y, m, 1);
      int col = first.dayOfWeek() % 7;  // Sunday first
      if ((col == 6 && first.daysInMonth() >= 30) || (col == 5 && first.daysInMonth() == 31))
        cases.push_back({y * 10000L + m * 100 + 1, first.daysInMonth()});
    }
  ASSERT_GT(cases.size(), 6u);
  for (const Case& c : cases) AddTask(c.shown / 100 * 100 + c.days, "Last" + std::to_string(c.shown / 100));
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shown));
    ShowMonth(c.shown);
    Command(ID_PRINT_CALD);
    PdfDoc doc = LastJob();
    std::vector<int> days = GridDays(doc);
    std::set<int> distinct(days.begin(), days.end());
    EXPECT_EQ(int(days.size()), c.days);
    EXPECT_EQ(int(distinct.size()), c.days);
    EXPECT_EQ(*distinct.rbegin(), c.days);
    const PdfWord* plan = doc.Find("Last" + std::to_string(c.shown / 100), 1);
    ASSERT_NE(plan, nullptr) << "the last day's plan in its cell";
    EXPECT_LT(plan->yMax, paper.PtY(paper.height / 2));
  }
}

TEST_F(CaldPrint, APageRangePrintsThosePagesWithTheirOwnRows) {
  for (int i = 0; i < 80; ++i) AddTask(20000301 + i % 28, "Plan" + std::to_string(100 + i));
  Open();
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc whole = LastJob();
  ASSERT_GE(whole.pages, 3);
  AfxSetPrintDialogHook([](CPrintDialog* pDlg) {
    pDlg->m_pd.Flags |= PD_PAGENUMS;
    pDlg->m_pd.nFromPage = 2;
    pDlg->m_pd.nToPage = 3;
    return TRUE;
  });
  Command(ID_PRINT_CALD);
  PdfDoc part = LastJob();
  ASSERT_EQ(part.pages, 2);
  EXPECT_EQ(part.Words(1), whole.Words(2));
  EXPECT_EQ(part.Words(2), whole.Words(3));
  // Cancelling the dialog prints nothing.
  AfxSetPrintDialogHook([](CPrintDialog*) { return FALSE; });
  Command(ID_PRINT_CALD);
  EXPECT_EQ(Files().size(), 2u);
}

// Whatever moves the tasks recordset between two pages, the job goes on from its own place.
TEST_F(CaldPrint, TheJobKeepsItsPlaceInThePlanWalk) {
  for (int i = 0; i < 60; ++i) AddTask(20000301 + i % 20, "Plan" + std::to_string(100 + i));
  Open();
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc calm = LastJob();
  ASSERT_GE(calm.pages, 2);
  QTimer meddler;
  meddler.setInterval(0);
  QObject::connect(&meddler, &QTimer::timeout, [this] {
    PlnrRcrd_Set& rs = Doc()->m_PlnrRcrdSet;
    if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveLast();
  });
  meddler.start();
  Command(ID_PRINT_CALD);
  meddler.stop();
  EXPECT_EQ(Pages(LastJob()), Pages(calm));
}

TEST_F(CaldPrint, LongPlanTextsStayInTheirCellsAndRows) {
  std::string big;
  for (int i = 0; big.size() < 10000; ++i) {
    big += "w" + std::to_string(i) + (i % 9 == 8 ? "\r\n" : i % 4 == 3 ? "\t" : " ");
  }
  for (int d : {1, 2, 9, 15, 31}) AddTask(20000300 + d, big);
  std::string word(10000, 'x');  // a single word
  AddTask(20000316, word);
  Open();
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc doc = LastJob();
  ASSERT_GE(doc.pages, 1);
  // Nothing off the printable area, on any page (a glyph cut at the edge counts whole here).
  for (const PdfWord& w : doc.words) {
    EXPECT_GE(w.xMin, paper.PtX(0) - 1) << w.text;
    EXPECT_LE(w.xMax, paper.PtX(paper.width) + 4) << w.text;
    EXPECT_LE(w.yMax, paper.PtY(paper.height) + 1) << w.text;
  }
  // In the grid each plan's words stay in the column of their day: between the day's number
  // and the next column's numbers.
  std::vector<PdfWord> numbers;
  for (const PdfWord& w : doc.WordsOn(1))
    if (w.yMax < paper.PtY(paper.height / 2) && w.text.find_first_not_of("0123456789") == std::string::npos &&
        std::stoi(w.text) <= 31)
      numbers.push_back(w);
  auto dayWord = [&](int d) {
    for (const PdfWord& w : numbers)
      if (w.text == std::to_string(d)) return w;
    return PdfWord();
  };
  // 1 March 2000 is a Wednesday: 1 and 2 share a row, 2 is left of 3.
  PdfWord one = dayWord(1), two = dayWord(2), eight = dayWord(8);
  double colW = two.xMin - one.xMin;
  ASSERT_GT(colW, 10);
  for (const PdfWord& w : doc.WordsOn(1)) {
    if (w.yMin > paper.PtY(paper.height / 2) || w.text.rfind("w", 0) != 0) continue;
    // Plan words of day 1's cell: below 1's number, above 8's row, left of 2's column.
    if (w.xMin >= one.xMin && w.xMin < two.xMin - 1 && w.yMin > one.yMin && w.yMin < eight.yMin) {
      EXPECT_LT(w.xMax, two.xMin) << w.text;
      EXPECT_LT(w.yMax, eight.yMin) << w.text;
    }
  }
  // Each table row is one line: no row's words fall between two rows' dates.
  for (int p = 1; p <= doc.pages; ++p) {
    std::vector<double> dates;
    for (const PdfWord& w : doc.WordsOn(p))
      if (w.text.size() == 10 && w.text[2] == '/' && w.text[5] == '/') dates.push_back(w.yMin);
    for (const PdfWord& w : doc.WordsOn(p)) {
      if (w.yMin < (dates.empty() ? 1e9 : dates.front()) - 1) continue;
      bool onARow = false;
      for (double y : dates) onARow = onARow || std::abs(w.yMin - y) < 2;
      if (w.text != "Page" && w.text != std::to_string(p)) {
        EXPECT_TRUE(onARow) << w.text << " on page " << p;
      }
    }
  }
}

}  // namespace
