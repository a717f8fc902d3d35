// From the system's backslash paths to Linux paths.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/crt/crt_time.h"
#include "platform/win/file/file_internal.h"
#include "win_file.h"
#include "win_settings.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// What a folder holds, by name folded to lower case: the smallest name in byte order of
// each folded one, so the answer does not depend on the directory's order. Kept while the
// folder's identity and change time stay, so resolving many paths of one folder reads it once.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  struct timespec mtime {};
  struct timespec ctime {};
  std::unordered_map<std::string, std::string> names;
};

// A listing is kept only when it was begun well after the folder's last change: a change
// after the listing within the same tick of the kernel's coarse clock would leave the change
// time as it was. A tick is at most 10 ms.
constexpr long long kRacyNs = 100000000;

bool LongAfter(const struct timespec& later, const struct timespec& earlier) {
  long long d = (long long)(later.tv_sec - earlier.tv_sec) * 1000000000LL + (later.tv_nsec - earlier.tv_nsec);
  return d > kRacyNs;
}

constexpr size_t kMaxListings = 256;

std::mutex g_listingsLock;
std::unordered_map<std::string, Listing>& Listings() {
  static auto* listings = new std::unordered_map<std::string, Listing>();
  return *listings;
}

std::string FoldAscii(const char* s) {
  std::string f(s);
  for (char& c : f)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return f;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool ReadListing(const std::string& dir, Listing* out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    auto [it, added] = out->names.emplace(FoldAscii(e->d_name), e->d_name);
    if (!added && it->second > e->d_name) it->second = e->d_name;
  }
  closedir(d);
  return true;
}

// The entry of folder that matches name without regard to case.
bool FindFolded(const std::string& folder, const std::string& name, std::string* found) {
  const std::string dir = folder.empty() ? "." : folder;
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const std::string key = FoldAscii(name.c_str());
  std::lock_guard<std::mutex> hold(g_listingsLock);
  auto& listings = Listings();
  auto it = listings.find(dir);
  if (it == listings.end() || it->second.dev != st.st_dev || it->second.ino != st.st_ino ||
      !SameTime(it->second.mtime, st.st_mtim) || !SameTime(it->second.ctime, st.st_ctim)) {
    if (it != listings.end()) listings.erase(it);
    const struct timespec begun = crt::file_clock();
    Listing l;
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.mtime = st.st_mtim;
    l.ctime = st.st_ctim;
    if (!ReadListing(dir, &l)) return false;
    auto hit = l.names.find(key);
    bool any = hit != l.names.end();
    if (any) *found = hit->second;
    struct stat after;
    // A change in the tick it was listed in leaves the folder's times as they were only when
    // both fell in that tick.
    const bool settled = (LongAfter(begun, st.st_mtim) || LongAfter(begun, st.st_ctim)) &&
                         stat(dir.c_str(), &after) == 0 && after.st_ino == st.st_ino &&
                         SameTime(after.st_mtim, st.st_mtim) && SameTime(after.st_ctim, st.st_ctim);
    if (settled) {
      if (listings.size() >= kMaxListings) listings.clear();
      listings.emplace(dir, std::move(l));
    }
    return any;
  }
  auto hit = it->second.names.find(key);
  if (hit == it->second.names.end()) return false;
  *found = hit->second;
  return true;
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
