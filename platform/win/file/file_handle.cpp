// File handles: CreateFile, ReadFile, WriteFile, file pointers, CloseHandle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/file/file_internal.h"
#include "win_file.h"

namespace {

// Backs Windows file handles with POSIX descriptors. CreateFileA maps the path, opens a descriptor
// and puts a FileObject into g_handles, which owns it; the other file calls fetch it through
// AsFile and use the descriptor, whose kernel offset serves as the file pointer. Find handles live
// in the same table. The lock guards the table and the handle counter, not the objects, so a
// handle must not be closed while another thread is using it.
std::mutex g_lock;
std::map<HANDLE, std::unique_ptr<winfile::HandleObject>> g_handles;
std::uintptr_t g_nextHandle = 0x1000;

struct FileObject : winfile::HandleObject {
  int fd = -1;
  // The descriptor lives as long as its table entry: destroying the object closes the file.
  ~FileObject() override {
    if (fd >= 0) close(fd);
  }
};

// Null for an unknown handle and also for a find handle, which fails the cast. The error is set
// here, so callers just return their failure value.
FileObject* AsFile(HANDLE h) {
  FileObject* f = dynamic_cast<FileObject*>(winfile::FindHandle(h));
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

// Computes the absolute target first, so that a negative one is refused before the file pointer
// moves: at 100, FILE_CURRENT with -150 gives -50, and the pointer stays at 100. A target past the
// end of the file is not refused here.
bool Seek(FileObject* f, LONGLONG distance, DWORD method, LONGLONG* result) {
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR
             : method == FILE_END   ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  off_t base = 0;
  if (whence == SEEK_CUR) base = lseek(f->fd, 0, SEEK_CUR);
  if (whence == SEEK_END) {
    struct stat st;
    base = fstat(f->fd, &st) == 0 ? st.st_size : -1;
  }
  if (base < 0) {
    winfile::SetErrorFromErrno(errno);
    return false;
  }
  LONGLONG target = static_cast<LONGLONG>(base) + distance;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return false;
  }
  if (lseek(f->fd, static_cast<off_t>(target), SEEK_SET) < 0) {
    winfile::SetErrorFromErrno(errno);
    return false;
  }
  *result = target;
  return true;
}

}  // namespace

namespace winfile {

// Takes ownership, so the object must come from new and the caller must not delete it.
HANDLE AddHandle(HandleObject* object) {
  std::lock_guard<std::mutex> hold(g_lock);
  HANDLE h = reinterpret_cast<HANDLE>(g_nextHandle);
  // The counter only goes up, so the next object does not get a closed handle's value, and a stale
  // handle is not found.
  g_nextHandle += 4;
  g_handles[h].reset(object);
  return h;
}

// The pointer is only lent: the table keeps ownership, and RemoveHandle ends its life.
HandleObject* FindHandle(HANDLE handle) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = g_handles.find(handle);
  return it == g_handles.end() ? nullptr : it->second.get();
}

bool RemoveHandle(HANDLE handle) {
  // Declared outside the locked block, so the destructor, which may spend time in close, runs
  // after the lock is released.
  std::unique_ptr<HandleObject> object;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_handles.find(handle);
    if (it == g_handles.end()) return false;
    object = std::move(it->second);
    g_handles.erase(it);
  }
  return true;
}

}  // namespace winfile

// The unnamed parameters, among them share mode and flags, have no effect.
HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                          DWORD, HANDLE) {
  std::string p = WinMapPath(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  int flags = O_CLOEXEC;
  bool r = (access & GENERIC_READ) != 0, w = (access & GENERIC_WRITE) != 0;
  // Access without GENERIC_WRITE opens for reading, even when GENERIC_READ is missing too.
  flags |= r && w ? O_RDWR : w ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // POSIX leaves O_TRUNC on a read-only open unspecified, so CREATE_ALWAYS and TRUNCATE_EXISTING
  // require GENERIC_WRITE.
  if ((flags & O_TRUNC) && !w) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  // Must be asked before open, which may create the file. The answer serves the error choice and
  // the ERROR_ALREADY_EXISTS report below.
  bool existed = stat(p.c_str(), &st) == 0;
  // A read-only open of a folder would succeed, so folders are turned away here.
  if (existed && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = open(p.c_str(), flags, 0666);
  if (fd < 0) {
    // ENOENT on a creating open means that a folder on the way is missing, not the file itself, so
    // it is passed on as ENOTDIR.
    if (errno == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else winfile::SetErrorFromErrno(errno == ENOENT && !existed && (flags & O_CREAT) ? ENOTDIR : errno);
    return INVALID_HANDLE_VALUE;
  }
  auto* f = new FileObject;
  f->fd = fd;
  HANDLE h = winfile::AddHandle(f);
  bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  // The last error is set on success too: with CREATE_ALWAYS and OPEN_ALWAYS it tells the caller
  // whether the file was there before.
  SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
  if (read) *read = 0;
  FileObject* f = AsFile(file);
  if (!f) return FALSE;
  DWORD done = 0;
  char* out = static_cast<char*>(buffer);
  // One read may deliver less than asked or be interrupted by a signal, so the loop goes on until
  // toRead bytes or the end of the file.
  while (done < toRead) {
    ssize_t n = ::read(f->fd, out + done, toRead - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      winfile::SetErrorFromErrno(errno);
      // The bytes read before the failure are still reported.
      if (read) *read = done;
      return FALSE;
    }
    // The end of the file is no error: asking for 100 bytes with 30 left returns TRUE and a count
    // of 30.
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  FileObject* f = AsFile(file);
  if (!f) return FALSE;
  DWORD done = 0;
  const char* in = static_cast<const char*>(buffer);
  // write may accept only part of the data; the next round goes on at in + done.
  while (done < toWrite) {
    ssize_t n = ::write(f->fd, in + done, toWrite - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      winfile::SetErrorFromErrno(errno);
      if (written) *written = done;
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD method) {
  FileObject* f = AsFile(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  // With distanceHigh the halves form one signed 64-bit distance: high -1 and low -10 give -10.
  // The cast to DWORD keeps the low half's sign from spilling into the high half.
  LONGLONG d = distanceHigh
                   ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                           static_cast<DWORD>(distance))
                   : static_cast<LONGLONG>(distance);
  LONGLONG pos;
  if (!Seek(f, d, method, &pos)) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = static_cast<LONG>(pos >> 32);
  // A valid position can have 0xFFFFFFFF as its low half, the same value as
  // INVALID_SET_FILE_POINTER. The cleared error lets the caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(pos & 0xFFFFFFFF);
}

BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method) {
  FileObject* f = AsFile(file);
  if (!f) return FALSE;
  LONGLONG pos;
  if (!Seek(f, distance.QuadPart, method, &pos)) return FALSE;
  if (newPosition) newPosition->QuadPart = pos;
  return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
  // Cleared for the same reason as in SetFilePointer, here for a low half equal to
  // INVALID_FILE_SIZE.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
}

BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  FileObject* f = AsFile(file);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  if (size) size->QuadPart = st.st_size;
  return TRUE;
}

BOOL WINAPI SetEndOfFile(HANDLE file) {
  FileObject* f = AsFile(file);
  if (!f) return FALSE;
  // The file is cut or extended at the current file pointer, so callers position it first. The
  // pointer itself does not move.
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd, pos) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE file) {
  FileObject* f = AsFile(file);
  if (!f) return FALSE;
  if (fsync(f->fd) != 0) {
    winfile::SetErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
  // The descriptor is closed in FileObject's destructor, so an error from close does not reach the
  // caller.
  if (!winfile::RemoveHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
