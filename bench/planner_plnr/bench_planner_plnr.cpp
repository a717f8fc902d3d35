// The planner page with 10,000 tasks over a year: from the page switch (view hint 4) to the
// painted page, the page coming from the calendar each time; one refresh of the task list by
// the page's timer; loading a day (about 27 tasks) into the day planner, with and without the
// rebuild of the task list that follows it; one keystroke of the plan search, which reads every
// task; and, as the reference they are measured against, one pass over the tasks recordset
// reading every task, which every list rebuild and every search makes.
//
// The frame and its pages are made by the planner's document template in a throw-away
// installation with the placeholder pictures; the clock stands still on a day with tasks.
#include <afxext.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "planner/data/PlovDoc.h"
#include "planner/res/resource.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/PlnrSrchDilg.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "platform/crt/crt_time.h"
#include "win_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTasks = 10000;

std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_plnr_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  fs::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", dir + "/Elements");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) != SQLITE_OK) return "";
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO [Tasks] ([StartDate], [StartTime], [EndTime], [TaskName], [Reminder]) "
                     "VALUES (?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < kTasks; ++i) {
    // About 27 a day over 2000, in the order the user happened to enter them.
    int day = int(next() % 365);
    int month = 1, left = day;
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (left >= kDays[month - 1]) left -= kDays[month++ - 1];
    char date[16], start[8], end[8], name[64];
    std::snprintf(date, sizeof date, "2000%02d%02d", month, left + 1);
    int hour = 6 + int(next() % 14), minute = int(next() % 4) * 15;
    std::snprintf(start, sizeof start, "%02d%02d", hour, minute);
    std::snprintf(end, sizeof end, "%02d%02d", hour + 1, minute);
    std::snprintf(name, sizeof name, "Errand %u at the %s", next() % 1000, i % 3 ? "shop" : "office");
    sqlite3_bind_text(st, 1, date, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, start, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, end, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 5, i % 7 == 0);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return dir;
}

// Counts the paints of one widget.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

CMainFrame* g_frame = nullptr;
CPlovDoc* g_doc = nullptr;

void BM_ShowPlanner(benchmark::State& state) {
  VuskCntlPlnrView* view = g_doc->m_pPlnrView;
  QWidget* list = WinWidget(view->m_TaskList.m_hWnd);
  PaintCount count(list);
  for (auto _ : state) {
    state.PauseTiming();
    g_doc->UpdateAllViews(nullptr, 1, nullptr);  // from the calendar
    g_frame->UpdateWindow();
    QApplication::processEvents();
    int before = count.paints;
    state.ResumeTiming();
    g_doc->UpdateAllViews(nullptr, 4, nullptr);
    g_frame->UpdateWindow();
    if (count.paints == before) list->repaint();
    benchmark::DoNotOptimize(count.paints);
  }
  if (view->m_TaskList.GetProp77() != kTasks) state.SkipWithError("the list does not hold every task");
  state.counters["rows"] = double(view->m_TaskList.GetProp77());
}

void BM_RefreshTaskList(benchmark::State& state) {
  VuskCntlPlnrView* view = g_doc->m_pPlnrView;
  for (auto _ : state) view->SendMessage(WM_TIMER, VuskCntlPlnrView::REFRESH_TIMER);
  state.counters["rows"] = double(view->m_TaskList.GetProp77());
}

// The day's tasks into the planner (its items cleared first), and the task list rebuilt.
void BM_LoadDayIntoPlnr(benchmark::State& state) {
  VuskCntlPlnrView* view = g_doc->m_pPlnrView;
  view->m_PlnrCald.SetProp24("20000614");
  for (auto _ : state) view->LoadDayIntoPlnr();
  int n = 0;
  for (short id = view->m_PlnrDayPlnr.Method159(-1, "000000", 3, 0, 0, 0); id; id = view->m_PlnrDayPlnr.Method159(id, "000000", 3, 0, 0, 0))
    ++n;
  state.counters["items"] = double(n);
}

// The day planner's part of it alone: its items cleared and the day's tasks added.
void BM_DayIntoPlanner(benchmark::State& state) {
  VuskCntlPlnrView* view = g_doc->m_pPlnrView;
  PlnrRcrd_Set& rs = g_doc->m_PlnrRcrdSet;
  int n = 0;
  for (auto _ : state) {
    view->ClearPlnr();
    rs.MoveFirst();
    n = 0;
    for (BOOL found = rs.Find(AFX_DAO_FIRST, "StartDate = 20000614"); found;
         found = rs.Find(AFX_DAO_NEXT, "StartDate = 20000614")) {
      view->AddTaskToPlnr();
      ++n;
    }
  }
  state.counters["items"] = double(n);
}

// A keystroke in the plan search: the whole table read and the matches listed.
void BM_PlanSearchKeystroke(benchmark::State& state) {
  VuskCntlPlnrView* view = g_doc->m_pPlnrView;
  PlnrSrchDilg dlg;
  dlg.PlnrSrchDilgPassDocu(view, g_doc);
  if (!dlg.Create(IDD_PLNRSRCH_DILG, g_frame)) {
    state.SkipWithError("no search dialog");
    return;
  }
  CWnd* edit = dlg.GetDlgItem(IDC_PLNRSRCH_TEXT);
  bool flip = false;
  for (auto _ : state) {
    edit->SetWindowText((flip = !flip) ? "shop" : "Shop");  // every setting is a change
  }
  state.counters["rows"] = double(dlg.m_ResultList.GetProp77());
  dlg.DestroyWindow();
}

// The reference: every task read once, as a rebuild of the list reads them.
void BM_ReadEveryTask(benchmark::State& state) {
  PlnrRcrd_Set& rs = g_doc->m_PlnrRcrdSet;
  long sum = 0;
  for (auto _ : state) {
    rs.MoveFirst();
    while (!rs.IsEOF()) {
      sum += rs.m_StartDate + rs.m_TaskName.GetLength() + rs.m_StartTime.GetLength();
      rs.MoveNext();
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_ReadEveryTask)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShowPlanner)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RefreshTaskList)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadDayIntoPlnr)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DayIntoPlanner)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PlanSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string dir = MakeInstall();
  if (dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", dir.c_str(), 1);
  if (chdir(dir.c_str()) != 0) return 1;
  crt::set_time(crt::local_moment(2000, 6, 14, 11, 0));

  benchmark::Initialize(&argc, argv);
  {
    QApplication app(argc, argv);
    AfxEnableControlContainer();
    SplashWnd::EnableSplashScreen(FALSE);
    CWinApp* pApp = &theApp;  // the planner's application object routes the frame's commands
    auto* tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlovDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(VuskCntlAdBkView));
    g_doc = static_cast<CPlovDoc*>(tmpl->OpenDocumentFile(nullptr));
    g_frame = static_cast<CMainFrame*>(pApp->m_pMainWnd);
    if (!g_doc || !g_frame) return 1;
    g_frame->ShowWindow(SW_SHOWNORMAL);
    g_frame->MoveWindow(0, 0, 1024, 768, TRUE);
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    g_frame->DestroyWindow();
    pApp->m_pMainWnd = nullptr;
    delete tmpl;
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
