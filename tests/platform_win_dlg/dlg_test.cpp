// The dialog manager: templates into windows, dialog units, the modal loop, the dialog
// keyboard and the colours controls ask their dialog for.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include "tests/platform_win_dlg/dlg_util.h"

using namespace dlgtest;
using namespace qtest_support;

namespace {

// Loads template dialogs through Win32 calls and checks what a program would see: positions in
// dialog units, modal results, focus, colours and item text. The tests steer a dialog through
// Log().hook, which RecordingProc asks first; an answer other than kPass stands as the procedure's
// result. DialogBoxParamA blocks until the dialog ends, so actions on a modal dialog are queued
// with Soon from WM_INITDIALOG, while modeless dialogs get their keys and painting from
// PumpDialog. DlgFixture resets the log around each test, so no hook outlives the locals it
// captured.
class DialogTest : public DlgFixture {};

// Base units measured independently: the font's average letter width and its height.
void MeasureUnits(const char* face, int points, int* bx, int* by) {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  // A negative height asks for character height, not cell height. Adding 36 before dividing by 72
  // rounds to the nearest pixel: 8 points at 96 dpi is 768 + 36 = 804, and 804 / 72 gives 11.
  HFONT f = CreateFontA(-(points * dpi + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE s;
  // The string holds 52 letters, so adding 26 before dividing by 52 rounds the average: a width of
  // 340 gives 366 / 52 = 7.
  GetTextExtentPoint32A(dc, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52, &s);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  *bx = int((s.cx + 26) / 52);
  *by = int(tm.tmHeight);
  // The old font goes back first, because a font must not be deleted while a device context has it
  // selected.
  SelectObject(dc, old);
  DeleteObject(f);
  ReleaseDC(nullptr, dc);
}

// Four horizontal units make one base width, and the 2 rounds to nearest: 7 units at bx 6 are 44 /
// 4 = 11 pixels.
int X(int dlu, int bx) { return (dlu * bx + 2) / 4; }
// Eight vertical units make one base height, and the 4 rounds: 9 units at by 13 are 121 / 8 = 15
// pixels.
int Y(int dlu, int by) { return (dlu * by + 4) / 8; }

// The owner is visible and enabled from the start, which the modal and centring tests rely on. The
// caller destroys it.
HWND MakeOwner() {
  RegisterLoggingClass("DlgOwner");
  HWND owner = CreateWindowExA(0, "DlgOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                               nullptr, Module(), nullptr);
  return owner;
}

// Runs fn once the modal loop runs, after the dialog had time to show.
void Soon(std::function<void()> fn, int ms = 30) { QTimer::singleShot(ms, qApp, std::move(fn)); }

}  // namespace

TEST_F(DialogTest, ControlsSitWhereTheDialogUnitsSay) {
  int bx, by;
  MeasureUnits("MS Sans Serif", 8, &bx, &by);
  ASSERT_GT(bx, 0);
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, RecordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  // Four by eight units is exactly one base unit each way, so the mapped right and bottom read the
  // dialog's own base units back.
  RECT unit{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dlg, &unit));
  EXPECT_EQ(unit.right, bx);
  EXPECT_EQ(unit.bottom, by);

  // The template's 300 by 200 units describe the client area; the caption and frame come on top of
  // that.
  RECT client;
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, X(300, bx));
  EXPECT_EQ(client.bottom, Y(200, by));

  struct Place {
    int id, x, y, cx, cy;
  };
  // Positions and sizes in dialog units as the template has them; a change to the template's
  // layout has to be repeated here.
  const Place places[] = {{IDC_LABEL, 7, 9, 40, 8},     {IDC_EDIT, 50, 7, 100, 14},   {IDC_CHECK, 160, 9, 60, 10},
                          {IDC_LIST, 7, 30, 80, 60},    {IDC_SLIDER, 95, 50, 100, 12}, {IDC_RADIO2, 205, 42, 40, 10},
                          {IDC_POSTER, 95, 90, 60, 40}, {IDC_MULTI, 200, 90, 90, 30}, {IDOK, 180, 178, 50, 14}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.id);
    HWND ctl = GetDlgItem(dlg, p.id);
    ASSERT_NE(ctl, nullptr);
    RECT r = ClientRectOf(dlg, ctl);
    EXPECT_EQ(r.left, X(p.x, bx));
    EXPECT_EQ(r.top, Y(p.y, by));
    // The far edge is mapped from the sum, not added up from two rounded parts. For IDC_RADIO2 at
    // by 13, Y(42) + Y(10) is 68 + 16 = 84, but Y(52) is 85.
    EXPECT_EQ(r.right, X(p.x + p.cx, bx));
    EXPECT_EQ(r.bottom, Y(p.y + p.cy, by));
  }
  // The closed combo box is as tall as its field; the template's height is the dropped list's.
  RECT combo = ClientRectOf(dlg, GetDlgItem(dlg, IDC_COMBO));
  EXPECT_EQ(combo.left, X(95, bx));
  EXPECT_LT(combo.bottom - combo.top, Y(80, by));
  EXPECT_EQ(GetDialogBaseUnits() == 0, false);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, ChildDialogUsesItsOwnFontInsideItsParent) {
  int bx, by;
  // Expected units come from the child's font, Arial 12, so units inherited from elsewhere would
  // show up as a mismatch.
  MeasureUnits("Arial", 12, &bx, &by);
  HWND owner = MakeOwner();
  HWND child = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CHILD), owner, RecordingProc, 0);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), owner);
  RECT r{0, 0, 4, 8};
  MapDialogRect(child, &r);
  EXPECT_EQ(r.right, bx);
  EXPECT_EQ(r.bottom, by);
  RECT label = ClientRectOf(child, GetDlgItem(child, IDC_LABEL));
  EXPECT_EQ(label.left, X(10, bx));
  EXPECT_EQ(label.top, Y(10, by));
  // Destroying the parent takes the child dialog with it, so the child needs no call of its own.
  DestroyWindow(owner);
}

TEST_F(DialogTest, KeysAndCloseBoxEndTheModalDialog) {
  // act gets the dialog's handle once the modal loop runs. result serves twice: as the value
  // DialogBoxParamA returns and as the id whose click must be logged.
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
    INT_PTR result;
  };
  const Case cases[] = {
      {"Enter", [](HWND) { KeyClick(GetFocus(), Qt::Key_Return); }, IDOK},
      {"Escape", [](HWND) { KeyClick(GetFocus(), Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](HWND dlg) { CloseBox(dlg); }, IDCANCEL},
      {"Enter on the focused Cancel button",
       [](HWND dlg) {
         // A push button becomes the default while it has the focus, so Enter presses Cancel here
         // instead of OK.
         SetFocus(GetDlgItem(dlg, IDCANCEL));
         KeyClick(GetFocus(), Qt::Key_Return);
       },
       IDCANCEL},
      {"Enter after DM_SETDEFID",
       [](HWND dlg) {
         // The focus stays on the edit control; only the default id changes, and Enter follows
         // that id.
         SendMessageA(dlg, DM_SETDEFID, IDCANCEL, 0);
         KeyClick(GetFocus(), Qt::Key_Return);
       },
       IDCANCEL},
  };
  HWND owner = MakeOwner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh log per case keeps the click count at the end to this case alone and drops the
    // previous hook, whose references point into an iteration that is over.
    Log() = DlgLog();
    // Both flags start at the opposite of what is expected, so the case fails if the queued action
    // never runs.
    BOOL ownerEnabledMeanwhile = TRUE;
    BOOL visibleMeanwhile = FALSE;
    Log().hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
      if (m == WM_INITDIALOG) {
        // WM_INITDIALOG comes before the dialog shows and its loop starts, so the action waits. h
        // is copied because the hook's parameters are gone by then; the references stay valid
        // because DialogBoxParamA is still blocking this iteration.
        Soon([&, h] {
          ownerEnabledMeanwhile = IsWindowEnabled(owner);
          visibleMeanwhile = IsWindowVisible(h);
          c.act(h);
        });
      }
      return kPass;
    };
    INT_PTR r = DialogBoxParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), owner, RecordingProc, 0);
    EXPECT_EQ(r, c.result);
    EXPECT_FALSE(ownerEnabledMeanwhile) << "the owner is disabled while the dialog is up";
    EXPECT_TRUE(visibleMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner)) << "and enabled again after";
    // Escape and the close box reach the procedure as WM_COMMAND with IDCANCEL and a high word of
    // 0, which equals BN_CLICKED. The count of 1 catches a press that is reported twice.
    EXPECT_EQ(Log().Count(int(c.result), BN_CLICKED), 1);
  }
  DestroyWindow(owner);
}

TEST_F(DialogTest, CentredDialogSitsOverItsOwner) {
  HWND owner = MakeOwner();
  RECT o, d{0, 0, 0, 0};
  GetWindowRect(owner, &o);
  Log().hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
    // The rectangle is read before EndDialog, since the window no longer exists once
    // DialogBoxParamA returns.
    if (m == WM_INITDIALOG) Soon([&d, h] {
      GetWindowRect(h, &d);
      EndDialog(h, IDOK);
    });
    return kPass;
  };
  DialogBoxParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), owner, RecordingProc, 0);
  // One pixel of slack covers the halving of odd sums, in the dialog manager as well as here.
  EXPECT_NEAR((d.left + d.right) / 2, (o.left + o.right) / 2, 1) << "DS_CENTER";
  EXPECT_NEAR((d.top + d.bottom) / 2, (o.top + o.bottom) / 2, 1);
  DestroyWindow(owner);
}

TEST_F(DialogTest, EndDialogDuringInitReturnsAtOnce) {
  HWND seen = nullptr;
  Log().hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
    if (m == WM_INITDIALOG) {
      seen = h;
      // No modal loop runs yet at this point, so the 42 has to be remembered and returned without
      // one ever waiting for input.
      EndDialog(h, 42);
      return TRUE;
    }
    return kPass;
  };
  INT_PTR r = DialogBoxParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), nullptr, RecordingProc, 0);
  EXPECT_EQ(r, 42);
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen)) << "the dialog is gone";
  // RecordingProc logs a message before it asks the hook, so the hook's answers cannot hide a
  // WM_SHOWWINDOW from this check.
  EXPECT_FALSE(Log().Heard(WM_SHOWWINDOW)) << "and was never shown";
}

TEST_F(DialogTest, InitialFocusFollowsTheInitDialogAnswer) {
  // Without a hook RecordingProc answers WM_INITDIALOG with TRUE, which leaves the choice of focus
  // to the dialog manager.
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), nullptr, RecordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_EDIT)) << "TRUE from WM_INITDIALOG focuses the first tab stop";
  DestroyWindow(dlg);

  Log().hook = [](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
    if (m == WM_INITDIALOG) {
      SetFocus(GetDlgItem(h, IDCANCEL));
      // FALSE is not kPass, so it reaches the dialog manager instead of RecordingProc's default
      // TRUE.
      return FALSE;
    }
    return kPass;
  };
  dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), nullptr, RecordingProc, 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL)) << "FALSE keeps the focus the procedure chose";
  DestroyWindow(dlg);
}

TEST_F(DialogTest, TabAndArrowsMoveTheFocus) {
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, RecordingProc, 0);
  ShowWindow(dlg, SW_SHOW);
  // A modeless dialog has no loop of its own. Tab and the arrows work only because PumpDialog
  // hands messages to IsDialogMessageA, so a pump follows the keys before the focus is checked.
  PumpDialog(dlg);
  auto item = [dlg](int id) { return GetDlgItem(dlg, id); };
  EXPECT_EQ(GetFocus(), item(IDC_EDIT));
  KeyClick(GetFocus(), Qt::Key_Tab);
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), item(IDC_CHECK));
  KeyClick(GetFocus(), Qt::Key_Tab);
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), item(IDC_LIST));
  // Shift goes down first, as a real keyboard sends it.
  KeyPress(GetFocus(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
  // Qt reports Tab with Shift held as Key_Backtab, not Key_Tab.
  KeyClick(GetFocus(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  KeyRelease(GetFocus(), Qt::Key_Shift, QString(), Qt::NoModifier);
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), item(IDC_CHECK));
  // The last argument is the direction, FALSE for next and TRUE for previous. The call only looks
  // the control up; the focus does not move.
  EXPECT_EQ(GetNextDlgTabItem(dlg, item(IDCANCEL), FALSE), item(IDC_EDIT)) << "the order wraps around";
  EXPECT_EQ(GetNextDlgTabItem(dlg, item(IDC_EDIT), TRUE), item(IDCANCEL));

  // Arrows walk the radio group and check the automatic button they reach.
  CheckRadioButton(dlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
  SetFocus(item(IDC_RADIO1));
  KeyClick(GetFocus(), Qt::Key_Down);
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), item(IDC_RADIO2));
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO1), UINT(BST_UNCHECKED));
  // Reaching the button with an arrow also notifies the dialog as a mouse click would, and just
  // once.
  EXPECT_EQ(Log().Count(IDC_RADIO2, BN_CLICKED), 1);
  // Two steps from the second button: the first lands on IDC_RADIO1, the second has to go round to
  // IDC_RADIO3 and not leave the group.
  KeyClick(GetFocus(), Qt::Key_Up);
  KeyClick(GetFocus(), Qt::Key_Up);
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), item(IDC_RADIO3)) << "up from the first wraps within the group";
  DestroyWindow(dlg);
}

TEST_F(DialogTest, MessageFilterSeesTheModalLoopFirst) {
  // The filter is a lambda without captures, so it can only count in a static. The reset below
  // keeps a repeated run in the same process from starting at the old count.
  static int filtered = 0;
  filtered = 0;
  WinSetMessageFilter([](MSG* m, int code) -> BOOL {
    if (code == MSGF_DIALOGBOX && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) {
      ++filtered;
      return TRUE;  // consumed: the dialog never sees Escape
    }
    return FALSE;
  });
  Log().hook = [](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
    if (m == WM_INITDIALOG)
      Soon([h] {
        KeyClick(GetFocus(), Qt::Key_Escape);
        // Enter follows a further 30 ms after Escape. Had Escape got through, the dialog would
        // have ended with IDCANCEL, so a result of IDOK shows it was swallowed.
        Soon([h] { KeyClick(GetFocus(), Qt::Key_Return); });
      });
    return kPass;
  };
  INT_PTR r = DialogBoxParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), nullptr, RecordingProc, 0);
  // The filter comes off before the checks, so dialogs of later tests get their Escape again.
  WinSetMessageFilter(nullptr);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(filtered, 1);
}

TEST_F(DialogTest, CtlColorAnswersPaintTheDialogAndItsControls) {
  const COLORREF grayBlue = RGB(144, 152, 160);
  HBRUSH back = CreateSolidBrush(grayBlue);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  // For the colour messages wParam is the control's device context. Text and background colours
  // are set on it, and the returned brush fills the area behind.
  Log().hook = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
    HDC dc = reinterpret_cast<HDC>(w);
    switch (m) {
      case WM_CTLCOLORDLG:
      case WM_CTLCOLORBTN:
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, grayBlue);
        return INT_PTR(back);
      case WM_CTLCOLORSTATIC:
        SetTextColor(dc, RGB(255, 0, 0));
        SetBkColor(dc, grayBlue);
        return INT_PTR(back);
      case WM_CTLCOLOREDIT:
        SetTextColor(dc, RGB(0, 0, 255));
        return INT_PTR(white);
      default:
        return kPass;
    }
  };
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, RecordingProc, 0);
  // The wide strokes of the letter M leave pixels of nearly pure text colour for the search below.
  SetDlgItemTextA(dlg, IDC_EDIT, "MMMMMM");
  ShowWindow(dlg, SW_SHOW);
  PumpDialog(dlg, 150);
  QImage img = Grab(dlg);
  SavePng(img, "ctlcolor");
  ASSERT_FALSE(img.isNull());

  EXPECT_EQ(PixelAt(img, 3, 3), grayBlue) << "the dialog's background";
  RECT label = ClientRectOf(dlg, GetDlgItem(dlg, IDC_LABEL));
  // Three pixels in from the lower right corner, where the label's text does not reach.
  EXPECT_EQ(PixelAt(img, label.right - 3, label.bottom - 3), grayBlue) << "behind the static";
  bool red = false;
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.right; ++x) {
      COLORREF c = PixelAt(img, x, y);
      // The limits allow for smoothed edges: red mixed half and half with the background is about
      // (200, 76, 80) and passes, while the background itself, (144, 152, 160), fails on all
      // three.
      if (GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100) red = true;
    }
  EXPECT_TRUE(red) << "the static's text takes the answer's text colour";

  RECT check = ClientRectOf(dlg, GetDlgItem(dlg, IDC_CHECK));
  EXPECT_EQ(PixelAt(img, check.right - 2, check.top + 2), grayBlue) << "behind the check box";

  RECT edit = ClientRectOf(dlg, GetDlgItem(dlg, IDC_EDIT));
  EXPECT_EQ(PixelAt(img, edit.right - 6, (edit.top + edit.bottom) / 2), RGB(255, 255, 255)) << "inside the edit";
  bool blue = false;
  for (int y = edit.top; y < edit.bottom; ++y)
    for (int x = edit.left; x < edit.right; ++x) {
      COLORREF c = PixelAt(img, x, y);
      // White has red and green at 255 and fails, so only pixels mostly covered by blue text
      // count.
      if (GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100) blue = true;
    }
  EXPECT_TRUE(blue) << "the edit's text takes the answer's text colour";
  // The dialog goes before the brushes it paints with. A brush returned from a colour message
  // still belongs to the program, so the test deletes both.
  DestroyWindow(dlg);
  DeleteObject(back);
  DeleteObject(white);
}

TEST_F(DialogTest, DlgItemIntegers) {
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_OKCANCEL), nullptr, RecordingProc, 0);
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  };
  // The limits on both sides: 4294967295 is the largest unsigned value and one more fails;
  // 2147483648 is one too many for signed, while -2147483648 fits and comes back as 0x80000000.
  // Spaces around a number are accepted, trailing letters are not, and a failure returns 0.
  const Case cases[] = {{"42", FALSE, TRUE, 42},         {" -7 ", TRUE, TRUE, UINT(-7)},
                        {"-7", FALSE, FALSE, 0},         {"12a", TRUE, FALSE, 0},
                        {"", TRUE, FALSE, 0},            {"4294967295", FALSE, TRUE, 4294967295u},
                        {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0},
                        {"-2147483648", TRUE, TRUE, 0x80000000u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemTextA(dlg, IDC_EDIT, c.text);
    // -1 is neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the check.
    BOOL ok = -1;
    EXPECT_EQ(GetDlgItemInt(dlg, IDC_EDIT, &ok, c.isSigned), c.value);
    EXPECT_EQ(ok, c.ok);
  }
  // UINT(-5) is 4294967291; the same bits print as either text depending on the signed flag alone.
  SetDlgItemInt(dlg, IDC_EDIT, UINT(-5), TRUE);
  char buf[16];
  GetDlgItemTextA(dlg, IDC_EDIT, buf, sizeof buf);
  EXPECT_STREQ(buf, "-5");
  SetDlgItemInt(dlg, IDC_EDIT, UINT(-5), FALSE);
  GetDlgItemTextA(dlg, IDC_EDIT, buf, sizeof buf);
  EXPECT_STREQ(buf, "4294967291");
  EXPECT_EQ(SendDlgItemMessageA(dlg, 4242, WM_GETTEXTLENGTH, 0, 0), 0) << "no such control";
  DestroyWindow(dlg);
}

TEST_F(DialogTest, ActiveXControlsComeFromTheirFactoryWithTheirSettings) {
  static int calls = 0;
  // The factory is a plain function pointer and cannot capture, so what it sees goes into statics.
  static WinControlCreate seen;
  static std::vector<WinOcxProp> props;
  calls = 0;
  props.clear();
  WinRegisterControlClass("{4dbfb8ca-9ef9-11d0-8bc4-00aa00b42b7c}", [](const WinControlCreate* c) -> HWND {
    ++calls;
    seen = *c;
    // The properties are copied during the call, because the array behind c->props belongs to the
    // caller. The checks below read this copy and never seen.props.
    props.assign(c->props, c->props + c->propCount);
    // A child window takes its id through the menu argument; without it GetDlgItemTextA could not
    // find the control by IDC_POSTER.
    return CreateWindowExA(0, "Static", "made", WS_CHILD | WS_VISIBLE, c->rect.left, c->rect.top,
                           c->rect.right - c->rect.left, c->rect.bottom - c->rect.top, c->parent,
                           reinterpret_cast<HMENU>(INT_PTR(c->id)), c->inst, nullptr);
  });
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, RecordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen.parent, dlg);
  EXPECT_EQ(seen.id, IDC_POSTER);
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0].type, WIN_OCX_PICTURE);
  // The template's 95, 90, 60, 40 written as edges: 95 + 60 = 155 and 90 + 40 = 130.
  RECT want{95, 90, 155, 130};
  MapDialogRect(dlg, &want);
  EXPECT_EQ(seen.rect.left, want.left);
  EXPECT_EQ(seen.rect.bottom, want.bottom);
  char text[16];
  GetDlgItemTextA(dlg, IDC_POSTER, text, sizeof text);
  EXPECT_STREQ(text, "made");
  DestroyWindow(dlg);

  // A null factory withdraws the registration. The CLSID is in capitals this time, so the count
  // staying at 1 also shows that case does not matter in the lookup.
  WinRegisterControlClass("{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}", nullptr);
  dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, RecordingProc, 0);
  HWND placeholder = GetDlgItem(dlg, IDC_POSTER);
  ASSERT_NE(placeholder, nullptr) << "a CLSID without a factory still gets a window";
  char cls[64];
  GetClassNameA(placeholder, cls, sizeof cls);
  // The factory made a Static, so another class name shows the window came from elsewhere.
  EXPECT_STRNE(cls, "Static");
  EXPECT_EQ(calls, 1);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, TemplateStaticsShowTheirBitmapAndIcon) {
  HWND dlg = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, RecordingProc, 0);
  HWND pic = GetDlgItem(dlg, IDC_PICTURE);
  EXPECT_NE(SendMessageA(pic, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  // The size is compared in pixels, not dialog units, as it comes from the bitmap and not from the
  // template.
  RECT r = ClientRectOf(dlg, pic);
  EXPECT_EQ(r.right - r.left, 12) << "a bitmap static takes its bitmap's size";
  EXPECT_EQ(r.bottom - r.top, 8);
  EXPECT_NE(SendMessageA(GetDlgItem(dlg, IDC_APPICON), STM_GETICON, 0, 0), 0);
  DestroyWindow(dlg);
}
