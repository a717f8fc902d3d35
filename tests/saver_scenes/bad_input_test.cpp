// Scenes over missing, damaged or odd media, on screens smaller than a sprite, and over long
// runs: nothing crashes, what is missing is all that is missing.
#include <fstream>

#include "engine/util/engine_util.h"
#include "saver/scenes/ball_scene.h"
#include "saver/scenes/school_scene.h"
#include "tests/saver_scenes/scene_fixture.h"
#include "tests/support/sprite_clips.h"

namespace scenetest {
namespace {

bool AllBlack(const QImage& shot) {
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3)
      if ((shot.pixel(x, y) & 0xFFFFFF) != 0) return false;
  return true;
}

using BadMediaTest = SceneTest;

TEST_F(BadMediaTest, WithoutTheirCanvasFileTheScenesPresentNothing) {
  for (auto [letter, file] : {std::pair<char, const char*>{'B', "School/School.smk"}, {'A', "Ball/Dirt.smk"}}) {
    SCOPED_TRACE(file);
    fs::remove(install_.path(file));
    FullScreen(letter, 640, 480);
    Tick(30);
    EXPECT_EQ(letter == 'A' ? BallSceneInspect().canvas->pixels : SchoolSceneInspect().canvas->pixels, 0);
    EXPECT_TRUE(AllBlack(Shot()));  // the framework's black
    DestroyWindow(saver_);
    g_bSceneStarted = 0;
  }
}

TEST_F(BadMediaTest, AMissingSpriteFileLeavesOnlyThatSpriteUndrawn) {
  fs::remove(install_.path("Ball/Bush.Smk"));
  FullScreen('A', 640, 480);
  Tick(40);
  const BallSceneView v = BallSceneInspect();
  EXPECT_EQ(v.types[4].layer->pixels, 0);
  // Inside each bush's place the canvas is the background, but where other sprites cover it.
  const SmkLayer* canvas = v.canvas;
  std::vector<const Actor*> others;
  for (Actor** p = v.table; *p != ActorTableEnd(); ++p)
    if (*p && (*p)->active == 1 && (*p)->typeId != 5) others.push_back(*p);
  int checked = 0, changed = 0;
  for (int b = 31; b < 34; ++b) {
    const POINT at = v.scenery[b].head.pos;
    for (int y = at.y - 59; y <= at.y; ++y)
      for (int x = at.x - 50; x < at.x + 50; ++x) {
        if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
        bool covered = false;
        for (const Actor* o : others)
          covered = covered || (x >= o->rect.left && x <= o->rect.right && y >= o->rect.top && y <= o->rect.bottom);
        if (covered) continue;
        ++checked;
        changed += Px(canvas, x, y) != Px(v.background, x, y);
      }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(changed, 0);
  // The other sprites are drawn: the trees' places differ from the background.
  int treePixels = 0;
  const Actor& tree = v.scenery[1].head;
  for (int y = tree.rect.top; y <= tree.rect.bottom; ++y)
    for (int x = tree.rect.left; x <= tree.rect.right; ++x)
      if (x >= 0 && y >= 0 && x < 640 && y < 480) treePixels += Px(canvas, x, y) != Px(v.background, x, y);
  EXPECT_GT(treePixels, 500);
}

TEST_F(BadMediaTest, OddFilesAndTinyScreensRunWithoutFault) {
  // One small frame where four looks or eight frames are expected; a file cut to its header;
  // a file that is not a clip at all.
  ASSERT_TRUE(spriteclips::WritePattern(install_.path("Ball/TreeMed.Smk"), 8, 8, 1));
  ASSERT_TRUE(spriteclips::WritePattern(install_.path("School/Flag.Smk"), 4, 4, 1));
  ASSERT_TRUE(spriteclips::WritePattern(install_.path("School/Van.Smk"), 8, 8, 2));
  std::ifstream in(install_.path("Ball/Pravo.Smk"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  install_.write("Ball/Pravo.Smk", whole.substr(0, 104));
  install_.write("School/Clouds.Smk", "clouds, in words");
  install_.write("School/Road.smk", "");
  const struct {
    char letter;
    int w, h;
  } runs[] = {{'A', 640, 480}, {'B', 640, 480}, {'A', 100, 80}, {'B', 100, 80}, {'A', 40, 30}, {'B', 7, 5}};
  for (const auto& r : runs) {
    SCOPED_TRACE(testing::Message() << r.letter << " " << r.w << "x" << r.h);
    FullScreen(r.letter, r.w, r.h);
    Tick(400);
    if (r.letter == 'A' && r.w < 128) {
      // A canvas narrower than 128: one sprite of each row, at its right edge.
      const BallSceneView v = BallSceneInspect();
      EXPECT_EQ(v.scenery[1].head.active, 1);
      EXPECT_EQ(v.scenery[1].head.pos.x, r.w);
      EXPECT_EQ(v.scenery[2].head.active, 0);
    }
    DestroyWindow(saver_);
    g_bSceneStarted = 0;
  }
}

TEST_F(BadMediaTest, ManyFieldsInARowStayWithinTheirTables) {
  FullScreen('A', 320, 240);  // small: splats fill it quickly
  int resets = 0, previous = 0;
  for (int f = 0; f < 12000 && resets < 4; ++f) {
    Tick();
    const int c = *BallSceneInspect().countdown;
    if (previous == 2 && c == 0) ++resets;
    previous = c;
  }
  EXPECT_EQ(resets, 4);
  // Splat records go back into the table's free entries every field: never beyond it.
  int used = 0;
  const BallSceneView v = BallSceneInspect();
  for (Actor** p = v.table; *p != ActorTableEnd(); ++p) used += *p != nullptr;
  EXPECT_LE(used, kBallScenery + kBallRunners + 100);
}

// ------------------------------------------------------------------ the preview

using PreviewTest = SceneTest;

TEST_F(PreviewTest, TheScreenSizedCanvasIsShrunkIntoThePreviewAndNothingIsHeard) {
  for (char letter : {'A', 'B'}) {
    SCOPED_TRACE(letter);
    Preview(letter, 152, 112);
    Tick(3);
    EXPECT_EQ(g_bPreview, 1);
    EXPECT_EQ(pSS, nullptr);
    const SmkLayer* canvas = letter == 'A' ? BallSceneInspect().canvas : SchoolSceneInspect().canvas;
    const SmkLayer* preview = letter == 'A' ? BallSceneInspect().preview : SchoolSceneInspect().preview;
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_EQ(canvas->width, W);
    ASSERT_EQ(canvas->height, H);
    ASSERT_EQ(preview->width, 152);
    ASSERT_EQ(preview->height, 112);
    const std::vector<std::uint8_t> composed = Pixels(canvas);
    Tick();
    const QImage shot = Shot();
    int bad = 0;
    for (int y = 0; y < 112; ++y)
      for (int x = 0; x < 152; ++x) {
        const int index = composed[static_cast<size_t>(y * H / 112) * W + x * W / 152];
        bad += (shot.pixel(x, y) & 0xFFFFFF) != Colour(preview, index);
      }
    EXPECT_EQ(bad, 0);
    DestroyWindow(host_);
    g_bSceneStarted = 0;
  }
}

}  // namespace
}  // namespace scenetest
