// The effects no scene calls, on 8 x 8 sprites, against their arithmetic: the scaled draw,
// the mosaic, the zoom, the masked copy, the colour tables and the palette fades.
#include <QImage>

#include "tests/saver_layer/layer_fixture.h"
#include "win_qt.h"
#include "windows.h"

namespace layertest {
namespace {

using EffectsTest = LayerTest;

int Src(int x, int y) { return PatternValue(0, x, y); }

// The scaled draw's arithmetic: the whole destination cleared; output pixel (i, k) of the
// clipped part reads column left + (i * step) / 128, step = 128 / fx, and row top + k / fy as a
// float accumulated row by row.
std::vector<int> Scaled(int w, int h, float fx, float fy, int anchor, int x, int y) {
  std::vector<int> out(static_cast<std::size_t>(w) * h, 200);
  const int sw = fx != 1.0f ? static_cast<int>(8 * fx) : 8, sh = fy != 1.0f ? static_cast<int>(8 * fy) : 8;
  if (anchor == ANCHOR_BOTTOMCENTRE) {
    x -= sw / 2;
    y -= sh - 1;
  }
  const int l = std::max(x, 0), t = std::max(y, 0), r = std::min(x + sw - 1, w - 1), b = std::min(y + sh - 1, h - 1);
  if (r <= l || b <= t) return out;
  std::fill(out.begin(), out.end(), 0);
  const int cl = l - x, ct = t - y;  // the clipped part's corner, in output pixels
  const int step = static_cast<int>(128.0f / fx);
  float row = static_cast<float>(ct);
  for (int k = 0; k <= b - t; ++k, row += 1.0f / fy)
    for (int i = 0; i <= r - l; ++i) {
      const int v = fx == 1.0f && fy == 1.0f ? Src(cl + i, ct + k) : Src(cl + i * step / 128, static_cast<int>(row));
      if (v) out[static_cast<std::size_t>(t + k) * w + l + i] = v;
    }
  return out;
}

TEST_F(EffectsTest, ScaledDrawTable) {
  const struct {
    float fx, fy;
    int anchor, x, y;
  } cases[] = {
      {0.5f, 0.5f, ANCHOR_TOPLEFT, 2, 1},    {0.75f, 0.5f, ANCHOR_BOTTOMCENTRE, 8, 11},
      {1.0f, 1.0f, ANCHOR_TOPLEFT, 3, 3},    {0.5f, 1.0f, ANCHOR_TOPLEFT, -2, 0},
      {0.6f, 0.9f, ANCHOR_TOPLEFT, 10, 6},   {0.3f, 0.7f, ANCHOR_TOPLEFT, 0, -2},
      {1.0f, 0.5f, ANCHOR_BOTTOMCENTRE, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fx << " x " << c.fy << " at " << c.x << "," << c.y);
    SmkLayer* canvas = Canvas(16, 12, 200);
    SmkLayer* sprite = Sprite();
    SmkLayerDrawScaled(canvas, sprite, c.x, c.y, c.anchor, 1, c.fx, c.fy);
    EXPECT_EQ(Pixels(canvas), Scaled(16, 12, c.fx, c.fy, c.anchor, c.x, c.y));
    EXPECT_EQ(SmkLayerScaleX(canvas), c.fx);
    EXPECT_EQ(SmkLayerScaleY(canvas), c.fy);
    EXPECT_EQ(SmkLayerScaledW(canvas), static_cast<int>(8 * c.fx));
    EXPECT_EQ(SmkLayerScaledH(canvas), static_cast<int>(8 * c.fy));
  }
  // Half size at the corner, written out: every other pixel of every other row.
  SmkLayer* canvas = Canvas(8, 8, 200);
  SmkLayerDrawScaled(canvas, Sprite(), 0, 0, ANCHOR_TOPLEFT, 1, 0.5f, 0.5f);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Px(canvas, x, y), x < 4 && y < 4 ? Src(2 * x, 2 * y) : 0) << x << "," << y;
}

TEST_F(EffectsTest, ScaledDrawRefusesButKeepsTheFactors) {
  const struct {
    const char* name;
    float fx, fy;
    int frame;
    bool same;
  } cases[] = {{"above 1", 1.5f, 0.5f, 1, false}, {"zero", 0.5f, 0.0f, 1, false}, {"frame -1", 0.5f, 0.5f, -1, false},
               {"into itself", 0.5f, 0.5f, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmkLayer* canvas = Canvas(16, 12, 200);
    SmkLayer* sprite = c.same ? canvas : Sprite();
    SmkLayerDrawScaled(canvas, sprite, 0, 0, 0, c.frame, c.fx, c.fy);
    EXPECT_EQ(Pixels(canvas), std::vector<int>(16 * 12, 200));
    EXPECT_EQ(SmkLayerScaleX(canvas), c.fx);
    EXPECT_EQ(SmkLayerScaleY(canvas), c.fy);
  }
  // Nothing left after clipping: the destination is not cleared either.
  SmkLayer* canvas = Canvas(16, 12, 200);
  SmkLayerDrawScaled(canvas, Sprite(), 40, 0, 0, 1, 0.5f, 0.5f);
  EXPECT_EQ(Pixels(canvas), std::vector<int>(16 * 12, 200));
}

// The mosaic's arithmetic: d x d blocks of the clipped part, each one source pixel: column
// block left + d / 2 (at most the last column), row top + d / 2 for the first block row and
// s - 1 + d / 2 (or s - 1 past the part) for a block row starting at s.
std::vector<int> Mosaic(int w, int h, int d, int x, int y) {
  std::vector<int> out(static_cast<std::size_t>(w) * h, 200);
  const int l = std::max(x, 0), t = std::max(y, 0), r = std::min(x + 7, w - 1), b = std::min(y + 7, h - 1);
  if (r <= l || b <= t) return out;
  const int L = l - x, T = t - y, R = r - x, B = b - y;  // source coordinates
  for (int sy = T; sy <= B; ++sy) {
    const int s = T + (sy - T) / d * d;
    int row = s == T ? s + d / 2 : s - 1 + d / 2;
    if (row > B) row = s == T ? B : s - 1;
    for (int sx = L; sx <= R; ++sx) {
      const int c = L + (sx - L) / d * d;
      out[static_cast<std::size_t>(sy + y) * w + sx + x] = Src(std::min(c + d / 2, R), row);
    }
  }
  return out;
}

TEST_F(EffectsTest, MosaicTable) {
  const struct {
    int d, anchor, x, y;
  } cases[] = {{3, 0, 2, 2}, {4, 0, 0, 0}, {5, 0, 4, 3}, {6, 0, 1, 1}, {1, 0, 3, 2}, {2, 0, -3, -1}, {3, 1, 12, 11}, {8, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << " at " << c.x << "," << c.y);
    SmkLayer* canvas = Canvas(16, 12, 200);
    SmkLayerMosaic(canvas, Sprite("sprite.smk", 1), c.x, c.y, c.anchor, c.d);
    const int ox = c.anchor ? c.x - 4 : c.x, oy = c.anchor ? c.y - 7 : c.y;
    EXPECT_EQ(Pixels(canvas), Mosaic(16, 12, c.d, ox, oy));
  }
  // Blocks of 3 written out: samples from columns 1, 4, 7 and rows 1, 3, 6.
  SmkLayer* canvas = Canvas(8, 8, 200);
  SmkLayerMosaic(canvas, Sprite("sprite.smk", 1), 0, 0, 0, 3);
  const int cols[] = {1, 1, 1, 4, 4, 4, 7, 7}, rows[] = {1, 1, 1, 3, 3, 3, 6, 6};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Px(canvas, x, y), Src(cols[x], rows[y])) << x << "," << y;
}

TEST_F(EffectsTest, ZoomTable) {
  // Twice as large over the whole sprite at (4, 2): the window starts at column and row 2;
  // columns step by half a pixel, rows follow (0.5 + k) / 2 + 0.5.
  SmkLayer* canvas = Canvas(16, 12, 200);
  SmkLayer* sprite = Sprite("sprite.smk", 1);
  SmkLayerZoom(canvas, sprite, 4, 2, 0, 0, 8, 8, 2.0f, 2.0f);
  const int cols[] = {2, 2, 3, 3, 4, 4, 5, 5}, rows[] = {2, 3, 3, 4, 4, 5, 5, 6};
  std::vector<int> expect(16 * 12, 200);
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 8; ++i)
      if (int v = Src(cols[i], rows[k])) expect[static_cast<std::size_t>(2 + k) * 16 + 4 + i] = v;
  EXPECT_EQ(Pixels(canvas), expect);

  // Factor 1: a transparent copy of the rectangle; cut to the source and to the destination.
  const struct {
    int dx, dy, sx, sy, w, h;
    int ox, oy, l, t, r, b;  // where the copy lands and the source part that lands
  } copies[] = {{1, 1, 2, 1, 4, 5, 1, 1, 2, 1, 5, 5}, {10, 8, 0, 0, 8, 8, 10, 8, 0, 0, 5, 3}, {0, 0, -2, 0, 5, 8, 2, 0, 0, 0, 2, 7}};
  for (const auto& c : copies) {
    SmkLayer* cv = Canvas(16, 12, 200);
    SmkLayerZoom(cv, sprite, c.dx, c.dy, c.sx, c.sy, c.w, c.h, 1.0f, 1.0f);
    std::vector<int> want(16 * 12, 200);
    for (int y = c.t; y <= c.b; ++y)
      for (int x = c.l; x <= c.r; ++x)
        if (int v = Src(x, y)) want[static_cast<std::size_t>(c.oy + y - c.t) * 16 + c.ox + x - c.l] = v;
    EXPECT_EQ(Pixels(cv), want) << c.dx << "," << c.dy;
  }
  // A zero factor does nothing; a shrinking zoom stays inside the source.
  SmkLayer* cv = Canvas(16, 12, 200);
  SmkLayerZoom(cv, sprite, 0, 0, 0, 0, 8, 8, 0.0f, 2.0f);
  EXPECT_EQ(Pixels(cv), std::vector<int>(16 * 12, 200));
  SmkLayerZoom(cv, sprite, 0, 0, 0, 0, 8, 8, 0.5f, 0.5f);
}

TEST_F(EffectsTest, MaskedCopyTakesSourcePixelsWhereTheMaskIsNotTheColour) {
  spriteclips::Pixels maskPx = spriteclips::Make(8, 8, [](int x, int y) { return (x + 2 * y) % 4 == 0 ? 9 : 3; });
  ASSERT_TRUE(spriteclips::Write(inst_.path("mask.smk"), 8, 8, {maskPx}));
  SmkLayer* mask = Sprite("mask.smk", 1);
  for (int anchor : {static_cast<int>(ANCHOR_TOPLEFT), static_cast<int>(ANCHOR_BOTTOMCENTRE), 2}) {
    SmkLayer* canvas = Canvas(16, 12, 200);
    SmkLayerDrawMasked(canvas, Sprite("sprite.smk", 1), mask, 7, 9, anchor, 9);
    const int ox = anchor == ANCHOR_BOTTOMCENTRE ? 3 : 7, oy = anchor == ANCHOR_BOTTOMCENTRE ? 2 : 9;
    std::vector<int> want(16 * 12, 200);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (ox + x < 16 && oy + y < 12 && maskPx[static_cast<std::size_t>(y) * 8 + x] != 9)
          want[static_cast<std::size_t>(oy + y) * 16 + ox + x] = Src(x, y);  // index 0 included
    EXPECT_EQ(Pixels(canvas), want) << anchor;
  }
}

TEST_F(EffectsTest, RemapTableRunsOnceWhenItsFlagIsClear) {
  // A: 1 2 3 4 in every row; B: the same on the left half, + 10 on the right.
  ASSERT_TRUE(spriteclips::Write(inst_.path("a.smk"), 8, 8, {spriteclips::Make(8, 8, [](int x, int) { return x % 4 + 1; })}));
  ASSERT_TRUE(spriteclips::Write(inst_.path("b.smk"), 8, 8,
                                 {spriteclips::Make(8, 8, [](int x, int y) { return x < 4 ? x % 4 + 1 : x % 4 + 11 + (y == 7); })}));
  unsigned char table[256];
  std::memset(table, 0xAB, sizeof table);
  ASSERT_EQ(g_bRemapOnce, 1);  // as the engine starts: nothing happens
  BuildRemapTable("a.smk", 1, "b.smk", 1, table);
  EXPECT_EQ(table[0], 0xAB);
  g_bRemapOnce = 0;
  BuildRemapTable("a.smk", 1, "b.smk", 1, table);
  EXPECT_EQ(g_bRemapOnce, 1);
  // Where they differ B wins, the last differing pixel (row 7) last.
  EXPECT_EQ(table[0], 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(table[i], i + 11) << i;
  for (int i = 5; i < 256; ++i) EXPECT_EQ(table[i], 0) << i;
  // Files that do not open leave the table cleared.
  g_bRemapOnce = 0;
  BuildRemapTable("a.smk", 1, "none.smk", 1, table);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], 0);
  g_bRemapOnce = 1;
}

TEST_F(EffectsTest, FrameTableIsTheFirst256PixelsOfAFrame) {
  std::vector<spriteclips::Pixels> frames = {spriteclips::Make(16, 20, [](int x, int y) { return (x + 16 * y) % 256; }),
                                             spriteclips::Make(16, 20, [](int x, int y) { return 255 - (x + 16 * y) % 256; })};
  ASSERT_TRUE(spriteclips::Write(inst_.path("table.smk"), 16, 20, frames));
  unsigned char table[256];
  ReadFrameTable("table.smk", 1, table);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], i);
  ReadFrameTable("table.smk", 0, table);  // the last frame
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], 255 - i);
  ReadFrameTable("sprite.smk", 3, table);  // fewer than 256 pixels: the rest 0
  for (int i = 0; i < 64; ++i) ASSERT_EQ(table[i], PatternValue(2, i % 8, i / 8));
  for (int i = 64; i < 256; ++i) ASSERT_EQ(table[i], 0);
  ReadFrameTable("none.smk", 1, table);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], 0);
}

TEST(PaletteFade, StepArithmeticTable) {
  // Components 200, 10, 128 toward and back from 0x00FF4010 (red 16, green 64, blue 255) in 3 steps.
  RGBQUAD saved[256] = {};
  saved[5] = RGBQUAD{128, 10, 200, 0};
  const COLORREF colour = 0x00FF4010;
  const struct {
    bool to;
    int i;
    int r, g, b;
  } cases[] = {
      {true, 1, 200 - (200 - 16) * 1 / 3, 10 - (10 - 64) * 1 / 3, 128 - (128 - 255) * 1 / 3},
      {true, 2, 200 - (200 - 16) * 2 / 3, 10 - (10 - 64) * 2 / 3, 128 - (128 - 255) * 2 / 3},
      {true, 3, 16, 64, 255},
      {false, 1, 16 - (16 - 200) * 1 / 3, 64 - (64 - 10) * 1 / 3, 255 - (255 - 128) * 1 / 3},
      {false, 2, 16 - (16 - 200) * 2 / 3, 64 - (64 - 10) * 2 / 3, 255 - (255 - 128) * 2 / 3},
      {false, 3, 200, 10, 128},
  };
  for (const auto& c : cases) {
    RGBQUAD out[256] = {};
    PaletteFadeStep(saved, out, 0, 256, c.i, 3, colour, c.to);
    EXPECT_EQ(out[5].rgbRed, c.r) << c.to << " " << c.i;
    EXPECT_EQ(out[5].rgbGreen, c.g) << c.to << " " << c.i;
    EXPECT_EQ(out[5].rgbBlue, c.b) << c.to << " " << c.i;
  }
  // Written out, truncating toward zero: 200 toward 16 in 3 steps is 139, 78, 16; 16 back
  // toward 200 is 77, 138, 200.
  RGBQUAD out[256] = {};
  PaletteFadeStep(saved, out, 0, 256, 1, 3, colour, true);
  EXPECT_EQ(out[5].rgbRed, 139);
  PaletteFadeStep(saved, out, 0, 256, 2, 3, colour, false);
  EXPECT_EQ(out[5].rgbRed, 138);
  // Only the range [first, end) changes.
  RGBQUAD range[256] = {};
  PaletteFadeStep(saved, range, 6, 256, 3, 3, colour, true);
  EXPECT_EQ(range[5].rgbRed, 0);
  EXPECT_EQ(range[6].rgbRed, 16);
}

TEST_F(EffectsTest, FadesEndAtTheColourAndBackPresentingEachStep) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SaverLayerFade";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "SaverLayerFade", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  WinProcessQtEvents();
  g_hEngineDC = GetDC(hwnd);
  SmkLayer* canvas = Canvas(8, 8, 0);
  SmkLayerDraw(canvas, Sprite("sprite.smk", 1), 0, 0, ANCHOR_TOPLEFT, 0);
  RGBQUAD saved[256];
  std::memcpy(saved, canvas->buffer->Palette, sizeof saved);
  auto shown = [&](int x, int y) { return WinGrabWindow(hwnd).pixel(x, y) & 0xFFFFFF; };
  PaletteFadeTo(canvas, 4, 1, 0x00336699);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(canvas->buffer->Palette[i].rgbRed, 0x99);
    ASSERT_EQ(canvas->buffer->Palette[i].rgbBlue, 0x33);
  }
  EXPECT_EQ(shown(1, 0), 0x996633u);
  EXPECT_EQ(shown(7, 7), 0x996633u);
  // Fading from the colour starts from the palette the buffer holds and ends back at it.
  SmackBufferNewPalette(canvas->buffer, saved, SMACKPAL_RGBQUAD);
  PaletteFadeFrom(canvas, 4, 1, 0x00336699);
  EXPECT_EQ(std::memcmp(canvas->buffer->Palette, saved, sizeof saved), 0);
  const RGBQUAD& q = saved[Px(canvas, 1, 0)];
  EXPECT_EQ(shown(1, 0), static_cast<QRgb>(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) & 0xFFFFFF));
  // The buffer's range only; a direct buffer is not presented.
  SmackBufferNewPalette(canvas->buffer, saved, SMACKPAL_RGBQUAD);
  canvas->buffer->StartPalColor = 16;
  canvas->buffer->EndPalColor = 32;
  PaletteFadeTo(canvas, 2, 0, 0x00FFFFFF);
  EXPECT_EQ(canvas->buffer->Palette[15].rgbRed, saved[15].rgbRed);
  EXPECT_EQ(canvas->buffer->Palette[16].rgbRed, 255);
  EXPECT_EQ(canvas->buffer->Palette[31].rgbGreen, 255);
  EXPECT_EQ(canvas->buffer->Palette[32].rgbRed, saved[32].rgbRed);
  SmkLayerClear(canvas, 20);
  canvas->buffer->BlitType = static_cast<int>(SMACKBLIT_DIRECT);
  const QRgb before = shown(2, 2);
  PaletteFadeFrom(canvas, 2, 0, 0x00FFFFFF);
  EXPECT_EQ(shown(2, 2), before);
  canvas->buffer->BlitType = static_cast<int>(SMACKBLIT_DIBSECTION);
  SmkLayer closed{};
  PaletteFadeTo(&closed, 3, 0, 0);  // no buffer: nothing
  ReleaseDC(hwnd, g_hEngineDC);
  g_hEngineDC = nullptr;
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace layertest
