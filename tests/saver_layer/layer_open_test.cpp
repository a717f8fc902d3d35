// Opening layers from files (animations, stills, sized buffers), bad files, copies, clearing,
// the count of open layers, and presenting on the engine's DC.
#include <QImage>

#include <fstream>

#include "tests/saver_layer/layer_fixture.h"
#include "win_qt.h"
#include "windows.h"

namespace layertest {
namespace {

using OpenLayerTest = LayerTest;

// Looks at the raw bytes rather than the fields, so one byte left over from the 0x5A fill used
// below is enough to fail.
bool AllZero(const SmkLayer& l) {
  const auto* p = reinterpret_cast<const unsigned char*>(&l);
  for (std::size_t i = 0; i < sizeof l; ++i)
    if (p[i]) return false;
  return true;
}

TEST_F(OpenLayerTest, AnimationStillAndFramePastTheEnd) {
  const std::array<std::uint8_t, 768> pal = spriteclips::Palette6();
  SmkLayer* l = Layer();
  ASSERT_EQ(SmkLayerOpen(l, "sprite.smk", 0, 1), 1);
  EXPECT_NE(l->clip, nullptr);
  ASSERT_NE(l->buffer, nullptr);
  EXPECT_EQ(l->width, 8);
  EXPECT_EQ(l->height, 8);
  EXPECT_EQ(l->pixels, 64);
  EXPECT_EQ(l->dc, l->buffer->DC);
  EXPECT_EQ(l->buffer->BlitType, static_cast<int>(SMACKBLIT_DIBSECTION));
  // Colour 9 starts at byte 9 * 3 = 27 of the packed table, red first, and the buffer holds that
  // component as Expand6 widens it.
  EXPECT_EQ(l->buffer->Palette[9].rgbRed, smkwrite::Expand6(pal[27]));  // the file's palette
  SmkLayerClose(l);
  EXPECT_TRUE(AllZero(*l));

  // Opening counts frames from 1 while PatternValue counts them from 0, hence frame - 1. The same
  // layer is opened again after each close.
  for (int frame = 1; frame <= 5; ++frame) {
    ASSERT_EQ(SmkLayerOpen(l, "sprite.smk", frame, 0), 1) << frame;
    EXPECT_EQ(l->clip, nullptr);  // a still
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(Px(l, x, y), PatternValue(frame - 1, x, y));
    SmkLayerClose(l);
  }
  // The fixture writes five frames, so 6 is the first number refused, and the failed open has to
  // leave the closed layer all zero.
  EXPECT_EQ(SmkLayerOpen(l, "sprite.smk", 6, 0), 0);
  EXPECT_TRUE(AllZero(*l));

  // With -1 as the last argument the buffer is a memory one with a 640 x 480 zoom size, where 1
  // gave a DIB section above.
  ASSERT_EQ(SmkLayerOpen(l, "sprite.smk", 0, -1), 1);
  EXPECT_EQ(l->buffer->BlitType, static_cast<int>(SMACKBLIT_MEMORY));
  EXPECT_EQ(l->buffer->ZoomWidth, 640);
  EXPECT_EQ(l->buffer->ZoomHeight, 480);
  SmkLayerClose(l);
}

TEST_F(OpenLayerTest, SizedBufferHoldsTheFrameAtItsTopLeft) {
  SmkLayer* l = Layer();
  ASSERT_EQ(SmkLayerOpenSized(l, "sprite.smk", 2, 0, 20, 16), 1);
  EXPECT_EQ(l->clip, nullptr);
  EXPECT_EQ(l->width, 20);
  EXPECT_EQ(l->height, 16);
  EXPECT_EQ(l->pixels, 320);
  EXPECT_EQ(l->buffer->Width, 20);
  EXPECT_EQ(l->buffer->Height, 16);
  // The frame fills columns and rows 0 to 7 and the rest is 0. A pattern pixel of 0 looks the same
  // as that background.
  EXPECT_EQ(Pixels(l), AfterDraw(20, 16, 0, 8, 8, 0, 0, [](int x, int y) { return PatternValue(1, x, y); }));
  SmkLayerClose(l);
  // The frame is not checked: past the end gives the last one.
  ASSERT_EQ(SmkLayerOpenSized(l, "sprite.smk", 9, 0, 10, 10), 1);
  // Pattern 4 is the fifth and last frame. SmkLayerOpen differs here: it refuses a number past the
  // end.
  EXPECT_EQ(Px(l, 1, 0), PatternValue(4, 1, 0));
  SmkLayerClose(l);
  // Frame 0 keeps the file for animation.
  ASSERT_EQ(SmkLayerOpenSized(l, "sprite.smk", 0, 1, 4, 4), 1);
  // The 4 x 4 buffer is smaller than the 8 x 8 frame, and the open still succeeds.
  EXPECT_NE(l->clip, nullptr);
  SmkLayerClose(l);
}

TEST_F(OpenLayerTest, BadFilesAndSizesLeaveTheLayerZeroed) {
  // Truncated: the header and part of the first frame only; not a Smacker file at all; empty.
  std::ifstream in(inst_.path("sprite.smk"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  inst_.write("cut.smk", whole.substr(0, 120));
  inst_.write("text.smk", "not a clip at all, just words in a file");
  inst_.write("empty.smk", "");
  const struct {
    const char* name;
    const char* path;
    int w, h;
  } cases[] = {
      {"missing", "nothing.smk", 8, 8}, {"truncated", "cut.smk", 8, 8}, {"not a clip", "text.smk", 8, 8},
      {"empty", "empty.smk", 8, 8},     {"no path", nullptr, 8, 8},      {"zero width", "sprite.smk", 0, 8},
      {"zero height", "sprite.smk", 8, 0}, {"negative", "sprite.smk", -4, 8},
  };
  // Taken before the loop, so that the failed opens and the canvas of each pass must together
  // leave the count where it was.
  const int open = g_nOpenLayers;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmkLayer l;
    std::memset(&l, 0x5A, sizeof l);  // whatever it held
    // SmkLayerOpen takes no size, so the rows with a bad width or height go only through
    // SmkLayerOpenSized.
    if (c.w == 8 && c.h == 8) {
      EXPECT_EQ(SmkLayerOpen(&l, c.path, 0, 1), 0);
      EXPECT_TRUE(AllZero(l));
      // The open before this has zeroed the layer. Without a new fill the next check would pass
      // even if the next open never touched it.
      std::memset(&l, 0x5A, sizeof l);
      EXPECT_EQ(SmkLayerOpen(&l, c.path, 1, 0), 0);
      EXPECT_TRUE(AllZero(l));
    }
    std::memset(&l, 0x5A, sizeof l);
    EXPECT_EQ(SmkLayerOpenSized(&l, c.path, 1, 0, c.w, c.h), 0);
    EXPECT_TRUE(AllZero(l));
    // Such a layer draws, presents and closes as nothing.
    SmkLayer* canvas = Canvas(8, 8, 5);
    // The zeroed layer has no buffer, so the canvas must keep its 5; pixel (3, 3) is looked at
    // once all four calls are done.
    SmkLayerDraw(canvas, &l, 0, 0, 0, 1);
    SmkLayerPresent(&l);
    SmkLayerClear(&l, 3);
    SmkLayerClose(&l);
    EXPECT_EQ(Px(canvas, 3, 3), 5);
    // Closed here and not left to TearDown, because the count is compared at the end of the test.
    // TearDown closes it again, which does nothing to a closed layer.
    SmkLayerClose(canvas);
  }
  EXPECT_EQ(g_nOpenLayers, open);
}

TEST_F(OpenLayerTest, OpenLayersAreCounted) {
  const int before = g_nOpenLayers;
  SmkLayer a{}, b{}, c{}, d{};
  ASSERT_EQ(SmkLayerOpen(&a, "sprite.smk", 0, 1), 1);
  ASSERT_EQ(SmkLayerOpenSized(&b, "sprite.smk", 1, 0, 16, 16), 1);
  ASSERT_EQ(SmkLayerCopy(&c, &a), 1);
  EXPECT_EQ(SmkLayerOpen(&d, "sprite.smk", 7, 0), 0);
  // The sprite, the sized buffer and the copy count one each; the refused frame 7 adds nothing.
  EXPECT_EQ(g_nOpenLayers, before + 3);
  SmkLayerClose(&a);
  SmkLayerClose(&a);  // already closed: not counted again
  SmkLayerClose(&d);
  EXPECT_EQ(g_nOpenLayers, before + 2);
  SmkLayerClose(&b);
  SmkLayerClose(&c);
  EXPECT_EQ(g_nOpenLayers, before);
}

TEST_F(OpenLayerTest, CopyIsATransparentCopyWithoutFileOrPalette) {
  SmkLayer* sprite = Sprite("sprite.smk", 4);
  SmkLayer* copy = Layer();
  ASSERT_EQ(SmkLayerCopy(copy, sprite), 1);
  EXPECT_EQ(copy->clip, nullptr);
  EXPECT_EQ(copy->width, 8);
  EXPECT_EQ(copy->height, 8);
  EXPECT_EQ(copy->pixels, 64);
  EXPECT_EQ(copy->dc, copy->buffer->DC);
  // The draw skips index 0, so the pictures can only match in full because the new buffer starts
  // out as zeros.
  EXPECT_EQ(Pixels(copy), Pixels(sprite));  // index 0 stays as the new buffer was made
  // The OR of the three components is 0 only when each of them is.
  for (const RGBQUAD& q : copy->buffer->Palette) ASSERT_EQ(q.rgbRed | q.rgbGreen | q.rgbBlue, 0);
  SmkLayer closed{};
  SmkLayer* none = Layer();
  EXPECT_EQ(SmkLayerCopy(none, &closed), 0);
  EXPECT_EQ(none->buffer, nullptr);
  EXPECT_EQ(SmkLayerCopy(none, nullptr), 0);
}

TEST_F(OpenLayerTest, ClearFillsTheWholeLayer) {
  // 13 is not a multiple of four, so the rows of an 8-bit DIB this wide are padded to 16 bytes.
  // Pixels steps by Pitch and compares just the 91 real pixels.
  SmkLayer* canvas = Canvas(13, 7, 9);
  EXPECT_EQ(Pixels(canvas), std::vector<int>(13 * 7, 9));
  SmkLayerClear(canvas, 34);
  EXPECT_EQ(Pixels(canvas), std::vector<int>(13 * 7, 34));
}

TEST_F(OpenLayerTest, PresentBlitsTheWholeLayerAtThePlayfieldOrigin) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SaverLayerPresent";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "SaverLayerPresent", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  WinProcessQtEvents();
  g_hEngineWnd = hwnd;
  g_hEngineDC = GetDC(hwnd);
  SmkLayer* canvas = Canvas(20, 10, 9);
  // The sprite covers only the top-left 8 x 8 of the 20 x 10 canvas, so the shot has to show both
  // sprite colours and background 9.
  SmkLayerDraw(canvas, Sprite("sprite.smk", 1), 0, 0, ANCHOR_TOPLEFT, 0);
  const RGBQUAD* pal = canvas->buffer->Palette;
  auto colour = [pal](int i) { return qRgb(pal[i].rgbRed, pal[i].rgbGreen, pal[i].rgbBlue); };
  // The second place, columns 30 to 49 and rows 40 to 49, does not overlap the first, so the black
  // pixel checked at (50, 40) cannot have been painted by the earlier present.
  for (auto [px, py] : {std::pair<int, int>{0, 0}, {30, 40}}) {
    g_nPlayfieldX = px;
    g_nPlayfieldY = py;
    SmkLayerPresent(canvas);
    const QImage shot = WinGrabWindow(hwnd);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(shot.pixel(px + x, py + y) & 0xFFFFFF, colour(Px(canvas, x, y)) & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(px + 20, py) & 0xFFFFFF, 0u);  // beside it, the window's black
  }
  g_nPlayfieldX = g_nPlayfieldY = 0;
  // The DC goes back while its window still exists, and the globals are cleared because they
  // outlive this test.
  ReleaseDC(hwnd, g_hEngineDC);
  g_hEngineDC = nullptr;
  g_hEngineWnd = nullptr;
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace layertest
