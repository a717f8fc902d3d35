// The plan search, opened by the planner page's Search: the tasks whose names hold the typed
// text case aside, a row per task with its day, the double click that takes the page to that
// day; texts that look like patterns or SQL are matched as they stand.
#include <afxwin.h>

#include "planner/views/PlnrSrchDilg.h"
#include "tests/planner_plnr/plnr_fixture.h"

using namespace plnrtest;

namespace {

const char kCaption[] = "Search for Plans";

class PlanSearch : public PlnrTest {
 protected:
  static CfpList& Results(HWND dlg) {
    return *static_cast<CfpList*>(CWnd::FromHandle(::GetDlgItem(dlg, IDC_PLNRSRCH_LIST)));
  }
  // The rows after typing each text in turn into the search field (the field emptied first).
  std::vector<std::vector<std::string>> Search(const std::vector<QString>& texts) {
    std::vector<std::vector<std::string>> out;
    Steps steps;
    steps.Click(IDC_PLNRSRCH_TEXT);
    for (const QString& t : texts) {
      steps.Do([](HWND dlg) { ::SetWindowTextA(Item(dlg, IDC_PLNRSRCH_TEXT), ""); });
      steps.Type(t);
      steps.Do([&out](HWND dlg) { out.push_back(RowsOf(Results(dlg))); });
    }
    steps.Click(IDOK);
    Script script(kCaption, steps);
    ClickButton(7);
    EXPECT_TRUE(script.done);
    return out;
  }
};

}  // namespace

TEST_F(PlanSearch, TheNameHoldsTheTextCaseAsideAndEachTaskHasItsRow) {
  AddTask("20000305", "0900", "1000", "Buy milk", {{"Notes", "bread too"}});
  AddTask("20000412", "1800", "2300", "MILKSHAKE PARTY");
  AddTask("20000306", "0800", "0900", "Bread", {{"Notes", "no milk"}, {"Location", "Milk bar"}});
  AddTask("20000307", "0800", "0900", "Buy milk");
  AddTask("20000308", "0800", "0900", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9e");
  Open();
  Forget(591);
  Forget(11);
  auto rows = Search({"milk", "MiLk", "bread", "CR\xC3\x88ME", ""});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"03/05/2000 \t BUY MILK", "04/12/2000 \t MILKSHAKE PARTY",
                                               "03/07/2000 \t BUY MILK"}));
  EXPECT_EQ(rows[1], rows[0]);
  EXPECT_EQ(rows[2], std::vector<std::string>{"03/06/2000 \t BREAD"}) << "notes and location are not searched";
  EXPECT_EQ(rows[3], std::vector<std::string>{"03/08/2000 \t CR\xC3\x88ME BR\xC3\x9BL\xC3\x89E"});
  EXPECT_TRUE(rows[4].empty()) << "an emptied text empties the list";
  EXPECT_TRUE(Played(591));
  EXPECT_TRUE(Played(11));
}

TEST_F(PlanSearch, PatternsAndSqlAreMatchedAsTheyStand) {
  AddTask("20000305", "0900", "1000", "100% sure");
  AddTask("20000305", "1000", "1100", "snake_case");
  AddTask("20000305", "1100", "1200", "Bob's \"party\"");
  AddTask("20000305", "1200", "1300", "line\nbreak");
  AddTask("20000305", "1300", "1400", "plain");
  AddTask("20000305", "1400", "1500", std::string(10000, 'w'));
  Open();
  auto rows = Search({"%", "_", "' OR 1=1 --", "'s \"", "\\", "ww"});
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], std::vector<std::string>{"03/05/2000 \t 100% SURE"});
  EXPECT_EQ(rows[1], std::vector<std::string>{"03/05/2000 \t SNAKE_CASE"});
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(rows[3], std::vector<std::string>{"03/05/2000 \t BOB'S \"PARTY\""});
  EXPECT_TRUE(rows[4].empty());
  ASSERT_EQ(rows[5].size(), 1u);
  EXPECT_EQ(rows[5][0], "03/05/2000 \t " + std::string(10000, 'W'));
  EXPECT_EQ(TaskCount(), 6);
}

TEST_F(PlanSearch, ADoubleClickTakesThePlannerToTheTasksDayAndClosesTheSearch) {
  AddTask("20000305", "0900", "1000", "Today's errand");
  AddTask("20000420", "0800", "0900", "April errand");
  Open();
  bool stayed = false;
  int modal = -1;
  Steps steps;
  steps.Click(IDC_PLNRSRCH_TEXT).Type("errand");
  // Without a selected row a double click leaves the dialog as it is.
  steps.Do([&](HWND dlg) {
    modal = g_bPlnrModal;
    Results(dlg).SetProp78(-1);
    AfxFireControlEvent(Results(dlg).m_hWnd, DISPID_DBLCLICK, nullptr, 0);
  });
  steps.Do([&](HWND dlg) {
    stayed = ::IsWindowVisible(dlg) != FALSE;
    ListGeometry rows;
    MouseDoubleClick(Results(dlg).m_hWnd, rows.Point(Results(dlg), 1));
  });
  Forget(10);
  Script script(kCaption, steps);
  ClickButton(7);
  PumpFor(30);
  EXPECT_TRUE(script.done);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(g_bPlnrModal, 0);
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000420");
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"April errand"});
  EXPECT_EQ(BannerText(View()->m_DateBanner), "April 20, 2000");
  EXPECT_TRUE(Played(10)) << "the closing effect";
}

TEST_F(PlanSearch, AnEmptyTableChangesNothing) {
  Open();
  auto rows = Search({"anything"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].empty());
}

TEST(PlanSearchRow, ShortDaysGiveShortFieldsAndNeverAnException) {
  EXPECT_EQ(std::string(PlnrSrchDilg::FormatRow(20000305, "X")), "03/05/2000 \t X");
  EXPECT_EQ(std::string(PlnrSrchDilg::FormatRow(2000305, "X")), "30/5/2000 \t X");
  EXPECT_EQ(std::string(PlnrSrchDilg::FormatRow(5, "X")), "//5 \t X");
  EXPECT_EQ(std::string(PlnrSrchDilg::FormatRow(0, "")), "//0 \t ");
  EXPECT_EQ(std::string(PlnrSrchDilg::FormatRow(20000305, "A\tB\nC")), "03/05/2000 \t A B C");
}
