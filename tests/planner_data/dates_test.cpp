/*
 * Checks the calendar view's static date helpers against fixed years and months, with no view
 * created and no state shared between the tests.
 */
#include <gtest/gtest.h>

#include "planner/views/TCaldView.h"

TEST(CaldDates, LeapYears) {
  struct {
    int year, leap;
  } cases[] = {{1900, 0}, {1996, 1}, {1999, 0}, {2000, 1}, {2023, 0}, {2024, 1}, {2100, 0}, {2400, 1}, {1600, 1}, {1700, 0}};
  for (auto c : cases) EXPECT_EQ(TCaldView::IsLeapYear(c.year), c.leap) << c.year;
}

TEST(CaldDates, MonthLengths) {
  EXPECT_EQ(TCaldView::DaysInMonth(2, 1900), 28);
  EXPECT_EQ(TCaldView::DaysInMonth(2, 1996), 29);
  EXPECT_EQ(TCaldView::DaysInMonth(2, 1999), 28);
  EXPECT_EQ(TCaldView::DaysInMonth(2, 2000), 29);
  EXPECT_EQ(TCaldView::DaysInMonth(2, 2024), 29);
  int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(TCaldView::DaysInMonth(m, 2023), len[m - 1]) << m;
  // A month outside 1 to 12 gets 31 and no failure, so callers cannot tell a bad month from the
  // length.
  EXPECT_EQ(TCaldView::DaysInMonth(0, 2024), 31);
  EXPECT_EQ(TCaldView::DaysInMonth(13, 2024), 31);
  EXPECT_EQ(TCaldView::DaysInMonth(-1, 2024), 31);
}
