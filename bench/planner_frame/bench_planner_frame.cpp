// The planner's frame: one page switch (the hint to the repainted page), and the process start
// to the first painted page (the gate passed by a remembered password, the splash dismissed by
// a key) against a bare Qt window of 952 x 666 started the same way.
//
// The program runs in a throw-away installation folder. The start measurements launch this
// program again as a child ("--child-plov" or "--child-bare"), which writes one line when its
// page is painted and quits at once.
#include <afxext.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "planner/views/TCaldView.h"
#include "win_qt.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An installation: the starter database whose password is set and remembered.
std::string MakeInstall() {
  char tmpl[] = "/tmp/plov_bench_frame_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  std::string dir = tmpl;
  fs::create_directories(dir + "/Baks");
  fs::create_directories(dir + "/Dbas");
  fs::copy_file(PLOV_STARTER_DB, dir + "/Baks/Telvo.Tlx");
  std::FILE* j = std::fopen((dir + "/Baks/Telvo.jrn").c_str(), "wb");
  if (j) std::fclose(j);
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/Baks/Telvo.Tlx").c_str(), &db) == SQLITE_OK)
    sqlite3_exec(db, "UPDATE [Password] SET [PassWord] = 'remembered', [Password Set] = 1, [Remember Password] = 1",
                 nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return dir;
}

void UseInstall(const std::string& dir) {
  setenv("PLOV_REGISTRY", (dir + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", dir.c_str(), 1);
  if (chdir(dir.c_str()) != 0) std::perror("chdir");
}

CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd); }

// Answers the gate with Enter, takes the splash away with a key and says when the calendar page
// has been painted with the splash gone.
class StartDriver : public QObject {
 public:
  explicit StartDriver(std::function<void()> ready) : ready_(std::move(ready)) {
    qApp->installEventFilter(this);
    tick_.setInterval(2);
    QObject::connect(&tick_, &QTimer::timeout, [this] { Step(); });
    tick_.start();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !painted_ && Frame()) {
      CWnd* page = Frame()->m_wndSplitCols.m_hWnd ? Frame()->m_wndSplitCols.GetPane(0, 1) : nullptr;
      auto* w = qobject_cast<QWidget*>(o);
      if (page && w && WinFromWidget(w) == page->m_hWnd && Frame()->IsWindowVisible()) painted_ = true;
    }
    return false;
  }

 private:
  void Step() {
    if (done_) return;
    if (!gateAnswered_) {
      HWND gate = ::FindWindowA(WC_DIALOG, "Telvo's Vrel, Dun Vize Dureraz");
      if (gate && ::IsWindowVisible(gate)) {
        HWND focus = ::GetFocus();
        HWND to = focus ? focus : gate;
        ::PostMessageA(to, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageA(to, WM_KEYUP, VK_RETURN, 0xC0000001);
        gateAnswered_ = true;
      }
      return;
    }
    if (!keySent_) {
      if (SplashWnd::c_pSplashWnd && Frame() && Frame()->IsWindowVisible()) {
        HWND focus = ::GetFocus();
        ::PostMessageA(focus ? focus : Frame()->m_hWnd, WM_KEYDOWN, VK_SPACE, 1);
        keySent_ = true;
      }
      return;
    }
    if (SplashWnd::c_pSplashWnd || !painted_) return;
    done_ = true;
    tick_.stop();
    ready_();
  }

  std::function<void()> ready_;
  QTimer tick_;
  bool gateAnswered_ = false, keySent_ = false, painted_ = false, done_ = false;
};

int RunPlanner() {
  static char prog[] = "Plov", cd[] = "/cd=E:\\";
  static char* argv[] = {prog, cd, nullptr};
  CWinApp* pApp = &theApp;  // the application object of the planner's library
  (void)pApp;
  return AfxWinMain(2, argv);
}

void Announce() {
  const char line[] = "painted\n";
  if (write(1, line, sizeof line - 1) < 0) _exit(2);
  _exit(0);
}

int ChildPlov(int argc, char** argv) {
  UseInstall(argv[2]);
  QApplication app(argc, argv);
  StartDriver driver(Announce);
  return RunPlanner();
}

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* w) : w_(w) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && e->type() == QEvent::Paint) QTimer::singleShot(0, Announce);
    return false;
  }

 private:
  QWidget* w_;
};

int ChildBare(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.resize(952, 666);
  FirstPaint first(&w);
  w.show();
  return app.exec();
}

// One child start: from the spawn to its line; -1 when it failed.
std::string g_self;
std::string g_install;

double StartChild(const char* mode) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> args = {const_cast<char*>(g_self.c_str()), const_cast<char*>(mode),
                             const_cast<char*>(g_install.c_str()), nullptr};
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  char buf[64];
  ssize_t n = read(fds[0], buf, sizeof buf);
  auto t1 = std::chrono::steady_clock::now();
  close(fds[0]);
  kill(pid, SIGKILL);  // it quits by itself; this is for one that hangs
  int status = 0;
  waitpid(pid, &status, 0);
  if (n <= 0) return -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

std::vector<double> g_bare, g_plov;

void BM_StartBareQtWindow(benchmark::State& state) {
  for (auto _ : state) {
    double s = StartChild("--child-bare");
    if (s < 0) {
      state.SkipWithError("the bare window did not start");
      return;
    }
    g_bare.push_back(s);
    state.SetIterationTime(s);
  }
}

void BM_StartPlannerToFirstPaintedPage(benchmark::State& state) {
  for (auto _ : state) {
    double s = StartChild("--child-plov");
    if (s < 0) {
      state.SkipWithError("the planner did not start");
      return;
    }
    g_plov.push_back(s);
    state.SetIterationTime(s);
  }
  if (!g_bare.empty() && !g_plov.empty()) {
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    state.counters["ratio_to_bare_qt"] = median(g_plov) / median(g_bare);
  }
}

// One page switch: the hint to every view, then the frame painted as it now is.
void BM_PageSwitch(benchmark::State& state) {
  CMainFrame* frame = Frame();
  CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
  if (!doc) {
    state.SkipWithError("no planner");
    return;
  }
  const LPARAM hints[] = {2, 3, 4, 1};
  size_t i = 0;
  for (auto _ : state) {
    doc->UpdateAllViews(nullptr, hints[i++ % 4], nullptr);
    frame->UpdateWindow();
  }
}

BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBareQtWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartPlannerToFirstPaintedPage)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child-plov") == 0) return ChildPlov(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--child-bare") == 0) return ChildBare(argc, argv);

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  g_self = fs::canonical("/proc/self/exe").string();
  g_install = MakeInstall();
  if (g_install.empty()) return 1;
  UseInstall(g_install);

  benchmark::Initialize(&argc, argv);
  int rc = 0;
  {
    QApplication app(argc, argv);
    StartDriver driver([] {
      benchmark::RunSpecifiedBenchmarks();
      if (CWnd* pMain = theApp.m_pMainWnd) pMain->PostMessage(WM_COMMAND, ID_APP_EXIT);
    });
    rc = RunPlanner();
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(g_install, ec);
  return rc;
}
