#pragma once
// The planner page inside the real main frame (tests/support/planner_frame_fixture.h) over a
// test installation with the placeholder media, its clock stopped at a moment of the test's
// choosing (9:30 on Sunday, 5 March 2000, unless the test says), over the tasks the test puts
// into [Tasks]. The page's refresh timer is fired by the test, never waited for.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QScrollBar>

#include "planner/views/VuskCntlPlnrView.h"
#include "platform/crt/crt_time.h"
#include "win_qt.h"
#include "tests/support/planner_fixture.h"
#include "tests/support/planner_frame_fixture.h"

namespace plnrtest {

using namespace plovtest;

// One row of [Tasks] as the tests write it; null columns are left out.
struct Task {
  std::vector<std::pair<std::string, std::string>> columns;
};

// A list control's rows as the list holds them (the tab-separated texts), in order, and a row's
// item data. The list's current row, which the page relies on, is left as it was.
inline std::vector<std::string> RowsOf(CfpList& list) {
  long current = list.GetProp30();
  std::vector<std::string> rows;
  long n = list.GetProp77();
  for (long i = 0; i < n; ++i) {
    list.SetProp30(i);
    rows.push_back((LPCTSTR)list.GetProp32());
  }
  list.SetProp30(current);
  return rows;
}
inline long ItemDataOf(CfpList& list, long row) {
  long current = list.GetProp30();
  list.SetProp30(row);
  long data = list.GetProp80();
  list.SetProp30(current);
  return data;
}

// Where a list control shows its rows, measured once from what it shows with row 0 and then row
// 1 selected; the selection is put back afterwards.
class ListGeometry {
 public:
  // A point inside row i counted from the top row shown, in the list's client coordinates.
  POINT Point(CfpList& list, long row) {
    if (height_ == 0) {
      long saved = list.GetProp78();
      auto shown = [&](long sel) {
        list.SetProp78(sel);
        PumpFor(20);
        return Grab(list.m_hWnd);
      };
      QImage none = shown(-1), first = shown(0), second = shown(1);
      auto bandTop = [&](const QImage& img) {
        for (int y = 0; y < img.height() && y < none.height(); ++y)
          for (int x = 0; x < img.width() && x < none.width(); ++x)
            if (img.pixel(x, y) != none.pixel(x, y)) return y;
        return -1;
      };
      int top0 = bandTop(first), top1 = bandTop(second);
      EXPECT_GE(top0, 0) << "the list needs two rows to be measured";
      EXPECT_GT(top1, top0);
      top_ = top0;
      height_ = std::max(1, top1 - top0);
      list.SetProp78(saved);
      PumpFor(20);
    }
    return POINT{20, top_ + int(row) * height_ + height_ / 2};
  }

 private:
  int top_ = 0, height_ = 0;
};

// An item of the day planner as the control holds it.
struct PlnrItem {
  short id;
  std::string text;
  std::string start, end;  // "yyyymmdd HHMMSS"
  bool picture;
};

class PlnrTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    for (int n : {591, 593, 594, 595, 596, 597, 598, 599, 578, 579, 580}) Sound("Audio/CHAR%4.4d.Wav", n);
    // The pictures, read where the page reads them.
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
    crt::set_time(crt::local_moment(2000, 3, 5, 9, 30));
    g_bPlnrModal = 0;
  }
  void TearDown() override {
    frame_.Close();
    PlannerTest::TearDown();
    crt::set_time_from_system();
  }

  // Makes the frame and switches to the planner, whose client area is then width x height.
  void Open(int width = 1024, int height = 768) {
    frame_.Open(ID_FRAME_PLNR, [this] { return View(); }, width, height);
  }
  void Resize(int width, int height) { frame_.Resize(width, height); }
  void ShowPage() { frame_.ShowPage(); }
  CPlovDoc* PageDoc() { return frame_.Doc(); }
  CMainFrame* Frame() { return frame_.Frame(); }
  UINT MenuState(const char* popupText, UINT id) { return frame_.MenuState(popupText, id); }
  UINT SubMenuState(const char* popupText, int position, UINT id) {
    return frame_.SubMenuState(popupText, position, id);
  }
  VuskCntlPlnrView* View() { return PageDoc()->m_pPlnrView; }
  CfpList& List() { return View()->m_TaskList; }
  CDPlanIt& Planner() { return View()->m_PlnrDayPlnr; }
  CfpCalendar& Calendar() { return View()->m_PlnrCald; }

  static void At(int year, int month, int day, int hour, int minute, int second = 0) {
    crt::set_time(crt::local_moment(year, month, day, hour, minute, second));
  }

  // Adds a row of the given columns (texts, bound as they stand; the database converts them to
  // the column's type); returns its rowid.
  long Insert(const std::string& table, const std::vector<std::pair<std::string, std::string>>& columns) {
    sqlite3* h = nullptr;
    sqlite3_open(DbPath().c_str(), &h);
    std::string names, marks;
    for (const auto& col : columns) {
      names += (names.empty() ? "[" : ", [") + col.first + "]";
      marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO [" + table + "] (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    int i = 1;
    for (const auto& col : columns)
      sqlite3_bind_text(st, i++, col.second.data(), int(col.second.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(h);
    sqlite3_finalize(st);
    long id = long(sqlite3_last_insert_rowid(h));
    sqlite3_close(h);
    return id;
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

  // Where the day planner shows a time of day: the middle of its slot (or dy pixels from it),
  // left in the column of the items. The planner is scrolled there first.
  QScrollBar* PlannerBar() { return WinWidget(Planner().m_hWnd)->findChild<QScrollBar*>(); }
  int SlotHeight() { return PlannerBar()->singleStep(); }
  void ScrollPlannerTo(int hour) {
    PlannerBar()->setValue(hour * 2 * SlotHeight());
    PumpFor(10);
  }
  POINT TimePoint(int hour, int minute, int dy = 0) {
    int slot = (hour * 60 + minute) / 30;
    return POINT{48 + 40, slot * SlotHeight() - PlannerBar()->value() + SlotHeight() / 2 + dy};
  }
  // The bottom edge of an item that ends at that time.
  POINT EndEdgePoint(int hour, int minute) {
    int slot = (hour * 60 + minute) / 30;
    return POINT{48 + 40, slot * SlotHeight() - PlannerBar()->value() - 2};
  }
  void PlannerClick(POINT p, Qt::MouseButton button = Qt::LeftButton) {
    MouseMove(Planner().m_hWnd, p);
    MouseClick(Planner().m_hWnd, p, button);
    PumpFor(20);
  }
  void PlannerDoubleClick(POINT p) {
    MouseMove(Planner().m_hWnd, p);
    MouseDoubleClick(Planner().m_hWnd, p);
    PumpFor(20);
  }
  void PlannerDrag(POINT from, POINT to) {
    HWND h = Planner().m_hWnd;
    MouseMove(h, from);
    MousePress(h, from);
    MouseMove(h, POINT{from.x, (from.y + to.y) / 2});
    MouseMove(h, to);
    MouseRelease(h, to);
    PumpFor(20);
  }
  void PlannerKey(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    KeyClick(Planner().m_hWnd, qtKey, text, mods);
    PumpFor(10);
  }
  void PlannerType(const QString& text) {
    TypeText(Planner().m_hWnd, text);
    PumpFor(10);
  }
  PlnrItem ItemNamed(const std::string& text) {
    for (const PlnrItem& i : Items())
      if (i.text == text) return i;
    ADD_FAILURE() << "no item " << text;
    return PlnrItem{0, "", "", "", false};
  }

  // Answers the pop-up menu that opens next: notes its items and whether each is enabled, then
  // chooses the item with that text (none: closes it).
  struct MenuSeen {
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    bool shown = false;
  };
  class MenuAnswer {
   public:
    MenuAnswer(MenuSeen* seen, std::string choose) : seen_(seen), choose_(std::move(choose)) {
      timer_.setInterval(10);
      QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        timer_.stop();
        seen_->shown = true;
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
          if (a->isSeparator()) continue;
          seen_->texts.push_back(a->text().toStdString());
          seen_->enabled.push_back(a->isEnabled());
          if (a->text().toStdString() == choose_) pick = a;
        }
        if (pick) pick->trigger();
        menu->hide();
      });
      timer_.start();
    }

   private:
    MenuSeen* seen_;
    std::string choose_;
    QTimer timer_;
  };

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
  PlannerFrame frame_;
  ListGeometry rows_;
};

}  // namespace plnrtest
