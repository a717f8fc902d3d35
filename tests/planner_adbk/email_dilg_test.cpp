// The e-mail addresses dialog, opened from the page for the contact picked: the list it shows
// from the stored form, adding, removing, the default, sending, and what it stores.
#include <afxwin.h>

#include "planner/dialogs/EmalDilg.h"
#include "tests/planner_adbk/dilg_fixture.h"

using namespace adbktest;

namespace {

const char kPrompt[] = "Enter New Address Here";
// Caption that the second script in the five-address test waits for, the message shown when a
// sixth address is added.
const char kHang[] = "Hang on a sec...";

struct Stored {
  const char* email;     // nullptr: null
  const char* fallback;  // the default; nullptr: null
};

class EmailDialog : public DilgTest {
 protected:
  // A null pointer leaves the column out of the new contact altogether, so null and an empty
  // string stay different cases. The id returned is what Pick and Column take later.
  long AddPerson(const char* first, const char* last, Stored s) {
    Contact c;
    c.columns.push_back({"First Name", first});
    c.columns.push_back({"Last Name", last});
    if (s.email) c.columns.push_back({"EMail", s.email});
    if (s.fallback) c.columns.push_back({"Default EMail", s.fallback});
    return Add(c);
  }
  // The dialog of the contact, its caption being the contact's name.
  void OpenFor(long id, const std::string& caption, std::vector<Script::Step> steps) {
    Pick(id);
    Run(kEmail, caption.c_str(), std::move(steps));
  }
  static std::vector<std::string> Rows(HWND dlg) { return ListProbe(Item(dlg, IDC_EMAL_LIST)).Texts(); }
  // The step runs only once the dialog is up, long after this function has returned, so the row is
  // captured by value.
  static Script::Step SelectRow(long row) {
    return [row](HWND dlg) { ListProbe(Item(dlg, IDC_EMAL_LIST)).ClickRow(row); };
  }
  // Inside the fixture and its tests this name hides the struct Stored, which is why the table
  // below has to write ::Stored for the type.
  std::string Stored(const char* column, long id) { return Column(column, id); }
};

}  // namespace

// How the stored form shows and what OK stores back, as one table.
TEST_F(EmailDialog, TheStoredFormShowsAndComesBack) {
  struct Case {
    const char* what;
    ::Stored before;
    std::vector<std::string> rows;  // as listed, the default first
    // True just where a default is stored. Without one, row 0 is merely the first address and must
    // not be blue.
    bool blueFirst;
    bool removeFirst;  // "Get Rid Of It" on row 0 before OK
    const char* email;  // after OK; "NULL" for null
    const char* fallback;
  } cases[] = {
      {"a default differing in case only shows once", {"Ann@Example.ORG%", "ann@example.org"},
       {"ann@example.org"}, true, false, "ann@example.org%", "ann@example.org"},
      {"a default not in the list is row 0 and is stored first", {"b@x.org%c@x.org%", "a@x.org"},
       {"a@x.org", "b@x.org", "c@x.org"}, true, false, "a@x.org%b@x.org%c@x.org%", "a@x.org"},
      {"two % in a row make an empty row", {"a@x.org%%b@x.org%", "c@x.org"}, {"c@x.org", "a@x.org", "", "b@x.org"}, true,
       false, "c@x.org%a@x.org%%b@x.org%", "c@x.org"},
      {"without a default the empty piece is the default's and is skipped", {"a@x.org%%b@x.org%", nullptr},
       {"a@x.org", "b@x.org"}, false, false, "a@x.org%b@x.org%", "NULL"},
      {"what follows the last % is no address", {"a@x.org%left over", nullptr}, {"a@x.org"}, false, false, "a@x.org%",
       "NULL"},
      {"removing the default and OK stores no default", {"a@x.org%b@x.org%", "a@x.org"}, {"a@x.org", "b@x.org"}, true,
       true, "b@x.org%", "NULL"},
      {"an emptied list is stored as null", {nullptr, "a@x.org"}, {"a@x.org"}, true, true, "NULL", "NULL"},
      {"nothing stored shows nothing", {nullptr, nullptr}, {}, false, false, "NULL", "NULL"},
  };
  // The contacts share one name and so one dialog caption; the id alone tells which case is being
  // opened and checked.
  std::vector<long> ids;
  for (const Case& c : cases) ids.push_back(AddPerson("Pat", "Doe", c.before));
  AddPerson("Zed", "Zulu", {nullptr, nullptr});
  Open();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows;
    COLORREF first = 0;
    Steps steps;
    steps.Do([&](HWND dlg) {
      rows = Rows(dlg);
      // An empty list has no row 0 to ask for a colour. first then stays 0, and both colour checks
      // below are passed over for that case.
      if (!rows.empty()) first = ListProbe(Item(dlg, IDC_EMAL_LIST)).Fore(0);
    });
    // Queued after the step that reads the rows, so the removal affects only what OK stores, not
    // the rows and colour compared below.
    if (c.removeFirst) steps.Do(SelectRow(0)).Click(IDC_EMAL_DELETE);
    steps.Click(IDC_EMAL_OK);
    OpenFor(ids[i], "Pat Doe", steps);
    EXPECT_EQ(rows, c.rows);
    if (c.blueFirst) EXPECT_EQ(first, RGB(0, 0, 255));
    if (!c.blueFirst && !rows.empty()) EXPECT_NE(first, RGB(0, 0, 255));
    EXPECT_EQ(Stored("EMail", ids[i]), c.email);
    EXPECT_EQ(Stored("Default EMail", ids[i]), c.fallback);
    ExpectRowAndRecordAgree();
  }
}

TEST_F(EmailDialog, TheDefaultRowShowsInBlue) {
  long ann = AddPerson("Ann", "Lee", {"b@x.org%", "a@x.org"});
  AddPerson("Bob", "Ray", {nullptr, nullptr});
  Open();
  QImage shown;
  POINT row0{}, row1{};
  OpenFor(ann, "Ann Lee", Steps().Do([&](HWND dlg) {
    ListProbe list(Item(dlg, IDC_EMAL_LIST));
    // The points serve below as pixel positions in the grabbed picture, so they are taken from the
    // same list window in the same step, while the dialog still exists.
    row0 = list.RowPoint(0);
    row1 = list.RowPoint(1);
    shown = Grab(list.m_hWnd);
  }).Click(IDC_EMAL_CANCEL));
  SavePng(shown, "email_list");
  // What each row's middle band holds: blue text, or black.
  auto count = [&](POINT mid, bool blue) {
    int n = 0;
    for (int y = mid.y - 4; y <= mid.y + 4; ++y)
      for (int x = 0; x < shown.width(); ++x) {
        QColor c = shown.pixelColor(x, y);
        // The limits leave room for smoothed letter edges. Pure blue (0, 0, 255) counts only as
        // blue, black only as black, and a white background as neither.
        n += blue ? (c.blue() > 150 && c.red() < 90 && c.green() < 90) : (c.red() < 90 && c.green() < 90 && c.blue() < 90);
      }
    return n;
  };
  EXPECT_GT(count(row0, true), 10) << "the default's text is blue";
  EXPECT_EQ(count(row1, true), 0) << "the other address is not";
  // Without this check, a row 1 that was not painted at all would also pass the one for no blue.
  EXPECT_GT(count(row1, false), 10) << "the other address is written in black";
}

TEST_F(EmailDialog, AddTakesValidAddressesOnlyAndFiveAtMost) {
  // Three listed addresses and a default that is not among them make four rows, leaving room for
  // exactly one more.
  long ann = AddPerson("Ann", "Lee", {"b@x.org%c@x.org%d@x.org%", "a@x.org"});
  AddPerson("Bob", "Ray", {nullptr, nullptr});
  Open();
  BoxAnswerer boxes;
  std::string message;
  std::vector<std::string> rows;
  std::string edit, limited;
  // Both flags start as the opposite of what is expected, so a step that never ran fails the test.
  bool addEnabledAtStart = false, addEnabledAfter = true;
  // Held out here because the script is created inside one step and must live on through the later
  // steps that set off its message and wait for it.
  std::unique_ptr<Script> full;
  Steps steps;
  steps.Do([&](HWND dlg) {
    edit = Text(Item(dlg, IDC_EMAL_NEW));
    addEnabledAtStart = ::IsWindowEnabled(Item(dlg, IDC_EMAL_ADD)) != FALSE;
  });
  // The prompt itself, addresses without "@" or ".", with the list's separator or a control
  // character: refused, the list unchanged.
  steps.Click(IDC_EMAL_ADD);
  // The first lacks "@", the second a dot after it, and the third holds the separator "%". The
  // rest hold control characters; the last is U+0085, written as its two UTF-8 bytes c2 85.
  for (const char* bad : {"no-at.example", "nobody@nodot", "50%off@x.org", "tab\there@x.org", "line\nbreak@x.org",
                          "del\x7f@x.org", "c1\xc2\x85@x.org"}) {
    std::string text = bad;
    steps.Do([text](HWND dlg) { ::SetWindowTextA(Item(dlg, IDC_EMAL_NEW), text.c_str()); }).Click(IDC_EMAL_ADD);
  }
  // A good one is appended; the prompt comes back and "Add" waits for a change.
  steps.Do([](HWND dlg) { ::SetWindowTextA(Item(dlg, IDC_EMAL_NEW), ""); })
      .Fill(IDC_EMAL_NEW, "e@x.org")
      .Click(IDC_EMAL_ADD)
      .Do([&](HWND dlg) {
        rows = Rows(dlg);
        addEnabledAfter = ::IsWindowEnabled(Item(dlg, IDC_EMAL_ADD)) != FALSE;
        ::SetWindowTextA(Item(dlg, IDC_EMAL_NEW), "");
      })
      // The edit takes 49 characters.
      .Fill(IDC_EMAL_NEW, QString(60, 'f'))
      .Do([&](HWND dlg) {
        // Read before the next line replaces the text: 60 letters were typed and 49 should remain.
        limited = Text(Item(dlg, IDC_EMAL_NEW));
        ::SetWindowTextA(Item(dlg, IDC_EMAL_NEW), "f@x.org");
        // The script has to be waiting before the next click on "Add", since that click brings up
        // the message. The step after it pumps messages for up to 5000 ms until this script is
        // done, so OK is not pressed while the message is still open.
        full.reset(new Script(kHang, Steps().Do([&](HWND msg) { message = Text(Item(msg, IDC_MSG_TEXT)); }).Click(IDOK)));
      })
      // The default and four more make five: a sixth is refused.
      .Click(IDC_EMAL_ADD)
      .Do([&](HWND dlg) { PumpUntil([&] { return full->done; }, 5000); })
      .Click(IDC_EMAL_OK);
  OpenFor(ann, "Ann Lee", steps);
  EXPECT_EQ(edit, kPrompt);
  EXPECT_TRUE(addEnabledAtStart) << "setting the prompt counts as a change";
  // Eight refusals: one for the prompt itself and seven for the texts in the loop. The sixth
  // address adds none, as it is turned down through the other message.
  EXPECT_EQ(boxes.said, std::vector<std::string>(8, "Warning: Error - Invalid Address"));
  EXPECT_EQ(rows, (std::vector<std::string>{"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org"}));
  EXPECT_FALSE(addEnabledAfter);
  EXPECT_EQ(limited, std::string(49, 'f'));
  EXPECT_EQ(message, "You can have 5 email adresses for each person.");
  EXPECT_EQ(Stored("EMail", ann), "a@x.org%b@x.org%c@x.org%d@x.org%e@x.org%");
}

TEST_F(EmailDialog, MakeDefaultSavesAtOnceAndSendUsesWhatIsSaved) {
  long ann = AddPerson("Ann", "Lee", {"b@x.org%c@x.org%", "a@x.org"});
  AddPerson("Bob", "Ray", {nullptr, nullptr});
  Open();
  BoxAnswerer boxes;
  std::vector<std::string> after;
  COLORREF first = 0;
  std::string storedMeanwhile;
  OpenFor(ann, "Ann Lee",
          Steps()
              .Click(IDC_EMAL_MAKE_DEFAULT)  // nothing selected
              .Do(SelectRow(2))
              .Click(IDC_EMAL_MAKE_DEFAULT)
              .Do([&](HWND dlg) {
                // The rows were a, b, c with a as the default; making row 2 the default moves c to
                // the top and leaves a and b in their order.
                after = Rows(dlg);
                first = ListProbe(Item(dlg, IDC_EMAL_LIST)).Fore(0);
                // Read while the dialog is still open, which shows that the save did not wait for
                // OK.
                storedMeanwhile = Stored("Default EMail", ann) + " " + Stored("EMail", ann);
              })
              .Click(IDC_EMAL_SEND)
              // Removing the new default without OK leaves the saved one to send to.
              .Do(SelectRow(0))
              .Click(IDC_EMAL_DELETE)
              .Click(IDC_EMAL_SEND)
              .Click(IDC_EMAL_CANCEL));
  // Only the click without a selection brings up a box; neither of the two sends does.
  EXPECT_EQ(boxes.said, std::vector<std::string>{"Try again: Please select an address"});
  EXPECT_EQ(after, (std::vector<std::string>{"c@x.org", "a@x.org", "b@x.org"}));
  EXPECT_EQ(first, RGB(0, 0, 255));
  // The list is saved in the order it had; shown again, the new default leads.
  EXPECT_EQ(storedMeanwhile, "c@x.org a@x.org%b@x.org%c@x.org%");
  // Cancel does not undo it.
  EXPECT_EQ(Stored("Default EMail", ann), "c@x.org");
  EXPECT_EQ(Stored("EMail", ann), "a@x.org%b@x.org%c@x.org%");
  EXPECT_EQ(install().opened(), "mailto:c@x.org\nmailto:c@x.org\n");
}

// Whatever the address holds, the mail program gets one argument: the address escaped, so
// that it cannot add recipients, headers or a body.
TEST_F(EmailDialog, SendEmailHandsTheMailProgramOneEscapedUrl) {
  // Letters, digits and "@ . - _ ~" stay as they are; other bytes become "%" and two hex digits. A
  // "%" already in the address is escaped too, so "x%20y" turns into "x%2520y" and is not read as
  // a space. The "ë" is two bytes in UTF-8 and gives "%C3%AB".
  struct Case {
    const char* address;
    const char* url;
  } cases[] = {
      {"ann@example.org", "mailto:ann@example.org"},
      {"Jo Ann?subject=hi&body=x%20y@example.org", "mailto:Jo%20Ann%3Fsubject%3Dhi%26body%3Dx%2520y@example.org"},
      {"a+b,c;d@x.org", "mailto:a%2Bb%2Cc%3Bd@x.org"},
      {"\"q\" <q@x.org>", "mailto:%22q%22%20%3Cq@x.org%3E"},
      {"o'hara~_-.@x.org", "mailto:o%27hara~_-.@x.org"},
      {"zoë@exämple.org", "mailto:zo%C3%AB@ex%C3%A4mple.org"},
      {"-a@x.org --help", "mailto:-a@x.org%20--help"},
  };
  // Checks the escaping alone, without a window; the rest of the test sends one of these addresses
  // through the dialog itself.
  for (const Case& c : cases)
    EXPECT_STREQ((LPCTSTR)EmalDilg::MailtoUrl(c.address), c.url) << c.address;

  long ann = AddPerson("Ann", "Lee", {nullptr, cases[1].address});
  // Bob has an address in his list but no default. Send must warn him and not fall back on the
  // listed one.
  long bob = AddPerson("Bob", "Ray", {"b@x.org%", nullptr});
  Open();
  BoxAnswerer boxes;
  OpenFor(bob, "Bob Ray", Steps().Click(IDC_EMAL_SEND).Click(IDC_EMAL_CANCEL));
  EXPECT_EQ(boxes.said,
            std::vector<std::string>{"Warning: Please select a default email address for this person and try again"});
  bool open = false;
  OpenFor(ann, "Ann Lee",
          Steps().Click(IDC_EMAL_SEND).Do([&](HWND dlg) { open = ::IsWindowVisible(dlg) != FALSE; }).Click(IDC_EMAL_OK));
  EXPECT_TRUE(open) << "the dialog stays open";
  // A single line for both dialogs, so Bob's refused send opened nothing.
  EXPECT_EQ(install().opened(), std::string(cases[1].url) + "\n");
}

TEST_F(EmailDialog, AwkwardStoredAddressesShowOnOneLineAndComeBackWhole) {
  const std::string longOne = std::string(10000, 'l') + "@x.org";
  const std::string stored = "tab\there@x.org%line\r\nbreak@x.org%\"quoted\" 'single'@x.org%" + longOne + "%";
  long ann = AddPerson("Ann", "Lee", {stored.c_str(), nullptr});
  AddPerson("Bob", "Ray", {nullptr, nullptr});
  Open();
  std::vector<std::string> rows;
  OpenFor(ann, "Ann Lee", Steps().Do([&](HWND dlg) { rows = Rows(dlg); }).Click(IDC_EMAL_OK));
  // Each control character is shown as one space, so the tab gives one and "\r\n" gives two. The
  // address of 10006 characters is listed uncut.
  EXPECT_EQ(rows, (std::vector<std::string>{"tab here@x.org", "line  break@x.org", "\"quoted\" 'single'@x.org", longOne}));
  // The spaces are for display only: OK writes back the original tab and line break, though "Add"
  // would refuse such an address.
  EXPECT_EQ(Stored("EMail", ann), stored);
}

TEST_F(EmailDialog, ItsLineComesFirstThenItOpensAndClosesWithItsEffects) {
  long ann = AddPerson("Ann", "Lee", {nullptr, nullptr});
  AddPerson("Bob", "Ray", {nullptr, nullptr});
  Open();
  bool lineBeforeOpen = false;
  // Evaluated in the first step, with the dialog already up, so 567 and 11 must both have played
  // by then. 10 is left for the total below.
  OpenFor(ann, "Ann Lee", Steps().Do([&](HWND) { lineBeforeOpen = Played(567) && Played(11); }).Click(IDC_EMAL_OK));
  PlayedOut(10);
  EXPECT_TRUE(lineBeforeOpen);
  // The whole map is compared, so a sound played twice or one not listed here fails the test as
  // well.
  EXPECT_EQ(Heard(), (std::map<int, int>{{10, 1}, {11, 1}, {567, 1}}));
}

TEST_F(EmailDialog, TheToolsMenuOpensItToo) {
  long ann = AddPerson("Ann", "Lee", {"a@x.org%", nullptr});
  AddPerson("Bob", "Ray", {nullptr, nullptr});
  Open();
  Pick(ann);
  std::vector<std::string> rows;
  // Goes through the menu command instead of the page's own way in, but works on the picked
  // contact just the same.
  RunCommand(ID_ADBK_EMAIL, "Ann Lee", Steps().Do([&](HWND dlg) { rows = Rows(dlg); }).Click(IDC_EMAL_CANCEL));
  EXPECT_EQ(rows, std::vector<std::string>{"a@x.org"});
  ExpectRowAndRecordAgree();
}

// OK and Cancel both return -1, so a caller cannot tell them apart by the result; only Escape
// gives something else.
TEST_F(EmailDialog, EveryWayOutButEscapeEndsWithMinusOne) {
  AddPerson("Ann", "Lee", {"a@x.org%", nullptr});
  struct Case {
    int button;  // 0: Escape
    int result;
  } cases[] = {{IDC_EMAL_OK, -1}, {IDC_EMAL_CANCEL, -1}, {0, 2}};
  for (const Case& c : cases) {
    EmalDilg dlg;
    // The dialog is created directly here, without the page, so the record set is queried again to
    // take in the contact just added before the document is handed over.
    Doc()->m_AdrsRcrdSet.Requery();
    dlg.EmalDilgPassDocu(Doc());
    Steps steps;
    if (c.button)
      steps.Click(c.button);
    else
      steps.Key(Qt::Key_Escape);
    // Must exist before DoModal, which does not return until the dialog has been closed by these
    // steps.
    Script script("Ann Lee", steps);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.button;
    EXPECT_TRUE(script.done);
  }
}

TEST_F(EmailDialog, WithoutTheDocumentItSaysSoAndEnds) {
  BoxAnswerer boxes;
  EmalDilg dlg;
  // The result is the same -1 that OK and Cancel give, so the box and the absence of sound 11 are
  // what show that the dialog refused to start.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(boxes.said,
            std::vector<std::string>{"Error: You must call EmalDilgPassDocu(CPlovDoc *Docu) \nbefore calling DoModal()"});
  EXPECT_FALSE(Played(11));
}
