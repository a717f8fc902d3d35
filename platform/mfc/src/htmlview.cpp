// CHtmlView: a view whose one child window is the browser; navigations, their history and the
// browser's events.
#include <afxhtml.h>

#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <cstring>
#include <deque>

#include "platform/mfc/src/afx_impl.h"
#include "platform/mfc/src/html_viewer.h"
#include "win_qt.h"
#include "win_settings.h"

IMPLEMENT_DYNCREATE(CHtmlView, CView)

namespace {

const char kBrowserClass[] = "AfxHtmlBrowser";
// kFetchDone carries the fetch's serial in LPARAM. kLinkClicked carries nothing, as the address
// waits in AfxHtmlState::links.
enum : WPARAM { kLinkClicked = 1, kFetchDone = 2 };

// What the browser tells the view comes as this message of the view's window.
UINT NotifyMessage() {
  static const UINT msg = ::RegisterWindowMessageA("AfxHtmlViewNotify");
  return msg;
}

QWidget* MakeBrowser(HWND, QWidget* parent, const CREATESTRUCTA*) { return new afxhtml::Viewer(parent); }

void RegisterBrowserClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProcA;  // which hands the input on to the widget
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kBrowserClass;
  ::RegisterClassWidgetA(&wc, MakeBrowser);
}

// Text crosses between CString and QString as UTF-8; a null pointer becomes an empty string.
QString ToQ(LPCTSTR s) { return QString::fromUtf8(s ? s : ""); }
CString FromQ(const QString& s) { return CString(s.toUtf8().constData()); }

// Splits at the first colon only, so "X-Time: 10:30" gives the value "10:30". Lines without a
// colon, or with nothing before it, are skipped.
afxhtml::Headers ParseHeaders(LPCTSTR lpszHeaders) {
  afxhtml::Headers out;
  const QStringList lines = ToQ(lpszHeaders).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    int colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0) continue;
    out.emplace_back(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
  }
  return out;
}

}  // namespace

// The navigation state of one view. Begin fills the pending fields, and location, base, title,
// history and at change only in Loaded, so a cancelled or replaced navigation leaves them alone.
// at is -1 or an index into history.
struct AfxHtmlState {
  HWND browser = nullptr;
  // Becomes null by itself when the widget is deleted, which is why the methods test it before
  // use.
  QPointer<afxhtml::Viewer> viewer;
  std::vector<QUrl> history;
  int at = -1;  // the history entry shown
  QUrl location;
  QUrl base;
  QString title;
  bool busy = false;
  // the navigation under way
  bool pending = false;
  QUrl pendingUrl;
  int pendingKind = 0;
  unsigned pendingSerial = 0;
  std::deque<QUrl> links;  // clicked, waiting for the view
};

BEGIN_MESSAGE_MAP(CHtmlView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CHtmlView::CHtmlView() : m_pState(new AfxHtmlState) {}

CHtmlView::~CHtmlView() {
  // The linked callback holds a raw pointer to the state deleted below, so a widget that is still
  // alive must lose its callbacks first.
  if (m_pState->viewer) {
    m_pState->viewer->done = nullptr;
    m_pState->viewer->linked = nullptr;
  }
  delete m_pState;
}

int CHtmlView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  RegisterBrowserClass();
  CRect rc;
  GetClientRect(&rc);
  HWND browser = ::CreateWindowExA(0, kBrowserClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, rc.Width(),
                                   rc.Height(), m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(),
                                   nullptr);
  auto* viewer = dynamic_cast<afxhtml::Viewer*>(::WinWidget(browser));
  if (!browser || !viewer) return -1;
  m_pState->browser = browser;
  m_pState->viewer = viewer;
  HWND self = m_hWnd;
  AfxHtmlState* state = m_pState;
  // Clicks and finished fetches are posted, not handled on the spot. The widget's own handler
  // returns first, and a done() called from inside Fetch or Local is seen only after the serial
  // has been stored.
  viewer->linked = [self, state](const QUrl& url) {
    state->links.push_back(url);
    ::PostMessageA(self, NotifyMessage(), kLinkClicked, 0);
  };
  viewer->done = [self](unsigned serial) { ::PostMessageA(self, NotifyMessage(), kFetchDone, (LPARAM)serial); };
  return 0;
}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A size message can come while there is no browser window yet.
  if (m_pState->browser) ::MoveWindow(m_pState->browser, 0, 0, cx, cy, TRUE);
}

void CHtmlView::OnSetFocus(CWnd*) {
  if (m_pState->browser) ::SetFocus(m_pState->browser);
}

// The callbacks go before Abort, and pending is cleared so that Loaded ignores a notification
// already posted.
void CHtmlView::OnDestroy() {
  if (m_pState->viewer) {
    m_pState->viewer->done = nullptr;
    m_pState->viewer->linked = nullptr;
    m_pState->viewer->Abort();
  }
  m_pState->pending = false;
  m_pState->busy = false;
  CView::OnDestroy();
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // NotifyMessage() is 0 if registering failed. The second test then keeps message 0 from being
  // taken for a notification.
  if (message != NotifyMessage() || !message) return CView::WindowProc(message, wParam, lParam);
  if (wParam == kFetchDone) {
    Loaded((unsigned)lParam);
  } else if (wParam == kLinkClicked && !m_pState->links.empty()) {
    // Every click queues one address and posts one message, so one address is taken per message.
    QUrl link = m_pState->links.front();
    m_pState->links.pop_front();
    // The base is the address after redirects: with "/docs/index.html" as base, the link "a.html"
    // leads to "/docs/a.html".
    QUrl base = m_pState->base.isEmpty() ? m_pState->location : m_pState->base;
    CByteArray none;
    Begin(FromQ(base.resolved(link).toString()), Kind::New, 0, nullptr, nullptr, none);
  }
  return 0;
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen) {
  CByteArray post;
  if (lpvPostData && dwPostDataLen) {
    post.SetSize(dwPostDataLen);
    std::memcpy(post.GetData(), lpvPostData, dwPostDataLen);
  }
  // Completes what a user typed, such as a bare host name without a scheme. Text that gives no
  // valid address is passed on unchanged, so OnBeforeNavigate2 still sees it.
  QUrl url = QUrl::fromUserInput(ToQ(lpszURL).trimmed());
  Begin(url.isValid() ? FromQ(url.toString()) : CString(lpszURL ? lpszURL : ""), Kind::New, dwFlags,
        lpszTargetFrameName, lpszHeaders, post);
}

// Only asks for the entry before; at moves in Loaded once the fetch has ended. With at 2 it
// fetches history[1], with 0 or -1 it does nothing.
void CHtmlView::GoBack() {
  AfxHtmlState& s = *m_pState;
  if (s.at <= 0) return;
  CByteArray none;
  Begin(FromQ(s.history[(size_t)s.at - 1].toString()), Kind::Back, 0, nullptr, nullptr, none);
}

void CHtmlView::GoForward() {
  AfxHtmlState& s = *m_pState;
  if (s.at < 0 || s.at + 1 >= (int)s.history.size()) return;
  CByteArray none;
  Begin(FromQ(s.history[(size_t)s.at + 1].toString()), Kind::Forward, 0, nullptr, nullptr, none);
}

void CHtmlView::GoHome() { Navigate2(::WinSetting("home_page").c_str()); }
void CHtmlView::GoSearch() { Navigate2(::WinSetting("search_page").c_str()); }

CString CHtmlView::GetLocationURL() const { return FromQ(m_pState->location.toString()); }

CString CHtmlView::GetLocationName() const {
  return FromQ(m_pState->title.isEmpty() ? m_pState->location.toString() : m_pState->title);
}

BOOL CHtmlView::GetBusy() const { return m_pState->busy; }

// The events do nothing by default; a derived view overrides them. Leaving the BOOL alone lets the
// navigation go on.
void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL*) {}
void CHtmlView::OnNavigateComplete2(LPCTSTR) {}
void CHtmlView::OnDocumentComplete(LPCTSTR) {}
void CHtmlView::OnTitleChange(LPCTSTR) {}

void CHtmlView::Begin(const CString& url, Kind kind, DWORD dwFlags, LPCTSTR lpszTargetFrameName,
                      LPCTSTR lpszHeaders, const CByteArray& post) {
  if (!m_hWnd || !m_pState->viewer) return;
  // The override gets a copy it may change, and what it leaves there is what gets sent.
  CByteArray posted;
  posted.Copy(post);
  BOOL cancel = FALSE;
  OnBeforeNavigate2(url, dwFlags, lpszTargetFrameName ? lpszTargetFrameName : "", posted,
                    lpszHeaders ? lpszHeaders : "", &cancel);
  // The override can run any code, so the viewer is tested again.
  if (cancel || !m_pState->viewer) return;
  AfxHtmlState& s = *m_pState;
  const QUrl target(ToQ(url));
  s.pending = true;
  s.pendingUrl = target;
  s.pendingKind = (int)kind;
  s.busy = true;
  // A move from "page#a" to "page#b" only scrolls. Going back or forward, posting data, or an
  // address without a fragment fetches the page again.
  const bool samePage = kind == Kind::New && posted.IsEmpty() && target.hasFragment() && !s.location.isEmpty() &&
                        target.adjusted(QUrl::RemoveFragment) == s.location.adjusted(QUrl::RemoveFragment);
  if (samePage) {
    afxhtml::Page page;
    page.url = target;
    page.base = s.base;
    page.ok = true;
    page.sameDocument = true;
    s.pendingSerial = s.viewer->Local(page);
    return;
  }
  QByteArray body(reinterpret_cast<const char*>(posted.GetData()), (int)posted.GetSize());
  s.pendingSerial = s.viewer->Fetch(target, body, ParseHeaders(lpszHeaders));
}

void CHtmlView::Loaded(unsigned serial) {
  AfxHtmlState& s = *m_pState;
  // A newer Begin has replaced pendingSerial, so the message of an older request fails this test.
  if (!s.pending || serial != s.pendingSerial || !s.viewer) return;  // one that was dropped
  s.pending = false;
  s.busy = false;
  const afxhtml::Page page = s.viewer->Fetched();
  if (page.sameDocument)
    s.viewer->scrollToAnchor(page.url.fragment());
  else
    s.viewer->Show(page);
  // Failure pages come through here too, so an address that could not be opened also becomes the
  // location and enters the history.
  s.location = s.pendingUrl;
  if (!page.sameDocument) s.base = page.base;
  switch ((Kind)s.pendingKind) {
    case Kind::Back: --s.at; break;
    case Kind::Forward: ++s.at; break;
    case Kind::New:
      // Drops the entries ahead of the current one. With four entries and at 1, two are kept, the
      // new one is added and at becomes 2; with at -1 the history starts afresh.
      s.history.resize((size_t)(s.at + 1));
      s.history.push_back(s.location);
      s.at = (int)s.history.size() - 1;
      break;
  }
  const CString url = FromQ(s.location.toString());
  // Read after Show, because the title comes from the document that Show filled.
  QString title = page.sameDocument ? s.title : s.viewer->Title();
  // During this call GetLocationURL already gives the new address, while s.title still holds the
  // old title.
  OnNavigateComplete2(url);
  if (title != s.title) {
    s.title = title;
    OnTitleChange(FromQ(title));
  }
  OnDocumentComplete(url);
}
