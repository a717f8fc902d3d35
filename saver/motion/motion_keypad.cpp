// Steering by the numeric-pad keys, with a check against the walkable regions.
#include <cmath>

#include "saver/motion/saver_motion.h"
#include "saver/region/saver_geo.h"
#include "saver/region/saver_region.h"

namespace {

// Where a key takes the exact position; false for a key that does not move.
bool Moved(const Motion* m, int key, float* x, float* y) {
  // The current position is written first, so a key that does not move still yields valid
  // coordinates. KeypadStep and KeypadCanMove rely on that, as they ignore the result.
  const MotionKeypad& k = m->keypad;
  *x = m->x;
  *y = m->y;
  switch (key) {
    case KEY_PAD1: *x -= k.diagX; *y += k.diagY; return true;
    case KEY_PAD2: *y += k.step; return true;
    case KEY_PAD3: *x += k.diagX; *y += k.diagY; return true;
    case KEY_PAD4: *x -= k.step; return true;
    case KEY_PAD6: *x += k.step; return true;
    case KEY_PAD7: *x -= k.diagX; *y -= k.diagY; return true;
    case KEY_PAD8: *y -= k.step; return true;
    case KEY_PAD9: *x += k.diagX; *y -= k.diagY; return true;
    default: return false;
  }
}

int KeyDirection(int key) {
  switch (key) {
    case KEY_PAD1: return DIR_DOWN_LEFT;
    case KEY_PAD2: return DIR_DOWN;
    case KEY_PAD3: return DIR_DOWN_RIGHT;
    case KEY_PAD4: return DIR_LEFT;
    case KEY_PAD6: return DIR_RIGHT;
    case KEY_PAD7: return DIR_UP_LEFT;
    case KEY_PAD8: return DIR_UP;
    case KEY_PAD9: return DIR_UP_RIGHT;
    default: return -1;
  }
}

}  // namespace

void KeypadStart(Motion* m, const POINT* position, float angle, float step) {
  if (!m) return;
  if (position) {
    m->x = static_cast<float>(position->x);
    m->y = static_cast<float>(position->y);
  }
  // Splits the step so that a diagonal is as long as a straight move: angle 45 and step 4 give
  // about 2.83 on each axis. A smaller angle makes diagonals flatter. Without a position the
  // actor's exact one is kept.
  const float r = angle * kGeoRadians;
  m->keypad.diagX = std::cos(r) * step;
  m->keypad.diagY = std::sin(r) * step;
  m->keypad.step = step;
  m->keypad.mode = 3;
}

void KeypadStep(Motion* m, POINT* position, int key) {
  // A running path takes precedence over the keys. No region is checked here, so a caller that
  // wants walls respected asks KeypadCanMove first.
  if (!m || m->keypad.mode != 3 || m->path.mode == 2) return;
  if (m->hold != 0) {
    ++m->hold;
    return;
  }
  float x, y;
  Moved(m, key, &x, &y);
  const int direction = KeyDirection(key);
  // A key without a direction leaves the actor facing as before.
  if (direction >= 0) m->direction = direction;
  // Kept so that MotionRevert can undo this step; after a key that does not move, both positions
  // are equal and a revert changes nothing.
  m->prevX = m->x;
  m->prevY = m->y;
  m->x = x;
  m->y = y;
  if (position) *position = POINT{static_cast<int>(x), static_cast<int>(y)};
}

void KeypadStop(Motion* m) {
  if (m) m->keypad = MotionKeypad{};
}

// Tests the same truncated point that KeypadStep would write, without changing the motion. Hold
// and a running path are not considered, so a 1 does not promise that the next step moves.
int KeypadCanMove(const Motion* m, int key) {
  if (!m || m->keypad.mode != 3) return 0;
  float x, y;
  Moved(m, key, &x, &y);
  return RegionAt(POINT{static_cast<int>(x), static_cast<int>(y)}) ? 1 : 0;
}

// Finds a way along an obstacle once the key itself is blocked, which the caller must have found
// out. A straight key tries the diagonals beside it, so 8 tries 7, then 9; a diagonal tries its
// two straight parts, so 1 tries 4, then 2. The result is the key to step with, or 0 when both are
// blocked or steering is off.
int KeypadSlide(const Motion* m, int key) {
  static const struct {
    int key, first, second;
  } slides[] = {{KEY_PAD1, KEY_PAD4, KEY_PAD2}, {KEY_PAD2, KEY_PAD1, KEY_PAD3}, {KEY_PAD3, KEY_PAD6, KEY_PAD2},
                {KEY_PAD4, KEY_PAD7, KEY_PAD1}, {KEY_PAD6, KEY_PAD9, KEY_PAD3}, {KEY_PAD7, KEY_PAD8, KEY_PAD4},
                {KEY_PAD8, KEY_PAD7, KEY_PAD9}, {KEY_PAD9, KEY_PAD8, KEY_PAD6}};
  for (const auto& s : slides) {
    if (s.key != key) continue;
    if (KeypadCanMove(m, s.first)) return s.first;
    if (KeypadCanMove(m, s.second)) return s.second;
    return 0;
  }
  return 0;
}
