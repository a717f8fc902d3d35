#pragma once
// The calendar page in the real frame over a test installation with the placeholder pictures,
// the clock stopped on a chosen day, and the journal entries and tasks a test writes.
#include <afxwin.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/crt/crt_time.h"
#include "planner/views/TCaldView.h"
#include "tests/support/planner_fixture.h"
#include "tests/support/planner_frame_fixture.h"
#include "tests/support/box_answerer.h"

namespace caldtest {

using namespace plovtest;

class CaldTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
    for (int n : {104, 592}) Sound("Audio/CHAR%4.4d.Wav", n);
    crt::set_time(crt::local_moment(2000, 3, 5, 9, 30));
  }
  void TearDown() override {
    frame_.Close();
    crt::set_time_from_system();
    PlannerTest::TearDown();
  }
  void Open(int width = 1024, int height = 768) {
    frame_.Open(ID_FRAME_CALD, [this] { return static_cast<CView*>(View()); }, width, height);
  }
  CPlovDoc* Doc() { return frame_.Doc(); }
  // The calendar view the user sees: the one in the outer splitter's column 1. (Its twin in
  // column 2 has no width; it is updated last, so it is the active view and the document's.)
  TCaldView* View() { return static_cast<TCaldView*>(frame_.Frame()->m_wndSplitCols.GetPane(0, 1)); }
  bool CalendarActive() { return Active() && Active()->IsKindOf(RUNTIME_CLASS(TCaldView)); }
  CView* Active() { return frame_.Frame()->GetActiveView(); }

  void AddTask(long startDate, const std::string& name) {
    Exec("INSERT INTO [Tasks] ([StartDate], [TaskName], [StartTime], [EndTime]) VALUES (" + std::to_string(startDate) +
         ", '" + name + "', '0900', '1000')");
  }
  void AddEntry(int day, int month, int year, const std::string& preview) {
    Exec("INSERT INTO [Journal] ([DayIndex], [MonthIndex], [Year], [Entry Preview], [Size], [Posi]) VALUES (" +
         std::to_string(day) + ", " + std::to_string(month) + ", " + std::to_string(year) + ", '" + preview + "', 0, 0)");
  }

  // The month list's rows (tab-separated texts) and their item data, in order.
  std::vector<std::string> Rows() {
    CfpList& list = View()->m_MonthList;
    std::vector<std::string> rows;
    for (long i = 0; i < list.GetProp77(); ++i) {
      list.SetProp30(i);
      rows.push_back((LPCTSTR)list.GetProp32());
    }
    return rows;
  }
  // A day cell's text and colour, read from the calendar control.
  std::string CellText(int day) {
    CfpCalendar& c = View()->m_Calendar;
    c.SetProp42(6);
    c.SetProp43(short(day));
    CString s;
    c.GetProperty(83, VT_BSTR, &s);
    return (LPCTSTR)s;
  }
  long CellColor(int day) {
    CfpCalendar& c = View()->m_Calendar;
    c.SetProp42(6);
    c.SetProp43(short(day));
    long v = 0;
    c.GetProperty(40, VT_I4, &v);
    return v;
  }
  // A double click on a day of the shown month (Sunday first, six week rows below the title
  // and the day names).
  void Choose(int day) {
    CfpCalendar& c = View()->m_Calendar;
    int year = c.GetProp30(), month = c.GetProp28();
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = 1;
    t.tm_hour = 12;
    std::mktime(&t);
    int cell = t.tm_wday + day - 1;
    CRect rc;
    c.GetClientRect(&rc);
    const int top = 48;
    POINT p{(cell % 7) * rc.Width() / 7 + rc.Width() / 14, top + (cell / 7) * (rc.Height() - top) / 6 + (rc.Height() - top) / 12};
    MouseDoubleClick(c.m_hWnd, p);
    PumpFor(60);
  }

  PlannerFrame frame_;
};

}  // namespace caldtest
