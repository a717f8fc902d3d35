// The HTML view in a frame, offscreen, against a web server inside the test: pages fetched and
// shown, links clicked with the mouse, the cancel flag, back and forward, home and search,
// posted data, anchors, pictures, scripts left out, and pages that will not load.
#include <afxhtml.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform_mfc_html/local_server.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// The arguments of one OnBeforeNavigate2 call, copied into strings so that they can be read after
// the call has returned.
struct Before {
  std::string url;
  std::string frame;
  std::string posted;
  std::string headers;
};

// What the view was told, in order.
struct Record {
  std::vector<Before> before;
  std::vector<std::string> events;  // "complete <url>", "title <text>", "document <url>"
  // Asked with the address before a page is loaded; true stops the navigation. Left empty, it lets
  // everything through.
  std::function<bool(const std::string&)> cancel;
  // Grows with each finished page. The tests wait on this count to learn that a navigation is
  // over.
  int documents = 0;
};
// The view is made through its runtime class, so the test cannot hand it a pointer. This one must
// be set before the view is created and stay set until its window is gone.
Record* g_rec = nullptr;

class TestHtmlView : public CHtmlView {
  DECLARE_DYNCREATE(TestHtmlView)
 public:
  void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR lpszTargetFrameName, CByteArray& baPostedData,
                         LPCTSTR lpszHeaders, BOOL* pbCancel) override {
    Before b{lpszURL, lpszTargetFrameName,
             std::string(reinterpret_cast<const char*>(baPostedData.GetData()), (size_t)baPostedData.GetSize()),
             lpszHeaders};
    // Recorded before the decision, so a cancelled navigation still counts as one that was asked
    // about.
    g_rec->before.push_back(b);
    if (g_rec->cancel && g_rec->cancel(b.url)) *pbCancel = TRUE;
  }
  void OnNavigateComplete2(LPCTSTR url) override { g_rec->events.push_back(std::string("complete ") + url); }
  void OnTitleChange(LPCTSTR text) override { g_rec->events.push_back(std::string("title ") + text); }
  void OnDocumentComplete(LPCTSTR url) override {
    ++g_rec->documents;
    g_rec->events.push_back(std::string("document ") + url);
  }
};
IMPLEMENT_DYNCREATE(TestHtmlView, CHtmlView)

std::string Png(QRgb colour) {
  // 24 by 24 gives 576 pixels of one colour, the number the picture test looks for on the screen.
  QImage img(24, 24, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  // The buffer writes into the byte array, which therefore has to be declared before it.
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes.toStdString();
}

class HtmlViewTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // Comes before CreateView, because the view's handlers use the pointer without a check.
    g_rec = &rec;
    doc = new CDocument;
    doc->m_bAutoDelete = FALSE;  // the test deletes it
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Browser", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(TestHtmlView);
    ctx.m_pCurrentDoc = doc;
    view = static_cast<TestHtmlView*>(frame->CreateView(&ctx));
    ASSERT_NE(view, nullptr);
    frame->SetActiveView(view);
    // Gives the view the frame's client area, so that there is something to show and to click on.
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
    // Qt has the window where the window system put it, so clicks land where they are aimed.
    ASSERT_TRUE(PumpUntil([&] {
      QWidget* w = WinWidget(frame->m_hWnd);
      POINT origin{0, 0};
      ::ClientToScreen(frame->m_hWnd, &origin);
      return w && w->isVisible() && w->mapToGlobal(QPoint(0, 0)) == QPoint(origin.x, origin.y);
    }));
  }
  void TearDown() override {
    // The window goes before the document, so the view can still take itself off the document's
    // list. The frame deletes itself with its window. Both tests of the pointer are for a SetUp
    // that stopped halfway.
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    delete doc;
    g_rec = nullptr;
    QtFixture::TearDown();
  }

  // Navigates and waits for the page to be shown.
  void Open(const std::string& url) {
    // Read before the navigation starts, so a page finished during Navigate2 itself is counted
    // too.
    int before = rec.documents;
    view->Navigate2(url.c_str());
    ASSERT_TRUE(PumpUntil([&] { return rec.documents > before; })) << url;
  }
  QTextBrowser* Browser() {
    // The browser is the view's first child window. The cast gives null if that child is some
    // other widget.
    return qobject_cast<QTextBrowser*>(WinWidget(::GetWindow(view->m_hWnd, GW_CHILD)));
  }
  std::string Shown() { return Browser()->toPlainText().toStdString(); }
  // Clicks the link whose text this is, with the mouse.
  void ClickLink(const QString& text) {
    QTextBrowser* b = Browser();
    QTextCursor c = b->document()->find(text);
    ASSERT_FALSE(c.isNull()) << text.toStdString();
    // find leaves the text selected. One character in, the cursor's rectangle lies inside the link
    // and not on its edge, where a click could miss.
    c.setPosition(c.selectionStart() + 1);
    // cursorRect is in viewport coordinates, while the click goes to the browser's window, so the
    // point is moved by the viewport's offset.
    QPoint at = b->viewport()->mapTo(b, b->cursorRect(c).center());
    MouseClick(::GetWindow(view->m_hWnd, GW_CHILD), POINT{at.x(), at.y()});
  }
  // n is a total for the whole test. Callers pass rec.documents + 1 after starting a navigation,
  // so they rely on the page finishing while messages are pumped and not inside the call that
  // started it.
  void WaitDocuments(int n) { ASSERT_TRUE(PumpUntil([&] { return rec.documents >= n; })); }

  Record rec;
  LocalServer server;
  CDocument* doc = nullptr;
  CFrameWnd* frame = nullptr;
  TestHtmlView* view = nullptr;
};

}  // namespace

TEST_F(HtmlViewTest, APageIsFetchedShownAndReported) {
  server.html("/index.html", "<html><head><title>Index</title></head><body><p>Hello there</p></body></html>");
  Open(server.url("/index.html"));
  const std::string url = server.url("/index.html");
  ASSERT_EQ(rec.before.size(), 1u);
  EXPECT_EQ(rec.before[0].url, url);
  // The whole list is compared, so the order counts: navigation complete, then title, then
  // document, with nothing reported twice.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"complete " + url, "title Index", "document " + url}));
  EXPECT_NE(Shown().find("Hello there"), std::string::npos);
  EXPECT_EQ(std::string(view->GetLocationURL()), url);
  EXPECT_EQ(std::string(view->GetLocationName()), "Index");
  EXPECT_FALSE(view->GetBusy());
  EXPECT_EQ(server.count("/index.html"), 1);
  // the browser fills the view
  RECT v, b;
  ::GetClientRect(view->m_hWnd, &v);
  ::GetClientRect(::GetWindow(view->m_hWnd, GW_CHILD), &b);
  EXPECT_EQ(v.right, b.right);
  EXPECT_EQ(v.bottom, b.bottom);
}

TEST_F(HtmlViewTest, AClickedLinkNavigatesAndTheCancelFlagStopsIt) {
  server.html("/index.html",
              "<html><body><p><a href=\"second.html\">Second page</a></p>"
              "<p><a href=\"/ask.tin\">Ask away</a></p></body></html>");
  server.html("/second.html", "<html><head><title>Second</title></head><body>The second one</body></html>");
  server.html("/ask.tin", "<html><body>Asked</body></html>");
  // Stops just the one address, so the index page and the second link still load.
  rec.cancel = [](const std::string& url) { return url.find("/ask.tin") != std::string::npos; };
  Open(server.url("/index.html"));

  ClickLink(QStringLiteral("Ask away"));
  // The first entry is the index page, the second the clicked link.
  ASSERT_TRUE(PumpUntil([&] { return rec.before.size() == 2; }));
  EXPECT_EQ(rec.before[1].url, server.url("/ask.tin")) << "links are absolute by then";
  // A fetch that must not happen cannot be waited for, so this gives a wrong one time to reach the
  // server.
  PumpFor(150);
  EXPECT_EQ(server.count("/ask.tin"), 0) << "a cancelled navigation fetches nothing";
  EXPECT_EQ(rec.documents, 1);
  EXPECT_NE(Shown().find("Second page"), std::string::npos) << "the page stays";
  EXPECT_EQ(std::string(view->GetLocationURL()), server.url("/index.html"));

  ClickLink(QStringLiteral("Second page"));
  WaitDocuments(2);
  EXPECT_EQ(rec.before.back().url, server.url("/second.html"));
  EXPECT_NE(Shown().find("The second one"), std::string::npos);
  EXPECT_EQ(std::string(view->GetLocationName()), "Second");
}

TEST_F(HtmlViewTest, BackAndForwardWalkTheHistory) {
  // p + 1 skips the slash: "/a" gets the title "a" and the text "page a".
  for (const char* p : {"/a", "/b", "/c"})
    server.html(p, std::string("<html><head><title>") + (p + 1) + "</title></head><body>page " + (p + 1) +
                       "</body></html>");
  view->GoBack();  // nothing to go back to
  view->GoForward();
  PumpFor(50);
  EXPECT_TRUE(rec.before.empty());
  Open(server.url("/a"));
  Open(server.url("/b"));
  Open(server.url("/c"));
  CHtmlView* browser = view;
  // Takes one step and waits for its page, then compares the title. A failed ASSERT in here leaves
  // the lambda and not the test.
  auto go = [this, browser](bool back, const char* expect) {
    int n = rec.documents;
    if (back)
      browser->GoBack();
    else
      browser->GoForward();
    ASSERT_TRUE(PumpUntil([&] { return rec.documents > n; }));
    EXPECT_EQ(std::string(view->GetLocationName()), expect);
  };
  // The history is a, b, c with c shown. Two steps back reach a, one forward reaches b. Opening a
  // then replaces c, so the history is a, b, a and the next step back gives b.
  go(true, "b");
  go(true, "a");
  go(false, "b");
  EXPECT_EQ(rec.before.back().url, server.url("/b")) << "going back and forth asks first too";
  // a new page drops what was ahead
  Open(server.url("/a"));
  // A forward step with nothing ahead must not even ask, so the number of questions has to stay
  // the same.
  size_t asked = rec.before.size();
  view->GoForward();
  PumpFor(50);
  EXPECT_EQ(rec.before.size(), asked);
  go(true, "b");
  // a cancelled step back stays where it is
  rec.cancel = [](const std::string&) { return true; };
  view->GoBack();
  PumpFor(100);
  EXPECT_EQ(std::string(view->GetLocationName()), "b");
  rec.cancel = nullptr;
  // The step back now reaches the first a, which shows that the cancelled one had not moved the
  // place in the history.
  go(true, "a");
}

TEST_F(HtmlViewTest, PagesThatWillNotLoadSaySoAndNothingBreaks) {
  Reply big;
  // 9 << 20 is 9,437,184 bytes, which the view is expected to refuse as too large.
  big.body = std::string(9 << 20, 'x');
  server.page("/big", big);
  Reply binary;
  binary.type = "application/octet-stream";
  binary.body = "\x01\x02";
  server.page("/binary", binary);
  Reply hang;
  hang.hang = true;
  server.page("/hang", hang);
  server.html("/ok", "<html><body>fine</body></html>");
  // a port nothing listens on
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  // Port 0 let the system choose a free port. The number has to be read before close, since a
  // closed server reports 0.
  const int deadPort = closed.serverPort();
  closed.close();
  struct Case {
    std::string url;
    std::string says;
  };
  // Each text is looked for anywhere in the page shown, so a case needs just the part that sets
  // its reason apart.
  const Case cases[] = {
      {server.url("/missing"), "The server answered 404 Not Found."},
      {"http://127.0.0.1:" + std::to_string(deadPort) + "/x", "refused"},
      {server.url("/big"), "too large"},
      {server.url("/binary"), "application/octet-stream cannot be shown"},
      {"ftp://127.0.0.1/file", "Addresses of this kind cannot be opened here."},
      {"/etc/passwd", "Addresses of this kind cannot be opened here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A failure also ends in a finished document, the page with the explanation, so the same wait
    // serves here.
    Open(c.url);
    std::string shown = Shown();
    EXPECT_NE(shown.find("This page could not be opened."), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    EXPECT_FALSE(view->GetBusy());
    EXPECT_EQ(std::string(view->GetLocationName()), "Cannot open the page");
  }
  // Depends on "/etc/passwd" being the last case. The bare path is reported as a file address
  // although it was not opened.
  EXPECT_EQ(std::string(view->GetLocationURL()), "file:///etc/passwd") << "the address that was asked for";
  // a page that never comes is dropped by the next one
  int n = rec.documents;
  view->Navigate2(server.url("/hang").c_str());
  // Once the server has the request, the load is really under way, and the next navigation has
  // something to drop.
  ASSERT_TRUE(PumpUntil([&] { return server.count("/hang") == 1; }));
  EXPECT_TRUE(view->GetBusy());
  Open(server.url("/ok"));
  PumpFor(100);
  // One more and not two: the dropped page must not report itself as finished.
  EXPECT_EQ(rec.documents, n + 1);
  EXPECT_EQ(Shown(), "fine");
}

TEST_F(HtmlViewTest, ScriptsAreLeftOutAndLocalFilesNeverRead) {
  // A colour of its own, unlike the red of the served picture, so the two can be told apart on the
  // screen.
  install().write("secret.png", Png(qRgb(250, 0, 250)));
  server.page("/red.png", Reply{200, "image/png", Png(qRgb(255, 0, 0)), {}, false});
  server.html("/page",
              "<html><body><p>Visible</p><script>document.write('Injected');</script>"
              "<img src=\"red.png\"><img src=\"file://" +
                  install().path("secret.png") +
                  "\"><script src=x.js>never closed</body></html>");
  Open(server.url("/page"));
  EXPECT_EQ(Shown().find("Injected"), std::string::npos);
  EXPECT_EQ(Shown().find("never closed"), std::string::npos);
  EXPECT_NE(Shown().find("Visible"), std::string::npos);
  // Pictures may be fetched after the text is reported as done, so the request is waited for.
  ASSERT_TRUE(PumpUntil([&] { return server.count("/red.png") == 1; }));
  EXPECT_EQ(server.count("/x.js"), 0);
  auto countOf = [&](QRgb c) {
    QImage shot = Grab(view->m_hWnd);
    int n = 0;
    // placeholder
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
  };
  // The picture is drawn some time after its request, so the screen is grabbed again until all 576
  // pixels are red.
  ASSERT_TRUE(PumpUntil([&] { return countOf(qRgb(255, 0, 0)) >= 24 * 24; })) << "the picture arrived and shows";
  // Checked after the red picture is visible, when the page has had time to draw its pictures.
  EXPECT_EQ(countOf(qRgb(250, 0, 250)), 0) << "a page cannot show a file of this machine";
}

TEST_F(HtmlViewTest, PostedDataHeadersAnchorsAndHome) {
  server.html("/form", "<html><body>posted</body></html>");
  server.html("/long", "<html><body><p>top</p><p><a href=\"#end\">to the end</a></p><a name=\"end\">end</a></body></html>");
  server.html("/home", "<html><head><title>Home</title></head><body>home</body></html>");
  server.html("/search", "<html><head><title>Search</title></head><body>search</body></html>");

  const char body[] = "a=1&b=2";
  int n = rec.documents;
  // sizeof counts the closing zero, so one is taken off and 7 bytes are posted.
  view->Navigate2(server.url("/form").c_str(), 0, "_top", "X-Test: yes\r\n", (LPVOID)body, sizeof body - 1);
  ASSERT_TRUE(PumpUntil([&] { return rec.documents > n; }));
  EXPECT_EQ(rec.before.back().posted, "a=1&b=2");
  EXPECT_EQ(rec.before.back().headers, "X-Test: yes\r\n");
  EXPECT_EQ(rec.before.back().frame, "_top");
  ASSERT_EQ(server.requests.back().path, "/form");
  EXPECT_EQ(server.requests.back().method, "POST");
  EXPECT_EQ(server.requests.back().body, "a=1&b=2");
  // The name was sent as "X-Test" and is looked up here in lower case.
  EXPECT_EQ(server.requests.back().headers["x-test"], "yes");

  Open(server.url("/long"));
  // Counted before the click. The move to the anchor still reports a document and changes the
  // address, but the server must see no new request.
  int fetched = server.count("/long");
  ClickLink(QStringLiteral("to the end"));
  WaitDocuments(rec.documents + 1);
  EXPECT_EQ(std::string(view->GetLocationURL()), server.url("/long#end"));
  EXPECT_EQ(server.count("/long"), fetched) << "a move within the page fetches nothing";

  // home and search pages are settings; without them, a blank page
  view->GoHome();
  WaitDocuments(rec.documents + 1);
  // Expects PLOV_HOME_PAGE to be unset when the test starts.
  EXPECT_EQ(std::string(view->GetLocationURL()), "about:blank");
  EXPECT_EQ(Shown(), "");
  setenv("PLOV_HOME_PAGE", server.url("/home").c_str(), 1);
  setenv("PLOV_SEARCH_PAGE", server.url("/search").c_str(), 1);
  view->GoHome();
  WaitDocuments(rec.documents + 1);
  EXPECT_EQ(std::string(view->GetLocationName()), "Home");
  view->GoSearch();
  WaitDocuments(rec.documents + 1);
  EXPECT_EQ(std::string(view->GetLocationName()), "Search");
  // The environment belongs to the whole process, so a value left here would change what later
  // tests see.
  unsetenv("PLOV_HOME_PAGE");
  unsetenv("PLOV_SEARCH_PAGE");
}

TEST_F(HtmlViewTest, TextIsDecodedAsThePageSays) {
  // In this encoding the single byte e9 is an accented e; Shown returns UTF-8, where the same
  // letter is the two bytes c3 a9.
  server.page("/latin", Reply{200, "text/html; charset=ISO-8859-1", "<html><body>caf\xe9</body></html>", {}, false});
  // The type names no encoding here, so the page's own meta tag has to decide.
  server.page("/meta", Reply{200, "text/html",
                             "<html><head><meta charset=\"utf-8\"></head><body>\xc3\xa9t\xc3\xa9</body></html>", {},
                             false});
  // Plain text must not be read as HTML, so its tags appear as they were written.
  server.page("/plain", Reply{200, "text/plain", "<b>not bold</b>", {}, false});
  Open(server.url("/latin"));
  EXPECT_EQ(Shown(), "caf\xc3\xa9");
  Open(server.url("/meta"));
  EXPECT_EQ(Shown(), "\xc3\xa9t\xc3\xa9");
  Open(server.url("/plain"));
  EXPECT_EQ(Shown(), "<b>not bold</b>");
}
