// Animations of actors: by number, by action and direction through the type's maps.
#include "saver/region/saver_geo.h"
#include "saver/sprite/saver_sprite.h"

namespace {

// Chooses the frames an actor plays. An action and direction go through the type's map to an entry
// number, and that entry's frames are copied into the actor, so actors of one type share entries
// but keep their own current frame. Asking for the animation already set changes nothing, so it
// can be repeated without a restart.
const AnimEntry* Entry(const Actor* a, int n) {
  const SpriteType* t = a->type;
  if (!t || !t->anims || n < 0 || n >= t->animCount) return nullptr;
  return &t->anims[n];
}

// Frames from entry n, unless they already run over the same first and last frames.
void TakeFrames(Actor* a, int n) {
  const AnimEntry* e = Entry(a, n);
  if (!e || (a->frames.first == e->first && a->frames.last == e->last)) return;
  a->frames = FrameRange{e->first, e->last, e->start};
}

}  // namespace

void ActorSetAnim(Actor* a, int n) {
  if (!a || n == a->anim) return;
  a->prevAnim = a->anim;
  // No map is consulted here: n serves as both the entry number and the action.
  a->anim = a->action = n;
  a->direction = 0;
  a->loops = 0;
  TakeFrames(a, n);
}

int AnimForDirection(const Actor* a, int action, int direction, int which) {
  if (!a || action == -1 || direction == -1) return 0;
  const SpriteType* t = a->type;
  const DirectionRow* map = t ? (which == 0 ? t->dirMap : t->hitMap) : nullptr;
  const int rows = t ? (which == 0 ? t->dirRows : t->hitRows) : 0;
  for (int i = 0; map && i < rows; ++i) {
    if (map[i].action != action) continue;
    int v = direction >= 0 && direction < 8 ? map[i].values[direction] : 0;
    // A row value of 12 with frames 40..47 standing at 43 gives 12 + 3 = 15.
    if (map[i].mode == 1) v += a->frames.current - a->frames.first;
    return v;
  }
  // No map (or no row for the action): the action itself, hit box 0.
  return which == 0 ? action : 0;
}

void ActorSetAnimDir(Actor* a, int action, int direction) {
  if (!a) return;
  const int n = AnimForDirection(a, action, direction, 0);
  if (action == a->action && direction == a->direction && n == a->anim) return;
  a->prevAnim = a->anim;
  a->anim = n;
  a->action = action;
  a->direction = direction;
  a->loops = 0;
  TakeFrames(a, n);
}

void ActorFaceToward(Actor* a, int action, POINT p) {
  if (a) ActorSetAnimDir(a, action, DirectionOf(a->pos, p));
}

float ActorAnimToward(Actor* a, int action, POINT from, POINT to) {
  if (!a) return 0.0f;
  ActorSetAnimDir(a, action, DirectionOf(from, to));
  const float distance = static_cast<float>(GeoDistance(from, to));
  // Frames 10 to 15 make 5 steps, so a distance of 100 gives 20 a step; a single frame gets the
  // whole distance.
  const int frames = a->frames.last - a->frames.first;
  return frames != 0 ? distance / static_cast<float>(frames) : distance;
}

void ActorPatchAnim(Actor* a, const AnimEntry* entry) {
  if (!a || !entry || !a->type || !a->type->anims || a->anim < 0 || a->anim >= a->type->animCount) return;
  AnimEntry& e = a->type->anims[a->anim];
  if (e.first == entry->first && e.last == entry->last) return;
  // The entry belongs to the type, so actors that take it later get the new frames, while others
  // already playing it keep their copies.
  e = *entry;
  const int old = a->anim;
  // With -1 here ActorSetAnimDir cannot take the animation for unchanged and return early.
  a->anim = -1;
  ActorSetAnimDir(a, old, a->direction);
}

int ActorHasAnim(const Actor* a, int action, int direction) {
  const AnimEntry* e = a ? Entry(a, AnimForDirection(a, action, direction, 0)) : nullptr;
  return e && e->first != -1 ? 1 : 0;
}

int ActorAnimLooped(const Actor* a) { return a->loops != 0 && a->frames.current == a->frames.first ? 1 : 0; }

int ActorAnimAtStart(const Actor* a) { return a->loops == 0 && a->frames.current == a->frames.first ? 1 : 0; }
