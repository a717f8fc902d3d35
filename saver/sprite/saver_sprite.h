#pragma once
// Sprite types and actors. A scene describes every kind of sprite once as a SpriteType in a
// static table (its Smacker file and layer, animations, hit boxes, per-frame callbacks) and
// every sprite on the screen as an Actor record in a static actor table; the engine binds
// actors to their types (opening the types' layers), animates them by action and direction,
// keeps their rectangles, tests them against each other, runs the per-frame pass over the
// table, and saves and loads a table.
//
// Records hold pointers, so their layout in memory is ours. An Actor is a head followed by a
// tail: one int (the number of looks to choose from) in the smaller records, a Motion block
// and the scene's fields in the larger ones. The size field holds the record's size as the
// saved table counts it: 128 bytes of head (of which 120 are saved) and the tail.
//
// Saved actor table: for every actor of the table in order, 120 bytes of head (size to active,
// little-endian 32-bit integers) and size - 128 bytes of tail (its 32-bit fields in order, a
// Motion block's two pointers written as 0). No header: it fits the same table only.
#include <cstddef>
#include <cstdint>

#include "saver/layer/saver_layer.h"
#include "saver/motion/saver_motion.h"
#include "saver/region/saver_region.h"

struct Actor;
typedef void (*ActorCallback)(Actor*);

// An animation: first, last and start frame.
struct AnimEntry {
  int first;
  int last;
  int start;
};

// A row of a direction or hit-box map: an action, its mode (1: one entry per frame of the
// animation) and a value for each of the 8 directions.
struct DirectionRow {
  int action;
  int mode;
  int values[8];
};

// A type's second layer, opened and closed with it.
struct SecondLayer {
  char file[20];
  SmkLayer layer;
};

struct SpriteType {
  int id;          // -1 ends a table
  char file[16];   // looked up in the scene's folder
  int reserved1;
  SmkLayer* layer;  // each type has its own
  const DirectionRow* dirMap;  // may be NULL
  int dirRows;
  AnimEntry* anims;  // shared by the type's actors
  int animCount;
  const DirectionRow* hitMap;  // may be NULL
  int hitRows;
  const RECT* hitBoxes;  // offsets from the rectangle's top-left; may be NULL
  int hitBoxCount;
  ActorCallback behaviour;  // may be NULL
  int reserved2;
  ActorCallback movement;   // may be NULL
  SecondLayer* second;      // may be NULL
  int reserved3;
};

struct Actor {
  int size;    // the record's saved size (132, 340, 348 ...)
  int typeId;  // -1: skipped by the scenes' binding
  int tag;
  int group;
  int reserved;
  POINT pos;     // the anchor: the sprite's bottom centre
  POINT draw;    // pos + offset
  POINT offset;
  int priority;  // lower drawn first
  RECT rect;     // inclusive: where the current frame covers
  RECT hitBox;
  int action;     // -1 none
  int direction;  // 0..7
  int anim;       // -1 none
  int prevAnim;
  int loops;      // returns to the first frame since the animation was set
  FrameRange frames;
  int onScreen;
  int active;   // 1 active; -1 and 0 inactive
  SpriteType* type;  // set by binding; not saved
  Actor* owner;      // of a clone; not saved
};

constexpr int kActorHeadBytes = 128;  // of a saved record's size
constexpr int kActorSavedHead = 120;
constexpr int kMotionBytes = 208;

// Records of the engine's two tails; scenes build theirs on MotionActor.
struct LooksActor {
  Actor head;
  int looks;  // animations to choose from at random
};
struct MotionActor {
  Actor head;
  Motion motion;
};

// The tail's parts of a record (by its size): NULL when it has none.
int* ActorLooks(Actor* a);
Motion* ActorMotion(Actor* a);
// Bytes a record of that saved size takes in memory.
constexpr std::size_t ActorMemorySize(int size) {
  return size >= kActorHeadBytes + kMotionBytes
             ? sizeof(MotionActor) + static_cast<std::size_t>(size - kActorHeadBytes - kMotionBytes)
             : sizeof(Actor) + static_cast<std::size_t>(size > kActorHeadBytes ? size - kActorHeadBytes : 0);
}

// The current tables.
extern SpriteType* g_pSpriteTypes;  // ended by id -1
extern Actor** g_pActors;           // ended by ActorTableEnd(); NULL entries are free
extern SpriteType* g_pFallbackTypes;
extern const char* g_szFallbackFolder;
extern int g_bFreeWalk;
inline Actor* ActorTableEnd() { return reinterpret_cast<Actor*>(~std::uintptr_t{0}); }

// Lookups (NULL or -1 when nothing matches).
SpriteType* SpriteTypeFind(int id);
int ActorIndex(const Actor* a);
int ActorFreeSlot();
int FindInactiveRecord(void* first, int stride, int count);
Actor* ActorFindByType(int typeId);
Actor* ActorFindSameGroup(const Actor* a);
Actor* ActorFindByTag(int tag);
Actor* ActorAtPoint(POINT p);

// Binding and the table.
SpriteType* ActorBindType(Actor* a, const char* folder);
void SpriteTypeRelease(SpriteType* t);
int ActorAdd(Actor* a, const char* folder);
int ActorActivate(Actor* a, const char* folder);
void ActorDeactivate(Actor* a, int release);
void ActorRemove(Actor* a, int release);
Actor* ActorClone(Actor* source, int typeId, int size, const char* folder);
void ActorFreeClone(Actor* clone);
void ActorDeactivateWithClones(Actor* a, int release);

// Animation.
void ActorSetAnim(Actor* a, int n);
void ActorSetAnimDir(Actor* a, int action, int direction);
int AnimForDirection(const Actor* a, int action, int direction, int which);
void ActorFaceToward(Actor* a, int action, POINT p);
float ActorAnimToward(Actor* a, int action, POINT from, POINT to);
void ActorPatchAnim(Actor* a, const AnimEntry* entry);
int ActorHasAnim(const Actor* a, int action, int direction);
int ActorAnimLooped(const Actor* a);
int ActorAnimAtStart(const Actor* a);

// Geometry and tests.
void ActorSyncAnchor(Actor* a);
void ActorCalcRect(Actor* a);
void ActorCalcHitBox(Actor* a);
int ActorsOverlap(const Actor* a, const Actor* b);
int HitBoxesOverlap(const Actor* a, const Actor* b);
int ActorInFrontOverlap(const Actor* a, const Actor* b);
int PointInActorRect(const Actor* p, const Actor* a);
int PointInActorHitBox(const Actor* p, const Actor* a);
int ActorNear(const Actor* a, const Actor* b, int d);
int ActorNearBehind(const Actor* a, const Actor* b, int d);
int ActorCheckWalkable(Actor* a, Motion* m, RegionHistory* history);
void ActorBlockMove(Actor* a, Motion* m, RegionHistory* history);

// The per-frame pass.
void ActorPlace(Actor* a);
int ActorOnScreen(const RECT* rect);
void ActorTableTick();
void ActorTableDraw(SmkLayer* dest);
void ActorRandomAnim(Actor* a);
void ActorMoveTick(Actor* a);

// Saving and loading the current table. A record whose stored size is not its own stops the
// load there (logged); so does a file that ends early.
void ActorTableSave(const char* path);
void ActorTableLoad(const char* path);
