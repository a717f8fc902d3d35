// Property sheets in wizard form over the platform's dialog manager: the sheet is a modal
// dialog made from a template built here (the buttons below a page area as large as the
// largest page), each page a child dialog of its own template.
#include <afxprop.h>

#include <algorithm>
#include <cstring>

#include "platform/mfc/src/afx_impl.h"

// Runs a wizard as one modal dialog with a child dialog for each page. DoModal sizes a template
// from the pages and enters the dialog manager; AfxPropSheetDlgProc ties the window to the sheet,
// and OnInitDialog activates the start page. Button commands pass through OnCommand to Move,
// Finish or Cancel, which question the page by WM_NOTIFY; CPropertyPage::OnNotify turns the codes
// into virtual calls. A page's window is made when it is first activated and afterwards only
// hidden. A handler may end the sheet, so m_hWnd and m_bClosing are tested again after such
// questions.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The sheet's layout in its dialog units: margins, the line above the buttons, the buttons.
constexpr int kMargin = 7;
constexpr int kButtonW = 50;
constexpr int kButtonH = 14;
// 7 + 4 + 14 + 7 = 32 units. Layout and MakePage subtract it from the sheet's height to get the
// page area back.
constexpr int kBelowPage = kMargin + 4 + kButtonH + kMargin;  // from the page's bottom down
constexpr int kMinWidth = 4 * kButtonW + 3 * kMargin;

const char kDefaultFace[] = "MS Sans Serif";
constexpr WORD kDefaultPoint = 8;
const char kFinish[] = "Finish";

CPropertySheet* g_pSheetInit = nullptr;  // the sheet whose window is being made

HWND ModalOwner(CWnd* pParentWnd) {
  if (pParentWnd && ::IsWindow(pParentWnd->m_hWnd)) return pParentWnd->m_hWnd;
  CWnd* pMain = AfxGetMainWnd();
  if (pMain && ::IsWindow(pMain->m_hWnd)) return pMain->m_hWnd;
  return nullptr;
}

// Only templates known by number are looked up. For a named one the result is null: BuildTemplate
// then leaves the page out of the sizing and MakePage fails for it.
const WinDialogTemplate* PageTemplate(const CPropertyPage* pPage) {
  if (!pPage || !IS_INTRESOURCE(pPage->m_lpszTemplateName) || !pPage->m_lpszTemplateName) return nullptr;
  return ::WinFindDialog(LOWORD((ULONG_PTR)pPage->m_lpszTemplateName));
}

// Reads the control's own style bits and not IsWindowVisible, which would be false for every
// control while the sheet itself is still hidden, as it is during OnInitDialog.
bool UsableTabStop(HWND h) {
  DWORD style = (DWORD)::GetWindowLongA(h, GWL_STYLE);
  return (style & WS_TABSTOP) && (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool Inside(HWND parent, HWND h) { return h && (h == parent || ::IsChild(parent, h)); }

void FocusItem(HWND h) {
  if (!h) return;
  // An edit control gets its whole text selected, as when the dialog manager tabs into it.
  if (::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageA(h, EM_SETSEL, 0, -1);
  ::SetFocus(h);
}

WinDlgItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
  WinDlgItemTemplate it{};
  it.className = cls;
  it.text = text;
  it.id = id;
  it.style = WS_CHILD | style;
  it.x = (short)x;
  it.y = (short)y;
  it.cx = (short)cx;
  it.cy = (short)cy;
  return it;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CPropertyPage

CPropertyPage::CPropertyPage() : m_bFirstSetActive(TRUE) {}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_bFirstSetActive(TRUE) {
  if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CDialog(lpszTemplateName), m_bFirstSetActive(TRUE) {
  if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

// A named template gives 0, which is also the wizard handlers' answer for the neighbouring page,
// so such a page cannot be a jump target.
UINT CPropertyPage::GetTemplateID() const {
  return IS_INTRESOURCE(m_lpszTemplateName) ? LOWORD((ULONG_PTR)m_lpszTemplateName) : 0;
}

// On later visits the controls are filled from the members again, so values changed while another
// page was active show up.
BOOL CPropertyPage::OnSetActive() {
  // The first time, OnInitDialog has just put the members into the controls.
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

// Reads the controls into the members; when the exchange fails, the sheet stays on this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnReset() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// For Back and Next, 0 goes to the neighbouring page, -1 stays, and any other value is the
// template number of the page to go to.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = (NMHDR*)lParam;
  // Only the sheet, the page's parent, sends these codes; notifications from the page's own
  // controls go on to CDialog.
  if (pNMHDR && m_hWnd && pNMHDR->hwndFrom && pNMHDR->hwndFrom == ::GetParent(m_hWnd)) {
    LRESULT r = 0;
    bool ours = true;
    switch (pNMHDR->code) {
      case PSN_SETACTIVE: r = OnSetActive() ? 0 : -1; break;
      case PSN_KILLACTIVE: r = OnKillActive() ? PSNRET_NOERROR : PSNRET_INVALID; break;
      case PSN_RESET: OnReset(); break;
      // Here and for PSN_WIZFINISH the sense turns round: the handler's TRUE means go ahead, while
      // a nonzero result tells the sheet to stop.
      case PSN_QUERYCANCEL: r = OnQueryCancel() ? FALSE : TRUE; break;
      case PSN_WIZBACK: r = OnWizardBack(); break;
      case PSN_WIZNEXT: r = OnWizardNext(); break;
      case PSN_WIZFINISH: r = OnWizardFinish() ? FALSE : TRUE; break;
      default: ours = false; break;
    }
    if (ours) {
      if (pResult) *pResult = r;
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Left to the sheet, whose own translation joins the page's controls and the sheet's buttons in
// one tab order.
BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }

// ---------------------------------------------------------------------------------------------
// CPropertySheet

CPropertySheet::CPropertySheet()
    : m_pParentWnd(nullptr), m_nStartPage(0), m_nCurPage(-1), m_bWizard(FALSE), m_bClosing(FALSE), m_rcPage{},
      m_tmpl{} {}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
  Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
  Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() {
  // The dialog procedure must not find a sheet that no longer exists.
  if (g_pSheetInit == this) g_pSheetInit = nullptr;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption.Empty();
  if (nIDCaption) m_strCaption.LoadString(nIDCaption);
  m_pParentWnd = pParentWnd;
  m_nStartPage = iSelectPage;
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption = pszCaption ? pszCaption : "";
  m_pParentWnd = pParentWnd;
  m_nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  // Null and repeated pages are ignored, so a page has one index. The sheet keeps the pointer but
  // never deletes the page; it must outlive the sheet's use of it.
  if (pPage && std::find(m_pages.begin(), m_pages.end(), pPage) == m_pages.end()) m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  // Refused while the window is up, since m_nCurPage is an index into this list. An unknown page
  // arrives here as -1 and is ignored too.
  if (m_hWnd || nPage < 0 || nPage >= GetPageCount()) return;
  m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const { return (int)m_pages.size(); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[(size_t)nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  // Before a page has been activated, and again after DoModal has returned, m_nCurPage is -1 and
  // the start page answers instead.
  return GetPage(m_nCurPage >= 0 ? m_nCurPage : (int)m_nStartPage);
}

int CPropertySheet::GetActiveIndex() const { return m_nCurPage >= 0 ? m_nCurPage : (int)m_nStartPage; }

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  // Without a window only the start page is noted; with one, the active page is asked first and
  // may refuse.
  if (!m_hWnd) {
    m_nStartPage = (UINT)nPage;
    return TRUE;
  }
  return (BOOL)::SendMessageA(m_hWnd, PSM_SETCURSEL, (WPARAM)nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT) {
  m_strCaption = lpszText ? lpszText : "";
  if (m_hWnd) ::SetWindowTextA(m_hWnd, m_strCaption);
}

void CPropertySheet::SetWizardMode() { m_bWizard = TRUE; }

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
  // Posted, so a call from OnSetActive takes effect after the sheet has finished changing pages.
  if (m_hWnd) ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText) {
  // Sent and not posted, because the text belongs to the caller and must still exist when it is
  // read.
  if (m_hWnd) ::SendMessageA(m_hWnd, PSM_SETFINISHTEXT, 0, (LPARAM)lpszText);
}

BOOL CPropertySheet::PressButton(int nButton) {
  return m_hWnd ? (BOOL)::SendMessageA(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0) : FALSE;
}

void CPropertySheet::EndDialog(int nEndID) {
  if (!m_hWnd) return;
  // Set before the dialog ends, so messages still on their way change neither the buttons nor the
  // page.
  m_bClosing = TRUE;
  ::EndDialog(m_hWnd, nEndID);
}

// ---- the window

INT_PTR CALLBACK AfxPropSheetDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) {
    // The first message for a window without a CWnd claims the waiting sheet. If none is waiting,
    // WM_INITDIALOG still brings the pointer that DoModal passed.
    CPropertySheet* pSheet = g_pSheetInit;
    if (!pSheet && message == WM_INITDIALOG) pSheet = reinterpret_cast<CPropertySheet*>(lParam);
    if (!pSheet || pSheet->m_hWnd) return FALSE;
    // Cleared before anything else runs, so a window made during the sheet's start is not taken
    // for this sheet.
    g_pSheetInit = nullptr;
    pSheet->SubclassWindow(hWnd);
    pWnd = pSheet;
  }
  if (message != WM_INITDIALOG) return FALSE;
  CPropertySheet* pSheet = DYNAMIC_DOWNCAST(CPropertySheet, pWnd);
  if (!pSheet) return TRUE;
  // An exception is stopped here, before it can unwind through the dialog manager; the user sees
  // the report and DoModal returns -1.
  try {
    return pSheet->OnInitDialog();
  } catch (CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
    ::EndDialog(hWnd, -1);
    return TRUE;
  }
}

void CPropertySheet::BuildTemplate() {
  // The sheet speaks in the first page's font, so pages in that font fit it exactly.
  m_strFace = kDefaultFace;
  WORD point = kDefaultPoint;
  int cx = 0, cy = 0;
  bool fontTaken = false;
  for (CPropertyPage* pPage : m_pages) {
    const WinDialogTemplate* t = PageTemplate(pPage);
    if (!t) continue;
    // The first page that names a font and size decides; later pages add only their size.
    if (!fontTaken && (t->style & DS_SETFONT) && t->faceName && t->pointSize) {
      m_strFace = t->faceName;
      point = t->pointSize;
      fontTaken = true;
    }
    cx = std::max(cx, (int)t->cx);
    cy = std::max(cy, (int)t->cy);
  }
  cx = std::max(cx, kMinWidth);
  cy = std::max(cy, 2 * kButtonH);

  // For a page area 140 units high the line is at 144 and the buttons run from 151 to 165; with
  // the margin the sheet is 172 high, which is 140 + kBelowPage.
  const int lineY = cy + kMargin - 3;
  const int buttonY = cy + kMargin + 4;
  // Placed from the right edge: at the least width of 221, Cancel is at 164, Next at 107 and Back
  // at 57, directly against Next.
  const int cancelX = cx - kMargin - kButtonW;
  const int nextX = cancelX - kMargin - kButtonW;
  const int backX = nextX - kButtonW;
  m_items.clear();
  m_items.push_back(Item("Static", "", -1, WS_VISIBLE | SS_ETCHEDHORZ, 0, lineY, cx, 1));
  m_items.push_back(Item("Button", "< &Back", ID_WIZBACK, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, backX, buttonY,
                         kButtonW, kButtonH));
  m_items.push_back(Item("Button", "&Next >", ID_WIZNEXT, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, nextX, buttonY,
                         kButtonW, kButtonH));
  // Shares Next's place and starts hidden; ApplyButtons shows one of the two at a time.
  m_items.push_back(Item("Button", kFinish, ID_WIZFINISH, WS_TABSTOP | BS_PUSHBUTTON, nextX, buttonY, kButtonW, kButtonH));
  m_items.push_back(Item("Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, cancelX, buttonY,
                         kButtonW, kButtonH));

  m_tmpl = WinDialogTemplate{};
  m_tmpl.ex = TRUE;
  m_tmpl.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Lets the dialog manager look inside the child dialogs when it moves among controls.
  m_tmpl.exStyle = WS_EX_CONTROLPARENT;
  m_tmpl.cx = (short)cx;
  m_tmpl.cy = (short)(cy + kBelowPage);
  m_tmpl.caption = m_strCaption;
  m_tmpl.pointSize = point;
  // The template only points at the face name and the items. Both are members so that they last as
  // long as the window needs them, and m_items must not grow after its data is taken.
  m_tmpl.faceName = m_strFace.c_str();
  m_tmpl.weight = FW_NORMAL;
  m_tmpl.charSet = DEFAULT_CHARSET;
  m_tmpl.items = m_items.data();
  m_tmpl.itemCount = (int)m_items.size();
}

int CPropertySheet::DoModal() {
  // Runs only in wizard mode, with at least one page and no window yet; otherwise the caller gets
  // -1, as for a failure.
  if (!m_bWizard || m_pages.empty() || m_hWnd) return -1;
  BuildTemplate();
  AfxInstallMessageFilter();
  AfxThreadState& st = AfxThread();
  BOOL savedModal = st.bInModalDialog;
  st.bInModalDialog = TRUE;
  // Restored afterwards, so a sheet run while another is starting leaves that one's entry in
  // place.
  CPropertySheet* savedInit = g_pSheetInit;
  g_pSheetInit = this;
  m_nCurPage = -1;
  m_bClosing = FALSE;
  // Returns when EndDialog has been called: ID_WIZFINISH, IDCANCEL, or -1 when no page would open.
  INT_PTR r = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), &m_tmpl, ModalOwner(m_pParentWnd),
                                        AfxPropSheetDlgProc, (LPARAM)this);
  g_pSheetInit = savedInit;
  st.bInModalDialog = savedModal;
  m_nCurPage = -1;
  // the windows are gone; handles the platform let go of without telling us are dropped
  if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
  for (CPropertyPage* pPage : m_pages)
    if (pPage->m_hWnd && !::IsWindow(pPage->m_hWnd)) pPage->Detach();
  return (int)r;
}

void CPropertySheet::Layout() {
  // MapDialogRect turns the units into pixels by the sheet's own font, so this needs the window.
  RECT r{0, 0, m_tmpl.cx, m_tmpl.cy - kBelowPage};
  ::MapDialogRect(m_hWnd, &r);
  m_rcPage = r;
}

BOOL CPropertySheet::OnInitDialog() {
  Layout();
  // Comes before the first page is activated; a finish text set in that page's OnSetActive acts at
  // once and would otherwise be undone here.
  ApplyButtons(PSWIZB_BACK | PSWIZB_NEXT);
  int start = std::min((int)m_nStartPage, GetPageCount() - 1);
  // Starting at 2 of pages 0 to 3, the first call tries 2 and 3, the second 2, 1 and 0, as long as
  // the pages answer -1. If none opens, the sheet closes.
  if (!Activate(start, +1) && !Activate(start, -1)) {
    EndDialog(-1);
    return TRUE;
  }
  // The focus starts on the page, or on the default button when the page takes none.
  HWND page = PageWindow(m_nCurPage);
  HWND first = nullptr;
  for (HWND h = ::GetWindow(page, GW_CHILD); h && !first; h = ::GetWindow(h, GW_HWNDNEXT))
    if (UsableTabStop(h)) first = h;
  if (!first) {
    LRESULT def = ::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0);
    first = ::GetDlgItem(m_hWnd, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDCANCEL);
  }
  FocusItem(first);
  // FALSE tells the dialog manager that the focus is already set.
  return FALSE;
}

HWND CPropertySheet::PageWindow(int nPage) const {
  CPropertyPage* pPage = GetPage(nPage);
  return pPage && pPage->m_hWnd && ::IsWindow(pPage->m_hWnd) ? pPage->m_hWnd : nullptr;
}

BOOL CPropertySheet::MakePage(int nPage) {
  CPropertyPage* pPage = GetPage(nPage);
  if (!pPage) return FALSE;
  // A page's window is made once per run; later visits find it with its controls as they were
  // left.
  if (PageWindow(nPage)) return TRUE;
  const WinDialogTemplate* found = PageTemplate(pPage);
  if (!found) return FALSE;
  // A page is a child of the sheet whatever its template says of frames and captions, and as
  // large as the page area.
  WinDialogTemplate t = *found;
  t.style &= ~DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_VISIBLE | WS_DISABLED |
                    DS_MODALFRAME | DS_CENTER | DS_ABSALIGN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // With WS_VISIBLE removed above, the page stays hidden until Activate shows it.
  t.style |= WS_CHILD | DS_CONTROL;
  t.exStyle = (t.exStyle & ~DWORD(WS_EX_DLGMODALFRAME)) | WS_EX_CONTROLPARENT;
  t.menuId = 0;
  t.x = t.y = 0;
  // Units mean the same size only in the same font. A page in another font keeps its own size here
  // and is fitted in pixels by SetWindowPos below.
  bool sameFont = (t.style & DS_SETFONT) && t.faceName && t.pointSize == m_tmpl.pointSize &&
                  std::strcmp(t.faceName, m_tmpl.faceName) == 0;
  if (sameFont || !(t.style & DS_SETFONT)) {
    t.cx = m_tmpl.cx;
    t.cy = (short)(m_tmpl.cy - kBelowPage);
  }
  pPage->m_pParentWnd = this;
  // OnInitDialog fills the controls during creation; the flag keeps the first OnSetActive from
  // doing it again.
  pPage->m_bFirstSetActive = TRUE;
  AfxThreadState& st = AfxThread();
  CWnd* savedInit = st.pDlgInit;
  st.pDlgInit = pPage;
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), &t, m_hWnd, AfxDlgProc, (LPARAM)pPage);
  st.pDlgInit = savedInit;
  if (!hWnd) {
    if (pPage->m_hWnd && !::IsWindow(pPage->m_hWnd)) pPage->Detach();
    return FALSE;
  }
  if (!pPage->m_hWnd) pPage->SubclassWindow(hWnd);
  ::SetWindowPos(hWnd, nullptr, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                 m_rcPage.bottom - m_rcPage.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

LRESULT CPropertySheet::Notify(CPropertyPage* pPage, UINT nCode) {
  if (!pPage || !pPage->m_hWnd) return 0;
  PSHNOTIFY n{};
  // The sheet as sender is what CPropertyPage::OnNotify recognises. The message is sent, so the
  // page's answer comes back as the result.
  n.hdr.hwndFrom = m_hWnd;
  n.hdr.idFrom = 0;
  n.hdr.code = nCode;
  return ::SendMessageA(pPage->m_hWnd, WM_NOTIFY, 0, (LPARAM)&n);
}

int CPropertySheet::IndexOfTemplate(LRESULT nID) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if ((LRESULT)m_pages[(size_t)i]->GetTemplateID() == nID) return i;
  return -1;
}

// With a direction of +1 or -1, a page that refuses or cannot be made is passed over; with 0 that
// is a failure. Going forward from page 0, if page 1 answers -1 and page 2 answers 0, page 2 is
// shown. On failure m_nCurPage and the visible page are unchanged.
BOOL CPropertySheet::Activate(int nPage, int nDirection) {
  // Every page may send the sheet elsewhere once; a circle of refusals ends after that.
  for (int tries = 0; tries <= 2 * GetPageCount() && nPage >= 0 && nPage < GetPageCount(); ++tries) {
    if (!MakePage(nPage)) {
      if (nDirection == 0) return FALSE;
      nPage += nDirection;
      continue;
    }
    LRESULT r = Notify(m_pages[(size_t)nPage], PSN_SETACTIVE);
    if (!m_hWnd || m_bClosing) return FALSE;
    if (r == 0) {
      HWND shown = PageWindow(nPage);
      HWND old = nPage == m_nCurPage ? nullptr : PageWindow(m_nCurPage);
      ::SetWindowPos(shown, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      // Asked before the old page is hidden, as hiding can move the focus. If the focus was on
      // that page, it goes to the new page's first usable control or the default button.
      bool focusLeaves = old && Inside(old, ::GetFocus());
      if (old) ::ShowWindow(old, SW_HIDE);
      m_nCurPage = nPage;
      if (focusLeaves) {
        HWND first = nullptr;
        for (HWND h = ::GetWindow(shown, GW_CHILD); h && !first; h = ::GetWindow(h, GW_HWNDNEXT))
          if (UsableTabStop(h)) first = h;
        LRESULT def = ::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0);
        FocusItem(first ? first : ::GetDlgItem(m_hWnd, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDCANCEL));
      }
      return TRUE;
    }
    if (r == -1) {
      if (nDirection == 0) return FALSE;
      nPage += nDirection;
      continue;
    }
    // Any other answer is the template number of a page to try instead; an unknown number or the
    // page itself ends the attempt.
    int jump = IndexOfTemplate(r);
    if (jump < 0 || jump == nPage) return FALSE;
    nPage = jump;
  }
  return FALSE;
}

void CPropertySheet::Move(UINT nCode, int nDirection) {
  CPropertyPage* pPage = GetPage(m_nCurPage);
  if (!pPage) return;
  LRESULT r = Notify(pPage, nCode);
  if (r == -1 || !m_hWnd || m_bClosing) return;
  // On page 1, Next with an answer of 0 gives 2; an answer of 130 gives the index of the page
  // whose template is 130. Past either end nothing happens.
  int target = r == 0 ? m_nCurPage + nDirection : IndexOfTemplate(r);
  if (target < 0 || target >= GetPageCount() || target == m_nCurPage) return;
  // The page's data is read and checked only once there is somewhere to go.
  if (Notify(pPage, PSN_KILLACTIVE) != PSNRET_NOERROR || !m_hWnd || m_bClosing) return;
  Activate(target, nDirection);  // when no page takes it, the current one stays
}

void CPropertySheet::Finish() {
  CPropertyPage* pPage = GetPage(m_nCurPage);
  if (!pPage) return;
  // Unlike Move, this sends no PSN_KILLACTIVE, so a page that needs its controls read at the end
  // must do so in OnWizardFinish.
  if (Notify(pPage, PSN_WIZFINISH) != 0 || !m_hWnd || m_bClosing) return;
  EndDialog(ID_WIZFINISH);
}

void CPropertySheet::Cancel() {
  if (CPropertyPage* pPage = GetPage(m_nCurPage))
    if (Notify(pPage, PSN_QUERYCANCEL) != 0 || !m_hWnd || m_bClosing) return;
  // Every page that has a window is told, hidden ones included, but only after the current page
  // has agreed.
  for (CPropertyPage* pPage : m_pages)
    if (pPage->m_hWnd) Notify(pPage, PSN_RESET);
  EndDialog(IDCANCEL);
}

void CPropertySheet::SetDefaultButton(int nID) {
  ::SendMessageA(m_hWnd, DM_SETDEFID, (WPARAM)nID, 0);
  // A button that went away takes the focus with it: it moves to the default button.
  HWND focus = ::GetFocus();
  if (!::IsWindowVisible(m_hWnd) || (Inside(m_hWnd, focus) && ::IsWindowVisible(focus) && ::IsWindowEnabled(focus)))
    return;
  // Focus in a window outside the sheet is left alone; no focus at all also leads to the default
  // button.
  if (focus && !Inside(m_hWnd, focus)) return;
  HWND def = ::GetDlgItem(m_hWnd, nID);
  if (def && ::IsWindowVisible(def) && ::IsWindowEnabled(def)) FocusItem(def);
}

void CPropertySheet::ApplyButtons(DWORD dwFlags) {
  HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK);
  HWND next = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
  HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
  // Finish takes Next's place when either finish flag is set, and the disabled flag wins over the
  // enabled one. Back with Finish makes Finish the default; Back with the disabled Finish makes
  // Back the default; no flags leave Cancel.
  const bool showFinish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  const bool finishOn = (dwFlags & PSWIZB_FINISH) && !(dwFlags & PSWIZB_DISABLEDFINISH);
  ::EnableWindow(back, (dwFlags & PSWIZB_BACK) != 0);
  ::EnableWindow(next, (dwFlags & PSWIZB_NEXT) != 0);
  ::EnableWindow(finish, finishOn);
  ::ShowWindow(back, SW_SHOWNA);
  ::ShowWindow(next, showFinish ? SW_HIDE : SW_SHOWNA);
  ::ShowWindow(finish, showFinish ? SW_SHOWNA : SW_HIDE);
  int def = IDCANCEL;
  if (finishOn)
    def = ID_WIZFINISH;
  else if ((dwFlags & PSWIZB_NEXT) && !showFinish)
    def = ID_WIZNEXT;
  else if (dwFlags & PSWIZB_BACK)
    def = ID_WIZBACK;
  SetDefaultButton(def);
}

void CPropertySheet::ApplyFinishText(LPCTSTR lpszText) {
  HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
  CString text = kFinish;  // a text of NULL puts the usual one back
  // A small value is a string resource number; if it does not load, the usual text stays. Back and
  // Next then stay hidden until ApplyButtons runs again.
  if (lpszText && IS_INTRESOURCE(lpszText)) {
    CString loaded;
    if (loaded.LoadString(LOWORD((ULONG_PTR)lpszText))) text = loaded;
  } else if (lpszText) {
    text = lpszText;
  }
  ::SetWindowTextA(finish, text);
  ::EnableWindow(finish, TRUE);
  ::ShowWindow(finish, SW_SHOWNA);
  ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), SW_HIDE);
  ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), SW_HIDE);
  SetDefaultButton(ID_WIZFINISH);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PSM_SETWIZBUTTONS:
      // A posted request can arrive after the sheet has begun to close and is then dropped.
      if (m_hWnd && !m_bClosing) ApplyButtons((DWORD)lParam);
      return 0;
    case PSM_SETFINISHTEXT:
      if (m_hWnd && !m_bClosing) ApplyFinishText((LPCTSTR)lParam);
      return 0;
    case PSM_PRESSBUTTON: {
      int id = 0;
      switch ((int)wParam) {
        case PSBTN_BACK: id = ID_WIZBACK; break;
        case PSBTN_NEXT: id = ID_WIZNEXT; break;
        case PSBTN_FINISH: id = ID_WIZFINISH; break;
        case PSBTN_CANCEL: id = IDCANCEL; break;
        default: return FALSE;
      }
      // As a click of the button, whether it is shown or not; it comes after the caller is done.
      ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, id));
      return TRUE;
    }
    case PSM_SETCURSEL:
    case PSM_SETCURSELID: {
      int target = message == PSM_SETCURSEL ? (int)wParam : IndexOfTemplate(lParam);
      if (target < 0 || target >= GetPageCount() || m_bClosing) return FALSE;
      if (target == m_nCurPage) return TRUE;
      if (CPropertyPage* pPage = GetPage(m_nCurPage))
        if (Notify(pPage, PSN_KILLACTIVE) != PSNRET_NOERROR) return FALSE;
      // Direction 0: if the chosen page refuses, no neighbour is opened in its stead.
      return Activate(target, 0);
    }
    case PSM_GETCURRENTPAGEHWND:
      return m_bClosing ? 0 : (LRESULT)PageWindow(m_nCurPage);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  // Of the messages that come from a control only clicks count. With lParam 0 the command has no
  // control behind it, as when Esc sends IDCANCEL.
  if (lParam && HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (m_bClosing) return TRUE;
  switch (LOWORD(wParam)) {
    case ID_WIZBACK: Move(PSN_WIZBACK, -1); return TRUE;
    case ID_WIZNEXT: Move(PSN_WIZNEXT, +1); return TRUE;
    case ID_WIZFINISH: Finish(); return TRUE;
    case IDCANCEL: Cancel(); return TRUE;
    default: return FALSE;
  }
}

// ---- the dialog keys: the page's controls and the sheet's buttons are one tab order

BOOL CPropertySheet::TabKey(MSG* pMsg) {
  // Gathered afresh at each key press, because controls and buttons can be shown, hidden or
  // disabled in between. The page's controls come first, then the sheet's buttons.
  std::vector<HWND> order;
  HWND page = PageWindow(m_nCurPage);
  if (page)
    for (HWND h = ::GetWindow(page, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
      if (UsableTabStop(h)) order.push_back(h);
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    bool isPage = false;
    // Page windows are children of the sheet as well and must not count as buttons.
    for (CPropertyPage* p : m_pages) isPage = isPage || p->m_hWnd == h;
    if (!isPage && UsableTabStop(h)) order.push_back(h);
  }
  if (order.empty()) return TRUE;
  HWND focus = ::GetFocus();
  int at = -1;
  // Inside also matches a child of the control, such as the edit field of a combo box.
  for (size_t i = 0; i < order.size(); ++i)
    if (Inside(order[i], focus)) at = (int)i;
  const int n = (int)order.size();
  const bool back = ::GetKeyState(VK_SHIFT) < 0;
  // Wraps at both ends: with five stops, Tab on 4 gives 0, and Shift+Tab on 0 gives (-1 % 5 + 5) %
  // 5 = 4. With the focus on none of them, it starts at the first or the last.
  int next = at < 0 ? (back ? n - 1 : 0) : ((at + (back ? -1 : 1)) % n + n) % n;
  FocusItem(order[(size_t)next]);
  (void)pMsg;
  return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg) return FALSE;
  bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
               (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
  if (!input || !Inside(m_hWnd, pMsg->hwnd)) return FALSE;
  if (pMsg->message == WM_KEYDOWN) {
    // A control that wants Tab for itself keeps it; the key then goes through the ordinary dialog
    // handling below.
    LRESULT code = ::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, (LPARAM)pMsg);
    HWND page = PageWindow(m_nCurPage);
    switch (pMsg->wParam) {
      case VK_TAB:
        if (!(code & (DLGC_WANTTAB | DLGC_WANTMESSAGE))) return TabKey(pMsg);
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // Arrow keys are handled within the page's own dialog, so they move among its controls and
        // not to the sheet's buttons.
        if (page && Inside(page, pMsg->hwnd)) return ::IsDialogMessageA(page, pMsg);
        break;
      default:
        break;
    }
  }
  // The remaining keys and the mouse go to the sheet as the dialog, so Enter and Esc reach its
  // default button and Cancel.
  return ::IsDialogMessageA(m_hWnd, pMsg);
}
