// Effects of the engine that no scene calls: a nearest-neighbour shrink, an opaque mosaic, a
// zoom into a rectangle and a masked copy. The per-pixel loops step through the source in
// 1/128 pixel units along rows.
#include <algorithm>

#include "saver/layer/layer_internal.h"

using namespace saverlayer;

void SmkLayerDrawScaled(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, int frame, float fx, float fy) {
  if (!dest) return;
  const int sw = source ? source->width : 0, sh = source ? source->height : 0;
  const int scaledW = static_cast<int>(static_cast<float>(sw) * fx);
  const int scaledH = static_cast<int>(static_cast<float>(sh) * fy);
  // Set ahead of the checks below, so a call that goes on to draw nothing still changes the
  // destination's scale.
  SmkLayerSetScale(dest, fx, fy, scaledW, scaledH);
  if (dest == source || !IsOpen(source) || frame == -1 || fx > 1.0f || fy > 1.0f || fx == 0.0f || fy == 0.0f)
    return;
  const int w = fx != 1.0f ? scaledW : sw;
  const int h = fy != 1.0f ? scaledH : sh;
  Origin(anchor, w, h, &x, &y);
  if (source->clip && frame != 0) {
    SmackGoto(source->clip, static_cast<unsigned>(frame));
    SmackDoFrame(source->clip);
  }
  Rect src;
  if (!ClipTo(dest, w, h, &x, &y, &src)) return;
  // Clearing waits until some part is known to be visible; a draw that is clipped away entirely
  // leaves the old picture standing.
  SmkLayerClear(dest, 0);
  if (fx == 1.0f && fy == 1.0f) {
    CopyTrans(dest, source, src, x, y);
    return;
  }
  // At fx 0.5 the step is 256, so columns 0, 2, 4 are read. At 0.75 it is 170, cut down from
  // 170.67, and the columns run 0, 1, 2, 3, 5.
  const int step = static_cast<int>(128.0f / fx);
  const float rowStep = 1.0f / fy;
  const SmackBuf* in = source->buffer;
  SmackBuf* out = dest->buffer;
  float row = static_cast<float>(src.top);
  for (int k = 0; k < Height(src); ++k, row += rowStep) {
    const int sy = std::min(static_cast<int>(row), sh - 1);
    const std::uint8_t* from = PictureRow(in, sy) + src.left;
    std::uint8_t* to = PictureRow(out, y + k) + x;
    // Counted from src.left because the row pointer already starts there; the clamp then stops at
    // the source's last column.
    const int maxCol = sw - 1 - src.left;
    int pos = 0;
    for (int i = 0; i < Width(src); ++i, pos += step) {
      const std::uint8_t v = from[std::min(pos >> 7, maxCol)];
      if (v != 0) to[i] = v;
    }
  }
}

// Each block is filled with a single sampled pixel, zeros included, so unlike the other draws this
// one also overwrites the destination where the source is transparent.
void SmkLayerMosaic(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, int blockSize) {
  if (!IsOpen(source) || blockSize <= 0) return;
  Origin(anchor, source->width, source->height, &x, &y);
  Rect src;
  if (!ClipTo(dest, source->width, source->height, &x, &y, &src)) return;
  const int d = blockSize;
  const SmackBuf* in = source->buffer;
  SmackBuf* out = dest->buffer;
  for (int s = src.top; s <= src.bottom; s += d) {
    // The sample row: the block's middle, from the row before the block after the first.
    int sampleRow = s == src.top ? s + d / 2 : s - 1 + d / 2;
    // With rows 0 to 8 and blocks of 4, the samples are rows 2 and 5, and the block at 8 would
    // want row 9, so it takes row 7 instead.
    if (sampleRow > src.bottom) sampleRow = s == src.top ? src.bottom : s - 1;
    const std::uint8_t* from = PictureRow(in, sampleRow);
    // Blocks at the bottom and right edges are cut to what is left: with rows 0 to 9 and blocks of
    // 4, the last one has 2 rows. Without this the fill would run outside the clipped area.
    const int rows = std::min(d, src.bottom - s + 1);
    for (int c = src.left; c <= src.right; c += d) {
      const std::uint8_t v = from[std::min(c + d / 2, src.right)];
      const int cols = std::min(d, src.right - c + 1);
      for (int r = 0; r < rows; ++r) {
        std::uint8_t* to = PictureRow(out, y + (s - src.top) + r) + x + (c - src.left);
        std::fill(to, to + cols, v);
      }
    }
  }
}

// The area drawn keeps the rectangle's size; the zoom changes how much of the source is spread
// over it. The source's buffer is used as it stands, with no frame decoded.
void SmkLayerZoom(SmkLayer* dest, SmkLayer* source, int destX, int destY, int srcX, int srcY, int width,
                  int height, float zoomX, float zoomY) {
  if (!IsOpen(source) || !IsOpen(dest) || zoomX == 0.0f || zoomY == 0.0f) return;
  // The rectangle within the source, then its place within the destination.
  Rect r{srcX, srcY, srcX + width - 1, srcY + height - 1};
  const Rect sourceBound{0, 0, source->width - 1, source->height - 1};
  if (!RectIntersect(&r, &sourceBound, &r)) return;
  // What the source bounds cut off the left or top must shift the destination too: with srcX at -5
  // the rectangle starts at 0 and destX grows by 5.
  destX += r.left - srcX;
  destY += r.top - srcY;
  const Rect destBound{0, 0, dest->width - 1, dest->height - 1};
  if (!RectClipBlit(&destBound, &r, &destX, &destY)) return;
  if (zoomX == 1.0f && zoomY == 1.0f) {
    CopyTrans(dest, source, r, destX, destY);
    return;
  }
  // Taken after both clips, so the zoom centres on the part still visible. For a left edge of 100,
  // a width of 80 and zoom 2, the window starts at 140 - 20 = 120 and the step of 64 reads columns
  // 120 to 159.
  const int w = Width(r), h = Height(r);
  // The window of the source that fills the rectangle, centred on it.
  const int left = static_cast<int>(static_cast<float>(r.left + w / 2) - static_cast<float>(w / 2) / zoomX + 0.5f);
  const int top = static_cast<int>(static_cast<float>(r.top + h / 2) - static_cast<float>(h / 2) / zoomY + 0.5f);
  const int step = static_cast<int>(128.0f / zoomX);
  const SmackBuf* in = source->buffer;
  SmackBuf* out = dest->buffer;
  for (int k = 0; k < h; ++k) {
    // Rows are rounded where columns are truncated: at zoom 2 the offsets run 0, 1, 1, 2, 2. The
    // first row is pinned to the window's top, since at zoom 0.5 the formula would already give 1
    // for it.
    const int sy = top + (k == 0 ? 0 : static_cast<int>((0.5f + static_cast<float>(k)) / zoomY + 0.5f));
    // A zoom below 1 makes the window larger than the rectangle, so it can reach past the source;
    // those destination pixels keep their old value.
    if (sy < 0 || sy >= source->height) continue;
    const std::uint8_t* from = PictureRow(in, sy);
    std::uint8_t* to = PictureRow(out, destY + k) + destX;
    int pos = 0;
    for (int i = 0; i < w; ++i, pos += step) {
      const int sx = left + (pos >> 7);
      if (sx < 0 || sx >= source->width) continue;
      if (from[sx] != 0) to[i] = from[sx];
    }
  }
}

void SmkLayerDrawMasked(SmkLayer* dest, SmkLayer* source, SmkLayer* mask, int x, int y, int anchor,
                        int maskColour) {
  if (!IsOpen(source)) return;
  Origin(anchor, source->width, source->height, &x, &y);
  Rect src;
  if (!ClipTo(dest, source->width, source->height, &x, &y, &src)) return;
  // The anchor and clipping are settled first, so the library gets a top-left corner and only the
  // visible part. A null mask layer is passed on as a null buffer and does not end the call.
  SmackBufferToBufferMask(dest->buffer, x, y, source->buffer, src.left, src.top, Width(src), Height(src),
                          mask ? mask->buffer : nullptr, static_cast<unsigned>(maskColour));
}
