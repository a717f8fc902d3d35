// Menu handles and their items: creation, loading from the module, editing and queries.
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/win/menu/menu_internal.h"

namespace winmenu {
namespace {

// Keeps menus in a table that owns them and hands out only handle values. Find turns a handle into
// its Menu, and submenus are linked by handle too, so a link to a destroyed menu simply fails to
// resolve. The editing calls pick the place, change the items of the menu that holds it and finish
// with Changed, which rebuilds the bar if that menu is shown as one. DestroyTree takes a menu and
// its submenus out of the table and tells the bar code about a menu shown in a window.
struct Table {
  std::map<ULONG_PTR, std::unique_ptr<Menu>> menus;
  ULONG_PTR next = 0x4D000;  // handle values of their own range, never reused
};

Table& Menus() {
  static Table t;
  return t;
}

HMENU NewMenu(bool popup) {
  Table& t = Menus();
  auto m = std::make_unique<Menu>();
  t.next += 4;
  m->handle = reinterpret_cast<HMENU>(t.next);
  m->isPopup = popup;
  HMENU h = m->handle;
  t.menus[t.next] = std::move(m);
  return h;
}

// Searches depth first in item order, so the first match wins and a popup's contents come before
// the items after it. On success holder and index name the menu that directly contains the match.
// The depth limit ends the search if menus contain each other.
Item* LocateById(Menu* m, UINT id, Menu** holder, int* index, int depth) {
  if (depth > 32) return nullptr;
  for (size_t i = 0; i < m->items.size(); ++i) {
    Item& it = m->items[i];
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == id) {
      if (holder) *holder = m;
      if (index) *index = int(i);
      return &it;
    }
    if (it.popup)
      if (Menu* sub = Find(it.popup))
        if (Item* found = LocateById(sub, id, holder, index, depth + 1)) return found;
  }
  return nullptr;
}

// An item as AppendMenu, InsertMenu and ModifyMenu describe it.
bool MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text, Item* out) {
  Item it;
  it.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idOrPopup);
    if (!Find(sub)) return false;
    it.popup = sub;
    it.id = UINT(-1);
  } else {
    it.id = UINT(idOrPopup);
  }
  // For separators, bitmaps and owner-drawn items the last argument need not be a string, so it
  // isn't read.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  *out = it;
  return true;
}

void DestroyTree(HMENU h, int depth) {
  Table& t = Menus();
  auto it = t.menus.find(reinterpret_cast<ULONG_PTR>(h));
  if (it == t.menus.end() || depth > 32) return;
  std::unique_ptr<Menu> m = std::move(it->second);
  // Out of the table before anything else: Find(h) now fails for the code called below, and menus
  // that contain each other can't recurse for ever. m keeps the items alive for the loop.
  t.menus.erase(it);
  if (m->bar) BarMenuDestroyed(m->bar, h);
  for (Item& item : m->items)
    if (item.popup) DestroyTree(item.popup, depth + 1);
}

void DestroyPopupOf(const Item& item) {
  if (item.popup) DestroyTree(item.popup, 0);
}

HMENU Build(const WinMenuItemTemplate* items, int count, bool popup, int depth) {
  HMENU m = NewMenu(popup);
  Menu* menu = Find(m);
  for (int i = 0; i < count && depth < 32; ++i) {
    const WinMenuItemTemplate& t = items[i];
    Item it;
    it.flags = t.flags;
    it.text = t.text ? t.text : "";
    if (t.flags & MF_POPUP) {
      it.popup = Build(t.children, t.childCount, true, depth + 1);
      it.id = UINT(-1);
      menu = Find(m);  // the table may have grown
    } else {
      it.id = t.id;
    }
    menu->items.push_back(it);
  }
  return m;
}

}  // namespace

Menu* Find(HMENU menu) {
  if (!menu) return nullptr;
  Table& t = Menus();
  auto it = t.menus.find(reinterpret_cast<ULONG_PTR>(menu));
  return it == t.menus.end() ? nullptr : it->second.get();
}

// By position only this menu's own items count; by command its submenus are searched too. The
// result points into the items vector, so an insert or erase there can leave it dangling.
Item* Locate(HMENU menu, UINT item, UINT flags, Menu** holder, int* index) {
  Menu* m = Find(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (holder) *holder = m;
    if (index) *index = int(item);
    return &m->items[item];
  }
  return LocateById(m, item, holder, index, 0);
}

void Changed(Menu* menu) {
  // Popups are filled afresh whenever they open; only a bar's own items need redrawing.
  if (menu && menu->bar) BarChanged(menu->bar);
}

}  // namespace winmenu

using namespace winmenu;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  if (!Find(menu)) return FALSE;
  DestroyTree(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

HMENU LoadMenuIndirectA(const WinMenuTemplate* tmpl) {
  if (!tmpl) return nullptr;
  return Build(tmpl->items, tmpl->itemCount, false, 0);
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
  int id = 0;
  if (IS_INTRESOURCE(name)) id = int(reinterpret_cast<ULONG_PTR>(name));
  else if (name && name[0] == '#') id = std::atoi(name + 1);
  return LoadMenuIndirectA(WinFindMenuTemplate(id));
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menu* m = Find(menu);
  Item it;
  if (!m || !MakeItem(flags, idOrPopup, text, &it)) return FALSE;
  m->items.push_back(it);
  Changed(m);
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menu* m = Find(menu);
  Item it;
  if (!m || !MakeItem(flags, idOrPopup, text, &it)) return FALSE;
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: 5 in a menu of three items puts the new one at index 3.
    if (position >= m->items.size())
      m->items.push_back(it);
    else
      m->items.insert(m->items.begin() + position, it);
    Changed(m);
    return TRUE;
  }
  Menu* holder = nullptr;
  int index = 0;
  if (!Locate(menu, position, MF_BYCOMMAND, &holder, &index)) return FALSE;
  // By command, the new item goes in front of the one found, in whichever submenu holds it.
  holder->items.insert(holder->items.begin() + index, it);
  Changed(holder);
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menu* holder = nullptr;
  Item* old = Locate(menu, position, flags, &holder);
  Item it;
  if (!old || !MakeItem(flags, idOrPopup, text, &it)) return FALSE;
  // The item is replaced whole, so check or gray bits missing from flags are lost. An old submenu
  // is destroyed unless the new item uses the same handle, and only after the slot no longer
  // refers to it.
  if (old->popup && old->popup != it.popup) {
    Item gone = *old;
    *old = it;
    DestroyPopupOf(gone);
  } else {
    *old = it;
  }
  Changed(holder);
  return TRUE;
}

namespace {
BOOL Take(HMENU menu, UINT position, UINT flags, bool destroy) {
  Menu* holder = nullptr;
  int index = 0;
  if (!Locate(menu, position, flags, &holder, &index)) return FALSE;
  Item gone = holder->items[size_t(index)];
  holder->items.erase(holder->items.begin() + index);
  Changed(holder);
  if (destroy) DestroyPopupOf(gone);
  return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Take(menu, position, flags, true); }
// A removed submenu stays in the table, so the caller must attach it elsewhere or destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Take(menu, position, flags, false); }

int GetMenuItemCount(HMENU menu) {
  Menu* m = Find(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  Menu* m = Find(menu);
  if (!m || pos < 0 || size_t(pos) >= m->items.size()) return UINT(-1);
  const Item& it = m->items[size_t(pos)];
  if (it.flags & MF_POPUP) return UINT(-1);
  return it.id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  Menu* m = Find(menu);
  if (!m || pos < 0 || size_t(pos) >= m->items.size()) return nullptr;
  return m->items[size_t(pos)].popup;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buf, int max, UINT flags) {
  Item* it = Locate(menu, item, flags);
  if (!it) return 0;
  int len = int(it->text.size());
  if (!buf || max <= 0) return len;
  // One byte is kept for the terminator: "Open" with max 3 copies "Op" and returns 2.
  int n = len < max - 1 ? len : max - 1;
  std::memcpy(buf, it->text.data(), size_t(n));
  buf[n] = '\0';
  return n;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  Menu* holder = nullptr;
  // check carries both the lookup mode (MF_BYPOSITION or by command) and the new mark; without
  // MF_CHECKED the mark is removed.
  Item* it = Locate(menu, item, check, &holder);
  if (!it) return DWORD(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  Changed(holder);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  Menu* holder = nullptr;
  Item* it = Locate(menu, item, enable, &holder);
  if (!it) return -1;
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  Changed(holder);
  return BOOL(old);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Item* it = Locate(menu, item, flags);
  if (!it) return UINT(-1);
  UINT state = it->flags & ~MF_BYPOSITION;
  if (it->flags & MF_POPUP) {
    Menu* sub = Find(it->popup);
    UINT count = sub ? UINT(sub->items.size()) : 0;
    // The item count sits above the low flag byte: three items under plain MF_POPUP (0x10) give
    // 0x310.
    return (count << 8) | (state & 0xFF);
  }
  return state;
}
