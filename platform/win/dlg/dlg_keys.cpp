// The dialog keyboard: Tab and Shift+Tab through WS_TABSTOP controls, arrows within a group,
// Enter for the default button, Escape for Cancel.
#include <vector>

#include "platform/win/dlg/dlg_internal.h"

namespace windlg {
namespace {

// Turns keystrokes into focus moves and WM_COMMAND messages for a dialog. IsDialogMessageA asks
// the target control through WM_GETDLGCODE whether it wants the key for itself; if not, the key is
// handled here, and whatever is left is translated and dispatched. Both item searches walk a
// snapshot of the dialog's direct children in z-order, which is therefore the tab order.
// FocusControl carries out the moves and notes the control in the Dialog record.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> v;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
  return v;
}

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
// The control's own state counts, not its dialog's: a hidden dialog still has a tab order.
bool Usable(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

}  // namespace

// Climbs the parent chain until the next parent is the dialog, so a window nested inside a control
// yields that control. The dialog itself gives NULL, as it is not its own child.
HWND DirectChild(HWND dialog, HWND hwnd) {
  while (hwnd && hwnd != dialog) {
    HWND parent = GetParent(hwnd);
    if (parent == dialog) return hwnd;
    hwnd = parent;
  }
  return nullptr;
}

void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  // DefDlgProcA reads lastFocus when the dialog is activated again.
  if (Dialog* d = Find(dialog)) d->lastFocus = control;
}

}  // namespace windlg

using namespace windlg;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = Children(dialog);
  int n = int(kids.size());
  if (n == 0) return nullptr;
  HWND start = DirectChild(dialog, control);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[size_t(i)] == start) at = i;
  for (int k = 1; k <= n; ++k) {
    // With at = -1 the scan starts at an end: k = 1 gives child 0, or n - 1 when going backwards.
    // Otherwise it wraps: n = 5, at = 0 and previous give (-1 % 5 + 5) % 5 = 4. The added n is
    // needed because % keeps the minus sign.
    int i = at < 0 ? (previous ? n - k : k - 1) : ((at + (previous ? -k : k)) % n + n) % n;
    HWND h = kids[size_t(i)];
    if ((StyleOf(h) & WS_TABSTOP) && Usable(h)) return h;
  }
  return start;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = Children(dialog);
  HWND start = DirectChild(dialog, control);
  int n = int(kids.size()), at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[size_t(i)] == start) at = i;
  if (at < 0) return n ? kids[0] : nullptr;
  // The group: from the control with WS_GROUP at or before this one up to the next WS_GROUP.
  int first = at;
  while (first > 0 && !(StyleOf(kids[size_t(first)]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < n && !(StyleOf(kids[size_t(last + 1)]) & WS_GROUP)) ++last;
  int size = last - first + 1;
  // The walk wraps within the group and leaves out the starting control, which is the fallback.
  // With first = 2, last = 4 and at = 4, k = 1 gives 2 + (3 % 3 + 3) % 3 = 2.
  for (int k = 1; k < size; ++k) {
    int i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
    if (Usable(kids[size_t(i)])) return kids[size_t(i)];
  }
  return start;
}

// TRUE means the message is used up, either as a dialog key or dispatched at the end, so the
// caller must not dispatch it again. FALSE leaves it wholly to the caller.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, LPARAM(msg));
    HWND focus = DirectChild(dialog, GetFocus());
    switch (msg->wParam) {
      case VK_TAB:
        // A break here leads to the dispatch at the end, so the control gets the key itself.
        if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) break;
        {
          HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
          if (next) FocusControl(dialog, next);
        }
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) break;
        {
          HWND next = GetNextDlgGroupItem(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          if (next && next != focus) {
            FocusControl(dialog, next);
            // A radio button reached by an arrow is clicked as well, so the choice follows the
            // focus.
            if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
          }
        }
        return TRUE;
      case VK_RETURN: {
        if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
        int id;
        LRESULT focusCode = focus ? SendMessageA(focus, WM_GETDLGCODE, 0, 0) : 0;
        // An enabled push button with the focus wins over the dialog's default button.
        if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus))
          id = GetDlgCtrlID(focus);
        else
          id = DefaultId(dialog);
        HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button)) {
          MessageBeep(0);
          return TRUE;
        }
        // Sent even when no control has this id; lParam is then null.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button));
        return TRUE;
      }
      case VK_ESCAPE: {
        if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
          MessageBeep(0);
          return TRUE;
        }
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel));
        return TRUE;
      }
      default:
        break;
    }
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
