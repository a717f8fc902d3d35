/*
 * Connects a DAO recordset to the [Tasks] table, where a task and its reminder share one row. MFC
 * takes the path and table from the GetDefault methods and moves the row through DoFieldExchange.
 */
#include "planner/data/PlnrRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(PlnrRcrd_Set, CDaoRecordset)

PlnrRcrd_Set::PlnrRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_AutoIden = 0;
  m_TaskTypeID = 0;
  m_StartDate = 0;
  m_TaskIden = 0;
  m_Reminder = 0;
  m_RmndDate = 0;
  m_TaskName.Empty();
  m_Status.Empty();
  m_Location.Empty();
  m_Notes.Empty();
  m_StartTime.Empty();
  m_EndTime.Empty();
  m_ReminderTime.Empty();
  m_ReminderSound.Empty();
  m_ReminderText.Empty();
  // Six numbers and nine texts make 15, one for each DFX call; change both together.
  m_nFields = 15;
  m_nDefaultType = dbOpenDynaset;
}

CString PlnrRcrd_Set::GetDefaultDBName() { return DbasFnam; }

CString PlnrRcrd_Set::GetDefaultSQL() { return _T("[Tasks]"); }

void PlnrRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, _T("[AutoIden]"), m_AutoIden);
  DFX_Long(pFX, _T("[TaskTypeID]"), m_TaskTypeID);
  // Both dates, [StartDate] and [RmndDate], travel as whole numbers, while the times below travel
  // as text, so a moment in time has to be put together from two columns of different kinds.
  DFX_Long(pFX, _T("[StartDate]"), m_StartDate);
  DFX_Long(pFX, _T("[TaskIden]"), m_TaskIden);
  DFX_Long(pFX, _T("[Reminder]"), m_Reminder);
  DFX_Long(pFX, _T("[RmndDate]"), m_RmndDate);
  DFX_Text(pFX, _T("[TaskName]"), m_TaskName);
  DFX_Text(pFX, _T("[Status]"), m_Status);
  DFX_Text(pFX, _T("[Location]"), m_Location);
  DFX_Text(pFX, _T("[Notes]"), m_Notes);
  DFX_Text(pFX, _T("[StartTime]"), m_StartTime);
  DFX_Text(pFX, _T("[EndTime]"), m_EndTime);
  DFX_Text(pFX, _T("[ReminderTime]"), m_ReminderTime);
  DFX_Text(pFX, _T("[ReminderSound]"), m_ReminderSound);
  DFX_Text(pFX, _T("[ReminderText]"), m_ReminderText);
}
