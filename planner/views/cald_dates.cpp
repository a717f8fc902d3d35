/*
 * Gives month lengths by the Gregorian leap-year rule, so February 2000 has 29 days and February
 * 1900 has 28; numbers outside 1..12 get 31.
 */
#include "planner/views/TCaldView.h"

int TCaldView::DaysInMonth(int nMonth, int nYear) {
  switch (nMonth) {
    case 2:
      return IsLeapYear(nYear) == 1 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

int TCaldView::IsLeapYear(int nYear) {
  if (nYear % 4 == 0 && nYear % 100 != 0) return 1;
  // Century years: only those whose hundreds are divisible by 4.
  if (nYear % 4 == 0 && nYear % 100 == 0 && (nYear / 100) % 4 == 0) return 1;
  return 0;
}
