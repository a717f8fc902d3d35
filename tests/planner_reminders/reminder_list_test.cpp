// The reminder list run for real, offscreen: the month's marks, the chosen day's items tied to
// their tasks, new and changed items saved, Revert, the reminder button following the
// selection, and the editor opened from it.
#include <QImage>

#include <set>

#include "planner/controls/CDPlanIt.h"
#include "planner/res/resource.h"
#include "planner/views/RmndListDilg.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "tests/planner_reminders/reminders_fixture.h"

using namespace rmndtest;

namespace {

const char kList[] = "Reminders";
const char kEditor[] = "Reminder";

struct PlanItem {
  short id;
  std::string text, start, end;
};

// Run shows a modal list and the helpers reach into it through dlg_, so List() and everything
// built on it may be called from inside a step and nowhere else.
class ReminderList : public RemindersTest {
 protected:
  // Shows the list on a day; the steps run once it is up, and it closes after them.
  int Run(const char* day, std::vector<Script::Step> steps) {
    RmndListDilg dlg;
    dlg_ = &dlg;
    dlg.RmndListDilgPassDocu(Doc());
    std::vector<Script::Step> all;
    // The day is set as the first step because the calendar is a live control once the dialog is
    // up; the test's steps then find that day loaded.
    all.push_back([this, day](HWND) { dlg_->m_Cald.SetProp24(day); });
    for (auto& s : steps) all.push_back(s);
    all.push_back([](HWND h) { ::EndDialog(h, IDCANCEL); });
    Script script(kList, all);
    int r = dlg.DoModal();
    // Steps left over would mean a test's checks were skipped silently; this makes it fail
    // instead.
    EXPECT_TRUE(script.done) << "steps left when the list closed";
    dlg_ = nullptr;
    return r;
  }
  RmndListDilg& List() { return *dlg_; }
  // The day planner's items in the order of their start.
  std::vector<PlanItem> Items() {
    std::vector<PlanItem> out;
    CDPlanIt& p = List().m_Plnr;
    // Walks the items by id: -1 asks for the first, each id found asks for the one after it, and 0
    // ends the walk, so no item can have id 0.
    for (short id = p.Method159(-1, "000000", 3, 0, 0, 0); id; id = p.Method159(id, "000000", 3, 0, 0, 0)) {
      // Makes the item current, since the property reads below carry no id. Items() thus moves the
      // planner's current item, and a caller that goes on to change one must set it again.
      p.SetProp113(id);
      // Each text is copied into a std::string before the temporary it points into goes away at
      // the end of the statement.
      out.push_back({id, (LPCTSTR)p.GetProp109(), (LPCTSTR)VuskCntlPlnrView::TimeDigitsFromText(p.GetProp120()),
                     (LPCTSTR)VuskCntlPlnrView::TimeDigitsFromText(p.GetProp121())});
    }
    return out;
  }
  bool SaveOn() { return ::IsWindowEnabled(List().m_Save.m_hWnd) && ::IsWindowEnabled(List().m_Revert.m_hWnd); }
  // Not the opposite of SaveOn: with one button on and the other off both answer false, so a test
  // asks for the state it expects.
  bool SaveOff() { return !::IsWindowEnabled(List().m_Save.m_hWnd) && !::IsWindowEnabled(List().m_Revert.m_hWnd); }
  bool ReminderOn() { return ::IsWindowEnabled(List().m_Rmnd.m_hWnd) != FALSE; }
  // A free slot of the planner, double-clicked: the planner makes an item there.
  void NewItemAt(double fraction) {
    RECT rc;
    HWND p = List().m_Plnr.m_hWnd;
    ::GetClientRect(p, &rc);
    // The height is scaled by the fraction, so 0.5 in a planner 400 high clicks at 200; the slot
    // there must be free.
    MouseDoubleClick(p, POINT{rc.right / 2, (LONG)(rc.bottom * fraction)});
  }
  // A click on the first item the planner shows (its cream face), or on a free slot at the
  // bottom of the planner: the planner selects, or selects nothing, and says so.
  void ClickItem() {
    HWND p = List().m_Plnr.m_hWnd;
    QImage shot = Grab(p);
    // Scans from the top down in the middle half of the width, so the first hit belongs to the
    // topmost item, the earliest of the day. The mask drops the alpha byte before the colours are
    // compared.
    for (int y = 0; y < shot.height(); y += 2)
      for (int x = shot.width() / 4; x < shot.width() * 3 / 4; x += 2)
        if ((shot.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 251, 222) & 0xFFFFFF)) {
          MouseClick(p, POINT{x, y});
          return;
        }
    ADD_FAILURE() << "no item to click";
  }
  void ClickFreeSlot() {
    RECT rc;
    HWND p = List().m_Plnr.m_hWnd;
    ::GetClientRect(p, &rc);
    // Multiplied before dividing, since 19 / 20 alone is 0 in whole numbers; a height of 400 gives
    // 380.
    MouseClick(p, POINT{rc.right / 2, rc.bottom * 19 / 20});
  }

 private:
  RmndListDilg* dlg_ = nullptr;
};

}  // namespace

TEST_F(ReminderList, EveryDayOfTheMonthWithATaskIsMarked) {
  // First, middle and last days of a month, with 1 March beside 29 February, so a mark that leaks
  // into the neighbouring month would be seen.
  for (long d : {20000101L, 20000115L, 20000131L, 20000229L, 20000301L, 19990228L, 19000228L})
    Add(Task{d, "0900", "1000", "x"});
  std::set<int> january, february, march, feb1999, feb1900;
  auto marked = [&](std::set<int>* out, int days) {
    // The step runs long after marked has returned, so out and days are captured by value; a
    // reference to them would dangle.
    return [this, out, days](HWND) {
      // Asks for 31 days in each month, so a mark on a day February lacks is found too and fails
      // the check against days.
      for (short d = 1; d <= 31; ++d)
        if (CellHasPicture(List().m_Cald, d)) out->insert(d);
      EXPECT_LE(*out->rbegin(), days);
    };
  };
  Run("20000110", {marked(&january, 31),
                   [this](HWND) { List().m_Cald.SetProp24("20000201"); }, marked(&february, 29),
                   [this](HWND) { List().m_Cald.SetProp24("20000302"); }, marked(&march, 31),
                   [this](HWND) { List().m_Cald.SetProp24("19990210"); }, marked(&feb1999, 28),
                   [this](HWND) { List().m_Cald.SetProp24("19000210"); }, marked(&feb1900, 28)});
  EXPECT_EQ(january, (std::set<int>{1, 15, 31}));
  EXPECT_EQ(february, (std::set<int>{29})) << "29 February of a leap year";
  EXPECT_EQ(march, (std::set<int>{1}));
  EXPECT_EQ(feb1999, (std::set<int>{28}));
  EXPECT_EQ(feb1900, (std::set<int>{28})) << "1900 has no 29 February to look at";
}

TEST_F(ReminderList, TheDayShowsItsOwnTasksTiedToThemByTheirItems) {
  Add(Task{20000305, "0900", "1030", "Dentist"});
  Add(Task{20000305, "1400", "1500", "Call Mum"});
  Add(Task{20000306, "0800", "0830", "Bus"});
  std::vector<PlanItem> fifth, sixth, empty;
  Run("20000305", {[&](HWND) { fifth = Items(); },
                   [this](HWND) { List().m_Cald.SetProp24("20000306"); },
                   [&](HWND) {
                     sixth = Items();
                     EXPECT_TRUE(SaveOff());
                     // with no task at all, the next day shows an empty planner too
                     Exec("DELETE FROM [Tasks]");
                     // The delete went straight to the database, so the document's recordset still
                     // holds the old rows until it is queried again; the day is changed after that
                     // to load from the fresh set.
                     List().m_pDocu->m_PlnrRcrdSet.Requery();
                     List().m_Cald.SetProp24("20000305");
                   },
                   [&](HWND) { empty = Items(); }});
  ASSERT_EQ(fifth.size(), 2u);
  EXPECT_EQ(fifth[0].text, "Dentist");
  EXPECT_EQ(fifth[0].start, "0900");
  EXPECT_EQ(fifth[0].end, "1030");
  EXPECT_EQ(fifth[1].text, "Call Mum");
  ASSERT_EQ(sixth.size(), 1u) << "no other day's items stay";
  EXPECT_EQ(sixth[0].text, "Bus");
  EXPECT_TRUE(empty.empty());
}

TEST_F(ReminderList, TheLoadWritesTheItemIdsIntoTheTasks) {
  Add(Task{20000305, "0900", "1030", "Dentist"});
  Add(Task{20000305, "1400", "1500", "Call Mum"});
  std::vector<PlanItem> items;
  Run("20000305", {[&](HWND) { items = Items(); }});
  ASSERT_EQ(items.size(), 2u);
  // Add writes 0 as the TaskIden, column 9 here, and an item's id is not 0, so a match proves the
  // load wrote it.
  for (const PlanItem& it : items) EXPECT_EQ(TaskRow(it.text)[9], std::to_string(it.id)) << it.text;
}

TEST_F(ReminderList, SavingANewItemMakesItsTask) {
  std::vector<PlanItem> before;
  // Each flag starts at the value the test does not want, so a step that never ran fails the test.
  bool saveAfterCreate = false, reminderBeforeSave = true, reminderAfterSave = false, saveAfterSave = true;
  Run("20000305", {
                      [&](HWND) { NewItemAt(0.5); },
                      [&](HWND) {
                        saveAfterCreate = SaveOn();
                        TypeText(List().m_Plnr.m_hWnd, "Dentist");
                      },
                      [&](HWND) { KeyClick(List().m_Plnr.m_hWnd, Qt::Key_Return); },
                      [&](HWND) {
                        // the times, as dragging the item would leave them
                        short id = List().m_Plnr.GetProp112();
                        ASSERT_NE(id, 0);
                        List().m_Plnr.SetProp113(id);
                        PutText(List().m_Plnr, 120, "0900");
                        PutText(List().m_Plnr, 121, "1030");
                        // Read before Save: the item already has its text and times, and the
                        // missing task alone keeps the button off.
                        reminderBeforeSave = ReminderOn();
                        Click(List().m_Save.m_hWnd);
                      },
                      [&](HWND) {
                        saveAfterSave = !SaveOff();
                        reminderAfterSave = ReminderOn();
                      },
                  });
  EXPECT_TRUE(saveAfterCreate) << "a new item enables Save and Revert";
  EXPECT_FALSE(reminderBeforeSave) << "an item without a task has no reminder to set";
  EXPECT_FALSE(saveAfterSave);
  EXPECT_TRUE(reminderAfterSave);
  std::vector<std::string> row = TaskRow("Dentist");
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row[0], "20000305");
  EXPECT_EQ(row[1], "0900");
  EXPECT_EQ(row[2], "1030");
  EXPECT_EQ(row[4], "0");
  EXPECT_EQ(row[5], "20000305");
  EXPECT_EQ(row[6], "000000");
  EXPECT_EQ(row[7], "None");
  EXPECT_EQ(row[8], "None");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Tasks]"), "1");
}

TEST_F(ReminderList, SavingAgainChangesTheTaskAndKeepsItsReminder) {
  // Each reminder column holds a value of its own, with the day before the task's as its day, so a
  // save that rewrote them with defaults would show.
  Add(Task{20000305, "0900", "1030", "Dentist", 1, 20000304, "183000", "Bring the card", "/sounds/bell.wav"});
  Run("20000305", {[&](HWND) {
                     CDPlanIt& p = List().m_Plnr;
                     short id = Items().at(0).id;
                     p.SetProp113(id);
                     PutText(p, 121, "0000");  // on to midnight
                     PutText(p, 109, "Dentist again");
                     p.SetProp113(id);
                     List().SaveAllItems();
                   }});
  // Found under the new name, with the count below still at 1, the row was changed in place and
  // not added beside the old one.
  std::vector<std::string> row = TaskRow("Dentist again");
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row[2], "235930") << "a midnight end as the planner page stores it";
  EXPECT_EQ(row[4], "1");
  EXPECT_EQ(row[5], "20000304");
  EXPECT_EQ(row[6], "183000");
  EXPECT_EQ(row[7], "Bring the card");
  EXPECT_EQ(row[8], "/sounds/bell.wav");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Tasks]"), "1");
}

TEST_F(ReminderList, RevertShowsTheDayAsStored) {
  Add(Task{20000305, "0900", "1030", "Dentist"});
  std::vector<PlanItem> after;
  bool saveBefore = false;
  Run("20000305", {[&](HWND) { NewItemAt(0.8); },
                   [&](HWND) {
                     // Proves there was an unsaved item to drop; without it the test would pass if
                     // the double click had made nothing.
                     saveBefore = SaveOn();
                     Click(List().m_Revert.m_hWnd);
                   },
                   [&](HWND) {
                     after = Items();
                     EXPECT_TRUE(SaveOff());
                   }});
  EXPECT_TRUE(saveBefore);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].text, "Dentist");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Tasks]"), "1") << "nothing was saved";
}

TEST_F(ReminderList, TheReminderButtonFollowsTheSelection) {
  Add(Task{20000305, "0900", "1030", "Dentist"});
  bool atOpen = true, onTask = false, onNothing = true, onNew = true;
  Run("20000305", {[&](HWND) {
                     atOpen = ReminderOn();
                     ClickItem();
                   },
                   [&](HWND) {
                     // The button is read in the step after each click, once the planner has told
                     // the list of its new selection.
                     onTask = ReminderOn();
                     ClickFreeSlot();
                   },
                   [&](HWND) {
                     onNothing = ReminderOn();
                     NewItemAt(0.9);  // an item without a task yet
                   },
                   [&](HWND) { onNew = ReminderOn(); }});
  EXPECT_FALSE(atOpen);
  EXPECT_TRUE(onTask);
  EXPECT_FALSE(onNothing);
  EXPECT_FALSE(onNew);
}

TEST_F(ReminderList, ReminderOpensTheEditorOnTheSelectedTask) {
  // Comes first in the table, so an editor that opened on the first record would show this name.
  Add(Task{20000301, "0700", "0800", "Other day"});
  Add(Task{20000305, "0915", "1030", "Dentist"});
  Add(Task{20000305, "1400", "1500", "Call Mum"});
  std::string preview;
  SYSTEMTIME day{}, time{};
  // Made before the list runs, because the editor opens while the list's own script is still under
  // way.
  Script editor(kEditor, Steps()
                             .Do([&](HWND h) {
                               preview = Text(Item(h, IDC_RMND_TASK_PREV));
                               ::SendMessageA(Item(h, IDC_RMND_DAY), DTM_GETSYSTEMTIME, 0, (LPARAM)&day);
                               ::SendMessageA(Item(h, IDC_RMND_TIME), DTM_GETSYSTEMTIME, 0, (LPARAM)&time);
                             })
                             .Click(IDOK));
  Run("20000305", {[&](HWND) { ClickItem(); },  // the first item shown, "Dentist"
                   [&](HWND) {
                     ASSERT_TRUE(ReminderOn());
                     // saving moves the recordset over every task of the day, "Call Mum" last
                     List().SaveAllItems();
                     ASSERT_TRUE(ReminderOn());
                     Click(List().m_Rmnd.m_hWnd);
                   }});
  EXPECT_TRUE(editor.done);
  EXPECT_EQ(preview, "Dentist") << "the editor is on the selected task";
  EXPECT_EQ(day.wYear, 2000) << "the task's own day, not today";
  EXPECT_EQ(day.wMonth, 3);
  EXPECT_EQ(day.wDay, 5);
  EXPECT_EQ(time.wHour, 9);
  EXPECT_EQ(time.wMinute, 15);
  std::vector<std::string> row = TaskRow("Dentist");
  EXPECT_EQ(row[4], "1");
  EXPECT_EQ(row[5], "20000305");
  EXPECT_EQ(row[6], "091500");
  EXPECT_EQ(TaskRow("Call Mum")[4], "0") << "only the selected task";
}
