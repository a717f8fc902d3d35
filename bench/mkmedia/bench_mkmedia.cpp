// Drawing the whole placeholder set: time per run, and what the set takes on disk.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/mkmedia/src/media.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR counts only when it is set and not empty; otherwise the folder goes under /tmp. mkdtemp
// overwrites the six X's in place, so templ then holds the real path. An empty result means
// failure, which the benchmark reports as skipped.
std::string TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/plov-bench-media-XXXXXX";
  if (!mkdtemp(templ.data())) return "";
  return templ;
}

void BM_GenerateWholeSet(benchmark::State& state) {
  const std::string root = TempDir();
  if (root.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    // The last run's files go while the clock is stopped, so deleting is never timed. With an
    // error_code the call does not throw.
    fs::remove_all(root + "/out", ec);
    state.ResumeTiming();
    if (!mkmedia::GenerateAll(root + "/out", PLOV_STARTER_SQL, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  // Size on disk (allocated blocks) and the files' own bytes.
  double disk = 0, bytes = 0, files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root + "/out")) {
    if (!e.is_regular_file()) continue;
    struct stat st {};
    // st_blocks counts units of 512 bytes: a 100-byte file held in 8 of them adds 4096 to disk but
    // 100 to bytes.
    if (stat(e.path().c_str(), &st) == 0) disk += static_cast<double>(st.st_blocks) * 512;
    bytes += static_cast<double>(e.file_size());
    files += 1;
  }
  state.counters["disk_MB"] = disk / (1024 * 1024);
  state.counters["bytes_MB"] = bytes / (1024 * 1024);
  state.counters["files"] = files;
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_GenerateWholeSet)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication, whose constructor picks the platform; a caller's own choice
  // is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
