// Window classes: registration by name (without regard to case) or atom.
#include <cstring>
#include <map>

#include "platform/win/user/user_class.h"
#include "platform/win/user/user_internal.h"

namespace winuser {

namespace {
struct ClassTable {
  std::map<std::string, std::unique_ptr<WindowClass>> byName;  // lower-case names
  ATOM nextAtom = 0xC100;
};
ClassTable& Table() {
  static ClassTable t;
  return t;
}
}  // namespace

std::string Lower(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

WindowClass* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  ClassTable& t = Table();
  if (IS_INTRESOURCE(name)) {
    ATOM a = ATOM(ULONG_PTR(name));
    for (auto& kv : t.byName)
      if (kv.second->atom == a) return kv.second.get();
    return nullptr;
  }
  auto it = t.byName.find(Lower(name));
  return it == t.byName.end() ? nullptr : it->second.get();
}

ATOM Register(const WNDCLASSEXA& wc, WinWidgetFactory factory) {
  if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
  if (IS_INTRESOURCE(wc.lpszClassName)) return 0;
  ClassTable& t = Table();
  std::string key = Lower(wc.lpszClassName);
  if (key.empty() || t.byName.count(key)) return 0;
  auto c = std::make_unique<WindowClass>();
  c->atom = t.nextAtom++;
  c->name = wc.lpszClassName;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->clsExtra = wc.cbClsExtra > 0 ? wc.cbClsExtra : 0;
  c->wndExtra = wc.cbWndExtra > 0 ? wc.cbWndExtra : 0;
  c->inst = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSm = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  if (wc.lpszMenuName) {
    if (IS_INTRESOURCE(wc.lpszMenuName)) {
      c->menuId = wc.lpszMenuName;
    } else {
      c->menuName = wc.lpszMenuName;
      c->menuId = nullptr;
    }
  }
  c->factory = factory;
  c->extra.assign(size_t(c->clsExtra), 0);
  ATOM atom = c->atom;
  t.byName[key] = std::move(c);
  return atom;
}

bool Unregister(LPCSTR name) {
  WindowClass* c = FindClass(name);
  if (!c) return false;
  // A class in use by a live window stays.
  if (ClassInUse(c)) return false;
  Table().byName.erase(Lower(c->name));
  return true;
}

void FillClassInfo(const WindowClass* c, WNDCLASSEXA* out) {
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  out->hInstance = c->inst;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menuId ? c->menuId : (c->menuName.empty() ? nullptr : c->menuName.c_str());
  out->lpszClassName = c->name.c_str();
  out->hIconSm = c->iconSm;
}

}  // namespace winuser

using namespace winuser;

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) return 0;
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return Register(ex, nullptr);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) { return wc ? Register(*wc, nullptr) : 0; }

ATOM RegisterClassWidgetA(const WNDCLASSEXA* wc, WinWidgetFactory factory) {
  return wc ? Register(*wc, factory) : 0;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) { return Unregister(className); }

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out) {
  WindowClass* c = FindClass(className);
  if (!c || !out) return FALSE;
  FillClassInfo(c, out);
  return TRUE;
}

BOOL GetClassInfoA(HINSTANCE inst, LPCSTR className, WNDCLASSA* out) {
  WNDCLASSEXA ex{};
  if (!out || !GetClassInfoExA(inst, className, &ex)) return FALSE;
  out->style = ex.style;
  out->lpfnWndProc = ex.lpfnWndProc;
  out->cbClsExtra = ex.cbClsExtra;
  out->cbWndExtra = ex.cbWndExtra;
  out->hInstance = ex.hInstance;
  out->hIcon = ex.hIcon;
  out->hCursor = ex.hCursor;
  out->hbrBackground = ex.hbrBackground;
  out->lpszMenuName = ex.lpszMenuName;
  out->lpszClassName = ex.lpszClassName;
  return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buf, int max) {
  Window* w = Find(hwnd);
  if (!w || !buf || max <= 0) return 0;
  int n = int(w->cls->name.size());
  if (n > max - 1) n = max - 1;
  std::memcpy(buf, w->cls->name.data(), size_t(n));
  buf[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  WindowClass* c = w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: return ULONG_PTR(c->background);
    case GCLP_HCURSOR: return ULONG_PTR(c->cursor);
    case GCLP_HICON: return ULONG_PTR(c->icon);
    case GCL_STYLE: return c->style;
    case GCLP_WNDPROC: return ULONG_PTR(c->proc);
    case GCL_CBWNDEXTRA: return ULONG_PTR(c->wndExtra);
    case GCL_CBCLSEXTRA: return ULONG_PTR(c->clsExtra);
    default:
      if (index >= 0 && size_t(index) + sizeof(LONG_PTR) <= c->extra.size()) {
        LONG_PTR v;
        std::memcpy(&v, c->extra.data() + index, sizeof v);
        return ULONG_PTR(v);
      }
      return 0;
  }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  WindowClass* c = w->cls;
  ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: c->background = HBRUSH(value); break;
    case GCLP_HCURSOR: c->cursor = HCURSOR(value); break;
    case GCLP_HICON: c->icon = HICON(value); break;
    case GCL_STYLE: c->style = UINT(value); break;
    case GCLP_WNDPROC: c->proc = WNDPROC(value); break;
    default:
      if (index >= 0 && size_t(index) + sizeof(LONG_PTR) <= c->extra.size())
        std::memcpy(c->extra.data() + index, &value, sizeof value);
      else
        return 0;
  }
  return old;
}

DWORD GetClassLongA(HWND hwnd, int index) { return DWORD(GetClassLongPtrA(hwnd, index)); }
DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
  return DWORD(SetClassLongPtrA(hwnd, index, value));
}
