// The sound engine's figures: how soon a sound is heard after SndPlay, with the device awake and
// asleep (after a quiet spell it is closed, and SndPlay opens it again), against a bare SDL
// device opened to its first callback in the same run; and how many effect cues a second the
// engine takes. Runs on SDL's disk driver (which never sleeps) or its dummy driver, in a
// temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/sound/engine_sound.h"

#include "bench/support/bench_table.h"

namespace {

using Clock = std::chrono::steady_clock;

// 8-bit mono PCM WAV: a square wave at full swing from its first sample.
std::vector<std::uint8_t> ClickWav(int rate, int ms) {
  const std::uint32_t n = static_cast<std::uint32_t>(rate) * ms / 1000;
  std::vector<std::uint8_t> b;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back((v >> (8 * i)) & 0xff);
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  put(36 + n, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate, 4);
  put(1, 2);
  put(8, 2);
  tag("data");
  put(n, 4);
  for (std::uint32_t i = 0; i < n; ++i) b.push_back((i / 25) % 2 ? 28 : 228);
  return b;
}

// A working folder of its own with the effect files, and the engine started as the planner
// starts it.
class Session {
 public:
  explicit Session(const char* driver = "disk") {
    std::string tmpl = (std::filesystem::temp_directory_path() / "plov_bench_XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("Audio");
    auto write = [](const char* name, const std::vector<std::uint8_t>& b) {
      std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    };
    write("Audio/SFEX0011.Wav", ClickWav(22050, 20));
    write("Audio/SFEX0012.Wav", ClickWav(22050, 2000));
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ + "/out.raw").c_str(), 1);
    ok_ = SndInit(22050, 8, 0, 13, 650, 2.5f, 0) == 0;
  }
  ~Session() {
    SndShutdown();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  bool ok() const { return ok_; }
  std::uintmax_t heardBytes() const { return std::filesystem::file_size(dir_ + "/out.raw"); }
  std::string out() const { return dir_ + "/out.raw"; }

 private:
  std::string dir_;
  std::filesystem::path old_;
  bool ok_ = false;
};

void EndAll() {
  for (int i = 0; i < pSS->m_nSamples; ++i) AIL_end_sample(pSS->m_pSamples[i]);
}

// From SndPlay until the mixer has handed the device the buffer that holds the sound's first
// sample (the sound starts at full swing, so that is the first non-silent output sample).
double PlayToDevice() {
  HSAMPLE h = pSS->m_pSamples[0];  // the first free handle is the one SndPlay takes
  auto t0 = Clock::now();
  if (SndPlay(11) != 0) return -1;
  // Mixed once the position moves, or the click (shorter than a buffer) is already over.
  S32 at = 0;
  auto t1 = t0;
  while (at == 0 && AIL_sample_status(h) == SMP_PLAYING && t1 - t0 < std::chrono::seconds(1)) {
    AIL_sample_ms_position(h, nullptr, &at);
    t1 = Clock::now();
  }
  return std::chrono::duration<double>(t1 - t0).count();
}

std::vector<double> g_awake, g_asleep, g_bare;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Latencies(benchmark::State& state, const char* driver, std::vector<double>* out) {
  Session s(driver);
  if (!s.ok()) {
    state.SkipWithError("no audio driver");
    return;
  }
  if (SndLoad(".\\Audio\\SFEX0011.Wav", 11, 100, 1, 0, 0) != 0) {
    state.SkipWithError("cannot load the click");
    return;
  }
  std::mt19937 gen(7);
  for (auto _ : state) {
    EndAll();
    // Start at a random point of the device's buffer cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + gen() % 25000));
    double seconds = PlayToDevice();
    if (seconds < 0) {
      state.SkipWithError("not played");
      break;
    }
    state.SetIterationTime(seconds);
    out->push_back(seconds * 1000);
  }
  std::vector<double> ms = *out;
  std::sort(ms.begin(), ms.end());
  state.counters["latency_max_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["latency_median_ms"] = Median(ms);
  state.counters["buffer_ms"] = 512 * 1000.0 / 22050;
}

void BM_PlayToFirstOutputSample(benchmark::State& state) { Latencies(state, "disk", &g_awake); }
BENCHMARK(BM_PlayToFirstOutputSample)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Whether SDL's playback thread runs, that is whether the device is open.
bool DeviceOpen() {
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(e.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("SDLAudioP", 0) == 0) return true;
  }
  return false;
}

// The first sound after the device fell asleep: SndPlay opens it again.
void BM_PlayAfterSleepToFirstOutputSample(benchmark::State& state) {
  Session s("dummy");
  if (!s.ok() || SndLoad(".\\Audio\\SFEX0011.Wav", 11, 100, 1, 0, 0) != 0) {
    state.SkipWithError("no audio driver");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    EndAll();
    auto until = Clock::now() + std::chrono::seconds(10);
    while (DeviceOpen() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.ResumeTiming();
    if (DeviceOpen()) {
      state.SkipWithError("the device does not sleep");
      break;
    }
    double seconds = PlayToDevice();
    if (seconds < 0) {
      state.SkipWithError("not played");
      break;
    }
    state.SetIterationTime(seconds);
    g_asleep.push_back(seconds * 1000);
  }
  std::vector<double> ms = g_asleep;
  std::sort(ms.begin(), ms.end());
  state.counters["latency_max_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["latency_median_ms"] = Median(ms);
}
BENCHMARK(BM_PlayAfterSleepToFirstOutputSample)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// The anchor: a bare SDL device of the same format, from the open call to its first callback.
void BM_BareSdlOpenToFirstCallback(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    state.SkipWithError("no audio driver");
    return;
  }
  struct Flag {
    std::atomic<bool> called{false};
  } flag;
  for (auto _ : state) {
    flag.called = false;
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = 512;
    want.callback = [](void* f, Uint8* stream, int len) {
      std::memset(stream, 128, static_cast<size_t>(len));
      static_cast<Flag*>(f)->called = true;
    };
    want.userdata = &flag;
    auto t0 = Clock::now();
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) {
      state.SkipWithError("cannot open");
      break;
    }
    SDL_PauseAudioDevice(dev, 0);
    while (!flag.called && Clock::now() - t0 < std::chrono::seconds(1)) std::this_thread::yield();
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    g_bare.push_back(seconds * 1000);
    SDL_CloseAudioDevice(dev);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.counters["latency_median_ms"] = Median(g_bare);
}
BENCHMARK(BM_BareSdlOpenToFirstCallback)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// PlaySfx of an effect already in its slot, a handle always free (every 13th call frees them).
void BM_PlaySfxLoadedSlot(benchmark::State& state) {
  Session s;
  if (!s.ok() || PlaySfx(".\\Audio", 11) != 0) {
    state.SkipWithError("cannot play");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    if (++n % 13 == 0) EndAll();
    benchmark::DoNotOptimize(PlaySfx(".\\Audio", 11));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaySfxLoadedSlot);

// PlaySfx when all thirteen handles are busy: found out and refused.
void BM_PlaySfxAllHandlesBusy(benchmark::State& state) {
  Session s;
  if (!s.ok()) {
    state.SkipWithError("no audio driver");
    return;
  }
  for (int i = 0; i < 13; ++i) PlaySfx(".\\Audio", 12);
  for (auto _ : state) benchmark::DoNotOptimize(PlaySfx(".\\Audio", 11));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaySfxAllHandlesBusy);

void Summary() {
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("\nfirst sound, call to device (median ms)   engine     anchor     ratio   aim\n");
  std::printf("device awake (disk driver)                %-10.2f %-10.2f %-7.2f < 25 ms (anchor: one %.1f ms buffer)\n",
              Median(g_awake), 512 * 1000.0 / 22050, ratio(Median(g_awake), 512 * 1000.0 / 22050), 512 * 1000.0 / 22050);
  std::printf("after the device slept (dummy driver)     %-10.2f %-10.2f %-7.2f < 60 ms (anchor: bare SDL open to first callback)\n",
              Median(g_asleep), Median(g_bare), ratio(Median(g_asleep), Median(g_bare)));
  const double buffer = 512 * 1000.0 / 22050;
  benchtable::Row("first sound while the device is awake: call to device", benchtable::Fmt(Median(g_awake), "ms", 2),
                  benchtable::Fmt(buffer, "ms", 2), "one device buffer", benchtable::Ratio(Median(g_awake), buffer),
                  "under 25 ms");
  benchtable::Row("first sound after the device slept: call to device", benchtable::Fmt(Median(g_asleep), "ms", 2),
                  benchtable::Fmt(Median(g_bare), "ms", 2), "a bare SDL device, open to first callback",
                  benchtable::Ratio(Median(g_asleep), Median(g_bare)), "under 60 ms");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  return 0;
}
