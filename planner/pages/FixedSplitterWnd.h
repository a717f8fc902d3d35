#pragma once
// A static splitter whose panes the mouse cannot move: its bars start no tracking and show no
// split cursor. The panes change size only when a page is switched to.
#include <afxext.h>

class FixedSplitterWnd : public CSplitterWnd {
  DECLARE_DYNAMIC(FixedSplitterWnd)
 public:
  FixedSplitterWnd();
  ~FixedSplitterWnd() override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
