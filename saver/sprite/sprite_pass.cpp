// The per-frame pass over the actor table: every movement first, then every behaviour, then
// the active sprites into the draw list and drawn bottom-centre anchored.
#include "platform/crt/crt_rand.h"
#include "saver/sprite/saver_sprite.h"

namespace {

template <typename F>
void EachActive(F f) {
  if (!g_pActors) return;
  for (Actor** p = g_pActors; *p != ActorTableEnd(); ++p)
    if (*p && (*p)->active == 1) f(*p);
}

}  // namespace

void ActorTableTick() {
  EachActive([](Actor* a) {
    if (a->type && a->type->movement) a->type->movement(a);
    if (a->active == 1) ActorPlace(a);
  });
  EachActive([](Actor* a) {
    if (a->type && a->type->behaviour) a->type->behaviour(a);
    if (a->active == 1) ActorPlace(a);
  });
}

void ActorTableDraw(SmkLayer* dest) {
  DrawListRun(0, 0);
  EachActive([dest](Actor* a) {
    DrawListAdd(DRAW_ANIM, a->draw.y, a->priority, dest, a->type ? a->type->layer : nullptr, a->draw.x, a->draw.y,
                &a->frames, 0, 0, 0);
    if (a->frames.current == a->frames.first) ++a->loops;
  });
  DrawListRun(1, ANCHOR_BOTTOMCENTRE);
}

void ActorRandomAnim(Actor* a) {
  if (!a || a->anim != -1) return;
  const int* looks = ActorLooks(a);
  const int n = looks && *looks > 0 ? *looks : 1;
  ActorSetAnim(a, crt::rand() % n);
}

void ActorMoveTick(Actor* a) {
  Motion* m = ActorMotion(a);
  if (!m || m->straight.moving != 1) return;
  MotionStep(m, &a->pos);
  ActorPlace(a);
}
