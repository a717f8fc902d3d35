// Property sheets in wizard form, run modally offscreen: pages made when first shown and kept,
// the notifications in order and the pages' answers to them, the wizard buttons, the finish
// text and button presses, the dialog keys across page and sheet, ActiveX controls of a page's
// template, and sheets that cannot be shown.
#include <afxdlgs.h>
#include <afxocx.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform_mfc_sheet/fixture/ids.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// Must differ from the results the tests expect, so that a sheet ended by Run cannot pass for one
// that closed by itself.
constexpr int kStuck = 9999;
// Shared by the pages of a test, so it keeps the order of calls across pages; SetUp empties it.
std::vector<std::string> g_log;

// One string such as "a:init a:set" lets a single comparison check which notifications came and in
// what order.
std::string Joined() {
  std::string out;
  for (const std::string& s : g_log) out += (out.empty() ? "" : " ") + s;
  return out;
}

// Logs each notification as name:event and answers it from public fields, which a step may change
// while the sheet is up to steer the next move.
class TestPage : public CPropertyPage {
 public:
  TestPage(UINT id, const char* name) : CPropertyPage(id), m_name(name) {}

  std::string m_name;
  // Counted per window, not per visit: going back and forth leaves inits at 1, a second DoModal
  // makes it 2.
  int inits = 0, destroys = 0;
  // The page's answers.
  BOOL setActive = TRUE, kill = TRUE, finish = TRUE, query = TRUE;
  // 0 goes to the neighbouring page, -1 stays, and a template id goes to the page made from that
  // template.
  LRESULT next = 0, back = 0;
  DWORD buttons = 0;  // set on every activation when not 0
  // When set, it decides in place of finish, and it may act on the sheet from inside the
  // notification.
  std::function<BOOL(TestPage*)> onFinish;

  // Valid only while the page has a window: the cast is unchecked and relies on the sheet being
  // the page's direct parent.
  CPropertySheet* Sheet() { return static_cast<CPropertySheet*>(GetParent()); }

 protected:
  void Log(const char* what) { g_log.push_back(m_name + ":" + what); }
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    ++inits;
    Log("init");
    return TRUE;
  }
  // Logs before it answers, so a refusal is in the log too. The base class, reached only when the
  // page accepts, copies the members into the controls when a page is shown again.
  BOOL OnSetActive() override {
    Log("set");
    if (buttons) Sheet()->SetWizardButtons(buttons);
    return setActive && CPropertyPage::OnSetActive();
  }
  // With kill TRUE the base class reads the controls into the members; a value that fails its
  // check makes it return FALSE and the page stays, though "kill" is already logged.
  BOOL OnKillActive() override {
    Log("kill");
    return kill && CPropertyPage::OnKillActive();
  }
  LRESULT OnWizardNext() override {
    Log("next");
    return next;
  }
  LRESULT OnWizardBack() override {
    Log("back");
    return back;
  }
  // A zero answer keeps the sheet open; any other ends it with ID_WIZFINISH.
  BOOL OnWizardFinish() override {
    Log("finish");
    return onFinish ? onFinish(this) : finish;
  }
  // FALSE keeps the sheet open. After TRUE, OnReset is called on each page that has a window.
  BOOL OnQueryCancel() override {
    Log("query");
    return query;
  }
  void OnReset() override { Log("reset"); }
  afx_msg void OnDestroy() {
    ++destroys;
    CPropertyPage::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

// OnDestroy is reached through this map; without the entry destroys would stay 0.
BEGIN_MESSAGE_MAP(TestPage, CPropertyPage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// A page whose template holds ActiveX controls: a picture over its left half and a button.
class PicturePage : public TestPage {
 public:
  PicturePage() : TestPage(IDD_PAGE_PICTURE, "picture") {}
  CWnd m_picture, m_press;
  // Put into IDC_NAME when the page is made, and read back from it when the page is left.
  CString m_strName = "Ada";
  int presses = 0;

 protected:
  // Serves both directions. The first pass, at init, binds the two CWnd members to the controls of
  // the template, and later passes leave them bound; the name is copied each time, in the
  // direction pDX gives.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Control(pDX, IDC_PRESS, m_press);
    DDX_Text(pDX, IDC_NAME, m_strName);
  }
  void OnPress() { ++presses; }
  DECLARE_EVENTSINK_MAP()
};

// Event -600 of the control IDC_PRESS calls OnPress. VTS_NONE says the event carries no arguments,
// so the handler must take none.
BEGIN_EVENTSINK_MAP(PicturePage, TestPage)
  ON_EVENT(PicturePage, IDC_PRESS, -600, OnPress, VTS_NONE)
END_EVENTSINK_MAP()

class ChoicePage : public TestPage {
 public:
  ChoicePage() : TestPage(IDD_PAGE_CHOICE, "choice") {}
  // Counts from 0 within the radio group that starts at IDC_CHOICE_YES: 0 is Yes, 1 is No.
  int m_nChoice = 1;
  int m_nCount = 3;

 protected:
  // The range check has to come right after the DDX_Text of the same value, because a failure
  // sends the user back to the control exchanged last. It checks only when saving: 12 brings up a
  // message box and stops the exchange, so the page is not left.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Radio(pDX, IDC_CHOICE_YES, m_nChoice);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 1, 9);
  }
};

// Closes the message boxes that come up and keeps their texts.
class BoxCloser {
 public:
  // A message box runs its own loop inside the page change, and Run holds back its steps
  // meanwhile, so something else has to close the box. A timer still fires in that nested loop.
  BoxCloser() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // The mark keeps a box that is still around at a later tick from being recorded twice.
        if (box && box->isVisible() && !box->property("closed").toBool()) {
          box->setProperty("closed", true);
          texts.push_back(box->text().toStdString());
          box->accept();
        }
      }
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

// Runs a real modal sheet and drives it with a list of steps. Input given in one step takes effect
// only when the loop runs again, so its result is checked in the step after it.
class SheetTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    AfxEnableControlContainer();  // the pages hold ActiveX controls, as the planner's wizard does
    g_log.clear();
  }

  // Shows the sheet; the steps run from inside its loop one after another once it is up. A
  // sheet still open well after the last step is ended with kStuck and fails the test.
  int Run(CPropertySheet& sheet, std::vector<std::function<void()>> steps) {
    // The timer's lambda uses these locals by reference. That holds because DoModal returns before
    // they go away.
    size_t next = 0;
    // idle is the time in ms since the steps ran out, waited the time in ms spent on a window not
    // yet settled, settle the number of ticks still to skip after a message box.
    int idle = 0, waited = 0, settle = 0;
    QTimer timer;
    timer.setInterval(40);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      HWND h = sheet.GetSafeHwnd();
      if (!h || !::IsWindowVisible(h)) return;
      // a message box, and a little while after it, for its loop to hand back to the sheet's
      if (QApplication::activeModalWidget()) {
        // Set again at each tick that sees the box, so the three skipped ticks, about 120 ms,
        // count from the last of them.
        settle = 3;
        return;
      }
      if (settle > 0) {
        --settle;
        return;
      }
      // The step before is done only once the loop has handled all the input it gave.
      MSG pending;
      // PM_NOREMOVE only looks: the message has to stay in the queue for the sheet's own loop, or
      // the input would be lost.
      if (::PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE)) return;
      // before every step: the window may have moved since the last one
      if (!Settled(h) && (waited += 40) < 3000) return;
      waited = 0;
      if (next < steps.size()) {
        // Counted before it runs, so a step that closes the sheet is already included in the check
        // after DoModal.
        auto step = steps[next++];
        step();
        return;
      }
      // Grows only once the steps have run out: the 76th such tick makes it 3040 and ends the
      // sheet.
      idle += 40;
      if (idle > 3000) {
        ADD_FAILURE() << "the sheet is still open";
        ::EndDialog(h, kStuck);
      }
    });
    timer.start();
    // Blocks until the sheet is ended, which is why the steps have to come from a timer.
    int r = sheet.DoModal();
    // A sheet that closes early, or never shows, would skip the expectations in the remaining
    // steps without a word; this turns that into a failure.
    EXPECT_EQ(next, steps.size()) << "steps left when the sheet closed";
    return r;
  }

  // Qt has the window where the window system put it, so clicks land where they are aimed.
  static bool Settled(HWND h) {
    QWidget* w = WinWidget(h);
    POINT origin{0, 0};
    ::ClientToScreen(h, &origin);
    // A handle without a widget counts as unsettled, so the step waits for it like for a window
    // still moving.
    return w && w->isVisible() && w->mapToGlobal(QPoint(0, 0)) == QPoint(origin.x, origin.y);
  }
  static HWND Button(const CPropertySheet& s, int id) { return ::GetDlgItem(s.m_hWnd, id); }
  // IsWindowVisible takes the parents into account, so a page counts as shown only while its sheet
  // is visible.
  static bool Shown(HWND h) { return h && ::IsWindowVisible(h); }
  // A button that does not exist reads as disabled, as it reads as hidden in Shown.
  static bool Enabled(HWND h) { return h && ::IsWindowEnabled(h); }
  // DM_GETDEFID returns a flag in the high word beside the id, so only the low word can be
  // compared with an id.
  static int DefaultId(const CPropertySheet& s) { return LOWORD(::SendMessageA(s.m_hWnd, DM_GETDEFID, 0, 0)); }
  // Holds at most 127 characters; a longer text comes back cut. A window without text gives an
  // empty string.
  static std::string Text(HWND h) {
    char buf[128] = "";
    ::GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  // Clicks the middle of the button with mouse input, so unlike PressButton it needs a button that
  // is shown and enabled.
  static void Press(const CPropertySheet& s, int id) {
    HWND b = Button(s, id);
    RECT rc;
    ::GetClientRect(b, &rc);
    MouseClick(b, POINT{rc.right / 2, rc.bottom / 2});
  }
  // Asks the sheet by message, which gives a check of the active page that is independent of the
  // page objects.
  static HWND Current(const CPropertySheet& s) {
    return (HWND)::SendMessageA(s.m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
  }
};

}  // namespace

// Walks a, b, a, b, c and then cancels, so that b is entered once for the first time and once
// again.
TEST_F(SheetTest, PagesAreMadeWhenFirstShownAndKeptGoingBackAndForth) {
  TestPage a(IDD_PAGE_PLAIN, "a"), b(IDD_PAGE_PLAIN, "b"), c(IDD_PAGE_PLAIN, "c");
  CPropertySheet sheet("Wizard");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  sheet.SetWizardMode();
  HWND firstB = nullptr;
  int r = Run(sheet, {
                         [&] {
                           EXPECT_EQ(Text(sheet.m_hWnd), "Wizard");
                           EXPECT_TRUE(a.m_hWnd && Shown(a.m_hWnd));
                           // Adding a page only registers the object; its window waits for the
                           // first visit.
                           EXPECT_EQ(b.m_hWnd, nullptr);
                           EXPECT_EQ(c.m_hWnd, nullptr);
                           EXPECT_EQ(Current(sheet), a.m_hWnd);
                           // TestPage::Sheet depends on this parent.
                           EXPECT_EQ(::GetParent(a.m_hWnd), sheet.m_hWnd);
                           EXPECT_EQ(sheet.GetActiveIndex(), 0);
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           // A failed ASSERT leaves only this lambda; the later steps still run.
                           ASSERT_NE(b.m_hWnd, nullptr);
                           firstB = b.m_hWnd;
                           EXPECT_TRUE(Shown(b.m_hWnd));
                           EXPECT_FALSE(Shown(a.m_hWnd));
                           EXPECT_EQ(sheet.GetActivePage(), &b);
                           Press(sheet, ID_WIZBACK);
                         },
                         [&] {
                           EXPECT_TRUE(Shown(a.m_hWnd));
                           EXPECT_FALSE(Shown(b.m_hWnd));
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           EXPECT_EQ(b.m_hWnd, firstB);  // the same window again
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] { Press(sheet, IDCANCEL); },
                     });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(a.inits, 1);
  EXPECT_EQ(b.inits, 1);
  EXPECT_EQ(c.inits, 1);
  // The old page is asked and left before the new one is made. The second move to b has no init,
  // which shows that its window was kept. On Cancel only the page in front is queried, while all
  // three made pages are reset in the order they were added.
  EXPECT_EQ(Joined(),
            "a:init a:set "
            "a:next a:kill b:init b:set "
            "b:back b:kill a:set "
            "a:next a:kill b:set "
            "b:next b:kill c:init c:set "
            "c:query a:reset b:reset c:reset");
  // inits shows one window made per page, so three destroys account for all of them.
  EXPECT_EQ(a.destroys + b.destroys + c.destroys, 3);
  // Every window went with the sheet.
  EXPECT_EQ(a.m_hWnd, nullptr);
  EXPECT_EQ(c.m_hWnd, nullptr);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(SheetTest, TheButtonsFollowTheFlags) {
  TestPage a(IDD_PAGE_PLAIN, "a");
  CPropertySheet sheet("Buttons");
  sheet.AddPage(&a);
  sheet.SetWizardMode();
  // nextOn and finishOn are compared only when the button is shown; def is the id expected from
  // DefaultId.
  struct Case {
    DWORD flags;
    bool backOn, nextShown, nextOn, finishShown, finishOn;
    int def;
  };
  // Any finish flag hides Next, even when PSWIZB_NEXT is given with it. The default is the enabled
  // Finish or Next, then Back, then Cancel: BACK with DISABLEDFINISH shows a Finish that is
  // disabled, so Back is the default, and with no flags only Cancel is left.
  const Case cases[] = {
      {PSWIZB_BACK | PSWIZB_NEXT, true, true, true, false, false, ID_WIZNEXT},
      {PSWIZB_NEXT, false, true, true, false, false, ID_WIZNEXT},
      {PSWIZB_BACK, true, true, false, false, false, ID_WIZBACK},
      {0, false, true, false, false, false, IDCANCEL},
      {PSWIZB_BACK | PSWIZB_FINISH, true, false, true, true, true, ID_WIZFINISH},
      {PSWIZB_FINISH, false, false, true, true, true, ID_WIZFINISH},
      {PSWIZB_BACK | PSWIZB_DISABLEDFINISH, true, false, true, true, false, ID_WIZBACK},
      {PSWIZB_NEXT | PSWIZB_FINISH, false, false, true, true, true, ID_WIZFINISH},
  };
  std::vector<std::function<void()>> steps;
  steps.push_back([&] {
    // as the sheet starts: Back and Next, Next the default
    EXPECT_TRUE(Shown(Button(sheet, ID_WIZBACK)) && Enabled(Button(sheet, ID_WIZBACK)));
    EXPECT_TRUE(Shown(Button(sheet, ID_WIZNEXT)) && Enabled(Button(sheet, ID_WIZNEXT)));
    EXPECT_FALSE(Shown(Button(sheet, ID_WIZFINISH)));
    EXPECT_TRUE(Shown(Button(sheet, IDCANCEL)));
    EXPECT_EQ(DefaultId(sheet), ID_WIZNEXT);
    EXPECT_EQ(Text(Button(sheet, ID_WIZFINISH)), "Finish");
  });
  for (const Case& c : cases) {
    // Setting and checking are separate steps, so the loop runs in between and the checks see the
    // buttons after all follow-up messages.
    steps.push_back([&sheet, c] { ::SendMessageA(sheet.m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)c.flags); });
    steps.push_back([&sheet, c] {
      // The cases share the same expectations, so the flags in the message tell which one failed.
      SCOPED_TRACE(testing::Message() << "flags " << c.flags);
      HWND back = Button(sheet, ID_WIZBACK), next = Button(sheet, ID_WIZNEXT), fin = Button(sheet, ID_WIZFINISH);
      EXPECT_TRUE(Shown(back));
      EXPECT_EQ(Enabled(back), c.backOn);
      EXPECT_EQ(Shown(next), c.nextShown);
      if (c.nextShown) {
        EXPECT_EQ(Enabled(next), c.nextOn);
      }
      EXPECT_EQ(Shown(fin), c.finishShown);
      if (c.finishShown) {
        EXPECT_EQ(Enabled(fin), c.finishOn);
      }
      EXPECT_EQ(DefaultId(sheet), c.def);
      // The change may have hidden or disabled the button that had the focus, and the dialog keys
      // would then have nowhere to go.
      HWND focus = ::GetFocus();
      EXPECT_TRUE(focus && Shown(focus) && Enabled(focus)) << "the focus stays on something usable";
    });
  }
  // SetWizardButtons posts: nothing changes until the sheet's loop has run.
  steps.push_back([&] {
    ::SendMessageA(sheet.m_hWnd, PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
    // The line before is sent and acts at once, this one is only queued: Next is still there now
    // and gone in the next step.
    sheet.SetWizardButtons(PSWIZB_FINISH);
    EXPECT_TRUE(Shown(Button(sheet, ID_WIZNEXT)));
  });
  steps.push_back([&] {
    EXPECT_FALSE(Shown(Button(sheet, ID_WIZNEXT)));
    EXPECT_TRUE(Shown(Button(sheet, ID_WIZFINISH)));
    ::EndDialog(sheet.m_hWnd, 77);
  });
  // No button returns 77, so this value shows that the last step ended the sheet.
  EXPECT_EQ(Run(sheet, steps), 77);
}

TEST_F(SheetTest, AFinishTextShowsOnlyFinishUntilTheButtonsAreSetAgain) {
  TestPage a(IDD_PAGE_PLAIN, "a"), b(IDD_PAGE_PLAIN, "b");
  // Asked for as b becomes active; this is what ends the state in which only Finish is shown.
  b.buttons = PSWIZB_BACK | PSWIZB_NEXT;
  CPropertySheet sheet("Texts");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.SetWizardMode();
  a.onFinish = [](TestPage* p) {
    // the Finish button stands in for Next: turn it back and move on
    p->Sheet()->SetFinishText(nullptr);
    // Queued rather than done here, so the page change starts after the finish notification has
    // returned.
    p->Sheet()->PressButton(PSBTN_NEXT);
    EXPECT_EQ(p->Sheet()->GetActiveIndex(), 0) << "the press comes after this handler";
    // Refusing the finish keeps the sheet open for the queued press; TRUE would end it on page a.
    return FALSE;
  };
  int r = Run(sheet, {
                         [&] {
                           sheet.SetFinishText("Let's go");
                           HWND fin = Button(sheet, ID_WIZFINISH);
                           EXPECT_TRUE(Shown(fin) && Enabled(fin));
                           EXPECT_EQ(Text(fin), "Let's go");
                           EXPECT_FALSE(Shown(Button(sheet, ID_WIZBACK)));
                           EXPECT_FALSE(Shown(Button(sheet, ID_WIZNEXT)));
                           EXPECT_EQ(DefaultId(sheet), ID_WIZFINISH);
                         },
                         [&] { KeyClick(::GetFocus(), Qt::Key_Return); },  // Enter: the default, Finish
                         [&] {},
                         [&] {
                           // The empty step before this one gives the loop another turn for the
                           // queued press and the buttons b asks for on activation.
                           EXPECT_EQ(sheet.GetActiveIndex(), 1);
                           EXPECT_EQ(Text(Button(sheet, ID_WIZFINISH)), "Finish");
                           EXPECT_FALSE(Shown(Button(sheet, ID_WIZFINISH)));
                           EXPECT_TRUE(Shown(Button(sheet, ID_WIZBACK)));
                           EXPECT_TRUE(Shown(Button(sheet, ID_WIZNEXT)));
                           // a text from the string table
                           ::SendMessageA(sheet.m_hWnd, PSM_SETFINISHTEXT, 0, (LPARAM)MAKEINTRESOURCEA(IDS_DONE));
                           // An id packed as a pointer is looked up in the string table. Setting
                           // the text also brings Finish back, which the click in the next step
                           // needs.
                           EXPECT_EQ(Text(Button(sheet, ID_WIZFINISH)), "All done");
                         },
                         [&] { Press(sheet, ID_WIZFINISH); },
                     });
  EXPECT_EQ(r, ID_WIZFINISH);
  // The refused a:finish is followed by the queued a:next. The accepted b:finish ends the sheet
  // with no b:kill.
  EXPECT_EQ(Joined(), "a:init a:set a:finish a:next a:kill b:init b:set b:finish");
}

// Steers the wizard by changing the pages' answers between presses; the order a, b, c, d gives the
// indexes 0 to 3 used below.
TEST_F(SheetTest, PagesChooseWhereTheWizardGoes) {
  // Each page has a template of its own because OnWizardNext names its target by template id.
  TestPage a(IDD_PAGE_PLAIN, "a"), b(IDD_PAGE_CHOICE, "b"), c(IDD_PAGE_LAST, "c"), d(IDD_PAGE_OTHER_FONT, "d");
  CPropertySheet sheet("Routes");
  for (TestPage* p : {&a, &b, &c, &d}) sheet.AddPage(p);
  sheet.SetWizardMode();
  int r = Run(sheet, {
                         [&] {
                           a.next = -1;  // stay
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 0);
                           EXPECT_EQ(b.m_hWnd, nullptr);
                           a.next = IDD_PAGE_LAST;  // straight to the third
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 2);
                           EXPECT_EQ(b.m_hWnd, nullptr) << "a page jumped over is not made";
                           // its template was a captioned popup: shown as a child of the page area
                           DWORD style = (DWORD)::GetWindowLongA(c.m_hWnd, GWL_STYLE);
                           EXPECT_TRUE(style & WS_CHILD);
                           EXPECT_FALSE(style & WS_CAPTION);
                           b.setActive = FALSE;  // b refuses: Back goes on to a
                           Press(sheet, ID_WIZBACK);
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 0);
                           // The field still holds IDD_PAGE_LAST from before; 0 makes Next mean
                           // the neighbour b again.
                           a.next = 0;
                           a.kill = FALSE;  // a will not let go
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 0);
                           a.kill = TRUE;
                           b.setActive = TRUE;
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 1);
                           // the sheet's own page change
                           EXPECT_TRUE(sheet.SetActivePage(3));
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 3);
                           // a page in another font is no larger than the page area
                           RECT pr, sr;
                           ::GetWindowRect(d.m_hWnd, &pr);
                           ::GetWindowRect(b.m_hWnd, &sr);
                           // b is hidden by now but keeps its window and size, so it can serve as
                           // the measure. Only the widths are compared.
                           EXPECT_EQ(pr.right - pr.left, sr.right - sr.left);
                           Press(sheet, ID_WIZNEXT);  // past the last page: nothing
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 3);
                           // Next is what page d shows, yet the press still reaches
                           // OnWizardFinish, whose answer TRUE ends the sheet.
                           sheet.PressButton(PSBTN_FINISH);  // a press of the hidden button
                         },
                     });
  EXPECT_EQ(r, ID_WIZFINISH);
  // The answer -1 stops the move before a:kill, while a refused kill comes after a:next. On the
  // way back from c, b is made and asked, refuses, and a is asked next, with no b:kill since b
  // never became active. SetActivePage sends no next or back, only b:kill and then d's init and
  // set.
  EXPECT_EQ(Joined(),
            "a:init a:set "
            "a:next "
            "a:next a:kill c:init c:set "
            "c:back c:kill b:init b:set a:set "
            "a:next a:kill "
            "a:next a:kill b:set "
            "b:kill d:init d:set "
            "d:next "
            "d:finish");
}

// Each step first checks that the sheet outlived the attempt made in the step before it.
TEST_F(SheetTest, FinishAndCancelCanBeRefused) {
  TestPage a(IDD_PAGE_PLAIN, "a"), b(IDD_PAGE_PLAIN, "b");
  a.finish = FALSE;
  a.query = FALSE;
  CPropertySheet sheet("Refusals");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.SetWizardMode();
  int r = Run(sheet, {
                         [&] { sheet.PressButton(PSBTN_FINISH); },
                         [&] {
                           EXPECT_TRUE(Shown(sheet.m_hWnd));
                           Press(sheet, IDCANCEL);
                         },
                         [&] {
                           EXPECT_TRUE(Shown(sheet.m_hWnd));
                           KeyClick(::GetFocus(), Qt::Key_Escape);
                         },
                         [&] {
                           EXPECT_TRUE(Shown(sheet.m_hWnd));
                           // The title bar's close box has to ask the page just as Cancel and
                           // Escape do.
                           CloseBox(sheet.m_hWnd);
                         },
                         [&] {
                           EXPECT_TRUE(Shown(sheet.m_hWnd));
                           a.query = TRUE;
                           CloseBox(sheet.m_hWnd);
                         },
                     });
  EXPECT_EQ(r, IDCANCEL);
  // Four queries: the Cancel button, Escape and the first close are refused, the second close is
  // accepted. b was never made, so only a is reset.
  EXPECT_EQ(Joined(), "a:init a:set a:finish a:query a:query a:query a:query a:reset");
}

// Tab is expected to run from the name field to Back, Next and Cancel and round to the name field,
// although page and buttons belong to different windows.
TEST_F(SheetTest, TheDialogKeysGoThroughThePageAndTheButtons) {
  PicturePage a;
  ChoicePage b;
  CPropertySheet sheet("Keys");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.SetWizardMode();
  // Looks up the focus for each key, so the key goes to the window that has it at that moment.
  auto tab = [](bool back = false) {
    if (!back) {
      KeyClick(::GetFocus(), Qt::Key_Tab);
      return;
    }
    // Shift goes down first, as a real keyboard sends it.
    KeyPress(::GetFocus(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
    // Qt reports Shift+Tab as the key Backtab, not as Tab with a modifier.
    KeyClick(::GetFocus(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    // Without the release Shift would stay down for the keys of later steps.
    KeyRelease(::GetFocus(), Qt::Key_Shift, QString(), Qt::NoModifier);
  };
  int r = Run(sheet, {
                         [&] {
                           EXPECT_EQ(::GetFocus(), ::GetDlgItem(a.m_hWnd, IDC_NAME)) << "the page's first field";
                           tab();
                         },
                         [&] {
                           EXPECT_EQ(::GetFocus(), Button(sheet, ID_WIZBACK));
                           tab();
                         },
                         [&] {
                           EXPECT_EQ(::GetFocus(), Button(sheet, ID_WIZNEXT));
                           tab();
                         },
                         [&] {
                           EXPECT_EQ(::GetFocus(), Button(sheet, IDCANCEL));  // Finish is hidden
                           tab();
                         },
                         [&] {
                           EXPECT_EQ(::GetFocus(), ::GetDlgItem(a.m_hWnd, IDC_NAME)) << "round again";
                           tab(true);
                         },
                         [&] {
                           EXPECT_EQ(::GetFocus(), Button(sheet, IDCANCEL));
                           ::SetFocus(::GetDlgItem(a.m_hWnd, IDC_NAME));
                           KeyClick(::GetFocus(), Qt::Key_Return);  // Enter from the page: Next
                         },
                         [&] {
                           ASSERT_EQ(sheet.GetActiveIndex(), 1);
                           HWND yes = ::GetDlgItem(b.m_hWnd, IDC_CHOICE_YES), no = ::GetDlgItem(b.m_hWnd, IDC_CHOICE_NO);
                           // m_nChoice starts at 1, which DDX_Radio turned into a check on the
                           // second button of the group.
                           EXPECT_EQ(::SendMessageA(no, BM_GETCHECK, 0, 0), BST_CHECKED);  // choice 1
                           ::SetFocus(no);
                           KeyClick(no, Qt::Key_Left);  // the arrows stay in the page's group
                           EXPECT_TRUE(yes != nullptr);
                         },
                         [&] {
                           HWND yes = ::GetDlgItem(b.m_hWnd, IDC_CHOICE_YES);
                           // Left moved from No to Yes and checked it; the focus did not leave the
                           // page for the sheet's buttons.
                           EXPECT_EQ(::GetFocus(), yes);
                           EXPECT_EQ(::SendMessageA(yes, BM_GETCHECK, 0, 0), BST_CHECKED);
                           // Pressed inside the page, Escape still cancels the whole sheet.
                           KeyClick(::GetFocus(), Qt::Key_Escape);
                         },
                     });
  EXPECT_EQ(r, IDCANCEL);
}

TEST_F(SheetTest, APageHostsTheActiveXControlsOfItsTemplate) {
  PicturePage a;
  ChoicePage b;
  CPropertySheet sheet("Controls");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.SetWizardMode();
  // Has to exist before Run: the box comes up while the sheet's loop handles the click on Back.
  BoxCloser boxes;
  int r = Run(sheet, {
                         [&] {
                           ASSERT_NE(a.m_picture.m_hWnd, nullptr) << "bound by the page's data exchange";
                           // the picture panel shows its persisted picture on the page
                           QImage shot = Grab(sheet.m_hWnd);
                           // Screen coordinates, turned into the sheet's own because the shot is
                           // of the sheet; the count of 2 maps both corners of the rectangle.
                           RECT pic;
                           ::GetWindowRect(a.m_picture.m_hWnd, &pic);
                           ::MapWindowPoints(nullptr, sheet.m_hWnd, (POINT*)&pic, 2);
                           EXPECT_EQ(PixelAt(shot, (pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2),
                                     RGB(0, 200, 0));
                           EXPECT_EQ(Text(::GetDlgItem(a.m_hWnd, IDC_NAME)), "Ada");
                           RECT rc;
                           ::GetClientRect(a.m_press.m_hWnd, &rc);
                           // The click goes to the control's own window; the event it fires is
                           // what raises presses.
                           MouseClick(a.m_press.m_hWnd, POINT{rc.right / 2, rc.bottom / 2});
                         },
                         [&] {
                           EXPECT_EQ(a.presses, 1) << "the page's event sink heard the click";
                           ::SetWindowTextA(::GetDlgItem(a.m_hWnd, IDC_NAME), "Grace");
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           EXPECT_EQ(a.m_strName, "Grace") << "leaving the page read its controls";
                           ::SetWindowTextA(::GetDlgItem(b.m_hWnd, IDC_COUNT), "12");
                           // 12 is outside 1 to 9, so b's OnKillActive fails after the message
                           // box. Run waits for BoxCloser to close it before it starts the next
                           // step.
                           Press(sheet, ID_WIZBACK);  // out of range: the page stays
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 1);
                           ::SetWindowTextA(::GetDlgItem(b.m_hWnd, IDC_COUNT), "4");
                           Press(sheet, ID_WIZBACK);
                         },
                         [&] {
                           EXPECT_EQ(sheet.GetActiveIndex(), 0);
                           // 4 passed the check, so leaving b stored it in the member in place of
                           // the starting 3.
                           EXPECT_EQ(b.m_nCount, 4);
                           Press(sheet, ID_WIZNEXT);
                         },
                         [&] {
                           // a is hidden and its control still says Grace; only the member changes
                           // here, so seeing Linus later proves the copy back on activation.
                           a.m_strName = "Linus";
                           Press(sheet, ID_WIZBACK);
                         },
                         [&] {
                           // shown again: the members go back into the controls
                           EXPECT_EQ(Text(::GetDlgItem(a.m_hWnd, IDC_NAME)), "Linus");
                           Press(sheet, IDCANCEL);
                         },
                     });
  EXPECT_EQ(r, IDCANCEL);
  // Exactly one box: 12 brought it up, 4 did not. The assert also guards the index below.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Please enter an integer between 1 and 9.");
}

// Runs one sheet object twice with the same page objects, which must get new windows the second
// time.
TEST_F(SheetTest, ASheetShowsAgainWithNewPageWindows) {
  TestPage a(IDD_PAGE_PLAIN, "a"), b(IDD_PAGE_PLAIN, "b");
  // Title from the string table, no parent window, and index 1 as the start page, so b comes up
  // before a.
  CPropertySheet sheet(IDS_SHEET_TITLE, nullptr, 1);
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.SetWizardMode();
  EXPECT_EQ(Run(sheet, {[&] {
                          EXPECT_EQ(Text(sheet.m_hWnd), "Sheet from strings");
                          EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the page it was told to start on";
                          EXPECT_EQ(a.m_hWnd, nullptr);
                          sheet.EndDialog(5);
                        }}),
            5);
  // Dropped so that the comparison below covers the second showing alone.
  g_log.clear();
  EXPECT_EQ(Run(sheet, {[&] { Press(sheet, ID_WIZBACK); }, [&] { sheet.EndDialog(6); }}), 6);
  // The second showing starts on b again and makes its window anew. EndDialog adds nothing to the
  // log: no query and no reset.
  EXPECT_EQ(Joined(), "b:init b:set b:back b:kill a:init a:set");
  EXPECT_EQ(b.inits, 2);
}

TEST_F(SheetTest, SheetsThatCannotBeShown) {
  // 4242 stands for a template that does not exist, so this page can be added but never made.
  TestPage a(IDD_PAGE_PLAIN, "a"), missing(4242, "missing");
  {
    // Each sheet has a block of its own, so it is gone before the next one takes the same page
    // objects.
    CPropertySheet tabbed("Tabs");
    tabbed.AddPage(&a);
    // DoModal is called directly because no window comes up in which steps could run.
    EXPECT_EQ(tabbed.DoModal(), -1) << "only the wizard form exists";
  }
  {
    CPropertySheet empty("Empty");
    empty.SetWizardMode();
    EXPECT_EQ(empty.DoModal(), -1);
  }
  {
    CPropertySheet none("None");
    none.AddPage(&missing);
    none.SetWizardMode();
    EXPECT_EQ(none.DoModal(), -1) << "no page can be made";
  }
  {
    // a page without a template is passed over
    CPropertySheet sheet("Skip");
    sheet.AddPage(&missing);
    sheet.AddPage(&a);
    sheet.SetWizardMode();
    EXPECT_EQ(Run(sheet, {[&] {
                            // The page passed over keeps its place in the numbering, so a is still
                            // index 1.
                            EXPECT_EQ(sheet.GetActiveIndex(), 1);
                            sheet.EndDialog(IDOK);
                          }}),
              IDOK);
  }
  EXPECT_EQ(a.m_hWnd, nullptr);
}
