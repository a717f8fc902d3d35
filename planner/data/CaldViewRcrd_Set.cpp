/*
 * Connects a DAO recordset to the [Calendar Sounds] table: MFC takes the path and table from the
 * GetDefault methods and fills the members through DoFieldExchange.
 */
#include "planner/data/CaldViewRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(CaldViewRcrd_Set, CDaoRecordset)

CaldViewRcrd_Set::CaldViewRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_Month.Empty();
  m_MonthChar.Empty();
  m_MonthIndex = 0;
  m_SoundFile.Empty();
  // Three texts and one number; the count has to match the DFX calls below.
  m_nFields = 4;
  m_nDefaultType = dbOpenDynaset;
}

CString CaldViewRcrd_Set::GetDefaultDBName() { return DbasFnam; }

CString CaldViewRcrd_Set::GetDefaultSQL() { return _T("[Calendar Sounds]"); }

void CaldViewRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Text(pFX, _T("[Month]"), m_Month);
  DFX_Text(pFX, _T("[MonthChar]"), m_MonthChar);
  DFX_Long(pFX, _T("[MonthIndex]"), m_MonthIndex);
  DFX_Text(pFX, _T("[SoundFile]"), m_SoundFile);
}
