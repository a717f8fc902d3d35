// The engine with 10,000 contacts: a list reload (Requery and a full walk), finding a contact
// by its identifier, and a durable AddNew/Update against a bare SQLite insert made with the
// same journal and sync settings in the same run; opening and closing a recordset of one row
// (as start-up does for each of its recordsets) against a bare SQLite open and read of it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "planner/data/AdrsRcrd_Set.h"
#include "planner/data/PassWordRcrd_Set.h"
#include "planner/data/PlovDbas.h"

namespace {

// Setup inserts this many contacts, BM_RequeryAndWalk expects to count exactly as many, and
// BM_FindFirstById draws its identifiers from 1 to this number. The two insert benchmarks add rows
// to the same table, so they are registered after the walk.
constexpr int kContacts = 10000;

struct Setup {
  std::string dir, db;
  // Builds the database from the starter script and fills it before any recordset is opened. The
  // recordsets' Open is given no path, so DbasFnam is set here first.
  Setup() {
    std::string base = std::filesystem::temp_directory_path().string() + "/plov_bench_XXXXXX";
    // mkdtemp overwrites the six X's in place, so base holds the real folder name afterwards.
    if (!mkdtemp(base.data())) std::abort();
    dir = base;
    db = dir + "/Telvo.Tlx";
    std::ifstream in(PLOV_STARTER_SQL);
    std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    // One transaction spans the script and the inserts and ends with the COMMIT after the loop,
    // sparing a commit for each contact.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Address ([First Name], [Last Name], Phone, Address, [Default EMail], Summary) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (int i = 0; i < kContacts; ++i) {
      std::string n = std::to_string(i);
      std::string cols[] = {"First" + n, "Last" + n, "555-" + n, n + " Main Street\r\nSpringfield",
                            "person" + n + "@example.org", "Met at the fair in year " + n};
      for (int c = 0; c < 6; ++c) sqlite3_bind_text(st, c + 1, cols[c].c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      // A stepped statement must be reset before its parameters can be bound again for the next
      // contact.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "CREATE TABLE Bare ([First Name] TEXT, [Last Name] TEXT); COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    DbasFnam = db.c_str();
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The database is built on the first call and removed at exit. Each benchmark calls this before
// its loop, which keeps the building out of the measured time.
Setup& S() {
  static Setup s;
  return s;
}

void BM_RequeryAndWalk(benchmark::State& state) {
  S();
  AdrsRcrd_Set rs;
  rs.Open();
  long rows = 0;
  for (auto _ : state) {
    rs.Requery();
    // Restarted on each pass, so the check after the loop judges the last walk alone and not a
    // running total.
    rows = 0;
    while (!rs.IsEOF()) {
      benchmark::DoNotOptimize(rs.m_Last_Name.GetLength());
      ++rows;
      rs.MoveNext();
    }
  }
  if (rows != kContacts) state.SkipWithError("wrong number of rows");
}
BENCHMARK(BM_RequeryAndWalk)->Unit(benchmark::kMillisecond);

void BM_FindFirstById(benchmark::State& state) {
  S();
  AdrsRcrd_Set rs;
  rs.Open();
  unsigned id = 1;
  for (auto _ : state) {
    // Scatters the lookups over the table instead of walking it in order: 1 gives 7932 % 10000 + 1
    // = 7933, which then gives 1441. The result stays within 1 to kContacts, and the product fits
    // in 32 bits.
    id = (id * 7919 + 13) % kContacts + 1;
    CString f;
    f.Format(_T("ID = %d"), (int)id);
    if (!rs.FindFirst(f)) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_FindFirstById)->Unit(benchmark::kMicrosecond);

void BM_AddNewUpdate(benchmark::State& state) {
  S();
  AdrsRcrd_Set rs;
  rs.Open();
  for (auto _ : state) {
    rs.AddNew();
    rs.SetFieldValue(_T("First Name"), _T("New"));
    rs.SetFieldValue(_T("Last Name"), _T("Contact"));
    rs.Update();
  }
}
BENCHMARK(BM_AddNewUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareSqliteInsert(benchmark::State& state) {
  S();
  sqlite3* h = nullptr;
  sqlite3_open_v2(S().db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
  // A rollback journal with full sync makes each insert durable. No BEGIN is issued, so every step
  // commits by itself.
  sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "INSERT INTO Address ([First Name], [Last Name]) VALUES (?, ?)", -1, &st, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(st, 1, "New", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "Contact", -1, SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenRecordset(benchmark::State& state) {
  S();
  for (auto _ : state) {
    PassWordRcrd_Set rs;
    rs.Open();
    if (rs.IsEOF()) state.SkipWithError("no password row");
    rs.Close();
  }
}
BENCHMARK(BM_OpenRecordset)->Unit(benchmark::kMicrosecond);

void BM_BareSqliteOpen(benchmark::State& state) {
  S();
  for (auto _ : state) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(S().db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM [Password]", -1, &st, nullptr);
    // Opening alone barely touches the file; preparing reads the schema and this step fetches the
    // row, so the figure includes real reading.
    if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("no password row");
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(h);
  }
}
BENCHMARK(BM_BareSqliteOpen)->Unit(benchmark::kMicrosecond);

// Prints the durable update's cost as a ratio to the bare insert measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Both halves of a pair are registered with the same time unit, so their quotient is a plain
    // ratio: 6 ms over 4 ms prints 1.50x. If a filter left one out, the line is not printed.
    auto a = times_.find("BM_AddNewUpdate"), b = times_.find("BM_BareSqliteInsert");
    if (a != times_.end() && b != times_.end() && b->second > 0)
      std::printf("AddNew/Update over a bare insert: %.2fx\n", a->second / b->second);
    auto o = times_.find("BM_OpenRecordset"), p = times_.find("BM_BareSqliteOpen");
    if (o != times_.end() && p != times_.end() && p->second > 0)
      std::printf("Opening a recordset over a bare open: %.2fx\n", o->second / p->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
