// SQLite connections, statements, table descriptions and value conversion.
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/dao/dao_core.h"
#include "win_text.h"

namespace dao {

namespace {

bool iequals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return true;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  return s;
}

ColType typeOf(const std::string& declared) {
  std::string t = upper(declared);
  if (t.find("BIGINT") != std::string::npos) return ColType::BigInt;
  if (t.find("INT") != std::string::npos) return ColType::Long;
  if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
      t.find("DOUB") != std::string::npos)
    return ColType::Double;
  return ColType::Text;
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

std::string quoteName(const std::string& name) {
  std::string r = "\"";
  for (char c : name) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

long codeFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kErrLocked;
    case SQLITE_READONLY:
      return kErrReadOnly;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return kErrNotADatabase;
    case SQLITE_CANTOPEN:
      return kErrFileNotFound;
    default:
      return kErrEngine;
  }
}

}  // namespace

bool Value::operator==(const Value& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Null:
      return true;
    case Int:
      return i == o.i;
    case Real:
      return d == o.d;
    case Text:
      return s == o.s;
  }
  return false;
}

std::string stripBrackets(const std::string& name) {
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
    return name.substr(1, name.size() - 2);
  return name;
}

int Table::find(const std::string& name) const {
  std::string n = stripBrackets(name);
  for (size_t i = 0; i < columns.size(); ++i)
    if (iequals(columns[i].name, n)) return (int)i;
  return -1;
}

Value convertFor(ColType type, const Value& v, const std::string& col) {
  auto bad = [&](const std::string& what) -> Error {
    return Error(kErrConversion, "Cannot store " + what + " in the field '" + col + "'.");
  };
  if (v.kind == Value::Null) return v;
  switch (type) {
    case ColType::Text:
      if (v.kind == Value::Text) return v.s.empty() ? Value::null() : v;
      if (v.kind == Value::Int) return Value::text(std::to_string(v.i));
      {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", v.d);
        return Value::text(buf);
      }
    case ColType::Double:
      if (v.kind == Value::Real) return v;
      if (v.kind == Value::Int) return Value::real((double)v.i);
      {
        std::string t = trim(v.s);
        if (t.empty()) return Value::null();
        char* end = nullptr;
        errno = 0;
        double d = std::strtod(t.c_str(), &end);
        if (*end || errno == ERANGE) throw bad("the text \"" + v.s + "\"");
        return Value::real(d);
      }
    case ColType::Long:
    case ColType::BigInt: {
      std::int64_t lo = type == ColType::Long ? INT32_MIN : INT64_MIN;
      std::int64_t hi = type == ColType::Long ? INT32_MAX : INT64_MAX;
      auto overflow = [&]() {
        return Error(kErrOverflow, "The value is too large for the field '" + col + "'.");
      };
      if (v.kind == Value::Int) {
        if (v.i < lo || v.i > hi) throw overflow();
        return v;
      }
      double d = v.d;
      if (v.kind == Value::Text) {
        std::string t = trim(v.s);
        if (t.empty()) return Value::null();
        char* end = nullptr;
        errno = 0;
        long long n = std::strtoll(t.c_str(), &end, 10);
        if (!*end && end != t.c_str()) {
          if (errno == ERANGE || n < lo || n > hi) throw overflow();
          return Value::integer(n);
        }
        errno = 0;
        d = std::strtod(t.c_str(), &end);
        if (*end || end == t.c_str() || errno == ERANGE) throw bad("the text \"" + v.s + "\"");
      }
      if (!std::isfinite(d)) throw bad("a value that is not a number");
      double r = std::nearbyint(d);
      if (r < (double)lo || r > (double)hi) throw overflow();
      return Value::integer((std::int64_t)r);
    }
  }
  return v;
}

Stmt::~Stmt() {
  if (s_) {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
}

void Stmt::bind(int index, const Value& v) {
  int rc = SQLITE_OK;
  switch (v.kind) {
    case Value::Null:
      rc = sqlite3_bind_null(s_, index);
      break;
    case Value::Int:
      rc = sqlite3_bind_int64(s_, index, v.i);
      break;
    case Value::Real:
      rc = sqlite3_bind_double(s_, index, v.d);
      break;
    case Value::Text:
      rc = sqlite3_bind_text(s_, index, v.s.data(), (int)v.s.size(), SQLITE_TRANSIENT);
      break;
  }
  if (rc != SQLITE_OK)
    throw Error(kErrEngine, std::string("Cannot bind a value: ") + sqlite3_errstr(rc));
}

bool Stmt::step() {
  int rc = sqlite3_step(s_);
  if (!sqlite3_stmt_readonly(s_)) NoteLocalWrite();
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3* db = sqlite3_db_handle(s_);
  std::string msg = sqlite3_errmsg(db);
  sqlite3_reset(s_);
  throw Error(codeFor(rc), "The database engine failed: " + msg + ".");
}

Value Stmt::column(int index) const {
  switch (sqlite3_column_type(s_, index)) {
    case SQLITE_INTEGER:
      return Value::integer(sqlite3_column_int64(s_, index));
    case SQLITE_FLOAT:
      return Value::real(sqlite3_column_double(s_, index));
    case SQLITE_NULL:
      return Value::null();
    default: {
      const char* p = (const char*)sqlite3_column_text(s_, index);
      int n = sqlite3_column_bytes(s_, index);
      return Value::text(std::string(p ? p : "", (size_t)n));
    }
  }
}

void Stmt::readColumn(int index, Value& v) const {
  switch (sqlite3_column_type(s_, index)) {
    case SQLITE_INTEGER:
      v.kind = Value::Int;
      v.i = sqlite3_column_int64(s_, index);
      break;
    case SQLITE_FLOAT:
      v.kind = Value::Real;
      v.d = sqlite3_column_double(s_, index);
      break;
    case SQLITE_NULL:
      v.kind = Value::Null;
      v.s.clear();
      break;
    default: {
      const char* p = (const char*)sqlite3_column_text(s_, index);
      int n = sqlite3_column_bytes(s_, index);
      v.kind = Value::Text;
      v.s.assign(p ? p : "", (size_t)n);
      break;
    }
  }
}

std::int64_t Stmt::columnInt(int index) const { return sqlite3_column_int64(s_, index); }

namespace {

int CompareNoCase(void*, int n1, const void* s1, int n2, const void* s2) {
  return wintext::CompareNoCase(std::string_view(static_cast<const char*>(s1), size_t(n1)),
                                std::string_view(static_cast<const char*>(s2), size_t(n2)));
}

}  // namespace

namespace {

// Connections opened lately, kept for the next open of the same file: opening one costs
// several opens of the file, a check of its pages and the table descriptions. A kept
// connection holds no lock and no transaction between calls, so other processes see no
// difference; each reuse checks that the file is still the one it opened, and still as
// it was described.
constexpr size_t kKeptConnections = 4;
std::mutex g_keptLock;
std::vector<std::shared_ptr<Connection>>& Kept() {
  static auto* kept = new std::vector<std::shared_ptr<Connection>>();
  return *kept;
}

// The first 100 bytes of a database file: its format and, at 40, the schema cookie that every
// change of a table's definition advances.
bool ReadHeader(int fd, unsigned char (&h)[100]) { return fd >= 0 && ::pread(fd, h, sizeof h, 0) == (ssize_t)sizeof h; }

bool IsDatabaseHeader(const unsigned char (&h)[100]) { return std::memcmp(h, "SQLite format 3", 16) == 0; }

std::uint32_t SchemaCookie(const unsigned char (&h)[100]) {
  return (std::uint32_t)h[40] << 24 | (std::uint32_t)h[41] << 16 | (std::uint32_t)h[42] << 8 | h[43];
}

}  // namespace

std::shared_ptr<Connection> Connection::reuse(const std::string& path, bool ro, const struct stat& st) {
  std::lock_guard<std::mutex> hold(g_keptLock);
  auto& kept = Kept();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    Connection& c = **it;
    if (c.path_ != path || c.readOnly_ != ro) continue;
    // A connection made before a fork is the parent's: the engine's locks do not cross it. One
    // made on another thread is that thread's, as connections lock nothing inside.
    if (c.pid_ != ::getpid() || c.thread_ != std::this_thread::get_id()) continue;
    struct stat now;
    unsigned char h[100];
    // Another file under its name (a restore puts one there), or one no longer a database, or
    // tables described otherwise now: that connection is let go and a new one made.
    bool same = ::fstat(c.fd_, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
                ReadHeader(c.fd_, h) && IsDatabaseHeader(h) && SchemaCookie(h) == c.schemaCookie_;
    std::shared_ptr<Connection> found = *it;
    kept.erase(it);
    if (!same) return nullptr;
    kept.insert(kept.begin(), found);
    return found;
  }
  return nullptr;
}

void Connection::keep(const std::shared_ptr<Connection>& c) {
  std::lock_guard<std::mutex> hold(g_keptLock);
  auto& kept = Kept();
  kept.insert(kept.begin(), c);
  if (kept.size() > kKeptConnections) kept.pop_back();
}

std::shared_ptr<Connection> Connection::open(const std::string& path, bool readOnly) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw Error(kErrFileNotFound, "Could not find the database file '" + path + "'.");
  bool ro = readOnly || ::access(path.c_str(), W_OK) != 0;
  if (std::shared_ptr<Connection> c = reuse(path, ro, st)) {
    c->makePrivate(st);
    return c;
  }

  // A first, read-only look: only a file that holds a database gets a writable connection.
  {
    sqlite3* probe = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    int code = rc & 0xff;
    std::string msg = probe ? sqlite3_errmsg(probe) : sqlite3_errstr(rc);
    sqlite3_close(probe);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
      throw Error(kErrNotADatabase,
                  "The file '" + path + "' is not a database or is damaged (" + msg + ").");
    // A read-only look may be refused where a writable connection would first recover the
    // file (a journal left by a crash); anything else is an error of its own.
    if (rc != SQLITE_OK && code != SQLITE_READONLY && code != SQLITE_BUSY)
      throw Error(codeFor(rc), "Cannot open the database '" + path + "': " + msg + ".");
  }

  std::shared_ptr<Connection> c(new Connection());
  c->path_ = path;
  c->pid_ = ::getpid();
  c->thread_ = std::this_thread::get_id();
  // One thread uses the engine: no locking inside each call.
  int flags = (ro ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &c->db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = c->db_ ? sqlite3_errmsg(c->db_) : sqlite3_errstr(rc);
    throw Error(codeFor(rc), "Cannot open the database '" + path + "': " + msg + ".");
  }
  c->readOnly_ = ro;
  c->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  c->makePrivate(st);
  sqlite3_extended_result_codes(c->db_, 1);
  sqlite3_create_collation_v2(c->db_, kNoCaseCollation, SQLITE_UTF8, nullptr, &CompareNoCase, nullptr);
  sqlite3_busy_timeout(c->db_, 5000);
  // Rollback journal with full syncs: every committed change is in the database file
  // itself, so a copy of that one file is always complete. Deleted text is overwritten in the
  // file, whatever the engine was built to do by default.
  const char* pragmas = ro ? "PRAGMA secure_delete=ON; PRAGMA synchronous=FULL;"
                           : "PRAGMA secure_delete=ON; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
  char* err = nullptr;
  rc = sqlite3_exec(c->db_, pragmas, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    throw Error(codeFor(rc), "Cannot open the database '" + path + "': " + msg + ".");
  }
  // The schema as the engine reads it (a crash's journal played back first), for the checks
  // of a later reuse; a connection whose file cannot be checked is not kept.
  struct stat opened;
  unsigned char h[100];
  sqlite3_stmt* version = nullptr;
  if (c->fd_ >= 0 && ::fstat(c->fd_, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
      sqlite3_prepare_v2(c->db_, "PRAGMA schema_version", -1, &version, nullptr) == SQLITE_OK &&
      sqlite3_step(version) == SQLITE_ROW) {
    c->schemaCookie_ = (std::uint32_t)sqlite3_column_int64(version, 0);
    sqlite3_finalize(version);
    version = nullptr;
    // Read-only opens look at files the user picked (a backup checked before a restore): those
    // are not held open after their look.
    if (!ro && ReadHeader(c->fd_, h) && IsDatabaseHeader(h) && SchemaCookie(h) == c->schemaCookie_) keep(c);
  }
  if (version) sqlite3_finalize(version);
  return c;
}

void Connection::makePrivate(const struct stat& st) const {
  // The engine makes its journals with the database's own mode: a database written here holds
  // personal data, so it and they are its owner's alone.
  if (!readOnly_ && fd_ >= 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) && st.st_uid == ::geteuid())
    ::fchmod(fd_, st.st_mode & (S_IRUSR | S_IWUSR));
}

std::uint32_t Connection::changeStamp() const {
  unsigned char b[10];
  if (fd_ < 0 || ::pread(fd_, b, sizeof b, 18) != (ssize_t)sizeof b) return 0;
  // Bytes 18 and 19 are 2 in write-ahead-log files, whose counter does not move on commits.
  if (b[0] != 1 || b[1] != 1) return 0;
  return (std::uint32_t)b[6] << 24 | (std::uint32_t)b[7] << 16 | (std::uint32_t)b[8] << 8 | b[9];
}

Connection::~Connection() {
  if (fd_ >= 0) ::close(fd_);
  for (auto& kv : stmts_) sqlite3_finalize(kv.second);
  if (db_) sqlite3_close(db_);
}

sqlite3_stmt* Connection::prepare(const std::string& sql) {
  auto it = stmts_.find(sql);
  if (it != stmts_.end()) return it->second;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), (int)sql.size(), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  if (rc != SQLITE_OK) fail(rc, "prepare");
  stmts_.emplace(sql, s);
  return s;
}

int Connection::execChange(const std::string& sql, const std::vector<Value>& binds) {
  Stmt st(prepare(sql));
  for (size_t i = 0; i < binds.size(); ++i) st.bind((int)i + 1, binds[i]);
  st.step();
  return sqlite3_changes(db_);
}

void Connection::fail(int rc, const std::string& what) const {
  throw Error(codeFor(rc), "The database engine failed (" + what + "): " + sqlite3_errmsg(db_) + ".");
}

const Table& Connection::table(const std::string& name) {
  std::string n = stripBrackets(name);
  std::string key = upper(n);
  auto it = tables_.find(key);
  if (it != tables_.end()) return *it->second;

  auto t = std::make_unique<Table>();
  {
    Stmt st(prepare("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    st.bind(1, Value::text(n));
    if (!st.step())
      throw Error(kErrTableNotFound,
                  "The database '" + path_ + "' has no table '" + n + "'.");
    t->name = st.column(0).s;
  }
  {
    Stmt st(prepare("SELECT name, type, pk FROM pragma_table_info(?)"));
    st.bind(1, Value::text(t->name));
    int pkCount = 0, pkCol = -1;
    while (st.step()) {
      Column c;
      c.name = st.column(0).s;
      std::string decl = st.column(1).s;
      c.type = typeOf(decl);
      if (st.columnInt(2) > 0) {
        ++pkCount;
        if (upper(decl) == "INTEGER") pkCol = (int)t->columns.size();
      }
      t->columns.push_back(c);
    }
    if (pkCount == 1) t->rowidAlias = pkCol;
  }
  {
    Stmt st(prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? AND sql LIKE '%WITHOUT ROWID%'"));
    st.bind(1, Value::text(t->name));
    if (st.step())
      throw Error(kErrEngine, "The table '" + t->name + "' has no row keys.");
  }
  const Table& ref = *t;
  tables_.emplace(key, std::move(t));
  return ref;
}

std::string sqlName(const std::string& name) { return quoteName(name); }

}  // namespace dao
