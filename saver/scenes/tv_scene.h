#pragma once
// The empty TV scene (scene 2, chosen only by the registry letter "C"): no sprite types, no
// actors, its layers never opened, so it draws nothing and the saver window keeps what the
// framework painted.
void TvSceneInit();
void TvSceneFrame();
void TvSceneFree();
// Whether its frames can change nothing: no actor in its table and no canvas to present.
int TvSceneStill();
