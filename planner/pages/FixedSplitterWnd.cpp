#include "planner/pages/FixedSplitterWnd.h"

IMPLEMENT_DYNAMIC(FixedSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(FixedSplitterWnd, CSplitterWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

FixedSplitterWnd::FixedSplitterWnd() {}

FixedSplitterWnd::~FixedSplitterWnd() {}

// The buttons bypass the splitter: straight to the default window procedure.
void FixedSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }

void FixedSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point) { CWnd::OnLButtonUp(nFlags, point); }

void FixedSplitterWnd::OnLButtonDblClk(UINT nFlags, CPoint point) { CWnd::OnLButtonDblClk(nFlags, point); }

// No split cursor, no dragging.
void FixedSplitterWnd::OnMouseMove(UINT nFlags, CPoint point) {}
