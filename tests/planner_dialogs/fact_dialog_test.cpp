// The fact of the day: which fact a day shows, the character's voice lines and effects, the
// box without a fact, its colours, and the comment heard through SDL's disk driver.
#include <afxwin.h>

#include "planner/data/PlovDoc.h"
#include "planner/dialogs/VrelFactDilg.h"
#include "tests/planner_dialogs/dilg_fixture.h"
#include "planner/res/resource.h"

using namespace dilgtest;

namespace {

// Opens the fact box modally on chosen days and compares what it shows, plays and returns with
// direct reads of the working database. Open() is the common path: it empties the sound slots,
// hands day, month and document to the dialog and enters DoModal. A WhenShown timer then records
// the box's state from inside the modal loop, runs the test's own act and clicks Ok unless the act
// leaves by itself. The tests put rows and sound files in place before they call Open(), and the
// document lives from its first use until TearDown.
const char kCaption[] = "Dun Fact";
const char kNoFact[] = "Nothin really happened today, ever!";

class FactDialog : public DilgTest {
 protected:
  // The base goes first because it prepares the installation that Sound writes into. Voice 593 is
  // not among the lines it makes, 578 to 589.
  void SetUp() override {
    DilgTest::SetUp();
    Sound("Audio/CHAR%4.4d.Wav", 593);
  }
  // The document goes while the sound engine and the installation still exist; the base then takes
  // those down.
  void TearDown() override {
    delete doc_;
    doc_ = nullptr;
    DilgTest::TearDown();
  }
  // Made on first use, so a test that opens the box without a document never creates one.
  // CreateObject builds it through MFC's class record and returns the base type, hence the cast.
  CPlovDoc* Doc() {
    if (!doc_) doc_ = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    return doc_;
  }
  std::string Query(const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(DbPath().c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = (const char*)sqlite3_column_text(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }

  // What the box showed for a day, and what its two buttons did.
  struct Shown {
    // Stays false when the box never appeared; the other fields then hold only their defaults, so
    // it is checked before them.
    bool ran = false;
    std::string text;
    bool quickEnabled = false;
    bool voiceOnOpen = false, effectOnOpen = false;
    int result = 0;
  };
  // Opens the box on the day; act runs once it shows, then Ok is clicked unless the act leaves
  // the box itself.
  Shown Open(int day, int month, const std::function<void(HWND)>& act = nullptr, bool actLeaves = false,
             bool passDocu = true) {
    Shown s;
    // A slot stays loaded once its sound was played. Emptying these three makes Played tell of
    // this opening alone and not of an earlier one in the same test.
    Forget(593);
    Forget(10);
    Forget(11);
    VrelFactDilg dlg;
    if (passDocu) dlg.VrelFactDilgPassDocu(day, month, Doc());
    // Has to exist before DoModal, which blocks until the box closes. The lambda may use the
    // locals by reference for the same reason.
    WhenShown when(kCaption, [&](HWND h) {
      // The state is read before the act, which may change it or close the window.
      s.text = Text(Item(h, IDC_FACT_TEXT));
      s.quickEnabled = ::IsWindowEnabled(Item(h, IDC_FACT_QUICK_THOUGHT)) != FALSE;
      s.voiceOnOpen = Played(593);
      s.effectOnOpen = Played(11);
      if (act) act(h);
      if (!actLeaves) Click(Item(h, IDOK));
    });
    s.result = dlg.DoModal();
    s.ran = when.ran;
    return s;
  }

 private:
  CPlovDoc* doc_ = nullptr;
};

TEST_F(FactDialog, EachDayShowsItsFirstFactAndQuickThoughtSpeaksItsComment) {
  // A second fact for 5 March, after the shipped one; a fact for 29 February ships already.
  Exec("INSERT INTO [VrelFacts] VALUES ('A second fact for the fifth of March.', 3, 5, 300)");
  // Leaves a real calendar day without a fact, beside the impossible dates in the table below.
  Exec("DELETE FROM [VrelFacts] WHERE VrelMonth = 7 AND VrelDay = 14");
  struct Case {
    int day, month;
    bool found;
  };
  const Case cases[] = {{5, 3, true}, {29, 2, true}, {28, 2, true}, {1, 3, true}, {31, 12, true},
                        {14, 7, false}, {30, 2, false}, {0, 0, false}, {32, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.day << "/" << c.month);
    // Takes the earliest row of the day. The fact inserted for 5 March comes after the shipped
    // one, so it must lose here as well as in the box.
    std::string where = " FROM [VrelFacts] WHERE VrelMonth = " + std::to_string(c.month) +
                        " AND VrelDay = " + std::to_string(c.day) + " ORDER BY rowid LIMIT 1";
    int sond = c.found ? std::stoi(Query("SELECT VrelSond" + where)) : -1;
    // The fixture makes no file for the comment, and without one the slot could not load. For 1
    // March the number is 60, so the file is CHAR0260.Wav.
    if (c.found) Sound("Audio/CHAR%4.4d.Wav", sond + 200);
    bool commentPlayed = false;
    Shown s = Open(c.day, c.month, [&](HWND h) {
      // Emptied after the box has opened, so that only the click on the button can fill the slot
      // again.
      if (c.found) Forget(sond + 200);
      Click(Item(h, IDC_FACT_QUICK_THOUGHT));
      commentPlayed = c.found && Played(sond + 200);
    });
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.result, IDOK);
    EXPECT_TRUE(s.voiceOnOpen) << "voice 593 on opening";
    EXPECT_TRUE(s.effectOnOpen) << "effect 11 on opening";
    EXPECT_TRUE(Played(10)) << "Ok plays effect 10";
    if (c.found) {
      EXPECT_EQ(s.text, Query("SELECT VrelFact" + where));
      EXPECT_TRUE(s.quickEnabled);
      EXPECT_TRUE(commentPlayed) << "voice " << sond + 200;
    } else {
      EXPECT_EQ(s.text, kNoFact);
      EXPECT_FALSE(s.quickEnabled);
    }
  }
  // The year plays no part and 5 March shows the fact that comes first.
  EXPECT_NE(Open(5, 3).text, "A second fact for the fifth of March.");
  EXPECT_EQ(Open(29, 2).text, Query("SELECT VrelFact FROM [VrelFacts] WHERE VrelMonth = 2 AND VrelDay = 29"));
}

TEST_F(FactDialog, EscapeAndTheCloseBoxLeaveWithoutTheClosingEffect) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Escape");
    Shown s = Open(1, 1, [&](HWND h) {
      // Both ways close the box themselves, so Open is told not to click Ok afterwards. The key
      // goes to the control with the focus, or to the dialog when none has it.
      if (closeBox)
        CloseBox(h);
      else
        KeyClick(::GetFocus() ? ::GetFocus() : h, Qt::Key_Escape);
    }, true);
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.result, IDCANCEL);
    EXPECT_FALSE(Played(10));
  }
  // Enter is the Ok button.
  Shown s = Open(1, 1, [&](HWND h) {
    KeyClick(::GetFocus() ? ::GetFocus() : h, Qt::Key_Return);
  }, true);
  EXPECT_EQ(s.result, IDOK);
  EXPECT_TRUE(Played(10));
}

TEST_F(FactDialog, WithoutADocumentThereIsNoFactToShow) {
  // 5 March has a shipped fact, so the missing document alone accounts for the empty box.
  Shown s = Open(5, 3, nullptr, false, false);
  ASSERT_TRUE(s.ran);
  EXPECT_EQ(s.text, kNoFact);
  EXPECT_FALSE(s.quickEnabled);
}

TEST_F(FactDialog, TheFactIsOnTanAndTheRestGrayBlue) {
  COLORREF corner = 0, inText = 0, besideButton = 0, textInk = 0xFFFFFF;
  RECT text{}, dialog{};
  Open(5, 3, [&](HWND h) {
    PumpFor(100);
    QImage img = Grab(h);
    SavePng(img, "fact.png");
    corner = PixelAt(img, 2, 2);
    text = RectIn(h, Item(h, IDC_FACT_TEXT));
    inText = PixelAt(img, text.right - 2, text.bottom - 2);
    RECT ok = RectIn(h, Item(h, IDOK));
    besideButton = PixelAt(img, ok.left - 3, (ok.top + ok.bottom) / 2);
    // Keeps the darkest pixel of the text's rectangle. The search starts from white, so the first
    // darker pixel already replaces it.
    for (int y = text.top; y < text.bottom; ++y)
      for (int x = text.left; x < text.right; ++x)
        if (qGray(img.pixel(x, y)) < qGray(textInk)) textInk = PixelAt(img, x, y);
    ::GetClientRect(h, &dialog);
  });
  EXPECT_EQ(corner, RGB(144, 152, 160));
  EXPECT_EQ(besideButton, RGB(144, 152, 160));
  EXPECT_EQ(inText, RGB(204, 167, 141));
  EXPECT_LT(qGray(textInk), 60) << "black text";
  // 199 x 106 dialog units in the template's font.
  EXPECT_NEAR(dialog.right, 199 * 3 / 2, 40);
  EXPECT_GT(text.right - text.left, 100);
}

// The comment as the user hears it: voice 593 on opening, then the fact's own voice.
TEST_F(FactDialog, TheCommentIsHeard) {
  // The engine is restarted because the driver is chosen when audio starts. The last argument of 1
  // overwrites the dummy driver set by the fixture.
  SndShutdown();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  const std::string out = install().path("out.raw");
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_EQ(SndInit(22050, 8, 0, 13, 650, 2.5f, 0), 0);
  // Only the two voices sound: no effect files.
  std::filesystem::remove(install().path("Audio/SFEX0010.Wav"));
  std::filesystem::remove(install().path("Audio/SFEX0011.Wav"));
  // With the shipped fact gone, the new row is the first for 1 April, and its number 5 leads to
  // voice 205.
  Exec("DELETE FROM [VrelFacts] WHERE VrelMonth = 4 AND VrelDay = 1");
  Exec("INSERT INTO [VrelFacts] VALUES ('Fooled you.', 4, 1, 5)");
  auto tone = [&](int n, double freq, int ms) {
    char name[32];
    std::snprintf(name, sizeof name, "Audio/CHAR%4.4d.Wav", n);
    audiotest::Bytes wav = audiotest::ToneWav8(22050, freq, ms);
    install().write(name, std::string(wav.begin(), wav.end()));
  };
  tone(593, 300, 200);
  tone(205, 840, 300);
  Shown s = Open(1, 4, [&](HWND h) {
    // The first voice must end before the click, or the two tones would mix and their pitches
    // could not be told apart.
    EXPECT_TRUE(PumpUntil([] { return SndIsPlaying(593) == 0; }, 3000));
    PumpFor(100);
    Click(Item(h, IDC_FACT_QUICK_THOUGHT));
    EXPECT_TRUE(PumpUntil([] { return SndIsPlaying(205) == 0; }, 3000));
    PumpFor(100);
  });
  ASSERT_TRUE(s.ran);
  // Ends the output before the recorded file is read, and lets the engine start again on the dummy
  // driver.
  SndShutdown();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_EQ(SndInit(22050, 8, 0, 13, 650, 2.5f, 0), 0);  // for the fixture's own shutdown

  audiotest::Bytes heard = audiotest::ReadBytes(out);
  audiotest::Span all = audiotest::Sounding(heard);
  // 22050 / 4 is 5512 samples. The first voice alone, 200 ms long, makes about 4410 and would not
  // be enough.
  ASSERT_GT(all.length(), 22050 / 4) << "both voices";
  // 2205 samples, a tenth of a second, are measured at each end. Both tones last longer than that,
  // so each stretch holds one pitch only.
  const long tenth = 22050 / 10;
  EXPECT_NEAR(audiotest::Frequency(heard, all.first, all.first + tenth, 22050), 300, 10) << "voice 593 first";
  EXPECT_NEAR(audiotest::Frequency(heard, all.last - tenth, all.last, 22050), 840, 20) << "then voice 205";
}

}  // namespace
