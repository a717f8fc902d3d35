// Painting: WM_PAINT and WM_ERASEBKGND, update regions, drawing through GetDC outside WM_PAINT,
// and what a grab of the window shows.
#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <map>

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

namespace {

// What the screen shows of a window's client area: the pixels its top-level holds for the
// window system, taken without painting anything again (a grab paints the window anew).
QImage OnScreen(HWND h) {
  QWidget* top = WinWidget(h)->window();
  POINT o{0, 0};
  ClientToScreen(h, &o);
  QPoint at = QPoint(o.x, o.y) - top->geometry().topLeft();
  RECT rc;
  GetClientRect(h, &rc);
  return top->screen()->grabWindow(top->winId()).toImage().copy(at.x(), at.y(), rc.right, rc.bottom);
}

void Fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

const COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 200, 0), kYellow = RGB(255, 255, 0),
               kBlack = RGB(0, 0, 0);

// Windows painted by a painter of their own, between BeginPaint and EndPaint.
class ShownPaintTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    RegisterLoggingClass("ShownParent", CS_HREDRAW | CS_VREDRAW, CreateSolidBrush(kBlue));
    RegisterLoggingClass("ShownChild", 0, CreateSolidBrush(kGreen));
    MessageLog::Get().hook = [this](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      auto it = painters.find(h);
      if (it != painters.end()) it->second(h, dc);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    };
  }
  HWND Top(DWORD style = WS_VISIBLE, int w = 200, int h = 120) {
    return CreateWindowExA(0, "ShownParent", "", WS_POPUP | style, 10, 10, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  // A child at (100, 40)-(150, 80) of its parent's client area.
  HWND Child(HWND parent, DWORD style = WS_VISIBLE) {
    return CreateWindowExA(0, "ShownChild", "", WS_CHILD | style, 100, 40, 50, 40, parent, nullptr, nullptr, nullptr);
  }
  int Paints(HWND h) { return MessageLog::Get().Count(h, WM_PAINT); }
  std::map<HWND, std::function<void(HWND, HDC)>> painters;
};

// A red square at (20, 20)-(60, 60).
void RedSquare(HWND, HDC dc) { Fill(dc, RECT{20, 20, 60, 60}, kRed); }

// A parent paints where it shows and nowhere else: what it draws over its child's place stays
// out of what the screen shows there, and shows once the child is gone.
TEST_F(ShownPaintTest, AParentPaintingAllOfItselfLeavesItsChildShowing) {
  HWND top = Top(WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(top);
  painters[top] = [](HWND h, HDC dc) {
    RECT all;
    GetClientRect(h, &all);
    Fill(dc, all, kRed);
  };
  painters[child] = [](HWND, HDC dc) { Fill(dc, RECT{5, 5, 15, 15}, kYellow); };
  PumpFor(30);
  for (int round = 0; round < 2; ++round) {
    QImage img = OnScreen(top);
    SavePng(img, "parent_child_" + std::to_string(round));
    EXPECT_EQ(PixelAt(img, 30, 30), kRed) << round;
    EXPECT_EQ(PixelAt(img, 130, 70), kGreen) << round;   // the child's background
    EXPECT_EQ(PixelAt(img, 107, 47), kYellow) << round;  // and its painting
    // The parent alone paints again.
    MessageLog::Get().Clear();
    InvalidateRect(top, nullptr, TRUE);
    PumpFor(30);
    EXPECT_GE(Paints(top), 1);
    EXPECT_EQ(Paints(child), 0);
  }
  ShowWindow(child, SW_HIDE);
  PumpFor(30);
  EXPECT_EQ(PixelAt(OnScreen(top), 130, 70), kRed);
}

// Windows painted before Qt shows them (UpdateWindow after ShowWindow) show what each painted,
// each its own, without being painted again.
TEST_F(ShownPaintTest, WindowsPaintedBeforeTheyShowAreShownWithoutPaintingAgain) {
  HWND a = Top(0);
  HWND c = Child(a);
  HWND b = Top(0, 120, 90);
  SetWindowPos(b, nullptr, 300, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  painters[a] = RedSquare;
  painters[c] = [](HWND h, HDC dc) {
    RECT all;
    GetClientRect(h, &all);
    Fill(dc, all, kYellow);
  };
  painters[b] = [](HWND, HDC dc) { Fill(dc, RECT{0, 0, 120, 90}, kBlack); };
  ShowWindow(a, SW_SHOW);
  UpdateWindow(a);
  ShowWindow(b, SW_SHOWNOACTIVATE);
  UpdateWindow(b);
  EXPECT_EQ(Paints(a), 1);
  EXPECT_EQ(Paints(c), 1);
  EXPECT_EQ(Paints(b), 1);
  PumpFor(30);
  QImage ia = OnScreen(a), ib = OnScreen(b);
  SavePng(ia, "before_a");
  SavePng(ib, "before_b");
  EXPECT_EQ(PixelAt(ia, 30, 30), kRed);
  EXPECT_EQ(PixelAt(ia, 80, 100), kBlue);
  EXPECT_EQ(PixelAt(ia, 120, 60), kYellow);
  EXPECT_EQ(PixelAt(ib, 60, 45), kBlack);
  EXPECT_EQ(PixelAt(ib, 119, 89), kBlack);
  EXPECT_EQ(Paints(a), 1);
  EXPECT_EQ(Paints(c), 1);
  EXPECT_EQ(Paints(b), 1);
}

// A child painted inside its parent's WM_PAINT (UpdateWindow there) and the parent painting on
// afterwards both show, whether Qt asked for the parent or UpdateWindow did.
TEST_F(ShownPaintTest, AChildPaintedInsideItsParentsPaintShowsWithThem) {
  HWND top = Top();
  HWND child = Child(top);
  painters[top] = [child](HWND, HDC dc) {
    Fill(dc, RECT{20, 20, 60, 60}, kRed);
    InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(child);
    Fill(dc, RECT{20, 100, 60, 104}, kBlack);  // after the child's paint, on the parent's surface
  };
  painters[child] = [](HWND, HDC dc) { Fill(dc, RECT{0, 0, 25, 40}, kYellow); };
  for (bool byQt : {true, false}) {
    if (byQt) {
      PumpFor(30);
    } else {
      InvalidateRect(top, nullptr, TRUE);
      UpdateWindow(top);
      PumpFor(30);
    }
    for (const QImage& img : {OnScreen(top), Grab(top)}) {
      EXPECT_EQ(PixelAt(img, 30, 30), kRed) << byQt;
      EXPECT_EQ(PixelAt(img, 40, 102), kBlack) << byQt;
      EXPECT_EQ(PixelAt(img, 110, 60), kYellow) << byQt;
      EXPECT_EQ(PixelAt(img, 140, 60), kGreen) << byQt;
      EXPECT_EQ(PixelAt(img, 80, 80), kBlue) << byQt;
      EXPECT_EQ(PixelAt(img, 10, 5), kBlue) << byQt;
      EXPECT_EQ(PixelAt(img, 190, 10), kBlue) << byQt;
    }
  }
}

// Drawing through GetDC inside WM_PAINT stays with the window, beside what its paint DC drew,
// without the window painting again for a grab.
TEST_F(ShownPaintTest, DrawingThroughGetDCWhilePaintingStays) {
  HWND top = Top();
  painters[top] = [](HWND h, HDC dc) {
    RedSquare(h, dc);
    HDC own = GetDC(h);
    Fill(own, RECT{100, 50, 140, 90}, kGreen);
    ReleaseDC(h, own);
  };
  PumpFor(30);
  int paints = Paints(top);
  EXPECT_GE(paints, 1);
  for (const QImage& img : {OnScreen(top), Grab(top), Grab(top)}) {
    EXPECT_EQ(PixelAt(img, 30, 30), kRed);
    EXPECT_EQ(PixelAt(img, 120, 70), kGreen);
    EXPECT_EQ(PixelAt(img, 80, 100), kBlue);
  }
  EXPECT_EQ(Paints(top), paints);
}

// A window made larger shows its painting and its background at the new size, nothing left
// over from before.
TEST_F(ShownPaintTest, AResizedWindowShowsAtItsNewSize) {
  HWND top = Top(WS_VISIBLE, 100, 80);
  painters[top] = RedSquare;
  PumpFor(30);
  SetWindowPos(top, nullptr, 0, 0, 180, 140, SWP_NOMOVE | SWP_NOZORDER);
  PumpFor(30);
  QImage img = OnScreen(top);
  ASSERT_EQ(img.size(), QSize(180, 140));
  EXPECT_EQ(PixelAt(img, 30, 30), kRed);
  EXPECT_EQ(PixelAt(img, 99, 79), kBlue);
  EXPECT_EQ(PixelAt(img, 179, 139), kBlue);
  EXPECT_EQ(PixelAt(img, 150, 20), kBlue);
}

// What a window DC gives back is what the window painted, under its children too.
TEST_F(ShownPaintTest, AWindowDCReadsBackWhatTheWindowPainted) {
  HWND top = Top();
  Child(top);
  painters[top] = [](HWND h, HDC dc) {
    RECT all;
    GetClientRect(h, &all);
    Fill(dc, all, kRed);
    Fill(dc, RECT{110, 50, 120, 60}, kBlack);  // where the child lies
  };
  PumpFor(30);
  HDC wdc = GetDC(top);
  HDC mem = CreateCompatibleDC(wdc);
  HBITMAP bm = CreateCompatibleBitmap(wdc, 200, 120);
  HGDIOBJ old = SelectObject(mem, bm);
  ASSERT_TRUE(BitBlt(mem, 0, 0, 200, 120, wdc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mem, 30, 30), kRed);
  EXPECT_EQ(GetPixel(mem, 115, 55), kBlack);
  EXPECT_EQ(GetPixel(mem, 140, 70), kRed);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(top, wdc);
}

// A window shown maximized is maximized before Qt first shows it, so the window system maps it
// at its final size.
TEST_F(ShownPaintTest, AWindowShownMaximizedIsMaximizedWhenItFirstShows) {
  HWND h = CreateWindowExA(0, "ShownParent", "Frame", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  struct Watch : QObject {
    int shows = 0;
    bool maximized = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show && !shows++) maximized = static_cast<QWidget*>(parent())->isMaximized();
      return false;
    }
  };
  QWidget* widget = WinWidget(h);
  ASSERT_TRUE(widget);
  auto* watch = new Watch;
  watch->setParent(widget);
  widget->installEventFilter(watch);
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_EQ(watch->shows, 1);
  EXPECT_TRUE(watch->maximized);
  EXPECT_TRUE(IsZoomed(h));
  DestroyWindow(h);
}

// What the window shows where its erase and its paint drew nothing, or only a part, is its class
// background, and a read of the paint DC before anything is drawn sees that background too.
TEST_F(ShownPaintTest, WhatEraseAndPaintLeaveShowsTheClassBackground) {
  struct Case {
    const char* name;
    std::function<LRESULT(HWND, HDC)> erase;  // WM_ERASEBKGND; -1: the default erase
    COLORREF left, right;                      // at (40, 60) and (160, 60)
  };
  const Case cases[] = {
      {"default erase", [](HWND, HDC) { return LRESULT(-1); }, kBlue, kBlue},
      {"erase draws nothing", [](HWND, HDC) { return LRESULT(1); }, kBlue, kBlue},
      {"erase fills the left half",
       [](HWND, HDC dc) {
         Fill(dc, RECT{0, 0, 100, 120}, kGreen);
         return LRESULT(1);
       },
       kGreen, kBlue},
      {"erase draws a thin frame then fills all",
       [](HWND h, HDC dc) {
         RECT all;
         GetClientRect(h, &all);
         HBRUSH b = CreateSolidBrush(kBlack);
         FrameRect(dc, &all, b);
         DeleteObject(b);
         Fill(dc, RECT{1, 1, 199, 119}, kYellow);
         return LRESULT(1);
       },
       kYellow, kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COLORREF seen = CLR_INVALID;
    MessageLog::Get().hook = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
      if (m == WM_ERASEBKGND) {
        LRESULT v = c.erase(h, HDC(wp));
        if (v < 0) return false;
        *r = v;
        return true;
      }
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      seen = GetPixel(dc, 190, 110);
      RedSquare(h, dc);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    };
    HWND top = Top();
    PumpFor(30);
    for (const QImage& img : {OnScreen(top), Grab(top)}) {
      EXPECT_EQ(PixelAt(img, 30, 30), kRed);
      EXPECT_EQ(PixelAt(img, 40, 60), c.left);
      EXPECT_EQ(PixelAt(img, 160, 60), c.right);
    }
    EXPECT_EQ(seen, c.right);
    DestroyWindow(top);
  }
}

}  // namespace
