// The full-screen saver window on a real X server: its idle ticks send the server nothing (the
// pointer is known from the events that come, not asked for), and the pointer moved over the
// server, as a user moves the mouse, ends it only beyond the slack.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>

#include "scrnsave.h"
#include "tests/support/x_child.h"
#include "tests/support/x_server.h"
#include "win_qt.h"

namespace {

using namespace xtest_support;

struct Seen {
  int ticks = 0;
  int moves = 0;
};

// Dispatches until done() or about ms milliseconds; counts what came for the saver window.
bool PumpUntil(HWND saver, Seen* seen, const std::function<bool()>& done, int ms = 10000) {
  const DWORD end = GetTickCount() + DWORD(ms);
  MSG msg;
  while (!done() && GetTickCount() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      if (msg.hwnd == saver && msg.message == WM_TIMER) ++seen->ticks;
      if (msg.hwnd == saver && msg.message == WM_MOUSEMOVE) ++seen->moves;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    WinProcessQtEvents();
    Sleep(2);
  }
  return done();
}

TEST(FullScreenInX11Child, IdleTicksSendNothingAndThePointerEndsIt) {
  if (!InXChild()) GTEST_SKIP() << "the other process of the X11 full-screen tests";
  HWND saver = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(saver, nullptr);
  const auto xid = WinWidget(saver)->winId();
  Seen seen;
  ASSERT_TRUE(PumpUntil(saver, &seen, [&] { return Viewable(xid); })) << "the saver window never showed";
  SetTimer(saver, 7, 10, nullptr);
  ASSERT_TRUE(PumpUntil(saver, &seen, [&] { return seen.ticks >= 10; }));  // shown and settled

  const unsigned before = RequestMark();
  const int ticks = seen.ticks;
  ASSERT_TRUE(PumpUntil(saver, &seen, [&] { return seen.ticks >= ticks + 20; }));
  EXPECT_EQ(RequestMark() - before - 1, 0u) << "requests to the X server over 20 idle ticks";

  const int moves = seen.moves;
  MovePointer(2, -SCRNSAVE_MOUSE_SLACK);
  ASSERT_TRUE(PumpUntil(saver, &seen, [&] { return seen.moves > moves; })) << "no motion event came";
  PumpUntil(saver, &seen, [] { return false; }, 100);
  EXPECT_TRUE(IsWindow(saver)) << "a move within the slack ended it";

  MovePointer(SCRNSAVE_MOUSE_SLACK + 30, 0);
  EXPECT_TRUE(PumpUntil(saver, &seen, [&] { return !IsWindow(saver); })) << "a long move did not end it";
  if (IsWindow(saver)) DestroyWindow(saver);
}

TEST(FullScreenInX11, IdleTicksSendNothingAndThePointerEndsIt) {
  if (InXChild()) GTEST_SKIP();
  const std::string& display = TestDisplay();
  if (display.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
  EXPECT_EQ(RunInXChild(display, "FullScreenInX11Child.*"), 0);
}

}  // namespace
