#pragma once
// The class library's extensions: common dialogs, scrolling and form views, the frame's bars and splitters.
#include <afxwin.h>
#include <afxdlgs.h>
#include <afxdocview.h>

// One print job as the view's print overrides see it. The page loop runs m_nCurPage from 1
// and stops before a page when m_bContinuePrinting is FALSE (OnPrepareDC's default keeps it TRUE
// for page 1 only unless the view set a last page).
struct CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;       // the dialog and, after it, the printer DC (deleted with the job)
  BOOL m_bDirect;            // no dialog: the application's printer
  BOOL m_bPreview;
  BOOL m_bContinuePrinting;  // FALSE ends the job before the next page
  UINT m_nCurPage;
  UINT m_nNumPreviewPages;
  CString m_strPageDesc;
  LPVOID m_lpUserData;
  CRect m_rectDraw;          // the page's printable area in the DC's logical units

  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The range chosen in the dialog (all pages: min to max).
  UINT GetFromPage() const;
  UINT GetToPage() const;
};
