// The School scene: its sprite types and actors, the street's background and lanes, the flag
// and clouds, and the traffic with its engine sounds.
#include "saver/scenes/school_scene.h"

#include <cstddef>
#include <cstring>

#include "engine/util/engine_util.h"
#include "platform/crt/crt_rand.h"
#include "saver/sound/saver_sound.h"
#include "saver/util/saver_state.h"
#include "windows.h"

// Draws the street once into s_background, then each frame copies it over s_canvas and draws the
// actors on top. Static initialisation builds the records and their table; SchoolSceneInit
// publishes them through g_pActors and g_pSpriteTypes, composes the background, binds the actors
// and places flag and clouds. The tick callbacks start, end or restart moves, and SchoolSceneFrame
// activates a traffic actor when none is active. The layout variables carry positions from the
// composition to the callbacks, so the composition must come first.
static_assert(offsetof(TrafficActor, speed) == sizeof(MotionActor), "traffic fields follow the Motion block");
// MakeRecords passes this same 340 to Head, and 348 for a cloud, so a size must change in both
// places.
static_assert(sizeof(TrafficActor) >= ActorMemorySize(340), "a traffic record holds its 340 bytes");
static_assert(offsetof(CloudActor, speed) == sizeof(MotionActor), "cloud fields follow the Motion block");
static_assert(sizeof(CloudActor) >= ActorMemorySize(348), "a cloud record holds its 348 bytes");

namespace {

const char kFolder[] = "School";

// ------------------------------------------------------------------ types

// Driving (or walking) right, then left; one table per type.
AnimEntry s_drive[3][2] = {{{1, 8, 1}, {10, 17, 10}}, {{1, 8, 1}, {10, 17, 10}}, {{1, 8, 1}, {10, 17, 10}}};
// Entry order matters: SchoolTrafficTick selects 0 for a right-bound crossing and 1 for a
// left-bound one.
AnimEntry s_walk[2] = {{1, 6, 1}, {8, 13, 8}};
AnimEntry s_flag[1] = {{1, 8, 1}};
AnimEntry s_cloud[4][1] = {{{1, 1, 1}}, {{2, 2, 2}}, {{3, 3, 3}}, {{4, 4, 4}}};

SmkLayer s_typeLayers[9];

// Ids must run from 1 to 9, because id - 1 indexes s_typeLayers. Types 6 to 9 name the same file
// but each has its own layer.
SpriteType Type(int id, const char* file, AnimEntry* anims, int count, ActorCallback behaviour,
                ActorCallback movement) {
  SpriteType t{};
  t.id = id;
  // The last byte stays zero from the initialisation, so a cut name is still terminated.
  std::strncpy(t.file, file, sizeof t.file - 1);
  t.layer = &s_typeLayers[id - 1];
  t.anims = anims;
  t.animCount = count;
  t.behaviour = behaviour;
  t.movement = movement;
  return t;
}

SpriteType s_types[10] = {
    Type(1, "Yellowca.Smk", s_drive[0], 2, SchoolTrafficTick, SchoolTrafficMoveTick),
    Type(2, "Van.Smk", s_drive[1], 2, SchoolTrafficTick, SchoolTrafficMoveTick),
    Type(3, "BlueCar.Smk", s_drive[2], 2, SchoolTrafficTick, SchoolTrafficMoveTick),
    Type(4, "Telvo.Smk", s_walk, 2, SchoolTrafficTick, SchoolTrafficMoveTick),
    Type(5, "Flag.Smk", s_flag, 1, SchoolFlagTick, nullptr),
    Type(6, "Clouds.Smk", s_cloud[0], 1, SchoolCloudTick, SchoolCloudMoveTick),
    Type(7, "Clouds.Smk", s_cloud[1], 1, SchoolCloudTick, SchoolCloudMoveTick),
    Type(8, "Clouds.Smk", s_cloud[2], 1, SchoolCloudTick, SchoolCloudMoveTick),
    Type(9, "Clouds.Smk", s_cloud[3], 1, SchoolCloudTick, SchoolCloudMoveTick),
    [] {
      SpriteType end{};
      end.id = -1;
      return end;
    }(),
};

// ------------------------------------------------------------------ actors

Actor Head(int size, int typeId, int priority, int active) {
  // Action -1 is what the traffic and cloud ticks take as "not started yet".
  Actor a{};
  a.size = size;
  a.typeId = typeId;
  a.priority = priority;
  a.active = active;
  a.action = a.anim = a.prevAnim = -1;
  return a;
}

TrafficActor s_traffic[4];
LooksActor s_flagRecord;
CloudActor s_clouds[4];
// Nine actors, 100 null places and the end marker that stops the loop in SchoolSceneInit.
Actor* s_table[9 + 100 + 1];

bool MakeRecords() {
  for (int i = 0; i < 4; ++i) {
    s_traffic[i] = TrafficActor{};
    s_traffic[i].base.head = Head(340, 1 + i, 200, -1);
  }
  s_flagRecord = LooksActor{};
  s_flagRecord.head = Head(132, 5, 300, 1);
  s_flagRecord.looks = 1;
  const float speeds[4] = {1.0f, 1.2f, 1.5f, 1.7f};
  for (int i = 0; i < 4; ++i) {
    s_clouds[i] = CloudActor{};
    s_clouds[i].base.head = Head(348, 6 + i, 200, 1);
    s_clouds[i].speed = speeds[i];
  }
  int t = 0;
  for (TrafficActor& a : s_traffic) s_table[t++] = &a.base.head;
  s_table[t++] = &s_flagRecord.head;
  for (CloudActor& c : s_clouds) s_table[t++] = &c.base.head;
  while (t < 9 + 100) s_table[t++] = nullptr;
  s_table[t] = ActorTableEnd();
  return true;
}
[[maybe_unused]] const bool s_made = MakeRecords();

// ------------------------------------------------------------------ scene state

SmkLayer s_canvas, s_background, s_preview;
// Set by SchoolComposeBackground; s_schoolX and s_schoolY stay 0 when the school picture has no
// pixels.
int s_schoolX, s_schoolY, s_lanes, s_laneA, s_laneB;

void Still(SmkLayer* layer, const char* file) { SmkLayerOpen(layer, FindDataFile(kFolder, file), 1, 1); }

// Rows of a still across the background from y while y < end; one row when end is y + 1.
void Tile(SmkLayer* tile, int y, int end) {
  // A zero width or height would never advance the loops below.
  if (tile->width <= 0 || tile->height <= 0) return;
  for (; y < end; y += tile->height)
    for (int x = 0; x < g_nCanvasW; x += tile->width) SmkLayerDraw(&s_background, tile, x, y, ANCHOR_TOPLEFT, 0);
}

// Gives 0 for an actor without a type or layer; its crossing then runs exactly from edge to edge.
int LayerWidth(const Actor* a) { return a->type && a->type->layer ? a->type->layer->width : 0; }

}  // namespace

// The pointers lead to the live records, but lanes and positions are copies, so they are
// meaningful only after SchoolSceneInit.
SchoolSceneView SchoolSceneInspect() {
  return SchoolSceneView{s_traffic, &s_flagRecord, s_clouds, s_types,  s_table, &s_canvas, &s_background,
                         &s_preview, s_lanes,       s_laneA,  s_laneB,  s_schoolX, s_schoolY};
}

void SchoolComposeBackground() {
  const int W = g_nCanvasW, H = g_nCanvasH;
  if (g_bPreview) SmkLayerOpenSized(&s_preview, FindDataFile(kFolder, "PrevWind.smk"), 0, 0, g_nWindowW, g_nWindowH);
  SmkLayerOpenSized(&s_canvas, FindDataFile(kFolder, "School.smk"), 1, 0, W, H);
  SmkLayerOpenSized(&s_background, FindDataFile(kFolder, "School.smk"), 1, 0, W, H);
  SmkLayerSetPalette(&s_canvas);
  SmkLayerClear(&s_canvas, 34);
  s_schoolX = s_schoolY = 0;
  // One lane up to a height of 480, and one more above each limit: 768 passes 480 and 600 and
  // gives 3, 1080 gives 5.
  s_lanes = 1 + (H > 480) + (H > 600) + (H > 768) + (H > 1024);
  const int L = s_lanes;
  const int horizon = H * 30 / 100;
  SmkLayer sky{}, treeLine{}, road{}, school{}, roadLine{}, brick{}, grass{};
  Still(&sky, "Sky.smk");
  Tile(&sky, 0, horizon);
  Still(&treeLine, "TreeLine.smk");
  Tile(&treeLine, horizon, horizon + 1);
  Still(&road, "Road.smk");
  // The road first fills everything down to the bottom; school, line, bricks and grass are then
  // drawn over it, so this order must stay.
  Tile(&road, horizon + treeLine.height, H);
  Still(&school, "School.smk");
  if (school.pixels) {
    s_schoolX = (W - school.width) / 2;
    s_schoolY = horizon;
    SmkLayerDraw(&s_background, &school, s_schoolX, s_schoolY, ANCHOR_TOPLEFT, 0);
  }
  // L road rows lie between the school and the line, and 2 * L rows between the line and the
  // bricks.
  const int y1 = horizon + school.height + L * road.height;
  Still(&roadLine, "RoadLine.smk");
  Tile(&roadLine, y1, y1 + 1);
  const int y2 = y1 + roadLine.height + 2 * L * road.height;
  Still(&brick, "brick.smk");
  Tile(&brick, y2, y2 + 1);
  Still(&grass, "Grass.smk");
  Tile(&grass, y2 + brick.height, H);
  // With one lane these are y1 and y2 themselves. With L = 3 and a road height of 20, laneA is y1
  // - 20 and laneB is y2 - 40.
  s_laneA = y1 - ((L - 1) * road.height) / 2;
  s_laneB = y2 - (L - 1) * road.height;
  // The stills are already copied into s_background, so they are no longer needed.
  for (SmkLayer* l : {&sky, &treeLine, &road, &school, &roadLine, &brick, &grass}) SmkLayerClose(l);
}

void SchoolPlaceFixtures() {
  // The offset is counted from the school's corner, so the flag stays on the building: a 400 wide
  // school on a 640 wide canvas starts at 120 and puts the flag at x 328.
  s_flagRecord.head.pos = POINT{s_schoolX + 208, s_schoolY + 47};
  const int startX[4] = {-100, -150, -175, -200}, above[4] = {100, 75, 50, 25};
  for (int i = 0; i < 4; ++i) {
    s_clouds[i].startX = startX[i];
    s_clouds[i].cloudY = s_schoolY - above[i];
  }
}

void SchoolSceneInit() {
  g_pSpriteTypes = s_types;
  g_pActors = s_table;
  SchoolComposeBackground();
  for (Actor** p = s_table; *p != ActorTableEnd(); ++p)
    if (*p && (*p)->typeId != -1) {
      ActorBindType(*p, kFolder);
      ActorPlace(*p);
    }
  // Needs the school position that SchoolComposeBackground has set.
  SchoolPlaceFixtures();
}

void SchoolSceneFrame() {
  // Presenting comes first, so the screen shows the picture composed by the previous call. A
  // preview gets the full-size canvas shrunk to its window.
  if (g_bPreview) {
    StretchBlt(s_preview.dc, 0, 0, s_preview.width, s_preview.height, s_canvas.dc, 0, 0, s_canvas.width,
               s_canvas.height, SRCCOPY);
    SmkLayerPresent(&s_preview);
  } else {
    SmkLayerPresent(&s_canvas);
  }
  // Restores the clean street, wiping out the actors at their old places before they are drawn
  // again.
  if (s_canvas.buffer) SmackBufferToBuffer(s_canvas.buffer, 0, 0, s_background.buffer, 0, 0, s_canvas.width, s_canvas.height);
  ActorTableTick();
  ActorTableDraw(&s_canvas);
  bool moving = false;
  for (const TrafficActor& t : s_traffic) moving = moving || t.base.head.active == 1;
  // Traffic records begin with active -1, so this also picks the first crossing.
  if (!moving) ActorActivate(&s_traffic[crt::rand() % 4].base.head, "");
}

void SchoolSceneFree() {
  SmkLayerClose(&s_canvas);
  SmkLayerClose(&s_background);
  SmkLayerClose(&s_preview);
  for (SpriteType* t = s_types; t->id != -1; ++t) SpriteTypeRelease(t);
}

void SchoolTrafficTick(Actor* a) {
  // The cast holds only while the head is the first member of the record.
  auto* traffic = reinterpret_cast<TrafficActor*>(a);
  Motion* m = &traffic->base.motion;
  const int W = g_nCanvasW;
  if (a->action == -1) {
    const int side = crt::rand() % 2;
    const int w = LayerWidth(a);
    // Both ends lie one sprite width outside the canvas. Side 1 goes left along s_laneA, side 0
    // right along s_laneB.
    const POINT start = side == 1 ? POINT{W + w, s_laneA} : POINT{-w, s_laneB};
    const POINT target = side == 1 ? POINT{-w, s_laneA} : POINT{W + w, s_laneB};
    // The base grows with the canvas width: 640 gives 25 to 40, 1280 gives 50 to 65.
    traffic->speed = static_cast<float>(crt::rand() % 16) + static_cast<float>(W * 25.0 / 640);
    MotionStart(m, &start, &target, nullptr, traffic->speed);
    // It is where its move starts, not where its last crossing ended (maybe this one's target).
    a->pos = start;
    ActorSetAnim(a, side == 1 ? 1 : 0);
    SchoolCue(1, a->typeId);
    return;
  }
  // Ends the crossing and stops the loop that the start began.
  if (m->straight.arrived) {
    MotionReset(m);
    ActorDeactivate(a, 0);
    SchoolCue(2, a->typeId);
  }
}

void SchoolCloudTick(Actor* a) {
  auto* cloud = reinterpret_cast<CloudActor*>(a);
  Motion* m = &cloud->base.motion;
  const int W = g_nCanvasW;
  if (a->action == -1) {
    // On a 640 wide canvas this is one of 0, 64 and so on up to 576.
    a->pos.x = (W / 10) * (crt::rand() % 10);  // somewhere across the sky at first
  } else if (m->straight.arrived) {
    MotionReset(m);
    a->pos.x = cloud->startX;  // back on the left
  } else {
    // A cloud still under way keeps its move; only a first start or an arrival reaches the code
    // below.
    return;
  }
  a->pos.y = cloud->cloudY;
  const POINT target{W + LayerWidth(a), cloud->cloudY};
  MotionStart(m, &a->pos, &target, nullptr, cloud->speed);
  ActorSetAnim(a, 0);
}

void SchoolCue(int kind, int typeId) {
  // Indexed by type id - 1 and not in rising order: type 3 has 38, type 4 has 37. Start and stop
  // must use the same number.
  static const int effects[4] = {35, 36, 38, 37};
  if (typeId < 1 || typeId > 4) return;
  const int n = effects[typeId - 1];
  if (kind == 1) PlaySfxLoop(kFolder, n);
  else if (kind == 2) SndStop(n);
}

void SchoolFlagTick(Actor* flag) { ActorRandomAnim(flag); }
void SchoolTrafficMoveTick(Actor* a) { ActorMoveTick(a); }
void SchoolCloudMoveTick(Actor* cloud) { ActorMoveTick(cloud); }
