// The School scene in the real saver window: lanes for every screen height against their
// arithmetic, traffic in its lane, its engine sound looping for the crossing, the flag over
// everything, and clouds that drift right and wrap.
#include <algorithm>
#include <fstream>
#include <set>

#include "platform/crt/crt_rand.h"
#include "saver/scenes/school_scene.h"
#include "tests/saver_scenes/scene_fixture.h"

namespace scenetest {
namespace {

class SchoolTest : public SceneTest {
 protected:
  // The records as a new process has them (a test program may run several scenes).
  void SetUp() override {
    SceneTest::SetUp();
    FreshRecords();
  }
  void FreshRecords() {
    const SchoolSceneView v = View();
    for (int i = 0; i < 4; ++i) {
      for (Actor* a : {&v.traffic[i].base.head, &v.clouds[i].base.head}) {
        MotionReset(ActorMotion(a));
        a->action = a->anim = -1;
        a->frames = FrameRange{};
      }
      v.traffic[i].base.head.active = -1;
    }
  }
  void FreshScene() {
    DestroyWindow(saver_);
    g_bSceneStarted = 0;
    FreshRecords();
  }
  SchoolSceneView View() { return SchoolSceneInspect(); }
  TrafficActor* Moving() {
    TrafficActor* found = nullptr;
    for (int i = 0; i < 4; ++i)
      if (View().traffic[i].base.head.active == 1) {
        EXPECT_EQ(found, nullptr) << "two at once";
        found = &View().traffic[i];
      }
    return found;
  }
  struct Tiles {
    SmkLayer school{}, road{}, line{}, brick{}, grass{}, trees{}, sky{};
    Tiles() {
      SmkLayerOpen(&school, "School\\School.smk", 1, 0);
      SmkLayerOpen(&road, "School\\Road.smk", 1, 0);
      SmkLayerOpen(&line, "School\\RoadLine.smk", 1, 0);
      SmkLayerOpen(&brick, "School\\brick.smk", 1, 0);
      SmkLayerOpen(&grass, "School\\Grass.smk", 1, 0);
      SmkLayerOpen(&trees, "School\\TreeLine.smk", 1, 0);
      SmkLayerOpen(&sky, "School\\Sky.smk", 1, 0);
    }
    ~Tiles() {
      for (SmkLayer* l : {&school, &road, &line, &brick, &grass, &trees, &sky}) SmkLayerClose(l);
    }
  };
};

TEST_F(SchoolTest, LanesForEveryScreenHeight) {
  const struct {
    int w, h, lanes;
  } cases[] = {{640, 480, 1}, {1024, 768, 3}, {1280, 1024, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    FullScreen('B', c.w, c.h);
    Tick();
    Tiles t;
    const SchoolSceneView v = View();
    const int horizon = c.h * 30 / 100, L = c.lanes;
    const int y1 = horizon + t.school.height + L * t.road.height;
    const int y2 = y1 + t.line.height + 2 * L * t.road.height;
    EXPECT_EQ(v.lanes, L);
    EXPECT_EQ(v.schoolX, (c.w - t.school.width) / 2);
    EXPECT_EQ(v.schoolY, horizon);
    EXPECT_EQ(v.laneA, y1 - ((L - 1) * t.road.height) / 2);
    EXPECT_EQ(v.laneB, y2 - (L - 1) * t.road.height);
    if (L == 1) {
      EXPECT_EQ(v.laneA, y1);  // the road line's top
      EXPECT_EQ(v.laneB, y2);  // the kerb's top
    }
    // The background's rows: the road line at y1, the kerb at y2, grass below, road between,
    // the school at its place.
    const SmkLayer* bg = v.background;
    int bad = 0;
    for (int x = 0; x < c.w; ++x) {
      for (int k = 0; k < t.line.height; ++k) bad += Px(bg, x, y1 + k) != Px(&t.line, x % t.line.width, k);
      for (int k = 0; k < t.brick.height; ++k) bad += Px(bg, x, y2 + k) != Px(&t.brick, x % t.brick.width, k);
      const int g = y2 + t.brick.height;
      for (int y = g; y < c.h; ++y) bad += Px(bg, x, y) != Px(&t.grass, x % t.grass.width, (y - g) % t.grass.height);
      const int roadTop = horizon + t.trees.height;
      for (int y = y1 + t.line.height; y < y2; ++y) bad += Px(bg, x, y) != Px(&t.road, x % t.road.width, (y - roadTop) % t.road.height);
    }
    for (int y = 0; y < t.school.height; ++y)
      for (int x = 0; x < t.school.width; ++x)
        if (int p = Px(&t.school, x, y)) bad += Px(bg, v.schoolX + x, horizon + y) != p;
    EXPECT_EQ(bad, 0);
    FreshScene();
  }
}

TEST_F(SchoolTest, LeftBoundInLaneARightBoundInLaneB) {
  FullScreen('B', 640, 480);
  std::set<int> directions, types;
  for (int f = 0; f < 800; ++f) {
    Tick();
    TrafficActor* t = Moving();
    if (!t || t->base.head.anim == -1) continue;
    const Actor& a = t->base.head;
    EXPECT_EQ(a.pos.y, a.anim == 1 ? View().laneA : View().laneB) << a.typeId;
    const Motion& m = t->base.motion;
    if (m.straight.moving) {
      EXPECT_EQ(m.straight.vx < 0, a.anim == 1);  // animation 1 drives left
      EXPECT_GE(m.straight.speed, 25.0f);
      EXPECT_LE(m.straight.speed, 40.0f);
    }
    directions.insert(a.anim);
    types.insert(a.typeId);
  }
  EXPECT_EQ(directions.size(), 2u);
  EXPECT_GE(types.size(), 3u);
}

TEST_F(SchoolTest, AVehicleStartsWhereItsCrossingStartsNotWhereItsLastEnded) {
  FullScreen('B', 640, 480);
  Tick();
  TrafficActor& t = View().traffic[1];
  Actor& a = t.base.head;
  ASSERT_EQ(ActorActivate(&a, ""), 1);
  const int w = a.type->layer->width;
  a.pos = POINT{-w, View().laneA};  // where a left-bound crossing ends
  unsigned seed = 1;
  for (crt::srand(seed); crt::rand() % 2 != 1; crt::srand(++seed)) {
  }
  crt::srand(seed);
  SchoolTrafficTick(&a);  // left-bound again
  EXPECT_EQ(a.pos.x, 640 + w);
  for (int f = 0; f < 5; ++f) {
    SchoolTrafficMoveTick(&a);
    SchoolTrafficTick(&a);
  }
  EXPECT_EQ(a.active, 1);
  EXPECT_LT(a.pos.x, 640 + w);
  SndStop(36);
}

TEST_F(SchoolTest, EngineSoundLoopsForTheCrossingThenStops) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", install_.path("heard.raw").c_str(), 1);
  FullScreen('B', 640, 480);
  Tick();
  ASSERT_NE(pSS, nullptr);
  const int effects[5] = {0, 35, 36, 38, 37};
  int crossings = 0;
  TrafficActor* was = nullptr;
  for (int f = 0; f < 400 && crossings < 4; ++f) {
    Tick();
    TrafficActor* t = Moving();
    if (t && t->base.head.anim != -1) {
      const int n = effects[t->base.head.typeId];
      EXPECT_EQ(SndIsPlaying(n), 1) << "frame " << g_nFrame;
      ASSERT_NE(pSS->m_pHSnds[n], nullptr);
      EXPECT_EQ(pSS->m_pHSnds[n]->loops, 0);  // until stopped
      was = t;
    } else if (was) {
      // Arrived off screen this frame: its sound stopped.
      EXPECT_EQ(SndIsPlaying(effects[was->base.head.typeId]), 0);
      ++crossings;
      was = nullptr;
    }
  }
  EXPECT_GE(crossings, 3);
}

TEST_F(SchoolTest, TheEngineIsHeardLoopingUntilArrivalThenSilence) {
  // One tone of 120 ms for every engine: a crossing of a second or more hears it looped.
  for (int n : {35, 36, 37, 38}) install_.write("School/SFEX00" + std::to_string(n) + ".Wav", ToneWav(294, 120));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", install_.path("heard.raw").c_str(), 1);
  FullScreen('B', 640, 480);
  Tick(2);
  TrafficActor* first = Moving();
  ASSERT_NE(first, nullptr);
  int frames = 0;
  while (first->base.head.active == 1 && frames < 200) {
    Tick();
    Sleep(40);
    ++frames;
  }
  ASSERT_NE(first->base.head.active, 1);  // arrived; the next one starts only on the next tick
  Sleep(600);  // silence after the stop
  DestroyWindow(saver_);
  const std::vector<bool> steps = ToneSteps(install_.read("heard.raw"), 294);
  const auto from = std::find(steps.begin(), steps.end(), true);
  ASSERT_NE(from, steps.end());
  const auto last = std::find(steps.rbegin(), steps.rend(), true).base();
  const long heardMs = (last - from) * 40;
  EXPECT_GT(heardMs, 3 * 120);               // looped, not played once
  EXPECT_GT(heardMs, frames * 40 / 2);       // for the crossing
  EXPECT_GE(steps.end() - last, 600 / 40 - 4);  // then nothing
}

TEST_F(SchoolTest, FlagOverCloudsAndTrafficOnTheSchool) {
  FullScreen('B', 640, 480);
  Tick(30);
  const SchoolSceneView v = View();
  EXPECT_EQ(v.flag->head.pos.x, v.schoolX + 208);
  EXPECT_EQ(v.flag->head.pos.y, v.schoolY + 47);
  int items = 0;
  const DrawItem* last = nullptr;
  for (const DrawItem* d = DrawListHead(); d; d = d->next, ++items) {
    if (d->next) {
      EXPECT_EQ(d->priority, 200);
    }
    last = d;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->priority, 300);
  EXPECT_EQ(last->source, v.types[4].layer);
  EXPECT_EQ(items, 6);  // four clouds, one of the traffic, the flag
  // The flag waves: frames 1 to 8 in turn.
  std::set<int> frames;
  for (int i = 0; i < 8; ++i) {
    frames.insert(v.flag->head.frames.current);
    Tick();
  }
  EXPECT_EQ(frames.size(), 8u);
}

TEST_F(SchoolTest, CloudsDriftRightAndWrap) {
  FullScreen('B', 640, 480);
  Tick();
  const SchoolSceneView v = View();
  const int starts[4] = {-100, -150, -175, -200}, above[4] = {100, 75, 50, 25};
  const float speeds[4] = {1.0f, 1.2f, 1.5f, 1.7f};
  int wraps[4] = {}, last[4];
  for (int i = 0; i < 4; ++i) {
    const Actor& c = v.clouds[i].base.head;
    EXPECT_EQ(v.clouds[i].startX, starts[i]);
    EXPECT_EQ(v.clouds[i].cloudY, v.schoolY - above[i]);
    EXPECT_EQ(v.clouds[i].speed, speeds[i]);
    EXPECT_EQ(c.pos.y, v.schoolY - above[i]);
    EXPECT_EQ(c.pos.x % 64, 0);  // (W / 10) times a draw of 0..9 at first
    EXPECT_LT(c.pos.x, 640);
    EXPECT_EQ(c.anim, 0);
    last[i] = c.pos.x;
  }
  for (int f = 0; f < 1300; ++f) {
    Tick();
    for (int i = 0; i < 4; ++i) {
      const int x = v.clouds[i].base.head.pos.x;
      if (x < last[i]) {
        ++wraps[i];
        EXPECT_EQ(x, starts[i]);  // back on the left after leaving on the right
        EXPECT_GE(last[i], 640);
      } else {
        EXPECT_LE(x - last[i], 3);  // 1.7 a frame, and the snap onto the target
      }
      last[i] = x;
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_GE(wraps[i], 1) << i;
}

}  // namespace
}  // namespace scenetest
