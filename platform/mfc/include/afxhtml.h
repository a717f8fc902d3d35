#pragma once
// The class library's HTML view: a view that shows web pages. Its browser is a light one:
// pages are fetched over HTTP or HTTPS (and "about:blank"), shown with their text, links,
// tables and pictures, and never run scripts. A click on a link navigates.
//
// Every navigation (Navigate2, a link, GoBack, GoForward, GoHome, GoSearch) first asks
// OnBeforeNavigate2, whose cancel flag stops it: the view then stays on the page it shows.
// Otherwise the page is fetched; when it is shown, OnNavigateComplete2, OnTitleChange (when the
// title changed) and OnDocumentComplete follow. A page that cannot be fetched or shown leaves a
// short page saying so and why, at the address that was asked for. Links and finished fetches
// reach the view as messages of its window, so the handlers run from the message loop.
//
// GoHome and GoSearch open the settings home_page and search_page (win_settings.h).
#include <afxwin.h>

struct AfxHtmlState;

class CHtmlView : public CView {
  DECLARE_DYNCREATE(CHtmlView)
 public:
  CHtmlView();
  ~CHtmlView() override;

  // The address (http://, https:// or about:blank); flags, target frame and headers go to
  // OnBeforeNavigate2 as given; posted data, when there is some, is sent with the headers.
  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                 LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
  void GoBack();
  void GoForward();
  void GoHome();
  void GoSearch();

  // The address of the page shown (or being asked for after a failure), its title, and
  // whether a page is being fetched.
  CString GetLocationURL() const;
  CString GetLocationName() const;
  BOOL GetBusy() const;

  // The browser's events. The defaults do nothing.
  virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                 CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
  virtual void OnNavigateComplete2(LPCTSTR strURL);
  virtual void OnDocumentComplete(LPCTSTR lpszURL);
  virtual void OnTitleChange(LPCTSTR lpszText);

 protected:
  void OnDraw(CDC* pDC) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  enum class Kind { New, Back, Forward };
  void Begin(const CString& url, Kind kind, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
             const CByteArray& post);
  void Loaded(unsigned serial);
  AfxHtmlState* m_pState;
};
