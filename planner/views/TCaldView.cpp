#include "planner/views/TCaldView.h"

#include <algorithm>

#include "planner/pages/PageFrame.h"
#include "planner/data/PlovDoc.h"

IMPLEMENT_DYNCREATE(TCaldView, CFormView)

BEGIN_MESSAGE_MAP(TCaldView, CFormView)
  ON_WM_SIZE()
  ON_COMMAND(ID_CALD_GO_ADBK, OnGoAdBk)
  ON_COMMAND(ID_CALD_GO_PLNR, OnGoPlnr)
  ON_COMMAND(ID_CALD_GO_JRNL, OnGoJrnl)
  ON_COMMAND(ID_CALD_GO_FIRST, OnGoFirstView)
  ON_UPDATE_COMMAND_UI(ID_CALD_GO_FIRST, OnUpdateGoFirstView)
END_MESSAGE_MAP()

TCaldView::TCaldView()
    : CFormView(TCaldView::IDD), m_pDocu(nullptr), m_pFrame(nullptr), m_nMinHeight(666), m_nMinWidth(952) {}

TCaldView::~TCaldView() {}

void TCaldView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }

LRESULT TCaldView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CFormView::DefWindowProc(message, wParam, lParam);
}

// Printing decides alone whether another page follows.
void TCaldView::OnPrepareDC(CDC*, CPrintInfo*) {}

// The page is made of controls.
void TCaldView::OnDraw(CDC*) {}

void TCaldView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();  // runs the first calendar switch, still without a document
  m_pDocu = static_cast<CPlovDoc*>(GetDocument());
  if (m_pDocu) m_pDocu->m_pCaldView = this;
}

void TCaldView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void TCaldView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint != VIEWHINT_FIRSTVIEW && lHint != VIEWHINT_CALD) return;
  if (!m_pFrame) m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
  if (!m_pFrame) return;
  CSize size = m_pFrame->ShowPage(PAGE_CALD, CSize(m_nMinWidth, m_nMinHeight));
  m_pFrame->SetActiveView(this, TRUE);
  SetScrollSizes(MM_LOENGLISH, size);
  m_pFrame->SetCaldMenu();
}

void TCaldView::OnSize(UINT nType, int cx, int cy) {
  CRect rc;
  GetClientRect(&rc);
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
  CFormView::OnSize(nType, cx, cy);
}

void TCaldView::OnGoAdBk() { GetDocument()->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void TCaldView::OnGoPlnr() { GetDocument()->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void TCaldView::OnGoJrnl() { GetDocument()->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void TCaldView::OnGoFirstView() { GetDocument()->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
void TCaldView::OnUpdateGoFirstView(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
