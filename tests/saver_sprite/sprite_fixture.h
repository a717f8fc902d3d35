/*
 * Builds a small sprite world for each test and points the engine's globals at it: clips on disk,
 * four types of which the last is an end mark, an empty actor table and a known random seed. Tests
 * make records with Head, bind or store them, run the table's functions, and then read Calls() for
 * the callbacks or Px() for the pixels drawn into Canvas(). Since the globals point into the
 * fixture object, TearDown releases the types and clears the pointers before that object goes
 * away.
 */
#pragma once
// A scene in a test folder: sprite files in "Scene", a type table, actor records of each
// kind and an actor table, and a canvas to draw into.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/util/engine_util.h"
#include "platform/crt/crt_rand.h"
#include "saver/sprite/saver_sprite.h"
#include "saver/util/saver_state.h"
#include "tests/support/sprite_clips.h"
#include "tests/support/temp_install.h"

namespace spritetest {

using spriteclips::PatternValue;

// What callbacks were called, in order: "m" or "b", then the actor's tag.
inline std::vector<std::string>& Calls() {
  // The callbacks are plain functions without access to the fixture, so the list is shared by the
  // whole process and SetUp has to empty it.
  static std::vector<std::string> calls;
  return calls;
}
inline void RecordMove(Actor* a) { Calls().push_back("m" + std::to_string(a->tag)); }
inline void RecordBehave(Actor* a) { Calls().push_back("b" + std::to_string(a->tag)); }

// A 348-byte record: Motion and three scene fields.
struct MovingActor {
  MotionActor base;
  float speed;
  int a;
  int b;
};
static_assert(sizeof(MovingActor) >= ActorMemorySize(348) && offsetof(MovingActor, speed) == sizeof(MotionActor),
              "the scene's fields follow the Motion block");

inline Actor Head(int size, int typeId, int tag, int priority = 200, int active = 1) {
  Actor a{};
  a.size = size;
  a.typeId = typeId;
  a.tag = tag;
  a.priority = priority;
  a.active = active;
  // -1 means no animation yet. With 0 here, a first ActorSetAnim to entry 0 would look like a
  // repeat and do nothing.
  a.action = a.anim = a.prevAnim = -1;
  return a;
}

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.mkdirs("Scene");
    ASSERT_TRUE(spriteclips::WritePattern(inst_.path("Scene/a.smk"), 8, 8, 6));
    ASSERT_TRUE(spriteclips::WritePattern(inst_.path("Scene/b.smk"), 12, 4, 2));
    g_nCanvasW = 32;
    g_nCanvasH = 24;
    std::memset(layers_, 0, sizeof layers_);
    std::memset(&second_, 0, sizeof second_);
    std::strcpy(second_.file, "b.smk");
    anims_[0] = {1, 4, 1};
    anims_[1] = {5, 6, 5};
    anims_[2] = {1, 4, 2};  // over the frames of 0
    anims_[3] = {-1, -1, -1};
    auto type = [&](int id, const char* file, int layer) {
      SpriteType t{};
      t.id = id;
      std::strncpy(t.file, file, sizeof t.file);
      t.layer = &layers_[layer];
      t.anims = anims_;
      t.animCount = 4;
      return t;
    };
    types_[0] = type(1, "a.smk", 0);
    types_[1] = type(2, "b.smk", 1);
    types_[1].movement = RecordMove;
    types_[1].behaviour = RecordBehave;
    types_[2] = type(3, "none.smk", 2);
    types_[3] = SpriteType{};
    types_[3].id = -1;
    g_pSpriteTypes = types_;
    for (auto& slot : table_) slot = nullptr;
    // The table has one element more than its slots for this end mark, which stops the walks; null
    // cannot do that because it stands for a free slot.
    table_[kSlots] = ActorTableEnd();
    g_pActors = table_;
    g_pFallbackTypes = nullptr;
    g_szFallbackFolder = nullptr;
    g_bFreeWalk = 0;
    Calls().clear();
    crt::srand(1);
  }
  void TearDown() override {
    for (SpriteType* t = types_; t->id != -1; ++t) SpriteTypeRelease(t);
    SmkLayerClose(&canvas_);
    g_pSpriteTypes = nullptr;
    g_pActors = nullptr;
  }
  SmkLayer* Canvas(int bg) {
    // The one canvas is reopened for each call, so a second call in a test discards what was drawn
    // before.
    SmkLayerClose(&canvas_);
    EXPECT_EQ(SmkLayerOpenSized(&canvas_, "Scene/a.smk", 1, 0, 32, 24), 1);
    SmkLayerClear(&canvas_, bg);
    return &canvas_;
  }
  int Px(int x, int y) {
    const SmackBuf* b = canvas_.buffer;
    // A reversed buffer stores its bottom row first: in 24 rows, y 0 is then row 23.
    const int row = b->Reversed ? b->Height - 1 - y : y;
    return static_cast<const std::uint8_t*>(b->Buffer)[row * b->Pitch + x];
  }

  static constexpr int kSlots = 6;
  TempInstall inst_;
  SmkLayer layers_[3];
  SecondLayer second_;
  AnimEntry anims_[4];
  SpriteType types_[4];
  Actor* table_[kSlots + 1];
  SmkLayer canvas_{};
};

}  // namespace spritetest
