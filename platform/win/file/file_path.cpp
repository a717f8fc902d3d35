// From the system's backslash paths to Linux paths.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/win/file/file_internal.h"
#include "win_file.h"
#include "win_settings.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder that matches name without regard to case; the smallest in byte
// order when there are several, so the answer does not depend on the directory's order.
bool FindFolded(const std::string& folder, const std::string& name, std::string* found) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    if (!any || *found > e->d_name) *found = e->d_name;
    any = true;
  }
  closedir(d);
  return any;
}

std::string Join(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base == "/") return "/" + name;
  return base + "/" + name;
}

}  // namespace

namespace winfile {

std::string ResolveBelow(const std::string& base, const std::string& rest, bool relative) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = rest.find_first_of("\\/", i);
    if (j == std::string::npos) j = rest.size();
    std::string comp = rest.substr(i, j - i);
    i = j + 1;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (relative) {
        parts.push_back("..");
      }
      continue;
    }
    parts.push_back(comp);
  }
  std::string path = base;
  bool missing = false;
  for (const std::string& comp : parts) {
    std::string next = Join(path, comp);
    if (!missing && comp != ".." && !Exists(next)) {
      std::string folded;
      if (FindFolded(path, comp, &folded)) {
        next = Join(path, folded);
      } else {
        missing = true;
      }
    }
    path = next;
  }
  if (path.empty()) path = relative ? "." : base;
  return path;
}

}  // namespace winfile

std::string WinMapPath(const char* winPath) {
  if (!winPath || !*winPath) return "";
  std::string p(winPath);
  if (p[0] == '/') return winfile::ResolveBelow("/", p.substr(1), false);
  if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
    std::string drive = WinDriveFolder(p[0]);
    if (drive.empty()) return "";
    return winfile::ResolveBelow(drive, p.substr(2), false);
  }
  if (p[0] == '\\') return winfile::ResolveBelow(WinSetting("drive_root"), p.substr(1), false);
  return winfile::ResolveBelow("", p, true);
}
