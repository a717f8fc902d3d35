// The planner on paper, printed from the real planner page into the print folder and read back:
// the to-do list from the shown day on under the header on every page, the page numbers, the
// empty table, the jobs after a cancelled one, rows that would not fit and texts that would run
// out of their rows; and the print items that reach the planner and the address book from the
// other's page.
#include <afxwin.h>

#include <QMessageBox>

#include <string>
#include <vector>

#include "planner/views/VuskCntlPlnrView.h"
#include "tests/planner_print/print_fixture.h"

using namespace printtest;

namespace {

class PlnrPrint : public PrintTest {
 protected:
  void OpenPlanner() {
    Open();
    Command(ID_FRAME_PLNR);
    ASSERT_TRUE(Frame()->GetActiveView()->IsKindOf(RUNTIME_CLASS(VuskCntlPlnrView)));
  }
  VuskCntlPlnrView* Plnr() { return Doc()->m_pPlnrView; }
  // The rows printed, page by page, as "text date" (the words between the headings' rule and
  // the footer).
  static std::vector<std::vector<std::string>> Rows(const PdfDoc& doc) {
    std::vector<std::vector<std::string>> pages;
    for (int p = 1; p <= doc.pages; ++p) {
      pages.emplace_back();
      bool inList = false;
      std::string row;
      for (const PdfWord& w : doc.WordsOn(p)) {
        if (w.text == "date" && !inList) {
          inList = true;
          continue;
        }
        if (!inList || w.text == "Page") continue;
        if (w.text.size() == 10 && w.text[2] == '/' && w.text[5] == '/') {
          pages.back().push_back(row.empty() ? w.text : row + " " + w.text);
          row.clear();
        } else if (w.text != std::to_string(p)) {
          row += (row.empty() ? "" : " ") + w.text;
        }
      }
    }
    return pages;
  }
  // Every message box answered, its caption and text kept.
  std::vector<std::string> said;
  QTimer boxes;
  void AnswerBoxes() {
    boxes.setInterval(15);
    QObject::connect(&boxes, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && !box->property("seen").toBool()) {
          box->setProperty("seen", true);
          said.push_back("[" + box->windowTitle().toStdString() + "] " + box->text().toStdString());
          box->accept();
        }
    });
    boxes.start();
  }
};

TEST_F(PlnrPrint, TheListRunsFromTheShownDayInTheTablesOrder) {
  AddTask(20000306, "Later");
  AddTask(20000304, "Yesterday");
  AddTask(20000305, "Today");
  AddTask(20000305, "");  // a task without a text
  AddTask(20010101, "Next year");
  OpenPlanner();
  Plnr()->m_PlnrCald.SetProp24("20000305");
  Command(ID_PRINT_PLNR);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  EXPECT_EQ(Rows(doc)[0], (std::vector<std::string>{"Later 03/06/2000", "Today 03/05/2000", "03/05/2000",
                                                    "Next year 01/01/2001"}));
  EXPECT_NE(doc.pageText[0].find("Things to do"), std::string::npos);
  EXPECT_NE(doc.pageText[0].find("Due date"), std::string::npos);
  EXPECT_NE(doc.pageText[0].find("Page 1"), std::string::npos);
  // The header picture above the headings, at the top of the page.
  const PdfWord* things = doc.Find("Things", 1);
  ASSERT_NE(things, nullptr);
  QImage img = RenderPdfPage(doc.path, 1, 72);
  Ink head = InkIn(img, 0, 0, img.width(), int(things->yMin) - 1);
  ASSERT_FALSE(head.empty());
  EXPECT_LE(head.top, paper.PtY(0) + 5);
}

TEST_F(PlnrPrint, MoreTasksThanAPageContinueUnderANewHeader) {
  const int n = 90;
  for (int i = 0; i < n; ++i) AddTask(20000305 + i % 20, "Task" + std::to_string(100 + i));
  OpenPlanner();
  Command(ID_PRINT_PLNR);
  PdfDoc doc = LastJob();
  ASSERT_GE(doc.pages, 2);
  std::vector<std::string> all;
  auto rows = Rows(doc);
  for (int p = 1; p <= doc.pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    EXPECT_NE(doc.pageText[p - 1].find("Things to do"), std::string::npos);
    EXPECT_NE(doc.pageText[p - 1].find("Page " + std::to_string(p)), std::string::npos);
    EXPECT_FALSE(rows[p - 1].empty());
    all.insert(all.end(), rows[p - 1].begin(), rows[p - 1].end());
    // No row reaches the footer.
    const PdfWord* footer = doc.Find("Page", p);
    ASSERT_NE(footer, nullptr);
    for (const PdfWord& w : doc.WordsOn(p)) {
      if (w.text != "Page" && w.text != std::to_string(p)) {
        EXPECT_LT(w.yMax, footer->yMin) << w.text;
      }
    }
  }
  ASSERT_EQ(all.size(), size_t(n));
  for (int i = 0; i < n; ++i) EXPECT_EQ(all[i].substr(0, 7), "Task" + std::to_string(100 + i));
}

TEST_F(PlnrPrint, AnEmptyTableSaysSoFromTheMenusAndPrintsItsHeaderFromTheToolbar) {
  OpenPlanner();
  AnswerBoxes();
  Command(ID_PRINT_PLNR);
  PumpFor(30);
  EXPECT_EQ(said, (std::vector<std::string>{"[] No plans to print"}));
  EXPECT_TRUE(Files().empty());
  // Toolbar button 6 prints without the test.
  RECT rc;
  ::GetClientRect(Plnr()->m_PlnrToolBar.m_hWnd, &rc);
  Plnr()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  EXPECT_EQ(doc.Words(1), "Things to do Due date Page 1");
}

TEST_F(PlnrPrint, EveryJobStartsAtTheFirstTask) {
  for (int i = 0; i < 90; ++i) AddTask(20000305, "Task" + std::to_string(100 + i));
  OpenPlanner();
  Command(ID_PRINT_PLNR);
  PdfDoc first = LastJob();
  ASSERT_GE(first.pages, 2);
  // Cancelled after its first page.
  {
    Canceller cancel([] { return true; });
    Command(ID_PRINT_PLNR);
    ASSERT_TRUE(cancel.pressed);
  }
  EXPECT_EQ(Files().size(), 1u);
  Command(ID_PRINT_PLNR);
  EXPECT_EQ(Pages(LastJob()), Pages(first));
}

TEST_F(PlnrPrint, LongTextsStayOnTheirRows) {
  std::string big;
  for (int i = 0; big.size() < 10000; ++i) {
    big += "w" + std::to_string(i) + (i % 9 == 8 ? "\r\n" : i % 4 == 3 ? "\t" : " ");
  }
  for (int i = 0; i < 5; ++i) AddTask(20000305 + i, big);
  AddTask(20000310, std::string(10000, 'x'));
  OpenPlanner();
  Command(ID_PRINT_PLNR);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  // A date ends each row's last word (a text cut at the date column touches its date).
  auto endsInDate = [](const std::string& t) {
    return t.size() >= 10 && t[t.size() - 8] == '/' && t[t.size() - 5] == '/';
  };
  std::vector<double> dates;
  double dueLeft = 0;
  for (const PdfWord& w : doc.WordsOn(1)) {
    if (w.text == "Due") dueLeft = w.xMin;
    if (endsInDate(w.text)) dates.push_back(w.yMin);
  }
  ASSERT_EQ(dates.size(), 6u);
  for (const PdfWord& w : doc.WordsOn(1)) {
    if (w.yMin < dates.front() - 1 || w.text == "Page" || w.text == "1") continue;
    bool onARow = false;
    for (double y : dates) onARow = onARow || std::abs(w.yMin - y) < 2;
    EXPECT_TRUE(onARow) << w.text;
    if (!endsInDate(w.text)) {
      EXPECT_LT(w.xMax, dueLeft + 4) << "left of the dates: " << w.text;
    }
  }
}

TEST_F(PlnrPrint, ThePagesPrintEachOther) {
  Exec("INSERT INTO [Address] ([Last Name], [First Name]) VALUES ('Brown', 'Ann')");
  AddTask(20000305, "Today");
  OpenPlanner();
  Command(ID_PRINT_ADBK);
  EXPECT_NE(LastJob().pageText[0].find("Brown, Ann"), std::string::npos);
  Command(ID_FRAME_ADBK);
  Command(ID_PRINT_PLNR);
  EXPECT_EQ(Rows(LastJob())[0], (std::vector<std::string>{"Today 03/05/2000"}));
}

}  // namespace
