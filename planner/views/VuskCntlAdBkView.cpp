#include "VuskCntlAdBkView.h"

#include <algorithm>

#include "MainFrm.h"
#include "PlovDoc.h"

IMPLEMENT_DYNCREATE(VuskCntlAdBkView, CFormView)

BEGIN_MESSAGE_MAP(VuskCntlAdBkView, CFormView)
  ON_WM_SIZE()
  ON_COMMAND(ID_ADBK_GO_CALD, OnGoCald)
  ON_COMMAND(ID_ADBK_GO_PLNR, OnGoPlnr)
  ON_COMMAND(ID_ADBK_GO_JRNL, OnGoJrnl)
  ON_COMMAND(ID_ADBK_GO_FIRST, OnGoFirstView)
  ON_UPDATE_COMMAND_UI(ID_ADBK_GO_FIRST, OnUpdateGoFirstView)
END_MESSAGE_MAP()

VuskCntlAdBkView::VuskCntlAdBkView()
    : CFormView(VuskCntlAdBkView::IDD), m_pDocu(nullptr), m_pFrame(nullptr), m_nMinHeight(666), m_nMinWidth(952) {}

VuskCntlAdBkView::~VuskCntlAdBkView() {}

void VuskCntlAdBkView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }

// Printing decides alone whether another page follows.
void VuskCntlAdBkView::OnPrepareDC(CDC*, CPrintInfo*) {}

void VuskCntlAdBkView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();  // its hint 0 is not this page's
  m_pDocu = static_cast<CPlovDoc*>(GetDocument());
  if (m_pDocu) m_pDocu->m_pAdBkView = this;
  m_pFrame = static_cast<CMainFrame*>(GetParentFrame());
}

void VuskCntlAdBkView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void VuskCntlAdBkView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint != VIEWHINT_ADBK || !m_pFrame) return;
  ShowAdBkPane();
  m_pFrame->SetAdBkMenu();
}

void VuskCntlAdBkView::ShowAdBkPane() {
  CRect rc;
  m_pFrame->m_wndSplitCols.GetClientRect(&rc);
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  m_pFrame->m_wndSplitCols.SetColumnInfo(1, 0, 0);
  m_pFrame->m_wndSplitCols.SetColumnInfo(2, 0, 0);
  m_pFrame->m_wndSplitCols.SetColumnInfo(0, w, 0);
  m_pFrame->m_wndSplitRows.SetRowInfo(0, h, 0);
  m_pFrame->m_wndSplitRows.SetRowInfo(1, 0, 0);
  m_pFrame->m_wndSplitRows.SetRowInfo(2, 0, 0);
  m_pFrame->m_wndSplitRows.RecalcLayout();
  m_pFrame->m_wndSplitCols.RecalcLayout();
  m_pFrame->SetActiveView(this, TRUE);
}

void VuskCntlAdBkView::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  CRect rc;
  GetClientRect(&rc);
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
}

void VuskCntlAdBkView::OnGoCald() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlAdBkView::OnGoPlnr() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void VuskCntlAdBkView::OnGoJrnl() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void VuskCntlAdBkView::OnGoFirstView() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
void VuskCntlAdBkView::OnUpdateGoFirstView(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
