// Opening layers from Smacker files (as animations, stills or into a buffer of a given size),
// copying, clearing and presenting them.
#include <cstring>

#include "engine/util/engine_util.h"
#include "saver/layer/layer_internal.h"
#include "saver/util/saver_state.h"
#include "saver/util/saver_util.h"

using namespace saverlayer;

namespace {

// Turns a Smacker file, or another layer, into an off-screen buffer whose size, pixel count and DC
// are recorded in the layer. Both public opens go through Open, which gets the clip, then the
// buffer, and only then fills the layer, so a later failure has just those two to release. Each
// successful open or copy adds one to g_nOpenLayers. Zeroing drops pointers without closing them,
// so a layer still in use must be closed before it is opened again or copied into.
void Zero(SmkLayer* layer) { std::memset(layer, 0, sizeof *layer); }

Smack* OpenFile(const char* path, int mode) {
  const unsigned tracks = g_bSoundOff == 0 ? SMACKTRACKS : 0;
  Smack* clip = SmackOpen(path, tracks, mode == 1 ? 512 : 0);
  if (!clip) clip = SmackOpen(path, tracks, 256);
  return clip;
}

// Sizes of zero or less are refused before the casts, which would turn -1 into a huge unsigned
// width. Outside mode -1 plain memory is the fallback when no DIB section can be had.
SmackBuf* OpenBuffer(int mode, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const unsigned w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  if (mode == -1) return SmackBufferOpen(g_hEngineWnd, SMACKBLIT_MEMORY, w, h, 640, 480);
  SmackBuf* b = SmackBufferOpen(g_hEngineWnd, SMACKBLIT_DIBSECTION, w, h, 0, 0);
  return b ? b : SmackBufferOpen(g_hEngineWnd, SMACKBLIT_MEMORY, w, h, 0, 0);
}

// Both opens: the file into a buffer of width x height; checkFrame refuses a frame past the
// file's end.
int Open(SmkLayer* layer, const char* path, int frame, int mode, int width, int height, bool sized,
         bool checkFrame) {
  Smack* clip = OpenFile(path, mode);
  if (!clip) {
    Zero(layer);
    return 0;
  }
  if (!sized) {
    width = clip->Width;
    height = clip->Height;
  }
  SmackBuf* buffer = OpenBuffer(mode, width, height);
  if (!buffer) {
    SmackClose(clip);
    Zero(layer);
    return 0;
  }
  Zero(layer);
  layer->clip = clip;
  layer->buffer = buffer;
  layer->width = width;
  layer->height = height;
  layer->pixels = width * height;
  layer->dc = buffer->DC;
  // The decoder must know its target before the first SmackDoFrame; the reversed flag keeps the
  // picture upright in a bottom-up buffer.
  SmackToBuffer(clip, 0, 0, static_cast<unsigned>(buffer->Pitch), static_cast<unsigned>(buffer->Height),
                buffer->Buffer, buffer->Reversed ? SMACKBUFFERREVERSED : 0);
  if (clip->NewPalette) SmackBufferNewPalette(buffer, clip->Palette, static_cast<unsigned>(clip->PalType));
  if (frame != 0) {
    if (checkFrame && frame > clip->Frames) {
      SmackClose(clip);
      SmackBufferClose(buffer);
      Zero(layer);
      return 0;
    }
    SmackGoto(clip, static_cast<unsigned>(frame));
    SmackDoFrame(clip);
    // A still needs only its pixels, so the file is closed and clip becomes null; callers that
    // animate or read the clip must pass frame 0.
    SmackClose(clip);
    layer->clip = nullptr;
  }
  ++g_nOpenLayers;
  return 1;
}

}  // namespace

int SmkLayerOpen(SmkLayer* layer, const char* path, int frame, int mode) {
  if (!layer) return 0;
  return Open(layer, path, frame, mode, 0, 0, false, true);
}

int SmkLayerOpenSized(SmkLayer* layer, const char* path, int frame, int mode, int width, int height) {
  if (!layer) return 0;
  return Open(layer, path, frame, mode, width, height, true, false);
}

int SmkLayerCopy(SmkLayer* dest, SmkLayer* source) {
  if (!dest) return 0;
  // Zeroed before the source is checked, so a refused copy leaves dest empty. The two must be
  // different layers, or the source is wiped here.
  Zero(dest);
  if (!source || !source->buffer || source->pixels == 0) return 0;
  SmackBuf* buffer = OpenBuffer(0, source->width, source->height);
  if (!buffer) return 0;
  dest->buffer = buffer;
  dest->width = source->width;
  dest->height = source->height;
  dest->pixels = source->pixels;
  dest->dc = buffer->DC;
  ++g_nOpenLayers;
  SmkLayerDraw(dest, source, 0, 0, ANCHOR_TOPLEFT, 0);
  return 1;
}

void SmkLayerClear(SmkLayer* layer, int index) {
  if (!IsOpen(layer)) return;
  SmackBuf* b = layer->buffer;
  // Pitch times height covers the padding of each row too, and makes the row order irrelevant.
  std::memset(b->Buffer, index & 0xFF, static_cast<std::size_t>(b->Pitch) * static_cast<std::size_t>(b->Height));
}

void SmkLayerPresent(SmkLayer* layer) {
  if (!IsOpen(layer)) return;
  SmackBufferBlit(layer->buffer, g_hEngineDC, g_nPlayfieldX, g_nPlayfieldY, 0, 0, layer->width, layer->height);
}
