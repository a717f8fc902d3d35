// The address-book page with 10,000 contacts: from the page switch (view hint 2) to the painted
// contact list, the page coming from the calendar each time; and the reload of the list alone.
// The anchor, in the same run: the same rows read with SQLite into a bare Qt tree widget of four
// columns sorted by name (filled alone, and filled and painted in a window of the list's size).
//
// The frame and its pages are made by the planner's document template in a throw-away
// installation with the placeholder pictures.
#include <afxext.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/data/PlovDoc.h"
#include "planner/app/SplashWnd.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/res/resource.h"
#include "bench/support/bench_table.h"
#include "win_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kContacts = 10000;

// Builds the throw-away installation: a copy of the starter database with kContacts rows added,
// and a link to the pictures. Returns its path, or an empty string when the folder cannot be made
// or the database cannot be opened; main then exits with 1.
std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_adbk_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  fs::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", dir + "/Elements");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) != SQLITE_OK) return "";
  // One transaction around all the inserts; otherwise SQLite would commit each of the 10,000 rows
  // by itself, which is far slower.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO [Address] ([First Name], [Last Name], [Phone], [Address], [Default EMail]) "
                     "VALUES (?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  unsigned seed = 12345;
  // A linear congruential generator, wrapping at 32 bits. The seed is fixed, so a build makes the
  // same contacts on each run: the first call gives 3554416254, and % 5000 makes the first added
  // contact "First1254".
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < kContacts; ++i) {
    char first[32], last[32], phone[32], address[64], mail[64];
    std::snprintf(first, sizeof first, "First%u", next() % 5000);
    std::snprintf(last, sizeof last, "Last%05u", next() % 100000);
    std::snprintf(phone, sizeof phone, "(555) %03u-%04u", next() % 1000, next() % 10000);
    std::snprintf(address, sizeof address, "%u Elm St   Apt %u,  Springfield,  IL  62704", next() % 999, i % 50);
    std::snprintf(mail, sizeof mail, "someone%d@example.org", i);
    const char* v[5] = {first, last, phone, address, mail};
    // SQLite numbers parameters from 1, hence c + 1. The order of v has to follow the column list
    // of the INSERT.
    for (int c = 0; c < 5; ++c) sqlite3_bind_text(st, c + 1, v[c], -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    // A stepped statement takes new bindings only after a reset, so without this the next row
    // could not be bound.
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
  // Returning false lets the event go on to the widget, so counting does not stop it from
  // painting.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

CMainFrame* g_frame = nullptr;
CPlovDoc* g_doc = nullptr;

// Each iteration goes to the calendar with the clock stopped and then times the switch back, so
// every sample pays for a whole page change and not for refreshing a page already shown.
void BM_ShowAddressBook(benchmark::State& state) {
  VuskCntlAdBkView* view = g_doc->m_pAdBkView;
  QWidget* list = WinWidget(view->m_AdBkList.m_hWnd);
  PaintCount count(list);
  for (auto _ : state) {
    state.PauseTiming();
    g_doc->UpdateAllViews(nullptr, 1, nullptr);  // from the calendar
    g_frame->UpdateWindow();
    // Paints still pending from the calendar are dealt with here, before the count is taken, so
    // they are neither timed nor mistaken for the list's own.
    QApplication::processEvents();
    int before = count.paints;
    state.ResumeTiming();
    g_doc->UpdateAllViews(nullptr, 2, nullptr);
    ::UpdateWindow(view->m_AdBkList.m_hWnd);
    g_frame->UpdateWindow();
    // If the updates above did not reach the list, a repaint is asked for while the clock still
    // runs, so that the sample does not leave out the painting.
    if (count.paints == before) list->repaint();
    benchmark::DoNotOptimize(count.paints);
  }
  // The match is exact: a list with fewer rows, or with extra ones from the starter database,
  // marks the result as an error, since its time would not be for 10,000 contacts.
  if (view->m_AdBkList.GetProp77() != kContacts) state.SkipWithError("the list does not hold every contact");
  state.counters["rows"] = double(view->m_AdBkList.GetProp77());
}

// Times the call alone and asks for no paint, which is why main sets it against
// BM_BareQtListFilled and not against the painted anchor.
void BM_ReloadContactList(benchmark::State& state) {
  VuskCntlAdBkView* view = g_doc->m_pAdBkView;
  for (auto _ : state) view->ReloadContactList(VuskCntlAdBkView::NAME);
}

// The anchor: the contacts read with SQLite into a bare Qt tree widget, sorted by name.
void FillBareList(QTreeWidget* tree) {
  // With sorting off, rows are appended as they come and ordered once by sortItems at the end,
  // instead of being kept in order during the fill.
  tree->setSortingEnabled(false);
  tree->clear();
  sqlite3* db = nullptr;
  // The relative path works because main has made the installation the current folder. Opening the
  // file is part of the anchor's time.
  sqlite3_open_v2("Baks/Telvo.Tlx", &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT [Last Name], [First Name], [Address], [Phone], [Default EMail] FROM [Address]", -1, &st,
                     nullptr);
  QList<QTreeWidgetItem*> items;
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
    // Five columns become four cells, as the two names share the first: "Last00042" and "First7"
    // give "Last00042, First7", so sorting on column 0 goes by last name first.
    QStringList cells{text(0) + QStringLiteral(", ") + text(1), text(2), text(3), text(4)};
    items.push_back(new QTreeWidgetItem(cells));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  tree->addTopLevelItems(items);
  tree->sortItems(0, Qt::AscendingOrder);
}

// The tree is made on the first call and shared by both anchors. It takes the size of the
// planner's list so that both paint a like area, so g_doc and its view must exist by then; 600 x
// 400 serves only if the list has no widget.
QTreeWidget* BareList() {
  static QTreeWidget* tree = [] {
    auto* t = new QTreeWidget;
    t->setColumnCount(4);
    t->setUniformRowHeights(true);
    QWidget* list = WinWidget(g_doc->m_pAdBkView->m_AdBkList.m_hWnd);
    t->resize(list ? list->size() : QSize(600, 400));
    t->show();
    QApplication::processEvents();
    return t;
  }();
  return tree;
}

void BM_BareQtListFilledAndPainted(benchmark::State& state) {
  QTreeWidget* tree = BareList();
  for (auto _ : state) {
    FillBareList(tree);
    tree->viewport()->repaint();
  }
  state.counters["rows"] = double(tree->topLevelItemCount());
}

void BM_BareQtListFilled(benchmark::State& state) {
  QTreeWidget* tree = BareList();
  for (auto _ : state) FillBareList(tree);
}

BENCHMARK(BM_ShowAddressBook)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareQtListFilledAndPainted)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReloadContactList)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareQtListFilled)->Unit(benchmark::kMillisecond)->Iterations(20);

// Keeps each benchmark's mean time per iteration for the closing table.
class Keep : public benchmark::ConsoleReporter {
 public:
  // Runs that failed or made no iterations leave no entry, and main then drops their row. The key
  // is the bare function name, without the iteration suffix of the printed name, so main can look
  // it up as "BM_ShowAddressBook". The base class still prints the usual output.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0)
        ms[r.run_name.function_name] = r.GetAdjustedRealTime();  // in the benchmark's unit, ms
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string dir = MakeInstall();
  if (dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", dir.c_str(), 1);
  // Has to precede the opening of the document and the anchors, which name the database relative
  // to this folder.
  if (chdir(dir.c_str()) != 0) return 1;

  benchmark::Initialize(&argc, argv);
  {
    QApplication app(argc, argv);
    AfxEnableControlContainer();
    SplashWnd::EnableSplashScreen(FALSE);
    CWinApp* pApp = &theApp;  // the planner's application object routes the frame's commands
    auto* tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlovDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(VuskCntlAdBkView));
    g_doc = static_cast<CPlovDoc*>(tmpl->OpenDocumentFile(nullptr));
    // The frame is not returned by OpenDocumentFile; it is read from the application object, and a
    // null document or frame ends the program.
    g_frame = static_cast<CMainFrame*>(pApp->m_pMainWnd);
    if (!g_doc || !g_frame) return 1;
    g_frame->ShowWindow(SW_SHOWNORMAL);
    // The size is settled before any benchmark runs, because BareList copies the list's size once
    // and keeps it.
    g_frame->MoveWindow(0, 0, 1024, 768, TRUE);
    QApplication::processEvents();
    Keep keep;
    benchmark::RunSpecifiedBenchmarks(&keep);
    auto row = [&](const char* what, const char* now, const char* anchor, const char* aim) {
      // Both times are needed for a ratio. If a filter on the command line picks only one of the
      // pair, the row is left out.
      if (!keep.ms.count(now) || !keep.ms.count(anchor)) return;
      benchtable::Row(what, benchtable::Fmt(keep.ms[now], "ms"), benchtable::Fmt(keep.ms[anchor], "ms"),
                      "the rows read with SQLite into a bare Qt tree widget", benchtable::Ratio(keep.ms[now], keep.ms[anchor]),
                      aim);
    };
    std::printf("\n");
    row("address book, 10,000 contacts: hint to painted list", "BM_ShowAddressBook", "BM_BareQtListFilledAndPainted",
        "under 60 ms");
    row("address book, 10,000 contacts: reload alone", "BM_ReloadContactList", "BM_BareQtListFilled", "under 40 ms");
    g_frame->DestroyWindow();
    // Cleared so that the application object keeps no pointer to the frame just destroyed.
    pApp->m_pMainWnd = nullptr;
    delete tmpl;
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
