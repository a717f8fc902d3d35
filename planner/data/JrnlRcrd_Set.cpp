/*
 * Connects a DAO recordset to the [Journal] table, whose rows hold a preview of each entry and the
 * place of its full text. The text itself does not pass through here.
 */
#include "planner/data/JrnlRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(JrnlRcrd_Set, CDaoRecordset)

JrnlRcrd_Set::JrnlRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_ID = 0;
  m_Day.Empty();
  m_Heading.Empty();
  m_Entry_Preview.Empty();
  m_DayIndex = 0;
  m_MonthIndex = 0;
  m_Year = 0;
  m_AutoIden = 0;
  m_Size = 0;
  m_Posi = 0;
  // Six LONG columns, three texts and one 64-bit position, one for each DFX call.
  m_nFields = 10;
  m_nDefaultType = dbOpenDynaset;
}

CString JrnlRcrd_Set::GetDefaultDBName() { return DbasFnam; }

CString JrnlRcrd_Set::GetDefaultSQL() { return _T("[Journal]"); }

void JrnlRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, _T("[ID]"), m_ID);
  DFX_Text(pFX, _T("[Day]"), m_Day);
  DFX_Text(pFX, _T("[Heading]"), m_Heading);
  DFX_Text(pFX, _T("[Entry Preview]"), m_Entry_Preview);
  DFX_Long(pFX, _T("[DayIndex]"), m_DayIndex);
  DFX_Long(pFX, _T("[MonthIndex]"), m_MonthIndex);
  DFX_Long(pFX, _T("[Year]"), m_Year);
  DFX_Long(pFX, _T("[AutoIden]"), m_AutoIden);
  DFX_Long(pFX, _T("[Size]"), m_Size);
  // A 32-bit exchange would end at 2147483647, so a block starting at 3000000000 needs the 64-bit
  // one.
  DFX_BigInt(pFX, _T("[Posi]"), m_Posi);
}
