#pragma once
// The video codec's calls: Smacker files decoded with libavformat/libavcodec into 8-bit
// palettized off-screen buffers, and those buffers copied and blitted through their palette.
//
// Frames. A handle has Frames frames. FrameNum is the 0-based number of the current frame:
// the one SmackDoFrame decodes. SmackGoto takes 1-based numbers (1 .. Frames) and makes that
// frame current, so after SmackGoto(n), SmackDoFrame and SmackNextFrame, FrameNum is n.
// SmackNextFrame after the last frame comes back to the first.
//
// Palette. Palette holds the current frame's palette as 256 red, green, blue triples of 8 bits
// (the file's 6-bit components expanded). SmackOpen already reads the first frame, so Palette
// is the first frame's and NewPalette says whether it carries a palette; after each
// SmackDoFrame, NewPalette is 1 when that frame carries a palette or the palette differs from
// the one last reported.
//
// Small files (sprites, stills) are decoded whole when they are opened; clips are streamed.
// Going back in a streamed clip decodes it again from its start.
//
// Robustness: a file that is not a Smacker file, is empty, truncated or lies about its sizes
// fails SmackOpen or ends early; a frame that cannot be decoded leaves the previous picture.
#include "win_types.h"
#include "win_gdi.h"
#include "mss.h"

// SmackOpen flags: the audio tracks to play (track 1 is the file's first).
#define SMACKTRACK1 0x02000u
#define SMACKTRACK2 0x04000u
#define SMACKTRACK3 0x08000u
#define SMACKTRACK4 0x10000u
#define SMACKTRACK5 0x20000u
#define SMACKTRACK6 0x40000u
#define SMACKTRACK7 0x80000u
#define SMACKTRACKS 0xFE000u

// SmackToBuffer orientation: row 0 of the picture goes to the buffer's last row.
#define SMACKBUFFERREVERSED 1u

// SmackBufferOpen blit types.
#define SMACKBLIT_MEMORY 0u     // memory of its own, top row first
#define SMACKBLIT_DIBSECTION 5u // a DIB section in the window system's own order: bottom row first
#define SMACKBLIT_DIRECT 8u     // shown through the display's palette: a new palette changes what
                                // its last blit put on screen, without another blit

// SmackBufferNewPalette palette types.
#define SMACKPAL_RGB 0u      // 256 red, green, blue triples (Smack::Palette's layout)
#define SMACKPAL_RGBQUAD 6u  // 256 RGBQUADs (blue, green, red, reserved), SmackBuf::Palette's layout

// Colour index meaning "no colour is transparent" for SmackColorRemapWithTrans.
#define SMACKNOTRANSPARENT 1000u

struct SmackState;
struct SmackBufState;

struct Smack {
  int Width;
  int Height;
  int Frames;
  int FrameNum;
  int NewPalette;
  unsigned char Palette[768];
  int PalType;
  int MSPerFrame;  // the clip's frame time, rounded to milliseconds (at least 1)
  SmackState* state;
};

struct SmackBuf {
  int BlitType;  // as given to SmackBufferOpen (SMACKBLIT_*; other values as SMACKBLIT_MEMORY)
  int Width;
  int Height;
  int ZoomWidth;   // blit size of the whole buffer; 0 x 0 when not zoomed
  int ZoomHeight;
  int Pitch;     // bytes per row
  int Reversed;  // 1 when row 0 of the memory is the picture's bottom row (SMACKBLIT_DIBSECTION)
  void* Buffer;  // Pitch * Height palette indices
  HDC DC;        // a memory DC with the pixels selected (NULL if the window system has none)
  RGBQUAD Palette[256];
  int PalType;
  int PalColorsInUse;  // colour count: 256
  int StartPalColor;   // palette range [StartPalColor, EndPalColor)
  int EndPalColor;
  SmackBufState* state;
};

// ------------------------------------------------------------------- clips
// name is a path of the system (mapped like every file name). extraBuf is accepted and unused.
// NULL when the file cannot be read or is not a usable Smacker file.
Smack* SmackOpen(const char* name, unsigned flags, unsigned extraBuf);
void SmackClose(Smack* smk);

// Where SmackDoFrame puts the pixels: at (left, top) of a buffer of pitch bytes per row and
// height rows, clipped to it; flags SMACKBUFFERREVERSED for bottom-up memory. NULL buf: only
// decode.
void SmackToBuffer(Smack* smk, unsigned left, unsigned top, unsigned pitch, unsigned height,
                   void* buf, unsigned flags);

// Decodes the current frame into the buffer (and queues its sound when the clip plays on
// from the previous frame). 0 done, 1 when the frame could not be decoded (the previous
// picture stays).
unsigned SmackDoFrame(Smack* smk);
void SmackNextFrame(Smack* smk);
// Makes frame (1-based, clamped to 1 .. Frames) the current one.
void SmackGoto(Smack* smk, unsigned frame);
// Non-zero while the current frame is not yet due at the clip's own rate. The clock starts
// when the first frame after opening or SmackGoto is decoded; a clip that falls behind by
// more than a frame is not hurried to catch up.
unsigned SmackWait(Smack* smk);

// Maps the clip's colours to the nearest of the first numColors entries of palette (a
// buffer's palette); an entry equal to the clip's at the same index keeps its index.
// transIndex below 256 is kept as it is and never chosen for another colour. The mapping
// holds while the clip's palette stays as it was at this call.
void SmackColorRemapWithTrans(Smack* smk, const RGBQUAD* palette, unsigned numColors,
                              unsigned palType, unsigned transIndex);

// Clip audio: played through this digital driver (NULL: clips play silent). Takes effect for
// clips opened afterwards.
void SmackSoundUseMSS(HDIGDRIVER driver);
// Non-zero while sound of an open clip is still queued.
unsigned SmackSoundCheck();

// ------------------------------------------------------------------- buffers
// A cleared buffer of width x height laid out as its blit type says. zoomWidth x zoomHeight
// (both non-zero) is the size a blit of the whole buffer is stretched to. NULL for a size of
// 0 or above 8192.
SmackBuf* SmackBufferOpen(HWND wnd, unsigned blitType, unsigned width, unsigned height,
                          unsigned zoomWidth, unsigned zoomHeight);
void SmackBufferClose(SmackBuf* sbuf);

// Installs a palette of the given type (SMACKPAL_*; other types are taken as SMACKPAL_RGB)
// as the buffer's palette. A SMACKBLIT_DIRECT buffer repeats its last blit with it.
void SmackBufferNewPalette(SmackBuf* sbuf, const void* palette, unsigned palType);
// Makes the buffer's Palette (as it is now, edits included) the one its DC draws with.
void SmackBufferSetPalette(SmackBuf* sbuf);

// Blits the part (subX, subY, subWidth, subHeight) of the buffer to dc at (x, y) through the
// buffer's palette, stretched by the buffer's zoom. A SMACKBLIT_DIRECT buffer remembers it.
void SmackBufferBlit(SmackBuf* sbuf, HDC dc, int x, int y, int subX, int subY, int subWidth,
                     int subHeight);

// Copies (srcX, srcY, width, height) of src to (destX, destY) of dest, clipped to both.
void SmackBufferToBuffer(SmackBuf* dest, int destX, int destY, const SmackBuf* src, int srcX,
                         int srcY, int width, int height);
// The same, leaving out source pixels of index transIndex.
void SmackBufferToBufferTrans(SmackBuf* dest, int destX, int destY, const SmackBuf* src, int srcX,
                              int srcY, int width, int height, unsigned transIndex);
// The same, copying only where the mask buffer's pixel at the source position is not
// maskColour (pixels outside the mask are not copied).
void SmackBufferToBufferMask(SmackBuf* dest, int destX, int destY, const SmackBuf* src, int srcX,
                             int srcY, int width, int height, const SmackBuf* mask,
                             unsigned maskColour);
