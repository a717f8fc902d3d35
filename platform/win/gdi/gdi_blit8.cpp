// Blits between 8-bit DIB sections move palette indices, as GDI does between sections that
// share a colour table; where the tables differ, each source colour takes the nearest entry
// of the destination's table. Stretching picks the nearest source pixel.
#include <cstdint>
#include <cstring>

#include "platform/win/gdi/gdi_internal.h"

namespace wingdi {

namespace {

// BlitIndexed goes ahead only when both DCs pass here. The 256-entry minimum matters because
// ColourMap reads that many entries from each table without checking.
Bitmap* Indexed8(DC* dc) {
  if (!dc || dc->type != DC::MemoryDC) return nullptr;
  Bitmap* b = GetAs<Bitmap>(dc->st.bitmap, Kind::Bitmap);
  if (!b || !b->dib || b->bpp != 8 || !b->memory || b->colors.size() < 256) return nullptr;
  return b;
}

// A flipped bitmap keeps its bottom row first in memory, so with a height of 10, y = 0 lies 9
// strides in.
std::uint8_t* Row(Bitmap* b, int y) { return b->memory.get() + std::size_t(b->flipped ? b->height - 1 - y : y) * b->stride; }

void ColourMap(const Bitmap* from, const Bitmap* to, std::uint8_t map[256]) {
  const bool same = std::memcmp(from->colors.data(), to->colors.data(), 256 * sizeof(RGBQUAD)) == 0;
  for (int i = 0; i < 256; ++i) {
    if (same) {
      map[i] = std::uint8_t(i);
      continue;
    }
    const RGBQUAD& c = from->colors[std::size_t(i)];
    int best = 0;
    long bestDist = -1;
    for (int j = 0; j < 256; ++j) {
      const RGBQUAD& d = to->colors[std::size_t(j)];
      const long dr = long(c.rgbRed) - d.rgbRed, dg = long(c.rgbGreen) - d.rgbGreen, db = long(c.rgbBlue) - d.rgbBlue;
      const long dist = dr * dr + dg * dg + db * db;
      // The strict comparison leaves the lowest index in place when two entries are equally near;
      // -1 marks that nothing has been compared yet.
      if (bestDist < 0 || dist < bestDist) {
        best = j;
        bestDist = dist;
        if (dist == 0) break;
      }
    }
    map[i] = std::uint8_t(best);
  }
}

}  // namespace

bool BlitIndexed(DC* dst, const QRect& dRect, bool mirrorX, bool mirrorY, DC* src, const QRect& sRect, DWORD rop) {
  if (rop != SRCCOPY) return false;
  Bitmap* db = Indexed8(dst);
  Bitmap* sb = Indexed8(src);
  if (!db || !sb || dRect.isEmpty() || sRect.isEmpty()) return false;
  std::uint8_t map[256];
  ColourMap(sb, db, map);
  // Clipping to the destination bitmap is what keeps Row(db, y) and out[x] inside its memory; the
  // source has its own range tests in the loops.
  QRegion area = QRegion(dRect).intersected(QRect(0, 0, db->width, db->height));
  if (dst->st.clip) area = area.intersected(*dst->st.clip);
  const int dw = dRect.width(), dh = dRect.height(), sw = sRect.width(), sh = sRect.height();
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      int j = y - dRect.top();
      if (mirrorY) j = dh - 1 - j;
      // Integer division picks the source row: with sh = 10 and dh = 4, rows 0 to 3 read source
      // rows 0, 2, 5 and 7. The product is taken in 64 bits so that large sizes do not overflow
      // it.
      const int sy = sRect.top() + int(std::int64_t(j) * sh / dh);
      if (sy < 0 || sy >= sb->height) continue;
      const std::uint8_t* in = Row(sb, sy);
      std::uint8_t* out = Row(db, y);
      for (int x = r.left(); x <= r.right(); ++x) {
        int i = x - dRect.left();
        if (mirrorX) i = dw - 1 - i;
        const int sx = sRect.left() + int(std::int64_t(i) * sw / dw);
        if (sx >= 0 && sx < sb->width) out[x] = map[in[sx]];
      }
    }
  }
  return true;
}

}  // namespace wingdi
