// Hands the scene's init, frame and free to the chosen scene.
#include <ctime>

#include "saver/scenes/ball_scene.h"
#include "platform/crt/crt_rand.h"
#include "saver/shell/saver_shell.h"
#include "saver/util/saver_state.h"
#include "saver/scenes/school_scene.h"
#include "saver/scenes/tv_scene.h"
#include "platform/crt/crt_time.h"

// Routes each call by g_nScene, which must stay the same from SceneInit to SceneFree so that the
// scene set up is the one released. The random generator is seeded first, because scenes draw
// random numbers.
void SceneInit() {
  crt::srand(static_cast<unsigned>(crt::time()));
  g_nFrame = 0;
  switch (g_nScene) {
    case 0: BallSceneInit(); break;
    case 1: SchoolSceneInit(); break;
    case 2: TvSceneInit(); break;
    default: break;
  }
}

void SceneFrame() {
  switch (g_nScene) {
    case 0: BallSceneFrame(); break;
    case 1: SchoolSceneFrame(); break;
    case 2: TvSceneFrame(); break;
    default: break;
  }
  ++g_nFrame;
}

int SceneStill() {
  switch (g_nScene) {
    case 0:
    case 1: return 0;
    case 2: return TvSceneStill();
    // With an unknown scene SceneFrame draws nothing, so ScreenSaverProc may stop its timer.
    default: return 1;
  }
}

void SceneFree() {
  switch (g_nScene) {
    case 0: BallSceneFree(); break;
    case 1: SchoolSceneFree(); break;
    case 2: TvSceneFree(); break;
    default: break;
  }
}
