#pragma once
// The password dialog: the gate at start-up and, twice in a row, the "Password..." command of
// every page (verify the current password, then set a new one). The password record is the one
// row of [Password], read and written through a recordset of the dialog's own.
#include <afxwin.h>

#include "planner/data/PassWordRcrd_Set.h"

// Failed verifications in this run, counted across all password dialogs; never reset.
extern int g_nPassWordTries;

class PassWordDilg : public CDialog {
 public:
  explicit PassWordDilg(CWnd* pParent = nullptr);

  // 0 start-up, 1 verify, 2 set a new password; used by the next DoModal. DoModal gives 1 when a
  // password was verified or set, 2 when cancelled or closed, -1 after too many failed attempts.
  void SetMode(int nMode) { m_nMode = nMode; }

  CEdit m_PassWord;
  CEdit m_Confirm;
  CButton m_Remember;
  CEdit m_HintQues;
  CEdit m_HintAnsr;
  CButton m_OkBtn;
  CButton m_HintBtn;
  CStatic m_PassWordLabel;
  CStatic m_ConfirmLabel;
  CStatic m_HintQuesLabel;
  CStatic m_HintAnsrLabel;

  int m_nMode;
  BOOL m_bRememberPassWord;
  // The stored forms of the password and of the hint answer, as the record holds them.
  CString m_strPassWord;
  CString m_strHintAnsr;
  PassWordRcrd_Set m_PassWordRcrdSet;
  CBrush m_Brush;

  void NewPassWordLayout();
  void EnterPassWordLayout();
  void SetNewPassWord();
  void CheckPassWord();
  void TellHashFailed(const char* text);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHintQues();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  afx_msg void OnRememberPassWord();
  DECLARE_MESSAGE_MAP()

 private:
  // Whether the password field still shows, untouched, the filler that "Remember Password" put
  // there when the dialog opened.
  BOOL PlaceholderUntouched();
  BOOL m_bFillerShown;
  void WriteRecord(BOOL bNewPassWord, const CString& strPassWord, const CString& strHint,
                   const CString& strHintAnsr);
  void CloseRecordSet();
};

// Start-up: the dialog in its start-up mode, its result for the application (IDOK lets the
// program start). When the working database cannot be opened or holds no password record, the
// dialog does not open: the message dialog says why and the result is -1.
int RunStartupPasswordDialog();
