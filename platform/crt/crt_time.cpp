/*
 * Reads the time from the system or from one atomic moment, g_setTime: set_time() stops the clock
 * there, set_time_from_system() frees it again, and file_clock() ignores it.
 */
#include "platform/crt/crt_time.h"

#include <atomic>

namespace crt {
namespace {
// A set moment, or -1 while the clock runs with the system's.
std::atomic<long long> g_setTime{-1};
}  // namespace

std::time_t time(std::time_t* out) {
  long long set = g_setTime.load(std::memory_order_relaxed);
  std::time_t now = set >= 0 ? static_cast<std::time_t>(set) : std::time(nullptr);
  if (out) *out = now;
  return now;
}

void set_time(std::time_t when) { g_setTime.store(static_cast<long long>(when), std::memory_order_relaxed); }

void set_time_from_system() { g_setTime.store(-1, std::memory_order_relaxed); }

struct timespec file_clock() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

std::time_t local_moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // Lets mktime() decide whether daylight saving time applies at that moment.
  t.tm_isdst = -1;
  return std::mktime(&t);
}
}  // namespace crt
