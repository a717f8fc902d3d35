#pragma once
// The address-book page: a form view on template 228 in row 0 of the frame's inner splitter,
// shown by view hint 2.
#include <afxext.h>

#include "resource.h"

class CMainFrame;
class CPlovDoc;

class VuskCntlAdBkView : public CFormView {
 protected:
  VuskCntlAdBkView();
  DECLARE_DYNCREATE(VuskCntlAdBkView)

 public:
  enum { IDD = IDD_ADBK_VIEW };

  CPlovDoc* m_pDocu;    // taken at the initial update
  CMainFrame* m_pFrame;  // likewise; until then the view ignores every hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;

  // Widens the address book's pane to the whole client area and makes this the active view.
  void ShowAdBkPane();

  ~VuskCntlAdBkView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoCald();
  afx_msg void OnGoPlnr();
  afx_msg void OnGoJrnl();
  afx_msg void OnGoFirstView();
  afx_msg void OnUpdateGoFirstView(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
