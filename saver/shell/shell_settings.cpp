// The saver's settings in the registry: the key is only opened, never created.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "saver/shell/saver_shell.h"
#include "saver/util/saver_state.h"
#include "windows.h"

int g_nScene = 0;
int g_nFrameMs = 84;
char g_szSaverDir[128];
char g_szSceneText[16];
char g_szSpeedText[16];
char g_szSoundOffText[16];

const char kSaverMaker[] = "Kaldrune";
const char kSaverTitle[] = "Telvo's Vrel, Dun Vize Dureraz";

namespace {

void KeyPath(char* out, size_t size) { std::snprintf(out, size, "%s\\%s\\%s", "Software", kSaverMaker, kSaverTitle); }

// A value read as text whatever its type, within the buffer. A value that does not fit, or
// was not read, leaves the buffer empty; one without a terminating zero is cut before the
// buffer's last byte.
LONG QueryText(HKEY key, const char* name, char* buffer, DWORD size) {
  DWORD got = size;
  DWORD type = 0;
  LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &got);
  if (result != ERROR_SUCCESS) {
    std::memset(buffer, 0, size);
    return result;
  }
  buffer[got < size ? got : size - 1] = 0;
  return result;
}

// Decimal text as int; what is not a number gives 0.
int Decimal(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

LONG LoadSettings() {
  std::memset(g_szSaverDir, 0, sizeof g_szSaverDir);
  std::memset(g_szSceneText, 0, sizeof g_szSceneText);
  std::memset(g_szSpeedText, 0, sizeof g_szSpeedText);
  std::memset(g_szSoundOffText, 0, sizeof g_szSoundOffText);
  char path[128];
  KeyPath(path, sizeof path);
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key);
  if (result != ERROR_SUCCESS) return result;
  LONG dirResult = QueryText(key, "DIR", g_szSaverDir, sizeof g_szSaverDir);
  QueryText(key, "Screen Saver", g_szSceneText, sizeof g_szSceneText);
  QueryText(key, "Speed", g_szSpeedText, sizeof g_szSpeedText);
  QueryText(key, "Sound Off", g_szSoundOffText, sizeof g_szSoundOffText);
  RegCloseKey(key);
  g_nScene = static_cast<signed char>(g_szSceneText[0]) - 'A';
  if (g_nScene < 0 || g_nScene > 2) g_nScene = 0;
  int speed = Decimal(g_szSpeedText);
  if (speed != 0) g_nFrameMs = speed;
  g_bSoundOff = Decimal(g_szSoundOffText);
  if (dirResult == ERROR_SUCCESS) SetCurrentDirectoryA(g_szSaverDir);
  return ERROR_SUCCESS;
}

void SaveSettings() {
  std::snprintf(g_szSceneText, sizeof g_szSceneText, "%c", 'A' + g_nScene);
  std::snprintf(g_szSpeedText, sizeof g_szSpeedText, "%d", g_nFrameMs);
  std::snprintf(g_szSoundOffText, sizeof g_szSoundOffText, "%d", g_bSoundOff);
  char path[128];
  KeyPath(path, sizeof path);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegSetValueExA(key, "Screen Saver", 0, REG_SZ, reinterpret_cast<const BYTE*>(g_szSceneText), sizeof g_szSceneText);
  RegSetValueExA(key, "Speed", 0, REG_SZ, reinterpret_cast<const BYTE*>(g_szSpeedText), sizeof g_szSpeedText);
  RegSetValueExA(key, "Sound Off", 0, REG_SZ, reinterpret_cast<const BYTE*>(g_szSoundOffText),
                 sizeof g_szSoundOffText);
  RegCloseKey(key);
}
