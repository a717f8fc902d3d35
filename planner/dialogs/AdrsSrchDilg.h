#pragma once
// "Search for friends": while the user types, every contact holding the search text in any of
// seventeen of its text columns is listed once, by default regardless of case. A double click
// opens the contact editor on a listed contact; the address book's list is then filled again.
#include <afxocx.h>
#include <afxwin.h>

#include "planner/controls/CfpList.h"
#include "planner/dialogs/ContactListPage.h"
#include "planner/res/resource.h"

class CPlovDoc;
class TextFinder;

class AdrsSrchDilg : public CDialog {
 public:
  explicit AdrsSrchDilg(CWnd* pParent = nullptr);
  enum { IDD = IDD_ADRS_SRCH_DILG };
  enum { SRCH_FIELDS = 17 };

  // Must be called before DoModal. The search moves the document's contacts recordset: it
  // stands on its first record (empty text) or past its last afterwards.
  void AdrsSrchDilgPassDocu(ContactListPage* pView, CPlovDoc* pDocu);

  CButton m_CaseSensitive;
  CEdit m_SrchEdit;
  CfpList m_ResultList;
  CString m_strSrch;
  const CString* m_pSrchField;  // the column being tested, of the current record
  int m_nCase;                  // 0: case does not matter
  CBrush m_GrayBrush;
  CBrush m_WhiteBrush;
  ContactListPage* m_pView;
  CPlovDoc* m_pDocu;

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

  // One row for the current record when one of its searched columns holds the text.
  void AddIfMatch(const TextFinder& finder);
  // Points m_pSrchField at searched column n (0..16).
  void SetSrchField(int n);
};
