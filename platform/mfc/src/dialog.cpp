// CDialog over the platform's dialog manager: the template comes from the program's resources,
// the dialog window is routed through the dialog's message map.
#include <afxwin.h>

#include "platform/mfc/src/afx_impl.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr), m_lpDialogTemplate(nullptr), m_nIDHelp(0), m_pParentWnd(nullptr), m_bModal(FALSE) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = lpszTemplateName;
  m_pParentWnd = pParentWnd;
  // A template name can be a numeric id packed into the pointer; only then does it double as the
  // help id.
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

// Without this, AfxDlgProc could bind the next dialog window to a destroyed object.
CDialog::~CDialog() {
  AfxThreadState& st = AfxThread();
  if (st.pDlgInit == this) st.pDlgInit = nullptr;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  AfxThreadState& st = AfxThread();
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) {
    CDialog* pDlg = static_cast<CDialog*>(st.pDlgInit);
    if (!pDlg && message == WM_INITDIALOG) pDlg = reinterpret_cast<CDialog*>(lParam);
    if (!pDlg || pDlg->m_hWnd) return FALSE;
    // The object is claimed once; left set, another window reaching AfxDlgProc could be offered
    // the same dialog.
    st.pDlgInit = nullptr;
    // from here on every message of the dialog runs through its message map first
    pDlg->SubclassWindow(hWnd);
    pWnd = pDlg;
  }
  if (message != WM_INITDIALOG) return FALSE;
  CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, pWnd);
  if (!pDlg) return TRUE;
  // OnInitDialog runs with WM_INITDIALOG as the current message; the outer one is put back since
  // this can happen inside another handler.
  MSG saved = st.lastSentMsg;
  st.lastSentMsg.hwnd = hWnd;
  st.lastSentMsg.message = message;
  st.lastSentMsg.wParam = wParam;
  st.lastSentMsg.lParam = lParam;
  // TRUE lets the dialog manager set the initial focus. If OnInitDialog throws, a modal dialog
  // ends with -1, which DoModal returns.
  BOOL result = TRUE;
  try {
    result = pDlg->OnInitDialog();
  } catch (CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
    ::EndDialog(hWnd, -1);
  }
  st.lastSentMsg = saved;
  return result;
}

namespace {
HWND ModalOwner(CWnd* pParentWnd) {
  if (pParentWnd && ::IsWindow(pParentWnd->m_hWnd)) return pParentWnd->m_hWnd;
  CWnd* pMain = AfxGetMainWnd();
  if (pMain && ::IsWindow(pMain->m_hWnd)) return pMain->m_hWnd;
  return nullptr;
}
}  // namespace

// Blocks until the dialog ends and returns the value given to EndDialog. The thread's state is
// saved and restored because a modal dialog can open from within another.
int CDialog::DoModal() {
  AfxInstallMessageFilter();
  AfxThreadState& st = AfxThread();
  CWnd* savedInit = st.pDlgInit;
  st.pDlgInit = this;
  m_bModal = TRUE;
  BOOL savedModal = st.bInModalDialog;
  st.bInModalDialog = TRUE;
  HWND owner = ModalOwner(m_pParentWnd);
  INT_PTR r;
  if (m_lpDialogTemplate)
    r = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), m_lpDialogTemplate, owner, AfxDlgProc, (LPARAM)this);
  else
    r = ::DialogBoxParamA(AfxGetResourceHandle(), m_lpszTemplateName, owner, AfxDlgProc, (LPARAM)this);
  st.pDlgInit = savedInit;
  st.bInModalDialog = savedModal;
  m_bModal = FALSE;
  // the window is gone; a handle the platform let go of without telling us is dropped here
  if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
  return (int)r;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
  m_pParentWnd = pParentWnd;
  AfxThreadState& st = AfxThread();
  CWnd* savedInit = st.pDlgInit;
  st.pDlgInit = this;
  HWND owner = ModalOwner(pParentWnd);
  HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), lpszTemplateName, owner, AfxDlgProc, (LPARAM)this);
  st.pDlgInit = savedInit;
  if (!hWnd) {
    // A leftover handle would make AfxDlgProc refuse this object on the next attempt.
    if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
    return FALSE;
  }
  // Normally AfxDlgProc has bound the window by now; this covers the case where it has not.
  if (!m_hWnd) SubclassWindow(hWnd);
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  AfxThreadState& st = AfxThread();
  CWnd* savedInit = st.pDlgInit;
  st.pDlgInit = this;
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpDialogTemplate, ModalOwner(pParentWnd), AfxDlgProc,
                                           (LPARAM)this);
  st.pDlgInit = savedInit;
  if (!hWnd) return FALSE;
  if (!m_hWnd) SubclassWindow(hWnd);
  return TRUE;
}

void CDialog::EndDialog(int nResult) {
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

// An override should call this to load the controls, and return FALSE if it sets the focus itself.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the failing field keeps the focus
  EndDialog(IDOK);
}

// No UpdateData here, so what was typed is not copied to the members.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
// The last argument 1 marks wParam as a window handle; with 0, as in the two calls above, it picks
// next or previous.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg) return FALSE;
  bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
               (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
  // Other messages stay out of IsDialogMessageA. TRUE from it means the message is handled and
  // must not be dispatched again.
  if (!input) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

// Offers a command to the dialog's own map, then the owner, then the thread, stopping at the first
// that takes it. Only ids with bit 0x8000 set and below 0xF000 travel on: 0x8003 does, IDOK (1)
// does not.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // commands (not control ids) go on to the owner and then the application
  if (((UINT)nCode != CN_COMMAND && (UINT)nCode != CN_UPDATE_COMMAND_UI) || !(nID & 0x8000) || nID >= 0xF000)
    return FALSE;
  if (CWnd* pOwner = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER)))
    if (pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWinThread* pThread = AfxGetThread())
    if (pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}
