// Entry points of the Paint Ball scene; the scene itself is not built yet, so it draws nothing.
#include "saver/scenes/ball_scene.h"

void BallSceneInit() {}
void BallSceneFrame() {}
void BallSceneFree() {}
