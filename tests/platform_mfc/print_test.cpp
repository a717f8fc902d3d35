// A view's print command: the print dialog step, the page loop with its page numbers and its
// end by m_bContinuePrinting, the one-page default, page ranges, cancelling, a printer that
// cannot start; every job read back from the PDF file the print folder received.
#include <afxext.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/qt_fixture.h"
#include "tests/support/pdf_read.h"
#include "win_settings.h"

using namespace qtest_support;

namespace {

// What the print overrides saw, in order.
std::vector<std::string> g_calls;

// Prints "Item n" for the n-th OnPrint of the job, so a page shows how many pages were laid
// out before it; the job ends after `pages` pages.
class CPagesView : public CView {
 public:
  CPagesView() = default;
  int pages = 3;
  BOOL useDefaultPrepare = FALSE;
  BOOL setMaxPage = FALSE;
  int mapMode = MM_TEXT;
  int printed = 0;
  CRect drawRect;
  std::function<void()> onPage;

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    g_calls.push_back("prepare");
    if (setMaxPage) pInfo->SetMaxPage(pages);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override {
    g_calls.push_back("begin");
    printed = 0;
  }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    if (useDefaultPrepare) CView::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(mapMode);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    g_calls.push_back("print " + std::to_string(pInfo->m_nCurPage));
    drawRect = pInfo->m_rectDraw;
    CString text;
    text.Format("Item%d Page%u", ++printed, pInfo->m_nCurPage);
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, text);
    if (!useDefaultPrepare && !setMaxPage) pInfo->m_bContinuePrinting = (int)pInfo->m_nCurPage < pages;
    if (onPage) onPage();
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { g_calls.push_back("end"); }
};

// The range a person chooses in the dialog; 0 for Cancel.
int g_from = -1, g_to = -1;
BOOL ChooseRange(CPrintDialog* pDlg) {
  if (g_from == 0) return FALSE;
  if (g_from > 0) {
    pDlg->m_pd.Flags |= PD_PAGENUMS;
    pDlg->m_pd.nFromPage = (WORD)g_from;
    pDlg->m_pd.nToPage = (WORD)g_to;
  }
  return TRUE;
}

class PrintLoopTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    g_calls.clear();
    g_from = g_to = -1;
  }
  void TearDown() override {
    AfxSetPrintDialogHook(nullptr);
    QtFixture::TearDown();
  }
  std::vector<std::string> Files() { return PrintedFiles(install()); }
  // The job's pages, each as its words.
  std::vector<std::string> Pages(const std::string& file) {
    PdfDoc doc = ReadPdf(file);
    std::vector<std::string> out;
    for (int p = 1; p <= doc.pages; ++p) out.push_back(doc.Words(p));
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(PrintLoopTest, PagesAreNumberedFromOneUntilTheViewEndsTheJob) {
  CPagesView view;
  view.OnFilePrint();
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_EQ(Files()[0], install().path("prints/print-0001.pdf"));
  EXPECT_EQ(Pages(Files()[0]), (Strings{"Item1 Page1", "Item2 Page2", "Item3 Page3"}));
  EXPECT_EQ(g_calls, (Strings{"prepare", "begin", "print 1", "print 2", "print 3", "end"}));
  // The folder made for the jobs and their files are the owner's alone.
  struct stat st {};
  ASSERT_EQ(stat(install().path("prints").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(Files()[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The next job is the folder's next file.
  view.pages = 1;
  view.OnFilePrint();
  ASSERT_EQ(Files().size(), 2u);
  EXPECT_EQ(Files()[1], install().path("prints/print-0002.pdf"));
  EXPECT_EQ(Pages(Files()[1]), (Strings{"Item1 Page1"}));
}

TEST_F(PrintLoopTest, WithoutALastPageTheDefaultPreparationPrintsOnePage) {
  CPagesView view;
  view.useDefaultPrepare = TRUE;
  view.OnFilePrint();
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_EQ(Pages(Files()[0]), (Strings{"Item1 Page1"}));
  // A last page set in OnPreparePrinting prints them all.
  view.setMaxPage = TRUE;
  view.pages = 4;
  view.OnFilePrint();
  ASSERT_EQ(Files().size(), 2u);
  EXPECT_EQ(Pages(Files()[1]).size(), 4u);
}

TEST_F(PrintLoopTest, CancellingTheDialogPrintsNothing) {
  AfxSetPrintDialogHook(ChooseRange);
  g_from = 0;
  CPagesView view;
  view.OnFilePrint();
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(g_calls, (Strings{"prepare"}));
}

// Pages before the range are laid out, not drawn: page 2 shows the second item.
TEST_F(PrintLoopTest, APageRangePrintsItsPagesWithTheirOwnContent) {
  AfxSetPrintDialogHook(ChooseRange);
  struct Case {
    int from, to, pages;
    Strings printed;
  };
  const Case cases[] = {
      {2, 3, 5, {"Item2 Page2", "Item3 Page3"}},
      {4, 9, 5, {"Item4 Page4", "Item5 Page5"}},  // the job ends before the range does
      {1, 1, 5, {"Item1 Page1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
    for (const std::string& f : Files()) std::remove(f.c_str());
    g_from = c.from;
    g_to = c.to;
    CPagesView view;
    view.pages = c.pages;
    view.OnFilePrint();
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Pages(Files()[0]), c.printed);
  }
  // A range past the document's end prints nothing and leaves no file.
  for (const std::string& f : Files()) std::remove(f.c_str());
  g_from = 7;
  g_to = 8;
  CPagesView view;
  view.pages = 2;
  view.OnFilePrint();
  EXPECT_TRUE(Files().empty());
}

TEST_F(PrintLoopTest, TheDrawingRectangleIsThePrintableAreaInLogicalUnits) {
  CPagesView view;
  view.pages = 1;
  view.mapMode = MM_LOENGLISH;
  view.OnFilePrint();
  ASSERT_EQ(Files().size(), 1u);
  PdfDoc doc = ReadPdf(Files()[0]);
  // Hundredths of an inch with y growing upwards: the printable area from (0, 0) down.
  EXPECT_EQ(view.drawRect.left, 0);
  EXPECT_EQ(view.drawRect.top, 0);
  EXPECT_GT(view.drawRect.right, 700);
  EXPECT_LT(view.drawRect.bottom, -900);
  EXPECT_LE(view.drawRect.right, doc.widthPt * 100 / 72);
}

TEST_F(PrintLoopTest, CancelOnTheStatusWindowDropsTheJob) {
  CPagesView view;
  view.pages = 5;
  bool pressed = false;
  view.onPage = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "Printing")
        for (auto* b : w->findChildren<QPushButton*>())
          if (b->text() == "Cancel" && !pressed) {
            pressed = true;
            b->click();
          }
  };
  view.OnFilePrint();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(g_calls, (Strings{"prepare", "begin", "print 1", "end"}));
}

// The page loop dispatches nothing: a timer of the program (the planner's refresh) that comes
// due while a job runs is dispatched once the job is done.
TEST_F(PrintLoopTest, TheProgramsTimersWaitWhileAJobRuns) {
  static int ticks = 0;
  ticks = 0;
  RegisterLoggingClass("PrintTimerWnd");
  HWND wnd = CreateWindowExA(0, "PrintTimerWnd", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(wnd, nullptr);
  MessageLog::Get().hook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_TIMER) ++ticks;
    return false;
  };
  SetTimer(wnd, 7, 1, nullptr);
  CPagesView view;
  view.pages = 30;
  int duringJob = -1;
  view.onPage = [&] {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3) QCoreApplication::processEvents();  // Qt's timers fire meanwhile
    duringJob = ticks;
  };
  view.OnFilePrint();
  EXPECT_EQ(duringJob, 0);
  PumpFor(30);
  EXPECT_GT(ticks, 0);
  KillTimer(wnd, 7);
  DestroyWindow(wnd);
}

TEST_F(PrintLoopTest, AFolderThatCannotBeWrittenIsReported) {
  install().write("plain", "a file, not a folder");
  setenv("PLOV_PRINT_FOLDER", install().path("plain/prints").c_str(), 1);
  std::string said;
  QTimer timer;
  timer.setInterval(15);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        said = box->text().toStdString();
        box->accept();
      }
  });
  timer.start();
  CPagesView view;
  view.OnFilePrint();
  setenv("PLOV_PRINT_FOLDER", install().path("prints").c_str(), 1);
  EXPECT_EQ(said.rfind("Failed to start print job.", 0), 0u) << said;
  EXPECT_NE(said.find(install().path("plain/prints/print-0001.pdf")), std::string::npos) << said;
  EXPECT_EQ(g_calls, (Strings{"prepare", "begin", "end"}));
}

}  // namespace
