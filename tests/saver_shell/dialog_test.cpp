// The settings dialog as the user meets it.
#include <string>

#include "tests/saver_shell/shell_fixture.h"

namespace savertest {
namespace {

// Opens the settings dialog on prepared stored values, works its controls by message, click or
// key, and checks what the controls showed and what was stored afterwards. WithDialog hands the
// open dialog to a lambda, which must finish with ClickOk or ClickCancel. Anything wanted from the
// controls is copied out through captured variables before that click, and the checks run once
// WithDialog has returned. OK stores only if the key exists, so the tests that expect values
// create the key or set a value first.
struct DialogState {
  int items = -1;
  std::string first, second, shown;
  // CB_ERR is -1 and means no selection, so the unread value has to be something else.
  int selection = -2;
  int position = -1, rangeMin = -1, rangeMax = -1;
  int checked = -1;
};

DialogState Read(HWND dialog) {
  DialogState s;
  HWND combo = GetDlgItem(dialog, IDC_SAVER_SCENE);
  HWND slider = GetDlgItem(dialog, IDC_SAVER_SPEED);
  HWND check = GetDlgItem(dialog, IDC_SAVER_SOUNDOFF);
  char buf[64];
  s.items = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  // When the combo has no such item the string stays empty, so a missing scene shows up as a
  // mismatch and not as stale buffer text.
  if (SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf)) != CB_ERR) s.first = buf;
  if (SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buf)) != CB_ERR) s.second = buf;
  GetWindowTextA(combo, buf, sizeof buf);
  s.shown = buf;
  s.selection = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  s.position = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
  s.rangeMin = static_cast<int>(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0));
  s.rangeMax = static_cast<int>(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0));
  s.checked = static_cast<int>(SendMessageA(check, BM_GETCHECK, 0, 0));
  return s;
}

// On the box itself, left of its text.
void ClickCheckBox(HWND check) {
  RECT rc = {};
  GetClientRect(check, &rc);
  // The client rectangle starts at 0, so half its bottom is the middle row of the control.
  Click(check, 6, rc.bottom / 2);
}

void ClickOk(HWND dialog) { ClickCentre(GetDlgItem(dialog, IDOK)); }
void ClickCancel(HWND dialog) { ClickCentre(GetDlgItem(dialog, IDCANCEL)); }

TEST_F(ShellTest, MissingKeyShowsTheDefaultsAndOkWritesNothing) {
  DialogState s;
  WithDialog([&](HWND d) {
    s = Read(d);
    ClickOk(d);
  });
  EXPECT_EQ(s.items, 2);
  EXPECT_EQ(s.first, "Paint Ball");  // by index, not sorted
  EXPECT_EQ(s.second, "School");
  EXPECT_EQ(s.selection, 0);
  EXPECT_EQ(s.shown, "Paint Ball");
  EXPECT_EQ(s.position, 12);
  EXPECT_EQ(s.rangeMin, 8);
  EXPECT_EQ(s.rangeMax, 20);
  EXPECT_EQ(s.checked, BST_UNCHECKED);
  EXPECT_FALSE(KeyExists());
  // The default position 12 gives 1000 / 12 = 83.3, kept as 83.
  EXPECT_EQ(g_nFrameMs, 83);  // confirmed in memory all the same
}

TEST_F(ShellTest, EmptyKeyOkStoresTheDefaults) {
  CreateKey();
  WithDialog([&](HWND d) { ClickOk(d); });
  EXPECT_EQ(Text("Screen Saver"), "A");
  EXPECT_EQ(Text("Speed"), "83");
  EXPECT_EQ(Text("Sound Off"), "0");
  EXPECT_EQ(Raw("DIR"), "<none>");
}

TEST_F(ShellTest, CancelWritesNothing) {
  SetText("Speed", "100");
  WithDialog([&](HWND d) {
    // Both controls are moved away from what is stored, so a Cancel that saved anything would
    // change the values checked below.
    SendMessageA(GetDlgItem(d, IDC_SAVER_SPEED), TBM_SETPOS, TRUE, 20);
    ClickCheckBox(GetDlgItem(d, IDC_SAVER_SOUNDOFF));
    ClickCancel(d);
  });
  // The stored bytes include the terminating zero, and the explicit length 4 keeps it in the
  // expected string.
  EXPECT_EQ(Raw("Speed"), std::string("100\0", 4));
  EXPECT_EQ(Raw("Screen Saver"), "<none>");
  EXPECT_EQ(Raw("Sound Off"), "<none>");
}

// The stored letter is 'A' plus the combo's selection. With nothing selected that is 'A' + (-1),
// which is '@'.
TEST_F(ShellTest, LetterCShowsNoSelectionAndOkStoresTheCharacterBeforeA) {
  SetText("Screen Saver", "C");
  DialogState s;
  WithDialog([&](HWND d) {
    s = Read(d);
    ClickOk(d);
  });
  EXPECT_EQ(s.selection, CB_ERR);
  EXPECT_EQ(s.shown, "");
  EXPECT_EQ(Text("Screen Saver"), "@");
  LoadSettings();
  EXPECT_EQ(g_nScene, 0);  // reads back as Paint Ball
}

TEST_F(ShellTest, SchoolChosenIsStoredAsB) {
  CreateKey();
  WithDialog([&](HWND d) {
    // Index 1 is School, and 'A' + 1 gives the "B" expected below.
    SendMessageA(GetDlgItem(d, IDC_SAVER_SCENE), CB_SETCURSEL, 1, 0);
    ClickOk(d);
  });
  EXPECT_EQ(Text("Screen Saver"), "B");
}

TEST_F(ShellTest, SoundOffTickedIsStoredAsOne) {
  SetText("Sound Off", "0");
  int before = -1, after = -1;
  WithDialog([&](HWND d) {
    HWND check = GetDlgItem(d, IDC_SAVER_SOUNDOFF);
    before = static_cast<int>(SendMessageA(check, BM_GETCHECK, 0, 0));
    ClickCheckBox(check);
    // Lets the click take effect before the box is read again.
    Pump(50);
    after = static_cast<int>(SendMessageA(check, BM_GETCHECK, 0, 0));
    ClickOk(d);
  });
  EXPECT_EQ(before, BST_UNCHECKED);
  EXPECT_EQ(after, BST_CHECKED);
  EXPECT_EQ(Text("Sound Off"), "1");
}

TEST_F(ShellTest, SoundOffStoredShowsTicked) {
  SetText("Sound Off", "1");
  DialogState s;
  WithDialog([&](HWND d) {
    s = Read(d);
    ClickCancel(d);
  });
  EXPECT_EQ(s.checked, BST_CHECKED);
}

// 1000 / 200 is 5, below the slider's minimum of 8. OK then stores the position shown, 1000 / 8 =
// 125, so merely confirming the dialog changes the stored speed.
TEST_F(ShellTest, SpeedTwoHundredShowsEightAndBecomes125) {
  SetText("Speed", "200");
  DialogState s;
  WithDialog([&](HWND d) {
    s = Read(d);
    ClickOk(d);
  });
  EXPECT_EQ(s.position, 8);  // 5 frames a second, held at the slowest the dialog offers
  EXPECT_EQ(Text("Speed"), "125");
}

TEST_F(ShellTest, ArrowKeysMoveTheSpeed) {
  CreateKey();
  int position = 0;
  WithDialog([&](HWND d) {
    HWND slider = GetDlgItem(d, IDC_SAVER_SPEED);
    // The arrow keys are meant for the slider, so it gets the focus first.
    SetFocus(slider);
    Key(slider, Qt::Key_Right);
    Key(slider, Qt::Key_Right);
    Pump(50);
    position = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
    ClickOk(d);
  });
  // Two steps up from the default 12, and 1000 / 14 = 71.4 is stored as 71.
  EXPECT_EQ(position, 14);
  EXPECT_EQ(Text("Speed"), "71");
}

// One slider position and the text expected in the store for it.
struct SpeedRow {
  int fps;
  const char* ms;
};

class SpeedTableTest : public ShellTest, public ::testing::WithParamInterface<SpeedRow> {};

// Checks the conversion both ways, which works only if both directions round to nearest. Position
// 11 gives 90.9, stored as 91; reading back, 1000 / 91 is 10.99, which truncation would show as
// 10.
TEST_P(SpeedTableTest, PositionBecomesItsMilliseconds) {
  CreateKey();
  WithDialog([&](HWND d) {
    SendMessageA(GetDlgItem(d, IDC_SAVER_SPEED), TBM_SETPOS, TRUE, GetParam().fps);
    ClickOk(d);
  });
  EXPECT_EQ(Text("Speed"), GetParam().ms);
  // And it shows as that position the next time.
  int shown = 0;
  WithDialog([&](HWND d) {
    shown = static_cast<int>(SendMessageA(GetDlgItem(d, IDC_SAVER_SPEED), TBM_GETPOS, 0, 0));
    ClickCancel(d);
  });
  EXPECT_EQ(shown, GetParam().fps);
}

// Covers each position from 8 to 20. Position 16 is the exact half, 62.5, and goes up to 63.
INSTANTIATE_TEST_SUITE_P(Table, SpeedTableTest,
                         ::testing::Values(SpeedRow{8, "125"}, SpeedRow{9, "111"}, SpeedRow{10, "100"},
                                           SpeedRow{11, "91"}, SpeedRow{12, "83"}, SpeedRow{13, "77"},
                                           SpeedRow{14, "71"}, SpeedRow{15, "67"}, SpeedRow{16, "63"},
                                           SpeedRow{17, "59"}, SpeedRow{18, "56"}, SpeedRow{19, "53"},
                                           SpeedRow{20, "50"}));

}  // namespace
}  // namespace savertest
