#include "planner/dialogs/TimrDilg.h"

#include "planner/res/resource.h"

namespace {
constexpr int kTicksToClose = 5;
}

BEGIN_MESSAGE_MAP(TimrDilg, CDialog)
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
END_MESSAGE_MAP()

TimrDilg::TimrDilg(CWnd* pParent) : CDialog(IDD_TIMR_DILG, pParent), m_nTicks(0) {}

// Each dialog counts its own ticks, so every one of them closes on its fifth.
void TimrDilg::OnTimer(UINT nIDEvent) {
  CDialog::OnTimer(nIDEvent);
  if (++m_nTicks == kTicksToClose) EndDialog(-1);
}

void TimrDilg::OnLButtonDown(UINT nFlags, CPoint point) {
  EndDialog(-1);
  CDialog::OnLButtonDown(nFlags, point);
}

// There is nothing to draw.
void TimrDilg::OnPaint() { CPaintDC dc(this); }
