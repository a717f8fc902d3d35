// The engine core on its own: filters, the dynaset's positions, conversion and opening files.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/dao/dao_core.h"
#include "tests/platform_dao/temp_db.h"

using dao::FindDir;
using dao::Value;

namespace {

// dir is declared before db because db's path is made from it. Each test gets a fresh file with
// four contacts, numbered 1, 2, 3 and 5; the gap at 4 lets a test tell an ID from a position.
struct Fixture : ::testing::Test {
  TempDir dir;
  std::string db = dir.file("t.db");
  void SetUp() override { makeContacts(db); }
  std::shared_ptr<dao::Connection> conn() { return dao::Connection::open(db, false); }
};

long idOf(const dao::Dynaset& d) { return (long)d.row()[0].i; }

// Every match of a filter, in table order, through FindFirst and FindNext.
std::vector<long> matches(dao::Dynaset& d, const std::string& filter) {
  std::vector<long> ids;
  if (!d.find(FindDir::First, filter)) return ids;
  // The first match is already current, so it is taken before the first Next. The failed Next
  // leaves d on the last match, which does not disturb another call since that starts with First
  // again.
  do ids.push_back(idOf(d));
  while (d.find(FindDir::Next, filter));
  return ids;
}

}  // namespace

using Core = Fixture;

TEST_F(Core, FindsEveryFilterForm) {
  auto c = conn();
  dao::Dynaset d(c, c->table("[Address]"), true);
  // One dynaset serves all cases. StartDate = 20240105 gives 1, 2 and 5; adding TaskIden=8 leaves
  // 2, adding 7 leaves 1. A comparison with NULL matches nothing, as in SQL, while IS NULL finds
  // 5. The brackets around SortValu keep the trailing space that belongs to the column's name.
  struct Case {
    const char* filter;
    std::vector<long> ids;
  } cases[] = {
      {"ID = 3", {3}},
      {"ID=2", {2}},
      {"StartDate = 20240105", {1, 2, 5}},
      {"StartDate=20240105 AND TaskIden=8", {2}},
      {"StartDate = 20240105 AND TaskIden = 7", {1}},
      {"Type = 1 AND Used = 0", {1, 5}},
      {"[SortValu ] = 20", {3}},
      {"[SortValu ] >= 20", {1, 3, 5}},
      {"[SortValu ]<20", {2}},
      {"[First Name] = 'bob'", {2}},
      {"[Last Name] = 'O''Hara'", {2}},
      {"[Last Name] = \"Lee\"", {1, 3}},
      {"ID <> 1 AND (Type = 2 OR TaskIden = 9)", {3, 5}},
      {"NOT Used = 1", {1, 3, 5}},
      {"[Last Name] IS NULL", {5}},
      {"[Last Name] IS NOT NULL AND ID > 1", {2, 3}},
      {"ID = -1", {}},
      {"id = 1 or ID = 5", {1, 5}},
      {"Score = 2.5", {2}},
      {"ID = 4", {}},
      {"ID = NULL", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(matches(d, k.filter), k.ids) << k.filter;
}

TEST_F(Core, NoMatchLeavesThePositionWhereItWas) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  d.moveNext();
  ASSERT_EQ(idOf(d), 2);
  EXPECT_FALSE(d.find(FindDir::First, "ID = 99"));
  EXPECT_EQ(idOf(d), 2);
  // Next looks from row 2 onwards, at 3 and 5, so ID 1 is missed although it exists; Prev misses 3
  // in the same way.
  EXPECT_FALSE(d.find(FindDir::Next, "ID = 1"));
  EXPECT_EQ(idOf(d), 2);
  EXPECT_FALSE(d.find(FindDir::Prev, "ID = 3"));
  EXPECT_EQ(idOf(d), 2);
  EXPECT_TRUE(d.find(FindDir::Prev, "ID = 1"));
  EXPECT_EQ(idOf(d), 1);
  EXPECT_TRUE(d.find(FindDir::Last, "[Last Name] = 'Lee'"));
  EXPECT_EQ(idOf(d), 3);
}

TEST_F(Core, BrokenFiltersRaiseAndMoveNothing) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  // Starts on the last row, so a find that went back to the first row before failing would be seen
  // at the check of ID 5.
  d.moveLast();
  // Texts such as 1 = 1 or the one with OR 1=1 would pass as SQL and are refused here all the
  // same; an empty filter is an error too, not a match of all rows.
  for (const char* f : {"", "ID =", "ID = 1 AND", "ID = 1 OR 1=1", "1 = 1", "ID == 1", "[ID = 1",
                        "Nope = 1", "ID = 'x", "ID = 1)", "(ID = 1", "ID = 1; DELETE FROM Address",
                        "ID = 20240105' OR '1'='1", "ID = 5x"}) {
    try {
      d.find(FindDir::First, f);
      ADD_FAILURE() << "no error for: " << f;
    } catch (const dao::Error& e) {
      EXPECT_TRUE(e.code() == dao::kErrSyntax || e.code() == dao::kErrItemNotFound) << f;
      EXPECT_NE(std::string(e.what()), "") << f;
    }
    EXPECT_EQ(idOf(d), 5) << f;
  }
  EXPECT_EQ(querySql(db, "SELECT count(*) FROM Address"), "4");
}

TEST_F(Core, TextsCompareCaseAsideInAnyScript) {
  // The names are written as UTF-8 bytes, so the test does not depend on how the source is read.
  // SQLite's own NOCASE folds ASCII letters alone, which would not join the lower and upper case
  // of these.
  execSql(db,
          "INSERT INTO [Address] (ID, [First Name], [Last Name]) VALUES (6, '\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD', "
          "'\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2');"  // Иван Петров
          "INSERT INTO [Address] (ID, [First Name], [Last Name]) VALUES (7, '\xE6\x9D\x8E', '\xC3\x84rger');");  // 李 Ärger
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  struct Case {
    const char* filter;
    std::vector<long> ids;
  } cases[] = {
      {"[First Name] = '\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD'", {6}},  // as stored
      {"[First Name] = '\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD'", {6}},  // иван
      {"[First Name] = '\xD0\x98\xD0\x92\xD0\x90\xD0\x9D'", {6}},  // ИВАН
      {"[Last Name] = '\xD0\xBF\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2'", {6}},
      {"[First Name] = '\xE6\x9D\x8E'", {7}},
      {"[Last Name] = '\xC3\xA4RGER'", {7}},
      {"[First Name] = '\xD0\x98\xD0\xB2\xD0\xB0'", {}},  // a part is no match
      {"[First Name] = 'ANN'", {1}},
  };
  for (const Case& k : cases) EXPECT_EQ(matches(d, k.filter), k.ids) << k.filter;
}

TEST_F(Core, DeepFiltersAreRefusedWithTheEnginesError) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  auto nested = [](int depth, const char* open, const char* close) {
    std::string f;
    for (int i = 0; i < depth; ++i) f += open;
    f += "ID = 3";
    for (int i = 0; i < depth; ++i) f += close;
    return f;
  };
  // As deep as the parser goes, in every mix of groups, the filter still finds its record.
  struct Deep {
    const char* open;
    const char* close;
    int levels;  // of nesting, per repetition
  } deep[] = {
      {"(", ")", 1},
      {"NOT NOT ", "", 2},
      {"NOT NOT (", ")", 3},
      {"ID > 0 AND (ID = 9 OR ", ")", 1},
      {"(ID = 9 OR (ID > 0 AND ", "))", 2},
      {"ID > 0 AND NOT NOT (ID = 9 OR ", ")", 3},
      {"NOT (ID = 9 OR NOT ", ")", 3},
  };
  // Each wrapper leaves the truth of its inside unchanged: ID = 9 is false for the rows here, ID >
  // 0 is true, and NOT comes in pairs. In the last one, NOT (ID = 9 OR NOT x) comes down to x. So
  // row 3 is found at any depth.
  for (const Deep& k : deep) {
    // Whole-number division keeps the depth at or under the limit: were it 100, three levels per
    // repetition would give 33 repetitions and a depth of 99.
    int reps = dao::kMaxFilterDepth / k.levels;
    std::string f = nested(reps, k.open, k.close);
    EXPECT_EQ(matches(d, f), std::vector<long>{3}) << f;
  }
  d.moveLast();
  // One level over the limit must already fail. The lengths up to 100000 show that the parser
  // stops at the limit instead of going as deep as the text, which would use up the stack; the
  // unclosed one must complain of depth, not of the missing bracket.
  for (const std::string& f : {nested(dao::kMaxFilterDepth + 1, "(", ")"), nested(2193, "(", ")"),
                               nested(2193, "(", ""), nested(100000, "NOT ", ""), nested(100000, "(NOT ", ")")}) {
    try {
      d.find(FindDir::First, f);
      ADD_FAILURE() << "no error for a filter " << f.size() << " characters long";
    } catch (const dao::Error& e) {
      EXPECT_EQ(e.code(), dao::kErrSyntax);
      EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos);
    }
    EXPECT_EQ(idOf(d), 5);
  }
}

TEST_F(Core, LongChainsOfTermsFindOrRaiseButNeverCrash) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  auto chain = [](int n, const char* op) {
    std::string f = "ID = 3";
    for (int i = 1; i < n; ++i) f += std::string(" ") + op + " ID = 3";
    return f;
  };
  EXPECT_EQ(matches(d, chain(200, "AND")), std::vector<long>{3});
  EXPECT_EQ(matches(d, chain(200, "OR")), std::vector<long>{3});
  for (const char* op : {"AND", "OR"}) {
    try {
      // Both outcomes are accepted, a find or a dao::Error with a text; another exception or a
      // crash fails the test.
      d.find(FindDir::First, chain(50000, op));
    } catch (const dao::Error& e) {
      EXPECT_NE(std::string(e.what()), "");
    }
  }
}

TEST_F(Core, QuotedValuesAreDataNotSql) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  // A doubled quote inside quotes is one quote of the value, so the first filter looks for the
  // single name Lee' OR '1'='1, which nobody has. With the number columns, a text that merely
  // begins with 20240105 or 1 must not count as that number.
  for (const char* f : {"[Last Name] = 'Lee'' OR ''1''=''1'", "[Last Name] = 'x'' OR 1=1 --'",
                        "[Last Name] = 'O'''", "StartDate = '20240105 OR 1=1'", "ID = '1; DROP TABLE Address'"}) {
    EXPECT_FALSE(d.find(FindDir::First, f)) << f;
    EXPECT_EQ(idOf(d), 1) << f;
  }
  EXPECT_EQ(querySql(db, "SELECT count(*) FROM Address"), "4");
}

TEST_F(Core, WalksForwardAndBackward) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  EXPECT_FALSE(d.isBOF());
  std::vector<long> ids;
  while (!d.isEOF()) {
    ids.push_back(idOf(d));
    d.moveNext();
  }
  EXPECT_EQ(ids, (std::vector<long>{1, 2, 3, 5}));
  // Standing at the end is allowed, but a further step or a read there throws; one step back
  // returns to the last row.
  EXPECT_THROW(d.moveNext(), dao::Error);
  EXPECT_THROW(d.row(), dao::Error);
  d.movePrev();
  EXPECT_EQ(idOf(d), 5);
  d.moveFirst();
  d.movePrev();
  EXPECT_TRUE(d.isBOF());
  EXPECT_THROW(d.movePrev(), dao::Error);
  d.moveNext();
  EXPECT_EQ(idOf(d), 1);
  // Moves count rows, not IDs: 2 from row 1 gives 3. The later 10 runs past the end and stops
  // there without throwing.
  d.move(2);
  EXPECT_EQ(idOf(d), 3);
  d.move(-1);
  EXPECT_EQ(idOf(d), 2);
  d.move(10);
  EXPECT_TRUE(d.isEOF());
  EXPECT_EQ(d.recordCount(), 4);
}

TEST_F(Core, EmptyTableIsAtBothEnds) {
  execSql(db, "DELETE FROM Address");
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  EXPECT_TRUE(d.isBOF());
  EXPECT_TRUE(d.isEOF());
  EXPECT_THROW(d.moveFirst(), dao::Error);
  EXPECT_FALSE(d.find(FindDir::First, "ID = 1"));
  // The filter is parsed even with no row to test, so a broken one throws where a well-formed one
  // returns false.
  EXPECT_THROW(d.find(FindDir::First, "ID = "), dao::Error);
  d.addNew();
  d.set(2, Value::text("Eve"));
  d.update();
  EXPECT_FALSE(d.isBOF() && d.isEOF());
  d.moveFirst();
  EXPECT_EQ(d.row()[2].s, "Eve");
}

TEST_F(Core, ConvertsTextToTheColumnType) {
  using dao::ColType;
  EXPECT_EQ(dao::convertFor(ColType::Long, Value::text("20240105"), "c"), Value::integer(20240105));
  EXPECT_EQ(dao::convertFor(ColType::Long, Value::text(" -7 "), "c"), Value::integer(-7));
  // A fraction is rounded to the nearest whole number, 2.6 to 3, not cut off. An empty text
  // becomes null, for Long and Text alike.
  EXPECT_EQ(dao::convertFor(ColType::Long, Value::text("2.6"), "c"), Value::integer(3));
  EXPECT_EQ(dao::convertFor(ColType::Long, Value::text(""), "c"), Value::null());
  EXPECT_EQ(dao::convertFor(ColType::BigInt, Value::text("3000000000"), "c"), Value::integer(3000000000LL));
  EXPECT_EQ(dao::convertFor(ColType::Text, Value::text(""), "c"), Value::null());
  EXPECT_EQ(dao::convertFor(ColType::Text, Value::integer(42), "c"), Value::text("42"));
  EXPECT_EQ(dao::convertFor(ColType::Text, Value::text("0105"), "c"), Value::text("0105"));
  EXPECT_EQ(dao::convertFor(ColType::Double, Value::text("2.5"), "c"), Value::real(2.5));
  auto code = [](ColType t, const char* s) {
    try {
      dao::convertFor(t, Value::text(s), "c");
    } catch (const dao::Error& e) {
      return e.code();
    }
    return 0L;
  };
  EXPECT_EQ(code(ColType::Long, "abc"), dao::kErrConversion);
  EXPECT_EQ(code(ColType::Long, "12 OR 1=1"), dao::kErrConversion);
  // 3000000000 is above 2147483647, the most a Long holds, yet went into a BigInt above; overflow
  // has a code apart from text that is no number.
  EXPECT_EQ(code(ColType::Long, "3000000000"), dao::kErrOverflow);
  EXPECT_EQ(code(ColType::BigInt, "99999999999999999999"), dao::kErrOverflow);
  EXPECT_EQ(code(ColType::Double, "x"), dao::kErrConversion);
}

TEST_F(Core, RowsDeletedElsewhereAreSkipped) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  // Deleted after the set was opened, so the set still has their places: the step from 1 must pass
  // over 2 and 3 and stop at 5.
  execSql(db, "DELETE FROM Address WHERE ID IN (2, 3)");
  d.moveNext();
  EXPECT_EQ(idOf(d), 5);
  d.movePrev();
  EXPECT_EQ(idOf(d), 1);
  EXPECT_EQ(d.recordCount(), 2);
}

TEST_F(Core, ValuesChangedElsewhereShowOnTheNextMove) {
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  // Visits row 2 and returns, so both rows have been read before they change and a kept copy would
  // show the old names.
  d.moveNext();
  d.movePrev();
  ASSERT_EQ(d.row()[2].s, "Ann");
  // Another connection of this process, then another program, change rows on either side.
  auto other = conn();
  other->execChange("UPDATE Address SET [First Name] = 'Bea' WHERE ID = 2", {});
  d.moveNext();
  EXPECT_EQ(d.row()[2].s, "Bea");
  execSql(db, "UPDATE Address SET [First Name] = 'Ana' WHERE ID = 1");
  d.movePrev();
  EXPECT_EQ(d.row()[2].s, "Ana");
  d.move(0);
  EXPECT_EQ(d.row()[2].s, "Ana");
  // Back and forth over rows nobody changed.
  for (int i = 0; i < 3; ++i) {
    d.moveLast();
    EXPECT_EQ(d.row()[2].s, "Di");
    d.moveFirst();
    EXPECT_EQ(d.row()[2].s, "Ana");
  }
}

TEST_F(Core, WalksLongTablesInBothDirections) {
  std::string sql = "BEGIN;";
  for (int i = 0; i < 1000; ++i) sql += "INSERT INTO Address ([First Name]) VALUES ('n" + std::to_string(i) + "');";
  execSql(db, sql + "DELETE FROM Address WHERE ID % 7 = 0; COMMIT;");
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  // These rows go after the set was opened, those divisible by 7 before it; so the walk meets both
  // gaps in the table and places whose row has gone.
  execSql(db, "DELETE FROM Address WHERE ID % 11 = 0");
  std::vector<long> fwd, back;
  for (; !d.isEOF(); d.moveNext()) fwd.push_back(idOf(d));
  for (d.moveLast(); !d.isBOF(); d.movePrev()) back.push_back(idOf(d));
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(fwd, back);
  EXPECT_EQ(std::to_string(fwd.size()), querySql(db, "SELECT count(*) FROM Address"));
  for (long id : fwd) EXPECT_TRUE(id % 7 != 0 && id % 11 != 0) << id;
}

namespace {

// Read calls this process has made, all threads.
long readCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long n = 0;
  while (io >> key >> n)
    if (key == "syscr:") return n;
  return -1;
}

// Another program writes to the database: a child process with a connection of its own.
void otherProcessRuns(const std::string& dbPath, const std::string& sql) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child opens its own handle, since an SQLite connection must not be used across a fork.
    sqlite3* db = nullptr;
    int rc = sqlite3_open(dbPath.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // _exit and not exit: the child is a copy of the test program and must not run its destructors
    // and exit handlers.
    _exit(rc == SQLITE_OK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// One turn of the event loop, as between two commands of the program.
void turnEventLoop() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

std::string firstNameOf(dao::Dynaset& d) { return d.row()[2].s; }

}  // namespace

// A walk (the steps of a reload) asks the file for others' changes once, not at every step; the
// next walk, a step after the program's event loop turned, or one after this process wrote, sees
// what another program changed.
TEST_F(Core, AWalkLooksForOthersChangesOnceAndTheNextWalkSeesThem) {
  std::string sql = "BEGIN;";
  for (int i = 0; i < 2000; ++i) sql += "INSERT INTO Address ([First Name]) VALUES ('n" + std::to_string(i) + "');";
  execSql(db, sql + "COMMIT;");
  auto c = conn();
  dao::Dynaset d(c, c->table("Address"), true);
  auto walk = [&] {
    std::vector<std::pair<long, std::string>> rows;
    for (d.moveFirst(); !d.isEOF(); d.moveNext()) rows.emplace_back(idOf(d), firstNameOf(d));
    return rows;
  };
  walk();
  long before = readCalls();
  std::vector<std::pair<long, std::string>> first = walk();
  long reads = readCalls() - before;
  ASSERT_EQ(first.size(), 2004u);
  // 2004 rows with one read each would pass 2000, so the bound of 200 tells the two ways clearly
  // apart and leaves room for reads by other threads.
  EXPECT_LT(reads, 200) << "reads the file at every step";

  otherProcessRuns(db, "UPDATE Address SET [First Name] = 'Zed' WHERE ID = 5; DELETE FROM Address WHERE ID = 6;"
                       "UPDATE Address SET [First Name] = 'Last' WHERE ID = 2005;");
  std::vector<std::pair<long, std::string>> second = walk();
  ASSERT_EQ(second.size(), 2003u);
  EXPECT_EQ(second[3], (std::pair<long, std::string>{5, "Zed"}));
  EXPECT_EQ(second[4].first, 7) << "the row deleted elsewhere is skipped";
  EXPECT_EQ(second.back().second, "Last");

  // Single steps a user takes, one command each: the rows in hand are not trusted across them.
  d.moveFirst();
  d.moveNext();
  ASSERT_EQ(idOf(d), 2);
  otherProcessRuns(db, "UPDATE Address SET [First Name] = 'Cy2' WHERE ID = 3");
  // Without this turn the step could belong to the walk begun by moveFirst and show row 3 as read
  // before.
  turnEventLoop();
  d.moveNext();
  EXPECT_EQ(firstNameOf(d), "Cy2");
  d.moveNext();
  ASSERT_EQ(idOf(d), 5);
  // A change written through another connection of this program shows at the next step too.
  c->execChange("UPDATE Address SET [First Name] = 'Own' WHERE ID = 7", {});
  d.moveNext();
  EXPECT_EQ(idOf(d), 7);
  EXPECT_EQ(firstNameOf(d), "Own");
  // And a step back starts a walk of its own.
  otherProcessRuns(db, "UPDATE Address SET [First Name] = 'Back' WHERE ID = 5");
  d.movePrev();
  EXPECT_EQ(firstNameOf(d), "Back");
}

TEST_F(Core, OpeningChecksTheFileWithoutWritingIt) {
  // SQLite creates a missing file unless told not to, so the absence of the file is checked after
  // the error.
  EXPECT_THROW(dao::Connection::open(dir.file("missing.db"), false), dao::Error);
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db")));

  std::string junk = dir.file("junk.db");
  std::string bytes(8192, '\0');
  // The pattern begins 3, 10, 17, so it lacks the header of an SQLite file; an empty file would
  // count as a new database.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (char)(i * 7 + 3);
  writeBytes(junk, bytes);
  try {
    dao::Connection::open(junk, false);
    FAIL() << "opened a file that is no database";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.code(), dao::kErrNotADatabase);
    EXPECT_NE(std::string(e.what()).find("junk.db"), std::string::npos);
  }
  EXPECT_EQ(readBytes(junk), bytes);
  EXPECT_FALSE(std::filesystem::exists(junk + "-journal"));

  std::string before = readBytes(db);
  auto c = conn();
  try {
    c->table("[Calendar Sounds]");
    FAIL() << "found a missing table";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.code(), dao::kErrTableNotFound);
    EXPECT_NE(std::string(e.what()).find("Calendar Sounds"), std::string::npos);
  }
  // Released before the bytes are compared, so that a write made on closing would be caught too.
  c.reset();
  EXPECT_EQ(readBytes(db), before);
}
