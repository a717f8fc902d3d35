#pragma once
// The one clock of both programs: every "now" (today's date, the time left of a task, the
// saver's seed) is read here. It runs with the system's time unless a test has stopped it at
// a moment of its choosing.
#include <ctime>

namespace crt {
// Seconds since the epoch, as the C library's time(); also stored through out when given.
std::time_t time(std::time_t* out = nullptr);
// Stops the clock at a moment (seconds since the epoch); the clock stays there until it is
// set again. set_time_from_system() lets it run with the system's time once more.
void set_time(std::time_t when);
void set_time_from_system();
// The system's time now, to the nanosecond, whatever moment the clock was set to: only for
// comparing with the times the file system gives files and folders, which run with it.
struct timespec file_clock();
// A moment of the local calendar, for tests: year, month 1-12, day, hour, minute, second.
std::time_t local_moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
}  // namespace crt
