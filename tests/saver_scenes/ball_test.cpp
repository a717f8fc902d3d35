// The Paint Ball scene in the real saver window: the field's layout and background against
// their arithmetic, what the window shows, runners one at a time with their shots, splats over
// everything, the reset of a full field, and the splat sound heard.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "platform/crt/crt_rand.h"
#include "saver/scenes/ball_scene.h"
#include "tests/saver_scenes/scene_fixture.h"

namespace scenetest {
namespace {

class BallTest : public SceneTest {
 protected:
  BallSceneView View() { return BallSceneInspect(); }
  int ActiveSplats() {
    int n = 0;
    for (int i = 1; i < kBallSplats; ++i) n += View().splats[i].head.active == 1;
    return n;
  }
  RunnerActor* ActiveRunner() {
    RunnerActor* found = nullptr;
    for (int i = 0; i < kBallRunners; ++i)
      if (View().runners[i].base.head.active == 1) {
        EXPECT_EQ(found, nullptr) << "two runners at once";
        found = &View().runners[i];
      }
    return found;
  }
};

TEST_F(BallTest, LayoutAt640By480FromTheSeed) {
  FullScreen('A', 640, 480);
  Tick();
  ASSERT_EQ(g_nCanvasW, 640);
  const BallSceneView v = View();
  // The seed is the clock's time; the rows draw their jitter in order: medium, small, rocks.
  crt::srand(1234567890);
  const struct {
    int first, base, j;
  } rows[] = {{1, 480 * 40 / 100, 480 / 16}, {11, 480 * 35 / 100, 480 / 16}, {21, 480 * 70 / 100, 480 / 8}};
  for (const auto& row : rows)
    for (int i = 0; i < 10; ++i) {
      const Actor& a = v.scenery[row.first + i].head;
      EXPECT_EQ(a.pos.x, 128 * (i + 1)) << row.first + i;  // 128, 256, 384, 512, 640, ...
      EXPECT_EQ(a.pos.y, row.base + crt::rand() % (2 * row.j + 1) - row.j) << row.first + i;
      EXPECT_EQ(a.active, i < 5 ? 1 : 0) << row.first + i;
    }
  const Actor& big = v.scenery[0].head;
  EXPECT_EQ(big.pos.x, 128);
  EXPECT_EQ(big.pos.y, v.types[0].layer->height - 1);
  EXPECT_EQ(big.rect.top, 0);  // its top touches the canvas's top
  const POINT bushes[3] = {{256, 240}, {576, 336}, {448, 432}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v.scenery[31 + i].head.pos.x, bushes[i].x);
    EXPECT_EQ(v.scenery[31 + i].head.pos.y, bushes[i].y);
  }
  for (int i = 0; i < kBallRunners; ++i) EXPECT_NE(v.runners[i].base.head.active, 0);
  EXPECT_EQ(*v.countdown, 0);
  EXPECT_EQ(v.canvas->width, 640);
  EXPECT_EQ(v.background->height, 480);
}

TEST_F(BallTest, BackgroundIsTheSkyDirtAndTreeLineTiles) {
  FullScreen('A', 640, 480);
  Tick();
  SmkLayer sky{}, dirt{}, trees{};
  ASSERT_EQ(SmkLayerOpen(&sky, "Ball\\Sky.smk", 1, 0), 1);
  ASSERT_EQ(SmkLayerOpen(&dirt, "Ball\\Dirt.smk", 1, 0), 1);
  ASSERT_EQ(SmkLayerOpen(&trees, "Ball\\TreeLine.smk", 1, 0), 1);
  const int horizon = 480 * 30 / 100;
  const SmkLayer* bg = View().background;
  int mismatches = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      int want;
      if (y >= horizon) {
        want = Px(&dirt, x % dirt.width, (y - horizon) % dirt.height);
      } else if (y >= horizon - trees.height && Px(&trees, x % trees.width, y - (horizon - trees.height)) != 0) {
        want = Px(&trees, x % trees.width, y - (horizon - trees.height));
      } else {
        want = Px(&sky, x % sky.width, y % sky.height);
      }
      mismatches += Px(bg, x, y) != want;
    }
  EXPECT_EQ(mismatches, 0);
  SmkLayerClose(&sky);
  SmkLayerClose(&dirt);
  SmkLayerClose(&trees);
}

TEST_F(BallTest, TheWindowShowsThePreviousFramesCanvas) {
  FullScreen('A', 640, 480);
  Tick(3);
  const std::vector<std::uint8_t> composed = Pixels(View().canvas);
  Tick();
  const QImage shot = Shot();
  ASSERT_EQ(shot.width(), 640);
  int mismatches = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) mismatches += (shot.pixel(x, y) & 0xFFFFFF) != Colour(View().canvas, composed[y * 640 + x]);
  EXPECT_EQ(mismatches, 0);
}

TEST_F(BallTest, RunnersCrossOneAtATimeAndShootWhileOnTheField) {
  FullScreen('A', 640, 480);
  std::set<int> sides, types;
  int crossings = 0, shots = 0, lastShot = -1;
  for (int f = 0; f < 1500 && *View().countdown == 0; ++f) {
    const int splatsBefore = ActiveSplats();
    Tick();
    const int frame = g_nFrame - 1;
    RunnerActor* r = ActiveRunner();
    if (!r) continue;
    const Actor& a = r->base.head;
    const Motion& m = r->base.motion;
    if (a.anim == -1) continue;  // activated at the end of this frame: it starts on the next
    if (m.straight.moving == 1 && m.straight.start.x == a.pos.x) {
      // A new crossing: from off one side to off the other, at its height, 25 to 40 a frame.
      ++crossings;
      lastShot = -1;
      const int w = a.type->layer->width;
      EXPECT_TRUE(m.straight.start.x == -w || m.straight.start.x == 640 + w);
      EXPECT_EQ(m.straight.target.x, m.straight.start.x == -w ? 640 + w : -w);
      EXPECT_EQ(a.pos.y, 480 * r->heightPercent / 100);
      EXPECT_EQ(a.anim, m.straight.start.x == -w ? 0 : 1);  // running right, running left
      EXPECT_GE(m.straight.speed, 25.0f);
      EXPECT_LE(m.straight.speed, 40.0f);
      EXPECT_EQ(m.straight.speed, std::floor(m.straight.speed));
      sides.insert(m.straight.start.x < 0 ? 0 : 1);
      types.insert(a.typeId);
    }
    if (ActiveSplats() > splatsBefore) {
      ++shots;
      EXPECT_GE(a.pos.x, 0);
      EXPECT_LE(a.pos.x, 640);
      if (lastShot >= 0) {
        EXPECT_GE(frame - lastShot, 2);
        EXPECT_LE(frame - lastShot, 11);
      }
      lastShot = frame;
      // The newest splat: within 20 of the runner's x and between 80 and H + 120 down.
      const Actor* newest = nullptr;
      for (int i = 1; i < kBallSplats; ++i)
        if (View().splats[i].head.active == 1 && (!newest || View().splats[i].head.priority > newest->priority))
          newest = &View().splats[i].head;
      ASSERT_NE(newest, nullptr);
      EXPECT_LE(std::abs(newest->pos.x - std::clamp(static_cast<int>(a.pos.x), 0, 640)), 20);
      EXPECT_GE(newest->pos.y, 80);
      EXPECT_LE(newest->pos.y, 480 + 120);
    }
  }
  EXPECT_GT(crossings, 10);
  EXPECT_GT(shots, 30);
  EXPECT_EQ(sides.size(), 2u);
  EXPECT_GE(types.size(), 3u);
}

TEST_F(BallTest, ARunnerStartsWhereItsCrossingStartsNotWhereItsLastEnded) {
  // A runner whose last crossing ended off the left edge starts one from the right: it runs,
  // rather than "arriving" at once where it already stands.
  FullScreen('A', 640, 480);
  Tick();
  RunnerActor& r = View().runners[0];
  Actor& a = r.base.head;
  ASSERT_EQ(ActorActivate(&a, ""), 1);
  const int w = a.type->layer->width;
  a.pos = POINT{-w, 480 * r.heightPercent / 100};
  unsigned seed = 1;
  for (crt::srand(seed); crt::rand() % 2 != 1; crt::srand(++seed)) {
  }
  crt::srand(seed);
  BallRunnerTick(&a);  // side 1: from the right toward (-w, y)
  EXPECT_EQ(r.base.motion.straight.target.x, -w);
  EXPECT_EQ(a.pos.x, 640 + w);
  for (int f = 0; f < 5; ++f) {
    ActorMoveTick(&a);
    BallRunnerTick(&a);
  }
  EXPECT_EQ(a.active, 1);
  EXPECT_LT(a.pos.x, 640 + w);
  EXPECT_GT(a.pos.x, 640 + w - 5 * 41);
}

TEST_F(BallTest, SplatsAreDrawnOverScenerySceneryLowerOnTop) {
  FullScreen('A', 640, 480);
  while (ActiveSplats() < 12 && g_nFrame < 1000) Tick();
  ASSERT_GE(ActiveSplats(), 12);
  int items = 0, lastPriority = -1, lastY = -100000;
  bool seenSplat = false;
  for (const DrawItem* d = DrawListHead(); d; d = d->next, ++items) {
    EXPECT_GE(d->priority, lastPriority);
    if (d->priority != lastPriority) lastY = -100000;
    if (d->priority == 200) {
      EXPECT_GE(d->yKey, lastY);  // lower on the screen drawn later
    }
    lastY = d->yKey;
    lastPriority = d->priority;
    if (d->priority > 300) seenSplat = true;
    if (seenSplat) {
      EXPECT_GT(d->priority, 300);  // no scenery or runner after a splat
    }
  }
  EXPECT_EQ(items, std::min(100, 19 + 1 + ActiveSplats()));
}

TEST_F(BallTest, AFullFieldCountsDownAndIsLaidOutAnew48FramesAfterTheLastFailedShot) {
  FullScreen('A', 640, 480);
  int lastFailed = -1, countdownFrames = 0;
  bool reset = false, runnerGone = false;
  std::vector<POINT> before;
  for (int f = 0; f < 20000 && !reset; ++f) {
    Tick();
    const int frame = g_nFrame - 1;
    const int c = *View().countdown;
    if (c == 49) lastFailed = frame;  // a shot found no free record this frame
    if (c > 0) {
      ++countdownFrames;
      EXPECT_EQ(ActiveSplats(), 99);
      if (before.empty()) {
        for (int i = 1; i < 31; ++i) before.push_back(View().scenery[i].head.pos);
      }
      // While counting down the running runner finishes and no new one starts.
      if (!ActiveRunner()) runnerGone = true;
      if (runnerGone) {
        EXPECT_EQ(ActiveRunner(), nullptr);
      }
    }
    if (lastFailed >= 0 && c == 0) {
      reset = true;
      EXPECT_EQ(frame - lastFailed, 48);
      EXPECT_EQ(ActiveSplats(), 0);
      EXPECT_EQ(ActiveRunner(), nullptr);
      int moved = 0;
      for (int i = 1; i < 31; ++i) moved += View().scenery[i].head.pos.y != before[static_cast<size_t>(i - 1)].y;
      EXPECT_GT(moved, 10);  // new heights for the trees and rocks
    }
  }
  ASSERT_TRUE(reset);
  EXPECT_TRUE(runnerGone);
  EXPECT_GE(countdownFrames, 48);
  // The next field runs as the first did.
  Tick(200);
  EXPECT_GT(ActiveSplats(), 0);
}

TEST_F(BallTest, SplatsAreHeard) {
  // Tones in place of the two splat effects.
  install_.write("Ball/SFEX0030.Wav", ToneWav(441, 200));
  install_.write("Ball/SFEX0031.Wav", ToneWav(441, 200));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", install_.path("heard.raw").c_str(), 1);
  FullScreen('A', 640, 480);
  Tick();
  ASSERT_NE(pSS, nullptr);  // full screen: the sound engine runs
  while (ActiveSplats() < 3 && g_nFrame < 400) {
    Tick();
    Sleep(15);
  }
  ASSERT_GE(ActiveSplats(), 3);
  Sleep(300);
  DestroyWindow(saver_);
  const std::vector<bool> steps = ToneSteps(install_.read("heard.raw"), 441);
  EXPECT_GE(std::count(steps.begin(), steps.end(), true), 3);
}

}  // namespace
}  // namespace scenetest
