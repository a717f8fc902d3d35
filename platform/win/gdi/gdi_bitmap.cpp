// Bitmaps: device-dependent bitmaps and DIB sections, blits with raster operations, DIBs
// drawn straight from the caller's memory (8-bit through their colour table), bitmap and icon
// files.
#include <QFile>
#include <QImageReader>
#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/gdi/gdi_internal.h"
#include "win_qt.h"
#include "platform/win/gdi/gdi_picture_cache.h"
#include "platform/win/user/user_internal.h"
#include "win_file.h"

namespace winuser {
// The lookup of the image loader for resources. LoadImageA and LoadBitmapA test its result and do
// without when there is none.
WinResourceImageLoader ResourceLoader();
}

namespace wingdi {

namespace {

// Rows of a DIB are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) /
// 32 = 4 - with integer division 4 words, so 16 bytes for 15 bytes of pixels.
int DibStride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

QRgb Opaque(BYTE r, BYTE g, BYTE b) { return qRgb(r, g, b); }

// The colour table of a DIB as 32-bit pixels.
std::vector<QRgb> ColorTable(const BITMAPINFO* bmi, UINT usage, const DC* dc) {
  // Depths above 8 bits get an empty table. For the others it has 1 << bpp entries, so any index a
  // pixel can hold finds an entry; those the file does not define stay black.
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  int bpp = h.biBitCount;
  std::vector<QRgb> t;
  if (bpp > 8) return t;
  // Zero colours used stands for a full table, 256 entries at 8 bits.
  int n = h.biClrUsed ? int(h.biClrUsed) : (1 << bpp);
  if (n > 256) n = 256;
  // The table starts behind the header's own stated size, as newer headers are longer than
  // BITMAPINFOHEADER.
  const BYTE* base = reinterpret_cast<const BYTE*>(bmi) + h.biSize;
  t.assign(size_t(1 << bpp), qRgb(0, 0, 0));
  // Here the table holds 16-bit indices into the DC's palette instead of colours. Without a
  // palette, or with an index past its end, the entry stays black.
  if (usage == DIB_PAL_COLORS) {
    Palette* pal = dc ? GetAs<Palette>(dc->st.palette, Kind::Palette) : nullptr;
    const WORD* idx = reinterpret_cast<const WORD*>(base);
    for (int i = 0; i < n; ++i) {
      if (pal && idx[i] < pal->entries.size()) {
        const PALETTEENTRY& e = pal->entries[idx[i]];
        t[size_t(i)] = Opaque(e.peRed, e.peGreen, e.peBlue);
      }
    }
  } else {
    const RGBQUAD* q = reinterpret_cast<const RGBQUAD*>(base);
    for (int i = 0; i < n; ++i) t[size_t(i)] = Opaque(q[i].rgbRed, q[i].rgbGreen, q[i].rgbBlue);
  }
  return t;
}

// One row of DIB pixels [x0, x0 + n) to 32-bit pixels.
void ConvertRow(const BYTE* src, int bpp, DWORD compression, const BITMAPINFO* bmi, const std::vector<QRgb>& table,
                int x0, int n, QRgb* out) {
  // src is the start of the stored row and x0 is applied inside, because below 8 bits a pixel need
  // not start on a byte. A depth not listed leaves out untouched.
  switch (bpp) {
    case 32: {
      const BYTE* p = src + x0 * 4;
      if (compression == BI_BITFIELDS) {
        // The three colour masks, red, green and blue, follow the header directly.
        const DWORD* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(bmi) + bmi->bmiHeader.biSize);
        // Counts the zero bits below a mask: 0x00FF0000 gives 16. The test of m ends the loop for
        // an empty mask.
        auto shiftOf = [](DWORD m) {
          int s = 0;
          while (m && !(m & 1)) {
            m >>= 1;
            ++s;
          }
          return s;
        };
        int rs = shiftOf(masks[0]), gs = shiftOf(masks[1]), bs = shiftOf(masks[2]);
        for (int i = 0; i < n; ++i) {
          DWORD v;
          // Copied instead of dereferenced, so the pixel data needs no alignment.
          std::memcpy(&v, p + i * 4, 4);
          out[i] = qRgb(int((v & masks[0]) >> rs) & 0xFF, int((v & masks[1]) >> gs) & 0xFF,
                        int((v & masks[2]) >> bs) & 0xFF);
        }
      } else {
        // Bytes are stored blue, green, red. The fourth is ignored and qRgb makes the pixel
        // opaque.
        for (int i = 0; i < n; ++i) out[i] = qRgb(p[i * 4 + 2], p[i * 4 + 1], p[i * 4]);
      }
      break;
    }
    case 24: {
      const BYTE* p = src + x0 * 3;
      for (int i = 0; i < n; ++i) out[i] = qRgb(p[i * 3 + 2], p[i * 3 + 1], p[i * 3]);
      break;
    }
    case 16: {
      const BYTE* p = src + x0 * 2;
      bool is565 = false;
      if (compression == BI_BITFIELDS) {
        const DWORD* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(bmi) + bmi->bmiHeader.biSize);
        // The green mask tells the two layouts apart: 0x07E0 is six bits wide, so 5-6-5. Anything
        // else is read as 5-5-5.
        is565 = masks[1] == 0x07E0;
      }
      for (int i = 0; i < n; ++i) {
        WORD v = WORD(p[i * 2] | (p[i * 2 + 1] << 8));
        int r, g, b;
        if (is565) {
          r = (v >> 11) & 0x1F;
          g = (v >> 5) & 0x3F;
          b = v & 0x1F;
          // The top bits are repeated at the bottom so that full intensity stays full: 31 becomes
          // 248 | 7 = 255, where a plain shift would stop at 248. Green has six bits: 63 becomes
          // 252 | 3 = 255.
          out[i] = qRgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
        } else {
          r = (v >> 10) & 0x1F;
          g = (v >> 5) & 0x1F;
          b = v & 0x1F;
          out[i] = qRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
        }
      }
      break;
    }
    case 8: {
      const BYTE* p = src + x0;
      for (int i = 0; i < n; ++i) out[i] = table[p[i]];
      break;
    }
    case 4:
      for (int i = 0; i < n; ++i) {
        int x = x0 + i;
        BYTE b = src[x / 2];
        // The left pixel of a pair sits in the high half of the byte: x = 3 reads the low half of
        // byte 1.
        out[i] = table[size_t((x & 1) ? (b & 0x0F) : (b >> 4))];
      }
      break;
    case 1:
      for (int i = 0; i < n; ++i) {
        int x = x0 + i;
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        out[i] = table[size_t((src[x / 8] >> (7 - (x & 7))) & 1)];
      }
      break;
  }
}

// A DIB in the caller's memory as a top-down picture (copied).
QImage DibPicture(const void* bits, const BITMAPINFO* bmi, UINT usage, const DC* dc, const QRect& part) {
  // part counts rows from the top of the picture, whichever way the DIB is stored. The result has
  // the size of the part that lies inside the picture, which may be smaller than asked for.
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  int width = h.biWidth, height = std::abs(h.biHeight);
  bool topDown = h.biHeight < 0;
  int bpp = h.biBitCount;
  int stride = DibStride(width, bpp);
  QRect r = part.intersected(QRect(0, 0, width, height));
  QImage out(r.size().isEmpty() ? QSize(1, 1) : r.size(), QImage::Format_RGB32);
  // Nothing of the picture was asked for. Callers take the null image as nothing to draw.
  if (r.isEmpty()) return QImage();
  std::vector<QRgb> table = ColorTable(bmi, usage, dc);
  const BYTE* base = static_cast<const BYTE*>(bits);
  for (int y = 0; y < r.height(); ++y) {
    int py = r.top() + y;
    // A bottom-up DIB stores its last row first: in a picture 10 rows high, row 0 is stored row 9.
    int storage = topDown ? py : height - 1 - py;
    ConvertRow(base + size_t(storage) * size_t(stride), bpp, h.biCompression, bmi, table, r.left(), r.width(),
               reinterpret_cast<QRgb*>(out.scanLine(y)));
  }
  return out;
}

// Translates a raster operation to Qt's composition mode. For one not listed, ok is false and the
// mode returned is a plain copy.
QPainter::CompositionMode ModeFor(DWORD rop, bool* ok) {
  *ok = true;
  switch (rop) {
    case SRCCOPY: return QPainter::CompositionMode_Source;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    case MERGECOPY: return QPainter::CompositionMode_Source;
  }
  *ok = false;
  return QPainter::CompositionMode_Source;
}

// False for the five operations made from brush and destination alone. Blit fills a rectangle for
// them, and BlitCall accepts a null source.
bool NeedsSource(DWORD rop) {
  switch (rop) {
    case PATCOPY:
    case PATINVERT:
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS: return false;
  }
  return true;
}

// The source's pixels of a device rectangle, top-down, as 32-bit colour.
bool SourcePart(DC* src, const QRect& r, QImage* out, bool* mono) {
  *mono = false;
  // r is in the source's device pixels. The result is a copy, so a blit within one bitmap reads
  // pixels its own drawing has not yet changed.
  const QImage* img = nullptr;
  bool flipped = false;
  if (src->type == DC::WindowDC) {
    winuser::Window* w = winuser::Find(src->hwnd);
    if (!w || w->factoryWidget) return false;
    winuser::MakeSurfaceCurrent(w);  // read back: what was let go of is painted again
    // Looked up again after the repaint, so a window that went away meanwhile ends the blit
    // instead of leaving a stale pointer.
    if (!(w = winuser::Find(src->hwnd))) return false;
    img = &w->surface;
  } else if (src->type == DC::MemoryDC) {
    Bitmap* b = GetAs<Bitmap>(src->st.bitmap, Kind::Bitmap);
    if (!b || b->image.isNull()) return false;
    img = &b->image;
    flipped = b->flipped;
    *mono = IsMono(b);
  } else {
    return false;
  }
  // A flipped bitmap keeps its bottom row first: in 100 rows, a part 20 high from row 10 is stored
  // at 100 - 10 - 20 = 70. The copy is then turned the right way up.
  QRect storage = flipped ? QRect(r.left(), img->height() - r.top() - r.height(), r.width(), r.height()) : r;
  QImage part = img->copy(storage);
  if (flipped) part = part.mirrored(false, true);
  // Callers walk the rows as QRgb, so every other format is brought to 32 bits.
  if (part.format() != QImage::Format_RGB32 && part.format() != QImage::Format_ARGB32 &&
      part.format() != QImage::Format_ARGB32_Premultiplied)
    part = part.convertToFormat(QImage::Format_RGB32);
  *out = part;
  return true;
}

bool DestIsMono(DC* dst) {
  if (dst->type != DC::MemoryDC) return false;
  Bitmap* b = GetAs<Bitmap>(dst->st.bitmap, Kind::Bitmap);
  return b && IsMono(b);
}

// Monochrome to colour and back, as blits between them convert.
void ConvertForDest(DC* dst, bool srcMono, QImage* part, DC* src) {
  // From monochrome to colour, black takes the target's text colour and white its background
  // colour. The other way, pixels of the source's background colour turn white and all others
  // black, which is how a mask is made from a picture. Two of a kind pass unchanged.
  bool dstMono = DestIsMono(dst);
  if (srcMono && !dstMono) {
    QRgb fg = Color(dst->st.textColor).rgb(), bg = Color(dst->st.bkColor).rgb();
    for (int y = 0; y < part->height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(part->scanLine(y));
      for (int x = 0; x < part->width(); ++x) row[x] = (qGray(row[x]) < 128) ? fg : bg;
    }
  } else if (!srcMono && dstMono) {
    // The top byte is masked off on both sides so that alpha has no part in the comparison.
    QRgb bk = Color(src->st.bkColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < part->height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(part->scanLine(y));
      for (int x = 0; x < part->width(); ++x) row[x] = ((row[x] & 0xFFFFFF) == bk) ? 0xFFFFFFFF : 0xFF000000;
    }
  }
}

void MonoClamp(DC* dst, const QRect& r) {
  // A monochrome bitmap holds only black and white.
  if (!DestIsMono(dst)) return;
  Bitmap* b = GetAs<Bitmap>(dst->st.bitmap, Kind::Bitmap);
  // The rectangle may reach past the bitmap, where there are no rows to fetch. Grey 127 becomes
  // black and 128 white.
  QRect rr = r.intersected(b->image.rect());
  for (int y = rr.top(); y <= rr.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(b->image.scanLine(y));
    for (int x = rr.left(); x <= rr.right(); ++x) row[x] = (qGray(row[x]) < 128) ? 0xFF000000 : 0xFFFFFFFF;
  }
}

// Both rectangles are in device pixels with positive sizes; turning is asked for by the two mirror
// flags. With transparent set, rop is not used and pixels of colour key are left out.
bool Blit(DC* dst, const QRect& dRect, bool mirrorX, bool mirrorY, DC* src, const QRect& sRect, DWORD rop,
          bool transparent = false, COLORREF key = 0) {
  Surface s(dst);
  // A display DC that offers nothing to draw on counts as done, other kinds as failed.
  if (!s.begin()) return dst->type == DC::DisplayDC;
  QPainter* p = s.painter();
  if (!NeedsSource(rop)) {
    QBrush brush = MakeBrush(dst, HBRUSH(dst->st.brush));
    switch (rop) {
      case BLACKNESS:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(dRect, Qt::black);
        break;
      case WHITENESS:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(dRect, Qt::white);
        break;
      case DSTINVERT:
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        // This mode inverts what is there and takes no notice of the fill colour.
        p->fillRect(dRect, Qt::black);
        break;
      case PATINVERT:
        // Exclusive-or with the brush: the same call made twice restores the picture.
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(dRect, brush);
        break;
      default:
        // Of the operations without a source, just PATCOPY is left here.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(dRect, brush);
        break;
    }
    s.touched(dRect);
    return true;
  }
  if (!src) return false;
  QImage part;
  bool srcMono = false;
  if (!SourcePart(src, sRect, &part, &srcMono)) return false;
  if (part.isNull()) return true;
  // Comes before the colour key is applied, so for a monochrome source the key is compared with
  // the target's text and background colours.
  ConvertForDest(dst, srcMono, &part, src);
  if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
  if (transparent) {
    // The key needs an alpha channel: matching pixels become fully transparent, and drawing over
    // the target then leaves it as it was in those places.
    part = part.convertToFormat(QImage::Format_ARGB32);
    QRgb k = Color(key).rgb() & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x)
        if ((row[x] & 0xFFFFFF) == k) row[x] = 0;
    }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    bool ok;
    p->setCompositionMode(ModeFor(rop, &ok));
  }
  // Smoothing mixes neighbouring colours, so it is kept to the HALFTONE mode and to blits that
  // change the size.
  bool smooth = dst->st.stretchMode == HALFTONE && part.size() != dRect.size();
  p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p->drawImage(QRectF(dRect), part);
  // Smoothing or a raster operation may have left greys in a monochrome target.
  MonoClamp(dst, dRect);
  s.touched(dRect);
  return true;
}

// Fast unscaled copy of DIB rows into a 32-bit image, through its colour table.
bool DirectDib(DC* dst, Surface& s, const QPoint& dpt, int w, int h, int sx, int sy, UINT startScan, UINT lines,
               const void* bits, const BITMAPINFO* bmi, UINT usage) {
  // Runs before the painter is begun and gives up before writing anything, so on false the caller
  // can draw the same thing through the painter.
  QImage* img = s.image();
  // Rows are written from the top here, so a surface stored bottom-up is left to the painter.
  if (!img || s.flipped()) return false;
  if (img->format() != QImage::Format_RGB32 && img->format() != QImage::Format_ARGB32 &&
      img->format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  const BITMAPINFOHEADER& hd = bmi->bmiHeader;
  int bpp = hd.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (hd.biCompression != BI_RGB && hd.biCompression != BI_BITFIELDS) return false;
  int height = std::abs(hd.biHeight);
  bool topDown = hd.biHeight < 0;
  int stride = DibStride(hd.biWidth, bpp);
  std::vector<QRgb> table = ColorTable(bmi, usage, dst);
  const BYTE* base = static_cast<const BYTE*>(bits);
  QRect target(dpt, QSize(w, h));
  // Without a clip region the image's own bounds limit the writing, since the rows are addressed
  // directly.
  QRegion area = s.clipped() ? s.clip().intersected(target) : QRegion(target).intersected(img->rect());
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      int i = y - dpt.y();  // row of the source rectangle, from its top
      // For a bottom-up DIB, sy counts stored rows from the picture's bottom: with sy = 0 and h =
      // 10 the target's top row takes stored row 9 and its last row takes stored row 0.
      int storage = topDown ? sy + i : sy + (h - 1 - i);
      if (storage < 0 || storage >= height) continue;
      // bits holds just the stored rows from startScan on. With startScan 100 and 50 lines, stored
      // row 120 is the 20th in the buffer and row 150 is not there.
      if (storage < int(startScan) || storage >= int(startScan + lines)) continue;
      const BYTE* row = base + size_t(storage - int(startScan)) * size_t(stride);
      int x0 = r.left() - dpt.x() + sx;
      int n = r.width();
      QRgb* out = reinterpret_cast<QRgb*>(img->scanLine(y)) + r.left();
      // The source begins left of the DIB: with x0 = -3 the output moves 3 pixels to the right and
      // 3 fewer are written.
      if (x0 < 0) {
        out -= x0;
        n += x0;
        x0 = 0;
      }
      // Likewise at the right edge; what lies beyond the DIB leaves the target alone.
      if (x0 + n > hd.biWidth) n = hd.biWidth - x0;
      if (n <= 0) continue;
      // Gives what ConvertRow would give for 8 bits, with the lookup done in place.
      if (bpp == 8) {
        const BYTE* p = row + x0;
        const QRgb* t = table.data();
        for (int k = 0; k < n; ++k) out[k] = t[p[k]];
      } else {
        ConvertRow(row, bpp, hd.biCompression, bmi, table, x0, n, out);
      }
    }
  }
  s.touched(target);
  return true;
}

}  // namespace

// A 1-bit section is not counted as monochrome: it has a colour table of its own, so blits do not
// recolour it with text and background colours.
bool IsMono(const Bitmap* b) { return b->bpp == 1 && !b->dib; }

// Pixels are kept in 32 bits whatever bpp says; bpp records the depth the bitmap claims to have.
// The image is at least 1 by 1 and starts black. The caller registers it with Add.
Bitmap* NewBitmap(int w, int h, int bpp) {
  auto* b = new Bitmap();
  b->width = w;
  b->height = h;
  b->bpp = bpp;
  b->image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  b->image.fill(bpp == 1 ? 0xFF000000 : 0xFF000000);
  return b;
}

// On failure ok is false and the picture returned is null.
QImage SourceView(DC* dc, const QRect& r, bool* ok) {
  QImage part;
  bool mono;
  *ok = SourcePart(dc, r, &part, &mono);
  return part;
}

}  // namespace wingdi

using namespace wingdi;

// ---------------------------------------------------------------- creation

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  if (width < 0 || height < 0 || (planes > 1 && bpp > 1)) return nullptr;
  // An empty size gives a 1 by 1 monochrome bitmap instead of an error.
  if (width == 0 || height == 0) {
    width = height = 1;
    bpp = 1;
  }
  if (bpp == 0) bpp = 1;
  Bitmap* b = NewBitmap(width, height, int(bpp == 1 ? 1 : bpp));
  // Without bits the bitmap stays black, as NewBitmap made it.
  if (bits) {
    const BYTE* src = static_cast<const BYTE*>(bits);
    // Three pixels of 24 bits are 72 bits: 10 bytes a row here, where DibStride would give 12.
    int stride = ((width * int(bpp) + 15) / 16) * 2;  // rows of device bitmaps are word aligned
    for (int y = 0; y < height; ++y) {
      QRgb* out = reinterpret_cast<QRgb*>(b->image.scanLine(y));
      // Rows run from the top down, unlike those of a DIB with a positive height.
      const BYTE* row = src + size_t(y) * size_t(stride);
      for (int x = 0; x < width; ++x) {
        switch (bpp) {
          // A set bit is white, and the highest bit of a byte is its leftmost pixel.
          case 1: out[x] = ((row[x / 8] >> (7 - (x & 7))) & 1) ? 0xFFFFFFFF : 0xFF000000; break;
          case 32: out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]); break;
          case 24: out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
          case 16: {
            WORD v = WORD(row[x * 2] | (row[x * 2 + 1] << 8));
            out[x] = qRgb(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3);
            break;
          }
          // There is no colour table to consult here, so the value is taken as a grey.
          case 8: out[x] = qRgb(row[x], row[x], row[x]); break;
          default: break;
        }
      }
    }
  }
  return HBITMAP(Add(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  // A memory DC with a monochrome bitmap selected yields another monochrome one. To get colour,
  // pass a DC that does not hold such a bitmap.
  if (dc->type == DC::MemoryDC) {
    Bitmap* sel = GetAs<Bitmap>(dc->st.bitmap, Kind::Bitmap);
    if (sel && IsMono(sel)) return CreateBitmap(width, height, 1, 1, nullptr);
  }
  Bitmap* b = NewBitmap(width, height, 32);
  return HBITMAP(Add(b));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared first, so after a refusal the caller holds null and not an old pointer.
  if (bits) *bits = nullptr;
  if (!bmi) return nullptr;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  int width = h.biWidth, height = std::abs(h.biHeight), bpp = h.biBitCount;
  if (width <= 0 || height <= 0) return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return nullptr;
  auto* b = new Bitmap();
  b->dib = true;
  b->width = width;
  b->height = height;
  b->bpp = bpp;
  // A positive height means bottom-up. The memory keeps that order because the caller writes to it
  // directly; readers turn the picture instead.
  b->flipped = h.biHeight > 0;
  b->stride = DibStride(width, bpp);
  size_t size = size_t(b->stride) * size_t(height);
  // The trailing parentheses zero the block, so a new section starts with index or colour 0
  // throughout.
  b->memory.reset(new unsigned char[size]());
  QImage::Format fmt = QImage::Format_RGB32;
  switch (bpp) {
    case 32: fmt = QImage::Format_RGB32; break;
    // This format has the byte order of a 24-bit DIB, blue first, so the memory can be used as it
    // is.
    case 24: fmt = QImage::Format_BGR888; break;
    case 16: fmt = QImage::Format_RGB555; break;
    case 8: fmt = QImage::Format_Indexed8; break;
    case 1: fmt = QImage::Format_Mono; break;
    // Qt has no format with 4 bits a pixel; this marks the case for the branch below.
    default: fmt = QImage::Format_Invalid; break;
  }
  DC* dc = wingdi::GetDC(hdc);
  std::vector<QRgb> table = ColorTable(bmi, usage, dc);
  // Kept with the bitmap so that GetDIBColorTable, SetDIBColorTable and GetDIBits can work on it.
  // The list is empty above 8 bits.
  for (QRgb c : table) b->colors.push_back(RGBQUAD{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0});
  if (fmt != QImage::Format_Invalid) {
    // The image lies on top of the section's memory without copying it, so what the caller writes
    // there is seen when drawing. The memory must live as long as the image; the bitmap holds
    // both.
    b->image = QImage(b->memory.get(), width, height, b->stride, fmt);
    if (bpp <= 8) {
      QList<QRgb> ct(table.begin(), table.end());
      b->image.setColorTable(ct);
    }
  } else {
    // 4-bit sections are shown through an 8-bit copy made when drawn.
    b->image = QImage(width, height, QImage::Format_Indexed8);
    // The 8-bit copy uses the section's own colours, so a 4-bit index needs no translation.
    QList<QRgb> ct(table.begin(), table.end());
    b->image.setColorTable(ct);
    b->image.fill(0);
  }
  // For a 4-bit section too this is the packed memory, not the image; RefreshFourBit carries
  // changes over.
  if (bits) *bits = b->memory.get();
  return HBITMAP(Add(b));
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* bmi,
                       UINT usage) {
  if (!header) return nullptr;
  // The first header gives just the size and the DC decides the format; the layout of the bits is
  // described by bmi.
  HBITMAP hb = CreateCompatibleBitmap(hdc, header->biWidth, std::abs(header->biHeight));
  if (hb && (init & 4 /* CBM_INIT */) && bits && bmi)
    SetDIBits(hdc, hb, 0, UINT(std::abs(header->biHeight)), bits, bmi, usage);
  return hb;
}

// The program writes to the section's memory without telling anyone, so the 8-bit copy has to be
// renewed before the image is read. A first byte of 0x3A gives indices 3 and 10. Both sides keep
// the same row order; other bitmaps are left alone.
static void RefreshFourBit(Bitmap* b) {
  if (b->dib && b->bpp == 4) {
    for (int y = 0; y < b->height; ++y) {
      const BYTE* row = b->memory.get() + size_t(y) * size_t(b->stride);
      uchar* out = b->image.scanLine(y);
      for (int x = 0; x < b->width; ++x) out[x] = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
    }
  }
}

namespace wingdi {
void MakePixels(Bitmap* b) {
  // Taken off the bitmap before it runs, so the decoding happens once and a call that comes back
  // to this bitmap meanwhile finds nothing pending.
  std::shared_ptr<std::function<QImage()>> pending = std::move(b->pending);
  b->pending.reset();
  if (pending) b->image = (*pending)();
}
}  // namespace wingdi

// Gives a function that yields the picture when called, without decoding a waiting bitmap now. A
// handle that is no bitmap gives an empty function.
std::function<QImage()> WinBitmapImageLater(HBITMAP bitmap) {
  Object* o = Get(HGDIOBJ(bitmap));
  if (!o || o->kind != Kind::Bitmap) return {};
  auto* b = static_cast<Bitmap*>(o);
  if (std::shared_ptr<std::function<QImage()>> pending = b->pending) {
    // Decoded once, by whichever asks first: the bitmap or the one who took this.
    auto made = std::make_shared<QImage>();
    auto done = std::make_shared<bool>(false);
    // The copies of this function share made and done, so the bitmap and the holder get the same
    // picture even if the bitmap is deleted first.
    auto later = [pending, made, done] {
      if (!*done) {
        *made = (*pending)();
        *done = true;
      }
      return *made;
    };
    // The bitmap has to use the sharing function too; with the old one it would decode the picture
    // a second time.
    b->pending = std::make_shared<std::function<QImage()>>(later);
    return later;
  }
  // Nothing is waiting, so the picture is fetched at once and the function just hands it out.
  QImage now = WinBitmapImage(bitmap);
  return [now] { return now; };
}

QImage WinBitmapImage(HBITMAP bitmap) {
  Bitmap* b = GetAs<Bitmap>(HGDIOBJ(bitmap), Kind::Bitmap);
  if (!b || b->image.isNull()) return QImage();
  // Must come before the conversion, which would otherwise show the 4-bit section as it was last
  // copied.
  RefreshFourBit(b);
  QImage img = b->image.convertToFormat(QImage::Format_RGB32);
  // Whatever the storage order, callers get the top row first.
  if (b->flipped) img = img.mirrored(false, true);
  return img;
}

HBITMAP WinCreateBitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  Bitmap* b = NewBitmap(image.width(), image.height(), 32);
  // Replaces the black pixels NewBitmap made. The target format has no alpha, so transparency is
  // not kept. The new handle belongs to the caller.
  b->image = image.convertToFormat(QImage::Format_RGB32);
  return HBITMAP(Add(b));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  Bitmap* b = GetAs<Bitmap>(HGDIOBJ(bitmap), Kind::Bitmap);
  if (!b || !bits) return 0;
  QImage img = WinBitmapImage(bitmap);
  // Pixels go out as 4 bytes each whatever the bitmap's depth, in whole rows: 10 pixels wide and
  // 100 bytes of room give two rows, and 80 is returned.
  LONG stride = b->width * 4, n = 0;
  BYTE* out = static_cast<BYTE*>(bits);
  for (int y = 0; y < b->height && n + stride <= size; ++y, n += stride)
    std::memcpy(out + n, img.constScanLine(y), size_t(stride));
  return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  Bitmap* b = GetAs<Bitmap>(HGDIOBJ(bitmap), Kind::Bitmap);
  // Sections are refused: their memory has its own depth, while this call writes rows of 32-bit
  // pixels.
  if (!b || !bits || b->dib) return 0;
  LONG stride = b->width * 4, n = 0;
  const BYTE* in = static_cast<const BYTE*>(bits);
  for (int y = 0; y < b->height && DWORD(n + stride) <= size; ++y, n += stride)
    std::memcpy(b->image.scanLine(y), in + n, size_t(stride));
  return n;
}

// ---------------------------------------------------------------- blits

static BOOL BlitCall(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, DWORD rop,
                     bool transparent, COLORREF key) {
  DC* dst = wingdi::GetDC(hdst);
  if (!dst) return FALSE;
  DC* src = hsrc ? wingdi::GetDC(hsrc) : nullptr;
  if (NeedsSource(rop) && !src) return FALSE;
  // Both corners go through the DC's mapping, so scaling is included, and a negative size or a
  // reversed axis shows as the second corner lying before the first.
  QPoint d0 = ToDeviceI(dst, x, y), d1 = ToDeviceI(dst, x + w, y + h);
  bool mirrorX = (d1.x() < d0.x()), mirrorY = (d1.y() < d0.y());
  QRect dRect = QRect(QPoint(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y())),
                      QSize(std::abs(d1.x() - d0.x()), std::abs(d1.y() - d0.y())));
  if (dRect.isEmpty()) return TRUE;
  QRect sRect;
  if (src) {
    QPoint s0 = ToDeviceI(src, sx, sy), s1 = ToDeviceI(src, sx + sw, sy + sh);
    // A reversed source toggles the flag instead of setting it: if both sides are reversed, the
    // picture stays as it was.
    if ((s1.x() < s0.x()) != false) mirrorX = !mirrorX;
    if ((s1.y() < s0.y()) != false) mirrorY = !mirrorY;
    sRect = QRect(QPoint(std::min(s0.x(), s1.x()), std::min(s0.y(), s1.y())),
                  QSize(std::abs(s1.x() - s0.x()), std::abs(s1.y() - s0.y())));
    if (sRect.isEmpty()) return TRUE;
    // Only the part of the source that exists is copied; the rest of the target stays.
    QSize srcSize = DeviceSize(src);
    QRect inside = sRect.intersected(QRect(QPoint(0, 0), srcSize));
    if (inside.isEmpty()) return TRUE;
    if (inside != sRect && !mirrorX && !mirrorY) {
      // The target shrinks in proportion. A source 100 wide drawn 200 wide has fx = 2; if just its
      // first 80 pixels exist, the target becomes 160 wide and the scale is unchanged.
      double fx = double(dRect.width()) / sRect.width(), fy = double(dRect.height()) / sRect.height();
      QRect nd(int(std::lround(dRect.left() + (inside.left() - sRect.left()) * fx)),
               int(std::lround(dRect.top() + (inside.top() - sRect.top()) * fy)),
               int(std::lround(inside.width() * fx)), int(std::lround(inside.height() * fy)));
      dRect = nd;
      sRect = inside;
    } else {
      sRect = inside;
    }
  }
  // BlitIndexed gets the first try; what it does not take goes through 32-bit colour in Blit. A
  // colour key goes straight to Blit.
  if (!transparent && BlitIndexed(dst, dRect, mirrorX, mirrorY, src, sRect, rop)) return TRUE;
  return Blit(dst, dRect, mirrorX, mirrorY, src, sRect, rop, transparent, key) ? TRUE : FALSE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  DC* s = src ? wingdi::GetDC(src) : nullptr;
  DC* d = wingdi::GetDC(dst);
  if (!d) return FALSE;
  // An unscaled blit: the source size follows the destination size in device units.
  int sw = width, sh = height;
  if (s) {
    // With a target scale of 2 and a source scale of 1, a width of 100 asks for 200 source units,
    // so both sides cover 200 device pixels and nothing is stretched. A zero scale is replaced by
    // 1 to avoid dividing by it.
    double fx = ScaleX(d) / (ScaleX(s) ? ScaleX(s) : 1), fy = ScaleY(d) / (ScaleY(s) ? ScaleY(s) : 1);
    sw = int(std::lround(width * fx));
    sh = int(std::lround(height * fy));
  }
  return BlitCall(dst, x, y, width, height, src, sx, sy, sw, sh, rop, false, 0);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop) {
  return BlitCall(dst, x, y, width, height, src, sx, sy, swidth, sheight, rop, false, 0);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                    UINT transparent) {
  // Negative sizes, which StretchBlt takes as a request to mirror, are refused here.
  if (width < 0 || height < 0 || swidth < 0 || sheight < 0) return FALSE;
  // The last argument is the colour to leave out, not a raster operation; the drawing itself is a
  // plain copy.
  return BlitCall(dst, x, y, width, height, src, sx, sy, swidth, sheight, SRCCOPY, true, transparent);
}

int SetStretchBltMode(HDC hdc, int mode) {
  DC* dc = wingdi::GetDC(hdc);
  // The modes are consecutive numbers, so a range check is enough. Since 0 is none of them, it can
  // stand for failure.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int old = dc->st.stretchMode;
  dc->st.stretchMode = mode;
  return old;
}

int GetStretchBltMode(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  return dc ? dc->st.stretchMode : 0;
}

// ---------------------------------------------------------------- DIBs from memory

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !bmi || !bits) return 0;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  int dibH = std::abs(h.biHeight);
  if (h.biWidth <= 0 || dibH == 0) return 0;
  QPoint d0 = ToDeviceI(dc, x, y), d1 = ToDeviceI(dc, x + width, y + height);
  int dw = d1.x() - d0.x(), dh = d1.y() - d0.y();
  // Nothing to draw is a success, reported like a drawn picture with the DIB's number of rows; 0
  // is kept for failure.
  if (dw == 0 || dh == 0 || swidth == 0 || sheight == 0) return dibH;

  Surface s(dc);
  // Unscaled and unmirrored plain copies need no painter and are tried directly first. All rows
  // are present, hence start 0 and dibH lines.
  if (rop == SRCCOPY && dw == swidth && dh == sheight && dw > 0 && dh > 0) {
    // Source y counts from the picture's bottom row for a bottom-up DIB.
    if (DirectDib(dc, s, d0, dw, dh, sx, sy, 0, UINT(dibH), bits, bmi, usage)) return dibH;
  }
  if (!s.begin()) return dc->type == DC::DisplayDC ? dibH : 0;
  bool topDown = h.biHeight < 0;
  int absW = std::abs(swidth), absH = std::abs(sheight);
  // A negative extent runs backwards from its start: sx = 50 with swidth = -20 covers 30 to 49.
  int px = swidth < 0 ? sx + swidth : sx;
  int pySrc = sheight < 0 ? sy + sheight : sy;
  // DibPicture counts from the top. In a bottom-up DIB of 100 rows, 20 rows from source row 10
  // begin at picture row 100 - 10 - 20 = 70.
  int pictureTop = topDown ? pySrc : dibH - pySrc - absH;
  QImage part = DibPicture(bits, bmi, usage, dc, QRect(px, pictureTop, absW, absH));
  if (part.isNull()) return dibH;
  // Turned when just one of target and source runs backwards; two reversals cancel out.
  bool mirrorX = (dw < 0) != (swidth < 0), mirrorY = (dh < 0) != (sheight < 0);
  if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
  QRect dRect(QPoint(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y())), QSize(std::abs(dw), std::abs(dh)));
  QPainter* p = s.painter();
  bool ok;
  p->setCompositionMode(ModeFor(rop, &ok));
  p->setRenderHint(QPainter::SmoothPixmapTransform, dc->st.stretchMode == HALFTONE);
  p->drawImage(QRectF(dRect), part);
  s.touched(dRect);
  return dibH;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !bmi || !bits) return 0;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  int dibH = std::abs(h.biHeight);
  if (h.biWidth <= 0 || dibH == 0) return 0;
  QPoint d0 = ToDeviceI(dc, x, y);
  Surface s(dc);
  // Success returns the number of scan lines handed in, not the height of the whole DIB.
  if (DirectDib(dc, s, d0, int(width), int(height), sx, sy, startScan, scanLines, bits, bmi, usage))
    return int(scanLines);
  if (!s.begin()) return dc->type == DC::DisplayDC ? int(scanLines) : 0;
  // Elsewhere (printers, flipped bitmaps): the band as a picture, drawn without scaling.
  bool topDown = h.biHeight < 0;
  BITMAPINFOHEADER band = h;
  // The buffer holds just this band, so the header copy gets the band's height. The sign is kept
  // because it tells the row order.
  band.biHeight = topDown ? -int(scanLines) : int(scanLines);
  // Room for the header, a full table of 256 colours and 12 bytes more; zeroed, so unused entries
  // are black.
  std::vector<BYTE> info(h.biSize + 256 * sizeof(RGBQUAD) + 12);
  std::memcpy(info.data(), bmi, std::min<size_t>(info.size(), h.biSize + 256 * sizeof(RGBQUAD)));
  // Goes on after the block copy, which brought the original height along.
  std::memcpy(info.data(), &band, sizeof band);
  auto* bandInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
  // With startScan 100, 50 lines, sy 110 and height 20, a top-down band gives 110 - 100 = 10 and a
  // bottom-up one 50 - 10 - 20 = 20.
  int bandTop;  // the source rectangle's top in the band's picture rows
  if (topDown)
    bandTop = sy - int(startScan);
  else
    bandTop = int(scanLines) - (sy - int(startScan)) - int(height);
  QImage part = DibPicture(bits, bandInfo, usage, dc, QRect(sx, bandTop, int(width), int(height)));
  if (part.isNull()) return int(scanLines);
  QPainter* p = s.painter();
  p->setCompositionMode(QPainter::CompositionMode_Source);
  // A negative bandTop means the top rows asked for are not in this band and DibPicture cut them
  // off. With -5 the picture is drawn 5 rows lower, so the rows present land in their place.
  p->drawImage(d0 + QPoint(0, std::max(0, -bandTop)), part);
  s.touched(QRect(d0, QSize(int(width), int(height))));
  return int(scanLines);
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage) {
  Bitmap* b = GetAs<Bitmap>(HGDIOBJ(bitmap), Kind::Bitmap);
  if (!b || !bmi) return 0;
  BITMAPINFOHEADER& h = bmi->bmiHeader;
  // Without a buffer the call describes the bitmap: it fills in the header, and the colour table
  // for 8 bits or fewer, and returns the height. The positive biHeight announces bottom-up rows.
  if (!bits) {
    int bpp = h.biBitCount ? h.biBitCount : b->bpp;
    h.biWidth = b->width;
    h.biHeight = b->height;
    h.biPlanes = 1;
    if (!h.biBitCount) h.biBitCount = WORD(b->bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(DibStride(b->width, bpp) * b->height);
    if (bpp <= 8 && h.biBitCount) {
      // bmi must have room for 1 << bpp colours behind the header, 256 at 8 bits.
      int n = 1 << bpp;
      for (int i = 0; i < n; ++i) {
        // Entries the bitmap has no colour for become black and white at 1 bit and a grey ramp at
        // the other depths.
        QRgb c = (size_t(i) < b->colors.size())
                     ? qRgb(b->colors[size_t(i)].rgbRed, b->colors[size_t(i)].rgbGreen, b->colors[size_t(i)].rgbBlue)
                     : (bpp == 1 ? (i ? 0xFFFFFFFF : 0xFF000000) : qRgb(i, i, i));
        bmi->bmiColors[i] = RGBQUAD{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0};
      }
    }
    return b->height;
  }
  int bpp = h.biBitCount;
  if (bpp != 32 && bpp != 24 && bpp != 8 && bpp != 1) return 0;
  // Indices are copied as they stand and no colours are matched, so 8 bits can be read just from
  // an 8-bit section.
  if (bpp == 8 && !(b->dib && b->bpp == 8)) return 0;
  bool topDown = h.biHeight < 0;
  int stride = DibStride(b->width, bpp);
  // Top-down and in 32 bits whatever the bitmap is, which spares the loops below the different
  // formats.
  QImage pic = WinBitmapImage(bitmap);
  BYTE* out = static_cast<BYTE*>(bits);
  int done = 0;
  for (UINT i = 0; i < lines; ++i) {
    // start counts stored rows of the DIB, while the buffer begins with the first row asked for.
    // Rows past the bitmap's end are not written, and the count returned says how many were.
    int storage = int(start + i);
    if (storage >= b->height) break;
    int py = topDown ? storage : b->height - 1 - storage;
    BYTE* row = out + size_t(i) * size_t(stride);
    if (bpp == 8) {
      // The indices come from the bitmap's own image, which may be stored bottom-up, so the
      // picture row is turned back into a stored row.
      int srcRow = b->flipped ? b->height - 1 - py : py;
      std::memcpy(row, b->image.constScanLine(srcRow), size_t(b->width));
    } else {
      const QRgb* in = reinterpret_cast<const QRgb*>(pic.constScanLine(py));
      for (int x = 0; x < b->width; ++x) {
        if (bpp == 32) {
          row[x * 4] = BYTE(qBlue(in[x]));
          row[x * 4 + 1] = BYTE(qGreen(in[x]));
          row[x * 4 + 2] = BYTE(qRed(in[x]));
          row[x * 4 + 3] = 0;
        } else if (bpp == 24) {
          row[x * 3] = BYTE(qBlue(in[x]));
          row[x * 3 + 1] = BYTE(qGreen(in[x]));
          row[x * 3 + 2] = BYTE(qRed(in[x]));
        } else {
          // Each byte is cleared at its first pixel and then gets a bit for every light pixel: x =
          // 10 sets 0x20 in byte 1.
          if (x % 8 == 0) row[x / 8] = 0;
          if (qGray(in[x]) >= 128) row[x / 8] |= BYTE(0x80 >> (x & 7));
        }
      }
    }
    ++done;
  }
  if (bpp == 8) {
    // The indices mean nothing without their colours, so the section's table goes along.
    for (size_t i = 0; i < b->colors.size() && i < 256; ++i) bmi->bmiColors[i] = b->colors[i];
  } else if (bpp == 1) {
    bmi->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    bmi->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
  }
  (void)hdc;
  (void)usage;
  return done;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  Bitmap* b = GetAs<Bitmap>(HGDIOBJ(bitmap), Kind::Bitmap);
  if (!b || !bits || !bmi) return 0;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  DC* dc = wingdi::GetDC(hdc);
  std::vector<QRgb> table = ColorTable(bmi, usage, dc);
  int stride = DibStride(h.biWidth, h.biBitCount);
  bool topDown = h.biHeight < 0;
  int height = std::abs(h.biHeight);
  // The narrower of the two widths: a wider DIB is cut off, a narrower one leaves the bitmap's
  // right side as it was.
  int n = std::min(b->width, int(h.biWidth));
  std::vector<QRgb> row(size_t(std::max(n, 1)));
  int done = 0;
  for (UINT i = 0; i < lines; ++i) {
    // As in GetDIBits, stored rows count from start while the buffer begins with the first of
    // them.
    int storage = int(start + i);
    if (storage >= height) break;
    int py = topDown ? storage : height - 1 - storage;
    // The DIB is aligned with the bitmap's top; rows below the bitmap's end are skipped and not
    // counted.
    if (py >= b->height) continue;
    ConvertRow(static_cast<const BYTE*>(bits) + size_t(i) * size_t(stride), h.biBitCount, h.biCompression, bmi, table,
               0, n, row.data());
    if (b->dib) {
      // A section keeps its own format: write through a colour image of the row.
      int imgRow = b->flipped ? b->height - 1 - py : py;
      if (b->bpp == 32) {
        QRgb* out = reinterpret_cast<QRgb*>(b->image.scanLine(imgRow));
        for (int x = 0; x < n; ++x) out[x] = row[size_t(x)];
      } else if (b->bpp == 24) {
        uchar* out = b->image.scanLine(imgRow);
        for (int x = 0; x < n; ++x) {
          out[x * 3] = uchar(qBlue(row[size_t(x)]));
          out[x * 3 + 1] = uchar(qGreen(row[size_t(x)]));
          out[x * 3 + 2] = uchar(qRed(row[size_t(x)]));
        }
      } else {
        continue;
      }
    } else {
      // Bitmaps that are no sections are stored from the top down, so the picture row is used
      // directly.
      QRgb* out = reinterpret_cast<QRgb*>(b->image.scanLine(py));
      for (int x = 0; x < n; ++x) out[x] = row[size_t(x)];
      // ConvertRow gives colours, and a monochrome bitmap must hold just black and white.
      if (IsMono(b))
        for (int x = 0; x < n; ++x) out[x] = qGray(out[x]) < 128 ? 0xFF000000 : 0xFFFFFFFF;
    }
    ++done;
  }
  return done;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !colors || dc->type != DC::MemoryDC) return 0;
  Bitmap* b = GetAs<Bitmap>(dc->st.bitmap, Kind::Bitmap);
  // Just sections of 8 bits or fewer have a colour table.
  if (!b || !b->dib || b->bpp > 8) return 0;
  UINT n = 0;
  // Stops at the end of the table or of the caller's colours: start 250 and count 10 in a table of
  // 256 change 6 entries, and 6 is returned.
  for (UINT i = start; i < b->colors.size() && n < count; ++i, ++n) b->colors[i] = colors[n];
  // The image has a colour table of its own; without this step drawing would go on with the old
  // colours.
  QList<QRgb> ct;
  for (const RGBQUAD& q : b->colors) ct.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
  b->image.setColorTable(ct);
  return n;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !colors || dc->type != DC::MemoryDC) return 0;
  Bitmap* b = GetAs<Bitmap>(dc->st.bitmap, Kind::Bitmap);
  if (!b || !b->dib || b->bpp > 8) return 0;
  UINT n = 0;
  // Stops at the same limits as SetDIBColorTable, and the result is the number of colours written.
  for (UINT i = start; i < b->colors.size() && n < count; ++i, ++n) colors[n] = b->colors[i];
  return n;
}

// ---------------------------------------------------------------- files

static std::string MappedPath(LPCSTR name) {
  // A name that cannot be mapped is used as it stands. The name must not be null.
  std::string m = WinMapPath(name);
  return m.empty() ? std::string(name) : m;
}

// Where a plain (uncompressed) BMP file keeps its pixels, checked against the file's size.
struct BmpLayout {
  // Sizes are positive; whether the rows run bottom-up is still told by the sign of the height in
  // info.
  int w = 0, h = 0, bpp = 0;
  size_t stride = 0;
  size_t pixels = 0;       // offset of the pixels in the file
  std::vector<BYTE> info;  // header and colour table, aligned
};

// have is the number of bytes at hand and fileSize that of the whole file, so the head of a file
// is enough to judge it. On false nothing was written to out, and callers turn to Qt's reader.
static bool PlainBmp(const BYTE* base, size_t have, size_t fileSize, BmpLayout* out) {
  if (have < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return false;
  BITMAPFILEHEADER fh;
  // The structures are copied out because nothing ensures that base is aligned for them.
  std::memcpy(&fh, base, sizeof fh);
  // The letters "BM" read as a little-endian word.
  if (fh.bfType != 0x4D42) return false;
  DWORD infoSize;
  std::memcpy(&infoSize, base + sizeof fh, 4);
  // The older, shorter header has other fields and is not read here.
  if (infoSize < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER ih;
  std::memcpy(&ih, base + sizeof fh, sizeof ih);
  int w = ih.biWidth, h = std::abs(ih.biHeight), bpp = ih.biBitCount;
  size_t stride = size_t(DibStride(w, bpp));
  // Sizes must be positive, the depth known, and pixels and colour table must fit in the file. 100
  // by 50 pixels of 24 bits have a stride of 300, so 15000 bytes must follow bfOffBits.
  bool plain = (ih.biCompression == BI_RGB || ih.biCompression == BI_BITFIELDS) && w > 0 && h > 0 &&
               (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) &&
               fh.bfOffBits + stride * size_t(h) <= fileSize &&
               sizeof fh + infoSize + (bpp <= 8 ? (ih.biClrUsed ? ih.biClrUsed : (1u << bpp)) * 4 : 0) <= fileSize;
  if (!plain) return false;
  // Copy the header and colour table into one aligned block.
  size_t colors = bpp <= 8 ? (ih.biClrUsed ? ih.biClrUsed : (1u << bpp)) : (ih.biCompression == BI_BITFIELDS ? 3 : 0);
  // The file may be long enough while the bytes at hand are not; then there is nothing complete to
  // copy.
  if (sizeof fh + infoSize + colors * 4 > have) return false;
  out->info.assign(infoSize + colors * 4 + 16, 0);
  std::memcpy(out->info.data(), base + sizeof fh, infoSize + colors * 4);
  reinterpret_cast<BITMAPINFO*>(out->info.data())->bmiHeader.biSize = infoSize;
  out->w = w;
  out->h = h;
  out->bpp = bpp;
  out->stride = stride;
  out->pixels = fh.bfOffBits;
  return true;
}

// A BMP file's picture, top-down in 32-bit colour; null when the file is none (now). Plain
// files are decoded here, compressed ones by Qt. The picture of a file that was decoded
// before and has not changed since is shared while anybody holds it.
static QImage FilePicture(const std::string& path) {
  FileStamp stamp;
  // The stamp is taken before reading, to be compared with another taken afterwards.
  if (!StampOfFile(path, &stamp)) return QImage();
  QImage kept = KeptPicture(path, stamp);
  if (!kept.isNull()) return kept;
  QFile f(QString::fromLocal8Bit(path.c_str()));
  if (!f.open(QIODevice::ReadOnly)) return QImage();
  QByteArray data = f.readAll();
  f.close();
  const BYTE* base = reinterpret_cast<const BYTE*>(data.constData());
  BmpLayout l;
  QImage pic;
  if (PlainBmp(base, size_t(data.size()), size_t(data.size()), &l)) {
    pic = DibPicture(base + l.pixels, reinterpret_cast<const BITMAPINFO*>(l.info.data()), DIB_RGB_COLORS, nullptr,
                     QRect(0, 0, l.w, l.h));
  } else {
    pic = WinReadBmp(data.constData(), size_t(data.size()));
    if (!pic.isNull()) pic = pic.convertToFormat(QImage::Format_RGB32);
  }
  // Only what was read from one unchanged version of the file is shared.
  FileStamp after;
  // The picture is handed out in any case, but kept under the stamp just when the length read and
  // both stamps agree. Otherwise a mix of old and new contents could be given to later callers.
  if (pic.isNull() || qint64(stamp.size) != data.size() || !StampOfFile(path, &after) || !(after == stamp))
    return pic;
  return KeepPicture(path, stamp, std::move(pic));
}

// A bitmap of a file's picture; its pixels are img, or made by pending when first needed.
static HBITMAP FileBitmap(int w, int h, QImage img, std::shared_ptr<std::function<QImage()>> pending) {
  // Does not go through NewBitmap, which would allocate and fill pixels at once, the very cost
  // that pending puts off.
  auto* b = new Bitmap();
  b->width = w;
  b->height = h;
  b->bpp = 32;
  b->image = std::move(img);
  b->pending = std::move(pending);
  return HBITMAP(Add(b));
}

static HBITMAP LoadBitmapFile(const std::string& path, int cx, int cy, UINT flags) {
  // Sections, monochrome pictures and requested sizes need the pixels now; anything else can wait
  // until it is drawn.
  const bool asIs = !(flags & (LR_CREATEDIBSECTION | LR_MONOCHROME)) && cx <= 0 && cy <= 0;
  // The pixels of a plain file are read and decoded when the picture is first drawn or read,
  // so pictures of pages not yet shown cost neither time nor memory.
  auto later = [&path](int w, int h) {
    // The inner function holds its own copies of path and size, since it runs long after this call
    // has returned.
    return FileBitmap(w, h, QImage(), std::make_shared<std::function<QImage()>>([path, w, h] {
                        QImage pic = FilePicture(path);
                        // The bitmap already announced its size, so a picture of another size must
                        // not take its place.
                        if (pic.size() == QSize(w, h)) return pic;
                        // The file changed or went since it was opened: a black picture of the
                        // size it had.
                        QImage black(w, h, QImage::Format_RGB32);
                        black.fill(Qt::black);
                        return black;
                      }));
  };
  FileStamp stamp;
  if (asIs && StampOfFile(path, &stamp)) {
    // A file read before and unchanged since is not read again: a picture shown already is
    // shared, one whose size is known is made later.
    QImage kept = KeptPicture(path, stamp);
    if (!kept.isNull()) return FileBitmap(kept.width(), kept.height(), kept, nullptr);
    int w = 0, h = 0;
    if (KnownBmpSize(path, stamp, &w, &h)) return later(w, h);
  }
  QFile f(QString::fromLocal8Bit(path.c_str()));
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  if (asIs) {
    // Only the headers now.
    QByteArray head = f.read(sizeof(BITMAPFILEHEADER) + 256 + 256 * 4);
    BmpLayout l;
    if (PlainBmp(reinterpret_cast<const BYTE*>(head.constData()), size_t(head.size()), size_t(f.size()), &l)) {
      FileStamp now;
      // The size is noted just if the file opened is still the one stamped above; a wrong size
      // would be believed by later loads.
      if (StampOfFile(path, &now) && now == stamp && qint64(stamp.size) == f.size()) NoteBmpSize(path, stamp, l.w, l.h);
      return later(l.w, l.h);
    }
    // Compressed: decoded now, and shared like the others.
    f.close();
    QImage pic = FilePicture(path);
    if (pic.isNull()) return nullptr;
    return FileBitmap(pic.width(), pic.height(), pic, nullptr);
  }
  // From here on the whole file is read and decoded at once.
  QByteArray data = f.readAll();
  const BYTE* base = reinterpret_cast<const BYTE*>(data.constData());
  HBITMAP result = nullptr;
  BmpLayout l;
  if (PlainBmp(base, size_t(data.size()), size_t(data.size()), &l)) {
    auto* bi = reinterpret_cast<BITMAPINFO*>(l.info.data());
    const BYTE* pixels = base + l.pixels;
    if (flags & LR_CREATEDIBSECTION) {
      void* mem = nullptr;
      result = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &mem, nullptr, 0);
      // The section was made from the same header, so stride and row order agree and the rows can
      // be copied as one block.
      if (result && mem) std::memcpy(mem, pixels, l.stride * size_t(l.h));
      // Needs the pixels in place: the 8-bit copy is made from the memory just filled.
      if (result && l.bpp == 4) RefreshFourBit(GetAs<Bitmap>(HGDIOBJ(result), Kind::Bitmap));
    } else {
      QImage pic = DibPicture(pixels, bi, DIB_RGB_COLORS, nullptr, QRect(0, 0, l.w, l.h));
      Bitmap* b = NewBitmap(l.w, l.h, 32);
      b->image = pic;
      result = HBITMAP(Add(b));
    }
  }
  // Reached when the file is no plain BMP or no section could be made from it.
  if (!result) {
    // Compressed files: Qt's reader.
    QImage img = WinReadBmp(data.constData(), size_t(data.size()));
    if (img.isNull()) return nullptr;
    Bitmap* b = NewBitmap(img.width(), img.height(), 32);
    b->image = img.convertToFormat(QImage::Format_RGB32);
    result = HBITMAP(Add(b));
  }
  Object* o = Get(HGDIOBJ(result));
  Bitmap* b = o && o->kind == Kind::Bitmap && !static_cast<Bitmap*>(o)->pending ? static_cast<Bitmap*>(o) : nullptr;
  // Zero keeps that side as it is: cx = 32 and cy = 0 turn 64 by 48 into 32 by 48. Sections are
  // not scaled, as their image is tied to the memory handed out.
  if (b && !b->dib && ((cx > 0 && cx != b->width) || (cy > 0 && cy != b->height))) {
    int nw = cx > 0 ? cx : b->width, nh = cy > 0 ? cy : b->height;
    b->image = b->image.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    b->width = nw;
    b->height = nh;
  }
  if (b && !b->dib && (flags & LR_MONOCHROME)) {
    for (int y = 0; y < b->height; ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(b->image.scanLine(y));
      for (int x = 0; x < b->width; ++x) row[x] = qGray(row[x]) < 128 ? 0xFF000000 : 0xFFFFFFFF;
    }
    // With this depth IsMono holds, so blits recolour the bitmap with the target's text and
    // background colours.
    b->bpp = 1;
  }
  return result;
}

static HANDLE LoadIconFile(const std::string& path, UINT type, int cx, int cy, UINT flags) {
  QFile f(QString::fromLocal8Bit(path.c_str()));
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  QByteArray data = f.readAll();
  // The header of an icon file alone takes six bytes.
  if (data.size() < 6) return nullptr;
  QPoint hotspot(0, 0);
  QByteArray ico = data;
  // 22 bytes are the header of 6 and the first entry of 16; type 2 marks a cursor.
  if (type == IMAGE_CURSOR && data.size() >= 22 && data[2] == 2) {
    // A cursor file keeps its hot spot where an icon keeps planes and bits; Qt reads icons.
    hotspot = QPoint(uchar(data[10]) | (uchar(data[11]) << 8), uchar(data[12]) | (uchar(data[13]) << 8));
    // Done on the copy in ico: with type 1 the icon reader accepts the cursor file.
    ico[2] = 1;
  }
  QBuffer buf(&ico);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf, "ico");
  reader.setAutoDetectImageFormat(false);  // only the icon plugin is loaded, not every one there is
  int wantW = cx, wantH = cy;
  // The system's size is used just for a side the caller left at zero.
  if ((flags & LR_DEFAULTSIZE) && !cx) wantW = GetSystemMetrics(SM_CXICON);
  if ((flags & LR_DEFAULTSIZE) && !cy) wantH = GetSystemMetrics(SM_CYICON);
  QImage best;
  int count = std::max(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage img = reader.read();
    if (img.isNull()) continue;
    if (best.isNull()) {
      best = img;
      // With no size wanted, the first image that can be read is taken.
      if (!wantW && !wantH) break;
      continue;
    }
    // The sum of the differences in width and height; a side nobody asked for adds nothing. For 32
    // by 32, images of 48 and of 16 pixels both score 32, and then the greater colour depth wins.
    auto score = [&](const QImage& m) {
      return std::abs(m.width() - (wantW ? wantW : m.width())) + std::abs(m.height() - (wantH ? wantH : m.height()));
    };
    if (score(img) < score(best) || (score(img) == score(best) && img.depth() > best.depth())) best = img;
  }
  if (best.isNull()) return nullptr;
  // The nearest image need not have the size asked for, so it is brought to it.
  if ((wantW && best.width() != wantW) || (wantH && best.height() != wantH))
    best = best.scaled(wantW ? wantW : best.width(), wantH ? wantH : best.height(), Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
  auto* icon = new Icon();
  icon->image = best.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  icon->isCursor = type == IMAGE_CURSOR;
  icon->hotspot = hotspot;
  return HANDLE(Add(icon));
}

HANDLE LoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name) return nullptr;
  // A name may be a small number in place of a pointer; such a name must not reach the file
  // branch, which reads it as text.
  if (!(flags & LR_LOADFROMFILE) || IS_INTRESOURCE(name)) {
    if (WinResourceImageLoader loader = winuser::ResourceLoader()) return loader(inst, name, type, cx, cy, flags);
    // Without a resource loader, numbered names can still be the system's own cursors and icons;
    // named resources fail.
    if (type == IMAGE_CURSOR && IS_INTRESOURCE(name)) return HANDLE(LoadCursorA(nullptr, name));
    if (type == IMAGE_ICON && IS_INTRESOURCE(name)) return HANDLE(LoadIconA(nullptr, name));
    return nullptr;
  }
  std::string path = MappedPath(name);
  switch (type) {
    case IMAGE_BITMAP: return HANDLE(LoadBitmapFile(path, cx, cy, flags));
    case IMAGE_ICON:
    case IMAGE_CURSOR: return LoadIconFile(path, type, cx, cy, flags);
  }
  return nullptr;
}

HBITMAP LoadBitmapA(HINSTANCE inst, LPCSTR name) {
  // Without a loader there is no source for resource bitmaps, so the result is null.
  if (WinResourceImageLoader loader = winuser::ResourceLoader())
    return HBITMAP(loader(inst, name, IMAGE_BITMAP, 0, 0, 0));
  return nullptr;
}

// ---------------------------------------------------------------- icons

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hicon, int cx, int cy, UINT, HBRUSH flicker, UINT flags) {
  DC* dc = wingdi::GetDC(hdc);
  Icon* icon = GetAs<Icon>(HGDIOBJ(hicon), Kind::Icon);
  if (!dc || !icon) return FALSE;
  QImage img = icon->image;
  if (img.isNull()) return TRUE;
  // A zero side takes the system's icon size with DI_DEFAULTSIZE, else the image's own size.
  if (!cx) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : img.width();
  if (!cy) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : img.height();
  QRect d = ToDeviceRect(dc, x, y, x + cx, y + cy);
  Surface s(dc);
  if (!s.begin()) return TRUE;
  QPainter* p = s.painter();
  // The brush fills the whole rectangle first, so what shows through the icon's transparent parts
  // is the brush and not the old picture.
  if (flicker) p->fillRect(d, MakeBrush(dc, flicker));
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Just the mask was asked for: black where the icon is at least half opaque, white elsewhere.
  if ((flags & DI_NORMAL) == DI_MASK) {
    QImage mask = img.convertToFormat(QImage::Format_ARGB32);
    for (int yy = 0; yy < mask.height(); ++yy) {
      QRgb* row = reinterpret_cast<QRgb*>(mask.scanLine(yy));
      for (int xx = 0; xx < mask.width(); ++xx) row[xx] = qAlpha(row[xx]) >= 128 ? 0xFF000000 : 0xFFFFFFFF;
    }
    p->drawImage(QRectF(d), mask);
  } else {
    p->drawImage(QRectF(d), img);
  }
  s.touched(d);
  return TRUE;
}

// The zero sizes together with DI_DEFAULTSIZE draw the icon in the system's size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }

BOOL GetIconInfo(HICON hicon, ICONINFO* info) {
  Icon* icon = GetAs<Icon>(HGDIOBJ(hicon), Kind::Icon);
  if (!icon || !info) return FALSE;
  info->fIcon = icon->isCursor ? FALSE : TRUE;
  // A plain icon has no hot spot of its own and reports its centre: 16, 16 for 32 by 32 pixels.
  info->xHotspot = DWORD(icon->isCursor ? icon->hotspot.x() : icon->image.width() / 2);
  info->yHotspot = DWORD(icon->isCursor ? icon->hotspot.y() : icon->image.height() / 2);
  QImage img = icon->image.isNull() ? QImage(32, 32, QImage::Format_ARGB32) : icon->image;
  QImage color = img.convertToFormat(QImage::Format_RGB32);
  // Both bitmaps are new ones that the caller has to delete; the icon keeps its own image.
  info->hbmColor = WinCreateBitmapFromImage(color);
  HBITMAP mask = CreateBitmap(img.width(), img.height(), 1, 1, nullptr);
  if (Bitmap* m = GetAs<Bitmap>(HGDIOBJ(mask), Kind::Bitmap)) {
    QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      QRgb* out = reinterpret_cast<QRgb*>(m->image.scanLine(y));
      // Opaque pixels are black and transparent ones white, the form CreateIconIndirect reads
      // back.
      for (int x = 0; x < a.width(); ++x) out[x] = qAlpha(in[x]) >= 128 ? 0xFF000000 : 0xFFFFFFFF;
    }
  }
  info->hbmMask = mask;
  return TRUE;
}

HICON CreateIconIndirect(ICONINFO* info) {
  // An icon described by its mask alone is refused.
  if (!info || !info->hbmColor) return nullptr;
  QImage color = WinBitmapImage(info->hbmColor);
  QImage mask = info->hbmMask ? WinBitmapImage(info->hbmMask) : QImage();
  // The bitmap's picture comes without alpha, so each pixel starts opaque and the mask alone
  // decides what is transparent.
  QImage out = color.convertToFormat(QImage::Format_ARGB32);
  if (!mask.isNull()) {
    for (int y = 0; y < out.height() && y < mask.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
      // Where the mask is smaller than the picture, the pixels beyond it stay opaque.
      for (int x = 0; x < out.width() && x < mask.width(); ++x)
        if (qGray(m[x]) >= 128) row[x] = 0;
    }
  }
  HICON h = WinCreateIconFromImage(out);
  // Kind and hot spot are set on the finished icon. The two bitmaps in info are just read and stay
  // the caller's.
  if (Icon* icon = GetAs<Icon>(HGDIOBJ(h), Kind::Icon)) {
    icon->isCursor = !info->fIcon;
    icon->hotspot = QPoint(int(info->xHotspot), int(info->yHotspot));
  }
  return h;
}
