// The contact search over 10,000 contacts: one keystroke in the search text, from the key to the
// repainted result list. Two texts: one that nearly every contact holds (the list fills with
// them all) and one that almost no one does (every column of every contact is tested). The
// reference, measured in the same run, is the bare walk of the contacts recordset that every
// search makes.
//
// The dialog runs modeless over the planner's document in a throw-away installation.
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/dialogs/AdrsSrchDilg.h"
#include "planner/res/resource.h"
#include "win_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kContacts = 10000;

std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_search_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) != SQLITE_OK) return "";
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO [Address] ([First Name], [Last Name], [Address], [Default EMail], [Phone], [EMail], "
                     "[Summary], [Street Address], [State Name], [City Name], [Zip Code], [Apartment Number], "
                     "[Position], [Organization], [Middle Name], [Beeper], [Cellular], [Work]) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  static const char* const kCities[] = {"Springfield", "Köln", "Zürich", "Shelbyville", "Łódź", "Capital City"};
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < kContacts; ++i) {
    char v[18][96];
    const char* city = kCities[next() % 6];
    std::snprintf(v[0], 96, "First%u", next() % 5000);
    std::snprintf(v[1], 96, "Last%05u", next() % 100000);
    std::snprintf(v[2], 96, "%u Elm St   Apt %u,  %s,  IL  62704", next() % 999, i % 50, city);
    std::snprintf(v[3], 96, "someone%d@example.org", i);
    std::snprintf(v[4], 96, "(555) %03u-%04u", next() % 1000, next() % 10000);
    std::snprintf(v[5], 96, "someone%d@example.org%%other%d@example.net%%", i, i);
    std::snprintf(v[6], 96, "Met at the %s fair in %u; owes me %u dollars", city, 1990 + next() % 30, next() % 100);
    std::snprintf(v[7], 96, "%u Elm St", next() % 999);
    std::snprintf(v[8], 96, "IL");
    std::snprintf(v[9], 96, "%s", city);
    std::snprintf(v[10], 96, "%05u", next() % 100000);
    std::snprintf(v[11], 96, "Apt %u", i % 50);
    std::snprintf(v[12], 96, "Manager");
    std::snprintf(v[13], 96, "Acme Widgets %u", next() % 200);
    std::snprintf(v[14], 96, "M");
    std::snprintf(v[15], 96, "(555) %03u-%04u", next() % 1000, next() % 10000);
    std::snprintf(v[16], 96, "(555) %03u-%04u", next() % 1000, next() % 10000);
    std::snprintf(v[17], 96, "(555) %03u-%04u", next() % 1000, next() % 10000);
    for (int c = 0; c < 18; ++c) sqlite3_bind_text(st, c + 1, v[c], -1, SQLITE_TRANSIENT);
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

void Pump() {
  MSG m;
  while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageA(&m);
  }
}

// A key press and release as the keyboard gives them to the widget with the focus.
void Key(HWND hwnd, char c) {
  QWidget* w = WinWidget(hwnd);
  QWidget* f = w ? w->focusWidget() : nullptr;
  QWidget* target = f && (f == w || w->isAncestorOf(f)) ? f : w;
  int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : c >= '0' && c <= '9' ? Qt::Key_0 + (c - '0') : 0;
  QString text(QChar::fromLatin1(c));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

CPlovDoc* g_doc = nullptr;
AdrsSrchDilg* g_dlg = nullptr;

// The search text is set to `before`, then the key is timed: the keystroke, the search it
// starts and the repaint of the list.
void TypeOneKey(benchmark::State& state, const char* before, char key) {
  HWND edit = g_dlg->m_SrchEdit.m_hWnd;
  HWND list = g_dlg->m_ResultList.m_hWnd;
  PaintCount count(WinWidget(list));
  long rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::SetWindowTextA(edit, before);
    int n = ::GetWindowTextLengthA(edit);
    ::SendMessageA(edit, EM_SETSEL, WPARAM(n), LPARAM(n));
    Pump();
    ::UpdateWindow(list);
    QApplication::processEvents();
    int paintsBefore = count.paints;
    state.ResumeTiming();
    Key(edit, key);
    Pump();
    ::UpdateWindow(list);
    if (count.paints == paintsBefore) WinWidget(list)->repaint();
    state.PauseTiming();
    rows = g_dlg->m_ResultList.GetProp77();
    state.ResumeTiming();
  }
  char typed[64];
  ::GetWindowTextA(edit, typed, sizeof typed);
  if (std::string(typed) != std::string(before) + key) state.SkipWithError("the key did not reach the search text");
  state.counters["rows"] = double(rows);
}

void BM_KeystrokeListingNearlyEveryone(benchmark::State& state) { TypeOneKey(state, "", 'e'); }
void BM_KeystrokeListingAlmostNoOne(benchmark::State& state) { TypeOneKey(state, "last0001", '2'); }

// What every search costs at least: the walk over the contacts recordset.
void BM_RecordsetWalkReference(benchmark::State& state) {
  AdrsRcrd_Set& rs = g_doc->m_AdrsRcrdSet;
  long n = 0;
  for (auto _ : state) {
    n = 0;
    rs.MoveFirst();
    while (!rs.IsEOF()) {
      benchmark::DoNotOptimize(rs.m_First_Name.GetLength());
      ++n;
      rs.MoveNext();
    }
  }
  state.counters["rows"] = double(n);
}

BENCHMARK(BM_RecordsetWalkReference)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeystrokeListingNearlyEveryone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeystrokeListingAlmostNoOne)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string dir = MakeInstall();
  if (dir.empty()) return 1;
  setenv("PLOV_REGISTRY", (dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", dir.c_str(), 1);
  if (chdir(dir.c_str()) != 0) return 1;

  benchmark::Initialize(&argc, argv);
  {
    QApplication app(argc, argv);
    AfxEnableControlContainer();
    SndInit(22050, 8, 0, 13, 650, 2.5f, 0);
    g_doc = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    g_dlg = new AdrsSrchDilg;
    g_dlg->AdrsSrchDilgPassDocu(nullptr, g_doc);
    if (!g_dlg->Create(IDD_ADRS_SRCH_DILG)) return 1;
    g_dlg->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    g_dlg->DestroyWindow();
    delete g_dlg;
    delete g_doc;
    SndShutdown();
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
