#pragma once
// [DailyQuestion]: the answers to the seven daily questions, one row per day.
#include <afxdao.h>

class DalyQuesRcrd_Set : public CDaoRecordset {
 public:
  explicit DalyQuesRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(DalyQuesRcrd_Set)

  // Field data, in exchange order.
  LONG m_ID;
  CString m_Ques1_Part1;
  CString m_Ques2_Part1;
  CString m_Ques3_Part1;
  CString m_Ques4_Part1;
  CString m_Ques5_Part1;
  CString m_Ques6_Part1;
  CString m_Ques7_Part1;
  LONG m_DayIndex;
  LONG m_MonthIndex;
  LONG m_YearIndex;
  LONG m_DefaultQuestion;

  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
