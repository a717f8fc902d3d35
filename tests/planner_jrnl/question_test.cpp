// The daily question: seven questions, an answer to each per day typed into the answer field
// and kept in [DailyQuestion], and the default question ticked with "Make default" and kept in
// the [Password] row.
#include <afxwin.h>

#include <QComboBox>

#include <set>

#include "win_qt.h"

#include "tests/planner_jrnl/jrnl_fixture.h"

using namespace jrnltest;

namespace {

// The order is the combo's order, so an index here is the number used by ChooseQuestion, Question
// and the stored default. The texts are compared character for character, the spelling of the last
// one included.
const char* const kQuestions[7] = {
    "Pick a line from a song that best describes your day?",
    "What's the dumbest thing anyone said today and who said it?",
    "What's the worst thing that happened today and whose fault was it?",
    "What's the most impressive thing that you said today and who heard you?",
    "Which vegetable most resembles your day and why?",
    "What's the biggest lie you told today and who'd you lie to?",
    "What's the best reason to wake up tomorow?",
};

class JrnlQuestion : public JrnlTest {
 protected:
  // The seven answers of a day's record, "NULL" for none; empty without a record.
  std::vector<std::string> Answers(int year, int month, int day) {
    // The columns are listed in question order, so element i of the result answers question i:
    // "Ques3 Part1" is element 2.
    auto rows = Rows("SELECT [Ques1 Part1], [Ques2 Part1], [Ques3 Part1], [Ques4 Part1], [Ques5 Part1], [Ques6 Part1], "
                     "[Ques7 Part1] FROM [DailyQuestion] WHERE YearIndex = " + std::to_string(year) +
                     " AND MonthIndex = " + std::to_string(month) + " AND DayIndex = " + std::to_string(day));
    return rows.empty() ? std::vector<std::string>() : rows[0];
  }
  std::string StoredDefault() { return Value("SELECT DefaultDailyQuestion FROM [Password]"); }
  void ClickMakeDefault() {
    // Near the left end of the box at half its height, as the layout makes it 120 x 16.
    MouseClick(MakeDefault(), POINT{6, 8});
    PumpFor(30);
  }
};

}  // namespace

TEST_F(JrnlQuestion, TheComboHoldsTheSevenQuestionsAndTheBoxReadsMakeDefault) {
  Today(2000, 3, 5);
  Open();
  // The control's own property gives only the chosen index, so the text is read from the Qt combo
  // inside it.
  QWidget* w = WinWidget(View()->m_QuesCombo.m_hWnd);
  QComboBox* box = w ? w->findChild<QComboBox*>() : nullptr;
  ASSERT_NE(box, nullptr);
  std::vector<std::string> shown;
  for (long i = 0; i < 7; ++i) {
    ChooseQuestion(i);
    // An ASSERT inside ChooseQuestion leaves only that helper; this one ends the test if the
    // choice did not take.
    ASSERT_EQ(Question(), i);
    shown.push_back(box->currentText().toStdString());
  }
  EXPECT_EQ(shown, std::vector<std::string>(std::begin(kQuestions), std::end(kQuestions)));
  EXPECT_EQ(Text(MakeDefault()), "Make default");
}

TEST_F(JrnlQuestion, EachAnswerBelongsToItsQuestionAndItsDay) {
  Today(2000, 3, 5);
  Open();
  ChooseQuestion(2);
  TypeInto(Answer(), "the cat");
  ChooseQuestion(5);
  EXPECT_EQ(AnswerText(), "") << "another question, its own answer";
  TypeInto(Answer(), "nobody");
  ChooseQuestion(2);
  EXPECT_EQ(AnswerText(), "the cat");
  // Leaving the field writes all seven.
  ClickInto(Editor());
  EXPECT_EQ(Answers(2000, 3, 5), (std::vector<std::string>{"NULL", "NULL", "the cat", "NULL", "NULL", "nobody", "NULL"}));

  // Typed and left by Next, whose button takes no focus: kept for the 5th, not the 6th.
  ChooseQuestion(0);
  TypeInto(Answer(), "la la");
  // The focus stays in the answer field, so it is the day change that has to write the answer, not
  // the loss of focus.
  ClickButton(kNext);
  EXPECT_EQ(::GetFocus(), Answer());
  EXPECT_EQ(Shown(), "2000-3-6");
  EXPECT_EQ(Answers(2000, 3, 5), (std::vector<std::string>{"la la", "NULL", "the cat", "NULL", "NULL", "nobody", "NULL"}));
  // No row at all, rather than one of seven NULLs: showing a day does not create its record.
  EXPECT_TRUE(Answers(2000, 3, 6).empty());
  for (long i = 0; i < 7; ++i) {
    ChooseQuestion(i);
    EXPECT_EQ(AnswerText(), "") << "the 6th, question " << i;
  }
  ClickButton(kBack);
  ChooseQuestion(5);
  EXPECT_EQ(AnswerText(), "nobody");
  ChooseQuestion(0);
  EXPECT_EQ(AnswerText(), "la la");
  // The 5th was written twice, so the second write must have updated the first row.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM [DailyQuestion] WHERE DayIndex = 5")[0][0], "1") << "one record a day";
}

TEST_F(JrnlQuestion, AnAnswerHoldsAtMost250Characters) {
  Today(2000, 3, 5);
  Open();
  ChooseQuestion(1);
  std::string typed;
  // 26 times 10 characters makes 260, ten too many. The 250 kept end in a space, which must
  // survive in the field and in the record.
  for (int i = 0; i < 26; ++i) typed += "abcdefghi ";
  TypeInto(Answer(), QString::fromStdString(typed));
  EXPECT_EQ(AnswerText(), typed.substr(0, 250));
  ClickInto(Editor());
  EXPECT_EQ(Answers(2000, 3, 5)[1], typed.substr(0, 250));
}

TEST_F(JrnlQuestion, MakeDefaultKeepsTheQuestionAndUntickedEachDayDrawsOne) {
  Today(2000, 3, 5);
  Open();
  EXPECT_FALSE(DefaultTicked());
  ChooseQuestion(4);
  ClickMakeDefault();
  EXPECT_EQ(StoredDefault(), "4");
  for (int i = 0; i < 3; ++i) {
    ClickButton(kNext);
    EXPECT_EQ(Question(), 4) << "the default on every day";
    EXPECT_TRUE(DefaultTicked()) << "the box shows the default";
  }
  ChooseQuestion(2);
  EXPECT_FALSE(DefaultTicked()) << "another question is not the default";
  // Choosing question 2 only cleared the tick; the stored default is still 4, so returning to it
  // ticks the box again.
  ChooseQuestion(4);
  EXPECT_TRUE(DefaultTicked());
  // Unticked: no default, and each day change draws a question.
  ClickMakeDefault();
  EXPECT_FALSE(DefaultTicked());
  EXPECT_EQ(StoredDefault(), "-1");
  std::set<long> drawn;
  for (int i = 0; i < 12; ++i) {
    // Even passes go forward and odd ones back, so twelve day changes swing between the 8th and
    // the 9th.
    ClickButton(i % 2 ? kBack : kNext);
    long q = Question();
    EXPECT_GE(q, 0);
    EXPECT_LT(q, 7);
    drawn.insert(q);
    EXPECT_FALSE(DefaultTicked());
  }
  // With twelve even, independent draws from seven, fewer than three different questions would
  // come up about six times in a million.
  EXPECT_GE(drawn.size(), 3u) << "random questions";
  EXPECT_EQ(StoredDefault(), "-1");
}

TEST_F(JrnlQuestion, AStoredDefaultShowsTickedAndTheFirstClickClearsIt) {
  // Set before Open, so that the page finds it when it first shows.
  Exec("UPDATE [Password] SET DefaultDailyQuestion = 3");
  Today(2000, 3, 5);
  Open();
  EXPECT_EQ(Question(), 3);
  EXPECT_TRUE(DefaultTicked());
  ClickMakeDefault();
  EXPECT_FALSE(DefaultTicked());
  EXPECT_EQ(StoredDefault(), "-1");
  // Clearing the default left question 3 showing, so the second click stores 3 again.
  ClickMakeDefault();
  EXPECT_EQ(StoredDefault(), "3");
}

TEST_F(JrnlQuestion, AStoredNumberThatNamesNoQuestionIsNoDefault) {
  // One above the range 0 to 6, one below it that is not the usual -1, and an SQL NULL, which
  // works because the text goes into the statement unquoted.
  for (const char* stored : {"9", "-7", "NULL"}) {
    SCOPED_TRACE(stored);
    Exec(std::string("UPDATE [Password] SET DefaultDailyQuestion = ") + stored);
    Today(2000, 3, 5);
    Open();
    EXPECT_GE(Question(), 0);
    EXPECT_LT(Question(), 7);
    EXPECT_FALSE(DefaultTicked());
    // Each pass needs a newly opened page to read the next stored value.
    Close();
  }
}
