// The default window procedure.
#include <cstring>

#include "platform/win/gdi/gdi_internal.h"
#include "platform/win/user/user_internal.h"
#include "win_text.h"

using namespace winuser;

// Gives messages that a window procedure did not handle their default effect, often by sending
// further ones: a system key becomes a system command, that becomes WM_CLOSE, and that destroys
// the window. A position change is likewise split into WM_MOVE and WM_SIZE, and some requests
// climb from child to parent. Any nested send may run code that destroys the window, so the Window
// pointer has to be looked up again by handle before it is used after one.
static UINT SizeType(const Window* w) {
  if (w->minimized) return SIZE_MINIMIZED;
  if (w->maximized) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// Prepares the DC's text and background colours and returns the matching system brush as the
// message result. The brush and the background colour have to agree, or text would sit on visible
// boxes; scroll bars are the exception, with a brush of their own.
static LRESULT CtlColor(UINT msg, HDC dc) {
  switch (msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return LRESULT(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORSCROLLBAR:
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return LRESULT(GetSysColorBrush(COLOR_SCROLLBAR));
    default:
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_3DFACE));
      return LRESULT(GetSysColorBrush(COLOR_3DFACE));
  }
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;

  if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSEWHEEL)) {
    // A widget made by a factory has its own Qt behaviour, so input that reached the default
    // procedure is replayed to it here. This is what lets a procedure swallow a key or click by
    // not passing it on.
    if (w->factoryWidget) {
      MSG m{hwnd, msg, wParam, lParam, 0, POINT{0, 0}};
      WinReplayInput(hwnd, &m);
      // The replay can run handlers that destroy the window, so it is looked up afresh before the
      // switch uses it.
      if (!(w = Find(hwnd))) return 0;
    }
  }

  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_CREATE: return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
    case WM_NCACTIVATE:
    case WM_NCPAINT: return TRUE;

    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved for the system and masked off, so
      // 0xF063 still matches SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
      }
      return 0;

    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is down. The close is posted to the top-level window,
      // not sent, so it runs from the queue after this key message is finished.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        HWND top = TopLevelOf(hwnd);
        PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      // Shift+F10 asks for the context menu, as the menu key does
      if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) Send(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(-1, -1));
      return 0;

    case WM_KEYUP:
      if (wParam == VK_APPS) Send(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(-1, -1));
      return 0;

    // A right click that nothing took asks for the context menu, at the click in screen
    // coordinates; children pass the request up to their parents.
    case WM_RBUTTONUP: {
      // The casts to short keep the sign: with the mouse captured, a position left of the client
      // area arrives as 0xFFFE and must become -2, not 65534.
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      ClientToScreen(hwnd, &pt);
      if (!Find(hwnd)) return 0;
      Send(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }

    case WM_ERASEBKGND: {
      HBRUSH b = w->cls ? w->cls->background : nullptr;
      // Zero tells the sender that the background was not erased, which a class without a brush
      // leaves to the window's own painting.
      if (!b) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      HDC dc = HDC(wParam);
      // The client area in logical units of whatever mapping the DC has.
      POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
      DPtoLP(dc, pts, 2);
      RECT lr{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
      FillRect(dc, &lr, b);
      return 1;
    }

    case WM_PAINT: {
      PAINTSTRUCT ps;
      // An empty paint cycle validates the window; without it the invalid region would remain and
      // WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }

    case WM_SETTEXT: {
      const char* t = reinterpret_cast<const char*>(lParam);
      w->text = t ? t : "";
      // Only top-level windows pass their text on as a Qt title. A child with a caption is
      // repainted instead, and the whole WS_CAPTION mask is compared because it consists of two
      // style bits.
      if (!(w->style & WS_CHILD) && w->widget) WinSetWidgetTitle(w->widget, w->text);
      if ((w->style & WS_CAPTION) == WS_CAPTION && (w->style & WS_CHILD) && w->widget) w->widget->update();
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buf = reinterpret_cast<char*>(lParam);
      // The size in wParam counts the terminating zero: 5 leaves room for at most 4 bytes of text.
      // The result is the number of bytes copied without that zero.
      int max = int(wParam);
      if (!buf || max <= 0) return 0;
      // Cut between characters, never inside one.
      int n = int(wintext::FitBytes(w->text, size_t(max - 1)));
      std::memcpy(buf, w->text.data(), size_t(n));
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());

    case WM_SETCURSOR: {
      if ((w->style & WS_CHILD) && w->parent) {
        // The parent is asked first and can settle the cursor by returning nonzero. Its handler
        // may also destroy this window, in which case the message counts as handled.
        if (Send(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (!(w = Find(hwnd))) return TRUE;
      }
      // wParam names the window under the pointer. When a child forwards the message, the parent
      // finds the child's handle there and returns FALSE, so the child goes on to use its own
      // class cursor.
      if (LOWORD(lParam) == HTCLIENT && HWND(wParam) == hwnd) {
        if (w->cls && w->cls->cursor) {
          SetCursor(w->cls->cursor);
          return TRUE;
        }
      }
      return FALSE;
    }

    case WM_NCHITTEST: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT wr;
      GetWindowRect(hwnd, &wr);
      if (!PtInRect(&wr, pt)) return HTNOWHERE;
      POINT cp = pt;
      ScreenToClient(hwnd, &cp);
      RECT cr;
      GetClientRect(hwnd, &cr);
      if (PtInRect(&cr, cp)) return HTCLIENT;
      RECT in = Insets(w);
      // The border above the caption is as thick as the left inset. With a top at 100 and insets
      // of 4 left and 23 top, rows 104 to 122 are caption and 100 to 103 fall through to the
      // border.
      if ((w->style & WS_CAPTION) == WS_CAPTION && pt.y < wr.top + in.top && pt.y >= wr.top + in.left)
        return HTCAPTION;
      if ((w->style & WS_VSCROLL) && cp.x >= cr.right) return HTVSCROLL;
      if ((w->style & WS_HSCROLL) && cp.y >= cr.bottom) return HTHSCROLL;
      return HTBORDER;
    }

    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent) {
        // An ancestor may decide first; a nonzero answer is passed down unchanged.
        LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;

    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !w->minimized) {
        HWND f = GetFocus();
        // Focus already on this window or inside it is kept, as IsDescendant counts the window
        // itself.
        if (!f || !IsDescendant(hwnd, f)) SetFocus(hwnd);
      }
      return 0;

    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!wp) return 0;
      if (!(wp->flags & SWP_NOMOVE)) {
        RECT in = Insets(w);
        // WM_MOVE carries the client area's origin, not the window's: a corner at 10, 20 with
        // insets of 4 and 23 gives 14, 43.
        Send(hwnd, WM_MOVE, 0,
             MAKELPARAM((w->rect.left + in.left), (w->rect.top + in.top)));
        if (!(w = Find(hwnd))) return 0;
      }
      if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
        if (!(wp->flags & SWP_NOSIZE)) {
          SIZE cz = ClientSize(w);
          Send(hwnd, WM_SIZE, SizeType(w), MAKELPARAM(WORD(cz.cx), WORD(cz.cy)));
        }
      }
      return 0;
    }

    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_SHOWWINDOW:
    case WM_GETDLGCODE: return 0;

    case WM_SETICON: {
      // Returns the handle that was replaced. Neither icon is destroyed here, so the old one stays
      // the sender's concern.
      HICON old = wParam ? w->iconBig : w->iconSmall;
      if (wParam)
        w->iconBig = HICON(lParam);
      else
        w->iconSmall = HICON(lParam);
      return LRESULT(old);
    }
    case WM_GETICON: return LRESULT(wParam ? w->iconBig : w->iconSmall);

    case WM_SETREDRAW:
      w->redrawOff = !wParam;
      return 0;

    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return CtlColor(msg, HDC(wParam));

    case WM_MOUSEWHEEL:
      // Other windows fall through and hand the wheel message to their parent, level by level,
      // until a handler takes it or a top-level window returns 0.
      if (w->factoryWidget) return 0;  // the control scrolled itself
      [[fallthrough]];
    case WM_CONTEXTMENU:
      if ((w->style & WS_CHILD) && w->parent) return Send(w->parent, msg, wParam, lParam);
      return 0;

    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
  }
  return 0;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}
