// Each scene's frame at 1920 x 1080 on the placeholder media, whole and in its parts (the
// present to the window, the background copy, the tick, the draw), beside a bare 8-bit blit
// of the same size as the reference; and a long run of 100,000 frames (at 640 x 480) with the
// process's resident memory before and after.
#include <QApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/util/engine_util.h"
#include "platform/crt/crt_rand.h"
#include "saver/scenes/ball_scene.h"
#include "saver/scenes/school_scene.h"
#include "saver/util/saver_state.h"
#include "saver/util/saver_util.h"
#include "windows.h"

namespace {

HWND g_window;

long RssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void Window(int w, int h) {
  if (!g_window) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchSaverScenes";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&wc);
    g_window = CreateWindowExA(0, "BenchSaverScenes", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                               nullptr, nullptr);
    g_hEngineWnd = g_window;
    g_hEngineDC = GetDC(g_window);
  }
  SetWindowPos(g_window, nullptr, 0, 0, w, h, SWP_NOZORDER);
  g_nCanvasW = w;
  g_nCanvasH = h;
  g_bPreview = 0;
}

struct Scene {
  void (*init)();
  void (*frame)();
  void (*free)();
  SmkLayer* (*canvas)();
  SmkLayer* (*background)();
};
const Scene kBall = {BallSceneInit, BallSceneFrame, BallSceneFree, [] { return BallSceneInspect().canvas; },
                     [] { return BallSceneInspect().background; }};
const Scene kSchool = {SchoolSceneInit, SchoolSceneFrame, SchoolSceneFree, [] { return SchoolSceneInspect().canvas; },
                       [] { return SchoolSceneInspect().background; }};

// The scene started and run for a while, so that runners, splats and traffic are about.
void Start(const Scene& s, int w, int h) {
  Window(w, h);
  crt::srand(12345);
  g_nFrame = 0;
  s.init();
  for (int i = 0; i < 300; ++i, ++g_nFrame) s.frame();
}

void PerFrame(benchmark::State& state) {
  state.counters["ms_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum Part { kWhole, kPresent, kCopy, kTick, kDraw };

void SceneBench(benchmark::State& state, const Scene* s, Part part) {
  Start(*s, 1920, 1080);
  SmkLayer* canvas = s->canvas();
  SmkLayer* background = s->background();
  for (auto _ : state) {
    switch (part) {
      case kWhole: s->frame(); ++g_nFrame; break;
      case kPresent: SmkLayerPresent(canvas); break;
      case kCopy: SmackBufferToBuffer(canvas->buffer, 0, 0, background->buffer, 0, 0, canvas->width, canvas->height); break;
      case kTick: ActorTableTick(); ++g_nFrame; break;
      case kDraw: ActorTableDraw(canvas); break;
    }
  }
  PerFrame(state);
  s->free();
}
BENCHMARK_CAPTURE(SceneBench, ball_frame, &kBall, kWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, ball_present, &kBall, kPresent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, ball_background_copy, &kBall, kCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, ball_tick, &kBall, kTick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, ball_draw, &kBall, kDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, school_frame, &kSchool, kWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, school_present, &kSchool, kPresent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, school_background_copy, &kSchool, kCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, school_tick, &kSchool, kTick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SceneBench, school_draw, &kSchool, kDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: one 1920 x 1080 8-bit buffer blitted to the window, nothing else.
void BareBlit(benchmark::State& state) {
  Window(1920, 1080);
  SmackBuf* b = SmackBufferOpen(g_window, SMACKBLIT_DIBSECTION, 1920, 1080, 0, 0);
  for (auto _ : state) SmackBufferBlit(b, g_hEngineDC, 0, 0, 0, 0, 1920, 1080);
  SmackBufferClose(b);
  PerFrame(state);
}
BENCHMARK(BareBlit)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hours of running: 100,000 frames (about 2.3 hours at 12 a second), the frame counter and the
// splat cycling included; resident memory after the first 1,000 frames and at the end.
void LongRun(benchmark::State& state, const Scene* s) {
  for (auto _ : state) {
    Window(640, 480);
    crt::srand(777);
    g_nFrame = 0;
    s->init();
    long early = 0;
    for (int i = 0; i < 100000; ++i, ++g_nFrame) {
      s->frame();
      if (i == 1000) early = RssKb();
    }
    const long late = RssKb();
    s->free();
    state.counters["rss_kb_at_1k"] = static_cast<double>(early);
    state.counters["rss_kb_at_100k"] = static_cast<double>(late);
    state.counters["rss_growth_kb"] = static_cast<double>(late - early);
  }
}
BENCHMARK_CAPTURE(LongRun, ball, &kBall)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(LongRun, school, &kSchool)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The scenes find their folders below the current directory, as under the saver's "DIR".
  if (chdir(PLOV_MEDIA_DIR) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", PLOV_MEDIA_DIR);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
