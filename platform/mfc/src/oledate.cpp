/*
 * Implements OLE dates and time spans, where a date is a double counting days from 30 December
 * 1899 with the time of day as its fraction. Calendar fields go in through MakeDate and come out
 * through GetParts, both by way of whole day counts. Before that day the fraction still counts
 * away from zero, so comparing and adding first convert to a linear scale. A status goes with each
 * value: arithmetic passes null on ahead of invalid, and the field getters return an error value
 * unless the date is valid.
 */
#include <afxdisp.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include "platform/crt/crt_time.h"

namespace {
const long long kSecondsPerDay = 24LL * 60 * 60;
const double kMaxDate = 2958465.99999;  // 31 December 9999, last second
const double kMinDate = -657434.0;      // 1 January 100

// Days from 1 January of year 0 (proleptic Gregorian) to the given date; day 0 of an OLE date
// is 30 December 1899.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is taken to begin in March, which puts the leap day at its very end. January and
  // February therefore belong to the year before. The count is 0 on 1 March of year 0; callers use
  // differences or hand it back to CivilFromDays, so the origin cancels out.
  y -= m <= 2;
  // 400 years always have 146097 days. Taking 399 off a negative year makes the division round
  // down instead of towards zero.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = (unsigned)(y - era * 400);
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May. For 30 December it is 275, so doy is 304.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe;
}

// The inverse of DaysFromCivil. For 693899 the era is 4 and doe 109511, which gives yoe 299, doy
// 304 and mp 9, and so 30 December 1899.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = (unsigned)(z - era * 146097);
  // Takes out the leap days so that dividing by 365 gives the year within the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = (long long)yoe + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = (int)(doy - (153 * mp + 2) / 5 + 1);
  m = (int)(mp < 10 ? mp + 3 : mp - 9);
  y = (int)(yy + (m <= 2));
}

const long long kEpochDays = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12; MakeDate tests it before calling.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// An OLE date as a plain count of days (time included) that grows monotonically.
double DateToLinear(DATE dt) {
  double whole = std::trunc(dt);
  return whole + std::fabs(dt - whole);
}

// Undoes DateToLinear: -0.75 has floor -1 and fraction 0.25, which gives -1.25 again.
DATE LinearToDate(double linear) {
  double day = std::floor(linear);
  double frac = linear - day;
  return day >= 0 ? day + frac : day - frac;
}

bool DateValid(DATE dt) { return std::isfinite(dt) && dt >= kMinDate && dt <= kMaxDate; }

// Leaves out unchanged when a field is out of range, so callers reset it themselves. 6:00 on 1
// January 1900 gives day 2 and time 0.25, together 2.25.
bool MakeDate(int y, int mo, int d, int h, int mi, int s, DATE& out) {
  if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return false;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  long long days = DaysFromCivil(y, (unsigned)mo, (unsigned)d) - kEpochDays;
  double time = (h * 3600.0 + mi * 60.0 + s) / (double)kSecondsPerDay;
  out = LinearToDate((double)days + time);
  return true;
}

// Skips blanks and reads an unsigned number; false when no digit follows.
bool ReadNumber(const char*& p, int& value, int* digits = nullptr) {
  while (*p == ' ' || *p == '\t') ++p;
  if (!std::isdigit((unsigned char)*p)) return false;
  long v = 0;
  int n = 0;
  while (std::isdigit((unsigned char)*p)) {
    // Stops adding digits at six places to avoid overflow, but still reads past the rest.
    // "12345678" gives 123456, which no later range check accepts.
    if (v < 100000) v = v * 10 + (*p - '0');
    ++p;
    ++n;
  }
  value = (int)v;
  if (digits) *digits = n;
  return true;
}

int MonthFromName(const char*& p) {
  static const char* const kNames[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  while (std::isalpha((unsigned char)*p)) ++p;
  size_t len = (size_t)(p - start);
  // Three letters are enough to tell the months apart: "Mar" gives 3 and "Sept" gives 9, while
  // "Ma" gives 0. The pointer has moved even on 0, so the caller must restore it.
  if (len < 3) return 0;
  for (int i = 0; i < 12; ++i)
    if (len <= std::strlen(kNames[i]) && strncasecmp(start, kNames[i], len) == 0) return i + 1;
  return 0;
}

void SkipBlanks(const char*& p) {
  while (*p == ' ' || *p == '\t' || *p == ',') ++p;
}
}  // namespace

// ---------------------------------------------------------------------------------------------

COleDateTime PASCAL COleDateTime::GetCurrentTime() { return COleDateTime(crt::time()); }

COleDateTime::COleDateTime(const VARIANT& varSrc) : m_dt(0), m_status(valid) { *this = varSrc; }

COleDateTime::COleDateTime(time_t timeSrc) : m_dt(0), m_status(valid) { *this = timeSrc; }

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    : m_dt(0), m_status(valid) {
  SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime& COleDateTime::operator=(const VARIANT& varSrc) {
  if (varSrc.vt == VT_DATE) {
    m_dt = varSrc.date;
    // A date out of range keeps its number and only the status says invalid; a variant that cannot
    // be converted gets 0 instead.
    m_status = DateValid(m_dt) ? valid : invalid;
    return *this;
  }
  if (varSrc.vt == VT_NULL) {
    m_dt = 0;
    m_status = null;
    return *this;
  }
  VARIANT v;
  // Has to be initialised, as VariantChangeType writes into it and VariantClear runs on it even
  // after a failure.
  VariantInit(&v);
  if (FAILED(VariantChangeType(&v, &varSrc, 0, VT_DATE))) {
    m_dt = 0;
    m_status = invalid;
  } else {
    m_dt = v.date;
    m_status = DateValid(m_dt) ? valid : invalid;
  }
  VariantClear(&v);
  return *this;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  m_dt = dtSrc;
  m_status = DateValid(dtSrc) ? valid : invalid;
  return *this;
}

COleDateTime& COleDateTime::operator=(const time_t& timeSrc) {
  struct tm t;
  // The time is broken down in the local time zone, so the date holds local time.
  if (!localtime_r(&timeSrc, &t) ||
      !MakeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, m_dt)) {
    m_dt = 0;
    m_status = invalid;
  } else {
    m_status = valid;
  }
  return *this;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : m_dt(0), m_status(valid) { *this = systimeSrc; }

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
  // The day of the week and the milliseconds are not used.
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return *this;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const {
  struct tm t;
  if (!GetParts(t)) return FALSE;
  sysTime.wYear = (WORD)(t.tm_year + 1900);
  sysTime.wMonth = (WORD)(t.tm_mon + 1);
  sysTime.wDay = (WORD)t.tm_mday;
  sysTime.wDayOfWeek = (WORD)t.tm_wday;
  sysTime.wHour = (WORD)t.tm_hour;
  sysTime.wMinute = (WORD)t.tm_min;
  sysTime.wSecond = (WORD)t.tm_sec;
  sysTime.wMilliseconds = 0;
  return TRUE;
}

// Returns 0 on success and 1 on failure, when the date becomes 0 with status invalid.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  if (MakeDate(nYear, nMonth, nDay, nHour, nMin, nSec, m_dt)) {
    m_status = valid;
    return 0;
  }
  m_dt = 0;
  m_status = invalid;
  return 1;
}

bool COleDateTime::GetParts(struct tm& t) const {
  std::memset(&t, 0, sizeof t);
  if (m_status != valid || !DateValid(m_dt)) return false;
  // Most times have no exact binary fraction, so the value is rounded to the nearest second;
  // cutting it off could turn 1:00:00 into 0:59:59.
  long long secs = std::llround(DateToLinear(m_dt) * (double)kSecondsPerDay);
  // Rounds down for dates before day 0, so that rest is never negative. Linear -0.75 is -64800
  // seconds, which gives day -1 and a rest of 21600, that is 6:00.
  long long days = secs >= 0 ? secs / kSecondsPerDay : -((-secs + kSecondsPerDay - 1) / kSecondsPerDay);
  long long rest = secs - days * kSecondsPerDay;
  int y, m, d;
  CivilFromDays(days + kEpochDays, y, m, d);
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = (int)(rest / 3600);
  t.tm_min = (int)(rest / 60 % 60);
  t.tm_sec = (int)(rest % 60);
  // 30 December 1899 was a Saturday.
  t.tm_wday = (int)(((days % 7) + 7 + 6) % 7);
  t.tm_yday = (int)(days + kEpochDays - DaysFromCivil(y, 1, 1));
  // Leaves open whether daylight saving time applies.
  t.tm_isdst = -1;
  return true;
}

int COleDateTime::GetYear() const {
  struct tm t;
  return GetParts(t) ? t.tm_year + 1900 : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetMonth() const {
  struct tm t;
  return GetParts(t) ? t.tm_mon + 1 : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetDay() const {
  struct tm t;
  return GetParts(t) ? t.tm_mday : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetHour() const {
  struct tm t;
  return GetParts(t) ? t.tm_hour : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetMinute() const {
  struct tm t;
  return GetParts(t) ? t.tm_min : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetSecond() const {
  struct tm t;
  return GetParts(t) ? t.tm_sec : AFX_OLE_DATETIME_ERROR;
}
// Counts from 1 for Sunday to 7 for Saturday.
int COleDateTime::GetDayOfWeek() const {
  struct tm t;
  return GetParts(t) ? t.tm_wday + 1 : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetDayOfYear() const {
  struct tm t;
  return GetParts(t) ? t.tm_yday + 1 : AFX_OLE_DATETIME_ERROR;
}

CString COleDateTime::Format(DWORD dwFlags, LCID) const {
  if (m_status == null) return CString();
  struct tm t;
  if (!GetParts(t)) return CString("Invalid DateTime");
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%d/%d/%d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  // Hours 0 and 12 are both written as 12, and 13 becomes 1 PM.
  std::snprintf(time, sizeof time, "%d:%02d:%02d %s", t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, t.tm_min,
                t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
  bool hasTime = t.tm_hour || t.tm_min || t.tm_sec;
  // Day 0 stands for no date, so 0.5 prints as "12:00:00 PM" alone. A date at midnight prints
  // without its time.
  bool hasDate = std::trunc(m_dt) != 0 || (t.tm_year + 1900 != 1899);
  if (dwFlags & VAR_DATEVALUEONLY) return CString(date);
  if (dwFlags & VAR_TIMEVALUEONLY) return CString(time);
  if (!hasDate) return CString(time);
  if (!hasTime) return CString(date);
  CString s;
  s.Format("%s %s", date, time);
  return s;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
  if (m_status == null) return CString();
  struct tm t;
  if (!GetParts(t)) return CString("Invalid DateTime");
  return AfxFormatTm(lpszFormat, t);
}

// Reads what a user or a variant is likely to hold: "3/5/2000", "2000-03-05", "March 5, 2000",
// each optionally followed by a time "13:30", "1:30:15 PM"; or a time alone.
BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID) {
  const char* p = lpszDate ? lpszDate : "";
  // Starts at day 0 and midnight, so a time alone leaves only the fraction: "13:30" gives 0.5625.
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
  bool haveDate = false, haveTime = false;
  auto fail = [this]() {
    m_status = invalid;
    m_dt = 0;
    return FALSE;
  };
  SkipBlanks(p);

  const char* save = p;
  int a, b, c, digits = 0;
  // The character after the first number decides: a separator means a date, while in "13:30" the
  // colon sends the pointer back to be read as a time.
  if (ReadNumber(p, a, &digits) && (*p == '/' || *p == '-' || *p == '.')) {
    char sep = *p++;
    int cdigits = 0;
    // Both separators must be the same character.
    if (ReadNumber(p, b) && *p == sep && (++p, ReadNumber(p, c, &cdigits))) {
      // Four digits in front mean year, month, day; otherwise the order is month, day, year.
      if (digits == 4) {
        y = a, mo = b, d = c;
      } else {
        mo = a, d = b, y = c;
        // Years of one or two digits run from 1930 to 2029: 29 gives 2029 and 30 gives 1930.
        if (cdigits <= 2) y += y < 30 ? 2000 : 1900;
      }
      haveDate = true;
    }
    // Text such as "3/5" has begun as a date and is not tried as a time.
    if (!haveDate) return fail();
  } else {
    p = save;
    int month = MonthFromName(p);
    if (month) {
      SkipBlanks(p);
      // After a month name both the day and the year are required.
      if (!ReadNumber(p, d)) return fail();
      SkipBlanks(p);
      if (!ReadNumber(p, y)) return fail();
      mo = month;
      haveDate = true;
    } else {
      p = save;
    }
  }

  SkipBlanks(p);
  if (*p) {
    save = p;
    if (ReadNumber(p, h) && *p == ':') {
      ++p;
      if (!ReadNumber(p, mi)) return fail();
      if (*p == ':') {
        ++p;
        if (!ReadNumber(p, s)) return fail();
      }
      SkipBlanks(p);
      if (strncasecmp(p, "AM", 2) == 0 || strncasecmp(p, "PM", 2) == 0) {
        bool pm = std::toupper((unsigned char)*p) == 'P';
        // With AM or PM the hour must be 1 to 12, so "13:30 PM" is refused. Then 12 AM becomes 0,
        // 12 PM stays 12 and 1 PM becomes 13.
        if (h < 1 || h > 12) return fail();
        h = h % 12 + (pm ? 12 : 0);
        p += 2;
      }
      haveTime = true;
    } else {
      // The text left at p makes the test below fail.
      p = save;
    }
  }
  SkipBlanks(p);
  if (*p || (!haveDate && !haveTime)) return fail();
  // The flags act only after the whole text was read, so the part they drop must still have the
  // right form.
  if (dwFlags & VAR_TIMEVALUEONLY) y = 1899, mo = 12, d = 30;
  if (dwFlags & VAR_DATEVALUEONLY) h = mi = s = 0;
  // Ranges are tested only here, so "2/30/2000" gets this far and is then refused.
  return SetDateTime(y, mo, d, h, mi, s) == 0;
}

// These compare linear values and do not look at the status. Stored -1.25 is later than -1.0,
// though the plain numbers say otherwise.
bool COleDateTime::operator<(const COleDateTime& d) const { return DateToLinear(m_dt) < DateToLinear(d.m_dt); }
bool COleDateTime::operator>(const COleDateTime& d) const { return DateToLinear(m_dt) > DateToLinear(d.m_dt); }
bool COleDateTime::operator<=(const COleDateTime& d) const { return DateToLinear(m_dt) <= DateToLinear(d.m_dt); }
bool COleDateTime::operator>=(const COleDateTime& d) const { return DateToLinear(m_dt) >= DateToLinear(d.m_dt); }

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const {
  COleDateTime r;
  // Null is tested first and so wins over invalid.
  if (m_status == null || dateSpan.m_status == COleDateTimeSpan::null) {
    r.m_status = null;
    return r;
  }
  if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid) {
    r.m_status = invalid;
    return r;
  }
  // Assigning a DATE checks the range again, so a sum beyond the year 9999 comes out invalid.
  r = LinearToDate(DateToLinear(m_dt) + dateSpan.m_span);
  return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const { return *this + (-dateSpan); }

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  COleDateTimeSpan r;
  if (m_status == null || date.m_status == null) {
    r.m_status = COleDateTimeSpan::null;
    return r;
  }
  if (m_status != valid || date.m_status != valid) {
    r.m_status = COleDateTimeSpan::invalid;
    return r;
  }
  // Linear values are needed for spans across day 0: from -1.25 to 1.0 is 1.75 days, not 2.25.
  r.m_span = DateToLinear(m_dt) - DateToLinear(date.m_dt);
  return r;
}

// ---------------------------------------------------------------------------------------------

long long COleDateTimeSpan::RoundedSeconds() const {
  // A span that is null, invalid or not finite counts as 0 seconds, so the getters below then
  // return 0.
  if (m_status != valid || !std::isfinite(m_span)) return 0;
  return std::llround(m_span * (double)kSecondsPerDay);
}

double COleDateTimeSpan::GetTotalHours() const { return (double)RoundedSeconds() / 3600.0; }
double COleDateTimeSpan::GetTotalMinutes() const { return (double)RoundedSeconds() / 60.0; }
double COleDateTimeSpan::GetTotalSeconds() const { return (double)RoundedSeconds(); }
// The parts all come from the same rounded seconds, so they agree with each other. Division cuts
// towards zero and each part keeps the sign: -1.5 days gives -1 day and -12 hours.
LONG COleDateTimeSpan::GetDays() const { return (LONG)(RoundedSeconds() / kSecondsPerDay); }
LONG COleDateTimeSpan::GetHours() const { return (LONG)(RoundedSeconds() / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return (LONG)(RoundedSeconds() / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return (LONG)(RoundedSeconds() % 60); }

void COleDateTimeSpan::SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs) {
  // The parts have no limits: 36 hours simply make 1.5 days.
  m_span = (double)lDays + ((double)nHours * 3600.0 + (double)nMins * 60.0 + (double)nSecs) / (double)kSecondsPerDay;
  m_status = valid;
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const {
  if (m_status == null) return CString();
  if (m_status != valid) return CString("Invalid DateTimeSpan");
  std::string out;
  char buf[32];
  for (const char* p = pFormat ? pFormat : ""; *p; ++p) {
    // A percent sign at the very end is copied as it is.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case 'D': std::snprintf(buf, sizeof buf, "%ld", (long)GetDays()); out += buf; break;
      case 'H': std::snprintf(buf, sizeof buf, "%02ld", (long)GetHours()); out += buf; break;
      case 'M': std::snprintf(buf, sizeof buf, "%02ld", (long)GetMinutes()); out += buf; break;
      case 'S': std::snprintf(buf, sizeof buf, "%02ld", (long)GetSeconds()); out += buf; break;
      case '%': out += '%'; break;
      // An unknown code is copied through with its percent sign.
      default: out += '%'; out += *p; break;
    }
  }
  return CString(out.c_str(), (int)out.size());
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const {
  COleDateTimeSpan r;
  if (m_status == null || s.m_status == null) r.m_status = null;
  else if (m_status != valid || s.m_status != valid) r.m_status = invalid;
  else r.m_span = m_span + s.m_span;
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const { return *this + (-s); }

COleDateTimeSpan COleDateTimeSpan::operator-() const {
  // The copy carries the status along, so negating a null or invalid span keeps it so, and the
  // subtractions built on this pass it on.
  COleDateTimeSpan r(*this);
  r.m_span = -m_span;
  return r;
}
