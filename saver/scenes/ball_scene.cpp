// The Paint Ball scene: its sprite types and actors, the field's background and scenery, the
// runners and their shots, the splats and the reset of a full field.
#include "saver/scenes/ball_scene.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/sound/shuffle_bag.h"
#include "engine/util/engine_util.h"
#include "platform/crt/crt_rand.h"
#include "saver/sound/saver_sound.h"
#include "saver/util/saver_state.h"
#include "windows.h"

// Plays an endless scene in which runners cross a field and leave splats until the splat records
// run out, after which the field is rebuilt. Static records for scenery, runners and splats are
// set up once at start-up and reached through a pointer table that the actor functions walk.
// BallSceneInit binds and places them, and BallSceneFrame presents, ticks and draws.
// BallRunnerTick fires through SplatAdd, whose failure starts the countdown that makes
// BallSceneFrame free and initialise the scene again.
static_assert(offsetof(RunnerActor, speed) == sizeof(MotionActor), "a runner's fields follow its Motion block");
static_assert(sizeof(RunnerActor) >= ActorMemorySize(348), "a runner record holds its 348 bytes");

namespace {

const char kFolder[] = "Ball";

// ------------------------------------------------------------------ types

AnimEntry s_bigTree[] = {{1, 1, 1}};
AnimEntry s_medTree[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
AnimEntry s_smallTree[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
AnimEntry s_rocks[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
AnimEntry s_bush[] = {{1, 1, 1}};
AnimEntry s_splats[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
// Running right, running left; one table per runner type.
AnimEntry s_run[5][2] = {{{1, 4, 1}, {6, 9, 6}}, {{1, 4, 1}, {6, 9, 6}}, {{1, 4, 1}, {6, 9, 6}},
                         {{1, 4, 1}, {6, 9, 6}}, {{1, 4, 1}, {6, 9, 6}}};

// One layer per sprite type, found at id - 1, so the type ids have to stay within 1 to 11.
SmkLayer s_typeLayers[11];

SpriteType Type(int id, const char* file, AnimEntry* anims, int count, ActorCallback behaviour,
                ActorCallback movement) {
  SpriteType t{};
  t.id = id;
  // Copies one byte less than the field holds; the structure was zeroed above, so the name stays
  // terminated.
  std::strncpy(t.file, file, sizeof t.file - 1);
  t.layer = &s_typeLayers[id - 1];
  t.anims = anims;
  t.animCount = count;
  t.behaviour = behaviour;
  t.movement = movement;
  return t;
}

// Ids 7 to 11 are the runners and must stay consecutive: MakeRecords gives runner i the type 7 +
// i, and BallCue picks the voice bag at typeId - 7. The entry with id -1 ends the table for
// BallSceneFree.
SpriteType s_types[12] = {
    Type(1, "TreeBig.Smk", s_bigTree, 1, ActorRandomAnim, nullptr),
    Type(2, "TreeMed.Smk", s_medTree, 4, ActorRandomAnim, nullptr),
    Type(3, "TreeSmal.Smk", s_smallTree, 4, ActorRandomAnim, nullptr),
    Type(4, "Rocks.Smk", s_rocks, 3, ActorRandomAnim, nullptr),
    Type(5, "Bush.Smk", s_bush, 1, ActorRandomAnim, nullptr),
    Type(6, "Splats.Smk", s_splats, 3, ActorRandomAnim, nullptr),
    Type(7, "Pravo.Smk", s_run[0], 2, BallRunnerTick, ActorMoveTick),
    Type(8, "Lorva.Smk", s_run[1], 2, BallRunnerTick, ActorMoveTick),
    Type(9, "Telvo.smk", s_run[2], 2, BallRunnerTick, ActorMoveTick),
    Type(10, "Gelbrin.smk", s_run[3], 2, BallRunnerTick, ActorMoveTick),
    Type(11, "Mirt.smk", s_run[4], 2, BallRunnerTick, ActorMoveTick),
    [] {
      SpriteType end{};
      end.id = -1;
      return end;
    }(),
};

// ------------------------------------------------------------------ actors

Actor Head(int size, int typeId, int priority, int active) {
  Actor a{};
  a.size = size;
  a.typeId = typeId;
  a.priority = priority;
  a.active = active;
  // An action of -1 is what BallRunnerTick takes as the sign to begin a new crossing.
  a.action = a.anim = a.prevAnim = -1;
  return a;
}

LooksActor Scenery(int typeId, int looks) {
  LooksActor a{};
  a.head = Head(132, typeId, 200, 1);
  a.looks = looks;
  return a;
}

LooksActor s_scenery[kBallScenery];
RunnerActor s_runners[kBallRunners];
LooksActor s_splatRecords[kBallSplats];
Actor* s_table[kBallScenery + kBallRunners + 100 + 1];

// The records as the scene starts; scenery keeps the look it picks for the whole process.
bool MakeRecords() {
  int k = 0;
  // The filling order has to match the accessors below, which expect the big tree at 0, the medium
  // trees from 1, the small trees from 11, the rocks from 21 and the bushes from 31.
  s_scenery[k++] = Scenery(1, 1);
  for (int i = 0; i < 10; ++i) s_scenery[k++] = Scenery(2, 4);
  for (int i = 0; i < 10; ++i) s_scenery[k++] = Scenery(3, 4);
  for (int i = 0; i < 10; ++i) s_scenery[k++] = Scenery(4, 3);
  for (int i = 0; i < 3; ++i) s_scenery[k++] = Scenery(5, 1);
  const int heights[kBallRunners] = {80, 60, 80, 60, 80};
  for (int i = 0; i < kBallRunners; ++i) {
    s_runners[i] = RunnerActor{};
    // Starts with active at -1, which AnyRunnerActive does not count as running.
    s_runners[i].base.head = Head(348, 7 + i, 200, -1);
    s_runners[i].heightPercent = heights[i];
  }
  // Record 0 is a template and is not entered in the table; SplatAdd copies it into a free record,
  // which is why the loops over splats begin at 1.
  s_splatRecords[0] = LooksActor{};
  s_splatRecords[0].head = Head(132, 6, 300, 1);
  s_splatRecords[0].looks = 3;
  int t = 0;
  for (LooksActor& a : s_scenery) s_table[t++] = &a.head;
  for (RunnerActor& r : s_runners) s_table[t++] = &r.base.head;
  while (t < kBallScenery + kBallRunners + 100) s_table[t++] = nullptr;
  // The 100 slots before this are null at the start, so a walk has to skip nulls and stop at this
  // marker, as BallSceneInit does.
  s_table[t] = ActorTableEnd();
  return true;
}
// Exists for its initialiser, which fills the records before the scene is used. Objects in a
// source file are initialised from top to bottom, so it must stay below the arrays it fills.
[[maybe_unused]] const bool s_made = MakeRecords();

LooksActor& BigTree() { return s_scenery[0]; }
LooksActor* MediumTrees() { return &s_scenery[1]; }
LooksActor* SmallTrees() { return &s_scenery[11]; }
LooksActor* Rocks() { return &s_scenery[21]; }
LooksActor* Bushes() { return &s_scenery[31]; }

// ------------------------------------------------------------------ scene state

SmkLayer s_canvas, s_background, s_preview;
int s_countdown;

// The splat effects, and each runner type's lines, handed out in shuffled order for the whole
// process.
ShuffleBag s_splatBag = {{30, 31}, 0, 0};
ShuffleBag s_voiceBags[5] = {{{10}, 0, 0}, {{11}, 0, 0}, {{1, 2}, 0, 0}, {{3, 4, 5}, 0, 0}, {{6, 7, 8, 9}, 0, 0}};

// Tiles a still across the background in rows from y while y < end.
void Tile(SmkLayer* tile, int y, int end) {
  // The loops advance by the tile's size, so a width or height of 0 would keep them from ending.
  if (tile->width <= 0 || tile->height <= 0) return;
  for (; y < end; y += tile->height)
    for (int x = 0; x < g_nCanvasW; x += tile->width) SmkLayerDraw(&s_background, tile, x, y, ANCHOR_TOPLEFT, 0);
}

void Still(SmkLayer* layer, const char* file) { SmkLayerOpen(layer, FindDataFile(kFolder, file), 1, 1); }

// A row of ten: shown at x = W (i + 1) / n for the first n, each at its height jittered by up
// to j either way.
void PlaceRow(LooksActor* row, int n, int y, int j) {
  const int W = g_nCanvasW;
  for (int i = 0; i < 10; ++i) {
    Actor& a = row[i].head;
    // With W = 640 and n = 5 the shown sprites stand at 128, 256, 384, 512 and 640.
    a.pos.x = W * (i + 1) / n;
    // A j of 30 gives rand() % 61 - 30, which is -30 to 30 with both ends possible.
    a.pos.y = y + crt::rand() % (2 * j + 1) - j;
    a.active = i < n ? 1 : 0;
  }
}

bool AnyRunnerActive() {
  for (const RunnerActor& r : s_runners)
    if (r.base.head.active == 1) return true;
  return false;
}

}  // namespace

BallSceneView BallSceneInspect() {
  return BallSceneView{s_scenery, s_runners, s_splatRecords, s_types, s_table,
                       &s_canvas, &s_background, &s_preview, &s_countdown};
}

void BallComposeBackground() {
  const int W = g_nCanvasW, H = g_nCanvasH;
  if (g_bPreview) SmkLayerOpenSized(&s_preview, FindDataFile(kFolder, "PrevWind.smk"), 0, 0, g_nWindowW, g_nWindowH);
  SmkLayerOpenSized(&s_canvas, FindDataFile(kFolder, "Dirt.smk"), 1, 0, W, H);
  SmkLayerOpenSized(&s_background, FindDataFile(kFolder, "Dirt.smk"), 1, 0, W, H);
  SmkLayerSetPalette(&s_canvas);
  SmkLayerClear(&s_canvas, 32);
  SmkLayer sky{}, dirt{}, treeLine{};
  Still(&sky, "Sky.smk");
  Still(&dirt, "Dirt.smk");
  const int horizon = H * 30 / 100;
  // The sky is tiled past the horizon, and the dirt drawn next covers the excess, so the two calls
  // cannot change places. At H = 480 the horizon is 144.
  Tile(&sky, 0, horizon + sky.height);
  Tile(&dirt, horizon, H);
  Still(&treeLine, "TreeLine.smk");
  if (treeLine.width > 0 && treeLine.height > 0)
    for (int x = 0; x < W; x += treeLine.width)
      SmkLayerDraw(&s_background, &treeLine, x, horizon - treeLine.height, ANCHOR_TOPLEFT, 0);
  // The stills have been drawn into the background by now and are not needed again.
  SmkLayerClose(&sky);
  SmkLayerClose(&dirt);
  SmkLayerClose(&treeLine);
}

void BallPlaceScenery() {
  const int W = g_nCanvasW, H = g_nCanvasH;
  const POINT bushes[3] = {{W * 40 / 100, H * 50 / 100}, {W * 90 / 100, H * 70 / 100}, {W * 70 / 100, H * 90 / 100}};
  for (int i = 0; i < 3; ++i) Bushes()[i].head.pos = bushes[i];
  // Reads the height of the big tree's layer, so the types must be bound before this function
  // runs.
  BigTree().head.pos = POINT{W * 20 / 100, s_typeLayers[0].height - 1};  // its top at the canvas's top
  // About one sprite every 128 pixels; a canvas narrower than that still shows one.
  const int n = std::max(1, W * 5 / 640);
  PlaceRow(MediumTrees(), n, H * 40 / 100, H / 16);
  PlaceRow(SmallTrees(), n, H * 35 / 100, H / 16);
  PlaceRow(Rocks(), n, H * 70 / 100, H / 8);
  // Runners and splats left from the previous round are taken off, so a rebuilt field starts
  // without them.
  for (RunnerActor& r : s_runners)
    if (r.base.head.active == 1) ActorDeactivate(&r.base.head, 0);
  for (int i = 1; i < kBallSplats; ++i)
    if (s_splatRecords[i].head.active == 1) ActorDeactivate(&s_splatRecords[i].head, 0);
}

void BallSceneInit() {
  g_pSpriteTypes = s_types;
  g_pActors = s_table;
  BallComposeBackground();
  for (Actor** p = s_table; *p != ActorTableEnd(); ++p)
    if (*p && (*p)->typeId != -1) {
      ActorBindType(*p, kFolder);
      ActorPlace(*p);
    }
  // Follows the loop because it needs the bound layers, and because the positions it sets should
  // be the final ones.
  BallPlaceScenery();
  s_countdown = 0;
}

void BallSceneFrame() {
  // What the previous frame composed.
  if (g_bPreview) {
    StretchBlt(s_preview.dc, 0, 0, s_preview.width, s_preview.height, s_canvas.dc, 0, 0, s_canvas.width,
               s_canvas.height, SRCCOPY);
    SmkLayerPresent(&s_preview);
  } else {
    SmkLayerPresent(&s_canvas);
  }
  // Copies the clean background over the canvas, which wipes the sprites of the last frame before
  // the new ones are drawn.
  if (s_canvas.buffer) SmackBufferToBuffer(s_canvas.buffer, 0, 0, s_background.buffer, 0, 0, s_canvas.width, s_canvas.height);
  ActorTableTick();
  ActorTableDraw(&s_canvas);
  // Starts a randomly chosen runner once the field has none, and holds back while the countdown to
  // a new field is running.
  if (s_countdown == 0 && !AnyRunnerActive()) ActorActivate(&s_runners[crt::rand() % kBallRunners].base.head, "");
  // From 50 it takes 49 passes to reach 1, which leaves the full field on show for a while.
  // BallSceneInit then sets the counter to 0, so the rebuild happens once.
  if (s_countdown > 0 && --s_countdown == 1) {
    BallSceneFree();
    BallSceneInit();
  }
}

void BallSceneFree() {
  SmkLayerClose(&s_canvas);
  SmkLayerClose(&s_background);
  SmkLayerClose(&s_preview);
  // Releases the sprite types but not the static actor records, which BallSceneInit uses again.
  for (SpriteType* t = s_types; t->id != -1; ++t) SpriteTypeRelease(t);
}

void BallRunnerTick(Actor* a) {
  // The table holds pointers to the head inside each runner, so this cast depends on the head
  // being at the very start of the record.
  auto* runner = reinterpret_cast<RunnerActor*>(a);
  Motion* m = &runner->base.motion;
  const int W = g_nCanvasW, H = g_nCanvasH;
  if (a->action == -1) {
    // A new crossing, from off one side to off the other.
    runner->nextShot = 0;
    const int side = crt::rand() % 2;
    const int w = a->type && a->type->layer ? a->type->layer->width : 0;
    const int y = H * runner->heightPercent / 100;
    // Starts and ends one sprite width outside the canvas: with W = 640 and w = 60, side 1 runs
    // from 700 to -60 and side 0 from -60 to 700.
    const POINT start = side == 1 ? POINT{W + w, y} : POINT{-w, y};
    const POINT target = side == 1 ? POINT{-w, y} : POINT{W + w, y};
    // The base speed grows with the canvas: 640 gives 25 to 40, and 1280 gives 50 to 65.
    runner->speed = static_cast<float>(crt::rand() % 16) + static_cast<float>(W * 25.0 / 640);
    MotionStart(m, &start, &target, nullptr, runner->speed);
    // The runner is where its move starts (not where its last crossing ended, which may be
    // this one's target).
    a->pos = start;
    // Animation 1 is the run to the left, matching side 1, which starts at the right.
    ActorSetAnim(a, side == 1 ? 1 : 0);
    BallCue(2, a->typeId);
    return;
  }
  // The crossing is over: the motion is cleared and the runner taken off, so a later frame can
  // choose a runner again.
  if (m->straight.arrived) {
    runner->nextShot = 0;
    MotionReset(m);
    ActorDeactivate(a, 0);
    return;
  }
  // No shots are planned or fired while the runner's position is outside the canvas.
  if (a->pos.x < 0 || a->pos.x > W) return;
  // 0 means no shot is planned. The new frame number lies 1 to 10 ahead, so the test below does
  // not fire in the call that plans it.
  if (runner->nextShot == 0) runner->nextShot = g_nFrame + crt::rand() % 10 + 1;
  if (runner->nextShot != g_nFrame) return;
  runner->nextShot = 0;
  int sx = std::clamp(static_cast<int>(a->pos.x), 0, W);
  int sy = crt::rand() % (H + 1) + 100;
  sx += crt::rand() % 41 - 20;
  sy += crt::rand() % 41 - 20;
  // The splat sound is played when a record was free; on a full field the shot is silent and
  // starts the countdown instead.
  if (SplatAdd(sx, sy) == 1) BallCue(1, 0);
}

int SplatAdd(int x, int y) {
  for (int i = 1; i < kBallSplats; ++i) {
    LooksActor& s = s_splatRecords[i];
    if (s.head.active == 1) continue;
    // Copying the template clears everything the record kept from its previous use.
    s = s_splatRecords[0];
    // Gives each splat its own priority, from 301 upwards, while scenery and runners share 200.
    s.head.priority = 300 + i;
    s.head.pos = POINT{x, y};
    ActorAdd(&s.head, kFolder);
    return 1;
  }
  // Every record is in use. Another shot that finds the field full sets the count back to 50.
  s_countdown = 50;
  return 0;
}

void BallCue(int kind, int typeId) {
  if (kind == 1) {
    PlaySfx(kFolder, s_splatBag.ShuffleBagNext());
  } else if (kind == 2) {
    // About one crossing in five gets a voice line. The range test also protects the index below:
    // type 9, for instance, uses bag 2.
    if (crt::rand() % 5 != 0 || typeId < 7 || typeId > 11) return;
    PlayVoice(kFolder, s_voiceBags[typeId - 7].ShuffleBagNext(), 0);
  }
}
