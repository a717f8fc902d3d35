#include "planner/views/plnr_dates.h"

#include <climits>

namespace {

CString TwoDigits(int n) {
  CString s;
  s.Format(n < 10 ? _T("0%d") : _T("%d"), n);
  return s;
}

}  // namespace

CString PlnrDayText(int nYear, int nMonth, int nDay) {
  CString s;
  s.Format(_T("%d%s%s"), nYear, (LPCTSTR)TwoDigits(nMonth), (LPCTSTR)TwoDigits(nDay));
  return s;
}

int PlnrNumber(const CString& str) {
  LPCTSTR p = str;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (v < INT_MAX) v = v * 10 + (*p - '0');
  if (v > INT_MAX) v = INT_MAX;
  return int(negative ? -v : v);
}

COleDateTime PlnrTaskMoment(long lStartDate, const CString& strTime) {
  COleDateTime moment;
  CString strDay;
  strDay.Format(_T("%d"), (int)lStartDate);
  if (strDay.GetLength() < 8) {
    moment.SetStatus(COleDateTime::invalid);
    return moment;
  }
  int nYear = PlnrNumber(strDay.Left(4));
  int nMonth = PlnrNumber(strDay.Mid(4, 2));
  int nDay = PlnrNumber(strDay.Right(2));
  int nHour = PlnrNumber(strTime.Left(2));
  int nMinute = PlnrNumber(strTime.Mid(2, 2));
  moment.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, 0);
  return moment;
}

int PlnrTaskState(long lStartDate, const CString& strStartTime, const CString& strEndTime, const COleDateTime& now) {
  COleDateTime start = PlnrTaskMoment(lStartDate, strStartTime);
  if (start.GetStatus() != COleDateTime::valid) return -1;
  if (start > now) return 1;
  if (start == now) return 0;
  COleDateTime end = PlnrTaskMoment(lStartDate, strEndTime);
  return end.GetStatus() == COleDateTime::valid && end > now ? 0 : -1;
}

CString PlnrTimeRemaining(const COleDateTime& start, const COleDateTime& now) {
  COleDateTimeSpan span = start - now;
  long nDays = span.GetDays();
  long nHours = span.GetHours();
  long nMinutes = span.GetMinutes();
  CString strDays, strHours, strMinutes;
  if (nDays >= 1) strDays.Format(_T("%d Day(s)"), (int)nDays);
  if (nHours >= 1) strHours.Format(_T(" %d Hrs(s)"), (int)nHours);
  if (nMinutes >= 1) strMinutes.Format(_T(" %d Min(s)"), (int)nMinutes);
  CString s;
  s.Format(_T("There are %s%s%s remaining"), (LPCTSTR)strDays, (LPCTSTR)strHours, (LPCTSTR)strMinutes);
  return s;
}
