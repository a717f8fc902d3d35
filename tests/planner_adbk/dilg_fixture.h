#pragma once
// The address book's own dialogs opened from the real page: a contact's row clicked, the
// toolbar button or menu item pressed, and the dialog that opens driven by a Script.
#include <string>

#include "tests/planner_adbk/page_fixture.h"

namespace adbktest {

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
