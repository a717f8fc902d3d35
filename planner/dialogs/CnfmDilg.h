#pragma once
// Asks before something is deleted: "&Sure" gives 1, "&Nah", Escape and the close box -1. It
// keeps the system's dialog colours.
#include <afxwin.h>

class CnfmDilg : public CDialog {
 public:
  explicit CnfmDilg(CWnd* pParent = nullptr);
  void SetText(const CString& strText) { m_strText = strText; }

  CString m_strText;
  CStatic m_CnfmText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
};
