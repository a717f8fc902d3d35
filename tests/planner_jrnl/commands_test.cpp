// The journal page's commands: its menu with the items it handles and those it leaves greyed,
// the side tabs, the toolbar's other buttons, and printing that has nothing to start.
#include <afxwin.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

#include "tests/planner_jrnl/jrnl_fixture.h"
#include "win_qt.h"

using namespace jrnltest;

namespace {

// Every message box that shows, answered with its default button.
class BoxAnswerer {
 public:
  // Has to exist before the action that opens a box: a modal box holds up the test's own code, and
  // only the timer, running in the box's message loop, can then close it.
  BoxAnswerer() {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // The mark keeps a box that is still visible at the next tick, 15 ms later, from being
        // noted and answered twice.
        if (box && box->isVisible() && !box->property("answered").toBool()) {
          box->setProperty("answered", true);
          said.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
          box->accept();
        }
      }
    });
    timer_.start();
  }
  // One "title: text" line for each box, in the order they were answered.
  std::vector<std::string> said;

 private:
  // Declared after said, so it is destroyed first and no tick can write to a list that is gone.
  QTimer timer_;
};

// The visible top-level windows other than the frame.
int OtherWindows(HWND frame) {
  // Meant for comparing a count before and after an action; hidden widgets are left out, since
  // they may exist without having been opened.
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != WinWidget(frame)) ++n;
  return n;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class JrnlCommands : public JrnlTest {};

}  // namespace

TEST_F(JrnlCommands, TheMenuIsTheJournalsAndGreysWhatHasNoHandler) {
  Today(2000, 3, 5);
  Open();
  struct Item {
    const char* popup;
    UINT id;
    bool enabled;
  };
  const Item items[] = {
      {"&File", ID_FILE_PASSWORD, true},       {"&File", ID_SOUND_ON, true},
      {"&File", ID_APP_EXIT, true},            {"&File", ID_FILE_RESTORE, true},
      {"&File", ID_FILE_BACKUP, true},        {"&Journal Edit", ID_JRNL_EDIT_TODAY, true},
      {"&View", ID_VIEW_SEARCH, false},        {"&View", ID_JRNL_QOD, false},
      {"&Go", ID_JRNL_GO_CALD, true},          {"&Go", ID_JRNL_GO_ADBK, true},
      {"&Go", ID_JRNL_GO_PLNR, true},          {"&Go", ID_JRNL_GO_JRNL, false},
      {"&Help", ID_APP_ABOUT, true},           {"&Help", ID_HELP, true},
  };
  // The greyed bit is negated to compare with enabled, and the popup and id in the message tell
  // which row failed.
  for (const Item& i : items) EXPECT_EQ(!(MenuState(i.popup, i.id) & MF_GRAYED), i.enabled) << i.popup << " " << i.id;
  // Sound On follows the switch.
  EXPECT_TRUE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  // SendMessage returns only after the command is handled, so the switch can be read at once. The
  // second send turns the sound on again and shows that the command works both ways.
  Frame().Frame()->SendMessage(WM_COMMAND, ID_SOUND_ON);
  EXPECT_EQ(g_bSoundOn, 0);
  EXPECT_FALSE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  Frame().Frame()->SendMessage(WM_COMMAND, ID_SOUND_ON);
  EXPECT_EQ(g_bSoundOn, 1);
}

TEST_F(JrnlCommands, EditTodaysEntryGivesTheEntryTheKeyboardOnTheShownDay) {
  Today(2000, 3, 5);
  Open();
  // Moves to the 6th, so that the shown day differs from today, the 5th; otherwise a jump to today
  // would go unseen.
  ClickButton(kNext);
  // Puts the focus elsewhere first, so that finding it in the entry afterwards is the command's
  // doing.
  ClickInto(Answer());
  ASSERT_EQ(::GetFocus(), Answer());
  Frame().Frame()->SendMessage(WM_COMMAND, ID_JRNL_EDIT_TODAY);
  PumpFor(20);
  EXPECT_EQ(::GetFocus(), Editor());
  EXPECT_EQ(Shown(), "2000-3-6") << "the date is not changed";
}

TEST_F(JrnlCommands, TheTabsAndTheGoMenuSwitchPages) {
  Today(2000, 3, 5);
  Open();
  struct Tab {
    HWND tab;
    UINT command;
    const char* page;
  };
  auto active = [&] { return std::string(Frame().Frame()->GetActiveView()->GetRuntimeClass()->m_lpszClassName); };
  // The tab handles are taken once and used again after pages have been switched, so the journal
  // view's windows must outlive a visit to another page.
  const Tab tabs[] = {{View()->m_TabAdBk.m_hWnd, ID_JRNL_GO_ADBK, "VuskCntlAdBkView"},
                      {View()->m_TabPlnr.m_hWnd, ID_JRNL_GO_PLNR, "VuskCntlPlnrView"},
                      {View()->m_TabCald.m_hWnd, ID_JRNL_GO_CALD, "TCaldView"}};
  for (const Tab& t : tabs) {
    SCOPED_TRACE(t.page);
    RECT rc;
    ::GetClientRect(t.tab, &rc);
    // The client area starts at 0,0, so half of right and bottom is its middle: a tab 40 by 100 is
    // clicked at 20,50.
    MouseClick(t.tab, POINT{rc.right / 2, rc.bottom / 2});
    PumpFor(30);
    EXPECT_EQ(active(), t.page);
    // Back to the journal before the menu command is sent; otherwise the page the tab opened would
    // still be active and the second check would prove nothing.
    Frame().ShowPage();
    EXPECT_EQ(active(), "VuskCntlJrnlView");
    Frame().Frame()->SendMessage(WM_COMMAND, t.command);
    PumpFor(30);
    EXPECT_EQ(active(), t.page);
    Frame().ShowPage();
  }
  // The spine's tab and the collapsed ones answer in boxes or switch.
  BoxAnswerer boxes;
  RECT rc;
  ::GetClientRect(View()->m_TabPrefs.m_hWnd, &rc);
  MouseClick(View()->m_TabPrefs.m_hWnd, POINT{rc.right / 2, rc.bottom / 2});
  PumpFor(50);
  // The click event is fired directly at the control, with no mouse position, so the tab need not
  // be visible or have any size.
  AfxFireControlEvent(View()->m_TabNowhere.m_hWnd, DISPID_CLICK, nullptr, 0);
  PumpFor(50);
  EXPECT_EQ(boxes.said, (std::vector<std::string>{"Preferences: Nowhere to go yet", "Rorido Zeviz: Nowhere to go yet"}));
  AfxFireControlEvent(View()->m_TabFirst.m_hWnd, DISPID_CLICK, nullptr, 0);
  PumpFor(30);
  EXPECT_EQ(active(), "TCaldView");
  // The hidden journal tab: the journal, on today.
  Frame().ShowPage();
  // Leaves today first, so that the 5th shown at the end proves the tab resets the date.
  ClickButton(kNext);
  AfxFireControlEvent(View()->m_TabJrnl.m_hWnd, DISPID_CLICK, nullptr, 0);
  PumpFor(30);
  EXPECT_EQ(active(), "VuskCntlJrnlView");
  EXPECT_EQ(Shown(), "2000-3-5");
}

TEST_F(JrnlCommands, PrintAndCtrlPLeaveThePageAsItIs) {
  Today(2000, 3, 5);
  Open();
  // Gives the page something to lose: a stray letter from Ctrl+P or a reloaded entry would change
  // this text.
  TypeInto(Editor(), "kept");
  int before = OtherWindows(Frame().Frame()->m_hWnd);
  for (Button b : {kPrint}) {
    ClickButton(b);
    PumpFor(50);
    EXPECT_EQ(OtherWindows(Frame().Frame()->m_hWnd), before) << "button " << b;
  }
  // Sent to the entry itself, where the text was typed, so the shortcut is tried while the user is
  // writing.
  KeyClick(Editor(), Qt::Key_P, QString(), Qt::ControlModifier);
  PumpFor(50);
  EXPECT_EQ(OtherWindows(Frame().Frame()->m_hWnd), before) << "Ctrl+P";
  EXPECT_EQ(EditorText(), "kept");
  EXPECT_EQ(Shown(), "2000-3-5");
}

TEST_F(JrnlCommands, VideoClipAndPasswordOpenTheirBoxes) {
  Today(2000, 3, 5);
  Open();
  // No clip to be found: the message says so, then the set closes.
  std::string said;
  // Empty until the message's step fills it, and kept out here so that the second script outlives
  // the step that makes it.
  std::unique_ptr<Script> box;
  bool setShown = false;
  Script message("Hang on a sec...", Steps().Do([&](HWND dlg) {
    said = Text(Item(dlg, IDC_MSG_TEXT));
    Click(Item(dlg, IDOK));
    // Made only once OK has been clicked in the message, so that it deals with the box that
    // follows.
    box.reset(new Script("", Steps().Do([&](HWND clip) {
      setShown = true;
      CloseBox(clip);
    })));
  }));
  ClickButton(kVideo);
  // box is tested first because it stays null until the message has been answered. The wait gives
  // up after 5 seconds, and setShown then tells whether the set appeared.
  PumpUntil([&] { return box && box->done; }, 5000);
  EXPECT_EQ(said, "Let's try putting in the CD first");
  EXPECT_TRUE(setShown);

  // The password box, left with Cancel: no second box.
  int shown = 0;
  // Counts the box before cancelling it; done, checked below, shows that the script got to its
  // end.
  Script password("Telvo's Vrel, Dun Vize Dureraz", Steps().Do([&](HWND) { ++shown; }).Click(IDCANCEL));
  ClickButton(kPassword);
  PumpFor(100);
  EXPECT_TRUE(password.done);
  EXPECT_EQ(shown, 1);
}
