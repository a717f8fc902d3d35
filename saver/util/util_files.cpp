// Paths, the newest files of a folder, the CD data folder and shuffled orders.
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/crt/crt_rand.h"
#include "engine/util/engine_util.h"
#include "saver/util/saver_util.h"
#include "windows.h"

namespace {

// Builds paths, picks out recent files, finds the CD data folder and shuffles indexes. PathJoin
// and ShuffledOrder return static buffers that their next call overwrites, so a caller must use or
// copy the result before then. FindCdDataFolder reports success as 0 and, unless the file is found
// without a CD, leaves the data folder in g_szCdRoot.
char s_szJoined[64];
int s_order[100];

bool Exists(const char* path) { return _access(path, 0) == 0; }

// Seconds since 1970 of a file time, as the int the newest-file scan compares.
int UnixSeconds(const FILETIME& ft) {
  unsigned long long t = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // File times count 100 ns steps from 1601; 11644473600 is the number of seconds from there to
  // 1970.
  long long s = static_cast<long long>(t / 10000000ULL) - 11644473600LL;
  if (s < 0) return 0;
  // The cap stays one below INT_MAX because FindNewestFiles starts with that as its upper bound
  // and takes only times strictly below it.
  if (s > INT_MAX - 1) return INT_MAX - 1;
  return static_cast<int>(s);
}

}  // namespace

char* PathJoin(const char* folder, const char* file) {
  std::snprintf(s_szJoined, sizeof s_szJoined, "%s\\%s", folder ? folder : "", file ? file : "");
  return s_szJoined;
}

char* FindNewestFiles(char* out, const char* folder, const char* pattern, int n, int entrySize) {
  if (n <= 0 || entrySize <= 0) return out;
  std::memset(out, 0, static_cast<size_t>(n) * entrySize);
  char search[64];
  // Copied out because the next PathJoin call would overwrite the shared buffer.
  std::snprintf(search, sizeof search, "%s", PathJoin(folder, pattern));
  int upper = INT_MAX;
  char* entry = out;
  // Each pass rescans the folder for the latest time below the one found before. With times 300,
  // 200 and 100, the first pass takes 300 and the second, now limited by upper = 300, takes 200.
  // When no file is left, name stays empty and so do the remaining entries.
  for (int i = 0; i < n; ++i) {
    int best = 0;
    char name[MAX_PATH] = "";
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(search, &data);
    if (find == INVALID_HANDLE_VALUE) return reinterpret_cast<char*>(-1);
    do {
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      int t = UnixSeconds(data.ftLastWriteTime);
      if (best <= t && t < upper) {
        best = t;
        std::snprintf(name, sizeof name, "%s", data.cFileName);
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
    if (char* dot = std::strchr(name, '.')) *dot = 0;
    std::memset(entry, 0, entrySize);
    std::strncpy(entry, name, entrySize);
    entry += entrySize;
    upper = best;
  }
  return entry;
}

int DeleteDataFile(const char* folder, const char* name, const char* extension) {
  char path[MAX_PATH];
  int len = std::snprintf(path, sizeof path, "%s\\%s%s", folder ? folder : "", name ? name : "",
                          extension ? extension : "");
  // A path that was cut short could name a different file, so nothing is deleted.
  if (len < 0 || len >= static_cast<int>(sizeof path)) return -1;
  return _unlink(path);
}

int FindCdDataFolder(int mode, const char* file, const char* message) {
  SetErrorMode(SEM_NOOPENFILEERRORBOX);
  SetErrorMode(SEM_FAILCRITICALERRORS);
  if (!file) file = "";
  // Mode 2 skips this test and goes on to look for a CD even when the file can be reached
  // directly.
  if (mode != 2 && Exists(file)) {
    LogMessage("%-15.15s :: NO CD NEEDED", "CD CHECK");
    return 0;
  }
  // A known root counts when the file lies at it; the data then lies in its CDDATA folder,
  // the same layout the drive scan assumes.
  if (g_szCdRoot[0]) {
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "%s%s", g_szCdRoot, file);
    if (Exists(path)) {
      size_t len = std::strlen(g_szCdRoot);
      const char* sep = g_szCdRoot[len - 1] == '\\' ? "" : "\\";
      char root[sizeof g_szCdRoot + 16];
      int n = std::snprintf(root, sizeof root, "%s%sCDDATA\\", g_szCdRoot, sep);
      if (n > 0 && n < static_cast<int>(sizeof g_szCdRoot)) {
        std::memcpy(g_szCdRoot, root, n + 1);
        LogMessage("%-15.15s :: CD PATH = %s", "CD CHECK", g_szCdRoot);
        return 0;
      }
    }
  }
  for (int scan = 0; scan < 3; ++scan) {
    // The first scan is silent. Before the second and third the user gets the message, except in
    // mode 0, where they run without a box.
    if (scan > 0 && mode != 0) MessageBoxA(g_hEngineWnd, message ? message : "", "Attention", MB_OK);
    for (char drive = 'C'; drive <= 'Z'; ++drive) {
      char path[MAX_PATH];
      std::snprintf(path, sizeof path, "%c:\\%s", drive, file);
      if (Exists(path)) {
        std::snprintf(g_szCdRoot, sizeof g_szCdRoot, "%c:\\CDDATA\\", drive);
        LogMessage("%-15.15s :: CD PATH = %s", "CD CHECK", g_szCdRoot);
        return 0;
      }
    }
  }
  LogMessage("%-15.15s :: Invalid CD path = '%s'", "CD CHECK", g_szCdRoot);
  return 1;
}

int* ShuffledOrder(int count, int* value) {
  // The table holds 100 entries; a count of 0 or less has nothing to shuffle.
  if (count > 100) count = 100;
  if (count <= 0) return s_order;
  for (int i = 0; i < count; ++i) s_order[i] = i;
  // Swaps only move entries around, so each index from 0 to count - 1 stays in the table exactly
  // once.
  for (int k = 0; k < 1000; ++k) {
    int i = crt::rand() % count;
    int j = crt::rand() % count;
    int t = s_order[i];
    s_order[i] = s_order[j];
    s_order[j] = t;
  }
  // On entry *value is an index and on return the place it was moved to: with the order 2 0 3 1, a
  // 3 becomes 2.
  if (value) {
    for (int i = 0; i < count; ++i) {
      if (s_order[i] == *value) {
        *value = i;
        break;
      }
    }
  }
  return s_order;
}
