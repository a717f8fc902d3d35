/*
 * Carries one task and its reminder between the [Tasks] table and the members, which MFC fills and
 * stores through the overrides at the end.
 */
#pragma once
// [Tasks]: the planned tasks with their reminders.
#include <afxdao.h>

class PlnrRcrd_Set : public CDaoRecordset {
 public:
  explicit PlnrRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(PlnrRcrd_Set)

  // Field data, in exchange order.
  LONG m_AutoIden;
  LONG m_TaskTypeID;
  LONG m_StartDate;
  LONG m_TaskIden;
  LONG m_Reminder;
  LONG m_RmndDate;
  CString m_TaskName;
  CString m_Status;
  CString m_Location;
  CString m_Notes;
  // Comparing the time members compares characters, not times: "10:00" sorts before "9:00".
  CString m_StartTime;
  CString m_EndTime;
  CString m_ReminderTime;
  CString m_ReminderSound;
  CString m_ReminderText;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
