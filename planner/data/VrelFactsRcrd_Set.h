#pragma once
// [VrelFacts]: the facts of the day, by month and day.
#include <afxdao.h>

class VrelFactsRcrd_Set : public CDaoRecordset {
 public:
  explicit VrelFactsRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(VrelFactsRcrd_Set)

  // Field data, in exchange order.
  CString m_VrelFact;
  LONG m_VrelMonth;
  LONG m_VrelDay;
  LONG m_VrelSond;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
