// Printing to PDF from the real pages: the calendar of a month with 300 plans, the address book
// with 1,000 contacts and the planner with 1,000 tasks, each from the print command to the
// finished file in the print folder, with the file's size and pages. The reference is Qt alone writing a PDF of as many
// pages, each with as many lines of text as the job's, at the same resolution.
//
// The frame and its pages are made by the planner's document template in a throw-away
// installation with the placeholder pictures.
#include <afxext.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>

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
#include "planner/views/VuskCntlPlnrView.h"
#include "platform/crt/crt_time.h"
#include "win_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlans = 300;
constexpr int kContacts = 1000;
constexpr int kTasks = 1000;  // the month's plans among them

std::string g_dir;
CMainFrame* g_frame = nullptr;
CPlovDoc* g_doc = nullptr;

void Exec(sqlite3* db, const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_print_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  fs::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", dir + "/Elements");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) != SQLITE_OK) return "";
  Exec(db, "BEGIN");
  for (int i = 0; i < kTasks; ++i) {
    // The first 300 in March 2000, the others in the months after it.
    char sql[256];
    int day = i < kPlans ? 20000301 + i % 31 : 20000401 + (i / 28 % 9) * 100 + i % 28;
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO [Tasks] ([StartDate], [TaskName], [StartTime], [EndTime]) "
                  "VALUES (%d, 'Plan number %d of the month', '0900', '1000')",
                  day, i);
    Exec(db, sql);
  }
  for (int i = 0; i < kContacts; ++i) {
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO [Address] ([Last Name], [First Name], [Position], [Organization], [Street Address], "
                  "[City Name], [State Name], [Zip Code], [Phone], [Work], [Beeper], [Cellular], [Summary], "
                  "[Default EMail]) VALUES ('Last%04d', 'First', 'Clerk', 'Vornhill', '%d Elm St', 'Springfield', "
                  "'IL', '62704', '(555) 123-%04d', '(555) 200-0000', '(555) 300-0000', '(555) 400-0000', "
                  "'Met at the school fair', 'someone%d@example.org')",
                  i, i, i, i);
    Exec(db, sql);
  }
  Exec(db, "COMMIT");
  sqlite3_close(db);
  return dir;
}

// The job's file, removed after it has been measured.
struct Job {
  long bytes = 0;
  int pages = 0;
};
Job TakeJob() {
  Job job;
  for (const auto& e : fs::directory_iterator(g_dir + "/prints")) {
    job.bytes = long(fs::file_size(e.path()));
    std::string cmd = "pdfinfo '" + e.path().string() + "' 2>/dev/null | grep Pages";
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[128] = "";
      if (fgets(buf, sizeof buf, p)) job.pages = std::atoi(buf + 6);
      pclose(p);
    }
    fs::remove(e.path());
  }
  return job;
}

void Report(benchmark::State& state, const Job& job) {
  state.counters["bytes"] = double(job.bytes);
  state.counters["pages"] = double(job.pages);
}

void BM_PrintCalendar300Plans(benchmark::State& state) {
  TCaldView* view = g_doc->m_pCaldView;
  view->m_Calendar.SetProp24("20000305");
  Job job;
  for (auto _ : state) {
    view->SendMessage(WM_COMMAND, ID_PRINT_CALD);
    state.PauseTiming();
    job = TakeJob();
    state.ResumeTiming();
  }
  if (job.pages < 2) state.SkipWithError("the calendar did not print its plans");
  Report(state, job);
}

void BM_PrintAddressBook1000(benchmark::State& state) {
  VuskCntlAdBkView* view = g_doc->m_pAdBkView;
  Job job;
  for (auto _ : state) {
    view->PrintAdBk();
    state.PauseTiming();
    job = TakeJob();
    state.ResumeTiming();
  }
  if (job.pages < 2) state.SkipWithError("the address book did not print");
  Report(state, job);
}

void BM_PrintPlanner1000(benchmark::State& state) {
  VuskCntlPlnrView* view = g_doc->m_pPlnrView;
  view->m_PlnrCald.SetProp24("20000301");
  Job job;
  for (auto _ : state) {
    view->PrintPlnr();
    state.PauseTiming();
    job = TakeJob();
    state.ResumeTiming();
  }
  if (job.pages < 2) state.SkipWithError("the planner did not print");
  Report(state, job);
}

// Qt alone: pages of lines of text at 600 dots per inch, as many as a job has.
void BM_ReferenceQtPdf(benchmark::State& state) {
  const int pages = int(state.range(0)), lines = int(state.range(1));
  std::string path = g_dir + "/reference.pdf";
  long bytes = 0;
  for (auto _ : state) {
    {
      QPdfWriter writer(QString::fromStdString(path));
      writer.setResolution(600);
      QPainter p(&writer);
      QFont f("Liberation Sans");
      f.setPixelSize(80);
      p.setFont(f);
      for (int page = 0; page < pages; ++page) {
        if (page) writer.newPage();
        for (int l = 0; l < lines; ++l) p.drawText(100, 200 + l * 160, QString("Line %1 of page %2 of the job").arg(l).arg(page));
      }
    }
    state.PauseTiming();
    bytes = long(fs::file_size(path));
    fs::remove(path);
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_PrintCalendar300Plans)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PrintAddressBook1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrintPlanner1000)->Unit(benchmark::kMillisecond)->Iterations(5);
// A calendar job: 11 pages of some 30 lines; an address-book job: 201 pages of some 50 lines; a
// planner job: 39 pages of some 30 lines.
BENCHMARK(BM_ReferenceQtPdf)->Args({11, 30})->Args({201, 50})->Args({39, 30})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_dir = MakeInstall();
  if (g_dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (g_dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", g_dir.c_str(), 1);
  setenv("PLOV_PRINT_FOLDER", (g_dir + "/prints").c_str(), 1);
  if (chdir(g_dir.c_str()) != 0) return 1;
  crt::set_time(crt::local_moment(2000, 3, 5, 9, 30));

  benchmark::Initialize(&argc, argv);
  {
    QApplication app(argc, argv);
    AfxEnableControlContainer();
    SplashWnd::EnableSplashScreen(FALSE);
    CWinApp* pApp = &theApp;
    auto* tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlovDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(VuskCntlAdBkView));
    g_doc = static_cast<CPlovDoc*>(tmpl->OpenDocumentFile(nullptr));
    g_frame = static_cast<CMainFrame*>(pApp->m_pMainWnd);
    if (!g_doc || !g_frame) return 1;
    g_frame->ShowWindow(SW_SHOWNORMAL);
    g_frame->MoveWindow(0, 0, 1024, 768, TRUE);
    g_doc->UpdateAllViews(nullptr, 1, nullptr);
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
