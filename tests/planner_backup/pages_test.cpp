// A restore while every page is open: each shows the restored data.
#include "tests/planner_backup/backup_fixture.h"

#include "platform/crt/crt_time.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "tests/support/planner_frame_fixture.h"

using namespace backuptest;

namespace {

// Each test puts one set of rows in the working database and another in a saved pair, opens a
// page, restores through the page's own menu command and reads the controls again.
class RestorePages : public BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
    // The clock stands at 5 March 2000, 9:00, before any frame opens, so that the rows dated March
    // 2000 fall in the month the pages show.
    crt::set_time(crt::local_moment(2000, 3, 5, 9, 0));
  }
  void TearDown() override {
    // The frame closes first, while the database its views read from is still there; the base
    // class then takes the installation down.
    frame_.Close();
    crt::set_time_from_system();
    BackupTest::TearDown();
  }
  // Reads a list as a user of the control would: SetProp30 picks a row and GetProp32 returns its
  // text. The list is left with its last row picked.
  std::vector<std::string> ListRows(CfpList& list) {
    std::vector<std::string> rows;
    for (long i = 0; i < list.GetProp77(); ++i) {
      list.SetProp30(i);
      rows.push_back((LPCTSTR)list.GetProp32());
    }
    return rows;
  }
  PlannerFrame frame_;
};

TEST_F(RestorePages, EveryPageShowsTheRestoredData) {
  // Day 2 here and day 4 in the saved pair, so the row's date as well as its text tells which
  // database a page is showing.
  Exec("INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview]) VALUES (2,3,2000,'old entry')");
  MakeSaved("Old", "Restored");
  RunOn(install().path("Dbas/Old.Tlx"),
        "INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview]) VALUES (4,3,2000,'restored entry')");
  frame_.Open(ID_FRAME_ADBK, [this] { return static_cast<CView*>(frame_.Doc()->m_pAdBkView); });
  CPlovDoc* doc = frame_.Doc();
  auto* cald = static_cast<TCaldView*>(frame_.Frame()->m_wndSplitCols.GetPane(0, 1));
  // Shows that the old row is on the page before the restore, so its absence afterwards means
  // something.
  ASSERT_EQ(ListRows(cald->m_MonthList), (std::vector<std::string>{"3/02/2000\tJournal\told entry\t0"}));

  // No to saving first, so a single file dialog comes up and one answer is enough.
  Boxes boxes({IDNO});
  FileDialogs::Answers() = {install().path("Dbas/Old.Tlx")};
  // SendMessage returns only when the restore is over; the question in between is answered by the
  // timer of Boxes, which runs in that box's loop.
  doc->m_pAdBkView->SendMessage(WM_COMMAND, ID_FILE_RESTORE);
  PumpFor(50);
  std::vector<std::string> contacts = ListRows(doc->m_pAdBkView->m_AdBkList);
  EXPECT_NE(std::find_if(contacts.begin(), contacts.end(),
                         [](const std::string& r) { return r.find("Restored") != std::string::npos; }),
            contacts.end());
  // A page that merely added the restored contacts to the old ones would pass the search above and
  // fail here.
  for (const std::string& r : contacts) EXPECT_EQ(r.find("Working"), std::string::npos) << r;
  EXPECT_EQ(ListRows(cald->m_MonthList), (std::vector<std::string>{"3/04/2000\tJournal\trestored entry\t0"}))
      << "no row of the replaced data stays to open another record";
}

TEST_F(RestorePages, ThePlannerShowsTheRestoredTasksOnItsDay) {
  Exec("INSERT INTO [Tasks] ([StartDate],[StartTime],[EndTime],[TaskName]) VALUES (20000305,'0900','1000','old task')");
  MakeSaved("Old", "Restored");
  // One task on the clock's day and one on the 17th, so the test can tell the day's own task from
  // one elsewhere in the month.
  RunOn(install().path("Dbas/Old.Tlx"),
        "INSERT INTO [Tasks] ([StartDate],[StartTime],[EndTime],[TaskName]) VALUES (20000305,'1100','1200','restored task'),"
        "(20000317,'0800','0900','later')");
  frame_.Open(ID_FRAME_PLNR, [this] { return static_cast<CView*>(frame_.Doc()->m_pPlnrView); });
  VuskCntlPlnrView* view = frame_.Doc()->m_pPlnrView;
  auto tasks = [&] {
    std::vector<std::string> out;
    // The task's name is the part of the row before the first tab.
    for (const std::string& r : ListRows(view->m_TaskList)) out.push_back(r.substr(0, r.find('\t')));
    return out;
  };
  ASSERT_EQ(tasks(), std::vector<std::string>{"old task"});

  Boxes boxes({IDNO});
  FileDialogs::Answers() = {install().path("Dbas/Old.Tlx")};
  view->SendMessage(WM_COMMAND, ID_FILE_RESTORE);
  PumpFor(50);
  // Both tasks are listed, the earlier date first, and the old one is gone.
  EXPECT_EQ(tasks(), (std::vector<std::string>{"restored task", "later"}));
  // the day planner holds the restored day's task, the calendar marks the restored days
  view->m_PlnrDayPlnr.SetProp113(view->m_PlnrDayPlnr.Method159(-1, "000000", 3, 0, 0, 0));
  EXPECT_EQ(std::string(view->m_PlnrDayPlnr.GetProp109()), "restored task");
  view->m_PlnrCald.SetProp42(6);
  view->m_PlnrCald.SetProp43(17);
  long colour = 0;
  // Read by property number as a long, which the check below turns into a colour.
  view->m_PlnrCald.GetProperty(40, VT_I4, &colour);
  EXPECT_EQ(COLORREF(colour), RGB(148, 197, 154));
  // the refresh reads the restored tasks too
  view->SendMessage(WM_TIMER, VuskCntlPlnrView::REFRESH_TIMER);
  EXPECT_EQ(tasks(), (std::vector<std::string>{"restored task", "later"}));
}

}  // namespace
