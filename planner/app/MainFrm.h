#pragma once
// The planner's main frame: one screen-sized window holding all four pages at once in the
// fixed panes of two nested splitters (address book, journal and planner stacked in column 0,
// two calendar views in columns 1 and 2). A page switch widens one pane to the whole client
// area and shrinks the others to nothing; each page installs its own menu.
#include <afxext.h>

#include "FixedSplitterWnd.h"

// The view hints a page switch sends to every view.
enum {
  VIEWHINT_FIRSTVIEW = 0,  // the calendar; also the hint of every view's initial update
  VIEWHINT_CALD = 1,
  VIEWHINT_ADBK = 2,
  VIEWHINT_JRNL = 3,
  VIEWHINT_PLNR = 4,
};

class CMainFrame : public CFrameWnd {
 protected:
  CMainFrame();
  DECLARE_DYNCREATE(CMainFrame)

 public:
  FixedSplitterWnd m_wndSplitCols;  // 1 row x 3 columns, the frame's first pane
  FixedSplitterWnd m_wndSplitRows;  // 3 rows x 1 column, in column 0 of m_wndSplitCols

  // Each page's menu becomes the frame's menu bar.
  void SetJrnlMenu();
  void SetAdBkMenu();
  void SetPlnrMenu();
  void SetCaldMenu();

  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  ~CMainFrame() override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  CStatusBar m_wndStatusBar;

  void SetPageMenu(UINT nIDMenu);
  void SwitchTo(LPARAM lHint);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoAdBk();
  afx_msg void OnGoJrnl();
  afx_msg void OnGoCald();
  afx_msg void OnGoPlnr();
  afx_msg void OnGoFirstView();
  afx_msg void OnFileOpen();
  afx_msg void OnFileSaveAs();
  DECLARE_MESSAGE_MAP()
};
