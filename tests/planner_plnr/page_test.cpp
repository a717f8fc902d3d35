// The planner page in the real frame: the day it opens on, the calendar's marks, the banners,
// the day planner's items for the shown day, the side tabs and the menu, the toolbar's commands
// and the dialogs they open.
#include <afxwin.h>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include <memory>

#include <afxdlgs.h>

#include "planner/data/PlovDbas.h"
#include "planner/dialogs/PassWordDilg.h"
#include "planner/dialogs/password_hash.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "tests/planner_plnr/plnr_fixture.h"

using namespace plnrtest;

namespace {

const COLORREF kPlanned = RGB(148, 197, 154);
const COLORREF kFree = RGB(255, 255, 208);

enum Button { kRestore = 1, kBackup, kDelete, kEdit, kPassword, kPrint, kSearch, kFact, kVideo };

class PlnrPage : public PlnrTest {};

}  // namespace

TEST_F(PlnrPage, ItOpensOnTodayWithTheDaysThatHavePlansMarkedAndTheDateInBothBanners) {
  AddTask("20000305", "0900", "1000", "Dentist");
  AddTask("20000317", "1200", "1300", "Lunch with Bo");
  AddTask("20000317", "1500", "1600", "Call home");
  AddTask("20000401", "0800", "0900", "Another month");
  AddTask("20000229", "0800", "0900", "Leap day");
  Open();
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000305");
  for (int day = 1; day <= 31; ++day) {
    bool planned = day == 5 || day == 17;
    EXPECT_EQ(DayColour(day), planned ? kPlanned : kFree) << "day " << day;
  }
  EXPECT_EQ(BannerText(View()->m_DateBanner), "March 5, 2000");
  EXPECT_EQ(BannerText(View()->m_WeekdayBanner), "Sunday");

  // The day planner holds the shown day's task, its id stored with the task.
  std::vector<PlnrItem> items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "Dentist");
  EXPECT_EQ(items[0].start, "20000305 090000");
  EXPECT_EQ(items[0].end, "20000305 100000");
  EXPECT_EQ(Value("SELECT TaskIden FROM [Tasks] WHERE TaskName = 'Dentist'"), std::to_string(items[0].id));

  // February has 29 days: the colouring of days 30 and 31 changes nothing there.
  Calendar().SetProp24("20000229");
  PumpFor(20);
  for (int day = 1; day <= 29; ++day) EXPECT_EQ(DayColour(day), day == 29 ? kPlanned : kFree) << "February " << day;
  EXPECT_EQ(BannerText(View()->m_DateBanner), "February 29, 2000");
  EXPECT_EQ(BannerText(View()->m_WeekdayBanner), "Tuesday");
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"Leap day"});

  // The grab shows both colours in the calendar.
  QImage cal = Grab(Calendar().m_hWnd).convertToFormat(QImage::Format_RGB32);
  int planned = 0, free = 0;
  for (int y = 0; y < cal.height(); ++y)
    for (int x = 0; x < cal.width(); ++x) {
      COLORREF c = PixelAt(cal, x, y);
      planned += c == kPlanned;
      free += c == kFree;
    }
  EXPECT_GT(planned, 50);
  EXPECT_GT(free, 28 * 50);
}

TEST_F(PlnrPage, EachDayShowsItsOwnTasksAndADayWithoutNoneOfAnother) {
  AddTask("20000305", "1400", "1500", "Second");
  AddTask("20000305", "0900", "1000", "First", {{"Reminder", "1"}});
  AddTask("20000306", "0800", "0830", "Monday");
  Open();
  std::vector<PlnrItem> items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "First");
  EXPECT_TRUE(items[0].picture) << "the reminder mark";
  EXPECT_EQ(items[1].text, "Second");
  EXPECT_FALSE(items[1].picture);
  // Every load gives each task of the day its item's id.
  for (const PlnrItem& i : items)
    EXPECT_EQ(Value("SELECT TaskIden FROM [Tasks] WHERE TaskName = '" + i.text + "'"), std::to_string(i.id));

  Calendar().SetProp24("20000306");
  PumpFor(20);
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"Monday"});
  Calendar().SetProp24("20000307");
  PumpFor(20);
  EXPECT_TRUE(Items().empty()) << "a day without tasks shows none of another day's";
  Calendar().SetProp24("20000305");
  PumpFor(20);
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"First", "Second"}));

  // With every task gone from the table, the next day shown is empty too.
  Exec("DELETE FROM [Tasks]");
  PageDoc()->m_PlnrRcrdSet.Requery();
  Calendar().SetProp24("20000306");
  PumpFor(20);
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(RowsOf(List()).empty());
}

TEST_F(PlnrPage, ItsOwnTabIsHiddenTheOthersSwitchPagesAndGoPlannerIsDisabled) {
  Open();
  CRect rc;
  View()->m_TabPlnr.GetWindowRect(&rc);
  EXPECT_TRUE(rc.IsRectEmpty());
  for (CfpBtn* tab : {&View()->m_TabFirst, &View()->m_TabNowhere}) {
    tab->GetWindowRect(&rc);
    EXPECT_TRUE(rc.IsRectEmpty());
  }
  EXPECT_TRUE(MenuState("&Go", ID_PLNR_GO_PLNR) & MF_GRAYED);
  for (UINT id : {ID_PLNR_GO_CALD, ID_PLNR_GO_ADBK, ID_PLNR_GO_JRNL}) EXPECT_FALSE(MenuState("&Go", id) & MF_GRAYED) << id;

  struct Case {
    const char* name;
    CfpBtn VuskCntlPlnrView::*tab;
    UINT command;
    std::function<bool(CView*)> shown;
  } cases[] = {
      {"calendar", &VuskCntlPlnrView::m_TabCald, ID_PLNR_GO_CALD, [](CView* v) { return v->IsKindOf(RUNTIME_CLASS(TCaldView)); }},
      {"address book", &VuskCntlPlnrView::m_TabAdBk, ID_PLNR_GO_ADBK,
       [](CView* v) { return v->IsKindOf(RUNTIME_CLASS(VuskCntlAdBkView)); }},
      {"journal", &VuskCntlPlnrView::m_TabJrnl, ID_PLNR_GO_JRNL,
       [](CView* v) { return v->IsKindOf(RUNTIME_CLASS(VuskCntlJrnlView)); }},
  };
  for (const Case& c : cases) {
    ShowPage();
    ASSERT_EQ(Frame()->GetActiveView(), View());
    ClickTab(View()->*c.tab);
    EXPECT_TRUE(c.shown(Frame()->GetActiveView())) << "tab to the " << c.name;
    ShowPage();
    Frame()->SendMessage(WM_COMMAND, c.command);
    PumpFor(20);
    EXPECT_TRUE(c.shown(Frame()->GetActiveView())) << "Go to the " << c.name;
  }
}

TEST_F(PlnrPage, EveryCommandIsThereAndTheMenusTaskCommandsWantASelectedTask) {
  AddTask("20000305", "0900", "1000", "Dentist");
  Open();
  for (int b = kRestore; b <= kVideo; ++b) EXPECT_TRUE(ButtonEnabled(b)) << b;
  for (UINT id : {ID_FILE_RESTORE, ID_FILE_BACKUP, ID_FILE_PASSWORD, ID_SOUND_ON, ID_APP_EXIT})
    EXPECT_FALSE(MenuState("&File", id) & MF_GRAYED) << id;
  for (UINT id : {ID_PRINT_ADBK, ID_PRINT_CALD, ID_PRINT_PLNR}) EXPECT_FALSE(SubMenuState("&File", 3, id) & MF_GRAYED) << id;
  for (UINT id : {ID_APP_ABOUT, ID_HELP}) EXPECT_FALSE(MenuState("&Help", id) & MF_GRAYED) << id;
  // Without a selected task the menu's task commands are greyed; the toolbar's answer instead.
  for (UINT id : {ID_PLNR_SET_REMINDER, ID_PLNR_DELETE}) EXPECT_TRUE(MenuState("&Planner Edit", id) & MF_GRAYED) << id;
  for (UINT id : {ID_PLNR_SET_A_REMINDER, ID_PLNR_EDIT_REMINDER}) EXPECT_TRUE(MenuState("&Tools", id) & MF_GRAYED) << id;
  Planner().SetProp112(Items()[0].id);
  for (UINT id : {ID_PLNR_SET_REMINDER, ID_PLNR_DELETE}) EXPECT_FALSE(MenuState("&Planner Edit", id) & MF_GRAYED) << id;
  for (UINT id : {ID_PLNR_SET_A_REMINDER, ID_PLNR_EDIT_REMINDER}) EXPECT_FALSE(MenuState("&Tools", id) & MF_GRAYED) << id;
}

TEST_F(PlnrPage, AfterABackupTheTitleIsTheWorkingDatabasesPath) {
  install().mkdirs("Dbas");
  install().write("Baks/Telvo.jrn", std::string("journal\0", 8));
  static std::string target;
  target = install().path("Dbas/Mine.Tlx");
  AfxSetFileDialogHook([](CFileDialog*, CString& path) {
    path = target.c_str();
    return TRUE;
  });
  Open();
  ClickButton(kBackup);
  AfxSetFileDialogHook(nullptr);
  EXPECT_TRUE(install().exists("Dbas/Mine.Tlx"));
  CString title;
  Frame()->GetWindowText(title);
  EXPECT_EQ(std::string(title), std::string(DbasFnam));
}

TEST_F(PlnrPage, SoundOnTogglesTheSwitchAndItsCheckMark) {
  Open();
  EXPECT_TRUE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  Frame()->SendMessage(WM_COMMAND, ID_SOUND_ON);
  EXPECT_EQ(g_bSoundOn, 0);
  EXPECT_FALSE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  Frame()->SendMessage(WM_COMMAND, ID_SOUND_ON);
  EXPECT_EQ(g_bSoundOn, 1);
  EXPECT_TRUE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
}

TEST_F(PlnrPage, HelpTopicsOpensTheHelpFile) {
  install().write("TelvoHelp.chm", "help");
  Open();
  Frame()->SendMessage(WM_COMMAND, ID_HELP);
  EXPECT_NE(install().opened().find("TelvoHelp.chm"), std::string::npos);
}

TEST_F(PlnrPage, PasswordVerifiesFirstAndOnlyThenAsksForTheNewOneWhileThePageCountsAsModal) {
  Exec("UPDATE [Password] SET [PassWord] = '" + std::string((LPCTSTR)HashSecret("Toast2")) +
       "', [Hint] = 'Breakfast', [Hint Ansr] = '" + std::string((LPCTSTR)HashSecret("eggs")) +
       "', [Password Set] = 1, [Remember Password] = 0");
  g_nPassWordTries = 0;
  Open();
  const char* kGate = "Telvo's Vrel, Dun Vize Dureraz";
  // Cancelled: no second dialog.
  int shown = 0, modal = -1;
  {
    Script first(kGate, Steps().Do([&](HWND) {
      ++shown;
      modal = g_bPlnrModal;
    }).Key(Qt::Key_Escape));
    ClickButton(kPassword);
    EXPECT_TRUE(first.done);
  }
  Script none(kGate, Steps().Do([&](HWND dlg) {
    ++shown;
    ::EndDialog(dlg, IDCANCEL);
  }), 300);
  PumpFor(400);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(g_bPlnrModal, 0);

  // Verified through the menu: the second run sets a new password.
  std::unique_ptr<Script> set;
  Script verify(kGate, Steps().Fill(IDC_PWD_PASSWORD, "toast2").Click(IDOK).Do([&](HWND) {
    set.reset(new Script(kGate, Steps()
                                    .Do([&](HWND) { modal = g_bPlnrModal; })
                                    .Fill(IDC_PWD_PASSWORD, "Jam3")
                                    .Fill(IDC_PWD_CONFIRM, "jam3")
                                    .Fill(IDC_PWD_HINT_QUES, "Spread")
                                    .Fill(IDC_PWD_HINT_ANSR, "Butter")
                                    .Click(IDOK)));
  }));
  modal = -1;
  Frame()->SendMessage(WM_COMMAND, ID_FILE_PASSWORD);
  PumpUntil([&] { return set && set->done; }, 10000);
  EXPECT_TRUE(verify.done);
  ASSERT_TRUE(set && set->done);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(g_bPlnrModal, 0);
  EXPECT_TRUE(SecretMatches("JAM3", Value("SELECT [PassWord] FROM [Password]").c_str()));
}

TEST_F(PlnrPage, DunFactShowsTheFactOfTheCalendarsDayNotOfToday) {
  Exec("DELETE FROM [VrelFacts] WHERE VrelMonth = 3 AND VrelDay IN (5, 17)");
  Exec("INSERT INTO [VrelFacts] VALUES ('Today''s own fact', 3, 5, 1)");
  Exec("INSERT INTO [VrelFacts] VALUES ('The fact of the seventeenth', 3, 17, 2)");
  Open();
  Calendar().SetProp24("20000317");
  PumpFor(20);
  std::string shown;
  int modal = -1;
  Script fact("Dun Fact", Steps()
                              .Do([&](HWND dlg) {
                                shown = Text(Item(dlg, IDC_FACT_TEXT));
                                modal = g_bPlnrModal;
                              })
                              .Click(IDOK));
  ClickButton(kFact);
  PumpUntil([&] { return fact.done; }, 5000);
  EXPECT_EQ(shown, "The fact of the seventeenth");
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(g_bPlnrModal, 0);
}

TEST_F(PlnrPage, TheVideoClipButtonOpensTheClipDialogWhileThePageCountsAsModal) {
  Open();
  // No clip on the drive: the dialog says so, then stays until it is closed.
  int modal = -1;
  std::unique_ptr<Script> clip;
  Script message("Hang on a sec...", Steps().Do([&](HWND dlg) {
    Click(Item(dlg, IDOK));
    clip.reset(new Script("", Steps().Do([&](HWND box) {
      modal = g_bPlnrModal;
      CloseBox(box);
    })));
  }));
  ClickButton(kVideo);
  PumpUntil([&] { return clip && clip->done; }, 5000);
  ASSERT_TRUE(clip && clip->done);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(g_bPlnrModal, 0);
}

TEST_F(PlnrPage, TheEditPopUpOfThePageOffersCutCopyAndPasteDisabled) {
  Open();
  struct Seen {
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    QPoint at;
  } seen;
  // Reads the pop-up menu that opens and closes it.
  std::unique_ptr<QTimer> timer;
  auto watchMenu = [&] {
    timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, &seen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        seen.texts.push_back(a->text().toStdString());
        seen.enabled.push_back(a->isEnabled());
      }
      seen.at = menu->pos();
      menu->hide();
      t->stop();
    });
    timer->start();
  };
  // A right click on the legal pad's left edge.
  watchMenu();
  CfpPoster& pad = View()->m_Pstr1202;
  MouseClick(pad.m_hWnd, POINT{20, 100}, Qt::RightButton);
  PumpFor(100);
  ASSERT_EQ(seen.texts.size(), 3u);
  EXPECT_EQ(seen.texts, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste"}));
  EXPECT_EQ(seen.enabled, (std::vector<bool>{false, false, false}));
  CPoint where(20, 100);
  pad.ClientToScreen(&where);
  EXPECT_EQ(seen.at, QPoint(where.x, where.y));

  // From the keyboard: at the page's top-left corner, 5 pixels in.
  seen = Seen();
  watchMenu();
  View()->SendMessage(WM_CONTEXTMENU, (WPARAM)View()->m_hWnd, MAKELPARAM(-1, -1));
  PumpFor(50);
  ASSERT_EQ(seen.texts.size(), 3u);
  CPoint corner(5, 5);
  View()->ClientToScreen(&corner);
  EXPECT_EQ(seen.at, QPoint(corner.x, corner.y));

  // The day planner takes the right button itself.
  seen = Seen();
  watchMenu();
  View()->SendMessage(WM_CONTEXTMENU, (WPARAM)Planner().m_hWnd, MAKELPARAM(300, 300));
  PumpFor(50);
  EXPECT_TRUE(seen.texts.empty());
}
