// The frame's control bars (the status bar), their share of the frame's client area, and the
// window system's display changes told to the top-level windows.
#include <afxdocview.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

#include "platform/mfc/src/afx_impl.h"

// Places a frame's control bars around its client area, runs the status bar, and posts display
// changes to the top-level windows. AfxRepositionBars asks visible bars for their size, cuts a
// strip for each from the remaining rectangle and gives the rest to one leftover pane. The status
// bar keeps a list of panes, and Layout works out their rectangles afresh from that list and the
// client size, for painting and for invalidation alike. Idle messages offer the panes to command
// handlers through CStatusCmdUI. Create comes before SetIndicators, because it picks the font that
// the pane texts are measured with.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

// ---------------------------------------------------------------------------------------------
// Layout

void AFXAPI AfxRepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver) {
  if (!pParent || !pParent->m_hWnd) return;
  CRect rc;
  ::GetClientRect(pParent->m_hWnd, &rc);
  // Child order decides who gets the corners: an earlier bar takes its strip from the full
  // rectangle, and later bars share what remains.
  for (HWND h = ::GetWindow(pParent->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    UINT id = (UINT)::GetDlgCtrlID(h);
    if (id < nIDFirst || id > nIDLast || id == nIDLeftOver) continue;
    // A child without a permanent CControlBar object is passed over, so plain child windows with
    // an id in the range stay where they are.
    CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
    // This tests the bar's own style bit, so a bar is still placed while its parent is hidden.
    if (!pBar || !(::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) continue;
    DWORD align = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    BOOL horz = !(align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    // Just the thickness across the bar is used from this size; the length comes from the
    // remaining rectangle.
    CSize size = pBar->CalcFixedLayout(TRUE, horz);
    CRect place = rc;
    if (align & CBRS_ALIGN_TOP) {
      place.bottom = std::min(rc.bottom, rc.top + (int)size.cy);
      rc.top = place.bottom;
    } else if (align & CBRS_ALIGN_LEFT) {
      place.right = std::min(rc.right, rc.left + (int)size.cx);
      rc.left = place.right;
    } else if (align & CBRS_ALIGN_RIGHT) {
      place.left = std::max(rc.left, rc.right - (int)size.cx);
      rc.right = place.left;
    } else {
      // Bars with no alignment bit land here too and go to the bottom. With an 800x600 client area
      // and a bar 21 high, place.top is 579, the bar covers 579 to 600 and rc.bottom becomes 579.
      // The max keeps a bar that is too tall from starting above the remaining area.
      place.top = std::max(rc.top, rc.bottom - (int)size.cy);
      rc.bottom = place.top;
    }
    ::SetWindowPos(h, nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The leftover pane is sized last, when rc has lost the strips of all placed bars.
  if (HWND pane = ::GetDlgItem(pParent->m_hWnd, (int)nIDLeftOver))
    ::SetWindowPos(pane, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------------------------
// CControlBar

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() : m_dwStyle(0) {}

// Hands the idle update on to the virtual OnUpdateCmdUI with the parent frame as the target for
// command routing. A hidden bar is skipped, so its state may be stale until the first idle update
// after it is shown.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  CFrameWnd* pTarget = GetParentFrame();
  if (pTarget) OnUpdateCmdUI(pTarget, (BOOL)wParam);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// CStatusBar

namespace {
const int kPaneGap = 2;     // between panes
const int kPaneMargin = 4;  // left and right of a pane's text

// Returns 0 for an indicator that is not tied to a toggle key, which OnUpdateCmdUI takes as
// nothing to show by default.
int KeyOfIndicator(UINT id) {
  switch (id) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
  }
}
}  // namespace

// What an update handler sets on a pane of the status bar.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusBar* m_pBar = nullptr;
  // m_nIndex is not checked here; the loop in OnUpdateCmdUI keeps it within m_panes.
  void Enable(BOOL bOn) override {
    // Set before the early return, so a handler that confirms the present state still counts as
    // having answered and the key's toggle state does not override it.
    m_bEnableChanged = TRUE;
    CStatusBar::Pane& p = m_pBar->m_panes[m_nIndex];
    if (p.bEnabled == bOn) return;
    p.bEnabled = bOn;
    Redraw();
  }
  void SetCheck(int nCheck) override {}
  // Setting a text leaves m_bEnableChanged alone, so a key indicator whose handler sets just the
  // text still follows its key.
  void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText((int)m_nIndex, lpszText); }
  void Redraw() {
    CRect r;
    m_pBar->GetItemRect((int)m_nIndex, &r);
    m_pBar->InvalidateRect(&r);
  }
};

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar() : m_hFont(nullptr), m_cyBar(20) {}

CStatusBar::~CStatusBar() {}

// Sets alignment, font and height before the window exists, because CalcFixedLayout reads m_cyBar
// as soon as the frame lays out its bars.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!pParentWnd) return FALSE;
  m_dwStyle = dwStyle & CBRS_ALIGN_ANY;
  if (!(m_dwStyle & CBRS_ALIGN_ANY)) m_dwStyle = CBRS_ALIGN_BOTTOM;
  // Stock fonts belong to the system, so the destructor has no font to delete.
  m_hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  if (!m_hFont) m_hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
  HDC dc = ::GetDC(nullptr);
  if (dc) {
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    TEXTMETRICA tm{};
    // A font 13 pixels high gives a bar of 21. If the metrics can't be read, the height of 20 from
    // the constructor stays.
    if (::GetTextMetricsA(dc, &tm) && tm.tmHeight > 0) m_cyBar = (int)tm.tmHeight + 8;
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
  }
  LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  // The alignment bits are kept in m_dwStyle and stripped here, so that they are not taken for
  // window style bits. The empty rectangle is enough, as the layout sets the real one.
  if (!CreateEx(0, cls, nullptr, (dwStyle & ~DWORD(CBRS_ALIGN_ANY)) | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  // the frame makes room for the bar now, not at its next change of size
  if (pParentWnd->IsFrameWnd()) static_cast<CFrameWnd*>(pParentWnd)->RecalcLayout();
  return TRUE;
}

// 32767 stands for as long as the parent allows; AfxRepositionBars ignores that side.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) { return bHorz ? CSize(32767, m_cyBar) : CSize(m_cyBar, 32767); }

// Replaces all panes and measures each one's resource string once. That width stays fixed:
// SetPaneText changes the text but not cxText. A null array leaves the bar without panes and
// returns TRUE.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  m_panes.clear();
  BOOL ok = TRUE;
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = dc ? ::SelectObject(dc, m_hFont) : nullptr;
  for (int i = 0; lpIDArray && i < nIDCount; ++i) {
    Pane p{lpIDArray[i], SBPS_NORMAL, 0, CString(), TRUE};
    if (p.nID != ID_SEPARATOR) {
      // A missing string still yields a pane, with empty text and zero text width, so indexes keep
      // matching the caller's array.
      if (!p.strText.LoadString(p.nID)) ok = FALSE;
      SIZE sz{0, 0};
      if (dc && !p.strText.IsEmpty()) ::GetTextExtentPoint32A(dc, p.strText, p.strText.GetLength(), &sz);
      p.cxText = (int)sz.cx;
    }
    // A leading separator becomes the borderless message area that takes up the spare width; a
    // separator further on stays a narrow bordered pane.
    if (i == 0 && p.nID == ID_SEPARATOR) p.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
    m_panes.push_back(p);
  }
  if (dc) {
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
  }
  if (m_hWnd) Invalidate();
  return ok;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].nID : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[(size_t)i].nID == nIDFind) return i;
  return -1;
}

// Fixed panes get their text width plus margins, and stretching panes share the rest equally. With
// a client width of 400, one stretching pane and one with cxText 30, fixed is 38, gaps is 6 and
// rest is 356, so the panes span 2 to 358 and 360 to 398.
void CStatusBar::Layout(std::vector<CRect>& rects) const {
  // Sized even when there is no window, so callers can index rects by pane.
  rects.assign(m_panes.size(), CRect());
  if (!m_hWnd) return;
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  int fixed = 0, stretch = 0;
  for (const Pane& p : m_panes) {
    if (p.nStyle & SBPS_STRETCH) ++stretch;
    else fixed += p.cxText + 2 * kPaneMargin;
  }
  int gaps = kPaneGap * (int)(m_panes.size() + 1);
  // In a bar that is too narrow the stretching panes shrink to nothing, while fixed panes keep
  // their width and may run past the right edge.
  int rest = std::max(0, rc.Width() - fixed - gaps);
  int x = kPaneGap;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const Pane& p = m_panes[i];
    int w = (p.nStyle & SBPS_STRETCH) ? rest / std::max(1, stretch) : p.cxText + 2 * kPaneMargin;
    rects[i] = CRect(x, 2, x + w, rc.bottom - 1);
    x += w + kPaneGap;
  }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  std::vector<CRect> rects;
  Layout(rects);
  *lpRect = nIndex >= 0 && nIndex < (int)rects.size() ? rects[(size_t)nIndex] : CRect();
}

CString CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  Pane& p = m_panes[(size_t)nIndex];
  CString text(lpszNewText ? lpszNewText : "");
  // Handlers set the same text at idle time again and again; leaving early avoids a repaint each
  // time.
  if (p.strText == text) return TRUE;
  p.strText = text;
  if (bUpdate && m_hWnd) {
    CRect r;
    GetItemRect(nIndex, &r);
    InvalidateRect(&r);
  }
  return TRUE;
}

BOOL CStatusBar::IsPaneEnabled(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() && m_panes[(size_t)nIndex].bEnabled;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  nID = 0, nStyle = 0, cxWidth = 0;
  if (nIndex < 0 || nIndex >= GetCount()) return;
  const Pane& p = m_panes[(size_t)nIndex];
  nID = p.nID, nStyle = p.nStyle, cxWidth = p.cxText;
}

// cxWidth is the text width without margins, as Layout adds those. The whole bar is invalidated
// because a new width or style can move the other panes.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Pane& p = m_panes[(size_t)nIndex];
  p.nID = nID, p.nStyle = nStyle, p.cxText = cxWidth;
  if (m_hWnd) Invalidate();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  CStatusCmdUI state;
  state.m_pBar = this;
  state.m_nIndexMax = (UINT)GetCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = m_panes[state.m_nIndex].nID;
    if (state.m_nID == ID_SEPARATOR) continue;
    // Reset for each pane, since one state object serves them all and an answer for one pane must
    // not count for the next.
    state.m_bEnableChanged = FALSE;
    pTarget->OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    // a key indicator nobody updates shows its key's toggle state
    if (!state.m_bEnableChanged)
      if (int vk = KeyOfIndicator(state.m_nID)) state.Enable((::GetKeyState(vk) & 1) != 0);
  }
}

void CStatusBar::OnPaint() {
  CPaintDC dc(this);
  std::vector<CRect> rects;
  Layout(rects);
  HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, m_hFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const Pane& p = m_panes[i];
    CRect r = rects[i];
    // Shadow at the top left and highlight at the bottom right make the pane look sunken.
    if (!(p.nStyle & SBPS_NOBORDERS)) dc.Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // A disabled pane keeps its border but shows no text, which is how an indicator goes blank
    // when its key is off.
    if (!p.bEnabled || p.strText.IsEmpty()) continue;
    CRect t = r;
    // Takes off the same margins that Layout added, so a pane 38 wide leaves 30 for a text
    // measured at 30.
    t.DeflateRect(kPaneMargin, 1);
    dc.DrawText(p.strText, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  ::SelectObject(dc.m_hDC, oldFont);
}

// A new width changes the stretching panes and shifts those after them, so the whole bar is
// repainted.
void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Display changes

namespace {
// Posting lets each window handle the change later from its queue, outside the Qt signal.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK PostDisplayChange(HWND hWnd, LPARAM lParam) {
  ::PostMessageA(hWnd, WM_DISPLAYCHANGE, 32, lParam);
  return TRUE;
}

void WatchScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, qApp, [screen](const QRect& g) {
    // Tested when the signal arrives rather than on connecting, because another screen may have
    // become the primary one since.
    if (screen != QGuiApplication::primaryScreen()) return;
    ::EnumWindows(PostDisplayChange, MAKELPARAM(g.width(), g.height()));
  });
}
}  // namespace

// Connects once per process. A call made before the application object exists does nothing and
// leaves the flag clear, so a later call can still connect.
void AFXAPI AfxWatchDisplayChanges() {
  static bool watching = false;
  if (watching || !qApp) return;
  watching = true;
  for (QScreen* s : QGuiApplication::screens()) WatchScreen(s);
  QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [](QScreen* s) { WatchScreen(s); });
  // A new primary screen may have another size without any geometry change of its own, so its size
  // is posted here too. The pointer is null when no screen is left.
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, [](QScreen* s) {
    if (s) ::EnumWindows(PostDisplayChange, MAKELPARAM(s->geometry().width(), s->geometry().height()));
  });
}
