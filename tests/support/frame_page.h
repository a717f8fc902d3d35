#pragma once
// A page inside the real main frame, made by the planner's document template over a test
// installation with the placeholder media; the page is shown by the frame's own page switch.
// Tests then click its toolbar, tabs and controls and answer the dialogs that open.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "planner/controls/CfpList.h"
#include "planner/res/resource.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "tests/support/plov_fixture.h"

namespace plovtest {

// A list control's rows as the list holds them (the tab-separated texts), in order, and a row's
// item data. The list's current row, which the pages rely on, is left as it was.
inline std::vector<std::string> RowsOf(CfpList& list) {
  long current = list.GetProp30();
  std::vector<std::string> rows;
  long n = list.GetProp77();
  for (long i = 0; i < n; ++i) {
    list.SetProp30(i);
    rows.push_back((LPCTSTR)list.GetProp32());
  }
  list.SetProp30(current);
  return rows;
}
inline long ItemDataOf(CfpList& list, long row) {
  long current = list.GetProp30();
  list.SetProp30(row);
  long data = list.GetProp80();
  list.SetProp30(current);
  return data;
}

// Where a list control shows its rows. They are measured once from what the list shows with
// row 0 and then row 1 selected; the selection is put back afterwards.
class ListGeometry {
 public:
  // A point inside row i (counted from the top row shown), in the list's client coordinates.
  POINT Point(CfpList& list, long row) {
    if (height_ == 0) {
      long saved = list.GetProp78();
      auto shown = [&](long sel) {
        list.SetProp78(sel);
        PumpFor(20);
        return Grab(list.m_hWnd);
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
      top_ = top0;
      height_ = std::max(1, top1 - top0);
      list.SetProp78(saved);
      PumpFor(20);
    }
    return POINT{20, top_ + int(row) * height_ + height_ / 2};
  }

 private:
  int top_ = 0, height_ = 0;
};

class FramePageTest : public PlovTest {
 protected:
  void SetUp() override {
    PlovTest::SetUp();
    // The pictures, read where the pages read them.
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
  }
  void TearDown() override {
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    PumpFor(10);
    frame_ = nullptr;
    delete template_;
    template_ = nullptr;
    theApp.m_pMainWnd = nullptr;
    PlovTest::TearDown();
  }

  // Makes the frame with all its pages and switches to the page with the frame's command
  // showCommand; the page's view (page()) then has a client area of width x height pixels.
  void OpenPage(UINT showCommand, std::function<CWnd*()> page, int width, int height) {
    showCommand_ = showCommand;
    page_ = std::move(page);
    AfxEnableControlContainer();
    SplashWnd::EnableSplashScreen(FALSE);
    template_ = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlovDoc), RUNTIME_CLASS(CMainFrame),
                                       RUNTIME_CLASS(VuskCntlAdBkView));
    doc_ = static_cast<CPlovDoc*>(template_->OpenDocumentFile(nullptr));
    ASSERT_NE(doc_, nullptr);
    frame_ = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    frame_->ShowWindow(SW_SHOWNORMAL);
    Resize(width, height);
  }
  // Sizes the frame so that the page's client area is width x height pixels.
  void Resize(int width, int height) {
    frame_->MoveWindow(0, 0, width + 40, height + 120, TRUE);
    ShowPage();
    for (int i = 0; i < 3; ++i) {  // make up for the frame's own parts
      CRect frameRect, client;
      frame_->GetWindowRect(&frameRect);
      page_()->GetClientRect(&client);
      if (client.Width() == width && client.Height() == height) break;
      frame_->MoveWindow(0, 0, frameRect.Width() + width - client.Width(), frameRect.Height() + height - client.Height(),
                         TRUE);
      ShowPage();
    }
    CRect client;
    page_()->GetClientRect(&client);
    ASSERT_EQ(client.Width(), width);
    ASSERT_EQ(client.Height(), height);
  }
  // The frame's own switch to the page.
  void ShowPage() {
    frame_->SendMessage(WM_COMMAND, showCommand_);
    PumpFor(30);
  }

  CPlovDoc* PageDoc() { return doc_; }
  CMainFrame* Frame() { return frame_; }

  // The state of a menu item once the frame has prepared its popup as it does when it opens.
  UINT MenuState(const char* popupText, UINT id) {
    HMENU bar = ::GetMenu(frame_->m_hWnd);
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
      char buf[128] = {};
      ::GetMenuStringA(bar, (UINT)i, buf, sizeof buf, MF_BYPOSITION);
      if (std::string(buf) == popupText) {
        HMENU popup = ::GetSubMenu(bar, i);
        frame_->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(i, FALSE));
        return ::GetMenuState(popup, id, MF_BYCOMMAND);
      }
    }
    ADD_FAILURE() << "no menu " << popupText;
    return 0;
  }
  // The same for an item of the submenu at a position of that menu.
  UINT SubMenuState(const char* popupText, int position, UINT id) {
    MenuState(popupText, 0);
    HMENU bar = ::GetMenu(frame_->m_hWnd);
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
      char buf[128] = {};
      ::GetMenuStringA(bar, (UINT)i, buf, sizeof buf, MF_BYPOSITION);
      if (std::string(buf) != popupText) continue;
      HMENU sub = ::GetSubMenu(::GetSubMenu(bar, i), position);
      if (!sub) break;
      frame_->SendMessage(WM_INITMENUPOPUP, (WPARAM)sub, MAKELPARAM(position, FALSE));
      return ::GetMenuState(sub, id, MF_BYCOMMAND);
    }
    ADD_FAILURE() << "no submenu " << position << " in " << popupText;
    return 0;
  }

 private:
  CSingleDocTemplate* template_ = nullptr;
  CPlovDoc* doc_ = nullptr;
  CMainFrame* frame_ = nullptr;
  UINT showCommand_ = 0;
  std::function<CWnd*()> page_;
};

}  // namespace plovtest
