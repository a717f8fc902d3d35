// Movies on the engine's DC: the saver's clip player at the playfield origin and the
// full-screen play with its playfield and cursor handling.
#include <QImage>

#include "tests/saver_layer/layer_fixture.h"
#include "win_qt.h"
#include "windows.h"

namespace layertest {
namespace {

// ShowCursor returns the count after its change, so the count before is one less: from 0 the first
// call gives 1 and the result is 0. The second call undoes the first.
int CursorCount() {
  int c = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return c;
}

class PlayTest : public LayerTest {
 protected:
  void SetUp() override {
    // Has to come first, since the base clears g_hEngineWnd, which is set to the new window below.
    LayerTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "SaverLayerPlay";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassA(&wc);
    // Larger than 640 x 480, so that pixels outside the playfield can still be grabbed and seen to
    // stay white.
    hwnd_ = CreateWindowExA(0, "SaverLayerPlay", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 520, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    WinProcessQtEvents();
    g_hEngineWnd = hwnd_;
    g_hEngineDC = GetDC(hwnd_);
    // Three frames of one colour each: 10, 20, 30.
    std::vector<spriteclips::Pixels> frames;
    for (int f = 0; f < 3; ++f) frames.push_back(spriteclips::Make(8, 8, [f](int, int) { return 10 * (f + 1); }));
    ASSERT_TRUE(spriteclips::Write(inst_.path("movie.smk"), 8, 8, frames));
    SmkLayer probe{};
    // Opened only to read the palette: index 30 fills the third frame, so its colour is what a
    // finished play leaves on screen.
    ASSERT_EQ(SmkLayerOpen(&probe, "movie.smk", 1, 0), 1);
    const RGBQUAD& q = probe.buffer->Palette[30];
    last_ = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) & 0xFFFFFF;
    SmkLayerClose(&probe);
  }
  void TearDown() override {
    g_nPlayfieldX = g_nPlayfieldY = 0;
    ReleaseDC(hwnd_, g_hEngineDC);
    g_hEngineDC = nullptr;
    g_hEngineWnd = nullptr;
    DestroyWindow(hwnd_);
    LayerTest::TearDown();
  }
  // Grabs the window anew on each call and drops the alpha byte, to match last_ and the plain RGB
  // constants.
  QRgb At(int x, int y) { return WinGrabWindow(hwnd_).pixel(x, y) & 0xFFFFFF; }
  HWND hwnd_ = nullptr;
  QRgb last_ = 0;
};

TEST_F(PlayTest, PlaysToItsEndAtThePlayfieldOriginPlusThePlace) {
  g_nPlayfieldX = 20;
  g_nPlayfieldY = 10;
  EXPECT_EQ(SmkPlay("movie.smk", 5, 6), 0);
  // 20 + 5 = 25 and 10 + 6 = 16 is the top-left corner, so the 8 x 8 movie ends at (32, 23). The
  // two white pixels lie one column outside it.
  EXPECT_EQ(At(25, 16), last_);
  EXPECT_EQ(At(32, 23), last_);
  EXPECT_EQ(At(33, 23), 0xFFFFFFu);
  EXPECT_EQ(At(24, 16), 0xFFFFFFu);
  EXPECT_EQ(g_SmkPlayer.buffer, nullptr);  // closed at the end
  // A file that is not there returns 0 just as a full play does, so the result does not tell them
  // apart.
  EXPECT_EQ(SmkPlay("none.smk", 0, 0), 0);
}

TEST_F(PlayTest, ClippedTo640By480FromTheOrigin) {
  // Unclipped, the movie would reach column 643. The window is 700 wide, so the cut after 639 is
  // not the window's own edge.
  EXPECT_EQ(SmkPlay("movie.smk", 636, 100), 0);
  EXPECT_EQ(At(636, 100), last_);
  EXPECT_EQ(At(639, 100), last_);
  EXPECT_EQ(At(640, 100), 0xFFFFFFu);
}

TEST_F(PlayTest, FullScreenClearsThePlayfieldAndRestoresTheCursor) {
  // The counts expected below are absolute, so the test needs to start from 0.
  ASSERT_EQ(CursorCount(), 0);
  EXPECT_EQ(SmkPlayFullScreen("movie.smk", 2, 2), 0);  // before only
  EXPECT_EQ(CursorCount(), -1);
  EXPECT_EQ(At(3, 3), last_);
  EXPECT_EQ(At(100, 100), 0x000000u);  // the playfield blacked before
  EXPECT_EQ(At(660, 100), 0xFFFFFFu);  // outside it
  // Relies on the call before, which left the cursor count at -1: this one raises it back to 0 and
  // blacks the playfield once the movie is over.
  EXPECT_EQ(SmkPlayFullScreen("movie.smk", 3, 3), 0);  // after only
  EXPECT_EQ(CursorCount(), 0);
  EXPECT_EQ(At(3, 3), 0x000000u);
  // Neither step is asked for, so the last frame stays on the black left by the previous call and
  // the cursor count does not move.
  EXPECT_EQ(SmkPlayFullScreen("movie.smk", 0, 0), 0);
  EXPECT_EQ(At(3, 3), last_);
  EXPECT_EQ(CursorCount(), 0);
}

}  // namespace
}  // namespace layertest
