/*
 * Connects a DAO recordset to the [DailyQuestion] table. MFC takes the database path and table
 * name from the GetDefault methods, then moves each row's seven texts and five numbers through
 * DoFieldExchange.
 */
#include "planner/data/DalyQuesRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(DalyQuesRcrd_Set, CDaoRecordset)

DalyQuesRcrd_Set::DalyQuesRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_ID = 0;
  m_Ques1_Part1.Empty();
  m_Ques2_Part1.Empty();
  m_Ques3_Part1.Empty();
  m_Ques4_Part1.Empty();
  m_Ques5_Part1.Empty();
  m_Ques6_Part1.Empty();
  m_Ques7_Part1.Empty();
  m_DayIndex = 0;
  m_MonthIndex = 0;
  m_YearIndex = 0;
  m_DefaultQuestion = 0;
  // One id, seven texts and four more numbers make 12, the number of DFX calls; a different count
  // breaks the binding of columns to members.
  m_nFields = 12;
  m_nDefaultType = dbOpenDynaset;
}

CString DalyQuesRcrd_Set::GetDefaultDBName() { return DbasFnam; }

CString DalyQuesRcrd_Set::GetDefaultSQL() { return _T("[DailyQuestion]"); }

void DalyQuesRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, _T("[ID]"), m_ID);
  DFX_Text(pFX, _T("[Ques1 Part1]"), m_Ques1_Part1);
  DFX_Text(pFX, _T("[Ques2 Part1]"), m_Ques2_Part1);
  DFX_Text(pFX, _T("[Ques3 Part1]"), m_Ques3_Part1);
  DFX_Text(pFX, _T("[Ques4 Part1]"), m_Ques4_Part1);
  DFX_Text(pFX, _T("[Ques5 Part1]"), m_Ques5_Part1);
  DFX_Text(pFX, _T("[Ques6 Part1]"), m_Ques6_Part1);
  DFX_Text(pFX, _T("[Ques7 Part1]"), m_Ques7_Part1);
  // The date travels as three separate numbers, so a filter for a day works on these columns and
  // not on a date value.
  DFX_Long(pFX, _T("[DayIndex]"), m_DayIndex);
  DFX_Long(pFX, _T("[MonthIndex]"), m_MonthIndex);
  DFX_Long(pFX, _T("[YearIndex]"), m_YearIndex);
  DFX_Long(pFX, _T("[DefaultQuestion]"), m_DefaultQuestion);
}
