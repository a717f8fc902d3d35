// Blit types and palette types: the layout each blit type gives a buffer's memory, bottom-up
// buffers decoded into, copied and blitted as pictures, a direct buffer whose new palette
// shows at once, and GDI blits between two buffers' DCs moving palette indices.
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

// The memory row where picture row y lives.
std::uint8_t* MemRow(SmackBuf* b, int row) {
  // Counts rows as they lie in memory and ignores Reversed. The row is widened before the
  // multiplication so that the offset isn't computed in int.
  return static_cast<std::uint8_t*>(b->Buffer) + static_cast<std::ptrdiff_t>(row) * b->Pitch;
}
// Takes picture coordinates: in a reversed buffer of height 6, picture row 0 is memory row 5. It
// returns a reference, so it serves for writing as well as reading.
std::uint8_t& Px(SmackBuf* b, int x, int y) { return MemRow(b, b->Reversed ? b->Height - 1 - y : y)[x]; }

void Fill(SmackBuf* b, const std::function<int(int, int)>& f) {
  for (int y = 0; y < b->Height; ++y)
    for (int x = 0; x < b->Width; ++x) Px(b, x, y) = static_cast<std::uint8_t>(f(x, y));
}

TEST(SmackBlitTypes, EachTypeLaysOutItsMemory) {
  const struct {
    // Only the DIB section type is expected bottom-up. The bare 2 must keep its number in BlitType
    // and be laid out top-down.
    unsigned type;
    int reversed;
  } cases[] = {{SMACKBLIT_MEMORY, 0}, {SMACKBLIT_DIBSECTION, 1}, {SMACKBLIT_DIRECT, 0}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SmackBuf* b = SmackBufferOpen(nullptr, c.type, 6, 3, 0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->BlitType, static_cast<int>(c.type));
    EXPECT_EQ(b->Reversed, c.reversed);
    SmackBufferClose(b);
  }
}

TEST(SmackBlitTypes, BottomUpBufferTakesTheClipUprightAndCopiesAsAPicture) {
  TempInstall inst;
  smkwrite::Clip clip = clips::Make(8, 8, 1);
  const std::string path = inst.path("up.smk");
  ASSERT_TRUE(smkwrite::WriteFile(clip, path));
  Smack* smk = SmackOpen(path.c_str(), 0, 256);
  ASSERT_NE(smk, nullptr);
  SmackBuf* up = SmackBufferOpen(nullptr, SMACKBLIT_DIBSECTION, 8, 8, 0, 0);
  SmackBuf* down = SmackBufferOpen(nullptr, SMACKBLIT_MEMORY, 8, 8, 0, 0);
  ASSERT_TRUE(up && down);
  // Only sets the target; the pixels arrive with SmackDoFrame. The flag has to match the buffer's
  // orientation, or the picture would land upside down.
  SmackToBuffer(smk, 0, 0, up->Pitch, up->Height, up->Buffer, SMACKBUFFERREVERSED);
  SmackDoFrame(smk);
  const auto& px = clip.frames[0].pixels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(MemRow(up, 7 - y)[x], px[y * 8 + x]) << x << "," << y;  // picture row 0 is memory's last
      ASSERT_EQ(Px(up, x, y), px[y * 8 + x]);
    }
  // Between orientations the picture stays upright.
  SmackBufferToBuffer(down, 0, 0, up, 0, 0, 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(MemRow(down, y)[x], px[y * 8 + x]);
  SmackBuf* up2 = SmackBufferOpen(nullptr, SMACKBLIT_DIBSECTION, 8, 8, 0, 0);
  SmackBufferToBufferTrans(up2, 2, 1, down, 0, 0, 4, 3, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The 4 x 3 part lands on columns 2 to 5 and rows 1 to 3, so (5, 3) takes px[2 * 8 + 3].
      // Index 0 is the transparent one, but a skipped pixel leaves the cleared 0 in place, so the
      // expected value needs no separate case.
      const bool in = x >= 2 && x < 6 && y >= 1 && y < 4;
      const int expect = in ? px[(y - 1) * 8 + (x - 2)] : 0;
      ASSERT_EQ(Px(up2, x, y), expect) << x << "," << y;
    }
  SmackBufferClose(up2);
  SmackBufferClose(up);
  SmackBufferClose(down);
  SmackClose(smk);
}

class BlitToWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "SmackBlitTypesProbe";
    // Gives the window a black background, so a pixel that no blit touched reads as 0x000000.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "SmackBlitTypesProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    WinProcessQtEvents();
    dc_ = GetDC(hwnd_);
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT in SetUp failed, so both handles may still be null. The DC
    // goes back before its window is destroyed.
    if (dc_) ReleaseDC(hwnd_, dc_);
    if (hwnd_) DestroyWindow(hwnd_);
  }
  // Masks off the alpha byte so that results compare with plain 0xRRGGBB values.
  QRgb At(int x, int y) { return WinGrabWindow(hwnd_).pixel(x, y) & 0xFFFFFF; }
  // Entries not listed stay black. Colours are given as 0xRRGGBB and reordered here, since RGBQUAD
  // stores blue first.
  static void Palette(SmackBuf* b, std::initializer_list<std::pair<int, QRgb>> entries) {
    RGBQUAD q[256] = {};
    for (const auto& [i, c] : entries) q[i] = RGBQUAD{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0};
    SmackBufferNewPalette(b, q, SMACKPAL_RGBQUAD);
  }
  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
};

TEST_F(BlitToWindow, BottomUpBufferBlitsUpright) {
  for (unsigned type : {SMACKBLIT_MEMORY, SMACKBLIT_DIBSECTION}) {
    SCOPED_TRACE(type);
    SmackBuf* b = SmackBufferOpen(hwnd_, type, 8, 6, 0, 0);
    ASSERT_NE(b, nullptr);
    Palette(b, {{1, 0xFF0000}, {2, 0x00FF00}, {3, 0x0000FF}});
    // Three bands of two rows each: index 1 on top, 2 in the middle and 3 at the bottom. A flipped
    // blit would swap red and blue.
    Fill(b, [](int, int y) { return y < 2 ? 1 : y < 4 ? 2 : 3; });
    SmackBufferBlit(b, dc_, 10, 10, 0, 0, 8, 6);
    EXPECT_EQ(At(10, 10), 0xFF0000u);
    EXPECT_EQ(At(17, 13), 0x00FF00u);
    EXPECT_EQ(At(12, 15), 0x0000FFu);
    // A part from the middle rows.
    SmackBufferBlit(b, dc_, 50, 10, 0, 3, 8, 2);
    EXPECT_EQ(At(50, 10), 0x00FF00u);
    EXPECT_EQ(At(50, 11), 0x0000FFu);
    EXPECT_EQ(At(50, 12), 0x000000u);
    SmackBufferClose(b);
  }
}

TEST_F(BlitToWindow, DirectBufferShowsANewPaletteWithoutAnotherBlit) {
  SmackBuf* direct = SmackBufferOpen(hwnd_, SMACKBLIT_DIRECT, 8, 4, 0, 0);
  SmackBuf* plain = SmackBufferOpen(hwnd_, SMACKBLIT_DIBSECTION, 8, 4, 0, 0);
  ASSERT_TRUE(direct && plain);
  for (SmackBuf* b : {direct, plain}) {
    Palette(b, {{5, 0x102030}});
    Fill(b, [](int, int) { return 5; });
  }
  SmackBufferBlit(direct, dc_, 0, 0, 0, 0, 8, 4);
  SmackBufferBlit(plain, dc_, 0, 50, 0, 0, 8, 4);
  EXPECT_EQ(At(3, 2), 0x102030u);
  EXPECT_EQ(At(3, 52), 0x102030u);
  Palette(direct, {{5, 0xC0FFEE}});
  Palette(plain, {{5, 0xC0FFEE}});
  EXPECT_EQ(At(3, 2), 0xC0FFEEu);   // on screen at once
  EXPECT_EQ(At(3, 52), 0x102030u);  // until it is blitted again
  // An edit of the palette in place shows once it is set.
  direct->Palette[5] = RGBQUAD{0x44, 0x33, 0x22, 0};
  SmackBufferSetPalette(direct);
  EXPECT_EQ(At(7, 3), 0x223344u);
  SmackBufferClose(direct);
  SmackBufferClose(plain);
}

TEST(SmackBlitTypes, GdiBlitsBetweenBuffersMoveIndices) {
  // Same palette: indices move as they are, stretched nearest-neighbour, any orientation.
  SmackBuf* src = SmackBufferOpen(nullptr, SMACKBLIT_DIBSECTION, 8, 6, 0, 0);
  SmackBuf* dst = SmackBufferOpen(nullptr, SMACKBLIT_MEMORY, 4, 3, 0, 0);
  SmackBuf* big = SmackBufferOpen(nullptr, SMACKBLIT_DIBSECTION, 16, 12, 0, 0);
  ASSERT_TRUE(src && dst && big);
  unsigned char rgb[768];
  // The bytes wrap at 256, so entry 100 is (44, 45, 46). All 256 entries still differ, because 3 *
  // i modulo 256 repeats no value within the range.
  for (int i = 0; i < 768; ++i) rgb[i] = static_cast<unsigned char>(i);
  for (SmackBuf* b : {src, dst, big}) SmackBufferNewPalette(b, rgb, SMACKPAL_RGB);
  // Gives each of the 48 pixels its own value, from 1 to 58, so a result tells exactly which
  // source pixel it came from.
  Fill(src, [](int x, int y) { return 10 * y + x + 1; });
  ASSERT_TRUE(StretchBlt(dst->DC, 0, 0, 4, 3, src->DC, 0, 0, 8, 6, SRCCOPY));
  // Halving takes every second pixel: (3, 2) comes from source (6, 4), which holds 47.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(Px(dst, x, y), 10 * (2 * y) + 2 * x + 1) << x << "," << y;
  ASSERT_TRUE(StretchBlt(big->DC, 0, 0, 16, 12, src->DC, 0, 0, 8, 6, SRCCOPY));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Px(big, x, y), 10 * (y / 2) + x / 2 + 1) << x << "," << y;
  ASSERT_TRUE(BitBlt(dst->DC, 1, 1, 2, 2, src->DC, 5, 3, SRCCOPY));
  // (1, 1) takes source (5, 3), 30 + 5 + 1 = 36, and (2, 2) takes source (6, 4). (0, 0) is outside
  // the copied part and keeps the 1 left by the stretch above.
  EXPECT_EQ(Px(dst, 1, 1), 36);
  EXPECT_EQ(Px(dst, 2, 2), 47);
  EXPECT_EQ(Px(dst, 0, 0), 1);
  // Another palette: each colour takes the nearest entry of the destination's.
  unsigned char other[768] = {};
  other[3 * 9] = 200;  // 9 is reddish
  other[3 * 4 + 2] = 200;  // 4 is bluish
  SmackBufferNewPalette(dst, other, SMACKPAL_RGB);
  unsigned char reds[768] = {};
  reds[3 * 1] = 250;      // 1 red
  reds[3 * 2 + 2] = 190;  // 2 blue
  SmackBufferNewPalette(src, reds, SMACKPAL_RGB);
  Fill(src, [](int x, int) { return x < 4 ? 1 : 2; });
  // Starts at source column 2, so columns 0 and 1 receive red and columns 2 and 3 blue. Red 250 is
  // 50 away from entry 9 but 250 from black, so index 1 becomes 9; blue 190 likewise becomes 4.
  // Indices moved unchanged would show as 1 and 2.
  ASSERT_TRUE(BitBlt(dst->DC, 0, 0, 4, 3, src->DC, 2, 0, SRCCOPY));
  EXPECT_EQ(Px(dst, 0, 0), 9);
  EXPECT_EQ(Px(dst, 1, 2), 9);
  EXPECT_EQ(Px(dst, 2, 0), 4);
  EXPECT_EQ(Px(dst, 3, 2), 4);
  for (SmackBuf* b : {src, dst, big}) SmackBufferClose(b);
}

}  // namespace
