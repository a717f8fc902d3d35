// Off-screen buffers: their memory and palette, copies between buffers (plain, transparent,
// masked) and blits to a window through the palette.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <functional>

#include "tests/platform_smack/clips.h"
#include "smack.h"
#include "tests/support/temp_install.h"
#include "win_qt.h"
#include "win_user.h"

namespace {

// Pixel (x, y) of the picture, wherever the buffer's orientation keeps its row.
std::uint8_t& Px(SmackBuf* b, int x, int y) {
  // In a reversed buffer of height 7, picture row 0 is memory row 6.
  const int row = b->Reversed ? b->Height - 1 - y : y;
  return static_cast<std::uint8_t*>(b->Buffer)[static_cast<std::ptrdiff_t>(row) * b->Pitch + x];
}

// The callback sees picture coordinates, so a pattern looks the same in either orientation. Its
// result is cut to a byte, and the padding after each row isn't written.
void Fill(SmackBuf* b, const std::function<int(int, int)>& f) {
  for (int y = 0; y < b->Height; ++y)
    for (int x = 0; x < b->Width; ++x) Px(b, x, y) = static_cast<std::uint8_t>(f(x, y));
}

TEST(SmackBuffer, OpenGivesClearedPaddedMemoryAndADC) {
  struct {
    // The pitch is the width rounded up to a multiple of 4: 13 gives 16 and 1 gives 4. A zero side
    // or a width of 9000 must yield null, and the zoom size is stored as asked.
    unsigned w, h, zw, zh;
    bool ok;
    int pitch;
  } cases[] = {
      {13, 7, 0, 0, true, 16}, {16, 1, 0, 0, true, 16}, {1, 1, 640, 480, true, 4},
      {0, 5, 0, 0, false, 0},  {5, 0, 0, 0, false, 0},  {9000, 4, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SmackBuf* b = SmackBufferOpen(nullptr, 5, c.w, c.h, c.zw, c.zh);
    ASSERT_EQ(b != nullptr, c.ok) << c.w << "x" << c.h;
    if (!b) continue;
    EXPECT_EQ(b->Width, static_cast<int>(c.w));
    EXPECT_EQ(b->Height, static_cast<int>(c.h));
    EXPECT_EQ(b->Pitch, c.pitch);
    EXPECT_EQ(b->BlitType, 5);
    EXPECT_EQ(b->ZoomWidth, static_cast<int>(c.zw));
    EXPECT_EQ(b->ZoomHeight, static_cast<int>(c.zh));
    EXPECT_EQ(b->Reversed, 1);  // a DIB section: bottom row first
    EXPECT_NE(b->DC, nullptr);
    EXPECT_EQ(b->PalColorsInUse, 256);
    EXPECT_EQ(b->StartPalColor, 0);
    EXPECT_EQ(b->EndPalColor, 256);
    // Runs over Pitch * Height rather than Width * Height, so the padding bytes must be cleared
    // too.
    for (int i = 0; i < b->Pitch * b->Height; ++i) ASSERT_EQ(static_cast<std::uint8_t*>(b->Buffer)[i], 0);
    SmackBufferClose(b);
  }
  // Closing a null buffer is allowed; TearDown of the blit fixture relies on it when SetUp stopped
  // early.
  SmackBufferClose(nullptr);
}

TEST(SmackBuffer, NewPaletteTakesTriplesOrQuadsByType) {
  // Sized for 256 quads; the triple layouts read only the first 768 bytes.
  unsigned char bytes[1024];
  for (int i = 0; i < 1024; ++i) bytes[i] = static_cast<unsigned char>(i * 3 + 1);
  // Type 0 and unknown types: red, green, blue triples; type 6: blue, green, red, reserved.
  for (unsigned type : {0u, 3u, 6u}) {
    SCOPED_TRACE(type);
    SmackBuf* b = SmackBufferOpen(nullptr, 0, 4, 4, 0, 0);
    ASSERT_NE(b, nullptr);
    SmackBufferNewPalette(b, bytes, type);
    EXPECT_EQ(b->PalType, static_cast<int>(type));
    for (int i = 0; i < 256; ++i) {
      if (type == 6) {
        ASSERT_EQ(b->Palette[i].rgbBlue, bytes[i * 4]);
        ASSERT_EQ(b->Palette[i].rgbGreen, bytes[i * 4 + 1]);
        ASSERT_EQ(b->Palette[i].rgbRed, bytes[i * 4 + 2]);
      } else {
        ASSERT_EQ(b->Palette[i].rgbRed, bytes[i * 3]);
        ASSERT_EQ(b->Palette[i].rgbGreen, bytes[i * 3 + 1]);
        ASSERT_EQ(b->Palette[i].rgbBlue, bytes[i * 3 + 2]);
      }
      // For type 6 the fourth source byte isn't zero (entry 0 has 10 there), so this shows that
      // the reserved byte is cleared rather than copied.
      ASSERT_EQ(b->Palette[i].rgbReserved, 0);
    }
    SmackBufferClose(b);
  }
}

TEST(SmackBuffer, ClipDecodesIntoABufferWithPadding) {
  TempInstall inst;
  smkwrite::Clip clip = clips::Make(13, 9, 2);  // rows of 13 in a pitch of 16
  // Only whole 4x4 blocks are coded: compare the 12 x 8 part, the rest stays 0.
  std::string path = inst.path("pad.smk");
  ASSERT_TRUE(smkwrite::WriteFile(clip, path));
  Smack* smk = SmackOpen(path.c_str(), 0, 256);
  ASSERT_NE(smk, nullptr);
  SmackBuf* b = SmackBufferOpen(nullptr, 5, 13, 9, 0, 0);
  ASSERT_NE(b, nullptr);
  // Set once for both frames: the target stays in force across SmackNextFrame. The flag follows
  // the buffer's own orientation.
  SmackToBuffer(smk, 0, 0, static_cast<unsigned>(b->Pitch), static_cast<unsigned>(b->Height), b->Buffer,
                b->Reversed ? SMACKBUFFERREVERSED : 0);
  for (int f = 0; f < 2; ++f) {
    SmackDoFrame(smk);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 16; ++x) {
        // The clip's rows are 13 apart while the buffer's are 16 apart, hence y * 13. Columns 13
        // to 15 are padding and must stay 0 as well.
        const int expect = x < 12 && y < 8 ? clip.frames[f].pixels[y * 13 + x] : 0;
        ASSERT_EQ(Px(b, x, y), expect) << f << ": " << x << "," << y;
      }
    SmackNextFrame(smk);
  }
  SmackBufferClose(b);
  SmackClose(smk);
}

enum class Copy { kPlain, kTrans, kMask };

TEST(SmackBuffer, CopiesBetweenBuffersTable) {
  struct {
    const char* name;
    Copy kind;
    // Destination corner, source corner and size, in picture coordinates. The corners may be
    // negative or outside the buffer, which leaves the clipping to the copy calls.
    int dx, dy, sx, sy, w, h;
  } cases[] = {
      {"inside", Copy::kPlain, 3, 2, 1, 1, 5, 4},
      {"off the destination's top-left", Copy::kPlain, -2, -3, 0, 0, 6, 6},
      {"past the destination's bottom-right", Copy::kPlain, 15, 9, 0, 0, 8, 8},
      {"past the source", Copy::kPlain, 0, 0, 7, 5, 10, 10},
      {"negative source", Copy::kPlain, 4, 4, -2, -1, 5, 5},
      {"nothing", Copy::kPlain, 30, 0, 0, 0, 4, 4},
      {"zero size", Copy::kPlain, 0, 0, 0, 0, 0, 3},
      {"transparent", Copy::kTrans, 1, 1, 0, 0, 10, 8},
      {"transparent, clipped", Copy::kTrans, -3, 6, 2, 0, 10, 8},
      {"masked", Copy::kMask, 2, 0, 0, 0, 10, 8},
      {"masked, clipped by the mask", Copy::kMask, 0, 0, 4, 3, 10, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmackBuf* src = SmackBufferOpen(nullptr, 5, 10, 8, 0, 0);
    SmackBuf* dst = SmackBufferOpen(nullptr, 5, 18, 12, 0, 0);
    SmackBuf* mask = SmackBufferOpen(nullptr, 5, 8, 6, 0, 0);  // smaller than the source
    ASSERT_TRUE(src && dst && mask);
    // Zeroes on every third diagonal give the transparent copy something to skip. The other values
    // run up to 131, so none equals the destination's 200.
    Fill(src, [](int x, int y) { return (x + y) % 3 == 0 ? 0 : 10 + x + 16 * y; });
    Fill(dst, [](int, int) { return 200; });
    // The masked value 7 sits where both x and y are odd; elsewhere the mask holds 1, which lets
    // the pixel through.
    Fill(mask, [](int x, int y) { return (x * y) % 2 ? 7 : 1; });
    switch (c.kind) {
      case Copy::kPlain: SmackBufferToBuffer(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h); break;
      case Copy::kTrans: SmackBufferToBufferTrans(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, 0); break;
      case Copy::kMask: SmackBufferToBufferMask(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, mask, 7); break;
    }
    for (int y = 0; y < dst->Height; ++y)
      for (int x = 0; x < dst->Width; ++x) {
        // The source pixel that lands here, if any.
        const int sx = x - c.dx + c.sx, sy = y - c.dy + c.sy;
        int expect = 200;
        const bool inRect = sx >= c.sx && sx < c.sx + c.w && sy >= c.sy && sy < c.sy + c.h;
        if (inRect && sx >= 0 && sy >= 0 && sx < 10 && sy < 8) {
          const int v = Px(src, sx, sy);
          if (c.kind == Copy::kPlain) expect = v;
          if (c.kind == Copy::kTrans && v != 0) expect = v;
          // The mask is looked up at the source position, not the destination's. Source pixels
          // beyond its 8 x 6 area aren't copied, and the size check comes first so that Px never
          // reads outside the mask.
          if (c.kind == Copy::kMask && sx < 8 && sy < 6 && Px(mask, sx, sy) != 7) expect = v;
        }
        ASSERT_EQ(Px(dst, x, y), expect) << x << "," << y;
      }
    SmackBufferClose(src);
    SmackBufferClose(dst);
    SmackBufferClose(mask);
  }
}

TEST(SmackBuffer, CopyWithinOneBufferOverlapping) {
  SmackBuf* b = SmackBufferOpen(nullptr, 5, 8, 8, 0, 0);
  ASSERT_NE(b, nullptr);
  // Each pixel gets its own value from 0 to 63, so a row overwritten before it was read would
  // show. Destination (3, 4) must receive 18 from source (2, 2); a simple top-down copy would
  // already have replaced that with 1.
  Fill(b, [](int x, int y) { return x + 8 * y; });
  SmackBufferToBuffer(b, 1, 2, b, 0, 0, 6, 5);  // down and right over itself
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool moved = x >= 1 && x < 7 && y >= 2 && y < 7;
      const int expect = moved ? (x - 1) + 8 * (y - 2) : x + 8 * y;
      ASSERT_EQ(Px(b, x, y), expect) << x << "," << y;
    }
  SmackBufferClose(b);
}

class SmackBlit : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "SmackBlitProbe";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&wc);  // may exist from an earlier test in this process
    hwnd_ = CreateWindowExA(0, "SmackBlitProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    WinProcessQtEvents();
    dc_ = GetDC(hwnd_);
    buf_ = SmackBufferOpen(hwnd_, 5, 20, 10, 0, 0);
    ASSERT_NE(buf_, nullptr);
    unsigned char rgb[768] = {};
    rgb[3] = 255;                 // 1 red
    rgb[7] = 255;                 // 2 green
    rgb[11] = 255;                // 3 blue
    rgb[12] = 10, rgb[13] = 130, rgb[14] = 250;  // 4
    SmackBufferNewPalette(buf_, rgb, 0);
    // Four quarters of 10 x 5 pixels: red top left, green bottom left, blue top right and entry 4,
    // which is 0x0A82FA, bottom right.
    Fill(buf_, [](int x, int y) { return x < 10 ? (y < 5 ? 1 : 2) : (y < 5 ? 3 : 4); });
  }
  void TearDown() override {
    SmackBufferClose(buf_);
    if (dc_) ReleaseDC(hwnd_, dc_);
    if (hwnd_) DestroyWindow(hwnd_);
  }
  // Reads back what the window really shows, without the alpha byte.
  QRgb At(int x, int y) { return WinGrabWindow(hwnd_).pixel(x, y) & 0xFFFFFF; }

  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
  SmackBuf* buf_ = nullptr;
};

TEST_F(SmackBlit, BlitShowsThePartThroughThePalette) {
  // Covers window columns 50 to 69 and rows 40 to 49. (59, 44) is the last red pixel, and (50, 45)
  // is buffer pixel (0, 5), the first green one.
  SmackBufferBlit(buf_, dc_, 50, 40, 0, 0, 20, 10);
  EXPECT_EQ(At(50, 40), 0xFF0000u);
  EXPECT_EQ(At(59, 44), 0xFF0000u);
  EXPECT_EQ(At(50, 45), 0x00FF00u);
  EXPECT_EQ(At(60, 40), 0x0000FFu);
  EXPECT_EQ(At(69, 49), 0x0A82FAu);
  EXPECT_EQ(At(70, 49), 0x000000u);  // beside it: the window's black
  EXPECT_EQ(At(69, 50), 0x000000u);

  // A part: the bottom-right quarter at (100, 100).
  SmackBufferBlit(buf_, dc_, 100, 100, 10, 5, 10, 5);
  EXPECT_EQ(At(100, 100), 0x0A82FAu);
  EXPECT_EQ(At(109, 104), 0x0A82FAu);
  EXPECT_EQ(At(110, 100), 0x000000u);
  EXPECT_EQ(At(99, 100), 0x000000u);
}

TEST_F(SmackBlit, ZoomedBufferIsStretched) {
  // The 20 x 10 picture has a zoom size of 80 x 40, so each pixel becomes 4 x 4 on screen. The
  // blit below still gives its size in buffer pixels, and the colour change at column 10 appears
  // at column 40.
  SmackBuf* z = SmackBufferOpen(hwnd_, 0, 20, 10, 80, 40);
  ASSERT_NE(z, nullptr);
  SmackBufferNewPalette(z, [] {
    // Static because the lambda returns a pointer to it; an ordinary local array would be gone
    // before SmackBufferNewPalette reads it.
    static unsigned char rgb[768] = {};
    rgb[3] = 255;
    rgb[11] = 255;
    return rgb;
  }(), 0);
  Fill(z, [](int x, int) { return x < 10 ? 1 : 3; });
  SmackBufferBlit(z, dc_, 0, 0, 0, 0, 20, 10);
  EXPECT_EQ(At(0, 0), 0xFF0000u);
  EXPECT_EQ(At(39, 39), 0xFF0000u);
  EXPECT_EQ(At(40, 0), 0x0000FFu);
  EXPECT_EQ(At(79, 39), 0x0000FFu);
  EXPECT_EQ(At(80, 0), 0x000000u);
  EXPECT_EQ(At(0, 40), 0x000000u);
  SmackBufferClose(z);
}

TEST_F(SmackBlit, TheBuffersDCDrawsItsPixelsThroughItsPalette) {
  // GDI reads the same memory: what a StretchBlt from the buffer's DC shows follows edits of
  // the pixels and of the palette once it is set.
  BitBlt(dc_, 0, 0, 20, 10, buf_->DC, 0, 0, SRCCOPY);
  EXPECT_EQ(At(0, 0), 0xFF0000u);
  EXPECT_EQ(At(19, 9), 0x0A82FAu);
  Px(buf_, 0, 0) = 3;
  // RGBQUAD lists blue, green, red, so this is 0x203040 on screen.
  buf_->Palette[3] = RGBQUAD{0x40, 0x30, 0x20, 0};
  SmackBufferSetPalette(buf_);
  // Doubles the size, so buffer pixel (0, 0) fills window columns 100 and 101. Column 102 shows
  // buffer pixel (1, 0), which still has index 1 and stays red.
  StretchBlt(dc_, 100, 0, 40, 20, buf_->DC, 0, 0, 20, 10, SRCCOPY);
  EXPECT_EQ(At(100, 0), 0x203040u);
  EXPECT_EQ(At(101, 1), 0x203040u);
  EXPECT_EQ(At(102, 0), 0xFF0000u);
}

}  // namespace
