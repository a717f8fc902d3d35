#pragma once
// The address-book page inside the real main frame (tests/support/planner_frame_fixture.h) over
// a test installation with the placeholder media; the page is shown by the frame's own page
// switch. Tests then click its toolbar, tabs and list and answer the dialogs that open.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "planner/views/VuskCntlAdBkView.h"
#include "tests/planner_adbk/adbk_fixture.h"
#include "tests/support/planner_frame_fixture.h"
#include "planner/res/resource.h"

namespace adbktest {

// The toolbar's buttons by number.
enum Button { kRestore = 1, kBackup, kBack, kNext, kDelete, kEdit, kNew, kPassword, kPrint, kSearch, kEmail, kNotes };

// A list row's tab-separated cells.
inline std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

class PageTest : public AdbkTest {
 protected:
  void SetUp() override {
    AdbkTest::SetUp();
    // The pictures, read where the page reads them.
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
  }
  void TearDown() override {
    frame_.Close();
    AdbkTest::TearDown();
  }

  // Makes the frame with all its pages and switches to the address book, whose client area is
  // then width x height pixels.
  void Open(int width = 1024, int height = 768) {
    frame_.Open(ID_FRAME_ADBK, [this] { return View(); }, width, height);
  }
  void Resize(int width, int height) { frame_.Resize(width, height); }
  // The frame's own switch to the address book.
  void ShowPage() { frame_.ShowPage(); }

  CPlovDoc* PageDoc() { return frame_.Doc(); }
  CMainFrame* Frame() { return frame_.Frame(); }
  VuskCntlAdBkView* View() { return frame_.Doc()->m_pAdBkView; }
  CfpList& List() { return View()->m_AdBkList; }
  HWND ListHwnd() { return View()->m_AdBkList.m_hWnd; }

  // The list's rows as the list holds them (the tab-separated texts), in order. The list's
  // current row, which the page relies on, is left as it was.
  std::vector<std::string> ListRows() {
    long current = List().GetProp30();
    std::vector<std::string> rows;
    long n = List().GetProp77();
    for (long i = 0; i < n; ++i) {
      List().SetProp30(i);
      rows.push_back((LPCTSTR)List().GetProp32());
    }
    List().SetProp30(current);
    return rows;
  }
  long Selected() { return List().GetProp78(); }
  // The ID of the contact on which the contacts recordset stands.
  long CurrentId() { return frame_.Doc()->m_AdrsRcrdSet.m_ID; }
  long ItemData(long row) {
    long current = List().GetProp30();
    List().SetProp30(row);
    long data = List().GetProp80();
    List().SetProp30(current);
    return data;
  }

  // A toolbar button's middle, in the toolbar's client coordinates (buttons 1..14).
  static POINT ButtonPoint(int button) {
    static const int kX[14] = {0, 52, 114, 166, 218, 270, 322, 374, 436, 488, 540, 592, 654, 706};
    return POINT{kX[button - 1] + 26, 2 + 27};
  }
  void ClickButton(int button) {
    MouseClick(View()->m_AdBkToolBar.m_hWnd, ButtonPoint(button));
    PumpFor(30);
  }
  // A point inside row i of the list. Rows are measured once from what the list shows with
  // row 0 and then row 1 selected; the selection is put back afterwards.
  POINT RowPoint(long row) {
    if (rowHeight_ == 0) {
      long saved = Selected();
      auto shown = [&](long sel) {
        List().SetProp78(sel);
        PumpFor(20);
        return Grab(ListHwnd());
      };
      QImage none = shown(-1), first = shown(0), second = shown(1);
      auto bandTop = [&](const QImage& img) {
        for (int y = 0; y < img.height() && y < none.height(); ++y)
          for (int x = 0; x < img.width() && x < none.width(); ++x)
            if (img.pixel(x, y) != none.pixel(x, y)) return y;
        return -1;
      };
      int top0 = bandTop(first), top1 = bandTop(second);
      EXPECT_GE(top0, 0) << "the list needs two rows to be measured";
      EXPECT_GT(top1, top0);
      rowTop_ = top0;
      rowHeight_ = std::max(1, top1 - top0);
      List().SetProp78(saved);
      PumpFor(20);
    }
    return POINT{20, rowTop_ + int(row) * rowHeight_ + rowHeight_ / 2};
  }
  void ClickRow(long row) {
    POINT p = RowPoint(row);
    MouseClick(ListHwnd(), p);
    PumpFor(30);
  }
  UINT MenuState(const char* popupText, UINT id) { return frame_.MenuState(popupText, id); }

 private:
  PlannerFrame frame_;
  int rowTop_ = 0, rowHeight_ = 0;
};

}  // namespace adbktest
