// The day's entry as the user writes it: typed into the editor, kept in the journal text file
// and found through [Journal]; saved to its own day however the shown day changes; Back and
// Next across months and years with the banners; the preview; the marks of the days.
#include <afxwin.h>

#include <QApplication>
#include <QClipboard>

#include "tests/planner_jrnl/jrnl_fixture.h"

using namespace jrnltest;

namespace {

const COLORREF kMarked = RGB(148, 197, 154);
const COLORREF kUnmarked = RGB(255, 255, 208);

class JrnlEntry : public JrnlTest {};

// Text as the platform keeps it: UTF-8, or where that is not valid, one byte a character.
QString PlatformText(const std::string& s) {
  QString u = QString::fromUtf8(s.data(), int(s.size()));
  return u.contains(QChar(0xFFFD)) ? QString::fromLatin1(s.data(), int(s.size())) : u;
}

}  // namespace

TEST_F(JrnlEntry, ADayWithoutRecordsShowsAnEmptyEntryAndEmptyAnswers) {
  Today(2000, 3, 5);
  Open();
  EXPECT_EQ(Shown(), "2000-3-5");
  EXPECT_EQ(EditorText(), "");
  EXPECT_EQ(::GetFocus(), Editor()) << "the entry has the keyboard";
  for (long i = 0; i < 7; ++i) {
    ChooseQuestion(i);
    ASSERT_EQ(Question(), i);
    EXPECT_EQ(AnswerText(), "") << "question " << i;
  }
  EXPECT_EQ(EntryCount(), 0);
}

TEST_F(JrnlEntry, EachSaveAppendsABlockAndTheRecordNamesTheLast) {
  Today(2000, 3, 5);
  Open();
  TypeInto(Editor(), "Hello");
  LeaveEditor();
  ASSERT_EQ(EntryCount(), 1);
  EXPECT_EQ(JournalFile(), std::string("Hello\0", 6));
  Entry first = Entries()[0];
  EXPECT_EQ(first.day + "/" + first.month + "/" + first.year, "5/3/2000");
  EXPECT_EQ(first.posi, "0") << "the first block of a new file";
  EXPECT_EQ(first.size, "6");
  EXPECT_EQ(first.preview, "Hello");

  // Saved again: a second block, the same record pointing at it.
  TypeInto(Editor(), " again");
  LeaveEditor();
  ASSERT_EQ(EntryCount(), 1);
  EXPECT_EQ(JournalFile(), std::string("Hello\0Hello again\0", 18));
  Entry second = Entries()[0];
  EXPECT_EQ(second.posi, "6");
  EXPECT_EQ(second.size, "12");
  EXPECT_EQ(Block(second), std::string("Hello again\0", 12));

  // Leaving without a change appends nothing.
  ClickInto(Editor());
  LeaveEditor();
  EXPECT_EQ(JournalFile().size(), 18u);

  // Emptied, the day keeps its record: Size 1, no preview, still marked.
  ClickInto(Editor());
  for (int i = 0; i < 11; ++i) KeyClick(Editor(), Qt::Key_Backspace);
  PumpFor(20);
  ASSERT_EQ(EditorText(), "");
  LeaveEditor();
  ASSERT_EQ(EntryCount(), 1);
  Entry emptied = Entries()[0];
  EXPECT_EQ(emptied.size, "1");
  EXPECT_EQ(emptied.posi, "18");
  EXPECT_EQ(emptied.preview, "NULL");
  EXPECT_EQ(JournalFile(), std::string("Hello\0Hello again\0\0", 19));
  ClickButton(kNext);
  ClickButton(kBack);
  EXPECT_EQ(EditorText(), "");
  EXPECT_EQ(DayColour(5), kMarked);
}

TEST_F(JrnlEntry, WhatWasTypedIsKeptWhenNextIsPressedAndShowsAgainAfterBack) {
  Today(2000, 3, 5);
  Open();
  TypeInto(Editor(), "Sunday, rain all day");
  ClickButton(kNext);
  EXPECT_EQ(::GetFocus(), Editor()) << "the toolbar takes no focus";
  EXPECT_EQ(Shown(), "2000-3-6");
  EXPECT_EQ(EditorText(), "");
  ASSERT_EQ(EntryCount(), 1);
  EXPECT_EQ(Entries()[0].day, "5");
  EXPECT_EQ(Block(Entries()[0]), std::string("Sunday, rain all day\0", 21));

  // Monday's entry goes to Monday, Sunday's stays Sunday's.
  TypeText(Editor(), "Monday");
  PumpFor(20);
  ClickButton(kBack);
  EXPECT_EQ(Shown(), "2000-3-5");
  EXPECT_EQ(EditorText(), "Sunday, rain all day");
  ClickButton(kNext);
  EXPECT_EQ(EditorText(), "Monday");
  std::vector<Entry> all = Entries();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].day, "5");
  EXPECT_EQ(all[1].day, "6");
  EXPECT_EQ(Block(all[0]), std::string("Sunday, rain all day\0", 21));
  EXPECT_EQ(Block(all[1]), std::string("Monday\0", 7));
  EXPECT_EQ(JournalFile().size(), 28u) << "moving over days saved nothing more";
}

TEST_F(JrnlEntry, TheEntryIsKeptWhateverChangesTheDay) {
  Today(2000, 3, 5);
  Open();
  // Another page setting the calendar, as the calendar page does.
  TypeInto(Editor(), "one");
  SetDay(1999, 12, 24);
  EXPECT_EQ(Shown(), "1999-12-24");
  // The calendar's own keys: a click on its title, then the next day.
  TypeInto(Editor(), "two");
  MouseClick(Cald().m_hWnd, POINT{90, 8});
  PumpFor(20);
  KeyClick(Cald().m_hWnd, Qt::Key_Right);
  PumpFor(20);
  EXPECT_EQ(Shown(), "1999-12-25");
  // A page switch, then back to today.
  TypeInto(Editor(), "three");
  MouseClick(View()->m_TabAdBk.m_hWnd, POINT{10, 40});
  PumpFor(30);
  EXPECT_STREQ(Frame().Frame()->GetActiveView()->GetRuntimeClass()->m_lpszClassName, "VuskCntlAdBkView");
  Frame().ShowPage();
  EXPECT_EQ(Shown(), "2000-3-5") << "the journal opens on today";
  EXPECT_EQ(EditorText(), "one");
  // The view's end.
  TypeInto(Editor(), " more");
  Close();
  std::vector<std::string> saved;
  for (const Entry& e : Entries()) saved.push_back(e.year + "-" + e.month + "-" + e.day + " " + Block(e));
  EXPECT_EQ(saved, (std::vector<std::string>{std::string("2000-3-5 one more\0", 18), std::string("1999-12-24 two\0", 15),
                                             std::string("1999-12-25 three\0", 17)}));
}

TEST_F(JrnlEntry, BackAndNextCrossMonthsAndYearsAndTheBannersFollow) {
  struct Step {
    int year, month, day;
    Button button;
    const char* shown;
    const char* weekday;
    const char* date;
  };
  const Step steps[] = {
      {2000, 3, 1, kBack, "2000-2-29", "Tuesday", "February 29, 2000"},
      {2001, 3, 1, kBack, "2001-2-28", "Wednesday", "February 28, 2001"},
      {2000, 1, 1, kBack, "1999-12-31", "Friday", "December 31, 1999"},
      {1999, 12, 31, kNext, "2000-1-1", "Saturday", "January 1, 2000"},
      {2000, 2, 28, kNext, "2000-2-29", "Tuesday", "February 29, 2000"},
      {2000, 2, 29, kNext, "2000-3-1", "Wednesday", "March 1, 2000"},
      {2000, 1, 31, kNext, "2000-2-1", "Tuesday", "February 1, 2000"},
      {2000, 3, 31, kBack, "2000-3-30", "Thursday", "March 30, 2000"},
  };
  Today(2000, 3, 5);
  Open();
  EXPECT_EQ(BannerText(View()->m_BannerDay), "Sunday");
  EXPECT_EQ(BannerText(View()->m_BannerDate), "March 5, 2000");
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.year << "-" << s.month << "-" << s.day);
    SetDay(s.year, s.month, s.day);
    ClickButton(s.button);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(BannerText(View()->m_BannerDay), s.weekday);
    EXPECT_EQ(BannerText(View()->m_BannerDate), s.date);
  }
}

TEST_F(JrnlEntry, ThePreviewIsTheFirstFiftyCharactersLineBreaksIncluded) {
  Today(2000, 3, 5);
  Open();
  ClickInto(Editor());
  TypeText(Editor(), "Line one");
  KeyClick(Editor(), Qt::Key_Return);
  TypeText(Editor(), "and a second line that goes on well past the fifty");
  PumpFor(20);
  LeaveEditor();
  ASSERT_EQ(EntryCount(), 1);
  std::string text = "Line one\r\nand a second line that goes on well past the fifty";
  EXPECT_EQ(Block(Entries()[0]), text + std::string(1, '\0'));
  EXPECT_EQ(Entries()[0].preview, text.substr(0, 50));
  EXPECT_EQ(Entries()[0].preview.size(), 50u);

  // Fifty characters of any script, never half of one.
  ClickButton(kNext);
  QApplication::clipboard()->setText(QString(60, QChar(0x00E9)));
  ClickInto(Editor());
  PasteInto(Editor());
  PumpFor(20);
  LeaveEditor();
  ASSERT_EQ(EntryCount(), 2);
  EXPECT_EQ(PlatformText(Entries()[1].preview), QString(50, QChar(0x00E9)));
}

TEST_F(JrnlEntry, DaysWithEntriesAreMarkedAndTheMarksFollowANewEntry) {
  Put(2000, 3, 2, "second");
  Put(2000, 3, 17, "seventeenth");
  Put(2000, 4, 9, "in April");
  Put(1999, 3, 9, "a year before");
  Today(2000, 3, 5);
  Open();
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(DayColour(d), d == 2 || d == 17 ? kMarked : kUnmarked) << "day " << d;
  // A new entry on the 5th is marked once saved, and stays marked after Next.
  TypeInto(Editor(), "fifth");
  ClickButton(kNext);
  EXPECT_EQ(DayColour(5), kMarked);
  EXPECT_EQ(DayColour(6), kUnmarked);
  // Another month: its own marks.
  SetDay(2000, 4, 1);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(DayColour(d), d == 9 ? kMarked : kUnmarked) << "April " << d;
  // An entry typed on 1 April, kept as another page moves the calendar to March, and each
  // month shows its own marks again.
  TypeInto(Editor(), "April fool");
  SetDay(2000, 3, 10);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(DayColour(d), d == 2 || d == 5 || d == 17 ? kMarked : kUnmarked) << "March " << d;
  SetDay(2000, 4, 3);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(DayColour(d), d == 1 || d == 9 ? kMarked : kUnmarked) << "April " << d;
  // The marks are drawn: the 9th's cell shows the green.
  PumpFor(50);
  QImage cal = Grab(Cald().m_hWnd);
  int green = 0;
  for (int y = 0; y < cal.height(); ++y)
    for (int x = 0; x < cal.width(); ++x)
      if (PixelAt(cal, x, y) == kMarked) ++green;
  EXPECT_GT(green, 50);
}

TEST_F(JrnlEntry, TheFactIsTheShownDays) {
  Today(2000, 2, 29);
  Open();
  auto factShown = [&] {
    std::string text;
    Script fact("Dun Fact", Steps().Do([&](HWND dlg) { text = Text(Item(dlg, IDC_FACT_TEXT)); }).Click(IDOK));
    ClickButton(kFact);
    PumpFor(30);
    EXPECT_TRUE(fact.done);
    return text;
  };
  auto factOf = [&](int month, int day) {
    return Value("SELECT VrelFact FROM [VrelFacts] WHERE VrelMonth = " + std::to_string(month) +
                 " AND VrelDay = " + std::to_string(day));
  };
  EXPECT_EQ(factShown(), factOf(2, 29));
  ClickButton(kNext);
  EXPECT_EQ(factShown(), factOf(3, 1));
  SetDay(2001, 2, 28);
  ClickButton(kNext);
  EXPECT_EQ(factShown(), factOf(3, 1)) << "no 29 February in 2001";
}
