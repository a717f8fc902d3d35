#pragma once
// The real main frame with all its pages, made by the planner's document template over a test
// installation, one page shown by the frame's own page switch. The test program links the
// application's library and has the placeholder pictures linked into its installation.
#include <algorithm>
#include <functional>
#include <string>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "planner/data/PlovDoc.h"
#include "planner/res/resource.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "tests/support/qt_fixture.h"

namespace plovtest {

class PlannerFrame {
 public:
  ~PlannerFrame() { Close(); }

  // Makes the frame and shows the page that the frame's command nShowPage switches to, whose
  // view page() finds; the page's client area is then width x height pixels.
  void Open(UINT nShowPage, std::function<CView*()> page, int width = 1024, int height = 768) {
    showPage_ = nShowPage;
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
    frame_->SendMessage(WM_COMMAND, showPage_);
    qtest_support::PumpFor(30);
  }
  // Destroys the frame and its pages; the document goes with the template.
  void Close() {
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    if (template_) qtest_support::PumpFor(10);
    frame_ = nullptr;
    delete template_;
    template_ = nullptr;
    doc_ = nullptr;
    theApp.m_pMainWnd = nullptr;
  }

  CPlovDoc* Doc() { return doc_; }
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
  // The same for an item of the submenu at that position of the menu.
  UINT SubMenuState(const char* popupText, int position, UINT id) {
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
    ADD_FAILURE() << "no submenu " << position << " of " << popupText;
    return 0;
  }

 private:
  UINT showPage_ = 0;
  std::function<CView*()> page_;
  CSingleDocTemplate* template_ = nullptr;
  CPlovDoc* doc_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

}  // namespace plovtest
