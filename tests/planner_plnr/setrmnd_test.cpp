// The set-reminder dialog over the task on which the tasks recordset stands: the task's own day
// and start, the proposed time, the stored reminder, what OK writes and announces (and Cancel
// does not); and the planner page's reminder command around it.
#include <afxcmn.h>
#include <afxwin.h>

#include "planner/dialogs/SetRmndDilg.h"
#include "tests/planner_plnr/plnr_fixture.h"
#include "tests/support/box_answerer.h"

using namespace plnrtest;

namespace {

// The dialog tests put rows in the Tasks table, let Run place the document's recordset on one of
// them, and drive the modal dialog with a script of steps. Results are read back three ways: from
// the controls while the dialog is up, from the table afterwards, and from a Listener window that
// counts announcements. A script must exist before its dialog opens, because the opening call
// returns only once the dialog has closed. The page test runs the same dialog through the planner
// page's button and menu command, and also checks the item's picture.
const char kCaption[] = "Set Reminder";

// A top-level window of the test's own that counts the announcements it receives.
class Listener {
 public:
  // The log is shared, so it is cleared here to start the count at zero. A second Listener created
  // later would wipe the first one's count as well.
  Listener() {
    RegisterLoggingClass("RmndListener");
    hwnd_ = ::CreateWindowExA(0, "RmndListener", "listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    MessageLog::Get().Clear();
  }
  ~Listener() { ::DestroyWindow(hwnd_); }
  // Pumps messages for 20 ms first, so that an announcement still in the queue is counted. The
  // count runs from construction and is not reset by reading: a silent step leaves it as it was.
  int Heard() {
    PumpFor(20);
    return MessageLog::Get().Count(hwnd_, ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE"));
  }

 private:
  HWND hwnd_;
};

class SetReminder : public PlannerTest {
 protected:
  // MFC needs control containment switched on before a dialog or window can host ActiveX controls.
  void SetUp() override {
    PlannerTest::SetUp();
    AfxEnableControlContainer();
  }
  // The fixture owns the document and deletes it before the base class takes down what lies
  // beneath it.
  void TearDown() override {
    delete doc_;
    doc_ = nullptr;
    PlannerTest::TearDown();
  }
  // Created on first use through the runtime class, then shared by each Run of the same test.
  CPlovDoc* Doc() {
    if (!doc_) doc_ = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    return doc_;
  }
  // Both arguments go into the SQL as they stand, so the caller quotes text values. The highest
  // AutoIden is taken as the new row's, which holds while numbers grow and nobody else inserts.
  long AddTask(const std::string& columns, const std::string& values) {
    Exec("INSERT INTO [Tasks] (" + columns + ") VALUES (" + values + ")");
    return std::stol(Value("SELECT MAX(AutoIden) FROM [Tasks]"));
  }
  // What the dialog shows.
  struct Shown {
    // planEnabled starts as true so that a Read that never ran fails the check that the plan
    // fields are disabled.
    bool checked = false, reminderEnabled = false, planEnabled = true;
    SYSTEMTIME planDay{}, planTime{}, day{}, time{};
  };
  static Shown Read(HWND dlg) {
    Shown s;
    s.checked = ::SendMessageA(Item(dlg, IDC_SETRMND_REMIND), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // True only if both reminder fields are enabled, whereas planEnabled below is true if either
    // plan field is. A false planEnabled therefore proves both plan fields disabled.
    s.reminderEnabled = ::IsWindowEnabled(Item(dlg, IDC_SETRMND_DATE)) && ::IsWindowEnabled(Item(dlg, IDC_SETRMND_TIME));
    s.planEnabled = ::IsWindowEnabled(Item(dlg, IDC_SETRMND_PLAN_DATE)) || ::IsWindowEnabled(Item(dlg, IDC_SETRMND_PLAN_TIME));
    ::SendMessageA(Item(dlg, IDC_SETRMND_PLAN_DATE), DTM_GETSYSTEMTIME, 0, (LPARAM)&s.planDay);
    ::SendMessageA(Item(dlg, IDC_SETRMND_PLAN_TIME), DTM_GETSYSTEMTIME, 0, (LPARAM)&s.planTime);
    ::SendMessageA(Item(dlg, IDC_SETRMND_DATE), DTM_GETSYSTEMTIME, 0, (LPARAM)&s.day);
    ::SendMessageA(Item(dlg, IDC_SETRMND_TIME), DTM_GETSYSTEMTIME, 0, (LPARAM)&s.time);
    return s;
  }
  static std::string Hm(const SYSTEMTIME& t) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.wHour, t.wMinute);
    return buf;
  }
  static std::string Ymd(const SYSTEMTIME& t) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
    return buf;
  }
  // Shows the dialog on the task, runs the steps in it; returns DoModal's result.
  int Run(long task, std::vector<Script::Step> steps) {
    CString filter;
    filter.Format("AutoIden = %ld", task);
    Doc()->m_PlnrRcrdSet.Requery();
    EXPECT_TRUE(Doc()->m_PlnrRcrdSet.FindFirst(filter));
    SetRmndDilg dlg;
    dlg.SetRmndDilgPassDocu(nullptr, Doc(), 1);
    Script script(kCaption, std::move(steps));
    int r = dlg.DoModal();
    EXPECT_TRUE(script.done) << "the dialog did not show or closed early";
    return r;
  }
  // Takes the first row without a check, so the task must exist.
  std::vector<std::string> Reminder(long task) {
    return Rows("SELECT Reminder, RmndDate, ReminderTime FROM [Tasks] WHERE AutoIden = " + std::to_string(task))[0];
  }

 private:
  CPlovDoc* doc_ = nullptr;
};

}  // namespace

TEST_F(SetReminder, WithoutAReminderItProposesHalfAnHourAheadOnTheTasksDay) {
  // In these cases a start on the hour or half hour moves back 30 minutes (0930 gives 09:00),
  // while 1015 is proposed unchanged. Midnight stays at 00:00 instead of slipping into the day
  // before, and an empty or impossible start also gives 00:00.
  struct Case {
    const char* start;
    const char* proposed;
  } cases[] = {{"0900", "08:30"}, {"0930", "09:00"}, {"1015", "10:15"}, {"0000", "00:00"}, {"0030", "00:00"},
               {"", "00:00"},     {"2599", "00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    long task = AddTask("StartDate, StartTime, TaskName", std::string("20000305, '") + c.start + "', 'x'");
    Shown shown;
    Run(task, Steps().Do([&](HWND dlg) { shown = Read(dlg); }).Click(IDCANCEL));
    EXPECT_FALSE(shown.checked);
    EXPECT_FALSE(shown.reminderEnabled);
    EXPECT_FALSE(shown.planEnabled) << "the task's day and start are only shown";
    EXPECT_EQ(Ymd(shown.planDay), "20000305");
    EXPECT_EQ(Ymd(shown.day), "20000305");
    EXPECT_EQ(Hm(shown.time), c.proposed);
  }
}

TEST_F(SetReminder, OkStoresTheChosenDayAndTimeAndAnnouncesItCancelNeither) {
  long task = AddTask("StartDate, StartTime, TaskName", "20000306, '1000', 'Dentist'");
  Listener listener;
  // Clears both numbers so that Played can answer only for the run that follows.
  Forget(10);
  Forget(11);
  // Ticked, then 5 March 2000 at 9:05.
  int r = Run(task, Steps()
                        .Click(IDC_SETRMND_REMIND)
                        .Do([](HWND dlg) {
                          EXPECT_TRUE(Read(dlg).reminderEnabled);
                          SYSTEMTIME day{}, time{};
                          day.wYear = 2000, day.wMonth = 3, day.wDay = 5;
                          // The control takes a whole SYSTEMTIME and refuses an invalid date, so
                          // the time needs a real day with it. That day is not stored.
                          time.wYear = 2000, time.wMonth = 1, time.wDay = 1, time.wHour = 9, time.wMinute = 5;
                          ::SendMessageA(Item(dlg, IDC_SETRMND_DATE), DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&day);
                          ::SendMessageA(Item(dlg, IDC_SETRMND_TIME), DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&time);
                        })
                        .Click(IDOK));
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(Reminder(task), (std::vector<std::string>{"1", "20000305", "0905"}));
  EXPECT_EQ(listener.Heard(), 1);
  EXPECT_TRUE(Played(11));
  EXPECT_TRUE(Played(10));

  // Opened again: the stored reminder, ticked and enabled.
  Shown shown;
  Forget(10);
  r = Run(task, Steps().Do([&](HWND dlg) { shown = Read(dlg); }).Click(IDCANCEL));
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_TRUE(shown.checked);
  EXPECT_TRUE(shown.reminderEnabled);
  EXPECT_EQ(Ymd(shown.day), "20000305");
  EXPECT_EQ(Hm(shown.time), "09:05");
  EXPECT_EQ(listener.Heard(), 1) << "Cancel announces nothing";
  EXPECT_FALSE(Played(10)) << "Cancel closes silently";

  // OK with nothing changed announces again.
  Run(task, Steps().Click(IDOK));
  EXPECT_EQ(listener.Heard(), 2);
  EXPECT_EQ(Reminder(task), (std::vector<std::string>{"1", "20000305", "0905"}));

  // Cleared: off, the day and time kept; shown again, the proposal.
  Run(task, Steps().Click(IDC_SETRMND_REMIND).Do([](HWND dlg) { EXPECT_FALSE(Read(dlg).reminderEnabled); }).Click(IDOK));
  EXPECT_EQ(Reminder(task), (std::vector<std::string>{"0", "20000305", "0905"}));
  EXPECT_EQ(listener.Heard(), 3);
  Run(task, Steps().Do([&](HWND dlg) { shown = Read(dlg); }).Click(IDCANCEL));
  EXPECT_FALSE(shown.checked);
  EXPECT_FALSE(shown.reminderEnabled);
  // The kept 09:05 on 5 March is ignored once the reminder is off: the 10:00 start on 6 March
  // gives 09:30 on that day.
  EXPECT_EQ(Hm(shown.time), "09:30");
  EXPECT_EQ(Ymd(shown.day), "20000306");
}

TEST_F(SetReminder, StoredTimesOfSixDigitsReadRightAndADayThatIsNoneGivesWayToTheTasks) {
  // The seconds of '074500' are dropped, giving 07:45. The second task's day, 30 February, does
  // not exist, so only the day falls back to the task's own; its stored 07:00 still counts.
  long six = AddTask("StartDate, StartTime, Reminder, RmndDate, ReminderTime",
                     "20000305, '0900', 1, 20000304, '074500'");
  long bad = AddTask("StartDate, StartTime, Reminder, RmndDate, ReminderTime",
                     "20000305, '0900', 1, 20000230, '0700'");
  Shown shown;
  Run(six, Steps().Do([&](HWND dlg) { shown = Read(dlg); }).Click(IDCANCEL));
  EXPECT_EQ(Hm(shown.time), "07:45");
  EXPECT_EQ(Ymd(shown.day), "20000304");
  Run(bad, Steps().Do([&](HWND dlg) { shown = Read(dlg); }).Click(IDCANCEL));
  EXPECT_EQ(Ymd(shown.day), "20000305");
  EXPECT_EQ(Hm(shown.time), "07:00");
}

TEST_F(SetReminder, TheDialogIsGrayBlueBehindItsTextsAndButtons) {
  long task = AddTask("StartDate, StartTime", "20000305, '0900'");
  QImage shot;
  Run(task, Steps().Do([&](HWND dlg) { shot = Grab(dlg).convertToFormat(QImage::Format_RGB32); }).Click(IDCANCEL));
  // A null image has height 0, which would put the sampled pixel at row -3.
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(PixelAt(shot, 3, shot.height() - 3), RGB(144, 152, 160));
}

// The page's command: the selected item's task, its reminder picture after OK.
class PageReminder : public PlnrTest {};

TEST_F(PageReminder, TheSelectedTasksReminderAndItsPictureOnTheItem) {
  AddTask("20000305", "0900", "1000", "Dentist");
  Open();
  ScrollPlannerTo(8);
  PlannerClick(TimePoint(9, 0));
  for (int n : {598, 596}) Forget(n);
  Listener listener;
  // Stays -1 if the script step never runs, so the check for 1 cannot pass by accident.
  int modal = -1;
  Script dlg(kCaption, Steps().Do([&](HWND) { modal = g_bPlnrModal; }).Click(IDC_SETRMND_REMIND).Click(IDOK));
  ClickButton(4);
  EXPECT_TRUE(dlg.done);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(g_bPlnrModal, 0);
  EXPECT_TRUE(Played(598) || Played(596)) << "a line of the reminder category";
  EXPECT_EQ(Rows("SELECT Reminder, RmndDate, ReminderTime FROM [Tasks]"),
            (std::vector<std::vector<std::string>>{{"1", "20000305", "0830"}}));
  EXPECT_EQ(listener.Heard(), 1);
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_TRUE(Items()[0].picture);
  // The menu's items do the same; switched off, the picture goes.
  PlannerClick(TimePoint(9, 0));
  Script off(kCaption, Steps().Click(IDC_SETRMND_REMIND).Click(IDOK));
  Frame()->SendMessage(WM_COMMAND, ID_PLNR_EDIT_REMINDER);
  PumpFor(20);
  EXPECT_TRUE(off.done);
  EXPECT_EQ(Value("SELECT Reminder FROM [Tasks]"), "0");
  EXPECT_FALSE(Items()[0].picture);
}
