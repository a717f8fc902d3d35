// Fonts for printing: a font file added for the printout, and one created font at a time.
#include "engine/util/engine_util.h"
#include "win_gdi.h"

int AddFontFile(const char* path) { return AddFontResourceA(path) != 0 ? 1 : 0; }

int RemoveFontFile(const char* path) { return RemoveFontResourceA(path) != 0 ? 1 : 0; }

void SelectNewFont(HDC dc, const char* face, int width, int height, int weight, int italic, int underline) {
  RestoreOldFont(dc);
  g_hNewFont = CreateFontA(height, width, 0, 0, weight, static_cast<DWORD>(italic), static_cast<DWORD>(underline),
                           0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, face);
  g_hOldFont = static_cast<HFONT>(SelectObject(dc, g_hNewFont));
}

void RestoreOldFont(HDC dc) {
  if (g_hOldFont) SelectObject(dc, g_hOldFont);
  if (g_hNewFont) DeleteObject(g_hNewFont);
  g_hOldFont = nullptr;
  g_hNewFont = nullptr;
}
