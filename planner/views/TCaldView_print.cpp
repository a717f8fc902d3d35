// The calendar on paper: the shown month as a grid with each day's plan on the top half of
// page 1, then the table of the month's plans over as many pages as it needs; and the four
// letterheads, one page each with its picture. Every page ends with "Page n".
#include "planner/views/TCaldView.h"

#include <algorithm>

#include "engine/util/engine_util.h"
#include "imaging.h"
#include "planner/data/PlovDoc.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/VuskCntlPlnrView.h"

int g_nLetterHead = 0;
int g_nPlansInMonth = 1;
int g_nPrintedPlans = 0;
int g_nPrintY = 1;

namespace {

const char kFontFile[] = "C:\\Windows\\fonts\\Arial.ttf";

struct LetterHead {
  int nMode;
  const char* pszPicture;
  BOOL bQuarter;  // placed a quarter of the page in
};
const LetterHead kLetterHeads[] = {
    {TCaldView::LH_TELVO, ".\\Elements\\BMPs\\Print\\Telvo.bmp", FALSE},
    {TCaldView::LH_MIRT, ".\\Elements\\BMPs\\Print\\Mirt.bmp", FALSE},
    {TCaldView::LH_QRB, ".\\Elements\\BMPs\\Print\\QRB.bmp", TRUE},
    {TCaldView::LH_GRELK, ".\\Elements\\BMPs\\Print\\Grelk.bmp", TRUE},
};

CString TwoDigits(int n) {
  CString s;
  s.Format(n < 10 ? _T("0%d") : _T("%d"), n);
  return s;
}

void Metrics(CDC* pDC, int* pHeight, int* pAverage = nullptr, int* pMax = nullptr) {
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  *pHeight = tm.tmHeight;
  if (pAverage) *pAverage = tm.tmAveCharWidth;
  if (pMax) *pMax = tm.tmMaxCharWidth;
}

// A plan's text as one cell shows it: tabs would draw as nothing sensible.
CString CellText(CString str) {
  str.Replace('\t', ' ');
  str.Replace(_T("\r\n"), _T("\n"));
  str.Replace('\r', ' ');
  return str;
}

// The page's number at its bottom right; FALSE ends the job after this page.
void Footer(CDC* pDC, CPrintInfo* pInfo, BOOL bMore, int h, int a) {
  pInfo->m_bContinuePrinting = bMore;
  CString str;
  str.Format(_T("Page %d"), int(pInfo->m_nCurPage));
  pDC->TextOut(pInfo->m_rectDraw.right - 8 * a, pInfo->m_rectDraw.bottom - 2 * h, str);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The commands

void TCaldView::OnPrintAdBk() {
  if (m_pDocu && m_pDocu->m_pAdBkView) m_pDocu->m_pAdBkView->PrintAdBk();
}

void TCaldView::OnPrintPlnr() {
  if (m_pDocu && m_pDocu->m_pPlnrView) m_pDocu->m_pPlnrView->PrintPlnr();
}

void TCaldView::PrintLetterHead(int nMode) {
  g_nLetterHead = nMode;
  OnFilePrint();
  // Printed, cancelled or failed: "Print Calendar" prints the calendar again.
  g_nLetterHead = 0;
}

void TCaldView::PrintLetterHeadTelvo() { PrintLetterHead(LH_TELVO); }
void TCaldView::PrintLetterHeadMirt() { PrintLetterHead(LH_MIRT); }
void TCaldView::PrintLetterHeadQRB() { PrintLetterHead(LH_QRB); }
void TCaldView::PrintLetterHeadGrelk() { PrintLetterHead(LH_GRELK); }

// ---------------------------------------------------------------------------------------------
// The print overrides

// The print dialog; cancelling it prints nothing. The address book and the planner do the same.
BOOL TCaldView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

int TCaldView::CountPlansInMonth(int nYear, int nMonth) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  int nCount = 0;
  for (int d = 1; d <= 32; ++d) {
    CString strFilter;
    strFilter.Format(_T("StartDate = %d%s%s"), nYear, (LPCTSTR)TwoDigits(nMonth), (LPCTSTR)TwoDigits(d));
    for (BOOL bFound = rs.Find(AFX_DAO_FIRST, strFilter); bFound; bFound = rs.Find(AFX_DAO_NEXT, strFilter)) ++nCount;
  }
  return nCount;
}

void TCaldView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pDocu) {
    PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
    if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveFirst();
    g_nPlansInMonth = m_Calendar.GetSafeHwnd() ? CountPlansInMonth(m_Calendar.GetProp30(), m_Calendar.GetProp28()) : 0;
  } else {
    g_nPlansInMonth = 0;
  }
  g_nPrintedPlans = 0;
  RestartPlanWalk();
  m_bPrintPlace = FALSE;
  AddFontFile(kFontFile);
  CFormView::OnBeginPrinting(pDC, pInfo);
}

// One step of the plan walk that keeps the job's own place: whatever moved the tasks recordset
// between two pages (the planner's refresh, a find), the walk goes on from the task it printed
// last.
int TCaldView::NextPlanToPrint() {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (m_bPrintPlace && s_bPlanFindNext) rs.SetBookmark(m_varPrintPlace);
  int nResult = NextPlanOfMonth();
  m_bPrintPlace = nResult == 0;
  if (m_bPrintPlace) m_varPrintPlace = rs.GetBookmark();
  return nResult;
}

void TCaldView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  int h = 0, a = 0;
  Metrics(pDC, &h, &a);
  const CRect& rect = pInfo->m_rectDraw;

  if (g_nLetterHead != 0) {
    pDC->SetMapMode(MM_TEXT);
    for (const LetterHead& lh : kLetterHeads) {
      if (lh.nMode != g_nLetterHead) continue;
      IMGBITMAP bmp;
      ImgFileLoadBitmap(lh.pszPicture, &bmp, 0, 1);
      ImgPaintDC(pDC->m_hDC, &bmp, 0, 1, lh.bQuarter ? rect.right / 4 : 0, 0, IMG_PAINT_LETTERHEAD);
    }
    Footer(pDC, pInfo, FALSE, h, a);
    CFormView::OnPrint(pDC, pInfo);
    return;
  }

  if (pInfo->m_nCurPage == 1) PrintMonthPage(pDC, rect);
  PrintTableHeader(pDC, rect);
  BOOL bFull = TRUE;
  // A row goes on this page only where its text ends above the footer.
  const int nRow = RowHeight(pDC);
  while (g_nPrintY <= rect.bottom - 2 * h && g_nPrintY + 2 * nRow <= rect.bottom - 2 * h) {
    if (!m_pDocu || NextPlanToPrint() == -1) {
      Footer(pDC, pInfo, FALSE, h, a);
      bFull = FALSE;
      break;
    }
    PrintPlanRow(pDC, rect);
    if (++g_nPrintedPlans >= g_nPlansInMonth) {
      Footer(pDC, pInfo, FALSE, h, a);
      bFull = FALSE;
      break;
    }
  }
  if (bFull) {
    Footer(pDC, pInfo, TRUE, h, a);
    g_nPrintY = 1;
  }
  CFormView::OnPrint(pDC, pInfo);
}

void TCaldView::PrintMonthPage(CDC* pDC, const CRect& rect) {
  const CString strDate = m_Calendar.GetProp24();
  const int nMonth = m_Calendar.GetProp28(), nYear = m_Calendar.GetProp30();
  const int nDays = DaysInMonth(nMonth, nYear);
  const int nFirstColumn = m_Calendar.Method1005(strDate.Left(6) + _T("01")) - 1;

  int h = 0, w = 0;
  Metrics(pDC, &h, nullptr, &w);
  // Five week rows, or six for a month whose days would not fit in five.
  const int nRows = std::max(5, (std::max(0, nFirstColumn) + nDays + 6) / 7);
  CRect frame(rect.left + w, rect.top, rect.right - w, rect.bottom / 2);
  const int r = (frame.Height() - 5 * h) / nRows;
  const int c = frame.Width() / 7;
  pDC->Rectangle(&frame);

  SelectNewFont(pDC->m_hDC, "Arial", 50, 0, 800, 0, 0);
  CString str;
  str.Format(_T("%s  %d"), (LPCTSTR)m_Calendar.GetProp53(short(nMonth)), nYear);
  CRect box(frame.left, frame.top + h, frame.right, frame.bottom);
  pDC->DrawText(str, &box, DT_CENTER);

  SelectNewFont(pDC->m_hDC, "Arial", 30, 0, 400, 0, 0);
  for (int i = 1; i <= 7; ++i) {
    CRect cell(frame.left + (i - 1) * c, frame.top + 3 * h, frame.left + i * c, frame.top + 5 * h);
    pDC->Rectangle(&cell);
    pDC->DrawText(m_Calendar.GetProp52(short(i)), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  for (int k = 0; k < nRows; ++k) {
    pDC->MoveTo(frame.left, frame.top + 5 * h + k * r);
    pDC->LineTo(frame.right, frame.top + 5 * h + k * r);
  }
  for (int k = 1; k <= 7; ++k) {
    pDC->MoveTo(frame.left + k * c, frame.top + 5 * h);
    pDC->LineTo(frame.left + k * c, frame.bottom);
  }

  SelectNewFont(pDC->m_hDC, "Arial", 25, 0, 400, 0, 0);
  int nDay = 1;
  for (int j = 0; j < nRows; ++j) {
    const int top = frame.top + 5 * h + j * r;
    const int nLimit = j == nRows - 1 ? std::min(31, nDays) : 7 * (j + 1);
    for (int col = j == 0 ? std::max(0, nFirstColumn) : 0;; ++col) {
      const int left = frame.left + col * c;
      if (left + 2 * w >= frame.right || nDay > nLimit) break;
      str.Format(_T("%d"), nDay);
      CRect number(left, top, left + 2 * w, top + 2 * h);
      pDC->DrawText(str, &number, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (FindPlanOnDate(nYear, nMonth, nDay)) {
        // Wrapped within the day's own cell.
        CRect text(left + w, top + 2 * h, left + c, top + r);
        if (!text.IsRectEmpty()) pDC->DrawText(CellText(m_pDocu->m_PlnrRcrdSet.m_TaskName), &text, DT_WORDBREAK);
      }
      ++nDay;
    }
  }

  if (m_Calendar.GetProp24() != strDate) m_Calendar.SetProp24(strDate);
  g_nPrintY = rect.bottom / 2 + h;
}

void TCaldView::PrintTableHeader(CDC* pDC, const CRect& rect) {
  int h = 0;
  Metrics(pDC, &h);
  const int y = g_nPrintY;
  SelectNewFont(pDC->m_hDC, "Arial", 50, 0, 800, 0, 0);
  CRect date(rect.left, y + 2 * h, rect.right, rect.bottom);
  pDC->DrawText(_T("Due Date"), &date, 0);
  CRect task(rect.left + rect.right / 4, y + 2 * h, rect.right, rect.bottom);
  pDC->DrawText(_T("Task Description"), &task, 0);
  pDC->MoveTo(rect.left, y + 4 * h);
  pDC->LineTo(rect.right, y + 4 * h);
  g_nPrintY = y + 4 * h;
}

int TCaldView::RowHeight(CDC* pDC) {
  // Measured in the row font without leaving it selected: the footer keeps the font it finds.
  HFONT hFont = CreateFont(0, 30, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, _T("Arial"));
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hFont);
  int h = 0;
  Metrics(pDC, &h);
  ::SelectObject(pDC->m_hDC, hOld);
  ::DeleteObject(hFont);
  return h;
}

void TCaldView::PrintPlanRow(CDC* pDC, const CRect& rect) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  SelectNewFont(pDC->m_hDC, "Arial", 30, 0, 400, 0, 0);
  int h = 0;
  Metrics(pDC, &h);
  const int y = g_nPrintY;
  CString strStart;
  strStart.Format(_T("%d"), int(rs.m_StartDate));
  CString str;
  str.Format(_T("%s/%s/%s"), (LPCTSTR)strStart.Mid(4, 2), (LPCTSTR)strStart.Right(2), (LPCTSTR)strStart.Left(4));
  // Each text within its own row.
  CRect date(rect.left, y + h, rect.right / 4, std::min(y + 2 * h, int(rect.bottom)));
  pDC->DrawText(str, &date, 0);
  CRect task(rect.left + rect.right / 4, y + h, rect.right, std::min(y + 2 * h, int(rect.bottom)));
  pDC->DrawText(CellText(rs.m_TaskName), &task, 0);
  g_nPrintY = y + 2 * h;
}

void TCaldView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pDocu) {
    PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
    if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveFirst();
  }
  m_bPrintPlace = FALSE;
  CFormView::OnEndPrinting(pDC, pInfo);
}
