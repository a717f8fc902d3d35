// Movies played whole on the engine's DC: the clip player through the saver's layers, and a
// full-screen play with the playfield and the cursor handled around it.
#include "engine/util/engine_util.h"
#include "saver/layer/layer_internal.h"
#include "saver/util/saver_util.h"
#include "windows.h"

using namespace saverlayer;

// Plays a movie frame by frame on the engine's DC through the shared layer g_SmkPlayer, polling
// for input while a decoded frame waits for its time. The full-screen variant flushes old input,
// prepares playfield and cursor, and does its closing steps unless the window is going away. As
// there is one player layer, a second play must not start inside a running one.
int SmkPlay(const char* path, int x, int y) {
  int mode = 0;
  if (x == -1 || y == -1) {
    x = y = 0;
    mode = -1;
  }
  SmkLayer* layer = &g_SmkPlayer;
  if (!SmkLayerOpen(layer, path, 0, mode)) return 0;
  Smack* clip = layer->clip;
  SmackBuf* buffer = layer->buffer;
  if (clip->NewPalette) {
    SmackBufferNewPalette(buffer, clip->Palette, static_cast<unsigned>(clip->PalType));
    SmackColorRemapWithTrans(clip, buffer->Palette, static_cast<unsigned>(buffer->PalColorsInUse),
                             static_cast<unsigned>(buffer->PalType), SMACKNOTRANSPARENT);
  }
  SmkLayerSetPalette(layer);
  FlushInput();
  for (;;) {
    SmackDoFrame(clip);
    if (clip->NewPalette) SmackBufferNewPalette(buffer, clip->Palette, static_cast<unsigned>(clip->PalType));
    Rect src{0, 0, layer->width - 1, layer->height - 1};
    const Rect bound{0, 0, 639, 479};
    int bx = x, by = y;
    // Clipping is done in playfield coordinates; the playfield origin is added at the blit. A
    // movie 320 wide at x = 400 keeps its columns 0 to 239.
    if (RectClipBlit(&bound, &src, &bx, &by)) {
      while (SmackWait(clip)) {
        const int msg = PollInput();
        if (msg == WM_DESTROY || msg == WM_CLOSE) {
          SmkLayerClose(layer);
          return 2;
        }
        if (msg == WM_RBUTTONDOWN || g_nLastKey == 27 || g_nLastKey == 32) {
          SmkLayerClose(layer);
          return 1;
        }
      }
      SmackBufferBlit(buffer, g_hEngineDC, g_nPlayfieldX + bx, g_nPlayfieldY + by, src.left, src.top, Width(src),
                      Height(src));
    }
    // FrameNum counts from 0, so a movie of 10 frames ends at 9, before SmackNextFrame could wrap
    // to the start.
    if (clip->FrameNum >= clip->Frames - 1) break;
    SmackNextFrame(clip);
  }
  SmkLayerClose(layer);
  return 0;
}

int SmkPlayFullScreen(const char* path, int clearMode, int cursorMode) {
  FlushInput();
  if (cursorMode == 1 || cursorMode == 2) ShowMouseCursor(0);
  if (clearMode == 1 || clearMode == 2) ClearPlayfield();
  // A closing window skips the steps after the movie; a stop by the user (1) still runs them and
  // reports 0.
  if (SmkPlay(path, 0, 0) == 2) return 1;
  if (clearMode == 1 || clearMode == 3) ClearPlayfield();
  if (cursorMode == 1 || cursorMode == 3) ShowMouseCursor(1);
  return 0;
}
