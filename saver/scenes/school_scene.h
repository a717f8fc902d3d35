#pragma once
// The School scene (scene 1): a school by a street with traffic and drifting clouds.
void SchoolSceneInit();
void SchoolSceneFrame();
void SchoolSceneFree();
