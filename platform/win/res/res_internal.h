#pragma once
// The resource runtime's shared pieces.
#include <vector>

#include "win_res.h"

namespace winres {

struct Module {
  std::vector<const WinDialogTemplate*> dialogs;
  std::vector<const WinMenuTemplate*> menus;
  std::vector<const WinStringTemplate*> strings;
  std::vector<const WinAccelTableTemplate*> accels;
  std::vector<const WinBlobTemplate*> bitmaps;
  std::vector<const WinBlobTemplate*> icons;
};

Module& TheModule();
const WinStringTemplate* FindString(UINT id);
const WinAccelTableTemplate* FindAccel(int id);
// The number a resource name stands for (MAKEINTRESOURCE or "#123"); 0 for a text name.
int IntName(LPCSTR name);
// Lets LoadImageA, LoadBitmapA, LoadIconA and LoadCursorA reach the module's pictures.
void InstallImageLoader();

}  // namespace winres
