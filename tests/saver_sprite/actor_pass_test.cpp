// The per-frame pass: which actors are ticked and drawn, movement before behaviour, the draw
// order, random looks, straight moves; and saving and loading an actor table.
#include <fstream>

#include "saver/util/saver_le.h"
#include "tests/saver_sprite/sprite_fixture.h"

namespace spritetest {
namespace {

using PassTest = SpriteTest;

// The three values of active are 1, 0 and -1, and 1 alone takes part. Slot 2 stays empty between
// the actors, so the pass also has to step over a gap instead of stopping there.
TEST_F(PassTest, InactiveActorsAreNeitherTickedNorDrawn) {
  Actor on = Head(132, 2, 1), zero = Head(132, 2, 2, 200, 0), off = Head(132, 2, 3, 200, -1);
  for (Actor* a : {&on, &zero, &off}) ActorBindType(a, "Scene");
  table_[0] = &zero;
  table_[1] = &on;
  table_[3] = &off;
  ActorTableTick();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"m1", "b1"}));
  on.frames = zero.frames = off.frames = FrameRange{1, 2, 1};
  ActorTableDraw(Canvas(0));
  EXPECT_EQ(DrawListCount(), 1);
  // A draw entry points at the actor's own frame range, so the address tells whose entry it is. It
  // also means the actor has to outlive the list.
  EXPECT_EQ(DrawListHead()->range, &on.frames);
}

// The table is walked twice, once for movement and once for behaviour, so a behaviour sees where
// the other actors have moved to in this frame. Calling both per actor would give m1, b1, m2 and
// so on.
TEST_F(PassTest, EveryMovementRunsBeforeAnyBehaviour) {
  Actor a = Head(132, 2, 1), b = Head(132, 2, 2), c = Head(132, 2, 3);
  for (Actor* x : {&a, &b, &c}) ActorBindType(x, "Scene");
  table_[0] = &a;
  table_[2] = &b;
  table_[4] = &c;
  a.pos = POINT{10, 10};
  ActorTableTick();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"m1", "m2", "m3", "b1", "b2", "b3"}));
  // Placed after each pass: rect and on screen follow the position.
  EXPECT_EQ(a.onScreen, 1);
  // The sprite of type 2 is 12 wide, so its left edge is -100 - 12 / 2 = -106 and the whole of it
  // lies left of the canvas.
  b.pos = POINT{-100, 5};
  ActorTableTick();
  EXPECT_EQ(b.onScreen, 0);
  EXPECT_EQ(b.rect.left, -106);
}

TEST_F(PassTest, AnActorAddedTwiceIsTickedAndDrawnTwice) {
  Actor a = Head(132, 2, 7, 200, -1);
  ASSERT_EQ(ActorAdd(&a, "Scene"), 1);
  ASSERT_EQ(ActorAdd(&a, "Scene"), 1);
  ActorTableTick();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"m7", "m7", "b7", "b7"}));
  // Both entries are added while frame 1 is current, so loops reaches 2 before a frame is
  // advanced. If each entry were advanced as it was added, the second would find frame 2 and loops
  // would end at 1.
  a.frames = FrameRange{1, 2, 1};
  ActorTableDraw(Canvas(0));
  EXPECT_EQ(DrawListCount(), 2);
  EXPECT_EQ(a.loops, 2);          // counted as each entry is added at the first frame
  EXPECT_EQ(a.frames.current, 1);  // advanced twice: 1 -> 2 -> 1
}

TEST_F(PassTest, DrawnByPriorityThenLowerOnTopWithTheirFrames) {
  // Three sprites of a.smk over each other; 2 is lower on the screen than 1, 3 has the
  // higher priority but is highest up.
  Actor s1 = Head(132, 1, 1, 200), s2 = Head(132, 1, 2, 200), s3 = Head(132, 1, 3, 300);
  for (Actor* x : {&s1, &s2, &s3}) ActorBindType(x, "Scene");
  s1.pos = POINT{10, 12};
  s2.pos = POINT{12, 14};
  s3.pos = POINT{14, 10};
  s1.frames = FrameRange{1, 1, 1};
  s2.frames = FrameRange{2, 2, 2};
  s3.frames = FrameRange{3, 3, 3};
  // The table holds the sprites in the reverse of the paint order, so drawing them in slot order
  // would fail the comparison.
  table_[0] = &s3;
  table_[1] = &s2;
  table_[2] = &s1;
  // No tick runs in this test, so ActorPlace has to derive the draw point and rectangle from pos
  // before the table is drawn.
  for (Actor* x : {&s1, &s2, &s3}) ActorPlace(x);
  ActorTableDraw(Canvas(0));
  // Paint in the expected order: s1, s2, s3, each bottom-centre anchored.
  std::vector<int> want(32 * 24, 0);
  for (const Actor* x : {&s1, &s2, &s3}) {
    // Frame numbers start at 1 and the pattern's at 0. The 8x8 sprite reaches from x - 4 and y -
    // 7; s1 at (10, 12) therefore starts at (6, 5). Pattern value 0 is transparent and leaves what
    // lies below.
    const int f = x->frames.first - 1;
    for (int y = 0; y < 8; ++y)
      for (int xx = 0; xx < 8; ++xx)
        if (int v = PatternValue(f, xx, y)) want[(x->pos.y - 7 + y) * 32 + x->pos.x - 4 + xx] = v;
  }
  std::vector<int> got;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) got.push_back(Px(x, y));
  EXPECT_EQ(got, want);
}

TEST_F(PassTest, UnboundOrUnopenedActorsDrawNothing) {
  Actor unbound = Head(132, 9, 1), missing = Head(132, 3, 2);
  ActorBindType(&missing, "Scene");
  unbound.frames = missing.frames = FrameRange{1, 1, 1};
  table_[0] = &unbound;
  table_[1] = &missing;
  ActorTableTick();
  // The background is 9 rather than 0, so a sprite or a clear that wrote zeros would show up as
  // well. Neither actor may stop the tick or the draw: one has no type, the other a type whose
  // layer did not open.
  ActorTableDraw(Canvas(9));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(Px(x, y), 9);
}

TEST_F(PassTest, RandomLookIsPickedOnceAndKept) {
  LooksActor r{};
  r.head = Head(132, 1, 1);
  r.looks = 3;
  ActorBindType(&r.head, "Scene");
  // The generator is run ahead to learn the pick, then seeded again so that ActorRandomAnim makes
  // the same draw. The second half checks the generator's position instead: if the repeated call
  // drew a number, the next one would no longer be the second of the sequence.
  crt::srand(77);
  const int expected = crt::rand() % 3;
  crt::srand(77);
  ActorRandomAnim(&r.head);
  EXPECT_EQ(r.head.anim, expected);
  const int next = crt::rand();
  crt::srand(77);
  crt::rand();
  ActorRandomAnim(&r.head);  // already has one: no draw
  EXPECT_EQ(crt::rand(), next);
  EXPECT_EQ(r.head.anim, expected);
}

TEST_F(PassTest, MoveTickStepsAStraightMoveAndPlaces) {
  MovingActor m{};
  m.base.head = Head(348, 1, 1);
  ActorBindType(&m.base.head, "Scene");
  const POINT to{30, 0};
  // At speed 10 the position goes 10, 20, 30. The third tick lands on the target and a further one
  // reports the arrival, so a caller waiting for arrived sees it one tick after the actor stands
  // there.
  MotionStart(&m.base.motion, &m.base.head.pos, &to, nullptr, 10.0f);
  ActorMoveTick(&m.base.head);
  EXPECT_EQ(m.base.head.pos.x, 10);
  EXPECT_EQ(m.base.head.rect.left, 6);
  ActorMoveTick(&m.base.head);
  ActorMoveTick(&m.base.head);  // snapped on
  ActorMoveTick(&m.base.head);  // arrived
  EXPECT_EQ(m.base.motion.straight.arrived, 1);
  ActorMoveTick(&m.base.head);
  EXPECT_EQ(m.base.head.pos.x, 30);
  LooksActor small{};
  small.head = Head(132, 1, 2);
  ActorMoveTick(&small.head);  // no motion block: nothing
}

// ------------------------------------------------------------------ the saved table

class FileTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    looks_.head = Head(132, 1, 11, 210);
    // A negative value and one beyond 16 bits show a field saved too narrow or without its sign.
    // The pointers set below are non-null, so a saved zero cannot simply be what was in memory.
    looks_.head.pos = POINT{-3, 70000};
    looks_.head.frames = FrameRange{1, 4, 3};
    looks_.looks = 4;
    looks_.head.type = &types_[0];
    moving_.base.head = Head(348, 2, 12);
    moving_.base.head.owner = &looks_.head;
    Motion& m = moving_.base.motion;
    const POINT from{1, 2}, to{300, 2};
    MotionStart(&m, &from, &to, nullptr, 25.5f);
    m.path.next = path_;
    m.follow.leader = path_;
    m.orbit.angle = 1.25f;
    m.ballistic.steps = 9;
    moving_.speed = 1.7f;
    moving_.a = -1;
    moving_.b = 123456;
    table_[0] = &looks_.head;
    table_[2] = &moving_.base.head;
  }
  LooksActor looks_{};
  MovingActor moving_{};
  POINT path_[2] = {{5, 5}, {-1, -1}};
};

// In the file the head takes 120 bytes and the tail begins there, here the 4 bytes of looks. The
// size field still says 132, so it names the kind of record and cannot be used as the distance to
// the next one.
TEST_F(FileTest, A132ByteRecordSavesAs124BytesAndLoadsBackEqual) {
  table_[2] = nullptr;
  ActorTableSave("one.tbl");
  const std::string bytes = inst_.read("one.tbl");
  ASSERT_EQ(bytes.size(), 124u);
  auto at = [&](int offset) { return saverle::GetInt(reinterpret_cast<const unsigned char*>(bytes.data()) + offset); };
  EXPECT_EQ(at(0), 132);
  EXPECT_EQ(at(4), 1);
  EXPECT_EQ(at(8), 11);
  EXPECT_EQ(at(20), -3);
  EXPECT_EQ(at(24), 70000);
  EXPECT_EQ(at(44), 210);    // priority
  EXPECT_EQ(at(100), 1);     // frames
  EXPECT_EQ(at(108), 3);
  EXPECT_EQ(at(116), 1);     // active
  EXPECT_EQ(at(120), 4);     // the tail: looks
  const LooksActor saved = looks_;
  // The fields are wiped after the copy is taken, so equality at the end has to come from the
  // file. The type pointer is changed to another valid one to show that loading leaves it alone.
  looks_.head.pos = POINT{0, 0};
  looks_.head.frames = FrameRange{};
  looks_.looks = 0;
  looks_.head.type = &types_[1];  // pointers keep what they hold in memory
  ActorTableLoad("one.tbl");
  LooksActor expect = saved;
  expect.head.type = &types_[1];
  EXPECT_EQ(std::memcmp(&looks_, &expect, sizeof expect), 0);
}

TEST_F(FileTest, MotionBlocksSaveFieldByFieldWithPointersAsZero) {
  ActorTableSave("two.tbl");
  const std::string bytes = inst_.read("two.tbl");
  ASSERT_EQ(bytes.size(), 124u + 340u);
  auto at = [&](int offset) { return saverle::GetInt(reinterpret_cast<const unsigned char*>(bytes.data()) + offset); };
  // The second record starts at 124, right after the first although slot 1 is empty, and its tail
  // follows 120 bytes of head. The Motion block fills 208 bytes of the tail and the scene's three
  // fields the last 12, which makes 340 in all.
  const int tail = 124 + 120;
  EXPECT_EQ(at(tail + 0), 0);                            // hold
  EXPECT_EQ(at(tail + 4), DIR_RIGHT);                    // direction
  EXPECT_EQ(saverle::GetFloat(reinterpret_cast<const unsigned char*>(bytes.data()) + tail + 40), 25.5f);  // speed
  EXPECT_EQ(at(tail + 32), 1);                           // moving
  EXPECT_EQ(at(tail + 60), 300);                         // target x
  EXPECT_EQ(at(tail + 104), 0);                          // the path's next point
  EXPECT_EQ(at(tail + 132), 0);                          // the leader
  EXPECT_EQ(at(tail + 204), 9);                          // ballistic steps
  EXPECT_EQ(saverle::GetFloat(reinterpret_cast<const unsigned char*>(bytes.data()) + tail + 208), 1.7f);
  EXPECT_EQ(at(tail + 212), -1);
  EXPECT_EQ(at(tail + 216), 123456);
  const MovingActor saved = moving_;
  const LooksActor savedLooks = looks_;
  std::memset(&moving_.base.motion, 0, sizeof moving_.base.motion);
  moving_.base.motion.path.next = path_ + 1;  // kept as they are in memory
  moving_.base.motion.follow.leader = nullptr;
  moving_.speed = 0;
  moving_.b = 0;
  ActorTableLoad("two.tbl");
  MovingActor expect = saved;
  expect.base.motion.path.next = path_ + 1;
  expect.base.motion.follow.leader = nullptr;
  EXPECT_EQ(std::memcmp(&moving_, &expect, sizeof expect), 0);
  EXPECT_EQ(std::memcmp(&looks_, &savedLooks, sizeof savedLooks), 0);
}

TEST_F(FileTest, AForeignOrShortFileLoadsNothingPastTheFirstMismatch) {
  ActorTableSave("two.tbl");
  const std::string good = inst_.read("two.tbl");
  const LooksActor looks = looks_;
  const MovingActor moving = moving_;
  // The marks 55, 66 and 77 differ from the saved values, so a record that was loaded can be told
  // from one left as it was.
  auto changeBoth = [&] {
    looks_.head.pos.x = 55;
    moving_.base.head.pos.x = 66;
    moving_.b = 77;
  };
  // The second record claims 132 bytes where the table's is 348: the first loads, not the second.
  std::string foreign = good;
  // Offset 124 is the size field of the second record. The message calls that record actor 1
  // although it sits in slot 2, so the number counts records and not slots.
  saverle::PutInt(reinterpret_cast<unsigned char*>(&foreign[124]), 132);
  inst_.write("foreign.tbl", foreign);
  changeBoth();
  ActorTableLoad("foreign.tbl");
  EXPECT_EQ(looks_.head.pos.x, looks.head.pos.x);
  EXPECT_EQ(moving_.base.head.pos.x, 66);
  EXPECT_EQ(moving_.b, 77);
  EXPECT_NE(inst_.read("message.txt").find("actor 1 is 132 bytes, not 348; not loaded"), std::string::npos);
  // Cut inside the second record's tail: the first loads, the second stays.
  inst_.write("short.tbl", good.substr(0, 124 + 120 + 100));
  // The cut leaves the second record's head complete and 100 of its 220 tail bytes. Its position
  // still stays at 66, so a record is applied whole or not at all.
  changeBoth();
  ActorTableLoad("short.tbl");
  EXPECT_EQ(looks_.head.pos.x, looks.head.pos.x);
  EXPECT_EQ(moving_.base.head.pos.x, 66);
  // A file of another table entirely: a first record of 348 bytes against 132.
  table_[0] = &moving_.base.head;
  table_[2] = &looks_.head;
  changeBoth();
  ActorTableLoad("two.tbl");
  EXPECT_EQ(moving_.base.head.pos.x, 66);
  EXPECT_EQ(looks_.head.pos.x, 55);
  // Empty and missing files.
  inst_.write("empty.tbl", "");
  ActorTableLoad("empty.tbl");
  ActorTableLoad("missing.tbl");
  EXPECT_EQ(moving_.base.head.pos.x, 66);
  (void)moving;
}

}  // namespace
}  // namespace spritetest
