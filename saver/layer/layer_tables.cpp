// Colour tables read from frames, and palette fades of a layer's buffer.
#include <cstring>

#include "saver/layer/layer_internal.h"
#include "windows.h"

using namespace saverlayer;

// Builds 256-byte colour tables from the pixels of decoded frames and fades a layer's palette in
// steps. The table functions open temporary layers, walk them with PictureRow so that buffer
// orientation does not matter, and close them again. Both fades share one loop, which has
// PaletteFadeStep compute each step from a saved palette. This flag must be set to 0 before each
// BuildRemapTable call that is meant to work.
int g_bRemapOnce = 1;

void BuildRemapTable(const char* fileA, int frameA, const char* fileB, int frameB, unsigned char* table) {
  if (g_bRemapOnce) return;
  g_bRemapOnce = 1;
  if (!table) return;
  std::memset(table, 0, 256);
  SmkLayer a{}, b{};
  const int haveA = SmkLayerOpen(&a, fileA, frameA, 0);
  const int haveB = SmkLayerOpen(&b, fileB, frameB, 0);
  if (haveA && haveB) {
    // B's pixels in picture order beside A's; where A has none, nothing.
    for (int y = 0; y < b.height && y < a.height; ++y) {
      const std::uint8_t* pa = PictureRow(a.buffer, y);
      const std::uint8_t* pb = PictureRow(b.buffer, y);
      for (int x = 0; x < b.width && x < a.width; ++x) {
        // A differing pair wins over an equal one, in either order: (5, 9) and (5, 5) both seen
        // leave table[5] at 9. Among differing pairs the last one counts.
        if (pa[x] == pb[x]) {
          if (table[pa[x]] == 0) table[pa[x]] = pa[x];
        } else {
          table[pa[x]] = pb[x];
        }
      }
    }
  }
  SmkLayerClose(&a);
  SmkLayerClose(&b);
}

void ReadFrameTable(const char* file, int frame, unsigned char* table) {
  if (!table) return;
  SmkLayer layer{};
  if (!SmkLayerOpen(&layer, file, 0, 0)) {
    std::memset(table, 0, 256);
    return;
  }
  // The layer was opened with frame 0 so that its clip is still there to give the frame count and
  // decode the wanted frame.
  SmkLayerDraw(nullptr, &layer, 0, 0, ANCHOR_TOPLEFT, frame == 0 ? layer.clip->Frames : frame);
  std::memset(table, 0, 256);
  int n = 0;
  for (int y = 0; y < layer.height && n < 256; ++y) {
    const std::uint8_t* row = PictureRow(layer.buffer, y);
    // A frame 100 pixels wide gives two full rows and 56 pixels of the third; a frame with fewer
    // than 256 pixels leaves the rest 0.
    for (int x = 0; x < layer.width && n < 256; ++x) table[n++] = row[x];
  }
  SmkLayerClose(&layer);
}

void PaletteFadeStep(const RGBQUAD* saved, RGBQUAD* out, int first, int end, int i, int n, COLORREF colour,
                     bool toColour) {
  if (n <= 0) return;
  const int c[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF)};
  // With o = 200, c = 0 and step 1 of 4, fading to the colour gives 150 and fading from it gives
  // 50. At i = n the result is exactly the colour or the saved value.
  auto mix = [&](int o, int k) { return toColour ? o - (o - c[k]) * i / n : c[k] - (c[k] - o) * i / n; };
  for (int p = first < 0 ? 0 : first; p < end && p < 256; ++p) {
    out[p].rgbRed = static_cast<BYTE>(mix(saved[p].rgbRed, 0));
    out[p].rgbGreen = static_cast<BYTE>(mix(saved[p].rgbGreen, 1));
    out[p].rgbBlue = static_cast<BYTE>(mix(saved[p].rgbBlue, 2));
  }
}

namespace {

void Fade(SmkLayer* layer, int steps, int ms, COLORREF colour, bool toColour) {
  if (!layer || !layer->buffer) return;
  SmackBuf* b = layer->buffer;
  RGBQUAD saved[256], pal[256];
  // The saved copy stays untouched, so rounding does not add up over the steps; pal starts
  // complete because entries outside the buffer's colour range are passed on unchanged.
  std::memcpy(saved, b->Palette, sizeof saved);
  std::memcpy(pal, b->Palette, sizeof pal);
  for (int i = 1; i <= steps; ++i) {
    PaletteFadeStep(saved, pal, b->StartPalColor, b->EndPalColor, i, steps, colour, toColour);
    SmackBufferNewPalette(b, pal, SMACKPAL_RGBQUAD);
    if (b->BlitType != static_cast<int>(SMACKBLIT_DIRECT)) SmkLayerPresent(layer);
    // The fade blocks its caller for at least about steps x ms. A negative ms is clamped because
    // -1 as a DWORD would make Sleep wait forever.
    Sleep(static_cast<DWORD>(ms < 0 ? 0 : ms));
  }
}

}  // namespace

void PaletteFadeTo(SmkLayer* layer, int steps, int ms, COLORREF colour) { Fade(layer, steps, ms, colour, true); }
void PaletteFadeFrom(SmkLayer* layer, int steps, int ms, COLORREF colour) { Fade(layer, steps, ms, colour, false); }
