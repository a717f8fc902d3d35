// A restore while every page is open: each shows the restored data.
#include "tests/planner_backup/backup_fixture.h"

#include "platform/crt/crt_time.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "tests/support/planner_frame_fixture.h"

using namespace backuptest;

namespace {

class RestorePages : public BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
    crt::set_time(crt::local_moment(2000, 3, 5, 9, 0));
  }
  void TearDown() override {
    frame_.Close();
    crt::set_time_from_system();
    BackupTest::TearDown();
  }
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
  Exec("INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview]) VALUES (2,3,2000,'old entry')");
  MakeSaved("Old", "Restored");
  RunOn(install().path("Dbas/Old.Tlx"),
        "INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview]) VALUES (4,3,2000,'restored entry')");
  frame_.Open(ID_FRAME_ADBK, [this] { return static_cast<CView*>(frame_.Doc()->m_pAdBkView); });
  CPlovDoc* doc = frame_.Doc();
  auto* cald = static_cast<TCaldView*>(frame_.Frame()->m_wndSplitCols.GetPane(0, 1));
  ASSERT_EQ(ListRows(cald->m_MonthList), (std::vector<std::string>{"3/02/2000\tJournal\told entry\t0"}));

  Boxes boxes({IDNO});
  FileDialogs::Answers() = {install().path("Dbas/Old.Tlx")};
  doc->m_pAdBkView->SendMessage(WM_COMMAND, ID_FILE_RESTORE);
  PumpFor(50);
  std::vector<std::string> contacts = ListRows(doc->m_pAdBkView->m_AdBkList);
  EXPECT_NE(std::find_if(contacts.begin(), contacts.end(),
                         [](const std::string& r) { return r.find("Restored") != std::string::npos; }),
            contacts.end());
  for (const std::string& r : contacts) EXPECT_EQ(r.find("Working"), std::string::npos) << r;
  EXPECT_EQ(ListRows(cald->m_MonthList), (std::vector<std::string>{"3/04/2000\tJournal\trestored entry\t0"}))
      << "no row of the replaced data stays to open another record";
}

}  // namespace
