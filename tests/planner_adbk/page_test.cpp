// The address-book page in the real frame: its list over the contacts, the toolbar's commands
// and the dialogs they open, the side tabs, the menu's commands and their enabled states.
#include <afxwin.h>

#include <QMessageBox>

#include <memory>
#include <set>

#include "planner/dialogs/CnfmDilg.h"
#include "planner/dialogs/MsgDilg.h"
#include "platform/crt/crt_time.h"
#include "tests/planner_adbk/page_fixture.h"

using namespace adbktest;

namespace {

// Captions by which a Script recognises the dialog it has to answer.
const char kHang[] = "Hang on a sec...";
const char kJust[] = "Just checking";
const char kEditor[] = "Contact Editor";

// Adds to PageTest the reading of the message dialog a toolbar button opens, and a short way to
// seed contacts by name.
class AdBkPage : public PageTest {
 protected:
  // Clicks the button; the message dialog that opens is read and closed with OK.
  std::string MessageOf(int button) {
    std::string text;
    // The script has to exist before the click, because a modal dialog keeps the click from
    // returning until something answers it. The text is read before OK, while the control still
    // exists.
    Script script(kHang, Steps().Do([&](HWND dlg) { text = Text(Item(dlg, IDC_MSG_TEXT)); }).Click(IDOK));
    ClickButton(button);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. Without a
    // dialog the text comes back empty.
    EXPECT_TRUE(script.done) << "no message for button " << button;
    return text;
  }
  // A null name leaves its column out of the insert, which is how the tests make a contact with a
  // first name only.
  long AddNamed(const char* first, const char* last) {
    Contact c;
    if (first) c.columns.push_back({"First Name", first});
    if (last) c.columns.push_back({"Last Name", last});
    return Add(c);
  }
};

}  // namespace

TEST_F(AdBkPage, AnEmptyTableShowsNoRowsAndAsksForASelection) {
  Open();
  EXPECT_TRUE(ListRows().empty());
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(MessageOf(kEdit), "Try selecting someone to edit first");
  EXPECT_EQ(MessageOf(kDelete), "Try selecting someone to delete first");
  EXPECT_EQ(MessageOf(kNotes), "Try selecting someone to edit notes first");
  EXPECT_EQ(MessageOf(kEmail), "Try selecting someone to edit email first");
  // Back and Next do nothing, not even a message.
  bool anyDialog = false;
  // Watches for a message that should not come. If one does, the step notes it and ends the
  // dialog, so the test fails at the check below instead of waiting on an open dialog.
  Script watch(kHang, Steps().Do([&](HWND dlg) {
    anyDialog = true;
    ::EndDialog(dlg, IDOK);
  }));
  ClickButton(kBack);
  ClickButton(kNext);
  // Gives a late message time to appear before its absence is checked.
  PumpFor(100);
  EXPECT_FALSE(anyDialog);
  EXPECT_EQ(Selected(), -1);
  // The menu's items that need a contact are disabled.
  for (UINT id : {ID_ADBK_EDIT, ID_ADBK_DELETE}) EXPECT_TRUE(MenuState("&Adress Book Edit", id) & MF_GRAYED) << id;
  for (UINT id : {ID_ADBK_NOTES, ID_ADBK_EMAIL}) EXPECT_TRUE(MenuState("&Tools", id) & MF_GRAYED) << id;
  // Adding needs no contact, so this item stays enabled with an empty table.
  EXPECT_FALSE(MenuState("&Adress Book Edit", ID_ADBK_ADD) & MF_GRAYED);
}

TEST_F(AdBkPage, NewOpensTheEditorAndTheListShowsLastCommaFirst) {
  Open();
  // Drops what was heard of these lines before, so that Played below speaks of this click alone.
  for (int n : {116, 117, 118}) Forget(n);
  Script first(kEditor, Steps().Fill(IDC_ADRS_FIRST, "Ann").Fill(IDC_ADRS_LAST, "Lee").Click(IDOK));
  ClickButton(kNew);
  ASSERT_TRUE(first.done);
  // Which of the three lines is played is left open; one is enough.
  EXPECT_TRUE(Played(116) || Played(117) || Played(118)) << "a line of the new-buddy category";
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(ListRows().size(), 1u);
  EXPECT_EQ(Split(ListRows()[0])[0], "Lee, Ann");

  // Without a last name the first name stands alone.
  Script second(kEditor, Steps().Fill(IDC_ADRS_FIRST, "Zed").Click(IDOK));
  ClickButton(kNew);
  ASSERT_TRUE(second.done);
  EXPECT_EQ(Count(), 2);
  std::vector<std::string> names;
  for (const std::string& row : ListRows()) names.push_back(Split(row)[0]);
  // "Zed" has no last name and is placed by the first name, after "Lee, Ann".
  EXPECT_EQ(names, (std::vector<std::string>{"Lee, Ann", "Zed"}));
  // The menu's "Add a new buddy..." does the same.
  Script third(kEditor, Steps().Fill(IDC_ADRS_FIRST, "Bo").Click(IDOK));
  // The command goes to the frame as the menu would send it. SendMessage returns only when the
  // handler has finished, so the third script must already be waiting.
  Frame()->SendMessage(WM_COMMAND, ID_ADBK_ADD);
  PumpFor(30);
  ASSERT_TRUE(third.done);
  EXPECT_EQ(Count(), 3);
}

TEST_F(AdBkPage, RowsAreSortedByNameAndCarryTheirColumns) {
  // The contacts go in out of name order (Young, Bond, Zoe, Adams), so rows in the order of
  // insertion would fail the checks below.
  Add({{{"First Name", "Cy"}, {"Last Name", "Young"}, {"Address", "1 A St"}, {"Phone", "555-1234"},
        {"Default EMail", "cy@example.org"}}});
  AddNamed("Al", "Bond");
  AddNamed("Zoe", nullptr);
  AddNamed("Ann", "Adams");
  Open();
  std::vector<std::string> rows = ListRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Split(rows[0])[0], "Adams, Ann");
  EXPECT_EQ(Split(rows[1])[0], "Bond, Al");
  EXPECT_EQ(Split(rows[2])[0], "Young, Cy");
  EXPECT_EQ(Split(rows[3])[0], "Zoe");
  // The cells are name, address, phone and e-mail, in that order.
  EXPECT_EQ(Split(rows[2]), (std::vector<std::string>{"Young, Cy", "1 A St", "555-1234", "cy@example.org"}));
  // Showing the page selects row 0 and the recordset stands on its contact.
  EXPECT_EQ(Selected(), 0);
  // A row's item data is its contact's ID, which ties the list to the recordset.
  EXPECT_EQ(CurrentId(), ItemData(0));
}

TEST_F(AdBkPage, ClickingARowMovesTheRecordsetToItsContact) {
  // The last names sort in the order of insertion, so ids[row] is the contact shown in that row.
  long ids[3] = {AddNamed("A", "Aa"), AddNamed("B", "Bb"), AddNamed("C", "Cc")};
  Open();
  // Row 0 is selected when the page opens. Starting with 2 makes each click change the selection;
  // a click on row 0 first would prove nothing.
  for (long row : {2, 0, 1}) {
    ClickRow(row);
    EXPECT_EQ(Selected(), row);
    EXPECT_EQ(CurrentId(), ids[row]);
    EXPECT_EQ(ItemData(row), ids[row]);
  }
  for (UINT id : {ID_ADBK_EDIT, ID_ADBK_DELETE}) EXPECT_FALSE(MenuState("&Adress Book Edit", id) & MF_GRAYED) << id;
  for (UINT id : {ID_ADBK_NOTES, ID_ADBK_EMAIL}) EXPECT_FALSE(MenuState("&Tools", id) & MF_GRAYED) << id;
}

TEST_F(AdBkPage, DeleteAsksAndRemovesExactlyTheSelectedContact) {
  long ids[3] = {AddNamed("A", "Aa"), AddNamed("B", "Bb"), AddNamed("C", "Cc")};
  Open();
  // The middle row and not the preselected row 0, so a delete that ignored the selection would
  // take the wrong contact and be noticed.
  ClickRow(1);
  ASSERT_EQ(CurrentId(), ids[1]);

  for (int n : {575, 576, 577, 119, 120}) Forget(n);
  std::string asked;
  // Refusing comes first, and must leave the table, the list and the sounds as they were.
  Script nah(kJust, Steps().Do([&](HWND dlg) { asked = Text(Item(dlg, IDC_CNFM_TEXT)); }).Click(IDCANCEL));
  ClickButton(kDelete);
  ASSERT_TRUE(nah.done);
  EXPECT_EQ(asked, "Should we really dump this loser?");
  EXPECT_EQ(Count(), 3) << "\"&Nah\" keeps the contact";
  EXPECT_EQ(ListRows().size(), 3u);
  bool anyLine = false;
  // Gathers over the whole category, since any one of its lines would count as played.
  for (int n : {575, 576, 577, 119, 120}) anyLine = anyLine || Played(n);
  EXPECT_FALSE(anyLine);

  Script sure(kJust, Steps().Click(IDOK));
  ClickButton(kDelete);
  ASSERT_TRUE(sure.done);
  // Read from the table itself, so the check does not lean on the page's list or recordset. The
  // first and third IDs must remain.
  auto left = Rows("SELECT ID FROM [Address] ORDER BY ID");
  EXPECT_EQ(left, (std::vector<std::vector<std::string>>{{std::to_string(ids[0])}, {std::to_string(ids[2])}}));
  std::vector<std::string> rows = ListRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Split(rows[0])[0], "Aa, A");
  EXPECT_EQ(Split(rows[1])[0], "Cc, C");
  // Goes on from the false checked above, so only a line played since the refusal can make it
  // true.
  for (int n : {575, 576, 577, 119, 120}) anyLine = anyLine || Played(n);
  EXPECT_TRUE(anyLine) << "a line of the delete category after \"&Sure\"";
  // Row 0 is selected and the recordset stands on it again.
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(CurrentId(), ids[0]);
}

// With three rows the selection runs 0, 1, 2, then 0 again on Next, and from there 2 and 1 on
// Back. The recordset is compared too, as the commands work on the contact it stands on.
TEST_F(AdBkPage, NextOnTheLastRowWrapsToTheFirstAndBackTheOtherWay) {
  long ids[3] = {AddNamed("A", "Aa"), AddNamed("B", "Bb"), AddNamed("C", "Cc")};
  Open();
  EXPECT_EQ(Selected(), 0);
  ClickButton(kNext);
  EXPECT_EQ(Selected(), 1);
  ClickButton(kNext);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(CurrentId(), ids[2]);
  ClickButton(kNext);
  EXPECT_EQ(Selected(), 0) << "Next on the last row";
  EXPECT_EQ(CurrentId(), ids[0]);
  ClickButton(kBack);
  EXPECT_EQ(Selected(), 2) << "Back on row 0";
  EXPECT_EQ(CurrentId(), ids[2]);
  ClickButton(kBack);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(CurrentId(), ids[1]);
}

TEST_F(AdBkPage, EditChangesTheSelectedContact) {
  AddNamed("A", "Aa");
  long b = AddNamed("B", "Bb");
  Open();
  ClickRow(1);
  std::string shown;
  // The first name is read before anything is filled in, to show that the editor was loaded with
  // the clicked contact and not with that of row 0.
  Script edit(kEditor, Steps()
                           .Do([&](HWND dlg) { shown = Text(Item(dlg, IDC_ADRS_FIRST)); })
                           .Fill(IDC_ADRS_MIDDLE, "Q")
                           .Click(IDOK));
  ClickButton(kEdit);
  ASSERT_TRUE(edit.done);
  EXPECT_EQ(shown, "B");
  EXPECT_EQ(Value("SELECT [Middle Name] FROM [Address] WHERE ID = " + std::to_string(b)), "Q");
  // Still two contacts: the edit changed the record and did not add another.
  EXPECT_EQ(Count(), 2);
}

TEST_F(AdBkPage, ADoubleClickEditsTheRowAndSelectsItAgain) {
  AddNamed("A", "Aa");
  AddNamed("B", "Bb");
  long c = AddNamed("C", "Cc");
  Open();
  // Taken before the double click, because the first call of RowPoint measures the rows by moving
  // the selection and pumping messages.
  POINT p = RowPoint(2);
  std::string shown;
  Script edit(kEditor, Steps()
                           .Do([&](HWND dlg) { shown = Text(Item(dlg, IDC_ADRS_FIRST)); })
                           .Fill(IDC_ADRS_CITY, "Oslo")
                           .Click(IDOK));
  MouseDoubleClick(ListHwnd(), p);
  PumpFor(50);
  ASSERT_TRUE(edit.done);
  EXPECT_EQ(shown, "C");
  EXPECT_EQ(Value("SELECT [City Name] FROM [Address] WHERE ID = " + std::to_string(c)), "Oslo");
  // A delete puts the selection back on row 0, but an edit must return to the row edited.
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(CurrentId(), c);
}

TEST_F(AdBkPage, TheSideTabsSwitchPages) {
  Open();
  struct Case {
    int tab;
    const char* view;
  } cases[] = {{IDC_ADBK_TAB_CALD, "TCaldView"}, {IDC_ADBK_TAB_PLNR, "VuskCntlPlnrView"},
               {IDC_ADBK_TAB_JRNL, "VuskCntlJrnlView"}};
  for (const Case& c : cases) {
    // Each tab leaves the address book, so the page is shown again before the next one is clicked.
    ShowPage();
    ASSERT_EQ(Frame()->GetActiveView(), View());
    HWND tab = ::GetDlgItem(View()->m_hWnd, c.tab);
    RECT r;
    ::GetClientRect(tab, &r);
    // A tab without width would have no middle to click, and the case would fail for a misleading
    // reason.
    ASSERT_GT(r.right, 0);
    MouseClick(tab, POINT{r.right / 2, r.bottom / 2});
    PumpFor(50);
    CView* active = Frame()->GetActiveView();
    ASSERT_NE(active, nullptr);
    // The view is told by its runtime class name, so the test needs no header of the other pages.
    EXPECT_STREQ(active->GetRuntimeClass()->m_lpszClassName, c.view);
  }
  // The collapsed tabs have no room to be clicked.
  for (int id : {IDC_ADBK_TAB_ADBK, IDC_ADBK_TAB_FIRST, IDC_ADBK_TAB_NOWHERE}) {
    RECT r;
    ::GetWindowRect(::GetDlgItem(View()->m_hWnd, id), &r);
    EXPECT_EQ(r.right - r.left, 0) << id;
    EXPECT_EQ(r.bottom - r.top, 0) << id;
  }
}

TEST_F(AdBkPage, SoundOnTogglesTheSwitchAndItsCheckMark) {
  Open();
  // The checks below count on the switch being on at the start. Toggling it twice also leaves this
  // global as it was found.
  ASSERT_EQ(g_bSoundOn, 1);
  EXPECT_TRUE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  Frame()->SendMessage(WM_COMMAND, ID_SOUND_ON);
  EXPECT_EQ(g_bSoundOn, 0);
  EXPECT_FALSE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  Frame()->SendMessage(WM_COMMAND, ID_SOUND_ON);
  EXPECT_EQ(g_bSoundOn, 1);
  EXPECT_TRUE(MenuState("&File", ID_SOUND_ON) & MF_CHECKED);
  // The menu's own page has no handler; the first-view command is disabled.
  EXPECT_TRUE(MenuState("&Go", ID_ADBK_GO_ADBK) & MF_GRAYED);
  EXPECT_FALSE(MenuState("&Go", ID_ADBK_GO_PLNR) & MF_GRAYED);
}

TEST_F(AdBkPage, HelpTopicsOpensTheHelpFile) {
  // The file is put into the test installation before the page opens, for the command to find.
  install().write("TelvoHelp.chm", "help");
  Open();
  Frame()->SendMessage(WM_COMMAND, ID_HELP);
  EXPECT_NE(install().opened().find("TelvoHelp.chm"), std::string::npos);
}

TEST_F(AdBkPage, PasswordVerifiesBeforeItSets) {
  Open();
  const char kCaption[] = "Telvo's Vrel, Dun Vize Dureraz";
  // Held outside the step that creates it, so the second script outlives that step and is still
  // watching during the pump below.
  std::unique_ptr<Script> again;
  bool secondShown = false;
  Script cancel(kCaption, Steps().Do([&](HWND dlg) {
    // Cancel is clicked before the second script is made. Both look for the same caption, and a
    // script made earlier could take the dialog being closed for a new one.
    Click(Item(dlg, IDCANCEL));
    // Whatever shows next with the same caption would be the set-a-new-password dialog.
    again.reset(new Script(kCaption, Steps().Do([&](HWND dlg) {
      secondShown = true;
      ::EndDialog(dlg, IDCANCEL);
    }), 300));
  }));
  ClickButton(kPassword);
  ASSERT_TRUE(cancel.done);
  // Keeps messages running after the cancel, so a second dialog that opened late would still be
  // caught.
  PumpFor(400);
  EXPECT_FALSE(secondShown) << "a cancelled verification opens nothing more";
}

// Quotes, percent signs, tabs, line breaks and 10,000-character texts: the list keeps its four
// columns and shows the texts whole; selecting such a row still finds its contact.
TEST_F(AdBkPage, AwkwardTextsKeepTheListsColumns) {
  const std::string longName(10000, 'n');
  long quoted = Add({{{"First Name", "Pat \"P\" 100%"}, {"Last Name", "O'Hara"}, {"Address", "1\t2\r\n3"},
                      {"Phone", "%s%d"}, {"Default EMail", "a'b@example.org"}}});
  long tabbed = Add({{{"First Name", "Tab\tBed"}, {"Last Name", "Line\nBreak"}}});
  long huge = Add({{{"First Name", longName}, {"Last Name", "Zz"}}});
  Open();
  std::vector<std::string> rows = ListRows();
  ASSERT_EQ(rows.size(), 3u);
  // Tabs separate the cells, so a tab left in a contact's text would make a fifth one.
  for (const std::string& r : rows) EXPECT_EQ(Split(r).size(), 4u) << r.substr(0, 60);
  EXPECT_EQ(Split(rows[0]), (std::vector<std::string>{"Line Break, Tab Bed", "", "", ""}));
  // Tabs and line breaks each turn into one space: in "1\t2\r\n3" the tab gives one and \r\n gives
  // two, hence "1 2  3". Quotes and percent signs stay as they are.
  EXPECT_EQ(Split(rows[1]), (std::vector<std::string>{"O'Hara, Pat \"P\" 100%", "1 2  3", "%s%d", "a'b@example.org"}));
  EXPECT_EQ(Split(rows[2])[0], "Zz, " + longName);
  // In the order of the rows, not of insertion: "Line Break" sorts before "O'Hara", and "Zz" comes
  // last.
  long want[3] = {tabbed, quoted, huge};
  for (long row : {2, 1, 0}) {
    // Selects from code and not by a click; the recordset has to follow all the same.
    View()->m_AdBkList.SetProp78(row);
    PumpFor(10);
    EXPECT_EQ(CurrentId(), want[row]);
  }
  // The contact's own texts are untouched.
  EXPECT_EQ(Value("SELECT [Address] FROM [Address] WHERE ID = " + std::to_string(quoted)), "1\t2\r\n3");
}

TEST_F(AdBkPage, VideoClipOpensTheClipBox) {
  Open();
  // No clip to be found: the box says so and stays up, showing its empty screen, until closed.
  std::string said;
  std::unique_ptr<Script> box;
  bool boxShown = false;
  Script message(kHang, Steps().Do([&](HWND dlg) {
    said = Text(Item(dlg, IDC_MSG_TEXT));
    Click(Item(dlg, IDOK));
    // Made only once the message has been answered, as the clip box comes after it.
    box.reset(new Script("", Steps().Do([&](HWND clip) {
      boxShown = true;
      CloseBox(clip);
    })));
  }));
  // The Button enum stops at kNotes, 12, so this button and 13 are given by number.
  ClickButton(14);
  // The box may still be up when ClickButton returns. The pointer is tested first because it stays
  // null until the message has been answered.
  PumpUntil([&] { return box && box->done; }, 5000);
  EXPECT_EQ(said, "Let's try putting in the CD first");
  EXPECT_TRUE(boxShown);
}

TEST_F(AdBkPage, DunFactShowsTodaysFact) {
  Open();
  struct Day {
    int year, month, day;
  };
  // A leap day, the first of a month and the last day of a year, where a date worked out wrongly
  // would land on another month.
  for (Day d : {Day{2000, 2, 29}, Day{2001, 3, 1}, Day{1999, 12, 31}}) {
    SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
    // The clock is set before the click, since the fact is chosen by the current day.
    crt::set_time(crt::local_moment(d.year, d.month, d.day, 9, 30));
    std::string shown;
    Script fact("Dun Fact", Steps().Do([&](HWND dlg) { shown = Text(Item(dlg, IDC_FACT_TEXT)); }).Click(IDOK));
    ClickButton(13);
    PumpFor(30);
    EXPECT_TRUE(fact.done);
    // The year plays no part in the lookup: the first case must show the fact of month 2, day 29.
    EXPECT_EQ(shown, Value("SELECT VrelFact FROM [VrelFacts] WHERE VrelMonth = " + std::to_string(d.month) +
                           " AND VrelDay = " + std::to_string(d.day)));
  }
  // The clock is shared by the whole program, so later tests need the system's time back.
  crt::set_time_from_system();
}

TEST_F(AdBkPage, TheCollapsedTabsAndThePrintMessagesSpeakInBoxes) {
  Open();
  // Has to be in place before the events are fired, to answer the message boxes they raise.
  BoxAnswerer boxes;
  // The collapsed tabs cannot be clicked; their events still have their answers.
  for (int id : {IDC_ADBK_TAB_ADBK, IDC_ADBK_TAB_NOWHERE}) AfxFireControlEvent(::GetDlgItem(View()->m_hWnd, id), DISPID_CLICK, nullptr, 0);
  for (UINT id : {ID_ADBK_PRINT_MSG, ID_ADBK_PREVIEW_MSG, ID_ADBK_SETUP_MSG}) Frame()->SendMessage(WM_COMMAND, id);
  PumpFor(50);
  // The texts are compared in the order raised: the two tabs first, then print, preview and setup.
  EXPECT_EQ(boxes.said, (std::vector<std::string>{"Message: AdBkViewAdBkClik() ", "Rorido Zeviz: Nowhere to go yet",
                                                  "Print: AdBook Print Command", "Print: AdBook Print Preview Command",
                                                  "Print: AdBook Print Setup Command"}));
  // The collapsed first-view tab goes to the calendar.
  AfxFireControlEvent(::GetDlgItem(View()->m_hWnd, IDC_ADBK_TAB_FIRST), DISPID_CLICK, nullptr, 0);
  PumpFor(30);
  EXPECT_STREQ(Frame()->GetActiveView()->GetRuntimeClass()->m_lpszClassName, "TCaldView");
}

TEST_F(AdBkPage, TheAboutBoxComesFromTheHelpMenu) {
  Open();
  std::string title;
  Script about("About Plov", Steps().Do([&](HWND dlg) { title = Text(Item(dlg, IDC_ABOUT_TITLE)); }).Click(IDOK));
  Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
  PumpFor(30);
  EXPECT_TRUE(about.done);
  EXPECT_EQ(title, "Telvo's Vrel, Dun Vize Dureraz");
}
