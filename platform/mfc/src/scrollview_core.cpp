// CScrollView: total sizes in a mapping mode, the window's own scroll bars (Qt scroll bars in
// the window's non-client band) and the scroll position, which moves the content and the
// child windows.
#include <afxdocview.h>
#include <win_qt.h>

#include <QScrollBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// Keeps a scroll position in device pixels and turns bar actions, wheel turns and resizes into
// changes of it. UpdateBars decides which bars the total size needs and pulls the position back
// into range, and PlaceBars then copies range, page and position into the Qt bars. User actions on
// those bars return as scroll messages and run through OnScroll and OnScrollBy to
// ScrollToDevicePosition, which shifts the child windows and repaints. OnPrepareDC applies the
// same position to drawing. Bars appear only after SetScrollSizes has set a nonzero mapping mode.
IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// Logical size to pixels through a screen DC in that mapping mode.
CSize ToDevice(int nMapMode, SIZE size) {
  if (nMapMode == MM_TEXT) return CSize(size);
  HDC hdc = ::GetDC(nullptr);
  // Without a screen DC the size is passed on unconverted.
  if (!hdc) return CSize(size);
  ::SetMapMode(hdc, nMapMode);
  POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
  ::LPtoDP(hdc, pts, 2);
  ::ReleaseDC(nullptr, hdc);
  // The metric modes have an upward y axis, so the difference can be negative and only its
  // magnitude is kept. In MM_LOENGLISH on a 96-dpi screen, a height of 100 maps to -96 and comes
  // back as 96.
  return CSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
}

CSize ToLogical(int nMapMode, SIZE size) {
  // Mode 0 is the state before SetScrollSizes, where positions count as pixels.
  if (nMapMode == MM_TEXT || nMapMode == 0) return CSize(size);
  HDC hdc = ::GetDC(nullptr);
  if (!hdc) return CSize(size);
  ::SetMapMode(hdc, nMapMode);
  POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
  ::DPtoLP(hdc, pts, 2);
  ::ReleaseDC(nullptr, hdc);
  return CSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
}

// When hi is below lo, the result is lo.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// Turns the Qt bars' user actions into the window's WM_HSCROLL / WM_VSCROLL requests.
class CScrollViewBars {
 public:
  static QScrollBar* Make(CScrollView* pView, QWidget* host, Qt::Orientation o) {
    auto* bar = new QScrollBar(o, host);
    bar->setProperty("_win_nonclient", true);  // keeps its own input
    bar->setFocusPolicy(Qt::NoFocus);
    // The handlers capture the window handle and not the view pointer, so they can test whether
    // the window still exists each time a signal arrives.
    HWND hWnd = pView->m_hWnd;
    UINT msg = o == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    // Passing the bar as context object ends the connection when the bar is deleted.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, hWnd, msg](int action) {
      // SB_LINEUP is 0, so "no request" needs a negative marker.
      int code = -1;
      switch (action) {
        // The horizontal codes have the same values as the vertical ones, so one table serves both
        // directions.
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: break;
      }
      if (code < 0 || !::IsWindow(hWnd)) return;
      // Qt has already moved sliderPosition for this action, while value() still holds the old
      // position.
      int pos = bar->sliderPosition();
      ::SendMessageA(hWnd, msg, MAKEWPARAM(code, pos), 0);
      // the view decides where the thumb stands
      if (auto* pView = DYNAMIC_DOWNCAST(CScrollView, CWnd::FromHandlePermanent(hWnd)))
        bar->setSliderPosition(msg == WM_HSCROLL ? pView->m_ptScroll.x : pView->m_ptScroll.y);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, hWnd, msg] {
      if (!::IsWindow(hWnd)) return;
      ::SendMessageA(hWnd, msg, MAKEWPARAM(SB_THUMBPOSITION, bar->sliderPosition()), 0);
      // The first message may destroy the window, so it is tested again. SB_ENDSCROLL itself
      // leaves the position as it is in OnScroll.
      if (::IsWindow(hWnd)) ::SendMessageA(hWnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    });
    return bar;
  }
};

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CScrollView::CScrollView()
    : m_nMapMode(0),
      m_bBarH(FALSE),
      m_bBarV(FALSE),
      m_bInsideUpdate(FALSE),
      m_pBarH(nullptr),
      m_pBarV(nullptr) {}

CScrollView::~CScrollView() { DropBars(); }

// Stores the logical total and device copies of all three sizes. The defaults build on each other,
// so the total must be converted before the page is derived, and the page before the line.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  int oldMode = m_nMapMode;
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  m_totalDev = ToDevice(nMapMode, sizeTotal);
  m_pageDev = ToDevice(nMapMode, sizePage);
  m_lineDev = ToDevice(nMapMode, sizeLine);
  // A zero page becomes a tenth of the total and a zero line a tenth of the page, but at least 1.
  // A total of 1000 gives 100 and 10; a total of 50 gives 5 and 1.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = std::max(1, (int)(m_pageDev.cx / 10));
  if (m_lineDev.cy == 0) m_lineDev.cy = std::max(1, (int)(m_pageDev.cy / 10));
  // Before the window exists the sizes are only stored; its first WM_SIZE puts them to use through
  // OnSize.
  if (m_hWnd) {
    UpdateBars();
    // A new mode changes the scale of the drawing even if the position stays the same.
    if (oldMode != nMapMode) Invalidate(TRUE);
  }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const { return m_ptScroll; }

CPoint CScrollView::GetScrollPosition() const {
  CSize s = ToLogical(m_nMapMode, CSize(m_ptScroll.x, m_ptScroll.y));
  return CPoint(s.cx, s.cy);
}

void CScrollView::ScrollToPosition(POINT pt) {
  // The sign is dropped, so in a mode with an upward y axis -200 and 200 name the same place.
  CSize d = ToDevice(m_nMapMode ? m_nMapMode : MM_TEXT, CSize(std::abs(pt.x), std::abs(pt.y)));
  CPoint dev(d.cx, d.cy);
  int maxX = 0, maxY = 0;
  GetScrollRange(SB_HORZ, nullptr, &maxX);
  GetScrollRange(SB_VERT, nullptr, &maxY);
  dev.x = Clamp(dev.x, 0, maxX);
  dev.y = Clamp(dev.y, 0, maxY);
  ScrollToDevicePosition(dev);
}

// The range is worked out from the current client size on each call and is not stored, so it
// follows a resize at once.
void CScrollView::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  if (lpMinPos) *lpMinPos = 0;
  if (!lpMaxPos) return;
  *lpMaxPos = 0;
  if (!m_hWnd) return;
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  // A total of 1000 in a client width of 300 gives 700. A direction without a bar keeps 0, which
  // pins its position to the start.
  if (nBar == SB_HORZ && m_bBarH) *lpMaxPos = std::max(0, (int)(m_totalDev.cx - rc.Width()));
  if (nBar == SB_VERT && m_bBarV) *lpMaxPos = std::max(0, (int)(m_totalDev.cy - rc.Height()));
}

int CScrollView::GetScrollPos(int nBar) const { return nBar == SB_HORZ ? m_ptScroll.x : nBar == SB_VERT ? m_ptScroll.y : 0; }

// Changes the stored position and, on request, the thumb. Content and child windows stay where
// they are, unlike with ScrollToDevicePosition.
int CScrollView::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  int maxPos = 0;
  GetScrollRange(nBar, nullptr, &maxPos);
  int old = GetScrollPos(nBar);
  nPos = Clamp(nPos, 0, maxPos);
  if (nBar == SB_HORZ) m_ptScroll.x = nPos;
  else if (nBar == SB_VERT) m_ptScroll.y = nPos;
  else return 0;
  if (bRedraw) PlaceBars();
  return old;
}

BOOL CScrollView::IsScrollBarShown(int nBar) const {
  if (nBar == SB_HORZ) return m_bBarH;
  if (nBar == SB_VERT) return m_bBarV;
  // Other values, such as SB_BOTH, ask whether both bars are there.
  return m_bBarH && m_bBarV;
}

// Takes the position as given; the callers here clamp it to the range first.
void CScrollView::ScrollToDevicePosition(POINT ptDev) {
  // Old minus new gives the shift of the content: going from 0 to 50 moves the children by -50.
  int dx = m_ptScroll.x - ptDev.x, dy = m_ptScroll.y - ptDev.y;
  m_ptScroll = ptDev;
  if (m_hWnd && (dx || dy)) {
    // the content moves: the children with it
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
      RECT r;
      ::GetWindowRect(h, &r);
      POINT tl{r.left, r.top};
      ::ScreenToClient(m_hWnd, &tl);
      ::SetWindowPos(h, nullptr, tl.x + dx, tl.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate(TRUE);
  }
  // Also runs when nothing moved, so range and thumb are brought up to date either way.
  PlaceBars();
}

// The low byte of nScrollCode is the horizontal request and the high byte the vertical one. A byte
// that is no scroll code, such as 0xff, leaves its direction alone.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  CRect rc;
  GetClientRect(&rc);
  int x = m_ptScroll.x, y = m_ptScroll.y;
  // The result may lie outside the range, since OnScrollBy clamps it.
  auto step = [](BYTE code, int cur, int page, int line, int pos, int maxPos) {
    switch (code) {
      case SB_TOP: return 0;
      case SB_BOTTOM: return maxPos;
      case SB_LINEUP: return cur - line;
      case SB_LINEDOWN: return cur + line;
      case SB_PAGEUP: return cur - page;
      case SB_PAGEDOWN: return cur + page;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: return pos;
      default: return cur;
    }
  };
  int maxX = 0, maxY = 0;
  GetScrollRange(SB_HORZ, nullptr, &maxX);
  GetScrollRange(SB_VERT, nullptr, &maxY);
  x = step(LOBYTE(nScrollCode), x, m_pageDev.cx, m_lineDev.cx, (int)nPos, maxX);
  y = step(HIBYTE(nScrollCode), y, m_pageDev.cy, m_lineDev.cy, (int)nPos, maxY);
  return OnScrollBy(CSize(x - m_ptScroll.x, y - m_ptScroll.y), bDoScroll);
}

// Returns whether the position can change. With bDoScroll FALSE it only answers that question and
// moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  int maxX = 0, maxY = 0;
  GetScrollRange(SB_HORZ, nullptr, &maxX);
  GetScrollRange(SB_VERT, nullptr, &maxY);
  // With a range of 700, a page of 100 from 690 stops at 700 and moves 10.
  CPoint to(Clamp(m_ptScroll.x + sizeScroll.cx, 0, maxX), Clamp(m_ptScroll.y + sizeScroll.cy, 0, maxY));
  if (to == m_ptScroll) return FALSE;
  if (bDoScroll) ScrollToDevicePosition(to);
  return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // A printing DC gets neither the view's mapping mode nor its scroll offset here.
  if (pDC && !pDC->IsPrinting()) {
    pDC->SetMapMode(m_nMapMode ? m_nMapMode : MM_TEXT);
    // The viewport origin is in device units in every mapping mode, so the position needs no
    // conversion.
    pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
  }
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnInitialUpdate() { CView::OnInitialUpdate(); }

void CScrollView::UpdateBars() {
  if (m_bInsideUpdate || !m_hWnd) return;
  m_bInsideUpdate = TRUE;
  const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
  CRect rc;
  GetClientRect(&rc);
  // The space of bars already shown is added back, so the decision does not depend on the present
  // state and cannot flip between two answers.
  CSize room = rc.Size();  // without any bar
  if (m_bBarV) room.cx += cxV;
  if (m_bBarH) room.cy += cyH;
  BOOL needH = FALSE, needV = FALSE;
  if (m_nMapMode) {
    needH = m_totalDev.cx > room.cx;
    needV = m_totalDev.cy > room.cy;
    // one bar takes room from the other direction
    if (needH && !needV) needV = m_totalDev.cy > room.cy - cyH;
    // With room for 300 by 300, 17-pixel bars and a total of 290 by 400, the vertical bar leaves
    // 283 in width, so the horizontal bar is needed too.
    if (needV && !needH) needH = m_totalDev.cx > room.cx - cxV;
  }
  if (needH != m_bBarH || needV != m_bBarV) {
    DWORD style = (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE);
    style = (style & ~DWORD(WS_HSCROLL | WS_VSCROLL)) | (needH ? WS_HSCROLL : 0) | (needV ? WS_VSCROLL : 0);
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)style);
    // The flags change before the frame does, so handlers of the size messages that follow see the
    // new state.
    m_bBarH = needH;
    m_bBarV = needV;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect now;
    GetClientRect(&now);
    // the client area changed with the bars, as the platform tells a window
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(now.Width(), now.Height()));
  }
  // A larger client area or a smaller total shortens the range, which can leave the old position
  // beyond its end.
  int maxX = 0, maxY = 0;
  GetScrollRange(SB_HORZ, nullptr, &maxX);
  GetScrollRange(SB_VERT, nullptr, &maxY);
  CPoint pos(Clamp(m_ptScroll.x, 0, maxX), Clamp(m_ptScroll.y, 0, maxY));
  m_bInsideUpdate = FALSE;
  if (pos != m_ptScroll) ScrollToDevicePosition(pos);
  else PlaceBars();
}

void CScrollView::PlaceBars() {
  QWidget* host = m_hWnd ? WinWidget(m_hWnd) : nullptr;
  if (!host) return;
  CRect rc, wr;
  GetClientRect(&rc);
  GetWindowRect(&wr);
  CPoint origin(0, 0);
  ClientToScreen(&origin);
  CPoint off(origin.x - wr.left, origin.y - wr.top);  // the client area inside the widget
  const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
  // Takes the member pointer by reference, so a bar made on first need is kept. A bar no longer
  // needed is hidden and used again later.
  auto place = [&](QScrollBar*& bar, BOOL shown, Qt::Orientation o) {
    if (!shown) {
      if (bar) bar->hide();
      return;
    }
    if (!bar) bar = CScrollViewBars::Make(this, host, o);
    int maxPos = 0;
    bool horz = o == Qt::Horizontal;
    GetScrollRange(horz ? SB_HORZ : SB_VERT, nullptr, &maxPos);
    // Signals are held back so that setting the bar from the view is not announced as a change.
    bar->blockSignals(true);
    // The range goes before the value, because Qt cuts a value to the range in force.
    bar->setRange(0, maxPos);
    bar->setPageStep(std::max(1, horz ? rc.Width() : rc.Height()));
    bar->setSingleStep(std::max(1, (int)(horz ? m_lineDev.cx : m_lineDev.cy)));
    bar->setValue(horz ? m_ptScroll.x : m_ptScroll.y);
    bar->blockSignals(false);
    // The bars lie just outside the client area: this one below it, the vertical one to its right.
    if (horz) bar->setGeometry(off.x, off.y + rc.Height(), rc.Width(), cyH);
    else bar->setGeometry(off.x + rc.Width(), off.y, cxV, rc.Height());
    bar->show();
    bar->raise();
  };
  place(m_pBarH, m_bBarH, Qt::Horizontal);
  place(m_pBarV, m_bBarV, Qt::Vertical);
}

void CScrollView::DropBars() {
  delete m_pBarH;
  delete m_pBarV;
  // Both OnDestroy and the destructor come here; with null pointers the second call does nothing.
  m_pBarH = m_pBarV = nullptr;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // UpdateBars sends WM_SIZE itself while it works, and this test keeps that message from starting
  // it again.
  if (!m_bInsideUpdate) UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar) return;  // a scroll-bar control's own business
  OnScroll(MAKEWORD(nSBCode, 0xff), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar) return;
  OnScroll(MAKEWORD(0xff, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // A notch is 120, so a turn away from the user gives -3 lines and scrolls up.
  int lines = -zDelta / 40;  // three lines a notch
  // The vertical bar comes first; the wheel moves sideways only when there is just a horizontal
  // bar.
  if (m_bBarV) return OnScrollBy(CSize(0, lines * (int)m_lineDev.cy));
  if (m_bBarH) return OnScrollBy(CSize(lines * (int)m_lineDev.cx, 0));
  return FALSE;
}

void CScrollView::OnDestroy() {
  // The bars are Qt children of the window's widget, which would delete them with itself, so they
  // go first and no stale pointers remain.
  DropBars();
  CView::OnDestroy();
}
