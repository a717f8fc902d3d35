// The sort dialog, opened from the page's menu: its nineteen criteria, the double click that
// plays a criterion's line and sorts the page's list by its column, and how it closes.
#include <afxwin.h>

#include <QListWidget>

#include "tests/planner_adbk/dilg_fixture.h"
#include "win_qt.h"

using namespace adbktest;

namespace {

const char kCaption[] = "";

struct Criterion {
  const char* text;
  int voice;
  int column;
};
const Criterion kCriteria[] = {
    {"Alphabetical", 121, 0},
    {"Alien Traits", 174, 1},
    {"Wholesomeness", 175, 1},
    {"Similarities to a primate", 176, 2},
    {"Likelyhood of appearing in a pleasant but embarassing dream", 178, 3},
    {"Bad attitude", 179, 0},
    {"Sense of civic duty", 180, 1},
    {"General bad taste", 181, 2},
    {"Neediness for hugs", 182, 3},
    {"Spiritual corruption", 183, 0},
    {"Aesthetically pleasing skull shape", 184, 1},
    {"Mutual dislikes", 186, 2},
    {"Spiritual emptiness", 187, 3},
    {"Likelihood of lighting dynamite with a cigar", 188, 0},
    {"Willingness to believe in angels and magic beans", 189, 1},
    {"Dislike of sunlight", 190, 2},
    {"Durability", 191, 3},
    {"Thoughtfulness", 192, 0},
    {"Mental capacity", 124, 0},
};

// The list box's item, as a point of its window for the mouse.
POINT ItemPoint(HWND listBox, int i) {
  QWidget* host = WinWidget(listBox);
  auto* list = host ? (qobject_cast<QListWidget*>(host) ? qobject_cast<QListWidget*>(host) : host->findChild<QListWidget*>())
                    : nullptr;
  EXPECT_NE(list, nullptr);
  if (!list) return POINT{0, 0};
  list->scrollToItem(list->item(i));
  QPoint c = list->viewport()->mapTo(host, list->visualItemRect(list->item(i)).center());
  return POINT{c.x(), c.y()};
}

class SortDialog : public DilgTest {
 protected:
  // Four contacts in a different order by each of the four columns.
  void AddFour() {
    ids_[0] = Add({{{"First Name", "Ann"}, {"Last Name", "Adams"}, {"Address", "4 D St"}, {"Phone", "555-0003"},
                    {"Default EMail", "c@x.org"}}});
    ids_[1] = Add({{{"First Name", "Bo"}, {"Last Name", "Baker"}, {"Address", "1 A St"}, {"Phone", "555-0004"},
                    {"Default EMail", "d@x.org"}}});
    ids_[2] = Add({{{"First Name", "Cy"}, {"Last Name", "Cole"}, {"Address", "3 C St"}, {"Phone", "555-0001"},
                    {"Default EMail", "b@x.org"}}});
    ids_[3] = Add({{{"First Name", "Di"}, {"Last Name", "Diaz"}, {"Address", "2 B St"}, {"Phone", "555-0002"},
                    {"Default EMail", "a@x.org"}}});
  }
  // The contacts in the order each column sorts them.
  std::vector<long> ByColumn(int column) {
    static const int kOrder[4][4] = {{0, 1, 2, 3}, {1, 3, 2, 0}, {2, 3, 0, 1}, {3, 2, 0, 1}};
    std::vector<long> out;
    for (int i : kOrder[column]) out.push_back(ids_[i]);
    return out;
  }
  // The page's rows, as the contacts they show.
  std::vector<long> PageOrder() {
    std::vector<long> out;
    for (long r = 0; r < List().GetProp77(); ++r) out.push_back(ItemData(r));
    return out;
  }
  static Script::Step DoubleClick(int i) {
    return [i](HWND dlg) { MouseDoubleClick(Item(dlg, IDC_SORT_LIST), ItemPoint(Item(dlg, IDC_SORT_LIST), i)); };
  }
  static Script::Step SingleClick(int i) {
    return [i](HWND dlg) { MouseClick(Item(dlg, IDC_SORT_LIST), ItemPoint(Item(dlg, IDC_SORT_LIST), i)); };
  }
  void OpenSort(std::vector<Script::Step> steps) { RunCommand(ID_ADBK_SORT, kCaption, std::move(steps)); }

  long ids_[4] = {};
};

}  // namespace

TEST_F(SortDialog, ItOffersTheNineteenCriteriaInOrderWithTheirVoices) {
  AddFour();
  Open();
  std::vector<std::string> texts;
  std::vector<int> voices;
  int selected = 0;
  OpenSort(Steps()
               .Do([&](HWND dlg) {
                 HWND list = Item(dlg, IDC_SORT_LIST);
                 int n = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
                 for (int i = 0; i < n; ++i) {
                   char buf[128] = {};
                   ::SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(buf));
                   texts.push_back(buf);
                   voices.push_back(int(::SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0)));
                 }
                 selected = int(::SendMessageA(list, LB_GETCURSEL, 0, 0));
               })
               .Click(IDOK));
  ASSERT_EQ(texts.size(), std::size(kCriteria));
  for (size_t i = 0; i < std::size(kCriteria); ++i) {
    EXPECT_EQ(texts[i], kCriteria[i].text) << i;
    EXPECT_EQ(voices[i], kCriteria[i].voice) << i;
  }
  EXPECT_EQ(selected, LB_ERR) << "no criterion is chosen at first";
}

// Every criterion, double-clicked in turn: its own line, and the page sorted by its column.
TEST_F(SortDialog, EachCriterionPlaysItsLineAndSortsByItsColumn) {
  AddFour();
  Open();
  std::vector<std::vector<long>> orders;
  std::vector<bool> voiced;
  Steps steps;
  steps.Do([](HWND) {
    PlayedOut(568);
    PlayedOut(569);
  });
  for (size_t i = 0; i < std::size(kCriteria); ++i) {
    int voice = kCriteria[i].voice;
    steps.Do(DoubleClick(int(i))).Do([&, voice](HWND) {
      voiced.push_back(Played(voice));
      orders.push_back(PageOrder());
      PlayedOut(voice);  // heard whole before the next
    });
  }
  steps.Click(IDOK);
  OpenSort(steps);
  ASSERT_EQ(orders.size(), std::size(kCriteria));
  std::map<int, int> want = {{11, 1}};
  for (size_t i = 0; i < std::size(kCriteria); ++i) {
    SCOPED_TRACE(kCriteria[i].text);
    EXPECT_TRUE(voiced[i]);
    EXPECT_EQ(orders[i], ByColumn(kCriteria[i].column));
    want[kCriteria[i].voice] = 1;
  }
  // Opening also brings the page's own line for sorting; closing is silent.
  std::map<int, int> heard = Heard();
  int pageLine = heard.count(568) ? 568 : 569;
  EXPECT_EQ(heard.count(568) + heard.count(569), 1u);
  want[pageLine] = 1;
  EXPECT_EQ(heard, want);
}

TEST_F(SortDialog, TheSameCriterionTwicePlaysAndSortsTwice) {
  AddFour();
  Open();
  long eve = 0;
  std::vector<long> once, twice;
  OpenSort(Steps()
               .Do(DoubleClick(3))  // similarities to a primate: by phone
               .Do([&](HWND) {
                 once = PageOrder();
                 PlayedOut(176);
                 // A contact that only a second reload can show.
                 eve = Add({{{"First Name", "Eve"}, {"Last Name", "Eck"}, {"Phone", "555-0000"}}});
               })
               .Do(DoubleClick(3))
               .Do([&](HWND) {
                 twice = PageOrder();
                 PlayedOut(176);
               })
               .Click(IDOK));
  EXPECT_EQ(once, ByColumn(2));
  std::vector<long> withEve = ByColumn(2);
  withEve.insert(withEve.begin(), eve);
  EXPECT_EQ(twice, withEve);
  EXPECT_EQ(Heard()[176], 2);
}

TEST_F(SortDialog, ASingleClickOnlyChooses) {
  AddFour();
  Open();
  std::vector<long> after;
  OpenSort(Steps().Do(SingleClick(1)).Do([&](HWND) { after = PageOrder(); }).Click(IDOK));
  EXPECT_EQ(after, ByColumn(0));
  EXPECT_FALSE(Played(174));
}

// Escape and Close keep the order chosen last; the page selects the row index it had, which
// may now hold another contact, and its recordset follows.
TEST_F(SortDialog, ClosingKeepsTheLastOrderAndTheRowIndex) {
  AddFour();
  Open();
  for (int key : {int(Qt::Key_Escape), 0}) {
    SCOPED_TRACE(key ? "Escape" : "Close");
    Pick(ids_[1]);  // row 1 by name
    Steps steps;
    steps.Do(DoubleClick(16));  // durability: by e-mail
    if (key)
      steps.Key(key);
    else
      steps.Click(IDOK);
    OpenSort(steps);
    EXPECT_EQ(PageOrder(), ByColumn(3));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(CurrentId(), ByColumn(3)[1]);
    ExpectRowAndRecordAgree();
    ShowPage();  // back to name order
  }
  // The page's own reloads go back to name order.
  EXPECT_EQ(PageOrder(), ByColumn(0));
}

TEST_F(SortDialog, ItsBackgroundIsTheDialogsGrayBlueAndTheListKeepsItsColours) {
  AddFour();
  Open();
  QImage shown;
  RECT list{};
  OpenSort(Steps()
               .Do([&](HWND dlg) {
                 shown = Grab(dlg);
                 list = RectIn(dlg, Item(dlg, IDC_SORT_LIST));
               })
               .Click(IDOK));
  SavePng(shown, "sort_dialog");
  EXPECT_EQ(PixelAt(shown, 4, 4), RGB(144, 152, 160));
  EXPECT_EQ(PixelAt(shown, list.right - 24, list.bottom - 6), RGB(255, 255, 255));
}
