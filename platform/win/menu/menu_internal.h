#pragma once
// Menus: the item lists behind HMENU handles, shared by the menu calls, the menu bar and
// popup tracking.
#include <string>
#include <vector>

#include "win_res.h"

namespace winmenu {

struct Item {
  UINT flags = 0;  // MF_* type and state bits, MF_POPUP included
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};

struct Menu {
  HMENU handle = nullptr;
  bool isPopup = false;
  std::vector<Item> items;
  HWND bar = nullptr;  // the window showing this menu as its menu bar
};

Menu* Find(HMENU menu);
// The item `item` names (a command id searched through the submenus, or a position), with the
// menu holding it and its index there; NULL when there is none.
Item* Locate(HMENU menu, UINT item, UINT flags, Menu** holder = nullptr, int* index = nullptr);
// An edit of `menu`: a window showing it as its bar redraws the bar.
void Changed(Menu* menu);

// menu_bar.cpp: redraws a window's menu bar after its menu changed.
void BarChanged(HWND hwnd);
// menu_bar.cpp: a menu shown as a bar is being destroyed.
void BarMenuDestroyed(HWND hwnd, HMENU menu);

}  // namespace winmenu
