#pragma once
// The reminder list and editor over a test installation: the starter database with the tasks
// a test puts in, the document over it, and typed dispatch calls on the list's controls.
#include <afxdisp.h>
#include <afxocx.h>

#include <string>
#include <vector>

#include "planner/data/PlovDoc.h"
#include "tests/support/planner_fixture.h"

namespace rmndtest {

using namespace plovtest;

struct Task {
  long startDate;
  const char* start;
  const char* end;
  const char* name;
  long reminder = 0;
  long rmndDate = 0;
  const char* rmndTime = "";
  const char* rmndText = "";
  const char* rmndSound = "";
};

class RemindersTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    AfxEnableControlContainer();  // as the planner does at its start
    Exec("DELETE FROM [Tasks]");
  }
  void TearDown() override {
    delete doc_;
    doc_ = nullptr;
    PlannerTest::TearDown();
  }
  CPlovDoc* Doc() {
    if (!doc_) doc_ = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    return doc_;
  }
  static std::string Q(const char* s) {
    std::string out = "'";
    for (const char* p = s; *p; ++p) out += *p == '\'' ? std::string("''") : std::string(1, *p);
    return out + "'";
  }
  void Add(const Task& t) {
    Exec("INSERT INTO [Tasks] (StartDate, TaskIden, StartTime, EndTime, TaskName, Reminder, RmndDate, "
         "ReminderTime, ReminderText, ReminderSound) VALUES (" +
         std::to_string(t.startDate) + ", 0, " + Q(t.start) + ", " + Q(t.end) + ", " + Q(t.name) + ", " +
         std::to_string(t.reminder) + ", " + std::to_string(t.rmndDate) + ", " + Q(t.rmndTime) + ", " +
         Q(t.rmndText) + ", " + Q(t.rmndSound) + ")");
  }
  // The columns of the task by its name, as text.
  std::vector<std::string> TaskRow(const std::string& name) {
    auto rows = Rows(
        "SELECT StartDate, StartTime, EndTime, TaskName, Reminder, RmndDate, ReminderTime, ReminderText, "
        "ReminderSound, TaskIden FROM [Tasks] WHERE TaskName = " +
        Q(name.c_str()));
    return rows.empty() ? std::vector<std::string>() : rows[0];
  }

  // Dispatch calls the wrappers do not have.
  static void PutText(CWnd& w, DISPID id, const char* v) {
    static const BYTE parms[] = VTS_BSTR;
    w.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, v);
  }
  static bool CellHasPicture(CWnd& cald, short day) {
    static const BYTE parms[] = VTS_I4;
    cald.InvokeHelper(42, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, 6L);
    static const BYTE dayParms[] = VTS_I2;
    cald.InvokeHelper(43, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, dayParms, day);
    LPDISPATCH p = nullptr;
    cald.InvokeHelper(56, DISPATCH_PROPERTYGET, VT_DISPATCH, &p, nullptr);
    bool has = p != nullptr;
    if (p) p->Release();
    return has;
  }

 private:
  CPlovDoc* doc_ = nullptr;
};

}  // namespace rmndtest
