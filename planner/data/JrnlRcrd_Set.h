#pragma once
// [Journal]: the journal index: where each day's entry lies in the journal text file.
// Posi holds the whole 64-bit position of the entry's block, so entries stay reachable
// past 2 GiB of journal text.
#include <afxdao.h>

class JrnlRcrd_Set : public CDaoRecordset {
 public:
  explicit JrnlRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(JrnlRcrd_Set)

  // Field data, in exchange order.
  LONG m_ID;
  CString m_Day;
  CString m_Heading;
  CString m_Entry_Preview;
  LONG m_DayIndex;
  LONG m_MonthIndex;
  LONG m_Year;
  LONG m_AutoIden;
  LONG m_Size;
  LONGLONG m_Posi;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
