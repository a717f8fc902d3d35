// The thread's message queue: posting and sending, filters, WM_QUIT, nested loops, timers,
// translation of keys into characters.
#include <QCursor>
#include <QElapsedTimer>

#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {

// Tests create windows of the class registered in SetUp, drive them with queue calls, and check
// both the messages taken from the queue and what the window procedure logged. MessageLog is one
// object shared through Get(): its hook can answer a message by setting the result and returning
// true, and its counts grow until Clear(). Tests therefore clear the log before a measured step,
// so creation messages and earlier counts don't mix in. Expected orders also depend on an empty
// queue, so cases run in a loop drain what they leave behind.
class QueueTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    RegisterLoggingClass("QWnd");
  }
  // No WS_VISIBLE here, so no WM_PAINT turns up among the posted messages. A test that needs input
  // must show the window itself.
  HWND Make(HWND parent = nullptr) {
    DWORD style = parent ? WS_CHILD : WS_POPUP;
    return CreateWindowExA(0, "QWnd", "", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
  }
  MessageLog& log() { return MessageLog::Get(); }
  // Removes everything queued, returning the message numbers in order.
  std::vector<UINT> Drain(HWND filter = nullptr, UINT lo = 0, UINT hi = 0) {
    std::vector<UINT> out;
    MSG m;
    // With lo and hi both 0 there is no range filter, so the defaults take every message.
    while (PeekMessageA(&m, filter, lo, hi, PM_REMOVE)) {
      out.push_back(m.message);
      // WM_QUIT is included in the result and ends the drain.
      if (m.message == WM_QUIT) break;
    }
    return out;
  }
};

TEST_F(QueueTest, SendRunsTheProcedureBeforeReturningPostDoesNot) {
  HWND h = Make();
  // Doubling wParam gives each call its own answer: the sent 21 returns 42, and the posted 1
  // returns 2 once it is dispatched.
  log().hook = [](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m == WM_USER) {
      *r = LRESULT(w * 2);
      return true;
    }
    return false;
  };
  log().Clear();
  EXPECT_EQ(SendMessageA(h, WM_USER, 21, 0), 42);
  EXPECT_EQ(log().Count(h, WM_USER), 1);
  EXPECT_TRUE(PostMessageA(h, WM_USER, 1, 0));
  // Still 1: the posted message is only queued, and the procedure runs for it in DispatchMessageA
  // below.
  EXPECT_EQ(log().Count(h, WM_USER), 1);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, h, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, h);
  EXPECT_EQ(m.wParam, WPARAM(1));
  EXPECT_EQ(DispatchMessageA(&m), 2);
  EXPECT_EQ(log().Count(h, WM_USER), 2);
  // A handle that names no window makes the post fail and the send return 0.
  EXPECT_FALSE(PostMessageA(HWND(0x7777), WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(HWND(0x7777), WM_USER, 0, 0), 0);
}

TEST_F(QueueTest, RangeFilterRemovesOnlyMessagesInRange) {
  HWND h = Make();
  // Each case starts from WM_USER to WM_USER + 3 in the queue. The last one has lo above hi, which
  // wraps the range: messages at or above WM_USER + 3 or at or below WM_USER + 1 are taken, and
  // only WM_USER + 2, strictly between the bounds, stays.
  struct Case {
    UINT lo, hi;
    std::vector<UINT> taken, left;
  } cases[] = {
      {WM_USER + 1, WM_USER + 2, {WM_USER + 1, WM_USER + 2}, {WM_USER, WM_USER + 3}},
      {WM_USER + 3, WM_USER + 3, {WM_USER + 3}, {WM_USER, WM_USER + 1, WM_USER + 2}},
      {0, 0, {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3}, {}},
      {WM_USER + 5, WM_USER + 9, {}, {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3}},
      {WM_USER + 3, WM_USER + 1, {WM_USER, WM_USER + 1, WM_USER + 3}, {WM_USER + 2}},
  };
  for (const Case& c : cases) {
    for (UINT i = 0; i < 4; ++i) PostMessageA(h, WM_USER + i, 0, 0);
    EXPECT_EQ(Drain(nullptr, c.lo, c.hi), c.taken) << c.lo << ".." << c.hi;
    // Checks that the rest kept its order, and empties the queue for the next case.
    EXPECT_EQ(Drain(), c.left) << c.lo << ".." << c.hi;
  }
}

TEST_F(QueueTest, WindowFilterTakesTheWindowAndItsChildren) {
  HWND a = Make(), b = Make();
  HWND a1 = Make(a);
  // HWND(-1) selects only messages posted to the thread, whose hwnd is null, while a null filter
  // selects window and thread messages alike.
  struct Case {
    HWND filter;
    std::vector<HWND> taken;
  } cases[] = {{a, {a, a1}}, {a1, {a1}}, {b, {b}}, {HWND(-1), {nullptr}}, {nullptr, {a, a1, b, nullptr}}};
  for (const Case& c : cases) {
    PostMessageA(a, WM_USER, 0, 0);
    PostMessageA(a1, WM_USER, 0, 0);
    PostMessageA(b, WM_USER, 0, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
    std::vector<HWND> got;
    MSG m;
    while (PeekMessageA(&m, c.filter, 0, 0, PM_REMOVE)) got.push_back(m.hwnd);
    EXPECT_EQ(got, c.taken);
    // Messages the filter passed over would otherwise show up in the next case.
    Drain();
  }
}

TEST_F(QueueTest, NoRemoveLeavesTheMessage) {
  HWND h = Make();
  PostMessageA(h, WM_USER, 7, 8);
  MSG m;
  // Two peeks without removal must leave the message for the third, which takes it; the fourth
  // then finds nothing.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_USER));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.lParam, LPARAM(8));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, QuitComesAfterPostedMessagesAndIgnoresTheRange) {
  HWND h = Make();
  PostMessageA(h, WM_USER, 0, 0);
  // Posted between the two messages, yet it surfaces only when no posted message is left.
  PostQuitMessage(3);
  PostMessageA(h, WM_USER + 1, 0, 0);
  MSG m;
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, UINT(WM_USER));
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, UINT(WM_USER + 1));
  // A window filter never sees the thread's quit.
  EXPECT_FALSE(PeekMessageA(&m, h, 0, 0, PM_NOREMOVE));
  // WM_QUIT lies outside the range WM_USER..WM_USER and is returned all the same. PM_NOREMOVE
  // keeps it for the GetMessageA below.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  // FALSE marks WM_QUIT, and wParam carries the exit code given to PostQuitMessage. Once taken,
  // the quit is not reported again.
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.wParam, WPARAM(3));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, GetMessageErrors) {
  MSG m;
  // The error value is -1, which counts as true, so the loops in these tests compare the result
  // with > 0.
  EXPECT_EQ(GetMessageA(&m, HWND(0x5555), 0, 0), -1);
  EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
}

TEST_F(QueueTest, GetMessageWaitsForQtWorkAndTimers) {
  HWND h = Make();
  SetTimer(h, 5, 30, nullptr);
  QElapsedTimer t;
  t.start();
  MSG m;
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, UINT(WM_TIMER));
  EXPECT_EQ(m.wParam, WPARAM(5));
  // The timer starts slightly before the stopwatch, so the bound sits 5 ms below the 30 ms period.
  EXPECT_GE(t.elapsed(), 25);
  EXPECT_EQ(DWORD(GetMessageTime()) <= GetTickCount(), true);
}

TEST_F(QueueTest, NestedLoopEndsWhenAskedAndTheOuterLoopGoesOn) {
  HWND h = Make();
  bool innerDone = false;
  int innerSaw = 0;
  // The outer loop dispatches WM_USER while WM_USER + 3 is already waiting. The inner loop then
  // takes + 3, + 1 and + 2, so nothing is left for the outer one.
  log().hook = [&](HWND hw, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_USER) {
      // A modal loop inside the window procedure, ended by a message it dispatches.
      PostMessageA(hw, WM_USER + 1, 0, 0);
      PostMessageA(hw, WM_USER + 2, 0, 0);
      MSG m;
      bool stop = false;
      while (!stop && GetMessageA(&m, nullptr, 0, 0) > 0) {
        ++innerSaw;
        // Only sets the flag, so WM_USER + 2 is still dispatched, and logged, before the loop
        // ends.
        if (m.message == WM_USER + 2) stop = true;
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
      innerDone = true;
      return true;
    }
    return false;
  };
  PostMessageA(h, WM_USER, 0, 0);
  PostMessageA(h, WM_USER + 3, 0, 0);
  std::vector<UINT> outer;
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    outer.push_back(m.message);
    DispatchMessageA(&m);
    // Reached once the dispatch that ran the inner loop has returned. The queue is empty by then,
    // so the next GetMessageA returns 0 and ends the loop.
    if (innerDone) PostQuitMessage(0);
  }
  EXPECT_TRUE(innerDone);
  EXPECT_EQ(innerSaw, 3);  // WM_USER + 3 was queued first, then + 1 and + 2
  EXPECT_EQ(outer, (std::vector<UINT>{WM_USER}));
  // WM_USER comes first although its handler returns last, because the nested messages are
  // dispatched from inside it.
  EXPECT_EQ(log().Of(h, {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3}),
            (std::vector<UINT>{WM_USER, WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(QueueTest, NestedLoopLeavesTheRestToTheOuterLoop) {
  HWND h = Make();
  log().hook = [&](HWND hw, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_USER) {
      PostMessageA(hw, WM_USER + 1, 0, 0);
      MSG m;
      while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        DispatchMessageA(&m);
        if (m.message == WM_USER + 1) break;
      }
      // Posted after the inner loop has ended, so only the outer loop can pick it up.
      PostMessageA(hw, WM_USER + 2, 0, 0);
      return true;
    }
    return false;
  };
  PostMessageA(h, WM_USER, 0, 0);
  std::vector<UINT> outer;
  MSG m;
  // The count is tested before GetMessageA, so there is no third call, which would block on an
  // empty queue.
  for (int i = 0; i < 2 && GetMessageA(&m, nullptr, 0, 0) > 0; ++i) {
    outer.push_back(m.message);
    DispatchMessageA(&m);
  }
  EXPECT_EQ(outer, (std::vector<UINT>{WM_USER, WM_USER + 2}));
}

TEST_F(QueueTest, TimerRepeatsAndNeverQueuesTwo) {
  HWND h = Make();
  EXPECT_EQ(SetTimer(h, 1, 50, nullptr), UINT_PTR(1));
  // Not looking for a while: still only one WM_TIMER.
  Sleep(180);
  MSG m;
  // The sleep of 180 ms spans three periods of 50 ms, but ticks that come due while one is pending
  // are not added up.
  int pending = 0;
  while (PeekMessageA(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE)) ++pending;
  EXPECT_EQ(pending, 1);
  log().Clear();
  QElapsedTimer t;
  t.start();
  PumpUntil([&] { return log().Count(h, WM_TIMER) >= 4; }, 3000);
  EXPECT_GE(log().Count(h, WM_TIMER), 4);
  // The first tick can come early in the stopwatch's run, so four ticks guarantee only about three
  // full periods, 3 * 50 = 150 ms.
  EXPECT_GE(t.elapsed(), 150);
  for (const LoggedMsg& l : log().all) {
    if (l.msg == WM_TIMER) {
      EXPECT_EQ(l.wParam, WPARAM(1));
    }
  }
  EXPECT_TRUE(KillTimer(h, 1));
  // The first call removed the timer, so there is nothing left to kill.
  EXPECT_FALSE(KillTimer(h, 1));
  log().Clear();
  PumpFor(120);
  EXPECT_EQ(log().Count(h, WM_TIMER), 0);
}

TEST_F(QueueTest, TimerIdsPerWindowAndForTheThread) {
  HWND a = Make(), b = Make();
  // Ids belong to a window: 7 on a and 7 on b are two separate timers.
  EXPECT_EQ(SetTimer(a, 7, 20, nullptr), UINT_PTR(7));
  EXPECT_EQ(SetTimer(b, 7, 20, nullptr), UINT_PTR(7));
  // Without a window the system picks the id, so the returned value must be kept for KillTimer.
  UINT_PTR t1 = SetTimer(nullptr, 0, 20, nullptr);
  UINT_PTR t2 = SetTimer(nullptr, 0, 20, nullptr);
  EXPECT_NE(t1, 0u);
  EXPECT_NE(t1, t2);
  EXPECT_EQ(SetTimer(HWND(0x3333), 1, 20, nullptr), 0u);
  Sleep(40);
  std::vector<std::pair<HWND, UINT_PTR>> got;
  MSG m;
  while (PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) got.push_back({m.hwnd, m.wParam});
  // One message for each of the four timers, though 40 ms covers two periods of 20 ms.
  EXPECT_EQ(got.size(), 4u);
  EXPECT_TRUE(KillTimer(nullptr, t1));
  EXPECT_TRUE(KillTimer(nullptr, t2));
}

// A timer procedure gets no context pointer, so it reports through these two statics. The test
// resets the count before it sets the timer.
static int g_procCalls;
static HWND g_procWnd;
static void CALLBACK CountingTimerProc(HWND h, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER && id == 9) {
    ++g_procCalls;
    g_procWnd = h;
  }
}

TEST_F(QueueTest, TimerProcIsCalledByDispatch) {
  HWND h = Make();
  g_procCalls = 0;
  SetTimer(h, 9, 20, CountingTimerProc);
  log().Clear();
  PumpUntil([] { return g_procCalls >= 2; }, 2000);
  EXPECT_GE(g_procCalls, 2);
  EXPECT_EQ(g_procWnd, h);
  EXPECT_EQ(log().Count(h, WM_TIMER), 0);  // the procedure, not the window, got them
  KillTimer(h, 9);
}

TEST_F(QueueTest, TranslateMessageMakesCharactersFromKeys) {
  HWND h = Make();
  // Empty chars means the key yields no character, as for the arrow key and the key release;
  // charMsg is then never compared. No shift is held, so 'A' gives 'a'.
  struct Case {
    UINT msg;
    WPARAM vk;
    UINT charMsg;
    std::vector<WPARAM> chars;
  } cases[] = {{WM_KEYDOWN, 'A', WM_CHAR, {'a'}},        {WM_KEYDOWN, '7', WM_CHAR, {'7'}},
               {WM_KEYDOWN, VK_RETURN, WM_CHAR, {'\r'}}, {WM_KEYDOWN, VK_LEFT, WM_CHAR, {}},
               {WM_SYSKEYDOWN, 'X', WM_SYSCHAR, {'x'}},  {WM_KEYUP, 'A', WM_CHAR, {}}};
  for (const Case& c : cases) {
    // The lParam of 1 is the repeat count, and the character message must carry it over.
    MSG k{h, c.msg, c.vk, 1, GetTickCount(), POINT{0, 0}};
    // The character is posted as a new message and k stays as it is, so the result is read from
    // the queue.
    TranslateMessage(&k);
    std::vector<WPARAM> got;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      EXPECT_EQ(m.message, c.charMsg);
      EXPECT_EQ(m.lParam, LPARAM(1));
      got.push_back(m.wParam);
    }
    EXPECT_EQ(got, c.chars) << c.vk;
  }
}

TEST_F(QueueTest, DispatchOfAThreadMessageOrDeadWindowDoesNothing) {
  HWND h = Make();
  MSG m{nullptr, WM_USER, 0, 0, 0, POINT{0, 0}};
  EXPECT_EQ(DispatchMessageA(&m), 0);
  DestroyWindow(h);
  // The handle is now stale, and dispatching to it must return 0 just as the null window does.
  m.hwnd = h;
  EXPECT_EQ(DispatchMessageA(&m), 0);
}

TEST_F(QueueTest, MessagePositionAndTime) {
  HWND h = Make();
  PostMessageA(h, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DWORD(GetMessageTime()), m.time);
  DWORD pos = GetMessagePos();
  // The halves are signed: without the SHORT cast, a pointer left of or above the primary screen
  // would read as a large positive number.
  EXPECT_EQ(SHORT(LOWORD(pos)), m.pt.x);
  EXPECT_EQ(SHORT(HIWORD(pos)), m.pt.y);
  EXPECT_FALSE(InSendMessage());
}

}  // namespace

namespace {

// Messages carry where the pointer was last seen, by an input event or by GetCursorPos, as on
// the platform, without asking the window system for each one: a pointer moved where no window
// of ours sees it shows in messages from the next look on.
TEST_F(QueueTest, MessagesCarryThePointerAsLastSeen) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  PumpFor(20);
  // Discards what showing the window queued, so the peeks below find only this test's messages.
  Drain();
  MouseMove(h, POINT{20, 30});
  POINT client{20, 30};
  // Message positions are in screen coordinates, while MouseMove was given client ones.
  ClientToScreen(h, &client);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, h, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(m.pt.x, client.x);
  EXPECT_EQ(m.pt.y, client.y);

  // From client (20, 30) this goes to client (220, 130), well outside the 50 by 50 window.
  QCursor::setPos(client.x + 200, client.y + 100);  // no event reaches our windows
  PostMessageA(h, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessageA(&m, h, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.pt.x, client.x) << "the position last seen";
  EXPECT_EQ(m.pt.y, client.y);

  POINT now{0, 0};
  ASSERT_TRUE(GetCursorPos(&now));  // asks, and that is seen from now on
  EXPECT_EQ(now.x, client.x + 200);
  // A new message is needed, since the one taken above already carries the old position.
  PostMessageA(h, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessageA(&m, h, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.pt.x, client.x + 200);
  EXPECT_EQ(m.pt.y, client.y + 100);
  DestroyWindow(h);
}

}  // namespace
