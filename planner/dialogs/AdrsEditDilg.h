#pragma once
// The contact editor: sixteen fields of one contact, shown from the contacts recordset's current
// record and written back on OK, into a new record (index -1) or into that current record.
// Phone numbers are tidied as the user leaves a phone field.
#include <afxwin.h>

#include "planner/res/resource.h"

class CPlovDoc;
class VuskCntlAdBkView;

class AdrsEditDilg : public CDialog {
 public:
  explicit AdrsEditDilg(CWnd* pParent = nullptr);
  enum { IDD = IDD_ADRS_EDIT_DILG };

  // One of the two must be called before DoModal. With an index other than -1 the caller has
  // placed the document's contacts recordset on the contact to edit.
  void AdrsEditDilgPassDocu(VuskCntlAdBkView* pView, CPlovDoc* pDocu, int nIndex);
  void SetDocuIndex(CPlovDoc* pDocu, int nIndex);

  // The tidy form of a typed phone number. Only the part before the first of "()-_" is
  // measured: 7 characters become "abc-defg", 10 "(abc) def-ghij", more than 10 the same with
  // the rest after a blank. Shorter texts, and those of 8 or 9 characters that fit no form,
  // come back as typed.
  static CString FormatPhone(const CString& strPhone);

  CEdit m_FirstName;
  CEdit m_LastName;
  CEdit m_MiddleName;
  CEdit m_Position;
  CEdit m_Organization;
  CEdit m_Street1;
  CEdit m_Street2;
  CEdit m_City;
  CEdit m_State;
  CEdit m_ZipCode;
  CEdit m_Notes;
  CEdit m_HomePhone;
  CEdit m_WorkPhone;
  CEdit m_Phone3;
  CEdit m_Phone4;
  CEdit m_EMail;

  int m_nIndex;  // -1: a new contact
  CBrush m_GrayBrush;
  CBrush m_WhiteBrush;
  VuskCntlAdBkView* m_pView;
  CPlovDoc* m_pDocu;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  afx_msg void OnKillFocusHomePhone();
  afx_msg void OnKillFocusWorkPhone();
  afx_msg void OnKillFocusPhone3();
  afx_msg void OnKillFocusPhone4();
  DECLARE_MESSAGE_MAP()

 private:
  void TidyPhone(CEdit& edit);
};
