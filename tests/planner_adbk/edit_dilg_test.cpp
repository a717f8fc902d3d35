// The contact editor, driven as the user drives it: typing, leaving fields, OK, Cancel.
#include <afxwin.h>

#include <QClipboard>
#include <QGuiApplication>

#include <map>

#include "planner/dialogs/AdrsEditDilg.h"
#include "tests/planner_adbk/adbk_fixture.h"
#include "planner/res/resource.h"

using namespace adbktest;

namespace {

// Runs the real contact editor modally with scripted input, then checks what its fields showed and
// what reached [Address]. Run gives the dialog the document, arms a Script and blocks in DoModal,
// so the steps' lambdas execute while the test's locals are still alive and may fill them by
// reference. The rows in the database and the position of the document's contacts recordset carry
// over from one run to the next within a test. A test that edits (index 0) therefore adds its row
// and places the recordset on it first, while index -1 needs no current contact. Results are then
// read by querying the table directly.
const char kCaption[] = "Contact Editor";

// Ties a control to the column it is saved in, so that one loop can visit the controls and name
// the column when a check fails.
struct Field {
  int id;
  const char* column;
};
// The sixteen fields in tab order, with their columns.
const Field kFields[] = {
    {IDC_ADRS_FIRST, "First Name"},       {IDC_ADRS_LAST, "Last Name"},      {IDC_ADRS_MIDDLE, "Middle Name"},
    {IDC_ADRS_POSITION, "Position"},      {IDC_ADRS_ORGANIZATION, "Organization"},
    {IDC_ADRS_STREET1, "Street Address"}, {IDC_ADRS_STREET2, "Apartment Number"},
    {IDC_ADRS_CITY, "City Name"},         {IDC_ADRS_STATE, "State Name"},    {IDC_ADRS_ZIP, "Zip Code"},
    {IDC_ADRS_NOTES, "Summary"},          {IDC_ADRS_HOME, "Phone"},          {IDC_ADRS_WORK, "Work"},
    {IDC_ADRS_PHONE3, "Beeper"},          {IDC_ADRS_PHONE4, "Cellular"},     {IDC_ADRS_EMAIL, "Default EMail"},
};

// The order must match kFields entry for entry: tests read result column i as the value of
// kFields[i], so reordering one list alone would compare the wrong columns. Extra columns are
// appended after these sixteen and start at index 16.
const char kAllColumns[] =
    "[First Name], [Last Name], [Middle Name], [Position], [Organization], [Street Address], [Apartment Number], "
    "[City Name], [State Name], [Zip Code], [Summary], [Phone], [Work], [Beeper], [Cellular], [Default EMail]";

// Each test gets its own fixture object, hence its own document and recordset; a test may close,
// reopen or move the recordset without putting it back for the next one.
class ContactEditor : public AdbkTest {
 protected:
  // Opens the editor for a new contact (-1) or the recordset's current one (0), runs the steps
  // in it and returns DoModal's result.
  int Run(int index, std::vector<Script::Step> steps) {
    AdrsEditDilg dlg;
    // The document and index must be in place before DoModal, since the editor fills its fields
    // from them as it opens. No page is passed: these tests run the editor without one.
    dlg.AdrsEditDilgPassDocu(nullptr, Doc(), index);
    // Armed before DoModal, which does not return until the dialog has closed; a script made after
    // it would have no window to drive.
    Script script(kCaption, std::move(steps));
    int result = dlg.DoModal();
    // Catches steps that did not all run. Without this check a test could compare locals that its
    // lambdas never filled.
    EXPECT_TRUE(script.done) << "the editor did not show or closed early";
    return result;
  }
  // Places the contacts recordset on the contact, as the callers do.
  void StandOn(long id) {
    // The cast makes the argument match %d, as long is wider than int on some platforms. The
    // function returns void because ASSERT_TRUE needs that; a failed search ends only this helper,
    // not the calling test.
    CString filter;
    filter.Format(_T("ID = %d"), int(id));
    Doc()->m_AdrsRcrdSet.Requery();  // rows the test added since it opened
    ASSERT_TRUE(Doc()->m_AdrsRcrdSet.FindFirst(filter));
  }
};

}  // namespace

// Calls the static formatter with no window open. Only the characters before the first separator
// are counted: 7 give the short form, 10 or more the long one, with whatever follows the tenth set
// after a blank. "5552345678-99" counts 10 and drops the "-99", while "555-1234" counts 3 and
// stays as it is. A dot is no separator, so "555.234.5678" counts 12 and is split as 555, .23,
// 4.56 and 78.
TEST_F(ContactEditor, FormatPhoneMeasuresUpToTheFirstSeparator) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"5551234", "555-1234"},
      {"5552345678", "(555) 234-5678"},
      {"555234567890", "(555) 234-5678 90"},
      {"5552345678-99", "(555) 234-5678"},
      {"555.234.5678", "(555) .23-4.56 78"},
      {"55512", "55512"},
      {"555-1234", "555-1234"},
      {"(555) 234-5678", "(555) 234-5678"},
      {"abc_defgh", "abc_defgh"},
      {"", ""},
      // 8 or 9 characters fit no form and are kept as typed.
      {"55512345", "55512345"},
      {"555123456", "555123456"},
      {"555123456-7", "555123456-7"},
      {"1 2 3 4 5", "1 2 3 4 5"},
      // Letters and blanks count like digits.
      {"call me now", "(cal) l m-e no w"},
  };
  // "call me now" has 11 characters, blanks included: "cal", "l m", "e no" and the leftover "w".
  for (const Case& c : cases) {
    EXPECT_STREQ((LPCTSTR)AdrsEditDilg::FormatPhone(c.in), c.out) << "from " << c.in;
  }
}

// Checks that the same formatting is applied when Tab leaves a phone field, and not before. One
// editor session serves all the cases, so the steps are queued first and run together in a single
// call of Run.
TEST_F(ContactEditor, PhonesAreTidiedAsTheFocusLeavesThem) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"5551234", "555-1234"},
      {"5552345678", "(555) 234-5678"},
      {"555234567890", "(555) 234-5678 90"},
      {"5552345678-42", "(555) 234-5678"},
      {"555.234.5678", "(555) .23-4.56 78"},
      {"55512", "55512"},
      {"555-1234", "555-1234"},
      {"(555) 234-5678", "(555) 234-5678"},
      {"55512345", "55512345"},
      {"555123456", "555123456"},
  };
  const int phones[] = {IDC_ADRS_HOME, IDC_ADRS_WORK, IDC_ADRS_PHONE3, IDC_ADRS_PHONE4};
  std::vector<std::string> shown, whileTyping;
  std::vector<bool> movedOn;
  Steps steps;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The cases take the four phone fields in turn, so the fifth case is back in the home field.
    // That is why each case empties its field when done. The lambdas copy id because they run
    // after this loop has ended.
    int id = phones[i % 4];
    steps.Fill(id, cases[i].typed)
        .Do([&, id](HWND dlg) { whileTyping.push_back(Text(Item(dlg, id))); })
        .Key(Qt::Key_Tab)  // the focus moves on to the next field
        .Do([&, id](HWND dlg) {
          shown.push_back(Text(Item(dlg, id)));
          movedOn.push_back(::GetFocus() != Item(dlg, id));
          ::SetWindowTextA(Item(dlg, id), "");
        });
  }
  // Leaving an empty phone field leaves it empty.
  steps.Click(IDC_ADRS_HOME).Key(Qt::Key_Tab).Do([&](HWND dlg) {
    shown.push_back(Text(Item(dlg, IDC_ADRS_HOME)));
    ::EndDialog(dlg, IDCANCEL);
  });
  // The lists fill only during this call. The size check after it guards the indexing below: one
  // entry for each case and one for the empty field.
  Run(-1, steps);
  ASSERT_EQ(shown.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(whileTyping[i], cases[i].typed) << "nothing changes while typing";
    EXPECT_EQ(shown[i], cases[i].shown) << "typed " << cases[i].typed;
    EXPECT_TRUE(movedOn[i]);
  }
  EXPECT_EQ(shown.back(), "");
}

TEST_F(ContactEditor, ANumberConfirmedWithEnterIsStoredAsTyped) {
  // Enter confirms from inside the phone field, before the focus has moved on, so the ten digits
  // are stored bare. Leaving with Tab would have made them "(555) 234-5678".
  Run(-1, Steps().Fill(IDC_ADRS_FIRST, "Ann").Fill(IDC_ADRS_HOME, "5552345678").Key(Qt::Key_Return));
  EXPECT_EQ(Value("SELECT [Phone] FROM [Address]"), "5552345678");
}

// The text is street, three blanks, apartment, two blanks, city, two blanks, state, two blanks,
// zip. Apartment and city bring a comma only when they are not empty; the blanks stay in any case.
// Five empty parts thus give 3+2+2+2 = 9 blanks, and Rome alone gives five blanks, "Rome," and
// four more.
TEST_F(ContactEditor, TheAddressIsComposedFromItsParts) {
  struct Case {
    const char* street1;
    const char* street2;
    const char* city;
    const char* state;
    const char* zip;
    const char* address;
  } cases[] = {
      {"12 Elm St", "Apt 4", "Springfield", "IL", "62704", "12 Elm St   Apt 4,  Springfield,  IL  62704"},
      {"12 Elm St", "", "Springfield", "IL", "62704", "12 Elm St     Springfield,  IL  62704"},
      {"12 Elm St", "Apt 4", "", "IL", "", "12 Elm St   Apt 4,    IL  "},
      {"", "", "", "", "", "         "},
      {"", "", "Rome", "", "", "     Rome,    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Each case adds a new contact, so the table is emptied first to leave exactly one row to
    // read.
    Exec("DELETE FROM [Address]");
    // The first name is needed for the case with five empty address parts: with every field empty,
    // OK would write no row at all.
    Run(-1, Steps()
                .Fill(IDC_ADRS_FIRST, "Ann")
                .Fill(IDC_ADRS_STREET1, c.street1)
                .Fill(IDC_ADRS_STREET2, c.street2)
                .Fill(IDC_ADRS_CITY, c.city)
                .Fill(IDC_ADRS_STATE, c.state)
                .Fill(IDC_ADRS_ZIP, c.zip)
                .Click(IDOK));
    auto rows = Rows("SELECT [Address], [Apartment Number], [City Name] FROM [Address]");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], c.address);
    // The commas go only into the composed text.
    EXPECT_EQ(rows[0][1], *c.street2 ? c.street2 : "NULL");
    EXPECT_EQ(rows[0][2], *c.city ? c.city : "NULL");
  }
}

TEST_F(ContactEditor, NewContactWithOnlyAFirstName) {
  // Clears what is remembered of both effects, so that Played answers for this run alone.
  Forget(10);
  Forget(11);
  bool openEffect = false, closedEarly = true;
  HWND focus = nullptr, first = nullptr;
  std::vector<std::string> empty;
  int result = Run(-1, Steps()
                           .Do([&](HWND dlg) {
                             // Sampled in the first step, while the editor is open: effect 11 must
                             // have started by now and effect 10 must not. Effect 10 is asked
                             // about again once Run has returned.
                             openEffect = Played(11);
                             closedEarly = Played(10);
                             focus = ::GetFocus();
                             first = Item(dlg, IDC_ADRS_FIRST);
                             for (const Field& f : kFields) empty.push_back(Text(Item(dlg, f.id)));
                           })
                           .Type("Zed")  // straight in: the focus is there
                           .Click(IDOK));
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(openEffect);
  EXPECT_FALSE(closedEarly);
  EXPECT_TRUE(Played(10)) << "effect 10 when it closes";
  EXPECT_EQ(focus, first) << "the focus starts in First:";
  EXPECT_EQ(empty, std::vector<std::string>(16, ""));
  // The three extra columns land at indexes 16, 17 and 18. The blank inside [SortValu ] belongs to
  // the column's name and must be kept.
  auto rows = Rows(std::string("SELECT ") + kAllColumns + ", [Address], [Personality1], [SortValu ] FROM [Address]");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Zed");
  for (size_t i = 1; i < 16; ++i) EXPECT_EQ(rows[0][i], "NULL") << kFields[i].column;
  // The composed address is written even when its parts are empty: its nine fixed blanks remain,
  // while the parts themselves are null.
  EXPECT_EQ(rows[0][16], std::string(9, ' '));
  EXPECT_EQ(rows[0][17], "0") << "table defaults for the columns the editor does not write";
  EXPECT_EQ(rows[0][18], "0");
  // The recordset stands on the record just added.
  EXPECT_EQ(std::string((LPCTSTR)Doc()->m_AdrsRcrdSet.m_First_Name), "Zed");
}

// The values differ by position (v0x, v1x and so on), so two swapped columns would show up. State
// and zip get values of their own, since the state field holds two characters and the zip field
// takes digits only.
TEST_F(ContactEditor, EveryFieldGoesToItsColumn) {
  Steps steps;
  int i = 0;
  for (const Field& f : kFields) {
    steps.Fill(f.id, f.id == IDC_ADRS_STATE ? "NY" : f.id == IDC_ADRS_ZIP ? "10001" : QString("v%1x").arg(i));
    ++i;
  }
  Run(-1, steps.Click(IDOK));
  auto rows = Rows(std::string("SELECT ") + kAllColumns + " FROM [Address]");
  ASSERT_EQ(rows.size(), 1u);
  for (size_t i = 0; i < 16; ++i) {
    std::string want = kFields[i].id == IDC_ADRS_STATE ? "NY"
                       : kFields[i].id == IDC_ADRS_ZIP ? "10001"
                                                        : "v" + std::to_string(i) + "x";
    EXPECT_EQ(rows[0][i], want) << kFields[i].column;
  }
}

TEST_F(ContactEditor, OkWithEveryFieldEmptyWritesNothing) {
  // A new contact: no empty record.
  EXPECT_EQ(Run(-1, Steps().Click(IDOK)), IDOK);
  EXPECT_EQ(Count(), 0);

  // An existing contact whose fields the user emptied keeps all its columns.
  long id = Add({{{"First Name", "Ann"}, {"Last Name", "Lee"}, {"Phone", "555-1234"}, {"Address", "x"}}});
  StandOn(id);
  Run(0, Steps()
             .Do([&](HWND dlg) {
               for (const Field& f : kFields) ::SetWindowTextA(Item(dlg, f.id), "");
             })
             .Click(IDOK));
  auto rows = Rows("SELECT [First Name], [Last Name], [Phone], [Address] FROM [Address]");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Ann", "Lee", "555-1234", "x"}));
}

TEST_F(ContactEditor, EditingShowsTheCurrentContactAndWritesItBack) {
  // A second contact, added first, so that writing to the wrong record or adding a new one would
  // be noticed.
  Add({{{"First Name", "Bob"}, {"Last Name", "Other"}}});
  // Mixes columns the editor shows, columns left null, and [EMail] and [BF Status], which it does
  // not write. Each kind must come through the save in its own way.
  long id = Add({{{"First Name", "Ann"},
                  {"Middle Name", "Q"},
                  {"Last Name", "Lee"},
                  {"Phone", "555-1234"},
                  {"Summary", "line one\r\nline two"},
                  {"Default EMail", "ann@example.org"},
                  {"EMail", "ann@example.org%a2@example.org%"},
                  {"BF Status", "kept"}}});
  StandOn(id);
  std::map<int, std::string> shown;
  Run(0, Steps()
             .Do([&](HWND dlg) {
               for (const Field& f : kFields) shown[f.id] = Text(Item(dlg, f.id));
             })
             .Fill(IDC_ADRS_CITY, "Oslo")
             .Click(IDOK));
  EXPECT_EQ(shown[IDC_ADRS_FIRST], "Ann");
  EXPECT_EQ(shown[IDC_ADRS_MIDDLE], "Q");
  EXPECT_EQ(shown[IDC_ADRS_LAST], "Lee");
  EXPECT_EQ(shown[IDC_ADRS_HOME], "555-1234");
  EXPECT_EQ(shown[IDC_ADRS_NOTES], "line one\r\nline two");
  EXPECT_EQ(shown[IDC_ADRS_EMAIL], "ann@example.org");
  EXPECT_EQ(shown[IDC_ADRS_STREET1], "") << "a null column shows an empty field";
  EXPECT_EQ(Count(), 2) << "editing adds nothing";
  auto rows = Rows("SELECT [First Name], [City Name], [Street Address], [Summary], [EMail], [BF Status], [Address] "
                   "FROM [Address] WHERE ID = " + std::to_string(id));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Ann");
  EXPECT_EQ(rows[0][1], "Oslo");
  EXPECT_EQ(rows[0][2], "NULL") << "saved unchanged, a null column stays null";
  EXPECT_EQ(rows[0][3], "line one\r\nline two");
  EXPECT_EQ(rows[0][4], "ann@example.org%a2@example.org%") << "columns the editor does not write";
  EXPECT_EQ(rows[0][5], "kept");
  // The address was null before; saving composes it afresh from the parts, here with only the city
  // filled.
  EXPECT_EQ(rows[0][6], "     Oslo,    ");
  EXPECT_EQ(Value("SELECT [Last Name] FROM [Address] WHERE [First Name] = 'Bob'"), "Other");
  EXPECT_EQ(Doc()->m_AdrsRcrdSet.m_ID, id) << "the recordset stands on the record changed";
}

TEST_F(ContactEditor, CancelAndEscapeWriteNothing) {
  long id = Add({{{"First Name", "Ann"}}});
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    // Forgotten on each pass, or the effect from the Cancel pass would satisfy the check in the
    // Escape pass.
    Forget(10);
    StandOn(id);
    Steps steps;
    steps.Fill(IDC_ADRS_FIRST, "Changed");
    if (escape)
      steps.Key(Qt::Key_Escape);
    else
      steps.Click(IDCANCEL);
    EXPECT_EQ(Run(0, steps), IDCANCEL);
    EXPECT_TRUE(Played(10));
    EXPECT_EQ(Value("SELECT [First Name] FROM [Address]"), "Ann");
  }
  Run(-1, Steps().Fill(IDC_ADRS_FIRST, "New").Click(IDCANCEL));
  EXPECT_EQ(Count(), 1);
}

TEST_F(ContactEditor, ARecordsetThatCannotBeUpdatedMakesOkInert) {
  AdrsRcrd_Set& rs = Doc()->m_AdrsRcrdSet;
  // The recordset is open already, so it must be closed before it can be opened again as
  // read-only. The assertion then confirms that the state under test was really reached.
  rs.Close();
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, nullptr, dbReadOnly);
  ASSERT_FALSE(rs.CanUpdate());
  bool stillOpen = false;
  // OK leaves the editor open here, so the script needs the final Cancel to end DoModal. The
  // result is therefore IDCANCEL although OK was clicked first.
  int result = Run(-1, Steps()
                           .Fill(IDC_ADRS_FIRST, "Ann")
                           .Click(IDOK)
                           .Do([&](HWND dlg) { stillOpen = ::IsWindow(dlg) && ::IsWindowVisible(dlg); })
                           .Click(IDCANCEL));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Count(), 0);
}

TEST_F(ContactEditor, FieldLimits) {
  std::map<int, std::string> shown;
  Run(-1, Steps()
              .Fill(IDC_ADRS_STATE, "NYC")
              .Fill(IDC_ADRS_ZIP, "12ab-34")
              .Fill(IDC_ADRS_FIRST, QString(60, 'a'))
              .Fill(IDC_ADRS_NOTES, "one")
              .Key(Qt::Key_Return)  // a new line; the dialog stays open
              .Type("two")
              .Key(Qt::Key_Return)
              .Type(QString(300, 'n'))
              .Do([&](HWND dlg) {
                for (int id : {IDC_ADRS_STATE, IDC_ADRS_ZIP, IDC_ADRS_FIRST, IDC_ADRS_NOTES})
                  shown[id] = Text(Item(dlg, id));
              })
              .Click(IDOK));
  EXPECT_EQ(shown[IDC_ADRS_STATE], "NY");
  EXPECT_EQ(shown[IDC_ADRS_ZIP], "1234") << "digits only";
  EXPECT_EQ(shown[IDC_ADRS_FIRST], std::string(49, 'a'));
  // The limit of 250 counts a line break as two characters: "one", a break, "two" and a break take
  // 3+2+3+2 = 10, which leaves room for 240 of the 300 typed.
  std::string notes = "one\r\ntwo\r\n" + std::string(250 - 10, 'n');
  EXPECT_EQ(shown[IDC_ADRS_NOTES], notes);
  EXPECT_EQ(Value("SELECT [Summary] FROM [Address]"), notes);
  EXPECT_EQ(Value("SELECT [State Name] FROM [Address]"), "NY");
}

// Quotes, percent signs, tabs, line breaks and very long texts are stored and shown back whole,
// or cut only by the field's limit.
TEST_F(ContactEditor, AwkwardTextsSurviveWholeOrCutByTheLimit) {
  // The quote would end an SQL string literal early and the percent signs would be read as format
  // directives if the text were ever used as either.
  const std::string awkward = "O'Hara \"Q\" 100% %s %d";
  // Returns a step that pastes through the control, because the text limit applies to what a user
  // enters and not to text set with SetWindowText. Both arguments are copied, since the step runs
  // later.
  auto paste = [](int id, QString text) {
    return [id, text](HWND dlg) {
      QGuiApplication::clipboard()->setText(text);
      ::SendMessageA(Item(dlg, id), WM_PASTE, 0, 0);
    };
  };
  Run(-1, Steps()
              .Fill(IDC_ADRS_FIRST, QString::fromLatin1(awkward.c_str()))
              .Fill(IDC_ADRS_LAST, "d'Arc")
              .Click(IDC_ADRS_CITY)
              .Do(paste(IDC_ADRS_CITY, QString(10000, 'x')))  // a 10,000-character paste is cut
              .Click(IDC_ADRS_NOTES)
              .Do(paste(IDC_ADRS_NOTES, QString("a\tb\r\nc") + QString(10000, 'y')))
              .Click(IDOK));
  auto rows = Rows("SELECT [First Name], [Last Name], [City Name], [Summary], [Address] FROM [Address]");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], awkward);
  EXPECT_EQ(rows[0][1], "d'Arc");
  EXPECT_EQ(rows[0][2], std::string(49, 'x'));
  // The text before the y's takes six characters, with the tab as one and the line break as two,
  // so 244 of the 10,000 fit.
  EXPECT_EQ(rows[0][3], "a\tb\r\nc" + std::string(250 - 6, 'y'));
  EXPECT_EQ(rows[0][4], "     " + std::string(49, 'x') + ",    ");

  // A contact that already holds longer texts (from a restored database) shows them whole and
  // writes them back whole.
  Exec("DELETE FROM [Address]");
  // Far beyond the limits of 49 and 250. Loading a contact sets the text from the program, which
  // those limits do not cut, so saving must not shorten it either.
  const std::string longName(10000, 'L');
  const std::string longNotes = std::string(5000, 'n') + "\r\n\t%" + std::string(5000, 'm');
  long id = Add({{{"First Name", longName}, {"Summary", longNotes}, {"Last Name", awkward}}});
  StandOn(id);
  std::string shownName, shownNotes;
  Run(0, Steps()
             .Do([&](HWND dlg) {
               shownName = Text(Item(dlg, IDC_ADRS_FIRST));
               shownNotes = Text(Item(dlg, IDC_ADRS_NOTES));
             })
             .Click(IDOK));
  EXPECT_EQ(shownName, longName);
  EXPECT_EQ(shownNotes, longNotes);
  rows = Rows("SELECT [First Name], [Summary], [Last Name] FROM [Address]");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], longName);
  EXPECT_EQ(rows[0][1], longNotes);
  EXPECT_EQ(rows[0][2], awkward);
}

// Names in any script are typed, stored and shown back whole; limits count their characters.
TEST_F(ContactEditor, CyrillicAndChineseContactsAreTypedStoredAndShownBackWhole) {
  const QString ivan = QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");            // Иван
  const QString petrov = QString::fromUtf8("\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2");  // Петров
  const QString city = QString::fromUtf8("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0");    // Москва
  const QString li = QString::fromUtf8("\xE6\x9D\x8E");                                      // 李
  const QString xiaolong = QString::fromUtf8("\xE5\xB0\x8F\xE9\xBE\x99");                  // 小龙
  // The database and the window texts are compared as UTF-8 bytes, so the expected names are
  // converted the same way.
  auto utf8 = [](const QString& q) { return q.toUtf8().toStdString(); };
  Run(-1, Steps().Fill(IDC_ADRS_FIRST, ivan).Fill(IDC_ADRS_LAST, petrov).Fill(IDC_ADRS_CITY, city).Click(IDOK));
  Run(-1, Steps().Fill(IDC_ADRS_FIRST, xiaolong).Fill(IDC_ADRS_LAST, li).Click(IDOK));
  EXPECT_EQ(Value("SELECT [Last Name] FROM [Address] WHERE [First Name] = '" + utf8(ivan) + "'"), utf8(petrov));
  EXPECT_EQ(Value("SELECT [City Name] FROM [Address] WHERE [First Name] = '" + utf8(ivan) + "'"), utf8(city));
  EXPECT_EQ(Value("SELECT [Last Name] FROM [Address] WHERE [First Name] = '" + utf8(xiaolong) + "'"), utf8(li));
  // Opened again, each shows whole.
  for (const auto& [first, last] : {std::pair{ivan, petrov}, std::pair{xiaolong, li}}) {
    Doc()->m_AdrsRcrdSet.Requery();
    ASSERT_TRUE(Doc()->m_AdrsRcrdSet.FindFirst(CString("[First Name] = '") + utf8(first).c_str() + "'"));
    std::string shownFirst, shownLast;
    Run(0, Steps()
               .Do([&](HWND dlg) {
                 shownFirst = Text(Item(dlg, IDC_ADRS_FIRST));
                 shownLast = Text(Item(dlg, IDC_ADRS_LAST));
               })
               .Click(IDCANCEL));
    EXPECT_EQ(shownFirst, utf8(first));
    EXPECT_EQ(shownLast, utf8(last));
  }
  // The name's limit of 49 is 49 characters, whatever their bytes.
  Exec("DELETE FROM [Address]");
  // This letter takes two bytes in UTF-8, so 49 of them fill 98 bytes. A limit that counted bytes
  // would keep only 24.
  QString many;
  for (int i = 0; i < 60; ++i) many += QChar(0x0416);  // Ж
  Run(-1, Steps().Fill(IDC_ADRS_FIRST, many).Click(IDOK));
  EXPECT_EQ(Value("SELECT [First Name] FROM [Address]"), utf8(many.left(49)));
}

TEST_F(ContactEditor, WhiteFieldsOnTheGrayBlueDialog) {
  COLORREF field = 0, page = 0, besideOk = 0;
  // The empty step lets the editor go through one step before its picture is taken. The contact is
  // new, so no text lies under the sampled points.
  Run(-1, Steps().Do([](HWND) {}).Do([&](HWND dlg) {
    QImage img = Grab(dlg);
    SavePng(img, "contact_editor.png");
    RECT street = RectIn(dlg, Item(dlg, IDC_ADRS_STREET1));
    // Six pixels in from the right edge at mid-height is inside the field and clear of its border;
    // the next point lies just outside its lower left corner, on the dialog itself.
    field = PixelAt(img, street.right - 6, (street.top + street.bottom) / 2);
    page = PixelAt(img, street.left - 2, street.bottom + 3);
    RECT ok = RectIn(dlg, Item(dlg, IDOK));
    besideOk = PixelAt(img, ok.left - 4, (ok.top + ok.bottom) / 2);
    ::EndDialog(dlg, IDCANCEL);
  }));
  EXPECT_EQ(field, RGB(255, 255, 255));
  EXPECT_EQ(page, RGB(144, 152, 160));
  EXPECT_EQ(besideOk, RGB(144, 152, 160));
}

// Sets the editor up through SetDocuIndex instead of the call Run makes, so it builds its own
// dialog and Script. No page is given, and the save must still work with m_pView null.
TEST_F(ContactEditor, TheSearchDialogsSetterEditsTheCurrentContact) {
  long id = Add({{{"First Name", "Ann"}}});
  StandOn(id);
  AdrsEditDilg dlg;
  dlg.SetDocuIndex(Doc(), 0);
  EXPECT_EQ(dlg.m_pView, nullptr);
  std::string first;
  Script script(kCaption, Steps()
                              .Do([&](HWND h) { first = Text(Item(h, IDC_ADRS_FIRST)); })
                              .Fill(IDC_ADRS_LAST, "Lee")
                              .Click(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(first, "Ann");
  EXPECT_EQ(Value("SELECT [Last Name] FROM [Address]"), "Lee");
  EXPECT_EQ(Count(), 1);
}
