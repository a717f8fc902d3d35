// The start-up gate: the password dialog in its start-up mode, and what happens instead when
// the working database cannot be opened or has no password record.
#include <afxwin.h>

#include "planner/dialogs/PassWordDilg.h"
#include "tests/planner_dialogs/dilg_fixture.h"
#include "planner/dialogs/password_hash.h"
#include "planner/res/resource.h"

using namespace dilgtest;

namespace {

// Calls RunStartupPasswordDialog on a working database prepared in different states and checks its
// result, the texts shown and the password record. The call blocks, so Run() first arms two
// watchers, one for the message dialog and one for the password dialog, and whichever window
// appears is recorded and answered. The result is the dialog's IDOK or IDCANCEL, or -1 when the
// tries are used up or the data cannot be used.
const char kPassword[] = "Telvo's Vrel, Dun Vize Dureraz";
const char kMessage[] = "Hang on a sec...";

class Gate : public DilgTest {
 protected:
  void SetUp() override {
    DilgTest::SetUp();
    // The count of tries is a global that outlives a test, so each starts from zero.
    g_nPassWordTries = 0;
  }
  // Runs the gate; returns its result and what the message dialog said ("" when none showed),
  // and whether the password dialog opened.
  int Run(std::string* said, bool* passwordShown, const std::function<void(HWND)>& atPassword = nullptr) {
    // The text is written only when the message dialog shows, so callers pass in an empty string.
    WhenShown msg(kMessage, [&](HWND h) {
      *said = Text(Item(h, IDC_MSG_TEXT));
      Click(Item(h, IDOK));
    });
    // Some answer is needed, or the gate would go on waiting; without an act of the test's own it
    // is Cancel.
    WhenShown pwd(kPassword, [&](HWND h) {
      if (atPassword)
        atPassword(h);
      else
        Click(Item(h, IDCANCEL));
    });
    int r = RunStartupPasswordDialog();
    *passwordShown = pwd.ran;
    return r;
  }
};

TEST_F(Gate, OpensTheFirstRunDialogAndPassesOnlyWithOk) {
  std::string said;
  bool shown = false;
  EXPECT_EQ(Run(&said, &shown), IDCANCEL);
  EXPECT_TRUE(shown);
  EXPECT_EQ(said, "");

  // The confirmation differs from the password in its capital only, and the gate still returns
  // IDOK.
  int r = Run(&said, &shown, [](HWND h) {
    Type(Item(h, IDC_PWD_PASSWORD), "Pickle");
    Type(Item(h, IDC_PWD_CONFIRM), "pickle");
    Type(Item(h, IDC_PWD_HINT_QUES), "Favourite jar");
    Type(Item(h, IDC_PWD_HINT_ANSR), "Pickle jar");
    Click(Item(h, IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(Column("Password Set"), "1");
}

TEST_F(Gate, EndsAfterTooManyWrongPasswords) {
  // The record holds hashes, not the words themselves, so the test stores what HashSecret makes of
  // them.
  Exec("UPDATE [Password] SET [PassWord] = '" + std::string((LPCTSTR)HashSecret("Pickle")) +
       "', [Hint Ansr] = '" + std::string((LPCTSTR)HashSecret("Jar")) + "', [Password Set] = 1");
  // Two tries count as used, so the single wrong password below is the third and ends the gate.
  g_nPassWordTries = 2;
  // Must be running before the gate, since the farewell is a message box that would otherwise wait
  // for a click.
  BoxAnswerer boxes;
  std::string said;
  bool shown = false;
  int r = Run(&said, &shown, [](HWND h) {
    Type(Item(h, IDC_PWD_PASSWORD), "Relish");
    Click(Item(h, IDOK));
  });
  EXPECT_EQ(r, -1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"You're outta there!"});
}

TEST_F(Gate, DoesNotOpenWithoutAPasswordRecord) {
  Exec("DELETE FROM [Password]");
  std::string said;
  // Starts as true so that the false expected below can only come from Run.
  bool shown = true;
  EXPECT_EQ(Run(&said, &shown), -1);
  EXPECT_FALSE(shown);
  EXPECT_EQ(said, "Your data has no password record!");
  EXPECT_TRUE(Played(10)) << "the message dialog's closing effect";
}

TEST_F(Gate, DoesNotOpenWhenTheDatabaseCannotBeOpened) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"missing", [&] { std::filesystem::remove(DbPath()); }},
      {"not a database", [&] { install().write("Baks/Telvo.Tlx", std::string(4096, 'x')); }},
      {"no password table", [&] { Exec("DROP TABLE [Password]"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils a fresh copy. The old file goes first because copy_file fails on an
    // existing target; removing one that is already missing does no harm.
    std::filesystem::remove(DbPath());
    std::filesystem::copy_file(PLOV_STARTER_DB, DbPath());
    c.spoil();
    std::string said;
    bool shown = true;
    EXPECT_EQ(Run(&said, &shown), -1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(said, "Can't open your planner's data!");
  }
}

}  // namespace
