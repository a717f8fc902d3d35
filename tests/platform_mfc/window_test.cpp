// CWnd on real windows: creation through the message map, handler arguments from real Qt
// input, registered messages, subclassing, and the object's release at destruction.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {
// The message map keeps the address of this variable and reads it at dispatch, so it can be given
// its value after the window exists.
UINT g_uTestRegistered = 0;

// Records what its handlers receive. It does not delete itself, so tests can keep it on the stack.
class CProbeWnd : public CWnd {
 public:
  std::vector<std::string> log;
  // A click inside the window has no negative coordinates, so x >= 0 tells that one has arrived.
  CPoint lastClick{-1, -1};
  UINT lastKey = 0, lastChar = 0;
  int sizeCx = -1, sizeCy = -1;
  int timerTicks = 0;
  // Points to a flag outside the object, since the object may be gone by the time the flag is
  // read.
  bool* deleted = nullptr;
  bool failCreate = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    log.push_back("create");
    // Returning -1 from WM_CREATE makes the creation fail, and the window is destroyed again.
    if (failCreate) return -1;
    return CWnd::OnCreate(lpcs);
  }
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    sizeCx = cx;
    sizeCy = cy;
    CWnd::OnSize(nType, cx, cy);
  }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    lastClick = point;
    log.push_back("lbuttondown");
  }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { lastKey = nChar; }
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { lastChar = nChar; }
  afx_msg void OnTimer(UINT nIDEvent) {
    ++timerTicks;
    // Stops the timer at its first tick, so a working KillTimer leaves timerTicks at 1.
    KillTimer(nIDEvent);
  }
  afx_msg void OnDestroy() {
    log.push_back("destroy");
    CWnd::OnDestroy();
  }
  // Puts both arguments into one result, so a lost or swapped one shows: 3 and 7 give 307.
  afx_msg LRESULT OnApp(WPARAM wParam, LPARAM lParam) { return (LRESULT)(wParam * 100 + lParam); }
  afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return (LRESULT)(wParam + 1); }
  void PostNcDestroy() override {
    if (deleted) *deleted = true;
    log.push_back("postncdestroy");
  }
  DECLARE_MESSAGE_MAP()
};

// Its object goes with its window.
class CSelfDeletingWnd : public CProbeWnd {
 protected:
  void PostNcDestroy() override {
    // Must come first, because it writes to the flag and the log. After "delete this" no member
    // may be touched.
    CProbeWnd::PostNcDestroy();
    delete this;
  }
};

class CMessageTest : public QtFixture {};
}  // namespace

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_APP + 1, OnApp)
  ON_REGISTERED_MESSAGE(g_uTestRegistered, OnRegistered)
END_MESSAGE_MAP()

TEST_F(CMessageTest, CreationRunsTheMapFromTheFirstMessage) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 240,
                         160, nullptr, nullptr));
  ASSERT_NE(w.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  ASSERT_FALSE(w.log.empty());
  // OnCreate is in the log although CreateEx had not yet returned: the object is tied to its
  // window before the first mapped message arrives.
  EXPECT_EQ(w.log[0], "create");
  CRect rc;
  w.GetClientRect(&rc);
  EXPECT_EQ(w.sizeCx, rc.Width());
  EXPECT_EQ(w.sizeCy, rc.Height());

  EXPECT_EQ(w.SendMessage(WM_APP + 1, 3, 7), 307);
  g_uTestRegistered = ::RegisterWindowMessageA("MFC_TEST_REGISTERED");
  // Registered messages get numbers from 0xC000 to 0xFFFF, clear of the WM_APP range used above.
  EXPECT_GE(g_uTestRegistered, 0xC000u);
  EXPECT_EQ(w.SendMessage(g_uTestRegistered, 41, 0), 42);

  // Kept in a local because DestroyWindow sets m_hWnd to null, and the handle is still needed to
  // show that the map has forgotten it.
  HWND h = w.m_hWnd;
  EXPECT_TRUE(w.DestroyWindow());
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_EQ(w.log.back(), "postncdestroy");
  EXPECT_EQ(w.log[w.log.size() - 2], "destroy");
}

TEST_F(CMessageTest, AFailingOnCreateFailsCreateEx) {
  bool deleted = false;
  auto* w = new CSelfDeletingWnd;
  w->failCreate = true;
  w->deleted = &deleted;
  // The object deletes itself during this call, so w must not be used or deleted afterwards.
  EXPECT_FALSE(w->CreateEx(0, AfxRegisterWndClass(0), "fails", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_TRUE(deleted);  // cleaned up through PostNcDestroy, exactly once
}

TEST_F(CMessageTest, RealInputReachesTheHandlers) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 240,
                         160, nullptr, nullptr));
  PumpFor(50);
  MouseClick(w.m_hWnd, POINT{30, 40});
  ASSERT_TRUE(PumpUntil([&] { return w.lastClick.x >= 0; }));
  EXPECT_EQ(w.lastClick, CPoint(30, 40));

  ::SetFocus(w.m_hWnd);
  KeyClick(w.m_hWnd, Qt::Key_A, "a");
  // The character message follows the key message, so once it is here lastKey is set too. The key
  // is the virtual code 'A' in either case; the character keeps its case.
  ASSERT_TRUE(PumpUntil([&] { return w.lastChar != 0; }));
  EXPECT_EQ(w.lastKey, (UINT)'A');
  EXPECT_EQ(w.lastChar, (UINT)'a');

  w.SetTimer(7, 10, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return w.timerTicks > 0; }));
  // 50 ms is five periods of the 10 ms timer, time enough for an unwanted second tick.
  PumpFor(50);
  EXPECT_EQ(w.timerTicks, 1);
  w.DestroyWindow();
}

TEST_F(CMessageTest, SelfDeletingWindowsGoWithTheirWindow) {
  bool deleted = false;
  auto* w = new CSelfDeletingWnd;
  w->deleted = &deleted;
  ASSERT_TRUE(w->CreateEx(0, AfxRegisterWndClass(0), "self", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  HWND h = w->m_hWnd;
  ::DestroyWindow(h);  // destroyed behind the object's back
  EXPECT_TRUE(deleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(CMessageTest, TemporaryObjectsWrapForeignWindows) {
  RegisterLoggingClass("MfcForeign");
  HWND h = ::CreateWindowExA(0, "MfcForeign", "foreign", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  // No CWnd owns this window, so FromHandle makes a wrapper for it. The wrapper is found again by
  // handle but is never in the permanent map.
  CWnd* temp = CWnd::FromHandle(h);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, h);
  EXPECT_EQ(CWnd::FromHandle(h), temp);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  CString text;
  temp->GetWindowText(text);
  EXPECT_EQ(text, "foreign");
  CWnd::DeleteTempMap();
  EXPECT_EQ(CWnd::FromHandle(h), temp);  // idle time keeps wrappers of live windows

  // subclassing routes the foreign window's messages through the map
  CProbeWnd w;
  ASSERT_TRUE(w.SubclassWindow(h));
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &w);
  EXPECT_EQ(w.SendMessage(WM_APP + 1, 1, 2), 102);
  // Empties the log so that the count below covers the WM_SETTEXT sent next and nothing earlier.
  MessageLog::Get().Clear();
  ::SendMessageA(h, WM_SETTEXT, 0, (LPARAM) "renamed");  // not mapped: the old procedure gets it
  EXPECT_EQ(MessageLog::Get().Count(h, WM_SETTEXT), 1);
  // Gives the window back to its old procedure before it is destroyed, so w, still in scope, is no
  // longer attached to it.
  EXPECT_EQ(w.UnsubclassWindow(), h);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  ::DestroyWindow(h);
}

TEST_F(CMessageTest, CenterWindowUsesTheScreenWhenTheOwnerIsHidden) {
  CWnd owner;
  // Created without WS_VISIBLE, which is what makes the owner hidden.
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  CWnd w;
  ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_POPUP, 0, 0, 100, 60, owner.m_hWnd, nullptr));
  w.CenterWindow();
  CRect rc;
  w.GetWindowRect(&rc);
  int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
  // Half of the window's own 100 by 60 is taken off the screen's middle: on a screen 800 wide,
  // left is 400 - 50 = 350.
  EXPECT_EQ(rc.left, sx / 2 - 50);
  EXPECT_EQ(rc.top, sy / 2 - 30);
  // The owned window goes first; destroying the owner would take it along.
  w.DestroyWindow();
  owner.DestroyWindow();
}
