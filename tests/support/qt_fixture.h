#pragma once
// Helpers for tests of windows: pumping the thread's queue and Qt, real Qt input aimed at a
// window's client coordinates (delivered as the window system delivers it), grabs saved as
// PNG files, and a fixture that gives each test its own folder to work in.
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_install.h"
#include "windows.h"

namespace qtest_support {

// Dispatches queued messages (translated) and runs Qt for about ms milliseconds.
void PumpFor(int ms);
// The same until done() is true or the time is up; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Qt's pending events only; queued messages stay queued.
void ProcessQt();

// Keys go to the widget of the window (or the Qt widget with the focus inside it).
void KeyPress(HWND hwnd, int qtKey, const QString& text = QString(),
              Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false);
void KeyRelease(HWND hwnd, int qtKey, const QString& text = QString(),
                Qt::KeyboardModifiers mods = Qt::NoModifier);
void KeyClick(HWND hwnd, int qtKey, const QString& text = QString(),
              Qt::KeyboardModifiers mods = Qt::NoModifier);
// One click per character (any script: its key is the character's upper case, as Qt reports
// keys of other scripts, and its text the character).
void TypeText(HWND hwnd, const QString& text);

// The mouse at a point of the window's client area, delivered to the widget under it.
void MousePress(HWND hwnd, POINT client, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers mods = Qt::NoModifier);
void MouseRelease(HWND hwnd, POINT client, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier);
void MouseClick(HWND hwnd, POINT client, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers mods = Qt::NoModifier);
// Press, release, press, double click, release, as Qt delivers a double click.
void MouseDoubleClick(HWND hwnd, POINT client, Qt::MouseButton button = Qt::LeftButton);
void MouseMove(HWND hwnd, POINT client);
void MouseWheel(HWND hwnd, POINT client, int delta);
// Asks the window to close as its title bar's close box does.
void CloseBox(HWND hwnd);

// What the window shows, its client area at the top-left.
QImage Grab(HWND hwnd);
// Writes a PNG into the current folder (the test's own); returns its path.
std::string SavePng(const QImage& image, const std::string& name);
// Pixel of an image as COLORREF.
COLORREF PixelAt(const QImage& image, int x, int y);

// Every message that windows of a logging class receive, in order; a test may answer
// messages itself through the hook (return true and set *result), else DefWindowProcA does.
struct LoggedMsg {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
class MessageLog {
 public:
  static MessageLog& Get();
  std::vector<LoggedMsg> all;
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> hook;
  void Clear() { all.clear(); }
  // Message numbers received by a window (all windows for NULL), only those in keep if given.
  std::vector<UINT> Of(HWND hwnd, const std::vector<UINT>& keep = {}) const;
  int Count(HWND hwnd, UINT msg) const;
  const LoggedMsg* Last(HWND hwnd, UINT msg) const;
};
LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers a class with LoggingProc (once per name).
ATOM RegisterLoggingClass(const char* name, UINT style = 0, HBRUSH background = nullptr);

// Each test runs in its own folder; windows left over are destroyed afterwards.
class QtFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TempInstall& install() { return *install_; }

 private:
  std::unique_ptr<TempInstall> install_;
};

}  // namespace qtest_support
