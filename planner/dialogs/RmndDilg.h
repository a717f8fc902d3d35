#pragma once
// The reminder editor, "Reminder": the day, time (with seconds), text and sound file of the
// reminder of the task on which the document's tasks recordset stands; OK switches the
// reminder on and writes it. The caller places the recordset and gives the document
// (RmndDilgPassDocu) before DoModal; without the document the editor only says so.
#include <afxcmn.h>
#include <afxwin.h>

#include "planner/controls/CfpBtn.h"

class CPlovDoc;

class RmndDilg : public CDialog {
 public:
  explicit RmndDilg(CWnd* pParent = nullptr);
  ~RmndDilg() override;
  void RmndDilgPassDocu(CPlovDoc* pDocu) { m_pDocu = pDocu; }

  CStatic m_TaskPrev;
  CEdit m_SoundFile;
  CDateTimeCtrl m_Time;
  CDateTimeCtrl m_Day;
  CEdit m_Text;
  CfpBtn m_Browse;
  CPlovDoc* m_pDocu;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnBrowse();
  // Writes the reminder into the current task: on, its day and time, its text and sound.
  void SaveRmnd();
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
