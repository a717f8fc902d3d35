#pragma once
// The planner's day and time texts: a day as the number yyyymmdd (the calendar's date text and
// the tasks' StartDate), a time of day as the digits HHMM (or HHMMSS), and a task's state and
// time left against a moment.
#include <afxdisp.h>

// "%d%s%s": the year, then the month and the day, each "0%d" below 10 and "%d" from 10 on.
CString PlnrDayText(int nYear, int nMonth, int nDay);

// A task's start or end: the day of its StartDate (year the first four characters of the
// decimal text, month the next two, day the last two) at the hours of the time's first two
// characters and the minutes of its third and fourth; a text that is no number reads as 0.
// Invalid when that is no date or time (a StartDate of fewer than eight digits included).
COleDateTime PlnrTaskMoment(long lStartDate, const CString& strTime);

// 1 the start lies ahead, 0 started and not ended, -1 over (also when the start is no date).
int PlnrTaskState(long lStartDate, const CString& strStartTime, const CString& strEndTime, const COleDateTime& now);

// "There are %s%s%s remaining" of the whole days, hours and minutes from now to the start.
CString PlnrTimeRemaining(const COleDateTime& start, const COleDateTime& now);

// The number that the leading digits of a text make (atoi's reading): 0 for none.
int PlnrNumber(const CString& str);
