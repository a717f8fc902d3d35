// The straight move, directions, taking a step back and bouncing back.
#include <cmath>
#include <cstdlib>

#include "saver/motion/saver_motion.h"
#include "saver/region/saver_geo.h"
#include "saver/util/saver_util.h"
#include "windows.h"

namespace {

// Moves an actor in a straight line and derives directions from pairs of points. MotionStart turns
// the route into a velocity per frame, a target and an arrival box, and MotionStep adds the
// velocity to the exact position. Arrival takes two calls: one snaps onto the target, the next
// clears the move and sets arrived. PathStep builds its legs on this.
POINT Truncated(float x, float y) { return POINT{static_cast<int>(x), static_cast<int>(y)}; }

}  // namespace

void MotionStart(Motion* m, const POINT* from, const POINT* to, const POINT* delta, float speed) {
  if (!m || !from || (!to && !delta)) return;
  // A delta takes precedence over `to`, which may then be null.
  const int dx = delta ? delta->x : to->x - from->x;
  const int dy = delta ? delta->y : to->y - from->y;
  const float length = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy));
  MotionStraight& s = m->straight;
  if (length == 0.0f || speed == 0.0f) {
    s.moving = 0;
    return;
  }
  // For dx 30, dy 40 and speed 5 the length is 50 and the velocity (3, 4).
  s.vx = speed * static_cast<float>(dx) / length;
  s.vy = speed * static_cast<float>(dy) / length;
  s.speed = speed;
  m->x = static_cast<float>(from->x);
  m->y = static_cast<float>(from->y);
  s.start = *from;
  s.target = POINT{from->x + dx, from->y + dy};
  m->direction = DirectionOf(s.start, s.target);
  const int r = static_cast<int>(speed);
  // The box reaches one step's length to each side, so a speed of 5 gives 5 pixels around the
  // target and the actor is caught before stepping over it.
  s.box = RECT{s.target.x - r, s.target.y - r, s.target.x + r, s.target.y + r};
  RectNormalize(&s.box);
  s.moving = 1;
  s.arrived = 0;
}

void MotionStep(Motion* m, POINT* position) {
  if (!m || !position || m->straight.moving != 1) return;
  if (m->hold != 0) {
    ++m->hold;
    return;
  }
  MotionStraight& s = m->straight;
  if (PtInRect(&s.box, *position)) {
    // Copied first, because MotionStopStraight clears the block s refers to; for the same reason
    // arrived is set after that call.
    const POINT target = s.target;
    *position = target;
    m->x = static_cast<float>(target.x);
    m->y = static_cast<float>(target.y);
    MotionStopStraight(m);
    s.arrived = 1;
    return;
  }
  m->prevX = m->x;
  m->prevY = m->y;
  m->x += s.vx;
  m->y += s.vy;
  *position = Truncated(m->x, m->y);
  // Snapped onto the target in the frame it comes within the box; arrival is the next step's.
  if (PtInRect(&s.box, *position)) {
    *position = s.target;
    m->x = static_cast<float>(s.target.x);
    m->y = static_cast<float>(s.target.y);
  }
}

void MotionStopStraight(Motion* m) {
  if (m) m->straight = MotionStraight{};
}

void MotionReset(Motion* m) {
  if (m) *m = Motion{};
}

// Keeps the abandoned position, truncated, in revertedX and revertedY. One step can be undone:
// prevX and prevY stay as they are, so a second call goes no further back.
void MotionRevert(Motion* m, POINT* position) {
  if (!m) return;
  m->revertedX = static_cast<int>(m->x);
  m->revertedY = static_cast<int>(m->y);
  m->x = m->prevX;
  m->y = m->prevY;
  if (position) *position = Truncated(m->prevX, m->prevY);
}

void MotionSetDirection(Motion* m) {
  if (m) m->direction = DirectionOf(m->straight.start, m->straight.target);
}

void MotionBounceBack(Motion* m, POINT* position, int distance) {
  if (!m || !position) return;
  // Reverses the heading of the last move, wrapping at 360: 270 becomes 450, then 90. Start,
  // target and speed must still be present; after an arrival the speed is 0 and no bounce starts.
  float a = GeoAngle(m->straight.start, m->straight.target) + 180.0f;
  if (a >= 360.0f) a -= 360.0f;
  const POINT from = *position;
  const POINT to = *GeoPolarOffset(from, distance, a);
  MotionStart(m, &from, &to, nullptr, m->straight.speed);
}

int DirectionOf(POINT from, POINT to) {
  int dx = to.x - from.x, dy = to.y - from.y;
  // Offsets under 20 pixels count as none, so a slight slant reads as straight: (15, -60) is
  // DIR_UP. When both are that small, the result is DIR_DOWN.
  if (std::abs(dx) < 20) dx = 0;
  if (std::abs(dy) < 20) dy = 0;
  if (dx == 0) return dy < 0 ? DIR_UP : DIR_DOWN;
  if (dx > 0) return dy == 0 ? DIR_RIGHT : dy < 0 ? DIR_UP_RIGHT : DIR_DOWN_RIGHT;
  return dy == 0 ? DIR_LEFT : dy < 0 ? DIR_UP_LEFT : DIR_DOWN_LEFT;
}

int DirectionToKey(int direction) {
  // Indexed by the DIR_ values, so the order must follow that enum.
  static const int keys[8] = {KEY_PAD8, KEY_PAD9, KEY_PAD6, KEY_PAD3, KEY_PAD2, KEY_PAD1, KEY_PAD4, KEY_PAD7};
  return direction >= 0 && direction < 8 ? keys[direction] : 0;
}
