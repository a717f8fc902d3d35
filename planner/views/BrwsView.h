#pragma once
// The browser page: the broadcaster's web section of the title character, where two of the
// site's links are page switches of the planner (the "ask" page opens the calendar, the
// streaming-media player the journal). No pane of the frame holds it yet. The site's two host
// names are the settings site_host and stream_host.
#include <afxhtml.h>

class CPlovDoc;

class BrwsView : public CHtmlView {
 protected:
  BrwsView();
  DECLARE_DYNCREATE(BrwsView)

 public:
  ~BrwsView() override;
  CPlovDoc* GetDocument() const;

  // The full addresses: http:// and the host, then the path.
  static CString StartAddress();
  static CString AskAddress();
  static CString StreamAddress();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostedData,
                         LPCTSTR lpszHeaders, BOOL* pbCancel) override;
  void OnDocumentComplete(LPCTSTR lpszURL) override;

  afx_msg void OnGoBack();
  afx_msg void OnGoForward();
  afx_msg void OnGoHome();
  afx_msg void OnGoSearch();
  DECLARE_MESSAGE_MAP()
};
