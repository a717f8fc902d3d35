#pragma once
// Sort by: nineteen criteria, most of them jokes. A double click on one plays its line and
// sorts the address book's list by one of its four columns; the dialog stays open for the next.
#include <afxwin.h>

#include "planner/dialogs/ContactListPage.h"
#include "planner/res/resource.h"

class CPlovDoc;

class SortDilg : public CDialog {
 public:
  explicit SortDilg(CWnd* pParent = nullptr);
  ~SortDilg() override;
  enum { IDD = IDD_SORT_DILG };

  // Must be called before DoModal; the page's list is what the criteria sort.
  void SortDilgPassDocu(CPlovDoc* pDocu, ContactListPage* pView);

  CListBox m_CriteriaList;
  CPlovDoc* m_pDocu;  // kept, not used
  ContactListPage* m_pView;
  CBrush* m_pBrush;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDblClkCriterion();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
