#pragma once
// The database engine under the class library's DAO classes: SQLite connections, table
// descriptions, the filter language of Find, and the dynaset cursor. Plain C++ so that it
// can be tested and measured on its own; afxdao.h puts the class library's face on it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct stat;
struct sqlite3_stmt;

namespace dao {

// Error numbers as the engine reports them in CDaoErrorInfo::m_lErrorCode.
enum ErrorCode : long {
  kErrUpdateWithoutEdit = 3020,
  kErrNoCurrentRecord = 3021,
  kErrFileNotFound = 3024,
  kErrReadOnly = 3027,
  kErrSyntax = 3077,
  kErrTableNotFound = 3078,
  kErrRecordDeleted = 3167,
  kErrLocked = 3260,
  kErrItemNotFound = 3265,
  kErrNotADatabase = 3343,
  kErrOverflow = 3349,
  kErrObjectClosed = 3420,
  kErrConversion = 3421,
  kErrEngine = 3000,
};

class Error : public std::runtime_error {
 public:
  Error(long code, const std::string& description) : std::runtime_error(description), code_(code) {}
  long code() const { return code_; }

 private:
  long code_;
};

// A field value as it leaves or enters the engine.
struct Value {
  enum Kind { Null, Int, Real, Text };
  Kind kind = Null;
  std::int64_t i = 0;
  double d = 0;
  std::string s;

  static Value null() { return Value(); }
  static Value integer(std::int64_t v) {
    Value r;
    r.kind = Int;
    r.i = v;
    return r;
  }
  static Value real(double v) {
    Value r;
    r.kind = Real;
    r.d = v;
    return r;
  }
  static Value text(std::string v) {
    Value r;
    r.kind = Text;
    r.s = std::move(v);
    return r;
  }
  bool isNull() const { return kind == Null; }
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }
};

// Column types as the database file declares them: INTEGER is a 32-bit long, BIGINT a
// 64-bit one, REAL a double, TEXT (any length) a text.
enum class ColType { Long, BigInt, Double, Text };

struct Column {
  std::string name;
  ColType type = ColType::Text;
};

struct Table {
  std::string name;  // as the file spells it
  std::vector<Column> columns;
  int rowidAlias = -1;  // the column that is the row key, if any
  // Index of a column by name, without regard to case; brackets around it are allowed.
  int find(const std::string& name) const;
};

// Converts a value to what a column of the given type stores: numbers from text, text
// from numbers, an empty text as null. Raises kErrConversion or kErrOverflow.
Value convertFor(ColType type, const Value& v, const std::string& columnName);

// Removes one pair of brackets around a name: "[SortValu ]" -> "SortValu ".
std::string stripBrackets(const std::string& name);
// A name quoted for an SQL statement.
std::string sqlName(const std::string& name);

// A statement that resets itself when the guard leaves scope, so that no read keeps a lock
// on the file between calls.
class Stmt {
 public:
  explicit Stmt(sqlite3_stmt* s) : s_(s) {}
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  sqlite3_stmt* get() const { return s_; }
  void bind(int index, const Value& v);
  bool step();  // true for a row, false when done; raises on error
  Value column(int index) const;
  // Reads a column into v, reusing its text buffer.
  void readColumn(int index, Value& v) const;
  std::int64_t columnInt(int index) const;

 private:
  sqlite3_stmt* s_;
};

// Changes whenever a walk over a dynaset ends (dao_walk.cpp): the event loop turned, or this
// process wrote to a database.
std::uint64_t WalkEpoch();
void NoteLocalWrite();

// One open database file. The file is opened read-only first to check that it is a
// database at all, so a file that is not one is never written.
//
// Writable opens of one file share a connection: the last few connections opened stay open
// (holding no lock) for the next open of the same path, which takes one as long as the file is still
// the one it opened (not replaced, as a restore replaces it), still a database and its tables
// are defined as they were; otherwise a new one is opened.
class Connection {
 public:
  static std::shared_ptr<Connection> open(const std::string& linuxPath, bool readOnly);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& path() const { return path_; }
  bool readOnly() const { return readOnly_; }
  sqlite3* handle() const { return db_; }

  // A prepared statement kept for the life of the connection.
  sqlite3_stmt* prepare(const std::string& sql);
  // Runs a statement that changes data; returns the number of rows changed.
  int execChange(const std::string& sql, const std::vector<Value>& binds);
  // The description of a table; raises kErrTableNotFound.
  const Table& table(const std::string& name);

  // The file's change counter, which every committed write of any connection (of this process
  // or another) advances; 0 when it cannot be told (the counter is never 0 once a table was
  // written). Reading it costs one small read, far less than a query.
  std::uint32_t changeStamp() const;

  // Raises the engine error for an SQLite result code.
  [[noreturn]] void fail(int rc, const std::string& what) const;

 private:
  Connection() = default;
  static std::shared_ptr<Connection> reuse(const std::string& path, bool readOnly, const struct stat& st);
  static void keep(const std::shared_ptr<Connection>& c);
  void makePrivate(const struct stat& st) const;
  sqlite3* db_ = nullptr;
  std::uint32_t schemaCookie_ = 0;
  int pid_ = 0;
  std::thread::id thread_;
  std::string path_;
  bool readOnly_ = false;
  int fd_ = -1;  // a read-only view of the file for changeStamp
  std::unordered_map<std::string, sqlite3_stmt*> stmts_;
  std::unordered_map<std::string, std::unique_ptr<Table>> tables_;
};

// A filter text of Find turned into an SQL condition with bound values.
struct Filter {
  std::string where;
  std::vector<Value> binds;
};

// Parses a filter such as "DayIndex = 3 AND MonthIndex = 1 AND Year = 2024" or
// "[SortValu ] >= 5 OR [Last Name] = 'O''Hara'". Every name must be a column of the table
// and every comparison has a column on its left; values are numbers or quoted texts and
// are bound, never put into the SQL. Raises kErrSyntax or kErrItemNotFound; a filter nested
// deeper than kMaxFilterDepth parentheses and NOTs is a syntax error.
constexpr int kMaxFilterDepth = 16;
// Texts in filters compare without regard to case, folded the Unicode way (the texts are
// UTF-8): every connection has this collation.
constexpr const char kNoCaseCollation[] = "PLOV_NOCASE";
Filter parseFilter(const std::string& text, const Table& table);

enum class FindDir { First, Next, Prev, Last };

// The rows of one table in table order. The keys are read when the dynaset is opened or
// requeried; the values of a row are read fresh each time it becomes current.
class Dynaset {
 public:
  Dynaset(std::shared_ptr<Connection> conn, const Table& table, bool updatable);

  void requery();
  bool isBOF() const { return keys_.empty() || state_ == BeforeFirst; }
  bool isEOF() const { return keys_.empty() || state_ == AfterLast; }
  bool hasCurrent() const { return state_ == At; }
  bool isDeleted() const { return state_ == Deleted; }
  long recordCount() const { return (long)keys_.size(); }

  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrev();
  void move(long rows);
  // Leaves the position as it was and returns false when no record matches.
  bool find(FindDir dir, const std::string& filterText);

  // The current record's values, in table column order; raises without one.
  const std::vector<Value>& row() const;

  enum EditMode { None, Editing, Adding };
  EditMode editMode() const { return mode_; }
  bool updatable() const { return updatable_; }
  void edit();
  void addNew();
  // Sets a column of the record being edited or added; raises kErrUpdateWithoutEdit.
  void set(int column, const Value& v);
  bool isSet(int column) const;
  const Value& pending(int column) const { return pending_[column]; }
  void update();
  void cancelUpdate();
  void remove();

  std::int64_t bookmark() const;
  void setBookmark(std::int64_t key);
  std::int64_t lastModified() const;

  const Table& table() const { return table_; }
  Connection& connection() const { return *conn_; }

 private:
  enum State { BeforeFirst, At, AfterLast, Deleted };
  // Lands on keys_[i], moving on in direction step (+1/-1) past rows deleted elsewhere. A step
  // (MoveNext, MovePrev) continues a walk; every other move starts one.
  void land(long i, int step, bool stepOn = false);
  bool loadRow(std::int64_t key);
  long indexOf(std::int64_t key) const;
  void requireCurrent() const;
  void appendKey(std::int64_t key);
  // Rows are read in windows of this many: one query instead of one per move. A window is used
  // only while the file's change counter is what it was when the window was read. The counter
  // is read by every move but the steps of a walk: a walk is a run of steps (MoveNext, MovePrev)
  // in one direction, and it ends with any other move, a step the other way, the event loop
  // turning or this process writing (WalkEpoch). Its first step reads the counter; the others go
  // on with the rows in hand, so a change made elsewhere during a walk shows from the next.
  static constexpr int kWindow = 128;
  void fillWindow(std::int64_t key, int step, std::uint32_t stamp);
  void dropWindow() { windowValid_ = false; }

  std::shared_ptr<Connection> conn_;
  const Table& table_;
  bool updatable_;
  std::string selectRowSql_;
  std::vector<std::int64_t> keys_;
  bool sorted_ = true;
  State state_ = AfterLast;
  long pos_ = 0;
  std::vector<Value> row_;
  EditMode mode_ = None;
  std::vector<Value> pending_;
  std::vector<bool> pendingSet_;
  std::int64_t lastModified_ = 0;
  bool hasLastModified_ = false;
  std::string windowSql_[2];
  struct WindowRow {
    std::int64_t key;
    bool taken;
    std::vector<Value> values;
  };
  std::vector<WindowRow> window_;  // in rowid order
  std::int64_t windowLo_ = 0, windowHi_ = -1;  // the rowids it covers
  std::uint32_t windowStamp_ = 0;
  bool windowValid_ = false;
  int walkStep_ = 0;  // direction of the last move if it was a step, else 0
  std::uint64_t walkEpoch_ = 0;
};

}  // namespace dao
