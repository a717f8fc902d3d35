#pragma once
// Sprite files in a test folder, canvases to draw them into, and the arithmetic of a
// transparent, clipped draw to compare with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "saver/layer/saver_layer.h"
#include "saver/util/saver_state.h"
#include "saver/util/saver_util.h"
#include "engine/util/engine_util.h"
#include "tests/support/sprite_clips.h"
#include "tests/support/temp_install.h"

namespace layertest {

using spriteclips::PatternValue;

// Pixel (x, y) of a layer's picture.
inline int Px(const SmkLayer* l, int x, int y) {
  const SmackBuf* b = l->buffer;
  const int row = b->Reversed ? b->Height - 1 - y : y;
  return static_cast<const std::uint8_t*>(b->Buffer)[static_cast<std::ptrdiff_t>(row) * b->Pitch + x];
}
inline void SetPx(SmkLayer* l, int x, int y, int v) {
  SmackBuf* b = l->buffer;
  const int row = b->Reversed ? b->Height - 1 - y : y;
  static_cast<std::uint8_t*>(b->Buffer)[static_cast<std::ptrdiff_t>(row) * b->Pitch + x] = static_cast<std::uint8_t>(v);
}

// What a canvas of w x h cleared to bg holds after a transparent draw of a sw x sh source
// whose pixel is src(x, y), its top-left at (ox, oy): the clipped part is copied unless only
// one column or one row of it is left.
template <typename Src>
std::vector<int> AfterDraw(int w, int h, int bg, int sw, int sh, int ox, int oy, Src src) {
  std::vector<int> out(static_cast<std::size_t>(w) * h, bg);
  const int l = std::max(ox, 0), t = std::max(oy, 0);
  const int r = std::min(ox + sw - 1, w - 1), b = std::min(oy + sh - 1, h - 1);
  if (r <= l || b <= t) return out;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      const int v = src(x - ox, y - oy);
      if (v != 0) out[static_cast<std::size_t>(y) * w + x] = v;
    }
  return out;
}

inline std::vector<int> Pixels(const SmkLayer* l) {
  std::vector<int> out;
  for (int y = 0; y < l->height; ++y)
    for (int x = 0; x < l->width; ++x) out.push_back(Px(l, x, y));
  return out;
}

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_bSoundOff = 0;
    g_hEngineWnd = nullptr;
    g_nPlayfieldX = g_nPlayfieldY = 0;
    // sprite.smk: 8 x 8, five frames of the pattern; wide.smk: 12 x 8, two frames.
    ASSERT_TRUE(spriteclips::WritePattern(inst_.path("sprite.smk"), 8, 8, 5));
    ASSERT_TRUE(spriteclips::WritePattern(inst_.path("wide.smk"), 12, 8, 2));
  }
  void TearDown() override {
    for (SmkLayer* l : open_) SmkLayerClose(l);
  }
  // A layer closed at the end of the test.
  SmkLayer* Layer() {
    store_.push_back(std::make_unique<SmkLayer>());
    *store_.back() = SmkLayer{};
    open_.push_back(store_.back().get());
    return store_.back().get();
  }
  SmkLayer* Canvas(int w, int h, int bg) {
    SmkLayer* l = Layer();
    EXPECT_EQ(SmkLayerOpenSized(l, "sprite.smk", 1, 0, w, h), 1);
    SmkLayerClear(l, bg);
    return l;
  }
  SmkLayer* Sprite(const char* file = "sprite.smk", int frame = 0) {
    SmkLayer* l = Layer();
    EXPECT_EQ(SmkLayerOpen(l, file, frame, 1), 1);
    return l;
  }

  TempInstall inst_;
  std::vector<std::unique_ptr<SmkLayer>> store_;
  std::vector<SmkLayer*> open_;
};

}  // namespace layertest
