// The month calendar: its date as text and as month, day and year, the events of every
// change, day names, weekdays, and the day cells' settings as they show.
#include "tests/platform_ocx/ocx_host.h"

using namespace qtest_support;

namespace {

class OcxCalendar : public OcxTest {
 protected:
  void SetUp() override {
    OcxTest::SetUp();
    Place(dlg->calendar, 10, 10, 420, 320);
  }
  CWnd& C() { return dlg->calendar; }
  void SetDate(short y, short m, short d) {
    PutShort(C(), 30, y);
    PutShort(C(), 28, m);
    PutShort(C(), 29, d);
  }
};

TEST_F(OcxCalendar, DatePropertiesDescribeOneDate) {
  struct Case {
    short y, m, d;
    const char* text;
  } cases[] = {
      {2000, 3, 5, "20000305"},  {1999, 12, 31, "19991231"}, {2000, 10, 10, "20001010"},
      {999, 1, 9, "9990109"},    {9999, 12, 31, "99991231"}, {0, 2, 29, "00229"},
  };
  for (const Case& c : cases) {
    SetDate(c.y, c.m, c.d);
    EXPECT_STREQ((LPCTSTR)GetText(C(), 24), c.text);
    EXPECT_EQ(GetShort(C(), 30), c.y);
    EXPECT_EQ(GetShort(C(), 28), c.m);
    EXPECT_EQ(GetShort(C(), 29), c.d);
  }
  // and the text moves the selection
  PutText(C(), 24, "20040229");
  EXPECT_EQ(GetShort(C(), 30), 2004);
  EXPECT_EQ(GetShort(C(), 28), 2);
  EXPECT_EQ(GetShort(C(), 29), 29);
  // a text that is no date changes nothing
  for (const char* bad : {"20030229", "20001301", "abc", "", "2000031"}) {
    PutText(C(), 24, bad);
    EXPECT_STREQ((LPCTSTR)GetText(C(), 24), "20040229") << bad;
  }
}

TEST_F(OcxCalendar, DaysOutsideTheMonthAreClamped) {
  SetDate(2000, 1, 31);
  PutShort(C(), 28, 2);  // 31 February 2000 is the 29th
  EXPECT_STREQ((LPCTSTR)GetText(C(), 24), "20000229");
  PutShort(C(), 30, 1999);  // no 29th in 1999
  EXPECT_STREQ((LPCTSTR)GetText(C(), 24), "19990228");
  PutShort(C(), 29, 40);
  EXPECT_EQ(GetShort(C(), 29), 28);
}

TEST_F(OcxCalendar, EverySettingRaisesItsEvents) {
  SetDate(2000, 3, 5);
  dlg->Clear();
  PutShort(C(), 29, 17);  // another day of the month: event 1 only
  ASSERT_EQ(dlg->Ids(IDC_CALENDAR), std::vector<DISPID>{1});
  EXPECT_EQ(dlg->Last(IDC_CALENDAR, 1)->args, (std::vector<long>{3, 5, 2000, 3, 17, 2000, 0}));
  EXPECT_EQ(dlg->Last(IDC_CALENDAR, 1)->args[4], 17) << "the fifth value is the day";
  dlg->Clear();
  PutShort(C(), 28, 4);  // another month: event 4, then event 1
  EXPECT_EQ(dlg->Ids(IDC_CALENDAR), (std::vector<DISPID>{4, 1}));
  dlg->Clear();
  PutShort(C(), 28, 4);  // the same month again: the day is set once more, event 1
  PutText(C(), 24, "20000417");
  EXPECT_EQ(dlg->Ids(IDC_CALENDAR), (std::vector<DISPID>{1, 1}));
  EXPECT_EQ(dlg->Last(IDC_CALENDAR, 1)->args, (std::vector<long>{4, 17, 2000, 4, 17, 2000, 0}));
  dlg->Clear();
  PutText(C(), 24, "20010417");
  EXPECT_EQ(dlg->Ids(IDC_CALENDAR), (std::vector<DISPID>{4, 1}));
  dlg->Clear();
  PutText(C(), 24, "bad");  // no date: nothing set, nothing raised
  EXPECT_TRUE(dlg->Ids(IDC_CALENDAR).empty());
}

TEST_F(OcxCalendar, WeekdaysAndNames) {
  struct Case {
    const char* text;
    short weekday;
  } cases[] = {
      {"20000305", 1}, {"20000301", 4}, {"19991231", 6}, {"20240101", 2},
      {"00000101", 7}, {"99991231", 6}, {"20001332", 0}, {"x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CallShortText(C(), 1005, c.text), c.weekday) << c.text;
  EXPECT_EQ(CallShortText(C(), 1001, "20000305"), 1);
  EXPECT_EQ(CallShortText(C(), 1001, "20000230"), 0);
  const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (short i = 1; i <= 7; ++i) EXPECT_STREQ((LPCTSTR)GetIndexedText(C(), 52, i), days[i - 1]);
  EXPECT_STREQ((LPCTSTR)GetIndexedText(C(), 53, 3), "March");
  EXPECT_STREQ((LPCTSTR)GetIndexedText(C(), 53, 12), "December");
  EXPECT_STREQ((LPCTSTR)GetIndexedText(C(), 53, 13), "");
  EXPECT_STREQ((LPCTSTR)GetIndexedText(C(), 52, 0), "");
}

TEST_F(OcxCalendar, DayCellColourShowsAndGoesWithTheMonth) {
  SetDate(2000, 3, 5);
  const QRgb green = qRgb(148, 197, 154);
  PutLong(C(), 42, 6);
  PutShort(C(), 43, 15);
  PutLong(C(), 40, RGB(148, 197, 154));
  PumpFor(20);
  QImage g = Grab(C().m_hWnd);
  SavePng(g, "calendar.png");
  int cell = CountColor(g, green);
  EXPECT_GT(cell, 420 * 320 / 42 / 2) << "most of one day cell";
  EXPECT_LT(cell, 420 * 320 / 42 * 2);
  // the 15th lies in the third week row, Wednesday's column (March 2000 starts on Wednesday)
  QRect r;
  for (int y = 0; y < g.height() && r.isNull(); ++y)
    for (int x = 0; x < g.width(); ++x)
      if ((g.pixel(x, y) & 0xFFFFFF) == (green & 0xFFFFFF)) {
        r = QRect(x, y, 1, 1);
        break;
      }
  EXPECT_GT(r.x(), 420 * 3 / 7 - 5);
  EXPECT_LT(r.x(), 420 * 4 / 7);
  // the selected cell's settings through 42 = 8
  PutLong(C(), 42, 8);
  PutLong(C(), 40, RGB(240, 240, 240));
  PutLong(C(), 42, 6);
  PutShort(C(), 43, 5);
  EXPECT_EQ(GetLong(C(), 40), long(RGB(240, 240, 240)));
  // another month starts without the old one's cells
  PutShort(C(), 28, 4);
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(C().m_hWnd), green), 0);
  PutShort(C(), 43, 15);
  EXPECT_EQ(GetLong(C(), 40), long(RGB(255, 255, 255)));
}

TEST_F(OcxCalendar, CellTextAndPicture) {
  SetDate(2000, 3, 5);
  PutLong(C(), 42, 6);
  PutShort(C(), 43, 20);
  PutText(C(), 83, "\nPlans");
  PutBool(C(), 93, TRUE);
  EXPECT_STREQ((LPCTSTR)GetText(C(), 83), "\nPlans");
  LPDISPATCH pic = SolidPicture(qRgb(255, 0, 255), 10, 10);
  PutShort(C(), 43, 21);
  PutPicture(C(), 56, pic);
  pic->Release();
  PumpFor(20);
  QImage g = Grab(C().m_hWnd);
  SavePng(g, "calendar_cells.png");
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255)), 100);
  PutPicture(C(), 56, nullptr);
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(C().m_hWnd), qRgb(255, 0, 255)), 0);
  // day 0 and days beyond the month take the writes without harm
  PutShort(C(), 43, 0);
  PutText(C(), 83, "x");
  PutShort(C(), 43, 32);
  PutLong(C(), 40, 0);
}

TEST_F(OcxCalendar, ClicksChooseDays) {
  SetDate(2000, 3, 5);
  PumpFor(20);
  // find the cell of the 15th by its colour, then click it
  PutLong(C(), 42, 6);
  PutShort(C(), 43, 15);
  PutLong(C(), 40, RGB(1, 2, 3));
  PumpFor(20);
  QImage g = Grab(C().m_hWnd);
  QRect cell;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x)
      if ((g.pixel(x, y) & 0xFFFFFF) == (qRgb(1, 2, 3) & 0xFFFFFF)) cell = cell.isNull() ? QRect(x, y, 1, 1) : cell.united(QRect(x, y, 1, 1));
  ASSERT_FALSE(cell.isNull());
  dlg->Clear();
  MouseClick(C().m_hWnd, POINT{cell.center().x(), cell.center().y()});
  PumpFor(20);
  EXPECT_EQ(GetShort(C(), 29), 15);
  ASSERT_EQ(dlg->Ids(IDC_CALENDAR), std::vector<DISPID>{1});
  EXPECT_EQ(dlg->Last(IDC_CALENDAR, 1)->args[6], 1) << "the user's doing";
  // a double click chooses the date: event 2 with month, day and year
  PumpFor(600);
  dlg->Clear();
  MouseDoubleClick(C().m_hWnd, POINT{cell.center().x() + cell.width(), cell.center().y()});  // the 16th
  PumpFor(20);
  ASSERT_EQ(dlg->Count(IDC_CALENDAR, 2), 1);
  EXPECT_EQ(dlg->Last(IDC_CALENDAR, 2)->args, (std::vector<long>{3, 16, 2000}));
  // keys move the selection
  dlg->Clear();
  KeyClick(C().m_hWnd, Qt::Key_Down);
  PumpFor(20);
  EXPECT_EQ(GetShort(C(), 29), 23);
  KeyClick(C().m_hWnd, Qt::Key_PageDown);
  PumpFor(20);
  EXPECT_STREQ((LPCTSTR)GetText(C(), 24), "20000423");
  EXPECT_EQ(dlg->Ids(IDC_CALENDAR), (std::vector<DISPID>{1, 4, 1}));
}

}  // namespace
