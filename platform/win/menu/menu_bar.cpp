// A window's menu as a QMenuBar in the band above its client area. Popups are filled from
// their HMENU each time they open, after WM_INITMENUPOPUP has let the owner update the items;
// a chosen item posts WM_COMMAND to the owner.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>

#include "platform/win/menu/menu_qt.h"

namespace winmenu {
namespace {

// Shows a window's HMENU as Qt widgets and turns Qt's signals back into window messages. SetMenu
// records the pair in the map behind Bars(), creates the bar and has BuildBar add the top-level
// items. Opening a popup runs OpenPopup, which messages the owner and then calls FillMenu;
// FillMenu hooks nested submenus back to OpenPopup, so a level is filled only when it opens. The
// menu handle also sits in the window's GWLP_ID slot, which GetMenu reads, so SetMenu and
// BarMenuDestroyed must keep slot and map in step.
struct Bar {
  HMENU menu = nullptr;
  QPointer<QMenuBar> widget;
  bool inMenuLoop = false;
};

std::map<HWND, Bar>& Bars() {
  static std::map<HWND, Bar> m;
  return m;
}

QString Text(const Item& it) { return WinQString(it.text); }

// Keeps the bar in the band above the client area when the window changes size.
class BarLayout : public QObject {
 public:
  BarLayout(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) PlaceBar(hwnd_);
    return false;
  }

 private:
  HWND hwnd_;
};

void BuildBar(HWND hwnd) {
  auto it = Bars().find(hwnd);
  if (it == Bars().end() || !it->second.widget) return;
  QMenuBar* bar = it->second.widget;
  HMENU root = it->second.menu;
  bar->clear();
  // clear() takes the actions off but leaves the popups as children of the bar. They go by
  // deleteLater because a rebuild can start inside a popup's own aboutToShow, when the owner edits
  // the menu in WM_INITMENU.
  for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  Menu* m = Find(root);
  if (!m) return;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    if (item.flags & MF_SEPARATOR) {
      bar->addSeparator();
      continue;
    }
    bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    if (item.flags & MF_POPUP) {
      auto* popup = new QMenu(Text(item), bar);
      HMENU sub = item.popup;
      int index = int(i);
      QObject::connect(popup, &QMenu::aboutToShow, popup, [hwnd, sub, index, popup, root] {
        auto b = Bars().find(hwnd);
        if (b != Bars().end() && !b->second.inMenuLoop) {
          // Set before the message goes out: the owner's handler may replace the menu and erase
          // this entry, so b must not be used after SendMessageA.
          b->second.inMenuLoop = true;
          SendMessageA(hwnd, WM_INITMENU, WPARAM(root), 0);
        }
        OpenPopup(hwnd, sub, index, popup, false);
      });
      QObject::connect(popup, &QMenu::aboutToHide, popup, [hwnd] {
        auto b = Bars().find(hwnd);
        if (b != Bars().end()) b->second.inMenuLoop = false;
      });
      QAction* a = bar->addMenu(popup);
      a->setEnabled(enabled);
    } else {
      QAction* a = bar->addAction(Text(item));
      a->setEnabled(enabled);
      UINT id = item.id;
      QObject::connect(a, &QAction::triggered, bar, [hwnd, id] { PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
    }
  }
}

void DropBar(HWND hwnd) {
  auto it = Bars().find(hwnd);
  if (it == Bars().end()) return;
  // The back link is cleared only if it still names this window, as another window may have been
  // given the same menu since. When the menu is being destroyed, Find already returns null here.
  if (Menu* m = Find(it->second.menu))
    if (m->bar == hwnd) m->bar = nullptr;
  if (it->second.widget) {
    QMenuBar* w = it->second.widget;
    it->second.widget = nullptr;
    w->hide();
    w->deleteLater();
  }
  Bars().erase(it);
}

// The client area changed because the menu came or went: the window hears of it as the
// platform tells it (WM_SIZE with the new client size).
void FrameChanged(HWND hwnd, const RECT& before) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  RECT after;
  GetClientRect(hwnd, &after);
  if (after.right != before.right || after.bottom != before.bottom) {
    WPARAM type = IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageA(hwnd, WM_SIZE, type, MAKELPARAM(after.right, after.bottom));
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

}  // namespace

void PlaceBar(HWND hwnd) {
  auto it = Bars().find(hwnd);
  if (it == Bars().end() || !it->second.widget) return;
  QWidget* host = WinWidget(hwnd);
  if (!host) return;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT client;
  GetClientRect(hwnd, &client);
  // The bar is a child of the host widget, so the client origin goes from screen to widget
  // coordinates. With the origin at y 20 and a band of 20, the bar lands at y 0.
  QPoint inWidget = host->mapFromGlobal(QPoint(origin.x, origin.y));
  int band = GetSystemMetrics(SM_CYMENU);
  it->second.widget->setGeometry(inWidget.x(), inWidget.y() - band, client.right, band);
  it->second.widget->raise();
}

// With quiet set, WM_INITMENUPOPUP and WM_MENUSELECT are not sent. A non-null chosen receives the
// picked id in place of a posted WM_COMMAND, and must stay valid as long as the actions can fire.
void FillMenu(HWND owner, HMENU menu, QMenu* qm, bool quiet, UINT* chosen) {
  qm->clear();
  for (QMenu* old : qm->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  Menu* m = Find(menu);
  if (!m) return;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    if (item.flags & MF_SEPARATOR) {
      qm->addSeparator();
      continue;
    }
    bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    QAction* a;
    if (item.flags & MF_POPUP) {
      auto* sub = new QMenu(Text(item), qm);
      HMENU subMenu = item.popup;
      int index = int(i);
      QObject::connect(sub, &QMenu::aboutToShow, sub, [owner, subMenu, index, sub, quiet, chosen] {
        OpenPopup(owner, subMenu, index, sub, quiet, chosen);
      });
      a = qm->addMenu(sub);
    } else {
      a = qm->addAction(Text(item));
      UINT id = item.id;
      if (chosen) {
        QObject::connect(a, &QAction::triggered, qm, [chosen, id] { *chosen = id; });
      } else {
        QObject::connect(a, &QAction::triggered, qm, [owner, id] {
          PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        });
      }
      // A click toggles Qt's own mark, but the next opening refills from MF_CHECKED, so the tick
      // changes for good only when the item's flag does.
      if (item.flags & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
      }
      if (!quiet) {
        HMENU holder = menu;
        UINT flags = item.flags;
        QObject::connect(a, &QAction::hovered, qm, [owner, holder, id, flags] {
          SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(id, LOWORD(flags)), LPARAM(holder));
        });
      }
    }
    a->setEnabled(enabled);
    if (item.flags & MF_DEFAULT) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
    }
  }
}

void OpenPopup(HWND owner, HMENU menu, int index, QMenu* qm, bool quiet, UINT* chosen) {
  // Sent, not posted, so the owner's edits are finished before the items are read. FillMenu looks
  // the handle up again, which leaves the popup empty if the owner destroyed the menu meanwhile.
  if (!quiet && IsWindow(owner)) SendMessageA(owner, WM_INITMENUPOPUP, WPARAM(menu), MAKELPARAM(index, FALSE));
  FillMenu(owner, menu, qm, quiet, chosen);
}

void BarChanged(HWND hwnd) { BuildBar(hwnd); }

void BarMenuDestroyed(HWND hwnd, HMENU menu) {
  auto it = Bars().find(hwnd);
  // A window that has since been given another menu keeps it.
  if (it == Bars().end() || it->second.menu != menu) return;
  DropBar(hwnd);
  if (IsWindow(hwnd)) {
    RECT before;
    GetClientRect(hwnd, &before);
    SetWindowLongPtrA(hwnd, GWLP_ID, 0);
    FrameChanged(hwnd, before);
  }
}

}  // namespace winmenu

using namespace winmenu;

BOOL SetMenu(HWND hwnd, HMENU menu) {
  // Child windows are refused because their GWLP_ID slot holds the control id, not a menu.
  if (!IsWindow(hwnd) || (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) return FALSE;
  if (menu && !Find(menu)) return FALSE;
  RECT before;
  GetClientRect(hwnd, &before);
  // Only detaches the previous menu, which stays in the table for the caller to reuse or destroy.
  DropBar(hwnd);
  SetWindowLongPtrA(hwnd, GWLP_ID, LONG_PTR(menu));
  if (menu) {
    Find(menu)->bar = hwnd;
    QWidget* host = WinWidget(hwnd);
    Bar& b = Bars()[hwnd];
    b.menu = menu;
    if (host) {
      auto* bar = new QMenuBar(host);
      bar->setNativeMenuBar(false);
      bar->setProperty("_win_nonclient", true);
      bar->setFocusPolicy(Qt::NoFocus);
      b.widget = bar;
      host->installEventFilter(new BarLayout(hwnd, bar));
      QObject::connect(bar, &QObject::destroyed, [hwnd, menu] {
        // The window went with its menu bar: its menu goes too, as on the platform.
        auto it = Bars().find(hwnd);
        if (it != Bars().end() && it->second.menu == menu && !IsWindow(hwnd)) {
          // Erased first, so that the BarMenuDestroyed call made from DestroyMenu finds no entry
          // and returns at once.
          Bars().erase(it);
          DestroyMenu(menu);
        }
      });
      BuildBar(hwnd);
      bar->show();
    }
  }
  FrameChanged(hwnd, before);
  // Comes last because the bar is placed from the client origin, which the frame change may have
  // moved.
  PlaceBar(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  if (!IsWindow(hwnd) || (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
  return reinterpret_cast<HMENU>(GetWindowLongPtrA(hwnd, GWLP_ID));
}

BOOL DrawMenuBar(HWND hwnd) {
  if (Bars().find(hwnd) == Bars().end()) return FALSE;
  BuildBar(hwnd);
  return TRUE;
}
