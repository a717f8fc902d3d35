// The address book on paper: contact cards in the list's order, two columns of details under
// each name, the heading picture on page 1 and "Page n" at the foot of every page. The list's
// row walk selects each contact in turn; the selection moves the recordset onto it.
#include "planner/views/VuskCntlAdBkView.h"

#include <algorithm>

#include "engine/util/engine_util.h"
#include "imaging.h"
#include "planner/data/PlovDoc.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlPlnrView.h"

int g_nAdBkPrintY = 1;
int g_nAdBkPrintRow = 0;
int g_nAdBkRowCount = 1;

namespace {

const char kFontFile[] = "C:\\Windows\\fonts\\Arial.ttf";
const char kHeading[] = ".\\Elements\\BMPs\\Print\\PrintAddressbook.bmp";

int FontHeight(CDC* pDC) {
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  return tm.tmHeight;
}

// A field as one card line shows it: tabs and stray carriage returns would draw as nothing
// sensible, so they print as blanks.
CString Field(CString str) {
  str.Replace('\t', ' ');
  str.Replace(_T("\r\n"), _T("\n"));
  str.Replace('\r', ' ');
  return str;
}

// Text drawn as the card's format 0 does (top-left, line breaks kept, no wrapping), in a box
// that ends where the card's next field begins, so nothing runs over another line or card.
void DrawField(CDC* pDC, const CString& str, int left, int top, int right, int bottom, int limit) {
  CRect box(left, top, right, std::min(bottom, limit));
  if (box.IsRectEmpty()) return;
  pDC->DrawText(str, &box, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The commands

// The print command on this view (its menu item and toolbar button): an empty book prints a
// page with its heading and its number.
void VuskCntlAdBkView::OnPrintAdBk() { OnFilePrint(); }

// For the other pages: the list reloaded by name; nothing to print says so.
void VuskCntlAdBkView::PrintAdBk() {
  ReloadContactList(NAME);
  if (m_AdBkList.GetProp77() == 0) {
    MessageBox(_T("No entries to print yet"), _T(""), MB_OK);
    return;
  }
  OnFilePrint();
}

// The calendar and the letterheads, printed by the document's calendar view.
void VuskCntlAdBkView::OnPrintCald() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->OnFilePrint();
}
void VuskCntlAdBkView::OnLetterHeadMirt() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadMirt();
}
void VuskCntlAdBkView::OnLetterHeadTelvo() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadTelvo();
}
void VuskCntlAdBkView::OnLetterHeadQrb() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadQRB();
}
void VuskCntlAdBkView::OnLetterHeadGrelk() {
  if (m_pDocu->m_pCaldView) m_pDocu->m_pCaldView->PrintLetterHeadGrelk();
}

// The planner's to-do list, printed by the document's planner view.
void VuskCntlAdBkView::OnPrintPlnr() {
  if (m_pDocu->m_pPlnrView) m_pDocu->m_pPlnrView->PrintPlnr();
}

// ---------------------------------------------------------------------------------------------
// The print overrides

BOOL VuskCntlAdBkView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void VuskCntlAdBkView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveFirst();
  g_nAdBkRowCount = m_AdBkList.GetProp77();
  // Every job starts at the first card, also after one that was cancelled.
  g_nAdBkPrintRow = 0;
  g_nAdBkPrintY = 1;
  m_nRowBeforePrint = GetSelectedRow();
  AddFontFile(kFontFile);
  // A card's height, measured once for the job in its two fonts; the DC keeps its font.
  SelectNewFont(pDC->m_hDC, "Arial", 50, 0, 800, 0, 0);
  int h1 = FontHeight(pDC);
  SelectNewFont(pDC->m_hDC, "Arial", 30, 0, 400, 0, 0);
  int h2 = FontHeight(pDC);
  RestoreOldFont(pDC->m_hDC);
  m_nCardHeight = h1 + 2 * (h1 / 4) + 9 * h2;
  CFormView::OnBeginPrinting(pDC, pInfo);
}

int VuskCntlAdBkView::ContactBlockHeight(CDC* pDC, const CRect& rect) {
  int h = FontHeight(pDC);
  return rect.top + 12 * h + 2 * (h / 4);
}

void VuskCntlAdBkView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  const int h0 = tm.tmHeight, a0 = tm.tmAveCharWidth;
  CRect rect = pInfo->m_rectDraw;
  rect.DeflateRect(2 * h0, 4 * h0, 2 * h0, 4 * h0);
  const int nBlock = ContactBlockHeight(pDC, rect);

  if (pInfo->m_nCurPage == 1) {
    IMGBITMAP bmp;
    ImgFileLoadBitmap(kHeading, &bmp, 0, 1);
    ImgPaintDC(pDC->m_hDC, &bmp, 0, 1, 0, 0, IMG_PAINT_HEADING);
    g_nAdBkPrintY += 7 * h0;
  }

  // A card starts only where it ends above the drawing rectangle's bottom; the first card of a
  // page is printed in any case, so a page too small for one cannot hold the job up.
  BOOL bFirst = TRUE;
  while (g_nAdBkPrintRow < g_nAdBkRowCount && g_nAdBkPrintY <= pInfo->m_rectDraw.bottom - nBlock / 2 &&
         (bFirst || g_nAdBkPrintY + m_nCardHeight <= rect.bottom)) {
    SelectRow(g_nAdBkPrintRow);
    PrintContact(pDC, &g_nAdBkPrintY, &rect);
    g_nAdBkPrintRow++;
    bFirst = FALSE;
  }

  CString strPage;
  strPage.Format(_T("Page %d"), int(pInfo->m_nCurPage));
  if (g_nAdBkPrintRow >= g_nAdBkRowCount) {
    pInfo->m_bContinuePrinting = FALSE;
    pDC->TextOut(rect.right - 8 * a0, pInfo->m_rectDraw.bottom - 2 * h0, strPage);
    g_nAdBkPrintY = 1;
    CFormView::OnPrint(pDC, pInfo);
    g_nAdBkPrintRow = 0;
  } else {
    pDC->TextOut(rect.right - 8 * a0, pInfo->m_rectDraw.bottom - 2 * h0, strPage);
    pInfo->m_bContinuePrinting = TRUE;
    g_nAdBkPrintY = 1;
    CFormView::OnPrint(pDC, pInfo);
  }
}

void VuskCntlAdBkView::PrintContact(CDC* pDC, int* pY, CRect* pRect) {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  const int y = *pY;
  const int left = pRect->left, right = pRect->right, half = pRect->right / 2, bottom = pRect->bottom;

  SelectNewFont(pDC->m_hDC, "Arial", 50, 0, 800, 0, 0);
  const int h1 = FontHeight(pDC);
  CString str;
  str.Format(_T("%s, %s"), (LPCTSTR)Field(rs.m_Last_Name), (LPCTSTR)Field(rs.m_First_Name));
  DrawField(pDC, str, left, y, right, y + h1, bottom);

  const int y1 = y + h1 + h1 / 4;
  pDC->MoveTo(left, y1);
  pDC->LineTo(right, y1);

  const int y2 = y1 + h1 / 4;
  SelectNewFont(pDC->m_hDC, "Arial", 30, 0, 400, 0, 0);
  const int h2 = FontHeight(pDC);
  const int y3 = y2 + 2 * h2;
  const int yEnd = y3 + 7 * h2;  // below the phones' four lines

  str.Format(_T("%s %s"), (LPCTSTR)Field(rs.m_Position), (LPCTSTR)Field(rs.m_Organization));
  DrawField(pDC, str, left, y2, half, y3, bottom);
  DrawField(pDC, Field(rs.m_Street_Address), left, y3, half, y3 + h2, bottom);
  str.Format(_T("%s, %s %s\n%s"), (LPCTSTR)Field(rs.m_City_Name), (LPCTSTR)Field(rs.m_State_Name),
             (LPCTSTR)Field(rs.m_Zip_Code), _T(""));
  DrawField(pDC, str, left, y3 + h2, half, y3 + 3 * h2, bottom);
  str.Format(_T("Home :%s\nWork :%s\nBeep :%s\nCell :%s\n"), (LPCTSTR)Field(rs.m_Phone), (LPCTSTR)Field(rs.m_Work),
             (LPCTSTR)Field(rs.m_Beeper), (LPCTSTR)Field(rs.m_Cellular));
  DrawField(pDC, str, left, y3 + 3 * h2, half, yEnd, bottom);

  str.Format(_T("Notes:\n   %s"), (LPCTSTR)Field(rs.m_Summary));
  DrawField(pDC, str, half, y2, right, y3 + 3 * h2, bottom);
  str.Format(_T("Default Email:  %s"), (LPCTSTR)Field(rs.m_Default_EMail));
  DrawField(pDC, str, half, y3 + 3 * h2, right, yEnd, bottom);

  *pY = y3 + 9 * h2;
  pRect->top = *pY;
}

void VuskCntlAdBkView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveFirst();
  RemoveFontFile(kFontFile);
  // The row highlighted before the job is the one the page's commands act on again.
  g_nAdBkPrintRow = 0;
  g_nAdBkPrintY = 1;
  SelectRow(m_nRowBeforePrint);
  CFormView::OnEndPrinting(pDC, pInfo);
}
