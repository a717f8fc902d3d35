#pragma once
// "Search for Plans": while the user types, every task whose name holds the typed text, case
// aside, is listed with its day; a double click on one closes the dialog and takes the planner
// page to that day. Only the names are searched, and the text is matched as it stands.
#include <afxwin.h>

#include "planner/controls/CfpList.h"

class CPlovDoc;
class VuskCntlPlnrView;

class PlnrSrchDilg : public CDialog {
 public:
  explicit PlnrSrchDilg(CWnd* pParent = nullptr);

  // Before DoModal. The search moves the document's tasks recordset: it stands on its first
  // record (empty text) or past its last afterwards, and on the chosen task after a double click.
  void PlnrSrchDilgPassDocu(VuskCntlPlnrView* pView, CPlovDoc* pDocu);

  CEdit m_SrchEdit;      // 1271
  CfpList m_ResultList;  // 1298
  CBrush m_GrayBrush;
  CBrush m_WhiteBrush;
  VuskCntlPlnrView* m_pView;
  CPlovDoc* m_pDocu;
  CString m_strSrch;

  // "mm/dd/yyyy \t NAME" of a task's day (yyyymmdd) and its name in capitals.
  static CString FormatRow(long lStartDate, const CString& strUpperName);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // A row for the task on which the recordset stands when its name holds the search text.
  void AddIfMatch(const class TextFinder& finder);

  afx_msg void OnChangeSrchText();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  afx_msg void OnDblClickList();
  DECLARE_EVENTSINK_MAP()
};
