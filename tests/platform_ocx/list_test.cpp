// The multi-column list: rows and their data, selection and its event, sorting that lasts,
// columns by index and by name, and real clicks and keys.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform_ocx/ocx_host.h"

using namespace qtest_support;

namespace {

class OcxList : public OcxTest {
 protected:
  void SetUp() override {
    OcxTest::SetUp();
    Place(dlg->list, 10, 10, 300, 200);
  }
  CWnd& L() { return dlg->list; }
  // Row texts in display order.
  std::vector<std::string> Rows() {
    std::vector<std::string> v;
    long n = GetLong(L(), 77);
    long keep = GetLong(L(), 30);
    for (long i = 0; i < n; ++i) {
      PutLong(L(), 30, i);
      v.push_back((LPCTSTR)GetText(L(), 32));
    }
    PutLong(L(), 30, keep);
    return v;
  }
  // The contact list's reload: sort set first, then the rows, each with its item data.
  void Reload(short column, const std::vector<std::pair<std::string, long>>& rows) {
    PutLong(L(), 165, 2);
    PutShort(L(), 29, column);
    PutLong(L(), 164, 0);
    PutShort(L(), 76, 0);
    PutLong(L(), 34, 1);
    Call(L(), -550);
    Call(L(), 303);
    for (auto& r : rows) {
      AddRow(L(), r.first.c_str());
      PutLong(L(), 30, GetLong(L(), 91));
      PutLong(L(), 80, r.second);
    }
    PutLong(L(), 165, 1);
  }
};

TEST_F(OcxList, NoSelectionReadsMinusOne) {
  EXPECT_EQ(GetLong(L(), 78), -1);
  EXPECT_EQ(GetLong(L(), 104), 0);
  AddRow(L(), "a");
  EXPECT_EQ(GetLong(L(), 78), -1);
  PutLong(L(), 78, 0);
  EXPECT_EQ(GetLong(L(), 78), 0);
  EXPECT_EQ(GetLong(L(), 104), 1);
  Call(L(), 303);
  EXPECT_EQ(GetLong(L(), 78), -1);
  EXPECT_EQ(GetLong(L(), 77), 0);
}

TEST_F(OcxList, WithoutSortRowsKeepInsertionOrder) {
  const char* texts[] = {"Zed", "alpha", "Mid", "beta"};
  for (int i = 0; i < 4; ++i) {
    AddRow(L(), texts[i]);
    EXPECT_EQ(GetLong(L(), 91), i);
  }
  Call(L(), -550);  // a refresh without a sort set changes nothing
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Zed", "alpha", "Mid", "beta"}));
  AddRow(L(), "first", 0);  // index 0 inserts at the top
  EXPECT_EQ(GetLong(L(), 91), 0);
  EXPECT_EQ(Rows().front(), "first");
  EXPECT_EQ(GetLong(L(), 77), 5);
}

TEST_F(OcxList, ReloadSequenceLeavesRowsSortedOnTheColumn) {
  std::vector<std::pair<std::string, long>> contacts = {
      {"Smith, Ann\t12 Elm\t555-3000\ta@x", 1},
      {"brown, Bob\t3 Oak\t555-1000\tb@x", 2},
      {"Adams, Cy\t9 Ash\t555-2000\tc@x", 3},
      {"Carter\t1 Fir\t555-0500\t", 4},
  };
  struct Case {
    short column;
    std::vector<long> ids;  // item data in the order shown
  } cases[] = {
      {0, {3, 2, 4, 1}},  // by name, ignoring case
      {2, {4, 2, 3, 1}},  // by phone
      {1, {4, 1, 2, 3}},  // by address: "1 Fir", "12 Elm", "3 Oak", "9 Ash"
  };
  for (const Case& c : cases) {
    Reload(c.column, contacts);
    ASSERT_EQ(GetLong(L(), 77), 4);
    for (long i = 0; i < 4; ++i) {
      PutLong(L(), 30, i);
      EXPECT_EQ(GetLong(L(), 80), c.ids[size_t(i)]) << "column " << c.column << " row " << i;
    }
    // rows added later go to their place too: the sort stays in force
    AddRow(L(), "Aaron\t0 Bay\t555-9999\t");
    PutShort(L(), 29, 0);
    PutLong(L(), 30, GetLong(L(), 91));
    if (c.column == 0) {
      EXPECT_EQ(GetLong(L(), 91), 0);
    }
    if (c.column == 2) {
      EXPECT_EQ(GetLong(L(), 91), 4);
    }
    EXPECT_STREQ((LPCTSTR)GetText(L(), 68), "Aaron");
  }
}

// Rows appended while sorted take the place they would take inserted one by one (after rows of
// equal key, case ignored), across a tail long enough to be merged several times, and the row
// numbers read in between (the last added, the selected row) stay right.
TEST_F(OcxList, ManyRowsAppendedInSortOrderTakeTheirPlaceOneByOne) {
  Reload(0, {});
  std::vector<std::pair<QString, long>> model;  // key and item data, in the order expected
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  const int kRows = 3000;
  int wrongPlaces = 0;
  long selectedId = -1;
  for (int i = 0; i < kRows; ++i) {
    unsigned r = next() >> 8;
    // few distinct keys, so many rows share one; case differs between them
    static const char* const stems[] = {"Key", "key", "KEY", "kEy", "Kez", "ke", "k"};
    QString key = QString::fromLatin1(stems[r % 7]) + QString::number(r % 13);
    auto at = std::upper_bound(model.begin(), model.end(), key, [](const QString& k, const auto& e) {
      return QString::compare(k, e.first, Qt::CaseInsensitive) < 0;
    });
    long place = long(at - model.begin());
    model.insert(at, {key, i});
    AddRow(L(), (key.toUtf8().toStdString() + "\tcell " + std::to_string(i)).c_str());
    if (GetLong(L(), 91) != place) ++wrongPlaces;
    PutLong(L(), 30, GetLong(L(), 91));
    PutLong(L(), 80, i);
    if (i == kRows / 3) {
      PutLong(L(), 78, 100);
      selectedId = model[100].second;
    }
    if (i % 700 == 0 && selectedId >= 0) {
      PutLong(L(), 30, GetLong(L(), 78));
      EXPECT_EQ(GetLong(L(), 80), selectedId) << "the selection follows its row, after row " << i;
    }
  }
  EXPECT_EQ(wrongPlaces, 0);
  ASSERT_EQ(GetLong(L(), 77), kRows);
  int wrongRows = 0;
  for (long i = 0; i < kRows; ++i) {
    PutLong(L(), 30, i);
    if (GetLong(L(), 80) != model[size_t(i)].second) ++wrongRows;
  }
  EXPECT_EQ(wrongRows, 0);
  PutLong(L(), 30, GetLong(L(), 78));
  EXPECT_EQ(GetLong(L(), 80), selectedId);
  // a row put at a place of its own stays there; the sort stays in force for appends after it
  AddRow(L(), "zzz first\t", 0);
  AddRow(L(), "Key0\tlate");
  PutLong(L(), 30, 0);
  EXPECT_STREQ((LPCTSTR)GetText(L(), 68), "zzz first");
  EXPECT_EQ(GetLong(L(), 77), kRows + 2);
}

TEST_F(OcxList, SettingTheSelectionRaisesEvent4AtOnce) {
  for (long id : {10L, 20L, 30L}) {
    AddRow(L(), ("row " + std::to_string(id)).c_str());
    PutLong(L(), 30, GetLong(L(), 91));
    PutLong(L(), 80, id);
  }
  // what the address book does in its handler: the row's item data, read inside the event
  std::vector<long> seen;
  dlg->onRow = [&](long row) {
    PutLong(L(), 30, row);
    seen.push_back(GetLong(L(), 80));
  };
  PutLong(L(), 78, 2);
  ASSERT_EQ(dlg->Count(IDC_LIST, 4), 1) << "raised before the put returned";
  EXPECT_EQ(dlg->Last(IDC_LIST, 4)->args[0], 2);
  EXPECT_EQ(seen, std::vector<long>{30});
  PutLong(L(), 78, 0);
  PutLong(L(), 78, 0);  // every write, also of the same row
  EXPECT_EQ(seen, (std::vector<long>{30, 10, 10}));
  PutLong(L(), 78, 7);  // no such row: nothing selected
  EXPECT_EQ(GetLong(L(), 78), -1);
  EXPECT_EQ(dlg->Last(IDC_LIST, 4)->args[0], -1);
}

TEST_F(OcxList, SortKindsAndOrders) {
  struct Case {
    short kind;
    long order;
    std::vector<std::string> expect;
  } cases[] = {
      {0, 1, {"10", "9", "b", "B2"}},
      {0, 2, {"B2", "b", "9", "10"}},
      {3, 1, {"b", "B2", "9", "10"}},  // numbers: text reads as 0
      {3, 2, {"10", "9", "B2", "b"}},
  };
  for (const Case& c : cases) {
    PutLong(L(), 34, 0);
    Call(L(), 303);
    for (const char* t : {"9", "b", "10", "B2"}) AddRow(L(), t);
    PutShort(L(), 29, 0);
    PutShort(L(), 76, c.kind);
    PutLong(L(), 75, c.order);
    PutLong(L(), 34, 1);  // sorts at once
    EXPECT_EQ(Rows(), c.expect) << "kind " << c.kind << " order " << c.order;
  }
}

TEST_F(OcxList, NamesInAnyScriptSortCaseAsideAndReadBackWhole) {
  // борис, Анна, Вера, алла, 李, Zoe: the letters of each script in order, case aside.
  const std::vector<std::pair<std::string, long>> rows = {
      {"\xD0\xB1\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81", 1}, {"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", 2},
      {"\xD0\x92\xD0\xB5\xD1\x80\xD0\xB0", 3},          {"\xD0\xB0\xD0\xBB\xD0\xBB\xD0\xB0", 4},
      {"\xE6\x9D\x8E", 5},                                  {"Zoe", 6}};
  Reload(0, rows);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Zoe", "\xD0\xB0\xD0\xBB\xD0\xBB\xD0\xB0", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0",
                                              "\xD0\xB1\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81", "\xD0\x92\xD0\xB5\xD1\x80\xD0\xB0",
                                              "\xE6\x9D\x8E"}));
}

TEST_F(OcxList, TaskListSortsOnAHiddenColumnByName) {
  PutShort(L(), 33, 4);
  const char* names[] = {"TASK", "DATE", "TIME_LEFT", "SORT"};
  for (short c = 0; c < 4; ++c) {
    PutShort(L(), 29, c);
    PutText(L(), 236, names[c]);
  }
  PutText(L(), 240, "SORT");
  PutFloat(L(), 74, 0.0f);
  PutShort(L(), 206, 0);
  AddRow(L(), "late\tDue:x\tOld news\t200003051700");
  AddRow(L(), "early\tDue:x\tOld news\t200003050900");
  AddRow(L(), "before\tDue:x\tOld news\t200002281200");
  PutShort(L(), 29, 3);
  PutShort(L(), 76, 3);
  PutLong(L(), 75, 1);
  PutLong(L(), 34, 1);
  std::vector<std::string> r = Rows();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].substr(0, 6), "before");
  EXPECT_EQ(r[1].substr(0, 5), "early");
  EXPECT_EQ(r[2].substr(0, 4), "late");
}

TEST_F(OcxList, RemovingRowsKeepsDataWithRows) {
  for (long i = 0; i < 4; ++i) {
    AddRow(L(), std::to_string(i).c_str());
    PutLong(L(), 30, i);
    PutLong(L(), 80, 100 + i);
  }
  PutLong(L(), 78, 3);
  Call(L(), 303);
  EXPECT_EQ(GetLong(L(), 77), 0);
  for (long i = 0; i < 4; ++i) {
    AddRow(L(), std::to_string(i).c_str());
    PutLong(L(), 30, i);
    PutLong(L(), 80, 100 + i);
  }
  PutLong(L(), 78, 3);
  static const BYTE parms[] = VTS_I4;
  L().InvokeHelper(302, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 1L);
  EXPECT_EQ(GetLong(L(), 77), 3);
  EXPECT_EQ(GetLong(L(), 78), 2) << "the selected row moved up with its row";
  PutLong(L(), 30, 1);
  EXPECT_EQ(GetLong(L(), 80), 102);
  EXPECT_STREQ((LPCTSTR)GetText(L(), 32), "2");
  L().InvokeHelper(302, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 2L);
  EXPECT_EQ(GetLong(L(), 78), -1) << "removing the selected row leaves none";
  L().InvokeHelper(302, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 9L);  // no such row
  EXPECT_EQ(GetLong(L(), 77), 2);
}

TEST_F(OcxList, CellsByColumn) {
  AddRow(L(), "Ann\t555\tann@x");
  PutLong(L(), 30, 0);
  for (short c = 0; c < 3; ++c) {
    PutShort(L(), 29, c);
    const char* want[] = {"Ann", "555", "ann@x"};
    EXPECT_STREQ((LPCTSTR)GetText(L(), 68), want[c]);
  }
  PutShort(L(), 29, 5);  // beyond the columns: more columns, empty cells
  EXPECT_STREQ((LPCTSTR)GetText(L(), 68), "");
  PutLong(L(), 30, -1);
  EXPECT_STREQ((LPCTSTR)GetText(L(), 32), "");
  EXPECT_EQ(GetLong(L(), 80), 0);
}

TEST_F(OcxList, RealClicksSelectAndDoubleClicksOpen) {
  for (const char* t : {"one\t1\tx", "two\t2\ty", "three\t3\tz"}) AddRow(L(), t);
  PumpFor(20);
  // header, then rows of equal height: find row 0 from the top (a click on the header in
  // between, so that no two clicks make a double click)
  auto click = [&](POINT p) {
    MouseClick(L().m_hWnd, POINT{250, 2});
    dlg->Clear();
    MouseClick(L().m_hWnd, p);
  };
  int y = 1;
  for (; y < 100; ++y) {
    click(POINT{20, y});
    PumpFor(10);
    if (dlg->Count(IDC_LIST, 4)) break;
  }
  ASSERT_LT(y, 100) << "no row under the mouse";
  EXPECT_EQ(dlg->Last(IDC_LIST, 4)->args[0], 0);
  ASSERT_NE(dlg->Last(IDC_LIST, 7), nullptr);
  EXPECT_EQ(dlg->Last(IDC_LIST, 7)->args, (std::vector<long>{0, 0}));
  int rowH = 0;
  for (int dy = 1; dy < 60; ++dy) {
    click(POINT{20, y + dy});
    PumpFor(10);
    if (GetLong(L(), 78) == 1) {
      rowH = dy;
      break;
    }
  }
  ASSERT_GT(rowH, 0);
  EXPECT_EQ(GetLong(L(), 78), 1);
  // a click on the selected row sets it again: event 4 once more, then the cell's
  click(POINT{100, y + rowH + 2});
  PumpFor(10);
  EXPECT_EQ(dlg->Ids(IDC_LIST), (std::vector<DISPID>{4, 7}));
  ASSERT_NE(dlg->Last(IDC_LIST, 7), nullptr);
  EXPECT_EQ(dlg->Last(IDC_LIST, 7)->args[1], 1) << "the second column (x = 100)";
  // double click
  dlg->Clear();
  MouseDoubleClick(L().m_hWnd, POINT{20, y + 2 * rowH + 2});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_LIST, -601), 1);
  EXPECT_EQ(GetLong(L(), 78), 2);
  // keys move the selection
  dlg->Clear();
  KeyClick(L().m_hWnd, Qt::Key_Up);
  PumpFor(10);
  EXPECT_EQ(GetLong(L(), 78), 1);
  EXPECT_EQ(dlg->Count(IDC_LIST, 4), 1);
  // a hidden column takes no room: the first visible one is now under x = 20
  PutShort(L(), 29, 0);
  PutFloat(L(), 74, 0.0f);
  click(POINT{20, y + 2});
  PumpFor(10);
  ASSERT_NE(dlg->Last(IDC_LIST, 7), nullptr);
  EXPECT_EQ(dlg->Last(IDC_LIST, 7)->args[1], 1);
}

TEST_F(OcxList, RowColourShows) {
  AddRow(L(), "WWWWWWWWWW\tgreen");
  AddRow(L(), "WWWWWWWWWW\tplain");
  PutLong(L(), 30, 0);
  PutShort(L(), 29, 0);
  PutLong(L(), 4, RGB(210, 0, 0));
  PutFloat(L(), 15, 14.0f);
  PumpFor(20);
  QImage g = Grab(L().m_hWnd);
  SavePng(g, "list.png");
  EXPECT_GT(CountColor(g, qRgb(210, 0, 0)), 20);
  // the other row keeps black text
  PutLong(L(), 30, 1);
  PutLong(L(), 4, RGB(0, 0, 0));
  PutLong(L(), 30, 0);
  PutLong(L(), 4, RGB(0, 0, 0));
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(L().m_hWnd), qRgb(210, 0, 0)), 0);
}

TEST_F(OcxList, ManyRowsScroll) {
  for (int i = 0; i < 100; ++i) AddRow(L(), std::to_string(i).c_str());
  PutLong(L(), 36, 50);
  EXPECT_EQ(GetLong(L(), 36), 50);
  PutLong(L(), 78, 5);  // selecting brings the row into view
  EXPECT_EQ(GetLong(L(), 36), 5);
  PutLong(L(), 36, 1000);
  EXPECT_LT(GetLong(L(), 36), 100);
  EXPECT_GT(GetLong(L(), 36), 80);
}

}  // namespace
