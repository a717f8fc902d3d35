// Window objects: creation and destruction messages, longs, relations, text, showing,
// positions and sizes, focus, capture, enabling.
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <cstring>

#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// Exercises a Win32 window API that is carried by Qt widgets, checking return values, logged
// messages and, in some tests, the widget behind a handle. SetUp registers the LogWnd class, and
// Top and Child create windows of it whose messages land in the shared MessageLog. Tests usually
// clear that log after building their windows, so that counts cover just the call under test. A
// test can also install a log hook, which sees a message first: returning true answers it with the
// value stored through the result pointer, false lets normal handling go on.
class WindowTest : public QtFixture {
 protected:
  // Registration has to happen before Top or Child runs, since both name LogWnd and creation with
  // an unknown class returns null.
  void SetUp() override {
    QtFixture::SetUp();
    RegisterLoggingClass("LogWnd", CS_DBLCLKS, HBRUSH(GetStockObject(WHITE_BRUSH)));
  }
  // The default style lacks WS_VISIBLE, so a window starts hidden unless the test adds that bit or
  // calls ShowWindow. The defaults give a 300 by 200 window at (10, 20).
  HWND Top(DWORD style = WS_OVERLAPPEDWINDOW, int x = 10, int y = 20, int w = 300, int h = 200,
           DWORD ex = 0) {
    return CreateWindowExA(ex, "LogWnd", "Top", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  // For a WS_CHILD window the menu argument holds the control id, which GetDlgItem and GWLP_ID
  // later read back. The step through INT_PTR widens the int to pointer size before it becomes a
  // handle.
  HWND Child(HWND parent, int id, int x = 5, int y = 6, int w = 50, int h = 40, DWORD style = WS_CHILD | WS_VISIBLE) {
    return CreateWindowExA(0, "LogWnd", "Child", style, x, y, w, h, parent, HMENU(INT_PTR(id)), nullptr, nullptr);
  }
  MessageLog& log() { return MessageLog::Get(); }
};

TEST_F(WindowTest, CreationSendsNcCreateCreateSizeMoveInOrder) {
  HWND h = Top(WS_POPUP);
  ASSERT_TRUE(IsWindow(h));
  // Of filters the log to the listed messages and keeps their order of arrival, so other messages
  // sent during creation do not disturb the comparison.
  std::vector<UINT> seq = log().Of(h, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE});
  ASSERT_EQ(seq.size(), 4u);
  EXPECT_EQ(seq[0], UINT(WM_NCCREATE));
  EXPECT_EQ(seq[1], UINT(WM_CREATE));
  EXPECT_EQ(seq[2], UINT(WM_SIZE));
  EXPECT_EQ(seq[3], UINT(WM_MOVE));
  // A plain WS_POPUP has no border or caption, so the client size packed into lParam equals the
  // full 300 by 200 asked for.
  const LoggedMsg* size = log().Last(h, WM_SIZE);
  EXPECT_EQ(size->wParam, WPARAM(SIZE_RESTORED));
  EXPECT_EQ(LOWORD(size->lParam), 300);
  EXPECT_EQ(HIWORD(size->lParam), 200);
}

TEST_F(WindowTest, CreateStructCarriesTheArguments) {
  CREATESTRUCTA seen{};
  std::string name, cls;
  int param = 42;
  // The structure behind lParam belongs to the creation call, so the hook copies it and both
  // strings while WM_CREATE is being handled. Returning false lets creation carry on.
  log().hook = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
    if (m == WM_CREATE) {
      seen = *reinterpret_cast<CREATESTRUCTA*>(lp);
      name = seen.lpszName;
      cls = seen.lpszClass;
    }
    return false;
  };
  HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "LogWnd", "Named", WS_POPUP, 1, 2, 30, 40, nullptr, nullptr, nullptr,
                           &param);
  ASSERT_TRUE(h);
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.x, 1);
  EXPECT_EQ(seen.y, 2);
  EXPECT_EQ(seen.cx, 30);
  EXPECT_EQ(seen.cy, 40);
  EXPECT_EQ(name, "Named");
  EXPECT_EQ(cls, "LogWnd");
  EXPECT_EQ(seen.dwExStyle, DWORD(WS_EX_TOOLWINDOW));
}

// Refusing WM_CREATE with -1 tears down a window that already exists, so WM_DESTROY and
// WM_NCDESTROY both arrive. Refusing WM_NCCREATE with FALSE comes earlier: WM_DESTROY is skipped,
// but WM_NCDESTROY is still sent once.
TEST_F(WindowTest, CreateFailsWhenProcedureRefuses) {
  struct Case {
    UINT msg;
    LRESULT result;
    bool destroySeen;
  } cases[] = {{WM_CREATE, -1, true}, {WM_NCCREATE, FALSE, false}};
  for (const Case& c : cases) {
    log().Clear();
    log().hook = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
      if (m == c.msg) {
        *r = c.result;
        return true;
      }
      return false;
    };
    HWND h = Top(WS_POPUP);
    EXPECT_EQ(h, nullptr) << c.msg;
    // Creation returned null, so there is no handle to filter by; a null window makes Count take
    // messages of whichever window received them.
    EXPECT_EQ(log().Count(nullptr, WM_DESTROY) > 0, c.destroySeen) << c.msg;
    EXPECT_EQ(log().Count(nullptr, WM_NCDESTROY), 1) << c.msg;
  }
}

TEST_F(WindowTest, UnknownClassOrParentFails) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // WS_CHILD needs a real parent: a null one fails here, and a handle that names no window fails
  // on the next line.
  EXPECT_EQ(CreateWindowExA(0, "LogWnd", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExA(0, "LogWnd", "", WS_CHILD, 0, 0, 1, 1, HWND(0x12345), nullptr, nullptr, nullptr), nullptr);
}

// Class names compare without regard to case, both when registering and when unregistering. The
// atom returned by registration can stand in for the name at creation, and a class cannot be
// removed while a window of it lives.
TEST_F(WindowTest, ClassRegistrationIsCaseBlindAndUnique) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = "logwnd";
  EXPECT_EQ(RegisterClassA(&wc), 0);  // same name, other case
  wc.lpszClassName = "Another";
  ATOM a = RegisterClassA(&wc);
  EXPECT_NE(a, 0);
  HWND h = CreateWindowExA(0, MAKEINTATOM(a), "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(h);
  char name[32];
  // The result is the name's length without its terminator: seven for "Another".
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 7);
  EXPECT_STREQ(name, "Another");
  EXPECT_FALSE(UnregisterClassA("Another", nullptr));  // a window still uses it
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassA("ANOTHER", nullptr));
}

// The tree is top with children a and b, and a1 under a. WM_DESTROY visits a parent before its
// children, giving top, a, a1, b; WM_NCDESTROY then runs through the same list backwards, so a
// parent is the last to go.
TEST_F(WindowTest, DestroySendsDestroyTopDownAndNcDestroyBottomUp) {
  HWND top = Top(WS_POPUP);
  HWND a = Child(top, 1);
  HWND a1 = Child(a, 11);
  HWND b = Child(top, 2);
  log().Clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> seq;
  for (const LoggedMsg& m : log().all)
    if (m.msg == WM_DESTROY || m.msg == WM_NCDESTROY) seq.push_back({m.hwnd, m.msg});
  std::vector<std::pair<HWND, UINT>> want = {{top, WM_DESTROY},  {a, WM_DESTROY},     {a1, WM_DESTROY},
                                             {b, WM_DESTROY},    {b, WM_NCDESTROY},   {a1, WM_NCDESTROY},
                                             {a, WM_NCDESTROY},  {top, WM_NCDESTROY}};
  EXPECT_EQ(seq, want);
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(IsWindow(h));
  // The handle died with the first call, so destroying it again reports failure instead of sending
  // messages twice.
  EXPECT_FALSE(DestroyWindow(top));
}

// Destroying an owner takes its owned popup along, and the popup goes first. Ownership is not a
// child relation, yet GetParent reports the owner for such a popup.
TEST_F(WindowTest, OwnedWindowsGoFirstAndNothingArrivesAfterwards) {
  HWND owner = Top(WS_POPUP);
  HWND owned = CreateWindowExA(0, "LogWnd", "", WS_POPUP, 0, 0, 5, 5, owner, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  EXPECT_EQ(GetParent(owned), owner);
  // Two posted messages and a running timer are left pending on purpose. Destruction has to drop
  // them, or the pump further down would deliver them to dead handles and the log would not stay
  // empty.
  PostMessageA(owner, WM_USER + 1, 0, 0);
  PostMessageA(owned, WM_USER + 2, 0, 0);
  SetTimer(owner, 1, 10, nullptr);
  log().Clear();
  DestroyWindow(owner);
  ASSERT_GE(log().all.size(), 2u);
  EXPECT_EQ(log().all.front().hwnd, owned);
  EXPECT_FALSE(IsWindow(owned));
  log().Clear();
  PumpFor(60);
  EXPECT_TRUE(log().all.empty());
}

TEST_F(WindowTest, WindowLongs) {
  HWND top = Top(WS_POPUP);
  HWND c = Child(top, 77);
  EXPECT_EQ(GetWindowLongPtrA(c, GWLP_ID), 77);
  EXPECT_EQ(GetDlgCtrlID(c), 77);
  EXPECT_EQ(GetWindowLongPtrA(c, GWLP_HWNDPARENT), LONG_PTR(top));
  EXPECT_EQ(GetWindowLongPtrA(c, GWLP_WNDPROC), LONG_PTR(LoggingProc));
  EXPECT_TRUE(GetWindowLongA(c, GWL_STYLE) & WS_CHILD);
  // The setter returns the previous value, so 0 here means the slot was untouched, not that the
  // call failed.
  EXPECT_EQ(SetWindowLongPtrA(c, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(c, GWLP_USERDATA), 1234);
  // Changing the id also changes what GetDlgItem finds: 78 now leads to the child, and 77 leads
  // nowhere.
  EXPECT_EQ(SetWindowLongPtrA(c, GWLP_ID, 78), 77);
  EXPECT_EQ(GetDlgItem(top, 78), c);
  EXPECT_EQ(GetDlgItem(top, 77), nullptr);
  // Style changes are announced.
  log().Clear();
  SetWindowLongA(c, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(log().Of(c, {WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(GetWindowLongA(c, GWL_EXSTYLE), WS_EX_CLIENTEDGE);
  // A handle that names no window reads as 0, which a caller cannot tell from a stored zero by the
  // value alone.
  EXPECT_EQ(GetWindowLongPtrA(HWND(0x999), GWLP_USERDATA), 0);
}

static HWND g_subclassed;
static WNDPROC g_oldProc;
static int g_subclassCalls;
// Answers WM_USER + 5 itself with 99, so the logging procedure does not see that message. The rest
// goes to g_oldProc through CallWindowProcA, which is why that pointer must be stored before
// messages are sent to the subclassed window.
static LRESULT CALLBACK SubclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ++g_subclassCalls;
  if (m == WM_USER + 5) return 99;
  return CallWindowProcA(g_oldProc, h, m, w, l);
}

TEST_F(WindowTest, SubclassingThroughTheProcedureLong) {
  HWND h = Top(WS_POPUP);
  g_subclassed = h;
  g_subclassCalls = 0;
  // Swapping the procedure returns the former one, which SubclassProc needs for forwarding.
  g_oldProc = WNDPROC(SetWindowLongPtrA(h, GWLP_WNDPROC, LONG_PTR(SubclassProc)));
  EXPECT_EQ(g_oldProc, LoggingProc);
  EXPECT_EQ(SendMessageA(h, WM_USER + 5, 0, 0), 99);
  log().Clear();
  SendMessageA(h, WM_USER + 6, 0, 0);
  // Both sent messages passed through SubclassProc, hence 2, while the check below shows that the
  // forwarded one reached the log once.
  EXPECT_EQ(g_subclassCalls, 2);
  EXPECT_EQ(log().Count(h, WM_USER + 6), 1);
}

// The class asks for 16 extra bytes. A pointer-sized value at offset 8 fills bytes 8 to 15 and
// fits exactly; one at offset 12 would end at byte 20, so the read gives 0.
TEST_F(WindowTest, ExtraBytes) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.cbWndExtra = 16;
  wc.lpszClassName = "Extra";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND h = CreateWindowExA(0, "Extra", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // The value needs more than 32 bits, so storage that kept just the low half would fail the read
  // that follows.
  EXPECT_EQ(SetWindowLongPtrA(h, 8, 0x1122334455), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, 8), 0x1122334455);
  EXPECT_EQ(SetWindowLongA(h, 0, 7), 0);
  EXPECT_EQ(GetWindowLongA(h, 0), 7);
  EXPECT_EQ(GetWindowLongPtrA(h, 12), 0);  // past the end
}

// Builds a, b and c under top, with a1 under a, then checks sibling order, descent and
// reparenting. The order of the steps matters, because c is moved to the front before the
// enumeration and b changes parent after it.
TEST_F(WindowTest, RelationsAndZOrder) {
  HWND top = Top(WS_POPUP);
  HWND a = Child(top, 1), b = Child(top, 2), c = Child(top, 3);
  HWND a1 = Child(a, 4);
  // Children are kept in creation order from the top, as dialog controls are.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetTopWindow(top), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_TRUE(IsChild(top, a1));
  EXPECT_TRUE(IsChild(a, a1));
  EXPECT_FALSE(IsChild(b, a1));
  EXPECT_FALSE(IsChild(top, top));
  EXPECT_EQ(GetParent(a1), a);
  EXPECT_EQ(GetAncestor(a1, GA_ROOT), top);
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros irrelevant, so this call changes just the order:
  // c, a, b.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  std::vector<HWND> seen;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) -> BOOL {
        // The vector travels through the LPARAM because a lambda used as a callback cannot
        // capture. Returning TRUE keeps the enumeration going.
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      LPARAM(&seen));
  // Enumeration goes depth first, so a1 comes right after its parent a and before a's sibling b.
  EXPECT_EQ(seen, (std::vector<HWND>{c, a, a1, b}));
  // SetParent moves a child under another window.
  EXPECT_EQ(SetParent(b, a), top);
  EXPECT_EQ(GetParent(b), a);
  EXPECT_TRUE(IsChild(a, b));
  // a1 lies under a, so making it a's parent would close a loop; the call is refused with null.
  EXPECT_EQ(SetParent(a, a1), nullptr);  // no cycles
}

// The class matches without regard to case and the title must match exactly; a null argument
// leaves that criterion out. So "logwnd" finds the window but "telvo title" does not.
TEST_F(WindowTest, FindWindowByClassAndTitle) {
  HWND h = CreateWindowExA(0, "LogWnd", "Telvo Title", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const char* cls;
    const char* title;
    bool found;
  } cases[] = {{"LogWnd", nullptr, true},      {"logwnd", "Telvo Title", true}, {nullptr, "Telvo Title", true},
               {nullptr, "telvo title", false}, {"Other", nullptr, false}};
  for (const Case& c : cases)
    EXPECT_EQ(FindWindowA(c.cls, c.title) == h, c.found) << (c.cls ? c.cls : "-") << "/" << (c.title ? c.title : "-");
}

TEST_F(WindowTest, TextGoesThroughTheMessages) {
  HWND h = Top(WS_OVERLAPPEDWINDOW);
  log().Clear();
  EXPECT_TRUE(SetWindowTextA(h, "Hello there"));
  EXPECT_EQ(log().Count(h, WM_SETTEXT), 1);
  EXPECT_EQ(GetWindowTextLengthA(h), 11);
  // Six bytes hold five characters and the terminator, so the eleven-character title is cut to
  // "Hello" and the call returns 5.
  char buf[6];
  EXPECT_EQ(GetWindowTextA(h, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "Hello");
  EXPECT_EQ(log().Count(h, WM_GETTEXT), 1);
  EXPECT_EQ(WinWidget(h)->windowTitle(), QString("Hello there"));
  // A dead handle returns 0 and also empties the buffer, so the "Hello" left from the previous
  // call does not linger.
  EXPECT_EQ(GetWindowTextA(HWND(0x4444), buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

// ShowWindow returns whether the window was visible before the call, not whether it worked. The
// first show therefore gives false, the second true, and the hide true.
TEST_F(WindowTest, ShowWindowSendsShowWindowAndReturnsPreviousVisibility) {
  HWND h = Top(WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(IsWindowVisible(h));
  log().Clear();
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  const LoggedMsg* sw = log().Last(h, WM_SHOWWINDOW);
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->wParam, WPARAM(TRUE));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_TRUE(WinWidget(h)->isVisible());
  EXPECT_TRUE(ShowWindow(h, SW_SHOW));
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_FALSE(WinWidget(h)->isVisible());
  EXPECT_EQ(log().Last(h, WM_SHOWWINDOW)->wParam, WPARAM(FALSE));
  // A child is visible only while its parent is.
  HWND c = Child(h, 1);
  // The child carries WS_VISIBLE, yet it reads as hidden because its parent is. Showing the parent
  // reveals it without a call on the child.
  EXPECT_FALSE(IsWindowVisible(c));
  ShowWindow(h, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(c));
}

TEST_F(WindowTest, MaximizedShowsOverTheScreenWithSizeMaximized) {
  HWND h = Top(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
  log().Clear();
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  // WM_SIZE carries the client size, so it is compared with GetClientRect and not with the whole
  // window.
  const LoggedMsg* size = log().Last(h, WM_SIZE);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->wParam, WPARAM(SIZE_MAXIMIZED));
  RECT cr;
  GetClientRect(h, &cr);
  EXPECT_EQ(LOWORD(size->lParam), cr.right);
  EXPECT_EQ(HIWORD(size->lParam), cr.bottom);
  // The work area less what the window system's frame takes.
  EXPECT_NEAR(cr.right, GetSystemMetrics(SM_CXFULLSCREEN), 8);
  // Pumping gives the window system time to answer. Its reply must neither change the client area
  // nor cause a second WM_SIZE.
  PumpFor(30);
  RECT after;
  GetClientRect(h, &after);
  EXPECT_TRUE(EqualRect(&cr, &after));
  EXPECT_EQ(WinWidget(h)->size(), QSize(cr.right, cr.bottom));
  EXPECT_EQ(log().Count(h, WM_SIZE), 1);
  log().Clear();
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(h));
  EXPECT_EQ(log().Last(h, WM_SIZE)->wParam, WPARAM(SIZE_RESTORED));
  RECT wr;
  GetWindowRect(h, &wr);
  // Restoring brings back the width the window had before it was maximized.
  EXPECT_EQ(wr.right - wr.left, 300);
}

// The child starts at (10, 20), 50 by 60, and the cases build on one another. The first moves it,
// so the second, naming the same position, changes just the size. The third ignores its zeros
// under SWP_NOMOVE, the fourth keeps the size, and the last repeats the current geometry and must
// send neither message.
TEST_F(WindowTest, SetWindowPosMessagesAndPacking) {
  HWND top = Top(WS_POPUP, 100, 100, 400, 300);
  HWND c = Child(top, 1, 10, 20, 50, 60, WS_CHILD | WS_VISIBLE | WS_BORDER);
  struct Case {
    int x, y, cx, cy;
    UINT flags;
    bool move, size;
  } cases[] = {
      {15, 25, 50, 60, SWP_NOZORDER, true, false},
      {15, 25, 80, 90, SWP_NOZORDER, false, true},
      {0, 0, 10, 10, SWP_NOZORDER | SWP_NOMOVE, false, true},
      {1, 2, 0, 0, SWP_NOZORDER | SWP_NOSIZE, true, false},
      {1, 2, 10, 10, SWP_NOZORDER, false, false},
  };
  for (const Case& k : cases) {
    log().Clear();
    SetWindowPos(c, nullptr, k.x, k.y, k.cx, k.cy, k.flags);
    EXPECT_EQ(log().Count(c, WM_MOVE), k.move ? 1 : 0) << k.x << "," << k.cx;
    EXPECT_EQ(log().Count(c, WM_SIZE), k.size ? 1 : 0) << k.x << "," << k.cx;
    RECT wr;
    GetWindowRect(c, &wr);
    POINT o{0, 0};
    ClientToScreen(top, &o);
    // Positions are given relative to the parent's client area, while GetWindowRect answers in
    // screen coordinates, so the parent's client origin is added. With SWP_NOMOVE the expected
    // position is the measured one.
    RECT want{o.x + (k.flags & SWP_NOMOVE ? wr.left - o.x : k.x), o.y + (k.flags & SWP_NOMOVE ? wr.top - o.y : k.y), 0, 0};
    EXPECT_EQ(wr.left, want.left);
    EXPECT_EQ(wr.top, want.top);
    if (k.size) {
      // One-pixel border: the client area is two pixels smaller each way.
      const LoggedMsg* s = log().Last(c, WM_SIZE);
      EXPECT_EQ(LOWORD(s->lParam), k.cx - 2);
      EXPECT_EQ(HIWORD(s->lParam), k.cy - 2);
    }
    if (k.move) {
      const LoggedMsg* m = log().Last(c, WM_MOVE);
      // WM_MOVE reports the client corner, one border pixel inside the window: x 15 gives 16. The
      // SHORT cast keeps the sign, since coordinates may be negative.
      EXPECT_EQ(SHORT(LOWORD(m->lParam)), k.x + 1);  // the client origin in the parent
      EXPECT_EQ(SHORT(HIWORD(m->lParam)), k.y + 1);
    }
  }
  // WM_WINDOWPOSCHANGED carries the new position; without DefWindowProc no WM_SIZE follows.
  log().hook = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m == WM_WINDOWPOSCHANGED) {
      *r = 0;
      return true;
    }
    return false;
  };
  log().Clear();
  MoveWindow(c, 3, 4, 33, 44, TRUE);
  const LoggedMsg* wp = log().Last(c, WM_WINDOWPOSCHANGED);
  ASSERT_TRUE(wp);
  auto* pos = reinterpret_cast<WINDOWPOS*>(wp->lParam);
  (void)pos;
  EXPECT_EQ(log().Count(c, WM_SIZE), 0);
  // The geometry changes even though the message was swallowed: 33 by 44 less two border pixels
  // each way leaves a client area of 31 by 42.
  RECT cr;
  GetClientRect(c, &cr);
  EXPECT_EQ(cr.right, 31);
  EXPECT_EQ(cr.bottom, 42);
}

// Grows a 100 by 100 client area to its window. A caption adds 19 at the top, so frame 3 gives -22
// and the sizing frame's 4 gives -23; a menu takes another 19, giving -42. The client edge adds 2
// on each side.
TEST_F(WindowTest, AdjustWindowRectTable) {
  struct Case {
    DWORD style, ex;
    BOOL menu;
    RECT want;
  } cases[] = {
      {WS_POPUP, 0, FALSE, {0, 0, 100, 100}},
      {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 101}},
      {WS_POPUP | WS_CAPTION, 0, FALSE, {-3, -22, 103, 103}},
      {WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -23, 104, 104}},
      {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 104, 104}},
      {WS_CHILD, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 102}},
      {WS_POPUP | WS_DLGFRAME, WS_EX_DLGMODALFRAME, FALSE, {-3, -3, 103, 103}},
  };
  for (const Case& c : cases) {
    RECT r{0, 0, 100, 100};
    EXPECT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.ex));
    EXPECT_TRUE(EqualRect(&r, &c.want)) << std::hex << c.style << " " << c.ex << ": " << std::dec << r.left << ","
                                        << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(WindowTest, ClientAreaAndScreenMapping) {
  HWND top = Top(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
  RECT wr, cr;
  GetWindowRect(top, &wr);
  GetClientRect(top, &cr);
  // Adjusting the client rectangle for the same style must give the window's size back, which ties
  // AdjustWindowRectEx to the layout of real windows.
  RECT adj = cr;
  AdjustWindowRectEx(&adj, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(wr.right - wr.left, adj.right - adj.left);
  EXPECT_EQ(wr.bottom - wr.top, adj.bottom - adj.top);
  HWND c = Child(top, 1, 7, 9, 40, 30);
  POINT p{0, 0};
  ClientToScreen(c, &p);
  POINT q{0, 0};
  ClientToScreen(top, &q);
  EXPECT_EQ(p.x, q.x + 7);
  EXPECT_EQ(p.y, q.y + 9);
  ScreenToClient(c, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  POINT pts[2] = {{1, 1}, {2, 3}};
  // The child's client origin is (7, 9) in the parent, so (1, 1) becomes (8, 10) and (2, 3)
  // becomes (9, 12).
  MapWindowPoints(c, top, pts, 2);
  EXPECT_EQ(pts[0].x, 8);
  EXPECT_EQ(pts[1].y, 12);
  // A null target means screen coordinates. The count of 1 converts the first point and leaves the
  // second alone.
  MapWindowPoints(top, nullptr, pts, 1);
  EXPECT_EQ(pts[0].x, q.x + 8);
  // The widget shows the client area where the model has it.
  QWidget* w = WinWidget(top);
  EXPECT_EQ(w->geometry().topLeft(), QPoint(q.x, q.y));
  EXPECT_EQ(w->size(), QSize(cr.right, cr.bottom));
  EXPECT_EQ(WinWidget(c)->geometry(), QRect(7, 9, 40, 30));
}

// CW_USEDEFAULT lets the system choose a usable size for an overlapped window, which is why just a
// lower bound is checked. For a child the same constant counts as zero.
TEST_F(WindowTest, DefaultPlacement) {
  HWND h = CreateWindowExA(0, "LogWnd", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_GT(r.right - r.left, 100);
  EXPECT_GT(r.bottom - r.top, 100);
  HWND top = Top(WS_POPUP);
  HWND c = CreateWindowExA(0, "LogWnd", "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top,
                           nullptr, nullptr, nullptr);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.right - r.left, 0);
}

TEST_F(WindowTest, EnableWindowSendsEnableAndReturnsPreviousState) {
  HWND top = Top(WS_POPUP);
  HWND c = Child(top, 1);
  log().Clear();
  // The return value tells whether the window was disabled before, so disabling an enabled one
  // gives FALSE.
  EXPECT_FALSE(EnableWindow(c, FALSE));
  EXPECT_FALSE(IsWindowEnabled(c));
  EXPECT_EQ(log().Last(c, WM_ENABLE)->wParam, WPARAM(FALSE));
  // Disabling again returns TRUE and sends no WM_ENABLE, since nothing changed; the count stays at
  // 1.
  EXPECT_TRUE(EnableWindow(c, FALSE));
  EXPECT_EQ(log().Count(c, WM_ENABLE), 1);
  EXPECT_TRUE(EnableWindow(c, TRUE));
  EXPECT_TRUE(IsWindowEnabled(c));
  EXPECT_EQ(log().Last(c, WM_ENABLE)->wParam, WPARAM(TRUE));
}

TEST_F(WindowTest, FocusMessagesNameTheOtherWindow) {
  HWND top = Top(WS_POPUP | WS_VISIBLE);
  HWND a = Child(top, 1), b = Child(top, 2);
  SetFocus(a);
  EXPECT_EQ(GetFocus(), a);
  log().Clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  // The loser hears first. With no window given, Of merges the messages of both children, so the
  // order across windows is checked; each message then names the other window in wParam.
  ASSERT_EQ(log().Of(nullptr, {WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_EQ(log().Last(a, WM_KILLFOCUS)->wParam, WPARAM(b));
  EXPECT_EQ(log().Last(b, WM_SETFOCUS)->wParam, WPARAM(a));
  log().Clear();
  // Dropping the focus altogether leaves no successor to name, so the last WM_KILLFOCUS carries 0.
  SetFocus(nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(log().Last(b, WM_KILLFOCUS)->wParam, WPARAM(0));
  // Destroying the focus window leaves no focus behind.
  SetFocus(a);
  DestroyWindow(a);
  EXPECT_EQ(GetFocus(), nullptr);
}

// The first window is created visible and becomes active at once. The second is created hidden and
// takes activation when shown, and each of the two WM_ACTIVATE messages names the other window in
// lParam.
TEST_F(WindowTest, ActivationMessages) {
  HWND one = Top(WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetActiveWindow(), one);
  HWND two = Top(WS_POPUP);
  log().Clear();
  ShowWindow(two, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), two);
  EXPECT_EQ(GetForegroundWindow(), two);
  const LoggedMsg* off = log().Last(one, WM_ACTIVATE);
  const LoggedMsg* on = log().Last(two, WM_ACTIVATE);
  ASSERT_TRUE(off && on);
  EXPECT_EQ(LOWORD(off->wParam), WA_INACTIVE);
  EXPECT_EQ(HWND(off->lParam), two);
  EXPECT_EQ(LOWORD(on->wParam), WA_ACTIVE);
  EXPECT_EQ(HWND(on->lParam), one);
  // The default handling puts the focus on the activated window.
  EXPECT_EQ(GetFocus(), two);
  SetActiveWindow(one);
  EXPECT_EQ(GetActiveWindow(), one);
}

TEST_F(WindowTest, CaptureIsOneWindowAtATime) {
  HWND a = Top(WS_POPUP), b = Top(WS_POPUP);
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  log().Clear();
  // Taking the capture returns the former holder, which is told through WM_CAPTURECHANGED which
  // window took over.
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(HWND(log().Last(a, WM_CAPTURECHANGED)->lParam), b);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(a);
  // Destroying the holder must release the capture, or GetCapture would hand out a dead handle.
  DestroyWindow(a);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, CloseGoesThroughDefaultProcedureToDestroy) {
  HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  log().Clear();
  // One system command sets off the chain: default handling turns SC_CLOSE into WM_CLOSE, and that
  // into destruction, before SendMessageA returns.
  SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(log().Of(h, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(h));
}

// The window covers 100 to 149 in both directions, with a border one pixel wide. So 100 and 149
// hit the border, 125 the client area, and 150 is already outside. Hit-test coordinates are screen
// coordinates.
TEST_F(WindowTest, NonClientHitTest) {
  HWND h = Top(WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 50, 50);
  struct Case {
    int x, y;
    LRESULT want;
  } cases[] = {{125, 125, HTCLIENT}, {100, 100, HTBORDER}, {149, 120, HTBORDER}, {150, 120, HTNOWHERE}, {10, 10, HTNOWHERE}};
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.want) << c.x << "," << c.y;
}

TEST_F(WindowTest, RegisteredMessagesAreSharedByName) {
  UINT a = RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE");
  // Registered messages live from 0xC000 to 0xFFFF, clear of WM_USER numbers. Names compare
  // without regard to case, and an empty name yields 0.
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("my_update_reminder_message"), a);
  EXPECT_NE(RegisterWindowMessageA("SOMETHING_ELSE"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

// Both top-level windows receive the posted message once and the child gets none. Counting before
// and after the pump tells posting from sending.
TEST_F(WindowTest, BroadcastPostsToOurTopLevelWindows) {
  UINT msg = RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE");
  HWND a = Top(WS_POPUP), b = Top(WS_POPUP);
  HWND c = Child(a, 1);
  DWORD who = BSM_APPLICATIONS;
  log().Clear();
  EXPECT_GT(BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_NOTIMEOUTIFNOTHUNG, &who, msg, 1, 2), 0);
  EXPECT_EQ(log().Count(nullptr, msg), 0);  // posted, not sent
  PumpFor(20);
  EXPECT_EQ(log().Count(a, msg), 1);
  EXPECT_EQ(log().Count(b, msg), 1);
  EXPECT_EQ(log().Count(c, msg), 0);
  log().Clear();
  // BSF_IGNORECURRENTTASK leaves out the caller's own windows, so nothing arrives even after
  // pumping.
  BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &who, msg, 1, 2);
  PumpFor(20);
  EXPECT_EQ(log().Count(nullptr, msg), 0);
}

TEST_F(WindowTest, SystemMetricsFollowThePrimaryScreen) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  EXPECT_LE(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CXSCREEN));
  // Strictly less, because the height for a maximized window's client area leaves out the caption;
  // the width may equal the screen's.
  EXPECT_LT(GetSystemMetrics(SM_CYFULLSCREEN), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  RECT d;
  GetWindowRect(GetDesktopWindow(), &d);
  EXPECT_EQ(d.right, GetSystemMetrics(SM_CXSCREEN));
}

// ShowCursor keeps a counter and the pointer is hidden while it is below zero. After two hides a
// single show gives -1 and stays blank; the next reaches 0 and shows it. The steps end at 0, where
// they began.
TEST_F(WindowTest, ShowCursorCountsAndHidesBelowZero) {
  struct Step {
    BOOL show;
    int count;
    bool blank;
  } steps[] = {{FALSE, -1, true}, {FALSE, -2, true}, {TRUE, -1, true}, {TRUE, 0, false}, {TRUE, 1, false}, {FALSE, 0, false}};
  for (const Step& s : steps) {
    EXPECT_EQ(ShowCursor(s.show), s.count);
    // There may be no override cursor at all, so the pointer is tested before its shape is read.
    QCursor* o = QGuiApplication::overrideCursor();
    EXPECT_EQ(o && o->shape() == Qt::BlankCursor, s.blank) << s.count;
  }
}

TEST_F(WindowTest, CursorsLoadByIdAndSetReturnsThePrevious) {
  struct Case {
    LPCSTR id;
    Qt::CursorShape shape;
  } cases[] = {{IDC_ARROW, Qt::ArrowCursor}, {IDC_WAIT, Qt::WaitCursor}, {IDC_HAND, Qt::PointingHandCursor},
               {IDC_IBEAM, Qt::IBeamCursor}, {IDC_CROSS, Qt::CrossCursor}};
  for (const Case& c : cases) {
    HCURSOR h = LoadCursorA(nullptr, c.id);
    ASSERT_TRUE(h);
    // Loading a standard cursor twice gives the same handle, so cursor handles can be compared
    // directly, as the checks after the loop do.
    EXPECT_EQ(LoadCursorA(nullptr, c.id), h);
    EXPECT_EQ(WinQCursor(h).shape(), c.shape);
  }
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), wait = LoadCursorA(nullptr, IDC_WAIT);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
}

// The child gets the message first, and its default handling passes it to the parent before
// choosing a cursor. That gives two log entries, child then parent, and the arrow at the end.
TEST_F(WindowTest, SetCursorMessageGoesToParentFirstThenClassCursor) {
  HWND top = Top(WS_POPUP | WS_VISIBLE);
  HWND c = Child(top, 1);
  // Clearing the cursor first proves that the arrow found at the end was set by this message.
  SetCursor(nullptr);
  log().Clear();
  SendMessageA(c, WM_SETCURSOR, WPARAM(c), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(log().Of(nullptr, {WM_SETCURSOR}).size(), 2u);
  EXPECT_EQ(log().all[0].hwnd, c);
  EXPECT_EQ(log().all[1].hwnd, top);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

// Right and bottom edges lie outside a rectangle: (9, 9) is in a 10 by 10 one, (10, 5) is not, and
// rectangles that just touch have an empty intersection.
TEST_F(WindowTest, RectangleHelpers) {
  RECT a, b, r;
  SetRect(&a, 0, 0, 10, 10);
  SetRect(&b, 5, 5, 20, 20);
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  RECT want{5, 5, 10, 10};
  EXPECT_TRUE(EqualRect(&r, &want));
  EXPECT_TRUE(UnionRect(&r, &a, &b));
  want = RECT{0, 0, 20, 20};
  EXPECT_TRUE(EqualRect(&r, &want));
  SetRect(&b, 10, 0, 20, 10);
  EXPECT_FALSE(IntersectRect(&r, &a, &b));  // touching edges do not overlap
  EXPECT_TRUE(IsRectEmpty(&r));
  struct P {
    POINT p;
    BOOL in;
  } pts[] = {{{0, 0}, TRUE}, {{9, 9}, TRUE}, {{10, 5}, FALSE}, {{5, 10}, FALSE}, {{-1, 0}, FALSE}};
  for (const P& p : pts) EXPECT_EQ(PtInRect(&a, p.p), p.in) << p.p.x << "," << p.p.y;
  OffsetRect(&a, 3, 4);
  want = RECT{3, 4, 13, 14};
  EXPECT_TRUE(EqualRect(&a, &want));
  // Inflating moves both opposite edges outwards: {3, 4, 13, 14} by 1 and 2 gives {2, 2, 14, 16},
  // so width grows by 2 and height by 4.
  InflateRect(&a, 1, 2);
  want = RECT{2, 2, 14, 16};
  EXPECT_TRUE(EqualRect(&a, &want));
  CopyRect(&b, &a);
  EXPECT_TRUE(EqualRect(&a, &b));
  SetRectEmpty(&b);
  EXPECT_TRUE(IsRectEmpty(&b));
}

}  // namespace
