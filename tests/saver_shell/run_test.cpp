// The saver window full screen and in a preview: ticks, cursor, sound, closing.
#include <unistd.h>

#include <QColor>
#include <QImage>

#include "engine/util/engine_util.h"
#include "saver/sound/saver_sound.h"
#include "saver/util/saver_util.h"
#include "tests/saver_shell/shell_fixture.h"

namespace savertest {
namespace {

// Runs the saver window for real, full screen or inside a preview host, and watches its state
// through the program's globals. Creating the window reads the settings and starts the timer; the
// first tick sets up the scene, the cursor and the sound, and later ticks run a frame each.
// Settings must therefore be stored before ScrnSaveCreateWindow, and messages pumped before a test
// looks at the running scene. Pump's result serves as the number of ticks the saver received. The
// later tests cover the still scene, which gives up its timer after one frame and must still end
// on input.
class RunTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a sound card
    SetText("Speed", "20");  // quick ticks
  }
  void TearDown() override {
    // Many tests end the saver themselves, so the handle may already be dead. A window left over
    // from a failed test is closed before the sound is shut down.
    if (saver_ && IsWindow(saver_)) DestroyWindow(saver_);
    SndShutdown();
  }
  HWND saver_ = nullptr;
};

TEST_F(RunTest, FullScreenFirstTickSetsUpAndEveryTickRunsAFrame) {
  ASSERT_EQ(CursorCount(), 0);
  // A value the ticks could not reach here, so the frame count matching the ticks further down
  // proves the reset.
  g_nFrame = 1000;  // the scene's start sets it back to 0
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  EXPECT_EQ(g_nFrameMs, 20);  // read on creation
  EXPECT_NE(g_uSaverTimer, 0u);
  // Creation alone starts neither the scene nor the sound; both wait for the first tick.
  EXPECT_EQ(g_bSceneStarted, 0);
  EXPECT_EQ(pSS, nullptr);
  int ticks = 0;
  // Waits for the first tick in short slices, giving up after about two seconds.
  for (int i = 0; i < 100 && ticks == 0; ++i) ticks += Pump(20, saver_);
  ASSERT_GT(ticks, 0);
  EXPECT_EQ(g_bSceneStarted, 1);
  EXPECT_EQ(g_bPreview, 0);
  // One hide takes the count from 0 to -1. The same check after more ticks shows that the cursor
  // is hidden once and not again on every frame.
  EXPECT_EQ(CursorCount(), -1);
  EXPECT_NE(pSS, nullptr);  // sound started
  EXPECT_EQ(g_hEngineWnd, saver_);
  EXPECT_NE(g_hEngineDC, nullptr);
  RECT rc;
  GetClientRect(saver_, &rc);
  EXPECT_EQ(g_nCanvasW, rc.right);
  EXPECT_EQ(g_nCanvasH, rc.bottom);
  ticks += Pump(200, saver_);
  // At 20 ms a tick about ten would fit into the 200 ms; the low bound leaves room for a slow
  // machine.
  EXPECT_GT(ticks, 2);
  EXPECT_EQ(g_nFrame, ticks);  // one frame per tick
  EXPECT_EQ(CursorCount(), -1);

  Key(saver_, Qt::Key_Escape);
  Pump(100);
  EXPECT_FALSE(IsWindow(saver_));
  EXPECT_EQ(pSS, nullptr);
  EXPECT_EQ(CursorCount(), 0);
  int frames = g_nFrame;
  Pump(100);
  EXPECT_EQ(g_nFrame, frames);  // the timer is gone
}

TEST_F(RunTest, SoundOffKeepsTheEngineOff) {
  SetText("Sound Off", "1");
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  Pump(150, saver_);
  EXPECT_EQ(g_bSceneStarted, 1);
  EXPECT_EQ(pSS, nullptr);
  // Turning the sound off leaves the rest of the set-up alone: the scene runs and the cursor is
  // hidden.
  EXPECT_EQ(CursorCount(), -1);
  EXPECT_FALSE(install_.exists("message.txt"));
}

TEST_F(RunTest, SmallMouseMovesKeepItAndALargeOneEndsIt) {
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  Pump(100, saver_);
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(saver_, &p);
  Move(saver_, p.x + 2, p.y + 1);
  // Both positions are offsets from the resting point. This one is 5 pixels from the previous move
  // but only 3 from the start, so the slack is measured from the start.
  Move(saver_, p.x - 3, p.y);
  Pump(100);
  EXPECT_TRUE(IsWindow(saver_));
  Move(saver_, p.x + 30, p.y + 30);
  Pump(100);
  EXPECT_FALSE(IsWindow(saver_));
  EXPECT_EQ(CursorCount(), 0);
}

TEST_F(RunTest, ClickEndsIt) {
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  Pump(100, saver_);
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(saver_, &p);
  // Clicks where the cursor already is, so that the click and not a long mouse move ends the
  // saver.
  Click(saver_, p.x, p.y);
  Pump(100);
  EXPECT_FALSE(IsWindow(saver_));
}

HWND PreviewHost(int w, int h) {
  // A class name can be registered only once per process, so the result is remembered across
  // calls. After a failure the flag stays false and the next call tries again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "SaverPreviewHost";
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(0, "SaverPreviewHost", "Display", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                         nullptr, nullptr);
}

// A parent window passed to ScrnSaveCreateWindow selects the preview. The window takes the host's
// size while the canvas keeps the screen's, and key, click and moves that would end a full-screen
// saver leave it running.
TEST_F(RunTest, PreviewIsSilentLeavesTheCursorAndIgnoresInput) {
  HWND host = PreviewHost(152, 112);
  ASSERT_NE(host, nullptr);
  saver_ = ScrnSaveCreateWindow(host);
  ASSERT_NE(saver_, nullptr);
  EXPECT_EQ(GetParent(saver_), host);
  int ticks = Pump(200, saver_);
  ASSERT_GT(ticks, 0);
  EXPECT_EQ(g_bSceneStarted, 1);
  EXPECT_EQ(g_bPreview, 1);
  EXPECT_EQ(pSS, nullptr);  // nothing is heard
  EXPECT_EQ(CursorCount(), 0);
  EXPECT_EQ(g_nWindowW, 152);
  EXPECT_EQ(g_nWindowH, 112);
  EXPECT_EQ(g_nCanvasW, GetSystemMetrics(SM_CXSCREEN));  // composed at screen size
  EXPECT_EQ(g_nCanvasH, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(g_nFrame, ticks);
  Key(saver_, Qt::Key_Space);
  Click(saver_, 10, 10);
  Move(saver_, 100, 90);
  Move(saver_, 2, 2);
  Pump(100);
  EXPECT_TRUE(IsWindow(saver_));
  // Destroying a parent destroys its children, which is how a preview ends.
  DestroyWindow(host);
  Pump(50);
  EXPECT_FALSE(IsWindow(saver_));
  EXPECT_EQ(CursorCount(), 0);
}

// Runs the saver until its scene has started.
void StartUntilFirstFrame(HWND saver) {
  // Gives up quietly after about two seconds, so callers check the outcome themselves.
  for (int i = 0; i < 100 && !g_bSceneStarted; ++i) Pump(20, saver);
}

TEST_F(RunTest, LetterCRunsTheEmptyTvSceneOnceAndThenRestsBlack) {
  SetText("Screen Saver", "C");
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  EXPECT_EQ(g_nScene, 2);
  int ticks = 0;
  for (int i = 0; i < 100 && ticks == 0; ++i) ticks += Pump(20, saver_);
  // Exactly one: the first tick both sets up the scene and runs its only frame, then the timer is
  // dropped.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(g_nFrame, 1);
  EXPECT_EQ(g_uSaverTimer, 0u) << "its frames change nothing, so it needs no more";
  EXPECT_EQ(Pump(200, saver_), 0);
  EXPECT_EQ(g_nFrame, 1);
  // It draws nothing: the window shows the framework's black.
  QImage shot = WinGrabWindow(saver_);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(3, 3), QColor(0, 0, 0));
  DestroyWindow(saver_);
  EXPECT_EQ(CursorCount(), 0);
  EXPECT_EQ(pSS, nullptr);
}

// A stored letter, the scene index it must load as, and whether that scene goes on ticking.
struct SceneTimerCase {
  const char* letter;
  int scene;
  bool ticksOn;
};

class SceneTimerTest : public RunTest, public ::testing::WithParamInterface<SceneTimerCase> {};

// The scenes that move keep their frame timer; only the still one lets it go.
TEST_P(SceneTimerTest, MovingScenesTickOnTheStillOneRests) {
  SetText("Screen Saver", GetParam().letter);
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  ASSERT_EQ(g_nScene, GetParam().scene);
  StartUntilFirstFrame(saver_);
  ASSERT_EQ(g_bSceneStarted, 1);
  EXPECT_EQ(SceneStill(), GetParam().ticksOn ? 0 : 1);
  const int frames = g_nFrame;
  const int more = Pump(200, saver_);
  EXPECT_EQ(more > 0, GetParam().ticksOn);
  // Holds for the resting scene too, where no ticks must mean no new frames.
  EXPECT_EQ(g_nFrame, frames + more);
  EXPECT_EQ(g_uSaverTimer != 0, GetParam().ticksOn);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTimerTest,
                         ::testing::Values(SceneTimerCase{"A", 0, true}, SceneTimerCase{"B", 1, true},
                                           SceneTimerCase{"C", 2, false}),
                         [](const ::testing::TestParamInfo<SceneTimerCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // cases become LetterA, LetterB and LetterC.
                           return std::string("Letter") + info.param.letter;
                         });

struct StillInputCase {
  const char* name;
  std::function<void(HWND, POINT)> input;  // given where the cursor is, in client coordinates
  bool ends;
};

class StillSceneInputTest : public RunTest, public ::testing::WithParamInterface<StillInputCase> {};

// With its timer gone the black scene still ends on input, from the events alone.
TEST_P(StillSceneInputTest, InputEndsItWithoutItsTimer) {
  SetText("Screen Saver", "C");
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  StartUntilFirstFrame(saver_);
  // Checked before the input is sent; otherwise a tick could be what ends the window.
  ASSERT_EQ(g_uSaverTimer, 0u);
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(saver_, &p);
  GetParam().input(saver_, p);
  Pump(100);
  EXPECT_EQ(!IsWindow(saver_), GetParam().ends) << GetParam().name;
  if (GetParam().ends) {
    EXPECT_EQ(CursorCount(), 0);
  }
}

// The two move cases fix the limit: 3 pixels off on an axis is tolerated, 4 ends the saver.
// "Nothing" is the control, showing that the window does not close by itself during the wait.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StillSceneInputTest,
    ::testing::Values(StillInputCase{"Key", [](HWND h, POINT) { Key(h, Qt::Key_Space); }, true},
                      StillInputCase{"Click", [](HWND h, POINT p) { Click(h, p.x, p.y); }, true},
                      StillInputCase{"MoveWithinTheSlack",
                                     [](HWND h, POINT p) {
                                       Move(h, p.x + 3, p.y - 3);
                                       // From the previous move this is 5 pixels across and 4
                                       // down, yet it stays within the slack, because the distance
                                       // counts from where the cursor rested.
                                       Move(h, p.x - 2, p.y + 1);
                                     },
                                     false},
                      StillInputCase{"MoveBeyondTheSlack", [](HWND h, POINT p) { Move(h, p.x, p.y + 4); }, true},
                      StillInputCase{"Nothing", [](HWND, POINT) {}, false}),
    [](const ::testing::TestParamInfo<StillInputCase>& info) { return std::string(info.param.name); });

TEST_F(RunTest, CreationChangesIntoTheFolderOfDir) {
  // The folder has to exist before the window is created, since creation is what changes into it.
  install_.mkdirs("Saver Home");
  SetText("DIR", install_.path("Saver Home"));
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), install_.path("Saver Home"));
}

// No messages are pumped, so the cursor was never hidden. Closing must not show it once more,
// which would leave the count at 1.
TEST_F(RunTest, DestroyBeforeTheFirstTickStillCleansUp) {
  saver_ = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver_, nullptr);
  DestroyWindow(saver_);
  EXPECT_EQ(CursorCount(), 0);
  EXPECT_EQ(pSS, nullptr);
}

}  // namespace
}  // namespace savertest
