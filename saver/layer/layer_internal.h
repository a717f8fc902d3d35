#pragma once
// Shared steps of the layer operations: anchors, clipping against a destination, rows.
#include <cstdint>

#include "saver/layer/saver_layer.h"

namespace saverlayer {

inline bool IsOpen(const SmkLayer* l) { return l && l->pixels != 0 && l->buffer && l->buffer->Buffer; }

// The top-left corner of a w x h source placed at (x, y) with the anchor.
inline void Origin(int anchor, int w, int h, int* x, int* y) {
  if (anchor == ANCHOR_BOTTOMCENTRE) {
    *x -= w / 2;
    *y -= h - 1;
  }
}

// Cuts the source rectangle (0, 0)-(w - 1, h - 1) drawn at (*x, *y) to the destination; false
// when nothing is left.
inline bool ClipTo(const SmkLayer* dest, int w, int h, int* x, int* y, Rect* src) {
  if (!IsOpen(dest)) return false;
  const Rect bound{0, 0, dest->width - 1, dest->height - 1};
  *src = Rect{0, 0, w - 1, h - 1};
  return RectClipBlit(&bound, src, x, y) != 0;
}

inline int Width(const Rect& r) { return r.right - r.left + 1; }
inline int Height(const Rect& r) { return r.bottom - r.top + 1; }

// Picture row y of a buffer, whatever its orientation.
inline std::uint8_t* PictureRow(const SmackBuf* b, int y) {
  const int row = b->Reversed ? b->Height - 1 - y : y;
  return static_cast<std::uint8_t*>(b->Buffer) + static_cast<std::ptrdiff_t>(row) * b->Pitch;
}

// Transparent copy of the clipped part of the source.
inline void CopyTrans(SmkLayer* dest, SmkLayer* source, const Rect& src, int x, int y) {
  SmackBufferToBufferTrans(dest->buffer, x, y, source->buffer, src.left, src.top, Width(src), Height(src), 0);
}

}  // namespace saverlayer
