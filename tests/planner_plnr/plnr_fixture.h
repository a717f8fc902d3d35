#pragma once
// The planner page inside the real main frame (tests/support/frame_page.h), its clock stopped at
// a moment of the test's choosing (9:30 on Sunday, 5 March 2000, unless the test says), over the
// tasks the test puts into [Tasks]. The page's refresh timer is fired by the test, never waited
// for.
#include <string>
#include <utility>
#include <vector>

#include "planner/views/VuskCntlPlnrView.h"
#include "platform/crt/crt_time.h"
#include "tests/support/frame_page.h"

namespace plnrtest {

using namespace plovtest;

// One row of [Tasks] as the tests write it; null columns are left out.
struct Task {
  std::vector<std::pair<std::string, std::string>> columns;
};

// An item of the day planner as the control holds it.
struct PlnrItem {
  short id;
  std::string text;
  std::string start, end;  // "yyyymmdd HHMMSS"
  bool picture;
};

class PlnrTest : public FramePageTest {
 protected:
  void SetUp() override {
    FramePageTest::SetUp();
    Voices({591, 594, 595, 596, 597, 598, 599, 578, 579, 580});
    crt::set_time(crt::local_moment(2000, 3, 5, 9, 30));
    g_bPlnrModal = 0;
  }
  void TearDown() override {
    FramePageTest::TearDown();
    crt::set_time_from_system();
  }

  // Makes the frame and switches to the planner, whose client area is then width x height.
  void Open(int width = 1024, int height = 768) {
    OpenPage(ID_FRAME_PLNR, [this] { return (CWnd*)View(); }, width, height);
  }
  VuskCntlPlnrView* View() { return PageDoc()->m_pPlnrView; }
  CfpList& List() { return View()->m_TaskList; }
  CDPlanIt& Planner() { return View()->m_PlnrDayPlnr; }
  CfpCalendar& Calendar() { return View()->m_PlnrCald; }

  static void At(int year, int month, int day, int hour, int minute, int second = 0) {
    crt::set_time(crt::local_moment(year, month, day, hour, minute, second));
  }

  // Adds a task of that day (yyyymmdd) and time; returns its AutoIden.
  long AddTask(const std::string& day, const std::string& start, const std::string& end, const std::string& name,
               std::vector<std::pair<std::string, std::string>> more = {}) {
    std::vector<std::pair<std::string, std::string>> cols = {
        {"StartDate", day}, {"StartTime", start}, {"EndTime", end}, {"TaskName", name}};
    for (auto& c : more) cols.push_back(c);
    return Insert("Tasks", cols);
  }
  int TaskCount() { return std::stoi(Value("SELECT COUNT(*) FROM [Tasks]")); }

  // The task list's rows, each split into its four cells.
  std::vector<std::vector<std::string>> ListCells() {
    std::vector<std::vector<std::string>> out;
    for (const std::string& row : RowsOf(List())) out.push_back(Split(row));
    return out;
  }
  // The colour of a row's TASK cell.
  COLORREF RowColour(long row) {
    long current = List().GetProp30();
    List().SetProp30(row);
    List().SetProp29(0);
    long colour = 0;
    List().GetProperty(4, VT_I4, &colour);
    List().SetProp30(current);
    return COLORREF(colour);
  }
  // Fires the page's refresh timer as the window system does.
  void Tick() {
    View()->SendMessage(WM_TIMER, VuskCntlPlnrView::REFRESH_TIMER);
    PumpFor(10);
  }

  // The items of a day planner (or a banner), in order of their start.
  static std::vector<PlnrItem> ItemsOf(CDPlanIt& planner) {
    std::vector<PlnrItem> out;
    for (short id = planner.Method159(-1, "000000", 3, 0, 0, 0); id != 0; id = planner.Method159(id, "000000", 3, 0, 0, 0)) {
      planner.SetProp113(id);
      LPDISPATCH picture = nullptr;
      planner.InvokeHelper(53, DISPATCH_PROPERTYGET, VT_DISPATCH, &picture, (const BYTE*)VTS_NONE);
      out.push_back({id, (LPCTSTR)planner.GetProp109(), (LPCTSTR)planner.GetProp120(), (LPCTSTR)planner.GetProp121(),
                     picture != nullptr});
      if (picture) picture->Release();
      if (out.size() > 1000) break;
    }
    return out;
  }
  std::vector<PlnrItem> Items() { return ItemsOf(Planner()); }
  std::vector<std::string> ItemTexts() {
    std::vector<std::string> out;
    for (const PlnrItem& i : Items()) out.push_back(i.text);
    return out;
  }
  // The one text a date banner shows.
  static std::string BannerText(CDPlanIt& banner) {
    std::vector<PlnrItem> items = ItemsOf(banner);
    return items.size() == 1 ? items[0].text : "<" + std::to_string(items.size()) + " items>";
  }

  // The colour the calendar gives a day of its month.
  COLORREF DayColour(int day) {
    Calendar().SetProp42(6);
    Calendar().SetProp43(short(day));
    long colour = 0;
    Calendar().GetProperty(40, VT_I4, &colour);
    return COLORREF(colour);
  }

  // A toolbar button's middle, in the toolbar's client coordinates (buttons 1..9).
  static POINT ButtonPoint(int button) {
    static const int kX[9] = {0, 52, 114, 166, 218, 270, 322, 374, 436};
    return POINT{kX[button - 1] + 26, 2 + 27};
  }
  void ClickButton(int button) {
    MouseClick(View()->m_PlnrToolBar.m_hWnd, ButtonPoint(button));
    PumpFor(30);
  }
  bool ButtonEnabled(int button) {
    CfpBtn& bar = View()->m_PlnrToolBar;
    bar.SetProp67(short(button));
    BOOL enabled = FALSE;
    bar.GetProperty(DISPID_ENABLED, VT_BOOL, &enabled);
    bar.SetProp67(0);
    return enabled != FALSE;
  }
  void ClickTab(CfpBtn& tab) {
    CRect rc;
    tab.GetClientRect(&rc);
    MouseClick(tab.m_hWnd, POINT{rc.Width() / 2, rc.Height() / 2});
    PumpFor(30);
  }
  POINT RowPoint(long row) { return rows_.Point(List(), row); }
  void DoubleClickRow(long row) {
    MouseDoubleClick(List().m_hWnd, RowPoint(row));
    PumpFor(30);
  }

  static std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
      if (c == '\t')
        out.emplace_back();
      else
        out.back() += c;
    }
    return out;
  }

 private:
  ListGeometry rows_;
};

}  // namespace plnrtest
