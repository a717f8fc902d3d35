// The planner's message, question and confirmation dialogs: how each is left and what it
// returns, the effects of opening and closing, its texts, its colours and its template.
#include <afxwin.h>

#include <set>

#include "planner/dialogs/AskDilg.h"
#include "planner/dialogs/CnfmDilg.h"
#include "planner/dialogs/MsgDilg.h"
#include "planner/dialogs/dilg_colors.h"
#include "tests/planner_dialogs/dilg_fixture.h"
#include "planner/res/resource.h"

using namespace dilgtest;

namespace {

// Shows the message, question and confirmation dialogs one at a time and checks how they behave,
// look and are laid out. The behaviour tests hand a table of Case rows to Run(), which opens a new
// dialog for each row, leaves it by Leave() and compares the result and the effects. The drawing
// tests grab the open window as an image and read pixels from it through InkRows(), Bands() and
// Sample(). The last test reads the dialog templates directly and opens no window.
const char kHang[] = "Hang on a sec...";
const char kJust[] = "Just checking";

// The click values go by button identifier, not by caption: kClickOk presses Yes in the question
// and Sure in the confirmation.
enum Way { kEnter, kEscape, kCloseBox, kClickOk, kClickCancel, kClickNo };
const char* Name(Way w) {
  switch (w) {
    case kEnter: return "Enter";
    case kEscape: return "Escape";
    case kCloseBox: return "close box";
    case kClickOk: return "first button";
    case kClickCancel: return "cancel button";
    case kClickNo: return "No";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Keys go to the control with the focus, as a user's would, or to the dialog when none has it.
// Clicks land at 10, 5 inside the button, so the way must fit a button the dialog has; only the
// question is left by No.
void Leave(HWND dlg, Way way) {
  switch (way) {
    case kEnter: KeyClick(::GetFocus() ? ::GetFocus() : dlg, Qt::Key_Return); break;
    case kEscape: KeyClick(::GetFocus() ? ::GetFocus() : dlg, Qt::Key_Escape); break;
    case kCloseBox: CloseBox(dlg); break;
    case kClickOk: MouseClick(::GetDlgItem(dlg, IDOK), POINT{10, 5}); break;
    case kClickCancel: MouseClick(::GetDlgItem(dlg, IDCANCEL), POINT{10, 5}); break;
    case kClickNo: MouseClick(::GetDlgItem(dlg, IDNO), POINT{10, 5}); break;
  }
}

struct Case {
  Way way;
  int result;
  // Whether effect 10 has been played by the time DoModal returns.
  bool closingEffect;
};

class MessageDialogs : public DilgTest {
 protected:
  // Shows the dialog, checks the opening effect and the text, leaves it the given way.
  template <class D>
  void Run(const char* caption, int textId, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(c.way));
      // Slots stay loaded between rows, so without this the effects of one row would count for the
      // next.
      Forget(10);
      Forget(11);
      // A new object for each row, so no state carries over. D needs a default constructor,
      // SetText and DoModal.
      D dlg;
      dlg.SetText("Try selecting someone to edit first");
      bool sawOpen = false, quietUntilClosed = false;
      std::string shown;
      WhenShown act(caption, [&](HWND h) {
        // All of this is read before Leave, which may destroy the window. Effect 10 must still be
        // silent here, so that hearing it later ties it to the closing.
        sawOpen = Played(11);
        quietUntilClosed = !Played(10);
        shown = Text(Item(h, textId));
        Leave(h, c.way);
      });
      EXPECT_EQ(dlg.DoModal(), c.result);
      // Without this check a dialog that never opened could pass for one that was left, as MFC's
      // DoModal also returns -1 when it cannot create the window.
      EXPECT_TRUE(act.ran);
      EXPECT_TRUE(sawOpen) << "effect 11 when it opens";
      EXPECT_TRUE(quietUntilClosed);
      EXPECT_EQ(shown, "Try selecting someone to edit first");
      EXPECT_EQ(Played(10), c.closingEffect);
      // The window is gone and the object detached from it once DoModal has returned.
      EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
  }
};

TEST_F(MessageDialogs, MessageAlwaysPlaysTheClosingEffect) {
  Run<MsgDilg>(kHang, IDC_MSG_TEXT,
               {{kEscape, IDCANCEL, true}, {kCloseBox, IDCANCEL, true}, {kEnter, IDOK, true}, {kClickOk, IDOK, true}});
}

TEST_F(MessageDialogs, QuestionSoundsOnlyOnNo) {
  Run<AskDilg>(kHang, IDC_MSG_TEXT,
               {{kCloseBox, IDCANCEL, false},
                {kEscape, IDCANCEL, false},
                {kClickCancel, IDCANCEL, false},
                {kEnter, IDOK, false},
                {kClickOk, IDOK, false},
                {kClickNo, IDNO, true}});
}

TEST_F(MessageDialogs, ConfirmationGivesMinusOneForEveryWayButSure) {
  Run<CnfmDilg>(kJust, IDC_CNFM_TEXT,
                {{kClickCancel, -1, true},
                 {kEscape, -1, true},
                 {kCloseBox, -1, true},
                 {kClickOk, 1, true},
                 {kEnter, 1, true}});
}

// Rows of the image inside r that hold text (pixels much darker than the background).
std::vector<int> InkRows(const QImage& img, const RECT& r) {
  // A row is added at its first dark pixel and the rest of it is skipped, so the list is ascending
  // and without duplicates.
  std::vector<int> rows;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      QRgb p = img.pixel(x, y);
      // The gray-blue background RGB(144, 152, 160) has a gray value of 150, far above this limit,
      // so only ink gets below it.
      if (qGray(p) < 60) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}
// Counts runs of neighbouring rows, each run being one line of text. Rows 10, 11, 12, 20, 21 give
// 2, because 20 does not follow 12; an empty list gives 0.
int Bands(const std::vector<int>& rows) {
  int n = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (i == 0 || rows[i] != rows[i - 1] + 1) ++n;
  return n;
}

TEST_F(MessageDialogs, ALineBreakShowsOnTwoLinesInTheQuestion) {
  // The same sentence with and without a second line, so the count must follow the line break and
  // not merely be 2.
  for (const char* text : {"This will overwrite your current data!\nDo you wish to save it first?",
                           "This will overwrite your current data!"}) {
    SCOPED_TRACE(text);
    AskDilg dlg;
    dlg.SetText(text);
    int bands = 0;
    WhenShown act(kHang, [&](HWND h) {
      // Gives the dialog time to paint before its image is taken.
      PumpFor(100);
      QImage img = Grab(h);
      SavePng(img, "ask.png");
      bands = Bands(InkRows(img, RectIn(h, Item(h, IDC_MSG_TEXT))));
      ::EndDialog(h, IDCANCEL);
    });
    dlg.DoModal();
    ASSERT_TRUE(act.ran);
    EXPECT_EQ(bands, std::string(text).find('\n') != std::string::npos ? 2 : 1);
  }
}

// A pixel of the dialog's client area just outside a control, and one inside a static away
// from its text.
struct Samples {
  COLORREF besideButton = 0;
  COLORREF corner = 0;
  COLORREF inStatic = 0;
  COLORREF buttonBrush = 0;  // the colour of the brush it answers a button with
  COLORREF buttonText = 0;
};

// Needs the dialog open and visible, so it is called from inside a WhenShown act. Fields that
// cannot be read keep their 0, which is black and matches none of the backgrounds expected.
Samples Sample(HWND h, int staticId) {
  PumpFor(100);
  QImage img = Grab(h);
  Samples s;
  RECT ok = RectIn(h, ::GetDlgItem(h, IDOK));
  // Three pixels left of the OK button at half its height, which is the dialog's own background.
  s.besideButton = PixelAt(img, ok.left - 3, (ok.top + ok.bottom) / 2);
  s.corner = PixelAt(img, 2, 2);
  RECT st = RectIn(h, ::GetDlgItem(h, staticId));
  // One pixel in from the top left corner, where the centred text does not reach.
  s.inStatic = PixelAt(img, st.left + 1, st.top + 1);
  // What the dialog answers a button asking for its colours.
  HDC dc = ::CreateCompatibleDC(nullptr);
  // Sends what a button sends before it is drawn. The dialog answers with a brush and sets the
  // text colour in the device context, so both can be checked without relying on how the button
  // paints itself.
  HBRUSH brush = (HBRUSH)::SendMessageA(h, WM_CTLCOLORBTN, (WPARAM)dc, (LPARAM)::GetDlgItem(h, IDOK));
  LOGBRUSH lb{};
  if (brush && ::GetObjectA(brush, sizeof lb, &lb) == sizeof lb) s.buttonBrush = lb.lbColor;
  // The colour lives in the device context and has to be read before that is deleted.
  s.buttonText = ::GetTextColor(dc);
  ::DeleteDC(dc);
  return s;
}

TEST_F(MessageDialogs, MessageAndQuestionAreGrayBlueBehindTextsAndButtons) {
  const COLORREF grayBlue = RGB(144, 152, 160);
  // Takes the common base class, so one check serves both dialogs; DoModal is virtual and runs the
  // right one.
  auto check = [&](CDialog& dlg, const char* which) {
    SCOPED_TRACE(which);
    Samples s;
    WhenShown act(kHang, [&](HWND h) {
      s = Sample(h, IDC_MSG_TEXT);
      ::EndDialog(h, IDOK);
    });
    dlg.DoModal();
    ASSERT_TRUE(act.ran);
    EXPECT_EQ(s.corner, grayBlue);
    EXPECT_EQ(s.besideButton, grayBlue);
    EXPECT_EQ(s.inStatic, grayBlue);
    EXPECT_EQ(s.buttonBrush, grayBlue);
    EXPECT_EQ(s.buttonText, RGB(0, 0, 0));
  };
  MsgDilg msg;
  msg.SetText("That's not my kind of file!");
  check(msg, "message");
  AskDilg ask;
  ask.SetText("Do you wish to save it first?");
  check(ask, "question");
}

TEST_F(MessageDialogs, ConfirmationKeepsTheSystemColours) {
  CnfmDilg dlg;
  dlg.SetText("Should we really dump this loser?");
  Samples s;
  WhenShown act(kJust, [&](HWND h) {
    s = Sample(h, IDC_CNFM_TEXT);
    ::EndDialog(h, IDOK);
  });
  dlg.DoModal();
  ASSERT_TRUE(act.ran);
  // Asked from the system rather than written as a constant, so the test follows whatever colour
  // is set. The button's brush and text colour are sampled too but not compared here.
  const COLORREF face = ::GetSysColor(COLOR_3DFACE);
  EXPECT_EQ(s.corner, face);
  EXPECT_EQ(s.besideButton, face);
  EXPECT_EQ(s.inStatic, face);
}

TEST_F(MessageDialogs, TemplatesHoldTheirCaptionsSizesTextsAndPictures) {
  // The expected template of one dialog; cx and cy and the other sizes are in dialog units, not
  // pixels.
  struct T {
    int id;
    const char* caption;
    int cx, cy;
    std::vector<std::pair<int, std::string>> buttons;
    int textId, textCx, textCy;
    int pictureCx, pictureCy;
  };
  const T templates[] = {
      {IDD_MSG_DILG, kHang, 226, 106, {{IDOK, "OK"}}, IDC_MSG_TEXT, 154, 9, 66, 59},
      {IDD_ASK_DILG, kHang, 226, 122, {{IDOK, "&Yes"}, {IDCANCEL, "&Cancel"}, {IDNO, "&No"}}, IDC_MSG_TEXT, 175, 23, 66, 59},
      {IDD_CNFM_DILG, kJust, 186, 106, {{IDOK, "&Sure"}, {IDCANCEL, "&Nah"}}, IDC_CNFM_TEXT, 172, 11, 86, 60},
  };
  // Gathers the name of each dialog's picture. A set drops duplicates, so three entries at the end
  // mean three different pictures.
  std::set<std::string> pictures;
  for (const T& t : templates) {
    SCOPED_TRACE(t.id);
    const WinDialogTemplate* d = WinFindDialog(t.id);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, t.caption);
    EXPECT_EQ(d->cx, t.cx);
    EXPECT_EQ(d->cy, t.cy);
    // The mask picks out four styles that must all be present; other style bits are free to
    // differ.
    EXPECT_EQ(d->style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    for (const auto& [id, text] : t.buttons) {
      const WinDlgItemTemplate* b = WinFindDialogItem(d, id);
      ASSERT_NE(b, nullptr) << id;
      EXPECT_EQ(b->text, text);
      // The low four bits of a button's style are its type. Only IDOK may be the default button,
      // the one Enter presses.
      EXPECT_EQ((b->style & 0xF) == BS_DEFPUSHBUTTON, id == IDOK) << id;
    }
    const WinDlgItemTemplate* s = WinFindDialogItem(d, t.textId);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->className, "Static");
    EXPECT_EQ(s->style & SS_TYPEMASK, DWORD(SS_CENTER));
    EXPECT_EQ(s->cx, t.textCx);
    EXPECT_EQ(s->cy, t.textCy);
    const WinDlgItemTemplate* p = WinFindDialogItem(d, IDC_DILG_POSTER);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->className, "{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}");
    EXPECT_EQ(p->cx, t.pictureCx);
    EXPECT_EQ(p->cy, t.pictureCy);
    // Stops the test unless there is exactly one property, since the lines below use props[0].
    ASSERT_EQ(p->propCount, 1);
    EXPECT_EQ(p->props[0].dispid, 24);
    EXPECT_EQ(p->props[0].type, WIN_OCX_PICTURE);
    // The size is settled before the first two bytes are read; "BM" is how a Windows bitmap file
    // begins.
    ASSERT_GT(p->props[0].size, 54u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p->props[0].data), 2), "BM");
    pictures.insert(p->props[0].text);
  }
  EXPECT_EQ(pictures.size(), 3u) << "each dialog has a picture of its own";
}

}  // namespace
