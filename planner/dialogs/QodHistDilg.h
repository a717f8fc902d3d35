#pragma once
// "Question of the day history": the user picks one of the seven daily questions and the list
// shows every day that holds an answer to it, with its date. It only reads.
#include <afxocx.h>
#include <afxwin.h>

#include "planner/controls/CfpCombo.h"
#include "planner/controls/CfpList.h"
#include "planner/res/resource.h"

class CPlovDoc;

class QodHistDilg : public CDialog {
 public:
  explicit QodHistDilg(CWnd* pParent = nullptr);
  enum { IDD = IDD_QOD_HIST_DILG };
  enum { QUESTIONS = 7 };

  // Must be called before DoModal: the document and the question chosen in the journal
  // (0..6; any other index takes the first question).
  void QodHistDilgPassDocu(CPlovDoc* pDoc, int nQues);

  CfpList m_AnswerList;
  CfpCombo m_QuesCombo;
  CPlovDoc* m_pDoc;
  int m_nQues;
  CBrush m_GrayBrush;
  CBrush m_WhiteBrush;

  static const char* const s_szQuestions[QUESTIONS];
  static const char* const s_szHeaders[QUESTIONS];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  afx_msg void OnSelectQues(long* pIndex);
  DECLARE_EVENTSINK_MAP()

  void SetColumnTitles();
  void RefillAnswers();
  void AddAnswerRow();
};
