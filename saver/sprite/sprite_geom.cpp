// Where actors are: anchors, rectangles and hit boxes, the tests between actors, and the
// walkable check.
#include "engine/util/engine_util.h"
#include "saver/region/saver_geo.h"
#include "saver/sprite/saver_sprite.h"
#include "saver/util/saver_state.h"
#include "windows.h"

// Works out where an actor is from its pos: draw is pos plus offset, the rectangle is set from
// draw and the layer's size, and the hit box from the rectangle's corner. ActorPlace runs the
// steps in that order, as each needs the one before. The overlap tests read the stored boxes, so
// they see the state of the last placing.
void ActorSyncAnchor(Actor* a) {
  a->draw.x = a->pos.x + a->offset.x;
  a->draw.y = a->pos.y + a->offset.y;
}

void ActorCalcRect(Actor* a) {
  ActorSyncAnchor(a);
  const SmkLayer* l = a->type ? a->type->layer : nullptr;
  const int w = l ? l->width : 0, h = l ? l->height : 0;
  // A layer of 41 by 60 drawn at (100, 200) covers 80..120 across and 141..200 down, both ends
  // included. Without a layer right falls below left, so the rectangle is empty.
  a->rect.left = a->draw.x - w / 2;
  a->rect.top = a->draw.y - h + 1;
  a->rect.right = a->rect.left + w - 1;
  a->rect.bottom = a->draw.y;
}

void ActorCalcHitBox(Actor* a) {
  const SpriteType* t = a->type;
  if (!t || !t->hitBoxes) return;
  const int n = AnimForDirection(a, a->action, a->direction, 1);
  // With no box of that number the hit box keeps its former place.
  if (n < 0 || n >= t->hitBoxCount) return;
  const RECT& box = t->hitBoxes[n];
  a->hitBox = RECT{a->rect.left + box.left, a->rect.top + box.top, a->rect.left + box.right, a->rect.top + box.bottom};
}

int ActorsOverlap(const Actor* a, const Actor* b) {
  RECT r;
  return IntersectRect(&r, &a->rect, &b->rect) ? 1 : 0;
}

int HitBoxesOverlap(const Actor* a, const Actor* b) {
  RECT r;
  return IntersectRect(&r, &a->hitBox, &b->hitBox) ? 1 : 0;
}

int ActorInFrontOverlap(const Actor* a, const Actor* b) { return b->pos.y < a->pos.y && ActorsOverlap(a, b) ? 1 : 0; }

namespace {
bool Within(POINT p, const RECT& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }
}  // namespace

int PointInActorRect(const Actor* p, const Actor* a) { return Within(p->pos, a->rect) ? 1 : 0; }
int PointInActorHitBox(const Actor* p, const Actor* a) { return Within(p->pos, a->hitBox) ? 1 : 0; }
int ActorNear(const Actor* a, const Actor* b, int d) { return GeoDistance(a->pos, b->pos) <= d ? 1 : 0; }
int ActorNearBehind(const Actor* a, const Actor* b, int d) { return b->pos.y < a->pos.y && ActorNear(a, b, d) ? 1 : 0; }

int ActorCheckWalkable(Actor* a, Motion* m, RegionHistory* history) {
  if (g_nLastKey == 'w') g_bFreeWalk = !g_bFreeWalk;
  if (g_bFreeWalk == 1) return 1;
  const Region* r = RegionAt(a->pos);
  // NULL is recorded too. After a blocked step ActorBlockMove adds a second entry, for the region
  // at the reverted position.
  if (history) RegionHistoryPush(history, r);
  if (r) return 1;
  ActorBlockMove(a, m, history);
  return 0;
}

void ActorBlockMove(Actor* a, Motion* m, RegionHistory* history) {
  MotionRevert(m, &a->pos);
  if (history) RegionHistoryPush(history, RegionAt(a->pos));
}

void ActorPlace(Actor* a) {
  ActorSyncAnchor(a);
  ActorCalcRect(a);
  ActorCalcHitBox(a);
  a->onScreen = ActorOnScreen(&a->rect);
}

int ActorOnScreen(const RECT* rect) {
  const RECT canvas = {0, 0, g_nCanvasW, g_nCanvasH};
  RECT r;
  return IntersectRect(&r, rect, &canvas) ? 1 : 0;
}
