// The notes dialog, opened from the page for the contact picked: what it shows, what OK and
// Cancel store, and what it plays.
#include <afxwin.h>

#include "planner/dialogs/NotsDilg.h"
#include "tests/planner_adbk/dilg_fixture.h"

using namespace adbktest;

namespace {

const char kCaption[] = "";

// Adds to DilgTest a contact seeded with or without notes, and a look at the dialog's text ahead
// of the caller's own steps.
class NotesDialog : public DilgTest {
 protected:
  // A null pointer leaves Summary out of the insert, which is not the same as storing an empty
  // text.
  long AddNoted(const char* first, const std::string* notes) {
    Contact c;
    c.columns.push_back({"First Name", first});
    if (notes) c.columns.push_back({"Summary", *notes});
    return Add(c);
  }
  // The edit's text as the dialog opened for the contact.
  std::string Shown(long id, Steps then) {
    std::string shown;
    Pick(id);
    // The text is read in a step of its own, before the caller's steps can change it or close the
    // dialog. Those steps then run in turn inside a single Do.
    Run(kNotes, kCaption, Steps().Do([&](HWND dlg) { shown = Text(Item(dlg, IDC_NOTS_EDIT)); }).Do([then](HWND dlg) {
      for (const Script::Step& s : std::vector<Script::Step>(then)) s(dlg);
    }));
    return shown;
  }
};

}  // namespace

TEST_F(NotesDialog, NoNotesShowAnEmptyEditAndOkStoresNull) {
  const std::string some = "Owes me lunch";
  long ann = AddNoted("Ann", nullptr);
  long bob = AddNoted("Bob", &some);
  Open();
  Pick(ann);
  // Starts as something other than empty, so a read that did not happen cannot pass for an empty
  // edit.
  std::string shown = "?";
  Run(kNotes, kCaption, Steps().Do([&](HWND dlg) { shown = Text(Item(dlg, IDC_NOTS_EDIT)); }).Click(IDOK));
  EXPECT_EQ(shown, "");
  EXPECT_EQ(Column("Summary", ann), "NULL");
  // The page highlights the contact again and its commands work on it.
  EXPECT_EQ(ItemData(Selected()), ann);
  ExpectRowAndRecordAgree();

  // What the user types is stored.
  Pick(ann);
  Run(kNotes, kCaption, Steps().Fill(IDC_NOTS_EDIT, "Likes tea").Click(IDOK));
  EXPECT_EQ(Column("Summary", ann), "Likes tea");
  EXPECT_EQ(Column("Summary", bob), some) << "the other contact's notes are untouched";
  ExpectRowAndRecordAgree();
}

TEST_F(NotesDialog, ClearingTheTextAndPressingEnterRemovesTheNotes) {
  // One character, so that a single Backspace empties the edit.
  const std::string one = "x";
  long ann = AddNoted("Ann", &one);
  AddNoted("Bob", nullptr);
  Open();
  Pick(ann);
  std::string after;
  Run(kNotes, kCaption,
      Steps().Click(IDC_NOTS_EDIT).Key(Qt::Key_Backspace).Do([&](HWND dlg) { after = Text(Item(dlg, IDC_NOTS_EDIT)); })
          .Key(Qt::Key_Return));  // Enter starts no line: it presses OK
  EXPECT_EQ(after, "");
  EXPECT_EQ(Column("Summary", ann), "NULL");
}

// The contact editor writes notes of several lines; outside data may hold anything.
TEST_F(NotesDialog, NotesComeBackFromOkByteForByte) {
  // What the edit gives back and what the column holds after OK are checked apart. They differ in
  // the second case alone: a lone \n or \r is shown as \r\n, yet the stored note must stay as it
  // was, so saving the edit's text unasked would fail there. The third case has a quote and a
  // comment mark that would end an SQL literal.
  struct Case {
    std::string note;
    std::string shown;  // as the edit gives it back
  } cases[] = {
      {"First line\r\nsecond line\r\n\r\nafter a blank one", "First line\r\nsecond line\r\n\r\nafter a blank one"},
      {"Lone\nfeeds\nand\rreturns", "Lone\r\nfeeds\r\nand\r\nreturns"},
      {"Tab\there, \"quotes\", 'single', 100% ' OR 1=1 --", "Tab\there, \"quotes\", 'single', 100% ' OR 1=1 --"},
      {"Grüße, Σοφία, 東京 ✓", "Grüße, Σοφία, 東京 ✓"},
      {std::string(10000, 'n') + "\r\nend", std::string(10000, 'n') + "\r\nend"},
  };
  std::vector<long> ids;
  for (const Case& c : cases) ids.push_back(AddNoted("Noted", &c.note));
  AddNoted("Other", nullptr);
  Open();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(ids[i], Steps().Click(IDOK)), cases[i].shown);
    EXPECT_EQ(Column("Summary", ids[i]), cases[i].note);
  }
}

TEST_F(NotesDialog, CancelAndEscapeKeepTheStoredNote) {
  const std::string note = "Keep me\r\nas I am";
  long ann = AddNoted("Ann", &note);
  AddNoted("Bob", nullptr);
  Open();
  Pick(ann);
  // The text is changed first, so an unchanged column proves that the typing was dropped and not
  // that there was nothing to save.
  Run(kNotes, kCaption, Steps().Fill(IDC_NOTS_EDIT, " and more").Click(IDCANCEL));
  EXPECT_EQ(Column("Summary", ann), note);
  Pick(ann);
  Run(kNotes, kCaption, Steps().Fill(IDC_NOTS_EDIT, " and more").Key(Qt::Key_Escape));
  EXPECT_EQ(Column("Summary", ann), note);
  ExpectRowAndRecordAgree();
}

TEST_F(NotesDialog, ItsLineComesFirstThenItOpensAndClosesWithItsEffects) {
  long ann = AddNoted("Ann", nullptr);
  AddNoted("Bob", nullptr);
  Open();
  Pick(ann);
  bool lineBeforeOpen = false;
  // Checked while the dialog is still up, so both sounds must have come before the user could
  // answer it.
  Run(kNotes, kCaption, Steps().Do([&](HWND) { lineBeforeOpen = Played(566) && Played(11); }).Click(IDOK));
  PlayedOut(10);
  // Leaves silence between the two rounds: Onsets counts a new start only after two quiet windows,
  // which begin about 10 ms apart.
  PumpFor(150);
  Pick(ann);
  Run(kNotes, kCaption, Steps().Click(IDCANCEL));
  PlayedOut(10);
  EXPECT_TRUE(lineBeforeOpen);
  // One round ends with OK and one with Cancel, so each sound is due twice. Comparing the whole
  // map also catches a known sound that should not have played.
  EXPECT_EQ(Heard(), (std::map<int, int>{{10, 2}, {11, 2}, {566, 2}}));
}

TEST_F(NotesDialog, TheToolsMenuOpensItToo) {
  const std::string note = "From the menu";
  long ann = AddNoted("Ann", &note);
  AddNoted("Bob", nullptr);
  Open();
  Pick(ann);
  std::string shown;
  RunCommand(ID_ADBK_NOTES, kCaption, Steps().Do([&](HWND dlg) { shown = Text(Item(dlg, IDC_NOTS_EDIT)); }).Click(IDOK));
  EXPECT_EQ(shown, note);
  ExpectRowAndRecordAgree();
}

TEST_F(NotesDialog, WithoutTheDocumentItSaysSoAndEnds) {
  BoxAnswerer boxes;
  NotsDilg dlg;
  // No document was handed over, so DoModal must give MFC's failure value, -1, after the box.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(boxes.said,
            std::vector<std::string>{"Error: You must call NotsDilgPassDocu(CPlovDoc *Docu) \nbefore calling DoModal()"});
  EXPECT_FALSE(Played(11));
}
