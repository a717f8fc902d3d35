// The current tables, lookups in them, binding actors to their types, and adding, activating,
// removing and cloning actors.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/util/engine_util.h"
#include "saver/sprite/saver_sprite.h"
#include "windows.h"

// Keeps the running set of actors and ties each one to the sprite type that its typeId names. Type
// tables end at id -1; the actor table ends at the ActorTableEnd() marker, and null slots before
// it are free. Adding, activating and cloning go through ActorBindType, which opens a type's
// layers if they are closed. Actors can share a type and no use count is kept, so releasing it
// closes the layers for all of them. A clone made from a source takes over the source's slot, and
// freeing the clone puts the source back.
SpriteType* g_pSpriteTypes;
Actor** g_pActors;
SpriteType* g_pFallbackTypes;
const char* g_szFallbackFolder;
int g_bFreeWalk;

static_assert(offsetof(Actor, type) == kActorSavedHead, "the saved head ends where the pointers start");

namespace {

// Every slot of the actor table up to its end marker.
template <typename F>
void EachSlot(F f) {
  if (!g_pActors) return;
  // The callback ends the walk by returning true. Free slots are passed to it as well, so it must
  // test *p before reading through it.
  for (Actor** p = g_pActors; *p != ActorTableEnd(); ++p)
    if (f(p)) return;
}

SpriteType* FindIn(SpriteType* table, int id) {
  if (!table) return nullptr;
  for (SpriteType* t = table; t->id != -1; ++t)
    if (t->id == id) return t;
  return nullptr;
}

void OpenIfClosed(SmkLayer* layer, const char* folder, const char* file) {
  // A nonzero pixels marks a layer that is already open, so a type shared by several actors is not
  // loaded again.
  if (!layer || layer->pixels != 0) return;
  SmkLayerOpen(layer, FindDataFile(folder ? folder : "", file), 0, 1);
}

}  // namespace

int* ActorLooks(Actor* a) {
  // A record whose size does not reach past the head has no looks field, and the cast would read
  // beyond it.
  return a && a->size >= kActorHeadBytes + 4 ? &reinterpret_cast<LooksActor*>(a)->looks : nullptr;
}

Motion* ActorMotion(Actor* a) {
  return a && a->size >= kActorHeadBytes + kMotionBytes ? &reinterpret_cast<MotionActor*>(a)->motion : nullptr;
}

SpriteType* SpriteTypeFind(int id) { return FindIn(g_pSpriteTypes, id); }

int ActorIndex(const Actor* a) {
  int index = -1, i = 0;
  EachSlot([&](Actor** p) {
    // The test on a keeps a null argument from matching a free slot.
    if (*p == a && a) index = i;
    ++i;
    return index >= 0;
  });
  return index;
}

int ActorFreeSlot() {
  int index = -1, i = 0;
  EachSlot([&](Actor** p) {
    if (!*p) index = i;
    ++i;
    return index >= 0;
  });
  return index;
}

int FindInactiveRecord(void* first, int stride, int count) {
  auto* bytes = static_cast<unsigned char*>(first);
  // The stride is in bytes: with a stride of 100, record 2 is read at byte 200.
  for (int i = 0; bytes && i < count; ++i)
    if (reinterpret_cast<Actor*>(bytes + static_cast<std::ptrdiff_t>(i) * stride)->active == -1) return i;
  return -1;
}

Actor* ActorFindByType(int typeId) {
  Actor* found = nullptr;
  EachSlot([&](Actor** p) {
    if (*p && (*p)->typeId == typeId) found = *p;
    return found != nullptr;
  });
  return found;
}

Actor* ActorFindSameGroup(const Actor* a) {
  Actor* found = nullptr;
  if (!a) return nullptr;
  EachSlot([&](Actor** p) {
    if (*p && *p != a && (*p)->group == a->group) found = *p;
    return found != nullptr;
  });
  return found;
}

Actor* ActorFindByTag(int tag) {
  Actor* found = nullptr;
  EachSlot([&](Actor** p) {
    if (*p && (*p)->active == 1 && (*p)->onScreen == 1 && (*p)->tag == tag) found = *p;
    return found != nullptr;
  });
  return found;
}

Actor* ActorAtPoint(POINT pt) {
  Actor* found = nullptr;
  EachSlot([&](Actor** p) {
    // PtInRect leaves out the right and bottom edges. Where actors overlap, the one earlier in the
    // table wins.
    if (*p && (*p)->active == 1 && (*p)->onScreen == 1 && PtInRect(&(*p)->rect, pt)) found = *p;
    return found != nullptr;
  });
  return found;
}

SpriteType* ActorBindType(Actor* a, const char* folder) {
  if (!a) return nullptr;
  SpriteType* t = SpriteTypeFind(a->typeId);
  // The current table goes first. A type found only in the fallback table also swaps the caller's
  // folder for the fallback one.
  if (!t && (t = FindIn(g_pFallbackTypes, a->typeId))) folder = g_szFallbackFolder;
  if (!t) return nullptr;
  a->type = t;
  OpenIfClosed(t->layer, folder, t->file);
  if (t->second) OpenIfClosed(&t->second->layer, folder, t->second->file);
  return t;
}

void SpriteTypeRelease(SpriteType* t) {
  if (!t) return;
  if (t->layer) SmkLayerClose(t->layer);
  if (t->second) SmkLayerClose(&t->second->layer);
}

int ActorAdd(Actor* a, const char* folder) {
  // Binding first keeps an actor of unknown type out of the table.
  if (!ActorBindType(a, folder)) return 0;
  const int slot = ActorFreeSlot();
  if (slot < 0) return 0;
  g_pActors[slot] = a;
  a->active = 1;
  return 1;
}

int ActorActivate(Actor* a, const char* folder) {
  if (!ActorBindType(a, folder)) return 0;
  a->active = 1;
  return 1;
}

void ActorDeactivate(Actor* a, int release) {
  if (!a) return;
  if (release == 1) SpriteTypeRelease(a->type);
  // The slot and the type pointer stay as they are; only ActorRemove gives them up.
  a->action = -1;
  a->anim = -1;
  a->active = -1;
}

void ActorRemove(Actor* a, int release) {
  if (!a) return;
  const int slot = ActorIndex(a);
  if (slot >= 0) g_pActors[slot] = nullptr;
  // The release reads a->type, so it has to come before the pointer is cleared.
  if (release == 1) SpriteTypeRelease(a->type);
  a->active = -1;
  a->type = nullptr;
}

Actor* ActorClone(Actor* source, int typeId, int size, const char* folder) {
  // A source that is not in the table gives -1 and so no clone; without a source a free slot is
  // needed.
  const int slot = source ? ActorIndex(source) : ActorFreeSlot();
  if (slot < 0 || size < kActorHeadBytes) return nullptr;
  auto* clone = static_cast<Actor*>(std::calloc(1, ActorMemorySize(size)));
  if (!clone) return nullptr;
  clone->size = size;
  clone->typeId = typeId;
  clone->active = 1;
  clone->action = -1;
  clone->anim = -1;
  if (source) {
    clone->pos = source->pos;
    clone->draw = source->draw;
    clone->offset = source->offset;
    clone->priority = source->priority;
    clone->owner = source;
  } else {
    // Owning itself tells ActorFreeClone that there is no source to put back, so the slot becomes
    // free.
    clone->owner = clone;
  }
  g_pActors[slot] = clone;
  // An unknown type id still yields a clone, whose type stays null from calloc.
  ActorBindType(clone, folder);
  return clone;
}

void ActorFreeClone(Actor* clone) {
  if (!clone || !clone->owner) return;
  const int slot = ActorIndex(clone);
  if (slot < 0) return;
  g_pActors[slot] = clone->owner != clone ? clone->owner : nullptr;
  std::free(clone);
}

void ActorDeactivateWithClones(Actor* a, int release) {
  if (!a) return;
  EachSlot([&](Actor** p) {
    // A clone without a source owns itself, so without the test against a it would be freed here
    // and then used by ActorDeactivate.
    if (*p && *p != a && (*p)->owner == a) ActorFreeClone(*p);
    return false;
  });
  ActorDeactivate(a, release);
}
