// The combo box: items, the selection and its event 6, by the program and by the user.
#include "tests/platform_ocx/ocx_host.h"

using namespace qtest_support;

namespace {

// Fills a combo box row by row, then changes its selection through property 78 or the keyboard and
// compares the value read back with the argument of the recorded event 6. Indexes start at 0, and
// -1 stands for no selection.
class OcxCombo : public OcxTest {
 protected:
  CWnd& C() { return dlg->combo; }
};

TEST_F(OcxCombo, SelectionRaisesEvent6AlsoWhenSetByCode) {
  const char* questions[] = {"Pick a line", "Dumbest thing", "Worst thing"};
  for (const char* q : questions) AddRow(C(), q);
  EXPECT_EQ(GetLong(C(), 78), -1) << "adding selects nothing";
  EXPECT_TRUE(dlg->events.empty());
  PutLong(C(), 78, 2);
  ASSERT_EQ(dlg->Count(IDC_COMBO, 6), 1);
  EXPECT_EQ(dlg->Last(IDC_COMBO, 6)->args[0], 2);
  EXPECT_EQ(GetLong(C(), 78), 2);
  PutLong(C(), 78, 2);  // every write raises it
  EXPECT_EQ(dlg->Count(IDC_COMBO, 6), 2);
  // With three rows the valid indexes are 0 to 2; 9 clears the selection and still raises the
  // event, with -1.
  PutLong(C(), 78, 9);
  EXPECT_EQ(GetLong(C(), 78), -1);
  EXPECT_EQ(dlg->Last(IDC_COMBO, 6)->args[0], -1);
  // an index puts the item there
  AddRow(C(), "Top", 0);
  PutLong(C(), 78, 0);
  EXPECT_EQ(dlg->Last(IDC_COMBO, 6)->args[0], 0);
}

TEST_F(OcxCombo, TheUsersChoiceRaisesEvent6) {
  for (const char* q : {"one", "two", "three"}) AddRow(C(), q);
  PutLong(C(), 78, 0);
  // Drops the event raised by the write above, so the count of 1 below belongs to the key press.
  dlg->Clear();
  ::SetFocus(C().m_hWnd);
  KeyClick(C().m_hWnd, Qt::Key_Down);
  PumpFor(20);
  EXPECT_EQ(GetLong(C(), 78), 1);
  ASSERT_EQ(dlg->Count(IDC_COMBO, 6), 1);
  EXPECT_EQ(dlg->Last(IDC_COMBO, 6)->args[0], 1);
}

TEST_F(OcxCombo, KeepsTheHeightOfItsField) {
  Place(C(), 10, 10, 300, 100);
  RECT r;
  C().GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 300);
  // The width asked for is taken, but the height of 100 is not.
  EXPECT_LT(r.bottom - r.top, 50);
  EXPECT_GT(r.bottom - r.top, 10);
  PutFloat(C(), 15, 10.0f);
  EXPECT_FLOAT_EQ(GetFloat(C(), 15), 10.0f);
  PutLong(C(), 175, 300 * 14);
  EXPECT_EQ(GetLong(C(), 175), 4200);
  PutLong(C(), 182, 0);
  EXPECT_EQ(GetLong(C(), 182), 0);
}

}  // namespace
