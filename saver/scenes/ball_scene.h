#pragma once
// The Paint Ball scene (scene 0): runners crossing a paint-ball field.
void BallSceneInit();
void BallSceneFrame();
void BallSceneFree();
