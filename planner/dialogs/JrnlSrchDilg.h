#pragma once
// "Search for Journal entries": while the user types, every journal entry whose preview (its
// first 50 characters) holds the text is listed with its date; by default regardless of case,
// the previews then shown in capitals. A double click closes the box with -1 and turns the
// journal to that entry's day.
#include <afxocx.h>
#include <afxwin.h>

#include "planner/controls/CfpList.h"
#include "planner/res/resource.h"

class CPlovDoc;

class JrnlSrchDilg : public CDialog {
 public:
  explicit JrnlSrchDilg(CWnd* pParent = nullptr);
  enum { IDD = IDD_JRNL_SRCH_DILG };

  // Must be called before DoModal: the journal page, whose calendar a double click moves, and
  // the document whose journal index is searched.
  void JrnlSrchDilgPassDocu(CView* pView, CPlovDoc* pDoc);

  CButton m_CaseSensitive;
  CEdit m_SrchEdit;
  CfpList m_ResultList;
  CString m_strSrch;
  CView* m_pView;
  CPlovDoc* m_pDoc;
  int m_bCase;
  CBrush m_GrayBrush;
  CBrush m_WhiteBrush;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void DoSrch();
  afx_msg void OnCaseSensitive();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  afx_msg void OnDblClickList();
  DECLARE_EVENTSINK_MAP()

  void AddIfMatch(const class TextFinder& finder);
};
