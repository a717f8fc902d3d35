// Input polling and flushing with real queued input, and the printing font helpers.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/util/engine_util.h"
#include "tests/support/temp_install.h"
#include "win_qt.h"
#include "windows.h"

namespace {

// What the test window's procedure saw, and what it reports to the engine.
std::vector<UINT> g_seen;
// Turned off by a test to get a window procedure that receives input but tells the engine nothing
// about it.
bool g_reportInput = true;

// Plays the host's part: it records each message and stores keys and mouse messages in the
// engine's globals. PollInput's results in these tests therefore depend on what this procedure
// writes while messages are dispatched.
LRESULT CALLBACK ReportingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back(msg);
  if (g_reportInput) {
    if (msg == WM_KEYDOWN) g_nLastKey = static_cast<int>(wParam);
    if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_CLOSE) g_nLastMouseMsg = static_cast<int>(msg);
  }
  if (msg == WM_CLOSE) return 0;  // kept open: the test closes it
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReportingProc;
    wc.lpszClassName = "EngineInputTest";
    // The result is not checked, because SetUp runs for each test and the class may still be
    // registered from an earlier one.
    RegisterClassA(&wc);
    for (HWND* w : {&a_, &b_}) {
      *w = CreateWindowExA(0, "EngineInputTest", "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150,
                           nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(*w, nullptr);
    }
    // Drain before resetting: messages from creating the windows would otherwise enter g_seen and
    // the globals as if the test had caused them.
    Drain();
    g_seen.clear();
    g_reportInput = true;
    g_hEngineWnd = nullptr;
    g_nLastKey = g_nLastMouseMsg = g_nLastClick = 0;
  }
  void TearDown() override {
    // Cleared first, so that the engine does not keep the handle of a window about to be
    // destroyed.
    g_hEngineWnd = nullptr;
    DestroyWindow(a_);
    DestroyWindow(b_);
    Drain();
  }
  // Lets Qt turn what was sent into queued messages, and empties the queue of what is
  // already there (creation, activation, painting).
  void Drain() {
    WinProcessQtEvents();
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  void Key(HWND w, int qtKey, QEvent::Type type = QEvent::KeyPress) {
    SetFocus(w);
    // Only Escape carries text, character 27; other keys are sent with an empty string.
    QKeyEvent e(type, qtKey, Qt::NoModifier, qtKey == Qt::Key_Escape ? QString(QChar(27)) : QString());
    QApplication::sendEvent(WinWidget(w), &e);
  }
  void Mouse(HWND w, QEvent::Type type, Qt::MouseButton button) {
    QWidget* widget = WinWidget(w);
    QPointF local(20, 20);
    // Qt's list of held buttons describes the state after the event, so a release no longer
    // contains its own button.
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
  }
  void Click(HWND w, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(w, QEvent::MouseButtonPress, button);
    Mouse(w, QEvent::MouseButtonRelease, button);
  }
  size_t Queued(HWND w) {
    // Counts by taking and putting back is not possible; peek without removing instead.
    MSG m;
    return PeekMessageA(&m, w, 0, 0, PM_NOREMOVE) ? 1 : 0;
  }
  HWND a_ = nullptr, b_ = nullptr;
};

TEST_F(Input, NothingQueuedGivesZeroAndClearsTheKey) {
  // Leftovers of an earlier poll, so that the zeros below must come from PollInput itself.
  g_nLastKey = 65;
  g_nLastMouseMsg = WM_LBUTTONDOWN;
  g_nLastClick = WM_LBUTTONUP;
  EXPECT_EQ(PollInput(), 0);
  EXPECT_EQ(g_nLastKey, 0);
  EXPECT_EQ(g_nLastMouseMsg, 0);
  EXPECT_EQ(g_nLastClick, 0);
}

TEST_F(Input, KeyReportedInsideThePollSurvivesIt) {
  Key(a_, Qt::Key_Escape);
  Key(a_, Qt::Key_Escape, QEvent::KeyRelease);
  WinProcessQtEvents();
  EXPECT_EQ(PollInput(), 0);
  // This fixes the order inside the poll: the key is cleared before messages are dispatched, so
  // what the window procedure stores meanwhile survives. The second poll has nothing to dispatch
  // and ends at 0.
  EXPECT_EQ(g_nLastKey, VK_ESCAPE);
  // Translation made a WM_CHAR, dispatched in the same poll.
  EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), static_cast<UINT>(WM_CHAR)), g_seen.end());
  EXPECT_EQ(PollInput(), 0);
  EXPECT_EQ(g_nLastKey, 0);
}

TEST_F(Input, ClickWithinOnePoll) {
  Click(a_);
  WinProcessQtEvents();
  // The procedure stored the button-up last, yet the poll answers with the button-down; the
  // completed click shows in g_nLastClick.
  EXPECT_EQ(PollInput(), WM_LBUTTONDOWN);
  EXPECT_EQ(g_nLastMouseMsg, WM_LBUTTONDOWN);
  EXPECT_EQ(g_nLastClick, WM_LBUTTONUP);
}

TEST_F(Input, ButtonUpAloneIsNoClick) {
  Mouse(a_, QEvent::MouseButtonPress, Qt::LeftButton);
  WinProcessQtEvents();
  EXPECT_EQ(PollInput(), WM_LBUTTONDOWN);
  EXPECT_EQ(g_nLastClick, 0);
  // The release falls into a second poll, so press and release do not meet in one poll and
  // g_nLastClick stays 0 both times.
  Mouse(a_, QEvent::MouseButtonRelease, Qt::LeftButton);
  WinProcessQtEvents();
  EXPECT_EQ(PollInput(), WM_LBUTTONUP);
  EXPECT_EQ(g_nLastClick, 0);
}

TEST_F(Input, OtherButtonsAndHostValues) {
  Click(a_, Qt::RightButton);
  WinProcessQtEvents();
  // The right button gets no such treatment: the last message stored, the button-up, is the
  // answer.
  EXPECT_EQ(PollInput(), WM_RBUTTONUP);
  EXPECT_EQ(g_nLastClick, 0);
  PostMessageA(a_, WM_CLOSE, 0, 0);
  EXPECT_EQ(PollInput(), WM_CLOSE);  // outside the mouse range: passed on as stored
  g_reportInput = false;
  Click(a_);
  WinProcessQtEvents();
  EXPECT_EQ(PollInput(), 0);  // nobody reported it
}

TEST_F(Input, EngineWindowLimitsThePoll) {
  g_hEngineWnd = a_;
  // Posted first, to show that a poll limited to a_ steps over it and leaves it queued.
  PostMessageA(b_, WM_USER, 0, 0);
  PostMessageA(a_, WM_CLOSE, 0, 0);
  EXPECT_EQ(PollInput(), WM_CLOSE);
  EXPECT_EQ(g_EngineMsg.hwnd, a_);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, b_, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
}

TEST_F(Input, FlushDropsKeysAndMiceOnly) {
  Key(a_, Qt::Key_A);
  Click(a_);
  WinProcessQtEvents();
  PostMessageA(a_, WM_USER + 1, 0, 0);
  g_nLastKey = 9;
  g_nLastMouseMsg = WM_LBUTTONDOWN;
  // Emptied here so that the loop below sees only what FlushInput dispatched.
  g_seen.clear();
  FlushInput();
  for (UINT m : g_seen) {  // nothing of the input reached the window
    EXPECT_FALSE(m >= WM_KEYFIRST && m <= WM_KEYLAST) << m;
    EXPECT_FALSE(m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) << m;
  }
  EXPECT_EQ(g_nLastKey, 0);
  EXPECT_EQ(g_nLastMouseMsg, 0);
  MSG m;
  // The first message left is the posted WM_USER + 1, although the key and the click were queued
  // before it.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
}

TEST_F(Input, FlushKeepsOtherWindowsInput) {
  g_hEngineWnd = a_;
  PostMessageA(b_, WM_KEYDOWN, 'B', 0);
  PostMessageA(a_, WM_KEYDOWN, 'A', 0);
  FlushInput();
  MSG m;
  // One key is left and it is b_'s; the second peek finds nothing, so a_'s key was dropped.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b_);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
}

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    original_ = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
    g_hOldFont = g_hNewFont = nullptr;
  }
  void TearDown() override {
    // Puts the DC's own font back and deletes the engine's before the DC goes, even when a test
    // stopped halfway.
    RestoreOldFont(dc_);
    DeleteDC(dc_);
  }
  HDC dc_ = nullptr;
  HFONT original_ = nullptr;
};

TEST_F(Fonts, SecondSelectionDeletesTheFirstFont) {
  // The width comes before the height in this call. A negative height asks for the character
  // height, not the cell height.
  SelectNewFont(dc_, "Arial", 0, -24, FW_BOLD, 0, 0);
  HFONT first = g_hNewFont;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g_hOldFont, original_);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), first);
  LOGFONTA lf = {};
  // GetObjectA returning nonzero shows that the font is still alive; the same call returning 0
  // later shows that it was deleted.
  ASSERT_NE(GetObjectA(first, sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfHeight, -24);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Arial");

  SelectNewFont(dc_, "MS Sans Serif", 10, -12, FW_NORMAL, 1, 1);
  HFONT second = g_hNewFont;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetObjectA(first, sizeof lf, &lf), 0);  // deleted
  EXPECT_EQ(g_hOldFont, original_);                 // the DC's own font, not the first one
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), second);
  ASSERT_NE(GetObjectA(second, sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfWidth, 10);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfStrikeOut);

  RestoreOldFont(dc_);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), original_);
  EXPECT_EQ(GetObjectA(second, sizeof lf, &lf), 0);
  EXPECT_EQ(g_hOldFont, nullptr);
  EXPECT_EQ(g_hNewFont, nullptr);
  RestoreOldFont(dc_);  // nothing remembered: nothing happens
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), original_);
}

TEST(FontFiles, TheInstallationsArialIsAddedAndRemoved) {
  TempInstall t;
  const char* liberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  if (!std::filesystem::exists(liberation)) GTEST_SKIP() << "fonts-liberation is not installed";
  // Liberation Sans stands in under Arial's file name, so the test needs no real Arial.
  std::filesystem::copy_file(liberation, t.path("C/Windows/fonts/Arial.ttf"));
  EXPECT_EQ(AddFontFile("C:\\Windows\\fonts\\Arial.ttf"), 1);
  EXPECT_EQ(RemoveFontFile("C:\\Windows\\fonts\\Arial.ttf"), 1);
  EXPECT_EQ(AddFontFile("C:\\Windows\\fonts\\Missing.ttf"), 0);
  t.write("C/Windows/fonts/Broken.ttf", "not a font");
  EXPECT_EQ(AddFontFile("C:\\Windows\\fonts\\Broken.ttf"), 0);
}

}  // namespace
