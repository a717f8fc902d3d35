// The font configuration loaded ahead of the first text. fontconfig keeps one configuration for
// the process; Qt takes the one made here when it is there, or makes its own as before.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "win_start.h"

namespace {

std::thread& Loader() {
  static std::thread* t = new std::thread;  // outlives every static user
  return *t;
}

// Joined before the process ends, so exit never tears down under it.
void JoinLoader() {
  if (Loader().joinable()) Loader().join();
}

}  // namespace

void WinLoadFontsSoon() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::atexit(JoinLoader);
    Loader() = std::thread([] { FcInit(); });
  });
}
