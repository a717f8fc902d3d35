// The contact search, opened from the page: searching while typing over seventeen columns, with
// and without regard to case, the double click into the contact editor, and the page after it.
#include <afxwin.h>

#include <memory>

#include "planner/dialogs/AdrsEditDilg.h"
#include "tests/planner_adbk/dilg_fixture.h"

using namespace adbktest;

namespace {

// OpenSearch hands this caption to Run for the window its steps are to act on. The editor's
// caption below serves two uses: a Script is started under it, and FindWindowA looks for it to
// tell whether the editor has gone.
const char kCaption[] = "Search for friends";
const char kEditor[] = "Contact Editor";

// The searched columns in the order they are tested.
const char* const kSearched[] = {"First Name",     "Last Name",  "Address",     "Default EMail", "Phone",
                                 "EMail",          "Summary",    "Street Address", "State Name", "City Name",
                                 "Zip Code",       "Apartment Number", "Position", "Organization", "Middle Name",
                                 "Beeper",         "Cellular"};

// Each test adds contacts, opens the page, then passes OpenSearch a list of steps that receive the
// search dialog's window. The steps store what they see in the test's locals, which are captured
// by reference, and the checks follow once OpenSearch has returned.
class SearchDialog : public DilgTest {
 protected:
  // Adds a contact and returns its ID. A pair in more that names a column already present replaces
  // that value, so "First Name" or "Last Name" can be overridden without the column standing in
  // the contact twice.
  long Person(const std::string& first, const std::string& last,
              std::vector<std::pair<std::string, std::string>> more = {}) {
    Contact c;
    c.columns.push_back({"First Name", first});
    c.columns.push_back({"Last Name", last});
    for (auto& m : more) {
      bool replaced = false;
      for (auto& col : c.columns)
        if (col.first == m.first) {
          col.second = m.second;
          replaced = true;
        }
      if (!replaced) c.columns.push_back(m);
    }
    return Add(c);
  }
  // The row texts, first name before last ("Ann Adams"), unlike the page's rows ("Adams, Ann").
  // FoundIds reads the contact ID stored with each row instead, which tells contacts apart
  // whatever their text.
  static std::vector<std::string> Found(HWND dlg) { return ListProbe(Item(dlg, IDC_ADRS_SRCH_LIST)).Texts(); }
  static std::vector<long> FoundIds(HWND dlg) {
    ListProbe list(Item(dlg, IDC_ADRS_SRCH_LIST));
    std::vector<long> out;
    for (long r = 0; r < list.GetProp77(); ++r) out.push_back(list.Data(r));
    return out;
  }
  // Text put into the search edit as a paste puts it.
  static Script::Step Paste(const std::string& text) {
    // The text is captured by value because the step runs later, when the caller's string may be
    // gone. It replaces the whole content at once, so no keystrokes are needed and the old text
    // need not be cleared.
    return [text](HWND dlg) { ::SetWindowTextA(Item(dlg, IDC_ADRS_SRCH_EDIT), text.c_str()); };
  }
  void OpenSearch(std::vector<Script::Step> steps) { Run(kSearch, kCaption, std::move(steps)); }
};

}  // namespace

// One contact for each searched column holding "ann" there alone: in small letters for the
// even columns, in capitals for the odd ones; and contacts that hold it only where no search
// looks.
TEST_F(SearchDialog, AnnIsFoundInAnyOfTheSeventeenColumnsInAnyCaseUnlessCaseMatters) {
  std::vector<long> all, small;
  std::vector<std::string> rows, smallRows;
  // Column 0 gets "joanne 0" and column 1 "HANNAH 1"; both contain "ann" once case is ignored. The
  // fillers "Q2" and "Zed" do not, so a contact can be found only through the column under test.
  for (size_t i = 0; i < std::size(kSearched); ++i) {
    std::string first = "Q" + std::to_string(i), last = "Zed";
    std::string value = i % 2 ? "HANNAH " + std::to_string(i) : "joanne " + std::to_string(i);
    long id = Person(first, last, {{kSearched[i], value}});
    // For the two name columns the value has replaced the filler name, so the expected row must
    // show it: "joanne 0 Zed" for the first contact, "Q1 HANNAH 1" for the second.
    if (std::string(kSearched[i]) == "First Name") first = value;
    if (std::string(kSearched[i]) == "Last Name") last = value;
    all.push_back(id);
    rows.push_back(first + " " + last);
    // With case respected, "ann" is left only in the nine even columns, 0 to 16.
    if (i % 2 == 0) {
      small.push_back(id);
      smallRows.push_back(first + " " + last);
    }
  }
  // "Work" and "BF Status" are not among the searched columns, so these two must stay out of the
  // results although they hold the text. The third holds it nowhere.
  Person("Only", "Work", {{"Work", "ann"}});
  Person("Only", "Status", {{"BF Status", "ann"}});
  Person("No", "Match");
  Open();
  std::vector<std::string> anyCase, upper, sameCase, againAnyCase;
  OpenSearch(Steps()
                 .Fill(IDC_ADRS_SRCH_EDIT, "ann")
                 .Do([&](HWND dlg) { anyCase = Found(dlg); })
                 .Do(Paste("ANN"))
                 .Do([&](HWND dlg) { upper = Found(dlg); })
                 .Do(Paste("ann"))
                 .Click(IDC_ADRS_SRCH_CASE)  // the search runs again at once
                 .Do([&](HWND dlg) {
                   sameCase = Found(dlg);
                   EXPECT_EQ(::GetFocus(), Item(dlg, IDC_ADRS_SRCH_EDIT)) << "the focus goes back to the text";
                 })
                 .Click(IDC_ADRS_SRCH_CASE)
                 .Do([&](HWND dlg) { againAnyCase = Found(dlg); })
                 .Click(IDOK));
  EXPECT_EQ(anyCase, rows);
  EXPECT_EQ(upper, rows);
  EXPECT_EQ(sameCase, smallRows);
  EXPECT_EQ(againAnyCase, rows);
}

TEST_F(SearchDialog, AContactMatchingInSeveralColumnsIsListedOnce) {
  // Matches in five columns: first name, last name, summary, city and e-mail. The exact comparison
  // of IDs below fails if it is listed once for each of them.
  long many = Person("Anne", "Mann", {{"Summary", "Annual"}, {"City Name", "Annapolis"}, {"EMail", "ann@x.org%"}});
  long one = Person("Bo", "Lee", {{"Organization", "Planning"}});
  Person("Cy", "Ray");
  Open();
  std::vector<long> ids;
  std::vector<std::string> rows;
  OpenSearch(Steps()
                 .Fill(IDC_ADRS_SRCH_EDIT, "ann")
                 .Do([&](HWND dlg) {
                   ids = FoundIds(dlg);
                   rows = Found(dlg);
                 })
                 .Click(IDOK));
  EXPECT_EQ(ids, (std::vector<long>{many, one}));
  EXPECT_EQ(rows, (std::vector<std::string>{"Anne Mann", "Bo Lee"}));
}

TEST_F(SearchDialog, EachKeystrokeSearchesAgainAndAnEmptyTextListsNoOne) {
  Person("Ann", "Lee");
  Person("Andy", "Ray");
  Person("Bob", "Cole");
  Open();
  std::vector<size_t> counts;
  // Appends the current number of rows, so the vector records the results step by step. The texts
  // searched are "", "a", "an", "ann", "annx", "ann" and "" again, which give 0, 2, 2, 1, 0, 1, 0.
  auto count = [&](HWND dlg) { counts.push_back(Found(dlg).size()); };
  OpenSearch(Steps()
                 .Do(count)  // empty at first
                 .Fill(IDC_ADRS_SRCH_EDIT, "a")
                 .Do(count)
                 .Type("n")
                 .Do(count)
                 .Type("n")
                 .Do(count)
                 .Type("x")
                 .Do(count)
                 .Key(Qt::Key_Backspace)
                 .Do(count)
                 .Key(Qt::Key_Backspace)
                 .Key(Qt::Key_Backspace)
                 .Key(Qt::Key_Backspace)
                 .Do(count)
                 .Click(IDOK));
  // "a" is in Ann, Andy and the Ray's and Cole's... only where it is: Ann Lee, Andy Ray.
  EXPECT_EQ(counts, (std::vector<size_t>{0, 2, 2, 1, 0, 1, 0}));
}

TEST_F(SearchDialog, WildCardsAndQuotesAreMatchedAsTheyStand) {
  // The match begins after 10,000 other characters, so a search that looked only at the start of a
  // long field would miss it.
  const std::string longText = std::string(10000, 'z') + "needle";
  long percent = Person("Per", "Cent", {{"Summary", "100% sure"}});
  long under = Person("Under", "Score", {{"Position", "a_b"}});
  long inject = Person("Bobby", "Tables", {{"Organization", "x' OR 1=1 --"}});
  long quoted = Person("Quo", "Ted", {{"Address", "say \"hi\" there"}});
  long tabbed = Person("Tab\tBed", "Line\r\nBreak", {{"Street Address", "where\tthe tab is"}});
  long huge = Person("Long", "Text", {{"Summary", longText}});
  long folded = Person("Ärger", "Öl");
  // Bait for wild cards: "abc" would match "a%b" if the percent sign stood for any text, and "_"
  // if that stood for any one character. Neither may list this contact.
  Person("Plain", "Person", {{"Summary", "abc"}});
  Open();
  struct Case {
    std::string typed;
    std::vector<long> found;
    bool pasted;  // what the keyboard cannot type here is pasted
  } cases[] = {
      {"%", {percent}, false},
      {"_", {under}, false},
      {"' OR 1=1 --", {inject}, false},
      {"' or 1=1 --", {inject}, false},
      {"\"hi\"", {quoted}, false},
      {"e\tt", {tabbed}, true},
      {"needle", {huge}, false},
      {"ärg", {folded}, true},
      {"*", {}, false},
      {"a%b", {}, false},
  };
  std::vector<std::vector<long>> got;
  std::vector<std::string> tabRow;
  Steps steps;
  for (const Case& c : cases) {
    // Typing adds to what the edit holds, so it is emptied first. Otherwise the second case would
    // search for "%_" instead of "_".
    if (c.pasted)
      steps.Do(Paste(c.typed));
    else
      steps.Do(Paste("")).Type(QString::fromStdString(c.typed));
    steps.Do([&](HWND dlg) {
      got.push_back(FoundIds(dlg));
      // The size is taken after the push, so 6 means the sixth case, the one with the tab. Its row
      // is kept to check that the tab in the name shows as one space and the line break as two.
      if (got.size() == 6) tabRow = Found(dlg);
    });
  }
  OpenSearch(steps.Click(IDOK));
  // Stops here if a step did not run, since the loop below indexes got by case.
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(got[i], cases[i].found) << cases[i].typed;
  // The list's one column shows the names whole.
  EXPECT_EQ(tabRow, std::vector<std::string>{"Tab Bed Line  Break"});
}

TEST_F(SearchDialog, CaseMattersForOtherScriptsToo) {
  long folded = Person("ÄRGER", "ΣΟΦΊΑ");
  Person("Plain", "Person");
  Open();
  std::vector<long> anyCase, sameCase, exact;
  OpenSearch(Steps()
                 .Do(Paste("ärger σοφία"))  // matched in no single column
                 .Do(Paste("σοφία"))
                 .Do([&](HWND dlg) { anyCase = FoundIds(dlg); })
                 .Click(IDC_ADRS_SRCH_CASE)
                 .Do([&](HWND dlg) { sameCase = FoundIds(dlg); })
                 .Do(Paste("ΣΟΦ"))
                 .Do([&](HWND dlg) { exact = FoundIds(dlg); })
                 .Click(IDOK));
  // Capitals are found by small letters while case is ignored, the accented letter included. With
  // the box ticked the same text finds no one, and "ΣΟΦ" finds the contact again as part of the
  // stored name.
  EXPECT_EQ(anyCase, std::vector<long>{folded});
  EXPECT_TRUE(sameCase.empty());
  EXPECT_EQ(exact, std::vector<long>{folded});
}

TEST_F(SearchDialog, AnEmptyTableListsNothing) {
  Open();
  // Starts with a dummy row, so the check for an empty list also proves that the step ran and
  // overwrote it.
  std::vector<std::string> rows = {"?"};
  OpenSearch(Steps().Fill(IDC_ADRS_SRCH_EDIT, "ann").Do([&](HWND dlg) { rows = Found(dlg); }).Click(IDOK));
  EXPECT_TRUE(rows.empty());
}

// The double click edits the contact; the page shows the change at once while the search row
// keeps its old text; after the search the page's highlighted row and its recordset agree, so
// Delete removes the contact the user sees highlighted.
TEST_F(SearchDialog, ADoubleClickEditsAndThePageActsOnTheContactItHighlights) {
  long ann = Person("Ann", "Adams");
  long bob = Person("Bob", "Baker");
  // Found through the summary, so the search lists Ann and Cy but not Bob. By last name the page
  // has Adams, Baker, Cole in rows 0 to 2.
  long cy = Person("Cy", "Cole", {{"Summary", "knows ann"}});
  Open();
  Pick(bob);  // row 1
  // Both are declared out here because they must outlive the step that creates them: they act
  // after the double click, and back is checked at the end.
  std::unique_ptr<Script> editor;
  std::unique_ptr<When> back;
  std::string editorFirst;
  std::vector<std::string> pageAfterEdit, searchAfterEdit;
  OpenSearch(Steps()
                 .Fill(IDC_ADRS_SRCH_EDIT, "ann")
                 .Do([&](HWND dlg) {
                   // Both helpers are set up before the double click that opens the editor. Home
                   // puts the caret before "Adams", so typing makes it "ZzAdams". The condition
                   // for going back needs both halves: before the editor opens there is no such
                   // window either, so its absence alone would be true too early.
                   editor.reset(new Script(kEditor, Steps()
                                                        .Do([&](HWND ed) { editorFirst = Text(Item(ed, IDC_ADRS_FIRST)); })
                                                        .Click(IDC_ADRS_LAST)
                                                        .Key(Qt::Key_Home)
                                                        .Type("Zz")
                                                        .Click(IDOK)));
                   // Back in the search once the editor has gone.
                   back.reset(new When([&] { return editor->done && !::FindWindowA(WC_DIALOG, kEditor); }, [&, dlg] {
                     searchAfterEdit = Found(dlg);
                     for (const std::string& r : ListRows()) pageAfterEdit.push_back(Split(r)[0]);
                     // Closes the search from here, as the step list has no closing click of its
                     // own.
                     Click(Item(dlg, IDOK));
                   }));
                   ListProbe(Item(dlg, IDC_ADRS_SRCH_LIST)).DoubleClickRow(0);  // Ann Adams
                 }));
  EXPECT_TRUE(back->ran);
  EXPECT_EQ(editorFirst, "Ann");
  EXPECT_EQ(Column("Last Name", ann), "ZzAdams");
  EXPECT_EQ(pageAfterEdit, (std::vector<std::string>{"Baker, Bob", "Cole, Cy", "ZzAdams, Ann"}));
  EXPECT_EQ(searchAfterEdit, (std::vector<std::string>{"Ann Adams", "Cy Cole"}));
  // The page highlights row 1 again, now Cy, and stands on Cy.
  EXPECT_EQ(Selected(), 1);
  // The new last name moves Ann from row 0 to row 2, so row 1 passes from Bob to Cy. The recordset
  // must have followed, or Delete would act on a contact other than the highlighted one.
  ExpectRowAndRecordAgree();
  EXPECT_EQ(CurrentId(), cy);
  // Waiting before Delete is clicked, so that it can answer the confirmation.
  Script sure("Just checking", Steps().Click(IDOK));
  ClickButton(kDelete);
  PumpUntil([&] { return sure.done; });
  PumpFor(50);
  EXPECT_EQ(Count(), 2);
  // The count alone would not show which contact went, so Cy's absence and the other two's
  // presence are checked by ID.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Address] WHERE ID = " + std::to_string(cy)), "0");
  EXPECT_EQ(Column("First Name", ann), "Ann");
  EXPECT_EQ(Column("First Name", bob), "Bob");
}

// Without a search the page still stands where it did: the highlighted row's contact.
TEST_F(SearchDialog, ThePageStandsOnItsContactAgainAfterASearch) {
  Person("Ann", "Adams");
  long bob = Person("Bob", "Baker");
  Person("Cy", "Cole");
  Open();
  Pick(bob);
  OpenSearch(Steps().Fill(IDC_ADRS_SRCH_EDIT, "a").Click(IDOK));
  // The highlighted row and the recordset are checked separately, as either could move without the
  // other.
  EXPECT_EQ(ItemData(Selected()), bob);
  EXPECT_EQ(CurrentId(), bob);
}

TEST_F(SearchDialog, ADoubleClickOnNoRowDoesNothing) {
  Person("Ann", "Adams");
  Person("Bob", "Baker");
  Open();
  bool editorShown = false;
  // Should an editor open after all, this records it and cancels it, so that the test fails on its
  // check and is not left with an open dialog.
  Script editor(kEditor, Steps().Do([&](HWND ed) {
    editorShown = true;
    ::EndDialog(ed, IDCANCEL);
  }), 1500);
  OpenSearch(Steps()
                 .Fill(IDC_ADRS_SRCH_EDIT, "ann")
                 .Do([](HWND dlg) {
                   // Below the rows: nothing is selected.
                   HWND list = Item(dlg, IDC_ADRS_SRCH_LIST);
                   // "ann" lists only one contact, so a point 20 pixels above the bottom of the
                   // list lies below its row. The pause after the click gives an unwanted editor
                   // time to show up.
                   RECT rc;
                   ::GetClientRect(list, &rc);
                   MouseDoubleClick(list, POINT{20, rc.bottom - 20});
                 })
                 .Do([](HWND) { PumpFor(300); })
                 .Click(IDOK));
  EXPECT_FALSE(editorShown);
}

TEST_F(SearchDialog, ItsLineComesFirstThenItOpensAndClosesWithItsEffects) {
  Person("Ann", "Adams");
  Person("Bob", "Baker");
  Open();
  bool lineBeforeOpen = false;
  QImage shown;
  RECT edit{};
  OpenSearch(Steps()
                 .Do([&](HWND dlg) {
                   // Asked in the first step, so both sounds must have been played by the time the
                   // dialog can be used. Sound 10 is left to the checks after closing.
                   lineBeforeOpen = Played(591) && Played(11);
                   shown = Grab(dlg);
                   // Measured in the dialog's coordinates, to pick a pixel from the dialog's
                   // picture.
                   edit = RectIn(dlg, Item(dlg, IDC_ADRS_SRCH_EDIT));
                 })
                 .Click(IDOK));
  PlayedOut(10);
  EXPECT_TRUE(lineBeforeOpen);
  // The whole map is compared, so an extra sound or a second playing of one of these fails too.
  EXPECT_EQ(Heard(), (std::map<int, int>{{10, 1}, {11, 1}, {591, 1}}));
  SavePng(shown, "search_dialog");
  EXPECT_EQ(PixelAt(shown, 250, 30), RGB(144, 152, 160));
  // Sampled near the right edge at half height, inside the empty edit, which must stay white on
  // the coloured dialog.
  EXPECT_EQ(PixelAt(shown, edit.right - 8, (edit.top + edit.bottom) / 2), RGB(255, 255, 255));
}

TEST_F(SearchDialog, TheViewMenuOpensItToo) {
  Person("Ann", "Adams");
  Person("Bob", "Baker");
  Open();
  std::vector<std::string> rows;
  // Goes through the menu command instead of the page's button. Finding Bob by "bak" shows that
  // the dialog opened this way also searches.
  RunCommand(ID_VIEW_SEARCH, kCaption, Steps().Fill(IDC_ADRS_SRCH_EDIT, "bak").Do([&](HWND dlg) { rows = Found(dlg); })
                                           .Click(IDOK));
  EXPECT_EQ(rows, std::vector<std::string>{"Bob Baker"});
}
