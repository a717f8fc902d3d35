// Qt input as queued messages: keys, characters, mouse buttons and moves, double clicks,
// the close box, native controls that see their input only when it is dispatched, and the
// message box.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// A native edit control: a QLineEdit behind a window whose procedure passes everything on.
LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Logged before the default handling, so a message shows up in the log only if it gets this far:
  // one swallowed by a procedure set in front of this one, as NoDigits does with digits, is not
  // counted.
  MessageLog::Get().all.push_back(LoggedMsg{h, m, w, l});
  return DefWindowProcA(h, m, w, l);
}

// Handed to RegisterClassWidgetA as the maker of the class's widget. The line edit is made with
// the given parent, which by Qt's rules then owns and deletes it.
QWidget* MakeLineEdit(HWND, QWidget* parent, const CREATESTRUCTA*) { return new QLineEdit(parent); }

// Each test feeds input in through Qt and then looks at it in one of two ways: Queued() takes the
// raw messages off the queue undispatched, while PumpFor() lets them run to the window procedures,
// where the log records them.
class InputTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // The two classes differ only in CS_DBLCLKS, which decides whether a second quick press comes
    // as WM_LBUTTONDBLCLK or as another WM_LBUTTONDOWN.
    RegisterLoggingClass("InWnd", 0, HBRUSH(GetStockObject(WHITE_BRUSH)));
    RegisterLoggingClass("DblWnd", CS_DBLCLKS, HBRUSH(GetStockObject(WHITE_BRUSH)));
    WNDCLASSEXA wc{};
    // SetUp runs before each test, and the class may still be registered from an earlier one. It
    // is registered only when the lookup fails, since a failed registration would end the test.
    if (!GetClassInfoExA(nullptr, "TestEdit", &wc)) {
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = EditProc;
      wc.lpszClassName = "TestEdit";
      ASSERT_TRUE(RegisterClassWidgetA(&wc, MakeLineEdit));
    }
    // A popup without frame or border has its client area start at the window's own corner. Client
    // point 10,10 is therefore screen point 50,50, which the wheel test counts on.
    top = CreateWindowExA(0, "InWnd", "Input", WS_POPUP | WS_VISIBLE, 40, 40, 320, 240, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_TRUE(top);
    // Keys go to the focus window, so top takes the focus first, and Qt's pending events are run
    // before a test starts so that showing and focusing do not mix with its input.
    SetFocus(top);
    ProcessQt();
  }
  MessageLog& log() { return MessageLog::Get(); }
  // Empties the queue and returns what was in it, in order. Nothing is translated, so a key-down
  // in the result has brought no character message until the caller passes it to TranslateMessage.
  std::vector<MSG> Queued() {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // PM_REMOVE does not take a WM_PAINT away: it comes back until the window has been painted.
      // Dispatching it lets the loop end, and leaving it out keeps the callers' message counts to
      // input alone.
      if (m.message == WM_PAINT) {
        DispatchMessageA(&m);
        continue;
      }
      out.push_back(m);
    }
    return out;
  }
  HWND top = nullptr;
};

TEST_F(InputTest, KeyArrivesAsKeyDownAndChar) {
  log().Clear();
  KeyPress(top, Qt::Key_A, "a");
  EXPECT_EQ(log().Count(top, WM_KEYDOWN), 0);  // queued, not sent
  KeyRelease(top, Qt::Key_A, "a");
  PumpFor(10);
  // Press and release are both queued before the pump starts, yet the character must arrive
  // between them: the WM_CHAR made from the key-down has to overtake the key-up already waiting.
  std::vector<UINT> seq = log().Of(top, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  EXPECT_EQ(seq, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  const LoggedMsg* down = log().Last(top, WM_KEYDOWN);
  const LoggedMsg* ch = log().Last(top, WM_CHAR);
  const LoggedMsg* up = log().Last(top, WM_KEYUP);
  // The key messages carry the virtual key, which is the capital letter whatever the shift state;
  // only WM_CHAR carries the typed 'a'.
  EXPECT_EQ(down->wParam, WPARAM('A'));
  EXPECT_EQ(ch->wParam, WPARAM('a'));
  EXPECT_EQ(up->wParam, WPARAM('A'));
  EXPECT_EQ(down->lParam & 0xFFFF, 1);                  // repeat count
  EXPECT_EQ((down->lParam >> 16) & 0xFF, 0x1E);         // scan code of A
  EXPECT_EQ((down->lParam >> 30) & 3, 0);               // was up, goes down
  EXPECT_EQ((up->lParam >> 30) & 3, 3);                 // was down, goes up
  EXPECT_EQ(ch->lParam, down->lParam);
}

// A window of Qt's own (the file and print dialogs, message boxes) types as Qt has it, even
// while one of our windows holds our focus.
TEST_F(InputTest, KeysForAWindowOfQtsOwnStayThere) {
  QLineEdit field;
  field.show();
  field.activateWindow();
  field.setFocus();
  ProcessQt();
  log().Clear();
  for (const char* k : {"o", "k"}) {
    // The key code is counted from Key_O by the letter's distance: 'o' gives 0 and so Key_O, 'k'
    // gives -4 and so Key_K.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_O + (k[0] - 'o'), Qt::NoModifier, k);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_O + (k[0] - 'o'), Qt::NoModifier, k);
    // Sent straight to the field rather than through the helpers, which take one of our windows.
    // The field has handled it when the call returns; the pump below only gives a stray message
    // the chance to turn up.
    QApplication::sendEvent(&field, &press);
    QApplication::sendEvent(&field, &release);
  }
  PumpFor(10);
  EXPECT_EQ(field.text(), "ok");
  EXPECT_EQ(log().Count(top, WM_KEYDOWN), 0) << "our focused window hears nothing of it";
}

TEST_F(InputTest, AKeyOfAnotherScriptBringsTheBytesOfItsCharacter) {
  // On the UTF-8 code page a character comes as one WM_CHAR per byte of its sequence.
  struct Case {
    int key;
    const char* text;
    std::vector<WPARAM> bytes;
  } cases[] = {
      {0x42F, "\xD0\xAF", {0xD0, 0xAF}},                // Я
      {0x674E, "\xE6\x9D\x8E", {0xE6, 0x9D, 0x8E}},    // 李
      {Qt::Key_A, "\xC3\xA4", {0xC3, 0xA4}},            // ä from a dead key
      {0, "\xF0\x9F\x98\x80", {0xF0, 0x9F, 0x98, 0x80}},
  };
  for (const Case& c : cases) {
    log().Clear();
    KeyClick(top, c.key, QString::fromUtf8(c.text));
    PumpFor(10);
    std::vector<WPARAM> got;
    for (const LoggedMsg& m : log().all)
      if (m.hwnd == top && m.msg == WM_CHAR) got.push_back(m.wParam);
    EXPECT_EQ(got, c.bytes) << c.text;
    // However many bytes the character has, the key went down once: the four-byte case brings four
    // WM_CHAR but a single WM_KEYDOWN.
    EXPECT_EQ(log().Count(top, WM_KEYDOWN), 1) << c.text;
  }
}

TEST_F(InputTest, VirtualKeyTable) {
  struct Case {
    int key;
    QString text;
    Qt::KeyboardModifiers mods;
    UINT msg;
    WPARAM vk;
    int ch;  // -1: no character message
  } cases[] = {
      {Qt::Key_Return, "\r", Qt::NoModifier, WM_KEYDOWN, VK_RETURN, '\r'},
      {Qt::Key_Escape, "\x1b", Qt::NoModifier, WM_KEYDOWN, VK_ESCAPE, 0x1b},
      {Qt::Key_Tab, "\t", Qt::NoModifier, WM_KEYDOWN, VK_TAB, '\t'},
      {Qt::Key_Space, " ", Qt::NoModifier, WM_KEYDOWN, VK_SPACE, ' '},
      {Qt::Key_Left, "", Qt::NoModifier, WM_KEYDOWN, VK_LEFT, -1},
      {Qt::Key_Down, "", Qt::NoModifier, WM_KEYDOWN, VK_DOWN, -1},
      {Qt::Key_F1, "", Qt::NoModifier, WM_KEYDOWN, VK_F1, -1},
      {Qt::Key_F12, "", Qt::NoModifier, WM_KEYDOWN, VK_F12, -1},
      {Qt::Key_5, "5", Qt::NoModifier, WM_KEYDOWN, '5', '5'},
      {Qt::Key_B, "B", Qt::ShiftModifier, WM_KEYDOWN, 'B', 'B'},
      {Qt::Key_8, "8", Qt::KeypadModifier, WM_KEYDOWN, VK_NUMPAD8, '8'},
      {Qt::Key_X, "x", Qt::AltModifier, WM_SYSKEYDOWN, 'X', 'x'},
      {Qt::Key_Shift, "", Qt::ShiftModifier, WM_KEYDOWN, VK_SHIFT, -1},
      {Qt::Key_Control, "", Qt::ControlModifier, WM_KEYDOWN, VK_CONTROL, -1},
  };
  for (const Case& c : cases) {
    log().Clear();
    // Only the press is made here, so exactly one message may be waiting; the release follows at
    // the end of the case.
    KeyPress(top, c.key, c.text, c.mods);
    std::vector<MSG> q = Queued();
    ASSERT_EQ(q.size(), 1u) << c.key;
    EXPECT_EQ(q[0].message, c.msg) << c.key;
    EXPECT_EQ(q[0].wParam, c.vk) << c.key;
    // Bit 29 of lParam is the context code, set while Alt is held. It goes with the WM_SYS forms
    // of the key and character messages.
    if (c.msg == WM_SYSKEYDOWN) {
      EXPECT_TRUE(q[0].lParam & (1 << 29));
    }
    // Queued() took the key-down off without translating it, so this call is what posts the
    // character. The second Queued() then holds that character alone, or nothing for keys such as
    // the arrows and F1.
    TranslateMessage(&q[0]);
    std::vector<MSG> chars = Queued();
    if (c.ch < 0) {
      EXPECT_TRUE(chars.empty()) << c.key;
    } else {
      ASSERT_EQ(chars.size(), 1u) << c.key;
      EXPECT_EQ(chars[0].message, c.msg == WM_SYSKEYDOWN ? UINT(WM_SYSCHAR) : UINT(WM_CHAR));
      EXPECT_EQ(chars[0].wParam, WPARAM(c.ch)) << c.key;
    }
    // Lets the key go and throws its message away. A key-up left in the queue would be counted as
    // part of the next case, which expects exactly one message.
    KeyRelease(top, c.key, c.text, c.mods);
    Queued();
  }
}

TEST_F(InputTest, KeyStateFollowsRetrievedMessages) {
  KeyPress(top, Qt::Key_Shift, "", Qt::ShiftModifier);
  // The top bit of the returned SHORT says the key is down, so a negative value means held. The
  // asynchronous state changes with the key itself, the other only once the message is taken from
  // the queue.
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // not read yet
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  KeyRelease(top, Qt::Key_Shift, "", Qt::NoModifier);
  // Taking the key-up off the queue is what brings GetKeyState back to released; without this read
  // it would still say held.
  PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(InputTest, AutoRepeatSetsThePreviousStateBit) {
  KeyPress(top, Qt::Key_Right, "");
  // The last argument marks the press as an auto-repeat. Unlike mouse moves, repeats are not
  // merged: both key-downs stay in the queue, and only the second has bit 30, the key's previous
  // state, set.
  KeyPress(top, Qt::Key_Right, "", Qt::NoModifier, true);
  std::vector<MSG> q = Queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_FALSE(q[0].lParam & (1 << 30));
  EXPECT_TRUE(q[1].lParam & (1 << 30));
  EXPECT_TRUE(q[0].lParam & (1 << 24));  // an extended key
}

TEST_F(InputTest, ClickArrivesWithClientCoordinates) {
  // The border sets the child's client area in from its window corner, so getting 10,12 back below
  // shows that the position is counted from the client area.
  HWND child = CreateWindowExA(0, "InWnd", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 50, 80, 60, top, nullptr,
                               nullptr, nullptr);
  log().Clear();
  MouseClick(top, POINT{30, 40});
  MouseClick(child, POINT{10, 12}, Qt::RightButton, Qt::ShiftModifier);
  PumpFor(10);
  const LoggedMsg* down = log().Last(top, WM_LBUTTONDOWN);
  const LoggedMsg* up = log().Last(top, WM_LBUTTONUP);
  ASSERT_TRUE(down && up);
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 40);
  // wParam tells which buttons and modifiers are held once the event has happened: the left button
  // for the press, nothing for its release.
  EXPECT_EQ(down->wParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(up->wParam, WPARAM(0));
  const LoggedMsg* rdown = log().Last(child, WM_RBUTTONDOWN);
  ASSERT_TRUE(rdown);
  EXPECT_EQ(GET_X_LPARAM(rdown->lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(rdown->lParam), 12);
  EXPECT_EQ(rdown->wParam, WPARAM(MK_RBUTTON | MK_SHIFT));
  EXPECT_EQ(log().Count(top, WM_RBUTTONDOWN), 0);
  // The window under the mouse is asked for its cursor.
  EXPECT_GE(log().Count(child, WM_SETCURSOR), 1);
}

TEST_F(InputTest, ARightClickOrTheMenuKeyAsksForTheContextMenuUpTheParents) {
  HWND child = CreateWindowExA(0, "InWnd", "", WS_CHILD | WS_VISIBLE, 100, 50, 80, 60, top, nullptr, nullptr, nullptr);
  log().Clear();
  MouseClick(child, POINT{10, 12}, Qt::RightButton);
  PumpFor(10);
  // The child is asked first and passes it up, with the click's screen point.
  const LoggedMsg* mine = log().Last(child, WM_CONTEXTMENU);
  const LoggedMsg* up = log().Last(top, WM_CONTEXTMENU);
  ASSERT_TRUE(mine && up);
  // wParam names the window that was clicked, not the one receiving the message, so the parent can
  // still tell that the child was meant.
  EXPECT_EQ(HWND(up->wParam), child);
  POINT screen{10, 12};
  ClientToScreen(child, &screen);
  EXPECT_EQ(GET_X_LPARAM(up->lParam), screen.x);
  EXPECT_EQ(GET_Y_LPARAM(up->lParam), screen.y);
  // From the keyboard: the menu key and Shift+F10, without a point.
  for (auto key : {std::make_pair(Qt::Key_Menu, Qt::NoModifier), std::make_pair(Qt::Key_F10, Qt::ShiftModifier)}) {
    log().Clear();
    SetFocus(child);
    // The modifier is nonzero only for the F10 case. Shift is then pressed as a key of its own
    // around the click, so that the key state has it down as well as the event.
    if (key.second) KeyPress(child, Qt::Key_Shift, QString(), Qt::ShiftModifier);
    KeyClick(child, key.first, QString(), key.second);
    if (key.second) KeyRelease(child, Qt::Key_Shift);
    PumpFor(10);
    up = log().Last(top, WM_CONTEXTMENU);
    ASSERT_TRUE(up) << key.first;
    EXPECT_EQ(up->lParam, MAKELPARAM(-1, -1));
  }
  // A plain F10 is not one.
  log().Clear();
  KeyClick(child, Qt::Key_F10);
  PumpFor(10);
  EXPECT_EQ(log().Count(top, WM_CONTEXTMENU), 0);
}

TEST_F(InputTest, MouseMovesAreMergedWhileQueued) {
  MouseMove(top, POINT{1, 1});
  MouseMove(top, POINT{2, 2});
  MouseMove(top, POINT{3, 4});
  // Three moves leave one message, and it carries the last position, 3,4. Code that drains the
  // queue late sees where the mouse is, not the path it took.
  std::vector<MSG> q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].message, UINT(WM_MOUSEMOVE));
  EXPECT_EQ(GET_X_LPARAM(q[0].lParam), 3);
  EXPECT_EQ(GET_Y_LPARAM(q[0].lParam), 4);
}

TEST_F(InputTest, CaptureTakesTheMouseWherever) {
  HWND other = CreateWindowExA(0, "InWnd", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, top, nullptr, nullptr, nullptr);
  SetCapture(top);
  // The press is at 5,5 in a child placed at 200,100. The captured window gets it in its own
  // client coordinates, hence 205,105.
  MousePress(other, POINT{5, 5});
  std::vector<MSG> q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].hwnd, top);
  EXPECT_EQ(GET_X_LPARAM(q[0].lParam), 205);
  EXPECT_EQ(GET_Y_LPARAM(q[0].lParam), 105);
  ReleaseCapture();
  // With the capture gone the same point belongs to the child again, so the release goes there
  // although the press went to top.
  MouseRelease(other, POINT{5, 5});
  q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].hwnd, other);
}

TEST_F(InputTest, DoubleClickOnlyForClassesThatAskForIt) {
  HWND dbl = CreateWindowExA(0, "DblWnd", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, nullptr, nullptr, nullptr);
  HWND plain = CreateWindowExA(0, "InWnd", "", WS_CHILD | WS_VISIBLE, 150, 10, 100, 100, top, nullptr, nullptr, nullptr);
  struct Case {
    HWND hwnd;
    std::vector<UINT> want;
  } cases[] = {{dbl, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
               {plain, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}}};
  for (const Case& c : cases) {
    // This makes press, release, press, release on both windows; only the third message differs,
    // by class style. Moves are left out of the comparison below.
    MouseDoubleClick(c.hwnd, POINT{20, 20});
    std::vector<UINT> got;
    for (const MSG& m : Queued())
      if (m.message != WM_MOUSEMOVE) got.push_back(m.message);
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(InputTest, DisabledWindowGetsNoInput) {
  HWND child = CreateWindowExA(0, "InWnd", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, nullptr, nullptr, nullptr);
  EnableWindow(child, FALSE);
  // Point 20,20 of top lies inside the child, which covers 10 to 60 both ways.
  MousePress(top, POINT{20, 20});
  std::vector<MSG> q = Queued();
  // A disabled child passes the click to its parent.
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0].hwnd, top);
  // The queue was drained above, so if it is empty at the end, neither the release nor the key got
  // through to the disabled window.
  EnableWindow(top, FALSE);
  MouseRelease(top, POINT{20, 20});
  KeyClick(top, Qt::Key_A, "a");
  EXPECT_TRUE(Queued().empty());
}

TEST_F(InputTest, WheelGoesToTheFocusWindowWithScreenCoordinates) {
  MouseWheel(top, POINT{10, 10}, 120);
  std::vector<MSG> q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].message, UINT(WM_MOUSEWHEEL));
  EXPECT_EQ(q[0].hwnd, top);
  // The distance is the high word of wParam, 120 being one notch of the wheel.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(q[0].wParam), 120);
  EXPECT_EQ(GET_X_LPARAM(q[0].lParam), 50);
  EXPECT_EQ(GET_Y_LPARAM(q[0].lParam), 50);
}

TEST_F(InputTest, CloseBoxPostsSysCommandCloseWhichDestroys) {
  HWND frame = CreateWindowExA(0, "InWnd", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                               nullptr, nullptr, nullptr);
  log().Clear();
  CloseBox(frame);
  // Right after the click on the close box the window must still be there: the command is only
  // posted, and the closing happens when the pump dispatches it.
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_EQ(log().Count(frame, WM_CLOSE), 0);
  PumpFor(10);
  EXPECT_EQ(log().Of(frame, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  // The low four bits of a WM_SYSCOMMAND's wParam are used by the system itself, so they are
  // masked off before comparing.
  EXPECT_EQ(log().Last(frame, WM_SYSCOMMAND)->wParam & 0xFFF0, WPARAM(SC_CLOSE));
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(InputTest, CloseCanBeRefused) {
  HWND frame = CreateWindowExA(0, "InWnd", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                               nullptr, nullptr, nullptr);
  // Returning true with a result set ends WM_CLOSE here, so the default handling that would
  // destroy the window is not reached. Other messages return false and go on as usual.
  log().hook = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m == WM_CLOSE) {
      *r = 0;
      return true;
    }
    return false;
  };
  CloseBox(frame);
  PumpFor(10);
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_TRUE(WinWidget(frame)->isVisible());
}

// Adds a native control to the base fixture's window and moves the focus to it. edit and line are
// the same control seen from both sides: messages are aimed at the handle, and their effect is
// read from the Qt widget.
class NativeControlTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // For a child window the menu argument is its control ID, by which GetDlgItem finds it again.
    edit = CreateWindowExA(0, "TestEdit", "", WS_CHILD | WS_VISIBLE, 20, 20, 200, 24, top, HMENU(100), nullptr, nullptr);
    ASSERT_TRUE(edit);
    line = qobject_cast<QLineEdit*>(WinWidget(edit));
    ASSERT_TRUE(line);
    SetFocus(edit);
  }
  HWND edit = nullptr;
  QLineEdit* line = nullptr;
};

TEST_F(NativeControlTest, ControlSeesItsInputOnlyWhenDispatched) {
  // Typed keys stay queued, so the field is still empty on the next line; the text changes only
  // after the pump.
  TypeText(edit, "ab");
  EXPECT_EQ(line->text(), QString());
  PumpFor(10);
  EXPECT_EQ(line->text(), QString("ab"));
  EXPECT_EQ(log().Count(edit, WM_CHAR), 2);
  EXPECT_EQ(GetDlgItem(top, 100), edit);
}

TEST_F(NativeControlTest, PeekMessageTakesInputAwayBeforeTheControlSeesIt) {
  TypeText(edit, "xy");
  MSG m;
  int removed = 0;
  while (PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) ++removed;
  // Two letters make two key-downs and two key-ups. No WM_CHAR is among them because nothing here
  // calls TranslateMessage.
  EXPECT_EQ(removed, 4);
  MouseClick(edit, POINT{5, 5});
  while (PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  PumpFor(10);
  EXPECT_EQ(line->text(), QString());
  // Input taken away must leave no trace: the field shows neither "xy" nor anything late from it,
  // and takes the next letter normally.
  TypeText(edit, "z");
  PumpFor(10);
  EXPECT_EQ(line->text(), QString("z"));
}

static WNDPROC g_editProc;
static LRESULT CALLBACK NoDigits(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Returning 0 without calling the old procedure is what keeps a digit out of the control. All
  // other messages are passed on, so "a1b2" leaves "ab".
  if (m == WM_CHAR && w >= '0' && w <= '9') return 0;
  return CallWindowProcA(g_editProc, h, m, w, l);
}

TEST_F(NativeControlTest, SubclassedProcedureFiltersCharacters) {
  g_editProc = WNDPROC(SetWindowLongPtrA(edit, GWLP_WNDPROC, LONG_PTR(NoDigits)));
  TypeText(edit, "a1b2");
  PumpFor(10);
  EXPECT_EQ(line->text(), QString("ab"));
  // Editing keys still reach the control through WM_KEYDOWN.
  KeyClick(edit, Qt::Key_Backspace, "\b");
  PumpFor(10);
  EXPECT_EQ(line->text(), QString("a"));
}

TEST_F(NativeControlTest, ClickReachesTheControlAfterDispatch) {
  line->setText("hello");
  line->setCursorPosition(5);
  MouseClick(edit, POINT{2, 10});
  // The click at x 2 would put the cursor before the first letter. It stays at 5 until the message
  // is dispatched, then goes to 0.
  EXPECT_EQ(line->cursorPosition(), 5);
  PumpFor(10);
  EXPECT_EQ(line->cursorPosition(), 0);
  EXPECT_EQ(log().Count(edit, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, MessageBoxIsModalKeepsTimersAndReturnsTheButton) {
  struct Case {
    UINT type;
    QMessageBox::StandardButton press;
    int want;
  } cases[] = {{MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, IDOK},
               {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
               {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
               {MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::Yes, IDYES},
               {MB_RETRYCANCEL | MB_ICONSTOP, QMessageBox::Retry, IDRETRY}};
  for (const Case& c : cases) {
    SetTimer(top, 3, 20, nullptr);
    log().Clear();
    // Starts at -1 so that the check for at least 2 ticks fails if the callback below never gets
    // to count them.
    int ticksWhileUp = -1;
    QString text, caption;
    // Set up before the call because MessageBoxA does not return until the box is closed; the
    // callback runs from inside its modal loop, while the locals it refers to are still alive.
    QTimer::singleShot(150, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      text = box->text();
      caption = box->windowTitle();
      // At 20 ms a tick, about seven could arrive in the 150 ms before this runs; asking for only
      // two leaves room for a slow machine.
      ticksWhileUp = log().Count(top, WM_TIMER);
      EXPECT_FALSE(IsWindowEnabled(top));
      // Clicked last, since it closes the box: text, caption and the owner's disabled state can be
      // read only while it is up. The result follows this button, not the default one, as the
      // MB_DEFBUTTON2 case answered with Yes shows.
      box->button(c.press)->click();
    });
    int r = MessageBoxA(top, "Hang on a sec...", "Attention", c.type);
    EXPECT_EQ(r, c.want);
    EXPECT_EQ(text, QString("Hang on a sec..."));
    EXPECT_EQ(caption, QString("Attention"));
    EXPECT_GE(ticksWhileUp, 2);
    EXPECT_TRUE(IsWindowEnabled(top));
    // Stops the timer so that its ticks do not run on into the next case, which starts its own
    // under the same ID.
    KillTimer(top, 3);
  }
}

TEST_F(InputTest, MessageBoxDefaultButton) {
  QMessageBox::StandardButton def = QMessageBox::NoButton;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    // Noted before the click closes the box. MB_DEFBUTTON2 picks the second button, which in a
    // Yes/No box is No, and so IDNO comes back.
    def = box->standardButton(box->defaultButton());
    box->defaultButton()->click();
  });
  EXPECT_EQ(MessageBoxA(nullptr, "Delete it?", "Warning", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(def, QMessageBox::No);
}

}  // namespace
