#pragma once
// The School scene (scene 1): a school by a street; its flag waves, four clouds drift right
// above the roof, and one of three vehicles or the title character at a time crosses the road
// (left-bound in the far lane, right-bound in the near one) with a looping engine sound. The
// road has more lanes on taller screens. Media from the folder "School".
#include "saver/sprite/saver_sprite.h"

void SchoolSceneInit();
void SchoolSceneFrame();
void SchoolSceneFree();

void SchoolComposeBackground();
void SchoolPlaceFixtures();
void SchoolTrafficTick(Actor* actor);
void SchoolCloudTick(Actor* cloud);
// Kind 1 starts, kind 2 stops the looping engine sound of a traffic type.
void SchoolCue(int kind, int typeId);
// The scene's own callbacks: the flag picks its one look, traffic and clouds move straight.
void SchoolFlagTick(Actor* flag);
void SchoolTrafficMoveTick(Actor* actor);
void SchoolCloudMoveTick(Actor* cloud);

// A vehicle (or the walker): the speed of its crossing.
struct TrafficActor {
  MotionActor base;
  float speed;
};
// A cloud: its speed, where it comes back from on the left, and its height.
struct CloudActor {
  MotionActor base;
  float speed;
  int startX;
  int cloudY;
};

// The scene's records, layers and layout, for looking at it from outside (tests, benchmarks).
struct SchoolSceneView {
  TrafficActor* traffic;  // 4: cab, van, car, walker
  LooksActor* flag;
  CloudActor* clouds;     // 4
  SpriteType* types;
  Actor** table;
  SmkLayer* canvas;
  SmkLayer* background;
  SmkLayer* preview;
  int lanes;   // L
  int laneA;   // bottom of left-bound traffic
  int laneB;   // bottom of right-bound traffic
  int schoolX, schoolY;
};
SchoolSceneView SchoolSceneInspect();
