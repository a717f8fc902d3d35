// The registry file: a text file of key sections and value lines, e.g.
//
//   PLOV REGISTRY 1
//   [HKEY_LOCAL_MACHINE\Software\Kaldrune]
//   @=sz:"default value"
//   "Speed"=sz:"83\x00\x00"
//   "Count"=dword:0000001e
//   "Blob"=hex:01,ff
//
// Text is UTF-8 and written as it is; other bytes outside printable ASCII are written as \xNN
// in strings and %XX in key names. Key names match without regard to case, folded the
// Unicode way.
#include "platform/win/reg/reg_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "win_reg.h"
#include "win_text.h"
#include "win_settings.h"
#include "platform/crt/crt_time.h"

namespace winreg {

namespace {

// Keeps both hives in memory as trees of Key and moves them to and from one text file. Refresh
// compares a stamp of the file and calls Load when it differs; Load reads the bytes and Parse
// builds the trees. To change something, a caller takes LockFile, refreshes, edits the tree, calls
// Save and then UnlockFile. Save writes the whole tree to a temporary file and renames it into
// place. Text that fails to parse gives empty hives and sets corrupt_, which makes Save move that
// file aside first.
const char kSignature[] = "PLOV REGISTRY 1";
const char* const kHiveNames[2] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char kHex[] = "0123456789abcdef";

bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7f; }

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A non-zero n copies that many bytes whole and leaves i on the last of them for the loop's
    // own step. A high byte with n of 0 falls through to the \xNN form.
    if (size_t n = c >= 0x80 ? wintext::SequenceAt(s, i) : 0) {
      out.append(s, i, n);
      i += n - 1;
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (Printable(c)) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

// Reads one quoted string at *pos and moves *pos just past the closing quote, so the caller can
// check what follows. On failure *pos stays as it was, but *out may hold the part read so far.
bool Unquote(const std::string& line, size_t* pos, std::string* out) {
  size_t i = *pos;
  if (i >= line.size() || line[i] != '"') return false;
  ++i;
  out->clear();
  while (i < line.size()) {
    char c = line[i];
    if (c == '"') {
      *pos = i + 1;
      return true;
    }
    if (c != '\\') {
      *out += c;
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) return false;
    char e = line[i + 1];
    if (e == '\\' || e == '"') {
      *out += e;
      i += 2;
    } else if (e == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 && HexDigit(line[i + 3]) >= 0) {
      *out += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
      i += 4;
    } else {
      return false;
    }
  }
  return false;
}

// The percent sign and the backslash are escaped as well, since one starts an escape and the other
// separates keys in a section line: 50% is written as 50%25.
std::string EscapeKeyName(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (size_t n = c >= 0x80 ? wintext::SequenceAt(s, i) : 0) {
      out.append(s, i, n);
      i += n - 1;
    } else if (Printable(c) && c != '%' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool UnescapeKeyName(const std::string& s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      *out += s[i];
      continue;
    }
    // Two digits must follow the percent sign. For %4 the size is 2 and i + 2 is 2, so the name is
    // refused.
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // Refusing an empty name makes a section path with a doubled or trailing backslash fail.
  return !out->empty();
}

std::string HexList(const std::string& data) {
  std::string out;
  for (size_t i = 0; i < data.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(data[i]);
    if (i) out += ',';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

bool ParseHexList(const std::string& s, std::string* out) {
  out->clear();
  size_t i = 0;
  while (i < s.size()) {
    if (i + 1 >= s.size()) return false;
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
    i += 2;
    if (i < s.size()) {
      if (s[i] != ',') return false;
      ++i;
      // A comma promises another byte: 01,ff is read, but 01 with a comma after it is refused. An
      // empty list is accepted and gives empty data.
      if (i == s.size()) return false;
    }
  }
  return true;
}

std::string ValueLine(const Value& v) {
  std::string line = v.name.empty() ? "@" : Quote(v.name);
  line += '=';
  if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) {
    line += v.type == REG_SZ ? "sz:" : "expand_sz:";
    line += Quote(v.data);
  } else if (v.type == REG_DWORD && v.data.size() == 4) {
    DWORD d = 0;
    // The data holds the low byte first, so the loop starts from the last byte: 1e 00 00 00
    // becomes 0000001e.
    for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[static_cast<size_t>(i)]);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", d);
    line += buf;
  } else if (v.type == REG_BINARY) {
    line += "hex:" + HexList(v.data);
  } else {
    // Also takes a REG_DWORD whose data is not 4 bytes long, which the dword form could not hold.
    // It is read back with the same type and bytes.
    line += "hex(" + std::to_string(v.type) + "):" + HexList(v.data);
  }
  return line;
}

bool ParseValueLine(const std::string& line, Value* v) {
  size_t pos = 0;
  // The caller has skipped empty lines, so line[0] exists. The default value is written as @ only;
  // a quoted empty name is refused.
  if (line[0] == '@') {
    v->name.clear();
    pos = 1;
  } else if (!Unquote(line, &pos, &v->name) || v->name.empty()) {
    return false;
  }
  if (pos >= line.size() || line[pos] != '=') return false;
  ++pos;
  // The first colon after the equals sign ends the kind, so colons inside quoted data do no harm.
  size_t colon = line.find(':', pos);
  if (colon == std::string::npos) return false;
  std::string kind = line.substr(pos, colon - pos);
  std::string rest = line.substr(colon + 1);
  if (kind == "sz" || kind == "expand_sz") {
    v->type = kind == "sz" ? REG_SZ : REG_EXPAND_SZ;
    size_t p = 0;
    // The closing quote must be the last character; text after it fails the line.
    return Unquote(rest, &p, &v->data) && p == rest.size();
  }
  if (kind == "dword") {
    if (rest.size() != 8) return false;
    DWORD d = 0;
    for (char c : rest) {
      int h = HexDigit(c);
      if (h < 0) return false;
      d = (d << 4) | static_cast<DWORD>(h);
    }
    v->type = REG_DWORD;
    v->data.assign(4, '\0');
    // Shifts give the low byte first on a machine of either byte order: 0000001e becomes 1e 00 00
    // 00, the reverse of ValueLine.
    for (int i = 0; i < 4; ++i) v->data[static_cast<size_t>(i)] = static_cast<char>((d >> (8 * i)) & 0xff);
    return true;
  }
  if (kind == "hex") {
    v->type = REG_BINARY;
    return ParseHexList(rest, &v->data);
  }
  if (kind.size() > 5 && kind.compare(0, 4, "hex(") == 0 && kind.back() == ')') {
    std::string num = kind.substr(4, kind.size() - 5);
    // Ten digits are enough for 4294967295, and so few cannot overflow t before the range check
    // below.
    if (num.empty() || num.size() > 10) return false;
    unsigned long long t = 0;
    for (char c : num) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      t = t * 10 + static_cast<unsigned>(c - '0');
    }
    if (t > 0xFFFFFFFFull) return false;
    v->type = static_cast<DWORD>(t);
    return ParseHexList(rest, &v->data);
  }
  return false;
}

// Depth first, in the order of the names, without recursion: a tree may be as deep as the
// file it was read from.
void WriteTree(std::string* out, const Key& root, const std::string& rootPath) {
  struct Pending {
    const Key* key;
    std::string path;
  };
  std::vector<Pending> stack{{&root, rootPath}};
  while (!stack.empty()) {
    // Moved out rather than referenced, because the push_back below may reallocate the stack.
    Pending p = std::move(stack.back());
    stack.pop_back();
    *out += "[" + p.path + "]\n";
    // A key without values still gets its section line, which is what brings it back on the next
    // read.
    for (const Value& v : p.key->values) *out += ValueLine(v) + "\n";
    *out += "\n";
    // Pushed last to first, so the first name is popped next: with subkeys a and b, a and
    // everything below it is written before b.
    for (auto it = p.key->subkeys.rbegin(); it != p.key->subkeys.rend(); ++it)
      stack.push_back({it->second.get(), p.path + "\\" + EscapeKeyName(it->second->name)});
  }
}

// The file a path names once symbolic links are followed, so that saving keeps the link.
std::string LinkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  std::error_code ec;
  // The limit of 40 ends a circle of links. symlink_status looks at the link itself, so a link to
  // a file that does not exist yet is followed too. A relative target counts from the link's
  // folder: /a/reg pointing to b/reg gives /a/b/reg.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p.string();
}

// Temporary files of a save that was killed before its rename; only a writer holding the lock
// saves, so while it holds it every one of them is stale.
void RemoveStaleTemporaries(const std::string& target) {
  namespace fs = std::filesystem;
  fs::path t(target);
  const std::string prefix = t.filename().string() + ".tmp-";
  std::error_code ec;
  fs::path dir = t.parent_path().empty() ? fs::path(".") : t.parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkstemp fills in six characters, so only names with exactly six after the prefix match.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      // Kept apart from ec, so that one file that cannot be removed does not end the loop.
      std::error_code rm;
      if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
  }
}

}  // namespace

std::string Folded(const std::string& s) { return wintext::Folded(s); }

Key& Key::operator=(Key&& o) {
  if (this != &o) {
    // The former contents live on in old until the end, so o may itself be a key from the tree
    // being replaced.
    Key old(std::move(*this));
    name = std::move(o.name);
    values = std::move(o.values);
    subkeys = std::move(o.subkeys);
  }
  return *this;
}

Key::~Key() {
  // Children are taken out before they die, so no destructor runs more than one level deep.
  std::vector<std::unique_ptr<Key>> doomed;
  for (auto& [folded, sub] : subkeys) doomed.push_back(std::move(sub));
  subkeys.clear();
  while (!doomed.empty()) {
    std::unique_ptr<Key> k = std::move(doomed.back());
    doomed.pop_back();
    for (auto& [folded, sub] : k->subkeys) doomed.push_back(std::move(sub));
    k->subkeys.clear();
  }
}

Key* Key::Sub(const std::string& n) const {
  auto it = subkeys.find(Folded(n));
  return it == subkeys.end() ? nullptr : it->second.get();
}

Key* Key::AddSub(const std::string& n) {
  std::unique_ptr<Key>& slot = subkeys[Folded(n)];
  // An existing key keeps its first spelling: adding RUN after Run returns the key still named
  // Run.
  if (!slot) {
    slot = std::make_unique<Key>();
    slot->name = n;
  }
  return slot.get();
}

// The result points into values, so adding or erasing a value can make it invalid.
Value* Key::FindValue(const std::string& n) {
  const std::string f = Folded(n);
  for (Value& v : values)
    if (Folded(v.name) == f) return &v;
  return nullptr;
}

bool Store::Parse(const std::string& text, Key roots[2]) {
  for (int i = 0; i < 2; ++i) roots[i] = Key();
  roots[0].name = kHiveNames[0];
  roots[1].name = kHiveNames[1];
  // A missing file arrives here as empty text and counts as a valid registry with two empty hives.
  if (text.empty()) return true;
  std::istringstream in(text);
  std::string line;
  bool first = true;
  Key* current = nullptr;
  bool ok = true;
  while (ok && std::getline(in, line)) {
    // Accepts files with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      if (line != kSignature) ok = false;
      continue;
    }
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      if (line.back() != ']') {
        ok = false;
        break;
      }
      std::string path = line.substr(1, line.size() - 2);
      std::vector<std::string> parts;
      size_t i = 0;
      while (true) {
        size_t j = path.find('\\', i);
        parts.push_back(path.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
      }
      // parts includes the hive's name, hence the minus one: 513 parts, a hive and 512 keys below
      // it, still pass.
      if (parts.size() - 1 > kMaxKeyDepth) {
        ok = false;
        break;
      }
      int hive = -1;
      for (int h = 0; h < 2; ++h)
        if (Folded(parts[0]) == Folded(kHiveNames[h])) hive = h;
      if (hive < 0) {
        ok = false;
        break;
      }
      current = &roots[hive];
      // Missing parents are made on the way, so sections may come in any order, and a repeated
      // section adds to the same key.
      for (size_t k = 1; k < parts.size() && ok; ++k) {
        std::string name;
        if (!UnescapeKeyName(parts[k], &name)) ok = false;
        else current = current->AddSub(name);
      }
      continue;
    }
    Value v;
    // A value line before the first section has no key to belong to and fails the whole text.
    if ((line[0] != '@' && line[0] != '"') || !current || !ParseValueLine(line, &v)) {
      ok = false;
      break;
    }
    // For a repeated name the last line wins, in the place of the first.
    if (Value* old = current->FindValue(v.name)) *old = v;
    else current->values.push_back(v);
  }
  if (first && !text.empty()) ok = false;
  if (!ok) {
    // One bad line clears both hives, so a half-built tree is not taken for the registry.
    for (int i = 0; i < 2; ++i) roots[i] = Key();
    roots[0].name = kHiveNames[0];
    roots[1].name = kHiveNames[1];
  }
  return ok;
}

std::string Store::Serialise(const Key roots[2]) {
  std::string out = std::string(kSignature) + "\n";
  out += "; Both hives of the registry. @ is a key's default value; sz:\"text\" (\\xNN for other\n";
  out += "; bytes), dword:hex digits, hex:bytes, hex(type):bytes.\n\n";
  for (int h = 0; h < 2; ++h) WriteTree(&out, roots[h], kHiveNames[h]);
  return out;
}

Store& Store::Get() {
  static Store store;
  return store;
}

Store::Stamp Store::StampOf(const std::string& path) {
  Stamp s;
  struct stat st;
  // A failed stat leaves the default stamp. Two of those are equal, so a file that stays missing
  // is not loaded at each Refresh.
  if (stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return s;
}

void Store::Refresh() {
  std::string path = WinSetting("registry");
  if (!loaded_ || path != path_ || !(StampOf(path) == stamp_)) {
    path_ = path;
    Load();
  }
}

void Store::Load() {
  loaded_ = true;
  corrupt_ = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Taken before the read, so a change during or after it makes the stamps differ.
    Stamp before = StampOf(path_);
    std::string text;
    bool readable = true;
    if (before.exists) {
      // Only a regular file is a registry: a folder or a pipe is refused without being opened,
      // so that reading never blocks.
      struct stat st;
      int fd = -1;
      // O_NONBLOCK covers a pipe that takes the file's place between the stat and the open.
      if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
          (fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) < 0) {
        readable = false;
      } else {
        char buf[65536];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) != 0) {
          if (n < 0) {
            if (errno == EINTR) continue;
            readable = false;
            break;
          }
          text.append(buf, static_cast<size_t>(n));
        }
        close(fd);
      }
    }
    // A file replaced while it was read is read once more.
    if (!(StampOf(path_) == before) && attempt < 2) continue;
    // The third try is kept even if the file changed again. The stamp is then the older one, so
    // the next Refresh reads once more.
    stamp_ = before;
    // Parse stands first so that it runs, and replaces roots_, even when the file was not
    // readable.
    corrupt_ = !Parse(text, roots_) || !readable;
    return;
  }
}

bool Store::LockFile() {
  // The lock is not counted: a second call succeeds at once, and a single UnlockFile releases it.
  if (lockFd_ >= 0) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(WinSetting("registry")).parent_path(), ec);
  // The lock has a file of its own because Save replaces the registry file, and a lock on the
  // replaced one would no longer keep others out.
  std::string lockPath = WinSetting("registry") + ".lock";
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return false;
  // Waits as long as another process holds the lock; a signal only restarts the wait.
  while (flock(lockFd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(lockFd_);
      lockFd_ = -1;
      return false;
    }
  }
  return true;
}

void Store::UnlockFile() {
  if (lockFd_ < 0) return;
  flock(lockFd_, LOCK_UN);
  close(lockFd_);
  lockFd_ = -1;
}

bool Store::Save() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  // Saved to the file a symbolic link names, so the link stays.
  const std::string target = LinkTarget(path_);
  // Moves the file aside only if it is still the one that failed to parse.
  if (corrupt_ && StampOf(path_) == stamp_ && stamp_.exists) {
    // Keep the unreadable file for whoever wants to look at it.
    std::string aside = target + ".corrupt-" + std::to_string(static_cast<long long>(crt::time()));
    std::string name = aside;
    // rename would replace an earlier copy from the same second, so -1, -2 and so on are tried
    // until a name is free.
    for (int n = 1; StampOf(name).exists; ++n) name = aside + "-" + std::to_string(n);
    if (rename(target.c_str(), name.c_str()) != 0) {
      loaded_ = false;
      return false;
    }
  }
  std::string text = Serialise(roots_);
  RemoveStaleTemporaries(target);
  // Made beside the target, since rename cannot cross file systems. Readers then find either the
  // old file or the new one, whole.
  std::string tmp = target + ".tmp-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    loaded_ = false;
    return false;
  }
  bool ok = true;
  size_t off = 0;
  while (ok && off < text.size()) {
    // write may take fewer bytes than asked, so off moves by what was really written.
    ssize_t n = write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else off += static_cast<size_t>(n);
  }
  fchmod(fd, 0600);
  // Flushed before the rename, so that a crash does not leave the registry's name on data that
  // never reached the disk.
  if (ok && fsync(fd) != 0) ok = false;
  // Runs after a failure too, so the descriptor is not leaked, and a late write error reported
  // here still stops the rename.
  if (close(fd) != 0) ok = false;
  if (ok && rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(tmp.c_str());
    loaded_ = false;
    return false;
  }
  corrupt_ = false;
  // Stamped after the rename, so the next Refresh takes this save as known and does not read it
  // back.
  stamp_ = StampOf(path_);
  return true;
}

}  // namespace winreg
