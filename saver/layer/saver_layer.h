#pragma once
// The saver's sprite layers: Smacker files decoded into 8-bit off-screen buffers (every sprite
// type, the canvas, the background and the preview each own one), drawn into each other
// transparently (index 0 is never copied) with a top-left or bottom-centre anchor, animated
// through frame ranges, presented on the engine's DC; the per-frame draw list that orders
// sprites by priority and bottom y; and the engine's further effects (scaled, zoomed, mosaic
// and masked draws, colour tables, palette fades, full-screen movies).
//
// Every draw clips the source and the destination origin against the destination with
// RectClipBlit, so a part of a single column or row counts as nothing to draw.
#include <cstring>

#include "engine/clip/engine_clip.h"

// Anchors: where (x, y) puts the source.
enum { ANCHOR_TOPLEFT = 0, ANCHOR_BOTTOMCENTRE = 1 };

// A run of frames of a layer: first and last (1-based, as SmackGoto takes them) and the one
// drawn next; current -1 draws nothing.
struct FrameRange {
  int first;
  int last;
  int current;
};

// Kinds of draw-list items.
enum { DRAW_ANIM = 0, DRAW_CROPPED = 1, DRAW_FRAME = 3 };

// One entry of the draw list.
struct DrawItem {
  SmkLayer* dest;
  SmkLayer* source;
  int x;
  int y;
  int frame;          // DRAW_FRAME
  FrameRange* range;  // DRAW_ANIM
  int spare1;         // stored, never read
  int kind;
  int spare2;         // stored, never read
  int priority;
  int yKey;
  DrawItem* next;
};

constexpr int kDrawListSize = 100;

// The factors and size the last SmkLayerDrawScaled into a layer used, kept in its extra words;
// DRAW_CROPPED items read the source's factors.
inline float SmkLayerScaleX(const SmkLayer* l) {
  float f;
  std::memcpy(&f, &l->extra[0], sizeof f);
  return f;
}
inline float SmkLayerScaleY(const SmkLayer* l) {
  float f;
  std::memcpy(&f, &l->extra[1], sizeof f);
  return f;
}
inline int SmkLayerScaledW(const SmkLayer* l) { return l->extra[2]; }
inline int SmkLayerScaledH(const SmkLayer* l) { return l->extra[3]; }
inline void SmkLayerSetScale(SmkLayer* l, float fx, float fy, int w, int h) {
  std::memcpy(&l->extra[0], &fx, sizeof fx);
  std::memcpy(&l->extra[1], &fy, sizeof fy);
  l->extra[2] = w;
  l->extra[3] = h;
}

// Opening. The window is always g_hEngineWnd; audio tracks only while g_bSoundOff is 0.
// frame 0 keeps the file open for animation; frame n > 0 leaves a still of frame n (above the
// file's frame count: failure). 1 opened, 0 failed with the layer zeroed.
int SmkLayerOpen(SmkLayer* layer, const char* path, int frame, int mode);
// The same into a buffer of width x height (the frame sits at its top-left); the frame is not
// checked against the file.
int SmkLayerOpenSized(SmkLayer* layer, const char* path, int frame, int mode, int width, int height);
// A new buffer of the source's size with a transparent copy of its pixels (no file, no palette).
int SmkLayerCopy(SmkLayer* dest, SmkLayer* source);
void SmkLayerClear(SmkLayer* layer, int index);

// Drawing. A null destination only decodes the frame.
void SmkLayerDraw(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, int frame);
// Draws range->current and advances it: 0 while the range runs, 1 at its end (current back to
// first) or when nothing was drawn.
int SmkLayerDrawAnim(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, FrameRange* range);
// The top-left part of fx x fy of the source, cut, not resampled.
void SmkLayerDrawCropped(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, float fx, float fy);
// Decodes the current frame, draws it top-left at (x, y), advances: 0, or 1 at the last frame.
int SmkLayerDrawNext(SmkLayer* dest, SmkLayer* source, int x, int y);
// Blits the whole layer to g_hEngineDC at the playfield origin.
void SmkLayerPresent(SmkLayer* layer);

// The draw list: flag 0 empties it; flag 1 draws every item in order with the anchor.
void DrawListRun(int flag, int anchor);
// The new item in its place, or NULL when 100 are already listed.
DrawItem* DrawListAdd(int kind, int yKey, int priority, SmkLayer* dest, SmkLayer* source, int x, int y,
                      FrameRange* range, int spare1, int frame, int spare2);
// The chain in drawing order and its length (for inspection).
const DrawItem* DrawListHead();
int DrawListCount();

// Effects no scene calls.
void SmkLayerDrawScaled(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, int frame, float fx, float fy);
void SmkLayerMosaic(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, int blockSize);
void SmkLayerZoom(SmkLayer* dest, SmkLayer* source, int destX, int destY, int srcX, int srcY, int width,
                  int height, float zoomX, float zoomY);
void SmkLayerDrawMasked(SmkLayer* dest, SmkLayer* source, SmkLayer* mask, int x, int y, int anchor,
                        int maskColour);

// Colour tables. BuildRemapTable runs only while g_bRemapOnce is 0 and sets it; it starts set.
extern int g_bRemapOnce;
void BuildRemapTable(const char* fileA, int frameA, const char* fileB, int frameB, unsigned char* table);
// The first 256 pixels of a frame (0: the last frame), in picture order.
void ReadFrameTable(const char* file, int frame, unsigned char* table);

// Palette fades over `steps` steps of `ms` milliseconds toward (To) or back from (From) a
// colour 0x00BBGGRR, presenting the layer after each step unless its blit type is 8.
void PaletteFadeTo(SmkLayer* layer, int steps, int ms, COLORREF colour);
void PaletteFadeFrom(SmkLayer* layer, int steps, int ms, COLORREF colour);
// Step i of n of a fade: the entries first .. end - 1 of out from the saved palette.
void PaletteFadeStep(const RGBQUAD* saved, RGBQUAD* out, int first, int end, int i, int n, COLORREF colour,
                     bool toColour);

// Movies. SmkPlay: 0 played to its end (or not opened), 1 stopped by the user, 2 the window is
// closing; x or y -1 plays zoomed to 640 x 480.
int SmkPlay(const char* path, int x, int y);
// 1 when the window is closing, else 0. Clear mode 1/2 blacks the playfield before, 1/3 after;
// cursor mode 1/2 hides the cursor before, 1/3 shows it after.
int SmkPlayFullScreen(const char* path, int clearMode, int cursorMode);
