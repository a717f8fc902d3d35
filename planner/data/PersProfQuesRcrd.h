#pragma once
// [Personal Profile Questions]: the questions of the personal-profile wizard.
#include <afxdao.h>

class PersProfQuesRcrd : public CDaoRecordset {
 public:
  explicit PersProfQuesRcrd(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(PersProfQuesRcrd)

  // Field data, in exchange order.
  LONG m_ID;
  CString m_Question;
  LONG m_Type;
  LONG m_Used;
  LONG m_Handle;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
