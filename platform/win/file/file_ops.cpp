// Whole-file calls: attributes, copy, move, delete, folders, the working folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win/file/file_internal.h"
#include "win_file.h"

namespace {

// The calling thread's own last error: a failure on one thread does not overwrite the code another
// is about to read. SetLastError and winfile::SetErrorFromErrno both write it.
thread_local DWORD t_lastError = 0;
UINT g_errorMode = 0;

// The platform's read-only attribute: no write permission bit at all.
bool ReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Copies from the current offsets until read() reports the end. On failure errno still belongs to
// the call that failed, so the caller must save it before doing anything else.
bool CopyContents(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(from, buf, sizeof buf);
    if (n < 0) {
      // A signal may interrupt the call before any byte moved; that is no failure, so it is tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    // write() may take less than it was offered: with n = 65536 and 40000 taken, the next round
    // offers the remaining 25536 from buf + 40000.
    ssize_t off = 0;
    while (off < n) {
      ssize_t w = write(to, buf + off, static_cast<size_t>(n - off));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      off += w;
    }
  }
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so the result can be
// opened or have a name appended.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Copies into a temporary file beside the target and moves it into place, so a reader
// never sees half a copy and a failed copy leaves the old target whole. A data file's copy is
// private and on the disk before it takes the target's place.
BOOL CopyMapped(const std::string& from, const std::string& to, bool failIfExists, bool dataFile = false) {
  struct stat st;
  if (stat(from.c_str(), &st) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  if (S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat dst;
  if (stat(to.c_str(), &dst) == 0) {
    if (failIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    // rename() asks for write permission on the folder, not on the file it replaces, so without
    // this test a read-only target would be overwritten.
    if (S_ISDIR(dst.st_mode) || ReadOnly(dst)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  // It must lie in the target's folder because link() and rename() fail across file systems.
  // mkstemp writes the name it chose over the X's, so tmp is the real name from then on.
  std::string tmp = FolderOf(to) + "/.plov-copy-XXXXXX";
  int out = mkstemp(tmp.data());
  if (out < 0) {
    // ENOENT here means the target's folder is missing, which is reported as a path not found
    // instead of a file not found.
    winfile::SetErrorFromErrno(errno == ENOENT ? ENOTDIR : errno);
    close(in);
    return FALSE;
  }
  bool ok = CopyContents(in, out);
  // Saved at once, since close() and fchmod() below may change errno.
  int err = errno;
  close(in);
  // mkstemp creates the file for its owner alone. An ordinary copy takes over the source's
  // permission bits, say 0644; a data file's copy is 0600 whatever the source had.
  fchmod(out, dataFile ? mode_t(S_IRUSR | S_IWUSR) : st.st_mode & 07777);
  if (ok && dataFile && fsync(out) != 0) {
    ok = false;
    err = errno;
  }
  // Some file systems report a failed write only on close. An earlier error is kept in preference
  // to this one.
  if (close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) {
    if (failIfExists) {
      // link() refuses an existing name, so a file made meanwhile is never replaced.
      if (link(tmp.c_str(), to.c_str()) != 0) {
        ok = false;
        err = errno;
      }
    } else if (rename(tmp.c_str(), to.c_str()) != 0) {
      ok = false;
      err = errno;
    }
  }
  // After link() the temporary name is a second name of the finished copy and has to go; after a
  // failure it is the leftover. After rename() it no longer exists and this call does nothing.
  unlink(tmp.c_str());
  if (ok && dataFile) {
    int dir = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);  // the new name too
      close(dir);
    }
  }
  if (!ok) {
    // Both ways of finding the target taken, the early stat and link(), give the same code;
    // SetErrorFromErrno would turn EEXIST into ERROR_ALREADY_EXISTS.
    if (err == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else winfile::SetErrorFromErrno(err);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}


// Returns the length without the terminator when the text fits, else the size needed with it.
// "C:\Windows" has 10 characters: size 11 returns 10, size 10 returns 11 and leaves an empty
// string. A result below size therefore means success.
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size < text.size() + 1) {
    if (buffer && size > 0) buffer[0] = 0;
    return static_cast<DWORD>(text.size() + 1);
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

namespace winfile {

// Callers translate errno first where the place of failure says more than the code does, for
// example ENOENT to ENOTDIR when a parent folder is missing.
void SetErrorFromErrno(int err) {
  DWORD e;
  switch (err) {
    case 0: e = ERROR_SUCCESS; break;
    case ENOENT: e = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: e = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: e = ERROR_ACCESS_DENIED; break;
    case EEXIST: e = ERROR_ALREADY_EXISTS; break;
    case ENOTEMPTY: e = ERROR_DIR_NOT_EMPTY; break;
    case ENAMETOOLONG: e = ERROR_FILENAME_EXCED_RANGE; break;
    case ENOSPC: e = ERROR_DISK_FULL; break;
    case EBADF: e = ERROR_INVALID_HANDLE; break;
    case EBUSY: e = ERROR_SHARING_VIOLATION; break;
    // Codes not listed, such as EIO or EXDEV, still become an error, so a failed call does not
    // leave a success code behind.
    default: e = ERROR_ACCESS_DENIED; break;
  }
  t_lastError = e;
}

}  // namespace winfile

DWORD WINAPI GetLastError() { return t_lastError; }
void WINAPI SetLastError(DWORD error) { t_lastError = error; }

DWORD WINAPI GetFileAttributesA(LPCSTR path) {
  std::string p = WinMapPath(path);
  struct stat st;
  // WinMapPath gives an empty string for a null or empty path and for a drive that has no folder.
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (stat(p.c_str(), &st) != 0) {
    winfile::SetErrorFromErrno(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  // One attribute is returned at a time and the folder test comes first, so a folder without write
  // permission is reported as a folder.
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  if (ReadOnly(st)) return FILE_ATTRIBUTE_READONLY;
  return FILE_ATTRIBUTE_NORMAL;
}

BOOL WINAPI CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
  std::string from = WinMapPath(existing), to = WinMapPath(newName);
  if (from.empty() || to.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return CopyMapped(from, to, failIfExists != FALSE);
}

BOOL CopyDataFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
  std::string from = WinMapPath(existing), to = WinMapPath(newName);
  if (from.empty() || to.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return CopyMapped(from, to, failIfExists != FALSE, true);
}

// Unlike CreateDirectoryA it succeeds when the folder is already there, and then narrows its
// permissions to the owner's.
BOOL MakeDataFolder(LPCSTR path) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const mode_t kPrivate = S_IRWXU;
  if (mkdir(p.c_str(), kPrivate) == 0) {
    // mkdir takes the umask off; a folder of personal data is private whatever it is.
    chmod(p.c_str(), kPrivate);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  // Kept because the stat() in the next test may overwrite errno.
  int err = errno;
  struct stat st;
  if (err != EEXIST || stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // The name exists but is no folder: reported as ERROR_PATH_NOT_FOUND.
    winfile::SetErrorFromErrno(err == EEXIST ? ENOTDIR : err);
    return FALSE;
  }
  if ((st.st_mode & 07777) != kPrivate && chmod(p.c_str(), kPrivate) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR existing, LPCSTR newName) {
  std::string from = WinMapPath(existing), to = WinMapPath(newName);
  if (from.empty() || to.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct stat st;
  // lstat looks at a symbolic link itself, which is also what rename() moves.
  if (lstat(from.c_str(), &st) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  struct stat dst;
  // Only a change of letter case may land on an existing name: the same file.
  if (lstat(to.c_str(), &dst) == 0 && !(dst.st_dev == st.st_dev && dst.st_ino == st.st_ino)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (rename(from.c_str(), to.c_str()) == 0) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  // EXDEV means the two names lie on different file systems. A file can then be copied over; a
  // folder is refused.
  if (errno != EXDEV || S_ISDIR(st.st_mode)) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  // Refusing an existing target again covers one created since the check above. The source is
  // removed only after the copy stands under its new name.
  if (!CopyMapped(from, to, true)) return FALSE;
  unlink(from.c_str());
  return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR path) {
  std::string p = WinMapPath(path);
  struct stat st;
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (lstat(p.c_str(), &st) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  // Folders and read-only files are not deleted, as on the platform.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && ReadOnly(st))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(p.c_str()) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(p.c_str(), 0777) != 0) {
    // mkdir creates one level, so ENOENT means the parent is missing.
    winfile::SetErrorFromErrno(errno == ENOENT ? ENOTDIR : errno);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI RemoveDirectoryA(LPCSTR path) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (rmdir(p.c_str()) != 0) {
    // POSIX lets rmdir report a folder that is not empty with either code; both become
    // ERROR_DIR_NOT_EMPTY.
    winfile::SetErrorFromErrno(errno == EEXIST ? ENOTEMPTY : errno);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR path) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // The working folder belongs to the whole process, so this changes what relative paths mean on
  // every thread.
  if (chdir(p.c_str()) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) {
    winfile::SetErrorFromErrno(errno);
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return CopyOut(cwd, buffer, size);
}

DWORD WINAPI GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  char exe[4096];
  // readlink writes no terminator; the byte held back makes room for the one added below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) {
    winfile::SetErrorFromErrno(errno);
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  exe[n] = 0;
  if (!buffer || size < static_cast<DWORD>(n) + 1) {
    if (buffer && size > 0) buffer[0] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, exe, static_cast<size_t>(n) + 1);
  return static_cast<DWORD>(n);
}

UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  return CopyOut("C:\\Windows", buffer, size);
}

UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size) {
  return CopyOut("C:\\Windows\\System32", buffer, size);
}

DWORD WINAPI GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart) {
  if (filePart) *filePart = nullptr;
  std::string p = WinMapPath(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  // WinMapPath leaves a relative path relative, so the working folder is put before it here.
  if (p[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) {
      winfile::SetErrorFromErrno(errno);
      return 0;
    }
    p = winfile::ResolveBelow(cwd, p, false);
  }
  DWORD n = CopyOut(p, buffer, size);
  // n equals the length only when CopyOut copied the text; otherwise the buffer holds no name to
  // point at. For "/a/b.txt" the pointer lands on "b.txt"; for "/" it stays null.
  if (filePart && n == p.size()) {
    size_t slash = p.rfind('/');
    if (slash != std::string::npos && slash + 1 < p.size()) *filePart = buffer + slash + 1;
  }
  return n;
}

UINT WINAPI SetErrorMode(UINT mode) {
  UINT old = g_errorMode;
  g_errorMode = mode;
  return old;
}

int _access(const char* path, int mode) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  // F_OK is 0, so mode 0 just tests existence, while mode 6 asks for both writing and reading.
  int m = F_OK;
  if (mode & 2) m |= W_OK;
  if (mode & 4) m |= R_OK;
  return access(p.c_str(), m);
}

int _unlink(const char* path) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  return unlink(p.c_str());
}

FILE* win_fopen(const char* winPath, const char* mode) {
  if (!mode) return nullptr;
  std::string p = WinMapPath(winPath);
  if (p.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  std::string m;
  // The text flag 't' is no standard fopen mode and is left out: "rt" becomes "r".
  for (const char* c = mode; *c; ++c)
    if (*c != 't') m += *c;
  return std::fopen(p.c_str(), m.c_str());
}

// Opens the descriptor itself and then wraps it, because fopen gives no say in the permissions a
// new file gets.
FILE* OpenDataFile(const char* winPath, const char* mode) {
  if (!mode || !*mode) return nullptr;
  std::string p = WinMapPath(winPath);
  if (p.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  bool plus = std::strchr(mode, '+') != nullptr;
  int flags;
  switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  if (std::strchr(mode, 'x')) flags |= O_EXCL;
  const mode_t kPrivate = S_IRUSR | S_IWUSR;
  int fd = open(p.c_str(), flags | O_CLOEXEC, kPrivate);
  if (fd < 0) return nullptr;
  struct stat st;
  // Created or about to be written: readable by its owner only, whatever the umask was.
  if (flags != O_RDONLY && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & 07777) != kPrivate)
    fchmod(fd, kPrivate);
  // 'x' has already been acted on through O_EXCL, and 't' is dropped as in win_fopen.
  std::string m;
  for (const char* c = mode; *c; ++c)
    if (*c != 't' && *c != 'x') m += *c;
  FILE* f = fdopen(fd, m.c_str());
  if (!f) {
    // The caller should see why fdopen failed, not what close() made of errno. On success the FILE
    // owns the descriptor.
    int err = errno;
    close(fd);
    errno = err;
  }
  return f;
}

int _fseeki64(FILE* file, long long offset, int origin) {
  return fseeko(file, static_cast<off_t>(offset), origin);
}

long long _ftelli64(FILE* file) { return static_cast<long long>(ftello(file)); }

char* _fullpath(char* buffer, const char* path, size_t size) {
  if (!buffer || size == 0) return nullptr;
  DWORD n = GetFullPathNameA(path, static_cast<DWORD>(size), buffer, nullptr);
  // A result of size or more is the length needed, not a length copied, so the path did not fit.
  if (n == 0 || n >= size) {
    buffer[0] = 0;
    return nullptr;
  }
  return buffer;
}
