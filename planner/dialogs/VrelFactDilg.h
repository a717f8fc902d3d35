#pragma once
// The fact of the day: the fact stored for a month and day (any year), shown on tan beside its
// picture, with "Quick Thought" to hear the character's comment on it. Each page opens it on
// a day of its own; the address book on today.
#include <afxwin.h>

class CPlovDoc;

class VrelFactDilg : public CDialog {
 public:
  explicit VrelFactDilg(CWnd* pParent = nullptr);

  // The day (1..31), the month (1..12) and the document whose facts are searched; called
  // before DoModal.
  void VrelFactDilgPassDocu(int nDay, int nMonth, CPlovDoc* pDoc);

  CButton m_QuickThought;  // 1304
  CStatic m_FactText;      // 1305
  CWnd m_Poster;           // 1249, its picture comes with the template

  CPlovDoc* m_pDoc;
  int m_nDay;
  int m_nMonth;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Finds the day's first fact; without one the text says so and Quick Thought is disabled.
  void ShowFact();

  afx_msg void OnQuickThought();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CBrush m_TanBrush;   // behind the fact
  CBrush m_DilgBrush;  // behind the dialog and its buttons
  long m_nSond;          // the shown fact's comment, a character voice less 200; -1 for none
};
