#pragma once
// The imaging library of the printed pictures: a bitmap file loaded into a record, then painted
// at the head of a page on a device context (the printer's). A record owns its picture until
// ImgFreeBitmap or its end; a record that holds nothing paints nothing.
#include <windows.h>

struct IMGBITMAP {
  IMGBITMAP() = default;
  ~IMGBITMAP();
  IMGBITMAP(const IMGBITMAP&) = delete;
  IMGBITMAP& operator=(const IMGBITMAP&) = delete;

  int Width = 0;  // pixels
  int Height = 0;
  int XResolution = 0;  // dots per inch the file gives (96 when it gives none)
  int YResolution = 0;
  void* pImage = nullptr;  // the library's own
};

#define IMG_SUCCESS 1
#define IMG_FAILURE (-1)
#define IMG_FILENOTFOUND (-10)
#define IMG_BADFILE (-11)

// How ImgPaintDC places the picture.
#define IMG_PAINT_HEADING 0     // above a page's first printed line: 7 lines of the DC's font
#define IMG_PAINT_LETTERHEAD 1  // the page down to its footer line, 2 lines above the bottom

// Loads a bitmap file (a path of the system's, as every file name it gives) into the record,
// dropping what it held. nBitsPerPixel 0 keeps the file's colours; nOrder is the colour order
// (any value: the record keeps its own). IMG_SUCCESS, or IMG_FILENOTFOUND / IMG_BADFILE with the
// record empty.
int ImgFileLoadBitmap(LPCSTR pszFile, IMGBITMAP* pBitmap, int nBitsPerPixel, int nOrder);

// Paints the picture at the head of the page: its top-left at (nLeft, nTop) in the DC's logical
// units, at its own size (its resolution taken to the device's), made smaller where it would
// not fit: to the right edge of the page and, by nPlacement, above the first printed line or
// the footer; its proportions kept. nFlags and nCopy are 0 and 1 for a plain copy.
// IMG_SUCCESS, or IMG_FAILURE when the record is empty or the DC has nothing to draw on.
int ImgPaintDC(HDC hDC, IMGBITMAP* pBitmap, int nFlags, int nCopy, int nLeft, int nTop, int nPlacement);

void ImgFreeBitmap(IMGBITMAP* pBitmap);
