// Both routines open and close the file within the call, so the file can be copied whole
// (backup, restore) at any time between them.
#include "planner/data/JrnlFile.h"

#include <unistd.h>
#include <win_file.h>

#include <cstdio>
#include <string>

int AppendJrnlBlock(LPCTSTR lpszPath, const void* pData, size_t nSize, LONGLONG* pPosi) {
  std::FILE* f = OpenDataFile(lpszPath ? lpszPath : "", "ab");
  if (!f) return 1;
  if (fseeko(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return 1;
  }
  off_t at = ftello(f);
  if (at < 0) {
    std::fclose(f);
    return 1;
  }
  if (pPosi) *pPosi = (LONGLONG)at;
  bool whole = nSize == 0 || std::fwrite(pData, nSize, 1, f) == 1;
  // The day's record will point here as soon as this returns: the block must be on the disk.
  whole = std::fflush(f) == 0 && whole;
  whole = ::fsync(fileno(f)) == 0 && whole;
  whole = std::fclose(f) == 0 && whole;
  return whole ? 0 : 2;
}

int ReadJrnlBlock(LPCTSTR lpszPath, void* pBuffer, size_t nSize, LONGLONG nPosi) {
  std::string path = WinMapPath(lpszPath ? lpszPath : "");
  if (path.empty()) return 1;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 1;
  bool whole = nPosi >= 0 && fseeko(f, (off_t)nPosi, SEEK_SET) == 0 &&
               (nSize == 0 || std::fread(pBuffer, nSize, 1, f) == 1);
  std::fclose(f);
  return whole ? 0 : 2;
}
