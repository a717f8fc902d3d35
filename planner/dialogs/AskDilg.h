#pragma once
// The planner's own question: Yes (1), No (7) or Cancel (2); only No has a closing sound.
#include <afxwin.h>

class AskDilg : public CDialog {
 public:
  explicit AskDilg(CWnd* pParent = nullptr);
  void SetText(const CString& strText) { m_strText = strText; }

  CString m_strText;
  CStatic m_MsgText;
  CBrush m_Brush;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnNo();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
