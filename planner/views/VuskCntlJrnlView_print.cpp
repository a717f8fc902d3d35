// The journal prints nothing of its own; its print items print the other pages: the address
// book, the calendar, the planner and the letterheads, through the document's views.
#include "planner/views/VuskCntlJrnlView.h"

#include "planner/data/PlovDoc.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/VuskCntlPlnrView.h"

void VuskCntlJrnlView::OnPrintAdBk() {
  if (m_pDoc->m_pAdBkView) m_pDoc->m_pAdBkView->PrintAdBk();
}
void VuskCntlJrnlView::OnPrintCald() {
  if (m_pDoc->m_pCaldView) m_pDoc->m_pCaldView->OnFilePrint();
}
void VuskCntlJrnlView::OnPrintPlnr() {
  if (m_pDoc->m_pPlnrView) m_pDoc->m_pPlnrView->PrintPlnr();
}
void VuskCntlJrnlView::OnLetterHeadMirt() {
  if (m_pDoc->m_pCaldView) m_pDoc->m_pCaldView->PrintLetterHeadMirt();
}
void VuskCntlJrnlView::OnLetterHeadTelvo() {
  if (m_pDoc->m_pCaldView) m_pDoc->m_pCaldView->PrintLetterHeadTelvo();
}
void VuskCntlJrnlView::OnLetterHeadQrb() {
  if (m_pDoc->m_pCaldView) m_pDoc->m_pCaldView->PrintLetterHeadQRB();
}
void VuskCntlJrnlView::OnLetterHeadGrelk() {
  if (m_pDoc->m_pCaldView) m_pDoc->m_pCaldView->PrintLetterHeadGrelk();
}
