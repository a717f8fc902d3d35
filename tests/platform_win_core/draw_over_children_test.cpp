// A window DC taken outside painting draws over the window's children unless the window clips
// them (WS_CLIPCHILDREN); the child shows again once it is invalidated and repaints.
#include "tests/support/qt_fixture.h"
#include "win_ctl.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// Draws red on a parent window through GetDC and compares grabs of the parent to see where the red
// lands and how long it stays. The parent is blue and the plain child green, so the colour of a
// pixel tells which window or drawing it came from. Parent makes a popup, Child puts a window into
// it and FillRed draws; PumpFor runs between a change and the grab that checks it, so that pending
// paints are done.
class DrawOverChildren : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    InitCommonControls();
    RegisterLoggingClass("OverParent", 0, CreateSolidBrush(RGB(0, 0, 255)));
    RegisterLoggingClass("OverChild", 0, CreateSolidBrush(RGB(0, 255, 0)));
  }
  // A parent 200 x 120 with a child at (40, 20)-(120, 80).
  HWND Parent(DWORD extraStyle) {
    return CreateWindowExA(0, "OverParent", "", WS_POPUP | WS_VISIBLE | extraStyle, 10, 10, 200, 120, nullptr,
                           nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, const char* cls, const char* text = "") {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE, 40, 20, 80, 60, parent, HMENU(INT_PTR(7)), nullptr,
                           nullptr);
  }
  static void FillRed(HWND h, RECT r) {
    HDC dc = GetDC(h);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(h, dc);
  }
};

TEST_F(DrawOverChildren, WhatAWindowDcShowsOverAChild) {
  struct Case {
    const char* name;
    DWORD parentStyle;
    const char* childClass;
    bool over;  // the drawing shows on the child
  } cases[] = {
      {"plain child", 0, "OverChild", true},
      {"native control", 0, "Static", true},
      {"plain child, parent clips children", WS_CLIPCHILDREN, "OverChild", false},
      {"native control, parent clips children", WS_CLIPCHILDREN, "Static", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND p = Parent(c.parentStyle);
    HWND ch = Child(p, c.childClass);
    ASSERT_NE(ch, nullptr);
    PumpFor(20);
    // Read from the screen because a Static control's colour is not set here; if it were red, the
    // checks below could prove nothing.
    const COLORREF childColour = PixelAt(Grab(p), 80, 50);
    ASSERT_NE(childColour, RGB(255, 0, 0));
    // Across the child's left edge: beside it and on it.
    FillRed(p, RECT{20, 40, 70, 60});
    PumpFor(20);
    QImage img = Grab(p);
    // The fill spans x 20 to 70 and y 40 to 60, and the child begins at x 40: x 25 is parent, x 60
    // is child, while (80, 50) and (60, 30) are child outside the fill.
    EXPECT_EQ(PixelAt(img, 25, 50), RGB(255, 0, 0)) << "beside the child";
    EXPECT_EQ(PixelAt(img, 60, 50), c.over ? RGB(255, 0, 0) : childColour) << "on the child";
    EXPECT_EQ(PixelAt(img, 80, 50), childColour) << "the child's part not drawn on";
    EXPECT_EQ(PixelAt(img, 60, 30), childColour);
    // The child repaints over what was drawn on it once it is invalidated.
    InvalidateRect(ch, nullptr, TRUE);
    PumpFor(20);
    img = Grab(p);
    EXPECT_EQ(PixelAt(img, 60, 50), childColour) << "after the child repainted";
    EXPECT_EQ(PixelAt(img, 25, 50), RGB(255, 0, 0)) << "the parent's own part keeps the drawing";
    DestroyWindow(p);
  }
}

TEST_F(DrawOverChildren, InvalidatingTheParentRemovesTheDrawingFromTheChild) {
  HWND p = Parent(0);
  Child(p, "OverChild");
  PumpFor(20);
  // The fill lies wholly inside the child, and this time the parent is invalidated, not the child.
  FillRed(p, RECT{50, 30, 70, 50});
  PumpFor(20);
  ASSERT_EQ(PixelAt(Grab(p), 60, 40), RGB(255, 0, 0));
  InvalidateRect(p, nullptr, TRUE);
  PumpFor(20);
  EXPECT_EQ(PixelAt(Grab(p), 60, 40), RGB(0, 255, 0));
}

TEST_F(DrawOverChildren, PaintingInsideWmPaintStaysBelowTheChildren) {
  HWND p = Parent(0);
  Child(p, "OverChild");
  // Only the parent's WM_PAINT is handled here; returning false leaves other messages to their
  // usual handling. BeginPaint also validates the window, without which WM_PAINT would keep
  // coming.
  MessageLog::Get().hook = [p](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (h != p || m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT all{0, 0, 200, 120};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  };
  InvalidateRect(p, nullptr, TRUE);
  PumpFor(30);
  QImage img = Grab(p);
  EXPECT_EQ(PixelAt(img, 10, 10), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(img, 60, 40), RGB(0, 255, 0)) << "the child paints after its parent";
}

TEST_F(DrawOverChildren, TheDrawingTakesNoInputFromTheChild) {
  HWND p = Parent(0);
  HWND ch = Child(p, "OverChild");
  PumpFor(20);
  // Covers the child exactly, so the click at (20, 20) in the child lands on a red pixel.
  FillRed(p, RECT{40, 20, 120, 80});
  PumpFor(20);
  // Cleared so that only messages from the click onwards are counted.
  MessageLog::Get().Clear();
  MouseClick(ch, POINT{20, 20});
  PumpFor(20);
  EXPECT_EQ(MessageLog::Get().Count(ch, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(MessageLog::Get().Count(p, WM_LBUTTONDOWN), 0);
}

}  // namespace
