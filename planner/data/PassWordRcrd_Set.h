#pragma once
// [Password]: the one-row password record; each user opens a recordset of its own.
#include <afxdao.h>

class PassWordRcrd_Set : public CDaoRecordset {
 public:
  explicit PassWordRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(PassWordRcrd_Set)

  // Field data, in exchange order.
  LONG m_ID;
  LONG m_DefaultDailyQuestion;
  CString m_PassWord;
  CString m_Hint;
  CString m_Hint_Ansr;
  LONG m_Password_Set;
  LONG m_Journal_Clean;
  LONG m_Remember_Password;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
