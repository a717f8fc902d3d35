// Motion controllers: the straight move to exactly its target and then arrived, directions,
// hold, revert and bounce, paths, keypad steering with walkable regions, follow, orbit and a
// ballistic throw.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "saver/motion/saver_motion.h"
#include "saver/region/saver_region.h"
#include "tests/support/temp_install.h"

namespace {

// Drives the motion controllers frame by frame on a Motion record and a POINT and checks both
// after the steps. A Start call fills the controller's part of the record, the Step calls advance
// it, and a Stop call or the arrival ends it. The straight move and the keypad keep the exact
// position as floats in the record and hand the caller whole pixels. The controllers share the
// hold counter: straight, path, keypad and follow steps count it up and move nothing, while the
// orbit ignores it. The keypad also depends on the global region table, which its fixture zeroes.
POINT P(int x, int y) { return POINT{x, y}; }

// Compares the bytes of the whole record, so a change in a field that the test does not name is
// noticed too.
bool Same(const Motion& a, const Motion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(StraightMove, From0To640AtSpeed25Point5) {
  Motion m{};
  POINT pos = P(0, 300);
  const POINT to = P(640, 300);
  MotionStart(&m, &pos, &to, nullptr, 25.5f);
  EXPECT_EQ(m.straight.moving, 1);
  EXPECT_EQ(m.straight.arrived, 0);
  // The arrival box reaches the truncated speed to either side of the target: 640 - 25 = 615 and
  // 640 + 25 = 665.
  EXPECT_EQ(m.straight.box.left, 615);
  EXPECT_EQ(m.straight.box.right, 665);
  EXPECT_EQ(m.direction, DIR_RIGHT);
  std::vector<int> xs;
  for (int k = 1; k <= 24; ++k) {
    MotionStep(&m, &pos);
    xs.push_back(pos.x);
    // 25.5 is exact in binary, so the sum carries no rounding error and only the result is
    // truncated: 3 steps make 76.5, shown as 76.
    EXPECT_EQ(pos.x, static_cast<int>(25.5 * k)) << k;  // 25, 51, 76, ...
    EXPECT_EQ(pos.y, 300);
  }
  EXPECT_EQ((std::vector<int>{xs[0], xs[1], xs[2]}), (std::vector<int>{25, 51, 76}));
  // 24 steps of 25.5 make 612, still 3 short of the box, so the snap to the target comes with step
  // 25 and not earlier.
  EXPECT_EQ(pos.x, 612);
  MotionStep(&m, &pos);  // 637 lies in the box: exactly the target
  EXPECT_EQ(pos.x, 640);
  EXPECT_EQ(m.x, 640.0f);
  EXPECT_EQ(m.straight.arrived, 0);
  EXPECT_EQ(m.straight.moving, 1);
  MotionStep(&m, &pos);  // reported one frame later
  EXPECT_EQ(pos.x, 640);
  EXPECT_EQ(m.straight.arrived, 1);
  EXPECT_EQ(m.straight.moving, 0);
  MotionStep(&m, &pos);  // nothing more
  EXPECT_EQ(pos.x, 640);
}

TEST(StraightMove, ZeroLengthOrSpeedStartsNothing) {
  const struct {
    const char* name;
    POINT to;
    float speed;
  } cases[] = {{"zero length", P(5, 5), 10.0f}, {"zero speed", P(100, 5), 0.0f}};
  for (const auto& c : cases) {
    Motion m{};
    // Values other than zero are planted first, so a rejected start that cleared or overwrote the
    // record would be noticed.
    m.x = 3.0f;
    m.straight.moving = 1;
    m.straight.target = P(9, 9);
    Motion before = m;
    const POINT from = P(5, 5);
    MotionStart(&m, &from, &c.to, nullptr, c.speed);
    EXPECT_EQ(m.straight.moving, 0) << c.name;
    // The rejected start still cancels the move that was under way; the old target and position
    // stay behind.
    before.straight.moving = 0;
    EXPECT_TRUE(Same(m, before)) << c.name;  // nothing else changes
  }
  Motion m{};
  const POINT from = P(1, 1);
  MotionStart(&m, &from, nullptr, nullptr, 5.0f);  // neither target nor delta
  EXPECT_EQ(m.straight.moving, 0);
}

TEST(StraightMove, DeltaHoldSlowAndReverse) {
  Motion m{};
  POINT pos = P(10, 10);
  const POINT far = P(900, 900), delta = P(0, -100);
  MotionStart(&m, &pos, &far, &delta, 10.0f);  // the delta wins
  // The target is the start plus the delta, (10 + 0, 10 - 100). The speed of 10 then puts the box
  // from -100 to -80 in y.
  EXPECT_EQ(m.straight.target.x, 10);
  EXPECT_EQ(m.straight.target.y, -90);
  EXPECT_EQ(m.direction, DIR_UP);
  EXPECT_EQ(m.straight.box.top, -100);  // normalised
  EXPECT_EQ(m.straight.box.bottom, -80);
  // Hold: counts frames, moves nothing.
  m.hold = 1;
  MotionStep(&m, &pos);
  MotionStep(&m, &pos);
  EXPECT_EQ(m.hold, 3);
  EXPECT_EQ(pos.y, 10);
  // The hold counts upward and does not run out during these steps; the move goes on from where it
  // stood once the caller sets it to 0.
  m.hold = 0;
  MotionStep(&m, &pos);
  EXPECT_EQ(pos.y, 0);
  MotionStep(&m, &pos);
  EXPECT_EQ(pos.y, -10);
  // Taking the step back.
  MotionRevert(&m, &pos);
  // One step of 10 is undone in both the point and the float position, and the place that was
  // given up, -10, is kept in revertedY.
  EXPECT_EQ(pos.y, 0);
  EXPECT_EQ(m.revertedY, -10);
  EXPECT_EQ(m.y, 0.0f);
  // A speed under 1 has an empty box: it never arrives by itself.
  Motion slow{};
  POINT p = P(0, 0);
  const POINT to = P(3, 0);
  MotionStart(&slow, &p, &to, nullptr, 0.5f);
  // The half width is the speed truncated, 0 here, so both sides of the box lie at x = 3 and no
  // position falls between them. 40 steps of 0.5 carry the point well past the target.
  for (int i = 0; i < 40; ++i) MotionStep(&slow, &p);
  EXPECT_EQ(slow.straight.arrived, 0);
  EXPECT_GT(p.x, 3);
  // Stop and reset.
  MotionStopStraight(&slow);
  EXPECT_EQ(slow.straight.moving, 0);
  EXPECT_EQ(slow.straight.vx, 0.0f);
  // Stopping clears the velocity and the moving flag but keeps the position; only the reset below
  // zeroes the whole record.
  EXPECT_NE(slow.x, 0.0f);
  MotionReset(&slow);
  EXPECT_TRUE(Same(slow, Motion{}));
}

TEST(StraightMove, BounceBackGoesTheOtherWay) {
  Motion m{};
  POINT pos = P(100, 100);
  const POINT to = P(300, 100);
  MotionStart(&m, &pos, &to, nullptr, 4.0f);
  MotionStep(&m, &pos);
  MotionBounceBack(&m, &pos, 50);
  EXPECT_EQ(m.straight.moving, 1);
  // The one step before led to 104, and the way back is measured from there: 104 - 50 = 54, with
  // the old speed kept.
  EXPECT_EQ(m.straight.start.x, 104);
  EXPECT_EQ(m.straight.target.x, 54);
  EXPECT_EQ(m.straight.target.y, 100);
  EXPECT_EQ(m.straight.speed, 4.0f);
  MotionSetDirection(&m);
  EXPECT_EQ(m.direction, DIR_LEFT);
}

TEST(Direction, Table) {
  // An axis counts only from an offset of 20 on: (25, -30) uses both and gives up-right, (-25, 10)
  // only x and gives left. When neither axis reaches 20, as for (19, -19), the answer is down.
  const struct {
    POINT to;
    int dir;
  } cases[] = {{P(10, 15), DIR_DOWN},   {P(25, -30), DIR_UP_RIGHT}, {P(-25, 10), DIR_LEFT}, {P(0, 0), DIR_DOWN},
               {P(0, -20), DIR_UP},     {P(0, 20), DIR_DOWN},        {P(19, -19), DIR_DOWN}, {P(20, 0), DIR_RIGHT},
               {P(20, 20), DIR_DOWN_RIGHT}, {P(-20, 20), DIR_DOWN_LEFT}, {P(-20, -20), DIR_UP_LEFT},
               {P(-20, 0), DIR_LEFT}};
  for (const auto& c : cases) EXPECT_EQ(DirectionOf(P(0, 0), c.to), c.dir) << c.to.x << "," << c.to.y;
  // Index 0 gives 104, the key that moves up in the keypad table below, and the others follow
  // clockwise: 105 up-right, 102 right, and so on round to 103. Indexes outside 0 to 7 give 0.
  const int keys[] = {104, 105, 102, 99, 98, 97, 100, 103};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(DirectionToKey(d), keys[d]) << d;
  EXPECT_EQ(DirectionToKey(8), 0);
  EXPECT_EQ(DirectionToKey(-1), 0);
}

// ------------------------------------------------------------------ path

const POINT kPath[] = {P(0, 0), P(100, 0), P(100, 50), P(-1, -1)};

TEST(Path, FromAListedPointLegByLeg) {
  Motion m{};
  POINT pos = P(0, 0);
  // The start equals the first listed point, so the path heads straight for the second one.
  PathStart(&m, &pos, kPath, 20.0f);
  EXPECT_EQ(m.path.mode, 2);
  EXPECT_EQ(m.straight.moving, 0);
  EXPECT_EQ(m.path.next, &kPath[1]);
  // The legs are 100 and 50 pixels long, about 5 and 3 frames at 20 a frame. The limit of 100 only
  // keeps the loop from running on if the path does not end.
  int frames = 0, segments = 0;
  while (m.path.mode == 2 && frames < 100) {
    PathStep(&m, &pos);
    // segmentDone is set just in the frame that ends a leg, so the sum counts the legs: three
    // points make two.
    segments += m.path.segmentDone;
    ++frames;
    // The straight move's flag stays 0 even while a leg is walked; whether a path is under way is
    // told by path.mode alone.
    EXPECT_EQ(m.straight.moving, 0);
  }
  EXPECT_EQ(m.path.done, 1);
  // Both flags can still be read after the path has been cleared, so a caller learns of the end
  // after the last step.
  EXPECT_EQ(m.path.segmentDone, 1);
  EXPECT_EQ(m.path.next, nullptr);  // the path's bytes cleared
  EXPECT_EQ(segments, 2);
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.y, 50);
  EXPECT_LT(frames, 12);
}

TEST(Path, FromElsewhereTowardTheNearestPoint) {
  Motion m{};
  // The distances to the listed points are about 108, 61 and 14, so the path is joined at its last
  // point and the first two are left out.
  POINT pos = P(90, 60);
  PathStart(&m, &pos, kPath, 5.0f);
  EXPECT_EQ(m.path.next, &kPath[2]);  // (100, 50) is nearest
  EXPECT_EQ(m.straight.target.x, 100);
  EXPECT_EQ(m.straight.start.x, 90);
  for (int i = 0; i < 10 && !m.path.done; ++i) PathStep(&m, &pos);
  EXPECT_EQ(m.path.done, 1);
  EXPECT_EQ(m.path.passed, 0);  // cleared with the path
  // Hold counts instead of moving; nothing starts from the last point or on an empty list.
  Motion h{};
  POINT p = P(0, 0);
  PathStart(&h, &p, kPath, 5.0f);
  h.hold = 1;
  PathStep(&h, &p);
  EXPECT_EQ(h.hold, 2);
  EXPECT_EQ(p.x, 0);
  Motion last{};
  POINT at = P(100, 50);
  // The entry after this point is the end marker (-1, -1), so there is no leg left to walk.
  PathStart(&last, &at, kPath, 5.0f);
  EXPECT_EQ(last.path.mode, 0);
  const POINT empty[] = {P(-1, -1)};
  PathStart(&last, &at, empty, 5.0f);
  EXPECT_EQ(last.path.mode, 0);
  PathStop(&h);
  EXPECT_EQ(h.path.mode, 0);
}

// ------------------------------------------------------------------ keypad

class KeypadTest : public ::testing::Test {
 protected:
  // The region table is global and outlives a test; regions left from another test would change
  // which moves are allowed.
  void SetUp() override { std::memset(&g_Regions, 0, sizeof g_Regions); }
  void TearDown() override { std::memset(&g_Regions, 0, sizeof g_Regions); }
  TempInstall inst_;
};

TEST_F(KeypadTest, KeysMoveByStepAndDiagonal) {
  const struct {
    int key;
    float x, y;
    int dir;
  } cases[] = {{97, 100 - 6, 100 + 8, DIR_DOWN_LEFT}, {98, 100, 110, DIR_DOWN},   {99, 106, 108, DIR_DOWN_RIGHT},
               {100, 90, 100, DIR_LEFT},             {102, 110, 100, DIR_RIGHT}, {103, 94, 92, DIR_UP_LEFT},
               {104, 100, 90, DIR_UP},               {105, 106, 92, DIR_UP_RIGHT}, {101, 100, 100, -1}, {50, 100, 100, -1}};
  for (const auto& c : cases) {
    Motion m{};
    // A dir of -1 in the table means that the key does not steer, and the direction must then
    // still be this 7.
    m.direction = 7;
    POINT pos = P(100, 100);
    // With a step of 10 the diagonal keys move 6 across and 8 up or down, while the straight keys
    // move the full 10: key 97 leads to (94, 108), key 98 to (100, 110).
    KeypadStart(&m, &pos, 53.130102f, 10.0f);  // cos 0.6, sin 0.8
    // The start may already have recorded 100, so the field is spoiled to prove that the step
    // itself writes it.
    m.prevX = -1;
    KeypadStep(&m, &pos, c.key);
    EXPECT_NEAR(m.x, c.x, 1e-3) << c.key;
    EXPECT_NEAR(m.y, c.y, 1e-3) << c.key;
    // Compared with the truncated m.x and not with the table, since a float just under 94 is shown
    // as 93.
    EXPECT_EQ(pos.x, static_cast<int>(m.x)) << c.key;
    EXPECT_EQ(m.direction, c.dir < 0 ? 7 : c.dir) << c.key;
    EXPECT_EQ(m.prevX, 100.0f) << c.key;  // 101 too records the position as the previous one
  }
}

TEST_F(KeypadTest, OnlyInKeypadModeWithoutAPathAndNotWhileHeld) {
  Motion m{};
  POINT pos = P(50, 50);
  KeypadStep(&m, &pos, 102);
  EXPECT_EQ(pos.x, 50);  // not started
  KeypadStart(&m, &pos, 45.0f, 4.0f);
  // A path under way takes precedence: the keypad step leaves the point alone until the path's
  // mode is 0 again.
  m.path.mode = 2;
  KeypadStep(&m, &pos, 102);
  EXPECT_EQ(pos.x, 50);
  m.path.mode = 0;
  m.hold = 5;
  KeypadStep(&m, &pos, 102);
  EXPECT_EQ(m.hold, 6);
  EXPECT_EQ(pos.x, 50);
  m.hold = 0;
  KeypadStep(&m, &pos, 102);
  EXPECT_EQ(pos.x, 54);
  KeypadStop(&m);
  EXPECT_EQ(m.keypad.mode, 0);
  EXPECT_EQ(KeypadCanMove(&m, 102), 0);
}

TEST_F(KeypadTest, CanMoveAndSlideAlongWalkableRegions) {
  // Walkable: a strip x 0..100, y 0..20 and a column x 0..20, y 0..100.
  const POINT strip[] = {P(0, 0), P(100, 0), P(100, 20), P(0, 20)};
  const POINT column[] = {P(0, 0), P(20, 0), P(20, 100), P(0, 100)};
  RegionDefine(strip, 4, REGION_WALKABLE, 1, 0, 0);
  RegionDefine(column, 4, REGION_WALKABLE, 2, 0, 0);
  Motion m{};
  const POINT at = P(50, 10);
  KeypadStart(&m, &at, 45.0f, 8.0f);
  // A move is allowed if the place it leads to lies in a walkable region: 50 + 8 = 58 is still
  // inside the strip.
  EXPECT_EQ(KeypadCanMove(&m, 102), 1);
  EXPECT_EQ(KeypadCanMove(&m, 98), 1);  // (50, 18)
  m.y = 15;
  EXPECT_EQ(KeypadCanMove(&m, 98), 0);  // (50, 23)
  EXPECT_EQ(KeypadCanMove(&m, 104), 1);
  // Down is blocked and so are its neighbours 97 and 99.
  EXPECT_EQ(KeypadSlide(&m, 98), 0);
  // Up-right from near the top: blocked; 104 is blocked too, 102 is free.
  m.y = 3;
  EXPECT_EQ(KeypadCanMove(&m, 105), 0);
  // From y = 3 key 105 would lead to -2.66 and key 104 to -5, both above the strip; key 102 leads
  // to (58, 3).
  EXPECT_EQ(KeypadSlide(&m, 105), 102);
  // Down the column from its foot's corner: 98 is free, so 97 slides to it after 100 fails.
  m.x = 2;
  m.y = 50;
  EXPECT_EQ(KeypadCanMove(&m, 97), 0);
  // Key 97 would take x from 2 to -3.66 and key 100 to -6, both left of the column; key 98 leads
  // to (2, 58).
  EXPECT_EQ(KeypadSlide(&m, 97), 98);
  // A blocked key gives way to the directions 45 degrees to either side of it: 97, down-left, to
  // 100, left, or 98, down. Where both are free, the one listed first must win.
  const struct {
    int key, first, second;
  } order[] = {{97, 100, 98}, {98, 97, 99}, {99, 102, 98}, {100, 103, 97}, {102, 105, 99}, {103, 104, 100},
               {104, 103, 105}, {105, 104, 102}};
  // Everything walkable: the first neighbour is the answer; nothing walkable: 0.
  const POINT all[] = {P(-1000, -1000), P(1000, -1000), P(1000, 1000), P(-1000, 1000)};
  for (const auto& o : order) {
    std::memset(&g_Regions, 0, sizeof g_Regions);
    EXPECT_EQ(KeypadSlide(&m, o.key), 0) << o.key;
    RegionDefine(all, 4, REGION_WALKABLE, 3, 0, 0);
    EXPECT_EQ(KeypadSlide(&m, o.key), o.first) << o.key;
  }
  // Key 101 has no direction and so no neighbours; the answer is 0 although everything is walkable
  // here.
  EXPECT_EQ(KeypadSlide(&m, 101), 0);
}

// ------------------------------------------------------------------ follow, orbit, throw

TEST(Follow, KeepsTheOffsetToAMovingLeader) {
  Motion m{};
  POINT leader = P(10, 10), pos = P(25, 5);
  // The start records the offset (25 - 10, 5 - 10) = (15, -5) and the leader's address. Later
  // steps read the leader through that pointer, so it must live as long as the follow; at (100,
  // 200) it puts the follower at (115, 195).
  FollowStart(&m, &pos, &leader, 7);
  EXPECT_EQ(m.follow.mode, 4);
  EXPECT_EQ(m.follow.value, 7);
  leader = P(100, 200);
  FollowStep(&m, &pos);
  EXPECT_EQ(pos.x, 115);
  EXPECT_EQ(pos.y, 195);
  m.hold = 1;
  leader = P(0, 0);
  FollowStep(&m, &pos);
  EXPECT_EQ(pos.x, 115);
  EXPECT_EQ(m.hold, 2);
  FollowStop(&m);
  EXPECT_EQ(m.follow.leader, nullptr);
}

TEST(Orbit, TurnsAroundTheCentreIgnoringHold) {
  Motion m{};
  POINT centre = P(100, 100), pos = P(150, 100);
  OrbitStart(&m, &pos, &centre, 90.0f, 3);
  // The radius is the distance between the two points at the start, and the angle given is the
  // turn made in each step.
  EXPECT_EQ(m.orbit.radius, 50);
  EXPECT_EQ(m.orbit.mode, 5);
  m.hold = 1;
  OrbitStep(&m, &pos);  // a quarter turn, y downward
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.y, 150);
  OrbitStep(&m, &pos);
  EXPECT_EQ(pos.x, 50);
  EXPECT_EQ(pos.y, 100);
  EXPECT_EQ(m.hold, 1);
  OrbitStop(&m);
  OrbitStep(&m, &pos);
  EXPECT_EQ(pos.x, 50);
}

TEST(Ballistic, RisesFallsAndLandsOnTheGround) {
  Motion m{};
  POINT pos = P(0, 100);
  // y grows downward, so 270 degrees points up. With speed 10 and gravity 1 the height after t
  // steps is 10 t - t² / 2.
  BallisticStart(&m, &pos, 100, 1.0f, 10.0f, 270.0f);  // straight up the screen
  EXPECT_EQ(m.ballistic.mode, 6);
  int top = pos.y, steps = 0;
  while (m.ballistic.mode == 6 && steps < 100) {
    BallisticStep(&m, &pos);
    top = std::min(top, static_cast<int>(pos.y));
    ++steps;
  }
  EXPECT_EQ(m.ballistic.mode, 0);  // landed
  EXPECT_EQ(pos.y, 100);
  EXPECT_EQ(pos.x, 0);
  EXPECT_EQ(top, 50);  // 10 t - t² / 2 at t = 10
  // At t = 20 the height is 200 - 200 = 0, so the throw is back on the ground and ends itself.
  EXPECT_EQ(steps, 20);
  // Thrown at 0 degrees along the ground: already at the ground and moving down? No: vy = t g.
  Motion flat{};
  POINT p = P(0, 100);
  BallisticStart(&flat, &p, 100, 2.0f, 5.0f, 0.0f);
  // One step moves 5 across and drops 2 / 2 = 1, to y = 101. That is below the ground, so the
  // throw ends and y is set back to 100.
  BallisticStep(&flat, &p);
  EXPECT_EQ(flat.ballistic.mode, 0);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 100);
  BallisticStop(&flat);
  EXPECT_EQ(flat.ballistic.gravity, 0.0f);
}

}  // namespace
