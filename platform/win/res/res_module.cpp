// The program's module: the tables plov_rc generated, looked up by type and id.
#include <deque>
#include <string>
#include <vector>

#include "platform/win/res/res_internal.h"

namespace winres {

Module& TheModule() {
  static Module module;
  return module;
}

namespace {

template <class T>
const T* FindIn(const std::vector<const T*>& list, int id) {
  for (const T* t : list)
    if (t->id == id) return t;
  return nullptr;
}

// FindResource hands out stable records; one per (type, id) found.
struct Found {
  int type;
  int id;
  const void* data;
  DWORD size;
};

std::deque<Found>& FoundRecords() {
  static std::deque<Found> records;
  return records;
}

}  // namespace

const WinStringTemplate* FindString(UINT id) {
  for (const WinStringTemplate* s : TheModule().strings)
    if (s->id == id) return s;
  return nullptr;
}

const WinAccelTableTemplate* FindAccel(int id) { return FindIn(TheModule().accels, id); }

int IntName(LPCSTR name) {
  if (!name) return 0;
  if (IS_INTRESOURCE(name)) return int(reinterpret_cast<ULONG_PTR>(name));
  // "#123" names a numbered resource, as on the platform.
  if (name[0] == '#') {
    int v = 0;
    for (const char* p = name + 1; *p; ++p) {
      if (*p < '0' || *p > '9') return 0;
      v = v * 10 + (*p - '0');
      if (v > 65535) return 0;
    }
    return v;
  }
  return 0;
}

}  // namespace winres

using namespace winres;

void WinRegisterResources(const WinResourceTables* tables) {
  if (!tables) return;
  Module& m = TheModule();
  for (int i = 0; i < tables->dialogCount; ++i)
    if (!FindIn(m.dialogs, tables->dialogs[i].id)) m.dialogs.push_back(&tables->dialogs[i]);
  for (int i = 0; i < tables->menuCount; ++i)
    if (!FindIn(m.menus, tables->menus[i].id)) m.menus.push_back(&tables->menus[i]);
  for (int i = 0; i < tables->stringCount; ++i)
    if (!FindString(tables->strings[i].id)) m.strings.push_back(&tables->strings[i]);
  for (int i = 0; i < tables->accelCount; ++i)
    if (!FindIn(m.accels, tables->accels[i].id)) m.accels.push_back(&tables->accels[i]);
  for (int i = 0; i < tables->bitmapCount; ++i)
    if (!FindIn(m.bitmaps, tables->bitmaps[i].id)) m.bitmaps.push_back(&tables->bitmaps[i]);
  for (int i = 0; i < tables->iconCount; ++i)
    if (!FindIn(m.icons, tables->icons[i].id)) m.icons.push_back(&tables->icons[i]);
  InstallImageLoader();
}

void WinClearResources() {
  Module& m = TheModule();
  m.dialogs.clear();
  m.menus.clear();
  m.strings.clear();
  m.accels.clear();
  m.bitmaps.clear();
  m.icons.clear();
}

const WinDialogTemplate* WinFindDialog(int id) { return FindIn(TheModule().dialogs, id); }
const WinMenuTemplate* WinFindMenuTemplate(int id) { return FindIn(TheModule().menus, id); }
const WinBlobTemplate* WinFindBitmap(int id) { return FindIn(TheModule().bitmaps, id); }
const WinBlobTemplate* WinFindIcon(int id) { return FindIn(TheModule().icons, id); }

const WinDlgItemTemplate* WinFindDialogItem(const WinDialogTemplate* dialog, int id) {
  if (!dialog) return nullptr;
  for (int i = 0; i < dialog->itemCount; ++i)
    if (dialog->items[i].id == id) return &dialog->items[i];
  return nullptr;
}

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  int id = IntName(name);
  int t = IntName(type);
  if (!id || !t) return nullptr;
  const void* data = nullptr;
  DWORD size = 0;
  switch (t) {
    case 2: {  // RT_BITMAP: the DIB, without the file header
      if (const WinBlobTemplate* b = WinFindBitmap(id)) {
        if (b->size < 14) return nullptr;
        data = b->data + 14;
        size = b->size - 14;
      }
      break;
    }
    case 3:
    case 14:  // RT_ICON, RT_GROUP_ICON
      if (const WinBlobTemplate* b = WinFindIcon(id)) {
        data = b->data;
        size = b->size;
      }
      break;
    case 4:
      if (const WinMenuTemplate* m = WinFindMenuTemplate(id)) {
        data = m;
        size = sizeof(*m);
      }
      break;
    case 5:
      if (const WinDialogTemplate* d = WinFindDialog(id)) {
        data = d;
        size = sizeof(*d);
      }
      break;
    case 9:
      if (const WinAccelTableTemplate* a = FindAccel(id)) {
        data = a;
        size = sizeof(*a);
      }
      break;
    default:
      break;
  }
  if (!data) return nullptr;
  std::deque<Found>& found = FoundRecords();
  for (Found& f : found)
    if (f.type == t && f.id == id) return reinterpret_cast<HRSRC>(&f);
  found.push_back(Found{t, id, data, size});
  return reinterpret_cast<HRSRC>(&found.back());
}

HGLOBAL LoadResource(HMODULE, HRSRC res) { return res ? HGLOBAL(res) : nullptr; }

LPVOID LockResource(HGLOBAL data) {
  if (!data) return nullptr;
  return const_cast<void*>(static_cast<const Found*>(data)->data);
}

DWORD SizeofResource(HMODULE, HRSRC res) { return res ? reinterpret_cast<const Found*>(res)->size : 0; }

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringA(HINSTANCE, UINT id, LPSTR buf, int max) {
  if (!buf) return 0;
  const WinStringTemplate* s = FindString(id);
  if (max == 0) {
    // The platform hands out the resource's own text when the buffer size is 0.
    *reinterpret_cast<const char**>(buf) = s ? s->text : nullptr;
    return s ? int(std::char_traits<char>::length(s->text)) : 0;
  }
  if (max < 0) return 0;
  if (!s) {
    buf[0] = '\0';
    return 0;
  }
  int len = int(std::char_traits<char>::length(s->text));
  int n = len < max - 1 ? len : max - 1;
  for (int i = 0; i < n; ++i) buf[i] = s->text[i];
  buf[n] = '\0';
  return n;
}
