/*
 * Sets the text colours and hands back the caller's brush, which stays the caller's to free.
 */
#include "planner/dialogs/dilg_colors.h"

#include <strings.h>

HBRUSH DilgCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, CBrush& brush) {
  if (nCtlColor != CTLCOLOR_BTN && nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC) return nullptr;
  if (nCtlColor == CTLCOLOR_STATIC && pWnd && pWnd->m_hWnd) {
    char cls[16] = "";
    ::GetClassNameA(pWnd->m_hWnd, cls, sizeof cls);
    // Window class names ignore case, so the comparison does too.
    if (strcasecmp(cls, "Edit") == 0) return nullptr;
  }
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->SetBkColor(kDilgBackColor);
  return (HBRUSH)brush.GetSafeHandle();
}
