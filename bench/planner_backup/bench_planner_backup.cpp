// Backup and restore of a full working pair: 10,000 contacts, 10,000 tasks and ten years of
// journal entries (3,650, with their text file). The backup is the whole command, its file
// dialog answered at once; the restore is its work past the question and the file dialog: the
// safety pair, the database and journal copies, the recordsets closed and opened again and the
// password carried over.
#include <afxdlgs.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "planner/data/PlovDoc.h"
#include "planner/data/restore_guard.h"

namespace {

namespace fs = std::filesystem;

std::string g_dir;

// Writes the database and the journal's text file side by side, since each Journal row locates its
// text in that file by Posi and Size. Returns the folder, or an empty string if it or the database
// cannot be opened.
std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_backup_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::create_directories(dir + "/Dbas");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) != SQLITE_OK) return "";
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  char sql[512];
  std::ofstream jrn(dir + "/Baks/Telvo.jrn", std::ios::binary);
  long long pos = 0;
  for (int i = 0; i < 10000; ++i) {
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO [Address] ([First Name],[Last Name],[Phone],[Address]) VALUES ('First%d','Last%d',"
                  "'(555) 123-%04d','%d Elm St, Springfield')",
                  i, i, i, i);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO [Tasks] ([StartDate],[TaskName],[StartTime],[EndTime]) VALUES (%d,'task %d','0900','1000')",
                  19950101 + (i % 3650) * 1, i);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  for (int d = 0; d < 3650; ++d) {
    std::string text = "Entry of day " + std::to_string(d) + ": " + std::string(400, 'x');
    // The closing zero byte is written too, and counted in Size and pos. Day 0 has 416 characters,
    // so it takes 417 bytes and day 1 starts at position 417.
    jrn.write(text.c_str(), std::streamsize(text.size() + 1));
    // Months here have 28 days and years 336, so each entry gets its own valid date: d = 336 is 1
    // January 1996, and the last, d = 3649, is 10 November 2005.
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview],[Size],[Posi]) "
                  "VALUES (%d,%d,%d,'%s',%zu,%lld)",
                  1 + d % 28, 1 + (d / 28) % 12, 1995 + d / 336, text.substr(0, 50).c_str(), text.size() + 1, pos);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    pos += (long long)text.size() + 1;
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return dir;
}

// Answers the file dialog in its place, so no user is needed. The path must stay the one
// BM_RestoreWork reads.
BOOL SaveTo(CFileDialog*, CString& path) {
  path = (g_dir + "/Dbas/Saved.Tlx").c_str();
  return TRUE;
}

CPlovDoc* g_doc = nullptr;

void BM_Backup(benchmark::State& state) {
  AfxSetFileDialogHook(&SaveTo);
  for (auto _ : state)
    if (!g_doc->BackupDBas()) state.SkipWithError("the backup failed");
  state.counters["MB"] = double(fs::file_size(g_dir + "/Baks/Telvo.Tlx") + fs::file_size(g_dir + "/Baks/Telvo.jrn")) / 1e6;
}

void BM_RestoreWork(benchmark::State& state) {
  const std::string saved = g_dir + "/Dbas/Saved.Tlx", savedJrn = g_dir + "/Dbas/Saved.jrn";
  for (auto _ : state) {
    // The safety pair is made before anything touches the working files; BeginRestore is called
    // only if that copy succeeded.
    if (!CopyWorkPairToSafety() || !BeginRestore()) state.SkipWithError("no safety pair");
    g_doc->LoadPassWord();
    // The recordsets are closed before the files under them are replaced, and opened again on the
    // new ones.
    g_doc->CloseAllRcrdSets();
    // SkipWithError does not leave the loop body, so after a failed copy the recordsets are still
    // reopened and EndRestore still follows BeginRestore.
    if (!g_doc->CopyIntoWork(saved.c_str(), savedJrn.c_str())) state.SkipWithError("the copy failed");
    g_doc->OpenAllRcrdSets();
    EndRestore();
  }
}

// The backup has to run first, as it leaves the saved pair that the restore copies back.
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RestoreWork)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_dir = MakeInstall();
  if (g_dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (g_dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", g_dir.c_str(), 1);
  if (chdir(g_dir.c_str()) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  {
    QApplication app(argc, argv);
    g_doc = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    benchmark::RunSpecifiedBenchmarks();
    // The document goes while QApplication still exists, and before its folder is removed.
    delete g_doc;
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(g_dir, ec);
  return 0;
}
