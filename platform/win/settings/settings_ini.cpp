// platform.ini beside the program, overridden entry by entry by the environment.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "win_settings.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The registry, the print folder and the drives are files and folders; the opener is a command
// looked up in PATH and the web settings are host names and addresses.
bool IsPath(const std::string& key) {
  return key == "registry" || key == "print_folder" || key.rfind("drive_", 0) == 0;
}

// Relative values against base; "." and ".." taken out, no trailing '/'.
std::string Absolute(const std::string& path, const std::string& base) {
  if (path.empty()) return path;
  std::string p = path[0] == '/' || base.empty() ? path : base + "/" + path;
  std::string out = std::filesystem::path(p).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string CurrentDir() {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return "";
  return buf;
}

struct Ini {
  bool loaded = false;
  std::map<std::string, std::string> values;  // key in lower case -> absolute value
};

std::mutex g_lock;
Ini g_ini;

void LoadLocked() {
  g_ini.values.clear();
  g_ini.loaded = true;
  const std::string dir = WinInstallDir();
  std::ifstream in(dir + "/platform.ini");
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string value = Trim(line.substr(eq + 1));
    if (!key.empty() && !value.empty()) g_ini.values[key] = IsPath(key) ? Absolute(value, dir) : value;
  }
}

std::string DefaultFor(const std::string& key) {
  if (key == "registry") {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
      base = xdg;
    } else {
      const char* home = std::getenv("HOME");
      base = std::string(home ? home : "") + "/.config";
    }
    return base + "/Plov/registry.txt";
  }
  if (key == "drive_root") return WinInstallDir();
  if (key == "drive_c") return WinInstallDir() + "/C";
  if (key == "drive_e") return WinInstallDir() + "/CD";
  if (key == "opener") return "xdg-open";
  // Names that can never resolve: nothing goes out to the network until they are set.
  if (key == "site_host") return "site.invalid";
  if (key == "stream_host") return "stream.invalid";
  if (key == "home_page" || key == "search_page") return "about:blank";
  return "";
}

}  // namespace

std::string WinInstallDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CurrentDir();
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return CurrentDir();
  return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string WinSetting(const char* key) {
  if (!key) return "";
  const std::string k = Lower(key);
  std::string env = "PLOV_";
  for (char c : k) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const char* v = std::getenv(env.c_str()); v && *v) return IsPath(k) ? Absolute(v, CurrentDir()) : v;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_ini.loaded) LoadLocked();
    auto it = g_ini.values.find(k);
    if (it != g_ini.values.end()) return it->second;
  }
  return DefaultFor(k);
}

std::string WinDriveFolder(char letter) {
  char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (c < 'a' || c > 'z') return "";
  std::string key = "drive_";
  key += c;
  return WinSetting(key.c_str());
}

void WinSettingsReload() {
  std::lock_guard<std::mutex> hold(g_lock);
  LoadLocked();
}
