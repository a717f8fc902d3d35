// CDialog on a template of the test script: how modal dialogs end (Enter, Escape, the close
// box, EndDialog from OnInitDialog), data exchange both ways, control colours, modeless dialogs.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform_mfc/mfc_test_res.h"
#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {
// The two backgrounds differ so that a pixel of the screenshot shows which of the brushes below
// painted it.
const COLORREF kDialogBack = RGB(144, 152, 160);
const COLORREF kEditBack = RGB(255, 255, 255);

// Dialog whose members double as the test's settings and its record. A test sets fields before
// DoModal or Create, acts on the live window from onShown, and reads the members and counters
// afterwards, since they outlive the window.
class CTestDlg : public CDialog {
 public:
  CTestDlg() : CDialog(IDD_TEST) {}

  CString m_strName = "Doe";
  int m_nCount = 7;
  double m_dAmount = 2.5;
  int m_bCheck = 1;
  // Zero-based index within the radio group, not a control id: 1 stands for IDC_RADIO2.
  int m_nRadio = 1;
  CButton m_btnAction;
  int initResult = 0;  // when not 0, OnInitDialog ends the dialog with it
  bool colors = false;
  int actionClicks = 0;
  int nameChanges = 0;
  std::function<void(CTestDlg*)> onShown;  // runs from the dialog's loop once it shows

  // The brushes are members because OnCtlColor hands out their handles and the painting happens
  // after it has returned; a local brush would be gone by then.
  CBrush m_brBack{kDialogBack};
  CBrush m_brEdit{kEditBack};

 protected:
  // One routine serves both directions, with pDX telling which. The order counts: a failing line
  // leaves the function by an exception, so the members listed after it keep their old values.
  // AFailedValidationKeepsTheDialogOpen depends on name coming before count.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_ACTION, m_btnAction);
    DDX_Text(pDX, IDC_NAME, m_strName);
    // Has to come right after the DDX_Text of the same field, because a failed check puts the
    // focus on the control that was exchanged last.
    DDV_MaxChars(pDX, m_strName, 20);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDX_Text(pDX, IDC_AMOUNT, m_dAmount);
    DDX_Check(pDX, IDC_CHECK, m_bCheck);
    DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
  }
  // The base call comes first, as it runs DoDataExchange to bind the button and fill the controls.
  // A non-zero initResult then ends the dialog before it gets to onShown.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (initResult) {
      EndDialog(initResult);
      return TRUE;
    }
    // DoModal enters its loop only after this function returns, so the callback is put off by a
    // timer. It then runs inside the loop, where keys, clicks and EndDialog act as they do for a
    // user.
    if (onShown) QTimer::singleShot(30, [this] { onShown(this); });
    return TRUE;
  }
  // With colors off the library's default answer stands, so the other tests see an ordinary
  // dialog. With it on, edits get the white brush and everything else the grey one.
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (!colors) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetTextColor(RGB(0, 0, 0));
    if (nCtlColor == CTLCOLOR_EDIT) {
      // The text background colour has to match the returned brush, or the text would sit on
      // blocks of another colour.
      pDC->SetBkColor(kEditBack);
      return m_brEdit;
    }
    pDC->SetBkColor(kDialogBack);
    return m_brBack;  // dialog, buttons, statics
  }
  afx_msg void OnAction() { ++actionClicks; }
  afx_msg void OnNameChange() { ++nameChanges; }
  DECLARE_MESSAGE_MAP()
};

// Answers the message boxes that come up (as the escape key would) and keeps their texts.
class BoxAnswerer {
 public:
  // Polls every 20 ms. A message box runs its own event loop and blocks the code that opened it,
  // so only something driven by events, such as this timer, can close it.
  BoxAnswerer() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible()) {
          // The text is stored before the box is rejected, so texts lists the boxes in the order
          // they were answered.
          texts.push_back(box->text().toStdString());
          box->reject();
        }
      }
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  // The timer's lambda captures this. As a member the timer goes away together with the object,
  // which also ends the connection.
  QTimer timer_;
};

class CDialogTest : public QtFixture {
 protected:
  // Looks a control up by its resource id; it works only while the dialog's window exists.
  static HWND Item(CDialog* dlg, int id) { return ::GetDlgItem(dlg->m_hWnd, id); }
};
}  // namespace

// Connects the handlers above to their notifications; without an entry here a handler is never
// called and its counter stays 0.
BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDC_ACTION, OnAction)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

TEST_F(CDialogTest, EnterEndsWithOkAndReadsTheControls) {
  CTestDlg dlg;
  dlg.onShown = [](CTestDlg* d) {
    HWND name = Item(d, IDC_NAME);
    EXPECT_EQ(::GetFocus(), name);  // the first tab stop
    char text[64] = "";
    ::GetWindowTextA(name, text, sizeof text);
    EXPECT_STREQ(text, "Doe");  // DDX_Text put the member in
    ::GetWindowTextA(Item(d, IDC_AMOUNT), text, sizeof text);
    EXPECT_STREQ(text, "2.5");
    // m_nRadio starts as 1, which selects the second button of the group.
    EXPECT_EQ(::SendMessageA(Item(d, IDC_RADIO2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(d->nameChanges, 0);  // setting the text from the member runs no handler
    ::SetWindowTextA(name, "Roe");
    ::SetWindowTextA(Item(d, IDC_COUNT), " 42 ");
    ::SetWindowTextA(Item(d, IDC_AMOUNT), "-0.125");
    ::SendMessageA(Item(d, IDC_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageA(Item(d, IDC_RADIO3), BM_CLICK, 0, 0);
    // Enter is sent to the edit and not to the OK button, so the test covers the dialog's handling
    // of its default button.
    KeyClick(name, Qt::Key_Return);
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_btnAction.m_hWnd, nullptr);  // the bound control let go of its window
  EXPECT_EQ(dlg.m_strName, "Roe");
  // The edit held \" 42 \" with a blank on each side; the conversion to a number skips them.
  EXPECT_EQ(dlg.m_nCount, 42);
  EXPECT_DOUBLE_EQ(dlg.m_dAmount, -0.125);
  EXPECT_EQ(dlg.m_bCheck, 0);
  // IDC_RADIO3 was clicked, the third button, hence index 2.
  EXPECT_EQ(dlg.m_nRadio, 2);
  EXPECT_EQ(dlg.nameChanges, 1);  // the user's change did
}

TEST_F(CDialogTest, EscapeAndTheCloseBoxCancel) {
  // Way 0 presses Escape in the name field, way 1 uses the close box. Both must end in IDCANCEL,
  // and the streamed way tells which of them failed.
  for (int way = 0; way < 2; ++way) {
    CTestDlg dlg;
    dlg.onShown = [way](CTestDlg* d) {
      ::SetWindowTextA(Item(d, IDC_NAME), "Changed");
      if (way == 0) KeyClick(Item(d, IDC_NAME), Qt::Key_Escape);
      else CloseBox(d->m_hWnd);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << way;
    EXPECT_EQ(dlg.m_strName, "Doe") << way;  // cancelling reads nothing back
  }
}

TEST_F(CDialogTest, EndDialogInOnInitDialogIsWhatDoModalReturns) {
  // Zero can't be tested this way, because CTestDlg takes an initResult of 0 as \"do not end the
  // dialog\".
  for (int result : {-1, IDOK, 1234}) {
    CTestDlg dlg;
    dlg.initResult = result;
    EXPECT_EQ(dlg.DoModal(), result);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
  }
}

TEST_F(CDialogTest, AFailedValidationKeepsTheDialogOpen) {
  // Must be alive before DoModal: the SendMessageA calls below don't return until the validation's
  // message box has been closed.
  BoxAnswerer boxes;
  CTestDlg dlg;
  // Counts how far the callback came, so that a callback that never ran or stopped early can't
  // pass unnoticed.
  int step = 0;
  dlg.onShown = [&step](CTestDlg* d) {
    ::SetWindowTextA(Item(d, IDC_COUNT), "twelve");
    ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(d, IDOK));
    // still open, the failing field has the focus
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    // The count \"twelve\" is no integer, so the first OK fails at DDX_Text for IDC_COUNT.
    EXPECT_EQ(::GetFocus(), Item(d, IDC_COUNT));
    step = 1;
    ::SetWindowTextA(Item(d, IDC_COUNT), "12");
    ::SetWindowTextA(Item(d, IDC_NAME), "a name that is far too long");
    ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(d, IDOK));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    step = 2;
    // Ends the dialog without another data exchange, so the members still hold what the second
    // failed OK left in them.
    d->EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(step, 2);
  // as in the library: members before the failing one were read, the rest kept
  EXPECT_EQ(dlg.m_strName, "a name that is far too long");
  // In the second attempt the 27 characters of the name were read into m_strName before the limit
  // of 20 stopped the exchange. The valid \"12\" in the count field was therefore never reached.
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Please enter an integer.", "Enter no more than 20 characters."}));
}

TEST_F(CDialogTest, ButtonsClickThroughTheMessageMap) {
  CTestDlg dlg;
  dlg.onShown = [](CTestDlg* d) {
    HWND action = Item(d, IDC_ACTION);
    RECT rc;
    ::GetClientRect(action, &rc);
    // Client coordinates start at 0, so half of right and bottom is the middle of the button.
    MouseClick(action, POINT{rc.right / 2, rc.bottom / 2});
    // Gives the click up to 2000 ms to reach OnAction before the dialog is ended.
    PumpUntil([d] { return d->actionClicks > 0; }, 2000);
    // A result of 101, which neither OK nor Cancel would give, shows that the value came from this
    // call.
    d->EndDialog(IDOK + 100);
  };
  EXPECT_EQ(dlg.DoModal(), IDOK + 100);
  EXPECT_EQ(dlg.actionClicks, 1);
}

TEST_F(CDialogTest, OnCtlColorPaintsTheDialogStaticsAndButtons) {
  CTestDlg dlg;
  dlg.colors = true;
  // The picture and the rectangles live outside the callback because the controls are destroyed by
  // the time DoModal returns.
  QImage shot;
  RECT label{}, check{}, name{};
  dlg.onShown = [&](CTestDlg* d) {
    // Lets the dialog finish painting before it is grabbed.
    PumpFor(100);
    shot = Grab(d->m_hWnd);
    // GetWindowRect answers in screen coordinates, while the picture starts at the dialog's client
    // corner. The rectangle is converted as two points, its top left and its bottom right.
    auto inDialog = [d](int id) {
      RECT r;
      ::GetWindowRect(Item(d, id), &r);
      ::MapWindowPoints(nullptr, d->m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
      return r;
    };
    label = inDialog(IDC_LABEL);
    check = inDialog(IDC_CHECK);
    name = inDialog(IDC_NAME);
    SavePng(shot, "ctlcolor.png");
    d->EndDialog(IDOK);
  };
  dlg.DoModal();
  // Stops here if the callback never took a picture; the pixel checks below would have nothing to
  // read.
  ASSERT_FALSE(shot.isNull());
  // the dialog's own background, between the controls
  EXPECT_EQ(PixelAt(shot, 3, 3), kDialogBack);
  // the static's and the check box's background, right of their short texts
  EXPECT_EQ(PixelAt(shot, label.right - 3, (label.top + label.bottom) / 2), kDialogBack);
  // Three pixels inside the right edge at half height, where neither the box nor its text reaches.
  EXPECT_EQ(PixelAt(shot, check.right - 3, (check.top + check.bottom) / 2), kDialogBack);
  // the edit's field
  EXPECT_EQ(PixelAt(shot, name.right - 6, (name.top + name.bottom) / 2), kEditBack);
}

TEST_F(CDialogTest, ModelessDialogsLiveUntilDestroyed) {
  CTestDlg dlg;
  // Create runs OnInitDialog and returns at once, without a modal loop, so this test works on the
  // window directly and needs no onShown.
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  ASSERT_NE(dlg.m_hWnd, nullptr);
  // The permanent map lists only wrappers attached to their window, so getting &dlg back shows
  // that no temporary wrapper stands in for it.
  EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
  char text[32] = "";
  ::GetWindowTextA(Item(&dlg, IDC_NAME), text, sizeof text);
  EXPECT_STREQ(text, "Doe");
  ::SetWindowTextA(Item(&dlg, IDC_NAME), "Moe");
  // TRUE copies from the controls to the members, and FALSE further down copies the other way.
  EXPECT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_strName, "Moe");
  dlg.m_nCount = -3;
  EXPECT_TRUE(dlg.UpdateData(FALSE));
  ::GetWindowTextA(Item(&dlg, IDC_COUNT), text, sizeof text);
  EXPECT_STREQ(text, "-3");
  // There is no EndDialog here: a modeless dialog is closed by destroying its window, which also
  // clears m_hWnd.
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}
