// CFormView: a view that is a child dialog made from the program's template by the dialog
// manager, routed through the view's message map.
#include <afxdocview.h>

#include "platform/mfc/src/afx_impl.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

namespace {
CFormView* g_pFormInit = nullptr;  // the form whose dialog window is being made
}

// The dialog procedure of every form: it attaches the window to the form on its first message
// and leaves everything else to the dialog manager's defaults and the view's message map.
INT_PTR CALLBACK AfxFormViewDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (g_pFormInit && !g_pFormInit->m_hWnd && !CWnd::FromHandlePermanent(hWnd)) {
    CFormView* pView = g_pFormInit;
    g_pFormInit = nullptr;
    pView->SubclassWindow(hWnd);
  }
  return FALSE;  // WM_INITDIALOG included: the frame decides where the focus goes
}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
  const WinDialogTemplate* found =
      IS_INTRESOURCE(m_lpszTemplateName) ? WinFindDialog(LOWORD((ULONG_PTR)m_lpszTemplateName)) : nullptr;
  if (!found || !pParentWnd || !pParentWnd->m_hWnd) {
    PostNcDestroy();  // as any view that cannot be made
    return FALSE;
  }
  // A form is a child whatever the template says of frames and captions.
  WinDialogTemplate tmpl = *found;
  tmpl.style &= ~DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_VISIBLE | DS_MODALFRAME |
                       WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  tmpl.style |= WS_CHILD | (dwStyle & WS_BORDER);
  tmpl.exStyle &= ~DWORD(WS_EX_DLGMODALFRAME);
  tmpl.menuId = 0;

  CFormView* saved = g_pFormInit;
  g_pFormInit = this;
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), &tmpl, pParentWnd->m_hWnd, AfxFormViewDlgProc, 0);
  g_pFormInit = saved;
  if (!hWnd) {
    if (m_hWnd) Detach();
    PostNcDestroy();
    return FALSE;
  }
  if (!m_hWnd) SubclassWindow(hWnd);

  // the template's size is what there is to scroll until the view says otherwise
  CRect made;
  GetClientRect(&made);
  SetDlgCtrlID((int)nID);
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  SetScrollSizes(MM_TEXT, made.Size());
  ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | ((dwStyle & WS_VISIBLE) ? SWP_SHOWWINDOW : 0));
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);  // the members take their controls
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
  if (CScrollView::PreTranslateMessage(pMsg)) return TRUE;
  if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  // the frame's accelerators come before the dialog keys, which would take them
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame && pFrame->PreTranslateMessage(pMsg)) return TRUE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}
