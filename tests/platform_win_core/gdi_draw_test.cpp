// Drawing: memory DCs and bitmaps, raster operations, 8-bit DIBs through their palette, mapping
// modes, objects and their selection, fonts and text, regions, bitmap files.
#include <QFile>
#include <QPainter>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// Exercises the GDI layer by drawing into memory DCs, windows or a painter's page and reading
// pixels, metrics or object data back. Memory hands out a DC with its own white bitmap and records
// both; TearDown deletes the recorded DCs before the bitmaps, because a bitmap still selected in a
// DC cannot be deleted. Objects a test creates itself are that test's to deselect and delete.
// MakeDib8 supplies 8-bit pictures with a known palette, WriteBmp supplies files for the loading
// tests, and Count tallies pixels of one colour where exact glyph shapes are not fixed.
class GdiTest : public QtFixture {
 protected:
  // A memory DC with a w x h colour bitmap selected, filled white.
  HDC Memory(int w, int h, HBITMAP* out = nullptr) {
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with it would be monochrome too.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, bm);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The caller gets the handle for use only; the fixture still owns the bitmap and deletes it in
    // TearDown.
    if (out) *out = bm;
    bitmaps.push_back(bm);
    dcs.push_back(dc);
    return dc;
  }
  void TearDown() override {
    for (HDC d : dcs) DeleteDC(d);
    for (HBITMAP b : bitmaps) DeleteObject(b);
    QtFixture::TearDown();
  }
  std::vector<HDC> dcs;
  std::vector<HBITMAP> bitmaps;
};

// The colour table follows the header directly, as in a BITMAPINFO with 256 colours, which is what
// lets the tests cast a pointer to this struct.
struct Dib8 {
  BITMAPINFOHEADER h;
  RGBQUAD colors[256];
};

// A negative h makes the picture top-down. The size and colour-count fields stay 0, which for an
// uncompressed 8-bit DIB means a computed size and a full table of 256 entries.
Dib8 MakeDib8(int w, int h) {
  Dib8 d{};
  d.h.biSize = sizeof(BITMAPINFOHEADER);
  d.h.biWidth = w;
  d.h.biHeight = h;
  d.h.biPlanes = 1;
  d.h.biBitCount = 8;
  d.h.biCompression = BI_RGB;
  // RGBQUAD lists blue, green, red. Entry 200 is therefore blue 200, green 55 and red 1400 % 256 =
  // 120, a colour that shows up any swap of channels.
  for (int i = 0; i < 256; ++i) d.colors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
  d.colors[1] = RGBQUAD{0, 0, 255, 0};  // red
  d.colors[2] = RGBQUAD{0, 255, 0, 0};  // green
  d.colors[3] = RGBQUAD{255, 0, 0, 0};  // blue
  return d;
}

TEST_F(GdiTest, EightBitDibShowsThePaletteColoursInAWindow) {
  RegisterLoggingClass("DibWnd", 0, HBRUSH(GetStockObject(BLACK_BRUSH)));
  HWND h = CreateWindowExA(0, "DibWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 32, nullptr, nullptr, nullptr, nullptr);
  PumpFor(10);
  const int W = 8, H = 4;  // rows are 8 bytes: no padding
  // Both storage orders go through both calls, and the picture on screen must be the same each
  // time.
  struct Case {
    bool topDown;
    bool viaStretch;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    Dib8 info = MakeDib8(W, c.topDown ? -H : H);
    std::vector<BYTE> bits(W * H);
    // Picture row 0 red, row 1 green, rows 2 and 3 blue; column 7 is index 200.
    for (int py = 0; py < H; ++py) {
      // A bottom-up DIB stores its last row first: with H = 4, picture row 0 goes to storage row
      // 3.
      int storage = c.topDown ? py : H - 1 - py;
      for (int x = 0; x < W; ++x) bits[size_t(storage * W + x)] = BYTE(x == 7 ? 200 : (py < 2 ? py + 1 : 3));
    }
    HDC dc = GetDC(h);
    int lines = c.viaStretch ? StretchDIBits(dc, 4, 2, W, H, 0, 0, W, H, bits.data(),
                                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY)
                             : SetDIBitsToDevice(dc, 4, 2, W, H, 0, 0, 0, H, bits.data(),
                                                 reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    EXPECT_EQ(lines, H);
    ReleaseDC(h, dc);
    QImage img = Grab(h);
    SavePng(img, c.topDown ? "dib_topdown" : "dib_bottomup");
    // The picture is placed at (4, 2), so window pixel (6, 3) is picture pixel (2, 1), (5, 5) is
    // (1, 3), and (11, 2) is (7, 0), which holds index 200.
    EXPECT_EQ(PixelAt(img, 4, 2), RGB(255, 0, 0)) << c.topDown << c.viaStretch;
    EXPECT_EQ(PixelAt(img, 6, 3), RGB(0, 255, 0)) << c.topDown << c.viaStretch;
    EXPECT_EQ(PixelAt(img, 5, 5), RGB(0, 0, 255)) << c.topDown << c.viaStretch;
    EXPECT_EQ(PixelAt(img, 11, 2), RGB(200 * 7 % 256, 55, 200)) << c.topDown << c.viaStretch;
    // One pixel left and one right of the 8-pixel-wide picture: the class's black background must
    // still be there.
    EXPECT_EQ(PixelAt(img, 3, 2), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(img, 12, 2), RGB(0, 0, 0));
  }
}

TEST_F(GdiTest, StretchedAndClippedDibs) {
  HDC dc = Memory(40, 40);
  Dib8 info = MakeDib8(4, -2);
  // Two rows of four pixels: red red green green on top, then all blue. Four bytes a row need no
  // padding.
  BYTE bits[8] = {1, 1, 2, 2, 3, 3, 3, 3};
  // Doubled in both directions.
  StretchDIBits(dc, 0, 0, 8, 4, 0, 0, 4, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  // Each source pixel covers a 2 x 2 block, so x 3 comes from source column 1 (red), x 4 from
  // column 2 (green), and (7, 3) from (3, 1).
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 7, 3), RGB(0, 0, 255));
  // A clip rectangle keeps the rest untouched.
  IntersectClipRect(dc, 20, 20, 22, 22);
  // The picture is four pixels wide but only two columns are inside the clip; unclipped, (22, 20)
  // would turn green.
  SetDIBitsToDevice(dc, 20, 20, 4, 2, 0, 0, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 0, 0));
  // The clip is removed first because GetPixel gives no colour for a point outside the clip
  // region.
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 22, 20), RGB(255, 255, 255));
}

TEST_F(GdiTest, DibSectionBitsAreThePixels) {
  Dib8 info = MakeDib8(4, 4);
  void* bits = nullptr;
  HBITMAP sect = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(sect && bits);
  auto* p = static_cast<BYTE*>(bits);
  // Sixteen bytes are the whole 4 x 4 picture, all set to index 3, blue.
  std::memset(p, 3, 16);
  p[0] = 1;  // storage row 0 is the picture's bottom row
  HDC src = CreateCompatibleDC(nullptr);
  SelectObject(src, sect);
  HDC dst = Memory(4, 4);
  BitBlt(dst, 0, 0, 4, 4, src, 0, 0, SRCCOPY);
  // The byte at storage offset 0 is seen at the bottom left, (0, 3), because the header's positive
  // height makes the section bottom-up.
  EXPECT_EQ(GetPixel(dst, 0, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dst, 0, 0), RGB(0, 0, 255));
  BITMAP bm;
  ASSERT_EQ(GetObjectA(sect, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 4);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  EXPECT_EQ(bm.bmBits, bits);
  // A new colour table changes what the same bits show.
  RGBQUAD white{255, 255, 255, 0};
  // The table is changed through the DC, so it applies to the section selected there. The return
  // value is the number of entries set.
  EXPECT_EQ(SetDIBColorTable(src, 3, 1, &white), 1u);
  BitBlt(dst, 0, 0, 4, 4, src, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(dst, 0, 0), RGB(255, 255, 255));
  // The DC goes first so that the section is no longer selected when it is deleted.
  DeleteDC(src);
  DeleteObject(sect);
}

TEST_F(GdiTest, RasterOperations) {
  // Each wanted value is the operation applied per channel: for SRCAND, FF & F0 = F0, 0F & FF = 0F
  // and 33 & 55 = 11. BLACKNESS, WHITENESS and DSTINVERT take no account of the source colour.
  struct Case {
    DWORD rop;
    COLORREF dst, src, want;
  } cases[] = {
      {SRCCOPY, RGB(10, 20, 30), RGB(0xF0, 0x0F, 0x55), RGB(0xF0, 0x0F, 0x55)},
      {SRCAND, RGB(0xFF, 0x0F, 0x33), RGB(0xF0, 0xFF, 0x55), RGB(0xF0, 0x0F, 0x11)},
      {SRCPAINT, RGB(0x0F, 0x00, 0x30), RGB(0xF0, 0x01, 0x03), RGB(0xFF, 0x01, 0x33)},
      {SRCINVERT, RGB(0xFF, 0x0F, 0x33), RGB(0xF0, 0xFF, 0x55), RGB(0x0F, 0xF0, 0x66)},
      {NOTSRCCOPY, RGB(1, 2, 3), RGB(0xF0, 0x0F, 0x55), RGB(0x0F, 0xF0, 0xAA)},
      {BLACKNESS, RGB(1, 2, 3), RGB(9, 9, 9), RGB(0, 0, 0)},
      {WHITENESS, RGB(1, 2, 3), RGB(9, 9, 9), RGB(255, 255, 255)},
      {DSTINVERT, RGB(0xF0, 0x0F, 0x55), RGB(9, 9, 9), RGB(0x0F, 0xF0, 0xAA)},
  };
  for (const Case& c : cases) {
    // New white DCs for each case keep one operation's result out of the next; they stay alive
    // until TearDown.
    HDC d = Memory(4, 4), s = Memory(4, 4);
    SetPixel(d, 1, 1, c.dst);
    SetPixel(s, 1, 1, c.src);
    EXPECT_TRUE(BitBlt(d, 0, 0, 4, 4, s, 0, 0, c.rop));
    EXPECT_EQ(GetPixel(d, 1, 1), c.want) << std::hex << c.rop;
  }
  HDC d = Memory(4, 4);
  HBRUSH b = CreateSolidBrush(RGB(7, 8, 9));
  SelectObject(d, b);
  // PATCOPY paints with the brush selected in the DC. The area is 2 x 2, so (1, 1) is its last
  // pixel and (2, 2) stays white.
  PatBlt(d, 0, 0, 2, 2, PATCOPY);
  EXPECT_EQ(GetPixel(d, 1, 1), RGB(7, 8, 9));
  EXPECT_EQ(GetPixel(d, 2, 2), RGB(255, 255, 255));
  // A selected brush cannot be deleted, so a stock brush takes its place first.
  SelectObject(d, GetStockObject(WHITE_BRUSH));
  DeleteObject(b);
}

TEST_F(GdiTest, StretchBltAndTransparentBlt) {
  HDC s = Memory(2, 2), d = Memory(8, 8);
  SetPixel(s, 0, 0, RGB(255, 0, 255));
  SetPixel(s, 1, 0, RGB(1, 1, 1));
  // In this mode pixels are repeated or dropped, not averaged, so the enlarged picture keeps exact
  // colours to compare.
  SetStretchBltMode(d, COLORONCOLOR);
  StretchBlt(d, 0, 0, 8, 8, s, 0, 0, 2, 2, SRCCOPY);
  // The scale is 4, so source column 0 fills x 0 to 3 and column 1 fills x 4 to 7; the two checks
  // sit on either side of that edge.
  EXPECT_EQ(GetPixel(d, 3, 3), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(d, 4, 3), RGB(1, 1, 1));
  RECT all{0, 0, 8, 8};
  HBRUSH grey = CreateSolidBrush(RGB(50, 50, 50));
  FillRect(d, &all, grey);
  DeleteObject(grey);
  // The last argument is the source colour to leave out: the magenta block lets the grey through
  // and the near-black one replaces it.
  TransparentBlt(d, 0, 0, 8, 8, s, 0, 0, 2, 2, RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(d, 1, 1), RGB(50, 50, 50));
  EXPECT_EQ(GetPixel(d, 5, 1), RGB(1, 1, 1));
}

TEST_F(GdiTest, MonochromeMasks) {
  // Colour to mono: the background colour becomes white, the rest black; and back again the
  // text and background colours are used.
  HDC colour = Memory(2, 1);
  SetPixel(colour, 0, 0, RGB(255, 0, 255));
  SetPixel(colour, 1, 0, RGB(10, 20, 30));
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP mbm = CreateBitmap(2, 1, 1, 1, nullptr);
  SelectObject(mono, mbm);
  // The background colour that decides the conversion is that of the colour source DC, not of the
  // monochrome target.
  SetBkColor(colour, RGB(255, 0, 255));
  BitBlt(mono, 0, 0, 2, 1, colour, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
  HDC out = Memory(2, 1);
  // For the way back it is the target's colours that count: the white mask pixel takes the
  // background (4, 5, 6), the black one the text colour (1, 2, 3).
  SetTextColor(out, RGB(1, 2, 3));
  SetBkColor(out, RGB(4, 5, 6));
  BitBlt(out, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(out, 0, 0), RGB(4, 5, 6));
  EXPECT_EQ(GetPixel(out, 1, 0), RGB(1, 2, 3));
  BITMAP bm;
  GetObjectA(mbm, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // A bitmap compatible with a memory DC follows the bitmap selected in it; a fresh memory
  // DC holds a monochrome one, as on the platform.
  HBITMAP again = CreateCompatibleBitmap(out, 3, 3);
  GetObjectA(again, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  DeleteObject(again);
  HDC fresh = CreateCompatibleDC(nullptr);
  again = CreateCompatibleBitmap(fresh, 3, 3);
  GetObjectA(again, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(again);
  DeleteDC(fresh);
  // The DC is deleted before its bitmap, since neither the DC nor the bitmap is tracked by the
  // fixture.
  DeleteDC(mono);
  DeleteObject(mbm);
}

TEST_F(GdiTest, LowEnglishMapsHundredthsOfAnInchWithYUp) {
  HDC dc = Memory(200, 200);
  // SetMapMode returns the mode it replaces, which also shows that a new DC starts in MM_TEXT.
  EXPECT_EQ(SetMapMode(dc, MM_LOENGLISH), MM_TEXT);
  EXPECT_EQ(GetMapMode(dc), MM_LOENGLISH);
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  EXPECT_EQ(dpi, 96);
  struct Case {
    POINT lp, dp;
  } cases[] = {{{0, 0}, {0, 0}}, {{100, -100}, {96, 96}}, {{50, -25}, {48, 24}}, {{100, 100}, {96, -96}}};
  for (const Case& c : cases) {
    POINT p = c.lp;
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, c.dp.x) << c.lp.x << "," << c.lp.y;
    EXPECT_EQ(p.y, c.dp.y) << c.lp.x << "," << c.lp.y;
    DPtoLP(dc, &p, 1);
    // One unit of slack for the way back, because a pixel is a little larger than a logical unit
    // and rounding can lose a fraction.
    EXPECT_NEAR(p.x, c.lp.x, 1);
    EXPECT_NEAR(p.y, c.lp.y, 1);
  }
  // A fill of (0,0)-(100,-100) covers the device's first 96 pixels each way.
  RECT r{0, 0, 100, -100};
  FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  // Back to MM_TEXT so that the coordinates given to GetPixel are device pixels.
  SetMapMode(dc, MM_TEXT);
  EXPECT_EQ(GetPixel(dc, 95, 95), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 96, 96), RGB(255, 255, 255));
  // Origins: the viewport origin is in device units, the window origin in logical ones.
  SetMapMode(dc, MM_LOENGLISH);
  SetViewportOrgEx(dc, 10, 20, nullptr);
  POINT p{100, -100};
  LPtoDP(dc, &p, 1);
  // The viewport origin is added after scaling: 96 + 10 = 106 and 96 + 20 = 116.
  EXPECT_EQ(p.x, 106);
  EXPECT_EQ(p.y, 116);
  SetWindowOrgEx(dc, 100, 0, nullptr);
  p = POINT{100, 0};
  LPtoDP(dc, &p, 1);
  // Logical x 100 is now the window origin, so it lands exactly on the viewport origin, 10.
  EXPECT_EQ(p.x, 10);
  OffsetViewportOrgEx(dc, 5, 5, nullptr);
  POINT vo;
  GetViewportOrgEx(dc, &vo);
  // The offset is added to the origin already set, 10 + 5, and does not replace it.
  EXPECT_EQ(vo.x, 15);
}

TEST_F(GdiTest, AnisotropicAndIsotropicExtents) {
  HDC dc = Memory(100, 100);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1000, 1000, nullptr);
  SetViewportExtEx(dc, 100, 50, nullptr);
  POINT p{500, 500};
  LPtoDP(dc, &p, 1);
  // Each axis has its own scale here: 500 * 100 / 1000 = 50 across and 500 * 50 / 1000 = 25 down.
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 25);
  SetMapMode(dc, MM_ISOTROPIC);
  // The window extent is set before the viewport extent, because in the isotropic mode it is the
  // viewport extent that is adjusted to fit the window's proportions.
  SetWindowExtEx(dc, 1000, 1000, nullptr);
  SetViewportExtEx(dc, 100, 50, nullptr);
  SIZE ve;
  GetViewportExtEx(dc, &ve);
  EXPECT_EQ(ve.cx, 50);  // the smaller scale wins both ways
  EXPECT_EQ(ve.cy, 50);
  // Extents are fixed outside those two modes.
  SetMapMode(dc, MM_TEXT);
  SetWindowExtEx(dc, 7, 7, nullptr);
  SIZE we;
  GetWindowExtEx(dc, &we);
  // The call above had no effect: MM_TEXT keeps its extent of 1, not the 7 that was asked for.
  EXPECT_EQ(we.cx, 1);
}

TEST_F(GdiTest, SaveAndRestoreDC) {
  HDC dc = Memory(10, 10);
  SetTextColor(dc, RGB(1, 1, 1));
  // SaveDC returns the level it saved, and RestoreDC accepts that number or a negative one counted
  // back from the newest. Here the levels hold colour 1 in MM_TEXT and colour 2 in MM_LOENGLISH.
  int s1 = SaveDC(dc);
  SetTextColor(dc, RGB(2, 2, 2));
  SetMapMode(dc, MM_LOENGLISH);
  int s2 = SaveDC(dc);
  SetTextColor(dc, RGB(3, 3, 3));
  EXPECT_EQ(s2, s1 + 1);
  // -1 takes off the newest level, s2, and brings back colour 2.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
  EXPECT_TRUE(RestoreDC(dc, s1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  // Restoring s1 used that level up and dropped any above it, so s2 no longer names a saved state.
  EXPECT_FALSE(RestoreDC(dc, s2));
}

TEST_F(GdiTest, SelectionAndDeletionRules) {
  HDC dc = Memory(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  // Selecting returns the object replaced, which for a new DC is the stock black pen. It is kept
  // so that it can be put back before the deletion.
  HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), HGDIOBJ(pen));
  EXPECT_FALSE(DeleteObject(pen));  // still selected
  EXPECT_EQ(SelectObject(dc, old), HGDIOBJ(pen));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));  // gone
  // A deleted handle is refused, and null is returned in place of a previous object.
  EXPECT_EQ(SelectObject(dc, pen), nullptr);
  // Stock objects survive deletion.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
  struct Stock {
    int index;
    int type;
  } stock[] = {{WHITE_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH}, {HOLLOW_BRUSH, OBJ_BRUSH},
               {GRAY_BRUSH, OBJ_BRUSH},  {LTGRAY_BRUSH, OBJ_BRUSH}, {WHITE_PEN, OBJ_PEN},   {BLACK_PEN, OBJ_PEN},
               {NULL_PEN, OBJ_PEN},      {DEFAULT_GUI_FONT, OBJ_FONT}, {SYSTEM_FONT, OBJ_FONT}, {ANSI_VAR_FONT, OBJ_FONT}};
  for (const Stock& s : stock) EXPECT_EQ(GetObjectType(GetStockObject(s.index)), s.type) << s.index;
  // A bitmap lives in one memory DC at a time.
  HBITMAP bm;
  Memory(5, 5, &bm);
  HDC other = CreateCompatibleDC(nullptr);
  // The bitmap is still selected in the DC that Memory made, so a second DC is refused it.
  EXPECT_EQ(SelectObject(other, bm), nullptr);
  DeleteDC(other);
  // Brushes, by kind.
  LOGBRUSH lb{BS_SOLID, RGB(9, 9, 9), 0};
  HBRUSH b = CreateBrushIndirect(&lb);
  LOGBRUSH back;
  // GetObject returns the number of bytes written, here the whole LOGBRUSH.
  EXPECT_EQ(GetObjectA(b, sizeof back, &back), int(sizeof back));
  EXPECT_EQ(back.lbColor, RGB(9, 9, 9));
  DeleteObject(b);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), OBJ_BRUSH);
  // Deleting a system colour brush reports success but leaves the brush usable, as with the stock
  // objects above.
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
  EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), OBJ_BRUSH);
}

TEST_F(GdiTest, FacesMapToLiberation) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},          {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"},    {"MS Sans Serif", "Liberation Sans"},
               {"arial", "Liberation Sans"},          {"", "Liberation Sans"}};
  for (const Case& c : cases) {
    HFONT f = CreateFontA(-20, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
    QFont q = WinQFont(f);
    // QFont only repeats the family asked for, while QFontInfo tells which font was found. The
    // second check therefore fails on a machine without the Liberation fonts.
    EXPECT_EQ(q.family(), QString(c.family)) << c.face;
    EXPECT_EQ(QFontInfo(q).family(), QString(c.family)) << c.face;
    // The negative height in CreateFontA gives the character height without internal leading,
    // which corresponds to the pixel size.
    EXPECT_EQ(q.pixelSize(), 20);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    DeleteObject(f);
  }
}

TEST_F(GdiTest, TextMetricsAndExtents) {
  HDC dc = Memory(300, 100);
  HFONT f = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, f);
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 22);  // the cell holds the 20-pixel characters and their leading
  EXPECT_LE(tm.tmHeight, 24);
  EXPECT_GT(tm.tmAveCharWidth, 5);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  // Internal leading is what the cell has beyond the character height, and that height is 20 for
  // this font.
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 20);
  SIZE one, two;
  GetTextExtentPoint32A(dc, "W", 1, &one);
  GetTextExtentPoint32A(dc, "WW", 2, &two);
  EXPECT_EQ(one.cy, tm.tmHeight);
  // Two letters may differ from twice one letter by a pixel of rounding.
  EXPECT_NEAR(two.cx, 2 * one.cx, 1);
  // A positive height is the cell height.
  HFONT cell = CreateFontA(30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, cell);
  GetTextMetricsA(dc, &tm);
  EXPECT_NEAR(tm.tmHeight, 30, 1);
  // In low-English units the same font measures in hundredths of an inch.
  HFONT big = CreateFontA(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, big);
  SetMapMode(dc, MM_LOENGLISH);
  GetTextMetricsA(dc, &tm);
  // 100 units are one inch of character height. The cell is larger by the same share as above,
  // where 20 pixels gave 22 to 24, hence about 112.
  EXPECT_NEAR(tm.tmHeight, 112, 4);
  SetMapMode(dc, MM_TEXT);
  // The original font goes back into the DC first, so that none of the three is selected when
  // deleted.
  SelectObject(dc, old);
  DeleteObject(f);
  DeleteObject(cell);
  DeleteObject(big);
}

// The right and bottom limits are exclusive. Only exact matches count, so edge pixels blended by
// antialiasing are missed; several callers ask for non-antialiased text for that reason.
static int Count(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (GetPixel(dc, x, y) == c) ++n;
  return n;
}

TEST_F(GdiTest, TextOutDrawsInTheTextColourWithAlignment) {
  HDC dc = Memory(200, 60);
  HFONT f = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, NONANTIALIASED_QUALITY, 0, 0, 0, "Arial");
  SelectObject(dc, f);
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 10, "Hi", 2);
  SIZE sz;
  GetTextExtentPoint32A(dc, "Hi", 2, &sz);
  // A low minimum is used because the number of pixels depends on the glyph shapes; the empty
  // strip checked next pins the position.
  EXPECT_GT(Count(dc, 10, 10, 10 + sz.cx, 10 + sz.cy, RGB(255, 0, 0)), 20);
  EXPECT_EQ(Count(dc, 0, 0, 9, 60, RGB(255, 0, 0)), 0);
  // Right-aligned text ends at x.
  SetTextAlign(dc, TA_RIGHT | TA_TOP);
  // Blue keeps this text apart from the red text already in the bitmap, so the two counts cannot
  // mix.
  SetTextColor(dc, RGB(0, 0, 255));
  TextOutA(dc, 190, 10, "Hi", 2);
  EXPECT_GT(Count(dc, 190 - sz.cx, 10, 190, 10 + sz.cy, RGB(0, 0, 255)), 20);
  EXPECT_EQ(Count(dc, 191, 0, 200, 60, RGB(0, 0, 255)), 0);
  // Opaque mode fills the cell.
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 255, 0));
  TextOutA(dc, 100, 30, "i", 1);
  // The corner of the cell is not part of the letter, so it shows the background fill.
  EXPECT_EQ(GetPixel(dc, 100, 30), RGB(0, 255, 0));
  // A stock font takes its place so that f is no longer selected when it is deleted.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST_F(GdiTest, TextInAnyScriptIsMeasuredAndDrawnAsItsCharacters) {
  HDC dc = Memory(300, 60);
  HFONT f = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, NONANTIALIASED_QUALITY, 0, 0, 0, "Arial");
  SelectObject(dc, f);
  QFontMetricsF fm(WinQFont(f));
  const char ivan[] = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
  SIZE sz;
  // The length is given in bytes, not letters: four Cyrillic letters of two UTF-8 bytes each make
  // 8.
  ASSERT_TRUE(GetTextExtentPoint32A(dc, ivan, 8, &sz));
  EXPECT_NEAR(sz.cx, fm.horizontalAdvance(QString::fromUtf8(ivan)), 1);
  // A count that ends inside a character measures the characters before it.
  SIZE part;
  // Three bytes are the first letter and half of the second, so the width must be that of one
  // letter.
  GetTextExtentPoint32A(dc, ivan, 3, &part);
  EXPECT_NEAR(part.cx, fm.horizontalAdvance(QString::fromUtf8("\xD0\x98")), 1);
  // Drawn: as wide as measured, in the text colour.
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 5, ivan, 8);
  EXPECT_GT(Count(dc, 10, 5, 10 + sz.cx, 5 + sz.cy, RGB(255, 0, 0)), 30);
  // Two pixels of slack past the measured width, then nothing red up to the right edge.
  EXPECT_EQ(Count(dc, 10 + sz.cx + 2, 0, 300, 60, RGB(255, 0, 0)), 0);
  // Advances given per byte: a character moves by those of its bytes together.
  RECT all{0, 0, 300, 60};
  // Wipes the first text, whose red pixels would otherwise be counted below.
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  const char two[] = "\xD0\x96\xD0\x96";  // ЖЖ
  // Each letter has two bytes and so two advances: the first moves on by 100 + 0, which puts the
  // second letter at x 10 + 100 = 110.
  INT dx[4] = {100, 0, 50, 0};
  ExtTextOutA(dc, 10, 30, 0, nullptr, two, 4, dx);
  int glyph = int(fm.horizontalAdvance(QString::fromUtf8("\xD0\x96")));
  EXPECT_GT(Count(dc, 10, 30, 10 + glyph, 55, RGB(255, 0, 0)), 10) << "the first at x";
  // The gap is checked from just past the first letter to just before x 110, leaving two pixels of
  // slack on either side.
  EXPECT_EQ(Count(dc, 10 + glyph + 2, 30, 108, 55, RGB(255, 0, 0)), 0) << "nothing between them";
  EXPECT_GT(Count(dc, 110, 30, 110 + glyph, 55, RGB(255, 0, 0)), 10) << "the second 100 pixels on";
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST_F(GdiTest, DrawTextFormats) {
  HDC dc = Memory(300, 200);
  HFONT f = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, f);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SIZE word;
  GetTextExtentPoint32A(dc, "word", 4, &word);
  // Each case gives the width offered and the number of lines expected. A line break counts unless
  // DT_SINGLELINE is set, "\r\n" counts once, and a long line is split only with DT_WORDBREAK.
  struct Case {
    const char* text;
    UINT format;
    int width;
    int lines;
  } cases[] = {
      {"word", DT_SINGLELINE, 200, 1},
      {"one\ntwo\nthree", 0, 200, 3},
      {"one\r\ntwo", 0, 200, 2},
      {"one\ntwo", DT_SINGLELINE, 200, 1},
      {"word word word word", DT_WORDBREAK, word.cx * 2 + 20, 2},
      {"word word word word", 0, word.cx * 2 + 20, 1},
      {"&File", DT_SINGLELINE, 200, 1},
  };
  for (const Case& c : cases) {
    RECT r{0, 0, c.width, 0};
    // DT_CALCRECT measures without drawing. The rectangle starts with height 0, so its bottom
    // afterwards is the measured height, equal to the return value.
    int h = DrawTextA(dc, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(h, c.lines * tm.tmHeight) << c.text;
    EXPECT_EQ(r.bottom, c.lines * tm.tmHeight) << c.text;
  }
  // The prefix character is not measured; "&&" is one ampersand.
  RECT a{0, 0, 300, 0}, b{0, 0, 300, 0}, c2{0, 0, 300, 0};
  DrawTextA(dc, "&File", -1, &a, DT_SINGLELINE | DT_CALCRECT);
  DrawTextA(dc, "File", -1, &b, DT_SINGLELINE | DT_CALCRECT);
  DrawTextA(dc, "&File", -1, &c2, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  // The right edges were shrunk to the text, so equal edges mean equal widths. With DT_NOPREFIX
  // the ampersand is an ordinary character and adds its own width.
  EXPECT_EQ(a.right, b.right);
  EXPECT_GT(c2.right, b.right);
  // Centred text sits in the middle; vertical centring needs a single line.
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  RECT box{0, 0, 300, 200};
  DrawTextA(dc, "word", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The centre of the box is (150, 100). The left third must stay empty, and the window of 100 x
  // 40 pixels around the centre must hold the word.
  int left = Count(dc, 0, 0, 100, 200, RGB(255, 0, 0)), mid = Count(dc, 100, 80, 200, 120, RGB(255, 0, 0));
  EXPECT_EQ(left, 0);
  EXPECT_GT(mid, 10);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST_F(GdiTest, ShapesFillWithTheBrushAndOutlineWithThePen) {
  HDC dc = Memory(100, 100);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  Rectangle(dc, 10, 10, 30, 30);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
  // Right and bottom are exclusive: the outline's last pixel is (29, 29), and (30, 30) is
  // untouched.
  EXPECT_EQ(GetPixel(dc, 29, 29), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(255, 255, 255));
  Ellipse(dc, 40, 40, 80, 80);
  EXPECT_EQ(GetPixel(dc, 60, 60), RGB(0, 0, 255));
  // Inside the ellipse's bounding box but outside its curve, so it shows that the corners are not
  // filled.
  EXPECT_EQ(GetPixel(dc, 41, 41), RGB(255, 255, 255));
  MoveToEx(dc, 0, 95, nullptr);
  LineTo(dc, 50, 95);
  EXPECT_EQ(GetPixel(dc, 0, 95), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 49, 95), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 50, 95), RGB(255, 255, 255));  // the end point is not drawn
  POINT cur;
  GetCurrentPositionEx(dc, &cur);
  // The current position moves to the end point even though that pixel was not drawn, so a
  // following LineTo would start there.
  EXPECT_EQ(cur.x, 50);
  POINT tri[3] = {{60, 0}, {99, 0}, {99, 39}};
  Polygon(dc, tri, 3);
  // The slanting side runs from (60, 0) to (99, 39), so at x 90 the inside reaches down to y 30
  // and (90, 5) is well within it.
  EXPECT_EQ(GetPixel(dc, 90, 5), RGB(0, 0, 255));
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, 100, 100);  // draws nothing
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 255));
  // Stock objects are selected before the deletions below, which fail for objects still in use.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
  RECT r{0, 0, 4, 4};
  FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 0, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));
  // FrameRect draws a border one pixel thick with the brush and leaves the inside alone; the
  // inversion then turns this white pixel black.
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  InvertRect(dc, &r);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
  // A system colour index + 1 stands for its brush.
  FillRect(dc, &r, HBRUSH(COLOR_BTNFACE + 1));
  EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(GdiTest, RegionsAsTheHotSpotsUseThem) {
  POINT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // As with rectangles, the right and bottom edges are outside: 9 is in and 10 is out on both
  // axes.
  HRGN r = CreatePolygonRgn(square, 4, ALTERNATE);
  struct Case {
    int x, y;
    BOOL in;
  } cases[] = {{5, 5, TRUE}, {0, 0, TRUE}, {9, 9, TRUE}, {10, 5, FALSE}, {5, 10, FALSE}, {-1, 5, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(PtInRegion(r, c.x, c.y), c.in) << c.x << "," << c.y;
  // The two overlap from x 5 to 10. The region passed as the target must already exist, which is
  // why out is created empty.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 0, 20, 10), out = CreateRectRgn(0, 0, 0, 0);
  struct Combine {
    int mode;
    int type;
    POINT in, outPt;
  } combos[] = {{RGN_AND, SIMPLEREGION, {7, 5}, {2, 5}},
                {RGN_OR, SIMPLEREGION, {15, 5}, {25, 5}},
                {RGN_DIFF, SIMPLEREGION, {2, 5}, {7, 5}},
                {RGN_XOR, COMPLEXREGION, {15, 5}, {7, 5}}};
  // AND leaves x 5 to 10, OR gives 0 to 20 and DIFF 0 to 5, each a single rectangle. XOR leaves 0
  // to 5 and 10 to 20, two pieces, hence COMPLEXREGION.
  for (const Combine& c : combos) {
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.type) << c.mode;
    EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(out, c.outPt.x, c.outPt.y)) << c.mode;
  }
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  // Moves the region in place to (5, 5)-(15, 15); this comes after the combinations, which rely on
  // its first position.
  OffsetRgn(a, 5, 5);
  EXPECT_TRUE(PtInRegion(a, 14, 14));
  // Clipping a DC to a region.
  HDC dc = Memory(20, 20);
  SelectClipRgn(dc, r);
  RECT all{0, 0, 20, 20};
  FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
  // Without the clip the point outside the region can be read, and it is still white although the
  // fill covered it.
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 255, 255));
  for (HRGN h : {r, a, b, out}) DeleteObject(h);
}

// Writes an uncompressed bottom-up bitmap file. Supported depths are 1, 4, 8, 24 and 32 bits;
// another depth would leave the pixels zero.
void WriteBmp(const std::string& path, int bpp, int w, int h) {
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes stored as 16, and
  // at 1 bit they still take 4.
  int stride = ((w * bpp + 31) / 32) * 4;
  int colors = bpp <= 8 ? (1 << bpp) : 0;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = w;
  ih.biHeight = h;
  ih.biPlanes = 1;
  ih.biBitCount = WORD(bpp);
  fh.bfType = 0x4D42;
  // The pixels start after both headers and the colour table: 14 + 40 + 256 * 4 = 1078 for 8 bits,
  // and 54 where there is no table.
  fh.bfOffBits = DWORD(sizeof fh + sizeof ih + colors * 4);
  fh.bfSize = fh.bfOffBits + DWORD(stride * h);
  std::vector<BYTE> pixels(size_t(stride * h), 0);
  std::vector<RGBQUAD> table(static_cast<size_t>(colors));
  if (colors) {
    // Index 1 is red and index 2 green; the other entries stay black. With 1 bit there is no index
    // 2, so the rows above the bottom one use index 0 and are black.
    table[1] = RGBQUAD{0, 0, 255, 0};
    if (colors > 2) table[2] = RGBQUAD{0, 255, 0, 0};
  }
  // Bottom row (stored first) red, the rest green; for 1 bit: bottom row index 1, rest 0.
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      BYTE* p = pixels.data() + row * stride;
      bool bottom = row == 0;
      switch (bpp) {
        case 1:
          // The leftmost pixel of a byte is its highest bit: x 0 sets 0x80 and x 4 sets 0x08.
          if (bottom) p[x / 8] |= BYTE(0x80 >> (x & 7));
          break;
        // Two pixels share a byte, the even x in the high half and the odd x in the low half.
        case 4: p[x / 2] |= BYTE((bottom ? 1 : 2) << ((x & 1) ? 0 : 4)); break;
        case 8: p[x] = bottom ? 1 : 2; break;
        case 24:
          // Colour bytes are stored as blue, green, red.
          p[x * 3 + 0] = 0;
          p[x * 3 + 1] = bottom ? 0 : 255;
          p[x * 3 + 2] = bottom ? 255 : 0;
          break;
        case 32:
          p[x * 4 + 0] = 0;
          p[x * 4 + 1] = bottom ? 0 : 255;
          p[x * 4 + 2] = bottom ? 255 : 0;
          break;
      }
    }
  }
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  f.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  if (colors) f.write(reinterpret_cast<const char*>(table.data()), colors * 4);
  f.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
}

TEST_F(GdiTest, LoadImageReadsBitmapFiles) {
  struct Case {
    int bpp;
    COLORREF top, bottom;
  } cases[] = {{1, RGB(0, 0, 0), RGB(255, 0, 0)},
               {4, RGB(0, 255, 0), RGB(255, 0, 0)},
               {8, RGB(0, 255, 0), RGB(255, 0, 0)},
               {24, RGB(0, 255, 0), RGB(255, 0, 0)},
               {32, RGB(0, 255, 0), RGB(255, 0, 0)}};
  for (const Case& c : cases) {
    std::string name = "pic" + std::to_string(c.bpp) + ".bmp";
    // The file is written to the install directory but loaded by its bare name, so relative names
    // must resolve there.
    WriteBmp(install().path(name), c.bpp, 5, 3);
    for (UINT flags : {UINT(LR_LOADFROMFILE), UINT(LR_LOADFROMFILE | LR_CREATEDIBSECTION)}) {
      HBITMAP bm = HBITMAP(LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, flags));
      ASSERT_TRUE(bm) << c.bpp;
      BITMAP info;
      GetObjectA(bm, sizeof info, &info);
      EXPECT_EQ(info.bmWidth, 5);
      EXPECT_EQ(info.bmHeight, 3);
      // Loaded as a DIB section the bitmap keeps the depth of the file; otherwise it is converted
      // to the display's 32 bits.
      EXPECT_EQ(info.bmBitsPixel, (flags & LR_CREATEDIBSECTION) ? c.bpp : 32) << c.bpp;
      HDC dc = CreateCompatibleDC(nullptr);
      SelectObject(dc, bm);
      // (0, 0) is the top row, which the file stores last, and (4, 2) is the far end of the bottom
      // row. The pair would fail if the rows were upside down.
      EXPECT_EQ(GetPixel(dc, 0, 0), c.top) << c.bpp << " " << flags;
      EXPECT_EQ(GetPixel(dc, 4, 2), c.bottom) << c.bpp << " " << flags;
      DeleteDC(dc);
      DeleteObject(bm);
    }
  }
  EXPECT_EQ(LoadImageA(nullptr, "missing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  // A file that exists but is no bitmap must fail just like a missing one, with a null handle.
  install().write("junk.bmp", "not a bitmap");
  EXPECT_EQ(LoadImageA(nullptr, "junk.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  // Asked for another size, the picture is stretched to it.
  HBITMAP big = HBITMAP(LoadImageA(nullptr, "pic24.bmp", IMAGE_BITMAP, 10, 6, LR_LOADFROMFILE));
  BITMAP info;
  GetObjectA(big, sizeof info, &info);
  // Uses the 5 x 3 file left by the 24-bit case of the loop, doubled in both directions.
  EXPECT_EQ(info.bmWidth, 10);
  DeleteObject(big);
}

// A picture from a file is read and decoded when it is first drawn or read, not when loaded:
// its size is known at once; a picture taken for later shows the file as it was first drawn,
// even after the bitmap was deleted; a file gone before then gives a black picture of its size.
TEST_F(GdiTest, PicturesFromFilesAreDecodedWhenFirstUsed) {
  WriteBmp(install().path("later.bmp"), 8, 5, 3);
  HBITMAP bm = HBITMAP(LoadImageA(nullptr, "later.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_TRUE(bm);
  // The function is taken while the bitmap exists and called only after its deletion, so it must
  // hold on to what it needs by itself.
  std::function<QImage()> later = WinBitmapImageLater(bm);
  BITMAP info;
  ASSERT_NE(GetObjectA(bm, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 3);
  DeleteObject(bm);
  QImage img = later();
  ASSERT_EQ(img.size(), QSize(5, 3));
  EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 0));
  EXPECT_EQ(img.pixel(4, 2), qRgb(255, 0, 0));
  // Two QImages with the same cache key share the same data, so the second call did not decode the
  // file again.
  EXPECT_EQ(later().cacheKey(), img.cacheKey()) << "decoded once";

  WriteBmp(install().path("gone.bmp"), 24, 4, 2);
  HBITMAP gone = HBITMAP(LoadImageA(nullptr, "gone.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_TRUE(gone);
  // The file goes away before any pixel has been asked for; the size checked below must therefore
  // come from the load.
  std::filesystem::remove(install().path("gone.bmp"));
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, gone);
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));
  EXPECT_EQ(WinBitmapImage(gone).size(), QSize(4, 2));
  DeleteDC(dc);
  DeleteObject(gone);
}

TEST_F(GdiTest, LoadImageReadsIconFiles) {
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(QColor(255, 0, 0));
  // Saving as ICO needs Qt's plugin for that format; without it the test stops here.
  ASSERT_TRUE(img.save(QString::fromStdString(install().path("x.ico")), "ICO"));
  HICON icon = HICON(LoadImageA(nullptr, "x.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_TRUE(icon);
  EXPECT_EQ(WinIconImage(icon).size(), QSize(16, 16));
  HDC dc = Memory(40, 40);
  DrawIconEx(dc, 4, 4, icon, 32, 32, 0, nullptr, DI_NORMAL);
  // The 16 x 16 icon is stretched to 32 x 32 at (4, 4), covering 4 to 35 both ways: (20, 20) is
  // its middle and (2, 2) lies outside.
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 255, 255));
  DestroyIcon(icon);
}

TEST_F(GdiTest, FontResourcesComeAndGo) {
  // The test needs the font at this path; if it is not there, nothing is copied and adding
  // Custom.ttf fails.
  const char* file = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
  std::string copy = install().path("Custom.ttf");
  QFile::copy(file, QString::fromStdString(copy));
  EXPECT_GE(AddFontResourceA("Custom.ttf"), 1);
  EXPECT_TRUE(RemoveFontResourceA("Custom.ttf"));
  // One removal undoes the one addition, so a second has nothing left to remove.
  EXPECT_FALSE(RemoveFontResourceA("Custom.ttf"));
  EXPECT_EQ(AddFontResourceA("nofont.ttf"), 0);
}

TEST_F(GdiTest, DeviceCapsOfDisplayAndPainter) {
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  DeleteDC(dc);
  QImage page(300, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  // Qt keeps the resolution in dots per metre: 11811 * 0.0254 is about 300.
  page.setDotsPerMeterX(11811);  // 300 dpi
  page.setDotsPerMeterY(11811);
  {
    // The inner block ends the painter before the page is read, and the DC, which draws through
    // the painter, is deleted before that.
    QPainter p(&page);
    HDC pd = WinCreateDCForPainter(&p);
    EXPECT_EQ(GetDeviceCaps(pd, HORZRES), 300);
    EXPECT_EQ(GetDeviceCaps(pd, LOGPIXELSX), 300);
    SetMapMode(pd, MM_LOENGLISH);
    RECT r{0, 0, 10, -10};  // a tenth of an inch: 30 device pixels
    FillRect(pd, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    WinDeleteDC(pd);
  }
  // The fill covers pixels 0 to 29, so (29, 29) is its last pixel and (30, 30) is still white.
  EXPECT_EQ(page.pixelColor(29, 29), QColor(0, 0, 0));
  EXPECT_EQ(page.pixelColor(30, 30), QColor(255, 255, 255));
}

TEST_F(GdiTest, PalettesKeepTheirEntries) {
  // LOGPALETTE already contains one entry, so room for 255 more makes 256.
  std::vector<BYTE> mem(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(mem.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) lp->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(i / 2), 7, 0};
  HPALETTE pal = CreatePalette(lp);
  ASSERT_TRUE(pal);
  HDC dc = Memory(4, 4);
  HPALETTE old = SelectPalette(dc, pal, FALSE);
  EXPECT_EQ(HGDIOBJ(old), GetStockObject(DEFAULT_PALETTE));
  // Realizing returns the number of entries mapped, and the system palette read below shows them,
  // so it has to come first.
  EXPECT_EQ(RealizePalette(dc), 256u);
  PALETTEENTRY e[2];
  EXPECT_EQ(GetPaletteEntries(pal, 100, 2, e), 2u);
  // Two entries are read starting at 100, so e[1] is entry 101.
  EXPECT_EQ(e[1].peRed, 101);
  PALETTEENTRY sys[256];
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, sys), 256u);
  EXPECT_EQ(sys[128].peRed, 128);
  // Entry 50 is exactly (50, 25, 7), as green is half the index and blue is fixed at 7.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(50, 25, 7)), 50u);
  // The old palette goes back into the DC before the test's own is deleted.
  SelectPalette(dc, old, FALSE);
  DeleteObject(pal);
}

TEST_F(GdiTest, GetDIBitsReadsTheBitmapBack) {
  HBITMAP bm;
  HDC dc = Memory(3, 2, &bm);
  SetPixel(dc, 0, 0, RGB(10, 20, 30));
  SetPixel(dc, 2, 1, RGB(40, 50, 60));
  SelectObject(dc, CreateCompatibleBitmap(dc, 1, 1));  // a bitmap is read while not selected
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a bit count of 0 the call only fills in the header, from which the size is
  // then read.
  EXPECT_EQ(GetDIBits(dc, bm, 0, 0, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biHeight, 2);
  struct Case {
    int bpp;
    bool topDown;
  } cases[] = {{32, false}, {32, true}, {24, false}};
  for (const Case& c : cases) {
    // Depth, direction and compression are set anew for each case, because the query and the calls
    // before it write to the same header.
    info.bmiHeader.biBitCount = WORD(c.bpp);
    info.bmiHeader.biHeight = c.topDown ? -2 : 2;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> bits(64, 0);
    EXPECT_EQ(GetDIBits(dc, bm, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 9 bytes, stored as 12, the same as at 32
    // bits.
    int stride = ((3 * c.bpp + 31) / 32) * 4, px = c.bpp / 8;
    int rowTop = c.topDown ? 0 : 1;  // the picture's first row in storage
    const BYTE* first = bits.data() + rowTop * stride;
    EXPECT_EQ(first[0], 30) << c.bpp << c.topDown;  // blue, green, red
    EXPECT_EQ(first[2], 10) << c.bpp << c.topDown;
    // The other row, third pixel: that is (2, 1), set to (40, 50, 60), so the green byte at offset
    // 1 is 50.
    const BYTE* last = bits.data() + (1 - rowTop) * stride + 2 * px;
    EXPECT_EQ(last[1], 50) << c.bpp << c.topDown;
  }
  // And written back with SetDIBits.
  BYTE row[24] = {};
  row[0] = 255;  // blue at (0, bottom row)
  // The last case left 24 bits in the header; the row below is laid out for 32.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biHeight = 2;
  // One line starting at scan 0 of a bottom-up picture is its bottom row, so (0, 1) turns blue and
  // the top row keeps its pixels.
  EXPECT_EQ(SetDIBits(dc, bm, 0, 1, row, &info, DIB_RGB_COLORS), 1);
  HDC check = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(check, bm);
  EXPECT_EQ(GetPixel(check, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(check, 0, 0), RGB(10, 20, 30));
  SelectObject(check, old);
  DeleteDC(check);
}

TEST_F(GdiTest, PatternBrushesAndOpaqueTextRectangles) {
  HDC pat = Memory(2, 2);
  // Two opposite corners make a checkerboard that shows both the repeat and the position of the
  // pattern.
  SetPixel(pat, 0, 0, RGB(255, 0, 0));
  SetPixel(pat, 1, 1, RGB(255, 0, 0));
  HBITMAP pbm = HBITMAP(GetCurrentObject(pat, OBJ_BITMAP));
  HBRUSH brush = CreatePatternBrush(pbm);
  ASSERT_TRUE(brush);
  HDC dc = Memory(8, 8);
  RECT r{0, 0, 8, 8};
  FillRect(dc, &r, brush);
  // The 2 x 2 pattern repeats from the origin: (2, 2) falls on pattern pixel (0, 0), red, and (3,
  // 2) on (1, 0), white.
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 2), RGB(255, 255, 255));
  DeleteObject(brush);
  // ExtTextOut fills its rectangle with the background colour when asked.
  HDC t = Memory(60, 30);
  SetBkColor(t, RGB(0, 0, 255));
  RECT box{5, 5, 50, 25};
  // With an empty string only the rectangle is drawn; its right and bottom edges are exclusive, so
  // (49, 24) is the last filled pixel.
  ExtTextOutA(t, 5, 5, ETO_OPAQUE, &box, "", 0, nullptr);
  EXPECT_EQ(GetPixel(t, 49, 24), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(t, 50, 25), RGB(255, 255, 255));
  // Baseline alignment puts the text above y.
  HFONT f = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, NONANTIALIASED_QUALITY, 0, 0, 0, "Arial");
  SelectObject(t, f);
  SetBkMode(t, TRANSPARENT);
  SetTextColor(t, RGB(255, 0, 0));
  SetTextAlign(t, TA_BASELINE | TA_LEFT);
  // "H" has no part below the baseline, so with y at 28 its pixels lie above and the row at 29
  // stays free of red.
  TextOutA(t, 2, 28, "H", 1);
  int above = Count(t, 0, 0, 60, 28, RGB(255, 0, 0)), below = Count(t, 0, 29, 60, 30, RGB(255, 0, 0));
  EXPECT_GT(above, 10);
  EXPECT_EQ(below, 0);
  SelectObject(t, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST_F(GdiTest, PolylineAndDashedPens) {
  HDC dc = Memory(20, 20);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
  SelectObject(dc, pen);
  POINT pts[3] = {{0, 0}, {10, 0}, {10, 10}};
  Polyline(dc, pts, 3);
  EXPECT_EQ(GetPixel(dc, 5, 0), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(dc, 10, 5), RGB(0, 128, 0));
  // This point is on the diagonal from the last point back to the first; it stays white because a
  // polyline, unlike a polygon, is not closed.
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

}  // namespace
