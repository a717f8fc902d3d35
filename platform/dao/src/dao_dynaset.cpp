// The dynaset: the keys of a table's rows in table order, a position among them, and the
// current row read fresh whenever the position changes.
#include <sqlite3.h>

#include <algorithm>
#include <unordered_set>

#include "platform/dao/dao_core.h"

namespace dao {

namespace {

// Names follow the order of t.columns, so field i can be read by its position. A table without
// columns yields rowid, which keeps the SELECT statements built around this list valid.
std::string columnList(const Table& t) {
  std::string s;
  for (size_t i = 0; i < t.columns.size(); ++i) {
    if (i) s += ", ";
    s += sqlName(t.columns[i].name);
  }
  return s.empty() ? std::string("rowid") : s;
}

}  // namespace

// The statement texts are fixed here because Connection::prepare caches by text, so later reads
// reuse the compiled statements. The rights come from conn_, as conn has already been moved from.
Dynaset::Dynaset(std::shared_ptr<Connection> conn, const Table& table, bool updatable)
    : conn_(std::move(conn)), table_(table), updatable_(updatable && !conn_->readOnly()) {
  selectRowSql_ = "SELECT " + columnList(table_) + " FROM " + sqlName(table_.name) + " WHERE rowid = ?";
  // The rowid leads here, so field i is result column i + 1 in a window, but column i in
  // selectRowSql_.
  std::string head = "SELECT rowid, " + columnList(table_) + " FROM " + sqlName(table_.name);
  windowSql_[0] = head + " WHERE rowid >= ? ORDER BY rowid LIMIT " + std::to_string(kWindow);
  windowSql_[1] = head + " WHERE rowid <= ? ORDER BY rowid DESC LIMIT " + std::to_string(kWindow);
  requery();
}

// Abandons a pending edit and restores key order, so binary searches work again. The key statement
// is reset at the end of its block, before land starts reading rows.
void Dynaset::requery() {
  mode_ = None;
  dropWindow();
  keys_.clear();
  sorted_ = true;
  {
    Stmt st(conn_->prepare("SELECT rowid FROM " + sqlName(table_.name) + " ORDER BY rowid"));
    while (st.step()) keys_.push_back(st.columnInt(0));
  }
  row_.clear();
  if (keys_.empty()) {
    state_ = AfterLast;
    return;
  }
  land(0, +1);
}

// On false row_ is untouched, so a failed read leaves the values of the previous row in place.
bool Dynaset::loadRow(std::int64_t key) {
  Stmt st(conn_->prepare(selectRowSql_));
  st.bind(1, Value::integer(key));
  if (!st.step()) return false;
  size_t n = table_.columns.size();
  row_.resize(n);
  for (size_t i = 0; i < n; ++i) row_[i] = st.column((int)i);
  return true;
}

// Reads up to kWindow rows from key onwards in the direction of step and records which key range
// they cover. Within that range, a key that is absent from the window has no row in the table,
// which is how land recognises deleted rows.
void Dynaset::fillWindow(std::int64_t key, int step, std::uint32_t stamp) {
  // The rows' storage is kept from window to window, so texts reuse their buffers.
  Stmt st(conn_->prepare(windowSql_[step < 0 ? 1 : 0]));
  st.bind(1, Value::integer(key));
  size_t n = table_.columns.size(), count = 0;
  while (st.step()) {
    if (count == window_.size()) window_.push_back(WindowRow{0, false, std::vector<Value>(n)});
    WindowRow& r = window_[count++];
    r.key = st.columnInt(0);
    r.taken = false;
    // land swaps its old row_ into a window entry, and that vector may be empty, so the size is
    // set again before the fields are read.
    r.values.resize(n);
    for (size_t i = 0; i < n; ++i) st.readColumn((int)i + 1, r.values[i]);
  }
  window_.resize(count);
  // Fewer rows than the limit means the table ended, so the range is open on that side. A full
  // forward window from key 10 whose last row is 57 covers 10 to 57; a short one covers everything
  // from 10 up.
  bool full = count == (size_t)kWindow;
  if (step < 0) {
    // The backward query delivers descending keys, while land searches the window in ascending
    // order.
    std::reverse(window_.begin(), window_.end());
    windowHi_ = key;
    windowLo_ = full ? window_.front().key : INT64_MIN;
  } else {
    windowLo_ = key;
    windowHi_ = full ? window_.back().key : INT64_MAX;
  }
  windowStamp_ = stamp;
  windowValid_ = true;
}

// Settles on the row at index i or, where rows have gone, on the nearest remaining one in the
// direction of step. Running off either end is a state, not an error. A pending edit is dropped in
// every case.
void Dynaset::land(long i, int step, bool stepOn) {
  mode_ = None;
  std::uint64_t epoch = WalkEpoch();
  // A repeated step in one direction trusts the window without reading the file's change stamp
  // again. After moveFirst, the first moveNext still reads the stamp; a second one in the same
  // epoch can skip it.
  bool walking = stepOn && step == walkStep_ && epoch == walkEpoch_ && windowValid_ && windowStamp_ != 0;
  walkStep_ = stepOn ? step : 0;
  walkEpoch_ = epoch;
  // The stamp is taken before any rows are read. A commit between the two leaves the window with
  // the older stamp, so the next comparison discards it. Zero means changes cannot be detected, so
  // the window is not kept beyond this call.
  std::uint32_t stamp = walking ? windowStamp_ : conn_->changeStamp();
  if (stamp == 0 || stamp != windowStamp_) dropWindow();
  while (i >= 0 && i < (long)keys_.size()) {
    std::int64_t key = keys_[i];
    if (!windowValid_ || key < windowLo_ || key > windowHi_) fillWindow(key, step, stamp);
    auto it = std::lower_bound(window_.begin(), window_.end(), key,
                               [](const WindowRow& r, std::int64_t k) { return r.key < k; });
    if (it != window_.end() && it->key == key) {
      if (it->taken) {
        // Shown before from this window, whose copy went to the caller: read it again.
        fillWindow(key, step, stamp);
        continue;
      }
      // Swapping avoids copying texts, but leaves the entry holding the previous row's values,
      // hence the taken mark.
      row_.swap(it->values);
      it->taken = true;
      if (stamp == 0) dropWindow();
      state_ = At;
      pos_ = i;
      return;
    }
    // Deleted through another connection since the keys were read: it is no longer a row.
    keys_.erase(keys_.begin() + i);
    // After the erase, i already names the following key. With keys 5, 8, 9 and 8 gone at index 1,
    // a forward step continues at index 1 with 9, a backward one at index 0 with 5.
    if (step < 0) --i;
  }
  if (stamp == 0) dropWindow();
  row_.clear();
  state_ = i < 0 ? BeforeFirst : AfterLast;
}

// Deleted is tested first because it also differs from At and would otherwise get the general
// error.
void Dynaset::requireCurrent() const {
  if (state_ == Deleted) throw Error(kErrRecordDeleted, "The current record has been deleted.");
  if (state_ != At) throw Error(kErrNoCurrentRecord, "There is no current record.");
}

void Dynaset::moveFirst() {
  if (keys_.empty()) throw Error(kErrNoCurrentRecord, "There is no current record.");
  land(0, +1);
}

void Dynaset::moveLast() {
  if (keys_.empty()) throw Error(kErrNoCurrentRecord, "There is no current record.");
  land((long)keys_.size() - 1, -1);
}

// Stepping past the last row ends in AfterLast without an error; the next call throws. In the
// Deleted state pos_ already names the row after the gap, so it is used without adding one.
void Dynaset::moveNext() {
  if (keys_.empty() || state_ == AfterLast) throw Error(kErrNoCurrentRecord, "There is no current record.");
  long i = state_ == BeforeFirst ? 0 : state_ == Deleted ? pos_ : pos_ + 1;
  land(i, +1, true);
}

void Dynaset::movePrev() {
  if (keys_.empty() || state_ == BeforeFirst) throw Error(kErrNoCurrentRecord, "There is no current record.");
  // The key before a deleted row has not shifted, so pos_ - 1 serves both At and Deleted.
  long i = state_ == AfterLast ? (long)keys_.size() - 1 : pos_ - 1;
  land(i, -1, true);
}

void Dynaset::move(long rows) {
  if (state_ != At && state_ != Deleted) throw Error(kErrNoCurrentRecord, "There is no current record.");
  if (rows == 0) {
    requireCurrent();
    // Moving by zero reads the current row again; if it has gone meanwhile, the following row
    // becomes current.
    land(pos_, +1);
    return;
  }
  // The removed row's successor sits at pos_, so a forward move counts from one less. With pos_ 4
  // deleted, move(1) goes to 4 and move(-1) to 3.
  long t = (state_ == Deleted && rows > 0) ? pos_ + rows - 1 : pos_ + rows;
  if (t < 0) {
    mode_ = None;
    row_.clear();
    state_ = BeforeFirst;
  } else if (t >= (long)keys_.size()) {
    mode_ = None;
    row_.clear();
    state_ = AfterLast;
  } else {
    land(t, rows > 0 ? +1 : -1);
  }
}

// Searches the table with the filter, but accepts just rows whose keys are in keys_. If nothing
// matches, the position, the current row and a pending edit stay as they were.
bool Dynaset::find(FindDir dir, const std::string& text) {
  walkStep_ = 0;  // a find reads the table afresh; steps after it start a walk
  Filter f = parseFilter(text, table_);
  long n = (long)keys_.size();
  bool forward = dir == FindDir::First || dir == FindDir::Next;
  long s;
  switch (dir) {
    case FindDir::First:
      s = 0;
      break;
    case FindDir::Last:
      s = n - 1;
      break;
    case FindDir::Next:
      if (state_ == AfterLast) return false;
      s = state_ == BeforeFirst ? 0 : state_ == Deleted ? pos_ : pos_ + 1;
      break;
    default:
      if (state_ == BeforeFirst) return false;
      s = state_ == AfterLast ? n - 1 : pos_ - 1;
      break;
  }
  if (s < 0 || s >= n) return false;

  size_t ncol = table_.columns.size();
  if (sorted_) {
    std::string sql = "SELECT rowid, " + columnList(table_) + " FROM " + sqlName(table_.name) +
                      (forward ? " WHERE rowid >= ? AND " : " WHERE rowid <= ? AND ") + f.where +
                      (forward ? " ORDER BY rowid" : " ORDER BY rowid DESC");
    Stmt st(conn_->prepare(sql));
    st.bind(1, Value::integer(keys_[s]));
    // Parameter 1 is the start key, so the filter's values begin at 2.
    for (size_t i = 0; i < f.binds.size(); ++i) st.bind((int)i + 2, f.binds[i]);
    while (st.step()) {
      std::int64_t r = st.columnInt(0);
      long j;
      if (forward) {
        auto it = std::lower_bound(keys_.begin() + s, keys_.end(), r);
        // The table may hold matching rows added elsewhere since the keys were read. With keys 2,
        // 5, 9 and a match on 7, the search lands on 9, which differs, so 7 is skipped.
        if (it == keys_.end() || *it != r) continue;
        j = (long)(it - keys_.begin());
      } else {
        auto it = std::lower_bound(keys_.begin(), keys_.begin() + s + 1, r);
        if (it == keys_.begin() + s + 1 || *it != r) continue;
        j = (long)(it - keys_.begin());
      }
      row_.resize(ncol);
      for (size_t i = 0; i < ncol; ++i) row_[i] = st.column((int)i + 1);
      mode_ = None;
      state_ = At;
      pos_ = j;
      return true;
    }
    return false;
  }

  // Keys out of order (rows added while others were removed elsewhere): match by set.
  std::unordered_set<std::int64_t> hits;
  {
    Stmt st(conn_->prepare("SELECT rowid FROM " + sqlName(table_.name) + " WHERE " + f.where));
    for (size_t i = 0; i < f.binds.size(); ++i) st.bind((int)i + 1, f.binds[i]);
    while (st.step()) hits.insert(st.columnInt(0));
  }
  // The order is that of keys_, not of the rowids. A hit deleted since the query fails in loadRow
  // and the search goes on.
  for (long j = s; j >= 0 && j < n; j += forward ? 1 : -1) {
    if (hits.count(keys_[j]) && loadRow(keys_[j])) {
      mode_ = None;
      state_ = At;
      pos_ = j;
      return true;
    }
  }
  return false;
}

const std::vector<Value>& Dynaset::row() const {
  requireCurrent();
  return row_;
}

// pendingSet_ tells a field set to null from one left alone, so update writes just the fields that
// were set.
void Dynaset::edit() {
  if (!updatable_) throw Error(kErrReadOnly, "The table '" + table_.name + "' cannot be updated.");
  requireCurrent();
  mode_ = Editing;
  pending_.assign(table_.columns.size(), Value());
  pendingSet_.assign(table_.columns.size(), false);
}

// Needs no current record, so it works on an empty table, and the position stays where it is.
void Dynaset::addNew() {
  if (!updatable_) throw Error(kErrReadOnly, "The table '" + table_.name + "' cannot be updated.");
  mode_ = Adding;
  pending_.assign(table_.columns.size(), Value());
  pendingSet_.assign(table_.columns.size(), false);
}

void Dynaset::set(int column, const Value& v) {
  if (mode_ == None)
    throw Error(kErrUpdateWithoutEdit, "A field can only be set after Edit or AddNew.");
  if (column < 0 || column >= (int)table_.columns.size())
    throw Error(kErrItemNotFound, "The table '" + table_.name + "' has no field number " + std::to_string(column) + ".");
  const Column& c = table_.columns[column];
  // The conversion may throw; the flag is set after it, so a rejected value does not mark the
  // field as set.
  pending_[column] = convertFor(c.type, v, c.name);
  pendingSet_[column] = true;
}

bool Dynaset::isSet(int column) const {
  return mode_ != None && column >= 0 && column < (int)pendingSet_.size() && pendingSet_[column];
}

// New keys go to the end whatever their value. Adding 5 to 3, 9 gives 3, 9, 5 and clears sorted_,
// which sends find and indexOf to their slower paths until requery.
void Dynaset::appendKey(std::int64_t key) {
  if (!keys_.empty() && key <= keys_.back()) sorted_ = false;
  keys_.push_back(key);
}

long Dynaset::indexOf(std::int64_t key) const {
  if (sorted_) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    return (it != keys_.end() && *it == key) ? (long)(it - keys_.begin()) : -1;
  }
  auto it = std::find(keys_.begin(), keys_.end(), key);
  return it == keys_.end() ? -1 : (long)(it - keys_.begin());
}

// Writes the fields that were set. If the engine refuses the statement, mode_ and the pending
// values survive, so the caller can correct a field and try again or cancel.
void Dynaset::update() {
  if (mode_ == None)
    throw Error(kErrUpdateWithoutEdit, "Update without Edit or AddNew.");
  std::vector<Value> binds;
  std::string names, marks;
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (!pendingSet_[i]) continue;
    // Testing binds rather than i keeps a leading comma out when the first columns are not set.
    // Two fields a and b give "a, b" with "?, ?" for an insert, and "a = ?, b = ?" for an edit.
    if (!binds.empty()) {
      names += ", ";
      marks += ", ";
    }
    binds.push_back(pending_[i]);
    names += sqlName(table_.columns[i].name);
    marks += "?";
    if (mode_ == Editing) names += " = ?";
  }
  const std::string t = sqlName(table_.name);
  if (mode_ == Adding) {
    std::string sql = binds.empty() ? "INSERT INTO " + t + " DEFAULT VALUES"
                                    : "INSERT INTO " + t + " (" + names + ") VALUES (" + marks + ")";
    // Dropped before the write, so that neither success nor an exception leaves a window a walk
    // could still trust.
    dropWindow();
    conn_->execChange(sql, binds);
    // Read straight after the insert, before another one on the shared connection replaces it. The
    // new row does not become current; its key is reached through lastModified.
    std::int64_t key = sqlite3_last_insert_rowid(conn_->handle());
    mode_ = None;
    appendKey(key);
    lastModified_ = key;
    hasLastModified_ = true;
    return;
  }
  // Editing the current record.
  std::int64_t key = keys_[pos_];
  if (!binds.empty()) {
    dropWindow();
    binds.push_back(Value::integer(key));
    int changed = conn_->execChange("UPDATE " + t + " SET " + names + " WHERE rowid = ?", binds);
    // The engine counts rows matched even if their values stay the same, so zero means the key no
    // longer exists.
    if (changed == 0) {
      mode_ = None;
      keys_.erase(keys_.begin() + pos_);
      row_.clear();
      state_ = keys_.empty() ? AfterLast : Deleted;
      throw Error(kErrRecordDeleted, "The record was deleted before it could be updated.");
    }
    // Writing this column changes the rowid itself, so the stored key must follow. In 3, 7, 9,
    // changing 7 to 8 keeps the order; changing it to 12 gives 3, 12, 9 and clears sorted_.
    if (table_.rowidAlias >= 0 && pendingSet_[table_.rowidAlias] && !pending_[table_.rowidAlias].isNull()) {
      key = pending_[table_.rowidAlias].i;
      keys_[pos_] = key;
      if ((pos_ > 0 && keys_[pos_ - 1] >= key) || (pos_ + 1 < (long)keys_.size() && keys_[pos_ + 1] <= key))
        sorted_ = false;
    }
  }
  mode_ = None;
  lastModified_ = key;
  hasLastModified_ = true;
  // Reads back what the engine stored. This also runs when no field was set and nothing was
  // written.
  if (!loadRow(key)) {
    keys_.erase(keys_.begin() + pos_);
    row_.clear();
    state_ = keys_.empty() ? AfterLast : Deleted;
  }
}

// The pending values may stay behind: set and isSet check mode_, and edit and addNew clear them.
void Dynaset::cancelUpdate() { mode_ = None; }

// The following key moves into pos_, which moveNext, move and find rely on in the Deleted state. A
// row already deleted elsewhere ends the same way, as the change count is not checked.
void Dynaset::remove() {
  if (!updatable_) throw Error(kErrReadOnly, "The table '" + table_.name + "' cannot be updated.");
  requireCurrent();
  mode_ = None;
  dropWindow();
  conn_->execChange("DELETE FROM " + sqlName(table_.name) + " WHERE rowid = ?", {Value::integer(keys_[pos_])});
  keys_.erase(keys_.begin() + pos_);
  row_.clear();
  state_ = keys_.empty() ? AfterLast : Deleted;
}

// The bookmark is the rowid, so it holds when positions shift, but not when an edit changes the
// rowid.
std::int64_t Dynaset::bookmark() const {
  requireCurrent();
  return keys_[pos_];
}

void Dynaset::setBookmark(std::int64_t key) {
  long i = indexOf(key);
  if (i < 0) throw Error(kErrRecordDeleted, "The bookmark names no record of this recordset.");
  mode_ = None;
  walkStep_ = 0;
  if (!loadRow(key)) {
    keys_.erase(keys_.begin() + i);
    // Erasing an earlier key shifts the current one down, so pos_ follows it. If the bookmark was
    // the current row itself, that row now counts as deleted.
    if ((state_ == At || state_ == Deleted) && pos_ > i) --pos_;
    else if (state_ == At && pos_ == i) state_ = Deleted;
    if (keys_.empty()) state_ = AfterLast;
    throw Error(kErrRecordDeleted, "The record of the bookmark has been deleted.");
  }
  state_ = At;
  pos_ = i;
}

// The key outlives requery and remove, so it may name a row that is gone; setBookmark then throws.
std::int64_t Dynaset::lastModified() const {
  if (!hasLastModified_) throw Error(kErrNoCurrentRecord, "No record has been added or changed yet.");
  return lastModified_;
}

}  // namespace dao
