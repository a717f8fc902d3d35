#pragma once
// The planner's printing from the real frame and its pages, over a test installation with the
// placeholder pictures and the clock stopped on 5 March 2000. Jobs go into the installation's
// print folder; tests read them back.
#include <afxdlgs.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/crt/crt_time.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "tests/support/pdf_read.h"
#include "tests/support/planner_fixture.h"
#include "tests/support/planner_frame_fixture.h"

namespace printtest {

using namespace plovtest;

// What the page's printing measures with, taken from a printer DC like the job's.
struct Paper {
  int width = 0, height = 0, offsetX = 0, offsetY = 0, dpi = 0;
  double PtX(int x) const { return (x + offsetX) * 72.0 / dpi; }
  double PtY(int y) const { return (y + offsetY) * 72.0 / dpi; }
  double Pt(int d) const { return d * 72.0 / dpi; }
};

// The height of a font of the printing's (face Arial, height 0) on the job's printer.
inline int FontHeight(int width, int weight) {
  CPrintDialog dlg(FALSE);
  if (!dlg.GetDefaults()) return 0;
  HFONT f = CreateFontA(0, width, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dlg.m_pd.hDC, f);
  TEXTMETRICA tm{};
  GetTextMetricsA(dlg.m_pd.hDC, &tm);
  SelectObject(dlg.m_pd.hDC, old);
  DeleteObject(f);
  return tm.tmHeight;
}

inline Paper MeasurePaper() {
  Paper p;
  CPrintDialog dlg(FALSE);
  if (!dlg.GetDefaults()) return p;
  HDC dc = dlg.m_pd.hDC;
  p.width = GetDeviceCaps(dc, HORZRES);
  p.height = GetDeviceCaps(dc, VERTRES);
  p.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  p.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  p.dpi = GetDeviceCaps(dc, LOGPIXELSY);
  return p;
}

// The box of the ink (pixels darker than light grey) inside a rectangle of a page picture.
struct Ink {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool empty() const { return left < 0; }
};
inline Ink InkIn(const QImage& img, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1, int light = 200) {
  Ink b;
  if (x1 < 0) x1 = img.width();
  if (y1 < 0) y1 = img.height();
  for (int y = std::max(0, y0); y < std::min(y1, img.height()); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, img.width()); ++x)
      if (qGray(img.pixel(x, y)) < light) {
        if (b.left < 0 || x < b.left) b.left = x;
        b.right = std::max(b.right, x);
        if (b.top < 0) b.top = y;
        b.bottom = y;
      }
  return b;
}

class PrintTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
    crt::set_time(crt::local_moment(2000, 3, 5, 9, 30));
    paper = MeasurePaper();
    ASSERT_GT(paper.dpi, 0);
  }
  void TearDown() override {
    frame_.Close();
    crt::set_time_from_system();
    AfxSetPrintDialogHook(nullptr);
    PlannerTest::TearDown();
  }
  // The frame with the calendar page shown (sized by the view the user sees, in the outer
  // splitter's column 1; the one the other pages print through is its twin in column 2).
  void Open() {
    frame_.Open(ID_FRAME_CALD, [this] { return static_cast<CView*>(frame_.Frame()->m_wndSplitCols.GetPane(0, 1)); });
  }
  CPlovDoc* Doc() { return frame_.Doc(); }
  CMainFrame* Frame() { return frame_.Frame(); }
  // The calendar view the other pages print through.
  TCaldView* Cald() { return frame_.Doc()->m_pCaldView; }
  // A command as the frame's menu sends it to the page shown.
  void Command(UINT id) {
    Frame()->SendMessage(WM_COMMAND, id);
    PumpFor(10);
  }

  void AddTask(long startDate, const std::string& name) {
    Exec("INSERT INTO [Tasks] ([StartDate], [TaskName], [StartTime], [EndTime]) VALUES (" + std::to_string(startDate) +
         ", '" + name + "', '0900', '1000')");
  }

  std::vector<std::string> Files() { return PrintedFiles(install()); }
  // The one job printed since the last call.
  PdfDoc LastJob() {
    std::vector<std::string> files = Files();
    EXPECT_EQ(files.size(), seen_ + 1) << "one job expected";
    if (files.size() <= seen_) return PdfDoc();
    seen_ = files.size();
    return ReadPdf(files.back());
  }
  // Every page's words.
  static std::vector<std::string> Pages(const PdfDoc& doc) {
    std::vector<std::string> pages;
    for (int p = 1; p <= doc.pages; ++p) pages.push_back(doc.Words(p));
    return pages;
  }

  // Presses Cancel on the print status window once `pages` pages have been printed.
  class Canceller {
   public:
    explicit Canceller(const std::function<bool()>& when) : when_(when) {
      timer_.setInterval(0);
      QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
      timer_.start();
    }
    bool pressed = false;

   private:
    void Tick() {
      if (pressed || !when_()) return;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Printing")
          for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == "Cancel") {
              pressed = true;
              b->click();
              return;
            }
    }
    std::function<bool()> when_;
    QTimer timer_;
  };

  Paper paper;
  PlannerFrame frame_;

 private:
  size_t seen_ = 0;
};

}  // namespace printtest
