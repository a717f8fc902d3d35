// The standard controls: their messages as tables, and what they tell their dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include <string>

#include "tests/platform_win_dlg/dlg_util.h"

using namespace dlgtest;
using namespace qtest_support;

namespace {

// Drives the standard controls of one modeless dialog in two ways: by messages from code and by
// simulated mouse and keyboard input. It then checks the results and what the dialog procedure
// recorded in the shared log. SetUp creates and shows the dialog and clears the recorded commands,
// so command counts begin at zero. Tests use send, sendText and text to reach a control by id, and
// pump the dialog after input before looking at its effects. A recurring rule is that changes made
// by code stay silent where a user's choice is reported, with edit text as the exception.
class ControlTest : public DlgFixture {
 protected:
  void SetUp() override {
    DlgFixture::SetUp();
    // Some tests press dialog buttons and go on using dlg afterwards, so the dialog must outlive
    // the click.
    Log().endOnButtons = false;
    dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, RecordingProc, 0);
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    PumpDialog(dlg);
    // Creation, showing and the pump may already have produced notifications; dropping them here
    // keeps them out of the tests' counts.
    Log().commands.clear();
  }
  void TearDown() override {
    // A test may already have destroyed the dialog, so the handle is checked first. The dialog
    // goes before the base fixture is torn down.
    if (IsWindow(dlg)) DestroyWindow(dlg);
    DlgFixture::TearDown();
  }
  HWND item(int id) const { return GetDlgItem(dlg, id); }
  LRESULT send(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendDlgItemMessageA(dlg, id, msg, wp, lp); }
  // Also serves messages that write their answer, such as LB_GETTEXT. The const is lost in the
  // cast, so such callers must pass a writable buffer that is large enough.
  LRESULT sendText(int id, UINT msg, WPARAM wp, const char* text) {
    return SendDlgItemMessageA(dlg, id, msg, wp, reinterpret_cast<LPARAM>(text));
  }
  // Returns at most 511 bytes, because the buffer has to keep room for the terminator.
  std::string text(int id) {
    char buf[512];
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
  }
  HWND dlg = nullptr;
};

// One message and the result it must give.
struct Step {
  UINT msg;
  WPARAM wp;
  const char* text;  // lParam when not NULL
  // Used as lParam when text is null.
  LPARAM lp;
  LRESULT want;
};

}  // namespace

TEST_F(ControlTest, ListBoxMessages) {
  // The rows run in order on one list. After the inserts it reads Charlie, bravo, alpha, delta.
  // Selecting 7 fails and keeps the selection, while -1 clears it and also returns LB_ERR. A
  // search starts after the given index and wraps, so "c" from 2 finds 0. Deleting the selected
  // row 1 clears the selection, and delta's item data moves with it from 3 to 2.
  const Step unsorted[] = {
      {LB_ADDSTRING, 0, "Charlie", 0, 0},  {LB_ADDSTRING, 0, "alpha", 0, 1},   {LB_INSERTSTRING, 1, "bravo", 0, 1},
      {LB_INSERTSTRING, WPARAM(-1), "delta", 0, 3}, {LB_INSERTSTRING, 9, "x", 0, LB_ERR}, {LB_GETCOUNT, 0, nullptr, 0, 4},
      {LB_GETCURSEL, 0, nullptr, 0, LB_ERR}, {LB_SETCURSEL, 2, nullptr, 0, 2},  {LB_GETCURSEL, 0, nullptr, 0, 2},
      {LB_SETCURSEL, 7, nullptr, 0, LB_ERR}, {LB_GETCURSEL, 0, nullptr, 0, 2},  {LB_SETCURSEL, WPARAM(-1), nullptr, 0, LB_ERR},
      {LB_GETCURSEL, 0, nullptr, 0, LB_ERR}, {LB_GETTEXTLEN, 0, nullptr, 0, 7}, {LB_GETTEXTLEN, 4, nullptr, 0, LB_ERR},
      {LB_FINDSTRING, WPARAM(-1), "AL", 0, 2}, {LB_FINDSTRING, 2, "c", 0, 0},   {LB_FINDSTRINGEXACT, WPARAM(-1), "DELTA", 0, 3},
      {LB_FINDSTRINGEXACT, WPARAM(-1), "del", 0, LB_ERR}, {LB_SELECTSTRING, WPARAM(-1), "br", 0, 1},
      {LB_GETCURSEL, 0, nullptr, 0, 1},   {LB_SETITEMDATA, 3, nullptr, 4711, 0}, {LB_GETITEMDATA, 3, nullptr, 0, 4711},
      {LB_GETITEMDATA, 8, nullptr, 0, LB_ERR}, {LB_DELETESTRING, 1, nullptr, 0, 3}, {LB_GETCURSEL, 0, nullptr, 0, LB_ERR},
      {LB_GETITEMDATA, 2, nullptr, 0, 4711}, {LB_DELETESTRING, 5, nullptr, 0, LB_ERR}, {LB_RESETCONTENT, 0, nullptr, 0, 0},
      {LB_GETCOUNT, 0, nullptr, 0, 0},
  };
  for (size_t i = 0; i < sizeof unsorted / sizeof unsorted[0]; ++i) {
    const Step& s = unsorted[i];
    // Adds the row number to a failure, since many rows share the same message.
    SCOPED_TRACE(i);
    EXPECT_EQ(s.text ? sendText(IDC_LIST, s.msg, s.wp, s.text) : send(IDC_LIST, s.msg, s.wp, s.lp), s.want);
  }
  // A sorted list box places added strings, but inserted ones go where they are told.
  const Step sorted[] = {
      {LB_ADDSTRING, 0, "Charlie", 0, 0}, {LB_ADDSTRING, 0, "alpha", 0, 0}, {LB_ADDSTRING, 0, "bravo", 0, 1},
      {LB_ADDSTRING, 0, "Delta", 0, 3},   {LB_INSERTSTRING, 0, "zulu", 0, 0}, {LB_GETCOUNT, 0, nullptr, 0, 5},
  };
  // Sorting ignores case: alpha, bravo, Charlie, Delta, so Delta is added at 3. Inserting zulu at
  // 0 then leaves it in front, out of order.
  for (const Step& s : sorted) EXPECT_EQ(sendText(IDC_SORTED, s.msg, s.wp, s.text ? s.text : ""), s.want) << s.text;
  const char* order[] = {"zulu", "alpha", "bravo", "Charlie", "Delta"};
  for (int i = 0; i < 5; ++i) {
    char buf[32] = {0};
    EXPECT_EQ(sendText(IDC_SORTED, LB_GETTEXT, WPARAM(i), buf), LRESULT(std::strlen(order[i])));
    EXPECT_STREQ(buf, order[i]);
  }
  EXPECT_EQ(Log().Count(IDC_LIST, LBN_SELCHANGE), 0) << "messages send no notification";
}

TEST_F(ControlTest, ListBoxTellsOfTheUsersChoice) {
  for (const char* s : {"one", "two", "three"}) sendText(IDC_LIST, LB_ADDSTRING, 0, s);
  PumpDialog(dlg);
  RECT r = ClientRectOf(dlg, item(IDC_LIST));
  // Despite its name this holds the y coordinate at which a click first selected the second row; 0
  // means not found yet.
  int rowHeight = 0;
  {
    // The second row lies below the first; find it by clicking until the selection moves.
    for (int y = r.top + 3; y < r.bottom && rowHeight == 0; y += 2) {
      MouseClick(dlg, POINT{r.left + 10, y});
      PumpDialog(dlg, 20);
      // Rows count from 0, so 1 is the second row. The clicks before it land on the first row,
      // which is why at least two selection changes are expected.
      if (send(IDC_LIST, LB_GETCURSEL) == 1) rowHeight = y;
    }
  }
  ASSERT_NE(rowHeight, 0) << "a click selects the row under it";
  EXPECT_GE(Log().Count(IDC_LIST, LBN_SELCHANGE), 2) << "LBS_NOTIFY: the first and then the second row";
  // Uses the position found above, so the double click lands on a row and not on empty space.
  MouseDoubleClick(dlg, POINT{r.left + 10, rowHeight});
  PumpDialog(dlg, 30);
  EXPECT_EQ(Log().Count(IDC_LIST, LBN_DBLCLK), 1);
}

// The selection follows its item: with School selected at 1, adding Alpha sorts it in at 0 and the
// selection reads 2. Zoo then lands at 3. Deleting Alpha leaves Paint Ball, School and Zoo, which
// is what the checks after the loop rely on.
TEST_F(ControlTest, ComboBoxMessages) {
  // The saver's set-up: insertion by index keeps the order in a sorted combo box.
  const Step steps[] = {
      {CB_INSERTSTRING, 0, "Paint Ball", 0, 0}, {CB_INSERTSTRING, 1, "School", 0, 1},
      {CB_GETCURSEL, 0, nullptr, 0, CB_ERR},    {CB_GETCOUNT, 0, nullptr, 0, 2},
      {CB_SETCURSEL, 1, nullptr, 0, 1},         {CB_GETCURSEL, 0, nullptr, 0, 1},
      {CB_ADDSTRING, 0, "Alpha", 0, 0},         {CB_GETCURSEL, 0, nullptr, 0, 2},
      {CB_ADDSTRING, 0, "Zoo", 0, 3},           {CB_FINDSTRINGEXACT, WPARAM(-1), "school", 0, 2},
      {CB_FINDSTRINGEXACT, WPARAM(-1), "Scho", 0, CB_ERR}, {CB_FINDSTRING, WPARAM(-1), "pai", 0, 1},
      {CB_GETLBTEXTLEN, 1, nullptr, 0, 10},     {CB_GETLBTEXTLEN, 9, nullptr, 0, CB_ERR},
      {CB_SETITEMDATA, 3, nullptr, 99, 0},      {CB_GETITEMDATA, 3, nullptr, 0, 99},
      {CB_SELECTSTRING, WPARAM(-1), "z", 0, 3}, {CB_GETCURSEL, 0, nullptr, 0, 3},
      {CB_SETCURSEL, 7, nullptr, 0, CB_ERR},    {CB_SETCURSEL, WPARAM(-1), nullptr, 0, CB_ERR},
      {CB_GETCURSEL, 0, nullptr, 0, CB_ERR},    {CB_DELETESTRING, 0, nullptr, 0, 3},
      {CB_DELETESTRING, 8, nullptr, 0, CB_ERR}, {CB_GETCOUNT, 0, nullptr, 0, 3},
  };
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(s.text ? sendText(IDC_COMBO, s.msg, s.wp, s.text) : send(IDC_COMBO, s.msg, s.wp, s.lp), s.want);
  }
  char buf[32];
  EXPECT_EQ(sendText(IDC_COMBO, CB_GETLBTEXT, 0, buf), 10);
  EXPECT_STREQ(buf, "Paint Ball");
  send(IDC_COMBO, CB_SETCURSEL, 1);
  EXPECT_EQ(text(IDC_COMBO), "School") << "the field shows the selection";
  EXPECT_EQ(Log().Count(IDC_COMBO, CBN_SELCHANGE), 0);
  // Emptying the list also empties the edit field, which still showed School.
  send(IDC_COMBO, CB_RESETCONTENT);
  EXPECT_EQ(send(IDC_COMBO, CB_GETCOUNT), 0);
  EXPECT_EQ(text(IDC_COMBO), "");
}

// Two typed characters give two pairs of notifications, one per character and not one for the
// whole text.
TEST_F(ControlTest, ComboBoxEditTellsOfTyping) {
  SetFocus(item(IDC_COMBO));
  PumpDialog(dlg);
  TypeText(GetFocus(), "ab");
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_COMBO), "ab");
  EXPECT_EQ(Log().Count(IDC_COMBO, CBN_EDITCHANGE), 2);
  EXPECT_EQ(Log().Count(IDC_COMBO, CBN_EDITUPDATE), 2);
}

// Positions are held inside the range: with 8 to 20 set, 200 becomes 20 and 0 becomes 8. Raising
// the minimum to 9 pushes the position from 8 to 9. TBM_SETPAGESIZE returns the former size, 2,
// and leaves 4, which the Page Down check further on depends on.
TEST_F(ControlTest, TrackbarMessagesAndScrollCodes) {
  const Step steps[] = {
      {TBM_GETRANGEMIN, 0, nullptr, 0, 0},        {TBM_GETRANGEMAX, 0, nullptr, 0, 100},
      {TBM_SETRANGE, FALSE, nullptr, MAKELONG(8, 20), 0}, {TBM_GETRANGEMIN, 0, nullptr, 0, 8},
      {TBM_GETRANGEMAX, 0, nullptr, 0, 20},       {TBM_SETPOS, TRUE, nullptr, 12, 0},
      {TBM_GETPOS, 0, nullptr, 0, 12},            {TBM_SETPOS, TRUE, nullptr, 200, 0},
      {TBM_GETPOS, 0, nullptr, 0, 20},            {TBM_SETPOS, TRUE, nullptr, 0, 0},
      {TBM_GETPOS, 0, nullptr, 0, 8},             {TBM_GETPAGESIZE, 0, nullptr, 0, 2},
      {TBM_SETPAGESIZE, 0, nullptr, 4, 2},        {TBM_GETPAGESIZE, 0, nullptr, 0, 4},
      {TBM_SETRANGEMAX, TRUE, nullptr, 10, 0},    {TBM_SETRANGEMIN, TRUE, nullptr, 9, 0},
      {TBM_GETPOS, 0, nullptr, 0, 9},             {TBM_SETTICFREQ, 2, nullptr, 0, 0},
  };
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(send(IDC_SLIDER, s.msg, s.wp, s.lp), s.want);
  }
  EXPECT_TRUE(Log().scrolls.empty()) << "messages move it silently";

  // A fresh range and position make the key steps predictable: 10, then 11 after Right, 15 after
  // Page Down with its page of 4, and 0 after Home.
  send(IDC_SLIDER, TBM_SETRANGE, FALSE, MAKELONG(0, 40));
  send(IDC_SLIDER, TBM_SETPOS, TRUE, 10);
  SetFocus(item(IDC_SLIDER));
  PumpDialog(dlg);
  KeyClick(GetFocus(), Qt::Key_Right);
  PumpDialog(dlg);
  EXPECT_EQ(send(IDC_SLIDER, TBM_GETPOS), 11);
  KeyClick(GetFocus(), Qt::Key_PageDown);
  PumpDialog(dlg);
  EXPECT_EQ(send(IDC_SLIDER, TBM_GETPOS), 15);
  KeyClick(GetFocus(), Qt::Key_Home);
  PumpDialog(dlg);
  // Each of the three keys yields its own code followed by TB_ENDTRACK, hence six records.
  ASSERT_EQ(Log().scrolls.size(), 6u);
  const int codes[] = {TB_LINEDOWN, TB_ENDTRACK, TB_PAGEDOWN, TB_ENDTRACK, TB_TOP, TB_ENDTRACK};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Log().scrolls[size_t(i)].msg, UINT(WM_HSCROLL));
    EXPECT_EQ(Log().scrolls[size_t(i)].code, codes[i]) << i;
  }
  EXPECT_EQ(send(IDC_SLIDER, TBM_GETPOS), 0);
}

// Setting text by code sends EN_UPDATE and EN_CHANGE but leaves the modify flag off. Typing "Hi"
// over the selected text adds two changes, one per letter, for a total of 3, and turns the flag
// on.
TEST_F(ControlTest, EditChangesAreToldAlsoForTextSetByCode) {
  SetDlgItemTextA(dlg, IDC_EDIT, "set by code");
  EXPECT_EQ(Log().Count(IDC_EDIT, EN_UPDATE), 1);
  EXPECT_EQ(Log().Count(IDC_EDIT, EN_CHANGE), 1);
  EXPECT_FALSE(send(IDC_EDIT, EM_GETMODIFY));
  // Going to the check box first makes the edit really gain the focus on the next line, whatever
  // held it before.
  SetFocus(item(IDC_CHECK));
  SetFocus(item(IDC_EDIT));
  send(IDC_EDIT, EM_SETSEL, 0, -1);
  PumpDialog(dlg);
  TypeText(GetFocus(), "Hi");
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_EDIT), "Hi");
  EXPECT_EQ(Log().Count(IDC_EDIT, EN_CHANGE), 3);
  EXPECT_TRUE(send(IDC_EDIT, EM_GETMODIFY)) << "the user changed it";
  send(IDC_EDIT, EM_SETMODIFY, FALSE);
  EXPECT_FALSE(send(IDC_EDIT, EM_GETMODIFY));
  EXPECT_GE(Log().Count(IDC_EDIT, EN_SETFOCUS), 1);
  SetFocus(item(IDC_CHECK));
  EXPECT_GE(Log().Count(IDC_EDIT, EN_KILLFOCUS), 1);
}

// The limit binds typing and pasting, but not text replaced by the program. "abcd" against a limit
// of 3 keeps "abc" and reports EN_MAXTEXT once.
TEST_F(ControlTest, EditLimitNumberAndSelection) {
  send(IDC_EDIT, EM_LIMITTEXT, 3);
  EXPECT_EQ(send(IDC_EDIT, EM_GETLIMITTEXT), 3);
  SetFocus(item(IDC_EDIT));
  PumpDialog(dlg);
  TypeText(GetFocus(), "abcd");
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_EDIT), "abc");
  EXPECT_EQ(Log().Count(IDC_EDIT, EN_MAXTEXT), 1);

  QApplication::clipboard()->setText("xyz");
  // Selects the "b". The paste replaces it, leaving room for one character under the limit of 3,
  // so just "x" of "xyz" goes in.
  send(IDC_EDIT, EM_SETSEL, 1, 2);
  send(IDC_EDIT, WM_PASTE);
  EXPECT_EQ(text(IDC_EDIT), "axc") << "a paste keeps to the limit";

  DWORD start = 0, end = 0;
  send(IDC_EDIT, EM_SETSEL, 0, -1);
  // The range comes back twice: packed into the result and written through both pointers.
  EXPECT_EQ(send(IDC_EDIT, EM_GETSEL, WPARAM(&start), LPARAM(&end)), MAKELONG(0, 3));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
  // Equal ends mean a bare caret, so the replacement inserts after "a" without removing anything.
  send(IDC_EDIT, EM_SETSEL, 1, 1);
  sendText(IDC_EDIT, EM_REPLACESEL, TRUE, "123");
  EXPECT_EQ(text(IDC_EDIT), "a123xc") << "the program is not held to the limit";

  SetFocus(item(IDC_NUMBER));
  PumpDialog(dlg);
  TypeText(GetFocus(), "1a2");
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_NUMBER), "12") << "ES_NUMBER takes digits only";

  send(IDC_EDIT, EM_SETREADONLY, TRUE);
  EXPECT_TRUE(GetWindowLongA(item(IDC_EDIT), GWL_STYLE) & ES_READONLY);
  SetFocus(item(IDC_EDIT));
  // With everything selected, a keystroke that got through would wipe the text; its survival shows
  // that read-only blocks replacing as well as adding.
  send(IDC_EDIT, EM_SETSEL, 0, -1);
  PumpDialog(dlg);
  TypeText(GetFocus(), "z");
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_EDIT), "a123xc");
}

TEST_F(ControlTest, EditTextInAnyScriptIsCarriedWholeAndLimitsCountCharacters) {
  // Иван Петров, 李小龙 and a character beyond the 16-bit plane: typed, read back as UTF-8.
  const QString typed = QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE6\x9D\x8E\xE5\xB0\x8F\xF0\x9F\x98\x80");
  const std::string bytes = typed.toUtf8().toStdString();
  SetFocus(item(IDC_EDIT));
  send(IDC_EDIT, EM_SETSEL, 0, -1);
  PumpDialog(dlg);
  TypeText(GetFocus(), typed);
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_EDIT), bytes);
  // Nineteen bytes here: four letters of two bytes, a space, two characters of three and one of
  // four. The same text counts as 8 characters in the selection below.
  EXPECT_EQ(GetWindowTextLengthA(item(IDC_EDIT)), int(bytes.size())) << "lengths are bytes, for buffers";
  DWORD start = 0, end = 0;
  send(IDC_EDIT, EM_SETSEL, 0, -1);
  send(IDC_EDIT, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(end, 8u) << "positions count characters";

  // A buffer too short for the whole text gets whole characters only.
  char buf[6];
  // Five bytes are free for text. Two letters of two bytes use four, and the third would be cut in
  // half, so it is left out.
  EXPECT_EQ(GetDlgItemTextA(dlg, IDC_EDIT, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "\xD0\x98\xD0\xB2");

  // The limit counts characters: four Cyrillic letters fit a limit of four, the fifth not.
  SetDlgItemTextA(dlg, IDC_EDIT, "");
  send(IDC_EDIT, EM_LIMITTEXT, 4);
  // Six letters are typed and four stay. Those four take eight bytes, so a limit counted in bytes
  // would have stopped after two.
  TypeText(GetFocus(), QString::fromUtf8("\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C"));  // пароль
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_EDIT), "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE");
  EXPECT_GE(Log().Count(IDC_EDIT, EN_MAXTEXT), 1);
  SetDlgItemTextA(dlg, IDC_EDIT, "abc");
  send(IDC_EDIT, EM_SETSEL, 3, 3);
  // "abc" leaves room for one character. The first fits although UTF-16 needs two units for it;
  // the second is refused whole.
  TypeText(GetFocus(), QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_EDIT), "abc\xF0\x9F\x98\x80") << "one character beyond the 16-bit plane fits, never half of it";

  // WM_CHAR brings a character as the bytes of its sequence, as on the UTF-8 code page.
  SetDlgItemTextA(dlg, IDC_EDIT, "");
  // A limit of 0 lifts the earlier limit of 4 instead of forbidding input.
  send(IDC_EDIT, EM_LIMITTEXT, 0);
  // The loop variable is unsigned so that bytes above 0x7F do not turn negative when widened to
  // WPARAM. The character appears once its third byte has arrived.
  for (unsigned char b : std::string("\xE6\x9D\x8E!")) send(IDC_EDIT, WM_CHAR, b);
  send(IDC_EDIT, WM_CHAR, 0xD0);  // a character cut short by the next one is dropped
  send(IDC_EDIT, WM_CHAR, 'x');
  EXPECT_EQ(text(IDC_EDIT), "\xE6\x9D\x8E!x");
}

TEST_F(ControlTest, MultiLineEditKeepsPlatformLineBreaks) {
  SetDlgItemTextA(dlg, IDC_MULTI, "first\r\nsecond");
  EXPECT_EQ(text(IDC_MULTI), "first\r\nsecond");
  EXPECT_EQ(send(IDC_MULTI, EM_GETLINECOUNT), 2);
  EXPECT_EQ(send(IDC_MULTI, EM_LINEINDEX, 1), 7) << "a line break counts two";
  EXPECT_EQ(send(IDC_MULTI, EM_LINELENGTH, 7), 6);
  EXPECT_EQ(send(IDC_MULTI, EM_LINEFROMCHAR, 8), 1);
  // EM_GETLINE reads the buffer's capacity from its first word, so that word must be filled in
  // before the call.
  char line[16] = {0};
  *reinterpret_cast<WORD*>(line) = sizeof line;
  EXPECT_EQ(sendText(IDC_MULTI, EM_GETLINE, 1, line), 6);
  // Compares by length, since EM_GETLINE does not promise a terminator.
  EXPECT_EQ(std::string(line, 6), "second");
  EXPECT_EQ(GetWindowTextLengthA(item(IDC_MULTI)), 13);

  // Enter in an ES_WANTRETURN edit makes a new line and does not end the dialog.
  SetFocus(item(IDC_MULTI));
  send(IDC_MULTI, EM_SETSEL, 13, 13);
  PumpDialog(dlg);
  KeyClick(GetFocus(), Qt::Key_Return);
  TypeText(GetFocus(), "x");
  PumpDialog(dlg);
  EXPECT_EQ(text(IDC_MULTI), "first\r\nsecond\r\nx");
  EXPECT_EQ(Log().Count(IDOK, BN_CLICKED), 0);
}

TEST_F(ControlTest, MultiLineEditWithoutAutoScrollRefusesWhatItCannotShow) {
  // Like the journal's entry editor: no ES_AUTOVSCROLL, no scroll bars.
  SetFocus(item(IDC_MULTI));
  PumpDialog(dlg);
  for (int i = 0; i < 20; ++i) KeyClick(GetFocus(), Qt::Key_Return);
  PumpDialog(dlg);
  // The exact number of lines depends on the control's height and font, so just bounds are
  // checked: far fewer than the 20 presses, but more than one.
  LRESULT lines = send(IDC_MULTI, EM_GETLINECOUNT);
  EXPECT_GT(lines, 1);
  EXPECT_LT(lines, 10) << "Enter on the last visible line is refused";
  EXPECT_GE(Log().Count(IDC_MULTI, EN_MAXTEXT), 1);
  SetDlgItemTextA(dlg, IDC_MULTI, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11");
  EXPECT_EQ(send(IDC_MULTI, EM_GETLINECOUNT), 11) << "the program's text is not held back";
}

// Nothing is selected at first, so Down picks item 0. Unlike CB_SETCURSEL this is a user's choice,
// so the dialog is told once and the field shows the item.
TEST_F(ControlTest, ComboBoxTellsOfTheUsersSelection) {
  for (const char* s : {"Paint Ball", "School"}) sendText(IDC_COMBO, CB_ADDSTRING, 0, s);
  SetFocus(item(IDC_COMBO));
  PumpDialog(dlg);
  KeyClick(GetFocus(), Qt::Key_Down);
  PumpDialog(dlg);
  EXPECT_EQ(send(IDC_COMBO, CB_GETCURSEL), 0);
  EXPECT_EQ(Log().Count(IDC_COMBO, CBN_SELCHANGE), 1);
  EXPECT_EQ(text(IDC_COMBO), "Paint Ball");
}

// The password character and the ES_PASSWORD style move together: setting one turns the bit on,
// and 0 turns it off again. Hiding affects the display, not what GetDlgItemTextA returns.
TEST_F(ControlTest, PasswordEditHidesItsText) {
  HWND e = item(IDC_EDIT);
  send(IDC_EDIT, EM_SETPASSWORDCHAR, '*');
  EXPECT_EQ(send(IDC_EDIT, EM_GETPASSWORDCHAR), '*');
  EXPECT_TRUE(GetWindowLongA(e, GWL_STYLE) & ES_PASSWORD);
  SetDlgItemTextA(dlg, IDC_EDIT, "secret");
  EXPECT_EQ(text(IDC_EDIT), "secret") << "the program still reads the text";
  send(IDC_EDIT, EM_SETPASSWORDCHAR, 0);
  EXPECT_FALSE(GetWindowLongA(e, GWL_STYLE) & ES_PASSWORD);
}

TEST_F(ControlTest, ButtonsCheckAndNotify) {
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 0u);
  POINT at = Center(ClientRectOf(dlg, item(IDC_CHECK)));
  // Moves the click from the middle of the control to six pixels from its left edge, over the box
  // itself.
  at.x = ClientRectOf(dlg, item(IDC_CHECK)).left + 6;
  MouseClick(dlg, at);
  PumpDialog(dlg);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), UINT(BST_CHECKED));
  EXPECT_EQ(Log().Count(IDC_CHECK, BN_CLICKED), 1);
  CheckDlgButton(dlg, IDC_CHECK, BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 0u);
  EXPECT_EQ(Log().Count(IDC_CHECK, BN_CLICKED), 1) << "setting the state by code tells nobody";

  // The two outer ids bound the group: radio 2 is checked and the others in the range are cleared.
  CheckRadioButton(dlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO2);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), UINT(BST_CHECKED));
  RECT r3 = ClientRectOf(dlg, item(IDC_RADIO3));
  MouseClick(dlg, POINT{r3.left + 6, (r3.top + r3.bottom) / 2});
  PumpDialog(dlg);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO3), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), 0u) << "an automatic radio button clears its group";
  EXPECT_EQ(Log().Count(IDC_RADIO3, BN_CLICKED), 1);
  MouseClick(dlg, POINT{r3.left + 6, (r3.top + r3.bottom) / 2});
  PumpDialog(dlg);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO3), UINT(BST_CHECKED)) << "a second click keeps it checked";

  // BM_CLICK acts like a user's click and notifies the dialog, unlike CheckDlgButton above.
  send(IDCANCEL, BM_CLICK);
  EXPECT_EQ(Log().Count(IDCANCEL, BN_CLICKED), 1);
  EXPECT_EQ(send(IDOK, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(send(IDCANCEL, WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
  // Changing the default id has to update both buttons: Cancel gains the default look and OK loses
  // it, as the dialog codes checked below show.
  SendMessageA(dlg, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
  EXPECT_EQ(send(IDCANCEL, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(send(IDOK, WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
}

// Setting the date by message sends no notification, while a key press does. Month 13 is refused
// with FALSE.
TEST_F(ControlTest, DateTimePickerHoldsASystemTime) {
  SYSTEMTIME st{};
  st.wYear = 2000;
  st.wMonth = 3;
  st.wDay = 5;
  st.wHour = 14;
  st.wMinute = 30;
  EXPECT_TRUE(send(IDC_DATE, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st)));
  SYSTEMTIME got{};
  EXPECT_EQ(send(IDC_DATE, DTM_GETSYSTEMTIME, 0, LPARAM(&got)), GDT_VALID);
  EXPECT_EQ(got.wYear, 2000);
  EXPECT_EQ(got.wMonth, 3);
  EXPECT_EQ(got.wDay, 5);
  // Weekdays count from Sunday as 0.
  EXPECT_EQ(got.wDayOfWeek, 0) << "5 March 2000 was a Sunday";
  EXPECT_EQ(got.wHour, 14);
  EXPECT_TRUE(Log().notifies.empty()) << "no DTN_DATETIMECHANGE for a message";
  SYSTEMTIME bad = st;
  bad.wMonth = 13;
  EXPECT_FALSE(send(IDC_DATE, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&bad)));

  // The user moves the day on: the dialog hears of it with the new date.
  SetFocus(item(IDC_DATE));
  PumpDialog(dlg);
  KeyClick(GetFocus(), Qt::Key_Up);
  PumpDialog(dlg);
  ASSERT_FALSE(Log().times.empty());
  EXPECT_EQ(Log().notifies.back(), UINT(DTN_DATETIMECHANGE));
  // Reads the control again, so that the date carried by the notification can be compared with the
  // one now held.
  send(IDC_DATE, DTM_GETSYSTEMTIME, 0, LPARAM(&got));
  EXPECT_EQ(Log().times.back().wMonth, got.wMonth);
  EXPECT_EQ(Log().times.back().wDay, got.wDay);
  // Month and day are folded into one number, 3 * 100 + 5 = 305, so a step in either of them shows
  // as a difference.
  EXPECT_NE(got.wMonth * 100 + got.wDay, 305) << "Up changed the date";
}
