// Off-screen 8-bit buffers: a DIB section selected into a memory DC (so that GDI can draw
// from and onto it), their palettes, copies between buffers and blits to a DC.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/smack/src/smack_internal.h"

namespace {

// Takes a picture row counted from the top, so callers needn't care about memory order: with
// Height 4 and Reversed set, row 0 is memory row 3. The row is not checked; the copies below clip
// first.
std::uint8_t* Row(const SmackBuf* b, int y) {
  const int phys = b->Reversed ? b->Height - 1 - y : y;
  return static_cast<std::uint8_t*>(b->Buffer) + static_cast<std::ptrdiff_t>(phys) * b->Pitch;
}

// Clips a copy of (sx, sy, w, h) of src to (dx, dy) of dest against both buffers (and the
// mask when given). False when nothing is left.
bool ClipCopy(const SmackBuf* dest, int* dx, int* dy, const SmackBuf* src, int* sx, int* sy, int* w,
              int* h, const SmackBuf* mask) {
  if (!dest || !src || !dest->Buffer || !src->Buffer) return false;
  // Both starts move by the same amount, so source and destination pixels stay paired. With d =
  // -2, s = 0, n = 10 and a source limit of 8, s becomes 2, d 0 and n 8, and the limit then cuts n
  // to 6.
  auto clipAxis = [](int* d, int* s, int* n, int dLimit, int sLimit) {
    if (*s < 0) { *d -= *s; *n += *s; *s = 0; }
    if (*d < 0) { *s -= *d; *n += *d; *d = 0; }
    *n = std::min({*n, dLimit - *d, sLimit - *s});
    return *n > 0;
  };
  int sw = src->Width, sh = src->Height;
  // The mask is read at source coordinates, so the usable source shrinks to the area both buffers
  // cover.
  if (mask) {
    if (!mask->Buffer) return false;
    sw = std::min(sw, mask->Width);
    sh = std::min(sh, mask->Height);
  }
  return clipAxis(dx, sx, w, dest->Width, sw) && clipAxis(dy, sy, h, dest->Height, sh);
}

template <typename Pixel>
void CopyRows(SmackBuf* dest, int dx, int dy, const SmackBuf* src, int sx, int sy, int w, int h, Pixel pixel) {
  // Rows in the order that keeps an overlapping copy within one buffer right.
  const bool upward = dest == src && dy > sy;
  // Copying 3 rows from row 0 to row 1 of one buffer runs 2, 1, 0, so each row is read before it
  // is overwritten. The source row goes to pixel as well, since the mask copy needs it to find its
  // own row.
  for (int i = 0; i < h; ++i) {
    const int y = upward ? h - 1 - i : i;
    std::uint8_t* out = Row(dest, dy + y) + dx;
    const std::uint8_t* in = Row(src, sy + y) + sx;
    pixel(out, in, w, sy + y);
  }
}

}  // namespace

namespace smack {

void FillInfo(PalettedInfo* bi, const SmackBuf* b) {
  std::memset(bi, 0, sizeof *bi);
  bi->header.biSize = sizeof(BITMAPINFOHEADER);
  bi->header.biWidth = b->Width;
  // A negative height tells GDI that the first row in memory is the top one.
  bi->header.biHeight = b->Reversed ? b->Height : -b->Height;
  bi->header.biPlanes = 1;
  bi->header.biBitCount = 8;
  bi->header.biCompression = BI_RGB;
  bi->header.biClrUsed = 256;
  // The colours are taken at each call, so a blit shows edits to Palette even before
  // SmackBufferSetPalette passes them to the DC.
  std::memcpy(bi->colors, b->Palette, sizeof bi->colors);
}

}  // namespace smack

using smack::AsInfo;
using smack::FillInfo;
using smack::PalettedInfo;

SmackBuf* SmackBufferOpen(HWND /*wnd*/, unsigned blitType, unsigned width, unsigned height,
                          unsigned zoomWidth, unsigned zoomHeight) {
  if (width == 0 || height == 0 || width > smack::kMaxSide || height > smack::kMaxSide) return nullptr;
  auto* b = new (std::nothrow) SmackBuf{};
  if (!b) return nullptr;
  b->state = new (std::nothrow) SmackBufState;
  if (!b->state) {
    delete b;
    return nullptr;
  }
  b->BlitType = static_cast<int>(blitType);
  b->Width = static_cast<int>(width);
  b->Height = static_cast<int>(height);
  if (zoomWidth && zoomHeight) {
    b->ZoomWidth = static_cast<int>(zoomWidth);
    b->ZoomHeight = static_cast<int>(zoomHeight);
  }
  // DIB rows are padded to a multiple of 4 bytes: width 5 gives a pitch of 8, width 8 stays 8. The
  // plain memory below uses the same layout.
  b->Pitch = static_cast<int>((width + 3) & ~3u);
  b->Reversed = blitType == SMACKBLIT_DIBSECTION ? 1 : 0;
  b->PalColorsInUse = 256;
  b->StartPalColor = 0;
  b->EndPalColor = 256;

  PalettedInfo bi;
  // Reads the size and Reversed from b, so those must be set by now.
  FillInfo(&bi, b);
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = dc ? CreateDIBSection(dc, AsInfo(&bi), DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (bitmap && bits) {
    b->state->bitmap = bitmap;
    // The DC's first bitmap is kept because SmackBufferClose must select it back before the
    // section can be deleted.
    b->state->oldBitmap = SelectObject(dc, bitmap);
    b->DC = dc;
    b->Buffer = bits;
    std::memset(bits, 0, static_cast<std::size_t>(b->Pitch) * b->Height);
  } else {
    // Without a DIB section the buffer falls back to plain zeroed memory and DC stays NULL. Copies
    // and blits still work, as they read Buffer and not the DC.
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    b->state->owned = std::calloc(static_cast<std::size_t>(b->Pitch) * b->Height, 1);
    if (!b->state->owned) {
      delete b->state;
      delete b;
      return nullptr;
    }
    b->Buffer = b->state->owned;
  }
  return b;
}

void SmackBufferClose(SmackBuf* sbuf) {
  if (!sbuf) return;
  if (SmackBufState* st = sbuf->state) {
    if (sbuf->DC) {
      // A bitmap cannot be deleted while it is selected into a DC, so it is swapped out first.
      // Deleting it also frees the pixels Buffer points to; owned is only allocated when there is
      // no section.
      if (st->oldBitmap) SelectObject(sbuf->DC, st->oldBitmap);
      DeleteDC(sbuf->DC);
    }
    if (st->bitmap) DeleteObject(st->bitmap);
    std::free(st->owned);
    delete st;
  }
  delete sbuf;
}

void SmackBufferNewPalette(SmackBuf* sbuf, const void* palette, unsigned palType) {
  if (!sbuf || !palette) return;
  if (palType == SMACKPAL_RGBQUAD) {
    std::memcpy(sbuf->Palette, palette, sizeof sbuf->Palette);
    for (RGBQUAD& q : sbuf->Palette) q.rgbReserved = 0;
  } else {
    // Any type other than SMACKPAL_RGBQUAD reads 768 bytes here; the RGBQUAD branch reads 1024.
    const auto* rgb = static_cast<const std::uint8_t*>(palette);
    for (int i = 0; i < 256; ++i) {
      sbuf->Palette[i].rgbRed = rgb[i * 3];
      sbuf->Palette[i].rgbGreen = rgb[i * 3 + 1];
      sbuf->Palette[i].rgbBlue = rgb[i * 3 + 2];
      sbuf->Palette[i].rgbReserved = 0;
    }
  }
  sbuf->PalType = static_cast<int>(palType);
  SmackBufferSetPalette(sbuf);
}

void SmackBufferSetPalette(SmackBuf* sbuf) {
  if (!sbuf) return;
  if (sbuf->DC) SetDIBColorTable(sbuf->DC, 0, 256, sbuf->Palette);
  SmackBufState* st = sbuf->state;
  // Repeats the last blit with the DC it was given, so that DC has to remain valid for as long as
  // palettes are set on a direct buffer.
  if (sbuf->BlitType == static_cast<int>(SMACKBLIT_DIRECT) && st && st->blitted)
    smack::BlitPart(sbuf, st->blitDC, st->blitX, st->blitY, st->blitSubX, st->blitSubY, st->blitW, st->blitH);
}

void SmackBufferToBuffer(SmackBuf* dest, int destX, int destY, const SmackBuf* src, int srcX,
                         int srcY, int width, int height) {
  if (!ClipCopy(dest, &destX, &destY, src, &srcX, &srcY, &width, &height, nullptr)) return;
  // memmove, because source and destination may overlap within a row of one buffer.
  CopyRows(dest, destX, destY, src, srcX, srcY, width, height,
           [](std::uint8_t* out, const std::uint8_t* in, int w, int) { std::memmove(out, in, static_cast<std::size_t>(w)); });
}

void SmackBufferToBufferTrans(SmackBuf* dest, int destX, int destY, const SmackBuf* src, int srcX,
                              int srcY, int width, int height, unsigned transIndex) {
  if (!ClipCopy(dest, &destX, &destY, src, &srcX, &srcY, &width, &height, nullptr)) return;
  // No pixel can equal an index above 255, so this is a plain copy. It must come before the cast
  // below, which would turn 1000 into 232 and drop that colour. Clipping again changes nothing.
  if (transIndex > 255) {
    SmackBufferToBuffer(dest, destX, destY, src, srcX, srcY, width, height);
    return;
  }
  const std::uint8_t t = static_cast<std::uint8_t>(transIndex);
  CopyRows(dest, destX, destY, src, srcX, srcY, width, height,
           [t](std::uint8_t* out, const std::uint8_t* in, int w, int) {
             // Written as a blend of every pixel so that it compiles to vector code.
             for (int x = 0; x < w; ++x) out[x] = in[x] != t ? in[x] : out[x];
           });
}

void SmackBufferToBufferMask(SmackBuf* dest, int destX, int destY, const SmackBuf* src, int srcX,
                             int srcY, int width, int height, const SmackBuf* mask,
                             unsigned maskColour) {
  // The mask is tested here because ClipCopy takes a null mask to mean that there is none.
  if (!mask || !ClipCopy(dest, &destX, &destY, src, &srcX, &srcY, &width, &height, mask)) return;
  const int sx = srcX;
  CopyRows(dest, destX, destY, src, srcX, srcY, width, height,
           [mask, maskColour, sx](std::uint8_t* out, const std::uint8_t* in, int w, int sy) {
             // Only the row arrives as a number, so the clipped source column is captured as sx. A
             // maskColour above 255 matches no mask pixel, and everything is copied.
             const std::uint8_t* m = Row(mask, sy) + sx;
             for (int x = 0; x < w; ++x)
               if (m[x] != maskColour) out[x] = in[x];
           });
}
