// The calendar page's month refresh (the day marks and the month list) for a month holding 300
// journal entries and 300 plans, among ten years of other days' data.
#include <afxext.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "planner/data/PlovDoc.h"
#include "planner/res/resource.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "platform/crt/crt_time.h"

namespace {

namespace fs = std::filesystem;

// Builds a throw-away installation and fills its database before the planner opens it. Returns the
// folder's path, or an empty string on failure, which main turns into exit code 1.
std::string MakeInstall() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/plov_bench_cald_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  fs::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", dir + "/Elements");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) != SQLITE_OK) return "";
  // One transaction around all the inserts spares a separate commit to disk for each row.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  char sql[256];
  for (int i = 0; i < 300; ++i) {
    // The day cycles through 1 to 31: i = 0 and i = 31 both fall on day 1. With 300 rows, days 1
    // to 21 get ten entries each and days 22 to 31 get nine.
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview]) VALUES (%d,3,2000,'entry %d')",
                  1 + i % 31, i);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // StartDate is the number yyyymmdd, so i = 30 gives 20000300 + 1 + 30 = 20000331.
    std::snprintf(sql, sizeof sql, "INSERT INTO [Tasks] ([StartDate],[TaskName]) VALUES (%d,'plan %d')",
                  20000300 + 1 + i % 31, i);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  // Ten years of other months around it.
  for (int y = 1995; y < 2005; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 28; d += 3) {
        // March 2000 is left out so that it keeps exactly the 300 plans added above. The other 119
        // months get ten plans each, on days 1, 4, and so on to 28.
        if (y == 2000 && m == 3) continue;
        std::snprintf(sql, sizeof sql, "INSERT INTO [Tasks] ([StartDate],[TaskName]) VALUES (%d,'other')",
                      y * 10000 + m * 100 + d);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
      }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return dir;
}

// Set by main before the benchmarks run; BM_MonthRefresh uses it without a check.
CPlovDoc* g_doc = nullptr;

void BM_MonthRefresh(benchmark::State& state) {
  TCaldView* view = g_doc->m_pCaldView;
  for (auto _ : state) view->RefreshMonth();
  state.counters["rows"] = double(view->m_MonthList.GetProp77());
}

BENCHMARK(BM_MonthRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string dir = MakeInstall();
  if (dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", dir.c_str(), 1);
  if (chdir(dir.c_str()) != 0) return 1;
  // Sets the clock inside March 2000, the month MakeInstall filled.
  crt::set_time(crt::local_moment(2000, 3, 5, 9, 0));

  // Takes the benchmark flags out of argv before QApplication reads it.
  benchmark::Initialize(&argc, argv);
  {
    QApplication app(argc, argv);
    AfxEnableControlContainer();
    SplashWnd::EnableSplashScreen(FALSE);
    CWinApp* pApp = &theApp;
    auto* tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlovDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(VuskCntlAdBkView));
    g_doc = static_cast<CPlovDoc*>(tmpl->OpenDocumentFile(nullptr));
    auto* frame = static_cast<CMainFrame*>(pApp->m_pMainWnd);
    if (!g_doc || !frame) return 1;
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 1024, 768, TRUE);
    g_doc->UpdateAllViews(nullptr, 1, nullptr);
    // Handles the events left over from setting up the window, so they don't fall into the timed
    // loop.
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    frame->DestroyWindow();
    pApp->m_pMainWnd = nullptr;
    delete tmpl;
  }
  benchmark::Shutdown();
  std::error_code ec;
  // Removes the Elements link itself, not the media folder it points to; the error_code form
  // doesn't throw if removal fails.
  fs::remove_all(dir, ec);
  return 0;
}
