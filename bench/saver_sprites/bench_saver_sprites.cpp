// One frame of the sprite engine at 1920 x 1080: the canvas cleared, 100 sprites of 128 x 160
// through the draw list (transparent, bottom-centre anchored, animated) and the canvas
// presented to a window. Beside it, in the same run, the pixel work alone (the clear, the 100
// transparent copies and the blit): the share of the frame spent outside the copies is
// 1 - copies / frame.
#include <QApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "saver/layer/saver_layer.h"
#include "saver/util/saver_util.h"
#include "engine/util/engine_util.h"
#include "tools/smkwrite/smkwrite.h"
#include "windows.h"

namespace {

constexpr int kW = 1920, kH = 1080, kSprites = 100, kSpriteW = 128, kSpriteH = 160;

struct Scene {
  std::string dir;
  HWND window = nullptr;
  SmkLayer canvas{}, sprite{};
  FrameRange ranges[kSprites];
  POINT at[kSprites];
  int priority[kSprites];
};

Scene* g_scene;

Scene& Setup() {
  if (g_scene) return *g_scene;
  auto* s = new Scene;
  s->dir = (std::filesystem::temp_directory_path() / ("plov-bench-sprites-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(s->dir);
  // Four frames of a sprite: an ellipse of bands over a clear (index 0) background.
  smkwrite::Clip clip;
  clip.width = kSpriteW;
  clip.height = kSpriteH;
  for (int f = 0; f < 4; ++f) {
    smkwrite::Frame fr;
    fr.pixels.resize(static_cast<size_t>(kSpriteW) * kSpriteH);
    for (int y = 0; y < kSpriteH; ++y)
      for (int x = 0; x < kSpriteW; ++x) {
        const double dx = (x - 64) / 60.0, dy = (y - 80) / 78.0;
        fr.pixels[static_cast<size_t>(y) * kSpriteW + x] =
            dx * dx + dy * dy <= 1.0 ? static_cast<std::uint8_t>(1 + (x / 8 + y / 8 + f) % 200) : 0;
      }
    fr.hasPalette = f == 0;
    for (int i = 0; i < 768; ++i) fr.palette6[i] = static_cast<std::uint8_t>((i * 5) % 64);
    clip.frames.push_back(std::move(fr));
  }
  const std::string path = s->dir + "/sprite.smk";
  if (!smkwrite::WriteFile(clip, path)) std::abort();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "BenchSaverSprites";
  RegisterClassA(&wc);
  s->window = CreateWindowExA(0, "BenchSaverSprites", "", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr,
                              nullptr, nullptr);
  g_hEngineWnd = s->window;
  g_hEngineDC = GetDC(s->window);
  if (!SmkLayerOpen(&s->sprite, path.c_str(), 0, 1) || !SmkLayerOpenSized(&s->canvas, path.c_str(), 1, 0, kW, kH))
    std::abort();
  for (int i = 0; i < kSprites; ++i) {
    s->ranges[i] = FrameRange{1, 4, 1 + i % 4};
    s->at[i] = POINT{(i * 197) % (kW + 100) - 50, 140 + (i * 331) % (kH + 40)};
    s->priority[i] = i % 3 == 0 ? 300 : 200;
  }
  g_scene = s;
  return *s;
}

void BM_SpriteFrame(benchmark::State& state) {
  Scene& s = Setup();
  for (auto _ : state) {
    SmkLayerClear(&s.canvas, 0);
    DrawListRun(0, 0);
    for (int i = 0; i < kSprites; ++i)
      DrawListAdd(DRAW_ANIM, s.at[i].y, s.priority[i], &s.canvas, &s.sprite, s.at[i].x, s.at[i].y, &s.ranges[i], 0, 0, 0);
    DrawListRun(1, ANCHOR_BOTTOMCENTRE);
    SmkLayerPresent(&s.canvas);
  }
  state.counters["ms_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same pixels moved with nothing around them: the clear, the copies of the current frames
// at the clipped places, the blit.
void BM_CopiesOnly(benchmark::State& state) {
  Scene& s = Setup();
  // Every frame decoded once into its own buffer, so no decoding is counted.
  SmkLayer frames[4];
  for (int f = 0; f < 4; ++f) {
    frames[f] = SmkLayer{};
    SmkLayerCopy(&frames[f], &s.sprite);
    SmkLayerDraw(nullptr, &s.sprite, 0, 0, 0, f + 1);
    SmkLayerClear(&frames[f], 0);
    SmkLayerDraw(&frames[f], &s.sprite, 0, 0, 0, 0);
  }
  struct Copy {
    int dx, dy, sx, sy, w, h, frame;
  };
  std::vector<Copy> copies;
  // In the order the draw list draws them.
  DrawListRun(0, 0);
  for (int i = 0; i < kSprites; ++i)
    DrawListAdd(DRAW_ANIM, s.at[i].y, s.priority[i], nullptr, nullptr, i, 0, nullptr, 0, 0, 0);
  std::vector<int> order;
  for (const DrawItem* d = DrawListHead(); d; d = d->next) order.push_back(d->x);
  for (int i : order) {
    int x = s.at[i].x - kSpriteW / 2, y = s.at[i].y - (kSpriteH - 1);
    Rect src{0, 0, kSpriteW - 1, kSpriteH - 1};
    const Rect bound{0, 0, kW - 1, kH - 1};
    if (RectClipBlit(&bound, &src, &x, &y))
      copies.push_back({x, y, src.left, src.top, src.right - src.left + 1, src.bottom - src.top + 1, i % 4});
  }
  for (auto _ : state) {
    std::memset(s.canvas.buffer->Buffer, 0, static_cast<size_t>(s.canvas.buffer->Pitch) * kH);
    for (const Copy& c : copies)
      SmackBufferToBufferTrans(s.canvas.buffer, c.dx, c.dy, frames[c.frame].buffer, c.sx, c.sy, c.w, c.h, 0);
    SmackBufferBlit(s.canvas.buffer, g_hEngineDC, 0, 0, 0, 0, kW, kH);
  }
  for (SmkLayer& f : frames) SmkLayerClose(&f);
  state.counters["ms_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopiesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of the frame on their own.
void BM_ClearOnly(benchmark::State& state) {
  Scene& s = Setup();
  for (auto _ : state) SmkLayerClear(&s.canvas, 0);
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PresentOnly(benchmark::State& state) {
  Scene& s = Setup();
  for (auto _ : state) SmkLayerPresent(&s.canvas);
}
BENCHMARK(BM_PresentOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawListOnly(benchmark::State& state) {
  Scene& s = Setup();
  for (auto _ : state) {
    DrawListRun(0, 0);
    for (int i = 0; i < kSprites; ++i)
      DrawListAdd(DRAW_ANIM, s.at[i].y, s.priority[i], &s.canvas, &s.sprite, s.at[i].x, s.at[i].y, &s.ranges[i], 0, 0, 0);
    benchmark::DoNotOptimize(DrawListHead());
  }
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_scene) {
    std::error_code ec;
    std::filesystem::remove_all(g_scene->dir, ec);
  }
  return 0;
}
