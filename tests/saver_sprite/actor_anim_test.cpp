// Animations by number and by action and direction; rectangles, hit boxes and the tests
// between actors; the walkable check.
#include "tests/saver_sprite/sprite_fixture.h"

namespace spritetest {
namespace {

using AnimTest = SpriteTest;

// The fixture's entries are 0 = {1, 4, 1}, 1 = {5, 6, 5} and 2 = {1, 4, 2}, read as first, last
// and start. Whether the current frame restarts depends on the range, not on the entry number:
// going from 0 to 2 keeps frame 3 although entry 2 starts at 2, while entry 1 has another range
// and begins at 5. A real change also clears loops and direction.
TEST_F(AnimTest, SetAnimTakesTheEntryAndKeepsTheFrameOverTheSameFrames) {
  Actor a = Head(132, 1, 1);
  ASSERT_NE(ActorBindType(&a, "Scene"), nullptr);
  ActorSetAnim(&a, 0);
  EXPECT_EQ(a.anim, 0);
  EXPECT_EQ(a.action, 0);
  EXPECT_EQ(a.prevAnim, -1);
  EXPECT_EQ(a.frames.first, 1);
  EXPECT_EQ(a.frames.last, 4);
  EXPECT_EQ(a.frames.current, 1);
  a.frames.current = 3;
  a.loops = 2;
  a.direction = 5;
  ActorSetAnim(&a, 0);  // the same: nothing
  EXPECT_EQ(a.loops, 2);
  EXPECT_EQ(a.direction, 5);
  ActorSetAnim(&a, 2);  // frames 1..4 as well: the current frame stays
  EXPECT_EQ(a.anim, 2);
  EXPECT_EQ(a.prevAnim, 0);
  EXPECT_EQ(a.frames.current, 3);
  EXPECT_EQ(a.loops, 0);
  EXPECT_EQ(a.direction, 0);
  ActorSetAnim(&a, 1);
  EXPECT_EQ(a.frames.first, 5);
  EXPECT_EQ(a.frames.current, 5);
  ActorSetAnim(&a, 7);  // no such entry: the frames stay
  EXPECT_EQ(a.anim, 7);
  EXPECT_EQ(a.frames.first, 5);
}

// A row is found by action and a cell by direction: action 10, direction 7 gives 3. With no row
// for the action, the direction map falls back to the action number (12 gives 12) and the hit map
// to box 0; a negative action or direction gives 0. Row 11 holds 1 for direction 5, yet 3 is
// expected while frame 3 is current, so that row does not answer with its cell alone.
TEST_F(AnimTest, DirectionsThroughTheMaps) {
  const DirectionRow dirs[] = {{10, 0, {0, 0, 1, 1, 2, 2, 3, 3}}, {11, 1, {0, 0, 0, 0, 1, 1, 1, 1}}};
  const DirectionRow hits[] = {{10, 0, {1, 1, 1, 1, 0, 0, 0, 0}}};
  const RECT boxes[] = {{1, 2, 3, 4}, {0, 0, 7, 3}};
  types_[0].dirMap = dirs;
  types_[0].dirRows = 2;
  types_[0].hitMap = hits;
  types_[0].hitRows = 1;
  types_[0].hitBoxes = boxes;
  types_[0].hitBoxCount = 2;
  Actor a = Head(132, 1, 1);
  ASSERT_NE(ActorBindType(&a, "Scene"), nullptr);
  const struct {
    int action, direction, which, current;
    int result;
  } cases[] = {{10, 2, 0, 1, 1}, {10, 7, 0, 1, 3}, {10, 0, 1, 1, 1}, {10, 5, 1, 1, 0}, {11, 5, 0, 3, 3},
               {-1, 2, 0, 1, 0}, {10, -1, 0, 1, 0}, {12, 3, 0, 1, 12}, {12, 3, 1, 1, 0}};
  for (const auto& c : cases) {
    a.frames = FrameRange{1, 4, c.current};
    EXPECT_EQ(AnimForDirection(&a, c.action, c.direction, c.which), c.result) << c.action << " " << c.direction;
  }
  // Without maps: the action itself, hit box 0.
  Actor plain = Head(132, 2, 2);
  ActorBindType(&plain, "Scene");
  EXPECT_EQ(AnimForDirection(&plain, 3, 6, 0), 3);
  EXPECT_EQ(AnimForDirection(&plain, 3, 6, 1), 0);

  // The last case left the range at 1..4 with frame 1 current. Entry 2 covers the same frames, so
  // without this reset ActorSetAnimDir would keep frame 1 instead of taking the start, 2.
  a.frames = FrameRange{};
  ActorSetAnimDir(&a, 10, 4);
  EXPECT_EQ(a.anim, 2);
  EXPECT_EQ(a.action, 10);
  EXPECT_EQ(a.direction, 4);
  EXPECT_EQ(a.frames.current, 2);  // entry 2 starts at 2
  a.loops = 3;
  ActorSetAnimDir(&a, 10, 4);  // all the same: nothing
  EXPECT_EQ(a.loops, 3);
  ActorSetAnimDir(&a, 10, 2);  // entry 1
  EXPECT_EQ(a.frames.first, 5);
  EXPECT_EQ(a.prevAnim, 2);
  ActorFaceToward(&a, 10, POINT{a.pos.x - 50, a.pos.y});  // left: entry 3
  EXPECT_EQ(a.anim, 3);
  EXPECT_EQ(ActorHasAnim(&a, 10, 6), 0);  // entry 3 starts at -1
  EXPECT_EQ(ActorHasAnim(&a, 10, 0), 1);
  ActorSetAnimDir(&a, 10, 0);
  EXPECT_FLOAT_EQ(ActorAnimToward(&a, 10, POINT{0, 0}, POINT{0, 90}), 30.0f);  // 90 over frames 1..4
  // Hit box: box 1 facing right, box 0 facing down, from the rectangle's top-left.
  a.pos = POINT{10, 20};
  // ActorPlace picks the hit box from action and direction as they stand, so setting the fields is
  // enough. The 8x8 sprite at (10, 20) has its top-left at (6, 13), which moves box 0, {1, 2, 3,
  // 4}, to {7, 15, 9, 17}.
  a.direction = 2;
  a.action = 10;
  ActorPlace(&a);
  EXPECT_EQ(a.rect.left, 6);
  EXPECT_EQ(a.rect.top, 13);
  EXPECT_EQ(a.hitBox.left, 6);
  EXPECT_EQ(a.hitBox.top, 13);
  EXPECT_EQ(a.hitBox.right, 13);
  EXPECT_EQ(a.hitBox.bottom, 16);
  a.direction = 4;
  ActorPlace(&a);
  EXPECT_EQ(a.hitBox.left, 7);
  EXPECT_EQ(a.hitBox.top, 15);
  EXPECT_EQ(a.hitBox.right, 9);
  EXPECT_EQ(a.hitBox.bottom, 17);
}

// The fixture's three real types share one anims_ array, so a patch through this actor reaches
// actors of the other types too. The comparison covers first and last but not start, which is why
// a start of 3 over 1..4 is dropped.
TEST_F(AnimTest, PatchAnimRewritesTheSharedEntry) {
  Actor a = Head(132, 1, 1);
  ActorBindType(&a, "Scene");
  ActorSetAnim(&a, 0);
  const AnimEntry same{1, 4, 3};
  ActorPatchAnim(&a, &same);  // same first and last: nothing
  EXPECT_EQ(anims_[0].start, 1);
  const AnimEntry other{2, 3, 3};
  ActorPatchAnim(&a, &other);
  EXPECT_EQ(anims_[0].first, 2);
  EXPECT_EQ(anims_[0].start, 3);
  EXPECT_EQ(a.anim, 0);
  EXPECT_EQ(a.frames.first, 2);
  EXPECT_EQ(a.frames.current, 3);
}

// Both tests need the current frame to be the first one; loops then tells the first showing (0)
// from a return to it.
TEST_F(AnimTest, LoopedAndAtStart) {
  Actor a = Head(132, 1, 1);
  a.frames = FrameRange{1, 4, 1};
  EXPECT_EQ(ActorAnimAtStart(&a), 1);
  EXPECT_EQ(ActorAnimLooped(&a), 0);
  a.loops = 1;
  EXPECT_EQ(ActorAnimAtStart(&a), 0);
  EXPECT_EQ(ActorAnimLooped(&a), 1);
  a.frames.current = 2;
  EXPECT_EQ(ActorAnimLooped(&a), 0);
}

TEST_F(AnimTest, RectanglesAndTestsBetweenActors) {
  Actor a = Head(132, 1, 1), b = Head(132, 1, 2);
  ActorBindType(&a, "Scene");
  ActorBindType(&b, "Scene");
  a.pos = POINT{10, 20};
  a.offset = POINT{2, -1};
  ActorCalcRect(&a);
  EXPECT_EQ(a.draw.x, 12);
  EXPECT_EQ(a.draw.y, 19);
  EXPECT_EQ(a.rect.left, 8);  // 12 - 8 / 2
  EXPECT_EQ(a.rect.top, 12);  // 19 - 8 + 1
  EXPECT_EQ(a.rect.right, 15);
  EXPECT_EQ(a.rect.bottom, 19);
  // b's rect touching a's on its last column counts as no overlap for the system's test.
  b.pos = POINT{19, 19};
  ActorCalcRect(&b);
  EXPECT_EQ(b.rect.left, 15);
  EXPECT_EQ(ActorsOverlap(&a, &b), 0);
  b.pos.x = 18;
  ActorCalcRect(&b);
  EXPECT_EQ(ActorsOverlap(&a, &b), 1);
  // a's offset of -1 puts both draw points at y 19, so this answer rests on pos: 19 for b against
  // 20 for a.
  EXPECT_EQ(ActorInFrontOverlap(&a, &b), 1);  // b higher up than a
  EXPECT_EQ(ActorInFrontOverlap(&b, &a), 0);
  a.hitBox = RECT{0, 0, 5, 5};
  b.hitBox = RECT{4, 4, 8, 8};
  EXPECT_EQ(HitBoxesOverlap(&a, &b), 1);
  b.hitBox = RECT{5, 5, 8, 8};
  EXPECT_EQ(HitBoxesOverlap(&a, &b), 0);
  // A point actor inside a's rect, edges included.
  Actor p = Head(132, 1, 3);
  p.pos = POINT{15, 19};
  EXPECT_EQ(PointInActorRect(&p, &a), 1);
  p.pos = POINT{16, 19};
  EXPECT_EQ(PointInActorRect(&p, &a), 0);
  p.pos = POINT{5, 5};
  EXPECT_EQ(PointInActorHitBox(&p, &a), 1);
  // Near: anchors within d; behind: also higher up.
  EXPECT_EQ(ActorNear(&a, &b, 8), 1);  // (10, 20) to (18, 19): 8.06 truncated
  EXPECT_EQ(ActorNear(&a, &b, 7), 0);
  EXPECT_EQ(ActorNearBehind(&a, &b, 8), 1);
  EXPECT_EQ(ActorNearBehind(&b, &a, 8), 0);
}

TEST_F(AnimTest, OnScreenAtTheCanvasEdges) {
  const struct {
    RECT r;
    int on;
  } cases[] = {{{0, 0, 5, 5}, 1}, {{-5, -5, 0, 0}, 0}, {{-5, -5, 1, 1}, 1}, {{31, 23, 40, 40}, 1},
               {{32, 0, 40, 5}, 0}, {{0, 24, 5, 30}, 0}, {{-100, 10, 100, 11}, 1}};
  for (const auto& c : cases) EXPECT_EQ(ActorOnScreen(&c.r), c.on) << c.r.left << "," << c.r.top;
}

class WalkTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    // The region table is global, so it is cleared before and after; a region left behind would
    // change what counts as walkable in a later test.
    std::memset(&g_Regions, 0, sizeof g_Regions);
    const POINT area[] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    RegionDefine(area, 4, REGION_WALKABLE, 1, 0, 0);
    g_nLastKey = 0;
  }
  void TearDown() override {
    std::memset(&g_Regions, 0, sizeof g_Regions);
    g_nLastKey = 0;
    g_bFreeWalk = 0;
    SpriteTest::TearDown();
  }
};

TEST_F(WalkTest, MovesOutOfTheWalkableAreaAreTakenBack) {
  MovingActor m{};
  m.base.head = Head(348, 1, 1);
  Actor* a = &m.base.head;
  Motion* motion = ActorMotion(a);
  a->pos = POINT{40, 10};
  const POINT to = POINT{100, 10};
  MotionStart(motion, &a->pos, &to, nullptr, 8.0f);
  RegionHistory h{-1, -1, 0};
  MotionStep(motion, &a->pos);
  EXPECT_EQ(ActorCheckWalkable(a, motion, &h), 1);
  EXPECT_EQ(h.current, 0);
  MotionStep(motion, &a->pos);  // (56, 10): outside
  EXPECT_EQ(ActorCheckWalkable(a, motion, &h), 0);
  EXPECT_EQ(a->pos.x, 48);  // back where it was
  EXPECT_EQ(h.current, 0);  // the region at the position taken back
  EXPECT_EQ(h.previous, -1);
  // 'w' switches free walking on: anywhere goes.
  g_nLastKey = 'w';
  a->pos = POINT{500, 500};
  EXPECT_EQ(ActorCheckWalkable(a, motion, nullptr), 1);
  EXPECT_EQ(g_bFreeWalk, 1);
  g_nLastKey = 0;
  EXPECT_EQ(ActorCheckWalkable(a, motion, nullptr), 1);
  // The key toggles the mode rather than being held: key 0 left it on, and a second 'w' turns it
  // off, so (500, 500) is refused again.
  g_nLastKey = 'w';
  EXPECT_EQ(ActorCheckWalkable(a, motion, nullptr), 0);
  EXPECT_EQ(g_bFreeWalk, 0);
}

}  // namespace
}  // namespace spritetest
