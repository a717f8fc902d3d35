#pragma once
// The notes of one contact: the Summary of the record on which the document's contacts
// recordset stands, shown in one edit and written back on OK. It keeps the system's colours.
#include <afxwin.h>

#include "planner/controls/CfpPoster.h"
#include "planner/res/resource.h"

class CPlovDoc;

class NotsDilg : public CDialog {
 public:
  explicit NotsDilg(CWnd* pParent = nullptr);
  enum { IDD = IDD_NOTS_DILG };

  // Must be called before DoModal.
  void NotsDilgPassDocu(CPlovDoc* pDocu);

  CEdit m_NotsEdit;
  CString m_strNots;  // the edit's text when OK was pressed
  CfpPoster m_Poster;
  CPlovDoc* m_pDocu;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CString m_strStored;  // the note as it was read
};
