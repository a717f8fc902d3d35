#pragma once
// The personal-profile wizard: its seven pages in order, and the document whose questions the
// pages draw. Nothing in the planner opens it yet; whoever does gives it the document
// (PersProfPropShetPassDocu) before DoModal.
#include <afxdlgs.h>

#include "planner/dialogs/PersProfPropPag.h"

class CPlovDoc;

class PersProfPropShet : public CPropertySheet {
  DECLARE_DYNAMIC(PersProfPropShet)
 public:
  explicit PersProfPropShet(LPCTSTR pszCaption = "Personal Profile", CWnd* pParentWnd = nullptr,
                            UINT iSelectPage = 0);
  explicit PersProfPropShet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~PersProfPropShet() override;

  void PersProfPropShetPassDocu(CPlovDoc* pDocu) { m_pDocu = pDocu; }

  PersProfPropPag1 m_Pag1;
  PersProfPropPag2 m_Pag2;
  PersProfPropPag3 m_Pag3;
  PersProfPropPag4 m_Pag4;
  PersProfPropPag5 m_Pag5;
  PersProfPropPag6 m_Pag6;
  PersProfPropPag7 m_Pag7;
  CPlovDoc* m_pDocu;  // read by each page when its window is made

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void AddPages();
};
