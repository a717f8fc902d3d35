// Following a moving point, orbiting a centre and a ballistic throw.
#include <cmath>

#include "saver/motion/saver_motion.h"
#include "saver/region/saver_geo.h"

// Moves an actor by one of three controllers: at a fixed offset from a leader, around a centre, or
// along a thrown arc. Each start stores parameters and a mode number, each step does nothing
// unless that mode is set, and each stop clears its own block alone. Steps save the previous exact
// position for MotionRevert. The leader is kept as a pointer, so that point must outlive the
// following, while the orbit's centre is copied.
void FollowStart(Motion* m, const POINT* position, const POINT* leader, int value) {
  if (!m || !position || !leader) return;
  m->follow.mode = 4;
  m->follow.value = value;
  m->follow.leader = leader;
  m->follow.offsetX = position->x - leader->x;
  m->follow.offsetY = position->y - leader->y;
}

void FollowStep(Motion* m, POINT* position) {
  if (!m || m->follow.mode != 4 || !m->follow.leader) return;
  if (m->hold != 0) {
    ++m->hold;
    return;
  }
  m->prevX = m->x;
  m->prevY = m->y;
  // Position (120, 80) with the leader at (100, 90) gives the offset (20, -10); when the leader
  // moves to (105, 90) the actor goes to (125, 80).
  m->x = static_cast<float>(m->follow.leader->x + m->follow.offsetX);
  m->y = static_cast<float>(m->follow.leader->y + m->follow.offsetY);
  if (position) *position = POINT{static_cast<int>(m->x), static_cast<int>(m->y)};
}

void FollowStop(Motion* m) {
  if (m) m->follow = MotionFollow{};
}

void OrbitStart(Motion* m, const POINT* position, const POINT* centre, float angleStep, int value) {
  if (!m || !position || !centre) return;
  m->orbit.value = value;
  m->orbit.centreX = centre->x;
  m->orbit.centreY = centre->y;
  m->orbit.radius = GeoDistance(*centre, *position);
  m->orbit.angle = GeoAngle(*centre, *position) * kGeoRadians;
  m->orbit.angleStep = angleStep * kGeoRadians;
  m->orbit.mode = 5;
}

void OrbitStep(Motion* m, POINT* position) {
  if (!m || m->orbit.mode != 5) return;
  MotionOrbit& o = m->orbit;
  m->prevX = m->x;
  m->prevY = m->y;
  // The position is computed anew from centre, radius and angle, so its rounding does not build up
  // into a drift. A positive step turns clockwise on screen, as y grows downward.
  o.angle += o.angleStep;
  m->x = std::cos(o.angle) * static_cast<float>(o.radius) + static_cast<float>(o.centreX);
  m->y = std::sin(o.angle) * static_cast<float>(o.radius) + static_cast<float>(o.centreY);
  if (position) *position = POINT{static_cast<int>(m->x), static_cast<int>(m->y)};
}

void OrbitStop(Motion* m) {
  if (m) m->orbit = MotionOrbit{};
}

void BallisticStart(Motion* m, const POINT* position, int groundY, float gravity, float speed, float angle) {
  if (!m || !position) return;
  MotionBallistic& b = m->ballistic;
  const float r = angle * kGeoRadians;
  b.vx = std::cos(r) * speed;
  // Screen y grows downward, so an upward throw at positive speed needs an angle with a negative
  // sine, such as -90.
  b.vy0 = b.vy = std::sin(r) * speed;
  b.gravity = gravity;
  b.groundY = groundY;
  b.steps = 0;
  m->x = static_cast<float>(position->x);
  m->y = static_cast<float>(position->y);
  b.startX = position->x;
  b.startY = position->y;
  b.mode = 6;
}

void BallisticStep(Motion* m, POINT* position) {
  if (!m || m->ballistic.mode != 6) return;
  MotionBallistic& b = m->ballistic;
  const float t = static_cast<float>(++b.steps);
  b.vy = t * b.gravity + b.vy0;
  const float x = static_cast<float>(b.startX) + t * b.vx;
  // Computed from the start and the step count, not from the last position. With start y 100, vy0
  // -10 and gravity 2, step 5 is at 75, the top, and step 10 is back at 100.
  float y = static_cast<float>(b.startY) + t * b.vy0 + b.gravity * 0.5f * t * t;
  // Landing also requires a downward speed; otherwise a throw starting on the ground would end
  // while still rising.
  if (static_cast<float>(b.groundY) <= y && b.vy > 0.0f) {
    y = static_cast<float>(b.groundY);
    b.mode = 0;  // landed
  }
  m->prevX = m->x;
  m->prevY = m->y;
  m->x = x;
  m->y = y;
  if (position) *position = POINT{static_cast<int>(x), static_cast<int>(y)};
}

void BallisticStop(Motion* m) {
  if (m) m->ballistic = MotionBallistic{};
}
