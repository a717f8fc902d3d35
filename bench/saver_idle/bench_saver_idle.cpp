// The saver as a user leaves it running: full screen ("/s") on the black TV scene, on an X
// server of its own at 1920 x 1080 with a window manager when one is installed; the installed
// saver when bench/run installed the programs (PLOV_BENCH_INSTALL), else the build's. Beside it, in
// the same run and in interleaved rounds, the desktop's own 2D saver hacks greynetic and qix
// drawing on the root window, and a bare Qt program (Qt Widgets alone) showing a black
// full-screen window. Counted for each: CPU milliseconds per second of the program's threads
// (/proc/PID/task/*/schedstat), of the X server over the same time, and resident memory.
//
//   --rounds=N    rounds wanted (12); fewer when they would not fit in the time below
//   --budget=S    seconds the rounds may take together (120)
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/support/bench_table.h"
#include "bench/support/bench_x.h"
#include "win_settings.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kWarmUp = 1.2, kMeasure = 1.0;  // seconds of each run
constexpr char kHacks[] = "/usr/libexec/xscreensaver/";

int g_rounds = 12;
double g_budget = 120;
std::string g_dir;
benchx::XServer g_x;
using benchx::RssKb;
using benchx::Spawn;
using benchx::Stop;
using benchx::TaskCpuNs;

bool Alive(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The saver's settings in a registry file of this run: its folder and the black TV scene.
void Settings(const std::string& dir) {
  const std::string key = std::string("Software\\Kaldrune\\") + "Telvo's Vrel, Dun Vize Dureraz";
  HKEY k = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  RegSetValueExA(k, "DIR", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()), static_cast<DWORD>(dir.size() + 1));
  RegSetValueExA(k, "Screen Saver", 0, REG_SZ, reinterpret_cast<const BYTE*>("C"), 2);
  RegCloseKey(k);
}

struct Program {
  Program(std::string n, std::vector<std::string> a, std::vector<std::string> e)
      : name(std::move(n)), argv(std::move(a)), env(std::move(e)) {}
  std::string name;
  std::vector<std::string> argv, env;
  std::vector<double> cpu, xCpu, rssMb;  // one per round that ran
  int failed = 0;
};

// One run: started, left to settle, then measured while it shows what it shows.
void RunOnce(Program& p) {
  const pid_t pid = Spawn(p.argv, p.env);
  if (!pid) {
    ++p.failed;
    return;
  }
  Sleep(kWarmUp);
  const double c0 = TaskCpuNs(pid), x0 = TaskCpuNs(g_x.pid());
  const auto t0 = Clock::now();
  Sleep(kMeasure);
  const double c1 = TaskCpuNs(pid), x1 = TaskCpuNs(g_x.pid()), rss = RssKb(pid);
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  const bool alive = Alive(pid);
  Stop(pid);
  if (!alive || c0 < 0 || c1 < 0 || rss < 0) {
    ++p.failed;
    return;
  }
  p.cpu.push_back((c1 - c0) / 1e6 / s);
  p.xCpu.push_back((x1 - x0) / 1e6 / s);
  p.rssMb.push_back(rss / 1024.0);
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Figure(double v, const char* unit, int digits) { return v < 0 ? "-" : benchtable::Fmt(v, unit, digits); }

void BlackSceneIdle(benchmark::State& state) {
  if (!g_x.pid() && !g_x.Start()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  // The installed saver where bench/run installed the programs, else the one of the build.
  const char* installed = std::getenv("PLOV_BENCH_INSTALL");
  std::string saverExe = PLOV_TELVOSS, saverDir = g_dir;
  if (installed && access((std::string(installed) + "/TelvoSS").c_str(), X_OK) == 0) {
    saverExe = std::string(installed) + "/TelvoSS";
    saverDir = installed;
  }
  Settings(saverDir);
  const std::string display = "DISPLAY=" + g_x.display();
  std::vector<Program> programs = {
      {"TelvoSS /s (TV scene)", {saverExe, "/s"},
       {display, "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy", "PLOV_REGISTRY=" + g_dir + "/registry.txt"}},
      {"greynetic -root", {std::string(kHacks) + "greynetic", "-root"}, {display}},
      {"qix -root", {std::string(kHacks) + "qix", "-root"}, {display}},
      {"bare Qt black window", {PLOV_BARE_QT}, {display, "QT_QPA_PLATFORM=xcb"}},
  };
  for (Program& p : programs)
    if (access(p.argv[0].c_str(), X_OK) != 0) {
      std::fprintf(stderr, "%s: not installed (Debian's xscreensaver-data-extra has the hacks)\n", p.argv[0].c_str());
      p.failed = -1;
    }
  int present = 0;
  for (const Program& p : programs) present += p.failed == 0;
  const double perRound = present * (kWarmUp + kMeasure + 0.3);
  const int rounds = std::max(1, std::min(g_rounds, static_cast<int>(g_budget / perRound)));

  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r)
      for (size_t i = 0; i < programs.size(); ++i) {
        Program& p = programs[(i + r) % programs.size()];  // each takes each place in turn
        if (p.failed >= 0) RunOnce(p);
      }
  }
  Program &saver = programs[0], &grey = programs[1], &qix = programs[2], &bare = programs[3];
  if (saver.cpu.empty()) {
    state.SkipWithError("the saver did not run");
    return;
  }
  std::printf("\n  %d rounds on %s, %.1f s settling and %.1f s measured per run; the saver: %s\n", rounds,
              g_x.display().c_str(), kWarmUp, kMeasure, saverExe.c_str());
  std::printf("  %-26s %14s %16s %12s %s\n", "program (median)", "CPU ms/s", "X server ms/s", "RSS MB", "runs failed");
  for (Program& p : programs) {
    std::printf("  %-26s %14.2f %16.2f %12.1f %d\n", p.name.c_str(), Median(p.cpu), Median(p.xCpu), Median(p.rssMb),
                std::max(p.failed, 0));
    std::string key = p.name.substr(0, p.name.find(' '));
    state.counters[key + "_cpu_ms_per_s"] = Median(p.cpu);
    state.counters[key + "_rss_mb"] = Median(p.rssMb);
  }
  std::vector<double> hacks = grey.cpu;
  hacks.insert(hacks.end(), qix.cpu.begin(), qix.cpu.end());
  const double cpu = Median(saver.cpu), hackCpu = Median(hacks);
  const double rss = Median(saver.rssMb), bareRss = Median(bare.rssMb);
  benchtable::Row("saver showing a black scene: CPU", Figure(cpu, "ms/s", 2), Figure(hackCpu, "ms/s", 1),
                  "greynetic and qix, the desktop's 2D saver hacks (median of both)", benchtable::Ratio(cpu, hackCpu),
                  "under 1 ms/s");
  const std::string hackRss = "bare Qt black window; greynetic " + Figure(Median(grey.rssMb), "MB", 1) + ", qix " +
                              Figure(Median(qix.rssMb), "MB", 1);
  benchtable::Row("saver showing a black scene: memory", Figure(rss, "MB", 1), Figure(bareRss, "MB", 1), hackRss,
                  benchtable::Ratio(rss, bareRss), "at most 1.5 x bare Qt");
}
BENCHMARK(BlackSceneIdle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Takes this program's own options out of the command line.
void ReadOptions(int* argc, char** argv) {
  int out = 1;
  for (int i = 1; i < *argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--rounds=", 0) == 0)
      g_rounds = std::max(1, std::atoi(a.c_str() + 9));
    else if (a.rfind("--budget=", 0) == 0)
      g_budget = std::max(1.0, std::atof(a.c_str() + 9));
    else
      argv[out++] = argv[i];
  }
  *argc = out;
}

}  // namespace

int main(int argc, char** argv) {
  ReadOptions(&argc, argv);
  g_dir = (fs::temp_directory_path() / ("plov-bench-saver-idle-" + std::to_string(getpid()))).string();
  fs::create_directories(g_dir);
  setenv("PLOV_REGISTRY", (g_dir + "/registry.txt").c_str(), 1);
  WinSettingsReload();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_x.StopAll();
  std::error_code ec;
  fs::remove_all(g_dir, ec);
  return 0;
}
