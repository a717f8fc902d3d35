// The journal's Search and QOD Report: the entries found while the text is typed, the day a
// double click opens, and the answers to one daily question day by day.
#include "tests/planner_jrnl/jrnl_fixture.h"

#include "planner/dialogs/JrnlSrchDilg.h"
#include "planner/dialogs/QodHistDilg.h"

using namespace jrnltest;

namespace {

// Drives the journal's two look-up dialogs through their real controls and reads back what their
// lists show. Each test puts its rows straight into the database with SQL, opens the page on a set
// day and builds a Script of steps before the dialog is started. The steps act on the dialog by
// its window handle and copy what they see into locals that outlive it, so the expectations can
// run after it has closed.
class JrnlDialogs : public JrnlTest {
 protected:
  void AddPreview(int day, int month, int year, std::string preview) {
    // Doubles each quote for the SQL literal: "100% ' OR" becomes "100% '' OR". Searching again
    // from i + 2 skips the pair just made; from i + 1 the loop would find its own quote and never
    // end.
    for (size_t i = preview.find('\''); i != std::string::npos; i = preview.find('\'', i + 2)) preview.insert(i, "'");
    Exec("INSERT INTO [Journal] ([DayIndex],[MonthIndex],[Year],[Entry Preview]) VALUES (" + std::to_string(day) + "," +
         std::to_string(month) + "," + std::to_string(year) + ",'" + preview + "')");
  }
  // Reads the list through its current row: SetProp30 picks the row, then GetProp32 returns its
  // text. The list is therefore left on its last row, not on the one it had before.
  static std::vector<std::string> Rows(CfpList& list) {
    std::vector<std::string> rows;
    for (long i = 0; i < list.GetProp77(); ++i) {
      list.SetProp30(i);
      rows.push_back((LPCTSTR)list.GetProp32());
    }
    return rows;
  }
};

// Property 66 is read for the column set just before, so the column has to be set first and stays
// set afterwards.
std::string Header(CfpList& list, short column) {
  list.SetProp29(column);
  CString s;
  list.GetProperty(66, VT_BSTR, &s);
  return (LPCTSTR)s;
}

TEST_F(JrnlDialogs, SearchListsMatchingPreviewsWhileTypingAndTheCaseBoxRepeatsIt) {
  // These sit on both sides of the cut: 40 characters are listed whole, while 4 + 37 = 41 lose the
  // last one and gain " ...".
  const std::string forty(40, 'x'), fortyOne = "Ann " + std::string(37, 'y');
  AddPreview(24, 12, 1999, "Annual party at " + std::string("the office"));
  AddPreview(3, 3, 2000, "met ANN");
  AddPreview(4, 3, 2000, forty);
  AddPreview(5, 3, 2000, fortyOne);
  AddPreview(6, 3, 2000, "nothing here; the word is only beyond the preview");
  AddPreview(7, 3, 2000, "100% ' OR 1=1 -- _");
  Today(2000, 3, 5);
  Open();
  Sound("Audio/CHAR%4.4d.Wav", 591);
  Forget(591);
  std::vector<std::vector<std::string>> seen;
  Script s("Search for Journal entries",
           Steps()
               .Fill(IDC_JSRCH_TEXT, "ann")
               .Do([&](HWND dlg) {
                 auto* d = static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg));
                 seen.push_back(Rows(d->m_ResultList));
                 // The list is read only in the next step, once the click has been handled; the
                 // text isn't typed again, so the box alone must repeat the search.
                 Click(Item(dlg, IDC_JSRCH_CASE));
               })
               .Do([&](HWND dlg) {
                 seen.push_back(Rows(static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg))->m_ResultList));
                 // Turns exact case off again, which the later lower-case "or" needs in order to
                 // find "OR".
                 Click(Item(dlg, IDC_JSRCH_CASE));
                 ::SetWindowTextA(Item(dlg, IDC_JSRCH_TEXT), "x");
               })
               .Do([&](HWND dlg) {
                 seen.push_back(Rows(static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg))->m_ResultList));
                 ::SetWindowTextA(Item(dlg, IDC_JSRCH_TEXT), "% ' or 1=1 -- _");
               })
               .Do([&](HWND dlg) {
                 seen.push_back(Rows(static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg))->m_ResultList));
                 ::SetWindowTextA(Item(dlg, IDC_JSRCH_TEXT), "beyond the preview tail");
               })
               .Do([&](HWND dlg) {
                 seen.push_back(Rows(static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg))->m_ResultList));
                 ::SetWindowTextA(Item(dlg, IDC_JSRCH_TEXT), "");
               })
               .Do([&](HWND dlg) {
                 seen.push_back(Rows(static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg))->m_ResultList));
                 Click(Item(dlg, IDOK));
               }));
  ClickButton(kSearch);
  PumpFor(50);
  ASSERT_TRUE(s.done);
  EXPECT_TRUE(Played(591));
  // Stops here if a step was missed, since the lines below index all six looks.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"December 24, 1999 \t ANNUAL PARTY AT THE OFFICE", "March 3, 2000 \t MET ANN",
                                               "March 5, 2000 \t ANN " + std::string(36, 'Y') + " ..."}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{}));  // "ann" in exact case: none
  EXPECT_EQ(seen[2], (std::vector<std::string>{"March 4, 2000 \t " + std::string(40, 'X')}));
  // The quote and the dashes count as searched text, so just the one preview holding them comes
  // back.
  EXPECT_EQ(seen[3], (std::vector<std::string>{"March 7, 2000 \t 100% ' OR 1=1 -- _"}));
  // The preview of March 6 ends at "beyond the preview", so the added " tail" keeps it from
  // matching.
  EXPECT_TRUE(seen[4].empty()) << "only the preview is searched";
  EXPECT_TRUE(seen[5].empty()) << "an empty text empties the list";
  // The records keep their previews as they were written.
  EXPECT_EQ(Value("SELECT [Entry Preview] FROM [Journal] WHERE [DayIndex] = 3"), "met ANN");
}

// February 2000 has 29 days, so day 31 exists only once the page has moved on to March.
TEST_F(JrnlDialogs, ADoubleClickOpensTheDayFoundEvenPastTheShownMonthsEnd) {
  AddPreview(31, 3, 2000, "end of March");
  Today(2000, 2, 10);
  Open();
  Script s("Search for Journal entries", Steps().Fill(IDC_JSRCH_TEXT, "march").Do([&](HWND dlg) {
    auto* d = static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg));
    d->m_ResultList.SetProp78(0);
    // No step clicks OK here, so the day has to open from the double click alone.
    MouseDoubleClick(d->m_ResultList.m_hWnd, POINT{30, 30});
  }));
  ClickButton(kSearch);
  PumpFor(50);
  EXPECT_EQ(Shown(), "2000-3-31");
}

TEST_F(JrnlDialogs, AnEmptyJournalGivesAnEmptyListAndNoError) {
  Exec("DELETE FROM [Journal]");
  Today(2000, 3, 5);
  Open();
  // Starts at -1 so that a step that never ran can't pass for an empty list.
  long rows = -1;
  Script s("Search for Journal entries", Steps().Fill(IDC_JSRCH_TEXT, "a").Do([&](HWND dlg) {
    rows = static_cast<JrnlSrchDilg*>(CWnd::FromHandle(dlg))->m_ResultList.GetProp77();
    Click(Item(dlg, IDOK));
  }));
  ClickButton(kSearch);
  PumpFor(50);
  EXPECT_EQ(rows, 0);
}

TEST_F(JrnlDialogs, TheHistoryListsOneQuestionsAnswersDayByDay) {
  Exec("DELETE FROM [DailyQuestion]");
  // Each of the two questions has one day without an answer: an empty string for Ques1 on March 6
  // and a NULL for Ques4 on March 7. Both must be left out of the lists.
  Exec("INSERT INTO [DailyQuestion] ([DayIndex],[MonthIndex],[YearIndex],[Ques1 Part1],[Ques4 Part1]) VALUES "
       "(5,3,1999,'a song','impressive'), (6,3,1999,'',  'another word'), (7,3,1999,'tune', NULL)");
  Today(2000, 3, 5);
  Open();
  struct Seen {
    std::string header;
    std::vector<std::string> rows;
  };
  std::vector<Seen> seen;
  auto look = [&](HWND dlg) {
    auto* d = static_cast<QodHistDilg*>(CWnd::FromHandle(dlg));
    seen.push_back({Header(d->m_AnswerList, 1), Rows(d->m_AnswerList)});
  };
  // The index counts from 0, so 3 opens the dialog on the answers in Ques4.
  ChooseQuestion(3);
  Script s("Question of the day history", Steps()
                                              .Do(look)
                                              .Do([&](HWND dlg) {
                                                static_cast<QodHistDilg*>(CWnd::FromHandle(dlg))->m_QuesCombo.SetProp78(0);
                                              })
                                              .Do(look)
                                              .Do([&](HWND dlg) {
                                                // The last question, whose column the INSERT above
                                                // leaves out.
                                                static_cast<QodHistDilg*>(CWnd::FromHandle(dlg))->m_QuesCombo.SetProp78(6);
                                              })
                                              .Do(look)
                                              .Do([&](HWND dlg) { Click(Item(dlg, IDOK)); }));
  ClickButton(kQodReport);
  PumpFor(50);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].header, "What's the most impressive word you used today?");
  EXPECT_EQ(seen[0].rows, (std::vector<std::string>{"3/5/1999\timpressive", "3/6/1999\tanother word"}));
  EXPECT_EQ(seen[1].header, "A line from a song that sums up your day?");
  EXPECT_EQ(seen[1].rows, (std::vector<std::string>{"3/5/1999\ta song", "3/7/1999\ttune"}));
  EXPECT_EQ(seen[2].header, "What's a reason to wake up tomorow?");
  EXPECT_TRUE(seen[2].rows.empty()) << "never answered: headers only";
}

// Valid indexes run from 0 to 6, so 7 is the first one past the end and -1 the last one before the
// start.
TEST_F(JrnlDialogs, AQuestionIndexOutOfRangeTakesTheFirst) {
  Today(2000, 3, 5);
  Open();
  for (int index : {-1, 7, 99}) {
    // Neither an index tried nor the expected 0, so a skipped step shows up as a failure.
    long selected = -2;
    QodHistDilg dlg;
    dlg.QodHistDilgPassDocu(PageDoc(), index);
    // Must exist before DoModal, which returns only after the script's click on OK.
    Script s("Question of the day history", Steps().Do([&](HWND h) {
      selected = static_cast<QodHistDilg*>(CWnd::FromHandle(h))->m_QuesCombo.GetProp78();
      Click(Item(h, IDOK));
    }));
    dlg.DoModal();
    EXPECT_EQ(selected, 0) << index;
  }
}

}  // namespace
