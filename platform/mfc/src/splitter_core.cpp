// CSplitterWnd: static panes in rows and columns, the bars between them, and dragging a bar.
#include <afxdocview.h>

#include <algorithm>

// Divides its client area among a grid of child windows and lets the user drag the bars between
// them. CreateStatic sets up the grid and the window and must come before CreateView, which fills
// one cell; a pane is later found by its child ID. RecalcLayout turns the ideal sizes into
// positions and rebuilds m_bars, which painting, hit testing and dragging all read. A drag changes
// one ideal size when the button is released and then lays out again.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {
// IsChildPane splits a pane ID by 16, so a column index has to stay below 16.
const int kMaxPanes = 16;

HCURSOR SplitCursor(BOOL bColumn) { return ::LoadCursorA(nullptr, bColumn ? IDC_SIZEWE : IDC_SIZENS); }
}  // namespace

CSplitterWnd::CSplitterWnd()
    : m_nRows(0), m_nCols(0), m_pRowInfo(nullptr), m_pColInfo(nullptr), m_bTracking(FALSE), m_nTrackBar(-1) {}

CSplitterWnd::~CSplitterWnd() {
  delete[] m_pRowInfo;
  delete[] m_pColInfo;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || m_hWnd || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes) return FALSE;
  // Arrays can remain from an earlier window that has since been destroyed; a splitter with a live
  // window was turned away above.
  delete[] m_pRowInfo;
  delete[] m_pColInfo;
  m_nRows = nRows;
  m_nCols = nCols;
  m_pRowInfo = new CRowColInfo[nRows];
  m_pColInfo = new CRowColInfo[nCols];
  for (int i = 0; i < nRows; ++i) m_pRowInfo[i] = CRowColInfo{0, 0, 0};
  for (int i = 0; i < nCols; ++i) m_pColInfo[i] = CRowColInfo{0, 0, 0};
  CRect rc;
  ::GetClientRect(pParentWnd->m_hWnd, &rc);
  // Without CS_DBLCLKS the window would get no double-click messages.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rc, pParentWnd, nID);
}

// Creates the pane at its initial size but does not lay out the grid; the next RecalcLayout gives
// it its place.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || !pViewClass) return FALSE;
  if (GetPane(row, col)) return FALSE;  // one window a pane
  CObject* pObject = pViewClass->CreateObject();
  // An object that is not a window is deleted again, and a class that cannot create one ends in
  // the same failure.
  CWnd* pWnd = pObject && pObject->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pObject) : nullptr;
  if (!pWnd) {
    delete pObject;
    return FALSE;
  }
  BOOL bView = pWnd->IsKindOf(RUNTIME_CLASS(CView));
  // The size belongs to the whole column and row, so the pane created last in a column sets its
  // width.
  m_pColInfo[col].nIdealSize = sizeInit.cx;
  m_pRowInfo[row].nIdealSize = sizeInit.cy;
  if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, sizeInit.cx, sizeInit.cy), this,
                    (UINT)IdFromRowCol(row, col), pContext)) {
    if (!bView) delete pWnd;  // a view that fails deletes itself
    return FALSE;
  }
  return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
  // An index outside the grid yields zeros.
  cyCur = cyMin = 0;
  if (row < 0 || row >= m_nRows) return;
  cyCur = m_pRowInfo[row].nCurSize;
  cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  cxCur = cxMin = 0;
  if (col < 0 || col >= m_nCols) return;
  cxCur = m_pColInfo[col].nCurSize;
  cxMin = m_pColInfo[col].nMinSize;
}

// Only stores the wishes; sizes on screen change at the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
  if (row < 0 || row >= m_nRows) return;
  m_pRowInfo[row].nIdealSize = cyIdeal;
  m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
  if (col < 0 || col >= m_nCols) return;
  m_pColInfo[col].nIdealSize = cxIdeal;
  m_pColInfo[col].nMinSize = cxMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols) return nullptr;
  // The lookup goes by child ID on each call, so no pane pointers need upkeep when a pane is
  // destroyed.
  return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) {
  // Only direct children count, not windows nested deeper inside a pane.
  if (!pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd) return FALSE;
  // The offset holds row times 16 plus column: 18 is row 1, column 2.
  int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
  if (id < 0 || id / 16 >= m_nRows || id % 16 >= m_nCols) return FALSE;
  if (pRow) *pRow = id / 16;
  if (pCol) *pCol = id % 16;
  return TRUE;
}

// A pane is active only if it is the frame's active view; a focused pane of another class gives
// null.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
  CFrameWnd* pFrame = GetParentFrame();
  CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
  if (pView && IsChildPane(pView, pRow, pCol)) return pView;
  return nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
  // A given window takes precedence over row and column.
  CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
  if (!pPane) return;
  CFrameWnd* pFrame = GetParentFrame();
  // A view is activated through the frame, which is where GetActivePane looks for it.
  if (pFrame && pPane->IsKindOf(RUNTIME_CLASS(CView))) pFrame->SetActiveView(static_cast<CView*>(pPane));
  else pPane->SetFocus();
}

namespace {
// Positions and sizes along one direction. A row or column whose ideal size is 0 or below its
// minimum takes no room and has no bar; the others get their ideal size while there is room,
// each followed by a bar; the last gets what is left.
template <class Info>
void LayoutLine(Info* info, int n, int total, int gap, std::vector<int>& pos, std::vector<int>& size,
                std::vector<int>& bars) {
  pos.assign((size_t)n, 0);
  size.assign((size_t)n, 0);
  bars.clear();
  // With a total of 300, a gap of 7 and ideals of 100, 100 and 0, the positions are 0, 107 and 214
  // and the sizes 100, 100 and 86, with bars at 100 and 207.
  int at = 0;
  for (int i = 0; i < n; ++i) {
    int room = std::max(0, total - at);
    bool last = i == n - 1;
    int s;
    if (last) s = room;
    else if (info[i].nIdealSize <= 0 || info[i].nIdealSize < info[i].nMinSize) s = 0;
    else s = std::min(info[i].nIdealSize, room);
    info[i].nCurSize = s;
    pos[(size_t)i] = at;
    size[(size_t)i] = s;
    at += s;
    // A closed pane gets no bar, nor does one that has used up all the room.
    if (!last && s > 0 && total - at > 0) {
      // Each bar takes two entries, the index of the pane before it and its start.
      bars.push_back(i);
      bars.push_back(at);
      // The last gap is cut to the room left, so the position never passes the total.
      at += std::min(gap, total - at);
    }
  }
}
}  // namespace

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd || !m_nRows || !m_nCols) return;
  CRect rc;
  GetClientRect(&rc);
  std::vector<int> xs, ws, colBars, ys, hs, rowBars;
  LayoutLine(m_pColInfo, m_nCols, rc.Width(), c_cxSplitter, xs, ws, colBars);
  LayoutLine(m_pRowInfo, m_nRows, rc.Height(), c_cxSplitter, ys, hs, rowBars);
  m_bars.clear();
  // Column bars enter the list before row bars, so where two cross, HitTestBar finds the column
  // bar.
  for (size_t i = 0; i + 1 < colBars.size(); i += 2)
    m_bars.push_back(Bar{CRect(colBars[i + 1], 0, std::min(colBars[i + 1] + c_cxSplitter, (int)rc.right), rc.bottom),
                         TRUE, colBars[i]});
  for (size_t i = 0; i + 1 < rowBars.size(); i += 2)
    m_bars.push_back(Bar{CRect(0, rowBars[i + 1], rc.right, std::min(rowBars[i + 1] + c_cxSplitter, (int)rc.bottom)),
                         FALSE, rowBars[i]});
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c) {
      // A cell without a window is passed over, but its row and column keep their space.
      HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(r, c));
      if (pane)
        ::SetWindowPos(pane, nullptr, xs[(size_t)c], ys[(size_t)r], ws[(size_t)c], hs[(size_t)r],
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
  if (!m_bars.empty()) Invalidate(TRUE);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized window has no useful client area, so the last layout is kept.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  for (const Bar& b : m_bars) {
    dc.FillSolidRect(&b.rect, ::GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&b.rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  }
}

int CSplitterWnd::HitTestBar(CPoint pt) const {
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i].rect.PtInRect(pt)) return (int)i;
  return -1;
}

void CSplitterWnd::StartTracking(int nBar, CPoint pt) {
  m_bTracking = TRUE;
  m_nTrackBar = nBar;
  m_ptTrackStart = pt;
  // Capture keeps mouse moves and the button release coming when the pointer leaves the window.
  SetCapture();
  ::SetCursor(SplitCursor(m_bars[(size_t)nBar].bColumn));
}

void CSplitterWnd::StopTracking(BOOL bAccept, CPoint pt) {
  // Also reached by a button release or cancel without a drag, which must change nothing.
  if (!m_bTracking) return;
  m_bTracking = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // The layout may have been rebuilt during the drag, so the index is checked against the present
  // list.
  if (!bAccept || m_nTrackBar < 0 || m_nTrackBar >= (int)m_bars.size()) return;
  const Bar& b = m_bars[(size_t)m_nTrackBar];
  // the pane before the bar grows or shrinks by the distance the bar moved
  if (b.bColumn) {
    CRowColInfo& info = m_pColInfo[b.nIndex];
    // Starts from the size on screen, since the ideal may have been cut for lack of room. A width
    // of 100 dragged from x 103 to 143 becomes 140. A result of 0 or below the minimum closes the
    // pane and removes its bar.
    info.nIdealSize = std::max(0, info.nCurSize + (int)(pt.x - m_ptTrackStart.x));
  } else {
    CRowColInfo& info = m_pRowInfo[b.nIndex];
    info.nIdealSize = std::max(0, info.nCurSize + (int)(pt.y - m_ptTrackStart.y));
  }
  RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
  int bar = HitTestBar(point);
  if (bar >= 0) StartTracking(bar, point);
}

// The second press of a double click arrives as this message in place of a button-down, so it has
// to start a drag too.
void CSplitterWnd::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CSplitterWnd::OnLButtonUp(UINT, CPoint point) { StopTracking(TRUE, point); }

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
  // During a drag only the cursor is set; panes and bars stay put until the release.
  if (m_bTracking) {
    ::SetCursor(SplitCursor(m_bars[(size_t)m_nTrackBar].bColumn));
    return;
  }
  int bar = HitTestBar(point);
  if (bar >= 0) ::SetCursor(SplitCursor(m_bars[(size_t)bar].bColumn));
}

void CSplitterWnd::OnCancelMode() {
  // The drag ends without touching the sizes, so the point passed is not used.
  StopTracking(FALSE, CPoint());
  CWnd::OnCancelMode();
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  // what the panes send the splitter belongs to the frame
  CWnd* pParent = GetParent();
  // The parent's answer is returned, so a command it does not handle stays unhandled.
  return pParent ? (BOOL)pParent->SendMessage(WM_COMMAND, wParam, lParam) : FALSE;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  CWnd* pParent = GetParent();
  if (!pParent) return FALSE;
  *pResult = pParent->SendMessage(WM_NOTIFY, wParam, lParam);
  // Having a parent is enough to count as handled; its answer travels in *pResult, so pResult must
  // not be null.
  return TRUE;
}
