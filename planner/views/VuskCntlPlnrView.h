#pragma once
// The planner page: a form view on template 232 in row 2 of the frame's inner splitter, shown
// by view hint 4 on the day its calendar holds.
#include <afxext.h>

#include "planner/res/resource.h"

class CPageFrame;
class CPlovDoc;

class VuskCntlPlnrView : public CFormView {
 protected:
  VuskCntlPlnrView();
  DECLARE_DYNCREATE(VuskCntlPlnrView)

 public:
  enum { IDD = IDD_PLNR_VIEW };

  CPlovDoc* m_pDocu;     // taken at the initial update
  CPageFrame* m_pFrame;  // likewise; until then the view ignores every hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;

  // Makes the planner the visible pane, with its scroll sizes.
  void ShowPlnrPane();

  ~VuskCntlPlnrView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoCald();
  afx_msg void OnGoAdBk();
  afx_msg void OnGoJrnl();
  DECLARE_MESSAGE_MAP()
};
