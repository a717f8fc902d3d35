/*
 * Binds the [VrelFacts] table to four members through DAO field exchange, which fills them
 * whenever the recordset moves to another record.
 */
#include "planner/data/VrelFactsRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(VrelFactsRcrd_Set, CDaoRecordset)

VrelFactsRcrd_Set::VrelFactsRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_VrelFact.Empty();
  m_VrelMonth = 0;
  m_VrelDay = 0;
  m_VrelSond = 0;
  // Must equal the number of DFX calls in DoFieldExchange; a column added there raises it too.
  m_nFields = 4;
  m_nDefaultType = dbOpenDynaset;
}

CString VrelFactsRcrd_Set::GetDefaultDBName() { return DbasFnam; }

CString VrelFactsRcrd_Set::GetDefaultSQL() { return _T("[VrelFacts]"); }

void VrelFactsRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Text(pFX, _T("[VrelFact]"), m_VrelFact);
  DFX_Long(pFX, _T("[VrelMonth]"), m_VrelMonth);
  DFX_Long(pFX, _T("[VrelDay]"), m_VrelDay);
  DFX_Long(pFX, _T("[VrelSond]"), m_VrelSond);
}
