#pragma once
// Files and paths of the desktop API over the Linux file system.
//
// The system names files with backslash paths: relative to the working folder
// (".\Baks\Telvo.Tlx", "..\x"), rooted at the current drive ("\smks\x") or with a drive
// letter ("C:\Windows\fonts\Arial.ttf", "e:x"). WinMapPath turns them into Linux paths:
// the drive root and the drive letters' folders come from the settings (win_settings.h),
// '/' counts like '\', "." and ".." are applied, and each component is matched exactly
// when it can be, else without regard to case (the first such name in sorted order).
// A component that does not exist keeps its spelling, so new files get the name given.
// A path that begins with '/' is a Linux path (tests, Qt's file dialogs): it is resolved
// the same way but never moved to a drive.
#include <cstdio>
#include <string>

#include "win_types.h"

#ifndef ERROR_PATH_NOT_FOUND
#define ERROR_PATH_NOT_FOUND 3L
#endif
#ifndef ERROR_NO_MORE_FILES
#define ERROR_NO_MORE_FILES 18L
#endif
#ifndef ERROR_SHARING_VIOLATION
#define ERROR_SHARING_VIOLATION 32L
#endif
#ifndef ERROR_HANDLE_EOF
#define ERROR_HANDLE_EOF 38L
#endif
#ifndef ERROR_FILE_EXISTS
#define ERROR_FILE_EXISTS 80L
#endif
#ifndef ERROR_DISK_FULL
#define ERROR_DISK_FULL 112L
#endif
#ifndef ERROR_INSUFFICIENT_BUFFER
#define ERROR_INSUFFICIENT_BUFFER 122L
#endif
#ifndef ERROR_INVALID_NAME
#define ERROR_INVALID_NAME 123L
#endif
#ifndef ERROR_NEGATIVE_SEEK
#define ERROR_NEGATIVE_SEEK 131L
#endif
#ifndef ERROR_DIR_NOT_EMPTY
#define ERROR_DIR_NOT_EMPTY 145L
#endif
#ifndef ERROR_ALREADY_EXISTS
#define ERROR_ALREADY_EXISTS 183L
#endif
#ifndef ERROR_FILENAME_EXCED_RANGE
#define ERROR_FILENAME_EXCED_RANGE 206L
#endif

// The Linux path for a path of the system; "" when it names no existing drive.
std::string WinMapPath(const char* winPath);

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef FILETIME* LPFILETIME;

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;

DWORD WINAPI GetFileAttributesA(LPCSTR path);
BOOL WINAPI CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
BOOL WINAPI MoveFileA(LPCSTR existing, LPCSTR newName);
BOOL WINAPI DeleteFileA(LPCSTR path);
BOOL WINAPI CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL WINAPI RemoveDirectoryA(LPCSTR path);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR path);
// The answer is the Linux path of the working folder, which WinMapPath leaves as it is.
// Result: its length, or the size needed (with the terminator) when the buffer is short.
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);
// The running program's Linux path (no drive letter). A buffer too short gets "" and 0.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// "C:\Windows" and "C:\Windows\System32", which map into the C: drive's folder.
UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size);
UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size);
// The absolute form of a path (a Linux path); 0 and "" when it does not fit.
DWORD WINAPI GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart);
UINT WINAPI SetErrorMode(UINT mode);

// Wildcards '*' and '?', without regard to case; "*.*" matches every name.
// Entries come in name order, "." and ".." included as the platform lists them.
HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL WINAPI FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL WINAPI FindClose(HANDLE find);

HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                      LPOVERLAPPED overlapped);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD method);
BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD method);
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
BOOL WINAPI SetEndOfFile(HANDLE file);
BOOL WINAPI FlushFileBuffers(HANDLE file);
// Closes file and find handles of this layer.
BOOL WINAPI CloseHandle(HANDLE handle);

// The C runtime's file calls, through the same mapping.
int _access(const char* path, int mode);
FILE* win_fopen(const char* winPath, const char* mode);
int _unlink(const char* path);
int _fseeki64(FILE* file, long long offset, int origin);
long long _ftelli64(FILE* file);
char* _fullpath(char* buffer, const char* path, size_t size);

// Personal data files (the database, its journals, the journal text file, their backups) are
// readable and writable by their owner only (0600) and their folders private (0700), whatever
// the umask. Every program code that writes one goes through these.
//
// CopyFile for a data file: the copy is 0600 whatever the source's mode, written beside the
// target, flushed to the disk and then moved into place, so a crash leaves the old file or the
// whole copy. Results and last errors as CopyFile's.
BOOL CopyDataFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
// win_fopen for a data file: a file it creates, or opens for writing, is made 0600.
FILE* OpenDataFile(const char* winPath, const char* mode);
// Creates a folder for data files (0700), or makes an existing one 0700. FALSE (with the last
// error) when the name is taken by a file or the folder cannot be made or changed.
BOOL MakeDataFolder(LPCSTR path);

// The shell's default action. "open" (or no verb) on a document, folder or URL
// ("mailto:", "http:", ...) hands it to the desktop's handler (the "opener" setting,
// xdg-open by default) as one argument. "Plov.exe" and "TelvoSS.exe" (any case) start
// our program of that name, found at the path given or else beside the running program,
// with the parameters as its arguments, in the folder given. No shell is involved.
// Result above 32 on success; SE_ERR_FNF when the file is not there.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
HINSTANCE WINAPI ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                               INT show);

// ANSI names.
#define ShellExecute ShellExecuteA
#define GetFileAttributes GetFileAttributesA
#define CopyFile CopyFileA
#define MoveFile MoveFileA
#define DeleteFile DeleteFileA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetCurrentDirectory GetCurrentDirectoryA
#define GetModuleFileName GetModuleFileNameA
#define GetWindowsDirectory GetWindowsDirectoryA
#define GetSystemDirectory GetSystemDirectoryA
#define GetFullPathName GetFullPathNameA
#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA
#define CreateFile CreateFileA
#define LPWIN32_FIND_DATA LPWIN32_FIND_DATAA
