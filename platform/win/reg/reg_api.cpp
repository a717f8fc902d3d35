// The registry calls over the store: handles name keys by path, so they survive the
// file being read again after another process changed it.
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win/reg/reg_store.h"
#include "win_reg.h"

namespace {

using winreg::Key;
using winreg::Store;
using winreg::Value;

// Implements the registry calls by turning a handle into a hive, a path and access rights, then
// walking that path through the shared Store tree when the key is needed. Handles hold no tree
// pointers, because a refresh may rebuild the tree. Reads refresh the store and look; changes go
// through Change, which locks the file, refreshes, edits and saves. The calls hold g_lock while
// they use the handle table or the store, so the helpers here take no lock themselves.
struct OpenKey {
  int hive = 0;
  std::vector<std::string> path;
  REGSAM access = 0;
  bool implied = false;  // the path is a predefined key's own (HKEY_CLASSES_ROOT): made on demand
};

std::mutex g_lock;
std::map<HKEY, OpenKey> g_open;
// Handles are counter values, not pointers: the first is 0x20000, the next 0x20004. A closed
// number is not reused, so a stale handle does not come to mean another key.
std::uintptr_t g_nextKey = 0x20000;

std::vector<std::string> SplitKeyPath(const char* sub) {
  std::vector<std::string> parts;
  if (!sub) return parts;
  std::string s(sub);
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find('\\', i);
    if (j == std::string::npos) j = s.size();
    if (j > i) parts.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// The key a handle stands for; false for a handle that is not open.
bool Resolve(HKEY key, OpenKey* out) {
  // The predefined keys are not in g_open. They are matched first and come with full access.
  if (key == HKEY_CURRENT_USER) {
    *out = OpenKey{winreg::kCurrentUser, {}, KEY_ALL_ACCESS};
    return true;
  }
  if (key == HKEY_LOCAL_MACHINE) {
    *out = OpenKey{winreg::kLocalMachine, {}, KEY_ALL_ACCESS};
    return true;
  }
  if (key == HKEY_CLASSES_ROOT) {
    *out = OpenKey{winreg::kCurrentUser, {"Software", "Classes"}, KEY_ALL_ACCESS, true};
    return true;
  }
  auto it = g_open.find(key);
  if (it == g_open.end()) return false;
  *out = it->second;
  return true;
}

// Gives null at the first missing part. The pointer is good only until the tree is loaded again,
// so callers refresh first and walk afterwards.
Key* Walk(const OpenKey& k) {
  Key* cur = Store::Get().Root(k.hive);
  for (const std::string& p : k.path) {
    cur = cur->Sub(p);
    if (!cur) return nullptr;
  }
  return cur;
}

// A predefined key's own path exists whenever it is used; other keys may have been deleted.
Key* WalkOrMake(const OpenKey& k, bool* made) {
  if (!k.implied) return Walk(k);
  Key* cur = Store::Get().Root(k.hive);
  for (const std::string& p : k.path) {
    // Asked before AddSub, which returns old and new keys alike. RegSetValueExA passes its changed
    // flag here, so making the path counts as a change to save.
    if (!cur->Sub(p)) *made = true;
    cur = cur->AddSub(p);
  }
  return cur;
}

// For reading: a predefined key's missing path reads as an empty key.
LONG Missing(const OpenKey& k, LONG empty) { return k.implied ? empty : ERROR_KEY_DELETED; }

HKEY NewHandle(const OpenKey& k) {
  HKEY h = reinterpret_cast<HKEY>(g_nextKey);
  g_nextKey += 4;
  g_open[h] = k;
  return h;
}

// Each bit of the right must be present, not just one of them.
bool Has(const OpenKey& k, REGSAM right) { return (k.access & right) == right; }

// Runs a change under the file lock, on the tree as it is on disk right now, and writes
// the file when the change says it changed something.
template <typename F>
LONG Change(F&& change) {
  Store& s = Store::Get();
  if (!s.LockFile()) return ERROR_CANTWRITE;
  // The refresh has to follow the lock: a tree read earlier could miss another process's save, and
  // writing it back would undo that save.
  s.Refresh();
  bool changed = false;
  LONG r = change(&changed);
  // Nothing is written after an error or when nothing changed. A failed save turns success into
  // ERROR_CANTWRITE, and the lock is released either way.
  if (r == ERROR_SUCCESS && changed && !s.Save()) r = ERROR_CANTWRITE;
  s.UnlockFile();
  return r;
}

// Copies a value's bytes out with the platform's size rules.
LONG CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  // The type is given before the size checks, so it arrives even with ERROR_MORE_DATA. For a
  // 10-byte value and a 4-byte buffer, size becomes 10 and no bytes are copied; with null data,
  // size becomes 10 and the call succeeds.
  if (type) *type = v.type;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (!size) return ERROR_SUCCESS;
  DWORD need = static_cast<DWORD>(v.data.size());
  if (!data) {
    *size = need;
    return ERROR_SUCCESS;
  }
  if (*size < need) {
    *size = need;
    return ERROR_MORE_DATA;
  }
  if (need) std::memcpy(data, v.data.data(), need);
  *size = need;
  return ERROR_SUCCESS;
}

}  // namespace

LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey base;
  if (!Resolve(key, &base)) return ERROR_INVALID_HANDLE;
  Store::Get().Refresh();
  OpenKey k = base;
  for (const std::string& p : SplitKeyPath(subKey)) k.path.push_back(p);
  k.access = access;
  // From here on the path is an ordinary one. Opening HKEY_CLASSES_ROOT with no subkey therefore
  // gives ERROR_FILE_NOT_FOUND while Software\Classes does not exist.
  k.implied = false;
  if (!Walk(k)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(k);
  return ERROR_SUCCESS;
}

LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey base;
  if (!Resolve(key, &base)) return ERROR_INVALID_HANDLE;
  OpenKey k = base;
  for (const std::string& p : SplitKeyPath(subKey)) k.path.push_back(p);
  k.access = access;
  k.implied = false;
  Store::Get().Refresh();
  // An existing key is opened without the create right and without taking the file lock.
  if (Walk(k)) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(k);
    return ERROR_SUCCESS;
  }
  if (!Has(base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  LONG r = Change([&](bool* changed) -> LONG {
    // An ordinary base is not made again, as it may have been deleted since it was opened; an
    // implied base starts at the hive so that its own path is made too. With base A\B and subkey
    // C\D, from is 2 and the loop makes C and D.
    size_t from = base.implied ? 0 : base.path.size();
    Key* cur = base.implied ? Store::Get().Root(base.hive) : Walk(base);
    if (!cur) return ERROR_KEY_DELETED;
    for (size_t i = from; i < k.path.size(); ++i) {
      if (!cur->Sub(k.path[i])) *changed = true;
      cur = cur->AddSub(k.path[i]);
    }
    // Another process may have made the key between the Walk above and the lock. Then no part is
    // new, and the key is reported as opened.
    if (disposition) *disposition = *changed ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
  if (r == ERROR_SUCCESS) *result = NewHandle(k);
  return r;
}

LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  if (!Resolve(key, &k)) return ERROR_INVALID_HANDLE;
  if (!Has(k, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  Store::Get().Refresh();
  Key* at = Walk(k);
  if (!at) return Missing(k, ERROR_FILE_NOT_FOUND);
  // A null name means the default value, which is stored under the empty name.
  Value* v = at->FindValue(name ? name : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, type, data, size);
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  if (!Resolve(key, &k)) return ERROR_INVALID_HANDLE;
  if (!Has(k, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // A std::string must not be built from a null pointer, even with size 0, so null data gets a
  // literal to point at. The bytes are kept as given, closing nulls included.
  std::string bytes(reinterpret_cast<const char*>(data ? data : reinterpret_cast<const BYTE*>("")), size);
  std::string n = name ? name : "";
  return Change([&](bool* changed) -> LONG {
    Key* at = WalkOrMake(k, changed);
    if (!at) return ERROR_KEY_DELETED;
    if (Value* v = at->FindValue(n)) {
      // The file holds this value already (the tree was read from it just now): nothing to write.
      if (v->type == type && v->data == bytes) return ERROR_SUCCESS;
      // Overwriting in place keeps the value's position, so enumeration indexes do not shift.
      v->type = type;
      v->data = bytes;
    } else {
      at->values.push_back(Value{n, type, bytes});
    }
    *changed = true;
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR name) {
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  if (!Resolve(key, &k)) return ERROR_INVALID_HANDLE;
  if (!Has(k, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  const std::string f = winreg::Folded(name ? name : "");
  return Change([&](bool* changed) -> LONG {
    Key* at = Walk(k);
    if (!at) return Missing(k, ERROR_FILE_NOT_FOUND);
    for (auto it = at->values.begin(); it != at->values.end(); ++it) {
      if (winreg::Folded(it->name) == f) {
        // The iterator is invalid after the erase, so the loop ends here. Later values move down
        // by one index, which matters to a caller that deletes while enumerating.
        at->values.erase(it);
        *changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

LONG WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  if (!Resolve(key, &k)) return ERROR_INVALID_HANDLE;
  for (const std::string& p : SplitKeyPath(subKey)) k.path.push_back(p);
  if (k.path.empty()) return ERROR_ACCESS_DENIED;  // a hive itself
  return Change([&](bool* changed) -> LONG {
    // Erasing needs the parent's map, so the last part is looked up by itself: for A\B\C, up is
    // A\B and target is C.
    OpenKey parent = k;
    parent.path.pop_back();
    Key* up = Walk(parent);
    Key* target = up ? up->Sub(k.path.back()) : nullptr;
    if (!target) return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys can go; its values go with it.
    if (!target->subkeys.empty()) return ERROR_ACCESS_DENIED;
    // The map is keyed by folded names, so the caller's spelling has to be folded too.
    up->subkeys.erase(winreg::Folded(k.path.back()));
    *changed = true;
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR className,
                          LPDWORD classSize, LPFILETIME lastWrite) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  if (!Resolve(key, &k)) return ERROR_INVALID_HANDLE;
  if (!Has(k, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  Store::Get().Refresh();
  Key* at = Walk(k);
  if (!at) return Missing(k, ERROR_NO_MORE_ITEMS);
  if (index >= at->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  // The index counts in the map's sorted order of folded names, so a key added or deleted between
  // calls can shift the rest. The name handed out is the stored spelling, not the folded one.
  auto it = at->subkeys.begin();
  std::advance(it, index);
  const std::string& n = it->second->name;
  // The buffer needs room for the closing null, but the size given back leaves it out: Run needs a
  // nameSize of 4 and returns 3.
  if (*nameSize < n.size() + 1) return ERROR_MORE_DATA;
  std::memcpy(name, n.c_str(), n.size() + 1);
  *nameSize = static_cast<DWORD>(n.size());
  if (className && classSize && *classSize > 0) className[0] = 0;
  if (classSize) *classSize = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type,
                          LPBYTE data, LPDWORD dataSize) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  if (!Resolve(key, &k)) return ERROR_INVALID_HANDLE;
  if (!Has(k, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  Store::Get().Refresh();
  Key* at = Walk(k);
  if (!at) return Missing(k, ERROR_NO_MORE_ITEMS);
  if (index >= at->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = at->values[index];
  if (*nameSize < v.name.size() + 1) return ERROR_MORE_DATA;
  // Done before the name is copied, so wrong data arguments leave the name buffer alone. With
  // ERROR_MORE_DATA the name is still returned, next to the size the data needs.
  LONG r = CopyData(v, type, data, dataSize);
  if (r == ERROR_INVALID_PARAMETER) return r;
  std::memcpy(name, v.name.c_str(), v.name.size() + 1);
  *nameSize = static_cast<DWORD>(v.name.size());
  return r;
}

LONG WINAPI RegCloseKey(HKEY key) {
  // Predefined keys have no entry in g_open, so closing one does nothing and may be repeated.
  // Closing another handle twice gives ERROR_INVALID_HANDLE.
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> hold(g_lock);
  return g_open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG WINAPI RegFlushKey(HKEY key) {
  std::lock_guard<std::mutex> hold(g_lock);
  OpenKey k;
  // Every change is on disk already.
  return Resolve(key, &k) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
