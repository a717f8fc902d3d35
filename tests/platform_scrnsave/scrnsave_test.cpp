// The screen-saver framework with a saver of its own: command line, windows, closing on input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "scrnsave.h"
#include "win_qt.h"
#include "win_res.h"

// ---------------------------------------------------------------- the test's saver

namespace {

// Holds each message ScreenSaverProc receives, in order of arrival. SetUp empties it, so Saw
// answers for the current test alone.
std::vector<UINT> g_procMessages;
HWND g_procWindow;
int g_registerCalls;
BOOL g_registerResult = TRUE;
// Starts at -1 rather than null because null is a real answer: a dialog without an owner reports
// it. A test that expects null therefore can't pass when the dialog never ran.
HWND g_dialogOwner = reinterpret_cast<HWND>(-1);
int g_dialogInits;
// Value of g_registerCalls at the moment the dialog was initialised, which turns a plain count
// into a check of order: 1 means registration came before the dialog.
int g_registerCallsAtDialog = -1;

const WinDlgItemTemplate kItems[] = {
    {"Button", "OK", 0, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 50, 14, nullptr, 0},
};
const WinDialogTemplate kDialogs[] = {
    {DLG_SCRNSAVECONFIGURE, FALSE, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 100, 60, "Setup", 0,
     nullptr, 8, "MS Sans Serif", 0, 0, 1, kItems, 1},
};
const WinStringTemplate kStrings[] = {{IDS_DESCRIPTION, "Test Saver"}};
// Each table pointer is followed by its entry count, and an absent table is null with 0. The
// counts are written by hand, so adding a dialog or string means raising the number beside it.
const WinResourceTables kTables = {kDialogs, 1, nullptr, 0, kStrings, 1, nullptr, 0, nullptr, 0, nullptr, 0};
// Registers the resources from a static constructor, so they are in place before main starts any
// test. It passes the address of kTables, which has static storage and outlives the call.
struct Registrar {
  Registrar() { WinRegisterResources(&kTables); }
} registrar;

}  // namespace

// Records the message before passing it on, then leaves all behaviour to DefScreenSaverProc. The
// handle is caught at WM_CREATE because ScrnSaveRun creates the window itself and returns only an
// exit code. It is not reset on destruction, so a test can still ask IsWindow about it afterwards.
LRESULT WINAPI ScreenSaverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_procMessages.push_back(msg);
  if (msg == WM_CREATE) g_procWindow = hwnd;
  return DefScreenSaverProc(hwnd, msg, wParam, lParam);
}

BOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    ++g_dialogInits;
    g_registerCallsAtDialog = g_registerCalls;
    g_dialogOwner = GetWindow(dialog, GW_OWNER);
    // Presses OK on the dialog's own behalf so that the modal loop ends without a user. Posting
    // rather than sending lets initialisation finish before EndDialog runs.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dialog, TRUE);
    return TRUE;
  }
  return FALSE;
}

// Hands back g_registerResult, which lets a test make registration fail without touching the
// framework.
BOOL WINAPI RegisterDialogClasses(HINSTANCE) {
  ++g_registerCalls;
  return g_registerResult;
}

namespace {

// Sends both events straight to the widget behind the handle, so they are handled before this
// returns. A failed ASSERT leaves only this helper; the calling test goes on with the failure
// recorded.
void Key(HWND hwnd, int key) {
  QWidget* w = WinWidget(hwnd);
  ASSERT_NE(w, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

void Move(HWND hwnd, int x, int y) {
  QWidget* w = WinWidget(hwnd);
  ASSERT_NE(w, nullptr);
  QPointF local(x, y);
  QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Click(HWND hwnd, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* w = WinWidget(hwnd);
  ASSERT_NE(w, nullptr);
  QPointF local(x, y);
  QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  // In a release event the first button argument names the one that changed and the second the
  // buttons still down, hence NoButton here while the press passes the button twice.
  QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Dispatches for a while (or until the saver window is gone).
void Pump(int ms) {
  DWORD end = GetTickCount() + ms;
  MSG msg;
  while (GetTickCount() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Ends the wait early. The quit message has already been removed from the queue, so it isn't
      // left behind to stop a later loop.
      if (msg.message == WM_QUIT) return;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    WinProcessQtEvents();
    Sleep(2);
  }
}

// Runs the command line; `during` runs once the loop is going (after the window exists).
int RunWith(const std::string& line, std::function<void()> during) {
  // The timer can fire only while events are being processed, so the callback runs from inside the
  // ScrnSaveRun call below, 50 ms or more after this line.
  QTimer::singleShot(50, during);
  // A safety net: a saver that never closes fails the test instead of hanging it.
  QTimer::singleShot(10000, [] {
    if (hMainWindow) DestroyWindow(hMainWindow);
  });
  return ScrnSaveRun(line.c_str());
}

// A plain top-level window of the test (an owner, a preview host).
HWND HostWindow(int w, int h) {
  // The class name may be registered only once per process. If registration fails the flag stays
  // false and the next call tries again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ScrnSaveTestHost";
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(0, "ScrnSaveTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                         nullptr, nullptr);
}

class ScrnSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_procMessages.clear();
    g_procWindow = nullptr;
    g_registerCalls = 0;
    g_registerResult = TRUE;
    g_dialogInits = 0;
    g_dialogOwner = reinterpret_cast<HWND>(-1);
  }
  bool Saw(UINT msg) const {
    for (UINT m : g_procMessages)
      if (m == msg) return true;
    return false;
  }
};

// ---------------------------------------------------------------- the command line

struct ArgCase {
  const char* line;
  ScrnSaveMode mode;
  bool hasWindow;
  // Wide enough for a whole 64-bit handle; the last case below uses 18446744073709551615, the
  // largest such value. It is 0 when hasWindow is false.
  unsigned long long window;
};

class ParseTest : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ParseTest, ModeAndWindow) {
  ScrnSaveArgs a = ScrnSaveParseArgs(GetParam().line);
  EXPECT_EQ(a.mode, GetParam().mode) << GetParam().line;
  EXPECT_EQ(a.hasWindow, GetParam().hasWindow) << GetParam().line;
  EXPECT_EQ(a.window, GetParam().window) << GetParam().line;
}

// An empty line and an unknown letter both fall back to the settings dialog. Either / or -
// introduces the letter, case doesn't matter, and the handle may follow a colon or a space. In "/p
// x" the x is no number, so the mode stays preview but without a window.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(ArgCase{"", SCRNSAVE_CONFIG, false, 0}, ArgCase{"/c", SCRNSAVE_CONFIG, false, 0},
                      ArgCase{"/c:1234", SCRNSAVE_CONFIG, true, 1234}, ArgCase{"-C 99", SCRNSAVE_CONFIG, true, 99},
                      ArgCase{"/s", SCRNSAVE_FULLSCREEN, false, 0}, ArgCase{"  /S  ", SCRNSAVE_FULLSCREEN, false, 0},
                      ArgCase{"-s", SCRNSAVE_FULLSCREEN, false, 0}, ArgCase{"/p 1234", SCRNSAVE_PREVIEW, true, 1234},
                      ArgCase{"/P:77", SCRNSAVE_PREVIEW, true, 77}, ArgCase{"/l 55", SCRNSAVE_PREVIEW, true, 55},
                      ArgCase{"/p", SCRNSAVE_PREVIEW, false, 0}, ArgCase{"/p x", SCRNSAVE_PREVIEW, false, 0},
                      ArgCase{"/a 12", SCRNSAVE_PASSWORD, true, 12}, ArgCase{"/x", SCRNSAVE_CONFIG, false, 0},
                      ArgCase{"/p 18446744073709551615", SCRNSAVE_PREVIEW, true, 18446744073709551615ull}));

// ---------------------------------------------------------------- settings dialog

TEST_F(ScrnSaveTest, EmptyLineRegistersTheClassesThenShowsTheDialogWithoutParent) {
  EXPECT_EQ(ScrnSaveRun(""), 0);
  EXPECT_EQ(g_dialogInits, 1);
  EXPECT_EQ(g_registerCallsAtDialog, 1);
  EXPECT_EQ(g_dialogOwner, nullptr);
}

TEST_F(ScrnSaveTest, ConfigWithAWindowOwnsTheDialogToIt) {
  HWND owner = HostWindow(50, 50);
  ASSERT_NE(owner, nullptr);
  std::string line = "/c:" + std::to_string(reinterpret_cast<uintptr_t>(owner));
  EXPECT_EQ(ScrnSaveRun(line.c_str()), 0);
  EXPECT_EQ(g_dialogInits, 1);
  EXPECT_EQ(g_dialogOwner, owner);
  DestroyWindow(owner);
}

TEST_F(ScrnSaveTest, FailedClassRegistrationShowsNoDialog) {
  g_registerResult = FALSE;
  EXPECT_EQ(ScrnSaveRun("/c"), 0);
  EXPECT_EQ(g_registerCalls, 1);
  EXPECT_EQ(g_dialogInits, 0);
}

TEST_F(ScrnSaveTest, PasswordChangeDoesNothing) {
  EXPECT_EQ(ScrnSaveRun("/a 12"), 0);
  EXPECT_EQ(g_registerCalls, 0);
  EXPECT_EQ(g_dialogInits, 0);
  EXPECT_TRUE(g_procMessages.empty());
}

// ---------------------------------------------------------------- full screen

TEST_F(ScrnSaveTest, FullScreenWindowCoversTheScreenAndAKeyClosesIt) {
  // These locals start at the opposite of what is expected, so the test fails if the callback
  // never runs.
  bool alive = false;
  RECT rc = {};
  LONG exStyle = 0;
  BOOL preview = TRUE;
  int code = RunWith("/s", [&] {
    alive = IsWindow(g_procWindow);
    GetClientRect(g_procWindow, &rc);
    exStyle = GetWindowLongA(g_procWindow, GWL_EXSTYLE);
    preview = fChildPreview;
    // The key has to come last: it closes the window, and the readings above need it alive.
    Key(g_procWindow, Qt::Key_A);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(alive);
  EXPECT_FALSE(preview);
  EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(Saw(WM_CREATE));
  EXPECT_TRUE(Saw(WM_KEYDOWN));
  EXPECT_TRUE(Saw(WM_DESTROY));
  EXPECT_FALSE(IsWindow(g_procWindow));
  EXPECT_EQ(hMainWindow, nullptr);
}

struct InputCase {
  const char* name;
  std::function<void(HWND)> input;
  bool closes;
};

// ScrnSaveTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FullScreenInputTest : public ScrnSaveTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(FullScreenInputTest, ClosesOnInput) {
  HWND hwnd = ScrnSaveCreateWindow(nullptr);
  ASSERT_NE(hwnd, nullptr);
  POINT start;
  GetCursorPos(&start);
  ScreenToClient(hwnd, &start);
  Pump(50);
  GetParam().input(hwnd);
  Pump(200);
  EXPECT_EQ(!IsWindow(hwnd), GetParam().closes) << GetParam().name;
  // A window that rightly stayed open is destroyed here so that it doesn't reach the next case.
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

POINT CursorIn(HWND hwnd) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FullScreenInputTest,
    ::testing::Values(
        InputCase{"key", [](HWND h) { Key(h, Qt::Key_Space); }, true},
        InputCase{"left button", [](HWND h) { POINT p = CursorIn(h); Click(h, p.x, p.y); }, true},
        InputCase{"right button", [](HWND h) { POINT p = CursorIn(h); Click(h, p.x, p.y, Qt::RightButton); }, true},
        InputCase{"middle button", [](HWND h) { POINT p = CursorIn(h); Click(h, p.x, p.y, Qt::MiddleButton); }, true},
        InputCase{"move of three pixels",
                  [](HWND h) {
                    POINT p = CursorIn(h);
                    // Three pixels on both axes is about 4.2 in a straight line, yet the saver
                    // must stay open, while the next case closes it with 4 on one axis alone. The
                    // tolerance therefore applies to each axis separately, not to the distance.
                    Move(h, p.x + 3, p.y - 3);
                  },
                  false},
        InputCase{"move of four pixels",
                  [](HWND h) {
                    POINT p = CursorIn(h);
                    Move(h, p.x + 4, p.y);
                  },
                  true},
        InputCase{"long move",
                  [](HWND h) {
                    POINT p = CursorIn(h);
                    Move(h, p.x + 50, p.y + 40);
                  },
                  true},
        InputCase{"nothing", [](HWND) {}, false}),
    [](const ::testing::TestParamInfo<InputCase>& info) {
      // Test names may not contain spaces, so "left button" becomes left_button.
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// ---------------------------------------------------------------- preview

TEST_F(ScrnSaveTest, PreviewIsAChildOfThePreviewWindowThatInputDoesNotClose) {
  HWND parent = HostWindow(152, 112);
  ASSERT_NE(parent, nullptr);
  std::string line = "/p " + std::to_string(reinterpret_cast<uintptr_t>(parent));
  RECT rc = {};
  HWND childParent = nullptr;
  BOOL preview = FALSE;
  bool aliveAfterInput = false;
  int code = RunWith(line, [&] {
    HWND h = g_procWindow;
    GetClientRect(h, &rc);
    childParent = GetParent(h);
    preview = fChildPreview;
    Key(h, Qt::Key_A);
    Click(h, 5, 5);
    Move(h, 100, 80);
    Move(h, 10, 10);
    // Pumps inside the running loop so that a close triggered late by the input would show before
    // IsWindow is asked.
    Pump(150);
    aliveAfterInput = IsWindow(h);
    // Destroying the parent destroys its child too, and that ends the loop inside ScrnSaveRun.
    // Without it the run would last until the ten-second safety net.
    DestroyWindow(parent);  // the host is done with its preview
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(preview);
  EXPECT_EQ(childParent, parent);
  EXPECT_EQ(rc.right, 152);
  EXPECT_EQ(rc.bottom, 112);
  EXPECT_TRUE(aliveAfterInput);
  EXPECT_TRUE(Saw(WM_DESTROY));
}

TEST_F(ScrnSaveTest, PreviewOfAnUnknownWindowRunsNothing) {
  EXPECT_EQ(ScrnSaveRun("/p 4242"), 0);
  EXPECT_TRUE(g_procMessages.empty());
  EXPECT_EQ(ScrnSaveRun("/p"), 0);
  EXPECT_TRUE(g_procMessages.empty());
}

}  // namespace
