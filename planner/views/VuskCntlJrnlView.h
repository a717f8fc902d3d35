#pragma once
// The journal page: a form view on template 230 in row 1 of the frame's inner splitter, shown
// by view hint 3 (always on today) or by ShowJrnlPane (on the day its calendar holds).
#include <afxext.h>

#include "planner/res/resource.h"

class CPageFrame;
class CPlovDoc;

class VuskCntlJrnlView : public CFormView {
 protected:
  VuskCntlJrnlView();
  DECLARE_DYNCREATE(VuskCntlJrnlView)

 public:
  enum { IDD = IDD_JRNL_VIEW };

  CPlovDoc* m_pDoc;      // taken at the initial update
  CPageFrame* m_pFrame;  // likewise; until then the view ignores every hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;

  // Makes the journal the visible pane and the active view, with its scroll sizes.
  void ShowJrnlPane();

  ~VuskCntlJrnlView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoCald();
  afx_msg void OnGoAdBk();
  afx_msg void OnGoPlnr();
  DECLARE_MESSAGE_MAP()
};
