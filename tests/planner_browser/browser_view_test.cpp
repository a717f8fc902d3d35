// The browser page over the real main frame, against a web server inside the test standing in
// for the broadcaster's site: the start page, the "ask" link opening the calendar page and the
// streaming-media link the journal page, each leaving the browser where it was, any other link
// navigating, and a site that will not answer.
#include <afxhtml.h>

#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "planner/views/BrwsView.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "tests/platform_mfc_html/local_server.h"
#include "tests/support/planner_fixture.h"
#include "tests/support/planner_frame_fixture.h"
#include "win_qt.h"

using namespace plovtest;

namespace {

// These are server paths without a host; the host is put in front where a full address is built.
// kAsk and the episodes page both extend kStart, so telling the links apart takes more than a
// shared beginning.
const char kStart[] = "/zbn/zapframe/animation/telvo";
const char kAsk[] = "/zbn/zapframe/animation/telvo/ask.tin";
const char kStream[] = "/zbn/realmedia/playra.cgi?/zbn/realmedia";

// The view takes its addresses from two environment variables, so SetUp sets them and fills the
// server before a test creates the view. ClickLink then acts on the browser window, while Active
// reports what the planner's own frame did in answer.
class BrowserPage : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
    // The port is known only once the server runs, so every expected address is built from this
    // string.
    site = "127.0.0.1:" + std::to_string(server.port());
    // the streaming host is the same server under another name, written as a person might
    stream = "LocalHost:" + std::to_string(server.port());
    // The mixed case of the stream host matters: the addresses are expected in lower case, so the
    // streaming link is recognised only if the case of the host makes no difference.
    setenv("PLOV_SITE_HOST", site.c_str(), 1);
    setenv("PLOV_STREAM_HOST", stream.c_str(), 1);
    server.html(kStart, "<html><head><title>Telvo</title></head><body>"
                        "<p><a href=\"http://" + site + kAsk + "\">Ask Telvo</a></p>"
                        "<p><a href=\"http://" + stream + kStream + "\">Watch Telvo</a></p>"
                        "<p><a href=\"" + std::string(kStart) + "/episodes.html\">Episodes</a></p>"
                        "</body></html>");
    server.html(std::string(kStart) + "/episodes.html",
                "<html><head><title>Episodes</title></head><body>All the episodes</body></html>");
    server.html(kAsk, "<html><body>asked</body></html>");
  }
  void TearDown() override {
    // The browser view hangs on the planner's document, so its frame goes first, while that
    // document is still there. The null test covers a test that never made the frame.
    if (browserFrame && ::IsWindow(browserFrame->m_hWnd)) browserFrame->DestroyWindow();
    frame.Close();
    // The environment belongs to the whole process; left set, these hosts would reach the tests
    // that run afterwards.
    unsetenv("PLOV_SITE_HOST");
    unsetenv("PLOV_STREAM_HOST");
    PlannerTest::TearDown();
  }

  // The planner's frame on the address book, and the browser page in a frame of its own over
  // the same document, shown once it has its start page.
  void Open() {
    frame.Open(ID_FRAME_ADBK, [this] { return (CView*)frame.Doc()->m_pAdBkView; });
    // A CFrameWnd deletes itself when its window is destroyed, so it has to come from new and is
    // not deleted in TearDown.
    browserFrame = new CFrameWnd;
    ASSERT_TRUE(browserFrame->Create(nullptr, "Browser", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    // CreateView makes the view from the class given here and attaches it to the given document,
    // which lets the browser share the planner's document without being one of its pages.
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(BrwsView);
    ctx.m_pCurrentDoc = frame.Doc();
    view = static_cast<BrwsView*>(browserFrame->CreateView(&ctx));
    ASSERT_NE(view, nullptr);
    browserFrame->RecalcLayout();
    browserFrame->InitialUpdateFrame(nullptr, TRUE);
    // Both halves are needed: the view may be idle before its first navigation has begun, and the
    // text alone does not show that loading has ended.
    ASSERT_TRUE(PumpUntil([&] { return !view->GetBusy() && Shown().find("Ask Telvo") != std::string::npos; }));
    // ClickLink works out its point from Qt's geometry but clicks through the window handle. Until
    // both agree on where the frame's client area is, a click could land beside the link.
    ASSERT_TRUE(PumpUntil([&] {
      QWidget* w = WinWidget(browserFrame->m_hWnd);
      POINT origin{0, 0};
      ::ClientToScreen(browserFrame->m_hWnd, &origin);
      return w && w->mapToGlobal(QPoint(0, 0)) == QPoint(origin.x, origin.y);
    }));
  }
  // The cast gives null when the child is not a text browser. Shown turns that into empty text, so
  // a wait can poll it at any moment.
  QTextBrowser* Browser() { return qobject_cast<QTextBrowser*>(WinWidget(::GetWindow(view->m_hWnd, GW_CHILD))); }
  std::string Shown() { return Browser() ? Browser()->toPlainText().toStdString() : ""; }
  void ClickLink(const QString& text) {
    QTextBrowser* b = Browser();
    QTextCursor c = b->document()->find(text);
    ASSERT_FALSE(c.isNull()) << text.toStdString();
    // One character in, the caret stands between the first two letters, as after the "A" of "Ask
    // Telvo", so the point is inside the link and not on its left edge.
    c.setPosition(c.selectionStart() + 1);
    // cursorRect is relative to the viewport, but the click goes to the browser's own window,
    // hence the mapping.
    QPoint at = b->viewport()->mapTo(b, b->cursorRect(c).center());
    MouseClick(::GetWindow(view->m_hWnd, GW_CHILD), POINT{at.x(), at.y()});
  }
  std::string Location() { return std::string(view->GetLocationURL()); }
  CView* Active() { return frame.Frame()->GetActiveView(); }

  LocalServer server;
  std::string site, stream;
  PlannerFrame frame;
  CFrameWnd* browserFrame = nullptr;
  BrwsView* view = nullptr;
};

}  // namespace

TEST_F(BrowserPage, OpensTheSitesStartPage) {
  Open();
  EXPECT_EQ(frame.Doc()->m_pBrwsView, view);
  EXPECT_EQ(Location(), "http://" + site + kStart);
  EXPECT_EQ(std::string(view->GetLocationName()), "Telvo");
  EXPECT_EQ(server.count(kStart), 1);
  // page switches of the planner leave the browser alone
  frame.Doc()->UpdateAllViews(nullptr, VIEWHINT_JRNL);
  PumpFor(50);
  EXPECT_EQ(Location(), "http://" + site + kStart);
}

TEST_F(BrowserPage, TheAskLinkShowsTheCalendarPageAndTheBrowserStays) {
  Open();
  ASSERT_EQ(Active(), frame.Doc()->m_pAdBkView);
  ClickLink(QStringLiteral("Ask Telvo"));
  // The test is by class and not by pointer, since the planner's frame holds two calendar views
  // and either may be the active one.
  ASSERT_TRUE(PumpUntil([&] { return Active() && Active()->IsKindOf(RUNTIME_CLASS(TCaldView)); }))
      << "the calendar page is shown";
  // A request that was not cancelled would need a moment to reach the server; without this wait
  // the zero below would prove little.
  PumpFor(100);
  EXPECT_EQ(server.count(kAsk), 0) << "the navigation was cancelled";
  EXPECT_EQ(Location(), "http://" + site + kStart);
  EXPECT_NE(Shown().find("Ask Telvo"), std::string::npos);
}

TEST_F(BrowserPage, TheStreamingLinkShowsTheJournalPage) {
  Open();
  ClickLink(QStringLiteral("Watch Telvo"));
  ASSERT_TRUE(PumpUntil([&] { return Active() == frame.Doc()->m_pJrnlView; })) << "the journal page is shown";
  PumpFor(100);
  // The stream host is this same server, so a navigation that slipped through would be counted
  // here.
  EXPECT_EQ(server.count("/zbn/realmedia/playra.cgi?/zbn/realmedia"), 0);
  EXPECT_EQ(Location(), "http://" + site + kStart);
}

TEST_F(BrowserPage, AnyOtherLinkNavigates) {
  Open();
  ClickLink(QStringLiteral("Episodes"));
  ASSERT_TRUE(PumpUntil([&] { return Shown().find("All the episodes") != std::string::npos; }));
  EXPECT_EQ(Location(), "http://" + site + kStart + "/episodes.html");
  EXPECT_EQ(Active(), frame.Doc()->m_pAdBkView) << "no page switch";
  // the page's back command
  view->SendMessage(WM_COMMAND, ID_BRWS_GO_BACK);
  // Waiting for the address and for the end of loading lets the forward command start from a
  // settled page.
  ASSERT_TRUE(PumpUntil([&] { return Location() == "http://" + site + kStart && !view->GetBusy(); }));
  view->SendMessage(WM_COMMAND, ID_BRWS_GO_FORWARD);
  ASSERT_TRUE(PumpUntil([&] { return Shown().find("All the episodes") != std::string::npos; }));
  // Home leads to the blank page, not back to the site's start page.
  view->SendMessage(WM_COMMAND, ID_BRWS_GO_HOME);
  ASSERT_TRUE(PumpUntil([&] { return Location() == "about:blank"; }));
}

TEST_F(BrowserPage, ASiteThatWillNotAnswerLeavesAClearPage) {
  // a port nothing listens on
  QTcpServer closed;
  // Port 0 lets the system pick a free port. Its number has to be read before close, after which
  // the server no longer reports one.
  closed.listen(QHostAddress::LocalHost, 0);
  site = "127.0.0.1:" + std::to_string(closed.serverPort());
  closed.close();
  setenv("PLOV_SITE_HOST", site.c_str(), 1);
  // The steps of Open are repeated here because Open waits for the text of the start page, which
  // never arrives in this test.
  frame.Open(ID_FRAME_ADBK, [this] { return (CView*)frame.Doc()->m_pAdBkView; });
  browserFrame = new CFrameWnd;
  ASSERT_TRUE(browserFrame->Create(nullptr, "Browser", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
  CCreateContext ctx;
  ctx.m_pNewViewClass = RUNTIME_CLASS(BrwsView);
  ctx.m_pCurrentDoc = frame.Doc();
  view = static_cast<BrwsView*>(browserFrame->CreateView(&ctx));
  browserFrame->InitialUpdateFrame(nullptr, TRUE);
  ASSERT_TRUE(PumpUntil([&] { return !view->GetBusy(); }));
  EXPECT_NE(Shown().find("This page could not be opened."), std::string::npos) << Shown();
  // The address stays the one asked for, even though the text shown is the browser's own message.
  EXPECT_EQ(Location(), "http://" + site + kStart);
}

// No window is needed: the addresses are static and follow the environment at each call. Names
// under .invalid are reserved and never resolve, so an unset host reaches no real site.
TEST(BrowserAddresses, TheHostsAreSettingsThatGoNowhereByDefault) {
  unsetenv("PLOV_SITE_HOST");
  unsetenv("PLOV_STREAM_HOST");
  EXPECT_EQ(std::string(BrwsView::StartAddress()), "http://site.invalid/zbn/zapframe/animation/telvo");
  EXPECT_EQ(std::string(BrwsView::AskAddress()), "http://site.invalid/zbn/zapframe/animation/telvo/ask.tin");
  EXPECT_EQ(std::string(BrwsView::StreamAddress()), "http://stream.invalid/zbn/realmedia/playra.cgi?/zbn/realmedia");
  setenv("PLOV_SITE_HOST", "Web.Example:8080", 1);
  EXPECT_EQ(std::string(BrwsView::StartAddress()), "http://web.example:8080/zbn/zapframe/animation/telvo");
  unsetenv("PLOV_SITE_HOST");
}
