#pragma once
// The Paint Ball scene (scene 0): a field seen from the side with trees, rocks and bushes; one
// runner at a time crosses it from a random side, firing paint balls that leave splats with a
// splat sound, now and then saying a line. When every splat place is used the field is cleared
// and laid out anew. Media from the folder "Ball".
#include "saver/sprite/saver_sprite.h"

void BallSceneInit();
void BallSceneFrame();
void BallSceneFree();

void BallComposeBackground();
void BallPlaceScenery();
void BallRunnerTick(Actor* runner);
// 1 when a splat was placed, 0 when all 99 are in use (the reset countdown starts).
int SplatAdd(int x, int y);
// Kind 1: a splat sound; kind 2: now and then a line of the runner's type.
void BallCue(int kind, int typeId);

// A runner: its crossing's speed, its height on the field in percent of the canvas, and the
// frame of its next shot.
struct RunnerActor {
  MotionActor base;
  float speed;
  int heightPercent;
  int nextShot;
};

constexpr int kBallScenery = 34;  // 1 big tree, 10 medium trees, 10 small trees, 10 rocks, 3 bushes
constexpr int kBallRunners = 5;
constexpr int kBallSplats = 100;  // record 0 is the template

// The scene's records and layers, for looking at it from outside (tests, benchmarks).
struct BallSceneView {
  LooksActor* scenery;  // kBallScenery: big tree, medium, small, rocks, bushes
  RunnerActor* runners;
  LooksActor* splats;
  SpriteType* types;
  Actor** table;
  SmkLayer* canvas;
  SmkLayer* background;
  SmkLayer* preview;
  int* countdown;
};
BallSceneView BallSceneInspect();
