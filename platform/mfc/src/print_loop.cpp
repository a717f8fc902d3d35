// A view's print command: the print dialog, then the page loop on the printer DC.
#include <afxext.h>

#include <algorithm>

#include <win_qt.h>

#include "afx_impl.h"

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)),
      m_bDirect(FALSE),
      m_bPreview(FALSE),
      m_bContinuePrinting(TRUE),
      m_nCurPage(1),
      m_nNumPreviewPages(0),
      m_lpUserData(nullptr) {
  SetMinPage(1);
  SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo() {
  if (m_pPD && m_pPD->m_pd.hDC) {
    ::DeleteDC(m_pPD->m_pd.hDC);
    m_pPD->m_pd.hDC = nullptr;
  }
  delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const { return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage(); }
UINT CPrintInfo::GetToPage() const { return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage(); }

// Without a last page the document is taken to have one page.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  if (pInfo) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CPrintDialog* pPD = pInfo->m_pPD;
  pPD->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
  pPD->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
  if (m_hWnd) pPD->m_pd.hwndOwner = m_hWnd;
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    if (!pPD->m_pd.hDC && !pPD->GetDefaults()) return FALSE;
  } else {
    CWinApp* pApp = AfxGetApp();
    int result = pApp ? pApp->DoPrintDialog(pPD) : pPD->DoModal();
    if (result != IDOK) return FALSE;
  }
  return pPD->m_pd.hDC != nullptr;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  if (!OnPreparePrinting(&info)) return;  // cancelled: nothing printed
  HDC hdc = info.m_pPD->m_pd.hDC;
  if (!hdc) return;

  CDC dcPrint;
  dcPrint.Attach(hdc);
  dcPrint.m_bPrinting = TRUE;

  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  if (title.IsEmpty() && AfxGetAppName()) title = AfxGetAppName();
  if (title.IsEmpty()) title = "Document";
  DOCINFO docInfo = {};
  docInfo.cbSize = sizeof docInfo;
  docInfo.lpszDocName = title;

  OnBeginPrinting(&dcPrint, &info);

  // Like the platform, the program takes no input while it prints.
  CWnd* pMain = AfxGetMainWnd();
  BOOL bReenable = pMain && pMain->m_hWnd && pMain->IsWindowEnabled();
  if (bReenable) pMain->EnableWindow(FALSE);

  if (dcPrint.StartDoc(&docInfo) == SP_ERROR) {
    OnEndPrinting(&dcPrint, &info);
    if (bReenable) pMain->EnableWindow(TRUE);
    CString message("Failed to start print job.");
    std::string why = WinPrinterFailure(hdc);
    if (!why.empty()) message += CString("\n\n") + why.c_str();
    dcPrint.Detach();
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    return;
  }

  UINT nFrom = std::max(info.GetFromPage(), info.GetMinPage());
  UINT nTo = std::min(info.GetToPage(), info.GetMaxPage());
  BOOL bError = FALSE, bCancelled = FALSE;
  {
    AfxPrintStatus status(title, pMain);
    // Pages before the range are laid out without a page to draw on, so that each printed
    // page gets the content that is its own. Only the status window's own events run between
    // pages; none of the program's messages are dispatched, so its timers (the planner's
    // refresh among them) wait until the job is done.
    for (info.m_nCurPage = info.GetMinPage(); info.m_nCurPage <= nTo; ++info.m_nCurPage) {
      OnPrepareDC(&dcPrint, &info);
      if (!info.m_bContinuePrinting) break;
      BOOL bDraw = info.m_nCurPage >= nFrom;
      if (bDraw) status.SetPage(info.m_nCurPage);
      info.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
      dcPrint.DPtoLP(&info.m_rectDraw);
      if (bDraw && dcPrint.StartPage() < 0) {
        bError = TRUE;
        break;
      }
      OnPrepareDC(&dcPrint, &info);
      OnPrint(&dcPrint, &info);
      if (bDraw && dcPrint.EndPage() < 0) {
        bError = TRUE;
        break;
      }
      if (status.Cancelled()) {
        bCancelled = TRUE;
        break;
      }
    }
  }

  CString failure;
  if (bError || bCancelled) {
    if (bError) failure = WinPrinterFailure(hdc).c_str();
    dcPrint.AbortDoc();
  } else if (dcPrint.EndDoc() < 0) {
    bError = TRUE;
    failure = WinPrinterFailure(hdc).c_str();
  }
  OnEndPrinting(&dcPrint, &info);
  if (bReenable) pMain->EnableWindow(TRUE);
  dcPrint.Detach();
  if (bError) {
    CString message("The print job could not be completed.");
    if (!failure.IsEmpty()) message += "\n\n" + failure;
    AfxMessageBox(message, MB_ICONEXCLAMATION);
  }
}
