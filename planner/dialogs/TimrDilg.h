#pragma once
// A small box that closes itself (result -1) on the fifth tick of a timer started on its
// window, or at the first left click into it. Nothing in the planner opens it yet.
#include <afxwin.h>

class TimrDilg : public CDialog {
 public:
  explicit TimrDilg(CWnd* pParent = nullptr);

  int m_nTicks;  // the ticks this dialog has had

 protected:
  afx_msg void OnTimer(UINT nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
