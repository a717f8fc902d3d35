// The password dialog driven as the user meets it: the first run that chooses a password, the
// verification with the password or the hint answer, the attempts counted across the run,
// "Remember Password", the page command's verify-then-set, and what the record holds.
#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "planner/dialogs/PassWordDilg.h"
#include "tests/planner_dialogs/dilg_fixture.h"
#include "planner/dialogs/password_hash.h"
#include "planner/res/resource.h"

using namespace dilgtest;

namespace {

// The tests hand this caption to WhenShown to name the window they act on, and the template test
// compares it with the resource, so a change to the dialog's caption must be made here as well.
const char kCaption[] = "Telvo's Vrel, Dun Vize Dureraz";
const std::vector<int> kAccepted = {578, 579, 580};  // voice lines of an accepted password
// Each list holds the voice lines that one outcome may draw from. The tests count how many lines
// of a list were played and expect one, so it does not matter which was picked.
const std::vector<int> kFirstWrong = {584, 581, 587};
const std::vector<int> kSecondWrong = {585, 582, 588};
const std::vector<int> kOut = {586, 583, 589};

// Puts the real modal dialog in front of a password record the test has prepared, and acts on it
// from a callback that runs while DoModal is still busy. The callbacks copy what they see into
// locals, because the window is gone once DoModal returns; the record, the sounds and the tries
// are mostly checked afterwards.
class PasswordDialog : public DilgTest {
 protected:
  void SetUp() override {
    DilgTest::SetUp();
    // The count of wrong tries is a global that outlives each dialog. Left at 2 by one test, it
    // would make the first wrong password of the next test the third failure and end its dialog.
    g_nPassWordTries = 0;
  }
  // A password chosen earlier, stored as the dialog stores it.
  void StorePassword(const char* password, const char* hint, const char* answer, int remember = 0) {
    // Updates the row that is already there. Both secrets pass through HashSecret, so hash failure
    // must be off here, while the hint goes between the quotes as it is and so must hold no
    // apostrophe.
    std::string sql = "UPDATE [Password] SET [PassWord] = '" + std::string((LPCTSTR)HashSecret(password)) +
                      "', [Hint] = '" + hint + "', [Hint Ansr] = '" + std::string((LPCTSTR)HashSecret(answer)) +
                      "', [Password Set] = 1, [Remember Password] = " + std::to_string(remember);
    Exec(sql);
  }
  static void ClickOk(HWND h) { Click(Item(h, IDOK)); }
  // Runs a fresh dialog in the given mode with the user's actions.
  int Show(int mode, const std::function<void(HWND)>& act) {
    // A new object for every call, so that only the record and the global count carry over from
    // one dialog to the next.
    PassWordDilg dlg;
    dlg.SetMode(mode);
    // Must stand before DoModal, which does not return until the dialog ends. It follows that act
    // has to end the dialog itself, by an accepted OK, a Cancel or the failure that closes it.
    WhenShown when(kCaption, act);
    int r = dlg.DoModal();
    // Had act not run, the caller's locals would still hold their starting values and could be
    // taken for results.
    EXPECT_TRUE(when.ran);
    return r;
  }
  std::string FileBytes() {
    // Reads the whole database file as raw bytes, so a secret left anywhere in it is found, not
    // just one in the columns a query returns.
    std::ifstream f(DbPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  static std::string Lower(std::string s) {
    // The bytes go through unsigned char because tolower is undefined for negative values other
    // than EOF, and a binary file holds bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  }
};

TEST_F(PasswordDialog, FirstRunOpensTheNewPasswordLayoutSilently) {
  bool silent = false;
  std::vector<bool> shown;
  std::vector<bool> readOnly;
  std::vector<std::string> labels;
  int r = Show(0, [&](HWND h) {
    // Read before anything is clicked, so it tells of the opening alone.
    silent = !Played(11);
    for (int id : {IDC_PWD_PASSWORD, IDC_PWD_CONFIRM, IDC_PWD_HINT_QUES, IDC_PWD_HINT_ANSR, IDC_PWD_REMEMBER,
                   IDC_PWD_HINT_BUTTON, IDC_PWD_CONFIRM_LABEL, IDC_PWD_HINT_QUES_LABEL, IDC_PWD_HINT_ANSR_LABEL})
      shown.push_back(Visible(Item(h, id)));
    // The template stores both hint edits as hidden and read-only, so the dialog itself must have
    // made them visible and writable for this layout.
    readOnly = {ReadOnly(Item(h, IDC_PWD_HINT_QUES)), ReadOnly(Item(h, IDC_PWD_HINT_ANSR))};
    for (int id : {IDC_PWD_PASSWORD_LABEL, IDC_PWD_CONFIRM_LABEL, IDC_PWD_HINT_QUES_LABEL, IDC_PWD_HINT_ANSR_LABEL})
      labels.push_back(Text(Item(h, id)));
    Click(Item(h, IDCANCEL));
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_TRUE(silent) << "no opening effect on the first run";
  // The order is that of the id list above. The one false is the hint button: with no password
  // stored there is no hint to ask for.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, false, true, true, true}));
  EXPECT_EQ(readOnly, (std::vector<bool>{false, false}));
  // The template stores other texts for these labels, such as "Confirm Password", so a match
  // proves that the dialog replaced them.
  EXPECT_EQ(labels, (std::vector<std::string>{"Please enter a NEW password", "Please re-enter NEW password",
                                              "Enter a NEW hint question here",
                                              "Enter the answer to your hint question"}));
  EXPECT_TRUE(Played(10)) << "the closing effect";
  EXPECT_EQ(Column("Password Set"), "0") << "cancelling writes nothing";
  // Column gives a null field as the text NULL, which keeps it apart from an empty string.
  EXPECT_EQ(Column("PassWord"), "NULL");
}

TEST_F(PasswordDialog, FirstRunChecksInOrderThenStoresOnlyHashes) {
  // Must exist before the first OK, since each failed check opens a message box that has to be
  // answered for the callback to go on.
  BoxAnswerer boxes;
  std::vector<size_t> boxesAfterEachOk;
  int r = Show(0, [&](HWND h) {
    // Each OK mends only the fault reported before it, which brings out the order of the checks:
    // password missing, confirmation different, question missing, answer missing.
    ClickOk(h);  // nothing typed
    boxesAfterEachOk.push_back(boxes.boxes.size());
    Type(Item(h, IDC_PWD_PASSWORD), "Marmalade7");
    Type(Item(h, IDC_PWD_CONFIRM), "Marmalade8");
    ClickOk(h);
    boxesAfterEachOk.push_back(boxes.boxes.size());
    ::SetWindowTextA(Item(h, IDC_PWD_CONFIRM), "");
    Type(Item(h, IDC_PWD_CONFIRM), "mARMALADE7");  // differs only in case: accepted
    ClickOk(h);
    boxesAfterEachOk.push_back(boxes.boxes.size());
    Type(Item(h, IDC_PWD_HINT_QUES), "Name of my First Cat");
    ClickOk(h);
    boxesAfterEachOk.push_back(boxes.boxes.size());
    // Everything stays as typed after a failed check.
    EXPECT_EQ(Text(Item(h, IDC_PWD_CONFIRM)), "mARMALADE7");
    EXPECT_EQ(Text(Item(h, IDC_PWD_HINT_QUES)), "Name of my First Cat");
    Type(Item(h, IDC_PWD_HINT_ANSR), "Whiskers");
    Click(Item(h, IDC_PWD_REMEMBER));
    ClickOk(h);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"You must enter a password.",
                                                      "Password and confirmation do not match, please re - enter.",
                                                      "You must enter a hint question.",
                                                      "You must enter a hint answer."}));
  for (const Box& b : boxes.boxes) EXPECT_EQ(b.caption, "Attention");
  // The sizes add up over the run. Had the second OK reported both the mismatch and the missing
  // question, the list would read 1, 3 and so on.
  EXPECT_EQ(boxesAfterEachOk, (std::vector<size_t>{1, 2, 3, 4})) << "one message per OK, the dialog staying open";

  EXPECT_EQ(Column("Password Set"), "1");
  EXPECT_EQ(Column("Hint"), "Name of my First Cat");
  EXPECT_EQ(Column("Remember Password"), "1");
  EXPECT_EQ(Column("DefaultDailyQuestion"), "-1") << "the rest of the row is left alone";
  std::string stored = Column("PassWord"), answer = Column("Hint Ansr");
  // With a start position of 0, rfind can match only at the very beginning, so this asks whether
  // the text starts with the prefix; otherwise it returns npos.
  EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
  EXPECT_EQ(answer.rfind("$argon2id$", 0), 0u) << answer;
  EXPECT_NE(stored, answer);
  EXPECT_TRUE(SecretMatches("marmalade7", stored.c_str()));
  EXPECT_TRUE(SecretMatches("WHISKERS", answer.c_str()));

  // Neither secret is anywhere in the file, in any letter case, nor in the log.
  std::string bytes = Lower(FileBytes());
  // Guards the two searches below: if the file could not be read, bytes would be empty and the
  // secrets would be "absent" for the wrong reason.
  EXPECT_NE(bytes.find("name of my first cat"), std::string::npos) << "the search does find what is there";
  EXPECT_EQ(bytes.find("marmalade"), std::string::npos);
  EXPECT_EQ(bytes.find("whiskers"), std::string::npos);
  std::string log = Lower(install().read("message.txt"));
  EXPECT_EQ(log.find("marmalade"), std::string::npos);
  EXPECT_EQ(log.find("whiskers"), std::string::npos);
}

TEST_F(PasswordDialog, VerifyAcceptsThePasswordInAnyLetterCase) {
  StorePassword("Marmalade7", "Name of my first cat", "Whiskers");
  // The starting values are the opposite of what is expected, so a value the callback never set
  // fails its check.
  bool opened = false, hintButton = false, hintFields = true, confirm = true;
  std::string label;
  int r = Show(0, [&](HWND h) {
    opened = Played(11);
    hintButton = Visible(Item(h, IDC_PWD_HINT_BUTTON));
    hintFields = Visible(Item(h, IDC_PWD_HINT_QUES)) || Visible(Item(h, IDC_PWD_HINT_ANSR));
    confirm = Visible(Item(h, IDC_PWD_CONFIRM));
    label = Text(Item(h, IDC_PWD_PASSWORD_LABEL));
    Type(Item(h, IDC_PWD_PASSWORD), "MARMALADE7");
    ClickOk(h);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(opened) << "effect 11 when the verify layout opens";
  EXPECT_TRUE(hintButton);
  EXPECT_FALSE(hintFields);
  EXPECT_FALSE(confirm);
  EXPECT_EQ(label, "Please enter password");
  EXPECT_EQ(PlayedOf(kAccepted).size(), 1u) << "one line of the accepted category";
  // An accepted password adds nothing to the count.
  EXPECT_EQ(g_nPassWordTries, 0);
}

TEST_F(PasswordDialog, ACyrillicPasswordIsTypedStoredAndAcceptedAndAnotherRefused) {
  // Six letters of two bytes each, 12 bytes in UTF-8. The text is typed as a QString and compared
  // as UTF-8 bytes, so both the way into the edit and the way back out are tested.
  const QString password = QString::fromUtf8("\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C");  // Пароль
  const QString answer = QString::fromUtf8("\xD0\x9C\xD1\x83\xD1\x80\xD0\xBA\xD0\xB0");        // Мурка
  std::string typed;
  int r = Show(0, [&](HWND h) {
    Type(Item(h, IDC_PWD_PASSWORD), password);
    typed = Text(Item(h, IDC_PWD_PASSWORD));
    Type(Item(h, IDC_PWD_CONFIRM), password);
    Type(Item(h, IDC_PWD_HINT_QUES), QString::fromUtf8("\xD0\x9A\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0?"));  // Кошка?
    Type(Item(h, IDC_PWD_HINT_ANSR), answer);
    ClickOk(h);
  });
  // Stops here on failure, because the cases below need the password this run has stored.
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(typed, password.toUtf8().toStdString()) << "the edit holds what was typed, as UTF-8";
  EXPECT_EQ(Column("Hint"), "\xD0\x9A\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0?");
  EXPECT_TRUE(SecretMatches(password.toUtf8().constData(), Column("PassWord").c_str()));
  EXPECT_TRUE(SecretMatches(answer.toUtf8().constData(), Column("Hint Ansr").c_str()));
  // Searched exactly as typed: Lower works on single bytes and is no way to fold two-byte Cyrillic
  // letters.
  EXPECT_EQ(FileBytes().find(password.toUtf8().toStdString()), std::string::npos) << "only the hash is stored";

  // The same password, in capitals, opens; six other Cyrillic letters do not.
  struct Case {
    QString typed;
    // What DoModal is to return. For IDCANCEL the callback has to cancel by itself after the
    // refused OK.
    int result;
  } cases[] = {
      {QString::fromUtf8("\xD0\x9F\xD0\x90\xD0\xA0\xD0\x9E\xD0\x9B\xD0\xAC"), IDOK},      // ПАРОЛЬ
      {QString::fromUtf8("\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C"), IDOK},      // пароль
      {QString::fromUtf8("\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8F"), IDCANCEL},  // Пароля
      {QString::fromUtf8("\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4\xD0\xB5"), IDCANCEL},  // абвгде
  };
  // The refused words have six letters too. If the letters were lost on the way, each turned into
  // a question mark for instance, every six-letter word would look the same and open the dialog;
  // the third case differs from the password in its last letter only.
  for (const Case& c : cases) {
    // Starts each round from zero, so that the check on the count below speaks of this round
    // alone.
    g_nPassWordTries = 0;
    BoxAnswerer boxes;
    r = Show(0, [&](HWND h) {
      Type(Item(h, IDC_PWD_PASSWORD), c.typed);
      EXPECT_EQ(Text(Item(h, IDC_PWD_PASSWORD)), c.typed.toUtf8().toStdString());
      ClickOk(h);
      // Should a wrong word be accepted, the window is already gone. IsWindow then skips the
      // click, and the comparison of r reports the failure.
      if (c.result == IDCANCEL && IsWindow(h)) Click(Item(h, IDCANCEL));  // a wrong one leaves the dialog up
    });
    EXPECT_EQ(r, c.result) << c.typed.toStdString();
    EXPECT_EQ(g_nPassWordTries > 0, c.result != IDOK) << c.typed.toStdString();
  }
}

TEST_F(PasswordDialog, TheHintAnswerPassesWithAWrongPassword) {
  StorePassword("Marmalade7", "Name of my first cat", "Whiskers");
  std::string question;
  bool readOnlyQuestion = false, answerWritable = false;
  int r = Show(0, [&](HWND h) {
    Type(Item(h, IDC_PWD_PASSWORD), "jam");
    Click(Item(h, IDC_PWD_HINT_BUTTON));
    question = Text(Item(h, IDC_PWD_HINT_QUES));
    // The button must reveal both fields but unlock only one: the stored question stays read-only,
    // while the answer, read-only in the template as well, becomes writable.
    readOnlyQuestion = Visible(Item(h, IDC_PWD_HINT_QUES)) && ReadOnly(Item(h, IDC_PWD_HINT_QUES));
    answerWritable = Visible(Item(h, IDC_PWD_HINT_ANSR)) && !ReadOnly(Item(h, IDC_PWD_HINT_ANSR));
    Type(Item(h, IDC_PWD_HINT_ANSR), "wHISKERS");
    ClickOk(h);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(question, "Name of my first cat");
  EXPECT_TRUE(readOnlyQuestion);
  EXPECT_TRUE(answerWritable);
  // "jam" was wrong, yet an OK that passes through the hint answer is not counted as a failure.
  EXPECT_EQ(g_nPassWordTries, 0);
}

// The count runs through three dialogs: 0 to 1 in the first, which is cancelled; 1 to 2 and then 2
// to 3 in the second, which ends with -1; 3 to 4 in the last, which ends at once.
TEST_F(PasswordDialog, ThreeFailuresInOneRunEndTheDialogAcrossDialogs) {
  StorePassword("Marmalade7", "q", "a");
  // One answerer serves all three dialogs, so its list grows: empty after the first, one box after
  // the third failure, two at the end.
  BoxAnswerer boxes;
  // One wrong answer at "start-up", then cancelled.
  std::vector<int> afterFirst;
  bool keptText = false;
  EXPECT_EQ(Show(0,
                 [&](HWND h) {
                   Type(Item(h, IDC_PWD_PASSWORD), "jam");
                   ClickOk(h);
                   afterFirst = PlayedOf(kFirstWrong);
                   // A refused password stays in the field for the user to correct.
                   keptText = Text(Item(h, IDC_PWD_PASSWORD)) == "jam";
                   Click(Item(h, IDCANCEL));
                 }),
            IDCANCEL);
  EXPECT_EQ(afterFirst.size(), 1u);
  EXPECT_TRUE(keptText);
  EXPECT_EQ(g_nPassWordTries, 1);
  // The first failure is told by voice alone, without a message box.
  EXPECT_TRUE(boxes.boxes.empty());

  // A later dialog: the second failure keeps it open, the third ends it with -1.
  std::vector<int> afterSecond;
  bool openAfterSecond = false;
  EXPECT_EQ(Show(0,
                 [&](HWND h) {
                   Type(Item(h, IDC_PWD_PASSWORD), "toast");
                   ClickOk(h);
                   afterSecond = PlayedOf(kSecondWrong);
                   openAfterSecond = ::IsWindowVisible(h) && boxes.boxes.empty();
                   // The field still holds the refused "toast". Whether "butter" replaces it or
                   // joins it, the result is wrong, so it need not be cleared.
                   Type(Item(h, IDC_PWD_PASSWORD), "butter");
                   ClickOk(h);
                 }),
            -1);
  EXPECT_EQ(afterSecond.size(), 1u);
  EXPECT_TRUE(openAfterSecond);
  EXPECT_EQ(PlayedOf(kOut).size(), 1u);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "You're outta there!");
  EXPECT_EQ(boxes.boxes[0].caption, "");
  EXPECT_EQ(g_nPassWordTries, 3);

  // From then on the first wrong answer is enough.
  EXPECT_EQ(Show(0,
                 [&](HWND h) {
                   Type(Item(h, IDC_PWD_PASSWORD), "crumpet");
                   ClickOk(h);
                 }),
            -1);
  EXPECT_EQ(boxes.boxes.size(), 2u);
  // The count goes on past 3 and the dialog still ends, so the limit has to work as "3 or more"; a
  // test for exactly 3 would let the fourth failure stay open.
  EXPECT_EQ(g_nPassWordTries, 4);
  // Runs that fail or are cancelled leave the stored switch as it was.
  EXPECT_EQ(Column("Remember Password"), "0");
}

TEST_F(PasswordDialog, RememberedPasswordOpensFilledAndOkPasses) {
  StorePassword("Marmalade7", "q", "a", 1);
  size_t filled = 0;
  bool checked = false, masked = false;
  int r = Show(0, [&](HWND h) {
    // The record holds only a hash, so the field cannot be filled with the password itself. The
    // test therefore asks for some text, not for a particular one.
    filled = Text(Item(h, IDC_PWD_PASSWORD)).size();
    checked = ::SendMessageA(Item(h, IDC_PWD_REMEMBER), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // EM_GETPASSWORDCHAR returns zero when an edit shows its text in the clear.
    masked = ::SendMessageA(Item(h, IDC_PWD_PASSWORD), EM_GETPASSWORDCHAR, 0, 0) != 0;
    ClickOk(h);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_GT(filled, 0u);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(masked);
  EXPECT_EQ(Column("Remember Password"), "1");
  EXPECT_EQ(PlayedOf(kAccepted).size(), 1u);

  // Unticking the box and confirming the filled field still passes, and stores the switch.
  EXPECT_EQ(Show(0,
                 [&](HWND h) {
                   // The box opens ticked from the record, so this one click unticks it. The
                   // password field is not touched.
                   Click(Item(h, IDC_PWD_REMEMBER));
                   ClickOk(h);
                 }),
            IDOK);
  EXPECT_EQ(Column("Remember Password"), "0");
  EXPECT_EQ(g_nPassWordTries, 0);
}

TEST_F(PasswordDialog, ClearingTheRememberedFieldAndTypingAWrongPasswordFails) {
  StorePassword("Marmalade7", "q", "a", 1);
  bool stillOpen = false;
  int r = Show(0, [&](HWND h) {
    HWND edit = Item(h, IDC_PWD_PASSWORD);
    Click(edit);
    // Puts the caret behind the last character, as Backspace deletes only what stands to its left.
    KeyClick(edit, Qt::Key_End);
    // The length of the filled text is not known here; 60 is meant to be more than enough, and the
    // check for an empty field below confirms that it was.
    for (int i = 0; i < 60; ++i) KeyClick(edit, Qt::Key_Backspace);
    PumpFor(30);
    EXPECT_EQ(Text(edit), "");
    Type(edit, "jam");
    ClickOk(h);
    stillOpen = ::IsWindowVisible(h);
    // Typing the right one now passes.
    ::SetWindowTextA(edit, "");
    Type(edit, "marmalade7");
    ClickOk(h);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(r, IDOK);
  // The one wrong try stays counted: the success that follows neither adds to the count nor sets
  // it back to zero.
  EXPECT_EQ(g_nPassWordTries, 1);
}

TEST_F(PasswordDialog, ThePageCommandVerifiesThenSetsANewPassword) {
  StorePassword("Marmalade7", "Old question", "Whiskers");
  // The same object is shown twice, first to verify and then to set, so nothing left from the
  // first run may spoil the second.
  PassWordDilg dlg;
  dlg.SetMode(0);
  {
    // Both dialogs carry the same caption. The block ends this watcher before the second dialog
    // opens, so that its actions are not run there.
    WhenShown when(kCaption, [&](HWND h) {
      Type(Item(h, IDC_PWD_PASSWORD), "marmalade7");
      ClickOk(h);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  // Cancelling the second dialog leaves the old password in place.
  Forget(11);
  bool silent = false, newLayout = false;
  {
    WhenShown when(kCaption, [&](HWND h) {
      // The verify dialog opens with effect 11, so the record of it had to be forgotten first for
      // this silence to mean anything.
      silent = !Played(11);
      newLayout = Visible(Item(h, IDC_PWD_CONFIRM)) && !Visible(Item(h, IDC_PWD_HINT_BUTTON));
      Click(Item(h, IDCANCEL));
    });
    // A password is set by now, so mode 0 would ask for it again; mode 2 opens the layout for a
    // new one regardless.
    dlg.SetMode(2);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_TRUE(silent);
  EXPECT_TRUE(newLayout);
  EXPECT_TRUE(SecretMatches("Marmalade7", Column("PassWord").c_str()));
  EXPECT_EQ(Column("Hint"), "Old question");

  // The same pattern, this time setting one.
  PassWordDilg again;
  again.SetMode(0);
  {
    WhenShown when(kCaption, [&](HWND h) {
      Type(Item(h, IDC_PWD_PASSWORD), "Marmalade7");
      ClickOk(h);
    });
    ASSERT_EQ(again.DoModal(), IDOK);
  }
  {
    WhenShown when(kCaption, [&](HWND h) {
      Type(Item(h, IDC_PWD_PASSWORD), "Toast2");
      Type(Item(h, IDC_PWD_CONFIRM), "toast2");
      Type(Item(h, IDC_PWD_HINT_QUES), "Breakfast");
      Type(Item(h, IDC_PWD_HINT_ANSR), "Eggs");
      ClickOk(h);
    });
    again.SetMode(2);
    EXPECT_EQ(again.DoModal(), IDOK);
  }
  EXPECT_TRUE(SecretMatches("TOAST2", Column("PassWord").c_str()));
  // The new hash must replace the old one, so the former password no longer matches.
  EXPECT_FALSE(SecretMatches("Marmalade7", Column("PassWord").c_str()));
  EXPECT_TRUE(SecretMatches("eggs", Column("Hint Ansr").c_str()));
  EXPECT_EQ(Column("Hint"), "Breakfast");
}

TEST_F(PasswordDialog, ButtonsTextsAndStaticsAreGrayBlueButEditsAreNot) {
  int r = Show(0, [&](HWND h) {
    // Gives the dialog time to paint before the picture is taken.
    PumpFor(100);
    QImage img = Grab(h);
    SavePng(img, "password.png");
    const COLORREF grayBlue = RGB(144, 152, 160);
    // A point two pixels in from the left and close to the bottom edge, where the dialog's own
    // background shows.
    EXPECT_EQ(PixelAt(img, 2, img.height() - 3), grayBlue);
    RECT label = RectIn(h, Item(h, IDC_PWD_PASSWORD_LABEL));
    // Close to the label's top right corner, to meet the background of the static and not its
    // letters.
    EXPECT_EQ(PixelAt(img, label.right - 2, label.top + 1), grayBlue);
    RECT edit = RectIn(h, Item(h, IDC_PWD_HINT_QUES));
    // The hint question is empty on the first run, so the middle of the edit shows its background
    // and no text.
    EXPECT_NE(PixelAt(img, (edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2), grayBlue);
    Click(Item(h, IDCANCEL));
  });
  EXPECT_EQ(r, IDCANCEL);
}

TEST_F(PasswordDialog, TemplateHoldsItsControlsAndTwoPictures) {
  const WinDialogTemplate* d = WinFindDialog(IDD_PASSWORD_DILG);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->caption, kCaption);
  EXPECT_EQ(d->cx, 471);
  EXPECT_EQ(d->cy, 130);
  // Inside this test the name hides the fixture's Item function, which is not needed here because
  // no window is opened.
  struct Item {
    int id;
    const char* cls;
    const char* text;
    bool visible;
    DWORD style;  // bits it must have
  };
  // These are the values as stored, before the dialog chooses a layout. The confirm field, for
  // example, is hidden here and shown on the first run.
  const Item items[] = {
      {IDC_PWD_PASSWORD, "Edit", "", true, ES_PASSWORD},
      {IDC_PWD_CONFIRM, "Edit", "", false, ES_PASSWORD},
      {IDC_PWD_REMEMBER, "Button", "Remember Password", true, 0},
      {IDC_PWD_HINT_QUES, "Edit", "", false, ES_READONLY},
      {IDC_PWD_HINT_ANSR, "Edit", "", false, ES_READONLY},
      {IDOK, "Button", "&OK", true, BS_DEFPUSHBUTTON},
      {IDCANCEL, "Button", "&Cancel", true, 0},
      {IDC_PWD_HINT_BUTTON, "Button", "&Hint Question", true, 0},
      {IDC_PWD_PASSWORD_LABEL, "Static", "Please enter Password", true, 0},
      {IDC_PWD_CONFIRM_LABEL, "Static", "Confirm Password", false, 0},
      {IDC_PWD_HINT_QUES_LABEL, "Static", "Hint Question", false, 0},
      {IDC_PWD_HINT_ANSR_LABEL, "Static", "Hint Answer", false, 0},
  };
  for (const Item& i : items) {
    // The same checks run for twelve controls, so a failure has to name the id it belongs to.
    SCOPED_TRACE(i.id);
    const WinDlgItemTemplate* t = WinFindDialogItem(d, i.id);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->className, i.cls);
    EXPECT_STREQ(t->text, i.text);
    EXPECT_EQ((t->style & WS_VISIBLE) != 0, i.visible);
    // Only the listed bits are compared, and others may be set. A style of 0 asks for nothing,
    // since anything masked with 0 gives 0.
    EXPECT_EQ(t->style & i.style, i.style);
  }
  for (int id : {IDC_DILG_POSTER, IDC_DILG_POSTER2}) {
    const WinDlgItemTemplate* p = WinFindDialogItem(d, id);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_STREQ(p->className, "{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}");
    // Stops the test before props[0] is read from a control without properties.
    ASSERT_EQ(p->propCount, 1);
    EXPECT_EQ(p->props[0].type, WIN_OCX_PICTURE);
    EXPECT_EQ(p->props[0].dispid, 24);
  }
}

}  // namespace

namespace {

// A record whose hint answer was never hashed (null) guards with the password alone: no text,
// empty or not, opens it through the hint.
TEST_F(PasswordDialog, AnEmptyStoredHintAnswerOpensWithNothing) {
  StorePassword("Marmalade7", "q", "a");
  // Only the answer's hash is removed. "a" was the right answer until now, so trying it below
  // shows that it no longer opens.
  Exec("UPDATE [Password] SET [Hint Ansr] = NULL");
  for (const char* answer : {"", "a", "anything"}) {
    // Without this the three rounds would count 1, 2, 3, and the last would end with -1 instead of
    // waiting for Cancel.
    g_nPassWordTries = 0;
    int r = Show(0, [&](HWND h) {
      Type(Item(h, IDC_PWD_PASSWORD), "jam");
      Click(Item(h, IDC_PWD_HINT_BUTTON));
      if (*answer) Type(Item(h, IDC_PWD_HINT_ANSR), answer);
      ClickOk(h);
      Click(Item(h, IDCANCEL));
    });
    EXPECT_EQ(r, IDCANCEL) << "answer \"" << answer << "\"";
    EXPECT_EQ(g_nPassWordTries, 1) << "answer \"" << answer << "\"";
  }
  g_nPassWordTries = 0;
  // The missing answer must not shut out the password itself.
  EXPECT_EQ(Show(0, [&](HWND h) {
              Type(Item(h, IDC_PWD_PASSWORD), "MARMALADE7");
              ClickOk(h);
            }),
            IDOK);
}

// A record that says a password is set but holds no hash of one asks for a new password, as
// the first run does, instead of a check nothing could pass.
TEST_F(PasswordDialog, ASetPasswordWithoutAHashAsksForANewOne) {
  Exec("UPDATE [Password] SET [PassWord] = NULL, [Hint Ansr] = NULL, [Password Set] = 1");
  bool newLayout = false;
  int r = Show(0, [&](HWND h) {
    // A visible confirm field without the hint button marks the layout for a new password. It has
    // to appear although the record says a password is set.
    newLayout = Visible(Item(h, IDC_PWD_CONFIRM)) && !Visible(Item(h, IDC_PWD_HINT_BUTTON));
    Type(Item(h, IDC_PWD_PASSWORD), "Toast2");
    Type(Item(h, IDC_PWD_CONFIRM), "toast2");
    Type(Item(h, IDC_PWD_HINT_QUES), "Breakfast?");
    Type(Item(h, IDC_PWD_HINT_ANSR), "eggs");
    ClickOk(h);
  });
  EXPECT_TRUE(newLayout);
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(SecretMatches("TOAST2", Column("PassWord").c_str()));
}

// A hash that cannot be computed is told, and is not a wrong password.
TEST_F(PasswordDialog, AFailedHashIsToldAndNeverCountedAsWrong) {
  StorePassword("Marmalade7", "q", "a");
  std::vector<std::string> said;
  // The message opens on top of the password dialog while its OK is still being handled, so it
  // needs a watcher of its own, in place before the dialog is shown.
  WhenShown msg("Hang on a sec...", [&](HWND h) {
    said.push_back(Text(Item(h, IDC_MSG_TEXT)));
    Click(Item(h, IDOK));
  });
  bool stillOpen = false;
  // Comes after StorePassword, because HashSecret returns an empty string while the failure is on
  // and the record would hold no hash.
  SetSecretHashFailure(true);
  int r = Show(0, [&](HWND h) {
    Type(Item(h, IDC_PWD_PASSWORD), "Marmalade7");
    ClickOk(h);
    PumpFor(100);
    stillOpen = ::IsWindowVisible(h);
    // The password is still in the field, so the next OK repeats the same check with hashing
    // restored.
    SetSecretHashFailure(false);
    ClickOk(h);
  });
  // Repeated in case the callback did not get that far: the switch is global and would make later
  // tests fail.
  SetSecretHashFailure(false);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("couldn't check"), std::string::npos) << said[0];
  EXPECT_EQ(g_nPassWordTries, 0);
  EXPECT_EQ(r, IDOK) << "the next try, with the hash working again, passes";
}

TEST_F(PasswordDialog, AFailedHashWritesNoNewPasswordAndSaysSo) {
  std::vector<std::string> said;
  WhenShown msg("Hang on a sec...", [&](HWND h) {
    said.push_back(Text(Item(h, IDC_MSG_TEXT)));
    Click(Item(h, IDOK));
  });
  // No password is stored beforehand, so the dialog opens in the layout for a new one and the
  // failure strikes while the hashes are being made.
  SetSecretHashFailure(true);
  std::string before = Column("PassWord");
  int r = Show(0, [&](HWND h) {
    Type(Item(h, IDC_PWD_PASSWORD), "Toast2");
    Type(Item(h, IDC_PWD_CONFIRM), "Toast2");
    Type(Item(h, IDC_PWD_HINT_QUES), "Breakfast?");
    Type(Item(h, IDC_PWD_HINT_ANSR), "eggs");
    ClickOk(h);
    PumpFor(100);
    // The failed OK leaves the dialog open, so it must be cancelled to end; the IDCANCEL checked
    // below confirms that OK did not close it.
    Click(Item(h, IDCANCEL));
  });
  SetSecretHashFailure(false);
  EXPECT_EQ(r, IDCANCEL);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Nothing was changed"), std::string::npos) << said[0];
  EXPECT_EQ(Column("PassWord"), before);
  // The flag must stay off as well, or the record would claim a password that has no hash.
  EXPECT_EQ(Column("Password Set"), "0");
}

}  // namespace
