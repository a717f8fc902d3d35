// The saver resting on its black scene, on a real X server: once shown it sends the server
// nothing (no paint, no blit, no look at the pointer), and the mouse moved over the server
// still ends it.
#include <QWidget>

#include <cstdlib>
#include <functional>

#include "saver/sound/saver_sound.h"
#include "tests/saver_shell/shell_fixture.h"
#include "tests/support/x_child.h"
#include "tests/support/x_server.h"

namespace savertest {
namespace {

using namespace xtest_support;

// Dispatches until done() or about ms milliseconds; counts the mouse moves the saver got.
bool PumpUntil(HWND saver, int* moves, const std::function<bool()>& done, int ms = 10000) {
  const DWORD end = GetTickCount() + DWORD(ms);
  MSG msg;
  while (!done() && GetTickCount() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      if (msg.hwnd == saver && msg.message == WM_MOUSEMOVE) ++*moves;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    WinProcessQtEvents();
    Sleep(2);
  }
  return done();
}

class SaverIdleInX11Child : public ShellTest {
 protected:
  void SetUp() override {
    if (!InXChild()) GTEST_SKIP() << "the other process of the X11 idle tests";
    ShellTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { SndShutdown(); }
};

TEST_F(SaverIdleInX11Child, BlackSceneSendsNothingAndTheMouseEndsIt) {
  SetText("Screen Saver", "C");
  SetText("Speed", "20");
  HWND saver = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver, nullptr);
  const auto xid = WinWidget(saver)->winId();
  int moves = 0;
  ASSERT_TRUE(PumpUntil(saver, &moves, [&] { return Viewable(xid) && g_bSceneStarted; }));
  PumpUntil(saver, &moves, [] { return false; }, 300);  // shown and settled

  const unsigned before = RequestMark();
  PumpUntil(saver, &moves, [] { return false; }, 400);  // twenty frame periods
  EXPECT_EQ(RequestMark() - before - 1, 0u) << "requests to the X server while it rests";

  const int seen = moves;
  MovePointer(1, 2);
  ASSERT_TRUE(PumpUntil(saver, &moves, [&] { return moves > seen; })) << "no motion event came";
  PumpUntil(saver, &moves, [] { return false; }, 100);
  EXPECT_TRUE(IsWindow(saver)) << "a move within the slack ended it";
  MovePointer(0, 40);
  EXPECT_TRUE(PumpUntil(saver, &moves, [&] { return !IsWindow(saver); })) << "a long move did not end it";
  if (IsWindow(saver)) DestroyWindow(saver);
}

TEST(SaverIdleInX11, BlackSceneSendsNothingAndTheMouseEndsIt) {
  if (InXChild()) GTEST_SKIP();
  const std::string& display = TestDisplay();
  if (display.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
  EXPECT_EQ(RunInXChild(display, "SaverIdleInX11Child.*"), 0);
}

}  // namespace
}  // namespace savertest
