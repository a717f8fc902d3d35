#pragma once
// The e-mail addresses of one contact, the record on which the document's contacts recordset
// stands: up to five addresses, the default one first and in blue. EMail stores them all, each
// followed by a "%"; Default EMail the default. "Make Default" and OK write the record; "Send
// Email" hands the saved default to the desktop's mail program.
#include <afxwin.h>

#include <vector>

#include "planner/controls/CfpList.h"
#include "planner/res/resource.h"

class CPlovDoc;

class EmalDilg : public CDialog {
 public:
  explicit EmalDilg(CWnd* pParent = nullptr);
  ~EmalDilg() override;
  enum { IDD = IDD_EMAL_DILG };

  // Must be called before DoModal.
  void EmalDilgPassDocu(CPlovDoc* pDocu);

  // At least one "@" and one "." anywhere.
  static BOOL IsValidAddress(const CString& strAddress);
  // The address as a mailto: URL, every character but the unreserved ones and "@" escaped, so
  // no address can add headers or a body to the message.
  static CString MailtoUrl(const CString& strAddress);

  CPlovDoc* m_pDocu;
  CBrush* m_pBrush;
  CButton m_AddBtn;
  CButton m_MakeDefaultBtn;
  CButton m_SendBtn;
  CButton m_DeleteBtn;
  CButton m_CancelBtn;
  CButton m_OkBtn;
  CStatic m_DefaultHolder;  // the default address, never shown
  CEdit m_NewAddress;
  CfpList m_AddressList;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void AddAddress();
  afx_msg void MakeDefault();
  afx_msg void DeleteAddress();
  afx_msg void SendEmail();
  afx_msg void OnOkBtn();
  afx_msg void OnCancelBtn();
  afx_msg void OnChangeNewAddress();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  void FillEmailList();
  void SaveDefault();
  void SaveAddresses();

 private:
  void AppendRow(const CString& strAddress);
  BOOL FindContact();
  CString DefaultHolderText();

  // The rows' addresses as stored; the list shows each on one line.
  std::vector<CString> m_Addresses;
  long m_nContactId;
};
