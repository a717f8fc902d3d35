/*
 * Builds the frame's panes and status bar, then turns menu commands into page switches. Each
 * switch is a hint that SwitchTo broadcasts through the document; no pane is resized here, so the
 * change depends on the views acting on the hint. A new screen resolution takes the same path.
 */
#include "planner/app/MainFrm.h"

#include "planner/app/SplashWnd.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "planner/res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPageFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CPageFrame)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(ID_FRAME_ADBK, OnGoAdBk)
  ON_COMMAND(ID_GO_ADDRESSBOOK, OnGoAdBk)
  ON_COMMAND(ID_FRAME_JRNL, OnGoJrnl)
  ON_COMMAND(ID_GO_JOURNAL, OnGoJrnl)
  ON_COMMAND(ID_FRAME_CALD, OnGoCald)
  ON_COMMAND(ID_GO_CALENDAR, OnGoCald)
  ON_COMMAND(ID_FRAME_PLNR, OnGoPlnr)
  ON_COMMAND(ID_GO_PLANNER, OnGoPlnr)
  ON_COMMAND(ID_FRAME_FIRSTVIEW, OnGoFirstView)
  ON_COMMAND(ID_FRAME_FIRSTVIEW2, OnGoFirstView)
END_MESSAGE_MAP()

namespace {
const UINT indicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};
}  // namespace

CMainFrame::CMainFrame() {}

CMainFrame::~CMainFrame() {}

BOOL CMainFrame::DestroyWindow() { return CPageFrame::DestroyWindow(); }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // as large as the screen; shown maximized once start-up is through
  cs.cx = ::GetSystemMetrics(SM_CXSCREEN);
  cs.cy = ::GetSystemMetrics(SM_CYSCREEN);
  return CPageFrame::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base class must succeed first, as the splash and the status bar both take this window as
  // parent. Returning -1 makes Windows destroy the frame.
  if (CPageFrame::OnCreate(lpCreateStruct) == -1) return -1;
  SplashWnd::ShowSplashScreen(this);
  if (!m_wndStatusBar.Create(this)) return -1;
  m_wndStatusBar.SetIndicators(indicators, sizeof indicators / sizeof indicators[0]);
  return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // AFX_IDW_PANE_FIRST marks the outer splitter as the child the frame lays out over its client
  // area. The inner splitter likewise takes the id of cell (0, 0), which makes it that cell's
  // pane.
  if (!m_wndSplitCols.CreateStatic(this, 1, 3, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  // the views enter the document's view list in this order
  if (!m_wndSplitRows.CreateStatic(&m_wndSplitCols, 3, 1, WS_CHILD | WS_VISIBLE, m_wndSplitCols.IdFromRowCol(0, 0)) ||
      !m_wndSplitRows.CreateView(0, 0, RUNTIME_CLASS(VuskCntlAdBkView), CSize(600, 400), pContext) ||
      !m_wndSplitRows.CreateView(1, 0, RUNTIME_CLASS(VuskCntlJrnlView), CSize(0, 0), pContext) ||
      !m_wndSplitRows.CreateView(2, 0, RUNTIME_CLASS(VuskCntlPlnrView), CSize(0, 0), pContext) ||
      !m_wndSplitCols.CreateView(0, 1, RUNTIME_CLASS(TCaldView), CSize(0, 0), pContext) ||
      !m_wndSplitCols.CreateView(0, 2, RUNTIME_CLASS(TCaldView), CSize(0, 0), pContext)) {
    // Destroying the outer splitter destroys its children too, so the inner splitter and the views
    // made before the failure go with it.
    m_wndSplitCols.DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

LRESULT CMainFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DISPLAYCHANGE) {
    // a new screen resolution: fill the screen again and start over on the calendar
    ShowWindow(SW_SHOWMAXIMIZED);
    SwitchTo(VIEWHINT_CALD);
  }
  // The message still reaches the base class after the switch, which keeps its default handling.
  return CPageFrame::DefWindowProc(message, wParam, lParam);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) { CPageFrame::OnSize(nType, cx, cy); }

void CMainFrame::SwitchTo(LPARAM lHint) {
  // A null sender leaves no view out of the update. Without an active document the switch is
  // silently dropped.
  if (CDocument* pDoc = GetActiveDocument()) pDoc->UpdateAllViews(nullptr, lHint, nullptr);
}

void CMainFrame::OnGoAdBk() { SwitchTo(VIEWHINT_ADBK); }
void CMainFrame::OnGoJrnl() { SwitchTo(VIEWHINT_JRNL); }
void CMainFrame::OnGoCald() { SwitchTo(VIEWHINT_CALD); }
void CMainFrame::OnGoPlnr() { SwitchTo(VIEWHINT_PLNR); }
void CMainFrame::OnGoFirstView() { SwitchTo(VIEWHINT_FIRSTVIEW); }

