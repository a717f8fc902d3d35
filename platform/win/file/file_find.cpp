// FindFirstFile / FindNextFile over a folder listing.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/file/file_internal.h"
#include "win_file.h"

namespace {

// Lists a folder through Windows find handles. FindFirstFileA splits the pattern into folder and
// mask, reads the whole folder at once, sorts the matches and keeps their records in a FindObject.
// FindNextFileA only steps through that list, so later changes in the folder do not show. The
// handles come from the table that file handles use too, and the dynamic_cast to FindObject
// refuses those of another kind.
struct FindObject : winfile::HandleObject {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

// 100-nanosecond steps since 1601-01-01, the platform's file time.
FILETIME ToFileTime(const struct timespec& ts) {
  // Seconds between 1601 and 1970: 134774 days of 86400 seconds. The Unix time 0 thus becomes
  // 116444736000000000 steps.
  const ULONGLONG epochDiff = 11644473600ULL;
  ULONGLONG t = (static_cast<ULONGLONG>(ts.tv_sec) + epochDiff) * 10000000ULL +
                static_cast<ULONGLONG>(ts.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(t & 0xFFFFFFFF), static_cast<DWORD>(t >> 32)};
}

bool Fill(const std::string& folder, const char* name, WIN32_FIND_DATAA* out) {
  size_t len = std::strlen(name);
  if (len >= MAX_PATH) return false;  // would not fit cFileName
  struct stat st;
  std::string full = folder + "/" + name;
  // stat follows symbolic links, so a link whose target is missing is left out of the listing.
  if (stat(full.c_str(), &st) != 0) return false;
  std::memset(out, 0, sizeof *out);
  // A single write bit, of owner, group or others, is enough to keep a file from being READONLY. A
  // folder reports DIRECTORY alone, whatever its bits.
  out->dwFileAttributes = S_ISDIR(st.st_mode)                 ? FILE_ATTRIBUTE_DIRECTORY
                          : (st.st_mode & 0222) == 0           ? FILE_ATTRIBUTE_READONLY
                                                              : FILE_ATTRIBUTE_NORMAL;
  out->ftCreationTime = ToFileTime(st.st_ctim);
  out->ftLastAccessTime = ToFileTime(st.st_atim);
  out->ftLastWriteTime = ToFileTime(st.st_mtim);
  ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  // The size is split into halves: 5 GiB gives 1 here and 0x40000000 below.
  out->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  out->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
  std::memcpy(out->cFileName, name, len + 1);
  return true;
}

// Ignores case; ? takes exactly one character, * any run of them. After a star the rest of the
// pattern is tried at each later position: "a*.t?t" against "abc.TXT" tries ".t?t" at "bc.TXT" and
// "c.TXT", then matches at ".TXT".
bool MatchHere(const char* p, const char* n) {
  for (;;) {
    if (*p == 0) return *n == 0;
    if (*p == '*') {
      while (*p == '*') ++p;
      if (*p == 0) return true;
      for (const char* s = n; *s; ++s)
        if (MatchHere(p, s)) return true;
      return MatchHere(p, n + std::strlen(n));
    }
    if (*n == 0) return false;
    if (*p != '?' &&
        std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*n)))
      return false;
    ++p;
    ++n;
  }
}

}  // namespace

namespace winfile {

bool WildcardMatch(const char* pattern, const char* name) {
  // "*.*" and ".*"-less names: the platform lets "*.*" match names without a dot.
  if (std::strcmp(pattern, "*.*") == 0) return true;
  return MatchHere(pattern, name);
}

}  // namespace winfile

HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data || !*pattern) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string p(pattern);
  size_t sep = p.find_last_of("\\/");
  std::string folderPart, mask;
  if (sep == std::string::npos) {
    // "C:*.x" names the drive's folder.
    if (p.size() >= 2 && p[1] == ':') {
      folderPart = p.substr(0, 2) + "\\";
      mask = p.substr(2);
    } else {
      folderPart = ".";
      mask = p;
    }
  } else {
    // The separator stays with the folder: "C:\*.txt" splits into "C:\" and "*.txt", not into a
    // bare drive name.
    folderPart = sep == 0 ? p.substr(0, 1) : p.substr(0, sep + 1);
    mask = p.substr(sep + 1);
  }
  // A pattern that ends in a separator names a folder but nothing to look for in it.
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string folder = WinMapPath(folderPart.c_str());
  DIR* d = folder.empty() ? nullptr : opendir(folder.c_str());
  if (!d) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // A mask without wildcards is searched in the listing as well, so README.TXT finds Readme.txt on
  // a case-sensitive file system.
  bool wild = mask.find_first_of("*?") != std::string::npos;
  std::vector<std::string> names;
  // The entries "." and ".." are not filtered out, so a mask such as "*" returns them too.
  while (dirent* e = readdir(d)) {
    bool hit = wild ? winfile::WildcardMatch(mask.c_str(), e->d_name)
                    : strcasecmp(mask.c_str(), e->d_name) == 0;
    if (hit) names.emplace_back(e->d_name);
  }
  closedir(d);
  // readdir promises no order. Names that differ only in case are ordered by their bytes, which
  // makes the result repeatable.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
  });
  auto* find = new FindObject;
  for (const std::string& n : names) {
    WIN32_FIND_DATAA fd;
    // A file may have vanished since readdir, or its name may be too long. Such entries are
    // skipped, which is why emptiness is tested after this loop.
    if (Fill(folder, n.c_str(), &fd)) find->entries.push_back(fd);
  }
  if (find->entries.empty()) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = find->entries[0];
  // Entry 0 goes out with this call, so FindNextFileA goes on at 1.
  find->next = 1;
  SetLastError(ERROR_SUCCESS);
  // From here on the handle table owns find, and RemoveHandle deletes it.
  return winfile::AddHandle(find);
}

BOOL WINAPI FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  auto* find = dynamic_cast<FindObject*>(winfile::FindHandle(handle));
  if (!find || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (find->next >= find->entries.size()) {
    // This error tells callers that the list is simply at its end, unlike a bad handle above.
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = find->entries[find->next++];
  return TRUE;
}

BOOL WINAPI FindClose(HANDLE handle) {
  // The type is checked before removal, so a file handle passed here is refused and stays open.
  if (!dynamic_cast<FindObject*>(winfile::FindHandle(handle))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return winfile::RemoveHandle(handle) ? TRUE : FALSE;
}
