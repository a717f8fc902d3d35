// OLE dates: the day count, parts, validity, arithmetic, spans and formatting.
#include <afxdisp.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/crt/crt_time.h"

// A calendar date with its day number; dayOfWeek runs from 1 for Sunday to 7 for Saturday.
struct DateCase {
  int y, mo, d, h, mi, s;
  double dt;  // the OLE date value
  int dayOfWeek;
};

TEST(COleDateTime, DatesAndTheirValues) {
  // Day 0 is 30 December 1899. Before it the fraction still counts forward within the day: -1.25
  // is day -1 plus a quarter of a day, so 29 December at 6:00. The years 100 and 9999 are the ends
  // of the range.
  const DateCase cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 7},          {1899, 12, 31, 0, 0, 0, 1.0, 1},
      {1900, 1, 1, 0, 0, 0, 2.0, 2},            {1899, 12, 29, 6, 0, 0, -1.25, 6},
      {1899, 12, 30, 12, 0, 0, 0.5, 7},         {2000, 1, 1, 0, 0, 0, 36526.0, 7},
      {2000, 2, 29, 18, 0, 0, 36585.75, 3},     {2000, 3, 5, 0, 0, 0, 36590.0, 1},
      {1970, 1, 1, 0, 0, 0, 25569.0, 5},        {9999, 12, 31, 0, 0, 0, 2958465.0, 6},
      {100, 1, 1, 0, 0, 0, -657434.0, 6},       {2024, 12, 31, 23, 59, 59, 45657.0 + 86399.0 / 86400.0, 3},
  };
  for (const DateCase& c : cases) {
    COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid) << c.y << "-" << c.mo << "-" << c.d;
    // Compared with a tolerance because times of day are fractions that a double can't always hold
    // exactly; 1e-9 days is far below a second.
    EXPECT_NEAR(t.m_dt, c.dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
    // The way back starts from the table's value and not from t, so an error in one direction
    // can't hide one in the other.
    COleDateTime back(c.dt);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.mi);
    EXPECT_EQ(back.GetSecond(), c.s);
    EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
  }
}

TEST(COleDateTime, ImpossibleDatesAreInvalid) {
  // One part is wrong in each row: a day the month doesn't have, a month, hour, minute or second
  // just past its limit, or a year just outside 100 to 9999.
  const int bad[][6] = {{2001, 2, 29, 0, 0, 0}, {2000, 13, 1, 0, 0, 0}, {2000, 0, 1, 0, 0, 0},
                        {2000, 4, 31, 0, 0, 0}, {2000, 1, 1, 24, 0, 0}, {2000, 1, 1, 0, 60, 0},
                        {2000, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}};
  for (const auto& b : bad) {
    COleDateTime t;
    // The setter returns 1 for a failure and 0 for success, the reverse of a BOOL.
    EXPECT_EQ(t.SetDateTime(b[0], b[1], b[2], b[3], b[4], b[5]), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    // An invalid date answers with this error value, so callers have to look at the status before
    // using a part.
    EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(t.Format("%Y"), "Invalid DateTime");
  }
  COleDateTime ok;
  // 2000 is divisible by 400 and therefore a leap year, unlike 2001 in the table above.
  EXPECT_EQ(ok.SetDate(2000, 2, 29), 0);
  EXPECT_EQ(ok.GetStatus(), COleDateTime::valid);
}

TEST(COleDateTime, PartsRoundToTheNearestSecond) {
  // 10:29:59.6 rounds to 60 seconds, which carries into the minute and gives 10:30:00, never a
  // second of 60.
  COleDateTime t(36590.0 + (10 * 3600 + 29 * 60 + 59.6) / 86400.0);
  EXPECT_EQ(t.GetHour(), 10);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 0);
  // 23:59:59.7 rounds to midnight, and the carry goes on into the date: day 36590 is 5 March, so
  // the result is the 6th.
  COleDateTime late(36590.0 + 86399.7 / 86400.0);
  EXPECT_EQ(late.GetDay(), 6);
  EXPECT_EQ(late.GetHour(), 0);
}

TEST(COleDateTime, ArithmeticAcrossDayZero) {
  COleDateTime a(1899, 12, 30, 3, 0, 0);
  // 3:00 less nine hours is 18:00 on the day before. As a value this is -1.75, day -1 with three
  // quarters of a day, and not 0.125 - 0.375 = -0.25.
  COleDateTime b = a - COleDateTimeSpan(0, 9, 0, 0);
  EXPECT_EQ(b.GetDay(), 29);
  EXPECT_EQ(b.GetHour(), 18);
  EXPECT_NEAR(b.m_dt, -1.75, 1e-9);
  // A plain difference of the stored values would be 0.125 + 1.75 = 1.875 days. Both have to be
  // put on a continuous scale first: 0.125 + 0.25 = 0.375 days, or 9 hours.
  COleDateTimeSpan diff = a - b;
  EXPECT_NEAR(diff.GetTotalHours(), 9.0, 1e-9);
  EXPECT_TRUE(b < a);
  // Both on 29 December: 6:00 comes before 18:00 although -1.25 > -1.75.
  EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-1.75));
}

TEST(COleDateTime, SpanPartsAsTheTaskListReadsThem) {
  COleDateTime now(2000, 3, 5, 10, 30, 0);
  COleDateTime start(2000, 3, 7, 13, 45, 0);
  COleDateTimeSpan span = start - now;
  EXPECT_EQ(span.GetDays(), 2);
  EXPECT_EQ(span.GetHours(), 3);
  EXPECT_EQ(span.GetMinutes(), 15);
  EXPECT_EQ(span.GetSeconds(), 0);
  // Two days of 1440 minutes, plus 3 hours 15 minutes, which are 195.
  EXPECT_NEAR(span.GetTotalMinutes(), 2 * 1440 + 195, 1e-9);
  EXPECT_EQ(span.Format("%D %H:%M:%S"), "2 03:15:00");

  COleDateTimeSpan neg = now - start;
  // Each part carries the sign of the whole span; the hours are not counted up from -3 days.
  EXPECT_EQ(neg.GetDays(), -2);
  EXPECT_EQ(neg.GetHours(), -3);
  EXPECT_EQ(neg.GetMinutes(), -15);

  // 61 seconds make 1:01, the 62 minutes make 1 hour 2, and the 26 hours make 1 day 2, so the
  // total is 2 days 02:02:01.
  COleDateTimeSpan s(1, 25, 61, 61);  // parts overflow into the next unit
  EXPECT_EQ(s.GetDays(), 2);
  EXPECT_EQ(s.GetHours(), 2);
  EXPECT_EQ(s.GetMinutes(), 2);
  EXPECT_EQ(s.GetSeconds(), 1);
  EXPECT_EQ((now + COleDateTimeSpan(1, 0, 0, 0)).GetDay(), 6);
}

TEST(COleDateTime, FormatConversions) {
  COleDateTime t(2000, 3, 5, 14, 7, 9);
  EXPECT_EQ(t.Format("%Y%m%d"), "20000305");
  // The # flag drops the leading zeros of the month and day.
  EXPECT_EQ(t.Format("%#m/%#d/%Y"), "3/5/2000");
  EXPECT_EQ(t.Format("%A, %B %d, %Y"), "Sunday, March 05, 2000");
  // %j is the day of the year: 31 + 29 + 5 = 65 in a leap year, padded to three digits. %w counts
  // from 0 for Sunday, unlike GetDayOfWeek, which starts at 1.
  EXPECT_EQ(t.Format("%a %b %y %H:%M:%S %I %p %j %w %%"), "Sun Mar 00 14:07:09 02 PM 065 0 %");
  EXPECT_EQ(t.Format("%c"), "03/05/00 14:07:09");
  EXPECT_EQ(t.Format("%#x"), "Sunday, March 5, 2000");
  EXPECT_EQ(t.Format(), "3/5/2000 2:07:09 PM");
  // Without a format, a time of exactly midnight is left out.
  EXPECT_EQ(COleDateTime(2000, 3, 5, 0, 0, 0).Format(), "3/5/2000");
  // A value on day 0 is taken as a time alone, so the date is left out. With 0.0 both would be
  // missing, and the time is shown.
  EXPECT_EQ(COleDateTime(0.75).Format(), "6:00:00 PM");
  EXPECT_EQ(COleDateTime(0.0).Format(), "12:00:00 AM");
  EXPECT_EQ(t.Format(VAR_DATEVALUEONLY), "3/5/2000");
  EXPECT_EQ(t.Format(VAR_TIMEVALUEONLY), "2:07:09 PM");
  COleDateTime n;
  // Null means no value and formats as an empty string, whereas an invalid date gives a message.
  n.SetStatus(COleDateTime::null);
  EXPECT_EQ(n.Format(), "");
}

// When ok is false the date fields are not looked at and are left 0.
struct ParseCase {
  const char* text;
  bool ok;
  int y, mo, d, h, mi, s;
};

TEST(COleDateTime, ParseDateTime) {
  // Two-digit years fall into both centuries: 99 is read as 1999 and 05 as 2005. A time without a
  // date lands on day 0, 30 December 1899. Text left over after a valid date makes the whole input
  // fail.
  const ParseCase cases[] = {
      {"3/5/2000", true, 2000, 3, 5, 0, 0, 0},
      {"3/5/2000 2:07:09 PM", true, 2000, 3, 5, 14, 7, 9},
      {"12/31/99", true, 1999, 12, 31, 0, 0, 0},
      {"1/2/05", true, 2005, 1, 2, 0, 0, 0},
      {"2000-03-05 13:30", true, 2000, 3, 5, 13, 30, 0},
      {"March 5, 2000", true, 2000, 3, 5, 0, 0, 0},
      {"12:00 AM", true, 1899, 12, 30, 0, 0, 0},
      {"12:15 PM", true, 1899, 12, 30, 12, 15, 0},
      {"23:59:59", true, 1899, 12, 30, 23, 59, 59},
      {"2/30/2000", false, 0, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0, 0},
      {"tomorrow", false, 0, 0, 0, 0, 0, 0},
      {"3/5/2000 junk", false, 0, 0, 0, 0, 0, 0},
      {"13:00 PM", false, 0, 0, 0, 0, 0, 0},
  };
  for (const ParseCase& c : cases) {
    COleDateTime t;
    // The comparison turns the BOOL result into a bool, so any non-zero value counts as success.
    EXPECT_EQ(t.ParseDateTime(c.text) != FALSE, c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << c.text;
      // A rejected text has no parts to compare.
      continue;
    }
    EXPECT_EQ(t.GetYear(), c.y) << c.text;
    EXPECT_EQ(t.GetMonth(), c.mo) << c.text;
    EXPECT_EQ(t.GetDay(), c.d) << c.text;
    EXPECT_EQ(t.GetHour(), c.h) << c.text;
    EXPECT_EQ(t.GetMinute(), c.mi) << c.text;
    EXPECT_EQ(t.GetSecond(), c.s) << c.text;
  }
}

TEST(COleDateTime, CurrentTimeIsTheLocalClock) {
  time_t now = std::time(nullptr);
  struct tm lt;
  localtime_r(&now, &lt);
  COleDateTime t = COleDateTime::GetCurrentTime();
  ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
  // The C structure counts years from 1900 and months from 0, hence the two corrections.
  COleDateTime expected(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
  // The clock is read twice and may move on in between, so up to two seconds of difference are
  // allowed.
  EXPECT_LE(std::fabs((t - expected).GetTotalSeconds()), 2.0);
}

// Both classes' "now" is the platform clock, so a test can stop it at a chosen moment.
TEST(COleDateTime, CurrentTimeFollowsASetClock) {
  // Both times are read while the clock is set, and the system time is restored before the first
  // check, so a failing check can't leave later tests with the wrong clock.
  crt::set_time(crt::local_moment(2000, 2, 29, 23, 59, 30));
  COleDateTime t = COleDateTime::GetCurrentTime();
  CTime c = CTime::GetCurrentTime();
  crt::set_time_from_system();
  EXPECT_EQ(t.GetYear(), 2000);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 29);
  EXPECT_EQ(t.GetHour(), 23);
  EXPECT_EQ(t.GetMinute(), 59);
  EXPECT_EQ(t.GetSecond(), 30);
  EXPECT_EQ(c.GetYear(), 2000);
  EXPECT_EQ(c.GetDay(), 29);
  EXPECT_EQ(c.GetSecond(), 30);
}

TEST(CTime, PartsAndFormat) {
  CTime t(2000, 3, 5, 14, 7, 9);
  EXPECT_EQ(t.GetYear(), 2000);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 5);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetMinute(), 7);
  EXPECT_EQ(t.GetSecond(), 9);
  // Sunday is 1, as with COleDateTime.
  EXPECT_EQ(t.GetDayOfWeek(), 1);
  EXPECT_EQ(t.Format("%Y%m%d %H%M"), "20000305 1407");
  CTime later = t + CTimeSpan(1, 2, 3, 4);
  CTimeSpan d = later - t;
  EXPECT_EQ(d.GetDays(), 1);
  EXPECT_EQ(d.GetHours(), 2);
  EXPECT_EQ(d.GetMinutes(), 3);
  EXPECT_EQ(d.GetSeconds(), 4);
  // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784.
  EXPECT_EQ(d.GetTotalSeconds(), 93784);
  // The days are written without padding, the other parts with two digits.
  EXPECT_EQ(d.Format("%D/%H/%M/%S"), "1/02/03/04");
  EXPECT_TRUE(later > t);
}
