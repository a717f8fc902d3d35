// The planner on paper: a to-do list from the day the calendar shows, every page under the
// planner's header picture and the two headings, one row per task (its text, its due date),
// "Page n" at the foot. The tasks recordset is the print cursor: between pages it stands on the
// next task to print.
#include "planner/views/VuskCntlPlnrView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/util/engine_util.h"
#include "imaging.h"
#include "planner/data/PlovDoc.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"

int g_nPlnrPrintY = 1;

namespace {

const char kFontFile[] = "C:\\Windows\\fonts\\Arial.ttf";
const char kHeader[] = ".\\Elements\\BMPs\\Print\\PrintPlanner.bmp";

void Metrics(CDC* pDC, int* pHeight, int* pAverage = nullptr) {
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  *pHeight = tm.tmHeight;
  if (pAverage) *pAverage = tm.tmAveCharWidth;
}

// A task's text on its one row: tabs would draw as nothing sensible.
CString RowText(CString str) {
  str.Replace('\t', ' ');
  str.Replace(_T("\r\n"), _T("\n"));
  str.Replace('\r', ' ');
  return str;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The commands

// For the menus of every page: an empty table says so instead.
void VuskCntlPlnrView::PrintPlnr() {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (rs.IsBOF() && rs.IsEOF()) {
    MessageBox(_T("No plans to print"), _T(""), MB_OK);
    return;
  }
  OnFilePrint();
}

void VuskCntlPlnrView::OnPrintAdBk() {
  if (m_pDocu->m_pAdBkView) m_pDocu->m_pAdBkView->PrintAdBk();
}

// The calendar and the letterheads, printed by the document's calendar view.
void VuskCntlPlnrView::OnPrintCald() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->OnFilePrint();
}
void VuskCntlPlnrView::OnLetterHeadMirt() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadMirt();
}
void VuskCntlPlnrView::OnLetterHeadTelvo() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadTelvo();
}
void VuskCntlPlnrView::OnLetterHeadQrb() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadQRB();
}
void VuskCntlPlnrView::OnLetterHeadGrelk() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadGrelk();
}

// ---------------------------------------------------------------------------------------------
// The print overrides

BOOL VuskCntlPlnrView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void VuskCntlPlnrView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveFirst();
  // Every job starts at the top of its first page, also after one that was cancelled.
  g_nPlnrPrintY = 1;
  AddFontFile(kFontFile);
  // A row's height, measured once for the job in the row font; the DC keeps its font.
  SelectNewFont(pDC->m_hDC, "Arial", 30, 0, 400, 0, 0);
  Metrics(pDC, &m_nPrintRowHeight);
  RestoreOldFont(pDC->m_hDC);
  CFormView::OnBeginPrinting(pDC, pInfo);
}

void VuskCntlPlnrView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  int h = 0, a = 0;
  Metrics(pDC, &h, &a);
  CRect rect = pInfo->m_rectDraw;
  rect.DeflateRect(2 * h, 4 * h, 2 * h, 4 * h);
  PrintPageHeader(pDC, &g_nPlnrPrintY, &rect);

  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  BOOL bFull = TRUE, bFirst = TRUE;
  // A row goes on this page only where all of it lies above the drawing rectangle's bottom;
  // the page's first row is printed in any case, so a tiny page cannot hold the job up.
  while (g_nPlnrPrintY <= pInfo->m_rectDraw.bottom - 2 * h &&
         (bFirst || g_nPlnrPrintY + 2 * m_nPrintRowHeight <= rect.bottom)) {
    if (NextPlanToPrint() == -1) {
      bFull = FALSE;
      break;
    }
    PrintPlanRow(pDC, &g_nPlnrPrintY, &rect);
    rs.MoveNext();
    bFirst = FALSE;
  }
  if (bFull && NextPlanToPrint() == -1) bFull = FALSE;  // the page ended with the list

  CString strPage;
  strPage.Format(_T("Page %d"), int(pInfo->m_nCurPage));
  pDC->TextOut(rect.right - 8 * a, pInfo->m_rectDraw.bottom - 2 * h, strPage);
  pInfo->m_bContinuePrinting = bFull;
  g_nPlnrPrintY = 1;
  CFormView::OnPrint(pDC, pInfo);
}

void VuskCntlPlnrView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { CFormView::OnEndPrinting(pDC, pInfo); }

void VuskCntlPlnrView::PrintPageHeader(CDC* pDC, int* pY, CRect* pRect) {
  int h = 0;
  Metrics(pDC, &h);
  pDC->SetMapMode(MM_TEXT);
  IMGBITMAP bmp;
  ImgFileLoadBitmap(kHeader, &bmp, 0, 1);
  ImgPaintDC(pDC->m_hDC, &bmp, 0, 1, 0, 0, IMG_PAINT_HEADING);
  int y = *pY + 7 * h;
  const int x = pRect->right - pRect->right / 4;
  SelectNewFont(pDC->m_hDC, "Arial", 50, 0, 800, 0, 0);
  CRect task(pRect->left, y + 2 * h, x, pRect->bottom);
  pDC->DrawText(_T("Things to do"), &task, 0);
  CRect due(x, y + 2 * h, pRect->right, pRect->bottom);
  pDC->DrawText(_T("Due date"), &due, 0);
  pDC->MoveTo(pRect->left, y + 4 * h);
  pDC->LineTo(pRect->right, y + 4 * h);
  *pY = y + 4 * h;
}

int VuskCntlPlnrView::NextPlanToPrint() {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  const long lShown = m_PlnrCald.GetSafeHwnd() ? std::atol((LPCTSTR)m_PlnrCald.GetProp24()) : 0;
  if ((rs.IsBOF() && rs.IsEOF()) || rs.IsEOF()) return -1;
  for (;;) {
    if (rs.m_StartDate >= lShown) return 1;
    rs.MoveNext();
    if (rs.IsEOF()) return -1;
  }
}

void VuskCntlPlnrView::PrintPlanRow(CDC* pDC, int* pY, CRect* pRect) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  SelectNewFont(pDC->m_hDC, "Arial", 30, 0, 400, 0, 0);
  int h2 = 0;
  Metrics(pDC, &h2);
  const int y = *pY;
  const int x = pRect->right - pRect->right / 4;
  // Each text within its own row.
  const int bottom = std::min(y + 2 * h2, int(pRect->bottom));
  CRect task(pRect->left, y + h2, x, bottom);
  pDC->DrawText(RowText(rs.m_TaskName), &task, 0);
  CString strStart;
  strStart.Format(_T("%d"), int(rs.m_StartDate));
  CString str;
  str.Format(_T("%s/%s/%s"), (LPCTSTR)strStart.Mid(4, 2), (LPCTSTR)strStart.Right(2), (LPCTSTR)strStart.Left(4));
  CRect due(x, y + h2, pRect->right, bottom);
  pDC->DrawText(str, &due, 0);
  *pY = y + 2 * h2;
}
