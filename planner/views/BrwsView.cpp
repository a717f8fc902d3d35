/*
 * Loads the site's start page and inspects each navigation before it happens. An address that
 * contains the ask or stream address is cancelled and becomes a view hint, which the document
 * passes to its views; other addresses load as usual. Addresses are built from the settings on
 * every call, so a changed host setting counts from the next comparison.
 */
#include "planner/views/BrwsView.h"

#include "planner/data/PlovDoc.h"
#include "planner/pages/PageFrame.h"
#include "planner/res/resource.h"
#include "win_settings.h"

IMPLEMENT_DYNCREATE(BrwsView, CHtmlView)

BEGIN_MESSAGE_MAP(BrwsView, CHtmlView)
  ON_COMMAND(ID_BRWS_GO_BACK, OnGoBack)
  ON_COMMAND(ID_BRWS_GO_FORWARD, OnGoForward)
  ON_COMMAND(ID_BRWS_GO_HOME, OnGoHome)
  ON_COMMAND(ID_BRWS_GO_SEARCH, OnGoSearch)
END_MESSAGE_MAP()

namespace {

// Host names know no case; the browser reports them in small letters.
CString Address(const char* setting, const char* path) {
  CString host(WinSetting(setting).c_str());
  host.MakeLower();
  return "http://" + host + path;
}

}  // namespace

BrwsView::BrwsView() {}
BrwsView::~BrwsView() {}

// The cast is unchecked and yields null while no document is attached, so callers test the result.
CPlovDoc* BrwsView::GetDocument() const { return static_cast<CPlovDoc*>(m_pDocument); }

CString BrwsView::StartAddress() { return Address("site_host", "/zbn/zapframe/animation/telvo"); }
CString BrwsView::AskAddress() { return Address("site_host", "/zbn/zapframe/animation/telvo/ask.tin"); }
CString BrwsView::StreamAddress() { return Address("stream_host", "/zbn/realmedia/playra.cgi?/zbn/realmedia"); }

void BrwsView::DoDataExchange(CDataExchange*) {}

void BrwsView::OnInitialUpdate() {
  if (CPlovDoc* pDocu = GetDocument()) pDocu->m_pBrwsView = this;
  Navigate2(StartAddress(), 0, nullptr, nullptr);
  CHtmlView::OnInitialUpdate();
}

void BrwsView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  GetParentFrame();
  CHtmlView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// The page follows no page switch.
void BrwsView::OnUpdate(CView*, LPARAM, CObject*) {}

void BrwsView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                 CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) {
  CString url(lpszURL);
  // Find matches anywhere in the address, so added query text still counts. The start address
  // lacks the final /ask.tin and therefore loads normally.
  if (url.Find(AskAddress()) >= 0) {
    *pbCancel = TRUE;
    // With nullptr as sender this view is notified too; its empty OnUpdate ignores the hint.
    if (CPlovDoc* pDocu = GetDocument()) pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD);
  }
  if (url.Find(StreamAddress()) >= 0) {
    *pbCancel = TRUE;
    if (CPlovDoc* pDocu = GetDocument()) pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL);
  }
  CHtmlView::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
}

void BrwsView::OnDocumentComplete(LPCTSTR lpszURL) {
  // The cast gives null under another kind of frame, and the address is then not passed on.
  if (auto* pFrame = DYNAMIC_DOWNCAST(CPageFrame, GetParentFrame())) pFrame->SetUrlText(lpszURL);
  CHtmlView::OnDocumentComplete(lpszURL);
}

void BrwsView::OnGoBack() { GoBack(); }
void BrwsView::OnGoForward() { GoForward(); }
void BrwsView::OnGoHome() { GoHome(); }
void BrwsView::OnGoSearch() { GoSearch(); }
