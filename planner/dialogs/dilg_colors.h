#pragma once
// The gray-blue of the planner's own dialogs, behind their texts and buttons.
#include <afxwin.h>

constexpr COLORREF kDilgBackColor = RGB(144, 152, 160);

// Black text on the gray-blue for the dialog itself, its buttons and its static texts (an edit
// field that asks as a static, being read-only, keeps its own colours); NULL for every other
// control, which then keeps the class library's colours.
HBRUSH DilgCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, CBrush& brush);
