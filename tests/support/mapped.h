#pragma once
// Whether a library (a part of its path) is mapped into this process, read from /proc/self/maps:
// for tests that a program starts without what it loads only when needed.
#include <cstdio>
#include <cstring>

namespace testsupport {

inline bool Mapped(const char* library) {
  std::FILE* f = std::fopen("/proc/self/maps", "r");
  if (!f) return false;
  char line[4096];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, f)) found = std::strstr(line, library) != nullptr;
  std::fclose(f);
  return found;
}

}  // namespace testsupport
