// TrackPopupMenu: a modal popup menu. Its loop is ours (GetMessage), so the program's timers
// and painting go on while it is open, as on the platform.
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <memory>

#include "platform/win/dlg/dlg_internal.h"
#include "platform/win/menu/menu_qt.h"

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!winmenu::Find(menu) || !IsWindow(owner)) return FALSE;
  bool quiet = flags & TPM_NONOTIFY;
  if (!quiet) SendMessageA(owner, WM_INITMENU, WPARAM(menu), 0);
  if (!IsWindow(owner)) return FALSE;

  auto qm = std::make_unique<QMenu>();
  UINT chosen = 0;
  bool closed = false;
  winmenu::OpenPopup(owner, menu, 0, qm.get(), quiet, &chosen);
  QObject::connect(qm.get(), &QMenu::aboutToHide, qm.get(), [&closed, owner] {
    closed = true;
    PostMessageA(owner, WM_NULL, 0, 0);  // wakes the loop below
  });

  QSize size = qm->sizeHint();
  QPoint at(x, y);
  if (flags & TPM_CENTERALIGN) at.rx() -= size.width() / 2;
  else if (flags & TPM_RIGHTALIGN) at.rx() -= size.width();
  if (flags & TPM_VCENTERALIGN) at.ry() -= size.height() / 2;
  else if (flags & TPM_BOTTOMALIGN) at.ry() -= size.height();
  qm->popup(at);

  while (!closed) {
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      break;
    }
    WinMessageFilter filter = windlg::MessageFilter();
    if (filter && filter(&msg, MSGF_MENU)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  qm->hide();
  // Let the last action's Qt events finish before the menu goes.
  WinProcessQtEvents();

  if (flags & TPM_RETURNCMD) return BOOL(chosen);
  if (chosen && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}
