#include "engine/log/engine_log.h"

#include <cstdarg>
#include <cstdio>

void LogMessage(const char* format, ...) {
  if (!format) return;
  // Opened and closed per entry, so the file is complete whatever happens next.
  std::FILE* f = std::fopen("message.txt", "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fclose(f);
}
