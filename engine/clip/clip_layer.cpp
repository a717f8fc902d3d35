/*
 * Decodes Smacker clips into off-screen buffers and plays one to a window. SmkLayerOpen joins a
 * clip to a buffer and either keeps the clip for playing or leaves a single decoded frame;
 * SmkLayerClose releases whichever parts remain. SmkPlay drives both through the shared
 * g_SmkPlayer, so one playback can run at a time. Each successful open adds one to g_nOpenLayers
 * and the matching close takes it back.
 */
#include <cstring>

#include "engine/clip/engine_clip.h"
#include "engine/util/engine_util.h"
#include "win_user.h"

SmkLayer g_SmkPlayer;
int g_nOpenLayers;

namespace {

constexpr unsigned kAllTracks = SMACKTRACKS;
// Lies above every 8-bit palette index, so the remap treats no colour as transparent.
constexpr unsigned kNoTransparentColour = 1000;

void Clear(SmkLayer* layer) { std::memset(layer, 0, sizeof *layer); }

}  // namespace

// The layer must be closed on entry: its old handles are overwritten or zeroed here, not released.
int SmkLayerOpen(HWND wnd, SmkLayer* layer, const char* path, int frame, int mode) {
  Smack* clip = SmackOpen(path, kAllTracks, mode == 1 ? 512 : 256);
  // A second try with the plain extra buffer, for when the larger one of mode 1 was refused.
  if (!clip) clip = SmackOpen(path, kAllTracks, 256);
  if (!clip) {
    Clear(layer);
    return 0;
  }
  SmackBuf* buffer;
  if (mode == -1) {
    buffer = SmackBufferOpen(wnd, 0, static_cast<unsigned>(clip->Width), static_cast<unsigned>(clip->Height), 640, 480);
  } else {
    buffer = SmackBufferOpen(wnd, 5, static_cast<unsigned>(clip->Width), static_cast<unsigned>(clip->Height), 0, 0);
    // Blit type 5 may be unavailable on this display; type 0 is the fallback, again without zoom.
    if (!buffer) buffer = SmackBufferOpen(wnd, 0, static_cast<unsigned>(clip->Width), static_cast<unsigned>(clip->Height), 0, 0);
  }
  if (!buffer) {
    SmackClose(clip);
    Clear(layer);
    return 0;
  }
  layer->clip = clip;
  layer->buffer = buffer;
  layer->width = clip->Width;
  layer->height = clip->Height;
  layer->pixels = clip->Width * clip->Height;
  layer->dc = buffer->DC;
  // Sets where later SmackDoFrame calls decode to, so it must come before the first of them. A
  // bottom-up buffer needs the reversed flag or the picture stands on its head.
  SmackToBuffer(clip, 0, 0, static_cast<unsigned>(buffer->Pitch), static_cast<unsigned>(buffer->Height), buffer->Buffer,
                buffer->Reversed ? SMACKBUFFERREVERSED : 0);
  if (clip->NewPalette) SmackBufferNewPalette(buffer, clip->Palette, static_cast<unsigned>(clip->PalType));
  if (frame == 0) {
    ++g_nOpenLayers;
    return 1;
  }
  if (frame > clip->Frames) {
    SmackClose(clip);
    SmackBufferClose(buffer);
    Clear(layer);
    return 0;
  }
  SmackGoto(clip, static_cast<unsigned>(frame));
  SmackDoFrame(clip);
  // The decoded pixels live in the buffer, so a still no longer needs its clip. The null pointer
  // keeps SmkLayerClose from closing it twice.
  SmackClose(clip);
  layer->clip = nullptr;
  ++g_nOpenLayers;
  return 1;
}

void SmkLayerClose(SmkLayer* layer) {
  // Tested before the handles are cleared; closing a layer that is already zero leaves the count
  // alone.
  if (layer->buffer || layer->clip) --g_nOpenLayers;
  if (layer->buffer) SmackBufferClose(layer->buffer);
  if (layer->clip) SmackClose(layer->clip);
  Clear(layer);
}

void SmkLayerSetPalette(SmkLayer* layer) {
  if (layer->buffer) SmackBufferSetPalette(layer->buffer);
}

int SmkPlay(const char* path, int x, int y, HWND wnd, HDC dc) {
  int mode = 0;
  if (x == -1 || y == -1) {
    x = y = 0;
    mode = -1;
  }
  SmkLayer* layer = &g_SmkPlayer;
  if (!SmkLayerOpen(wnd, layer, path, 0, mode)) return 0;
  Smack* clip = layer->clip;
  SmackBuf* buffer = layer->buffer;
  if (clip->NewPalette) {
    SmackBufferNewPalette(buffer, clip->Palette, static_cast<unsigned>(clip->PalType));
    SmackColorRemapWithTrans(clip, buffer->Palette, static_cast<unsigned>(buffer->PalColorsInUse),
                             static_cast<unsigned>(buffer->PalType), kNoTransparentColour);
  }
  SmkLayerSetPalette(layer);
  FlushInput();

  int result = 0;
  for (;;) {
    SmackDoFrame(clip);
    if (clip->NewPalette) SmackBufferNewPalette(buffer, clip->Palette, static_cast<unsigned>(clip->PalType));
    // Inclusive edges: a 320 x 200 clip gives right 319 and bottom 199, and the blit adds 1 back
    // to get 320 x 200.
    Rect src{0, 0, layer->width - 1, layer->height - 1};
    const Rect bound{0, 0, 639, 479};
    int bx = x, by = y;
    if (RectClipBlit(&bound, &src, &bx, &by)) {
      // The frame is already decoded; input is polled until its time comes, and only then is it
      // shown.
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
      SmackBufferBlit(buffer, dc, bx, by, src.left, src.top, src.right - src.left + 1, src.bottom - src.top + 1);
    }
    // FrameNum counts from 0: of 10 frames, number 9 is the last, and the loop ends before
    // SmackNextFrame could go past it.
    if (clip->FrameNum >= clip->Frames - 1) {
      result = 0;
      break;
    }
    SmackNextFrame(clip);
  }
  SmkLayerClose(layer);
  return result;
}
