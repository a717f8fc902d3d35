#pragma once
// The registry tree and its text file.
#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win_types.h"

namespace winreg {

struct Value {
  std::string name;
  DWORD type = 0;
  std::string data;  // the bytes exactly as written
};

struct Key {
  Key() = default;
  Key(Key&&) = default;
  Key& operator=(Key&& o);
  // Frees a tree of any depth without recursion.
  ~Key();
  std::string name;
  std::vector<Value> values;                           // first-written order
  std::map<std::string, std::unique_ptr<Key>> subkeys;  // by name in lower case

  Key* Sub(const std::string& name) const;
  Key* AddSub(const std::string& name);  // existing or new
  Value* FindValue(const std::string& name);
};

std::string Folded(const std::string& s);

// The deepest key path the file may hold below a hive, as on the platform; a deeper one makes
// the file unreadable as a registry.
constexpr size_t kMaxKeyDepth = 512;

enum Hive { kCurrentUser = 0, kLocalMachine = 1 };

// The one registry of the process: its tree as last read from, or written to, the file.
// Callers hold Mutex() around every use.
class Store {
 public:
  static Store& Get();

  // Reads the file again when it (or the setting naming it) changed.
  void Refresh();
  Key* Root(int hive) { return &roots_[hive]; }

  // Serialises changes of several processes: taken around read-change-write.
  bool LockFile();
  void UnlockFile();
  // Writes the tree; false when the file could not be written (the tree is then
  // read again from the file at the next Refresh).
  bool Save();

  // Parses text into roots; false (roots cleared) when it is no registry file.
  static bool Parse(const std::string& text, Key roots[2]);
  static std::string Serialise(const Key roots[2]);

 private:
  struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const Stamp& o) const {
      return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtimeNs == o.mtimeNs;
    }
  };
  static Stamp StampOf(const std::string& path);
  void Load();

  std::string path_;
  Stamp stamp_;
  bool loaded_ = false;
  bool corrupt_ = false;  // the file on disk (stamp_) is not a registry
  int lockFd_ = -1;
  Key roots_[2];
};

}  // namespace winreg
