// Process start of the planner against a bare Qt program (start_child_bare, linking Qt alone),
// both on an X server of their own at 1920 x 1080 (Xvfb, with openbox when it is installed), in
// interleaved rounds: to the password gate mapped (the bare window mapped), to the first painted
// page behind a remembered password with the splash dismissed by a key (the bare window
// painted), the resident memory there, and CPU time and wake-ups per second while idle on the
// page. The planner runs in a throw-away copy of the installation named by PLOV_BENCH_INSTALL
// (bench/run installs one), so it paints the installed pictures.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_table.h"
#include "bench/support/bench_x.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string g_dir;      // this program's folder, holding the children
std::string g_install;  // the throw-away installation
benchx::XServer g_x;

double ResidentMB(pid_t pid) { return benchx::RssKb(pid) / 1024; }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A copy of the installation: the programs' folders linked, the database copied with its
// password set and remembered, a registry of its own.
bool MakeInstall(const std::string& from) {
  char tmpl[] = "/tmp/plov_bench_start_XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  g_install = tmpl;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(from, ec)) {
    std::string name = e.path().filename().string();
    if (name == "Baks" || name == "Dbas" || name == "platform.ini") continue;
    fs::create_symlink(e.path(), g_install + "/" + name, ec);
  }
  fs::create_directories(g_install + "/Baks");
  fs::create_directories(g_install + "/Dbas");
  fs::copy_file(from + "/Baks/Telvo.Tlx", g_install + "/Baks/Telvo.Tlx", ec);
  if (ec) return false;
  sqlite3* db = nullptr;
  bool ok = sqlite3_open((g_install + "/Baks/Telvo.Tlx").c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "UPDATE [Password] SET [PassWord] = 'remembered', [Password Set] = 1, "
                         "[Remember Password] = 1",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  setenv("PLOV_REGISTRY", (g_install + "/registry.txt").c_str(), 1);
  setenv("PLOV_DRIVE_ROOT", g_install.c_str(), 1);
  setenv("PLOV_DRIVE_C", (g_install + "/C").c_str(), 1);
  setenv("PLOV_DRIVE_E", (g_install + "/CD").c_str(), 1);
  return ok && chdir(g_install.c_str()) == 0;
}

// A started child and the lines it has said, with when.
struct Child {
  pid_t pid = -1;
  int fd = -1;
  Clock::time_point t0;
  std::string pending;
  std::map<std::string, double> said;  // line -> seconds since the spawn

  bool Start(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    t0 = Clock::now();
    pid = benchx::Spawn(args, {}, fds[1]);
    close(fds[1]);
    fd = fds[0];
    return pid > 0;
  }
  // Waits for the line; its time since the spawn, or -1.
  double Wait(const std::string& line, double timeout = 30) {
    auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    while (!said.count(line)) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left <= 0) return -1;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buf[256];
      ssize_t n = read(fd, buf, sizeof buf);
      Clock::time_point now = Clock::now();
      if (n <= 0) return -1;
      pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        said[pending.substr(0, nl)] = Seconds(now - t0);
        pending.erase(0, nl + 1);
      }
    }
    return said[line];
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
  }
};

std::vector<std::string> BareArgs() { return {g_dir + "/start_child_bare"}; }
std::vector<std::string> PlovArgs() { return {g_dir + "/start_child_plov", "/cd=E:\\"}; }

// CPU time (ns, from the scheduler's own account) and times each thread was switched out,
// summed over the process's threads.
struct Usage {
  double cpuNs = 0;
  double switches = 0;
};

Usage Used(pid_t pid) {
  Usage u;
  std::string base = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(base.c_str());
  if (!d) return u;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream sched(base + "/" + e->d_name + "/schedstat");
    double ns = 0;
    if (sched >> ns) u.cpuNs += ns;
    std::ifstream status(base + "/" + e->d_name + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        u.switches += std::atof(line.substr(line.find(':') + 1).c_str());
    }
  }
  closedir(d);
  return u;
}

// One start of each, the order alternating between rounds.
template <class F>
void Interleaved(int round, F&& each) {
  if (round % 2 == 0) {
    each(false);
    each(true);
  } else {
    each(true);
    each(false);
  }
}

struct Figures {
  std::vector<double> gate, bareMapped, page, barePainted, rss, bareRss;
  std::vector<double> idleCpu, idleWake, bareIdleCpu, bareIdleWake;
};
Figures g_fig;

void Fail(benchmark::State& state, const char* what) { state.SkipWithError(what); }

void BM_StartToGateMapped(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    bool ok = true;
    double plov = 0;
    Interleaved(round++, [&](bool planner) {
      Child c;
      if (!c.Start(planner ? PlovArgs() : BareArgs())) {
        ok = false;
        return;
      }
      double t = c.Wait("mapped");
      if (t < 0) ok = false;
      (planner ? g_fig.gate : g_fig.bareMapped).push_back(t * 1000);
      if (planner) plov = t;
    });
    if (!ok) return Fail(state, "a child did not map its window");
    state.SetIterationTime(plov);
  }
  state.counters["bare_ms"] = Median(g_fig.bareMapped);
  state.counters["ratio"] = Median(g_fig.gate) / Median(g_fig.bareMapped);
}

void BM_StartToFirstPage(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    bool ok = true;
    double plov = 0;
    Interleaved(round++, [&](bool planner) {
      Child c;
      if (!c.Start(planner ? PlovArgs() : BareArgs())) {
        ok = false;
        return;
      }
      double t = c.Wait("painted");
      if (t < 0) {
        ok = false;
        return;
      }
      double rss = ResidentMB(c.pid);
      (planner ? g_fig.page : g_fig.barePainted).push_back(t * 1000);
      (planner ? g_fig.rss : g_fig.bareRss).push_back(rss);
      if (planner) plov = t;
    });
    if (!ok) return Fail(state, "a child did not paint");
    state.SetIterationTime(plov);
  }
  state.counters["bare_ms"] = Median(g_fig.barePainted);
  state.counters["ratio"] = Median(g_fig.page) / Median(g_fig.barePainted);
  state.counters["rss_MB"] = Median(g_fig.rss);
  state.counters["bare_rss_MB"] = Median(g_fig.bareRss);
}

// Idle: from a settling time after the first page (longer than the sound's own sleep) over a
// measuring window.
constexpr double kSettle = 6.0, kWindow = 5.0;

void BM_IdleOnPage(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    bool ok = true;
    Interleaved(round++, [&](bool planner) {
      Child c;
      if (!c.Start(planner ? PlovArgs() : BareArgs()) || c.Wait("painted") < 0) {
        ok = false;
        return;
      }
      std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
      Usage a = Used(c.pid);
      auto t0 = Clock::now();
      std::this_thread::sleep_for(std::chrono::duration<double>(kWindow));
      Usage b = Used(c.pid);
      double s = Seconds(Clock::now() - t0);
      (planner ? g_fig.idleCpu : g_fig.bareIdleCpu).push_back((b.cpuNs - a.cpuNs) / 1e6 / s);
      (planner ? g_fig.idleWake : g_fig.bareIdleWake).push_back((b.switches - a.switches) / s);
    });
    if (!ok) return Fail(state, "a child did not paint");
    state.SetIterationTime(kWindow);
  }
  state.counters["cpu_ms_per_s"] = Median(g_fig.idleCpu);
  state.counters["wakeups_per_s"] = Median(g_fig.idleWake);
  state.counters["bare_cpu_ms_per_s"] = Median(g_fig.bareIdleCpu);
  state.counters["bare_wakeups_per_s"] = Median(g_fig.bareIdleWake);
}

BENCHMARK(BM_StartToGateMapped)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstPage)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleOnPage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

std::string Range(const std::vector<double>& v, const char* unit, int digits = 1) {
  if (v.empty()) return "-";
  char buf[96];
  auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  std::snprintf(buf, sizeof buf, "%.*f %s (%.*f-%.*f)", digits, Median(v), unit, digits, *lo, digits, *hi);
  return buf;
}

void Row(const char* what, const std::vector<double>& plov, const std::vector<double>& bare, const char* unit,
         const char* aim, int digits = 1) {
  if (plov.empty() || bare.empty()) return;
  std::printf("  %-44s planner %-24s bare Qt %s\n", what, Range(plov, unit, digits).c_str(),
              Range(bare, unit, digits).c_str());
  benchtable::Row(what, benchtable::Fmt(Median(plov), unit, digits), benchtable::Fmt(Median(bare), unit, digits),
                  "a bare Qt program, one 952 x 666 QWidget", benchtable::Ratio(Median(plov), Median(bare)), aim);
}

void Summary() {
  std::printf("\nmedians (min-max) of the rounds above\n");
  Row("process start to the password gate mapped", g_fig.gate, g_fig.bareMapped, "ms", "at most 1.5 x bare");
  Row("process start to the first painted page", g_fig.page, g_fig.barePainted, "ms", "at most 2.5 x bare");
  Row("resident memory at the first page", g_fig.rss, g_fig.bareRss, "MB", "at most 2 x bare");
  Row("planner idle on a page: CPU", g_fig.idleCpu, g_fig.bareIdleCpu, "ms/s", "under 0.5 ms/s", 2);
  Row("planner idle on a page: wake-ups", g_fig.idleWake, g_fig.bareIdleWake, "/s", "under 2/s", 1);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  g_dir = fs::canonical("/proc/self/exe").parent_path().string();
  const char* from = std::getenv("PLOV_BENCH_INSTALL");
  if (!from || !fs::exists(std::string(from) + "/Baks/Telvo.Tlx")) {
    std::fprintf(stderr, "PLOV_BENCH_INSTALL must name an installation folder (bench/run makes one)\n");
    return 1;
  }
  if (!MakeInstall(from)) {
    std::fprintf(stderr, "cannot make the benchmark's installation\n");
    return 1;
  }
  if (!g_x.Start()) {
    std::fprintf(stderr, "cannot start Xvfb\n");
    return 1;
  }
  setenv("DISPLAY", g_x.display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  g_x.StopAll();
  std::error_code ec;
  fs::remove_all(g_install, ec);
  return 0;
}
