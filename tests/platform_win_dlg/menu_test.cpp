// Menus: handles and items, the menu bar of a window, popup menus, accelerators.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <string>

#include "tests/platform_win_dlg/dlg_util.h"
#include "win_qt.h"

using namespace dlgtest;
using namespace qtest_support;

namespace {

// Checks menus from two sides: the handles and items that Win32 calls report, and the Qt menu bar
// and popups that show them. Clicks go to the Qt widgets, and their effect is read back from
// MessageLog, where Commands picks out a window's WM_COMMAND messages. A popup's actions can be
// looked up only while it is open, so the tests click the bar, pump until a popup is active and
// then find the item by its text. MakeFrame leaves the log empty, so what it holds afterwards
// comes from the test's own steps.
class MenuTest : public DlgFixture {
 protected:
  HWND MakeFrame() {
    RegisterLoggingClass("MenuFrame");
    HWND h = CreateWindowExA(0, "MenuFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 500, 360, nullptr,
                             nullptr, Module(), nullptr);
    // The pump lets the messages of creating and showing the window arrive first, so that the
    // Clear below removes them too.
    PumpFor(20);
    MessageLog::Get().Clear();
    return h;
  }
  // Gives null when the window has no widget or no bar. The tests ask again after SetMenu instead
  // of keeping the old pointer.
  static QMenuBar* BarOf(HWND h) {
    QWidget* w = WinWidget(h);
    return w ? w->findChild<QMenuBar*>() : nullptr;
  }
  // The comparison is exact, so the text must include the ampersand and any tab with the shortcut,
  // as in "Open...\tCtrl+A".
  static QAction* Action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  static std::string String(HMENU m, UINT item, UINT flags) {
    // Zeroed so that an item that is not found reads as an empty string, which ItemsAreEdited
    // relies on. Texts longer than 63 characters would be cut.
    char buf[64] = {0};
    GetMenuStringA(m, item, buf, sizeof buf, flags);
    return buf;
  }
};

// Returns the wParams in the order logged. The low word is the command id; the high word is 0 from
// a menu and 1 from an accelerator.
std::vector<WPARAM> Commands(HWND h) {
  std::vector<WPARAM> out;
  for (const LoggedMsg& m : MessageLog::Get().all)
    if (m.hwnd == h && m.msg == WM_COMMAND) out.push_back(m.wParam);
  return out;
}

}  // namespace

TEST_F(MenuTest, LoadedMenuHasTheScriptsItems) {
  HMENU m = LoadMenuA(Module(), MAKEINTRESOURCEA(IDM_MAIN));
  ASSERT_TRUE(IsMenu(m));
  EXPECT_EQ(GetMenuItemCount(m), 2);
  EXPECT_EQ(String(m, 0, MF_BYPOSITION), "&File");
  // The popup still belongs to m. It is not destroyed separately, and its handle dies with m
  // below.
  HMENU file = GetSubMenu(m, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(String(file, 0, MF_BYPOSITION), "Open...\tCtrl+A");
  EXPECT_EQ(GetMenuItemID(file, 0), UINT(ID_FILE_OPEN));
  EXPECT_EQ(GetMenuItemID(file, 1), 0u) << "a separator";
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(file, 2), UINT(-1)) << "a popup";
  // For a popup the state carries the flags in the low byte and the number of its items in the
  // high byte, so 1 << 8 means a submenu with one item.
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), UINT(MF_POPUP | (1 << 8)));
  EXPECT_EQ(GetMenuState(m, ID_SOUND_ON, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
  EXPECT_EQ(GetMenuState(m, ID_GO_CALENDAR, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
  EXPECT_EQ(String(m, ID_LETTER_MIRT, MF_BYCOMMAND), "Mirt") << "by command searches the submenus";
  // An unknown id answers with all bits set, so the result has to be compared with -1 before a
  // flag is tested: every flag would look set.
  EXPECT_EQ(GetMenuState(m, 4242, MF_BYCOMMAND), UINT(-1));
  EXPECT_EQ(LoadMenuA(Module(), MAKEINTRESOURCEA(999)), nullptr);
  EXPECT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(file)) << "destroying a menu destroys its popups";
  // The handle is already destroyed here; -1 tells that apart from an empty menu, which counts 0.
  EXPECT_EQ(GetMenuItemCount(m), -1);
}

TEST_F(MenuTest, ItemsAreEdited) {
  HMENU m = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(m, MF_STRING, 10, "Ten"));
  ASSERT_TRUE(AppendMenuA(m, MF_SEPARATOR, 0, nullptr));
  HMENU sub = CreatePopupMenu();
  AppendMenuA(sub, MF_STRING, 30, "Thirty");
  // With MF_POPUP the id argument carries the submenu's handle, and from here on m owns sub.
  ASSERT_TRUE(AppendMenuA(m, MF_POPUP, UINT_PTR(sub), "Sub"));
  ASSERT_TRUE(InsertMenuA(m, 0, MF_BYPOSITION | MF_STRING, 5, "Five"));
  ASSERT_TRUE(InsertMenuA(m, 30, MF_BYCOMMAND | MF_STRING, 25, "Twenty-five"));
  // Five, Ten, the separator and Sub. Twenty-five does not count, as it went into the submenu.
  EXPECT_EQ(GetMenuItemCount(m), 4);
  EXPECT_EQ(GetMenuItemID(m, 0), 5u);
  EXPECT_EQ(GetMenuItemID(sub, 0), 25u) << "inserted before 30 in the submenu that holds it";
  EXPECT_FALSE(InsertMenuA(m, 99, MF_BYCOMMAND, 1, "none"));

  // The return value is the state before the call, so each check here reads what the previous call
  // left behind.
  EXPECT_EQ(CheckMenuItem(m, 10, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(m, 10, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(m, 99, MF_CHECKED), DWORD(-1));
  // Position 1 is Ten, because Five was inserted in front of it.
  EXPECT_EQ(EnableMenuItem(m, 1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(m, 1, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(m, 30, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
  // Disabled and greyed are separate bits. Masking with both shows that MF_DISABLED was stored
  // without turning into MF_GRAYED.
  EXPECT_EQ(GetMenuState(sub, 30, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), UINT(MF_DISABLED));

  // The replacement brings its own id, so the item answers to 11 afterwards and no longer to 10.
  ASSERT_TRUE(ModifyMenuA(m, 10, MF_BYCOMMAND | MF_STRING, 11, "Eleven"));
  EXPECT_EQ(String(m, 11, MF_BYCOMMAND), "Eleven");
  EXPECT_EQ(String(m, 10, MF_BYCOMMAND), "");

  ASSERT_TRUE(RemoveMenu(m, 3, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub)) << "RemoveMenu keeps the popup";
  // After RemoveMenu the popup belongs to nobody. Appending it puts it back at position 3, this
  // time for DeleteMenu to take.
  AppendMenuA(m, MF_POPUP, UINT_PTR(sub), "Sub");
  ASSERT_TRUE(DeleteMenu(m, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub)) << "DeleteMenu destroys it";
  EXPECT_TRUE(DeleteMenu(m, 5, MF_BYCOMMAND));
  // Eleven and the separator are left.
  EXPECT_EQ(GetMenuItemCount(m), 2);
  EXPECT_FALSE(DeleteMenu(m, 5, MF_BYCOMMAND));
  DestroyMenu(m);
}

TEST_F(MenuTest, MenuBarShowsAboveTheClientArea) {
  HWND frame = MakeFrame();
  // Measured while the frame has no menu; the height must come back to this value once the menu is
  // taken off.
  RECT before;
  GetClientRect(frame, &before);
  HMENU m = LoadMenuA(Module(), MAKEINTRESOURCEA(IDM_MAIN));
  ASSERT_TRUE(SetMenu(frame, m));
  PumpFor(30);
  EXPECT_EQ(GetMenu(frame), m);
  RECT after;
  GetClientRect(frame, &after);
  EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU)) << "the bar takes its band";
  ASSERT_NE(MessageLog::Get().Last(frame, WM_SIZE), nullptr);
  // The high word of a WM_SIZE lParam is the client height, so the window was told the reduced
  // size and not just asked for it.
  EXPECT_EQ(HIWORD(MessageLog::Get().Last(frame, WM_SIZE)->lParam), after.bottom);

  QMenuBar* bar = BarOf(frame);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text(), "&File");
  EXPECT_EQ(bar->actions()[1]->text(), "&Go");
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  // The point one row below the bar's last row, in screen coordinates, has to be the client area's
  // first row, with neither gap nor overlap.
  EXPECT_EQ(bar->mapToGlobal(QPoint(0, bar->height())).y(), origin.y) << "the bar ends where the client area starts";

  // Replacing the menu at run time shows the new one.
  HMENU other = LoadMenuA(Module(), MAKEINTRESOURCEA(IDM_OTHER));
  // SetMenu does not destroy the menu it replaces, so m stays valid and the test still has to free
  // it.
  ASSERT_TRUE(SetMenu(frame, other));
  PumpFor(20);
  bar = BarOf(frame);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Journal Edit");
  RECT still;
  GetClientRect(frame, &still);
  EXPECT_EQ(still.bottom, after.bottom);

  // A change to the bar's own items shows at once.
  AppendMenuA(other, MF_STRING, 77, "&Extra");
  // Nothing is pumped between the append and this check, so the bar must have been updated within
  // AppendMenuA itself.
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[1]->text(), "&Extra");

  ASSERT_TRUE(SetMenu(frame, nullptr));
  PumpFor(20);
  GetClientRect(frame, &still);
  EXPECT_EQ(still.bottom, before.bottom);
  EXPECT_EQ(GetMenu(frame), nullptr);
  // Neither menu is attached to the frame any more, so destroying the window would free neither of
  // them.
  DestroyMenu(m);
  DestroyMenu(other);
  DestroyWindow(frame);
}

TEST_F(MenuTest, ClickingAnItemPostsItsCommandAfterInitMenuPopup) {
  HWND frame = MakeFrame();
  HMENU m = LoadMenuA(Module(), MAKEINTRESOURCEA(IDM_MAIN));
  SetMenu(frame, m);
  PumpFor(20);
  // The owner's WM_INITMENUPOPUP handler updates the items before the popup shows them.
  HMENU initFor = nullptr;
  // Returning true answers the message with the value in *r; false leaves it to the window's usual
  // handling.
  MessageLog::Get().hook = [&](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (h == frame && msg == WM_INITMENUPOPUP) {
      initFor = reinterpret_cast<HMENU>(wp);
      // The script loads this item checked, so an unchecked item in the popup can only come from
      // this handler.
      CheckMenuItem(initFor, ID_SOUND_ON, MF_BYCOMMAND | MF_UNCHECKED);
      EnableMenuItem(initFor, ID_FILE_OPEN, MF_BYCOMMAND | MF_ENABLED);
      *r = 0;
      return true;
    }
    return false;
  };
  QMenuBar* bar = BarOf(frame);
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[0]).center());
  // The popup opens some time after the click, so the test waits until the active popup really is
  // a QMenu.
  ASSERT_TRUE(PumpUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
  QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  EXPECT_EQ(initFor, GetSubMenu(m, 0));
  ASSERT_TRUE(MessageLog::Get().Last(frame, WM_INITMENU));
  QAction* sound = Action(popup, "Sound On");
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->isChecked()) << "the handler's change shows";
  QAction* open = Action(popup, "Open...\tCtrl+A");
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(open).center());
  // The command is posted, not sent, so it is in the log only after more pumping.
  ASSERT_TRUE(PumpUntil([&] { return !Commands(frame).empty(); }));
  EXPECT_EQ(Commands(frame)[0], WPARAM(MAKEWPARAM(ID_FILE_OPEN, 0)));
  const LoggedMsg* cmd = MessageLog::Get().Last(frame, WM_COMMAND);
  // A zero lParam marks a menu or accelerator command; a control would put its window handle
  // there.
  EXPECT_EQ(cmd->lParam, 0);
  // The hook refers to locals of this test and must go before DestroyWindow sends the frame more
  // messages.
  MessageLog::Get().hook = nullptr;
  DestroyWindow(frame);
}

TEST_F(MenuTest, ChecksAndGreysShowInThePopup) {
  HWND frame = MakeFrame();
  HMENU m = LoadMenuA(Module(), MAKEINTRESOURCEA(IDM_MAIN));
  SetMenu(frame, m);
  PumpFor(20);
  QMenuBar* bar = BarOf(frame);
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[1]).center());
  ASSERT_TRUE(PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }));
  QMenu* go = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(go, nullptr);
  QAction* calendar = Action(go, "&Calendar");
  ASSERT_NE(calendar, nullptr);
  EXPECT_FALSE(calendar->isEnabled());
  QTest::mouseClick(go, Qt::LeftButton, Qt::NoModifier, go->actionGeometry(calendar).center());
  // No command is expected, so there is no condition to wait for; a fixed time gives a wrong one
  // the chance to arrive.
  PumpFor(30);
  EXPECT_TRUE(Commands(frame).empty()) << "a greyed item cannot be chosen";
  // A click on a greyed item leaves the popup open. It is hidden here so that the next click
  // reaches the bar and opens the other menu.
  go->hide();
  PumpFor(10);

  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[0]).center());
  ASSERT_TRUE(PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }));
  QMenu* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QAction* sound = Action(file, "Sound On");
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isCheckable());
  EXPECT_TRUE(sound->isChecked());
  file->hide();
  DestroyWindow(frame);
  // The menu may go only after DestroyWindow has returned, so the test pumps for up to a second
  // before it checks.
  PumpUntil([m] { return !IsMenu(m); }, 1000);
  EXPECT_FALSE(IsMenu(m)) << "the window's menu goes with the window";
}

TEST_F(MenuTest, TrackPopupMenuReturnsOrPostsTheChoice) {
  HWND frame = MakeFrame();
  HMENU ctx = LoadMenuA(Module(), MAKEINTRESOURCEA(IDM_CONTEXT));
  // The loaded resource is a bar; the menu to track is the popup inside it, which ctx owns.
  HMENU task = GetSubMenu(ctx, 0);
  EnableMenuItem(task, ID_TASK_REMIND, MF_BYCOMMAND | MF_GRAYED);

  // Has to be called before TrackPopupMenu, which does not return until the popup closes. The
  // timer fires inside that wait and clicks the item with the given text.
  auto choose = [](const char* text) {
    QTimer::singleShot(30, qApp, [text] {
      QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup) return;
      for (QAction* a : popup->actions())
        if (a->text() == QLatin1String(text)) QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(a).center());
    });
  };
  choose("&Delete Task");
  // With TPM_RETURNCMD the result is the chosen id itself, although the type is BOOL; without the
  // flag it only tells success.
  BOOL r = TrackPopupMenu(task, TPM_RETURNCMD | TPM_LEFTALIGN, 100, 100, 0, frame, nullptr);
  EXPECT_EQ(r, ID_TASK_DELETE);
  EXPECT_TRUE(Commands(frame).empty()) << "TPM_RETURNCMD posts nothing";
  ASSERT_NE(MessageLog::Get().Last(frame, WM_INITMENUPOPUP), nullptr);
  EXPECT_EQ(reinterpret_cast<HMENU>(MessageLog::Get().Last(frame, WM_INITMENUPOPUP)->wParam), task);

  choose("&Delete Task");
  r = TrackPopupMenu(task, TPM_LEFTALIGN, 100, 100, 0, frame, nullptr);
  EXPECT_TRUE(r);
  PumpFor(20);
  // Exactly one command, since the first call added none to the log.
  ASSERT_EQ(Commands(frame).size(), 1u);
  EXPECT_EQ(LOWORD(Commands(frame)[0]), ID_TASK_DELETE);

  // Hiding the popup stands for dismissing it; the result is then 0, which no real choice returns.
  QTimer::singleShot(30, qApp, [] {
    if (QWidget* p = QApplication::activePopupWidget()) p->hide();
  });
  EXPECT_EQ(TrackPopupMenu(task, TPM_RETURNCMD, 100, 100, 0, frame, nullptr), 0) << "closed without a choice";
  DestroyMenu(ctx);
  DestroyWindow(frame);
}

TEST_F(MenuTest, AcceleratorsTranslateKeysToCommands) {
  HWND frame = MakeFrame();
  HACCEL accel = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDA_MAIN));
  ASSERT_NE(accel, nullptr);
  SetFocus(frame);
  // A program's message loop in small: Qt's pending events first, then the queue. A message the
  // accelerator table has used must not be dispatched as well, or the window would also see the
  // key.
  auto run = [&] {
    MSG m;
    QCoreApplication::processEvents();
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!TranslateAcceleratorA(frame, accel, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
  };
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    // A modifier key to press in addition to Ctrl, which is pressed whenever mods contains it. 0
    // means no key.
    int modKey;
    int cmd;  // 0: no command
  };
  // The modifiers have to match exactly: P without Ctrl gives nothing, and neither does Ctrl+P
  // with Shift added.
  const Case cases[] = {
      {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, Qt::Key_Control, ID_PRINT},
      {"P alone", Qt::Key_P, Qt::NoModifier, 0, 0},
      {"F6", Qt::Key_F6, Qt::NoModifier, 0, ID_NEXT_PANE},
      {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, Qt::Key_Shift, ID_PREV_PANE},
      {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, Qt::Key_Alt, ID_EDIT_UNDO},
      {"Ctrl+Shift+P", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Shift, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::Get().Clear();
    // Modifiers go down as real keys before the main key. Ctrl+Shift+P runs as Ctrl down, Shift
    // down, P, Shift up, Ctrl up.
    if (c.mods & Qt::ControlModifier) KeyPress(frame, Qt::Key_Control, QString(), Qt::ControlModifier);
    if (c.modKey && c.modKey != Qt::Key_Control) KeyPress(frame, c.modKey, QString(), c.mods);
    // Only a P with no modifier beyond Shift carries text, as a keyboard would type it; Ctrl+P
    // gets an empty string.
    QString text = c.key == Qt::Key_P && !(c.mods & ~Qt::ShiftModifier) ? QStringLiteral("p") : QString();
    KeyClick(frame, c.key, text, c.mods);
    if (c.modKey && c.modKey != Qt::Key_Control) KeyRelease(frame, c.modKey, QString(), Qt::NoModifier);
    if (c.mods & Qt::ControlModifier) KeyRelease(frame, Qt::Key_Control, QString(), Qt::NoModifier);
    run();
    std::vector<WPARAM> cmds = Commands(frame);
    if (c.cmd) {
      ASSERT_EQ(cmds.size(), 1u);
      // The 1 in the high word is what tells the window that a key, and not the menu, gave the
      // command.
      EXPECT_EQ(cmds[0], WPARAM(MAKEWPARAM(c.cmd, 1))) << "accelerator commands carry 1";
    } else {
      EXPECT_TRUE(cmds.empty());
    }
  }
  DestroyWindow(frame);
}
