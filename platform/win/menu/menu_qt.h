#pragma once
// Menus shown with Qt: the bar above a window's client area and popup menus.
#include <QMenu>

#include "platform/win/menu/menu_internal.h"
#include "win_qt.h"

namespace winmenu {

// Puts a window's menu bar in the band above its client area.
void PlaceBar(HWND hwnd);
// Fills qm from the HMENU. A chosen item posts WM_COMMAND to owner, or with `chosen` stores its
// id there; quiet sends no WM_INITMENUPOPUP / WM_MENUSELECT (TPM_NONOTIFY).
void FillMenu(HWND owner, HMENU menu, QMenu* qm, bool quiet, UINT* chosen = nullptr);
// A popup about to open: WM_INITMENUPOPUP to the owner (unless quiet), then its items.
void OpenPopup(HWND owner, HMENU menu, int index, QMenu* qm, bool quiet, UINT* chosen = nullptr);

}  // namespace winmenu
