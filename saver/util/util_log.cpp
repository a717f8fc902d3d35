// The saver's log and its error boxes.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/util/engine_util.h"
#include "saver/util/saver_util.h"
#include "windows.h"

// Appends entries to message.txt and shows formatted error boxes. The log is opened and closed for
// each entry, so earlier entries are on file if the program dies later; if it cannot be opened,
// the entry is dropped.
void LogMessage(const char* format, ...) {
  if (!format) return;
  std::FILE* f = win_fopen("message.txt", "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fputs("\n", f);
  std::fclose(f);
}

namespace {

int ShowBox(const char* caption, const char* format, va_list args) {
  char text[256];
  // Longer text is cut to 255 characters.
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  return MessageBoxA(g_hEngineWnd, text, caption, MB_OK | MB_ICONERROR);
}

}  // namespace

void FatalError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ShowBox("Error", format, args);
  va_end(args);
  // Reached once the user has closed the box.
  std::exit(-1);
}

int WarningBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = ShowBox("Warning", format, args);
  va_end(args);
  return result;
}
