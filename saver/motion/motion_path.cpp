// A path through a point list ended by (-1, -1), leg by leg as straight moves.
#include "saver/motion/saver_motion.h"
#include "saver/region/saver_geo.h"

namespace {

// Walks an actor through a point list by starting one straight move per leg. The list is not
// copied: path.next points into it, so it must stay alive and unchanged in place while the path
// runs. The straight move's moving flag is raised just around the inner MotionStep, so a separate
// MotionStep in the same frame does not advance the leg twice.
bool IsEnd(const POINT* p) { return p->x == -1 && p->y == -1; }

}  // namespace

void PathStart(Motion* m, const POINT* position, const POINT* list, float speed) {
  if (!m || !position || !list) return;
  const POINT* next;
  POINT from;
  if (const POINT* k = GeoFindPoint(*position, list, 1000)) {
    if (IsEnd(k + 1)) return;  // on the last point: nowhere to go
    from = *k;
    next = k + 1;
  } else {
    next = GeoNearestPoint(*position, list, 200, 0);
    if (!next) return;
    from = *position;
  }
  MotionStart(m, &from, next, nullptr, speed);
  m->straight.moving = 0;  // the path's steps drive it
  m->path.mode = 2;
  m->path.speed = speed;
  m->path.done = 0;
  m->path.passed = 0;
  m->path.next = next;
}

void PathStep(Motion* m, POINT* position) {
  if (!m || !position || m->path.mode != 2) return;
  if (m->hold != 0) {
    ++m->hold;
    return;
  }
  m->straight.moving = 1;
  MotionStep(m, position);
  m->straight.moving = 0;
  if (!m->straight.arrived) {
    m->path.segmentDone = 0;
    return;
  }
  const POINT* reached = m->path.next;
  m->path.next = reached + 1;
  ++m->path.passed;
  if (IsEnd(m->path.next)) {
    // PathStop clears the whole block, including passed, so the two end flags must be set after
    // it.
    PathStop(m);
    m->path.done = 1;
    m->path.segmentDone = 1;
    return;
  }
  // The speed comes from the path block because arrival has cleared the straight one. This call
  // also resets arrived for the new leg.
  MotionStart(m, reached, m->path.next, nullptr, m->path.speed);
  m->straight.moving = 0;
  m->path.segmentDone = 1;
}

void PathStop(Motion* m) {
  if (m) m->path = MotionPath{};
}
