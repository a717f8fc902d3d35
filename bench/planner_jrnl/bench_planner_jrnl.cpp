// The journal page over ten years of entries (one on each of 3,650 days) against the same page
// over an empty journal: from the page switch (view hint 3, from the calendar) to the repainted
// page; and one day forward by the toolbar's Next with a changed entry, which saves the entry
// (its block appended, its record written), loads the next day's entry and answers, marks the
// month's days and repaints; the same step with nothing to save; and the saving step's two
// durable writes alone, its floor on this disk.
//
// The frame and its pages are made by the planner's document template in a throw-away
// installation with the placeholder pictures; the clock stands at a day inside the ten years.
#include <afxext.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "planner/data/JrnlFile.h"
#include "planner/data/PlovDoc.h"
#include "planner/res/resource.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "platform/crt/crt_time.h"
#include "win_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kYears = 10;
constexpr int kEntries = 3650;

std::string g_dir;
CMainFrame* g_frame = nullptr;
CPlovDoc* g_doc = nullptr;
int g_entries = -1;  // what the journal holds now

std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_jrnl_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  fs::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", dir + "/Elements");
  return dir;
}

// The journal holds n entries, one a day from 1 January 1995, each with its block in the
// journal text file, or none at all; the document's recordsets see them.
void HoldEntries(int n) {
  if (g_entries == n) return;
  sqlite3* db = nullptr;
  sqlite3_open((g_dir + "/Baks/Telvo.Tlx").c_str(), &db);
  sqlite3_exec(db, "BEGIN; DELETE FROM [Journal]; DELETE FROM [DailyQuestion];", nullptr, nullptr, nullptr);
  std::ofstream file(g_dir + "/Baks/Telvo.jrn", std::ios::binary | std::ios::trunc);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO [Journal] (DayIndex, MonthIndex, Year, Size, Posi, [Entry Preview]) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  long long posi = 0;
  int y = 1995, m = 1, d = 1;
  for (int i = 0; i < n; ++i) {
    std::string text = "Day " + std::to_string(i) + ": went to school, came home, did the homework.\r\n"
                       "Nothing much else happened, as usual.";
    file.write(text.c_str(), std::streamsize(text.size() + 1));
    sqlite3_bind_int(st, 1, d);
    sqlite3_bind_int(st, 2, m);
    sqlite3_bind_int(st, 3, y);
    sqlite3_bind_int(st, 4, int(text.size() + 1));
    sqlite3_bind_int64(st, 5, posi);
    sqlite3_bind_text(st, 6, text.substr(0, 50).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
    posi += (long long)text.size() + 1;
    if (++d > TCaldView::DaysInMonth(m, y)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  g_doc->m_JrnlRcrdSet.Requery();
  g_doc->m_DalyQuesRcrdSet.Requery();
  g_entries = n;
}

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// A click of the left button as Qt delivers it, then the messages it made.
void Click(HWND hwnd, QPoint at) {
  QWidget* w = WinWidget(hwnd);
  QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  Pump();
}

void Repaint(VuskCntlJrnlView* view) {
  ::UpdateWindow(view->m_hWnd);
  ::UpdateWindow(view->m_JrnlCald.m_hWnd);
  ::UpdateWindow(view->m_JrnlEdit.m_hWnd);
  g_frame->UpdateWindow();
}

// The median of each benchmark's steps by journal size, for the ratio of the full journal to
// the empty one.
std::map<std::string, std::map<int, double>> g_median;

class Steps {
 public:
  void Start() { t0_ = std::chrono::steady_clock::now(); }
  void Stop() { ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_).count()); }
  // Records the median and, for a full journal, the ratio to the empty one's.
  void Report(benchmark::State& state, const std::string& name) {
    if (ms_.empty()) return;
    std::sort(ms_.begin(), ms_.end());
    double median = ms_[ms_.size() / 2];
    int n = int(state.range(0));
    g_median[name][n] = median;
    state.counters["median_ms"] = median;
    auto empty = g_median[name].find(0);
    if (n > 0 && empty != g_median[name].end() && empty->second > 0)
      state.counters["ratio_to_empty"] = median / empty->second;
  }

 private:
  std::chrono::steady_clock::time_point t0_;
  std::vector<double> ms_;
};

void BM_ShowJournal(benchmark::State& state) {
  HoldEntries(int(state.range(0)));
  VuskCntlJrnlView* view = g_doc->m_pJrnlView;
  Steps steps;
  for (auto _ : state) {
    state.PauseTiming();
    g_doc->UpdateAllViews(nullptr, 1, nullptr);  // from the calendar
    g_frame->UpdateWindow();
    QApplication::processEvents();
    state.ResumeTiming();
    steps.Start();
    g_doc->UpdateAllViews(nullptr, 3, nullptr);
    Repaint(view);
    steps.Stop();
  }
  steps.Report(state, "show");
  CString shown;
  view->m_JrnlEdit.GetWindowText(shown);
  if (state.range(0) > 0 && shown.IsEmpty()) state.SkipWithError("today's entry is not shown");
}

void BM_NextDayWithAChangedEntry(benchmark::State& state) {
  HoldEntries(int(state.range(0)));
  g_doc->UpdateAllViews(nullptr, 3, nullptr);
  QApplication::processEvents();
  VuskCntlJrnlView* view = g_doc->m_pJrnlView;
  const QPoint next(166 + 26, 29);
  long long before = (long long)fs::file_size(g_dir + "/Baks/Telvo.jrn");
  int steps = 0;
  Steps timed;
  for (auto _ : state) {
    state.PauseTiming();
    // What the user typed: the entry differs from what was loaded.
    view->m_JrnlEdit.SetWindowText(_T("Typed today: a few words more than yesterday."));
    view->m_JrnlEdit.SetModify(TRUE);
    state.ResumeTiming();
    timed.Start();
    Click(view->m_JrnlToolBar.m_hWnd, next);
    Repaint(view);
    timed.Stop();
    ++steps;
  }
  timed.Report(state, "next");
  long long after = (long long)fs::file_size(g_dir + "/Baks/Telvo.jrn");
  if (after - before != (long long)steps * 46) state.SkipWithError("not every step saved its entry");
  // Back to where the steps started, for the next run (not timed).
  for (int i = 0; i < steps; ++i) {
    view->m_JrnlEdit.SetModify(FALSE);
    Click(view->m_JrnlToolBar.m_hWnd, QPoint(114 + 26, 29));
  }
}

// The same step with the entry as it was loaded: nothing to save.
void BM_NextDayUnchanged(benchmark::State& state) {
  HoldEntries(int(state.range(0)));
  g_doc->UpdateAllViews(nullptr, 3, nullptr);
  QApplication::processEvents();
  VuskCntlJrnlView* view = g_doc->m_pJrnlView;
  int steps = 0;
  Steps timed;
  for (auto _ : state) {
    timed.Start();
    Click(view->m_JrnlToolBar.m_hWnd, QPoint(166 + 26, 29));
    Repaint(view);
    timed.Stop();
    ++steps;
  }
  timed.Report(state, "unchanged");
  for (int i = 0; i < steps; ++i) Click(view->m_JrnlToolBar.m_hWnd, QPoint(114 + 26, 29));
}

// The floor of a saving step: its two writes alone, the block appended to the journal text
// file and one record updated, each on the disk before it returns.
void BM_TheTwoWritesAlone(benchmark::State& state) {
  HoldEntries(int(state.range(0)));
  JrnlRcrd_Set& rs = g_doc->m_JrnlRcrdSet;
  static const char kText[] = "Typed today: a few words more than yesterday.";
  Steps timed;
  for (auto _ : state) {
    timed.Start();
    LONGLONG posi = 0;
    AppendJrnlBlock(VuskCntlJrnlView::kJrnlFile, kText, sizeof kText, &posi);
    if (rs.IsBOF() && rs.IsEOF()) {
      rs.AddNew();
    } else {
      if (rs.IsEOF() || rs.IsBOF()) rs.MoveFirst();
      rs.Edit();
    }
    CString strPosi;
    strPosi.Format(_T("%lld"), (long long)posi);
    rs.SetFieldValue(_T("Posi"), strPosi);
    rs.SetFieldValue(_T("Size"), _T("46"));
    rs.Update();
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    timed.Stop();
  }
  timed.Report(state, "writes");
}

BENCHMARK(BM_ShowJournal)->Arg(0)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_NextDayWithAChangedEntry)->Arg(0)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_NextDayUnchanged)->Arg(0)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TheTwoWritesAlone)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_dir = MakeInstall();
  if (g_dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (g_dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", g_dir.c_str(), 1);
  if (chdir(g_dir.c_str()) != 0) return 1;
  // Today lies in the middle of the ten years.
  crt::set_time(crt::local_moment(1995 + kYears / 2, 6, 14, 9, 30));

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
  fs::remove_all(g_dir, ec);
  return 0;
}
