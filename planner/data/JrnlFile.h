#pragma once
// The journal text file ".\Baks\Telvo.jrn": the saved entry texts, one block after another,
// each the entry's bytes and a terminating zero. Nothing in the file says where a block
// begins; the day's [Journal] record keeps that (Posi) and the block's length (Size).
#include <windows.h>

#include <cstddef>

// Where one block lies in the journal file, as its [Journal] record keeps it. Posi is the
// whole 64-bit position, so blocks beyond 2 GiB stay reachable.
struct JrnlBlock {
  LONGLONG Posi;
  LONG Size;
};

// Appends nSize bytes at the end of the file (created when missing) and stores where they
// begin in *pPosi. 0: written; 1: the file could not be opened (*pPosi unchanged);
// 2: the write did not complete (*pPosi stored). The data is on the disk when it returns 0.
int AppendJrnlBlock(LPCTSTR lpszPath, const void* pData, size_t nSize, LONGLONG* pPosi);

// Reads nSize bytes at nPosi into pBuffer (at least nSize bytes). 0: read whole; 1: the file
// could not be opened; 2: fewer bytes than asked for.
int ReadJrnlBlock(LPCTSTR lpszPath, void* pBuffer, size_t nSize, LONGLONG nPosi);
