// The planner page's task list: every task of every day in day order with its due date and
// time left, coloured by its state at the clock's moment; its refresh by the page's timer, and
// what stops it; the double click that opens a task's day.
#include <afxwin.h>

#include <memory>

#include "tests/planner_plnr/plnr_fixture.h"

using namespace plnrtest;

namespace {

// Each test adds its tasks, opens the page and reads the list back as rows of cells, where the
// name in the first cell finds the row. Time is under the test's control: At sets the clock and
// Tick then runs the refresh, so a new time shows in the list only after both, in that order.
// Tests that read time-dependent texts without calling At rely on the fixture's clock, and what
// they expect fits 09:30 on Sunday 5 March 2000.
const COLORREF kAhead = RGB(0, 0, 0);
const COLORREF kRunning = RGB(0, 210, 0);
const COLORREF kOver = RGB(210, 0, 0);

class TaskList : public PlnrTest {
 protected:
  // The row of the task with that name: its cells and the colour of its name.
  struct Row {
    // In order: name, due date, time left, sort key.
    std::vector<std::string> cells;
    COLORREF colour = 0;
  };
  // Returns the first row with that name, so names looked up must be unique. A missing row records
  // a failure and yields four blank cells, which keeps the callers' cells[2] within bounds.
  Row RowOf(const std::string& name) {
    std::vector<std::vector<std::string>> rows = ListCells();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i][0] == name) return Row{rows[i], RowColour(long(i))};
    ADD_FAILURE() << "no row for " << name;
    return Row{{"", "", "", ""}, 0};
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& row : ListCells()) out.push_back(row[0]);
    return out;
  }
};

}  // namespace

TEST_F(TaskList, TheTimeLeftAndTheColourFollowTheClock) {
  AddTask("20000305", "0900", "1000", "Nine to ten");
  AddTask("20000307", "1115", "1200", "Tuesday late morning");
  AddTask("20000305", "2300", "235930", "Until midnight");
  Open();
  // The start belongs to the task and the end does not: 09:00:00 is running, 10:00:00 is over.
  // Whole minutes are counted and a unit that is zero is left out, so 30 seconds before the start
  // no figure remains at all. From 08:00 on the 5th to 11:15 on the 7th is 51 hours 15 minutes,
  // shown as 2 days, 3 hours, 15 minutes. The seconds of the end "235930" are ignored: the task is
  // over at 23:59:00.
  struct Case {
    int day, hour, minute, second;
    const char* task;
    const char* left;
    COLORREF colour;
  } cases[] = {
      {5, 8, 0, 0, "Nine to ten", "There are  1 Hrs(s) remaining", kAhead},
      {5, 8, 59, 0, "Nine to ten", "There are  1 Min(s) remaining", kAhead},
      {5, 8, 59, 30, "Nine to ten", "There are  remaining", kAhead},
      {5, 9, 0, 0, "Nine to ten", "Right about, Now!", kRunning},
      {5, 9, 30, 0, "Nine to ten", "Right about, Now!", kRunning},
      {5, 10, 0, 0, "Nine to ten", "Old news", kOver},
      {6, 10, 0, 0, "Nine to ten", "Old news", kOver},
      {5, 8, 0, 0, "Tuesday late morning", "There are 2 Day(s) 3 Hrs(s) 15 Min(s) remaining", kAhead},
      {7, 11, 14, 0, "Tuesday late morning", "There are  1 Min(s) remaining", kAhead},
      {5, 23, 58, 59, "Until midnight", "Right about, Now!", kRunning},
      {5, 23, 59, 0, "Until midnight", "Old news", kOver},
  };
  for (const Case& c : cases) {
    At(2000, 3, c.day, c.hour, c.minute, c.second);
    Tick();
    Row row = RowOf(c.task);
    SCOPED_TRACE(std::string(c.task) + " on the " + std::to_string(c.day) + " at " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute) + ":" + std::to_string(c.second));
    EXPECT_EQ(row.cells[2], c.left);
    EXPECT_EQ(row.colour, c.colour);
  }
  // What the list shows is what it holds: the running task's name in green.
  At(2000, 3, 5, 9, 30);
  Tick();
  QImage shown = Grab(List().m_hWnd).convertToFormat(QImage::Format_RGB32);
  // Counts exact matches in the left third, where the names are. Smoothed letter edges do not
  // match, so the test asks only for more than ten pixels.
  int green = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width() / 3; ++x) green += PixelAt(shown, x, y) == kRunning;
  EXPECT_GT(green, 10);
}

TEST_F(TaskList, EveryTaskOfEveryDayInDayOrderWithItsDueDateAndAHiddenSortKey) {
  // Added out of order on purpose, so that the order of insertion cannot pass for day order.
  AddTask("20000312", "0800", "0900", "Next week");
  AddTask("20000305", "1400", "1500", "Sunday afternoon");
  AddTask("19991231", "2300", "2330", "Last year");
  AddTask("20000305", "0900", "1000", "Sunday morning");
  AddTask("20000101", "0000", "0100", "New year");
  Open();
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Last year", "New year", "Sunday morning", "Sunday afternoon", "Next week"}));
  Row row = RowOf("Sunday morning");
  // The key is the day followed by the start, 20000305 and 0900, so comparing keys as text gives
  // order by day and then by time.
  EXPECT_EQ(row.cells, (std::vector<std::string>{"Sunday morning", "Due:March 05, 2000", "Right about, Now!",
                                                 "200003050900"}));
  EXPECT_EQ(RowOf("Last year").cells[1], "Due:December 31, 1999");
  EXPECT_EQ(RowOf("New year").cells[1], "Due:January 01, 2000");
  // Each row carries its task's AutoIden.
  std::vector<std::vector<std::string>> rows = ListCells();
  // The lookup goes by name, which works because each name here occurs once.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(std::to_string(ItemDataOf(List(), long(i))),
              Value("SELECT AutoIden FROM [Tasks] WHERE TaskName = '" + rows[i][0] + "'"));
  // The sort column is not shown.
  List().SetProp240("SORT");
  // Begins at -1 so that a failed property read does not look like a width of zero.
  float width = -1;
  List().GetProperty(74, VT_R4, &width);
  EXPECT_EQ(width, 0.0f);
}

TEST_F(TaskList, TheShownDaysFirstTaskComesToTheTopOfTheList) {
  // These 28 rows take indexes 0 to 27, so Sunday's two tasks land on 28 and 29 and Monday's on
  // 30. The April rows added below give the list enough rows after them to scroll that far.
  for (int i = 1; i <= 28; ++i) AddTask("199902" + std::string(i < 10 ? "0" : "") + std::to_string(i), "0800", "0900", "Old");
  AddTask("20000306", "0800", "0900", "Monday");
  AddTask("20000305", "0900", "1000", "Sunday morning");
  AddTask("20000305", "1400", "1500", "Sunday afternoon");
  for (int i = 10; i < 30; ++i) AddTask("200004" + std::to_string(i), "0800", "0900", "Later");
  Open();
  EXPECT_EQ(List().GetProp36(), 28);
  long top = List().GetProp36();
  List().SetProp30(top);
  EXPECT_EQ(Split((LPCTSTR)List().GetProp32())[0], "Sunday morning");
  Calendar().SetProp24("20000306");
  PumpFor(20);
  EXPECT_EQ(List().GetProp36(), 30);
}

TEST_F(TaskList, TheTimerRefreshesTheTextsKeepingTheSelectionAndTheTopRow) {
  // Starts run from 1000 to 1029 on one day, so a task's number is also its row index.
  for (int i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Task %02d", i);
    AddTask("20000306", std::to_string(1000 + i), "2300", name);
  }
  At(2000, 3, 5, 23, 0);
  Open();
  EXPECT_EQ(RowOf("Task 00").cells[2], "There are  11 Hrs(s) remaining");
  // Selects row 5 and puts row 3 at the top; a refresh that rebuilt the list without restoring
  // them would lose both.
  List().SetProp78(5);
  List().SetProp36(3);
  At(2000, 3, 5, 23, 0, 10);  // 10 seconds on: nothing to see yet
  Tick();
  // 10:59:50 is left, and the odd seconds are cut off, not rounded up.
  EXPECT_EQ(RowOf("Task 00").cells[2], "There are  10 Hrs(s) 59 Min(s) remaining");
  EXPECT_EQ(List().GetProp78(), 5);
  EXPECT_EQ(List().GetProp36(), 3);
  At(2000, 3, 6, 10, 15);
  Tick();
  EXPECT_EQ(RowOf("Task 00").cells[2], "Right about, Now!");
  // Task 20 starts at 10:20, five minutes after the new clock time.
  EXPECT_EQ(RowOf("Task 20").cells[2], "There are  5 Min(s) remaining");
  // The timer is the page's, for the whole run.
  EXPECT_TRUE(::KillTimer(View()->m_hWnd, VuskCntlPlnrView::REFRESH_TIMER));
  ::SetTimer(View()->m_hWnd, VuskCntlPlnrView::REFRESH_TIMER, VuskCntlPlnrView::REFRESH_MS, nullptr);
}

TEST_F(TaskList, WhileADialogOfThePageIsUpOrTheTasksAreClosedTheListStaysAsItIs) {
  AddTask("20000305", "1000", "1100", "Ten");
  Open();
  ASSERT_EQ(RowOf("Ten").cells[2], "There are  30 Min(s) remaining");
  // The video-clip dialog of the page: the timer changes nothing while it is up.
  std::string during;
  // Lives outside the steps because the second script is made inside the first one's step and must
  // outlast it. It stays null until then, hence the null test in the wait below.
  std::unique_ptr<Script> clip;
  Script message("Hang on a sec...", Steps().Do([&](HWND dlg) {
    Click(Item(dlg, IDOK));
    clip.reset(new Script("", Steps().Do([&](HWND box) {
      // At 10:30 the task is running, so an unchanged "30 Min(s)" shows that the refresh was held
      // back. The Tick after the box has closed catches up.
      At(2000, 3, 5, 10, 30);
      Tick();
      during = RowOf("Ten").cells[2];
      CloseBox(box);
    })));
  }));
  MouseClick(View()->m_PlnrToolBar.m_hWnd, ButtonPoint(9));
  PumpUntil([&] { return clip && clip->done; }, 5000);
  ASSERT_TRUE(clip && clip->done);
  EXPECT_EQ(during, "There are  30 Min(s) remaining");
  Tick();
  EXPECT_EQ(RowOf("Ten").cells[2], "Right about, Now!");

  // A restore closes the tasks for a moment: the refresh waits.
  At(2000, 3, 5, 11, 0);
  // By 11:00 the task has ended, but with the recordset closed the row keeps its previous text
  // until the set is open again and the next Tick comes.
  PageDoc()->m_PlnrRcrdSet.Close();
  Tick();
  EXPECT_EQ(RowOf("Ten").cells[2], "Right about, Now!");
  PageDoc()->m_PlnrRcrdSet.Open();
  Tick();
  EXPECT_EQ(RowOf("Ten").cells[2], "Old news");
}

TEST_F(TaskList, ADoubleClickOpensTheTasksDayAndWithoutASelectionNothing) {
  AddTask("20000305", "0900", "1000", "Today");
  AddTask("20000320", "0800", "0900", "The twentieth");
  AddTask("20000320", "1000", "1100", "Later that day");
  AddTask("20000402", "1200", "1300", "April");
  Open();
  ASSERT_EQ(Names(), (std::vector<std::string>{"Today", "The twentieth", "Later that day", "April"}));
  DoubleClickRow(3);
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000402");
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"April"});
  EXPECT_EQ(BannerText(View()->m_DateBanner), "April 2, 2000");
  EXPECT_EQ(List().GetProp78(), 3) << "the row stays selected";
  DoubleClickRow(1);
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000320");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"The twentieth", "Later that day"}));

  // The event without a selected row changes nothing.
  List().SetProp78(-1);
  EXPECT_TRUE(AfxFireControlEvent(List().m_hWnd, DISPID_DBLCLICK, nullptr, 0));
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000320");
  // Nor does a row whose task has gone meanwhile.
  List().SetProp78(0);
  // No Tick follows, so the row is still listed and selected while its task no longer exists.
  Exec("DELETE FROM [Tasks] WHERE TaskName = 'Today'");
  EXPECT_TRUE(AfxFireControlEvent(List().m_hWnd, DISPID_DBLCLICK, nullptr, 0));
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000320");
}

TEST_F(TaskList, BadTextsShowAsTheyReadAndNeverAsAnotherRow) {
  // Overwrites the first four letters in place, so the name keeps its 10000 characters.
  std::string longName(10000, 'x');
  longName.replace(0, 4, "Long");
  AddTask("20000305", "9", "1100", "Short start");
  AddTask("20000305", "ab", "cd", "Letters");
  AddTask("20000305", "2599", "2600", "Past midnight");
  AddTask("20000305", "1100", "0900", "Ends first");
  AddTask("20000230", "0900", "1000", "Thirtieth of February");
  AddTask("2000305", "0900", "1000", "Seven digits");
  AddTask("20000306", "0900", "1000", longName);
  AddTask("20000306", "1000", "1100", "Tab\there\r\nand a break");
  AddTask("20000306", "1100", "1200", "");
  Open();
  EXPECT_EQ(ListCells().size(), 9u);
  // A tab or line break left in a name would split its row into extra cells or rows, which the two
  // counts would show.
  for (const auto& cells : ListCells()) EXPECT_EQ(cells.size(), 4u) << cells[0].substr(0, 20);
  // "9" reads as 09:00, "ab" as midnight: both have started.
  EXPECT_EQ(RowOf("Short start").cells[2], "Right about, Now!");
  EXPECT_EQ(RowOf("Letters").cells[2], "Old news");
  EXPECT_EQ(RowOf("Past midnight").cells[2], "Old news") << "25:99 is no time";
  EXPECT_EQ(RowOf("Past midnight").colour, kOver);
  // The start is judged before the end: 11:00 is still 90 minutes off, so the end at 09:00,
  // already past, does not make the task old.
  EXPECT_EQ(RowOf("Ends first").cells[2], "There are  1 Hrs(s) 30 Min(s) remaining");
  Row feb30 = RowOf("Thirtieth of February");
  // The due text is put together from the digits without asking whether the day exists. A date of
  // seven digits gives no due text at all.
  EXPECT_EQ(feb30.cells[1], "Due:February 30, 2000");
  EXPECT_EQ(feb30.cells[2], "Old news");
  EXPECT_EQ(feb30.colour, kOver);
  Row seven = RowOf("Seven digits");
  EXPECT_EQ(seven.cells[1], "Due:");
  EXPECT_EQ(seven.cells[2], "Old news");
  EXPECT_EQ(RowOf(longName).cells[1], "Due:March 06, 2000");
  // Tab, carriage return and line feed each become one space, hence the two spaces before "and".
  EXPECT_EQ(RowOf("Tab here  and a break").cells[1], "Due:March 06, 2000");
  EXPECT_EQ(RowOf("").cells[2], "There are 1 Day(s) 1 Hrs(s) 30 Min(s) remaining");

  // The day planner shows the shown day's ones as they read.
  std::vector<PlnrItem> items = Items();
  // The four tasks dated 20000305. "Letters" comes first because its unreadable start counts as
  // midnight.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "Letters");
  EXPECT_EQ(items[0].start, "20000305 000000");
  Calendar().SetProp24("20000306");
  PumpFor(20);
  // Unlike the list, the day planner keeps the tab and the line break as stored.
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{longName, "Tab\there\r\nand a break", ""}));
  // No date of the calendar is "20000230": the day of February 30 is never shown.
  Calendar().SetProp24("20000230");
  EXPECT_EQ(std::string(Calendar().GetProp24()), "20000306");
}
