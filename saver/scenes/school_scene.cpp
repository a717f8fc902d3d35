// Entry points of the School scene; the scene itself is not built yet, so it draws nothing.
#include "saver/scenes/school_scene.h"

void SchoolSceneInit() {}
void SchoolSceneFrame() {}
void SchoolSceneFree() {}
