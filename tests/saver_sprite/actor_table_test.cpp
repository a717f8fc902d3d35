// Binding actors to their types, the actor table's slots, lookups, clones.
#include "tests/saver_sprite/sprite_fixture.h"

namespace spritetest {
namespace {

using TableTest = SpriteTest;

TEST_F(TableTest, BindingOpensATypesLayersOnce) {
  Actor a = Head(132, 1, 1);
  EXPECT_EQ(ActorBindType(&a, "Scene"), &types_[0]);
  EXPECT_EQ(a.type, &types_[0]);
  EXPECT_NE(layers_[0].clip, nullptr);  // kept open for animation
  EXPECT_EQ(layers_[0].width, 8);
  const int open = g_nOpenLayers;
  Actor b = Head(132, 1, 2);
  EXPECT_EQ(ActorBindType(&b, "Scene"), &types_[0]);
  EXPECT_EQ(g_nOpenLayers, open);  // already open
  // The second layer opens and closes with its type.
  types_[0].second = &second_;
  ActorBindType(&a, "Scene");
  EXPECT_EQ(second_.layer.width, 12);
  SpriteTypeRelease(&types_[0]);
  EXPECT_EQ(layers_[0].pixels, 0);
  EXPECT_EQ(second_.layer.pixels, 0);
  SpriteTypeRelease(nullptr);
  // An id in no table: unbound; a missing file: bound, its layer unopened.
  Actor none = Head(132, 9, 3);
  EXPECT_EQ(ActorBindType(&none, "Scene"), nullptr);
  EXPECT_EQ(none.type, nullptr);
  Actor missing = Head(132, 3, 4);
  EXPECT_EQ(ActorBindType(&missing, "Scene"), &types_[2]);
  EXPECT_EQ(layers_[2].pixels, 0);
}

TEST_F(TableTest, TheFallbackTableUsesItsOwnFolder) {
  inst_.mkdirs("Other");
  ASSERT_TRUE(spriteclips::WritePattern(inst_.path("Other/c.smk"), 4, 4, 1));
  SmkLayer layer{};
  SpriteType fallback[2] = {};
  fallback[0].id = 7;
  std::strcpy(fallback[0].file, "c.smk");
  fallback[0].layer = &layer;
  fallback[1].id = -1;
  g_pFallbackTypes = fallback;
  g_szFallbackFolder = "Other";
  Actor a = Head(132, 7, 1);
  EXPECT_EQ(ActorBindType(&a, "Scene"), &fallback[0]);
  EXPECT_EQ(layer.width, 4);
  SmkLayerClose(&layer);
}

TEST_F(TableTest, AddActivateDeactivateRemove) {
  Actor a = Head(132, 1, 1, 200, -1), b = Head(132, 1, 2, 200, 0), bad = Head(132, 9, 3, 200, -1);
  EXPECT_EQ(ActorAdd(&a, "Scene"), 1);
  EXPECT_EQ(table_[0], &a);
  EXPECT_EQ(a.active, 1);
  EXPECT_EQ(ActorAdd(&bad, "Scene"), 0);  // no type: not stored
  EXPECT_EQ(table_[1], nullptr);
  EXPECT_EQ(bad.active, -1);
  EXPECT_EQ(ActorAdd(&a, "Scene"), 1);  // twice: two slots
  EXPECT_EQ(table_[1], &a);
  EXPECT_EQ(ActorIndex(&a), 0);
  EXPECT_EQ(ActorActivate(&b, "Scene"), 1);
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(ActorIndex(&b), -1);  // activating does not store
  EXPECT_EQ(ActorActivate(&bad, "Scene"), 0);
  EXPECT_EQ(bad.active, -1);
  // A full table.
  for (int i = 2; i < kSlots; ++i) table_[i] = &b;
  Actor c = Head(132, 1, 4, 200, -1);
  EXPECT_EQ(ActorFreeSlot(), -1);
  EXPECT_EQ(ActorAdd(&c, "Scene"), 0);
  EXPECT_EQ(c.active, -1);
  EXPECT_EQ(ActorIndex(&c), -1);
  // Deactivating keeps the slot and the motion; release 1 closes the type's layers.
  a.anim = 2;
  a.action = 2;
  ActorDeactivate(&a, 0);
  EXPECT_EQ(a.active, -1);
  EXPECT_EQ(a.anim, -1);
  EXPECT_EQ(a.action, -1);
  EXPECT_EQ(table_[0], &a);
  EXPECT_NE(layers_[0].pixels, 0);
  ActorDeactivate(&a, 1);
  EXPECT_EQ(layers_[0].pixels, 0);
  // Removing clears the first slot that holds it.
  ActorRemove(&a, 0);
  EXPECT_EQ(table_[0], nullptr);
  EXPECT_EQ(table_[1], &a);
  EXPECT_EQ(a.type, nullptr);
  EXPECT_EQ(ActorFreeSlot(), 0);
}

TEST_F(TableTest, ClonesStandInForTheirSource) {
  Actor src = Head(132, 1, 1);
  src.pos = POINT{5, 6};
  src.offset = POINT{1, 2};
  src.draw = POINT{6, 8};
  src.priority = 250;
  ASSERT_EQ(ActorAdd(&src, "Scene"), 1);
  Actor* clone = ActorClone(&src, 2, 348, "Scene");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(table_[0], clone);  // in the source's slot
  EXPECT_EQ(clone->owner, &src);
  EXPECT_EQ(clone->size, 348);
  EXPECT_EQ(clone->typeId, 2);
  EXPECT_EQ(clone->type, &types_[1]);
  EXPECT_EQ(clone->active, 1);
  EXPECT_EQ(clone->anim, -1);
  EXPECT_EQ(clone->pos.x, 5);
  EXPECT_EQ(clone->offset.y, 2);
  EXPECT_EQ(clone->draw.y, 8);
  EXPECT_EQ(clone->priority, 250);
  ASSERT_NE(ActorMotion(clone), nullptr);
  EXPECT_EQ(ActorMotion(clone)->straight.moving, 0);  // zeroed
  ActorFreeClone(clone);
  EXPECT_EQ(table_[0], &src);
  // Without a source: the first free slot, owning itself.
  Actor* own = ActorClone(nullptr, 1, 132, "Scene");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(table_[1], own);
  EXPECT_EQ(own->owner, own);
  ActorFreeClone(own);
  EXPECT_EQ(table_[1], nullptr);
  // A source not in the table has no slot to stand in.
  Actor outside = Head(132, 1, 9);
  EXPECT_EQ(ActorClone(&outside, 1, 132, "Scene"), nullptr);
  ActorFreeClone(nullptr);
  ActorFreeClone(&outside);  // no owner: nothing
  // Deactivating with clones frees them first.
  Actor* c1 = ActorClone(&src, 1, 132, "Scene");
  ASSERT_NE(c1, nullptr);
  ActorDeactivateWithClones(&src, 0);
  EXPECT_EQ(table_[0], &src);
  EXPECT_EQ(src.active, -1);
}

TEST_F(TableTest, Lookups) {
  Actor a = Head(132, 1, 10), b = Head(132, 2, 20), c = Head(132, 2, 20);
  a.group = 5;
  c.group = 5;
  table_[0] = &a;
  table_[2] = &b;
  table_[3] = &c;
  EXPECT_EQ(SpriteTypeFind(2), &types_[1]);
  EXPECT_EQ(SpriteTypeFind(4), nullptr);
  EXPECT_EQ(ActorFreeSlot(), 1);
  EXPECT_EQ(ActorIndex(&c), 3);
  EXPECT_EQ(ActorIndex(nullptr), -1);
  EXPECT_EQ(ActorFindByType(2), &b);
  EXPECT_EQ(ActorFindByType(3), nullptr);
  EXPECT_EQ(ActorFindSameGroup(&a), &c);
  EXPECT_EQ(ActorFindSameGroup(&b), nullptr);
  // By tag and at a point: active and on screen only.
  b.onScreen = 0;
  c.onScreen = 1;
  EXPECT_EQ(ActorFindByTag(20), &c);
  c.active = 0;
  EXPECT_EQ(ActorFindByTag(20), nullptr);
  c.active = 1;
  c.rect = RECT{0, 0, 10, 10};
  EXPECT_EQ(ActorAtPoint(POINT{5, 5}), &c);
  EXPECT_EQ(ActorAtPoint(POINT{10, 5}), nullptr);  // the system's test leaves the right edge out
  // The first record whose active is -1 (0 does not count).
  Actor records[4] = {Head(132, 1, 0, 0, 1), Head(132, 1, 0, 0, 0), Head(132, 1, 0, 0, -1), Head(132, 1, 0, 0, -1)};
  EXPECT_EQ(FindInactiveRecord(records, sizeof(Actor), 4), 2);
  EXPECT_EQ(FindInactiveRecord(records, sizeof(Actor), 2), -1);
  EXPECT_EQ(FindInactiveRecord(&records[3], -static_cast<int>(sizeof(Actor)), 4), 0);
}

}  // namespace
}  // namespace spritetest
