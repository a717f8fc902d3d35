// Captions as the X server holds them for the window manager: an empty caption stays empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/qt_fixture.h"
#include "win_qt.h"
#include "windows.h"

using namespace qtest_support;

namespace {

// What the window manager would show: _NET_WM_NAME, else WM_NAME; "<none>" without either.
std::string XCaption(QWidget* widget) {
  // This interface exists only on the xcb platform, which is why the Captions fixture skips on
  // others before a test gets here.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  auto window = static_cast<xcb_window_t>(widget->winId());
  auto property = [&](xcb_atom_t atom, bool* present) {
    // Waits for the server's answer, so it sees what the server holds and not what Qt remembers.
    // The length 1024 counts 32-bit units, so up to 4096 bytes are read.
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string v;
    *present = r && r->type != XCB_ATOM_NONE;
    // A property that is there but has length 0 gives an empty string with *present true; that is
    // how an empty caption is told from a missing one. The value has no terminating zero, hence
    // the explicit length.
    if (*present) v.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
    std::free(r);
    return v;
  };
  const char name[] = "_NET_WM_NAME";
  xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  xcb_atom_t netName = a ? a->atom : XCB_ATOM_NONE;
  std::free(a);
  bool present = false;
  std::string v = property(netName, &present);
  // An empty _NET_WM_NAME still wins here; WM_NAME is asked for only when the first property is
  // missing altogether.
  if (present) return v;
  v = property(XCB_ATOM_WM_NAME, &present);
  return present ? v : "<none>";
}

class Captions : public QtFixture {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp at once, so the base set-up is not done either and the test body
    // does not run.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X server could be started (Xvfb)";
    QtFixture::SetUp();
  }
};

TEST_F(Captions, AMessageBoxShowsTheCaptionItWasGivenEvenAnEmptyOne) {
  struct Case {
    const char* caption;
    std::string shown;
  } cases[] = {{"", ""}, {"Attention", "Attention"}, {nullptr, "Error"}, {"\xD0\x92\xD0\xBD\xD0\xB8\xD0\xBC\xD0\xB0\xD0\xBD\xD0\xB8\xD0\xB5", "\xD0\x92\xD0\xBD\xD0\xB8\xD0\xBC\xD0\xB0\xD0\xBD\xD0\xB8\xD0\xB5"}};
  for (const Case& k : cases) {
    std::string shown = "<no box>";
    // MessageBoxA does not return until the box is closed, so the timer is started first and fires
    // inside the box's own event loop. If no message box is active then, shown keeps "<no box>".
    QTimer::singleShot(200, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      ProcessQt();
      // Read before the click, since the click closes the box.
      shown = XCaption(box);
      box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBoxA(nullptr, "CopyFile(DBasName,DbasFnam) Failed", k.caption, MB_OK), IDOK);
    EXPECT_EQ(shown, k.shown) << (k.caption ? k.caption : "(null)");
  }
}

TEST_F(Captions, AWindowWithoutTextHasAnEmptyCaptionAndOneSetLaterShows) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "CaptionTestFrame";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "CaptionTestFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  PumpFor(50);
  EXPECT_EQ(XCaption(WinWidget(h)), "");
  SetWindowTextA(h, "Plov - \xE6\x9D\x8E");
  PumpFor(50);
  EXPECT_EQ(XCaption(WinWidget(h)), "Plov - \xE6\x9D\x8E");
  // Clearing a caption that was shown must reach the server too, or the old text would stay.
  SetWindowTextA(h, "");
  PumpFor(50);
  EXPECT_EQ(XCaption(WinWidget(h)), "");
  DestroyWindow(h);
}

}  // namespace

namespace {

// This X server runs no window manager: nothing frames the windows.
TEST_F(Captions, AMaximizedFramesMenuBarStaysOnTheScreenWithoutAWindowManager) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MenuBarTestFrame";
  RegisterClassA(&wc);
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 100, "E&xit");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  HWND h = CreateWindowExA(0, "MenuBarTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 40, 40, 500, 360, nullptr, bar,
                           nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  ShowWindow(h, SW_SHOWMAXIMIZED);
  PumpFor(200);
  QWidget* widget = WinWidget(h);
  ASSERT_NE(widget, nullptr);
  // The positions below count on a window without a frame; a window manager would add margins and
  // move it.
  ASSERT_TRUE(widget->windowHandle()->frameMargins().isNull()) << "a window manager is running";
  QRect work = widget->screen()->availableGeometry();
  QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  EXPECT_GE(shown.top(), work.top()) << "the menu bar is above the screen";
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  // With work.top() at 0, the client area starts at y = SM_CYMENU, right under the menu bar.
  EXPECT_EQ(origin.y, work.top() + GetSystemMetrics(SM_CYMENU)) << "the client area starts below the bar";
  RECT client;
  GetClientRect(h, &client);
  // QRect::bottom() is the last row inside, client.bottom the height of the client area. For a
  // work area from 0 with 600 rows, bottom() is 599 and both sides must come to 600.
  EXPECT_EQ(origin.y + client.bottom, work.bottom() + 1);
  DestroyWindow(h);
}

}  // namespace
