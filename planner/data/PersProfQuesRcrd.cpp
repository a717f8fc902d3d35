/*
 * Connects a DAO recordset to the [Personal Profile Questions] table, with defaults for what to
 * open and an exchange of five columns.
 */
#include "planner/data/PersProfQuesRcrd.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(PersProfQuesRcrd, CDaoRecordset)

PersProfQuesRcrd::PersProfQuesRcrd(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_ID = 0;
  m_Question.Empty();
  m_Type = 0;
  m_Used = 0;
  m_Handle = 0;
  // Four numbers and one text, matching the DFX calls.
  m_nFields = 5;
  m_nDefaultType = dbOpenDynaset;
}

CString PersProfQuesRcrd::GetDefaultDBName() { return DbasFnam; }

// The brackets are required because the table name contains spaces.
CString PersProfQuesRcrd::GetDefaultSQL() { return _T("[Personal Profile Questions]"); }

void PersProfQuesRcrd::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, _T("[ID]"), m_ID);
  DFX_Text(pFX, _T("[Question]"), m_Question);
  DFX_Long(pFX, _T("[Type]"), m_Type);
  DFX_Long(pFX, _T("[Used]"), m_Used);
  DFX_Long(pFX, _T("[Handle]"), m_Handle);
}
