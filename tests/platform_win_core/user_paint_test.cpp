// Painting: WM_PAINT and WM_ERASEBKGND, update regions, drawing through GetDC outside WM_PAINT,
// and what a grab of the window shows.
#include <QWidget>

#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

class PaintTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    RegisterLoggingClass("PaintWnd", CS_HREDRAW | CS_VREDRAW, CreateSolidBrush(RGB(0, 0, 255)));
  }
  HWND Make(int w = 200, int h = 120) {
    return CreateWindowExA(0, "PaintWnd", "", WS_POPUP | WS_VISIBLE, 10, 10, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  MessageLog& log() { return MessageLog::Get(); }
  // WM_PAINT fills a red square at (20, 20)-(60, 60).
  void PaintRedSquare() {
    log().hook = [this](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      lastPaint = ps;
      RECT sq{20, 20, 60, 60};
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &sq, red);
      DeleteObject(red);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    };
  }
  PAINTSTRUCT lastPaint{};
};

TEST_F(PaintTest, PaintDrawsPixelsThatAGrabSees) {
  PaintRedSquare();
  HWND h = Make();
  PumpFor(20);
  QImage img = Grab(h);
  SavePng(img, "paint");
  ASSERT_EQ(img.size(), QSize(200, 120));
  EXPECT_EQ(PixelAt(img, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(img, 59, 59), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(img, 60, 60), RGB(0, 0, 255));  // right and bottom edges are outside
  EXPECT_EQ(PixelAt(img, 5, 5), RGB(0, 0, 255));    // erased with the class brush
  EXPECT_GE(log().Count(h, WM_ERASEBKGND), 1);
}

TEST_F(PaintTest, BeginPaintReportsTheUpdateRegionAndValidates) {
  PaintRedSquare();
  HWND h = Make();
  UpdateWindow(h);
  EXPECT_EQ(lastPaint.rcPaint.right, 200);
  log().Clear();
  RECT part{10, 10, 30, 40};
  InvalidateRect(h, &part, FALSE);
  RECT upd;
  EXPECT_TRUE(GetUpdateRect(h, &upd, FALSE));
  EXPECT_TRUE(EqualRect(&upd, &part));
  UpdateWindow(h);
  EXPECT_EQ(log().Count(h, WM_PAINT), 1);
  EXPECT_EQ(log().Count(h, WM_ERASEBKGND), 0);  // invalidated without erasing
  EXPECT_TRUE(EqualRect(&lastPaint.rcPaint, &part));
  EXPECT_FALSE(GetUpdateRect(h, &upd, FALSE));
  log().Clear();
  UpdateWindow(h);  // nothing invalid: no paint
  EXPECT_EQ(log().Count(h, WM_PAINT), 0);
  InvalidateRect(h, nullptr, TRUE);
  ValidateRect(h, nullptr);
  PumpFor(20);
  EXPECT_EQ(log().Count(h, WM_PAINT), 0);
}

TEST_F(PaintTest, InvalidWindowIsPaintedOnceByThePump) {
  PaintRedSquare();
  HWND h = Make();
  PumpFor(20);
  log().Clear();
  InvalidateRect(h, nullptr, FALSE);
  PumpFor(30);
  EXPECT_EQ(log().Count(h, WM_PAINT), 1);
  log().Clear();
  PumpFor(30);
  EXPECT_EQ(log().Count(h, WM_PAINT), 0);
  // A hidden window is not painted.
  ShowWindow(h, SW_HIDE);
  InvalidateRect(h, nullptr, TRUE);
  PumpFor(30);
  EXPECT_EQ(log().Count(h, WM_PAINT), 0);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, h, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // Shown again, it is.
  ShowWindow(h, SW_SHOW);
  PumpFor(30);
  EXPECT_EQ(log().Count(h, WM_PAINT), 1);
}

TEST_F(PaintTest, WindowHiddenFromQtGetsItsPaintFromTheQueue) {
  PaintRedSquare();
  HWND top = Make();
  HWND c = CreateWindowExA(0, "PaintWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, nullptr, nullptr, nullptr);
  PumpFor(20);
  // Qt paints only what it shows; with the child's widget hidden behind Qt's back the queue
  // still has its WM_PAINT, and it stays there until the window is validated.
  WinWidget(c)->hide();
  log().Clear();
  InvalidateRect(c, nullptr, FALSE);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, c, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(m.hwnd, c);
  ASSERT_TRUE(PeekMessageA(&m, c, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  DispatchMessageA(&m);
  EXPECT_EQ(log().Count(c, WM_PAINT), 1);
  EXPECT_FALSE(PeekMessageA(&m, c, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintTest, ProcedureThatNeverValidatesDoesNotSpin) {
  log().hook = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    *r = 0;
    return true;
  };
  HWND h = Make();
  PumpFor(50);
  EXPECT_LE(log().Count(h, WM_PAINT), 3);
}

TEST_F(PaintTest, DrawingThroughGetDCShowsInTheNextGrab) {
  PaintRedSquare();
  HWND h = Make();
  PumpFor(20);
  HDC dc = GetDC(h);
  ASSERT_TRUE(dc);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  RECT r{100, 10, 150, 50};
  FillRect(dc, &r, green);
  SetPixel(dc, 5, 100, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 5, 100), RGB(1, 2, 3));
  ReleaseDC(h, dc);
  DeleteObject(green);
  QImage img = Grab(h);
  SavePng(img, "getdc");
  EXPECT_EQ(PixelAt(img, 120, 30), RGB(0, 255, 0));
  EXPECT_EQ(PixelAt(img, 5, 100), RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(img, 30, 30), RGB(255, 0, 0));
  // The next WM_PAINT draws over it as on the platform: the erase wipes the green away.
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  img = Grab(h);
  EXPECT_EQ(PixelAt(img, 120, 30), RGB(0, 0, 255));
  EXPECT_EQ(PixelAt(img, 30, 30), RGB(255, 0, 0));
}

TEST_F(PaintTest, OwnDCKeepsItsStateAcrossGetDC) {
  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "OwnDC";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND h = CreateWindowExA(0, "OwnDC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HDC a = GetDC(h);
  SetTextColor(a, RGB(9, 8, 7));
  ReleaseDC(h, a);
  HDC b = GetDC(h);
  EXPECT_EQ(a, b);
  EXPECT_EQ(GetTextColor(b), RGB(9, 8, 7));
  HDC plain = GetDC(GetDesktopWindow());
  EXPECT_TRUE(plain);
  EXPECT_EQ(GetDeviceCaps(plain, HORZRES), GetSystemMetrics(SM_CXSCREEN));
  ReleaseDC(nullptr, plain);
}

TEST_F(PaintTest, ChildWindowsPaintOverTheirParent) {
  PaintRedSquare();
  HWND h = Make();
  RegisterLoggingClass("GreenChild", 0, CreateSolidBrush(RGB(0, 200, 0)));
  HWND c = CreateWindowExA(0, "GreenChild", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 40, 50, 40, h, nullptr,
                           nullptr, nullptr);
  PumpFor(20);
  QImage img = Grab(h);
  SavePng(img, "child");
  EXPECT_EQ(PixelAt(img, 100, 40), RGB(0, 0, 0));    // its border
  EXPECT_EQ(PixelAt(img, 120, 60), RGB(0, 200, 0));  // its client area
  EXPECT_EQ(PixelAt(img, 30, 30), RGB(255, 0, 0));
  EXPECT_GE(log().Count(c, WM_ERASEBKGND), 1);
}

TEST_F(PaintTest, ResizingInvalidatesForRedrawClasses) {
  PaintRedSquare();
  HWND h = Make(100, 100);
  UpdateWindow(h);
  log().Clear();
  SetWindowPos(h, nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER);
  UpdateWindow(h);
  EXPECT_EQ(log().Count(h, WM_PAINT), 1);
  EXPECT_EQ(lastPaint.rcPaint.left, 0);  // the whole client area with CS_HREDRAW
  EXPECT_EQ(lastPaint.rcPaint.right, 150);
  QImage img = Grab(h);
  EXPECT_EQ(img.width(), 150);
  EXPECT_EQ(PixelAt(img, 140, 50), RGB(0, 0, 255));
}

TEST_F(PaintTest, RedrawWindowFlags) {
  PaintRedSquare();
  HWND h = Make();
  UpdateWindow(h);
  log().Clear();
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(log().Count(h, WM_PAINT), 1);
  EXPECT_EQ(log().Count(h, WM_ERASEBKGND), 1);
  log().Clear();
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
  RedrawWindow(h, nullptr, nullptr, RDW_VALIDATE);
  UpdateWindow(h);
  EXPECT_EQ(log().Count(h, WM_PAINT), 0);
  RedrawWindow(h, nullptr, nullptr, RDW_INTERNALPAINT);
  UpdateWindow(h);
  EXPECT_EQ(log().Count(h, WM_PAINT), 1);
  EXPECT_TRUE(IsRectEmpty(&lastPaint.rcPaint));
}

}  // namespace

namespace {

// A window's surface lets go of its pixels once Qt's backing store holds them: a grab needs
// them again, so the window paints again (as after an exposure) and shows the same; a window
// drawn on through a DC outside painting keeps what was drawn, and is not painted over it.
TEST_F(PaintTest, ShownPixelsArePaintedAgainWhenNeededButDrawingsOutsidePaintingStay) {
  PaintRedSquare();
  HWND h = Make();
  PumpFor(20);
  ASSERT_EQ(PixelAt(Grab(h), 30, 30), RGB(255, 0, 0));
  int paints = log().Count(h, WM_PAINT);
  QImage again = Grab(h);
  EXPECT_EQ(PixelAt(again, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(again, 100, 100), RGB(0, 0, 255));
  EXPECT_GT(log().Count(h, WM_PAINT), paints) << "the pixels were kept twice";

  // A DC taken and not yet drawn with keeps nothing.
  HDC dc = GetDC(h);
  paints = log().Count(h, WM_PAINT);
  EXPECT_EQ(PixelAt(Grab(h), 30, 30), RGB(255, 0, 0));
  EXPECT_GT(log().Count(h, WM_PAINT), paints);
  RECT mark{100, 50, 140, 90};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &mark, green);
  DeleteObject(green);
  ReleaseDC(h, dc);
  PumpFor(20);
  paints = log().Count(h, WM_PAINT);
  for (int i = 0; i < 2; ++i) {
    QImage img = Grab(h);
    EXPECT_EQ(PixelAt(img, 120, 70), RGB(0, 255, 0)) << "grab " << i;
    EXPECT_EQ(PixelAt(img, 30, 30), RGB(255, 0, 0)) << "grab " << i;
  }
  EXPECT_EQ(log().Count(h, WM_PAINT), paints);
  DestroyWindow(h);
}

}  // namespace
