#pragma once
// The planner's own message box: one text and an OK button, with the sound of opening and of
// closing whichever way it is left.
#include <afxwin.h>

class MsgDilg : public CDialog {
 public:
  explicit MsgDilg(CWnd* pParent = nullptr);
  void SetText(const CString& strText) { m_strText = strText; }

  CString m_strText;
  CStatic m_MsgText;
  CBrush m_Brush;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
