#include "planner/views/VuskCntlPlnrView.h"

#include <algorithm>

#include "planner/pages/PageFrame.h"
#include "planner/data/PlovDoc.h"

IMPLEMENT_DYNCREATE(VuskCntlPlnrView, CFormView)

BEGIN_MESSAGE_MAP(VuskCntlPlnrView, CFormView)
  ON_WM_SIZE()
  ON_COMMAND(ID_PLNR_GO_CALD, OnGoCald)
  ON_COMMAND(ID_PLNR_GO_ADBK, OnGoAdBk)
  ON_COMMAND(ID_PLNR_GO_JRNL, OnGoJrnl)
END_MESSAGE_MAP()

VuskCntlPlnrView::VuskCntlPlnrView()
    : CFormView(VuskCntlPlnrView::IDD), m_pDocu(nullptr), m_pFrame(nullptr), m_nMinHeight(666), m_nMinWidth(952) {}

VuskCntlPlnrView::~VuskCntlPlnrView() {}

void VuskCntlPlnrView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }

BOOL VuskCntlPlnrView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  return CFormView::OnScrollBy(sizeScroll, bDoScroll);
}

// Printing decides alone whether another page follows.
void VuskCntlPlnrView::OnPrepareDC(CDC*, CPrintInfo*) {}

void VuskCntlPlnrView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_pDocu = static_cast<CPlovDoc*>(GetDocument());
  if (m_pDocu) m_pDocu->m_pPlnrView = this;
  m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
}

void VuskCntlPlnrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void VuskCntlPlnrView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint != VIEWHINT_PLNR || !m_pFrame) return;
  m_pFrame->SetActiveView(this, TRUE);
  ShowPlnrPane();
  m_pFrame->SetPlnrMenu();
}

void VuskCntlPlnrView::ShowPlnrPane() {
  SetScrollSizes(MM_LOENGLISH, m_pFrame->ShowPage(PAGE_PLNR, CSize(m_nMinWidth, m_nMinHeight)));
}

void VuskCntlPlnrView::OnSize(UINT nType, int cx, int cy) {
  CRect rc;
  GetClientRect(&rc);
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
  CFormView::OnSize(nType, cx, cy);
}

void VuskCntlPlnrView::OnGoCald() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlPlnrView::OnGoAdBk() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void VuskCntlPlnrView::OnGoJrnl() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
