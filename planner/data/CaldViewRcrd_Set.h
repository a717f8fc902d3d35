#pragma once
// [Calendar Sounds]: one row a month.
#include <afxdao.h>

class CaldViewRcrd_Set : public CDaoRecordset {
 public:
  explicit CaldViewRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(CaldViewRcrd_Set)

  // Field data, in exchange order.
  CString m_Month;
  CString m_MonthChar;
  LONG m_MonthIndex;
  CString m_SoundFile;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
