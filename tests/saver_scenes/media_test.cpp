// The placeholder media against the scenes' own tables: every sprite file holds the frames its
// animations use, every figure stands on its bottom centre (the anchor the scenes draw it by),
// and every sound a cue plays is there.
#include <algorithm>

#include "engine/util/engine_util.h"
#include "saver/scenes/ball_scene.h"
#include "saver/scenes/school_scene.h"
#include "tests/saver_scenes/scene_fixture.h"

namespace scenetest {
namespace {

using MediaTest = SceneTest;

// The opaque extent of a frame's lowest rows.
struct Footing {
  int bottom = -1, left = 1 << 30, right = -1;
};

Footing Foot(const SmkLayer* l) {
  Footing f;
  for (int y = 0; y < l->height; ++y)
    for (int x = 0; x < l->width; ++x)
      if (Px(l, x, y)) f.bottom = y;
  for (int y = std::max(0, f.bottom - 3); y <= f.bottom; ++y)
    for (int x = 0; x < l->width; ++x)
      if (Px(l, x, y)) {
        f.left = std::min(f.left, x);
        f.right = std::max(f.right, x);
      }
  return f;
}

TEST_F(MediaTest, EverySpriteHasItsFramesAndStandsOnItsBottomCentre) {
  // Clouds float and splats lie flat: they are centred but need not reach their bottom row.
  const struct {
    const char* folder;
    SpriteType* types;
  } scenes[] = {{"Ball", BallSceneInspect().types}, {"School", SchoolSceneInspect().types}};
  int checked = 0;
  for (const auto& scene : scenes)
    for (SpriteType* t = scene.types; t->id != -1; ++t) {
      SCOPED_TRACE(std::string(scene.folder) + "/" + t->file);
      SmkLayer layer{};
      ASSERT_EQ(SmkLayerOpen(&layer, FindDataFile(scene.folder, t->file), 0, 1), 1);
      int highest = 0;
      for (int a = 0; a < t->animCount; ++a) highest = std::max(highest, t->anims[a].last);
      EXPECT_GE(layer.clip->Frames, highest);
      const bool floats = std::string(t->file) == "Clouds.Smk" || std::string(t->file) == "Splats.Smk";
      // Per animation: it reaches the ground (a runner's stride may leave it for a few rows)
      // and its footing is centred on average.
      for (int a = 0; a < t->animCount; ++a) {
        int lowestGap = 1 << 30;
        double centres = 0;
        int frames = 0;
        for (int f = t->anims[a].first; f <= t->anims[a].last; ++f) {
          SmkLayerDraw(nullptr, &layer, 0, 0, ANCHOR_TOPLEFT, f);
          const Footing foot = Foot(&layer);
          ASSERT_GE(foot.bottom, 0) << "frame " << f << " is empty";
          const int gap = layer.height - 1 - foot.bottom;
          lowestGap = std::min(lowestGap, gap);
          if (!floats) {
            EXPECT_LE(gap, layer.height * 8 / 100) << "frame " << f;
          }
          centres += (foot.left + foot.right) / 2.0;
          ++frames;
          ++checked;
        }
        if (!floats) {
          EXPECT_EQ(lowestGap, 0) << "animation " << a;
        }
        EXPECT_NEAR(centres / frames, layer.width / 2.0, layer.width * 0.15) << "animation " << a;
      }
      SmkLayerClose(&layer);
    }
  EXPECT_GT(checked, 60);
}

TEST_F(MediaTest, TheClearedCanvasShowsTheGroundsColour) {
  // The first frame presents the canvas as composed before anything is drawn on it: cleared to
  // index 32 (Paint Ball) or 34 (School), which the media make a dirt brown and a road grey.
  const struct {
    char letter;
    int index;
    QColor near;
  } cases[] = {{'A', 32, QColor(127, 92, 54)}, {'B', 34, QColor(81, 83, 87)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    FullScreen(c.letter, 320, 240);
    Tick();
    const SmkLayer* canvas = c.letter == 'A' ? BallSceneInspect().canvas : SchoolSceneInspect().canvas;
    const QRgb shown = Shot().pixel(100, 100) & 0xFFFFFF;
    EXPECT_EQ(shown, Colour(canvas, c.index));
    EXPECT_LT(std::abs(qRed(shown) - c.near.red()) + std::abs(qGreen(shown) - c.near.green()) +
                  std::abs(qBlue(shown) - c.near.blue()),
              40);
    DestroyWindow(saver_);
    g_bSceneStarted = 0;
  }
}

TEST_F(MediaTest, EverySoundACuePlaysIsThere) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", install_.path("heard.raw").c_str(), 1);
  ASSERT_EQ(SndInit(22050, 8, 0, 13, 200, 2.5f, 0), 0);
  char name[32];
  std::vector<std::pair<const char*, std::string>> sounds;
  for (int n : {30, 31}) sounds.push_back({"Ball", (std::snprintf(name, sizeof name, "SFEX%4.4d.Wav", n), name)});
  for (int n = 1; n <= 11; ++n) sounds.push_back({"Ball", (std::snprintf(name, sizeof name, "CHAR%4.4d.Wav", n), name)});
  for (int n : {35, 36, 37, 38}) sounds.push_back({"School", (std::snprintf(name, sizeof name, "SFEX%4.4d.Wav", n), name)});
  int slot = 100;
  for (const auto& [folder, file] : sounds) {
    const char* path = FindDataFile(folder, file.c_str());
    ASSERT_NE(path, nullptr) << folder << "/" << file;
    EXPECT_EQ(SndLoad(path, slot, 100, 1, 0, 0), 0) << file;
    EXPECT_EQ(SndPlay(slot), 0) << file;
    SndStop(slot);
    ++slot;
  }
}

}  // namespace
}  // namespace scenetest
