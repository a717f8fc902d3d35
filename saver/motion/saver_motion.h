#pragma once
// Movement of actors, one Motion block per moving actor holding several controllers side by
// side: a straight move toward a target, a path through a point list, keypad steering,
// following a moving point, orbiting a centre and a ballistic throw. The step functions run
// once a frame and write the new position, truncated toward zero. Speeds are in pixels per
// frame; angles given in degrees.
#include "win_types.h"

// Directions, screen y growing downward.
enum { DIR_UP = 0, DIR_UP_RIGHT, DIR_RIGHT, DIR_DOWN_RIGHT, DIR_DOWN, DIR_DOWN_LEFT, DIR_LEFT, DIR_UP_LEFT };

struct MotionStraight {
  int moving;   // 1 while the move runs
  int arrived;  // 1 after it reached its target
  float speed;
  float vx, vy;
  POINT start;
  POINT target;
  RECT box;  // around the target: reaching it snaps onto the target
};

struct MotionPath {
  int mode;         // 2 while a path runs
  int done;
  int segmentDone;  // 1 in the frame a point is reached
  int passed;       // points reached
  float speed;
  const POINT* next;  // into the point list; not kept in files
};

struct MotionKeypad {
  int mode;  // 3 while steering
  float step;
  float diagX, diagY;
};

struct MotionFollow {
  int mode;  // 4 while following
  int value;  // kept only
  const POINT* leader;  // not kept in files
  int offsetX, offsetY;
};

struct MotionOrbit {
  int mode;  // 5 while orbiting
  int value;  // kept only
  int centreX, centreY;
  int radius;
  float angle;  // radians
  float angleStep;
};

struct MotionBallistic {
  int mode;  // 6 while flying
  int startX, startY;
  float vx;
  float vy0;  // at the throw
  float vy;   // now
  float gravity;
  int groundY;
  int steps;
};

struct Motion {
  int hold;  // while not 0 the straight, path, keypad and follow steps only count it up
  int direction;
  float x, y;          // exact position
  float prevX, prevY;  // before the last step
  int revertedX, revertedY;
  MotionStraight straight;
  MotionPath path;
  MotionKeypad keypad;
  MotionFollow follow;
  MotionOrbit orbit;
  MotionBallistic ballistic;
};

// Numeric-pad keys '1' to '9' (101, the '5', moves nothing).
enum { KEY_PAD1 = 97, KEY_PAD2, KEY_PAD3, KEY_PAD4, KEY_PAD5, KEY_PAD6, KEY_PAD7, KEY_PAD8, KEY_PAD9 };

// A straight move from `from` to `to`, or by `delta` when given; zero length or speed starts
// nothing (moving 0).
void MotionStart(Motion* m, const POINT* from, const POINT* to, const POINT* delta, float speed);
void MotionStep(Motion* m, POINT* position);
void MotionStopStraight(Motion* m);
void MotionReset(Motion* m);
void MotionRevert(Motion* m, POINT* position);
void MotionSetDirection(Motion* m);
void MotionBounceBack(Motion* m, POINT* position, int distance);
int DirectionOf(POINT from, POINT to);
int DirectionToKey(int direction);

void PathStart(Motion* m, const POINT* position, const POINT* list, float speed);
void PathStep(Motion* m, POINT* position);
void PathStop(Motion* m);

void KeypadStart(Motion* m, const POINT* position, float angle, float step);
void KeypadStep(Motion* m, POINT* position, int key);
void KeypadStop(Motion* m);
int KeypadCanMove(const Motion* m, int key);
int KeypadSlide(const Motion* m, int key);

void FollowStart(Motion* m, const POINT* position, const POINT* leader, int value);
void FollowStep(Motion* m, POINT* position);
void FollowStop(Motion* m);

void OrbitStart(Motion* m, const POINT* position, const POINT* centre, float angleStep, int value);
void OrbitStep(Motion* m, POINT* position);
void OrbitStop(Motion* m);

void BallisticStart(Motion* m, const POINT* position, int groundY, float gravity, float speed, float angle);
void BallisticStep(Motion* m, POINT* position);
void BallisticStop(Motion* m);
