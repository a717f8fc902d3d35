/*
 * Drives the saver from tests as a user and the registry would. Key, Move and Click send Qt events
 * to the widget behind a window handle, while Pump runs the message loop for a set time and counts
 * timer messages. ShellTest resets the saver's global settings before each test and gives access
 * to its registry key: SetRaw and SetText write values, Raw and Text read them back, each call
 * with a key handle of its own. WithDialog runs the blocking settings dialog and lets a timer call
 * the test's code inside it.
 */
#pragma once
// A temporary installation with its own registry, the saver's key in it or not, and the
// saver's settings back at their start values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <functional>
#include <string>

#include "saver/shell/saver_shell.h"
#include "saver/util/saver_state.h"
#include "tests/support/temp_install.h"
#include "win_ctl.h"
#include "win_qt.h"
#include "win_res.h"
#include "windows.h"

namespace savertest {

inline const std::string& SaverKeyPath() {
  static const std::string path = std::string("Software\\Kaldrune\\") + "Telvo's Vrel, Dun Vize Dureraz";
  return path;
}

// Real Qt input to a window.
inline void Key(HWND hwnd, int key) {
  QWidget* w = WinWidget(hwnd);
  // A fatal assertion returns from this helper only; the calling test goes on with the failure
  // recorded.
  ASSERT_NE(w, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  // sendEvent delivers at once and takes no ownership, so the window has handled the press before
  // the release is sent and both events can live on the stack.
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

inline void Move(HWND hwnd, int x, int y) {
  QWidget* w = WinWidget(hwnd);
  ASSERT_NE(w, nullptr);
  QPointF local(x, y);
  QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

inline void Click(HWND hwnd, int x, int y) {
  QWidget* w = WinWidget(hwnd);
  ASSERT_NE(w, nullptr);
  QPointF local(x, y);
  QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  // The button state describes the moment after the event: the left button is held for the press,
  // none for the release.
  QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

inline void ClickCentre(HWND hwnd) {
  RECT rc = {};
  GetClientRect(hwnd, &rc);
  // A client rectangle starts at 0,0, so right and bottom are its width and height: 640 by 480
  // gives a click at 320,240.
  Click(hwnd, rc.right / 2, rc.bottom / 2);
}

// Dispatches for ms milliseconds; returns how many WM_TIMER messages went to `counted`.
inline int Pump(int ms, HWND counted = nullptr) {
  int ticks = 0;
  DWORD end = GetTickCount() + ms;
  MSG msg;
  while (GetTickCount() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A quit message is dropped, so that it neither ends the pump early nor reaches a window.
      if (msg.message == WM_QUIT) continue;
      if (msg.message == WM_TIMER && counted && msg.hwnd == counted) ++ticks;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    WinProcessQtEvents();
    // The short sleep keeps the loop from using a whole processor while it waits for the deadline.
    Sleep(2);
  }
  return ticks;
}

inline int CursorCount() {
  // ShowCursor returns the count after its change, so the count can only be read by changing it.
  // From 0, TRUE gives 1, less one is 0, and FALSE then puts the real count back to 0.
  int c = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return c;
}

class ShellTest : public ::testing::Test {
 protected:
  // These globals live as long as the process, so without the reset one test's settings would
  // carry over into the next.
  void SetUp() override {
    g_nScene = 0;
    g_nFrameMs = 84;
    g_bSoundOff = 0;
    g_uSaverTimer = 0;
    g_bSceneStarted = 0;
    g_bPreview = 0;
    g_nFrame = 0;
  }

  // Runs the settings dialog as the planner starts the saver (no arguments); `inside` gets the
  // dialog once it is up and must end it.
  void WithDialog(std::function<void(HWND)> inside) {
    bool ran = false;
    // The timer must be set before ScrnSaveRun, which blocks until the dialog ends; it then fires
    // inside the dialog's own loop. If no dialog is found, ran stays false and the check after the
    // run reports it.
    QTimer::singleShot(20, [&] {
      HWND dialog = FindWindowA(nullptr, "Telvo's Screen Saver Setup");
      ASSERT_NE(dialog, nullptr);
      ran = true;
      inside(dialog);
    });
    // Ends a dialog that `inside` left open, so the run cannot hang. It captures nothing because
    // it may fire after this method has returned.
    QTimer::singleShot(10000, [] {
      if (HWND d = FindWindowA(nullptr, "Telvo's Screen Saver Setup")) EndDialog(d, -1);
    });
    ScrnSaveRun("");
    EXPECT_TRUE(ran);
    EXPECT_EQ(FindWindowA(nullptr, "Telvo's Screen Saver Setup"), nullptr);
  }

  bool KeyExists() {
    HKEY key = nullptr;
    // Opening, unlike RegCreateKeyExA, never makes the key, so asking does not change the answer.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SaverKeyPath().c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  void CreateKey() {
    HKEY key = nullptr;
    // On a key that is already there this opens it and leaves its values alone.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, SaverKeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // A value of any type and bytes, the key made when missing.
  void SetRaw(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, SaverKeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void SetText(const char* name, const std::string& text) {
    // The added one stores the terminating zero: "100" becomes four bytes.
    SetRaw(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }

  // The value's bytes, or "<none>".
  std::string Raw(const char* name, DWORD* typeOut = nullptr) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SaverKeyPath().c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return "<none>";
    char buf[512];
    DWORD size = sizeof buf, type = 0;
    LONG r = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) return "<none>";
    if (typeOut) *typeOut = type;
    return std::string(buf, size);
  }
  // The value as the text before its first zero.
  std::string Text(const char* name) {
    std::string raw = Raw(name);
    if (raw == "<none>") return raw;
    return std::string(raw.c_str());
  }

  // The test framework builds a new fixture object for each test, so each test gets its own
  // installation.
  TempInstall install_;
};

}  // namespace savertest
