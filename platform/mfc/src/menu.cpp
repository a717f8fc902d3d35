// CMenu over the platform's menus.
#include <afxwin.h>

#include "platform/mfc/src/afx_impl.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
// Holds the objects that were given their menu through Attach; the map only points to them and
// does not own them.
std::unordered_map<HMENU, CMenu*>& MenuPermanent() {
  static std::unordered_map<HMENU, CMenu*> map;
  return map;
}
AfxTempMap<CMenu, HMENU>& MenuTemp() {
  // The handle is cleared first because ~CMenu destroys the menu it still holds, and a temporary
  // wrapper does not own its menu.
  static AfxTempMap<CMenu, HMENU> map([](CMenu* p) { p->m_hMenu = nullptr; });
  return map;
}
}  // namespace

// An attached object takes its menu with it; call Detach first if the menu is to live on.
CMenu::~CMenu() { DestroyMenu(); }

// Gives the same object for the same handle: the attached one if there is one, else a temporary
// wrapper, made on first request. Null gives null, so GetSubMenu returns null for an item without
// a submenu.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  auto it = MenuPermanent().find(hMenu);
  if (it != MenuPermanent().end()) return it->second;
  if (CMenu* p = MenuTemp().Find(hMenu)) return p;
  CMenu* p = new CMenu;
  p->m_hMenu = hMenu;
  MenuTemp().Add(hMenu, p);
  return p;
}

void PASCAL CMenu::DeleteTempMap() {
  // Wrappers of menus that still exist are kept, so pointers to them stay good.
  MenuTemp().DeleteIf([](HMENU h) { return !::IsMenu(h); });
}

BOOL CMenu::Attach(HMENU hMenu) {
  // This is how the Create and Load methods below report failure, as they pass their result
  // straight in.
  if (!hMenu) return FALSE;
  m_hMenu = hMenu;
  MenuPermanent()[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) {
    auto it = MenuPermanent().find(h);
    // Another object may have attached the same handle since, and its entry must stay.
    if (it != MenuPermanent().end() && it->second == this) MenuPermanent().erase(it);
  }
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) { return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName)); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource))); }
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach takes the handle out of the map before the menu goes, and a second call finds no handle
  // and returns FALSE.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return (UINT)::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
UINT CMenu::GetMenuItemCount() const {
  int n = ::GetMenuItemCount(m_hMenu);
  // The system call gives -1 on failure, which would become a huge unsigned count.
  return n < 0 ? 0 : (UINT)n;
}
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call only measures. For "File" it gives 4, and the second gets 5 characters of room
  // for the terminator.
  int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (n <= 0) {
    rString.Empty();
    return 0;
  }
  ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(n + 1), n + 1, nFlags);
  rString.ReleaseBuffer();
  return rString.GetLength();
}
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
