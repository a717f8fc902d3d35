// Trackbar and date-time picker classes.
#include <afxcmn.h>

#include "platform/mfc/src/afx_impl.h"

// Wraps the trackbar and the date-time picker by sending their messages straight to the window, so
// no control state is kept in these classes and the window must exist before any call but Create.
// The picker's GetTime and SetTime overloads for date classes convert through SYSTEMTIME and end
// in the one overload that sends the message. An unset date is a separate state throughout, not an
// error.
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const { return (int)::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0); }
// TRUE moves the thumb on screen at once. The control keeps the position within its range, so set
// the range first.
void CSliderCtrl::SetPos(int nPos) { ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nPos); }
int CSliderCtrl::GetRangeMin() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0); }
int CSliderCtrl::GetRangeMax() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
// Sends the two ends separately, as the single range message has just 16 bits for each. The first
// does not redraw, so the control is painted at most once, with both ends in place.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, FALSE, nMin);
  ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax);
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }
void CSliderCtrl::SetTicFreq(int nFreq) { ::SendMessageA(m_hWnd, TBM_SETTICFREQ, nFreq, 0); }
int CSliderCtrl::GetPageSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0); }
// Returns the former size, as SetLineSize does, so a caller can restore it.
int CSliderCtrl::SetPageSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
int CSliderCtrl::GetLineSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0); }
int CSliderCtrl::SetLineSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, nSize); }

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(DATETIMEPICK_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
// Returns GDT_VALID if a date was written, GDT_NONE if the picker's box is unchecked, and another
// value on error.
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const {
  return (DWORD)::SendMessageA(m_hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
}
// TRUE only for a real date. Otherwise the status tells an empty picker (null) from a failed call
// (invalid).
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const {
  SYSTEMTIME st = {};
  DWORD r = GetTime(&st);
  if (r == GDT_VALID) {
    timeDest = COleDateTime(st);
    return TRUE;
  }
  if (r == GDT_NONE) timeDest.SetStatus(COleDateTime::null);
  else timeDest.SetStatus(COleDateTime::invalid);
  return FALSE;
}
// Leaves timeDest as it was when no date is set, so the result must be checked. Milliseconds are
// dropped.
BOOL CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME st = {};
  if (GetTime(&st) != GDT_VALID) return FALSE;
  timeDest = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return TRUE;
}
// A null pointer clears the date, which the control accepts only with the DTS_SHOWNONE style.
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew) {
  return (BOOL)::SendMessageA(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
}
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) {
  // The cast selects the SYSTEMTIME overload; a bare nullptr would fit the CTime pointer overload
  // as well.
  if (timeNew.GetStatus() == COleDateTime::null) return SetTime((const SYSTEMTIME*)nullptr);
  SYSTEMTIME st = {};
  if (!timeNew.GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  if (!pTimeNew) return SetTime((const SYSTEMTIME*)nullptr);
  SYSTEMTIME st = {};
  st.wYear = (WORD)pTimeNew->GetYear();
  st.wMonth = (WORD)pTimeNew->GetMonth();
  st.wDay = (WORD)pTimeNew->GetDay();
  // CTime counts days from 1 for Sunday, SYSTEMTIME from 0, so a Wednesday goes from 4 to 3.
  st.wDayOfWeek = (WORD)(pTimeNew->GetDayOfWeek() - 1);
  st.wHour = (WORD)pTimeNew->GetHour();
  st.wMinute = (WORD)pTimeNew->GetMinute();
  st.wSecond = (WORD)pTimeNew->GetSecond();
  return SetTime(&st);
}
