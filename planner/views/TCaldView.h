#pragma once
// The calendar view. Its month-length and leap-year rules are class-level so that any code
// (printing, the journal's day steps, the reminder list) can use them without a view.
class TCaldView {
 public:
  // Days of month 1 to 12 in the year; any other month number gives 31.
  static int DaysInMonth(int nMonth, int nYear);
  // 1 for a leap year of the Gregorian calendar, else 0.
  static int IsLeapYear(int nYear);
};
