// The journal page over data it did not write: records that name bytes outside the journal
// text file, a file that is missing, huge entries, line breaks of every kind, a password table
// without its row. The page shows what it can, and a save goes to its own day only.
#include <afxwin.h>

#include <QApplication>
#include <QClipboard>

#include "tests/planner_jrnl/jrnl_fixture.h"

using namespace jrnltest;

namespace {

class JrnlBadInput : public JrnlTest {
 protected:
  std::string Of(const Entry& e) { return e.year + "-" + e.month + "-" + e.day + " " + e.posi + "+" + e.size; }
  std::vector<std::string> Records() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(Of(e));
    return out;
  }
};

}  // namespace

TEST_F(JrnlBadInput, ARecordOutsideTheFileShowsAnEmptyEntryAndASaveAppendsANewBlock) {
  Put(2000, 3, 1, "the first");  // 10 bytes at 0
  Put(2000, 3, 2, "the second");  // 11 bytes at 10
  struct Case {
    int day;
    long long posi, size;
    const char* why;
  };
  const Case cases[] = {
      {3, 1000, 10, "a position past the end"},
      {4, 15, 10, "a block running past the end"},
      {5, 0, -5, "a negative size"},
      {6, 0, 2147483647, "a huge size"},
      {7, -1, 5, "a negative position"},
      {8, 0, 0, "no size at all"},
      {9, 4294967296LL, 5, "a position beyond 32 bits"},
  };
  for (const Case& c : cases) PutRecord(2000, 3, c.day, c.posi, c.size, "preview");
  Today(2000, 3, 1);
  Open();
  EXPECT_EQ(EditorText(), "the first");
  ClickButton(kNext);
  EXPECT_EQ(EditorText(), "the second");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ClickButton(kNext);
    ASSERT_EQ(Shown(), "2000-3-" + std::to_string(c.day));
    EXPECT_EQ(EditorText(), "");
  }
  // The days are still marked: they have records.
  EXPECT_EQ(DayColour(6), RGB(148, 197, 154));
  // A save on one of them appends its block at the end and points only its record there.
  std::vector<std::string> before = Records();
  SetDay(2000, 3, 6);
  TypeInto(Editor(), "new text");
  LeaveEditor();
  std::vector<std::string> after = Records();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (i == 5)
      EXPECT_EQ(after[i], "2000-3-6 21+9");
    else
      EXPECT_EQ(after[i], before[i]);
  }
  EXPECT_EQ(JournalFile(), std::string("the first\0the second\0new text\0", 30));
  // Every other day shows what it showed.
  SetDay(2000, 3, 2);
  EXPECT_EQ(EditorText(), "the second");
  SetDay(2000, 3, 4);
  EXPECT_EQ(EditorText(), "");
}

TEST_F(JrnlBadInput, ABlockThatRunsOnShowsItsTextAndOneWithoutItsZeroNothing) {
  Put(2000, 3, 1, "first");
  Put(2000, 3, 2, "second");
  // The 1st's record says it is longer than it is, the 3rd's names the file's last bytes
  // without a zero.
  Exec("UPDATE [Journal] SET Size = 13 WHERE DayIndex = 1");
  install().write("Baks/Telvo.jrn", JournalFile() + "tail");
  PutRecord(2000, 3, 3, 13, 4, "tail");
  Today(2000, 3, 1);
  Open();
  EXPECT_EQ(EditorText(), "first");
  SetDay(2000, 3, 3);
  EXPECT_EQ(EditorText(), "") << "bytes without a zero are no block";
  SetDay(2000, 3, 2);
  EXPECT_EQ(EditorText(), "second");
}

TEST_F(JrnlBadInput, AMissingJournalFileShowsEmptyEntriesAndTheFirstSaveMakesIt) {
  Put(2000, 3, 1, "lost with the file");
  std::filesystem::remove(install().path("Baks/Telvo.jrn"));
  Today(2000, 3, 1);
  Open();
  EXPECT_EQ(EditorText(), "");
  EXPECT_EQ(DayColour(1), RGB(148, 197, 154));
  ClickButton(kNext);
  TypeInto(Editor(), "a new start");
  ClickButton(kBack);
  EXPECT_EQ(JournalFile(), std::string("a new start\0", 12));
  EXPECT_EQ(Records(), (std::vector<std::string>{"2000-3-1 0+19", "2000-3-2 0+12"}));
  ClickButton(kNext);
  EXPECT_EQ(EditorText(), "a new start");
}

TEST_F(JrnlBadInput, AHugeEntryIsShownAndAHugePasteTakesOnlyWhatTheEntryHolds) {
  std::string huge;
  for (int i = 0; huge.size() < 100000; ++i) huge += "word" + std::to_string(i % 10) + (i % 12 == 11 ? "\r\n" : " ");
  huge.resize(100000);
  Put(2000, 3, 1, huge);
  Today(2000, 3, 1);
  Open();
  EXPECT_EQ(EditorText().size(), huge.size()) << "an entry stored whole shows whole";
  ClickButton(kNext);
  // 100,000 characters pasted: the entry neither scrolls nor grows beyond what it shows.
  QApplication::clipboard()->setText(QString::fromStdString(std::string(100000, 'x')));
  ClickInto(Editor());
  PasteInto(Editor());
  PumpFor(50);
  std::string pasted = EditorText();
  EXPECT_LT(pasted.size(), 100000u);
  LeaveEditor();
  std::vector<Entry> all = Entries();
  ASSERT_GE(all.size(), 1u);
  EXPECT_EQ(all[0].size, "100001") << "the huge entry's record is untouched";
  if (all.size() == 2) {
    EXPECT_EQ(all[1].day, "2");
    EXPECT_EQ(Block(all[1]), pasted + std::string(1, '\0'));
  } else {
    EXPECT_EQ(pasted, "") << "nothing was taken, so nothing saved";
  }
  ClickButton(kBack);
  EXPECT_EQ(EditorText().size(), huge.size());
}

TEST_F(JrnlBadInput, LineBreaksOfEveryKindLoadAndSaveToTheirOwnDay) {
  const std::string kinds = "cr lf\r\nlf\nr\rlf cr\n\rend";
  Put(2000, 3, 1, kinds);
  Put(2000, 3, 2, "the next day");
  Today(2000, 3, 1);
  Open();
  std::string shown = EditorText();
  EXPECT_NE(shown.find("cr lf"), std::string::npos);
  EXPECT_NE(shown.find("end"), std::string::npos);
  // Leaving it unchanged writes nothing.
  ClickButton(kNext);
  ClickButton(kBack);
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_EQ(JournalFile().size(), kinds.size() + 1 + 13);
  // Changed, it is saved as the entry shows it, to the 1st only, and shows the same again.
  ClickInto(Editor());
  KeyClick(Editor(), Qt::Key_End, QString(), Qt::ControlModifier);
  TypeText(Editor(), "s");
  PumpFor(20);
  std::string edited = EditorText();
  ClickButton(kNext);
  EXPECT_EQ(EditorText(), "the next day");
  ClickButton(kBack);
  EXPECT_EQ(EditorText(), edited);
  std::vector<Entry> all = Entries();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(Block(all[0]), edited + std::string(1, '\0'));
  EXPECT_EQ(Block(all[1]), std::string("the next day\0", 13));
  EXPECT_EQ(all[0].preview, edited.substr(0, 50));
}

TEST_F(JrnlBadInput, APasswordTableWithoutItsRowHasNoDefault) {
  Exec("DELETE FROM [Password]");
  Today(2000, 3, 1);
  Open();
  EXPECT_GE(Question(), 0);
  EXPECT_FALSE(DefaultTicked());
  MouseClick(MakeDefault(), POINT{6, 8});
  PumpFor(30);
  ClickButton(kNext);
  EXPECT_EQ(Shown(), "2000-3-2");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Password]"), "0");
}

TEST_F(JrnlBadInput, AnEntryBeyondFourGigabytesIsFoundByItsWholePosition) {
  // A sparse journal: five gigabytes of hole, then one block.
  const long long far = 5LL << 30;
  {
    std::string path = install().path("Baks/Telvo.jrn");
    install().write("Baks/Telvo.jrn", "");
    std::filesystem::resize_file(path, std::uintmax_t(far));
    std::FILE* f = std::fopen(path.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fwrite("far away", 1, 9, f);
    std::fclose(f);
  }
  PutRecord(2000, 3, 1, far, 9, "far away");
  Today(2000, 3, 1);
  Open();
  EXPECT_EQ(EditorText(), "far away");
  ClickInto(Editor());
  KeyClick(Editor(), Qt::Key_End, QString(), Qt::ControlModifier);
  TypeText(Editor(), " and back");
  ClickButton(kNext);
  ASSERT_EQ(EntryCount(), 1);
  EXPECT_EQ(Entries()[0].posi, std::to_string(far + 9)) << "the whole position, past 32 bits";
  ClickButton(kBack);
  EXPECT_EQ(EditorText(), "far away and back");
}
