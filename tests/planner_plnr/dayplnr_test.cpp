// The day planner and [Tasks] kept in step as the user works in the planner itself: creating,
// moving, resizing, retyping and deleting items, its pop-up menu, the limit on a task's text,
// the delete confirmation, and the page's task commands without a selected task.
#include <afxwin.h>

#include <QClipboard>
#include <QGuiApplication>

#include "tests/planner_plnr/plnr_fixture.h"
#include "tests/support/box_answerer.h"

using namespace plnrtest;

namespace {

const char kJust[] = "Just checking";
const char kHang[] = "Hang on a sec...";
const char kLimit[] = "Task descriptions are limited 250 characters";

enum Button { kDelete = 3, kEdit = 4 };

class DayPlanner : public PlnrTest {
 protected:
  // The task rows: StartDate, TaskIden, StartTime, EndTime, TaskName.
  std::vector<std::vector<std::string>> Tasks() {
    return Rows("SELECT StartDate, TaskIden, StartTime, EndTime, TaskName FROM [Tasks] ORDER BY AutoIden");
  }
  std::vector<std::string> ListNames() {
    std::vector<std::string> out;
    for (const auto& row : ListCells()) out.push_back(row[0]);
    return out;
  }
  // Selects the item by a click on it.
  void ClickItem(int hour, int minute) { PlannerClick(TimePoint(hour, minute)); }
};

}  // namespace

TEST_F(DayPlanner, ANewItemIsOneTaskThatFollowsItsText) {
  Open();
  ScrollPlannerTo(8);
  Forget(599);
  PlannerDoubleClick(TimePoint(10, 0));
  // Created: a task of the shown day without a text yet.
  std::vector<PlnrItem> items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Tasks(), (std::vector<std::vector<std::string>>{
                         {"20000305", std::to_string(items[0].id), "1000", "1030", "NULL"}}));
  EXPECT_TRUE(Played(599));
  // Typed and ended with Enter.
  PlannerType("Buy milk");
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], "Buy milk");
  EXPECT_EQ(ListNames(), std::vector<std::string>{"Buy milk"});
  // Quotes and the like are texts like any other.
  ClickItem(10, 0);
  PlannerKey(Qt::Key_End);
  PlannerType(" 'with' 100% _care_");
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], "Buy milk 'with' 100% _care_");
  // An edit abandoned with Escape (event 17 with its flag) saves nothing.
  PlannerKey(Qt::Key_F2);
  PlannerType("gone");
  PlannerKey(Qt::Key_Escape);
  EXPECT_EQ(Tasks()[0][4], "Buy milk 'with' 100% _care_");
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"Buy milk 'with' 100% _care_"});
  // Emptied: the name is stored as null.
  PlannerKey(Qt::Key_F2);  // the whole text selected
  PlannerKey(Qt::Key_Backspace, "\b");
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], "NULL");
  EXPECT_EQ(TaskCount(), 1);
}

TEST_F(DayPlanner, AnItemMovedOrResizedKeepsItsOneTask) {
  Open();
  ScrollPlannerTo(8);
  PlannerDoubleClick(TimePoint(10, 0));
  PlannerType("Dentist");
  PlannerKey(Qt::Key_Return);
  // Moved an hour later.
  PlannerDrag(TimePoint(10, 0), TimePoint(11, 0));
  EXPECT_EQ(ItemNamed("Dentist").start, "20000305 110000");
  ASSERT_EQ(Tasks().size(), 1u) << "stored once";
  EXPECT_EQ(Tasks()[0][2], "1100");
  EXPECT_EQ(Tasks()[0][3], "1130");
  // Its end dragged half an hour on.
  PlannerDrag(EndEdgePoint(11, 30), EndEdgePoint(12, 0));
  ASSERT_EQ(Tasks().size(), 1u);
  EXPECT_EQ(Tasks()[0][2], "1100");
  EXPECT_EQ(Tasks()[0][3], "1200");
  EXPECT_EQ(Tasks()[0][4], "Dentist");
  // A reload finds it by the id it is given again.
  Calendar().SetProp24("20000306");
  PumpFor(20);
  EXPECT_TRUE(Items().empty());
  Calendar().SetProp24("20000305");
  PumpFor(20);
  PlnrItem again = ItemNamed("Dentist");
  EXPECT_EQ(Tasks()[0][1], std::to_string(again.id));
  ScrollPlannerTo(8);
  PlannerDrag(TimePoint(11, 0), TimePoint(9, 0));
  ASSERT_EQ(Tasks().size(), 1u);
  EXPECT_EQ(Tasks()[0][2], "0900");
}

TEST_F(DayPlanner, AnItemUntilMidnightIsStoredAsTheDaysEndAndReloadedAsStored) {
  Open();
  ScrollPlannerTo(20);
  PlannerDoubleClick(TimePoint(23, 0));
  PlannerType("Late show");
  PlannerKey(Qt::Key_Return);
  ASSERT_EQ(Tasks().size(), 1u);
  EXPECT_EQ(Tasks()[0][2], "2300");
  EXPECT_EQ(Tasks()[0][3], "2330");
  PlannerDrag(EndEdgePoint(23, 30), EndEdgePoint(24, 0));
  EXPECT_EQ(Tasks()[0][2], "2300");
  EXPECT_EQ(Tasks()[0][3], "235930");
  Calendar().SetProp24("20000304");
  PumpFor(20);
  Calendar().SetProp24("20000305");
  PumpFor(20);
  PlnrItem item = ItemNamed("Late show");
  EXPECT_EQ(item.start, "20000305 230000");
  EXPECT_EQ(item.end, "20000305 235930");
  At(2000, 3, 5, 23, 58);
  Tick();
  EXPECT_EQ(ListCells()[0][2], "Right about, Now!");
}

TEST_F(DayPlanner, DeletingAsksFirstAndNahKeepsItemAndTask) {
  AddTask("20000305", "0900", "1000", "Keep me");
  AddTask("20000305", "1100", "1200", "Lose me");
  Open();
  ScrollPlannerTo(8);
  // The Delete key: "&Nah" keeps both, the planner told so.
  ClickItem(9, 0);
  {
    Script nah(kJust, Steps().Click(IDCANCEL));
    PlannerKey(Qt::Key_Delete);
    EXPECT_TRUE(nah.done);
  }
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"Keep me", "Lose me"}));
  EXPECT_EQ(TaskCount(), 2);
  // "&Sure" removes both.
  ClickItem(11, 0);
  Forget(597);
  {
    Script sure(kJust, Steps().Click(IDOK));
    PlannerKey(Qt::Key_Delete);
    EXPECT_TRUE(sure.done);
  }
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"Keep me"});
  EXPECT_EQ(Rows("SELECT TaskName FROM [Tasks]"), std::vector<std::vector<std::string>>{{"Keep me"}});
  EXPECT_EQ(ListNames(), std::vector<std::string>{"Keep me"});
  EXPECT_TRUE(Played(597));
  // The toolbar's Delete on the last task of the table: an empty table, list and planner.
  ClickItem(9, 0);
  {
    Script sure(kJust, Steps().Click(IDOK));
    ClickButton(kDelete);
    EXPECT_TRUE(sure.done);
  }
  EXPECT_EQ(TaskCount(), 0);
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(ListCells().empty());
}

TEST_F(DayPlanner, WithNoTaskSelectedTheToolbarAsksForOneAndNothingIsSaved) {
  AddTask("20000305", "0900", "1000", "Sunday");
  AddTask("20000306", "0900", "1000", "Monday");
  Open();
  ScrollPlannerTo(8);
  // Every task of the day gone, then the last of the table on the next day.
  ClickItem(9, 0);
  {
    Script sure(kJust, Steps().Click(IDOK));
    PlannerKey(Qt::Key_Delete);
  }
  Calendar().SetProp24("20000306");
  PumpFor(20);
  ScrollPlannerTo(8);
  ClickItem(9, 0);
  {
    Script sure(kJust, Steps().Click(IDOK));
    ClickButton(kDelete);
  }
  ASSERT_EQ(TaskCount(), 0);
  // Another day: an empty planner, and nothing to save or act on.
  Calendar().SetProp24("20000307");
  PumpFor(20);
  EXPECT_TRUE(Items().empty());
  BoxAnswerer boxes;
  ClickButton(kDelete);
  ClickButton(kEdit);
  PumpUntil([&] { return boxes.boxes.size() >= 2; }, 3000);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].caption, "Try again");
  EXPECT_EQ(boxes.boxes[0].text, "Please select a task to delete");
  EXPECT_EQ(boxes.boxes[1].caption, "Try again");
  EXPECT_EQ(boxes.boxes[1].text, "Please select a task to edit");
  Calendar().SetProp24("20000305");
  PumpFor(20);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(TaskCount(), 0);
}

TEST_F(DayPlanner, ThePopUpMenuOffersOnlyNewTaskWithoutASelection) {
  AddTask("20000305", "0900", "1000", "Dentist");
  Open();
  ScrollPlannerTo(8);
  // On a free slot: only "&New Task", which creates an item there.
  MenuSeen free;
  {
    MenuAnswer answer(&free, "&New Task");
    PlannerClick(TimePoint(14, 0), Qt::RightButton);
  }
  ASSERT_TRUE(free.shown);
  EXPECT_EQ(free.texts, (std::vector<std::string>{"&New Task", "&Delete Task", "&Set Reminder"}));
  EXPECT_EQ(free.enabled, (std::vector<bool>{true, false, false}));
  PlannerType("Meeting");
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Rows("SELECT StartTime, TaskName FROM [Tasks] ORDER BY AutoIden"),
            (std::vector<std::vector<std::string>>{{"0900", "Dentist"}, {"1400", "Meeting"}}));
  // No choice: nothing is created.
  MenuSeen none;
  {
    MenuAnswer answer(&none, "");
    PlannerClick(TimePoint(16, 0), Qt::RightButton);
  }
  EXPECT_TRUE(none.shown);
  EXPECT_EQ(Items().size(), 2u);
  // On an item: it is selected and every command is offered.
  MenuSeen onItem;
  {
    MenuAnswer answer(&onItem, "&Delete Task");
    Script sure(kJust, Steps().Click(IDOK));
    PlannerClick(TimePoint(9, 0), Qt::RightButton);
    EXPECT_TRUE(sure.done);
  }
  EXPECT_EQ(onItem.enabled, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(ItemTexts(), std::vector<std::string>{"Meeting"});
  EXPECT_EQ(Rows("SELECT TaskName FROM [Tasks]"), std::vector<std::vector<std::string>>{{"Meeting"}});
}

TEST_F(DayPlanner, ATextOverTheLimitIsRefusedWithTheMessageAlsoWhenAPasteReplacesASelection) {
  AddTask("20000305", "0900", "1000", std::string(248, 'a'));
  Open();
  ScrollPlannerTo(8);
  ClickItem(9, 0);
  // Typed on a selected item: added to its end, up to 250 characters.
  std::string said;
  Script limit(kHang, Steps().Do([&](HWND dlg) { said = Text(Item(dlg, IDC_MSG_TEXT)); }).Click(IDOK));
  PlannerType("bcd");
  PumpUntil([&] { return limit.done; }, 3000);
  EXPECT_EQ(said, kLimit);
  EXPECT_EQ(ItemTexts()[0], std::string(248, 'a') + "bc");
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], std::string(248, 'a') + "bc");

  // A paste over the whole text counts what it leaves: 250 letters of two bytes pass.
  auto pasteOverAll = [&](const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    PlannerKey(Qt::Key_F2);  // the whole text selected
    MenuSeen edit;
    MenuAnswer answer(&edit, "&Paste");
    PlannerClick(TimePoint(9, 0), Qt::RightButton);
    EXPECT_EQ(edit.texts, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste", "Select &All"}));
  };
  pasteOverAll(QString(250, QChar(0xE9)));
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], QString(250, QChar(0xE9)).toStdString());
  // 251 are refused, the message says so, and the text is as it was.
  said.clear();
  Script again(kHang, Steps().Do([&](HWND dlg) { said = Text(Item(dlg, IDC_MSG_TEXT)); }).Click(IDOK));
  pasteOverAll(QString(251, QLatin1Char('z')));
  PumpUntil([&] { return again.done; }, 3000);
  EXPECT_EQ(said, kLimit);
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], QString(250, QChar(0xE9)).toStdString());
  // A paste of 10,000 characters into an empty text is refused whole.
  PlannerKey(Qt::Key_F2);
  PlannerKey(Qt::Key_Delete);
  QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('q')));
  Script huge(kHang, Steps().Click(IDOK));
  Planner().SendMessage(WM_PASTE);
  PumpUntil([&] { return huge.done; }, 3000);
  EXPECT_TRUE(huge.done);
  // A line break pasted is kept.
  QGuiApplication::clipboard()->setText("two\r\nlines");
  Planner().SendMessage(WM_PASTE);
  PlannerKey(Qt::Key_Return);
  EXPECT_EQ(Tasks()[0][4], "two\nlines");
}

TEST_F(DayPlanner, AnItemWhoseTaskIsGoneSaysSoWhenSelected) {
  AddTask("20000305", "0900", "1000", "Ghost");
  Open();
  ScrollPlannerTo(8);
  Exec("DELETE FROM [Tasks]");
  BoxAnswerer boxes;
  ClickItem(9, 0);
  PumpUntil([&] { return !boxes.boxes.empty(); }, 3000);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Should be");
  EXPECT_EQ(boxes.boxes[0].text, "Task not in DBas");
}

TEST(TimeDigits, TheFourCharactersAfterTheDayAndShortTextsWithoutAnException) {
  struct Case {
    const char* text;
    const char* digits;
  } cases[] = {{"20000305 093000", "0930"}, {"20000305 000000", "0000"}, {"20000305 23", "23"},
               {"20000305 ", ""},           {"abc", ""},                 {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(std::string(VuskCntlPlnrView::TimeDigitsFromText(c.text)), c.digits) << c.text;
  EXPECT_EQ(std::string(VuskCntlPlnrView::TimeDigitsFromText(nullptr)), "");
}
