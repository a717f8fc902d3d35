// The empty TV scene: no sprite types, no actors, layers never opened; it draws nothing,
// so the saver window keeps what the framework painted.
#include "saver/shell/saver_shell.h"

void TvSceneInit() {}
void TvSceneFrame() {}
void TvSceneFree() {}
