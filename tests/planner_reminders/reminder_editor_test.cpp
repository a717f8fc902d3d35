// The reminder editor on the task the recordset stands on: what it shows for a task with and
// without a reminder, what OK writes and announces, Cancel, the file browser, a missing
// document, and sound paths that do not exist or are very long.
#include <afxdlgs.h>

#include <QMessageBox>

#include "planner/dialogs/RmndDilg.h"
#include "planner/res/resource.h"
#include "tests/planner_reminders/reminders_fixture.h"

using namespace rmndtest;

namespace {

const char kEditor[] = "Reminder";

// The hook is a plain function and cannot capture the fixture, so its answer lives at file scope;
// SetUp empties it and each test therefore starts with a browse that is cancelled.
CString g_browsed;  // what the file dialog answers; empty for Cancel
// Stands in for the modal file dialog, which nobody could answer here. FALSE leaves path
// untouched, as Cancel does; TRUE hands back g_browsed without looking whether the file exists.
BOOL AnswerFileDialog(CFileDialog*, CString& path) {
  if (g_browsed.IsEmpty()) return FALSE;
  path = g_browsed;
  return TRUE;
}

struct Shown {
  std::string preview, sound, text;
  SYSTEMTIME day{}, time{};
};

class ReminderEditor : public RemindersTest {
 protected:
  void SetUp() override {
    RemindersTest::SetUp();
    g_browsed.Empty();
    AfxSetFileDialogHook(AnswerFileDialog);
    RegisterLoggingClass("RmndListener");
    listener = ::CreateWindowExA(0, "RmndListener", "listener", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    // Cleared after the window exists, so the messages of its creation are not in the log a test
    // counts.
    MessageLog::Get().Clear();
  }
  void TearDown() override {
    AfxSetFileDialogHook(nullptr);
    if (::IsWindow(listener)) ::DestroyWindow(listener);
    RemindersTest::TearDown();
  }
  // Opens the editor on the task of that name; steps run once it shows, then the last clicks.
  int Open(const char* task, std::vector<Script::Step> steps, Shown* shown = nullptr, bool docu = true) {
    CString filter;
    filter.Format("TaskName = '%s'", task);
    // The dialog works on the current record, so the find must come before DoModal. The name goes
    // between quotes as it is, so it must hold no apostrophe. A miss is reported without leaving,
    // because a gtest ASSERT cannot be used in a function that returns int.
    EXPECT_TRUE(Doc()->m_PlnrRcrdSet.FindFirst(filter)) << task;
    // Played(10) and Played(11) are asked after the dialog closes; forgetting both here keeps an
    // earlier play from counting.
    Forget(10);
    Forget(11);
    std::vector<Script::Step> all;
    // Goes in ahead of the test's own steps, so Shown holds what the dialog opened with and not
    // what a step typed.
    all.push_back([shown](HWND h) {
      if (!shown) return;
      shown->preview = Text(Item(h, IDC_RMND_TASK_PREV));
      shown->sound = Text(Item(h, IDC_RMND_SOUND));
      shown->text = Text(Item(h, IDC_RMND_TEXT));
      ::SendMessageA(Item(h, IDC_RMND_DAY), DTM_GETSYSTEMTIME, 0, (LPARAM)&shown->day);
      ::SendMessageA(Item(h, IDC_RMND_TIME), DTM_GETSYSTEMTIME, 0, (LPARAM)&shown->time);
    });
    for (auto& s : steps) all.push_back(s);
    Script script(kEditor, all);
    RmndDilg dlg;
    if (docu) dlg.RmndDilgPassDocu(Doc());
    int r = dlg.DoModal();
    PumpFor(30);  // the posted announcement arrives
    return r;
  }
  // The message takes a whole SYSTEMTIME, so both pickers need a valid date even when just the
  // time matters; the seconds stay zero.
  static void SetPicker(HWND picker, int y, int mo, int d, int h, int mi) {
    SYSTEMTIME st{};
    st.wYear = (WORD)y;
    st.wMonth = (WORD)mo;
    st.wDay = (WORD)d;
    st.wHour = (WORD)h;
    st.wMinute = (WORD)mi;
    ::SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
  }
  // Registering the same text gives the same number anywhere in the session, so this is the id the
  // program uses for that name.
  int Announced() { return MessageLog::Get().Count(listener, ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE")); }

  HWND listener = nullptr;
};

}  // namespace

TEST_F(ReminderEditor, ATaskWithoutAReminderOffersPromptsAndItsOwnDayAndStart) {
  Add(Task{20000305, "0915", "1030", "Dentist"});
  Shown s;
  bool focusOnSound = false;
  int r = Open("Dentist",
               Steps().Do([&](HWND h) { focusOnSound = ::GetFocus() == Item(h, IDC_RMND_SOUND); }).Click(IDOK), &s);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(s.preview, "Dentist");
  EXPECT_EQ(s.sound, "Enter or browse to find sound file");
  EXPECT_EQ(s.text, "Enter reminder text here");
  EXPECT_EQ(s.day.wYear, 2000);
  EXPECT_EQ(s.day.wMonth, 3);
  EXPECT_EQ(s.day.wDay, 5);
  EXPECT_EQ(s.time.wHour, 9);
  EXPECT_EQ(s.time.wMinute, 15);
  EXPECT_TRUE(focusOnSound);
  // OK at once stores the prompts, the start time with seconds, and the task's day
  std::vector<std::string> row = TaskRow("Dentist");
  // TaskRow's order puts the reminder flag at 4, its day at 5, time at 6, text at 7 and sound at
  // 8.
  EXPECT_EQ(row[4], "1");
  EXPECT_EQ(row[5], "20000305");
  EXPECT_EQ(row[6], "091500");
  EXPECT_EQ(row[7], "Enter reminder text here");
  EXPECT_EQ(row[8], "Enter or browse to find sound file");
  EXPECT_TRUE(Played(11));
  EXPECT_TRUE(Played(10));
  EXPECT_EQ(Announced(), 1) << "the change is announced to the program's windows";
}

TEST_F(ReminderEditor, ATaskWithAReminderShowsItsStoredDay) {
  // The reminder's day and time, the 10th at 10:15, differ from the task's 5th at 09:15, so the
  // checks tell which pair was shown.
  Add(Task{20000305, "0915", "1030", "Dentist", 1, 20000310, "101500", "Bring the card", "/sounds/bell.wav"});
  Shown s;
  EXPECT_EQ(Open("Dentist", Steps().Click(IDCANCEL), &s), IDCANCEL);
  EXPECT_EQ(s.sound, "/sounds/bell.wav");
  EXPECT_EQ(s.text, "Bring the card");
  EXPECT_EQ(s.day.wYear, 2000);
  EXPECT_EQ(s.day.wMonth, 3);
  EXPECT_EQ(s.day.wDay, 10);
  EXPECT_EQ(s.time.wHour, 10);
  EXPECT_EQ(s.time.wMinute, 15);
  // Cancel writes and announces nothing
  EXPECT_EQ(TaskRow("Dentist")[5], "20000310");
  EXPECT_TRUE(Played(10));
  EXPECT_EQ(Announced(), 0);
}

TEST_F(ReminderEditor, TheChosenDayAndTimeAreStoredWithSeconds) {
  Add(Task{20000101, "1400", "1500", "Call Mum"});
  int r = Open("Call Mum", Steps()
                               .Do([](HWND h) {
                                 SetPicker(Item(h, IDC_RMND_DAY), 2000, 3, 5, 0, 0);
                                 // The time picker gets another date, 1 January; the stored
                                 // 20000305 shows that the day comes from the day picker alone.
                                 SetPicker(Item(h, IDC_RMND_TIME), 2000, 1, 1, 9, 5);
                                 ::SetWindowTextA(Item(h, IDC_RMND_TEXT), "Ring her");
                               })
                               .Click(IDOK));
  EXPECT_EQ(r, IDOK);
  std::vector<std::string> row = TaskRow("Call Mum");
  EXPECT_EQ(row[5], "20000305");
  EXPECT_EQ(row[6], "090500");
  EXPECT_EQ(row[7], "Ring her");
  EXPECT_EQ(row[0], "20000101") << "the task's own day is not the reminder's";
}

TEST_F(ReminderEditor, BrowsePutsTheChosenFileInAndCancelLeavesItAlone) {
  Add(Task{20000305, "0900", "1000", "Dentist"});
  std::string afterCancel, afterChoice;
  int r = Open("Dentist", Steps()
                              .Do([](HWND h) { ::SetWindowTextA(Item(h, IDC_RMND_SOUND), "mine.wav"); })
                              .Click(IDC_RMND_BROWSE)  // cancelled
                              .Do([&](HWND h) {
                                afterCancel = Text(Item(h, IDC_RMND_SOUND));
                                // Changes the hook's answer between the two clicks: the first
                                // browse found it empty and was cancelled.
                                g_browsed = "/home/someone/Sounds/No Such Bell.wav";
                              })
                              .Click(IDC_RMND_BROWSE)
                              .Do([&](HWND h) { afterChoice = Text(Item(h, IDC_RMND_SOUND)); })
                              .Click(IDOK));
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(afterCancel, "mine.wav");
  EXPECT_EQ(afterChoice, "/home/someone/Sounds/No Such Bell.wav");
  EXPECT_EQ(TaskRow("Dentist")[8], "/home/someone/Sounds/No Such Bell.wav") << "a file that does not exist is kept as typed";
}

TEST_F(ReminderEditor, AVeryLongSoundPathIsStoredWhole) {
  Add(Task{20000305, "0900", "1000", "Dentist"});
  // One slash and 9999 letters make 10000 characters, so a limit in the text box or the column
  // would show in the size.
  const std::string path = "/" + std::string(9999, 'a');
  int r = Open("Dentist", Steps()
                              .Do([&](HWND h) { ::SetWindowTextA(Item(h, IDC_RMND_SOUND), path.c_str()); })
                              .Click(IDOK));
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(TaskRow("Dentist")[8].size(), 10000u);
}

TEST_F(ReminderEditor, WithoutTheDocumentItOnlySaysSo) {
  Add(Task{20000305, "0900", "1000", "Dentist"});
  std::string caption, text;
  // the platform's message box, answered as it comes
  QTimer answer;
  // DoModal does not return until the box is closed, so the answer has to come from a timer that
  // the box's own event loop keeps firing.
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible()) {
        text = mb->text().toStdString();
        caption = mb->windowTitle().toStdString();
        mb->accept();
      }
  });
  answer.start();
  RmndDilg dlg;
  // -1 is the result of a dialog that could not be shown, distinct from IDOK and IDCANCEL, so no
  // Script is needed.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "You must call RmndDilgPassDocu(CPlovDoc *Docu) \nbefore calling DoModal()");
  EXPECT_EQ(TaskRow("Dentist")[4], "0");
  EXPECT_EQ(Announced(), 0);
}
