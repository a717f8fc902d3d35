#pragma once
// The planner's main frame: one screen-sized window holding all four pages at once in the
// fixed panes of two nested splitters (address book, journal and planner stacked in column 0,
// two calendar views in columns 1 and 2). A page switch widens one pane to the whole client
// area and shrinks the others to nothing; each page installs its own menu.
#include <afxext.h>

#include "planner/pages/PageFrame.h"

class CMainFrame : public CPageFrame {
 protected:
  CMainFrame();
  DECLARE_DYNCREATE(CMainFrame)

 public:
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  ~CMainFrame() override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  CStatusBar m_wndStatusBar;

  void SwitchTo(LPARAM lHint);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoAdBk();
  afx_msg void OnGoJrnl();
  afx_msg void OnGoCald();
  afx_msg void OnGoPlnr();
  afx_msg void OnGoFirstView();
  DECLARE_MESSAGE_MAP()
};
