/*
 * Turns times and time spans into text and splits a stored time into calendar fields. CTime keeps
 * one time_t value; its getters and formatters convert it afresh to a struct tm, in local time or
 * in GMT, before reading it. AfxFormatTm then walks the format string and passes the conversions
 * to AppendConversion. Spans have their own, smaller formatter. When a time cannot be broken down,
 * the getters give 0 and the formatters an empty string.
 */
#include <afx.h>

#include <cstdio>
#include <cstdlib>
#include "platform/crt/crt_time.h"

namespace {
// Indexed by tm_wday and tm_mon, so Sunday and January must stay first. The short names are the
// first three letters of these entries.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The width is a minimum: 5 with width 2 prints as "05", or as "5" with noPad, while 2024 keeps
// its four digits.
void AppendNumber(std::string& out, int value, int width, bool noPad) {
  char buf[32];
  if (noPad)
    std::snprintf(buf, sizeof buf, "%d", value);
  else
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
  out += buf;
}

void AppendConversion(std::string& out, char c, bool alt, const struct tm& t) {
  // The remainder of a negative number is negative in C++, so 7 is added before the second
  // remainder: -1 becomes 6. This keeps the table index inside the array.
  int wday = ((t.tm_wday % 7) + 7) % 7;
  int mon = ((t.tm_mon % 12) + 12) % 12;
  switch (c) {
    case 'a': out.append(kDayNames[wday], 3); break;
    case 'A': out += kDayNames[wday]; break;
    case 'b': out.append(kMonthNames[mon], 3); break;
    case 'B': out += kMonthNames[mon]; break;
    case 'c':
      // With the flag the result reads like "Friday, March 1, 2024, 09:05:00", without it like
      // "03/01/24 09:05:00".
      if (alt) {
        AppendConversion(out, 'x', true, t);
        out += ", ";
        AppendConversion(out, 'X', false, t);
      } else {
        AppendConversion(out, 'x', false, t);
        out += ' ';
        AppendConversion(out, 'X', false, t);
      }
      break;
    case 'd': AppendNumber(out, t.tm_mday, 2, alt); break;
    case 'H': AppendNumber(out, t.tm_hour, 2, alt); break;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case 'I': AppendNumber(out, t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, 2, alt); break;
    case 'j': AppendNumber(out, t.tm_yday + 1, 3, alt); break;
    case 'm': AppendNumber(out, t.tm_mon + 1, 2, alt); break;
    case 'M': AppendNumber(out, t.tm_min, 2, alt); break;
    case 'p': out += t.tm_hour < 12 ? "AM" : "PM"; break;
    case 'S': AppendNumber(out, t.tm_sec, 2, alt); break;
    // Weeks start on Sunday, and the days before the year's first Sunday are week 0. If January 1
    // is a Wednesday, (0 + 7 - 3) / 7 is 0; the Sunday four days later gives (4 + 7 - 0) / 7 = 1.
    case 'U': AppendNumber(out, (t.tm_yday + 7 - wday) / 7, 2, alt); break;
    // (wday + 6) % 7 renumbers the days from Monday as 0 to Sunday as 6, so weeks start on Monday
    // here.
    case 'W': AppendNumber(out, (t.tm_yday + 7 - (wday + 6) % 7) / 7, 2, alt); break;
    case 'w': AppendNumber(out, wday, 1, alt); break;
    case 'x':
      if (alt) {
        out += kDayNames[wday];
        out += ", ";
        out += kMonthNames[mon];
        out += ' ';
        AppendNumber(out, t.tm_mday, 2, true);
        out += ", ";
        AppendNumber(out, t.tm_year + 1900, 4, false);
      } else {
        AppendNumber(out, t.tm_mon + 1, 2, false);
        out += '/';
        AppendNumber(out, t.tm_mday, 2, false);
        out += '/';
        AppendNumber(out, (t.tm_year + 1900) % 100, 2, false);
      }
      break;
    case 'X':
      AppendNumber(out, t.tm_hour, 2, false);
      out += ':';
      AppendNumber(out, t.tm_min, 2, false);
      out += ':';
      AppendNumber(out, t.tm_sec, 2, false);
      break;
    case 'y': AppendNumber(out, (t.tm_year + 1900) % 100, 2, alt); break;
    case 'Y': AppendNumber(out, t.tm_year + 1900, 4, alt); break;
    case 'z':
    case 'Z':
      if (t.tm_zone) out += t.tm_zone;
      break;
    case '%': out += '%'; break;
    default:
      // An unknown conversion goes back into the text as it was written, flag included.
      out += '%';
      if (alt) out += '#';
      out += c;
      break;
  }
}
}  // namespace

CString AfxFormatTm(LPCTSTR pFormat, const struct tm& t) {
  std::string out;
  if (!pFormat) return CString();
  for (const char* p = pFormat; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    bool alt = false;
    if (p[1] == '#') {
      alt = true;
      ++p;
    }
    // A format ending in "%" or "%#" stops here and loses that ending; going on would step over
    // the terminator.
    if (!p[1]) break;
    ++p;
    AppendConversion(out, *p, alt, t);
  }
  return CString(out.c_str(), (int)out.size());
}

// ---------------------------------------------------------------------------------------------

CString CTimeSpan::Format(LPCTSTR pFormat) const {
  std::string out;
  if (!pFormat) return CString();
  char buf[32];
  for (const char* p = pFormat; *p; ++p) {
    // A lone "%" at the end is kept as text here, while AfxFormatTm drops it.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case 'D': std::snprintf(buf, sizeof buf, "%ld", (long)GetDays()); out += buf; break;
      case 'H': std::snprintf(buf, sizeof buf, "%02d", GetHours()); out += buf; break;
      case 'M': std::snprintf(buf, sizeof buf, "%02d", GetMinutes()); out += buf; break;
      case 'S': std::snprintf(buf, sizeof buf, "%02d", GetSeconds()); out += buf; break;
      case '%': out += '%'; break;
      default: out += '%'; out += *p; break;
    }
  }
  return CString(out.c_str(), (int)out.size());
}

CTime PASCAL CTime::GetCurrentTime() { return CTime(crt::time()); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  // mktime reads the fields as local time and carries over those out of range: month 13 of 2023
  // becomes January 2024. A negative nDST leaves the daylight saving choice to the library.
  m_time = std::mktime(&t);
}

// With a null ptm the result lives in a buffer that belongs to the thread and is overwritten by
// its next such call. Callers that keep the fields pass their own struct.
struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  static thread_local struct tm scratch;
  if (!ptm) ptm = &scratch;
  return localtime_r(&m_time, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  static thread_local struct tm scratch;
  if (!ptm) ptm = &scratch;
  return gmtime_r(&m_time, ptm);
}

int CTime::GetYear() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_year + 1900 : 0;
}
int CTime::GetMonth() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_mon + 1 : 0;
}
int CTime::GetDay() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_mday : 0;
}
int CTime::GetHour() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_hour : 0;
}
int CTime::GetMinute() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_min : 0;
}
int CTime::GetSecond() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_sec : 0;
}
// Counts from Sunday as 1 to Saturday as 7, which leaves 0 free to mean failure.
int CTime::GetDayOfWeek() const {
  struct tm t;
  return GetLocalTm(&t) ? t.tm_wday + 1 : 0;
}

CString CTime::Format(LPCTSTR pFormat) const {
  struct tm t;
  if (!GetLocalTm(&t)) return CString();
  return AfxFormatTm(pFormat, t);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const {
  struct tm t;
  if (!GetGmtTm(&t)) return CString();
  return AfxFormatTm(pFormat, t);
}
