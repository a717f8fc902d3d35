#pragma once
// "Set Reminder": switches the reminder of a planner task on or off and sets its day and time.
// It shows the task's own day and start, proposes a reminder half an hour before the start, and
// on OK writes the reminder columns of the task on which the document's tasks recordset stands,
// then posts "MY_UPDATE_REMINDER_MESSAGE" to every top-level window (whoever announces due
// reminders listens for it; nothing in the planner does). Cancel writes and posts nothing.
#include <afxcmn.h>
#include <afxwin.h>

class CPlovDoc;
class VuskCntlPlnrView;

class SetRmndDilg : public CDialog {
 public:
  explicit SetRmndDilg(CWnd* pParent = nullptr);

  // Before DoModal; the caller places the tasks recordset on the task first.
  void SetRmndDilgPassDocu(VuskCntlPlnrView* pView, CPlovDoc* pDocu, int nTaskIden);

  CDateTimeCtrl m_PlanDate;  // 1203, not for the user to change
  CButton m_RemindMe;        // 1286
  CDateTimeCtrl m_PlanTime;  // 1202, likewise
  CDateTimeCtrl m_RmndTime;  // 1205
  CDateTimeCtrl m_RmndDate;  // 1209
  CWnd m_Poster;             // 1275, its picture comes with the template
  VuskCntlPlnrView* m_pView;
  CPlovDoc* m_pDocu;
  int m_nTaskIden;           // -1 until the setter stores it
  CBrush m_Brush;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The box to the state, the reminder's pickers enabled with it.
  void EnableRmndCtls(int nCheck);
  void SaveRmnd(int nCheck);

  afx_msg void OnRemindMe();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
