/*
 * Turns a task's day number and time digits into moments and sets them against a given "now".
 * PlnrTaskMoment() cuts both texts into pieces that NumberOf() reads; PlnrTaskState() compares the
 * moments made that way, and PlnrTimeRemaining() words the gap between two. No state is kept, and
 * the caller supplies "now", so one value can serve several tasks.
 */
#include "planner/views/plnr_dates.h"

#include <algorithm>
#include <climits>
#include <cstdio>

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

namespace {

// atoi's reading of at most n characters.
int NumberOf(const char* p, int n) {
  const char* end = p + n;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  long long v = 0;
  // Digits stop adding once v reaches INT_MAX, so v stays far within a long long before it is
  // capped.
  for (; p < end && *p >= '0' && *p <= '9'; ++p)
    if (v < INT_MAX) v = v * 10 + (*p - '0');
  if (v > INT_MAX) v = INT_MAX;
  return int(negative ? -v : v);
}

// The characters from..from+n of a text, as many as it has.
int NumberAt(const CString& str, int from, int n) {
  int len = str.GetLength();
  if (from >= len) return 0;
  return NumberOf((LPCTSTR)str + from, std::min(n, len - from));
}

}  // namespace

int PlnrNumber(const CString& str) { return NumberOf(str, str.GetLength()); }

COleDateTime PlnrTaskMoment(long lStartDate, const CString& strTime) {
  COleDateTime moment;
  char day[24];
  int nLen = std::snprintf(day, sizeof day, "%ld", lStartDate);
  if (nLen < 8) {
    moment.SetStatus(COleDateTime::invalid);
    return moment;
  }
  int nYear = NumberOf(day, 4);
  int nMonth = NumberOf(day + 4, 2);
  // Counted from the end of the text: 20240105 gives 2024, 01 and 05.
  int nDay = NumberOf(day + nLen - 2, 2);
  int nHour = NumberAt(strTime, 0, 2);
  int nMinute = NumberAt(strTime, 2, 2);
  moment.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, 0);
  return moment;
}

int PlnrTaskState(long lStartDate, const CString& strStartTime, const CString& strEndTime, const COleDateTime& now) {
  COleDateTime start = PlnrTaskMoment(lStartDate, strStartTime);
  if (start.GetStatus() != COleDateTime::valid) return -1;
  if (start > now) return 1;
  if (start == now) return 0;
  COleDateTime end = PlnrTaskMoment(lStartDate, strEndTime);
  // An end earlier than the start, as for a task past midnight, gives -1 once the start has
  // passed.
  return end.GetStatus() == COleDateTime::valid && end > now ? 0 : -1;
}

CString PlnrTimeRemaining(const COleDateTime& start, const COleDateTime& now) {
  COleDateTimeSpan span = start - now;
  // The parts are remainders, not totals: 26 hours 30 minutes give 1 day, 2 hours and 30 minutes.
  // Parts below 1 are left out.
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
