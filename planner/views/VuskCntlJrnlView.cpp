#include "planner/views/VuskCntlJrnlView.h"

#include <algorithm>

#include "planner/pages/PageFrame.h"
#include "planner/data/PlovDoc.h"

IMPLEMENT_DYNCREATE(VuskCntlJrnlView, CFormView)

BEGIN_MESSAGE_MAP(VuskCntlJrnlView, CFormView)
  ON_WM_SIZE()
  ON_COMMAND(ID_JRNL_GO_CALD, OnGoCald)
  ON_COMMAND(ID_JRNL_GO_ADBK, OnGoAdBk)
  ON_COMMAND(ID_JRNL_GO_PLNR, OnGoPlnr)
END_MESSAGE_MAP()

VuskCntlJrnlView::VuskCntlJrnlView()
    : CFormView(VuskCntlJrnlView::IDD), m_pDoc(nullptr), m_pFrame(nullptr), m_nMinHeight(666), m_nMinWidth(952) {}

VuskCntlJrnlView::~VuskCntlJrnlView() {}

void VuskCntlJrnlView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }

void VuskCntlJrnlView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_pDoc = static_cast<CPlovDoc*>(GetDocument());
  if (m_pDoc) m_pDoc->m_pJrnlView = this;
  m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
}

void VuskCntlJrnlView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void VuskCntlJrnlView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint != VIEWHINT_JRNL || !m_pFrame) return;
  ShowJrnlPane();
  m_pFrame->SetJrnlMenu();
}

void VuskCntlJrnlView::ShowJrnlPane() {
  CSize size = m_pFrame->ShowPage(PAGE_JRNL, CSize(m_nMinWidth, m_nMinHeight));
  m_pFrame->SetActiveView(this, TRUE);
  SetScrollSizes(MM_LOENGLISH, size);
}

void VuskCntlJrnlView::OnSize(UINT nType, int cx, int cy) {
  CRect rc;
  GetClientRect(&rc);
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
  CFormView::OnSize(nType, cx, cy);
}

void VuskCntlJrnlView::OnGoCald() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlJrnlView::OnGoAdBk() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void VuskCntlJrnlView::OnGoPlnr() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
