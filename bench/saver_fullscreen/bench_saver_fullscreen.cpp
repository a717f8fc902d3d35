// The saver as a user runs it: full screen on an X server of 1920 x 1080 (an Xvfb of its own)
// at the default 12 frames a second for 30 seconds, each scene in turn, and beside it an idle
// black Qt window of the same size. Counted: CPU milliseconds per second of the program, and of
// the program and the X server together (the server draws what the program sends).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_x.h"
#include "win_settings.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSeconds = 30, kWarmUp = 5;

std::string g_self, g_dir;
// An X server of its own, without a window manager: the saver covers the screen by itself.
benchx::XServer g_x;
using benchx::Spawn;
using benchx::Stop;

// CPU time of a process so far, in milliseconds.
double CpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The saver's settings in a registry file of this run: the media's folder and the scene.
void Settings(char letter) {
  const std::string key = std::string("Software\\Kaldrune\\") + "Telvo's Vrel, Dun Vize Dureraz";
  HKEY k = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  const std::string dir = PLOV_MEDIA_DIR, scene(1, letter);
  RegSetValueExA(k, "DIR", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()), static_cast<DWORD>(dir.size() + 1));
  RegSetValueExA(k, "Screen Saver", 0, REG_SZ, reinterpret_cast<const BYTE*>(scene.c_str()), 2);
  RegCloseKey(k);
}

void Measure(benchmark::State& state, const std::vector<std::string>& program) {
  if (!g_x.pid() && !g_x.Start(false)) {
    state.SkipWithError("no Xvfb");
    return;
  }
  for (auto _ : state) {
    const pid_t pid = Spawn(program, {"DISPLAY=" + g_x.display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                                      "PLOV_REGISTRY=" + g_dir + "/registry.txt", "ASAN_OPTIONS=detect_leaks=0"});
    if (!pid) {
      state.SkipWithError("cannot start the program");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(kWarmUp));
    const double p0 = CpuMs(pid), x0 = CpuMs(g_x.pid());
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const double p1 = CpuMs(pid), x1 = CpuMs(g_x.pid());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
    Stop(pid);
    if (!alive || p0 < 0 || p1 < 0) {
      state.SkipWithError("the program ended early");
      return;
    }
    state.counters["cpu_ms_per_s"] = (p1 - p0) / s;
    state.counters["with_x_cpu_ms_per_s"] = (p1 - p0 + x1 - x0) / s;
  }
}

void FullScreenScene(benchmark::State& state, char letter) {
  Settings(letter);
  Measure(state, {PLOV_TELVOSS, "/s"});
}
BENCHMARK_CAPTURE(FullScreenScene, paint_ball, 'A')->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(FullScreenScene, school, 'B')->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void IdleBlackWindow(benchmark::State& state) {
  Measure(state, {g_self, "--black-window", std::to_string(kWarmUp + kSeconds + 5)});
}
BENCHMARK(IdleBlackWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The reference: a bare Qt window of the screen's size, black, doing nothing.
int BlackWindow(int argc, char** argv, int seconds) {
  QApplication app(argc, argv);
  QWidget w;
  QPalette p = w.palette();
  p.setColor(QPalette::Window, Qt::black);
  w.setPalette(p);
  w.setAutoFillBackground(true);
  w.showFullScreen();
  QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--black-window") return BlackWindow(argc, argv, std::atoi(argv[2]));
  g_self = fs::canonical("/proc/self/exe").string();
  g_dir = (fs::temp_directory_path() / ("plov-bench-fullscreen-" + std::to_string(getpid()))).string();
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
