// The empty TV scene: the scene driver's third scene, with empty tables and unopened layers.
#include "saver/scenes/tv_scene.h"

#include "saver/sprite/saver_sprite.h"

namespace {

// Publishes a type table holding only its end mark and an actor table of 100 nulls, so the usual
// present, copy, tick and draw steps find no actors.
SpriteType s_types[1] = {[] {
  SpriteType end{};
  end.id = -1;
  return end;
}()};
Actor* s_table[100 + 1];
SmkLayer s_canvas, s_background;

}  // namespace

void TvSceneInit() {
  for (Actor*& a : s_table) a = nullptr;
  s_table[100] = ActorTableEnd();
  g_pSpriteTypes = s_types;
  g_pActors = s_table;
}

void TvSceneFrame() {
  SmkLayerPresent(&s_canvas);
  if (s_canvas.buffer) SmackBufferToBuffer(s_canvas.buffer, 0, 0, s_background.buffer, 0, 0, s_canvas.width, s_canvas.height);
  ActorTableTick();
  ActorTableDraw(&s_canvas);
}

// A canvas buffer or a single actor is enough to make the scene count as changing.
int TvSceneStill() {
  if (s_canvas.buffer) return 0;
  for (int i = 0; i < 100; ++i)
    if (s_table[i]) return 0;
  return 1;
}

void TvSceneFree() {
  SmkLayerClose(&s_canvas);
  SmkLayerClose(&s_background);
}
