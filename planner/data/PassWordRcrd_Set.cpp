/*
 * Connects a DAO recordset to the [Password] table. MFC asks the GetDefault methods what to open
 * and moves the columns to and from the members through DoFieldExchange.
 */
#include "planner/data/PassWordRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(PassWordRcrd_Set, CDaoRecordset)

PassWordRcrd_Set::PassWordRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_ID = 0;
  m_DefaultDailyQuestion = 0;
  m_PassWord.Empty();
  m_Hint.Empty();
  m_Hint_Ansr.Empty();
  m_Password_Set = 0;
  m_Journal_Clean = 0;
  m_Remember_Password = 0;
  // Five numbers and three texts; keep it equal to the DFX calls.
  m_nFields = 8;
  m_nDefaultType = dbOpenDynaset;
}

CString PassWordRcrd_Set::GetDefaultDBName() { return DbasFnam; }

// PASSWORD is a reserved word in Jet SQL, so the brackets have to stay for the generated SELECT to
// parse.
CString PassWordRcrd_Set::GetDefaultSQL() { return _T("[Password]"); }

void PassWordRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, _T("[ID]"), m_ID);
  DFX_Long(pFX, _T("[DefaultDailyQuestion]"), m_DefaultDailyQuestion);
  DFX_Text(pFX, _T("[PassWord]"), m_PassWord);
  DFX_Text(pFX, _T("[Hint]"), m_Hint);
  DFX_Text(pFX, _T("[Hint Ansr]"), m_Hint_Ansr);
  DFX_Long(pFX, _T("[Password Set]"), m_Password_Set);
  DFX_Long(pFX, _T("[Journal Clean]"), m_Journal_Clean);
  DFX_Long(pFX, _T("[Remember Password]"), m_Remember_Password);
}
