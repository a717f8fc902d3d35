// Command routing through a frame: the active view, its document, the frame, the application;
// menu items without a handler anywhere on the route are disabled; disabled commands do not run.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform_mfc/mfc_test_res.h"
#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {
// Handlers append a word here as they run, so after one command the length tells how many handlers
// ran and the first entry tells whose it was. It outlives a test, so it has to be cleared before a
// command is checked.
std::vector<std::string> g_route;

enum : UINT {
  // Ids count up from 33000, so ID_DOC_UPDATE_ONLY is 33006. WM_COMMAND carries the id in the low
  // 16 bits of wParam, so new ids must stay below 65536. ID_NOBODY must stay out of the four
  // message maps.
  ID_VIEW_ONLY = 33000,
  ID_DOC_ONLY,
  ID_FRAME_ONLY,
  ID_APP_ONLY,
  ID_VIEW_AND_DOC,
  ID_NOBODY,
  ID_DOC_UPDATE_ONLY,  // the document has an update handler that changes nothing, the frame a command handler
};

class CRouteApp : public CWinApp {
 public:
  CRouteApp() : CWinApp("Route test") {}
  afx_msg void OnApp() { g_route.push_back("app"); }
  DECLARE_MESSAGE_MAP()
};

// Shares ID_VIEW_AND_DOC with the view, so the log shows which of the two is asked first. It also
// has both an update handler and a command handler for ID_CMD_DISABLED: that item is greyed by the
// update handler's decision and not for want of a handler.
class CRouteDoc : public CDocument {
  DECLARE_DYNCREATE(CRouteDoc)
 public:
  afx_msg void OnDoc() { g_route.push_back("doc"); }
  // Leaves the CCmdUI as it was, so this handler settles nothing and the state still depends on
  // whether a command handler is found further along the route.
  afx_msg void OnUpdateNothing(CCmdUI*) {}
  afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg void OnDisabled() { g_route.push_back("disabled ran"); }
  DECLARE_MESSAGE_MAP()
};

class CRouteView : public CView {
  DECLARE_DYNCREATE(CRouteView)
 public:
  // One entry for each OnUpdate call, in order; an empty list means the view was skipped. The
  // tests compare whole lists, so a hint from an initial update would make them fail.
  std::vector<LPARAM> hints;
  void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(lHint); }
  afx_msg void OnView() { g_route.push_back("view"); }
  DECLARE_MESSAGE_MAP()
};

class CRouteFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CRouteFrame)
 public:
  afx_msg void OnFrame() { g_route.push_back("frame"); }
  afx_msg void OnHandled() { g_route.push_back("handled"); }
  afx_msg void OnUpdated() { g_route.push_back("updated"); }
  DECLARE_MESSAGE_MAP()
};

// Stands in for a menu item and keeps the last state it was given.
class CRecordingCmdUI : public CCmdUI {
 public:
  // -1 means Enable was never called, which matches neither expected value, 0 or 1.
  int enabled = -1;
  void Enable(BOOL bOn) override {
    enabled = bOn ? 1 : 0;
    // DoUpdate reads this flag to learn whether an update handler decided the state. Without it,
    // the check for a missing command handler would run as well and overwrite the FALSE from
    // OnUpdateDisabled with TRUE.
    m_bEnableChanged = TRUE;
  }
};

class CRoutingTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    g_route.clear();
  }
  // A frame with two views of one document, the second active.
  CRouteFrame* MakeFrame(CRouteDoc* doc, CRouteView** first, CRouteView** second) {
    // The frame builds its first view from this context while it is being created, and the view
    // attaches itself to the document named here. The same context then serves for the second
    // view.
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CRouteView);
    ctx.m_pCurrentDoc = doc;
    // On the heap because a CFrameWnd deletes itself when its window is destroyed; the tests call
    // DestroyWindow and never delete it.
    auto* frame = new CRouteFrame;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function
    // returns a pointer. The first view gets the id AFX_IDW_PANE_FIRST, by which it is looked up
    // next.
    EXPECT_TRUE(frame->Create(nullptr, "Routing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &ctx));
    *first = static_cast<CRouteView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST)));
    *second = static_cast<CRouteView*>(frame->CreateView(&ctx, AFX_IDW_PANE_FIRST + 1));
    frame->SetActiveView(*second);
    return frame;
  }
};
}  // namespace

// RUNTIME_CLASS in the create context makes the views through CreateObject, which needs this
// macro's partner in the class and a default constructor.
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
IMPLEMENT_DYNCREATE(CRouteView, CView)
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
  ON_COMMAND(ID_APP_ONLY, OnApp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
  ON_COMMAND(ID_DOC_ONLY, OnDoc)
  ON_COMMAND(ID_VIEW_AND_DOC, OnDoc)
  ON_UPDATE_COMMAND_UI(ID_DOC_UPDATE_ONLY, OnUpdateNothing)
  ON_UPDATE_COMMAND_UI(ID_CMD_UPDATED, OnUpdateNothing)
  ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
  ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRouteView, CView)
  ON_COMMAND(ID_VIEW_ONLY, OnView)
  ON_COMMAND(ID_VIEW_AND_DOC, OnView)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
  ON_COMMAND(ID_FRAME_ONLY, OnFrame)
  ON_COMMAND(ID_DOC_UPDATE_ONLY, OnFrame)
  ON_COMMAND(ID_CMD_HANDLED, OnHandled)
  ON_COMMAND(ID_CMD_UPDATED, OnUpdated)
END_MESSAGE_MAP()

TEST_F(CRoutingTest, CommandsReachTheFirstTargetOnTheRoute) {
  CRouteApp app;
  // Not deleted by the test: with automatic deletion left on, the document goes when its last view
  // does.
  auto* doc = new CRouteDoc;
  CRouteView *first = nullptr, *second = nullptr;
  CRouteFrame* frame = MakeFrame(doc, &first, &second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(frame->GetActiveView(), second);
  EXPECT_EQ(frame->GetActiveDocument(), doc);

  // ID_VIEW_AND_DOC has two handlers but expects the single entry "view": the search stops at the
  // first target that handles the command. A null name means that nothing may run.
  const struct {
    UINT id;
    const char* who;
  } cases[] = {{ID_VIEW_ONLY, "view"},     {ID_DOC_ONLY, "doc"},     {ID_FRAME_ONLY, "frame"},
               {ID_APP_ONLY, "app"},       {ID_VIEW_AND_DOC, "view"}, {ID_NOBODY, nullptr}};
  for (const auto& c : cases) {
    g_route.clear();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
    if (c.who) {
      // Fatal, because the next line reads entry 0 and an empty log has none.
      ASSERT_EQ(g_route.size(), 1u) << c.id;
      EXPECT_EQ(g_route[0], c.who) << c.id;
    } else {
      EXPECT_TRUE(g_route.empty()) << c.id;
    }
  }

  // without an active view the document is not on the route
  frame->SetActiveView(nullptr);
  g_route.clear();
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DOC_ONLY, 0), 0);
  EXPECT_TRUE(g_route.empty());

  // a document that loses its last view goes with it
  frame->DestroyWindow();
}

TEST_F(CRoutingTest, ItemsWithoutAHandlerAreDisabled) {
  CRouteApp app;
  auto* doc = new CRouteDoc;
  CRouteView *first = nullptr, *second = nullptr;
  CRouteFrame* frame = MakeFrame(doc, &first, &second);

  // For ID_DOC_UPDATE_ONLY the document's update handler changes nothing, so the command handler
  // is looked for, the frame has one, and the result is 1. For ID_CMD_DISABLED the update handler
  // has already said FALSE, so the result stays 0.
  const struct {
    UINT id;
    int enabled;
  } cases[] = {{ID_VIEW_ONLY, 1}, {ID_DOC_ONLY, 1},        {ID_FRAME_ONLY, 1},       {ID_APP_ONLY, 1},
               {ID_NOBODY, 0},    {ID_DOC_UPDATE_ONLY, 1}, {ID_CMD_DISABLED, 0}};
  for (const auto& c : cases) {
    CRecordingCmdUI ui;
    ui.m_nID = c.id;
    // TRUE asks for an item without a command handler to be disabled; it is what gives ID_NOBODY
    // its 0.
    ui.DoUpdate(frame, TRUE);
    EXPECT_EQ(ui.enabled, c.enabled) << c.id;
  }

  // a menu as the frame updates it when it opens
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_TEST));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  AfxUpdateMenuCmdUI(frame, popup, TRUE);
  EXPECT_FALSE(popup->GetMenuState(ID_CMD_HANDLED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(popup->GetMenuState(ID_CMD_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(popup->GetMenuState(ID_CMD_UPDATED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(popup->GetMenuState(ID_CMD_DISABLED, MF_BYCOMMAND) & MF_GRAYED);

  // a disabled command sent as a menu command is not carried out
  g_route.clear();
  // Two commands go out and one entry is expected. The second shows that the route still works, so
  // the missing "disabled ran" comes from the disabled state.
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 0), 0);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_HANDLED, 0), 0);
  EXPECT_EQ(g_route, (std::vector<std::string>{"handled"}));
  frame->DestroyWindow();
}

TEST_F(CRoutingTest, DocumentsUpdateTheirViewsInOrderButTheSender) {
  CRouteDoc doc;
  // This document is on the stack, so it must not delete itself when the last view leaves it.
  doc.m_bAutoDelete = FALSE;
  CCreateContext ctx;
  ctx.m_pNewViewClass = RUNTIME_CLASS(CRouteView);
  ctx.m_pCurrentDoc = &doc;
  auto* frame = new CRouteFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, nullptr, 0, &ctx));
  std::vector<CRouteView*> views;
  views.push_back(static_cast<CRouteView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST))));
  // Sibling views need ids of their own, here AFX_IDW_PANE_FIRST + 1 to + 3.
  for (UINT i = 1; i < 4; ++i) views.push_back(static_cast<CRouteView*>(frame->CreateView(&ctx, AFX_IDW_PANE_FIRST + i)));

  std::vector<CView*> order;
  // GetNextView moves pos on to the following view and sets it to null after the last, which ends
  // the loop.
  for (POSITION pos = doc.GetFirstViewPosition(); pos;) order.push_back(doc.GetNextView(pos));
  ASSERT_EQ(order.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(order[i], views[i]);

  // The sender is taken to be up to date already and gets no call: views 0, 2 and 3 hold {3}, view
  // 1 holds nothing. With a null sender nobody is left out, so view 1 then holds just {4}.
  doc.UpdateAllViews(views[1], 3);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(views[i]->hints, i == 1 ? std::vector<LPARAM>{} : std::vector<LPARAM>{3});
  doc.UpdateAllViews(nullptr, 4);
  EXPECT_EQ(views[1]->hints, std::vector<LPARAM>{4});
  EXPECT_EQ(views[2]->GetDocument(), &doc);

  frame->DestroyWindow();  // views remove themselves; the document stays (not auto-deleted)
  EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}
