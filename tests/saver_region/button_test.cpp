// Hot-spot buttons: frames and rectangles, the state changes, hit testing under the cursor,
// hovering, clicking, latching, and drawing each state's animation.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/util/engine_util.h"
#include "saver/region/saver_button.h"
#include "saver/util/saver_util.h"
#include "tests/support/sprite_clips.h"
#include "tests/support/temp_install.h"
#include "windows.h"

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nHotButton = -1;
    g_pHotButton = nullptr;
    g_nButtonCommand = -1;
    g_nPrevHotButton = -1;
    g_nButtonHoverCount = 0;
    g_bButtonsActive = 1;
    g_nLastMouseMsg = 0;
    g_nPlayfieldX = g_nPlayfieldY = 0;
    // Frames 1..6 of one colour each, 10, 20 ... 60.
    std::vector<spriteclips::Pixels> frames;
    for (int f = 0; f < 6; ++f) frames.push_back(spriteclips::Make(8, 4, [f](int, int) { return 10 * (f + 1); }));
    ASSERT_TRUE(spriteclips::Write(inst_.path("button.smk"), 8, 4, frames));
    ASSERT_EQ(SmkLayerOpen(&layer_, "button.smk", 0, 1), 1);
    ASSERT_EQ(SmkLayerOpenSized(&canvas_, "button.smk", 1, 0, 64, 32), 1);
    std::memset(buttons_, 0, sizeof buttons_);
    for (int i = 0; i < 3; ++i) {
      HotButton& b = buttons_[i];
      b.layer = &layer_;
      b.x = 10 + 20 * i;
      b.y = 5;
      b.hot = RECT{-1, 0, 0, 0};
      b.animated = 1;
      b.group = i < 2 ? 1 : 2;
      b.command = 100 + i;
      b.enabled = 1;
      ButtonSetFrames(&b, BUTTON_NORMAL, 1, 1);
      ButtonSetFrames(&b, BUTTON_HOVERED, 2, 3);
      ButtonSetFrames(&b, BUTTON_PRESSED, 4, 4);
      ButtonSetFrames(&b, BUTTON_DISABLED, 5, 6);
    }
    ButtonsCalcRects(buttons_, 3);
  }
  void TearDown() override {
    SmkLayerClose(&layer_);
    SmkLayerClose(&canvas_);
    if (window_.window) DestroyWindow(window_.window);
    g_hEngineWnd = nullptr;
  }
  int At(int x, int y) {
    const SmackBuf* b = canvas_.buffer;
    const int row = b->Reversed ? b->Height - 1 - y : y;
    return static_cast<const std::uint8_t*>(b->Buffer)[row * b->Pitch + x];
  }
  void Window(const char* className) {
    ASSERT_EQ(CreateEngineWindow(&window_, DefWindowProcA, className, "Engine", 0, 0, 800, 600, SW_SHOW), 1);
    g_hEngineWnd = window_.window;
  }

  TempInstall inst_;
  SmkLayer layer_{}, canvas_{};
  HotButton buttons_[3];
  EngineWindow window_{};
};

TEST_F(ButtonTest, FramesAndRectangles) {
  EXPECT_EQ(buttons_[1].hot.left, 30);
  EXPECT_EQ(buttons_[1].hot.top, 5);
  EXPECT_EQ(buttons_[1].hot.right, 37);
  EXPECT_EQ(buttons_[1].hot.bottom, 8);
  buttons_[0].hot = RECT{1, 2, 3, 4};
  ButtonsCalcRects(buttons_, 1);  // set already: kept
  EXPECT_EQ(buttons_[0].hot.left, 1);
  buttons_[0].loops = 5;
  ButtonSetAllFrames(&buttons_[0], 2, 5);
  for (const FrameRange& r : buttons_[0].frames) {
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(r.last, 5);
    EXPECT_EQ(r.current, 2);
  }
  EXPECT_EQ(buttons_[0].loops, 0);
  buttons_[1].frames[0].current = 9;
  ButtonCopyFrames(&buttons_[0], &buttons_[1]);
  EXPECT_EQ(buttons_[1].frames[3].first, 2);
  EXPECT_EQ(buttons_[1].frames[0].current, 9);  // first and last only
  // At the start of its animation, or not animated at all.
  buttons_[2].state = BUTTON_HOVERED;
  EXPECT_EQ(ButtonAnimAtStart(&buttons_[2]), 1);
  buttons_[2].frames[1].current = 3;
  EXPECT_EQ(ButtonAnimAtStart(&buttons_[2]), 0);
  buttons_[2].animated = 0;
  EXPECT_EQ(ButtonAnimAtStart(&buttons_[2]), 1);
}

TEST_F(ButtonTest, StateChanges) {
  HotButton& b = buttons_[0];
  // Pressing needs some button hovered.
  ButtonPress(&b);
  EXPECT_EQ(b.state, BUTTON_NORMAL);
  g_nHotButton = 1;
  ButtonPress(&b);
  EXPECT_EQ(b.state, BUTTON_PRESSED);
  // Disabled: shown or hidden; a hidden button stays hidden through a reset.
  ButtonDisable(&b, 1);
  EXPECT_EQ(b.state, BUTTON_DISABLED);
  EXPECT_EQ(b.enabled, 0);
  ButtonPress(&b);
  EXPECT_EQ(b.state, BUTTON_DISABLED);
  ButtonReset(&b);
  EXPECT_EQ(b.state, BUTTON_NORMAL);
  EXPECT_EQ(b.enabled, 1);
  ButtonDisable(&b, 0);
  EXPECT_EQ(b.state, BUTTON_HIDDEN);
  ButtonReset(&b);
  EXPECT_EQ(b.state, BUTTON_HIDDEN);
  // Latching swaps normal and latched; a latched button is not pressed.
  b.state = BUTTON_NORMAL;
  buttons_[1].state = BUTTON_PRESSED;
  ButtonsToggleLatched(buttons_, 3);
  EXPECT_EQ(b.state, BUTTON_LATCHED);
  EXPECT_EQ(buttons_[1].state, BUTTON_PRESSED);
  EXPECT_EQ(buttons_[2].state, BUTTON_LATCHED);
  ButtonPress(&b);
  EXPECT_EQ(b.state, BUTTON_LATCHED);
  ButtonsToggleLatched(buttons_, 3);
  EXPECT_EQ(b.state, BUTTON_NORMAL);
  // Resetting a group except one command.
  for (HotButton& x : buttons_) x.state = BUTTON_PRESSED;
  ButtonsResetGroup(buttons_, 3, 1, 101);
  EXPECT_EQ(buttons_[0].state, BUTTON_NORMAL);
  EXPECT_EQ(buttons_[1].state, BUTTON_PRESSED);
  EXPECT_EQ(buttons_[2].state, BUTTON_PRESSED);
  ButtonsResetAll(buttons_, 3);
  for (HotButton& x : buttons_) EXPECT_EQ(x.state, BUTTON_NORMAL);
}

TEST_F(ButtonTest, TheCursorHoversAndAClickPresses) {
  Window("SaverButtonHover");
  SetCursorPos(32, 6);  // over button 1
  ButtonsUpdate(&canvas_, buttons_, 3, 2);
  EXPECT_EQ(g_nHotButton, 1);
  EXPECT_EQ(g_pHotButton, &buttons_[1]);
  EXPECT_EQ(g_ptButtonCursor.x, 32);
  EXPECT_EQ(buttons_[1].state, BUTTON_HOVERED);
  EXPECT_EQ(g_nButtonHoverCount, 0);
  ButtonsUpdate(&canvas_, buttons_, 3, 2);
  ButtonsUpdate(&canvas_, buttons_, 3, 2);
  EXPECT_EQ(g_nButtonHoverCount, 2);  // the same button stays hovered
  // Moving on resets the one left behind.
  SetCursorPos(52, 6);
  ButtonsUpdate(&canvas_, buttons_, 3, 2);
  EXPECT_EQ(g_nHotButton, 2);
  EXPECT_EQ(buttons_[1].state, BUTTON_NORMAL);
  EXPECT_EQ(buttons_[2].state, BUTTON_HOVERED);
  EXPECT_EQ(g_nButtonHoverCount, 0);
  EXPECT_EQ(g_nPrevHotButton, 2);
  // A press of the left button clicks it.
  g_nLastMouseMsg = WM_LBUTTONDOWN;
  ButtonsUpdate(&canvas_, buttons_, 3, 2);
  EXPECT_EQ(g_nButtonCommand, 102);
  EXPECT_EQ(buttons_[2].state, BUTTON_PRESSED);
  // Mode 2 keeps the last click; mode 3 forgets it and reads the mouse again.
  g_nLastMouseMsg = 0;
  ButtonsUpdate(&canvas_, buttons_, 3, 2);
  EXPECT_EQ(g_nButtonCommand, 102);
  ButtonsUpdate(&canvas_, buttons_, 3, 3);
  EXPECT_EQ(g_nButtonCommand, -1);
  // Away from every button: none hovered.
  SetCursorPos(300, 300);
  ButtonsUpdate(&canvas_, buttons_, 3, 3);
  EXPECT_EQ(g_nHotButton, -1);
  EXPECT_EQ(g_pHotButton, nullptr);
}

TEST_F(ButtonTest, LatchedButtonIsNotClickedAndMode0IgnoresTheMouse) {
  Window("SaverButtonLatched");
  buttons_[0].state = BUTTON_LATCHED;
  SetCursorPos(12, 6);
  g_nLastMouseMsg = WM_LBUTTONDOWN;
  ButtonsUpdate(&canvas_, buttons_, 3, 3);
  EXPECT_EQ(g_nHotButton, 0);
  EXPECT_EQ(g_nButtonCommand, -1);
  EXPECT_EQ(buttons_[0].state, BUTTON_LATCHED);
  // Mode 0 or buttons switched off: no hit test.
  SetCursorPos(32, 6);
  ButtonsUpdate(&canvas_, buttons_, 3, 0);
  EXPECT_EQ(g_nHotButton, 0);
  g_bButtonsActive = 0;
  ButtonsUpdate(&canvas_, buttons_, 3, 3);
  EXPECT_EQ(g_nHotButton, 0);
  EXPECT_EQ(buttons_[1].state, BUTTON_NORMAL);
}

TEST_F(ButtonTest, DrawingEachStatesAnimation) {
  buttons_[1].state = BUTTON_HOVERED;
  buttons_[2].state = BUTTON_LATCHED;  // drawn as normal
  ButtonsDraw(&canvas_, buttons_, 3);
  EXPECT_EQ(At(10, 5), 10);
  EXPECT_EQ(At(30, 5), 20);
  EXPECT_EQ(At(50, 5), 10);
  EXPECT_EQ(buttons_[0].loops, 1);  // a single frame ends every time
  EXPECT_EQ(buttons_[1].loops, 0);
  ButtonsDraw(&canvas_, buttons_, 3);
  EXPECT_EQ(At(30, 5), 30);
  EXPECT_EQ(buttons_[1].loops, 1);
  EXPECT_EQ(buttons_[1].frames[1].current, 2);
  // Hidden buttons are not drawn; disabled ones show their own animation.
  SmkLayerClear(&canvas_, 0);
  buttons_[0].state = BUTTON_HIDDEN;
  ButtonDisable(&buttons_[1], 1);
  ButtonsDraw(&canvas_, buttons_, 3);
  EXPECT_EQ(At(10, 5), 0);
  EXPECT_EQ(At(30, 5), 50);
  // Stills: hovered and pressed buttons at their current frame only.
  SmkLayerClear(&canvas_, 0);
  buttons_[0].state = BUTTON_PRESSED;
  buttons_[2].state = BUTTON_HOVERED;
  buttons_[2].frames[1].current = 3;
  ButtonsDrawStill(&canvas_, buttons_, 3);
  EXPECT_EQ(At(10, 5), 40);
  EXPECT_EQ(At(30, 5), 0);
  EXPECT_EQ(At(50, 5), 30);
  // Overlapping buttons: the first of the array ends on top.
  SmkLayerClear(&canvas_, 0);
  buttons_[1].x = buttons_[0].x + 2;
  buttons_[1].state = BUTTON_PRESSED;
  ButtonsDrawStill(&canvas_, buttons_, 2);
  EXPECT_EQ(At(13, 5), 40);
  buttons_[0].state = BUTTON_HOVERED;
  buttons_[0].frames[1].current = 2;
  ButtonsDrawStill(&canvas_, buttons_, 2);
  EXPECT_EQ(At(13, 5), 20);
}

}  // namespace
