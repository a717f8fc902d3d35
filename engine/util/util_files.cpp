// Data-file lookup and command-line words.
#include <cctype>
#include <cstring>

#include "engine/util/engine_util.h"
#include "win_file.h"

char g_szCdRoot[64];
char g_szDataPath[64];

namespace {

// Joins the parts into g_szDataPath; false (and an empty buffer) when they would not fit,
// since a cut path would name some other file.
bool BuildPath(const char* a, const char* b, const char* c, const char* d) {
  const char* parts[] = {a, b, c, d};
  size_t total = 0;
  for (const char* p : parts) total += std::strlen(p);
  if (total >= sizeof g_szDataPath) {
    g_szDataPath[0] = 0;
    return false;
  }
  char* out = g_szDataPath;
  for (const char* p : parts) {
    size_t n = std::strlen(p);
    std::memcpy(out, p, n);
    out += n;
  }
  *out = 0;
  return true;
}

}  // namespace

char* FindDataFile(const char* folder, const char* file) {
  if (!folder) folder = "";
  if (!file) file = "";
  if (BuildPath("", folder, "\\", file) && GetFileAttributesA(g_szDataPath) != INVALID_FILE_ATTRIBUTES)
    return g_szDataPath;
  if (g_szCdRoot[0] == 0) return nullptr;
  if (!BuildPath(g_szCdRoot, folder, "\\", file)) return nullptr;
  return g_szDataPath;
}

int SplitArgs(char* text, char** words, int max) {
  if (max <= 0 || !text || !words) return 0;
  int n = 0;
  char* p = text;
  while (n < max && *p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    words[n++] = p;
    while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p) *p++ = 0;
  }
  return n;
}
