#pragma once
// Smacker clips as layers (an open clip coupled with an off-screen buffer of its size), the
// clip player that plays a whole clip into a window, and inclusive rectangles.
#include "win_types.h"
#include "smack.h"

// One open clip or picture. A closed record is all zero.
struct SmkLayer {
  Smack* clip;        // NULL when closed, or when the layer holds one decoded frame (a still)
  SmackBuf* buffer;   // NULL when closed
  int width;
  int height;
  int pixels;         // width * height; 0 while closed
  HDC dc;             // the buffer's own DC
  int extra[4];       // not written here; the saver's scaled drawing keeps its factors there
};

// The layer SmkPlay plays through.
extern SmkLayer g_SmkPlayer;
// Layers opened (or copied) and not yet closed; a diagnostic count.
extern int g_nOpenLayers;

// Inclusive: the right column and bottom row belong to the rectangle.
struct Rect {
  int left;
  int top;
  int right;
  int bottom;
};

// mode -1: a buffer the library zooms to 640 x 480 when blitted; 1: a larger extra buffer;
// otherwise a plain buffer. frame 0 keeps the clip open for playing; n > 0 leaves a still of
// frame n. 1 opened, 0 failed (layer cleared).
int SmkLayerOpen(HWND wnd, SmkLayer* layer, const char* path, int frame, int mode);
void SmkLayerClose(SmkLayer* layer);
void SmkLayerSetPalette(SmkLayer* layer);

// Plays the clip into dc at (x, y) (either -1: zoomed at 0, 0) until it ends (0, also when it
// cannot be opened), the user stops it (1) or the window is closing (2).
int SmkPlay(const char* path, int x, int y, HWND wnd, HDC dc);

int RectIntersect(const Rect* a, const Rect* b, Rect* out);
void RectOffset(Rect* r, int dx, int dy);
// src (source coordinates) is drawn with its top-left at (*x, *y): cut it and the position to
// bound. 1 when something is left to draw.
int RectClipBlit(const Rect* bound, Rect* src, int* x, int* y);
