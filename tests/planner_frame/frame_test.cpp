// The main frame of the running planner: the pane layout of each page, the page menus, the
// minimum page size and its scroll sizes, display changes and the routing of commands.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include "planner/data/PlovDoc.h"
#include "tests/planner_frame/frame_fixture.h"
#include "planner/res/resource.h"
#include "win_qt.h"

using namespace frame_test;
using namespace qtest_support;

namespace {

// The four pages: the hint that shows each, its view, its menu's bar and its Go items.
struct Page {
  const char* name;
  LPARAM hint;
  std::function<CView*()> view;  // the view that ends up active
  std::function<CWnd*()> shown;  // the pane that fills the frame
  std::vector<std::string> bar;
  UINT ownGo;
  std::vector<UINT> otherGo;
};

std::vector<Page> Pages() {
  return {
      {"address book", 2, [] { return (CView*)AdBkView(); }, [] { return (CWnd*)AdBkView(); },
       {"&File", "&Adress Book Edit", "&View", "&Go", "&Tools", "&Help"}, ID_ADBK_GO_ADBK,
       {ID_ADBK_GO_CALD, ID_ADBK_GO_PLNR, ID_ADBK_GO_JRNL}},
      {"journal", 3, [] { return (CView*)JrnlView(); }, [] { return (CWnd*)JrnlView(); },
       {"&File", "&Journal Edit", "&View", "&Go", "&Help"}, ID_JRNL_GO_JRNL,
       {ID_JRNL_GO_CALD, ID_JRNL_GO_ADBK, ID_JRNL_GO_PLNR}},
      {"planner", 4, [] { return (CView*)PlnrView(); }, [] { return (CWnd*)PlnrView(); },
       {"&File", "&Planner Edit", "&Go", "&Tools", "&Help"}, ID_PLNR_GO_PLNR,
       {ID_PLNR_GO_CALD, ID_PLNR_GO_ADBK, ID_PLNR_GO_JRNL}},
      {"calendar", 1, [] { return (CView*)CaldView(2); }, [] { return (CWnd*)CaldView(1); },
       {"&File", "&Go", "&Rorido Zeviz", "&Help"}, ID_CALD_GO_CALD,
       {ID_CALD_GO_ADBK, ID_CALD_GO_PLNR, ID_CALD_GO_JRNL}},
  };
}

// The pane's rectangle in its splitter.
CRect PaneRect(CWnd* pane) {
  CRect r;
  pane->GetWindowRect(&r);
  pane->GetParent()->ScreenToClient(&r);
  return r;
}

// Every view but the one shown has no room at all; the one shown covers the whole client area
// of the outer splitter (clipped to it when the page is larger).
void ExpectOnlyPaneShown(CWnd* shown, const char* name) {
  CMainFrame* f = Frame();
  CRect split = ClientOf(&f->m_wndSplitCols);
  CWnd* panes[] = {AdBkView(), JrnlView(), PlnrView(), CaldView(1), CaldView(2)};
  for (CWnd* p : panes) {
    CRect r = PaneRect(p);
    if (p == shown) {
      CRect screen;
      p->GetWindowRect(&screen);
      f->m_wndSplitCols.ScreenToClient(&screen);
      EXPECT_EQ(screen, split) << name;
    } else {
      EXPECT_TRUE(r.IsRectEmpty()) << name << ": another pane has room " << r.Width() << " x " << r.Height();
    }
  }
}

void Show(LPARAM hint) { Frame()->GetActiveDocument()->UpdateAllViews(nullptr, hint, nullptr); }

// A page's scroll sizes, as the view keeps them.
struct Scroll {
  int mode;
  CSize total, dev;
  BOOL h, v;
};
Scroll ScrollOf(CScrollView* view) {
  Scroll s{};
  SIZE total, page, line;
  view->GetDeviceScrollSizes(s.mode, total, page, line);
  s.dev = total;
  s.total = view->GetTotalSize();
  s.h = view->IsScrollBarShown(SB_HORZ);
  s.v = view->IsScrollBarShown(SB_VERT);
  return s;
}

}  // namespace

TEST_F(PlannerTest, AfterStartUpTheCalendarFillsTheFrameUnderItsMenuWithTheHiddenCalendarActive) {
  Script script;
  script.Then([] {
    CMainFrame* f = Frame();
    EXPECT_EQ(f->GetActiveView(), CaldView(2));
    EXPECT_EQ(BarTexts(::GetMenu(f->m_hWnd)), (std::vector<std::string>{"&File", "&Go", "&Rorido Zeviz", "&Help"}));
    ExpectOnlyPaneShown(CaldView(1), "calendar");
    // the views were made in the pane table's order, and the calendar pointer is the last one
    CPlovDoc* doc = static_cast<CPlovDoc*>(f->GetActiveDocument());
    std::vector<CView*> order;
    for (POSITION pos = doc->GetFirstViewPosition(); pos;) order.push_back(doc->GetNextView(pos));
    EXPECT_EQ(order, (std::vector<CView*>{AdBkView(), JrnlView(), PlnrView(), CaldView(1), CaldView(2)}));
    EXPECT_EQ(doc->m_pCaldView, CaldView(2));
    EXPECT_EQ(doc->m_pAdBkView, AdBkView());
    EXPECT_EQ(doc->m_pJrnlView, JrnlView());
    EXPECT_EQ(doc->m_pPlnrView, PlnrView());
    // the status bar along the bottom, the splitters over the rest
    CStatusBar* bar = StatusBar();
    EXPECT_NE(bar, nullptr);
    if (!bar) return true;
    CRect client = ClientOf(f), barRect, splitRect;
    bar->GetWindowRect(&barRect);
    f->ScreenToClient(&barRect);
    f->m_wndSplitCols.GetWindowRect(&splitRect);
    f->ScreenToClient(&splitRect);
    EXPECT_EQ(barRect.bottom, client.bottom);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(splitRect, CRect(0, 0, client.right, barRect.top));
    EXPECT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->GetItemID(0), (UINT)ID_SEPARATOR);
    EXPECT_EQ(bar->GetItemID(1), (UINT)ID_INDICATOR_CAPS);
    EXPECT_EQ(bar->GetItemID(2), (UINT)ID_INDICATOR_NUM);
    EXPECT_EQ(bar->GetItemID(3), (UINT)ID_INDICATOR_SCRL);
    EXPECT_EQ(std::string(bar->GetPaneText(1)), "CAP");
    EXPECT_EQ(std::string(bar->GetPaneText(2)), "NUM");
    EXPECT_EQ(std::string(bar->GetPaneText(3)), "SCRL");
    return true;
  });
  script.Run();
  EXPECT_TRUE(script.finished());
}

TEST_F(PlannerTest, EachHintShowsItsPageAloneWithItsMenuAndItsOwnGoItemDisabled) {
  Script script;
  script.Then([] {
    for (const Page& p : Pages()) {
      Show(p.hint);
      CMainFrame* f = Frame();
      EXPECT_EQ(f->GetActiveView(), p.view()) << p.name;
      ExpectOnlyPaneShown(p.shown(), p.name);
      EXPECT_EQ(BarTexts(::GetMenu(f->m_hWnd)), p.bar) << p.name;
      HMENU go = BarPopup("&Go");
      EXPECT_NE(go, nullptr) << p.name;
      if (!go) continue;
      EXPECT_TRUE(ItemStateAfterOpening(go, p.ownGo) & MF_GRAYED) << p.name;
      for (UINT id : p.otherGo) EXPECT_FALSE(ItemStateAfterOpening(go, id) & MF_GRAYED) << p.name << " " << id;
    }
    // hint 0 is the calendar's too
    Show(2);
    Show(0);
    EXPECT_EQ(Frame()->GetActiveView(), CaldView(2));
    ExpectOnlyPaneShown(CaldView(1), "first view");
    return true;
  });
  script.Run();
  EXPECT_TRUE(script.finished());
}

TEST_F(PlannerTest, TheGoMenuOfTheMenuBarSwitchesPages) {
  // Through the menu bar as the user opens it: the page's own item is greyed, another switches.
  Script script;
  auto goMenu = [] {
    QWidget* w = WinWidget(Frame()->m_hWnd);
    QMenuBar* bar = nullptr;  // the bar of the page menu shown now; replaced ones are hidden
    if (w)
      for (QMenuBar* b : w->findChildren<QMenuBar*>())
        if (!b->isHidden()) bar = b;
    EXPECT_NE(bar, nullptr);
    if (!bar) return (QMenu*)nullptr;
    for (QAction* a : bar->actions())
      if (a->text() == "&Go" && a->menu()) {
        emit a->menu()->aboutToShow();
        return a->menu();
      }
    ADD_FAILURE() << "no Go menu";
    return (QMenu*)nullptr;
  };
  auto item = [](QMenu* m, const char* text) -> QAction* {
    for (QAction* a : m->actions())
      if (a->text() == text) return a;
    ADD_FAILURE() << "no item " << text;
    return nullptr;
  };
  script
      .Then([&] {
        QMenu* go = goMenu();
        if (!go) return true;
        QAction* cald = item(go, "&Calendar");
        QAction* adbk = item(go, "Address Book");
        EXPECT_TRUE(cald && !cald->isEnabled());
        EXPECT_TRUE(adbk && adbk->isEnabled());
        if (adbk) adbk->trigger();
        emit go->aboutToHide();
        return true;
      })
      .Then([] { return Frame()->GetActiveView() == AdBkView(); })
      .Then([&] {
        QMenu* go = goMenu();
        if (!go) return true;
        QAction* adbk = item(go, "Address Book");
        QAction* plnr = item(go, "Planner");
        EXPECT_TRUE(adbk && !adbk->isEnabled());
        if (plnr) plnr->trigger();
        emit go->aboutToHide();
        return true;
      })
      .Then([] { return Frame()->GetActiveView() == PlnrView(); });
  script.Run();
  EXPECT_TRUE(script.finished());
}

TEST_F(PlannerTest, ASmallFrameKeepsTheMinimumPageWithScrollBarsAndALargeOneIsFilled) {
  Script script;
  script
      .Then([] {
        Frame()->ShowWindow(SW_RESTORE);
        Frame()->MoveWindow(0, 0, 720, 520);
        return true;
      })
      .Then([] {
        // the minimum page, 952 x 666 hundredths of an inch, is 914 x 639 pixels
        struct Case {
          const char* name;
          LPARAM hint;
          std::function<CScrollView*()> view;
        } cases[] = {
            {"address book", 2, [] { return (CScrollView*)AdBkView(); }},
            {"journal", 3, [] { return (CScrollView*)JrnlView(); }},
            {"planner", 4, [] { return (CScrollView*)PlnrView(); }},
            {"calendar", 1, [] { return (CScrollView*)CaldView(1); }},
        };
        for (const Case& c : cases) {
          Show(c.hint);
          CScrollView* v = c.view();
          ExpectOnlyPaneShown(v, c.name);
          Scroll s = ScrollOf(v);
          EXPECT_EQ(s.mode, MM_LOENGLISH) << c.name;
          EXPECT_EQ(s.total, CSize(952, 666)) << c.name;
          EXPECT_EQ(s.dev, CSize(914, 639)) << c.name;
          EXPECT_TRUE(s.h && s.v) << c.name;
          CRect rc = ClientOf(v);
          EXPECT_LT(rc.Width(), 914) << c.name;
        }
        Frame()->MoveWindow(0, 0, 1400, 1000);
        return true;
      })
      .Then([] {
        for (LPARAM hint : {2, 3, 4, 1}) {
          Show(hint);
          CScrollView* v = DYNAMIC_DOWNCAST(CScrollView, Frame()->GetActiveView());
          if (hint == 1) v = CaldView(1);
          if (!v) {
            ADD_FAILURE() << "no scroll view for hint " << hint;
            continue;
          }
          ExpectOnlyPaneShown(v, "large");
          CRect split = ClientOf(&Frame()->m_wndSplitCols);
          EXPECT_GT(split.Width(), 952);
          Scroll s = ScrollOf(v);
          EXPECT_EQ(s.total, split.Size()) << hint;
          EXPECT_FALSE(s.h || s.v) << hint;  // the page fills the client area and no more
        }
        return true;
      });
  script.Run();
  EXPECT_TRUE(script.finished());
}

TEST_F(PlannerTest, ADisplayChangeMaximizesTheFrameAgainOnTheCalendar) {
  Script script;
  script
      .Then([] {
        Show(2);
        Frame()->ShowWindow(SW_RESTORE);
        Frame()->MoveWindow(10, 10, 700, 500);
        EXPECT_FALSE(Frame()->IsZoomed());
        Frame()->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 600));
        return true;
      })
      .Then([] {
        EXPECT_TRUE(Frame()->IsZoomed());
        EXPECT_EQ(Frame()->GetActiveView(), CaldView(2));
        EXPECT_EQ(BarTexts(::GetMenu(Frame()->m_hWnd)),
                  (std::vector<std::string>{"&File", "&Go", "&Rorido Zeviz", "&Help"}));
        ExpectOnlyPaneShown(CaldView(1), "after the display change");
        // the window system's own report of a new screen size reaches the frame the same way
        Show(4);
        Frame()->ShowWindow(SW_RESTORE);
        Frame()->MoveWindow(10, 10, 700, 500);
        QScreen* screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        return true;
      })
      .Then([] { return Frame()->IsZoomed() && Frame()->GetActiveView() == CaldView(2); })
      .Then([] {
        ExpectOnlyPaneShown(CaldView(1), "after the screen's change");
        return true;
      });
  script.Run();
  EXPECT_TRUE(script.finished());
}

TEST_F(PlannerTest, CommandsReachTheActiveViewThenTheDocumentTheFrameAndTheApplication) {
  Script script;
  int ticks = 0;
  auto handler = [](UINT id) -> CCmdTarget* {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    if (!Frame()->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) return nullptr;
    return info.pTarget;
  };
  script
      .Then([&] {
        CPlovDoc* doc = static_cast<CPlovDoc*>(Frame()->GetActiveDocument());
        // the calendar page's commands go to the hidden calendar view, the active one
        EXPECT_EQ(handler(ID_CALD_GO_ADBK), CaldView(2));
        EXPECT_EQ(handler(32792), doc);             // only the document has it
        EXPECT_EQ(handler(ID_FRAME_PLNR), Frame());  // only the frame
        EXPECT_EQ(handler(ID_APP_ABOUT), &theApp);   // only the application
        EXPECT_EQ(handler(ID_CALD_GO_CALD), nullptr);
        // as the menu and the frame's own commands send them
        Frame()->PostMessage(WM_COMMAND, ID_CALD_GO_ADBK);
        return true;
      })
      .Then([&] { return Frame()->GetActiveView() == AdBkView(); })
      .Then([&] {
        EXPECT_EQ(handler(ID_ADBK_GO_JRNL), AdBkView());
        EXPECT_EQ(handler(ID_CALD_GO_ADBK), nullptr);  // the calendar's own, no longer active
        // a command whose update handler disables it is not carried out
        Frame()->PostMessage(WM_COMMAND, ID_ADBK_GO_FIRST);
        return true;
      })
      .Then([&] { return ++ticks > 5; })
      .Then([&] {
        EXPECT_EQ(Frame()->GetActiveView(), AdBkView());
        Frame()->PostMessage(WM_COMMAND, ID_FRAME_PLNR);
        return true;
      })
      .Then([&] { return Frame()->GetActiveView() == PlnrView(); })
      .Then([&] {
        Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT);
        return true;
      })
      .Then([&] {
        HWND about = ::FindWindowA(nullptr, "About Plov");
        if (!about || !::IsWindowVisible(about)) return false;
        ::PostMessageA(about, WM_COMMAND, IDOK, 0);
        return true;
      })
      .Then([&] { return ::FindWindowA(nullptr, "About Plov") == nullptr; });
  script.Run();
  EXPECT_TRUE(script.finished());
}
