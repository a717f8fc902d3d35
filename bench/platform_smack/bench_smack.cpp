// Decoding a 640 x 480, 100-frame clip into an 8-bit buffer: frames per second, and how many
// times the clip's own rate (15 frames a second) that is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "smack.h"
#include "tools/smkwrite/smkwrite.h"

namespace {

// Times Smacker decoding on a synthetic clip that is encoded once into a temporary folder. Picture
// makes the pixels, MakeClip writes them and leaves the folder's name in g_dir, and main removes
// that folder after the benchmarks. Opening and closing the clip fall inside the timed loop, so
// the reported rates include their cost.
constexpr int kWidth = 640, kHeight = 480, kFrames = 100;
constexpr double kClipFps = 15.0;

// Moving diagonal bands over most of the picture (changed blocks every frame), a fixed
// backdrop strip (skipped blocks) and 64-colour noise in one corner (full blocks of many
// pixel pairs).
std::vector<std::uint8_t> Picture(int frame) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight);
  // Seeding from the frame number makes the noise differ between frames yet repeat exactly from
  // run to run.
  std::uint32_t s = 12345u + static_cast<std::uint32_t>(frame);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t v;
      if (y < 96) {
        // No frame term here, so the strip is identical in every frame: indices 100 to 107 in
        // bands 16 pixels wide.
        v = static_cast<std::uint8_t>(x / 16 % 8 + 100);
      } else if (x >= 480 && y >= 360) {
        s = s * 1664525u + 1013904223u;
        // The top six bits give 0 to 63, hence indices 128 to 191, apart from the other two
        // regions.
        v = static_cast<std::uint8_t>(128 + (s >> 26));
      } else {
        // Indices 16 to 63. At x = 0, y = 96, frame 0 gives 192 / 12 = 16, index 32; frame 5 gives
        // 217 / 12 = 18, index 34.
        v = static_cast<std::uint8_t>((x + 2 * y + frame * 5) / 12 % 48 + 16);
      }
      px[static_cast<std::size_t>(y) * kWidth + x] = v;
    }
  return px;
}

std::string g_dir;

std::string MakeClip() {
  static std::string path;
  // The library may call the benchmark function several times while choosing an iteration count;
  // only the first call encodes.
  if (!path.empty()) return path;
  g_dir = (std::filesystem::temp_directory_path() / ("plov-bench-smack-" + std::to_string(getpid()))).string();
  const std::string& dir = g_dir;
  std::filesystem::create_directories(dir);
  path = dir + "/clip.smk";
  smkwrite::Clip clip;
  clip.width = kWidth;
  clip.height = kHeight;
  clip.frameRate = smkwrite::FrameRateForFps(kClipFps);
  for (int f = 0; f < kFrames; ++f) {
    smkwrite::Frame fr;
    fr.pixels = Picture(f);
    // The second palette makes decoding meet a palette change halfway through.
    fr.hasPalette = f == 0 || f == 50;
    for (int i = 0; i < 768; ++i) fr.palette6[i] = static_cast<std::uint8_t>((i * 5 + f) % 64);
    clip.frames.push_back(std::move(fr));
  }
  std::string err;
  if (!smkwrite::WriteFile(clip, path, &err)) {
    std::fprintf(stderr, "cannot write the clip: %s\n", err.c_str());
    std::exit(1);
  }
  return path;
}

void BM_DecodeClipInto8BitBuffer(benchmark::State& state) {
  const std::string path = MakeClip();
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kWidth) * kHeight);
  std::int64_t frames = 0;
  for (auto _ : state) {
    Smack* smk = SmackOpen(path.c_str(), 0, 256);
    if (!smk) {
      state.SkipWithError("open failed");
      return;
    }
    // The destination is set once per open, before the first frame is decoded; kWidth is the row
    // pitch.
    SmackToBuffer(smk, 0, 0, kWidth, kHeight, buffer.data(), 0);
    for (int f = 0; f < smk->Frames; ++f) {
      SmackDoFrame(smk);
      SmackNextFrame(smk);
    }
    frames += smk->Frames;
    benchmark::DoNotOptimize(buffer.data());
    SmackClose(smk);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // Decoding 3000 frames in a second would give 3000 / 15 = 200.
  state.counters["x_clip_rate"] =
      benchmark::Counter(static_cast<double>(frames) / kClipFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeClipInto8BitBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // g_dir stays empty if a filter skipped the benchmark. The error_code overload reports a failed
  // removal without throwing.
  if (!g_dir.empty()) std::filesystem::remove_all(g_dir, ec);
  return 0;
}
