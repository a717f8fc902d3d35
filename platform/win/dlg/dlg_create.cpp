// Dialogs from templates: the font and its dialog base units, the window, its controls
// (standard classes and ActiveX controls by CLSID) and WM_INITDIALOG.
#include <strings.h>

#include <cstring>
#include <memory>

#include "platform/win/ctl/ctl_common.h"
#include "platform/win/dlg/dlg_internal.h"

namespace windlg {
namespace {

// Turns a dialog template into a window with its controls and keeps one Dialog record per dialog
// window. CreateFromTemplate fills the record with font and base units, parks it in g_pending and
// creates the window; Attach, given the new handle, moves it into the map, which owns it from then
// on. The controls follow in template order, then WM_INITDIALOG, and a visible modeless dialog is
// shown after that. The base units stay in the record so that MapDialogRect converts with the same
// numbers the controls were placed by. Forget destroys the record.
std::map<HWND, std::unique_ptr<Dialog>>& Dialogs() {
  static std::map<HWND, std::unique_ptr<Dialog>> m;
  return m;
}

// Owns its record while set, and the record's hwnd is null until a window claims it.
Dialog* g_pending = nullptr;

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

HFONT TemplateFont(const WinDialogTemplate* t, bool* owned) {
  *owned = false;
  if (!(t->style & DS_SETFONT) || !t->faceName || !t->pointSize)
    return reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  if (dpi <= 0) dpi = 96;
  int weight = t->ex && t->weight ? t->weight : FW_NORMAL;
  // A negative height asks for the height of the characters rather than of the cell: 8 points at
  // 96 dpi give (768 + 36) / 72 = 11, passed as -11.
  HFONT f = CreateFontA(-Scale(t->pointSize, dpi, 72), 0, 0, 0, weight, t->ex ? t->italic : 0, 0, 0,
                        t->ex ? t->charSet : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, t->faceName);
  if (!f) return reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  *owned = true;
  return f;
}

// Scales the edges, not the sizes, so that neighbours in the template still touch in pixels. With
// baseX 7, x 3 and cx 3 give 5 to 11, and an item at x 6 starts at 11; scaling the width alone
// would give 5 and leave a gap.
RECT ToPixels(const Dialog* d, int x, int y, int cx, int cy) {
  RECT r;
  r.left = Scale(x, d->baseX, 4);
  r.top = Scale(y, d->baseY, 8);
  r.right = Scale(x + cx, d->baseX, 4);
  r.bottom = Scale(y + cy, d->baseY, 8);
  return r;
}

RECT WorkArea() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return r;
}

// A popup dialog stays on the screen, as the platform moves it there.
void KeepOnScreen(int* x, int* y, int w, int h) {
  RECT s = WorkArea();
  // Left and top are checked last, so a dialog larger than the screen keeps its upper left corner
  // in view.
  if (*x + w > s.right) *x = s.right - w;
  if (*y + h > s.bottom) *y = s.bottom - h;
  if (*x < s.left) *x = s.left;
  if (*y < s.top) *y = s.top;
}

bool IsClass(const char* name, const char* cls) { return name && strcasecmp(name, cls) == 0; }

HWND CreateItem(HINSTANCE inst, HWND dialog, const Dialog* d, const WinDlgItemTemplate& item) {
  RECT r = ToPixels(d, item.x, item.y, item.cx, item.cy);
  const char* cls = item.className ? item.className : "Static";
  if (cls[0] == '{') {
    WinControlCreate c{};
    c.clsid = cls;
    c.parent = dialog;
    c.id = item.id;
    c.style = item.style;
    c.exStyle = item.exStyle;
    c.rect = r;
    c.text = item.text ? item.text : "";
    c.props = item.props;
    c.propCount = item.propCount;
    c.inst = inst;
    return WinCreateControl(&c);
  }
  // A numbered resource has no text; the caller loads the picture once the control exists.
  const char* text = item.textOrdinal ? "" : (item.text ? item.text : "");
  return CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, cls, text, item.style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, dialog, reinterpret_cast<HMENU>(INT_PTR(item.id)), inst, nullptr);
}

}  // namespace

Dialog* Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& m = Dialogs();
  auto it = m.find(hwnd);
  return it == m.end() ? nullptr : it->second.get();
}

Dialog* Attach(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (Dialog* d = Find(hwnd)) return d;
  auto& m = Dialogs();
  if (g_pending && !g_pending->hwnd) {
    // The first message of the window being created: it is the pending dialog's.
    auto owned = std::unique_ptr<Dialog>(g_pending);
    // An empty g_pending also tells CreateFromTemplate that the record was claimed.
    g_pending = nullptr;
    owned->hwnd = hwnd;
    Dialog* d = owned.get();
    m[hwnd] = std::move(owned);
    return d;
  }
  return nullptr;
}

void Forget(HWND hwnd) { Dialogs().erase(hwnd); }

void SetPending(Dialog* d) { g_pending = d; }

// Rounds to the nearest whole number, halves away from zero, in 64 bits so that the product cannot
// overflow: 2 * 7 / 4 gives 4 and -2 * 7 / 4 gives -4.
int Scale(int value, int mul, int div) {
  if (div == 0) return 0;
  long long p = (long long)value * mul;
  long long half = div / 2;
  return int(p >= 0 ? (p + half) / div : -((-p + half) / div));
}

void BaseUnits(HFONT font, int* x, int* y) {
  *x = 8;
  *y = 16;
  HDC dc = GetDC(nullptr);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  TEXTMETRICA tm{};
  // Averages the width over the 52 letters, with 26 added to round: 340 gives 366 / 52 = 7. The
  // preset 8 or 16 stays if a measurement fails.
  if (GetTextExtentPoint32A(dc, kLetters, 52, &size) && size.cx > 0) *x = int((size.cx + 26) / 52);
  if (GetTextMetricsA(dc, &tm) && tm.tmHeight > 0) *y = int(tm.tmHeight);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
}

HWND CreateFromTemplate(HINSTANCE inst, const WinDialogTemplate* t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal) {
  if (!t) return nullptr;
  winctl::RegisterAll();
  RegisterDialogClass();
  RegisterPlaceholderClass();

  auto record = std::make_unique<Dialog>();
  Dialog* d = record.get();
  d->proc = proc;
  d->modal = modal;
  d->owner = parent;
  d->font = TemplateFont(t, &d->ownsFont);
  BaseUnits(d->font, &d->baseX, &d->baseY);

  DWORD style = t->style;
  DWORD ex = t->exStyle;
  if (style & DS_MODALFRAME) ex |= WS_EX_DLGMODALFRAME;
  if (modal) style &= ~DWORD(WS_VISIBLE);
  // A child window takes an id in the menu argument, so no menu is loaded for it.
  HMENU menu = t->menuId && !(style & WS_CHILD) ? LoadMenuA(inst, MAKEINTRESOURCEA(t->menuId)) : nullptr;

  RECT client = ToPixels(d, t->x, t->y, t->cx, t->cy);
  RECT frame{0, 0, client.right - client.left, client.bottom - client.top};
  // The template gives the client size, and the frame, caption and menu are added around it.
  AdjustWindowRectEx(&frame, style & ~DWORD(WS_VISIBLE), menu != nullptr, ex);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  int x = client.left, y = client.top;
  if (!(style & WS_CHILD)) {
    RECT owner{0, 0, 0, 0};
    if (parent) GetWindowRect(parent, &owner);
    if (style & DS_CENTER) {
      RECT around = parent ? owner : WorkArea();
      x = around.left + ((around.right - around.left) - w) / 2;
      y = around.top + ((around.bottom - around.top) - h) / 2;
    } else if (!(style & DS_ABSALIGN) && parent) {
      POINT o{0, 0};
      ClientToScreen(parent, &o);
      x += o.x;
      y += o.y;
    }
    KeepOnScreen(&x, &y, w, h);
  }

  const char* cls = t->className && *t->className ? t->className : WC_DIALOG;
  // The unique_ptr has to let go before g_pending takes over, or the record would be deleted
  // twice.
  record.release();
  SetPending(d);
  HWND hwnd = CreateWindowExA(ex, cls, t->caption ? t->caption : "", style & ~DWORD(WS_VISIBLE), x, y, w, h, parent,
                              menu, inst, reinterpret_cast<LPVOID>(param));
  if (g_pending == d) {
    // The window never reached the dialog procedure (or was not made at all).
    g_pending = nullptr;
    if (hwnd) {
      Dialogs()[hwnd] = std::unique_ptr<Dialog>(d);
      d->hwnd = hwnd;
    } else {
      if (d->ownsFont) DeleteObject(d->font);
      delete d;
      if (menu) DestroyMenu(menu);
      return nullptr;
    }
  }
  // Here the record was claimed but creation failed later, so d may already be gone and is left
  // alone.
  if (!hwnd) return nullptr;
  SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));

  if (t->style & DS_SETFONT) SendMessageA(hwnd, WM_SETFONT, WPARAM(d->font), FALSE);
  for (int i = 0; i < t->itemCount; ++i) {
    const WinDlgItemTemplate& item = t->items[i];
    HWND ctl = CreateItem(inst, hwnd, d, item);
    if (!ctl) {
      // DS_NOFAILCREATE lets the dialog open without the failed control; otherwise one failure
      // takes the whole dialog down.
      if (t->style & DS_NOFAILCREATE) continue;
      DestroyWindow(hwnd);
      return nullptr;
    }
    if (t->style & DS_SETFONT) SendMessageA(ctl, WM_SETFONT, WPARAM(d->font), FALSE);
    if (item.textOrdinal && IsClass(item.className, "Static")) winctl::StaticShowResource(ctl, inst, item.textOrdinal);
  }

  HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  LRESULT setFocus = SendMessageA(hwnd, WM_INITDIALOG, WPARAM(first), param);
  if (!IsWindow(hwnd)) return nullptr;
  // The WM_INITDIALOG handler may have ended the dialog or dropped its record, so the record is
  // looked up again instead of relying on the old pointer.
  d = Find(hwnd);
  if (setFocus && first && IsWindow(first) && d && !d->ended) FocusControl(hwnd, first);
  if ((t->style & WS_VISIBLE) && !modal && d && !d->ended) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  if (t->style & DS_SETFOREGROUND) SetForegroundWindow(hwnd);
  return hwnd;
}

}  // namespace windlg

using namespace windlg;

HWND CreateDialogIndirectParamA(HINSTANCE inst, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  return CreateFromTemplate(inst, tmpl, parent, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  // Names given as strings are not looked up; only numeric ids work.
  if (!IS_INTRESOURCE(name)) return nullptr;
  return CreateDialogIndirectParamA(inst, WinFindDialog(int(reinterpret_cast<ULONG_PTR>(name))), parent, proc, param);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  Dialog* d = Find(dialog);
  if (!d || !rect) return FALSE;
  rect->left = Scale(rect->left, d->baseX, 4);
  rect->right = Scale(rect->right, d->baseX, 4);
  rect->top = Scale(rect->top, d->baseY, 8);
  rect->bottom = Scale(rect->bottom, d->baseY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  int x, y;
  BaseUnits(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)), &x, &y);
  // The horizontal unit is in the low word, the vertical in the high one.
  return MAKELONG(x, y);
}
