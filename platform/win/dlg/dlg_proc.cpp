// The dialog class's window procedure, EndDialog and the modal loop.
#include "platform/win/dlg/dlg_internal.h"

namespace windlg {
namespace {

// Runs dialogs. DefDlgProcA offers a message to the dialog procedure first and supplies the
// default behaviour when that returns 0. DialogBoxIndirectParamA creates a modal dialog and pumps
// messages until its Dialog record is marked as ended; EndDialog only marks the record, hides the
// window and wakes that loop, which then reads the result and destroys the window. Since
// WM_NCDESTROY forgets the record, it is looked up again after calls that may destroy the dialog.
WinMessageFilter g_filter = nullptr;

// Messages whose dialog-procedure answer is the result itself, not DWLP_MSGRESULT.
bool DirectResult(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

// The DC gets the colours for text, and the returned brush paints the background. It is a system
// brush, so the receiver need not delete it.
LRESULT DefaultColor(HDC dc, int back, int text) {
  SetTextColor(dc, GetSysColor(text));
  SetBkColor(dc, GetSysColor(back));
  return LRESULT(GetSysColorBrush(back));
}

HWND FindDefaultButton(HWND dialog) {
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return h;
  return nullptr;
}

void SetDefault(Dialog* d, int id) {
  HWND dialog = d->hwnd;
  HWND old = FindDefaultButton(dialog);
  HWND next = GetDlgItem(dialog, id);
  // The old button loses the default style before the new one gets it, so the two never show it
  // together.
  if (old && old != next) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  // An id whose control is not a plain push button is still stored in defId, but the control keeps
  // its style.
  if (next && (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessageA(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  d->defId = id;
}

void RestoreFocus(Dialog* d) {
  // The stored control may have been destroyed or moved elsewhere since, so it is checked first.
  // Failing that, the first usable tab stop takes the focus.
  HWND focus = d->lastFocus && IsWindow(d->lastFocus) && IsChild(d->hwnd, d->lastFocus) ? d->lastFocus : nullptr;
  if (!focus) focus = GetNextDlgTabItem(d->hwnd, nullptr, FALSE);
  if (focus) FocusControl(d->hwnd, focus);
}

}  // namespace

WinMessageFilter MessageFilter() { return g_filter; }

int DefaultId(HWND dialog) {
  LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  // The reply holds the id in its low word and DC_HASDEFID in its high word. Without that mark,
  // Enter counts as IDOK.
  return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

void RegisterDialogClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DefDlgProcA;
  // Reserves the window's extra bytes for the DWLP_ values that DefDlgProcA reads and writes.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_DIALOG;
  RegisterClassExA(&wc);
}

}  // namespace windlg

using namespace windlg;

void WinSetMessageFilter(WinMessageFilter filter) { g_filter = filter; }

LRESULT DefDlgProcA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Dialog* d = Attach(hwnd);
  if (d) {
    // The window's own slot wins over the record, so storing another procedure in DWLP_DLGPROC
    // takes effect with the next message.
    DLGPROC proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd, DWLP_DLGPROC));
    if (!proc) proc = d->proc;
    if (proc) {
      SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
      INT_PTR r = proc(hwnd, msg, wp, lp);
      // The procedure may have destroyed the window, and then nothing below may touch it.
      if (!IsWindow(hwnd)) return r;
      if (r) return DirectResult(msg) ? r : GetWindowLongPtrA(hwnd, DWLP_MSGRESULT);
    }
    // The procedure's work may have removed the record, so the pointer from Attach is not used
    // further.
    d = Find(hwnd);
  }
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      // Sent to the dialog itself, so its procedure can choose the background; otherwise the
      // WM_CTLCOLORDLG case below answers.
      HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(hwnd, WM_CTLCOLORDLG, wp, LPARAM(hwnd)));
      if (brush) {
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, brush);
      }
      return TRUE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return DefaultColor(reinterpret_cast<HDC>(wp), COLOR_3DFACE, COLOR_WINDOWTEXT);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return DefaultColor(reinterpret_cast<HDC>(wp), COLOR_WINDOW, COLOR_WINDOWTEXT);
    case WM_CTLCOLORSCROLLBAR:
      return DefaultColor(reinterpret_cast<HDC>(wp), COLOR_SCROLLBAR, COLOR_WINDOWTEXT);
    case WM_CLOSE: {
      // The close box cancels, as if the Cancel button had been clicked.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Posted, not sent, so the command is handled after WM_CLOSE has returned.
      PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      if (!d || d->ended) return 0;
      // An id set by DM_SETDEFID goes before the search for a button with the default style.
      if (d->defId) return MAKELONG(d->defId, DC_HASDEFID);
      HWND def = FindDefaultButton(hwnd);
      return def ? MAKELONG(GetDlgCtrlID(def), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      if (d) SetDefault(d, int(wp));
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target;
      // A nonzero low word of lp makes wp a window handle; otherwise wp is a direction, nonzero
      // meaning backwards.
      if (LOWORD(lp))
        target = reinterpret_cast<HWND>(wp);
      else
        target = GetNextDlgTabItem(hwnd, GetFocus(), wp != 0);
      if (target) FocusControl(hwnd, target);
      return 0;
    }
    case WM_ACTIVATE:
      if (d) {
        // Leaving stores the focused child. Coming back restores it only if no child has the focus
        // yet, so a selection in that child is not disturbed.
        if (LOWORD(wp) == WA_INACTIVE) {
          HWND f = GetFocus();
          if (f && IsChild(hwnd, f)) d->lastFocus = f;
        } else if (!(GetFocus() && IsChild(hwnd, GetFocus()))) {
          RestoreFocus(d);
        }
      }
      return 0;
    case WM_SETFOCUS:
      if (d) RestoreFocus(d);
      return 0;
    case WM_SETFONT:
      if (d) d->font = reinterpret_cast<HFONT>(wp);
      return 0;
    case WM_GETFONT:
      return d ? LRESULT(d->font) : 0;
    case WM_NCDESTROY: {
      // This is the last message a window gets, so the record is dropped here, after the default
      // handling.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      if (d) {
        if (d->ownsFont && d->font) DeleteObject(d->font);
        Forget(hwnd);
      }
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Dialog* d = Find(dialog);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  if (d->modal && d->ownerDisabled && d->owner) {
    // The owner comes back before the dialog goes, so activation returns to it.
    d->ownerDisabled = false;
    EnableWindow(d->owner, TRUE);
  }
  ShowWindow(dialog, SW_HIDE);
  PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  return TRUE;
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE inst, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  if (!tmpl) return -1;
  // The top-level window is disabled rather than the child passed in, so the whole window stops
  // taking input.
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  if (!owner) owner = parent;
  // An owner that was already disabled, for instance by an outer modal dialog, is not enabled by
  // this call afterwards.
  bool disable = owner && IsWindowEnabled(owner);
  if (disable) EnableWindow(owner, FALSE);
  HWND dialog = CreateFromTemplate(inst, tmpl, owner, proc, param, true);
  Dialog* d = Find(dialog);
  if (!dialog || !d) {
    if (disable) EnableWindow(owner, TRUE);
    return -1;
  }
  d->ownerDisabled = disable;
  // An EndDialog during WM_INITDIALOG has already set ended; the dialog is then never shown and
  // the loop does not run.
  if (!d->ended) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  bool quit = false;
  // Looked up in each round because a handler may have destroyed the dialog, which ends the loop
  // too.
  while ((d = Find(dialog)) && !d->ended) {
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(int(msg.wParam));  // the outer loop sees it too
      quit = true;
      break;
    }
    // A filter that returns nonzero has consumed the message, so it is neither a dialog key nor
    // dispatched.
    if (g_filter && g_filter(&msg, MSGF_DIALOGBOX)) continue;
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // -1 stands for a dialog that went away without EndDialog or was cut short by WM_QUIT.
  INT_PTR result = d && d->ended ? d->result : -1;
  if (quit && d && !d->ended) result = -1;
  // After EndDialog has given the owner back the flag is clear and this does nothing. It comes
  // before DestroyWindow, so that activation can return to the owner.
  if (d && d->ownerDisabled && d->owner) {
    d->ownerDisabled = false;
    EnableWindow(d->owner, TRUE);
  } else if (!d && disable) {
    // The record and its flag are gone, so the local copies tell what to enable.
    EnableWindow(owner, TRUE);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

INT_PTR DialogBoxParamA(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  // Only numeric resource ids are supported; a string name fails.
  if (!IS_INTRESOURCE(name)) return -1;
  return DialogBoxIndirectParamA(inst, WinFindDialog(int(reinterpret_cast<ULONG_PTR>(name))), parent, proc, param);
}
