#pragma once
// The address book's own dialogs opened from the real page: a contact's row clicked, the
// toolbar button or menu item pressed, and the dialog that opens driven by a Script.
#include <functional>
#include <string>
#include <vector>

#include "planner/controls/CfpList.h"

#include "tests/planner_adbk/page_fixture.h"

namespace adbktest {

// A dialog's list control, read through its dispatch ids as the program reads it. It only
// borrows the window: the dialog keeps the control.
class ListProbe : public CfpList {
 public:
  explicit ListProbe(HWND hwnd) { m_hWnd = hwnd; }
  ~ListProbe() override { m_hWnd = nullptr; }
  // Each row's text (cells joined by tabs), the current row kept.
  std::vector<std::string> Texts() {
    long current = GetProp30();
    std::vector<std::string> out;
    for (long r = 0; r < GetProp77(); ++r) {
      SetProp30(r);
      out.push_back((LPCTSTR)GetProp32());
    }
    SetProp30(current);
    return out;
  }
  long Data(long row) {
    long current = GetProp30();
    SetProp30(row);
    long data = GetProp80();
    SetProp30(current);
    return data;
  }
  // The text colour of the first cell of the row.
  COLORREF Fore(long row) {
    long current = GetProp30();
    SetProp30(row);
    SetProp29(0);
    long colour = 0;
    GetProperty(4, VT_I4, &colour);
    SetProp30(current);
    return COLORREF(colour);
  }
  // A point in the middle of the row's band, measured from the selected row's band as shown;
  // the selection is put back.
  POINT RowPoint(long row) {
    long saved = GetProp78();
    SetProp78(0);
    QImage shown = Grab(m_hWnd);
    SetProp78(saved);
    int top = -1, bottom = -1;
    for (int y = 0; y < shown.height(); ++y)
      if (PixelAt(shown, 6, y) == RGB(56, 96, 160)) {
        if (top < 0) top = y;
        bottom = y;
      }
    EXPECT_GE(top, 0) << "no selected band to measure";
    int height = bottom - top + 2;  // the band and the line under it
    return POINT{20, top + int(row) * height + height / 2};
  }
  // Input for a step: a click or a double click on the row.
  void ClickRow(long row) { MouseClick(m_hWnd, RowPoint(row)); }
  void DoubleClickRow(long row) { MouseDoubleClick(m_hWnd, RowPoint(row)); }
};

// Runs then once, as soon as cond holds, from inside whatever loop is running: for what follows
// a dialog that another one opened.
class When {
 public:
  When(std::function<bool()> cond, std::function<void()> then, int timeoutMs = 10000)
      : cond_(std::move(cond)), then_(std::move(then)), left_(timeoutMs / 20) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (cond_()) {
        timer_.stop();
        ran = true;
        then_();
        ::PostMessageA(nullptr, WM_NULL, 0, 0);
      } else if (--left_ <= 0) {
        timer_.stop();
      }
    });
    timer_.start();
  }
  bool ran = false;

 private:
  std::function<bool()> cond_;
  std::function<void()> then_;
  int left_;
  QTimer timer_;
};

class DilgTest : public PageTest {
 protected:
  // The row that shows the contact, or -1.
  long RowOf(long id) {
    for (long r = 0; r < List().GetProp77(); ++r)
      if (ItemData(r) == id) return r;
    return -1;
  }
  // Clicks the contact's row, as the user picks whom the next command is for.
  void Pick(long id) {
    long row = RowOf(id);
    ASSERT_GE(row, 0) << "no row for contact " << id;
    ClickRow(row);
    ASSERT_EQ(Selected(), row);
    ASSERT_EQ(CurrentId(), id);
  }
  // Presses the toolbar button with the dialog's steps waiting for the window of that caption;
  // fails when the dialog did not show or was left before its last step.
  void Run(int button, const char* caption, std::vector<Script::Step> steps) {
    Script script(caption, std::move(steps));
    ClickButton(button);
    PumpUntil([&] { return script.done; }, 10000);
    PumpFor(30);
    EXPECT_TRUE(script.done) << "the dialog \"" << caption << "\" did not show, or closed early";
  }
  // The same for a menu command of the page.
  void RunCommand(UINT id, const char* caption, std::vector<Script::Step> steps) {
    Script script(caption, std::move(steps));
    Frame()->SendMessage(WM_COMMAND, id);
    PumpUntil([&] { return script.done; }, 10000);
    PumpFor(30);
    EXPECT_TRUE(script.done) << "the dialog \"" << caption << "\" did not show, or closed early";
  }
  std::string Column(const char* column, long id) {
    return Value(std::string("SELECT [") + column + "] FROM [Address] WHERE ID = " + std::to_string(id));
  }
  // The page's highlighted row and its recordset agree.
  void ExpectRowAndRecordAgree() {
    long row = Selected();
    ASSERT_GE(row, 0) << "no row is highlighted";
    EXPECT_EQ(CurrentId(), ItemData(row)) << "the recordset stands on another contact than row " << row;
  }
};

}  // namespace adbktest
