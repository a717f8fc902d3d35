// Accelerator tables: loaded from the module or built by the program, and the key translation.
#include <map>
#include <memory>
#include <vector>

#include "platform/win/res/res_internal.h"

namespace winres {
namespace {

struct AccelTable {
  std::vector<ACCEL> entries;
  bool fromModule = false;
};

struct Tables {
  std::map<ULONG_PTR, std::unique_ptr<AccelTable>> byHandle;
  std::map<int, HACCEL> loaded;  // the module's tables are shared, as on the platform
  ULONG_PTR next = 0xACC000;
};

Tables& Accels() {
  static Tables t;
  return t;
}

HACCEL Add(std::unique_ptr<AccelTable> table) {
  Tables& t = Accels();
  t.next += 4;
  t.byHandle[t.next] = std::move(table);
  return reinterpret_cast<HACCEL>(t.next);
}

AccelTable* FindTable(HACCEL h) {
  auto& m = Accels().byHandle;
  auto it = m.find(reinterpret_cast<ULONG_PTR>(h));
  return it == m.end() ? nullptr : it->second.get();
}

}  // namespace
}  // namespace winres

using namespace winres;

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
  int id = IntName(name);
  const WinAccelTableTemplate* tmpl = id ? FindAccel(id) : nullptr;
  if (!tmpl) return nullptr;
  Tables& t = Accels();
  auto it = t.loaded.find(id);
  if (it != t.loaded.end()) return it->second;
  auto table = std::make_unique<AccelTable>();
  table->fromModule = true;
  for (int i = 0; i < tmpl->count; ++i)
    table->entries.push_back(ACCEL{tmpl->entries[i].fVirt, tmpl->entries[i].key, tmpl->entries[i].cmd});
  HACCEL h = Add(std::move(table));
  t.loaded[id] = h;
  return h;
}

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) return nullptr;
  auto table = std::make_unique<AccelTable>();
  table->entries.assign(entries, entries + count);
  return Add(std::move(table));
}

BOOL DestroyAcceleratorTable(HACCEL accel) {
  AccelTable* t = FindTable(accel);
  if (!t) return FALSE;
  if (!t->fromModule) Accels().byHandle.erase(reinterpret_cast<ULONG_PTR>(accel));
  return TRUE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg) {
  AccelTable* t = FindTable(accel);
  if (!t || !msg || !hwnd || !IsWindow(hwnd)) return 0;
  UINT m = msg->message;
  bool key = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  bool chr = m == WM_CHAR || m == WM_SYSCHAR;
  if (!key && !chr) return 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool alt = GetKeyState(VK_MENU) < 0 || m == WM_SYSKEYDOWN || m == WM_SYSCHAR;
  for (const ACCEL& a : t->entries) {
    if (a.key != WORD(msg->wParam)) continue;
    if (a.fVirt & FVIRTKEY) {
      if (!key) continue;
      if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl || bool(a.fVirt & FALT) != alt)
        continue;
    } else {
      if (!chr) continue;
      if (bool(a.fVirt & FALT) != alt) continue;
    }
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
