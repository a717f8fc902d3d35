// The class library's parts the frame is made of, on their own windows: static splitters (their
// layout and the bars the mouse moves, or not), scrolling views, form views from a template and
// the status bar.
#include <afxext.h>
#include <gtest/gtest.h>

#include "planner/pages/FixedSplitterWnd.h"
#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {

// The splitter makes its panes through RUNTIME_CLASS, so the class needs DYNCREATE and a
// constructor without arguments. OnDraw is empty because CView leaves it pure virtual and these
// tests look only at the layout.
class PaneView : public CView {
  DECLARE_DYNCREATE(PaneView)
 public:
  PaneView() {}
  void OnDraw(CDC*) override {}
};

class ScrollPage : public CScrollView {
  DECLARE_DYNCREATE(ScrollPage)
 public:
  ScrollPage() {}
  int sizes = 0;
  CSize lastSize;
  void OnDraw(CDC*) override {}

 protected:
  // The size is noted before the base call. If the base call shows or hides a scroll bar, a second
  // WM_SIZE can arrive inside it, and the newer size is then the one left in lastSize.
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    ++sizes;
    lastSize = CSize(cx, cy);
    CScrollView::OnSize(nType, cx, cy);
  }
  DECLARE_MESSAGE_MAP()
};

const int kFormTemplate = 901;
const int kFormButton = 902;

class FormPage : public CFormView {
  DECLARE_DYNCREATE(FormPage)
 public:
  FormPage() : CFormView((UINT)kFormTemplate) {}
  CButton m_button;

 protected:
  // DDX_Control attaches m_button to the template's button on the first exchange. Until then
  // m_button.m_hWnd is null, which the form test checks before and after the initial update.
  void DoDataExchange(CDataExchange* pDX) override {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, kFormButton, m_button);
  }
};

class MissingFormPage : public CFormView {
  DECLARE_DYNCREATE(MissingFormPage)
 public:
  // The id is 951 (901 + 50), which is not in the template table registered in this file, so
  // creating the window has to fail.
  MissingFormPage() : CFormView((UINT)kFormTemplate + 50) {}
  // The constructor does not count, only the destructor does. A test sets this to the number of
  // objects it expects to be made; 0 afterwards means each was deleted once, and a negative value
  // would show one deletion too many.
  static int alive;
  ~MissingFormPage() override { --alive; }
};
int MissingFormPage::alive = 0;

class FormDoc : public CDocument {
  DECLARE_DYNCREATE(FormDoc)
 public:
  // The tests keep their documents on the stack. With the default setting a CDocument deletes
  // itself when its last view goes, which would be a delete of a stack object.
  FormDoc() { m_bAutoDelete = FALSE; }
};

class BarFrame : public CFrameWnd {
  DECLARE_DYNCREATE(BarFrame)
 public:
  BOOL numOn = TRUE;

 protected:
  // Called when the status bar asks for the state of its NUM pane; the test flips numOn and then
  // sends the bar an idle update.
  afx_msg void OnUpdateNum(CCmdUI* pCmdUI) { pCmdUI->Enable(numOn); }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(PaneView, CView)
IMPLEMENT_DYNCREATE(ScrollPage, CScrollView)
IMPLEMENT_DYNCREATE(FormPage, CFormView)
IMPLEMENT_DYNCREATE(MissingFormPage, CFormView)
IMPLEMENT_DYNCREATE(FormDoc, CDocument)
IMPLEMENT_DYNCREATE(BarFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(ScrollPage, CScrollView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateNum)
END_MESSAGE_MAP()

class DocViewParts : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // A popup without border or caption has a client area equal to its window, so the tests can
    // count on exactly 400 x 300 pixels.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), "host",
                              WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    // The handle is null when SetUp could not make the window. Destroying the host also destroys
    // the child windows a test left in it, before the base fixture is taken down.
    if (host.m_hWnd) host.DestroyWindow();
    QtFixture::TearDown();
  }
  CWnd host;
};

// Gives the window's rectangle in the client coordinates of its parent, so pWnd must have one. For
// a pane the parent is the splitter, not the host.
CRect RectIn(CWnd* pWnd) {
  CRect r;
  pWnd->GetWindowRect(&r);
  pWnd->GetParent()->ScreenToClient(&r);
  return r;
}

// A splitter of 1 row and 3 columns over the whole host, one view a column.
void MakeColumns(CSplitterWnd& s, CWnd& host) {
  ASSERT_TRUE(s.CreateStatic(&host, 1, 3));
  // The columns start with an ideal width of 0; the caller sets the real sizes with SetColumnInfo
  // and then calls RecalcLayout.
  for (int c = 0; c < 3; ++c) ASSERT_TRUE(s.CreateView(0, c, RUNTIME_CLASS(PaneView), CSize(0, 0), nullptr));
}

}  // namespace

// Works through the table on one splitter 400 pixels wide. With ideals 100 and 150, the first
// column takes 100 and a bar 6, the second 150 and a bar 6, and the last the remaining 138. A
// column without room has no bar of its own, so 100, 0, 294 needs a single bar.
TEST_F(DocViewParts, StaticSplitterColumnsTakeTheirIdealSizeWhileThereIsRoomAndTheLastTheRest) {
  struct Case {
    // The ideal and min values go in through SetColumnInfo; cur and bars are what the layout must
    // give back.
    int ideal[3];
    int min[3];
    int cur[3];
    int bars;
  } cases[] = {
      {{400, 0, 0}, {0, 0, 0}, {400, 0, 0}, 0},     // a page of the whole width
      {{1000, 0, 0}, {0, 0, 0}, {400, 0, 0}, 0},    // larger than the room: clipped
      {{0, 952, 0}, {0, 0, 0}, {0, 400, 0}, 0},     // the middle one alone
      {{100, 0, 0}, {0, 0, 0}, {100, 0, 294}, 1},   // a bar of 6 pixels, the last gets the rest
      {{100, 50, 0}, {0, 60, 0}, {100, 0, 294}, 1}, // below its minimum: no room at all
      {{100, 150, 0}, {0, 0, 0}, {100, 150, 138}, 2},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 400}, 0},
  };
  CSplitterWnd s;
  MakeColumns(s, host);
  for (const Case& c : cases) {
    // All three columns are set again in each case, because the splitter still holds the sizes of
    // the case before.
    for (int i = 0; i < 3; ++i) s.SetColumnInfo(i, c.ideal[i], c.min[i]);
    s.RecalcLayout();
    int x = 0;
    for (int i = 0; i < 3; ++i) {
      int cur = -1, mn = -1;
      s.GetColumnInfo(i, cur, mn);
      EXPECT_EQ(cur, c.cur[i]) << "case " << (&c - cases) << " column " << i;
      CRect r = RectIn(s.GetPane(0, i));
      EXPECT_EQ(r.Width(), c.cur[i]);
      // A column of width 0 is not held to any height: the expected value is then its own height.
      EXPECT_EQ(r.Height(), c.cur[i] ? 300 : r.Height());
      if (c.cur[i]) {
        // x is where the next column with room must begin: the right edge of the last one plus a
        // bar. For widths 100, 150 and 138 the left edges are 0, 106 and 262, and the last column
        // ends at 400.
        EXPECT_EQ(r.left, x) << "case " << (&c - cases) << " column " << i;
        x = r.right + CSplitterWnd::c_cxSplitter;
      }
    }
    EXPECT_EQ(s.GetBarCount(), c.bars) << "case " << (&c - cases);
  }
}

// Runs the same mouse input on both splitters. The plain one must show the sizing cursor and
// follow the drag, while the fixed one keeps its arrow and its width of 150.
TEST_F(DocViewParts, ABarMovesWhenDraggedButNotInTheFixedSplitter) {
  struct Case {
    const char* name;
    bool fixed;
  } cases[] = {{"splitter", false}, {"fixed splitter", true}};
  HCURSOR split = ::LoadCursorA(nullptr, IDC_SIZEWE);
  for (const Case& c : cases) {
    CSplitterWnd plain;
    FixedSplitterWnd fixed;
    CSplitterWnd& s = c.fixed ? fixed : plain;
    ASSERT_TRUE(s.CreateStatic(&host, 1, 2));
    ASSERT_TRUE(s.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(150, 300), nullptr));
    ASSERT_TRUE(s.CreateView(0, 1, RUNTIME_CLASS(PaneView), CSize(0, 0), nullptr));
    s.RecalcLayout();
    ASSERT_EQ(s.GetBarCount(), 1);
    EXPECT_EQ(s.GetBarRect(0), CRect(150, 0, 156, 300));
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));

    // The arrow was set just before, so a sizing cursor afterwards can only come from this move.
    // The bar covers 150 to 156, and 153 is its middle.
    MouseMove(s.m_hWnd, POINT{153, 100});
    PumpFor(30);
    EXPECT_EQ(::GetCursor() == split, !c.fixed) << c.name;

    // each step handled before the next, as the user's hand is slower than the program
    MousePress(s.m_hWnd, POINT{153, 100});
    PumpFor(30);
    MouseMove(s.m_hWnd, POINT{203, 100});
    PumpFor(30);
    MouseRelease(s.m_hWnd, POINT{203, 100});
    PumpFor(30);
    int cur = 0, mn = 0;
    s.GetColumnInfo(0, cur, mn);
    // The drag goes from 153 to 203, so the column grows by 50, from 150 to 200.
    EXPECT_EQ(cur, c.fixed ? 150 : 200) << c.name;
    EXPECT_EQ(::GetCursor() == split, !c.fixed) << c.name;

    // a double click on the bar and a release further on
    CRect bar = s.GetBarRect(0);
    POINT at{bar.left + 2, 50};
    MouseDoubleClick(s.m_hWnd, at);
    PumpFor(30);
    MousePress(s.m_hWnd, at);
    PumpFor(30);
    MouseRelease(s.m_hWnd, POINT{at.x + 40, 50});
    PumpFor(30);
    s.GetColumnInfo(0, cur, mn);
    // The width follows the distance, not the point where the bar was caught: pressed at 202 and
    // released at 242, the column goes from 200 to 240.
    EXPECT_EQ(cur, c.fixed ? 150 : 240) << c.name;
    EXPECT_EQ(RectIn(s.GetPane(0, 0)).Width(), cur) << c.name;
    // The host serves both cases, so this splitter has to leave it before the next one is created
    // there.
    s.DestroyWindow();
  }
}

TEST_F(DocViewParts, AScrollViewShowsBarsWhereItIsSmallerAndScrollsItsChildren) {
  ScrollPage* view = new ScrollPage;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1, nullptr));
  // This CWnd lives on the stack. Its window goes with the view's at the end of the test, before
  // the object leaves scope.
  CWnd child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 40, 60, 60), view, 5));

  view->SetScrollSizes(MM_TEXT, CSize(300, 200));
  EXPECT_FALSE(view->IsScrollBarShown(SB_HORZ) || view->IsScrollBarShown(SB_VERT));

  int sizesBefore = view->sizes;
  view->SetScrollSizes(MM_LOENGLISH, CSize(952, 666));
  int mode;
  SIZE total, page, line;
  view->GetDeviceScrollSizes(mode, total, page, line);
  EXPECT_EQ(mode, MM_LOENGLISH);
  // 952 x 0.96 is 913.92 and 666 x 0.96 is 639.36, rounded to 914 and 639. The page and line sizes
  // below are cut down instead: 914 / 10 gives 91, and 91 / 10 gives 9.
  EXPECT_EQ(CSize(total), CSize(914, 639));  // hundredths of an inch at 96 pixels an inch
  EXPECT_EQ(CSize(page), CSize(91, 63));     // a tenth
  EXPECT_EQ(CSize(line), CSize(9, 6));       // a tenth of that
  EXPECT_TRUE(view->IsScrollBarShown(SB_HORZ) && view->IsScrollBarShown(SB_VERT));
  CRect rc;
  view->GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(400 - ::GetSystemMetrics(SM_CXVSCROLL), 300 - ::GetSystemMetrics(SM_CYHSCROLL)));
  EXPECT_GT(view->sizes, sizesBefore);  // the view heard of its smaller client area
  EXPECT_EQ(view->lastSize, rc.Size());

  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
  EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 6));
  // Scrolling moves the child windows with the content: one line of 6 pixels takes the child from
  // 40 up to 34.
  EXPECT_EQ(RectIn(&child).TopLeft(), CPoint(10, 34));
  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
  // The furthest position leaves the last pixel of the content at the bottom edge. With a client
  // height of 283, for example, it would be 356 and the child's top would be at -316.
  EXPECT_EQ(view->GetDeviceScrollPosition().y, 639 - rc.Height());
  EXPECT_EQ(RectIn(&child).top, 40 - (639 - rc.Height()));
  // The thumb's position travels in the high word, and the content must follow while the thumb is
  // still being dragged.
  view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50));
  EXPECT_EQ(view->GetDeviceScrollPosition().x, 50);
  EXPECT_EQ(RectIn(&child).left, 10 - 50);

  // the thumb alone: the content stays where it is
  view->SetScrollPos(SB_HORZ, 0);
  EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0);
  EXPECT_EQ(RectIn(&child).left, 10 - 50);

  // the bar's own arrow, clicked
  view->ScrollToPosition(CPoint(0, 0));
  CPoint before = view->GetDeviceScrollPosition();
  // The point lies outside the client area, half a bar's width to its right. The vertical bar ends
  // level with the client area, so 4 pixels above the bottom is on its down arrow.
  POINT arrow{rc.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, rc.bottom - 4};
  MousePress(view->m_hWnd, arrow);
  MouseRelease(view->m_hWnd, arrow);
  PumpFor(50);
  EXPECT_GT(view->GetDeviceScrollPosition().y, before.y);

  // room enough again: no bars, and the content back at the start
  view->MoveWindow(0, 0, 1000, 700);
  EXPECT_FALSE(view->IsScrollBarShown(SB_HORZ) || view->IsScrollBarShown(SB_VERT));
  EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));
  view->GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(1000, 700));
  view->DestroyWindow();  // deletes itself
}

TEST_F(DocViewParts, AFormViewIsAChildMadeFromItsTemplateWithItsControlsBound) {
  // The tables are static so that the address given to WinRegisterResources stays valid after the
  // test returns.
  static WinDlgItemTemplate items[] = {
      {"Button", "Press", 0, kFormButton, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 50, 14, nullptr, 0},
  };
  // The template asks for a popup with a caption, yet the form must come out as a child without
  // one, which the style checks below prove.
  static WinDialogTemplate tmpl = {kFormTemplate, FALSE, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 0,
                                   200, 100, "not a caption", 0, nullptr, 8, "MS Sans Serif", 0, 0, 0, items, 1};
  static WinResourceTables tables = {};
  tables.dialogs = &tmpl;
  tables.dialogCount = 1;
  WinRegisterResources(&tables);

  FormDoc doc;
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  FormPage* form = new FormPage;
  ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 250), &host, 77, &context));
  EXPECT_TRUE(form->GetStyle() & WS_CHILD);
  EXPECT_FALSE(form->GetStyle() & WS_CAPTION);
  EXPECT_EQ(form->GetParent(), &host);
  EXPECT_EQ(form->GetDlgCtrlID(), 77);
  EXPECT_EQ(RectIn(form), CRect(0, 0, 300, 250));
  EXPECT_EQ(form->GetDocument(), &doc);
  POSITION pos = doc.GetFirstViewPosition();
  EXPECT_EQ(doc.GetNextView(pos), form);
  EXPECT_NE(form->GetDlgItem(kFormButton), nullptr);
  // the template's size is what it scrolls until told otherwise
  int mode;
  SIZE total, page, line;
  form->GetDeviceScrollSizes(mode, total, page, line);
  EXPECT_EQ(mode, MM_TEXT);
  // The template's 200 is in dialog units, which the font turns into a larger number of pixels.
  EXPECT_GT(total.cx, 200);
  EXPECT_EQ(form->m_button.m_hWnd, nullptr);
  // The initial update runs the data exchange, and with it DDX_Control.
  form->SendMessage(0x0364 /* the initial update */);
  EXPECT_EQ(form->m_button.m_hWnd, form->GetDlgItem(kFormButton)->m_hWnd);  // bound by data exchange
  form->DestroyWindow();
  // A destroyed view must take itself off the document's list; doc can still be asked because it
  // does not delete itself.
  EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

// The splitter creates the view object first and its window second. When the window fails, nothing
// may stay behind: no object, no pane and no entry in the document's view list.
TEST_F(DocViewParts, AFormWithoutItsTemplateIsNotMadeAndGoesAway) {
  FormDoc doc;
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  CSplitterWnd s;
  ASSERT_TRUE(s.CreateStatic(&host, 1, 1));
  MissingFormPage::alive = 1;  // the one the splitter makes
  EXPECT_FALSE(s.CreateView(0, 0, RUNTIME_CLASS(MissingFormPage), CSize(10, 10), &context));
  EXPECT_EQ(MissingFormPage::alive, 0);
  EXPECT_EQ(s.GetPane(0, 0), nullptr);
  EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

TEST_F(DocViewParts, TheStatusBarTakesTheBottomOfTheFrameAndShowsItsIndicators) {
  // The frame is made with new and never deleted here, since a CFrameWnd deletes itself once its
  // window is destroyed.
  BarFrame* frame = new BarFrame;
  ASSERT_TRUE(frame->Create(nullptr, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
  CWnd pane;
  // The id AFX_IDW_PANE_FIRST marks the window that gets the frame's remaining area, so its 10 x
  // 10 is only a start.
  ASSERT_TRUE(pane.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                          AFX_IDW_PANE_FIRST));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(frame));
  // The order here gives the pane indexes used below: 0 is the message pane, 1 CAPS, 2 NUM and 3
  // SCRL.
  const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  bar.SetIndicators(ids, 4);
  EXPECT_EQ(bar.GetCount(), 4);
  EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
  CRect client, barRect = RectIn(&bar), paneRect = RectIn(&pane);
  frame->GetClientRect(&client);
  EXPECT_GT(barRect.Height(), 10);
  EXPECT_EQ(barRect, CRect(0, client.bottom - barRect.Height(), client.right, client.bottom));
  EXPECT_EQ(paneRect, CRect(0, 0, client.right, barRect.top));

  frame->MoveWindow(0, 0, 600, 300);
  frame->GetClientRect(&client);
  barRect = RectIn(&bar);
  EXPECT_EQ(barRect.bottom, client.bottom);
  EXPECT_EQ(RectIn(&pane).bottom, barRect.top);

  // the message pane stretches; the indicators sit at the right end
  CRect first, last;
  bar.GetItemRect(0, &first);
  bar.GetItemRect(3, &last);
  EXPECT_GT(first.Width(), last.Width());
  EXPECT_LE(last.right, client.right);
  EXPECT_GT(last.right, client.right - 10);

  bar.SetPaneText(0, "Ready");
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "Ready");

  // indicators follow their update handlers in idle time; a key indicator nobody updates
  // follows its key
  frame->numOn = FALSE;
  bar.SendMessage(0x0363 /* idle update */, TRUE);
  EXPECT_FALSE(bar.IsPaneEnabled(2));
  // BarFrame has no handler for CAPS. The low bit of GetKeyState is the toggle, so the check holds
  // whether Caps Lock is on or off.
  EXPECT_EQ(bar.IsPaneEnabled(1), (::GetKeyState(VK_CAPITAL) & 1) != 0);
  frame->numOn = TRUE;
  bar.SendMessage(0x0363, TRUE);
  EXPECT_TRUE(bar.IsPaneEnabled(2));
  frame->DestroyWindow();
}
