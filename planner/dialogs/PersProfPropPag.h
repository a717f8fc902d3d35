#pragma once
// The seven pages of the personal-profile wizard (PersProfPropShet): an introduction, five
// questions of types 1 to 5, each drawn when its page is first shown, shown as a picture and
// spoken by the title character, and a closing page. The two answers of a question are offered
// and kept by nobody.
#include <afxdlgs.h>

#include "planner/controls/CfpPoster.h"
#include "planner/res/resource.h"

class CPlovDoc;
class PersProfPropShet;

// The pages paint on light blue.
constexpr COLORREF kProfPageColor = RGB(196, 228, 248);

// The introduction: only its Finish button, "Let's Begin", which moves on to the questions.
class PersProfPropPag1 : public CPropertyPage {
  DECLARE_DYNCREATE(PersProfPropPag1)
 public:
  PersProfPropPag1();
  ~PersProfPropPag1() override;
  enum { IDD = IDD_PERSPROF_PAG1 };

  CfpPoster m_Picture;
  PersProfPropShet* m_pSheet;
  CPlovDoc* m_pDocu;
  CBrush m_brBack;  // made without a colour

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// Pages 2 to 6: a question of the page's type, drawn once, when the page is first shown, with
// Back and Next.
class PersProfQuesPage : public CPropertyPage {
  DECLARE_DYNAMIC(PersProfQuesPage)
 public:
  ~PersProfQuesPage() override;

  CfpPoster m_Picture;
  CWnd* m_pAnswer1;  // the radio buttons 1301 and 1302
  CWnd* m_pAnswer2;
  PersProfPropShet* m_pSheet;
  CPlovDoc* m_pDocu;
  CBrush m_brBack;
  const int m_nQuesType;

 protected:
  PersProfQuesPage(UINT nIDTemplate, int nQuesType);
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class PersProfPropPag2 : public PersProfQuesPage {
  DECLARE_DYNCREATE(PersProfPropPag2)
 public:
  PersProfPropPag2();
  enum { IDD = IDD_PERSPROF_PAG2 };
};

class PersProfPropPag3 : public PersProfQuesPage {
  DECLARE_DYNCREATE(PersProfPropPag3)
 public:
  PersProfPropPag3();
  enum { IDD = IDD_PERSPROF_PAG3 };
};

class PersProfPropPag4 : public PersProfQuesPage {
  DECLARE_DYNCREATE(PersProfPropPag4)
 public:
  PersProfPropPag4();
  enum { IDD = IDD_PERSPROF_PAG4 };
};

class PersProfPropPag5 : public PersProfQuesPage {
  DECLARE_DYNCREATE(PersProfPropPag5)
 public:
  PersProfPropPag5();
  enum { IDD = IDD_PERSPROF_PAG5 };
};

class PersProfPropPag6 : public PersProfQuesPage {
  DECLARE_DYNCREATE(PersProfPropPag6)
 public:
  PersProfPropPag6();
  enum { IDD = IDD_PERSPROF_PAG6 };
};

// The closing page: Back, and Finish as "Profile done", which says goodbye and closes.
class PersProfPropPag7 : public CPropertyPage {
  DECLARE_DYNCREATE(PersProfPropPag7)
 public:
  PersProfPropPag7();
  ~PersProfPropPag7() override;
  enum { IDD = IDD_PERSPROF_PAG7 };

  CfpPoster m_Picture;
  PersProfPropShet* m_pSheet;
  CPlovDoc* m_pDocu;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
