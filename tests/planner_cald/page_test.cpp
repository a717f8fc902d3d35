// The calendar page as the user meets it: back to today at every show, the marks of the days
// with plans, the month list, choosing a day, opening a row, the toolbar and the tabs.
#include "tests/planner_cald/cald_fixture.h"

#include "planner/views/VuskCntlJrnlView.h"
#include "planner/views/VuskCntlPlnrView.h"

using namespace caldtest;

namespace {

// The date a page's own calendar stands on.
std::string CalendarOf(CView* page) {
  // GetWindow returns the permanent object of a wrapped child, so IsKindOf can pick out the
  // calendar by its runtime class. The cast is valid only after that test.
  for (CWnd* w = page->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
    if (w->IsKindOf(RUNTIME_CLASS(CfpCalendar))) return (LPCTSTR) static_cast<CfpCalendar*>(w)->GetProp24();
  return "<no calendar>";
}

TEST_F(CaldTest, EachShowReturnsToTodayWithTodaysCellLit) {
  Open();
  EXPECT_EQ(std::string((LPCTSTR)View()->m_Calendar.GetProp24()), "20000305");
  EXPECT_EQ(CellColor(5), long(RGB(240, 240, 240)));
  EXPECT_TRUE(CalendarActive());

  // Another month, another page, and back: today again.
  View()->m_Calendar.SetProp24("19991224");
  // Lets the page handle the new date before the month is read; 19991224 gives month 12.
  PumpFor(20);
  EXPECT_EQ(View()->m_Calendar.GetProp28(), 12);
  frame_.Frame()->SendMessage(WM_COMMAND, ID_FRAME_ADBK);
  PumpFor(20);
  // The clock moves on while another page is up, so the show that follows has to read the date
  // again: a page that kept its first "today" would still say 20000305.
  crt::set_time(crt::local_moment(2000, 4, 1, 8, 0));
  frame_.ShowPage();
  EXPECT_EQ(std::string((LPCTSTR)View()->m_Calendar.GetProp24()), "20000401");
  EXPECT_EQ(CellColor(1), long(RGB(240, 240, 240)));
}

TEST_F(CaldTest, PlansAreMarkedOnExactlyTheirDays) {
  AddTask(20000301, "Dentist");
  AddTask(20000315, "Taxes");
  AddTask(20000315, "Taxes again");
  AddTask(20000331, "Month end");
  AddTask(20000401, "Next month");
  Open();
  for (int d = 1; d <= 31; ++d) {
    // The two tasks of the 15th give one mark. Comparing the whole text of all 31 cells catches a
    // stray mark as well as a missing one.
    bool plan = d == 1 || d == 15 || d == 31;
    EXPECT_EQ(CellText(d), plan ? "\nPlans" : "") << "day " << d;
  }
}

TEST_F(CaldTest, TheMonthListHasJournalRowsFirstThenPlansInDayOrder) {
  // Plans and entries are added alternately, so the order expected below cannot come from the
  // order of adding.
  AddTask(20000301, "Buy milk");
  AddEntry(3, 3, 2000, "Rainy\r\nday");
  AddEntry(3, 4, 2000, "Another month");
  AddTask(20000312, "Call\nmom");
  Open();
  // The last column is "0" for a journal row and the two-digit day for a plan. As text "0" comes
  // before "01" and "01" before "12", which agrees with the order of the rows. Line breaks are
  // dropped without a space: "Rainy\r\nday" becomes "Rainyday".
  EXPECT_EQ(Rows(), (std::vector<std::string>{"3/03/2000\tJournal\tRainyday\t0", "3/01/2000\tPlanner\tBuy milk\t01",
                                              "3/12/2000\tPlanner\tCallmom\t12"}));
  // Each row's item data is its record's key.
  CfpList& list = View()->m_MonthList;
  // SetProp30 names the row that GetProp80 then reads, so it has to come first.
  list.SetProp30(0);
  EXPECT_EQ(std::to_string(list.GetProp80()),
            Value("SELECT [AutoIden] FROM [Journal] WHERE [DayIndex] = 3 AND [MonthIndex] = 3"));
  list.SetProp30(1);
  EXPECT_EQ(std::to_string(list.GetProp80()), Value("SELECT [AutoIden] FROM [Tasks] WHERE [TaskName] = 'Buy milk'"));
}

TEST_F(CaldTest, AnotherMonthRefillsTheMarksAndTheList) {
  AddTask(20000401, "April fool");
  AddEntry(2, 4, 2000, "Spring");
  Open();
  // March has no data of its own, and April's must not show through.
  EXPECT_TRUE(Rows().empty());
  View()->m_Calendar.SetProp24("20000410");
  PumpFor(20);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"4/02/2000\tJournal\tSpring\t0", "4/01/2000\tPlanner\tApril fool\t01"}));
  EXPECT_EQ(CellText(1), "\nPlans");
  EXPECT_EQ(CellText(2), "");
}

// Setting a day selects that day's first plan row; a day without one leaves none selected.
TEST_F(CaldTest, ADayBringsItsFirstPlanRowIntoTheSelection) {
  AddEntry(9, 3, 2000, "Nine");
  AddTask(20000309, "First of the ninth");
  AddTask(20000309, "Second of the ninth");
  Open();
  View()->m_Calendar.SetProp24("20000309");
  PumpFor(20);
  // Row 0 is the journal entry of the same day, row 1 the first plan and row 2 the second. The
  // entry is passed over although its date matches too.
  EXPECT_EQ(View()->m_MonthList.GetProp78(), 1);
  View()->m_Calendar.SetProp24("20000310");
  PumpFor(20);
  EXPECT_EQ(View()->m_MonthList.GetProp78(), -1);
}

TEST_F(CaldTest, ChoosingADayGoesWhereItsDataIs) {
  AddTask(20000301, "Plan");
  AddEntry(1, 3, 2000, "Both");
  AddEntry(3, 3, 2000, "Only an entry");
  Open();
  VuskCntlPlnrView* plnr = Doc()->m_pPlnrView;
  VuskCntlJrnlView* jrnl = Doc()->m_pJrnlView;

  // Choosing an empty day must leave the calendar page active, which is also what lets the next
  // choice be made without showing the page again.
  Choose(4);  // nothing on it
  EXPECT_TRUE(CalendarActive());

  Choose(3);  // only a journal entry
  EXPECT_EQ(Active(), jrnl);
  EXPECT_EQ(CalendarOf(jrnl), "20000303") << "the journal opens on the day chosen";
  // The choice before left the journal active; the calendar has to be back before another day can
  // be chosen on it.
  frame_.ShowPage();
  Choose(1);  // a plan and an entry: the planner
  EXPECT_EQ(Active(), plnr);
  EXPECT_EQ(CalendarOf(plnr), "20000301");
}

TEST_F(CaldTest, OpeningARowNeedsOneAndAJournalRowSpeaks) {
  AddEntry(3, 3, 2000, "Entry");
  AddTask(20000307, "Plan");
  Open();
  // In place before the click, because the message opens while the click is being handled.
  BoxAnswerer boxes;
  View()->m_MonthList.SetProp78(-1);
  // 114 is the button's left edge and 26 brings the click to its middle.
  MouseClick(View()->m_CaldToolBar.m_hWnd, POINT{114 + 26, 29});  // "Edit"
  PumpFor(30);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Why don't you try selecting something first!");
  EXPECT_EQ(boxes.boxes[0].caption, "");

  // Journal rows come first, so row 0 is the entry and row 1 the plan.
  View()->m_MonthList.SetProp78(0);
  // Clears the line's record, so that Played below can only mean this opening.
  Forget(592);
  MouseClick(View()->m_CaldToolBar.m_hWnd, POINT{114 + 26, 29});
  PumpFor(50);
  EXPECT_TRUE(Played(592));
  EXPECT_EQ(Active(), Doc()->m_pJrnlView);

  frame_.ShowPage();
  View()->m_MonthList.SetProp78(1);
  MouseClick(View()->m_CaldToolBar.m_hWnd, POINT{114 + 26, 29});
  PumpFor(50);
  EXPECT_EQ(Active(), Doc()->m_pPlnrView);
}

TEST_F(CaldTest, TheTabsGoToTheOtherPagesAndTheCalendarsOwnDoesNothing) {
  Open();
  // Pairs a tab, as a pointer to member, with a function for its page. The function is called at
  // the comparison, after the click, so the page pointer is read at that time.
  struct Case {
    CfpBtn TCaldView::*tab;
    std::function<CView*()> page;
  };
  const Case cases[] = {
      {&TCaldView::m_TabAdBk, [this] { return (CView*)Doc()->m_pAdBkView; }},
      {&TCaldView::m_TabPlnr, [this] { return (CView*)Doc()->m_pPlnrView; }},
      {&TCaldView::m_TabJrnl, [this] { return (CView*)Doc()->m_pJrnlView; }},
      {&TCaldView::m_TabCald, [this] { return (CView*)Doc()->m_pCaldView; }},
  };
  for (const Case& c : cases) {
    // The tab clicked in the turn before has left the calendar, so it is shown again and the tab
    // is taken from the view afresh.
    frame_.ShowPage();
    CfpBtn& tab = View()->*c.tab;
    MouseClick(tab.m_hWnd, POINT{10, 40});
    PumpFor(30);
    EXPECT_EQ(Active(), c.page());
  }
}

TEST_F(CaldTest, MenuItemsWithoutAWayToWorkAreGreyed) {
  Open();
  // The state is a set of flags, so the grey bit is masked out and not compared with the whole
  // value.
  EXPECT_TRUE(frame_.MenuState("&File", ID_PAGE_SETUP) & MF_GRAYED);
  EXPECT_TRUE(frame_.MenuState("&Go", ID_CALD_GO_CALD) & MF_GRAYED);
  EXPECT_FALSE(frame_.MenuState("&Go", ID_CALD_GO_ADBK) & MF_GRAYED);
  EXPECT_FALSE(frame_.MenuState("&Rorido Zeviz", ID_SAVER_SCHOOL) & MF_GRAYED);
  EXPECT_FALSE(frame_.MenuState("&Rorido Zeviz", ID_ICONS_MIRT) & MF_GRAYED);
}

// Days past the month's end, day 0 and the like are shown as the walk finds them, never a
// crash, and never in another month.
TEST_F(CaldTest, OddTaskDaysNeitherCrashNorStrayIntoAnotherMonth) {
  // 20000300 is day 0 of March, 20000332 is one past its last day and 20000299 lies just below the
  // month; the rest are no dates at all.
  for (long d : {20000300L, 20000332L, 20000299L, 0L, -5L, 99999999L}) AddTask(d, "odd " + std::to_string(d));
  AddTask(20000305, "fine");
  // Written in SQL to get a NULL name into the table. It shows as an empty column, the two tabs in
  // a row expected below.
  Exec("INSERT INTO [Tasks] ([StartDate], [TaskName]) VALUES (20000306, NULL)");
  Open();
  std::vector<std::string> rows = Rows();
  // With a start position of 0, rfind can match only at the beginning, so this asks whether the
  // row's date is in March.
  for (const std::string& r : rows) EXPECT_EQ(r.rfind("3/", 0), 0u) << r;
  // The good rows are looked up one by one, since how many of the odd ones appear is left open.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "3/05/2000\tPlanner\tfine\t05"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "3/06/2000\tPlanner\t\t06"), rows.end());
}

}  // namespace
