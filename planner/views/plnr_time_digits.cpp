/*
 * Takes four characters from index 9: "20240105 0930" gives "0930", null gives "".
 */
#include "planner/views/VuskCntlPlnrView.h"

CString VuskCntlPlnrView::TimeDigitsFromText(LPCTSTR lpszText) { return CString(lpszText ? lpszText : "").Mid(9, 4); }
